// The outline of a face at a depth: vanished edges of the offset outline
// (cached per depth), the vertex rules, the repair of edges that run
// backwards, 3D edges and wires; the reach and wedge of a bevel column.
//
// The vanishing test relies on IEEE arithmetic without traps: an edge
// without a side line enters as the line (1, 0, 0), parallel lines give
// inf or NaN, and those values simply fail the later comparisons.

#include <algorithm>
#include <cmath>
#include <set>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/solid/solid_detail.hpp"

namespace nc1::solid {

namespace {

// A plain pair for points and directions. The vanishing test uses it in place of XY, which the
// outline code takes for its vertices.
struct V2 {
    double x = 0.0;
    double y = 0.0;
};

// The line p0*x + p1*y = p2. The normal (p0, p1) need not have unit length, so any threshold on an
// angle must divide by the lengths first, as sn() does.
struct Line3 {
    double p0 = 1.0;
    double p1 = 0.0;
    double p2 = 0.0;
};

Line3 line_or_default(const std::optional<SideLine>& l) {
    return l ? Line3{l->a, l->b, l->c} : Line3{};
}

double det(const Line3& p, const Line3& q) { return p.p0 * q.p1 - p.p1 * q.p0; }

// The intersection of two lines; a zero determinant gives inf / NaN.
V2 inter(const Line3& p, const Line3& q) {
    const double D = det(p, q);
    return {(p.p2 * q.p1 - p.p1 * q.p2) / D, (p.p0 * q.p2 - p.p2 * q.p0) / D};
}

// Sine of the angle between two lines; a line with a zero normal gives 0/0
// and fails every angle test.
double sn(const Line3& p, const Line3& q) {
    return std::abs(det(p, q)) / (std::hypot(p.p0, p.p1) * std::hypot(q.p0, q.p1));
}

// Binary search, so the set must be sorted ascending. _dead_edges() ensures this by copying its
// result out of a std::set.
bool in_set(const DeadSet& d, int i) { return std::binary_search(d.begin(), d.end(), i); }

}  // namespace

// The foot of the perpendicular from p on the line a*x + b*y = c. Dividing by a*a + b*b makes it
// right for a normal of any length but zero: for the line (0, 2, 6), that is y = 3, and p = (5,
// 7), k is (14 - 6) / 4 = 2 and the foot is (5, 3).
XY closest(const SideLine& ln, const XY& p) {
    const double k = (ln.a * p.x + ln.b * p.y - ln.c) / (ln.a * ln.a + ln.b * ln.b);
    return {p.x - k * ln.a, p.y - k * ln.b};
}

// ---------------------------------------------------------------------------
// Vanished edges

DeadSet SolidBuilder::_dead_edges(const Pts& body, const SideLines& lines, const std::vector<Edge2D>& hr,
                                  const std::vector<bool>* steep) {
    const int n = int(body.size());
    // Removing one edge must leave at least three, so a triangle has nothing to give. The three
    // arrays run in parallel, entry i describing the edge from point i to point i + 1.
    if (n < 4 || int(lines.size()) != n || int(hr.size()) != n) return {};
    // A cyclic index that also takes -1: C++ keeps the sign in -1 % 5 = -1, so n is added and the
    // remainder taken again, giving 4.
    const auto md = [n](int i) { return ((i % n) + n) % n; };
    std::vector<char> ok(static_cast<size_t>(n));
    int nok = 0;
    for (int i = 0; i < n; ++i) {
        // Only straight edges with a side line take part; arcs never vanish here and never serve
        // as the neighbour of a vanishing edge.
        ok[size_t(i)] = hr[size_t(i)].type == 'L' && lines[size_t(i)].has_value();
        nok += ok[size_t(i)];
    }
    if (nok < 3) return {};
    std::vector<char> sel(static_cast<size_t>(n));
    bool any_sel = false;
    for (int i = 0; i < n; ++i) {
        sel[size_t(i)] = ok[size_t(md(i - 1))] && ok[size_t(i)] && ok[size_t(md(i + 1))];
        any_sel = any_sel || sel[size_t(i)];
    }
    if (!any_sel) return {};

    std::vector<Line3> L(static_cast<size_t>(n));
    std::vector<V2> u(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        L[size_t(i)] = line_or_default(lines[size_t(i)]);
        const Pt& a = body[size_t(i)];
        const Pt& z = body[size_t(md(i + 1))];
        // The floor avoids a division by zero for two equal points; the direction of such an edge
        // then comes out as (0, 0).
        const double ln = std::max(std::hypot(z.x - a.x, z.y - a.y), 1e-12);
        u[size_t(i)] = {(z.x - a.x) / ln, (z.y - a.y) / ln};
    }
    // Length of edge i between its intersections with the lines p and q, measured along the
    // original direction of the edge, so it turns negative once the edge has flipped. An edge that
    // ran from (0, 0) to (10, 0), now cut at x = 6 by p and at x = 4 by q, gives (4 - 6) * 1 = -2.
    const auto signed_len = [&](int p, int i, int q) {
        const V2 S = inter(L[size_t(p)], L[size_t(i)]);
        const V2 E = inter(L[size_t(i)], L[size_t(q)]);
        return (E.x - S.x) * u[size_t(i)].x + (E.y - S.y) * u[size_t(i)].y;
    };
    // All three pairs must meet at a usable angle. The pair p, q counts too, because those two
    // lines meet directly once edge i is gone. A NaN sine makes its comparison false and so keeps
    // the edge.
    const auto angles_ok = [&](int p, int i, int q) {
        return sn(L[size_t(p)], L[size_t(i)]) >= DEAD_MIN_SIN && sn(L[size_t(i)], L[size_t(q)]) >= DEAD_MIN_SIN &&
               sn(L[size_t(p)], L[size_t(q)]) >= DEAD_MIN_SIN;
    };
    // Without a steep vector no edge counts as steep. When given, it must hold n entries, as it is
    // indexed without a check.
    const auto is_steep = [&](int i) { return steep && (*steep)[size_t(i)]; };

    std::vector<char> good(static_cast<size_t>(n));
    int ngood = 0;
    for (int i = 0; i < n; ++i) {
        const int p = md(i - 1), q = md(i + 1);
        good[size_t(i)] = sel[size_t(i)] && signed_len(p, i, q) < DEAD_EPS && angles_ok(p, i, q);
        ngood += good[size_t(i)];
    }
    // With more starting candidates than DEAD_MAX_EDGES the whole face is left alone. The count is
    // taken before steep edges are filtered out below, so steep ones count towards the limit.
    if (ngood == 0 || ngood > DEAD_MAX_EDGES) return {};
    const bool any_steep = steep && std::any_of(steep->begin(), steep->end(), [](bool b) { return b; });
    if (any_steep) {
        ngood = 0;
        for (int i = 0; i < n; ++i) {
            // A steep edge neither vanishes itself nor lets the edge on either side of it vanish.
            if (good[size_t(i)] && (is_steep(md(i - 1)) || is_steep(i) || is_steep(md(i + 1)))) good[size_t(i)] = 0;
            ngood += good[size_t(i)];
        }
        if (ngood == 0) return {};
    }

    // Removal, the most negative edge first; its neighbours may follow.
    std::set<int> dead;
    // Starts with the edges that are too short between their direct neighbours and grows as edges
    // are removed. Dead edges stay in it and are skipped in the loop.
    std::set<int> cand;
    for (int i = 0; i < n; ++i)
        if (good[size_t(i)]) cand.insert(i);
    // Each pass removes one edge and then measures again, because a removal changes what the
    // remaining edges are cut by. There can be no more removals than edges, so n passes are
    // enough.
    for (int pass = 0; pass < n; ++pass) {
        int worst = -1, wp = -1, wq = -1;
        double wl = 0.0;
        for (int i : cand) {
            if (dead.count(i)) continue;
            int p = md(i - 1);
            // Steps over dead edges to the nearest living one. The counter k stops the walk after
            // one full turn.
            for (int k = 0; k < n && dead.count(p); ++k) p = md(p - 1);
            int q = md(i + 1);
            for (int k = 0; k < n && dead.count(q); ++k) q = md(q + 1);
            // Fewer than three different living edges are left around this one, so removing it
            // could not leave a polygon.
            if (p == i || q == i || p == q) continue;
            if (!ok[size_t(p)] || !ok[size_t(q)]) continue;
            // Ok, steep and angle are tested again here, since after a removal p and q may be
            // edges that the first selection never paired with i.
            if (is_steep(i) || is_steep(p) || is_steep(q)) continue;
            if (!angles_ok(p, i, q)) continue;
            const double len = signed_len(p, i, q);
            // The strict comparison keeps the lowest index on equal lengths, as the set is walked
            // in ascending order; this keeps the result reproducible.
            if (len < DEAD_EPS && (worst < 0 || len < wl)) {
                worst = i;
                wl = len;
                wp = p;
                wq = q;
            }
        }
        if (worst < 0) break;
        dead.insert(worst);
        // The two survivors now meet each other instead of the removed edge, so their own lengths
        // have changed and they must be measured in the next pass, even if they were not
        // candidates before.
        cand.insert(wp);
        cand.insert(wq);
        // Reached when only two edges are left; _collapse_ok() then rejects the set because fewer
        // than three survive. With n = 4 this is the second removal.
        if (int(dead.size()) > n - 3) break;
    }
    DeadSet out(dead.begin(), dead.end());
    // All or nothing: if the collapsed polygon does not pass, no edge of the face is treated as
    // vanished.
    if (out.empty() || !_collapse_ok(body, lines, out)) return {};
    return out;
}

// Rebuilds the contour from the surviving edges alone and tests the result. Vertex k is where
// surviving edge k meets the survivor before it; where a side line is missing or the two are
// nearly parallel, the original start point of the edge stands in.
bool SolidBuilder::_collapse_ok(const Pts& body, const SideLines& lines, const DeadSet& dead) {
    const int n = int(body.size());
    std::vector<int> alive;
    for (int i = 0; i < n; ++i)
        if (!in_set(dead, i)) alive.push_back(i);
    if (alive.size() < 3) return false;
    std::vector<XY> verts;
    verts.reserve(alive.size());
    for (size_t k = 0; k < alive.size(); ++k) {
        const int i = alive[k];
        const int a = alive[(k + alive.size() - 1) % alive.size()];
        const std::optional<SideLine>& la = lines[size_t(a)];
        const std::optional<SideLine>& li = lines[size_t(i)];
        if (la && li) {
            const Line3 p = line_or_default(la), q = line_or_default(li);
            if (std::abs(det(p, q)) > 1e-9) {
                const V2 v = inter(p, q);
                verts.push_back({v.x, v.y});
                continue;
            }
        }
        verts.push_back({body[size_t(i)].x, body[size_t(i)].y});
    }
    const double a_new = poly_area(std::span<const XY>(verts));
    const double a_ak = poly_area(std::span<const Pt>(body));
    // The new area must have the sign of the original one, so the contour has not turned inside
    // out, and must not be close to zero. The negated form also rejects a NaN area, which a plain
    // "<= 0" would let through.
    if (!(a_new * a_ak > 0) || std::abs(a_new) < 1e-6) return false;
    // The crossing test is left out above 400 vertices; for those the area test alone decides.
    if (verts.size() <= 400 && _polygon_crosses(verts)) return false;
    return true;
}

// Computed once per face and then kept. Nothing here refreshes an entry, so it matches the contour
// from ak_of(f) only as long as that contour stays as it was at the first call.
const std::vector<Edge2D>& SolidBuilder::hr_of(const QString& f) {
    if (auto it = hr_memo_.find(f); it != hr_memo_.end()) return it->second;
    return hr_memo_.emplace(f, edges_2d(ak_of(f))).first->second;
}

// The key holds _clamp_zone as well as the arguments, so a change of that member leads to an entry
// of its own. _dead_off is read only while an entry is built: a cached entry keeps the dead set it
// was made with.
const std::pair<SideLines, DeadSet>& SolidBuilder::_lines_dead(const QString& f, double tau, std::optional<Slab> sl) {
    auto key = std::make_tuple(f, tau, sl, _clamp_zone);
    if (auto it = _ld.find(key); it != _ld.end()) return it->second;
    const Pts& body = ak_of(f);
    const std::vector<Edge2D>& hr = hr_of(f);
    SideLines lines = _lines(f, tau, sl);
    DeadSet dead;
    if (!_dead_off.count(f)) {
        const double lim = DEAD_MAX_REACH * t.at(f);
        std::vector<bool> steep(body.size());
        // An edge is steep when its bevel reaches further sideways than DEAD_MAX_REACH times the
        // thickness of the face. The bevel stored at point i belongs to the edge that starts
        // there.
        for (size_t i = 0; i < body.size(); ++i) steep[i] = _edge_reach(f, body[i].bev) > lim;
        dead = _dead_edges(body, lines, hr, &steep);
    }
    if (!dead.empty()) _dead_seen.insert(f);
    // Bounded by emptying it whole: by entries, and by the lines held (a
    // long polygonised face stores hundreds of lines per entry).
    if (_ld.size() > 50000 || ld_lines_ > 5000000) {
        // This ends the life of every reference handed out earlier, so callers must not hold one
        // across another call that may fill the cache. It happens before the new entry goes in,
        // which keeps the returned reference valid.
        _ld.clear();
        ld_lines_ = 0;
    }
    // The size must be read before the lines are moved into the cache below.
    ld_lines_ += lines.size();
    return _ld.emplace(std::move(key), std::make_pair(std::move(lines), std::move(dead))).first->second;
}

// Returns a copy, which stays usable when the cache is emptied.
DeadSet SolidBuilder::_dead_at(const QString& f, double tau, std::optional<Slab> sl) {
    return _lines_dead(f, tau, sl).second;
}

// ---------------------------------------------------------------------------
// Outline

std::vector<Edge2D> SolidBuilder::outline(const QString& f, const Pts& body, double tau, bool with_bevel,
                                          std::optional<Slab> sl, bool plain) {
    return _outline(f, body, tau, with_bevel, sl, plain, nullptr);
}

// Places one vertex per contour point by the rules a to e, then lets _stabilise() repair edges
// that run backwards. If raw is given it receives the outline before that repair; it is left
// untouched when with_bevel is false, because that path returns early.
std::vector<Edge2D> SolidBuilder::_outline(const QString& f, const Pts& body, double tau, bool with_bevel,
                                           std::optional<Slab> sl, bool plain, std::vector<Edge2D>* raw) {
    const size_t n = body.size();
    // Compared by address, not by content: an equal copy of the contour counts as foreign,
    // bypasses both caches and gets no vanished edges.
    const bool own = &body == &ak_of(f);
    if (!with_bevel) return own ? hr_of(f) : edges_2d(body);
    const std::vector<Edge2D> hr_copy = own ? std::vector<Edge2D>{} : edges_2d(body);
    const std::vector<Edge2D>& hr = own ? hr_of(f) : hr_copy;

    SideLines lines_copy;
    DeadSet dead;
    const SideLines* lp = nullptr;
    if (own && !plain) {
        const std::pair<SideLines, DeadSet>& ld = _lines_dead(f, tau, sl);
        lp = &ld.first;
        dead = ld.second;
    } else {
        // For a plain outline or a foreign contour the dead set stays empty, so rule a is skipped.
        // The lines still come from the face, which is why a foreign contour must have the same
        // number of points.
        lines_copy = _lines(f, tau, sl);
        lp = &lines_copy;
    }
    // (The cache entry stays put until the next cache call, after this one.)
    const SideLines& lines = *lp;
    if (lines.size() != n)
        throw base::ValueError(std::string("outline: the contour does not have the points of its face"));

    std::vector<XY> vert(n);
    // Set only where the incoming edge ends at another point than the outgoing one starts:
    // steps[i] is that end, vert[i] the start.
    std::vector<std::optional<XY>> steps(n);
    const auto pt_of = [&](size_t i) { return XY{body[i].x, body[i].y}; };
    const auto meet = [](const SideLine& l1, const SideLine& l2) {
        const double d = l1.a * l2.b - l1.b * l2.a;
        return XY{(l1.c * l2.b - l1.b * l2.c) / d, (l1.a * l2.c - l1.c * l2.a) / d};
    };

    for (size_t i = 0; i < n; ++i) {
        const size_t ip = (i + n - 1) % n;
        const std::optional<SideLine>& p1 = lines[ip];
        const std::optional<SideLine>& p2 = lines[i];
        const XY P = pt_of(i);

        // a. Vanished neighbours: the nearest surviving lines meet.
        if (!dead.empty()) {
            size_t j = ip, k = i;
            for (size_t c = 0; c < n && in_set(dead, int(j)); ++c) j = (j + n - 1) % n;
            for (size_t c = 0; c < n && in_set(dead, int(k)); ++c) k = (k + 1) % n;
            if ((j != ip || k != i) && lines[j] && lines[k]) {
                vert[i] = meet(*lines[j], *lines[k]);
                continue;
            }
        }
        // A straight edge too short to have a side line (a point written
        // twice) next to this vertex: the lines on either side of it meet,
        // and it stays a point.
        if (!p1 || !p2) {
            const auto degenerate = [&](size_t e) { return hr[e].type == 'L' && !lines[e]; };
            size_t j = ip, k = i;
            for (size_t c = 0; c < n && degenerate(j); ++c) j = (j + n - 1) % n;
            for (size_t c = 0; c < n && degenerate(k); ++c) k = (k + 1) % n;
            if ((j != ip || k != i) && lines[j] && lines[k] && j != k) {
                const SideLine &l1 = *lines[j], &l2 = *lines[k];
                const double d = l1.a * l2.b - l1.b * l2.a;
                const double nrm = std::hypot(l1.a, l1.b) * std::hypot(l2.a, l2.b);
                // d / nrm is the sine of the angle, so the limit does not depend on the scale of
                // the lines. For nearly parallel lines the intersection would be far away or
                // undefined, and the foot on the outgoing line is used.
                vert[i] = std::abs(d) < 1e-9 * nrm ? closest(l2, P) : meet(l1, l2);
                continue;
            }
        }
        if (p1 && p2) {
            const double d = p1->a * p2->b - p1->b * p2->a;
            const double nrm = std::hypot(p1->a, p1->b) * std::hypot(p2->a, p2->b);
            // b. Step between collinear edges with their own cut planes.
            if (!plain && std::abs(d) < STEP_PARALLEL_SIN * nrm && hr[ip].type == 'L' && hr[i].type == 'L') {
                const XY q1 = closest(*p1, P), q2 = closest(*p2, P);
                const XY pin = pt_of(ip), pout = pt_of((i + 1) % n);
                const double dot = (P.x - pin.x) * (pout.x - P.x) + (P.y - pin.y) * (pout.y - P.y);
                // The positive dot product means the contour carries on forwards at P and does not
                // fold back on itself. With P = (5, 0) on an edge along y = 0 and cut lines y = 1
                // and y = 3, q1 is (5, 1) and q2 is (5, 3); wire() closes the gap of 2 with a
                // connecting edge.
                if (dist(q1, q2) > STEP_MIN_GAP && dot > 0) {
                    steps[i] = q1;
                    vert[i] = q2;
                    continue;
                }
            }
            // c. Two side lines.
            vert[i] = std::abs(d) < 1e-9 * nrm ? closest(*p2, P) : meet(*p1, *p2);
            continue;
        }
        if (p1 || p2) {
            // d. A side line against the circle of the other edge.
            const SideLine& pr = p1 ? *p1 : *p2;
            const Edge2D& other = p1 ? hr[i] : hr[ip];
            const XY q = closest(pr, P);
            if (dist(q, P) < 1e-9) {
                vert[i] = P;
                continue;
            }
            if (!other.circle) {
                // The other edge is a straight edge too short to have a
                // side line: the vertex is the foot on the existing line,
                // and the short edge becomes a connecting edge.
                vert[i] = q;
                continue;
            }
            const Circle2D& C = *other.circle;
            const double ln = std::hypot(pr.a, pr.b);
            const XY uu{-pr.b / ln, pr.a / ln};
            const XY w{q.x - C.cx, q.y - C.cy};
            const double B = w.x * uu.x + w.y * uu.y;
            const double ww = w.x * w.x + w.y * w.y;
            // Points on the line are q + s * uu, which puts them on the circle when s*s + 2*B*s +
            // ww - R*R = 0. For the line x = 3, q = (3, 1) and R = 5 around the origin, B = 1, ww
            // = 10 and D = 16, so s is 3 or -5 and the points are (3, 4) and (3, -4).
            const double D = B * B - (ww - C.R * C.R);
            if (D < 0) {
                // The distance by which the line passes outside the circle. Up to 0.5 is accepted
                // and the vertex becomes the point of the line nearest to the centre; with R = 5
                // and the line x = 5.3 around the origin that is (5.3, 0).
                const double miss = std::sqrt(std::max(ww - B * B, 0.0)) - C.R;
                if (miss > 0.5) throw BuildError(std::string("bevel next to an arc: line does not meet the circle"));
                vert[i] = {q.x - B * uu.x, q.y - B * uu.y};
                continue;
            }
            const double sq = std::sqrt(D);
            const XY c1{q.x + (-B + sq) * uu.x, q.y + (-B + sq) * uu.y};
            const XY c2{q.x + (-B - sq) * uu.x, q.y + (-B - sq) * uu.y};
            const bool s1 = _on_arc(c1, other), s2 = _on_arc(c2, other);
            // If exactly one point lies on the arc itself it wins. If both or neither do, the one
            // nearer to the original point is taken.
            if (s1 != s2)
                vert[i] = s1 ? c1 : c2;
            else
                vert[i] = dist(c2, P) < dist(c1, P) ? c2 : c1;
            continue;
        }
        // e. No side line.
        vert[i] = P;
    }

    // Reads vert through a reference, so the call before _stabilise() and the one after it give
    // different outlines.
    const auto records = [&] {
        std::vector<Edge2D> out(n);
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            out[i] = Edge2D{hr[i].type, vert[i], steps[j] ? *steps[j] : vert[j], hr[i].circle};
        }
        return out;
    };
    if (raw) *raw = records();
    _stabilise(vert, body, lines, hr, steps, dead);
    return records();
}

// Works in place. An edge that has lost its direction gets its ends back as the feet of its
// original points on its own side line; such a projection cannot point against the original edge.
std::vector<XY>& SolidBuilder::_stabilise(std::vector<XY>& vert, const Pts& body, const SideLines& lines,
                                          const std::vector<Edge2D>& hr,
                                          const std::vector<std::optional<XY>>& steps, const DeadSet& dead) {
    const size_t n = vert.size();
    if (n == 0) return vert;
    std::vector<char> frozen(n, 0);
    for (int i : dead) {
        // Both ends of a vanished edge are the meeting point of its survivors. Moving either would
        // pull the collapsed edge open again.
        frozen[size_t(i) % n] = 1;
        frozen[(size_t(i) + 1) % n] = 1;
    }
    std::vector<char> is_dead(n, 0);
    for (int i : dead) is_dead[size_t(i) % n] = 1;
    // Moving a vertex also changes the neighbouring edge, which may then run backwards itself,
    // hence the repetition. The limit of n + 1 passes ends the loop even if two edges keep pulling
    // at the vertex they share.
    for (size_t pass = 0; pass <= n; ++pass) {
        bool moved = false;
        for (size_t i = 0; i < n; ++i) {
            if (hr[i].type != 'L' || !lines[i] || is_dead[i]) continue;
            const SideLine& ln = *lines[i];
            const size_t j = (i + 1) % n;
            const XY e = steps[j] ? *steps[j] : vert[j];
            const double d0x = body[j].x - body[i].x, d0y = body[j].y - body[i].y;
            const double d1x = e.x - vert[i].x, d1y = e.y - vert[i].y;
            const double dot = d0x * d1x + d0y * d1y;
            // Edges that still run forwards are left alone. An original direction (10, 0) that has
            // become (-2, 0) gives -20 and goes on to the repair, as does an edge of zero length.
            if (dot > 1e-12 * (std::hypot(d0x, d0y) * std::hypot(d1x, d1y) + 1e-30)) continue;
            for (size_t k : {i, j}) {
                if (steps[k] || frozen[k]) continue;
                // A vertex next to an arc stays where it is, since the foot on the straight line
                // would generally not lie on the circle.
                if (hr[(k + n - 1) % n].type != 'L' || hr[k].type != 'L') continue;
                const XY q = closest(ln, XY{body[k].x, body[k].y});
                if (dist(q, vert[k]) > 1e-9) {
                    vert[k] = q;
                    moved = true;
                }
            }
        }
        if (!moved) break;
    }
    return vert;
}

// ---------------------------------------------------------------------------
// 3D edges and wires

TopoDS_Edge SolidBuilder::_edge3d(const QString& f, char typ, const XY& a, const XY& z,
                                  const std::optional<Circle2D>& kr, double tau) const {
    // The 2D points are carried to 3D at depth tau first. An arc is then built through three
    // points, its middle being found in 2D and mapped the same way; an arc without a circle
    // becomes its chord.
    const Vec3 A = bod(f, a.x, a.y, tau), Z = bod(f, z.x, z.y, tau);
    if (typ == 'L' || !kr) return edge_line(A, Z);
    const XY m = _arc_mid(a, z, *kr);
    return edge_arc(A, bod(f, m.x, m.y, tau), Z);
}

TopoDS_Wire SolidBuilder::wire(const QString& f, const std::vector<Edge2D>& outl, double tau) const {
    std::vector<TopoDS_Edge> edges;
    const size_t n = outl.size();
    edges.reserve(n + 4);
    for (size_t i = 0; i < n; ++i) {
        const Edge2D& e = outl[i];
        const Vec3 A = bod(f, e.start.x, e.start.y, tau), Z = bod(f, e.end.x, e.end.y, tau);
        // Edges shrunk to a point, such as vanished ones, are left out, as they have no length to
        // build an edge from.
        if ((A - Z).norm() >= 1e-7) {
            try {
                edges.push_back(_edge3d(f, e.type, e.start, e.end, e.circle, tau));
            } catch (const BuildError&) {
                // Only a failed arc gets the message with its position; failures of straight edges
                // pass through unchanged. The point number counts from 1.
                if (e.type != 'A' || !e.circle) throw;
                // Where the arc is, so that its row can be found in the file.
                throw BuildError(QStringLiteral("arc construction failed on face %1 at contour point %2 (near x %3, "
                                                "y %4), radius %5 mm")
                                     .arg(f)
                                     .arg(i + 1)
                                     .arg(base::py::qfmt_g(e.start.x),
                                          base::py::qfmt_g(e.start.y),
                                          base::py::qfmt_g(e.circle->R)));
            }
        }
        // Closes the gaps left by steps between collinear edges. The index wraps, so the last edge
        // is joined to the first as well.
        const XY& nxt = outl[(i + 1) % n].start;
        if (dist(e.end, nxt) > 1e-7) edges.push_back(edge_line(Z, bod(f, nxt.x, nxt.y, tau)));
    }
    return wire_of(edges);
}

// ---------------------------------------------------------------------------
// Reach and wedge of a bevel column

namespace {

// The facets of a column: its own, or one plain facet over the whole
// thickness for a bevel above 0.01 degrees.
nc1::interpreter::Facets facets_of(const nc1::interpreter::Bev& q3, double th) {
    if (q3.facets) return *q3.facets;
    const double w = q3.main;
    // The kink is chosen so that the depth computed below is the full thickness for either sign:
    // th for a positive angle, th - 0 for a negative one.
    if (std::abs(w) > 0.01) return {nc1::interpreter::Facet{w, w > 0 ? th : 0.0}};
    return {};
}

// Drops the sign and caps the angle at 89.9 degrees, where the tangent is about 573, so a reach
// stays finite.
double clamped_tan(double a) { return std::tan(radians(std::min(std::abs(a), 89.9))); }

}  // namespace

// The widest sideways run among the facets, 0 without any. A positive facet covers the depth from
// 0 to its kink, another one from its kink to th. With th = 20, a facet of 30 degrees and kink 8
// gives 8 * 0.577 = 4.6, one of -45 degrees and kink 12 gives 8 * 1 = 8, so the result is 8.
double SolidBuilder::_edge_reach(const QString& f, const nc1::interpreter::Bev& q3) const {
    const double th = t.at(f);
    double out = 0.0;
    for (const nc1::interpreter::Facet& fc : facets_of(q3, th)) {
        const double d = fc.angle > 0 ? fc.kink : th - fc.kink;
        out = std::max(out, d * clamped_tan(fc.angle));
    }
    return out;
}

// The same walk, but with the area of the triangle each facet cuts from the cross-section, depth
// times reach over two. The two facets above give 18.5 and 32, and the larger is returned, not the
// sum.
double SolidBuilder::_edge_wedge(const QString& f, const nc1::interpreter::Bev& q3) const {
    const double th = t.at(f);
    double out = 0.0;
    for (const nc1::interpreter::Facet& fc : facets_of(q3, th)) {
        const double d = fc.angle > 0 ? fc.kink : th - fc.kink;
        out = std::max(out, 0.5 * d * d * clamped_tan(fc.angle));
    }
    return out;
}

}  // namespace nc1::solid
