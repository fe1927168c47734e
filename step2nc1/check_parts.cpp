// The comparison of two plates in parts: where both solids are one prism
// (two caps in parallel planes at the same heights, every other face
// square to them) whose cap holds many inner outlines, one boolean over
// all of them grows with the square of their count (a plate of 999
// openings took minutes). The outer outlines are compared as two prisms
// of their own, and the openings in groups whose boxes touch (an opening
// of each, as a rule), each group on its own, as faces in the plane of the
// caps. A few openings of hundreds of edges each (a drilled hole written as
// a polygon) cost the whole boolean as many openings do. Every opening
// must lie clear inside both outer outlines; anything else is left to the
// whole boolean.

#include <algorithm>
#include <cmath>
#include <numeric>

#include <BOPAlgo_PaveFiller.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepTools.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <ElSLib.hxx>
#include <GProp_GProps.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include "base/errors.hpp"
#include "nc1/solid/solid.hpp"
#include "step2nc1/check_detail.hpp"
#include "step2nc1/geom.hpp"

namespace step2nc1 {
namespace {
namespace in_parts {

// Clearance between groups and from the outer outlines (mm).
constexpr double GAP = 0.05;

struct Box2 {
    double lo[2] = {0, 0}, hi[2] = {0, 0};
    bool meets(const Box2& o) const {
        return !(hi[0] < o.lo[0] || o.hi[0] < lo[0] || hi[1] < o.lo[1] || o.hi[1] < lo[1]);
    }
};

// A solid that is one prism along n between heights z0 < z1.
// Its lower cap may be several faces side by side (a solid built in
// strips): each has its outer outline.
struct Prism {
    gp_Pln base;  // the lower cap's plane, its normal n
    double z0 = 0, z1 = 0;
    std::vector<TopoDS_Wire> outers;
    std::vector<TopoDS_Wire> holes;
};

double height_of(const gp_Pln& pl, const gp_Dir& n) { return gp_Vec(pl.Location().XYZ()).Dot(gp_Vec(n)); }

std::optional<gp_Pln> plane_of(const TopoDS_Face& f) {
    const BRepAdaptor_Surface s(f, false);
    if (s.GetType() != GeomAbs_Plane) return std::nullopt;
    return s.Plane();
}

int wires_of(const TopoDS_Face& f) {
    int n = 0;
    for (TopoDS_Iterator it(f); it.More(); it.Next()) n += it.Value().ShapeType() == TopAbs_WIRE;
    return n;
}

size_t edges_of(const TopoDS_Shape& s) {
    size_t n = 0;
    for (TopExp_Explorer ex(s, TopAbs_EDGE); ex.More(); ex.Next()) ++n;
    return n;
}

double area_of(const TopoDS_Shape& s) {
    GProp_GProps g;
    BRepGProp::SurfaceProperties(s, g);
    return g.Mass();
}

// The prism a solid is, along the normal of its face of most outlines; its
// openings at least min_holes or of min_edges edges in all.
std::optional<Prism> prism_of(const TopoDS_Shape& solid, size_t min_holes, size_t min_edges, const gp_Dir* along) {
    const std::vector<TopoDS_Face> faces = faces_of(solid);
    const TopoDS_Face* cap = nullptr;
    int most = 0;
    size_t inner = 0;  // every opening is an inner outline of both caps
    for (const TopoDS_Face& f : faces) {
        const int w = wires_of(f);
        inner += static_cast<size_t>(std::max(w - 1, 0));
        if (w > most) {
            most = w;
            cap = &f;
        }
    }
    if (!cap || (min_holes > 0 && inner == 0)) return std::nullopt;
    const std::optional<gp_Pln> cp = plane_of(*cap);
    if (!cp) return std::nullopt;
    gp_Dir n = cp->Axis().Direction();
    if (along) {
        if (std::abs(n.Dot(*along)) < 1 - 1e-9) return std::nullopt;
        n = *along;
    }
    std::vector<std::pair<double, const TopoDS_Face*>> caps;
    for (const TopoDS_Face& f : faces) {
        const BRepAdaptor_Surface s(f, false);
        if (s.GetType() == GeomAbs_Plane) {
            const double c = s.Plane().Axis().Direction().Dot(n);
            if (std::abs(c) > 1 - 1e-9) caps.emplace_back(height_of(s.Plane(), n), &f);
            else if (std::abs(c) > 1e-9)
                return std::nullopt;
        } else if (s.GetType() == GeomAbs_Cylinder) {
            if (std::abs(s.Cylinder().Axis().Direction().Dot(n)) < 1 - 1e-9) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    if (caps.empty()) return std::nullopt;
    std::sort(caps.begin(), caps.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    Prism p;
    p.z0 = caps.front().first;
    p.z1 = caps.back().first;
    if (!(p.z1 - p.z0 > 1e-3)) return std::nullopt;
    double a0 = 0.0, a1 = 0.0;
    for (const auto& [z, f] : caps) {
        if (std::abs(z - p.z0) <= 1e-6) {
            a0 += area_of(*f);
            const TopoDS_Wire outer = BRepTools::OuterWire(*f);
            if (outer.IsNull()) return std::nullopt;
            p.outers.push_back(outer);
            for (TopoDS_Iterator it(*f); it.More(); it.Next())
                if (it.Value().ShapeType() == TopAbs_WIRE && !it.Value().IsSame(outer))
                    p.holes.push_back(TopoDS::Wire(it.Value()));
        } else if (std::abs(z - p.z1) <= 1e-6) {
            a1 += area_of(*f);
        } else {
            return std::nullopt;  // a cap between the two: a step or a pocket
        }
    }
    p.base = gp_Pln(gp_Pnt(0, 0, 0).Translated(gp_Vec(n) * p.z0), n);
    // The solid is the prism of its lower cap: both caps of one area, and
    // its volume theirs times the height.
    const double v = vol(solid), v_cap = a0 * (p.z1 - p.z0);
    if (!(a0 > 0) || std::abs(a1 - a0) > 1e-7 * a0 || std::abs(v - v_cap) > 1e-7 * v_cap) return std::nullopt;
    if (p.holes.size() < min_holes) {
        size_t edges = 0;
        for (const TopoDS_Wire& w : p.holes) edges += edges_of(w);
        if (edges < min_edges) return std::nullopt;
    }
    return p;
}

// The prism of an outline between z0 and z1 of the base plane, outward.
TopoDS_Shape extrude(const TopoDS_Wire& w, const Prism& p) {
    BRepBuilderAPI_MakeFace mk(p.base, w, true);
    if (!mk.IsDone()) throw base::ValueError(QStringLiteral("an outline of the plate makes no face"));
    TopoDS_Face f = mk.Face();
    if (area_of(f) < 0) f.Reverse();
    TopoDS_Shape s = BRepPrimAPI_MakePrism(f, gp_Vec(p.base.Axis().Direction()) * (p.z1 - p.z0)).Shape();
    if (vol(s) < 0) s.Reverse();
    return s;
}

// The prism of the outer outlines: the faces of a cap side by side fused
// into one solid, their seams taken out.
TopoDS_Shape outer_solid(const Prism& p) {
    TopoDS_Shape s = extrude(p.outers.front(), p);
    for (size_t k = 1; k < p.outers.size(); ++k) s = BRepAlgoAPI_Fuse(s, extrude(p.outers[k], p)).Shape();
    if (p.outers.size() > 1) {
        ShapeUpgrade_UnifySameDomain u(s, true, true, true);
        u.Build();
        s = u.Shape();
        TopExp_Explorer one(s, TopAbs_SOLID);
        if (!one.More()) throw base::ValueError(QStringLiteral("the plate's strips make no solid"));
        const TopoDS_Shape first = one.Current();
        one.Next();
        if (one.More()) throw base::ValueError(QStringLiteral("the plate's strips make several solids"));
        s = first;
    }
    return s;
}

// The box of a shape in the base plane's coordinates, grown by g.
Box2 box_of(const TopoDS_Shape& s, const gp_Pln& pl, double g) {
    Bnd_Box b;
    BRepBndLib::Add(s, b, false);
    double x0, y0, z0, x1, y1, z1;
    b.Get(x0, y0, z0, x1, y1, z1);
    Box2 r{{1e300, 1e300}, {-1e300, -1e300}};
    for (int k = 0; k < 8; ++k) {
        double u = 0, v = 0;
        ElSLib::Parameters(pl, gp_Pnt(k & 1 ? x1 : x0, k & 2 ? y1 : y0, k & 4 ? z1 : z0), u, v);
        r.lo[0] = std::min(r.lo[0], u - g);
        r.lo[1] = std::min(r.lo[1], v - g);
        r.hi[0] = std::max(r.hi[0], u + g);
        r.hi[1] = std::max(r.hi[1], v + g);
    }
    return r;
}

// The pairs of boxes that meet, by a sweep over their sorted low ends.
template <class F>
void meeting(const std::vector<Box2>& boxes, F&& each) {
    std::vector<size_t> order(boxes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return boxes[a].lo[0] < boxes[b].lo[0]; });
    std::vector<size_t> open;
    for (size_t i : order) {
        std::erase_if(open, [&](size_t j) { return boxes[j].hi[0] < boxes[i].lo[0]; });
        for (size_t j : open)
            if (boxes[i].meets(boxes[j])) each(j, i);
        open.push_back(i);
    }
}

struct Piece {
    double common = 0.0;
    Sliver sliver;
};

std::optional<Piece> piece(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    const std::unique_ptr<BOPAlgo_PaveFiller> pf = intersect(a, b, 1e-6);
    if (!pf) return std::nullopt;
    Piece r;
    try {
        const std::optional<double> c = nc1::solid::kernel_guard([&]() -> std::optional<double> {
            BRepAlgoAPI_Common op(a, b, *pf);
            if (!op.IsDone()) return std::nullopt;
            return vol(op.Shape());
        });
        if (!c) return std::nullopt;
        r.common = *c;
    } catch (...) {
        return std::nullopt;
    }
    const std::optional<Sliver> s = sliver_thickness(a, b, pf.get());
    if (!s) return std::nullopt;
    r.sliver = *s;
    return r;
}

// The face of an outline in the lower cap's plane of `to`, outward; the
// outline of the other plate moved there first (its caps lie within 1e-6 of
// these).
TopoDS_Face flat(const TopoDS_Wire& w, const Prism& from, const Prism& to) {
    TopoDS_Wire on = w;
    if (const double dz = to.z0 - from.z0; dz != 0.0) {
        gp_Trsf t;
        t.SetTranslation(gp_Vec(to.base.Axis().Direction()) * dz);
        on = TopoDS::Wire(BRepBuilderAPI_Transform(w, t, true).Shape());
    }
    BRepBuilderAPI_MakeFace mk(to.base, on, true);
    if (!mk.IsDone()) throw base::ValueError(QStringLiteral("an outline of the plate makes no face"));
    TopoDS_Face f = mk.Face();
    if (area_of(f) < 0) f.Reverse();
    return f;
}

double faces_area(const TopoDS_Shape& s) {
    double a = 0.0;
    for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More(); ex.Next()) a += std::abs(area_of(ex.Current()));
    return a;
}

void add_prism_piece(Sliver& worst, const TopoDS_Shape& face, double h) {
    GProp_GProps edges;
    BRepGProp::LinearProperties(face, edges);
    step2nc1::add_prism_piece(worst, std::abs(area_of(face)), edges.Mass(), h);
}

// The common volume and the pieces of both differences of two prisms of
// height h over the faces a and b of one plane: the faces' own boolean,
// which meets edges only (the prisms' would meet every wall of each with
// every wall of the other).
std::optional<Piece> flat_piece(const TopoDS_Shape& a, const TopoDS_Shape& b, double h) {
    const std::unique_ptr<BOPAlgo_PaveFiller> pf = intersect(a, b, 1e-6);
    if (!pf) return std::nullopt;
    try {
        return nc1::solid::kernel_guard([&]() -> std::optional<Piece> {
            Piece r;
            BRepAlgoAPI_Common op(a, b, *pf);
            if (!op.IsDone()) return std::nullopt;
            r.common = faces_area(op.Shape()) * h;
            for (int k = 0; k < 2; ++k) {
                BRepAlgoAPI_Cut cut(a, b, *pf, k == 0);
                if (!cut.IsDone()) return std::nullopt;
                for (TopExp_Explorer ex(cut.Shape(), TopAbs_FACE); ex.More(); ex.Next())
                    add_prism_piece(r.sliver, ex.Current(), h);
            }
            return r;
        });
    } catch (...) {
        return std::nullopt;
    }
}

TopoDS_Shape compound_of(const std::vector<TopoDS_Shape>& shapes) {
    if (shapes.size() == 1) return shapes.front();
    BRep_Builder bb;
    TopoDS_Compound c;
    bb.MakeCompound(c);
    for (const TopoDS_Shape& s : shapes) bb.Add(c, s);
    return c;
}

}  // namespace in_parts
}  // namespace

void add_prism_piece(Sliver& worst, double area, double edges, double h) {
    const double V = area * h, S = 2 * area + edges * h;
    worst.total += V;
    if (V > 1.0 && S > 0 && 2 * V / S > worst.thickness) {
        worst.thickness = 2 * V / S;
        worst.volume = V;
    }
}

std::optional<FlatComparison> flat_by_kernel(const std::vector<TopoDS_Shape>& a, const std::vector<TopoDS_Shape>& b,
                                             double h) {
    const std::optional<in_parts::Piece> p =
        in_parts::flat_piece(in_parts::compound_of(a), in_parts::compound_of(b), h);
    if (!p) return std::nullopt;
    return FlatComparison{p->common, p->sliver};
}

std::optional<PartsComparison> compare_in_parts(const TopoDS_Shape& s_in, const TopoDS_Shape& s_out, size_t min_holes,
                                                size_t min_edges) {
    using namespace in_parts;
    try {
        const std::optional<Prism> pa = prism_of(s_in, min_holes, min_edges, nullptr);
        if (!pa) return std::nullopt;
        const gp_Dir n = pa->base.Axis().Direction();
        const std::optional<Prism> pb = prism_of(s_out, 0, 0, &n);
        if (!pb || std::abs(pa->z0 - pb->z0) > 1e-6 || std::abs(pa->z1 - pb->z1) > 1e-6) return std::nullopt;
        const Prism* sides[2] = {&*pa, &*pb};
        // Every opening of each side, its box in the plane of the plates.
        struct Hole {
            int side;
            const TopoDS_Wire* wire;
        };
        std::vector<Hole> holes;
        std::vector<Box2> boxes;
        for (int s = 0; s < 2; ++s)
            for (const TopoDS_Wire& w : sides[s]->holes) {
                holes.push_back({s, &w});
                boxes.push_back(box_of(w, pa->base, GAP));
            }
        const size_t nh = holes.size();
        // The outer outlines' edges: no opening may come near one.
        for (int s = 0; s < 2; ++s)
            for (const TopoDS_Wire& w : sides[s]->outers)
                for (TopExp_Explorer ex(w, TopAbs_EDGE); ex.More(); ex.Next())
                    boxes.push_back(box_of(ex.Current(), pa->base, GAP));
        std::vector<size_t> root(nh);
        std::iota(root.begin(), root.end(), size_t{0});
        auto find = [&](size_t i) {
            while (root[i] != i) i = root[i] = root[root[i]];
            return i;
        };
        bool clear = true;
        meeting(boxes, [&](size_t i, size_t j) {
            if (i >= nh && j >= nh) return;  // two edges of the outlines
            if (i >= nh || j >= nh) {
                clear = false;
                return;
            }
            root[find(i)] = find(j);
        });
        if (!clear) return std::nullopt;
        // Each opening inside both outer outlines.
        std::vector<std::unique_ptr<BRepTopAdaptor_FClass2d>> inside[2];
        for (int s = 0; s < 2; ++s)
            for (const TopoDS_Wire& w : sides[s]->outers) {
                BRepBuilderAPI_MakeFace mk(pa->base, w, true);
                if (!mk.IsDone()) return std::nullopt;
                inside[s].push_back(std::make_unique<BRepTopAdaptor_FClass2d>(mk.Face(), 1e-7));
            }
        for (const Hole& h : holes) {
            TopExp_Explorer ex(*h.wire, TopAbs_VERTEX);
            if (!ex.More()) return std::nullopt;
            double u = 0, v = 0;
            ElSLib::Parameters(pa->base, BRep_Tool::Pnt(TopoDS::Vertex(ex.Current())), u, v);
            for (const auto& side : inside)
                if (std::none_of(side.begin(), side.end(),
                                 [&](const auto& c) { return c->Perform(gp_Pnt2d(u, v)) == TopAbs_IN; }))
                    return std::nullopt;
        }
        // The groups; the openings of one side within a group stay apart.
        std::vector<std::vector<size_t>> groups(nh);
        for (size_t i = 0; i < nh; ++i) groups[find(i)].push_back(i);
        PartsComparison out;
        const std::optional<Piece> whole = piece(outer_solid(*pa), outer_solid(*pb));
        if (!whole) return std::nullopt;
        out.v_common = whole->common;
        out.sliver = whole->sliver;
        out.parts = 1;
        std::vector<const std::vector<size_t>*> taken;
        for (const std::vector<size_t>& g : groups) {
            if (g.empty()) continue;
            for (size_t a = 0; a < g.size(); ++a)
                for (size_t b = a + 1; b < g.size(); ++b)
                    if (holes[g[a]].side == holes[g[b]].side && boxes[g[a]].meets(boxes[g[b]])) return std::nullopt;
            taken.push_back(&g);
        }
        // The groups are compared side by side, each on faces of its own
        // in the lower cap's plane of the input (the outlines copied: the
        // faces made on them add to their edges), as prisms of the plates'
        // height, and summed in their order, as one after another would.
        // The openings are prisms between the same heights, so their
        // volumes and the pieces of their differences are the faces' areas
        // times the height.
        const double h = pa->z1 - pa->z0;
        struct GroupOut {
            bool ok = false;
            double v_union = 0.0;
            Sliver sliver;
        };
        std::vector<GroupOut> done(taken.size());
        nc1::solid::run_tasks(taken.size(), [&](size_t k) {
            const std::vector<size_t>& g = *taken[k];
            GroupOut& r = done[k];
            std::vector<TopoDS_Shape> of[2];
            for (size_t i : g)
                of[holes[i].side].push_back(
                    flat(TopoDS::Wire(nc1::solid::copy_shape(*holes[i].wire)), *sides[holes[i].side], *pa));
            for (const auto& list : of)
                for (const TopoDS_Shape& s : list) r.v_union += faces_area(s) * h;
            if (!of[0].empty() && !of[1].empty()) {
                // The in-side's opening is material of the rebuild where
                // the rebuild's is not, and the other way round.
                // From the outlines where they are lines and arcs apart
                // from each other, else by the kernel's boolean.
                std::optional<FlatComparison> p = flat_by_outlines(of[0], of[1], pa->base, h);
                if (!p) p = flat_by_kernel(of[0], of[1], h);
                if (!p) return;
                r.v_union -= p->common;
                r.sliver = p->sliver;
            } else {
                // An opening of one side only: all of it is a difference.
                for (const auto& list : of)
                    for (const TopoDS_Shape& s : list) add_prism_piece(r.sliver, s, h);
            }
            r.ok = true;
        });
        for (const GroupOut& r : done) {
            if (!r.ok) return std::nullopt;
            out.sliver.total += r.sliver.total;
            if (r.sliver.thickness > out.sliver.thickness) {
                out.sliver.thickness = r.sliver.thickness;
                out.sliver.volume = r.sliver.volume;
            }
            out.v_common -= r.v_union;
            ++out.parts;
        }
        return out;
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace step2nc1
