// Hole symbols: crosses, plus marks, stadium and rounded-rectangle outlines,
// and the wall holes of hollow sections from edge pairs.

#include "tekla/symboly_dier/symboly_dier.hpp"
#include "tekla/symboly_dier/symboly_dier_detail.hpp"
#include "tekla/symboly_dier/kriz.hpp"
#include "tekla/symboly_dier/kriz_detail.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <set>
#include <unordered_set>

#include "base/figury.hpp"
#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "base/zhluky.hpp"
#include "tekla/profil_pohlady/profil_pohlady_detail.hpp"

#include <QRegularExpression>

namespace tekla::symboly_dier {

namespace {

// A near-vertical line reduced to what the cross tests need. The ends are ordered, so a <= b
// whichever way the line was drawn.
struct Zvisla {
    double x, a, b;  // mean x, lower y, upper y
};
// The horizontal counterpart: c1 <= c2 holds whatever the drawing direction, so c2 - c1 can serve
// as the length without fabs.
struct Vodorovna {
    double y, c1, c2;  // mean y, left x, right x
};

void rozdel(const std::vector<Usecka>& ciary, double k, std::vector<Zvisla>& zvis, std::vector<Vodorovna>& vod) {
    for (const Usecka& u : ciary) {
        assert(std::isfinite(u.x1) && std::isfinite(u.y1) && std::isfinite(u.x2) && std::isfinite(u.y2));
        const double dx = std::fabs(u.x1 - u.x2), dy = std::fabs(u.y1 - u.y2);
        // Without the length floor a line of zero length would count as upright, since 0 <= k * 0
        // holds.
        if (dx <= k * dy && dy > 0.000001)
            zvis.push_back({(u.x1 + u.x2) / 2, std::min(u.y1, u.y2), std::max(u.y1, u.y2)});
        else if (dy <= k * dx && dx > 0.000001)
            vod.push_back({(u.y1 + u.y2) / 2, std::min(u.x1, u.x2), std::max(u.x1, u.x2)});
    }
}

// Keeps one mark from being reported twice when several line pairs give the same centre. The
// centre found first stays, and with it its radius.
bool uz_je(const std::vector<KruhZnacky>& out, double x, double y) {
    return std::any_of(out.begin(), out.end(), [&](const KruhZnacky& o) {
        return std::fabs(x - o.cx) < 0.001 && std::fabs(y - o.cy) < 0.001;
    });
}

}  // namespace

// Pairs a lower upright arm with an upper one, takes the middle of the gap between them as centre
// and then counts level arms beside it. Uprights at x 0 over y 0..4 and 6..10 with level arms at y
// 5 over x -5..-1 and 1..5 give gap 2, centre (0, 5) and r (5 - 0) / 2 = 2.5.
std::vector<KruhZnacky> _krize(const std::vector<Usecka>& ciary) {
    std::vector<Zvisla> zvis;
    std::vector<Vodorovna> vod;
    rozdel(ciary, 0.09, zvis, vod);
    std::vector<KruhZnacky> out;
    for (const Zvisla& d : zvis)
        for (const Zvisla& h : zvis) {
            // The loops try both orders of two uprights and also an upright with itself. This test
            // lets through just the order in which d ends below the start of h, so a pair is
            // judged once.
            if (h.a <= d.b) continue;
            const double gap = h.a - d.b;
            // The empty middle may be at most three times as long as the lower arm: an arm of 4
            // allows a gap of up to 12. Arms farther apart belong to different marks.
            if (gap <= 0 || gap > 3 * (d.b - d.a) + 0.000001) continue;
            // The right side is 0.09 of the distance between the two arms' middles, the same lean
            // that rozdel admits for a single line. Arms at y 0..4 and 6..10 have middles 6 apart,
            // so their x may differ by 0.54.
            if (std::fabs(d.x - h.x) > std::max(0.000001, 0.09 * ((h.a + h.b) - (d.a + d.b)) / 2)) continue;
            const double cx = (d.x + h.x) / 2, cy = (d.b + h.a) / 2;
            // The floor keeps the tolerance above zero for a tiny gap, where the strict comparison
            // below would otherwise depend on rounding.
            const double tol_ = std::max(0.000001, 0.09 * gap);
            int n = 0;
            for (const Vodorovna& v : vod) {
                // m is the distance from the centre to the nearer end of the level line, its inner
                // end when it is an arm.
                const double m = std::min(std::fabs(v.c1 - cx), std::fabs(v.c2 - cx));
                // A level arm has to lie wholly left or right of the centre and begin closer to it
                // than the gap is long; a line running through the middle is no arm. The height
                // tolerance grows with the arm's length and distance, because a leaning arm's mean
                // y drifts from the centre's.
                if (std::fabs(v.y - cy) < std::max(tol_, 0.09 * (v.c2 - v.c1) + 0.09 * m) && (v.c2 < cx || v.c1 > cx) &&
                    m < gap)
                    ++n;
            }
            if (n < 2) continue;
            // The radius is half the distance from the centre to the outer end of the lower arm;
            // the upper arm does not enter it.
            if (!uz_je(out, cx, cy)) out.push_back({cx, cy, (cy - d.a) / 2});
        }
    return out;
}

// Compares every upright with every level line. The slope limit of 0.02 is tighter than in _krize,
// since here the middles themselves must meet. An upright over y 0..8 at x 0 and a level line over
// x -4..4 at y 4 give centre (0, 4) and r (8 + 8) / 8 = 2.
std::vector<KruhZnacky> _plus_krize(const std::vector<Usecka>& ciary) {
    std::vector<Zvisla> zvis;
    std::vector<Vodorovna> vod;
    rozdel(ciary, 0.02, zvis, vod);
    std::vector<KruhZnacky> out;
    for (const Zvisla& z : zvis)
        for (const Vodorovna& v : vod) {
            const double dz = z.b - z.a, dv = v.c2 - v.c1;
            // The lengths may differ by a twentieth of the longer one: 10 and 9.5 still pass, 10
            // and 9 do not.
            if (std::fabs(dz - dv) > 0.05 * std::max(dz, dv)) continue;
            // Both middles must coincide, which keeps T and L joints out: a level line touching
            // the end of an upright 8 long is 4 away from its middle, while 0.16 is allowed.
            if (!(std::fabs((z.a + z.b) / 2 - v.y) <= 0.02 * dz && std::fabs((v.c1 + v.c2) / 2 - z.x) <= 0.02 * dv))
                continue;
            if (!uz_je(out, z.x, v.y)) out.push_back({z.x, v.y, (dz + dv) / 8});
        }
    return out;
}

// Turns the points by -uhol so that the tested direction becomes x, fits the bounding box there
// and checks each point against the stadium that fills the box. w and h stay in the turned frame,
// so the caller compares them to learn which way the axis runs. A circle passes too, with w and h
// about equal to d.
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
    // Points on one line parallel to a frame axis, or a single point, have no width and hence no
    // half circles.
    if (d <= 0.000001) return std::nullopt;
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // Half lengths of the stadium's axis. One of them is zero because d is the smaller side: a 40
    // by 20 box gives d 20, ex 10 and ey 0.
    const double ex = (w - d) / 2, ey = (h - d) / 2;
    for (const Bod2& b : loc) {
        // Clamping finds the nearest point of the axis, and an outline point must lie d / 2 from
        // it. In the 40 by 20 box a side point 5 right and 10 up from the centre is 10 away and
        // fits; a square corner at 20 and 10 is 14.14 away and rejects the shape.
        const double qx = std::min(std::max(b[0], cx - ex), cx + ex);
        const double qy = std::min(std::max(b[1], cy - ey), cy + ey);
        if (std::fabs(std::hypot(b[0] - qx, b[1] - qy) - d / 2) > 0.02 * d + 0.001) return std::nullopt;
    }
    // The centre is turned back into drawn coordinates; the sizes need no turning.
    return Stadion{cx * c - cy * s_, cx * s_ + cy * c, d, w, h};
}

// Reads the corner radius from how far the straight sides stop short of the bounding box, then
// checks every point against that shape. The points should be the ends of the same segments: the
// box comes from pts, the straight sides from seg.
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
    // The tolerance for lying on a side and for counting as a straight piece, one percent of the
    // shorter box side: a 100 by 60 box gives 0.601.
    const double t = 0.01 * std::min(w, h) + 0.001;
    std::optional<double> vod_od, vod_do, zvi_od, zvi_do;
    // Widens a running range by one edge, whichever way the edge was drawn. Both limits are set
    // together, so testing the lower one later tells whether any edge was seen.
    auto pridaj = [](std::optional<double>& od, std::optional<double>& po, double a, double b) {
        od = od ? std::min(*od, std::min(a, b)) : std::min(a, b);
        po = po ? std::max(*po, std::max(a, b)) : std::max(a, b);
    };
    for (const Usecka& u : seg) {
        // Counts a level segment when it lies on the bottom or top of the box and is longer than
        // t, which leaves out the tiny chords of the rounded corners. Opposite sides share one
        // range.
        if (std::fabs(u.y1 - u.y2) <= t && (std::fabs(u.y1 - y0) <= t || std::fabs(u.y1 - y1) <= t) &&
            std::fabs(u.x1 - u.x2) > t)
            pridaj(vod_od, vod_do, u.x1, u.x2);
        if (std::fabs(u.x1 - u.x2) <= t && (std::fabs(u.x1 - x0) <= t || std::fabs(u.x1 - x1) <= t) &&
            std::fabs(u.y1 - u.y2) > t)
            pridaj(zvi_od, zvi_do, u.y1, u.y2);
    }
    if (!vod_od || !zvi_od) return std::nullopt;
    // The mean of what is missing at the left and at the right. In a box from 0 to 100 with level
    // sides running from 10 to 90 this is ((10 - 0) + (100 - 90)) / 2 = 10.
    const double r_x = ((*vod_od - x0) + (x1 - *vod_do)) / 2;
    const double r_y = ((*zvi_od - y0) + (y1 - *zvi_do)) / 2;
    // A radius within the tolerance is a sharp corner, and radii that differ by more than a tenth
    // plus t are not circular arcs. Either way the outline is not this shape.
    if (r_x <= t || r_y <= t || std::fabs(r_x - r_y) > 0.1 * std::max(r_x, r_y) + t) return std::nullopt;
    const double R = (r_x + r_y) / 2;
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const double ex = w / 2 - R, ey = h / 2 - R;
    // A radius larger than half a side leaves no inner rectangle for the corner centres. An
    // overshoot of up to t is accepted as drawing error.
    if (ex < -t || ey < -t) return std::nullopt;
    for (const Bod2& b : pts) {
        // The nearest point of the inner rectangle that joins the four corner centres. Points on
        // the straight sides and on the corners are all R away from it, so one test covers both.
        const double qx = std::min(std::max(b[0], cx - ex), cx + ex);
        const double qy = std::min(std::max(b[1], cy - ey), cy + ey);
        if (std::fabs(std::hypot(b[0] - qx, b[1] - qy) - R) > 0.02 * std::min(w, h) + 0.001) return std::nullopt;
    }
    // A 100 by 60 box with R 10 gives d 20, ex 80 and ey 40.
    return ZaoblenyObdlznik{cx, cy, 2 * R, w - 2 * R, h - 2 * R};
}

// ---------------------------------------------------------------------------

namespace {

// Whether line u is one side of a slot between the half circles of arcs a
// and b: it runs from a point of a's circle to a point of b's, both on the
// same side of the centre line and square to it there.
bool strana_ovalu(const Usecka& u, const KruhG& a, const KruhG& b) {
    const double L = std::hypot(b.cx - a.cx, b.cy - a.cy);
    // Arcs with a common centre have no axis direction, and the division below would have no
    // meaning. The negated comparison also turns away a NaN.
    if (!(L > 0.001)) return false;
    const double ux = (b.cx - a.cx) / L, uy = (b.cy - a.cy) / L;
    const double tol = std::max(0.02 * a.r, 0.002);
    // A point passes when it lies on the circle and its offset from the centre has almost no part
    // along the axis, which is where a slot's straight side meets the half circle.
    auto na_kruhu = [&](double px, double py, const KruhG& k) {
        const double vx = px - k.cx, vy = py - k.cy;
        return std::fabs(std::hypot(vx, vy) - k.r) <= tol && std::fabs(vx * ux + vy * uy) <= tol;
    };
    // The signed distance from the axis: its sign names the side. Two ends on one side give a
    // positive product, a line crossing the slot diagonally a negative one.
    auto bok = [&](double px, double py, const KruhG& k) { return (px - k.cx) * uy - (py - k.cy) * ux; };
    // The line may have been drawn from b to a, so both directions are tried.
    for (const bool obratene : {false, true}) {
        const double px = obratene ? u.x2 : u.x1, py = obratene ? u.y2 : u.y1;
        const double qx = obratene ? u.x1 : u.x2, qy = obratene ? u.y1 : u.y2;
        if (na_kruhu(px, py, a) && na_kruhu(qx, qy, b) && bok(px, py, a) * bok(qx, qy, b) > 0) return true;
    }
    return false;
}

// Whether the slot between arcs i and j runs over the centre of another arc
// of the group (it would join two slots across a third end).
bool cez_iny_oval(const std::vector<KruhG>& obl, size_t i, size_t j) {
    const KruhG& a = obl[i];
    const KruhG& b = obl[j];
    // L2 is a divisor below, so the two centres must differ. The caller ensures it by taking
    // partners through kandidat, which wants them more than 0.001 apart.
    const double dx = b.cx - a.cx, dy = b.cy - a.cy, L2 = dx * dx + dy * dy;
    for (size_t k = 0; k < obl.size(); ++k) {
        if (k == i || k == j) continue;
        // The place on the segment from a to b nearest to the other arc's centre, clamped to its
        // ends. For a (0, 0), b (40, 0), radius 5 and another centre at (20, 3), t is 0.5 and the
        // distance 3 lies below 5, so the slot would run over that arc.
        const double t = std::clamp(((obl[k].cx - a.cx) * dx + (obl[k].cy - a.cy) * dy) / L2, 0.0, 1.0);
        if (std::hypot(a.cx + t * dx - obl[k].cx, a.cy + t * dy - obl[k].cy) < a.r) return true;
    }
    return false;
}

}  // namespace

// Joins arcs into slots in two passes, first by drawn lines, then by mutual nearness. The pairs
// hold indices into obl, smaller first, sorted, and an arc belongs to at most one of them.
// bez_paru may be null; it gets one number appended when slot ends remain unpaired, and nothing
// when there are fewer than two arcs.
std::vector<std::pair<size_t, size_t>> _pary_oblukov(const std::vector<Usecka>& ciary, const std::vector<KruhG>& obl,
                                                     std::vector<int>* bez_paru) {
    const size_t n = obl.size();
    if (n < 2) return {};
    // Two arcs can close one slot when their radii agree and their centres differ; the second
    // condition keeps an arc drawn twice from pairing with its copy.
    auto kandidat = [&](size_t i, size_t j) {
        return std::fabs(obl[i].r - obl[j].r) < 0.001 && std::hypot(obl[i].cx - obl[j].cx, obl[i].cy - obl[j].cy) > 0.001;
    };
    // Marks arcs already used by a pair. Both passes keep to it, which is what stops one arc from
    // ending two slots.
    std::vector<char> vzaty(n, 0);
    std::vector<std::pair<size_t, size_t>> pary;
    // Ends joined by the group's straight lines: the pairs with both sides
    // drawn first, then those with one, nearer pairs before farther ones.
    struct Spojene {
        int strany;
        double vzd;
        size_t i, j;
    };
    std::vector<Spojene> spojene;
    {
        // Each line against the arcs whose circles its two ends lie on (a
        // line meets few circles, so this stays linear in the lines).
        auto na_kruhoch = [&](double x, double y) {
            // Uses the same circle tolerance as strana_ovalu, so this first choice drops no arc
            // that the full test would accept.
            std::vector<size_t> out;
            for (size_t i = 0; i < n; ++i)
                if (std::fabs(std::hypot(x - obl[i].cx, y - obl[i].cy) - obl[i].r) <= std::max(0.02 * obl[i].r, 0.002))
                    out.push_back(i);
            return out;
        };
        // The map is ordered by index pair, which gives the stable sort below a fixed order for
        // equal entries.
        std::map<std::pair<size_t, size_t>, int> strany;
        for (const Usecka& u : ciary) {
            const std::vector<size_t> a = na_kruhoch(u.x1, u.y1), b = na_kruhoch(u.x2, u.y2);
            std::set<std::pair<size_t, size_t>> tejto;  // a line is one side of a pair at most once
            for (size_t i : a)
                for (size_t j : b) {
                    // Putting the smaller index first makes a line drawn either way count for the
                    // same key. minmax returns references to i and j, which is fine here as the
                    // insert copies them within the same turn of the loop.
                    const auto par = std::minmax(i, j);
                    if (i != j && kandidat(i, j) && strana_ovalu(u, obl[par.first], obl[par.second])) tejto.insert(par);
                }
            for (const auto& par : tejto) ++strany[par];
        }
        for (const auto& [par, k] : strany)
            spojene.push_back({k, std::hypot(obl[par.first].cx - obl[par.second].cx, obl[par.first].cy - obl[par.second].cy),
                               par.first, par.second});
    }
    // The order decides the result, because the loop below takes pairs greedily. With slot ends at
    // x 0, 20, 30 and 50, a single line joining 20 and 30 ranks after the two-sided pairs 0-20 and
    // 30-50 and finds its ends taken.
    std::stable_sort(spojene.begin(), spojene.end(), [](const Spojene& a, const Spojene& b) {
        return a.strany != b.strany ? a.strany > b.strany : a.vzd < b.vzd;
    });
    for (const Spojene& p : spojene)
        if (!vzaty[p.i] && !vzaty[p.j]) {
            vzaty[p.i] = vzaty[p.j] = 1;
            pary.emplace_back(p.i, p.j);
        }
    // The ends left without lines: each with its nearest free end of the
    // same radius when that one's nearest is it too and their slot crosses
    // no other end. Taken only when every such end finds its partner so.
    std::vector<size_t> volne;
    for (size_t i = 0; i < n; ++i)
        if (!vzaty[i]) volne.push_back(i);
    // Searches all ends left by the first pass, including those already matched in the second, so
    // the answer does not depend on the order of matching. At equal distance the lower index wins,
    // as the comparison is strict.
    auto najblizsi = [&](size_t i) {
        std::optional<size_t> best;
        for (size_t j : volne)
            if (j != i && kandidat(i, j) &&
                (!best || std::hypot(obl[i].cx - obl[j].cx, obl[i].cy - obl[j].cy) <
                              std::hypot(obl[i].cx - obl[*best].cx, obl[i].cy - obl[*best].cy)))
                best = j;
        return best;
    };
    std::vector<std::pair<size_t, size_t>> bez_ciar;
    std::vector<char> sparene(n, 0);
    for (size_t i : volne) {
        if (sparene[i]) continue;
        const auto j = najblizsi(i);
        // The partner must be free and must name this end as its own nearest. One-sided nearness
        // is not enough: it would let an outer end claim the inner end of a neighbouring slot.
        if (!j || sparene[*j] || najblizsi(*j) != i || cez_iny_oval(obl, i, *j)) continue;
        sparene[i] = sparene[*j] = 1;
        bez_ciar.emplace_back(std::min(i, *j), std::max(i, *j));
    }
    // An end of a slot is an arc with a partner of its radius somewhere in
    // the group (a lone arc, such as a thread mark, is no slot end).
    auto koniec_ovalu = [&](size_t i) {
        for (size_t j = 0; j < n; ++j)
            if (j != i && kandidat(i, j)) return true;
        return false;
    };
    // Matching by distance is taken whole or not at all. Ends of radius 5 at x 0, 20, 30 and 50
    // without lines would match 20 with 30 and leave 0 and 50 alone; that shows the guess does not
    // hold, so nothing is taken and all four are reported.
    const bool vsetky = std::all_of(volne.begin(), volne.end(), [&](size_t i) { return sparene[i] || !koniec_ovalu(i); });
    if (vsetky) {
        pary.insert(pary.end(), bez_ciar.begin(), bez_ciar.end());
        for (const auto& [i, j] : bez_ciar) vzaty[i] = vzaty[j] = 1;
    }
    int zvysne = 0;
    for (size_t i = 0; i < n; ++i)
        if (!vzaty[i] && koniec_ovalu(i)) ++zvysne;
    if (zvysne > 0 && bez_paru) bez_paru->push_back(zvysne);
    std::sort(pary.begin(), pary.end());
    return pary;
}

// Finds slots in two sources: closed outlines made of short chords, and pairs of arcs. An outline
// is tried as an axis-parallel stadium, then as a rounded rectangle, then as a skew stadium, and
// the first fit wins. If none fits, nerozpoznane, when given, gets the outline's number of
// segments.
std::vector<Oval> _ovaly_vsetky(const std::vector<Usecka>& ciary, const std::vector<KruhG>& oblukyg,
                                std::vector<int>* nerozpoznane, std::vector<int>* bez_paru) {
    constexpr double tol = 0.001;
    constexpr double st07 = 0.7 * (std::numbers::pi / 180.0);
    std::vector<Usecka> seg;
    for (const Usecka& u : ciary) {
        assert(std::isfinite(u.x1) && std::isfinite(u.y1) && std::isfinite(u.x2) && std::isfinite(u.y2));
        // Segments without length are dropped here because the centre-line test divides by the
        // squared length.
        if (std::hypot(u.x2 - u.x1, u.y2 - u.y1) > 1e-06) seg.push_back(u);
    }
    // The segments' ends as points: ends within a thousandth of a unit of
    // one another are one point, however their digits round.
    base::Zhluky<2> body(tol);
    std::vector<std::array<std::size_t, 2>> konce(seg.size());
    for (std::size_t i = 0; i < seg.size(); ++i)
        konce[i] = {body.pridaj({seg[i].x1, seg[i].y1}), body.pridaj({seg[i].x2, seg[i].y2})};
    // Can be sized only after all ends have been added, since the number of distinct points is
    // known then.
    std::vector<std::vector<int>> susedia(body.size());
    for (std::size_t i = 0; i < seg.size(); ++i)
        for (const std::size_t k : konce[i]) susedia[k].push_back(static_cast<int>(i));
    std::vector<Oval> out;
    std::vector<char> videne(seg.size(), 0);
    for (int i0 = 0; i0 < static_cast<int>(seg.size()); ++i0) {
        if (videne[i0]) continue;
        // Collects all segments connected through shared end points. The set is ordered, so the
        // later steps go through them in drawing order.
        std::set<int> komp;
        std::vector<int> fronta{i0};
        while (!fronta.empty()) {
            const int i = fronta.back();
            fronta.pop_back();
            // A segment can be waiting more than once, because each neighbour pushes it; the
            // failed insert skips the repeats and ends the walk.
            if (!komp.insert(i).second) continue;
            for (const std::size_t k : konce[static_cast<std::size_t>(i)])
                for (int j : susedia[k])
                    if (!komp.count(j)) fronta.push_back(j);
        }
        for (int i : komp) videne[i] = 1;
        double xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY, ymax = -INFINITY;
        for (int i : komp)
            for (const auto& [x, y] : {std::pair{seg[i].x1, seg[i].y1}, std::pair{seg[i].x2, seg[i].y2}}) {
                xmin = std::min(xmin, x), xmax = std::max(xmax, x);
                ymin = std::min(ymin, y), ymax = std::max(ymax, y);
            }
        const double sx = (xmin + xmax) / 2, sy = (ymin + ymax) / 2;
        // Allowed distance of a centre line from the middle: a 40 by 20 outline gives 0.401, far
        // below the 10 by which its long sides lie off.
        const double e = 0.01 * std::max(xmax - xmin, ymax - ymin) + 0.001;
        // Tells centre lines drawn inside the outline from the outline itself. A level or upright
        // piece counts when it lies on the middle's line, even if it does not reach the middle; a
        // skew one has to pass by the middle within its own length, with a twentieth to spare at
        // each end.
        auto os = [&](const Usecka& u) {
            const double dxs = std::fabs(u.x2 - u.x1), dys = std::fabs(u.y2 - u.y1);
            const double xm = (u.x1 + u.x2) / 2, ym = (u.y1 + u.y2) / 2;
            if (dys < std::max(tol, 0.009 * dxs) && std::fabs(ym - sy) < e) return true;
            if (dxs < std::max(tol, 0.009 * dys) && std::fabs(xm - sx) < e) return true;
            const double L2 = (u.x2 - u.x1) * (u.x2 - u.x1) + (u.y2 - u.y1) * (u.y2 - u.y1);
            const double t = ((sx - u.x1) * (u.x2 - u.x1) + (sy - u.y1) * (u.y2 - u.y1)) / L2;
            const double dist = std::fabs((sx - u.x1) * (u.y2 - u.y1) - (sy - u.y1) * (u.x2 - u.x1)) / std::sqrt(L2);
            return -0.05 <= t && t <= 1.05 && dist < e;
        };
        std::vector<int> zvysok;
        for (int i : komp)
            if (!os(seg[i])) zvysok.push_back(i);
        // With fewer than eight segments there is no curve drawn by chords. A plain rectangle of
        // four lines ends here and is not reported as unrecognised.
        if (zvysok.size() < 8) continue;
        std::map<std::size_t, int> vrch;
        for (int i : zvysok)
            for (const std::size_t k : konce[static_cast<std::size_t>(i)]) ++vrch[k];
        // Each point must join exactly two segment ends, which means closed loops without
        // branches. Open or branching groups are skipped without a report.
        if (std::any_of(vrch.begin(), vrch.end(), [](const auto& kv) { return kv.second != 2; })) continue;
        std::vector<Bod2> pts;
        std::vector<Usecka> useky;
        for (int i : zvysok) {
            pts.push_back({seg[i].x1, seg[i].y1});
            useky.push_back(seg[i]);
        }
        for (int i : zvysok) pts.push_back({seg[i].x2, seg[i].y2});
        // Axis-parallel stadium.
        {
            double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
            for (const Bod2& b : pts) {
                x0 = std::min(x0, b[0]), x1 = std::max(x1, b[0]);
                y0 = std::min(y0, b[1]), y1 = std::max(y1, b[1]);
            }
            const double w = x1 - x0, h = y1 - y0, d = std::min(w, h);
            const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, ex = (w - d) / 2, ey = (h - d) / 2;
            // The same nearest-axis-point test as in _stadion_v_ramci, at angle zero. A circle
            // made of chords passes as well and is stored with both elongations near zero.
            const bool sedi = std::all_of(pts.begin(), pts.end(), [&](const Bod2& b) {
                const double qx = std::min(std::max(b[0], cx - ex), cx + ex);
                const double qy = std::min(std::max(b[1], cy - ey), cy + ey);
                return !(std::fabs(std::hypot(b[0] - qx, b[1] - qy) - d / 2) > 0.02 * d + 0.001);
            });
            if (sedi) {
                // A 40 by 20 outline is stored as d 20 with elongations 20 and 0. The angle 0.0
                // marks a shape parallel to the axes, and _ovaly tests for exactly this value.
                out.push_back({cx, cy, d, w - d, h - d, 0.0});
                continue;
            }
        }
        if (const auto z = _zaoblene_obdlzniky_hrany(pts, useky)) {
            out.push_back({z->cx, z->cy, z->d, z->ex, z->ey, 0.0});
            continue;
        }
        // Skew stadium along one of the six longest segments.
        std::vector<int> podla_dlzky = zvysok;
        auto dlzka = [&](int i) { return std::hypot(seg[i].x2 - seg[i].x1, seg[i].y2 - seg[i].y1); };
        std::stable_sort(podla_dlzky.begin(), podla_dlzky.end(), [&](int a, int b) { return dlzka(a) > dlzka(b); });
        if (podla_dlzky.size() > 6) podla_dlzky.resize(6);
        std::vector<double> smery;
        for (int i : podla_dlzky) {
            // Folding the angle by a half turn gives one direction for a line, whichever end it
            // starts from.
            const double u = base::py::floor_mod(std::atan2(seg[i].y2 - seg[i].y1, seg[i].x2 - seg[i].x1), std::numbers::pi);
            // Directions along x or y were covered by the two tests above, so only skew ones are
            // worth trying.
            if (std::min(u, std::numbers::pi - u) < st07 || std::fabs(u - std::numbers::pi / 2) < st07) continue;
            if (std::any_of(smery.begin(), smery.end(), [&](double s) { return std::fabs(s - u) < st07; })) continue;
            smery.push_back(u);
        }
        bool najdeny = false;
        for (double u : smery) {
            const auto s = _stadion_v_ramci(pts, u);
            // A nearly circular outline fits in any frame, so its angle would be arbitrary. A real
            // elongation is demanded before a direction is stored.
            if (!s || !(std::max(s->w, s->h) - s->d > 0.001)) continue;
            // The longer extent tells whether the axis runs along u or across it. Across it the
            // direction is turned by a quarter: u 120° becomes 210°, folded to 30°.
            if (s->w >= s->h)
                out.push_back({s->cx, s->cy, s->d, s->w - s->d, 0.0, base::py::round(u * (180.0 / std::numbers::pi), 2)});
            else
                out.push_back({s->cx, s->cy, s->d, s->h - s->d, 0.0,
                               base::py::round(base::py::floor_mod(u + std::numbers::pi / 2, std::numbers::pi) * (180.0 / std::numbers::pi), 2)});
            najdeny = true;
            break;
        }
        if (!najdeny && nerozpoznane) nerozpoznane->push_back(static_cast<int>(zvysok.size()));
    }
    for (const auto& [i, j] : _pary_oblukov(seg, oblukyg, bez_paru)) {
        const KruhG& a = oblukyg[i];
        const KruhG& b = oblukyg[j];
        const double cx = (a.cx + b.cx) / 2, cy = (a.cy + b.cy) / 2;
        // The line through the two centres is the slot's axis: off x and y
        // by more than the chords' 0.7° it is a skew slot of that direction.
        const double u = base::py::floor_mod(std::atan2(b.cy - a.cy, b.cx - a.cx), std::numbers::pi);
        // Directions near 0 and near a half turn are both the x axis, hence the minimum of u and
        // its complement.
        if (!(std::min(u, std::numbers::pi - u) < st07 || std::fabs(u - std::numbers::pi / 2) < st07)) {
            // Centres (0, 0) and (30, 30) with radius 5 give centre (15, 15), width 10, length
            // 42.43 and angle 45.
            out.push_back({cx, cy, 2 * a.r, std::hypot(b.cx - a.cx, b.cy - a.cy), 0.0,
                           base::py::round(u * (180.0 / std::numbers::pi), 2), true});
            continue;
        }
        // Without an angle the elongation is split by axis: centres (0, 0) and (30, 0) with radius
        // 5 give width 10 with 30 and 0. The closing true marks a slot read from arcs.
        out.push_back({cx, cy, 2 * a.r, std::fabs(a.cx - b.cx), std::fabs(a.cy - b.cy), std::nullopt, true});
    }
    return out;
}

// An empty group gives false. The plus test runs only when no four-armed cross was found.
bool _kresli_kriz(const std::vector<Usecka>& ciary) { return !_krize(ciary).empty() || !_plus_krize(ciary).empty(); }

// Narrows the full list to arc pairs and to axis-parallel outlines stretched along one axis at
// most. Skew chord stadiums and rectangles stretched both ways are left out, and the number of
// unrecognised outlines is not collected.
std::vector<Oval> _ovaly(const std::vector<Usecka>& ciary, const std::vector<KruhG>& oblukyg,
                         std::vector<int>* bez_paru) {
    std::vector<Oval> out;
    for (Oval o : _ovaly_vsetky(ciary, oblukyg, nullptr, bez_paru))
        if (!o.uhol || o.oblukmi || (*o.uhol == 0.0 && !(o.dx > 1e-09 && o.dy > 1e-09))) out.push_back(o);
    return out;
}

// ---------------------------------------------------------------------------

RozmeryOvalu _oval_podla_znacky(double d, double ex, double ey, bool sikmy, const std::vector<ZnackaOvalu>& znacky_ov) {
    // The outer sizes as drawn, to be compared with the two sizes in a mark. For a skew slot they
    // are width and length, for the others the extents along x and y.
    const double tx = sikmy ? d : d + ex;
    const double ty = sikmy ? d + ex : d + ey;
    for (const ZnackaOvalu& z : znacky_ov) {
        // An axis-parallel slot may be drawn up to 3 wider than the mark's diameter, because a
        // hole stretched both ways shows its shorter side as d. Drawn d 22 and ex 18 with a mark
        // of 20 and 22 by 40 give the result 20 with elongations 20 and 2.
        const bool berie = std::fabs(z.od - d) <= 0.75 || (!sikmy && 0 < d - z.od && d - z.od <= 3.0);
        if (!berie) continue;
        // The mark does not say which size lies along x, so both assignments are tried. A drawn d
        // 21.8 with ex 18.3 against a mark of 22 and 22 by 40 fits as 40 by 22 and returns 22 with
        // 18 and 0.
        for (const auto& [ma, mb] : {std::pair{z.a, z.b}, std::pair{z.b, z.a}}) {
            if (sikmy && ma > mb) continue;
            // Both sizes must also reach the mark's diameter, else an elongation would come out
            // negative.
            if (std::fabs(ma - tx) <= 0.75 && std::fabs(mb - ty) <= 0.75 && ma >= z.od - 0.01 && mb >= z.od - 0.01) {
                if (sikmy) return {z.od, base::py::round(mb - z.od, 2), 0.0};
                return {z.od, base::py::round(ma - z.od, 2), base::py::round(mb - z.od, 2)};
            }
        }
    }
    // With no fitting mark the drawn sizes are returned unchanged.
    return {d, ex, ey};
}

// Collects every mark such as "D22 (22x40)" from the texts; one text may hold several. A mark is
// taken only when all three of its numbers can be read.
std::vector<ZnackaOvalu> znacky_ovalov(const QStringList& znacky_dier) {
    static const QRegularExpression vzor(
        QStringLiteral(R"(D\s*(\d+(?:\.\d+)?)\s*\(\s*(\d+(?:\.\d+)?)\s*[x×]\s*(\d+(?:\.\d+)?)\s*\))"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Digits of any script, as the pattern's \d admits them.
    auto cislo = [](const QString& t) {
        std::string a;
        for (const QChar c : t) a += c.isDigit() ? char('0' + c.digitValue()) : c.toLatin1();
        return base::py::parse_finite(a);
    };
    std::vector<ZnackaOvalu> out;
    for (QString t : znacky_dier) {
        // Decimal commas become points, as the pattern knows only the point. t is a copy, so the
        // caller's list keeps its text.
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        auto it = vzor.globalMatch(t);
        while (it.hasNext()) {
            const auto m = it.next();
            const auto od = cislo(m.captured(1)), a = cislo(m.captured(2)), b = cislo(m.captured(3));
            if (od && a && b) out.push_back({*od, *a, *b});
        }
    }
    return out;
}

// Removes round holes that only mark the middle of a slot: same wall, diameter within 0.6 and
// centre within 1 or a tenth of the slot's diameter, whichever is greater. For a slot of Ø30 the
// centre may be off by 3. Holes with zavit or zahlbenie set are kept.
void _zrus_kruhy_v_ovaloch(Vysledok& r) {
    auto je_oval = [](const Diera& d) { return d.slot != 0.0 || d.slot_y != 0.0; };
    // These pointers lead into r.diery and hold as long as it does not change. That is why the
    // holes to remove are first gathered by identity and erased after the last use of ov.
    std::vector<const Diera*> ov;
    for (const Diera& d : r.diery)
        if (je_oval(d)) ov.push_back(&d);
    if (ov.empty()) return;
    std::unordered_set<std::uint64_t> zrus;
    std::optional<double> prvy;
    for (const Diera& d : r.diery) {
        if (je_oval(d) || d.zavit || d.zahlbenie) continue;
        const bool v_ovale = std::any_of(ov.begin(), ov.end(), [&](const Diera* o) {
            const double t = std::max(1.0, 0.1 * o->d);
            return o->plocha == d.plocha && std::fabs(d.d - o->d) <= 0.6 && std::fabs(d.x - o->x) <= t &&
                   std::fabs(d.y - o->y) <= t;
        });
        if (!v_ovale) continue;
        zrus.insert(d.ident.v);
        // The message names the diameter of the first removed circle, though the others may differ
        // slightly.
        if (!prvy) prvy = d.d;
    }
    if (zrus.empty()) return;
    std::erase_if(r.diery, [&](const Diera& d) { return zrus.count(d.ident.v) > 0; });
    r.info << QString::number(zrus.size()) + QStringLiteral("× kruh v strede oválnej diery (Ø") + base::py::qfmt_g(*prvy) +
                  QStringLiteral(") nie je samostatná diera");
}

// ---------------------------------------------------------------------------

// ---------------------------------------------------------------------------

namespace {

// The edges of wall W that no hole of W explains: its centre or either end
// of the whole hole (a slot's ends lie (d + slot)/2 from its centre).
std::vector<double> nevysvetlene(const std::vector<double>& hrany, const std::vector<Diera>& diery, const QString& W) {
    // The unexplained edges keep the order they came in. The pairing in _steny_m looks at
    // neighbours, so it needs them ascending.
    std::vector<double> out;
    for (double e : hrany) {
        bool vysv = false;
        for (const Diera& d : diery) {
            if (d.plocha != W) continue;
            // For d 22 and slot 18 at x 100 half the whole length is 20, so edges at 80, 100 and
            // 120 count as explained, each within 0.6.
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

// Goes through the edges of each wall from left to right, pairs neighbours into holes and takes y
// from the hole at the same x in the other wall. Holes are appended to r.diery as they are found,
// so later pairs see them.
void _steny_m(Vysledok& r, const tekla::profil_pohlady::PohladyDielu& pp, double tw, double d_max,
              const tekla::profil_pohlady::RealneX& realne_x) {
    // Pairs up to this width may be bolt holes of their own wall; a wider
    // pair is a hole only beside its twin of the other wall (a lone edge
    // next to a large hole does not pair with the hole's first edge).
    constexpr double SKRUTKOVA = 60.0;
    const tekla::profil_pohlady::HranyStien hrany = tekla::profil_pohlady::_hrany_stien_m(pp, tw, realne_x);
    // Edges of a segment between breaks that neither a dimension nor the
    // front view's holes place: their holes are in no wall, named.
    for (const tekla::profil_pohlady::HranyBezPolohy& b : hrany.bez_polohy) {
        QStringList steny;
        if (b.h > 0) steny << QString::number(b.h) + QStringLiteral(" v zadnej stene");
        if (b.v > 0) steny << QString::number(b.v) + QStringLiteral(" v prednej stene");
        const QString kde = b.od && b.po
                                ? QStringLiteral(" (x medzi ") + base::py::qfmt_f(*b.od, 0) + QStringLiteral(" a ") +
                                      base::py::qfmt_f(*b.po, 0) + QStringLiteral(" — výkres polohu neudáva)")
                                : QString();
        r.kontrola << QStringLiteral("pohľad ") + b.vid + QStringLiteral(": hrany dier (") +
                          steny.join(QStringLiteral(", ")) + QStringLiteral(") v úseku medzi zlommi bez kóty") + kde +
                          QStringLiteral(", ručne");
    }
    std::vector<std::uint64_t> odvodene_h;  // identities of back-wall holes made here
    // The front wall comes first, so holes added to it can already serve as twins when the back
    // wall is read. The unexplained edges are computed anew for each wall from the holes known by
    // then.
    for (const QString& W : {QStringLiteral("v"), QStringLiteral("h")}) {
        const QString druha = W == QLatin1String("v") ? QStringLiteral("h") : QStringLiteral("v");
        const QString slovo = W == QLatin1String("v") ? QStringLiteral("prednej") : QStringLiteral("zadnej");
        const std::vector<double> e = nevysvetlene(W == QLatin1String("v") ? hrany.v : hrany.h, r.diery, W);
        size_t i = 0;
        while (i + 1 < e.size()) {
            const double e1 = e[i];
            double e2 = e[i + 1];
            size_t navyse = 0;
            // Three evenly spaced edges are one hole with its centre line. Edges at 89, 100 and
            // 111 make a pair 89-111 with centre 100 and diameter 22, and navyse skips the third
            // edge as well.
            if (i + 2 < e.size() && std::fabs(e2 - (e1 + e[i + 2]) / 2) <= 0.3 && e[i + 2] - e1 >= 3.0 &&
                e[i + 2] - e1 <= d_max) {
                e2 = e[i + 2];
                navyse = 1;
            }
            const double c = base::py::round((e1 + e2) / 2, 1);
            // Rounds the width to the nearest half: 22.3 doubles to 44.6, rounds to 45 and gives
            // 22.5.
            const double d = base::py::round_half_even(2 * (e2 - e1)) / 2;
            // Compares with the other hole's whole length along x, so a slot counts as a twin too.
            const auto s_dvojickou = [&] {
                return std::any_of(r.diery.begin(), r.diery.end(), [&](const Diera& x) {
                    return x.plocha == druha && std::fabs(x.x - c) <= 1.0 && std::fabs(x.d + x.slot - d) <= 1.0;
                });
            };
            // Only the first edge is given up, and the second may still begin a pair: of 80, 81
            // and 102 the pair 80-81 is too narrow, then 81-102 gives a hole of 21.
            if (e2 - e1 < 3.0 || e2 - e1 > d_max || (e2 - e1 > SKRUTKOVA && !s_dvojickou())) {
                ++i;
                continue;
            }
            i += 2 + navyse;
            // The wall already has a hole at this centre; the edges are used up without adding a
            // second one.
            if (std::any_of(r.diery.begin(), r.diery.end(),
                            [&](const Diera& x) { return x.plocha == W && std::fabs(x.x - c) <= 1.0; }))
                continue;
            // Indices are kept, not references, because appending to r.diery may move its
            // elements.
            std::vector<size_t> sustredne;
            for (size_t k = 0; k < r.diery.size(); ++k)
                if (r.diery[k].plocha == druha && std::fabs(r.diery[k].x - c) <= 1.0) sustredne.push_back(k);
            // Lines through both walls at holes of the other wall at this
            // x: each of them goes through, its twin at its place.
            const auto cez_obe = [&](double x) {
                return std::any_of(hrany.skrz.begin(), hrany.skrz.end(),
                                   [&](double q) { return std::fabs(q - x) <= 0.05; });
            };
            // Several holes at one x are accepted only when both edges run through both walls and
            // all of them are round with the pair's diameter. Otherwise the edges do not tell
            // which of them goes through.
            if (sustredne.size() > 1 && cez_obe(e1) && cez_obe(e2) &&
                std::all_of(sustredne.begin(), sustredne.end(), [&](size_t k) {
                    const Diera& s = r.diery[k];
                    return s.slot == 0.0 && s.slot_y == 0.0 && std::fabs(s.d - d) <= 0.6;
                })) {
                std::vector<Diera> dvojicky;
                for (const size_t k : sustredne) {
                    Diera n(W, c, r.diery[k].y, d);
                    n.neistota = r.diery[k].neistota;
                    // Marks the hole as having no circle in the front view. The closing loop skips
                    // such holes when it looks for circles that are mere marks.
                    n.bez_kruhu.v = true;
                    dvojicky.push_back(n);
                }
                for (Diera& n : dvojicky) r.diery.push_back(std::move(n));
                r.info << QStringLiteral("x=") + base::py::qfmt_g(c) + QStringLiteral(": diera Ø") +
                              base::py::qfmt_g(d) + QStringLiteral(" v ") + slovo +
                              QStringLiteral(" stene z hrán v pohľade zhora, y ako sústredná Ø") + base::py::qfmt_g(d);
                r.varovania << QStringLiteral("x=") + base::py::qfmt_g(c) + QStringLiteral(": ") +
                                   QString::number(sustredne.size()) + QStringLiteral(" diery Ø") +
                                   base::py::qfmt_g(d) +
                                   QStringLiteral(" na jednom x, pohľad zhora kreslí ich hrany cez obe steny — v ") +
                                   slovo + QStringLiteral(" stene zapísané na ich miestach y; overiť");
                continue;
            }
            // With no hole at this x, or with several that the test above did not settle, y cannot
            // be derived. The pair becomes a text for manual checking and no hole is added.
            if (sustredne.size() != 1) {
                r.kontrola << QStringLiteral("x=") + base::py::qfmt_g(c) + QStringLiteral(": diera Ø") + base::py::qfmt_g(d) + QStringLiteral(" v ") +
                                  slovo + QStringLiteral(" stene len z hrán v pohľade zhora — poloha y neznáma, ručne");
                continue;
            }
            // A copy, since the push_back below may move the vector's elements and s is still read
            // for the message afterwards.
            const Diera s = r.diery[sustredne.front()];
            // The pair may be the two ends of a slot lying along x. With diameter 22 and slot 18
            // the edges are 40 apart; without this case a round hole of 40 would be written.
            if (s.slot != 0.0 && s.slot_y == 0.0 && (!s.slot_uhol || *s.slot_uhol == 0.0) &&
                std::fabs((e2 - e1) - (s.d + s.slot)) <= 1.0) {
                r.info << QStringLiteral("x=") + base::py::qfmt_g(c) + QStringLiteral(": oválna diera Ø") + base::py::qfmt_g(s.d) +
                              QStringLiteral(" × ") + base::py::qfmt_g(s.d + s.slot) + QStringLiteral(" aj v ") + slovo +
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
            // Only round back-wall holes with a single twin are noted. Slots and the holes through
            // both walls never lead to the removal of a front circle.
            if (W == QLatin1String("h")) odvodene_h.push_back(n.ident.v);
            r.diery.push_back(n);
            r.info << QStringLiteral("x=") + base::py::qfmt_g(c) + QStringLiteral(": diera Ø") + base::py::qfmt_g(d) + QStringLiteral(" v ") + slovo +
                          QStringLiteral(" stene z hrán v pohľade zhora, y ako sústredná Ø") + base::py::qfmt_g(s.d);
        }
    }
    // Front circles that only mark the opening in the back wall.
    for (const std::uint64_t id : odvodene_h) {
        const auto n = std::find_if(r.diery.begin(), r.diery.end(), [&](const Diera& d) { return d.ident.v == id; });
        if (n == r.diery.end()) continue;
        // Copied because erasing a circle below invalidates the iterator n, while the message
        // still needs the position.
        const double nx = n->x, nd = n->d;
        std::vector<std::uint64_t> znacky;
        for (const Diera& c : r.diery)
            if (c.plocha == QLatin1String("v") && !c.bez_kruhu.v && c.slot == 0.0 && std::fabs(c.x - nx) <= 1.0 &&
                std::fabs(c.d - nd) <= 0.6)
                znacky.push_back(c.ident.v);
        for (const std::uint64_t cid : znacky) {
            const auto c = std::find_if(r.diery.begin(), r.diery.end(), [&](const Diera& d) { return d.ident.v == cid; });
            const double cx = c->x, cd = c->d;
            // Any front-wall edge within the radius plus 1 of the centre proves that the front
            // hole is real. For Ø22 at x 100 an edge between 88 and 112 keeps the circle.
            if (std::any_of(hrany.v.begin(), hrany.v.end(),
                            [&](double e) { return std::fabs(e - cx) <= cd / 2 + 1.0; }))
                continue;
            r.diery.erase(c);  // by identity: an equal twin elsewhere stays
            r.info << QStringLiteral("x=") + base::py::qfmt_g(nx) + QStringLiteral(": kružnica Ø") + base::py::qfmt_g(cd) +
                          QStringLiteral(" v čelnom pohľade je len značka otvoru — pohľad zhora ukazuje hrany diery "
                                         "iba v zadnej stene (h), v prednej (v) nie je");
        }
    }
}

// Reads hole figures from a text in three steps: those with a letter, those with the diameter sign
// and, if neither gave any, a diameter standing alone. The results follow these steps, not the
// order in the text. A figure that cannot be read is still returned, with the reason in chyba.
std::vector<FiguraDiery> figury_dier(const QString& text) {
    // A count and its sign, then the letter and the diameter's token (up to a
    // blank, a bracket or ";"); nothing of a word before it.
    static const QRegularExpression FIGURA(
        QStringLiteral(R"((?<![\p{L}\p{N}_.,])(?:(\d+)\s*[*xX\x{00d7}]\s*)?(?:D|f(?=\s*\d))\s*(\d[^\s;()]*))"),
        QRegularExpression::UseUnicodePropertiesOption);
    std::vector<FiguraDiery> out;
    for (auto it = FIGURA.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        FiguraDiery f;
        QString d = m.captured(2);
        // A list's separator or a sentence's full stop after the figure.
        qsizetype koniec = m.capturedEnd(2);
        // The end position moves back together with the token, so that f.text loses the separator
        // too: "D22," is reported as "D22".
        if (d.endsWith(u',') || d.endsWith(u'.')) d.chop(1), --koniec;
        f.s_poctom = m.capturedLength(1) > 0;
        // A count standing apart before the letter ("4 D22"): the text's
        // first figure, or the first after a list's separator or a bracket
        // ("D18, 4 D22"); a figure after another figure or a word is none
        // ("M20 8.8 D22", "PL10 x 200 D22").
        qsizetype zaciatok = m.capturedStart(0);
        QString stojaci;
        if (!f.s_poctom) {
            // Walks back from the letter over blanks, digits and blanks again. In "D18, 4 D22" it
            // finds the 4 and before it a comma, so the count is 4; in "PL10 x 200 D22" an x
            // stands before the 200 and no count is taken.
            qsizetype k = zaciatok;
            while (k > 0 && text[k - 1].isSpace()) --k;
            const qsizetype koniec_poctu = k;
            while (k > 0 && text[k - 1].isDigit()) --k;
            qsizetype pred = k;
            while (pred > 0 && text[pred - 1].isSpace()) --pred;
            if (koniec_poctu < zaciatok && k < koniec_poctu &&
                (pred == 0 || text[pred - 1] == u',' || text[pred - 1] == u';' || text[pred - 1] == u'(')) {
                stojaci = text.mid(k, koniec_poctu - k);
                zaciatok = k;
                f.s_poctom = true;
            }
        }
        // Cut from the text before the digits are converted, so the report shows the figure as
        // written.
        f.text = text.mid(zaciatok, koniec - zaciatok);
        // Digits of any script, as the pattern's \d admits them, by their values.
        const auto ascii = [](QString t) {
            for (QChar& c : t)
                if (c.isDigit()) c = QChar(u'0' + c.digitValue());
            return t;
        };
        d = ascii(d);
        // A slot's length after its width ("D22x40") or a tolerance after the
        // diameter ("D22+0.5", "D22±0.2", "D22+0.3/-0"): the diameter is the
        // figure before them (the slot's size is the oval marks' reading).
        static const QRegularExpression ZA_PRIEMEROM(QStringLiteral(
            R"(^([0-9]+(?:[.,][0-9]+)?)(?:\s*[xX\x{00d7}]\s*[0-9]+(?:[.,][0-9]+)?|(?:\+|\x{00b1}|\+/-)[0-9]+(?:[.,][0-9]+)?(?:/-?[0-9]+(?:[.,][0-9]+)?)?)$)"));
        // The pattern must cover the whole token: "22x40" and "22+0.5" both become "22", while a
        // token with any other ending goes unchanged to the diameter reader.
        if (const QRegularExpressionMatch z = ZA_PRIEMEROM.match(d); z.hasMatch()) d = z.captured(1);
        if (f.s_poctom) {
            const QString pocet = stojaci.isEmpty() ? m.captured(1) : stojaci;
            // An unreadable count or one above a million sets chyba, yet the diameter is still
            // read below, so a figure may carry both a diameter and a complaint.
            const base::figury::Figura n = base::figury::pocet(ascii(pocet));
            // More holes than any mark states: a number run together.
            if (n.ok() && n.pocet <= 1000000) f.pocet = n.pocet;
            else
                f.chyba = QStringLiteral("„") + pocet + QStringLiteral("“ neudáva počet dier");
        }
        // The first complaint stays: a bad diameter is named only when the count raised none.
        const base::figury::Figura p = base::figury::priemer(d);
        if (p.ok()) f.priemer = p.cislo;
        else if (f.chyba.isEmpty())
            f.chyba = p.vyhrada();
        out.push_back(std::move(f));
    }
    // The marks of the diameter sign ("2xØ26", "Ø26 (2x)", "2 holes Ø26"),
    // by the one reader of them every drawing reader takes.
    for (const base::figury::ZnackaDier& m : base::figury::znacky_dier(text)) {
        FiguraDiery f;
        // Set for every mark of this reader, so a missing or bad count shows up in chyba and not
        // as a figure without a count.
        f.s_poctom = true;
        f.text = m.text;
        if (m.pocet.ok()) f.pocet = m.pocet.pocet;
        else
            f.chyba = m.pocet.vyhrada();
        if (m.priemer.ok()) f.priemer = m.priemer.cislo;
        else if (f.chyba.isEmpty())
            f.chyba = m.priemer.vyhrada();
        out.push_back(std::move(f));
    }
    // A diameter written alone ("Ø26", "%%c26", "Bohrung Ø26"): the mark of
    // one hole, without a count.
    if (out.empty() && base::figury::tvar(text) == base::figury::Druh::priemer) {
        // s_poctom is left untouched here, which tells the caller that the text gave no count.
        FiguraDiery f;
        f.text = base::py::strip(text);
        const base::figury::Figura p = base::figury::priemer(text);
        if (p.ok()) f.priemer = p.cislo;
        else
            f.chyba = p.vyhrada();
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace tekla::symboly_dier
