#pragma once
// The geometry builder behind geometry.hpp. One Builder serves one request
// (a product or an item) on one thread; shapes are built in the file's own
// length unit and scaled to the output unit at the end.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <Bnd_Box.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Vertex.hxx>
#include <TopoDS_Wire.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Pnt.hxx>
#include <gp_XYZ.hxx>
#include <gp_Trsf.hxx>

class BRepClass3d_SolidClassifier;

#include "ifc/geometry.hpp"


namespace ifc::geom {

class Drill;

// What a shape holds for the check of a difference: the sum of its solids'
// volumes and their count.
struct Measure {
    double volume = 0;
    int solids = 0;
    bool outward = true;  // no solid of a negative volume (turned inside out)
};
Measure measure(const TopoDS_Shape& s);
// What a tool can take from a base: at most `most` (its volume, or the
// volume of the overlap of its box with the base's where that is smaller);
// and where the middle of the tool (`probe`) lies in the material of both,
// the material there.
struct ToolBound {
    bool outward = true;  // as Measure's
    double most = 0;
    double slack = 0;  // how far the fuzzy tolerance may move the volume
    bool has_probe = false;
    gp_Pnt probe;
};
// A solid bounded by planes and straight edges alone, as its faces' planes
// and the edges of each face in the face's plane: whether a point lies in it
// is then counted from the faces a ray from the point crosses.
struct FlatSolid;
// Where the material of a shape is: for each solid, made at the first
// question and asked for every point after it, its flat faces (a solid of
// planes and straight edges) or else the kernel's classifier. A point within
// `tol` of the boundary is not in the material.
class Material {
public:
    explicit Material(const TopoDS_Shape& shape);
    ~Material();
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;
    bool at(const gp_Pnt& p, double tol);
    // How many solids the kernel's classifier answers for (the rest are
    // answered from their faces).
    size_t classified_by_kernel();

private:
    void make();
    TopoDS_Shape shape_;
    bool made_ = false;
    std::vector<std::unique_ptr<FlatSolid>> flat_;
    std::vector<std::unique_ptr<BRepClass3d_SolidClassifier>> solids_;  // of the other solids
};
// `base_material`: the base's, shared by the tools of one base (else made
// here).
ToolBound tool_bound(const TopoDS_Shape& tool, const TopoDS_Shape& base, const Bnd_Box& base_box, double tol,
                     Material* base_material = nullptr);
// Whether a kernel result can be base minus the tools: base volume - the
// most they take <= result <= base volume (within the rounding of the
// volumes and what the fuzzy tolerance moves), no material left at a tool's
// probe, and with `keep_solids` as many solids as the base. Empty when it
// can, else why not.
std::string implausible_cut(const Measure& base, const TopoDS_Shape& result, const Measure& result_measure,
                            const std::vector<const ToolBound*>& tools, bool keep_solids, double tol);

// Whether a tool has a planar face parallel to a planar face of the base or
// of a tool (their boxes within twice `fuzzy` of each other) and apart from
// it by more than `fuzzy` but no more than twice that. The fuzzy difference
// leaves such faces apart while it widens the tolerance of what they meet
// to about `fuzzy`: the edges it makes between them come out shorter than
// the tolerance of their ends, and the kernel gives up or answers wrongly
// where the exact difference meets the faces as they are. Faces that are
// flush, within `fuzzy` of each other (the fuzzy difference merges them)
// or farther apart do not count. False as well for more faces or pairs of
// them than are compared cheaply.
bool faces_just_beyond_fuzzy(const TopoDS_Shape& base, const TopTools_ListOfShape& tools, double fuzzy);

// Test seam: a stand-in for the kernel's answers. When set, every result of
// a difference (the tools together, one tool, or the directly drilled
// holes) passes through it and the builder uses what it returns. Empty: none.
enum class CutStage { Together, One, Drilled };
using CutSeam = std::function<TopoDS_Shape(CutStage stage, const TopoDS_Shape& result)>;
void set_cut_seam(CutSeam seam);

// Thrown inside the builder and turned into GeometryError with the item.
[[noreturn]] void fail(const Entity& e, const std::string& what);
// The same for an item whose values are out of their domain (a damaged file).
[[noreturn]] void damaged(const Entity& e, const std::string& what);

// The most boolean operands one shape may take, a chain of differences
// counting each of its tools: every one costs a kernel boolean (tools that
// meet are cut one after another), and a damaged or hostile file can nest
// them without end or share one operand between both sides of the next.
inline constexpr int kMaxBooleanOperands = 64;

gp_Trsf to_trsf(const Mat4& m);  // rigid or uniformly scaled (mirror allowed)
bool is_uniform(const Mat4& m);
gp_GTrsf to_gtrsf(const Mat4& m);
// Applies a matrix (any affine one) to a shape, copying its geometry.
TopoDS_Shape transformed(const TopoDS_Shape& s, const Mat4& m);
// See ifc::sew_solids.
TopoDS_Shape sew_solids(const TopoDS_Shape& shape, double tolerance);
// Stores the curve of every edge of a planar face in the plane's own
// coordinates where the edge has none, before a boolean (see solids.cpp).
void store_plane_curves(const TopoDS_Shape& s);

class Builder;

// Newell's normal of a closed polygon, twice its area vector (not
// normalised; zero when degenerate).
gp_XYZ newell_normal(const std::vector<gp_Pnt>& p);

// A polygon face's outer loop as faceted faces are made of it: repeated
// points (the same key, or within `tol` of the point before) and the last
// points that close on the first dropped; its unit Newell normal, centre
// and warp (the largest distance of a point from the plane through the
// centre). `face` false: nothing is left of it (fewer than three points, or
// an area within tol squared).
struct PlaneLoop {
    std::vector<int64_t> keys;
    std::vector<gp_Pnt> pts;
    gp_XYZ normal{0, 0, 1}, centre{0, 0, 0};
    double warp = 0;
    bool face = false;
};
PlaneLoop plane_loop(const std::vector<int64_t>& keys, const std::vector<gp_Pnt>& pts, double tol);

// The triangles of representations made only of polygon items (faceted
// breps without voids, shells and surface models of faces bounded by poly
// loops, triangulated and polygonal face sets) and extruded profiles, meshed
// straight from their loops as their faces would be (curved edges of a
// profile divided within `linear`, in file units, and `angular`):
// coordinates in file units after `placement` (when given; a mirroring one
// is refused), times `scale`. False, appending nothing, for any other item
// or one that cannot be read (the shape builder then builds it or says why).
// `curved`, when given, is set when a profile of an extrusion had a curved
// edge.
bool polygon_mesh(Builder& b, const std::vector<const Entity*>& representations, const Mat4* placement, double scale,
                  double linear, double angular, ifc::Mesh& out, bool* curved = nullptr);

// A product with openings whose body is one item that polygon_mesh meshes
// and whose openings' bodies it meshes too, all without curved edges,
// meshed without the kernel's booleans: the body's mesh minus each
// opening's, where every difference can be checked right and no opening
// cuts the part in two (the kernel's rules for openings). Coordinates as
// polygon_mesh gives them. False, appending nothing, otherwise: the shape
// builder cuts the openings and reports those it cannot.
bool polygon_mesh_with_openings(Builder& b, const Entity& product, const Mat4* placement, double scale, double linear,
                                double angular, ifc::Mesh& out);

// Counts the builders alive in the process, so that one building alone may
// run its booleans on all cores (see Builder::parallel_booleans).
class LiveBuilder {
public:
    LiveBuilder();
    LiveBuilder(const LiveBuilder&);
    LiveBuilder& operator=(const LiveBuilder&) = default;
    ~LiveBuilder();
    static int count();
};

class Builder {
public:
    // strict: a piece of a product that cannot be built (an opening, a
    // boolean) refuses the product; otherwise it is left out and listed in
    // incomplete().
    Builder(const File& file, const GeomSettings& settings, bool strict = true);

    const File& file() const { return file_; }
    const GeomSettings& settings() const { return settings_; }
    double unit() const { return unit_; }          // metres per file unit
    double tolerance() const { return tol_; }      // file units
    double angle(double v) const { return v * angle_; }  // file angle unit -> radians

    // Items and products in file units.
    TopoDS_Shape item(const Entity& item);
    TopoDS_Shape product(const Entity& product, bool with_openings);
    // The items of representations, as one compound.
    TopoDS_Shape items_of(const std::vector<const Entity*>& representations);

    // Scales a file-unit shape to the output unit.
    TopoDS_Shape to_output(const TopoDS_Shape& s) const;

    // A piece of `e` left out of the shape: refused when strict, else
    // listed (as "<e's label>: <what>").
    void left_out(const Entity& e, const std::string& what);
    const std::vector<std::string>& incomplete() const { return incomplete_; }
    // Openings cut and lost, and sewing of the body, of product() calls
    // with openings; a lost opening is then reported, never refused.
    void set_report(BuildReport* report) { report_ = report; }

    // --- curves (curves.cpp) ---
    gp_Pnt point(const Entity& p) const;
    gp_Pnt point(const Value& coords) const;
    // An optional direction: `fallback` where none is given or it has no
    // length.
    gp_Dir direction(const Entity* d, const gp_Dir& fallback) const;
    // A direction the item needs (an extrusion's, a line's): nothing where
    // it has no length or is not finite.
    std::optional<gp_Dir> direction_of(const Entity& d) const;
    // A bounded curve as a wire (open or closed).
    TopoDS_Wire wire(const Entity& curve);
    // A curve that must be closed (profile boundaries): refused when open.
    TopoDS_Wire closed_wire(const Entity& curve);
    // An IfcPolyline's points as a wire; `close`: closed even when the last
    // point does not repeat the first (refused below three points).
    TopoDS_Wire polyline(const Entity& c, bool close);
    // The geometric curve of an edge (IfcEdgeCurve.EdgeGeometry) and the
    // parameter of a point on it.
    Handle(Geom_Curve) curve(const Entity& c);

    // --- profiles (profiles.cpp) ---
    // The area of a profile definition as a face (or compound of faces) in
    // the profile's own XY plane, its Position applied.
    TopoDS_Shape profile(const Entity& profile);

    // --- solids (solids.cpp) ---
    TopoDS_Shape extrusion(const Entity& e);
    TopoDS_Shape revolution(const Entity& e);
    TopoDS_Shape swept_disk(const Entity& e);
    TopoDS_Shape csg_primitive(const Entity& e);
    TopoDS_Shape boolean(const Entity& e);
    TopoDS_Shape mapped(const Entity& e);
    // A half-space solid bounded to a box around `around`.
    TopoDS_Shape half_space(const Entity& e, const Bnd_Box& around);
    // An operand shape that booleans can use: loose faces sewn to solids.
    TopoDS_Shape solid_operand(const Entity& e);
    // base minus tools, null when the kernel fails; `fuzzy` < 0: the
    // builder's tolerance.
    // `outward`: every solid of base and tools has a positive volume, so the
    // kernel need not look for solids turned inside out.
    TopoDS_Shape cut(const TopoDS_Shape& base, const TopTools_ListOfShape& tools, CutStage stage,
                     double fuzzy = -1, bool outward = false);
    // Whether booleans run on all cores: as the settings say, and also when
    // no other builder is alive (a shape iterator over a file of one heavy
    // product leaves its other workers idle).
    bool parallel_booleans() const;
    // base minus every tool (entity, shape) that the kernel can subtract. A
    // result is taken only when it is plausible (see plausible_cut): the
    // tools together, else one at a time, each step checked the same way;
    // for each tool that still fails, `failed` is called with its entity and
    // the reason. `keep_solids`: the result must hold as many solids as the
    // base (openings never cut a part in two).
    TopoDS_Shape cut_each(TopoDS_Shape base, const std::vector<std::pair<const Entity*, TopoDS_Shape>>& tools,
                          bool keep_solids, const std::function<void(const Entity&, const std::string&)>& failed);

    // --- boundary representations (breps.cpp) ---
    TopoDS_Shape faceted_brep(const Entity& e);
    TopoDS_Shape advanced_brep(const Entity& e);
    TopoDS_Shape face_set(const Entity& e);  // triangulated / polygonal face sets
    TopoDS_Shape surface_model(const Entity& e);
    Handle(Geom_Surface) surface(const Entity& s);
    // One IfcFace (poly loops) or IfcFaceSurface / IfcAdvancedFace.
    void add_face(const Entity& face, std::vector<TopoDS_Face>& out);
    TopoDS_Shape shell_faces(const Entity& shell);  // compound of the shell's faces

    // Guards recursion through the entity graph (a loop in a damaged file).
    struct Depth {
        explicit Depth(Builder& b, const Entity& e);
        ~Depth() { --b_.depth_; }
        Builder& b_;
    };

private:
    friend struct Depth;
    TopoDS_Shape item_raw(const Entity& item);
    TopoDS_Shape profile_raw(const Entity& profile);
    // Drills an opening directly when it is a plain through-hole; `taken`
    // receives the most the hole can remove (its prism's volume).
    bool drill_opening(Drill& drill, const Entity& opening, const Mat4& to_product, double& taken);
    TopoDS_Edge edge_of(const Entity& edge_curve);
    TopoDS_Vertex vertex_of(const Entity& vertex);
    TopoDS_Face advanced_face(const Entity& face);

    LiveBuilder live_;
    const File& file_;
    GeomSettings settings_;
    double unit_ = 1.0;
    double angle_ = 1.0;
    double tol_ = 1e-5;
    int depth_ = 0;
    int booleans_ = 0;  // boolean operands taken so far (kMaxBooleanOperands)
    bool strict_ = true;
    std::vector<std::string> incomplete_;
    BuildReport* report_ = nullptr;
    std::map<int, TopoDS_Shape> mapped_cache_;  // representation map id -> shape
    // Profile id -> its area: a profile several composite or derived
    // profiles name is built once (a chain of composites that each name the
    // next twice would otherwise be built twice as often at every level).
    std::map<int, TopoDS_Shape> profile_cache_;
    std::map<int, TopoDS_Edge> edge_cache_;     // IfcEdgeCurve id -> edge
    std::map<int, TopoDS_Vertex> vertex_cache_;
};

}  // namespace ifc::geom
