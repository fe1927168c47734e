// Round tube geometry: end planes, vertex lists, through-wall offsets,
// outlines at depth, crossings, interval sets and the expected volume.
// The seam, end-run, fit, preparation and band stages are in
// tube/prepare.cpp.

#include "nc1/tube/tube.hpp"
#include "nc1/tube/tube_detail.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"

namespace nc1::tube {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The floored modulo maps negative angles into [0, 2π) as well, so -π/2 becomes 3π/2. The sweep
// tests and the angle unwrapping below depend on that.
double mod2pi(double a) { return base::py::floor_mod(a, kTwoPi); }

// An offset line: a point of the moved edge and the unit direction.
struct OffsetLine {
    double x0 = 0.0;
    double s0 = 0.0;
    double ux = 0.0;
    double us = 0.0;
};

// Perpendicular projection of p onto the line. It needs (ux, us) to be a unit vector, because k is
// used directly as a length along it.
XY foot(const XY& p, const OffsetLine& L) {
    const double k = (p.x - L.x0) * L.ux + (p.y - L.s0) * L.us;
    return {L.x0 + k * L.ux, L.s0 + k * L.us};
}

}  // namespace

const double BAND_SLOT_TAN = std::tan(base::py::radians(80.0));

// ---------------------------------------------------------------------------
// Conversions

Poly from_points(std::span<const nc1::interpreter::Pt> pts) {
    Poly v;
    v.reserve(pts.size());
    for (const nc1::interpreter::Pt& p : pts) v.push_back(vtx(p.x, p.y, p.r, p.bev.angle()));
    return v;
}

// Unlike from_points, this carries the wall offsets and the exact flag, so contours that already
// went through ik_poly keep them. The bevel is reduced to its angle.
Poly from_contour(const nc1::interpreter::TubeContour& c) {
    Poly v;
    v.reserve(c.size());
    for (const nc1::interpreter::TubeVertex& q : c) {
        Vertex w = vtx(q.x, q.s, q.r, q.bev.angle());
        w.o_out = q.o_out;
        w.o_in = q.o_in;
        w.exact = q.exact_plane;
        v.push_back(w);
    }
    return v;
}

// The inverse of from_contour for the fields both types share. A stored circle and src are not
// copied, so an arc survives here through its signed radius alone.
nc1::interpreter::TubeContour to_contour(const Poly& p) {
    nc1::interpreter::TubeContour c;
    c.reserve(p.size());
    for (const Vertex& q : p) {
        nc1::interpreter::TubeVertex w;
        w.x = q.x;
        w.s = q.s;
        w.r = q.r;
        w.bev = nc1::interpreter::plain_bevel(q.bevel);
        w.o_out = q.o_out;
        w.o_in = q.o_in;
        w.exact_plane = q.exact;
        c.push_back(w);
    }
    return c;
}

// ---------------------------------------------------------------------------
// End planes

EndPlane make_plane(const QString& kind, double a_web, double a_flange, double R, double L,
                    std::optional<double> cross) {
    EndPlane pl;
    pl.kind = kind;
    pl.tw = std::tan(base::py::radians(a_web));
    pl.tf = std::tan(base::py::radians(a_flange));
    // Along the outer surface the plane swings by R * hypot(tw, tf) about its axis crossing. This
    // x0 therefore puts the lowest point of a start plane at x = 0. With R = 50, a 45 degree web
    // angle and no flange angle, x0 is 50 and the plane runs from x = 0 to x = 100.
    double x0 = R * std::hypot(pl.tw, pl.tf);
    bool clip = false;
    if (cross) {
        // A given crossing nearer than the full swing makes the plane pass beyond the tube end:
        // with the numbers above, cross = 30 would reach x = -20. The flag tells expected_volume
        // to cut the range at 0 or L. The small margin keeps rounding from setting it.
        clip = *cross < x0 - 1e-09;
        x0 = *cross;
    }
    // For the far end, x0 so far was a distance back from L, so the clip test has to come before
    // this mirroring.
    if (kind == QLatin1String("end")) x0 = L - x0;
    pl.x0 = x0;
    pl.web = a_web;
    pl.flange = a_flange;
    pl.clip = clip;
    return pl;
}

double plane_x(const EndPlane& pl, double Y, double Z) { return pl.x0 - pl.tw * Z + pl.tf * Y; }

// The same plane as plane_x with Y = r cos(th) and Z = -r sin(th) put in. The coordinate s is
// measured on the outer surface, so the angle is s / R even when r is a smaller radius.
double plane_x_at(const EndPlane& pl, double s, double r, double R) {
    const double th = s / R;
    return pl.x0 + r * (pl.tw * std::sin(th) + pl.tf * std::cos(th));
}

std::vector<double> plane_x_at(const EndPlane& pl, std::span<const double> s, double r, double R) {
    std::vector<double> out;
    out.reserve(s.size());
    for (double v : s) out.push_back(plane_x_at(pl, v, r, R));
    return out;
}

// Components are in the order x, Y, Z. They are the gradient of x - plane_x(Y, Z), which points
// towards +x. A start plane has its material on the +x side, so its normal is flipped to point out
// of the tube.
std::array<double, 3> plane_normal_out(const EndPlane& pl) {
    std::array<double, 3> n{1.0, -pl.tf, pl.tw};
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const double sg = pl.kind == QLatin1String("start") ? -1.0 : 1.0;
    for (double& c : n) c = sg * (c / len);
    return n;
}

bool is_square(const EndPlane& pl) { return std::abs(pl.tw) < 1e-12 && std::abs(pl.tf) < 1e-12; }

// ---------------------------------------------------------------------------
// Vertex lists and arcs

double poly_area(const Poly& v) {
    const size_t n = v.size();
    // The shoelace sum is taken over straight chords, so the bulge of arc edges is not counted.
    // The sign gives the direction: positive means counter-clockwise in (x, s), which ik_poly uses
    // to orient its contour.
    if (n < 3) return 0.0;
    double a = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Vertex& p = v[i];
        const Vertex& q = v[(i + 1) % n];
        a += p.x * q.s - q.x * p.s;
    }
    return a / 2.0;
}

// Finds the centre from the chord and a signed radius. A positive r puts the centre to the left of
// a→b and runs counter-clockwise, a negative r mirrors both, so the shorter arc results. From (0,
// 0) to (6, 0) with r = 5 the centre is 4 off the chord, at (3, 4); with r = -5 it is (3, -4).
Circle arc_of(const XY& a, const XY& b, double r) {
    const double ch = std::hypot(b.x - a.x, b.y - a.y);
    // The negated comparison also rejects NaN. Coincident ends would give no chord direction, and
    // the normal below divides by ch.
    if (!(ch >= 1e-09)) throw base::ValueError(std::string("arc with coincident end points"));
    // A radius shorter than half the chord cannot span it, so it is raised to a half circle. The
    // max in the square root below covers the rounding that is left.
    const double rho = std::max(std::abs(r), ch / 2.0);
    const double mx = (a.x + b.x) / 2.0, ms = (a.y + b.y) / 2.0;
    const double nlx = -(b.y - a.y) / ch, nls = (b.x - a.x) / ch;
    const double hg = std::sqrt(std::max(0.0, rho * rho - ch * ch / 4.0));
    const double sg = r > 0 ? 1.0 : -1.0;
    return Circle{mx + sg * nlx * hg, ms + sg * nls * hg, rho, r > 0};
}

// Radius, circle, bevel, offsets, exact flag and src belong to the edge that starts at a vertex.
// After reversal that edge starts at its former end, so each vertex takes the data of its old
// predecessor. Vertex 0 stays first: four vertices come out as 0, 3, 2, 1, and the new edge 0→3
// carries what old vertex 3 held for 3→0.
Poly reverse_poly(const Poly& v) {
    const size_t n = v.size();
    Poly out;
    out.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        const size_t i = (n - k) % n;
        const Vertex& prev = v[(i + n - 1) % n];
        Vertex w = v[i];
        // Travelling the same arc backwards swaps left and right, so the signed radius and the ccw
        // flag have to change together.
        w.r = -prev.r;
        w.circle = prev.circle;
        if (w.circle) w.circle->ccw = !w.circle->ccw;
        w.bevel = prev.bevel;
        w.o_out = prev.o_out;
        w.o_in = prev.o_in;
        w.exact = prev.exact;
        w.src = prev.src;
        out.push_back(w);
    }
    return out;
}

bool is_arc(const Vertex& q) { return q.circle.has_value() || std::abs(q.r) > 1e-06; }

// A stored circle takes precedence over r. Without one the arc is rebuilt from the vertex, its
// successor and r, wrapping from the last vertex to the first.
Circle circle_of(const Poly& poly, size_t i) {
    const Vertex& q = poly[i];
    if (q.circle) return *q.circle;
    const Vertex& z = poly[(i + 1) % poly.size()];
    return arc_of(XY{q.x, q.s}, XY{z.x, z.s}, q.r);
}

// The drift in s must be small both in absolute terms and against the length. The ratio test stops
// a very short slanted edge from passing just because its drift is tiny.
bool is_axial(const XY& a, const XY& b) {
    const double ds = std::abs(b.y - a.y);
    const double dx = std::abs(b.x - a.x);
    return ds <= AXIAL_TOL && dx > 100.0 * ds + AXIAL_EPS;
}

// ---------------------------------------------------------------------------
// Through-wall offsets

std::pair<Poly, int> ik_poly(std::span<const nc1::interpreter::Pt> pts, double t) {
    Poly v = from_points(pts);
    // The outward normals in outline are right for counter-clockwise contours, so the direction is
    // settled before bevels and offsets are assigned to edges.
    if (poly_area(v) < 0) v = reverse_poly(v);
    const size_t n = v.size();
    std::vector<double> bev(n, 0.0);
    for (size_t i = 0; i < n; ++i)
        if (std::abs(v[i].bevel) > 0.05 && std::abs(v[i].r) < 1e-06) bev[i] = v[i].bevel;
    // Index of the edge with the steepest bevel. The strict comparison keeps the first one on a
    // tie, and the value stays empty when no straight edge has a bevel.
    std::optional<size_t> big;
    for (size_t i = 0; i < n; ++i)
        if (bev[i] != 0.0 && (!big || std::abs(bev[i]) > std::abs(bev[*big]))) big = i;
    Poly out;
    out.reserve(n);
    int nonax = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vertex& a = v[i];
        const Vertex& b = v[(i + 1) % n];
        // The steepest bevel gets a positive outer offset and the other bevelled edges a negative
        // one, while the inner offset is 0 throughout. With t = 10 and bevels of 45 and 30 degrees
        // the outer offsets are +10 and about -5.77. When outline is called with more_outward
        // false, a positive offset narrows the opening.
        const double o = t * std::tan(base::py::radians(std::abs(bev[i])));
        const double o_out = bev[i] == 0.0 ? 0.0 : (big && i == *big ? o : -o);
        const bool axial = is_axial(a, b);
        // Bevelled edges that do not run along the tube are counted for the caller; bevelled axial
        // edges are marked exact instead.
        if (bev[i] != 0.0 && !axial) ++nonax;
        Vertex w = vtx(a.x, a.s, a.r, bev[i]);
        w.o_out = o_out;
        w.o_in = 0.0;
        w.exact = bev[i] != 0.0 && axial;
        out.push_back(w);
    }
    return {out, nonax};
}

// Linear in depth: o_out at the outer surface (tau = 0) and o_in at the inner one (tau = t).
// beam_offset follows the curved wall instead.
double offset_at(double o_out, double o_in, double tau, double t) { return o_out + (o_in - o_out) * tau / t; }

// Offset of a straight cut through the curved wall, measured where it meets the cylinder of radius
// r. The cut joins the point moved by o_out on the outer surface to the one moved by o_in on the
// inner surface. For a purely axial normal this is linear: R = 50, t = 10, o_out = 10, o_in = 0
// and r = 45 give 5. The result is in outer-surface units, whatever r is.
double beam_offset(double n_x, double n_s, double o_out, double o_in, double R, double t, double r) {
    if (std::abs(o_out) < 1e-12 && std::abs(o_in) < 1e-12) return 0.0;
    const double th_o = n_s * o_out / R;
    const double th_i = n_s * o_in / R;
    const double pox = n_x * o_out, poy = R * std::cos(th_o), poz = R * std::sin(th_o);
    const double pix = n_x * o_in, piy = (R - t) * std::cos(th_i), piz = (R - t) * std::sin(th_i);
    // Points on the beam are outer + mu * (inner - outer). Setting Y² + Z² = r² gives the
    // quadratic in mu below; x plays no part in it.
    const double dx = pix - pox, dy = piy - poy, dz = piz - poz;
    const double a = dy * dy + dz * dz;
    const double b = 2.0 * (poy * dy + poz * dz);
    const double c = poy * poy + poz * poz - r * r;
    const double disc = b * b - 4.0 * a * c;
    if (!(a >= 1e-18) || !(disc >= 0))
        throw base::ValueError(std::string("bevel beam does not reach the cylinder"));
    const double sq = std::sqrt(disc);
    const double roots[2] = {(-b - sq) / (2.0 * a), (-b + sq) / (2.0 * a)};
    // The line meets the cylinder twice. The wanted root lies near the depth fraction, 0 at the
    // outer surface and 1 at the inner one; the other belongs to the far side of the chord.
    const double target = (R - r) / t;
    const double mu = std::abs(roots[1] - target) < std::abs(roots[0] - target) ? roots[1] : roots[0];
    const double qx = pox + mu * dx, qy = poy + mu * dy, qz = poz + mu * dz;
    double th = std::atan2(qz, qy);
    // atan2 jumps at ±π, so the angle is moved to within half a turn of the starting angle th_o.
    // Otherwise the offset could be wrong by a whole circumference.
    th = th_o + mod2pi(th - th_o + std::numbers::pi) - std::numbers::pi;
    return qx * n_x + th * R * n_s;
}

// The axial component is ignored and 0 is passed on, leaving just the movement around the tube.
double exact_plane_offset(double, double n_s, double o_out, double o_in, double R, double t, double r) {
    return beam_offset(0.0, n_s, o_out, o_in, R, t, r);
}

// ---------------------------------------------------------------------------
// Outline at depth

Outline outline(const Poly& poly, double tau, double t, double R, bool more_outward, std::optional<double> exact_r) {
    const size_t n = poly.size();
    const double sgn = more_outward ? 1.0 : -1.0;
    // An explicit exact_r replaces the radius that follows from tau, and tau then has no effect on
    // the result.
    const double r = exact_r ? *exact_r : R - tau;

    // One moved line per straight edge. Arc slots stay empty, and the vertex pass below uses that
    // to tell the two kinds apart.
    std::vector<std::optional<OffsetLine>> lines(n);
    for (size_t i = 0; i < n; ++i) {
        const Vertex& a = poly[i];
        const Vertex& b = poly[(i + 1) % n];
        if (is_arc(a)) continue;
        const double dx = b.x - a.x, ds = b.s - a.s;
        const double ln = std::hypot(dx, ds);
        if (!(ln >= 1e-12)) throw base::ValueError(std::string("zero-length edge in the unrolled contour"));
        // The edge direction turned to the right, which points outward on a counter-clockwise
        // contour.
        const double nx = ds / ln, ns = -dx / ln;
        // sgn enters twice: the beam is computed along the chosen direction, then its offset is
        // turned back onto (nx, ns). A positive offset thus grows the contour when more_outward is
        // true and shrinks it otherwise.
        const double o = sgn * beam_offset(sgn * nx, sgn * ns, a.o_out, a.o_in, R, t, r);
        lines[i] = OffsetLine{a.x + nx * o, a.s + ns * o, dx / ln, ds / ln};
    }

    std::vector<XY> nv(n);
    for (size_t i = 0; i < n; ++i) {
        const XY P0{poly[i].x, poly[i].s};
        const size_t ip = (i + n - 1) % n;
        const std::optional<OffsetLine>& p1 = lines[ip];
        const std::optional<OffsetLine>& p2 = lines[i];
        if (p1 && p2) {
            // Both directions are unit vectors, so det is the sine of the angle between the edges.
            // Near zero the intersection runs off or does not exist, and the midpoint of the two
            // projected corners is used.
            const double det = p1->ux * p2->us - p1->us * p2->ux;
            const XY q0 = foot(P0, *p1);
            const XY q1 = foot(P0, *p2);
            const XY mean{(q0.x + q1.x) / 2.0, (q0.y + q1.y) / 2.0};
            if (!(std::abs(det) >= PARALLEL_SIN)) {
                nv[i] = mean;
                continue;
            }
            const double u = ((p2->x0 - p1->x0) * p2->us - (p2->s0 - p1->s0) * p2->ux) / det;
            const XY X{p1->x0 + u * p1->ux, p1->s0 + u * p1->us};
            const double o_max = std::max(dist(q0, P0), dist(q1, P0));
            const XY prev{poly[ip].x, poly[ip].s};
            const XY next{poly[(i + 1) % n].x, poly[(i + 1) % n].s};
            const double l_in = dist(P0, prev), l_out = dist(next, P0);
            // At sharp corners or on short edges the true intersection can land far away and fold
            // the outline over itself. It is accepted only within the miter limit and within half
            // of each neighbouring edge; otherwise the midpoint serves here too.
            if (dist(X, P0) > MITER_LIMIT * o_max + 1e-09 || dist(X, q0) > 0.5 * l_in || dist(X, q1) > 0.5 * l_out)
                nv[i] = mean;
            else
                nv[i] = X;
        } else if (p1 || p2) {
            // One neighbour is straight and the other an arc. The arc keeps its circle, so the new
            // corner is where the moved line cuts that circle; of the two hits the one nearer the
            // old corner is taken.
            const OffsetLine& pr = p1 ? *p1 : *p2;
            const size_t arc_i = p1 ? i : ip;
            const Circle c = circle_of(poly, arc_i);
            const double fx = pr.x0 - c.cx, fy = pr.s0 - c.cs;
            const double B = fx * pr.ux + fy * pr.us;
            const double C = fx * fx + fy * fy - c.rho * c.rho;
            const double D = B * B - C;
            if (!(D >= 0)) throw base::ValueError(std::string("offset edge misses the neighbouring arc"));
            const double sq = std::sqrt(D);
            const XY c1{pr.x0 + (-B + sq) * pr.ux, pr.s0 + (-B + sq) * pr.us};
            const XY c2{pr.x0 + (-B - sq) * pr.ux, pr.s0 + (-B - sq) * pr.us};
            nv[i] = dist(c2, P0) < dist(c1, P0) ? c2 : c1;
        } else {
            // Between two arcs nothing moves, because arcs get no offset.
            nv[i] = P0;
        }
    }

    Outline out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        OutlineEdge e;
        e.a = nv[i];
        e.b = nv[(i + 1) % n];
        if (is_arc(poly[i])) {
            e.typ = 'A';
            e.circle = circle_of(poly, i);
        }
        out.push_back(e);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Crossings and interval sets

std::vector<std::vector<double>> _crossings(const Outline& edges, std::span<const double> s) {
    const size_t N = s.size();
    std::vector<std::vector<double>> xs(N);
    for (const OutlineEdge& e : edges) {
        if (e.typ == 'L') {
            const double s1 = e.a.y, s2 = e.b.y;
            // Edges of constant s add no crossing; the ends of their neighbours supply it.
            // Skipping them also avoids dividing by almost zero.
            if (std::abs(s2 - s1) < 1e-12) continue;
            const double lo = std::min(s1, s2), hi = std::max(s1, s2);
            const double dxe = e.b.x - e.a.x, dse = s2 - s1;
            for (size_t k = 0; k < N; ++k)
                if (lo <= s[k] && s[k] < hi) xs[k].push_back(e.a.x + (dxe * (s[k] - s1)) / dse);
            continue;
        }
        if (!e.circle) continue;
        const Circle& c = *e.circle;
        const double a0 = std::atan2(e.a.y - c.cs, e.a.x - c.cx);
        const double a1 = std::atan2(e.b.y - c.cs, e.b.x - c.cx);
        // The signed sweep from start to end in the arc's own direction. A hit counts if its angle
        // from the start, taken the same way, is no larger. A counter-clockwise arc from 350 to 10
        // degrees sweeps 20: a hit at 0 degrees is 10 in and kept, one at 180 degrees is 190 in
        // and dropped.
        const double sw = c.ccw ? mod2pi(a1 - a0) : -mod2pi(a0 - a1);
        const double asw = std::abs(sw);
        for (size_t k = 0; k < N; ++k) {
            const double dsk = s[k] - c.cs;
            if (!(std::abs(dsk) < c.rho)) continue;
            const double h = std::sqrt(c.rho * c.rho - dsk * dsk);
            for (double x : {c.cx + h, c.cx - h}) {
                const double ang = std::atan2(dsk, x - c.cx);
                const double rel = c.ccw ? mod2pi(ang - a0) : mod2pi(a0 - ang);
                if (rel <= asw) xs[k].push_back(x);
            }
        }
    }
    return xs;
}

// Even-odd rule: between the first and second crossing is inside, between the second and third
// outside. {7, 1, 4, 2} gives [1, 2] and [4, 7]. An unpaired last crossing is dropped.
Intervals _pairs(std::vector<double> xl) {
    std::sort(xl.begin(), xl.end());
    Intervals out;
    for (size_t i = 0; i + 1 < xl.size(); i += 2) out.emplace_back(xl[i], xl[i + 1]);
    return out;
}

// After sorting by start, an interval can overlap just the last one kept. Intervals that merely
// touch are merged too.
Intervals _union(Intervals iv) {
    std::sort(iv.begin(), iv.end());
    Intervals out;
    for (const Interval& p : iv) {
        if (!out.empty() && p.first <= out.back().second)
            out.back().second = std::max(out.back().second, p.second);
        else
            out.push_back(p);
    }
    return out;
}

// The cuts are applied one after another to what is left, so they need not be sorted or disjoint.
// [0, 10] minus [3, 5] leaves [0, 3] and [5, 10]; a cut that only touches an end changes nothing.
Intervals _subtract(const Intervals& iv, const Intervals& cut) {
    Intervals cur = iv;
    for (const Interval& c : cut) {
        Intervals next;
        next.reserve(cur.size() + 1);
        for (const Interval& p : cur) {
            if (c.second <= p.first || c.first >= p.second) {
                next.push_back(p);
                continue;
            }
            if (c.first > p.first) next.emplace_back(p.first, c.first);
            if (c.second < p.second) next.emplace_back(c.second, p.second);
        }
        cur = std::move(next);
    }
    return cur;
}

// ---------------------------------------------------------------------------
// Expected volume

std::pair<std::vector<double>, std::vector<double>> leggauss(int n) {
    // Gauss-Legendre nodes and weights on [-1, 1]. Each root of the polynomial is refined by
    // Newton steps from a cosine estimate; for n = 2 the first estimate is about 0.588 and the
    // root about 0.577.
    std::vector<double> x(size_t(std::max(n, 0))), w(x.size());
    // P_n(z) and its derivative, by the three-term recurrence.
    const auto legendre = [n](double z) {
        double p0 = 1.0, p1 = z;
        for (int k = 2; k <= n; ++k) {
            const double pk = ((2.0 * k - 1.0) * z * p1 - (k - 1.0) * p0) / k;
            p0 = p1;
            p1 = pk;
        }
        if (n == 1) p0 = 1.0;
        return std::pair{p1, n * (z * p1 - p0) / (z * z - 1.0)};
    };
    for (int i = 0; i < n; ++i) {
        double z = std::cos(std::numbers::pi * (i + 0.75) / (n + 0.5));
        for (int it = 0; it < 100; ++it) {
            const auto [p, dp] = legendre(z);
            const double dz = p / dp;
            z -= dz;
            if (std::abs(dz) < 1e-16) break;
        }
        // Derivative at the converged node for the weight.
        const double dp = legendre(z).second;
        // The estimates start at the largest root, so filling from the back leaves the nodes in
        // ascending order.
        x[size_t(n - 1 - i)] = z;
        w[size_t(n - 1 - i)] = 2.0 / ((1.0 - z * z) * dp * dp);
    }
    return {x, w};
}

// Integrates the remaining material: Gauss points through the wall, equal steps around the tube,
// and exact interval lengths along x at each sample. A plain tube with R = 50, t = 10, L = 100 and
// P = 2πR gives about 282743, which is π(50² - 40²) * 100.
double expected_volume(const nc1::interpreter::TubeSpec& tube, std::span<const nc1::interpreter::SpecHole> holes, int ns, int nt) {
    if (!(ns > 0) || !(nt > 0)) throw base::ValueError(std::string("expected volume: no samples"));
    const double R = tube.R, t = tube.t, P = tube.P;
    const auto [g, w] = leggauss(nt);
    const size_t N = size_t(ns);
    const double ds = P / ns;
    std::vector<double> s(N), th(N), sp(N), sm(N);
    for (size_t k = 0; k < N; ++k) {
        // The small shift moves the samples off the exact step midpoints. All move alike, so each
        // still stands for a width of ds.
        s[k] = (double(k) + 0.5 + 0.0137) * P / ns;
        th[k] = s[k] / R;
        sp[k] = s[k] + P;
        sm[k] = s[k] - P;
    }
    const std::optional<Poly> ak =
        tube.ak && !tube.ak->empty() ? std::optional<Poly>(from_contour(*tube.ak)) : std::nullopt;
    std::vector<Poly> iks;
    iks.reserve(tube.iks.size());
    for (const nc1::interpreter::TubeContour& c : tube.iks) iks.push_back(from_contour(c));
    // Checked before any integration, since the depth loop dereferences h.tube without a further
    // test.
    for (const nc1::interpreter::SpecHole& h : holes)
        if (!h.tube) throw base::ValueError(std::string("tube hole without its cutter position"));

    double V = 0.0;
    std::vector<double> lo(N), hi(N);
    std::vector<Intervals> contour(N), open(N), hl(N);
    for (int di = 0; di < nt; ++di) {
        // Maps the nodes from [-1, 1] to depths in [0, t]; the weights are scaled by the same t /
        // 2 and so add up to t.
        const double tau = (g[size_t(di)] + 1.0) * t / 2.0;
        const double wt = w[size_t(di)] * t / 2.0;
        const double r = R - tau;
        for (size_t k = 0; k < N; ++k) {
            // A side without a plane gets a practically unlimited bound, which leaves contour ak
            // to limit the material there.
            lo[k] = tube.plane_start ? plane_x_at(*tube.plane_start, s[k], r, R) : -1e9;
            hi[k] = tube.plane_end ? plane_x_at(*tube.plane_end, s[k], r, R) : 1e9;
            if (tube.plane_start && tube.plane_start->clip) lo[k] = std::max(lo[k], 0.0);
            if (tube.plane_end && tube.plane_end->clip) hi[k] = std::min(hi[k], tube.L);
            contour[k].clear();
            open[k].clear();
            hl[k].clear();
        }
        const auto gather = [&](const Outline& ol, std::vector<Intervals>& into) {
            // Contours may extend past the seam, so each sample is also looked up one wrap further
            // on and one back. With P = 400, an opening from s = 390 to 410 is found for s = 5
            // through 405. Crossings are paired per lookup, because mixing them would join
            // unrelated edges.
            for (const std::vector<double>* arr : {&sp, &s, &sm}) {
                std::vector<std::vector<double>> xs = _crossings(ol, *arr);
                for (size_t k = 0; k < N; ++k) {
                    if (xs[k].size() < 2) continue;
                    Intervals pr = _pairs(std::move(xs[k]));
                    into[k].insert(into[k].end(), pr.begin(), pr.end());
                }
            }
        };
        if (ak) gather(outline(*ak, tau, t, R, true), contour);
        for (const Poly& ik : iks) gather(outline(ik, tau, t, R, false), open);
        for (const nc1::interpreter::SpecHole& h : holes) {
            const nc1::interpreter::TubeCutter& c = *h.tube;
            for (size_t k = 0; k < N; ++k) {
                const double Y = r * std::cos(th[k]), Z = -r * std::sin(th[k]);
                // lam is the position along the cutter direction and wl the distance from its
                // centre line. The lam range selects which part of the wall is cut. With rho = 5
                // and wl = 3 the hole removes 4 on either side of h.x.
                const double lam = Y * c.n[0] + Z * c.n[1];
                const double wl = Y * c.m[0] + Z * c.m[1] - c.c;
                if (c.lam0 <= lam && lam <= c.lam1 && std::abs(wl) < c.rho) {
                    const double hw = std::sqrt(c.rho * c.rho - wl * wl);
                    hl[k].emplace_back(h.x - hw, h.x + hw);
                }
            }
        }
        double A = 0.0;
        for (size_t k = 0; k < N; ++k) {
            Intervals mat;
            if (lo[k] < hi[k]) mat.emplace_back(lo[k], hi[k]);
            if (ak) {
                // With an outer contour the material is that contour limited by the end planes, so
                // the plain span between the planes is discarded first.
                mat.clear();
                for (const Interval& p : _union(contour[k])) {
                    const double a2 = std::max(p.first, lo[k]), b2 = std::min(p.second, hi[k]);
                    if (lo[k] < hi[k] && b2 > a2) mat.emplace_back(a2, b2);
                }
            }
            if (!open[k].empty()) mat = _subtract(mat, _union(open[k]));
            if (!hl[k].empty()) mat = _subtract(mat, _union(hl[k]));
            for (const Interval& p : mat) A += p.second - p.first;
        }
        // ds is a width on the outer surface; at radius r the same angle covers only r / R of it.
        V += wt * (r / R) * A * ds;
    }
    return V;
}

}  // namespace nc1::tube
