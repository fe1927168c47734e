// Points, directions, transformations and curves.

#include <cmath>
#include <numbers>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <Geom_Circle.hxx>
#include <Geom_Ellipse.hxx>
#include <Geom_Line.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColgp_Array1OfPnt.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Elips.hxx>

#include <Eigen/Dense>

#include "ifc/geom/builder.hpp"

namespace ifc::geom {

void fail(const Entity& e, const std::string& what) {
    throw GeometryError(std::string(e.is_a()) + " #" + std::to_string(e.id()) + ": " + what, std::string(e.is_a()),
                        e.id());
}

void damaged(const Entity& e, const std::string& what) {
    throw GeometryError(std::string(e.is_a()) + " #" + std::to_string(e.id()) + ": " + what, std::string(e.is_a()),
                        e.id(), true);
}

gp_Trsf to_trsf(const Mat4& m) {
    gp_Trsf t;
    t.SetValues(m(0, 0), m(0, 1), m(0, 2), m(0, 3), m(1, 0), m(1, 1), m(1, 2), m(1, 3), m(2, 0), m(2, 1), m(2, 2),
                m(2, 3));
    return t;
}

bool is_uniform(const Mat4& m) {
    Eigen::Matrix3d a = m.block<3, 3>(0, 0);
    const double s0 = a.col(0).norm(), s1 = a.col(1).norm(), s2 = a.col(2).norm();
    if (s0 < 1e-12) return false;
    if (std::abs(s1 - s0) > 1e-9 * s0 || std::abs(s2 - s0) > 1e-9 * s0) return false;
    Eigen::Matrix3d r = a / s0;
    return (r.transpose() * r - Eigen::Matrix3d::Identity()).cwiseAbs().maxCoeff() < 1e-9;
}

gp_GTrsf to_gtrsf(const Mat4& m) {
    gp_GTrsf g;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) g.SetValue(r + 1, c + 1, m(r, c));
    g.SetTranslationPart(gp_XYZ(m(0, 3), m(1, 3), m(2, 3)));
    return g;
}

TopoDS_Shape transformed(const TopoDS_Shape& s, const Mat4& m) {
    if (s.IsNull() || m.isIdentity(1e-15)) return s;
    if (is_uniform(m)) {
        const double scale = m.block<3, 1>(0, 0).norm();
        const double det = m.block<3, 3>(0, 0).determinant();
        gp_Trsf t = to_trsf(m);
        if (std::abs(scale - 1.0) < 1e-12 && det > 0) return s.Moved(TopLoc_Location(t));
        BRepBuilderAPI_Transform tr(s, t, true);
        return tr.Shape();
    }
    BRepBuilderAPI_GTransform gt(s, to_gtrsf(m), true);
    return gt.Shape();
}

Builder::Depth::Depth(Builder& b, const Entity& e) : b_(b) {
    if (++b_.depth_ > 96) {
        --b_.depth_;
        fail(e, "representation nested too deeply (a reference loop?)");
    }
}

Builder::Builder(const File& file, const GeomSettings& settings, bool strict)
    : file_(file), settings_(settings), strict_(strict) {
    if (settings.unit) {
        unit_ = *settings.unit;
    } else {
        try {
            unit_ = unit_scale(file);
        } catch (const std::exception&) {
            unit_ = 1.0;
        }
    }
    if (!(unit_ > 0.0) || !std::isfinite(unit_)) unit_ = 1.0;
    try {
        angle_ = angle_scale(file);
    } catch (const std::exception&) {
        angle_ = 1.0;
    }
    if (!(angle_ > 0.0) || !std::isfinite(angle_)) angle_ = 1.0;
    tol_ = settings.precision / unit_;
}

void Builder::left_out(const Entity& e, const std::string& what) {
    if (strict_) fail(e, what);
    incomplete_.push_back(std::string(e.is_a()) + " #" + std::to_string(e.id()) + ": " + what);
}

TopoDS_Shape Builder::to_output(const TopoDS_Shape& s) const {
    const double k = unit_ * settings_.out_scale;
    if (s.IsNull() || std::abs(k - 1.0) < 1e-15) return s;
    gp_Trsf t;
    t.SetScale(gp_Pnt(0, 0, 0), k);
    BRepBuilderAPI_Transform tr(s, t, true);
    return tr.Shape();
}

// --- points and directions ----------------------------------------------------

gp_Pnt Builder::point(const Value& c) const {
    // A point of one coordinate is no point of any geometry built here: its
    // second coordinate is never taken for 0.
    const size_t n = c.size();
    if (n < 2 || n > 3) throw base::ValueError("a point needs 2 or 3 coordinates, found " + c.to_string());
    double x = c[0].as_double(), y = c[1].as_double(), z = n > 2 ? c[2].as_double() : 0.0;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        throw base::ValueError("a coordinate is not finite: " + c.to_string());
    return gp_Pnt(x, y, z);
}

gp_Pnt Builder::point(const Entity& p) const {
    if (!p.is_a("IfcCartesianPoint")) fail(p, "a cartesian point was expected");
    return point(p.get("Coordinates"));
}

gp_Dir Builder::direction(const Entity* d, const gp_Dir& fallback) const {
    if (!d) return fallback;
    return direction_of(*d).value_or(fallback);
}

std::optional<gp_Dir> Builder::direction_of(const Entity& d) const {
    std::vector<double> r = d.get("DirectionRatios").as_doubles();
    if (r.size() < 2 || r.size() > 3) return std::nullopt;
    gp_XYZ v(r[0], r[1], r.size() > 2 ? r[2] : 0.0);
    const double n = v.Modulus();
    if (!(n > 1e-12) || !std::isfinite(n)) return std::nullopt;
    return gp_Dir(v / n);
}

// --- curves ---------------------------------------------------------------------

namespace {

const Entity* geom_curves_ref(const Entity& e, std::string_view attr) {
    Value v = e.get(attr);
    return v.kind() == Value::Kind::Entity ? v.as_entity() : nullptr;
}

gp_Ax2 placement_ax2(const Entity* p) {
    Mat4 m = axis2placement(p);
    gp_Pnt o(m(0, 3), m(1, 3), m(2, 3));
    gp_Dir z(m(0, 2), m(1, 2), m(2, 2));
    gp_Dir x(m(0, 0), m(1, 0), m(2, 0));
    return gp_Ax2(o, z, x);
}

gp_Pnt edge_start(const TopoDS_Edge& e) {
    TopoDS_Vertex v = TopExp::FirstVertex(e, true);
    return BRep_Tool::Pnt(v);
}
gp_Pnt edge_end(const TopoDS_Edge& e) {
    TopoDS_Vertex v = TopExp::LastVertex(e, true);
    return BRep_Tool::Pnt(v);
}

// The edges of a wire in traversal order, oriented as traversed.
std::vector<TopoDS_Edge> edges_of(const TopoDS_Wire& w) {
    std::vector<TopoDS_Edge> out;
    for (BRepTools_WireExplorer ex(w); ex.More(); ex.Next()) out.push_back(ex.Current());
    return out;
}

}  // namespace

// Joins edges (in order, each oriented along the path) into one wire. Gaps up
// to `merge` are closed by sharing a vertex; wider gaps get a straight edge.
static TopoDS_Wire join_edges(const std::vector<TopoDS_Edge>& edges, double tol, double merge, bool close,
                              const Entity& owner) {
    if (edges.empty()) fail(owner, "the curve has no segments");
    {
        BRepBuilderAPI_MakeWire mw;
        bool ok = true;
        for (const TopoDS_Edge& e : edges) {
            mw.Add(e);
            if (!mw.IsDone()) {
                ok = false;
                break;
            }
        }
        if (ok) {
            TopoDS_Wire w = mw.Wire();
            if (!close) return w;
            TopoDS_Vertex a, b;
            TopExp::Vertices(w, a, b);
            if (!a.IsNull() && !b.IsNull() && (a.IsSame(b) || BRep_Tool::Pnt(a).Distance(BRep_Tool::Pnt(b)) <= tol))
                return w;
        }
    }
    // Rebuild every edge between shared vertices.
    const size_t n = edges.size();
    std::vector<gp_Pnt> starts(n), ends(n);
    for (size_t k = 0; k < n; ++k) {
        starts[k] = edge_start(edges[k]);
        ends[k] = edge_end(edges[k]);
    }
    BRep_Builder bb;
    auto make_vertex = [&](const gp_Pnt& a, const gp_Pnt& b) {
        TopoDS_Vertex v;
        gp_Pnt m((a.XYZ() + b.XYZ()) / 2.0);
        bb.MakeVertex(v, m, std::max(tol, a.Distance(b) / 2.0 * 1.001 + Precision::Confusion()));
        return v;
    };
    std::vector<TopoDS_Edge> out;
    // junction[k]: the vertex at the start of edge k (shared with the end of k-1).
    std::vector<TopoDS_Vertex> start_v(n), end_v(n);
    std::vector<TopoDS_Edge> bridges_after(n);
    for (size_t k = 0; k < n; ++k) {
        const bool wrap = k + 1 == n;
        if (wrap && !close) {
            BRepBuilderAPI_MakeVertex mv(ends[k]);
            end_v[k] = mv.Vertex();
            continue;
        }
        const size_t nx = wrap ? 0 : k + 1;
        const double gap = ends[k].Distance(starts[nx]);
        if (gap <= merge) {
            TopoDS_Vertex v = make_vertex(ends[k], starts[nx]);
            end_v[k] = v;
            start_v[nx] = v;
        } else {
            BRepBuilderAPI_MakeVertex a(ends[k]), b(starts[nx]);
            end_v[k] = a.Vertex();
            start_v[nx] = b.Vertex();
            BRepBuilderAPI_MakeEdge bridge(end_v[k], start_v[nx]);
            if (bridge.IsDone()) bridges_after[k] = bridge.Edge();
        }
    }
    if (!close) {
        BRepBuilderAPI_MakeVertex mv(starts[0]);
        start_v[0] = mv.Vertex();
    }
    BRepBuilderAPI_MakeWire mw;
    for (size_t k = 0; k < n; ++k) {
        const TopoDS_Edge& e = edges[k];
        double f = 0, l = 0;
        Handle(Geom_Curve) c = BRep_Tool::Curve(e, f, l);
        TopoDS_Edge ne;
        if (c.IsNull()) fail(owner, "a segment has no 3D curve");
        const bool reversed = e.Orientation() == TopAbs_REVERSED;
        // Forward edge from curve(f) to curve(l); the path runs the other way
        // for a reversed edge.
        TopoDS_Vertex vf = reversed ? end_v[k] : start_v[k];
        TopoDS_Vertex vl = reversed ? start_v[k] : end_v[k];
        gp_Pnt pf = c->Value(f), pl = c->Value(l);
        bb.UpdateVertex(vf, std::max(BRep_Tool::Tolerance(vf), pf.Distance(BRep_Tool::Pnt(vf)) * 1.001));
        bb.UpdateVertex(vl, std::max(BRep_Tool::Tolerance(vl), pl.Distance(BRep_Tool::Pnt(vl)) * 1.001));
        BRepBuilderAPI_MakeEdge me(c, vf, vl, f, l);
        if (!me.IsDone()) fail(owner, "a segment cannot be joined to its neighbours");
        ne = me.Edge();
        if (reversed) ne.Reverse();
        mw.Add(ne);
        if (!mw.IsDone()) fail(owner, "the segments do not form one path");
        if (!bridges_after[k].IsNull()) {
            mw.Add(bridges_after[k]);
            if (!mw.IsDone()) fail(owner, "the segments do not form one path");
        }
    }
    return mw.Wire();
}

static bool wire_closed(const TopoDS_Wire& w, double tol) {
    TopoDS_Vertex a, b;
    TopExp::Vertices(w, a, b);
    if (a.IsNull() || b.IsNull()) return false;
    return a.IsSame(b) || BRep_Tool::Pnt(a).Distance(BRep_Tool::Pnt(b)) <= tol;
}

TopoDS_Wire Builder::polyline(const Entity& c, bool close) {
    std::vector<gp_Pnt> pts;
    for (const Entity* p : c.get("Points").as_entities()) {
        gp_Pnt q = point(*p);
        if (pts.empty() || pts.back().Distance(q) > tol_) pts.push_back(q);
    }
    if (pts.size() < 2) fail(c, "a polyline needs two distinct points");
    const bool closed = pts.size() > 2 && pts.front().Distance(pts.back()) <= tol_;
    if (closed) pts.pop_back();
    if (close && pts.size() < 3) fail(c, "the profile curve is not closed");
    BRepBuilderAPI_MakePolygon poly;
    for (const gp_Pnt& p : pts) poly.Add(p);
    if (closed || close) poly.Close();
    if (!poly.IsDone()) fail(c, "degenerate polyline");
    return poly.Wire();
}

TopoDS_Wire Builder::closed_wire(const Entity& curve) {
    // The polygon of a closed profile or boundary: when the last point does
    // not repeat the first, the closing edge is implied (as exporters write
    // them and as other readers take them).
    if (curve.is_a("IfcPolyline")) {
        Depth guard(*this, curve);
        try {
            return polyline(curve, true);
        } catch (const Standard_Failure& e) {
            fail(curve, std::string("kernel failure: ") + e.GetMessageString());
        } catch (const base::ValueError& e) {
            fail(curve, std::string("malformed attribute: ") + e.what());
        }
    }
    TopoDS_Wire w = wire(curve);
    if (wire_closed(w, tol_)) {
        if (!BRep_Tool::IsClosed(w)) {
            // Closed within tolerance but the ends are two vertices: share one.
            w = join_edges(edges_of(w), tol_, 100 * tol_, true, curve);
        }
        return w;
    }
    TopoDS_Vertex a, b;
    TopExp::Vertices(w, a, b);
    const double gap = (a.IsNull() || b.IsNull()) ? 1e300 : BRep_Tool::Pnt(a).Distance(BRep_Tool::Pnt(b));
    if (gap <= 100 * tol_) return join_edges(edges_of(w), tol_, 100 * tol_, true, curve);
    fail(curve, "the profile curve is not closed");
}

TopoDS_Wire Builder::wire(const Entity& c) {
    Depth guard(*this, c);
    try {
        if (c.is_a("IfcPolyline")) return polyline(c, false);
        if (c.is_a("IfcCompositeCurve")) {
            std::vector<TopoDS_Edge> edges;
            for (const Entity* seg : c.get("Segments").as_entities()) {
                if (!seg->is_a("IfcCompositeCurveSegment")) fail(*seg, "unsupported composite curve segment");
                const Entity* parent = geom_curves_ref(*seg, "ParentCurve");
                if (!parent) fail(*seg, "segment without curve");
                TopoDS_Wire w = wire(*parent);
                Value same = seg->get("SameSense");
                if (same.kind() == Value::Kind::Boolean && !same.as_bool()) w.Reverse();
                for (const TopoDS_Edge& e : edges_of(w)) edges.push_back(e);
            }
            const bool close = !edges.empty() && edge_start(edges.front()).Distance(edge_end(edges.back())) <= 100 * tol_;
            return join_edges(edges, tol_, 100 * tol_, close, c);
        }
        if (c.is_a("IfcIndexedPolyCurve")) {
            const Entity* list = geom_curves_ref(c, "Points");
            if (!list) fail(c, "no points");
            std::vector<gp_Pnt> pts;
            Value coords = list->get("CoordList");
            for (size_t k = 0; k < coords.size(); ++k) pts.push_back(point(coords[k]));
            auto at = [&](const Value& v) {
                int64_t i = v.as_int();
                if (i < 1 || static_cast<size_t>(i) > pts.size()) fail(c, "point index out of range");
                return pts[static_cast<size_t>(i - 1)];
            };
            std::vector<TopoDS_Edge> edges;
            auto line = [&](const gp_Pnt& a, const gp_Pnt& b) {
                if (a.Distance(b) <= tol_) return;
                BRepBuilderAPI_MakeEdge me(a, b);
                if (me.IsDone()) edges.push_back(me.Edge());
            };
            Value segs = c.get("Segments");
            if (segs.is_none()) {
                for (size_t k = 1; k < pts.size(); ++k) line(pts[k - 1], pts[k]);
            } else {
                for (size_t s = 0; s < segs.size(); ++s) {
                    Value seg = segs[s];
                    Value idx = seg.wrapped();
                    const std::string_view type = seg.type_name();
                    if (type == "IfcArcIndex" && idx.size() == 3) {
                        gp_Pnt a = at(idx[0]), m = at(idx[1]), b = at(idx[2]);
                        GC_MakeArcOfCircle arc(a, m, b);
                        if (arc.IsDone()) {
                            BRepBuilderAPI_MakeEdge me(arc.Value());
                            if (me.IsDone()) {
                                edges.push_back(me.Edge());
                                continue;
                            }
                        }
                        line(a, b);  // collinear points: a straight segment
                    } else {
                        for (size_t k = 1; k < idx.size(); ++k) line(at(idx[k - 1]), at(idx[k]));
                    }
                }
            }
            if (edges.empty()) fail(c, "no segments");
            const bool close = edge_start(edges.front()).Distance(edge_end(edges.back())) <= 100 * tol_;
            return join_edges(edges, tol_, 100 * tol_, close, c);
        }
        if (c.is_a("IfcTrimmedCurve")) {
            const Entity* basis = geom_curves_ref(c, "BasisCurve");
            if (!basis) fail(c, "no basis curve");
            Value sense_v = c.get("SenseAgreement");
            const bool sense = sense_v.kind() != Value::Kind::Boolean || sense_v.as_bool();
            Value master_v = c.get("MasterRepresentation");
            const std::string master = master_v.kind() == Value::Kind::Enum ? std::string(master_v.as_string()) : "";
            auto trim = [&](std::string_view attr, bool& has_param, double& param, bool& has_point, gp_Pnt& pnt) {
                Value t = c.get(attr);
                for (size_t k = 0; k < t.size(); ++k) {
                    Value v = t[k];
                    if (v.kind() == Value::Kind::Entity) {
                        if (const Entity* p = v.as_entity(); p && p->is_a("IfcCartesianPoint")) {
                            pnt = point(*p);
                            has_point = true;
                        }
                    } else if (v.is_number() || v.kind() == Value::Kind::Typed) {
                        param = v.as_double();
                        has_param = true;
                    }
                }
            };
            bool hp1 = false, hq1 = false, hp2 = false, hq2 = false;
            double u1 = 0, u2 = 0;
            gp_Pnt q1, q2;
            trim("Trim1", hp1, u1, hq1, q1);
            trim("Trim2", hp2, u2, hq2, q2);
            const bool use_params = (master == "PARAMETER" && hp1 && hp2) || !(hq1 && hq2);
            if (use_params && !(hp1 && hp2)) fail(c, "trimming values missing");

            Handle(Geom_Curve) base;
            bool conic = false;
            if (basis->is_a("IfcLine")) {
                base = curve(*basis);
            } else if (basis->is_a("IfcCircle") || basis->is_a("IfcEllipse")) {
                base = curve(*basis);
                conic = true;
            } else {
                base = curve(*basis);
            }
            if (base.IsNull()) fail(c, "unsupported basis curve");
            if (use_params) {
                if (conic) {
                    u1 = angle(u1);
                    u2 = angle(u2);
                } else if (basis->is_a("IfcLine")) {
                    // IfcLine's parameter runs along its vector including
                    // the magnitude; Geom_Line's along a unit direction.
                    const Entity* vec = geom_curves_ref(*basis, "Dir");
                    double mag = 1.0;
                    if (vec) {
                        Value m = vec->get("Magnitude");
                        if (m.is_number() || m.kind() == Value::Kind::Typed) mag = m.as_double();
                    }
                    u1 *= mag;
                    u2 *= mag;
                }
            } else {
                GeomAPI_ProjectPointOnCurve p1(q1, base), p2(q2, base);
                if (p1.NbPoints() == 0 || p2.NbPoints() == 0) fail(c, "a trimming point is not on the curve");
                u1 = p1.LowerDistanceParameter();
                u2 = p2.LowerDistanceParameter();
            }
            // Ellipses whose axes were swapped to suit the kernel run a
            // quarter turn behind.
            if (conic && use_params) {
                Value s1 = basis->is_a("IfcEllipse") ? basis->get("SemiAxis1") : Value();
                Value s2 = basis->is_a("IfcEllipse") ? basis->get("SemiAxis2") : Value();
                if (basis->is_a("IfcEllipse") && s2.as_double() > s1.as_double()) {
                    u1 -= std::numbers::pi / 2;
                    u2 -= std::numbers::pi / 2;
                }
            }
            TopoDS_Edge edge;
            if (base->IsPeriodic()) {
                const double period = base->Period();
                double a = sense ? u1 : u2, b = sense ? u2 : u1;
                while (b <= a + 1e-12) b += period;
                while (b - a > period + 1e-12) b -= period;
                Handle(Geom_TrimmedCurve) tc = new Geom_TrimmedCurve(base, a, b, true);
                BRepBuilderAPI_MakeEdge me(tc);
                if (!me.IsDone()) fail(c, "degenerate arc");
                edge = me.Edge();
                if (!sense) edge.Reverse();
            } else {
                if (std::abs(u2 - u1) <= Precision::PConfusion()) fail(c, "zero-length segment");
                const double a = std::min(u1, u2), b = std::max(u1, u2);
                Handle(Geom_TrimmedCurve) tc = new Geom_TrimmedCurve(base, a, b, true);
                BRepBuilderAPI_MakeEdge me(tc);
                if (!me.IsDone()) fail(c, "degenerate segment");
                edge = me.Edge();
                // The path runs from Trim1 to Trim2.
                if (u2 < u1) edge.Reverse();
            }
            BRepBuilderAPI_MakeWire mw(edge);
            return mw.Wire();
        }
        if (c.is_a("IfcCircle") || c.is_a("IfcEllipse") || c.is_a("IfcBSplineCurve")) {
            Handle(Geom_Curve) g = curve(c);
            BRepBuilderAPI_MakeEdge me(g);
            if (!me.IsDone()) fail(c, "degenerate curve");
            BRepBuilderAPI_MakeWire mw(me.Edge());
            return mw.Wire();
        }
        if (c.is_a("IfcLine")) fail(c, "an unbounded line cannot bound anything");
        fail(c, "unsupported curve type");
    } catch (const Standard_Failure& e) {
        fail(c, std::string("kernel failure: ") + e.GetMessageString());
    } catch (const base::ValueError& e) {
        fail(c, std::string("malformed attribute: ") + e.what());
    }
}

Handle(Geom_Curve) Builder::curve(const Entity& c) {
    Depth guard(*this, c);
    if (c.is_a("IfcLine")) {
        gp_Pnt p = point(*geom_curves_ref(c, "Pnt"));
        const Entity* vec = geom_curves_ref(c, "Dir");
        if (!vec) fail(c, "line without direction");
        const Entity* orientation = geom_curves_ref(*vec, "Orientation");
        if (!orientation) fail(c, "line without direction");
        const std::optional<gp_Dir> d = direction_of(*orientation);
        if (!d)
            damaged(c, "the line's direction " + orientation->get("DirectionRatios").to_string() + " has no length");
        return new Geom_Line(p, *d);
    }
    if (c.is_a("IfcCircle")) {
        const double r = c.get("Radius").as_double();
        if (!(r > 0) || !std::isfinite(r)) damaged(c, "the radius must be positive");
        return new Geom_Circle(gp_Circ(placement_ax2(geom_curves_ref(c, "Position")), r));
    }
    if (c.is_a("IfcEllipse")) {
        double a = c.get("SemiAxis1").as_double(), b = c.get("SemiAxis2").as_double();
        if (!(a > 0) || !(b > 0) || !std::isfinite(a) || !std::isfinite(b))
            damaged(c, "the semi-axes must be positive");
        gp_Ax2 ax = placement_ax2(geom_curves_ref(c, "Position"));
        if (b > a) {
            // The kernel wants the major radius first: turn the frame.
            ax = gp_Ax2(ax.Location(), ax.Direction(), ax.YDirection());
            std::swap(a, b);
        }
        return new Geom_Ellipse(gp_Elips(ax, a, b));
    }
    if (c.is_a("IfcBSplineCurveWithKnots")) {
        const int degree = static_cast<int>(c.get("Degree").as_int());
        std::vector<const Entity*> cps = c.get("ControlPointsList").as_entities();
        std::vector<int64_t> mults;
        Value mv = c.get("KnotMultiplicities");
        for (size_t k = 0; k < mv.size(); ++k) mults.push_back(mv[k].as_int());
        std::vector<double> knots = c.get("Knots").as_doubles();
        if (cps.size() < 2 || degree < 1 || mults.size() != knots.size() || knots.empty())
            fail(c, "inconsistent B-spline definition");
        TColgp_Array1OfPnt poles(1, static_cast<int>(cps.size()));
        for (size_t k = 0; k < cps.size(); ++k) poles.SetValue(static_cast<int>(k + 1), point(*cps[k]));
        TColStd_Array1OfReal kn(1, static_cast<int>(knots.size()));
        TColStd_Array1OfInteger mu(1, static_cast<int>(mults.size()));
        for (size_t k = 0; k < knots.size(); ++k) {
            kn.SetValue(static_cast<int>(k + 1), knots[k]);
            mu.SetValue(static_cast<int>(k + 1), static_cast<int>(mults[k]));
        }
        if (c.is_a("IfcRationalBSplineCurveWithKnots")) {
            std::vector<double> w = c.get("WeightsData").as_doubles();
            if (w.size() != cps.size()) fail(c, "weights do not match the control points");
            TColStd_Array1OfReal wt(1, static_cast<int>(w.size()));
            for (size_t k = 0; k < w.size(); ++k) wt.SetValue(static_cast<int>(k + 1), w[k]);
            return new Geom_BSplineCurve(poles, wt, kn, mu, degree);
        }
        return new Geom_BSplineCurve(poles, kn, mu, degree);
    }
    if (c.is_a("IfcBezierCurve")) {
        std::vector<const Entity*> cps = c.get("ControlPointsList").as_entities();
        if (cps.size() < 2) fail(c, "too few control points");
        TColgp_Array1OfPnt poles(1, static_cast<int>(cps.size()));
        for (size_t k = 0; k < cps.size(); ++k) poles.SetValue(static_cast<int>(k + 1), point(*cps[k]));
        return new Geom_BezierCurve(poles);
    }
    if (c.is_a("IfcTrimmedCurve") || c.is_a("IfcPolyline") || c.is_a("IfcCompositeCurve") ||
        c.is_a("IfcIndexedPolyCurve")) {
        // One curve through the whole path.
        TopoDS_Wire w = wire(c);
        std::vector<TopoDS_Edge> edges = edges_of(w);
        if (edges.size() == 1) {
            double f, l;
            Handle(Geom_Curve) g = BRep_Tool::Curve(edges[0], f, l);
            if (g.IsNull()) fail(c, "no curve");
            Handle(Geom_TrimmedCurve) t = new Geom_TrimmedCurve(g, f, l);
            if (edges[0].Orientation() == TopAbs_REVERSED) t->Reverse();
            return t;
        }
        GeomConvert_CompCurveToBSplineCurve concat;
        for (const TopoDS_Edge& e : edges) {
            double f, l;
            Handle(Geom_Curve) g = BRep_Tool::Curve(e, f, l);
            if (g.IsNull()) continue;
            Handle(Geom_TrimmedCurve) t = new Geom_TrimmedCurve(g, f, l);
            if (e.Orientation() == TopAbs_REVERSED) t->Reverse();
            if (!concat.Add(t, 100 * tol_)) fail(c, "the segments do not join");
        }
        return concat.BSplineCurve();
    }
    fail(c, "unsupported curve type");
}

}  // namespace ifc::geom
