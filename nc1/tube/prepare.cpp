// Round tube geometry: the seam of the development, end-run replacement and
// collinear merging, the end-plane fit, the preparation of an unrolled outer
// contour and the end angles of a degenerate contour band.

#include <algorithm>
#include <cmath>
#include <limits>

#include <Eigen/Dense>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "nc1/tube/tube.hpp"
#include "nc1/tube/tube_detail.hpp"

namespace nc1::tube {

namespace {


// Compares with "start" exactly; any other kind string is handled as the tube's end by the callers
// below.
bool is_start(const QString& kind) { return kind == QLatin1String("start"); }

// One end of a seam-closing edge completed onto the seam line T.
struct Completion {
    // Empty when the end already lies within 1e-09 of the seam line, so there is nothing to
    // insert.
    std::optional<Vertex> point{};
    // True when the point takes the place of the old vertex; false keeps both, joined by a short
    // extra edge.
    bool drop = false;
    // Set when the x on the seam is just the vertex's own x, with no crossing or counterpart to
    // support it. It feeds the warning count.
    bool moved = false;
};

// Completes vertex k, whose neighbour outside the edge is nb. A vertex beyond the development is
// cut back where its straight outer edge crosses T: with s = -2, a neighbour at s = 6 and T = 0,
// fr = 2 / 8 = 0.25 of the way. Without such a crossing it slides to T at its own x and counts as
// moved.
Completion complete(const Poly& v, size_t k, size_t nb, double T, bool T_is_zero, double P, double lim) {
    const Vertex& q = v[k];
    if (std::abs(q.s - T) < 1e-09) return {};
    const bool beyond = T_is_zero ? q.s < 0 : q.s > P;
    if (beyond) {
        const Vertex& o = v[nb];
        if (std::abs(o.r) < 1e-06 && std::abs(q.r) < 1e-06 && (o.s - T) * (q.s - T) < 0) {
            const double fr = (T - q.s) / (o.s - q.s);
            return {vtx(q.x + fr * (o.x - q.x), T), true, false};
        }
        return {vtx(q.x, T), true, true};
    }
    // The lines s = 0 and s = P are the same line on the tube, so a vertex already on the opposite
    // line shows the x at which this end should meet the seam. The nearest in x wins, and it is
    // accepted up to 10 * lim away.
    const double opp = P - T;
    std::optional<double> xo;
    for (const Vertex& w : v)
        if (std::abs(w.s - opp) < 1e-09 && (!xo || std::abs(w.x - q.x) < std::abs(*xo - q.x))) xo = w.x;
    if (xo && std::abs(*xo - q.x) <= 10.0 * lim) return {vtx(*xo, T), false, false};
    return {vtx(q.x, T), true, true};
}

}  // namespace

// ---------------------------------------------------------------------------
// Seam

std::optional<std::pair<double, double>> seam_slit(const Poly& poly, double P, const std::pair<double, double>& xr) {
    // Looks for the slit on the cross-section at mid-length xm: crossings of the contour with x =
    // xm are paired into covered stretches of the circumference, and the widest gap between them
    // is returned as (start, width).
    const double xm = (xr.first + xr.second) / 2.0;
    const size_t n = poly.size();
    std::vector<double> cr;
    for (size_t i = 0; i < n; ++i) {
        const Vertex& a = poly[i];
        if (is_arc(a)) continue;
        const Vertex& b = poly[(i + 1) % n];
        const double x1 = a.x, s1 = a.s, x2 = b.x, s2 = b.s;
        // The half-open test counts a vertex lying exactly at xm once for the two edges that pass
        // through it, and it excludes edges of constant x, so the division never has a zero
        // denominator.
        if ((x1 <= xm && xm < x2) || (x2 <= xm && xm < x1)) cr.push_back(s1 + (s2 - s1) * (xm - x1) / (x2 - x1));
    }
    const Intervals pr = _pairs(std::move(cr));
    if (pr.empty()) return std::nullopt;
    Intervals all;
    // Copies one circumference to either side make a gap across the seam appear whole. With P =
    // 300 and material on 10..295, the copy at 310..595 gives the gap 295..310, width 15.
    for (const Interval& p : pr) {
        all.push_back(p);
        all.emplace_back(p.first - P, p.second - P);
        all.emplace_back(p.first + P, p.second + P);
    }
    const Intervals m = _union(std::move(all));
    std::optional<std::pair<double, double>> best;
    for (size_t i = 0; i + 1 < m.size(); ++i) {
        const double a1 = m[i].second, b0 = m[i + 1].first;
        // Each gap repeats with period P; the range on a1 keeps the copy that starts within the
        // development. Gaps of 0.05 or less do not count as a slit.
        if (!(0 <= a1 && a1 < P && b0 - a1 > 0.05)) continue;
        const double wdt = b0 - a1;
        // On equal widths the gap with the larger start wins, so the result does not depend on
        // which is met first.
        if (!best || wdt > best->second || (wdt == best->second && a1 > best->first)) best = {{a1, wdt}};
    }
    return best;
}

// Rebuilds in place the slanted, nearly axial edges that close the contour beside the seam, and
// returns how many were rebuilt and how many of their ends had to be moved without a counterpart.
SeamSnap _snap_seam(Poly& v, double P) {
    // Rounding noise is removed first, because the later tests for "on the seam" use 1e-09 and
    // would miss a vertex that is merely close.
    for (Vertex& q : v)
        for (double target : {0.0, P}) {
            const double d = std::abs(q.s - target);
            if (0 < d && d <= SEAM_ROUND) q.s = target;
        }
    const double lim = std::max(SEAM_SNAP, SEAM_SNAP_REL * P);
    double xlo = std::numeric_limits<double>::infinity(), xhi = -xlo;
    for (const Vertex& q : v) xlo = std::min(xlo, q.x), xhi = std::max(xhi, q.x);
    const double span = xhi - xlo;
    SeamSnap out;
    // A rebuild changes the vertex count and indices, so each pass handles one edge and searches
    // again from the beginning. At most four edges are rebuilt.
    for (int pass = 0; pass < 4; ++pass) {
        const size_t n = v.size();
        bool taken = false;
        size_t ti = 0;
        Completion ca, cb;
        for (size_t i = 0; i < n && !taken; ++i) {
            const Vertex& a = v[i];
            const Vertex& b = v[(i + 1) % n];
            const double dsab = std::abs(b.s - a.s), dxab = std::abs(b.x - a.x);
            // A candidate is straight and leans slightly: 200 long with a 3 step in s qualifies,
            // with a 30 step it does not. An edge lying exactly along the seam has no step and is
            // passed over, so a finished edge is not taken again.
            if (!(std::abs(a.r) <= 1e-06 && dsab >= 0.005 && dxab >= 10.0 * dsab)) continue;
            for (int ti_ = 0; ti_ < 2 && !taken; ++ti_) {
                const bool zero = ti_ == 0;
                const double T = zero ? 0.0 : P;
                if (!(std::abs(a.s - T) <= lim && std::abs(b.s - T) <= lim)) continue;
                Completion c1 = complete(v, i, (i + n - 1) % n, T, zero, P, lim);
                Completion c2 = complete(v, (i + 1) % n, (i + 2) % n, T, zero, P, lim);
                // An edge shorter than half the contour length may be a real detail near the seam,
                // so it is rebuilt only if both ends complete without being moved.
                if (dxab < 0.5 * span && (c1.moved || c2.moved)) continue;
                taken = true;
                ti = i;
                ca = std::move(c1);
                cb = std::move(c2);
            }
        }
        if (!taken) break;
        out.moved += int(ca.moved) + int(cb.moved);
        const size_t i = ti, j = (ti + 1) % n;
        // A bevel belongs to the edge that leaves its vertex. If a is already on the seam, it now
        // starts the seam edge and loses its bevel; if a is kept, it starts the short link to the
        // seam and continues the bevel of the edge before it.
        if (!ca.point)
            v[i].bevel = 0.0;
        else if (!ca.drop)
            v[i].bevel = v[(i + n - 1) % n].bevel;
        // The second point starts either the link to b or, if b is dropped, b's own outgoing edge.
        // It therefore takes b's bevel in both cases, but b's radius only when it replaces b.
        if (cb.point) {
            cb.point->r = cb.drop ? v[j].r : 0.0;
            cb.point->bevel = v[j].bevel;
        }
        Poly nv;
        nv.reserve(n + 2);
        // The resulting order is a, first point, second point, b, with dropped vertices left out.
        // If a is the last vertex and b the first, b is skipped at the front and its replacement
        // lands at the back, which is the same closed contour.
        for (size_t k = 0; k < n; ++k) {
            const bool skip = (k == j && cb.drop) || (k == i && ca.drop);
            if (!skip) nv.push_back(v[k]);
            if (k == i) {
                if (ca.point) nv.push_back(*ca.point);
                if (cb.point) nv.push_back(*cb.point);
            }
        }
        v = std::move(nv);
        ++out.nfix;
    }
    return out;
}

// ---------------------------------------------------------------------------
// End runs and collinear merge

std::pair<double, double> _curves(const EndPlane& pl, double s, double R, double t) {
    // Axial positions of the cut on the outer and inner wall surface at s. Which of them is
    // smaller depends on the slope of the plane there, hence the sorting.
    const double xo = plane_x_at(pl, s, R, R);
    const double xi = plane_x_at(pl, s, R - t, R);
    return {std::min(xo, xi), std::max(xo, xi)};
}

// Factor that turns an axial distance from the end curve into one measured square to it in the
// development. With tw = 1 and tf = 0 at s = 0 the slope is 1, so 1 mm axially counts as 0.71 mm.
double _normal_scale(const EndPlane& pl, double s, double R) {
    const double th = s / R;
    const double slope = pl.tw * std::cos(th) - pl.tf * std::sin(th);
    return 1.0 / std::sqrt(1.0 + slope * slope);
}

// Replaces each run of edges lying on the end plane by a straight excursion far past the tube end,
// so the outline no longer carries that cut and the plane has to make it. Returns nullopt if no
// edge lies on the plane.
std::optional<Poly> _replace_runs(const Poly& v, const EndPlane& pl, const QString& kind, double R, double t, bool sq,
                                  const std::pair<double, double>& span_x) {
    const double tolv = sq ? TOL_SQUARE_V : TOL_MITER_V;
    const double tole = sq ? TOL_SQUARE_V : TOL_MITER_E;
    // Anywhere between the outer and inner wall curves counts as on the plane, with tol added on
    // both sides.
    const auto near = [&](double x, double s, double tol) {
        const auto [lo, hi] = _curves(pl, s, R, t);
        const double k = _normal_scale(pl, s, R);
        return (lo - x) * k <= tol && (x - hi) * k <= tol;
    };
    const size_t n = v.size();
    std::vector<bool> on(n, false);
    for (size_t i = 0; i < n; ++i) {
        const Vertex& a = v[i];
        const Vertex& b = v[(i + 1) % n];
        if (is_arc(a)) continue;
        if (!near(a.x, a.s, tolv) || !near(b.x, b.s, tolv)) continue;
        bool probes = true;
        // Both ends of a long edge can lie on the curve while its chord leaves it, so three inner
        // points are tested too.
        for (double fr : {0.25, 0.5, 0.75})
            if (probes && !near(a.x + fr * (b.x - a.x), a.s + fr * (b.s - a.s), tole)) probes = false;
        if (!probes) continue;
        // On a square end the tolerance alone would let a slightly slanted edge through; the edge
        // must also keep its x within 0.011.
        if (sq && !(std::abs(b.x - a.x) <= 0.011)) continue;
        on[i] = true;
    }
    if (std::none_of(on.begin(), on.end(), [](bool b) { return b; })) return std::nullopt;
    // With this case and the empty case excluded, at least one edge is off the plane, which the
    // search for k0 below needs in order to stop.
    if (std::all_of(on.begin(), on.end(), [](bool b) { return b; }))
        throw base::ValueError(std::string("AK lies entirely on the end plane"));
    // R * (|tw| + |tf|) bounds how far the plane swings from its centre along the axis, so the far
    // points clear the cut all round the tube.
    const double ext = R * (std::abs(pl.tw) + std::abs(pl.tf));
    const double far = is_start(kind) ? span_x.first - FAR - 4.0 * ext : span_x.second + FAR + 4.0 * ext;
    // Rotates the contour so that its last edge is off the plane. No run then wraps around the end
    // of the array, and the scan for j stops at a valid index.
    size_t k0 = 0;
    while (on[(k0 + n - 1) % n]) ++k0;
    Poly vv;
    std::vector<bool> oo;
    vv.reserve(n);
    oo.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        vv.push_back(v[(k0 + k) % n]);
        oo.push_back(on[(k0 + k) % n]);
    }
    Poly out;
    size_t i = 0;
    while (i < n) {
        if (!oo[i]) {
            out.push_back(vv[i]);
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (oo[j]) ++j;
        // A run over edges 2 and 3 becomes vertex 2, two far points at the s of vertices 2 and 4,
        // then vertex 4 on the next turn; vertex 3 disappears. The first vertex now starts a
        // straight axial edge, so its arc and bevel data are cleared.
        Vertex A = vv[i];
        A.r = 0.0;
        A.circle.reset();
        A.bevel = 0.0;
        out.push_back(A);
        out.push_back(vtx(far, vv[i].s));
        out.push_back(vtx(far, vv[j].s));
        i = j;
    }
    return out;
}

// Removes vertices that repeat a neighbour or lie on a straight continuation. It starts over after
// each erase because indices and references have shifted, and it leaves at least three vertices.
void _merge_collinear(Poly& v) {
    bool changed = true;
    while (changed && v.size() > 3) {
        changed = false;
        const size_t n = v.size();
        for (size_t i = 0; i < n; ++i) {
            Vertex& p = v[(i + n - 1) % n];
            const Vertex& q = v[i];
            const Vertex& r = v[(i + 1) % n];
            if (is_arc(p) || is_arc(q)) continue;
            const double d1x = q.x - p.x, d1s = q.s - p.s, d2x = r.x - q.x, d2s = r.s - q.s;
            const double l1 = std::hypot(d1x, d1s), l2 = std::hypot(d2x, d2s);
            if (l1 < 1e-09 || l2 < 1e-09) {
                v.erase(v.begin() + std::ptrdiff_t(i));
                changed = true;
                break;
            }
            const double cr = (d1x * d2s - d1s * d2x) / (l1 * l2);
            const double dot = (d1x * d2x + d1s * d2s) / (l1 * l2);
            // cr is the sine of the turn, so turns under about 0.011 degrees merge. The positive
            // dot product keeps a spike that doubles back on itself, whose sine is also near zero.
            if (std::abs(cr) < 0.0002 && dot > 0) {
                // The merged edge keeps the bevel of its first part and takes that of the second
                // only if the first has practically none.
                if (std::abs(p.bevel) < 0.05) p.bevel = q.bevel;
                v.erase(v.begin() + std::ptrdiff_t(i));
                changed = true;
                break;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// End-plane fit

EndFit _end_fit(const Poly& v, const QString& kind, double R, double t, double mid) {
    // Fits a plane to the contour vertices on one half of the tube by least squares, then accepts
    // it only if the bevels of that half agree. On rejection the plane is empty and the text gives
    // the reason.
    const bool start = is_start(kind);
    const auto in_chain = [&](const Vertex& q) { return start ? q.x < mid : q.x >= mid; };
    std::vector<const Vertex*> chain;
    for (const Vertex& q : v)
        if (in_chain(q)) chain.push_back(&q);
    if (chain.size() < 6) return {std::nullopt, 0.0, QStringLiteral("too few points")};
    const Eigen::Index m = Eigen::Index(chain.size());
    // An end plane unrolls to x = c0 + c1 sin(s/R) + c2 cos(s/R), which is linear in the three
    // unknowns.
    Eigen::MatrixXd A(m, 3);
    Eigen::VectorXd b(m);
    for (Eigen::Index i = 0; i < m; ++i) {
        const double th = chain[size_t(i)]->s / R;
        A(i, 0) = 1.0;
        A(i, 1) = std::sin(th);
        A(i, 2) = std::cos(th);
        b(i) = chain[size_t(i)]->x;
    }
    Eigen::JacobiSVD<Eigen::MatrixXd> svd(A, Eigen::ComputeThinU | Eigen::ComputeThinV);
    svd.setThreshold(std::numeric_limits<double>::epsilon() * double(std::max<Eigen::Index>(m, 3)));
    const Eigen::Vector3d c = svd.solve(b);
    // The largest deviation is used, not a mean, so one vertex off the curve is enough to reject
    // the fit.
    double res = 0.0;
    for (Eigen::Index i = 0; i < m; ++i) {
        const double th = chain[size_t(i)]->s / R;
        res = std::max(res, std::abs(c(0) + c(1) * std::sin(th) + c(2) * std::cos(th) - b(i)));
    }
    // Besides the residual, the curve must swing by at least 0.2 in x; a flatter one is
    // practically square and gives no usable cut direction.
    if (!(res <= TOL_MITER_V) || !(std::hypot(c(1), c(2)) >= 0.2))
        return {std::nullopt, res, QStringLiteral("residual ") + base::py::qfmt_f(res, 2)};
    EndPlane pl;
    pl.kind = start ? QStringLiteral("start") : QStringLiteral("end");
    // The coefficients are axial amplitudes at radius R, so dividing by R gives tangents: c1 = 50
    // with R = 50 is tw = 1, a web angle of 45 degrees.
    pl.tw = c(1) / R;
    pl.tf = c(2) / R;
    pl.x0 = c(0);
    pl.web = base::py::degrees(std::atan(pl.tw));
    pl.flange = base::py::degrees(std::atan(pl.tf));
    pl.clip = false;
    const bool ccw = poly_area(v) > 0;
    const size_t n = v.size();
    int nbev = 0;
    std::vector<double> devs;
    for (size_t i = 0; i < n; ++i) {
        const Vertex& a = v[i];
        const Vertex& bb = v[(i + 1) % n];
        if (!in_chain(a) || !in_chain(bb) || !(std::abs(a.r) <= 1e-06) || a.circle) continue;
        const double dx = bb.x - a.x, ds = bb.s - a.s, ln = std::hypot(dx, ds);
        if (ln < 1e-06 || std::abs(ds) < AXIAL_EPS) continue;
        // The x component of the outward normal; its sign depends on the direction in which the
        // contour runs.
        const double nx = ccw ? ds / ln : -ds / ln;
        const double sm = (a.s + bb.s) / 2.0;
        // The vertices describe the outer surface alone. A true plane also fixes how far the inner
        // edge is offset from it, and that offset must match t * tan(bevel).
        const double o_pred = (plane_x_at(pl, sm, R - t, R) - plane_x_at(pl, sm, R, R)) * nx;
        if (std::abs(a.bevel) > 0.05) ++nbev;
        devs.push_back(std::abs(o_pred - t * std::tan(base::py::radians(a.bevel))));
    }
    // Three bevelled edges are the least accepted as evidence, and each edge tested, bevelled or
    // not, must agree within 1.0.
    if (nbev < 3 || devs.empty() || !(*std::max_element(devs.begin(), devs.end()) <= 1.0))
        return {std::nullopt, res, QStringLiteral("bevels do not confirm a plane")};
    return {pl, res, QString()};
}

// ---------------------------------------------------------------------------
// Unrolled outer contour

Prepared prepare_unrolled(std::span<const nc1::interpreter::Pt> pts, double R, double t, double L, const Angles& angles,
                          double P) {
    // Brings the contour to positive area, closes it on the seam, settles each end plane against
    // it, merges leftovers and finally turns bevels into edge offsets. The order matters, since
    // every step works on the vertices left by the one before.
    Prepared out;
    Poly v = from_points(pts);
    if (poly_area(v) < 0) v = reverse_poly(v);
    const SeamSnap snap = _snap_seam(v, P);
    if (snap.nfix != 0)
        out.notes.append(QStringLiteral("NOTE: %1 slanted seam-closing AK edge(s) rebuilt along y = 0 / pi*D (Tekla "
                                        "joins the two end curves off the seam; each end completed from the other side "
                                        "of the seam)")
                             .arg(snap.nfix));
    if (snap.moved != 0)
        out.notes.append(QStringLiteral("WARN: %1 AK vertex(es) next to the seam have no counterpart on the other side "
                                        "of the seam and were moved onto it (Tekla writes a slot that crosses the seam "
                                        "y = 0 as a strip along the tube); the contour at the seam is uncertain, check "
                                        "the part")
                             .arg(snap.moved));
    if (poly_area(v) < 0) v = reverse_poly(v);

    Planes& planes = out.planes;
    planes.start = make_plane(QStringLiteral("start"), angles[0], angles[2], R, L);
    planes.end = make_plane(QStringLiteral("end"), angles[1], angles[3], R, L);
    // Extents and mid-length are taken once, before either end is replaced; the far points added
    // at the start would otherwise shift the middle used for the other end.
    double xlo = std::numeric_limits<double>::infinity(), xhi = -xlo;
    for (const Vertex& q : v) xlo = std::min(xlo, q.x), xhi = std::max(xhi, q.x);
    const std::pair<double, double> span_x{xlo, xhi};
    const double mid = (xlo + xhi) / 2.0;

    for (const QString& kind : {QStringLiteral("start"), QStringLiteral("end")}) {
        const bool start = is_start(kind);
        std::optional<EndPlane>& slot = start ? planes.start : planes.end;
        EndPlane pl = *slot;
        bool sq = is_square(pl);
        // Largest distance by which the contour sticks out past the header's plane; negative if it
        // stays inside everywhere. Within the tolerance, the header's plane stands.
        double beyond = -std::numeric_limits<double>::infinity();
        for (const Vertex& q : v) {
            const auto [lo, hi] = _curves(pl, q.s, R, t);
            const double bd = (start ? lo - q.x : q.x - hi) * _normal_scale(pl, q.s, R);
            beyond = std::max(beyond, bd);
        }
        const double tolb = sq ? TOL_SQUARE : TOL_BEYOND;
        if (!(beyond <= tolb)) {
            const EndFit fit = _end_fit(v, kind, R, t, mid);
            const QString what = sq ? QStringLiteral("square end")
                                    : QStringLiteral("cut (web %1, flange %2 deg)").arg(base::py::qfmt_g(pl.web), base::py::qfmt_g(pl.flange));
            if (!fit.plane) {
                // Without a plane for this end, the runs are left in place and the contour itself
                // shapes the end.
                slot.reset();
                out.notes.append(QStringLiteral("NOTE: %1 of the tube follows the AK (header %2 does not bound it); "
                                                "shaped end cut along the NC contour")
                                     .arg(kind, what));
                continue;
            }
            slot = fit.plane;
            out.notes.append(QStringLiteral("APPROX: %1 %2 of the header disagrees with the AK; plane fitted to the AK "
                                            "end polyline and its bevels (web %3, flange %4 deg, residual %5 mm)")
                                 .arg(kind, what, base::py::qfmt_f(fit.plane->web, 2), base::py::qfmt_f(fit.plane->flange, 2), base::py::qfmt_f(fit.res, 2)));
            // The fitted plane is inclined, so the run search has to use the miter tolerances even
            // if the header called the end square.
            pl = *fit.plane;
            sq = false;
        }
        std::optional<Poly> rep = _replace_runs(v, pl, kind, R, t, sq, span_x);
        if (!rep) {
            // A square plane that matches no edge and has no contour beyond it would cut nothing,
            // so it is dropped.
            if (sq && beyond <= 1e-09) slot.reset();
            continue;
        }
        v = std::move(*rep);
    }

    // Has to follow the replacement: an axial edge that met the old end now continues to a far
    // point at the same s, leaving a needless vertex between.
    _merge_collinear(v);

    const size_t n = v.size();
    int arc_bev = 0, nonaxial_bev = 0;
    out.poly.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vertex& a = v[i];
        const Vertex& b = v[(i + 1) % n];
        double bev = std::abs(a.bevel) > 0.05 ? a.bevel : 0.0;
        const bool axial = is_axial(a, b);
        // An axial edge on s = 0 or s = P is where the development was cut open, so a bevel there
        // is discarded.
        if (axial && std::min(std::abs(a.s), std::abs(a.s - P)) < 1e-09) bev = 0.0;
        const double tb = t * std::tan(base::py::radians(bev));
        Vertex w = vtx(a.x, a.s, a.r, bev);
        if (std::abs(a.r) > 1e-06) {
            if (bev != 0.0) ++arc_bev;
        } else if (axial) {
            // For t = 10 and a bevel of 30 degrees, tb is 5.77, giving an outer offset of 11.55
            // and an inner one of 5.77. At -30 degrees the outer offset is 0 and the inner one
            // -5.77.
            w.o_out = bev > 0 ? 2.0 * tb : 0.0;
            w.o_in = tb;
            w.exact = bev != 0.0;
        } else {
            w.o_in = tb;
            if (bev != 0.0) ++nonaxial_bev;
        }
        out.poly.push_back(w);
    }
    if (arc_bev != 0)
        out.notes.append(
            QStringLiteral("APPROX: bevel on %1 arc edge(s) of the unrolled AK ignored (cut radially)").arg(arc_bev));
    if (nonaxial_bev != 0)
        out.notes.append(QStringLiteral("NOTE: %1 bevelled non-axial AK edge(s) of the unrolled tube: outer edge on the "
                                        "NC line, inner offset t*tan(bevel) (DSTV weld preparation)")
                             .arg(nonaxial_bev));
    return out;
}

// ---------------------------------------------------------------------------
// End angles from the band

std::pair<double, double> flange_bounds(double d) {
    // Smallest and largest flange angle, in degrees, that a band offset d allows once rounding is
    // considered. The lower limit is clamped so that a tiny d gives 0 and not a negative angle.
    return {base::py::degrees(std::atan(std::max(0.0, d - 2.0 * ROUND_HALF) / BAND_REAR)),
            base::py::degrees(std::atan((d + 2.0 * ROUND_HALF) / BAND_REAR))};
}

// As for the flange, but over the radius R and with twice the rounding allowance.
std::pair<double, double> web_bounds(double d, double R) {
    return {base::py::degrees(std::atan(std::max(0.0, d - 4.0 * ROUND_HALF) / R)), base::py::degrees(std::atan((d + 4.0 * ROUND_HALF) / R))};
}

// Finds the straight edge that forms the cut on one half of the band: the one with the greatest
// rise in y, which must be at least 0.5 and 60 % of the band height. For a band 20 high that means
// 12. The lower point is returned first.
std::optional<std::pair<nc1::interpreter::Pt, nc1::interpreter::Pt>> _cut_edge(std::span<const nc1::interpreter::Pt> pts, double mid,
                                                               const QString& kind) {
    const size_t n = pts.size();
    if (n == 0) return std::nullopt;
    double ylo = pts[0].y, yhi = pts[0].y;
    for (const nc1::interpreter::Pt& p : pts) ylo = std::min(ylo, p.y), yhi = std::max(yhi, p.y);
    const double H = yhi - ylo;
    const bool start = is_start(kind);
    const auto side = [&](const nc1::interpreter::Pt& p) { return start ? p.x < mid : p.x >= mid; };
    std::optional<size_t> best;
    double best_dy = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const nc1::interpreter::Pt& a = pts[i];
        const nc1::interpreter::Pt& b = pts[(i + 1) % n];
        if (!side(a) || !side(b)) continue;
        if (std::abs(a.r) > 1e-06) continue;
        const double dy = std::abs(b.y - a.y);
        if (!(dy >= 0.5 && dy >= 0.6 * H)) continue;
        if (!best || dy > best_dy) best = i, best_dy = dy;
    }
    if (!best) return std::nullopt;
    const nc1::interpreter::Pt& a = pts[*best];
    const nc1::interpreter::Pt& b = pts[(*best + 1) % n];
    if (a.y < b.y) return {{a, b}};
    return {{b, a}};
}

BandCuts band_cuts(std::span<const nc1::interpreter::Pt> pts, double R, double L, const Angles& angles, AngleMap* recovered,
                   CrossingMap* crossings, bool solid) {
    // Compares each band end with the header's angles, held in the order web start, web end,
    // flange start, flange end. Nonzero header angles are kept and merely checked; missing ones
    // are recovered from the band. The recovered and crossings maps may be null, and a null
    // crossings also turns off the handling of clipped tips.
    if (pts.empty()) throw base::ValueError(std::string("band of the tube without points"));
    BandCuts out;
    double ws = angles[0], we = angles[1], fs = angles[2], fe = angles[3];
    double xlo = pts[0].x, xhi = pts[0].x;
    for (const nc1::interpreter::Pt& p : pts) xlo = std::min(xlo, p.x), xhi = std::max(xhi, p.x);
    const double mid = (xlo + xhi) / 2.0;
    for (const QString& kind : {QStringLiteral("start"), QStringLiteral("end")}) {
        const bool start = is_start(kind);
        std::vector<const nc1::interpreter::Pt*> side;
        for (const nc1::interpreter::Pt& p : pts)
            if (start ? p.x < mid : p.x >= mid) side.push_back(&p);
        if (side.size() < 2) continue;
        nc1::interpreter::Pt bot, top;
        if (const auto edge = _cut_edge(pts, mid, kind)) {
            bot = edge->first;
            top = edge->second;
        } else {
            // Without a clear cut edge, the highest and lowest points of this half stand in for
            // it.
            const nc1::interpreter::Pt* hi = side[0];
            const nc1::interpreter::Pt* lo = side[0];
            for (const nc1::interpreter::Pt* p : side) {
                if (p->y > hi->y) hi = p;
                if (p->y < lo->y) lo = p;
            }
            top = *hi;
            bot = *lo;
        }
        const double Zt = top.y - R, Zb = bot.y - R;
        if (!(Zt - Zb >= 0.5)) continue;
        // Slope of the band end and its x at the height of the tube axis. With R = 50, bottom (22,
        // 45) and top (18, 55), k = -4 / 10 = -0.4 and xc = 22 - 2 = 20.
        const double k = (top.x - bot.x) / (Zt - Zb);
        const double xc = bot.x - k * Zb;
        const double aw = start ? ws : we;
        const double af = start ? fs : fe;
        const EndPlane pl = make_plane(kind, aw, af, R, L);
        const double pt_ = plane_x(pl, R - BAND_REAR, top.y - R);
        const double pb_ = plane_x(pl, R - BAND_REAR, bot.y - R);
        const double err = std::max(std::abs(pt_ - top.x), std::abs(pb_ - bot.x));
        if (std::abs(aw) > 1e-09 || std::abs(af) > 1e-09) {
            if (err <= 0.06) continue;
            const double dd = start ? xc : L - xc;
            // A full web cut crosses the axis R * tan(aw) from the end. If the slope agrees with
            // the header but the crossing is nearer, the cut's tip is clipped: at R = 50 and 45
            // degrees, a crossing at 30 instead of 50 is stored in crossings.
            const double Rtan = R * std::abs(std::tan(base::py::radians(aw)));
            if (crossings && std::abs(af) < 1e-09 && std::abs(k + std::tan(base::py::radians(aw))) <= 0.03 && 0 < dd &&
                dd <= Rtan + 0.06) {
                crossings->insert_or_assign(kind, dd);
                out.notes.append(QStringLiteral("NOTE: %1 cut of the header (web %2 deg) crosses the axis %3 mm from "
                                                "the end (AK band centre), not R tan = %4: the tip of the cut is "
                                                "clipped by the square end of the stock")
                                     .arg(kind, base::py::qfmt_g(aw), base::py::qfmt_f(dd, 2), base::py::qfmt_f(Rtan, 2)));
            } else {
                out.notes.append(QStringLiteral("WARN: %1 cut of the header (web %2, flange %3 deg) disagrees with the "
                                                "AK band by %4 mm (header used)")
                                     .arg(kind, base::py::qfmt_g(aw), base::py::qfmt_g(af), base::py::qfmt_f(err, 2)));
            }
            continue;
        }
        const double d = start ? xc : L - xc;
        if (err <= 0.03) continue;
        if (std::abs(k) * (Zt - Zb) > 0.03) {
            // The offset over R is preferred to the slope, which is measured over the low height
            // of the band; the slope serves if the offset is practically zero. With d = 20 and R =
            // 50, tw = 0.4, about 21.8 degrees.
            double tw = d > 0.005 ? d / R : std::abs(k);
            // If d is shorter than the slope implies and the angles differ by more than a degree,
            // the offset reflects a clipped tip. With k = -0.4, R = 50 and d = 10, d / R would
            // give 0.2, so the slope's 0.4 is used and d is recorded as the crossing.
            const bool clipped_slope = crossings && d > 0.005 &&
                                       std::abs(base::py::degrees(std::atan(std::abs(k))) - base::py::degrees(std::atan(tw))) > 1.0 &&
                                       d <= R * std::abs(k) + 0.06;
            if (clipped_slope) {
                tw = std::abs(k);
                crossings->insert_or_assign(kind, d);
            }
            // A positive web angle makes x fall as the height rises, hence the sign opposite to k.
            tw = std::copysign(tw, -k);
            const double a = base::py::degrees(std::atan(tw));
            (start ? ws : we) = a;
            // The bounds describe rounding of d, so they are stored only if the angle was derived
            // from d.
            if (recovered && d > 0.005 && !clipped_slope) {
                const auto [lo, hi] = web_bounds(d, R);
                const double l2 = std::copysign(lo, a), h2 = std::copysign(hi, a);
                recovered->insert_or_assign(start ? QStringLiteral("ws") : QStringLiteral("we"),
                                            {std::min(l2, h2), std::max(l2, h2)});
            }
            if (clipped_slope)
                out.notes.append(QStringLiteral("NOTE: %1 web cut %2 deg missing from the header; recovered from the "
                                                "slope of the AK band; the band centre is %3 mm from the end, not R tan "
                                                "= %4: the tip of the cut is clipped by the square end of the stock")
                                     .arg(kind, base::py::qfmt_f(a, 3), base::py::qfmt_f(d, 2), base::py::qfmt_f(R * std::abs(tw), 2)));
            else
                out.notes.append(QStringLiteral("NOTE: %1 web cut %2 deg missing from the header; recovered from the AK "
                                                "band (band centre %3 mm, slope)")
                                     .arg(kind, base::py::qfmt_f(a, 3), base::py::qfmt_f(d, 2)));
        } else if (d > 0.03) {
            // A band end that is square but short of the tube end points to a flange cut, which
            // displaces the whole narrow band evenly.
            const double tf = d / BAND_REAR;
            // An offset too steep for a flange cut is reported as an end slot and the angles stay
            // as they were, unless solid is set, in which case the angle is estimated regardless.
            if (tf > BAND_SLOT_TAN && !solid) {
                out.notes.append(QStringLiteral("APPROX: the AK band of the tube stops %1 mm short of the %2 of the tube "
                                                "and ends square (no cut angle fits that): the wall at the centre of "
                                                "face v is cut away over that length at the %2 (end slot, e.g. of a "
                                                "gusset) - width and depth are not in the NC, not modelled: full tube")
                                     .arg(base::py::qfmt_f(d, 2), kind));
                continue;
            }
            const double a = base::py::degrees(std::atan(tf));
            const auto [lo, hi] = flange_bounds(d);
            // A flange cut that shortens the band is negative at the start and positive at the
            // end. Applying the sign can swap the two limits, so they are sorted again before
            // being stored.
            const double sg = start ? -1.0 : 1.0;
            (start ? fs : fe) = start ? -a : a;
            out.bounds.insert_or_assign(start ? QStringLiteral("fs") : QStringLiteral("fe"),
                                        {std::min(sg * lo, sg * hi), std::max(sg * lo, sg * hi)});
            out.notes.append(QStringLiteral("WARN: %1 flange cut missing from the header; estimated %2 deg from the AK "
                                            "band end offset %3 mm (the 0.01 rounding of L and the band allows %4 .. %5 "
                                            "deg; the NC does not carry it more exactly - take the angle from the "
                                            "drawing)")
                                 .arg(kind, base::py::qfmt_f(sg * a, 1), base::py::qfmt_f(d, 2), base::py::qfmt_f(sg * lo, 1), base::py::qfmt_f(sg * hi, 1)));
        }
    }
    out.angles = {ws, we, fs, fe};
    return out;
}

}  // namespace nc1::tube
