// End curves and their planes, radial hole mouths, cut-out outlines and the
// clean-up of closed polygons in the development.

#include <algorithm>
#include <cmath>

#include <Eigen/Dense>

#include "base/py/pynum.hpp"
#include "step2nc1/unroll/unroll.hpp"
#include "step2nc1/unroll/unroll_detail.hpp"
#include "nc1/model.hpp"

namespace step2nc1::unroll {

namespace py = base::py;

namespace {

// The shoelace sum (twice the signed area), cyclic.
double shoelace(const Poly& p) { return nc1::twice_signed_area(p); }

}  // namespace

EndCurve end_curve(const LoopRec& loop, double R) {
    // The distinct points: the closing point is left out.
    const size_t n = loop.x.empty() ? 0 : loop.x.size() - 1;
    std::vector<double> x(loop.x.begin(), loop.x.begin() + static_cast<std::ptrdiff_t>(n));
    std::vector<double> th(loop.th.begin(), loop.th.begin() + static_cast<std::ptrdiff_t>(n));
    if (loop.wind < 0) {
        std::reverse(x.begin(), x.end());
        std::reverse(th.begin(), th.end());
    }
    for (size_t i = 0; i + 1 < n; ++i)
        if (th[i + 1] - th[i] < -2e-05)
            throw Unsupported(QStringLiteral("an end curve is not a function of the angle (undercut)"));
    std::vector<double> u(n);
    for (size_t i = 0; i < n; ++i) u[i] = py::floor_mod(th[i], TWO_PI);
    // The first point past the passage through th = 0.
    size_t k = 0;
    for (size_t i = 0; i + 1 < n; ++i)
        if (u[i + 1] - u[i] < -std::numbers::pi) {
            k = i + 1;
            break;
        }
    std::vector<double> xs, us;
    xs.reserve(n);
    us.reserve(n);
    for (size_t j = 0; j < n; ++j) {
        xs.push_back(x[(k + j) % n]);
        us.push_back(u[(k + j) % n]);
    }
    double x0 = 0.0;
    if (k > 0) {
        const double u_prev = u[k - 1] - TWO_PI;
        const double f = std::abs(u[k] - u_prev) > 1e-12 ? (0.0 - u_prev) / (u[k] - u_prev) : 0.0;
        x0 = x[k - 1] + f * (x[k] - x[k - 1]);
    } else if (n > 0) {
        x0 = xs[0];
    }
    EndCurve c;
    c.X.reserve(n + 2);
    c.S.reserve(n + 2);
    c.X.push_back(x0);
    c.X.insert(c.X.end(), xs.begin(), xs.end());
    c.X.push_back(x0);
    std::vector<double> U;
    U.reserve(n + 2);
    U.push_back(0.0);
    for (double v : us) U.push_back(v < 1e-12 ? 0.0 : v);
    U.push_back(TWO_PI);
    double run = U.front();
    for (double v : U) {
        run = std::max(run, v);
        c.S.push_back(R * run);
    }
    return c;
}

PlaneFit fit_plane(const std::vector<double>& X, const std::vector<double>& S, double R) {
    const Eigen::Index n = static_cast<Eigen::Index>(std::min(X.size(), S.size()));
    Eigen::MatrixXd A(n, 3);
    Eigen::VectorXd b(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const double th = S[static_cast<size_t>(i)] / R;
        A(i, 0) = 1.0;
        A(i, 1) = R * std::sin(th);
        A(i, 2) = R * std::cos(th);
        b(i) = X[static_cast<size_t>(i)];
    }
    PlaneFit f;
    if (n == 0) return f;
    const Eigen::Vector3d c = A.completeOrthogonalDecomposition().solve(b);
    double res = 0.0;
    for (Eigen::Index i = 0; i < n; ++i) {
        const double r = std::abs(A.row(i).dot(c) - b(i));
        if (!(r <= res)) res = r;  // a NaN residual stays NaN
    }
    f.tw = c[1];
    f.tf = c[2];
    f.x0 = c[0];
    f.res = res;
    return f;
}

bool _is_radial_hole(const LoopRec& lp, const std::vector<tube::RadialHole>& radial, double zc, double tol) {
    for (const tube::RadialHole& h : radial) {
        const V3 d(0.0, std::cos(h.th), -std::sin(h.th));
        const V3 A(h.x, 0.0, zc);
        double worst = 0.0;
        for (const V3& p : lp.P) {
            const V3 q = p - A;
            const double dist = (q - q.dot(d) * d).norm();
            const double dev = std::abs(dist - h.r);
            if (!(dev <= worst)) worst = dev;
        }
        if (worst < tol) return true;
    }
    return false;
}

std::optional<Poly> _hole_polygon(const LoopRec& lp, double R) {
    const size_t n = lp.x.empty() ? 0 : lp.x.size() - 1;
    if (n == 0) return std::nullopt;
    double c = 0.0;
    for (size_t i = 0; i < n; ++i) c += lp.th[i];
    c /= static_cast<double>(n);
    const double shift = -TWO_PI * std::floor(c / TWO_PI);
    Poly pts;
    pts.reserve(n);
    for (size_t i = 0; i < n; ++i) pts.push_back({lp.x[i], R * (lp.th[i] + shift)});
    pts = _dedupe(pts, 0.005);
    if (pts.size() < 3) return std::nullopt;
    pts = _drop_collinear(pts);
    if (shoelace(pts) > 0) std::reverse(pts.begin(), pts.end());
    return pts;
}

Poly _dedupe(const Poly& pts, double tol) {
    Poly out;
    out.reserve(pts.size());
    for (const P2& p : pts) {
        if (!out.empty() && std::abs(p.x - out.back().x) < tol && std::abs(p.y - out.back().y) < tol) continue;
        out.push_back(p);
    }
    if (out.size() > 1 && std::abs(out.back().x - out.front().x) < tol && std::abs(out.back().y - out.front().y) < tol)
        out.pop_back();
    return out;
}

Poly _drop_collinear(const Poly& pts, double tol) {
    Poly seq = pts;
    bool changed = true;
    while (changed && seq.size() > 4) {
        changed = false;
        const size_t n = seq.size();
        Poly res;
        res.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            const P2& a = seq[(i + n - 1) % n];
            const P2& b = seq[i];
            const P2& c = seq[(i + 1) % n];
            const double dx = c.x - a.x, dy = c.y - a.y;
            const double ln = std::sqrt(dx * dx + dy * dy);
            if (ln > 1e-9) {
                const double dev = std::abs((b.x - a.x) * dy - (b.y - a.y) * dx) / ln;
                const double dot = (b.x - a.x) * dx + (b.y - a.y) * dy;
                if (dev < tol && 0.0 <= dot && dot <= ln * ln && !res.empty()) {
                    changed = true;
                    continue;
                }
            }
            res.push_back(b);
        }
        if (!changed) break;
        seq = std::move(res);
    }
    return seq;
}

}  // namespace step2nc1::unroll
