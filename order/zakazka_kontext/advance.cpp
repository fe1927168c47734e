// Advance Steel part sheets of an order ("Sheet 12 Part AB-20-517 - A3.dxf"):
// the index from part mark to sheets under two folders near a flame-cut
// file, the header of one sheet, and its data checked against the drawn
// plate.

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include <QDir>

#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "dxf/entities/document.hpp"
#include "dxf/entities/entities.hpp"
#include "dxf/tools/textlayout.hpp"
#include "flat/advance/kontext.hpp"
#include "flat/plochy/susedia.hpp"
#include "order/zakazka_kontext/zakazka_kontext.hpp"
#include "order/zakazka_kontext/zakazka_kontext_detail.hpp"
#include "order/zakazka_kontext/subory.hpp"

namespace order::zakazka_kontext {

namespace py = base::py;
namespace dd = drawing::diely;

namespace {

// Takes a number as captured from a drawing text, with a decimal comma or point: "14,5" becomes
// "14.5" before parsing. The string is taken by value so that the caller's capture stays as it
// was.
std::optional<double> zakazka_advance_zachyt(QString s) {
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return py::parse_finite(s);
}

// The inner group is non-capturing on purpose: the pattern is built twice into POPIS_DIERY_RE,
// whose group numbers popisy_dier relies on.
const QString& ZAKAZKA_ADVANCE_CIS() {
    static const QString s = QStringLiteral(R"(\d+(?:[.,]\d+)?)");
    return s;
}

// Groups: 1 the count, 2 the diameter, 3 the second size of a slot. "4x Ø14" gives 4 and 14 with
// group 3 unset, "Ø14 x 30" gives 14 and 30. The diameter sign is required, also accepted as the
// Greek or Cyrillic letter that looks like it, so a bare "14 x 30" does not match.
const py::Re& POPIS_DIERY_RE() {
    static const py::Re re(QString::fromUtf8(R"(^\s*(?:(\d+)\s*[xX×]?\s*)?[øØ⌀ФφΦ]\s*()") + ZAKAZKA_ADVANCE_CIS() +
                           QString::fromUtf8(R"()(?:\s*[xX×]\s*()") + ZAKAZKA_ADVANCE_CIS() + QStringLiteral(R"())?\s*$)"));
    return re;
}

// One index per root folder, built by _listy_dielov_advance at the first question and shared from
// then on.
dd::MapaBehu<std::shared_ptr<const IndexListov>>& _ADV_INDEX() {
    static dd::MapaBehu<std::shared_ptr<const IndexListov>> m;
    return m;
}

// The text records of every layout (model space and paper spaces), as
// stored, with whole-degree rotations.
flat::plochy::Texty texty_listu(const dxf::entities::Document& doc) {
    flat::plochy::Texty out;
    for (const dxf::entities::Layout* l : doc.layouts()) {
        for (const dxf::entities::Entity* e : l->query("TEXT MTEXT")) {
            const QString t = py::strip(dxf::entities::shown_text(*e));
            if (t.isEmpty()) continue;
            const dxf::tags::Vec3 p = dxf::tools::text_point(*e);
            double h = dxf::entities::shown_height(*e);
            // A text without a usable height gets 2.5, so every record carries a finite height
            // other than zero.
            if (!std::isfinite(h) || h == 0) h = 2.5;
            double rot = e->dxf().get_double("rotation", 0.0);
            if (!std::isfinite(rot)) rot = 0.0;
            // The modulo comes again after the rounding, as rounding can reach a full turn: 359.7
            // → 360 → 0. It also lifts negative angles, -90 → 270, so the result is 0 to 359.
            const int r = int(py::floor_mod(py::round_half_even(std::fmod(rot, 360.0)), 360.0));
            out.push_back({t, p.x, p.y, r, h});
        }
    }
    return out;
}

}  // namespace

// The mark is matched lazily, so a paper size at the end stays out of it even without spaces: both
// "Part AB-20-517 - A3.dxf" and "Part AB-20-517-A3.dxf" give "AB-20-517". The mark itself holds no
// white space.
const py::Re& _LIST_DIELU_RE() {
    static const py::Re re(QStringLiteral(R"((?i)\bPart\b[\s_]+(?P<id>[^\s]+?)(?:\s*-\s*A\d(?:-\w+)?)?\.dxf$)"));
    return re;
}

// The parent of the file's own folder, then the parent of that, nearest first; z_listu_advance
// stops at the first root that knows the mark, so the order decides which sheets win.
QStringList _korene_advance(const QString& cesta) {
    const QString vlastny = detail::priecinok(base::abspath(cesta));
    const QString prvy = detail::priecinok(vlastny);
    return {prvy, detail::priecinok(prvy)};
}

std::shared_ptr<const IndexListov> _listy_dielov_advance(const QString& koren) {
    const dd::Kluc kluc{koren, 0, 0};
    // An empty index counts as a hit too, so a root without sheets is not walked again. The key
    // differs by the path alone: a sheet added later does not change it.
    if (std::optional<std::shared_ptr<const IndexListov>> hit = _ADV_INDEX().get(kluc)) return *hit;
    auto index = std::make_shared<IndexListov>();
    long long pocet = 0;
    detail::prejdi(koren, [&](const QString& priecinok, const QStringList& mena) {
        for (const QString& m : mena) {
            // Every file name counts towards the limit, not just the sheets, since the limit
            // bounds the walk.
            ++pocet;
            if (!py::lower(m).endsWith(QLatin1String(".dxf"))) continue;
            const QRegularExpressionMatch h = _LIST_DIELU_RE().search(m);
            if (!h.hasMatch()) continue;
            const QString znacka = py::lower(h.captured(QStringLiteral("id")));
            // Each sheet is filed under its whole mark and under the part after the last
            // separator: "ab-20-517" also under "517", for a flame-cut file named by the number
            // alone. A mark without a separator puts the same path in twice; z_listu_advance
            // removes the repeat.
            qsizetype rez = -1;
            for (QChar c : {QLatin1Char('-'), QLatin1Char('_'), QLatin1Char('.')})
                rez = std::max(rez, znacka.lastIndexOf(c));
            const QString posledny = rez >= 0 ? znacka.mid(rez + 1) : znacka;
            const QString p = detail::spoj(priecinok, m);
            (*index)[znacka] << p;
            (*index)[posledny] << p;
        }
        // Above the limit the index is emptied rather than kept in part, as half an index could
        // hide a sheet that contradicts the one found. The empty index is stored below like any
        // other.
        if (pocet > MAX_PRIECINKOV_ADV) {
            index->clear();
            return false;
        }
        return true;
    });
    std::shared_ptr<const IndexListov> hotovy = index;
    _ADV_INDEX().set(kluc, hotovy);
    return hotovy;
}

std::vector<PopisDiery> popisy_dier(const std::vector<std::optional<QString>>& texty) {
    // The set both sorts the pairs and drops repeats. The count is not kept: "4x Ø14,5" and
    // "Ø14.5" together give the single pair (14.5, 0).
    std::set<PopisDiery> pary;
    for (const std::optional<QString>& t : texty) {
        const QRegularExpressionMatch m = POPIS_DIERY_RE().fullmatch(t.value_or(QString()));
        if (!m.hasMatch()) continue;
        const std::optional<double> d = zakazka_advance_zachyt(m.captured(2));
        const std::optional<QString> s = py::grupa(m, 3);
        // A second size of 0 stands for a round hole.
        const std::optional<double> slot = s ? zakazka_advance_zachyt(*s) : std::optional<double>(0.0);
        if (!d || !slot) continue;
        pary.insert({*d + 0.0, *slot + 0.0});
    }
    return {pary.begin(), pary.end()};
}

std::optional<HlavickaListu> _hlavicka_listu_advance(const QString& cesta) {
    try {
        const std::optional<detail::Stav> st = detail::stav(cesta);
        // The size is checked before the file is read; the 64-bit product keeps the limit in bytes
        // from overflowing an int.
        if (!st || st->velkost > qint64(MAX_MB) * 1024 * 1024) return std::nullopt;
        const std::unique_ptr<dxf::entities::Document> doc = dd::citaj_subor(cesta).doc;
        const flat::plochy::Texty tx = texty_listu(*doc);
        const auto s = flat::plochy::susedia();
        if (!s->hlavicka_advance_detail) return std::nullopt;
        const std::optional<flat::plochy::AdvanceHlavicka> h = s->hlavicka_advance_detail(tx);
        if (!h) return std::nullopt;
        std::vector<std::optional<QString>> texty;
        for (const flat::plochy::TextovyZaznam& t : tx) texty.push_back(t.text);
        return HlavickaListu{*h, popisy_dier(texty)};
    } catch (const std::exception&) {
        // A sheet that cannot be read is the same as no sheet: the caller goes on with the others.
        return std::nullopt;
    }
}

base::Json na_json(const ZListu& v) {
    base::Json j = base::Json::object();
    // A contradiction is written alone, without part data. The key "rozpor" is present in both
    // forms, empty when the data holds, so a reader can test it first.
    if (!v.rozpor.isEmpty()) {
        j["rozpor"] = v.rozpor.toStdString();
        return j;
    }
    j["vykres"] = v.vykres.toStdString();
    j["hrubka"] = v.hrubka;
    j["pocet"] = v.pocet;
    j["akost"] = v.akost.toStdString();
    j["profil"] = v.profil.toStdString();
    j["znacka"] = v.znacka.toStdString();
    j["rozpor"] = std::string();
    base::Json d = base::Json::array();
    for (const PopisDiery& p : v.diery_popisy) d.push_back(base::Json::array({p.first, p.second}));
    j["diery_popisy"] = d;
    return j;
}

// Three outcomes: none when no sheet with a plate header is found, a result with only `rozpor`
// filled when sheets contradict the drawn L × W or each other, otherwise the data of the sheet.
std::optional<ZListu> z_listu_advance(const QString& cesta, const QString& stem, double L, double W) {
    static const py::Re cisla(QStringLiteral(R"(\d{2,6})"));
    QString znacka = py::lower(py::strip(stem));
    // The stem may be a whole sheet name; the ending is put back because the pattern demands it.
    // Otherwise the stem itself is the mark, in lower case like the index keys.
    if (const QRegularExpressionMatch m = _LIST_DIELU_RE().search(py::strip(stem) + QStringLiteral(".dxf")); m.hasMatch())
        znacka = py::lower(m.captured(QStringLiteral("id")));
    // Tested before any folder is walked: a name that is neither 2 to 6 digits nor a mark costs no
    // search.
    if (!cisla.cely(znacka) && !je_znacka(znacka)) return std::nullopt;
    QStringList cesty;
    QString koren;
    for (const QString& k : _korene_advance(cesta)) {
        const std::shared_ptr<const IndexListov> idx = _listy_dielov_advance(k);
        auto it = idx->find(znacka);
        if (it == idx->end() || it->second.isEmpty()) continue;
        std::set<QString> jedinecne(it->second.begin(), it->second.end());
        cesty = QStringList(jedinecne.begin(), jedinecne.end());
        // Sorted by code points, so the sheet taken at the end and the order in messages do not
        // depend on the order of the walk.
        std::sort(cesty.begin(), cesty.end(), py::cp_less);
        koren = k;
        break;
    }
    if (cesty.isEmpty()) return std::nullopt;
    struct Zasah {
        QString cesta;
        double hrubka, a, b;
        int pocet;
        QString akost, profil, znacka;
        std::vector<PopisDiery> diery;
    };
    std::vector<Zasah> zasahy;
    for (const QString& p : cesty) {
        const std::optional<HlavickaListu> hl = _hlavicka_listu_advance(p);
        if (!hl) continue;
        // The header's plate through the sheet reader's one reading of it.
        const std::optional<std::tuple<double, double, double>> pl = flat::advance::plech_z_nadpisu(hl->h.profil);
        if (!pl) continue;
        const auto& [t, a, b] = *pl;
        zasahy.push_back({p, t, a, b, hl->h.n, hl->h.akost, hl->h.profil, hl->h.poz, hl->diery});
    }
    if (zasahy.empty()) return std::nullopt;
    const QDir zaklad(koren);
    auto rel = [&](const QString& p) { return QDir::toNativeSeparators(zaklad.relativeFilePath(p)); };
    // Smaller side against smaller and larger against larger, each within 1.0, so a plate drawn
    // turned still fits: 200 × 100 against a header's 100 × 200.
    const double lmin = std::min(L, W), lmax = std::max(L, W);
    std::vector<const Zasah*> zle;
    for (const Zasah& z : zasahy)
        if (std::fabs(std::min(z.a, z.b) - lmin) > 1.0 || std::fabs(std::max(z.a, z.b) - lmax) > 1.0) zle.push_back(&z);
    ZListu out;
    // One sheet of another size is enough to refuse the data, even when others fit. The message
    // names each such sheet but gives the sizes of the first.
    if (!zle.empty()) {
        QStringList popisy;
        for (const Zasah* z : zle) popisy << rel(z->cesta) + QString::fromUtf8(" uvádza „") + z->profil + QString::fromUtf8("“");
        out.rozpor = QStringLiteral("list dielu ") + popisy.join(QStringLiteral("; ")) + QStringLiteral(" (") +
                     py::qfmt_g(std::min(zle[0]->a, zle[0]->b)) + QString::fromUtf8(" × ") + py::qfmt_g(std::max(zle[0]->a, zle[0]->b)) +
                     QString::fromUtf8("), výpalok má ") + py::qfmt_g(L) + QString::fromUtf8(" × ") + py::qfmt_g(W);
        return out;
    }
    // Sheets of the right size must also agree in thickness, count and grade; two sheets with
    // counts 2 and 4 make two triples and a contradiction.
    std::set<std::tuple<double, int, QString>> trojice;
    for (const Zasah& z : zasahy) trojice.insert({z.hrubka, z.pocet, z.akost});
    if (trojice.size() > 1) {
        QStringList popisy;
        for (const Zasah& z : zasahy)
            popisy << rel(z.cesta) + QString::fromUtf8(": „") + z.profil + QString::fromUtf8("“ ") + QString::number(z.pocet) +
                          QString::fromUtf8("× ") + (z.akost.isEmpty() ? QString::fromUtf8("—") : z.akost);
        out.rozpor = QString::fromUtf8("listy dielu sa líšia: ") + popisy.join(QStringLiteral("; "));
        return out;
    }
    // Thickness, count and grade are the same on all sheets here; the path, profile text, mark and
    // hole captions are those of the first sheet in sorted order.
    const Zasah& z = zasahy.front();
    out.vykres = z.cesta;
    out.hrubka = z.hrubka;
    out.pocet = z.pocet;
    out.akost = z.akost;
    out.profil = z.profil;
    out.znacka = z.znacka;
    out.diery_popisy = z.diery;
    return out;
}

}  // namespace order::zakazka_kontext
