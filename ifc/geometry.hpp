#pragma once
// Geometry of IFC representation items and products as OpenCASCADE shapes,
// their tessellation, and a multi-threaded iterator that meshes many products
// at once.
//
// Shapes are in the product's (or item's) own frame unless world coordinates
// are asked for, in metres times `out_scale` (so out_scale = 1000 gives
// millimetres). Extrusions, revolutions, swept disks, CSG primitives and
// booleans come out as solids; faceted breps, tessellated face sets and
// surface models as loose faces (a caller that wants a solid sews them).
// Openings (IfcRelVoidsElement) are subtracted from products by default.
//
// Kernel failures become GeometryError naming the IFC class and instance of
// the item that failed. A shape that is built but holds nothing is returned
// empty, without an error. Crashes of the kernel itself are not caught here:
// callers run geometry in a child process.
//
// A product can also come out incomplete: an opening that cannot be built or
// cut, a boolean the kernel fails or an operand of a difference that cannot
// be built. The builders then refuse the whole product (GeometryError) unless
// the caller asks for the partial shape by passing a list that receives one
// text per missing piece; the shape iterator always delivers the partial
// mesh and reports it (IteratorShape::incomplete, ShapeIterator::errors).

#include <atomic>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "ifc/file.hpp"
#include "ifc/util.hpp"

namespace ifc {

struct GeomSettings {
    bool world_coords = false;      // apply the product's placement
    bool subtract_openings = true;  // subtract IfcOpeningElement voids from products
    double precision = 1e-5;        // metres: fuzzy tolerance of booleans, sewing
    double out_scale = 1.0;         // 1 = metres, 1000 = millimetres
    double linear_deflection = 1e-3;  // metres, for tessellation
    double angular_deflection = 0.5;  // radians, for tessellation
    // Meshes share a vertex where faces meet (coincident vertices merged).
    bool weld_vertices = true;
    // Booleans of one product on all cores (off inside the shape iterator,
    // which is parallel over products already).
    bool parallel_booleans = true;
    // Openings that are plain prismatic through-holes (a bolt hole through a
    // web or plate) are cut by building the hole's faces directly, which
    // gives the boolean's solid much faster; off: every opening by boolean.
    bool direct_holes = true;
    // A product that is only meshed, whose body and openings (or clipping
    // planes) are polygon solids, has them subtracted on the meshes (see
    // polygon_mesh_with_openings); off: always by the kernel's booleans.
    bool mesh_booleans = true;
    // Metres per file length unit; absent: the file's own (unit_scale). A
    // caller that places shapes with a scale of its own passes it here, so
    // that a file whose unit cannot be read falls back alike on both sides.
    std::optional<double> unit;
};

// What build_product did to a product beyond building its body items: the
// openings it subtracted, those it lost (could not build or cut, or a
// relation that names no opening the model holds; the shape then lacks
// them), those that removed nothing, and whether it had to sew the body's loose faces into a
// solid first so that the openings could be cut.
struct BuildReport {
    struct Opening {
        int id = 0;              // instance number
        std::string cls;         // IfcOpeningElement ...
        std::string global_id;   // "" when it has none
        std::string reason;      // why it is missing (lost openings only)
        // Lost because a value of its geometry is out of its domain (a
        // radius or depth that is not positive): the file is damaged there.
        bool damaged = false;
    };
    std::vector<Opening> cut;
    std::vector<Opening> lost;
    // Openings that remove nothing from the body: they lie beside it (their
    // box clear of its box, or the difference of them all leaving its volume
    // as it was). The shape is right without them; the model may not be.
    std::vector<Opening> idle;
    bool sewn = false;    // the returned shape is the sewn body, openings cut from it
    int sewn_faces = 0;   // faces of the body before sewing
    int sewn_solids = 0;  // solids sewing gave
};

// The shape of a product's body representation (identifier "Body"; when
// there is none, the representations without identifier whose type is a
// solid kind), openings subtracted as settings say.
// With `incomplete`, what could not be built is listed there and the rest is
// returned; without it, any such piece refuses the product. With `report`,
// openings are reported there and a lost opening never refuses the product
// (other missing pieces still do unless `incomplete` is given).
TopoDS_Shape build_product(const Entity& product, const GeomSettings& settings = {},
                           std::vector<std::string>* incomplete = nullptr, BuildReport* report = nullptr);

// One representation item by itself, in the frame of the representation it
// belongs to (a mapped item includes its mapping). `incomplete` as above.
TopoDS_Shape build_item(const Entity& item, const GeomSettings& settings = {},
                        std::vector<std::string>* incomplete = nullptr);

// The representations build_product uses, in order.
std::vector<const Entity*> body_representations(const Entity& product);

struct Mesh {
    std::vector<double> verts;   // x, y, z per vertex
    std::vector<int64_t> faces;  // three vertex indices per triangle, counter-clockwise seen from outside
    bool empty() const { return faces.empty(); }
};

// Triangles of a shape whose lengths are in metres times settings.out_scale
// (as build_* return them), with the settings' deflections. Planar and
// cylindrical faces are meshed directly, anything else by the kernel's
// mesher; with weld_vertices, faces share the vertices where they meet. With
// `lost_faces`, the number of faces neither mesher could mesh (missing from
// the mesh) is stored there.
Mesh tessellate(const TopoDS_Shape& shape, const GeomSettings& settings = {}, size_t* lost_faces = nullptr);

// OpenCASCADE's native BRep text of a shape, and back.
std::string brep_text(const TopoDS_Shape& shape);
TopoDS_Shape read_brep_text(const std::string& text);

// Loose faces sewn into closed solids (tolerance in the shape's units): a
// compound of the solids, each turned outwards; faces that close nothing are
// left out. Solids in the input are kept as they are.
TopoDS_Shape sew_solids(const TopoDS_Shape& shape, double tolerance);

// Builds a small extruded beam from text and meshes it: "" when the library
// works, else the failure.
std::string self_check();

// One meshed product of the iterator.
struct IteratorShape {
    int id = 0;                   // the product's instance number
    std::string geometry_id;      // equal for products that share geometry
    std::shared_ptr<const Mesh> mesh;  // product frame (world with world_coords), metres x out_scale
    Mat4 matrix = Mat4::Identity();    // product frame to world, translation in metres x out_scale
    // What the mesh lacks (an opening not cut, a boolean not applied), one
    // text each; empty for a complete mesh. The product is in errors() too.
    std::vector<std::string> incomplete;
};

// A product the iterator could not mesh, or meshed incompletely.
struct ShapeError {
    int id = 0;              // the product's instance number
    std::string global_id;   // its GlobalId, "" when it has none
    std::string reason;      // what failed; for an incomplete mesh the missing pieces joined by "; "
    bool incomplete = false;  // a mesh was delivered all the same (without what the reason names)
};

// Meshes products on several threads. Products that resolve to the same
// geometry (one IfcRepresentationMap, or one IfcProductDefinitionShape
// without openings) are meshed once and delivered with one geometry_id; the
// mapping of a single mapped item is then part of `matrix`. Shapes arrive in
// the order they are finished.
//
//   ShapeIterator it(file, settings, products);
//   if (it.initialize()) do { use(it.get()); } while (it.next());
class ShapeIterator {
public:
    // `products` empty: every IfcProduct with a representation except
    // openings and spaces. threads <= 0: one per logical processor.
    ShapeIterator(const File& file, GeomSettings settings, std::vector<const Entity*> products = {},
                  int threads = 0);
    ~ShapeIterator();  // stops the workers
    ShapeIterator(const ShapeIterator&) = delete;
    ShapeIterator& operator=(const ShapeIterator&) = delete;

    // Starts the workers and waits for the first shape: false when no
    // product yields one.
    bool initialize();
    const IteratorShape& get() const { return current_; }
    // Waits for the next shape: false when all are delivered.
    bool next();
    // Products queued.
    size_t size() const { return products_.size(); }
    // Products that yielded no mesh, then (incomplete set) those whose mesh
    // lacks something, in the order they were finished. Complete once next()
    // has returned false.
    std::vector<ShapeError> errors() const;

private:
    struct Group;
    // Builds groups until none is left to take, or `most` of them.
    void work(size_t most = SIZE_MAX);
    bool take();

    const File& file_;
    GeomSettings settings_;
    std::vector<const Entity*> products_;
    int threads_ = 1;
    std::vector<Group> groups_;
    std::vector<std::thread> workers_;
    std::atomic<size_t> next_group_{0};
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<IteratorShape> queue_;
    size_t groups_done_ = 0;
    bool started_ = false;
    std::vector<ShapeError> errors_;
    IteratorShape current_;
};

}  // namespace ifc
