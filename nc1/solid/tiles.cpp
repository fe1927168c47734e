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
