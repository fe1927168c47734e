// The unrolled shell of a round tube: the outer surface's boundary loops
// sorted into end curves, radial hole mouths and cut-outs; the AK from the
// two end curves with its bevel column from the bore, the IKs of the
// cut-outs, the angles of the planar ends.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "step2nc1/unroll/unroll.hpp"
#include "step2nc1/unroll/unroll_detail.hpp"
#include "nc1/model.hpp"

namespace step2nc1::unroll {

namespace py = base::py;

namespace {

// Winding classes (strict): once around the tube, contractible.
bool wraps(const LoopRec& l) { return std::abs(std::abs(l.wind) - 1.0) < 0.05; }
bool contractible(const LoopRec& l) { return std::abs(l.wind) < 0.05; }

double mean_x(const LoopRec& l) {
    if (l.x.empty()) return 0.0;
    double s = 0.0;
    for (double v : l.x) s += v;
    return s / static_cast<double>(l.x.size());
}

// Stable, by the mean x of the loops.
std::vector<const LoopRec*> by_mean_x(std::vector<const LoopRec*> v) {
    std::stable_sort(v.begin(), v.end(), [](const LoopRec* a, const LoopRec* b) { return mean_x(*a) < mean_x(*b); });
    return v;
}

}  // namespace

Shell unroll(const Census& S_cen, double R, double t, double zc, const std::vector<tube::RadialHole>& radial_holes,
             const std::optional<tube::Facet>& facet) {
    // 1. The boundary loops of the outer surface and of the bore.
    std::vector<LoopRec> outer, inner;
    if (facet) {
        outer = facet_shell_loops(S_cen, facet->R, zc);
        if (facet->r > 0) inner = facet_shell_loops(S_cen, facet->r, zc);
    } else {
        outer = shell_loops(S_cen, R, zc);
        inner = shell_loops(S_cen, R - t, zc);
    }

    // 2.-3. End curves, cut-outs and radial hole mouths; anything else
    // (a loop that winds neither once nor zero times) is refused.
    std::vector<const LoopRec*> wrap, holes;
    size_t mouths = 0;
    for (const LoopRec& l : outer) {
        if (wraps(l)) {
            wrap.push_back(&l);
        } else if (contractible(l)) {
            if (_is_radial_hole(l, radial_holes, zc)) ++mouths;
            else holes.push_back(&l);
        }
    }
    if (wrap.size() != 2 || wrap.size() + holes.size() + mouths < outer.size())
        throw Unsupported(QStringLiteral("the outer surface has %1 end curves and %2 cut-outs (expected 2 end curves)")
                              .arg(wrap.size())
                              .arg(holes.size()));
    // 4. The start end first.
    wrap = by_mean_x(std::move(wrap));

    // 5. The bore: its end loops and its contractible loops (the inner
    // mouths of radial holes among them); other windings are ignored.
    std::vector<const LoopRec*> iwrap, ihole;
    for (const LoopRec& l : inner) {
        if (wraps(l)) iwrap.push_back(&l);
        else if (contractible(l)) ihole.push_back(&l);
    }
    iwrap = by_mean_x(std::move(iwrap));

    // 6. The end curves, their planes and angles.
    Shell sh;
    std::array<EndCurve, 2> curves;
    for (size_t e = 0; e < 2; ++e) {
        curves[e] = end_curve(*wrap[e], R);
        const PlaneFit f = fit_plane(curves[e].X, curves[e].S, R);
        sh.planar[e] = f.res < 0.03;
        sh.angles[e] =
            sh.planar[e] ? std::pair{py::degrees(std::atan(f.tw)), py::degrees(std::atan(f.tf))} : std::pair{0.0, 0.0};
    }

    // 7.-10. The AK: the far end rising along s, the start end falling,
    // closed along the seam lines s = P and s = 0; cleaned, counter-clockwise.
    const double P = TWO_PI * R;
    Poly ak;
    ak.reserve(curves[0].X.size() + curves[1].X.size());
    for (size_t i = 0; i < curves[1].X.size(); ++i) ak.push_back({curves[1].X[i], curves[1].S[i]});
    for (size_t i = curves[0].X.size(); i-- > 0;) ak.push_back({curves[0].X[i], curves[0].S[i]});
    ak = _drop_collinear(_dedupe(ak, 0.0001), 0.004);
    if (nc1::twice_signed_area(ak) < 0) std::reverse(ak.begin(), ak.end());

    // 11.-12. The bevel column from the bore's two end loops.
    std::vector<Poly> inner_dev;
    if (iwrap.size() == 2)
        for (const LoopRec* l : iwrap) inner_dev.push_back(_inner_dev(*l, R));
    const std::vector<double> bev = _bevels(ak, inner_dev, t, P);
    sh.ak.reserve(ak.size());
    for (size_t i = 0; i < ak.size(); ++i) sh.ak.push_back({ak[i].x, ak[i].y, 0.0, bev[i]});

    // 13.-14. The IKs, bevelled along the bore's axial pieces.
    std::optional<Segs> segs;
    if (!ihole.empty()) {
        std::vector<Poly> dev;
        dev.reserve(ihole.size());
        for (const LoopRec* l : ihole) dev.push_back(_inner_dev(*l, R));
        segs = axial_segments(dev);
    }
    for (const LoopRec* l : holes) {
        const std::optional<Poly> pts = _hole_polygon(*l, R);
        if (!pts) continue;
        walls::Rows ik;
        ik.reserve(pts->size());
        for (const P2& p : *pts) ik.push_back({p.x, p.y, 0.0, 0.0});
        if (segs) _ik_axial_bevels(ik, *segs, t, P);
        sh.iks.push_back(std::move(ik));
    }
    return sh;
}

}  // namespace step2nc1::unroll
