// Plates in strips: seam positions between the features of a part and the
// face merging that keeps the seams.

#include <algorithm>
#include <cmath>

#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Splitter.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRep_Tool.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Pln.hxx>

#include "nc1/solid/solid.hpp"

namespace nc1::solid {

std::vector<double> seam_positions(double x0, double x1, std::vector<std::pair<double, double>> features, size_t per) {
    std::vector<double> out;
    if (per == 0 || features.size() <= per || !(x1 > x0) || !std::isfinite(x0) || !std::isfinite(x1)) return out;
    std::sort(features.begin(), features.end());
    const size_t n = features.size();
    // The gaps between the features (overlapping ones merged), each with the
    // number of features before it.
    struct Gap {
        double a, b;
        size_t before;
    };
    std::vector<Gap> gaps;
    double reach = features.front().second;
    for (size_t k = 1; k < n; ++k) {
        if (features[k].first > reach + 1e-6) gaps.push_back({reach, features[k].first, k});
        reach = std::max(reach, features[k].second);
    }
    const size_t strips = (n + per - 1) / per;
    double last = x0;
    for (size_t s = 1; s < strips; ++s) {
        const size_t want = s * n / strips;
        // The gap with its count nearest the even place, within half a
        // strip of it; the wider of two as near.
        const auto it = std::lower_bound(gaps.begin(), gaps.end(), want,
                                         [](const Gap& g, size_t w) { return g.before < w; });
        const Gap* best = nullptr;
        size_t best_miss = per / 2 + 1;
        for (auto k = it; k != gaps.end() && k->before - want < best_miss; ++k) {
            const size_t miss = k->before - want;
            if (miss < best_miss || (miss == best_miss && k->b - k->a > best->b - best->a)) best = &*k, best_miss = miss;
        }
        for (auto k = it; k != gaps.begin();) {
            --k;
            const size_t miss = want - k->before;
            if (miss > best_miss) break;
            if (miss < best_miss || (best && k->b - k->a > best->b - best->a)) best = &*k, best_miss = miss;
        }
        double at;
        if (best) {
            at = (best->a + best->b) / 2;
        } else {
            // No gap near: between two feature starts that differ, the seam
            // then running through features.
            const double a = features[want - 1].first, b = features[want].first;
            if (!(b - a > 2e-3)) continue;
            at = (a + b) / 2;
        }
        if (at > last + 1e-3 && at < x1 - 1e-3) {
            out.push_back(at);
            last = at;
        }
    }
    return out;
}

TopoDS_Shape split_faces_at(const TopoDS_Shape& s, std::span<const double> xs, size_t min_edges,
                            std::span<const Aabb> boxes) {
    if (xs.empty() || s.IsNull()) return s;
    return kernel_guard([&]() -> TopoDS_Shape {
        // The boxes by their lower x, to find those a face's box meets.
        std::vector<const Aabb*> by_x;
        by_x.reserve(boxes.size());
        double widest = 0.0;
        for (const Aabb& bx : boxes) {
            if (!(bx.lo[0] <= bx.hi[0])) continue;
            by_x.push_back(&bx);
            widest = std::max(widest, bx.hi[0] - bx.lo[0]);
        }
        std::sort(by_x.begin(), by_x.end(), [](const Aabb* p, const Aabb* q) { return p->lo[0] < q->lo[0]; });
        TopTools_ListOfShape tools;
        TopTools_MapOfShape seen;
        for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More(); ex.Next()) {
            const TopoDS_Face& f = TopoDS::Face(ex.Current());
            if (!seen.Add(f)) continue;
            BRepAdaptor_Surface sf(f, false);
            if (sf.GetType() != GeomAbs_Plane) continue;
            const gp_Pln pl = sf.Plane();
            const gp_Dir n = pl.Axis().Direction();
            if (std::abs(n.X()) > 1e-9) continue;  // only planes that hold the x axis
            const Aabb fb = aabb_of(f);
            size_t weight = 0;
            for (TopExp_Explorer e(f, TopAbs_EDGE); e.More(); e.Next()) ++weight;
            const auto from = std::lower_bound(by_x.begin(), by_x.end(), fb.lo[0] - widest - 1e-5,
                                               [](const Aabb* p, double v) { return p->lo[0] < v; });
            for (auto it = from; it != by_x.end() && (*it)->lo[0] <= fb.hi[0] + 1e-5 && weight <= min_edges; ++it) {
                const Aabb& q = **it;
                if (q.hi[0] >= fb.lo[0] - 1e-5 && q.lo[1] <= fb.hi[1] + 1e-5 && q.hi[1] >= fb.lo[1] - 1e-5 &&
                    q.lo[2] <= fb.hi[2] + 1e-5 && q.hi[2] >= fb.lo[2] - 1e-5)
                    weight += 2;
            }
            if (weight <= min_edges) continue;
            // Seams across x in the face's plane, through the middle of the
            // face's box, long enough to cross it.
            const gp_Dir across = n.Crossed(gp::DX());
            const double span = (fb.hi - fb.lo).norm() + 1.0;
            const gp_Pnt o = pl.Location();
            for (double x : xs) {
                if (!(x > fb.lo[0] && x < fb.hi[0])) continue;
                gp_Pnt p(x, (fb.lo[1] + fb.hi[1]) / 2, (fb.lo[2] + fb.hi[2]) / 2);
                p.Translate(gp_Vec(n) * -gp_Vec(o, p).Dot(gp_Vec(n)));
                tools.Append(BRepBuilderAPI_MakeEdge(p.Translated(gp_Vec(across) * -span),
                                                     p.Translated(gp_Vec(across) * span))
                                 .Edge());
            }
        }
        if (tools.IsEmpty()) return s;
        BRepAlgoAPI_Splitter sp;
        TopTools_ListOfShape args;
        args.Append(s);
        sp.SetArguments(args);
        sp.SetTools(tools);
        sp.SetRunParallel(true);
        sp.Build();
        if (!sp.IsDone() || sp.HasErrors()) return s;
        return sp.Shape();
    });
}

TopoDS_Shape unify_keeping(const TopoDS_Shape& s, std::span<const double> xs) {
    if (xs.empty()) return unify(s);
    return kernel_guard([&] {
        TopTools_MapOfShape keep;
        for (TopExp_Explorer ex(s, TopAbs_EDGE); ex.More(); ex.Next()) {
            const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
            TopoDS_Vertex v1, v2;
            TopExp::Vertices(e, v1, v2);
            if (v1.IsNull() || v2.IsNull()) continue;
            const gp_Pnt p1 = BRep_Tool::Pnt(v1), p2 = BRep_Tool::Pnt(v2);
            for (double x : xs)
                if (std::abs(p1.X() - x) < 1e-6 && std::abs(p2.X() - x) < 1e-6) {
                    keep.Add(e);
                    keep.Add(v1);
                    keep.Add(v2);
                    break;
                }
        }
        ShapeUpgrade_UnifySameDomain u(s, true, true, true);
        u.KeepShapes(keep);
        u.Build();
        return u.Shape();
    });
}

}  // namespace nc1::solid
