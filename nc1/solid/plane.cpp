// Plane geometry of the solid module: contour rows to 2D edges, arc
// helpers, rounded outlines, flat outline sampling and polygon tests.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/solid/solid_detail.hpp"
#include "nc1/model.hpp"

namespace nc1::solid {

namespace {

constexpr double kPlaneTwoPi = 2.0 * std::numbers::pi;

double polar(const XY& q, double cx, double cy) { return std::atan2(q.y - cy, q.x - cx); }
double plane_mod2pi(double x) { return base::py::floor_mod(x, kPlaneTwoPi); }

}  // namespace

Edge2D edge_2d(const std::array<double, 3>& a, const std::array<double, 3>& z) {
    const double r = a[2];
    const double ch = std::hypot(z[0] - a[0], z[1] - a[1]);
    Edge2D e;
    e.start = {a[0], a[1]};
    e.end = {z[0], z[1]};
    if (std::abs(r) > 1e-06 && ch > 1e-09 && !nc1::interpreter::flat_arc(r, ch)) {
        const double R = std::max(std::abs(r), ch / 2.0);
        const double mx = (a[0] + z[0]) / 2.0;
        const double my = (a[1] + z[1]) / 2.0;
        const double nlx = -(z[1] - a[1]) / ch;
        const double nly = (z[0] - a[0]) / ch;
        const double hg = std::sqrt(std::max(0.0, R * R - ch * ch / 4.0));
        const double sg = r > 0 ? 1.0 : -1.0;
        e.type = 'A';
        e.circle = Circle2D{mx + sg * hg * nlx, my + sg * hg * nly, R, r > 0};
    }
    return e;
}

bool _on_arc(const XY& p, const Edge2D& edge, double tol) {
    const Circle2D c = edge.circle.value_or(Circle2D{});
    const double a0 = polar(edge.start, c.cx, c.cy);
    const double a1 = polar(edge.end, c.cx, c.cy);
    const double ap = polar(p, c.cx, c.cy);
    double span, off;
    if (c.ccw) {
        span = plane_mod2pi(a1 - a0);
        off = plane_mod2pi(ap - a0);
    } else {
        span = plane_mod2pi(a0 - a1);
        off = plane_mod2pi(a0 - ap);
    }
    return off <= span + tol || off >= kPlaneTwoPi - tol;
}

XY _arc_mid(const XY& a, const XY& z, const Circle2D& c) {
    const double a0 = polar(a, c.cx, c.cy);
    const double a1 = polar(z, c.cx, c.cy);
    const double am = c.ccw ? a0 + plane_mod2pi(a1 - a0) / 2.0 : a0 - plane_mod2pi(a0 - a1) / 2.0;
    return {c.cx + c.R * std::cos(am), c.cy + c.R * std::sin(am)};
}

std::vector<TopoDS_Edge> rounded_edges(std::span<const XY> pts, std::span<const double> radii,
                                       const std::function<Vec3(double, double)>& to3d) {
    const size_t n = pts.size();
    if (radii.size() < n) throw base::ValueError(std::string("rounded outline: fewer radii than vertices"));
    std::vector<XY> ent(n), ext(n);
    std::vector<std::optional<XY>> mid(n);
    std::vector<double> td(n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const XY p = pts[i];
        const double r = radii[i];
        if (!(r > 0)) {
            ent[i] = ext[i] = p;
            continue;
        }
        const XY prv = pts[(i + n - 1) % n];
        const XY nxt = pts[(i + 1) % n];
        const double lu = std::hypot(prv.x - p.x, prv.y - p.y);
        const double lw = std::hypot(nxt.x - p.x, nxt.y - p.y);
        const XY u{(prv.x - p.x) / lu, (prv.y - p.y) / lu};
        const XY w{(nxt.x - p.x) / lw, (nxt.y - p.y) / lw};
        const double ang = std::acos(std::clamp(u.x * w.x + u.y * w.y, -1.0, 1.0));
        if (!(ang > 0.0 && ang < std::numbers::pi))
            throw BuildError(QStringLiteral("rounded outline: radii do not fit at vertex %1").arg(i));
        const double t = r / std::tan(ang / 2.0);
        const double bl = std::hypot(u.x + w.x, u.y + w.y);
        const XY bis{(u.x + w.x) / bl, (u.y + w.y) / bl};
        const double k = r / std::sin(ang / 2.0);
        const XY c{p.x + bis.x * k, p.y + bis.y * k};
        td[i] = t;
        ent[i] = {p.x + t * u.x, p.y + t * u.y};
        ext[i] = {p.x + t * w.x, p.y + t * w.y};
        mid[i] = XY{c.x - r * bis.x, c.y - r * bis.y};
    }
    // Neighbouring roundings must share their edge without overlapping.
    for (size_t i = 0; i < n && n > 1; ++i) {
        const size_t j = (i + 1) % n;
        if (td[i] == 0.0 && td[j] == 0.0) continue;
        const double len = std::hypot(pts[j].x - pts[i].x, pts[j].y - pts[i].y);
        if (!(td[i] + td[j] <= len + 1e-9))
            throw BuildError(QStringLiteral("rounded outline: radii do not fit at vertex %1").arg(td[i] > 0 ? i : j));
    }
    std::vector<TopoDS_Edge> out;
    out.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        const XY a = ext[(i + n - 1) % n];
        const XY z = ent[i];
        if (std::hypot(z.x - a.x, z.y - a.y) > 1e-9) out.push_back(edge_line(to3d(a.x, a.y), to3d(z.x, z.y)));
        if (mid[i])
            out.push_back(edge_arc(to3d(ent[i].x, ent[i].y), to3d(mid[i]->x, mid[i]->y), to3d(ext[i].x, ext[i].y)));
    }
    return out;
}

std::vector<XY> _flat_outline(std::span<const Pt> body, double step) {
    std::vector<XY> out;
    for (const Edge2D& e : edges_2d(body)) {
        out.push_back(e.start);
        if (e.type != 'A') continue;
        const Circle2D& c = *e.circle;
        const double a0 = polar(e.start, c.cx, c.cy);
        const double a1 = polar(e.end, c.cx, c.cy);
        const double sw = c.ccw ? plane_mod2pi(a1 - a0) : -plane_mod2pi(a0 - a1);
        const double st = c.R > FLAT_SAG ? std::min(step, 2.0 * std::acos(1.0 - FLAT_SAG / c.R)) : step;
        const int m = int(std::min(std::max(std::ceil(std::abs(sw) / st), 2.0), 400.0));
        for (int j = 1; j < m; ++j) {
            const double ang = a0 + sw * j / m;
            out.push_back({c.cx + c.R * std::cos(ang), c.cy + c.R * std::sin(ang)});
        }
    }
    return out;
}

namespace {

template <class P>
double shoelace(std::span<const P> pts) {
    return nc1::twice_signed_area(pts) / 2.0;
}

}  // namespace

double poly_area(std::span<const XY> pts) { return shoelace(pts); }
double poly_area(std::span<const Pt> pts) { return shoelace(pts); }

FlatPolygon::FlatPolygon(std::vector<XY> pts) : pts_(std::move(pts)) {
    const size_t n = pts_.size();
    for (auto* v : {&seg_.x1, &seg_.y1, &seg_.x2, &seg_.y2, &seg_.dx, &seg_.dy, &seg_.l2}) v->resize(n);
    for (size_t i = 0; i < n; ++i) {
        const XY& a = pts_[i];
        const XY& z = pts_[(i + 1) % n];
        seg_.x1[i] = a.x;
        seg_.y1[i] = a.y;
        seg_.x2[i] = z.x;
        seg_.y2[i] = z.y;
        seg_.dx[i] = z.x - a.x;
        seg_.dy[i] = z.y - a.y;
        seg_.l2[i] = seg_.dx[i] * seg_.dx[i] + seg_.dy[i] * seg_.dy[i];
    }
}

std::vector<bool> _outside_many(const FlatPolygon& poly, std::span<const XY> pts, double tol) {
    std::vector<bool> out(pts.size(), false);
    if (pts.empty()) return out;
    const SegmentArrays& s = poly.arrays();
    const size_t m = s.x1.size();
    if (m == 0) throw base::ValueError(std::string("point test against a polygon without points"));
    for (size_t k = 0; k < pts.size(); ++k) {
        const double px = pts[k].x;
        const double py = pts[k].y;
        bool inside = false;
        // The nearest edge by squared distance; its distance is then taken
        // with hypot, as the comparison with tol is specified.
        double best2 = INFINITY, bx = 0.0, by = 0.0;
        for (size_t i = 0; i < m; ++i) {
            if ((s.y1[i] > py) != (s.y2[i] > py)) {
                const double xi = s.dx[i] * (py - s.y1[i]) / s.dy[i] + s.x1[i];
                if (px < xi) inside = !inside;
            }
            const double ex = px - s.x1[i], ey = py - s.y1[i];
            double t = 0.0;
            if (!(s.l2[i] < 1e-18)) t = std::clamp((ex * s.dx[i] + ey * s.dy[i]) / s.l2[i], 0.0, 1.0);
            const double qx = ex - t * s.dx[i], qy = ey - t * s.dy[i];
            const double d2 = qx * qx + qy * qy;
            if (d2 < best2) best2 = d2, bx = qx, by = qy;
        }
        out[k] = !inside && std::hypot(bx, by) > tol;
    }
    return out;
}

bool _outside(const FlatPolygon& poly, const XY& p, double tol) {
    return _outside_many(poly, std::span<const XY>(&p, 1), tol)[0];
}

bool _polygon_crosses(std::span<const XY> pts) {
    const size_t n = pts.size();
    if (n < 4) return false;
    std::vector<XY> e(n);
    for (size_t i = 0; i < n; ++i) e[i] = {pts[(i + 1) % n].x - pts[i].x, pts[(i + 1) % n].y - pts[i].y};
    const auto side = [&](size_t i, const XY& q) {
        return e[i].x * (q.y - pts[i].y) - e[i].y * (q.x - pts[i].x);
    };
    for (size_t i = 0; i + 2 < n; ++i) {
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            const XY& Bj = pts[(j + 1) % n];
            const XY& Bi = pts[(i + 1) % n];
            const double s1 = side(i, pts[j]);
            const double s2 = side(i, Bj);
            if (!(s1 * s2 < -1e-12)) continue;
            const double s3 = side(j, pts[i]);
            const double s4 = side(j, Bi);
            if (s3 * s4 < -1e-12) return true;
        }
    }
    return false;
}

}  // namespace nc1::solid
