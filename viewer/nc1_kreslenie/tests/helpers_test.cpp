// Contour and hole helpers, number texts and templates, the palette and pens.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <cmath>
#include <limits>
#include <numbers>

#include "viewer/nc1_kreslenie/format.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"
#include "viewer/nc1_kreslenie/obrys_detail.hpp"
#include "viewer/nc1_kreslenie/paleta.hpp"
#include "viewer/nc1_kreslenie/paleta_detail.hpp"

namespace helpers_test {

using namespace viewer::nc1_kreslenie;

namespace {

// One contour row for the tables below: x, y, the radius and the suffix of the y column. The last
// two have defaults, so a plain corner is written {x, y}.
struct Nc1HelpersP {
    double x, y, r = 0.0;
    const char* ys = "";
};

// Builds a contour whose face is "v" whatever view it is later put in. Fields of ContourPoint not
// named here keep their own defaults, so such a row carries no bevel values.
Contour nc1_helpers_contour(const char* kind, std::initializer_list<Nc1HelpersP> pts) {
    Contour c{QString::fromLatin1(kind), QStringLiteral("v"), {}};
    for (const Nc1HelpersP& p : pts)
        c.points.push_back(ContourPoint{.x = p.x, .y = p.y, .radius = p.r, .y_suffix = QString::fromLatin1(p.ys)});
    return c;
}

// The points returned leave out A and end with B, so n steps give n points. A zero or tiny radius,
// or A equal to B, gives the single point B. In the table a positive radius turns
// counter-clockwise: from (0, 0) to (2, 0) the arc dips below the chord, and a negative one rises
// above it. With r = 10 the middle lies 10 - sqrt(100 - 1) = 0.0501256 off the chord. A radius of
// 0.5 is too short for a chord of 2 and gives the same half circle as r = 1.
TEST(Nc1Helpers, ArcPoints) {
    using XY = std::pair<double, double>;
    auto at = [](const std::vector<Point2>& pts, size_t i) { return XY(pts.at(i).x, pts.at(i).y); };
    // The expected points are typed to about six decimals, so the match is looser than the
    // arithmetic itself.
    auto near = [](XY a, XY b) { return std::fabs(a.first - b.first) < 1e-4 && std::fabs(a.second - b.second) < 1e-4; };
    const struct {
        double ax, ay, bx, by, r;
        int n;
        size_t count;
        size_t probe;  // index of the point checked
        XY point;
    } cases[] = {
        {0, 0, 2, 0, 0, 16, 1, 0, {2, 0}},
        {0, 0, 2, 0, 5e-7, 16, 1, 0, {2, 0}},
        {3, 4, 3, 4, 10, 16, 1, 0, {3, 4}},
        {0, 0, 2, 0, 10, 16, 16, 7, {1, -0.0501256}},
        {0, 0, 2, 0, 10, 16, 16, 15, {2, 0}},
        {0, 0, 2, 0, -10, 16, 16, 7, {1, 0.0501256}},
        {0, 0, 2, 0, 1, 16, 16, 7, {1, -1}},
        {0, 0, 2, 0, 0.5, 16, 16, 7, {1, -1}},
        {0, 0, 2, 0, -1, 16, 16, 7, {1, 1}},
        {0, 0, 2, 0, 1, 4, 4, 0, {0.292893, -0.707107}},
        {0, 0, 2, 0, 1, 4, 4, 1, {1, -1}},
        {0, 0, 2, 0, 1, 4, 4, 2, {1.707107, -0.707107}},
        {0, 0, 2, 0, 1, 4, 4, 3, {2, 0}},
    };
    for (const auto& c : cases) {
        const auto pts = _obluk_body(c.ax, c.ay, c.bx, c.by, c.r, c.n);
        // Must stop the test on a wrong count, because the message below indexes pts without a
        // bounds check.
        ASSERT_EQ(pts.size(), c.count) << c.r;
        EXPECT_TRUE(near(at(pts, c.probe), c.point)) << c.r << " #" << c.probe << ": " << pts[c.probe].x << ", "
                                                     << pts[c.probe].y;
    }
}

TEST(Nc1Helpers, ArcsThatAreStraightEdges) {
    // A damaged row with glued columns: r = 9.9e25 over a chord of 141 mm.
    // Its sweep vanishes in rounding; it is a straight edge ending exactly at
    // B, never a full circle 2e25 mm across. The same for a radius that is
    // not a number, and for one whose arc rises less than 1e-6 mm.
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    // The chord is sqrt(100² + 99.7²), about 141.2 mm, so r = 1e10 rises by chord² / (8r) = 19940
    // / 8e10, about 2.5e-7 mm, which is under the limit. With r = 1e6 and a chord of 141 the rise
    // is about 0.0025 mm, and the edge stays an arc.
    for (double r : {9.9e25, -9.9e25, 1e300, inf, -inf, nan, 1e10}) {
        EXPECT_FALSE(obluk_segmentu(100, 0, 200, 99.7, r)) << r;
        const auto pts = _obluk_body(100, 0, 200, 99.7, r, 16);
        ASSERT_EQ(pts.size(), 1u) << r;
        EXPECT_EQ(pts[0], (Point2{200, 99.7})) << r;
    }
    // A large radius that still bends the edge stays an arc, and every arc
    // ends exactly at B.
    ASSERT_TRUE(obluk_segmentu(0, 0, 141, 0, 1e6));
    // 70.5 is slightly less than half the chord of about 141.2 mm, so this radius cannot span A
    // and B as given, yet an arc must still come out. -80 covers the other turning direction.
    for (double r : {1e6, 70.5, -80.0, 1000.0}) {
        const auto pts = _obluk_body(0.1, 0.2, 141.3, 0.7, r, 16);
        ASSERT_EQ(pts.size(), 16u) << r;
        // Exact equality on purpose: a last point worked out through sine and cosine could miss B
        // in its final digits.
        EXPECT_EQ(pts.back(), (Point2{141.3, 0.7})) << r;
        const std::optional<Obluk> o = obluk_segmentu(0.1, 0.2, 141.3, 0.7, r);
        ASSERT_TRUE(o);
        EXPECT_GT(std::fabs(o->da), 0.0);
        // The sweep is at most a half circle in either direction; the small allowance covers
        // rounding when the radius is about half the chord.
        EXPECT_LE(std::fabs(o->da), std::numbers::pi + 1e-6);
    }
}

TEST(Nc1Helpers, MaterialEdgesMeetTheArcsThemselves) {
    // The round flange of 550 (two half circles of R 275 about (275, 275)),
    // a plate with an R 18 corner and a cut-out ignored, and a plate whose
    // damaged arc row is a straight edge.
    FaceView kruh;
    // With no cut at the asked x, the expected band runs from 0 to this width, as the row for x =
    // 600 shows.
    kruh.width = 550;
    // A row's radius belongs to the edge that starts at it, so the closing row (0, 275) needs
    // none.
    kruh.outlines = {nc1_helpers_contour("AK", {{0, 275, 275}, {550, 275, 275}, {0, 275}})};
    FaceView roh;
    roh.width = 200;
    roh.outlines = {nc1_helpers_contour("AK", {{0, 0}, {400, 0}, {400, 182, 18}, {382, 200}, {0, 200}})};
    // This circle of diameter 30 about (315, 100) is cut by x = 315, and the expected range there
    // is still the full 0 to 200.
    roh.cutouts = {nc1_helpers_contour("IK", {{300, 100, 15}, {330, 100, 15}})};
    FaceView rovna;
    rovna.width = 200;
    rovna.outlines = {nc1_helpers_contour("AK", {{0, 0}, {400, 0, 9.9e25}, {400, 200}, {0, 200}})};
    // Each range comes from the circle's equation. At x = 45 the flange is 230 from its centre,
    // and 275² - 230² = 22725. At x = 391 the corner arc about (382, 182) is 9 from its centre, so
    // its top is 182 + sqrt(18² - 9²), about 197.59.
    const struct {
        const FaceView* v;
        double x, lo, hi;
    } cases[] = {
        {&kruh, 45, 275 - std::sqrt(22725.0), 275 + std::sqrt(22725.0)},  // 124.25 .. 425.75
        {&kruh, 135.9, 275 - std::sqrt(56276.19), 275 + std::sqrt(56276.19)},
        {&kruh, 160, 275 - std::sqrt(62400.0), 275 + std::sqrt(62400.0)},
        {&kruh, 275, 0, 550},
        {&kruh, 0, 275, 275},
        {&kruh, 550, 275, 275},
        {&kruh, 600, 0, 550},  // beside the part: the view's band
        {&roh, 391, 0, 182 + std::sqrt(18.0 * 18 - 81)},
        {&roh, 315, 0, 200},
        {&rovna, 200, 0, 200},
    };
    for (const auto& c : cases) {
        const auto [lo, hi] = y_materialu(*c.v, c.x);
        // The tolerance rules out measuring on a polyline: a half circle of R 275 in 16 chords is
        // up to 275 · (1 - cos 5.625°), about 1.3 mm, off the arc.
        EXPECT_NEAR(lo, c.lo, 1e-9) << c.x;
        EXPECT_NEAR(hi, c.hi, 1e-9) << c.x;
    }
}

TEST(Nc1Helpers, DrawablePointsAndDirection) {
    const Contour with_relief = nc1_helpers_contour("AK", {{0, 0}, {100, 0}, {100, 100, -11, "w"}, {0, 100}, {5, 5, 3, "t"}});
    // Rows with the suffix "w" or "t" are left out, so three of the five remain.
    EXPECT_EQ(body_obrysu(with_relief).size(), 3u);

    // The sign depends on the contour's kind as well as its turning: the same clockwise square
    // gives -1 as an outer contour and 1 as an inner one. Contours that enclose no area between
    // their points, such as two half circles, fall back to 1.
    const struct {
        const char* what;
        Contour c;
        double smer;
    } cases[] = {
        {"clockwise square", nc1_helpers_contour("AK", {{0, 0}, {0, 100}, {100, 100}, {100, 0}}), -1.0},
        {"counter-clockwise square", nc1_helpers_contour("AK", {{0, 0}, {100, 0}, {100, 100}, {0, 100}}), 1.0},
        {"no kind counts as outer", nc1_helpers_contour("", {{0, 0}, {0, 100}, {100, 100}, {100, 0}}), -1.0},
        {"inner, clockwise", nc1_helpers_contour("IK", {{0, 0}, {0, 100}, {100, 100}, {100, 0}}), 1.0},
        {"two half circles", nc1_helpers_contour("AK", {{0, 0, 15}, {30, 0, 15}}), 1.0},
        {"only relief rows", nc1_helpers_contour("AK", {{0, 0, -5, "w"}, {0, 100, -5, "t"}, {9, 9, -5, "w"}}), 1.0},
        // twice the area is -8e-7: above the -1e-6 threshold
        {"sliver", nc1_helpers_contour("AK", {{0, 0}, {0, 5e-8}, {8, 5e-8}, {8, 0}}), 1.0},
        // clockwise only through a relief row, which does not count
        {"relief row ignored", nc1_helpers_contour("AK", {{0, 0}, {100, 0}, {50, -900, 0, "w"}, {100, 100}, {0, 100}}), 1.0},
    };
    for (const auto& c : cases) EXPECT_EQ(smer_obrysu(c.c), c.smer) << c.what;
}

TEST(Nc1Helpers, CircularCutouts) {
    // A circle needs arcs, not just points at equal distance: the four corners without a radius
    // are rejected though all lie 10 from the origin. Arcs of opposite sign do not close into a
    // circle either. The accepted size starts somewhere above 0.9 and no higher than 1.0.
    const struct {
        const char* what;
        Contour c;
        // Centre x, centre y and diameter; none when the contour is not taken as a circle.
        std::optional<Kruh> kruh;
    } cases[] = {
        {"two half circles", nc1_helpers_contour("IK", {{0, 0, 15}, {30, 0, 15}}), Kruh{15, 0, 30}},
        {"opposite signs", nc1_helpers_contour("IK", {{0, 0, 15}, {30, 0, -15}}), std::nullopt},
        {"diameter 0.9", nc1_helpers_contour("IK", {{0, 0, 0.45}, {0.9, 0, 0.45}}), std::nullopt},
        {"diameter 1.0", nc1_helpers_contour("IK", {{0, 0, 0.5}, {1, 0, 0.5}}), Kruh{0.5, 0, 1}},
        {"four quarter arcs", nc1_helpers_contour("IK", {{110, 50, 10}, {100, 60, 10}, {90, 50, 10}, {100, 40, 10}}),
         Kruh{100, 50, 20}},
        {"no radius", nc1_helpers_contour("IK", {{10, 0}, {0, 10}, {-10, 0}, {0, -10}}), std::nullopt},
        {"slot", nc1_helpers_contour("IK", {{0, 0}, {40, 0, 10}, {40, 20}, {0, 20, 10}}), std::nullopt},
        {"one point", nc1_helpers_contour("IK", {{0, 0, 10}}), std::nullopt},
        {"relief rows only", nc1_helpers_contour("IK", {{0, 0, 15, "w"}, {30, 0, 15, "w"}}), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(kruh_obrysu(c.c), c.kruh) << c.what;
}

TEST(Nc1Helpers, HolesOfAViewAndThreadNames) {
    FaceView v;
    v.face = "u";
    Hole a;
    a.face = "u", a.x = 10, a.y = 20, a.diameter = 22, a.hole_type = "g";
    Hole b = a;
    b.x = 50, b.slot = true, b.slot_dx = 40;
    v.holes = {a, b};
    // Only the second cut-out is a full circle: its half circles between x = 200 and 230 give
    // centre 215 and diameter 30. The third has one arc among straight edges and must not become a
    // hole.
    v.cutouts = {nc1_helpers_contour("IK", {{0, 0}, {10, 0}, {10, 10}}), nc1_helpers_contour("IK", {{200, 50, 15}, {230, 50, 15}}),
                 nc1_helpers_contour("IK", {{0, 0, 5}, {40, 0}, {40, 20}})};
    const std::vector<Hole> holes = diery_pohladu(v);
    // The view's own holes come first in their order, then the circular cut-outs. The count has to
    // hold before holes[2] is read.
    ASSERT_EQ(holes.size(), 3u);
    EXPECT_EQ(holes[0], a);
    EXPECT_EQ(holes[1], b);
    const Hole& ik = holes[2];
    // The face is the view's, since the helper gave the contour itself "v".
    EXPECT_EQ(ik.face, "u");
    EXPECT_EQ(ik.x, 215);
    EXPECT_EQ(ik.y, 50);
    EXPECT_EQ(ik.diameter, 30);
    EXPECT_FALSE(ik.slot);
    EXPECT_EQ(ik.slot_dx, 0.0);
    EXPECT_EQ(ik.slot_dy, 0.0);
    EXPECT_EQ(ik.slot_angle, 0.0);
    EXPECT_EQ(ik.hole_type, "");
    EXPECT_EQ(ik.depth, 0.0);
    // The circle is added to the returned list only; the view keeps its two holes.
    EXPECT_EQ(v.holes.size(), 2u);

    EXPECT_EQ(_nazov_zavitu(16.0, true), "M16 LH");
    // 20.955 mm is the outside diameter of a G1/2 pipe thread. A diameter with no known thread,
    // such as 7.3, is named by its size instead.
    EXPECT_EQ(_nazov_zavitu(20.955, false), "G1/2");
    EXPECT_EQ(_nazov_zavitu(7.3, false), QString::fromUtf8("závit Ø7.3"));
}

TEST(Nc1Helpers, NumberTextsAndTemplates) {
    EXPECT_EQ(g6(16.0), "16");
    EXPECT_EQ(g6(3.25), "3.25");
    // The subtraction leaves a binary rounding remainder, which six significant digits hide.
    EXPECT_EQ(g6(163.1 - 160), "3.1");
    EXPECT_EQ(g6(123.4567), "123.457");
    EXPECT_EQ(g6(1234567), "1.23457e+06");

    EXPECT_EQ(vypln("R{r} o {presah} mm", {{"r", "11"}, {"presah", "3"}}), "R11 o 3 mm");
    // Substituted text is not scanned again; unknown or broken markers stay.
    EXPECT_EQ(vypln("{a} {b} {", {{"a", "{b}"}}), "{b} {b} {");
}

TEST(Nc1Helpers, ThemeAndPens) {
    // Kept as a copy, so that it still holds the light colours after the theme is switched.
    const Paleta light = paleta();
    EXPECT_EQ(light.BG, QColor("#ffffff"));
    EXPECT_EQ(light.FG, QColor("#1b1b1b"));
    EXPECT_EQ(light.POPIS_BG, QColor(255, 255, 255, 225));
    EXPECT_EQ(light.PILA, QColor("#ef7d00"));
    nastav_temu(true);
    EXPECT_EQ(paleta().BG, QColor("#0b0f19"));
    EXPECT_EQ(paleta().FG, QColor("#e2e8f0"));
    EXPECT_EQ(paleta().AXIS, QColor("#64748b"));
    EXPECT_EQ(paleta().DIM, QColor("#60a5fa"));
    EXPECT_EQ(paleta().SEL, QColor("#f87171"));
    EXPECT_EQ(paleta().ADD, QColor("#4ade80"));
    EXPECT_EQ(paleta().MARK, QColor("#d68cf0"));
    EXPECT_EQ(paleta().POPIS_BG, QColor(11, 15, 25, 225));
    EXPECT_EQ(paleta().PILA, QColor("#ef7d00"));
    // The theme outlives the call that sets it, so it is put back for whatever runs next. The
    // checks above are EXPECT, not ASSERT, so a failing one still reaches this line.
    nastav_temu(false);
    const Paleta back = paleta();
    // A colour added to Paleta is compared only once it is listed here.
    for (auto field : {&Paleta::BG, &Paleta::FG, &Paleta::AXIS, &Paleta::DIM, &Paleta::SEL, &Paleta::PILA,
                       &Paleta::ADD, &Paleta::MARK, &Paleta::POPIS_BG})
        EXPECT_EQ(back.*field, light.*field);

    const QPen fg = _pen(paleta().FG);
    EXPECT_EQ(fg.widthF(), 1.0);
    EXPECT_EQ(fg.style(), Qt::SolidLine);
    EXPECT_EQ(fg.capStyle(), Qt::FlatCap);
    EXPECT_EQ(fg.joinStyle(), Qt::MiterJoin);
    // A cosmetic pen keeps its width in pixels whatever scale the painter is set to.
    EXPECT_TRUE(fg.isCosmetic());
    const QPen sel = _pen(paleta().SEL, 2, Qt::DashLine);
    EXPECT_EQ(sel.widthF(), 2.0);
    EXPECT_EQ(sel.style(), Qt::DashLine);
    EXPECT_EQ(_pen(QStringLiteral("#8e24aa")).color(), QColor(0x8e, 0x24, 0xaa));
}

}  // namespace

}  // namespace helpers_test
