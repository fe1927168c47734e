// Plate holes drawn in the outline, discs, and flange holes completed from
// gauge notes: the rules on small hand-made views, a synthetic Tekla sheet
// read back through the view reader, and the disc through the NC1 writer
// and reader.

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/testsupport/vzorka_vykresu.hpp"
#include "nc1/dstv_draw.hpp"
#include "tekla/diery_obrysu.hpp"
#include "tekla/diery_obrysu_detail.hpp"
#include "tekla/pohlad11.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "tekla/zlomy/mierka.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace diery_obrysu_test {

using namespace tekla;
using namespace tekla::zlomy;
using namespace tekla::zahlbenia;

using drawing::diery::Diera;
using drawing::diery::Vysledok;

namespace {

using namespace Qt::StringLiterals;

// A plate record whose width is `h`. The profile text stays the same whatever width is passed, so
// the expectations rest on the fields and not on the text. Length 0 serves as "no length stated".
Vysledok plech(double h, double dlzka = 0.0) {
    Vysledok r(u"p1"_s, 1, u"PL10*75"_s, dlzka);
    r.kod = u"B"_s;
    r.h = h;
    r.b = 10;
    return r;
}

// A rectangle of solid lines.
void obdlznik(TPohlad& v, double x0, double y0, double x1, double y1) {
    v.segs.push_back({x0, y0, x1, y0, {}});
    v.segs.push_back({x1, y0, x1, y1, {}});
    v.segs.push_back({x1, y1, x0, y1, {}});
    v.segs.push_back({x0, y1, x0, y0, {}});
}

// A view with nothing but its number; each test adds the lines, arcs and hole groups it needs.
TPohladPtr pohlad(const char* vid) {
    auto v = std::make_shared<TPohlad>();
    v->vid = base::to_q(vid);
    return v;
}

// A scale reader that ignores the view and answers `s`. An empty `s` plays a view whose scale was
// not found, which leaves the drawing's scale to decide. The value is captured by copy, so the
// returned function may outlive this call.
MierkaPohladu pevna(std::optional<double> s) {
    return [s](TPohlad&, std::optional<double>, const std::vector<std::optional<double>>&) { return s; };
}

}  // namespace

// ---------------------------------------------------------------------------
// Plate holes drawn as two half arcs

TEST(PlateHalfArcs, HoleInTheOutlineBecomesOneGroupOnce) {
    auto v = pohlad("7");
    obdlznik(*v, 0, 0, 75, 150);
    // The first two arcs share centre and radius and sweep 180 degrees each (240 to 60 passes
    // through 0), together a full circle. The third is a quarter at the corner and belongs to no
    // circle.
    v->arcs = {{37.5, 30, 8.5, 240, 60}, {37.5, 30, 8.5, 60, 240}, {0, 0, 5, 0, 90}};
    // A group that is already there, to show that the new one is appended behind it and the old
    // one keeps its place and id.
    v->bolty.push_back(Bolt{4, {{10, 10, 1, {}}}, {}, {}, 0});
    Vysledok r = plech(75);
    _kruhy_z_oblukov_dielu(r, {v}, std::nullopt);
    EXPECT_EQ(v->arcs, (std::vector<Obluk>{{0, 0, 5, 0, 90}}));  // the corner fillet stays
    ASSERT_EQ(v->bolty.size(), 2u);
    EXPECT_EQ(v->bolty[0].id, 4);
    // The new group has no id, as no bolt object of the drawing stands behind it. Its circle takes
    // centre and radius from the arcs and a line type that the next check accepts as solid.
    EXPECT_EQ(v->bolty[1], (Bolt{std::nullopt, {{37.5, 30, 8.5, u"Continuous"_s}}, {}, {}, 0}));
    EXPECT_TRUE(_plna(v->bolty[1].kruhy[0].lt));
    EXPECT_EQ(r.info, QStringList{u"pohľad 7: diera plechu nakreslená v obryse (dva polkruhy) — ako kružnica diery"_s});
    // A second pass over the same view adds nothing and notes nothing.
    _kruhy_z_oblukov_dielu(r, {v}, std::nullopt);
    EXPECT_EQ(v->bolty.size(), 2u);
    EXPECT_EQ(r.info.size(), 1);
    // Flat drawings and other sections are never looked at.
    auto w = pohlad("8");
    obdlznik(*w, 0, 0, 75, 150);
    // A complete circle inside the outline, which would be converted if the view were looked at.
    // Both refused calls get this same view, one refused for its last argument, the other for the
    // section code.
    w->arcs = {{37.5, 30, 8.5, 0, 0}};
    Vysledok flat = plech(75);
    _kruhy_z_oblukov_dielu(flat, {w}, 2);
    Vysledok nosnik = plech(75);
    nosnik.kod = u"I"_s;
    _kruhy_z_oblukov_dielu(nosnik, {w}, std::nullopt);
    // The mark is set by the conversion itself, so its absence proves that neither call got that
    // far and the view can still be converted later.
    EXPECT_FALSE(w->_kruhy_z_oblukov);
    EXPECT_EQ(w->bolty.size(), 0u);
}

// Calls the inner conversion directly, past the checks of section and drawing kind, and compares
// the number of circles it makes.
TEST(PlateHalfArcs, SweepsCircumferenceAndBox) {
    struct Pripad {
        const char* nazov;
        std::vector<Obluk> arcs;
        std::vector<Ciara> navyse;  // solid lines besides the 0..75 × 0..150 outline
        bool obrys = true;
        int kruhov;
    };
    // Sweeps are added up: twice 179.8 gives 359.6 and passes, twice 179.7 gives 359.4 and does
    // not. Centres 37.501 and 37.499 both round to 37.50 and count as one. A circle at x 8.5 with
    // radius 8.5 reaches x 0, the edge of the box, and must lie strictly inside to be a hole. In
    // the row with two circles the one of radius 5 reaches x 105, past the outline at 75, but the
    // arc of radius 200 widens the box to 300.
    const std::vector<Pripad> pripady{
        {"one arc ending where it starts", {{37.5, 30, 8.5, 0, 0}}, {}, true, 1},
        {"sweeps 359.6", {{37.5, 30, 8.5, 0, 179.8}, {37.5, 30, 8.5, 180, 359.8}}, {}, true, 1},
        {"sweeps 359.4", {{37.5, 30, 8.5, 0, 179.7}, {37.5, 30, 8.5, 180, 359.7}}, {}, true, 0},
        {"centres equal to two decimals", {{37.501, 30, 8.5, 0, 180}, {37.499, 30, 8.5, 180, 360}}, {}, true, 1},
        {"a quarter is no circle", {{37.5, 30, 8.5, 0, 90}}, {}, true, 0},
        {"touching the edge of the box", {{8.5, 30, 8.5, 0, 0}}, {}, true, 0},
        // A disc: the only solid lines are chords on the circle.
        {"the plate's own circumference",
         {{50, 50, 10, 10, 170}, {50, 50, 10, 190, 350}},
         {{50 + 10 * std::cos(0.1745329251994), 50 + 10 * std::sin(0.1745329251994),
           50 + 10 * std::cos(-0.1745329251994), 50 + 10 * std::sin(-0.1745329251994), {}}},
         false, 0},
        // Only the full circle of another arc widens the box beyond the outline.
        {"outside the lines, inside another circle",
         {{100, 30, 5, 0, 0}, {100, 30, 200, 0, 10}}, {}, true, 1},
        {"dashed lines are no outline", {{37.5, 30, 8.5, 0, 0}}, {}, false, 0},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        TPohlad v;
        // The row with dashed lines is recognised by its exact name, so the name in the table and
        // the one compared here must change together.
        if (p.obrys) obdlznik(v, 0, 0, 75, 150);
        else if (std::string(p.nazov) == "dashed lines are no outline")
            for (auto c : {Ciara{0, 0, 75, 0, u"DASHED"_s}, Ciara{0, 150, 75, 150, u"DASHED"_s}}) v.segs.push_back(c);
        v.segs.insert(v.segs.end(), p.navyse.begin(), p.navyse.end());
        v.arcs = p.arcs;
        const auto arcs_pred = v.arcs;
        EXPECT_EQ(_kruhy_z_oblukov_plechu(v), p.kruhov);
        // The mark is set even where no circle was found, so a view is examined once whatever the
        // result.
        EXPECT_TRUE(v._kruhy_z_oblukov);
        // Without a circle the view must be left as it was: the arcs in their order and no group
        // added.
        if (p.kruhov == 0) {
            EXPECT_EQ(v.arcs, arcs_pred);
            EXPECT_TRUE(v.bolty.empty());
        }
    }
}

// ---------------------------------------------------------------------------
// Discs

namespace {

// The 73 mm disc at 1:10: two arcs with 20° gaps closed by solid chords and
// a dash-dot centre line.
TPohladPtr kotuc73(const char* vid = "3") {
    auto v = pohlad(vid);
    // Radius 3.65 drawn is 36.5 mm at 1:10, hence the 73 mm disc. `k` turns degrees into radians.
    const double cx = 100, cy = 50, r = 3.65, k = std::numbers::pi / 180.0;
    v->arcs = {{cx, cy, r, 10, 170}, {cx, cy, r, 190, 350}};
    auto bod = [&](double a) { return std::make_pair(cx + r * std::cos(a * k), cy + r * std::sin(a * k)); };
    // Each pair is the end of one arc and the start of the other, so the chords close the contour
    // with both ends exactly on the circle.
    for (auto [a, b] : {std::pair{350.0, 10.0}, std::pair{170.0, 190.0}}) {
        const auto [x1, y1] = bod(a);
        const auto [x2, y2] = bod(b);
        v->segs.push_back({x1, y1, x2, y2, {}});
    }
    // Reaches 5 units to either side, past the radius of 3.65. Its ends are off the circle, so the
    // view is a disc only as long as lines that are not solid are ignored.
    v->segs.push_back({cx - 5, cy, cx + 5, cy, u"DASHDOT"_s});
    return v;
}

}  // namespace

TEST(Disc, SeventyThreeMillimetresAndItsNote) {
    const auto v = kotuc73();
    // The drawing has no scale here, so the 10 must come from the view: 3.65 × 10 = 36.5. The
    // result pairs the radius in millimetres with the view it was found in.
    const auto kot = _kotuc({v}, std::nullopt, {73.0, 10.0}, pevna(10));
    ASSERT_TRUE(kot);
    EXPECT_EQ(kot->first, 36.5);
    EXPECT_EQ(kot->second, v);

    struct Pripad {
        double dlzka;
        const char* nota;
    };
    const QString zaklad = u"kotúč Ø73 (záslepka) — obrys AK dva polkruhy ako Tekla"_s;
    // The note names the stated length only where it differs from the diameter: 0 counts as not
    // stated, 73.04 still passes as 73, while 72 and 73.1 are named.
    for (const Pripad& p : std::vector<Pripad>{{0, ""}, {73, ""}, {73.04, ""}, {72, "; kusovník 72"}, {73.1, "; kusovník 73.1"}}) {
        SCOPED_TRACE(p.dlzka);
        Vysledok r = plech(73, p.dlzka);
        // A rectangular contour already on face "v". The disc must replace it, not stand beside
        // it, which the count of one contour below checks.
        r.ak.insert_or_assign(u"v"_s, drawing::diery::Obrys{drawing::diery::bod(0, 0), drawing::diery::bod(73, 0), drawing::diery::bod(73, 73)});
        ASSERT_TRUE(_kotuc_dielu(r, {v}, 10.0, std::nullopt, pevna(10)));
        EXPECT_EQ(r.info, QStringList{zaklad + base::to_q(p.nota)});
        // Length and width both become the diameter, also where the record stated another length
        // such as 72.
        EXPECT_EQ(r.dlzka, 73);
        EXPECT_EQ(r.h, 73);
        EXPECT_EQ(r.b, 10);
        ASSERT_EQ(r.ak.size(), 1u);
        // Two points suffice for the circle: the left and right ends of the horizontal diameter,
        // each carrying the radius 36.5 of the half circle that starts there.
        EXPECT_EQ(*r.ak.get(u"v"_s), (drawing::diery::Obrys{drawing::diery::bod(0.0, 36.5, 36.5), drawing::diery::bod(73.0, 36.5, 36.5)}));
    }
}

// Each row changes one property of a circle of radius 10 and says whether it still reads as a
// disc. `diera` adds a group with a circle, `prazdna_skupina` a group with nothing in it; only the
// first rules the disc out.
TEST(Disc, WhatMakesAViewADisc) {
    struct Pripad {
        const char* nazov;
        std::vector<Obluk> arcs;
        std::vector<Ciara> segs;
        bool diera = false;
        bool prazdna_skupina = false;
        bool je;
    };
    const double rr = 10;
    // Two arcs of 179 degrees give 358 and pass, two of 178.4 give 356.8 and fail. An arc from 350
    // to 10 must be taken as 20 degrees, which the other arc's 340 completes. A diameter closes a
    // single half circle, but across a whole circle it is a line inside the disc and refuses it.
    // The straight edge fails because its far end, at x 20, is off the circle.
    const std::vector<Pripad> pripady{
        {"arcs of 179 and 179 degrees", {{0, 0, rr, 0, 179}, {0, 0, rr, 180, 359}}, {}, false, false, true},
        {"arcs of 178.4 degrees twice", {{0, 0, rr, 0, 178.4}, {0, 0, rr, 180, 358.4}}, {}, false, false, false},
        {"an arc from 350 to 10 spans 20", {{0, 0, rr, 350, 10}, {0, 0, rr, 10, 350}}, {}, false, false, true},
        {"one arc ending where it starts", {{0, 0, rr, 30, 30}}, {}, false, false, true},
        {"170 and 8 degrees of arc, the rest polygon",
         {{0, 0, rr, 0, 170}, {0, 0, rr, 180, 188}},
         {{-10, 0, 10, 0, {}}},
         false, false, false},
        {"one half arc and the diameter", {{0, 0, rr, 0, 180}}, {{-10, 0, 10, 0, {}}}, false, false, true},
        {"a whole circle and the diameter", {{0, 0, rr, 0, 0}}, {{-10, 0, 10, 0, {}}}, false, false, false},
        {"second centre 0.03·r off", {{0, 0, rr, 0, 180}, {0.3, 0, rr, 180, 360}}, {}, false, false, false},
        {"second centre 0.015·r off", {{0, 0, rr, 0, 180}, {0.15, 0, rr, 180, 360}}, {}, false, false, true},
        {"second radius 0.03·r larger", {{0, 0, rr, 0, 180}, {0, 0, rr * 1.03, 180, 360}}, {}, false, false, false},
        {"a straight edge", {{0, 0, rr, 0, 0}}, {{10, 0, 20, 0, {}}}, false, false, false},
        {"a dashed straight edge is ignored", {{0, 0, rr, 0, 0}}, {{10, 0, 20, 0, u"DASHED"_s}}, false, false, true},
        {"a hole group with a circle", {{0, 0, rr, 0, 0}}, {}, true, false, false},
        {"an empty hole group", {{0, 0, rr, 0, 0}}, {}, false, true, true},
        {"no arc", {}, {}, false, false, false},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        auto v = pohlad("1");
        v->arcs = p.arcs;
        v->segs = p.segs;
        if (p.diera) v->bolty.push_back(Bolt{1, {{0, 0, 1, {}}}, {}, {}, 0});
        if (p.prazdna_skupina) v->bolty.push_back(Bolt{1, {}, {}, {}, 0});
        // A copy of the view itself, not of the pointer, so that a change made through `v` would
        // show in the comparison below.
        const auto kopia = *v;
        // The view gives no scale, so the drawing's 10 applies and radius 10 becomes 100 mm.
        const auto kot = _kotuc({v}, 10.0, {}, pevna(std::nullopt));
        EXPECT_EQ(kot.has_value(), p.je);
        if (kot) {
            EXPECT_EQ(kot->first, 100);
        }
        EXPECT_EQ(v->arcs, kopia.arcs);  // nothing changes
    }
    // A corner 0.015 off a circle of radius 0.5: the tolerance is 0.02.
    auto maly = pohlad("2");
    maly->arcs = {{0, 0, 0.5, 0, 180}, {0, 0, 0.5, 180, 340}};
    // The line runs from the arc's end at 340 degrees to x 0.515, just outside the other arc's
    // start at 0.5, and so closes the 20 degrees the arcs leave open.
    maly->segs = {{0.5 * std::cos(-0.3490658503989), 0.5 * std::sin(-0.3490658503989), 0.515, 0, {}}};
    EXPECT_TRUE(_kotuc({maly}, 10.0, {}, pevna(std::nullopt)));
}

// Covers where the scale comes from, which view answers, and the comparison of the diameter with
// the width of the part.
TEST(Disc, ScaleFirstViewAndDiameterCheck) {
    struct Pripad {
        std::optional<double> pohladu, vykresu;
        std::optional<double> R;
    };
    // The view's own scale goes before the drawing's. A view scale of 7.5 gives no disc even
    // though the drawing offers 10, so there is no falling back from it. A view scale of 0 counts
    // as none: the drawing's 20 applies and 3.65 × 20 = 73.
    for (const Pripad& p : std::vector<Pripad>{{std::nullopt, 10, 36.5}, {10, std::nullopt, 36.5}, {7.5, 10, std::nullopt},
                                                {std::nullopt, 7.5, std::nullopt}, {std::nullopt, std::nullopt, std::nullopt},
                                                {0.0, 20, 73}}) {
        const auto kot = _kotuc({kotuc73()}, p.vykresu, {}, pevna(p.pohladu));
        EXPECT_EQ(kot ? std::optional<double>(kot->first) : std::nullopt, p.R)
            << (p.pohladu ? *p.pohladu : -1) << " " << (p.vykresu ? *p.vykresu : -1);
    }
    // Of two discs the first view answers; a view with holes is passed over.
    auto s_dierou = kotuc73("1");
    // The group has no circle in its first list, only an entry in the second, and that alone must
    // make the view one with holes.
    s_dierou->bolty.push_back(Bolt{2, {}, {{0, 0, 1, 1}}, {}, 0});
    const auto a = kotuc73("2"), b = kotuc73("3");
    // Compares pointers: `a` and `b` are drawn alike, so only identity tells which of them
    // answered.
    EXPECT_EQ(_kotuc({s_dierou, a, b}, 10.0, {}, pevna(std::nullopt))->second, a);

    // The diameter must be within 2.0 mm of the part's width.
    auto v = kotuc73();
    // At scale 10 the disc measures 73 mm. Widths 75 and 71 are exactly 2 off and still pass, 75.5
    // is 2.5 off and fails.
    for (auto [mierka, h, je] : {std::tuple{10.27397260273973, 73.0, false}, std::tuple{10.0, 75.0, true},
                                 std::tuple{10.0, 75.5, false}, std::tuple{10.0, 71.0, true}}) {
        Vysledok r = plech(h, 500);
        // The whole record is kept for comparison, since a refusal must leave every field as it
        // was, the length of 500 included.
        const Vysledok pred = r;
        EXPECT_EQ(_kotuc_dielu(r, {v}, mierka, std::nullopt, pevna(std::nullopt)), je) << h;
        if (!je) {
            EXPECT_EQ(r, pred);
        }
    }
    // The width fits the disc exactly, so the two refusals below can come only from the argument 2
    // and from the section code.
    Vysledok flat = plech(73);
    EXPECT_FALSE(_kotuc_dielu(flat, {v}, 10.0, 2, pevna(10)));
    flat.kod = u"I"_s;
    EXPECT_FALSE(_kotuc_dielu(flat, {v}, 10.0, std::nullopt, pevna(10)));
}

// The disc written as NC1 and read back: the outer contour is a circle of
// the written diameter, also where twice the measured radius rounds away
// from it (27.17 -> Ø54.3); a countersunk hole beside it keeps its values.
TEST(Disc, WrittenContourReadsBackAsTheWrittenCircle) {
    Vysledok r = plech(54, 54);
    r.profil = u"PL10*54"_s;
    r.tw = 10;
    r.b = 10;
    // Writes the disc straight from a radius, without a view. Twice 27.17 is 54.34, written as
    // 54.3, and the contour then takes half of the written diameter, 27.15, not the measured
    // radius. Length 54 differs from 54.3, so the note names it.
    _kotuc_zaznam(r, 27.17);
    EXPECT_EQ(r.dlzka, 54.3);
    EXPECT_EQ(r.info, QStringList{u"kotúč Ø54.3 (záslepka) — obrys AK dva polkruhy ako Tekla; kusovník 54"_s});
    // The hole sits at the centre of the written circle. Its countersink is 29.09 wide and 10.56
    // deep, and both must come back unchanged.
    Diera d(u"v"_s, 27.15, 27.15, 17.5);
    d.zahlbenie = drawing::diery::Zahlbenie{29.09, 10.56, 90.0};
    r.diery.push_back(d);

    const auto part = nc1::parse_text(drawing::diery::nc1_text(r, QString(), QString()));
    EXPECT_TRUE(part.warnings.isEmpty()) << part.warnings.join(u'\n').toStdString();
    const auto ak = part.contours_on(u"v"_s, u"AK"_s);
    ASSERT_EQ(ak.size(), 1u);
    std::vector<std::array<double, 3>> body;
    // The sign of the radius is dropped, so the checks below compare its size only.
    for (const auto& p : ak[0]->points) body.push_back({p.x, p.y, std::abs(p.radius)});
    // At least two, not exactly two, since a contour read back may also carry a closing point. An
    // assertion, because the first two are indexed below.
    ASSERT_GE(body.size(), 2u);
    // Two half circles of radius 27.15 over the 54.3 chord: sagitta = radius.
    EXPECT_NEAR(body[0][0], 0, 1e-9);
    EXPECT_NEAR(body[0][1], 27.15, 1e-9);
    EXPECT_NEAR(body[0][2], 27.15, 1e-9);
    EXPECT_NEAR(body[1][0], 54.3, 1e-9);
    EXPECT_NEAR(body[1][1], 27.15, 1e-9);
    EXPECT_NEAR(body[1][2], 27.15, 1e-9);
    const double polovica = std::hypot(body[1][0] - body[0][0], body[1][1] - body[0][1]) / 2;
    // Height of the arc over its chord, r - sqrt(r² - half²), which equals the radius only for an
    // exact half circle. Had the radius stayed 27.17 over the same chord, the root would be about
    // 1.04 and the height only 26.13. The tolerance is wider than above because the root magnifies
    // rounding near zero: an error of 1e-13 under it becomes about 3e-7.
    EXPECT_NEAR(body[0][2] - std::sqrt(body[0][2] * body[0][2] - polovica * polovica), 27.15, 1e-6);

    // The writer puts a countersunk hole as its countersink row and its hole row.
    ASSERT_EQ(part.holes.size(), 2u);
    // Both rows belong to one hole and so share face and centre; only type, diameter and depth
    // tell them apart.
    for (const auto& h : part.holes) {
        EXPECT_EQ(h.face, u"v"_s);
        EXPECT_NEAR(h.x, 27.15, 1e-9);
        EXPECT_NEAR(h.y, 27.15, 1e-9);
    }
    EXPECT_EQ(part.holes[0].hole_type, u"s"_s);
    EXPECT_NEAR(part.holes[0].diameter, 29.09, 1e-9);
    EXPECT_NEAR(part.holes[0].depth, 10.56, 1e-9);
    EXPECT_EQ(part.holes[1].hole_type, QString());
    EXPECT_NEAR(part.holes[1].diameter, 17.5, 1e-9);
}

// ---------------------------------------------------------------------------
// A synthetic Tekla sheet through the view reader

TEST(PlateHalfArcs, SheetWithHalfArcHoleAndDisc) {
    drawing::testsupport::VzorkaVykresu v;
    int id = 100;
    // Makes a block with a name of its own, places it in the model space and returns it to be
    // drawn into. The counter rises with each call, so the two objects are "Part-1-101 - 1" and
    // "Part-1-102 - 2". The last figure is the view number, which puts them into different views.
    auto objekt = [&](const char* typ, const char* vid) -> dxf::entities::BaseLayout& {
        const QString meno = QStringLiteral("%1-1-%2 - %3").arg(base::to_q(typ)).arg(++id).arg(base::to_q(vid));
        auto& b = v.blok(meno);
        v.vloz(v.model(), meno);
        return b;
    };
    auto& p = objekt("Part", "1");
    v.ciara(p, 0, 0, 50, 0);
    v.ciara(p, 50, 0, 50, 20);
    v.ciara(p, 50, 20, 0, 20);
    v.ciara(p, 0, 20, 0, 0);
    // The same pair of half arcs as in the hand-made view, here at the middle of a 50 by 20
    // rectangle.
    v.oblk(p, 25, 10, 1.1, 240, 60);
    v.oblk(p, 25, 10, 1.1, 60, 240);
    auto& d = objekt("Part", "2");
    // The disc's circumference as two half circles of radius 10, that is Ø200 at 1:10. The dashed
    // circle inside it must count neither as a hole nor as part of the contour.
    v.oblk(d, 100, 10, 10, 90, 270);
    v.oblk(d, 100, 10, 10, 270, 90);
    v.oblk_typ(d, 100, 10, 5, 0, 360, u"DASHED"_s);
    // Removes the directory when it goes out of scope, so it has to live until the sheet has been
    // read.
    QTemporaryDir dir;
    const QString cesta = dir.filePath(u"plech.dxf"_s);
    v.uloz(cesta);
    const Pohlady vs = nacitaj_pohlady(*drawing::diely::nacitaj(cesta), {});
    // An assertion, as both views are indexed below: the first is the rectangle with the hole, the
    // second the disc.
    ASSERT_EQ(vs.size(), 2u);

    Vysledok r = plech(200, 500);
    // Each view is passed on its own, so neither result can come from the other one.
    _kruhy_z_oblukov_dielu(r, {vs[0]}, std::nullopt);
    ASSERT_EQ(vs[0]->bolty.size(), 1u);
    EXPECT_EQ(vs[0]->bolty[0].kruhy, (std::vector<Kruh>{{25, 10, 1.1, u"Continuous"_s}}));
    EXPECT_TRUE(vs[0]->arcs.empty());
    EXPECT_EQ(r.info.size(), 1);
    // No scale reader is passed here, so the default one runs on a view that was really read from
    // a file.
    EXPECT_FALSE(_kotuc_dielu(r, {vs[0]}, 10.0, std::nullopt));  // a plate with a hole is no disc

    Vysledok k = plech(200, 200);
    // Run before the disc is looked for: if this step took the circumference for a hole, its arcs
    // would be gone and no disc could be found.
    _kruhy_z_oblukov_dielu(k, {vs[1]}, std::nullopt);
    EXPECT_TRUE(k.info.isEmpty());  // the circumference is no hole
    ASSERT_TRUE(_kotuc_dielu(k, {vs[1]}, 10.0, std::nullopt));
    EXPECT_EQ(k.info, QStringList{u"kotúč Ø200 (záslepka) — obrys AK dva polkruhy ako Tekla"_s});
    EXPECT_EQ(*k.ak.get(u"v"_s), (drawing::diery::Obrys{drawing::diery::bod(0.0, 100.0, 100.0), drawing::diery::bod(200.0, 100.0, 100.0)}));
}

// ---------------------------------------------------------------------------
// Flange holes from a gauge note

TEST(GaugeNote, NoteTexts) {
    struct Pripad {
        const char* text;
        std::optional<NotaRoztece> nota;
    };
    // Accepted are a comma or a point in a figure, a count written tight against the x, and other
    // text before or after the note. Capital X, F and W are not, nor is a diameter run together
    // with the w. A count too long for an integer gives no note instead of a wrong number.
    const std::vector<Pripad> pripady{
        {"4x f18 w = 80", NotaRoztece{4, 18, 80}},
        {"4 x f 17,5 w=80", NotaRoztece{4, 17.5, 80}},
        {"2 x f 22 w=100 (M20)", NotaRoztece{2, 22, 100}},
        {"HEA 4 x f 22.5 w=90,5", NotaRoztece{4, 22.5, 90.5}},
        {"4 X F 18 W=80", std::nullopt},
        {"4 x f 18w=80", std::nullopt},
        {"99999999999999999999 x f 18 w=80", std::nullopt},
    };
    for (const Pripad& p : pripady) EXPECT_EQ(_nota_roztece(base::to_q(p.text)), p.nota) << p.text;
    // Each figure whole, else the note named: a letter run on, a word before.
    for (const auto& [text, chyba] : std::vector<std::pair<const char*, QString>>{
             {"4 x f 18 w=80O", u"popis „4 x f 18 w=80O“: „80O“ neudáva rozmer (číslo väčšie ako 0)"_s},
             {"4 x f 18-20 w=80", u"popis „4 x f 18-20 w=80“: „18-20“ neudáva priemer (číslo väčšie ako 0)"_s},
             {"A14 x f 18 w=80", QString()}}) {
        // Filled only where the text has the shape of a note but one of its figures is bad. It
        // stays empty where the text is no note at all, as with "A14", whose count is run on to a
        // letter.
        QString zla;
        EXPECT_EQ(_nota_roztece(base::to_q(text), &zla), std::nullopt) << text;
        EXPECT_EQ(zla, chyba) << text;
    }
}

namespace {

// A web view 0..60 × 0..20 drawn at 1:10 (vyska 200), notes given as
// (text, drawn x, drawn y).
struct Stojina {
    // Holds the drawn view and the model built from it together. The model is made in the
    // constructor's body, after the outline and the notes have been added, so that it is built
    // from the finished view.
    TPohlad tv;
    std::unique_ptr<Pohlad11> p;
    explicit Stojina(std::vector<ZnackaDieryGeo> noty) {
        obdlznik(tv, 0, 0, 60, 20);
        tv.znacky_dier_geo = std::move(noty);
        p = std::make_unique<Pohlad11>(tv, 10);
    }
};

// Just the four members that the completion needs from an entry. That it accepts this type as well
// as the interpreter's own shows it works on whatever has these members. Both pointers are
// borrowed from a `Stojina`, which must outlive the call.
struct PP {
    const TPohlad* tv;
    const Pohlad11* p;
    QString plocha;
    std::vector<std::optional<double>> posuny;
};

// A beam record with flange width 200, across which the two rows of holes are placed evenly about
// the middle.
Vysledok nosnik() {
    Vysledok r(u"b1"_s, 1, u"HEA200"_s, 600);
    r.kod = u"I"_s;
    r.b = 200;
    r.tf = 15;
    return r;
}

}  // namespace

TEST(GaugeNote, CompletesBothRowsAtEachPosition) {
    // The leader's tip at drawn 15, 19 lies at 150 mm along and 190 mm up, in the upper band of
    // the 200 mm high view and at the first missing position.
    Stojina s({{u"4 x f 22 w=100"_s, 15.0, 19.0}});
    ASSERT_EQ(s.p->vyska, 200);
    Vysledok r = nosnik();
    // The interpreter's own face-view entries.
    const auto ostava = _dopln_z_roztece(r, std::vector<PohladDielu>{{&s.tv, s.p.get(), u"v"_s, {}, {}, 0.0}}, u"o"_s, {150.0, 450.0});
    EXPECT_TRUE(ostava.empty());
    ASSERT_EQ(r.diery.size(), 4u);
    // Two holes at each position, at 200/2 - 100/2 = 50 and 200/2 + 100/2 = 150 across the flange.
    // Two positions with two holes each use up the four that the note counts.
    const std::vector<Diera> ocakavane{{u"o"_s, 150, 50, 22}, {u"o"_s, 150, 150, 22}, {u"o"_s, 450, 50, 22}, {u"o"_s, 450, 150, 22}};
    EXPECT_EQ(r.diery, ocakavane);
    // Each is marked as having no circle, since it was worked out from a text and not seen in a
    // view.
    for (const Diera& d : r.diery) EXPECT_TRUE(d.bez_kruhu.v);
    // One warning covers the whole group, not one for each hole.
    EXPECT_EQ(r.varovania,
              QStringList{u"4 dier Ø22 v hornej pásnici doplnených z popisu „4 x f 22 w=100“ (v pohľade zhora nie sú) — overiť"_s});
    EXPECT_TRUE(r.kontrola.isEmpty());
    EXPECT_TRUE(r.info.isEmpty());
}

TEST(GaugeNote, GroupingCountLeaderBandAndShifts) {
    using V = std::vector<double>;
    // `f` is the flange being completed, `chyba` the positions that lack holes, `ostava` those
    // expected back unfilled and `dier` the number of holes added.
    struct Pripad {
        const char* nazov;
        std::vector<ZnackaDieryGeo> noty;
        QString f;
        V chyba;
        V ostava;
        size_t dier;
        QString plocha = QStringLiteral("v");
        double b = 200;
    };
    const QString o = u"o"_s, u = u"u"_s;
    // Distance counts from the note's leader, not from the nearest neighbour: 700 is only 250 from
    // 450 but 550 from the leader at 150, so it is left. The count must equal two holes per
    // position, so 6 for two positions fills neither. With leaders at 100 and 200 the position 150
    // is equally far from both; it goes to the first, whose leader is not at it, and stays
    // unfilled. The bands reach 20 mm in from either edge: 180 and up, 20 and down.
    const std::vector<Pripad> pripady{
        {"a position 550 mm away is left", {{u"4 x f 22 w=100"_s, 15, 19}}, o, {150, 450, 700}, {700}, 4},
        {"the count does not fit", {{u"6 x f 22 w=100"_s, 15, 19}}, o, {150, 450}, {150, 450}, 0},
        {"the leader is at no position", {{u"4 x f 22 w=100"_s, 30, 19}}, o, {150, 450}, {150, 450}, 0},
        {"leader 1.5 mm off", {{u"2 x f 22 w=100"_s, 15.15, 19}}, o, {150}, {}, 2},
        {"leader 1.6 mm off", {{u"2 x f 22 w=100"_s, 15.16, 19}}, o, {150}, {150}, 0},
        {"exactly 500 mm joins", {{u"4 x f 22 w=100"_s, 15, 19}}, o, {150, 650}, {}, 4},
        {"500.1 mm does not", {{u"2 x f 22 w=100"_s, 15, 19}}, o, {150, 650.1}, {650.1}, 2},
        {"tip at 180 is in the upper band", {{u"2 x f 22 w=100"_s, 15, 18}}, o, {150}, {}, 2},
        {"tip at 179.9 is not", {{u"2 x f 22 w=100"_s, 15, 17.99}}, o, {450, 150}, {450, 150}, 0},
        {"tip at 20 is in the lower band", {{u"2 x f 22 w=100"_s, 15, 2}}, u, {150}, {}, 2},
        {"tip at 180 is not in the lower band", {{u"2 x f 22 w=100"_s, 15, 18}}, u, {150}, {150}, 0},
        {"the note met first takes the position",
         {{u"2 x f 22 w=100"_s, 10, 19}, {u"2 x f 22 w=100"_s, 20, 19}}, o, {150}, {150}, 0},
        {"halves go to the even millimetre", {{u"4 x f 22 w=100"_s, 15.05, 19}}, o, {150.5, 151.5}, {}, 4},
        {"b 240 and w 120", {{u"2 x f 22 w=120"_s, 15, 19}}, o, {150}, {}, 2, u"v"_s, 240},
        {"flange views are not searched", {{u"2 x f 22 w=100"_s, 15, 19}}, o, {450, 150}, {450, 150}, 0, u"o"_s},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(p.nazov);
        Stojina s(p.noty);
        Vysledok r = nosnik();
        r.b = p.b;
        // Positions that could not be filled come back in the order they were given, as the rows
        // with 450 before 150 show.
        EXPECT_EQ(_dopln_z_roztece(r, std::vector<PP>{{&s.tv, s.p.get(), p.plocha, {}}}, p.f, p.chyba), p.ostava);
        EXPECT_EQ(r.diery.size(), p.dier);
        // A note that does not fit adds no warning; the returned positions are the only sign of
        // it.
        EXPECT_EQ(r.varovania.size(), p.dier ? 1 : 0);
    }
    {
        Stojina s({{u"4 x f 22 w=100"_s, 15.05, 19}});
        Vysledok r = nosnik();
        // Checks the values behind the row on rounding: 150.5 goes down to 150 and 151.5 up to
        // 152, the even neighbour each time. Index 2 is the first hole of the second position.
        _dopln_z_roztece(r, std::vector<PP>{{&s.tv, s.p.get(), u"v"_s, {}}}, u"o"_s, {150.5, 151.5});
        ASSERT_EQ(r.diery.size(), 4u);
        EXPECT_EQ(r.diery[0].x, 150.0);
        EXPECT_EQ(r.diery[2].x, 152.0);
    }
    {
        Stojina s({{u"2 x f 22 w=120"_s, 15, 19}});
        Vysledok r = nosnik();
        r.b = 240;
        // The rows follow the record's width: 240/2 - 120/2 = 60 and 240/2 + 120/2 = 180.
        _dopln_z_roztece(r, std::vector<PP>{{&s.tv, s.p.get(), u"v"_s, {}}}, u"o"_s, {150});
        ASSERT_EQ(r.diery.size(), 2u);
        EXPECT_EQ(r.diery[0].y, 60.0);
        EXPECT_EQ(r.diery[1].y, 180.0);
    }
    // A shortened view: segments 0..200, 200..400, 400..600 mm with shifts
    // 0, none, 800: a note in the middle segment cannot be placed, one in the
    // last lands 800 mm further.
    {
        Stojina s({{u"2 x f 22 w=100"_s, 30, 19}, {u"2 x f 22 w=100"_s, 45, 19}});
        // The segments are set by hand, as the drawn outline has no break. The first leader, at
        // 300 mm, falls into the middle segment, the second, at 450 mm, into the last.
        s.p->useky = {{0, 200}, {200, 400}, {400, 600}};
        Vysledok r = nosnik();
        const auto ostava = _dopln_z_roztece(
            r, std::vector<PP>{{&s.tv, s.p.get(), u"v"_s, {0.0, std::nullopt, 800.0}}}, u"o"_s, {1250, 300});
        // 300 stays open although the first leader is drawn at exactly 300: its segment has no
        // known shift, so the drawn place says nothing about the real one. The second leader gives
        // 450 + 800 = 1250 and fills that position.
        EXPECT_EQ(ostava, (V{300}));
        ASSERT_EQ(r.diery.size(), 2u);
        EXPECT_EQ(r.diery[0].x, 1250);
    }
}

}  // namespace diery_obrysu_test
