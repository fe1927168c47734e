/*
 * Turns circles, arcs, ellipses and splines into point lists, or into paths of straight lines and
 * cubic Bézier segments. An entity is first reduced to an EllipseArc or a BSpline; a spline is
 * then cut into Bézier pieces in homogeneous coordinates, so that rational and plain splines share
 * the same subdivision. Flattening halves a piece until it lies close enough to its chord and
 * hands each chord's end to a sink, in curve order. The flattenings run through within_cap, which
 * estimates the work, tries the asked distance and falls back to a coarser one when the
 * subdivision budget runs out. Path collects segments one after another, each starting where the
 * previous one ended, so the order of the add calls is the shape of the path.
 */
#include "dxf/tools/curves.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "dxf/entities/entities.hpp"
#include "dxf/tags/errors.hpp"

namespace dxf::tools {

using namespace dxf::tags;
using namespace dxf::geom;
using namespace dxf::entities;

namespace {

using CurvesH = std::array<double, 4>;  // homogeneous point (x*w, y*w, z*w, w)

CurvesH homogeneous(const Vec3& p, double w) { return {p.x * w, p.y * w, p.z * w, w}; }
// Divides by h[3], so the weight must not be zero. Blends of homogeneous points with positive
// weights, at t from 0 to 1, keep it positive.
Vec3 project(const CurvesH& h) { return {h[0] / h[3], h[1] / h[3], h[2] / h[3]}; }
CurvesH lerp(const CurvesH& a, const CurvesH& b, double t) {
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t, a[3] + (b[3] - a[3]) * t};
}

// Distance of p from the segment a-b.
double segment_distance(const Vec3& p, const Vec3& a, const Vec3& b) {
    // Projects p onto the line through a and b and clamps to the segment, so a point beyond an end
    // is measured to that end. With a = (0,0), b = (2,0) and p = (3,1), t is 6/4, clamped to 1,
    // and the distance is the square root of 2.
    Vec3 ab = b - a;
    double len2 = ab.dot(ab);
    // Coincident ends, as in a piece that closes on itself, have no direction to project on; the
    // distance to the point is used instead of dividing by zero.
    if (len2 <= 0) return (p - a).magnitude();
    double t = std::clamp((p - a).dot(ab) / len2, 0.0, 1.0);
    return (p - (a + ab * t)).magnitude();
}

void require_finite(const Vec3& p, const char* what) {
    if (!finite(p)) throw ValueError(std::string(what) + " has invalid coordinates");
}

// Limits how often one piece is halved in succession. A piece at this depth is emitted as a chord
// even if it still deviates, which also bounds the recursion of flatten_piece_within.
constexpr int kMaxDepth = 40;

// Subdivisions one flattening may still make, and which distance it keeps:
// the asked one, or (to stay within the cap) the floor of the curve's size.
struct Budget {
    size_t left = kMaxFlatteningPoints;
    bool floor = false;
    // Set only when a split was wanted and refused. A run that uses up its last subdivision and
    // needs no more still counts as complete.
    bool exhausted = false;
    // True (and one taken) while subdividing is allowed.
    bool take() {
        if (left == 0) {
            exhausted = true;
            return false;
        }
        --left;
        return true;
    }
};

// Sixteen units in the last place of a coordinate: below that, the
// deviation of a chord is rounding noise and subdividing never ends.
constexpr double kRounding = 16 * 2.220446049250313e-16;

// The distance one curve piece is flattened within: the asked distance
// (with the floor: at least kRelativeFlattening of the piece's extent), and
// more than the rounding of its coordinates.
struct Extent {
    // Starts inverted, so that the first point added replaces both corners. At least one point
    // must be added before tolerance() means anything.
    Vec3 lo{1e300, 1e300, 1e300}, hi{-1e300, -1e300, -1e300};
    void add(const Vec3& p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    // Takes the largest of three distances. For coordinates near 1e6 the rounding term is about
    // 3.6e-9, so asking for 1e-12 there gives 3.6e-9. When the extent overflows, the asked
    // distance is returned unchanged.
    double tolerance(double distance, bool floor) const {
        double diag = (hi - lo).magnitude();
        double big = std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(lo.z), std::fabs(hi.x), std::fabs(hi.y),
                               std::fabs(hi.z)});
        double t = std::max({distance, floor ? kRelativeFlattening * diag : 0.0, kRounding * big});
        return std::isfinite(t) ? t : distance;
    }
};

// Chords a curve needs within `distance` when its second derivative is at
// most `bend` (per unit parameter squared, over a parameter range of 1),
// bisected as the flattenings do: twice the even division's count.
double chords_for(double bend, double distance) {
    // A chord over a parameter step h strays at most bend * h * h / 8, so even division needs
    // sqrt(bend / (8 * distance)) chords. A full circle of radius 1 has a bend of about 39.5; at
    // distance 0.01 that is 22.2 chords, and the estimate becomes 46.4.
    const double n = 2 * std::sqrt(std::max(0.0, bend) / (8 * distance)) + 2;
    // An overflowing estimate becomes a huge finite number, which is above the cap and sends
    // within_cap straight to the floored run.
    return std::isfinite(n) ? n : 1e300;
}

// The largest second difference of a control polygon.
template <class P>
double second_difference(const std::vector<P>& pts) {
    double m = 0;
    // Written as i + 2 < size so that the unsigned index cannot wrap on short input; fewer than
    // three points give 0. The values 0, 1, 3 give |0 - 2 + 3| = 1.
    for (size_t i = 0; i + 2 < pts.size(); ++i) m = std::max(m, (pts[i] - pts[i + 1] * 2 + pts[i + 2]).magnitude());
    return m;
}

// Runs a flattening with the asked distance where the cap allows it: when
// the estimate of its chords fits, and then only if the run does not reach
// the cap after all; otherwise with the floor, which keeps every curve
// within the cap.
template <class Run>
void within_cap(double estimate, const PointSink& out, Run&& run) {
    // The callback may be run twice, so it must keep its state, such as the last point emitted,
    // inside itself and write only to the sink it is given.
    if (estimate <= double(kMaxFlatteningPoints)) {
        std::vector<Vec3> pts;
        Budget asked;
        // The first attempt is buffered, because points already passed to the caller's sink could
        // not be taken back if the budget ran out halfway.
        run(asked, PointSink([&](const Vec3& p) { pts.push_back(p); }));
        if (!asked.exhausted) {
            for (const Vec3& p : pts) out(p);
            return;
        }
    }
    // The second run starts with a fresh budget and writes directly to the caller. If it exhausts
    // the budget too, the remaining pieces are emitted as single chords, so the curve still
    // reaches its end.
    Budget floored;
    floored.floor = true;
    run(floored, out);
}

}  // namespace

// ---------------------------------------------------------------------------
// EllipseArc

double EllipseArc::span() const {
    // Counter-clockwise sweep from start to end. From 350 to 10 degrees the difference is -340,
    // plus a turn gives 20. Equal parameters give a full turn rather than an empty arc, and the
    // final min keeps a tiny positive difference from exceeding one turn.
    double s = normalize_rad(start_param), e = normalize_rad(end_param);
    double d = e - s;
    if (d <= 1e-12) d += kTau;
    return std::min(d, kTau);
}

Vec3 EllipseArc::point(double t) const { return center + major_axis * std::cos(t) + minor_axis() * std::sin(t); }

// Tight box: both end points plus the extremes of each coordinate that fall within the sweep.
BoundingBox EllipseArc::bbox() const {
    BoundingBox b;
    Vec3 minor = minor_axis();
    double t0 = normalize_rad(start_param), sp = span();
    b.extend(point(t0));
    b.extend(point(t0 + sp));
    const double a[3] = {major_axis.x, major_axis.y, major_axis.z};
    const double m[3] = {minor.x, minor.y, minor.z};
    for (int k = 0; k < 3; ++k) {
        // With both factors zero the coordinate is constant along the ellipse, and the end points
        // already cover it.
        if (a[k] == 0 && m[k] == 0) continue;
        // The coordinate is a*cos(t) + m*sin(t), whose derivative vanishes at atan2(m, a) and half
        // a turn later: one is the maximum, the other the minimum.
        double t = std::atan2(m[k], a[k]);
        for (double c : {t, t + std::numbers::pi}) {
            // Measures the candidate as an offset from the start, so that arcs crossing parameter
            // zero need no case of their own.
            double d = normalize_rad(c - t0);
            if (d <= sp) b.extend(point(c));
        }
    }
    return b;
}

// Takes the centre in the object coordinate system of the extrusion and the angles in degrees, and
// returns a world-space ellipse of ratio 1 whose major axis is the system's x axis times the
// radius.
EllipseArc EllipseArc::from_arc(const Vec3& c, double r, double start_deg, double end_deg, const Vec3& extrusion) {
    OCS ocs(extrusion);
    EllipseArc e;
    e.center = ocs.to_wcs(c);
    e.major_axis = ocs.ux() * r;
    e.extrusion = ocs.uz();
    e.ratio = 1.0;
    double span = arc_span_deg(start_deg, end_deg);
    e.start_param = radians(normalize_deg(start_deg));
    // The end is start plus span, so it may pass one turn: 350 to 10 degrees is stored as 350 to
    // 370. A full circle ends exactly one turn after its start, and span() reads that as a whole
    // turn again.
    e.end_param = span >= 360.0 ? e.start_param + kTau : radians(normalize_deg(start_deg) + span);
    return e;
}

// Builds an ellipse from c + u*cos(t) + v*sin(t), where u and v need be neither perpendicular nor
// ordered by length, as happens after a skewing or uneven scaling. The optional hint says which
// side the normal should be on.
EllipseArc EllipseArc::from_conjugate(const Vec3& c, const Vec3& u, const Vec3& v, double t0, double t1,
                                      const Vec3* hint) {
    EllipseArc e;
    e.center = c;
    // Must be decided from t0 and t1 here, since the normalised parameters below can no longer
    // tell a full turn from a shifted one.
    bool full = t1 - t0 >= kTau - 1e-12;
    double uu = u.dot(u), vv = v.dot(v), uv = u.dot(v);
    // The squared distance from the centre varies with cos(2t) and sin(2t), so half of this angle
    // is where it peaks; the axis there and the one a quarter turn later are perpendicular. For u
    // = (1,0) and v = (0,2), tau is 90 degrees, the major axis becomes v and the minor -u.
    double tau = 0.5 * std::atan2(2 * uv, uu - vv);
    Vec3 a = u * std::cos(tau) + v * std::sin(tau);
    Vec3 b = u * -std::sin(tau) + v * std::cos(tau);
    double shift = tau;
    Vec3 major = a, minor = b;
    // In exact arithmetic a is already the longer one; rounding on a near circle can reverse that.
    // Turning the axes by another quarter, with a sign change on the new minor, keeps the same
    // handedness.
    if (b.magnitude() > a.magnitude()) {
        major = b;
        minor = a * -1.0;
        shift = tau + std::numbers::pi / 2;
    }
    // Parameters are now counted from the new major axis, so the old ones move back by its
    // position.
    double s0 = t0 - shift, s1 = t1 - shift;
    Vec3 n = major.cross(minor);
    // The cross product is compared with the squared major axis, so the test follows the size of
    // the ellipse. A collapsed ellipse has no normal of its own and takes the hint or the z axis.
    if (n.magnitude() <= 1e-12 * std::max(1.0, major.dot(major))) {
        // Degenerate: the ellipse collapsed to a line.
        n = hint ? *hint : Vec3{0, 0, 1};
        minor = {};
    }
    Vec3 normal = n.normalize();
    // Reversing the normal reverses the direction in which the parameter runs, so the range is
    // negated and its ends change places. Mirroring a quarter arc from 0 to 90 degrees in x gives
    // 270 to 0 degrees about the mirrored axis: the same points, starting from the former end.
    if (hint && !hint->is_null() && normal.dot(*hint) < 0) {
        normal = normal * -1.0;
        double ns0 = -s1, ns1 = -s0;
        s0 = ns0;
        s1 = ns1;
    }
    e.major_axis = major;
    e.extrusion = normal;
    double ml = major.magnitude();
    e.ratio = ml > 0 ? std::min(1.0, minor.magnitude() / ml) : 1.0;
    if (full) {
        e.start_param = 0;
        e.end_param = kTau;
    } else {
        e.start_param = normalize_rad(s0);
        e.end_param = normalize_rad(s1);
    }
    return e;
}

EllipseArc EllipseArc::transformed(const Matrix44& m) const {
    // The extrusion is carried along as the hint, so that a mirroring matrix, which turns the
    // cross product of the axes around, does not flip the normal as well.
    Vec3 hint = m.transform_direction(extrusion);
    double t0 = normalize_rad(start_param);
    // The end is passed as start plus span and not as end_param, because from_conjugate needs t1 -
    // t0 to be the true sweep to recognise a full ellipse.
    return from_conjugate(m.transform(center), m.transform_direction(major_axis), m.transform_direction(minor_axis()),
                          t0, t0 + span(), &hint);
}

// ---------------------------------------------------------------------------
// BSpline

void BSpline::validate() const {
    size_t n = control_points.size();
    // The upper limit also protects basis_funs and point(), whose fixed arrays hold 17 values;
    // degree 15 uses indices up to 15.
    if (degree < 1 || degree > 15) throw ValueError("invalid spline degree " + std::to_string(degree));
    if (n < size_t(degree) + 1)
        throw ValueError("a spline of degree " + std::to_string(degree) + " needs at least " +
                         std::to_string(degree + 1) + " control points");
    if (knots.size() != n + size_t(degree) + 1)
        throw ValueError("invalid knot count " + std::to_string(knots.size()) + " for " + std::to_string(n) +
                         " control points of degree " + std::to_string(degree));
    for (size_t i = 0; i < knots.size(); ++i) {
        // Checked before the ordering, since every comparison with a NaN is false and a NaN would
        // pass as not decreasing.
        if (!std::isfinite(knots[i])) throw ValueError("invalid knot value");
        if (i > 0 && knots[i] < knots[i - 1]) throw ValueError("knot values must not decrease");
    }
    if (!(t_max() > t_min())) throw ValueError("the spline's knots span no interval");
    if (!weights.empty()) {
        if (weights.size() != n) throw ValueError("invalid weight count");
        for (double w : weights)
            if (!(w > 0) || !std::isfinite(w)) throw ValueError("spline weights must be positive");
    }
    for (const auto& p : control_points) require_finite(p, "a spline control point");
}

namespace {

// Knots on 0 to 1 with p+1 copies at each end and even steps between. Six control points of degree
// 3 give 0,0,0,0,1/3,2/3,1,1,1,1. Needs n >= p+1, otherwise the unsigned inner count wraps;
// from_entity checks this first.
std::vector<double> clamped_uniform_knots(size_t n, int p) {
    std::vector<double> k;
    size_t inner = n - size_t(p) - 1;
    for (int i = 0; i <= p; ++i) k.push_back(0.0);
    for (size_t i = 1; i <= inner; ++i) k.push_back(double(i) / double(inner + 1));
    for (int i = 0; i <= p; ++i) k.push_back(1.0);
    return k;
}

// The p+1 non-zero basis functions at u in knot span i.
void basis_funs(size_t i, double u, int p, const std::vector<double>& U, double* N) {
    // Builds the functions degree by degree in place: each round splits every N[r] between its two
    // successors, and saved carries the share for the next one. With knots 0,0,1,1, degree 1, span
    // 1 and u = 0.25 the result is 0.75 and 0.25. N needs room for p+1 values.
    double left[17], right[17];
    N[0] = 1.0;
    for (int j = 1; j <= p; ++j) {
        left[j] = u - U[i + 1 - size_t(j)];
        right[j] = U[i + size_t(j)] - u;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            double den = right[r + 1] + left[j - r];
            // A zero denominator belongs to an empty span; its quotient counts as 0 by convention.
            double temp = den != 0 ? N[r] / den : 0.0;
            N[r] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        N[j] = saved;
    }
}

// Finds the index k with U[k] <= u < U[k+1], for k from p to n_cp-1. The two ends of the domain
// are handled apart, because repeated knots there form empty spans in which the basis functions
// would degenerate.
size_t find_span(const std::vector<double>& U, int p, size_t n_cp, double u) {
    size_t n = n_cp - 1;
    // The end of the domain belongs to the last non-empty span, so a curve can be evaluated at its
    // very end.
    if (u >= U[n + 1]) {
        size_t k = n;
        while (k > size_t(p) && U[k] >= U[n + 1]) --k;
        return k;
    }
    if (u <= U[size_t(p)]) {
        size_t k = size_t(p);
        while (k + 1 <= n && U[k + 1] <= u) ++k;
        return k;
    }
    size_t lo = size_t(p), hi = n + 1;
    // Keeps U[lo] <= u < U[hi] throughout; of several equal knots this settles on the last one.
    while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        if (u < U[mid]) hi = mid;
        else lo = mid;
    }
    return lo;
}

// Inserts knot u once (Boehm) into a homogeneous control polygon.
void insert_knot(std::vector<CurvesH>& P, std::vector<double>& U, int p, double u) {
    size_t n = P.size();
    // span k: U[k] <= u < U[k+1], with k in [p, n-1] where possible
    size_t k = 0;
    for (size_t i = 0; i + 1 < U.size(); ++i)
        if (U[i] <= u && u < U[i + 1]) k = i;
    if (u >= U.back()) {
        k = U.size() - 1;
        while (k > 0 && U[k - 1] >= u) --k;
        k = k > 0 ? k - 1 : 0;
    }
    // Copies of u already present narrow the range of points to blend: those up to k-p stay, those
    // after k-s move up by one, and only the ones between are mixed.
    size_t s = 0;
    for (double x : U)
        if (x == u) ++s;
    std::vector<CurvesH> Q(n + 1);
    for (size_t i = 0; i <= n; ++i) {
        if (i + size_t(p) <= k) Q[i] = P[i];
        else if (i + s > k) Q[i] = P[i - 1];
        else {
            // With degree 1, knots 0,0,1,1 and u = 0.25, k is 1 and the one new point lies a
            // quarter of the way from P[0] to P[1]. Blending in homogeneous form keeps a rational
            // curve's shape unchanged.
            double den = U[i + size_t(p)] - U[i];
            double a = den != 0 ? (u - U[i]) / den : 0.0;
            Q[i] = lerp(P[i - 1], P[i], a);
        }
    }
    // Inserted only after the loop, which still reads the old knots.
    U.insert(U.begin() + long(k) + 1, u);
    P = std::move(Q);
}

size_t multiplicity(const std::vector<double>& U, double u) {
    size_t s = 0;
    for (double x : U)
        if (x == u) ++s;
    return s;
}

}  // namespace

BSpline BSpline::interpolate(const std::vector<Vec3>& input, const std::optional<Vec3>& t0,
                             const std::optional<Vec3>& t1) {
    std::vector<Vec3> Q;
    for (const auto& p : input) {
        require_finite(p, "a spline fit point");
        // Consecutive duplicates are dropped, since a zero chord would give two points the same
        // parameter and make the slopes below divide by zero. A point that returns later in the
        // list is kept.
        if (Q.empty() || !(Q.back() - p).is_null(1e-12)) Q.push_back(p);
    }
    if (Q.size() < 2) throw ValueError("a spline needs at least two distinct fit points");
    size_t n = Q.size() - 1;
    std::vector<double> ub(n + 1, 0.0);
    double total = 0;
    for (size_t k = 1; k <= n; ++k) total += (Q[k] - Q[k - 1]).magnitude();
    // Parameters grow with the chord length, so widely spaced points get more of the range. Chords
    // of 1 and 3 give 0, 0.25 and 1.
    for (size_t k = 1; k <= n; ++k) ub[k] = ub[k - 1] + (Q[k] - Q[k - 1]).magnitude() / total;
    // Rounding in the running sum could leave the last value just off 1, while the end knots are
    // exactly 1.
    ub[n] = 1.0;
    // End derivatives with respect to the normalised parameter.
    auto estimate = [&](bool at_start) {
        if (n == 1) return Q[1] - Q[0];
        size_t a = at_start ? 0 : n, b = at_start ? 1 : n - 1, c = at_start ? 2 : n - 2;
        double h1 = std::fabs(ub[b] - ub[a]), h2 = std::fabs(ub[c] - ub[b]);
        Vec3 d1 = (Q[b] - Q[a]) / h1 * (at_start ? 1.0 : -1.0);
        Vec3 d2 = (Q[c] - Q[b]) / h2 * (at_start ? 1.0 : -1.0);
        // Slope at the end of the parabola through the three outermost points: the first chord's
        // slope, extrapolated by its change towards the second. With two points the chord itself
        // serves, and the result is a straight line.
        return d1 + (d1 - d2) * (h1 / (h1 + h2));
    };
    // Only the direction of a given tangent counts; its length is set to the total chord length,
    // which suits a parameter running from 0 to 1. A missing or null tangent is estimated.
    Vec3 D0 = t0 && !t0->is_null() ? t0->normalize(total) : estimate(true);
    Vec3 Dn = t1 && !t1->is_null() ? t1->normalize(total) : estimate(false);

    BSpline s;
    s.degree = 3;
    s.knots = {0, 0, 0, 0};
    for (size_t k = 1; k < n; ++k) s.knots.push_back(ub[k]);
    s.knots.insert(s.knots.end(), {1, 1, 1, 1});
    std::vector<Vec3> P(n + 3);
    P[0] = Q[0];
    // A clamped cubic starts with derivative 3 * (P[1] - P[0]) / knots[4]; solving for P[1] places
    // the second control point. The line for P[n+1] mirrors this at the end, with knots[n+2] as
    // the last knot below 1.
    P[1] = Q[0] + D0 * (s.knots[4] / 3.0);
    P[n + 1] = Q[n] - Dn * ((1.0 - s.knots[n + 2]) / 3.0);
    P[n + 2] = Q[n];
    if (n >= 2) {
        // Rows k = 1..n-1: a P[k] + b P[k+1] + c P[k+2] = Q[k]; unknowns P[2..n].
        size_t m = n - 1;
        std::vector<double> sub(m), diag(m), sup(m);
        std::vector<Vec3> rhs(m);
        for (size_t k = 1; k <= n - 1; ++k) {
            double N[4];
            // Knot k+3 is ub[k], so the parameter sits at the left edge of its span, where only
            // three functions are non-zero. That makes the system tridiagonal.
            basis_funs(k + 3, ub[k], 3, s.knots, N);
            // At a simple knot the fourth function is zero.
            size_t r = k - 1;
            sub[r] = N[0];
            diag[r] = N[1];
            sup[r] = N[2];
            rhs[r] = Q[k];
        }
        // P[1] and P[n+1] are known from the tangents, so their terms move to the right-hand side.
        // With three fit points there is one row and both corrections apply to it.
        rhs[0] = rhs[0] - P[1] * sub[0];
        rhs[m - 1] = rhs[m - 1] - P[n + 1] * sup[m - 1];
        // Thomas algorithm.
        for (size_t r = 1; r < m; ++r) {
            if (std::fabs(diag[r - 1]) < 1e-300) throw ValueError("the spline fit points cannot be interpolated");
            double w = sub[r] / diag[r - 1];
            diag[r] -= w * sup[r - 1];
            rhs[r] = rhs[r] - rhs[r - 1] * w;
        }
        if (std::fabs(diag[m - 1]) < 1e-300) throw ValueError("the spline fit points cannot be interpolated");
        std::vector<Vec3> X(m);
        X[m - 1] = rhs[m - 1] / diag[m - 1];
        // Back substitution from the second last row down to 0; the decrement inside the condition
        // lets the unsigned index stop there, and a single row skips the loop.
        for (size_t r = m - 1; r-- > 0;) X[r] = (rhs[r] - X[r + 1] * sup[r]) / diag[r];
        for (size_t r = 0; r < m; ++r) P[r + 2] = X[r];
    }
    s.control_points = std::move(P);
    return s;
}

BSpline BSpline::from_entity(const Entity& e) {
    const Spline* sp = e.as<Spline>();
    if (!sp) throw TypeError("not a spline: " + std::string(e.dxftype()));
    const SplineExtra& d = sp->data();
    BSpline s;
    // Control points take precedence; fit points are used only when there are fewer than two
    // control points.
    if (d.control_points.size() >= 2) {
        s.degree = sp->degree();
        s.control_points = d.control_points;
        if (s.degree < 1) throw ValueError("invalid spline degree " + std::to_string(s.degree));
        if (d.knots.empty()) {
            if (s.control_points.size() < size_t(s.degree) + 1)
                throw ValueError("too few control points for the spline's degree");
            s.knots = clamped_uniform_knots(s.control_points.size(), s.degree);
        } else {
            s.knots = d.knots;
        }
        // A weight list of another length is ignored. Weights that are all 1 are dropped, since an
        // empty list is read as 1 throughout and keeps the spline out of the rational branch.
        if (d.weights.size() == d.control_points.size()) {
            bool all_one = std::all_of(d.weights.begin(), d.weights.end(), [](double w) { return w == 1.0; });
            if (!all_one) s.weights = d.weights;
        }
        s.validate();
        return s;
    }
    if (d.fit_points.size() >= 2) {
        std::vector<Vec3> fit = d.fit_points;
        // A closed spline gets its first fit point again at the end, unless the list already
        // returns there, so the interpolated curve comes back to its start.
        if (sp->closed() && !(fit.front() - fit.back()).is_null(1e-12)) fit.push_back(fit.front());
        std::optional<Vec3> t0, t1;
        if (sp->dxf().has("start_tangent")) t0 = sp->dxf().get_vec3("start_tangent");
        if (sp->dxf().has("end_tangent")) t1 = sp->dxf().get_vec3("end_tangent");
        return interpolate(fit, t0, t1);
    }
    throw ValueError("the spline has neither control points nor fit points");
}

Vec3 BSpline::point(double t) const {
    validate();
    // Parameters outside the domain give the nearest end point instead of an extrapolation.
    t = std::clamp(t, t_min(), t_max());
    size_t span = find_span(knots, degree, control_points.size(), t);
    double N[17];
    basis_funs(span, t, degree, knots, N);
    CurvesH acc{0, 0, 0, 0};
    for (int j = 0; j <= degree; ++j) {
        size_t i = span - size_t(degree) + size_t(j);
        CurvesH h = homogeneous(control_points[i], weights.empty() ? 1.0 : weights[i]);
        // Sums the weighted points and their weights together; the division in project() then
        // gives the rational average.
        for (int c = 0; c < 4; ++c) acc[size_t(c)] += N[j] * h[size_t(c)];
    }
    return project(acc);
}

// Splits the spline into Bézier pieces, one for each non-empty knot span, in curve order. First
// the ends are clamped, then each inner knot is raised to multiplicity p by inserting copies,
// after which the control points fall into groups of p+1.
std::vector<BSpline::Piece> BSpline::bezier_pieces() const {
    validate();
    const int p = degree;
    std::vector<CurvesH> P;
    P.reserve(control_points.size());
    for (size_t i = 0; i < control_points.size(); ++i)
        P.push_back(homogeneous(control_points[i], weights.empty() ? 1.0 : weights[i]));
    std::vector<double> U = knots;
    const double ts = t_min(), te = t_max();
    // Clamp an open (unclamped or periodic) knot vector to the domain.
    bool clamped_end = true, clamped_start = true;
    for (int i = 0; i <= p; ++i) {
        if (U[U.size() - 1 - size_t(i)] != te) clamped_end = false;
        if (U[size_t(i)] != ts) clamped_start = false;
    }
    if (!clamped_end) {
        while (multiplicity(U, te) < size_t(p)) insert_knot(P, U, p, te);
        size_t f = 0;
        while (U[f] != te) ++f;
        P.resize(f);
        U.resize(f + size_t(p) + 1);
        U.back() = te;
    }
    if (!clamped_start) {
        while (multiplicity(U, ts) < size_t(p)) insert_knot(P, U, p, ts);
        size_t k = U.size() - 1;
        while (U[k] != ts) --k;
        // Keeps p+1 knots up to the last copy of ts and drops the points before them. The example
        // above ends as 2,2,2,3,3,3. The outermost knot is overwritten, since it may still hold a
        // smaller value.
        size_t first = k - size_t(p);
        P.erase(P.begin(), P.begin() + long(first));
        U.erase(U.begin(), U.begin() + long(first));
        U.front() = ts;
    }
    // Decomposition into Bézier pieces (Piegl & Tiller, algorithm A5.6).
    std::vector<Piece> out;
    const size_t m = U.size() - 1;
    size_t a = size_t(p), b = size_t(p) + 1;
    Piece cur;
    cur.cp.assign(size_t(p) + 1, CurvesH{});
    Piece next;
    next.cp.assign(size_t(p) + 1, CurvesH{});
    for (int i = 0; i <= p; ++i) cur.cp[size_t(i)] = P[size_t(i)];
    std::vector<double> alphas(size_t(p) + 1);
    while (b < m) {
        size_t i = b;
        while (b < m && U[b + 1] == U[b]) ++b;
        // How often the knot at the end of the current piece occurs; it needs p - mult more
        // insertions to separate the piece from the next one.
        size_t mult = b - i + 1;
        if (mult < size_t(p)) {
            double numer = U[b] - U[a];
            for (size_t j = size_t(p); j > mult; --j) alphas[j - mult - 1] = numer / (U[a + j] - U[a]);
            size_t r = size_t(p) - mult;
            for (size_t j = 1; j <= r; ++j) {
                size_t save = r - j, s = mult + j;
                for (size_t k = size_t(p); k >= s; --k) {
                    double alpha = alphas[k - s];
                    cur.cp[k] = lerp(cur.cp[k - 1], cur.cp[k], alpha);
                    if (k == 0) break;
                }
                // The last point after each insertion belongs to the piece on the right and is
                // stored as one of its leading points. With degree 3 and a simple knot these are
                // points 1 and 0; points 2 and 3 come from P below.
                if (b < m) next.cp[save] = cur.cp[size_t(p)];
            }
        }
        out.push_back(cur);
        if (b < m) {
            // At multiplicity p+1 or more all points of the next piece are fresh, so it need not
            // start where this one ends. The flattening and add_spline check for such gaps.
            for (size_t j = size_t(p) - std::min(mult, size_t(p)); j <= size_t(p); ++j) next.cp[j] = P[b - size_t(p) + j];
            cur = next;
            a = b;
            ++b;
        }
    }
    if (out.empty()) out.push_back(cur);
    return out;
}

BSpline BSpline::transformed(const Matrix44& m) const {
    BSpline s = *this;
    // Moving the control points alone is enough for an affine matrix; knots and weights stay as
    // they are.
    m.transform_all(s.control_points);
    return s;
}

// ---------------------------------------------------------------------------
// Flattening

void flatten_ellipse(const EllipseArc& e, double distance, const PointSink& out) {
    if (!(distance > 0)) throw ValueError("the flattening distance must be positive");
    require_finite(e.center, "an ellipse");
    require_finite(e.major_axis, "an ellipse");
    if (!std::isfinite(e.ratio) || !std::isfinite(e.start_param) || !std::isfinite(e.end_param))
        throw ValueError("an ellipse has invalid parameters");
    double t0 = normalize_rad(e.start_param), sp = e.span();
    // Starts from pieces of at most a quarter turn. On a full ellipse taken as one piece, both
    // ends would coincide and the midpoint test would say little. The 1e-9 keeps a span that
    // rounds just above 90 degrees in one piece.
    int n = std::max(1, int(std::ceil(sp / (std::numbers::pi / 2) - 1e-9)));
    double step = sp / n;
    Vec3 minor = e.minor_axis();
    auto pt = [&](double t) { return e.center + e.major_axis * std::cos(t) + minor * std::sin(t); };
    BoundingBox box = e.bbox();
    Extent ext;
    ext.add(box.extmin);
    ext.add(box.extmax);
    // The second derivative is at most the larger semi-axis, over the span.
    const double axis = std::max(e.major_axis.magnitude(), minor.magnitude());
    within_cap(chords_for(axis * sp * sp, distance), out, [&](Budget& budget, const PointSink& sink) {
        const double tol = ext.tolerance(distance, budget.floor);
        sink(pt(t0));
        struct Item { double a, b; Vec3 pa, pb; int depth; };
        std::vector<Item> stack;
        // Pushed last piece first, so that the stack yields them in curve order. The final end is
        // t0 + sp itself and not a sum of steps.
        for (int i = n - 1; i >= 0; --i) {
            double a = t0 + step * i, b = i == n - 1 ? t0 + sp : t0 + step * (i + 1);
            stack.push_back({a, b, pt(a), pt(b), 0});
        }
        while (!stack.empty()) {
            Item it = stack.back();
            stack.pop_back();
            double mid = 0.5 * (it.a + it.b);
            Vec3 pm = pt(mid);
            // On an arc of at most a quarter turn the midpoint is where the ellipse strays
            // farthest from its chord, so one test is enough. The budget is asked last, so that
            // only a real split uses it up; the negated comparison treats a NaN as flat.
            if (it.depth >= kMaxDepth || !(segment_distance(pm, it.pa, it.pb) > tol) || !budget.take()) {
                sink(it.pb);
                continue;
            }
            stack.push_back({mid, it.b, pm, it.pb, it.depth + 1});
            stack.push_back({it.a, mid, it.pa, pm, it.depth + 1});
        }
    });
}

namespace {

// Flattens one (rational) Bézier piece of any degree within `tol`; emits the
// points after its start.
void flatten_piece_within(const std::vector<CurvesH>& cp, double tol, const PointSink& out, int depth, Budget& budget) {
    // With positive weights the piece lies within the hull of its control points, so once these
    // are all within tol of the chord, the curve is too. Testing them takes no evaluation, at the
    // price of some extra splits.
    Vec3 a = project(cp.front()), b = project(cp.back());
    double dmax = 0;
    for (size_t i = 1; i + 1 < cp.size(); ++i) {
        Vec3 p = project(cp[i]);
        require_finite(p, "a spline");
        dmax = std::max(dmax, segment_distance(p, a, b));
    }
    if (!(dmax > tol) || depth >= kMaxDepth || !budget.take()) {
        out(b);
        return;
    }
    // de Casteljau at 1/2.
    size_t n = cp.size();
    std::vector<CurvesH> left(n), right(n), tmp = cp;
    for (size_t r = 0; r < n; ++r) {
        // Each round's first point belongs to the left half and its last to the right half. Both
        // halves share the point at 1/2, which is why emitting only end points leaves no gap and
        // no duplicate.
        left[r] = tmp[0];
        right[n - 1 - r] = tmp[n - 1 - r];
        for (size_t i = 0; i + 1 < n - r; ++i) tmp[i] = lerp(tmp[i], tmp[i + 1], 0.5);
    }
    // The left half goes first; this keeps the emitted points in curve order.
    flatten_piece_within(left, tol, out, depth + 1, budget);
    flatten_piece_within(right, tol, out, depth + 1, budget);
}

// The same within the distance the piece's extent asks for.
void flatten_piece(const std::vector<CurvesH>& cp, double distance, const PointSink& out, Budget& budget) {
    Extent ext;
    for (const CurvesH& h : cp) ext.add(project(h));
    flatten_piece_within(cp, ext.tolerance(distance, budget.floor), out, 0, budget);
}

// The chords a Bézier piece needs within `distance` (its control points
// projected; a rational piece is checked by the cap all the same).
double piece_chords(const std::vector<CurvesH>& cp, double distance) {
    std::vector<Vec3> pts;
    for (const CurvesH& h : cp) pts.push_back(project(h));
    const double p = double(cp.size()) - 1;
    // The second derivative of a Bézier curve of degree p is at most p(p-1) times its largest
    // second difference; for a cubic the factor is 6, as used in cubic_chords.
    return chords_for(p * (p - 1) * second_difference(pts), distance);
}

double cubic_chords(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, double distance) {
    return chords_for(6 * second_difference(std::vector<Vec3>{p0, p1, p2, p3}), distance);
}

// The same subdivision as flatten_piece_within for a plain cubic, with a stack instead of
// recursion and no homogeneous weights. Without with_start only points after p0 are emitted, as
// needed when the previous segment has already supplied it.
void flatten_cubic_bounded(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, double distance,
                           const PointSink& out, bool with_start, Budget& budget) {
    if (with_start) out(p0);
    Extent ext;
    for (const Vec3* p : {&p0, &p1, &p2, &p3}) ext.add(*p);
    const double tol = ext.tolerance(distance, budget.floor);
    struct Item { Vec3 a, b, c, d; int depth; };
    std::vector<Item> stack{{p0, p1, p2, p3, 0}};
    while (!stack.empty()) {
        Item it = stack.back();
        stack.pop_back();
        double dev = std::max(segment_distance(it.b, it.a, it.d), segment_distance(it.c, it.a, it.d));
        if (!(dev > tol) || it.depth >= kMaxDepth || !budget.take()) {
            out(it.d);
            continue;
        }
        Vec3 ab = (it.a + it.b) * 0.5, bc = (it.b + it.c) * 0.5, cd = (it.c + it.d) * 0.5;
        Vec3 abc = (ab + bc) * 0.5, bcd = (bc + cd) * 0.5, m = (abc + bcd) * 0.5;
        // The right half is pushed first so that the left one is popped first.
        stack.push_back({m, bcd, cd, it.d, it.depth + 1});
        stack.push_back({it.a, ab, abc, m, it.depth + 1});
    }
}

}  // namespace

void flatten_bspline(const BSpline& s, double distance, const PointSink& out) {
    if (!(distance > 0)) throw ValueError("the flattening distance must be positive");
    auto pieces = s.bezier_pieces();
    double estimate = 0;
    for (const auto& piece : pieces) estimate += piece_chords(piece.cp, distance);
    within_cap(estimate, out, [&](Budget& budget, const PointSink& sink) {
        Vec3 last = project(pieces.front().cp.front());
        sink(last);
        PointSink track = [&](const Vec3& p) {
            last = p;
            sink(p);
        };
        for (const auto& piece : pieces) {
            // Pieces of a knot of full multiplicity need not join.
            Vec3 first = project(piece.cp.front());
            // Where pieces join, the start was already emitted as the end of the previous piece;
            // only across a gap is it added, which bridges the gap with a straight chord.
            if (!(first - last).is_null(1e-12)) track(first);
            flatten_piece(piece.cp, distance, track, budget);
        }
    });
}

// ---------------------------------------------------------------------------
// Path

void Path::add_ellipse(const EllipseArc& e, bool reverse) {
    double t0 = normalize_rad(e.start_param), sp = e.span();
    if (!std::isfinite(t0) || !std::isfinite(sp)) throw ValueError("an ellipse has invalid parameters");
    int n = std::max(1, int(std::ceil(sp / (std::numbers::pi / 2) - 1e-9)));
    double step = sp / n;
    // Handle length with which a cubic follows an arc of this step, relative to the derivative;
    // about 0.5523 for a quarter turn. The approximation is good only for short steps, hence the
    // split into quarters.
    double k = 4.0 / 3.0 * std::tan(step / 4.0);
    Vec3 minor = e.minor_axis();
    auto pt = [&](double t) { return e.center + e.major_axis * std::cos(t) + minor * std::sin(t); };
    auto tangent = [&](double t) { return e.major_axis * -std::sin(t) + minor * std::cos(t); };
    Vec3 first = reverse ? pt(t0 + sp) : pt(t0);
    // Joins the current end to the arc by a line unless they already meet. The tolerance grows
    // with the ellipse, since its points carry rounding errors of that scale.
    if (!(end() - first).is_null(1e-9 * std::max(1.0, e.major_axis.magnitude()))) line_to(first);
    for (int i = 0; i < n; ++i) {
        double a, b;
        if (!reverse) {
            a = t0 + step * i;
            b = i == n - 1 ? t0 + sp : t0 + step * (i + 1);
        } else {
            a = t0 + sp - step * i;
            b = i == n - 1 ? t0 : t0 + sp - step * (i + 1);
        }
        // Walking backwards, the tangents still point along the rising parameter, so the handles
        // change sign.
        double dir = reverse ? -1.0 : 1.0;
        Vec3 pa = pt(a), pb = pt(b);
        curve_to(pa + tangent(a) * (k * dir), pb - tangent(b) * (k * dir), pb);
    }
}

void Path::add_spline(const BSpline& s, double distance) {
    auto pieces = s.bezier_pieces();
    Vec3 first = project(pieces.front().cp.front());
    if (!(end() - first).is_null(1e-9)) line_to(first);
    // Plain splines up to degree 3 are carried over exactly as lines or cubics, and distance plays
    // no part. The others become short lines.
    if (!s.is_rational() && s.degree <= 3) {
        for (const auto& pc : pieces) {
            const auto& c = pc.cp;
            if (!(end() - project(c[0])).is_null(1e-12)) line_to(project(c[0]));
            if (s.degree == 1) {
                line_to(project(c[1]));
            } else if (s.degree == 2) {
                Vec3 p0 = project(c[0]), p1 = project(c[1]), p2 = project(c[2]);
                // Raises a quadratic to a cubic: each handle lies two thirds of the way from its
                // end to the middle point. The values 0, 3, 0 become 0, 2, 2, 0.
                curve_to(p0 + (p1 - p0) * (2.0 / 3.0), p2 + (p1 - p2) * (2.0 / 3.0), p2);
            } else {
                curve_to(project(c[1]), project(c[2]), project(c[3]));
            }
        }
        return;
    }
    double estimate = 0;
    for (const auto& pc : pieces) estimate += piece_chords(pc.cp, distance);
    const Vec3 from = end();
    within_cap(estimate, [&](const Vec3& p) { line_to(p); }, [&](Budget& budget, const PointSink& sink) {
        // The position is tracked here and not read from end(), because the path does not grow
        // while within_cap buffers the first attempt.
        Vec3 last = from;
        PointSink track = [&](const Vec3& p) {
            last = p;
            sink(p);
        };
        for (const auto& pc : pieces) {
            if (!(last - project(pc.cp.front())).is_null(1e-12)) track(project(pc.cp.front()));
            flatten_piece(pc.cp, distance, track, budget);
        }
    });
}

void Path::add_bulge_to(const Vec3& p, double bulge) {
    Vec3 s = end();
    // A vanishing bulge means an almost infinite radius and coincident ends leave the circle
    // undefined, so both cases become a line.
    if (std::fabs(bulge) < 1e-12 || (p - s).is_null(1e-12)) {
        line_to(p);
        return;
    }
    BulgeArc ba = bulge_to_arc(s, p, bulge);
    if (!is_finite(ba)) throw ValueError("a polyline has an invalid bulge");
    EllipseArc e;
    e.center = {ba.center.x, ba.center.y, s.z};
    e.major_axis = {ba.radius, 0, 0};
    e.start_param = ba.start_angle;
    e.end_param = ba.end_angle;
    size_t before = segments.size();
    // The arc is stored counter-clockwise from start to end angle. A negative bulge runs
    // clockwise, so the same arc is walked backwards to start at s.
    add_ellipse(e, bulge < 0);
    // Exact end points despite rounding.
    if (segments.size() > before + 1 && segments[before].kind == PathSegment::Line) segments.erase(segments.begin() + long(before));
    segments.back().end = p;
}

void Path::transform(const Matrix44& m) {
    start = m.transform(start);
    for (auto& s : segments) {
        s.end = m.transform(s.end);
        // Handles exist only on cubics. Transforming the control points of a Bézier curve gives
        // the transformed curve, so nothing needs refitting.
        if (s.kind == PathSegment::Cubic) {
            s.c1 = m.transform(s.c1);
            s.c2 = m.transform(s.c2);
        }
    }
}

std::vector<Vec3> Path::control_vertices() const {
    std::vector<Vec3> v{start};
    for (const auto& s : segments) {
        if (s.kind == PathSegment::Cubic) {
            v.push_back(s.c1);
            v.push_back(s.c2);
        }
        v.push_back(s.end);
    }
    return v;
}

// Encloses the path but may be larger than it, as handles usually lie off the curve; bbox() gives
// the tight box.
BoundingBox Path::control_bbox() const { return BoundingBox(control_vertices()); }

BoundingBox Path::bbox() const {
    BoundingBox b;
    b.extend(start);
    Vec3 p0 = start;
    for (const auto& s : segments) {
        b.extend(s.end);
        if (s.kind == PathSegment::Cubic) {
            const double P0[3] = {p0.x, p0.y, p0.z}, P1[3] = {s.c1.x, s.c1.y, s.c1.z},
                         P2[3] = {s.c2.x, s.c2.y, s.c2.z}, P3[3] = {s.end.x, s.end.y, s.end.z};
            auto eval = [&](double t) {
                double u = 1 - t;
                double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
                return Vec3{b0 * P0[0] + b1 * P1[0] + b2 * P2[0] + b3 * P3[0],
                            b0 * P0[1] + b1 * P1[1] + b2 * P2[1] + b3 * P3[1],
                            b0 * P0[2] + b1 * P1[2] + b2 * P2[2] + b3 * P3[2]};
            };
            for (int k = 0; k < 3; ++k) {
                // Coefficients of a third of the derivative, a*t^2 + bb*t + c; its roots inside
                // the segment are the extremes of this coordinate. For 0, 1, 1, 0 they are 0, -2
                // and 1, so t = 0.5 and the value is 0.75, where the control points reach 1.
                double a = -P0[k] + 3 * P1[k] - 3 * P2[k] + P3[k];
                double bb = 2 * (P0[k] - 2 * P1[k] + P2[k]);
                double c = P1[k] - P0[k];
                auto root = [&](double t) {
                    if (t > 0 && t < 1) b.extend(eval(t));
                };
                // With almost no quadratic term the formula below would divide by nearly zero, so
                // the equation is solved as linear. If that term vanishes too, the end points
                // suffice.
                if (std::fabs(a) < 1e-14) {
                    if (std::fabs(bb) > 1e-14) root(-c / bb);
                } else {
                    double disc = bb * bb - 4 * a * c;
                    if (disc >= 0) {
                        double sq = std::sqrt(disc);
                        root((-bb + sq) / (2 * a));
                        root((-bb - sq) / (2 * a));
                    }
                }
            }
        }
        p0 = s.end;
    }
    return b;
}

std::vector<Vec3> Path::flattening(double distance) const {
    std::vector<Vec3> out;
    double estimate = 0;
    {
        Vec3 p0 = start;
        for (const auto& s : segments) {
            // A line counts as one chord; cubics add their own estimate, so one budget decision
            // covers the whole path.
            estimate += s.kind == PathSegment::Line ? 1.0 : cubic_chords(p0, s.c1, s.c2, s.end, distance);
            p0 = s.end;
        }
    }
    within_cap(estimate, [&](const Vec3& p) { out.push_back(p); }, [&](Budget& budget, const PointSink& sink) {
        sink(start);
        Vec3 p0 = start;
        for (const auto& s : segments) {
            // Lines are emitted without drawing on the budget; only splits of cubics use it, and
            // they share it along the path.
            if (s.kind == PathSegment::Line) sink(s.end);
            else flatten_cubic_bounded(p0, s.c1, s.c2, s.end, distance, sink, false, budget);
            p0 = s.end;
        }
    });
    return out;
}

double Path::length() const {
    double total = 0;
    Vec3 p0 = start;
    for (const auto& s : segments) {
        double chord = (s.end - p0).magnitude();
        if (s.kind == PathSegment::Line) total += chord;
        else total += 0.5 * (chord + (s.c1 - p0).magnitude() + (s.c2 - s.c1).magnitude() + (s.end - s.c2).magnitude());
        p0 = s.end;
    }
    return total;
}

Path arc_path(const EllipseArc& e) {
    Path p;
    // The start must be set before add_ellipse, which would otherwise draw a line from the old
    // start to the arc.
    p.start = e.point(normalize_rad(e.start_param));
    p.add_ellipse(e);
    p.closed = e.is_full();
    return p;
}

// ---------------------------------------------------------------------------
// Entities

EllipseArc ellipse_of(const Entity& e) {
    switch (e.type()) {
        case TypeId::Circle: {
            auto* c = e.as<Circle>();
            return EllipseArc::from_arc(c->center(), c->radius(), 0, 360, c->extrusion());
        }
        case TypeId::Arc: {
            auto* a = e.as<Arc>();
            return EllipseArc::from_arc(a->center(), a->radius(), a->start_angle(), a->end_angle(), a->extrusion());
        }
        case TypeId::Ellipse: {
            auto* el = e.as<Ellipse>();
            EllipseArc r;
            auto d = el->dxf();
            // Centre and major axis are used as stored, without the object coordinate conversion
            // that from_arc applies to circles and arcs.
            r.center = to_vec3(d.value("center"));
            r.major_axis = to_vec3(d.value("major_axis"));
            r.extrusion = to_vec3(d.value("extrusion"), {0, 0, 1});
            // A null extrusion gives no plane, so it is replaced by the z axis, as a missing one
            // is.
            if (r.extrusion.is_null()) r.extrusion = {0, 0, 1};
            r.ratio = el->ratio();
            r.start_param = to_double(d.value("start_param"), 0.0);
            r.end_param = to_double(d.value("end_param"), kTau);
            return r;
        }
        default: throw TypeError("not a circle, arc or ellipse: " + std::string(e.dxftype()));
    }
}

std::vector<Vec3> flattening(const Entity& e, double distance) {
    // Stricter than the flattenings it calls, which accept an infinite distance; here that is
    // refused as well.
    if (!(distance > 0) || !std::isfinite(distance)) throw ValueError("the flattening distance must be positive");
    std::vector<Vec3> out;
    PointSink sink = [&](const Vec3& p) { out.push_back(p); };
    switch (e.type()) {
        case TypeId::Spline:
        case TypeId::Helix: flatten_bspline(BSpline::from_entity(e), distance, sink); break;
        case TypeId::Ellipse:
        case TypeId::Arc:
        case TypeId::Circle: {
            EllipseArc el = ellipse_of(e);
            // The negated test refuses a NaN length along with zero. Circles and arcs are not
            // checked, so a radius of 0 is passed on.
            if (e.type() == TypeId::Ellipse && !(el.major_axis.magnitude() > 0))
                throw ValueError("the ellipse has no major axis");
            flatten_ellipse(el, distance, sink);
            break;
        }
        default: throw TypeError("cannot flatten an entity of type " + std::string(e.dxftype()));
    }
    return out;
}

}  // namespace dxf::tools
