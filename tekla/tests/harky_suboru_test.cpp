// The split of a file into its sheets (tekla/harky_suboru): frames read as
// the sheets' bounds where they stand, whatever stands nearer another
// sheet's drawing, and the work of the split growing with the objects, not
// with objects times sheets.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "tekla/harky_suboru.hpp"

namespace harky_suboru_test {

namespace {

namespace hs = tekla::harky_suboru;

// `pocet` sheets in a row, each in its frame 1000 wide with 2 mm between
// the frames: two parts' drawings, the first in a box of its own, a figure
// standing right of the second part at the frame's edge (nearer the next
// sheet's first part than its own part) and a title block of no scale. Returns the objects and each
// one's sheet.
struct Subor {
    std::vector<hs::Polozka> polozky;
    std::vector<int> harky;
    std::vector<hs::Obdlznik> ramy;
};
Subor harky_v_rade(int pocet) {
    Subor s;
    const auto pridaj = [&](int h, hs::Obdlznik o, hs::Rola r) {
        s.polozky.push_back({o, r, -1, QString()});
        s.harky.push_back(h);
    };
    for (int h = 0; h < pocet; ++h) {
        const double x = 1002.0 * h;
        s.ramy.push_back({x, 0, x + 1000, 700});
        s.ramy.push_back({x + 0.5, 250, x + 290, 450});  // a box round the first view: no sheet
        pridaj(h, {x + 1, 300, x + 200, 350}, hs::Rola::diel);
        pridaj(h, {x + 300, 300, x + 980, 350}, hs::Rola::diel);
        pridaj(h, {x + 985, 300, x + 999.5, 350}, hs::Rola::ine);  // 5 from its part, 3.5 from the next
        pridaj(h, {x + 700, 10, x + 990, 80}, hs::Rola::tabulka);
        for (int i = 0; i < 20; ++i) pridaj(h, {x + 10 + 40.0 * i, 400, x + 40 + 40.0 * i, 420}, hs::Rola::ine);
    }
    return s;
}

}  // namespace

// Each object goes to the frame it stands in, the figure at the frame's
// edge too; and a file of four times the sheets takes at most six times the
// work (the work a bounded count per object).
TEST(SheetsOfAFile, EachObjectGoesToTheFrameItStandsInAtWorkThatGrowsWithTheObjects) {
    std::vector<std::size_t> krokov;
    for (const int pocet : {4, 16, 64}) {
        SCOPED_TRACE(pocet);
        const Subor s = harky_v_rade(pocet);
        const hs::Rozdelenie r = hs::rozdel(s.polozky, {}, s.ramy);
        ASSERT_EQ(r.nerozhodnute, QString());
        ASSERT_EQ(r.pocet(), std::size_t(pocet));
        EXPECT_EQ(r.harok, s.harky);
        EXPECT_LE(r.krokov, 40 * s.polozky.size());
        krokov.push_back(r.krokov);
    }
    EXPECT_LE(krokov[1], 6 * krokov[0]);
    EXPECT_LE(krokov[2], 6 * krokov[1]);
}

// One sheet with no frame round it, each of its two views in a box of its
// own (the title block and the list outside both): the boxes are no sheets,
// and the file is one.
TEST(SheetsOfAFile, BoxesRoundViewsAreNoSheets) {
    std::vector<hs::Polozka> p = {{hs::Obdlznik{10, 300, 200, 350}, hs::Rola::diel, -1, {}},
                                  {hs::Obdlznik{400, 300, 600, 350}, hs::Rola::diel, -1, {}},
                                  {hs::Obdlznik{700, 10, 990, 80}, hs::Rola::tabulka, -1, {}}};
    const hs::Rozdelenie r = hs::rozdel(p, {}, {{0, 250, 300, 450}, {350, 250, 650, 450}});
    EXPECT_EQ(r.nerozhodnute, QString());
    EXPECT_EQ(r.pocet(), 0u);
}

// Frames that share an area, or one frame drawn over the other: the split
// is not decided and says so.
TEST(SheetsOfAFile, FramesDrawnOverEachOtherLeaveTheSplitUndecided) {
    Subor s = harky_v_rade(2);
    s.ramy[2].x0 -= 10;  // the second sheet's frame (each sheet's frame, then its view's box)
    const hs::Rozdelenie r = hs::rozdel(s.polozky, {}, s.ramy);
    EXPECT_TRUE(r.nerozhodnute.contains(u"dva rámy výkresu cez seba")) << r.nerozhodnute.toStdString();
    EXPECT_TRUE(r.nerozhodnute.endsWith(hs::NEROZDELENY));
}

}  // namespace harky_suboru_test
