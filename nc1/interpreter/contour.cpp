// Contour points of AK and IK blocks and the corner relief decisions.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"
#include "nc1/interpreter/detail.hpp"

#include "base/text.hpp"

namespace nc1::interpreter {

using detail::wrap;

namespace {

// Rows with suffix t or w describe a circle or an arc beside the outline. contour_points and
// contour_notes leave them out of the list of outline corners, so a row wrongly classed here
// changes the shape itself.
bool is_info(const nc1::ContourPoint& p) { return p.y_suffix == u"t" || p.y_suffix == u"w"; }

double contour_dist(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

// A NaN coordinate or radius makes the comparison false, so damaged rows count as off the circle.
bool on_circle(double px, double py, double cx, double cy, double rr) {
    return std::abs(contour_dist(px, py, cx, cy) - rr) < RELIEF_TOL;
}

// The points of a point list in x order, to find the first point (lowest
// index) that passes a test near a given x without a pass over the list.
class PointsByX {
public:
    explicit PointsByX(std::span<const Pt> pts) {
        // A NaN x has no place in a sorted order and would upset both the sort and the binary
        // search. Points with a non-finite x therefore go to odd_, which first() still offers to
        // the test.
        for (qsizetype i = 0; i < qsizetype(pts.size()); ++i)
            if (std::isfinite(pts[size_t(i)].x))
                by_x_.push_back({pts[size_t(i)].x, i});
            else
                odd_.push_back(i);
        // Pairs compare by x and then by index, so points that share an x stand in list order.
        std::stable_sort(by_x_.begin(), by_x_.end());
    }
    // The lowest index i with |x_i - x| <= reach and test(i), or -1.
    template <class Test>
    qsizetype first(double x, double reach, Test test) const {
        qsizetype best = -1;
        auto consider = [&](qsizetype i) {
            // The index is compared before the test runs, because matches arrive in x order rather
            // than list order. With hits at indices 7, 2 and 5, best goes from 7 to 2, and 5 is
            // turned down without calling the test.
            if ((best < 0 || i < best) && test(i)) best = i;
        };
        // The window is made slightly wider than asked so that rounding in x - reach cannot cut
        // off a point on the limit. The test still decides, so the extra width admits nothing by
        // itself.
        reach = reach * (1.0 + 1e-12) + 1e-9;
        if (std::isfinite(x) && std::isfinite(reach)) {
            // Index -1 sorts before every real index, so entries whose x equals the lower bound
            // exactly are included.
            auto it = std::lower_bound(by_x_.begin(), by_x_.end(), std::make_pair(x - reach, qsizetype(-1)));
            for (; it != by_x_.end() && it->first <= x + reach; ++it) consider(it->second);
        } else {
            // A non-finite x or reach gives no usable window, so the whole index is tried and the
            // answer stays that of a plain pass.
            for (const auto& e : by_x_) consider(e.second);
        }
        for (qsizetype i : odd_) consider(i);
        return best;
    }

private:
    std::vector<std::pair<double, qsizetype>> by_x_;
    std::vector<qsizetype> odd_;
};

// The ordinary rows of a contour sorted by x, so that the rows near a circle
// are found without a pass over the whole contour for every info row. The
// tests applied to the rows found are the plain ones.
class OrdinaryRows {
public:
    // Keeps a view of the rows and indices into them, not copies. The contour's points must
    // outlive this object and must not be reordered or resized while it is in use.
    explicit OrdinaryRows(std::span<const nc1::ContourPoint> rows) : rows_(rows) {
        for (qsizetype i = 0; i < qsizetype(rows.size()); ++i) {
            const nc1::ContourPoint& q = rows[size_t(i)];
            if (is_info(q)) continue;
            if (std::isfinite(q.x))
                by_x_.push_back({q.x, i});
            else
                odd_.push_back(i);
        }
        std::stable_sort(by_x_.begin(), by_x_.end());
    }

    // Number of ordinary rows on the circle, counting stops at `limit`.
    int count_on(double cx, double cy, double rr, int limit) const {
        // visit returns false once n reaches the limit, which ends the search at once. The result
        // is thus exact below the limit and otherwise means "at least this many".
        int n = 0;
        auto visit = [&](qsizetype i) {
            const nc1::ContourPoint& q = rows_[size_t(i)];
            if (on_circle(q.x, q.y, cx, cy, rr)) ++n;
            return n < limit;
        };
        // A row on the circle can lie as far as rr + RELIEF_TOL from cx in x. The small excess
        // guards that bound against rounding, and on_circle makes the real decision.
        const double reach = (rr + RELIEF_TOL) * (1.0 + 1e-12) + 1e-9;
        if (!std::isfinite(cx) || !std::isfinite(reach)) {
            for (const auto& e : by_x_)
                if (!visit(e.second)) return n;
        } else {
            auto it = std::lower_bound(by_x_.begin(), by_x_.end(), std::make_pair(cx - reach, qsizetype(-1)));
            for (; it != by_x_.end() && it->first <= cx + reach; ++it)
                if (!visit(it->second)) return n;
        }
        for (qsizetype i : odd_)
            if (!visit(i)) return n;
        return n;
    }

private:
    std::span<const nc1::ContourPoint> rows_;
    std::vector<std::pair<double, qsizetype>> by_x_;
    std::vector<qsizetype> odd_;
};

// Tells an info row that describes the arc between its two neighbours from one that describes a
// relief circle. Both neighbours must be ordinary rows in the list itself. The first and last rows
// fail because the search does not wrap around the contour.
bool tangent_row(std::span<const nc1::ContourPoint> points, qsizetype i, const OrdinaryRows& ordinary) {
    const qsizetype n = qsizetype(points.size());
    if (i < 0 || i >= n) return false;
    const nc1::ContourPoint& p = points[size_t(i)];
    if (!is_info(p) || i == 0 || i + 1 >= n) return false;
    const nc1::ContourPoint& A = points[size_t(i - 1)];
    const nc1::ContourPoint& B = points[size_t(i + 1)];
    if (is_info(A) || is_info(B)) return false;
    const double R = A.radius;
    // The radii are compared with their signs: 5.00 and 5.005 agree, 5 and -5 do not. The
    // condition is written as a negated conjunction so that a NaN in it rejects the row.
    if (!(std::abs(R) > 1e-6 && std::abs(R - p.radius) < 0.01 && contour_dist(A.x, A.y, B.x, B.y) > 1e-6)) return false;
    if (p.y_suffix == u"t") return true;
    const double rr = std::abs(p.radius);
    // For suffix w the circle itself has to decide. If both neighbours lie on it, or two ordinary
    // rows anywhere in the contour do, the row is taken as a relief circle and not as a tangent
    // row.
    if (on_circle(A.x, A.y, p.x, p.y, rr) && on_circle(B.x, B.y, p.x, p.y, rr)) return false;
    return ordinary.count_on(p.x, p.y, rr, 2) <= 1;
}

}  // namespace

// Builds a fresh sorted index for each call. Code that asks about many rows of one contour should
// share one index through tangent_row, as relief_circles does.
bool is_tangent_row(std::span<const nc1::ContourPoint> points, qsizetype i) {
    return tangent_row(points, i, OrdinaryRows(points));
}

// Keeps an info row as a relief circle when it has a radius, is not a tangent row and has at least
// one ordinary row on its circle. Circles come out in row order and repeats are kept;
// contour_points settles those through its used marks.
std::vector<Circle> relief_circles(const nc1::Contour& c) {
    std::vector<Circle> out;
    const std::span<const nc1::ContourPoint> rows(c.points);
    // The index is built at the first info row that has a radius, so contours without one skip the
    // sorting.
    std::optional<OrdinaryRows> ordinary;
    for (qsizetype i = 0; i < qsizetype(rows.size()); ++i) {
        const nc1::ContourPoint& p = rows[size_t(i)];
        if (!is_info(p) || !(std::abs(p.radius) > 0)) continue;
        if (!ordinary) ordinary.emplace(rows);
        if (tangent_row(rows, i, *ordinary)) continue;
        const double rr = std::abs(p.radius);
        if (ordinary->count_on(p.x, p.y, rr, 1) > 0) out.push_back({p.x, p.y, rr});
    }
    return out;
}

// Returns the indices, in cyclic order, of the unbroken stretch of points on the circle around
// pos. With n = 6, pos = 3 and points 2, 3 and 4 on the circle, the backward walk takes 2, the
// forward walk takes 3 and 4, and the result is 2, 3, 4. The result is empty when neither pos nor
// the point before it is on the circle.
std::vector<qsizetype> _relief_run(std::span<const Pt> pts, qsizetype pos, double cx, double cy, double rr) {
    const qsizetype n = qsizetype(pts.size());
    if (n == 0) return {};
    auto P = [&](qsizetype i) -> const Pt& { return pts[size_t(wrap(i, n))]; };
    auto on = [&](qsizetype i) { return on_circle(P(i).x, P(i).y, cx, cy, rr); };
    // Points taken in at the ends of the run may miss the circle by more than the tolerance, but
    // must stay within two radii of its centre.
    auto near_circle = [&](qsizetype i) { return contour_dist(P(i).x, P(i).y, cx, cy) <= 2.0 * rr; };
    // The run is one cyclic interval: `start` and `len`.
    qsizetype start = wrap(pos, n), len = 0;
    // Membership is measured as the cyclic distance from start, so it also holds for a run that
    // crosses the end of the list.
    auto in_run = [&](qsizetype i) { return wrap(i - start, n) < len; };
    // pos may equal n when the info row follows the last point; P wraps it to the first. The len <
    // n limit stops the walk when the whole contour lies on the circle.
    for (qsizetype i = pos - 1; len < n && on(i); --i) {
        start = wrap(i, n);
        ++len;
    }
    if (len == 0) start = wrap(pos, n);
    for (qsizetype i = pos; len < n && on(i) && !in_run(i); ++i) ++len;
    // A point's radius belongs to the edge leaving it. If the last point's arc has the circle's
    // radius, the end of that arc joins the run; likewise a preceding point whose arc enters the
    // run. At least two points must be outside beforehand, so the two extensions cannot claim the
    // same one.
    if (len > 0 && len < n - 1) {
        const qsizetype last = start + len - 1;
        const qsizetype nxt = last + 1;
        if (std::abs(std::abs(P(last).r) - rr) < 0.01 && !in_run(nxt) && near_circle(nxt)) ++len;
        const qsizetype first_i = start - 1;
        if (std::abs(std::abs(P(first_i).r) - rr) < 0.01 && !in_run(first_i) && near_circle(first_i)) {
            start = wrap(first_i, n);
            ++len;
        }
    }
    std::vector<qsizetype> run;
    run.reserve(size_t(len));
    for (qsizetype k = 0; k < len; ++k) run.push_back(wrap(start + k, n));
    return run;
}

// Both limits must hold: the radius limit derived from t and, where dims has a positive entry, a
// fraction of the smallest one. A NaN radius fails.
bool relief_size_ok(double rr, std::optional<double> t, const std::optional<Dims>& dims) {
    // A missing t counts as zero, so the t term adds nothing and RELIEF_MIN_R takes over in the
    // maximum.
    const double th = t ? *t : 0.0;
    const double limit = std::min(RELIEF_MAX_R, std::max(RELIEF_MIN_R, RELIEF_MAX_R_T * th));
    if (!(rr <= limit + 1e-9)) return false;
    if (dims && !dims->empty()) {
        // Missing, zero and negative dimensions are skipped, since a zero would make the fraction
        // test refuse every real radius. If none is positive the test is left out.
        double side = 0.0;
        bool any = false;
        for (const std::optional<double>& d : *dims)
            if (d && *d > 0 && (!any || *d < side)) {
                side = *d;
                any = true;
            }
        if (any && !(rr <= RELIEF_MAX_FRAC * side)) return false;
    }
    return true;
}

// Returns one flag per circle, in the order of circ. A flag is set when the circle passes
// relief_size_ok and its centre holds a corner between two straight edges that turns against the
// contour's direction with a wide enough wedge. Fewer than three points leave the flags false.
std::vector<bool> reflex_relief_flags(const nc1::Contour& c, std::span<const Circle> circ, std::span<const Pt> pts,
                                      std::optional<double> t, const std::optional<Dims>& dims) {
    std::vector<bool> flags(circ.size(), false);
    const qsizetype n = qsizetype(pts.size());
    if (circ.empty() || n < 3) return flags;
    // The sign of the area removes the effect of the listing direction. For an IK contour it is
    // reversed, because the material lies on the other side of the outline.
    double s = area(pts) > 0 ? 1.0 : -1.0;
    if (c.kind == u"IK") s = -s;
    const PointsByX by_x(pts);
    for (size_t k = 0; k < circ.size(); ++k) {
        const Circle& cc = circ[k];
        if (!relief_size_ok(cc.r, t, dims)) continue;
        // contour_points puts the collapsed corner on the circle's centre, which is why a point is
        // sought there. If several are within 0.02, the lowest index wins.
        const qsizetype qi = by_x.first(cc.cx, 0.02, [&](qsizetype i) {
            return contour_dist(pts[size_t(i)].x, pts[size_t(i)].y, cc.cx, cc.cy) <= 0.02;
        });
        if (qi < 0) continue;
        const Pt& q = pts[size_t(qi)];
        // Points that coincide with q are stepped over, because they would give an edge without a
        // direction. The result is null when every other point coincides with q.
        auto neighbour = [&](int dir) -> const Pt* {
            for (qsizetype step = 1; step < n; ++step) {
                const Pt& p = pts[size_t(wrap(qi + dir * step, n))];
                if (contour_dist(p.x, p.y, q.x, q.y) > 1e-6) return &p;
            }
            return nullptr;
        };
        const Pt* p0 = neighbour(-1);
        const Pt* p1 = neighbour(+1);
        // p0's radius is that of the edge into q and q's radius that of the edge out of it, so
        // this demands two straight edges.
        if (!p0 || !p1 || std::abs(p0->r) > 1e-6 || std::abs(q.r) > 1e-6) continue;
        // The sign of the cross product gives the turn at q. With s = 1, p0 (0, 0), q (10, 0) and
        // p1 (10, -10), cross is -100 and ln is 100, so the corner passes. Scaling the threshold
        // by ln makes it a limit on the sine of the turn, independent of edge length.
        const double cross = (q.x - p0->x) * (p1->y - q.y) - (q.y - p0->y) * (p1->x - q.x);
        const double ln = contour_dist(q.x, q.y, p0->x, p0->y) * contour_dist(p1->x, p1->y, q.x, q.y);
        if (!(ln > 1e-9 && cross * s < -1e-6 * ln)) continue;
        // The cosine is taken between the edges seen from q; the corner above gives 0, a wedge of
        // 90 degrees. Rounding can push the quotient just past 1 or -1, where acos would return
        // NaN, hence the clamp.
        const double cosw =
            std::clamp(((p0->x - q.x) * (p1->x - q.x) + (p0->y - q.y) * (p1->y - q.y)) / ln, -1.0, 1.0);
        const double wedge = std::acos(cosw) * (180.0 / std::numbers::pi);
        flags[k] = wedge >= RELIEF_MIN_WEDGE_DEG;
    }
    return flags;
}

namespace detail {

// Removes entry ('A') and exit ('B') points that contour_points set around a corner when they add
// nothing to the outline. It relies on role and rr, and on the corner standing next to its entry
// and exit.
void drop_redundant_ends_in_place(Pts& pts) {
    // One pass in list order; a point is examined once, and a deletion only
    // changes the neighbours of the points after it. The points kept so far
    // are pts[0, w).
    const size_t n = pts.size();
    size_t w = 0;
    for (size_t j = 0; j < n; ++j) {
        const Pt q = pts[j];
        // Counts the points kept so far plus those not yet passed, q included. With w = 2, j = 3
        // and n = 5 there are 4 left, so q may go; at 3 nothing more is dropped and the outline
        // keeps an area to enclose.
        const size_t total = w + (n - j);
        bool drop = false;
        if (total > 3 && q.role) {
            // The list is cyclic. Until a point has been kept, the predecessor is the last point
            // of the list; after the last point comes pts[0], by then the first kept one.
            const Pt& P = w == 0 ? pts[n - 1] : pts[w - 1];
            const Pt& Z = j + 1 < n ? pts[j + 1] : pts[0];
            const double lu = contour_dist(q.x, q.y, P.x, P.y), lv = contour_dist(Z.x, Z.y, q.x, q.y);
            const bool straight = std::abs(P.r) < 1e-6 && std::abs(q.r) < 1e-6 && lu > 1e-9 && lv > 1e-9;
            // q merely splits one edge: it lies on the segment between its neighbours and the
            // bevel is equal on both sides of it.
            const bool same_edge =
                straight && _on_segment(P, q, Z) && std::abs(P.bev.angle() - q.bev.angle()) < 1e-9;
            const bool is_a = q.role == 'A';
            // The length measured is that of the edge leading away from the corner: the incoming
            // one for an entry, the outgoing one for an exit. With rr = 6, such an edge shorter
            // than 2 counts as a stub.
            const bool stub = straight && (is_a ? lu : lv) < q.rr / 3.0;
            // Cc is the neighbour on the corner's side and Nb the outer one. If Nb is within rr +
            // 0.5 of the corner, the outline can run there directly; with rr = 6, a neighbour at
            // 6.4 makes q redundant.
            const Pt& Cc = is_a ? Z : P;
            const Pt& Nb = is_a ? P : Z;
            const bool inside = straight && contour_dist(Nb.x, Nb.y, Cc.x, Cc.y) <= q.rr + 0.5;
            drop = same_edge || stub || inside;
        }
        if (!drop) pts[w++] = q;
    }
    pts.resize(w);
    // The marks serve this pass alone, so they are cleared and the points leave as plain ones.
    for (Pt& p : pts) {
        p.rr = 0.0;
        p.role = 0;
    }
}

}  // namespace detail

// Turns the rows of a contour into a cyclic list of points in which each point carries the radius
// and bevel of the edge leaving it. Relief runs are replaced by sharp corners, then the list is
// cleaned. The result may be empty.
Pts contour_points(const nc1::Contour& c, std::optional<double> t, std::optional<double> t_alt) {
    const std::vector<Circle> circles = relief_circles(c);
    struct Info {
        double x, y, r;
        qsizetype pos;
    };
    std::vector<Info> infos;
    Pts pts;
    pts.reserve(c.points.size());
    // An outer contour's radii are relative to its direction: the points
    // carry the absolute sense of each arc.
    const double sense = nc1::arc_sense(c);
    for (const nc1::ContourPoint& row : c.points) {
        if (is_info(row)) {
            // The position stored is the index of the next ordinary point, where _relief_run
            // starts its search. It equals the point count for an info row after the last one.
            infos.push_back({row.x, row.y, std::abs(row.radius), qsizetype(pts.size())});
            continue;
        }
        Pt p;
        p.x = row.x;
        p.y = row.y;
        p.r = row.radius * sense;
        p.bev = bevel_value(row, t, t_alt);
        pts.push_back(p);
    }
    const qsizetype n = qsizetype(pts.size());

    // Collapse every relief run to one sharp corner at its centre. The info
    // rows and the points are looked up through their x order.
    std::vector<std::pair<double, qsizetype>> info_x;
    for (qsizetype k = 0; k < qsizetype(infos.size()); ++k)
        if (std::isfinite(infos[size_t(k)].x)) info_x.push_back({infos[size_t(k)].x, k});
    std::stable_sort(info_x.begin(), info_x.end());
    auto first_info = [&](const Circle& cc) {
        qsizetype best = -1;
        // The search window of 2e-9 is wider than the 1e-9 test inside the loop, so rounding at
        // its edges loses no match. Of several equal info rows the earliest is taken, which sends
        // repeated circles to the same position.
        auto it = std::lower_bound(info_x.begin(), info_x.end(), std::make_pair(cc.cx - 2e-9, qsizetype(-1)));
        for (; it != info_x.end() && it->first <= cc.cx + 2e-9; ++it) {
            const Info& in = infos[size_t(it->second)];
            if (std::abs(in.x - cc.cx) < 1e-9 && std::abs(in.y - cc.cy) < 1e-9 && std::abs(in.r - cc.r) < 1e-9 &&
                (best < 0 || it->second < best))
                best = it->second;
        }
        return best < 0 ? qsizetype(0) : infos[size_t(best)].pos;
    };
    // This index and the runs hold positions in pts, so pts must stay unchanged until the
    // replacements have been merged into list.
    const PointsByX pts_x(pts);
    auto first_on_circle = [&](const Circle& cc) {
        return pts_x.first(cc.cx, cc.r + RELIEF_TOL, [&](qsizetype i) {
            return on_circle(pts[size_t(i)].x, pts[size_t(i)].y, cc.cx, cc.cy, cc.r);
        });
    };
    std::vector<char> used(size_t(n), 0);
    std::vector<qsizetype> placed_at;  // index of each replacement
    std::vector<Pts> replacements;
    for (const Circle& cc : circles) {
        if (n == 0) break;
        const qsizetype pos = first_info(cc);
        std::vector<qsizetype> run = _relief_run(pts, pos, cc.cx, cc.cy, cc.r);
        // The info row need not stand beside its points. If no run is found there, the first point
        // anywhere on the circle is replaced by the corner on its own.
        if (run.empty()) {
            const qsizetype k = first_on_circle(cc);
            if (k < 0) continue;
            run.push_back(k);
        }
        // A point can belong to one replacement. When runs overlap, the earlier circle wins and
        // the later one is skipped whole, which also disposes of repeated circles.
        if (std::any_of(run.begin(), run.end(), [&](qsizetype i) { return used[size_t(i)] != 0; })) continue;
        const Pt& A = pts[size_t(run.front())];
        const Pt& B = pts[size_t(run.back())];
        Pt corner;
        corner.x = cc.cx;
        corner.y = cc.cy;
        // The edge leaving the corner leads to the last point of the run and takes over that
        // point's bevel.
        corner.bev = B.bev;
        Pts rep;
        if (run.size() == 1) {
            rep.push_back(corner);
        } else {
            const Pt& before = pts[size_t(wrap(run.front() - 1, n))];
            Pt entry;
            entry.x = A.x;
            entry.y = A.y;
            entry.bev = A.bev;
            // If the straight edge before the run, extended through A, leads to the centre, A just
            // splits that edge. Giving it the same bevel lets drop_redundant_ends_in_place
            // recognise and remove it.
            if (std::abs(before.r) < 1e-6 && _on_segment(before, A, XY{cc.cx, cc.cy})) entry.bev = before.bev;
            entry.rr = cc.r;
            entry.role = 'A';
            // The exit is a full copy of B, so the edge that leaves the run keeps its radius and
            // bevel.
            Pt exit = B;
            exit.rr = cc.r;
            exit.role = 'B';
            // A run of two or more points becomes these three, however long it was.
            rep = {entry, corner, exit};
        }
        for (qsizetype i : run) used[size_t(i)] = 1;
        // The replacement goes where the run begins. For a run 5, 0, 1 in a list of six, points 0
        // and 1 are left out and the three new points stand at the end, which keeps the cyclic
        // order.
        placed_at.push_back(run.front());
        replacements.push_back(std::move(rep));
    }
    Pts list;
    if (replacements.empty()) {
        list = std::move(pts);
    } else {
        std::vector<qsizetype> rep_of(size_t(n), -1);
        for (size_t k = 0; k < placed_at.size(); ++k) rep_of[size_t(placed_at[k])] = qsizetype(k);
        list.reserve(size_t(n) + 2 * replacements.size());
        for (qsizetype i = 0; i < n; ++i) {
            if (rep_of[size_t(i)] >= 0) {
                const Pts& rep = replacements[size_t(rep_of[size_t(i)])];
                list.insert(list.end(), rep.begin(), rep.end());
            } else if (!used[size_t(i)]) {
                list.push_back(pts[size_t(i)]);
            }
        }
    }

    // The list closes on itself, so a last point repeating the first would form an edge of no
    // length.
    if (list.size() > 1 && contour_dist(list.back().x, list.back().y, list.front().x, list.front().y) < 1e-6) list.pop_back();
    detail::merge_near_points(list);
    detail::remove_spikes_in_place(list);
    // This pass clears rr and role, so any step that needs those marks has to come before it.
    detail::drop_redundant_ends_in_place(list);
    // A radius that lifts its edge by less than a micrometre (a damaged row
    // may carry 9.9e25) is a straight edge.
    for (size_t i = 0; i < list.size(); ++i) {
        Pt& p = list[i];
        // The chord runs to the next point, wrapping at the end. It is measured after the
        // cleaning, because removed points change which neighbour an arc ends at.
        const Pt& q = list[(i + 1) % list.size()];
        if (std::abs(p.r) > 1e-6 && flat_arc(p.r, contour_dist(p.x, p.y, q.x, q.y))) p.r = 0.0;
    }
    return list;
}

// Reports what the reading has to repair or reinterpret, as text; the contour is left as it is. It
// works on the ordinary rows as written, before any relief run is collapsed.
QStringList contour_notes(const nc1::Contour& c) {
    // Two figures written to 0.01 mm: two points, or a half chord and a
    // radius written for it, may come out that much apart.
    constexpr double written = 0.02;
    QStringList out;
    std::vector<const nc1::ContourPoint*> rows;
    rows.reserve(c.points.size());
    for (const nc1::ContourPoint& p : c.points)
        if (!is_info(p)) rows.push_back(&p);
    const QString kind = c.kind.isEmpty() ? QStringLiteral("AK") : c.kind;
    const auto line = [](const nc1::ContourPoint& p) {
        return p.line_no > 0 ? QString::number(p.line_no) : QStringLiteral("?");
    };
    const auto at = [](const nc1::ContourPoint& p) {
        return QStringLiteral("(%1, %2)").arg(base::py::qfmt_f(p.x, 2), base::py::qfmt_f(p.y, 2));
    };
    // The outline is closed by the edge from its last row to its first. A
    // last row that repeats the first states no edge; one with a radius
    // states its arc back to the first (a circle of two rows). Any other
    // last row leaves the closing edge to the reading: a repair, named; one
    // over more than the rounding of written figures is an edge the file
    // does not state.
    if (rows.size() >= 3) {
        const nc1::ContourPoint& a = *rows.front();
        const nc1::ContourPoint& z = *rows.back();
        const double gap = contour_dist(a.x, a.y, z.x, z.y);
        // A gap of 0.35 is reported as WARN, one of 0.015 as NOTE.
        if (gap >= 1e-6 && !(std::abs(z.radius) > 1e-6)) {
            const bool beyond = !(gap <= written);
            out.append(QStringLiteral("%1: contour (%2) of face %3 does not return to its start: its last row (line "
                                      "%4, at %5) ends %6 mm from its first (line %7, at %8); %9")
                           .arg(beyond ? QStringLiteral("WARN") : QStringLiteral("NOTE"), kind, c.face, line(z), at(z),
                                base::py::qfmt_f(gap, 2), line(a), at(a),
                                beyond ? QStringLiteral("it is closed by a straight edge between them, which the "
                                                        "file does not state")
                                       : QStringLiteral("closed by a straight edge between them (the rounding of "
                                                        "written figures)")));
        }
    }
    for (size_t i = 0; i < rows.size(); ++i) {
        const nc1::ContourPoint& a = *rows[i];
        // The modulo includes the closing edge from the last row to the first.
        const nc1::ContourPoint& b = *rows[(i + 1) % rows.size()];
        const double r = std::abs(a.radius), half = contour_dist(a.x, a.y, b.x, b.y) / 2.0;
        // A chord longer than twice the radius cannot be spanned. For radius 5.00, a chord of
        // 10.03 has half 5.015 and passes within the rounding, while 10.10 has half 5.05, above
        // 5.02, and is reported. Straight edges and non-finite radii are passed over.
        if (!(r > 1e-6) || !std::isfinite(r) || !(half > r + written)) continue;
        out.append(QStringLiteral("WARN: contour (%1) of face %2 at line %3: the arc's radius %4 mm is shorter than "
                                  "half its chord %5 mm from (%6, %7) to (%8, %9): no arc of that radius joins the "
                                  "points; the edge is built as the half circle on the chord")
                       .arg(kind, c.face, line(a), base::py::qfmt_f(r, 2), base::py::qfmt_f(half, 2),
                            base::py::qfmt_f(a.x, 2), base::py::qfmt_f(a.y, 2), base::py::qfmt_f(b.x, 2),
                            base::py::qfmt_f(b.y, 2)));
    }
    return out;
}

}  // namespace nc1::interpreter
