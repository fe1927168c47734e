// Saw-cut geometry: distances from straight and arc outline pieces, face
// polygons from stepped-end chains, edge tests against skew planes, the
// flange-at-web rule and the trimming of an angle leg's heel band.

#include <gtest/gtest.h>

#include <cmath>

#include "drawing/rezy/rezy.hpp"
#include "drawing/rezy/rezy_detail.hpp"
#include "drawing/testsupport/obrysy.hpp"

namespace rezy_test {

using namespace drawing::rezy;

using drawing::diery::bod;

using drawing::testsupport::rovnake;

namespace {

using namespace Qt::StringLiterals;

// Points compared value by value, a missing radius equal to 0 only where
// the function promises three values.
TEST(OutlineDistances, SegmentsAndArcs) {
    const struct {
        const char* nazov;
        double x, y;
        Bod a, c;
        bool oblukom;
        double want;
    } cases[] = {
        {"point segment", 3, 4, bod(0, 0, 5.0), bod(0, 0), true, 5.0},  // a = c: radius ignored
        {"tiny segment", 3, 4, bod(0, 0), bod(1e-7, 0), false, 5.0},
        {"before a", -3, 4, bod(0, 0), bod(10, 0), false, 5.0},
        {"beyond c", 13, 4, bod(0, 0), bod(10, 0), false, 5.0},
        {"above middle", 5, 2, bod(0, 0, 0.0), bod(10, 0), true, 2.0},  // r 0 is straight
        {"on arc", 7.0710678, 7.0710678, bod(10, 0, 10.0), bod(0, 10), true, 0.0},
        {"inside arc", 5, 5, bod(10, 0, 10.0), bod(0, 10), true, 10 - std::hypot(5, 5) - 0.193},
        {"outside angle", -10, 0, bod(10, 0, 10.0), bod(0, 10), true, std::hypot(10, 10)},
        {"just beyond a", 10, -1, bod(10, 0, 10.0), bod(0, 10), true, std::hypot(10, 1) - 10},
        {"clockwise on", 2.9289322, 2.9289322, bod(10, 0, -10.0), bod(0, 10), true, 0.0},
        {"half circle any point", 10, 10, bod(0, 0, 10.0), bod(20, 0), true, 0.0},
        {"radius below half chord", 10, 10, bod(0, 0, 5.0), bod(20, 0), true, 0.0},
    };
    for (const auto& c : cases) {
        const double got = c.oblukom ? vzd_od_obrysu(c.x, c.y, c.a, c.c) : vzd_od_useku(c.x, c.y, c.a, c.c);
        EXPECT_NEAR(got, c.want, 2e-3) << c.nazov;
    }
    // The clockwise quarter about (10, 10): (7.07, 7.07) lies 5.665 outside.
    EXPECT_NEAR(vzd_od_obrysu(7.0710678, 7.0710678, bod(10, 0, -10.0), bod(0, 10)), 5.665, 1e-3);
    // Within the angle: 0.0193·R inside is on the arc, outside counts fully.
    EXPECT_EQ(vzd_od_obrysu(9.81 * std::cos(0.7), 9.81 * std::sin(0.7), bod(10, 0, 10.0), bod(0, 10)), 0.0);
    EXPECT_NEAR(vzd_od_obrysu(9.5 * std::cos(0.7), 9.5 * std::sin(0.7), bod(10, 0, 10.0), bod(0, 10)), 0.5 - 0.193,
                1e-9);
    EXPECT_NEAR(vzd_od_obrysu(10.5 * std::cos(0.7), 10.5 * std::sin(0.7), bod(10, 0, 10.0), bod(0, 10)), 0.5, 1e-9);
    // Straight pieces with r 0 and with no radius agree.
    EXPECT_EQ(vzd_od_obrysu(4, 7, bod(0, 0, 0.0), bod(10, 3)), vzd_od_obrysu(4, 7, bod(0, 0), bod(10, 3)));
}

TEST(StepChains, FacePolygon) {
    // Bottom edge, right chain with its radii, top edge, left chain down with
    // the negated radius of the point below.
    rovnake(polygon({bod(0, 0, 3.0), bod(0, 50)}, {bod(100, 0, -2.0), bod(100, 50, 7.0)}),
            {bod(0, 0, 0.0), bod(100, 0, -2.0), bod(100, 50, 0.0), bod(0, 50, -3.0)});
    // One-point chains: two points, returned as built.
    rovnake(polygon({bod(0, 0, 4.0)}, {bod(10, 5, 4.0)}), {bod(0, 0, 0.0), bod(10, 5, 0.0)});
    // Coinciding bottom corners: the first point goes, the right chain's
    // bottom point starts the outline.
    rovnake(polygon({bod(0, 0), bod(-10, 50)}, {bod(0, 0), bod(10, 25), bod(10, 50)}),
            {bod(0, 0, 0.0), bod(10, 25, 0.0), bod(10, 50, 0.0), bod(-10, 50, 0.0)});
    // Three coinciding consecutive points keep the last one only.
    rovnake(polygon({bod(0, 0), bod(0, 50)}, {bod(0, 0), bod(0, 0), bod(40, 50)}),
            {bod(0, 0, 0.0), bod(40, 50, 0.0), bod(0, 50, 0.0)});
    // A bevel on an input point is dropped.
    const Obrys p = polygon({Bod{0, 0, 0.0, 30.0}, bod(0, 10)}, {bod(5, 0), bod(5, 10)});
    for (const Bod& b : p) EXPECT_FALSE(b.uk.has_value());
    // Cleaning that would leave fewer than three points returns the list as built.
    EXPECT_EQ(polygon({bod(0, 0), bod(0, 0)}, {bod(0, 0), bod(5, 0)}).size(), 4u);
}

TEST(StepChains, HeightCrossing) {
    const Obrys skos{bod(0, 0), bod(10, 20)};
    const Obrys zarez{bod(0, 0), bod(0, 10), bod(20, 10), bod(20, 30), bod(0, 30), bod(0, 40)};
    const struct {
        const Obrys* body;
        double y;
        std::optional<double> want;
    } cases[] = {
        {&skos, 5, 2.5},
        {&skos, 0, std::nullopt},    // at a point's y: pieces ending there do not count
        {&skos, 25, std::nullopt},   // above the chain
        {&zarez, 10, std::nullopt},  // a corner height, horizontal piece never crosses
        {&zarez, 20, 20.0},
        {&zarez, 5, 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(_x_na_vyske(*c.body, c.y), c.want) << c.y;
    const Obrys tamSpat{bod(0, 0), bod(10, 10), bod(0, 20)};  // crosses 5 once, but 10 is a point
    EXPECT_EQ(_x_na_vyske(tamSpat, 5), 5.0);
    const Obrys dvakrat{bod(0, 0), bod(10, 20), bod(0, 10), bod(0, 30)};
    EXPECT_EQ(_x_na_vyske(dvakrat, 15), std::nullopt);
    EXPECT_EQ(_x_na_vyske({bod(3, 3)}, 3), std::nullopt);
}

TEST(EdgeTests, EdgeOnSkewPlane) {
    Zaznam predny;
    predny.plocha = u"v"_s;
    predny.H = 100;
    Zaznam zhora;
    zhora.plocha = u"p"_s;
    zhora.ref = u"hore"_s;
    zhora.H = 100;
    const drawing::rezy::Rez sikmy{100, -1, 0};     // x = 100 − z
    const drawing::rezy::Rez zhoraRez{50, 0, 0.5};  // x = 50 + 0.5·y
    const drawing::rezy::Rez rovny{0, 0, 0};
    const struct {
        const char* nazov;
        double xr;
        std::vector<double> ys;
        const Zaznam* z;
        std::vector<drawing::rezy::Rez> rezy;
        bool want;
    } cases[] = {
        {"fillet at 10", 90, {10, 10}, &predny, {sikmy}, true},
        {"one off", 91, {10, 10}, &predny, {sikmy}, true},
        {"1.5 off", 91.5, {10, 10}, &predny, {sikmy}, false},
        {"no heights", 90, {}, &predny, {sikmy}, false},
        {"square planes only", 0, {10}, &predny, {rovny, rovny}, false},
        {"start fails, end passes", 90, {10, 10}, &predny, {drawing::rezy::Rez{0, -1, 0}, sikmy}, true},
        {"one height fails", 90, {10, 50}, &predny, {sikmy}, false},
        // From above with the back plane at the top: y 20 of 100 is depth 80.
        {"depth from the top", 90, {20}, &zhora, {zhoraRez}, true},
        {"y is no depth there", 60, {20}, &zhora, {zhoraRez}, false},
        {"depth far off", 70, {20}, &zhora, {zhoraRez}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(_hrana_na_reze(c.xr, c.ys, *c.z, c.rezy, 200, 100), c.want) << c.nazov;
    // The missing coordinate spans the section: from the front the depth
    // runs 0..b, so ky·b widens the band.
    EXPECT_TRUE(_hrana_na_reze(140, {0}, predny, {drawing::rezy::Rez{100, 0, 0.4}}, 200, 100));
    EXPECT_FALSE(_hrana_na_reze(141.5, {0}, predny, {drawing::rezy::Rez{100, 0, 0.4}}, 200, 100));
}

TEST(EdgeTests, PlateBorderOnly) {
    Zaznam z;
    z.H = 100;
    const struct {
        const char* nazov;
        std::vector<std::pair<double, double>> body;
        double H;
        bool want;
    } cases[] = {
        {"both on the border", {{0, 0.5}, {0.1, 99.5}}, 100, true},
        {"x 0.3 away does not belong", {{0.3, 50}, {0, 0}}, 100, true},
        {"one point inside", {{0, 0}, {0, 50}}, 100, false},
        {"no point near", {{5, 0}}, 100, false},
        {"no height", {{0, 0}}, 0, false},
        {"0.6 off the border", {{0, 0.6}}, 100, false},
    };
    for (const auto& c : cases) {
        z.hrany_xy = c.body;
        z.H = c.H;
        EXPECT_EQ(_hrana_len_na_okraji(z, 0.0), c.want) << c.nazov;
    }
    z.hrany_xy.reset();
    z.H = 100;
    EXPECT_FALSE(_hrana_len_na_okraji(z, 0.0));
}

TEST(EdgeTests, FlangeEndInFlangeView) {
    const struct {
        const char* nazov;
        std::vector<Zvisla> ciary;
        bool want;
    } cases[] = {
        {"joined", {{0, 0, 40}, {0, 40, 90}}, true},
        {"overlapping", {{0, 30, 90}, {0, 0, 50}}, true},
        {"drawn twice", {{0, 0, 90}, {0, 0, 90}}, true},
        {"gap of five", {{0, 0, 45}, {0, 50, 90}}, false},
        {"covers 89", {{0, 0, 89}}, true},
        {"covers 91", {{0, 0, 91}}, true},
        {"covers 88.9", {{0, 0, 88.9}}, false},
        {"x 0.6 counts", {{0.6, 0, 90}}, true},
        {"x 0.61 does not", {{0.61, 0, 90}}, false},
        {"inside what is covered", {{0, 0, 90}, {0, 20, 30}}, true},
    };
    for (const auto& c : cases) {
        Zaznam z;
        z.plocha = u"p"_s;
        z.zvisle = c.ciary;
        EXPECT_EQ(_koniec_pasnice_v_pohlade_p({&z}, 0.0, 100, 10), c.want) << c.nazov;
    }
    EXPECT_FALSE(_koniec_pasnice_v_pohlade_p({}, 0.0, 100, 10));
    // A later view that passes is enough.
    Zaznam zle, dobre;
    zle.zvisle = {{0, 0, 10}};
    dobre.zvisle = {{0, 0, 90}};
    EXPECT_TRUE(_koniec_pasnice_v_pohlade_p({&zle, &dobre}, 0.0, 100, 10));
}

Koniec rezy_lomeny(Obrys body) {
    return Koniec{u"lomeny"_s, body.front().x, body.back().x, std::move(body), std::nullopt};
}
const Koniec ROVNY_8320{u"rovny"_s, 8320, 8320, std::nullopt, 0.0};

TEST(FlangeAtWeb, StraightCutWhereOnlyTheWebStripRunsOn) {
    const Obrys jazyk{bod(8320, 0), bod(8320, 95), bod(8394, 95), bod(8394, 105), bod(8320, 105), bod(8320, 200)};
    EXPECT_EQ(pasnica_pri_stojine(rezy_lomeny(jazyk), u"I"_s, 200, 10), ROVNY_8320);

    Obrys skosenie = jazyk;  // the outer corner chamfered
    skosenie.front() = bod(8300, 0);
    skosenie.insert(skosenie.begin() + 1, bod(8320, 20));
    Obrys oblukom = jazyk;  // the edge leaving a flange point is an arc
    oblukom[0].r = 35.0;
    Obrys oblukVPase = jazyk;  // an arc between web-band points does not block
    oblukVPase[2].r = 5.0;
    Obrys posun05 = jazyk, posun07 = jazyk;
    posun05.back().x = 8320.5;
    posun07.back().x = 8320.7;
    Obrys lenPas{bod(8394, 95), bod(8394, 105)};
    // Every flange point at 8320, but the probe at 105.6 meets the slanted
    // piece 0.8 from it.
    const Obrys sonda{bod(8320, 0),   bod(8320, 95),  bod(8394, 95), bod(8394, 105),
                      bod(8322, 105), bod(8320, 106), bod(8320, 200)};

    const struct {
        const char* nazov;
        Obrys body;
        bool rovny;
    } cases[] = {
        {"chamfered corner", skosenie, false},         {"arc at a flange point", oblukom, false},
        {"arc inside the web band", oblukVPase, true}, {"flange point 0.5 off", posun05, true},
        {"flange point 0.7 off", posun07, false},      {"nothing of the flange drawn", lenPas, false},
        {"probe crossing 0.8 off", sonda, false},
    };
    for (const auto& c : cases) {
        const Koniec k = rezy_lomeny(c.body);
        const Koniec out = pasnica_pri_stojine(k, u"I"_s, 200, 10);
        if (c.rovny) {
            EXPECT_EQ(out.typ, u"rovny"_s) << c.nazov;
            EXPECT_EQ(out.x_dole, 8320) << c.nazov;
        } else {
            EXPECT_EQ(out, k) << c.nazov;
        }
    }
}

TEST(FlangeAtWeb, OtherKindsChannelsAndHollowSections) {
    // Not stepped, no kind, no points: the very end comes back.
    for (const Koniec& k : {Koniec{u"sikmy"_s, 1, 2, std::nullopt, std::nullopt}, Koniec{},
                            Koniec{u"lomeny"_s, 0, 0, Obrys{}, std::nullopt}})
        EXPECT_EQ(pasnica_pri_stojine(k, u"I"_s, 200, 10), k);

    // Channel: the web band is 0..tw at the back; the probe −0.6 lies outside
    // the view, only tw + 0.6 is probed.
    const Obrys kanal{bod(500, 0), bod(560, 0), bod(560, 8), bod(500, 8), bod(500, 80)};
    EXPECT_EQ(pasnica_pri_stojine(rezy_lomeny(kanal), u"U"_s, 80, 8),
              (Koniec{u"rovny"_s, 500, 500, std::nullopt, 0.0}));

    // Hollow section: a vertical edge from the lower into the upper wall,
    // every point between the walls on its x.
    const Obrys jeklo{bod(700, 0), bod(700.2, 100), bod(690, 100)};
    EXPECT_EQ(pasnica_pri_stojine(rezy_lomeny(jeklo), u"M"_s, 100, 5),
              (Koniec{u"rovny"_s, 700, 700, std::nullopt, 0.0}));
    // The first qualifying edge whose x fits wins; its first point gives x.
    const Obrys dve{bod(600, 0), bod(600, 100), bod(610, 100), bod(610, 0)};
    EXPECT_EQ(pasnica_pri_stojine(rezy_lomeny(dve), u"M"_s, 100, 5).x_dole, 600);
    // Points between the walls off the edge: not a straight end.
    const Obrys mimo{bod(700, 0), bod(700, 100), bod(720, 50)};
    EXPECT_EQ(pasnica_pri_stojine(rezy_lomeny(mimo), u"M"_s, 100, 5), rezy_lomeny(mimo));
    // An edge stopping 0.7 short of the upper wall band does not qualify.
    const Obrys kratka{bod(700, 0), bod(700, 100 - 5 - 0.6 - 0.7)};
    EXPECT_EQ(pasnica_pri_stojine(rezy_lomeny(kratka), u"M"_s, 100, 5), rezy_lomeny(kratka));
    const Obrys jeden{bod(700, 0)};
    EXPECT_EQ(pasnica_pri_stojine(rezy_lomeny(jeden), u"M"_s, 100, 5), rezy_lomeny(jeden));
}

TEST(AngleLeg, HeelBandProjectionCutBack) {
    const Obrys mitra{bod(0, 0, 0.0),      bod(174.9, 0, 0.0),   bod(174.9, 9, 0.0),
                      bod(108.95, 9, 0.0), bod(108.95, 75, 0.0), bod(0, 75, 0.0)};
    rovnake(_bez_priemetu_ramena(mitra, 9),
            {bod(0, 0, 0.0), bod(108.95, 0, 0.0), bod(108.95, 75, 0.0), bod(0, 75, 0.0)});

    // Mirrored at the start, and at both ends.
    const Obrys zaciatok{bod(-50, 0, 0.0), bod(100, 0, 0.0), bod(100, 75, 0.0),
                         bod(0, 75, 0.0),  bod(0, 9, 0.0),   bod(-50, 9, 0.0)};
    rovnake(_bez_priemetu_ramena(zaciatok, 9), {bod(0, 0, 0.0), bod(100, 0, 0.0), bod(100, 75, 0.0), bod(0, 75, 0.0)});
    const Obrys oba{bod(-50, 0, 0.0),  bod(174.9, 0, 0.0), bod(174.9, 9, 0.0), bod(100, 9, 0.0),
                    bod(100, 75, 0.0), bod(0, 75, 0.0),    bod(0, 9, 0.0),     bod(-50, 9, 0.0)};
    rovnake(_bez_priemetu_ramena(oba, 9), {bod(0, 0, 0.0), bod(100, 0, 0.0), bod(100, 75, 0.0), bod(0, 75, 0.0)});

    // Unchanged: empty, all in the band, a step starting 0.6 from x1, one
    // running on by 0.3 only, one lying 0.4 off the height t.
    Obrys daleko = mitra, kratko = mitra, vysoko = mitra;
    daleko[3].x = 108.95 + 0.6;
    kratko[1].x = kratko[2].x = 108.95 + 0.3;
    vysoko[2].y = vysoko[3].y = 9.4;
    const Obrys vPase{bod(0, 0), bod(100, 0), bod(100, 9), bod(0, 9)};
    for (const Obrys* o : std::initializer_list<const Obrys*>{&daleko, &kratko, &vysoko, &vPase})
        EXPECT_EQ(_bez_priemetu_ramena(*o, 9), *o);
    EXPECT_TRUE(_bez_priemetu_ramena({}, 9).empty());

    // Only the end side cut: a heel-band point before x0 keeps its x; radii
    // and bevels travel with the points.
    const Obrys len_koniec{bod(-5, 0, 0.0),      Bod{174.9, 0, 0.0, 30.0}, bod(174.9, 9, 0.0), bod(108.95, 9, 0.0),
                           bod(108.95, 75, 2.0), bod(0, 75, 0.0),          bod(0, 5, 0.0)};
    const Obrys out = _bez_priemetu_ramena(len_koniec, 9);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front().x, -5);
    EXPECT_EQ(out[1], (Bod{108.95, 0, 0.0, 30.0}));
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](const Bod& b) { return b.r == 2.0; }));
}

TEST(AngleLeg, StraightRunPointsGoOnlyAfterStraightEdges) {
    // (50, 0) lies on the straight bottom edge but the edge into it is an arc:
    // it stays; the trimmed duplicates still go.
    const Obrys o{bod(0, 0, 3.0),      bod(50, 0, 0.0),      bod(174.9, 0, 0.0), bod(174.9, 9, 0.0),
                  bod(108.95, 9, 0.0), bod(108.95, 75, 0.0), bod(0, 75, 0.0)};
    const Obrys out = _bez_priemetu_ramena(o, 9);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[1].x, 50);
    EXPECT_EQ(out[2].x, 108.95);
}

}  // namespace

}  // namespace rezy_test
