// Boundary loops of a tube's outer or bore surface: the edges where the
// cylinder (or the ring of flat facets) ends or is interrupted, sampled and
// chained into closed loops with their angles about the axis.

#include <algorithm>
#include <cmath>
#include <numbers>

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopTools_MapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include "step2nc1/unroll/unroll.hpp"
#include "step2nc1/unroll/unroll_detail.hpp"

namespace step2nc1::unroll {

namespace {

// A loop is grown by at most this many joins.
constexpr int kChainGuard = 200000;
// A facet ring's pieces meet at the facets' own vertex tolerance.
constexpr double kFacetChainTol = 0.12;

double sampled_length(const Pts& p) {
    double len = 0.0;
    for (size_t i = 1; i < p.size(); ++i) len += (p[i] - p[i - 1]).norm();
    return len;
}

}  // namespace

Pts _edge_points(const TopoDS_Edge& edge, double defl) {
    const BRepAdaptor_Curve c(edge);
    Pts out;
    const GCPnts_QuasiUniformDeflection q(c, defl);
    if (q.IsDone() && q.NbPoints() >= 2) {
        out.reserve(static_cast<size_t>(q.NbPoints()));
        for (int i = 1; i <= q.NbPoints(); ++i) out.push_back(vec(q.Value(i)));
        return out;
    }
    const double f = c.FirstParameter(), l = c.LastParameter();
    for (int k = 0; k <= 16; ++k) out.push_back(vec(c.Value(f + (l - f) * k / 16.0)));
    return out;
}

std::vector<Pts> boundary_edges(const TopoDS_Face& face, double defl) {
    std::vector<Pts> out;
    TopTools_MapOfShape seen;  // same edge and placement, orientation ignored
    for (TopExp_Explorer ex(face, TopAbs_EDGE); ex.More(); ex.Next()) {
        const TopoDS_Edge e = TopoDS::Edge(ex.Current());
        if (!seen.Add(e)) continue;  // the second occurrence of a seam, too
        if (BRep_Tool::IsClosed(e, face)) continue;
        Pts p = _edge_points(e, defl);
        if (sampled_length(p) > 1e-6) out.push_back(std::move(p));
    }
    return out;
}

std::vector<Pts> chain(const std::vector<Pts>& polys, double tol) {
    std::vector<const Pts*> left;
    left.reserve(polys.size());
    for (const Pts& p : polys)
        if (!p.empty()) left.push_back(&p);
    std::vector<Pts> loops;
    while (!left.empty()) {
        std::vector<Pts> parts{*left.front()};
        left.erase(left.begin());
        const V3 start = parts.front().front();
        V3 end = parts.front().back();
        for (int guard = 0; (end - start).norm() > tol && guard < kChainGuard; ++guard) {
            // The nearest piece end strictly within tol; earlier pieces, and
            // within a piece its first point, win ties.
            std::ptrdiff_t best = -1;
            bool by_last = false;
            double best_d = 0.0;
            for (size_t j = 0; j < left.size(); ++j) {
                const double d0 = (left[j]->front() - end).norm();
                if (d0 < tol && (best < 0 || d0 < best_d)) best = static_cast<std::ptrdiff_t>(j), by_last = false, best_d = d0;
                const double d1 = (left[j]->back() - end).norm();
                if (d1 < tol && (best < 0 || d1 < best_d)) best = static_cast<std::ptrdiff_t>(j), by_last = true, best_d = d1;
            }
            if (best < 0) break;
            Pts piece = *left[static_cast<size_t>(best)];
            left.erase(left.begin() + best);
            if (by_last) std::reverse(piece.begin(), piece.end());
            end = piece.back();
            parts.push_back(std::move(piece));
        }
        if ((end - start).norm() > tol) throw Unsupported(QStringLiteral("an open boundary on the tube surface"));
        Pts loop;
        for (size_t k = 0; k < parts.size(); ++k) {
            const Pts& p = parts[k];
            loop.insert(loop.end(), p.begin(), k + 1 < parts.size() ? p.end() - 1 : p.end());
        }
        loops.push_back(std::move(loop));
    }
    return loops;
}

LoopRec _loop_record(Pts loop, double zc) {
    LoopRec r;
    r.x.reserve(loop.size());
    r.th.reserve(loop.size());
    double prev = 0.0;
    for (size_t i = 0; i < loop.size(); ++i) {
        const V3& p = loop[i];
        r.x.push_back(p[0]);
        const double raw = std::atan2(-(p[2] - zc), p[1]);
        if (i == 0) {
            r.th.push_back(raw);
        } else {
            double step = raw - prev;
            if (step > std::numbers::pi) step -= TWO_PI;
            else if (step < -std::numbers::pi) step += TWO_PI;
            r.th.push_back(r.th.back() + step);
        }
        prev = raw;
    }
    r.wind = r.th.empty() ? 0.0 : (r.th.back() - r.th.front()) / TWO_PI;
    r.P = std::move(loop);
    return r;
}

namespace {

std::vector<LoopRec> records(std::vector<Pts> loops, double zc) {
    std::vector<LoopRec> out;
    out.reserve(loops.size());
    for (Pts& l : loops) out.push_back(_loop_record(std::move(l), zc));
    return out;
}

}  // namespace

std::vector<LoopRec> shell_loops(const Census& cen, double R, double zc, double rtol, double defl) {
    std::vector<Pts> pieces;
    for (const FaceRec& rec : cen) {
        if (rec.type != Surf::Cyl || !rec.ax) continue;
        if (!(std::abs(std::abs((*rec.ax)[0]) - 1.0) < 1e-4)) continue;
        if (!(std::abs(rec.R - R) < rtol)) continue;
        for (Pts& p : boundary_edges(rec.face, defl)) pieces.push_back(std::move(p));
    }
    return records(chain(pieces), zc);
}

std::vector<LoopRec> facet_shell_loops(const Census& cen, double inradius, double zc, double defl, double tol) {
    TopoDS_Compound comp;
    BRep_Builder bb;
    bb.MakeCompound(comp);
    bool any = false;
    for (const FaceRec& rec : cen) {
        if (rec.type != Surf::Plane || !rec.n || !rec.p) continue;
        const V3& n = *rec.n;
        const V3& p = *rec.p;
        if (!(std::abs(n[0]) <= 0.02)) continue;
        const double dist = std::abs(n[1] * p[1] + n[2] * (p[2] - zc));
        if (!(std::abs(dist - inradius) < tol)) continue;
        bb.Add(comp, rec.face);
        any = true;
    }
    if (!any) return {};
    TopTools_IndexedDataMapOfShapeListOfShape anc;
    TopExp::MapShapesAndAncestors(comp, TopAbs_EDGE, TopAbs_FACE, anc);
    std::vector<Pts> pieces;
    for (int i = 1; i <= anc.Extent(); ++i) {
        if (anc.FindFromIndex(i).Size() != 1) continue;  // a seam between two facets
        Pts p = _edge_points(TopoDS::Edge(anc.FindKey(i)), defl);
        if (sampled_length(p) > 1e-6) pieces.push_back(std::move(p));
    }
    return records(chain(pieces, kFacetChainTol), zc);
}

}  // namespace step2nc1::unroll
