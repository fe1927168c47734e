// Small Tekla-style part sheets written to DXF, read back by the view
// reader and run through the part drawing interpreter: the record's
// contours, holes, cut angles, length and messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QTemporaryDir>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "nc1/parser.hpp"
#include "tekla/diel/priprava.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "tekla/tests/diel_dvojca.hpp"
#include "tekla/tests/diel_harok.hpp"
#include "testsupport/fixtures.hpp"

namespace diel_harky_test {

using namespace tekla;
using namespace tekla::jakel_vyrezy;
using namespace tekla::testy;
using namespace Qt::StringLiterals;

using drawing::testsupport::VzorkaVykresu;
using drawing::diery::Vysledok;

using drawing::diery::Obrys;

// IPE 180 × 1000 at 1:10 with a notch 50 long and 30 deep at the top of its
// start: the web is stepped there and the top flange cut away over 0..50
// (the top view shows only the web's edge there).
TEST(PartSheets, Ipe180WebNotchUnderTheCutAwayFlange) {
    Harok h;
    auto d1 = h.diel("1");
    d1.ciara(0, 0, 100, 0).ciara(100, 0, 100, 18).ciara(100, 18, 5, 18).ciara(5, 18, 5, 15).ciara(5, 15, 0, 15).ciara(0, 15, 0, 0);
    d1.ciara(0, 0.8, 100, 0.8).ciara(5, 17.2, 100, 17.2);
    h.diery("1", {{20, 9}, {80, 9}}, 2.2);
    h.kota_vod("1", 0, 100, -8, "1000");
    h.kota_vod("1", 0, 20, -4, "200");
    h.kota_vod("1", 20, 80, -4, "600");
    h.kota_vod("1", 80, 100, -4, "200");
    h.kota_zvi("1", 0, 9, -5, "90");
    h.kota_zvi("1", 9, 18, -5, "90");
    h.kota_zvi("1", 15, 18, 103, "30");
    h.kota_vod("1", 0, 5, 21, "50");
    h.znacka("1", "IPE180 ... 1000 Pos. 1", 50, 12);
    auto d2 = h.diel("2");
    d2.obdlznik(5, 40, 100, 49.1);
    d2.ciara(0, 44.285, 5, 44.285).ciara(0, 44.815, 5, 44.815).ciara(0, 44.285, 0, 44.815);
    // Where the top flange is cut away the bottom flange is seen from above.
    d2.ciara(0, 40, 5, 40).ciara(0, 49.1, 5, 49.1).ciara(0, 40, 0, 49.1);
    d2.ciara(5, 44.285, 100, 44.285, "DASHED").ciara(5, 44.815, 100, 44.815, "DASHED");
    h.kota_vod("2", 0, 100, 52, "1000");
    const Vysledok r = spracuj(h, "ipe180.dxf", "IPE180", 1000, 10);
    dvojca(h, r, "IPE180", 1000, 10);

    EXPECT_EQ(r.dlzka, 1000);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_EQ(r.ak.keys(), (std::vector<QString>{u"v"_s, u"o"_s, u"u"_s}));
    EXPECT_EQ(r.ak.at(u"v"_s), body({{0, 0, 0}, {1000, 0, 0}, {1000, 180, 0}, {50, 180, 0}, {50, 150, 0}, {0, 150, 0}}));
    EXPECT_EQ(r.ak.at(u"o"_s), body({{50, 0, 0}, {1000, 0, 0}, {1000, 91, 0}, {50, 91, 0}}));
    EXPECT_EQ(r.ak.at(u"u"_s), body({{0, 0, 0}, {1000, 0, 0}, {1000, 91, 0}, {0, 91, 0}}));
    EXPECT_TRUE(r.ik.empty());
    EXPECT_EQ(diery(r), (std::vector<DieraV>{{u"v"_s, 200, 90, 22}, {u"v"_s, 800, 90, 22}}));
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, (QStringList{u"zárezy z okraja stojiny: x 0–50 hĺbka 30"_s, u"výrez/zárez — obrys AK v NC1"_s}));
}

// HEA 200 × 900 at 1:10 drawn broken (90 mm hidden in the break): holes
// beyond the break land at their dimensioned places, the length stays the
// listed one and square ends need no outline.
TEST(PartSheets, Hea200BrokenView) {
    Harok h;
    auto d = h.diel("1");
    for (double y : {0.0, 1.0, 18.0, 19.0}) d.ciara(0, y, 40, y).ciara(41, y, 81, y);
    d.ciara(0, 0, 0, 19).ciara(81, 0, 81, 19);
    for (double x : {40.0, 41.0}) {
        const double e = x == 40.0 ? -0.5 : 0.5;
        d.ciara(x, -1, x, 20).ciara(x, 20, x + e, 21).ciara(x + e, 21, x + 2 * e, 20.5).ciara(x, -1, x + e, -2);
    }
    h.diery("1", {{10, 9.5}, {71, 9.5}}, 2.2);
    h.kota_vod("1", 0, 81, -8, "900");
    h.kota_vod("1", 0, 10, -4, "100");
    h.kota_vod("1", 10, 71, -4, "700");
    h.kota_vod("1", 71, 81, -4, "100");
    h.kota_zvi("1", 0, 19, -5, "190");
    h.znacka("1", "HEA200 ... 900 Pos. 1", 20, 12);
    const Vysledok r = spracuj(h, "hea200.dxf", "HEA200", 900, 10);
    dvojca(h, r, "HEA200", 900, 10);

    EXPECT_EQ(r.dlzka, 900);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_TRUE(r.ak.empty());
    EXPECT_TRUE(r.ik.empty());
    EXPECT_EQ(diery(r), (std::vector<DieraV>{{u"v"_s, 100, 95, 22}, {u"v"_s, 800, 95, 22}}));
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, QStringList{});
}

// IPE 160 × 800 at 1:10 with a web opening 100 × 60 with R20 corners.
TEST(PartSheets, Ipe160WebOpening) {
    Harok h;
    auto d = h.diel("1");
    d.obdlznik(0, 0, 80, 16).ciara(0, 0.74, 80, 0.74).ciara(0, 15.26, 80, 15.26);
    d.ciara(37, 5, 43, 5).ciara(45, 7, 45, 9).ciara(43, 11, 37, 11).ciara(35, 9, 35, 7);
    h.v.oblk(d.b, 43, 7, 2, 270, 360);
    h.v.oblk(d.b, 43, 9, 2, 0, 90);
    h.v.oblk(d.b, 37, 9, 2, 90, 180);
    h.v.oblk(d.b, 37, 7, 2, 180, 270);
    h.kota_vod("1", 0, 80, -8, "800");
    h.kota_vod("1", 0, 35, -4, "350");
    h.kota_vod("1", 35, 45, -4, "100");
    h.kota_vod("1", 45, 80, -4, "350");
    h.kota_zvi("1", 0, 5, -5, "50");
    h.kota_zvi("1", 5, 11, -5, "60");
    h.kota_zvi("1", 11, 16, -5, "50");
    h.znacka("1", "IPE160 ... 800 Pos. 1", 20, 12);
    const Vysledok r = spracuj(h, "ipe160.dxf", "IPE160", 800, 10);
    dvojca(h, r, "IPE160", 800, 10);

    EXPECT_EQ(r.dlzka, 800);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_TRUE(r.ak.empty());
    EXPECT_EQ(r.ik.keys(), std::vector<QString>{u"v"_s});
    EXPECT_EQ(r.ik.at(u"v"_s), (std::vector<Obrys>{body({{370, 50, 0}, {430, 50, 20}, {450, 70, 0}, {450, 90, 20},
                                                        {430, 110, 0}, {370, 110, 20}, {350, 90, 0}, {350, 70, 20}})}));
    EXPECT_TRUE(r.diery.empty());
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, QStringList{u"výrez v stojine x 350–450, y 50–110 (oblúky R20) — IK v"_s});
}

// L 100×10 × 600 at 1:5, its two holes drawn as crosses only, in the view of
// leg h: their diameters are estimated from the crosses and flagged.
TEST(PartSheets, L100CrossesOnly) {
    Harok h;
    auto d = h.diel("1");
    d.obdlznik(0, 0, 120, 20).ciara(0, 2, 120, 2, "DASHED");
    h.krize("1", {{10, 11}, {110, 11}}, 0.5, 2.5);
    h.kota_vod("1", 0, 120, -8, "600");
    h.kota_vod("1", 0, 10, -4, "50");
    h.kota_vod("1", 10, 110, -4, "500");
    h.kota_vod("1", 110, 120, -4, "50");
    h.kota_zvi("1", 0, 11, -5, "55");
    h.kota_zvi("1", 11, 20, -5, "45");
    h.znacka("1", "L100*10 ... 600 Pos. 1", 60, 15);
    const Vysledok r = spracuj(h, "l100.dxf", "L100*10", 600, 5);
    dvojca(h, r, "L100*10", 600, 5);

    EXPECT_EQ(r.dlzka, 600);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_TRUE(r.ak.empty());
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, (QStringList{u"x=50: skrytá diera (krížik) — Ø12.5 odhadnutý z krížika, overiť"_s,
                                        u"x=550: skrytá diera (krížik) — Ø12.5 odhadnutý z krížika, overiť"_s}));
    // No side view shows a bolt axis, so both crosses stay holes, and the
    // arms of the crosses themselves are never taken for an axis.
    EXPECT_EQ(diery(r), (std::vector<DieraV>{{u"v"_s, 50, 55, 12.5}, {u"v"_s, 550, 55, 12.5}}));
    EXPECT_EQ(r.info, QStringList{tekla::diel::LEN_KRIZIKOM_POZNAMKA});
}

// SHS 50×5 × 1000 at 1:10 with its top wall cut away over the first 120:
// the front view steps down by the wall at 120, the view from above (drawn
// below it) shows the open start. The end is square plus the cut-out, its
// edge explained; the walls get their outlines.
TEST(PartSheets, Shs50TopWallCutAtTheStart) {
    Harok h;
    auto d = h.diel("1");
    d.ciara(0, 0, 100, 0).ciara(100, 0, 100, 5).ciara(100, 5, 12, 5).ciara(12, 5, 12, 4.5).ciara(12, 4.5, 0, 4.5).ciara(0, 4.5, 0, 0);
    d.ciara(0, 0.5, 100, 0.5, "DASHED").ciara(12, 4.5, 100, 4.5, "DASHED");
    h.kota_vod("1", 0, 100, -8, "1000");
    h.kota_vod("1", 0, 12, -4, "120");
    h.kota_zvi("1", 0, 5, -5, "50");
    h.znacka("1", "SHS50*5 ... 1000 Pos. 1", 50, 3);
    auto t = h.diel("2");
    t.obdlznik(12, -25, 100, -20).ciara(12, -24.5, 100, -24.5, "DASHED").ciara(12, -20.5, 100, -20.5, "DASHED");
    t.ciara(0, -25, 12, -25).ciara(0, -20, 12, -20).ciara(0, -25, 0, -20).ciara(0, -24.5, 12, -24.5).ciara(0, -20.5, 12, -20.5);
    h.kota_vod("2", 0, 100, -30, "1000");
    const Vysledok r = spracuj(h, "shs50.dxf", "SHS50*5", 1000, 10);
    dvojca(h, r, "SHS50*5", 1000, 10);

    EXPECT_EQ(r.dlzka, 1000);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_EQ(r.ak.keys(), (std::vector<QString>{u"v"_s, u"h"_s, u"o"_s, u"u"_s}));
    const Obrys stena = body({{0, 0, 0}, {1000, 0, 0}, {1000, 50, 0}, {120, 50, 0}, {120, 45, 0}, {0, 45, 0}});
    EXPECT_EQ(r.ak.at(u"v"_s), stena);
    EXPECT_EQ(r.ak.at(u"h"_s), stena);
    EXPECT_EQ(r.ak.at(u"o"_s), body({{120, 0, 0}, {1000, 0, 0}, {1000, 50, 0}, {120, 50, 0}}));
    EXPECT_EQ(r.ak.at(u"u"_s), body({{0, 0, 0}, {1000, 0, 0}, {1000, 50, 0}, {0, 50, 0}}));
    EXPECT_TRUE(r.ik.empty());
    EXPECT_TRUE(r.diery.empty());
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, QStringList{u"výrez pri konci jäkla: začiatok po x=120 — obrys AK v NC1"_s});
}

// HEB 200 × 3000 at 1:20: the view from above shows the far flange's
// narrowed edges as hidden lines at 20 and 180 over the whole length.
TEST(PartSheets, Heb200NarrowedFlange) {
    Harok h;
    auto w = h.diel("1");
    w.obdlznik(0, 0, 150, 10).ciara(0, 0.75, 150, 0.75).ciara(0, 9.25, 150, 9.25);
    h.kota_vod("1", 0, 150, -8, "3000");
    h.kota_zvi("1", 0, 10, -5, "200");
    h.znacka("1", "HEB200 ... 3000 Pos. 1", 50, 5);
    auto t = h.diel("2");
    t.obdlznik(0, -30, 150, -20).ciara(0, -25.225, 150, -25.225, "DASHED").ciara(0, -24.775, 150, -24.775, "DASHED");
    t.ciara(0, -29, 150, -29, "DASHED").ciara(0, -21, 150, -21, "DASHED");
    h.kota_vod("2", 0, 150, -33, "3000");
    const Vysledok r = spracuj(h, "heb200.dxf", "HEB200", 3000, 20);
    dvojca(h, r, "HEB200", 3000, 20);

    EXPECT_EQ(r.dlzka, 3000);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_EQ(r.ak.keys(), std::vector<QString>{u"u"_s});
    EXPECT_EQ(r.ak.at(u"u"_s), body({{3000, 20, 0}, {3000, 180, 0}, {0, 180, 0}, {0, 20, 0}}));
    EXPECT_TRUE(r.ik.empty());
    EXPECT_TRUE(r.diery.empty());
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, QStringList{u"pásnica u zúžená po celej dĺžke na y 20…180 (pozdĺžne hrany v pohľade na pásnicu) — obrys AK"_s});
}

// A plate 10 × 200 × 400 at 1:5, both top corners bevelled 50 × 50, two
// holes of 18.
TEST(PartSheets, PlateWithTwoBevels) {
    Harok h;
    auto p = h.diel("1");
    p.ciara(0, 0, 80, 0).ciara(80, 0, 80, 30).ciara(80, 30, 70, 40).ciara(70, 40, 10, 40).ciara(10, 40, 0, 30).ciara(0, 30, 0, 0);
    h.diery("1", {{20, 20}, {60, 20}}, 3.6);
    h.kota_vod("1", 0, 80, -8, "400");
    h.kota_vod("1", 0, 20, -4, "100");
    h.kota_vod("1", 20, 60, -4, "200");
    h.kota_vod("1", 60, 80, -4, "100");
    h.kota_vod("1", 0, 10, 44, "50");
    h.kota_vod("1", 70, 80, 44, "50");
    h.kota_zvi("1", 0, 20, -5, "100");
    h.kota_zvi("1", 20, 40, -5, "100");
    h.kota_zvi("1", 30, 40, 84, "50");
    h.znacka("1", "PL10*200 ... 400 Pos. 1", 40, 30);
    const Vysledok r = spracuj(h, "plech.dxf", "PL10*200", 400, 5);
    dvojca(h, r, "PL10*200", 400, 5);

    EXPECT_EQ(r.dlzka, 400);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_EQ(r.ak.keys(), std::vector<QString>{u"v"_s});
    EXPECT_EQ(r.ak.at(u"v"_s), body({{0, 0, 0}, {400, 0, 0}, {400, 150, 0}, {350, 200, 0}, {50, 200, 0}, {0, 150, 0}}));
    EXPECT_TRUE(r.ik.empty());
    EXPECT_EQ(diery(r), (std::vector<DieraV>{{u"v"_s, 100, 100, 18}, {u"v"_s, 300, 100, 18}}));
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, QStringList{u"tvarovaný plech (skosený roh / zárez) — obrys AK v NC1"_s});
}

// A blind plate PL10*100 drawn at 1:5 as Tekla draws one: nothing but its
// circumference, two half arcs of radius 9.994 drawn. A disc of Ø99.9, the
// outline two half circles over the written diameter, the part finished there.
TEST(PartSheets, DiscBlank) {
    Harok h;
    auto p = h.diel("1");
    h.v.oblk(p.b, 20, 20, 9.994, 0, 180);
    h.v.oblk(p.b, 20, 20, 9.994, 180, 360);
    h.znacka("1", "PL10*100 ... 100 Pos. 1", 30, 30);
    const Vysledok r = spracuj(h, "kotuc.dxf", "PL10*100", 100, 5);
    dvojca(h, r, "PL10*100", 100, 5);

    EXPECT_EQ(r.dlzka, 99.9);
    EXPECT_EQ(r.h, 99.9);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_EQ(r.ak.keys(), std::vector<QString>{u"v"_s});
    if (r.ak.contains(u"v"_s)) {
        EXPECT_EQ(r.ak.at(u"v"_s), body({{0, 49.95, 49.95}, {99.9, 49.95, 49.95}}));
    }
    EXPECT_TRUE(r.ik.empty());
    EXPECT_TRUE(r.diery.empty());
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, QStringList{u"kotúč Ø99.9 (záslepka) — obrys AK dva polkruhy ako Tekla; kusovník 100"_s});
}

// UNP 200 × 1500 at 1:10, its top flange cut to 70.1 along the whole
// length: the web view's slope lines of that flange lie 4.928 apart instead
// of 5.32, those of the bottom flange give the full 75.
TEST(PartSheets, Unp200NarrowedFlange) {
    Harok h;
    auto w = h.diel("1");
    w.obdlznik(0, 0, 150, 20).ciara(0, 0.884, 150, 0.884).ciara(0, 1.416, 150, 1.416);
    w.ciara(0, 18.584, 150, 18.584).ciara(0, 19.0768, 150, 19.0768);
    h.kota_vod("1", 0, 150, -8, "1500");
    h.kota_zvi("1", 0, 20, -5, "200");
    h.znacka("1", "UNP200 ... 1500 Pos. 1", 50, 10);
    const Vysledok r = spracuj(h, "unp200.dxf", "UNP200", 1500, 10);
    dvojca(h, r, "UNP200", 1500, 10);

    EXPECT_EQ(r.dlzka, 1500);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_EQ(r.ak.keys(), std::vector<QString>{u"o"_s});
    if (r.ak.contains(u"o"_s)) {
        EXPECT_EQ(r.ak.at(u"o"_s), body({{0, 0, 0}, {1500, 0, 0}, {1500, 70.1, 0}, {0, 70.1, 0}}));
    }
    EXPECT_TRUE(r.ik.empty());
    EXPECT_TRUE(r.diery.empty());
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, QStringList{u"UNP: pásnica o zúžená na šírku 70.1 (z čiar sklonu 8 % v čelnom pohľade)"_s});
}

// SHS 50×4 × 1000 at 1:10 with a 9 mm slot (depth 20.5…29.5) through the
// top and the bottom wall, 120 long from the start. The front view shows the
// slot's ends in the walls as hidden lines at 120; the view from above
// (drawn below it) shows the slot open at the end. One box fits: the column
// of the slot in every row (planes Z 0, 4, 46, 50 and Y 0, 4, 20.5, 29.5,
// 46, 50), so the top and the bottom wall get a notch 20.5…29.5 deep to
// x 120 in their outlines, the side walls stay whole.
TEST(PartSheets, Shs50SlotThroughTopAndBottomWall) {
    Harok h;
    auto d = h.diel("1");
    d.obdlznik(0, 0, 100, 5);
    d.ciara(0, 0.4, 100, 0.4, "DASHED").ciara(0, 4.6, 100, 4.6, "DASHED");
    d.ciara(12, 0, 12, 0.4, "DASHED").ciara(12, 4.6, 12, 5, "DASHED");
    h.kota_vod("1", 0, 100, -8, "1000");
    h.kota_vod("1", 0, 12, -4, "120");
    h.kota_zvi("1", 0, 5, -5, "50");
    h.znacka("1", "SHS50*4 ... 1000 Pos. 1", 50, 3);
    auto t = h.diel("2");
    t.ciara(0, -25, 100, -25).ciara(100, -25, 100, -20).ciara(100, -20, 0, -20);
    t.ciara(0, -20, 0, -22.05).ciara(0, -22.95, 0, -25);
    t.ciara(0, -24.6, 100, -24.6, "DASHED").ciara(0, -20.4, 100, -20.4, "DASHED");
    t.ciara(0, -22.95, 12, -22.95).ciara(0, -22.05, 12, -22.05).ciara(12, -22.95, 12, -22.05);
    h.kota_vod("2", 0, 100, -30, "1000");
    h.kota_vod("2", 0, 12, -27, "120");
    h.kota_zvi("2", -25, -22.95, 103, "20.5");
    h.kota_zvi("2", -22.95, -22.05, 103, "9");
    const Vysledok r = spracuj(h, "shs50_strbina.dxf", "SHS50*4", 1000, 10);
    dvojca(h, r, "SHS50*4", 1000, 10);

    EXPECT_EQ(r.dlzka, 1000);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_EQ(r.ak.keys(), (std::vector<QString>{u"v"_s, u"h"_s, u"o"_s, u"u"_s}));
    const Obrys cela = body({{0, 0, 0}, {1000, 0, 0}, {1000, 50, 0}, {0, 50, 0}});
    // The start's end line of a top or bottom wall steps in to x 120 between
    // y 20.5 and 29.5 (y there runs from the back face); the outline goes
    // up the far end and back down the start.
    const Obrys so_strbinou =
        body({{0, 0, 0}, {1000, 0, 0}, {1000, 50, 0}, {0, 50, 0}, {0, 29.5, 0}, {120, 29.5, 0}, {120, 20.5, 0}, {0, 20.5, 0}});
    if (r.ak.size() == 4) {
        EXPECT_EQ(r.ak.at(u"v"_s), cela);
        EXPECT_EQ(r.ak.at(u"h"_s), cela);
        EXPECT_EQ(r.ak.at(u"o"_s), so_strbinou);
        EXPECT_EQ(r.ak.at(u"u"_s), so_strbinou);
    }
    EXPECT_TRUE(r.ik.empty());
    EXPECT_TRUE(r.diery.empty());
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, QStringList{u"výrez pri konci jäkla: začiatok po x=120 — obrys AK v NC1"_s});
}

// RHS 100×4 × 1500 at 1:10, drawn broken (400 mm, 500…900, hidden in the
// break), with a window 14 × 587 (depth 43…57, x 400…987) for a plate
// pushed through: a closed rectangle of the view from above whose long
// edges stop at the break. Where the front view draws the window's ends
// across both the top and the bottom wall (hidden behind the front wall),
// both walls get it as an inner contour. Where no view shows the walls
// there, a window through the top wall alone and one through both are drawn
// alike: undecided, manual, named with its place (it was written in both
// walls under a warning).
TEST(PartSheets, Rhs100WindowAcrossABreak) {
    const auto harok = [](bool hrany_v_celnom) {
        Harok h;
        // Outline 0…50 | 51…111 drawn (real 0…500 | 900…1500), break lines at
        // 50 and 51 with the teeth the export draws above and below.
        auto zlom = [](Harok::Diel& d, double y0, double y1) {
            for (double x : {50.0, 51.0}) {
                const double e = x == 50.0 ? -0.5 : 0.5;
                d.ciara(x, y0 - 1, x, y1 + 1).ciara(x, y1 + 1, x + e, y1 + 2).ciara(x + e, y1 + 2, x + 2 * e, y1 + 1.5);
                d.ciara(x, y0 - 1, x + e, y0 - 2);
            }
        };
        auto d = h.diel("1");
        for (double y : {0.0, 10.0}) d.ciara(0, y, 50, y).ciara(51, y, 111, y);
        for (double y : {0.4, 9.6}) d.ciara(0, y, 50, y, "DASHED").ciara(51, y, 111, y, "DASHED");
        d.ciara(0, 0, 0, 10).ciara(111, 0, 111, 10);
        if (hrany_v_celnom)
            for (double x : {40.0, 59.7}) d.ciara(x, 0, x, 0.4, "DASHED").ciara(x, 9.6, x, 10, "DASHED");
        zlom(d, 0, 10);
        h.kota_vod("1", 0, 111, -8, "1500");
        h.kota_zvi("1", 0, 10, -5, "100");
        h.znacka("1", "RHS100*4 ... 1500 Pos. 1", 20, 5);
        auto t = h.diel("2");
        for (double y : {-30.0, -20.0}) t.ciara(0, y, 50, y).ciara(51, y, 111, y);
        for (double y : {-29.6, -20.4}) t.ciara(0, y, 50, y, "DASHED").ciara(51, y, 111, y, "DASHED");
        t.ciara(0, -30, 0, -20).ciara(111, -30, 111, -20);
        zlom(t, -30, -20);
        // The window: 40 is real 400; 59.7 lies 8.7 past the break's far side,
        // real 900 + 87 = 987.
        for (double y : {-25.7, -24.3}) t.ciara(40, y, 50, y).ciara(51, y, 59.7, y);
        t.ciara(40, -25.7, 40, -24.3).ciara(59.7, -25.7, 59.7, -24.3);
        h.kota_vod("2", 0, 111, -36, "1500");
        h.kota_vod("2", 0, 40, -33, "400");
        h.kota_vod("2", 40, 59.7, -33, "587");
        h.kota_vod("2", 59.7, 111, -33, "513");
        h.kota_zvi("2", -30, -25.7, 113, "43");
        h.kota_zvi("2", -25.7, -24.3, 113, "14");
        return h;
    };
    for (const bool hrany : {true, false}) {
        SCOPED_TRACE(hrany ? "the front view draws the window's ends in both walls" : "no view shows the walls there");
        Harok h = harok(hrany);
        const Vysledok r = spracuj(h, hrany ? "rhs100_okno.dxf" : "rhs100_okno_bez.dxf", "RHS100*4", 1500, 10);
        dvojca(h, r, "RHS100*4", 1500, 10);
        EXPECT_EQ(r.dlzka, 1500);
        EXPECT_EQ(r.uhly, ROVNE);
        EXPECT_TRUE(r.ak.empty());
        EXPECT_TRUE(r.diery.empty());
        if (!hrany) {
            EXPECT_TRUE(r.ik.empty());
            EXPECT_EQ(
                r.kontrola,
                QStringList{u"otvor v stene jäkla x 400–987: je len v stene, v ktorej ho pohľad kreslí, alebo aj v "
                            u"protiľahlej (štrbina pre plech naskrz)? Žiadny pohľad neukazuje steny v tom mieste — "
                            u"ručne"_s});
            continue;
        }
        // Column 2 of the grid (depth 43…57) in the top and the bottom row; on
        // those walls y runs from the back face: 100 − 57 … 100 − 43.
        const std::vector<Obrys> okno{body({{400, 43, 0}, {987, 43, 0}, {987, 57, 0}, {400, 57, 0}})};
        EXPECT_EQ(r.ik.keys(), (std::vector<QString>{u"o"_s, u"u"_s}));
        if (r.ik.size() == 2) {
            EXPECT_EQ(r.ik.at(u"o"_s), okno);
            EXPECT_EQ(r.ik.at(u"u"_s), okno);
        }
        EXPECT_EQ(r.kontrola, QStringList{});
    }
}

// SHS 40×3 × 1000 at 1:5 mitred through its depth at both ends, drawn as
// the export draws such mitres: the corner rounding of radius 6 lies on the
// oblique face and is drawn stretched along x to 6·w/40, the far end of the
// oblique cut is a vertical line w = 40·tan α in from the end. Start 27.151°
// (w 20.51, tan 27.151° = 20.51/40), end 62.849° (w 78, tan 62.849° = 78/40).
// A hidden line is the back wall's edge seen through the longer front wall,
// a solid one the front wall's own edge where it is the shorter one. The
// plane is x = a + ky·y, y the depth from the back wall; the header angle is
// −atan(ky) to two decimals. Each wall's outline ends where the wall is
// longest (the front wall at depth 37, the back wall at depth 3).
TEST(PartSheets, Shs40MitredAtBothEnds) {
    const struct {
        const char* pripad;
        const char* koniec;  // line type of the end's line at w 78
        std::array<double, 4> uhly;
        Obrys v, h, o;
        QString info;
    } pripady[] = {
        // Both hidden: the front wall is the longer one at both ends, the
        // planes ky = −0.51275 and +1.95 (a = 922).
        // Each wall's end edges carry the bevel through the wall: the
        // front wall's inner face (depth 37) is the shorter one at both ends
        // (−atan(3·0.51275 / 3) = −27.15°, −62.85°), the back wall's outer
        // face (depth 0) is (+27.15°, +62.85°).
        {"front wall longer at both ends", "DASHED", {0, 0, 27.15, -62.85},
         Obrys{{0, 0}, {1000, 0, {}, -62.85}, {1000, 40}, {0, 40, {}, -27.15}},
         Obrys{{18.97, 0}, {927.85, 0, {}, 62.85}, {927.85, 40}, {18.97, 40, {}, 27.15}},
         body2({{20.51, 0}, {922, 0}, {1000, 40}, {0, 40}}), u"šikmý rez: uhly 0° / 0° / 27.15° / -62.85°"_s},
        // Solid at the end: the front wall is the shorter one there, the
        // end plane x = 1000 − 1.95·y, parallel to the start's; there the
        // front wall's outer face is the shorter one, the back wall's inner.
        {"front wall shorter at the end", nullptr, {0, 0, 27.15, 62.85},
         Obrys{{0, 0}, {927.85, 0, {}, 62.85}, {927.85, 40}, {0, 40, {}, -27.15}},
         Obrys{{18.97, 0}, {1000, 0, {}, -62.85}, {1000, 40}, {18.97, 40, {}, 27.15}},
         body2({{20.51, 0}, {1000, 0}, {922, 40}, {0, 40}}), u"šikmý rez: uhly 0° / 0° / 27.15° / 62.85°"_s},
    };
    for (const auto& c : pripady) {
        Harok h;
        const double s = 5, c0 = 6 * 20.51 / 40 / s, c1 = 6 * 78.0 / 40 / s, ro = 6 / s;
        auto d = h.diel("1");
        d.ciara(c0, 0, 200 - c1, 0).ciara(c0, 8, 200 - c1, 8);
        d.ciara(0, ro, 0, 8 - ro).ciara(200, ro, 200, 8 - ro);
        d.ciara(0, ro, c0, 0).ciara(0, 8 - ro, c0, 8).ciara(200, ro, 200 - c1, 0).ciara(200, 8 - ro, 200 - c1, 8);
        d.ciara(20.51 / s, 0, 20.51 / s, 8, "DASHED").ciara(200 - 78 / s, 0, 200 - 78 / s, 8, c.koniec);
        h.kota_vod("1", 0, 200, -8, "1000");
        h.kota_zvi("1", 0, 8, -5, "40");
        h.znacka("1", "SHS40*3 ... 1000 Pos. 1", 100, 4);
        const Vysledok r = spracuj(h, "shs40_pokos.dxf", "SHS40*3", 1000, 5);
        dvojca(h, r, "SHS40*3", 1000, 5);

        EXPECT_EQ(r.dlzka, 1000) << c.pripad;
        EXPECT_EQ(r.uhly, c.uhly) << c.pripad;
        EXPECT_EQ(r.ak.keys(), (std::vector<QString>{u"v"_s, u"h"_s, u"o"_s, u"u"_s})) << c.pripad;
        if (r.ak.size() == 4) {
            EXPECT_EQ(r.ak.at(u"v"_s), c.v) << c.pripad;
            EXPECT_EQ(r.ak.at(u"h"_s), c.h) << c.pripad;
            EXPECT_EQ(r.ak.at(u"o"_s), c.o) << c.pripad;
            EXPECT_EQ(r.ak.at(u"u"_s), c.o) << c.pripad;
        }
        EXPECT_TRUE(r.ik.empty()) << c.pripad;
        EXPECT_TRUE(r.diery.empty()) << c.pripad;
        EXPECT_EQ(r.kontrola, QStringList{}) << c.pripad;
        EXPECT_EQ(r.varovania, QStringList{}) << c.pripad;
        EXPECT_EQ(r.info, QStringList{c.info}) << c.pripad;
    }
}

// TR 48.3×3.6 ladder rung, 14 + 1092 + 8 = 1114 long, at 1:5, both ends
// cut to sit on a stile: the side view draws each end as the chain of
// straight segments through the 16 points round the circumference (front
// and back halves coincide), on the circle of the stile. The deepest point
// on the axis is 14 in from the corner at the start and 8 at the end, so
// R2 = (d² + R²)/2d with R = 24.15: 27.829375 and 40.45140625.
TEST(PartSheets, Tr48RungWithSaddles) {
    Harok h;
    const double s = 5, R = 24.15 / s, L = 1114 / s;
    auto d = h.diel("1");
    // End 0 (x = 0 at the corners): the curve bulges into the part.
    auto sedlo = [&](double d_mm, bool zaciatok) {
        const double R2 = (d_mm * d_mm + 24.15 * 24.15) / (2 * d_mm) / s, dd = d_mm / s;
        std::vector<std::pair<double, double>> b;
        for (int k = 0; k <= 8; ++k) {
            const double y = -R * std::cos(k * std::numbers::pi / 8);
            const double hlbka = dd - R2 + std::sqrt(R2 * R2 - y * y);  // depth from the end, 0 at the corners
            b.emplace_back(zaciatok ? hlbka : L - hlbka, R + y);
        }
        b.front().first = zaciatok ? 0 : L, b.back().first = zaciatok ? 0 : L;
        for (std::size_t i = 0; i + 1 < b.size(); ++i) d.ciara(b[i].first, b[i].second, b[i + 1].first, b[i + 1].second);
    };
    d.ciara(0, 0, L, 0).ciara(0, 2 * R, L, 2 * R);
    sedlo(14, true);
    sedlo(8, false);
    h.kota_vod("1", 0, L, -8, "1114");
    h.kota_vod("1", 0, 14 / s, -4, "14");
    h.kota_vod("1", 14 / s, L - 8 / s, -4, "1092");
    h.kota_vod("1", L - 8 / s, L, -4, "8");
    h.kota_zvi("1", 0, 2 * R, -5, "48.3");
    h.znacka("1", "TR48.3*3.6 ... 1114 Pos. 1", 100, 4);
    const Vysledok r = spracuj(h, "tr48_priecka.dxf", "TR48.3*3.6", 1114, 5);
    dvojca(h, r, "TR48.3*3.6", 1114, 5);

    EXPECT_EQ(r.dlzka, 1114);
    EXPECT_EQ(r.uhly, ROVNE);  // saddle ends write no saw angle
    EXPECT_TRUE(r.ik.empty());
    EXPECT_TRUE(r.diery.empty());
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    // 2·27.83 and 2·40.45 (centre and radius kept to two decimals).
    EXPECT_EQ(r.info, QStringList{u"sedlo na rúru Ø55.66 / Ø80.9 (anpassen an) — obrys plášťa AK v NC1"_s});
    // The unrolled shell: y = 24.15·θ round the circumference (151.74),
    // θ = 0 on the generatrix seen at the axis height, where the saddle is
    // deepest. Each end follows its stile's circle, centre −13.83 and
    // 1114 + 32.45 on the axis: x = c ± √(R2² − (24.15·sin θ)²), to 0.01.
    ASSERT_EQ(r.ak.keys(), (std::vector<QString>{u"v"_s}));
    const Obrys& plast = r.ak.at(u"v"_s);
    ASSERT_GE(plast.size(), 2u * 9);
    EXPECT_EQ(plast.front(), drawing::diery::bod(14, 0, 0));
    EXPECT_EQ(plast[1], drawing::diery::bod(1106, 0, 0));
    double y_max = 0;
    for (const drawing::diery::Bod& b : plast) {
        const double t = b.y / 24.15, v = 24.15 * std::sin(t);
        const double x0 = -13.83 + std::sqrt(27.83 * 27.83 - v * v), x1 = 1114 + 32.45 - std::sqrt(40.45 * 40.45 - v * v);
        EXPECT_LE(std::min(std::abs(b.x - x0), std::abs(b.x - x1)), 0.01 + 1e-9) << b.x << " " << b.y;
        EXPECT_EQ(b.r, 0.0);
        y_max = std::max(y_max, b.y);
    }
    EXPECT_EQ(y_max, 151.74);  // π·48.3
}

// HEA 200 at 1:10 drawn broken, its far end cut skew in the web's plane
// (19 over the height of 190). The chain 100 + 700 + 97.8 does not add up to
// the listed length: the segment beyond the break (drawn 41…80.78) is placed
// by least squares between the "700" across the break (shift 90) and the
// listed length (shift L − 807.8), so its shift is the mean of the two. Listed
// 899.2: shift 90.7, every outline ends at 898.5 (0.7 short: more than the
// check's 0.5, within the production tolerance of 1), and the length becomes
// 898.5. Listed 900: shift 91.1, the outline ends 1.1 short, which the cut
// evaluation refuses; the listed length stays.
TEST(PartSheets, Hea200LengthAtTheOutlinesEnd) {
    const struct {
        double kusovnik, koniec, dlzka, diera;
        QStringList kontrola, varovania, info;
    } pripady[] = {
        {899.2, 898.5, 898.5, 800.7, {}, {},
         {u"pohľad 1: kresba a zaokrúhlené kóty sa líšia o 0.7 mm — poloha dier z presnej kresby (v tolerancii výroby)"_s,
          u"šikmý rez: uhly 0° / 5.71° / 0° / 0°"_s,
          u"dĺžka 898.5 = koniec obrysu v prelomenom pohľade (kusovník 899.2, kóty sa s ním nesčítajú — v tolerancii " u"výroby ±1 mm)"_s}},
        {900, 898.9, 900, 801.1, {u"šikmé rezy: dĺžka z obrysu 898.9 ≠ 900"_s},
         {u"pohľad 1: kresba a zaokrúhlené kóty sa líšia o 1.1 mm — poloha dier z presnej kresby, overiť"_s},
         {u"šikmý rez: uhly 0° / 5.71° / 0° / 0°"_s}},
    };
    for (const auto& c : pripady) {
        // The part mark states the listed length: only the drawing is off it.
        Harok h = hea200_prelomeny_sikmy("700", "1", QByteArray::number(c.kusovnik).constData());
        const Vysledok r = spracuj(h, "hea200_dlzka.dxf", "HEA200", c.kusovnik, 10);
        dvojca(h, r, "HEA200", c.kusovnik, 10);

        EXPECT_EQ(r.dlzka, c.dlzka) << c.kusovnik;
        EXPECT_EQ(r.uhly, (std::array<double, 4>{0, 5.71, 0, 0})) << c.kusovnik;
        // The web's end runs from the bottom corner 19 back to the top; each
        // flange's outline ends where the flange is longest: the bottom one
        // at its underside, the top one at its inner face (18 back), and the
        // end edge carries the bevel through the flange (5.71°: +, the top
        // flange's outer face the shorter, −, the bottom flange's inner one).
        const auto s_ukosom = [](Obrys o, double uk) {
            o[1].uk = uk;
            return o;
        };
        EXPECT_EQ(r.ak.keys(), (std::vector<QString>{u"v"_s, u"o"_s, u"u"_s})) << c.kusovnik;
        if (r.ak.size() == 3) {
            const double L = c.koniec;
            EXPECT_EQ(r.ak.at(u"v"_s), body2({{0, 0}, {L, 0}, {L - 19, 190}, {0, 190}})) << c.kusovnik;
            EXPECT_EQ(r.ak.at(u"o"_s), s_ukosom(body2({{0, 0}, {L - 18, 0}, {L - 18, 200}, {0, 200}}), 5.71))
                << c.kusovnik;
            EXPECT_EQ(r.ak.at(u"u"_s), s_ukosom(body2({{0, 0}, {L, 0}, {L, 200}, {0, 200}}), -5.71)) << c.kusovnik;
        }
        EXPECT_EQ(diery(r), (std::vector<DieraV>{{u"v"_s, 100, 95, 22}, {u"v"_s, c.diera, 95, 22}})) << c.kusovnik;
        EXPECT_TRUE(r.ik.empty());
        EXPECT_EQ(r.kontrola, c.kontrola) << c.kusovnik;
        EXPECT_EQ(r.varovania, c.varovania) << c.kusovnik;
        EXPECT_EQ(r.info, c.info) << c.kusovnik;
    }
}

// The HSS 51×51×4.8 of a real NC1 file (50.8 × 50.8 × 4.78, 2259.98 long),
// its front and back walls cut skew at both ends: 28.39 and 90.89 over the
// height of 50.8, the header's −29.202° and 60.798°. Drawn at 1:10 in one
// front view with dimensions to two decimals and run through the
// interpreter, the part comes back as the file holds it: the header angles
// to two decimals and the four wall outlines point for point (the top wall
// where it is longest, at its inner face 46.02 up: 28.39·46.02/50.8 = 25.72
// and 2259.98 − 90.89·46.02/50.8 = 2177.64).
TEST(PartSheets, Hss51SkewWallsAsTheRealFile) {
    VELBRANT_REQUIRE_FIXTURE(cesta, "TOPSTEELCAD/test-files/dstv/h5004.nc1");
    const nc1::Part subor = nc1::parse_file(cesta);
    const nc1::Header& hl = subor.header;
    ASSERT_EQ(hl.type_code, u"M"_s);
    const double L = hl.length, H = hl.height, w0 = 28.39, w1 = 90.89, s = 10;

    Harok h;
    auto d = h.diel("1");
    d.ciara(0, 0, L / s, 0).ciara(w0 / s, H / s, (L - w1) / s, H / s);
    d.ciara(0, 0, w0 / s, H / s).ciara(L / s, 0, (L - w1) / s, H / s);
    h.kota_vod("1", 0, L / s, -8, "2259.98");
    h.kota_vod("1", 0, w0 / s, H / s + 3, "28.39");
    h.kota_vod("1", (L - w1) / s, L / s, H / s + 3, "90.89");
    h.kota_zvi("1", 0, H / s, -5, "50.8");
    h.znacka("1", "HSS51X51X4.8 ... 2259.98 Pos. 1", 100, 2);
    const Pohlady vs = h.precitaj("h5004.dxf");
    Vysledok r = zaznam("HSS51X51X4.8", L);
    r.h = hl.height, r.b = hl.width, r.tw = hl.web_thickness, r.tf = hl.flange_thickness, r.r = hl.radius;
    tekla::diel::spracuj_diel(r, vs, s, 2);

    EXPECT_EQ(r.dlzka, L);
    EXPECT_EQ(r.uhly, (std::array<double, 4>{base::py::round(hl.angles[0], 2), base::py::round(hl.angles[1], 2), 0, 0}));
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, QStringList{u"šikmý rez: uhly -29.2° / 60.8° / 0° / 0°"_s});
    EXPECT_TRUE(r.ik.empty());
    EXPECT_TRUE(r.diery.empty());
    // The file writes its outlines closed and some of them clockwise: the
    // corners are compared as sets.
    const auto rohy = [](const auto& body) {
        std::vector<std::pair<double, double>> out;
        for (const auto& b : body) out.emplace_back(b.x, b.y);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    };
    ASSERT_EQ(r.ak.keys(), (std::vector<QString>{u"v"_s, u"h"_s, u"o"_s, u"u"_s}));
    for (const nc1::Contour& c : subor.contours) {
        if (c.kind != u"AK"_s) continue;
        ASSERT_TRUE(r.ak.contains(c.face)) << qPrintable(c.face);
        EXPECT_EQ(rohy(r.ak.at(c.face)), rohy(c.points)) << qPrintable(c.face);
    }
}

}  // namespace diel_harky_test
