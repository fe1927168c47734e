/*
 * Works out the length and four cut angles of a tube shell drawn unrolled. _koniec_rury splits the
 * outline's segment start points into a left and a right end, and _koniec_sinus fits one period of
 * a sine to each. The fitted amplitudes give the angles, and the right end's peak can lengthen the
 * drawn extent. If either end gives no fit, the result falls back to the drawn length with zero
 * angles. _rura_z_profilu stands apart from this path and filters a parsed profile down to code
 * "RO".
 */
#include "order/vypalky_dxf/rura.hpp"
#include "order/vypalky_dxf/rura_detail.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>

#include <Eigen/Dense>

#include "base/py/pynum.hpp"
#include "drawing/diery/prierez.hpp"

namespace order::vypalky_dxf {

namespace py = base::py;

namespace {

// Python's mean over the list, summed in order.
double priemer_x(const std::vector<double>& xs) {
    double s = 0.0;
    for (double x : xs) s += x;
    return s / static_cast<double>(xs.size());
}
}  // namespace

std::optional<drawing::diery::Rez> _rura_z_profilu(const std::optional<QString>& profil) {
    if (!profil || profil->isEmpty()) return std::nullopt;
    std::optional<drawing::diery::Rez> rez = drawing::diery::prierez(profil);
    if (rez && rez->kod == QLatin1String("RO")) return rez;
    return std::nullopt;
}

std::optional<std::array<double, 3>> _koniec_sinus(const std::vector<std::pair<double, double>>& body, double U) {
    if (body.empty()) return std::nullopt;
    std::vector<double> xs;
    xs.reserve(body.size());
    for (const auto& p : body) xs.push_back(p.first);
    const auto [mn, mx] = std::minmax_element(xs.begin(), xs.end());
    // This test comes before the point count, so a straight end drawn with only two points still
    // gives a result.
    if (*mx - *mn < 0.05) return std::array<double, 3>{priemer_x(xs), 0.0, 0.0};
    if (body.size() < 6) return std::nullopt;
    const Eigen::Index n = static_cast<Eigen::Index>(body.size());
    Eigen::MatrixXd A(n, 3);
    Eigen::VectorXd x(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const double th = 2.0 * std::numbers::pi * body[static_cast<size_t>(i)].second / U;
        A(i, 0) = 1.0;
        A(i, 1) = std::cos(th);
        A(i, 2) = std::sin(th);
        x(i) = xs[static_cast<size_t>(i)];
    }
    // An SVD solve with the cut-off of a least-squares solver: singular
    // values up to eps·max(rows, columns)·σmax count as zero, which gives the
    // minimum-norm solution of a singular system.
    Eigen::JacobiSVD<Eigen::MatrixXd> svd(A, Eigen::ComputeThinU | Eigen::ComputeThinV);
    svd.setThreshold(std::numeric_limits<double>::epsilon() * static_cast<double>(std::max<Eigen::Index>(n, 3)));
    const Eigen::Vector3d c = svd.solve(x);
    if (!c.allFinite()) return std::nullopt;
    double najviac = 0.0;
    // The worst single residual decides, not an average, so one stray point such as a notch corner
    // rejects the whole end.
    for (Eigen::Index i = 0; i < n; ++i) najviac = std::max(najviac, std::fabs(A.row(i).dot(c) - x(i)));
    if (!(najviac < 0.3)) return std::nullopt;
    return std::array<double, 3>{c(0), c(1), c(2)};
}

std::pair<double, std::array<double, 4>> _koniec_rury(const Slucka& obrys, double priemer, double stena) {
    std::vector<std::pair<double, double>> pts;
    pts.reserve(obrys.useky.size());
    for (const Usek& s : obrys.useky) pts.emplace_back(s.x0, s.y0);
    if (pts.empty()) return {0.0, {0.0, 0.0, 0.0, 0.0}};
    double xmax = -std::numeric_limits<double>::infinity(), xmin = std::numeric_limits<double>::infinity();
    for (const auto& p : pts) {
        xmax = std::max(xmax, p.first);
        xmin = std::min(xmin, p.first);
    }
    // Points exactly at the middle belong to neither end. If all points share one x, both lists
    // stay empty and the fits below return none.
    const double mid = (xmax + xmin) / 2.0;
    std::vector<std::pair<double, double>> pravy, lavy;
    for (const auto& p : pts) {
        if (p.first > mid) pravy.push_back(p);
        if (p.first < mid) lavy.push_back(p);
    }
    // Where the near end is straight the tube begins there.
    double zaciatok = 0.0;
    if (!lavy.empty()) {
        std::vector<double> xs;
        for (const auto& p : lavy) xs.push_back(p.first);
        const auto [mn, mx] = std::minmax_element(xs.begin(), xs.end());
        if (*mx - *mn < 0.05) zaciatok = priemer_x(xs);
    }
    const std::pair<double, std::array<double, 4>> nula{py::round(xmax - zaciatok, 2), {0.0, 0.0, 0.0, 0.0}};
    const double R = priemer / 2.0;
    const double Ri = R - stena;
    // Ri is a divisor further down, so thin or negative inner radii leave here.
    if (!(Ri > 0.5)) return nula;
    const double U = std::numbers::pi * priemer;
    const auto fp = _koniec_sinus(pravy, U);
    const auto fl = _koniec_sinus(lavy, U);
    if (!fp || !fl) return nula;
    const auto [c_p, a_p, b_p] = *fp;
    const auto [c_l, a_l, b_l] = *fl;
    (void)c_l;
    const double amp = std::sqrt(a_p * a_p + b_p * b_p);
    // With diameter 100 and wall 10, R is 50 and Ri is 40: a fitted amplitude of 40 reaches 50
    // beyond c_p on the outer surface. The larger value wins, so sparse sampling that misses the
    // peak does not shorten the tube.
    const double L = std::max(py::round(xmax - zaciatok, 2), py::round(c_p + amp * R / Ri - zaciatok, 2));
    auto uhol = [&](double k) {
        // The amplitude over the inner radius is the tangent of the cut: 40 over an Ri of 40 gives
        // 45 degrees. Results under 0.05 degrees become a plain 0.0, which also drops a negative
        // zero.
        const double u = base::py::degrees(std::atan2(k, Ri));
        return std::fabs(u) < 0.05 ? 0.0 : py::round(u, 2);
    };
    return {L, {uhol(b_l), uhol(b_p), uhol(a_l), uhol(a_p)}};
}

}  // namespace order::vypalky_dxf
