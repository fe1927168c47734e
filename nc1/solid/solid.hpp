#pragma once
// The NC1 solid module: turns the SolidSpec record of one part
// (interpreter/record.hpp) into an OpenCASCADE solid.
//
// This header holds the kernel helpers every builder uses and the first
// stage of SolidBuilder:
//
// - the kernel boundary: booleans through one guarded entry, same-domain
//   face merging, validity, volumes, solids, repairs, sliver and tab
//   removal, and the topology builders (edges, wires, faces, prisms, boxes);
// - contour rows -> 2D line and arc edges, arc helpers, rounded outlines,
//   flat outline sampling and the plane polygon tests;
// - SolidBuilder's set-up (face frames, thicknesses, depth ranges, cutter
//   bands, x range), the cross-section profile, the cut plane of every
//   straight contour edge with weld-preparation depth zones, the merge of
//   agreeing planes into one saw plane, the side lines at a depth and the
//   depth levels between which the walls are built.
//
// World frame of a straight part: x along the length, y across it (+y at
// the rear; the observer of face v stands at -y), z up. Depth tau runs
// through a wall from 0 on the surface the contours are written on to t.
//
// Errors: failures this module detects are BuildError, whose texts other
// code searches ("face construction failed" ...). Kernel failures
// (Standard_Failure, not a std::exception) are caught at every entry and
// rethrown as KernelError, whose type name is the kernel's class name.
// Contract breaches (a missing face, an empty shape list) are other
// base::Error kinds.
//
// The records other modules pass around (Edge2D, Frame, BuildInfo, Built),
// the errors, the kernel guard and the plain measures are in records.hpp,
// included here.

#include <array>
#include <cmath>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include <Eigen/Core>
#include <Standard_Failure.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Solid.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

#include <QString>
#include <QStringList>

#include "base/errors.hpp"
#include "base/ordered_map.hpp"
#include "base/py/pynum.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/record.hpp"
#include "nc1/plate_bend.hpp"
#include "nc1/solid/records.hpp"

namespace nc1::solid {

// ---------------------------------------------------------------------------
// Module constants

inline const Vec3 EX{1.0, 0.0, 0.0};
inline constexpr double WALL_PRISM_TOL = 1e-09;
inline constexpr double WALL_PRISM_SLOPE = 0.00015;
inline constexpr double STEP_PARALLEL_SIN = 0.002;
inline constexpr double STEP_MIN_GAP = 0.3;
inline constexpr double TWIST_NOTE_MM = 0.3;
inline constexpr double ARC_CHORD_TOL = 0.01;
inline constexpr int ARC_MAX_SPLIT = 8;
inline constexpr int DEAD_MAX_EDGES = 12;
inline constexpr double DEAD_MAX_REACH = 2.0;
inline constexpr double DEAD_EPS = 1e-07;
inline constexpr double DEAD_MIN_SIN = 0.05;
inline constexpr double TUBE_FUZZY = 1e-05;
inline constexpr double SLIVER_MM3 = 0.001;
inline constexpr double SLIVER_SMALL_MM3 = 100.0;
inline constexpr double SLIVER_REL = 0.0001;
inline constexpr double RELIEF_TAB_REL = 0.01;
inline constexpr double FLAT_SAG = 0.05;
inline constexpr double BEVEL_NOTE_PCT = 0.25;

// Degrees to radians as x * (pi / 180).
using base::py::radians;

// ---------------------------------------------------------------------------
// Points, vectors, shape lists

gp_Pnt P(const Vec3& v);
inline gp_Pnt P(double x, double y, double z) { return gp_Pnt(x, y, z); }
inline Vec3 vec3(double x, double y, double z) { return Vec3(x, y, z); }

// ---------------------------------------------------------------------------
// Booleans and face merging

enum class Bop { Cut, Common, Fuse };
// "BRepAlgoAPI_Cut", "BRepAlgoAPI_Common", "BRepAlgoAPI_Fuse".
const char* bop_class_name(Bop op);

// The boolean volume child mode, "--ifc-bop a.bin b.bin fuzzy" (BinTools
// shape files): prints "VOL " and the common volume (mm3) in its shortest
// round-trip form and returns 0; any failure propagates (the entry then
// exits non-zero without a VOL line). Every executable answers it first,
// before any window or event loop: it calls register_bop_mode() and then
// base::child::dispatch.
int bop_cli(const QString& pa, const QString& pb, const QString& fz);
void register_bop_mode();
// Silences the kernel's default messenger for the rest of the process (every
// printer removed); failures are ignored.
void quiet_kernel_messages();
TopoDS_Shape cut(const TopoDS_Shape& a, std::span<const TopoDS_Shape> tools);
inline TopoDS_Shape cut(const TopoDS_Shape& a, const TopoDS_Shape& tool) {
    return cut(a, std::span<const TopoDS_Shape>(&tool, 1));
}
TopoDS_Shape common(const TopoDS_Shape& a, const TopoDS_Shape& b);
// cut and common for measures that run beside other work on the same
// shapes: the kernel leaves the arguments untouched (non-destructive mode,
// no tolerance raised in place), so other threads may read them meanwhile.
TopoDS_Shape cut_shared(const TopoDS_Shape& a, std::span<const TopoDS_Shape> tools);
TopoDS_Shape common_shared(const TopoDS_Shape& a, const TopoDS_Shape& b);
// An independent copy of a shape (its own topology and geometry) for work
// on another thread; a null shape stays null.
TopoDS_Shape copy_shape(const TopoDS_Shape& s);
// The cores this process may run on (its CPU affinity, as taskset or a
// container's CPU set limit it), at least 1.
size_t usable_cores();
// Runs task(i) for every i below n on up to one thread per usable core and
// waits for all; then the failure of the lowest index, if any, is rethrown.
void run_tasks(size_t n, const std::function<void(size_t)>& task);
// The same on at most `threads` threads (at least one: this one).
void run_tasks(size_t n, const std::function<void(size_t)>& task, size_t threads);
// Lowers the calling thread's scheduling priority, for a thread started for
// work beside a longer chain that the result waits for: where the cores are
// all busy, the chain's threads run first. Threads the thread starts from
// then on inherit it. Only for a thread that ends with that work (a thread
// cannot raise its priority again).
void yield_to_others();
// From this many faces on, a finished shape's checks, its STEP file's
// writing and reading back and its preview run one after another, each
// handing its freed memory back before the next: side by side, each holding
// the kernel's tables of every face of the shape at once, they take several
// times the memory of the largest of them.
inline constexpr size_t ONE_AT_A_TIME_FACES = 1024;
// Whether `shape` has ONE_AT_A_TIME_FACES faces or more.
bool one_at_a_time(const TopoDS_Shape& shape);
// Hands the memory freed by the last step back to the system where the
// allocator keeps it (the heaps of every thread that ran kernel work).
void release_free_memory();
// The union; one shape comes back as that very shape without a kernel call.
// An empty list is the caller's error (base::ValueError).
TopoDS_Shape fuse(std::span<const TopoDS_Shape> shapes);

// Same-domain merge of edges and faces, B-spline concatenation on.
TopoDS_Shape unify(const TopoDS_Shape& s);
// unify(s), unless the merged shape is invalid while s is valid: then s.
// `valid` replaces is_valid (tests).
TopoDS_Shape unify_safe(const TopoDS_Shape& s, const std::function<bool(const TopoDS_Shape&)>& valid = {});

// ---------------------------------------------------------------------------
// Shape checks and clean-up

// The kernel's validity check of the shape and everything in it. A shape of
// ONE_AT_A_TIME_FACES faces or more made of solids of shells of faces is
// checked by is_valid_in_parts, CHECK_FACES_AT_ONCE faces at a time.
bool is_valid(const TopoDS_Shape& s);
inline constexpr size_t CHECK_FACES_AT_ONCE = 256;
// The same verdict as the check of the whole shape, in its parts: every
// solid and shell by itself (a shell closed and oriented in its solid), and
// the faces `faces_at_once` at a time, each with its wires, edges and
// vertices in its own context; the check of the whole holds a table for
// every sub-shape of the shape at once. A shape made otherwise is checked
// whole.
bool is_valid_in_parts(const TopoDS_Shape& s, size_t faces_at_once);

struct Healed {
    TopoDS_Shape shape;
    bool healed = false;
    bool valid = false;  // the returned shape passed the validity check
};
// ShapeFix on a deep copy of an invalid shape, taken only when it is valid,
// keeps the volume within 5e-5 * max(|V|, 1) and the number of solids.
Healed heal(const TopoDS_Shape& s);

struct SliversDropped {
    TopoDS_Shape shape;
    int dropped = 0;
};
// Drops solids under SLIVER_MM3, and those under min(SLIVER_SMALL_MM3,
// SLIVER_REL * largest) that are not a largest one.
SliversDropped drop_slivers(const TopoDS_Shape& shape);

struct TabsDropped {
    TopoDS_Shape shape;
    int tabs = 0;
    double tab_volume = 0.0;
};
// Keeps only the largest solid when all the others together are at most
// rel of it.
TabsDropped drop_cutoff_tabs(const TopoDS_Shape& shape, double rel = RELIEF_TAB_REL);

// ---------------------------------------------------------------------------
// Topology builders

TopoDS_Edge edge_line(const Vec3& a, const Vec3& b);
// Three-point arc a -> m -> b; "arc construction failed".
TopoDS_Edge edge_arc(const Vec3& a, const Vec3& m, const Vec3& b);
// "wire construction failed".
TopoDS_Wire wire_of(std::span<const TopoDS_Edge> edges);
// Planar face of the wire; "face construction failed".
TopoDS_Face face_of(const TopoDS_Wire& wire);
TopoDS_Shape prism(const TopoDS_Shape& shape, const Vec3& v);
// Axis-parallel box with the corners (x0, y0, z0) and (x1, y1, z1).
TopoDS_Shape box(double x0, double x1, double y0, double y1, double z0, double z1);

// ---------------------------------------------------------------------------
// 2D edges of contour rows

// x, y, r of a contour row.
inline std::array<double, 3> row_xyr(const Pt& p) { return {p.x, p.y, p.r}; }
inline std::array<double, 3> row_xyr(const std::array<double, 3>& p) { return p; }
inline std::array<double, 3> row_xyr(const XY& p) { return {p.x, p.y, 0.0}; }

Edge2D edge_2d(const std::array<double, 3>& a, const std::array<double, 3>& z);

// One record per row: |r| > 1e-6 on a chord > 1e-9 is an arc of radius
// max(|r|, chord / 2), the centre left of the chord for r > 0, unless it
// rises less than nc1::interpreter::FLAT_ARC_SAGITTA above its chord (then straight).
template <class Rows>
std::vector<Edge2D> edges_2d(const Rows& body) {
    std::vector<Edge2D> out;
    const size_t n = std::size(body);
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back(edge_2d(row_xyr(body[i]), row_xyr(body[(i + 1) % n])));
    return out;
}

// ---------------------------------------------------------------------------
// Arc helpers and rounded outlines

// The closed outline of a polygon with a tangent rounding of radius
// radii[i] (> 0) at vertex i, as kernel edges mapped by to3d, starting with
// the straight piece into vertex 0. Roundings that do not fit (tangent
// lengths of two neighbours longer than their edge, an opening angle not
// strictly between 0 and pi) are a BuildError "rounded outline: radii do
// not fit at vertex <i>".
std::vector<TopoDS_Edge> rounded_edges(std::span<const XY> pts, std::span<const double> radii,
                                       const std::function<Vec3(double, double)>& to3d);

// ---------------------------------------------------------------------------
// Flat outline sampling and polygon tests

// The per-edge arrays of a closed polygon: edge i from point i to point
// (i + 1) mod n.
struct SegmentArrays {
    std::vector<double> x1, y1, x2, y2, dx, dy, l2;
};
// An immutable closed polygon with its segment arrays, made once and tested
// many times.
class FlatPolygon {
public:
    FlatPolygon() = default;
    explicit FlatPolygon(std::vector<XY> pts);
    const std::vector<XY>& points() const { return pts_; }
    const SegmentArrays& arrays() const { return seg_; }

private:
    std::vector<XY> pts_;
    SegmentArrays seg_;
};

// ---------------------------------------------------------------------------
// SolidBuilder, bevel geometry

// Cut plane of one straight edge: N.P = d, the corners of the edge's side
// face (start at depth 0, start at t, end at 0, end at t) and the edge
// length in the contour plane.
struct CutPlane {
    Vec3 N{0.0, 0.0, 0.0};
    double d = 0.0;
    std::array<Vec3, 4> check{Vec3::Zero(), Vec3::Zero(), Vec3::Zero(), Vec3::Zero()};
    double dl = 0.0;
};

// One depth zone of a weld-prepared edge: tau0..tau1 with its plane and the
// facet that governs it (none: a vertical land).
struct DepthZone {
    double tau0 = 0.0;
    double tau1 = 0.0;
    CutPlane plane{};
    std::optional<nc1::interpreter::Facet> facet{};
};

// The depth zones of one edge with a weld preparation.
class Pieces {
public:
    explicit Pieces(std::vector<DepthZone> segs) : segs_(std::move(segs)) {}
    const std::vector<DepthZone>& segs() const { return segs_; }
    // The start depth of every zone but the first.
    std::vector<double> cuts() const;
    // The plane of the first zone with tau <= tau1 + 1e-9, else the last.
    const CutPlane& at(double tau) const;

private:
    std::vector<DepthZone> segs_;
};

// planes[f][i]: nothing (arc or degenerate edge), a cut plane, or the
// depth zones of a weld preparation.
using PlaneEntry = std::variant<std::monostate, CutPlane, Pieces>;

// Side line a*x + b*s = c0 - cs*tau of a plane in its face.
struct LineCo {
    double a = 0.0;
    double b = 0.0;
    double c0 = 0.0;
    double cs = 0.0;
};
// (zone end depth, coefficients) per depth zone.
using ZoneCo = std::vector<std::pair<double, LineCo>>;
using CoEntry = std::variant<std::monostate, LineCo, ZoneCo>;

// The line a*x + b*s = c at one depth.
struct SideLine {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};
using SideLines = std::vector<std::optional<SideLine>>;

// A depth slab (smaller depth first).
using Slab = std::pair<double, double>;
// Sorted indices of vanished edges.
using DeadSet = std::vector<int>;

// Records of the wall stage (filled while walls are built).
using EdgeKey = std::pair<QString, int>;
struct WallRecords {
    base::OrderedMap<EdgeKey, std::pair<double, double>> tw{};  // twisted side faces
    base::OrderedMap<EdgeKey, double> st{};                     // steps between collinear edges
    base::OrderedMap<EdgeKey, std::pair<double, double>> ar{};  // ruled arc side faces
};

// A bevel given up: how far its column moved the edge inwards (mm) and the
// volume bound of the wedge it cut off along the edge (mm3).
struct Relaxed {
    double reach = 0.0;
    double vol = 0.0;
};

// What the inside-out test of a wall found: edges whose offset runs
// backwards or leaves the contour, and whether the offset outline crossed
// itself at one of the depths.
struct Trouble {
    std::set<int> bad{};
    bool cross = false;
};

// A root fillet or hollow-section corner: the walls of the base faces fa
// and fb meet in the rectangle y0..y1 x z0..z1 of the cross-section.
struct RootZone {
    QString fa{};
    QString fb{};
    double y0 = 0.0;
    double y1 = 0.0;
    double z0 = 0.0;
    double z1 = 0.0;
    bool operator==(const RootZone&) const = default;
};

// The fidelity check's pairs per wall, and the walls that are no valid solid
// by themselves (absent when none was skipped).
struct Fidelity {
    base::OrderedMap<QString, std::pair<double, double>> pairs{};
    std::optional<QStringList> skipped{};
};

// An axis-parallel bounding box.
struct Aabb {
    Vec3 lo{0.0, 0.0, 0.0};
    Vec3 hi{0.0, 0.0, 0.0};
};
// The kernel's bounding box of a shape (never smaller than the shape); an
// empty shape gives an empty box (lo > hi).
Aabb aabb_of(const TopoDS_Shape& s);
// The box a shape is when it is one solid box square to the axes: six planar
// faces whose normals are the axes, eight vertices on the eight corners of
// their box (within 1e-7 mm), thicker than that each way; none otherwise.
std::optional<Aabb> box_of(const TopoDS_Shape& s);

// ---------------------------------------------------------------------------
// Plates in strips
//
// The kernel's checks, its STEP writer and reader and the booleans that
// build a face spend time growing with the square of the edges and wires of
// one face. A plate whose faces would hold more than TILE_EDGES edges (a
// thousand holes, an outline of thousands of points) is therefore built in
// strips across its x axis: each strip is cut on its own, the strips are
// joined along their common faces, and the joints stay as edges of the
// finished faces, so that no face the kernel meets is large and the work
// grows with the part.
inline constexpr size_t TILE_EDGES = 400;

// Seam positions in (x0, x1) for features (intervals of x: the cutters'
// boxes, the outline's corners) of which a strip should hold about `per`:
// each seam in the middle of a gap between features near its even place
// where the part leaves one. None when there are `per` features or fewer.
std::vector<double> seam_positions(double x0, double x1, std::vector<std::pair<double, double>> features, size_t per);

// unify() that keeps the seams at the positions xs (world x): straight
// edges across x at one of them, and their vertices.
TopoDS_Shape unify_keeping(const TopoDS_Shape& s, std::span<const double> xs);

// The pieces of a plate built in strips, for the fidelity check: per strip
// its x range (world), the piece of each wall in it and the strip after its
// cut.
struct Strips {
    std::vector<std::pair<double, double>> x{};
    std::vector<base::OrderedMap<QString, TopoDS_Shape>> walls{};
    std::vector<TopoDS_Shape> parts{};
};

// shape minus all cutters in one subtraction, and per cutter the volume it
// shares with shape where the one intersection tells it (measure = true).
struct CutMeasure {
    TopoDS_Shape shape{};
    std::vector<std::optional<double>> common{};
};
CutMeasure cut_measured(const TopoDS_Shape& shape, std::span<const TopoDS_Shape> cutters, bool measure);

// The cells of one general fuse of the arguments (fuzzy 1e-6, parallel):
// of[a] lists the cells inside argument a; a cell inside several arguments
// is listed by each. None when the kernel reports errors.
struct FuseCells {
    std::vector<TopoDS_Shape> cells{};
    std::vector<std::vector<int>> of{};
    mutable std::vector<double> vol{};
    double volume_of(int k) const;
};

// volume(op(object, tools)) for every object (op Cut or Common), the
// intersections of all objects and tools computed once. None when the
// kernel reports errors.
std::optional<std::vector<double>> each_volume(Bop op, std::span<const TopoDS_Shape> objects,
                                               std::span<const TopoDS_Shape> tools);

// The foot of the perpendicular from a point onto a side line.
XY closest(const SideLine& ln, const XY& p);

// The fidelity check's slab of one wall: the slab at mid thickness, the
// wall in it, and the volume the part must hold there.
struct SlabProbe {
    QString f{};
    TopoDS_Shape slab{};
    TopoDS_Shape sw{};
    double expected = 0.0;
};
struct SlabProbes {
    std::vector<SlabProbe> probes{};
    std::optional<QStringList> skipped{};
};
// The plain holes a slab's expected volume takes by their area: their
// cutters' indices and their footprints' area.
struct PlainTaken {
    std::set<size_t> taken{};
    double area = 0.0;
};

class SolidBuilder {
public:
    // Sets up frames, thicknesses, depth ranges, cutter bands, the x range
    // and the cut planes. The record is kept by reference: giving up a bevel
    // later rewrites one of its contour rows.
    explicit SolidBuilder(nc1::interpreter::SolidSpec& spec);
    virtual ~SolidBuilder() = default;
    SolidBuilder(const SolidBuilder&) = delete;
    SolidBuilder& operator=(const SolidBuilder&) = delete;

    // --- set-up
    double toe_radius(double t_tip) const;
    // A hollow section's inner corner radius (0 for a sharp bore).
    double bore_radius() const;
    Vec3 bod(const QString& f, double x, double s, double tau, const Frame* frame = nullptr) const;

    // --- hole frame, wall union, section prism
    const Frame& hole_frame(const nc1::interpreter::HoleMap& d) const;
    TopoDS_Shape wall_union(const QString& base, double ta, double tb);

    // --- cross-section: null for a plate; "no profile for type <code>".
    std::optional<TopoDS_Shape> profile() const;

    // --- cut planes
    CutPlane _edge_plane(const QString& f, const Pts& body, int i, bool ccw,
                         std::optional<nc1::interpreter::Facet> facet = std::nullopt) const;
    Pieces _piecewise(const QString& f, const Pts& body, int i, bool ccw,
                      std::span<const nc1::interpreter::Facet> facets) const;
    void _planes();

    // --- side lines
    const std::vector<CoEntry>& _line_coeffs(const QString& f);
    SideLines _lines(const QString& f, double tau, std::optional<Slab> sl = std::nullopt);

    // --- depth levels
    std::vector<double> _levels(const QString& f, double ta, double tb);
    const std::vector<int>& _arc_joints(const QString& f);
    std::vector<double> _arc_levels(const QString& f, const std::vector<double>& levels);
    std::vector<double> _event_levels(const QString& f, const std::vector<double>& levels);
    const std::vector<int>& _collinear_vertices(const QString& f);
    static bool _collinear(const Pts& body, int i);
    std::optional<double> _signed_gap(const Pts& body, const SideLines& lines, int i) const;

    // --- vanishing edges of the offset outline
    // The straight edges whose offset has run backwards at the depth of
    // `lines` and that the neighbours' side lines eat (at most
    // DEAD_MAX_EDGES candidates, never next to a steep bevel, and only when
    // the outline without them is a clean polygon); empty otherwise.
    static DeadSet _dead_edges(const Pts& body, const SideLines& lines, const std::vector<Edge2D>& hr,
                               const std::vector<bool>* steep = nullptr);
    // Whether the outline with the edges of `dead` removed keeps the sense
    // and area of the contour and does not cross itself.
    static bool _collapse_ok(const Pts& body, const SideLines& lines, const DeadSet& dead);
    // Side lines and vanished edges of face f at depth tau in slab sl,
    // cached per (face, depth, slab, clamp flag). The reference is valid
    // until the next call.
    const std::pair<SideLines, DeadSet>& _lines_dead(const QString& f, double tau, std::optional<Slab> sl);
    // The vanished edges of face f's offset outline at depth tau in slab sl.
    virtual DeadSet _dead_at(const QString& f, double tau, std::optional<Slab> sl);

    // --- outline of a face at a depth
    // The offset outline of face f at depth tau: one edge per AK edge, arcs
    // on their AK circles, vanished edges as points, a gap at a step vertex.
    // `body` must be face f's points; only the face's own list (the same
    // object) gets vanished edges. BuildError "bevel next to an arc: line
    // does not meet the circle".
    virtual std::vector<Edge2D> outline(const QString& f, const Pts& body, double tau, bool with_bevel = true,
                                        std::optional<Slab> sl = std::nullopt, bool plain = false);
    // Puts every straight edge that runs backwards onto its own side line
    // (both ends, unless a step vertex, an end of a vanished edge or next to
    // an arc); at most n + 1 passes. Changes and returns vert.
    static std::vector<XY>& _stabilise(std::vector<XY>& vert, const Pts& body, const SideLines& lines,
                                       const std::vector<Edge2D>& hr, const std::vector<std::optional<XY>>& steps,
                                       const DeadSet& dead);
    // The closed wire of an outline at depth tau: zero-length edges left
    // out, step gaps bridged.
    TopoDS_Wire wire(const QString& f, const std::vector<Edge2D>& outl, double tau) const;

    // --- reach and wedge of a bevel column
    double _edge_reach(const QString& f, const nc1::interpreter::Bev& q3) const;
    double _edge_wedge(const QString& f, const nc1::interpreter::Bev& q3) const;

    // --- walls
    // The wall solid of face key f between the depths ta < tb: bevels that
    // turn the outline inside out are given up, then fallbacks (no vanished
    // edges, more bevels given up, clamped planes, a looser prism test).
    virtual TopoDS_Shape wall(const QString& f, double ta, double tb);
    // One attempt; the side-face records reach the reports only on success.
    virtual TopoDS_Shape _wall(const QString& f, double ta, double tb);
    void _twist(const QString& f, int i, std::span<const Vec3> corners);
    void _arc_off(const QString& f, int i, const Circle2D& circle, const XY& a1, const XY& z1, const XY& a2,
                  const XY& z2, double ta, double tb);

    // --- inside-out detection and relaxing
    virtual Trouble _trouble(const QString& f, double ta, double tb);
    // Gives up the bevels that the trouble (or a fresh test) points at;
    // true when one was given up. Rewrites rows of the SolidSpec.
    bool _relax(const QString& f, double ta, double tb, const Trouble* trouble = nullptr);
    QStringList relax_notes(double part_volume = 0.0) const;

    // --- root zones, slabs, cutters
    std::vector<RootZone> zones() const;
    std::vector<RootZone> _zones() const;
    TopoDS_Shape zbox(double y0, double y1, double z0, double z1) const;
    TopoDS_Shape _slab(const QString& g) const;
    // The box of _slab(g), from its corners.
    Aabb _slab_box(const QString& g) const;
    TopoDS_Shape cutter_ik(const QString& f, const Pts& body);
    // A countersink is its cone and the bore through the wall below it (as
    // wide as the cone's end), unless a round hole of its face stands at its
    // centre (_bored), which is then its bore.
    TopoDS_Shape cutter_hole(const nc1::interpreter::HoleMap& d) const;
    bool _bored(const nc1::interpreter::HoleMap& d) const;
    // One cutter for a group of overlapping round holes and slots of one
    // face: the union of their footprints, made once in the plane of the
    // face, swept through the bands of a through hole. Overlapping tools of
    // one subtraction would intersect each other, pair by pair.
    TopoDS_Shape cutter_group(std::span<const nc1::interpreter::HoleMap* const> holes) const;

    // --- assembly, self-check, section area
    Built build();
    // The end of every build: slivers dropped, the notes of relaxed walls.
    Built finish(const TopoDS_Shape& solid, const QStringList& misses, int cutters);
    // The round tube (code RO) and the folded plate have builders of their
    // own. The round tube is the exact tube with its wrapped removal tools,
    // checked against the volume integration (solid/tube.hpp); a tube
    // with bends goes to the bent-tube builder.
    virtual Built _build_tube();
    virtual Built _build_bent_tube();
    virtual Fidelity fidelity(const TopoDS_Shape& solid);
    // The cross-section area of the raw profile; none for a plate.
    std::optional<double> section_area() const;

    // --- the folded plate (a press-brake plan in bend_plate). The solid
    // keeps the volume of the flat blank: the mid-surface is the neutral
    // fibre. Frames and the zone geometry: solid/bent.hpp.
    // w3 maps (X, Y, E) of the bend plane and the bend-line direction to the
    // part; off(s, d) is the point d to the left of the centre line at s.
    using W3 = std::function<Vec3(double, double, double)>;
    using Off = std::function<XY(double, double)>;
    // Holes, the volume check against the flat blank, notes.
    virtual Built _finish_bent_plate(const TopoDS_Shape& solid, const nc1::PlatePlan& bp,
                                     const nc1::BendPath& path, const QString& axis);
    QStringList _flat_notes{};
    double _wrap_delta = 0.0;
    int _wrap_square = 0;
    std::optional<double> _wrap_loss{};  // mm3; unset reads as infinity in the notes

    // --- fields
    nc1::interpreter::SolidSpec& s;
    QString code;
    double L = 0.0;
    double h = 0.0;
    double b = 0.0;
    double tf = 0.0;
    double tw = 0.0;
    double r = 0.0;
    double slope = 0.0;
    double r2 = 0.0;
    std::optional<double> tf_ref{};
    double t_root = 0.0;
    double t_toe = 0.0;
    double t_extra = 0.0;
    nc1::interpreter::Faces& faces;

    bool _clamp_zone = false;
    double _prism_slope = 0.0;
    // face -> edge index -> the bevel given up there.
    base::OrderedMap<QString, base::OrderedMap<int, Relaxed>> relaxed{};
    base::OrderedMap<EdgeKey, std::pair<double, double>> twisted{};
    base::OrderedMap<EdgeKey, double> stepped{};
    base::OrderedMap<EdgeKey, std::pair<double, double>> arc_off{};
    WallRecords _cur{};
    std::map<QString, std::vector<CoEntry>> _lc{};
    // (face, depth, slab, clamp) -> (side lines, vanished edges).
    std::map<std::tuple<QString, double, std::optional<Slab>, bool>, std::pair<SideLines, DeadSet>> _ld{};
    std::set<QString> _dead_seen{};
    std::set<QString> _dead_off{};

    base::OrderedMap<QString, double> t{};
    base::OrderedMap<QString, Frame> sys{};
    QString vframe = QStringLiteral("v");
    std::optional<Frame> alt_v{};
    base::OrderedMap<QString, std::pair<double, double>> ext{};
    base::OrderedMap<QString, std::pair<double, double>> rez{};
    std::set<QString> absent{};
    double x0 = 0.0;
    double x1 = 0.0;
    base::OrderedMap<QString, std::vector<PlaneEntry>> planes{};

    // Left by build() for the fidelity check.
    base::OrderedMap<QString, TopoDS_Shape> _walls{};
    std::vector<TopoDS_Shape> _cutters{};
    std::vector<Aabb> _cutter_boxes{};
    std::vector<const nc1::interpreter::HoleMap*> _plain{};  // beside _cutters: the plain hole of each, or null
    // The centres (face, x and y in 0.01 mm) of the round through holes,
    // made when a countersink first asks.
    mutable std::optional<std::set<std::tuple<QString, long long, long long>>> _bore_centres{};
    std::optional<TopoDS_Shape> _prof{};
    // A plate built in strips (see TILE_EDGES).
    std::optional<Strips> _strips{};
    // Set by the checked entry before build(): build() then measures the
    // fidelity check's expected side on copies of walls, profile and cutters
    // beside the subtraction, and fidelity() takes it from _ahead.
    bool _measure_ahead = false;
    // Root-zone pieces of two box walls as the box of their intervals (see
    // build()); off, every piece is cut by the two intersections.
    bool zone_boxes = true;

private:
    std::pair<double, double> _flange_pair() const;

    TopoDS_Shape _prism_section(std::span<const TopoDS_Edge> edges) const;

    // outline(), and in `raw` (when given) the outline before the repair of
    // backwards edges.
    std::vector<Edge2D> _outline(const QString& f, const Pts& body, double tau, bool with_bevel, std::optional<Slab> sl,
                                 bool plain, std::vector<Edge2D>* raw);
    // One outline edge placed at depth tau of face f.
    TopoDS_Edge _edge3d(const QString& f, char typ, const XY& a, const XY& z, const std::optional<Circle2D>& kr,
                        double tau) const;

    TopoDS_Shape _wall_solid(const QString& f, double ta, double tb);
    // The side faces of one slab between the outlines oa at ta and ob at tb.
    void _lateral(std::vector<TopoDS_Shape>& out, const QString& f, const Vec3& en, const std::vector<Edge2D>& oa,
                  const std::vector<Edge2D>& ob, double ta, double tb);
    // The planar face through the corners, else the ruled face between e1
    // and e2 (both given), else the BuildError of the planar face.
    static void _quad(std::vector<TopoDS_Shape>& out, std::span<const Vec3> corners,
                      const std::optional<TopoDS_Edge>& e1, const std::optional<TopoDS_Edge>& e2);

    TopoDS_Shape _banded(const QString& f, const std::function<TopoDS_Shape(double, double)>& make) const;

    // The profile cut by the ends the header's angles give (SolidSpec
    // header_ends).
    TopoDS_Shape _header_ends(const TopoDS_Shape& prof) const;
    // The base face of the wall of f when that wall is a straight prism
    // through ta..tb (no bevel moves its outline); none otherwise.
    std::optional<TopoDS_Face> _prism_base(const QString& f, double ta, double tb);
    // A plate whose walls are straight prisms, built strip by strip between
    // the seams: the shape, with the labels of the cutters that miss.
    std::pair<TopoDS_Shape, QStringList> _build_in_strips(const base::OrderedMap<QString, TopoDS_Shape>& walls,
                                                          const base::OrderedMap<QString, TopoDS_Face>& bases,
                                                          const std::vector<TopoDS_Shape>& cutters,
                                                          const QStringList& labels, std::span<const double> seams);
    Fidelity _strip_fidelity(const Strips& st);
    virtual Built _build_bent_plate();
    // The expected side of the fidelity check for the given walls, profile
    // and cutters (with their boxes): the walls that are no valid solid, and
    // per measured wall its slab, the wall in it and the slab's expected
    // volume. Reads only the frames and thicknesses of the builder. The
    // walls are measured side by side, or one after another when `serial`.
    // A cutter of a plain round hole or slot (`plain`, beside the cutters;
    // its shape may be left null) that lies inside the wall's slab clear of
    // every other cutter takes its footprint's area times the slab's
    // thickness; it is made and subtracted only where it does not.
    SlabProbes _slab_probes(const base::OrderedMap<QString, TopoDS_Shape>& walls,
                            const std::optional<TopoDS_Shape>& prof, const std::vector<TopoDS_Shape>& cutters,
                            const std::vector<Aabb>& boxes, std::span<const nc1::interpreter::HoleMap* const> plain,
                            bool serial = false) const;
    // Which of the cutters `near` a wall's slab piece `piece` (its middle at
    // depth tm of face f) are plain holes of that face lying inside the
    // piece clear of its sides and of every other cutter there: a hole
    // through the wall there takes exactly its footprint from the slab.
    PlainTaken _plain_in_slab(const QString& f, const TopoDS_Shape& piece, double tm, const std::vector<size_t>& near,
                              const std::vector<Aabb>& boxes,
                              std::span<const nc1::interpreter::HoleMap* const> plain) const;

    // The folded solid of a shaped blank (outline, cut-outs, bevels) without
    // holes; sets _flat_notes, adds to _wrap_delta.
    virtual TopoDS_Shape _fold_shaped(const nc1::PlatePlan& bp, const nc1::BendPath& path, double t,
                                      const QString& axis, const W3& w3, const Off& off);
    // The solids of one bend zone whose outline changes across it, and the
    // zone's expected volume minus the flat volume of its strip; square
    // (mid-depth) wrap when the two faces' outlines do not correspond.
    std::pair<std::vector<TopoDS_Shape>, double> _wrap_zone(const nc1::Segment& g, const QString& axis, double t,
                                                            SolidBuilder& flat, const TopoDS_Shape& fs);
    std::pair<std::vector<TopoDS_Shape>, double> _wrap_zone_pair(const nc1::Segment& g, const QString& axis, double t,
                                                                 SolidBuilder& flat, const TopoDS_Shape& fs,
                                                                 bool square = false, bool only_expected = false);

    const Pts& ak_of(const QString& f) const;
    std::map<QString, std::vector<int>> col_memo_{};
    std::map<QString, std::vector<int>> arcj_memo_{};
    // The AK edge list of every face (the points never change in a build).
    const std::vector<Edge2D>& hr_of(const QString& f);
    std::map<QString, std::vector<Edge2D>> hr_memo_{};
    size_t ld_lines_ = 0;

    // Last member: destroyed first, it waits for the measure still running,
    // which reads the frames and thicknesses above.
    std::future<SlabProbes> _ahead{};
};

// The solid of one part and its report. "SO" parts are the section prism;
// every other code goes through a SolidBuilder: build, repair of a shape
// that fails only the solid-level check, and the fidelity check (not for
// round tubes and folded plates; its failure lands in fidelity_error). A
// given-up bevel is written as 0.0 into spec's own contour row. Refusals
// are BuildError; kernel failures leave as KernelError.
// What a caller does with the built shape while the builder still checks it:
// called once, from another thread where one is free, with the shape as
// built, before its validity and fidelity checks; build_solid returns when it
// has ended. The shape returned may be another one (a repaired shape) or fail
// its checks: the caller compares before it uses what it did. It may only
// read the shape, and its failures are its own (they are not passed on).
using FinishedHook = std::function<void(const TopoDS_Shape& shape)>;
Built build_solid(nc1::interpreter::SolidSpec& spec, bool check = true, const FinishedHook& finished = {});
// The holes of a special section drilled into its prism: each from its
// face (a plane of the section's box: v the lowest y, h the highest, o the
// top, u the bottom) through the first wall its axis meets, halfway to the
// next; holes whose axis meets no wall are named as missed.
struct SoDrilled {
    TopoDS_Shape shape{};
    int cutters = 0;
    QStringList missed{};
};

// ---------------------------------------------------------------------------
// Openings of the finished solid

// What the solid of a straight part with flat walls (a plate or a section:
// codes B, I, U, L, T, M, not folded) holds of each wall, measured on the
// shape: the loops of its section by the wall's middle plane (the kernel's
// section by the plane), an opening being a loop that bounds no material (a
// hole, a slot, a cut-out inside the outline, holes that overlap as one);
// it goes through when no face of the solid that lies along the wall (a
// plane within 15 degrees of it, between 1 mm outside its surfaces: its
// surfaces, a pit's bottom, a cone's far surface) holds a point inside it. Boxes are in the wall's coordinates (x along
// the part, y across the wall as the SolidSpec holds them). The records are the SolidSpec's
// (nc1/interpreter/record.hpp).
using nc1::interpreter::Opening;
using nc1::interpreter::OpeningBox;
using nc1::interpreter::Openings;
// None for a part this does not measure (a round tube, a folded plate, a
// bar, a special section).
std::optional<Openings> openings_of(const nc1::interpreter::SolidSpec& spec, const TopoDS_Shape& shape);
// Only the holes of the record that do not go through (Openings::blocked),
// without the section: what the witness asks of every part.
std::optional<std::vector<size_t>> holes_not_through(const nc1::interpreter::SolidSpec& spec,
                                                     const TopoDS_Shape& shape);

// The single-wall codes whose web may be written from the back.
bool single_wall(const QString& code);

// One boolean: arguments and tools as lists, the fuzzy value set only when
// non-zero, parallel mode on. Not done -> BuildError "boolean <class>
// failed". The result is not checked (callers test validity and solids).
TopoDS_Shape bop(Bop op, std::span<const TopoDS_Shape> args, std::span<const TopoDS_Shape> tools, double fuzzy = 1e-06);

}  // namespace nc1::solid
