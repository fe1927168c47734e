// Part sheets of sections written to DXF as a Tekla export writes them,
// read back by the view reader and run through the part drawing
// interpreter: an I-section with a flange notch through the web and a web
// window, a taper-flange channel measured narrower, a square hollow section
// with hidden crosses and a top view, an angle with crosses only and a bolt
// of the neighbouring part. Each asserts the record's contours, holes, cut
// angles, length and messages, worked out by hand from the drawing.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "tekla/diel/priprava.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "tekla/tests/diel_dvojca.hpp"
#include "tekla/tests/diel_harok.hpp"
#include "testsupport/qt_print.hpp"

namespace drawing::diery {
// Outline points print as (x, y, r) when a comparison fails.
static void PrintTo(const Bod& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ", " << (p.r ? std::to_string(*p.r) : "-") << ")";
}
}  // namespace drawing::diery

namespace diel_harky_profily_test {

using namespace tekla;
using namespace tekla::testy;
using namespace Qt::StringLiterals;

using drawing::testsupport::VzorkaVykresu;
using drawing::diery::Obrys;
using drawing::diery::Vysledok;

// IPE 200 × 1000 at 1:10 (h 200, b 100, tw 5.6, tf 8.5). The top flange is
// notched from its edge 60 deep over x 500–600, across the web band
// 47.2–52.8, and the web below it is cut away down to 120: the web view
// draws that as an opening 500–600 × 120–191.1 whose top lies 0.4 under the
// flange's inner face (200 − 8.5 = 191.5). A second opening 200–300 ×
// 60–140 touches no flange.
TEST(SectionSheets, Ipe200FlangeNotchThroughTheWebAndAWebWindow) {
    Harok h(200);
    auto w = h.diel("1");
    w.lomena({{0, 0}, {100, 0}, {100, 20}, {0, 20}}).ciara(0, 0.85, 100, 0.85).ciara(0, 19.15, 100, 19.15);
    w.lomena({{50, 12}, {60, 12}, {60, 19.11}, {50, 19.11}});
    // The flange notch's flanks across the flange, seen at its near edge.
    w.ciara(50, 19.15, 50, 20).ciara(60, 19.15, 60, 20);
    w.lomena({{20, 6}, {30, 6}, {30, 14}, {20, 14}});
    h.kota_vod("1", 0, 100, -8, "1000");
    h.kota_vod("1", 0, 20, -4, "200");
    h.kota_vod("1", 20, 30, -4, "100");
    h.kota_vod("1", 30, 50, -4, "200");
    h.kota_vod("1", 50, 60, -4, "100");
    h.kota_vod("1", 60, 100, -4, "400");
    h.kota_zvi("1", 0, 6, -5, "60");
    h.kota_zvi("1", 6, 12, -5, "60");
    h.kota_zvi("1", 12, 14, -5, "20");
    h.kota_zvi("1", 14, 20, -5, "60");
    h.znacka("1", "IPE200 ... 1000 Pos. 1", 80, 10);
    // The view from above, drawn below: the near (top) flange with its notch
    // from the edge at the bottom of the view, the web's hidden lines.
    auto t = h.diel("2");
    t.lomena({{0, -30}, {50, -30}, {50, -24}, {60, -24}, {60, -30}, {100, -30}, {100, -20}, {0, -20}});
    // Through the notch, the bottom flange's near edge.
    t.ciara(50, -30, 60, -30);
    t.ciara(0, -25.28, 50, -25.28, "DASHED").ciara(60, -25.28, 100, -25.28, "DASHED");
    t.ciara(0, -24.72, 50, -24.72, "DASHED").ciara(60, -24.72, 100, -24.72, "DASHED");
    h.kota_vod("2", 0, 100, -34, "1000");
    h.kota_vod("2", 0, 50, -32, "500");
    h.kota_vod("2", 50, 60, -32, "100");
    h.kota_vod("2", 60, 100, -32, "400");
    const Vysledok r = spracuj(h, "ipe200.dxf", "IPE200", 1000, 10);
    dvojca(h, r, "IPE200", 1000, 10);

    EXPECT_EQ(r.dlzka, 1000);
    EXPECT_EQ(r.uhly, ROVNE);
    // The top flange: the notch from its edge at y = b, 60 deep, into the
    // 100 wide outline. The web: the opening that reaches the flange and
    // meets the flange's notch (same x range within 0.6, 60 ≥ 52.8 − 0.6)
    // becomes a notch from the web's top edge, 200 − 120 = 80 deep.
    EXPECT_EQ(r.ak.keys(), (std::vector<QString>{u"o"_s, u"v"_s}));
    EXPECT_EQ(r.ak.at(u"o"_s), body({{0, 0, 0}, {1000, 0, 0}, {1000, 100, 0}, {600, 100, 0}, {600, 40, 0},
                                     {500, 40, 0}, {500, 100, 0}, {0, 100, 0}}));
    EXPECT_EQ(r.ak.at(u"v"_s), body({{0, 0, 0}, {1000, 0, 0}, {1000, 200, 0}, {600, 200, 0}, {600, 120, 0},
                                     {500, 120, 0}, {500, 200, 0}, {0, 200, 0}}));
    // The other opening stays the web's only inner contour.
    EXPECT_EQ(r.ik.keys(), std::vector<QString>{u"v"_s});
    EXPECT_EQ(r.ik.at(u"v"_s), std::vector<Obrys>{body({{200, 60, 0}, {300, 60, 0}, {300, 140, 0}, {200, 140, 0}})});
    EXPECT_TRUE(r.diery.empty());
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania,
              (QStringList{u"výrez v stojine x 500–600 siaha po pásnicu — pri prechode rúry má NC1 Tekly často aj otvor v " u"pásnici a stojinu otvorenú po okraj profilu; overiť na výkrese dielu"_s,
                           u"zárezy v okraji pásnice o: x 500–600 hĺbka 60 — rozsah a hĺbka odmerané z kresby, tvar " u"zárezu (roh, polomer) neoverený, over"_s}));
    EXPECT_EQ(r.info, (QStringList{u"výrez v stojine x 500–600, y 120–191.1 — IK v"_s,
                                   u"výrez v stojine x 200–300, y 60–140 — IK v"_s,
                                   u"zárezy v okraji pásnice o: x 500–600 hĺbka 60"_s,
                                   u"výrez v stojine + zárez pásnice cez stojinu → zárez od okraja v AK v (1×)"_s}));
}

// UNP 200 × 2000 at 1:10 (b 75, tw 8.5, tf 11.5), both flanges cut narrower
// along the whole length. The web view's 8 % slope lines, measured from the
// outer lines: the top flange's at t 9.84 and 14.16 (4.32 apart: 8.5 + 4.32
// / 0.08 = 62.5), the bottom flange's at 8.84 and 13.76 (4.92 apart: 8.5 +
// 4.92 / 0.08 = 70). Both widths differ from 75 by more than 1.0: each
// flange becomes a rectangle of its width over the length, "o" first.
TEST(SectionSheets, Unp200SlopeLinesOfANarrowerFlange) {
    Harok h(200);
    auto w = h.diel("1");
    w.lomena({{0, 0}, {200, 0}, {200, 20}, {0, 20}});
    w.ciara(0, 0.884, 200, 0.884).ciara(0, 1.376, 200, 1.376);
    w.ciara(0, 18.584, 200, 18.584).ciara(0, 19.016, 200, 19.016);
    h.diery("1", {{20, 10}, {180, 10}}, 2.2);
    h.kota_vod("1", 0, 200, -8, "2000");
    h.kota_vod("1", 0, 20, -4, "200");
    h.kota_vod("1", 20, 180, -4, "1600");
    h.kota_vod("1", 180, 200, -4, "200");
    h.kota_zvi("1", 0, 10, -5, "100");
    h.kota_zvi("1", 10, 20, -5, "100");
    h.znacka("1", "UNP200 ... 2000 Pos. 1", 100, 12);
    const Vysledok r = spracuj(h, "unp200.dxf", "UNP200", 2000, 10);
    dvojca(h, r, "UNP200", 2000, 10);

    EXPECT_EQ(r.dlzka, 2000);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_EQ(r.ak.keys(), (std::vector<QString>{u"o"_s, u"u"_s}));
    if (r.ak.contains(u"o"_s)) {
        EXPECT_EQ(r.ak.at(u"o"_s), body({{0, 0, 0}, {2000, 0, 0}, {2000, 62.5, 0}, {0, 62.5, 0}}));
    }
    if (r.ak.contains(u"u"_s)) {
        EXPECT_EQ(r.ak.at(u"u"_s), body({{0, 0, 0}, {2000, 0, 0}, {2000, 70, 0}, {0, 70, 0}}));
    }
    EXPECT_TRUE(r.ik.empty());
    EXPECT_EQ(diery(r), (std::vector<DieraV>{{u"v"_s, 200, 100, 22}, {u"v"_s, 1800, 100, 22}}));
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, (QStringList{u"UNP: pásnica o zúžená na šírku 62.5 (z čiar sklonu 8 % v čelnom pohľade)"_s,
                                   u"UNP: pásnica u zúžená na šírku 70 (z čiar sklonu 8 % v čelnom pohľade)"_s}));
}

// SHS 100×5 × 1000 at 1:10. The front view draws two holes as hidden
// crosses (arms out to 2.2: Ø22); the view from above, drawn below it,
// shows the first hole's edges (22 apart) in both walls and the second's in
// the back wall only, the wall next to the front view. Each wall whose
// edges give a diameter within 1.0 of the cross's gets the hole, the front
// wall first; no message, as the top view settles every cross.
TEST(SectionSheets, Shs100HiddenCrossesAndATopView) {
    Harok h(200);
    auto f = h.diel("1");
    f.lomena({{0, 0}, {100, 0}, {100, 10}, {0, 10}}).ciara(0, 0.5, 100, 0.5, "DASHED").ciara(0, 9.5, 100, 9.5, "DASHED");
    h.krize("1", {{30, 5}, {70, 5}}, 0.3, 2.2);
    h.kota_vod("1", 0, 100, -8, "1000");
    h.kota_vod("1", 0, 30, -4, "300");
    h.kota_vod("1", 30, 70, -4, "400");
    h.kota_vod("1", 70, 100, -4, "300");
    h.kota_zvi("1", 0, 5, -5, "50");
    h.kota_zvi("1", 5, 10, -5, "50");
    h.znacka("1", "SHS100*5 ... 1000 Pos. 1", 50, 12);
    auto t = h.diel("2");
    t.lomena({{0, -22}, {100, -22}, {100, -12}, {0, -12}}).ciara(0, -21.5, 100, -21.5, "DASHED").ciara(0, -12.5, 100, -12.5, "DASHED");
    h.hrany_diery("2", 30, 2.2, -22, -21.5);
    h.hrany_diery("2", 30, 2.2, -12.5, -12);
    h.hrany_diery("2", 70, 2.2, -12.5, -12);
    h.kota_vod("2", 0, 100, -26, "1000");
    const Vysledok r = spracuj(h, "shs100.dxf", "SHS100*5", 1000, 10);
    dvojca(h, r, "SHS100*5", 1000, 10);

    EXPECT_EQ(r.dlzka, 1000);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_TRUE(r.ak.empty());
    EXPECT_TRUE(r.ik.empty());
    EXPECT_EQ(diery(r), (std::vector<DieraV>{{u"v"_s, 300, 50, 22}, {u"h"_s, 300, 50, 22}, {u"h"_s, 700, 50, 22}}));
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, QStringList{});
}

// L 100×10 × 600 at 1:5, its holes drawn as crosses only, the mark "2*D22",
// and a bolt of the neighbouring part beyond the part's end (x 130 > 120),
// drawn as a cross or as a circle. The part's own crosses are its holes either
// way, their diameter the marked 22 (no estimate warning): a circle of the
// other part must not make the part's crosses count as bolt symbols without
// holes. The neighbour's cross lies wholly outside the view (130 − 1.1 >
// 120.05) and is named as another part's hole, Ø 2 × 1.1 × 5 = 11; its circle
// is left out by the view pass with its own note.
TEST(SectionSheets, L100CrossesOnlyAndANeighboursBolt) {
    const struct {
        const char* popis;
        bool kruh;
        QString poznamka;
    } pripady[] = {
        {"neighbour's bolt as a cross", false, u"pohľad 1: kružnica Ø11 mimo dielu — diera iného dielu spoja"_s},
        {"neighbour's bolt as a circle", true, u"pohľad 1: 1 dier za koncom dielu (iný diel spoja) — vynechané"_s},
    };
    for (const auto& p : pripady) {
        Harok h(200);
        auto d = h.diel("1");
        d.lomena({{0, 0}, {120, 0}, {120, 20}, {0, 20}}).ciara(0, 2, 120, 2, "DASHED");
        h.krize("1", {{10, 11}, {110, 11}}, 0.5, 2.2);
        if (p.kruh)
            h.diery("1", {{130, 11}}, 2.2);
        else
            h.krize("1", {{130, 11}}, 0.5, 2.2);
        h.kota_vod("1", 0, 120, -8, "600");
        h.kota_vod("1", 0, 10, -4, "50");
        h.kota_vod("1", 10, 110, -4, "500");
        h.kota_vod("1", 110, 120, -4, "50");
        h.kota_zvi("1", 0, 11, -5, "55");
        h.kota_zvi("1", 11, 20, -5, "45");
        h.znacka("1", "L100*10 ... 600 Pos. 1", 60, 15);
        h.znacka("1", "2*D22", 10, 11);
        const Vysledok r = spracuj(h, "l100b.dxf", "L100*10", 600, 5);
        dvojca(h, r, "L100*10", 600, 5);

        EXPECT_EQ(r.dlzka, 600) << p.popis;
        EXPECT_EQ(r.uhly, ROVNE) << p.popis;
        EXPECT_TRUE(r.ak.empty()) << p.popis;
        EXPECT_TRUE(r.ik.empty()) << p.popis;
        EXPECT_EQ(diery(r), (std::vector<DieraV>{{u"v"_s, 50, 55, 22}, {u"v"_s, 550, 55, 22}})) << p.popis;
        EXPECT_EQ(r.kontrola, QStringList{}) << p.popis;
        EXPECT_EQ(r.varovania, QStringList{}) << p.popis;
        EXPECT_EQ(r.info, (QStringList{tekla::diel::LEN_KRIZIKOM_POZNAMKA, p.poznamka})) << p.popis;
    }
}

// A plate 10 × 200 × 400 at 1:5 with a window 100 × 50 (x 150–250, y 75–125)
// drawn as four solid lines inside its outline, one part block: the tracer
// takes the window as the face's inner contour.
TEST(SectionSheets, PlateWindowFromASinglePartBlock) {
    Harok h(200);
    auto p = h.diel("1");
    p.lomena({{0, 0}, {80, 0}, {80, 40}, {0, 40}}).lomena({{30, 15}, {50, 15}, {50, 25}, {30, 25}});
    h.kota_vod("1", 0, 80, -8, "400");
    h.kota_vod("1", 0, 30, -4, "150");
    h.kota_vod("1", 30, 50, -4, "100");
    h.kota_vod("1", 50, 80, -4, "150");
    h.kota_zvi("1", 0, 15, -5, "75");
    h.kota_zvi("1", 15, 25, -5, "50");
    h.kota_zvi("1", 25, 40, -5, "75");
    h.znacka("1", "PL10*200 ... 400 Pos. 1", 60, 35);
    const Vysledok r = spracuj(h, "plech_okno.dxf", "PL10*200", 400, 5);
    dvojca(h, r, "PL10*200", 400, 5);

    EXPECT_EQ(r.dlzka, 400);
    EXPECT_EQ(r.uhly, ROVNE);
    EXPECT_TRUE(r.ak.empty());
    EXPECT_EQ(r.ik.keys(), std::vector<QString>{u"v"_s});
    if (r.ik.contains(u"v"_s)) {
        EXPECT_EQ(r.ik.at(u"v"_s), std::vector<Obrys>{body({{150, 75, 0}, {250, 75, 0}, {250, 125, 0}, {150, 125, 0}})});
    }
    EXPECT_TRUE(r.diery.empty());
    EXPECT_EQ(r.kontrola, QStringList{});
    EXPECT_EQ(r.varovania, QStringList{});
    EXPECT_EQ(r.info, QStringList{});
}

}  // namespace diel_harky_profily_test
