// Outline clean-up and clipping, edge and end notches of face views, notch
// insertion into face outlines, inner cut-outs of faces and web cut-outs.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "drawing/rezy/zarezy.hpp"
#include "drawing/rezy/zarezy_detail.hpp"
#include "drawing/testsupport/obrysy.hpp"

namespace rezy_zarezy_test {

using namespace drawing::rezy;

using drawing::diery::bod;

using drawing::testsupport::b3;
using drawing::testsupport::rovnake;

namespace {

// The 1000 × 200 rectangle, counter-clockwise from the lower-left corner.
Obrys R() { return b3({{0, 0}, {1000, 0}, {1000, 200}, {0, 200}}); }

// The closed polygon through the given corners as segments.
std::vector<HranaPohladu> mnohouholnik(std::initializer_list<std::pair<double, double>> xy) {
    // An initializer_list has no operator[], so the corners are copied into a vector before the
    // loop indexes them. The modulo in the loop then joins the last corner back to the first, so n
    // corners give n segments and the caller must not repeat the first corner.
    std::vector<std::pair<double, double>> p(xy);
    std::vector<HranaPohladu> s;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto& a = p[i];
        const auto& c = p[(i + 1) % p.size()];
        s.push_back({a.first, a.second, c.first, c.second});
    }
    return s;
}

// Gives the regular n-gon with corners at distance R0 from (cx, cy), counter-clockwise from the
// corner at angle 0. Neighbouring segments compute their shared corner from the same expression
// and so agree exactly. The last one ends at angle 2π instead of 0, where sin leaves a tiny
// rounding residue, so closing the loop relies on the join tolerance of the code under test.
std::vector<HranaPohladu> rezy_zarezy_pravidelny(double cx, double cy, double R0, int n) {
    std::vector<HranaPohladu> s;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n, c = 2 * std::numbers::pi * (i + 1) / n;
        s.push_back({cx + R0 * std::cos(a), cy + R0 * std::sin(a), cx + R0 * std::cos(c), cy + R0 * std::sin(c)});
    }
    return s;
}

// Takes the first list by value because it is extended and returned. The segments of a keep their
// indices and those of c follow, which matters wherever a test checks index sets or a result that
// depends on drawing order.
std::vector<HranaPohladu> spolu(std::vector<HranaPohladu> a, const std::vector<HranaPohladu>& c) {
    a.insert(a.end(), c.begin(), c.end());
    return a;
}

}  // namespace

// The third value of a point belongs to the edge that starts there, which is why a straight middle
// point has to stay when either it or its predecessor carries a non-zero one: dropping it would
// change or lose an arc. Points built with two values are expected to clean up just like those
// with an explicit 0.0.
TEST(OutlineCleanUp, RepeatsClosingPointsAndStraightMiddles) {
    // The fourth value 1.5 marks this point apart from its plain copy at index 1, so the
    // comparison shows which of the two coincident points was kept.
    Bod prvy = bod(0, 0, 0.0, 1.5);
    // Two cases pin the limits of the clean-up. Three collinear points stay as they are, although
    // the middle one is straight, while four points with three in a row shrink to three. The spike
    // needs several rounds: without its tip (6, 9) the two copies of (6, 5) coincide, and once
    // merged the remaining one is a straight middle point between (10, 5) and (0, 5).
    const struct {
        const char* nazov;
        Obrys in, want;
    } cases[] = {
        {"empty", {}, {}},
        {"single point", {bod(1, 2)}, {bod(1, 2)}},
        {"two coincident", {bod(1, 2, 0.0), bod(1, 2 + 1e-7, 5.0)}, {bod(1, 2, 0.0)}},
        {"closing copy", b3({{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}), b3({{0, 0}, {10, 0}, {10, 5}, {0, 5}})},
        {"copy at index 1 and a middle point, first copy's values kept",
         {prvy, bod(0, 0, 0.0), bod(5, 0, 0.0), bod(10, 0, 0.0), bod(10, 5, 0.0), bod(0, 5, 0.0)},
         {prvy, bod(10, 0, 0.0), bod(10, 5, 0.0), bod(0, 5, 0.0)}},
        {"middle point starting an arc stays",
         {bod(0, 0, 0.0), bod(5, 0, 3.0), bod(10, 0, 0.0), bod(10, 5, 0.0), bod(0, 5, 0.0)},
         {bod(0, 0, 0.0), bod(5, 0, 3.0), bod(10, 0, 0.0), bod(10, 5, 0.0), bod(0, 5, 0.0)}},
        {"middle point after an arc stays",
         {bod(0, 0, 3.0), bod(5, 0, 0.0), bod(10, 0, 0.0), bod(10, 5, 0.0), bod(0, 5, 0.0)},
         {bod(0, 0, 3.0), bod(5, 0, 0.0), bod(10, 0, 0.0), bod(10, 5, 0.0), bod(0, 5, 0.0)}},
        {"middle point with a bevel goes, the edge keeps the previous bevel",
         {bod(0, 0, 0.0, 7.0), bod(5, 0, 0.0, 9.0), bod(10, 0, 0.0), bod(10, 5, 0.0), bod(0, 5, 0.0)},
         {bod(0, 0, 0.0, 7.0), bod(10, 0, 0.0), bod(10, 5, 0.0), bod(0, 5, 0.0)}},
        {"three of four collinear", b3({{0, 0}, {5, 0}, {10, 0}, {5, 5}}), b3({{0, 0}, {10, 0}, {5, 5}})},
        {"three collinear stay", b3({{0, 0}, {5, 0}, {10, 0}}), b3({{0, 0}, {5, 0}, {10, 0}})},
        {"two-value points",
         {bod(0, 0), bod(5, 0), bod(10, 0), bod(10, 5), bod(0, 5)},
         {bod(0, 0), bod(10, 0), bod(10, 5), bod(0, 5)}},
        {"zero-width spike", b3({{0, 0}, {10, 0}, {10, 5}, {6, 5}, {6, 9}, {6, 5}, {0, 5}}),
         b3({{0, 0}, {10, 0}, {10, 5}, {0, 5}})},
    };
    // The label goes into the comparison so that a mismatch can be traced to its row in the table.
    for (const auto& c : cases) rovnake(_bez_zdvojenych(c.in), c.want, c.nazov);
}

// The result has three states that callers must keep apart: an outline, an empty outline when
// nothing lies in the strip, and nullopt when a strip side would cut through an arc. A strip that
// merely touches a side is not empty either: from 1000 to 2000 the rectangle leaves the two points
// of its right edge.
TEST(OutlineClipping, StripsKeepSenseAndTellEmptyFromRefused) {
    const Obrys Rr = R();
    // Top edge replaced by an arc from (500, 200) to (0, 200).
    const Obrys oblukom = {bod(0, 0, 0.0), bod(1000, 0, 0.0), bod(1000, 200, 0.0), bod(500, 200, 300.0),
                           bod(0, 200, 0.0)};
    // Right edge an arc bulging to x = 1100.
    const Obrys vydute = {bod(0, 0, 0.0), bod(1000, 0, 100.0), bod(1000, 200, 0.0), bod(0, 200, 0.0)};
    // Arcs are judged by their two end points, not by their bulge. With the strip 100 to 1000, the
    // arc from (1000, 0) to (1000, 200) is kept although it reaches x = 1100; with 100 to 900 both
    // ends are out and a straight side at 900 replaces it. One end in and one end out is a
    // refusal, as for the arc from x = 500 to x = 0 in the strip 0 to 400.
    const struct {
        const char* nazov;
        Obrys in;
        double a, b;
        // nullopt here means that the clipping must refuse, while an engaged but empty Obrys means
        // that it succeeds with nothing left.
        std::optional<Obrys> want;
    } cases[] = {
        {"inner strip", Rr, 100, 300, b3({{100, 0}, {300, 0}, {300, 200}, {100, 200}})},
        {"open strip", Rr, -1e9, 1e9, Rr},
        {"touching side", Rr, 1000, 2000, b3({{1000, 0}, {1000, 200}})},
        {"beyond", Rr, 1200, 2000, Obrys{}},
        {"reversed bounds", Rr, 300, 100, Obrys{}},
        {"start point kept", b3({{500, 200}, {0, 200}, {0, 0}, {1000, 0}, {1000, 200}}), 100, 300,
         b3({{300, 200}, {100, 200}, {100, 0}, {300, 0}})},
        {"bevels dropped",
         {bod(0, 0, 0.0, 2.0), bod(1000, 0, 0.0, 2.0), bod(1000, 200, 0.0, 2.0), bod(0, 200, 0.0, 2.0)},
         100,
         300,
         b3({{100, 0}, {300, 0}, {300, 200}, {100, 200}})},
        {"two-value points",
         {bod(0, 0), bod(1000, 0), bod(1000, 200), bod(0, 200)},
         100,
         300,
         b3({{100, 0}, {300, 0}, {300, 200}, {100, 200}})},
        {"side cuts an arc", oblukom, 100, 300, std::nullopt},
        {"side cuts an arc at its end", oblukom, 0, 400, std::nullopt},
        {"arc outside the strip", oblukom, 600, 1000, b3({{600, 0}, {1000, 0}, {1000, 200}, {600, 200}})},
        {"arc with both ends inside stays", vydute, 100, 1000,
         Obrys{bod(100, 0, 0.0), bod(1000, 0, 100.0), bod(1000, 200, 0.0), bod(100, 200, 0.0)}},
        {"arc with both ends outside goes", vydute, 100, 900, b3({{100, 0}, {900, 0}, {900, 200}, {100, 200}})},
    };
    for (const auto& c : cases) {
        const auto got = _orez_x(c.in, c.a, c.b);
        // This has to be an ASSERT, since the next line dereferences c.want whenever got holds a
        // value.
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.nazov;
        if (got) rovnake(*got, *c.want, c.nazov);
    }
    // The result begins where the walk first enters the strip. The edge from (0, 0) to (1000, 0)
    // lies below y = 20, so the first point is (1000, 20) on the right edge, followed by (1000,
    // 150), and the outline closes on the left side at (0, 20).
    const auto y = orez_y(Rr, 20, 150);
    ASSERT_TRUE(y);
    rovnake(*y, b3({{1000, 20}, {1000, 150}, {0, 150}, {0, 20}}), "horizontal strip");
    // The right edge an arc from y 0 to y 200: a strip from 100 cuts it.
    EXPECT_FALSE(orez_y({bod(0, 0, 0.0), bod(1000, 0, 100.0), bod(1000, 200, 0.0), bod(0, 200, 0.0)}, 100, 300));
    EXPECT_TRUE(orez_y(oblukom, 100, 250));  // the arc's two ends both inside
}

// The first half splits an outline at x gaps, the second asks for the x range of an outline at one
// height. Both return an optional, and a split is refused as a whole as soon as one piece would
// need an arc cut.
TEST(OutlineClipping, SplitAtGapsAndSpanAtHeight) {
    const Obrys oblukom = {bod(0, 0, 0.0), bod(1000, 0, 0.0), bod(1000, 200, 0.0), bod(500, 200, 300.0),
                           bod(0, 200, 0.0)};
    // Gaps may come unsorted, overlap or run past the outline. The gaps 200 to 500 and 400 to 600
    // act as one and leave 0 to 200 and 600 to 1000. Between 300 and 300.0000005 a piece of width
    // 5e-7 would remain, which is dropped. The gap 100 to 150 leaves one end of the arc at x = 0
    // and the other at x = 500 in different pieces, hence the refusal.
    const struct {
        const char* nazov;
        Obrys in;
        std::vector<std::pair<double, double>> medzery;
        std::optional<std::vector<std::pair<double, double>>> kusy;  // x range of each piece
    } cases[] = {
        {"sorted left to right", R(), {{600, 700}, {200, 300}}, {{{0, 200}, {300, 600}, {700, 1000}}}},
        {"gap past the end", R(), {{950, 1100}}, {{{0, 950}}}},
        {"overlapping gaps", R(), {{200, 500}, {400, 600}}, {{{0, 200}, {600, 1000}}}},
        {"sliver below 1e-6", R(), {{200, 300}, {300.0000005, 400}}, {{{0, 200}, {400, 1000}}}},
        {"arc kept in a piece", oblukom, {{600, 700}}, {{{0, 600}, {700, 1000}}}},
        {"strip cuts the arc", oblukom, {{100, 150}}, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = rozdel_obrys(c.in, c.medzery);
        ASSERT_EQ(got.has_value(), c.kusy.has_value()) << c.nazov;
        if (!got) continue;
        ASSERT_EQ(got->size(), c.kusy->size()) << c.nazov;
        for (size_t i = 0; i < got->size(); ++i) {
            // The range starts inverted so that the first point sets both limits. The comparison
            // below is exact, so the cut sides must lie on the gap bounds themselves, without any
            // rounding.
            double lo = INFINITY, hi = -INFINITY;
            for (const Bod& p : (*got)[i]) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
            EXPECT_EQ(lo, (*c.kusy)[i].first) << c.nazov << " piece " << i;
            EXPECT_EQ(hi, (*c.kusy)[i].second) << c.nazov << " piece " << i;
        }
    }
    // The left piece is (0, 0), (600, 0), (600, 200), (500, 200), (0, 200). Index 3 is therefore
    // the point where the arc starts, and its radius must survive the cut made beside it at x =
    // 600.
    EXPECT_EQ((*rozdel_obrys(oblukom, {{600, 700}}))[0][3].r, 300.0);

    using P = std::optional<std::pair<double, double>>;
    // A slot from x = 400 to 600, open at the top with its floor at y = 100. From the floor
    // upwards the outline is crossed four times, so there is no single range to report.
    const Obrys drazka = b3({{0, 0}, {1000, 0}, {1000, 200}, {600, 200}, {600, 100}, {400, 100}, {400, 200}, {0, 200}});
    const Obrys trojuholnik = b3({{0, 100}, {50, 0}, {100, 100}});
    // The extra vertex at (1000, 100) sits on a straight side, where two edges meet at the tested
    // height. It must count as one crossing, not two.
    const Obrys s_bodom = b3({{0, 0}, {1000, 0}, {1000, 100}, {1000, 200}, {0, 200}});
    const Obrys vydute = {bod(0, 0, 0.0), bod(1000, 0, 100.0), bod(1000, 200, 0.0), bod(0, 200, 0.0)};
    // The expected values fit edges that count from their lower end up to, but not including,
    // their upper end. Thus y = 0 on the rectangle gives 0 to 1000 while y = 200 gives nothing,
    // and the triangle gives the zero-width range 50 to 50 at its lowest vertex but nothing at its
    // top. An arc counts as its chord: the bulging side gives 1000, not 1100.
    const struct {
        const char* nazov;
        Obrys o;
        double y;
        P want;
    } vysky[] = {
        {"bottom edge", R(), 0, P{{0, 1000}}},
        {"middle", R(), 50, P{{0, 1000}}},
        {"top edge", R(), 200, std::nullopt},
        {"below the slot", drazka, 50, P{{0, 1000}}},
        {"slot floor", drazka, 100, std::nullopt},
        {"slot", drazka, 150, std::nullopt},
        {"lowest vertex", trojuholnik, 0, P{{50, 50}}},
        {"highest", trojuholnik, 100, std::nullopt},
        {"vertex on a side", s_bodom, 100, P{{0, 1000}}},
        {"arc as chord", vydute, 100, P{{0, 1000}}},
        {"empty", Obrys{}, 0, std::nullopt},
    };
    for (const auto& c : vysky) EXPECT_EQ(rozsah_na_vyske(c.o, c.y), c.want) << c.nazov;
}

// An edge that ends inside the face should be one side of a notch, and one that cannot be matched
// is reported by its x in nevysvetlene. A Zarez reads as start x, end x, kind and depth, where
// kind 0 opens at y = 0 and kind 1 at y = W.
TEST(EdgeNotches, PairsWebBandPairsAndRunningNotches) {
    using Pas = std::optional<std::pair<double, double>>;
    // Two sides rising 20 from the lower edge. Without the floor below they are not taken as a
    // notch, and both x values come back unexplained.
    const std::vector<HranaPohladu> par = {{100, 0, 100, 20}, {150, 0, 150, 20}};
    const HranaPohladu dno = {100, 20, 150, 20};
    // Pairing follows the drawing order and takes the nearest partner to the right. Given 100,
    // 150, 200 with one floor over the whole length, 100 takes 150 and leaves 200. Given 150, 200,
    // 100, the edge at 150 is served first and takes 200, so 100 stays alone. Reordering the input
    // segments can therefore change the result.
    const struct {
        const char* nazov;
        std::vector<HranaPohladu> segs;
        double W;
        // The y band of the web. Sides that end at it need no drawn floor: 0 to 95 at x = 300 and
        // 400 with the band 95 to 105 is a notch of depth 95. That shortcut is limited, so a pair
        // 600 apart on a part of 1000, more than half of it, or three such sides in a group stay
        // unexplained.
        Pas pas;
        // Allows a notch with a single side whose floor runs out to the part end. The floor has to
        // get there: from 950 it counts at 1000 but not at 980, unless 980 is listed in koniec_x.
        // A listed face end has no such effect while this flag is off.
        bool po_koniec;
        std::vector<double> koniec_x;
        std::vector<Zarez> zarezy;
        std::vector<double> nevysv;
    } cases[] = {
        {"nothing", {}, 80, {}, false, {}, {}, {}},
        {"pair with floor", spolu(par, {dno}), 80, {}, false, {}, {{100, 150, 0, 20}}, {}},
        {"pair without floor", par, 80, {}, false, {}, {}, {100, 150}},
        {"pair at the far edge",
         {{100, 60, 100, 80}, {150, 60, 150, 80}, {100, 60, 150, 60}},
         80,
         {},
         false,
         {},
         {{100, 150, 1, 20}},
         {}},
        {"nearest right partner, order 100 150 200",
         {{100, 0, 100, 20}, {150, 0, 150, 20}, {200, 0, 200, 20}, {100, 20, 200, 20}},
         80,
         {},
         false,
         {},
         {{100, 150, 0, 20}},
         {200}},
        {"order 150 200 100",
         {{150, 0, 150, 20}, {200, 0, 200, 20}, {100, 0, 100, 20}, {100, 20, 200, 20}},
         80,
         {},
         false,
         {},
         {{150, 200, 0, 20}},
         {100}},
        {"sides 0.5 apart",
         {{100, 0, 100, 20}, {100.5, 0, 100.5, 20}, {100, 20, 150, 20}},
         80,
         {},
         false,
         {},
         {},
         {100, 100.5}},
        {"full-width edge between", spolu(spolu(par, {dno}), {{125, 0, 125, 80}}), 80, {}, false, {}, {}, {100, 150}},
        {"edge within tol of the part start", {{0.5, 0, 0.5, 20}, {50, 0, 50, 20}}, 80, {}, false, {}, {}, {50}},
        {"edge exactly at tol is not listed", {{0.6, 0, 0.6, 20}}, 80, {}, false, {}, {}, {}},
        {"web-band pair",
         {{300, 0, 300, 95}, {400, 0, 400, 95}},
         200,
         Pas{{95, 105}},
         false,
         {},
         {{300, 400, 0, 95}},
         {}},
        {"web-band pair longer than half the part",
         {{300, 0, 300, 95}, {900, 0, 900, 95}},
         200,
         Pas{{95, 105}},
         false,
         {},
         {},
         {300, 900}},
        {"web-band group of three",
         {{300, 0, 300, 95}, {400, 0, 400, 95}, {450, 0, 450, 95}},
         200,
         Pas{{95, 105}},
         false,
         {},
         {},
         {300, 400, 450}},
        {"edge inside the web band", {{300, 95, 300, 105}}, 200, Pas{{95, 105}}, false, {}, {}, {}},
        {"channel tab",
         {{400, 8, 400, 80}, {600, 8, 600, 80}, {400, 8, 600, 8}, {0, 8, 400, 8}, {600, 8, 1000, 8}},
         80,
         Pas{{0, 8}},
         false,
         {},
         {{0, 400, 1, 72}, {600, 1000, 1, 72}},
         {}},
        {"running to the part end",
         {{950, 70, 950, 100}, {950, 70, 1000, 70}},
         100,
         {},
         true,
         {},
         {{950, 1000, 1, 30}},
         {}},
        {"floor stops short", {{950, 70, 950, 100}, {950, 70, 980, 70}}, 100, {}, true, {}, {}, {950}},
        {"floor stops at a known face end",
         {{950, 70, 950, 100}, {950, 70, 980, 70}},
         100,
         {},
         true,
         {980},
         {{950, 980, 1, 30}},
         {}},
        {"known face end needs po_koniec",
         {{950, 70, 950, 100}, {950, 70, 1000, 70}},
         100,
         {},
         false,
         {980},
         {},
         {950}},
    };
    for (const auto& c : cases) {
        // The arguments 1000 and 0.6 are the part length and the tolerance. Edges at x = 0.5 or
        // 0.6 count as the part start and are not reported, and two sides only 0.5 apart are too
        // close to form a notch.
        const auto got = zarezy_okraja(c.segs, c.W, 1000, 0.6, c.pas, c.po_koniec, c.koniec_x);
        // Vectors are compared element by element, so the order of the notches is checked as well
        // as their values.
        EXPECT_EQ(got.zarezy, c.zarezy) << c.nazov;
        EXPECT_EQ(got.nevysvetlene, c.nevysv) << c.nazov;
    }
}

// One vertical with its floor drawn out to both part ends gives a notch in
// each direction; together they remove the whole strip from the outline.
// One notch alone would keep half of it.
TEST(EdgeNotches, RunningNotchBothDirectionsRemovesTheWholeStrip) {
    // The side at x = 500 goes from y = 70 to the upper edge at 100, and the floor is drawn as two
    // separate segments, one towards each part end.
    const std::vector<HranaPohladu> segs = {{500, 70, 500, 100}, {500, 70, 1000, 70}, {0, 70, 500, 70}};
    const auto got = zarezy_okraja(segs, 100, 1000, 0.6, std::nullopt, true);
    // The notch to the right comes first, then the one to the left. Both have depth 100 - 70 = 30
    // and they share the side at 500.
    EXPECT_EQ(got.zarezy, (std::vector<Zarez>{{500, 1000, 1, 30}, {0, 500, 1, 30}}));
    const Obrys o = vloz_zarezy(b3({{0, 0}, {1000, 0}, {1000, 100}, {0, 100}}), got.zarezy, 100);
    // Both upper corners drop to y = 70, and no point is left at x = 500, since it would be a
    // straight middle point of the new top edge.
    rovnake(o, b3({{0, 0}, {1000, 0}, {1000, 70}, {0, 70}}));
}

// A notch towards the part start along the web face runs to x = 0 only when
// its floor stops at a known interruption of the face, not at a drawn
// full-width edge.
TEST(EdgeNotches, RunningNotchReachesThePartStartOnlyAfterAKnownFaceEnd) {
    // The side at 300 runs from the web face at 105 to the far edge at 200, and its floor follows
    // the web face back only as far as x = 100. That leaves 100 units to the part start, for which
    // the segments alone give no evidence.
    const std::vector<HranaPohladu> zaklad = {{300, 105, 300, 200}, {100, 105, 300, 105}};
    const auto pas = std::pair{95.0, 105.0};
    // The same floor gives three answers. With 100 listed as a face end the notch is 0 to 300,
    // with a full-width edge drawn at 100 it stops there, and with neither the side at 300 is left
    // unexplained. The depth is 200 - 105 = 95 in both notches.
    const struct {
        const char* nazov;
        std::vector<HranaPohladu> segs;
        std::vector<double> koniec_x;
        std::vector<Zarez> want;
        std::vector<double> nevysv;
    } cases[] = {
        {"known face end", zaklad, {100}, {{0, 300, 1, 95}}, {}},
        {"drawn full-width edge", spolu(zaklad, {{100, 0, 100, 200}}), {}, {{100, 300, 1, 95}}, {}},
        {"neither", zaklad, {}, {}, {300}},
    };
    for (const auto& c : cases) {
        const auto got = zarezy_okraja(c.segs, 200, 1000, 0.6, pas, true, c.koniec_x);
        EXPECT_EQ(got.zarezy, c.want) << c.nazov;
        EXPECT_EQ(got.nevysvetlene, c.nevysv) << c.nazov;
    }
}

// An end notch is a vertical floor with two horizontal sides that run to the face end. Its Zarez
// has kind 2 at the right end and 3 at the left, and the last two values give the y range of the
// opening.
TEST(EndNotches, FloorWithEdgesToTheFaceEnd) {
    // The face outline itself contains full-width verticals at x = 0 and x = 1000. The cases that
    // include it check that these are not mistaken for notch floors.
    const auto obvod = mnohouholnik({{0, 0}, {1000, 0}, {1000, 200}, {0, 200}});
    // The face end need not be the part end: a line across the full width at 800 serves as well,
    // but without it sides that stop at 800 give nothing. The two sides may differ slightly in
    // reach, so 999.5 and 1000 are accepted and 1000 and 994 are not. A side drawn in two pieces
    // is not joined up, and a floor drawn twice yields the notch twice, which vloz_zarezy later
    // reduces to one.
    const struct {
        const char* nazov;
        std::vector<HranaPohladu> segs;
        std::vector<Zarez> want;
    } cases[] = {
        {"nothing", {}, {}},
        {"right end",
         spolu(obvod, {{970, 60, 970, 110}, {970, 60, 1000, 60}, {970, 110, 1000, 110}}),
         {{970, 1000, 2, 30, 60, 110}}},
        {"left end", spolu(obvod, {{30, 60, 30, 110}, {0, 60, 30, 60}, {0, 110, 30, 110}}), {{0, 30, 3, 30, 60, 110}}},
        {"face end drawn across the width",
         {{770, 60, 770, 110}, {770, 60, 800, 60}, {770, 110, 800, 110}, {800, 0, 800, 200}},
         {{770, 800, 2, 30, 60, 110}}},
        {"no face end", {{770, 60, 770, 110}, {770, 60, 800, 60}, {770, 110, 800, 110}}, {}},
        {"floor x rounded",
         {{970.26, 60, 970.26, 110}, {970.26, 60, 1000, 60}, {970.26, 110, 1000, 110}},
         {{970.3, 1000, 2, 1000 - 970.3, 60, 110}}},
        {"floor touching an edge", {{970, 0.5, 970, 110}, {970, 0.5, 1000, 0.5}, {970, 110, 1000, 110}}, {}},
        {"reaches 1000 and 994", {{970, 60, 970, 110}, {970, 60, 1000, 60}, {970, 110, 994, 110}}, {}},
        {"reaches 999.5 and 1000",
         {{970, 60, 970, 110}, {970, 60, 999.5, 60}, {970, 110, 1000, 110}},
         {{970, 999.5, 2, 29.5, 60, 110}}},
        {"edge in two pieces",
         {{970, 60, 970, 110}, {970, 60, 985, 60}, {985, 60, 1000, 60}, {970, 110, 1000, 110}},
         {}},
        {"no depth",
         {{500, 60, 500, 110}, {499.5, 60, 500.55, 60}, {499.5, 110, 500.55, 110}, {500.55, 0, 500.55, 200}},
         {}},
        {"both ends: the right one only",
         {{500, 60, 500, 110}, {500, 60, 1000, 60}, {0, 60, 500, 60}, {500, 110, 1000, 110}, {0, 110, 500, 110}},
         {{500, 1000, 2, 500, 60, 110}}},
        {"floor drawn twice",
         {{970, 60, 970, 110}, {970, 60, 970, 110}, {970, 60, 1000, 60}, {970, 110, 1000, 110}},
         {{970, 1000, 2, 30, 60, 110}, {970, 1000, 2, 30, 60, 110}}},
    };
    // The comparison is exact. For that reason the rounded floor's depth is written as 1000 -
    // 970.3 in the table: the subtraction leaves a rounding error that the literal 29.7 would not
    // have.
    for (const auto& c : cases) EXPECT_EQ(zarezy_cela(c.segs, 200, 1000), c.want) << c.nazov;
}

// The outline must run counter-clockwise, since a clockwise one comes back unchanged. Notches may
// be given in any order: they are inserted in walking order, which is rising x along the bottom
// and falling x along the top, so a top notch from 400 to 450 starts with its point at 450.
TEST(NotchInsertion, EdgesEndsCornersAndTheCountRule) {
    // The bevel 4.0 sits on the corner (1000, 0). A notch from 950 to 999.7 snaps to that corner
    // and removes it, so the bevel must vanish with the point and not move to a neighbour.
    const Obrys s_uk = {bod(0, 0, 0.0), bod(1000, 0, 0.0, 4.0), bod(1000, 200, 0.0), bod(0, 200, 0.0)};
    // Several rows bracket the tolerance. A notch may overshoot the edge by 0.5 but not by 0.7,
    // one that is 0.5 long is ignored, and two records 0.3 apart are one notch with the first
    // one's values while 0.7 apart they stay two. An outline that already has the notch is
    // unchanged: no single edge on y = 0 spans 400 to 450 any more.
    const struct {
        const char* nazov;
        Obrys pts;
        std::vector<Zarez> zarezy;
        Obrys want;
    } cases[] = {
        {"empty outline", {}, {{400, 450, 0, 20}}, {}},
        {"no notches, values kept",
         {bod(0, 0), bod(1000, 0, 0.0), bod(1000, 200, 0.0, 3.0), bod(0, 200, 0.0)},
         {},
         {bod(0, 0), bod(1000, 0, 0.0), bod(1000, 200, 0.0, 3.0), bod(0, 200, 0.0)}},
        {"bottom notch",
         R(),
         {{400, 450, 0, 20}},
         b3({{0, 0}, {400, 0}, {400, 20}, {450, 20}, {450, 0}, {1000, 0}, {1000, 200}, {0, 200}})},
        {"top notch",
         R(),
         {{400, 450, 1, 20}},
         b3({{0, 0}, {1000, 0}, {1000, 200}, {450, 200}, {450, 180}, {400, 180}, {400, 200}, {0, 200}})},
        {"order along each edge",
         R(),
         {{700, 750, 1, 5}, {600, 650, 0, 10}, {100, 150, 1, 5}, {100, 150, 0, 10}},
         b3({{0, 0},     {100, 0},   {100, 10},  {150, 10},   {150, 0},   {600, 0},   {600, 10},
             {650, 10},  {650, 0},   {1000, 0},  {1000, 200}, {750, 200}, {750, 195}, {700, 195},
             {700, 200}, {150, 200}, {150, 195}, {100, 195},  {100, 200}, {0, 200}})},
        {"snapped to the start corner",
         R(),
         {{0.3, 50, 0, 20}},
         b3({{0, 20}, {50, 20}, {50, 0}, {1000, 0}, {1000, 200}, {0, 200}})},
        {"snapped to the end corner, its bevel gone",
         s_uk,
         {{950, 999.7, 0, 20}},
         b3({{0, 0}, {950, 0}, {950, 20}, {1000, 20}, {1000, 200}, {0, 200}})},
        {"0.5 beyond the edge",
         R(),
         {{950, 1000.5, 0, 20}},
         b3({{0, 0}, {950, 0}, {950, 20}, {1000, 20}, {1000, 200}, {0, 200}})},
        {"0.7 beyond the edge", R(), {{950, 1000.7, 0, 20}}, R()},
        {"shorter than tol", R(), {{400, 400.5, 0, 20}}, R()},
        {"end notches",
         R(),
         {{970, 1000, 2, 30, 60, 110}, {0, 30, 3, 30, 60, 110}},
         b3({{0, 0},
             {1000, 0},
             {1000, 60},
             {970, 60},
             {970, 110},
             {1000, 110},
             {1000, 200},
             {0, 200},
             {0, 110},
             {30, 110},
             {30, 60},
             {0, 60}})},
        {"end notch at the corner", R(), {{970, 1000, 2, 30, 0, 110}}, R()},
        {"clockwise outline",
         b3({{0, 0}, {0, 200}, {1000, 200}, {1000, 0}}),
         {{400, 450, 0, 20}, {400, 450, 1, 20}, {970, 1000, 2, 30, 60, 110}},
         b3({{0, 0}, {0, 200}, {1000, 200}, {1000, 0}})},
        {"unknown kind", R(), {{400, 450, 4, 20}}, R()},
        {"one notch recorded twice, 0.3 apart",
         R(),
         {{400, 450, 0, 20}, {400.3, 450.3, 0, 20}},
         b3({{0, 0}, {400, 0}, {400, 20}, {450, 20}, {450, 0}, {1000, 0}, {1000, 200}, {0, 200}})},
        {"an end notch recorded twice",
         R(),
         {{970, 1000, 2, 30, 60, 110}, {970.2, 1000, 2, 29.8, 60.3, 110}},
         b3({{0, 0}, {1000, 0}, {1000, 60}, {970, 60}, {970, 110}, {1000, 110}, {1000, 200}, {0, 200}})},
        {"two notches 0.7 apart stay two",
         R(),
         {{400, 450, 0, 20}, {400.7, 450.7, 0, 20}},
         b3({{0, 0},
             {400, 0},
             {400, 20},
             {450, 20},
             {450, 0},
             {400.7, 0},
             {400.7, 20},
             {450.7, 20},
             {450.7, 0},
             {1000, 0},
             {1000, 200},
             {0, 200}})},
        {"notch already there",
         b3({{0, 0}, {400, 0}, {400, 20}, {450, 20}, {450, 0}, {1000, 0}, {1000, 200}, {0, 200}}),
         {{400, 450, 0, 20}},
         b3({{0, 0}, {400, 0}, {400, 20}, {450, 20}, {450, 0}, {1000, 0}, {1000, 200}, {0, 200}})},
    };
    for (const auto& c : cases) rovnake(vloz_zarezy(c.pts, c.zarezy, 200), c.want, c.nazov);

    // An extra point in the middle of the top edge survives unless a notch
    // snaps to a corner (the clean-up then runs over the whole outline).
    const Obrys stred = b3({{0, 0}, {1000, 0}, {1000, 200}, {500, 200}, {0, 200}});
    // Five points plus the four of an ordinary notch make nine, so the straight middle point at
    // (500, 200) is still there.
    EXPECT_EQ(vloz_zarezy(stred, {{100, 150, 0, 10}}, 200).size(), 9u);
    // Starting at x = 0, the notch replaces the corner (0, 0) by (0, 10), (150, 10) and (150, 0),
    // which makes 5 - 1 + 3 = 7. The clean-up that follows also takes out (500, 200), which leaves
    // 6.
    EXPECT_EQ(vloz_zarezy(stred, {{0, 150, 0, 10}}, 200).size(), 6u);
}

// Closed loops inside the face become outlines in vyrezy. Other connected shapes are reported in
// ine by their x range, and open chains or doubled lines that enclose nothing appear in neither.
TEST(FaceCutouts, LoopsInsideTheFaceAndOtherShapes) {
    const auto obdlznik = mnohouholnik({{100, 50}, {160, 50}, {160, 70}, {100, 70}});
    const auto proti = mnohouholnik({{100, 50}, {100, 70}, {160, 70}, {160, 50}});
    const auto plus = mnohouholnik({{110, 50},
                                    {120, 50},
                                    {120, 60},
                                    {130, 60},
                                    {130, 70},
                                    {120, 70},
                                    {120, 80},
                                    {110, 80},
                                    {110, 70},
                                    {100, 70},
                                    {100, 60},
                                    {110, 60}});
    // A loop with a third segment at a node, whether from a diagonal, a side drawn twice or a
    // dangling end, is not a cut-out and goes to ine; the dangling end widens its range from 160
    // to 170. Loops must also keep clear of the face edges, where y = 0.6 is rejected and 0.61
    // accepted, and of the excluded band. A hexagon with corners 9.5 from the centre belongs to
    // the hole of 9 there, while one with corners at 9.7 is a cut-out.
    const struct {
        const char* nazov;
        std::vector<HranaPohladu> segs;
        // A y band in which cut-outs are not reported. The rectangle covers y 50 to 70, so 60 to
        // 90 suppresses it and 10 to 49 does not.
        std::optional<std::pair<double, double>> mimo;
        std::vector<KruhDiery> kruhy;
        size_t vyrezov;
        std::vector<std::pair<double, double>> ine;
    } cases[] = {
        {"nothing", {}, {}, {}, 0, {}},
        {"rectangle", obdlznik, {}, {}, 1, {}},
        {"rectangle clockwise", proti, {}, {}, 1, {}},
        {"side in two pieces",
         {{100, 50, 130, 50}, {130, 50, 160, 50}, {160, 50, 160, 70}, {160, 70, 100, 70}, {100, 70, 100, 50}},
         {},
         {},
         1,
         {}},
        {"ends 0.04 apart join",
         {{100, 50, 160, 50}, {160.04, 50.04, 160, 70}, {160, 70, 100, 70}, {100, 70, 100, 50}},
         {},
         {},
         1,
         {}},
        {"ends 0.06 apart leave a gap",
         {{100, 50, 160, 50}, {160.06, 50, 160, 70}, {160, 70, 100, 70}, {100, 70, 100, 50}},
         {},
         {},
         0,
         {}},
        {"touching y = tol", mnohouholnik({{100, 0.6}, {160, 0.6}, {160, 70}, {100, 70}}), {}, {}, 0, {}},
        {"just inside y = tol", mnohouholnik({{100, 0.61}, {160, 0.61}, {160, 70}, {100, 70}}), {}, {}, 1, {}},
        {"overlapping the excluded band", obdlznik, {{60, 90}}, {}, 0, {}},
        {"clear of the band", obdlznik, {{10, 49}}, {}, 1, {}},
        {"hexagon in a hole", rezy_zarezy_pravidelny(300, 100, 9.5, 6), {}, {{300, 100, 9}}, 0, {}},
        {"hexagon beside a hole", rezy_zarezy_pravidelny(300, 100, 9.7, 6), {}, {{300, 100, 9}}, 1, {}},
        {"octagon", rezy_zarezy_pravidelny(300, 100, 10, 8), {}, {}, 0, {{290, 310}}},
        {"24-gon", rezy_zarezy_pravidelny(300, 100, 10, 24), {}, {}, 0, {{290, 310}}},
        {"plus shape", plus, {}, {}, 1, {}},
        {"diagonal", spolu(obdlznik, {{100, 50, 160, 70}}), {}, {}, 0, {{100, 160}}},
        {"side drawn twice", spolu(obdlznik, {{100, 50, 160, 50}}), {}, {}, 0, {{100, 160}}},
        {"dangling segment", spolu(obdlznik, {{160, 70, 170, 80}}), {}, {}, 0, {{100, 170}}},
        {"open chain", {{100, 50, 160, 50}, {160, 50, 160, 70}, {160, 70, 100, 70}}, {}, {}, 0, {}},
        {"two segments between two nodes", {{100, 50, 160, 50}, {160, 50, 100, 50}}, {}, {}, 0, {}},
    };
    for (const auto& c : cases) {
        const auto got = vyrezy_plochy(c.segs, 200, 1000, 0.6, c.mimo, c.kruhy);
        EXPECT_EQ(got.vyrezy.size(), c.vyrezov) << c.nazov;
        EXPECT_EQ(got.ine.size(), c.ine.size()) << c.nazov;
        // The size check above does not stop the test, so the loop goes only as far as the shorter
        // list and cannot read past the end of either.
        for (size_t i = 0; i < std::min(got.ine.size(), c.ine.size()); ++i) {
            // Polygon corners come from cos and sin, so 290 and 310 are met only up to rounding,
            // unlike the exact comparisons in the other tables.
            EXPECT_NEAR(got.ine[i].first, c.ine[i].first, 1e-9) << c.nazov;
            EXPECT_NEAR(got.ine[i].second, c.ine[i].second, 1e-9) << c.nazov;
        }
        for (const Obrys& o : got.vyrezy) {
            // Shoelace sum, twice the signed area of the outline. It is positive for
            // counter-clockwise order, which must hold even when the segments were drawn
            // clockwise.
            double S = 0;
            for (size_t i = 0; i < o.size(); ++i)
                S += o[i].x * o[(i + 1) % o.size()].y - o[(i + 1) % o.size()].x * o[i].y;
            EXPECT_GT(S, 0) << c.nazov << ": counter-clockwise";
        }
        // Segments are marked used only on behalf of a cut-out. A shape that lands in ine leaves
        // pouzite empty.
        if (c.vyrezov == 0) {
            EXPECT_TRUE(got.pouzite.empty()) << c.nazov;
        }
    }
    // Both senses give the same corners, counter-clockwise from the walk's
    // first node; the used segments are all four, a segment drawn elsewhere
    // is not.
    const auto a = vyrezy_plochy(spolu(obdlznik, {{500, 10, 600, 10}}), 200, 1000);
    const auto c = vyrezy_plochy(proti, 200, 1000);
    rovnake(a.vyrezy.at(0), b3({{100, 50}, {160, 50}, {160, 70}, {100, 70}}));
    // The walk starts at (100, 50) and meets the corners clockwise, ending at (160, 50). Reversing
    // that list to make it counter-clockwise puts (160, 50) first.
    rovnake(c.vyrezy.at(0), b3({{160, 50}, {160, 70}, {100, 70}, {100, 50}}));
    // The values are indices into the input list. The stray segment was appended as number 4 and
    // must be absent.
    EXPECT_EQ(a.pouzite, (std::set<int>{0, 1, 2, 3}));
    // Two cut-outs in the order of their first segments.
    const auto dva =
        vyrezy_plochy(spolu(mnohouholnik({{500, 50}, {520, 50}, {520, 70}, {500, 70}}), obdlznik), 200, 1000);
    ASSERT_EQ(dva.vyrezy.size(), 2u);
    // The loop at x = 500 comes first because its segments were given first, although the other
    // one lies further left.
    EXPECT_EQ(dva.vyrezy[0][0].x, 500);
}

namespace {

// The 50 × 50 cut-out under the upper flange (yh = 150) with R20 lower
// corners, drawn at 1:1 far from the part ends.
std::vector<HranaPohladu> R20_useky() { return {{100, 150, 100, 120}, {120, 100, 130, 100}, {150, 120, 150, 150}}; }
// An arc is given as centre, radius, and start and end angle in degrees. The first runs from (100,
// 120) to (120, 100) and the second from (130, 100) to (150, 120), which are exactly the free ends
// of the three segments, so the five pieces form one chain.
std::vector<OblukPohladu> R20_obluky() { return {{120, 120, 20, 180, 270}, {130, 120, 20, 270, 360}}; }

}  // namespace

// Segments and arcs are chained into groups. A group is a cut-out when it closes on itself or when
// both of its ends lie on the same flange, in which case the flange supplies the closing edge.
TEST(WebCutouts, FlangeBoundAndClosedGroups) {
    const auto got = vyrezy_v_stojine(R20_useky(), R20_obluky(), 0, 1000, {0, 150});
    ASSERT_EQ(got.obrysy.size(), 1u);
    // The outline runs from flange to flange and has no separate point for the edge along y = 150,
    // which is implied by closing it. The radius stands on the point where the arc begins, and it
    // is positive because the arc is walked counter-clockwise.
    rovnake(got.obrysy[0],
            {bod(100, 150, 0.0), bod(100, 120, 20.0), bod(120, 100, 0.0), bod(130, 100, 20.0), bod(150, 120, 0.0),
             bod(150, 150, 0.0)},
            "R20", 1e-9);
    EXPECT_EQ(got.useky, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(got.obluky, (std::set<int>{0, 1}));

    // Walked from the other end: the same outline backwards, radii negated.
    const std::vector<HranaPohladu> opacne = {{150, 150, 150, 120}, {130, 100, 120, 100}, {100, 120, 100, 150}};
    // Unlike vyrezy_plochy, this function keeps the sense of the walk. Starting from the first
    // segment at (150, 150) the arcs are passed clockwise, and the negative radius records that.
    const auto spat = vyrezy_v_stojine(opacne, {{130, 120, 20, 270, 360}, {120, 120, 20, 180, 270}}, 0, 1000, {0, 150});
    ASSERT_EQ(spat.obrysy.size(), 1u);
    rovnake(spat.obrysy[0],
            {bod(150, 150, 0.0), bod(150, 120, -20.0), bod(130, 100, 0.0), bod(120, 100, -20.0), bod(100, 120, 0.0),
             bod(100, 150, 0.0)},
            "R20 backwards", 1e-9);

    // Each corner a shorter arc with a chord on its circle at both ends: the
    // chords are absorbed and marked used.
    const auto bod_na = [](double cx, double cy, double deg) {
        return std::pair{cx + 20 * std::cos(deg * std::numbers::pi / 180),
                         cy + 20 * std::sin(deg * std::numbers::pi / 180)};
    };
    // The arcs are cut back by 5° at both ends, so the first covers 185° to 265° instead of 180°
    // to 270°. A short chord bridges each missing piece, with its outer end at the tangent point,
    // for example (100, 120) at 180°.
    const auto [a1x, a1y] = bod_na(120, 120, 185);
    const auto [a2x, a2y] = bod_na(120, 120, 265);
    const auto [b1x, b1y] = bod_na(130, 120, 275);
    const auto [b2x, b2y] = bod_na(130, 120, 355);
    const std::vector<HranaPohladu> s_tetivami = {{100, 150, 100, 120}, {100, 120, a1x, a1y}, {a2x, a2y, 120, 100},
                                                  {120, 100, 130, 100}, {130, 100, b1x, b1y}, {b2x, b2y, 150, 120},
                                                  {150, 120, 150, 150}};
    const auto t =
        vyrezy_v_stojine(s_tetivami, {{120, 120, 20, 185, 265}, {130, 120, 20, 275, 355}}, 0, 1000, {0, 150});
    ASSERT_EQ(t.obrysy.size(), 1u);
    // The expected points are those of the full quarter circles. The arc must therefore grow over
    // its chords to the tangent points, and the chord ends at 185° and 265° must not appear as
    // corners.
    rovnake(t.obrysy[0],
            {bod(100, 150, 0.0), bod(100, 120, 20.0), bod(120, 100, 0.0), bod(130, 100, 20.0), bod(150, 120, 0.0),
             bod(150, 150, 0.0)},
            "chords", 1e-9);
    // Three straight sides and four chords. The chords count as used although they leave no points
    // of their own in the outline.
    EXPECT_EQ(t.useky.size(), 7u);

    // A 50 × 30 opening clear of both flanges at 0 and 150, so it can qualify only as a closed
    // loop.
    const std::vector<HranaPohladu> otvor = {
        {400, 50, 450, 50}, {450, 50, 450, 80}, {450, 80, 400, 80}, {400, 80, 400, 50}};
    // A segment lying along the flange itself does not count as a branch, so the rectangle against
    // it is still found. In the row with part ends 397 and 453 the opening takes 50 of 56, about
    // 89 %. Its nodes are 3 away from the ends, and a distance of 1.8 is already enough elsewhere,
    // so it is the share of the length that rejects it.
    const struct {
        const char* nazov;
        std::vector<HranaPohladu> segs;
        std::vector<OblukPohladu> obluky;
        double x0, x1;
        size_t obrysov;
    } cases[] = {
        {"rectangular opening", otvor, {}, 0, 1000, 1},
        {"rectangle against the flange",
         {{400, 150, 400, 120}, {400, 120, 450, 120}, {450, 120, 450, 150}, {300, 150, 600, 150}},
         {},
         0,
         1000,
         1},
        {"semicircle of one arc", {}, {{500, 150, 20, 180, 360}}, 0, 1000, 0},
        {"circle of two arcs", {}, {{500, 75, 20, 0, 180}, {500, 75, 20, 180, 360}}, 0, 1000, 0},
        {"node 0.6 from the part end", otvor, {}, 399.4, 1000, 0},
        {"node 1.8 from the part end", otvor, {}, 398.2, 1000, 1},
        {"ends on different flanges", {{400, 150, 400, 0}}, {}, 0, 1000, 0},
        {"branching", spolu(otvor, {{450, 80, 470, 90}}), {}, 0, 1000, 0},
        {"85 % of the length", otvor, {}, 397, 453, 0},
        {"part ends reversed", otvor, {}, 1000, 0, 0},
    };
    // The flanges are passed here as {150, 0}, while the other calls use {0, 150}. The outcome
    // must not depend on which one is named first.
    for (const auto& c : cases)
        EXPECT_EQ(vyrezy_v_stojine(c.segs, c.obluky, c.x0, c.x1, {150, 0}).obrysy.size(), c.obrysov) << c.nazov;
    const auto o = vyrezy_v_stojine(otvor, {}, 0, 1000, {0, 150});
    rovnake(o.obrysy.at(0), b3({{400, 50}, {450, 50}, {450, 80}, {400, 80}}), "opening");

    // A group reaching near both flanges: five steps are a cut-out, six are
    // the full height of the web.
    const auto schody = [](int n) {
        std::vector<HranaPohladu> s;
        // The chain leaves the upper flange at x = 400 and drops to y = 2, just above the lower
        // one. It then moves on by 10 per step at height 2 or 100 and returns to y = 150, which
        // gives n + 1 points and n segments. For n = 5 the points are (400, 150), (400, 2), (410,
        // 2), (420, 100), (430, 2) and (440, 150).
        std::vector<std::pair<double, double>> p = {{400, 150}, {400, 2}};
        for (int i = 1; i < n - 1; ++i) p.emplace_back(400 + 10.0 * i, i % 2 ? 2.0 : 100.0);
        p.emplace_back(400 + 10.0 * (n - 1), 150);
        for (size_t i = 0; i + 1 < p.size(); ++i)
            s.push_back({p[i].first, p[i].second, p[i + 1].first, p[i + 1].second});
        return s;
    };
    EXPECT_EQ(vyrezy_v_stojine(schody(5), {}, 0, 1000, {0, 150}).obrysy.size(), 1u);
    // One more segment of the same kind changes the verdict although both ends still lie on the
    // upper flange, so the number of steps decides here.
    EXPECT_EQ(vyrezy_v_stojine(schody(6), {}, 0, 1000, {0, 150}).obrysy.size(), 0u);
    const auto prazdne = vyrezy_v_stojine({}, {}, 0, 1000, {0, 150});
    EXPECT_TRUE(prazdne.obrysy.empty() && prazdne.useky.empty() && prazdne.obluky.empty());
}

}  // namespace rezy_zarezy_test
