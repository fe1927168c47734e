// Stepped part ends: the comparison of drawn and model outlines, the flange
// band crossing, the shortened flange with its web strip and the outline
// builder with its stages, give-ups and write-out.

#include <gtest/gtest.h>

#include <cmath>

#include "base/text.hpp"
#include "drawing/diery/texty.hpp"
#include "drawing/rezy/lomene.hpp"
#include "drawing/rezy/lomene_detail.hpp"
#include "drawing/rezy/rura.hpp"
#include "drawing/tiche_riziko/tiche_riziko.hpp"
#include "drawing/tiche_riziko/tiche_riziko_detail.hpp"
#include "drawing/testsupport/obrysy.hpp"
#include "drawing/rezy/rezy_detail.hpp"

namespace rezy_lomene_test {

using namespace drawing::rezy;

using drawing::diery::bod;
using drawing::diery::Vysledok;

using drawing::testsupport::rovnake;
using drawing::testsupport::b3;

namespace {

using namespace Qt::StringLiterals;

// Builds an outline from points with x and y only, without the third value that carries an arc's
// radius. It serves for outlines that must also work when that value is absent.
Obrys b2(std::initializer_list<std::pair<double, double>> xy) {
    Obrys o;
    for (const auto& [x, y] : xy) o.push_back(bod(x, y));
    return o;
}

// Builds a record with the section sizes set directly: h is the height, b the width, tw and tf the
// thicknesses of web and flange. Sizes a section does not have are passed as 0, as for the plates
// "B".
Vysledok rezy_lomene_diel(const char* kod, double h, double b, double tw, double tf, double dlzka) {
    Vysledok r(u"P1"_s, 1, u"X"_s, dlzka);
    r.kod = base::to_q(kod), r.h = h, r.b = b, r.tw = tw, r.tf = tf;
    return r;
}

// Each face maps to a pair of end lines, the start end at index 0 and the far end at index 1. An
// empty entry means that this end is not known from a view of that face. A face given twice keeps
// the later pair.
Lomene lomene(std::initializer_list<std::pair<const char*, std::array<std::optional<Obrys>, 2>>> l) {
    Lomene out;
    for (const auto& [f, k] : l) out.insert_or_assign(base::to_q(f), k);
    return out;
}

// An I 300 × 200 with web 10 and flanges 15, 1000 long, square at both ends.
Vysledok I300(double dlzka = 1000) { return rezy_lomene_diel("I", 300, 200, 10, 15, dlzka); }

double rezy_lomene_min_x(const Obrys& o) {
    // An empty outline yields infinity, so a comparison with an expected x fails instead of
    // passing by chance.
    double v = INFINITY;
    for (const Bod& p : o) v = std::min(v, p.x);
    return v;
}

}  // namespace

TEST(OutlineComparison, DrawnAgainstSawModelBothWays) {
    const Obrys model = b2({{0, 0}, {1000, 0}, {1000, 200}, {0, 200}});
    // The cases fix what is ignored and what counts. A shift along the length and the corner the
    // list begins with are ignored; a shift across it, an arc, a bevel other than 0 and a
    // different number of points count, even if the extra point lies on a straight edge.
    const struct {
        const char* nazov;
        Obrys kresba;
        std::optional<Obrys> model;
        bool want;
    } cases[] = {
        {"no model", b3({{0, 0}, {1000, 0}, {1000, 200}, {0, 200}}), std::nullopt, false},
        {"empty model", b3({{0, 0}, {1000, 0}, {1000, 200}, {0, 200}}), Obrys{}, false},
        {"moved 250 and listed from another corner", b3({{1250, 200}, {250, 200}, {250, 0}, {1250, 0}}), model, true},
        {"corners 1.0 above", b3({{0, 1}, {1000, 1}, {1000, 201}, {0, 201}}), model, true},
        {"corners 1.01 above", b3({{0, 1.01}, {1000, 1.01}, {1000, 201.01}, {0, 201.01}}), model, false},
        {"an arc", {bod(0, 0, 0.0), bod(1000, 0, 5.0), bod(1000, 200, 0.0), bod(0, 200, 0.0)}, model, false},
        {"a bevel of 2", {bod(0, 0, 0.0, 2.0), bod(1000, 0, 0.0), bod(1000, 200, 0.0), bod(0, 200, 0.0)}, model, false},
        {"a bevel of 0", {bod(0, 0, 0.0, 0.0), bod(1000, 0, 0.0), bod(1000, 200, 0.0), bod(0, 200, 0.0)}, model, true},
        {"one point more", b3({{0, 0}, {500, 0}, {1000, 0}, {1000, 200}, {0, 200}}), model, false},
        // Two drawn points at one model corner and none at (1000, 200): a
        // different shape, not the saw model.
        {"a model corner nobody is near", b3({{0, 0}, {1000, 0}, {999.5, 0.5}, {0, 200}}), model, false},
    };
    // The tolerance of 1.0 includes its limit: corners 1.0 away still match, 1.01 away they do
    // not.
    for (const auto& c : cases) EXPECT_EQ(_zhodny(c.kresba, c.model, 1.0), c.want) << c.nazov;
}

TEST(FlangeBandCrossing, OneStraightSegmentThroughTheBand) {
    using O = std::optional<double>;
    // The radius in a point belongs to the segment that begins there. With 3.0 in (40, 5) the
    // crossing segment itself is an arc and gives nothing; with 3.0 in (60, 25) only the next
    // segment is one and the result stays 40 and 60.
    const struct {
        const char* nazov;
        Obrys body;
        // The band lies between ya and yb. A vertex inside it, such as y 15 in 10 to 20, rules out
        // a result, but one only 0.03 past the face is tolerated and the segment is extended back
        // to the face, which gives about 49.955.
        double ya, yb;
        O zac, kon;
    } cases[] = {
        {"empty", {}, 10, 20, std::nullopt, std::nullopt},
        {"one point", b3({{100, 0}}), 10, 20, std::nullopt, std::nullopt},
        {"vertical", b3({{100, 0}, {100, 200}}), 10, 20, 100.0, 100.0},
        {"oblique", b3({{100, 0}, {120, 200}}), 0, 10, 100.0, 101.0},
        {"vertex inside", b3({{50, 0}, {50, 15}, {80, 30}}), 10, 20, std::nullopt, std::nullopt},
        {"vertex within the margin", b3({{50, 0}, {50, 10.03}, {80, 30}}), 10, 20, 50 + 30 * (10 - 10.03) / 19.97,
         50 + 30 * (20 - 10.03) / 19.97},
        {"vertices on the faces", b3({{0, 0}, {40, 0}, {40, 5}, {60, 25}, {60, 40}}), 5, 25, 40.0, 60.0},
        {"spanning segment an arc", {bod(0, 0, 0.0), bod(40, 0, 0.0), bod(40, 5, 3.0), bod(60, 25, 0.0), bod(60, 40, 0.0)},
         5, 25, std::nullopt, std::nullopt},
        {"arc after it", {bod(0, 0, 0.0), bod(40, 0, 0.0), bod(40, 5, 0.0), bod(60, 25, 3.0), bod(60, 40, 0.0)}, 5, 25,
         40.0, 60.0},
        {"two-value points", b2({{100, 0}, {120, 200}}), 0, 10, 100.0, 101.0},
        {"along a face", b3({{0, 10}, {50, 10}}), 10, 20, std::nullopt, std::nullopt},
        {"first of two spanning", b3({{100, 0}, {100, 30}, {200, 0}}), 10, 20, 100.0, 100.0},
    };
    for (const auto& c : cases) {
        // The last argument selects the end of the part. For the line from (100, 0) to (120, 200)
        // and the band 0 to 10, x runs from 100 to 101: the start end takes 100 and the far end
        // 101, so the flange keeps the longer extent.
        const O a = _sikmo_cez_pas(c.body, c.ya, c.yb, true), b = _sikmo_cez_pas(c.body, c.ya, c.yb, false);
        // These two checks end the test when only one side has a value, so the expected values
        // below can be dereferenced.
        ASSERT_EQ(a.has_value(), c.zac.has_value()) << c.nazov;
        ASSERT_EQ(b.has_value(), c.kon.has_value()) << c.nazov;
        if (a) {
            EXPECT_NEAR(*a, *c.zac, 1e-9) << c.nazov;
        }
        if (b) {
            EXPECT_NEAR(*b, *c.kon, 1e-9) << c.nazov;
        }
    }
}

TEST(ShortenedFlange, FlangeBetweenTheCutsWithTheWebStrip) {
    const Obrys pasnica = b2({{0, 0}, {6000, 0}, {6000, 200}, {0, 200}});
    const Obrys U_pasnica = b2({{0, 0}, {6000, 0}, {6000, 80}, {0, 80}});
    const Obrys sikma = b2({{0, 0}, {6000, 0}, {6000, 200}, {200, 200}});
    const Obrys stojina = b3({{0, 0}, {6000, 0}, {6000, 300}, {0, 300}});
    // The web begins 0.4 before the cut at 100. That is too little for a strip, so the flange is
    // simply cut square.
    const Obrys kratka = b3({{99.6, 0}, {6000, 0}, {6000, 300}, {99.6, 300}});
    // The web begins 20 after the cut, so there is no web to leave standing in front of the
    // flange.
    const Obrys neskor = b3({{120, 0}, {6000, 0}, {6000, 300}, {120, 300}});
    // Web outline points just outside the flange band of the bottom flange
    // (0 … 15): one 0.6 below its lower face, one 0.61 below.
    const Obrys bod06 = b3({{50, -0.6}, {60, -0.6}, {60, -1}, {50, -1}});
    // At 0.61 no web point counts as lying in the band and the strip runs to the flange's own end
    // at 0. At 0.6 the points count and the strip begins at their least x, 50.
    const Obrys bod061 = b3({{50, -0.61}, {60, -0.61}, {60, -1}, {50, -1}});
    using K = std::array<std::optional<double>, 2>;
    const struct {
        const char* nazov;
        Obrys pts;
        // The x of the shortened start and far end; an empty value leaves that end as it is in the
        // outline. With both empty even the oblique flange comes back unchanged.
        K konce;
        std::optional<Obrys> v;
        const char* code;
        Obrys want;
    } cases[] = {
        {"no cut", sikma, K{}, stojina, "I", b3({{0, 0}, {6000, 0}, {6000, 200}, {200, 200}})},
        {"start cut, web from 0", pasnica, K{100.0, std::nullopt}, stojina, "I",
         b3({{100, 0}, {6000, 0}, {6000, 200}, {100, 200}, {100, 105}, {0, 105}, {0, 95}, {100, 95}})},
        {"web reaching 99.6", pasnica, K{100.0, std::nullopt}, kratka, "I", b3({{100, 0}, {6000, 0}, {6000, 200}, {100, 200}})},
        {"channel", U_pasnica, K{150.0, std::nullopt}, stojina, "U",
         b3({{0, 0}, {6000, 0}, {6000, 80}, {150, 80}, {150, 8}, {0, 8}})},
        {"web past the flange corners", pasnica, K{std::nullopt, 5900.0}, b3({{0, 0}, {7000, 0}, {7000, 300}, {0, 300}}), "I",
         b3({{0, 0}, {5900, 0}, {5900, 95}, {6000, 95}, {6000, 105}, {5900, 105}, {5900, 200}, {0, 200}})},
        {"web beginning after the cut", pasnica, K{100.0, std::nullopt}, neskor, "I",
         b3({{100, 0}, {6000, 0}, {6000, 200}, {100, 200}})},
        {"no web outline", pasnica, K{100.0, std::nullopt}, std::nullopt, "I",
         b3({{100, 0}, {6000, 0}, {6000, 200}, {100, 200}, {100, 105}, {0, 105}, {0, 95}, {100, 95}})},
        {"web point 0.6 outside the band", pasnica, K{100.0, std::nullopt}, bod06, "I",
         b3({{100, 0}, {6000, 0}, {6000, 200}, {100, 200}, {100, 105}, {50, 105}, {50, 95}, {100, 95}})},
        {"web point 0.61 outside the band", pasnica, K{100.0, std::nullopt}, bod061, "I",
         b3({{100, 0}, {6000, 0}, {6000, 200}, {100, 200}, {100, 105}, {0, 105}, {0, 95}, {100, 95}})},
    };
    for (const auto& c : cases)
        rovnake(_pasnica_s_pasom(c.pts, c.konce, c.v, base::to_q(c.code), u"u"_s, 300, c.code[0] == 'U' ? 80 : 200,
                                 c.code[0] == 'U' ? 8 : 10, 15),
                c.want, c.nazov);
}

// Every stage that cannot decide a shape adds exactly its one sentence and
// leaves the record's outlines, angles and width as they were.
TEST(SteppedEnds, GiveUpsLeaveTheRecordAsItWas) {
    // The first value is the cut's x, the second its slope over the web's height and the third its
    // slope over the flange's width. This cut is oblique only across the flange, the next one only
    // across the web.
    const drawing::rezy::Rez sikmy{0.0, 0.0, 0.002};
    const drawing::rezy::Rez kz_sikmy{0.0, 0.002, 0.0};
    const drawing::rezy::Rez kon{1000.0};
    // The heel edge at y 0 is missing between 400 and 600 over the full leg thickness of 10, so
    // the other leg would be cut in two.
    Obrys pata_prerusena = b3({{0, 0}, {400, 0}, {400, 10}, {600, 10}, {600, 0}, {1000, 0}, {1000, 100}, {0, 100}});
    // In the case of web and flange cut apart, the cut reaches 98.35 + 0.01 × 95 = 99.3 at the
    // near side of the web, whose own view ends at 100. The gap of 0.7 is too large to join; 0.5
    // is still joined in the test of the header angles.
    const struct {
        const char* nazov;
        Vysledok r;
        Lomene l;
        drawing::rezy::Rez zac;
        Obrysy kontury;
        Skrat skrat;
        QString veta;
    } cases[] = {
        {"plate with an oblique start", rezy_lomene_diel("B", 200, 0, 0, 0, 1000),
         lomene({{"v", {b3({{0, 0}, {0, 150}, {50, 150}, {50, 200}}), {}}}}), sikmy, {}, {},
         lomene_texty::SO_SIKMYM_REZOM},
        {"web start oblique across the web", I300(), lomene({{"v", {b3({{0, 0}, {0, 300}}), {}}}}), kz_sikmy, {}, {},
         lomene_texty::SO_SIKMYM_REZOM},
        {"web and flanges stepped at an oblique start", I300(),
         lomene({{"v", {b3({{0, 0}, {0, 300}}), {}}}, {"p", {b3({{0, 0}, {0, 200}}), {}}}}), sikmy, {}, {},
         lomene_texty::SO_SIKMYM_REZOM},
        {"flange view end not across the web", I300(), lomene({{"p", {b3({{0, 0}, {0, 90}, {50, 90}}), {}}}}), drawing::rezy::Rez{}, {},
         {}, lomene_texty::PASNICA_PRI_STOJINE},
        {"web view end without a crossing at the straight web's foot", I300(),
         lomene({{"v", {b3({{0, 0}, {0, 30}, {50, 30}, {50, 300}}), {}}}, {"p", {b3({{0, 0}, {0, 200}}), {}}}}), drawing::rezy::Rez{},
         {}, {}, lomene_texty::STOJINA_NEURCENA},
        {"hollow section wall", rezy_lomene_diel("M", 100, 80, 5, 5, 1000),
         lomene({{"v", {b3({{0, 0}, {0, 2.5}, {50, 2.5}, {50, 100}}), {}}}}), drawing::rezy::Rez{}, {}, {}, lomene_texty::STENA_JAKLA},
        {"notch ending inside the flange", I300(), lomene({{"v", {b3({{0, 0}, {0, 290}, {50, 290}, {50, 300}}), {}}}}),
         drawing::rezy::Rez{}, {}, {}, lomene_texty::VYREZ_CIASTOCNE},
        {"web and oblique flange cut apart", I300(), lomene({{"v", {b3({{100, 0}, {100, 300}}), {}}}}),
         drawing::rezy::Rez{99.3 - 0.95, 0.0, 0.01}, {}, {}, lomene_texty::stojina_a_sikma_pasnica(100.0, 99.3)},
        {"angle heel cut through", rezy_lomene_diel("L", 100, 100, 10, 10, 1000), {}, drawing::rezy::Rez{}, Obrysy{{u"v"_s, pata_prerusena}}, {},
         lomene_texty::PATA_PRERUSENA},
        {"shortened flange on an outline without its edges", rezy_lomene_diel("L", 100, 100, 10, 10, 1000), {}, drawing::rezy::Rez{},
         Obrysy{{u"u"_s, b3({{0, 5}, {1000, 5}, {1000, 95}, {0, 95}})}, {u"v"_s, b3({{0, 0}, {1000, 0}, {1000, 100}, {0, 100}})}},
         Skrat{{u"u"_s, {20.0, std::nullopt}}}, lomene_texty::skrateny_koniec_mimo_obrysu(u"u"_s)},
        {"no face outline at all", rezy_lomene_diel("B", 200, 0, 0, 0, 1000), {}, drawing::rezy::Rez{}, {}, Skrat{{u"u"_s, {20.0, std::nullopt}}},
         lomene_texty::ZIADNY_OBRYS},
    };
    for (const auto& c : cases) {
        Vysledok r = c.r;
        // The record is given an outline, angles and a remark beforehand. With empty fields a
        // stage that cleared or overwrote them could pass unnoticed.
        r.ak.insert_or_assign(u"v"_s, b3({{1, 2}, {3, 4}, {5, 6}}));
        r.uhly = {1, 2, 3, 4};
        r.kontrola << u"skôr"_s;
        const Vysledok pred = r;
        // The function takes the end lines by reference and may write into them, so each run works
        // on its own copy.
        Lomene l = c.l;
        _lomene_ak(r, l, c.zac, kon, c.kontury, c.skrat);
        Vysledok ocakavany = pred;
        // The new sentence comes after the earlier remark, which has to stay. The whole record is
        // compared, so a second remark or a changed width shows up too.
        ocakavany.kontrola << c.veta;
        EXPECT_EQ(r, ocakavany) << c.nazov << ": " << r.kontrola.join(u" | "_s).toStdString();
        // Each give-up sentence has to end by telling the user to do the shape by hand.
        EXPECT_TRUE(c.veta.endsWith(lomene_texty::RUCNE) || c.veta.endsWith(u"ručne"_s)) << c.nazov;
    }
}

TEST(SteppedEnds, PlateNotchAndWriteOut) {
    Vysledok r = rezy_lomene_diel("B", 200, 0, 0, 0, 1000);
    // The start line runs up at x 0 to y 150, steps to 50 and goes on to 200: a notch 50 × 50 in
    // the upper start corner.
    Lomene l = lomene({{"v", {b3({{0, 0}, {0, 150}, {50, 150}, {50, 200}}), {}}}});
    _lomene_ak(r, l, drawing::rezy::Rez{}, drawing::rezy::Rez{1000.0});
    ASSERT_TRUE(r.ak.contains(u"v"_s));
    // The finished outline begins at the lower start corner, runs along the length and comes back
    // over the upper edge, with the notch as its last two points.
    rovnake(r.ak.at(u"v"_s), b3({{0, 0}, {1000, 0}, {1000, 200}, {50, 200}, {50, 150}, {0, 150}}));
    EXPECT_EQ(r.ak.size(), 1u);
    // A step does not make an oblique end, so the header angles are all 0.
    EXPECT_EQ(r.uhly, (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(r.info, QStringList{u"tvarovaný plech (skosený roh / zárez) — obrys AK v NC1"_s});
    EXPECT_TRUE(r.kontrola.isEmpty() && r.varovania.isEmpty());

    // Length snap, the length check and the plate width from the outline.
    const struct {
        // The record is 1000 long and 200 wide. A length of 1000.4 snaps to 1000; 1000.8 is kept
        // without a remark; 1001.5 is kept and draws one. A width of 200.6 replaces the record's
        // width, while 201.5 leaves it at 200.
        double L, y1;
        double x_konca, h;
        QStringList kontrola;
    } cases[] = {
        {1000.4, 200, 1000, 200, {}},
        {1000.8, 200, 1000.8, 200, {}},
        {1001.5, 200, 1001.5, 200, {u"tvarovaný koniec: dĺžka z obrysu 1001.5 ≠ 1000"_s}},
        {1000, 200.6, 1000, 200.6, {}},
        {1000, 201.5, 1000, 200, {}},
    };
    for (const auto& c : cases) {
        Vysledok p = rezy_lomene_diel("B", 200, 0, 0, 0, 1000);
        Lomene nic;
        // The outline comes in ready-made as a face outline here, so the end lines are empty and
        // only the later stages work on it.
        _lomene_ak(p, nic, drawing::rezy::Rez{}, drawing::rezy::Rez{1000.0}, Obrysy{{u"v"_s, b3({{0, 0}, {c.L, 0}, {c.L, c.y1}, {0, c.y1}})}});
        // Point 1 is the lower corner of the far end, the one that shows whether the length was
        // snapped.
        EXPECT_EQ(p.ak.at(u"v"_s)[1].x, c.x_konca) << c.L;
        EXPECT_EQ(p.h, c.h) << c.L << " " << c.y1;
        EXPECT_EQ(p.kontrola, c.kontrola) << c.L;
    }

    // A rounded corner: the note names it, and a plate never gets the
    // profile warning.
    Vysledok o = rezy_lomene_diel("B", 200, 0, 0, 0, 1000);
    Lomene nic;
    // The radius 20 in the point (980, 0) makes the segment to (1000, 20) an arc, which is what
    // adds "zaoblenie" to the note.
    _lomene_ak(o, nic, drawing::rezy::Rez{}, drawing::rezy::Rez{1000.0},
               Obrysy{{u"v"_s, {bod(0, 0, 0.0), bod(980, 0, 20.0), bod(1000, 20, 0.0), bod(1000, 200, 0.0), bod(0, 200, 0.0)}}});
    EXPECT_EQ(o.info, QStringList{u"tvarovaný plech (skosený roh / zárez / zaoblenie) — obrys AK v NC1"_s});
    EXPECT_TRUE(o.varovania.isEmpty());

    // The outline's least x is the bulge of a half circle on the left end
    // (x −90): the bulge lands on 0.
    Vysledok v = rezy_lomene_diel("B", 200, 0, 0, 0, 1000);
    // The radius 100 in the last point bends the closing segment back to (10, 0). Its chord is 200
    // long, so it is a half circle about (10, 100) and reaches x −90.
    _lomene_ak(v, nic, drawing::rezy::Rez{}, drawing::rezy::Rez{1000.0},
               Obrysy{{u"v"_s, {bod(10, 0, 0.0), bod(1000, 0, 0.0), bod(1000, 200, 0.0), bod(10, 200, 100.0)}}});
    // The shift by 90 takes the corner from 10 to 100. Shifting by the least corner instead would
    // give 0 and leave the bulge at negative x.
    EXPECT_EQ(v.ak.at(u"v"_s)[0].x, 100.0);
}

// The plate note is what the quiet-risk rule on measured plate widths looks
// for.
TEST(SteppedEnds, PlateNoteStartsWithTheWordTheWidthRuleReads) {
    Vysledok r = rezy_lomene_diel("B", 200, 0, 0, 0, 1000);
    Lomene l = lomene({{"v", {b3({{0, 0}, {0, 150}, {50, 150}, {50, 200}}), {}}}});
    _lomene_ak(r, l, drawing::rezy::Rez{}, drawing::rezy::Rez{1000.0});
    ASSERT_FALSE(r.info.isEmpty());
    // The rule below depends on this beginning of the note, so a changed wording in the outline
    // writer has to be changed in the shared constant as well.
    EXPECT_TRUE(r.info.front().startsWith(drawing::diery::TVAROVANY_PLECH));
    // The rule is given both notes, the shaped plate and the width measured from the drawing, in
    // the order in which they are appended here.
    r.info << drawing::diery::poznamka_sirka_plechu(u"67.25"_s, u"67"_s);
    EXPECT_TRUE(drawing::tiche_riziko::_pravidlo_rozmer_plechu_z_kresby(r).has_value());
}

TEST(SteppedEnds, FlangesFollowTheWebAndTheFlangeView) {
    // A notch 50 long and 40 deep from the top: the top flange starts at 50,
    // the bottom one at 0.
    {
        Vysledok r = I300();
        Lomene l = lomene({{"v", {b3({{0, 0}, {0, 260}, {50, 260}, {50, 300}}), {}}}});
        _lomene_ak(r, l, drawing::rezy::Rez{}, drawing::rezy::Rez{1000.0});
        ASSERT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join(u" | "_s).toStdString();
        // The top flange occupies y 285 to 300, wholly within the notch, where the web begins at
        // 50. The bottom one occupies 0 to 15, where the web begins at 0.
        rovnake(r.ak.at(u"o"_s), {bod(50, 0, 0.0), bod(1000, 0, 0.0), bod(1000, 200, 0.0), bod(50, 200, 0.0)}, "top");
        rovnake(r.ak.at(u"u"_s), {bod(0, 0, 0.0), bod(1000, 0, 0.0), bod(1000, 200, 0.0), bod(0, 200, 0.0)}, "bottom");
        // A profile gets another note than a plate; it does not start with the words for a shaped
        // plate.
        EXPECT_EQ(r.info, QStringList{u"výrez/zárez — obrys AK v NC1"_s});
        EXPECT_TRUE(r.varovania.isEmpty());
    }
    // The flange view ends the flanges at 80 across the web; the web's own
    // view passing the bottom flange at 80.5 changes nothing, at 80.7 it
    // ends the bottom flange there.
    const struct {
        // The web passes the bottom flange at this x up to y 20, which is above the flange's
        // thickness of 15, and returns to 80 beyond it.
        double x_b;
        double u_zaciatok;
    } cases[] = {{80.5, 0.0}, {80.7, 0.7}};
    for (const auto& c : cases) {
        // The length is 920 because the part runs from 80 to 1000. The finished outlines are moved
        // so that the start at 80 becomes 0, and a bottom flange starting at 80.7 begins at 0.7.
        Vysledok r = I300(920);
        Lomene l = lomene({{"v", {b3({{c.x_b, 0}, {c.x_b, 20}, {80, 20}, {80, 300}}), {}}},
                           {"p", {b3({{80, 0}, {80, 200}}), {}}}});
        _lomene_ak(r, l, drawing::rezy::Rez{}, drawing::rezy::Rez{1000.0});
        ASSERT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join(u" | "_s).toStdString();
        EXPECT_NEAR(rezy_lomene_min_x(r.ak.at(u"u"_s)), c.u_zaciatok, 1e-9) << c.x_b;
        EXPECT_NEAR(rezy_lomene_min_x(r.ak.at(u"o"_s)), 0.0, 1e-9) << c.x_b;
    }
    // Without a web view the web end is rebuilt from the flange view and the
    // start plane: at x 80 it cleans to one vertical line.
    {
        Vysledok r = I300(920);
        Lomene l = lomene({{"p", {b3({{80, 0}, {80, 200}}), {}}}});
        _lomene_ak(r, l, drawing::rezy::Rez{80.0}, drawing::rezy::Rez{1000.0});
        // The rebuilt web end is written back into the end lines, so it is read from l and not
        // from the record, and it still has the view's x without the shift.
        rovnake(*l.at(u"v"_s)[0], b3({{80, 0}, {80, 300}}), "web end");
        Vysledok s = I300(920);
        Lomene m = lomene({{"p", {b3({{80, 0}, {80, 200}}), {}}}});
        _lomene_ak(s, m, drawing::rezy::Rez{0.0}, drawing::rezy::Rez{1000.0});
        // Within the flange bands, 0 to 15 and 285 to 300, the web end takes 80 from the flange
        // view; between them it follows the start plane at 0. With the plane at 80 both agree and
        // the steps vanish.
        rovnake(*m.at(u"v"_s)[0], b3({{80, 0}, {80, 15}, {0, 15}, {0, 285}, {80, 285}, {80, 300}}), "web end x0 = 0");
    }
}

TEST(SteppedEnds, ShortenedFlanges) {
    const drawing::rezy::Rez zac{}, kon{6000.0};
    // Inside the flange: rebuilt with the web strip.
    {
        Vysledok r = I300(6000);
        Lomene l;
        // The far end of the bottom flange is cut at 5990 while the web runs on to 6000, so a
        // strip 10 long and 10 wide remains in the middle of the flange.
        _lomene_ak(r, l, zac, kon, {}, Skrat{{u"u"_s, {std::nullopt, 5990.0}}});
        rovnake(r.ak.at(u"u"_s),
                b3({{0, 0}, {5990, 0}, {5990, 95}, {6000, 95}, {6000, 105}, {5990, 105}, {5990, 200}, {0, 200}}));
        EXPECT_TRUE(r.varovania.isEmpty());
    }
    // Outside the flange (strict bounds included): the warning, and the
    // flange keeps the outline.
    const struct {
        // A cut has to lie more than 0.5 inside the flange. The start at 5999.5 and the far end at
        // 0.5 are exactly 0.5 from the opposite end and are refused; 6000.7 lies beyond the
        // flange.
        std::optional<double> xa, xb;
        const char* veta;
    } mimo[] = {
        {std::nullopt, 6000.7,
         "pásnica u: koniec z čiary v jej páse (x=6000.7) leží mimo pásnice z pohľadu (0–6000) — ponechaná celá pásnica "
         "z pohľadu, overiť tvar pásnice"},
        {5999.5, std::nullopt,
         "pásnica u: koniec z čiary v jej páse (x=5999.5) leží mimo pásnice z pohľadu (0–6000) — ponechaná celá pásnica "
         "z pohľadu, overiť tvar pásnice"},
        {10.0, 0.5,
         "pásnica u: koniec z čiary v jej páse (x=10, 0.5) leží mimo pásnice z pohľadu (0–6000) — ponechaná celá pásnica "
         "z pohľadu, overiť tvar pásnice"},
    };
    for (const auto& c : mimo) {
        Vysledok r = I300(6000);
        Lomene l;
        _lomene_ak(r, l, zac, kon, {}, Skrat{{u"u"_s, {c.xa, c.xb}}});
        // Exactly one warning is expected, also when two ends are given; it then lists both
        // values, as in "x=10, 0.5".
        EXPECT_EQ(r.varovania, QStringList{base::to_q(c.veta)});
        rovnake(r.ak.at(u"u"_s), {bod(0, 0, 0.0), bod(6000, 0, 0.0), bod(6000, 200, 0.0), bod(0, 200, 0.0)});
    }
    // A flange whose outline came from a flange view stepped at the far end:
    // the shortened start moves the start corners on the flange's two edges
    // and leaves the stepped far end alone.
    {
        Vysledok r = I300(1000);
        Lomene l = lomene({{"p", {std::nullopt, b3({{1000, 0}, {1000, 50}, {950, 50}, {950, 200}})}}});
        _lomene_ak(r, l, drawing::rezy::Rez{}, drawing::rezy::Rez{1000.0}, {}, Skrat{{u"o"_s, {20.0, std::nullopt}}});
        ASSERT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join(u" | "_s).toStdString();
        // Only the two start corners, at y 0 and 200, move to 20. No web strip is added here,
        // unlike on the flange rebuilt above, and the step from 1000 to 950 stays.
        rovnake(r.ak.at(u"o"_s), b3({{20, 0}, {1000, 0}, {1000, 50}, {950, 50}, {950, 200}, {20, 200}}), "top");
        // The shortening was given for the top flange only, so the bottom one keeps its start at 0
        // and shares just the stepped far end.
        rovnake(r.ak.at(u"u"_s), b3({{0, 0}, {1000, 0}, {1000, 50}, {950, 50}, {950, 200}, {0, 200}}), "bottom");
    }
}

TEST(SteppedEnds, HollowSectionWallsAndAngleLegs) {
    {
        Vysledok r = rezy_lomene_diel("M", 100, 80, 5, 5, 1000);
        // The step lies at y 2, inside the wall of 5 but below its middle. At 2.5, the middle, the
        // same shape is given up in the table of give-ups above.
        Lomene l = lomene({{"v", {b3({{0, 0}, {0, 2}, {50, 2}, {50, 100}}), {}}}});
        _lomene_ak(r, l, drawing::rezy::Rez{}, drawing::rezy::Rez{1000.0});
        ASSERT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join(u" | "_s).toStdString();
        // The second side wall gets the same outline as the drawn one. The bottom wall starts with
        // the lower part of the step at 0, the top wall with the upper part at 50.
        EXPECT_EQ(r.ak.at(u"h"_s), r.ak.at(u"v"_s));
        EXPECT_EQ(rezy_lomene_min_x(r.ak.at(u"u"_s)), 0.0);
        EXPECT_EQ(r.ak.at(u"o"_s)[0].x, 50.0);
        EXPECT_EQ(r.ak.at(u"o"_s)[3].x, 50.0);
    }
    // The other leg follows the drawn leg's heel when it is shorter by more
    // than 0.5.
    const struct {
        // A heel from 20 to 980 is shorter by 20 at both ends and the other leg follows it. A heel
        // from 0.4 to 999.7 is shorter by 0.4 and 0.3, within the limit, so the leg keeps 0 and
        // 1000.
        double xa, xb;
        double u0, u1;
    } cases[] = {{20, 980, 20, 980}, {0.4, 999.7, 0, 1000}};
    for (const auto& c : cases) {
        Vysledok r = rezy_lomene_diel("L", 100, 100, 10, 10, 1000);
        Lomene l;
        // The heel is the edge at y 0, and its step is 10 high, the thickness of the other leg
        // that meets it there.
        const Obrys v = b3({{c.xa, 0}, {c.xb, 0}, {c.xb, 10}, {1000, 10}, {1000, 100}, {0, 100}, {0, 10}, {c.xa, 10}});
        _lomene_ak(r, l, drawing::rezy::Rez{}, drawing::rezy::Rez{1000.0}, Obrysy{{u"v"_s, v}});
        ASSERT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join(u" | "_s).toStdString();
        const Obrys& u = r.ak.at(u"u"_s);
        // Points 0 and 3 are the corners of the start, 1 and 2 those of the far end, so both ends
        // of the other leg must stay square.
        EXPECT_EQ(u[0].x, c.u0);
        EXPECT_EQ(u[3].x, c.u0);
        EXPECT_EQ(u[1].x, c.u1);
        EXPECT_EQ(u[2].x, c.u1);
    }
    // A chamfer of 5 × 5 on a profile draws the warning, 5 × 0.4 does not.
    for (const double dy : {5.0, 0.4}) {
        // The corner is cut from (1000, 100 − dy) to (995, 100), so only the size across the part
        // changes. The note about the outline is expected both times, the warning only for the
        // larger chamfer.
        Vysledok r = rezy_lomene_diel("L", 100, 100, 10, 10, 1000);
        Lomene l;
        _lomene_ak(r, l, drawing::rezy::Rez{}, drawing::rezy::Rez{1000.0},
                   Obrysy{{u"v"_s, b3({{0, 0}, {1000, 0}, {1000, 100 - dy}, {995, 100}, {0, 100}})}});
        EXPECT_EQ(r.info, QStringList{u"výrez/zárez — obrys AK v NC1"_s});
        EXPECT_EQ(r.varovania.size(), dy > 1 ? 1 : 0) << dy;
    }
}

TEST(SteppedEnds, HeaderAnglesFromTheWebAndTheFlangeCut) {
    // An oblique web edge over the web's height gives the start angle.
    const struct {
        // The edge moves 100 over a height of 300, and atan(100/300) is 18.435°; it is negative
        // when the upper edge starts later. The same edge as an arc gives 0, and so does a step,
        // which has no single slope.
        Obrys body;
        double uhol;
    } cases[] = {
        {b3({{0, 0}, {100, 300}}), -18.435},
        {{bod(0, 0, 0.0), bod(100, 300, 5.0)}, 0.0},
        {b3({{0, 0}, {0, 260}, {50, 260}, {50, 300}}), 0.0},
    };
    for (const auto& c : cases) {
        Vysledok r = I300();
        Lomene l = lomene({{"v", {c.body, {}}}});
        _lomene_ak(r, l, drawing::rezy::Rez{}, drawing::rezy::Rez{1000.0});
        EXPECT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join(u" | "_s).toStdString();
        EXPECT_EQ(r.uhly[0], c.uhol);
    }
    // The oblique web end passes each flange band with one straight
    // segment: the flanges start where it leaves the band on the part side
    // (the most material), 0 below and 95 above.
    {
        Vysledok r = I300();
        Lomene l = lomene({{"v", {b3({{0, 0}, {100, 300}}), {}}}});
        _lomene_ak(r, l, drawing::rezy::Rez{}, drawing::rezy::Rez{1000.0});
        // The edge gains 1 in x for every 3 in y. Over the bottom flange, y 0 to 15, it runs from
        // 0 to 5, over the top one, 285 to 300, from 95 to 100; the smaller x of each is taken.
        EXPECT_EQ(r.ak.at(u"u"_s)[0].x, 0.0);
        EXPECT_EQ(r.ak.at(u"o"_s)[0].x, 95.0);
        EXPECT_EQ(r.ak.at(u"o"_s)[3].x, 95.0);
        EXPECT_EQ(r.varovania.size(), 1);  // the oblique edge of a profile
    }
    // A stepped web next to a flange cut oblique across the flanges only:
    // the web points in the bands meet the flange cut (99.5), the flange
    // angle stays.
    Vysledok r = I300(901.45);
    Lomene l = lomene({{"v", {b3({{100, 0}, {100, 300}}), {}}}});
    // At the near side of the web, 95 across the flange, the cut is at 98.55 + 0.95 = 99.5. Its
    // least x is 98.55, which makes the length 1000 − 98.55 = 901.45.
    const drawing::rezy::Rez zac{99.5 - 0.95, 0.0, 0.01};
    _lomene_ak(r, l, zac, drawing::rezy::Rez{1000.0});
    ASSERT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join(u" | "_s).toStdString();
    const Obrys& v = r.ak.at(u"v"_s);
    EXPECT_EQ(v.front().x, v.back().x);
    // The web's end points are moved from 100 to the flange cut at 99.5, and the shift by 98.55
    // leaves 0.95.
    EXPECT_NEAR(v.front().x, 0.95, 1e-9);
    EXPECT_EQ(r.uhly[2], uhly(zac, drawing::rezy::Rez{1000.0})[2]);
    // Makes sure that the check above did not merely compare two zeros.
    EXPECT_NE(r.uhly[2], 0.0);
}

// Through the end-cut evaluation: a plate drawn with a notch at its start
// gets its outline from the stepped-end writer.
TEST(SteppedEnds, PlateThroughTheEndCutEvaluation) {
    // The writer is handed over by address in the context below, so it has to live until the
    // evaluation has ended.
    ZapisovaceRezov zapis(zapis_lomenych);
    Vysledok r = rezy_lomene_diel("B", 200, 0, 0, 0, 1000);
    Zaznam z;
    // The record describes one view of the web face, drawn from below with the height 200, equal
    // to the plate's width.
    z.vid = u"A"_s, z.plocha = u"v"_s, z.ref = u"dole"_s, z.H = 200;
    const Obrys body = b3({{0, 0}, {0, 150}, {50, 150}, {50, 200}});
    // The stepped start covers x 0 to 50 and brings its line along; the square far end has the
    // same x twice and no line.
    z.konce = {Koniec{u"lomeny"_s, 0, 50, body, std::nullopt}, Koniec{u"rovny"_s, 1000, 1000, std::nullopt, std::nullopt}};
    z.hrany = {0, 50, 1000};
    std::vector<Zaznam> zz{z};
    vyhodnot_rezy(r, zz, KontextRezov{{}, &zapis});
    EXPECT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join(u" | "_s).toStdString();
    ASSERT_TRUE(r.ak.contains(u"v"_s));
    // The same notch given directly to the outline builder has the same expected outline, so the
    // way through the evaluation must not change it.
    rovnake(r.ak.at(u"v"_s), b3({{0, 0}, {1000, 0}, {1000, 200}, {50, 200}, {50, 150}, {0, 150}}));
    EXPECT_EQ(r.info.back(), u"tvarovaný plech (skosený roh / zárez) — obrys AK v NC1"_s);
}

// A Tekla angle whose leg view draws the other leg's heel: kept while it
// lies within 0.3 of the other leg's heel, cut back beyond.
TEST(SteppedEnds, AngleLegLosesTheOtherLegsProjection) {
    const struct {
        // The far end of the other leg, whose distance from 1000 decides. 999.8 is 0.2 away and
        // the strip 10 high at the heel stays; 999.6 is 0.4 away, so the strip goes and the leg
        // ends square at 990.
        double u_koniec;
        Obrys v;
    } cases[] = {
        {999.8, b3({{0, 0}, {1000, 0}, {1000, 10}, {990, 10}, {990, 100}, {0, 100}})},
        {999.6, b3({{0, 0}, {990, 0}, {990, 100}, {0, 100}})},
    };
    for (const auto& c : cases) {
        Vysledok r = rezy_lomene_diel("L", 100, 100, 10, 10, 1000);
        // The source is set because this case concerns Tekla drawings; the angles in the tests
        // above leave it unset.
        r.zdroj = u"Tekla"_s;
        // Only the far ends are given. The starts stay empty and come from the square start cut at
        // 0.
        Lomene l = lomene({{"v", {std::nullopt, b3({{1000, 0}, {1000, 10}, {990, 10}, {990, 100}})}},
                           {"u", {std::nullopt, b3({{c.u_koniec, 0}, {c.u_koniec, 100}})}}});
        _lomene_ak(r, l, drawing::rezy::Rez{}, drawing::rezy::Rez{1000.0});
        EXPECT_TRUE(r.kontrola.isEmpty()) << r.kontrola.join(u" | "_s).toStdString();
        rovnake(r.ak.at(u"v"_s), c.v, "leg v");
    }
}

}  // namespace rezy_lomene_test
