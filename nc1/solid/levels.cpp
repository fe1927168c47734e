// Depth levels of a wall: the ends, weld-preparation zone boundaries,
// crossings of the side lines of collinear neighbours, arc levels and
// event levels.

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "nc1/solid/solid.hpp"

namespace nc1::solid {

// Works out the depths at which a wall is divided into slabs, so that its outline can be followed
// from one level to the next. It starts from the two ends and the zone cuts, adds the depths where
// collinear neighbours' side lines cross, then passes the list through _arc_levels and
// _event_levels, which only insert levels between those given. The lists of arc joints and
// collinear vertices are kept per face after the first request, so a face's outline must not
// change once levels were asked for.
std::vector<double> SolidBuilder::_levels(const QString& f, double ta, double tb) {
    // The set sorts the levels and drops equal ones; the later passes rely on ascending order.
    std::set<double> lv{ta, tb};
    const std::vector<PlaneEntry>& entries = planes.at(f);
    bool zoned = false;
    for (const PlaneEntry& e : entries) {
        const auto* pc = std::get_if<Pieces>(&e);
        if (!pc) continue;
        zoned = true;
        // Cuts outside the range or within 1e-7 of an end are left out, as they would make a slab
        // of practically no thickness.
        for (double c : pc->cuts())
            if (ta + 1e-7 < c && c < tb - 1e-7) lv.insert(c);
    }
    const Pts& body = ak_of(f);
    const bool bevelled =
        std::any_of(body.begin(), body.end(), [](const Pt& p) { return std::abs(p.bev.angle()) > 0.01; });
    // With no zones and no bevel angle above 0.01 the ends are enough, and the costlier passes are
    // skipped.
    if (!zoned && !bevelled) return {lv.begin(), lv.end()};

    // A copy, because crossings are inserted into lv while the loop goes over the slabs as they
    // were.
    const std::vector<double> base(lv.begin(), lv.end());
    const std::vector<int> cols = _collinear_vertices(f);
    if (!cols.empty()) {
        for (size_t k = 0; k + 1 < base.size(); ++k) {
            const double t0 = base[k], t1 = base[k + 1];
            // Both ends are evaluated as part of this slab, so at a zone boundary the lines are
            // those of the zone on this side.
            const Slab sl{t0, t1};
            const SideLines l0 = _lines(f, t0, sl);
            const SideLines l1 = _lines(f, t1, sl);
            for (int i : cols) {
                const std::optional<double> g0 = _signed_gap(body, l0, i);
                const std::optional<double> g1 = _signed_gap(body, l1, i);
                if (!g0 || !g1) continue;
                // The gap must change sign, and at least one end must exceed STEP_MIN_GAP so that
                // noise around zero adds no level. The crossing is interpolated linearly: gaps of
                // 0.3 at depth 0 and -0.1 at depth 10 give 10 * 0.3 / 0.4 = 7.5.
                if (*g0 * *g1 < -1e-8 && std::max(std::abs(*g0), std::abs(*g1)) > STEP_MIN_GAP)
                    lv.insert(t0 + (t1 - t0) * *g0 / (*g0 - *g1));
            }
        }
    }
    return _event_levels(f, _arc_levels(f, std::vector<double>(lv.begin(), lv.end())));
}

// Lists the vertices where an arc meets a straight edge. Edge i starts at vertex i, so edges of
// line, arc, line, line give vertices 1 and 2.
const std::vector<int>& SolidBuilder::_arc_joints(const QString& f) {
    if (auto it = arcj_memo_.find(f); it != arcj_memo_.end()) return it->second;
    const std::vector<Edge2D> edges = edges_2d(ak_of(f));
    const size_t n = edges.size();
    std::vector<int> out;
    for (size_t i = 0; i < n; ++i) {
        const bool in_arc = edges[(i + n - 1) % n].type == 'A';
        const bool out_arc = edges[i].type == 'A';
        if (in_arc != out_arc) out.push_back(int(i));
    }
    return arcj_memo_.emplace(f, std::move(out)).first->second;
}

// Inserts levels where the joint between an arc and a tilted side moves along a curve through the
// depth, until straight pieces between levels follow it within ARC_CHORD_TOL.
std::vector<double> SolidBuilder::_arc_levels(const QString& f, const std::vector<double>& levels) {
    const std::vector<CoEntry>& co = _line_coeffs(f);
    const size_t n = co.size();
    // An edge counts as tilted if its cs, or that of any of its zones, differs from zero; an entry
    // of another kind does not count.
    const auto tilted = [&](size_t j) {
        const CoEntry& c = co.at(j);
        if (const auto* lc = std::get_if<LineCo>(&c)) return std::abs(lc->cs) > 1e-9;
        if (const auto* zs = std::get_if<ZoneCo>(&c))
            return std::any_of(zs->begin(), zs->end(), [](const auto& z) { return std::abs(z.second.cs) > 1e-9; });
        return false;
    };
    std::vector<int> kept;
    for (int j : _arc_joints(f)) {
        if (n == 0) break;
        // An empty entry at j means the edge starting there has no line, so the straight one is
        // the edge before it.
        const size_t straight = std::holds_alternative<std::monostate>(co.at(size_t(j))) ? (size_t(j) + n - 1) % n
                                                                                         : size_t(j);
        if (tilted(straight)) kept.push_back(j);
    }
    if (kept.empty() || levels.size() < 2) return levels;

    // The face's own list: its outlines get the vanished edges.
    const Pts& body = ak_of(f);
    std::vector<double> out{levels.front()};
    for (size_t k = 0; k + 1 < levels.size(); ++k) {
        const double t0 = levels[k], t1 = levels[k + 1];
        const Slab sl{t0, t1};
        // Keyed by depth for this slab alone. The halves of a split share their end depths, so
        // each outline is built once, and a failed one is remembered as empty.
        std::map<double, std::optional<std::vector<XY>>> memo;
        const auto pos = [&](double tau) -> const std::optional<std::vector<XY>>& {
            if (auto it = memo.find(tau); it != memo.end()) return it->second;
            std::optional<std::vector<XY>> at;
            try {
                const std::vector<Edge2D> ol = outline(f, body, tau, true, sl);
                std::vector<XY> ps;
                for (int j : kept) ps.push_back(ol.at(size_t(j)).start);
                at = std::move(ps);
            } catch (const BuildError&) {
                at.reset();
            }
            return memo.emplace(tau, std::move(at)).first->second;
        };
        std::function<void(double, double, int, std::vector<double>&)> split = [&](double a, double z, int depth,
                                                                                   std::vector<double>& acc) {
            const std::optional<std::vector<XY>> pa = pos(a);
            const std::optional<std::vector<XY>> pb = pos(z);
            // Ends the recursion where an outline could not be built, at the depth limit, or when
            // the piece is thinner than 0.001.
            if (!pa || !pb || depth >= ARC_MAX_SPLIT || z - a < 0.001) return;
            const double m = 0.5 * (a + z);
            const std::optional<std::vector<XY>> pm = pos(m);
            if (!pm) return;
            // The largest distance of any joint at the middle depth from the middle of its chord.
            // A joint going from x = 0 to 1 but standing at 0.6 half way deviates by 0.1.
            double dev = 0.0;
            for (size_t q = 0; q < kept.size(); ++q) {
                const double mx = 0.5 * ((*pa)[q].x + (*pb)[q].x);
                const double my = 0.5 * ((*pa)[q].y + (*pb)[q].y);
                dev = std::max(dev, std::hypot((*pm)[q].x - mx, (*pm)[q].y - my));
            }
            if (dev <= ARC_CHORD_TOL) return;
            // Lower half, middle, upper half: this order keeps the list ascending without a sort.
            split(a, m, depth + 1, acc);
            acc.push_back(m);
            split(m, z, depth + 1, acc);
        };
        split(t0, t1, 0, out);
        out.push_back(t1);
    }
    return out;
}

// Adds a level where the set returned by _dead_at changes within a slab, found by bisection.
std::vector<double> SolidBuilder::_event_levels(const QString& f, const std::vector<double>& levels) {
    if (levels.empty()) return {};
    std::vector<double> out{levels.front()};
    for (size_t k = 0; k + 1 < levels.size(); ++k) {
        const double t0 = levels[k], t1 = levels[k + 1];
        const Slab sl{t0, t1};
        double cur = t0;
        DeadSet d_cur = _dead_at(f, t0, sl);
        // At most 40 changes are looked for in one slab, which bounds the work.
        for (int ev_count = 0; ev_count < 40; ++ev_count) {
            if (_dead_at(f, t1, sl) == d_cur) break;
            double lo = cur, hi = t1;
            // The set at lo equals d_cur and the one at hi differs throughout. A slab 20 thick
            // needs 35 halvings to get below 1e-9, so 60 is only a ceiling.
            for (int step = 0; step < 60; ++step) {
                const double mid = 0.5 * (lo + hi);
                if (_dead_at(f, mid, sl) == d_cur)
                    lo = mid;
                else
                    hi = mid;
                if (hi - lo < 1e-9) break;
            }
            const DeadSet d_lo = _dead_at(f, lo, sl);
            const DeadSet d_hi = _dead_at(f, hi, sl);
            // Takes the side of the change on which more is dead: lo when the set shrinks, hi
            // otherwise.
            const double ev = d_hi.size() < d_lo.size() ? lo : hi;
            // A change this close to the last one or to the slab's end is covered by the level
            // already there.
            if (ev - cur < 1e-7 || t1 - ev < 1e-7) break;
            out.push_back(ev);
            // The search goes on from hi, past the change, with the set that holds there.
            cur = hi;
            d_cur = d_hi;
        }
        out.push_back(t1);
    }
    return out;
}

// True when the outline runs straight on through vertex i. The cross product divided by both
// lengths is the sine of the turn; the positive dot product rules out an edge that folds back on
// itself. Edges shorter than 1e-9 have no usable direction.
bool SolidBuilder::_collinear(const Pts& body, int i) {
    const size_t n = body.size();
    if (n == 0) return false;
    const Pt& p = body[size_t(i) % n];
    const Pt& prv = body[(size_t(i) + n - 1) % n];
    const Pt& nxt = body[(size_t(i) + 1) % n];
    const double ix = p.x - prv.x, iy = p.y - prv.y;
    const double ox = nxt.x - p.x, oy = nxt.y - p.y;
    const double li = std::hypot(ix, iy), lo = std::hypot(ox, oy);
    if (li < 1e-9 || lo < 1e-9) return false;
    return ix * ox + iy * oy > 0 && std::abs(ix * oy - iy * ox) < STEP_PARALLEL_SIN * li * lo;
}

const std::vector<int>& SolidBuilder::_collinear_vertices(const QString& f) {
    if (auto it = col_memo_.find(f); it != col_memo_.end()) return it->second;
    const Pts& body = ak_of(f);
    std::vector<int> out;
    for (size_t i = 0; i < body.size(); ++i)
        if (_collinear(body, int(i))) out.push_back(int(i));
    return col_memo_.emplace(f, std::move(out)).first->second;
}

// Measures how far the side line after vertex i lies from the one before it, positive to the left
// of the outgoing edge. For an edge along x, lines y = 0 and then y = 2 give 2. Nothing is
// returned if a line is absent or the vertex is not collinear.
std::optional<double> SolidBuilder::_signed_gap(const Pts& body, const SideLines& lines, int i) const {
    const size_t n = body.size();
    if (n == 0 || lines.size() != n) return std::nullopt;
    const std::optional<SideLine>& p1 = lines[(size_t(i) + n - 1) % n];
    const std::optional<SideLine>& p2 = lines[size_t(i) % n];
    if (!p1 || !p2 || !_collinear(body, i)) return std::nullopt;
    const Pt& v = body[size_t(i) % n];
    const auto closest = [&](const SideLine& pr) {
        // Drops a perpendicular from the vertex onto the line a * x + b * y = c; dividing by the
        // squared length means a and b need not be normalised.
        const double k = (pr.a * v.x + pr.b * v.y - pr.c) / (pr.a * pr.a + pr.b * pr.b);
        return XY{v.x - k * pr.a, v.y - k * pr.b};
    };
    const XY q1 = closest(*p1), q2 = closest(*p2);
    const Pt& nx = body[(size_t(i) + 1) % n];
    const double dx = nx.x - v.x, dy = nx.y - v.y;
    const double ln = std::hypot(dx, dy);
    // ln cannot be zero here, since _collinear has already refused edges that short.
    return ((q2.x - q1.x) * (-dy) + (q2.y - q1.y) * dx) / ln;
}

}  // namespace nc1::solid
