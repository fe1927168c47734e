// Round tube geometry: end planes, vertex lists and arcs, through-wall
// offsets, outlines at depth, generator crossings, interval sets and the
// expected volume.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/errors.hpp"
#include "nc1/tube/tube.hpp"
#include "nc1/tube/tube_detail.hpp"

namespace nc1_tube_test {

using namespace nc1::tube;

namespace {

double nc1_tube_rad(double d) { return d * std::numbers::pi / 180.0; }

std::string value_error(const std::function<void()>& f) {
    try {
        f();
    } catch (const base::ValueError& e) {
        return e.what();
    }
    return "no error";
}

Vertex ov(double x, double s, double o_out, double o_in, double r = 0.0) {
    Vertex v = vtx(x, s, r);
    v.o_out = o_out;
    v.o_in = o_in;
    return v;
}

// ---------------------------------------------------------------------------
// End planes

TEST(TubePlanes, MakePlaneCrossingAndClip) {
    const double R = 7.5, L = 300.0;
    struct Case {
        const char* kind;
        double web, flange;
        std::optional<double> cross;
        double tw, x0;
        bool clip;
    };
    const Case cases[] = {
        {"start", 0, 0, {}, 0.0, 0.0, false},
        {"end", 0, 0, {}, 0.0, L, false},
        {"start", 45, 0, {}, 1.0, 7.5, false},
        {"start", 45, 0, 7.07, 1.0, 7.07, true},  // the tip reaches beyond the stock end
        {"start", 45, 0, 7.5, 1.0, 7.5, false},   // at the default crossing: no clip
        {"start", 45, 0, 9.0, 1.0, 9.0, false},
        {"end", 45, 0, 7.07, 1.0, L - 7.07, true},
    };
    for (const Case& c : cases) {
        const EndPlane pl = make_plane(c.kind, c.web, c.flange, R, L, c.cross);
        EXPECT_NEAR(pl.tw, c.tw, 1e-12) << c.kind << c.web;
        EXPECT_NEAR(pl.x0, c.x0, 1e-12) << c.kind << c.web;
        EXPECT_EQ(pl.clip, c.clip) << c.kind << c.web << " " << c.cross.value_or(-1);
        EXPECT_EQ(pl.kind, QString(c.kind));
        EXPECT_EQ(pl.web, c.web);
        EXPECT_EQ(is_square(pl), c.web == 0 && c.flange == 0);
    }
    EXPECT_FALSE(is_square(make_plane("start", 0.0001, 0, R, L)));
}

TEST(TubePlanes, CurvesOnTheCylinderAndNormals) {
    const double R = 50.0, L = 1000.0, P = 2 * std::numbers::pi * R;
    // With the default crossing the outer curve touches the square ends.
    const EndPlane ps = make_plane("start", 30, 20, R, L);
    const EndPlane pe = make_plane("end", -25, 10, R, L);
    double lo = 1e9, hi = -1e9;
    std::vector<double> s;
    for (int k = 0; k < 20000; ++k) s.push_back(P * k / 20000);
    for (double v : plane_x_at(ps, s, R, R)) lo = std::min(lo, v);
    for (double v : plane_x_at(pe, s, R, R)) hi = std::max(hi, v);
    EXPECT_NEAR(lo, 0.0, 1e-5);
    EXPECT_NEAR(hi, L, 1e-5);
    EXPECT_NEAR(plane_x_at(ps, 0, 40, R), ps.x0 + 40 * ps.tf, 1e-12);        // rear generator
    EXPECT_NEAR(plane_x_at(ps, P / 4, 40, R), ps.x0 + 40 * ps.tw, 1e-12);    // bottom
    EXPECT_EQ(plane_x_at(ps, 1.234, 0.0, R), ps.x0);
    EXPECT_NEAR(plane_x(ps, 3.0, -2.0), ps.x0 + 2 * ps.tw + 3 * ps.tf, 1e-12);

    const auto n_sq_s = plane_normal_out(make_plane("start", 0, 0, R, L));
    const auto n_sq_e = plane_normal_out(make_plane("end", 0, 0, R, L));
    const auto n45 = plane_normal_out(make_plane("start", 45, 0, R, L));
    EXPECT_EQ(n_sq_s[0], -1.0);
    EXPECT_EQ(n_sq_e[0], 1.0);
    EXPECT_NEAR(n45[0], -1 / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(n45[1], 0.0, 1e-12);
    EXPECT_NEAR(n45[2], -1 / std::sqrt(2.0), 1e-12);
}

// ---------------------------------------------------------------------------
// Vertex lists and arcs

TEST(TubeVertices, AreaArcsReversalAndAxialEdges) {
    const Poly sq{vtx(0, 0), vtx(1, 0), vtx(1, 1), vtx(0, 1)};
    EXPECT_EQ(poly_area(sq), 1.0);
    Poly rev(sq.rbegin(), sq.rend());
    EXPECT_EQ(poly_area(rev), -1.0);
    EXPECT_EQ(poly_area({}), 0.0);
    EXPECT_EQ(poly_area({vtx(0, 0), vtx(5, 5)}), 0.0);

    struct Arc {
        double r;
        Circle c;
    };
    const Arc arcs[] = {
        {2, {1, std::sqrt(3.0), 2, true}},  {-2, {1, -std::sqrt(3.0), 2, false}},
        {1, {1, 0, 1, true}},               {0.5, {1, 0, 1, true}},  // chord longer than 2|r|: half circle
        {-0.5, {1, 0, 1, false}},
    };
    for (const Arc& a : arcs) {
        const Circle c = arc_of({0, 0}, {2, 0}, a.r);
        EXPECT_NEAR(c.cx, a.c.cx, 1e-12) << a.r;
        EXPECT_NEAR(c.cs, a.c.cs, 1e-12) << a.r;
        EXPECT_NEAR(c.rho, a.c.rho, 1e-12) << a.r;
        EXPECT_EQ(c.ccw, a.c.ccw) << a.r;
    }
    EXPECT_EQ(value_error([] { arc_of({3, 4}, {3, 4}, 5); }), "arc with coincident end points");

    // Each radius and bevel stays with its edge.
    Poly v{vtx(0, 0), vtx(10, 0, 5, 1), vtx(10, 10), vtx(0, 10)};
    v[1].o_out = 0.7;
    const Poly r = reverse_poly(v);
    const Poly want{vtx(0, 0), vtx(0, 10), vtx(10, 10, -5, 1), vtx(10, 0)};
    ASSERT_EQ(r.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r[i].x, want[i].x) << i;
        EXPECT_EQ(r[i].s, want[i].s) << i;
        EXPECT_EQ(r[i].r, want[i].r) << i;
        EXPECT_EQ(r[i].bevel, want[i].bevel) << i;
    }
    EXPECT_EQ(r[2].o_out, 0.7);
    EXPECT_EQ(reverse_poly(r), v);

    EXPECT_FALSE(is_arc(vtx(0, 0, 1e-6)));
    EXPECT_FALSE(is_arc(vtx(0, 0, -1e-6)));
    EXPECT_TRUE(is_arc(vtx(0, 0, 2e-6)));
    Vertex ex = vtx(0, 0);
    ex.circle = Circle{1, 1, 1, true};
    EXPECT_TRUE(is_arc(ex));
    // The last edge ends at the first vertex.
    const Poly tri{vtx(0, 0), vtx(4, 0), vtx(4, 4, 2)};
    const Circle c = circle_of(tri, 2);
    EXPECT_NEAR(std::hypot(0 - c.cx, 0 - c.cs), c.rho, 1e-12);
    EXPECT_NEAR(std::hypot(4 - c.cx, 4 - c.cs), c.rho, 1e-12);

    struct Ax {
        XY a, b;
        bool axial;
    };
    const Ax ax[] = {{{0, 0}, {100, 0.01}, true},
                     {{0, 0}, {1, 0.011}, false},  // 1 is not above 1.1001
                     {{0, 0}, {100, 0.012}, false},
                     {{0, 0}, {0, 0}, false}};
    for (const Ax& a : ax) {
        EXPECT_EQ(is_axial(a.a, a.b), a.axial) << a.b.x << "," << a.b.y;
        EXPECT_EQ(is_axial(a.b, a.a), a.axial);
    }
}

// ---------------------------------------------------------------------------
// Through-wall offsets

TEST(TubeOffsets, BeamOffsetOnAnyCylinder) {
    const double R = 50, t = 5, oi = 5 * std::tan(nc1_tube_rad(30));
    // An axial edge is not linear in depth.
    EXPECT_NEAR(beam_offset(0, 1, 0, oi, R, t, 47.5), 1.35603, 5e-6);
    EXPECT_NEAR(beam_offset(0, 1, 0, oi, R, t, 53), -1.43770, 5e-6);
    EXPECT_NEAR(beam_offset(0, 1, 0, oi, R, t, R), 0.0, 1e-12);
    EXPECT_NEAR(beam_offset(0, 1, 0, oi, R, t, R - t), oi, 1e-12);
    EXPECT_EQ(value_error([&] { beam_offset(0, 1, 0, oi, R, t, 10); }), "bevel beam does not reach the cylinder");
    // No offsets: 0 on every radius, even one a bevelled beam would miss.
    EXPECT_EQ(beam_offset(0, 1, 0, 1e-13, R, t, 10), 0.0);
    // Opposite normal and offsets: the same surface.
    EXPECT_NEAR(beam_offset(0, -1, 0, -oi, R, t, 47.5), -beam_offset(0, 1, 0, oi, R, t, 47.5), 1e-12);
    // The angle is continued within pi of the outer line's.
    for (double r : {40.0, 45.0, 50.0, 55.0}) EXPECT_NEAR(beam_offset(0, 1, 200, 200, R, t, r), 200, 1e-9) << r;
    // A circumferential edge follows the linear interpolation, also outside the wall.
    for (double r : {44.0, 46.0, 49.0, 52.0})
        EXPECT_NEAR(beam_offset(1, 0, 1.0, 3.0, R, t, r), offset_at(1.0, 3.0, R - r, t), 1e-12) << r;
    EXPECT_EQ(offset_at(1, 3, 0, 5), 1.0);
    EXPECT_EQ(offset_at(1, 3, 5, 5), 3.0);
    EXPECT_NEAR(offset_at(1, 3, -1, 5), 0.6, 1e-12);
    EXPECT_NEAR(exact_plane_offset(123.0, 1, 0, oi, R, t, 47.5), beam_offset(0, 1, 0, oi, R, t, 47.5), 1e-15);
}

TEST(TubeOffsets, InnerContourSlotRule) {
    using nc1::interpreter::pt;
    const double t = 5, o = 5 * std::tan(nc1_tube_rad(30));
    // The rectangle bevelled 30 degrees on every side: side 0 is the largest
    // (the first of equals), the two sides along the tube lean the same way.
    const nc1::interpreter::Pts rect{pt(0, 10, 0, 30), pt(100, 10, 0, 30), pt(100, 20, 0, 30), pt(0, 20, 0, 30)};
    auto [p, nonax] = ik_poly(rect, t);
    ASSERT_EQ(p.size(), 4u);
    const double o_out[] = {o, -o, -o, -o};
    const bool exact[] = {true, false, true, false};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(p[i].o_out, o_out[i], 1e-12) << i;
        EXPECT_EQ(p[i].o_in, 0.0);
        EXPECT_EQ(p[i].exact, exact[i]) << i;
    }
    EXPECT_EQ(nonax, 2);
    // Outer lines of the two axial sides lie o higher in s than the inner ones.
    const Outline out = outline(p, 0.0, t, 50, false);
    const Outline in = outline(p, t, t, 50, false);
    EXPECT_NEAR(out[0].a.y, 10 + o, 1e-9);
    EXPECT_NEAR(in[0].a.y, 10, 1e-9);
    EXPECT_NEAR(out[2].a.y, 20 + o, 1e-9);
    EXPECT_NEAR(in[2].a.y, 20, 1e-9);

    // Clockwise input comes back counter-clockwise from the same first point,
    // each radius (negated) and bevel on its own edge; 0.05 degrees and arc
    // bevels are no bevel in force.
    const nc1::interpreter::Pts cw{pt(0, 0, 0, 0.05), pt(0, 10, 0, 20), pt(50, 10, 8, 30), pt(50, 0, 0, 0)};
    auto [q, n2] = ik_poly(cw, t);
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[0].x, 0.0);
    EXPECT_EQ(q[1].x, 50.0);  // (50, 0) follows (0, 0)
    EXPECT_EQ(q[1].s, 0.0);
    EXPECT_EQ(q[1].r, -8.0);  // the arc (50, 10) -> (50, 0), now run upwards
    EXPECT_EQ(q[1].bevel, 0.0);
    EXPECT_EQ(q[2].bevel, 20.0);  // (50, 10) -> (0, 10), the only bevel: the largest
    EXPECT_NEAR(q[2].o_out, 5 * std::tan(nc1_tube_rad(20)), 1e-12);
    EXPECT_TRUE(q[2].exact);
    EXPECT_EQ(q[3].bevel, 0.0);  // (0, 10) -> (0, 0) with 0.05 degrees
    EXPECT_EQ(q[3].o_out, 0.0);
    EXPECT_EQ(n2, 0);
    auto [none, n3] = ik_poly(nc1::interpreter::Pts{pt(0, 0), pt(10, 0), pt(10, 10)}, t);
    for (const Vertex& w : none) EXPECT_TRUE(w.o_out == 0.0 && !w.exact);
    EXPECT_EQ(n3, 0);
}

// ---------------------------------------------------------------------------
// Outline at depth

TEST(TubeOutline, EdgesWithoutOffsetsStayOnTheirChords) {
    // A contour with an arc whose edges carry no offsets has the same outline
    // at every depth.
    const Poly p{vtx(0, 0), vtx(20, 0, 12), vtx(20, 20), vtx(0, 20)};
    for (double tau : {-1.0, 0.0, 2.5, 6.0}) {
        const Outline o = outline(p, tau, 5, 50, true);
        ASSERT_EQ(o.size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(o[i].a.x, p[i].x, 1e-12);
            EXPECT_NEAR(o[i].a.y, p[i].s, 1e-12);
            EXPECT_EQ(o[i].b, o[(i + 1) % 4].a);
        }
        EXPECT_EQ(o[1].typ, 'A');
        EXPECT_EQ(*o[1].circle, circle_of(p, 1));
        EXPECT_EQ(o[0].circle, std::nullopt);
    }
    EXPECT_TRUE(outline({}, 0, 5, 50, true).empty());
}

TEST(TubeOutline, VertexRules) {
    const double R = 50, t = 5;
    // Straight edges moved by a radial offset 1 (AK: outward).
    struct Case {
        const char* name;
        Poly poly;
        size_t vertex;
        XY want;
    };
    const double th1 = std::asin(0.0351), th0 = std::asin(0.0349);
    const Case cases[] = {
        // Collinear edges with different offsets: the mean of the feet.
        {"collinear step", {ov(0, 0, 1, 1), ov(10, 0, 0, 0), vtx(20, 0), vtx(20, 10), vtx(0, 10)}, 1, {10, -0.5}},
        // The corner before it takes the miter point.
        {"miter", {ov(0, 0, 1, 1), ov(10, 0, 0, 0), vtx(20, 0), vtx(20, 10), vtx(0, 10)}, 0, {0, -1}},
        // A turn just above the parallel sine takes the miter point (on both lines).
        {"sine above",
         {ov(0, 0, 1, 1), ov(100, 0, 1, 1), vtx(200, 100 * std::tan(th1)), vtx(200, 50), vtx(0, 50)},
         1,
         {100 + std::tan(th1 / 2), -1}},
        // Just below it: the mean of the two feet.
        {"sine below",
         {ov(0, 0, 1, 1), ov(100, 0, 1, 1), vtx(200, 100 * std::tan(th0)), vtx(200, 50), vtx(0, 50)},
         1,
         {100 + std::sin(th0) / 2, (-1 - std::cos(th0)) / 2}},
        // A spike whose miter point lies beyond 4 times the offset.
        {"miter limit", {ov(0, 0, 1, 1), ov(100, 0, 1, 1), vtx(0, 100 * std::tan(nc1_tube_rad(10)))}, 1,
         {100 + std::sin(nc1_tube_rad(10)) / 2, (-1 + std::cos(nc1_tube_rad(10))) / 2}},
        // The miter point would slide more than half the short edge.
        {"half edge", {ov(0, 0, 1, 1), ov(1.5, 0, 1, 1), vtx(1.5, 10), vtx(0, 10)}, 1, {2.0, -0.5}},
        {"edge long enough", {ov(0, 0, 1, 1), ov(3, 0, 1, 1), vtx(3, 10), vtx(0, 10)}, 1, {4, -1}},
        // A moved line against an arc: the crossing nearer the vertex.
        {"line meets arc", {ov(0, 0, -1, -1), vtx(20, 0, 15), vtx(20, 20), vtx(0, 20)}, 1,
         {20 - std::sqrt(225 - 100.0) + 12, 1}},
    };
    for (const Case& c : cases) {
        const Outline o = outline(c.poly, 2.0, t, R, true);
        EXPECT_NEAR(o[c.vertex].a.x, c.want.x, 1e-9) << c.name;
        EXPECT_NEAR(o[c.vertex].a.y, c.want.y, 1e-9) << c.name;
    }
    // A line moved off the circle of its neighbouring arc.
    const Poly miss{ov(0, 0, 1, 1), vtx(20, 0, 10), vtx(20, 20), vtx(0, 20)};
    EXPECT_EQ(value_error([&] { outline(miss, 0, t, R, true); }), "offset edge misses the neighbouring arc");
    // A repeated point has no direction: refused instead of NaN vertices.
    const Poly rep{vtx(0, 0), vtx(10, 0), vtx(10, 0), vtx(10, 10), vtx(0, 10)};
    EXPECT_EQ(value_error([&] { outline(rep, 0, t, R, true); }), "zero-length edge in the unrolled contour");
    // With exact_r given, the depth does not matter.
    const Poly bev{ov(0, 0, 0, 2), vtx(100, 0), vtx(100, 30), vtx(0, 30)};
    EXPECT_EQ(outline(bev, 0.0, t, R, false, 46.0), outline(bev, 3.0, t, R, false, 46.0));
}

// ---------------------------------------------------------------------------
// Crossings and intervals

TEST(TubeCrossings, HalfOpenLinesAndArcSweeps) {
    const Outline line{{'L', {0, 0}, {10, 10}, {}}};
    const std::vector<double> s{0, 5, 10, -1};
    const auto xs = _crossings(line, s);
    ASSERT_EQ(xs.size(), 4u);
    EXPECT_EQ(xs[0], std::vector<double>{0});  // the lower end counts
    EXPECT_EQ(xs[1], std::vector<double>{5});
    EXPECT_TRUE(xs[2].empty());  // the upper end does not
    EXPECT_TRUE(xs[3].empty());
    EXPECT_TRUE(_crossings({{'L', {0, 3}, {10, 3 + 1e-13}, {}}}, std::vector<double>{3}).front().empty());
    EXPECT_TRUE(_crossings(line, std::vector<double>{}).empty());
    EXPECT_EQ(_crossings({}, s).size(), 4u);

    // The quarter from angle 0 to pi/2 counter-clockwise, and the clockwise
    // three quarters between the same points.
    const Circle c{0, 0, 1, true};
    Circle cw = c;
    cw.ccw = false;
    const Outline q{{'A', {1, 0}, {0, 1}, c}};
    const Outline q3{{'X', {1, 0}, {0, 1}, cw}};  // any other type is an arc
    const auto a = _crossings(q, std::vector<double>{0.5, -0.5, 1.0, -1.0});
    EXPECT_EQ(a[0].size(), 1u);
    EXPECT_NEAR(a[0][0], std::sqrt(0.75), 1e-12);
    EXPECT_TRUE(a[1].empty());
    EXPECT_TRUE(a[2].empty());  // tangent
    const auto b = _crossings(q3, std::vector<double>{0.5, -0.5});
    ASSERT_EQ(b[0].size(), 1u);
    EXPECT_NEAR(b[0][0], -std::sqrt(0.75), 1e-12);
    ASSERT_EQ(b[1].size(), 2u);
    EXPECT_GT(b[1][0], b[1][1]);  // cx + h before cx - h
}

TEST(TubeIntervals, PairsUnionSubtract) {
    EXPECT_TRUE(_pairs({}).empty());
    EXPECT_TRUE(_pairs({1}).empty());
    EXPECT_EQ(_pairs({5, 1, 3}), (Intervals{{1, 3}}));
    EXPECT_EQ(_pairs({4, 1, 2, 3}), (Intervals{{1, 2}, {3, 4}}));
    EXPECT_EQ(_pairs({2, 2}), (Intervals{{2, 2}}));

    EXPECT_TRUE(_union({}).empty());
    EXPECT_EQ(_union({{3, 5}, {0, 1}, {1, 2}}), (Intervals{{0, 2}, {3, 5}}));
    EXPECT_EQ(_union({{0, 4}, {1, 2}}), (Intervals{{0, 4}}));
    EXPECT_EQ(_union({{2, 2}, {5, 6}}), (Intervals{{2, 2}, {5, 6}}));

    const Intervals iv{{0, 10}};
    struct Case {
        Intervals cut, want;
    };
    const Case cases[] = {
        {{{2, 3}, {5, 6}}, {{0, 2}, {3, 5}, {6, 10}}},
        {{{10, 12}}, {{0, 10}}},
        {{{-2, 0}}, {{0, 10}}},
        {{{0, 4}}, {{4, 10}}},
        {{{-1, 11}}, {}},
        {{{6, 8}, {1, 2}}, {{0, 1}, {2, 6}, {8, 10}}},
        {{{5, 5}}, {{0, 5}, {5, 10}}},
        {{}, {{0, 10}}},
    };
    for (const Case& c : cases) EXPECT_EQ(_subtract(iv, c.cut), c.want);
}

// ---------------------------------------------------------------------------
// Expected volume

nc1::interpreter::TubeSpec plain_tube(double R, double t, double L) {
    nc1::interpreter::TubeSpec T;
    T.R = R;
    T.t = t;
    T.L = L;
    T.P = std::numbers::pi * 2 * R;
    T.plane_start = make_plane("start", 0, 0, R, L);
    T.plane_end = make_plane("end", 0, 0, R, L);
    return T;
}

TEST(TubeVolume, PlainTubeAndGaussNodes) {
    const auto [x, w] = leggauss(8);
    double sw = 0, m2 = 0;
    for (int i = 0; i < 8; ++i) sw += w[size_t(i)], m2 += w[size_t(i)] * std::pow(x[size_t(i)], 14);
    EXPECT_NEAR(sw, 2.0, 1e-14);
    EXPECT_NEAR(m2, 2.0 / 15.0, 1e-14);  // exact up to degree 15
    EXPECT_TRUE(std::is_sorted(x.begin(), x.end()));

    const nc1::interpreter::TubeSpec T = plain_tube(50, 5, 1000);
    const double exact = std::numbers::pi * (50.0 * 50 - 45.0 * 45) * 1000;
    EXPECT_NEAR(expected_volume(T, {}), exact, 1e-9 * exact);
    EXPECT_NEAR(exact, 1492256.5, 0.1);
}

TEST(TubeVolume, RadialWindowHoleAndClippedEnds) {
    const double R = 50, t = 5, L = 1000;
    nc1::interpreter::TubeSpec T = plain_tube(R, t, L);
    const double V0 = expected_volume(T, {});
    const double ring = (R * R - (R - t) * (R - t)) / (2 * R);

    // A radial window 100 x 30: its area on the development times the ring factor.
    nc1::interpreter::Pts win{nc1::interpreter::pt(100, 50), nc1::interpreter::pt(200, 50), nc1::interpreter::pt(200, 80), nc1::interpreter::pt(100, 80)};
    T.iks = {to_contour(ik_poly(win, t).first)};
    int inside = 0;
    for (int k = 0; k < 4000; ++k) {
        const double s = (k + 0.5 + 0.0137) * T.P / 4000;
        inside += 50 <= s && s < 80;
    }
    EXPECT_NEAR(V0 - expected_volume(T, {}), inside * (T.P / 4000) * 100 * ring, 1e-4);
    EXPECT_NEAR(V0 - expected_volume(T, {}), 3000 * ring, 0.003 * 3000 * ring);

    // A hole of 20 through the top wall: the exact chords of the cylinder.
    T.iks.clear();
    nc1::interpreter::SpecHole h;
    h.x = 500;
    h.d = 20;
    h.tube = nc1::interpreter::TubeCutter{{0.0, 1.0}, {1.0, 0.0}, 0.0, 10.0, 0.0, R + 1};
    const double removed = V0 - expected_volume(T, std::vector<nc1::interpreter::SpecHole>{h});
    double want = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const double wv = -10 + 20 * (i + 0.5) / n;
        want += 2 * std::sqrt(100 - wv * wv) * (std::sqrt(R * R - wv * wv) - std::sqrt((R - t) * (R - t) - wv * wv)) *
                (20.0 / n);
    }
    EXPECT_NEAR(removed, want, 0.003 * want);
    // A hole that lies below the wall's reach removes nothing.
    h.tube->lam1 = 40.0;
    EXPECT_NEAR(expected_volume(T, std::vector<nc1::interpreter::SpecHole>{h}), V0, 1e-6);
    h.tube.reset();
    EXPECT_THROW(expected_volume(T, std::vector<nc1::interpreter::SpecHole>{h}), base::ValueError);

    // A 45 degree start crossing the axis 10 from the end, clipped by the
    // square stock end; an end crossing 10 from the other end the same way.
    T.plane_start = make_plane("start", 45, 0, R, L, 10.0);
    T.plane_end = make_plane("end", 45, 0, R, L, 10.0);
    ASSERT_TRUE(T.plane_start->clip && T.plane_end->clip);
    double ref = 0;
    const int nr = 400, nth = 4000;
    for (int i = 0; i < nr; ++i)
        for (int j = 0; j < nth; ++j) {
            const double r = R - t * (i + 0.5) / nr, th = 2 * std::numbers::pi * (j + 0.5) / nth;
            const double Z = -r * std::sin(th);
            const double lo = std::max(0.0, 10 - Z), hi = std::min(L, L - 10 - Z);
            ref += (hi - lo) * r * (t / nr) * (2 * std::numbers::pi / nth);
        }
    EXPECT_NEAR(expected_volume(T, {}), ref, 1e-5 * ref);
}

}  // namespace

}  // namespace nc1_tube_test
