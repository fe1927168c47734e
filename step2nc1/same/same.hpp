#pragma once
// The one comparison of two solids: whether they are the same part. Every
// question of that kind the converters ask goes through it: an instance of
// an IFC mark against the mark's first, a customer's NC1 rebuilt against
// ours, a rebuilt NC1 against the solid it was written from.
//
// Two solids, one laid on the other by a rigid map, are the same part only
// where nothing below tells them apart, in this order:
//
// - their lengths (the extents along the long axis of the first), where
//   the caller asks for them at a precision (the NC1's own, 0.01 mm);
// - their round holes, each paired with one of the other of the same
//   diameter and slot (as an NC1 states them: within half its step) whose
//   axis enters and leaves the material at the same places (the face it
//   opens on, its place along and across it, within the writer's rounding
//   of each), both ways; a caller adds the holes that are not yet in the
//   solid (bolt holes) as axis segments through its material;
// - the ends of a long part cut by one plane each, the plane of either end
//   at the angle of the other's (within half the NC1's step of angles);
// - the end faces of a long part, each paired with a plane of the other at
//   the same angle to the part's axis and the same place;
// - their boundaries: every point of either (points spread over its area,
//   some on each face, and every vertex) lies within the fit tolerance of
//   the other's faces. The largest distance decides, never a share of the
//   volume or an average over the faces;
// - where the caller holds the lengths at a precision, at that precision
//   the widths of the box along the other two axes, then the thickness of
//   material between each two parallel plane faces (a plate's width and
//   thickness, a section's height, width, flanges and web, a tube's walls:
//   figures an NC1 states).
//
// Work is bounded: a solid is meshed once and measured by at most n points
// spread over its area, `per_face` on each of its faces (two each above
// `many` faces) and its vertices; each point's distance looks only at the
// other's faces whose boxes lie nearer than the best distance found, the
// face whose box is nearest first. A comparison over several poses stops
// each pose at its first point beyond the tolerance.
//
// Solids are in mm; maps are 4×4 matrices on column vectors.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <Eigen/Core>
#include <QString>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>

#include "step2nc1/same/tolerance.hpp"

namespace step2nc1::same {

using Vec3 = Eigen::Vector3d;
using Mat3 = Eigen::Matrix3d;
using Mat4 = Eigen::Matrix4d;

// ---------------------------------------------------------------------------
// Points on a boundary and their distances to another

// m triangles x 3 corners, in the shape's frame.
using Triangles = std::vector<std::array<Vec3, 3>>;
using Points = std::vector<Vec3>;

// A small generator of our own (SplitMix64), so that one seed gives the same
// points with every compiler and library.
class SampleRng {
public:
    explicit SampleRng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next();
    double uniform();  // [0, 1), 53 bits

private:
    std::uint64_t state_;
};

// k points uniformly over the area of T; none when it has no area.
Points pick(const Triangles& T, int k, SampleRng& rng);

// Distances from points to the boundary (the faces) of one shape; infinity
// where the kernel gives none. A plane or cylinder face is measured on its
// own: the foot of the point on its surface classified once per point
// against the face's outline, else the nearest of its edges; every other
// face by the kernel's distance. Only faces whose boxes lie nearer than the
// best distance so far are measured, the nearest box first.
class Dist {
public:
    explicit Dist(const TopoDS_Shape& shape);
    ~Dist();
    Dist(const Dist&) = delete;
    Dist& operator=(const Dist&) = delete;
    std::vector<double> operator()(const Points& P);
    double operator()(const Vec3& p);

private:
    struct Face;
    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<double> lo_;  // scratch: the box distances of one point
};

// The two-sided largest distance between the boundaries of two shapes in
// one frame, from n seeded area-weighted points and per_face on each face
// of either (two each above 300 faces).
double surface_deviation(const TopoDS_Shape& s_a, const TopoDS_Shape& s_b, int n = 1000, int per_face = 10,
                         bool fine = false);

// ---------------------------------------------------------------------------
// Holes

// A round hole: where its axis enters and leaves the material, its
// diameter, a caller's name for it (the bolt it is for), and whether it is
// drilled (a hole the caller adds, not yet in the solid's faces). A slot
// is longer by slot_x along `along` and slot_y across it.
struct Hole {
    Vec3 p0 = Vec3::Zero();
    Vec3 p1 = Vec3::Zero();
    double d = 0.0;
    QString name{};
    bool drilled = false;
    double slot_x = 0.0;
    double slot_y = 0.0;
    Vec3 along = Vec3::Zero();
};
// The round holes of a solid's faces: concave cylinders of radius up to
// 200 mm on one axis line, of one radius, their extents along the axis
// overlapping, whose arcs go round it together (340 degrees or more); the
// axis segment is their extent. Its slots: two such groups that go half
// round their axes (150 to 210 degrees), of one radius, on parallel axes,
// each bulging away from the other: slot_x the distance of the two axes,
// `along` its direction, the axis between them. A hole with no twin among
// the other's holes is one the other has not; where the other has no hole
// on its axis, the other may write it with faces of another kind: then its
// wall within the fit of the other's faces is its twin.
std::vector<Hole> holes_of(const TopoDS_Shape& solid);
// The segment of the line from q0 to q1 that runs through the solid's
// material (its first entry and last exit within the segment), or none
// when it does not.
std::optional<std::pair<Vec3, Vec3>> through_material(const TopoDS_Shape& solid, const Vec3& q0, const Vec3& q1);

// ---------------------------------------------------------------------------
// A solid measured for comparisons

struct Sampling {
    int n = 1000;       // points spread over the whole area
    int per_face = 10;  // points on each face of a solid of up to `many` faces
    int per_face_many = 2;
    int many = 300;
    bool fine = false;  // meshed to 0.005 mm (else 0.02 mm)
    std::uint64_t seed = 1;
};

// One end face of a long part: its plane, its angle to the square cut
// (degrees) and its extent across.
// The plane faces of a solid of one direction: the direction (one sense),
// the distinct places of its faces along it (lowest first; faces within
// 1e-3 mm of one place are one), a point on the faces at each place, and
// the side of each the material lies on (-1 beyond it along the direction:
// the face looks back; +1 before it; 0 faces of both at one place).
struct PlaneSet {
    Vec3 n = Vec3::Zero();
    std::vector<double> at{};
    std::vector<Vec3> c{};
    std::vector<int> out{};
};

struct EndFace {
    Vec3 n = Vec3::Zero();  // outward
    Vec3 c = Vec3::Zero();  // its centroid
    double angle = 0.0;
    double across = 0.0;
    bool at_start = false;  // at the low end of the long axis
};

// The measures of one solid, each taken once, on first use: its own holes
// and those the caller adds, its points, the distance to its faces, its
// principal axes and extents, its end faces. One thread at a time.
class Measured {
public:
    explicit Measured(const TopoDS_Shape& solid, std::vector<Hole> drilled = {}, const Sampling& sampling = {});
    ~Measured();
    Measured(const Measured&) = delete;
    Measured& operator=(const Measured&) = delete;

    const TopoDS_Shape& shape() const { return shape_; }
    const std::vector<Hole>& holes();
    const Points& points();
    // Its vertices, each once.
    const Points& vertices();
    Dist& dist();
    // The principal frame: centroid, axes (columns; the first the long axis,
    // the one of the smallest moment), extents along them.
    struct Frame {
        Vec3 centroid = Vec3::Zero();
        Mat3 axes = Mat3::Identity();
        std::array<double, 3> extent{};
        std::array<double, 3> moments{};  // about the axes, the smallest first
        Vec3 lo = Vec3::Zero();  // the box's low corner along the axes
        bool long_part = false;  // three times as long as its larger width, its long axis told by its moments
    };
    const Frame& frame();
    const std::vector<EndFace>& ends();
    // Its plane faces by direction: directions within 1e-6 rad (either
    // sense) are one.
    const std::vector<PlaneSet>& planes();
    // The extent of the solid along a unit direction (lo, hi).
    std::pair<double, double> extent_along(const Vec3& u) const;

private:
    TopoDS_Shape shape_;
    Sampling sampling_;
    std::vector<Hole> drilled_;
    std::optional<std::vector<Hole>> holes_;
    std::optional<Points> points_;
    std::optional<Points> vertices_;
    std::unique_ptr<Dist> dist_;
    std::optional<Frame> frame_;
    std::optional<std::vector<EndFace>> ends_;
    std::optional<std::vector<PlaneSet>> planes_;
};

// ---------------------------------------------------------------------------
// The comparison

// The tolerances of one comparison, from the one table
// (step2nc1/same/tolerance.hpp): the fit for the boundaries the kernel
// measured, the stated figures at the NC1's precision.
struct Tolerance {
    double fit = FIT_MM;             // mm, the largest distance between the two
    // mm, the length and widths of the box along the principal axes and
    // the thickness of material between parallel plane faces: figures an
    // NC1 states (none: not held apart from the fit)
    std::optional<double> length{};
    double figure = STATED_MM;       // mm, a hole's diameter, a slot's lengths
    double place = STATED_PLACE_MM;  // mm, a hole's axis from the other's (its place on its face)
    double angle = STATED_DEG;       // degrees, the plane of an end cut by one plane
};

struct Finding {
    enum class Kind { None, Length, Figure, Hole, EndCut, Boundary };
    Kind kind = Kind::None;
    bool in_b = false;       // the hole, end or point is b's: b has what a lacks
    Vec3 at = Vec3::Zero();  // where, in a's frame
    double largest = 0.0;    // Boundary: the largest distance between the two, mm; EndCut by planes: their angle
    double d = 0.0;          // Hole: its diameter
    QString name{};          // Hole: the caller's name for it
    int count = 0;           // Hole: the holes of either without a twin
    double of_a = 0.0;       // Length: a's length; Figure: a's distance; EndCut: a's angle (degrees)
    double of_b = 0.0;       // Length: b's length; Figure: b's distance; EndCut: b's angle there, NaN for none
    double fit = 0.0;        // the tolerance it was found beyond
    bool plane = false;      // EndCut: told by the angle of two ends cut by one plane each (fit in degrees)
    bool across = false;     // Length: a width of the box, not its length
    bool same() const { return kind == Kind::None; }
};

// a against b laid on it by b_to_a (x_a = b_to_a · x_b). With `stop` the
// boundary test ends at the first point beyond the tolerance (its distance
// then stands for the largest).
Finding compare(Measured& a, Measured& b, const Mat4& b_to_a, const Tolerance& tol, bool stop = false);
// A pose that lays b on a (x_a = b_to_a · x_b) made exact where the two
// share their corners: each vertex of b paired with the nearest of a within
// `reach` (mm), the pairs farther than three times their median left out,
// the rigid map of the rest by their least squares, again from there
// (a few times). A registration that found the pose from the faces'
// areas and the solid's axes lies a few tenths off, and holes are held to
// the NC1's precision. The pose as given where fewer than three vertices
// pair or they lie on one line.
Mat4 refine_pose(Measured& a, Measured& b, const Mat4& b_to_a, double reach);

// The poses that lay b on a by the solids' own geometry, whatever frame
// either was written in: b's centroid on a's and its principal axes on
// a's, in each of the four turns that keep them a right-handed frame, each
// made exact on the corners both share (refine_pose, within `reach` mm).
// Where two principal moments of either lie within a twentieth of each
// other (a square, a regular outline) its axes in their plane are no
// direction of the solid, or one the writer's rounding turns far: there b
// is also turned about the third axis so that each of its corners as far
// from that axis as a's farthest, and as high along it, lies on that
// corner of a (at most 48 such corners of b each way up).
std::vector<Mat4> own_poses(Measured& a, Measured& b, double reach);

// The same over several poses, the most likely first: the first pose that
// finds nothing, else of the poses measured whole the one that tells them
// apart least (the fewest holes alone, then the smallest largest distance).
struct PoseFinding {
    Finding finding{};
    size_t pose = 0;
};
PoseFinding compare(Measured& a, Measured& b, const std::vector<Mat4>& poses, const Tolerance& tol);

// The finding in a sentence, b its subject: "<b> is 200.01 mm between its
// parallel faces at (x, y, z), <a> 200.00 mm", "<b> has a hole Ø22 (bolt
// M20) at (x, y, z) that <a> lacks", "the faces of <b> lie up to 2.50 mm
// from those of <a> at (x, y, z) (within 0.3 mm)" … with the names the
// caller gives the two, the place in a's frame; empty for none.
QString describe(const Finding& f, const QString& a, const QString& b);

}  // namespace step2nc1::same
