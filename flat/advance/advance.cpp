#include "flat/advance/advance.hpp"
#include "flat/advance/advance_detail.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <set>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/poistka.hpp"
#include "drawing/slovnik.hpp"
#include "flat/diel/kontext.hpp"
#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"
#include "flat/plochy/ucet.hpp"
#include "flat/plochy/zostavy.hpp"
#include "flat/stitky/stitky.hpp"
#include "flat/stitky/stitky_detail.hpp"
#include "flat/plochy/susedia.hpp"
#include "profiles/prierez/prierez.hpp"
#include "tekla/diel/pohlady.hpp"

namespace flat::advance {

namespace py = base::py;

namespace {

using namespace Qt::StringLiterals;

// Why a cell's grade and scale line is not in its form: two grades that are
// not one are named as such ("S355J2 S235JR - 1:1"), through the one grade
// check; else the form it lacks.
QString riadok_akosti_chyba(const QString& riadok, bool s_textom = false) {
    drawing::slovnik::Akosti akosti;
    akosti.pridaj_text(riadok);
    if (akosti.rozne()) return u"riadok akosti a mierky „"_s + riadok + u"“ "_s + akosti.vyhrada();
    return s_textom ? u"riadok akosti a mierky „"_s + riadok + u"“ nemá tvar „S355J2 - 1:10“"_s
                    : u"riadok akosti a mierky nemá tvar „S355J2 - 1:10“"_s;
}

// " ".join(s.split())
QString advance_zluc_medzery(const QString& s) { return py::split(s).join(QLatin1Char(' ')); }

// A number group with a decimal point or comma.
std::optional<double> advance_cislo(const QString& s) {
    QString t = s;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return py::parse_finite(t);
}

// Horizontal texts by x and by y, for the window searches of the header
// readers: each query walks the axis on which fewer texts fall in the window
// and tests every candidate with the caller's exact conditions, so a sheet
// of many texts is never searched text against text.
class AdvanceIndexTextov {
public:
    AdvanceIndexTextov(const plochy::Texty& tx, const std::function<bool(int)>& ber) {
        for (int i = 0; i < int(tx.size()); ++i) {
            const plochy::TextovyZaznam& t = tx[size_t(i)];
            if (t.rot != 0 || !std::isfinite(t.x) || !std::isfinite(t.y) || !std::isfinite(t.h) || !ber(i)) continue;
            po_x_.emplace_back(t.x, i);
            po_y_.emplace_back(t.y, i);
        }
        std::sort(po_x_.begin(), po_x_.end());
        std::sort(po_y_.begin(), po_y_.end());
    }
    // Calls f(i) for the texts whose point may lie in [x0, x1] x [y0, y1]
    // (a hair wider; the caller decides).
    template <class F>
    void okno(double x0, double x1, double y0, double y1, F&& f) const {
        if (!(x0 <= x1) || !(y0 <= y1)) return;
        auto rozsah = [](const std::vector<std::pair<double, int>>& v, double a, double b) {
            const double e = 1e-9 * (1.0 + std::max(std::fabs(a), std::fabs(b)));
            auto lo = std::lower_bound(v.begin(), v.end(), std::pair<double, int>{a - e, -1});
            auto hi = std::upper_bound(v.begin(), v.end(), std::pair<double, int>{b + e, INT_MAX});
            return std::pair{lo, hi};
        };
        const auto [xl, xh] = rozsah(po_x_, x0, x1);
        const auto [yl, yh] = rozsah(po_y_, y0, y1);
        if (xh - xl <= yh - yl)
            for (auto it = xl; it != xh; ++it) f(it->second);
        else
            for (auto it = yl; it != yh; ++it) f(it->second);
    }

private:
    std::vector<std::pair<double, int>> po_x_, po_y_;
};

// The least key and, on a tie, the lowest index.
struct Najmensi {
    std::optional<int> i;
    double kluc = 0.0;
    void zvaz(int j, double k) {
        if (!i || k < kluc || (k == kluc && j < *i)) i = j, kluc = k;
    }
};

// The scale denominator of a grade or scale text; none for one that reads
// as 0 (such a text is no scale: every drawn length would become 0 mm).
// The scale 1:`s` of a grade line, read by the one reader of scales.
std::optional<double> menovatel(const QString& s) {
    const base::figury::Figura f = base::figury::mierka(u"1:"_s + s);
    if (!f.ok()) return std::nullopt;
    return f.cislo;
}

}  // namespace

// ---------------------------------------------------------------------------
// Part headers of a sheet

namespace {

// A header's mark: the header form's, or groups of digits joined by "-",
// ".", "/" or "_" ("5-03"), its letters before them perhaps joined so too
// ("A-12"), taken whole.
bool je_znacka_hlavicky(const QString& orezany) {
    static const py::Re ODDELENA(u"(?="_s + plochy::ZACIATOK_ZNACKY() +
                                 uR"re()[A-Za-z]{0,3}[-./_]?\d{1,4}[A-Za-z]?(?:[-./_]\d{1,4}[A-Za-z]?){0,3})re"_s);
    // A typographic dash between its groups is its hyphen ("12–1").
    const QString z = base::figury::so_spojovnikom(orezany);
    return plochy::_ADV_POZ_RE().search(z).hasMatch() || ODDELENA.cely(z);
}

}  // namespace

namespace {

// A count cell that asks for mirrored pieces besides its count ("3x + 3x
// gespiegelt", "3x (3x mirrored)"): the count written before the request,
// read whole, and the request (its count read whole or named).
struct PocetSoZrkadlom {
    base::figury::Figura pocet;
    base::figury::Zrkadlo zrkadlo;
};
std::optional<PocetSoZrkadlom> pocet_so_zrkadlom(const QString& t) {
    std::optional<base::figury::Zrkadlo> z = base::figury::zrkadlo(t, base::figury::Slovnik::zrkadlo, true);
    if (!z) return std::nullopt;
    // The mirrored pieces a share of the count ("4x, davon 2x gespiegelt"):
    // the count the text states before the share.
    if (z->podiel) return PocetSoZrkadlom{base::figury::pocet(base::figury::pred_ziadostou(t)), std::move(*z)};
    QString bez = t;
    const std::vector<base::figury::Ziadost> ziadosti = base::figury::ziadosti(t, base::figury::Slovnik::zrkadlo);
    for (const base::figury::Ziadost& x : ziadosti) {
        const qsizetype od = std::clamp<qsizetype>(x.od, 0, bez.size()),
                        po = std::clamp<qsizetype>(x.po, od, bez.size());
        bez.replace(od, po - od, QString(po - od, u' '));
    }
    // The brackets round the request and the word joining it to the count.
    static const py::Re SPOJKA(u"(?:^|\\s)(?:\\+|&|und|and|a|i|et|e|y|u\\.)\\s*$"_s, py::RE_I);
    for (QChar& c : bez)
        if (c == u'(' || c == u')' || c == u'[' || c == u']') c = u' ';
    bez = py::strip(bez);
    for (QRegularExpressionMatch m = SPOJKA.search(bez); m.hasMatch(); m = SPOJKA.search(bez))
        bez = py::strip(bez.left(m.capturedStart(0)));
    // "3x und spiegelbildlich": the count asks for as many mirrored.
    if (bez.isEmpty())
        return ziadosti.size() == 1 ? std::optional(PocetSoZrkadlom{ziadosti.front().pocet, std::move(*z)})
                                    : std::nullopt;
    return PocetSoZrkadlom{base::figury::pocet(bez), std::move(*z)};
}

// A header's count cell: a count in any form of the list of stated figures
// ("2x", "x2", "2 Stk."), read whole, also with a request for mirrored
// pieces after it; the reader notes the one it takes.
bool je_pocet_bunky(const QString& t) {
    // Words that change the count ("3x je Baugruppe") leave it no count cell;
    // a share of mirrored pieces read whole is the mirror's.
    if (base::figury::menia_pocet(t)) {
        const base::figury::BezZapisu skusa;
        const std::optional<base::figury::Zrkadlo> z = base::figury::zrkadlo(t, base::figury::Slovnik::zrkadlo, true);
        if (!z || !z->chyba.isEmpty()) return false;
    }
    if (plochy::_ADV_POCET_RE().search(t).hasMatch()) return true;
    {
        const base::figury::BezZapisu skusa;
        if (const std::optional<PocetSoZrkadlom> z = pocet_so_zrkadlom(t)) return z->pocet.ok();
    }
    const base::figury::BezZapisu skusa;
    // A bare number is no count cell: the count is written with its unit,
    // of at most four digits as the headers write it (zero decimals aside).
    static const py::Re CISLICE(u"\\d{1,4}(?:[.,]0+)?"_s);
    const base::figury::Figura f = base::figury::pocet(t);
    return f.ok() && f.hodnota != f.text && CISLICE.cely(f.hodnota);
}

}  // namespace

std::optional<std::pair<plochy::Kotvy, plochy::Texty>> hlavicky_advance(const plochy::Texty& texty, int min_diely,
                                                                        bool aj_osamote) {
    const int n = int(texty.size());
    std::vector<QString> orez(static_cast<size_t>(n));
    std::vector<char> je_pocet(static_cast<size_t>(n)), je_akost(static_cast<size_t>(n));
    std::vector<std::optional<double>> mierka(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const QString& t = texty[size_t(i)].text;
        orez[size_t(i)] = py::strip(t);
        je_pocet[size_t(i)] = je_pocet_bunky(t);
        const QRegularExpressionMatch a = plochy::_adv_akost(t);
        je_akost[size_t(i)] = a.hasMatch();
        if (a.hasMatch()) mierka[size_t(i)] = menovatel(a.captured(2));
    }
    const AdvanceIndexTextov pocty(texty, [&](int i) { return bool(je_pocet[size_t(i)]); });
    const AdvanceIndexTextov akosti(texty, [&](int i) { return je_akost[size_t(i)] && mierka[size_t(i)]; });
    const AdvanceIndexTextov vsetky(texty, [&](int i) { return !orez[size_t(i)].isEmpty(); });
    // A header's profile: the nearest text to the right on the line of mark
    // `i`, no count or grade text, nor the text `ine` (the header's count).
    const auto profil_vpravo = [&](int i, std::optional<int> ine) {
        const plochy::TextovyZaznam& p = texty[size_t(i)];
        const double hp = p.h;
        const double dosah = (double(py::cp_len(orez[size_t(i)])) + 8.0) * hp;
        Najmensi profil;
        vsetky.okno(p.x, p.x + dosah, p.y - 0.8 * hp, p.y + 0.8 * hp, [&](int j) {
            if (j == i || j == ine || je_pocet[size_t(j)] || je_akost[size_t(j)]) return;
            const plochy::TextovyZaznam& q = texty[size_t(j)];
            const double dx = q.x - p.x;
            if (!(std::fabs(q.y - p.y) <= 0.8 * hp) || !(0 < dx && dx <= dosah)) return;
            profil.zvaz(j, q.x);
        });
        return profil.i;
    };

    struct Najdena {
        plochy::Kotva k;
        plochy::TextovyZaznam nadpis;
    };
    std::vector<Najdena> najdene;
    std::vector<char> vypustit(static_cast<size_t>(n), 0);
    std::vector<char> uzite(static_cast<size_t>(n), 0);  // the texts of the headers taken
    for (int i = 0; i < n; ++i) {
        const plochy::TextovyZaznam& p = texty[size_t(i)];
        if (p.rot != 0 || !je_znacka_hlavicky(orez[size_t(i)])) continue;
        const double hp = p.h;
        // The count: small, on the mark's line, just left of it.
        std::optional<int> prvy;
        Najmensi pocet;
        pocty.okno(-INFINITY, p.x, p.y - 0.8 * hp, p.y + 0.8 * hp, [&](int j) {
            const plochy::TextovyZaznam& q = texty[size_t(j)];
            const double dx = p.x - q.x;
            if (!(q.h < hp) || !(std::fabs(q.y - p.y) <= 0.8 * hp)) return;
            if (!(0 < dx && dx <= (2.5 + double(py::cp_len(orez[size_t(j)]))) * q.h)) return;
            if (!prvy || j < *prvy) prvy = j;
            pocet.zvaz(j, dx);
        });
        if (!prvy || hp < 1.6 * texty[size_t(*prvy)].h) continue;
        const plochy::TextovyZaznam& c = texty[size_t(*pocet.i)];
        const std::optional<int> profil = profil_vpravo(i, std::nullopt);
        if (!profil) continue;
        // The grade and scale under the count.
        Najmensi akost;
        akosti.okno(c.x - 3 * hp, c.x + 3 * hp, p.y - 3.5 * hp, p.y - 0.4 * hp, [&](int j) {
            const plochy::TextovyZaznam& q = texty[size_t(j)];
            const double dy = p.y - q.y;
            if (!(0.4 * hp <= dy && dy <= 3.5 * hp) || !(std::fabs(q.x - c.x) <= 3 * hp)) return;
            akost.zvaz(j, dy);
        });
        if (!akost.i) continue;
        const QRegularExpressionMatch a = plochy::_adv_akost(texty[size_t(*akost.i)].text);
        // The count in its form ("2x") read whole, the mark as one token; a
        // count with its request for mirrored pieces, each read whole.
        const std::optional<PocetSoZrkadlom> sz = pocet_so_zrkadlom(c.text);
        const base::figury::Figura pf = sz ? sz->pocet : base::figury::pocet(c.text);
        const std::optional<long long> nn = pf.ok() ? std::optional<long long>(pf.pocet) : std::nullopt;
        auto k = std::make_shared<plochy::KotvaListu>();
        k->poz = base::figury::znacka(orez[size_t(i)]).hodnota;
        k->x = p.x;
        k->y = p.y;
        k->y_b = p.y;
        k->vys = hp;
        k->n = int(nn.value_or(0));
        k->akost = a.captured(1);
        k->mierka = mierka[size_t(*akost.i)];
        k->profil = advance_zluc_medzery(texty[size_t(*profil)].text);
        base::figury::precitany(texty[size_t(*profil)].text);
        k->druh = stitky::_druh_popisu(*k->profil);
        k->nadpis = true;
        k->advance = true;
        if (sz && sz->zrkadlo.pocet)
            k->zrkadlo = plochy::ZrkadloKotvy{std::nullopt, *sz->zrkadlo.pocet, sz->zrkadlo.podiel};
        else if (sz)
            k->chyba = u"hlavička dielu "_s + k->poz + u" („"_s + advance_zluc_medzery(c.text) + u" "_s + k->poz +
                       u" "_s + *k->profil + u"“): "_s + sz->zrkadlo.chyba +
                       u" — diel z bunky pod ňou sa nečítal, ručne"_s;
        // A cell of a count's form whose figure is none ("３x" of wide
        // digits): named as written, never a count of 0 (which "0x" is).
        static const py::Re NULA(u"0+"_s);
        if (!pf.ok() && k->chyba.isEmpty() && !NULA.cely(pf.hodnota))
            k->chyba = u"hlavička dielu "_s + k->poz + u" („"_s + advance_zluc_medzery(c.text) + u" "_s + k->poz +
                       u" "_s + *k->profil + u"“): "_s + pf.vyhrada() + u" — diel z bunky pod ňou sa nečítal, ručne"_s;
        const plochy::TextovyZaznam nadpis{u"Pos. "_s + k->poz + u" "_s + *k->profil + u" "_s + *k->akost + u" ... "_s +
                                               QString::number(*k->n) + u"x"_s,
                                           p.x, p.y, 0, hp};
        vypustit[size_t(i)] = 1;
        // The request is the cell's, not a note for the whole sheet.
        if (sz) vypustit[size_t(*pocet.i)] = 1;
        for (int j : {i, *pocet.i, *profil, *akost.i}) uzite[size_t(j)] = 1;
        najdene.push_back({std::move(k), nadpis});
    }
    // A header written as one text, its cells apart by blanks ("3x  611  PL
    // 14x180x360"), the grade and scale line under its start: read as the
    // header of three texts is; a count or a grade line that is no such
    // cell leaves the header's part manual, naming the header.
    for (int i = 0; i < n; ++i) {
        const plochy::TextovyZaznam& p = texty[size_t(i)];
        if (uzite[size_t(i)] || p.rot != 0 || je_pocet[size_t(i)] || je_akost[size_t(i)]) continue;
        const QStringList slova = py::split(p.text);
        if (slova.size() < 3 || py::cp_len(slova[0]) > 12 || !je_znacka_hlavicky(slova[1])) continue;
        static const py::Re CISLICA(QStringLiteral(R"re(\d)re"));
        if (!CISLICA.hladaj(slova[0]) && base::figury::tvar(slova[0]) != base::figury::Druh::pocet) continue;
        const QString prof = advance_zluc_medzery(slova.mid(2).join(QLatin1Char(' ')));
        if (stitky::_druh_popisu(prof) != QLatin1String("diel")) continue;
        const double hp = p.h;
        Najmensi akost;
        vsetky.okno(p.x - 3 * hp, p.x + 3 * hp, p.y - 3.5 * hp, p.y - 0.4 * hp, [&](int j) {
            const plochy::TextovyZaznam& q = texty[size_t(j)];
            const double dy = p.y - q.y;
            if (j == i || !(0.4 * hp <= dy && dy <= 3.5 * hp) || !(std::fabs(q.x - p.x) <= 3 * hp)) return;
            akost.zvaz(j, dy);
        });
        const QString akost_t = akost.i ? orez[size_t(*akost.i)] : QString();
        const QRegularExpressionMatch a = plochy::_adv_akost(akost_t);
        const std::optional<double> m = a.hasMatch() ? menovatel(a.captured(2)) : std::nullopt;
        const base::figury::Figura pf = base::figury::pocet(slova[0]);
        const bool v_tvare = je_pocet_bunky(slova[0]);
        // Without a grade and scale line under it the text is a header only
        // where its count is written as a header's count ("2x"): its part
        // is then manual, naming the header.
        const bool s_akostou = akost.i && (a.hasMatch() || CISLICA.hladaj(akost_t));
        if (!s_akostou && !v_tvare) continue;
        auto k = std::make_shared<plochy::KotvaListu>();
        k->poz = base::figury::znacka(slova[1]).hodnota;
        k->x = p.x;
        k->y = p.y;
        k->y_b = p.y;
        k->vys = hp;
        k->n = v_tvare && pf.ok() ? int(pf.pocet) : 0;
        if (a.hasMatch()) {
            k->akost = a.captured(1);
            k->mierka = m;
        }
        k->profil = prof;
        k->druh = stitky::_druh_popisu(prof);
        k->nadpis = true;
        k->advance = true;
        const QString cela = advance_zluc_medzery(p.text);
        if (!v_tvare || !pf.ok())
            k->chyba = u"hlavička dielu "_s + k->poz + u" („"_s + cela + u"“): počet „"_s + slova[0] +
                       u"“ nie je počet kusov v tvare „2x“ — diel z bunky pod ňou sa nečítal, ručne"_s;
        else if (!s_akostou)
            k->chyba = u"hlavička dielu "_s + k->poz + u" („"_s + cela +
                       u"“): pod hlavičkou chýba riadok akosti a mierky (napr. „S355J2 - 1:10“) — diel z bunky pod ňou "
                       u"sa nečítal, ručne"_s;
        else if (!a.hasMatch() || !m)
            k->chyba = u"hlavička dielu "_s + k->poz + u" („"_s + cela + u"“, „"_s + akost_t + u"“): "_s +
                       riadok_akosti_chyba(akost_t) + u" — diel z bunky pod ňou sa nečítal, ručne"_s;
        else
            base::figury::precitany(p.text);
        const plochy::TextovyZaznam nadpis{
            u"Pos. "_s + k->poz + u" "_s + prof + u" "_s + akost_t + u" ... "_s + slova[0], p.x, p.y, 0, hp};
        vypustit[size_t(i)] = 1;
        uzite[size_t(i)] = 1;
        if (s_akostou) uzite[size_t(*akost.i)] = 1;
        najdene.push_back({std::move(k), nadpis});
    }
    // Headers the form above does not take, on a sheet where it took one: a
    // mark with a smaller text at the count's place and a part's profile to
    // its right, whose count is no "2x" or whose grade and scale line is not
    // "S355J2 - 1:10". Each holds its cell as an anchor with its error, so
    // its part never falls to a neighbour or vanishes.
    if (!najdene.empty() || aj_osamote) {
        std::vector<Najdena> neprevzate;
        // A mark of more digits than a header's ("61100") is named there.
        static const py::Re DLHA(QStringLiteral(R"re([A-Za-z]{0,3}\d{5,8}[A-Za-z]?)re"));
        for (int i = 0; i < n; ++i) {
            const plochy::TextovyZaznam& p = texty[size_t(i)];
            if (uzite[size_t(i)] || p.rot != 0) continue;
            const bool dlha = DLHA.cely(orez[size_t(i)]);
            if (!dlha && !je_znacka_hlavicky(orez[size_t(i)])) continue;
            const double hp = p.h;
            // The count's place: the nearest smaller text on the mark's line, just left of it.
            Najmensi pocet;
            vsetky.okno(-INFINITY, p.x, p.y - 0.8 * hp, p.y + 0.8 * hp, [&](int j) {
                const plochy::TextovyZaznam& q = texty[size_t(j)];
                const double dx = p.x - q.x;
                if (j == i || !(hp >= 1.6 * q.h) || !(std::fabs(q.y - p.y) <= 0.8 * hp)) return;
                if (!(0 < dx && dx <= (2.5 + double(py::cp_len(orez[size_t(j)]))) * q.h)) return;
                pocet.zvaz(j, dx);
            });
            // A header without a count text: its mark and profile over a grade
            // and scale line of the form, as a header holds them.
            if (!pocet.i) {
                // A text at the count's place that is no smaller than the
                // mark is no header's count: that header is none of these.
                bool na_mieste_poctu = false;
                vsetky.okno(-INFINITY, p.x, p.y - 0.8 * hp, p.y + 0.8 * hp, [&](int j) {
                    const plochy::TextovyZaznam& q = texty[size_t(j)];
                    const double dx = p.x - q.x;
                    if (j != i && std::fabs(q.y - p.y) <= 0.8 * hp && 0 < dx &&
                        dx <= (2.5 + double(py::cp_len(orez[size_t(j)]))) * std::max(q.h, hp))
                        na_mieste_poctu = true;
                });
                // A mark of a count's form ("3x") is a count's text, never a mark.
                if (dlha || na_mieste_poctu || base::figury::tvar(orez[size_t(i)]) == base::figury::Druh::pocet)
                    continue;
                const std::optional<int> profil = profil_vpravo(i, std::nullopt);
                if (!profil) continue;
                const QString prof = advance_zluc_medzery(texty[size_t(*profil)].text);
                if (stitky::_druh_popisu(prof) != QLatin1String("diel")) continue;
                Najmensi akost;
                akosti.okno(p.x - 6 * hp, p.x + 3 * hp, p.y - 3.5 * hp, p.y - 0.4 * hp, [&](int j) {
                    const plochy::TextovyZaznam& q = texty[size_t(j)];
                    const double dy = p.y - q.y;
                    if (!(0.4 * hp <= dy && dy <= 3.5 * hp) || !(q.x >= p.x - 6 * hp && q.x <= p.x + 3 * hp)) return;
                    akost.zvaz(j, dy);
                });
                if (!akost.i) continue;
                const QString akost_t = orez[size_t(*akost.i)];
                const QRegularExpressionMatch a = plochy::_adv_akost(akost_t);
                auto k = std::make_shared<plochy::KotvaListu>();
                k->poz = orez[size_t(i)];
                k->x = p.x;
                k->y = p.y;
                k->y_b = p.y;
                k->vys = hp;
                k->n = 0;
                k->akost = a.captured(1);
                k->mierka = menovatel(a.captured(2));
                k->profil = prof;
                k->druh = stitky::_druh_popisu(prof);
                k->nadpis = true;
                k->advance = true;
                k->chyba =
                    u"hlavička dielu "_s + k->poz + u" („"_s + k->poz + u" "_s + prof + u"“, „"_s + akost_t +
                    u"“) neuvádza počet kusov (napr. „2x“ pred značkou) — diel z bunky pod ňou sa nečítal, ručne"_s;
                const plochy::TextovyZaznam nadpis{u"Pos. "_s + k->poz + u" "_s + prof + u" "_s + akost_t, p.x, p.y, 0,
                                                   hp};
                vypustit[size_t(i)] = 1;
                neprevzate.push_back({std::move(k), nadpis});
                continue;
            }
            const plochy::TextovyZaznam& c = texty[size_t(*pocet.i)];
            static const py::Re CISLICA(QStringLiteral(R"re(\d)re"));
            // A count's place holds a figure, or a word written as a count
            // ("zweix"): either is named when it is no count.
            static const py::Re SLOVO_POCTU(QString::fromUtf8(R"re([^\W\d_]+\s*[x×])re"), py::RE_I);
            // A request for mirrored pieces lengthens the count's text.
            bool ziadost = false;
            {
                const base::figury::BezZapisu skusa;
                ziadost = base::figury::zrkadlo(c.text).has_value();
            }
            // A count followed by words ("3x je Baugruppe", "2x links, 2x
            // rechts") is the count's text as well: its header is named.
            const bool so_slovami =
                base::figury::tvar(py::split(orez[size_t(*pocet.i)]).value(0)) == base::figury::Druh::pocet;
            if (!(CISLICA.hladaj(c.text) || base::figury::tvar(c.text) == base::figury::Druh::pocet ||
                  SLOVO_POCTU.cely(orez[size_t(*pocet.i)])) ||
                (py::cp_len(orez[size_t(*pocet.i)]) > 12 && !ziadost && !so_slovami))
                continue;
            const std::optional<int> profil = profil_vpravo(i, pocet.i);
            if (!profil) continue;
            const QString prof = advance_zluc_medzery(texty[size_t(*profil)].text);
            if (stitky::_druh_popisu(prof) != QLatin1String("diel")) continue;
            // The grade and scale line under the count, whatever it reads.
            Najmensi akost;
            vsetky.okno(c.x - 3 * hp, c.x + 3 * hp, p.y - 3.5 * hp, p.y - 0.4 * hp, [&](int j) {
                const plochy::TextovyZaznam& q = texty[size_t(j)];
                const double dy = p.y - q.y;
                if (j == i || !(0.4 * hp <= dy && dy <= 3.5 * hp) || !(std::fabs(q.x - c.x) <= 3 * hp)) return;
                akost.zvaz(j, dy);
            });
            const QString pocet_t = orez[size_t(*pocet.i)];
            const QString akost_t = akost.i ? orez[size_t(*akost.i)] : QString();
            // The count read whole in any form of the list ("4x", "x4", "4 Stk.").
            const base::figury::Figura pf = base::figury::pocet(c.text);
            const bool v_tvare = je_pocet_bunky(c.text);
            const std::optional<long long> nn = v_tvare ? std::optional<long long>(pf.pocet) : std::nullopt;
            const QRegularExpressionMatch a = plochy::_adv_akost(akost_t);
            auto k = std::make_shared<plochy::KotvaListu>();
            k->poz = orez[size_t(i)];
            k->x = p.x;
            k->y = p.y;
            k->y_b = p.y;
            k->vys = hp;
            k->n = nn && *nn >= 1 ? int(*nn) : 0;
            if (a.hasMatch()) {
                k->akost = a.captured(1);
                k->mierka = menovatel(a.captured(2));
            }
            k->profil = prof;
            k->druh = stitky::_druh_popisu(prof);
            k->nadpis = true;
            k->advance = true;
            QString dovod;
            if (dlha)
                dovod = u"značka „"_s + k->poz + u"“ má viac ako štyri číslice, značka hlavičky ich má najviac štyri"_s;
            else if (const std::optional<QString> menia = base::figury::menia_pocet(pocet_t); menia && !v_tvare)
                dovod = base::figury::vyhrada_menia(pocet_t, *menia);
            else if (!v_tvare)
                dovod = u"počet „"_s + pocet_t + u"“ nie je počet kusov v tvare „2x“"_s;
            else if (!akost.i)
                dovod = u"pod počtom chýba riadok akosti a mierky (napr. „S355J2 - 1:10“)"_s;
            else
                dovod = riadok_akosti_chyba(akost_t, true);
            k->chyba = u"hlavička dielu "_s + k->poz + u" („"_s + pocet_t + u" "_s + k->poz + u" "_s + prof +
                       (akost_t.isEmpty() ? QString() : u"“, „"_s + akost_t) + u"“): "_s + dovod +
                       u" — diel z bunky pod ňou sa nečítal, ručne"_s;
            const plochy::TextovyZaznam nadpis{
                u"Pos. "_s + k->poz + u" "_s + prof + u" "_s + akost_t + u" ... "_s + pocet_t, p.x, p.y, 0, hp};
            vypustit[size_t(i)] = 1;
            // The cell's request is no note for the whole sheet.
            if (ziadost) vypustit[size_t(*pocet.i)] = 1;
            neprevzate.push_back({std::move(k), nadpis});
        }
        for (Najdena& d : neprevzate) najdene.push_back(std::move(d));
    }
    const auto diely = std::count_if(najdene.begin(), najdene.end(),
                                     [](const Najdena& d) { return d.k->druh == QLatin1String("diel"); });
    if (diely < min_diely) return std::nullopt;
    plochy::Texty nove;
    for (int i = 0; i < n; ++i)
        if (!vypustit[size_t(i)]) nove.push_back(texty[size_t(i)]);
    plochy::Kotvy kotvy;
    for (Najdena& d : najdene) {
        d.k->popis = int(nove.size());
        nove.push_back(d.nadpis);
        kotvy.push_back(d.k);
    }
    stitky::_zorad_kotvy(kotvy);
    return std::pair{kotvy, nove};
}

std::optional<profiles::prierez::Plech> plech_hlavicky(const QString& profil) {
    std::optional<profiles::prierez::Plech> o = profiles::prierez::plech(profil);
    if (!o || !o->sirka) return std::nullopt;
    if (o->plochac) return o->za_pomlckou ? std::nullopt : o;
    // A plate's length as its third figure or after its dash ("PL 8x80-600").
    if (o->dlzka.has_value() == o->za_pomlckou.has_value()) return std::nullopt;
    if (!o->dlzka) o->dlzka = o->za_pomlckou;
    return o;
}

QString _profil_advance(const QString& profil) {
    // Figures of a plate that no reading takes whole ("PL 1 0X100X1900", whose
    // blanks the section reader would drop): no section.
    static const py::Re ROZDELENE(QStringLiteral(R"re(.*\d\s+\d.*)re"));
    static const py::Re RURA(QString::fromUtf8(R"re(RHS\s*[Ø⌀]\s*(\d+(?:\.\d+)?)\s*X\s*(\d+(?:\.\d+)?))re"));
    QString s = py::upper(profil);
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    s = advance_zluc_medzery(s);
    // A plate or a flat of three figures, in any form the one reading of
    // designations takes: its section (thickness and width).
    if (const std::optional<profiles::prierez::Plech> o = plech_hlavicky(s))
        return u"PL"_s + py::qfmt_g(o->hrubka) + u"*"_s + py::qfmt_g(*o->sirka);
    auto c = [](const QRegularExpressionMatch& m, int i) { return py::qfmt_g(py::parse_finite(m.captured(i)).value_or(0.0)); };
    if (const auto m = RURA.fullmatch(s); m.hasMatch()) return u"RO"_s + c(m, 1) + u"X"_s + c(m, 2);
    if (ROZDELENE.cely(s)) return QString();
    return s.remove(QLatin1Char(' '));
}

// ---------------------------------------------------------------------------
// The single header of a one-part sheet

std::optional<plochy::AdvanceHlavicka> _hlavicka_advance_detail(const plochy::Texty& texty) {
    const int n = int(texty.size());
    std::vector<QString> orez(static_cast<size_t>(n));
    std::vector<char> je_pocet(static_cast<size_t>(n));
    std::vector<std::optional<double>> mierka(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const QString& t = texty[size_t(i)].text;
        orez[size_t(i)] = py::strip(t);
        je_pocet[size_t(i)] = je_pocet_bunky(t);
        const QRegularExpressionMatch m = plochy::_ADV_MIERKA_RE().search(t);
        if (m.hasMatch()) mierka[size_t(i)] = menovatel(m.captured(2));
    }
    const AdvanceIndexTextov pocty(texty, [&](int i) { return bool(je_pocet[size_t(i)]); });
    const AdvanceIndexTextov mierky(texty, [&](int i) { return mierka[size_t(i)].has_value(); });
    const AdvanceIndexTextov vsetky(texty, [&](int i) { return !orez[size_t(i)].isEmpty() && !je_pocet[size_t(i)]; });

    std::optional<plochy::AdvanceHlavicka> najdena;
    int najdenych = 0;
    for (int i = 0; i < n && najdenych < 2; ++i) {
        const plochy::TextovyZaznam& p = texty[size_t(i)];
        if (p.rot != 0 || !plochy::_ADV_ZNACKA_RE().search(base::figury::so_spojovnikom(orez[size_t(i)])).hasMatch())
            continue;
        const double hp = p.h;
        std::optional<int> prvy;
        Najmensi pocet;
        pocty.okno(-INFINITY, p.x, p.y - 0.8 * hp, p.y + 0.8 * hp, [&](int j) {
            const plochy::TextovyZaznam& q = texty[size_t(j)];
            const double dx = p.x - q.x;
            if (!(q.h < hp) || !(std::fabs(q.y - p.y) <= 0.8 * hp)) return;
            if (!(0 < dx && dx <= (double(py::cp_len(orez[size_t(j)])) + 2.5) * q.h)) return;
            if (!prvy || j < *prvy) prvy = j;
            pocet.zvaz(j, dx);
        });
        if (!prvy || hp < 1.6 * texty[size_t(*prvy)].h) continue;
        const plochy::TextovyZaznam& c = texty[size_t(*pocet.i)];
        const double dosah = (double(py::cp_len(orez[size_t(i)])) + 10.0) * hp;
        Najmensi profil;
        vsetky.okno(p.x, p.x + dosah, c.y - 0.6 * hp, c.y + 0.6 * hp, [&](int j) {
            if (j == i) return;
            const plochy::TextovyZaznam& q = texty[size_t(j)];
            const double dx = q.x - p.x;
            if (!(std::fabs(q.y - c.y) <= 0.6 * hp) || !(0 < dx && dx <= dosah)) return;
            profil.zvaz(j, q.x);
        });
        if (!profil.i) continue;
        const QString& pt = texty[size_t(*profil.i)].text;
        plochy::AdvanceHlavicka h;
        if (mierka[size_t(*profil.i)]) {
            const QRegularExpressionMatch m = plochy::_ADV_MIERKA_RE().search(pt);
            h.profil = advance_zluc_medzery(m.captured(1));
            h.mierka = *mierka[size_t(*profil.i)];
        } else {
            Najmensi pod;
            mierky.okno(c.x - 3 * hp, c.x + 3 * hp, c.y - 3.5 * hp, c.y - 0.4 * hp, [&](int j) {
                const plochy::TextovyZaznam& q = texty[size_t(j)];
                const double dy = c.y - q.y;
                if (!(0.4 * hp <= dy && dy <= 3.5 * hp) || !(std::fabs(q.x - c.x) <= 3 * hp)) return;
                pod.zvaz(j, dy);
            });
            if (!pod.i) continue;
            const QRegularExpressionMatch m = plochy::_ADV_MIERKA_RE().search(texty[size_t(*pod.i)].text);
            h.akost = py::strip(m.captured(1));
            h.mierka = *mierka[size_t(*pod.i)];
            h.profil = advance_zluc_medzery(pt);
        }
        h.poz = orez[size_t(i)];
        // The count read whole, also before a request for mirrored pieces
        // (whose count, where it is none, leaves the cell no count).
        const std::optional<PocetSoZrkadlom> sz = pocet_so_zrkadlom(c.text);
        const base::figury::Figura pf = sz ? sz->pocet : base::figury::pocet(c.text);
        h.n = pf.ok() && (!sz || sz->zrkadlo.pocet) ? int(pf.pocet) : 0;
        h.n_text = py::strip(c.text);
        h.x = p.x;
        h.y = p.y;
        najdena = h;
        ++najdenych;
    }
    // A header written as one text ("2x  501  PL 10x100x1000"), its grade
    // and scale under its start or its scale after the section: read as the
    // header of three texts is.
    const bool rozdelene = najdenych > 0;
    for (int i = 0; i < n && !rozdelene && najdenych < 2; ++i) {
        const plochy::TextovyZaznam& p = texty[size_t(i)];
        if (p.rot != 0 || mierka[size_t(i)]) continue;
        const QStringList slova = py::split(p.text);
        if (slova.size() < 3 || py::cp_len(slova[0]) > 12 ||
            !plochy::_ADV_ZNACKA_RE().search(base::figury::so_spojovnikom(slova[1])).hasMatch())
            continue;
        static const py::Re CISLICA(QStringLiteral(R"re(\d)re"));
        if (!CISLICA.hladaj(slova[0]) && base::figury::tvar(slova[0]) != base::figury::Druh::pocet) continue;
        QString prof = advance_zluc_medzery(slova.mid(2).join(QLatin1Char(' ')));
        if (stitky::_druh_popisu(prof) != QLatin1String("diel")) continue;
        const double hp = p.h;
        Najmensi pod;
        mierky.okno(p.x - 3 * hp, p.x + 3 * hp, p.y - 3.5 * hp, p.y - 0.4 * hp, [&](int j) {
            const plochy::TextovyZaznam& q = texty[size_t(j)];
            const double dy = p.y - q.y;
            if (j == i || !(0.4 * hp <= dy && dy <= 3.5 * hp) || !(std::fabs(q.x - p.x) <= 3 * hp)) return;
            pod.zvaz(j, dy);
        });
        if (!pod.i) continue;
        const QRegularExpressionMatch m = plochy::_ADV_MIERKA_RE().search(texty[size_t(*pod.i)].text);
        plochy::AdvanceHlavicka h;
        h.akost = py::strip(m.captured(1));
        h.mierka = *mierka[size_t(*pod.i)];
        h.profil = prof;
        h.poz = slova[1];
        const base::figury::Figura pf = base::figury::pocet(slova[0]);
        h.n = pf.ok() && je_pocet_bunky(slova[0]) ? int(pf.pocet) : 0;
        h.n_text = py::split(p.text).join(QLatin1Char(' '));
        h.x = p.x;
        h.y = p.y;
        if (h.n > 0) base::figury::precitany(p.text);
        najdena = h;
        ++najdenych;
    }
    if (najdenych != 1) return std::nullopt;
    return najdena;
}

// ---------------------------------------------------------------------------
// Parts list and part

namespace {

// The reading of the tables is running on this thread (the table reader
// passes through the title-block reader, which asks for this list again).
thread_local bool bezi = false;

class Bezi {
public:
    Bezi() { bezi = true; }
    ~Bezi() { bezi = false; }
    Bezi(const Bezi&) = delete;
    Bezi& operator=(const Bezi&) = delete;
};

const std::string KUSOVNIK_ADV = "kusovnik_adv";
const std::string KUSOVNIK_ADV_CHYBA = "kusovnik_adv_chyba";

}  // namespace

const QString TEXT_KUSOVNIK_NECITATELNY = QString::fromUtf8(
    "kusovník listu sa nepodarilo prečítať — zostava ani dĺžka z kusovníka neoverené, over");

std::pair<std::optional<plochy::RiadokTabulky>, std::vector<plochy::RiadokTabulky>> _kusovnik_advance(
    dxf::entities::Document& doc, const QString& path, const plochy::AdvanceHlavicka& adv) {
    plochy::Pamat& pam = plochy::pamat(doc);
    if (!pam.ine.count(KUSOVNIK_ADV)) {
        if (bezi) return {};
        const std::shared_ptr<const plochy::Susedia> s = plochy::susedia();
        if (!s->riadky_tabuliek) return {};
        std::vector<plochy::RiadokTabulky> riadky;
        bool chyba = false;
        {
            Bezi b;
            try {
                for (plochy::RiadokTabulky& r : s->riadky_tabuliek(doc, path))
                    if (r.zdroj == u"tabuľka"_s) riadky.push_back(std::move(r));
            } catch (const drawing::ChybaZlozitosti&) {
                throw;
            } catch (const std::exception&) {
                riadky.clear();
                chyba = true;
            }
        }
        pam.ine[KUSOVNIK_ADV] = riadky;
        if (chyba) pam.ine[KUSOVNIK_ADV_CHYBA] = true;
    }
    const auto* riadky = std::any_cast<std::vector<plochy::RiadokTabulky>>(&pam.ine[KUSOVNIK_ADV]);
    if (!riadky) return {};
    const QString znacka = py::upper(py::strip(adv.poz));
    std::optional<size_t> zost;
    for (size_t i = 0; i < riadky->size(); ++i)
        if (py::upper(py::strip((*riadky)[i].znacka)) == znacka) {
            zost = i;
            break;
        }
    std::vector<plochy::RiadokTabulky> diely;
    for (size_t i = 0; i < riadky->size(); ++i) {
        if (zost && i == *zost) continue;
        const plochy::RiadokTabulky& r = (*riadky)[i];
        if ((r.dlzka && *r.dlzka != 0.0) || (r.hmotnost && *r.hmotnost != 0.0)) diely.push_back(r);
    }
    std::optional<plochy::RiadokTabulky> z;
    if (zost) z = (*riadky)[*zost];
    return {z, diely};
}

QString _hlaska_ohnuteho_plechu(const QString& profil, const plochy::Texty& texty) {
    const QString p = advance_zluc_medzery(profil);
    if (const std::optional<profiles::prierez::Plech> o = plech_hlavicky(p); !o || o->plochac) return {};
    std::vector<QString> ohyby;
    for (const plochy::TextovyZaznam& t : texty) {
        const QString s = py::strip(t.text);
        if (plochy::_ADV_OHYB_RE().search(s).hasMatch() && std::find(ohyby.begin(), ohyby.end(), s) == ohyby.end())
            ohyby.push_back(s);
    }
    if (ohyby.empty()) return {};
    std::sort(ohyby.begin(), ohyby.end(), [](const QString& a, const QString& b) { return py::cp_less(a, b); });
    QStringList o(ohyby.begin(), ohyby.end());
    return u"ohýbaný plech „"_s + p + u"“ ("_s + o.join(u", "_s) +
           u"): pohľady na liste sú v zloženom tvare, NC1 rozvinutého plechu sa robí z výpalku (DXF s rozvinutým " u"tvarom, ktorý dielňa dostáva samostatne) — z tohto listu ručne"_s;
}

void _over_diel_advance(drawing::diery::Vysledok& r, const plochy::AdvanceHlavicka& adv, const QString& hlaska) {
    const std::optional<plochy::RiadokTabulky>& bom = adv.bom;
    if (!hlaska.isEmpty() && !r.kontrola.isEmpty() &&
        std::all_of(r.kontrola.begin(), r.kontrola.end(), [](const QString& k) { return k.startsWith(u"pohľad"_s); }))
        r.kontrola = QStringList{hlaska};
    if (!r.kontrola.isEmpty()) return;
    _proti_hlavicke_advance(r, adv.profil);
    if (bom && bom->dlzka && *bom->dlzka != 0.0 && r.dlzka != 0.0) {
        std::vector<double> kreslene{r.dlzka};
        if (r.kod == QLatin1String("B")) kreslene.push_back(r.h);
        const bool sedi = std::any_of(kreslene.begin(), kreslene.end(),
                                      [&](double d) { return std::fabs(d - *bom->dlzka) <= 1.0; });
        if (sedi) {
            r.varovania.removeIf([](const QString& v) { return v.startsWith(u"dĺžka len z kresby"_s); });
            r.info << u"dĺžka "_s + py::qfmt_g(r.dlzka) + u" sedí s kusovníkom listu (diel "_s + bom->znacka + u")"_s;
        } else {
            r.kontrola << u"dĺžka z kresby "_s + py::qfmt_g(r.dlzka) + u" ≠ dĺžka v kusovníku "_s + py::qfmt_g(*bom->dlzka) +
                              u" (diel "_s + bom->znacka + u") — ručne"_s;
        }
    }
    if (bom && bom->pocet && *bom->pocet != 0)
        r.info << u"počet kusov "_s + QString::number(r.pocet) + u" z kusovníka listu (zostava "_s + adv.poz +
                      u": "_s + QString::number(adv.n) + u"×)"_s;
}

std::vector<drawing::diery::Vysledok> _diel_advance(const QString& path, dxf::entities::Document& doc,
                                                    const plochy::Texty& texty,
                                                    const std::optional<std::vector<plochy::Prvky>>& cast,
                                                    const plochy::Jedn& jedn, bool len_eur, const plochy::Hlavicka& hl,
                                                    const plochy::AdvanceHlavicka& adv) {
    using drawing::diery::Vysledok;
    std::vector<Vysledok> rs;
    if (!adv.zostava.isEmpty()) {
        Vysledok r(adv.poz, adv.n, QString(), 0.0);
        r.zdroj = plochy::ZDROJ_PLOCHY;
        const QStringList prvych = adv.zostava.mid(0, 5);
        r.kontrola << u"výkres zostavy "_s + adv.poz + u" s kusovníkom ("_s + QString::number(adv.zostava.size()) +
                          u" dielov: "_s + prvych.join(u", "_s) + (adv.zostava.size() > 5 ? u" …"_s : QString()) +
                          u") — zostava nie je diel, NC1 sa robí z výkresov dielov jednotlivých položiek"_s;
        plochy::cely_list(r);
        rs.push_back(std::move(r));
    } else if (hl.profil.value_or(QString()).isEmpty()) {
        Vysledok r(hl.pozicia.value_or(QString()), hl.pocet.value_or(1), QString(), 0.0);
        r.zdroj = plochy::ZDROJ_PLOCHY;
        r.kontrola << u"hlavička listu „"_s + adv.poz + u"“ ("_s + adv.profil +
                          u") neuvádza oceľový profil ani rozmery plechu (rošt, vlnitý plech, popis zostavy?) a " u"kusovník dielu nemá — profil z kresby sa neháda, ručne"_s;
        rs.push_back(std::move(r));
    } else {
        rs = _diel(path, doc, texty, cast, jedn, len_eur);
        const QString hlaska = _hlaska_ohnuteho_plechu(adv.profil, texty);
        for (Vysledok& r : rs) _over_diel_advance(r, adv, hlaska);
    }
    // A parts list that could not be read leaves the assembly and the
    // length unchecked: no record may look checked.
    if (const auto it = plochy::pamat(doc).ine.find(KUSOVNIK_ADV_CHYBA); it != plochy::pamat(doc).ine.end())
        for (Vysledok& r : rs) r.varovania << TEXT_KUSOVNIK_NECITATELNY;
    return rs;
}

// ---------------------------------------------------------------------------
// Checks against the header and the heading

void _proti_hlavicke_advance(drawing::diery::Vysledok& r, const QString& profil) {
    // A header whose section was not read, for a figure that is no figure
    // ("PL 0x200x300", "PL 1O x200x300"): the cell is named as written.
    if (r.kod.isEmpty() && !py::strip(profil).isEmpty()) {
        // A plate's designation the one reading refuses, in its words.
        if (const QString v = profiles::prierez::vyhrada_plechu(profil); !v.isEmpty()) {
            if (std::none_of(r.kontrola.begin(), r.kontrola.end(), [&](const QString& k) { return k.contains(v); }))
                r.kontrola << u"hlavička "_s + v + u" — ručne"_s;
            return;
        }
        const QString f = profiles::prierez::chybna_figura(profil);
        const QString cela = u"„"_s + py::strip(profil) + u"“"_s;
        if (!f.isEmpty() &&
            std::none_of(r.kontrola.begin(), r.kontrola.end(), [&](const QString& k) { return k.contains(cela); }))
            r.kontrola << u"hlavička "_s + cela + u": "_s + f + u" — ručne"_s;
        return;
    }
    if (r.kod != QLatin1String("B") || r.dlzka == 0.0) return;
    const std::optional<profiles::prierez::Plech> o = plech_hlavicky(profil);
    if (!o || o->plochac) {
        // A header that opens as a plate's designation the one reading
        // refuses ("PL 1/2x200x300", "BL 200x200x300") states no plate the
        // drawing can be held against: named in that reading's words.
        if (const QString v = profiles::prierez::vyhrada_plechu(profil); !v.isEmpty())
            r.kontrola << u"hlavička "_s + v + u" — ručne"_s;
        return;
    }
    const std::optional<double> t = o->hrubka, a = o->sirka, b = o->dlzka;
    if (std::fabs(r.b - *t) > 0.05) {
        r.kontrola << u"hrúbka plechu z kresby "_s + py::qfmt_g(r.b) + u" ≠ hlavička „"_s + profil + u"“ (t="_s + py::qfmt_g(*t) +
                          u") — ručne"_s;
        return;
    }
    const bool sedi = (std::fabs(r.dlzka - *b) <= 1.0 && std::fabs(r.h - *a) <= 1.0) ||
                      (std::fabs(r.dlzka - *a) <= 1.0 && std::fabs(r.h - *b) <= 1.0);
    if (!sedi) {
        // Where no view was usable the width is the section's, not a figure
        // of the drawing: the message says so.
        if (r.kontrola.contains(tekla::diel::ZIADNY_POHLAD))
            r.kontrola << u"hlavička „"_s + profil + u"“ ("_s + py::qfmt_g(*a) + u" × "_s + py::qfmt_g(*b) +
                              u"): žiadny pohľad nekreslí plech "_s + r.profil + u" (šírka "_s + py::qfmt_g(r.h) +
                              u"), z kresby len dĺžka "_s + py::qfmt_g(r.dlzka) + u" — ručne"_s;
        else
            r.kontrola << u"plech z kresby "_s + py::qfmt_g(r.dlzka) + u" × "_s + py::qfmt_g(r.h) + u" ≠ hlavička „"_s +
                              profil + u"“ ("_s + py::qfmt_g(*a) + u" × "_s + py::qfmt_g(*b) + u") — ručne"_s;
        return;
    }
    r.varovania.removeIf([](const QString& v) { return v.startsWith(u"dĺžka len z kresby"_s); });
}

void _proti_nadpisu(drawing::diery::Vysledok& r, const QString& nadpis) {
    static const py::Re PLECH(
        QString::fromUtf8(R"re((\d+(?:[.,]\d+)?)\s*[x×]\s*(\d+(?:[.,]\d+)?)\s+[st]\s*=\s*(\d+(?:[.,]\d+)?))re"));
    if (r.dlzka == 0.0) return;
    const QString txt = advance_zluc_medzery(nadpis);
    const bool plech = r.kod == QLatin1String("B");
    // The heading's "L=3000" read whole: "L=3OOO" is named, never its first digits.
    if (const std::optional<base::figury::DlzkaZaZnakom> l = base::figury::dlzka_za_znakom(txt);
        l && !l->spojena && !plech) {
        const double L = l->figura.cislo * base::figury::milimetrov(l->figura.jednotka);
        if (!l->figura.ok())
            r.varovania << u"nadpis „"_s + txt + u"“: dĺžka „"_s + l->zapis + u"“ "_s + l->figura.chyba +
                               u" — NC1 podľa kresby, over"_s;
        else if (std::fabs(r.dlzka - L) > 1.0)
            r.varovania << u"dĺžka z kresby "_s + py::qfmt_g(r.dlzka) + u" ≠ nadpis „"_s + txt + u"“ (L="_s +
                               py::qfmt_g(L) + u") — NC1 podľa kresby, over"_s;
    }
    if (const QRegularExpressionMatch m = PLECH.search(txt); m.hasMatch() && plech) {
        const std::optional<double> a = advance_cislo(m.captured(1)), b = advance_cislo(m.captured(2)), t = advance_cislo(m.captured(3));
        if (!a || !b || !t) return;
        const bool sedi = (std::fabs(r.dlzka - *a) <= 1.0 && std::fabs(r.h - *b) <= 1.0) ||
                          (std::fabs(r.dlzka - *b) <= 1.0 && std::fabs(r.h - *a) <= 1.0);
        // A plate the heading states otherwise than the drawing: either may
        // be the part, so the part is manual, naming both.
        if (!sedi)
            r.kontrola << u"plech z kresby "_s + py::qfmt_g(r.dlzka) + u" × "_s + py::qfmt_g(r.h) + u" ≠ nadpis „"_s +
                              txt + u"“ ("_s + py::qfmt_g(*a) + u" × "_s + py::qfmt_g(*b) +
                              u") — ktorý platí, sa určiť nedá; ručne"_s;
        if (std::fabs(r.b - *t) > 0.05)
            r.kontrola << u"hrúbka plechu z kresby "_s + py::qfmt_g(r.b) + u" ≠ nadpis „"_s + txt + u"“ (t="_s +
                              py::qfmt_g(*t) + u") — ktorá platí, sa určiť nedá; ručne"_s;
    }
}

}  // namespace flat::advance
