// Through-holes built directly: a prismatic opening whose axis is normal to
// two parallel planar faces of a solid, passing beyond both, whose section
// lies inside both faces away from their edges and which meets no other face
// of the solid, is cut by giving the two faces an inner boundary and adding
// the hole's wall. That is the usual bolt hole through a web, flange or
// plate; it gives the same solid as the general boolean at a fraction of
// its cost. A pocket (a recess) is the same with one face: the prism enters
// through it, meets no other face and ends inside, where its end becomes the
// pocket's floor. Anything else goes to the boolean.

#include <optional>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepClass_FaceClassifier.hxx>
#include <BRepLib.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools.hxx>
#include <gp_Cylinder.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include "ifc/geom/holes.hpp"

#include "ifc/geom/builder.hpp"

namespace ifc::geom {
namespace {

// Newell normal of a wire as traversed, from a few points per edge.
gp_XYZ wire_normal(const TopoDS_Wire& w) {
    std::vector<gp_Pnt> pts;
    for (BRepTools_WireExplorer ex(w); ex.More(); ex.Next()) {
        BRepAdaptor_Curve c(ex.Current());
        const bool rev = ex.Current().Orientation() == TopAbs_REVERSED;
        const double f = c.FirstParameter(), l = c.LastParameter();
        const int n = c.GetType() == GeomAbs_Line ? 1 : 8;
        for (int k = 0; k < n; ++k) {
            const double t = static_cast<double>(k) / n;
            pts.push_back(c.Value(rev ? l - (l - f) * t : f + (l - f) * t));
        }
    }
    return newell_normal(pts);
}

// The plane of a face and its outward normal in the solid. (The surface
// alone: the face's bounds in its parameters, which the adaptor would
// otherwise compute over every edge of every hole, are not needed.)
bool plane_of(const TopoDS_Face& f, gp_Pln& pln, gp_Dir& outward) {
    BRepAdaptor_Surface s(f, false);
    if (s.GetType() != GeomAbs_Plane) return false;
    pln = s.Plane();
    outward = pln.Axis().Direction();
    if (f.Orientation() == TopAbs_REVERSED) outward.Reverse();
    return true;
}

// The wires of a face with their boxes; those of `known` (the face's wires
// before a hole was added) are taken over where they are the same wire.
std::vector<BoxedWire> boxed_wires(const TopoDS_Face& face, std::vector<BoxedWire> known) {
    std::vector<BoxedWire> out;
    size_t next = 0;
    for (TopExp_Explorer wx(face.Oriented(TopAbs_FORWARD), TopAbs_WIRE); wx.More(); wx.Next()) {
        const TopoDS_Wire& w = TopoDS::Wire(wx.Current());
        if (next < known.size() && known[next].wire.IsEqual(w)) {
            out.push_back(std::move(known[next++]));
            continue;
        }
        BoxedWire b;
        b.wire = w;
        for (TopExp_Explorer ex(w, TopAbs_EDGE); ex.More(); ex.Next()) {
            Bnd_Box eb;
            BRepBndLib::Add(ex.Current(), eb);
            b.box.Add(eb);
            b.edges.emplace_back(ex.Current(), eb);
        }
        out.push_back(std::move(b));
    }
    return out;
}

// Is the section (a planar face in the face's plane) strictly inside the
// face, clear of all its boundaries? `wires`: the face's, with their boxes
// (filled here when empty).
bool inside(const TopoDS_Face& face, std::vector<BoxedWire>& wires, const TopoDS_Face& section, double tol) {
    // Only the edges near the section can come close to it.
    Bnd_Box near;
    BRepBndLib::Add(section, near);
    near.Enlarge(20 * tol);
    TopoDS_Compound edges;
    BRep_Builder bb;
    bb.MakeCompound(edges);
    int n = 0;
    const TopoDS_Face forward = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
    if (wires.empty()) wires = boxed_wires(forward, {});
    for (const BoxedWire& bw : wires) {
        if (bw.box.IsOut(near)) continue;  // so is every edge of it
        for (const auto& [edge, eb] : bw.edges) {
            if (eb.IsOut(near)) continue;
            bb.Add(edges, edge);
            ++n;
        }
    }
    const TopoDS_Wire w = BRepTools::OuterWire(section);
    if (n > 0) {
        BRepExtrema_DistShapeShape dist(w, edges);
        if (!dist.IsDone() || dist.Value() <= 10 * tol) return false;
    }
    TopExp_Explorer v(w, TopAbs_VERTEX);
    if (!v.More()) return false;
    const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(v.Current()));
    // The section is clear of every boundary, so one of its points tells.
    // A boundary whose box lies away from the point cannot hold it: the
    // point is classified against the outline and the holes around it only
    // (a face drilled many times has many holes, and the classifier walks
    // every edge it is given). Away from the outline's box (the largest)
    // the point is outside.
    size_t outline = 0;
    for (size_t k = 1; k < wires.size(); ++k)
        if (wires[k].box.SquareExtent() > wires[outline].box.SquareExtent()) outline = k;
    std::vector<const TopoDS_Wire*> around;
    for (size_t k = 0; k < wires.size(); ++k) {
        Bnd_Box b = wires[k].box;
        b.Enlarge(10 * tol);
        if (!b.IsOut(p)) around.push_back(&wires[k].wire);
        else if (k == outline) return false;
    }
    if (around.size() == wires.size()) {
        BRepClass_FaceClassifier cls(face, p, tol);
        return cls.State() == TopAbs_IN;
    }
    TopLoc_Location loc;
    const Handle(Geom_Surface)& surface = BRep_Tool::Surface(forward, loc);
    TopoDS_Face part;
    bb.MakeFace(part, surface, loc, BRep_Tool::Tolerance(forward));
    for (const TopoDS_Wire* wire : around) bb.Add(part, *wire);
    BRepClass_FaceClassifier cls(part, p, tol);
    return cls.State() == TopAbs_IN;
}

// The face with `hole` added as an inner boundary (turned clockwise about
// the face's surface).
TopoDS_Face with_hole(const TopoDS_Face& f, TopoDS_Wire hole) {
    TopoDS_Face forward = TopoDS::Face(f.Oriented(TopAbs_FORWARD));
    gp_Pln pln;
    gp_Dir unused;
    plane_of(forward, pln, unused);
    if (wire_normal(hole).Dot(pln.Axis().Direction().XYZ()) > 0) hole.Reverse();
    BRepBuilderAPI_MakeFace mf(forward);
    mf.Add(hole);
    TopoDS_Face out = mf.Face();
    // Stored curves on the plane spare every later classification of the
    // face from projecting the hole's edges again.
    for (TopExp_Explorer ex(hole, TopAbs_EDGE); ex.More(); ex.Next())
        BRepLib::BuildPCurveForEdgeOnPlane(TopoDS::Edge(ex.Current()), out);
    out.Orientation(f.Orientation());
    return out;
}

// A face's term of the divergence theorem's volume about the origin,
// (1/3) of the integral of x . n over it, n pointing out of the solid, from
// the face's own geometry: a plane ((1/3) (n . q) times its area: of its
// polygon when its edges are straight, else by the kernel's integration of
// the area), or a piece of a cylinder between two circles and lines along
// its axis (the integral in closed form over its angles and heights). None
// for another surface.
std::optional<double> face_term(const TopoDS_Face& f) {
    BRepAdaptor_Surface s(f, false);
    const bool reversed = f.Orientation() == TopAbs_REVERSED;
    if (s.GetType() == GeomAbs_Plane) {
        int wires = 0;
        for (TopExp_Explorer w(f, TopAbs_WIRE); w.More(); w.Next()) ++wires;
        if (wires == 1) {
            std::vector<gp_Pnt> pts;
            bool straight = true;
            for (BRepTools_WireExplorer ex(BRepTools::OuterWire(f), f); ex.More() && straight; ex.Next()) {
                straight = BRepAdaptor_Curve(ex.Current()).GetType() == GeomAbs_Line;
                pts.push_back(BRep_Tool::Pnt(ex.CurrentVertex()));
            }
            if (straight && pts.size() >= 3) {
                // Newell's vector: twice the area along the loop's normal,
                // the loop running counter-clockwise about the face's side.
                gp_XYZ area2(0, 0, 0);
                for (size_t i = 0; i < pts.size(); ++i) area2 += pts[i].XYZ().Crossed(pts[(i + 1) % pts.size()].XYZ());
                return area2.Dot(pts[0].XYZ()) / 6;
            }
        }
        gp_Pln pln;
        gp_Dir out;
        plane_of(f, pln, out);
        GProp_GProps p;
        BRepGProp::SurfaceProperties(f, p);
        return gp_Vec(pln.Location().XYZ()).Dot(gp_Vec(out)) * std::abs(p.Mass()) / 3;
    }
    if (s.GetType() == GeomAbs_Cylinder) {
        const gp_Cylinder cyl = s.Cylinder();
        const gp_Ax3& ax = cyl.Position();
        for (TopExp_Explorer ex(f, TopAbs_EDGE); ex.More(); ex.Next()) {
            BRepAdaptor_Curve c(TopoDS::Edge(ex.Current()));
            if (c.GetType() == GeomAbs_Circle) {
                if (!c.Circle().Axis().Direction().IsParallel(ax.Direction(), 1e-9)) return std::nullopt;
            } else if (c.GetType() == GeomAbs_Line) {
                if (!c.Line().Direction().IsParallel(ax.Direction(), 1e-9)) return std::nullopt;
            } else {
                return std::nullopt;
            }
        }
        double u0, u1, v0, v1;
        BRepTools::UVBounds(f, u0, u1, v0, v1);
        const double r = cyl.Radius();
        const gp_XYZ p0 = ax.Location().XYZ(), X = ax.XDirection().XYZ(), Y = ax.YDirection().XYZ();
        // x . n over the surface (its normal points away from the axis in a
        // right-handed frame): r + p0 . (X cos u + Y sin u), over r du dv.
        const double hand = ax.Direct() ? 1.0 : -1.0;
        const double integral =
            r * (v1 - v0) *
            (r * (u1 - u0) + p0.Dot(X) * (std::sin(u1) - std::sin(u0)) - p0.Dot(Y) * (std::cos(u1) - std::cos(u0)));
        return (reversed ? -1.0 : 1.0) * hand * integral / 3;
    }
    return std::nullopt;
}

}  // namespace

bool Drill::init(const TopoDS_Shape& base) {
    original_ = base;
    TopExp_Explorer solids(base, TopAbs_SOLID);
    if (!solids.More()) return false;
    const TopoDS_Shape solid = solids.Current();
    solids.Next();
    if (solids.More()) return false;  // several solids: left to the boolean
    int shells = 0;
    for (TopExp_Explorer ex(solid, TopAbs_SHELL); ex.More(); ex.Next()) ++shells;
    if (shells != 1) return false;
    for (TopExp_Explorer ex(solid, TopAbs_FACE); ex.More(); ex.Next()) {
        Bnd_Box b;
        BRepBndLib::Add(ex.Current(), b);
        faces_.push_back({TopoDS::Face(ex.Current()), b});
    }
    initial_ = faces_.size();
    return true;
}

void Drill::opening(size_t k, double area) {
    if (k >= initial_) return;  // a face the holes made: measured as it ends up
    for (auto& o : opened_)
        if (o.first == k) {
            o.second += area;
            return;
        }
    opened_.emplace_back(k, area);
}

std::optional<double> Drill::volume_change(double* magnitude) const {
    // The divergence theorem's volume is a sum of one term per face, about
    // the origin: for a plane (1/3) (n . q) times its area, so a hole of
    // area A in a face of the base changes that face's term by
    // -(1/3) (n . q) A; the faces the holes added are measured whole.
    double change = 0, size = 0;
    auto add = [&](double t) {
        change += t;
        size += std::abs(t);
    };
    for (const auto& [k, area] : opened_) {
        gp_Pln pln;
        gp_Dir out;
        if (!plane_of(faces_[k].face, pln, out)) return std::nullopt;
        add(-gp_Vec(pln.Location().XYZ()).Dot(gp_Vec(out)) * area / 3);
    }
    for (size_t k = initial_; k < faces_.size(); ++k) {
        const std::optional<double> t = face_term(faces_[k].face);
        if (!t) return std::nullopt;
        add(*t);
    }
    if (magnitude) *magnitude = size;
    return change;
}

bool Drill::hole(const TopoDS_Face& section, double area, const gp_Dir& d, double depth, double tol) {
    if (faces_.empty()) return false;
    gp_Pln spln;
    gp_Dir snormal;
    if (!plane_of(section, spln, snormal) || std::abs(snormal.Dot(d)) < 1 - 1e-9) return false;
    const gp_Pnt s0 = spln.Location();
    // The space the prism sweeps.
    Bnd_Box tool;
    BRepBndLib::Add(section, tool);
    gp_Trsf far;
    far.SetTranslation(gp_Vec(d) * depth);
    BRepBndLib::Add(section.Moved(TopLoc_Location(far)), tool);
    tool.Enlarge(10 * tol);
    std::vector<size_t> hit;
    for (size_t k = 0; k < faces_.size(); ++k)
        if (!faces_[k].box.IsOut(tool)) hit.push_back(k);
    if (hit.size() == 1) return pocket(section, area, d, depth, tol, hit[0]);
    if (hit.size() != 2) return false;
    struct Side {
        size_t index;
        double at;  // along d from the section's start
    } side[2];
    for (int i = 0; i < 2; ++i) {
        gp_Pln pln;
        gp_Dir out;
        if (!plane_of(faces_[hit[static_cast<size_t>(i)]].face, pln, out)) return false;
        if (std::abs(out.Dot(d)) < 1 - 1e-9) return false;
        side[i] = {hit[static_cast<size_t>(i)], gp_Vec(s0, pln.Location()).Dot(gp_Vec(d))};
    }
    if (side[0].at > side[1].at) std::swap(side[0], side[1]);
    const double a = side[0].at, b = side[1].at;
    if (a <= 10 * tol || b >= depth - 10 * tol || b - a <= 10 * tol) return false;
    // Material between the two faces: the near one faces back, the far one ahead.
    {
        gp_Pln p;
        gp_Dir o0, o1;
        plane_of(faces_[side[0].index].face, p, o0);
        plane_of(faces_[side[1].index].face, p, o1);
        if (o0.Dot(d) > 0 || o1.Dot(d) < 0) return false;
    }
    auto at = [&](double s) {
        gp_Trsf t;
        t.SetTranslation(gp_Vec(d) * s);
        return TopoDS::Face(section.Moved(TopLoc_Location(t)));
    };
    const TopoDS_Face near = at(a);
    if (!inside(faces_[side[0].index].face, faces_[side[0].index].wires, near, tol) ||
        !inside(faces_[side[1].index].face, faces_[side[1].index].wires, at(b), tol))
        return false;

    BRepPrimAPI_MakePrism prism(near, gp_Vec(d) * (b - a));
    if (!prism.IsDone()) return false;
    const TopoDS_Face bottom = TopoDS::Face(prism.FirstShape());
    const TopoDS_Face top = TopoDS::Face(prism.LastShape());
    const TopoDS_Face f0 = with_hole(faces_[side[0].index].face, BRepTools::OuterWire(bottom));
    const TopoDS_Face f1 = with_hole(faces_[side[1].index].face, BRepTools::OuterWire(top));
    std::vector<Face> walls;
    for (TopExp_Explorer ex(prism.Shape(), TopAbs_FACE); ex.More(); ex.Next()) {
        if (ex.Current().IsSame(bottom) || ex.Current().IsSame(top)) continue;
        Bnd_Box bx;
        BRepBndLib::Add(ex.Current(), bx);
        walls.push_back({TopoDS::Face(ex.Current().Reversed()), bx});  // facing into the hole
    }
    opening(side[0].index, area);
    opening(side[1].index, area);
    faces_[side[0].index].face = f0;
    faces_[side[1].index].face = f1;
    faces_[side[0].index].wires = boxed_wires(f0, std::move(faces_[side[0].index].wires));
    faces_[side[1].index].wires = boxed_wires(f1, std::move(faces_[side[1].index].wires));
    faces_.insert(faces_.end(), walls.begin(), walls.end());
    changed_ = true;
    return true;
}

bool Drill::pocket(const TopoDS_Face& section, double area, const gp_Dir& d, double depth, double tol, size_t entry) {
    // One face in the way: the prism enters the solid through it and ends
    // inside, since no other boundary comes near the space it sweeps.
    gp_Pln spln, pln;
    gp_Dir snormal, out;
    if (!plane_of(section, spln, snormal) || !plane_of(faces_[entry].face, pln, out)) return false;
    if (std::abs(out.Dot(d)) < 1 - 1e-9 || out.Dot(d) > 0) return false;  // material ahead of the face
    const double a = gp_Vec(spln.Location(), pln.Location()).Dot(gp_Vec(d));
    if (a <= 10 * tol || a >= depth - 10 * tol) return false;
    gp_Trsf t;
    t.SetTranslation(gp_Vec(d) * a);
    const TopoDS_Face near = TopoDS::Face(section.Moved(TopLoc_Location(t)));
    if (!inside(faces_[entry].face, faces_[entry].wires, near, tol)) return false;
    BRepPrimAPI_MakePrism prism(near, gp_Vec(d) * (depth - a));
    if (!prism.IsDone()) return false;
    const TopoDS_Face mouth = TopoDS::Face(prism.FirstShape());
    const TopoDS_Face f0 = with_hole(faces_[entry].face, BRepTools::OuterWire(mouth));
    std::vector<Face> added;
    for (TopExp_Explorer ex(prism.Shape(), TopAbs_FACE); ex.More(); ex.Next()) {
        if (ex.Current().IsSame(mouth)) continue;
        Bnd_Box bx;
        BRepBndLib::Add(ex.Current(), bx);
        added.push_back({TopoDS::Face(ex.Current().Reversed()), bx});  // walls and floor facing into the pocket
    }
    opening(entry, area);
    faces_[entry].face = f0;
    faces_[entry].wires = boxed_wires(f0, std::move(faces_[entry].wires));
    faces_.insert(faces_.end(), added.begin(), added.end());
    changed_ = true;
    return true;
}

TopoDS_Shape Drill::result() const {
    if (!changed_) return original_;
    BRep_Builder bb;
    TopoDS_Shell shell;
    bb.MakeShell(shell);
    for (const Face& f : faces_) bb.Add(shell, f.face);
    shell.Closed(true);
    TopoDS_Solid solid;
    bb.MakeSolid(solid);
    bb.Add(solid, shell);
    return solid;
}

}  // namespace ifc::geom
