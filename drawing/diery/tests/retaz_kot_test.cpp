// Dimension chains: displayed decimals, nodes of short dimensions, the node
// of a drawn height, and the chain solver with its worked cases.

#include <gtest/gtest.h>

#include <cmath>

#include "base/text.hpp"
#include "drawing/diery/posuny.hpp"
#include "drawing/diery/posuny_detail.hpp"
#include "drawing/diery/retaz_kot.hpp"
#include "drawing/diery/retaz_kot_detail.hpp"

namespace retaz_kot_test {

using namespace drawing::diery;

namespace {

using namespace Qt::StringLiterals;

TEST(ChainNodes, DisplayedDecimals) {
    const struct {
        double v;
        int d;
    } cases[] = {{45, 0},    {45.0, 0},   {1594.9, 1},  {1684.85, 2}, {0.17, 2},
                 {-3.25, 2}, {12.345, 3}, {12.3456, 4}, {1.23456, 4}, {0.0, 0}};
    for (const auto& c : cases) EXPECT_EQ(drawing::diery::pocet_desatinnych(c.v), c.d) << c.v;
    // The uncertainty follows the decimals shown.
    EXPECT_NEAR(neistota_koty(1594.9), 0.06, 1e-12);
    EXPECT_NEAR(neistota_koty(12.345), 0.0105, 1e-12);
}

TEST(ChainNodes, OwnDrawnDistance) {
    const struct {
        double a, b, val, s;
        bool meria;
    } cases[] = {
        {0, 45, 45, 1, true},     {45, 0, 45, 1, true},     // either order of feet
        {0, 4.5, 45, 10, true},   {0, 45.51, 45, 1, true},  // within 0.51
        {0, 45.52, 45, 1, false}, {0, 0, 0, 1, false},      // beyond; a zero value
        {0, 10, -10, 1, false},
    };
    for (const auto& c : cases) EXPECT_EQ(ina_pata(7, c.a, c.b, c.val, c.s).has_value(), c.meria) << c.b;
    EXPECT_EQ(ina_pata(7, 0, 45, 45, 1), 7);  // the node is handed back, also 0
    EXPECT_EQ(ina_pata(0, 0, 45, 45, 1), 0);
}

TEST(ChainNodes, FeetOfShortDimensions) {
    const struct {
        const char* pripad;
        std::vector<YKota> koty;
        double tol;
        std::vector<double> uzly;
    } cases[] = {
        {"a chain 18.5 / 0.17 / 3.72 / 0.45 / 29.13 keeps the short feet apart",
         {{0, 18.5, 18.5}, {18.5, 18.67, 0.17}, {18.67, 22.39, 3.72}, {22.39, 22.84, 0.45}, {22.84, 51.97, 29.13}},
         0.6,
         {18.5, 18.67, 22.39, 22.84}},
        {"exactly tol long is long", {{10, 10.5, 0.5}}, 0.5, {}},
        {"a zero value", {{10, 10.3, 0}}, 0.6, {}},
        {"value off its drawn length", {{10, 10.3, 0.9}}, 0.6, {}},
        {"a shared foot once", {{10, 10.3, 0.3}, {10.3, 10.5, 0.2}}, 0.6, {10, 10.3, 10.5}},
        {"exactly d/4 from a node creates none", {{10, 10.4, 0.4}, {10.5, 10.9, 0.4}}, 0.6, {10, 10.4, 10.9}},
        {"just beyond d/4 creates one",
         {{10, 10.4, 0.4}, {10.50001, 10.90001, 0.4}},
         0.6,
         {10, 10.4, 10.50001, 10.90001}},
    };
    for (const auto& c : cases) {
        const std::vector<double> u = paty_kratkych(c.koty, c.tol, 1.0);
        ASSERT_EQ(u.size(), c.uzly.size()) << c.pripad;
        for (size_t i = 0; i < u.size(); ++i) EXPECT_DOUBLE_EQ(u[i], c.uzly[i]) << c.pripad;
    }
}

TEST(ChainNodes, NodeOfADrawnHeight) {
    const std::vector<UzolKot> dva{{11.84, 11.8, std::nullopt}, {11.96, 12.0, NodeRange{11.9, 12.1}}};
    const struct {
        const char* pripad;
        std::vector<UzolKot> tab;
        double q, tol, s;
        std::optional<double> uzol;  // drawn y of the answer
    } cases[] = {
        {"at no node: the first within tol, not the nearest", dva, 12.0, 0.5, 1, 11.84},
        {"within 0.02 mm: that node", dva, 11.97, 0.5, 1, 11.96},
        {"0.02 mm inclusive, at scale 10", dva, 11.962, 0.5, 10, 11.96},
        {"empty table", {}, 12.0, 0.5, 1, std::nullopt},
        {"exactly tol away is outside", {{12.5, 12.5, std::nullopt}}, 12.0, 0.5, 1, std::nullopt},
        {"two exact nodes: the nearer", {{85.75, 1, std::nullopt}, {85.76, 2, std::nullopt}}, 85.758, 0.5, 1, 85.76},
        {"two exact nodes at equal distance: the lower",
         {{10.0, 1, std::nullopt}, {11.0, 2, std::nullopt}},
         10.5,
         1.0,
         0.01,
         10.0},
    };
    for (const auto& c : cases) {
        const auto r = uzol_kot(c.tab, c.q, c.tol, c.s);
        if (!c.uzol) {
            EXPECT_TRUE(r.empty()) << c.pripad;
            continue;
        }
        ASSERT_EQ(r.size(), 1u) << c.pripad;
        EXPECT_EQ(r[0].k, *c.uzol) << c.pripad;
    }
    EXPECT_EQ(uzol_kot(dva, 11.97, 0.5)[0].rozsah, (NodeRange{11.9, 12.1}));  // the whole row
}

// A drawn-position callback from a table; nodes not in it have none.
ChainGeo kresba(std::map<int, double> m) {
    return [m = std::move(m)](int u) -> std::optional<double> {
        const auto it = m.find(u);
        if (it == m.end()) return std::nullopt;
        return it->second;
    };
}

void blizko(const ChainSolution& r, int u, double h, double n, const char* pripad) {
    ASSERT_TRUE(r.znam.count(u)) << pripad << " node " << u;
    EXPECT_NEAR(r.znam.at(u).hodnota, h, 1e-9) << pripad << " node " << u;
    EXPECT_NEAR(r.znam.at(u).neistota, n, 1e-9) << pripad << " node " << u;
}

void rozsah(const ChainSolution& r, int u, double lo, double hi, const char* pripad) {
    ASSERT_TRUE(r.rozsah.count(u)) << pripad << " node " << u;
    EXPECT_NEAR(r.rozsah.at(u).lo, lo, 1e-9) << pripad << " node " << u;
    EXPECT_NEAR(r.rozsah.at(u).hi, hi, 1e-9) << pripad << " node " << u;
}

TEST(ChainSolver, EmptyInputsAndAnchors) {
    const std::map<int, NodeValue> kotvy{{0, {0.0, 0.0}}, {1, {10.0, 0.0}}};
    ChainSolution r = ries_retaz_kot(kotvy, {}, kresba({}));
    EXPECT_EQ(r.znam, kotvy);
    EXPECT_TRUE(r.rozsah.empty());
    EXPECT_TRUE(r.rozpory.empty());

    r = ries_retaz_kot({}, {{0, 1, 5}}, kresba({}));
    EXPECT_TRUE(r.znam.empty() && r.rozsah.empty() && r.rozpory.empty());

    // Anchors never move and are never reported, whatever joins them.
    r = ries_retaz_kot(kotvy, {{0, 1, 12}}, kresba({{0, 0}, {1, 10}}));
    EXPECT_EQ(r.znam, kotvy);
    EXPECT_TRUE(r.rozsah.empty());
    EXPECT_TRUE(r.rozpory.empty());
}

TEST(ChainSolver, ConflictsWithinRoundingFollowTheDrawing) {
    // An overall 1984.4 over a chain 944.9 + 94.7 + 944.9 (sum 1984.5).
    {
        const ChainSolution r = ries_retaz_kot({{0, {0.0, 0.0}}, {3, {1984.4, neistota_koty(1984.4)}}},
                                               {{0, 1, 944.9}, {1, 2, 94.7}, {2, 3, 944.9}, {0, 3, 1984.4}},
                                               kresba({{0, 0}, {1, 944.85}, {2, 1039.55}, {3, 1984.4}}));
        blizko(r, 1, 944.85, 0.06, "overall");
        blizko(r, 2, 1039.55, 0.07, "overall");
        rozsah(r, 1, 944.84, 944.96, "overall");
        rozsah(r, 2, 1039.48, 1039.62, "overall");
        EXPECT_TRUE(r.rozpory.empty());
    }
    // 46 + 77 + 46 in 170: the shortfall is shared as drawn, clipped to the range.
    const struct {
        double g1;
        double v1;
    } cases[] = {{46.5, 46.5}, {47.5, 46.51}};
    for (const auto& c : cases) {
        const ChainSolution r = ries_retaz_kot({{0, {0.0, 0.0}}, {3, {170.0, 0.01}}},
                                               {{0, 1, 46}, {1, 2, 77}, {2, 3, 46}}, kresba({{1, c.g1}, {2, 123.5}}));
        blizko(r, 1, c.v1, 0.27, "46+77+46");
        blizko(r, 2, 123.5, 0.27, "46+77+46");
        rozsah(r, 1, 45.97, 46.51, "46+77+46");
        rozsah(r, 2, 123.48, 124.02, "46+77+46");
        EXPECT_TRUE(r.rozpory.empty());
    }
    // A precise dimension wins the propagation; the other decides the range.
    {
        const std::vector<ChainDimension> koty{{0, 1, 1684.9}, {0, 1, 1684.85}};
        ChainSolution r = ries_retaz_kot({{0, {0.0, 0.0}}}, koty, kresba({{1, 1684.86}}));
        blizko(r, 1, 1684.86, 0.0125, "precise");
        rozsah(r, 1, 1684.84, 1684.865, "precise");
        r = ries_retaz_kot({{0, {0.0, 0.0}}}, koty, kresba({}));
        blizko(r, 1, 1684.85, 0.015, "precise, not drawn");
        EXPECT_TRUE(r.rozsah.empty());
        EXPECT_TRUE(r.rozpory.empty());
    }
}

TEST(ChainSolver, ContradictionsBeyondRoundingAreReported) {
    const struct {
        const char* pripad;
        std::map<int, NodeValue> kotvy;
        std::vector<ChainDimension> koty;
        int uzol;
        double hodnota;
        const char* sprava;
    } cases[] = {
        {"45 + 1095 in 1145",
         {{0, {0, 0}}, {2, {1145, 0.51}}},
         {{0, 1, 45}, {1, 2, 1095}},
         1,
         45,
         "x≈45: kóty si odporujú viac, než dovolí zaokrúhlenie (o 3.47 mm)"},
        // A loop of two: the excess over the rounding, not what the sweep
        // limit leaves of it.
        {"10.1 and 10.3",
         {{0, {0, 0}}},
         {{0, 1, 10.1}, {0, 1, 10.3}},
         1,
         10.1,
         "x≈10.1: kóty si odporujú viac, než dovolí zaokrúhlenie (o 0.08 mm)"},
        {"10.3 and 10.1",
         {{0, {0, 0}}},
         {{0, 1, 10.3}, {0, 1, 10.1}},
         1,
         10.3,
         "x≈10.3: kóty si odporujú viac, než dovolí zaokrúhlenie (o 0.08 mm)"},
    };
    for (const auto& c : cases) {
        const ChainSolution r = ries_retaz_kot(c.kotvy, c.koty, kresba({{c.uzol, c.hodnota + 0.03}}));
        ASSERT_TRUE(r.znam.count(c.uzol)) << c.pripad;
        EXPECT_DOUBLE_EQ(r.znam.at(c.uzol).hodnota, c.hodnota) << c.pripad;  // kept, not drawn
        EXPECT_TRUE(r.rozsah.empty()) << c.pripad;
        EXPECT_EQ(r.rozpory, std::vector<QString>{base::to_q(c.sprava)}) << c.pripad;
    }
    EXPECT_EQ(_text_rozporu(1234567.0, 0.005),
              u"x≈1.23457e+06: kóty si odporujú viac, než dovolí zaokrúhlenie (o 0.01 mm)"_s);
}

TEST(ChainSolver, UnanchoredGroupsArePlacedFromTheDrawing) {
    const struct {
        const char* pripad;
        std::map<int, double> geo;
        std::optional<double> krok;
        double a, b;
    } cases[] = {
        {"step 0.5, 20.5 steps round to 20", {{0, 10.25}, {1, 50.25}}, 0.5, 10.0, 50.0},
        {"step 0.5 upward", {{0, 10.75}, {1, 50.75}}, 0.5, 11.0, 51.0},
        {"no step", {{0, 10.75}, {1, 50.75}}, std::nullopt, 10.75, 50.75},
        {"step 0 is no step", {{0, 10.75}, {1, 50.75}}, 0.0, 10.75, 50.75},
        {"one drawn node places the group", {{1, 50.25}}, std::nullopt, 10.25, 50.25},
    };
    for (const auto& c : cases) {
        const ChainSolution r = ries_retaz_kot({}, {{0, 1, 40}}, kresba(c.geo), c.krok);
        blizko(r, 0, c.a, 0.05, c.pripad);
        blizko(r, 1, c.b, 0.56, c.pripad);
        EXPECT_TRUE(r.rozsah.empty() && r.rozpory.empty()) << c.pripad;
    }
    // A group with no drawn node stays without values and does not stop
    // another group or the anchored chain.
    const ChainSolution r =
        ries_retaz_kot({{0, {0, 0}}}, {{5, 6, 30}, {0, 1, 100}, {7, 8, 20}}, kresba({{8, 220.2}}), 0.5);
    EXPECT_FALSE(r.znam.count(5) || r.znam.count(6));
    blizko(r, 1, 100, 0.51, "anchored");
    blizko(r, 7, 200, 0.05, "second group");
    blizko(r, 8, 220, 0.56, "second group");
    // A contradiction inside an unanchored group is neither reported nor decided.
    const ChainSolution s = ries_retaz_kot({}, {{0, 1, 40}, {0, 1, 41}}, kresba({{0, 0}, {1, 40.5}}));
    EXPECT_TRUE(s.rozsah.empty() && s.rozpory.empty());
    blizko(s, 1, 40.25, 0.56, "group loop");  // both drawn positions, averaged
}

TEST(ChainSolver, LengthFromTheDimensionsOfAView) {
    // The length rule of shortened views runs on the real solver when it is
    // given none: one anchor at the left end, each dimension left to right.
    auto kota = [](double xa, double xb, double h) {
        Kota k;
        k.a = {xa, 0.0};
        k.b = {xb, 0.0};
        k.hodnota = h;
        k.vodorovna = true;
        return k;
    };
    PohladUseky p;
    p.useky = {{10, 1150}};
    p.x0 = 10;
    p.x1 = 1150;
    p.vod = {kota(10, 55, 45), kota(1150, 55, 1095)};
    auto d = _dlzka_z_kot(p);
    ASSERT_TRUE(d);
    EXPECT_DOUBLE_EQ(d->first, 1140);
    EXPECT_DOUBLE_EQ(d->second, 1.02);
    // An overall dimension is the shorter way, with less rounding on it.
    p.vod.push_back(kota(10, 1150, 1140));
    d = _dlzka_z_kot(p);
    ASSERT_TRUE(d);
    EXPECT_DOUBLE_EQ(d->first, 1140);
    EXPECT_DOUBLE_EQ(d->second, 0.51);
    // The chain contradicts 1140.25 within its rounding: the right end is
    // taken from the drawing inside a range, and the length is refused.
    p.vod.back().hodnota = 1140.25;
    EXPECT_FALSE(_dlzka_z_kot(p));
}

}  // namespace

}  // namespace retaz_kot_test
