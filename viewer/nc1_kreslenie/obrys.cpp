#include "viewer/nc1_kreslenie/obrys.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/pynum.hpp"
#include "profiles/zavity.hpp"

namespace viewer::nc1_kreslenie {

std::vector<Point2> _obluk_body(double ax, double ay, double bx, double by, double r, int n) {
    const double dx = bx - ax, dy = by - ay;
    const double c = std::hypot(dx, dy) / 2.0;
    if (std::fabs(r) < 1e-06 || c < 1e-09 || n < 1) return {{bx, by}};
    const double R = std::max(std::fabs(r), c);
    const double hh = std::sqrt(std::max(R * R - c * c, 0.0));
    const double sgn = r > 0 ? 1.0 : -1.0;
    const double cx = (ax + bx) / 2.0 + sgn * hh * (-dy) / (2.0 * c);
    const double cy = (ay + by) / 2.0 + sgn * hh * dx / (2.0 * c);
    const double a0 = std::atan2(ay - cy, ax - cx);
    const double a1 = std::atan2(by - cy, bx - cx);
    double da = a1 - a0;
    constexpr double two_pi = 2.0 * std::numbers::pi;
    if (sgn > 0) {
        while (da <= 0) da += two_pi;
    } else {
        while (da >= 0) da -= two_pi;
    }
    std::vector<Point2> out;
    out.reserve(static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k) {
        const double a = a0 + da * k / n;
        out.push_back({cx + R * std::cos(a), cy + R * std::sin(a)});
    }
    return out;
}

std::vector<ContourPoint> body_obrysu(const Contour& c) {
    std::vector<ContourPoint> out;
    out.reserve(c.points.size());
    for (const ContourPoint& p : c.points)
        if (p.y_suffix != QLatin1String("t") && p.y_suffix != QLatin1String("w")) out.push_back(p);
    return out;
}

double smer_obrysu(const Contour& c) {
    if (!c.kind.isEmpty() && c.kind != QLatin1String("AK")) return 1.0;
    const std::vector<ContourPoint> pts = body_obrysu(c);
    double s = 0.0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const ContourPoint& a = pts[i];
        const ContourPoint& b = pts[(i + 1) % pts.size()];
        s += a.x * b.y - b.x * a.y;
    }
    return s < -1e-06 ? -1.0 : 1.0;
}

std::optional<Kruh> kruh_obrysu(const Contour& c) {
    const std::vector<ContourPoint> pts = body_obrysu(c);
    if (pts.size() < 2) return std::nullopt;
    if (std::none_of(pts.begin(), pts.end(), [](const ContourPoint& p) { return std::fabs(p.radius) > 1e-06; }))
        return std::nullopt;
    const double smer = smer_obrysu(c);
    std::vector<Point2> ciara{{pts[0].x, pts[0].y}};
    for (size_t i = 0; i < pts.size(); ++i) {
        const ContourPoint& a = pts[i];
        const ContourPoint& b = pts[(i + 1) % pts.size()];
        const auto arc = _obluk_body(a.x, a.y, b.x, b.y, a.radius * smer, 12);
        ciara.insert(ciara.end(), arc.begin(), arc.end());
    }
    double x0 = ciara[0].x, x1 = x0, y0 = ciara[0].y, y1 = y0;
    for (const Point2& p : ciara) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0, r = (x1 - x0) / 2.0;
    if (!(r >= 0.5)) return std::nullopt;
    if (std::fabs((y1 - y0) / 2.0 - r) > 0.05) return std::nullopt;
    for (const Point2& p : ciara)
        if (std::fabs(std::hypot(p.x - cx, p.y - cy) - r) > 0.1) return std::nullopt;
    return Kruh{base::py::round(cx, 2), base::py::round(cy, 2), base::py::round(2.0 * r, 2)};
}

QString _nazov_zavitu(double d, bool lavy) { return profiles::zavity::nazov(d, lavy); }

Hole DieraIK(const QString& face, double x, double y, double d) {
    Hole h;
    h.face = face;
    h.x = x;
    h.y = y;
    h.diameter = d;
    return h;
}

std::vector<Hole> diery_pohladu(const FaceView& v) {
    std::vector<Hole> out = v.holes;
    for (const Contour& c : v.cutouts)
        if (auto k = kruh_obrysu(c)) out.push_back(DieraIK(v.face, k->x, k->y, k->d));
    return out;
}

}  // namespace viewer::nc1_kreslenie
