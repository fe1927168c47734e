#include "nc1/side_view.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <map>
#include <optional>
#include <set>

#include "nc1/geometry_detail.hpp"
#include "nc1/model.hpp"

namespace nc1 {

Point2 slot_axis(const Hole& h) {
    if (!(std::abs(h.slot_angle) > 1e-6)) return {h.slot_dx, h.slot_dy};
    const double a = h.slot_angle * std::numbers::pi / 180.0;
    return {h.slot_dx * std::cos(a) - h.slot_dy * std::sin(a), h.slot_dx * std::sin(a) + h.slot_dy * std::cos(a)};
}

namespace {

using namespace Qt::StringLiterals;

// The arc of a contour edge p..q (none: a straight edge): the shorter arc
// of p's radius, its centre left of the chord when it runs counter-
// clockwise; its start angle and its signed sweep (radians).
struct Arc {
    double cx, cy, r, ua, sweep;
};
std::optional<Arc> arc_of(const ContourPoint& p, const ContourPoint& q, double sense) {
    const double r = std::fabs(p.radius);
    const double ch = std::hypot(q.x - p.x, q.y - p.y);
    if (r <= 1e-9 || ch <= 1e-9 || ch > 2 * r + 1e-9) return std::nullopt;
    const double zn = p.radius * sense > 0 ? 1.0 : -1.0;
    const double mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2, dx = q.x - p.x, dy = q.y - p.y;
    const double v = std::sqrt(std::max(0.0, r * r - ch * ch / 4));
    const double cx = mx - zn * v * dy / ch, cy = my + zn * v * dx / ch;
    const double ua = std::atan2(p.y - cy, p.x - cx);
    double sweep = std::atan2(q.y - cy, q.x - cx) - ua;
    if (zn > 0 && sweep < 0) sweep += 2 * std::numbers::pi;
    if (zn < 0 && sweep > 0) sweep -= 2 * std::numbers::pi;
    return Arc{cx, cy, r, ua, sweep};
}

// The direction an edge p..q runs in at its start (at_end: at its end),
// as a unit vector.
Point2 heading(const ContourPoint& p, const ContourPoint& q, double sense, bool at_end) {
    if (const std::optional<Arc> a = arc_of(p, q, sense)) {
        const double u = at_end ? a->ua + a->sweep : a->ua, z = a->sweep > 0 ? 1.0 : -1.0;
        return {-std::sin(u) * z, std::cos(u) * z};
    }
    const double dx = q.x - p.x, dy = q.y - p.y, l = std::hypot(dx, dy);
    return l > 0 ? Point2{dx / l, dy / l} : Point2{0, 0};
}

// A face behind the near one (its y the near face's).
struct Behind {
    QString face;
};
// A face seen edge-on: its thickness between y0 and y1 of the near face,
// and the y of its own side toward the viewer (none: it lies wholly behind
// the near face), and whether it stands out in front of the near face (a
// flange or leg seen from the side it points to).
struct Edgewise {
    QString face;
    double y0 = 0.0, y1 = 0.0;
    std::optional<double> front;
    bool ahead = false;
};

struct Layout {
    std::vector<Behind> behind;
    std::vector<Edgewise> edgewise;
};

Layout layout(const QString& code, const QString& face, const Header& hdr, bool from_within) {
    const double H = hdr.height, B = hdr.width, tf = hdr.flange_thickness, tw = hdr.web_thickness;
    const double t = tf != 0.0 ? tf : tw;  // a hollow section's wall, an angle's leg
    Layout l;
    const bool flange = face == u"o"_s || face == u"u"_s;
    const QString other = face == u"o"_s ? u"u"_s : u"o"_s;
    if (code == u"I"_s) {
        if (face == u"v"_s) l.edgewise = {{u"o"_s, H - tf, H, B, true}, {u"u"_s, 0, tf, B, true}};
        if (flange) l.behind = {{other}}, l.edgewise = {{u"v"_s, (B - tw) / 2, (B + tw) / 2, std::nullopt}};
    } else if (code == u"U"_s || code == u"C"_s) {
        if (face == u"v"_s) l.edgewise = {{u"o"_s, H - tf, H, B, true}, {u"u"_s, 0, tf, B, true}};
        if (flange) l.behind = {{other}}, l.edgewise = {{u"v"_s, 0, tw, std::nullopt}};
    } else if (code == u"T"_s) {
        // A tee: its one flange on top of the stem, the stem under the
        // flange (hidden from above).
        if (face == u"v"_s) l.edgewise = {{u"o"_s, H - tf, H, B, true}};
        if (face == u"o"_s) l.edgewise = {{u"v"_s, (B - tw) / 2, (B + tw) / 2, std::nullopt}};
    } else if (code == u"L"_s) {
        if (face == u"v"_s) l.edgewise = {{u"u"_s, 0, t, B, true}};
        // Leg u seen from its inner face: leg v stands toward the viewer,
        // its toe nearest.
        if (face == u"u"_s)
            l.edgewise = {from_within ? Edgewise{u"v"_s, 0, t, H, true} : Edgewise{u"v"_s, 0, t, std::nullopt}};
    } else if (code == u"M"_s) {
        if (face == u"v"_s || face == u"h"_s)
            l.behind = {{face == u"v"_s ? u"h"_s : u"v"_s}},
            l.edgewise = {{u"o"_s, H - t, H, std::nullopt}, {u"u"_s, 0, t, std::nullopt}};
        if (flange) l.behind = {{other}}, l.edgewise = {{u"v"_s, B - t, B, std::nullopt}, {u"h"_s, 0, t, std::nullopt}};
    } else if (code == u"B"_s) {
        // A plate seen from its upper (lower) edge: its face seen edge-on,
        // across its thickness.
        if (flange) l.edgewise = {{u"v"_s, 0, B, face == u"o"_s ? H : 0.0}};
    }
    return l;
}

std::vector<const Contour*> contours(const Part& p, const QString& face, const QString& kind) {
    std::vector<const Contour*> out;
    for (const Contour& c : p.contours)
        if (c.face == face && c.kind == kind && c.points.size() >= 2) out.push_back(&c);
    return out;
}

// Even-odd inside test over closed polylines.
bool inside(const std::vector<std::vector<Point2>>& rings, double x, double y) {
    bool in = false;
    for (const std::vector<Point2>& r : rings)
        for (std::size_t i = 0; i + 1 < r.size(); ++i) {
            const Point2 &a = r[i], &c = r[i + 1];
            if ((a.y < y) != (c.y < y) && x < a.x + (c.x - a.x) * (y - a.y) / (c.y - a.y)) in = !in;
        }
    return in;
}

bool on_edge(const std::vector<std::vector<Point2>>& rings, double x, double y, double tol) {
    for (const std::vector<Point2>& r : rings)
        for (std::size_t i = 0; i + 1 < r.size(); ++i) {
            const Point2 &a = r[i], &c = r[i + 1];
            const double dx = c.x - a.x, dy = c.y - a.y, l2 = dx * dx + dy * dy;
            const double t = l2 > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
            if (std::hypot(a.x + t * dx - x, a.y + t * dy - y) <= tol) return true;
        }
    return false;
}

// The piece a..b split where it crosses the near face's edges: each part
// left out where it runs on them, hidden where the near face covers it.
void through(const Point2& a, const Point2& b, const std::vector<std::vector<Point2>>& near, const QString& face,
             std::vector<SideLine>& out, const QString& kind = u"behind"_s) {
    const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    if (l2 <= 0) return;
    std::vector<double> ts{0.0, 1.0};
    for (const std::vector<Point2>& r : near)
        for (std::size_t i = 0; i + 1 < r.size(); ++i) {
            const Point2 &p = r[i], &q = r[i + 1];
            const double ex = q.x - p.x, ey = q.y - p.y, den = dx * ey - dy * ex;
            if (std::fabs(den) < 1e-12) {
                for (const Point2* k : {&p, &q}) ts.push_back(((k->x - a.x) * dx + (k->y - a.y) * dy) / l2);
                continue;
            }
            const double t = ((p.x - a.x) * ey - (p.y - a.y) * ex) / den;
            const double u = ((p.x - a.x) * dy - (p.y - a.y) * dx) / den;
            if (u >= -1e-9 && u <= 1 + 1e-9) ts.push_back(t);
        }
    std::sort(ts.begin(), ts.end());
    const std::size_t first = out.size();  // this piece's first part
    for (std::size_t k = 0; k + 1 < ts.size(); ++k) {
        const double t0 = std::max(0.0, ts[k]), t1 = std::min(1.0, ts[k + 1]);
        if (t1 - t0 < 1e-9) continue;
        const double tm = (t0 + t1) / 2, mx = a.x + tm * dx, my = a.y + tm * dy;
        if (on_edge(near, mx, my, 1e-6)) continue;
        const bool hidden = inside(near, mx, my);
        const Point2 p0{a.x + t0 * dx, a.y + t0 * dy}, p1{a.x + t1 * dx, a.y + t1 * dy};
        if (out.size() > first && out.back().hidden == hidden && out.back().b == p0) out.back().b = p1;
        else
            out.push_back({p0, p1, hidden, kind, face});
    }
}

// The y runs (even-odd over the rings) where each vertical line xs[i]
// crosses the rings, by one sweep along x: each line meets only the edges
// whose reach along x holds it.
std::vector<std::vector<std::pair<double, double>>> vertical_runs(const std::vector<std::vector<Point2>>& rings,
                                                                  const std::vector<double>& xs) {
    struct Hrana {
        double x0, x1;
        Point2 a, c;
    };
    std::vector<Hrana> edges;
    for (const std::vector<Point2>& r : rings)
        for (std::size_t i = 0; i + 1 < r.size(); ++i) {
            const Point2 &a = r[i], &c = r[i + 1];
            if (a.x != c.x) edges.push_back({std::min(a.x, c.x), std::max(a.x, c.x), a, c});
        }
    std::sort(edges.begin(), edges.end(), [](const Hrana& a, const Hrana& b) { return a.x0 < b.x0; });
    std::vector<std::size_t> order(xs.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return xs[a] < xs[b]; });
    std::vector<std::vector<std::pair<double, double>>> out(xs.size());
    std::vector<const Hrana*> active;
    std::size_t next = 0;
    std::vector<double> ys;
    for (const std::size_t q : order) {
        const double x = xs[q];
        while (next < edges.size() && edges[next].x0 <= x) active.push_back(&edges[next++]);
        std::erase_if(active, [&](const Hrana* h) { return h->x1 <= x; });
        ys.clear();
        for (const Hrana* h : active) ys.push_back(h->a.y + (x - h->a.x) / (h->c.x - h->a.x) * (h->c.y - h->a.y));
        std::sort(ys.begin(), ys.end());
        for (std::size_t i = 0; i + 1 < ys.size(); i += 2) out[q].emplace_back(ys[i], ys[i + 1]);
    }
    return out;
}

// The outlines and cut-outs of a face as closed polylines.
std::vector<std::vector<Point2>> rings_of(const Part& p, const QString& face) {
    std::vector<std::vector<Point2>> out;
    for (const QString& kind : {u"AK"_s, u"IK"_s})
        for (const Contour* c : contours(p, face, kind)) out.push_back(contour_polyline(*c));
    return out;
}

// A line across an edgewise face: its x, whether it is seen, and whether
// the outline runs on there without a corner (an arc's tangent joint with
// the edge next to it, or an arc's extreme along the part, where the
// curved face turns away from the view): no edge of the solid, a line an
// export may draw or not.
struct Across {
    double x;
    bool seen, smooth;
};

// The x of the corners of an edgewise face's outlines where an edge runs
// across the face, with whether the line there is seen: beside the corner,
// on one side of it at least, nothing of the face lies in front of it
// toward its side facing the viewer. An edge cut through the thickness at
// an angle (a bevel) is seen as the slope of the near face's outline, with
// no line of its own.
std::vector<Across> across(const Part& p, const Edgewise& e) {
    struct Roh {
        double x, y;
        bool bevel, smooth;
    };
    std::vector<Roh> corners;
    // Two edges meeting at one heading (within half a degree).
    const auto smooth_at = [](const Point2& in, const Point2& out) {
        return in.x * out.x + in.y * out.y > std::cos(0.5 * std::numbers::pi / 180);
    };
    for (const QString& kind : {u"AK"_s, u"IK"_s})
        for (const Contour* c : contours(p, e.face, kind)) {
            std::vector<ContourPoint> b = c->points;
            if (b.size() > 1 && b.front().x == b.back().x && b.front().y == b.back().y) b.pop_back();
            const std::size_t n = b.size();
            const double sense = arc_sense(*c);
            for (std::size_t i = 0; i < n; ++i) {
                const ContourPoint &a = b[i], &q = b[(i + 1) % n];
                const ContourPoint &before = b[(i + n - 1) % n], &after = b[(i + 2) % n];
                if (const std::optional<Arc> o = arc_of(a, q, sense))
                    for (int k = -2; k <= 2; ++k) {
                        const double u = k * std::numbers::pi, t = (u - o->ua) / o->sweep;
                        if (t > -1e-9 && t < 1 + 1e-9)
                            corners.push_back({o->cx + o->r * std::cos(u), o->cy, false, true});
                    }
                if (std::fabs(a.y - q.y) < 1e-6) continue;
                const bool bevel = !a.extra.empty() && std::fabs(a.extra[0]) > 1e-9;
                const bool s_a = smooth_at(heading(before, a, sense, true), heading(a, q, sense, false));
                const bool s_q = smooth_at(heading(a, q, sense, true), heading(q, after, sense, false));
                corners.push_back({a.x, a.y, bevel, s_a});
                corners.push_back({q.x, q.y, bevel, s_q});
            }
        }
    // The face beside each corner, 0.05 mm to either side.
    const double d = 0.05, eps = 1e-3;
    std::vector<double> xs;
    if (e.front)
        for (const Roh& r : corners) xs.push_back(r.x - d), xs.push_back(r.x + d);
    const std::vector<std::vector<std::pair<double, double>>> runs = vertical_runs(rings_of(p, e.face), xs);
    std::map<double, std::pair<bool, bool>> seen_at;  // x: seen, some corner there
    std::set<double> bevelled;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Roh& r = corners[i];
        const double x = std::round(r.x * 1e6) / 1e6;
        if (r.bevel) {
            bevelled.insert(x);
            continue;
        }
        bool seen = false;
        if (e.front) {
            // The side facing the viewer is the face's far edge y = front
            // or its edge y = 0.
            const bool up = *e.front > 0;
            for (const std::size_t k : {2 * i, 2 * i + 1}) {
                bool in_front = false;
                for (const auto& [lo, hi] : runs[k])
                    if (up ? hi > r.y + eps : lo < r.y - eps) in_front = true;
                seen = seen || !in_front;
            }
        }
        auto [it, nove] = seen_at.try_emplace(x, seen, !r.smooth);
        if (!nove) it->second = {it->second.first || seen, it->second.second || !r.smooth};
    }
    std::vector<Across> out;
    for (const auto& [x, f] : seen_at)
        if (!bevelled.count(x)) out.push_back({x, f.first, !f.second});
    return out;
}

// A plate seen from its edge, face v edge-on across its thickness 0..t:
// each of the plate's two sides reaches along the part as far as face v's
// outline does on that side, and the plate's ends run from one side's end
// to the other's. An edge of face v cut through the thickness at an angle
// sets one side back by the bevel's offset (the side toward face v's viewer
// when written to depth 0, the other one when written to the thickness):
// an end so cut is drawn as its slope; a bevelled edge inside the reach,
// as the slope across the thickness it leaves, hidden (the slope of a
// corner may lie behind the plate's end). `near_y`: the y of face v's side
// toward its viewer, 0 or t.
void plate_edge_outline(const Part& part, double t, double near_y, std::vector<SideLine>& out) {
    const double far_y = t - near_y;
    double lo[2] = {INFINITY, INFINITY}, hi[2] = {-INFINITY, -INFINITY};  // [0] near, [1] far
    std::vector<SideLine> slopes;
    for (const Contour* c : contours(part, u"v"_s, u"AK"_s)) {
        std::vector<ContourPoint> b = c->points;
        if (b.size() > 1 && b.front().x == b.back().x && b.front().y == b.back().y) b.pop_back();
        const std::size_t n = b.size();
        if (n < 3) continue;
        const double z = twice_signed_area(b) > 0 ? 1.0 : -1.0;
        // Each edge's shift into the plate on either side (none: 0, 0).
        std::vector<std::array<Point2, 2>> shift(n, {Point2{0, 0}, Point2{0, 0}});
        for (std::size_t i = 0; i < n; ++i) {
            const ContourPoint &p = b[i], &q = b[(i + 1) % n];
            if (p.extra.empty() || !(std::fabs(p.extra[0]) > 1e-9) || std::fabs(p.radius) > 1e-9) continue;
            const double d = p.extra.size() > 1 && p.extra[1] > 0 ? p.extra[1] : t;
            const double off = d * std::tan(std::fabs(p.extra[0]) * std::numbers::pi / 180);
            const double dx = q.x - p.x, dy = q.y - p.y, l = std::hypot(dx, dy);
            if (l <= 0 || !(off < 1e6)) continue;
            const int side = p.extra.size() > 1 && std::fabs(p.extra[1]) > 1e-9 ? 1 : 0;
            shift[i][side] = {-dy / l * off * z, dx / l * off * z};
        }
        // A side's corner k: where its edges k - 1 and k meet, each shifted
        // as that side has it (a corner between parallel edges, shifted).
        const auto corner = [&](std::size_t k, int side) {
            const std::size_t j = (k + n - 1) % n;
            const Point2 sa = shift[j][side], sb = shift[k][side];
            const Point2 P{b[k].x, b[k].y};
            if (sa == Point2{0, 0} && sb == Point2{0, 0}) return P;
            const Point2 d1{b[k].x - b[j].x, b[k].y - b[j].y}, d2{b[(k + 1) % n].x - b[k].x, b[(k + 1) % n].y - b[k].y};
            const double den = d1.x * d2.y - d1.y * d2.x;
            const Point2 a1{P.x + sa.x, P.y + sa.y}, a2{P.x + sb.x, P.y + sb.y};
            if (std::fabs(den) < 1e-12 * std::hypot(d1.x, d1.y) * std::hypot(d2.x, d2.y) ||
                std::fabs(b[j].radius) > 1e-9)
                return a2;
            const double u = ((a2.x - a1.x) * d2.y - (a2.y - a1.y) * d2.x) / den;
            return Point2{a1.x + u * d1.x, a1.y + u * d1.y};
        };
        // The sides' reach: the outline's (its arcs as chords) with each
        // corner next to a shifted edge where that side has it.
        for (int side = 0; side < 2; ++side) {
            std::vector<Point2> moved, at;
            for (std::size_t k = 0; k < n; ++k) {
                const Point2 q = corner(k, side);
                if (!(q == Point2{b[k].x, b[k].y})) moved.push_back({b[k].x, b[k].y}), at.push_back(q);
            }
            for (const Point2& q : contour_polyline(*c))
                if (std::find(moved.begin(), moved.end(), q) == moved.end())
                    lo[side] = std::min(lo[side], q.x), hi[side] = std::max(hi[side], q.x);
            for (const Point2& q : at) lo[side] = std::min(lo[side], q.x), hi[side] = std::max(hi[side], q.x);
        }
        for (std::size_t i = 0; i < n; ++i) {
            const ContourPoint &p = b[i], &q = b[(i + 1) % n];
            if (shift[i][0] == Point2{0, 0} && shift[i][1] == Point2{0, 0}) continue;
            if (std::fabs(p.y - q.y) < 1e-6) continue;
            for (const std::size_t k : {i, (i + 1) % n}) {
                const double xn = corner(k, 0).x, xf = corner(k, 1).x;
                if (std::fabs(xn - xf) > 1e-9) slopes.push_back({{xn, near_y}, {xf, far_y}, true, u"edge"_s, u"v"_s});
            }
        }
    }
    if (!(lo[0] <= hi[0]) || !(lo[1] <= hi[1])) return;
    const auto add = [&](Point2 a, Point2 c) {
        if (std::hypot(c.x - a.x, c.y - a.y) > 1e-9) out.push_back({a, c, false, u"outline"_s, u"v"_s});
    };
    add({lo[0], near_y}, {hi[0], near_y});
    add({hi[0], near_y}, {hi[1], far_y});
    add({hi[1], far_y}, {lo[1], far_y});
    add({lo[1], far_y}, {lo[0], near_y});
    for (const SideLine& s : slopes) out.push_back(s);
}

Point2 middle(const Hole& h) {
    const Point2 e = slot_axis(h);
    return {h.x + e.x / 2, h.y + e.y / 2};
}

// The thickness of a face: a flange's, a web's or a wall's, a plate's.
double thickness_of(const QString& code, const QString& face, const Header& hdr) {
    const double tf = hdr.flange_thickness, tw = hdr.web_thickness;
    if (code == u"M"_s || code == u"L"_s) return tf != 0.0 ? tf : tw;
    if (code == u"B"_s) return tf != 0.0 ? tf : tw;
    return face == u"v"_s || face == u"h"_s ? tw : tf;
}

// The x where the closed polylines (even-odd) hold height y: pairs.
std::vector<std::pair<double, double>> held_at(const std::vector<std::vector<Point2>>& rings, double y) {
    std::vector<double> xs;
    for (const std::vector<Point2>& r : rings)
        for (std::size_t i = 0; i + 1 < r.size(); ++i) {
            const Point2 &a = r[i], &c = r[i + 1];
            if ((a.y <= y && y < c.y) || (c.y <= y && y < a.y))
                xs.push_back(a.x + (y - a.y) / (c.y - a.y) * (c.x - a.x));
        }
    std::sort(xs.begin(), xs.end());
    std::vector<std::pair<double, double>> out;
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
        if (xs[i + 1] - xs[i] > 1e-9) out.emplace_back(xs[i], xs[i + 1]);
    return out;
}

// A round tube seen from the front (face v), from above (o) or from below
// (u), from its unrolled shell (the outline and cut-outs of face v): s the
// arc length on the outer surface, theta = s / R, s = 0 the rear generator,
// a quarter of the circumference the bottom, half the front, three
// quarters the top. A wall point at radius r lies at the height R - r sin
// theta above the bottom, the depth R - r cos theta from the back. The
// shell keeps a slot's edge where the plate's face meets the inner
// surface: an edge along the tube is drawn there (the plate's face), an
// edge across it (a slot's closed end) too, the tube's own end at the outer
// surface; each also at the other radius, hidden (the wall between). The
// silhouettes run where the shell holds the wall at the view's outermost
// angles; the inner surface's, hidden, beside them.
SideView tube_side_view(const Part& part, const QString& face) {
    SideView sv;
    sv.face = face;
    const Header& hdr = part.header;
    const double D = hdr.height, R = D / 2;
    const double t = hdr.web_thickness > 0 ? hdr.web_thickness : hdr.flange_thickness;
    const double ri = t > 0 && t < R ? R - t : R;
    const double U = std::numbers::pi * D, L = hdr.length;
    sv.width = D;
    if (!(R > 0) || !(L > 0)) return sv;
    // The view's place across it and which half of the wall faces it.
    const auto w = [&](double th, double r) {
        if (face == u"o"_s) return R + r * std::cos(th);
        if (face == u"u"_s) return R - r * std::cos(th);
        return R - r * std::sin(th);
    };
    const auto seen = [&](double th) {
        if (face == u"o"_s) return std::sin(th) < 0;
        if (face == u"u"_s) return std::sin(th) > 0;
        return std::cos(th) < 0;
    };
    const double pi = std::numbers::pi;
    const std::vector<double> silhouettes =
        face == u"v"_s ? std::vector<double>{pi / 2, 3 * pi / 2} : std::vector<double>{0.0, pi};

    std::vector<std::vector<Point2>> rings;
    const Contour rect = _rect_contour(u"v"_s, L, U);
    std::vector<const Contour*> aks = contours(part, u"v"_s, u"AK"_s);
    if (aks.empty()) aks.push_back(&rect);
    double x_lo = INFINITY, x_hi = -INFINITY;
    for (const Contour* c : aks) x_lo = std::min(x_lo, c->x_min()), x_hi = std::max(x_hi, c->x_max());
    std::vector<const Contour*> all = aks;
    for (const Contour* c : contours(part, u"v"_s, u"IK"_s)) all.push_back(c);
    for (const Contour* c : all) rings.push_back(contour_polyline(*c));

    const auto add = [&](Point2 a, Point2 b, bool hidden, const QString& kind) {
        if (std::hypot(b.x - a.x, b.y - a.y) > 1e-9) sv.lines.push_back({a, b, hidden, kind, u"v"_s});
    };
    const double na_svoj = 0.01;  // mm of the shell: an edge on the seam, at a tube end
    for (const std::vector<Point2>& r : rings)
        for (std::size_t i = 0; i + 1 < r.size(); ++i) {
            const Point2 a = r[i], b = r[i + 1];
            const auto po_dlzke = [](const Point2& p, const Point2& q) { return std::fabs(q.y - p.y) < 1e-6; };
            const bool pozdlz = po_dlzke(a, b);
            if (pozdlz && (std::fabs(a.y) < na_svoj || std::fabs(a.y - U) < na_svoj)) continue;  // the seam
            const bool koniec =
                std::fabs(b.x - a.x) < 1e-6 && (std::fabs(a.x - x_lo) < na_svoj || std::fabs(a.x - x_hi) < na_svoj);
            // An edge across that meets no edge along the tube is a chord of
            // a cut's curve (two points either side of a mitre's apex stand
            // at one x), not a slot's closed end: drawn at the outer surface.
            const bool priecne = std::fabs(b.x - a.x) < 1e-6 && !pozdlz;
            const std::size_t n_r = r.size() - 1;  // the ring repeats its first point
            const bool pri_pozdlznej = n_r >= 2 && (po_dlzke(r[(i + n_r - 1) % n_r], r[(i + n_r - 1) % n_r + 1]) ||
                                                    po_dlzke(r[(i + 1) % n_r], r[(i + 1) % n_r + 1]));
            // The radius the edge is drawn at; the other, hidden.
            const bool vonku = koniec || (!pozdlz && std::fabs(b.x - a.x) >= 1e-6) || (priecne && !pri_pozdlznej);
            const double r_k = vonku ? R : ri, r_i = vonku ? ri : R;
            // Pieces of at most 5 degrees, split where the wall turns from
            // the viewer.
            const double ta = a.y / R, tb = b.y / R;
            std::vector<double> us{0.0, 1.0};
            const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(tb - ta) / (5 * pi / 180))));
            for (int k = 1; k < n; ++k) us.push_back(static_cast<double>(k) / n);
            if (std::fabs(tb - ta) > 1e-12)
                for (int k = -1; k <= 5; ++k) {
                    const double tk = k * pi / 2;
                    const double u = (tk - ta) / (tb - ta);
                    if (u > 0 && u < 1) us.push_back(u);
                }
            std::sort(us.begin(), us.end());
            for (std::size_t k = 0; k + 1 < us.size(); ++k) {
                const double u0 = us[k], u1 = us[k + 1];
                if (u1 - u0 < 1e-12) continue;
                const double x0 = a.x + u0 * (b.x - a.x), x1 = a.x + u1 * (b.x - a.x);
                const double t0 = ta + u0 * (tb - ta), t1 = ta + u1 * (tb - ta), tm = (t0 + t1) / 2;
                const bool hidden = !seen(tm);
                add({x0, w(t0, r_k)}, {x1, w(t1, r_k)}, hidden, u"outline"_s);
                add({x0, w(t0, r_i)}, {x1, w(t1, r_i)}, true, u"thickness"_s);
            }
        }
    // The silhouettes (the outer surface's, seen; the inner's, hidden)
    // where the shell holds the wall at those angles.
    for (const double th : silhouettes) {
        const double s0 = R * th;
        std::vector<std::pair<double, double>> kusy = held_at(rings, s0 < 1e-9 ? na_svoj : s0);
        if (s0 < 1e-9)
            for (const auto& k : held_at(rings, U - na_svoj)) kusy.push_back(k);
        for (const auto& [x0, x1] : kusy) {
            add({x0, w(th, R)}, {x1, w(th, R)}, false, u"outline"_s);
            add({x0, w(th, ri)}, {x1, w(th, ri)}, true, u"thickness"_s);
        }
    }
    return sv;
}

}  // namespace

bool has_side_view(const QString& code, const QString& face) {
    if (code == u"I"_s || code == u"U"_s || code == u"C"_s) return face == u"v"_s || face == u"o"_s || face == u"u"_s;
    if (code == u"L"_s) return face == u"v"_s || face == u"u"_s;
    if (code == u"T"_s) return face == u"v"_s || face == u"o"_s;
    if (code == u"M"_s) return face == u"v"_s || face == u"h"_s || face == u"o"_s || face == u"u"_s;
    if (code == u"B"_s) return face == u"v"_s || face == u"o"_s || face == u"u"_s;
    if (code == u"RO"_s) return face == u"v"_s || face == u"o"_s || face == u"u"_s;
    return false;
}

std::vector<Point2> contour_polyline(const Contour& c) {
    std::vector<ContourPoint> b = c.points;
    if (b.size() > 1 && b.front().x == b.back().x && b.front().y == b.back().y) b.pop_back();
    std::vector<Point2> out;
    const std::size_t n = b.size();
    const double sense = arc_sense(c);
    for (std::size_t i = 0; i < n; ++i) {
        const ContourPoint &p = b[i], &q = b[(i + 1) % n];
        out.push_back({p.x, p.y});
        const std::optional<Arc> a = arc_of(p, q, sense);
        if (!a) continue;
        const int k = std::max(1, static_cast<int>(std::ceil(std::fabs(a->sweep) / (5 * std::numbers::pi / 180))));
        for (int j = 1; j < k; ++j) {
            const double u = a->ua + a->sweep * j / k;
            out.push_back({a->cx + a->r * std::cos(u), a->cy + a->r * std::sin(u)});
        }
    }
    if (!out.empty()) out.push_back(out.front());
    return out;
}

// The near face's edges straight across the thickness of a face seen
// edge-on in front of it (a flange, the other leg; the web's end and the
// other side's edge of its bevel): no edge where that face has material on
// both sides of it. There the two are one body, and what is seen is the
// edge-on face's own end.
void merge_edgewise(std::vector<SideLine>& lines, const Part& part, const Layout& l, const QString& face) {
    std::vector<std::pair<const Edgewise*, std::vector<std::vector<Point2>>>> in_front;
    for (const Edgewise& e : l.edgewise)
        if (e.ahead) in_front.emplace_back(&e, rings_of(part, e.face));
    if (in_front.empty()) return;
    std::vector<SideLine> out;
    for (const SideLine& ln : lines) {
        const double dx = ln.b.x - ln.a.x, dy = ln.b.y - ln.a.y, n = std::hypot(dx, dy);
        if ((ln.kind != u"outline"_s && ln.kind != u"bevel"_s) || ln.face != face || n <= 0 ||
            std::fabs(dx) > 1e-6 * n) {
            out.push_back(ln);
            continue;
        }
        std::vector<double> ts{0.0, 1.0};
        for (const auto& [e, rings] : in_front)
            for (const double y : {e->y0, e->y1})
                if ((ln.a.y - y) * (ln.b.y - y) < 0) ts.push_back((y - ln.a.y) / dy);
        std::sort(ts.begin(), ts.end());
        const double x = (ln.a.x + ln.b.x) / 2;
        for (std::size_t k = 0; k + 1 < ts.size(); ++k) {
            SideLine part_of = ln;
            part_of.a = {ln.a.x + ts[k] * dx, ln.a.y + ts[k] * dy};
            part_of.b = {ln.a.x + ts[k + 1] * dx, ln.a.y + ts[k + 1] * dy};
            const double ym = (part_of.a.y + part_of.b.y) / 2;
            const bool merged = std::any_of(in_front.begin(), in_front.end(), [&](const auto& f) {
                if (!(f.first->y0 < ym && ym < f.first->y1)) return false;
                const auto runs = vertical_runs(f.second, {x - 0.05, x + 0.05});
                return !runs[0].empty() && !runs[1].empty();
            });
            if (!merged) out.push_back(part_of);
        }
    }
    lines = std::move(out);
}

SideView build_side_view(const Part& part, const QString& face, bool from_within) {
    SideView sv;
    sv.face = face;
    const Header& hdr = part.header;
    const QString& code = hdr.type_code;
    if (!has_side_view(code, face)) return sv;
    if (code == u"RO"_s) return tube_side_view(part, face);
    sv.width = _face_width(code, face, hdr);
    from_within = from_within && ((code == u"L"_s && face == u"u"_s) || (code == u"B"_s && face != u"v"_s));
    const Layout l = layout(code, face, hdr, from_within);

    // The near face: its outlines and cut-outs.
    std::vector<std::vector<Point2>> near;
    std::vector<Contour> ak;
    for (const QString& kind : {u"AK"_s, u"IK"_s})
        for (const Contour* c : contours(part, face, kind)) {
            const std::vector<Point2> r = contour_polyline(*c);
            for (std::size_t i = 0; i + 1 < r.size(); ++i)
                sv.lines.push_back({r[i], r[i + 1], false, u"outline"_s, face});
            near.push_back(r);
            if (kind == u"AK"_s) ak.push_back(*c);
        }
    // A face without an outline of its own is the header's rectangle; a
    // plate seen from its edge, its face's reach along the part.
    // A plate seen from its edge: its sides and ends as its outline
    // through the thickness gives them (they stand for the sides of face v
    // seen edge-on).
    bool plate_sides = false;
    if (ak.empty() && code == u"B"_s && !contours(part, u"v"_s, u"AK"_s).empty()) {
        const std::size_t od = sv.lines.size();
        plate_edge_outline(part, sv.width, from_within ? sv.width : 0.0, sv.lines);
        std::vector<Point2> r;
        for (std::size_t i = od; i < sv.lines.size(); ++i)
            if (sv.lines[i].kind == u"outline"_s) r.push_back(sv.lines[i].a);
        if (!r.empty()) {
            plate_sides = true;
            r.push_back(r.front());
            near.push_back(r);
            Contour k;
            k.face = face;
            k.kind = u"AK"_s;
            for (const Point2& q : r) k.points.push_back(ContourPoint{q.x, q.y});
            ak.push_back(std::move(k));
        }
    }
    if (ak.empty()) {
        ak.push_back(_rect_contour(face, hdr.length, sv.width));
        if (code == u"B"_s)
            for (const Contour* c : contours(part, u"v"_s, u"AK"_s))
                for (ContourPoint& k : ak.back().points) k.x = k.x > 0 ? c->x_max() : c->x_min();
        const std::vector<Point2> r = contour_polyline(ak.back());
        for (std::size_t i = 0; i + 1 < r.size(); ++i) sv.lines.push_back({r[i], r[i + 1], false, u"outline"_s, face});
        near.push_back(r);
    }

    // A hollow section's rounded corners: where the near face's outline
    // meets the walls at either side; a header without the radius has the
    // outer radius of a cold-formed section (2t up to 6 mm, 2.5t up to 10,
    // 3t above).
    const double wall = thickness_of(code, face, hdr);
    const double corner = hdr.radius > 0 ? hdr.radius : wall <= 6 ? 2 * wall : wall <= 10 ? 2.5 * wall : 3 * wall;
    std::vector<const Contour*> rounded;
    for (const Contour& c : ak) rounded.push_back(&c);
    for (const Behind& b : l.behind)
        for (const Contour* c : contours(part, b.face, u"AK"_s)) rounded.push_back(c);
    if (code == u"M"_s && corner > 0)
        for (const Contour* c : rounded)
            for (const ContourPoint& k : c->points)
                if (std::fabs(k.y) < 1e-6 || std::fabs(k.y - sv.width) < 1e-6) {
                    const Point2 at{k.x, k.y};
                    if (std::none_of(sv.corners.begin(), sv.corners.end(),
                                     [&](const SideCorner& r) { return r.at == at; }))
                        sv.corners.push_back({at, corner});
                }

    // The thickness and hidden-face lines, inside the near face's outline.
    for (const AuxLine& a : _aux_lines(code, face, hdr)) {
        if (a.style == u"axis"_s) continue;
        for (const auto& [x0, x1] : scanline_segments(ak, a.y))
            sv.lines.push_back({{x0, a.y}, {x1, a.y}, a.style == u"dashed"_s, u"thickness"_s, face});
    }

    // The faces behind, seen through.
    for (const Behind& b : l.behind)
        for (const QString& kind : {u"AK"_s, u"IK"_s})
            for (const Contour* c : contours(part, b.face, kind)) {
                const std::vector<Point2> r = contour_polyline(*c);
                for (std::size_t i = 0; i + 1 < r.size(); ++i) through(r[i], r[i + 1], near, b.face, sv.lines);
            }

    // The faces seen edge-on: a line across at their corners, their two
    // sides along the part as far as each outline reaches.
    // An angle's other leg seen edge-on behind this one is hidden where this
    // leg covers it and seen where it runs on beyond (at a mitre's tip).
    for (const Edgewise& e : l.edgewise) {
        const bool za_ramenom = code == u"L"_s && !e.front;
        for (const Across& a : across(part, e)) {
            const QString kind = a.smooth ? u"smooth"_s : u"edge"_s;
            if (za_ramenom) through({a.x, e.y0}, {a.x, e.y1}, near, e.face, sv.lines, kind);
            else
                sv.lines.push_back({{a.x, e.y0}, {a.x, e.y1}, !a.seen, kind, e.face});
        }
        for (const Contour* c : contours(part, e.face, u"AK"_s))
            for (const double y : {e.y0, e.y1}) {
                if (plate_sides) continue;
                if (!za_ramenom) {
                    sv.lines.push_back({{c->x_min(), y}, {c->x_max(), y}, !e.front, u"side"_s, e.face});
                    continue;
                }
                const std::size_t od = sv.lines.size();
                through({c->x_min(), y}, {c->x_max(), y}, near, e.face, sv.lines);
                // Where the other leg's end is cut through its thickness at
                // an angle, one of its sides stops short of the end by the
                // bevel's offset: not required there.
                std::vector<ContourPoint> b = c->points;
                if (b.size() > 1 && b.front().x == b.back().x && b.front().y == b.back().y) b.pop_back();
                for (std::size_t i = 0; i < b.size(); ++i) {
                    const ContourPoint &p = b[i], &q = b[(i + 1) % b.size()];
                    if (p.extra.empty() || std::fabs(p.extra[0]) < 1e-9 || std::fabs(p.x - q.x) > 1e-6) continue;
                    const double o = (e.y1 - e.y0) * std::tan(std::fabs(p.extra[0]) * std::numbers::pi / 180);
                    const double dnu = std::fabs(p.x - c->x_max()) < 1e-6 ? -1.0 : 1.0;
                    for (std::size_t k = od; k < sv.lines.size(); ++k) {
                        const double xm = (sv.lines[k].a.x + sv.lines[k].b.x) / 2;
                        if (dnu * (xm - p.x) >= -1e-6 && dnu * (xm - p.x) <= o + 1e-6) sv.lines[k].hidden = true;
                    }
                }
            }
    }
    // A taper-flange section's flanges: their inner faces at the toe and
    // at the web (8 % on a channel's flange, 14 % on an I's).
    const QString name = hdr.profile_name.toUpper().remove(u' ');
    const bool tapered = name.startsWith(u"UPN"_s) || name.startsWith(u"UNP"_s) || name.startsWith(u"IPN"_s) ||
                         name.startsWith(u"INP"_s);
    if (tapered && face == u"v"_s && (code == u"I"_s || code == u"U"_s)) {
        const double H = hdr.height, B = hdr.width, tf = hdr.flange_thickness, tw = hdr.web_thickness;
        const double d = code == u"U"_s ? 0.08 * (B - tw) / 2 : 0.14 * (B - tw) / 4;
        for (const double y : {tf - d, tf + d, H - tf - d, H - tf + d})
            for (const auto& [x0, x1] : scanline_segments(ak, y))
                sv.lines.push_back({{x0, y}, {x1, y}, false, u"thickness"_s, face});
    }
    // An edge of the near face or of a face behind it cut through its
    // thickness at an angle: the edge of its other side, on either side of
    // it.
    std::vector<const Contour*> bevelled = contours(part, face, u"AK"_s);
    for (const Behind& b : l.behind)
        for (const Contour* c : contours(part, b.face, u"AK"_s)) bevelled.push_back(c);
    for (const Contour* c : bevelled) {
        std::vector<ContourPoint> b = c->points;
        if (b.size() > 1 && b.front().x == b.back().x && b.front().y == b.back().y) b.pop_back();
        for (std::size_t i = 0; i < b.size(); ++i) {
            const ContourPoint &p = b[i], &q = b[(i + 1) % b.size()];
            if (p.extra.empty() || std::fabs(p.extra[0]) < 1e-9) continue;
            const double t = p.extra.size() > 1 && p.extra[1] > 0 ? p.extra[1] : thickness_of(code, face, hdr);
            const double off = t * std::tan(std::fabs(p.extra[0]) * std::numbers::pi / 180);
            const double dx = q.x - p.x, dy = q.y - p.y, n = std::hypot(dx, dy);
            if (n <= 0 || !(off < 1e6)) continue;
            // The outline runs on the longer side: the other side's edge lies
            // inside it. Written to depth 0 the outline is on the face's
            // inner side and the shorter side faces the viewer (its edge is
            // seen); written to the thickness it is on the outer side (the
            // edge lies behind).
            const double z = twice_signed_area(b) > 0 ? 1.0 : -1.0;
            const double ox = -dy / n * off * z, oy = dx / n * off * z;
            // Seen from the face's other side, the other way round.
            const bool behind =
                c->face != face || ((p.extra.size() > 1 && std::fabs(p.extra[1]) > 1e-9) != from_within);
            sv.lines.push_back({{p.x + ox, p.y + oy}, {q.x + ox, q.y + oy}, behind, u"bevel"_s, c->face});
            for (SideLine& ln : sv.lines)
                if (ln.kind == u"outline"_s && c->face == face && ln.a == Point2{p.x, p.y} && ln.b == Point2{q.x, q.y})
                    ln.offset = off;
            // A hollow section's rounded corner on such an edge lies on the
            // oblique face: drawn stretched along the part.
            for (const ContourPoint* k : {&p, &q})
                if (code == u"M"_s)
                    for (SideCorner& r : sv.corners)
                        if (r.at == Point2{k->x, k->y})
                            r.reach =
                                std::max(r.reach, corner * std::tan(std::fabs(p.extra[0]) * std::numbers::pi / 180));
        }
    }

    merge_edgewise(sv.lines, part, l, face);

    // An angle's heel band belongs to both legs: where the other leg runs on
    // beyond this leg's end cut through its thickness at an angle (a mitre
    // with the heel shorter), the cut is one plane through both, and this
    // leg's end edge draws no line across the band.
    if (code == u"L"_s)
        for (const Edgewise& e : l.edgewise) {
            if (e.front) continue;
            double lo = INFINITY, hi = -INFINITY;
            for (const Contour* c : contours(part, e.face, u"AK"_s))
                lo = std::min(lo, c->x_min()), hi = std::max(hi, c->x_max());
            if (!(lo < hi)) continue;
            std::vector<SideLine> out;
            for (const SideLine& ln : sv.lines) {
                const bool bevelled = ln.kind == u"outline"_s && ln.offset > 0;
                const double ya = std::min(ln.a.y, ln.b.y), yb = std::max(ln.a.y, ln.b.y);
                const double xm = (ln.a.x + ln.b.x) / 2;
                if (!bevelled || !(yb > e.y0 + 1e-6 && ya < e.y1 - 1e-6) || !(lo + 1e-6 < xm && xm < hi - 1e-6)) {
                    out.push_back(ln);
                    continue;
                }
                // The pieces of the edge outside the band.
                const auto at = [&](double y) {
                    const double t = std::fabs(ln.b.y - ln.a.y) < 1e-12 ? 0.0 : (y - ln.a.y) / (ln.b.y - ln.a.y);
                    return Point2{ln.a.x + t * (ln.b.x - ln.a.x), y};
                };
                if (ya < e.y0 - 1e-6) {
                    SideLine k = ln;
                    k.a = at(ya), k.b = at(e.y0);
                    out.push_back(k);
                }
                if (yb > e.y1 + 1e-6) {
                    SideLine k = ln;
                    k.a = at(e.y1), k.b = at(yb);
                    out.push_back(k);
                }
            }
            sv.lines = std::move(out);
        }

    // The holes.
    for (const Hole& h : part.holes) {
        const Point2 m = middle(h);
        if (h.face == face) {
            sv.holes.push_back({h, m.x, m.y, false});
            continue;
        }
        if (std::any_of(l.behind.begin(), l.behind.end(), [&](const Behind& b) { return b.face == h.face; })) {
            sv.holes.push_back({h, m.x, m.y, true});
            continue;
        }
        for (const Edgewise& e : l.edgewise) {
            if (e.face != h.face) continue;
            const double half = h.diameter / 2 + std::fabs(slot_axis(h).x) / 2;
            for (const double x : {m.x - half, m.x + half})
                sv.lines.push_back({{x, e.y0}, {x, e.y1}, !e.front, u"hole_edge"_s, e.face});
        }
    }
    // A hollow section's hole through both walls at one place: its edges
    // across the whole depth.
    if (code == u"M"_s && (face == u"o"_s || face == u"u"_s))
        for (const Hole& h : part.holes) {
            if (h.face != u"v"_s || h.slot) continue;
            const bool both = std::any_of(part.holes.begin(), part.holes.end(), [&](const Hole& g) {
                return g.face == u"h"_s && !g.slot && std::fabs(g.x - h.x) < 0.05 && std::fabs(g.y - h.y) < 0.05 &&
                       std::fabs(g.diameter - h.diameter) < 0.05;
            });
            if (!both) continue;
            for (const double x : {h.x - h.diameter / 2, h.x + h.diameter / 2})
                sv.lines.push_back({{x, 0.0}, {x, hdr.width}, true, u"hole_edge"_s, u"v"_s});
        }
    return sv;
}

SideView build_end_view(const Part& part) {
    SideView sv;
    const Header& hdr = part.header;
    const QString& code = hdr.type_code;
    const std::optional<Section> sec = _section(code, hdr);
    if (!sec || sec->kind != u"poly"_s) return sv;
    sv.width = sec->width;
    for (const Polyline& pl : sec->polygons)
        for (std::size_t i = 0; i < pl.size(); ++i)
            sv.lines.push_back({pl[i], pl[(i + 1) % pl.size()], false, u"outline"_s, QString()});
    const double H = hdr.height, B = hdr.width, tf = hdr.flange_thickness, tw = hdr.web_thickness;
    const double t = tf != 0.0 ? tf : tw;
    // Each face's thickness in the section: across z (a face along the
    // height, its holes' edges at their y) or across y (a face across the
    // width, its holes' edges at their z).
    struct Pas {
        bool along_height;
        double a, b;
    };
    std::map<QString, Pas> faces;
    if (code == u"I"_s)
        faces = {{u"v"_s, {true, (B - tw) / 2, (B + tw) / 2}}, {u"o"_s, {false, H - tf, H}}, {u"u"_s, {false, 0, tf}}};
    else if (code == u"U"_s || code == u"C"_s)
        faces = {{u"v"_s, {true, 0, tw}}, {u"o"_s, {false, H - tf, H}}, {u"u"_s, {false, 0, tf}}};
    else if (code == u"L"_s)
        faces = {{u"v"_s, {true, 0, t}}, {u"u"_s, {false, 0, t}}};
    else if (code == u"M"_s)
        faces = {
            {u"v"_s, {true, B - t, B}}, {u"h"_s, {true, 0, t}}, {u"o"_s, {false, H - t, H}}, {u"u"_s, {false, 0, t}}};
    else if (code == u"B"_s)
        faces = {{u"v"_s, {true, 0, B}}};
    for (const Hole& h : part.holes) {
        const auto it = faces.find(h.face);
        if (it == faces.end()) continue;
        const Pas& f = it->second;
        const Point2 m = middle(h);
        const double half = h.diameter / 2 + std::fabs(slot_axis(h).y) / 2;
        for (const double c : {m.y - half, m.y + half})
            sv.lines.push_back(f.along_height ? SideLine{{f.a, c}, {f.b, c}, true, u"hole_edge"_s, h.face}
                                              : SideLine{{c, f.a}, {c, f.b}, true, u"hole_edge"_s, h.face});
    }
    return sv;
}

}  // namespace nc1
