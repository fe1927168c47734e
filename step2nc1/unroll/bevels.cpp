// Through-wall offsets and bevel columns of the unrolled shell: where the
// cut meets the bore compared with the contour drawn on the outer surface.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "step2nc1/unroll/unroll.hpp"
#include "step2nc1/unroll/unroll_detail.hpp"

namespace step2nc1::unroll {

namespace py = base::py;

namespace {


}  // namespace

Poly _inner_dev(const LoopRec& loop, double R) {
    const size_t N = std::min(loop.x.size(), loop.th.size());
    Poly out;
    out.reserve(3 * N);
    for (int k = -1; k <= 1; ++k)
        for (size_t j = 0; j < N; ++j) out.push_back({loop.x[j], R * loop.th[j] + k * TWO_PI * R});
    return out;
}

double _wrap(double ds, double P) { return py::floor_mod(ds + P / 2, P) - P / 2; }

std::vector<double> signed_offsets(const Poly& poly_xs, const Poly& inner_pts, std::optional<double> P) {
    const size_t n = poly_xs.size();
    const bool wrap = P && *P != 0.0;
    std::vector<double> out(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const P2& a = poly_xs[i];
        const P2& b = poly_xs[(i + 1) % n];
        const double dx = b.x - a.x, ds = b.y - a.y;
        const double ln = std::hypot(dx, ds);
        if (ln < 1e-9) continue;
        const double nx = ds / ln, ns = -dx / ln;
        const double mx = (a.x + b.x) / 2, ms = (a.y + b.y) / 2;
        bool found = false;
        double best = 0.0, qx = 0.0, qs = 0.0;
        for (const P2& p : inner_pts) {
            const double s = wrap ? ms + _wrap(p.y - ms, *P) : p.y;
            if (!(std::abs(p.x - mx) < 40.0 && std::abs(s - ms) < 40.0)) continue;
            const double d = std::hypot(p.x - mx, s - ms);
            if (!found || d < best) found = true, best = d, qx = p.x, qs = s;
        }
        if (found) out[i] = (qx - mx) * nx + (qs - ms) * ns;
    }
    return out;
}

Segs axial_segments(const std::vector<Poly>& loops) {
    Segs out;
    for (const Poly& lp : loops) {
        const size_t n = lp.size();
        for (size_t i = 0; i < n; ++i) {
            const P2& a = lp[i];
            const P2& b = lp[(i + 1) % n];
            if (std::abs(a.y - b.y) < 0.02 && std::abs(a.x - b.x) > 1.0)
                out.push_back({std::min(a.x, b.x), std::max(a.x, b.x), (a.y + b.y) / 2});
        }
    }
    return out;
}

std::optional<double> _axial_line(const Segs& segs, const P2& a, const P2& b, double nrm, double P, double dmin,
                                  double dmax) {
    if (segs.empty()) return std::nullopt;
    const double lo = std::min(a.x, b.x), hi = std::max(a.x, b.x);
    std::optional<double> best;
    for (const Seg& g : segs) {
        const double d = _wrap(g.s - a.y, P) * nrm;
        const double ov = std::min(g.x1, hi + 1.0) - std::max(g.x0, lo - 1.0);
        if (!(ov >= 0.7 * (hi - lo) && dmin <= d && d <= dmax)) continue;
        if (!best || std::abs(d) < std::abs(*best)) best = d;
    }
    return best;
}

double _axial_bevel(const P2& a, const P2& b, const Segs& segs, double t, double P) {
    const double dx = b.x - a.x;
    if (!(std::abs(dx) >= 1.0)) return 0.0;
    if (std::min(std::abs(a.y), std::abs(a.y - P)) < 0.05) return 0.0;  // the seam lines are cut radially
    const double nrm = dx < 0 ? 1.0 : -1.0;
    const std::optional<double> delta = _axial_line(segs, a, b, nrm, P, -3.7 * t, 0.3);
    if (!delta || !(*delta <= -0.02)) return 0.0;
    const double ang = py::degrees(std::atan(*delta / t));
    if (!(std::abs(ang) >= 0.1)) return 0.0;
    return std::max(-75.0, ang);
}

std::vector<double> _bevels(const Poly& ak, const std::vector<Poly>& inner_dev, double t, double P) {
    const size_t n = ak.size();
    std::vector<double> bev(n, 0.0);
    if (inner_dev.empty()) return bev;
    Poly stacked;
    for (const Poly& l : inner_dev) stacked.insert(stacked.end(), l.begin(), l.end());
    const std::vector<double> offs = signed_offsets(ak, stacked, P);
    const Segs segs = axial_segments(inner_dev);
    for (size_t i = 0; i < n; ++i) {
        const P2& a = ak[i];
        const P2& b = ak[(i + 1) % n];
        const double dx = b.x - a.x, ds = b.y - a.y;
        if (std::abs(ds) < 0.011 || std::hypot(dx, ds) < 1e-6) {
            bev[i] = _axial_bevel(a, b, segs, t, P);
            continue;
        }
        const double ang = py::degrees(std::atan2(offs[i], t));
        bev[i] = !(std::abs(ang) >= 0.1) ? 0.0 : std::clamp(ang, -75.0, 75.0);
    }
    return bev;
}

void _ik_axial_bevels(walls::Rows& ik, const Segs& segs, double t, double P) {
    const size_t n = ik.size();
    if (n == 0) return;
    double smin = ik[0][1], smax = ik[0][1];
    for (const walls::Row& r : ik) smin = std::min(smin, r[1]), smax = std::max(smax, r[1]);
    const double width = smax - smin;
    struct Side {
        size_t i;
        double o;
        double s_in;
    };
    std::vector<Side> sides;
    for (size_t i = 0; i < n; ++i) {
        const walls::Row& a = ik[i];
        const walls::Row& b = ik[(i + 1) % n];
        const double dx = b[0] - a[0], ds = b[1] - a[1];
        if (std::abs(dx) < 1.0 || std::abs(ds) > 0.011) continue;
        const double nin = dx > 0 ? -1.0 : 1.0;  // into the cut-out of a clockwise polygon
        const std::optional<double> line = _axial_line(segs, {a[0], a[1]}, {b[0], b[1]}, nin, P, -3.7 * t, 0.3 * width);
        if (!line) continue;
        const double o = -*line;
        if (std::abs(o) > 0.02) sides.push_back({i, o, a[1] - nin * o});
    }
    if (sides.empty()) return;
    size_t big = 0;
    for (size_t k = 1; k < sides.size(); ++k)
        if (std::abs(sides[k].o) > std::abs(sides[big].o)) big = k;
    if (sides[big].o < 0) return;
    for (size_t k = 0; k < sides.size(); ++k)
        if (k != big && sides[k].o > 0) return;
    for (const Side& sd : sides) {
        const double ang = py::degrees(std::atan(std::abs(sd.o) / t));
        if (ang < 0.1) continue;
        ik[sd.i][3] = std::min(75.0, ang);
        ik[sd.i][1] = sd.s_in;
        ik[(sd.i + 1) % n][1] = sd.s_in;
    }
}

}  // namespace step2nc1::unroll
