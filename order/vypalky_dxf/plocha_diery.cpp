/*
 * Contour geometry for flat parts: nesting tests pick the outer outlines and their direct holes,
 * and from these the net area of a drawing is computed. Two further checks work on values handed
 * in by the caller: one lists described holes that the contours do not show, the other words a
 * reason to suspect a bent part. An absent value or an empty string means there is no result to
 * report.
 */
#include "order/vypalky_dxf/plocha_diery.hpp"
#include "order/vypalky_dxf/plocha_diery_detail.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "order/vypalky_dxf/vypalky_dxf_detail.hpp"

namespace order::vypalky_dxf {

namespace py = base::py;

namespace {
}  // namespace

std::vector<size_t> _vonkajsie(const std::vector<Slucka>& slucky) {
    std::vector<size_t> out;
    for (size_t i = 0; i < slucky.size(); ++i) {
        bool vnutri = false;
        for (size_t j = 0; j < slucky.size() && !vnutri; ++j)
            if (i != j && v_nej(slucky[i], slucky[j])) vnutri = true;
        if (!vnutri) out.push_back(i);
    }
    return out;
}

// Keeps just the first nesting level inside outline `o`. If A lies in `o` and B lies in A, both
// enter `v_o`, but B is dropped because it is also inside A.
std::vector<size_t> _otvory(const std::vector<Slucka>& slucky, size_t o) {
    std::vector<size_t> v_o;
    for (size_t i = 0; i < slucky.size(); ++i)
        if (i != o && v_nej(slucky[i], slucky[o])) v_o.push_back(i);
    std::vector<size_t> out;
    for (size_t i : v_o) {
        bool hlbsie = false;
        for (size_t j : v_o)
            if (j != i && v_nej(slucky[i], slucky[j])) {
                hlbsie = true;
                break;
            }
        if (!hlbsie) out.push_back(i);
    }
    return out;
}

std::optional<double> _cista_plocha(const QString& cesta) {
    try {
        const drawing::diely::Dokument doc = drawing::diely::nacitaj(cesta);
        if (!doc) return std::nullopt;
        std::optional<RozborVypalku> a;
        {
            // The document's lock is held while it is analysed; `a` is declared outside the block
            // so the result outlives the lock.
            std::lock_guard<std::recursive_mutex> z(drawing::diely::zamok_dokumentu(*doc));
            a = rozbor_v_mm(cesta, *doc, [](const dxf::entities::Document& d) { return rozbor(d, true); });
        }
        if (!a || a->slucky.empty()) return std::nullopt;
        const std::vector<size_t> vonk = _vonkajsie(a->slucky);
        // With no outer outline, or several, there is no single part to give an area for.
        if (vonk.size() != 1) return std::nullopt;
        // Magnitudes are used so that a signed contour area cannot turn the subtraction into an
        // addition: 5000 less a hole of -400 gives 4600.
        double plocha = std::fabs(a->slucky[vonk[0]].plocha);
        for (size_t i : _otvory(a->slucky, vonk[0])) plocha -= std::fabs(a->slucky[i].plocha);
        return plocha;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString _chybajuce_diery(const std::vector<PopisDiery>& popisy, const std::vector<Slucka>& vnutri, const Slucka* obrys) {
    std::vector<std::pair<double, double>> pritomne;
    for (const Slucka& s : vnutri) {
        if (s.kruh) {
            pritomne.emplace_back(2.0 * s.kruh->r, 0.0);
        } else if (const std::optional<Stadion> st = _stadion(s)) {
            const double dlzka = std::hypot(st->c2.first - st->c1.first, st->c2.second - st->c1.second);
            // A slot is stored by its overall length: radius 9 with centres 22 apart gives (18,
            // 40). Length 0 marks a round hole.
            pritomne.emplace_back(2.0 * st->r, dlzka + 2.0 * st->r);
        }
    }
    std::vector<double> obluky;
    if (obrys)
        for (const Usek& u : obrys->useky)
            if (std::fabs(u.b) > 1e-9) obluky.push_back(2.0 * _obluk(u).R);
    QStringList chybaju;
    for (const auto& [d, dl] : popisy) {
        bool je = false;
        // A match does not use up the opening, so one opening can satisfy several descriptions;
        // quantities are not compared.
        for (const auto& [d2, l2] : pritomne)
            if (std::fabs(d - d2) <= 0.6 && ((dl == 0.0 && l2 == 0.0) || std::fabs(dl - l2) <= 1.0)) {
                je = true;
                break;
            }
        // A described slot may be open to the edge and so form part of the outline; an arc of
        // matching diameter is then enough, and its length goes unchecked.
        if (!je && dl != 0.0)
            for (double D : obluky)
                if (std::fabs(d - D) <= 0.6) {
                    je = true;
                    break;
                }
        if (je) continue;
        QString t = QStringLiteral("Ø") + py::qfmt_g(d);
        if (dl != 0.0) t += QStringLiteral("×") + py::qfmt_g(dl);
        chybaju << t;
    }
    return chybaju.join(QStringLiteral(", "));
}

// The first matching rule supplies the reason, so order matters: 8 mm with sides 400 and 350
// reports the large blank, whatever `nak` is. Above 15 mm the result is always empty.
QString _ohyb_riziko(double t, double L, double W, int nak, bool bez_sirky) {
    const double mn = std::min(L, W);
    if (t <= 5) return QStringLiteral("tenký plech ") + py::qfmt_g(t) + QStringLiteral(" mm");
    if (t <= 10 && mn >= 300) return QStringLiteral("veľký prístrih, kratšia strana ") + py::qfmt_g(mn) + QStringLiteral(" mm");
    if (t <= 10 && nak >= 12) return QStringLiteral("zložitá kontúra, ") + QString::number(nak) + QStringLiteral(" vrcholov");
    // 200.4 counts as fractional, while 200.03 passes as whole.
    auto necele = [](double x) { return std::fabs(x - py::round_half_even(x)) > 0.05; };
    if (t <= 15 && nak == 4 && (necele(L) || necele(W)))
        return QStringLiteral("rozmer nie je celé číslo, ako rozvinutá dĺžka ohýbaného dielu");
    if (t <= 10 && bez_sirky) return QStringLiteral("popis plechu je len hrúbka, šírka sa z popisu neoverí");
    return {};
}

}  // namespace order::vypalky_dxf
