// Polygon primitives of the NC1 interpreter: signed area, point on segment,
// point in polygon, flattening of arcs and the crossing test.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"
#include "nc1/interpreter/detail.hpp"
#include "nc1/model.hpp"

namespace nc1::interpreter {

namespace {

template <class P>
double area_of(std::span<const P> pts) {
    return nc1::twice_signed_area(pts) / 2.0;
}

template <class P>
bool point_in_poly_of(std::span<const P> poly, double x, double y) {
    bool inside = false;
    const size_t n = poly.size();
    for (size_t i = 0; i < n; ++i) {
        const double x1 = poly[i].x, y1 = poly[i].y;
        const double x2 = poly[(i + 1) % n].x, y2 = poly[(i + 1) % n].y;
        if ((y1 > y) != (y2 > y) && x < (x2 - x1) * (y - y1) / (y2 - y1) + x1) inside = !inside;
    }
    return inside;
}

inline double cross3(const XY& p, const XY& q, const XY& r) {
    return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
}

// Edges i (a-b) and j (c-d) cross properly.
inline bool edges_cross(const XY& a, const XY& b, const XY& c, const XY& d, double eps) {
    const double d1 = cross3(c, d, a), d2 = cross3(c, d, b);
    if (!(d1 * d2 < -eps)) return false;
    const double d3 = cross3(a, b, c), d4 = cross3(a, b, d);
    return d3 * d4 < -eps;
}

}  // namespace

bool flat_arc(double r, double chord) {
    const double R = std::max(std::abs(r), chord / 2.0);
    const double half = chord / 2.0;
    // R - sqrt(R^2 - half^2), written so that a huge radius keeps its digits.
    const double sagitta = half * half / (R + std::sqrt(std::max(0.0, R * R - half * half)));
    return !(sagitta >= FLAT_ARC_SAGITTA);
}

double area(std::span<const Pt> pts) { return area_of(pts); }
double area(std::span<const XY> pts) { return area_of(pts); }

bool _on_segment(const XY& P, const XY& Q, const XY& Z, double tol) {
    const double dx = Z.x - P.x, dy = Z.y - P.y;
    const double ln2 = dx * dx + dy * dy;
    if (ln2 < 1e-12) return false;
    const double k = ((Q.x - P.x) * dx + (Q.y - P.y) * dy) / ln2;
    if (k < 0.0 || k > 1.0) return false;
    return std::hypot(Q.x - (P.x + k * dx), Q.y - (P.y + k * dy)) <= tol;
}

bool point_in_poly(std::span<const Pt> poly, double x, double y) { return point_in_poly_of(poly, x, y); }
bool point_in_poly(std::span<const XY> poly, double x, double y) { return point_in_poly_of(poly, x, y); }

std::vector<XY> flat_polyline(std::span<const Pt> pts, double step_deg) {
    constexpr double two_pi = 2.0 * std::numbers::pi;
    const size_t n = pts.size();
    std::vector<XY> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Pt& a = pts[i];
        const Pt& z = pts[(i + 1) % n];
        out.push_back({a.x, a.y});
        const double R = a.r;
        if (!(std::abs(R) > 1e-6)) continue;
        const double ch = std::hypot(z.x - a.x, z.y - a.y);
        if (!(ch >= 1e-9)) continue;
        const double Ra = std::max(std::abs(R), ch / 2.0);
        const double h = std::sqrt(std::max(Ra * Ra - (ch / 2.0) * (ch / 2.0), 0.0));
        const double mx = (a.x + z.x) / 2.0, my = (a.y + z.y) / 2.0;
        const double ux = -(z.y - a.y) / ch, uy = (z.x - a.x) / ch;
        const double s = R > 0 ? 1.0 : -1.0;
        const double cx = mx + s * h * ux, cy = my + s * h * uy;
        const double a0 = std::atan2(a.y - cy, a.x - cx);
        const double a1 = std::atan2(z.y - cy, z.x - cx);
        double w = base::py::floor_mod(a1 - a0, two_pi);
        if (R < 0) w -= two_pi;
        const double parts = std::floor(std::abs(base::py::degrees(w)) / step_deg);
        // A sweep is at most a full turn, so k stays small for any sane step.
        const long k = std::max(2L, std::isfinite(parts) ? long(std::min(parts, 1e6)) : 2L);
        for (long j = 1; j < k; ++j) {
            const double ang = a0 + w * double(j) / double(k);
            out.push_back({cx + Ra * std::cos(ang), cy + Ra * std::sin(ang)});
        }
    }
    return out;
}

namespace detail {

Crossing find_crossing(std::span<const XY> pts, double eps, bool lexicographic_first) {
    const qsizetype n = qsizetype(pts.size());
    Crossing best;
    if (n < 4) return best;
    auto edge_a = [&](qsizetype i) -> const XY& { return pts[size_t(i)]; };
    auto edge_b = [&](qsizetype i) -> const XY& { return pts[size_t((i + 1) % n)]; };
    auto test = [&](qsizetype i, qsizetype j) {
        // i < j
        if (j < i + 2 || (i == 0 && j == n - 1)) return false;
        return edges_cross(edge_a(i), edge_b(i), edge_a(j), edge_b(j), eps);
    };
    bool finite = true;
    double minx = INFINITY, miny = INFINITY, maxx = -INFINITY, maxy = -INFINITY;
    for (const XY& p : pts) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) finite = false;
        minx = std::min(minx, p.x);
        miny = std::min(miny, p.y);
        maxx = std::max(maxx, p.x);
        maxy = std::max(maxy, p.y);
    }
    if (n <= 48 || !finite) {
        for (qsizetype i = 0; i < n; ++i)
            for (qsizetype j = i + 2; j < n; ++j)
                if (test(i, j)) return {i, j};
        return best;
    }

    // Uniform grid of about n cells over the bounding box; each edge is
    // listed in every cell its box touches, and a pair is tested only in the
    // cell that holds the lower-left corner of the overlap of their boxes.
    const double w = std::max(maxx - minx, 1e-9), h = std::max(maxy - miny, 1e-9);
    const double side = std::sqrt(w * h / double(n));
    const qsizetype gx = std::clamp<qsizetype>(qsizetype(std::ceil(w / side)), 1, 2048);
    const qsizetype gy = std::clamp<qsizetype>(qsizetype(std::ceil(h / side)), 1, 2048);
    const double sx = double(gx) / w, sy = double(gy) / h;
    auto cell_x = [&](double x) { return std::clamp<qsizetype>(qsizetype((x - minx) * sx), 0, gx - 1); };
    auto cell_y = [&](double y) { return std::clamp<qsizetype>(qsizetype((y - miny) * sy), 0, gy - 1); };
    struct Box {
        double x0, y0, x1, y1;
    };
    std::vector<Box> boxes(static_cast<size_t>(n));
    std::vector<qsizetype> start(size_t(gx * gy + 1), 0);
    for (qsizetype i = 0; i < n; ++i) {
        const XY& a = edge_a(i);
        const XY& b = edge_b(i);
        Box bx{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        boxes[size_t(i)] = bx;
        for (qsizetype cy = cell_y(bx.y0); cy <= cell_y(bx.y1); ++cy)
            for (qsizetype cx = cell_x(bx.x0); cx <= cell_x(bx.x1); ++cx) ++start[size_t(cy * gx + cx + 1)];
    }
    for (size_t c = 1; c < start.size(); ++c) start[c] += start[c - 1];
    std::vector<qsizetype> fill(start.begin(), start.end() - 1);
    std::vector<qsizetype> cells(size_t(start.back()));
    for (qsizetype i = 0; i < n; ++i) {
        const Box& bx = boxes[size_t(i)];
        for (qsizetype cy = cell_y(bx.y0); cy <= cell_y(bx.y1); ++cy)
            for (qsizetype cx = cell_x(bx.x0); cx <= cell_x(bx.x1); ++cx)
                cells[size_t(fill[size_t(cy * gx + cx)]++)] = i;
    }
    for (qsizetype cy = 0; cy < gy; ++cy)
        for (qsizetype cx = 0; cx < gx; ++cx) {
            const qsizetype c = cy * gx + cx;
            for (qsizetype u = start[size_t(c)]; u < start[size_t(c + 1)]; ++u)
                for (qsizetype v = u + 1; v < start[size_t(c + 1)]; ++v) {
                    qsizetype i = cells[size_t(u)], j = cells[size_t(v)];
                    if (i > j) std::swap(i, j);
                    const Box& p = boxes[size_t(i)];
                    const Box& q = boxes[size_t(j)];
                    if (p.x1 < q.x0 || q.x1 < p.x0 || p.y1 < q.y0 || q.y1 < p.y0) continue;
                    if (cell_x(std::max(p.x0, q.x0)) != cx || cell_y(std::max(p.y0, q.y0)) != cy) continue;
                    if (lexicographic_first && best.found() && (i > best.i || (i == best.i && j >= best.j)))
                        continue;
                    if (!test(i, j)) continue;
                    best = {i, j};
                    if (!lexicographic_first) return best;
                }
        }
    return best;
}

}  // namespace detail

bool self_intersects(std::span<const XY> pts) { return detail::find_crossing(pts, 1e-9, false).found(); }

bool self_intersects(std::span<const Pt> pts) {
    const bool arcs = std::any_of(pts.begin(), pts.end(), [](const Pt& p) { return std::abs(p.r) > 1e-6; });
    if (arcs) {
        const std::vector<XY> flat = flat_polyline(pts);
        return self_intersects(std::span<const XY>(flat));
    }
    std::vector<XY> xy;
    xy.reserve(pts.size());
    for (const Pt& p : pts) xy.push_back({p.x, p.y});
    return self_intersects(std::span<const XY>(xy));
}

}  // namespace nc1::interpreter
