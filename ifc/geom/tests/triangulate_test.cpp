// Plane polygons with holes: every loop vertex is a corner of the triangles,
// the triangles meet edge to edge (no vertex inside another triangle's
// side) and cover the polygon once; degenerate loops are refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>

#include "ifc/geom/triangulate.hpp"

using ifc::geom::P2;
using ifc::geom::triangulate_polygon;

namespace {

struct Polygon {
    std::vector<P2> p;
    std::vector<int> outer;
    std::vector<std::vector<int>> holes;

    std::vector<int> loop(const std::vector<P2>& pts) {
        std::vector<int> l;
        for (const P2& q : pts) {
            l.push_back(static_cast<int>(p.size()));
            p.push_back(q);
        }
        return l;
    }
};

double area2(const P2& a, const P2& b, const P2& c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

double loop_area(const Polygon& g, const std::vector<int>& l) {
    double a = 0;
    for (size_t i = 0; i < l.size(); ++i) {
        const P2 &u = g.p[static_cast<size_t>(l[i])], &v = g.p[static_cast<size_t>(l[(i + 1) % l.size()])];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// A circle of n points, counter-clockwise from angle 0 unless reversed;
// `nudge` moves point k's height by k % 3 - 1 steps of the last bit, as the
// curves on a face do.
std::vector<P2> circle(double cx, double cy, double r, int n, bool reversed = false, bool nudge = false) {
    std::vector<P2> c;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * std::numbers::pi * (reversed ? n - k : k) / n;
        P2 q{cx + r * std::cos(a), cy + r * std::sin(a)};
        if (nudge) {
            if (k % 3 == 0) q.y = std::nextafter(q.y, -1e300);
            if (k % 3 == 2) q.y = std::nextafter(q.y, 1e300);
        }
        c.push_back(q);
    }
    return c;
}

// The triangles cover the polygon exactly and meet edge to edge: each
// directed side either has its twin in another triangle or is a loop edge
// run with the inside on its left, each loop edge used once.
void expect_sound(const Polygon& g, const std::vector<int>& tris) {
    const size_t n = g.p.size(), h = g.holes.size();
    ASSERT_EQ(tris.size(), 3 * (n + 2 * h - 2));
    double expected = std::abs(loop_area(g, g.outer));
    for (const auto& l : g.holes) expected -= std::abs(loop_area(g, l));
    std::map<std::pair<int, int>, int> sides;
    double covered = 0;
    for (size_t t = 0; t < tris.size(); t += 3) {
        const P2 &a = g.p[static_cast<size_t>(tris[t])], &b = g.p[static_cast<size_t>(tris[t + 1])],
                 &c = g.p[static_cast<size_t>(tris[t + 2])];
        const double s = area2(a, b, c) / 2;
        // No sliver: its normal in space would be noise.
        EXPECT_GT(s, 1e-9 * expected) << "triangle " << t / 3;
        covered += s;
        for (size_t k = 0; k < 3; ++k) ++sides[{tris[t + k], tris[t + (k + 1) % 3]}];
    }
    EXPECT_NEAR(covered, expected, 1e-9 * expected);
    std::map<std::pair<int, int>, int> loop_edges;
    auto add_loop = [&](const std::vector<int>& l, bool ccw) {
        const bool forward = (loop_area(g, l) > 0) == ccw;
        for (size_t i = 0; i < l.size(); ++i) {
            const int a = l[i], b = l[(i + 1) % l.size()];
            ++loop_edges[forward ? std::make_pair(a, b) : std::make_pair(b, a)];
        }
    };
    add_loop(g.outer, true);
    for (const auto& l : g.holes) add_loop(l, false);
    int unmatched = 0;
    for (const auto& [e, k] : sides) {
        const bool on_loop = loop_edges.count(e) > 0;
        const int twins = sides.count({e.second, e.first}) ? sides.at({e.second, e.first}) : 0;
        if (k != 1 || (on_loop ? twins != 0 : twins != 1)) ++unmatched;
    }
    for (const auto& [e, k] : loop_edges)
        if (!sides.count(e)) ++unmatched;
    EXPECT_EQ(unmatched, 0);
}

TEST(IfcTriangulatePolygon, EveryVertexACornerEdgeToEdge) {
    struct Case {
        std::string name;
        Polygon g;
    };
    std::vector<Case> cases;
    {
        // Rows and columns of rims whose extreme points share lines (or lie
        // a bit apart): diagonals along those lines would pass through
        // the rims between.
        for (bool nudge : {false, true}) {
            Polygon g;
            g.outer = g.loop({{0, 0}, {360, 0}, {360, 180}, {0, 180}});
            for (int i = 0; i < 5; ++i)
                for (int j = 0; j < 3; ++j) g.holes.push_back(g.loop(circle(36 + 72 * i, 30 + 60 * j, 11, 13, false, nudge)));
            cases.push_back({nudge ? "rims in rows, heights a bit apart" : "rims in rows", g});
        }
    }
    {
        // Points along straight sides, lined up with a square hole's
        // corners and with one another across the hole.
        Polygon g;
        g.outer = g.loop({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {0, 3}, {0, 2}, {0, 1}});
        g.holes.push_back(g.loop({{1, 1}, {1, 2}, {2, 2}, {2, 1}}));
        cases.push_back({"collinear points around a square hole", g});
    }
    {
        // A comb with teeth up and down (split and merge vertices at one
        // height), the outline clockwise, holes either way round.
        Polygon g;
        std::vector<P2> comb;
        for (int k = 0; k <= 6; ++k) comb.push_back({10.0 * k, k % 2 ? 4.0 : 0.0});
        for (int k = 6; k >= 0; --k) comb.push_back({10.0 * k, k % 2 ? 16.0 : 20.0});
        std::reverse(comb.begin(), comb.end());
        g.outer = g.loop(comb);
        g.holes.push_back(g.loop(circle(15, 10, 3, 8)));
        g.holes.push_back(g.loop(circle(45, 10, 3, 8, true)));
        g.holes.push_back(g.loop({{28, 8}, {32, 8}, {32, 12}, {28, 12}}));
        cases.push_back({"comb", g});
    }
    {
        // Convex outlines: a circle (a fan), and a rectangle with a point in
        // its side (no fan from the corner next to it).
        Polygon g;
        g.outer = g.loop(circle(0, 0, 5, 13, true));
        cases.push_back({"circle", g});
        Polygon r;
        r.outer = r.loop({{0, 0}, {2, 0}, {4, 0}, {4, 1}, {0, 1}});
        cases.push_back({"rectangle with a point in its side", r});
    }
    {
        // Three points of a slanted side in line but for the last bit of the
        // middle one, which falls just on the other side of a grid step
        // than the line.
        const double mid = 0.25 + std::ldexp(1.0, -27);
        Polygon g;
        g.outer = g.loop({{0, 1}, {std::nextafter(mid, 0.0), 0.75}, {2 * mid, 0.5}, {0.5, 0}, {1, 0.1}});
        cases.push_back({"a slanted side in line but for the last bit", g});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> tris;
        ASSERT_TRUE(triangulate_polygon(c.g.p, c.g.outer, c.g.holes, tris));
        expect_sound(c.g, tris);
    }
}

TEST(IfcTriangulatePolygon, DegenerateLoopsRefused) {
    struct Case {
        const char* name;
        std::vector<P2> outer, hole;
    } cases[] = {
        {"hole corner on the outline's corner", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{0, 0}, {1, 2}, {2, 1}}},
        {"hole corner on an outline edge", {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{2, 0}, {3, 1}, {1, 1}}},
        {"a spike", {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 6}, {2, 5}, {0, 4}}, {}},
        {"a point twice", {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 6}, {2, 4}, {0, 4}}, {}},
        {"no area", {{0, 0}, {1, 1}, {2, 2}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polygon g;
        g.outer = g.loop(c.outer);
        if (!c.hole.empty()) g.holes.push_back(g.loop(c.hole));
        std::vector<int> tris;
        EXPECT_FALSE(triangulate_polygon(g.p, g.outer, g.holes, tris));
        EXPECT_TRUE(tris.empty());
    }
}

}  // namespace
