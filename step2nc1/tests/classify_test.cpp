/*
 * Checks how a member's cross-section is recognised, measured, named and placed, from synthetic
 * outlines up to the final axes. Helpers turn point lists and circles into a Sec, or cut one from
 * an extruded solid, and classify_section answers with a Found or throws Reject. The later groups
 * mostly build their inputs by hand, so fillet detection, catalogue identification and framing can
 * fail independently of classification. Many inputs sit in pairs just inside and just outside a
 * tolerance, so changing a threshold shows up here. The catalogue rows are shared state: tests
 * that replace them go through a fixture that restores them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "base/text.hpp"
#include "profiles/core/profile_tables.hpp"
#include "step2nc1/frame.hpp"
#include "step2nc1/frame_detail.hpp"
#include "step2nc1/profile/profile.hpp"
#include "step2nc1/profile/profile_detail.hpp"
#include "step2nc1/tests/shapes.hpp"
#include "step2nc1/geom_detail.hpp"

namespace classify_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::profile;

// Loops of straight edges through the points; classified like a section.
std::vector<Edge2> edges_of(const Poly& p) {
    // The modulo makes the last edge return to the first point, so callers list a rectangle as
    // four points and get four edges. A repeated first point at the end would add an edge of zero
    // length.
    std::vector<Edge2> e;
    for (size_t i = 0; i < p.size(); ++i) e.push_back({'L', p[i], p[(i + 1) % p.size()]});
    return e;
}
Poly classify_rect(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

// Builds a section without a solid. _classify has to run before the sum, which reads the outer
// flag and the area of the loops: outlines add and bores subtract. A 200 x 100 outline with a 180
// x 84 bore gives 20000 - 15120 = 4880 mm2. The absolute values make the result independent of the
// direction in which a loop is listed.
Sec sec_of(const std::vector<std::vector<Edge2>>& loops) {
    std::vector<Loop> l;
    for (const auto& e : loops) l.push_back(Loop{e});
    _classify(l);
    double a = 0;
    for (const Loop& x : l) a += x.outer ? std::abs(x.area) : -std::abs(x.area);
    return Sec(l, a, 0, 19, 19);
}
Sec sec_of_polys(const std::vector<Poly>& polys) {
    std::vector<std::vector<Edge2>> l;
    for (const Poly& p : polys) l.push_back(edges_of(p));
    return sec_of(l);
}
// A full circle, or a circle cut into n equal arcs.
std::vector<Edge2> classify_circle(double cx, double cy, double R, int n = 1) {
    // The full circle is one 'C' edge that starts and ends at the same point, while the arcs below
    // are 'A' edges that need both end points; the tests rely on having both forms.
    if (n == 1) return {{'C', {cx + R, cy}, {cx + R, cy}, P2{cx, cy}, R, true}};
    std::vector<Edge2> e;
    for (int k = 0; k < n; ++k) {
        const double a0 = 2 * std::numbers::pi * k / n, a1 = 2 * std::numbers::pi * (k + 1) / n;
        e.push_back({'A', {cx + R * std::cos(a0), cy + R * std::sin(a0)}, {cx + R * std::cos(a1), cy + R * std::sin(a1)}, P2{cx, cy}, R, true});
    }
    return e;
}
// The clean section of an extruded outline (with arcs where the outline is rounded).
Sec real_sec(const Poly& outline, const std::vector<double>& radii = {}, const std::vector<Poly>& holes = {}) {
    // Takes the longer route through a solid: extrude to 400, take the census of its faces, then
    // section over the same length 0 to 400. Used where the corner arcs must come from real
    // geometry and not from hand-written edges.
    const TopoDS_Shape s = shapes::extrude(outline, 400, radii, holes);
    const auto sec = clean_section(s, face_census(s), 0, 400);
    EXPECT_TRUE(sec);
    return *sec;
}

// Turns both outcomes into text, so an outline that is accepted by mistake fails the comparison
// with its code in the message and does not end the test with an exception.
std::string why(const Sec& s) {
    try {
        const Found f = classify_section(s, 1000);
        return "accepted as " + f.code.toStdString();
    } catch (const Reject& e) {
        return e.what();
    }
}

// ---------------------------------------------------------------------------
// Refusals

TEST(Classify, EveryRefusalText) {
    std::vector<Edge2> open_hole = edges_of(classify_rect(40, 40, 60, 60));
    // Drops the edge that leads back to the first point, leaving three sides of the hole.
    open_hole.pop_back();
    const Poly square_bore = classify_rect(-5, -5, 5, 5);
    Sec one_hole_open = sec_of({edges_of(classify_rect(0, 0, 100, 100)), open_hole});
    // Set by hand after sec_of has classified the loops, so the refusal being tested depends on
    // this flag of the hole. The outer contour stays closed.
    one_hole_open.loops[1].closed = false;
    Sec no_outer = sec_of_polys({classify_rect(0, 0, 10, 10)});
    // With its outer flag cleared the one loop no longer counts as an outline, which is how the
    // text comes to say 0 pieces although a loop is there.
    no_outer.loops[0].outer = false;
    // One upright and three arms, the shape behind the "runs 1/3" in the expected text.
    const Poly E = {{0, 0}, {60, 0}, {60, 10}, {10, 10}, {10, 45}, {60, 45}, {60, 55}, {10, 55}, {10, 90}, {60, 90}, {60, 100}, {0, 100}};
    // Three horizontal arms joined by two half-height uprights on opposite sides: x 90 to 100
    // below, x 0 to 10 above. There is no single web running through.
    const Poly S = {{0, 0}, {100, 0}, {100, 55}, {10, 55}, {10, 90}, {100, 90}, {100, 100}, {0, 100}, {0, 45}, {90, 45}, {90, 10}, {0, 10}};
    // An 80 x 200 channel with a 6 mm web and 4 mm flanges. The lips at x 74 to 80 reach up to y =
    // 20, so the thickness measured at the flange tip is 20 against 4 further in, the two numbers
    // in the refusal.
    const Poly lipped = {{0, 0}, {80, 0}, {80, 20}, {74, 20}, {74, 4}, {6, 4}, {6, 196}, {74, 196}, {74, 180}, {80, 180}, {80, 200}, {0, 200}};
    // Legs of 100 with a thickness of 0.1: the outline is an L, but too thin for its corner to be
    // analysed.
    const Poly thin_l = {{0, 0}, {100, 0}, {100, 0.1}, {0.1, 0.1}, {0.1, 100}, {0, 100}};
    // Each row pairs a section with the complete refusal text. The order of checks matters where a
    // section breaks several rules: the square and double bores sit in a round outline and must be
    // refused as round sections, not as hollow ones.
    struct Case { const char* what; Sec sec; const char* text; } cases[] = {
        {"two pieces", sec_of_polys({classify_rect(0, 0, 10, 10), classify_rect(20, 0, 30, 10)}), "cross-section has 2 separate pieces (not a single profile)"},
        {"no outline", no_outer, "cross-section has 0 separate pieces (not a single profile)"},
        {"open hole", one_hole_open, "cross-section contour is not closed"},
        {"square bore", sec_of({classify_circle(0, 0, 30), edges_of(square_bore)}), "round section with an unsupported bore"},
        {"two bores", sec_of({classify_circle(0, 0, 30), classify_circle(10, 0, 4), classify_circle(-10, 0, 4)}), "round section with an unsupported bore"},
        {"flat", sec_of_polys({{{0, 0}, {10, 0}, {20, 0}}}), "degenerate cross-section"},
        {"two rectangular bores", sec_of_polys({classify_rect(0, 0, 200, 100), classify_rect(10, 10, 90, 90), classify_rect(110, 10, 190, 90)}), "hollow section with 2 bores"},
        {"L outline with a bore", sec_of_polys({{{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}, classify_rect(10, 10, 20, 20)}),
         "hollow section whose outline is not a rectangle"},
        {"triangular bore", sec_of_polys({classify_rect(0, 0, 200, 100), {{20, 20}, {180, 20}, {100, 80}}}), "hollow section whose bore is not a rectangle"},
        {"E", sec_of_polys({E}), "open cross-section not recognised (runs 1/3)"},
        {"S", sec_of_polys({S}), "cross-section family not in DSTV (I U L M B RO RU)"},
        {"lipped channel", sec_of_polys({lipped}),
         "LIMIT: the cross-section is a channel with return lips (thickness 20.0 mm at the flange tip against 4.0 mm in the "
         "flange); the DSTV U has plain flanges, no type for a lipped C profile"},
        {"thin angle", sec_of_polys({thin_l}), "L section: corner analysis failed"},
    };
    for (const Case& c : cases) EXPECT_EQ(why(c.sec), c.text) << c.what;
}

// ---------------------------------------------------------------------------
// Round, hollow and flat sections

TEST(Classify, RoundSections) {
    const Found ru = classify_section(sec_of({classify_circle(5, -2, 30)}), 100);
    EXPECT_EQ(ru.code, "RU");
    // For a round section h and b both hold the diameter, 2 x 30, and a wall of 0 marks a solid
    // bar.
    EXPECT_EQ(ru.h, 60);
    EXPECT_EQ(ru.b, 60);
    EXPECT_EQ(ru.tw, 0);
    // A circle has no preferred direction, so the axes stay unset here; canonicalize fills them in
    // later.
    EXPECT_FALSE(ru.ya);
    EXPECT_EQ(*ru.extra.centre, (P2{5, -2}));
    EXPECT_TRUE(ru.extra.section_area);
    // Outline and bore are cut into different numbers of arcs, 2 and 4, and must still be read as
    // two full circles with a wall of 30 - 26 = 4.
    const Found ro = classify_section(sec_of({classify_circle(0, 0, 30, 2), classify_circle(0, 0, 26, 4)}), 100);
    EXPECT_EQ(ro.code, "RO");
    EXPECT_NEAR(ro.tw, 4, 1e-12);
    EXPECT_TRUE(ro.warnings.isEmpty());
    // A bore 2 mm off the centre: the walls differ, and the record says so.
    const Found ecc = classify_section(sec_of({classify_circle(0, 0, 30), classify_circle(2, 0, 26)}), 100);
    EXPECT_EQ(ecc.code, "RO");
    EXPECT_EQ(ecc.warnings, QStringList{"WARN: tube bore is off-centre by 2.00 mm (walls of different thickness)"});
}

TEST(Classify, HollowSections) {
    // The shifts 0.05 and 0.07 lie on either side of the tolerance for an off-centre bore. A shift
    // of 0.07 makes the side walls 10.07 and 9.93, yet the expected thickness stays at their mean
    // of 10, so the deviation appears in the warning alone.
    struct Case { double shift; std::vector<double> r; const char* warn; } cases[] = {
        {0.0, {}, nullptr}, {0.05, {}, nullptr},
        {0.07, {}, "WARN: tube bore is off-centre by 0.07 mm (walls of different thickness)"},
        {0.0, {8, 8, 8, 8}, nullptr},
    };
    for (const auto& c : cases) {
        const Sec s = c.r.empty() ? sec_of_polys({classify_rect(0, 0, 200, 100), classify_rect(10 + c.shift, 8, 190 + c.shift, 92)})
                                  : real_sec(classify_rect(0, 0, 200, 100), c.r, {classify_rect(10, 8, 190, 92)});
        const Found f = classify_section(s, 100);
        EXPECT_EQ(f.code, "M");
        EXPECT_NEAR(f.h, 200, 1e-9);
        EXPECT_NEAR(f.b, 100, 1e-9);
        EXPECT_NEAR(f.tw, 8, 1e-9);   // across b
        EXPECT_NEAR(f.tf, 10, 1e-9);  // across h
        // The radius is that of the outer corners; the bore is cut with sharp corners in the
        // rounded case as well.
        EXPECT_NEAR(f.r, c.r.empty() ? 0.0 : 8.0, 1e-9);
        EXPECT_EQ(f.warnings, c.warn ? QStringList{base::to_q(c.warn)} : QStringList{}) << c.shift;
        EXPECT_TRUE(f.alts.empty());
    }
}

// Small thick-walled tubes, whose corner radius takes a large share of
// their box (RHS 40 x 40 x 6 of radius 12 fills 92 % of it, HSS 1-1/2 of
// radius 12.7 90 %), are hollow sections; an outline with its corners cut
// off as far (no arcs: no rounded rectangle) stays refused.
TEST(Classify, SmallTubesWithLargeCornersAreHollowSections) {
    struct Case {
        double w, t, r;
    } cases[] = {{40, 6, 12}, {38.1, 6.35, 12.7}};
    for (const Case& c : cases) {
        // The bore keeps sharp corners while the outline is rounded, so the acceptance rests on
        // the outline's arcs. For 40 x 40 with radius 12 the corners lose (4 - pi) x 144 = 124 of
        // 1600 mm2.
        const Found f = classify_section(real_sec(classify_rect(0, 0, c.w, c.w), {c.r, c.r, c.r, c.r},
                                                  {classify_rect(c.t, c.t, c.w - c.t, c.w - c.t)}),
                                         100);
        EXPECT_EQ(f.code, "M") << c.w;
        EXPECT_NEAR(f.h, c.w, 1e-6);
        EXPECT_NEAR(f.tw, c.t, 1e-6);
        EXPECT_NEAR(f.r, c.r, 1e-6);
    }
    const double k = 8;  // 40 x 40 less four corners of 32 mm2: 92 % of the box, as radius 12
    const Poly cut = {{k, 0}, {40 - k, 0}, {40, k}, {40, 40 - k}, {40 - k, 40}, {k, 40}, {0, 40 - k}, {0, k}};
    EXPECT_EQ(why(sec_of_polys({cut, classify_rect(6, 6, 34, 34)})), "hollow section whose outline is not a rectangle");
}

TEST(Classify, FlatBars) {
    const Found b = classify_section(sec_of_polys({classify_rect(0, 0, 100, 10)}), 100);
    EXPECT_EQ(b.code, "B");
    EXPECT_EQ(b.h, 100);
    EXPECT_EQ(b.b, 10);
    // za runs along the long side h, here y, and ya across the thickness. The sign of ya is left
    // open, hence the absolute value.
    EXPECT_EQ(*b.za, V3(0, 1, 0));
    EXPECT_NEAR(std::abs((*b.ya)[2]), 1, 1e-12);
    const Found sq = classify_section(sec_of_polys({classify_rect(0, 0, 50, 50)}), 100);
    EXPECT_EQ(sq.code, "B");
    // With equal sides neither direction is longer, and the tie goes to z.
    EXPECT_NEAR(std::abs((*sq.za)[2]), 1, 1e-12);  // along fv
    // Rounded corners, or an edge split in two: still a flat bar, not an I.
    const Found rnd = classify_section(real_sec(classify_rect(0, 0, 100, 10), {2, 2, 2, 2}), 100);
    EXPECT_EQ(rnd.code, "B");
    Poly split = classify_rect(0, 0, 100, 10);
    // Inserting at the same place in descending order leaves the points ascending along the bottom
    // edge: 2, 5, 10, 20, 30. The outline then has 9 points although its shape is unchanged, so a
    // classifier that went by the number of corners would fail here.
    split.insert(split.begin() + 1, {30, 0});
    split.insert(split.begin() + 1, {20, 0});
    split.insert(split.begin() + 1, {10, 0});
    split.insert(split.begin() + 1, {5, 0});
    split.insert(split.begin() + 1, {2, 0});
    ASSERT_EQ(split.size(), 9u);
    EXPECT_EQ(classify_section(sec_of_polys({split}), 100).code, "B");
}

// ---------------------------------------------------------------------------
// Open sections

Poly i_poly(double h, double b, double tw, double tf, double web_off = 0) {
    Poly p = shapes::i_section(h, b, tw, tf).pts;
    // Moves the four corners of the web together, so the web shifts sideways and keeps its
    // thickness; that is why an off-centre section below still measures tw = 6.
    for (size_t k : {3, 4, 9, 10}) p[k].x += web_off;
    return p;
}

TEST(Classify, ISections) {
    for (bool turned : {false, true}) {
        Poly p = i_poly(200, 100, 6, 10);
        if (turned)
            for (P2& q : p) q = {q.y, -q.x};
        const Found f = classify_section(sec_of_polys({p}), 1000);
        EXPECT_EQ(f.code, "I") << turned;
        EXPECT_NEAR(f.h, 200, 1e-9);
        EXPECT_NEAR(f.b, 100, 1e-9);
        EXPECT_NEAR(f.tw, 6, 1e-9);
        EXPECT_NEAR(f.tf, 10, 1e-9);
        EXPECT_NEAR(f.r, 0, 1e-9);
        EXPECT_NEAR(std::abs((*f.za)[turned ? 1 : 2]), 1, 1e-12) << turned;
        EXPECT_TRUE(f.warnings.isEmpty());
    }
    // Root fillets estimated from the area: four of (1 - pi/4) r².
    const Found rf = classify_section(real_sec(i_poly(200, 100, 5.6, 8.5), shapes::radii_at(shapes::i_section(200, 100, 5.6, 8.5), 12)), 1000);
    EXPECT_EQ(rf.code, "I");
    EXPECT_NEAR(rf.r, 12, 0.05);
    // A cross whose two centre lines are equally long.
    const Poly cross = {{40, 0}, {60, 0}, {60, 40}, {100, 40}, {100, 60}, {60, 60}, {60, 100}, {40, 100}, {40, 60}, {0, 60}, {0, 40}, {40, 40}};
    const Found c = classify_section(sec_of_polys({cross}), 1000);
    EXPECT_EQ(c.code, "I");
    EXPECT_EQ(c.warnings, QStringList{"WARN: web direction of the I section is ambiguous"});
    // A web just under 0.1 mm off the flanges' axis is centred; 0.15 mm is reported.
    EXPECT_TRUE(classify_section(sec_of_polys({i_poly(200, 100, 6, 10, 0.099)}), 1000).warnings.isEmpty());
    const Found e = classify_section(sec_of_polys({i_poly(200, 100, 6, 10, 0.15)}), 1000);
    EXPECT_EQ(e.warnings, QStringList{"LIMIT: the web is 0.15 mm off the axis of the flanges in the model; the DSTV I "
                                      "section has a centred web, so the section is written with the web centred"});
    // Centring the web takes a strip of 0.15 x 180 away on one side and adds it on the other,
    // hence the factor 2. Over the section's 3080 mm2 this is 54 / 3080, about 1.75 %.
    EXPECT_NEAR(*e.extra.ecc_vol_frac, 2 * 0.15 * 180 / (2 * 100 * 10 + 180 * 6), 1e-9);
    EXPECT_NEAR(e.tw, 6, 1e-9);
}

TEST(Classify, ChannelsTeesAndAngles) {
    // A channel with its web on the low side: mirrored, web towards +ya.
    const Found u = classify_section(sec_of_polys({shapes::u_section(200, 75, 8.5, 11.5).pts}), 1000);
    EXPECT_EQ(u.code, "U");
    EXPECT_EQ(u.web_at, 1);
    EXPECT_NEAR(u.h, 200, 1e-9);
    EXPECT_NEAR(u.b, 75, 1e-9);
    EXPECT_NEAR(u.tw, 8.5, 1e-9);
    EXPECT_NEAR(u.tf, 11.5, 1e-9);
    EXPECT_NEAR((*u.ya)[1], -1, 1e-12);  // from the tips at +y towards the web at y = 0
    // Unset means parallel flanges, which is different from a measured slope of zero; identify
    // relies on this field to tell sloped series from parallel ones.
    EXPECT_FALSE(u.extra.sloped);
    // Flanges whose inner faces slope 8 %.
    const double b = 80, tw = 6, t0 = 6, fl = b - tw, k = 0.08;
    const Poly sloped = {{0, 0}, {b, 0}, {b, t0}, {tw, t0 + k * fl}, {tw, 200 - t0 - k * fl}, {b, 200 - t0}, {b, 200}, {0, 200}};
    const Found us = classify_section(sec_of_polys({sloped}), 1000);
    EXPECT_EQ(us.code, "U");
    ASSERT_TRUE(us.extra.sloped);
    EXPECT_NEAR(*us.extra.sloped, 0.08, 1e-9);
    const Found t = classify_section(sec_of_polys({shapes::t_section(100, 100, 11, 11).pts}), 1000);
    EXPECT_EQ(t.code, "T");
    EXPECT_NEAR(t.tw, 11, 1e-9);
    EXPECT_NEAR(t.tf, 11, 1e-9);
    // Compared with its sign, unlike the I: a tee is not symmetric about its flange, so a reversed
    // za would describe a different orientation.
    EXPECT_NEAR((*t.za)[2], 1, 1e-12);  // towards the flange
    // Angles: equal legs get the swapped assignment too.
    const Found eq = classify_section(sec_of_polys({shapes::l_section(100, 100, 10).pts}), 1000);
    EXPECT_EQ(eq.code, "L");
    EXPECT_NEAR(eq.tw, 10, 1e-9);
    // With equal legs either leg may serve as h, and the two readings differ in handedness. The
    // alternative swaps ya with za and the two corner signs with them; swapping one without the
    // other would put the heel in the wrong corner.
    ASSERT_EQ(eq.alts.size(), 1u);
    EXPECT_EQ(eq.alts[0].ya, *eq.za);
    EXPECT_EQ(eq.alts[0].corner, (std::pair<int, int>{eq.corner.second, eq.corner.first}));
    const Found un = classify_section(sec_of_polys({shapes::l_section(100, 65, 7).pts}), 1000);
    EXPECT_EQ(un.code, "L");
    EXPECT_NEAR(un.h, 100, 1e-9);
    EXPECT_NEAR(un.b, 65, 1e-9);
    // Legs of 100 and 65 cannot be exchanged, so there is no second assignment.
    EXPECT_TRUE(un.alts.empty());
    EXPECT_EQ(un.corner, (std::pair<int, int>{-1, -1}));  // the heel at the low corner
}

TEST(Classify, CircleLoopsAndAxes) {
    EXPECT_EQ(*_as_circle(Loop{classify_circle(5, -2, 30)}), (std::array<double, 3>{5, -2, 30}));
    EXPECT_TRUE(_as_circle(Loop{classify_circle(0, 0, 10, 2)}));
    EXPECT_TRUE(_as_circle(Loop{classify_circle(0, 0, 10, 4)}));
    // One quarter arc has a centre and a radius but does not go all the way round.
    EXPECT_FALSE(_as_circle(Loop{{classify_circle(0, 0, 10, 4)[0]}}));
    // The two offsets bracket the 0.001 tolerance. Centre and radius are disturbed in turn, on a
    // fresh pair of arcs, so each limit is checked separately.
    for (double off : {0.0011, 0.0009}) {
        auto c = classify_circle(0, 0, 10, 2);
        c[1].centre->x += off;
        EXPECT_EQ(_as_circle(Loop{c}).has_value(), off < 0.001) << off;
        c = classify_circle(0, 0, 10, 2);
        c[1].R += off;
        EXPECT_EQ(_as_circle(Loop{c}).has_value(), off < 0.001) << off;
    }
    auto mixed = classify_circle(0, 0, 10, 2);
    // A line of zero length does not change the shape, but one edge that is not an arc is enough
    // to stop the loop being a circle. _arc_radii passes over the line and returns one radius per
    // arc, repeats included.
    mixed.push_back({'L', {10, 0}, {10, 0}});
    EXPECT_FALSE(_as_circle(Loop{mixed}));
    EXPECT_EQ(_arc_radii(Loop{mixed}), (std::vector<double>{10, 10}));
    // W and H are the sides along the two section directions, twa and twb the walls. The larger
    // side becomes h, and the walls change places with it: 200 x 100 with 6 and 8 gives tw 8 and
    // tf 6. A difference of 0.2 still counts as square, so the walls are averaged to 5.05 and a
    // swapped alternative is offered; at 0.4 neither happens. The sides themselves are not
    // averaged: h stays 100.2.
    struct Case { double W, H, twa, twb, h, b, tw, tf; bool alt; } cases[] = {
        {100, 200, 6, 8, 200, 100, 6, 8, false}, {200, 100, 6, 8, 200, 100, 8, 6, false},
        {100, 100, 5, 5.1, 100, 100, 5.05, 5.05, true}, {100.2, 100, 5, 5.1, 100.2, 100, 5.05, 5.05, true},
        {100, 100.4, 5, 5.1, 100.4, 100, 5, 5.1, false},
    };
    for (const auto& c : cases) {
        Found f(QStringLiteral("M"));
        finish_hollow(f, c.twa, c.twb, c.W, c.H, {1, 0}, {0, 1});
        EXPECT_EQ(f.h, c.h);
        EXPECT_EQ(f.b, c.b);
        EXPECT_NEAR(f.tw, c.tw, 1e-12);
        EXPECT_NEAR(f.tf, c.tf, 1e-12);
        EXPECT_EQ(f.alts.size(), c.alt ? 1u : 0u);
        // On a tie the second direction wins, so a square tube has za along z.
        EXPECT_EQ(*f.za, c.H >= c.W ? V3(0, 0, 1) : V3(0, 1, 0));
    }
    Found f;
    // A section direction (u, v) becomes (0, u, v) in space, since the member runs along x. The
    // first argument pair sets ya and the second za.
    _set_axes(f, {0, 1}, {-1, 0});
    EXPECT_EQ(*f.ya, V3(0, 0, 1));
    EXPECT_EQ(*f.za, V3(0, -1, 0));
}

// ---------------------------------------------------------------------------
// Fillets

TEST(Fillets, CylindersAlongTheMember) {
    const TopoDS_Shape box = shapes::box(0, 0, 0, 100, 100, 100);
    // A minimal cylinder face. The same point serves as p and c, and the area A carries the angle
    // the face covers, because A = angle x R x length.
    auto cyl = [](double R, const V3& ax, const V3& p, double A) {
        FaceRec r;
        r.type = Surf::Cyl;
        r.R = R;
        r.ax = ax.normalized();
        r.p = p;
        r.c = p;
        r.A = A;
        return r;
    };
    // The point's position decides the kind: inside the solid means a convex rounding (toe),
    // outside means a concave fillet (root).
    const V3 in(50, 50, 50), edge(50, 0, 50), out(50, -20, 50);
    // The radii 60 and 60.01, and 0.3 and 0.29, stand on either side of the accepted range. The
    // cylinder of radius 5 tilted by 2 degrees is not along the member and is dropped, while the
    // one along -EX counts: direction along the axis is irrelevant.
    const Census c = {cyl(60.0, EX, in, std::numbers::pi / 2 * 60 * 100), cyl(60.01, EX, in, 1), cyl(0.3, EX, out, 1), cyl(0.29, EX, out, 1),
                      cyl(5, V3(1, std::tan(2 * std::numbers::pi / 180), 0), out, 1), cyl(7, -EX, edge, 1), cyl(10, EX, in, std::numbers::pi / 2 * 10 * 100),
                      cyl(5, EX, in, std::numbers::pi * 5 * 100)};
    const Fillets f = axial_cylinders(box, c, 100);
    EXPECT_EQ(f.roots, (std::vector<double>{0.3, 7}));  // a point on the boundary counts as a root
    ASSERT_EQ(f.toes.size(), 3u);
    EXPECT_EQ(f.toes[0].R, 60.0);
    // The face area of pi/2 x 10 x 100 divided by radius and length gives a right angle, so the
    // toe removes one corner, 100 x (1 - pi/4) = 21.5 mm2. The next toe covers a half turn and
    // counts as two corners of radius 5.
    EXPECT_NEAR(f.toes[1].area, 100 * (1 - std::numbers::pi / 4), 1e-9);
    EXPECT_NEAR(f.toes[2].area, 2 * 25 * (1 - std::numbers::pi / 4), 1e-9);
    // Without a length the covered angle cannot be worked out; the toes are still listed, with an
    // area of 0.
    for (const Toe& t : axial_cylinders(box, c, 0).toes) EXPECT_EQ(t.area, 0.0);
    EXPECT_TRUE(axial_cylinders(box, Census{}, 100).roots.empty());
    // Of an extruded angle: the root fillet, and a rounded leg tip as a toe.
    const shapes::Outline l = shapes::l_section(80, 60, 8);
    std::vector<double> r = shapes::radii_at(l, 9);
    // Rounds one corner of a leg tip that radii_at leaves sharp, so the solid has one concave and
    // one convex cylinder with different radii.
    r[2] = 4;
    const TopoDS_Shape angle = shapes::extrude(l.pts, 500, r);
    const Fillets fa = axial_cylinders(angle, face_census(angle), 500);
    EXPECT_EQ(fa.roots.size(), 1u);
    EXPECT_NEAR(fa.roots[0], 9, 1e-9);
    ASSERT_EQ(fa.toes.size(), 1u);
    EXPECT_NEAR(fa.toes[0].R, 4, 1e-9);
    EXPECT_NEAR(fa.toes[0].area, 16 * (1 - std::numbers::pi / 4), 1e-6);
}

// A 100 x 100 square whose corner at (100, 100) is a fillet of radius 20
// written as n flat facets (its straight sides with a point halfway).
Poly faceted_corner(int n, bool cw = false) {
    Poly p = {{0, 0}, {50, 0}, {100, 0}};
    // The n + 1 points run from (100, 80) to (80, 100) and lie exactly on the circle, so the
    // radius of 20 can be recovered exactly from flat facets.
    for (int k = 0; k <= n; ++k) p.push_back({80 + 20 * std::cos(std::numbers::pi / 2 * k / n), 80 + 20 * std::sin(std::numbers::pi / 2 * k / n)});
    p.push_back({0, 100});
    p.push_back({0, 50});
    if (cw) std::reverse(p.begin(), p.end());
    return p;
}

TEST(Fillets, FacetChains) {
    // Six facets turn by 7.5 degrees at both ends and 15 at the five points between, 90 in all.
    // The expected area is that of the true arc, 400 x (1 - pi/4) = 85.8 mm2, not that of the
    // polygon.
    const Fillets six = facet_arcs(faceted_corner(6));
    EXPECT_TRUE(six.roots.empty());
    ASSERT_EQ(six.toes.size(), 1u);
    EXPECT_NEAR(six.toes[0].R, 20, 1e-9);
    EXPECT_NEAR(six.toes[0].area, 400 * (1 - std::numbers::pi / 4), 1e-9);
    EXPECT_EQ(facet_arcs(faceted_corner(6, true)).toes.size(), 1u);  // with the outline, either way round
    // Few facets are a fillet as well (two of a right angle turn 22.5, 45
    // and 22.5 degrees); one is a chamfer.
    for (const int n : {2, 3, 4, 24}) {
        SCOPED_TRACE(n);
        const Fillets few = facet_arcs(faceted_corner(n));
        ASSERT_EQ(few.toes.size(), 1u);
        EXPECT_NEAR(few.toes[0].R, 20, 1e-9);
        EXPECT_NEAR(few.toes[0].area, 400 * (1 - std::numbers::pi / 4), 1e-9);
    }
    // The same corner cut by one flat from (100, 80) to (80, 100): two turns of 45 degrees and a
    // single edge between them.
    EXPECT_TRUE(
        facet_arcs(Poly{{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 80}, {80, 100}, {50, 100}, {0, 100}, {0, 50}})
            .toes.empty());
    EXPECT_TRUE(facet_arcs(shapes::ngon(12, 50)).toes.empty());  // every corner qualifies: no start
    EXPECT_TRUE(facet_arcs(shapes::ngon(12, 50)).roots.empty());
    // Turns of 45 degrees are not enough by themselves: here the edges alternate between lengths 1
    // and 1.41.
    EXPECT_TRUE(facet_arcs(Poly{{0, 0}, {1, 0}, {2, 1}, {2, 2}, {1, 3}, {0, 3}, {-1, 2}}).toes.empty());
    // A concave fillet (a root) in a counter-clockwise outline.
    Poly r2 = {{0, 0}, {100, 0}, {100, 20}, {40, 20}};
    // The arc is centred on (40, 40). The loop supplies the five inner points, as (40, 20) is
    // already there and (20, 40) follows; including k = 0 or 6 would repeat a point.
    for (int k = 1; k < 6; ++k) r2.push_back({40 - 20 * std::sin(std::numbers::pi / 2 * k / 6), 40 - 20 * std::cos(std::numbers::pi / 2 * k / 6)});
    r2.push_back({20, 40});
    r2.push_back({20, 100});
    r2.push_back({0, 100});
    const Fillets rf = facet_arcs(r2);
    ASSERT_EQ(rf.roots.size(), 1u);
    EXPECT_NEAR(rf.roots[0], 20, 1e-9);
    EXPECT_TRUE(rf.toes.empty());
    EXPECT_NEAR(corner_area(10, std::numbers::pi / 2), 100 * (1 - std::numbers::pi / 4), 1e-12);
    // An angle of 1.75 rad is about 100 degrees, a little more than a right angle, and is already
    // counted as two rounded corners.
    EXPECT_NEAR(corner_area(5, 1.75), 2 * 25 * (1 - std::numbers::pi / 4), 1e-12);
    // The radii as the note lists them: each text once, ascending.
    const std::pair<std::vector<double>, const char*> lists[] = {
        {{4.96, 5.04, 5.06}, "5.0, 5.1"}, {{12.04, 6.0, 11.96}, "6.0, 12.0"}, {{20.0}, "20.0"}};
    for (const auto& [radii, text] : lists) EXPECT_EQ(_radii_text(radii), text);
}

// ---------------------------------------------------------------------------
// Catalogue identification

Found section(const char* code, double h, double b, double tw, double tf, double area, std::optional<double> root = std::nullopt) {
    Found f(QString::fromLatin1(code));
    f.h = h;
    f.b = b;
    f.tw = tw;
    f.tf = tf;
    f.extra.section_area = area;
    f.extra.root_r = root;
    return f;
}

TEST(Identify, CatalogueSections) {
    Found ipe = section("I", 200, 100, 5.6, 8.5, 2848, 12.0);
    // The second argument becomes the surface per metre: 700 mm of outline gives 0.7 m2/m. The
    // area of 2848 mm2 weighs 22.36 kg/m, but after a match the catalogue's 22.4 is kept.
    identify(ipe, 700);
    EXPECT_EQ(ipe.name, "IPE200");
    EXPECT_EQ(ipe.r, 12);
    EXPECT_EQ(ipe.kgm, 22.4);
    EXPECT_TRUE(ipe.warnings.isEmpty());
    EXPECT_EQ(ipe.extra.tapered, false);
    EXPECT_NEAR(ipe.surface, 0.7, 1e-15);
    ASSERT_TRUE(ipe.cat);
    Found ipe6 = section("I", 200, 100, 5.6, 8.5, 2848, 6.0);
    identify(ipe6, 0);
    // A measured radius that clearly disagrees replaces the catalogue's and is reported. The next
    // case, 12.4 against 12, is close enough to pass without a note.
    EXPECT_EQ(ipe6.warnings, QStringList{"NOTE: root radius 6.0 measured on the section instead of the catalog 12"});
    EXPECT_EQ(ipe6.r, 6.0);
    Found ipe12 = section("I", 200, 100, 5.6, 8.5, 2848, 12.4);
    identify(ipe12, 0);
    EXPECT_TRUE(ipe12.warnings.isEmpty());
    Found heb = section("I", 260, 260, 10, 17.5, 11840);
    identify(heb, 0);
    EXPECT_EQ(heb.name, "HEB260");  // before HD 260 x 93.0, which has the same numbers
    // Within the one bound nc1_step's witness holds the written row by
    // (6 %), a NOTE.
    struct W {
        double area;
        const char* line;
    };
    // The modelled weight is area x 0.00785: 3440 gives 27.00, which is 3.1 % above 26.2. Both
    // rows still match, and kgm takes the catalogue value while the note records the difference.
    const W weights[] = {
        {3440, "NOTE: modelled kg/m 27.00 differs from the catalog 26.2 for IPN200 (+3.1%)"},
        {3480, "NOTE: modelled kg/m 27.32 differs from the catalog 26.2 for IPN200 (+4.3%)"},
    };
    for (const auto& w : weights) {
        Found ipn = section("I", 200, 90, 7.5, 11.3, w.area, 2.0);
        ipn.extra.sloped = 0.14;  // the flanges measured sloping, as an IPN's do
        identify(ipn, 0);
        EXPECT_EQ(ipn.name, "IPN200");
        // No root-radius line: IPN is tapered. No toe radius measured: the
        // model's toes are square.
        EXPECT_EQ(ipn.warnings, (QStringList{"NOTE: the model's toes are square (the catalog's toe radius r2 4.5 is not "
                                             "modelled); the rebuild leaves it out as well",
                                             base::to_q(w.line)}));
        EXPECT_EQ(ipn.kgm, 26.2);
        EXPECT_EQ(ipn.extra.tapered, true);
    }
    // The same section measured with parallel flanges is no IPN, nor any row
    // of a sloped series: it keeps its own figures (here ISMB 200's height,
    // width and web, a tenth thicker in the flange).
    for (const auto& [tf, area] : {std::pair{11.3, 3440.0}, std::pair{10.4, 3080.0}}) {
        Found flat = section("I", 200, tf == 11.3 ? 90 : 100, tf == 11.3 ? 7.5 : 5.7, tf, area);
        identify(flat, 0);
        EXPECT_FALSE(flat.cat) << flat.name.toStdString();
        EXPECT_EQ(flat.tf, tf);
        EXPECT_TRUE(flat.name.startsWith("I200*")) << flat.name.toStdString();
    }
    Found l = section("L", 60, 50, 10, 10, 1000);
    identify(l, 0);
    EXPECT_EQ(l.name, "L60*50*10");
    EXPECT_EQ(l.warnings, QStringList{"NOTE: profile not in the catalog; dimensions fitted to the section (L60*50*10)"});
    EXPECT_FALSE(l.cat);
    EXPECT_FALSE(l.extra.tapered);
    EXPECT_EQ(nc1_name("HE 240 B"), "HEB240");
    // In an angle's name the x between dimensions becomes a star, while the x before the weight in
    // "IPE750x134" stays; spaces are dropped in both.
    EXPECT_EQ(nc1_name("L 80x80x8"), "L80*80*8");
    EXPECT_EQ(nc1_name("IPE 750 x 134"), "IPE750x134");
    // Sloped flanges by series: the listed ones, every "IS" series and the
    // JIS channels (not the JIS H sections).
    for (const auto& [series, sloped] : std::vector<std::pair<const char*, bool>>{{"ISMC", true},
                                                                                  {"ISMB", true},
                                                                                  {"JISC", true},
                                                                                  {"JISH", false},
                                                                                  {"IPN", true},
                                                                                  {"IPE", false},
                                                                                  {"HEB", false}})
        EXPECT_EQ(is_tapered_series(series), sloped) << series;
}

TEST(Identify, UnequalAnglesMatchWhicheverLegComesFirst) {
    Found l = section("L", 40, 25, 4, 4, 246);
    identify(l, 0);
    EXPECT_EQ(l.name, "L40*25*4");
    EXPECT_EQ(l.h, 40);
    EXPECT_EQ(l.b, 25);
}

// Puts the built-in rows back in the destructor, which also runs when an assertion ends the test
// early. Without it the replaced table would stay in force for later tests in the same process.
class WithRows : public ::testing::Test {
protected:
    ~WithRows() override { profiles::core::detail::obnov_riadky(); }
};

TEST_F(WithRows, LoosePassOfTeesAndRowsWithoutNumbers) {
    // Static storage keeps the rows alive after the test body has returned, until the fixture's
    // destructor has restored the table.
    static const profiles::core::Riadok rows[] = {
        {"T", "T 100", "EN 10055", 100.0, 100.0, 11.0, 11.0, 11.0, 5.5, 20.9, 16.4},
        {"T", "T 120", "EN 10055", 120.0, 120.0, std::nullopt, 13.0, 13.0, 6.5, 29.6, 23.2},
    };
    profiles::core::detail::nahrad_riadky(rows);
    // An area 3 % above the row's 20.9 cm2 gives 16.9 kg/m against 16.4 and must still find the T
    // 100.
    Found t = section("T", 100, 100, 11, 11, 2090 * 1.03);
    identify(t, 0);
    EXPECT_EQ(t.name, "T100");
    EXPECT_EQ(t.extra.tapered, true);
    Found t120 = section("T", 120, 120, 13, 13, 2960);
    identify(t120, 0);
    EXPECT_EQ(t120.name, "T120*120*13");  // the row without a web thickness is no match
    EXPECT_FALSE(t120.cat);
}

TEST_F(WithRows, WithoutCatalogue) {
    profiles::core::detail::nahrad_riadky({});
    EXPECT_TRUE(catalog().empty());
    // The fitted name rounds to two decimals and drops trailing zeros: 200.004 becomes 200 and
    // 8.499 becomes 8.5, while 5.61 stays.
    Found i = section("I", 200.004, 99.998, 5.61, 8.499, 2900);
    identify(i, 0);
    EXPECT_EQ(i.name, "I200*100*5.61*8.5");
    EXPECT_EQ(i.warnings, QStringList{"NOTE: profile not in the catalog; dimensions fitted to the section (I200*100*5.61*8.5)"});
    EXPECT_NEAR(i.kgm, 2900 * profiles::core::HUSTOTA_KG_MM2_M, 1e-12);
}

TEST(Identify, FittedNames) {
    // Thicknesses of 6 and 6.04 merge into one figure, 6 and 6.1 do not. SHS needs equal sides and
    // equal walls; equal sides with walls of 5 and 6 give an RHS with both written out. Plates are
    // named thickness first, though h holds the width. The checks after the loop use positions 6
    // and 9, so new rows belong at the end.
    struct Case { Found f; const char* name; } cases[] = {
        {section("U", 123, 45, 6.0, 6.04, 1000), "U123*45*6"},
        {section("U", 123, 45, 6.0, 6.1, 1000), "U123*45*6*6.1"},
        {section("T", 77, 55, 5, 6, 700), "T77*55*5*6"},
        {section("M", 100, 100, 4.998, 5.003, 1900), "SHS100*5"},
        {section("M", 100, 100, 5, 6, 2000), "RHS100*100*5*6"},
        {section("M", 200, 100, 8, 8, 4500), "RHS200*100*8"},
        {section("RO", 48.305, 48.305, 3.198, 3.198, 450), "CHS48.3*3.2"},
        {section("RO", 48.35, 48.35, 3.198, 3.198, 450), "CHS48.35*3.2"},
        {section("RU", 20.004, 20.004, 0, 0, 314), "RD20"},
        {section("B", 199.996, 10.002, 0, 0, 2000), "PL10*200"},
    };
    for (auto& c : cases) {
        identify(c.f, 0);
        EXPECT_EQ(c.f.name, base::to_q(c.name));
    }
    // Surface follows from the rounded diameter 48.3, not the measured 48.305, and needs no
    // outline length: identify was given 0.
    EXPECT_NEAR(cases[6].f.surface, std::numbers::pi * 48.3 / 1000, 1e-15);
    EXPECT_TRUE(cases[6].f.warnings.isEmpty());
    EXPECT_EQ(cases[9].f.kgm, 10 * 200 * profiles::core::HUSTOTA_KG_MM2_M);
    // Two faces of 200 mm make 0.4 m2/m; the 10 mm edges are not counted.
    EXPECT_EQ(cases[9].f.surface, 0.4);
    // A section area of 1000 mm² weighs 7.85 kg/m before a catalogue value.
    Found m = section("M", 60, 40, 3, 3, 1000);
    identify(m, 0);
    EXPECT_NEAR(m.kgm, 7.85, 1e-12);
}

// ---------------------------------------------------------------------------
// DSTV part frame

Found framed(const char* code, const V3& ya, const V3& za, int web_at = 0, std::pair<int, int> corner = {0, 0}) {
    Found f(QString::fromLatin1(code));
    f.xa = EX;
    f.ya = ya;
    f.za = za;
    f.web_at = web_at;
    f.corner = corner;
    f.shape0 = shapes::box(0, -50, 0, 1000, 50, 200);
    return f;
}

TEST(Frame, ClosestProperOrientation) {
    struct Case {
        Found f;
        int n_alt;
        double score;
        AxisTriple chosen;
    } cases[] = {
        {framed("I", V3(0, 1, 0), V3(0, 0, 1)), 4, 3.0, {EX, V3(0, 1, 0), V3(0, 0, 1)}},
        {framed("I", V3(0, 0, 1), V3(0, -1, 0)), 4, 1.0, {EX, V3(0, 0, 1), V3(0, -1, 0)}},
        {framed("B", V3(0, 0, -1), V3(0, 1, 0)), 4, 1.0, {EX, V3(0, 0, -1), V3(0, 1, 0)}},
        {framed("U", V3(0, -1, 0), V3(0, 0, 1), 1), 2, -1.0, {EX, V3(0, -1, 0), V3(0, 0, -1)}},
        {framed("L", V3(0, 1, 0), V3(0, 0, 1), 0, {1, 1}), 1, -1.0, {-EX, V3(0, 1, 0), V3(0, 0, -1)}},
        {framed("T", V3(0, 1, 0), V3(0, 0, 1)), 2, 3.0, {EX, V3(0, 1, 0), V3(0, 0, 1)}},
    };
    for (auto& c : cases) {
        const Canon k = canonicalize(c.f, M3::Identity());
        EXPECT_EQ(k.n_alt, c.n_alt) << c.f.code.toStdString();
        EXPECT_NEAR(k.world_score, c.score, 1e-12) << c.f.code.toStdString();
        for (int r = 0; r < 3; ++r) EXPECT_LT((k.R.row(r).transpose() - c.chosen[size_t(r)]).norm(), 1e-12) << c.f.code.toStdString();
        // Whatever the orientation, the part is moved so that it starts at x = 0, is centred in y
        // and rests on z = 0.
        EXPECT_NEAR(k.lo[0], 0, 1e-6);
        EXPECT_NEAR(k.lo[1], -k.ext[1] / 2, 1e-6);
        EXPECT_NEAR(k.lo[2], 0, 1e-6);
        EXPECT_NEAR((k.hi - k.lo - k.ext).norm(), 0, 1e-9);
    }
    // A solid already in the DSTV frame comes back where it was.
    Found f = framed("I", V3(0, 1, 0), V3(0, 0, 1));
    const Canon k = canonicalize(f, M3::Identity());
    EXPECT_LT(k.t.norm(), 1e-6);
    // An equal-leg angle has two; a square hollow section eight.
    Found eq = framed("L", V3(0, 1, 0), V3(0, 0, 1), 0, {1, 1});
    // The alternative doubles the choices: one becomes two for the angle, and four become eight
    // for the square tube below.
    eq.alts.push_back({V3(0, 0, 1), V3(0, 1, 0), 0, {1, 1}});
    EXPECT_EQ(canonicalize(eq, M3::Identity()).n_alt, 2);
    Found shs = framed("M", V3(0, 1, 0), V3(0, 0, 1));
    shs.alts.push_back({V3(0, 0, 1), V3(0, 1, 0), 0, {0, 0}});
    EXPECT_EQ(canonicalize(shs, M3::Identity()).n_alt, 8);
    // Round sections: the missing axes are completed; the bar lies at y = 0, z = R.
    Found rod(QStringLiteral("RU"));
    rod.xa = EX;
    rod.shape0 = shapes::xtube(10, 0, 300);
    // Works on the Found itself: the axes missing from the rod are written back into it, as the
    // next checks show.
    const Canon kr = canonicalize(rod, M3::Identity());
    EXPECT_EQ(*rod.ya, V3(0, 1, 0));
    EXPECT_EQ(*rod.za, V3(0, 0, 1));
    EXPECT_EQ(kr.n_alt, 4);
    EXPECT_NEAR(kr.hi[2], 20, 1e-6);
    EXPECT_NEAR(kr.lo[1], -10, 1e-6);
    // No admissible orientation.
    for (Found bad : {framed("L", V3(0, 1, 0), V3(0, 0, 1)), framed("U", V3(0, 1, 0), V3(0, 0, 1)), framed("I", EX, V3(0, 0, 1))}) {
        try {
            canonicalize(bad, M3::Identity());
            FAIL() << bad.code.toStdString();
        } catch (const Reject& e) {
            EXPECT_EQ(e.reason(), "no proper orientation fits the profile constraints");
        }
    }
    EXPECT_TRUE(_right(EX, V3(0, 1, 0), V3(0, 0, 1)));
    EXPECT_FALSE(_right(EX, V3(0, 1, 0), V3(0, 0, -1)));
}

TEST(Frame, TiesWithinTheTolerance) {
    // A quarter turn about x and a hair more: (x, y, z) and (x, -y, -z)
    // score 1 -+ 2.5e-10; the later one is not 1e-9 better, so the first stays.
    Found f = framed("I", V3(0, 1, 0), V3(0, 0, 1));
    // The scores are 1 - 2a and 1 + 2a, 5e-10 apart. Without the tolerance such rounding noise
    // would decide which way up the part is written.
    const double a = 1.25e-10;
    M3 R0;
    R0 = Eigen::AngleAxisd(std::numbers::pi / 2 + a, EX).toRotationMatrix();
    const Canon k = canonicalize(f, R0);
    EXPECT_EQ(k.n_alt, 4);
    EXPECT_LT((k.R.row(1).transpose() - V3(0, 1, 0)).norm(), 1e-12);
}

}  // namespace

}  // namespace classify_test
