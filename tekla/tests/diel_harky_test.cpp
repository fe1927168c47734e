// Small Tekla-style part sheets written to DXF, read back by the view
// reader and run through the part drawing interpreter: the record's
// contours, holes, cut angles, length and messages.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "drawing/dxf_diely.hpp"
#include "drawing/dxf_diery.hpp"
#include "drawing/tests/vzorka_vykresu.hpp"
#include "tekla/diel/priprava.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/tekla_pohlady.hpp"

using namespace tekla;
using drawingtest::VzorkaVykresu;
using dxf_diery::Vysledok;

namespace {

QString q(const char* s) { return QString::fromUtf8(s); }

// A Tekla sheet: every object block inserted into model space at the
// origin, as the export does; lines of a part block may carry a line type.
struct Harok {
    VzorkaVykresu v;
    int id = 100;

    dxf::BaseLayout& objekt(const char* typ, const QString& vid) {
        const QString meno = QStringLiteral("%1-1-%2 - %3").arg(q(typ)).arg(++id).arg(vid);
        auto& b = v.blok(meno);
        v.vloz(v.model(), meno);
        return b;
    }
    // One part block of view `vid`.
    struct Diel {
        Harok& h;
        dxf::BaseLayout& b;
        Diel& ciara(double x1, double y1, double x2, double y2, const char* lt = nullptr) {
            if (lt)
                h.v.ciara_typ(b, x1, y1, x2, y2, q("0"), q(lt));
            else
                h.v.ciara(b, x1, y1, x2, y2);
            return *this;
        }
        Diel& obdlznik(double x0, double y0, double x1, double y1, const char* lt = nullptr) {
            return ciara(x0, y0, x1, y0, lt).ciara(x1, y0, x1, y1, lt).ciara(x1, y1, x0, y1, lt).ciara(x0, y1, x0, y0, lt);
        }
    };
    Diel diel(const char* vid) { return Diel{*this, objekt("Part", q(vid))}; }
    // A bolt group of circles of diameter d.
    void diery(const char* vid, const std::vector<std::pair<double, double>>& stredy, double d) {
        auto& b = objekt("Bolt", q(vid));
        for (const auto& [x, y] : stredy) v.kruh(b, x, y, d / 2);
    }
    // A bolt group drawn as crosses only (arms from `od` to `po` out).
    void krize(const char* vid, const std::vector<std::pair<double, double>>& stredy, double od, double po) {
        auto& b = objekt("Bolt", q(vid));
        for (const auto& [x, y] : stredy) {
            v.ciara(b, x, y - po, x, y - od);
            v.ciara(b, x, y + od, x, y + po);
            v.ciara(b, x - po, y, x - od, y);
            v.ciara(b, x + od, y, x + po, y);
        }
    }
    void kota_vod(const char* vid, double xa, double xb, double y, const char* text) {
        auto& k = objekt("StraightDimension", q(vid));
        v.ciara(k, xa, y, xb, y);
        v.ciara(k, xa, y - 1, xa, y + 1);
        v.ciara(k, xb, y - 1, xb, y + 1);
        v.text_na(k, q(text), (xa + xb) / 2, y + 0.5);
    }
    void kota_zvi(const char* vid, double ya, double yb, double x, const char* text) {
        auto& k = objekt("StraightDimension", q(vid));
        v.ciara(k, x, ya, x, yb);
        v.ciara(k, x - 1, ya, x + 1, ya);
        v.ciara(k, x - 1, yb, x + 1, yb);
        v.text_na(k, q(text), x - 0.5, (ya + yb) / 2, 90);
    }
    void znacka(const char* vid, const char* text, double x, double y) {
        auto& m = objekt("Mark", q(vid));
        v.text_na(m, q(text), x + 5, y + 5);
        v.ciara(m, x, y, x + 5, y + 5);
    }

    Pohlady precitaj(const char* subor) {
        static QTemporaryDir dir;
        const QString cesta = dir.filePath(q(subor));
        v.uloz(cesta);
        return nacitaj_pohlady(*drawing::dxf_diely::nacitaj(cesta), {});
    }
};

// The record the driver hands over: position, count, section and its
// catalogue sizes, the listed length.
Vysledok zaznam(const char* profil, double dlzka) {
    Vysledok r(q("1"), 1, q(profil), dlzka);
    const auto rez = dxf_diery::prierez(q(profil));
    EXPECT_TRUE(rez) << profil;
    if (rez) {
        r.kod = rez->kod;
        r.h = rez->h, r.b = rez->b, r.tw = rez->tw, r.tf = rez->tf, r.r = rez->r;
    }
    return r;
}

}  // namespace

namespace {

using dxf_diery::Obrys;

Vysledok spracuj(Harok& h, const char* subor, const char* profil, double dlzka, double mierka) {
    const Pohlady vs = h.precitaj(subor);
    Vysledok r = zaznam(profil, dlzka);
    tekla::diel::spracuj_diel(r, vs, mierka);
    return r;
}

Obrys body(std::initializer_list<std::array<double, 3>> b) {
    Obrys o;
    for (const auto& [x, y, r] : b) o.push_back(dxf_diery::bod(x, y, r));
    return o;
}
struct DieraV {
    QString plocha;
    double x, y, d;
    friend bool operator==(const DieraV&, const DieraV&) = default;
};
std::vector<DieraV> diery(const Vysledok& r) {
    std::vector<DieraV> out;
    for (const auto& d : r.diery) out.push_back({d.plocha, d.x, d.y, d.d});
    return out;
}

const std::array<double, 4> ROVNE{0, 0, 0, 0};

}  // namespace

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
    d2.ciara(5, 44.285, 100, 44.285, "DASHED").ciara(5, 44.815, 100, 44.815, "DASHED");
    h.kota_vod("2", 0, 100, 52, "1000");
    const Vysledok r = spracuj(h, "ipe180.dxf", "IPE180", 1000, 10);

    EXPECT_EQ(r.dlzka, 1000);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_EQ(r.ak.keys(), (std::vector<QString>{q("v"), q("o"), q("u")}));
    EXPECT_EQ(r.ak.at(q("v")), body({{0, 0, 0}, {1000, 0, 0}, {1000, 180, 0}, {50, 180, 0}, {50, 150, 0}, {0, 150, 0}}));
    EXPECT_EQ(r.ak.at(q("o")), body({{50, 0, 0}, {1000, 0, 0}, {1000, 91, 0}, {50, 91, 0}}));
    EXPECT_EQ(r.ak.at(q("u")), body({{0, 0, 0}, {1000, 0, 0}, {1000, 91, 0}, {0, 91, 0}}));
    EXPECT_TRUE(r.ik.empty());
    EXPECT_EQ(diery(r), (std::vector<DieraV>{{q("v"), 200, 90, 22}, {q("v"), 800, 90, 22}}));
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, (QStringList{q("zárezy z okraja stojiny: x 0–50 hĺbka 30"), q("výrez/zárez — obrys AK v NC1")}));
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

    EXPECT_EQ(r.dlzka, 900);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_TRUE(r.ak.empty());
    EXPECT_TRUE(r.ik.empty());
    EXPECT_EQ(diery(r), (std::vector<DieraV>{{q("v"), 100, 95, 22}, {q("v"), 800, 95, 22}}));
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

    EXPECT_EQ(r.dlzka, 800);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_TRUE(r.ak.empty());
    EXPECT_EQ(r.ik.keys(), std::vector<QString>{q("v")});
    EXPECT_EQ(r.ik.at(q("v")), (std::vector<Obrys>{body({{370, 50, 0}, {430, 50, 20}, {450, 70, 0}, {450, 90, 20},
                                                        {430, 110, 0}, {370, 110, 20}, {350, 90, 0}, {350, 70, 20}})}));
    EXPECT_TRUE(r.diery.empty());
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, QStringList{q("výrez v stojine x 350–450, y 50–110 (oblúky R20) — IK v")});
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

    EXPECT_EQ(r.dlzka, 600);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_TRUE(r.ak.empty());
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, (QStringList{q("x=50: skrytá diera (krížik) — Ø12.5 odhadnutý z krížika, overiť"),
                                        q("x=550: skrytá diera (krížik) — Ø12.5 odhadnutý z krížika, overiť")}));
    // No side view shows a bolt axis, so both crosses stay holes, and the
    // arms of the crosses themselves are never taken for an axis.
    EXPECT_EQ(diery(r), (std::vector<DieraV>{{q("v"), 50, 55, 12.5}, {q("v"), 550, 55, 12.5}}));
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

    EXPECT_EQ(r.dlzka, 1000);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_EQ(r.ak.keys(), (std::vector<QString>{q("v"), q("h"), q("o"), q("u")}));
    const Obrys stena = body({{0, 0, 0}, {1000, 0, 0}, {1000, 50, 0}, {120, 50, 0}, {120, 45, 0}, {0, 45, 0}});
    EXPECT_EQ(r.ak.at(q("v")), stena);
    EXPECT_EQ(r.ak.at(q("h")), stena);
    EXPECT_EQ(r.ak.at(q("o")), body({{120, 0, 0}, {1000, 0, 0}, {1000, 50, 0}, {120, 50, 0}}));
    EXPECT_EQ(r.ak.at(q("u")), body({{0, 0, 0}, {1000, 0, 0}, {1000, 50, 0}, {0, 50, 0}}));
    EXPECT_TRUE(r.ik.empty());
    EXPECT_TRUE(r.diery.empty());
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, QStringList{q("výrez pri konci jäkla: začiatok po x=120 — obrys AK v NC1")});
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

    EXPECT_EQ(r.dlzka, 3000);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_EQ(r.ak.keys(), std::vector<QString>{q("u")});
    EXPECT_EQ(r.ak.at(q("u")), body({{3000, 20, 0}, {3000, 180, 0}, {0, 180, 0}, {0, 20, 0}}));
    EXPECT_TRUE(r.ik.empty());
    EXPECT_TRUE(r.diery.empty());
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, QStringList{q("pásnica u zúžená po celej dĺžke na y 20…180 (pozdĺžne hrany v pohľade na pásnicu) — obrys AK")});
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

    EXPECT_EQ(r.dlzka, 400);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_EQ(r.ak.keys(), std::vector<QString>{q("v")});
    EXPECT_EQ(r.ak.at(q("v")), body({{0, 0, 0}, {400, 0, 0}, {400, 150, 0}, {350, 200, 0}, {50, 200, 0}, {0, 150, 0}}));
    EXPECT_TRUE(r.ik.empty());
    EXPECT_EQ(diery(r), (std::vector<DieraV>{{q("v"), 100, 100, 18}, {q("v"), 300, 100, 18}}));
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, QStringList{q("tvarovaný plech (skosený roh / zárez) — obrys AK v NC1")});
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

    EXPECT_EQ(r.dlzka, 99.9);
    EXPECT_EQ(r.h, 99.9);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_EQ(r.ak.keys(), std::vector<QString>{q("v")});
    if (r.ak.contains(q("v"))) EXPECT_EQ(r.ak.at(q("v")), body({{0, 49.95, 49.95}, {99.9, 49.95, 49.95}}));
    EXPECT_TRUE(r.ik.empty());
    EXPECT_TRUE(r.diery.empty());
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, QStringList{q("kotúč Ø99.9 (záslepka) — obrys AK dva polkruhy ako Tekla; kusovník 100")});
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

    EXPECT_EQ(r.dlzka, 1500);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_EQ(r.ak.keys(), std::vector<QString>{q("o")});
    if (r.ak.contains(q("o"))) EXPECT_EQ(r.ak.at(q("o")), body({{0, 0, 0}, {1500, 0, 0}, {1500, 70.1, 0}, {0, 70.1, 0}}));
    EXPECT_TRUE(r.ik.empty());
    EXPECT_TRUE(r.diery.empty());
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, QStringList{q("UNP: pásnica o zúžená na šírku 70.1 (z čiar sklonu 8 % v čelnom pohľade)")});
}
