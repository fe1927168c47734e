#pragma once
// Curves of the DXF library: elliptic arcs, B-splines (with knots and
// weights, or interpolated through fit points), cubic Bézier paths, adaptive
// flattening into chords within a maximum deviation, and exact bounding
// boxes.
//
// Flattening bounds the deviation: every chord departs from the curve by at
// most the given distance, and the first and last points are the curve's
// ends. B-splines are decomposed into Bézier pieces whose control polygon
// bounds the curve (the convex hull property), so the bound holds for every
// spline, rational ones included.
//
// Flattening keeps the asked distance wherever that takes no more than
// kMaxFlatteningPoints subdivisions for the curve (one call), and never goes
// below the rounding of the curve's coordinates. A curve that would take
// more (a huge circle at a fine distance) is flattened within a floor
// instead: kRelativeFlattening of the extent of each curve piece (the
// diagonal of its box: an ellipse arc, one cubic of a path, one Bézier piece
// of a spline) where that is larger than the asked distance, so that no
// curve costs more than its picture. Subdividing one call adds at most
// kMaxFlatteningPoints points; past that, every piece left is one chord.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "dxf/geom/geometry.hpp"

namespace dxf::entities {
class Entity;
}  // namespace dxf::entities

namespace dxf::tools {

inline constexpr double kRelativeFlattening = 1e-5;
inline constexpr size_t kMaxFlatteningPoints = 100000;

// An elliptic arc in WCS: centre, major axis vector, ratio of the minor to
// the major axis, the extrusion (normal) and the parameters in radians,
// counter-clockwise about the extrusion from start to end. A circle or
// circular arc is an ellipse of ratio 1.
struct EllipseArc {
    tags::Vec3 center;
    tags::Vec3 major_axis{1, 0, 0};
    tags::Vec3 extrusion{0, 0, 1};
    double ratio = 1.0;
    double start_param = 0.0;
    double end_param = geom::kTau;

    tags::Vec3 minor_axis() const {
        return extrusion.normalize().cross(major_axis).normalize(major_axis.magnitude() * ratio);
    }
    // The counter-clockwise span in (0, 2pi].
    double span() const;
    bool is_full() const { return span() >= geom::kTau - 1e-12; }
    tags::Vec3 point(double param) const;
    tags::Vec3 start_point() const { return point(start_param); }
    tags::Vec3 end_point() const { return point(start_param + span()); }
    // The exact box of the arc.
    geom::BoundingBox bbox() const;
    // The arc of a circle or ARC given in its OCS (angles in degrees).
    static EllipseArc from_arc(const tags::Vec3& ocs_center, double radius, double start_deg, double end_deg,
                               const tags::Vec3& extrusion);
    // The ellipse through center + u cos t + v sin t, t from t0 to t1, for any
    // two conjugate semi-diameters u and v (the image of an ellipse under an
    // affine map). The result is oriented about `normal_hint` when given.
    static EllipseArc from_conjugate(const tags::Vec3& center, const tags::Vec3& u, const tags::Vec3& v, double t0,
                                     double t1, const tags::Vec3* normal_hint = nullptr);
    // The image under a transformation (any affine map).
    EllipseArc transformed(const geom::Matrix44& m) const;
};

// A B-spline of any degree, rational when weights are given.
struct BSpline {
    int degree = 3;
    std::vector<tags::Vec3> control_points;
    std::vector<double> knots;    // count = control points + degree + 1
    std::vector<double> weights;  // empty, or one per control point

    bool is_rational() const { return !weights.empty(); }
    // Checks the definition; ValueError when it describes no curve.
    void validate() const;
    // The spline of an SPLINE (or HELIX) entity in WCS: control points with
    // knots and weights, or the cubic curve through its fit points.
    // ValueError when the entity defines no curve.
    static BSpline from_entity(const entities::Entity& spline);
    // The cubic B-spline through the points (chord-length parameters), with
    // end tangents when given (else estimated from the first and last points).
    static BSpline interpolate(const std::vector<tags::Vec3>& fit_points,
                               const std::optional<tags::Vec3>& start_tangent = {},
                               const std::optional<tags::Vec3>& end_tangent = {});

    double t_min() const { return knots[size_t(degree)]; }
    double t_max() const { return knots[knots.size() - size_t(degree) - 1]; }
    tags::Vec3 point(double t) const;

    // The Bézier pieces of the curve over its domain, in order; each holds
    // degree + 1 control points in homogeneous form (x*w, y*w, z*w, w).
    struct Piece {
        std::vector<std::array<double, 4>> cp;
    };
    std::vector<Piece> bezier_pieces() const;
    BSpline transformed(const geom::Matrix44& m) const;
};

// One segment of a path: a straight line or a cubic Bézier curve to `end`.
struct PathSegment {
    enum Kind : uint8_t { Line, Cubic };
    Kind kind = Line;
    tags::Vec3 c1, c2, end;
};

// A continuous path of lines and cubic Bézier curves (one contour). Paths in
// a list are separate contours.
struct Path {
    tags::Vec3 start;
    std::vector<PathSegment> segments;
    bool closed = false;  // ends where it starts (a boundary contour)

    bool empty() const { return segments.empty(); }
    tags::Vec3 end() const { return segments.empty() ? start : segments.back().end; }
    void line_to(const tags::Vec3& p) { segments.push_back({PathSegment::Line, {}, {}, p}); }
    void curve_to(const tags::Vec3& c1, const tags::Vec3& c2, const tags::Vec3& p) {
        segments.push_back({PathSegment::Cubic, c1, c2, p});
    }
    // Appends an elliptic arc as cubic Bézier curves (one per quarter at
    // most), joined to the path's end by a line when it starts elsewhere.
    void add_ellipse(const EllipseArc& e, bool reverse = false);
    // Appends a spline: exact Bézier pieces when it is a non-rational spline
    // of degree 3 or less, else chords within `distance` (bounded as the
    // flattening is).
    void add_spline(const BSpline& s, double distance = 0.01);
    // Appends a bulged segment from end() to p.
    void add_bulge_to(const tags::Vec3& p, double bulge);

    void transform(const geom::Matrix44& m);
    std::vector<tags::Vec3> control_vertices() const;
    geom::BoundingBox control_bbox() const;
    // The exact box of the path's lines and curves.
    geom::BoundingBox bbox() const;
    // Chords within `distance` of the path, its start and end included
    // (bounded as every flattening is).
    std::vector<tags::Vec3> flattening(double distance) const;
    // The length of the path: exact for lines; a cubic counts the mean of
    // its chord and its control polygon (within 0.5 % for arcs up to a
    // quarter circle). Cheap, for deciding how to draw a path.
    double length() const;
};

// Path of an arc through the OCS (angles in degrees, counter-clockwise).
Path arc_path(const EllipseArc& e);

// Adaptive flattening, bounded as above; the callback gets each point in
// order.
using PointSink = std::function<void(const tags::Vec3&)>;
void flatten_ellipse(const EllipseArc& e, double distance, const PointSink& out);
void flatten_bspline(const BSpline& s, double distance, const PointSink& out);

// The points of an SPLINE, HELIX, ELLIPSE, ARC or CIRCLE entity in WCS, chords
// within `distance` of the curve (bounded as above), both ends included.
// ValueError for a curve that cannot be evaluated, TypeError for another
// entity type.
std::vector<tags::Vec3> flattening(const entities::Entity& curve, double distance);

// Entity curves as construction objects.
EllipseArc ellipse_of(const entities::Entity& ellipse_arc_or_circle);

}  // namespace dxf::tools
