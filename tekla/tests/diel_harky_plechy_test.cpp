// Small Tekla-style sheets of plates and of a part drawn standing, written
// to DXF, read back by the view reader and run through the part drawing
// interpreter: a floor plate with pattern symbols inside its outline, a
// broken plate whose true length only an aligned view dimensions, and a
// column drawn upright. Each asserts the record's outlines, holes, cut
// angles, length and every message.

#include <gtest/gtest.h>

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

}  // namespace diel_harky_plechy_test
