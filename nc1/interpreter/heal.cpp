// Contour healing (spikes, slot mouths in the wrong order, small loops),
// wall joint bridging and touching holes.

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"
#include "nc1/interpreter/detail.hpp"

namespace nc1::interpreter {

namespace {

// The threshold is the one that tells a straight edge from an arc, so a radius of 1e-7 still
// counts as straight. Both healers that work with straight-line geometry ask this first.
bool has_arc(std::span<const Pt> pts) {
    return std::any_of(pts.begin(), pts.end(), [](const Pt& p) { return std::abs(p.r) > 1e-6; });
}

std::vector<XY> positions(std::span<const Pt> pts) {
    std::vector<XY> out;
    out.reserve(pts.size());
    for (const Pt& p : pts) out.push_back({p.x, p.y});
    return out;
}

// The corner at Q of P -> Q -> R is a zero-width spike or a needle.
bool spike_or_needle(const Pt& P, const Pt& Q, const Pt& R) {
    // The radii of P and Q belong to the edges P-Q and Q-R. R's radius is not looked at, since its
    // edge starts behind the corner.
    if (!(std::abs(P.r) <= 1e-6 && std::abs(Q.r) <= 1e-6)) return false;
    const double ux = Q.x - P.x, uy = Q.y - P.y, vx = R.x - Q.x, vy = R.y - Q.y;
    const double lu = std::hypot(ux, uy), lv = std::hypot(vx, vy);
    // A zero-length edge has no direction and would divide by zero below. The negated comparisons
    // also turn away NaN.
    if (!(lu >= 1e-9) || !(lv >= 1e-9)) return false;
    const double cross = ux * vy - uy * vx;
    const double dot = ux * vx + uy * vy;
    // cross / lu is the distance of R from the line P-Q, and dot < 0 means the path turns back. P
    // (0,0), Q (100,0), R (40,0.03) gives 3 / 100 = 0.03 and dot = -6000: a spike.
    const bool spike = std::abs(cross) / lu <= 0.05 && dot < 0;
    // The first term is the cosine of the angle between the two edges at Q, so above 0.966 is
    // sharper than about 15 degrees; |cross| / 2 is the area of the triangle PQR. P (0,0), Q
    // (20,0), R (0,0.4) is 0.4 off the line, so no spike, but its 4 mm² make it a needle.
    const bool needle = -dot / (lu * lv) > 0.966 && std::abs(cross) / 2.0 < NEEDLE_MM2;
    return spike || needle;
}

}  // namespace

namespace detail {

// Compacts the list in place: w counts the points kept, and each point is compared with the last
// one kept, not with its neighbour in the input. Points at x = 0, 0.004 and 0.008 therefore become
// 0 and 0.008.
void merge_near_points(Pts& pts) {
    size_t w = 0;
    for (size_t j = 0; j < pts.size(); ++j) {
        if (w > 0 && dist(pts[j], pts[w - 1]) < 0.005) {
            // The merged point keeps the earlier position, but the edge that now leaves it is the
            // later point's, so that point's non-zero radius and bevel replace the earlier ones.
            if (pts[j].r != 0.0) pts[w - 1].r = pts[j].r;
            if (pts[j].bev.angle() != 0.0) pts[w - 1].bev = pts[j].bev;
            continue;
        }
        if (w != j) pts[w] = pts[j];
        ++w;
    }
    pts.resize(w);
    // The list is closed, so its ends are neighbours too. The first point stays with its own edge
    // data, and the last goes together with its tiny closing edge.
    if (pts.size() > 1 && dist(pts.back(), pts.front()) < 0.005) pts.pop_back();
}

void remove_spikes_in_place(Pts& pts) {
    // Each pass removes the first qualifying corner in the order point 1,
    // 2, ..., n-1, 0. The corners before the one removed keep their three
    // points, so the next pass may resume just before it.
    size_t i = 0;
    // A triangle is left alone, as removing a corner would leave no area.
    while (pts.size() > 3) {
        const size_t n = pts.size();
        bool deleted = false;
        for (; i < n; ++i) {
            if (!spike_or_needle(pts[i], pts[(i + 1) % n], pts[(i + 2) % n])) continue;
            const size_t q = (i + 1) % n;
            // The new edge P-R starts at P and so carries P's radius and bevel; those of the
            // removed point go with it.
            pts.erase(pts.begin() + qsizetype(q));
            deleted = true;
            // Removing corner i + 1 gives corner i a new successor, and corner i is tested from
            // index i - 1. With i = 4, corner 5 goes and the scan resumes at 3. If point 0 was
            // removed, all indices shift and the scan starts over.
            i = q == 0 ? 0 : (i == 0 ? 0 : i - 1);
            break;
        }
        if (!deleted) break;
    }
    // Merging comes last because cutting a spike can bring its two neighbours together: (0,0),
    // (100,0), (0,0) leaves the same point twice.
    merge_near_points(pts);
}

}  // namespace detail

Pts remove_spikes(std::span<const Pt> in) {
    Pts pts(in.begin(), in.end());
    detail::remove_spikes_in_place(pts);
    return pts;
}

// Looks for an edge a-b and a later edge c-d on the same line and in the same direction, where c
// lies inside a-b and d at or past b. The points between b and c are then walked backwards, so the
// path enters at c instead of running over it. Each round makes one repair and searches afresh,
// for at most 20 rounds.
OverlapRepair heal_overlaps(std::span<const Pt> in, double tol) {
    OverlapRepair res{Pts(in.begin(), in.end()), 0};
    Pts& pts = res.points;
    for (int round = 0; round < 20; ++round) {
        const qsizetype n = qsizetype(pts.size());
        // The search compares pairs of edges, hence the limit on points. The list is returned as
        // it stands, with the repairs made so far.
        if (n > OVERLAP_MAX_POINTS || has_arc(pts)) return res;
        qsizetype fi = -1, fj = -1;
        bool beyond = false;
        for (qsizetype i = 0; i < n && fi < 0; ++i) {
            const Pt& a = pts[size_t(i)];
            const Pt& b = pts[size_t((i + 1) % n)];
            const double ux = b.x - a.x, uy = b.y - a.y;
            const double ll = ux * ux + uy * uy;
            if (!(ll >= 1e-12)) continue;
            const double L = std::sqrt(ll);
            for (qsizetype j = i + 2; j < n; ++j) {
                // The last edge ends at point 0, so it is adjacent to edge 0.
                if (i == 0 && j == n - 1) continue;
                const Pt& c = pts[size_t(j)];
                const Pt& d = pts[size_t((j + 1) % n)];
                const double vx = d.x - c.x, vy = d.y - c.y;
                // Parallel and pointing the same way; a zero-length c-d fails here because its dot
                // product is 0.
                if (!(std::abs(ux * vy - uy * vx) <= 1e-6 * L * std::hypot(vx, vy) && ux * vx + uy * vy > 0)) continue;
                if (!(std::abs((c.x - a.x) * uy - (c.y - a.y) * ux) / L <= tol)) continue;
                // Positions along a-b as fractions, 0 at a and 1 at b. With a = 0, b = 100, c = 60
                // and d = 140 on the x axis, tc = 0.6 and td = 1.4, so d lies beyond b.
                const double tc = ((c.x - a.x) * ux + (c.y - a.y) * uy) / ll;
                const double td = ((d.x - a.x) * ux + (d.y - a.y) * uy) / ll;
                if (!(tc > 1e-6 && tc < 0.999999 && td > 0.999999 && (1.0 - tc) * L > 0.001)) continue;
                const bool past = td > 1.000001;
                // When d coincides with b both are dropped, which needs a point behind d in the
                // list, not one reached by wrapping round.
                if (!(past || j + 2 < n)) continue;
                fi = i;
                fj = j;
                beyond = past;
                break;
            }
        }
        if (fi < 0) return res;
        // Copies, because pts is replaced below. fi + 1 needs no wrap, since fj is at least fi +
        // 2.
        const Pt b = pts[size_t(fi + 1)];
        const Pt c = pts[size_t(fj)];
        const Pt d = pts[size_t((fj + 1) % n)];
        // The source of the chain's last reversed point: b when b is still visited next, else d,
        // whose edge led on to the point that now follows.
        const Pt& last_src = beyond ? b : d;
        // A view into pts, so the chain must be complete before pts is assigned. It is empty when
        // c directly follows b.
        const std::span<const Pt> loop(pts.data() + fi + 2, size_t(fj - fi - 2));
        Pts chain;
        chain.push_back(detail::at(c, loop.empty() ? last_src : loop.back()));
        // A reversed edge from loop[m] to loop[m - 1] was written at loop[m - 1], so each point is
        // paired with the one before it in the old order.
        for (qsizetype m = qsizetype(loop.size()) - 1; m >= 0; --m)
            chain.push_back(detail::at(loop[size_t(m)], m > 0 ? loop[size_t(m - 1)] : last_src));
        if (beyond) chain.push_back(detail::at(b, c));
        Pts next(pts.begin(), pts.begin() + fi + 1);
        next.insert(next.end(), chain.begin(), chain.end());
        // If d lies beyond b, the path goes on b, d. Otherwise both are left out: a (0,0), b
        // (10,0), (10,5), (5,5), c (5,0), d (10,0), (10,10) becomes (0,0), (5,0), (5,5), (10,5),
        // (10,10).
        const qsizetype rest = beyond ? fj + 1 : fj + 2;
        if (rest < n) next.insert(next.end(), pts.begin() + rest, pts.end());
        pts = std::move(next);
        ++res.repairs;
    }
    return res;
}

// Cuts one crossing per pass by replacing the points between the two crossing edges with the
// crossing point. A contour without crossings comes back unchanged with no loops; a refusal
// returns nothing, not even the cuts already made.
std::optional<LoopHealing> heal_loops(std::span<const Pt> in, double frac) {
    LoopHealing res{Pts(in.begin(), in.end()), {}};
    Pts& pts = res.points;
    if (has_arc(pts)) return std::nullopt;
    // Taken once, before any cut, so the limit for a loop does not shrink as loops go. At the
    // default fraction a contour of 100000 mm² may lose loops of up to 50 mm² each.
    const double total = std::abs(area(std::span<const Pt>(pts)));
    if (!(total >= 1e-9)) return std::nullopt;
    for (int pass = 0; pass < 50; ++pass) {
        const std::vector<XY> xy = positions(pts);
        const detail::Crossing cr = detail::find_crossing(xy, 1e-12, true);
        if (!cr.found()) return res;
        const qsizetype n = qsizetype(pts.size());
        const XY& a = xy[size_t(cr.i)];
        const XY& b = xy[size_t(cr.i + 1)];
        const XY& c = xy[size_t(cr.j)];
        const XY& d = xy[size_t((cr.j + 1) % n)];
        // d1 and d2 tell on which side of the line c-d the points a and b lie, and how far.
        // Opposite signs keep d1 - d2 off zero. For a (0,0), b (10,0), c (4,-1), d (4,1) they are
        // 8 and -12, so t = 0.4 and the crossing is (4,0).
        const double d1 = (d.x - c.x) * (a.y - c.y) - (d.y - c.y) * (a.x - c.x);
        const double d2 = (d.x - c.x) * (b.y - c.y) - (d.y - c.y) * (b.x - c.x);
        const double t = d1 / (d1 - d2);
        const XY x{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        std::vector<XY> loop{x};
        loop.insert(loop.end(), xy.begin() + cr.i + 1, xy.begin() + cr.j + 1);
        const double la = std::abs(area(std::span<const XY>(loop)));
        if (!(la <= frac * total)) return std::nullopt;
        res.loops.push_back(la);
        Pts next(pts.begin(), pts.begin() + cr.i + 1);
        // What is left of edge c-d starts at the crossing, so it is paired with c's row; a keeps
        // its own row for the shortened edge a-x.
        next.push_back(detail::at(x, pts[size_t(cr.j)]));
        next.insert(next.end(), pts.begin() + cr.j + 1, pts.end());
        pts = std::move(next);
    }
    return std::nullopt;
}

Bridged bridge_to_joint(std::span<const Pt> ak, double line, int side, double gmax,
                        const std::function<bool(double, double)>& covered) {
    Bridged res{Pts(ak.begin(), ak.end()), {}};
    Pts& w = res.points;
    const size_t n = w.size();
    for (size_t i = 0; i < n; ++i) {
        Pt& a = w[i];
        Pt& z = w[(i + 1) % n];
        // Only straight edges level within 0.01 and at least 0.5 long qualify.
        if (std::abs(a.r) > 1e-6 || !(std::abs(a.y - z.y) <= 0.01) || !(std::abs(a.x - z.x) >= 0.5)) continue;
        const double gap = side * (a.y - line);
        if (!(0.05 < gap && gap <= gmax + 1e-9)) continue;
        const double mx = (a.x + z.x) / 2.0, my = (a.y + z.y) / 2.0 + side * 0.01;
        if (!point_in_poly(std::span<const Pt>(w), mx, my)) continue;
        if (covered && !covered(std::min(a.x, z.x), std::max(a.x, z.x))) continue;
        // Kept whole for the undo, as the crossing test needs the contour with the edge already
        // moved.
        Pts before = w;
        res.moved.push_back({a.y, gap});
        // Both end points move, so the neighbouring edges stretch with them, and later turns of
        // the loop see the new positions.
        a.y = line;
        z.y = line;
        if (self_intersects(std::span<const Pt>(w))) {
            // This replaces the storage of w, so the references a and z must not be used after it.
            w = std::move(before);
            res.moved.pop_back();
        }
    }
    return res;
}

namespace {

// The holes' centre lines (a point, or a slot's segment) on the face.
struct Footprint {
    // For a round hole both ends are the same point; r is half the hole's d.
    double x0, y0, x1, y1, r;
};

Footprint footprint_of(const HoleMap& h) {
    return {h.x, h.y, h.x + h.dx, h.y + h.dy, h.d / 2.0};
}

double seg_point(double px, double py, const Footprint& s) {
    const double vx = s.x1 - s.x0, vy = s.y1 - s.y0, l2 = vx * vx + vy * vy;
    // A footprint without length has l2 = 0 and is measured from its one point.
    double t = l2 > 0 ? ((px - s.x0) * vx + (py - s.y0) * vy) / l2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (s.x0 + t * vx), py - (s.y0 + t * vy));
}

// The distance of two centre lines (segments that do not cross: holes whose
// lines cross overlap anyway and come out at distance 0).
double seg_seg(const Footprint& a, const Footprint& b) {
    const auto cross = [](double ax, double ay, double bx, double by, double cx, double cy) {
        return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    };
    const double d1 = cross(a.x0, a.y0, a.x1, a.y1, b.x0, b.y0), d2 = cross(a.x0, a.y0, a.x1, a.y1, b.x1, b.y1);
    const double d3 = cross(b.x0, b.y0, b.x1, b.y1, a.x0, a.y0), d4 = cross(b.x0, b.y0, b.x1, b.y1, a.x1, a.y1);
    // Only a crossing with all ends strictly on opposite sides returns here. Lines that touch or
    // overlap have an end on the other line, which the end distances below find.
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return 0.0;
    return std::min({seg_point(a.x0, a.y0, b), seg_point(a.x1, a.y1, b), seg_point(b.x0, b.y0, a),
                     seg_point(b.x1, b.y1, a)});
}

double extent_of(const Footprint& f) { return std::max(std::abs(f.x1 - f.x0), std::abs(f.y1 - f.y0)) + 2 * f.r; }

// Candidate pairs of footprints of one face within `reach` of each other,
// each pair once, smaller index first. The footprints go into a grid of
// cells as large as nine in ten of them plus the reach, each under the cell
// of its lower left corner, and meet the footprints of the neighbouring
// cells; the few larger ones (long slots) meet every footprint. A pair's
// boxes must come within the reach. `visit(i, j)` returns false to stop.
template <class Visit>
void near_pairs(std::span<const HoleMap> holes, const std::vector<size_t>& idx, double reach, Visit&& visit) {
    // The holes named by idx must have finite coordinates, because a NaN would pass the clamp and
    // reach the integer cast.
    if (idx.size() < 2) return;
    std::vector<double> sizes;
    sizes.reserve(idx.size());
    for (size_t i : idx) sizes.push_back(extent_of(footprint_of(holes[i])));
    std::vector<double> sorted = sizes;
    const size_t q = std::min(sorted.size() - 1, sorted.size() * 9 / 10);
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(q), sorted.end());
    // The lower bound keeps the division by cell valid when the sizes and the reach are 0.
    const double cell = std::max(sorted[q] + reach, 1e-3);
    // Clamped before the cast so that far-off coordinates stay in the integer's range.
    const auto cell_of = [&](double v) { return static_cast<long long>(std::floor(std::clamp(v / cell, -1e9, 1e9))); };
    // Distant cells may share a key, which only adds candidates that near() turns down. The nine
    // keys round one cell always differ, so no bucket is read twice.
    const auto key = [](long long cx, long long cy) { return cx * 4000037LL + cy; };
    const auto lo = [&](size_t i) {
        const Footprint f = footprint_of(holes[i]);
        return std::pair{std::min(f.x0, f.x1) - f.r, std::min(f.y0, f.y1) - f.r};
    };
    const auto near = [&](size_t i, size_t j) {
        const Footprint a = footprint_of(holes[i]), b = footprint_of(holes[j]);
        return std::min(a.x0, a.x1) - a.r <= std::max(b.x0, b.x1) + b.r + reach &&
               std::min(b.x0, b.x1) - b.r <= std::max(a.x0, a.x1) + a.r + reach &&
               std::min(a.y0, a.y1) - a.r <= std::max(b.y0, b.y1) + b.r + reach &&
               std::min(b.y0, b.y1) - b.r <= std::max(a.y0, a.y1) + a.r + reach;
    };
    std::unordered_map<long long, std::vector<size_t>> grid;
    std::vector<size_t> large;
    // Indexed by the hole's place in holes, not by its place in idx.
    std::vector<char> is_large(holes.size(), 0);
    for (size_t k = 0; k < idx.size(); ++k) {
        // For the footprints that stay, size plus reach is at most one cell. Two of them within
        // reach have lower left corners at most a cell apart on each axis, so the neighbouring
        // cells are enough.
        if (sizes[k] + reach > cell) {
            large.push_back(idx[k]);
            is_large[idx[k]] = 1;
            continue;
        }
        const auto [x, y] = lo(idx[k]);
        grid[key(cell_of(x), cell_of(y))].push_back(idx[k]);
    }
    const auto meet = [&](size_t i, size_t j) {
        if (i == j || !near(i, j)) return true;
        return visit(std::min(i, j), std::max(i, j));
    };
    for (size_t k = 0; k < idx.size(); ++k) {
        const size_t i = idx[k];
        if (is_large[i]) continue;
        const auto [x, y] = lo(i);
        const long long cx = cell_of(x), cy = cell_of(y);
        for (long long gx = cx - 1; gx <= cx + 1; ++gx)
            for (long long gy = cy - 1; gy <= cy + 1; ++gy) {
                const auto it = grid.find(key(gx, gy));
                if (it == grid.end()) continue;
                // Both holes of a pair find each other in the grid; j > i keeps one of the two
                // meetings.
                for (size_t j : it->second)
                    if (j > i && !meet(i, j)) return;
            }
    }
    // A large footprint meets all small ones, and another large one only from the smaller index,
    // so these pairs also come once.
    for (size_t a = 0; a < large.size(); ++a)
        for (size_t i : idx)
            if ((!is_large[i] || i > large[a]) && !meet(large[a], i)) return;
}

// Both callers of near_pairs filter with this, as its grid needs finite figures.
bool finite_hole(const HoleMap& h) {
    return std::isfinite(h.x) && std::isfinite(h.y) && std::isfinite(h.d) && std::isfinite(h.dx) && std::isfinite(h.dy);
}

}  // namespace

int separate_tangent_holes(std::vector<HoleMap>& holes, double eps) {
    // The candidates of each face; their pairs are compared in the order of
    // the list, as one pass over all pairs would, a pair's test seeing the
    // widening of the pairs before it. A pair is a candidate when its holes
    // come within half a millimetre of touching: no hole is widened that
    // often.
    std::map<QString, std::vector<size_t>> by_face;
    for (size_t i = 0; i < holes.size(); ++i) {
        const HoleMap& h = holes[i];
        if ((h.kind.isEmpty() || h.kind == u"through") && h.dx == 0.0 && h.dy == 0.0 && h.depth == 0.0 && !h.relief &&
            finite_hole(h))
            by_face[h.f].push_back(i);
    }
    std::vector<std::pair<size_t, size_t>> cand;
    for (const auto& [f, idx] : by_face)
        near_pairs(holes, idx, 0.5, [&](size_t i, size_t j) {
            const HoleMap &a = holes[i], &b = holes[j];
            // Each widening of one hole adds eps / 2 to the sum of the radii, 0.002 by default, so
            // the margin of 0.5 would take some 245 widenings to use up.
            if (std::hypot(a.x - b.x, a.y - b.y) <= (a.d + b.d) / 2.0 + 0.5) cand.emplace_back(i, j);
            return true;
        });
    // Faces and grid cells deliver the pairs in their own order; since a widening changes later
    // tests, the list order must be restored first.
    std::sort(cand.begin(), cand.end());
    int count = 0;
    for (const auto& [ia, ib] : cand) {
        HoleMap& a = holes[ia];
        HoleMap& b = holes[ib];
        // A cheap test on x alone. It drops no touching pair, since the x distance is never more
        // than the full distance.
        if (std::abs(a.x - b.x) > (a.d + b.d) / 2.0 + 0.01) continue;
        // Touching means within 0.01 either way. Three holes of 20 in a row at a pitch of 20 give
        // two pairs: the first makes the outer and middle hole 20.004, the second still differs by
        // only 0.002 and makes the middle one 20.008 and the last 20.004.
        if (std::abs(std::hypot(a.x - b.x, a.y - b.y) - (a.d + b.d) / 2.0) < 0.01) {
            a.d += eps;
            b.d += eps;
            ++count;
        }
    }
    return count;
}

HoleOverlaps overlapping_holes(std::span<const HoleMap> holes, size_t limit, double tol) {
    HoleOverlaps out;
    std::map<QString, std::vector<size_t>> by_face;
    for (size_t i = 0; i < holes.size(); ++i)
        if (holes[i].d > 0 && finite_hole(holes[i])) by_face[holes[i].f].push_back(i);
    for (const auto& [f, idx] : by_face) {
        near_pairs(holes, idx, 0.0, [&](size_t i, size_t j) {
            const Footprint a = footprint_of(holes[i]), b = footprint_of(holes[j]);
            // Holes that merely touch are no overlap: with radii of 10 and tol 0.01, centres
            // 19.995 apart pass and 19.98 apart are a pair.
            if (seg_seg(a, b) >= a.r + b.r - tol) return true;
            // Tested only once a further overlap is found, so exactly `limit` pairs do not count
            // as capped.
            if (out.pairs.size() >= limit) {
                out.capped = true;
                return false;
            }
            out.pairs.emplace_back(i, j);
            return true;
        });
        if (out.capped) break;
    }
    // The search order follows faces and grid cells, so a capped result holds the first pairs
    // found, not those with the lowest indices.
    std::sort(out.pairs.begin(), out.pairs.end());
    return out;
}

}  // namespace nc1::interpreter
