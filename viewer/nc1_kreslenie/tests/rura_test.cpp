// A round tube's side views from its unrolled shell: the outline for a view
// phase, the shell edges split into front and back, the projected shell
// holes, the outline from the header's cut angles; and the second edges of
// a plate's weld-preparation bevels.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <cmath>
#include <numbers>

#include "viewer/nc1_kreslenie/obrys.hpp"
#include "viewer/nc1_kreslenie/obrys_detail.hpp"
#include "viewer/nc1_kreslenie/rura.hpp"
#include "viewer/nc1_kreslenie/rura_detail.hpp"

namespace rura_test {

using namespace viewer::nc1_kreslenie;

namespace {

// Shell y runs round the tube from 0 to this value, so y stands for the angle 2π y / U: U/8 is
// 45°, U/4 is 90° and U/2 the opposite wall. The cases below put their points at such fractions to
// get known sines.
constexpr double nc1_rura_U = std::numbers::pi * 100.0;  // the strip width of a tube of D 100

using XY = std::pair<double, double>;

// Points go in exactly as listed and no closing point is added, so each case decides by its list
// whether the contour is open or closed.
Contour nc1_rura_obrys(std::initializer_list<XY> body, const char* kind = "AK") {
    Contour c;
    c.kind = QString::fromLatin1(kind);
    c.face = QStringLiteral("v");
    for (const auto& [x, y] : body) c.points.push_back(ContourPoint{.x = x, .y = y});
    return c;
}

std::vector<XY> xy(const Contour& c) {
    std::vector<XY> out;
    for (const ContourPoint& p : c.points) out.emplace_back(p.x, p.y);
    return out;
}

// The diameter travels in the height field. The cut angles keep their default here; the test that
// needs them sets them itself.
Header rura(double L = 1000.0, double D = 100.0) {
    Header h;
    h.type_code = QStringLiteral("RO");
    h.length = L;
    h.height = D;
    return h;
}

TEST(Nc1Rura, SilhouetteFromTheShell) {
    const std::vector<XY> rovna{{1000, 0}, {1000, 100}, {0, 100}, {0, 0}, {1000, 0}};
    const Contour obdlznik = nc1_rura_obrys({{0, 0}, {1000, 0}, {1000, nc1_rura_U}, {0, nc1_rura_U}});
    const Contour uzavrety = nc1_rura_obrys({{0, 0}, {1000, 0}, {1000, nc1_rura_U}, {0, nc1_rura_U}, {0, 0}});
    const struct {
        const char* co;
        Contour c;
        double faza;
        std::vector<XY> obrys;
    } pripady[] = {
        {"straight, phase 0", obdlznik, 0.0, rovna},
        {"straight, turned view", obdlznik, -std::numbers::pi / 2, rovna},
        {"straight, closed, any phase", uzavrety, 1.234, rovna},
        {"straight, a full turn more", uzavrety, 1.234 + 2 * std::numbers::pi, rovna},
        // The other shell line still has material at x = 0 everywhere.
        {"notch off the line", nc1_rura_obrys({{50, 0}, {1000, 0}, {1000, nc1_rura_U}, {0, nc1_rura_U}, {0, nc1_rura_U / 4}, {50, nc1_rura_U / 4}}), 0.0, rovna},
        // Both lines run through the notch up to z = 50 (1 - sin 45°).
        {"notch on the line",
         nc1_rura_obrys({{0, 0}, {1000, 0}, {1000, nc1_rura_U}, {0, nc1_rura_U}, {0, 3 * nc1_rura_U / 8}, {50, 3 * nc1_rura_U / 8}, {50, nc1_rura_U / 8}, {0, nc1_rura_U / 8}}),
         0.0,
         {{1000, 0}, {1000, 100}, {0, 100}, {0, 15}, {50, 14.167}, {50, 0}, {1000, 0}}},
    };
    for (const auto& p : pripady) {
        const std::optional<Contour> s = _silueta_z_plasta(p.c, rura(), p.faza);
        ASSERT_TRUE(s) << p.co;
        EXPECT_EQ(s->kind, "AK");
        EXPECT_EQ(s->face, "v");
        // Whole outlines are compared with ==, which holds only if the result is rounded to three
        // decimals: 14.167 stands for 17 steps of 100/120, or 14.1666... The notch edge at 14.645
        // lies between that and 18 steps, 15, and the expected outline moves from x 0 to x 50
        // between these two heights.
        EXPECT_EQ(xy(*s), p.obrys) << p.co;
    }
    // No points, one point, and three points at a single y: in each the strip has no width to wrap
    // round the tube, so the result is empty instead of a degenerate outline.
    for (const Contour& c : {nc1_rura_obrys({}), nc1_rura_obrys({{3, 4}}), nc1_rura_obrys({{0, 50}, {1000, 50}, {500, 50}})})
        EXPECT_FALSE(_silueta_z_plasta(c, rura(), 0.0)) << c.points.size();
}

TEST(Nc1Rura, ShellEdgesFrontAndBack) {
    const Header h = rura();
    // The expected height at phase 0, measured from the view's top line: y 0 gives 50, the middle;
    // U/8 gives 50 - 35.3553 = 14.6447; U/4 gives 0, where front turns into back.
    auto z = [](double y) { return 50.0 - 50.0 * std::sin(2 * std::numbers::pi * y / nc1_rura_U); };
    EXPECT_TRUE(_plast_ciary({}, h, 0.0).viditelne.empty());

    // A window from U/8 to 3U/8: its lower edge in front, the upper one
    // behind, each side edge crossing the top line of the view.
    const Contour okno[] = {nc1_rura_obrys({{400, nc1_rura_U / 8}, {600, nc1_rura_U / 8}, {600, 3 * nc1_rura_U / 8}, {400, 3 * nc1_rura_U / 8}}, "IK")};
    const PlastCiary c = _plast_ciary(okno, h, 0.0);
    // Polylines come in contour order. In front: the lower edge, x 600 from U/8 to U/4, x 400 from
    // U/4 back to U/8. Behind: x 600 from U/4 on, the upper edge, x 400 down to U/4. The indices
    // below rely on this order.
    ASSERT_EQ(c.viditelne.size(), 3u);
    ASSERT_EQ(c.skryte.size(), 3u);
    const Polyline& spodna = c.viditelne[0];
    ASSERT_EQ(spodna.size(), 2u);
    EXPECT_EQ(spodna.front().x, 400);
    EXPECT_EQ(spodna.back().x, 600);
    EXPECT_NEAR(spodna.front().y, 14.6447, 1e-4);
    EXPECT_NEAR(c.viditelne[1].front().y, z(nc1_rura_U / 8), 1e-9);  // x 600 going up the shell
    // The side changes on a sample, which need not fall exactly on U/4. The height is flat there,
    // so 0.1 still admits a sample about 3.6° off: 50 (1 - cos 3.6°) is 0.099.
    EXPECT_NEAR(c.viditelne[1].back().y, 0.0, 0.1);
    EXPECT_EQ(c.viditelne[1].front().x, 600);
    EXPECT_NEAR(c.viditelne[2].back().y, z(nc1_rura_U / 8), 1e-9);  // x 400 coming back
    EXPECT_EQ(c.skryte[0].front().x, 600);
    EXPECT_NEAR(c.skryte[1].front().y, z(3 * nc1_rura_U / 8), 1e-9);
    // A side change ends one polyline on the sample where the next starts.
    EXPECT_EQ(c.viditelne[1].back(), c.skryte[0].front());

    // The plain rectangle: the seam edges give nothing, each end a front,
    // back, front sequence.
    const Contour plasty[] = {nc1_rura_obrys({{0, 0}, {1000, 0}, {1000, nc1_rura_U}, {0, nc1_rura_U}})};
    const PlastCiary r = _plast_ciary(plasty, h, 0.0);
    // Each end is in front from 0 to U/4 and from 3U/4 to U, and behind in between, which makes 2
    // + 2 front and 1 + 1 back. The end at x 0 is the closing edge, absent from the point list, so
    // the counts also prove that an open contour gets closed.
    EXPECT_EQ(r.viditelne.size(), 4u);
    EXPECT_EQ(r.skryte.size(), 2u);

    // An edge along the axis is one two-point polyline on its side (a two-
    // point contour runs there and back); an edge touching the seam at one
    // end is drawn.
    const Contour hrany[] = {nc1_rura_obrys({{0, nc1_rura_U / 2}, {100, nc1_rura_U / 2}}), nc1_rura_obrys({{0, 0}, {0, nc1_rura_U / 8}})};
    const PlastCiary e = _plast_ciary(hrany, h, 0.0);
    ASSERT_EQ(e.skryte.size(), 2u);
    ASSERT_EQ(e.skryte[0].size(), 2u);
    EXPECT_NEAR(e.skryte[0][0].y, 50.0, 1e-9);
    EXPECT_EQ(e.skryte[0][1].x, 100.0);
    ASSERT_EQ(e.viditelne.size(), 2u);
    // Exact, because sin 0 is exactly 0; the edge at U/2 above goes through the sine of a rounded
    // π and needs a tolerance.
    EXPECT_EQ(e.viditelne[0].front().y, 50.0);
    EXPECT_TRUE(_plast_ciary(std::vector<Contour>{nc1_rura_obrys({{5, 5}})}, h, 0.0).viditelne.empty());
}

TEST(Nc1Rura, DamagedShellEdgeIsSampledBoundedly) {
    // y reaching 1e9 would ask for 4e8 samples per edge.
    const Contour c[] = {nc1_rura_obrys({{0, 0}, {100, 1e9}, {200, 0}}, "IK")};
    const PlastCiary r = _plast_ciary(c, rura(), 0.0);
    size_t n = 0;
    for (const auto* list : {&r.viditelne, &r.skryte})
        for (const Polyline& p : *list) n += p.size();
    // The cap on samples must coarsen a damaged edge, not drop it.
    EXPECT_GT(n, 0u);
    // Three edges, the closing one included, each with at most PLAST_MAX_KROKOV steps and so one
    // sample more. The factor 2 covers a side change at every sample, since that sample then
    // belongs to two polylines.
    EXPECT_LE(n, 3u * (PLAST_MAX_KROKOV + 1) * 2);
}

TEST(Nc1Rura, ShellHolesProjected) {
    // The slot offsets can be set while slot is false; one case does so to show that they are then
    // ignored.
    auto diera = [](double x, double y, double d, bool slot = false, double sdx = 0, double sdy = 0) {
        return Hole{.face = "v", .x = x, .y = y, .diameter = d, .slot = slot, .slot_dx = sdx, .slot_dy = sdy};
    };
    const struct {
        Hole h;
        double faza;
        ShellHole ocak;
    } pripady[] = {
        {diera(500, 0, 20), 0.0, {500, 50, 20, 0, 20, true}},
        {diera(500, nc1_rura_U / 8, 20), 0.0, {500, 14.6447, 20, 0, 14.1421, true}},
        {diera(500, nc1_rura_U / 2, 20), 0.0, {500, 50, 20, 0, 20, false}},
        {diera(100, 10, 18, true, 40, 0), 0.0, {120, 40.0665, 18, 40, 17.6412, true}},
        {diera(100, 0, 18, true, 0, 20), 0.0, {100, 40.0665, 18, 0, 37.2425, true}},
        {diera(100, 10, 18, false, 40, 20), 0.0, {100, 40.0665, 18, 0, 17.6412, true}},
        {diera(500, 0, 20), std::numbers::pi / 2, {500, 0, 20, 0, 0, true}},
    };
    for (const auto& p : pripady) {
        // The phase adds to the hole's own angle: y 0 at phase π/2 lands at z 0, like y U/4 at
        // phase 0, and still counts as visible there.
        const std::vector<ShellHole> r = _plast_diery(std::vector<Hole>{p.h}, rura(), p.faza);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_NEAR(r[0].x, p.ocak.x, 1e-4);
        EXPECT_NEAR(r[0].z, p.ocak.z, 1e-4) << p.h.y;
        EXPECT_EQ(r[0].d, p.ocak.d);
        EXPECT_EQ(r[0].ex, p.ocak.ex);
        // The height across the tube shrinks with the cosine of the hole's angle. At y 10 the
        // angle is 0.2 rad, so 18 becomes 18 × 0.98007 = 17.6412. A slot running 20 round the tube
        // from y 0 has its centre at y 10 and gives (18 + 20) × 0.98007 = 37.2425.
        EXPECT_NEAR(r[0].ph, p.ocak.ph, 1e-4) << p.h.y;
        EXPECT_EQ(r[0].visible, p.ocak.visible) << p.h.y;
    }
    EXPECT_TRUE(_plast_diery({}, rura(), 0.0).empty());
}

TEST(Nc1Rura, OutlineFromTheCutAngles) {
    const struct {
        std::array<double, 4> uhly;
        std::vector<XY> rohy;
    } pripady[] = {
        {{0, 0, 0, 0}, {{0, 0}, {1000, 0}, {1000, 100}, {0, 100}}},
        {{30, 0, 0, 0}, {{57.7350, 0}, {1000, 0}, {1000, 100}, {0, 100}}},
        {{0, -30, 0, 0}, {{0, 0}, {942.2650, 0}, {1000, 100}, {0, 100}}},
        {{0, 0, 30, 0}, {{28.8675, 0}, {1000, 0}, {1000, 100}, {28.8675, 100}}},
        {{30, 0, 30, 0}, {{69.6923, 0}, {1000, 0}, {1000, 100}, {11.9573, 100}}},
    };
    // The corners follow from a plane cutting a cylinder of radius 50. With both start angles at
    // 30° the axis is shortened by 50 √(tan² 30° + tan² 30°) = 40.8248, and the first angle tilts
    // the line by ±50 tan 30° = 28.8675, giving 69.6923 and 11.9573. Adding the two single cuts
    // would be wrong.
    for (const auto& p : pripady) {
        Header h = rura();
        h.angles = p.uhly;
        const Contour c = _silueta_rury(h);
        EXPECT_EQ(c.kind, "AK");
        EXPECT_EQ(c.face, "v");
        ASSERT_EQ(c.points.size(), 5u);
        EXPECT_EQ(c.points[4], c.points[0]);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(c.points[i].x, p.rohy[i].first, 1e-4) << p.uhly[0] << " " << i;
            EXPECT_NEAR(c.points[i].y, p.rohy[i].second, 1e-12);
        }
    }
}

TEST(Nc1Ukos, SecondEdgesOfBevels) {
    // The extra values and the radius sit on the point where an edge starts, so riadok picks the
    // edge from that point to the next, or the closing edge when it is the last point of an open
    // contour.
    auto plech = [](std::initializer_list<XY> body, size_t riadok, std::vector<double> extra, double r = 0.0) {
        Contour c = nc1_rura_obrys(body);
        c.points[riadok].extra = std::move(extra);
        c.points[riadok].radius = r;
        return c;
    };
    // The slanted right side has x = 100 - 0.4 y, so a bevel line trimmed to the neighbouring
    // edges shows it in its end: 96 at y 10, 98 at y 5.
    const std::initializer_list<XY> lichobeznik = {{0, 0}, {100, 0}, {80, 50}, {0, 50}, {0, 0}};
    using L = std::vector<UkosCiara>;
    const struct {
        const char* co;
        Contour c;
        L ciary;
    } pripady[] = {
        {"near side", plech(lichobeznik, 0, {45, 0}), L{{{0, 10}, {96, 10}, true}}},
        {"clockwise: the same line reversed",
         plech({{0, 0}, {0, 100}, {100, 100}, {100, 0}, {0, 0}}, 3, {45, 0}), L{{{100, 10}, {0, 10}, true}}},
        {"open contour: the closing edge", plech({{0, 50}, {0, 0}, {100, 0}, {80, 50}}, 3, {45, 0}),
         L{{{84, 40}, {0, 40}, true}}},
        {"an arc edge", plech(lichobeznik, 0, {45, 0}, 5.0), L{}},
        {"depth 0 on the near side", plech(lichobeznik, 0, {30, 10}), L{}},
        {"depth 0 on the far side", plech(lichobeznik, 0, {-30, 0}), L{}},
        {"two pairs, a trailing value", plech(lichobeznik, 0, {45, 0, 45, 5, 7}),
         L{{{0, 10}, {96, 10}, true}, {{0, 5}, {98, 5}, true}}},
        {"two points", plech({{0, 0}, {100, 0}, {0, 0}}, 0, {45, 0}), L{}},
    };
    for (const auto& p : pripady) {
        // For a positive angle the offset is (thickness - second value) × tan of the angle: 45, 0
        // gives 10, 45, 5 gives 5, and 30, 10 leaves no depth and no line.
        const L r = _ukos_ciary(p.c, 10.0);
        ASSERT_EQ(r.size(), p.ciary.size()) << p.co;
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_NEAR(r[i].a.x, p.ciary[i].a.x, 1e-9) << p.co;
            EXPECT_NEAR(r[i].a.y, p.ciary[i].a.y, 1e-9) << p.co;
            EXPECT_NEAR(r[i].b.x, p.ciary[i].b.x, 1e-9) << p.co;
            EXPECT_NEAR(r[i].b.y, p.ciary[i].b.y, 1e-9) << p.co;
            EXPECT_EQ(r[i].visible, p.ciary[i].visible) << p.co;
        }
    }
    // The far side: hidden, Y tan 30° into the material.
    const L skryta = _ukos_ciary(plech(lichobeznik, 0, {-30, 4}), 10.0);
    // A negative angle takes its second value directly as the depth: 4 tan 30° = 2.3094, where the
    // slanted side is at 100 - 0.4 × 2.3094 = 99.0762.
    ASSERT_EQ(skryta.size(), 1u);
    EXPECT_FALSE(skryta[0].visible);
    EXPECT_NEAR(skryta[0].a.y, 2.3094, 1e-4);
    EXPECT_NEAR(skryta[0].b.x, 99.0762, 1e-4);
    // 90° is taken as 89°.
    const L strma = _ukos_ciary(plech({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}}, 0, {90, 0}), 10.0);
    ASSERT_EQ(strma.size(), 1u);
    // 10 tan 89° = 572.8996. The square is 1000 wide so that this line still falls inside the
    // material.
    EXPECT_NEAR(strma[0].a.y, 572.8996, 1e-4);
}

}  // namespace

}  // namespace rura_test
