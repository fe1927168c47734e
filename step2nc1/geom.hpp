#pragma once
// The geometry toolkit of the model converters: what every step of the STEP
// and IFC conversions measures on a boundary-representation solid, and the
// plane sections through which recognition and wall extraction look at it.
//
// - vectors and points, the exact bounding box, rigid motions and scaling;
// - volume, surface area, mass properties, faces and solids;
// - the face census: every face with its surface kind, area, centroid and
//   the analytic values recognition reads (outward normal of a plane, axis
//   and radius of a cylinder, axis and half angle of a cone);
// - the planar polygon toolbox (area, centroid, containment, convex hull,
//   minimum-area rectangle, scan-line runs);
// - section edges in the plane's own 2D coordinates and plane sections of a
//   solid as oriented, nested loops whose edges know the census face they
//   lie on.
//
// Models are in millimetres; areas mm², volumes mm³; angles radians (the arc
// sampling step is given in degrees). Nothing keeps state between calls and
// no function changes the shapes it is given. Kernel failures are not caught
// here: they reach the caller (the converters' entry points turn them into
// base::Error).

#include <array>
#include <cstdint>
#include <exception>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <BRepAdaptor_Surface.hxx>
#include <Eigen/Dense>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pnt.hxx>

#include <QString>

#include "nc1/solid/records.hpp"
#include "nc1/interpreter/interpreter.hpp"

namespace step2nc1 {

using V3 = Eigen::Vector3d;
using M3 = Eigen::Matrix3d;
// A point of a plane: (x, y), or (u, v) in a section, or (x, s) on a wall.
using P2 = nc1::interpreter::XY;
// N points, closed implicitly (the first point is not repeated).
using Poly = std::vector<P2>;

// The model x axis.
inline const V3 EX{1.0, 0.0, 0.0};

// Runs f and tells whether it finished: every exception (ours and the
// kernel's, which is not a std::exception) counts as failure. For the
// optional repairs and measurements that must never stop the work.
template <class F>
bool guarded(F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception&) {
    } catch (const Standard_Failure&) {
    }
    return false;
}

// ---------------------------------------------------------------------------
// Vectors, points, box, rigid motion

// (X, Y, Z) of a kernel point, vector, direction or XYZ.
template <class T>
V3 vec(const T& p) {
    return V3(p.X(), p.Y(), p.Z());
}
gp_Pnt pnt(const V3& v);

struct Box {
    V3 lo = V3::Zero();
    V3 hi = V3::Zero();
};
// The exact box of the real geometry (optimal box, no triangulation, no
// shape tolerance). A shape without geometry makes the kernel's box query
// fail; that failure reaches the caller.
Box tight_bbox(const TopoDS_Shape& shape);

// A copy of the shape with every point p moved to Rm·p + t (transformed
// geometry of its own). Rm is not tested.
TopoDS_Shape rigid(const TopoDS_Shape& shape, const M3& Rm, const V3& t);

// A copy scaled by k about the origin.
TopoDS_Shape scaled(const TopoDS_Shape& shape, double k);

// ---------------------------------------------------------------------------
// Measures

// Signed volume (a solid whose faces point inwards is negative).
inline double vol(const TopoDS_Shape& shape) { return nc1::solid::volume(shape); }
// The volume integrated to a relative precision of eps (the default
// integration can be off by 1e-4 on faces bounded by B-spline edges).
double vol_precise(const TopoDS_Shape& shape, double eps = 1e-7);
// Volume properties: Mass() is the volume; centre of mass, inertia.
GProp_GProps props(const TopoDS_Shape& shape);
// The principal moments of volume properties about their centre of mass,
// ascending, and their axes (column k belongs to moment k; as the kernel
// gives them, unit length, in no fixed sense).
struct Principal {
    V3 moments = V3::Zero();
    M3 axes = M3::Identity();
};
Principal principal(const GProp_GProps& g);
// Total face area.
double surface_area(const TopoDS_Shape& shape);
// The faces in explorer order; every occurrence counts.
std::vector<TopoDS_Face> faces_of(const TopoDS_Shape& shape);
// How many faces faces_of gives (without collecting them).
int face_count(const TopoDS_Shape& shape);
using nc1::solid::solids_of;

// ---------------------------------------------------------------------------
// Face census

enum class Surf : std::uint8_t { Plane, Cyl, Cone, Other };
// "plane", "cyl", "cone", "other".
QString surf_name(Surf s);

// One face of a shape. A plane carries n (outward: the plane's normal
// turned by the face's orientation) and p; a cylinder ax, p (a point of its
// axis) and R; a cone ax, p and half (never negative). The axis sense is the
// surface's own.
struct FaceRec {
    int idx = 0;
    TopoDS_Face face{};
    Surf type = Surf::Other;
    double A = 0.0;
    V3 c = V3::Zero();
    std::optional<V3> n{};
    std::optional<V3> p{};
    std::optional<V3> ax{};
    double R = 0.0;
    double half = 0.0;
};
using Census = std::vector<FaceRec>;

// One record per face of faces_of, idx = position.
Census face_census(const TopoDS_Shape& shape);
// The surface part of a face's record: type and plane (normal turned with
// the face's orientation, a point), cylinder (axis, a point on it, radius)
// or cone (axis, a point on it, half angle); other surfaces leave it.
void describe_surface(FaceRec& rec, const TopoDS_Face& f, const BRepAdaptor_Surface& ad);
// The census of moved = rigid(shape, Rm, t) from the census of shape: the
// same records with the moved faces and the vectors carried along (areas
// do not change under a rigid motion); made anew when the faces differ.
Census moved_census(const Census& census, const TopoDS_Shape& moved, const M3& Rm, const V3& t);

// ---------------------------------------------------------------------------
// Planar polygons

// Signed shoelace area, > 0 counter-clockwise (0 for fewer than 3 points).
inline double poly_area(std::span<const P2> p) { return nc1::solid::poly_area(p); }
// Area centroid; the vertex mean when six times the area is below 1e-12 in
// magnitude (NaN for no vertices).
P2 poly_centroid(std::span<const P2> p);
// Even-odd rule, a ray towards +x: on a counter-clockwise unit square the
// left and bottom sides are inside, the right and top sides outside.
inline bool point_in_poly(std::span<const P2> p, const P2& pt) {
    return nc1::interpreter::point_in_poly(p, pt.x, pt.y);
}
// Convex hull by the monotone chain over points rounded to 9 decimals,
// counter-clockwise from the smallest point; collinear points left out.
// Non-finite points are dropped first.
Poly hull(std::span<const P2> pts);

// The minimum-area rectangle over the hull's edge directions: the unit axes
// e and f (f = e turned a quarter turn counter-clockwise) and the extents
// along them.
struct Obb {
    double area = 0.0;
    P2 e{};
    P2 f{};
    double a0 = 0.0;
    double a1 = 0.0;
    double b0 = 0.0;
    double b1 = 0.0;
};
// None when the hull has no edge of 1e-9 or more.
std::optional<Obb> min_obb(std::span<const P2> pts);

using Run = std::pair<double, double>;
// The material runs of an axis-parallel line through the even-odd union of
// the polygons: axis 0 runs along x at y = pos, axis 1 along y at x = pos.
std::vector<Run> line_runs(std::span<const Poly> polys, int axis, double pos);
double runs_len(std::span<const Poly> polys, int axis, double pos);

// ---------------------------------------------------------------------------
// Section edges

// One edge of a section loop in the plane's 2D coordinates, in traversal
// order: 'L' segment, 'A' arc, 'C' full circle (p1 within 1e-6 of p0), 'P'
// sampled curve (pts from p0 to p1). face: the census position of the face
// it lies on, -1 when none is known.
struct Edge2 {
    char kind = 'L';
    P2 p0{};
    P2 p1{};
    std::optional<P2> centre{};
    double R = 0.0;
    bool ccw = true;
    std::optional<Poly> pts{};
    int face = -1;
    bool free = false;  // a chord of a free-form curve (an ellipse, a B-spline)

    bool operator==(const Edge2&) const = default;
};

struct CircleFit {
    P2 c{};
    double R = 0.0;
    double residual = 0.0;
};

// Sweep of an 'A' (in [0, 2π)) or 'C' (2π) edge.
double arc_sweep(const Edge2& e);
// The points of an edge from p0 to p1, both included (a copy).
Poly edge_points(const Edge2& e);
// The same edge traversed backwards (a new record).
Edge2 reverse_edge(const Edge2& e);
// Each edge's points without its last.
Poly loop_poly(std::span<const Edge2> edges);

// ---------------------------------------------------------------------------
// Plane sections

// One loop of a section. Outer loops run counter-clockwise (area > 0),
// holes clockwise; parent: the smallest loop containing a hole.
struct Loop {
    std::vector<Edge2> edges{};
    std::optional<Poly> poly{};
    double area = 0.0;
    bool outer = true;
    int parent = -1;
    bool closed = true;
};

// The section of shape by the plane through org with normal nrm, as loops
// in the coordinates ((P - org)·u, (P - org)·v). census: the face census of
// shape (made here when null). An empty list when the kernel does not
// complete the section or the plane misses the solid. Edges are chained
// with join_tol, then with 0.001, 0.005, 0.02, 0.06, 0.15 mm while loops
// stay open (a tolerance is taken only when it leaves strictly fewer open
// loops); open chains come back with closed false.
std::vector<Loop> section_loops(const TopoDS_Shape& shape, const V3& org, const V3& nrm, const V3& u, const V3& v,
                                const Census* census = nullptr, double join_tol = 0.0001);

// A plane of section_loops: through org with normal nrm, coordinates along
// u and v.
struct SectionPlane {
    V3 org = V3::Zero();
    V3 nrm = V3::Zero();
    V3 u = V3::Zero();
    V3 v = V3::Zero();
};
// The loops of one section, or the failure that ended it.
struct SectionOutcome {
    std::vector<Loop> loops{};
    std::exception_ptr failed{};
};
// section_loops of shape by each plane, in their order. A shape of many
// faces (a plate of hundreds of openings) is cut by the planes side by side,
// each on a copy of its own with the census carried over (a boolean may
// widen the tolerances of the shapes it meets: no two share one); a shape
// of fewer faces is cut by one plane after another.
std::vector<SectionOutcome> sections_side_by_side(const TopoDS_Shape& shape, std::span<const SectionPlane> planes,
                                                  const Census* census = nullptr);

}  // namespace step2nc1
