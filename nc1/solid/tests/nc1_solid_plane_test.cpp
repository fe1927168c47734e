// Plane geometry of the solid module: arc helpers, rounded outlines, flat
// outline sampling, polygon area, the point-outside test and the
// self-crossing test.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopoDS_Vertex.hxx>

#include "nc1/solid/solid.hpp"
#include "nc1/solid/solid_detail.hpp"

namespace nc1_solid_plane_test {

using namespace nc1::solid;

using nc1::interpreter::pt;

namespace {

Vec3 flat3(double u, double v) { return vec3(u, v, 0.0); }

XY start_of(const TopoDS_Edge& e) {
    const gp_Pnt p = BRep_Tool::Pnt(TopExp::FirstVertex(e, true));
    return {p.X(), p.Y()};
}
XY end_of(const TopoDS_Edge& e) {
    const gp_Pnt p = BRep_Tool::Pnt(TopExp::LastVertex(e, true));
    return {p.X(), p.Y()};
}
double area_of(const std::vector<TopoDS_Edge>& edges) { return volume(prism(face_of(wire_of(edges)), vec3(0, 0, 1))); }

void nc1_solid_plane_expect_xy(const XY& got, const XY& want, double tol = 1e-4) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

TEST(Nc1SolidArcs, OnArcAndArcMiddle) {
    const Edge2D ccw{'A', {10, 0}, {0, 10}, Circle2D{0, 0, 10, true}};
    const Edge2D cw{'A', {10, 0}, {0, 10}, Circle2D{0, 0, 10, false}};
    const double h = 10 / std::sqrt(2.0);
    const double tol = 1e-7;
    struct Case {
        const Edge2D* e;
        XY p;
        bool on;
    };
    const double beyond = std::numbers::pi / 2 + 0.5 * tol, before = -0.5 * tol, before2 = -2 * tol;
    const Case cases[] = {
        {&ccw, {h, h}, true},
        {&ccw, {-10, 0}, false},
        {&cw, {-10, 0}, true},  // the three-quarter arc the other way round
        {&cw, {h, h}, false},
        {&ccw, {10, 0}, true},
        {&ccw, {0, 10}, true},
        {&ccw, {10 * std::cos(beyond), 10 * std::sin(beyond)}, true},
        {&ccw, {10 * std::cos(before), 10 * std::sin(before)}, true},
        {&ccw, {10 * std::cos(before2), 10 * std::sin(before2)}, false},
        {&ccw, {2 * h, 2 * h}, true},  // angles only: the radius is not tested
    };
    for (const Case& c : cases) EXPECT_EQ(_on_arc(c.p, *c.e), c.on) << c.p.x << "," << c.p.y << " " << c.e->circle->ccw;

    // A degenerate arc holds only points at its start angle.
    const Edge2D dot{'A', {10, 0}, {10, 0}, Circle2D{0, 0, 10, true}};
    EXPECT_TRUE(_on_arc({10, 0}, dot));
    EXPECT_FALSE(_on_arc({0, 10}, dot));

    nc1_solid_plane_expect_xy(_arc_mid({10, 0}, {0, 10}, {0, 0, 10, true}), {h, h});
    nc1_solid_plane_expect_xy(_arc_mid({10, 0}, {0, 10}, {0, 0, 10, false}), {-h, -h});
    nc1_solid_plane_expect_xy(_arc_mid({5, 0}, {5, 0}, {0, 0, 10, true}), {10, 0});  // a itself, on the circle
}

TEST(Nc1SolidArcs, RoundedOutlines) {
    // Sharp corners: n straight edges, the first from the last vertex.
    const std::vector<XY> sq{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const std::vector<double> zero(4, 0.0), ten(4, 10.0), neg(4, -3.0);
    const auto sharp = rounded_edges(sq, zero, flat3);
    ASSERT_EQ(sharp.size(), 4u);
    nc1_solid_plane_expect_xy(start_of(sharp[0]), {0, 100});
    nc1_solid_plane_expect_xy(end_of(sharp[0]), {0, 0});
    EXPECT_EQ(rounded_edges(sq, neg, flat3).size(), 4u);  // a negative radius is sharp

    // Square 100 with radius 10: line, arc, line, arc ...
    const auto r10 = rounded_edges(sq, ten, flat3);
    ASSERT_EQ(r10.size(), 8u);
    nc1_solid_plane_expect_xy(start_of(r10[0]), {0, 90});
    nc1_solid_plane_expect_xy(end_of(r10[0]), {0, 10});
    nc1_solid_plane_expect_xy(start_of(r10[1]), {0, 10});
    nc1_solid_plane_expect_xy(end_of(r10[1]), {10, 0});
    nc1_solid_plane_expect_xy(start_of(r10[2]), {10, 0});
    nc1_solid_plane_expect_xy(end_of(r10[2]), {90, 0});
    nc1_solid_plane_expect_xy(end_of(r10[3]), {100, 10});
    EXPECT_NEAR(area_of(r10), 1e4 - (4 - std::numbers::pi) * 100, 1e-6);

    // Square 20 with radius 10: four arcs and no straight piece: a circle.
    const std::vector<XY> sq20{{0, 0}, {20, 0}, {20, 20}, {0, 20}};
    const auto circle = rounded_edges(sq20, ten, flat3);
    EXPECT_EQ(circle.size(), 4u);
    EXPECT_NEAR(area_of(circle), std::numbers::pi * 100, 1e-6);

    // A reflex corner gets a fillet whose centre lies outside the material.
    const std::vector<XY> ell{{0, 0}, {100, 0}, {100, 10}, {10, 10}, {10, 100}, {0, 100}};
    const std::vector<double> rr{0, 0, 0, 5, 0, 0};
    const auto fil = rounded_edges(ell, rr, flat3);
    ASSERT_EQ(fil.size(), 7u);
    nc1_solid_plane_expect_xy(start_of(fil[3]), {100, 10});
    nc1_solid_plane_expect_xy(end_of(fil[3]), {15, 10});
    nc1_solid_plane_expect_xy(end_of(fil[4]), {10, 15});
    EXPECT_NEAR(area_of(fil), 100 * 10 + 10 * 90 + (1 - std::numbers::pi / 4) * 25, 1e-6);

    // Roundings that do not fit their edges, and corners without an opening,
    // are refused instead of making a self-overlapping outline.
    struct Bad {
        std::vector<XY> pts;
        std::vector<double> radii;
        const char* text;
    };
    const Bad bad[] = {
        {sq20, {11, 11, 11, 11}, "rounded outline: radii do not fit at vertex 0"},
        {{{0, 0}, {20, 0}, {20, 20}, {0, 20}}, {0, 12, 9, 0}, "rounded outline: radii do not fit at vertex 1"},
        {{{0, 0}, {10, 0}, {0, 0.0}, {0, 10}}, {0, 2, 0, 0}, "rounded outline: radii do not fit at vertex 1"},  // spike
        {{{0, 0}, {0, 0}, {10, 0}, {0, 10}}, {0, 2, 0, 0}, "rounded outline: radii do not fit at vertex 1"},  // repeated
        {{{0, 0}, {5, 0}, {10, 0}, {0, 10}}, {0, 2, 0, 0}, "rounded outline: radii do not fit at vertex 1"},  // straight
    };
    for (const Bad& b : bad) {
        try {
            rounded_edges(b.pts, b.radii, flat3);
            ADD_FAILURE() << b.text;
        } catch (const BuildError& e) {
            EXPECT_STREQ(e.what(), b.text);
        }
    }
    // Tangent points that just meet leave no edge between the roundings:
    // line, arc, arc, line, line.
    EXPECT_EQ(rounded_edges(sq20, std::vector<double>{10, 10, 0, 0}, flat3).size(), 5u);
}

TEST(Nc1SolidPolygons, FlatOutlineChords) {
    // Straight edges give their corners only.
    const Pts rect{pt(0, 0), pt(10, 0), pt(10, 5), pt(0, 5)};
    EXPECT_EQ(_flat_outline(rect), (std::vector<XY>{{0, 0}, {10, 0}, {10, 5}, {0, 5}}));
    // 1e-6 is no arc.
    EXPECT_EQ(_flat_outline(Pts{pt(0, 0, 1e-6), pt(10, 0), pt(10, 5)}).size(), 3u);

    // Samples per arc (start point + m - 1 samples): quarter and half arcs.
    struct Case {
        double R;
        double sweep;  // pi / 2 or pi
        size_t samples;
    };
    const Case cases[] = {
        {3.0, std::numbers::pi / 2, 4}, {3.0, std::numbers::pi, 8},   {5.0, std::numbers::pi / 2, 5},    {5.0, std::numbers::pi, 11},  {20.0, std::numbers::pi / 2, 11},
        {20.0, std::numbers::pi, 22},   {0.05, std::numbers::pi, 8},  {1000.0, std::numbers::pi / 2, 78}, {10000.0, std::numbers::pi, 399},
    };
    for (const Case& c : cases) {
        // Arc from (R, 0) about the origin, counter-clockwise by the sweep,
        // then a closing straight edge back.
        const XY z{c.R * std::cos(c.sweep), c.R * std::sin(c.sweep)};
        const Pts body{pt(c.R, 0, c.R), pt(z.x, z.y)};
        const std::vector<XY> out = _flat_outline(body);
        EXPECT_EQ(out.size(), 2 + c.samples) << c.R << " " << c.sweep;
        for (size_t k = 1; k + 1 < out.size(); ++k) EXPECT_NEAR(std::hypot(out[k].x, out[k].y), c.R, 1e-9 * c.R);
    }
    // A very short arc still gets its middle point.
    EXPECT_EQ(_flat_outline(Pts{pt(10, 0, 10), pt(10 * std::cos(0.01), 10 * std::sin(0.01))}).size(), 3u);

    // The half circle (20, 0) -> (-20, 0): above for r 20, below for r -20.
    for (double r : {20.0, -20.0}) {
        const std::vector<XY> out = _flat_outline(Pts{pt(20, 0, r), pt(-20, 0)});
        ASSERT_EQ(out.size(), 24u);
        for (size_t k = 1; k <= 22; ++k) EXPECT_GT(out[k].y * r, 0.0) << k;
    }
    // A smaller step refines.
    EXPECT_GT(_flat_outline(Pts{pt(20, 0, 20), pt(-20, 0)}, 0.05).size(), 24u);
}

TEST(Nc1SolidPolygons, AreaAndPointsOutside) {
    const std::vector<XY> sq{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_EQ(poly_area(sq), 1.0);
    EXPECT_EQ(poly_area(std::vector<XY>{{0, 1}, {1, 1}, {1, 0}, {0, 0}}), -1.0);
    EXPECT_EQ(poly_area(std::vector<XY>{}), 0.0);
    EXPECT_EQ(poly_area(std::vector<XY>{{0, 0}, {1, 1}}), 0.0);
    EXPECT_EQ(poly_area(Pts{pt(0, 0, 3, 45), pt(2, 0), pt(2, 2, -1), pt(0, 2)}), 4.0);

    // A diamond: its left and right vertices lie at y = 0.
    const FlatPolygon diamond({{0, -1}, {1, 0}, {0, 1}, {-1, 0}});
    const FlatPolygon square({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // A notch from below (the outline peaks at (4, 3): both neighbours lower)
    // and one from above (a valley there: both neighbours higher).
    const FlatPolygon from_below({{0, 0}, {4, 3}, {8, 0}, {8, 6}, {0, 6}});
    const FlatPolygon from_above({{0, 0}, {8, 0}, {8, 6}, {4, 3}, {0, 6}});
    const FlatPolygon bow({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
    struct Case {
        const FlatPolygon* poly;
        XY p;
        double tol;
        bool outside;
    };
    const Case cases[] = {
        {&square, {5, 5}, 0.0, false},     {&square, {5, 5}, -100.0, false},  // inside, any tol
        {&square, {10, 5}, 0.0, false},    {&square, {0, 0}, 0.0, false},     // on an edge, a vertex
        {&square, {11, 5}, 1.0, false},    {&square, {11, 5}, 0.999, true},   // exactly tol: not outside
        {&square, {10.5, 5}, -1.0, true},  // negative tol: everything not inside
        {&diamond, {-0.5, 0}, 0.0, false}, {&diamond, {-2, 0}, 0.5, true},    // level with two vertices
        {&from_below, {2, 3}, 0.0, false},     {&from_below, {6, 3}, 0.0, false},     // level with the peak
        {&from_below, {4, 2}, 0.5, true},      {&from_above, {4, 4}, 0.5, true},        // in the notch
        {&from_above, {2, 3}, 0.0, false},       {&from_above, {-1, 3}, 0.5, true},
        {&bow, {5, 2}, 0.5, true},          {&bow, {1, 5}, 0.5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(_outside(*c.poly, c.p, c.tol), c.outside) << c.p.x << "," << c.p.y << " tol " << c.tol;

    // Many points at once agree with one at a time.
    const std::vector<XY> pts{{5, 5}, {11, 5}, {-3, -3}, {10, 10}, {5, 10.2}};
    const std::vector<bool> many = _outside_many(square, pts, 0.1);
    ASSERT_EQ(many.size(), pts.size());
    for (size_t k = 0; k < pts.size(); ++k) EXPECT_EQ(many[k], _outside(square, pts[k], 0.1)) << k;
    EXPECT_EQ(many, (std::vector<bool>{false, true, true, false, true}));

    // One-point and repeated-first-point polygons; nothing to test; no polygon.
    const FlatPolygon dot({{1, 1}});
    EXPECT_FALSE(_outside(dot, {1.5, 1}, 0.5));
    EXPECT_TRUE(_outside(dot, {1.6, 1}, 0.5));
    const FlatPolygon closed({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    for (const XY& p : pts) EXPECT_EQ(_outside(closed, p, 0.1), _outside(square, p, 0.1));
    EXPECT_TRUE(_outside_many(FlatPolygon{}, std::vector<XY>{}, 0.1).empty());
    EXPECT_THROW(_outside(FlatPolygon{}, {0, 0}, 0.1), base::ValueError);
    EXPECT_EQ(_poly_arrays(square).l2, (std::vector<double>{100, 100, 100, 100}));
}

TEST(Nc1SolidPolygons, SelfCrossing) {
    struct Case {
        std::vector<XY> pts;
        bool crosses;
        const char* what;
    };
    const Case cases[] = {
        {{}, false, "empty"},
        {{{0, 0}, {1, 0}, {0, 1}}, false, "triangle"},
        {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false, "square"},
        {{{0, 0}, {1, 1}, {1, 0}, {0, 1}}, true, "bow tie"},
        {{{0, 0}, {4, 0}, {4, 4}, {2, 0}, {0, 4}}, false, "T touch: a vertex on an edge"},
        {{{0, 0}, {4, 0}, {2, 2}, {4, 4}, {0, 4}, {2, 2}}, false, "same point visited twice"},
        {{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 0}, {3, 0}, {3, -1}, {0, -1}}, false, "collinear overlap"},
        {{{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, false, "repeated point"},
        {{{0, 0}, {1, 1e-7}, {1, 0}, {0, 1e-7}}, false, "crossing below the threshold"},
    };
    for (const Case& c : cases) EXPECT_EQ(_polygon_crosses(c.pts), c.crosses) << c.what;

    // Large outlines: a 600-point circle does not cross; swapping two of its
    // points makes it cross.
    std::vector<XY> ring;
    for (int k = 0; k < 600; ++k) ring.push_back({100 * std::cos(2 * std::numbers::pi * k / 600), 100 * std::sin(2 * std::numbers::pi * k / 600)});
    EXPECT_FALSE(_polygon_crosses(ring));
    std::swap(ring[100], ring[400]);
    EXPECT_TRUE(_polygon_crosses(ring));
}

}  // namespace

}  // namespace nc1_solid_plane_test
