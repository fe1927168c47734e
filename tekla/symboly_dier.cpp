// Hole symbols: crosses, plus marks, stadium and rounded-rectangle outlines,
// and the wall holes of hollow sections from edge pairs.

#include "tekla/symboly_dier.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_set>

#include "base/pyformat.hpp"
#include "base/pynum.hpp"

namespace tekla {

namespace {

QString g(double x) { return QString::fromStdString(base::py::fmt_g(x)); }

// rozdel orders the ends, so a <= b holds and b - a is the stroke's length; the same goes for c1
// and c2 below.
struct Zvisla {
    double x, a, b;  // mean x, lower y, upper y
};
struct Vodorovna {
    double y, c1, c2;  // mean y, left x, right x
};

// k is the greatest slope still taken as upright or level. With k = 0.09 a segment with dx 0.5 and
// dy 10 is upright, since 0.5 <= 0.9, and is stored at its mean x. Slanted segments and those of
// practically no length go into neither list.
void rozdel(const std::vector<Usecka>& ciary, double k, std::vector<Zvisla>& zvis, std::vector<Vodorovna>& vod) {
    for (const Usecka& u : ciary) {
        assert(std::isfinite(u.x1) && std::isfinite(u.y1) && std::isfinite(u.x2) && std::isfinite(u.y2));
        const double dx = std::fabs(u.x1 - u.x2), dy = std::fabs(u.y1 - u.y2);
        if (dx <= k * dy && dy > 0.000001)
            zvis.push_back({(u.x1 + u.x2) / 2, std::min(u.y1, u.y2), std::max(u.y1, u.y2)});
        else if (dy <= k * dx && dx > 0.000001)
            vod.push_back({(u.y1 + u.y2) / 2, std::min(u.x1, u.x2), std::max(u.x1, u.x2)});
    }
}

// Lines drawn twice give the same centre from several pairs; the first mark found is kept.
bool uz_je(const std::vector<KruhZnacky>& out, double x, double y) {
    return std::any_of(out.begin(), out.end(), [&](const KruhZnacky& o) {
        return std::fabs(x - o.cx) < 0.001 && std::fabs(y - o.cy) < 0.001;
    });
}

}  // namespace

// Finds crosses broken in the middle: a lower and an upper upright stroke with a gap, and at least
// two level strokes beside that gap. Strokes at x = 0 from 0 to 8 and from 12 to 20 give gap 4 and
// centre (0, 10). A level stroke from -10 to -2 at y = 10 counts, as its near end is 2 from the
// centre.
std::vector<KruhZnacky> _krize(const std::vector<Usecka>& ciary) {
    std::vector<Zvisla> zvis;
    std::vector<Vodorovna> vod;
    rozdel(ciary, 0.09, zvis, vod);
    std::vector<KruhZnacky> out;
    for (const Zvisla& d : zvis)
        for (const Zvisla& h : zvis) {
            if (h.a <= d.b) continue;
            const double gap = h.a - d.b;
            if (gap <= 0 || gap > 3 * (d.b - d.a) + 0.000001) continue;
            // The sideways offset may reach 9 % of the distance between the stroke centres,
            // matching the slope rozdel allows: 16 apart permits 1.44.
            if (std::fabs(d.x - h.x) > std::max(0.000001, 0.09 * ((h.a + h.b) - (d.a + d.b)) / 2)) continue;
            const double cx = (d.x + h.x) / 2, cy = (d.b + h.a) / 2;
            const double tol_ = std::max(0.000001, 0.09 * gap);
            int n = 0;
            for (const Vodorovna& v : vod) {
                const double m = std::min(std::fabs(v.c1 - cx), std::fabs(v.c2 - cx));
                // A level stroke may slope too, so the height tolerance grows with its length and
                // its distance from the centre. It must lie wholly on one side of the centre,
                // which excludes a line running through the gap.
                if (std::fabs(v.y - cy) < std::max(tol_, 0.09 * (v.c2 - v.c1) + 0.09 * m) && (v.c2 < cx || v.c1 > cx) &&
                    m < gap)
                    ++n;
            }
            if (n < 2) continue;
            // The third value is a quarter of the mark's height when the strokes are equal: (10 -
            // 0) / 2 = 5 for a height of 20. _plus_krize uses the same proportion.
            if (!uz_je(out, cx, cy)) out.push_back({cx, cy, (cy - d.a) / 2});
        }
    return out;
}

// Finds marks of two unbroken lines crossing at their middles. Lengths may differ by 5 % and the
// midpoints by 2 %, so 20 by 19.5 passes and gives (20 + 19.5) / 8 = 4.9375. Crossing lines of
// unequal length or off-centre are left out.
std::vector<KruhZnacky> _plus_krize(const std::vector<Usecka>& ciary) {
    std::vector<Zvisla> zvis;
    std::vector<Vodorovna> vod;
    rozdel(ciary, 0.02, zvis, vod);
    std::vector<KruhZnacky> out;
    for (const Zvisla& z : zvis)
        for (const Vodorovna& v : vod) {
            const double dz = z.b - z.a, dv = v.c2 - v.c1;
            if (std::fabs(dz - dv) > 0.05 * std::max(dz, dv)) continue;
            if (!(std::fabs((z.a + z.b) / 2 - v.y) <= 0.02 * dz && std::fabs((v.c1 + v.c2) / 2 - z.x) <= 0.02 * dv))
                continue;
            if (!uz_je(out, z.x, v.y)) out.push_back({z.x, v.y, (dz + dv) / 8});
        }
    return out;
}

// Turns the points into a frame rotated by uhol and tests whether they lie on a stadium along that
// frame's axes. The centre is turned back to drawing coordinates, while w and h remain the full
// extents in the frame. A circle passes too, with w equal to h.
std::optional<Stadion> _stadion_v_ramci(const std::vector<Bod2>& pts, double uhol) {
    if (pts.empty()) return std::nullopt;
    const double c = std::cos(uhol), s_ = std::sin(uhol);
    std::vector<Bod2> loc;
    loc.reserve(pts.size());
    for (const Bod2& b : pts) {
        assert(std::isfinite(b[0]) && std::isfinite(b[1]));
        loc.push_back({b[0] * c + b[1] * s_, -b[0] * s_ + b[1] * c});
    }
    double x0 = loc[0][0], x1 = x0, y0 = loc[0][1], y1 = y0;
    for (const Bod2& b : loc) {
        x0 = std::min(x0, b[0]);
        x1 = std::max(x1, b[0]);
        y0 = std::min(y0, b[1]);
        y1 = std::max(y1, b[1]);
    }
    const double w = x1 - x0, h = y1 - y0, d = std::min(w, h);
    if (d <= 0.000001) return std::nullopt;
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // Half lengths of the core segment; at least one is zero. For 40 by 18, d is 18, ex is 11 and
    // ey is 0.
    const double ex = (w - d) / 2, ey = (h - d) / 2;
    for (const Bod2& b : loc) {
        // The clamp gives the nearest core point, from which an outline point must be d / 2 away.
        // At 40 by 18 the end point (20, 0) from the centre is 9 away and passes; a square corner
        // (20, 9) is 12.7 away and fails.
        const double qx = std::min(std::max(b[0], cx - ex), cx + ex);
        const double qy = std::min(std::max(b[1], cy - ey), cy + ey);
        if (std::fabs(std::hypot(b[0] - qx, b[1] - qy) - d / 2) > 0.02 * d + 0.001) return std::nullopt;
    }
    return Stadion{cx * c - cy * s_, cx * s_ + cy * c, d, w, h};
}

// Takes the radius from how far the straight edges fall short of the bounding box, then checks
// every point against it. In a box of 60 by 40 with level edges from 10 to 50 and upright ones
// from 10 to 30, both shortfalls are 10, so R = 10 and the result holds 20, 40 and 20 after the
// centre. The sides must be parallel to the axes.
std::optional<ZaoblenyObdlznik> _zaoblene_obdlzniky_hrany(const std::vector<Bod2>& pts,
                                                         const std::vector<Usecka>& seg) {
    if (pts.empty()) return std::nullopt;
    double x0 = pts[0][0], x1 = x0, y0 = pts[0][1], y1 = y0;
    for (const Bod2& b : pts) {
        assert(std::isfinite(b[0]) && std::isfinite(b[1]));
        x0 = std::min(x0, b[0]);
        x1 = std::max(x1, b[0]);
        y0 = std::min(y0, b[1]);
        y1 = std::max(y1, b[1]);
    }
    const double w = x1 - x0, h = y1 - y0;
    const double t = 0.01 * std::min(w, h) + 0.001;
    std::optional<double> vod_od, vod_do, zvi_od, zvi_do;
    auto pridaj = [](std::optional<double>& od, std::optional<double>& po, double a, double b) {
        od = od ? std::min(*od, std::min(a, b)) : std::min(a, b);
        po = po ? std::max(*po, std::max(a, b)) : std::max(a, b);
    };
    // Only segments lying on a side of the box count. Opposite sides share one range, so the
    // longest reach decides.
    for (const Usecka& u : seg) {
        if (std::fabs(u.y1 - u.y2) <= t && (std::fabs(u.y1 - y0) <= t || std::fabs(u.y1 - y1) <= t) &&
            std::fabs(u.x1 - u.x2) > t)
            pridaj(vod_od, vod_do, u.x1, u.x2);
        if (std::fabs(u.x1 - u.x2) <= t && (std::fabs(u.x1 - x0) <= t || std::fabs(u.x1 - x1) <= t) &&
            std::fabs(u.y1 - u.y2) > t)
            pridaj(zvi_od, zvi_do, u.y1, u.y2);
    }
    // Straight edges in both directions are required, so a stadium, which has them in only one, is
    // not taken here.
    if (!vod_od || !zvi_od) return std::nullopt;
    const double r_x = ((*vod_od - x0) + (x1 - *vod_do)) / 2;
    const double r_y = ((*zvi_od - y0) + (y1 - *zvi_do)) / 2;
    // A radius within the tolerance means sharp corners, so a plain rectangle ends here, as do
    // corners whose two shortfalls differ by more than about a tenth.
    if (r_x <= t || r_y <= t || std::fabs(r_x - r_y) > 0.1 * std::max(r_x, r_y) + t) return std::nullopt;
    const double R = (r_x + r_y) / 2;
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const double ex = w / 2 - R, ey = h / 2 - R;
    if (ex < -t || ey < -t) return std::nullopt;
    for (const Bod2& b : pts) {
        const double qx = std::min(std::max(b[0], cx - ex), cx + ex);
        const double qy = std::min(std::max(b[1], cy - ey), cy + ey);
        if (std::fabs(std::hypot(b[0] - qx, b[1] - qy) - R) > 0.02 * std::min(w, h) + 0.001) return std::nullopt;
    }
    return ZaoblenyObdlznik{cx, cy, 2 * R, w - 2 * R, h - 2 * R};
}

// ---------------------------------------------------------------------------

namespace {

// The edges of wall W that no hole of W explains: its centre or either end
// of the whole hole (a slot's ends lie (d + slot)/2 from its centre).
std::vector<double> nevysvetlene(const std::vector<double>& hrany, const std::vector<Diera>& diery, const QString& W) {
    std::vector<double> out;
    for (double e : hrany) {
        bool vysv = false;
        for (const Diera& d : diery) {
            if (d.plocha != W) continue;
            // A round hole of 18 at x = 100 explains edges near 91, 100 and 109.
            const double pol = (d.d + d.slot) / 2;
            if (std::fabs(e - d.x) <= 0.6 || std::fabs(e - (d.x - pol)) <= 0.6 || std::fabs(e - (d.x + pol)) <= 0.6) {
                vysv = true;
                break;
            }
        }
        if (!vysv) out.push_back(e);
    }
    return out;
}

}  // namespace

// Adds wall holes that show only as edge pairs in the view from above. Such a pair gives x and
// width but no y, so y is borrowed from the one concentric hole in the opposite wall. Afterwards
// front circles that merely mark a derived back-wall hole are removed, which has to wait until
// both walls are done.
void _steny_m(Vysledok& r, const PohladyDielu& pp, double tw, const RealneX& realne_x) {
    const HranyStien hrany = _hrany_stien_m(pp, tw, realne_x);
    std::vector<std::uint64_t> odvodene_h;  // identities of back-wall holes made here
    for (const QString W : {QStringLiteral("v"), QStringLiteral("h")}) {
        const QString druha = W == QLatin1String("v") ? QStringLiteral("h") : QStringLiteral("v");
        const QString slovo = W == QLatin1String("v") ? QStringLiteral("prednej") : QStringLiteral("zadnej");
        const std::vector<double> e = nevysvetlene(W == QLatin1String("v") ? hrany.v : hrany.h, r.diery, W);
        size_t i = 0;
        while (i + 1 < e.size()) {
            const double e1 = e[i];
            double e2 = e[i + 1];
            size_t navyse = 0;
            // A middle edge is taken for the centre line. With 91, 100 and 109 the pair becomes 91
            // and 109; otherwise 91 and 100 would read as a hole of 9.
            if (i + 2 < e.size() && std::fabs(e2 - (e1 + e[i + 2]) / 2) <= 0.3 && e[i + 2] - e1 >= 3.0 &&
                e[i + 2] - e1 <= 60.0) {
                e2 = e[i + 2];
                navyse = 1;
            }
            if (e2 - e1 < 3.0 || e2 - e1 > 60.0) {
                // Advances by one edge only, so the second edge can still open the next pair.
                ++i;
                continue;
            }
            // Moved on before the checks below, because their continue would otherwise meet the
            // same pair again without end.
            i += 2 + navyse;
            const double c = base::py::round((e1 + e2) / 2, 1);
            // Rounds to the nearest half: a width of 18.2 gives 36.4, then 36, then 18.
            const double d = base::py::round_half_even(2 * (e2 - e1)) / 2;
            if (std::any_of(r.diery.begin(), r.diery.end(),
                            [&](const Diera& x) { return x.plocha == W && std::fabs(x.x - c) <= 1.0; }))
                continue;
            std::vector<size_t> sustredne;
            for (size_t k = 0; k < r.diery.size(); ++k)
                if (r.diery[k].plocha == druha && std::fabs(r.diery[k].x - c) <= 1.0) sustredne.push_back(k);
            // With none or several concentric holes y would be a guess, so no hole is added and
            // the pair is reported for manual work.
            if (sustredne.size() != 1) {
                r.kontrola << QStringLiteral("x=") + g(c) + QStringLiteral(": diera Ø") + g(d) + QStringLiteral(" v ") +
                                  slovo + QStringLiteral(" stene len z hrán v pohľade zhora — poloha y neznáma, ručne");
                continue;
            }
            // A copy, not a reference: push_back below may move the vector's storage, and the
            // message after it still reads s.d.
            const Diera s = r.diery[sustredne.front()];
            // Edges 40 apart opposite an oval with d 18 and slot 22 are that oval's full length.
            // Without this case they would become a round hole of 40.
            if (s.slot != 0.0 && s.slot_y == 0.0 && (!s.slot_uhol || *s.slot_uhol == 0.0) &&
                std::fabs((e2 - e1) - (s.d + s.slot)) <= 1.0) {
                r.info << QStringLiteral("x=") + g(c) + QStringLiteral(": oválna diera Ø") + g(s.d) +
                              QStringLiteral(" × ") + g(s.d + s.slot) + QStringLiteral(" aj v ") + slovo +
                              QStringLiteral(" stene (hrany v pohľade zhora majú celú dĺžku oválu)");
                Diera n(W, s.x, s.y, s.d);
                n.neistota = s.neistota;
                n.slot = s.slot;
                n.bez_kruhu.v = true;
                r.diery.push_back(n);
                continue;
            }
            Diera n(W, c, s.y, d);
            n.neistota = s.neistota;
            n.bez_kruhu.v = true;
            if (W == QLatin1String("h")) odvodene_h.push_back(n.ident.v);
            r.diery.push_back(n);
            r.info << QStringLiteral("x=") + g(c) + QStringLiteral(": diera Ø") + g(d) + QStringLiteral(" v ") + slovo +
                          QStringLiteral(" stene z hrán v pohľade zhora, y ako sústredná Ø") + g(s.d);
        }
    }
    // Front circles that only mark the opening in the back wall.
    for (const std::uint64_t id : odvodene_h) {
        // Holes are looked up by identity, since adding and erasing shifts positions in the
        // vector.
        const auto n = std::find_if(r.diery.begin(), r.diery.end(), [&](const Diera& d) { return d.ident.v == id; });
        if (n == r.diery.end()) continue;
        const double nx = n->x, nd = n->d;
        std::vector<std::uint64_t> znacky;
        for (const Diera& c : r.diery)
            if (c.plocha == QLatin1String("v") && !c.bez_kruhu.v && c.slot == 0.0 && std::fabs(c.x - nx) <= 1.0 &&
                std::fabs(c.d - nd) <= 0.6)
                znacky.push_back(c.ident.v);
        for (const std::uint64_t cid : znacky) {
            const auto c = std::find_if(r.diery.begin(), r.diery.end(), [&](const Diera& d) { return d.ident.v == cid; });
            const double cx = c->x, cd = c->d;
            // Uses the complete front edge list, not the unexplained rest: a real front hole
            // explains its own edges and would seem to have none. A single edge within the radius
            // plus 1 keeps the circle.
            if (std::any_of(hrany.v.begin(), hrany.v.end(),
                            [&](double e) { return std::fabs(e - cx) <= cd / 2 + 1.0; }))
                continue;
            r.diery.erase(c);  // by identity: an equal twin elsewhere stays
            r.info << QStringLiteral("x=") + g(nx) + QStringLiteral(": kružnica Ø") + g(cd) +
                          QStringLiteral(" v čelnom pohľade je len značka otvoru — pohľad zhora ukazuje hrany diery "
                                         "iba v zadnej stene (h), v prednej (v) nie je");
        }
    }
}

}  // namespace tekla
