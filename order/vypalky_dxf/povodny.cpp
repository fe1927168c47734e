#include "order/vypalky_dxf/povodny.hpp"
#include "order/vypalky_dxf/povodny_detail.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include <QDir>
#include <QFileInfo>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "order/vypalky_dxf/plocha_diery.hpp"
#include "order/vypalky_dxf/plocha_diery_detail.hpp"

namespace order::vypalky_dxf {

namespace py = base::py;
namespace dd = drawing::diely;

namespace {

QString normalizuj(const QString& priecinok) {
    const QString c = QDir::cleanPath(QDir(priecinok).absolutePath());
#ifdef Q_OS_WIN
    return c.toLower();
#else
    return c;
#endif
}

// The file named `meno` in folder `d`: the exact name, else the single entry
// that matches it ignoring case; none when neither is a regular file.
std::optional<QString> povodny_subor_v(const QString& d, const QString& meno) {
    const QString presne = QDir(d).filePath(meno);
    if (QFileInfo(presne).isFile()) return presne;
    if (QFileInfo::exists(presne)) return std::nullopt;
    const QStringList vsetky = QDir(d).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    std::optional<QString> najdeny;
    for (const QString& e : vsetky) {
        if (e.compare(meno, Qt::CaseInsensitive) != 0) continue;
        if (najdeny) return std::nullopt;
        najdeny = QDir(d).filePath(e);
    }
    if (najdeny && QFileInfo(*najdeny).isFile()) return najdeny;
    return std::nullopt;
}

// Reads and analyses one candidate, leaving the cache as it was. Errors pass.
NahladSurodenca pozri(const QString& cesta) {
    const dd::Kluc kluc = dd::kluc(cesta);
    const bool bol = dd::DOCS().contains(kluc);
    struct Upratanie {
        const QString& cesta;
        const dd::Kluc& kluc;
        bool bol;
        ~Upratanie() {
            if (bol) return;
            dd::DOCS().erase(kluc);
            // The file may have changed while it was read: what the reading
            // cached under its new key goes as well.
            try {
                const dd::Kluc po = dd::kluc(cesta);
                if (!(po == kluc)) dd::DOCS().erase(po);
            } catch (const std::exception&) {
            }
        }
    } upratanie{cesta, kluc, bol};
    NahladSurodenca n;
    std::optional<RozborVypalku> a;
    {
        const dd::Dokument doc = dd::nacitaj(cesta);
        std::lock_guard<std::recursive_mutex> z(dd::zamok_dokumentu(*doc));
        a = rozbor_v_mm(cesta, *doc, [](const dxf::entities::Document& d) {
            std::optional<RozborVypalku> r = rozbor(d);
            if (!r || r->slucky.empty()) r = rozbor(d, true);
            return r;
        });
    }
    if (!a || a->slucky.empty()) return n;
    const std::vector<size_t> vonk = _vonkajsie(a->slucky);
    if (vonk.size() != 1) return n;
    n.obrys = a->slucky[vonk[0]];
    for (size_t i : _otvory(a->slucky, vonk[0])) n.otvory.push_back(a->slucky[i]);
    return n;
}

}  // namespace

QString _povodny_export(const QString& path, const Slucka& obrys, int n_vnutri, PamatSurodencov* pamat) {
    try {
        const QFileInfo fi(QFileInfo(path).absoluteFilePath());
        const QString F = fi.absolutePath();
        const QString P = QFileInfo(F).absolutePath();
        const QString N = fi.fileName();
        QStringList mena = QDir(P).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                             QDir::NoSort);
        std::stable_sort(mena.begin(), mena.end(), [](const QString& a, const QString& b) { return py::cp_less(a, b); });
        const QString vlastny = normalizuj(F);
        std::vector<QString> kandidati;
        for (const QString& e : mena) {
            if (kandidati.size() >= 4) break;
            const QString d = QDir(P).filePath(e);
            if (normalizuj(d) == vlastny) continue;
            if (!QFileInfo(d).isDir()) continue;
            if (const std::optional<QString> c = povodny_subor_v(d, N)) kandidati.push_back(*c);
        }
        for (const QString& c : kandidati) {
            NahladSurodenca n;
            if (pamat && pamat->count(c)) {
                n = pamat->at(c);
            } else {
                try {
                    n = pozri(c);
                } catch (const std::exception&) {
                    n.chyba = true;
                }
                if (pamat) (*pamat)[c] = n;
            }
            if (n.chyba) return {};
            if (!n.obrys) continue;
            const Slucka& O = *n.obrys;
            if (O.useky.size() != obrys.useky.size()) continue;
            if (std::fabs(std::fabs(O.plocha) - std::fabs(obrys.plocha)) > 0.0005 * std::fabs(obrys.plocha)) continue;
            const double w1 = O.bbox[2] - O.bbox[0], h1 = O.bbox[3] - O.bbox[1];
            const double w2 = obrys.bbox[2] - obrys.bbox[0], h2 = obrys.bbox[3] - obrys.bbox[1];
            if (std::fabs(w1 - w2) > 0.05 || std::fabs(h1 - h2) > 0.05) continue;
            const int pocet = static_cast<int>(n.otvory.size());
            if (pocet <= n_vnutri) continue;
            std::map<double, int> kruhy;
            int kruhov = 0;
            for (const Slucka& s : n.otvory)
                if (s.kruh) {
                    ++kruhy[py::round(2.0 * s.kruh->r, 2)];
                    ++kruhov;
                }
            QStringList kusy;
            for (const auto& [d, k] : kruhy) kusy << QString::number(k) + QStringLiteral("× Ø") + py::qfmt_g(d);
            if (pocet > kruhov) kusy << QString::number(pocet - kruhov) + QStringLiteral("× výrez / ovál");
            const QString slovo = pocet == 1 ? QStringLiteral("otvor")
                                  : pocet <= 4 ? QStringLiteral("otvory")
                                               : QStringLiteral("otvorov");
            return QStringLiteral("súbor s rovnakým menom a obrysom v priečinku „") + QFileInfo(QFileInfo(c).absolutePath()).fileName() +
                   QStringLiteral("\" (pôvodný export?) má ") + QString::number(pocet) + QStringLiteral(" ") + slovo +
                   QStringLiteral(" (") + kusy.join(QStringLiteral(", ")) +
                   QStringLiteral("), tento výpalok ich nemá — ak sa majú vŕtať, prevedie sa ten výkres");
        }
        return {};
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace order::vypalky_dxf
