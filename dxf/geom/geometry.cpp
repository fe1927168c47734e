/*
 * Computes the numeric side of the drawing geometry: angle ranges, row-vector matrices, axes from
 * an extrusion direction, growing boxes, bulge arcs and circle fits. A matrix is one array of 16
 * numbers, row by row, with the translation at indices 12 to 14; the builders, the product, the
 * point maps and the inverse all rely on that layout. OCS settles its axes once, in its
 * constructor, and passes them to Matrix44::ucs when a matrix is wanted. drawn_circle filters the
 * result of fit_circle. A singular matrix throws, while points that give no circle return nullopt.
 */
#include "dxf/geom/geometry.hpp"

#include <algorithm>

#include "dxf/tags/errors.hpp"

namespace dxf::geom {

using namespace dxf::tags;

double normalize_rad(double a) {
    // fmod keeps the sign of its first argument, so a negative angle needs one more turn.
    double r = std::fmod(a, kTau);
    if (r < 0) r += kTau;
    // A tiny negative remainder such as -1e-20 rounds to exactly kTau after the addition;
    // returning 0 keeps the range half-open.
    return r >= kTau ? 0.0 : r;
}

// Works like normalize_rad, in degrees: -90 gives 270 and 720 gives 0.
double normalize_deg(double a) {
    double r = std::fmod(a, 360.0);
    if (r < 0) r += 360.0;
    return r >= 360.0 ? 0.0 : r;
}

// From 350 to 10 the difference is -340, and one added turn makes it 20.
double arc_span_deg(double start, double end) {
    double s = normalize_deg(start), e = normalize_deg(end);
    double span = e - s;
    // 0 and 360 both normalise to 0, so a circle written that way arrives here as span 0 and
    // becomes 360.
    if (span <= 1e-12) span += 360.0;
    // A span just above zero but under the tolerance could end slightly over 360 after the
    // addition.
    return std::min(span, 360.0);
}

// ---------------------------------------------------------------------------
// Matrix44

Matrix44::Matrix44() : m_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

Matrix44 Matrix44::scale(double sx, double sy, double sz) {
    return Matrix44({sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1});
}

Matrix44 Matrix44::translate(const Vec3& t) { return Matrix44({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, t.x, t.y, t.z, 1}); }

// The first row is the image of the x axis, (cos a, sin a), so a positive angle turns
// counter-clockwise.
Matrix44 Matrix44::z_rotate(double a) {
    double c = std::cos(a), s = std::sin(a);
    return Matrix44({c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
}

// The axes are the rows, so (1, 0, 0) maps to ux + o. They are taken as given, neither normalised
// nor checked for right angles.
Matrix44 Matrix44::ucs(const Vec3& ux, const Vec3& uy, const Vec3& uz, const Vec3& o) {
    return Matrix44({ux.x, ux.y, ux.z, 0, uy.x, uy.y, uy.z, 0, uz.x, uz.y, uz.z, 0, o.x, o.y, o.z, 1});
}

// Multiplying on the right makes the first matrix listed act first; an empty list gives the
// identity.
Matrix44 Matrix44::chain(std::initializer_list<Matrix44> ms) {
    Matrix44 r;
    for (const auto& m : ms) r = r * m;
    return r;
}

Matrix44 Matrix44::operator*(const Matrix44& o) const {
    std::array<double, 16> r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0;
            for (int k = 0; k < 4; ++k) s += m_[size_t(i * 4 + k)] * o.m_[size_t(k * 4 + j)];
            r[size_t(i * 4 + j)] = s;
        }
    return Matrix44(r);
}

// Reads only the first three columns and divides by no w, so the matrix is taken to be affine.
Vec3 Matrix44::transform(const Vec3& p) const {
    const auto& m = m_;
    return {p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12], p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13],
            p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14]};
}

// Leaves out the translation row, as a difference of two points must not move with the origin.
// Scaling still changes its length.
Vec3 Matrix44::transform_direction(const Vec3& p) const {
    const auto& m = m_;
    return {p.x * m[0] + p.y * m[4] + p.z * m[8], p.x * m[1] + p.y * m[5] + p.z * m[9],
            p.x * m[2] + p.y * m[6] + p.z * m[10]};
}

void Matrix44::transform_all(std::vector<Vec3>& points) const {
    for (auto& p : points) p = transform(p);
}

// The triple product of the axis images, negative when the map mirrors: scale(1, 1, -1) gives -1.
double Matrix44::determinant() const { return ux().dot(uy().cross(uz())); }

bool Matrix44::is_identity(double tol) const {
    static const Matrix44 id;
    for (size_t i = 0; i < 16; ++i)
        if (std::fabs(m_[i] - id.m_[i]) > tol) return false;
    return true;
}

Matrix44 Matrix44::inverse() const {
    // General 4x4 inverse by cofactors.
    const auto& a = m_;
    // Collects the cofactors already transposed, so only the division by the determinant remains.
    std::array<double, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first row of a, reusing the first column of inv.
    double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The bound is absolute and very low: scale(1e-3), with determinant 1e-9, still inverts. The
    // check has to precede the division.
    if (!std::isfinite(det) || std::fabs(det) < 1e-300) throw ValueError("the matrix is singular");
    for (auto& v : inv) v /= det;
    return Matrix44(inv);
}

// ---------------------------------------------------------------------------
// OCS

OCS::OCS(const Vec3& extrusion) {
    Vec3 az = extrusion.normalize();
    if (az.is_null() || !finite(az)) az = {0, 0, 1};
    // For +Z the members keep their defaults, the unit axes, so matrix() still gives the identity.
    // (0, 0, -1) does not take this shortcut.
    wcs_ = std::fabs(az.x) < 1e-12 && std::fabs(az.y) < 1e-12 && az.z > 0;
    if (wcs_) return;
    // Close to the Z axis, Z cross az would nearly vanish and lose its direction, so Y is used
    // there. For (0, 0, -1) this gives ux = (-1, 0, 0) and uy = (0, 1, 0).
    Vec3 ax = (std::fabs(az.x) < 1.0 / 64.0 && std::fabs(az.y) < 1.0 / 64.0) ? Vec3{0, 1, 0}.cross(az)
                                                                              : Vec3{0, 0, 1}.cross(az);
    // The cross product of unit vectors that are not perpendicular is shorter than 1.
    ax = ax.normalize();
    ux_ = ax;
    uy_ = az.cross(ax).normalize();
    uz_ = az;
}

Vec3 OCS::to_wcs(const Vec3& p) const {
    if (wcs_) return p;
    return ux_ * p.x + uy_ * p.y + uz_ * p.z;
}

Vec3 OCS::from_wcs(const Vec3& p) const {
    if (wcs_) return p;
    // The axes are orthonormal, so dot products undo to_wcs without a matrix inverse.
    return {p.dot(ux_), p.dot(uy_), p.dot(uz_)};
}

Matrix44 OCS::matrix() const { return Matrix44::ucs(ux_, uy_, uz_); }

// ---------------------------------------------------------------------------
// BoundingBox

void BoundingBox::extend(const Vec3& p) {
    // The first point becomes both corners; merging it with the default corners would stretch the
    // box to them.
    if (!has_data) {
        extmin = extmax = p;
        has_data = true;
        return;
    }
    extmin = {std::min(extmin.x, p.x), std::min(extmin.y, p.y), std::min(extmin.z, p.z)};
    extmax = {std::max(extmax.x, p.x), std::max(extmax.y, p.y), std::max(extmax.z, p.z)};
}

void BoundingBox::extend(const BoundingBox& b) {
    // An empty box must add nothing, as its corners hold no real points.
    if (!b.has_data) return;
    extend(b.extmin);
    extend(b.extmax);
}

bool BoundingBox::inside(const Vec3& p) const {
    return has_data && p.x >= extmin.x && p.x <= extmax.x && p.y >= extmin.y && p.y <= extmax.y &&
           p.z >= extmin.z && p.z <= extmax.z;
}

std::vector<Vec3> BoundingBox::rect_vertices() const {
    if (!has_data) return {};
    return {{extmin.x, extmin.y, 0}, {extmax.x, extmin.y, 0}, {extmax.x, extmax.y, 0}, {extmin.x, extmax.y, 0}};
}

// ---------------------------------------------------------------------------
// Bulges

BulgeArc bulge_to_arc(const Vec3& p1, const Vec3& p2, double bulge) {
    // The included angle is 4 atan(bulge); positive bulges turn
    // counter-clockwise from p1 to p2.
    BulgeArc a;
    Vec3 d = p2 - p1;
    double chord = std::hypot(d.x, d.y);
    double theta = 4.0 * std::atan(bulge);
    // With bulge 1, theta is pi and the radius is half the chord. Bulge 0 divides by zero here and
    // below, and is_finite() then rejects the arc.
    a.radius = std::fabs(chord / (2.0 * std::sin(theta / 2.0)));
    // Centre: from the chord's midpoint along its normal.
    double sagitta_dir = (1.0 - bulge * bulge) / (4.0 * bulge);  // distance/chord from midpoint to centre
    Vec3 mid = (p1 + p2) * 0.5;
    // Left at the chord's length, since the factor above is measured in chords. Bulge 0.5 gives
    // 0.375, a centre left of p1 to p2; bulge 2 gives -0.375, on the other side.
    Vec3 n{-d.y, d.x, 0};
    a.center = {mid.x + n.x * sagitta_dir, mid.y + n.y * sagitta_dir, p1.z};
    double s = std::atan2(p1.y - a.center.y, p1.x - a.center.x);
    double e = std::atan2(p2.y - a.center.y, p2.x - a.center.x);
    // The arc is stored counter-clockwise, so a clockwise segment swaps its ends. From (0, 0) to
    // (2, 0) with bulge 1 it runs from pi to 0 around (1, 0).
    if (bulge > 0) {
        a.start_angle = s;
        a.end_angle = e;
    } else {
        a.start_angle = e;
        a.end_angle = s;
    }
    return a;
}

std::optional<CircleFit> fit_circle(const std::vector<std::pair<double, double>>& pts) {
    const size_t n = pts.size();
    if (n < 3) return std::nullopt;
    double sx = 0.0, sy = 0.0;
    for (const auto& [x, y] : pts) sx += x, sy += y;
    // Relative to the mean the sums of u and v vanish, which leaves a 2x2 system; large
    // coordinates also lose fewer digits in the cubes.
    const double mx = sx / double(n), my = sy / double(n);
    double suu = 0, svv = 0, suv = 0, suuu = 0, svvv = 0, suvv = 0, svuu = 0;
    for (const auto& [x, y] : pts) {
        const double u = x - mx, v = y - my;
        suu += u * u;
        svv += v * v;
        suv += u * v;
        suuu += u * u * u;
        svvv += v * v * v;
        suvv += u * v * v;
        svuu += v * u * u;
    }
    // Points on one line make this zero: (0, 0), (1, 0), (2, 0) have svv = suv = 0.
    const double det = suu * svv - suv * suv;
    // A determinant that is no number (points that are no numbers) is as
    // singular as one below the bound.
    if (!(std::fabs(det) >= 1e-12)) return std::nullopt;
    // Cramer's rule; uc and vc are the centre relative to the mean.
    const double uc = (0.5 * (suuu + suvv) * svv - 0.5 * (svvv + svuu) * suv) / det;
    const double vc = (0.5 * (svvv + svuu) * suu - 0.5 * (suuu + suvv) * suv) / det;
    const double cx = mx + uc, cy = my + vc;
    double sr = 0.0;
    for (const auto& [x, y] : pts) sr += std::hypot(x - cx, y - cy);
    const double r = sr / double(n);
    double odch = 0.0;
    for (const auto& [x, y] : pts) odch = std::max(odch, std::fabs(std::hypot(x - cx, y - cy) - r));
    return CircleFit{cx, cy, r, odch};
}

std::optional<CircleFit> drawn_circle(std::vector<std::pair<double, double>> pts, bool closed) {
    // Counted before the closing point is dropped, so 11 distinct points plus the repeated one
    // reach the limit of 12. pts is a copy, and the caller's list keeps that point.
    const size_t n = pts.size();
    // A repeated closing point is fitted once.
    if (closed && n >= 1 &&
        std::hypot(pts.front().first - pts.back().first, pts.front().second - pts.back().second) < 1e-6)
        pts.pop_back();
    std::optional<CircleFit> k = fit_circle(pts);
    // The 0.005 floor governs radii under 0.5; at radius 10 the allowance is 0.1. The negated test
    // also refuses a radius that is not a number.
    if (!k || !(k->r > 0) || k->deviation > std::max(0.01 * k->r, 0.005)) return std::nullopt;
    if (n < (closed ? 12u : 5u)) return std::nullopt;
    return k;
}

}  // namespace dxf::geom
