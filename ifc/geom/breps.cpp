// Boundary representations: faceted and advanced breps, tessellated face
// sets and surface models. Faceted faces share their vertices and edges (by
// instance or index) but are returned loose, as a compound of faces.

#include <cmath>
#include <map>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <ElSLib.hxx>
#include <Geom2d_Line.hxx>
#include <Geom_Line.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_SurfaceOfLinearExtrusion.hxx>
#include <Geom_SurfaceOfRevolution.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Precision.hxx>
#include <ShapeFix_Face.hxx>
#include <ShapeFix_Shell.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Ax3.hxx>
#include <gp_Pln.hxx>

#include "ifc/geom/builder.hpp"

namespace ifc::geom {
namespace {

const Entity* geom_breps_ref(const Entity& e, std::string_view attr) {
    if (!e.has_attribute(attr)) return nullptr;
    Value v = e.get(attr);
    return v.kind() == Value::Kind::Entity ? v.as_entity() : nullptr;
}

gp_Ax3 ax3_of(const Mat4& m) {
    return gp_Ax3(gp_Pnt(m(0, 3), m(1, 3), m(2, 3)), gp_Dir(m(0, 2), m(1, 2), m(2, 2)),
                  gp_Dir(m(0, 0), m(1, 0), m(2, 0)));
}

// Builds planar faces from loops of shared vertices, sharing edges between
// faces that use the same pair of vertices.
class PolygonFaces {
public:
    explicit PolygonFaces(double tol) : tol_(tol) {}

    // A loop of vertex keys with their points; returns a wire along them or
    // a null wire when degenerate.
    TopoDS_Wire loop(const std::vector<int64_t>& keys, const std::vector<gp_Pnt>& pts) {
        const size_t n = keys.size();
        std::vector<TopoDS_Edge> edges;
        for (size_t i = 0; i < n; ++i) {
            int64_t a = keys[i], b = keys[(i + 1) % n];
            if (a == b) continue;
            TopoDS_Edge e = edge(a, pts[i], b, pts[(i + 1) % n]);
            if (!e.IsNull()) edges.push_back(e);
        }
        if (edges.size() < 3) return {};
        // Edges of consecutive points share their vertices: the wire is
        // made of them as they are. Only where an edge too short to keep
        // left a gap does the wire builder join the ends.
        bool chained = true;
        for (size_t i = 0; i < edges.size() && chained; ++i)
            chained = TopExp::LastVertex(edges[i], true).IsSame(TopExp::FirstVertex(edges[(i + 1) % edges.size()], true));
        if (chained) {
            TopoDS_Wire w;
            BRep_Builder bb;
            bb.MakeWire(w);
            for (const TopoDS_Edge& e : edges) bb.Add(w, e);
            w.Closed(true);
            return w;
        }
        BRepBuilderAPI_MakeWire mw;
        for (const TopoDS_Edge& e : edges) {
            mw.Add(e);
            if (!mw.IsDone()) return {};
        }
        return mw.Wire();
    }

    // One face from an outer loop and holes (each a list of keys + points).
    // Warped loops are split into triangles. Appends to `out`.
    void face(const std::vector<int64_t>& keys, const std::vector<gp_Pnt>& pts,
              const std::vector<std::pair<std::vector<int64_t>, std::vector<gp_Pnt>>>& holes,
              std::vector<TopoDS_Face>& out) {
        const PlaneLoop l = plane_loop(keys, pts, tol_);
        if (!l.face) return;
        const std::vector<int64_t>& k = l.keys;
        const std::vector<gp_Pnt>& p = l.pts;
        const gp_XYZ& n = l.normal;
        const gp_XYZ& c = l.centre;
        if (l.warp > 10 * tol_ && holes.empty()) {
            for (size_t i = 1; i + 1 < k.size(); ++i)
                face({k[0], k[i], k[i + 1]}, {p[0], p[i], p[i + 1]}, {}, out);
            return;
        }
        TopoDS_Wire w = loop(k, p);
        if (w.IsNull()) return;
        // The plane's normal is the loop's own (Newell) normal, so the wire
        // already runs counter-clockwise about it: no classification of the
        // wire is needed (which would project every edge onto the plane).
        gp_Pln pln{gp_Pnt(c), gp_Dir(n)};
        BRepBuilderAPI_MakeFace mf(pln, w, false);
        if (!mf.IsDone()) return;
        for (const auto& [hk, hp] : holes) {
            if (hk.size() < 3) continue;
            TopoDS_Wire hw = loop(hk, hp);
            if (hw.IsNull()) continue;
            if (newell_normal(hp).Dot(n) > 0) hw.Reverse();
            mf.Add(hw);
        }
        if (!mf.IsDone()) return;
        // Stored curves on the plane spare every later user of the face
        // (the mesher, sewing, booleans) projecting the edges again. The
        // edges are straight: their curve on the plane is the line through
        // their ends' plane coordinates, parameterised as the edge is.
        const TopoDS_Face f = mf.Face();
        BRep_Builder bb;
        for (TopExp_Explorer ex(f, TopAbs_EDGE); ex.More(); ex.Next()) {
            const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
            double t0, t1;
            Handle(Geom_Curve) c = BRep_Tool::Curve(e, t0, t1);
            double u0, v0, u1, v1;
            ElSLib::Parameters(pln, c->Value(t0), u0, v0);
            ElSLib::Parameters(pln, c->Value(t1), u1, v1);
            const gp_Vec2d d(u1 - u0, v1 - v0);
            if (c->DynamicType() != STANDARD_TYPE(Geom_Line) || d.Magnitude() <= Precision::Confusion() ||
                std::abs(d.Magnitude() - (t1 - t0)) > tol_) {
                BRepLib::BuildPCurveForEdgeOnPlane(e, f);
                continue;
            }
            const gp_Dir2d dir(d);
            Handle(Geom2d_Line) l = new Geom2d_Line(gp_Pnt2d(u0 - dir.X() * t0, v0 - dir.Y() * t0), dir);
            bb.UpdateEdge(e, l, f, BRep_Tool::Tolerance(e));
        }
        out.push_back(f);
    }

private:
    TopoDS_Vertex vertex(int64_t key, const gp_Pnt& p) {
        auto it = vertices_.find(key);
        if (it != vertices_.end()) return it->second;
        TopoDS_Vertex v = BRepBuilderAPI_MakeVertex(p).Vertex();
        vertices_.emplace(key, v);
        return v;
    }

    TopoDS_Edge edge(int64_t a, const gp_Pnt& pa, int64_t b, const gp_Pnt& pb) {
        const bool flip = b < a;
        const std::pair<int64_t, int64_t> key = flip ? std::make_pair(b, a) : std::make_pair(a, b);
        auto it = edges_.find(key);
        TopoDS_Edge e;
        if (it != edges_.end()) {
            e = it->second;
        } else {
            TopoDS_Vertex va = vertex(key.first, flip ? pb : pa), vb = vertex(key.second, flip ? pa : pb);
            if (BRep_Tool::Pnt(va).Distance(BRep_Tool::Pnt(vb)) <= tol_) return {};
            BRepBuilderAPI_MakeEdge me(va, vb);
            if (!me.IsDone()) return {};
            e = me.Edge();
            edges_.emplace(key, e);
        }
        return flip ? TopoDS::Edge(e.Reversed()) : e;
    }

    double tol_;
    std::map<int64_t, TopoDS_Vertex> vertices_;
    std::map<std::pair<int64_t, int64_t>, TopoDS_Edge> edges_;
};

TopoDS_Compound compound_of(const std::vector<TopoDS_Face>& faces) {
    TopoDS_Compound c;
    BRep_Builder bb;
    bb.MakeCompound(c);
    for (const TopoDS_Face& f : faces) bb.Add(c, f);
    return c;
}

// The points and vertex keys of an IfcPolyLoop (keys are the points'
// instance numbers).
void poly_loop(const Builder& b, const Entity& loop, bool orientation, std::vector<int64_t>& keys,
               std::vector<gp_Pnt>& pts) {
    for (const Entity* p : loop.get("Polygon").as_entities()) {
        keys.push_back(p->id());
        pts.push_back(b.point(*p));
    }
    if (!orientation) {
        std::reverse(keys.begin(), keys.end());
        std::reverse(pts.begin(), pts.end());
    }
}

// A new solid of the first solid of `outer` with the shells of the `voids`
// solids as inner shells.
TopoDS_Solid with_voids(const TopoDS_Shape& outer, const std::vector<TopoDS_Shape>& voids, const Entity& e) {
    TopExp_Explorer ex(outer, TopAbs_SOLID);
    if (!ex.More()) fail(e, "the outer shell is not closed");
    TopoDS_Solid solid;
    BRep_Builder bb;
    bb.MakeSolid(solid);
    for (TopExp_Explorer sx(ex.Current(), TopAbs_SHELL); sx.More(); sx.Next()) bb.Add(solid, sx.Current());
    for (const TopoDS_Shape& v : voids)
        for (TopExp_Explorer sx(v, TopAbs_SHELL); sx.More(); sx.Next()) bb.Add(solid, sx.Current().Reversed());
    return solid;
}

}  // namespace

gp_XYZ newell_normal(const std::vector<gp_Pnt>& p) {
    gp_XYZ n(0, 0, 0);
    const size_t k = p.size();
    for (size_t i = 0; i < k; ++i) {
        const gp_Pnt& a = p[i];
        const gp_Pnt& b = p[(i + 1) % k];
        n.SetX(n.X() + (a.Y() - b.Y()) * (a.Z() + b.Z()));
        n.SetY(n.Y() + (a.Z() - b.Z()) * (a.X() + b.X()));
        n.SetZ(n.Z() + (a.X() - b.X()) * (a.Y() + b.Y()));
    }
    return n;
}

PlaneLoop plane_loop(const std::vector<int64_t>& keys, const std::vector<gp_Pnt>& pts, double tol) {
    PlaneLoop l;
    for (size_t i = 0; i < keys.size() && i < pts.size(); ++i) {  // drop repeated points
        if (!l.keys.empty() && (l.keys.back() == keys[i] || l.pts.back().Distance(pts[i]) <= tol)) continue;
        l.keys.push_back(keys[i]);
        l.pts.push_back(pts[i]);
    }
    while (l.keys.size() > 1 && (l.keys.front() == l.keys.back() || l.pts.front().Distance(l.pts.back()) <= tol)) {
        l.keys.pop_back();
        l.pts.pop_back();
    }
    if (l.keys.size() < 3) return l;
    gp_XYZ n = newell_normal(l.pts);
    const double area2 = n.Modulus();
    if (area2 <= tol * tol) return l;
    l.normal = n / area2;
    for (const gp_Pnt& q : l.pts) l.centre += q.XYZ();
    l.centre /= static_cast<double>(l.pts.size());
    for (const gp_Pnt& q : l.pts) l.warp = std::max(l.warp, std::abs((q.XYZ() - l.centre).Dot(l.normal)));
    l.face = true;
    return l;
}

// --- faces of IfcFace / IfcFaceSurface ------------------------------------------

static void faces_with_shared_edges(Builder& b, const std::vector<const Entity*>& faces, double tol,
                                    std::vector<TopoDS_Face>& out) {
    PolygonFaces pf(tol);
    for (const Entity* face : faces) {
        if (face->is_a("IfcFaceSurface")) {
            b.add_face(*face, out);
            continue;
        }
        std::vector<int64_t> keys;
        std::vector<gp_Pnt> pts;
        std::vector<std::pair<std::vector<int64_t>, std::vector<gp_Pnt>>> holes;
        std::vector<const Entity*> bounds = face->get("Bounds").as_entities();
        const Entity* outer = nullptr;
        for (const Entity* bd : bounds)
            if (bd->is_a("IfcFaceOuterBound")) outer = bd;
        if (!outer && !bounds.empty()) outer = bounds.front();
        for (const Entity* bd : bounds) {
            const Entity* loop = geom_breps_ref(*bd, "Bound");
            if (!loop || !loop->is_a("IfcPolyLoop")) fail(*face, "only poly loops bound a face without surface");
            Value o = bd->get("Orientation");
            const bool orientation = o.kind() != Value::Kind::Boolean || o.as_bool();
            if (bd == outer) {
                poly_loop(b, *loop, orientation, keys, pts);
            } else {
                holes.emplace_back();
                poly_loop(b, *loop, orientation, holes.back().first, holes.back().second);
            }
        }
        pf.face(keys, pts, holes, out);
    }
}

void Builder::add_face(const Entity& face, std::vector<TopoDS_Face>& out) {
    if (face.is_a("IfcFaceSurface")) {
        TopoDS_Face f = advanced_face(face);
        if (!f.IsNull()) out.push_back(f);
        return;
    }
    faces_with_shared_edges(*this, {&face}, tol_, out);
}

TopoDS_Shape Builder::shell_faces(const Entity& shell) {
    std::vector<TopoDS_Face> faces;
    faces_with_shared_edges(*this, shell.get("CfsFaces").as_entities(), tol_, faces);
    return compound_of(faces);
}

TopoDS_Shape Builder::faceted_brep(const Entity& e) {
    const Entity* outer = geom_breps_ref(e, "Outer");
    if (!outer) fail(e, "no outer shell");
    if (!e.is_a("IfcFacetedBrepWithVoids") && !e.is_a("IfcAdvancedBrepWithVoids")) return shell_faces(*outer);
    // With voids: one solid of the outer shell with the voids as inner shells.
    TopoDS_Shape out = sew_solids(shell_faces(*outer), tol_);
    std::vector<TopoDS_Shape> voids;
    for (const Entity* v : e.get("Voids").as_entities()) voids.push_back(sew_solids(shell_faces(*v), tol_));
    return with_voids(out, voids, e);
}

TopoDS_Shape Builder::face_set(const Entity& e) {
    const Entity* coords = geom_breps_ref(e, "Coordinates");
    if (!coords) fail(e, "no coordinates");
    Value list = coords->get("CoordList");
    std::vector<gp_Pnt> pts;
    pts.reserve(list.size());
    for (size_t k = 0; k < list.size(); ++k) pts.push_back(point(list[k]));
    // PnIndex maps the face indices onto the coordinate list.
    std::vector<int64_t> pn;
    if (e.has_attribute("PnIndex")) {
        Value v = e.get("PnIndex");
        for (size_t k = 0; k < v.size(); ++k) pn.push_back(v[k].as_int());
    }
    auto resolve = [&](int64_t i) -> int64_t {
        if (!pn.empty()) {
            if (i < 1 || static_cast<size_t>(i) > pn.size()) fail(e, "index outside PnIndex");
            i = pn[static_cast<size_t>(i - 1)];
        }
        if (i < 1 || static_cast<size_t>(i) > pts.size()) fail(e, "index outside the coordinate list");
        return i - 1;
    };
    auto loop_of = [&](const Value& idx, std::vector<int64_t>& keys, std::vector<gp_Pnt>& p) {
        for (size_t k = 0; k < idx.size(); ++k) {
            int64_t i = resolve(idx[k].as_int());
            keys.push_back(i);
            p.push_back(pts[static_cast<size_t>(i)]);
        }
    };
    PolygonFaces pf(tol_);
    std::vector<TopoDS_Face> faces;
    if (e.is_a("IfcTriangulatedFaceSet")) {
        Value tris = e.get("CoordIndex");
        faces.reserve(tris.size());
        for (size_t t = 0; t < tris.size(); ++t) {
            std::vector<int64_t> keys;
            std::vector<gp_Pnt> p;
            loop_of(tris[t], keys, p);
            pf.face(keys, p, {}, faces);
        }
    } else {
        for (const Entity* f : e.get("Faces").as_entities()) {
            std::vector<int64_t> keys;
            std::vector<gp_Pnt> p;
            loop_of(f->get("CoordIndex"), keys, p);
            std::vector<std::pair<std::vector<int64_t>, std::vector<gp_Pnt>>> holes;
            if (f->has_attribute("InnerCoordIndices")) {
                Value inner = f->get("InnerCoordIndices");
                for (size_t h = 0; h < inner.size(); ++h) {
                    holes.emplace_back();
                    loop_of(inner[h], holes.back().first, holes.back().second);
                }
            }
            pf.face(keys, p, holes, faces);
        }
    }
    return compound_of(faces);
}

TopoDS_Shape Builder::surface_model(const Entity& e) {
    std::vector<TopoDS_Face> faces;
    const char* attr = e.is_a("IfcShellBasedSurfaceModel") ? "SbsmBoundary" : "FbsmFaces";
    for (const Entity* shell : e.get(attr).as_entities()) {
        if (!shell->has_attribute("CfsFaces")) fail(*shell, "unsupported shell");
        faces_with_shared_edges(*this, shell->get("CfsFaces").as_entities(), tol_, faces);
    }
    return compound_of(faces);
}

// --- advanced breps -------------------------------------------------------------

Handle(Geom_Surface) Builder::surface(const Entity& s) {
    Depth guard(*this, s);
    const Entity* pos = geom_breps_ref(s, "Position");
    if (s.is_a("IfcPlane")) return new Geom_Plane(ax3_of(axis2placement(pos)));
    if (s.is_a("IfcCylindricalSurface"))
        return new Geom_CylindricalSurface(ax3_of(axis2placement(pos)), s.get("Radius").as_double());
    if (s.is_a("IfcSphericalSurface"))
        return new Geom_SphericalSurface(ax3_of(axis2placement(pos)), s.get("Radius").as_double());
    if (s.is_a("IfcToroidalSurface"))
        return new Geom_ToroidalSurface(ax3_of(axis2placement(pos)), s.get("MajorRadius").as_double(),
                                        s.get("MinorRadius").as_double());
    if (s.is_a("IfcBSplineSurfaceWithKnots")) {
        const int ud = static_cast<int>(s.get("UDegree").as_int()), vd = static_cast<int>(s.get("VDegree").as_int());
        Value cps = s.get("ControlPointsList");
        const size_t nu = cps.size(), nv = nu ? cps[0].size() : 0;
        if (nu < 2 || nv < 2) fail(s, "too few control points");
        TColgp_Array2OfPnt poles(1, static_cast<int>(nu), 1, static_cast<int>(nv));
        for (size_t i = 0; i < nu; ++i) {
            if (cps[i].size() != nv) fail(s, "ragged control point grid");
            for (size_t j = 0; j < nv; ++j) {
                const Entity* p = cps[i][j].as_entity();
                if (!p) fail(s, "missing control point");
                poles.SetValue(static_cast<int>(i + 1), static_cast<int>(j + 1), point(*p));
            }
        }
        auto ints = [&](std::string_view a) {
            Value v = s.get(a);
            TColStd_Array1OfInteger out(1, std::max<int>(1, static_cast<int>(v.size())));
            for (size_t k = 0; k < v.size(); ++k) out.SetValue(static_cast<int>(k + 1), static_cast<int>(v[k].as_int()));
            return out;
        };
        auto reals = [&](std::string_view a) {
            Value v = s.get(a);
            TColStd_Array1OfReal out(1, std::max<int>(1, static_cast<int>(v.size())));
            for (size_t k = 0; k < v.size(); ++k) out.SetValue(static_cast<int>(k + 1), v[k].as_double());
            return out;
        };
        TColStd_Array1OfInteger um = ints("UMultiplicities"), vm = ints("VMultiplicities");
        TColStd_Array1OfReal uk = reals("UKnots"), vk = reals("VKnots");
        if (s.is_a("IfcRationalBSplineSurfaceWithKnots")) {
            Value w = s.get("WeightsData");
            TColStd_Array2OfReal wt(1, static_cast<int>(nu), 1, static_cast<int>(nv));
            if (w.size() != nu) fail(s, "weights do not match the control points");
            for (size_t i = 0; i < nu; ++i) {
                if (w[i].size() != nv) fail(s, "weights do not match the control points");
                for (size_t j = 0; j < nv; ++j)
                    wt.SetValue(static_cast<int>(i + 1), static_cast<int>(j + 1), w[i][j].as_double());
            }
            return new Geom_BSplineSurface(poles, wt, uk, vk, um, vm, ud, vd);
        }
        return new Geom_BSplineSurface(poles, uk, vk, um, vm, ud, vd);
    }
    if (s.is_a("IfcSurfaceOfLinearExtrusion") || s.is_a("IfcSurfaceOfRevolution")) {
        const Entity* prof = geom_breps_ref(s, "SweptCurve");
        if (!prof) fail(s, "no swept curve");
        const Entity* c = prof->has_attribute("Curve")        ? geom_breps_ref(*prof, "Curve")
                          : prof->has_attribute("OuterCurve") ? geom_breps_ref(*prof, "OuterCurve")
                                                              : nullptr;
        if (!c) fail(*prof, "the swept curve is not a curve profile");
        Handle(Geom_Curve) g = curve(*c);
        Mat4 m = axis2placement(pos);
        g = Handle(Geom_Curve)::DownCast(g->Transformed(to_trsf(m)));
        if (s.is_a("IfcSurfaceOfLinearExtrusion")) {
            const Entity* dir = geom_breps_ref(s, "ExtrudedDirection");
            if (!dir) fail(s, "no extrusion direction");
            const std::optional<gp_Dir> given = direction_of(*dir);
            if (!given)
                damaged(s, "the extrusion direction " + dir->get("DirectionRatios").to_string() + " has no length");
            const gp_Dir d = *given;
            gp_Vec dv(m(0, 0) * d.X() + m(0, 1) * d.Y() + m(0, 2) * d.Z(),
                      m(1, 0) * d.X() + m(1, 1) * d.Y() + m(1, 2) * d.Z(),
                      m(2, 0) * d.X() + m(2, 1) * d.Y() + m(2, 2) * d.Z());
            return new Geom_SurfaceOfLinearExtrusion(g, gp_Dir(dv));
        }
        Mat4 am = m * axis2placement(geom_breps_ref(s, "AxisPosition"));
        gp_Ax1 ax(gp_Pnt(am(0, 3), am(1, 3), am(2, 3)), gp_Dir(am(0, 2), am(1, 2), am(2, 2)));
        return new Geom_SurfaceOfRevolution(g, ax);
    }
    fail(s, "unsupported surface type");
}

TopoDS_Vertex Builder::vertex_of(const Entity& v) {
    auto it = vertex_cache_.find(v.id());
    if (it != vertex_cache_.end()) return it->second;
    const Entity* p = geom_breps_ref(v, "VertexGeometry");
    if (!p) fail(v, "vertex without point");
    TopoDS_Vertex out = BRepBuilderAPI_MakeVertex(point(*p)).Vertex();
    vertex_cache_.emplace(v.id(), out);
    return out;
}

TopoDS_Edge Builder::edge_of(const Entity& ec) {
    auto it = edge_cache_.find(ec.id());
    if (it != edge_cache_.end()) return it->second;
    const Entity* s = geom_breps_ref(ec, "EdgeStart");
    const Entity* t = geom_breps_ref(ec, "EdgeEnd");
    const Entity* g = geom_breps_ref(ec, "EdgeGeometry");
    if (!s || !t || !g) fail(ec, "incomplete edge");
    TopoDS_Vertex vs = vertex_of(*s), ve = vertex_of(*t);
    Value same = ec.get("SameSense");
    const bool sense = same.kind() != Value::Kind::Boolean || same.as_bool();
    Handle(Geom_Curve) c = curve(*g);
    // The edge runs from EdgeStart to EdgeEnd; against the curve when the
    // senses disagree: then build it along the curve and turn it round.
    TopoDS_Vertex a = sense ? vs : ve, b = sense ? ve : vs;
    const gp_Pnt pa = BRep_Tool::Pnt(a), pb = BRep_Tool::Pnt(b);
    GeomAPI_ProjectPointOnCurve qa(pa, c), qb(pb, c);
    double ua = qa.NbPoints() ? qa.LowerDistanceParameter() : c->FirstParameter();
    double ub = qb.NbPoints() ? qb.LowerDistanceParameter() : c->LastParameter();
    if (c->IsPeriodic()) {
        const double period = c->Period();
        while (ub <= ua + Precision::PConfusion()) ub += period;
        while (ub - ua > period + Precision::PConfusion()) ub -= period;
    } else if (ub < ua) {
        fail(ec, "the edge's vertices run against its curve");
    }
    BRep_Builder bb;
    bb.UpdateVertex(a, std::max(BRep_Tool::Tolerance(a), c->Value(ua).Distance(pa) * 1.01 + tol_));
    bb.UpdateVertex(b, std::max(BRep_Tool::Tolerance(b), c->Value(ub).Distance(pb) * 1.01 + tol_));
    BRepBuilderAPI_MakeEdge me(c, a, b, ua, ub);
    if (!me.IsDone()) fail(ec, "the edge cannot be built");
    TopoDS_Edge e = me.Edge();
    if (!sense) e.Reverse();
    edge_cache_.emplace(ec.id(), e);
    return e;
}

TopoDS_Face Builder::advanced_face(const Entity& face) {
    const Entity* surf = geom_breps_ref(face, "FaceSurface");
    if (!surf) fail(face, "no surface");
    Handle(Geom_Surface) s = surface(*surf);
    std::vector<TopoDS_Wire> wires;
    size_t outer_at = 0;
    for (const Entity* b : face.get("Bounds").as_entities()) {
        const Entity* loop = geom_breps_ref(*b, "Bound");
        if (!loop) continue;
        Value o = b->get("Orientation");
        const bool orientation = o.kind() != Value::Kind::Boolean || o.as_bool();
        TopoDS_Wire w;
        if (loop->is_a("IfcEdgeLoop")) {
            BRepBuilderAPI_MakeWire mw;
            for (const Entity* oe : loop->get("EdgeList").as_entities()) {
                const Entity* ec = geom_breps_ref(*oe, "EdgeElement");
                if (!ec) fail(*oe, "no edge");
                TopoDS_Edge e = edge_of(*ec);
                Value eo = oe->get("Orientation");
                if (eo.kind() == Value::Kind::Boolean && !eo.as_bool()) e.Reverse();
                mw.Add(e);
                if (!mw.IsDone()) fail(*loop, "the edges of the loop do not connect");
            }
            w = mw.Wire();
        } else if (loop->is_a("IfcPolyLoop")) {
            std::vector<gp_Pnt> pts;
            for (const Entity* p : loop->get("Polygon").as_entities()) pts.push_back(point(*p));
            BRepBuilderAPI_MakePolygon poly;
            for (const gp_Pnt& q : pts) poly.Add(q);
            poly.Close();
            if (!poly.IsDone()) continue;
            w = poly.Wire();
        } else {
            fail(*loop, "unsupported loop");
        }
        if (!orientation) w.Reverse();
        if (b->is_a("IfcFaceOuterBound")) outer_at = wires.size();
        wires.push_back(w);
    }
    if (wires.empty()) fail(face, "a face without bounds");
    std::swap(wires[0], wires[outer_at]);
    BRepBuilderAPI_MakeFace mf(s, wires[0], true);
    if (!mf.IsDone()) fail(face, "the face cannot be built on its surface");
    for (size_t k = 1; k < wires.size(); ++k) mf.Add(wires[k]);
    TopoDS_Face f = mf.Face();
    ShapeFix_Face fix(f);
    fix.SetPrecision(tol_);
    fix.Perform();
    f = fix.Face();
    Value same = face.get("SameSense");
    if (same.kind() == Value::Kind::Boolean && !same.as_bool()) f.Reverse();
    return f;
}

TopoDS_Shape Builder::advanced_brep(const Entity& e) {
    const Entity* outer = geom_breps_ref(e, "Outer");
    if (!outer) fail(e, "no outer shell");
    auto shell_of = [&](const Entity& sh) {
        std::vector<TopoDS_Face> faces;
        for (const Entity* f : sh.get("CfsFaces").as_entities()) add_face(*f, faces);
        return faces;
    };
    std::vector<TopoDS_Face> faces = shell_of(*outer);
    TopoDS_Shape solids = sew_solids(compound_of(faces), tol_);
    TopExp_Explorer ex(solids, TopAbs_SOLID);
    if (!ex.More()) return compound_of(faces);  // not closed: the faces as they are
    if (!e.is_a("IfcAdvancedBrepWithVoids")) return ex.Current();
    std::vector<TopoDS_Shape> voids;
    for (const Entity* v : e.get("Voids").as_entities())
        voids.push_back(sew_solids(compound_of(shell_of(*v)), tol_));
    return with_voids(solids, voids, e);
}

// --- sewing -----------------------------------------------------------------------

namespace {

// Loose faces that already share their edges (the faces of a faceted brep
// are built on shared vertices and edges) need no sewing: when every edge
// joins exactly two faces, once in each direction, each connected set of
// faces is a closed, consistently oriented shell as it stands. False (and no
// shells) when any edge does not.
bool shells_of_shared_edges(const TopoDS_Shape& shape, std::vector<TopoDS_Shell>& shells) {
    std::vector<TopoDS_Face> list;
    TopTools_IndexedMapOfShape faces, edges;
    // Per edge: the faces that use it, with the direction each runs it in
    // (the explorer composes the face's orientation).
    struct Use {
        int face;
        TopAbs_Orientation dir;
    };
    std::vector<std::vector<Use>> uses;
    for (TopExp_Explorer ex(shape, TopAbs_FACE, TopAbs_SOLID); ex.More(); ex.Next()) {
        if (faces.Contains(ex.Current())) return false;  // one face twice
        faces.Add(ex.Current());
        list.push_back(TopoDS::Face(ex.Current()));
        const int f = static_cast<int>(list.size() - 1);
        for (TopExp_Explorer e(ex.Current(), TopAbs_EDGE); e.More(); e.Next()) {
            const int k = edges.Add(e.Current()) - 1;
            if (static_cast<size_t>(k) >= uses.size()) uses.resize(static_cast<size_t>(k) + 1);
            uses[static_cast<size_t>(k)].push_back({f, e.Current().Orientation()});
            if (uses[static_cast<size_t>(k)].size() > 2) return false;
        }
    }
    if (list.empty()) return false;
    std::vector<int> parent(list.size());
    for (size_t k = 0; k < parent.size(); ++k) parent[k] = static_cast<int>(k);
    auto root = [&](int k) {
        while (parent[static_cast<size_t>(k)] != k)
            k = parent[static_cast<size_t>(k)] = parent[static_cast<size_t>(parent[static_cast<size_t>(k)])];
        return k;
    };
    for (const std::vector<Use>& u : uses) {
        // Two faces, once in each direction.
        if (u.size() != 2 || u[0].face == u[1].face) return false;
        const bool fwd0 = u[0].dir == TopAbs_FORWARD, fwd1 = u[1].dir == TopAbs_FORWARD;
        if ((!fwd0 && u[0].dir != TopAbs_REVERSED) || (!fwd1 && u[1].dir != TopAbs_REVERSED) || fwd0 == fwd1)
            return false;
        parent[static_cast<size_t>(root(u[0].face))] = root(u[1].face);
    }
    BRep_Builder bb;
    std::vector<int> shell_of(list.size(), -1);
    for (size_t k = 0; k < list.size(); ++k) {
        const int r = root(static_cast<int>(k));
        if (shell_of[static_cast<size_t>(r)] < 0) {
            shell_of[static_cast<size_t>(r)] = static_cast<int>(shells.size());
            shells.emplace_back();
            bb.MakeShell(shells.back());
        }
        bb.Add(shells[static_cast<size_t>(shell_of[static_cast<size_t>(r)])], list[k]);
    }
    for (TopoDS_Shell& sh : shells) sh.Closed(true);
    return true;
}

// The signed volume of a solid bounded by planar faces of straight edges,
// from its wires' vertices (each wire as traversed in its face as the face
// lies); false for any other solid.
bool polygon_volume(const TopoDS_Shape& solid, double& volume) {
    volume = 0;
    std::vector<gp_XYZ> pts;
    for (TopExp_Explorer f(solid, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        for (TopoDS_Iterator w(face); w.More(); w.Next()) {
            if (w.Value().ShapeType() != TopAbs_WIRE) return false;
            pts.clear();
            for (BRepTools_WireExplorer e(TopoDS::Wire(w.Value())); e.More(); e.Next()) {
                double a, b;
                TopLoc_Location loc;
                Handle(Geom_Curve) c = BRep_Tool::Curve(e.Current(), loc, a, b);
                if (c.IsNull() || c->DynamicType() != STANDARD_TYPE(Geom_Line)) return false;
                pts.push_back(BRep_Tool::Pnt(e.CurrentVertex()).XYZ());
            }
            // The wire's orientation composed with the face's: the explorer
            // walks the wire as it is oriented inside the face as it lies.
            const bool reversed = face.Orientation() == TopAbs_REVERSED;
            for (size_t k = 1; k + 1 < pts.size(); ++k) {
                const double v = pts[0].Dot(pts[k].Crossed(pts[k + 1])) / 6;
                volume += reversed ? -v : v;
            }
        }
    }
    return true;
}

}  // namespace

TopoDS_Shape sew_solids(const TopoDS_Shape& shape, double tolerance) {
    TopoDS_Compound out;
    BRep_Builder bb;
    bb.MakeCompound(out);
    if (shape.IsNull()) return out;
    for (TopExp_Explorer ex(shape, TopAbs_SOLID); ex.More(); ex.Next()) bb.Add(out, ex.Current());
    std::vector<TopoDS_Shell> shells;
    const bool shared = shells_of_shared_edges(shape, shells);
    if (!shared) {
        BRepBuilderAPI_Sewing sew(tolerance);
        int loose = 0;
        for (TopExp_Explorer ex(shape, TopAbs_FACE, TopAbs_SOLID); ex.More(); ex.Next()) {
            sew.Add(ex.Current());
            ++loose;
        }
        if (loose == 0) return out;
        sew.Perform();
        TopoDS_Shape sewn = sew.SewedShape();
        for (TopExp_Explorer ex(sewn, TopAbs_SHELL); ex.More(); ex.Next()) shells.push_back(TopoDS::Shell(ex.Current()));
    }
    for (const TopoDS_Shell& shell : shells) {
        if (!BRep_Tool::IsClosed(shell)) continue;
        BRepBuilderAPI_MakeSolid ms(shell);
        if (!ms.IsDone()) continue;
        TopoDS_Solid solid = ms.Solid();
        // Shells of shared edges are consistently oriented already: only
        // inside out or not, which the volume's sign tells.
        if (!shared) BRepLib::OrientClosedSolid(solid);
        double volume = 0;
        if (!polygon_volume(solid, volume)) {
            GProp_GProps props;
            BRepGProp::VolumeProperties(solid, props);
            volume = props.Mass();
        }
        if (volume < 0) solid.Reverse();
        bb.Add(out, solid);
    }
    return out;
}

}  // namespace ifc::geom

namespace ifc {
TopoDS_Shape sew_solids(const TopoDS_Shape& shape, double tolerance) { return geom::sew_solids(shape, tolerance); }
}  // namespace ifc
