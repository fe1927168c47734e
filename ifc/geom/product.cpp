// Representation items by type, product bodies with their openings, and the
// public entry points.

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepBndLib.hxx>
#include <BRep_Tool.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRepAdaptor_Curve.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <TopExp.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Pln.hxx>

#include <Eigen/LU>

#include "ifc/geom/builder.hpp"
#include "ifc/geom/holes.hpp"

namespace ifc::geom {
namespace {

bool geom_product_has_solid(const TopoDS_Shape& s) {
    TopExp_Explorer ex(s, TopAbs_SOLID);
    return ex.More();
}

// Items that make no solid or that this builder does not sweep.
const char* const kRefused[] = {
    "IfcSurfaceCurveSweptAreaSolid", "IfcFixedReferenceSweptAreaSolid", "IfcExtrudedAreaSolidTapered",
    "IfcRevolvedAreaSolidTapered",   "IfcSectionedSolid",                "IfcSectionedSolidHorizontal",
    "IfcSectionedSpine",             "IfcGeometricSet",                  "IfcGeometricCurveSet",
    "IfcDirectrixCurveSweptAreaSolid", "IfcDirectrixDerivedReferenceSweptAreaSolid",
};

}  // namespace

TopoDS_Shape Builder::item(const Entity& it) {
    Depth guard(*this, it);
    try {
        return item_raw(it);
    } catch (const Standard_Failure& e) {
        fail(it, std::string("kernel failure: ") + e.GetMessageString());
    } catch (const base::ValueError& e) {
        fail(it, std::string("malformed attribute: ") + e.what());
    } catch (const AttributeError& e) {
        fail(it, std::string("malformed entity: ") + e.what());
    }
}

TopoDS_Shape Builder::item_raw(const Entity& it) {
    const std::string_view type = it.is_a();
    if (type == "IfcSweptDiskSolid" || type == "IfcSweptDiskSolidPolygonal") return swept_disk(it);
    for (const char* refused : kRefused)
        if (type == refused) fail(it, "this representation item is not supported");
    if (type == "IfcExtrudedAreaSolid") return extrusion(it);
    if (type == "IfcRevolvedAreaSolid") return revolution(it);
    if (it.is_a("IfcBooleanResult")) return boolean(it);
    if (type == "IfcCsgSolid") {
        const Entity* root = it.get("TreeRootExpression").as_entity();
        if (!root) fail(it, "no tree root");
        return item(*root);
    }
    if (it.is_a("IfcCsgPrimitive3D")) return csg_primitive(it);
    if (it.is_a("IfcHalfSpaceSolid")) return half_space(it, Bnd_Box());
    if (type == "IfcMappedItem") return mapped(it);
    if (type == "IfcFacetedBrep" || type == "IfcFacetedBrepWithVoids") return faceted_brep(it);
    if (type == "IfcAdvancedBrep" || type == "IfcAdvancedBrepWithVoids") return advanced_brep(it);
    if (type == "IfcTriangulatedFaceSet" || type == "IfcPolygonalFaceSet" ||
        type == "IfcTriangulatedIrregularNetwork")
        return face_set(it);
    if (type == "IfcShellBasedSurfaceModel" || type == "IfcFaceBasedSurfaceModel") return surface_model(it);
    if (type == "IfcClosedShell" || type == "IfcOpenShell" || type == "IfcConnectedFaceSet") return shell_faces(it);
    if (it.is_a("IfcFace")) {
        std::vector<TopoDS_Face> faces;
        add_face(it, faces);
        TopoDS_Compound c;
        BRep_Builder bb;
        bb.MakeCompound(c);
        for (const TopoDS_Face& f : faces) bb.Add(c, f);
        return c;
    }
    fail(it, "this representation item is not supported");
}

TopoDS_Shape Builder::items_of(const std::vector<const Entity*>& reps) {
    std::vector<TopoDS_Shape> shapes;
    for (const Entity* rep : reps) {
        if (!rep->has_attribute("Items")) continue;
        for (const Entity* it : rep->get("Items").as_entities()) {
            if (it->is_a("IfcStyledItem") || it->is_a("IfcTextLiteral") || it->is_a("IfcAnnotationFillArea"))
                continue;
            TopoDS_Shape s = item(*it);
            if (!s.IsNull()) shapes.push_back(s);
        }
    }
    if (shapes.size() == 1) return shapes.front();
    TopoDS_Compound c;
    BRep_Builder bb;
    bb.MakeCompound(c);
    for (const TopoDS_Shape& s : shapes) bb.Add(c, s);
    return c;
}

bool Builder::drill_opening(Drill& drill, const Entity& opening, const Mat4& to_product, double& taken) {
    // A single plain extrusion of a profile without holes, placed rigidly.
    std::vector<const Entity*> reps = body_representations(opening);
    if (reps.size() != 1) return false;
    std::vector<const Entity*> items = reps[0]->get("Items").as_entities();
    if (items.size() != 1 || items[0]->is_a() != "IfcExtrudedAreaSolid") return false;
    const Entity& ext = *items[0];
    Value pos = ext.get("Position");
    const Mat4 m = to_product * axis2placement(pos.kind() == Value::Kind::Entity ? pos.as_entity() : nullptr);
    if (!is_uniform(m) || std::abs(m.block<3, 1>(0, 0).norm() - 1.0) > 1e-9 || m.block<3, 3>(0, 0).determinant() < 0)
        return false;
    const Entity* area = ext.get("SweptArea").as_entity();
    const Entity* dir = ext.get("ExtrudedDirection").as_entity();
    if (!area || !dir) return false;
    const double depth = ext.get("Depth").as_double();
    if (!(depth > 0)) return false;
    TopoDS_Shape prof = profile(*area);
    if (prof.ShapeType() != TopAbs_FACE) return false;
    int wires = 0;
    for (TopExp_Explorer ex(prof, TopAbs_WIRE); ex.More(); ex.Next()) ++wires;
    if (wires != 1) return false;
    const std::optional<gp_Dir> given = direction_of(*dir);
    if (!given) return false;  // the builder says why
    const gp_Dir local = *given;
    const Eigen::Vector3d d = m.block<3, 3>(0, 0) * Eigen::Vector3d(local.X(), local.Y(), local.Z());
    const TopoDS_Face section = TopoDS::Face(transformed(prof, m));
    // A straight-edged section's area from its polygon (Newell's vector:
    // twice the area), else by the kernel's integration.
    double section_area = -1;
    {
        std::vector<gp_XYZ> pts;
        bool straight = true;
        for (BRepTools_WireExplorer ex(BRepTools::OuterWire(section)); ex.More() && straight; ex.Next()) {
            straight = BRepAdaptor_Curve(ex.Current()).GetType() == GeomAbs_Line;
            pts.push_back(BRep_Tool::Pnt(ex.CurrentVertex()).XYZ());
        }
        if (straight && pts.size() >= 3) {
            gp_XYZ area2(0, 0, 0);
            for (size_t i = 0; i < pts.size(); ++i) area2 += pts[i].Crossed(pts[(i + 1) % pts.size()]);
            section_area = area2.Modulus() / 2;
        }
    }
    if (section_area < 0) {
        GProp_GProps props;
        BRepGProp::SurfaceProperties(section, props);
        section_area = std::abs(props.Mass());
    }
    if (!drill.hole(section, section_area, gp_Dir(d.x(), d.y(), d.z()), depth, tol_)) return false;
    taken = section_area * depth;
    return true;
}

namespace {

std::string global_id(const Entity& e) {
    if (!e.has_attribute("GlobalId")) return {};
    Value v = e.get("GlobalId");
    return v.kind() == Value::Kind::String ? std::string(v.as_string()) : std::string();
}

// "opening '2hg...' (#123)" for messages.
std::string opening_name(const Entity& opening) {
    const std::string gid = global_id(opening);
    return "opening " + (gid.empty() ? std::string() : "'" + gid + "' ") + "(#" + std::to_string(opening.id()) + ")";
}

}  // namespace

namespace {

std::mutex seam_mutex;
CutSeam seam;
std::atomic<bool> seam_set{false};

TopoDS_Shape through_seam(CutStage stage, const TopoDS_Shape& result) {
    if (!seam_set.load(std::memory_order_acquire)) return result;
    CutSeam f;
    {
        std::lock_guard<std::mutex> lock(seam_mutex);
        f = seam;
    }
    return f ? f(stage, result) : result;
}

}  // namespace

void set_cut_seam(CutSeam s) {
    std::lock_guard<std::mutex> lock(seam_mutex);
    seam_set.store(static_cast<bool>(s), std::memory_order_release);
    seam = std::move(s);
}

namespace {

// The plane of a planar face, placed as the face is; none for a face on any
// other surface.
std::optional<gp_Pln> face_plane(const TopoDS_Face& face) {
    TopLoc_Location loc;
    const Handle(Geom_Surface)& surface = BRep_Tool::Surface(face, loc);
    if (surface.IsNull() || surface->DynamicType() != STANDARD_TYPE(Geom_Plane)) return std::nullopt;
    gp_Pln pln = Handle(Geom_Plane)::DownCast(surface)->Pln();
    if (!loc.IsIdentity()) pln.Transform(loc.Transformation());
    return pln;
}

// Whether an edge is a straight segment between two vertices, and those
// vertices in the order the edge runs them as it lies in its wire.
bool straight_edge(const TopoDS_Edge& e, TopoDS_Vertex& a, TopoDS_Vertex& b) {
    if (BRep_Tool::Degenerated(e)) return false;
    TopLoc_Location loc;
    double first, last;
    Handle(Geom_Curve) c = BRep_Tool::Curve(e, loc, first, last);
    while (!c.IsNull() && c->DynamicType() == STANDARD_TYPE(Geom_TrimmedCurve))
        c = Handle(Geom_TrimmedCurve)::DownCast(c)->BasisCurve();
    if (c.IsNull() || c->DynamicType() != STANDARD_TYPE(Geom_Line)) return false;
    a = TopExp::FirstVertex(e, true);
    b = TopExp::LastVertex(e, true);
    return !a.IsNull() && !b.IsNull();
}

// The signed volume of a solid bounded by planes and straight edges alone:
// by the divergence theorem a sixth of the sum, over its faces, of a point
// of the face's plane dotted with twice the face's vector area, which is
// the sum of the cross products of the ends of its edges as the face runs
// them (about a corner of the solid, for the rounding). Exact where the
// kernel's integration over each face rounds, and without it; none for a
// solid with any other face or edge. That sum is one of tetrahedra, from
// the corner to a point of each face's plane and the ends of each of its
// edges; their centres weighted by their signed volumes give the solid's
// centre. With `planes`, each face's point and outward normal.
struct Polyhedron {
    double volume = 0;
    gp_XYZ centre;
};
std::optional<Polyhedron> polyhedron(const TopoDS_Shape& solid,
                                     std::vector<std::pair<gp_XYZ, gp_XYZ>>* planes = nullptr) {
    double v6 = 0;
    gp_XYZ moment(0, 0, 0);  // 24 times the first moment about the corner
    bool have_origin = false;
    gp_XYZ origin;
    for (TopExp_Explorer fx(solid, TopAbs_FACE); fx.More(); fx.Next()) {
        const TopoDS_Face& face = TopoDS::Face(fx.Current());
        // An internal face or edge bounds nothing on one side.
        if (face.Orientation() == TopAbs_INTERNAL || face.Orientation() == TopAbs_EXTERNAL) return std::nullopt;
        const std::optional<gp_Pln> pln = face_plane(face);
        if (!pln) return std::nullopt;
        gp_XYZ area2(0, 0, 0), on_plane;
        bool first = true;
        for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) {
            const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
            if (e.Orientation() == TopAbs_INTERNAL || e.Orientation() == TopAbs_EXTERNAL) return std::nullopt;
            TopoDS_Vertex a, b;
            if (!straight_edge(e, a, b)) return std::nullopt;
            if (!have_origin) {
                origin = BRep_Tool::Pnt(a).XYZ();
                have_origin = true;
            }
            const gp_XYZ p = BRep_Tool::Pnt(a).XYZ() - origin, q = BRep_Tool::Pnt(b).XYZ() - origin;
            if (first) {
                on_plane = p;
                first = false;
            }
            const gp_XYZ pq = p.Crossed(q);
            area2 += pq;
            moment += on_plane.Dot(pq) * (on_plane + p + q);
        }
        if (first) return std::nullopt;  // a face without edges
        v6 += on_plane.Dot(area2);
        if (planes) {
            gp_XYZ n = pln->Axis().Direction().XYZ();
            if (face.Orientation() == TopAbs_REVERSED) n.Reverse();
            planes->emplace_back(on_plane + origin, n);
        }
    }
    if (!have_origin) return std::nullopt;
    Polyhedron out;
    out.volume = v6 / 6;
    out.centre = v6 != 0 ? origin + moment / (4 * v6) : origin;
    return out;
}

std::optional<double> polyhedron_volume(const TopoDS_Shape& solid) {
    const std::optional<Polyhedron> p = polyhedron(solid);
    if (!p) return std::nullopt;
    return p->volume;
}

}  // namespace

bool faces_just_beyond_fuzzy(const TopoDS_Shape& base, const TopTools_ListOfShape& tools, double fuzzy) {
    if (!(fuzzy > 0)) return false;
    struct Flat {
        gp_XYZ normal;  // unit, its largest component positive
        double offset;  // of the plane along the normal
        Bnd_Box box;
        bool of_tool;
    };
    std::vector<Flat> flats;
    constexpr size_t kMostFaces = 20000;
    auto add = [&](const TopoDS_Shape& s, bool of_tool) {
        for (TopExp_Explorer fx(s, TopAbs_FACE); fx.More() && flats.size() <= kMostFaces; fx.Next()) {
            const TopoDS_Face& face = TopoDS::Face(fx.Current());
            const std::optional<gp_Pln> pln = face_plane(face);
            if (!pln) continue;
            gp_XYZ n = pln->Axis().Direction().XYZ();
            int big = 1;
            for (int k = 2; k <= 3; ++k)
                if (std::abs(n.Coord(k)) > std::abs(n.Coord(big))) big = k;
            if (n.Coord(big) < 0) n.Reverse();
            Flat f{n, n.Dot(pln->Location().XYZ()), {}, of_tool};
            BRepBndLib::Add(face, f.box);
            if (f.box.IsVoid()) continue;
            f.box.Enlarge(fuzzy);
            flats.push_back(f);
        }
    };
    add(base, false);
    for (const TopoDS_Shape& t : tools) add(t, true);
    if (flats.size() > kMostFaces) return false;
    // A sweep along x over the boxes: only faces whose boxes overlap there
    // are compared, and no more than a bounded number of pairs in all.
    std::sort(flats.begin(), flats.end(),
              [](const Flat& a, const Flat& b) { return a.box.CornerMin().X() < b.box.CornerMin().X(); });
    size_t compared = 0;
    constexpr size_t kMostPairs = 1000000;
    for (size_t i = 0; i < flats.size(); ++i) {
        const Flat& a = flats[i];
        const double end = a.box.CornerMax().X();
        for (size_t j = i + 1; j < flats.size() && flats[j].box.CornerMin().X() <= end; ++j) {
            if (++compared > kMostPairs) return false;
            const Flat& b = flats[j];
            if (!(a.of_tool || b.of_tool) || a.box.IsOut(b.box)) continue;
            if (a.normal.Dot(b.normal) < 1 - 1e-12) continue;
            const double gap = std::abs(a.offset - b.offset);
            if (gap > fuzzy && gap <= 2 * fuzzy) return true;
        }
    }
    return false;
}

Measure measure(const TopoDS_Shape& s) {
    Measure m;
    for (TopExp_Explorer ex(s, TopAbs_SOLID); ex.More(); ex.Next()) {
        std::optional<double> v = polyhedron_volume(ex.Current());
        if (!v) {
            GProp_GProps p;
            BRepGProp::VolumeProperties(ex.Current(), p);
            v = p.Mass();
        }
        m.volume += std::abs(*v);
        m.outward = m.outward && *v > 0;
        ++m.solids;
    }
    return m;
}

struct FlatFace {
    gp_XYZ origin, normal, u, v;  // the plane, and two directions in it
    std::vector<std::array<double, 4>> edges;  // x0, y0, x1, y1 in (u, v)
};
struct FlatSolid {
    TopoDS_Shape solid;
    std::vector<FlatFace> faces;
    Bnd_Box box;
};

namespace {

// The faces of a solid of planes and straight edges; none for any other
// solid, or one whose corners lie off their faces' planes by more than
// `tol` and their own tolerance.
std::unique_ptr<FlatSolid> flat_solid(const TopoDS_Shape& solid, double tol) {
    auto out = std::make_unique<FlatSolid>();
    for (TopExp_Explorer fx(solid, TopAbs_FACE); fx.More(); fx.Next()) {
        const TopoDS_Face& face = TopoDS::Face(fx.Current());
        if (face.Orientation() == TopAbs_INTERNAL || face.Orientation() == TopAbs_EXTERNAL) return nullptr;
        const std::optional<gp_Pln> pln = face_plane(face);
        if (!pln) return nullptr;
        FlatFace f;
        f.origin = pln->Location().XYZ();
        f.normal = pln->Axis().Direction().XYZ();
        f.u = pln->XAxis().Direction().XYZ();
        f.v = pln->YAxis().Direction().XYZ();
        for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) {
            TopoDS_Vertex a, b;
            if (!straight_edge(TopoDS::Edge(ex.Current()), a, b)) return nullptr;
            const gp_XYZ pa = BRep_Tool::Pnt(a).XYZ() - f.origin, pb = BRep_Tool::Pnt(b).XYZ() - f.origin;
            // A corner may lie off the plane by its own tolerance.
            if (std::abs(pa.Dot(f.normal)) > std::max(tol, BRep_Tool::Tolerance(a)) ||
                std::abs(pb.Dot(f.normal)) > std::max(tol, BRep_Tool::Tolerance(b)))
                return nullptr;
            f.edges.push_back({pa.Dot(f.u), pa.Dot(f.v), pb.Dot(f.u), pb.Dot(f.v)});
        }
        if (f.edges.size() < 3) return nullptr;
        out->faces.push_back(std::move(f));
    }
    if (out->faces.size() < 4) return nullptr;
    out->solid = solid;
    BRepBndLib::Add(solid, out->box);
    return out;
}

// Whether (x, y) lies inside a face's edges (even-odd: holes count out), and
// its distance from the nearest edge.
bool flat_face_holds(const FlatFace& f, double x, double y, double& nearest) {
    bool inside = false;
    nearest = std::numeric_limits<double>::infinity();
    for (const auto& [x0, y0, x1, y1] : f.edges) {
        if ((y0 > y) != (y1 > y) && x < x0 + (y - y0) * (x1 - x0) / (y1 - y0)) inside = !inside;
        const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len2, 0.0, 1.0) : 0.0;
        nearest = std::min(nearest, std::hypot(x - x0 - t * dx, y - y0 - t * dy));
    }
    return inside;
}

enum class FlatState { In, Out, On, Unsure };

// Where a point lies against a flat solid: on it within `tol` of a face;
// else in it when a ray from it crosses its faces an odd number of times.
// A ray that passes within the tolerance of an edge of a face it meets, or
// runs along a face, is not counted: another direction is tried, and after
// a few the answer is unsure.
FlatState flat_state(const FlatSolid& s, const gp_Pnt& p, double tol) {
    if (s.box.IsOut(p)) {
        Bnd_Box wide = s.box;
        wide.Enlarge(tol);
        if (wide.IsOut(p)) return FlatState::Out;
    }
    const gp_XYZ q = p.XYZ();
    for (const FlatFace& f : s.faces) {
        const gp_XYZ r = q - f.origin;
        if (std::abs(r.Dot(f.normal)) > tol) continue;
        double nearest;
        if (flat_face_holds(f, r.Dot(f.u), r.Dot(f.v), nearest) || nearest <= tol) return FlatState::On;
    }
    // Directions of no particular relation to the axes or to one another.
    static const gp_XYZ rays[] = {gp_XYZ(0.5773502691896258, 0.6123724356957945, 0.5400617248673217),
                                  gp_XYZ(-0.3162277660168379, 0.8164965809277261, 0.4834937784152282),
                                  gp_XYZ(0.7071067811865476, -0.2672612419124244, 0.6546536707079771),
                                  gp_XYZ(-0.4472135954999579, -0.5345224838248488, -0.7171371656006361)};
    for (const gp_XYZ& raw : rays) {
        const gp_XYZ d = raw / raw.Modulus();
        int crossings = 0;
        bool clean = true;
        for (const FlatFace& f : s.faces) {
            const double nd = f.normal.Dot(d);
            const double h = (f.origin - q).Dot(f.normal);  // the plane's offset from the point
            if (std::abs(nd) < 1e-9) continue;  // along the plane, which lies farther than tol
            const double t = h / nd;
            if (t <= 0) continue;
            const gp_XYZ hit = q + d * t - f.origin;
            double nearest;
            const bool in = flat_face_holds(f, hit.Dot(f.u), hit.Dot(f.v), nearest);
            if (nearest <= tol) {
                clean = false;
                break;
            }
            if (in) ++crossings;
        }
        if (clean) return crossings % 2 ? FlatState::In : FlatState::Out;
    }
    return FlatState::Unsure;
}

}  // namespace

Material::Material(const TopoDS_Shape& shape) : shape_(shape) {}
Material::~Material() = default;

void Material::make() {
    if (made_) return;
    made_ = true;
    for (TopExp_Explorer ex(shape_, TopAbs_SOLID); ex.More(); ex.Next()) {
        if (std::unique_ptr<FlatSolid> f = flat_solid(ex.Current(), Precision::Confusion()))
            flat_.push_back(std::move(f));
        else
            solids_.push_back(std::make_unique<BRepClass3d_SolidClassifier>(ex.Current()));
    }
}

size_t Material::classified_by_kernel() {
    make();
    return solids_.size();
}

bool Material::at(const gp_Pnt& p, double tol) {
    make();
    for (const std::unique_ptr<FlatSolid>& f : flat_) {
        const FlatState st = flat_state(*f, p, tol);
        if (st == FlatState::In) return true;
        if (st == FlatState::Unsure) {
            BRepClass3d_SolidClassifier c(f->solid);
            c.Perform(p, tol);
            if (c.State() == TopAbs_IN) return true;
        }
    }
    for (const auto& c : solids_) {
        c->Perform(p, tol);
        if (c->State() == TopAbs_IN) return true;
    }
    return false;
}

ToolBound tool_bound(const TopoDS_Shape& tool, const TopoDS_Shape& base, const Bnd_Box& base_box, double tol,
                     Material* base_material) {
    ToolBound b;
    double v = 0;
    gp_Pnt mid;
    // A point farther than the tolerance behind the plane of every face of
    // a solid is inside it, clear of its boundary (were it outside, the
    // nearest point of the solid would lie on faces whose outward normals
    // span the way to it, in front of one of them): that answers for the
    // tool's own classifier. Otherwise it is asked.
    bool inside_tool = false;
    // A single solid of planes and straight edges is measured from them.
    std::optional<Polyhedron> flat;
    std::vector<std::pair<gp_XYZ, gp_XYZ>> planes;
    {
        TopExp_Explorer ex(tool, TopAbs_SOLID);
        if (ex.More()) {
            const TopoDS_Shape solid = ex.Current();
            ex.Next();
            if (!ex.More()) flat = polyhedron(solid, &planes);
        }
    }
    if (flat && flat->volume > 0) {
        v = flat->volume;
        mid = gp_Pnt(flat->centre);
        inside_tool = true;
        for (const auto& [at, normal] : planes) inside_tool = inside_tool && normal.Dot(flat->centre - at) < -tol;
    } else {
        GProp_GProps props;
        for (TopExp_Explorer ex(tool, TopAbs_SOLID); ex.More(); ex.Next()) {
            GProp_GProps p;
            BRepGProp::VolumeProperties(ex.Current(), p);
            v += std::abs(p.Mass());
            b.outward = b.outward && p.Mass() > 0;
            props.Add(p);
        }
        if (v > 0) mid = props.CentreOfMass();
    }
    b.most = v;
    Bnd_Box tb;
    BRepBndLib::Add(tool, tb);
    if (!tb.IsVoid() && !base_box.IsVoid()) {
        double a[6], c[6], e[3];
        tb.Get(a[0], a[1], a[2], a[3], a[4], a[5]);
        base_box.Get(c[0], c[1], c[2], c[3], c[4], c[5]);
        for (int k = 0; k < 3; ++k) e[k] = std::max(0.0, std::min(a[k + 3], c[k + 3]) - std::max(a[k], c[k]));
        b.most = std::min(v, e[0] * e[1] * e[2]);
        // Every face of the tool inside the base may move by the tolerance.
        b.slack = 2 * tol * (e[0] * e[1] + e[1] * e[2] + e[0] * e[2]);
    }
    // A probe for tools smaller than the base's box (openings; a clipping's
    // half space is bounded to a box around the whole base) whose middle lies
    // in that box.
    double base_box_volume = 0;
    if (!base_box.IsVoid()) {
        double c[6];
        base_box.Get(c[0], c[1], c[2], c[3], c[4], c[5]);
        base_box_volume = (c[3] - c[0]) * (c[4] - c[1]) * (c[5] - c[2]);
    }
    if (v > 0 && v < base_box_volume) {
        std::optional<Material> own;
        if (!base_material) base_material = &own.emplace(base);
        b.has_probe = !base_box.IsOut(mid) && (inside_tool || Material(tool).at(mid, tol)) &&
                      base_material->at(mid, tol);
        b.probe = mid;
    }
    return b;
}

std::string implausible_cut(const Measure& base, const TopoDS_Shape& result, const Measure& rm,
                            const std::vector<const ToolBound*>& tools, bool keep_solids, double tol) {
    // Volumes by the kernel's integration agree to far better than this;
    // a wrong difference (a sliver, a lost half) is off by much more.
    double slack = 1e-6 * base.volume, most = 0;
    for (const ToolBound* t : tools) {
        slack += t->slack;
        most += t->most;
    }
    char buf[200];
    if (rm.solids == 0) return "the kernel's difference holds no solid";
    if (keep_solids && rm.solids != base.solids) {
        std::snprintf(buf, sizeof buf, "the kernel's difference holds %d solids where the part had %d", rm.solids,
                      base.solids);
        return buf;
    }
    if (rm.volume > base.volume + slack || rm.volume < base.volume - most - slack) {
        std::snprintf(buf, sizeof buf, "the kernel's difference has a volume of %.6g, outside %.6g to %.6g",
                      rm.volume, std::max(0.0, base.volume - most), base.volume);
        return buf;
    }
    // One classifier per solid of the result for every probe.
    std::vector<const ToolBound*> probed;
    for (const ToolBound* t : tools)
        if (t->has_probe) probed.push_back(t);
    if (probed.empty()) return {};
    Material material(result);
    for (const ToolBound* t : probed)
        if (material.at(t->probe, tol)) return "the kernel's difference leaves the material in the middle of the opening";
    return {};
}

namespace {
std::atomic<int> live_builders{0};
}  // namespace

LiveBuilder::LiveBuilder() { live_builders.fetch_add(1, std::memory_order_relaxed); }
LiveBuilder::LiveBuilder(const LiveBuilder&) { live_builders.fetch_add(1, std::memory_order_relaxed); }
LiveBuilder::~LiveBuilder() { live_builders.fetch_sub(1, std::memory_order_relaxed); }
int LiveBuilder::count() { return live_builders.load(std::memory_order_relaxed); }

bool Builder::parallel_booleans() const { return settings_.parallel_booleans || LiveBuilder::count() == 1; }

namespace {

// The volume `tool` has in common with `body`; a common the kernel cannot
// make is taken for some (the tool is not named as taking nothing).
double common_volume(const TopoDS_Shape& body, const TopoDS_Shape& tool) {
    try {
        BRepAlgoAPI_Common op(body, tool);
        if (!op.IsDone() || op.HasErrors()) return std::numeric_limits<double>::infinity();
        GProp_GProps g;
        BRepGProp::VolumeProperties(op.Shape(), g);
        const double v = std::abs(g.Mass());
        return std::isfinite(v) ? v : std::numeric_limits<double>::infinity();
    } catch (const Standard_Failure&) {
        return std::numeric_limits<double>::infinity();
    }
}

}  // namespace

TopoDS_Shape Builder::cut(const TopoDS_Shape& base, const TopTools_ListOfShape& tools, CutStage stage,
                          double fuzzy, bool outward) {
    try {
        BRepAlgoAPI_Cut op;
        TopTools_ListOfShape args;
        args.Append(base);
        op.SetArguments(args);
        op.SetTools(tools);
        op.SetFuzzyValue(fuzzy < 0 ? tol_ : fuzzy);
        op.SetNonDestructive(true);
        op.SetUseOBB(true);
        op.SetToFillHistory(false);
        op.SetRunParallel(parallel_booleans());
        // The solids' volumes, which the check of the answer measures
        // anyway, already tell that none is turned inside out.
        if (outward) op.SetCheckInverted(false);
        op.Build();
        if (!op.IsDone() || op.HasErrors()) return {};
        return through_seam(stage, op.Shape());
    } catch (const Standard_Failure&) {
        return {};
    }
}

TopoDS_Shape Builder::cut_each(TopoDS_Shape base, const std::vector<std::pair<const Entity*, TopoDS_Shape>>& tools,
                               bool keep_solids,
                               const std::function<void(const Entity&, const std::string&)>& failed) {
    if (tools.empty()) return base;
    store_plane_curves(base);
    for (const auto& t : tools) store_plane_curves(t.second);
    Measure m = measure(base);
    Bnd_Box box;
    BRepBndLib::Add(base, box);
    Material material(base);
    std::vector<ToolBound> bounds;
    std::vector<const ToolBound*> every;
    TopTools_ListOfShape all;
    bounds.reserve(tools.size());
    for (const auto& t : tools) {
        all.Append(t.second);
        bounds.push_back(tool_bound(t.second, base, box, tol_, &material));
        every.push_back(&bounds.back());
    }
    // A difference is taken only when its result can be right: a kernel
    // that answers with a sliver, a part fallen apart or the part uncut has
    // not failed in its own eyes, but its answer is wrong all the same.
    bool tools_outward = true;
    for (const ToolBound& b : bounds) tools_outward = tools_outward && b.outward;
    // Faces that nearly meet are where the kernel goes wrong; an answer
    // that cannot be right is asked again without the fuzzy tolerance (as
    // each round below is) before the tools are cut in rounds (a single
    // tool is, one at a time). Faces just beyond the fuzzy tolerance of one
    // another are where the fuzzy difference fails: there the exact one is
    // asked first, and the fuzzy one second.
    const bool exact_first = tools.size() >= 2 && faces_just_beyond_fuzzy(base, all, tol_);
    const double first_fuzzy[2] = {exact_first ? 0.0 : tol_, exact_first ? tol_ : 0.0};
    for (double fuzzy : first_fuzzy) {
        if (fuzzy == 0.0 && tools.size() == 1) break;
        TopoDS_Shape done = cut(base, all, CutStage::Together, fuzzy, m.outward && tools_outward);
        if (!done.IsNull() && implausible_cut(m, done, measure(done), every, keep_solids, tol_).empty()) return done;
    }
    // Tools that overlap or nearly meet one another are where the kernel
    // goes wrong when they are cut together. Tools whose boxes (widened by
    // the widest fuzzy value tried below) lie apart meet only the base. The
    // tools are cut in rounds: a tool goes in the round after the last one
    // that holds a tool before it that it meets, so that tools that meet
    // are still cut in their order; the tools of a round lie apart and are
    // cut together (and again without the fuzzy tolerance), the answer
    // checked as the whole one was; a round whose answer cannot be right is
    // cut one tool at a time.
    std::vector<std::vector<size_t>> groups;
    {
        std::vector<Bnd_Box> boxes(tools.size());
        for (size_t k = 0; k < tools.size(); ++k) {
            BRepBndLib::Add(tools[k].second, boxes[k]);
            boxes[k].Enlarge(10 * tol_);
        }
        std::vector<size_t> round(tools.size(), 0);
        for (size_t k = 0; k < tools.size(); ++k) {
            for (size_t j = 0; j < k; ++j)
                if (boxes[k].IsVoid() || boxes[j].IsVoid() || !boxes[k].IsOut(boxes[j]))
                    round[k] = std::max(round[k], round[j] + 1);
            if (round[k] >= groups.size()) groups.resize(round[k] + 1);
            groups[round[k]].push_back(k);
        }
    }
    // A group of all the tools is the difference just refused.
    if (groups.size() == 1) groups.assign(1, {});
    // Cut them one by one, so that only those the kernel cannot subtract
    // are left out. Faces that nearly meet (an opening flush with a face
    // up to the exporter's rounding) are where the kernel goes wrong; a
    // step it gets wrong is tried again without the fuzzy tolerance and
    // with a wider one.
    auto cut_one = [&](size_t k) {
        TopTools_ListOfShape one;
        one.Append(tools[k].second);
        std::string why;
        for (double fuzzy : {tol_, 0.0, 10 * tol_}) {
            TopoDS_Shape next = cut(base, one, CutStage::One, fuzzy, m.outward && bounds[k].outward);
            if (next.IsNull()) {
                if (why.empty()) why = "the kernel could not subtract it";
                continue;
            }
            const Measure mn = measure(next);
            const std::string wrong = implausible_cut(m, next, mn, {&bounds[k]}, keep_solids, tol_);
            if (!wrong.empty()) {
                if (why.empty() || why == "the kernel could not subtract it") why = wrong;
                continue;
            }
            base = next;
            m = mn;
            return;
        }
        failed(*tools[k].first, why);
    };
    for (const std::vector<size_t>& g : groups) {
        if (g.size() >= 2) {
            TopTools_ListOfShape some;
            std::vector<const ToolBound*> theirs;
            for (size_t k : g) {
                some.Append(tools[k].second);
                theirs.push_back(&bounds[k]);
            }
            bool cut_all = false;
            for (double fuzzy : {tol_, 0.0}) {
                TopoDS_Shape next = cut(base, some, CutStage::Together, fuzzy, m.outward && tools_outward);
                if (next.IsNull()) continue;
                const Measure mn = measure(next);
                if (implausible_cut(m, next, mn, theirs, keep_solids, tol_).empty()) {
                    base = next;
                    m = mn;
                    cut_all = true;
                    break;
                }
            }
            if (!cut_all)
                for (size_t k : g) cut_one(k);
        } else if (g.size() == 1) {
            cut_one(g[0]);
        } else {
            for (size_t k = 0; k < tools.size(); ++k) cut_one(k);
        }
    }
    return base;
}

TopoDS_Shape Builder::product(const Entity& prod, bool with_openings) {
    Depth guard(*this, prod);
    TopoDS_Shape body = items_of(body_representations(prod));
    if (!with_openings || !settings_.subtract_openings || !prod.has_inverse("HasOpenings")) return body;
    std::vector<const Entity*> rels = prod.inverse("HasOpenings");
    if (rels.empty() || body.IsNull()) return body;
    std::vector<const Entity*> openings;
    std::vector<const Entity*> unnamed;  // relations that name no opening the file holds
    std::set<int> seen;
    for (const Entity* rel : rels) {
        Value v = rel->get("RelatedOpeningElement");
        const Entity* opening = v.kind() == Value::Kind::Entity ? v.as_entity() : nullptr;
        if (!opening) {
            unnamed.push_back(rel);
        } else if (seen.insert(opening->id()).second) {
            openings.push_back(opening);
        }
    }

    auto placement = [](const Entity& e) {
        if (!e.has_attribute("ObjectPlacement")) return Mat4(Mat4::Identity());
        Value p = e.get("ObjectPlacement");
        return local_placement(p.kind() == Value::Kind::Entity ? p.as_entity() : nullptr);
    };
    // With a report, a lost opening is reported there instead of refusing
    // the product; the text also goes to incomplete() as before.
    BuildReport* report = report_;
    auto lost = [&](const Entity& o, const std::string& why, bool damaged = false) {
        if (report) {
            report->lost.push_back({o.id(), std::string(o.is_a()), global_id(o), why, damaged});
            incomplete_.push_back(std::string(prod.is_a()) + " #" + std::to_string(prod.id()) + ": " +
                                  opening_name(o) + " not cut: " + why);
        } else {
            left_out(prod, opening_name(o) + " not cut: " + why);
        }
    };
    auto done = [&](const Entity& o) {
        if (report) report->cut.push_back({o.id(), std::string(o.is_a()), global_id(o), {}});
    };
    // A relation whose opening is no instance of the file (its line lost)
    // is a hole the shape lacks: it is reported under the relation, never
    // passed over.
    for (const Entity* rel : unnamed) {
        const std::string why = rel->label() + " names " + rel->get("RelatedOpeningElement").to_string() +
                                " as the opening, an instance the file lacks";
        if (report) {
            report->lost.push_back({rel->id(), std::string(rel->is_a()), global_id(*rel), why});
            incomplete_.push_back(std::string(prod.is_a()) + " #" + std::to_string(prod.id()) + ": " + why);
        } else {
            left_out(prod, why);
        }
    }
    if (openings.empty()) return body;
    std::vector<const Entity*> beside;  // openings whose box is clear of the body's
    auto idle = [&](const Entity& o) {
        if (report) report->idle.push_back({o.id(), std::string(o.is_a()), global_id(o), {}});
    };
    const Mat4 to_local = placement(prod).inverse();
    TopoDS_Shape base = body;
    if (!geom_product_has_solid(base)) {
        TopExp_Explorer faces(body, TopAbs_FACE);
        if (!faces.More()) return body;  // nothing to cut from (and nothing to show)
        base = sew_solids(body, tol_);
        if (!geom_product_has_solid(base)) {
            for (const Entity* o : openings) lost(*o, "the body is not a closed solid");
            return body;
        }
        if (report) {
            report->sewn = true;
            for (TopExp_Explorer f(body, TopAbs_FACE); f.More(); f.Next()) ++report->sewn_faces;
            for (TopExp_Explorer f(base, TopAbs_SOLID); f.More(); f.Next()) ++report->sewn_solids;
        }
    }
    Bnd_Box box;
    BRepBndLib::Add(base, box);
    box.Enlarge(tol_);
    // The opening's body in the product's frame; null with `why` when it
    // cannot be had, null alone when it does not touch the product.
    auto tool_of = [&](const Entity& opening, const Mat4& to_product, std::string& why, bool& damaged) -> TopoDS_Shape {
        TopoDS_Shape s;
        try {
            s = product(opening, false);
            TopExp_Explorer faces(s, TopAbs_FACE);
            if (!faces.More()) {
                why = "it has no body geometry";
                return {};
            }
            if (!geom_product_has_solid(s)) s = sew_solids(s, tol_);
            if (!geom_product_has_solid(s)) {
                why = "its body is not a closed solid";
                return {};
            }
            s = transformed(s, to_product);
            // The kernel composes a shape's placement into the geometry of
            // every face and edge each time it asks for it: the opening's
            // geometry is moved into the product's frame once instead.
            if (!s.Location().IsIdentity())
                s = BRepBuilderAPI_Transform(s.Located(TopLoc_Location()), s.Location().Transformation(), true).Shape();
        } catch (const GeometryError& e) {
            why = e.what();
            damaged = e.damaged;
        } catch (const base::ValueError& e) {
            why = e.what();
            damaged = true;
        } catch (const AttributeError& e) {
            why = e.what();
            damaged = true;
        } catch (const Standard_Failure& e) {
            why = std::string("kernel failure: ") + e.GetMessageString();
        }
        if (!why.empty()) return {};
        Bnd_Box ob;
        BRepBndLib::Add(s, ob);
        if (!ob.IsOut(box)) return s;
        beside.push_back(&opening);  // one that misses the product cuts nothing
        return {};
    };
    Drill drill;
    const bool drilling = settings_.direct_holes && drill.init(base);
    std::vector<std::pair<const Entity*, TopoDS_Shape>> tools;
    std::vector<std::pair<const Entity*, Mat4>> drilled;
    double drilled_taken = 0;
    for (const Entity* opening : openings) {
        Mat4 to_product;
        try {
            to_product = to_local * placement(*opening);
        } catch (const base::ValueError& e) {
            lost(*opening, e.what(), true);
            continue;
        } catch (const AttributeError& e) {
            lost(*opening, e.what(), true);
            continue;
        }
        try {
            double taken = 0;
            if (drilling && drill_opening(drill, *opening, to_product, taken)) {
                drilled.emplace_back(opening, to_product);
                drilled_taken += taken;
                continue;
            }
        } catch (const GeometryError&) {
        } catch (const base::ValueError&) {
        } catch (const AttributeError&) {
        } catch (const Standard_Failure&) {
            // Not drilled: the boolean path below builds it or says why not.
        }
        std::string why;
        bool damaged = false;
        TopoDS_Shape s = tool_of(*opening, to_product, why, damaged);
        if (!why.empty()) lost(*opening, why, damaged);
        else if (!s.IsNull())
            tools.emplace_back(opening, s);
    }
    // The drilled holes' bodies, for the boolean when drilling is given up.
    std::vector<std::pair<const Entity*, std::string>> failures;
    std::set<int> damaged_tools;  // of the failures, those of a damaged opening
    auto drilled_tools = [&](std::vector<std::pair<const Entity*, TopoDS_Shape>>& into) {
        for (const auto& [opening, to_product] : drilled) {
            std::string why;
            bool damaged = false;
            TopoDS_Shape s = tool_of(*opening, to_product, why, damaged);
            if (damaged) damaged_tools.insert(opening->id());
            if (!why.empty())
                failures.emplace_back(opening, why);
            else if (!s.IsNull())
                into.emplace_back(opening, s);
        }
    };
    const TopoDS_Shape undrilled = base;
    bool drilled_in = false;
    if (!drilled.empty()) {
        // The drilled solid is checked as a kernel result is: where it
        // cannot be right, its holes are cut by the boolean instead.
        // The drilled solid is one shell by construction; its volume change
        // is measured over the faces the holes changed and added.
        const TopoDS_Shape drilled = drill.result();
        const TopoDS_Shape d = through_seam(CutStage::Drilled, drilled);
        bool right = d.IsSame(drilled);
        double size = 0;
        const std::optional<double> change = right ? drill.volume_change(&size) : std::nullopt;
        if (change) {
            const double slack = 1e-9 * size + 1e-6 * drilled_taken;
            right = *change <= slack && *change >= -drilled_taken - slack;
        } else {
            // What stands in for the drill is measured whole.
            ToolBound holes;
            holes.most = drilled_taken;
            right = implausible_cut(measure(base), d, measure(d), {&holes}, true, tol_).empty();
        }
        if (right) {
            base = d;
            drilled_in = true;
        } else {
            drilled_tools(tools);
        }
    }
    auto note = [&](const Entity& opening, const std::string& why) { failures.emplace_back(&opening, why); };
    TopoDS_Shape result = cut_each(base, tools, true, note);
    if (drilled_in && !failures.empty()) {
        // The kernel meets faces drilled directly less surely than its own:
        // every opening goes to the boolean on the body as it was, and that
        // answer is taken when it loses fewer openings.
        std::vector<std::pair<const Entity*, std::string>> first;
        first.swap(failures);
        std::vector<std::pair<const Entity*, TopoDS_Shape>> all = tools;
        drilled_tools(all);
        TopoDS_Shape again = cut_each(undrilled, all, true, note);
        if (failures.size() < first.size()) {
            result = again;
            tools.swap(all);
            drilled_in = false;
        } else {
            failures.swap(first);
        }
    }
    std::set<int> failed;
    for (const auto& [opening, why] : failures) {
        failed.insert(opening->id());
        lost(*opening, why, damaged_tools.count(opening->id()) > 0);
    }
    std::set<int> named;
    for (const Entity* o : beside)
        if (named.insert(o->id()).second) idle(*o);
    // Tools that overlap the body's box but, all of them together, take
    // nothing from its volume lie beside its material (in the bay of an
    // angle, above a plate's face).
    std::vector<const Entity*> taking;
    if (drilled_in)
        for (const auto& o : drilled) taking.push_back(o.first);
    for (const auto& t : tools)
        if (!failed.count(t.first->id())) taking.push_back(t.first);
    if (!taking.empty() && !drilled_in && failures.empty()) {
        const double before = measure(base).volume, after = measure(result).volume;
        if (std::abs(after - before) <= 1e-9 * std::max(1.0, std::abs(before)) + tol_ * tol_ * tol_) {
            for (const Entity* o : taking)
                if (named.insert(o->id()).second) idle(*o);
            return result;
        }
    }
    // Of several tools that take something together (or of those not
    // measured above), one may take nothing (between an I section's
    // flanges, in a tube's bore): the volume it has in common with the body
    // says so. A drilled hole meets the material by construction; a tool
    // whose middle lies in the material takes some.
    std::set<int> empty_tools;
    if (taking.size() >= 2 || drilled_in || !failures.empty()) {
        Material material(undrilled);
        Bnd_Box body_box;
        BRepBndLib::Add(undrilled, body_box);
        const double slack = 1e-9 * std::max(1.0, measure(undrilled).volume) + tol_ * tol_ * tol_;
        for (const auto& [opening, tool] : tools) {
            if (failed.count(opening->id())) continue;
            const ToolBound b = tool_bound(tool, undrilled, body_box, tol_, &material);
            if (b.has_probe) continue;
            if (common_volume(undrilled, tool) <= slack) empty_tools.insert(opening->id());
        }
    }
    for (const Entity* o : taking) {
        if (empty_tools.count(o->id())) {
            if (named.insert(o->id()).second) idle(*o);
        } else {
            done(*o);
        }
    }
    return result;
}

}  // namespace ifc::geom

namespace ifc {

std::vector<const Entity*> body_representations(const Entity& product) {
    if (!product.has_attribute("Representation"))
        throw GeometryError(product.label() + ": not a product", std::string(product.is_a()), product.id());
    Value pds = product.get("Representation");
    if (pds.kind() != Value::Kind::Entity || !pds.as_entity()) return {};
    std::vector<const Entity*> reps = pds.as_entity()->get("Representations").as_entities();
    auto text = [](const Entity& e, std::string_view attr) {
        Value v = e.get(attr);
        return v.kind() == Value::Kind::String ? std::string(v.as_string()) : std::string();
    };
    // Some exporters write the identifier in another letter case.
    auto is_body = [](const std::string& id) {
        return id.size() == 4 && std::equal(id.begin(), id.end(), "body", [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == b;
               });
    };
    std::vector<const Entity*> body;
    for (const Entity* r : reps)
        if (r->is_a("IfcShapeRepresentation") && is_body(text(*r, "RepresentationIdentifier"))) body.push_back(r);
    if (!body.empty()) return body;
    static const char* const kSolidKinds[] = {"SweptSolid", "AdvancedSweptSolid", "Clipping",       "CSG",
                                              "Brep",       "AdvancedBrep",       "Tessellation",   "SurfaceModel",
                                              "MappedRepresentation", "SolidModel"};
    for (const Entity* r : reps) {
        if (!r->is_a("IfcShapeRepresentation") || !text(*r, "RepresentationIdentifier").empty()) continue;
        const std::string kind = text(*r, "RepresentationType");
        for (const char* k : kSolidKinds)
            if (kind == k) {
                body.push_back(r);
                break;
            }
    }
    return body;
}

namespace {

template <class F>
TopoDS_Shape guarded(const Entity& e, F&& f) {
    try {
        return f();
    } catch (const Standard_Failure& x) {
        throw GeometryError(e.label() + ": kernel failure: " + x.GetMessageString(), std::string(e.is_a()), e.id());
    } catch (const base::ValueError& x) {
        // A value of the wrong kind or out of its domain: the file is damaged.
        throw GeometryError(e.label() + ": " + x.what(), std::string(e.is_a()), e.id(), true);
    } catch (const AttributeError& x) {
        throw GeometryError(e.label() + ": " + x.what(), std::string(e.is_a()), e.id(), true);
    }
}

}  // namespace

TopoDS_Shape build_product(const Entity& product, const GeomSettings& settings, std::vector<std::string>* incomplete,
                           BuildReport* report) {
    if (report) *report = {};
    return guarded(product, [&] {
        geom::Builder b(product.file(), settings, incomplete == nullptr);
        b.set_report(report);
        TopoDS_Shape s = b.product(product, true);
        if (settings.world_coords && !s.IsNull()) {
            Value p = product.get("ObjectPlacement");
            s = geom::transformed(s, local_placement(p.kind() == Value::Kind::Entity ? p.as_entity() : nullptr));
        }
        if (incomplete) incomplete->insert(incomplete->end(), b.incomplete().begin(), b.incomplete().end());
        return b.to_output(s);
    });
}

TopoDS_Shape build_item(const Entity& item, const GeomSettings& settings, std::vector<std::string>* incomplete) {
    return guarded(item, [&] {
        geom::Builder b(item.file(), settings, incomplete == nullptr);
        TopoDS_Shape s = b.to_output(b.item(item));
        if (incomplete) incomplete->insert(incomplete->end(), b.incomplete().begin(), b.incomplete().end());
        return s;
    });
}

std::string brep_text(const TopoDS_Shape& shape) {
    std::ostringstream out;
    BRepTools::Write(shape, out);
    return out.str();
}

TopoDS_Shape read_brep_text(const std::string& text) {
    std::istringstream in(text);
    TopoDS_Shape s;
    BRep_Builder bb;
    BRepTools::Read(s, in, bb);
    return s;
}

}  // namespace ifc
