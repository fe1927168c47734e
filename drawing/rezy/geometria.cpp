// Distances from outline pieces, stepped-end chains and the trimming of an
// angle leg's heel band.

#include <algorithm>
#include <cmath>

#include "drawing/rezy/rezy.hpp"
#include "drawing/rezy/rezy_detail.hpp"

namespace drawing::rezy {

// Projects the point on the segment and clamps t to 0 … 1, so beyond an end the distance is to
// that end. From (5, 3) to the segment (0, 0)–(10, 0), t is 0.5 and the result 3. A segment
// shorter than 1e-6 keeps t = 0, which avoids a division by zero.
double vzd_od_useku(double x, double y, const Bod& a, const Bod& c) {
    const double dx = c.x - a.x, dy = c.y - a.y;
    const double L2 = dx * dx + dy * dy;
    double t = 0.0;
    if (!(L2 < 1e-12)) t = std::max(0.0, std::min(1.0, ((x - a.x) * dx + (y - a.y) * dy) / L2));
    return std::hypot(x - a.x - t * dx, y - a.y - t * dy);
}

// The radius stored on a describes the edge from a to c, and its sign picks the side of the chord
// that holds the centre. Radius 0 or a tiny chord is handled as a straight piece.
double vzd_od_obrysu(double x, double y, const Bod& a, const Bod& c) {
    const double r = polomer(a);
    const double dx = c.x - a.x, dy = c.y - a.y;
    const double h = std::hypot(dx, dy) / 2.0;
    if (r == 0.0 || h < 1e-9) return vzd_od_useku(x, y, a, c);
    // A radius below half the chord cannot join both points, so it is raised to a half circle; the
    // root below then stays real.
    const double R = std::max(std::abs(r), h);
    const double hh = std::sqrt(std::max(R * R - h * h, 0.0));
    const double nx = -dy / (2.0 * h), ny = dx / (2.0 * h);
    const double sg = r > 0 ? 1.0 : -1.0;
    const double cx = (a.x + c.x) / 2 + sg * nx * hh, cy = (a.y + c.y) / 2 + sg * ny * hh;
    const double uax = a.x - cx, uay = a.y - cy, ucx = c.x - cx, ucy = c.y - cy, upx = x - cx, upy = y - cy;
    const auto kr = [](double ux, double uy, double vx, double vy) { return ux * vy - uy * vx; };
    const double d = std::hypot(upx, upy) - R;
    // Outside the circle the full distance counts; inside, a depth of 0.0193 R is free. With R =
    // 100, a point 1.5 inside gives 0 and one 5 inside gives 3.07.
    const double d_r = d >= 0 ? d : std::max(0.0, -d - 0.0193 * R);
    const double k_ac = kr(uax, uay, ucx, ucy);
    // Matching signs of the cross products mean the point lies between the radii to a and c, so
    // the radial distance applies.
    if (kr(uax, uay, upx, upy) * k_ac >= 0 && kr(upx, upy, ucx, ucy) * k_ac >= 0) return d_r;
    const double d_k = std::min(std::hypot(x - a.x, y - a.y), std::hypot(x - c.x, y - c.y));
    return d_k <= 0.05 * R + 1.0 ? std::min(d_k, d_r) : d_k;
}

// Both chains run bottom to top. The result goes along the bottom, up prava, across the top and
// back down lava; the bottom and top edges are straight, hence radius 0 there.
Obrys polygon(const Obrys& lava, const Obrys& prava) {
    Obrys pts;
    if (lava.empty() || prava.empty()) return pts;
    pts.push_back(drawing::diery::bod(lava.front().x, lava.front().y, 0.0));
    for (size_t i = 0; i + 1 < prava.size(); ++i) pts.push_back(drawing::diery::bod(prava[i].x, prava[i].y, polomer(prava[i])));
    pts.push_back(drawing::diery::bod(prava.back().x, prava.back().y, 0.0));
    // Walking lava backwards reverses its edges: the edge from m to m - 1 has its radius on point
    // m - 1, and its sign flips.
    for (size_t m = lava.size() - 1; m >= 1; --m)
        pts.push_back(drawing::diery::bod(lava[m].x, lava[m].y, 0.0 - polomer(lava[m - 1])));
    Obrys cist;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const Bod& p = pts[i];
        const Bod& q = pts[(i + 1) % n];
        // Of two coinciding points the later one stays, because it carries the radius of the edge
        // that follows.
        if (std::hypot(p.x - q.x, p.y - q.y) > 1e-06) cist.push_back(p);
    }
    return cist.size() >= 3 ? cist : pts;
}

// Gives x only if exactly one edge crosses y strictly, with arcs read as chords. A height equal to
// a corner's y misses both edges at that corner, so callers sample slightly beside corners. The
// edge (0, 0)–(10, 20) at y = 5 gives 2.5.
std::optional<double> _x_na_vyske(const Obrys& body, double y) {
    std::optional<double> x;
    int kolko = 0;
    for (size_t i = 0; i + 1 < body.size(); ++i) {
        const Bod& a = body[i];
        const Bod& c = body[i + 1];
        const double lo = std::min(a.y, c.y), hi = std::max(a.y, c.y);
        if (lo < y && y < hi) {
            ++kolko;
            x = a.x + (c.x - a.x) * (y - a.y) / (c.y - a.y);
        }
    }
    if (kolko == 1) return x;
    return std::nullopt;
}

Obrys _bez_priemetu_ramena(const Obrys& pts, double t) {
    if (pts.empty()) return pts;
    std::optional<double> x0, x1;
    // x0 and x1 span the points above the heel band; without such points there is nothing to
    // measure against and the outline is returned as it is.
    for (const Bod& p : pts)
        if (p.y > t + 0.3) {
            x0 = x0 ? std::min(*x0, p.x) : p.x;
            x1 = x1 ? std::max(*x1, p.x) : p.x;
        }
    if (!x0) return pts;
    const size_t n = pts.size();
    // A step is an edge at height t that starts at the upper part's limit and runs outwards by
    // more than 0.3.
    const auto schod = [&](int strana) {
        for (size_t i = 0; i < n; ++i) {
            const Bod& p = pts[i];
            const Bod& q = pts[(i + 1) % n];
            if (!(std::abs(p.y - t) <= 0.3 && std::abs(q.y - t) <= 0.3)) continue;
            const double lo = std::min(p.x, q.x), hi = std::max(p.x, q.x);
            if (strana > 0 ? (std::abs(lo - *x1) <= 0.5 && hi > *x1 + 0.3)
                           : (std::abs(hi - *x0) <= 0.5 && lo < *x0 - 0.3))
                return true;
        }
        return false;
    };
    const bool rez_k = schod(+1), rez_z = schod(-1);
    if (!rez_k && !rez_z) return pts;

    Obrys nove;
    nove.reserve(n);
    for (Bod p : pts) {
        // Only band points beyond the limit move: with t = 10 and x1 = 500, (520, 0) and (520, 10)
        // both go to x = 500. The duplicates this creates are removed below.
        if (p.y <= t + 0.3) {
            if (rez_k && p.x > *x1) p.x = *x1;
            if (rez_z && p.x < *x0) p.x = *x0;
        }
        nove.push_back(p);
    }
    Obrys cist;
    for (const Bod& p : nove)
        if (cist.empty() || std::hypot(p.x - cist.back().x, p.y - cist.back().y) > 1e-06) cist.push_back(p);
    if (cist.size() > 1 && std::hypot(cist.back().x - cist.front().x, cist.back().y - cist.front().y) < 1e-06)
        cist.pop_back();
    // Points in the middle of straight runs go, one per pass, while more than
    // three remain; each pass removes at most one, so n passes bound it.
    bool zmena = true;
    while (zmena && cist.size() > 3) {
        zmena = false;
        const size_t m = cist.size();
        for (size_t i = 0; i < m; ++i) {
            const Bod& a = cist[(i + m - 1) % m];
            const Bod& q = cist[i];
            const Bod& c = cist[(i + 1) % m];
            if (std::abs((q.x - a.x) * (c.y - a.y) - (q.y - a.y) * (c.x - a.x)) < 1e-06 &&
                std::abs(polomer(a)) < 1e-09) {
                cist.erase(cist.begin() + static_cast<std::ptrdiff_t>(i));
                zmena = true;
                break;
            }
        }
    }
    return cist;
}

}  // namespace drawing::rezy
