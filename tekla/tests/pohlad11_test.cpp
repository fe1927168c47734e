// The view model of a Tekla view: extent, gaps, breaks, break symbols,
// segments, dimensions and node tables.

#include <gtest/gtest.h>

#include "tekla/pohlad11.hpp"
#include "tekla/pohlad11_detail.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace pohlad11_test {

using namespace tekla;
using namespace tekla::zahlbenia;

namespace {

// An empty line type counts as solid, so a line built without lt belongs to the outline; pass
// "DASHED" or an axis type to keep it out.
Ciara pohlad11_ln(double x1, double y1, double x2, double y2, const char* lt = "") {
    return {x1, y1, x2, y2, QString::fromLatin1(lt)};
}

// A plate outline 0..200 × 0..20 whose bottom and top edges are
// interrupted at the given gaps; ends closed by verticals.
std::vector<Ciara> obrys(const std::vector<Medzera>& dole, const std::vector<Medzera>& hore, double X1 = 200) {
    std::vector<Ciara> out;
    // Bottom edge at y = 0 first, then the top at y = 20. A gap list {{100, 101}} turns one edge
    // into the pieces 0..100 and 101..200.
    for (const auto& [y, gaps] : {std::pair{0.0, dole}, std::pair{20.0, hore}}) {
        // x holds the end of the last gap, so the gaps must come ascending and apart; otherwise a
        // piece would run backwards over its neighbour.
        double x = 0;
        for (const Medzera& g : gaps) {
            out.push_back(pohlad11_ln(x, y, g.first, y));
            x = g.second;
        }
        // The piece after the last gap, or the whole edge 0..X1 when the list is empty.
        out.push_back(pohlad11_ln(x, y, X1, y));
    }
    out.push_back(pohlad11_ln(0, 0, 0, 20));
    out.push_back(pohlad11_ln(X1, 0, X1, 20));
    return out;
}

// The lines are taken by value, so a test can keep its own list and compare it with v.segs after
// the model has changed the view.
TPohlad pohlad11_pohlad(std::vector<Ciara> segs) {
    TPohlad v;
    v.vid = QStringLiteral("3");
    v.segs = std::move(segs);
    return v;
}

TEST(ViewModel, LineTypes) {
    // Case is ignored, and an empty, by-layer or by-block type counts as solid.
    for (const char* lt : {"", "CONTINUOUS", "continuous", "ByLayer", "BYBLOCK"}) EXPECT_TRUE(_plna(lt)) << lt;
    // The whole name has to match: CONTINUOUS2 is not solid although it begins with CONTINUOUS.
    for (const char* lt : {"DASHED", "HIDDEN", "CONTINUOUS2"}) EXPECT_FALSE(_plna(lt)) << lt;
    for (const char* lt : {"DASHDOT3", "center", "CENTER2"}) EXPECT_TRUE(_os(lt)) << lt;
    // DASHDOT is no axis type although DASHDOT3 is, so the axis test cannot be a plain prefix
    // match on DASHDOT.
    for (const char* lt : {"DASHDOT", "", "DOT"}) EXPECT_FALSE(_os(lt)) << lt;
}

TEST(ViewModel, ExtentOverSolidLinesAndArcExtremes) {
    // An arc widens the extent by its ends and by those of the directions 0, 90, 180 and 270 it
    // passes. The half arc passes 270, so Y0 = -3 - 5 = -8, though both its ends lie at y = -3.
    // The arc from 350 to 10 passes 0 and reaches 210 + 5 = 215. The one from 100 to 170 stops
    // before 180, so its end counts: -1 + cos 170° = -1.98481, not -2.
    const struct {
        const char* pripad;
        Obluk o;
        double X0, X1, Y0, Y1;
    } cases[] = {
        {"a half arc through 270", {100, -3, 5, 180, 360}, 0, 200, -8, 20},
        {"across 0, from 350 to 10", {210, 10, 5, 350, 10}, 0, 215, 0, 20},
        {"a full circle as equal angles", {100, 25, 2, 30, 30}, 0, 200, 0, 27},
        {"start and end only", {-1, 10, 1, 100, 170}, -1.98481, 200, 0, 20},
    };
    for (const auto& c : cases) {
        TPohlad v = pohlad11_pohlad(obrys({}, {}));
        v.segs.push_back(pohlad11_ln(-50, 5, 250, 5, "DASHED"));  // not solid: no extent
        v.arcs = {c.o};
        const Pohlad11 p(v, 1.0);
        EXPECT_NEAR(p.X0, c.X0, 1e-5) << c.pripad;
        EXPECT_NEAR(p.X1, c.X1, 1e-5) << c.pripad;
        EXPECT_NEAR(p.Y0, c.Y0, 1e-5) << c.pripad;
        EXPECT_NEAR(p.Y1, c.Y1, 1e-5) << c.pripad;
    }
    // Nothing solid to measure, or no usable scale: refused, not divided by.
    TPohlad prazdny = pohlad11_pohlad({pohlad11_ln(0, 0, 10, 0, "DASHED")});
    EXPECT_THROW({ Pohlad11 p(prazdny, 1.0); }, ChybaPohladu);
    TPohlad v = pohlad11_pohlad(obrys({}, {}));
    // NaN compares false with everything, so a check for s <= 0 alone would let it through.
    for (double s : {0.0, -10.0, std::nan("")}) EXPECT_THROW({ Pohlad11 p(v, s); }, ChybaPohladu) << s;
}

TEST(ViewModel, GapsAlongAnEdge) {
    // The cases bracket both limits of a narrow gap: 0.125 is too small and 0.25 enough, 12 still
    // counts and 12.5 no longer does. Strokes close a gap only when together they cover it; with
    // 50.3..50.5 left bare, the gap comes back whole as 50..51, not cut down to the bare part.
    const struct {
        const char* pripad;
        std::vector<Ciara> hrana;
        std::vector<Medzera> medzery;
    } cases[] = {
        {"0.25 wide counts", {pohlad11_ln(0, 0, 50, 0), pohlad11_ln(50.25, 0, 200, 0)}, {{50, 50.25}}},
        {"0.125 wide does not", {pohlad11_ln(0, 0, 50, 0), pohlad11_ln(50.125, 0, 200, 0)}, {}},
        {"12 wide counts", {pohlad11_ln(0, 0, 50, 0), pohlad11_ln(62, 0, 200, 0)}, {{50, 62}}},
        {"12.5 wide is no narrow gap", {pohlad11_ln(0, 0, 50, 0), pohlad11_ln(62.5, 0, 200, 0)}, {}},
        {"short strokes close it",
         {pohlad11_ln(0, 0, 50, 0), pohlad11_ln(51, 0, 200, 0), pohlad11_ln(49.9, 0, 50.3, 0), pohlad11_ln(50.3, 0, 50.75, 0), pohlad11_ln(50.75, 0, 51, 0)},
         {}},
        {"a hole in the strokes leaves it",
         {pohlad11_ln(0, 0, 50, 0), pohlad11_ln(51, 0, 200, 0), pohlad11_ln(49.9, 0, 50.3, 0), pohlad11_ln(50.5, 0, 51, 0)},
         {{50, 51}}},
        {"strokes ending 0.02 short still close it",
         {pohlad11_ln(0, 0, 50, 0), pohlad11_ln(51, 0, 200, 0), pohlad11_ln(49.75, 0, 50.25, 0), pohlad11_ln(50.25, 0, 50.5, 0), pohlad11_ln(50.5, 0, 50.99, 0)},
         {}},
        {"an overlap is no gap", {pohlad11_ln(0, 0, 60, 0), pohlad11_ln(50, 0, 200, 0)}, {}},
        {"a line at another height is ignored", {pohlad11_ln(0, 0, 50, 0), pohlad11_ln(50, 0.5, 200, 0.5), pohlad11_ln(51, 0, 200, 0)},
         {{50, 51}}},
    };
    for (const auto& c : cases) {
        std::vector<Ciara> segs = c.hrana;
        // An unbroken top edge gives the view its height, so the edge at 0 is the only one with
        // gaps.
        segs.push_back(pohlad11_ln(0, 20, 200, 20));
        TPohlad v = pohlad11_pohlad(segs);
        const Pohlad11 p(v, 1.0);
        // The argument is the height of the edge in drawing units; lines at 0.5 play no part in
        // the answer for 0.
        EXPECT_EQ(p.medzery(0.0), c.medzery) << c.pripad;
    }
}

TEST(ViewModel, WhichInterruptionsAreBreaks) {
    const Medzera m{100, 101};
    const Medzera vedla{100.5, 101.5};  // the other edge interrupted elsewhere: nothing runs across
    // Joins extra lines to an outline; both lists are copies, so m and vedla can serve every case.
    auto s = [](std::vector<Ciara> a, std::vector<Ciara> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // An interruption at both edges is a break by itself, even 40 wide, where a narrow gap ends at
    // 12. At one edge only it needs slanted or axis lines at both its ends, and a solid vertical
    // there or a solid line across rules it out. Edges 0.04 apart still match, and the bottom
    // edge's 100 and 101 are the values reported, not 100.04 and 101.04.
    const struct {
        const char* pripad;
        std::vector<Ciara> segs;
        std::vector<double> zlomy_k;
    } cases[] = {
        {"both edges", obrys({m}, {m}), {100, 101}},
        {"both edges, 0.04 apart still match", obrys({m}, {{100.04, 101.04}}), {100, 101}},
        {"both edges, 0.06 apart do not", obrys({m}, {{100.06, 101.06}}), {}},
        {"one edge, slanted lines end at both ends", s(obrys({m}, {vedla}), {pohlad11_ln(100, 0, 95, 10), pohlad11_ln(101, 0, 106, 10)}),
         {100, 101}},
        {"one edge, a slanted line at one end only", s(obrys({m}, {vedla}), {pohlad11_ln(100, 0, 95, 10)}), {}},
        {"one edge with a solid vertical: a notch",
         s(obrys({m}, {vedla}), {pohlad11_ln(100, 0, 100, 5), pohlad11_ln(100, 5, 101, 5), pohlad11_ln(101, 5, 101, 0), pohlad11_ln(101, 0, 106, 10)}),
         {}},
        {"one edge with axis verticals at both ends",
         s(obrys({m}, {vedla}), {pohlad11_ln(100, -2, 100, 22, "DASHDOT3"), pohlad11_ln(101, -2, 101, 22, "CENTER")}), {100, 101}},
        {"one edge with a solid line across",
         s(obrys({m}, {vedla}), {pohlad11_ln(100, 0, 95, 10), pohlad11_ln(101, 0, 106, 10), pohlad11_ln(90, 10, 110, 10)}), {}},
        {"one edge, the other edge's line runs across", s(obrys({m}, {}), {pohlad11_ln(100, 0, 95, 10), pohlad11_ln(101, 0, 106, 10)}),
         {}},
        {"a wide break at both edges", obrys({{80, 120}}, {{80, 120}}), {80, 120}},
        {"two breaks", obrys({m, {150, 151}}, {m, {150, 151}}), {100, 101, 150, 151}},
        // The first fallback: edges not quite level (0.03), axis verticals.
        {"looser height with axis lines",
         {pohlad11_ln(0, 0, 100, 0), pohlad11_ln(101, 0.03, 200, 0.03), pohlad11_ln(0, 20, 100, 20), pohlad11_ln(101, 20.03, 200, 20.03),
          pohlad11_ln(0, 0, 0, 20), pohlad11_ln(200, 0, 200, 20), pohlad11_ln(100, -2, 100, 22, "DASHDOT3"), pohlad11_ln(101, -2, 101, 22, "DASHDOT3")},
         {100, 101}},
        // The second fallback: the outline's long edges lie inside an
        // extent widened by other lines.
        {"long edges inside the extent",
         s(obrys({m}, {m}), {pohlad11_ln(0, -5, 0, 25)}), {100, 101}},
    };
    for (const auto& c : cases) {
        TPohlad v = pohlad11_pohlad(c.segs);
        const Pohlad11 p(v, 1.0);
        // A flat ascending list in drawing units, start and end of each break in turn, so its
        // length is twice the number of breaks.
        EXPECT_EQ(p.zlomy_k, c.zlomy_k) << c.pripad;
    }
}

TEST(ViewModel, BreakSymbolsRemovedAndHeightNarrowed) {
    // A narrow break 100..101 with gap-end verticals reaching above and
    // below the outline and zig-zag teeth growing from their ends.
    std::vector<Ciara> segs = obrys({{100, 101}}, {{100, 101}});
    // Each pair is a chain: its first tooth starts at the end of a gap-end vertical, (100, 22) or
    // (101, -2), and the second starts where the first stops. The second tooth touches no
    // vertical, so it can only be found through the first.
    const std::vector<Ciara> zuby{pohlad11_ln(100, 22, 99, 23), pohlad11_ln(99, 23, 102, 24), pohlad11_ln(101, -2, 102, -3), pohlad11_ln(102, -3, 98, -4)};
    segs.push_back(pohlad11_ln(100, -2, 100, 22));
    segs.push_back(pohlad11_ln(101, -2, 101, 22));
    segs.insert(segs.end(), zuby.begin(), zuby.end());
    segs.push_back(pohlad11_ln(100, 22, 99, 23, "DASHED"));   // on a tooth's coordinates: goes with it
    segs.push_back(pohlad11_ln(99, 23, 100, 22, "DASHED"));   // reversed: stays
    segs.push_back(pohlad11_ln(120, 22, 121, 24));            // in no band: stays
    segs.push_back(pohlad11_ln(102.5, 30, 103, 31));          // in the band, not connected: stays
    TPohlad v = pohlad11_pohlad(segs);
    // The constructor edits the view it is given, so v cannot be const and segs keeps the lines as
    // they were.
    const Pohlad11 p(v, 10.0);
    EXPECT_EQ(p.zlomy_k, (std::vector<double>{100, 101}));
    for (const Ciara& z : zuby) {
        EXPECT_EQ(std::count(p.plne.begin(), p.plne.end(), z), 0);
        EXPECT_EQ(std::count(v.segs.begin(), v.segs.end(), z), 0);
    }
    // One more than the teeth: the dashed line lying on a tooth in the same direction.
    EXPECT_EQ(v.segs.size(), segs.size() - zuby.size() - 1);
    EXPECT_EQ(std::count(v.segs.begin(), v.segs.end(), pohlad11_ln(99, 23, 100, 22, "DASHED")), 1);
    // Six outline lines, the two gap-end verticals and the two loose lines. The verticals stay in
    // the list, yet their reach down to -2 does not count in Y0 below.
    EXPECT_EQ(p.plne.size(), 10u);
    // The height comes back to what the other lines reach (the loose line
    // at 31 included); X0 and X1 never change.
    EXPECT_EQ(p.Y0, 0);
    EXPECT_EQ(p.Y1, 31);
    EXPECT_EQ(p.X0, 0);
    EXPECT_EQ(p.X1, 200);
    // Only vyska is scaled: (31 - 0) × 10, while Y0 and Y1 stay in drawing units.
    EXPECT_EQ(p.vyska, 310);

    // Without a gap-end vertical nothing is removed and the height stays.
    std::vector<Ciara> bez = obrys({{100, 101}}, {{100, 101}});
    // This line lies between the gap's ends, but no vertical ends at its start, so no chain begins
    // there; being solid, it also pulls Y0 down to -3.
    bez.push_back(pohlad11_ln(100.5, -2, 99.5, -3));
    TPohlad w = pohlad11_pohlad(bez);
    const Pohlad11 q(w, 1.0);
    EXPECT_EQ(w.segs, bez);
    EXPECT_EQ(q.Y0, -3);
    // A wide break keeps its symbol lines.
    std::vector<Ciara> siroky = obrys({{80, 120}}, {{80, 120}});
    siroky.push_back(pohlad11_ln(80, -2, 80, 22));
    // Connected to the vertical's end just like a tooth; only the break's width of 40 keeps it,
    // and with it Y1 = 23.
    siroky.push_back(pohlad11_ln(80, 22, 82, 23));
    TPohlad sw = pohlad11_pohlad(siroky);
    const Pohlad11 r(sw, 1.0);
    EXPECT_EQ(sw.segs, siroky);
    EXPECT_EQ(r.Y1, 23);
}

TEST(ViewModel, SegmentsDimensionsAndNodeTables) {
    TPohlad v = pohlad11_pohlad(obrys({{100, 101}, {150, 151}}, {{100, 101}, {150, 151}}));
    // xa and xb are in drawing units, h is the dimension's written value. The two need not agree:
    // 0..200 at scale 10 is 2000, yet it carries 3000.
    auto kota = [](double xa, double xb, double h, bool vod) {
        Kota k;
        k.a = {xa, -5};
        k.b = {xb, -5};
        k.hodnota = h;
        k.vodorovna = vod;
        k.ciara = -8;
        return k;
    };
    v.koty = {kota(0, 200, 3000, true), kota(-0.6, 100, 1000, true), kota(-0.7, 100, 1000, true),
              kota(0, 0, 200, false), kota(150, 200.6, 500, true)};
    const Pohlad11 p(v, 10.0);
    EXPECT_EQ(p.zlomy, (std::vector<double>{1000, 1010, 1500, 1510}));
    // Segments are what the breaks leave over, so two breaks give three, already scaled.
    EXPECT_EQ(p.useky, (std::vector<Usek>{{0, 1000}, {1010, 1500}, {1510, 2000}}));
    EXPECT_EQ(p.x1, 2000);
    EXPECT_EQ(p.y1, 200);
    ASSERT_EQ(p.vod.size(), 3u);  // 0.6 outside stays, 0.7 outside is left out
    // x is scaled from X0, -0.6 × 10 = -6, but the point's y of -5 is not carried over: the
    // horizontal dimension gets 0.
    EXPECT_EQ(p.vod[1].a, (drawing::diely::Bod{-6, 0}));
    EXPECT_EQ(p.vod[2].b, (drawing::diely::Bod{2006, 0}));
    EXPECT_EQ(p.vod[0].ciara, -8);  // unscaled
    EXPECT_EQ(v.koty.size(), 5u);   // the view keeps them all
    ASSERT_EQ(p.zvi.size(), 1u);
    // Vertical dimensions pass through unchanged, in drawing units.
    EXPECT_EQ(p.zvi[0], v.koty[3]);
    // Segments with 0.6 drawn (6 mm) of slack.
    const struct {
        double x;
        std::optional<int> i;
    } cases[] = {{-6, 0}, {-6.5, std::nullopt}, {1006, 0}, {1007, 1}, {1505, 1}, {2006, 2}, {2007, std::nullopt}};
    // Where the slack of two segments overlaps, the first one wins: 1006 fits both 0..1000 and
    // 1010..1500 and gives 0, while 1007 is past the first one's reach and gives 1.
    for (const auto& c : cases) EXPECT_EQ(p.usek(c.x), c.i) << c.x;

    // Node tables: ascending by coordinate, then by value; ranges carried.
    drawing::diery::ChainSolution r;
    // The keys are indices into uzly. Nodes 2 and 3 share the coordinate 1005, so their values
    // decide the order: node 3 with 1000.1 comes before node 2 with 1000.2.
    r.znam = {{0, {0, 0}}, {1, {3000, 0.51}}, {2, {1000.2, 0.1}}, {3, {1000.1, 0.1}}};
    r.rozsah = {{2, {1000.0, 1000.4}}};
    const std::vector<double> uzly{0, 2000, 1005, 1005, 2100};  // node 4 got no value
    const auto tx = _tabulka_x_kot(uzly, r, p);
    ASSERT_EQ(tx.size(), 4u);
    EXPECT_EQ(tx[0], (UzolX{0, 0, 0, std::nullopt}));
    // The third field is the segment: 1005 lies inside the break 1000..1010 and falls to segment 0
    // through the slack.
    EXPECT_EQ(tx[1], (UzolX{1005, 1000.1, 0, std::nullopt}));
    EXPECT_EQ(tx[2], (UzolX{1005, 1000.2, 0, drawing::diery::NodeRange{1000.0, 1000.4}}));
    EXPECT_EQ(tx[3], (UzolX{2000, 3000, 2, std::nullopt}));
    // The y table takes no view and its rows have no segment; order, dropped nodes and ranges work
    // as for x.
    const auto ty = _tabulka_y_kot(uzly, r);
    ASSERT_EQ(ty.size(), 4u);
    EXPECT_EQ(ty[2], (drawing::diery::UzolKot{1005, 1000.2, drawing::diery::NodeRange{1000.0, 1000.4}}));
}

}  // namespace

}  // namespace pohlad11_test
