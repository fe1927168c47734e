// Polygon items meshed straight from their loops: a faceted brep, a surface
// model of poly loops or a face set needs no faces of the kernel's to be
// drawn; nor does a profile extruded, whose caps and sides are the
// profile's loops and their copies moved along the extrusion. Each loop is cleaned, tested for warp and laid into the
// plane of its Newell normal exactly as the shape builder makes its planar faces (breps.cpp), and triangulated as the
// planar faces are meshed (triangulate_face), so the mesh is the one the shape would give, without building, sharing
// and freeing the kernel's vertices, edges, wires and faces for each of thousands of small faces.

#include <algorithm>
#include <cmath>
#include <set>

#include <Eigen/LU>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <ElSLib.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Pln.hxx>

#include "ifc/geom/builder.hpp"
#include "ifc/geom/csg.hpp"
#include "ifc/geom/tessellate.hpp"

namespace ifc::geom {
namespace {

const Entity* geom_polymesh_ref(const Entity& e, std::string_view attr) {
    if (!e.has_attribute(attr)) return nullptr;
    Value v = e.get(attr);
    return v.kind() == Value::Kind::Entity ? v.as_entity() : nullptr;
}

struct Loop {
    std::vector<int64_t> keys;
    std::vector<gp_Pnt> pts;
};

class PolygonMesher {
public:
    PolygonMesher(double tol, const Mat4* placement, double scale, Mesh& out)
        : tol_(tol), placement_(placement), scale_(scale), out_(out) {}

    // Set when a profile meshed had a curved edge (its mesh then divides
    // the curve into pieces).
    bool curved = false;

    // One face from its outer loop and holes; false when the triangulation
    // fails (the shape's mesher would hand the shape to the kernel's).
    bool face(const Loop& outer, const std::vector<Loop>& holes) {
        const PlaneLoop l = plane_loop(outer.keys, outer.pts, tol_);
        if (!l.face) return true;
        const std::vector<int64_t>& k = l.keys;
        const std::vector<gp_Pnt>& p = l.pts;
        const gp_XYZ& n = l.normal;
        const gp_XYZ& c = l.centre;
        if (l.warp > 10 * tol_ && holes.empty()) {
            // A warped loop: a fan of triangles from its first point.
            for (size_t i = 1; i + 1 < k.size(); ++i)
                if (!face({{k[0], k[i], k[i + 1]}, {p[0], p[i], p[i + 1]}}, {})) return false;
            return true;
        }
        const gp_Pln pln{gp_Pnt(c), gp_Dir(n)};
        std::vector<gp_Pnt> pts;
        std::vector<P2> uv;
        std::vector<int> outer_idx;
        std::vector<std::vector<int>> hole_idx;
        auto add = [&](const gp_Pnt& q, std::vector<int>& idx) {
            double u, v;
            ElSLib::Parameters(pln, q, u, v);
            idx.push_back(static_cast<int>(pts.size()));
            pts.push_back(q);
            uv.push_back({u, v});
        };
        for (const gp_Pnt& q : p) add(q, outer_idx);
        for (const Loop& h : holes) {
            // A hole keeps the points its edges join: none repeated, none
            // within the tolerance of the one before; fewer than three
            // leave no hole.
            std::vector<gp_Pnt> hp;
            for (size_t i = 0; i < h.keys.size(); ++i) {
                if (!hp.empty() && (h.keys[i] == h.keys[i == 0 ? 0 : i - 1] || hp.back().Distance(h.pts[i]) <= tol_))
                    continue;
                hp.push_back(h.pts[i]);
            }
            while (hp.size() > 1 && hp.front().Distance(hp.back()) <= tol_) hp.pop_back();
            if (hp.size() < 3) continue;
            hole_idx.emplace_back();
            for (const gp_Pnt& q : hp) add(q, hole_idx.back());
        }
        std::vector<int> tris;
        // The kernel's vertices of such faces have its default tolerance.
        if (!triangulate_face(uv, std::move(outer_idx), std::move(hole_idx), [] { return 1e-7; }, tris)) return false;
        const int64_t base = vertices(pts);
        // Counter-clockwise in the plane's coordinates is counter-clockwise
        // about the loop's normal (the placement keeps the handedness).
        out_.faces.insert(out_.faces.end(), tris.begin(), tris.end());
        for (size_t t = out_.faces.size() - tris.size(); t < out_.faces.size(); ++t) out_.faces[t] += base;
        return true;
    }

    // Triangles of points given in file units (before the placement), each
    // counter-clockwise seen from outside.
    template <class Index>
    void triangles(const std::vector<gp_Pnt>& pts, const std::vector<Index>& tris) {
        const int64_t base = vertices(pts);
        for (const Index t : tris) out_.faces.push_back(base + static_cast<int64_t>(t));
    }

private:
    // Appends points given in file units, placed and scaled; the index of
    // the first.
    int64_t vertices(const std::vector<gp_Pnt>& pts) {
        const int64_t base = static_cast<int64_t>(out_.verts.size() / 3);
        for (const gp_Pnt& q0 : pts) {
            gp_Pnt q = q0;
            if (placement_) {
                const Eigen::Vector4d w = *placement_ * Eigen::Vector4d(q.X(), q.Y(), q.Z(), 1.0);
                q.SetCoord(w.x(), w.y(), w.z());
            }
            out_.verts.push_back(q.X() * scale_);
            out_.verts.push_back(q.Y() * scale_);
            out_.verts.push_back(q.Z() * scale_);
        }
        return base;
    }

    double tol_;
    const Mat4* placement_;
    double scale_;
    Mesh& out_;
};

// The loops of IfcFaces bounded by poly loops only; false for another face.
bool poly_faces(const Builder& b, const std::vector<const Entity*>& faces, PolygonMesher& m, bool& ok) {
    for (const Entity* face : faces) {
        if (!face->is_a("IfcFace") || face->is_a("IfcFaceSurface")) return false;
        std::vector<const Entity*> bounds = face->get("Bounds").as_entities();
        const Entity* outer = nullptr;
        for (const Entity* bd : bounds)
            if (bd->is_a("IfcFaceOuterBound")) outer = bd;
        if (!outer && !bounds.empty()) outer = bounds.front();
        Loop o;
        std::vector<Loop> holes;
        for (const Entity* bd : bounds) {
            const Entity* loop = geom_polymesh_ref(*bd, "Bound");
            if (!loop || !loop->is_a("IfcPolyLoop")) return false;
            Value orient = bd->get("Orientation");
            const bool forward = orient.kind() != Value::Kind::Boolean || orient.as_bool();
            Loop& l = bd == outer ? o : holes.emplace_back();
            for (const Entity* p : loop->get("Polygon").as_entities()) {
                l.keys.push_back(p->id());
                l.pts.push_back(b.point(*p));
            }
            if (!forward) {
                std::reverse(l.keys.begin(), l.keys.end());
                std::reverse(l.pts.begin(), l.pts.end());
            }
        }
        if (!m.face(o, holes)) ok = false;
    }
    return true;
}

bool geom_polymesh_face_set(const Builder& b, const Entity& e, PolygonMesher& m, bool& ok) {
    const Entity* coords = geom_polymesh_ref(e, "Coordinates");
    if (!coords) return false;
    Value list = coords->get("CoordList");
    std::vector<gp_Pnt> pts;
    pts.reserve(list.size());
    for (size_t k = 0; k < list.size(); ++k) pts.push_back(b.point(list[k]));
    std::vector<int64_t> pn;
    if (e.has_attribute("PnIndex")) {
        Value v = e.get("PnIndex");
        for (size_t k = 0; k < v.size(); ++k) pn.push_back(v[k].as_int());
    }
    bool indices = true;
    auto loop_of = [&](const Value& idx) {
        Loop l;
        for (size_t k = 0; k < idx.size(); ++k) {
            int64_t i = idx[k].as_int();
            if (!pn.empty()) {
                if (i < 1 || static_cast<size_t>(i) > pn.size()) {
                    indices = false;
                    return l;
                }
                i = pn[static_cast<size_t>(i - 1)];
            }
            if (i < 1 || static_cast<size_t>(i) > pts.size()) {
                indices = false;
                return l;
            }
            l.keys.push_back(i - 1);
            l.pts.push_back(pts[static_cast<size_t>(i - 1)]);
        }
        return l;
    };
    if (e.is_a("IfcTriangulatedFaceSet")) {
        Value tris = e.get("CoordIndex");
        for (size_t t = 0; t < tris.size(); ++t) {
            const Loop l = loop_of(tris[t]);
            if (!indices) return false;  // the shape builder refuses it with its reason
            if (!m.face(l, {})) ok = false;
        }
        return true;
    }
    for (const Entity* f : e.get("Faces").as_entities()) {
        const Loop l = loop_of(f->get("CoordIndex"));
        std::vector<Loop> holes;
        if (f->has_attribute("InnerCoordIndices")) {
            Value inner = f->get("InnerCoordIndices");
            for (size_t h = 0; h < inner.size(); ++h) holes.push_back(loop_of(inner[h]));
        }
        if (!indices) return false;
        if (!m.face(l, holes)) ok = false;
    }
    return true;
}

// An extruded profile as its solid would be meshed: the profile's faces
// (each loop divided as the faces' edges are, within `linear` and
// `angular`) triangulated as the bottom, the same triangles moved along the
// extrusion as the top, and between the two a quad of two triangles for
// every piece of every loop (the sides are planes or surfaces straight
// along the extrusion, meshed in one strip across). False, appending
// nothing, where the extrusion's solid must be built to be meshed or to say
// why it cannot be (the builder's refusals stay its own).
bool geom_polymesh_extrusion(Builder& b, const Entity& e, double linear, double angular, PolygonMesher& m) {
    const Entity* area = geom_polymesh_ref(e, "SweptArea");
    if (!area) return false;
    const Entity* dir = geom_polymesh_ref(e, "ExtrudedDirection");
    if (!dir) return false;
    const std::optional<gp_Dir> given = b.direction_of(*dir);
    if (!given) return false;  // the builder says why
    const gp_Dir d = *given;
    const double depth = e.get("Depth").as_double();
    if (!(depth > 0) || !std::isfinite(depth) || std::abs(d.Z()) < 1e-9) return false;
    Value pos = e.get("Position");
    const Mat4 at = axis2placement(pos.kind() == Value::Kind::Entity ? pos.as_entity() : nullptr);
    if (!(at.block<3, 3>(0, 0).determinant() > 0)) return false;
    // The profile's faces, which the builder's own profile gives (in the
    // profile's plane, its Position applied).
    const TopoDS_Shape base = b.profile(*area);
    for (TopExp_Explorer ex(base, TopAbs_EDGE); ex.More() && !m.curved; ex.Next())
        m.curved = BRepAdaptor_Curve(TopoDS::Edge(ex.Current())).GetType() != GeomAbs_Line;
    const gp_Vec along = gp_Vec(d) * depth;
    std::vector<gp_Pnt> pts;
    std::vector<int> tris;
    size_t faces = 0;
    for (TopExp_Explorer ex(base, TopAbs_FACE); ex.More(); ex.Next(), ++faces) {
        const TopoDS_Face& f = TopoDS::Face(ex.Current());
        PlaneFaceLoops l;
        if (!plane_face_loops(f, linear, angular, l) || l.outer.size() < 3) return false;
        // The profile lies in its plane, the extrusion runs out of it.
        if (std::abs(gp_Vec(l.plane.Axis().Direction()).Dot(along)) < 1e-9 * depth) return false;
        std::vector<int> cap;
        if (!triangulate_face(
                l.uv, l.outer, l.holes, [&f] { return vertex_tolerance(f); }, cap))
            return false;
        // Loop points, then the same moved along the extrusion.
        const int n = static_cast<int>(l.pts.size());
        const int b0 = static_cast<int>(pts.size()), t0 = b0 + n;
        for (const gp_Pnt& p : l.pts) pts.push_back(p);
        for (const gp_Pnt& p : l.pts) pts.push_back(p.Translated(along));
        for (size_t t = 0; t + 2 < cap.size(); t += 3) {
            const gp_Pnt &p = l.pts[static_cast<size_t>(cap[t])], &q = l.pts[static_cast<size_t>(cap[t + 1])],
                         &r = l.pts[static_cast<size_t>(cap[t + 2])];
            // The bottom faces against the extrusion, the top along it.
            const bool up = gp_Vec(p, q).Crossed(gp_Vec(p, r)).Dot(along) > 0;
            const int i = cap[t], j = up ? cap[t + 1] : cap[t + 2], k = up ? cap[t + 2] : cap[t + 1];
            tris.insert(tris.end(), {b0 + i, b0 + k, b0 + j, t0 + i, t0 + j, t0 + k});
        }
        // The sides: the material lies left of a loop that runs about the
        // extrusion counter-clockwise when it is the outer one and clockwise
        // when it is a hole; there a quad (p, q, q moved, p moved) faces out.
        auto sides = [&](const std::vector<int>& loop, bool outer) {
            std::vector<gp_Pnt> ring;
            for (int k : loop) ring.push_back(l.pts[static_cast<size_t>(k)]);
            const bool ccw = newell_normal(ring).Dot(along.XYZ()) > 0;
            const bool flip = ccw != outer;
            for (size_t k = 0; k < loop.size(); ++k) {
                int p = loop[k], q = loop[(k + 1) % loop.size()];
                if (flip) std::swap(p, q);
                tris.insert(tris.end(), {b0 + p, b0 + q, t0 + q, b0 + p, t0 + q, t0 + p});
            }
        };
        sides(l.outer, true);
        for (const std::vector<int>& h : l.holes) sides(h, false);
    }
    if (faces == 0) return false;
    for (gp_Pnt& p : pts) {
        const Eigen::Vector4d w = at * Eigen::Vector4d(p.X(), p.Y(), p.Z(), 1.0);
        p.SetCoord(w.x(), w.y(), w.z());
    }
    m.triangles(pts, tris);
    return true;
}

// A closed solid's mesh, turned outwards.
bool outward_solid(const Mesh& m) { return !m.faces.empty() && mesh_volume(m) > 0 && mesh_closes(m, 1e-9); }

Bnd_Box mesh_box(const Mesh& m) {
    Bnd_Box box;
    for (size_t i = 0; i + 2 < m.verts.size(); i += 3) box.Update(m.verts[i], m.verts[i + 1], m.verts[i + 2]);
    return box;
}

// Points this near a plane count as on it: far below any length a model
// draws, far above the rounding of coordinates moved by placements.
double csg_tolerance(const Bnd_Box& box) { return 1e-9 * std::sqrt(box.SquareExtent()); }

// `solid` minus `tools` (closed solids apart from one another), taken only
// when it can be right: the difference and what the two have in common are
// closed, make up the solid's volume between them, the tools take no more
// than their own volume and something is left. False (`solid` unchanged)
// otherwise.
bool checked_difference(Mesh& solid, const Mesh& tools, double eps) {
    // Pieces beyond a few times the operands' triangles: the kernel's.
    const size_t most = 16 * (solid.faces.size() + tools.faces.size()) / 3 + 1024;
    Mesh left, common;
    if (!mesh_difference(solid, tools, eps, most, left, &common)) return false;
    const double area = mesh_area(solid);
    const double whole = mesh_volume(solid), kept = mesh_volume(left), cut = mesh_volume(common);
    // Each face may move by the tolerance, and the rounding of the points
    // where faces are split.
    const double slack = 1e-9 * std::abs(whole) + 2 * eps * area;
    if (left.faces.empty() || !(kept > slack) || !(cut >= -slack) || !(cut <= mesh_volume(tools) + slack) ||
        !(std::abs(kept + cut - whole) <= slack) || !mesh_closes(left, 1e-9) ||
        (!common.faces.empty() && !mesh_closes(common, 1e-9)))
        return false;
    solid = std::move(left);
    return true;
}

// The difference's triangles made one surface that shares its points
// (conform_mesh), holding the same volume; false when they cannot be.
bool conformed(Mesh& m, double eps) {
    const double before = mesh_volume(m);
    Mesh c = m;
    if (!conform_mesh(c, eps)) return false;
    if (!(std::abs(mesh_volume(c) - before) <= 1e-9 * std::abs(before) + 2 * eps * mesh_area(c))) return false;
    m = std::move(c);
    return true;
}

void emit(const Mesh& m, PolygonMesher& out) {
    std::vector<gp_Pnt> pts;
    pts.reserve(m.verts.size() / 3);
    for (size_t i = 0; i + 2 < m.verts.size(); i += 3) pts.emplace_back(m.verts[i], m.verts[i + 1], m.verts[i + 2]);
    out.triangles(pts, m.faces);
}

// An extruded profile clipped by planes (a chain of differences whose
// second operands are half spaces), meshed without the kernel's boolean:
// the extrusion's mesh as above minus each half space's box or prism (built
// as the shape builder builds it, around the extrusion), each difference
// checked (checked_difference). False, appending nothing, otherwise: the
// kernel then cuts the solid and reports what it cannot.
bool geom_polymesh_clipping(Builder& b, const Entity& e, double linear, double angular, PolygonMesher& m) {
    if (!b.settings().mesh_booleans) return false;
    std::vector<const Entity*> tools;
    const Entity* base = &e;
    // A chain beyond the builder's bound goes to the kernel's path, which
    // refuses it with the reason.
    for (size_t guard = 0; base->is_a("IfcBooleanResult"); ++guard) {
        if (guard >= static_cast<size_t>(kMaxBooleanOperands)) return false;
        const Value op = base->get("Operator");
        if (op.kind() != Value::Kind::Enum || op.as_string() != "DIFFERENCE") return false;
        const Entity* first = geom_polymesh_ref(*base, "FirstOperand");
        const Entity* second = geom_polymesh_ref(*base, "SecondOperand");
        if (!first || !second || !second->is_a("IfcHalfSpaceSolid")) return false;
        tools.push_back(second);
        base = first;
    }
    if (!base->is_a("IfcExtrudedAreaSolid")) return false;
    Mesh cur;
    PolygonMesher own(b.tolerance(), nullptr, 1.0, cur);
    // A curved profile's pieces would give the cut outline corners off its
    // curve (where the plane crosses a piece), and a circle found on the
    // mesh would be measured smaller: the kernel cuts the curve itself.
    if (!geom_polymesh_extrusion(b, *base, linear, angular, own) || own.curved) return false;
    const Bnd_Box box = mesh_box(cur);
    if (box.IsVoid()) return false;
    const double eps = csg_tolerance(box);
    // Innermost first, as the builder cuts them.
    for (auto it = tools.rbegin(); it != tools.rend(); ++it) {
        const TopoDS_Shape space = b.half_space(**it, box);
        for (TopExp_Explorer ex(space, TopAbs_FACE); ex.More(); ex.Next())
            if (BRepAdaptor_Surface(TopoDS::Face(ex.Current()), false).GetType() != GeomAbs_Plane) return false;
        Mesh tm;
        if (!fast_tessellate(space, linear, angular, 1.0, tm)) return false;
        if (!outward_solid(tm) || !checked_difference(cur, tm, eps)) return false;
    }
    if (!conformed(cur, eps)) return false;
    emit(cur, m);
    return true;
}

}  // namespace

bool polygon_mesh(Builder& b, const std::vector<const Entity*>& reps, const Mat4* placement, double scale,
                  double linear, double angular, Mesh& out, bool* curved) {
    // A mirroring placement is left to the shape (it turns the faces over).
    if (placement && !(placement->block<3, 3>(0, 0).determinant() > 0)) return false;
    Mesh m;
    PolygonMesher mesher(b.tolerance(), placement, scale, m);
    bool ok = true;
    try {
        for (const Entity* rep : reps) {
            if (!rep->has_attribute("Items")) continue;
            for (const Entity* it : rep->get("Items").as_entities()) {
                if (it->is_a("IfcStyledItem") || it->is_a("IfcTextLiteral") || it->is_a("IfcAnnotationFillArea"))
                    continue;
                const std::string_view type = it->is_a();
                bool known = false;
                if (type == "IfcFacetedBrep") {
                    const Entity* shell = geom_polymesh_ref(*it, "Outer");
                    known = shell && poly_faces(b, shell->get("CfsFaces").as_entities(), mesher, ok);
                } else if (type == "IfcClosedShell" || type == "IfcOpenShell" || type == "IfcConnectedFaceSet") {
                    known = poly_faces(b, it->get("CfsFaces").as_entities(), mesher, ok);
                } else if (type == "IfcShellBasedSurfaceModel" || type == "IfcFaceBasedSurfaceModel") {
                    known = true;
                    const char* attr = type == "IfcShellBasedSurfaceModel" ? "SbsmBoundary" : "FbsmFaces";
                    for (const Entity* shell : it->get(attr).as_entities())
                        if (!shell->has_attribute("CfsFaces") ||
                            !poly_faces(b, shell->get("CfsFaces").as_entities(), mesher, ok))
                            known = false;
                } else if (type == "IfcTriangulatedFaceSet" || type == "IfcPolygonalFaceSet") {
                    known = geom_polymesh_face_set(b, *it, mesher, ok);
                } else if (type == "IfcExtrudedAreaSolid") {
                    known = geom_polymesh_extrusion(b, *it, linear, angular, mesher);
                } else if (it->is_a("IfcBooleanResult")) {
                    known = geom_polymesh_clipping(b, *it, linear, angular, mesher);
                }
                if (!known || !ok) return false;
            }
        }
    } catch (const base::Error&) {
        return false;  // malformed: the shape builder refuses it with its reason
    } catch (const Standard_Failure&) {
        return false;  // the same
    }
    if (curved) *curved = mesher.curved;
    append_mesh(m, out);
    return true;
}

bool polygon_mesh_with_openings(Builder& b, const Entity& product, const Mat4* placement, double scale, double linear,
                                double angular, Mesh& out) {
    if (!b.settings().mesh_booleans) return false;
    if (placement && !(placement->block<3, 3>(0, 0).determinant() > 0)) return false;
    try {
        const std::vector<const Entity*> reps = body_representations(product);
        size_t items = 0;
        for (const Entity* rep : reps)
            if (rep->has_attribute("Items")) items += rep->get("Items").as_entities().size();
        // Several items may overlap, which no mesh difference can tell.
        if (items != 1) return false;
        // Curved faces are left to the kernel: cut on their pieces, a round
        // hole's rim would have corners inside its circle (where the
        // pieces' planes cross the faces around it) and measure smaller.
        Mesh cur;
        bool curved = false;
        if (!polygon_mesh(b, reps, nullptr, 1.0, linear, angular, cur, &curved) || curved) return false;
        if (!outward_solid(cur)) return false;
        Bnd_Box box = mesh_box(cur);
        const double eps = csg_tolerance(box);
        const size_t pieces = mesh_pieces(cur, eps);
        box.Enlarge(b.tolerance());
        std::vector<const Entity*> openings;
        std::set<int> seen;
        for (const Entity* rel : product.inverse("HasOpenings")) {
            const Value v = rel->get("RelatedOpeningElement");
            const Entity* opening = v.kind() == Value::Kind::Entity ? v.as_entity() : nullptr;
            // A relation whose opening the file lacks is the shape builder's
            // to report, never a hole passed over here.
            if (!opening) return false;
            if (seen.insert(opening->id()).second) openings.push_back(opening);
        }
        // Many openings are checked for meeting one another pairwise.
        if (openings.size() > 1000) return false;
        auto placement_of = [](const Entity& e) {
            if (!e.has_attribute("ObjectPlacement")) return Mat4(Mat4::Identity());
            const Value p = e.get("ObjectPlacement");
            return local_placement(p.kind() == Value::Kind::Entity ? p.as_entity() : nullptr);
        };
        const Mat4 to_local = placement_of(product).inverse();
        // The openings in layers of ones apart from one another, each layer
        // cut at once (openings that overlap or touch are in different
        // layers, cut one after the other).
        struct Layer {
            Mesh tools;
            std::vector<Bnd_Box> boxes;
        };
        std::vector<Layer> layers;
        for (const Entity* opening : openings) {
            const Mat4 to_product = to_local * placement_of(*opening);
            Mesh tool;
            if (!polygon_mesh(b, body_representations(*opening), &to_product, 1.0, linear, angular, tool, &curved) ||
                curved)
                return false;
            if (!outward_solid(tool)) return false;  // the kernel says why it cannot be cut
            Bnd_Box tb = mesh_box(tool);
            if (tb.IsOut(box)) continue;  // one that misses the product cuts nothing
            tb.Enlarge(4 * eps);
            Layer* layer = nullptr;
            for (Layer& l : layers) {
                bool apart = true;
                for (const Bnd_Box& o : l.boxes) apart = apart && o.IsOut(tb);
                if (apart) {
                    layer = &l;
                    break;
                }
            }
            if (!layer) layer = &layers.emplace_back();
            layer->boxes.push_back(tb);
            append_mesh(tool, layer->tools);
        }
        for (const Layer& l : layers)
            if (!checked_difference(cur, l.tools, eps)) return false;
        // Openings never cut a part in two (the kernel's difference would
        // be refused and the opening reported).
        if (mesh_pieces(cur, eps) != pieces || !conformed(cur, eps)) return false;
        Mesh m;
        PolygonMesher mesher(b.tolerance(), placement, scale, m);
        emit(cur, mesher);
        append_mesh(m, out);
        return true;
    } catch (const base::Error&) {
        return false;  // the shape builder refuses it with its reason
    } catch (const Standard_Failure&) {
        return false;
    }
}

}  // namespace ifc::geom
