// A view's scale from its dimensions or from the part length, its breaks
// across the height, and whole-view copies shifted, scaled, turned and
// mirrored.

#include <gtest/gtest.h>

#include <cmath>

#include "tekla/tekla_dxf/tekla_dxf.hpp"
#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"

namespace zlomy_test {

using namespace tekla;
using namespace tekla::tekla_dxf;
using namespace tekla::zlomy;

namespace {

// The line type is the only thing that tells one drawn line from another in these views. The break
// search depends on it, so a fixture line has to get the right type as well as the right
// coordinates.
Ciara zlomy_ln(double x1, double y1, double x2, double y2, const char* lt = "") {
    return {x1, y1, x2, y2, QString::fromLatin1(lt)};
}
// A horizontal line from x1 to x2 at height y in the axis line type. The break search takes its
// candidate heights from such lines, so two of them mark the two sides of a gap.
Ciara os(double x1, double x2, double y) { return zlomy_ln(x1, y, x2, y, "DASHDOT3"); }

// For a horizontal dimension only the x of its end points is filled and both y stay 0. The field
// ciara holds the position of the dimension line across the measuring direction, here a y.
Kota zlomy_vod(double hodnota, double xa, double xb, double ciara = 0.0) {
    Kota k;
    k.hodnota = hodnota;
    k.a = {xa, 0.0};
    k.b = {xb, 0.0};
    k.vodorovna = true;
    k.ciara = ciara;
    return k;
}
// The counterpart for a vertical dimension: the ends differ in y, both x stay 0, and ciara is an
// x.
Kota zlomy_zvi(double hodnota, double ya, double yb, double ciara = 0.0) {
    Kota k;
    k.hodnota = hodnota;
    k.a = {0.0, ya};
    k.b = {0.0, yb};
    k.vodorovna = false;
    k.ciara = ciara;
    return k;
}

TPohlad zlomy_pohlad(std::vector<Ciara> segs, std::vector<Kota> koty = {}) {
    TPohlad v;
    v.vid = QStringLiteral("1");
    v.segs = std::move(segs);
    v.koty = std::move(koty);
    return v;
}

// A frame 0..200 × 0..100 whose sides are cut between a and b, with axis
// lines at a and b across it.
std::vector<Ciara> ramec(double a, double b) {
    // The order matters, because tests replace elements by index: 0 and 1 are the bottom and top,
    // 2 and 3 the left side below and above the gap, 4 and 5 the right side, 6 and 7 the axis
    // lines at a and b.
    return {zlomy_ln(0, 0, 200, 0), zlomy_ln(0, 100, 200, 100), zlomy_ln(0, 0, 0, a),    zlomy_ln(0, b, 0, 100),
            zlomy_ln(200, 0, 200, a), zlomy_ln(200, b, 200, 100), os(0, 200, a), os(0, 200, b)};
}
// Top and bottom edges only, axis lines at a and b, and the given edges.
std::vector<Ciara> hrany(double a, double b, std::vector<Ciara> e) {
    // The axis lines sit at indices 2 and 3 here, not 6 and 7 as in ramec. The sides are left out,
    // so the edges in e alone decide whether anything continues across the gap.
    std::vector<Ciara> s{zlomy_ln(0, 0, 200, 0), zlomy_ln(0, 100, 200, 100), os(0, 200, a), os(0, 200, b)};
    s.insert(s.end(), e.begin(), e.end());
    return s;
}
// An edge below the gap ending at y a with direction s1 (dx per dy), and
// one above starting at y b with direction s2.
std::vector<Ciara> sikme(double a, double b, double s1, double s2) {
    // With a = 50 and s1 = 2 the lower edge runs from (30, 40) to (50, 50). The upper edge starts
    // at x 60, which is not on the extension of the lower one (that would reach x 52 at y 51), so
    // an accepted pair shows that slanted edges are matched by direction and not by position.
    return hrany(a, b, {zlomy_ln(50 - 10 * s1, a - 10, 50, a), zlomy_ln(60, b, 60 + 10 * s2, b + 10)});
}

}  // namespace

// Each row pairs a view with the exact list of breaks expected from it. Thresholds are probed from
// both sides, mostly with binary fractions such as 0.125 or 0.75, so that rounding of the inputs
// cannot tip a case over its limit.
TEST(HeightBreaks, ThresholdsAndEdgeRules) {
    struct Pripad {
        const char* nazov;
        std::vector<Ciara> segs;
        std::vector<Usek> zlomy;
    };
    auto s = ramec(50, 51);
    auto jedna_strana = s;
    // The left side becomes one line from 0 to 100, which runs past the gap at both ends and so
    // rules the break out. The upper left piece at index 3 is erased afterwards; the right side
    // keeps its cut.
    jedna_strana[2] = zlomy_ln(0, 0, 0, 100);
    jedna_strana.erase(jedna_strana.begin() + 3);
    auto kratka = s, dlhsia = s;
    // Only the lower axis line is shortened. The limit lies between a length of 0.5, which is
    // refused, and 0.75, which is taken; the 0.75 long line also overlaps the full one enough to
    // form a pair.
    kratka[6] = os(10, 10.5, 50);
    dlhsia[6] = os(10, 10.75, 50);
    auto prekryv = ramec(50, 51), bez_prekryvu = ramec(50, 51);
    // The two axis lines must share a stretch of x. From 99.5 to 100 they share 0.5, which is just
    // enough; from 99.75 to 100 they share 0.25, which is too little.
    prekryv[6] = os(0, 100, 50), prekryv[7] = os(99.5, 200, 51);
    bez_prekryvu[6] = os(0, 100, 50), bez_prekryvu[7] = os(99.75, 200, 51);
    // The left side is cut from 10 to 11 and the right side from 11 to 12. In each gap the other
    // side has a line ending exactly on the gap's border; since it does not run past both borders
    // it does not block, and the middle axis line at 11 serves both breaks.
    auto tri = std::vector<Ciara>{zlomy_ln(0, 0, 200, 0),    zlomy_ln(0, 100, 200, 100), zlomy_ln(0, 0, 0, 10),    zlomy_ln(0, 11, 0, 100),
                                  zlomy_ln(200, 0, 200, 11), zlomy_ln(200, 12, 200, 100), os(0, 200, 10), os(0, 200, 11),
                                  os(0, 200, 12)};
    auto mostik = s;
    mostik.push_back(zlomy_ln(100, 50, 100, 51));
    // The HIDDEN line runs through the whole height but does not count as solid, so there is no
    // edge to be broken.
    auto osi_bez_plnych = std::vector<Ciara>{os(0, 200, 50), os(0, 200, 51), zlomy_ln(0, 0, 0, 100, "HIDDEN")};
    auto na_okraji = s;
    na_okraji[6] = os(0, 200, 0);  // at the lowest solid end: no candidate
    // The rows on directions show that the lower edge decides how the pair is compared. A vertical
    // lower edge needs the upper one at nearly the same x: 0.01 apart passes, 0.03 does not, and x
    // 50 against 60 fails. A slanted lower edge needs only a similar direction, so 0.01 below and
    // vertical above passes although x differs by 10. For directions near 2 a difference of 0.039
    // passes and 0.05 does not.
    const std::vector<Pripad> pripady{
        {"frame cut at both sides", s, {{50, 51}}},
        {"one side drawn whole", jedna_strana, {}},
        {"axis lines without a solid line", osi_bez_plnych, {}},
        {"axis line 0.5 long is no candidate", kratka, {}},
        {"axis line 0.75 long is one", dlhsia, {{50, 51}}},
        {"axis line on the lowest solid end", na_okraji, {}},
        {"gap 12", ramec(10, 22), {{10, 22}}},
        {"gap 12.125", ramec(10, 22.125), {}},
        {"gap 0.25", ramec(10, 10.25), {{10, 10.25}}},
        {"gap 0.125", ramec(10, 10.125), {}},
        {"overlap exactly 0.5", prekryv, {{50, 51}}},
        {"overlap 0.25", bez_prekryvu, {}},
        {"keys pooled under 10.0", ramec(10.0001, 10.0004), {}},
        {"three lines, two gaps", tri, {{10, 11}, {11, 12}}},
        {"keys rounded", ramec(40.0004, 41.0003), {{40.0, 41.0}}},
        {"a line bridging exactly the gap blocks nothing", mostik, {{50, 51}}},
        {"a bridging line alone continues no edge", hrany(50, 51, {zlomy_ln(100, 50, 100, 51)}), {}},
        {"verticals 0.01 apart continue", hrany(50, 51, {zlomy_ln(50, 0, 50, 50), zlomy_ln(50.01, 51, 50.01, 100)}), {{50, 51}}},
        {"verticals 0.03 apart do not", hrany(50, 51, {zlomy_ln(50, 0, 50, 50), zlomy_ln(50.03, 51, 50.03, 100)}), {}},
        {"directions 2.0 and 2.039", sikme(50, 51, 2.0, 2.039), {{50, 51}}},
        {"directions 2.0 and 2.05", sikme(50, 51, 2.0, 2.05), {}},
        {"vertical below, direction 0.01 above", hrany(50, 51, {zlomy_ln(50, 40, 50, 50), zlomy_ln(60, 51, 60.1, 61)}), {}},
        {"direction 0.01 below, vertical above", hrany(50, 51, {zlomy_ln(59.9, 40, 60, 50), zlomy_ln(50, 51, 50, 61)}), {{50, 51}}},
        {"an edge leaving the lower line upwards is not below it",
         hrany(50, 51, {zlomy_ln(20, 50, 20, 50.6), zlomy_ln(20, 51, 20, 100)}),
         {}},
    };
    for (const Pripad& p : pripady) EXPECT_EQ(_zlomy_y(zlomy_pohlad(p.segs)), p.zlomy) << p.nazov;
}

TEST(DimensionPairs, HeightBreaksGapsAndLengths) {
    // Vertical dimensions against a height break from 50 to 51.
    TPohlad v = zlomy_pohlad(ramec(50, 51));
    // Built once from the frame; the dimensions are swapped in v afterwards, so each row is
    // measured against the same geometry.
    const Pohlad11 tmp(v, 1.0);
    const std::vector<Usek> zl{{50, 51}};
    struct Zvisla {
        double ya, yb;
        bool prijata;
    };
    // A dimension is refused when it reaches across the whole gap, with a small tolerance at each
    // border. Starting at 50.04 still counts as starting at 50, while 50.06 lies inside the gap
    // and passes; ending at 50.9 stops short of 51, while 50.99 counts as reaching it. The last
    // two rows set the shortest usable length: 2 is refused and 2.01 accepted.
    for (const Zvisla& z : std::vector<Zvisla>{{20, 80, false},
                                               {20, 50.9, true},
                                               {20, 50.99, false},
                                               {50.04, 80, false},
                                               {50.06, 80, true},
                                               {60, 62, false},
                                               {60, 62.01, true}}) {
        v.koty = {zlomy_zvi(100, z.ya, z.yb)};
        const ParyKot pk = _pary_kot(v, tmp, zl);
        EXPECT_EQ(pk.pary.size(), z.prijata ? 1u : 0u) << z.ya << ".." << z.yb;
        if (z.prijata) {
            // A pair is the written value followed by the drawn length. The comparison is exact,
            // so the expected length repeats the same subtraction instead of giving a rounded
            // literal.
            EXPECT_EQ(pk.pary[0], (ParKoty{100, std::fabs(z.yb - z.ya)}));
        }
    }
    // A vertical dimension's x plays no part.
    Kota sikma = zlomy_zvi(50, 5, 30);
    // The ends are 130 apart in x and 25 in y. The pair must hold 25, not the slanted distance
    // between the points.
    sikma.a.x = 20, sikma.b.x = 150;
    v.koty = {sikma};
    EXPECT_EQ(_pary_kot(v, tmp, {}).pary, (std::vector<ParKoty>{{50, 25}}));

    // Horizontal dimensions against a break along x from 100 to 104.
    TPohlad z = zlomy_pohlad({zlomy_ln(0, 0, 100, 0), zlomy_ln(104, 0, 300, 0), zlomy_ln(0, 20, 100, 20), zlomy_ln(104, 20, 300, 20), zlomy_ln(0, 0, 0, 20),
                        zlomy_ln(300, 0, 300, 20)});
    const Pohlad11 tz(z, 1.0);
    // The later rows rest on these two borders, so the test stops here if the gap between the line
    // ends at 100 and 104 is not found.
    ASSERT_EQ(tz.zlomy_k, (std::vector<double>{100, 104}));
    struct Vodorovna {
        double xa, xb;
        std::optional<double> dlzka;
    };
    // Both ends must lie on the same unbroken piece. Unlike in the vertical case, an end inside
    // the gap is refused, at 102 as well as at 100.6; 100.03 is still taken as the border itself.
    // A start at -0.7 lies too far outside the view's left end at 0. The limit on length is the
    // same as for vertical dimensions: 12 - 10 is refused, 12.01 - 10 passes.
    for (const Vodorovna& k : std::vector<Vodorovna>{{20, 90, 70},
                                                     {20, 150, std::nullopt},
                                                     {20, 102, std::nullopt},
                                                     {20, 100.6, std::nullopt},
                                                     {20, 100.03, 100.03 - 20},
                                                     {-0.7, 50, std::nullopt},
                                                     {10, 12, std::nullopt},
                                                     {10, 12.01, 12.01 - 10}}) {
        z.koty = {zlomy_vod(1, k.xa, k.xb)};
        const ParyKot pk = _pary_kot(z, tz, {});
        // An assertion rather than an expectation, because pary[0] is read next and must exist.
        ASSERT_EQ(pk.pary.size(), k.dlzka ? 1u : 0u) << k.xa << ".." << k.xb;
        if (k.dlzka) {
            EXPECT_EQ(pk.pary[0].second, *k.dlzka);
        }
    }
    // In a gap narrower than 1.2 the right break line counts to the left segment.
    TPohlad u = zlomy_pohlad({zlomy_ln(0, 0, 100, 0), zlomy_ln(100.5, 0, 300, 0), zlomy_ln(0, 20, 100, 20), zlomy_ln(100.5, 20, 300, 20),
                        zlomy_ln(0, 0, 0, 20), zlomy_ln(300, 0, 300, 20)},
                       {zlomy_vod(1000, 100.5, 200)});
    const Pohlad11 tu(u, 1.0);
    ASSERT_EQ(tu.zlomy_k, (std::vector<double>{100, 100.5}));
    // The end at 100.5 goes to the left piece and the end at 200 to the right one, so the
    // dimension is treated as crossing the break although it is drawn wholly to the right of it.
    EXPECT_TRUE(_pary_kot(u, tu, {}).pary.empty());
    // Both lists keep the order of the dimensions; a value of 0 gives ratio 0.
    z.koty = {zlomy_vod(0, 20, 90), zlomy_zvi(5, 0, 10), zlomy_vod(140, 120, 190)};
    // The ratios are value over drawn length at the same index: 0 / 70 = 0, 5 / 10 = 0.5 and 140 /
    // 70 = 2. The last dimension lies wholly right of the break and is therefore kept.
    const ParyKot pk = _pary_kot(z, tz, {});
    EXPECT_EQ(pk.pary, (std::vector<ParKoty>{{0, 70}, {5, 10}, {140, 70}}));
    EXPECT_EQ(pk.pomery, (std::vector<double>{0, 0.5, 2}));
}

TEST(ScaleFromPairs, RulesInTheirOrder) {
    auto ramik = [](double H) { return zlomy_pohlad({zlomy_ln(0, 0, 100, 0), zlomy_ln(0, H, 100, H), zlomy_ln(0, 0, 0, H), zlomy_ln(100, 0, 100, H)}); };
    // A height of 20 fits whole scales exactly, 20.04 fits only within a tolerance, and 0.5 is
    // small enough that a size of 0 could look like a match. The flat view below has no height at
    // all.
    TPohlad v20 = ramik(20), v2004 = ramik(20.04), v05 = ramik(0.5);
    TPohlad plochy = zlomy_pohlad({zlomy_ln(0, 5, 100, 5)});
    // The rows hold pointers to these objects, so they must stay alive until the loop is done.
    const Pohlad11 t20(v20, 1.0), t2004(v2004, 1.0), t05(v05, 1.0), t0(plochy, 1.0);
    struct Pripad {
        const char* nazov;
        std::vector<ParKoty> pary;
        const Pohlad11* tmp;
        std::vector<Usek> zl_y;
        std::optional<double> predvolena;
        std::vector<std::optional<double>> rozmery;
        std::optional<double> mierka;
    };
    // Pairs come first. A single 4.7 / 2.1 = 2.238 is 0.238 from 2 and 0.262 from 2.5, so 2 wins.
    // With several pairs, three votes of four carry 10 but three of five do not; the sums then
    // give 727 / 68 = 10.69, too far from 10 to snap. In the tied case 4.7 / 2.1 votes for both 2
    // and 2.5, so each has two votes. 800 / 79.7 = 10.04 snaps to 10.
    const std::vector<Pripad> pripady{
        {"one pair fits 10 alone", {{500, 50}}, &t20, {}, {}, {}, 10.0},
        {"fits 2 and 2.5, nearer to 2", {{4.7, 2.1}}, &t20, {}, {}, {}, 2.0},
        {"vote 3 of 4", {{100, 10}, {200, 20}, {300, 30}, {52, 4}}, &t20, {}, {}, {}, 10.0},
        {"vote 3 of 5 fails, pooled", {{100, 10}, {200, 20}, {300, 30}, {52, 4}, {75, 4}}, &t20, {}, {}, {}, 727.0 / 68.0},
        {"a tied vote, pooled", {{4.7, 2.1}, {20, 10}, {25, 10}}, &t20, {}, {}, {}, (4.7 + 20 + 25) / (2.1 + 10 + 10)},
        {"pooled within 2 % snaps", {{500, 49.5}, {300, 30.2}}, &t20, {}, {}, {}, 10.0},
        {"pooled far from a standard scale", {{300, 45}, {200, 30}}, &t20, {}, {}, {}, 500.0 / 75.0},
        {"every value 0: no scale", {{0, 10}, {0, 20}}, &t20, {}, {}, {}, std::nullopt},
        {"height rule, broken across the height", {}, &t20, {{5, 6}}, 10.0, {200, 100}, std::nullopt},
        {"height rule, the preset wins a tie", {}, &t20, {}, 10.0, {200, 100}, 10.0},
        {"height rule, another preset", {}, &t20, {}, 15.0, {200, 100}, 5.0},
        {"height rule, no preset", {}, &t20, {}, std::nullopt, {200, 100}, 5.0},
        {"height rule, one match", {}, &t2004, {}, std::nullopt, {200, 0.0}, 10.0},
        {"height rule, a zero size never matches", {}, &t05, {}, std::nullopt, {0.0}, std::nullopt},
        {"height rule, no height", {}, &t0, {}, std::nullopt, {200}, std::nullopt},
        {"height rule, no sizes", {}, &t20, {}, 10.0, {}, std::nullopt},
    };
    // Without pairs the height is tried against the sizes: 20 fits 200 at scale 10 and 100 at
    // scale 5. A preset that is among the matches wins; otherwise the smaller scale is taken, even
    // for a preset of 15, which is nearer to 10. A break across the height rules this out, since
    // the drawn height is then shortened.
    for (const Pripad& p : pripady) {
        std::vector<double> pomery;
        // The ratios must stay parallel to the pairs, as _pary_kot delivers them. No row has a
        // drawn length of 0, so the division is always defined.
        for (const auto& [h, d] : p.pary) pomery.push_back(h / d);
        EXPECT_EQ(_mierka_z_parov(pomery, p.pary, *p.tmp, p.zl_y, p.predvolena, p.rozmery), p.mierka) << p.nazov;
    }
}

TEST(ViewScale, FixedScaleSolidLinesAndPairs) {
    // Dimensions alone would give 5.55; the fixed scale stays as it is.
    TPohlad v = zlomy_pohlad({zlomy_ln(0, 0, 100, 0), zlomy_ln(0, 20, 100, 20)}, {zlomy_vod(555, 0, 100)});
    EXPECT_EQ(_mierka_pohladu(v, 10.0), 5.55);
    v.mierka_pevna = 5.5556;
    EXPECT_EQ(_mierka_pohladu(v, 10.0), 5.5556);
    // A fixed scale of 0 is treated as not set, and the result comes from the dimension again: 555
    // / 100 = 5.55.
    v.mierka_pevna = 0.0;
    EXPECT_EQ(_mierka_pohladu(v, 10.0), 5.55);
    v.mierka_pevna = std::nan("");  // a damaged fixed scale is none
    EXPECT_EQ(_mierka_pohladu(v, 10.0), 5.55);
    // Hidden and axis lines only: no scale, whatever the dimensions say.
    TPohlad skryty = zlomy_pohlad({zlomy_ln(0, 0, 100, 0, "HIDDEN"), os(0, 100, 10)}, {zlomy_vod(1000, 0, 100)});
    EXPECT_EQ(_mierka_pohladu(skryty, 10.0), std::nullopt);
    // A broken view: the dimension across the break is no pair.
    TPohlad z = zlomy_pohlad({zlomy_ln(0, 0, 100, 0), zlomy_ln(104, 0, 300, 0), zlomy_ln(0, 20, 100, 20), zlomy_ln(104, 20, 300, 20), zlomy_ln(0, 0, 0, 20),
                        zlomy_ln(300, 0, 300, 20)},
                       {zlomy_vod(700, 20, 90), zlomy_vod(5000, 20, 200)});
    // Only 700 over 20..90 counts, giving 700 / 70 = 10. Had 5000 over 20..200 been pooled with
    // it, the result would be 5700 / 250 = 22.8.
    EXPECT_EQ(_mierka_pohladu(z, std::nullopt), 10.0);
    // The driver asks this for a view's scale by default.
    const SluzbyTekly sl = SLUZBY();
    // The service must be set before it is called in the next lines. There, v still carries the
    // NaN fixed scale, so 5.55 is again computed from its dimension.
    ASSERT_TRUE(sl.mierka_pohladu);
    EXPECT_EQ(sl.mierka_pohladu(z, 20.0), 10.0);
    EXPECT_EQ(sl.mierka_pohladu(v, std::nullopt), 5.55);
}

TEST(ScaleFromLength, ConfirmingAndDisagreeingDimensions) {
    // A closed frame 150 long and 20 high. Only the dimensions change from case to case.
    auto vid = [](std::vector<Kota> koty) {
        return zlomy_pohlad({zlomy_ln(0, 0, 150, 0), zlomy_ln(0, 20, 150, 20), zlomy_ln(0, 0, 0, 20), zlomy_ln(150, 0, 150, 20)}, std::move(koty));
    };
    // The drawn length 105 at scale 0.7 corresponds to 150 in the view, and 1000 / 150 = 6.667.
    // The factors stand in this order because the result is compared exactly.
    const double s3 = 0.7 * 1000 / 105;
    TPohlad a = vid({zlomy_vod(1000, 0, 150), zlomy_vod(400, 0, 60), zlomy_vod(250, 0, 37.5), zlomy_vod(80, 0, 12)});
    // 60, 37.5 and 12 times 6.667 give 400, 250 and 80, so three dimensions agree. The dimension
    // of 1000 is the part length itself and is not counted as a confirmation.
    EXPECT_EQ(_mierka_z_dlzky(a, 0.7, 105, 1000), (std::pair<double, int>{s3, 3}));
    TPohlad b = vid({zlomy_vod(1000, 0, 150), zlomy_vod(400, 0, 60), zlomy_vod(250, 0, 37.5), zlomy_vod(500, 0, 60)});
    // 500 is written over 60, which should read 400, so one dimension disagrees against two that
    // agree. The scale still stands, and the count reports only the agreeing ones.
    EXPECT_EQ(_mierka_z_dlzky(b, 0.7, 105, 1000), (std::pair<double, int>{s3, 2}));
    b.koty.push_back(zlomy_vod(90, 0, 60));
    // The added 90 over 60 makes it two against two, and a draw is not enough to keep the scale.
    EXPECT_EQ(_mierka_z_dlzky(b, 0.7, 105, 1000), std::nullopt);
    TPohlad c = vid({zlomy_vod(400, 0, 60)});
    // A single agreeing dimension does not confirm the scale, even with none against it.
    EXPECT_EQ(_mierka_z_dlzky(c, 0.7, 105, 1000), std::nullopt);
    // The length itself drawn at another length disagrees.
    TPohlad d = vid({zlomy_vod(400, 0, 60), zlomy_vod(250, 0, 37.5), zlomy_vod(1000, 0, 100)});
    EXPECT_EQ(_mierka_z_dlzky(d, 0.7, 105, 1000), (std::pair<double, int>{s3, 2}));
    d.koty.push_back(zlomy_vod(1000, 0, 90));
    // 1000 over 100 and over 90 are both far from the 150 expected, so two disagree and the two
    // that agree no longer outweigh them.
    EXPECT_EQ(_mierka_z_dlzky(d, 0.7, 105, 1000), std::nullopt);
    // Bounds at scale 8 (exact): 0.6 off a whole figure agrees (its rounding
    // 0.51 and the drawing's precision 0.13); 0.6 from the length is the length.
    TPohlad e = vid({zlomy_vod(100, 0, 12.5 + 0.6 / 8), zlomy_vod(200, 0, 25), zlomy_vod(1200.6, 0, 150)});
    // The first dimension measures 12.575 * 8 = 100.6 against a written 100. It agrees, and so
    // does 200 over 25; 1200.6 is taken as the length and left out, hence the count of 2.
    EXPECT_EQ(_mierka_z_dlzky(e, 1.0, 150, 1200), (std::pair<double, int>{8.0, 2}));
    // Nothing is computed without a scale, a drawn length or a part length.
    TPohlad prazdny;
    EXPECT_EQ(_mierka_z_dlzky(prazdny, std::nullopt, 105, 1000), std::nullopt);
    EXPECT_EQ(_mierka_z_dlzky(prazdny, 0.0, 105, 1000), std::nullopt);
    EXPECT_EQ(_mierka_z_dlzky(prazdny, 0.7, 0, 1000), std::nullopt);
    EXPECT_EQ(_mierka_z_dlzky(prazdny, 0.7, 105, 0), std::nullopt);
}

// ---------------------------------------------------------------------------
// Whole-view copies

namespace {

// A view with every kind of content the copy functions have to handle, with unequal x and y so
// that a swapped axis or a lost sign shows up. Each call builds a fresh object, which lets tests
// compare a used view with an untouched one.
TPohlad plny_pohlad() {
    TPohlad v;
    v.vid = QStringLiteral("7");
    v.segs = {zlomy_ln(10, 20, 30, 20), zlomy_ln(0, 0, 100, 0, "HIDDEN")};
    v.arcs = {{50, 0, 20, 0, 90}, {0, 0, 5, 30, 120}};
    Bolt g;
    g.id = 7;
    g.kruhy = {{15, 5, 1.1, ""}};
    g.ciary = {{1, 2, 3, 4}};
    g.obluky = 2;
    g.oblukyg = {{8, 9, 1.5}};
    Bolt bez;  // a hole group without a number
    bez.kruhy = {{40, 5, 2, "DASHED"}};
    v.bolty = {g, bez};
    v.koty = {zlomy_vod(400, 20, 220, -20), zlomy_zvi(100, 5, 25, 100)};
    v.znacky_dier_geo = {{QStringLiteral("2*D22"), 12, 8}};
    v.texty_odkaz = {{QStringLiteral("Pos. 7"), 3.0, 4.0}};
    v.pozicia = QStringLiteral("P7");
    v.dlzka = 2000;
    v.mierka_pevna = 10.0;
    v.elipsy = std::vector<Elipsa>{{0, 5, 10, 8}};
    v.obrys_kresba = std::vector<std::vector<double>>{{1, 2, 7.5}};
    return v;
}

}  // namespace

TEST(ViewCopies, ShiftAndScale) {
    const TPohlad v = plny_pohlad();
    // Built separately instead of copied from v, so a change that reached v through shared data
    // could not also reach this reference.
    const TPohlad povodny = plny_pohlad();
    const TPohladPtr p = _posun_pohlad(v, 10, -5);
    EXPECT_EQ(p->segs[0], zlomy_ln(20, 15, 40, 15));
    EXPECT_EQ(p->segs[1], zlomy_ln(10, -5, 110, -5, "HIDDEN"));
    // Only the centre moves; the radius and both angles stay as they were.
    EXPECT_EQ(p->arcs[0], (Obluk{60, -5, 20, 0, 90}));
    EXPECT_EQ(p->bolty[0].kruhy[0], (Kruh{25, 0, 1.1, ""}));
    EXPECT_EQ(p->bolty[0].ciary[0], (Usecka{11, -3, 13, -1}));
    EXPECT_EQ(p->bolty[0].oblukyg[0], (KruhG{18, 4, 1.5}));
    EXPECT_EQ(p->bolty[0].id, 7);
    EXPECT_EQ(p->bolty[1].id, std::nullopt);
    EXPECT_EQ(p->koty[0].a.x, 30);
    EXPECT_EQ(p->koty[0].a.y, -5);
    EXPECT_EQ(p->koty[0].b.x, 230);
    EXPECT_EQ(p->koty[0].ciara, -25);  // the dimension line moves with the view
    // A vertical dimension's line position is an x, so it takes the shift of 10, while the
    // horizontal one above takes the -5 in y.
    EXPECT_EQ(p->koty[1].ciara, 110);
    EXPECT_EQ(p->znacky_dier_geo[0], (ZnackaDieryGeo{QStringLiteral("2*D22"), 22, 3}));
    EXPECT_EQ(p->texty_odkaz, v.texty_odkaz);  // text positions are carried, not moved
    // The four numbers are two corners: (0, 5) goes to (10, 0) and (10, 8) to (20, 3). In the
    // outline points below, the third number is no coordinate and stays 7.5.
    EXPECT_EQ(*p->elipsy, (std::vector<Elipsa>{{10, 0, 20, 3}}));
    EXPECT_EQ(*p->obrys_kresba, (std::vector<std::vector<double>>{{11, -3, 7.5}}));
    EXPECT_EQ(p->mierka_pevna, 10.0);
    // Changing the copy must leave the source's fixed scale alone.
    p->mierka_pevna = 3.0;
    EXPECT_EQ(v.mierka_pevna, 10.0);

    const TPohladPtr s = _skaluj_pohlad(v, 2);
    EXPECT_EQ(s->arcs[0], (Obluk{100, 0, 40, 0, 90}));
    // Radii grow with the factor, 1.1 * 2 = 2.2, while the plain number in obluky stays 2.
    EXPECT_EQ(s->bolty[0].kruhy[0].r, 2.2);
    EXPECT_EQ(s->bolty[0].oblukyg[0].r, 3.0);
    EXPECT_EQ(s->bolty[0].obluky, 2);
    EXPECT_EQ(s->koty[0].a.x, 40);
    EXPECT_EQ(s->koty[0].b.x, 440);
    EXPECT_EQ(s->koty[0].hodnota, 400);  // 400 / 400 = the view's 2 divided by f
    EXPECT_EQ(s->koty[0].ciara, -40);

    // The identity copies are equal, and new elements go to the copy only.
    const TPohladPtr nula = _posun_pohlad(v, 0, 0);
    const TPohladPtr jedna = _skaluj_pohlad(v, 1);
    // The loop holds copies of the pointers, so the push and the clear act on the very views made
    // above. The checks after it then show that v shares no lists with them.
    for (const TPohladPtr& w : {nula, jedna}) {
        EXPECT_EQ(w->segs, v.segs);
        EXPECT_EQ(w->arcs, v.arcs);
        EXPECT_EQ(w->bolty, v.bolty);
        EXPECT_EQ(w->koty, v.koty);
        EXPECT_EQ(w->znacky_dier_geo, v.znacky_dier_geo);
        EXPECT_EQ(w->vid, v.vid);
        EXPECT_EQ(w->pozicia, v.pozicia);
        EXPECT_EQ(w->dlzka, v.dlzka);
        w->segs.push_back(zlomy_ln(0, 0, 1, 1));
        w->koty.clear();
    }
    EXPECT_EQ(v.segs, povodny.segs);
    EXPECT_EQ(v.koty, povodny.koty);
    EXPECT_EQ(v.bolty, povodny.bolty);
    // The source is a temporary that is gone after this line, so the result has to own its
    // contents.
    const TPohladPtr prazdna = _posun_pohlad(TPohlad{}, 1, 1);
    EXPECT_TRUE(prazdna->segs.empty() && prazdna->arcs.empty() && prazdna->bolty.empty() && prazdna->koty.empty());
}

TEST(ViewCopies, TurnAndMirror) {
    const TPohlad v = plny_pohlad();
    const TPohladPtr o = _otoc_pohlad(v);
    // The turn maps (x, y) to (y, -x), so (10, 20) becomes (20, -10).
    EXPECT_EQ(o->segs[0], zlomy_ln(20, -10, 20, -30));
    EXPECT_EQ(o->arcs[0], (Obluk{0, -50, 20, -90, 0}));
    // Each angle drops by 90 and may go negative: 30..120 becomes -60..30.
    EXPECT_EQ(o->arcs[1], (Obluk{0, 0, 5, -60, 30}));
    // The x values 20 and 220 become y values -20 and -220. The ends are swapped so that the
    // smaller coordinate stays first.
    EXPECT_EQ(o->koty[0].a, (drawing::diely::Bod{0.0, -220}));
    EXPECT_EQ(o->koty[0].b, (drawing::diely::Bod{0.0, -20}));
    EXPECT_FALSE(o->koty[0].vodorovna);
    EXPECT_EQ(o->koty[0].ciara, -20);
    EXPECT_EQ(o->koty[1].a, (drawing::diely::Bod{5, 0.0}));
    EXPECT_EQ(o->koty[1].b, (drawing::diely::Bod{25, 0.0}));
    EXPECT_TRUE(o->koty[1].vodorovna);
    EXPECT_EQ(o->koty[1].ciara, -100);
    EXPECT_EQ(*o->obrys_kresba, (std::vector<std::vector<double>>{{2, -1, 7.5}}));
    // The corners (0, 5) and (10, 8) turn into (5, 0) and (8, -10) and are sorted again into
    // lowest and highest x and y.
    EXPECT_EQ(*o->elipsy, (std::vector<Elipsa>{{5, -10, 8, 0}}));
    EXPECT_EQ(o->znacky_dier_geo[0].x, 8);
    EXPECT_EQ(o->znacky_dier_geo[0].y, -12);

    const TPohladPtr t = _transponuj(v);
    // Transposition swaps x and y, a mirror across the diagonal, so no sign changes and the ends
    // of a dimension keep their order.
    EXPECT_EQ(t->segs[0], zlomy_ln(20, 10, 20, 30));
    EXPECT_EQ(t->arcs[0], (Obluk{0, 50, 20, 0, 90}));
    // An angle w becomes 90 - w, which reverses the direction, so start and end trade places:
    // 30..120 gives 90 - 120 = -30 and 90 - 30 = 60.
    EXPECT_EQ(t->arcs[1], (Obluk{0, 0, 5, -30, 60}));
    EXPECT_EQ(t->koty[0].a, (drawing::diely::Bod{0.0, 20}));
    EXPECT_EQ(t->koty[0].b, (drawing::diely::Bod{0.0, 220}));
    EXPECT_FALSE(t->koty[0].vodorovna);
    EXPECT_EQ(t->koty[0].ciara, -20);
    EXPECT_EQ(*t->elipsy, (std::vector<Elipsa>{{5, 0, 8, 10}}));
    EXPECT_EQ(*t->obrys_kresba, (std::vector<std::vector<double>>{{2, 1, 7.5}}));
    // Full points: rotation drops the cross coordinate, transposition swaps it.
    TPohlad plne = zlomy_pohlad({zlomy_ln(0, 0, 1, 1)});
    Kota k = zlomy_vod(40, 10, 50);
    k.a.y = 3, k.b.y = 7;
    plne.koty = {k};
    // The new first end comes from b = (50, 7): its x turns into -50 and its y of 7 is dropped to
    // 0. The transposed end comes from a = (10, 3) and keeps both numbers.
    EXPECT_EQ(_otoc_pohlad(plne)->koty[0].a, (drawing::diely::Bod{0.0, -50}));
    EXPECT_EQ(_transponuj(plne)->koty[0].a, (drawing::diely::Bod{3, 10}));
    EXPECT_EQ(_transponuj(plne)->elipsy, std::vector<Elipsa>{});  // no field: an empty list
    EXPECT_EQ(_otoc_pohlad(plne)->obrys_kresba, std::nullopt);

    // Four turns and two mirrors give the geometry back; the source is untouched.
    TPohladPtr w = std::make_shared<TPohlad>(v);
    // The dimensions return exactly only because their cross coordinates are 0 in this view; a
    // turn would lose other values, as the case above shows.
    for (int i = 0; i < 4; ++i) w = _otoc_pohlad(*w);
    EXPECT_EQ(w->segs, v.segs);
    EXPECT_EQ(w->bolty, v.bolty);
    EXPECT_EQ(w->koty, v.koty);
    EXPECT_EQ(w->znacky_dier_geo, v.znacky_dier_geo);
    EXPECT_EQ(w->elipsy, v.elipsy);
    EXPECT_EQ(w->obrys_kresba, v.obrys_kresba);
    for (size_t i = 0; i < v.arcs.size(); ++i) {
        // Angles are not brought back into one full circle, so four turns of -90 leave them 360
        // lower.
        EXPECT_EQ(w->arcs[i].a0, v.arcs[i].a0 - 360);
        EXPECT_EQ(w->arcs[i].a1, v.arcs[i].a1 - 360);
        EXPECT_EQ(w->arcs[i].cx, v.arcs[i].cx);
    }
    const TPohladPtr tt = _transponuj(*_transponuj(v));
    EXPECT_EQ(tt->segs, v.segs);
    EXPECT_EQ(tt->koty, v.koty);
    EXPECT_EQ(tt->bolty, v.bolty);
    EXPECT_EQ(tt->elipsy, v.elipsy);
    EXPECT_EQ(tt->obrys_kresba, v.obrys_kresba);
    for (size_t i = 0; i < v.arcs.size(); ++i) {
        // Applying 90 - w twice may round for a general angle, so these comparisons allow a few
        // units in the last place.
        EXPECT_DOUBLE_EQ(tt->arcs[i].a0, v.arcs[i].a0);
        EXPECT_DOUBLE_EQ(tt->arcs[i].a1, v.arcs[i].a1);
    }
    // A fresh view is the reference, since v has been the source of every turn and mirror above.
    const TPohlad povodny = plny_pohlad();
    EXPECT_EQ(v.segs, povodny.segs);
    EXPECT_EQ(v.arcs, povodny.arcs);
    EXPECT_EQ(v.koty, povodny.koty);
    EXPECT_EQ(v.texty_odkaz, tt->texty_odkaz);
}

}  // namespace zlomy_test
