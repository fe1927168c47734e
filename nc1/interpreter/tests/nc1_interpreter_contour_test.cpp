// Corner reliefs and contour points of the NC1 interpreter.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"
#include "testsupport/fixtures.hpp"

namespace nc1_interpreter_contour_test {

using namespace nc1::interpreter;

namespace {

nc1::ContourPoint nc1_interpreter_contour_cp(double x, double y, double r = 0.0, const char* sfx = "",
                                             std::vector<double> extra = {}) {
    nc1::ContourPoint p;
    p.x = x;
    p.y = y;
    p.radius = r;
    p.y_suffix = QString::fromUtf8(sfx);
    p.extra = std::move(extra);
    return p;
}

nc1::Contour nc1_interpreter_contour_contour(std::vector<nc1::ContourPoint> rows, const char* kind = "AK") {
    nc1::Contour c;
    c.kind = QString::fromUtf8(kind);
    c.face = QStringLiteral("v");
    c.points = std::move(rows);
    return c;
}

std::vector<XY> xy(const Pts& pts) {
    std::vector<XY> out;
    for (const Pt& p : pts) out.push_back({p.x, p.y});
    return out;
}

TEST(Nc1InterpreterRelief, TangentRowsAndCircles) {
    struct Case {
        const char* name;
        std::vector<nc1::ContourPoint> rows;
        qsizetype info;  // index of the info row tested
        bool tangent;
        std::vector<Circle> circles;
    };
    const Case cases[] = {
        {"arc point at 10.3",
         {nc1_interpreter_contour_cp(0, 0), nc1_interpreter_contour_cp(110.3, 50),
          nc1_interpreter_contour_cp(100, 50, 10, "w"), nc1_interpreter_contour_cp(0, 100)},
         2,
         false,
         {{100, 50, 10}}},
        {"nearest point at 10.6",
         {nc1_interpreter_contour_cp(0, 0), nc1_interpreter_contour_cp(110.6, 50),
          nc1_interpreter_contour_cp(100, 50, 10, "w"), nc1_interpreter_contour_cp(0, 100)},
         2,
         false,
         {}},
        {"negative radius",
         {nc1_interpreter_contour_cp(0, 0), nc1_interpreter_contour_cp(110.3, 50),
          nc1_interpreter_contour_cp(100, 50, -10, "w"), nc1_interpreter_contour_cp(0, 100)},
         2,
         false,
         {{100, 50, 10}}},
        {"radius 0",
         {nc1_interpreter_contour_cp(0, 0), nc1_interpreter_contour_cp(110, 50),
          nc1_interpreter_contour_cp(100, 50, 0, "w"), nc1_interpreter_contour_cp(0, 100)},
         2,
         false,
         {}},
        {"other suffix is a contour row",
         {nc1_interpreter_contour_cp(0, 0), nc1_interpreter_contour_cp(110, 50),
          nc1_interpreter_contour_cp(100, 50, 10, "o"), nc1_interpreter_contour_cp(0, 100)},
         2,
         false,
         {}},
        {"tangent intersection",
         {nc1_interpreter_contour_cp(0, 20, -20), nc1_interpreter_contour_cp(20, 20, -20, "t"),
          nc1_interpreter_contour_cp(20, 0), nc1_interpreter_contour_cp(0, 0)},
         1,
         true,
         {}},
        {"same as w: A and B on its circle",
         {nc1_interpreter_contour_cp(0, 20, -20), nc1_interpreter_contour_cp(20, 20, -20, "w"),
          nc1_interpreter_contour_cp(20, 0), nc1_interpreter_contour_cp(0, 0)},
         1,
         false,
         {{20, 20, 20}}},
        {"info row first in the block",
         {nc1_interpreter_contour_cp(20, 20, -20, "t"), nc1_interpreter_contour_cp(0, 20, -20),
          nc1_interpreter_contour_cp(20, 0)},
         0,
         false,
         {{20, 20, 20}}},
        {"info row last in the block",
         {nc1_interpreter_contour_cp(0, 0), nc1_interpreter_contour_cp(0, 20, -20),
          nc1_interpreter_contour_cp(20, 20, -20, "t")},
         2,
         false,
         {{20, 20, 20}}},
        {"radii differ",
         {nc1_interpreter_contour_cp(0, 20, -20), nc1_interpreter_contour_cp(20, 20, 20, "t"),
          nc1_interpreter_contour_cp(20, 0), nc1_interpreter_contour_cp(0, 0)},
         1,
         false,
         {{20, 20, 20}}},
        // A w row whose neighbours are not both on its circle: a tangent
        // intersection when at most one ordinary point lies on the circle.
        {"w with one point on its circle",
         {nc1_interpreter_contour_cp(0, 0, 5), nc1_interpreter_contour_cp(3, 0, 5, "w"),
          nc1_interpreter_contour_cp(6, 4), nc1_interpreter_contour_cp(-9, -9)},
         1,
         true,
         {}},
        {"w with two points on its circle",
         {nc1_interpreter_contour_cp(0, 0, 5), nc1_interpreter_contour_cp(3, 0, 5, "w"),
          nc1_interpreter_contour_cp(6, 4), nc1_interpreter_contour_cp(3, 5)},
         1,
         false,
         {{3, 0, 5}}},
        {"exactly 0.5 off the circle is not on it",
         {nc1_interpreter_contour_cp(0, 0, 5), nc1_interpreter_contour_cp(3, 0, 5, "w"),
          nc1_interpreter_contour_cp(6, 4), nc1_interpreter_contour_cp(3, 5.5)},
         1,
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_tangent_row(c.rows, c.info), c.tangent);
        EXPECT_EQ(relief_circles(nc1_interpreter_contour_contour(c.rows)), c.circles);
    }
}

TEST(Nc1InterpreterRelief, Runs) {
    // Ten points; those listed in `on` lie on the circle (0,0,10), the others
    // far away; `r5` points carry radius 5 and lie 8 mm from the centre.
    struct Case {
        const char* name;
        std::vector<int> on, r5_near, r5_far;
        qsizetype pos;
        double rr;
        std::vector<qsizetype> run;
    };
    const Case cases[] = {
        {"nothing next to pos", {5}, {}, {}, 2, 10, {}},
        {"backward and forward", {1, 2, 3}, {}, {}, 2, 10, {1, 2, 3}},
        {"separated point stays out", {1, 2, 5}, {}, {}, 2, 10, {1, 2}},
        {"wrapping run", {8, 9, 0, 1}, {}, {}, 0, 10, {8, 9, 0, 1}},
        {"every point on the circle", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {}, {}, 4, 10, {4, 5, 6, 7, 8, 9, 0, 1, 2, 3}},
    };
    auto build = [](const Case& c) {
        Pts pts;
        for (int i = 0; i < 10; ++i) pts.push_back(pt(1000 + 100 * i, 0));
        for (int i : c.on) {
            const double a = 0.3 * i;
            pts[size_t(i)] = pt(10 * std::cos(a), 10 * std::sin(a));
        }
        return pts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(_relief_run(build(c), c.pos, 0, 0, c.rr), c.run);
    }
    EXPECT_TRUE(_relief_run({}, 0, 0, 0, 10).empty());

    // Arc-end extension for a relief of radius 5 around (0,0): run {3, 4}.
    struct Ext {
        const char* name;
        double r_before, d_before, r_last, d_after;
        std::vector<qsizetype> run;
    };
    const Ext ext[] = {
        {"arc into the run from 8 mm", 5, 8, 0, 50, {2, 3, 4}},     {"negative radius too", -5, 8, 0, 50, {2, 3, 4}},
        {"11 mm is beyond twice the radius", 5, 11, 0, 50, {3, 4}}, {"straight edge into the run", 0, 8, 0, 50, {3, 4}},
        {"arc out of the run to 8 mm", 0, 50, -5, 8, {3, 4, 5}},    {"both ends", 5, 8, 5, 8, {2, 3, 4, 5}},
    };
    for (const Ext& e : ext) {
        SCOPED_TRACE(e.name);
        Pts pts;
        for (int i = 0; i < 8; ++i) pts.push_back(pt(1000 + 100 * i, 0));
        pts[2] = pt(0, -e.d_before, e.r_before);
        pts[3] = pt(5, 0);
        pts[4] = pt(0, 5, e.r_last);
        pts[5] = pt(-e.d_after, 0);
        EXPECT_EQ(_relief_run(pts, 4, 0, 0, 5), e.run);
    }
}

TEST(Nc1InterpreterRelief, SizeLimit) {
    struct Case {
        double rr;
        std::optional<double> t;
        std::optional<Dims> dims;
        bool ok;
    };
    const Case cases[] = {
        {15.0, {}, {}, true},
        {15.001, {}, {}, false},
        {20, 4.0, {}, true},
        {20.01, 4.0, {}, false},
        {30, 10.0, {}, true},
        {30.01, 10.0, {}, false},
        {15, 0.0, {}, true},
        {12, 10.0, Dims{100, 40}, true},
        {12.5, 10.0, Dims{100, 40}, false},
        {20, 10.0, Dims{std::nullopt, 0}, true},
        {20, 10.0, Dims{}, true},
        {20, 10.0, Dims{0, -3}, true},
        {25, 10.0, Dims{0, 400}, true},
        {25, 10.0, Dims{-5, 300}, true},
        {25, 10.0, Dims{-5, 80}, false},
        {600, 5.0, Dims{2288, 1752}, false},
        {NAN, 10.0, {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(relief_size_ok(c.rr, c.t, c.dims), c.ok) << c.rr;
}

TEST(Nc1InterpreterRelief, ReflexFlags) {
    const Pts L = {pt(0, 0), pt(100, 0), pt(100, 50), pt(50, 50), pt(50, 100), pt(0, 100)};
    Pts Lcw = L;
    std::reverse(Lcw.begin(), Lcw.end());
    const Pts slit = {pt(0, 0), pt(100, 0), pt(100, 100), pt(75, 100), pt(50, 50), pt(50, 100), pt(0, 100)};
    const std::vector<Circle> circ = {{50, 50, 5}, {100, 0, 5}, {75, 0, 5}, {50, 50, 40}, {30, 30, 5}};
    const Dims dims{100, 100};
    struct Case {
        const char* name;
        const Pts* pts;
        const char* kind;
        std::vector<bool> flags;
    };
    const Case cases[] = {
        {"L plate, counter-clockwise", &L, "AK", {true, false, false, false, false}},
        {"L plate, clockwise", &Lcw, "AK", {true, false, false, false, false}},
        {"L as an inner contour", &L, "IK", {false, true, false, false, false}},
        {"slit of 26.6 degrees", &slit, "AK", {false, false, false, false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reflex_relief_flags(nc1_interpreter_contour_contour({}, c.kind), circ, *c.pts, 10.0, dims), c.flags)
            << c.name;
    const Pts two = {pt(0, 0), pt(50, 50)};
    EXPECT_EQ(reflex_relief_flags(nc1_interpreter_contour_contour({}), circ, two, 10.0, dims),
              std::vector<bool>(5, false));
    EXPECT_TRUE(reflex_relief_flags(nc1_interpreter_contour_contour({}), {}, L, 10.0, dims).empty());
    const Pts same = {pt(50, 50), pt(50, 50), pt(50, 50)};
    EXPECT_EQ(reflex_relief_flags(nc1_interpreter_contour_contour({}), std::vector<Circle>{{50, 50, 5}}, same),
              std::vector<bool>{false});
    // An arc edge at the corner is no notch.
    Pts arc = L;
    arc[2].r = 30;
    EXPECT_EQ(
        reflex_relief_flags(nc1_interpreter_contour_contour({}), std::vector<Circle>{{50, 50, 5}}, arc, 10.0, dims),
        std::vector<bool>{false});
}

TEST(Nc1InterpreterContour, Points) {
    const double s = std::sin(std::numbers::pi / 8), c8 = std::cos(std::numbers::pi / 8), h = std::sqrt(0.5);
    struct Case {
        const char* name;
        std::vector<nc1::ContourPoint> rows;
        Pts expected;
    };
    const Case cases[] = {
        {"closing row dropped, radius and bevel kept",
         {nc1_interpreter_contour_cp(0, 0, 0, "", {30}), nc1_interpreter_contour_cp(100, 0, 5),
          nc1_interpreter_contour_cp(100, 50), nc1_interpreter_contour_cp(0, 50), nc1_interpreter_contour_cp(0, 0)},
         {pt(0, 0, 0, 30), pt(100, 0, 5), pt(100, 50), pt(0, 50)}},
        {"tangent row only disappears",
         {nc1_interpreter_contour_cp(0, 0), nc1_interpreter_contour_cp(0, 20, -20),
          nc1_interpreter_contour_cp(20, 20, -20, "t"), nc1_interpreter_contour_cp(20, 0)},
         // Clockwise, its -20 concave: the arc about the relief row's centre.
         {pt(0, 0), pt(0, 20, 20), pt(20, 0)}},
        // Three arc points between A on the bottom edge and B on the side
        // edge, each on the line from its wall neighbour to the centre: one
        // sharp corner carrying B's bevel.
        {"relief at a corner",
         {nc1_interpreter_contour_cp(0, 0), nc1_interpreter_contour_cp(190, 0),
          nc1_interpreter_contour_cp(200 - 10 * c8, 10 * s), nc1_interpreter_contour_cp(200 - 10 * h, 10 * h),
          nc1_interpreter_contour_cp(200 - 10 * s, 10 * c8), nc1_interpreter_contour_cp(200, 10, 0, "", {20}),
          nc1_interpreter_contour_cp(200, 0, 10, "w"), nc1_interpreter_contour_cp(200, 100),
          nc1_interpreter_contour_cp(0, 100)},
         {pt(0, 0), pt(200, 0, 0, 20), pt(200, 100), pt(0, 100)}},
        // The outline leaves B horizontally from the top of the circle and
        // the next wall point lies far from the centre: B stays.
        {"exit point on a silhouette stays",
         {nc1_interpreter_contour_cp(0, 0), nc1_interpreter_contour_cp(90, 40),
          nc1_interpreter_contour_cp(100 - 10 * h, 40 + 10 * h), nc1_interpreter_contour_cp(100, 50, 0, "", {15}),
          nc1_interpreter_contour_cp(100, 40, 10, "w"), nc1_interpreter_contour_cp(150, 50),
          nc1_interpreter_contour_cp(150, 100), nc1_interpreter_contour_cp(0, 100)},
         {pt(0, 0), pt(90, 40), pt(100, 40, 0, 15), pt(100, 50, 0, 15), pt(150, 50), pt(150, 100), pt(0, 100)}},
        {"one point on the circle becomes the corner",
         {nc1_interpreter_contour_cp(0, 0), nc1_interpreter_contour_cp(100, 0), nc1_interpreter_contour_cp(100, 45),
          nc1_interpreter_contour_cp(100, 50, 5, "w"), nc1_interpreter_contour_cp(0, 50)},
         {pt(0, 0), pt(100, 0), pt(100, 50), pt(0, 50)}},
        {"near points merged, the radius of the second kept",
         {nc1_interpreter_contour_cp(0, 0), nc1_interpreter_contour_cp(100, 0),
          nc1_interpreter_contour_cp(100.003, 0, 12), nc1_interpreter_contour_cp(100, 50),
          nc1_interpreter_contour_cp(0, 50)},
         {pt(0, 0), pt(100, 0, 12), pt(100, 50), pt(0, 50)}},
        // The entry point lies inside the relief and goes; three points are
        // left, so the exit point (inside too) is not examined.
        {"never below three points",
         {nc1_interpreter_contour_cp(17, -2), nc1_interpreter_contour_cp(15, 0), nc1_interpreter_contour_cp(20, 5),
          nc1_interpreter_contour_cp(20, 0, 5, "w")},
         {pt(17, -2), pt(20, 0), pt(20, 5)}},
        {"info rows only", {nc1_interpreter_contour_cp(0, 0, 5, "w"), nc1_interpreter_contour_cp(1, 1, 5, "t")}, {}},
        {"empty", {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Pts got = contour_points(nc1_interpreter_contour_contour(k.rows));
        ASSERT_EQ(got.size(), k.expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_NEAR(got[i].x, k.expected[i].x, 1e-9) << i;
            EXPECT_NEAR(got[i].y, k.expected[i].y, 1e-9) << i;
            EXPECT_EQ(got[i].r, k.expected[i].r) << i;
            EXPECT_EQ(got[i].bev.angle(), k.expected[i].bev.angle()) << i;
            EXPECT_EQ(got[i].role, 0);
            EXPECT_EQ(got[i].rr, 0.0);
        }
        // The thickness shapes the bevel items only.
        EXPECT_EQ(xy(contour_points(nc1_interpreter_contour_contour(k.rows), 10.0, 8.0)), xy(got));
    }
}

TEST(Nc1InterpreterContour, BevelItemsWithThickness) {
    const nc1::Contour c = nc1_interpreter_contour_contour(
        {nc1_interpreter_contour_cp(0, 0, 0, "", {30, 4}), nc1_interpreter_contour_cp(100, 0, 0, "", {30, 0.1}),
         nc1_interpreter_contour_cp(100, 50), nc1_interpreter_contour_cp(0, 50)});
    const Pts plain = contour_points(c);
    EXPECT_FALSE(plain[0].bev.has_facets());
    EXPECT_EQ(plain[0].bev.angle(), 30.0);
    const Pts thick = contour_points(c, 10.0);
    ASSERT_TRUE(thick[0].bev.has_facets());
    EXPECT_EQ(thick[0].bev.angle(), 30.0);
    EXPECT_EQ(thick[0].bev.t, 10.0);
    EXPECT_FALSE(thick[1].bev.has_facets());  // the thin land is snapped away
}

TEST(Nc1InterpreterContour, RealFiles) {
    struct Case {
        const char* path;
        const char* face;
        std::vector<XY> points;
    };
    const Case cases[] = {
        // The w rows with radius 0 are no reliefs and vanish.
        {"TOPSTEELCAD/test-files/dstv/f5001.nc1",
         "v",
         {{0, 23}, {56, 23}, {56, 0}, {2290, 0}, {2290, 23}, {2346, 23}, {2346, 376}, {0, 376}}},
        // The t row is a tangent intersection; the w row has no arc point.
        {"DSTV.Net/DSTV.Net.Test/Data/notch.nc1", "v", {{200, 0}, {200, 100}, {200, 90}}},
        // A repeated point with a w row on it.
        {"dstv-rust/tests/data/P465.nc", "v", {{0, 0}, {172.5, 0}, {172.5, 64}, {155, 64}, {155, 110}, {0, 110}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const QString path = testsupport::fixture(QString::fromUtf8(c.path));
        if (path.isEmpty()) GTEST_SKIP() << "fixture not available: " << c.path;
        const nc1::Part p = parse(path);
        ASSERT_FALSE(p.contours.empty());
        const nc1::Contour& ak = p.contours[0];
        EXPECT_EQ(ak.face, QString::fromUtf8(c.face));
        EXPECT_TRUE(relief_circles(ak).empty());
        EXPECT_EQ(xy(contour_points(ak)), c.points);
    }
}

}  // namespace

}  // namespace nc1_interpreter_contour_test
