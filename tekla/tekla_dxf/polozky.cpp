// Bought and catalogue items of Tekla drawings: the 45° ends, edge notches
// and holes of kick-plate strips, and washers read from their edge view.

#include <algorithm>
#include <numbers>
#include <cmath>

#include <QRegularExpression>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "tekla/pohlad11.hpp"
#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/tekla_dxf/tekla_dxf_detail.hpp"
#include "tekla/symboly_dier/symboly_dier.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace tekla::tekla_dxf {

namespace {

using namespace Qt::StringLiterals;

// The result points into `v.segs`, so the view must outlive it and its segments must not be
// changed meanwhile.
std::vector<const Ciara*> tekla_dxf_polozky_plne_ciary(const TPohlad& v) {
    std::vector<const Ciara*> out;
    for (const Ciara& c : v.segs)
        if (tekla::zahlbenia::_plna(c.lt)) out.push_back(&c);
    return out;
}

// Sloping means that the ends differ by more than 0.001 in both directions; horizontal and
// vertical lines fail one of the two tests.
bool tekla_dxf_polozky_sikma(const Ciara& c) { return std::fabs(c.x1 - c.x2) > 0.001 && std::fabs(c.y1 - c.y2) > 0.001; }

}  // namespace

// Reads the end cuts from the first view whose solid lines match the catalogue height at a
// standard scale and include a sloping one. There are three outcomes: `std::monostate` when no
// view qualifies, a text with the reason when a sloping edge cannot be accepted, or the filled
// `Mitra`.
VysledokMitry _okop_mitra(const Vysledok& r, const drawing::diery::KatalogPolozka& spec, const Pohlady& vs) {
    const double H = spec.h;
    const TPohlad* bocny = nullptr;
    double s_ = 0.0;
    std::vector<const Ciara*> plne, diag;
    for (const TPohladPtr& vp : vs) {
        const TPohlad& v = *vp;
        const auto p = tekla_dxf_polozky_plne_ciary(v);
        if (p.empty()) continue;
        double y0 = std::min(p.front()->y1, p.front()->y2), y1 = std::max(p.front()->y1, p.front()->y2);
        for (const Ciara* c : p) {
            y0 = std::min({y0, c->y1, c->y2});
            y1 = std::max({y1, c->y1, c->y2});
        }
        std::optional<double> q;
        // The first scale in list order that brings the drawn height within 1 of `H` is taken: 15
        // drawn for an `H` of 150 fits scale 10.
        for (double m : _STD_MIERKY)
            if (std::fabs((y1 - y0) * m - H) <= 1.0) {
                q = m;
                break;
            }
        if (!q) continue;
        std::vector<const Ciara*> d;
        for (const Ciara* c : p)
            if (tekla_dxf_polozky_sikma(*c)) d.push_back(c);
        if (!d.empty()) {
            // The kept pointers lead into the views of `vs`, not into the local lists, so they
            // stay valid after the loop.
            bocny = &v, s_ = *q, plne = p, diag = d;
            break;
        }
    }
    if (bocny == nullptr) return std::monostate{};
    double x0 = std::min(plne.front()->x1, plne.front()->x2), x1 = std::max(plne.front()->x1, plne.front()->x2);
    for (const Ciara* c : plne) {
        x0 = std::min({x0, c->x1, c->x2});
        x1 = std::max({x1, c->x1, c->x2});
    }
    Mitra m;
    // The far end starts out square at the full length and changes only if a sloping edge is found
    // there.
    m.kon = {r.dlzka, r.dlzka};
    bool zac_pouzity = false, kon_pouzity = false;
    // How far a cut runs along the length comes from the catalogue item, or 30.68 where it gives
    // none. The drawn offset serves only to check the angle.
    const double zt = spec.z_o.value_or(30.68);
    for (const Ciara* c : diag) {
        const double dz = std::fabs(c->y1 - c->y2) * s_, dx = std::fabs(c->x1 - c->x2) * s_;
        if (std::fabs(dz - H) > 1.5) return u"šikmá hrana nejde cez celú výšku lišty"_s;
        // The angle is measured from the vertical. For a height of 100, an offset of 99 gives
        // 44.7° and passes, while 98 gives 44.4° and is refused.
        const double uhol = std::atan2(dx, dz) * 180.0 / std::numbers::pi;
        if (std::fabs(uhol - 45.0) > 0.4)
            return u"uhol rezu "_s + base::py::qfmt_f(uhol, 1) + u"° nie je 45°"_s;
        // `dolu` is the x of the edge's lower end and `hore` that of its upper end, whichever way
        // the line was drawn.
        const double dolu = c->y1 < c->y2 ? c->x1 : c->x2;
        const double hore = c->y1 < c->y2 ? c->x2 : c->x1;
        bool kon = false;
        // The far end is tested first, so an edge that reaches both ends counts as the far one. An
        // edge reaching neither is refused.
        if (std::max(c->x1, c->x2) >= x1 - 0.05)
            kon = true;
        else if (!(std::min(c->x1, c->x2) <= x0 + 0.05))
            return u"šikmá hrana nie je na konci dielu"_s;
        // Each end takes one sloping edge; a second one at the same end refuses the whole reading.
        if (kon ? kon_pouzity : zac_pouzity) return u"šikmá hrana nie je na konci dielu"_s;
        (kon ? kon_pouzity : zac_pouzity) = true;
        // The sign tells which way the edge leans. Each pair holds the lower position first, then
        // the upper: at the far end of a 1000 long part with `zt` 30.68, a lower end further right
        // gives {1000, 969.32}.
        const double d = (dolu - hore) * s_;
        if (kon)
            m.kon = d >= 0 ? std::array<double, 2>{r.dlzka, r.dlzka - zt} : std::array<double, 2>{r.dlzka - zt, r.dlzka};
        else
            m.zac = d >= 0 ? std::array<double, 2>{zt, 0.0} : std::array<double, 2>{0.0, zt};
        // The band's width is kept in drawn units, not multiplied by the scale, because
        // `_okraj_nie_rovny` compares it with raw view coordinates.
        m.pasmo.insert_or_assign(kon ? QStringLiteral("kon") : QStringLiteral("zac"), std::fabs(c->x1 - c->x2));
    }
    return m;
}

// True as soon as one view has a solid vertical line longer than 0.5 inside its outline, a sign of
// a notch or step. Lines within 0.05 of the outermost x are the plain ends. `pasmo` may be null or
// empty; then no further zone is excused.
bool _okraj_nie_rovny(const Pohlady& vs, const Pasmo* pasmo) {
    const bool s_pasmom = pasmo != nullptr && !pasmo->empty();
    // A band 10 wide at the far end of a view reaching x 200 excuses verticals from 189.9 on. An
    // end without an entry keeps only the 0.1 allowance.
    const double pk = (pasmo && pasmo->get(QStringLiteral("kon")) ? *pasmo->get(QStringLiteral("kon")) : 0.0) + 0.1;
    const double pz = (pasmo && pasmo->get(QStringLiteral("zac")) ? *pasmo->get(QStringLiteral("zac")) : 0.0) + 0.1;
    for (const TPohladPtr& vp : vs) {
        const auto p = tekla_dxf_polozky_plne_ciary(*vp);
        if (p.empty()) continue;
        double x0 = std::min(p.front()->x1, p.front()->x2), x1 = std::max(p.front()->x1, p.front()->x2);
        for (const Ciara* c : p) {
            x0 = std::min({x0, c->x1, c->x2});
            x1 = std::max({x1, c->x1, c->x2});
        }
        for (const Ciara* c : p) {
            const double x = c->x1;
            if (!(std::fabs(c->x1 - c->x2) < 0.001) || !(std::fabs(c->y1 - c->y2) > 0.5)) continue;
            if (!(std::fabs(x - x0) > 0.05) || !(std::fabs(x - x1) > 0.05)) continue;
            if (s_pasmom && ((x1 - pk <= x && x <= x1) || (x0 <= x && x <= x0 + pz))) continue;
            return true;
        }
    }
    return false;
}

// Gives a count and a diameter for each hole figure in the text, with a count of 1 where the
// figure states none. Figures that cannot be read go to `necitatelne` with their reason, or are
// dropped if the caller passes null.
std::vector<std::pair<int, double>> _znacky_dier_katalog(const QString& text, QStringList* necitatelne) {
    std::vector<std::pair<int, double>> out;
    for (const tekla::symboly_dier::FiguraDiery& f : tekla::symboly_dier::figury_dier(text)) {
        if (f.chyba.isEmpty() && f.priemer && (!f.s_poctom || f.pocet))
            out.push_back({f.s_poctom ? static_cast<int>(*f.pocet) : 1, *f.priemer});
        else if (necitatelne)
            *necitatelne << u"značka otvorov „"_s + text + u"“: "_s + f.chyba;
    }
    return out;
}

// An empty result means success; otherwise the text says why the holes were refused. The holes are
// gathered in `nove` and added to `r` only after every check, so a refusal leaves `r.diery` as it
// was.
QString _diery_katalog(Vysledok& r, const drawing::diery::KatalogPolozka& spec, const Pohlady& vs,
                       std::optional<double>) {
    const QString plocha = spec.diery_plocha.value_or(QString());
    const double sirka = spec.b;
    std::vector<drawing::diery::Diera> nove;
    for (const TPohladPtr& vp : vs) {
        // The view model tidies break symbols in the view it is built on:
        // measure on a copy, the part's views stay as read.
        TPohlad v = *vp;
        std::vector<Kruh> kr;
        for (const Bolt& b : v.bolty) kr.insert(kr.end(), b.kruhy.begin(), b.kruhy.end());
        if (kr.empty()) continue;
        double vyska = 0.0;
        // The view model is built twice. This first pass, at scale 1 on a throwaway copy, only
        // yields the drawn height, from which the real scale follows: a width of 150 drawn 15 high
        // gives 10. A `ChybaPohladu` here leaves the height at zero, which ends in the refusal
        // below.
        try {
            TPohlad kopia = v;
            const Pohlad11 p1(kopia, 1.0);
            vyska = p1.Y1 - p1.Y0;
        } catch (const ChybaPohladu&) {
            vyska = 0.0;
        }
        const double sc = vyska > 0.000001 ? sirka / vyska : 0.0;
        if (!(sc > 0.0)) return u"pohľad s otvormi nemá rozmer plochy profilu"_s;
        const Pohlad11 p(v, sc);
        const auto& u = p.useky;
        if (u.empty()) return u"pohľad s otvormi nemá rozmer plochy profilu"_s;
        const double celok = u.back().second - u.front().first;
        // A single piece must show the whole length within 0.6. Two pieces, meaning one break, may
        // show less than the length but not more; further breaks are refused.
        if (u.size() > 2 || (u.size() == 1 && std::fabs(celok - r.dlzka) > 0.6) || celok > r.dlzka + 0.6)
            return u"pohľad s otvormi nemá jeden zlom ani celú dĺžku"_s;
        for (const Kruh& k : kr) {
            const double xm = p.x(k.cx);
            double x = 0.0;
            // Across a break only the distance to the piece's own outer end is true, so holes in
            // the second piece are measured back from the far end. For a length of 2000, a second
            // piece at 300..500 and a hole at 450, x becomes 1950.
            if (u.size() == 2 && u[0].first - 0.3 <= xm && xm <= u[0].second + 0.3)
                x = xm - u[0].first;
            else if (u.size() == 2 && u[1].first - 0.3 <= xm && xm <= u[1].second + 0.3)
                x = r.dlzka - (u[1].second - xm);
            else if (u.size() == 1)
                x = xm - u[0].first;
            else
                return u"otvor mimo kúskov pohľadu"_s;
            // Height is counted from the edge opposite `Y1`: with a width of 150 and scale 10, a
            // centre 5 drawn units below `Y1` lies at 100.
            const double y = sirka - (p.Y1 - k.cy) * sc;
            // Rounds the diameter to the nearest half: a drawn radius of 0.71 at scale 10 measures
            // 14.2 and becomes 14.
            const double d = base::py::round_half_even(4.0 * k.r * sc) / 2.0;
            nove.emplace_back(plocha, base::py::round(x, 1), base::py::round(y, 1), d);
        }
    }
    std::vector<std::pair<int, double>> znacky;
    QStringList necitatelne;
    for (const TPohladPtr& v : vs)
        for (const QString& z : v->znacky_dier)
            for (const auto& p : _znacky_dier_katalog(z, &necitatelne)) znacky.push_back(p);
    // One unreadable sign refuses the item, since the count could no longer be compared.
    if (!necitatelne.isEmpty()) return necitatelne.join(u"; "_s);
    // Without any sign the measured holes stand on their own. Otherwise the signs' counts must add
    // up to the holes found, so signs of 2 and 4 need six.
    if (!znacky.empty()) {
        long long sucet = 0;
        for (const auto& z : znacky) sucet += z.first;
        bool zle = sucet != static_cast<long long>(nove.size());
        for (const auto& d : nove)
            if (std::fabs(d.d - znacky.front().second) > 0.6) zle = true;
        if (zle) return u"počet alebo priemer otvorov nesedí so značkou"_s;
    }
    r.diery.insert(r.diery.end(), nove.begin(), nove.end());
    return {};
}

// Looks for a view in which the x extent is the thickness, held in `r.dlzka`, and the y extent the
// outer diameter. The first view to pass every test rewrites `r` and gives true; if none does, `r`
// is unchanged.
bool _podlozka(Vysledok& r, const Pohlady& vs) {
    for (const TPohladPtr& vp : vs) {
        const TPohlad& v = *vp;
        const auto p = tekla_dxf_polozky_plne_ciary(v);
        if (p.empty()) continue;
        double xa = p.front()->x1, xb = xa, ya = p.front()->y1, yb = ya;
        for (const Ciara* c : p) {
            xa = std::min({xa, c->x1, c->x2});
            xb = std::max({xb, c->x1, c->x2});
            ya = std::min({ya, c->y1, c->y2});
            yb = std::max({yb, c->y1, c->y2});
        }
        const double w = xb - xa, H = yb - ya;
        if (!(w > 0.000001)) continue;
        // A horizontal dimension that states the length and spans the full drawn width proves that
        // this view shows the thickness across.
        const bool ma_kotu = std::any_of(v.koty.begin(), v.koty.end(), [&](const Kota& k) {
            return k.vodorovna && std::fabs(k.hodnota - r.dlzka) < 0.000001 &&
                   std::fabs(std::fabs(k.b.x - k.a.x) - w) < 0.02;
        });
        if (!ma_kotu) continue;
        std::optional<double> s;
        for (double q : _STD_MIERKY)
            if (std::fabs(r.dlzka / w - q) / q < 0.02) {
                s = q;
                break;
            }
        if (!s) continue;
        const double stred = (yb + ya) / 2.0;
        std::vector<double> skryte;
        for (const Ciara& c : v.segs) {
            if (tekla::zahlbenia::_plna(c.lt) || _os(c.lt)) continue;
            if (!(std::fabs(c.y1 - c.y2) < 0.000001) || !(std::fabs(std::fabs(c.x2 - c.x1) - w) < 0.02)) continue;
            // Rounding to three decimals merges lines drawn over each other; a repeated line would
            // otherwise form a second pair.
            const double y = base::py::round(c.y1, 3);
            if (std::find(skryte.begin(), skryte.end(), y) == skryte.end()) skryte.push_back(y);
        }
        std::sort(skryte.begin(), skryte.end());
        std::vector<double> otvor;
        // The bore appears as two hidden lines lying symmetrically about mid-height, within 0.1 at
        // real size. Their distance is the bore diameter.
        for (size_t i = 0; i < skryte.size(); ++i)
            for (size_t j = i + 1; j < skryte.size(); ++j)
                if (std::fabs((skryte[i] + skryte[j]) / 2.0 - stred) * *s <= 0.1)
                    otvor.push_back((skryte[j] - skryte[i]) * *s);
        // No pair, or more than one, leaves the bore undecided, so the next view is tried.
        if (otvor.size() != 1) continue;
        const double D_ = base::py::round(H * *s, 1), d_ = base::py::round(otvor.front(), 1);
        if (!(0.0 < d_ && d_ < D_)) continue;
        // The washer is recorded as a tube whose length is its thickness. Diameters 30 and 17 give
        // a wall of 6.5.
        r.kod = QStringLiteral("RO");
        r.h = r.b = D_;
        r.tw = r.tf = (D_ - d_) / 2.0;
        r.r = 0.0;
        r.varovania << u"podložka Ø"_s + base::py::qfmt_g(D_) + u"/"_s + base::py::qfmt_g(d_) + u" × "_s + base::py::qfmt_g(r.dlzka) +
                           u" — nakupovaný diel; NC1 ako Tekla (rúra), na pílu nie"_s;
        return true;
    }
    return false;
}

}  // namespace tekla::tekla_dxf
