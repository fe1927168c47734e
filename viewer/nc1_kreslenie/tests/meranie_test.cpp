// Measuring and painting numbers without a painter: the page layout, face
// points on the screen, snapping, the hole under the pointer, the texts of
// the measuring overlay and its label box, the walls projected into a view,
// bend labels and marking points.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QTemporaryDir>

#include <cmath>
#include <numbers>

#include "base/text.hpp"
#include "platform/nastavenia.hpp"
#include "base/files.hpp"
#include "platform/ui_preklad.hpp"
#include "viewer/nc1_kreslenie/kreslenie.hpp"
#include "viewer/nc1_kreslenie/meranie.hpp"

namespace meranie_test {

using namespace viewer::nc1_kreslenie;

namespace {

using namespace Qt::StringLiterals;

// The contour is not closed here and every point keeps its default radius. A caller that wants a
// closed outline repeats the first point, and one that wants arcs sets the radii afterwards.
Contour nc1_meranie_obrys(const char* kind, std::initializer_list<std::pair<double, double>> body) {
    Contour c;
    c.kind = QString::fromLatin1(kind);
    c.face = QStringLiteral("v");
    for (const auto& [x, y] : body) c.points.push_back(ContourPoint{.x = x, .y = y});
    return c;
}

// Either offset alone makes the hole a slot, so the flag cannot disagree with the offsets. x and y
// give the centre of the first half circle, not the middle: a hole at (100, 50) with sdx 20 has
// its middle at (110, 50).
Hole nc1_meranie_diera(double x, double y, double d, double sdx = 0.0, double sdy = 0.0) {
    return Hole{.face = "v", .x = x, .y = y, .diameter = d, .slot = sdx != 0.0 || sdy != 0.0, .slot_dx = sdx,
                .slot_dy = sdy};
}

// One face v, 1000 x 200, drawn at 1 px/mm from (0, 0) with y up from 200.
struct Scena {
    DrawingModel model;
    // The last value is the direction of y on the screen. With 1, y = 0 lies on the band's bottom
    // edge, here 200, and y grows upwards; with -1 it lies on the top edge and grows downwards.
    std::vector<Pas> pasy{{"v", 0.0, 200.0, 200.0, 1}};
    std::optional<std::vector<Seg>> skrat;
    double zoom = 1.0;
    // The map is built at each call from the fields as they are then, so a test may change zoom,
    // skrat or the bands after construction. Ask for a new map after such a change.
    Mapa mapa() const { return Mapa{pasy, skrat, 0.0, 1.0, 1.0, zoom, QPointF(0, 0)}; }
    Scena() {
        FaceView v;
        v.face = "v";
        v.width = 200;
        v.outlines = {nc1_meranie_obrys("AK", {{0, 0}, {1000, 0}, {1000, 200}, {0, 200}, {0, 0}})};
        // One round hole, one slot along x and one slot that also climbs. Their snap points are
        // (500, 100), (110, 50) and (110, 155), far enough apart that a pointer in the tests below
        // meets one of them at most.
        v.holes = {nc1_meranie_diera(500, 100, 22), nc1_meranie_diera(100, 50, 18, 20), nc1_meranie_diera(100, 150, 18, 20, 10)};
        model.views = {v};
        model.length = 1000;
    }
};

TEST(Nc1Rozlozenie, OneScaleStackedBands) {
    const QRectF w(0, 0, 800, 600);
    const auto jeden = rozloz_stranu(w, {200}, 2000, std::nullopt);
    ASSERT_TRUE(jeden);
    // The length decides the scale: 84 px on the left and 40 px on the right leave 676 of the 800
    // px, and 676 / 2000 = 0.338. The band then runs from 24 to 24 + 200 * 0.338 = 91.6.
    EXPECT_NEAR(jeden->s, 0.338, 1e-12);
    EXPECT_EQ(jeden->x0, 84);
    EXPECT_EQ(jeden->pasy[0].first, 24);
    EXPECT_NEAR(jeden->pasy[0].second, 91.6, 1e-9);
    // The side view takes its width, its gap and 40 px for its height
    // dimension from the length.
    EXPECT_NEAR(rozloz_stranu(w, {200}, 2000, 200.0)->s, 602.0 / 2200.0, 1e-12);
    const auto tri = rozloz_stranu(w, {100, 300, 100}, 2000, std::nullopt);
    ASSERT_TRUE(tri);
    EXPECT_NEAR(tri->s, 0.338, 1e-12);
    // All bands share the one scale and are stacked 74 px apart: 100 mm gives 33.8 px, so the
    // first ends at 57.8 and the next starts at 131.8. The 300 mm band takes 101.4 px and ends at
    // 233.2.
    const std::pair<double, double> pasy[] = {{24, 57.8}, {131.8, 233.2}, {307.2, 341.0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(tri->pasy[i].first, pasy[i].first, 1e-9) << i;
        EXPECT_NEAR(tri->pasy[i].second, pasy[i].second, 1e-9) << i;
    }
    // The free height is 19.9 px: nothing is laid out.
    EXPECT_FALSE(rozloz_stranu(QRectF(0, 0, 800, 24 + 16 + 58 + 19.9), {200}, 2000, std::nullopt));
    // The same limit across: 143.9 - 84 - 40 leaves 19.9 px for the length. The two calls after it
    // have no band at all and no length to divide by, and they too must give an empty result.
    EXPECT_FALSE(rozloz_stranu(QRectF(0, 0, 143.9, 600), {200}, 2000, std::nullopt));
    EXPECT_FALSE(rozloz_stranu(w, {}, 2000, std::nullopt));
    EXPECT_FALSE(rozloz_stranu(w, {200}, 0, std::nullopt));
}

TEST(Nc1Meranie, FacePointsOnTheScreen) {
    const std::vector<Pas> pasy{{"o", 24, 91.6, 200, -1}, {"v", 100, 167.6, 200, 1}, {"o", 300, 400, 100, -1}};
    const std::optional<std::vector<Seg>> bez;
    // Zoom and offset act last, on page coordinates: screen = page * 2 + (100, 50). The face o is
    // listed twice, with different widths, so the test also shows which of two bands with one name
    // is used.
    const Mapa m{pasy, bez, 84, 0.338, 0.338, 2.0, QPointF(100, 50)};
    EXPECT_EQ(*na_obrazovku(m, "o", 0, 0), QPointF(84 * 2 + 100, 24 * 2 + 50));
    EXPECT_EQ(*na_obrazovku(m, "v", 0, 0), QPointF(268, 167.6 * 2 + 50));
    EXPECT_FALSE(na_obrazovku(m, "u", 0, 0));
    EXPECT_EQ(sirka_plochy(pasy, "o"), 200);  // the first band of the face
    EXPECT_EQ(sirka_plochy(pasy, "h"), 0.0);
    // Through a break the drawn x is shortened.
    const std::optional<std::vector<Seg>> skrat{{{0, 100, 0, 100}, {100, 900, 100, 120}, {900, 1000, 120, 220}}};
    // Each stretch holds the real start and end, then the drawn start and end. Real x 950 lies in
    // the last one, 50 past its start at 900, and so is drawn at 120 + 50 = 170.
    const Mapa s{pasy, skrat, 0, 1, 1, 1, QPointF()};
    EXPECT_EQ(na_obrazovku(s, "v", 950, 0)->x(), 170);
}

TEST(Nc1Meranie, Snapping) {
    const Scena sc;
    // At 1 px/mm and zoom 1 the millimetres here are also screen pixels. Both limits are strict:
    // (6, 8) is exactly 10 from the corner and 6 from the left edge and stays free, while (6,
    // 7.99) is 9.99 from the corner and is caught. At (9, 1) the edge is only 1 px away, yet the
    // corner at 9.06 wins because points are tried before edges.
    const struct {
        const char* co;
        BodPlochy ukazovatel;
        BodPlochy vysledok;
    } pripady[] = {
        {"hole centre", {"v", 503, 96}, {"v", 500, 100}},
        {"a slot's middle", {"v", 108, 50}, {"v", 110, 50}},
        {"a slot's middle across as well", {"v", 108, 150}, {"v", 110, 155}},
        {"a corner 10 px away is not taken; an edge 6 px away neither", {"v", 6, 8}, {"v", 6, 8}},
        {"just inside 10 px", {"v", 6, 7.99}, {"v", 0, 0}},
        {"an edge within 6 px", {"v", 300, 5.5}, {"v", 300, 0}},
        {"a corner beats a nearer edge", {"v", 9, 1}, {"v", 0, 0}},
        {"free point", {"v", 300, 60}, {"v", 300, 60}},
        {"another face", {"o", 500, 100}, {"o", 500, 100}},
    };
    for (const auto& p : pripady) EXPECT_EQ(prichyt(sc.model, sc.mapa(), p.ukazovatel), p.vysledok) << p.co;

    // Ties go to the first candidate: the outline's corners before holes.
    Scena dvojite;
    dvojite.model.views[0].holes = {nc1_meranie_diera(6, 0, 10)};
    // The pointer is 3 px from the corner (0, 0) and 3 px from the hole at (6, 0). A later
    // candidate must be strictly nearer to replace an earlier one, so the order in which
    // candidates are tried is part of the result.
    EXPECT_EQ(prichyt(dvojite.model, dvojite.mapa(), {"v", 3, 0}), (BodPlochy{"v", 0, 0}));

    // At zoom 2 the radii are 10 and 6 screen pixels: half the millimetres.
    Scena z2;
    z2.zoom = 2.0;
    // x 496 is 4 mm off, which is 8 px on the screen, and is caught; 494 is 6 mm or 12 px off and
    // is not. For the edge, 2.9 mm is 5.8 px and 3.1 mm is 6.2 px.
    EXPECT_EQ(prichyt(z2.model, z2.mapa(), {"v", 496, 100}), (BodPlochy{"v", 500, 100}));
    EXPECT_EQ(prichyt(z2.model, z2.mapa(), {"v", 494, 100}), (BodPlochy{"v", 494, 100}));
    EXPECT_EQ(prichyt(z2.model, z2.mapa(), {"v", 300, 2.9}), (BodPlochy{"v", 300, 0}));
    EXPECT_EQ(prichyt(z2.model, z2.mapa(), {"v", 300, 3.1}), (BodPlochy{"v", 300, 3.1}));

    // A contour closed on its first point has a closing edge of zero length.
    Scena uzavreta;
    uzavreta.model.views[0].holes.clear();
    uzavreta.model.views[0].outlines = {nc1_meranie_obrys("AK", {{0, 0}, {1000, 0}, {0, 0}})};
    // The foot point must come from the long edge. The edge without length has no direction to
    // project onto and must not spoil the search for the nearest one.
    EXPECT_EQ(prichyt(uzavreta.model, uzavreta.mapa(), {"v", 300, 4}), (BodPlochy{"v", 300, 0}));

    // A foot point inside a break lands in the shortened stretch: the
    // sloping edge (0,0)-(1000,200) drawn 220 long.
    Scena zlom;
    zlom.model.views[0].holes.clear();
    zlom.model.views[0].outlines = {nc1_meranie_obrys("AK", {{0, 0}, {1000, 200}})};
    zlom.skrat = std::vector<Seg>{{0, 100, 0, 100}, {100, 900, 100, 120}, {900, 1000, 120, 220}};
    // Drawn x 110 is real x 500; the drawn edge has y = 200 * X / 220.
    const BodPlochy b = prichyt(zlom.model, zlom.mapa(), {"v", 500, 200 * 110 / 220.0 + 2});
    // The foot lies about 1 px further along the drawing, near 111, which is about 40 mm further
    // in real x. The exact place is therefore checked by drawing it again, and here only that it
    // stays within the break.
    EXPECT_GT(b.x, 100);
    EXPECT_LT(b.x, 900);
    // Screen y grows downwards from the band's top, so 200 - P.y gives the height above y = 0. A
    // foot computed in real millimetres instead of on the drawing would miss the drawn edge here.
    const auto P = na_obrazovku(zlom.mapa(), "v", b.x, b.y);
    EXPECT_NEAR(200 - P->y(), 200 * P->x() / 220.0, 1e-9);  // drawn back on the drawn edge
}

TEST(Nc1Meranie, HoleUnderThePointer) {
    Scena sc;
    FaceView& v = sc.model.views[0];
    // A circular cut-out of diameter 30 at (800, 100), as two half circles.
    Contour kruh = nc1_meranie_obrys("IK", {{785, 100}, {815, 100}, {785, 100}});
    // The radius belongs to the point at which an arc starts, so both ends of the diameter need
    // one. With radius 0 the contour would be a straight line there and back, not a circle with
    // its centre at (800, 100).
    kruh.points[0].radius = kruh.points[1].radius = 15;
    v.cutouts = {kruh};
    // The expected pair is the hole's own x and y, the centre of a slot's first half circle, even
    // where the pointer was nearer the middle. The pointer (110, 140) is 15 away from the middle
    // (110, 155), more than 9 + 5, and still hits, so the distance to the middle alone is not the
    // rule.
    const struct {
        BodPlochy b;
        std::optional<std::pair<double, double>> diera;
    } pripady[] = {
        {{"v", 500, 100}, std::pair{500.0, 100.0}},
        {{"v", 500, 116}, std::pair{500.0, 100.0}},  // radius 11 + 5
        {{"v", 500, 116.1}, std::nullopt},
        {{"v", 110, 55}, std::pair{100.0, 50.0}},    // a slot measured from its middle along x
        {{"v", 110, 140}, std::pair{100.0, 150.0}},  // and from its own y
        {{"v", 805, 100}, std::pair{800.0, 100.0}},  // the cut-out as a hole
        {{"o", 500, 100}, std::nullopt},
    };
    for (const auto& p : pripady) {
        const auto d = diera_pod(sc.model, 1.0, 1.0, p.b);
        // The assertion compares whether a hole was found before anything is read from it. After
        // it, an empty result is an expected one, and the row ends there because there is nothing
        // to dereference.
        ASSERT_EQ(d.has_value(), p.diera.has_value()) << p.b.x << " " << p.b.y;
        if (!d) continue;
        EXPECT_EQ(d->first, "v");
        EXPECT_EQ(std::pair(d->second.x, d->second.y), *p.diera) << p.b.x << " " << p.b.y;
    }
    // The capture radius is taken at zoom 1: at 0.1 px/mm it is 3 + 5 px.
    EXPECT_TRUE(diera_pod(sc.model, 0.1, 0.1, {"v", 579, 100}));
    // The hole's radius of 11 mm would be only 1.1 px at this scale and is raised to 3 px. With
    // the 5 px added the reach is 8 px or 80 mm: 79 mm away still hits, 81 mm does not.
    EXPECT_FALSE(diera_pod(sc.model, 0.1, 0.1, {"v", 581, 100}));
}

// The slot at (100, 100), 40 long, turned by 30 degrees (Ø18): snapped at
// its drawn middle (117.32, 110), caught along its turned length.
TEST(Nc1Meranie, TurnedSlotSnapsAndIsHitAsDrawn) {
    Scena sc;
    Hole otoceny = nc1_meranie_diera(100, 100, 18, 40);
    // With an angle set, slot_dx is the length along the turned axis, not a distance in x. The far
    // half circle is centred at (100 + 40 cos 30°, 100 + 40 sin 30°), about (134.64, 120).
    otoceny.slot_angle = 30;
    sc.model.views[0].holes = {otoceny};
    const double bx = 100 + 40 * std::cos(std::numbers::pi / 6);
    // An empty prichytenie means the snapped point is not checked in that row, not that nothing
    // snaps. The reach is 9 + 5 = 14 mm from the turned axis: (140, 100) is 20 mm off it and
    // misses, while the last row lies 13 mm beyond the far centre along the axis and still hits.
    const struct {
        const char* co;
        BodPlochy ukazovatel;
        std::optional<BodPlochy> prichytenie;
        bool trafena;
    } pripady[] = {
        {"near the drawn middle", {"v", 115, 108}, BodPlochy{"v", (100 + bx) / 2, 110}, true},
        {"on the unturned slot's length", {"v", 135, 96}, std::nullopt, false},
        {"the far end", {"v", bx, 120}, std::nullopt, true},
        {"where an unturned slot had its far end", {"v", 140, 100}, std::nullopt, false},
        {"beyond the far end's rim by 4 px", {"v", bx + 13 * std::cos(std::numbers::pi / 6), 120 + 6.5}, std::nullopt,
         true},
    };
    for (const auto& p : pripady) {
        const BodPlochy b = prichyt(sc.model, sc.mapa(), p.ukazovatel);
        if (p.prichytenie) {
            EXPECT_NEAR(b.x, p.prichytenie->x, 1e-9) << p.co;
            EXPECT_NEAR(b.y, p.prichytenie->y, 1e-9) << p.co;
        }
        EXPECT_EQ(diera_pod(sc.model, 1.0, 1.0, p.ukazovatel).has_value(), p.trafena) << p.co;
    }
}

TEST(Nc1Meranie, AngleAndDistanceTexts) {
    // The slope ignores the direction in which the line was drawn and stays within 0 to 90
    // degrees, so (-30, 30) gives 45. Two equal points have no direction and are shown as a line
    // along x.
    EXPECT_EQ(text_sklonu(100, 0), u"sklon 0.00° k osi X  (90.00° k osi Y)"_s);
    EXPECT_EQ(text_sklonu(0, -50), u"sklon 90.00° k osi X  (0.00° k osi Y)"_s);
    EXPECT_EQ(text_sklonu(0, 0), text_sklonu(1, 0));
    EXPECT_EQ(text_sklonu(-30, 30), u"sklon 45.00° k osi X  (45.00° k osi Y)"_s);
    const struct {
        double ux, uy, wx, wy;
        const char* text;
    } uhly[] = {
        {100, 0, 0, 50, "uhol 90.00°  (doplnok 90.00°, od kolmice 0.00°)"},
        {100, 0, -20, 0, "uhol 180.00°  (doplnok 0.00°, od kolmice 90.00°)"},
        {100, 0, 0, 0, "uhol 0.00°  (doplnok 180.00°, od kolmice 90.00°)"},
        {100, 0, 30, 0, "uhol 0.00°  (doplnok 180.00°, od kolmice 90.00°)"},
        {100, 0, 50, -50, "uhol 45.00°  (doplnok 135.00°, od kolmice 45.00°)"},
        {100, 0, 50, 50, "uhol 45.00°  (doplnok 135.00°, od kolmice 45.00°)"},  // unsigned
    };
    // The supplement is 180 minus the angle and the last figure is the distance of the angle from
    // 90: 45 gives 135 and 45, and 180 gives 0 and 90. An arm without length yields 0 degrees
    // instead of an undefined angle.
    for (const auto& u : uhly) EXPECT_EQ(text_uhla(uhol_ramien(u.ux, u.uy, u.wx, u.wy), false), base::to_q(u.text));
    EXPECT_TRUE(text_uhla(90, true).endsWith(u"  (rôzne plochy!)"_s));
    // The shorter turn, counter-clockwise positive, in [-180, 180).
    const double otocenia[][3] = {{0, 90, 90}, {90, 0, -90}, {170, -170, 20}, {-170, 170, -20}, {0, 180, -180},
                                  {0, -180, -180}, {10, 10, 0}};
    // The plain difference is wrapped by a full turn: -170 - 170 = -340 becomes 20. A half turn
    // comes out as -180 both ways, since 180 itself is outside the range.
    for (const auto& o : otocenia) EXPECT_EQ(otocenie(o[0], o[1]), o[2]) << o[0] << " " << o[1];

    using D = Vzdialenost::Druh;
    // Faces share x along the part but not y. Free measuring between two faces therefore falls
    // back to Δx, measuring in x needs no warning, and measuring in y is still done but carries
    // one. Differences are shown without sign, and an unknown mode measures directly, as 3 and 4
    // giving 5.00.
    const struct {
        const char* rezim;
        BodPlochy a, b;
        D druh;
        const char* text;
    } vzd[] = {
        {"volne", {"v", 100, 20}, {"v", 400, 60}, D::Priamo, "302.65 mm   (Δx 300.00, Δy 40.00)"},
        {"volne", {"v", 100, 20}, {"o", 400, 60}, D::X, "Δx = 300.00 mm  (rôzne plochy — len x)"},
        {"x", {"v", 400, 20}, {"o", 100, 60}, D::X, "Δx = 300.00 mm"},
        {"y", {"v", 100, 20}, {"o", 400, 60}, D::Y, "Δy = 40.00 mm  (rôzne plochy!)"},
        {"y", {"v", 100, 60}, {"v", 400, 20}, D::Y, "Δy = 40.00 mm"},
        {"nieco", {"v", 0, 0}, {"v", 3, 4}, D::Priamo, "5.00 mm   (Δx 3.00, Δy 4.00)"},
    };
    for (const auto& v : vzd) {
        const Vzdialenost r = vzdialenost(v.rezim, v.a, v.b);
        EXPECT_EQ(r.druh, v.druh) << v.text;
        EXPECT_EQ(r.text, base::to_q(v.text));
    }
}

TEST(Nc1Meranie, PitchChain) {
    const std::vector<BodPlochy> body{{"v", 100, 50}, {"v", 200, 50}};
    // The pointer serves as a provisional last point only when it is on the face of the chain. It
    // never starts a chain: without a clicked point the result stays empty.
    EXPECT_EQ(retaz_roztece(body, BodPlochy{"v", 200, 150}).size(), 3u);
    EXPECT_EQ(retaz_roztece(body, BodPlochy{"o", 200, 150}).size(), 2u);  // the pointer on another face
    EXPECT_EQ(retaz_roztece(body, std::nullopt).size(), 2u);
    EXPECT_TRUE(retaz_roztece({}, BodPlochy{"v", 1, 1}).empty());

    const std::vector<BodPlochy> retaz{{"v", 100, 50}, {"v", 200, 50}, {"v", 200, 150}};
    EXPECT_EQ(priebezne_sucty(retaz), (std::vector<QString>{"0", u"Σ 100.0"_s, u"Σ 200.0"_s}));
    // The total follows the path, 100 + 100 = 200, while the differences run straight from the
    // first point to the last. A single point has no section and so gives no summary.
    EXPECT_EQ(suhrn_roztece(retaz),
              (QStringList{u"rozteč: 2 úsekov, spolu 200.00 mm"_s, u"od prvého bodu: Δx 100.00  Δy 100.00"_s}));
    EXPECT_TRUE(suhrn_roztece({retaz[0]}).isEmpty());
    // Nearly along x: the label adds the differences, the sums stay true.
    EXPECT_EQ(popis_useku(100, 0.03), "100.0");
    EXPECT_EQ(popis_useku(0.04, -20), "20.0");
    EXPECT_EQ(popis_useku(30, 40), "50.0");
    EXPECT_EQ(priebezne_sucty({{"v", 0, 0}, {"v", 100, 0.03}})[1], u"Σ 100.0"_s);
    // The true length for (100, 0.03) is 100.0000045 and prints as 100.00. Adding the differences
    // here as well would show 100.03, which two decimals make visible.
    EXPECT_EQ(suhrn_roztece({{"v", 0, 0}, {"v", 100, 0.03}})[0], u"rozteč: 1 úsekov, spolu 100.00 mm"_s);
}

TEST(Nc1Meranie, PointAndHoleRows) {
    // The far distances are what remains of the part's length and the face's width: 900 - 250.5 =
    // 649.50 and 200 - 40 = 160.00.
    EXPECT_EQ(riadky_od_hran({"v", 250.5, 40}, 900, 200),
              (QStringList{u"plocha v:  x = 250.50   y = 40.00 mm"_s, u"od začiatku 250.50  ·  od konca 649.50"_s,
                           u"od hrany y=0: 40.00  ·  od druhej hrany: 160.00"_s}));
    auto d = [](double dia, const char* typ, double hlbka, bool slot = false, double sdx = 0, double sdy = 0) {
        return Hole{.face = "v", .x = 0, .y = 0, .diameter = dia, .hole_type = typ, .depth = hlbka, .slot = slot,
                    .slot_dx = sdx, .slot_dy = sdy};
    };
    // This point deliberately differs from the holes, which lie on face v at (0, 0). The text in
    // brackets must come from the point passed in, not from the hole's own fields.
    const BodPlochy nc1{"u", 100.25, 50};
    const struct {
        Hole h;
        const char* riadok;
    } pripady[] = {
        {d(22, "g", 0), "Ø 22  závit   (NC1: u  x 100.25  y 50)"},
        {d(16, "l", 0), "Ø 16  závit ľavý   (NC1: u  x 100.25  y 50)"},
        {d(20, "s", 0), "Ø 20  zahĺbenie   (NC1: u  x 100.25  y 50)"},
        {d(2, "m", 0), "Ø 2  značka   (NC1: u  x 100.25  y 50)"},
        {d(18, "", 12.5), "Ø 18  hĺbka 12.5   (NC1: u  x 100.25  y 50)"},
        {d(18, "x", 0, true, 30), "Ø 18  ovál +30   (NC1: u  x 100.25  y 50)"},
        {d(18, "", 0, true, 30, 5), "Ø 18  ovál +30/5   (NC1: u  x 100.25  y 50)"},
        {d(18, "", 0, true, -40, -6), "Ø 18  ovál +40/6   (NC1: u  x 100.25  y 50)"},
        {d(18, "", 0, false, 30, 5), "Ø 18   (NC1: u  x 100.25  y 50)"},
    };
    // A type without a name in the table adds no word, and depth 0 adds no depth. Slot offsets
    // count only when the slot flag is set, and they are printed without their sign, so -40 and -6
    // read +40/6.
    for (const auto& p : pripady) EXPECT_EQ(riadok_diery(p.h, nc1), base::to_q(p.riadok));
    EXPECT_EQ(poznamka_ovalu(), u"pri ovále: súradnice NC1 = stred prvého polkruhu"_s);
}

TEST(Nc1Meranie, LabelBoxStaysInside) {
    // Four rows 16 px high, 100 px wide: a box 110 x 70.
    EXPECT_EQ(box_popisu(QPointF(300, 300), 100, 16, 4, 800, 600, false), QRectF(312, 222, 110, 70));
    EXPECT_EQ(box_popisu(QPointF(780, 300), 100, 16, 4, 800, 600, false).right(), 796);
    EXPECT_EQ(box_popisu(QPointF(300, 10), 100, 16, 4, 800, 600, false).top(), 4);
    EXPECT_EQ(box_popisu(QPointF(300, 300), 100, 16, 4, 800, 600, true).top(), 300 + 12 + 16 + 8);
    EXPECT_EQ(box_popisu(QPointF(300, 590), 100, 16, 4, 800, 600, true).bottom(), 596);
    EXPECT_LT(box_popisu(QPointF(-200, 300), 100, 16, 4, 800, 600, false).left(), 0);  // the left edge is free
}

class Nc1Preklad : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // The loaded language and the program folder outlive a test. Without this reset, tests that
    // run later in the same process would get German texts and a folder that is deleted together
    // with dir.
    void TearDown() override {
        platform::ui_preklad::nacitaj(QStringLiteral("sk"));
        platform::nastav_priecinok_programu(QString());
    }
};

TEST_F(Nc1Preklad, HintLineAndTemplatesAreTranslatedThenFilled) {
    EXPECT_EQ(pokyn_merania("volne"),
              u"Meranie: vzdialenosť — klik bod A, klik bod B (prichytí sa k rohu / stredu diery); pravé tlačidlo " u"alebo Esc zruší"_s);
    EXPECT_TRUE(pokyn_merania("uhol").startsWith(u"Meranie: uhol — klik bod A, klik vrchol"_s));
    // A key the table does not know has no name but measures with two points.
    EXPECT_TRUE(pokyn_merania("nic").startsWith(u" — klik bod A, klik bod B"_s));

    QDir(dir.path()).mkdir("locales");
    // The hint line is looked up in three pieces: the name of the measurement, the points to click
    // and the closing advice. The angle template is looked up with its placeholders still in it,
    // so translation must come before the numbers are filled in; a filled text would match no key.
    base::atomic_write(dir.filePath("locales/de.json"),
                       QByteArray(R"J({"Meranie: vzdialenosť": "Messen: Abstand",
                                      " — klik bod A, klik bod B": " — Punkt A, Punkt B",
                                      " (prichytí sa k rohu / stredu diery); pravé tlačidlo alebo Esc zruší": ".",
                                      "uhol {u}°  (doplnok {d}°, od kolmice {k}°)": "Winkel {u}° / {d}° / {k}°"})J"));
    // The folder has to be set before the language is loaded, because the table is read from the
    // locales directory under it.
    platform::nastav_priecinok_programu(dir.path());
    ASSERT_EQ(platform::ui_preklad::nacitaj(QStringLiteral("de")), "de");
    EXPECT_EQ(pokyn_merania("volne"), u"Messen: Abstand — Punkt A, Punkt B."_s);
    EXPECT_EQ(text_uhla(90, false), u"Winkel 90.00° / 90.00° / 0.00°"_s);
}

TEST(Nc1Projekcia, WallsSeenEdgeOn) {
    Header h;
    h.height = 200;
    h.width = 100;
    h.flange_thickness = 8.5;
    h.web_thickness = 5.6;
    using P = std::vector<PasProjekcie>;
    const struct {
        const char* kod;
        const char* face;
        bool zozadu;
        double W;
        P pasy;
    } pripady[] = {
        {"I", "v", false, 200, P{{"o", 191.5, 200}, {"u", 0, 8.5}}},
        {"I", "o", false, 100, P{{"v", 47.2, 52.8}}},
        {"I", "u", true, 100, P{{"v", 47.2, 52.8}}},  // centred: it does not move
        {"U", "o", false, 100, P{{"v", 0, 5.6}}},
        {"U", "u", true, 100, P{{"v", 94.4, 100}}},
        {"U", "v", true, 200, P{{"o", 191.5, 200}, {"u", 0, 8.5}}},
        {"C", "o", true, 100, P{{"v", 94.4, 100}}},  // drawn like a channel
        {"L", "v", false, 200, P{{"u", 0, 8.5}}},
        {"L", "u", true, 100, P{{"v", 91.5, 100}}},
        {"L", "o", false, 100, P{}},
        {"M", "h", false, 200, P{{"o", 194.4, 200}, {"u", 0, 5.6}}},
        {"M", "o", true, 100, P{{"h", 0, 5.6}, {"v", 94.4, 100}}},
        {"B", "v", false, 200, P{}},
        {"RO", "v", false, 200, P{}},
        {"T", "v", false, 200, P{}},
    };
    for (const auto& p : pripady) {
        const P r = pasy_projekcie(p.kod, p.face, h, p.zozadu, p.W);
        // Bands are compared by position, so their order in the result is part of what is checked.
        // The size must agree first, or the index below could run past the expected list.
        ASSERT_EQ(r.size(), p.pasy.size()) << p.kod << p.face;
        for (size_t i = 0; i < r.size(); ++i) {
            EXPECT_EQ(r[i].zdroj, p.pasy[i].zdroj) << p.kod << p.face;
            EXPECT_NEAR(r[i].ya, p.pasy[i].ya, 1e-9) << p.kod << p.face;
            EXPECT_NEAR(r[i].yb, p.pasy[i].yb, 1e-9) << p.kod << p.face;
        }
    }
    // A hollow section without web thickness takes the flange thickness.
    h.web_thickness = 0;
    EXPECT_EQ(pasy_projekcie("M", "v", h, false, 200), (P{{"o", 191.5, 200}, {"u", 0, 8.5}}));
    EXPECT_EQ(protilahla_stena("v"), "h");
    EXPECT_EQ(protilahla_stena("u"), "o");
    EXPECT_EQ(protilahla_stena("v90"), "");
}

TEST(Nc1Ohyby, BendsOfAViewAndTheirLabels) {
    const std::vector<Ohyb> ohyby{{"v", 100, 50, 100, 250, 90, 5}, {"h", 0, 10, 500, 10, 45, 0}};
    EXPECT_EQ(ohyby_pohladu(ohyby, std::nullopt, "v"), (std::vector<Ohyb>{ohyby[0]}));
    // The view v90 shows the bends stored under v, while h keeps its own.
    EXPECT_EQ(ohyby_pohladu(ohyby, std::nullopt, "v90"), (std::vector<Ohyb>{ohyby[0]}));
    EXPECT_EQ(ohyby_pohladu(ohyby, std::nullopt, "h"), (std::vector<Ohyb>{ohyby[1]}));
    // From behind on a plate 300 high: turned over, the angle negated.
    const std::vector<Ohyb> zozadu = ohyby_pohladu(ohyby, Zrk{"B", 300, 10}, "v");
    ASSERT_EQ(zozadu.size(), 1u);
    // Each y becomes 300 - y, so 50 and 250 change places, while x and the order of the two ends
    // stay.
    EXPECT_EQ(zozadu[0], (Ohyb{"v", 100, 250, 100, 50, -90, 5}));
    EXPECT_EQ(text_ohybu(zozadu[0]), u"ohyb -90° R5"_s);
    const struct {
        Ohyb o;
        const char* text;
    } texty[] = {
        {{"v", 0, 0, 0, 200, 90, 10}, "ohyb 90° R10"},
        {{"v", 0, 0, 0, 200, -45.5, 0}, "ohyb -45.5°"},
        {{"v", 0, 120, 500, 120, 90, 10}, "ohyb 90° R10 · y 120"},
        {{"v", 0, 120, 0.005, 120, 12.5, 2.345}, "ohyb 12.5° R2.35"},  // a point, not a line along the part
        {{"v", 0, 120.004, 500, 120, 12.344, 0}, "ohyb 12.34° · y 120"},
    };
    // The y is added only for a bend line running along the part. A small difference such as
    // 120.004 against 120 still counts as level, but a line only 0.005 long does not count as
    // running along. Figures are rounded to two decimals without trailing zeros, and a radius of 0
    // is left out.
    for (const auto& t : texty) EXPECT_EQ(text_ohybu(t.o), base::to_q(t.text));
    // Half of the arc measured in the middle of the thickness: (10 + 10 / 2) * π / 2 = 23.562, and
    // half of that is 11.781. The sign of the angle gives the direction of the bend and must not
    // change the width.
    EXPECT_NEAR(polsirka_zony(10, 10, 90), 11.781, 1e-3);
    EXPECT_EQ(polsirka_zony(10, 10, -90), polsirka_zony(10, 10, 90));
}

TEST(Nc1Znacky, PointsAndTextSizes) {
    using XY = std::optional<std::pair<double, double>>;
    const struct {
        const char* riadok;
        XY bod;
    } riadky[] = {
        {"v 120.5s 33", std::pair{120.5, 33.0}},
        {"  10.00   20.00  ", std::pair{10.0, 20.0}},
        // Read as the NC1 reading reads a row: every figure whole, none
        // with a comma; a point before the digits is a figure's point.
        {"u 5 -0,5", std::nullopt},
        {"u +5 -.5", std::pair{5.0, -0.5}},
        {"h 7.o 1e3", std::nullopt},
        {"v 10 20 x", std::nullopt},
        {"o 150", std::nullopt},
        {"abc 5", std::nullopt},
        {"5 x", std::nullopt},
        {"", std::nullopt},
    };
    // A row needs exactly two readable figures after an optional face letter, and a letter
    // attached to a figure, as in 120.5s, is dropped. A third entry, a decimal comma or an
    // exponent rejects the whole row instead of giving a wrong point.
    for (const auto& r : riadky) EXPECT_EQ(bod_znacky(base::to_q(r.riadok)), r.bod) << r.riadok;
    EXPECT_EQ(bod_znacky(QString(400, QLatin1Char('9')) + " 5"), std::nullopt);  // not a finite number
    // The size is the text height times the scale, held between 9 and 60: 0.338 * 20 = 6.76 is
    // raised to 9 and 4 * 20 = 80 is cut to 60. A height of 0 counts as 10, hence 15 at scale 1.5.
    EXPECT_EQ(velkost_pisma(0.338, 20), 9);
    EXPECT_EQ(velkost_pisma(2.0, 20), 40);
    EXPECT_EQ(velkost_pisma(4.0, 20), 60);
    EXPECT_EQ(velkost_pisma(1.5, 0), 15);
    EXPECT_EQ(velkost_pisma(1.99, 10), 19);  // truncated
}

}  // namespace

}  // namespace meranie_test
