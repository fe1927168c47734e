// Angle dimensions of skew ends and the pointed ends that need two saw cuts.

#include <cmath>

#include "nc1/geometry.hpp"
#include "nc1/geometry_detail.hpp"

namespace nc1 {

namespace {
double x_extent(const Contour& c) { return c.x_max() - c.x_min(); }
}  // namespace

void _attach_angle(FaceView& view, double deg, bool at_end, bool allow_edge) {
    if (std::fabs(deg) < 1e-09 || view.outlines.empty()) return;
    // The longest outline in x; the first of equal ones.
    const Contour* main = &view.outlines.front();
    double best = x_extent(*main);
    for (const Contour& c : view.outlines) {
        const double e = x_extent(c);
        if (e > best) best = e, main = &c;
    }
    const auto& pts = main->points;
    if (pts.empty()) return;

    double extreme = pts.front().x;
    for (const auto& p : pts) extreme = at_end ? std::max(extreme, p.x) : std::min(extreme, p.x);
    // The lowest point at the extreme x; the first of equal ones.
    const ContourPoint* corner = nullptr;
    for (const auto& p : pts)
        if (std::fabs(p.x - extreme) < 0.01 && (corner == nullptr || p.y < corner->y)) corner = &p;

    std::optional<Point2> edge;
    if (allow_edge) {
        std::vector<Point2> ring;
        ring.reserve(pts.size() + 1);
        for (const auto& p : pts) ring.push_back({p.x, p.y});
        if (!(pts.front().x == pts.back().x && pts.front().y == pts.back().y)) ring.push_back(ring.front());
        auto at_corner = [&](const Point2& q) {
            return std::fabs(q.x - corner->x) < 1e-06 && std::fabs(q.y - corner->y) < 1e-06;
        };
        double best_span = 0.5;
        for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
            const Point2 ends[2][2] = {{ring[i], ring[i + 1]}, {ring[i + 1], ring[i]}};
            for (const auto& [at, other] : ends) {
                const double span = std::fabs(other.y - at.y);
                if (at_corner(at) && span > best_span) best_span = span, edge = other;
            }
        }
    }
    view.angle_dims.push_back(DimAngle{corner->x, corner->y, deg, at_end, edge});
}

std::optional<SawCutEnd> _saw_double_cut(const Contour& outline, bool at_end) {
    std::vector<Point2> pts;
    pts.reserve(outline.points.size());
    for (const auto& p : outline.points) pts.push_back({p.x, p.y});
    if (pts.size() >= 2 && pts.front() == pts.back()) pts.pop_back();
    const std::size_t n = pts.size();
    if (n < 3) return std::nullopt;

    double extreme = pts.front().x, y_lo = pts.front().y, y_hi = pts.front().y;
    for (const auto& p : pts) {
        extreme = at_end ? std::max(extreme, p.x) : std::min(extreme, p.x);
        y_lo = std::min(y_lo, p.y);
        y_hi = std::max(y_hi, p.y);
    }
    std::size_t tip_i = n, count = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (std::fabs(pts[i].x - extreme) < 0.01) ++count, tip_i = i;
    if (count != 1) return std::nullopt;
    const Point2 tip = pts[tip_i];
    if (tip.y < y_lo + 0.5 || tip.y > y_hi - 0.5) return std::nullopt;

    const Point2 before = pts[(tip_i + n - 1) % n];
    const Point2 after = pts[(tip_i + 1) % n];
    if (std::fabs(before.y - tip.y) < 0.5 || std::fabs(after.y - tip.y) < 0.5) return std::nullopt;
    // The neighbour farther from the tip in y is the main one; the point
    // before the tip wins a tie.
    const bool before_main = std::fabs(before.y - tip.y) >= std::fabs(after.y - tip.y);
    const Point2 main = before_main ? before : after;
    const Point2 shorter = before_main ? after : before;

    auto variant = [&](const Point2& n_, const Point2& other) {
        const double x_e = tip.x + (tip.x - n_.x) * (other.y - tip.y) / (tip.y - n_.y);
        return SawVariant{n_, tip, {x_e, other.y}, other, x_e};
    };
    return SawCutEnd{at_end, tip, {variant(main, shorter), variant(shorter, main)}};
}

}  // namespace nc1
