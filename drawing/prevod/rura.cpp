// Tube views: ends from the silhouette lines and saddle ends drawn as short
// lines.

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include <Eigen/Dense>

#include "base/py/pynum.hpp"
#include "drawing/prevod/prvky.hpp"
#include "drawing/prevod/prvky_detail.hpp"

namespace drawing::prevod {

using namespace drawing::diery;

// Reads the ends of a tube view from its outline lines alone, as straight or sloping cuts from the
// silhouettes, or as saddles from a circle fitted to short lines. The two functions do not call
// each other and keep no state. Both take drawn units and return left before right. A missing
// silhouette gives no value at all, while a failed fit empties just its own end.
std::optional<std::pair<TvarKonca, TvarKonca>> _konce_rury(const Ciary& segs, double y0, double y1) {
    // A view without height gives no slope; the callers pass tube views of
    // positive height, so this is a damaged view.
    if (!(y1 > y0)) return std::nullopt;
    std::optional<double> dole_min, dole_max, hore_min, hore_max;
    const auto pridaj = [](std::optional<double>& lo, std::optional<double>& hi, double x) {
        lo = lo ? std::min(*lo, x) : x;
        hi = hi ? std::max(*hi, x) : x;
    };
    for (const Ciara& c : segs) {
        if (!(std::abs(c.x1 - c.x2) > 1.0)) continue;
        if (std::abs(c.y1 - y0) < 0.05 && std::abs(c.y2 - y0) < 0.05) {
            pridaj(dole_min, dole_max, c.x1);
            pridaj(dole_min, dole_max, c.x2);
        }
        if (std::abs(c.y1 - y1) < 0.05 && std::abs(c.y2 - y1) < 0.05) {
            pridaj(hore_min, hore_max, c.x1);
            pridaj(hore_min, hore_max, c.x2);
        }
    }
    // One silhouette alone cannot give a slope, so both must have been met.
    if (!dole_min || !hore_min) return std::nullopt;
    const double H = y1 - y0;
    const auto tvar = [&](double xd, double xh) {
        TvarKonca t;
        t.typ = std::abs(xh - xd) < 0.05 ? QStringLiteral("rovny") : QStringLiteral("sikmy");
        t.sklon = (xh - xd) / H;
        t.x_dole = xd;
        t.x_hore = xh;
        t.body = {bod(xd, y0, 0.0), bod(xh, y1, 0.0)};
        return t;
    };
    // The left end joins the two smallest x, the right end the two largest. With y0 = 0, y1 = 100,
    // a lower line from 0 to 500 and an upper one from 20 to 500, the left end is sikmy with slope
    // 0.2 and the right end rovny.
    return std::make_pair(tvar(*dole_min, *hore_min), tvar(*dole_max, *hore_max));
}

std::array<SedloKruh, 2> _sedlo_z_krivky(const Ciary& segs, double x0, double x1, double y0, double y1) {
    std::array<SedloKruh, 2> out{};
    const double R = (y1 - y0) / 2.0;
    const double os_y = (y0 + y1) / 2.0;
    for (int i = 0; i < 2; ++i) {
        const double xe = i == 0 ? x0 : x1;
        std::set<std::pair<double, double>> body;  // distinct after rounding to 4 decimals
        for (const Ciara& c : segs) {
            if (std::abs(c.y1 - c.y2) < 1e-06) continue;
            // A vertical line of the full height is a straight cut and would pull the fit off the
            // curve.
            if (std::abs(c.x1 - c.x2) < 1e-06 && std::abs(std::abs(c.y1 - c.y2) - 2 * R) < 0.1) continue;
            if (std::max(std::abs(c.x1 - xe), std::abs(c.x2 - xe)) > 2 * R + 1) continue;
            body.emplace(base::py::round(c.x1, 4), base::py::round(c.y1, 4));
            body.emplace(base::py::round(c.x2, 4), base::py::round(c.y2, 4));
        }
        const Eigen::Index n = static_cast<Eigen::Index>(body.size());
        if (n < 8) continue;
        double ymin = std::numeric_limits<double>::infinity(), ymax = -ymin;
        double xmin = ymin, xmax = -ymin, mx = 0.0, my = 0.0;
        for (const auto& [x, y] : body) {
            ymin = std::min(ymin, y), ymax = std::max(ymax, y);
            xmin = std::min(xmin, x), xmax = std::max(xmax, x);
            mx += x, my += y;
        }
        if (ymax - ymin < 1.5 * R) continue;
        // Algebraic circle fit about the points' mean: the fit is unchanged
        // by the shift, but drawing coordinates of 10^5 lose digits in x².
        mx /= static_cast<double>(n), my /= static_cast<double>(n);
        // Each row states 2·cu·u + 2·cv·v + c = u² + v², which is linear in the unknowns, with c =
        // r² − cu² − cv². The radius is recovered from c below.
        Eigen::MatrixXd A(n, 3);
        Eigen::VectorXd rhs(n);
        Eigen::Index k = 0;
        for (const auto& [x, y] : body) {
            const double u = x - mx, v = y - my;
            A(k, 0) = 2 * u, A(k, 1) = 2 * v, A(k, 2) = 1.0;
            rhs(k) = u * u + v * v;
            ++k;
        }
        Eigen::JacobiSVD<Eigen::MatrixXd> svd(A, Eigen::ComputeThinU | Eigen::ComputeThinV);
        svd.setThreshold(static_cast<double>(n) * std::numeric_limits<double>::epsilon());
        const Eigen::Vector3d sol = svd.solve(rhs);
        const double cu = sol(0), cv = sol(1);
        const double rr = std::sqrt(std::max(sol(2) + cu * cu + cv * cv, 0.0));
        if (!std::isfinite(rr)) continue;
        const double cx = cu + mx, cy = cv + my;
        double odch = 0.0;
        for (const auto& [x, y] : body) odch = std::max(odch, std::abs(std::hypot(x - cx, y - cy) - rr));
        // The largest deviation counts, not the mean, so one stray point rejects the end.
        if (odch > 0.05 || std::abs(cy - os_y) > 0.5 || rr < R - 0.5) continue;
        // The centre must lie outside the tube, beyond the outermost point with 0.5 to spare, so
        // an end that bulges outwards is refused.
        if (i == 1 ? cx < xmax - 0.5 : cx > xmin + 0.5) continue;
        out[static_cast<size_t>(i)] = std::make_pair(cx, rr);
    }
    return out;
}

}  // namespace drawing::prevod
