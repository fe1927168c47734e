// Swept solids, CSG primitives, half spaces, booleans and mapped items.

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepLib.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepOffsetAPI_MakePipeShell.hxx>
#include <BRepOffsetAPI_ThruSections.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepSweep_Revol.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <gp_Lin.hxx>
#include <Precision.hxx>

#include "ifc/geom/builder.hpp"

namespace ifc::geom {
namespace {

// Whether a closed boundary crosses or touches itself anywhere but at the
// corners its consecutive edges share, or folds back along itself: its
// corners (a curved edge sampled in 16 steps) as a polygon in its own
// plane. A prism of such a boundary is no solid, and a boolean with it gives
// a shape whose faces and volume disagree. Pairs of edges are compared only
// where their x ranges meet, at most kMaxBoundaryPairs of them (a boundary that
// needs more is refused as well).
constexpr size_t kMaxBoundaryPairs = 20'000'000;

std::optional<std::string> boundary_fault(const TopoDS_Wire& w) {
    std::vector<gp_XY> p;
    for (BRepTools_WireExplorer ex(w); ex.More(); ex.Next()) {
        const BRepAdaptor_Curve c(ex.Current());
        const bool forward = ex.Current().Orientation() != TopAbs_REVERSED;
        const int steps = c.GetType() == GeomAbs_Line ? 1 : 16;
        const double t0 = c.FirstParameter(), t1 = c.LastParameter();
        for (int k = 0; k < steps; ++k) {
            const double f = double(k) / steps;
            const gp_Pnt q = c.Value(forward ? t0 + (t1 - t0) * f : t1 - (t1 - t0) * f);
            p.emplace_back(q.X(), q.Y());
        }
    }
    double size = 0.0;
    for (const gp_XY& q : p) size = std::max({size, std::abs(q.X()), std::abs(q.Y())});
    const double eps = 1e-9 * std::max(size, 1.0);
    // Repeated corners go (the closing one too).
    std::vector<gp_XY> c;
    for (const gp_XY& q : p)
        if (c.empty() || (q - c.back()).Modulus() > eps) c.push_back(q);
    while (c.size() > 1 && (c.front() - c.back()).Modulus() <= eps) c.pop_back();
    const size_t n = c.size();
    if (n < 3) return std::nullopt;
    const auto cross = [](const gp_XY& a, const gp_XY& b) { return a.X() * b.Y() - a.Y() * b.X(); };
    const auto side = [&](const gp_XY& a, const gp_XY& b, const gp_XY& q) {
        const double v = cross(b - a, q - a);
        const double scale = std::max((b - a).Modulus(), 1.0) * eps;
        return v > scale ? 1 : (v < -scale ? -1 : 0);
    };
    const auto on = [&](const gp_XY& a, const gp_XY& b, const gp_XY& q) {
        return std::min(a.X(), b.X()) - eps <= q.X() && q.X() <= std::max(a.X(), b.X()) + eps &&
               std::min(a.Y(), b.Y()) - eps <= q.Y() && q.Y() <= std::max(a.Y(), b.Y()) + eps;
    };
    // Edge i runs from c[i] to c[i + 1].
    const auto meet = [&](size_t i, size_t j) {
        const gp_XY &a = c[i], &b = c[(i + 1) % n], &d = c[j], &e = c[(j + 1) % n];
        const int s1 = side(a, b, d), s2 = side(a, b, e), s3 = side(d, e, a), s4 = side(d, e, b);
        const bool next = (i + 1) % n == j, prev = (j + 1) % n == i;
        if (next || prev) {
            // Neighbours share a corner; they only meet elsewhere when they
            // run back along one another.
            const gp_XY shared = next ? b : a;
            const gp_XY u = (next ? a : b) - shared, v = (next ? e : d) - shared;
            return std::abs(cross(u, v)) <= eps * std::max(u.Modulus(), 1.0) * std::max(v.Modulus(), 1.0) &&
                   u.X() * v.X() + u.Y() * v.Y() > 0;
        }
        if (s1 * s2 < 0 && s3 * s4 < 0) return true;
        return (s1 == 0 && on(a, b, d)) || (s2 == 0 && on(a, b, e)) || (s3 == 0 && on(d, e, a)) ||
               (s4 == 0 && on(d, e, b));
    };
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    const auto lo = [&](size_t i) { return std::min(c[i].X(), c[(i + 1) % n].X()); };
    const auto hi = [&](size_t i) { return std::max(c[i].X(), c[(i + 1) % n].X()); };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return lo(a) < lo(b); });
    std::vector<size_t> active;
    size_t pairs = 0;
    for (const size_t i : order) {
        const double x = lo(i);
        active.erase(std::remove_if(active.begin(), active.end(), [&](size_t j) { return hi(j) < x - eps; }),
                     active.end());
        for (const size_t j : active) {
            if (++pairs > kMaxBoundaryPairs)
                return std::string("the boundary has too many edges side by side to check");
            if (meet(i, j)) return std::string("the boundary crosses itself");
        }
        active.push_back(i);
    }
    return std::nullopt;
}

const Entity* geom_solids_ref(const Entity& e, std::string_view attr) {
    if (!e.has_attribute(attr)) return nullptr;
    Value v = e.get(attr);
    return v.kind() == Value::Kind::Entity ? v.as_entity() : nullptr;
}

gp_Ax2 ax2_of(const Mat4& m) {
    return gp_Ax2(gp_Pnt(m(0, 3), m(1, 3), m(2, 3)), gp_Dir(m(0, 2), m(1, 2), m(2, 2)),
                  gp_Dir(m(0, 0), m(1, 0), m(2, 0)));
}

bool is_half_space(const Entity& e) { return e.is_a("IfcHalfSpaceSolid"); }

bool geom_solids_has_solid(const TopoDS_Shape& s) {
    TopExp_Explorer ex(s, TopAbs_SOLID);
    return ex.More();
}

bool has_face(const TopoDS_Shape& s) {
    TopExp_Explorer ex(s, TopAbs_FACE);
    return ex.More();
}

}  // namespace

// Stores the curve of every edge of a planar face in the plane's own
// coordinates where the edge has none (faces made from a loop of edges
// carry none). The kernel's booleans ask for them thousands of times and,
// when they may not touch their arguments, project the edge anew each time.
void store_plane_curves(const TopoDS_Shape& s) {
    for (TopExp_Explorer f(s, TopAbs_FACE); f.More(); f.Next()) {
        const TopoDS_Face& face = TopoDS::Face(f.Current());
        if (BRepAdaptor_Surface(face, false).GetType() != GeomAbs_Plane) continue;
        for (TopExp_Explorer e(face, TopAbs_EDGE); e.More(); e.Next())
            BRepLib::BuildPCurveForEdgeOnPlane(TopoDS::Edge(e.Current()), face);
    }
}

TopoDS_Shape Builder::extrusion(const Entity& e) {
    const Entity* area = geom_solids_ref(e, "SweptArea");
    if (!area) fail(e, "no swept area");
    TopoDS_Shape base = profile(*area);
    const Entity* dir = geom_solids_ref(e, "ExtrudedDirection");
    if (!dir) fail(e, "no extrusion direction");
    const std::optional<gp_Dir> given = direction_of(*dir);
    if (!given) damaged(e, "the extrusion direction " + dir->get("DirectionRatios").to_string() + " has no length");
    const gp_Dir d = *given;
    const double depth = e.get("Depth").as_double();
    if (!(depth > 0) || !std::isfinite(depth)) damaged(e, "the depth must be positive");
    if (std::abs(d.Z()) < 1e-9) fail(e, "the direction lies in the profile's plane");
    BRepPrimAPI_MakePrism prism(base, gp_Vec(d) * depth, false, true);
    if (!prism.IsDone()) fail(e, "the extrusion failed");
    TopoDS_Shape s = prism.Shape();
    if (const Entity* pos = geom_solids_ref(e, "Position")) s = transformed(s, axis2placement(pos));
    return s;
}

TopoDS_Shape Builder::revolution(const Entity& e) {
    const Entity* area = geom_solids_ref(e, "SweptArea");
    if (!area) fail(e, "no swept area");
    TopoDS_Shape base = profile(*area);
    const Entity* axis = geom_solids_ref(e, "Axis");
    if (!axis) fail(e, "no axis");
    Mat4 am = axis2placement(axis);
    gp_Ax1 ax(gp_Pnt(am(0, 3), am(1, 3), am(2, 3)), gp_Dir(am(0, 2), am(1, 2), am(2, 2)));
    const double a = angle(e.get("Angle").as_double());
    if (!std::isfinite(a) || std::abs(a) < 1e-12) damaged(e, "the angle must not be zero");
    const bool full = std::abs(a) >= 2 * std::numbers::pi - 1e-9;
    TopoDS_Shape s;
    // The kernel's revolution first makes sure that no edge of the profile
    // meets the axis, searching for the nearest points of every edge and
    // the axis: the better part of revolving curved edges. Where the axis
    // passes apart from the profile's box there is nothing to find, and the
    // revolution is built as the kernel builds it, without the search (and
    // without its care for edges that collapse on the axis, as none does).
    Bnd_Box around;
    BRepBndLib::Add(base, around, false);
    if (!around.IsVoid()) around.Enlarge(10 * Precision::Confusion());
    if (!around.IsVoid() && around.IsOut(gp_Lin(ax))) {
        BRepLib::BuildCurves3d(base);
        BRepSweep_Revol rev = full ? BRepSweep_Revol(base, ax, true) : BRepSweep_Revol(base, ax, a, true);
        s = rev.Shape();
        if (s.IsNull()) fail(e, "the revolution failed");
        BRepLib::UpdateInnerTolerances(s);
    } else if (full) {
        BRepPrimAPI_MakeRevol rev(base, ax, true);
        if (!rev.IsDone()) fail(e, "the revolution failed");
        s = rev.Shape();
    } else {
        BRepPrimAPI_MakeRevol rev(base, ax, a, true);
        if (!rev.IsDone()) fail(e, "the revolution failed");
        s = rev.Shape();
    }
    if (const Entity* pos = geom_solids_ref(e, "Position")) s = transformed(s, axis2placement(pos));
    return s;
}

TopoDS_Shape Builder::swept_disk(const Entity& e) {
    const Entity* directrix = geom_solids_ref(e, "Directrix");
    if (!directrix) fail(e, "no directrix");
    const double r = e.get("Radius").as_double();
    if (!(r > 0) || !std::isfinite(r)) damaged(e, "the radius must be positive");
    Value inner_v = e.get("InnerRadius");
    const double ri = inner_v.is_none() ? 0.0 : inner_v.as_double();
    if (ri >= r) fail(e, "the inner radius is not below the radius");

    TopoDS_Wire path;
    Value sp = e.get("StartParam"), ep = e.get("EndParam");
    if (directrix->is_a("IfcPolyline") && (!sp.is_none() || !ep.is_none())) {
        // A polyline's parameter counts its segments: 0 at the first point,
        // 1 at the second, ...
        std::vector<gp_Pnt> pts;
        for (const Entity* p : directrix->get("Points").as_entities()) pts.push_back(point(*p));
        if (pts.size() < 2) fail(e, "the directrix is too short");
        const double last = static_cast<double>(pts.size() - 1);
        double t0 = sp.is_none() ? 0.0 : std::clamp(sp.as_double(), 0.0, last);
        double t1 = ep.is_none() ? last : std::clamp(ep.as_double(), 0.0, last);
        if (!std::isfinite(t0) || !std::isfinite(t1)) fail(e, "a trim parameter is no number");
        if (t1 <= t0) fail(e, "the end parameter is not after the start");
        auto at = [&](double t) {
            size_t k = std::min(static_cast<size_t>(std::floor(t)), pts.size() - 2);
            double f = t - static_cast<double>(k);
            return gp_Pnt(pts[k].XYZ() * (1 - f) + pts[k + 1].XYZ() * f);
        };
        BRepBuilderAPI_MakePolygon poly;
        poly.Add(at(t0));
        for (size_t k = static_cast<size_t>(std::floor(t0)) + 1; static_cast<double>(k) < t1; ++k) poly.Add(pts[k]);
        poly.Add(at(t1));
        if (!poly.IsDone()) fail(e, "the trimmed directrix is degenerate");
        path = poly.Wire();
    } else {
        path = wire(*directrix);
    }
    BRepTools_WireExplorer first(path);
    if (!first.More()) fail(e, "the directrix is empty");
    BRepAdaptor_Curve c(first.Current());
    const bool rev = first.Current().Orientation() == TopAbs_REVERSED;
    gp_Pnt p0;
    gp_Vec t0;
    c.D1(rev ? c.LastParameter() : c.FirstParameter(), p0, t0);
    if (rev) t0.Reverse();
    if (t0.Magnitude() < 1e-12) fail(e, "the directrix has no tangent at its start");

    auto pipe = [&](double radius) {
        gp_Circ circ(gp_Ax2(p0, gp_Dir(t0)), radius);
        TopoDS_Wire profile_wire = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circ).Edge()).Wire();
        BRepOffsetAPI_MakePipeShell ps(path);
        ps.SetTransitionMode(BRepBuilderAPI_RoundCorner);
        ps.Add(profile_wire);
        ps.Build();
        if (!ps.IsDone()) fail(e, "the sweep failed");
        ps.MakeSolid();
        return ps.Shape();
    };
    TopoDS_Shape outer = pipe(r);
    if (ri <= tol_) return outer;
    TopoDS_Shape inner = pipe(ri);
    BRepAlgoAPI_Cut cut(outer, inner);
    cut.SetFuzzyValue(tol_);
    if (!cut.IsDone() || cut.HasErrors()) fail(e, "the hollow sweep failed");
    return cut.Shape();
}

TopoDS_Shape Builder::csg_primitive(const Entity& e) {
    gp_Ax2 ax = ax2_of(axis2placement(geom_solids_ref(e, "Position")));
    auto positive = [&](std::string_view attr) {
        double v = e.get(attr).as_double();
        if (!(v > 0) || !std::isfinite(v)) damaged(e, std::string(attr) + " must be positive");
        return v;
    };
    if (e.is_a("IfcBlock")) return BRepPrimAPI_MakeBox(ax, positive("XLength"), positive("YLength"), positive("ZLength")).Shape();
    if (e.is_a("IfcRightCircularCylinder"))
        return BRepPrimAPI_MakeCylinder(ax, positive("Radius"), positive("Height")).Shape();
    if (e.is_a("IfcRightCircularCone"))
        return BRepPrimAPI_MakeCone(ax, positive("BottomRadius"), 0.0, positive("Height")).Shape();
    if (e.is_a("IfcSphere")) return BRepPrimAPI_MakeSphere(ax, positive("Radius")).Shape();
    if (e.is_a("IfcRectangularPyramid")) {
        const double x = positive("XLength"), y = positive("YLength"), h = positive("Height");
        gp_Ax3 frame(ax);
        gp_Trsf t;
        t.SetTransformation(frame);
        t.Invert();
        BRepBuilderAPI_MakePolygon base(gp_Pnt(0, 0, 0).Transformed(t), gp_Pnt(x, 0, 0).Transformed(t),
                                        gp_Pnt(x, y, 0).Transformed(t), gp_Pnt(0, y, 0).Transformed(t), true);
        BRepOffsetAPI_ThruSections loft(true, true);
        loft.AddWire(base.Wire());
        loft.AddVertex(BRepBuilderAPI_MakeVertex(gp_Pnt(x / 2, y / 2, h).Transformed(t)).Vertex());
        loft.Build();
        if (!loft.IsDone()) fail(e, "the pyramid failed");
        return loft.Shape();
    }
    fail(e, "unsupported primitive");
}

TopoDS_Shape Builder::half_space(const Entity& e, const Bnd_Box& around) {
    const Entity* surf = geom_solids_ref(e, "BaseSurface");
    if (!surf || !surf->is_a("IfcPlane")) fail(e, "only planar half spaces are supported");
    const Mat4 pm = axis2placement(geom_solids_ref(*surf, "Position"));
    const gp_Ax3 plane(gp_Pnt(pm(0, 3), pm(1, 3), pm(2, 3)), gp_Dir(pm(0, 2), pm(1, 2), pm(2, 2)),
                       gp_Dir(pm(0, 0), pm(1, 0), pm(2, 0)));
    Value flag = e.get("AgreementFlag");
    const bool agreement = flag.kind() != Value::Kind::Boolean || flag.as_bool();
    // The material lies against the normal when the flag is true.
    const double side = agreement ? -1.0 : 1.0;

    // A box on the plane large enough to hold what is cut.
    gp_Pnt centre = plane.Location();
    double size = 1.0 / unit_;  // one metre when there is nothing around
    if (!around.IsVoid()) {
        double x0, y0, z0, x1, y1, z1;
        around.Get(x0, y0, z0, x1, y1, z1);
        centre = gp_Pnt((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
        size = std::max(size * 1e-3, std::sqrt(around.SquareExtent()));
    }
    const gp_Vec n(plane.Direction());
    const gp_Vec to_centre(plane.Location(), centre);
    const double dist = std::abs(to_centre.Dot(n));
    const double L = 2.0 * size + dist;
    const gp_Pnt on_plane = centre.Translated(-n * to_centre.Dot(n));
    const gp_Vec xv(plane.XDirection()), yv(plane.YDirection());
    gp_Pnt corner = on_plane.Translated(-xv * L - yv * L);
    if (side < 0) corner.Translate(-n * L);
    TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Ax2(corner, plane.Direction(), plane.XDirection()), 2 * L, 2 * L, L).Shape();

    if (!e.is_a("IfcPolygonalBoundedHalfSpace")) return box;  // IfcHalfSpaceSolid, IfcBoxedHalfSpace

    const Entity* boundary = geom_solids_ref(e, "PolygonalBoundary");
    if (!boundary) fail(e, "no boundary");
    const Mat4 bm = axis2placement(geom_solids_ref(e, "Position"));
    TopoDS_Wire w = closed_wire(*boundary);
    if (const std::optional<std::string> why = boundary_fault(w)) fail(*boundary, *why);
    // Around the solid it bounds (when there is one), the box is the half
    // space itself (it reaches 2 L across and L deep; the solid lies within
    // a size of the centre), so the prism of the boundary cut off by the box
    // is there the boundary's prism beyond the plane. A straight-edged
    // boundary whose prism runs across the plane (not along it) gives that
    // directly: the boundary moved along the prism onto the plane, swept
    // into the half space until it is L deep. That spares the intersection
    // of the prism with the box.
    {
        const gp_Dir along(bm(0, 2), bm(1, 2), bm(2, 2));
        const double across = along.Dot(plane.Direction());
        bool straight = !around.IsVoid() && std::abs(across) >= 0.05;
        std::vector<gp_Pnt> pts;
        for (BRepTools_WireExplorer ex(w); straight && ex.More(); ex.Next()) {
            straight = BRepAdaptor_Curve(ex.Current()).GetType() == GeomAbs_Line;
            const gp_Pnt q = BRep_Tool::Pnt(ex.CurrentVertex());
            const Eigen::Vector4d b = bm * Eigen::Vector4d(q.X(), q.Y(), q.Z(), 1.0);
            gp_Pnt world(b.x(), b.y(), b.z());
            // Along the prism onto the plane.
            const double t = gp_Vec(world, plane.Location()).Dot(n) / across;
            pts.push_back(world.Translated(gp_Vec(along) * t));
        }
        if (straight && pts.size() >= 3) {
            BRepBuilderAPI_MakePolygon poly;
            for (const gp_Pnt& q : pts) poly.Add(q);
            poly.Close();
            if (poly.IsDone()) {
                BRepBuilderAPI_MakeFace mf(poly.Wire(), true);
                if (mf.IsDone()) {
                    // Into the half space: side * n . sweep > 0, L deep.
                    const double sign = side * across > 0 ? 1.0 : -1.0;
                    BRepPrimAPI_MakePrism prism(mf.Face(), gp_Vec(along) * (sign * L / std::abs(across)));
                    if (prism.IsDone()) return prism.Shape();
                }
            }
        }
    }
    BRepBuilderAPI_MakeFace mf(w, true);
    if (!mf.IsDone()) fail(e, "the boundary is not a planar closed curve");
    const gp_Pnt bo(bm(0, 3), bm(1, 3), bm(2, 3));
    const double H = L + bo.Distance(centre) + size;
    Mat4 shift = Mat4::Identity();
    shift(2, 3) = -H;
    TopoDS_Shape prism = BRepPrimAPI_MakePrism(transformed(mf.Face(), shift), gp_Vec(0, 0, 2 * H)).Shape();
    prism = transformed(prism, bm);
    BRepAlgoAPI_Common common(prism, box);
    common.SetFuzzyValue(tol_);
    if (!common.IsDone() || common.HasErrors()) fail(e, "the bounded half space cannot be built");
    return common.Shape();
}

TopoDS_Shape Builder::solid_operand(const Entity& e) {
    TopoDS_Shape s = item(e);
    if (!geom_solids_has_solid(s) && has_face(s)) {
        TopoDS_Shape sewn = sew_solids(s, tol_);
        if (geom_solids_has_solid(sewn)) return sewn;
    }
    return s;
}

TopoDS_Shape Builder::boolean(const Entity& e) {
    const auto spend = [&](const Entity& at) {
        if (++booleans_ > kMaxBooleanOperands)
            fail(at, "boolean operands nested too deeply (more than " + std::to_string(kMaxBooleanOperands) +
                         " in one shape)");
    };
    spend(e);
    Value op_v = e.get("Operator");
    const std::string op = op_v.kind() == Value::Kind::Enum ? std::string(op_v.as_string()) : "";
    const Entity* first = geom_solids_ref(e, "FirstOperand");
    const Entity* second = geom_solids_ref(e, "SecondOperand");
    if (!first || !second) fail(e, "an operand is missing");
    if (op != "DIFFERENCE" && op != "UNION" && op != "INTERSECTION") fail(e, "unknown boolean operator '" + op + "'");

    // An operand that cannot be built, as the text of why.
    auto operand = [&](const Entity& t, const Bnd_Box& box, std::string& why) -> TopoDS_Shape {
        try {
            return is_half_space(t) ? half_space(t, box) : solid_operand(t);
        } catch (const GeometryError& x) {
            why = x.what();
        } catch (const Standard_Failure& x) {
            why = std::string("kernel failure: ") + x.GetMessageString();
        }
        return {};
    };

    if (op == "DIFFERENCE") {
        // A chain of differences (clippings of clippings) is one cut with
        // many tools.
        std::vector<const Entity*> chain{&e};
        const Entity* base = first;
        while (base->is_a("IfcBooleanResult")) {
            Value v = base->get("Operator");
            if (v.kind() != Value::Kind::Enum || v.as_string() != "DIFFERENCE") break;
            spend(*base);
            const Entity* f = geom_solids_ref(*base, "FirstOperand");
            if (!f || !geom_solids_ref(*base, "SecondOperand")) fail(*base, "an operand is missing");
            chain.push_back(base);
            base = f;
        }
        TopoDS_Shape a = solid_operand(*base);
        Bnd_Box box;
        BRepBndLib::Add(a, box);
        if (box.IsVoid()) return a;
        // Innermost first, each with the boolean it belongs to.
        std::vector<std::pair<const Entity*, TopoDS_Shape>> tools;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const Entity& t = *geom_solids_ref(**it, "SecondOperand");
            std::string why;
            TopoDS_Shape s = operand(t, box, why);
            if (s.IsNull() && why.empty()) why = "it is empty";
            if (!why.empty())
                left_out(**it, "the second operand was not subtracted: " + why);
            else
                tools.emplace_back(*it, s);
        }
        // A clipping may leave pieces apart; only the volumes are checked.
        return cut_each(a, tools, false, [&](const Entity& b, const std::string& why) {
            left_out(b, "the difference was not applied: " + why);
        });
    }
    TopoDS_Shape a = solid_operand(*first);
    Bnd_Box box;
    BRepBndLib::Add(a, box);
    std::string why;
    TopoDS_Shape b = operand(*second, box, why);
    if (b.IsNull()) {
        left_out(e, "the second operand was left out: " + (why.empty() ? std::string("it is empty") : why));
        return a;
    }
    store_plane_curves(a);
    store_plane_curves(b);
    TopTools_ListOfShape args, tools;
    args.Append(a);
    tools.Append(b);
    try {
        std::unique_ptr<BRepAlgoAPI_BooleanOperation> bop;
        if (op == "UNION")
            bop = std::make_unique<BRepAlgoAPI_Fuse>();
        else
            bop = std::make_unique<BRepAlgoAPI_Common>();
        bop->SetArguments(args);
        bop->SetTools(tools);
        bop->SetFuzzyValue(tol_);
        bop->SetNonDestructive(true);
        bop->SetUseOBB(true);
        bop->SetToFillHistory(false);
        bop->SetRunParallel(settings_.parallel_booleans);
        bop->Build();
        if (bop->IsDone() && !bop->HasErrors()) return bop->Shape();
    } catch (const Standard_Failure&) {
    }
    // Failed: a union shows both operands as they are, an intersection the
    // first one uncut.
    left_out(e, "the kernel failed the " + op);
    if (op == "INTERSECTION") return a;
    TopoDS_Compound c;
    BRep_Builder bb;
    bb.MakeCompound(c);
    bb.Add(c, a);
    bb.Add(c, b);
    return c;
}

TopoDS_Shape Builder::mapped(const Entity& e) {
    const Entity* source = geom_solids_ref(e, "MappingSource");
    if (!source) fail(e, "no mapping source");
    const Entity* rep = geom_solids_ref(*source, "MappedRepresentation");
    if (!rep) fail(*source, "no mapped representation");
    auto it = mapped_cache_.find(source->id());
    TopoDS_Shape s;
    if (it != mapped_cache_.end()) {
        s = it->second;
    } else {
        s = items_of({rep});
        mapped_cache_[source->id()] = s;
    }
    return transformed(s, mapped_item_transformation(&e));
}

}  // namespace ifc::geom
