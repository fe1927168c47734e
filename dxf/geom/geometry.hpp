#pragma once
// Geometry of the DXF library: 4x4 transformation matrices, the object
// coordinate system (OCS) of planar entities, bounding boxes and the small
// helpers of arcs and bulges.
//
// Matrices follow the DXF convention of row vectors: a point p maps to
// p * M, and a * b is the transformation that applies a first and then b.

#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include "base/py/pynum.hpp"
#include "dxf/tags/types.hpp"

namespace dxf::geom {

constexpr double kTau = 2 * std::numbers::pi;
using base::py::degrees;
using base::py::radians;
inline tags::Vec3 from_angle(double rad, double length = 1.0) {
    return {std::cos(rad) * length, std::sin(rad) * length, 0};
}
inline tags::Vec3 from_deg_angle(double deg, double length = 1.0) { return from_angle(radians(deg), length); }
// Angle of the x/y part of a vector, in radians (-pi .. pi].
inline double angle_of(const tags::Vec3& v) { return std::atan2(v.y, v.x); }
// Angle normalised to [0, 2pi) or [0, 360).
double normalize_rad(double a);
double normalize_deg(double a);
inline bool finite(const tags::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class Matrix44 {
public:
    Matrix44();  // identity
    explicit Matrix44(const std::array<double, 16>& rows) : m_(rows) {}

    static Matrix44 scale(double s) { return scale(s, s, s); }
    static Matrix44 scale(double sx, double sy, double sz);
    static Matrix44 translate(const tags::Vec3& t);
    static Matrix44 translate(double x, double y, double z) { return translate(tags::Vec3{x, y, z}); }
    static Matrix44 z_rotate(double rad);
    // The coordinate system with these axes and origin, as a map from its
    // own coordinates to the coordinates the axes are given in.
    static Matrix44 ucs(const tags::Vec3& ux, const tags::Vec3& uy, const tags::Vec3& uz,
                        const tags::Vec3& origin = {});
    // The matrices applied in the given order.
    static Matrix44 chain(std::initializer_list<Matrix44> ms);

    // this first, then o.
    Matrix44 operator*(const Matrix44& o) const;
    bool operator==(const Matrix44& o) const = default;

    double operator()(int row, int col) const { return m_[size_t(row * 4 + col)]; }
    double& at(int row, int col) { return m_[size_t(row * 4 + col)]; }
    const std::array<double, 16>& values() const { return m_; }

    tags::Vec3 transform(const tags::Vec3& p) const;
    tags::Vec3 transform_direction(const tags::Vec3& v) const;
    void transform_all(std::vector<tags::Vec3>& points) const;
    // The images of the unit axes and of the origin.
    tags::Vec3 ux() const { return {m_[0], m_[1], m_[2]}; }
    tags::Vec3 uy() const { return {m_[4], m_[5], m_[6]}; }
    tags::Vec3 uz() const { return {m_[8], m_[9], m_[10]}; }
    tags::Vec3 origin() const { return {m_[12], m_[13], m_[14]}; }

    double determinant() const;  // of the linear part
    bool is_identity(double abs_tol = 1e-12) const;
    // The inverse; ValueError when the matrix is singular.
    Matrix44 inverse() const;

private:
    std::array<double, 16> m_;
};

// The linear part of a transformation as it acts on the plane of an OCS:
// whether it keeps circles circles, and by which factor it scales.
struct PlaneMap {
    tags::Vec3 ux, uy;  // images of the OCS x and y axes (WCS)
    double sx = 1, sy = 1;
    bool conformal = true;  // |ux| == |uy| and ux ⟂ uy
};

// The object coordinate system of planar entities (arbitrary axis
// algorithm of DXF).
class OCS {
public:
    explicit OCS(const tags::Vec3& extrusion = {0, 0, 1});
    bool is_wcs() const { return wcs_; }
    const tags::Vec3& ux() const { return ux_; }
    const tags::Vec3& uy() const { return uy_; }
    const tags::Vec3& uz() const { return uz_; }
    tags::Vec3 to_wcs(const tags::Vec3& p) const;
    tags::Vec3 from_wcs(const tags::Vec3& p) const;
    // The OCS as a matrix from OCS to WCS coordinates.
    Matrix44 matrix() const;

private:
    tags::Vec3 ux_{1, 0, 0}, uy_{0, 1, 0}, uz_{0, 0, 1};
    bool wcs_ = true;
};

struct BoundingBox {
    bool has_data = false;
    tags::Vec3 extmin, extmax;

    BoundingBox() = default;
    explicit BoundingBox(const std::vector<tags::Vec3>& points) { extend(points); }
    void extend(const tags::Vec3& p);
    void extend(const std::vector<tags::Vec3>& points) {
        for (const auto& p : points) extend(p);
    }
    void extend(const BoundingBox& b);
    tags::Vec3 size() const { return has_data ? extmax - extmin : tags::Vec3{}; }
    tags::Vec3 center() const { return has_data ? (extmin + extmax) * 0.5 : tags::Vec3{}; }
    bool inside(const tags::Vec3& p) const;
    std::vector<tags::Vec3> rect_vertices() const;  // the 2D corners, counter-clockwise from extmin
};

// The arc of a bulged polyline segment from p1 to p2 (2D, in the plane of the
// points): centre, radius and the start and end angles in radians,
// counter-clockwise from start to end.
struct BulgeArc {
    tags::Vec3 center;
    double radius = 0, start_angle = 0, end_angle = 0;
};
BulgeArc bulge_to_arc(const tags::Vec3& p1, const tags::Vec3& p2, double bulge);
// False for the arc of a bulge beyond any number or so large that the arc
// overflows: it describes no arc.
inline bool is_finite(const BulgeArc& a) {
    return std::isfinite(a.radius) && std::isfinite(a.center.x) && std::isfinite(a.center.y) &&
           std::isfinite(a.start_angle) && std::isfinite(a.end_angle);
}
// The bulge of the arc that spans `span` radians (negative: clockwise).
inline double bulge_from_span(double span) { return std::tan(span / 4.0); }

// Arc angles: the counter-clockwise span from start to end in degrees, in
// (0, 360]; equal angles give a full circle.
double arc_span_deg(double start_deg, double end_deg);

// The least-squares circle through points (Kåsa's fit on coordinates centred
// at their mean): the centre, the mean distance of the points from it and
// the largest deviation of a point from that radius. None for fewer than 3
// points or a singular system (|det| < 1e-12, absolute).
struct CircleFit {
    double cx = 0.0, cy = 0.0, r = 0.0, deviation = 0.0;
};
std::optional<CircleFit> fit_circle(const std::vector<std::pair<double, double>>& points);
// The circle a run of points draws, as a CAD program writes a circle as a
// polygon or a spline (a 72-gon for a round hole): a closed run of at least
// 12 points, its first point repeated at its end counted too (an open one
// of at least 5, an arc), whose points lie on the fitted circle within 1 %
// of its radius or 0.005 drawing units, whichever is more.
std::optional<CircleFit> drawn_circle(std::vector<std::pair<double, double>> points, bool closed);

}  // namespace dxf::geom
