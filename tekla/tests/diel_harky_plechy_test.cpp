// Small Tekla-style sheets of plates and of a part drawn standing, written
// to DXF, read back by the view reader and run through the part drawing
// interpreter: a floor plate with pattern symbols inside its outline, a
// broken plate whose true length only an aligned view dimensions, and a
// column drawn upright. Each asserts the record's outlines, holes, cut
// angles, length and every message.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "tekla/tests/diel_dvojca.hpp"
#include "tekla/tests/diel_harok.hpp"
#include "testsupport/qt_print.hpp"

namespace diel_harky_plechy_test {

using namespace tekla;
using namespace tekla::testy;
using namespace Qt::StringLiterals;

using drawing::testsupport::VzorkaVykresu;
using drawing::diery::Vysledok;

// A checker plate 8 × 200 × 400 at 1:5 (drawn 80 × 40), two holes of 18 at
// 100 and 300 on the middle line, and two teardrop symbols drawn inside the
// outline: a free diamond of four oblique lines and a free oblique stroke.
// With a grade that names the pattern both are pattern, not cut-outs: they
// leave the view with one note (the view has no arcs, so no warning), and
// the plate keeps its plain rectangle: no outline, no inner contour. With a
// plain grade the same drawing keeps them, and the diamond's corner at
// x 200 is an edge no cut explains: the part goes to manual handling.
TEST(PlateSheets, CheckerPlatePatternSymbols) {
    const struct {
        const char* akost;
        QStringList kontrola, info;
    } pripady[] = {
        {"S235 TEARDROP", {}, {u"pohľad 1: symbol slzičkového vzoru — nie je výrez"_s}},
        {"s235 checker plate", {}, {u"pohľad 1: symbol slzičkového vzoru — nie je výrez"_s}},
        {"S235", {u"pohľad 1: hrana na x≈200 nesedí s tvarom rezu (výrez/zárez?) — ručne"_s}, {}},
    };
    for (const auto& c : pripady) {
        Harok h;
        auto p = h.diel("1");
        p.lomena({{0, 0}, {80, 0}, {80, 40}, {0, 40}});
        p.lomena({{40, 4}, {42, 6}, {40, 8}, {38, 6}});
        p.ciara(60, 30, 63, 33);
        h.diery("1", {{20, 20}, {60, 20}}, 3.6);
        h.kota_vod("1", 0, 80, -8, "400");
        h.kota_vod("1", 0, 20, -4, "100");
        h.kota_vod("1", 20, 60, -4, "200");
        h.kota_vod("1", 60, 80, -4, "100");
        h.kota_zvi("1", 0, 20, -5, "100");
        h.kota_zvi("1", 20, 40, -5, "100");
        h.znacka("1", "PL8*200 ... 400 Pos. 1", 10, 35);
        const Vysledok r = spracuj(h, "slzickovy.dxf", "PL8*200", 400, 5, c.akost);
        dvojca(h, r, "PL8*200", 400, 5, c.akost);

        EXPECT_EQ(r.dlzka, 400) << c.akost;
        EXPECT_EQ(r.uhly, ROVNE) << c.akost;
        EXPECT_TRUE(r.ak.empty()) << c.akost;
        EXPECT_TRUE(r.ik.empty()) << c.akost;
        EXPECT_EQ(diery(r), (std::vector<DieraV>{{u"v"_s, 100, 100, 18}, {u"v"_s, 300, 100, 18}})) << c.akost;
        EXPECT_EQ(r.kontrola, c.kontrola) << c.akost;
        EXPECT_EQ(r.varovania, QStringList{}) << c.akost;
        EXPECT_EQ(r.info, c.info) << c.akost;
    }
}

// A plate 10 × 200 at 1:10, listed 901 long, drawn broken: 0..40 | 41..81
// drawn. Its face view has no dimension over the whole view, only the hole
// places from each end (100 and 100) and the width; the edge view drawn
// under it, with the same ends and the same break, carries the whole length
// 901. The face view takes its true size from that twin, 901 + ((81 − 81) −
// (0 − 0)) × 10 = 901, both views are unfolded, and the second hole, in the
// segment that no dimension of its own view ties to the first, lands at
// 901 − 100 = 801. Listed 900, the figure 901 over the broken view states
// another length than the list: it was kept with a warning, the list's
// figure set aside; the sheet contradicts itself, an error naming both.
TEST(PlateSheets, BrokenPlateLengthFromTheAlignedView) {
    for (const double zoznam : {901.0, 900.0}) {
        SCOPED_TRACE(zoznam);
        Harok h;
        h.diel("1").prelomeny(0, 0, 81, 20, 40, 41);
        h.diery("1", {{10, 10}, {71, 10}}, 1.8);
        h.kota_vod("1", 0, 10, -8, "100");
        h.kota_vod("1", 71, 81, -8, "100");
        h.kota_zvi("1", 0, 10, -5, "100");
        h.kota_zvi("1", 10, 20, -5, "100");
        h.znacka("1", zoznam == 901 ? "PL10*200 ... 901 Pos. 1" : "PL10*200 ... 900 Pos. 1", 20, 15);
        h.diel("2").prelomeny(0, -30, 81, -29, 40, 41);
        h.kota_vod("2", 0, 81, -36, "901");
        h.kota_zvi("2", -30, -29, -5, "10");
        const Vysledok r = spracuj(h, "prelomeny.dxf", "PL10*200", zoznam, 10);
        dvojca(h, r, "PL10*200", zoznam, 10);
        if (zoznam == 900) {
            EXPECT_EQ(r.kontrola,
                      QStringList{u"pohľad 2: kóta 901 cez celý prerušený pohľad ≠ dĺžka dielu 900 (o 1 mm) — "
                                  u"výkres si protirečí, ručne"_s});
            continue;
        }
        EXPECT_EQ(r.dlzka, 901);
        EXPECT_EQ(r.uhly, ROVNE);
        EXPECT_TRUE(r.ak.empty());
        EXPECT_TRUE(r.ik.empty());
        EXPECT_EQ(diery(r), (std::vector<DieraV>{{u"v"_s, 100, 100, 18}, {u"v"_s, 801, 100, 18}}));
        EXPECT_EQ(r.kontrola, QStringList{});
        EXPECT_EQ(r.varovania, QStringList{});
        EXPECT_EQ(r.info, (QStringList{u"pohľad 1: prelomený — rozbalený podľa kót"_s,
                                       u"pohľad 2: prelomený — rozbalený podľa kót"_s}));
    }
}

// HEA 200 × 3000 at 1:20 drawn standing: its web view is 9.5 wide (h 190)
// and 150 high, the flange lines 0.5 in from each side, two holes of 22 in
// the web at heights 200 and 2400 from the foot. No view shows the length
// along x, the height is the length: the part is upright and every view is
// turned 90° clockwise, the foot to the left, so the holes lie at x 200 and
// 2400 (not 600 and 2800) in the middle of the web (y 95).
TEST(PlateSheets, UprightColumn) {
    Harok h;
    h.diel("1").lomena({{0, 0}, {9.5, 0}, {9.5, 150}, {0, 150}}).ciara(0.5, 0, 0.5, 150).ciara(9, 0, 9, 150);
    h.diery("1", {{4.75, 10}, {4.75, 120}}, 1.1);
    h.kota_zvi("1", 0, 150, -8, "3000");
    h.kota_zvi("1", 0, 10, -4, "200");
    h.kota_zvi("1", 10, 120, -4, "2200");
    h.kota_zvi("1", 120, 150, -4, "600");
    h.kota_vod("1", 0, 9.5, -5, "190");
    h.kota_vod("1", 0, 4.75, -3, "95");
    h.znacka("1", "HEA200 ... 3000 Pos. 1", 5, 60);
    const Vysledok r = spracuj(h, "stlp.dxf", "HEA200", 3000, 20);
    dvojca(h, r, "HEA200", 3000, 20);

    EXPECT_EQ(r.dlzka, 3000);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_TRUE(r.ak.empty());
    EXPECT_TRUE(r.ik.empty());
    EXPECT_EQ(diery(r), (std::vector<DieraV>{{u"v"_s, 200, 95, 22}, {u"v"_s, 2400, 95, 22}}));
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, QStringList{u"diel kreslený zvislo — pohľady otočené o 90°"_s});
}

// A plate 10 × 200 × 500 at 1:5 (drawn 100 × 40), two holes of 18, its end
// at x 500 cut at 45° through the thickness for welding: the face view draws
// the bevel's other edge 10 from the end (solid where the side toward the
// viewer is the shorter, dashed where the far side is), the edge view under
// it the plate's thickness 2 drawn, its end the slope from the shorter
// side's end (98) to the longer side's (100). Which of the edge view's sides
// faces the viewer of the face view its place tells only with the
// projection, which this sheet does not state: drawn either way up it is
// the same plate. Each comes back with its bevel in the fourth column of the
// edge's row, +45 toward the viewer, −45 away. Drawn with a square end
// (the bevel left out) the edge view is no view of that plate: named.
TEST(PlateSheets, ABevelThroughTheThicknessIsReadWithItsEdgeView) {
    struct Pripad {
        const char* nazov;
        bool skryta;       // the bevel's edge in the face view dashed (the far side shorter)
        bool kratka_dole;  // the edge view's shorter side at its bottom
        bool sikmo;        // the edge view draws the slope (else a square end)
        double uhol;       // the bevel written (0: the part is refused)
    };
    const Pripad pripady[] = {
        {"near side, shorter side down", false, true, true, 45}, {"near side, shorter side up", false, false, true, 45},
        {"far side, shorter side down", true, true, true, -45},  {"far side, shorter side up", true, false, true, -45},
        {"near side, edge view square", false, true, false, 0},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.nazov);
        Harok h;
        h.diel("1").lomena({{0, 0}, {100, 0}, {100, 40}, {0, 40}}).ciara(98, 0, 98, 40, c.skryta ? "DASHED" : nullptr);
        h.diery("1", {{16, 20}, {84, 20}}, 3.6);
        h.kota_vod("1", 0, 100, -12, "500");
        h.kota_vod("1", 0, 16, -8, "80");
        h.kota_vod("1", 16, 84, -8, "340");
        h.kota_vod("1", 84, 100, -8, "80");
        h.kota_zvi("1", 0, 20, -5, "100");
        h.kota_zvi("1", 20, 40, -5, "100");
        h.znacka("1", "PL10*200 ... 500 Pos. 1", 10, 35);
        const double ya = -30, yb = -28, yk = c.kratka_dole ? ya : yb, yd = c.kratka_dole ? yb : ya;
        auto e = h.diel("2");
        e.ciara(0, ya, 0, yb).ciara(0, yk, c.sikmo ? 98 : 100, yk).ciara(0, yd, 100, yd);
        if (c.sikmo) e.ciara(98, yk, 100, yd);
        else
            e.ciara(100, ya, 100, yb);
        const Vysledok r = spracuj(h, "ukos.dxf", "PL10*200", 500, 5);
        if (c.uhol == 0) {
            // The view check runs on the part as written: through the driver.
            kusovnik_dielu(h, "1", "PL10*200", "", 1, "500");
            peciatka(h, 5);
            const drawing::prevod::Zoznam out = cez_ovladac(h, "ukos_zle.dxf");
            ASSERT_EQ(out.size(), 1u);
            const QString k = out.front().kontrola.join(u"\n"_s);
            EXPECT_TRUE(
                k.contains(u"pohľad 2 nesedí so zapísaným dielom: "_s) &&
                k.contains(u"zapísaný diel má hranu obrysu plechu pri x 493.6–496.4, y 5, pohľad ju nekreslí"_s))
                << k.toStdString();
            continue;
        }
        dvojca(h, r, "PL10*200", 500, 5);
        EXPECT_EQ(r.kontrola, QStringList{});
        EXPECT_EQ(diery(r), (std::vector<DieraV>{{u"v"_s, 80, 100, 18}, {u"v"_s, 420, 100, 18}}));
        const drawing::diery::Obrys* ak = r.ak.get(u"v"_s);
        ASSERT_NE(ak, nullptr);
        std::vector<std::array<double, 3>> ukosy;
        for (const drawing::diery::Bod& b : *ak)
            if (b.uk && *b.uk != 0) ukosy.push_back({b.x, b.y, *b.uk});
        ASSERT_EQ(ukosy.size(), 1u);
        EXPECT_EQ(ukosy.front()[0], 500);
        EXPECT_EQ(ukosy.front()[2], c.uhol);
    }
}

// The same plate (10 × 200 × 500 at 1:5, holes of 18 at x 80 and 420) with a
// cut-out in its middle or its corners rounded, each with its edge view under
// it drawn as an export draws it: a D-shaped cut-out (an arc of R40 over its
// chord from x 210 to 290) with hidden lines at its ends; an obround one
// (two half circles of R25 at x 190 and 310 joined by lines) with hidden
// lines at its extremes along the part, the outline of its curved ends,
// 165 and 335; a round one of two half circles of R33.3 dimensioned to its
// edges (216.7 and 283.3) with its hidden edges; and the plate's end
// corners rounded R20 with the edge view a plain rectangle, no line at the
// tangent points where the outline runs on without a corner. Each comes
// back as drawn with no record: the D-shape a cut-out of its arc in two
// halves through its top (250, 140) and its chord, the round one a hole
// Ø66.6.
TEST(PlateSheets, CutOutsAndRoundedCornersComeBackWithTheirEdgeViews) {
    using drawing::diery::Obrys;
    struct Pripad {
        const char* nazov;
        std::function<void(Harok&, Harok::Diel&, Harok::Diel&)> kresli;  // (sheet, face view, edge view)
        std::vector<std::pair<double, const char*>> koty_x;              // the chain's stops after 0 and 16
        std::map<QString, std::vector<Obrys>> ik;
        std::optional<Obrys> ak;
        std::vector<DieraV> navyse;  // holes besides the two of 18
    };
    const Pripad pripady[] = {
        {"a D-shaped cut-out",
         [](Harok& h, Harok::Diel& p, Harok::Diel& e) {
             p.ciara(42, 20, 58, 20);
             h.v.oblk(p.b, 50, 20, 8, 0, 180);
             e.ciara(42, -30, 42, -28, "DASHED").ciara(58, -30, 58, -28, "DASHED");
             h.kota_zvi("1", 20, 28, 105, "40");
         },
         {{42, "130"}, {58, "80"}, {84, "130"}},
         {{u"v"_s, {body({{210, 100, -40}, {250, 140, -40}, {290, 100, 0}})}}},
         std::nullopt,
         {}},
        {"an obround cut-out, its edge view at its extremes",
         [](Harok& h, Harok::Diel& p, Harok::Diel& e) {
             p.ciara(38, 15, 62, 15).ciara(62, 25, 38, 25);
             h.v.oblk(p.b, 62, 20, 5, -90, 90);
             h.v.oblk(p.b, 38, 20, 5, 90, 270);
             e.ciara(33, -30, 33, -28, "DASHED").ciara(67, -30, 67, -28, "DASHED");
             h.kota_zvi("1", 15, 25, 105, "50");
         },
         {{33, "85"}, {67, "170"}, {84, "85"}},
         {{u"v"_s, {body({{190, 75, 0}, {310, 75, 25}, {310, 125, 0}, {190, 125, 25}})}}},
         std::nullopt,
         {}},
        {"a round cut-out of two half circles dimensioned to its edges",
         [](Harok& h, Harok::Diel& p, Harok::Diel& e) {
             h.v.oblk(p.b, 50, 20, 6.66, 0, 180);
             h.v.oblk(p.b, 50, 20, 6.66, 180, 360);
             e.ciara(43.34, -30, 43.34, -28, "DASHED").ciara(56.66, -30, 56.66, -28, "DASHED");
         },
         {{43.34, "136.7"}, {56.66, "66.6"}, {84, "136.7"}},
         {},
         std::nullopt,
         {{u"v"_s, 250, 100, 66.6}}},
        {"the end corners rounded, no lines at the tangent points",
         [](Harok& h, Harok::Diel& p, Harok::Diel&) {
             h.v.oblk(p.b, 96, 4, 4, -90, 0);
             h.v.oblk(p.b, 96, 36, 4, 0, 90);
         },
         {{84, "340"}},
         {},
         body({{0, 0, 0}, {480, 0, 20}, {500, 20, 0}, {500, 180, 20}, {480, 200, 0}, {0, 200, 0}}),
         {}},
    };
    for (const Pripad& c : pripady) {
        SCOPED_TRACE(c.nazov);
        Harok h;
        auto p = h.diel("1");
        if (c.ak) p.ciara(0, 0, 96, 0).ciara(100, 4, 100, 36).ciara(96, 40, 0, 40).ciara(0, 40, 0, 0);
        else
            p.lomena({{0, 0}, {100, 0}, {100, 40}, {0, 40}});
        auto e = h.diel("2");
        e.obdlznik(0, -30, 100, -28);
        c.kresli(h, p, e);
        h.diery("1", {{16, 20}, {84, 20}}, 3.6);
        h.kota_vod("1", 0, 100, -12, "500");
        h.kota_vod("1", 0, 16, -8, "80");
        double od = 16;
        for (const auto& [x, t] : c.koty_x) h.kota_vod("1", od, x, -8, t), od = x;
        h.kota_vod("1", od, 100, -8, "80");
        h.kota_zvi("1", 0, 20, -5, "100");
        h.kota_zvi("1", 20, 40, -5, "100");
        h.znacka("1", "PL10*200 ... 500 Pos. 1", 10, 35);
        const Vysledok r = spracuj(h, "vyrez.dxf", "PL10*200", 500, 5);
        dvojca(h, r, "PL10*200", 500, 5);
        EXPECT_EQ(r.kontrola, QStringList{});
        std::vector<DieraV> d{{u"v"_s, 80, 100, 18}, {u"v"_s, 420, 100, 18}};
        d.insert(d.end(), c.navyse.begin(), c.navyse.end());
        std::vector<DieraV> citane = diery(r);
        std::sort(citane.begin(), citane.end(), [](const DieraV& a, const DieraV& b) { return a.x < b.x; });
        std::sort(d.begin(), d.end(), [](const DieraV& a, const DieraV& b) { return a.x < b.x; });
        EXPECT_EQ(citane, d);
        std::map<QString, std::vector<Obrys>> ik;
        for (const auto& [f, o] : r.ik) ik[f] = o;
        EXPECT_EQ(ik, c.ik);
        if (c.ak) {
            ASSERT_NE(r.ak.get(u"v"_s), nullptr);
            EXPECT_EQ(*r.ak.get(u"v"_s), *c.ak);
        }
    }
}

}  // namespace diel_harky_plechy_test
