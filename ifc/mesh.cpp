// Tessellation and the multi-threaded shape iterator.

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include <BRepAdaptor_Curve.hxx>
#include <BRepGProp.hxx>
#include <BRepBndLib.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <Bnd_Box.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Poly_PolygonOnTriangulation.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include "ifc/geom/builder.hpp"
#include "ifc/geom/tessellate.hpp"

namespace ifc {
namespace {

// Appends the triangles of an already meshed shape, coordinates times `scale`.
// The kernel places each face's nodes from that face's own surface, so where
// two faces meet along an edge their nodes can differ in the last bits (a
// face rebuilt with a hole, say) and would not weld. Nodes on an edge are put
// at the edge's own points instead (its vertices, its curve at the node's
// parameter), which the faces on both sides share. Returns how many faces
// neither mesher could mesh (they are missing from the mesh).
size_t append_triangles(const TopoDS_Shape& shape, Mesh& m, double scale, double linear, double angular) {
    size_t lost = 0;
    std::vector<gp_Pnt> nodes;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) {
        const TopoDS_Face& face = TopoDS::Face(ex.Current());
        TopLoc_Location loc;
        Handle(Poly_Triangulation) tri = BRep_Tool::Triangulation(face, loc);
        if (tri.IsNull() || tri->NbTriangles() == 0) {
            // A face the kernel's mesher gives nothing (a plane whose
            // outline folds back within its tolerance) is meshed by itself
            // here, rather than left open.
            if (!geom::fast_tessellate(face, linear, angular, scale, m)) ++lost;
            continue;
        }
        const gp_Trsf t = loc.Transformation();
        nodes.resize(static_cast<size_t>(tri->NbNodes()));
        for (int i = 1; i <= tri->NbNodes(); ++i) nodes[static_cast<size_t>(i - 1)] = tri->Node(i).Transformed(t);
        for (TopExp_Explorer ee(face, TopAbs_EDGE); ee.More(); ee.Next()) {
            const TopoDS_Edge& e = TopoDS::Edge(ee.Current());
            const Handle(Poly_PolygonOnTriangulation)& poly = BRep_Tool::PolygonOnTriangulation(e, tri, loc);
            if (poly.IsNull() || poly->NbNodes() < 2) continue;
            TopoDS_Vertex v1, v2;
            TopExp::Vertices(e, v1, v2);
            if (v1.IsNull() || v2.IsNull()) continue;
            const gp_Pnt p1 = BRep_Tool::Pnt(v1), p2 = BRep_Tool::Pnt(v2);
            const bool degenerated = BRep_Tool::Degenerated(e);
            std::optional<BRepAdaptor_Curve> curve;
            if (!degenerated && poly->HasParameters() && poly->NbNodes() > 2) curve.emplace(e);
            for (int k = 1; k <= poly->NbNodes(); ++k) {
                const int node = poly->Node(k);
                if (node < 1 || node > tri->NbNodes()) continue;
                gp_Pnt& p = nodes[static_cast<size_t>(node - 1)];
                if (degenerated || k == 1 || k == poly->NbNodes())
                    p = p.SquareDistance(p1) <= p.SquareDistance(p2) ? p1 : p2;
                else if (curve)
                    p = curve->Value(poly->Parameter(k));
            }
        }
        const int64_t base = static_cast<int64_t>(m.verts.size() / 3);
        for (const gp_Pnt& p : nodes) {
            m.verts.push_back(p.X() * scale);
            m.verts.push_back(p.Y() * scale);
            m.verts.push_back(p.Z() * scale);
        }
        const bool reversed = face.Orientation() == TopAbs_REVERSED;
        for (int i = 1; i <= tri->NbTriangles(); ++i) {
            int a, b, c;
            tri->Triangle(i).Get(a, b, c);
            if (reversed) std::swap(b, c);
            m.faces.push_back(base + a - 1);
            m.faces.push_back(base + b - 1);
            m.faces.push_back(base + c - 1);
        }
    }
    return lost;
}

Mesh mesh_of(const TopoDS_Shape& shape, double linear, double angular, bool parallel, double scale, bool weld,
             size_t* lost_faces = nullptr) {
    if (lost_faces) *lost_faces = 0;
    Mesh m;
    if (shape.IsNull()) return m;
    if (!geom::fast_tessellate(shape, linear, angular, scale, m)) {
        // The kernel's mesher divides curved surfaces within the deflection
        // however large they are: a surface hundreds of metres across (a
        // model in metres read as one, a revolved profile far from its axis)
        // within a millimetre is gigabytes of triangles. Its deflection is at
        // least a ten-thousandth of the shape's size.
        Bnd_Box box;
        BRepBndLib::Add(shape, box);
        if (!box.IsVoid()) linear = std::max(linear, 1e-4 * std::sqrt(box.SquareExtent()));
        BRepMesh_IncrementalMesh mesher(shape, linear, false, angular, parallel);
        const size_t lost = append_triangles(shape, m, scale, linear, angular);
        if (lost_faces) *lost_faces = lost;
    }
    if (weld) geom::weld(m);
    return m;
}

std::string global_id(const Entity& e) {
    if (!e.has_attribute("GlobalId")) return {};
    Value v = e.get("GlobalId");
    return v.kind() == Value::Kind::String ? std::string(v.as_string()) : std::string();
}

Mat4 placement_of(const Entity& e) {
    Value p = e.get("ObjectPlacement");
    return local_placement(p.kind() == Value::Kind::Entity ? p.as_entity() : nullptr);
}

std::string lost_faces_text(size_t n) {
    return std::to_string(n) + (n == 1 ? " face" : " faces") + " could not be meshed";
}

}  // namespace

Mesh tessellate(const TopoDS_Shape& shape, const GeomSettings& s, size_t* lost_faces) {
    return mesh_of(shape, s.linear_deflection * s.out_scale, s.angular_deflection, true, 1.0, s.weld_vertices,
                   lost_faces);
}

// --- iterator -----------------------------------------------------------------

struct ShapeIterator::Group {
    enum class Kind { Mapped, Shared, Own };
    Kind kind = Kind::Own;
    std::string key;
    const Entity* source = nullptr;  // the representation map (Mapped)
    std::vector<const Entity*> products;
    std::vector<Mat4> mapping;  // per product (Mapped)
};

ShapeIterator::ShapeIterator(const File& file, GeomSettings settings, std::vector<const Entity*> products,
                             int threads)
    : file_(file), settings_(settings), products_(std::move(products)) {
    if (products_.empty()) {
        for (const Entity* p : file_.by_type("IfcProduct")) {
            if (p->is_a("IfcOpeningElement") || p->is_a("IfcSpace")) continue;
            Value r = p->get("Representation");
            if (r.kind() == Value::Kind::Entity) products_.push_back(p);
        }
    }
    threads_ = threads > 0 ? threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    settings_.parallel_booleans = threads_ == 1;
}

ShapeIterator::~ShapeIterator() {
    stop_ = true;
    for (std::thread& t : workers_)
        if (t.joinable()) t.join();
}

bool ShapeIterator::initialize() {
    if (started_) return current_.mesh != nullptr;
    started_ = true;
    // Group the products by the geometry they resolve to.
    std::map<std::string, size_t> by_key;
    auto group_for = [&](const std::string& key, Group::Kind kind, const Entity* source) -> Group& {
        auto it = by_key.find(key);
        if (it != by_key.end()) return groups_[it->second];
        by_key.emplace(key, groups_.size());
        groups_.push_back(Group{kind, key, source, {}, {}});
        return groups_.back();
    };
    for (const Entity* p : products_) {
        try {
            std::vector<const Entity*> reps = body_representations(*p);
            if (reps.empty()) {
                errors_.push_back({p->id(), global_id(*p), "no body representation", false});
                continue;
            }
            const std::string pds = std::to_string(p->get("Representation").as_entity()->id());
            if (settings_.world_coords) {
                group_for("p" + std::to_string(p->id()), Group::Kind::Own, nullptr).products.push_back(p);
                continue;
            }
            const bool openings = settings_.subtract_openings && p->has_inverse("HasOpenings") &&
                                  !p->inverse("HasOpenings").empty();
            if (openings) {
                group_for(pds + "/" + std::to_string(p->id()), Group::Kind::Own, nullptr).products.push_back(p);
                continue;
            }
            std::vector<const Entity*> items = reps.size() == 1 ? reps[0]->get("Items").as_entities()
                                                                 : std::vector<const Entity*>{};
            if (items.size() == 1 && items[0]->is_a("IfcMappedItem")) {
                const Entity* map = items[0]->get("MappingSource").as_entity();
                if (map) {
                    Group& g = group_for(std::to_string(map->id()), Group::Kind::Mapped, map);
                    g.products.push_back(p);
                    g.mapping.push_back(mapped_item_transformation(items[0]));
                    continue;
                }
            }
            group_for(pds, Group::Kind::Shared, nullptr).products.push_back(p);
        } catch (const std::exception& e) {
            errors_.push_back({p->id(), global_id(*p), e.what(), false});
        }
    }
    // No more workers than groups to take. A single group is built on this
    // thread: the first shape is all there is to wait for, and a thread of
    // its own would only add its start and its fresh heap.
    if (groups_.size() == 1) {
        work();
        return take();
    }
    const size_t workers = std::min(static_cast<size_t>(threads_), groups_.size());
    // When every group has a thread to itself, this thread builds one of
    // them as well and starts one worker fewer: starting a thread takes a
    // good part of a small file's time on some systems.
    const bool one_here = workers == groups_.size();
    for (size_t k = one_here ? 1 : 0; k < workers; ++k) workers_.emplace_back([this] { work(); });
    if (one_here) work(1);
    return take();
}

void ShapeIterator::work(size_t most) {
    for (size_t taken = 0; taken < most; ++taken) {
        if (stop_) return;
        const size_t g = next_group_.fetch_add(1);
        if (g >= groups_.size()) return;
        const Group& group = groups_[g];
        std::vector<IteratorShape> done;
        std::vector<ShapeError> failed;
        try {
            geom::Builder b(file_, settings_, false);
            const Entity& first = *group.products.front();
            const double scale = b.unit() * settings_.out_scale;
            // Polygon items (faceted breps, face sets, extruded profiles,
            // those clipped by planes) are meshed straight from their loops,
            // and openings of polygon solids are cut from such a mesh.
            std::shared_ptr<Mesh> mesh;
            std::string unmeshed;  // faces neither mesher could mesh
            {
                std::vector<const Entity*> reps;
                Mat4 where = Mat4::Identity();
                bool plain = true;
                switch (group.kind) {
                    case Group::Kind::Mapped: reps = {group.source->get("MappedRepresentation").as_entity()}; break;
                    case Group::Kind::Shared: reps = body_representations(first); break;
                    case Group::Kind::Own:
                        plain = !settings_.subtract_openings || !first.has_inverse("HasOpenings") ||
                                first.inverse("HasOpenings").empty();
                        reps = body_representations(first);
                        if (settings_.world_coords) where = placement_of(first);
                        break;
                }
                Mesh m;
                const bool placed = group.kind == Group::Kind::Own && settings_.world_coords;
                const double linear = settings_.linear_deflection / b.unit();
                if (plain ? geom::polygon_mesh(b, reps, placed ? &where : nullptr, scale, linear,
                                               settings_.angular_deflection, m)
                          : geom::polygon_mesh_with_openings(b, first, placed ? &where : nullptr, scale, linear,
                                                             settings_.angular_deflection, m)) {
                    if (settings_.weld_vertices) geom::weld(m);
                    mesh = std::make_shared<Mesh>(std::move(m));
                }
            }
            if (!mesh) {
                TopoDS_Shape shape;
                switch (group.kind) {
                    case Group::Kind::Mapped:
                        shape = b.items_of({group.source->get("MappedRepresentation").as_entity()});
                        break;
                    case Group::Kind::Shared: shape = b.product(first, false); break;
                    case Group::Kind::Own:
                        shape = b.product(first, true);
                        if (settings_.world_coords) shape = geom::transformed(shape, placement_of(first));
                        break;
                }
                size_t lost = 0;
                mesh = std::make_shared<Mesh>(mesh_of(shape, settings_.linear_deflection / b.unit(),
                                                      settings_.angular_deflection, false, scale,
                                                      settings_.weld_vertices, &lost));
                if (lost) unmeshed = lost_faces_text(lost);
            }
            std::vector<std::string> incomplete = b.incomplete();
            if (!unmeshed.empty()) incomplete.push_back(unmeshed);
            std::string missing;
            for (const std::string& m : incomplete) missing += (missing.empty() ? "" : "; ") + m;
            if (mesh->empty()) {
                for (const Entity* p : group.products)
                    failed.push_back({p->id(), global_id(*p), missing.empty() ? "the shape is empty" : missing, false});
            } else {
                for (size_t k = 0; k < group.products.size(); ++k) {
                    const Entity& p = *group.products[k];
                    IteratorShape s;
                    s.id = p.id();
                    s.geometry_id = group.key;
                    s.mesh = mesh;
                    s.incomplete = incomplete;
                    if (!missing.empty()) failed.push_back({p.id(), global_id(p), missing, true});
                    if (!settings_.world_coords) {
                        Mat4 m = placement_of(p);
                        if (group.kind == Group::Kind::Mapped) m = m * group.mapping[k];
                        m.block<3, 1>(0, 3) *= scale;
                        s.matrix = m;
                    }
                    done.push_back(std::move(s));
                }
            }
        } catch (const std::exception& e) {
            done.clear();
            failed.clear();
            for (const Entity* p : group.products) failed.push_back({p->id(), global_id(*p), e.what(), false});
        } catch (const Standard_Failure& e) {
            done.clear();
            failed.clear();
            for (const Entity* p : group.products)
                failed.push_back({p->id(), global_id(*p), std::string("kernel failure: ") + e.GetMessageString(), false});
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            for (auto& s : done) queue_.push_back(std::move(s));
            for (auto& f : failed) errors_.push_back(std::move(f));
            ++groups_done_;
        }
        ready_.notify_all();
    }
}

bool ShapeIterator::take() {
    std::unique_lock<std::mutex> lock(mutex_);
    ready_.wait(lock, [this] { return !queue_.empty() || groups_done_ >= groups_.size(); });
    if (queue_.empty()) {
        current_ = IteratorShape();
        return false;
    }
    current_ = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

bool ShapeIterator::next() {
    if (!started_) return false;
    return take();
}

std::vector<ShapeError> ShapeIterator::errors() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return errors_;
}

// --- self check ------------------------------------------------------------------

std::string self_check() {
    static const char* const kModel =
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
        "FILE_SCHEMA(('IFC4'));\nENDSEC;\nDATA;\n"
        "#1=IFCPROJECT('p',$,$,$,$,$,$,$,#2);\n#2=IFCUNITASSIGNMENT((#3));\n"
        "#3=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
        "#10=IFCISHAPEPROFILEDEF(.AREA.,'HEA200',$,200.,190.,6.5,10.,18.,$,$);\n"
        "#11=IFCDIRECTION((0.,0.,1.));\n#12=IFCEXTRUDEDAREASOLID(#10,$,#11,1000.);\n"
        "#13=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#12));\n"
        "#14=IFCPRODUCTDEFINITIONSHAPE($,$,(#13));\n"
        "#15=IFCBEAM('b',$,$,$,$,$,#14,$,$);\nENDSEC;\nEND-ISO-10303-21;\n";
    try {
        auto f = File::from_text(kModel, "self-check");
        GeomSettings s;
        s.out_scale = 1000.0;
        TopoDS_Shape shape = build_product(f->by_id(15), s);
        GProp_GProps props;
        BRepGProp::VolumeProperties(shape, props);
        // HEA 200: 53.8 cm2 of section over one metre.
        if (std::abs(props.Mass() - 5.38e6) > 0.02e6) return "self-check: wrong beam volume";
        if (tessellate(shape, s).empty()) return "self-check: the beam has no triangles";
    } catch (const std::exception& e) {
        return std::string("self-check: ") + e.what();
    } catch (const Standard_Failure& e) {
        return std::string("self-check: kernel failure: ") + e.GetMessageString();
    }
    return {};
}

}  // namespace ifc
