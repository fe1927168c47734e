// Profile definitions as planar faces in the XY plane of their own frame.
//
// Parameterised profiles are centred on their bounding box. Corner radii
// are exact tangent arcs. Where a flange or leg has a slope, its thickness
// is taken at the middle of the sloped face (half-way along the outstand).

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <Geom_Ellipse.hxx>
#include <GeomConvert_ApproxCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_Line.hxx>
#include <Geom_Surface.hxx>
#include <Geom_OffsetCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <GProp_GProps.hxx>
#include <Precision.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <Standard_Failure.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Circ.hxx>
#include <gp.hxx>
#include <gp_Elips.hxx>
#include <gp_Pln.hxx>

#include "base/disjoint_sets.hpp"
#include "ifc/geom/builder.hpp"

namespace ifc::geom {
namespace {

struct ProfileP2 {
    double x, y;
};

ProfileP2 operator+(ProfileP2 a, ProfileP2 b) { return {a.x + b.x, a.y + b.y}; }
ProfileP2 operator-(ProfileP2 a, ProfileP2 b) { return {a.x - b.x, a.y - b.y}; }
ProfileP2 operator*(ProfileP2 a, double k) { return {a.x * k, a.y * k}; }
double len(ProfileP2 a) { return std::hypot(a.x, a.y); }
ProfileP2 unit_vec(ProfileP2 a) {
    double l = len(a);
    return l > 0 ? a * (1.0 / l) : ProfileP2{0, 0};
}
gp_Pnt pnt(ProfileP2 a) { return gp_Pnt(a.x, a.y, 0.0); }

// A closed outline through `pts` (counter-clockwise) whose corner k is
// rounded with radius radii[k] (0 = sharp).
TopoDS_Wire rounded_outline(const std::vector<ProfileP2>& pts, std::vector<double> radii, const Entity& owner,
                            double tol) {
    const size_t n = pts.size();
    if (n < 3) fail(owner, "degenerate profile");
    radii.resize(n, 0.0);
    std::vector<double> t(n, 0.0);  // tangent distances
    std::vector<ProfileP2> u(n), v(n);
    std::vector<double> half(n, 0.0);
    for (size_t k = 0; k < n; ++k) {
        const ProfileP2 prev = pts[(k + n - 1) % n], cur = pts[k], next = pts[(k + 1) % n];
        u[k] = unit_vec(prev - cur);
        v[k] = unit_vec(next - cur);
        const double c = std::clamp(u[k].x * v[k].x + u[k].y * v[k].y, -1.0, 1.0);
        half[k] = std::acos(c) / 2.0;
        if (radii[k] > tol && half[k] > 1e-6 && half[k] < std::numbers::pi / 2 - 1e-6)
            t[k] = radii[k] / std::tan(half[k]);
        else
            radii[k] = 0.0;
    }
    // Radii that do not fit their sides shrink to fit.
    for (size_t k = 0; k < n; ++k) {
        const size_t nx = (k + 1) % n;
        const double side = len(pts[nx] - pts[k]);
        if (t[k] + t[nx] > side + tol && t[k] + t[nx] > 0) {
            const double f = side / (t[k] + t[nx]);
            t[k] *= f;
            t[nx] *= f;
            radii[k] = t[k] * std::tan(half[k]);
            radii[nx] = t[nx] * std::tan(half[nx]);
        }
    }
    std::vector<ProfileP2> a(n), b(n);
    for (size_t k = 0; k < n; ++k) {
        a[k] = pts[k] + u[k] * t[k];
        b[k] = pts[k] + v[k] * t[k];
    }
    auto arc_at = [&](size_t k) {
        const ProfileP2 bis = unit_vec(u[k] + v[k]);
        const double d = radii[k] / std::sin(half[k]);
        const ProfileP2 mid = pts[k] + bis * (d - radii[k]);
        GC_MakeArcOfCircle arc(pnt(a[k]), pnt(mid), pnt(b[k]));
        if (!arc.IsDone()) fail(owner, "a corner radius cannot be built");
        return arc.Value();
    };
    // Where every piece starts exactly where the one before ends (corners
    // without a radius keep their point, no side is left out between two
    // radii), the pieces share their ends as they are made and the wire is
    // put together as it stands; searching for each piece's neighbour, as
    // the general wire maker does, takes most of the outline's time.
    bool exact = true;
    for (size_t k = 0; k < n && exact; ++k) {
        if (t[k] <= tol && !(a[k].x == b[k].x && a[k].y == b[k].y)) exact = false;
        const ProfileP2 from = b[k], to = a[(k + 1) % n];
        if (len(to - from) <= tol && !(from.x == to.x && from.y == to.y)) exact = false;
    }
    if (exact) {
        // The pieces in order, each from its start; it ends where the next
        // starts (the last where the first does).
        struct Piece {
            size_t k;
            bool arc;
            ProfileP2 start;
        };
        std::vector<Piece> pieces;
        for (size_t k = 0; k < n; ++k) {
            if (t[k] > tol) pieces.push_back({k, true, a[k]});
            if (len(a[(k + 1) % n] - b[k]) > tol) pieces.push_back({k, false, b[k]});
        }
        std::vector<TopoDS_Vertex> vertices;
        for (const Piece& piece : pieces) vertices.push_back(BRepBuilderAPI_MakeVertex(pnt(piece.start)).Vertex());
        BRep_Builder bb;
        TopoDS_Wire w;
        bb.MakeWire(w);
        bool made = pieces.size() >= 2;
        for (size_t i = 0; i < pieces.size() && made; ++i) {
            const TopoDS_Vertex &from = vertices[i], &to = vertices[(i + 1) % pieces.size()];
            BRepBuilderAPI_MakeEdge me = pieces[i].arc ? BRepBuilderAPI_MakeEdge(arc_at(pieces[i].k), from, to)
                                                       : BRepBuilderAPI_MakeEdge(from, to);
            made = me.IsDone();
            if (made) bb.Add(w, me.Edge());
        }
        if (made) {
            w.Closed(true);
            return w;
        }
    }
    BRepBuilderAPI_MakeWire mw;
    auto add = [&](const TopoDS_Edge& e) {
        mw.Add(e);
        if (!mw.IsDone()) fail(owner, "the outline does not close");
    };
    for (size_t k = 0; k < n; ++k) {
        if (t[k] > tol) add(BRepBuilderAPI_MakeEdge(arc_at(k)).Edge());
        const ProfileP2 from = b[k], to = a[(k + 1) % n];
        if (len(to - from) > tol) add(BRepBuilderAPI_MakeEdge(pnt(from), pnt(to)).Edge());
    }
    return mw.Wire();
}

gp_Dir face_normal(const TopoDS_Face& f) {
    BRepAdaptor_Surface s(f, false);
    if (s.GetType() != GeomAbs_Plane) return gp_Dir(0, 0, 1);
    gp_Dir n = s.Plane().Axis().Direction();
    if (f.Orientation() == TopAbs_REVERSED) n.Reverse();
    return n;
}

// Twice the area a closed wire encloses in the XY plane, positive when it
// runs counter-clockwise seen from +z; none when the wire is open, does not
// lie in that plane or has an edge other than a line, a circle or an
// ellipse about z or a spline whose poles lie in it. Curves count by the
// polygon of 16 points per edge, which tells the sense of any outline that
// is not close to no area at all.
std::optional<double> xy_area2(const TopoDS_Wire& w, double tol, double& perimeter) {
    if (!BRep_Tool::IsClosed(w)) return std::nullopt;
    double a2 = 0;
    perimeter = 0;
    int edges = 0;
    for (TopExp_Explorer ex(w, TopAbs_EDGE); ex.More(); ex.Next(), ++edges) {
        const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
        if (BRep_Tool::Degenerated(e)) return std::nullopt;
        BRepAdaptor_Curve c(e);
        gp_Ax1 axis;
        switch (c.GetType()) {
            case GeomAbs_Line: break;
            case GeomAbs_Circle: axis = c.Circle().Axis(); break;
            case GeomAbs_Ellipse: axis = c.Ellipse().Axis(); break;
            case GeomAbs_BSplineCurve: {
                // In the plane when all its poles are (it lies in their hull).
                const Handle(Geom_BSplineCurve) b = c.BSpline();
                for (int k = 1; k <= b->NbPoles(); ++k)
                    if (std::abs(b->Pole(k).Z()) > tol) return std::nullopt;
                axis = gp::OZ();
                break;
            }
            default: return std::nullopt;
        }
        if (c.GetType() != GeomAbs_Line &&
            (std::abs(std::abs(axis.Direction().Z()) - 1) > 1e-12 || std::abs(axis.Location().Z()) > tol))
            return std::nullopt;
        const int n = c.GetType() == GeomAbs_Line ? 1 : 16;
        const bool rev = e.Orientation() == TopAbs_REVERSED;
        const double f = c.FirstParameter(), l = c.LastParameter();
        gp_Pnt a = c.Value(rev ? l : f);
        for (int k = 1; k <= n; ++k) {
            const double t = static_cast<double>(k) / n;
            const gp_Pnt b = c.Value(rev ? l - (l - f) * t : f + (l - f) * t);
            if (std::abs(a.Z()) > tol || std::abs(b.Z()) > tol) return std::nullopt;
            a2 += a.X() * b.Y() - b.X() * a.Y();
            perimeter += a.Distance(b);
            a = b;
        }
    }
    if (edges == 0) return std::nullopt;
    return a2;
}

// The face planar_face makes, built on the XY plane straight away when every
// boundary lies in it: the outline turned to run counter-clockwise and the
// holes clockwise, as the kernel's search for the plane and its
// classification of the point at infinity would turn them, at a fraction of
// their cost. Null when a boundary does not lie there or its sense cannot
// be told.
TopoDS_Face xy_face(const TopoDS_Wire& outer, const std::vector<TopoDS_Wire>& holes) {
    const double tol = Precision::Confusion();
    auto sense = [&](const TopoDS_Wire& w) -> int {
        double perimeter = 0;
        const std::optional<double> a2 = xy_area2(w, tol, perimeter);
        if (!a2 || !(std::abs(*a2) > 1e-9 * perimeter * perimeter)) return 0;
        return *a2 > 0 ? 1 : -1;
    };
    const int s = sense(outer);
    if (s == 0) return {};
    std::vector<TopoDS_Wire> inner;
    for (const TopoDS_Wire& h : holes) {
        const int hs = sense(h);
        if (hs == 0) return {};
        inner.push_back(hs > 0 ? TopoDS::Wire(h.Reversed()) : h);
    }
    BRepBuilderAPI_MakeFace mf(gp_Pln(gp::XOY()), s > 0 ? outer : TopoDS::Wire(outer.Reversed()), false);
    if (!mf.IsDone()) return {};
    for (const TopoDS_Wire& h : inner) mf.Add(h);
    if (!mf.IsDone()) return {};
    return mf.Face();
}

// A planar face bounded by `outer` with `holes`, its normal along +z when
// it lies in the XY plane.
TopoDS_Face planar_face(const TopoDS_Wire& outer, const std::vector<TopoDS_Wire>& holes, const Entity& owner) {
    if (TopoDS_Face f = xy_face(outer, holes); !f.IsNull()) return f;
    BRepBuilderAPI_MakeFace base(outer, true);
    if (!base.IsDone()) fail(owner, "the profile boundary is not a planar closed curve");
    TopoDS_Face face = base.Face();
    const gp_Dir n = face_normal(face);
    if (holes.empty()) {
        if (n.Z() < -0.5) face.Reverse();
        return face;
    }
    BRepBuilderAPI_MakeFace mf(face);
    for (TopoDS_Wire h : holes) {
        BRepBuilderAPI_MakeFace hf(h, true);
        if (!hf.IsDone()) fail(owner, "an inner boundary is not a planar closed curve");
        if (face_normal(hf.Face()).Dot(n) > 0) h.Reverse();
        mf.Add(h);
    }
    if (!mf.IsDone()) fail(owner, "the inner boundaries cannot be added");
    face = mf.Face();
    if (n.Z() < -0.5) face.Reverse();
    return face;
}

// The indices of `boxes` in sets whose members come within `gap` of one
// another (directly or through other members), each set in index order, the
// sets in the order of their first members. A void box is taken to meet
// every other.
std::vector<std::vector<size_t>> meeting_sets(const std::vector<Bnd_Box>& boxes, double gap) {
    const size_t n = boxes.size();
    for (const Bnd_Box& b : boxes)
        if (b.IsVoid()) {
            std::vector<size_t> all(n);
            for (size_t k = 0; k < n; ++k) all[k] = k;
            return {all};
        }
    std::vector<std::pair<double, size_t>> order;
    for (size_t k = 0; k < n; ++k) {
        double x0, y0, z0, x1, y1, z1;
        boxes[k].Get(x0, y0, z0, x1, y1, z1);
        order.emplace_back(x0, k);
    }
    base::DisjointSets meeting(n);
    // A sweep along x: only boxes whose x ranges overlap are compared.
    std::sort(order.begin(), order.end());
    for (size_t i = 0; i < n; ++i) {
        const size_t a = order[i].second;
        double ax0, ay0, az0, ax1, ay1, az1;
        boxes[a].Get(ax0, ay0, az0, ax1, ay1, az1);
        Bnd_Box wide = boxes[a];
        wide.Enlarge(gap);
        for (size_t j = i + 1; j < n && order[j].first <= ax1 + gap; ++j)
            if (!wide.IsOut(boxes[order[j].second])) meeting.join(a, order[j].second);
    }
    return meeting.sets();
}

// Are the boxes of any two of the voids within `gap` of each other?
bool boxes_meet(const std::vector<Bnd_Box>& boxes, double gap) {
    for (const std::vector<size_t>& set : meeting_sets(boxes, gap))
        if (set.size() > 1) return true;
    return false;
}

// A planar face bounded by `outer` with the voids `holes` taken out. Voids
// clear of one another and of the outline are its inner boundaries as they
// are; voids that repeat, overlap or touch one another or the outline are
// united and cut from the outline's face (what lies outside it taken from
// nothing), so that no area is taken twice. A union the kernel cannot make
// refuses the profile.
TopoDS_Shape face_with_voids(const TopoDS_Wire& outer, const std::vector<TopoDS_Wire>& holes, const Entity& owner,
                             double tol) {
    const TopoDS_Face base = planar_face(outer, {}, owner);
    if (holes.empty()) return base;
    std::vector<TopoDS_Face> voids;
    std::vector<Bnd_Box> boxes;
    for (const TopoDS_Wire& h : holes) {
        BRepBuilderAPI_MakeFace hf(h, true);
        if (!hf.IsDone()) fail(owner, "an inner boundary is not a planar closed curve");
        voids.push_back(hf.Face());
        Bnd_Box b;
        BRepBndLib::Add(h, b);
        boxes.push_back(b);
    }
    const double gap = 10 * tol;
    bool apart = !boxes_meet(boxes, gap);
    if (apart) {
        // Each void inside the outline, no edge of it near the void.
        std::vector<Bnd_Box> edges;
        for (TopExp_Explorer ex(outer, TopAbs_EDGE); ex.More(); ex.Next()) {
            Bnd_Box b;
            BRepBndLib::Add(ex.Current(), b);
            b.Enlarge(gap);
            edges.push_back(b);
        }
        for (size_t k = 0; k < voids.size() && apart; ++k) {
            for (const Bnd_Box& e : edges)
                if (!e.IsOut(boxes[k])) {
                    apart = false;
                    break;
                }
            if (!apart) break;
            TopExp_Explorer v(holes[k], TopAbs_VERTEX);
            if (!v.More()) fail(owner, "an inner boundary has no points");
            BRepClass_FaceClassifier in(base, BRep_Tool::Pnt(TopoDS::Vertex(v.Current())), tol);
            apart = in.State() == TopAbs_IN;
        }
    }
    if (apart) return planar_face(outer, holes, owner);

    double outer_area = 0, voids_area = 0;
    {
        GProp_GProps g;
        BRepGProp::SurfaceProperties(base, g);
        outer_area = std::abs(g.Mass());
        for (const TopoDS_Face& v : voids) {
            GProp_GProps h;
            BRepGProp::SurfaceProperties(v, h);
            voids_area += std::abs(h.Mass());
        }
    }
    TopoDS_Shape cut;
    try {
        TopTools_ListOfShape args, tools;
        args.Append(base);
        for (const TopoDS_Face& v : voids) tools.Append(v);
        BRepAlgoAPI_Cut op;
        op.SetArguments(args);
        op.SetTools(tools);
        op.SetFuzzyValue(tol);
        op.SetNonDestructive(true);
        op.SetToFillHistory(false);
        op.Build();
        if (op.IsDone() && !op.HasErrors()) cut = op.Shape();
        if (!cut.IsNull()) {
            ShapeUpgrade_UnifySameDomain unify(cut, true, true, false);
            unify.Build();
            cut = unify.Shape();
        }
    } catch (const Standard_Failure&) {
        cut.Nullify();
    }
    if (cut.IsNull()) fail(owner, "the voids cannot be united with one another and the outline");
    // The area left lies between the outline's less every void's and the
    // outline's own.
    GProp_GProps g;
    BRepGProp::SurfaceProperties(cut, g);
    const double left = std::abs(g.Mass()), slack = 1e-9 * outer_area + tol * tol;
    TopExp_Explorer any(cut, TopAbs_FACE);
    if (!any.More() || left > outer_area + slack || left < outer_area - voids_area - slack ||
        !BRepCheck_Analyzer(cut).IsValid())
        fail(owner, "the voids cannot be united with one another and the outline");
    return cut;
}

// --- the overlay of two planar faces -------------------------------------------
//
// Two faces in the XY plane bounded by lines and circular arcs whose outlines
// cross one another transversally, at points clear of every corner, and
// otherwise keep apart, split one another into the regions of A outside B,
// A inside B and B outside A, each bounded by one loop: the pieces of the
// outlines between consecutive crossings, taken alternately from the two
// outlines. That is the partition the kernel's fuse of the two faces makes
// (the common regions on A's plane, edges shared where regions meet), found
// here directly from the crossings of the curves. Anything else (touching
// outlines, a corner on the other outline, tangent curves, holes, other
// curves) is left to the kernel.

struct OverlayEdge {
    TopoDS_Edge edge;         // as the outline runs counter-clockwise
    Handle(Geom_Curve) curve;  // in its own frame, placed by `loc`
    TopLoc_Location loc;
    double first = 0, last = 0;  // the curve's range
    bool line = true;
    gp_Lin lin;    // placed
    gp_Circ circ;  // placed
    gp_Pnt start, end;  // where the outline enters and leaves it
};

struct OverlayLoop {
    TopoDS_Face face;
    std::vector<OverlayEdge> edges;
    bool reversed = false;  // the face's own sense runs clockwise
};

double overlay_cross2(gp_XY a, gp_XY b) { return a.X() * b.Y() - a.Y() * b.X(); }

// The outline of a forward planar face in the XY plane with a single loop of
// lines and arcs about z, turned to run counter-clockwise; none otherwise.
std::optional<OverlayLoop> overlay_loop(const TopoDS_Shape& s, double tol) {
    if (s.ShapeType() != TopAbs_FACE || s.Orientation() != TopAbs_FORWARD) return std::nullopt;
    OverlayLoop out;
    out.face = TopoDS::Face(s);
    BRepAdaptor_Surface surf(out.face, false);
    if (surf.GetType() != GeomAbs_Plane) return std::nullopt;
    const gp_Pln pln = surf.Plane();
    if (std::abs(std::abs(pln.Axis().Direction().Z()) - 1) > 1e-12 || std::abs(pln.Location().Z()) > tol)
        return std::nullopt;
    int wires = 0;
    for (TopoDS_Iterator it(out.face); it.More(); it.Next()) ++wires;
    if (wires != 1) return std::nullopt;
    TopoDS_Iterator wit(out.face);
    if (wit.Value().ShapeType() != TopAbs_WIRE) return std::nullopt;
    const TopoDS_Wire w = TopoDS::Wire(wit.Value());
    double area2 = 0;
    for (BRepTools_WireExplorer ex(w, out.face); ex.More(); ex.Next()) {
        OverlayEdge e;
        e.edge = ex.Current();
        if (BRep_Tool::Degenerated(e.edge)) return std::nullopt;
        e.curve = BRep_Tool::Curve(e.edge, e.loc, e.first, e.last);
        if (e.curve.IsNull() || !(e.last > e.first)) return std::nullopt;
        BRepAdaptor_Curve c(e.edge);
        if (c.GetType() == GeomAbs_Line) {
            e.lin = c.Line();
            if (std::abs(e.lin.Direction().Z()) > 1e-12) return std::nullopt;
        } else if (c.GetType() == GeomAbs_Circle) {
            e.line = false;
            e.circ = c.Circle();
            if (std::abs(std::abs(e.circ.Axis().Direction().Z()) - 1) > 1e-12) return std::nullopt;
        } else {
            return std::nullopt;
        }
        const bool rev = e.edge.Orientation() == TopAbs_REVERSED;
        e.start = c.Value(rev ? e.last : e.first);
        e.end = c.Value(rev ? e.first : e.last);
        for (const gp_Pnt& q : {e.start, e.end, e.line ? e.lin.Location() : e.circ.Location()})
            if (!std::isfinite(q.X()) || !std::isfinite(q.Y()) || !std::isfinite(q.Z())) return std::nullopt;
        if (!e.line && !(e.circ.Radius() > tol && std::isfinite(e.circ.Radius()))) return std::nullopt;
        if (std::abs(e.start.Z()) > tol || std::abs(e.end.Z()) > tol) return std::nullopt;
        if (!out.edges.empty() && out.edges.back().end.Distance(e.start) > tol) return std::nullopt;
        // The area enclosed, arcs by their polygon of 8 points.
        const int n = e.line ? 1 : 8;
        gp_Pnt a = e.start;
        for (int k = 1; k <= n; ++k) {
            const double t = static_cast<double>(k) / n;
            const gp_Pnt b = c.Value(rev ? e.last - (e.last - e.first) * t : e.first + (e.last - e.first) * t);
            area2 += a.X() * b.Y() - b.X() * a.Y();
            a = b;
        }
        out.edges.push_back(e);
    }
    if (out.edges.empty() || out.edges.back().end.Distance(out.edges.front().start) > tol) return std::nullopt;
    if (!std::isfinite(area2) || area2 == 0) return std::nullopt;
    if (area2 < 0) {
        out.reversed = true;
        std::reverse(out.edges.begin(), out.edges.end());
        for (OverlayEdge& e : out.edges) {
            e.edge.Reverse();
            std::swap(e.start, e.end);
        }
    }
    return out;
}

// The parameter of `p` on the edge's curve, and whether it lies within the
// edge's range (clear of its ends by `margin`); nullopt when it lies within
// `margin` of an end, where a crossing is not clear.
std::optional<std::pair<double, bool>> overlay_param(const OverlayEdge& e, const gp_Pnt& p, double margin) {
    if (e.line) {
        const double u = ElCLib::Parameter(e.lin, p);
        if (u > e.first + margin && u < e.last - margin) return std::make_pair(u, true);
        if (u < e.first - margin || u > e.last + margin) return std::make_pair(u, false);
        return std::nullopt;
    }
    const double r = e.circ.Radius();
    const double u = ElCLib::InPeriod(ElCLib::Parameter(e.circ, p), e.first, e.first + 2 * std::numbers::pi);
    const double to_first = std::min(u - e.first, e.first + 2 * std::numbers::pi - u) * r;
    const double to_last = std::abs(u - e.last) * r;
    if (to_first < margin || to_last < margin) return std::nullopt;
    return std::make_pair(u, u < e.last);
}

// The distance from `p` to the edge.
double overlay_distance(const OverlayEdge& e, const gp_Pnt& p) {
    const double ends = std::min(p.Distance(e.start), p.Distance(e.end));
    if (e.line) {
        const double u = ElCLib::Parameter(e.lin, p);
        return u > e.first && u < e.last ? e.lin.Distance(p) : ends;
    }
    const double u = ElCLib::InPeriod(ElCLib::Parameter(e.circ, p), e.first, e.first + 2 * std::numbers::pi);
    return u < e.last ? std::abs(p.Distance(e.circ.Location()) - e.circ.Radius()) : ends;
}

// The points where the two curves cross, or nullopt where they touch, come
// close without crossing or cross at a shallow angle.
std::optional<std::vector<gp_Pnt>> overlay_meet(const OverlayEdge& a, const OverlayEdge& b, double margin) {
    const double shallow = 1e-3;
    std::vector<gp_Pnt> pts;
    if (a.line && b.line) {
        const gp_XY d(a.lin.Direction().X(), a.lin.Direction().Y());
        const gp_XY e(b.lin.Direction().X(), b.lin.Direction().Y());
        const double s = overlay_cross2(d, e);
        if (std::abs(s) < shallow) {
            // Near parallel: apart unless the lines come within the margin.
            if (b.lin.Distance(a.lin.Location()) < margin) return std::nullopt;
            if (std::abs(s) < 1e-12) return pts;
            // Crossing at a shallow angle somewhere: only clear when far off.
        }
        const gp_XY w(b.lin.Location().X() - a.lin.Location().X(), b.lin.Location().Y() - a.lin.Location().Y());
        const double t = overlay_cross2(w, e) / s;
        pts.emplace_back(a.lin.Location().X() + d.X() * t, a.lin.Location().Y() + d.Y() * t, 0.0);
        if (std::abs(s) < shallow) {
            // A shallow crossing is only acceptable when it lies off both edges.
            auto pa = overlay_param(a, pts[0], margin), pb = overlay_param(b, pts[0], margin);
            if (!pa || !pb || (pa->second && pb->second)) return std::nullopt;
            pts.clear();
        }
        return pts;
    }
    if (a.line != b.line) {
        const OverlayEdge& l = a.line ? a : b;
        const OverlayEdge& c = a.line ? b : a;
        const gp_Pnt o = c.circ.Location();
        const double r = c.circ.Radius();
        const double d = l.lin.Distance(o);
        if (d >= r + margin) return pts;
        const double h = std::sqrt(std::max(0.0, r * r - d * d));
        if (d > r - margin || h < shallow * r) return std::nullopt;
        const double u0 = ElCLib::Parameter(l.lin, o);
        pts.push_back(ElCLib::Value(u0 - h, l.lin));
        pts.push_back(ElCLib::Value(u0 + h, l.lin));
        for (gp_Pnt& p : pts) p.SetZ(0.0);
        return pts;
    }
    const gp_Pnt oa = a.circ.Location(), ob = b.circ.Location();
    const double ra = a.circ.Radius(), rb = b.circ.Radius();
    const double dd = std::hypot(ob.X() - oa.X(), ob.Y() - oa.Y());
    if (std::abs(dd - (ra + rb)) < margin || std::abs(dd - std::abs(ra - rb)) < margin) return std::nullopt;
    if (dd > ra + rb || dd < std::abs(ra - rb)) return pts;
    const double x = (ra * ra - rb * rb + dd * dd) / (2 * dd), h = std::sqrt(std::max(0.0, ra * ra - x * x));
    if (h < shallow * std::min(ra, rb)) return std::nullopt;
    const gp_XY u((ob.X() - oa.X()) / dd, (ob.Y() - oa.Y()) / dd), n(-u.Y(), u.X());
    pts.emplace_back(oa.X() + u.X() * x + n.X() * h, oa.Y() + u.Y() * x + n.Y() * h, 0.0);
    pts.emplace_back(oa.X() + u.X() * x - n.X() * h, oa.Y() + u.Y() * x - n.Y() * h, 0.0);
    return pts;
}

// A piece of one outline between two consecutive crossings.
struct OverlayPiece {
    std::vector<TopoDS_Edge> edges;  // in the outline's sense
    int from = -1, to = -1;          // crossings
    bool inside = false;             // within the other face
    bool used = false;
};

// The outline cut at its crossings (points[k] at the parameters of `at`, one
// list per edge) into pieces that start and end at crossings.
std::vector<OverlayPiece> overlay_pieces(const OverlayLoop& loop,
                                         const std::vector<std::vector<std::pair<double, int>>>& at,
                                         const std::vector<TopoDS_Vertex>& crossing) {
    BRep_Builder bb;
    std::vector<std::pair<TopoDS_Edge, int>> run;  // edges; the crossing each ends at (-1: none)
    for (size_t i = 0; i < loop.edges.size(); ++i) {
        const OverlayEdge& e = loop.edges[i];
        if (at[i].empty()) {
            run.emplace_back(e.edge, -1);
            continue;
        }
        const bool rev = e.edge.Orientation() == TopAbs_REVERSED;
        TopoDS_Vertex vf, vl;
        TopExp::Vertices(e.edge, vf, vl);  // at the curve's first and last parameters
        std::vector<std::pair<double, int>> cuts = at[i];
        std::sort(cuts.begin(), cuts.end());
        std::vector<double> u{e.first};
        std::vector<TopoDS_Vertex> v{vf};
        std::vector<int> id{-1};
        for (const auto& [p, k] : cuts) {
            u.push_back(p);
            v.push_back(crossing[static_cast<size_t>(k)]);
            id.push_back(k);
        }
        u.push_back(e.last);
        v.push_back(vl);
        id.push_back(-1);
        const double tol = BRep_Tool::Tolerance(e.edge);
        std::vector<std::pair<TopoDS_Edge, int>> sub;
        for (size_t k = 0; k + 1 < u.size(); ++k) {
            TopoDS_Edge s;
            bb.MakeEdge(s, e.curve, e.loc, tol);
            TopoDS_Vertex a = TopoDS::Vertex(v[k].Oriented(TopAbs_FORWARD));
            TopoDS_Vertex b = TopoDS::Vertex(v[k + 1].Oriented(TopAbs_REVERSED));
            bb.Add(s, a);
            bb.Add(s, b);
            bb.Range(s, u[k], u[k + 1]);
            bb.UpdateVertex(a, u[k], s, BRep_Tool::Tolerance(a));
            bb.UpdateVertex(b, u[k + 1], s, BRep_Tool::Tolerance(b));
            // Along the outline's sense: forward edges end at their last
            // parameter, reversed ones at their first.
            sub.emplace_back(s, rev ? id[k] : id[k + 1]);
        }
        if (rev) {
            std::reverse(sub.begin(), sub.end());
            for (auto& [s, end] : sub) s.Reverse();
        }
        for (auto& x : sub) run.push_back(x);
    }
    // Rotate so that the run starts right after a crossing.
    size_t start = 0;
    while (start < run.size() && run[start].second < 0) ++start;
    std::vector<OverlayPiece> pieces;
    if (start == run.size()) return pieces;
    int from = run[start].second;
    OverlayPiece cur;
    for (size_t k = 1; k <= run.size(); ++k) {
        const auto& [edge, end] = run[(start + k) % run.size()];
        cur.edges.push_back(edge);
        if (end >= 0) {
            cur.from = from;
            cur.to = end;
            pieces.push_back(cur);
            cur = OverlayPiece();
            from = end;
        }
    }
    return pieces;
}

// A point well within the piece's first edge.
gp_Pnt overlay_probe(const OverlayPiece& p) {
    BRepAdaptor_Curve c(p.edges.front());
    return c.Value((c.FirstParameter() + c.LastParameter()) / 2);
}

// How often the counter-clockwise outline winds about `p`: the angles its
// edges subtend at `p` summed. An arc is taken in parts of at most a quarter
// turn, each as its chord, and a full turn more where `p` lies between the
// part and its chord. None when `p` lies on or next to the outline.
std::optional<int> overlay_winding(const OverlayLoop& loop, const gp_Pnt& p) {
    const double near = 10 * Precision::Confusion();
    double sum = 0;
    auto chord = [&](const gp_Pnt& a, const gp_Pnt& b) {
        const gp_XY s(a.X() - p.X(), a.Y() - p.Y()), t(b.X() - p.X(), b.Y() - p.Y());
        const double c = overlay_cross2(s, t);
        sum += std::atan2(c, s.X() * t.X() + s.Y() * t.Y());
        return c;
    };
    for (const OverlayEdge& e : loop.edges) {
        if (overlay_distance(e, p) < near) return std::nullopt;
        if (e.line) {
            chord(e.start, e.end);
            continue;
        }
        BRepAdaptor_Curve curve(e.edge);
        const bool rev = e.edge.Orientation() == TopAbs_REVERSED;
        const double f = curve.FirstParameter(), l = curve.LastParameter();
        const int parts = std::max(1, static_cast<int>(std::ceil((l - f) / (std::numbers::pi / 2) - 1e-9)));
        const gp_Pnt o = e.circ.Location();
        const bool within = p.Distance(o) < e.circ.Radius();
        gp_Pnt a = e.start;
        for (int k = 1; k <= parts; ++k) {
            const double t1 = static_cast<double>(k) / parts, tm = (k - 0.5) / parts;
            const gp_Pnt b = k == parts ? e.end : curve.Value(rev ? l - (l - f) * t1 : f + (l - f) * t1);
            const gp_Pnt m = curve.Value(rev ? l - (l - f) * tm : f + (l - f) * tm);
            const double c = chord(a, b);
            // The part's middle lies on the side of its chord it bulges to;
            // the part runs about its centre as the loop of part and chord
            // runs about `p`.
            const double cm = overlay_cross2(gp_XY(a.X() - m.X(), a.Y() - m.Y()), gp_XY(b.X() - m.X(), b.Y() - m.Y()));
            if (within && c != 0 && (c > 0) == (cm > 0))
                sum += overlay_cross2(gp_XY(a.X() - o.X(), a.Y() - o.Y()), gp_XY(m.X() - o.X(), m.Y() - o.Y())) > 0
                           ? 2 * std::numbers::pi
                           : -2 * std::numbers::pi;
            a = b;
        }
    }
    const double turns = sum / (2 * std::numbers::pi);
    const double w = std::round(turns);
    if (!std::isfinite(turns) || std::abs(turns - w) > 1e-6) return std::nullopt;
    return static_cast<int>(w);
}

// The regions of `a` outside `b`, of both, and of `b` outside `a`, as faces
// sharing the edges where they meet; null where the outlines do not cross
// cleanly (see above) and the kernel is to unite them.
TopoDS_Shape overlay_faces(const TopoDS_Shape& sa, const TopoDS_Shape& sb, double fuzzy) {
    const double tol = Precision::Confusion();
    std::optional<OverlayLoop> a = overlay_loop(sa, tol), b = overlay_loop(sb, tol);
    if (!a || !b) return {};
    const size_t na = a->edges.size(), nb = b->edges.size();
    if (na * nb > 4096) return {};
    double edge_tol = 0;
    for (const OverlayLoop* l : {&*a, &*b})
        for (const OverlayEdge& e : l->edges) edge_tol = std::max(edge_tol, BRep_Tool::Tolerance(e.edge));
    const double margin = 4 * (fuzzy + 2 * edge_tol) + 1e-9;
    // Every corner of each outline clear of the other outline.
    for (const OverlayEdge& e : a->edges)
        for (const OverlayEdge& f : b->edges)
            if (overlay_distance(f, e.start) < margin || overlay_distance(e, f.start) < margin) return {};
    std::vector<std::vector<std::pair<double, int>>> at_a(na), at_b(nb);
    std::vector<TopoDS_Vertex> crossing;
    BRep_Builder bb;
    for (size_t i = 0; i < na; ++i)
        for (size_t j = 0; j < nb; ++j) {
            std::optional<std::vector<gp_Pnt>> pts = overlay_meet(a->edges[i], b->edges[j], margin);
            if (!pts) return {};
            for (const gp_Pnt& p : *pts) {
                const auto pa = overlay_param(a->edges[i], p, margin), pb = overlay_param(b->edges[j], p, margin);
                if (!pa || !pb) return {};
                if (!pa->second || !pb->second) continue;
                // The parameters found on the placed curves are those of the
                // edges' own curves (a placement that scales would part them).
                const gp_Trsf ta = a->edges[i].loc.Transformation(), tb = b->edges[j].loc.Transformation();
                if (a->edges[i].curve->Value(pa->first).Transformed(ta).Distance(p) > tol ||
                    b->edges[j].curve->Value(pb->first).Transformed(tb).Distance(p) > tol)
                    return {};
                TopoDS_Vertex v;
                bb.MakeVertex(v, p, tol);
                at_a[i].emplace_back(pa->first, static_cast<int>(crossing.size()));
                at_b[j].emplace_back(pb->first, static_cast<int>(crossing.size()));
                crossing.push_back(v);
            }
        }
    const size_t n = crossing.size();
    if (n < 2 || n % 2 != 0) return {};
    // Crossings on one edge clear of one another (the kernel would take
    // two within its tolerance for one).
    for (const auto* at : {&at_a, &at_b})
        for (std::vector<std::pair<double, int>> cuts : *at) {
            std::sort(cuts.begin(), cuts.end());
            for (size_t k = 1; k < cuts.size(); ++k)
                if (BRep_Tool::Pnt(crossing[static_cast<size_t>(cuts[k - 1].second)])
                        .Distance(BRep_Tool::Pnt(crossing[static_cast<size_t>(cuts[k].second)])) < margin)
                    return {};
        }
    std::vector<OverlayPiece> pa = overlay_pieces(*a, at_a, crossing), pb = overlay_pieces(*b, at_b, crossing);
    if (pa.size() != n || pb.size() != n) return {};
    // Which pieces lie within the other face: they alternate along each
    // outline, as every crossing passes from one side to the other.
    auto classify = [&](std::vector<OverlayPiece>& pieces, const OverlayLoop& other) {
        for (size_t k = 0; k < pieces.size(); ++k) {
            const std::optional<int> w = overlay_winding(other, overlay_probe(pieces[k]));
            if (!w || (*w != 0 && *w != 1)) return false;
            pieces[k].inside = *w == 1;
            if (k > 0 && pieces[k].inside == pieces[k - 1].inside) return false;
        }
        return true;
    };
    if (!classify(pa, *b) || !classify(pb, *a)) return {};
    std::vector<int> a_from(n, -1), a_to(n, -1), b_from(n, -1), b_to(n, -1);
    for (size_t k = 0; k < n; ++k) {
        for (auto [pieces, from, to] : {std::tie(pa, a_from, a_to), std::tie(pb, b_from, b_to)}) {
            const OverlayPiece& p = pieces[k];
            if (p.from < 0 || p.to < 0 || from[static_cast<size_t>(p.from)] >= 0 || to[static_cast<size_t>(p.to)] >= 0)
                return {};
            from[static_cast<size_t>(p.from)] = static_cast<int>(k);
            to[static_cast<size_t>(p.to)] = static_cast<int>(k);
        }
    }
    // One region: pieces of `first` (inside or outside the other face as
    // `first_inside`) forwards, joined at their ends by pieces of `second`
    // inside the first face, forwards when both are taken inside, backwards
    // otherwise.
    std::vector<TopoDS_Face> faces;
    auto region = [&](std::vector<OverlayPiece>& first, const std::vector<int>& first_from, std::vector<OverlayPiece>& second,
                      const std::vector<int>& second_from, const std::vector<int>& second_to, size_t k0, bool both,
                      const OverlayLoop& on) {
        std::vector<TopoDS_Edge> edges;
        size_t k = k0;
        for (size_t steps = 0; steps <= n; ++steps) {
            OverlayPiece& p = first[k];
            if (p.used || p.inside != both) return false;
            p.used = true;
            edges.insert(edges.end(), p.edges.begin(), p.edges.end());
            const int q = both ? second_from[static_cast<size_t>(p.to)] : second_to[static_cast<size_t>(p.to)];
            if (q < 0) return false;
            OverlayPiece& s = second[static_cast<size_t>(q)];
            if (!s.inside) return false;
            if (both) {
                if (s.used) return false;
                s.used = true;
                edges.insert(edges.end(), s.edges.begin(), s.edges.end());
            } else {
                for (auto it = s.edges.rbegin(); it != s.edges.rend(); ++it) edges.push_back(TopoDS::Edge(it->Reversed()));
            }
            const int next = first_from[static_cast<size_t>(both ? s.to : s.from)];
            if (next < 0) return false;
            k = static_cast<size_t>(next);
            if (k == k0) {
                if (on.reversed) {
                    std::reverse(edges.begin(), edges.end());
                    for (TopoDS_Edge& e : edges) e.Reverse();
                }
                TopoDS_Wire w;
                bb.MakeWire(w);
                for (const TopoDS_Edge& e : edges) bb.Add(w, e);
                w.Closed(true);
                TopLoc_Location loc;
                const Handle(Geom_Surface) surface = BRep_Tool::Surface(on.face, loc);
                TopoDS_Face f;
                bb.MakeFace(f, surface, loc, BRep_Tool::Tolerance(on.face));
                bb.Add(f, w);
                faces.push_back(f);
                return true;
            }
        }
        return false;
    };
    // The pieces inside the other face are each taken twice (once by the
    // common region, once by the region of the other face outside this one).
    // A's regions outside B first, then the common ones, then B's (the
    // order of the kernel's fuse).
    for (const bool both : {false, true})
        for (size_t k = 0; k < n; ++k) {
            if (pa[k].used || pa[k].inside != both) continue;
            if (!region(pa, a_from, pb, b_from, b_to, k, both, *a)) return {};
        }
    for (OverlayPiece& p : pb)
        if (p.inside) p.used = false;
    for (OverlayPiece& p : pa) p.used = false;
    for (size_t k = 0; k < n; ++k) {
        if (pb[k].inside || pb[k].used) continue;
        if (!region(pb, b_from, pa, a_from, a_to, k, false, *b)) return {};
    }
    TopoDS_Compound c;
    bb.MakeCompound(c);
    for (const TopoDS_Face& f : faces) bb.Add(c, f);
    return c;
}

// Faces turned so that their normal points along +z (a mirror in a derived
// profile turns them over).
TopoDS_Shape upwards(const TopoDS_Shape& s) {
    if (s.ShapeType() == TopAbs_FACE) {
        TopoDS_Face f = TopoDS::Face(s);
        if (face_normal(f).Z() < -0.5) f.Reverse();
        return f;
    }
    if (s.ShapeType() != TopAbs_COMPOUND) return s;
    TopoDS_Compound c;
    BRep_Builder bb;
    bb.MakeCompound(c);
    for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More(); ex.Next()) bb.Add(c, upwards(ex.Current()));
    return c;
}

// The closed outline at distance `half` on both sides of an open wire in
// the XY plane, with square ends. Segments that meet at a kink are joined by
// a straight edge on each side.
TopoDS_Wire offset_outline(const TopoDS_Wire& centre, double half, const Entity& owner) {
    std::vector<Handle(Geom_Curve)> curves;
    for (BRepTools_WireExplorer ex(centre); ex.More(); ex.Next()) {
        double f, l;
        Handle(Geom_Curve) c = BRep_Tool::Curve(ex.Current(), f, l);
        if (c.IsNull()) fail(owner, "the centre line has a segment without curve");
        Handle(Geom_TrimmedCurve) t = new Geom_TrimmedCurve(c, f, l);
        if (ex.Current().Orientation() == TopAbs_REVERSED) t->Reverse();
        curves.push_back(t);
    }
    if (curves.empty()) fail(owner, "the centre line is empty");
    auto side = [&](double offset) {
        std::vector<TopoDS_Edge> edges;
        gp_Pnt last;
        bool have_last = false;
        for (const Handle(Geom_Curve)& c : curves) {
            Handle(Geom_Curve) oc = new Geom_OffsetCurve(c, offset, gp_Dir(0, 0, 1));
            if (c->DynamicType() != STANDARD_TYPE(Geom_TrimmedCurve) ||
                Handle(Geom_TrimmedCurve)::DownCast(c)->BasisCurve()->DynamicType() != STANDARD_TYPE(Geom_Line)) {
                // Offsets of conics and splines are approximated as splines
                // so that later steps (extrusion, checks) handle them.
                GeomConvert_ApproxCurve approx(oc, Precision::Confusion() * 10, GeomAbs_C2, 200, 9);
                if (approx.HasResult()) oc = approx.Curve();
            }
            gp_Pnt a = oc->Value(oc->FirstParameter());
            if (have_last && last.Distance(a) > Precision::Confusion())
                edges.push_back(BRepBuilderAPI_MakeEdge(last, a).Edge());
            edges.push_back(BRepBuilderAPI_MakeEdge(oc).Edge());
            last = oc->Value(oc->LastParameter());
            have_last = true;
        }
        return edges;
    };
    std::vector<TopoDS_Edge> a = side(half), b = side(-half);
    BRepBuilderAPI_MakeWire mw;
    for (const TopoDS_Edge& e : a) mw.Add(e);
    auto end_of = [](const TopoDS_Edge& e, bool last) {
        TopoDS_Vertex v0, v1;
        TopExp::Vertices(e, v0, v1, true);
        return BRep_Tool::Pnt(last ? v1 : v0);
    };
    mw.Add(BRepBuilderAPI_MakeEdge(end_of(a.back(), true), end_of(b.back(), true)).Edge());
    for (auto it = b.rbegin(); it != b.rend(); ++it) mw.Add(TopoDS::Edge(it->Reversed()));
    mw.Add(BRepBuilderAPI_MakeEdge(end_of(b.front(), false), end_of(a.front(), false)).Edge());
    if (!mw.IsDone()) fail(owner, "the offset outline does not close");
    return mw.Wire();
}

TopoDS_Wire circle_wire(double r, const Entity& owner) {
    if (!(r > 0) || !std::isfinite(r)) damaged(owner, "the radius must be positive");
    gp_Circ c(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), r);
    return BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(c).Edge()).Wire();
}

TopoDS_Wire rectangle(double x, double y, double r, const Entity& owner, double tol) {
    if (!(x > 0) || !(y > 0)) damaged(owner, "the dimensions must be positive");
    std::vector<ProfileP2> p{{-x / 2, -y / 2}, {x / 2, -y / 2}, {x / 2, y / 2}, {-x / 2, y / 2}};
    return rounded_outline(p, std::vector<double>(4, r), owner, tol);
}

// One flange (or leg) face with a slope: thickness at the toe and at the root
// of an outstand when `tf` is measured `from_toe` in from the toe. Rolled
// sections of sloped flanges state their thickness half-way across the
// flange's width from its toe (EN 10365: b/4 for an I or T, whose flange
// reaches b/2 either side of the web, b/2 for a channel): their tables'
// areas are those sections' within a few tenths of a per cent, and 1 to 2 %
// short of a section whose thickness stands half-way along the outstand.
void sloped(double tf, double slope, double outstand, double from_toe, double& toe, double& root) {
    const double k = std::tan(slope);
    toe = tf - k * from_toe;
    root = tf + k * (outstand - from_toe);
}

}  // namespace

TopoDS_Shape Builder::profile(const Entity& p) {
    if (const auto it = profile_cache_.find(p.id()); it != profile_cache_.end()) return it->second;
    TopoDS_Shape built = profile_raw(p);
    profile_cache_.emplace(p.id(), built);
    return built;
}

TopoDS_Shape Builder::profile_raw(const Entity& p) {
    Depth guard(*this, p);
    try {
        auto num = [&](std::string_view attr) {
            Value v = p.get(attr);
            if (v.is_none()) fail(p, std::string(attr) + " is not set");
            double d = v.as_double();
            if (!std::isfinite(d)) damaged(p, std::string(attr) + " is not finite");
            return d;
        };
        auto opt = [&](std::string_view attr, double fallback = 0.0) {
            if (!p.has_attribute(attr)) return fallback;
            Value v = p.get(attr);
            if (v.is_none()) return fallback;
            double d = v.as_double();
            return std::isfinite(d) ? d : fallback;
        };
        auto positive = [&](double v, const char* what) {
            if (!(v > 0)) damaged(p, std::string(what) + " must be positive");
            return v;
        };
        const std::string_view type = p.is_a();
        TopoDS_Shape shape;
        const double tol = tol_;

        if (type == "IfcRectangleProfileDef") {
            shape = planar_face(rectangle(num("XDim"), num("YDim"), 0.0, p, tol), {}, p);
        } else if (type == "IfcRoundedRectangleProfileDef") {
            shape = planar_face(rectangle(num("XDim"), num("YDim"), opt("RoundingRadius"), p, tol), {}, p);
        } else if (type == "IfcRectangleHollowProfileDef") {
            const double x = num("XDim"), y = num("YDim"), t = positive(num("WallThickness"), "WallThickness");
            if (2 * t >= std::min(x, y)) fail(p, "the wall is thicker than half the section");
            TopoDS_Wire outer = rectangle(x, y, opt("OuterFilletRadius"), p, tol);
            TopoDS_Wire inner = rectangle(x - 2 * t, y - 2 * t, opt("InnerFilletRadius"), p, tol);
            shape = planar_face(outer, {inner}, p);
        } else if (type == "IfcCircleProfileDef") {
            shape = planar_face(circle_wire(num("Radius"), p), {}, p);
        } else if (type == "IfcCircleHollowProfileDef") {
            const double r = num("Radius"), t = positive(num("WallThickness"), "WallThickness");
            if (t >= r) fail(p, "the wall is thicker than the radius");
            shape = planar_face(circle_wire(r, p), {circle_wire(r - t, p)}, p);
        } else if (type == "IfcEllipseProfileDef") {
            double a = positive(num("SemiAxis1"), "SemiAxis1"), b = positive(num("SemiAxis2"), "SemiAxis2");
            gp_Ax2 ax(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), gp_Dir(1, 0, 0));
            if (b > a) {
                ax = gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1), gp_Dir(0, 1, 0));
                std::swap(a, b);
            }
            TopoDS_Wire w = BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Elips(ax, a, b)).Edge()).Wire();
            shape = planar_face(w, {}, p);
        } else if (type == "IfcIShapeProfileDef" || type == "IfcAsymmetricIShapeProfileDef") {
            double bb, tfb, rb, eb = 0, sb = 0, bt, tft, rt, et = 0, st = 0;
            const double h = positive(num("OverallDepth"), "OverallDepth");
            const double tw = positive(num("WebThickness"), "WebThickness");
            if (type == "IfcIShapeProfileDef") {
                bb = bt = num("OverallWidth");
                tfb = tft = num("FlangeThickness");
                rb = rt = opt("FilletRadius");
                eb = et = opt("FlangeEdgeRadius");
                sb = st = angle(opt("FlangeSlope"));
            } else if (p.has_attribute("BottomFlangeWidth")) {
                bb = num("BottomFlangeWidth");
                tfb = num("BottomFlangeThickness");
                rb = opt("BottomFlangeFilletRadius");
                eb = opt("BottomFlangeEdgeRadius");
                sb = angle(opt("BottomFlangeSlope"));
                bt = num("TopFlangeWidth");
                tft = opt("TopFlangeThickness", tfb);
                rt = opt("TopFlangeFilletRadius", rb);
                et = opt("TopFlangeEdgeRadius");
                st = angle(opt("TopFlangeSlope"));
            } else {  // IFC2X3: the bottom flange as in the plain I-shape
                bb = num("OverallWidth");
                tfb = num("FlangeThickness");
                rb = opt("FilletRadius");
                bt = num("TopFlangeWidth");
                tft = opt("TopFlangeThickness", tfb);
                rt = opt("TopFlangeFilletRadius", rb);
            }
            positive(bb, "the flange width");
            positive(bt, "the flange width");
            if (tw >= std::min(bb, bt) || tfb + tft >= h) fail(p, "inconsistent dimensions");
            double tb_toe, tb_root, tt_toe, tt_root;
            sloped(tfb, sb, (bb - tw) / 2, bb / 4, tb_toe, tb_root);
            sloped(tft, st, (bt - tw) / 2, bt / 4, tt_toe, tt_root);
            const double y0 = -h / 2, y1 = h / 2;
            std::vector<ProfileP2> pts{{-bb / 2, y0},          {bb / 2, y0},          {bb / 2, y0 + tb_toe},
                                {tw / 2, y0 + tb_root}, {tw / 2, y1 - tt_root}, {bt / 2, y1 - tt_toe},
                                {bt / 2, y1},           {-bt / 2, y1},          {-bt / 2, y1 - tt_toe},
                                {-tw / 2, y1 - tt_root}, {-tw / 2, y0 + tb_root}, {-bb / 2, y0 + tb_toe}};
            std::vector<double> r{0, 0, eb, rb, rt, et, 0, 0, et, rt, rb, eb};
            shape = planar_face(rounded_outline(pts, r, p, tol), {}, p);
        } else if (type == "IfcLShapeProfileDef") {
            const double d = positive(num("Depth"), "Depth");
            const double w = p.get("Width").is_none() ? d : positive(num("Width"), "Width");
            const double t = positive(num("Thickness"), "Thickness");
            if (t >= std::min(d, w)) fail(p, "the leg is thicker than the section");
            const double r = opt("FilletRadius"), e = opt("EdgeRadius"), slope = angle(opt("LegSlope"));
            // Legs along -x (vertical) and -y (horizontal); inner faces may slope.
            double th_toe, th_root, tv_toe, tv_root;
            sloped(t, slope, w - t, (w - t) / 2, th_toe, th_root);
            sloped(t, slope, d - t, (d - t) / 2, tv_toe, tv_root);
            const double x0 = -w / 2, y0 = -d / 2;
            // Inner corner: where the two inner faces meet.
            const double k = std::tan(slope);
            // Horizontal leg inner face: y = y0 + th_toe + (x_toe - x) * k, x_toe = w/2.
            // Vertical leg inner face: x = x0 + tv_toe + (y_toe - y) * k, y_toe = d/2.
            double cx = x0 + tv_root, cy = y0 + th_root;
            if (std::abs(k) > 1e-12) {
                for (int it = 0; it < 50; ++it) {  // fixed point of the two lines
                    cy = y0 + th_toe + (w / 2 - cx) * k;
                    cx = x0 + tv_toe + (d / 2 - cy) * k;
                }
            } else {
                cx = x0 + t;
                cy = y0 + t;
            }
            std::vector<ProfileP2> pts{{x0, y0}, {w / 2, y0}, {w / 2, y0 + th_toe}, {cx, cy}, {x0 + tv_toe, d / 2}, {x0, d / 2}};
            shape = planar_face(rounded_outline(pts, {0, 0, e, r, e, 0}, p, tol), {}, p);
        } else if (type == "IfcUShapeProfileDef") {
            const double h = positive(num("Depth"), "Depth"), b = positive(num("FlangeWidth"), "FlangeWidth");
            const double tw = positive(num("WebThickness"), "WebThickness");
            const double tf = positive(num("FlangeThickness"), "FlangeThickness");
            if (tw >= b || 2 * tf >= h) fail(p, "inconsistent dimensions");
            const double r = opt("FilletRadius"), e = opt("EdgeRadius"), slope = angle(opt("FlangeSlope"));
            double toe, root;
            sloped(tf, slope, b - tw, b / 2, toe, root);
            const double x0 = -b / 2, y0 = -h / 2;
            std::vector<ProfileP2> pts{{x0, y0},           {b / 2, y0},           {b / 2, y0 + toe},    {x0 + tw, y0 + root},
                                {x0 + tw, -y0 - root}, {b / 2, -y0 - toe}, {b / 2, -y0},        {x0, -y0}};
            shape = planar_face(rounded_outline(pts, {0, 0, e, r, r, e, 0, 0}, p, tol), {}, p);
        } else if (type == "IfcTShapeProfileDef") {
            const double h = positive(num("Depth"), "Depth"), b = positive(num("FlangeWidth"), "FlangeWidth");
            const double tw = positive(num("WebThickness"), "WebThickness");
            const double tf = positive(num("FlangeThickness"), "FlangeThickness");
            if (tw >= b || tf >= h) fail(p, "inconsistent dimensions");
            const double r = opt("FilletRadius"), fe = opt("FlangeEdgeRadius"), we = opt("WebEdgeRadius");
            const double ws = angle(opt("WebSlope")), fs = angle(opt("FlangeSlope"));
            double f_toe, f_root;
            sloped(tf, fs, (b - tw) / 2, b / 4, f_toe, f_root);
            // The web: WebThickness half-way down, wider at the flange.
            const double web_len = h - tf;
            const double w_root = tw / 2 + std::tan(ws) * web_len / 2, w_toe = tw / 2 - std::tan(ws) * web_len / 2;
            const double y0 = -h / 2, y1 = h / 2;
            std::vector<ProfileP2> pts{{-w_toe, y0},          {w_toe, y0},  {w_root, y1 - f_root}, {b / 2, y1 - f_toe},
                                {b / 2, y1},           {-b / 2, y1}, {-b / 2, y1 - f_toe},  {-w_root, y1 - f_root}};
            shape = planar_face(rounded_outline(pts, {we, we, r, fe, 0, 0, fe, r}, p, tol), {}, p);
        } else if (type == "IfcCShapeProfileDef") {
            const double h = positive(num("Depth"), "Depth"), b = positive(num("Width"), "Width");
            const double t = positive(num("WallThickness"), "WallThickness");
            const double g = num("Girth");
            if (2 * t >= std::min(h, b) || g < 0 || g > h / 2) fail(p, "inconsistent dimensions");
            const double ri = opt("InternalFilletRadius"), ro = ri > 0 ? ri + t : 0.0;
            const double x0 = -b / 2, x1 = b / 2, y0 = -h / 2, y1 = h / 2;
            std::vector<ProfileP2> pts;
            std::vector<double> r;
            if (g > t) {
                pts = {{x0, y0},         {x1, y0},         {x1, y0 + g},     {x1 - t, y0 + g}, {x1 - t, y0 + t}, {x0 + t, y0 + t},
                       {x0 + t, y1 - t}, {x1 - t, y1 - t}, {x1 - t, y1 - g}, {x1, y1 - g},     {x1, y1},         {x0, y1}};
                r = {ro, ro, 0, 0, ri, ri, ri, ri, 0, 0, ro, ro};
            } else {  // no lips: a plain channel of constant wall
                pts = {{x0, y0}, {x1, y0}, {x1, y0 + t}, {x0 + t, y0 + t}, {x0 + t, y1 - t}, {x1, y1 - t}, {x1, y1}, {x0, y1}};
                r = {ro, 0, 0, ri, ri, 0, 0, ro};
            }
            shape = planar_face(rounded_outline(pts, r, p, tol), {}, p);
        } else if (type == "IfcZShapeProfileDef") {
            const double h = positive(num("Depth"), "Depth"), b = positive(num("FlangeWidth"), "FlangeWidth");
            const double tw = positive(num("WebThickness"), "WebThickness");
            const double tf = positive(num("FlangeThickness"), "FlangeThickness");
            if (tw >= b || 2 * tf >= h) fail(p, "inconsistent dimensions");
            const double r = opt("FilletRadius"), e = opt("EdgeRadius");
            const double y0 = -h / 2, y1 = h / 2;
            // Bottom flange towards +x, top flange towards -x.
            std::vector<ProfileP2> pts{{-tw / 2, y0},      {b - tw / 2, y0}, {b - tw / 2, y0 + tf}, {tw / 2, y0 + tf},
                                {tw / 2, y1},       {tw / 2 - b, y1}, {tw / 2 - b, y1 - tf}, {-tw / 2, y1 - tf}};
            shape = planar_face(rounded_outline(pts, {0, 0, e, r, 0, 0, e, r}, p, tol), {}, p);
        } else if (type == "IfcTrapeziumProfileDef") {
            const double bx = positive(num("BottomXDim"), "BottomXDim"), tx = positive(num("TopXDim"), "TopXDim");
            const double y = positive(num("YDim"), "YDim"), off = num("TopXOffset");
            std::vector<ProfileP2> pts{{-bx / 2, -y / 2}, {bx / 2, -y / 2}, {-bx / 2 + off + tx, y / 2}, {-bx / 2 + off, y / 2}};
            shape = planar_face(rounded_outline(pts, {}, p, tol), {}, p);
        } else if (type == "IfcArbitraryClosedProfileDef" || type == "IfcArbitraryProfileDefWithVoids") {
            const Entity* outer = p.get("OuterCurve").as_entity();
            if (!outer) fail(p, "no outer curve");
            std::vector<TopoDS_Wire> holes;
            if (type == "IfcArbitraryProfileDefWithVoids")
                for (const Entity* c : p.get("InnerCurves").as_entities()) holes.push_back(closed_wire(*c));
            shape = face_with_voids(closed_wire(*outer), holes, p, tol);
        } else if (type == "IfcCenterLineProfileDef") {
            const Entity* curve = p.get("Curve").as_entity();
            if (!curve) fail(p, "no centre line");
            const double t = positive(num("Thickness"), "Thickness");
            // The area within half the thickness of a straight-segmented
            // centre line, with square ends and mitred corners.
            TopoDS_Wire centre = wire(*curve);
            bool straight = true;
            for (BRepTools_WireExplorer ex(centre); ex.More(); ex.Next())
                if (BRepAdaptor_Curve(ex.Current()).GetType() != GeomAbs_Line) straight = false;
            if (!straight) {
                shape = planar_face(offset_outline(centre, t / 2, p), {}, p);
            }
            std::vector<ProfileP2> line;
            for (BRepTools_WireExplorer ex(centre); straight && ex.More(); ex.Next()) {
                gp_Pnt a = BRep_Tool::Pnt(ex.CurrentVertex());
                if (line.empty()) line.push_back({a.X(), a.Y()});
                TopoDS_Vertex v0, v1;
                TopExp::Vertices(ex.Current(), v0, v1, true);
                gp_Pnt b = BRep_Tool::Pnt(v1);
                line.push_back({b.X(), b.Y()});
            }
            if (!straight) {
                // built above
            } else if (line.size() < 2) {
                fail(p, "the centre line is too short");
            } else {
            const size_t n = line.size();
            std::vector<ProfileP2> normal(n - 1);
            for (size_t k = 0; k + 1 < n; ++k) {
                ProfileP2 d = unit_vec(line[k + 1] - line[k]);
                normal[k] = {-d.y, d.x};
            }
            std::vector<ProfileP2> left, right;
            for (size_t k = 0; k < n; ++k) {
                ProfileP2 m = k == 0 ? normal[0] : k + 1 == n ? normal[n - 2] : unit_vec(normal[k - 1] + normal[k]);
                const ProfileP2 nk = k == 0 ? normal[0] : normal[k - 1];
                const double c = m.x * nk.x + m.y * nk.y;
                if (c < 1e-3) fail(p, "the centre line folds back on itself");
                const ProfileP2 off = m * (t / 2 / c);
                left.push_back(line[k] + off);
                right.push_back(line[k] - off);
            }
            std::vector<ProfileP2> outline = left;
            outline.insert(outline.end(), right.rbegin(), right.rend());
            shape = planar_face(rounded_outline(outline, {}, p, tol), {}, p);
            }
        } else if (type == "IfcDerivedProfileDef" || type == "IfcMirroredProfileDef") {
            const Entity* parent = p.get("ParentProfile").as_entity();
            if (!parent) fail(p, "no parent profile");
            TopoDS_Shape base = profile(*parent);
            Mat4 m = Mat4::Identity();
            Value op = p.get("Operator");
            if (op.kind() == Value::Kind::Entity) {
                m = cartesian_transformation(op.as_entity());
            } else if (type == "IfcMirroredProfileDef") {
                m(0, 0) = -1.0;  // mirrored about the profile's y axis
            }
            shape = transformed(base, m);
        } else if (type == "IfcCompositeProfileDef") {
            // The pieces that meet one another united, each set in one
            // operation (the kernel intersects them all at once rather than
            // each with the union of those before it). A piece whose box
            // lies apart from every other's, beyond the fuzzy tolerance,
            // shares no point with them: the union keeps it as it is, and
            // so it is taken without the kernel's intersections.
            std::vector<TopoDS_Shape> parts;
            for (const Entity* part : p.get("Profiles").as_entities()) parts.push_back(profile(*part));
            if (parts.empty()) fail(p, "no profiles");
            std::vector<Bnd_Box> boxes(parts.size());
            for (size_t k = 0; k < parts.size(); ++k) {
                BRepBndLib::Add(parts[k], boxes[k]);
                boxes[k].Enlarge(10 * tol);
            }
            const std::vector<std::vector<size_t>> sets = meeting_sets(boxes, 0.0);
            std::vector<TopoDS_Shape> united;
            for (const std::vector<size_t>& set : sets) {
                if (set.size() == 1) {
                    united.push_back(parts[set[0]]);
                    continue;
                }
                // Two faces whose outlines cross cleanly are split along
                // the crossings without the kernel's general intersection.
                if (set.size() == 2) {
                    TopoDS_Shape split = overlay_faces(parts[set[0]], parts[set[1]], tol);
                    if (!split.IsNull()) {
                        united.push_back(split);
                        continue;
                    }
                }
                TopTools_ListOfShape first, others;
                for (size_t k : set) (first.IsEmpty() ? first : others).Append(parts[k]);
                BRepAlgoAPI_Fuse fuse;
                fuse.SetArguments(first);
                fuse.SetTools(others);
                fuse.SetFuzzyValue(tol);
                fuse.SetToFillHistory(false);
                fuse.Build();
                if (!fuse.IsDone()) fail(p, "the profiles cannot be united");
                united.push_back(fuse.Shape());
            }
            if (united.size() == 1) {
                shape = united.front();
            } else {
                TopoDS_Compound c;
                BRep_Builder bb;
                bb.MakeCompound(c);
                for (const TopoDS_Shape& u : united) {
                    if (u.ShapeType() != TopAbs_COMPOUND) {
                        bb.Add(c, u);
                        continue;
                    }
                    for (TopoDS_Iterator it(u); it.More(); it.Next()) bb.Add(c, it.Value());
                }
                shape = c;
            }
        } else if (type == "IfcArbitraryOpenProfileDef") {
            const Entity* curve = p.get("Curve").as_entity();
            if (!curve) fail(p, "no curve");
            shape = wire(*curve);  // extrudes to a surface
        } else {
            fail(p, "unsupported profile type");
        }

        // The profile's own position in the plane.
        if (p.has_attribute("Position")) {
            Value pos = p.get("Position");
            if (pos.kind() == Value::Kind::Entity) shape = transformed(shape, axis2placement(pos.as_entity()));
        }
        return upwards(shape);
    } catch (const Standard_Failure& e) {
        fail(p, std::string("kernel failure: ") + e.GetMessageString());
    } catch (const base::ValueError& e) {
        fail(p, std::string("malformed attribute: ") + e.what());
    }
}

}  // namespace ifc::geom
