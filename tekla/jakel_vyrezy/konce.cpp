// Ends read from one view: the saddle or wedge end of a round tube and the
// mitre through the depth of a hollow section. Both work in drawn units.

#include "tekla/jakel_vyrezy/jakel_vyrezy.hpp"
#include "tekla/jakel_vyrezy/jakel_vyrezy_detail.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace tekla::jakel_vyrezy {

// ---------------------------------------------------------------------------
// Saddle or wedge of a round tube
//
// The outer end curve is walked as a chain of solid segments from the bottom
// corner of the end to the top corner. A saddle is a circle with its centre
// on the axis through both corners and the deepest chain point on the axis;
// a wedge is two planes meeting in an edge across the axis, drawn as half an
// ellipse. Everything else near the end may only be the inner curve of the
// same shape (and, for a wedge, wall-thick vertical lines at the end).

std::optional<SedloRury> _sedlo_rury(const Pohlad11& p, int i) {
    const double R = (p.Y1 - p.Y0) / 2;
    const double yc = (p.Y0 + p.Y1) / 2;
    const double xe = i == 0 ? p.X0 : p.X1;
    if (!(R > 0)) return std::nullopt;
    const double tol = std::max(0.004 * R, 0.004);
    auto dnu = [&](double x) { return i == 0 ? x - xe : xe - x; };
    auto pri_konci = [&](const Ciara& g) {
        if (_os(g.lt) || !konecna_ciara(g)) return false;
        if (!(std::abs(g.y1 - g.y2) >= 1e-06)) return false;
        if (!(std::min(dnu(g.x1), dnu(g.x2)) <= 2 * R)) return false;
        return !(std::abs(dnu(g.x1)) <= tol && std::abs(dnu(g.x2)) <= tol);
    };

    // The candidates of the outer curve, as positions in the solid lines.
    std::vector<std::size_t> sg;
    for (std::size_t k = 0; k < p.plne.size(); ++k) {
        const Ciara& g = p.plne[k];
        if (pri_konci(g) && std::max(dnu(g.x1), dnu(g.x2)) <= 2 * R) sg.push_back(k);
    }
    auto blizko = [&](double x, double y, double bx, double by) { return std::hypot(x - bx, y - by) <= tol; };
    double bx = xe, by = p.Y0;
    std::vector<std::pair<double, double>> retaz{{bx, by}};
    std::vector<char> pouzite(sg.size(), 0);
    std::vector<std::size_t> v_retazi;  // positions in plne
    while (!(retaz.size() > 1 && std::abs(dnu(bx)) <= tol && std::abs(by - p.Y1) <= tol)) {
        std::optional<std::size_t> dalsi;
        int pocet = 0;
        for (std::size_t j = 0; j < sg.size(); ++j) {
            if (pouzite[j]) continue;
            const Ciara& g = p.plne[sg[j]];
            if (blizko(g.x1, g.y1, bx, by) || blizko(g.x2, g.y2, bx, by)) {
                ++pocet;
                dalsi = j;
            }
        }
        if (pocet != 1) return std::nullopt;
        pouzite[*dalsi] = 1;
        const Ciara& g = p.plne[sg[*dalsi]];
        v_retazi.push_back(sg[*dalsi]);
        if (blizko(g.x1, g.y1, bx, by)) {
            bx = g.x2;
            by = g.y2;
        } else {
            bx = g.x1;
            by = g.y1;
        }
        retaz.push_back({bx, by});
    }
    std::vector<std::pair<double, double>> hl;
    for (const auto& [x, y] : retaz) hl.push_back({dnu(x), y - yc});
    if (hl.size() < 5) return std::nullopt;
    for (const auto& [d, y] : hl)
        if (d < -tol || std::abs(y) > R + tol) return std::nullopt;

    // The other lines near the end. The chain's segments are the solid lines
    // taken; among all lines each is matched to one equal line (the lines of
    // plne are the solid lines of segs, and an equal pair of solid lines
    // would have forked the chain).
    const std::vector<Ciara>& segs = p.view && !p.view->segs.empty() ? p.view->segs : p.plne;
    std::vector<char> v_ret(segs.size(), 0);
    if (&segs == &p.plne) {
        for (std::size_t k : v_retazi) v_ret[k] = 1;
    } else {
        for (std::size_t k : v_retazi)
            for (std::size_t j = 0; j < segs.size(); ++j)
                if (!v_ret[j] && segs[j] == p.plne[k]) {
                    v_ret[j] = 1;
                    break;
                }
    }
    std::vector<std::pair<double, double>> zvysok;
    for (std::size_t j = 0; j < segs.size(); ++j) {
        const Ciara& g = segs[j];
        if (v_ret[j] || !pri_konci(g)) continue;
        zvysok.push_back({dnu(g.x1), g.y1 - yc});
        zvysok.push_back({dnu(g.x2), g.y2 - yc});
    }

    // A saddle.
    std::optional<double> d;
    for (const auto& [q, y] : hl)
        if (std::abs(y) <= 0.02 * R && (!d || q > *d)) d = q;
    if (d && *d > 0.02 * R) {
        const double R2 = (*d * *d + R * R) / (2 * *d);
        const double tol2 = std::max(0.004 * R2, 0.004);
        auto na_kruhu = [&](const std::pair<double, double>& b) {
            return std::abs(std::hypot(b.first - *d + R2, b.second) - R2) <= tol2;
        };
        if (std::all_of(hl.begin(), hl.end(), na_kruhu) && std::all_of(zvysok.begin(), zvysok.end(), na_kruhu))
            return SedloRury{i == 0 ? xe + *d - R2 : xe - *d + R2, R2, QStringLiteral("kruh")};
    }

    // A wedge: the outer curve d = D·√(1 − (y/R)²) fitted through the origin.
    double sds = 0.0, ss = 0.0;
    std::vector<double> s_;
    for (const auto& [q, y] : hl) {
        const double s = std::sqrt(std::max(0.0, 1.0 - (y / R) * (y / R)));
        s_.push_back(s);
        sds += q * s;
        ss += s * s;
    }
    if (ss == 0.0) return std::nullopt;
    const double D = sds / ss;
    if (!(D > 0.02 * R)) return std::nullopt;
    for (std::size_t k = 0; k < hl.size(); ++k)
        if (!(std::abs(hl[k].first - D * s_[k]) <= tol)) return std::nullopt;
    const bool skryte = std::any_of(segs.begin(), segs.end(),
                                    [](const Ciara& g) { return !tekla::zahlbenia::_plna(g.lt) && !_os(g.lt); });
    if (!skryte) return std::nullopt;
    double r_ = 0.0;
    for (const auto& [q, y] : zvysok) r_ = std::max(r_, std::hypot(y, q * R / D));
    if (!(r_ < R - tol)) return std::nullopt;
    for (const auto& [q, y] : zvysok)
        if (!(std::abs(q - (D / R) * std::sqrt(std::max(r_ * r_ - y * y, 0.0))) <= tol)) return std::nullopt;
    for (const Ciara& g : segs) {
        if (_os(g.lt) || !konecna_ciara(g)) continue;
        if (!(std::abs(dnu(g.x1)) <= tol && std::abs(dnu(g.x2)) <= tol)) continue;
        if (!(std::abs(g.y1 - g.y2) >= 1e-06)) continue;
        const double dolu = std::min(g.y1 - yc, g.y2 - yc), hore = std::max(g.y1 - yc, g.y2 - yc);
        if (!(r_ > 0)) return std::nullopt;
        if (!(dolu >= r_ - tol) && !(hore <= tol - r_)) return std::nullopt;
    }
    return SedloRury{xe, D, QStringLiteral("klin")};
}

// ---------------------------------------------------------------------------
// Mitre through the depth of a hollow section
//
// The end keeps the tube's outline with its corner roundings stretched along
// x to r·tan α; the other end of the oblique cut is a vertical line w =
// depth·tan α in from the end: the far wall's edge seen hidden, or the near
// wall's edge drawn solid when that wall is the shorter one.

std::optional<PokosJakla> _pokos_jakla(const Pohlad11& p, const TPohlad& tv, int i, double hlbka_mm, double r_o_mm) {
    const double H = p.Y1 - p.Y0;
    const double xe = i == 0 ? p.X0 : p.X1;
    if (!(H > 0) || !(p.s != 0.0) || !std::isfinite(p.s) || !(hlbka_mm > 0) || !(r_o_mm > 0)) return std::nullopt;
    const double hlbka = hlbka_mm / p.s, r_o = r_o_mm / p.s;
    auto dnu = [&](double x) { return i == 0 ? x - xe : xe - x; };

    // The candidates, farthest from the end first (equal distances in line
    // order). A window or notch edge near the end can be as tall as the
    // mitre's line; the corner roundings tell them apart, so each candidate
    // is tried in turn rather than only the farthest.
    std::vector<const Ciara*> kandidati;
    for (const Ciara& g : tv.segs) {
        if (_os(g.lt) || !konecna_ciara(g)) continue;
        if (!(std::abs(g.x1 - g.x2) < 1e-6)) continue;
        if (!(std::abs(g.y2 - g.y1) >= 0.5 * H)) continue;
        const double dd = dnu(g.x1);
        if (!(0.05 * r_o < dd && dd <= 6 * hlbka)) continue;
        kandidati.push_back(&g);
    }
    std::stable_sort(kandidati.begin(), kandidati.end(),
                     [&](const Ciara* a, const Ciara* b) { return dnu(a->x1) > dnu(b->x1); });

    const double stred = (p.Y0 + p.Y1) / 2;
    const bool koniec = std::any_of(p.plne.begin(), p.plne.end(), [&](const Ciara& g) {
        return std::abs(g.x1 - xe) < 0.001 && std::abs(g.x2 - xe) < 0.001 && std::min(g.y1, g.y2) <= stred &&
               stred <= std::max(g.y1, g.y2);
    });
    if (!koniec) return std::nullopt;
    for (const Ciara* naj : kandidati) {
        const double w = dnu(naj->x1);
        const bool predna_kratsia = tekla::zahlbenia::_plna(naj->lt);
        std::array<double, 2> rohy{};
        const std::array<double, 2> hrany{p.Y0, p.Y1};
        bool rohy_su = true;
        for (int k = 0; k < 2 && rohy_su; ++k) {
            const double y = hrany[k];
            std::optional<double> najmensi;
            for (const Ciara& g : p.plne) {
                if (!(std::abs(g.y1 - y) < 0.001 && std::abs(g.y2 - y) < 0.001)) continue;
                if (!(std::abs(g.x1 - g.x2) > 1e-6)) continue;
                for (double x : {g.x1, g.x2}) {
                    const double dd = dnu(x);
                    if (-0.001 <= dd && dd <= 2 * w && (!najmensi || dd < *najmensi)) najmensi = dd;
                }
            }
            if (!najmensi) rohy_su = false;
            else rohy[k] = *najmensi;
        }
        if (!rohy_su) continue;
        const double ocak = r_o * w / hlbka;
        if (ocak < 0.05 * r_o) continue;
        if (std::any_of(rohy.begin(), rohy.end(), [&](double d) { return std::abs(d - ocak) > 0.15 * ocak + 0.05 * r_o; }))
            continue;
        return PokosJakla{w, predna_kratsia};
    }
    return std::nullopt;
}

}  // namespace tekla::jakel_vyrezy
