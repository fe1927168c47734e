// Bend layout: the centre-line model, KA rows of bent tubes on the inner
// radius, a neutral fibre and the axis, and press-brake plans of plates.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "nc1/bend.hpp"
#include "nc1/bend_detail.hpp"
#include "nc1/plate_bend.hpp"
#include "nc1/plate_bend_detail.hpp"

namespace nc1_bend_test {

using namespace nc1;

using Rows2 = std::vector<std::vector<double>>;

namespace {

// The caller names E and F is deduced. The message comes back as text so that whole refusals can
// be compared. A call that succeeds gives "no refusal", which equals none of the expected texts,
// and an exception of another type is not caught here and fails the test.
template <class E, class F>
std::string refusal(F&& f) {
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "no refusal";
}
template <class F>
std::string bend_refusal(F&& f) {
    return refusal<BendError>(std::forward<F>(f));
}

// Expected segments: tag, s0, s1 (to 1e-4).
struct Seg {
    // S marks a straight piece, A an arc and J a sharp joint. A joint has no length, so its two
    // positions are equal.
    char tag;
    double s0, s1;
};
// The count has to match before the segments are indexed. A failed ASSERT leaves this helper
// alone, and the calling test goes on.
void expect_segs(const BendPath& p, std::initializer_list<Seg> want, const char* what, double tol = 1e-4) {
    ASSERT_EQ(p.segs.size(), want.size()) << what;
    size_t i = 0;
    for (const Seg& w : want) {
        EXPECT_EQ(p.segs[i].tag, w.tag) << what << " " << i;
        EXPECT_NEAR(p.segs[i].s0, w.s0, tol) << what << " " << i;
        EXPECT_NEAR(p.segs[i].s1, w.s1, tol) << what << " " << i;
        ++i;
    }
}

// ---------------------------------------------------------------------------
// Centre line

TEST(BendPathModel, QueriesExtensionsAndMap) {
    BendPath p;
    p.L = 100;
    // The last straight has to start where the arc ends, and that pose can be computed once the
    // arc is in the list. It is therefore pushed with a zero pose first and replaced below. The
    // arc has length 40 on radius 40, so it turns by 1 rad.
    p.segs = {seg_straight(0, 20, 0, 0, 0), seg_arc(20, 60, 20, 0, 0, 1, 40)};
    p.segs.push_back(seg_straight(60, 100, 0, 0, 0));
    const Pose end_arc = BendPath::_on(p.segs[1], 60);
    p.segs[2] = seg_straight(60, 100, end_arc.x, end_arc.y, end_arc.th);
    Pose q = p.at(-10);
    EXPECT_EQ(q.x, -10.0);
    EXPECT_EQ(q.y, 0.0);
    q = p.at(20);  // shared with the arc: the straight answers
    EXPECT_EQ(q.x, 20.0);
    // 105 lies 5 beyond the end of the path. The last straight is carried on from its start at 60,
    // so the point is 45 along it and the heading stays the same. The query at -10 above extends
    // the first straight backwards in the same way.
    q = p.at(105);
    EXPECT_NEAR(q.x, end_arc.x + 45 * std::cos(end_arc.th) , 1e-12);
    EXPECT_NEAR(q.y, end_arc.y + 45 * std::sin(end_arc.th), 1e-12);
    EXPECT_EQ(q.th, end_arc.th);

    // A quarter circle of axis radius 47.8 turned by a positive KA angle.
    BendPath a;
    // With the sign -1 the quarter turn goes toward negative y: it ends at (47.8, -47.8) and heads
    // 90 degrees downward.
    a.L = 47.8 * std::numbers::pi / 2;
    a.segs = {seg_arc(0, a.L, 0, 0, 0, -1, 47.8)};
    const Pose e = a.end_frame();
    EXPECT_NEAR(e.x, 47.8, 1e-12);
    EXPECT_NEAR(e.y, -47.8, 1e-12);
    EXPECT_NEAR(e.th, -std::numbers::pi / 2, 1e-15);

    // At a joint the record before it answers, with the heading before.
    BendPath j;
    j.L = 40;
    j.segs = {seg_straight(0, 20, 0, 0, 0), seg_joint(20, 20, 0, 0, std::numbers::pi / 6), seg_straight(20, 40, 20, 0, std::numbers::pi / 6)};
    q = j.at(20);
    EXPECT_EQ(q.x, 20.0);
    EXPECT_EQ(q.th, 0.0);
    // The arc turns by -90 degrees and the joint by +30, so the total is -60. Joints count like
    // arcs, and turns in opposite directions cancel.
    a.segs.push_back(seg_joint(a.L, 47.8, -47.8, -std::numbers::pi / 2, -std::numbers::pi / 2 + std::numbers::pi / 6));
    EXPECT_NEAR(a.total_turn(), -std::numbers::pi / 3, 1e-15);
    EXPECT_EQ(j.joints().size(), 1u);
    EXPECT_EQ(j.runs().size(), 2u);
    EXPECT_TRUE(j.arcs().empty());

    // A gap in the records.
    BendPath gap;
    // The record stops at 10 while the length is 12. Position 11 is within the length but has no
    // record and is refused. Position 12 is the end itself and is answered from the end of the
    // last record, so x is 10 and not 12.
    gap.L = 12;
    gap.segs = {seg_straight(0, 10, 0, 0, 0)};
    EXPECT_EQ(bend_refusal([&] { gap.at(11); }), "no segment at s=11");
    EXPECT_EQ(gap.at(12).x, 10.0);

    BendPath m;
    EXPECT_EQ(m.geo_x(123.4), 123.4);
    // One stretch maps 100..160 onto 100..175. Inside it the map is linear: 130 gives 100 + 30 *
    // 75 / 60 = 137.5. Positions before it are unchanged and those behind it move by the extra 15,
    // so 200 gives 215. With no stretch the input comes back as it is, as checked just above.
    m.xmap = {{100, 160, 100, 175}};
    const double xs[][2] = {{50, 50}, {100, 100}, {130, 137.5}, {160, 175}, {200, 215}};
    for (const auto& x : xs) EXPECT_DOUBLE_EQ(m.geo_x(x[0]), x[1]) << x[0];

    struct Poly {
        double L, step;
        size_t n;
    };
    // The path is split into equal intervals, so the spacing can differ from the step asked for.
    // Length 12 with step 5 gives two intervals of 6, and length 7 gives two of 3.5.
    for (const Poly& c : {Poly{100, 5, 21}, Poly{12, 5, 3}, Poly{7, 5, 3}, Poly{100, 2.5, 41}}) {
        BendPath s;
        s.L = c.L;
        s.segs = {seg_straight(0, c.L, 0, 0, 0)};
        const auto pl = s.polyline(c.step);
        ASSERT_EQ(pl.size(), c.n) << c.L;
        EXPECT_DOUBLE_EQ(pl[1].first, c.L / double(c.n - 1));
    }
}

// ---------------------------------------------------------------------------
// Tube layouts

TEST(BendLayout, ArcsAndSharpBends) {
    const double D = 40, L = 300;
    // A row holds the two ends of the bend line, the angle and the radius. The axis radius is 30 +
    // D/2 = 50, so the arc is 50 * pi / 2 = 78.54 long and lies evenly about 150, from 110.73 to
    // 189.27. A positive angle turns toward negative y, which puts the end of the arc at y = -50.
    BendPath p = _layout(L, D, {{150, 0, 150, 40, 90, 30}}, D / 2);
    expect_segs(p, {{'S', 0, 110.7301}, {'A', 110.7301, 189.2699}, {'S', 189.2699, 300}}, "one arc");
    EXPECT_EQ(p.segs[1].sg, -1.0);
    EXPECT_EQ(p.segs[1].Rc, 50.0);
    EXPECT_NEAR(p.segs[2].x, 160.7301, 1e-4);
    EXPECT_NEAR(p.segs[2].y, -50, 1e-9);
    EXPECT_NEAR(p.segs[2].th0, -std::numbers::pi / 2, 1e-12);
    EXPECT_TRUE(p.notes.isEmpty());
    EXPECT_EQ(p.mode, "positions");
    p = _layout(L, D, {{150, 0, 150, 40, -90, 30}}, D / 2);
    EXPECT_EQ(p.segs[1].sg, 1.0);
    EXPECT_NEAR(p.segs[2].y, 50, 1e-9);
    EXPECT_NEAR(p.end_frame().th, std::numbers::pi / 2, 1e-12);

    // Five numbers mean a row without a radius. The bend becomes a joint at its apex that takes no
    // length, so the pieces beside it keep their full 100 and 200.
    p = _layout(L, D, {{100, 0, 100, 40, 90}}, D / 2);
    expect_segs(p, {{'S', 0, 100}, {'J', 100, 100}, {'S', 100, 300}}, "sharp");
    EXPECT_NEAR(p.segs[1].th1, -std::numbers::pi / 2, 1e-15);
    EXPECT_EQ(p.notes, QStringList{"NOTE: 1 bend(s) without a radius in the KA row: sharp mitred joint at the apex (x = "
                                   "apex, L = length of the polyline between the ends, as in the IFC models of such "
                                   "parts)"});

    // An arc starting just within its tolerance before the tube start, and a
    // second arc starting within the allowance before the first one's end.
    p = _layout(L, D, {{39.23, 0, 39.23, 40, 90, 30}}, D / 2);
    // The arc would start at 39.23 - 39.27 = -0.04. It is moved to 0 and keeps its full length of
    // 78.54.
    expect_segs(p, {{'A', 0, 78.5398}, {'S', 78.5398, 300}}, "start");
    // The second arc would start at 178.5 - 39.27 = 139.23, which is 0.04 before the first one
    // ends at 139.27. It is moved to follow directly and ends at 217.81.
    p = _layout(400, D, {{100, 0, 100, 40, 90, 30}, {178.5, 0, 178.5, 40, 90, 30}}, D / 2);
    expect_segs(p, {{'S', 0, 60.7301}, {'A', 60.7301, 139.2699}, {'A', 139.2699, 217.8097}, {'S', 217.8097, 400}},
                "touching");
    // 0.02 past the length: shortened silently.
    p = _layout(189.25, D, {{150, 0, 150, 40, 90, 30}}, D / 2);
    expect_segs(p, {{'S', 0, 110.7301}, {'A', 110.7301, 189.25}}, "shortened");
    EXPECT_TRUE(p.notes.isEmpty());
    // A row of angle 0 is dropped and counted.
    p = _layout(L, D, {{10, 0, 10, 40, 0.0000005}, {150, 0, 150, 40, 90, 30}}, D / 2);
    EXPECT_EQ(p.notes, QStringList{"NOTE: 1 KA row(s) with angle 0 ignored"});
}

TEST(BendLayout, Refusals) {
    const double D = 40, L = 300;
    struct Case {
        const char* name;
        Rows2 rows;
        double L;
        std::string why;
        // False for rows where the entry is not held to the same text, because it goes on to other
        // readings of the radius.
        bool other_readings_refuse = true;  // the entry then gives the same text
    };
    // The mitre reach of a 90 degree bend is D/2 * tan(45) = 20, so a leg of 15 is too short. A
    // position of -0.06 is refused as before the start; -0.04 passes that check and is refused as
    // a bend at the tube end. In the overlap row the second arc would start at 139.03 but the
    // first ends at 139.27, and 0.24 is too much to move.
    const Case cases[] = {
        {"short leg", {{15, 0, 15, 40, 90}}, L,
         "straight piece of 15.00 mm next to a sharp bend is shorter than its mitre reach 20.00 mm"},
        {"at the end", {{300, 0, 300, 40, 90}}, L, "sharp bend at the tube end"},
        {"same place", {{100, 0, 100, 40, 45}, {100, 0, 100, 40, 45}}, L, "two sharp bends at the same position"},
        {"too sharp", {{100, 0, 100, 40, 176}}, L, "sharp bend (no radius) of 176 deg"},
        {"slanted", {{100, 0, 100.06, 40, 90, 30}}, L, "KA line not perpendicular to the tube axis (x 100 .. 100.06)"},
        {"too much", {{100, 0, 100, 40, 360, 30}}, L, "bend angle 360 deg is more than 359"},
        {"few numbers", {{100, 0, 100, 40}}, L, "KA row with fewer than 5 numbers"},
        {"zero only", {{100, 0, 100, 40, 0}}, L, "no usable KA row"},
        {"before the start", {{-0.06, 0, -0.06, 40, 90}}, L, "KA position before the tube start"},
        {"apex at the start", {{-0.04, 0, -0.04, 40, 90}}, L, "sharp bend at the tube end"},
        {"next to an arc", {{40, 0, 40, 40, 30}, {40 + 12.5 * std::numbers::pi, 0, 40 + 12.5 * std::numbers::pi, 40, 90, 30}}, L,
         "sharp bend directly next to an arc", false},
        {"overlap, not rolled", {{100, 0, 100, 40, 90, 30}, {178.3, 0, 178.3, 40, 90, 30}}, 400,
         "KA rows inconsistent (the arc of the bend at x=178.3 overlaps the previous one); as one rolled tube the arcs "
         "add up to 217.81 mm, not to the length 400",
         false},
        {"rolled too long", {{30, 0, 30, 40, 10, 280}, {45, 0, 45, 40, 10, 280}, {120, 0, 120, 40, 10, 280}}, 165,
         "KA rows inconsistent (the arc of the bend at x=45 overlaps the previous one); as one rolled tube the arcs add "
         "up to 160.90 mm, not to the length 165"},
        // A tiny last arc within the end allowance: shortening it would run it
        // backwards.
        {"arc beyond the end", {{300.05, 0, 300.05, 40, 0.01, 1.0}}, L,
         "the last arc starts beyond the tube end (x=300.05 > L=300)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bend_refusal([&] { _layout(c.L, D, c.rows, D / 2); }), c.why) << c.name;
        // Through the entry the inner-radius reading's text comes back.
        if (c.other_readings_refuse) {
            EXPECT_EQ(bend_refusal([&] { layout(c.L, D, c.rows); }), c.why) << c.name;
        }
    }
}

TEST(BendLayout, RolledShortenedAndAxisReadings) {
    const double D = 40;
    // A rolled tube: positions overlap, the arcs add up to the length.
    BendPath p = _layout(161, D, {{30, 0, 30, 40, 10, 280}, {45, 0, 45, 40, 10, 280}, {120, 0, 120, 40, 10, 280}},
                         D / 2);
    // Each arc is (280 + 20) * 10 degrees = 52.36 long. The row at 45 would start at 18.82, inside
    // the first arc, so the arcs are laid end to end from 3.82 and finish at 160.90. That is close
    // enough to the length 161, while the same rows with length 165 are refused above.
    expect_segs(p,
                {{'S', 0, 3.8201}, {'A', 3.8201, 56.1800}, {'A', 56.1800, 108.5399}, {'A', 108.5399, 160.8997},
                 {'S', 160.8997, 161}},
                "rolled");
    EXPECT_EQ(p.mode, "rolled");
    EXPECT_EQ(p.notes, QStringList{"APPROX: KA positions do not fit the tube (the arc of the bend at x=45 overlaps the "
                                   "previous one); rolled tube read as arcs one after the other in file order from the "
                                   "start (arcs add up to 160.90 mm of 161)"});

    // 0.20 past the length: rolled reading, then the last arc shortened.
    p = _layout(189.07, D, {{150, 0, 150, 40, 90, 30}}, D / 2);
    // The arc ends at 189.27 and the tube at 189.07. The overrun of 0.20 is too large for the
    // silent shortening tested earlier with 0.02, so both steps are reported in notes, in the
    // order in which they were taken.
    expect_segs(p, {{'S', 0, 110.7301}, {'A', 110.7301, 189.07}}, "shortened");
    EXPECT_EQ(p.notes, (QStringList{"APPROX: KA positions do not fit the tube (the last arc ends at 189.27, beyond the "
                                    "length 189.07); rolled tube read as arcs one after the other in file order from "
                                    "the start (arcs add up to 189.27 mm of 189.07)",
                                    "APPROX: last arc shortened by 0.20 mm to the header length (rounding of angle / "
                                    "radius)"}));

    // The inner reading is too long and has a sharp bend, so neither it nor
    // the neutral fibre fits: the axis reading, with the inner refusal noted.
    p = layout(175, D, {{40, 0, 40, 40, 90}, {150, 0, 150, 40, 90, 30}});
    // With 30 as the axis radius the arc is 47.12 long and runs from 126.44 to 173.56, which fits
    // into 175. With 30 + D/2 it would end at 189.27.
    expect_segs(p,
                {{'S', 0, 40}, {'J', 40, 40}, {'S', 40, 126.4381}, {'A', 126.4381, 173.5619}, {'S', 173.5619, 175}},
                "axis");
    EXPECT_EQ(p.segs[3].Rc, 30.0);
    ASSERT_EQ(p.notes.size(), 2);
    EXPECT_EQ(p.notes[0], "APPROX: the KA radius is read as the AXIS radius of the bend (the inner-radius reading R + "
                          "D/2 does not fit the tube: KA rows inconsistent (the last arc ends at 189.27, beyond the "
                          "length 175) and not a rolled tube)");
    EXPECT_TRUE(p.notes[1].startsWith("NOTE: 1 bend(s) without a radius"));
}

TEST(BendLayout, NeutralFibre) {
    // The inner reading is longer than the header; the header is read on a
    // neutral fibre and the tube gets longer on its axis.
    BendPath p = layout(67.49, 42.4, {{33.745, 0, 33.745, 40, 90, 26.6}});
    // On the axis the arc is (26.6 + 21.2) * pi / 2 = 75.08 long, more than the whole header
    // length of 67.49. The path takes the axis length, so its end lies at (47.8, -47.8), and the
    // header positions are mapped through xmap.
    EXPECT_EQ(p.mode, "neutral");
    expect_segs(p, {{'A', 0, 75.0841}}, "one arc");
    EXPECT_NEAR(p.L, 75.0841, 1e-4);
    EXPECT_NEAR(p.end_frame().x, 47.8, 1e-9);
    EXPECT_NEAR(p.end_frame().y, -47.8, 1e-9);
    ASSERT_EQ(p.xmap.size(), 1u);
    // The factor is the largest that fits with an allowance of 0.05: (26.6 + 0.387 * 42.4) * pi /
    // 2 gives 67.54, which is 67.49 + 0.05.
    EXPECT_NEAR(p.xmap[0].x1, 67.54, 1e-6);
    ASSERT_EQ(p.notes.size(), 1);
    EXPECT_TRUE(p.notes[0].startsWith("APPROX: the header length 67.49 is shorter than the axis of the bends "
                                      "(inner-radius reading: "));
    EXPECT_TRUE(p.notes[0].endsWith("); read as a length on a neutral fibre at 0.387 D from the inside (the bends keep "
                                    "the radius R + D/2, proven on the IFC model of the Tarvinde tubes); the tube is "
                                    "75.08 mm long on its axis"));

    p = layout(54.71, 26.9, {{27.355, 0, 27.355, 20, 90, 24.35}});
    // The axis length is (24.35 + 13.45) * pi / 2 = 59.38. The factor differs from the first tube
    // because it is solved from the rows and not fixed.
    EXPECT_NEAR(p.L, 59.38, 0.005);
    EXPECT_TRUE(p.notes.back().contains("at 0.391 D"));

    for (const double a2 : {90.0, -90.0}) {
        p = layout_neutral(150, 42.4, {{110, 0, 110, 40, a2, 26.6}, {40, 0, 40, 40, 90, 26.6}}, "why");
        // The rows are given with the far bend first and have to be sorted by position. Their
        // distance of 70 limits the arc length to 70.05 with the allowance, and (26.6 + 0.424 *
        // 42.4) * pi / 2 matches that. On the axis each arc is 75.08 long, so the tube grows from
        // 150 to 160.07.
        expect_segs(p, {{'S', 0, 4.975}, {'A', 4.975, 80.059}, {'A', 80.059, 155.143}, {'S', 155.143, 160.068}},
                    "two arcs", 5e-4);
        // a2 belongs to the row at 110, which is the first in the file but the second arc on the
        // tube. Its sign must move with the row when the rows are sorted.
        EXPECT_EQ(p.segs[2].sg, a2 > 0 ? -1.0 : 1.0);
        ASSERT_EQ(p.xmap.size(), 2u);
        EXPECT_NEAR(p.xmap[1].x0, 75.025, 1e-3);
        EXPECT_NEAR(p.xmap[1].x1, 145.075, 1e-3);
        EXPECT_EQ(p.geo_x(2), 2.0);
        // Position 40 is the middle of the first arc, which starts at 4.975 in both scales. Half
        // the axis length of 75.084 is added, giving 42.517.
        EXPECT_NEAR(p.geo_x(40), 42.517, 1e-3);
        EXPECT_NEAR(p.geo_x(150), 160.068, 1e-3);
        EXPECT_TRUE(p.notes.back().contains("at 0.424 D"));
    }
    // Rows that fit at every factor: k just below 0.5.
    p = layout_neutral(200, 42.4, {{0, 0, 0, 1, 0}, {100, 0, 100, 40, 90, 26.6}, {0, 0, 0, 1, 0}}, "why");
    // The bend has room on both sides, so no factor is forced by the rows. The arc is then about
    // as long in the header as on the axis, and the tube keeps its 200.
    expect_segs(p, {{'S', 0, 62.458}, {'A', 62.458, 137.542}, {'S', 137.542, 200}}, "symmetric");
    ASSERT_EQ(p.notes.size(), 2);
    EXPECT_EQ(p.notes[0], "NOTE: 2 KA row(s) with angle 0 ignored");
    EXPECT_TRUE(p.notes[1].contains("at 0.500 D"));
    EXPECT_TRUE(p.notes[1].contains("the tube is 200.00 mm long"));

    // Even at k = 0.3 half the arc is (26.6 + 12.72) * pi / 4 = 30.88, more than the 30 available
    // before the bend. The reason passed in is repeated in brackets at the end of the message.
    EXPECT_EQ(bend_refusal([] { layout_neutral(100, 42.4, {{30, 0, 30, 40, 90, 26.6}}, "inner"); }),
              "no neutral fibre between k = 0.3 and 0.5 fits the rows (inner)");
    // The second set has a radius on both rows, but 0.5 is too small to count as one, so it is
    // refused like a row without a radius.
    for (const Rows2& rows : {Rows2{{30, 0, 30, 40, 90}}, Rows2{{30, 0, 30, 40, 90, 26.6}, {80, 0, 80, 40, 90, 0.5}}})
        EXPECT_EQ(bend_refusal([&] { layout_neutral(500, 42.4, rows, "inner"); }),
                  "neutral-fibre reading needs radii on all rows");
}

// ---------------------------------------------------------------------------
// Press-brake plans

using nc1::plan;
using nc1::PlateBendError;
using nc1::interpreter::pt;
using nc1::interpreter::Pts;

const double PL = 1107, PW = 237, PT = 2;
// One bend line along the full length at y = 98.36, with angle -90 and radius 2. Most plans below
// use this row and vary the outline, the cut-outs or the holes.
const Rows2 kWorked{{0, 98.36, 1107, 98.36, -90, 2.0}};

// A closed ring in which the first point is repeated. x0 moves the left edge alone, which tests
// how far an outline may fall short of the blank.
Pts rect(double x0 = 0) { return {pt(x0, 0), pt(PL, 0), pt(PL, PW), pt(x0, PW), pt(x0, 0)}; }

// Gives a plain through hole on face v by default. For a slot, dx is the distance between its two
// centres along x.
nc1::interpreter::SpecHole hole(double x, double y, double d = 10, const char* kind = "through", double dx = 0) {
    nc1::interpreter::SpecHole h;
    h.f = "v";
    h.x = x;
    h.y = y;
    h.d = d;
    h.kind = kind;
    h.dx = dx;
    return h;
}

template <class F>
std::string plate_refusal(F&& f) {
    return refusal<PlateBendError>(std::forward<F>(f));
}

TEST(PlateBendPlan, FrameAndBlank) {
    // The bend line runs along x, so the path crosses the plate in y: it is 237 long and the
    // folded shape extends 1107 along the bend. A plain rectangle without cut-outs is not shaped
    // and gets no zones.
    const PlatePlan p = plan(kWorked, PL, PW, PT, rect(), {}, std::vector<Pts>{});
    EXPECT_EQ(p.axis, "y");
    EXPECT_EQ(p.U, PW);
    EXPECT_EQ(p.ext, PL);
    EXPECT_FALSE(p.shaped);
    EXPECT_FALSE(p.zones);
    // The axis radius is 2 + 2 / 2 = 3, so the arc is 3 * pi / 2 = 4.71 long and lies evenly about
    // 98.36. Its borders at 96.00 and 100.72 are the bend zone that the later tests work against.
    expect_segs(p.path, {{'S', 0, 96.0038}, {'A', 96.0038, 100.7162}, {'S', 100.7162, 237}}, "worked plate");
    EXPECT_EQ(p.path.segs[1].Rc, 3.0);
    EXPECT_TRUE(p.path.notes.isEmpty());

    struct Case {
        const char* name;
        Rows2 rows;
        Pts ak;
        nc1::Cutouts iks;
        std::string why;  // empty: planned
        bool shaped;
    };
    Pts bevelled = rect();
    bevelled[1].bev = nc1::interpreter::plain_bevel(30);
    // The third plan input from the left in each row is either a count of cut-outs or their
    // outlines; a count above 0 already makes the plate shaped. An outline may miss the blank by
    // 0.04 but not by 0.06. A bevel on one edge makes the plate shaped, and a shaped plate cannot
    // take a sharp bend, be the radius 0 or left out.
    const Case cases[] = {
        {"no rows", {}, rect(), 0, "no readable KA row", false},
        {"zero rows", {{0, 98.36, 1107, 98.36, 0}}, rect(), 0, "no usable KA row", false},
        {"left edge 0.04", kWorked, rect(0.04), 0, "", false},
        {"left edge 0.004 and 0", kWorked, {pt(0.004, 0), pt(PL, 0), pt(PL, PW), pt(0, PW)}, 0, "", false},
        {"left edge 0.06", kWorked, rect(0.06), 0, "the outline does not fill the blank L x W (bounding box differs)",
         false},
        {"outside", kWorked, {pt(-0.06, 0), pt(PL, 0), pt(PL, 100), pt(PL, PW), pt(0, PW)}, 0,
         "the outline reaches outside the blank L x W", true},
        {"bevel", kWorked, bevelled, 0, "", true},
        {"cut-outs counted", kWorked, rect(), 2, "", true},
        {"coincident points", {{5, 98.36, 5, 98.36, -90, 2}}, rect(), 0,
         "the bend lines are not all parallel to one edge of the plate", false},
        {"both directions", {{0, 98.36, 1107, 98.36, -90, 2}, {500, 0, 500, 237, 90, 2}}, rect(), 0,
         "the bend lines are not all parallel to one edge of the plate", false},
        {"sharp on a plain plate", {{0, 98.36, 1107, 98.36, -90}}, rect(), 0, "", false},
        {"sharp (R 0) on a shaped plate", {{0, 98.36, 1107, 98.36, -90, 0}}, bevelled, 0,
         "a shaped plate or a plate with cut-outs and a sharp (mitred) bend is not folded", true},
    };
    for (const Case& c : cases) {
        if (!c.why.empty()) {
            EXPECT_EQ(plate_refusal([&] { plan(c.rows, PL, PW, PT, c.ak, {}, c.iks); }), c.why) << c.name;
            continue;
        }
        // A plan is shaped exactly when it carries zones, so both are held to the same flag.
        const PlatePlan q = plan(c.rows, PL, PW, PT, c.ak, {}, c.iks);
        EXPECT_EQ(q.shaped, c.shaped) << c.name;
        EXPECT_EQ(q.zones.has_value(), c.shaped) << c.name;
    }
    // Arcs that fit only one after another are not folded.
    const Pts narrow{pt(0, 0), pt(PL, 0), pt(PL, 10), pt(0, 10)};
    // Both arcs are 4.71 long. About 3 and 5 they cover 0.64 to 5.36 and 2.64 to 7.36, so they
    // overlap. Tubes may be read as rolled in such a case, plates may not.
    EXPECT_EQ(plate_refusal([&] { plan({{0, 3, 1107, 3, -90, 2}, {0, 5, 1107, 5, 90, 2}}, PL, 10, PT, narrow, {}, 0); }),
              "the bend positions do not fit the plate (arcs overlap or pass the end)");
    const PlatePlan sharp = plan({{0, 98.36, 1107, 98.36, -90}}, PL, PW, PT, rect(), {}, 0);
    EXPECT_EQ(sharp.path.joints().size(), 1u);
}

TEST(PlateBendPlan, ZonesAndCutouts) {
    // Three ways to cross the zone from 96.0 to 100.7. The notch cuts right through it between x
    // 500 and 520, the step changes the width at y = 98 inside it, and the slit at x = 500 passes
    // through without any width.
    const Pts notch{pt(0, 0), pt(PL, 0), pt(PL, PW), pt(520, PW), pt(520, 50), pt(500, 50), pt(500, PW), pt(0, PW)};
    const Pts step{pt(0, 0), pt(PL, 0), pt(PL, 98), pt(1000, 98), pt(1000, PW), pt(0, PW)};
    const Pts slit{pt(0, 0), pt(500, 0), pt(500, 200), pt(500, 0), pt(PL, 0), pt(PL, PW), pt(0, PW)};
    const Pts away{pt(100, 150), pt(200, 150), pt(200, 200), pt(100, 200)};

    PlatePlan p = plan(kWorked, PL, PW, PT, rect(), {}, std::vector<Pts>{away});
    ASSERT_TRUE(p.zones);
    ASSERT_EQ(p.zones->size(), 1u);
    EXPECT_EQ(p.zones->at(0).intervals, (MaterialIntervals{{0, 1107}}));
    // The border is taken from the plan, so that the cut-outs and corners below can be placed
    // exactly on it.
    const double z0 = p.zones->at(0).span.first;

    p = plan(kWorked, PL, PW, PT, notch, {}, 0);
    // The notch takes 500 to 520 out of the zone, which leaves two pieces of material with
    // straight sides.
    EXPECT_EQ(p.zones->at(0).intervals, (MaterialIntervals{{0, 500}, {520, 1107}}));
    // A step across the zone: wrapped, not refused.
    p = plan(kWorked, PL, PW, PT, step, {}, 0);
    // No intervals, yet no refusal either: the empty optional is how a zone tells that it has to
    // be wrapped.
    EXPECT_FALSE(p.zones->at(0).intervals);
    EXPECT_EQ(plate_refusal([&] { plan(kWorked, PL, PW, PT, slit, {}, 0); }),
              "the outline across a bend zone is not a set of material intervals");

    // A cut-out that ends on the zone border passes; 0.01 into it does not.
    const Pts to_border{pt(100, 20), pt(200, 20), pt(200, z0), pt(100, z0)};
    EXPECT_NO_THROW(plan(kWorked, PL, PW, PT, rect(), {}, std::vector<Pts>{to_border}));
    const Pts into{pt(100, 20), pt(200, 20), pt(200, z0 + 0.01), pt(100, z0 + 0.01)};
    EXPECT_EQ(plate_refusal([&] { plan(kWorked, PL, PW, PT, rect(), {}, std::vector<Pts>{into}); }),
              "a cut-out (IK) reaches into a bend zone");

    // The zone reasons that mean "wrap" and the one that refuses.
    using nc1::_zone_interval;
    // The reasons are recognised by the beginning of their text, so a change of the wording has to
    // be made in WRAP_REASONS as well. The step has a corner inside the zone; the slanted plate
    // below has a side that crosses it at an angle.
    EXPECT_TRUE(plate_refusal([&] { _zone_interval(step, z0, z0 + 4.7, 1); })
                    .starts_with(nc1::WRAP_REASONS[0]));
    const Pts slanted{pt(0, 0), pt(PL, 0), pt(PL - 10, PW), pt(0, PW)};
    EXPECT_TRUE(plate_refusal([&] { _zone_interval(slanted, z0, z0 + 4.7, 1); })
                    .starts_with(nc1::WRAP_REASONS[1]));
    // A corner within the tolerance of a zone border is none.
    const Pts on_border{pt(0, 0), pt(PL, 0), pt(PL, z0), pt(1000, z0), pt(1000, PW), pt(0, PW)};
    // The corners at z0 do not count as inside the zone. Above them the plate ends at x = 1000, so
    // that is the width found and not 1107.
    EXPECT_EQ(_zone_interval(on_border, z0, z0 + 4.7, 1), (MaterialIntervals{{0, 1000}}));
}

TEST(PlateBendPlan, Holes) {
    struct Case {
        nc1::interpreter::SpecHole h;
        std::string why;
        int bend_holes;
    };
    // A hole of diameter 10 reaches 5 to each side. At y = 92 it would end at 97, past the zone
    // border at 96.0038, while its centre is still on the flat piece, and that is refused. With
    // its centre on the bend line it is accepted and counted as a bend hole. A slot is not
    // accepted there.
    const Case cases[] = {
        {hole(500, 50), "", 0},
        {hole(500, 91), "", 0},  // its circle ends at 96.0, inside the run
        {hole(500, 92), "hole at x=500 y=92 is not completely on a flat piece (a slot, or a hole that reaches into a "
                        "bend zone from a flat piece)",
         0},
        {hole(500, 98.36), "", 1},
        {hole(500, 98.36, 10, "slot", 20),
         "hole at x=500 y=98.36 is not completely on a flat piece (a slot, or a hole that reaches into a bend zone "
         "from a flat piece)",
         0},
        {hole(500, 50, 10, "countersink"), "a countersink hole (only plain holes and slots are mapped)", 0},
    };
    for (const Case& c : cases) {
        const std::vector<nc1::interpreter::SpecHole> hs{c.h};
        if (!c.why.empty()) {
            EXPECT_EQ(plate_refusal([&] { plan(kWorked, PL, PW, PT, rect(), hs, 0); }), c.why) << c.h.y;
            continue;
        }
        const PlatePlan p = plan(kWorked, PL, PW, PT, rect(), hs, 0);
        ASSERT_EQ(p.holes.size(), 1u);
        // Each planned hole is paired with its position along the path, which for these plates is
        // the y of the hole.
        EXPECT_EQ(p.holes[0].second, c.h.y);
        EXPECT_EQ(p.holes[0].first.x, c.h.x);
        EXPECT_EQ(p.holes[0].first.kind, c.h.kind);
        EXPECT_EQ(p.bend_holes, c.bend_holes);
    }
    nc1::interpreter::SpecHole deep = hole(500, 50);
    // A depth turns the plain hole into one that is not mapped, even though its kind still reads
    // through and appears so in the message.
    deep.depth = 5;
    EXPECT_EQ(plate_refusal([&] { plan(kWorked, PL, PW, PT, rect(), std::vector<nc1::interpreter::SpecHole>{deep}, 0); }),
              "a through hole (only plain holes and slots are mapped)");
    // A slot along u wholly on a run is mapped at the middle of its centres.
    const PlatePlan s = plan(kWorked, PL, PW, PT, rect(),
                             std::vector<nc1::interpreter::SpecHole>{[] {
                                 // The centres lie at y = 20 and 20 + 30 = 50. With its radius of
                                 // 5 the slot covers 15 to 55, well before the zone at 96.0, and
                                 // the middle of the centres is 35.
                                 nc1::interpreter::SpecHole h = hole(500, 20, 10, "slot");
                                 h.dy = 30;
                                 return h;
                             }()},
                             0);
    EXPECT_EQ(s.holes[0].second, 35.0);
}

}  // namespace

}  // namespace nc1_bend_test
