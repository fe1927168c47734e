// The side view of a round tube from the unrolled shell that NC1 holds on
// face v: the arc position y stands for the angle 2y/D around the tube; the
// wall below y = pi*D/2 faces the viewer (solid), the rest is behind (hidden).
// The two silhouettes come from a scan through the shell, not from contour
// points, so that fish-mouth ends come out right.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "nc1/geometry.hpp"
#include "nc1/geometry_detail.hpp"

namespace nc1 {

namespace {
Contour open_line(const QString& kind, const QString& face, std::initializer_list<Point2> pts) {
    Contour c{kind, face, {}};
    for (const Point2& p : pts) c.points.push_back(ContourPoint{.x = p.x, .y = p.y});
    return c;
}
}  // namespace

std::optional<TubeSideView> _project_tube_view(std::span<const Contour> outlines, std::span<const Contour> cutouts,
                                               double d) {
    const double half = std::numbers::pi * d / 2.0;
    const double full = std::numbers::pi * d;
    auto z_of = [d](double y) { return base::py::round((d / 2.0) * (1.0 - std::cos(2.0 * y / d)), 2); };

    std::vector<const Contour*> all;
    all.reserve(outlines.size() + cutouts.size());
    for (const Contour& c : outlines) all.push_back(&c);
    for (const Contour& c : cutouts) all.push_back(&c);

    bool any = false;
    double x0 = 0.0, x1 = 0.0;
    for (const Contour* c : all)
        for (const auto& p : c->points) {
            if (!any) x0 = x1 = p.x, any = true;
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
        }
    if (!any) return std::nullopt;

    TubeSideView out;
    std::vector<std::vector<Point2>> pieces;
    for (const Contour* c : all) {
        const auto& pts = c->points;
        if (pts.size() < 2) continue;
        pieces.clear();
        pieces.push_back({{pts[0].x, pts[0].y}});
        for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
            const ContourPoint& a = pts[i];
            const ContourPoint& b = pts[i + 1];
            if ((a.y - half) * (b.y - half) < 0) {
                const double t = (half - a.y) / (b.y - a.y);
                const Point2 m{a.x + t * (b.x - a.x), half};
                pieces.back().push_back(m);
                pieces.push_back({m});
            }
            pieces.back().push_back({b.x, b.y});
        }
        for (const auto& piece : pieces) {
            if (piece.size() < 2) continue;
            double sum = 0.0;
            for (const Point2& p : piece) sum += p.y;
            const bool front = sum / static_cast<double>(piece.size()) <= half;
            Contour projected{c->kind, c->face, {}};
            projected.points.reserve(piece.size());
            for (const Point2& p : piece) projected.points.push_back(ContourPoint{.x = p.x, .y = z_of(p.y)});
            (front ? out.overlay_solid : out.hidden).push_back(std::move(projected));
        }
    }

    const QString ak = QStringLiteral("AK"), v = QStringLiteral("v");
    const double eps = std::max(0.3, full * 0.004);
    for (const auto& [sx0, sx1] : scanline_segments(outlines, eps))
        out.overlay_solid.push_back(open_line(ak, v, {{sx0, 0.0}, {sx1, 0.0}}));
    for (const auto& [sx0, sx1] : scanline_segments(outlines, half))
        out.overlay_solid.push_back(open_line(ak, v, {{sx0, d}, {sx1, d}}));

    out.rect = open_line(ak, v, {{x0, 0.0}, {x1, 0.0}, {x1, d}, {x0, d}, {x0, 0.0}});
    return out;
}

}  // namespace nc1
