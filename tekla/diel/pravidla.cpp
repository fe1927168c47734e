/*
 * Places drawn points of a view in real millimetres along and across the part, and tests marks,
 * cuts and outlines against those places. realne_x is the centre: a point in a segment without a
 * shift gets no x from it, and rozsah_bez_koty then bounds the place from the neighbouring
 * segments, which kde_bez_koty puts into words. prevody binds the same conversion to one view by
 * pointer, so a length or shift set later takes effect at the next call. The state is only read.
 */
#include "tekla/diel/pravidla.hpp"
#include "tekla/diel/pravidla_detail.hpp"

#include <algorithm>
#include <cmath>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/diery/retaz_kot.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace tekla::diel {

namespace py = base::py;

bool _ma_obrys(const TPohlad& tv) { return !tv.arcs.empty() || tekla::zahlbenia::_ma_plnu_ciaru(tv); }

// `x11` is already scaled to the view, not a raw drawn x. Without shifts there is no snapping at
// all, only rounding. With a length of 6000, a shifted x of 5999.5 becomes 6000 by default, but
// stays 5999.5 when `prichyt` is false, its 0.5 being over the tolerance of 0.2.
std::optional<double> realne_x(const Stav& st, const Pohlad11& p, const Posuny& posuny, double x11, bool prichyt) {
    const int des = st.desatinne.value_or(1);
    if (posuny.empty()) return py::round(x11, des);
    const std::optional<double> xr = p.xr(x11);
    if (!xr) return std::nullopt;
    const double tol = prichyt ? 0.6 : 0.2;
    const double dlzka = st.r ? st.r->dlzka : 0.0;
    if (std::fabs(*xr - dlzka) <= tol) return dlzka;
    if (std::fabs(*xr) <= tol && x11 <= p.x0 + 0.6) return 0.0;
    // A drawing precision of 0 counts here and gives whole millimetres, while desatinne_obrysu
    // passes over 0 to the view's own.
    if (st.desatinne) return py::round(*xr, *st.desatinne);
    return py::round(*xr, p.view ? desatinne_pohladu(*p.view) : 1);
}

RealneXFunkcia realne_x_funkcia(const Stav& st) {
    const Stav* s = &st;
    return [s](const Pohlad11& p, const Posuny& posuny, double x11) { return realne_x(*s, p, posuny, x11); };
}

std::optional<std::pair<double, double>> rozsah_bez_koty(const Pohlad11& p, const Posuny& posuny, double x11,
                                                         std::optional<int> i) {
    if (!i) i = p.usek(x11);
    if (posuny.empty() || !i) return std::nullopt;
    const int n = static_cast<int>(p.useky.size());
    const int k = *i;
    if (k < 0 || k >= n) return std::nullopt;
    auto dl = [&](int j) { return p.useky[j].second - p.useky[j].first; };
    auto posun = [&](int j) -> std::optional<double> {
        // The shift list may be shorter than the segment list; a segment past its end counts as
        // having no known shift.
        return j < static_cast<int>(posuny.size()) ? posuny[j] : std::nullopt;
    };
    // The point's segment may slide between its nearest placed neighbours, and unplaced segments
    // in between take up their drawn length. With segments 0–100 (shift 0), 110–150 (none) and
    // 160–260 (shift 500), the limits are 100 and 660; x11 = 130 lies 20 from both ends of its
    // segment, so the answer is 120 to 640.
    std::optional<double> lo, hi;
    double medzi = 0.0;
    for (int j = k - 1; j >= 0; --j) {
        if (const auto sj = posun(j)) {
            lo = p.useky[j].second + *sj + medzi;
            break;
        }
        medzi += dl(j);
    }
    medzi = 0.0;
    for (int j = k + 1; j < n; ++j) {
        if (const auto sj = posun(j)) {
            hi = p.useky[j].first + *sj - medzi;
            break;
        }
        medzi += dl(j);
    }
    if (!lo || !hi) return std::nullopt;
    return std::pair{*lo + (x11 - p.useky[k].first), *hi - (p.useky[k].second - x11)};
}

QString kde_bez_koty(const Pohlad11& p, const Posuny& posuny, double x11) {
    const auto r = rozsah_bez_koty(p, posuny, x11);
    if (!r) return {};
    return QStringLiteral(" (x medzi ") + py::qfmt_f(r->first, 0) + QStringLiteral(" a ") +
           py::qfmt_f(r->second, 0) + QStringLiteral(" — výkres polohu neudáva), ručne");
}

bool _zarovnane(const Pohlad11& p1, const Pohlad11& p2) {
    if (p1.useky.size() != p2.useky.size()) return false;
    // Negating the less-than makes a NaN scale count as different.
    if (!(std::fabs(p1.s - p2.s) < 0.000001)) return false;
    const std::size_t n = std::min(p1.zlomy_k.size(), p2.zlomy_k.size());
    auto zlomy = [&](double tol, bool od_zaciatku) {
        for (std::size_t j = 0; j < n; ++j) {
            const double a = od_zaciatku ? p1.zlomy_k[j] - p1.X0 : p1.zlomy_k[j];
            const double b = od_zaciatku ? p2.zlomy_k[j] - p2.X0 : p2.zlomy_k[j];
            if (!(std::fabs(a - b) <= tol)) return false;
        }
        return true;
    };
    const double sirka = std::fabs((p1.X1 - p1.X0) - (p2.X1 - p2.X0));
    if (std::fabs(p1.X0 - p2.X0) <= 0.5 && std::fabs(p1.X1 - p2.X1) <= 0.5 && zlomy(0.5, false)) return true;
    if (std::fabs(p1.X0 - p2.X0) <= 1.0 && sirka <= 0.5 && zlomy(0.5, true)) return true;
    // Views far apart on the sheet pair only on the tight 0.05 tolerance and only when broken, so
    // equal width alone does not align two unbroken views.
    return p1.useky.size() > 1 && sirka <= 0.05 && zlomy(0.05, true);
}

bool v_pasnici(const Stav& st, const QString& plocha, double xr, double d) {
    const std::vector<double>* zoz = st.znacky_vsetky.get(plocha);
    if (!zoz) return false;
    // Each edge is tested on its own: a small hole may take both edges from
    // one mark.
    const auto znacena = [zoz](double hrana) {
        return std::any_of(zoz->begin(), zoz->end(), [hrana](double z) { return std::fabs(z - hrana) <= 1.5; });
    };
    return znacena(xr - d / 2.0) && znacena(xr + d / 2.0);
}

// Both ends must lie beyond the same side, so a slanted line that passes a corner without touching
// the box is not reported as outside.
bool mimo_dielu(const Pohlad11& p, double xa, double ya, double xb, double yb) {
    return std::max(xa, xb) < p.X0 - 0.05 || std::min(xa, xb) > p.X1 + 0.05 || std::max(ya, yb) < p.Y0 - 0.05 ||
           std::min(ya, yb) > p.Y1 + 0.05;
}

bool _prerusena(const Stav& st, const QString& f, double xa, double xb) {
    const std::vector<double>* xs = st.prerusenia_pl.get(f);
    if (!xs) return false;
    const auto blizko = [&](double x) {
        return std::any_of(xs->begin(), xs->end(), [x](double v) { return std::fabs(v - x) <= 0.6; });
    };
    return blizko(xa) && blizko(xb);
}

Prevody prevody(const Stav& st, const PouzitelnyPohlad& e) {
    const Stav* s = &st;
    const PouzitelnyPohlad* z = &e;
    // The reference edge is fixed when the mappings are built; the model and the shifts are looked
    // up at each call. From the top edge, a height of 200 and a y of 30 give 170.
    const bool hore = e.ref == QStringLiteral("hore");
    Prevody pr;
    pr.fx = [s, z](double v) { return realne_x(*s, *z->p, z->posuny, z->p->x(v)); };
    pr.fx_presne = [s, z](double v) { return realne_x(*s, *z->p, z->posuny, z->p->x(v), false); };
    pr.fy = [z, hore](double v) { return hore ? z->p->vyska_r() - z->p->yr(v) : z->p->yr(v); };
    pr.fy_kontura = [z, hore](double v) { return hore ? z->p->vyska_r() - z->p->yr_kontura(v) : z->p->yr_kontura(v); };
    return pr;
}

int desatinne_pohladu(const TPohlad& tv) {
    int des = tv.presnost && *tv.presnost != 0 ? *tv.presnost : 1;
    // The cap of two decimals applies to the figures only: a figure of 1932.125 asks for 2, but a
    // view precision of 3 stays 3.
    for (const Kota& k : tv.koty) des = std::max(des, std::min(2, drawing::diery::pocet_desatinnych(k.hodnota)));
    return des;
}

int desatinne_obrysu(const Stav& st, const TPohlad& tv) {
    if (st.desatinne && *st.desatinne != 0) return *st.desatinne;
    return desatinne_pohladu(tv);
}

}  // namespace tekla::diel
