// Edge tests against the saw planes and the flange-at-web correction of a
// stepped end.

#include <algorithm>
#include <cmath>

#include "drawing/rezy/rezy.hpp"
#include "drawing/rezy/rezy_detail.hpp"

namespace drawing::rezy {

namespace {
// On these faces the drawn height enters the cut through kz and the depth through ky; on the
// others the two swap roles.
bool hrany_celny(const QString& plocha) { return plocha == "v" || plocha == "f" || plocha == "h"; }
}  // namespace

// True when one oblique cut explains the edge at xr at all heights in ys; heights matched by
// different cuts do not add up. Square cuts are skipped, and an empty ys gives false.
bool _hrana_na_reze(double xr, const std::vector<double>& ys, const Zaznam& z, const std::vector<Rez>& rezy_,
                    double h, double b, double tol) {
    if (ys.empty()) return false;
    for (const Rez& rz : rezy_) {
        if (rz.rovny()) continue;
        bool vsetky = true;
        for (double y : ys) {
            double lo = 0.0, hi = 0.0;
            if (hrany_celny(z.plocha)) {
                // lo to hi is the x range the plane covers through the depth b. With a = 0, kz =
                // 0.5, ky = 0.1 and b = 100, height 40 gives 20 to 30.
                lo = rz.a + rz.kz * y;
                hi = lo + rz.ky * b;
            } else {
                const double d = z.ref == "hore" ? z.H - y : y;
                lo = rz.a + rz.ky * d;
                hi = lo + rz.kz * h;
            }
            // A negative slope puts hi below lo, so the bounds are ordered here.
            if (!(std::min(lo, hi) - tol <= xr && xr <= std::max(lo, hi) + tol)) {
                vsetky = false;
                break;
            }
        }
        if (vsetky) return true;
    }
    return false;
}

// Requires at least one recorded point within 0.3 of xr, and each of those within 0.5 of y = 0 or
// y = H. A single point in between makes it false.
bool _hrana_len_na_okraji(const Zaznam& z, double xr) {
    const double H = z.H;
    std::vector<double> ys;
    if (z.hrany_xy)
        for (const auto& [x, y] : *z.hrany_xy)
            if (std::abs(x - xr) < 0.3) ys.push_back(y);
    if (ys.empty() || !(H > 0)) return false;
    return std::all_of(ys.begin(), ys.end(),
                       [&](double y) { return std::abs(y) <= 0.5 || std::abs(y - H) <= 0.5; });
}

// Adds up the vertical lines near xe in one view and compares the covered length with b - tw, the
// flange width without the web. With b = 200 and tw = 10, a cover of 189 to 191 passes. Null views
// are skipped.
bool _koniec_pasnice_v_pohlade_p(const std::vector<const Zaznam*>& pohlady_p, double xe, double b, double tw) {
    for (const Zaznam* z : pohlady_p) {
        if (!z) continue;
        std::vector<std::pair<double, double>> kusy;
        for (const Zvisla& l : z->zvisle)
            if (std::abs(l.x - xe) <= 0.6) kusy.emplace_back(l.y_dole, l.y_hore);
        // The sweep below needs pieces ordered by their lower end to count overlaps once: 0–40 and
        // 30–60 add 40 and then 20.
        std::stable_sort(kusy.begin(), kusy.end());
        double spolu = 0.0;
        std::optional<double> kon_;
        for (const auto& [lo, hi] : kusy) {
            if (!kon_ || lo > *kon_) {
                spolu += hi - lo;
                kon_ = hi;
            } else if (hi > *kon_) {
                spolu += hi - *kon_;
                kon_ = hi;
            }
        }
        if (std::abs(spolu - (b - tw)) <= 1.0) return true;
    }
    return false;
}

namespace {
Koniec rovny_koniec(double x) { return Koniec{QStringLiteral("rovny"), x, x, std::nullopt, 0.0}; }
}  // namespace

// Reduces a stepped end to a square one when its steps stay within the web's thickness band. In
// doubtful cases k comes back unchanged, so the caller keeps the stepped shape.
Koniec pasnica_pri_stojine(const Koniec& k, const QString& code, double b, double tw) {
    if (!k.typ || *k.typ != "lomeny" || !k.body || k.body->empty()) return k;
    const Obrys& body = *k.body;
    const size_t n = body.size();

    if (code == "M") {
        for (size_t i = 0; i + 1 < n; ++i) {
            const Bod& a = body[i];
            const Bod& c = body[i + 1];
            if (!(std::abs(a.x - c.x) <= 0.3 && std::min(a.y, c.y) <= tw + 0.6 && std::max(a.y, c.y) >= b - tw - 0.6))
                continue;
            // The long vertical edge decides the end only if points between the two walls share
            // its x; points within the wall bands may differ.
            const bool sedi = std::all_of(body.begin(), body.end(), [&](const Bod& p) {
                const bool medzi = tw + 0.6 < p.y && p.y < b - tw - 0.6;
                return !medzi || std::abs(p.x - a.x) <= 0.3;
            });
            if (sedi) return rovny_koniec(a.x);
        }
        return k;
    }

    std::vector<std::pair<double, double>> pasy;
    if (code == "U")
        pasy.emplace_back(0.0, tw);
    else
        pasy.emplace_back((b - tw) / 2, (b + tw) / 2);
    // For a section other than "U" with b = 100 and tw = 10 the band is 45 to 55, widened by 0.6
    // on both sides.
    const auto v_pase = [&](const Bod& p) {
        return std::any_of(pasy.begin(), pasy.end(),
                           [&](const auto& ps) { return ps.first - 0.6 <= p.y && p.y <= ps.second + 0.6; });
    };
    std::vector<bool> mimo(n, false);
    std::optional<double> xf;
    for (size_t i = 0; i < n; ++i)
        if (!v_pase(body[i])) {
            mimo[i] = true;
            if (!xf) xf = body[i].x;
        }
    if (!xf) return k;
    // An arc that touches a point outside the band means the flange end itself is curved, so it
    // cannot be square.
    for (size_t i = 0; i + 1 < n; ++i)
        if (std::abs(polomer(body[i])) > 1e-09 && (mimo[i] || mimo[i + 1])) return k;
    for (size_t i = 0; i < n; ++i)
        if (mimo[i] && std::abs(body[i].x - *xf) > 0.6) return k;
    for (const auto& [p0, p1] : pasy)
        for (double vyska : {p0 - 0.6, p1 + 0.6}) {
            // Checks the end line just beside the band, which corner points alone do not show.
            // Heights off the flange are skipped, such as -0.6 for "U", and a height without a
            // single crossing does not object.
            if (!(0.0 < vyska && vyska < b)) continue;
            const std::optional<double> x = _x_na_vyske(body, vyska);
            if (x && std::abs(*x - *xf) > 0.6) return k;
        }
    return rovny_koniec(*xf);
}

}  // namespace drawing::rezy
