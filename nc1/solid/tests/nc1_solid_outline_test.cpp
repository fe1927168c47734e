// The outline of a face at a depth and what decides it: vanished edges,
// the vertex rules (steps, arcs, short edges), the repair of backwards
// edges, wires; the reach and wedge of bevel columns; twist and arc
// records; the inside-out test, giving up bevels and the notes.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include <TopExp_Explorer.hxx>

#include "nc1/solid/solid.hpp"
#include "nc1/solid/tests/solid_spec_fixture.hpp"

namespace nc1_solid_outline_test {

using namespace nc1::solid;
using namespace solid_fixture;

using nc1::interpreter::Bev;
using nc1::interpreter::Facet;
using nc1::interpreter::Facets;

namespace {

double nc1_solid_outline_tand(double deg) { return std::tan(deg * std::numbers::pi / 180.0); }

void nc1_solid_outline_expect_xy(const XY& got, const XY& want, double tol = 1e-9) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
}

// ---------------------------------------------------------------------------
// Reach and wedge

TEST(Nc1SolidBevelMeasures, ReachAndWedgeOfBevelColumns) {
    struct Case {
        const char* what;
        double t;
        Bev bev;
        double reach, wedge;
    };
    const Case cases[] = {
        {"square 0.01", 10, nc1::interpreter::plain_bevel(0.01), 0.0, 0.0},
        {"plain 30", 10, nc1::interpreter::plain_bevel(30), 10 * nc1_solid_outline_tand(30), 50 * nc1_solid_outline_tand(30)},
        {"plain -30 on 12", 12, nc1::interpreter::plain_bevel(-30), 12 * nc1_solid_outline_tand(30), 72 * nc1_solid_outline_tand(30)},
        {"plain 45", 10, nc1::interpreter::plain_bevel(45), 10, 50},
        {"plain 90 clamps at 89.9", 10, nc1::interpreter::plain_bevel(90), 10 * nc1_solid_outline_tand(89.9), 50 * nc1_solid_outline_tand(89.9)},
        {"facet 60 kink 4", 10, Bev{60, Facets{{60, 4}}, 10}, 4 * nc1_solid_outline_tand(60), 8 * nc1_solid_outline_tand(60)},
        {"facet -60 kink 4", 10, Bev{-60, Facets{{-60, 4}}, 10}, 6 * nc1_solid_outline_tand(60), 18 * nc1_solid_outline_tand(60)},
        {"two facets, the larger wedge", 10, Bev{-45, Facets{{30, 6}, {-45, 8}}, 10}, 6 * nc1_solid_outline_tand(30), 18 * nc1_solid_outline_tand(30)},
        {"empty facet list", 10, Bev{45, Facets{}, 10}, 0.0, 0.0},
        {"facet of angle 0", 10, Bev{0, Facets{{0, 5}}, 10}, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        nc1::interpreter::SolidSpec s = section("B", 100, 50, c.t, 0, 0);
        SolidBuilder sb(s);
        EXPECT_NEAR(sb._edge_reach("v", c.bev), c.reach, 1e-9) << c.what;
        EXPECT_NEAR(sb._edge_wedge("v", c.bev), c.wedge, 1e-9) << c.what;
    }
}

// ---------------------------------------------------------------------------
// Vanished edges

// A plate of k tents on its top: every tent rises at 45 degrees to a flat
// 2 mm wide at y = 4 and falls again; the tents stand 12 mm apart on the
// line y = 0 above the body (y -10 .. 0).
struct Tents {
    Pts body;
    std::vector<Edge2D> hr;
    std::vector<int> flats, ups, downs;
};
Tents tents(int k) {
    Tents T;
    const double W = 12.0 * k + 10;
    T.body = {pt(0, -10), pt(W, -10), pt(W, 0)};
    for (int j = 0; j < k; ++j) {
        const double X = W - 5 - 12.0 * j;
        T.body.push_back(pt(X, 0));
        T.ups.push_back(int(T.body.size()) - 1);
        T.body.push_back(pt(X - 4, 4));
        T.flats.push_back(int(T.body.size()) - 1);
        T.body.push_back(pt(X - 6, 4));
        T.downs.push_back(int(T.body.size()) - 1);
    }
    T.body.push_back(pt(0, 0));
    T.hr = edges_2d(T.body);
    return T;
}

// The AK lines with the slopes of the tents moved inwards by d.
SideLines tent_lines(const Tents& T, double d) {
    SideLines out;
    const size_t n = T.body.size();
    for (size_t i = 0; i < n; ++i) {
        const Pt& a = T.body[i];
        const Pt& z = T.body[(i + 1) % n];
        const double dx = z.x - a.x, dy = z.y - a.y, l = std::hypot(dx, dy);
        SideLine ln{-dy / l, dx / l, 0.0};  // left normal: into the material
        ln.c = ln.a * a.x + ln.b * a.y;
        const bool slope = std::count(T.ups.begin(), T.ups.end(), int(i)) || std::count(T.downs.begin(), T.downs.end(), int(i));
        if (slope) ln.c += d;
        out.push_back(ln);
    }
    return out;
}

TEST(Nc1SolidVanishing, FlatsBetweenConvergingSlopes) {
    // Slopes moved by d: a flat's offset runs 2 - 2 d sqrt 2 long.
    const double d_gone = 1.5 / std::sqrt(2.0);
    {
        const Tents T = tents(3);
        EXPECT_TRUE(SolidBuilder::_dead_edges(T.body, tent_lines(T, 0.5 / std::sqrt(2.0)), T.hr).empty());
        const DeadSet dead = SolidBuilder::_dead_edges(T.body, tent_lines(T, d_gone), T.hr);
        DeadSet want(T.flats.begin(), T.flats.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(dead, want);
        // A steep bevel on a slope keeps its flat; that flat's offset then
        // runs backwards, the outline without the others would cross itself,
        // and no flat vanishes at all.
        std::vector<bool> steep(T.body.size(), false);
        steep[size_t(T.ups[1])] = true;
        EXPECT_TRUE(SolidBuilder::_dead_edges(T.body, tent_lines(T, d_gone), T.hr, &steep).empty());
        const Tents one = tents(1);
        std::vector<bool> st1(one.body.size(), false);
        st1[size_t(one.ups[0])] = true;
        EXPECT_EQ(SolidBuilder::_dead_edges(one.body, tent_lines(one, d_gone), one.hr), DeadSet{one.flats[0]});
        EXPECT_TRUE(SolidBuilder::_dead_edges(one.body, tent_lines(one, d_gone), one.hr, &st1).empty());
        // A flat whose neighbour has no side line never vanishes.
        SideLines gap = tent_lines(T, d_gone);
        gap[size_t(T.downs[0])].reset();
        const DeadSet no_line = SolidBuilder::_dead_edges(T.body, gap, T.hr);
        EXPECT_EQ(std::count(no_line.begin(), no_line.end(), T.flats[0]), 0);
    }
    // The offset exactly at zero length vanishes; 1e-6 mm long does not.
    {
        const Tents T = tents(1);
        const double d0 = 1.0 / std::sqrt(2.0);
        SideLines exact = tent_lines(T, 0);
        // Slope lines through (X - 5, 4): the flat's ends meet there.
        const double X = 12.0 + 10 - 5;
        for (int i : {T.ups[0], T.downs[0]}) exact[size_t(i)]->c = exact[size_t(i)]->a * (X - 5) + exact[size_t(i)]->b * 4;
        EXPECT_EQ(SolidBuilder::_dead_edges(T.body, exact, T.hr), DeadSet{T.flats[0]});
        SideLines longer = exact;
        longer[size_t(T.downs[0])]->c -= 1e-6 * std::sqrt(2.0) / 2;  // the flat 1e-6 longer
        EXPECT_TRUE(SolidBuilder::_dead_edges(T.body, longer, T.hr).empty());
        (void)d0;
    }
    // Twelve candidates vanish; thirteen give none (before any steep filter).
    {
        const Tents T12 = tents(12);
        EXPECT_EQ(SolidBuilder::_dead_edges(T12.body, tent_lines(T12, d_gone), T12.hr).size(), 12u);
        const Tents T13 = tents(13);
        EXPECT_TRUE(SolidBuilder::_dead_edges(T13.body, tent_lines(T13, d_gone), T13.hr).empty());
    }
    // Slopes moved so far that the tents and the body above y = -10 are
    // eaten: the outline would turn over; nothing vanishes.
    {
        const Tents T = tents(1);
        SideLines lines = tent_lines(T, d_gone);
        lines[size_t(T.body.size() - 1)]->c += 40;  // top-left edge far below the bottom
        lines[2]->c += 40;                           // right side far to the left
        EXPECT_FALSE(SolidBuilder::_collapse_ok(T.body, lines, DeadSet{T.flats[0]}));
    }
    // Fewer than four points: never.
    {
        const Pts tri{pt(0, 0), pt(10, 0), pt(5, 5)};
        const SideLines l{SideLine{0, 1, 0}, SideLine{-1, -1, -10}, SideLine{1, -1, 0}};
        EXPECT_TRUE(SolidBuilder::_dead_edges(tri, l, edges_2d(tri)).empty());
    }
}

// A 10 mm plate with one tent whose slopes are bevelled -45 degrees: at
// depth tau they lie tau inwards, and the 2 mm flat vanishes from depth
// 1 / sqrt 2 on.
nc1::interpreter::SolidSpec tent_plate() {
    nc1::interpreter::SolidSpec s = section("B", 30, 14, 10, 0, 0);
    s.faces.at("v").ak = {pt(0, 0), pt(30, 0), pt(30, 10), pt(26, 14, 0, -45), pt(24, 14), pt(20, 10, 0, -45),
                          pt(0, 10)};
    // Rows 3 and 5 start the slopes.
    s.faces.at("v").ak[3].bev = nc1::interpreter::plain_bevel(0);
    s.faces.at("v").ak[2].bev = nc1::interpreter::plain_bevel(-45);
    s.faces.at("v").ak[4].bev = nc1::interpreter::plain_bevel(-45);
    return s;
}

TEST(Nc1SolidVanishing, CachedPerDepthSlabAndClampAndDroppedWithThePlanes) {
    nc1::interpreter::SolidSpec s = tent_plate();
    SolidBuilder sb(s);
    EXPECT_TRUE(sb._dead_at("v", 0.5, std::nullopt).empty());
    EXPECT_EQ(sb._dead_at("v", 2.0, std::nullopt), DeadSet{3});
    EXPECT_TRUE(sb._dead_seen.count("v"));
    // The same request is the same stored pair; the clamp flag is part of
    // the key.
    const auto* first = &sb._lines_dead("v", 2.0, std::nullopt);
    EXPECT_EQ(&sb._lines_dead("v", 2.0, std::nullopt), first);
    const size_t entries = sb._ld.size();
    sb._clamp_zone = true;
    sb._lines_dead("v", 2.0, std::nullopt);
    EXPECT_EQ(sb._ld.size(), entries + 1);
    sb._clamp_zone = false;
    // The outline: the flat is a point where the two slopes meet.
    const std::vector<Edge2D> ol = sb.outline("v", s.faces.at("v").ak, 2.0);
    ASSERT_EQ(ol.size(), 7u);
    nc1_solid_outline_expect_xy(ol[3].start, ol[3].end);
    nc1_solid_outline_expect_xy(ol[3].start, XY{25.0, 15.0 - 2.0 * std::sqrt(2.0)}, 1e-9);
    // An equal copy of the contour is not the face's own: no vanishing.
    const Pts copy = s.faces.at("v").ak;
    const std::vector<Edge2D> oc = sb.outline("v", copy, 2.0);
    EXPECT_GT(std::hypot(oc[3].end.x - oc[3].start.x, oc[3].end.y - oc[3].start.y), 1.0);
    // The event level where the flat goes.
    const std::vector<double> lv = sb._levels("v", 0, 10);
    EXPECT_TRUE(std::any_of(lv.begin(), lv.end(), [](double d) { return std::abs(d - 1 / std::sqrt(2.0)) < 1e-7; }));
    // Rebuilt planes empty the cache; a face switched off never vanishes
    // and is not added to the seen set again.
    sb._planes();
    EXPECT_TRUE(sb._ld.empty());
    sb._dead_off.insert("v");
    sb._dead_seen.clear();
    EXPECT_TRUE(sb._dead_at("v", 2.0, std::nullopt).empty());
    EXPECT_FALSE(sb._dead_seen.count("v"));
}

// ---------------------------------------------------------------------------
// Outline vertex rules

TEST(Nc1SolidOutline, PlainAndSquareFacesAreTheContour) {
    nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
    s.faces.at("v").ak = {pt(0, 0), pt(100, 0, 0, 30), pt(100, 50, 25), pt(50, 50), pt(0, 50)};
    SolidBuilder sb(s);
    const Pts& ak = s.faces.at("v").ak;
    const std::vector<Edge2D> plain = sb.outline("v", ak, 7.0, false);
    EXPECT_EQ(plain, edges_2d(ak));
    // Without bevels every vertex stays at its point at every depth.
    nc1::interpreter::SolidSpec q = s;
    q.faces.at("v").ak[1].bev = nc1::interpreter::plain_bevel(0);
    SolidBuilder sq(q);
    for (double tau : {0.0, 4.0, 10.0}) EXPECT_EQ(sq.outline("v", q.faces.at("v").ak, tau), edges_2d(q.faces.at("v").ak));
}

TEST(Nc1SolidOutline, StepBetweenCollinearEdges) {
    // The bottom edge split at x = 50: the right half bevelled so that its
    // line lies `off` mm inwards at depth 0 (plain bevel > 0 moves the edge
    // at depth 0 by t tan a).
    struct Case {
        const char* what;
        double off;
        bool plain;
        bool step;
    };
    const Case cases[] = {{"0.5 mm apart", 0.5, false, true},
                          {"0.3 mm apart", 0.3, false, false},
                          {"0.5 mm apart, plain", 0.5, true, false}};
    for (const Case& c : cases) {
        nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
        const double a = std::atan(c.off / 10) * 180 / std::numbers::pi;
        s.faces.at("v").ak = {pt(0, 0), pt(50, 0, 0, a), pt(100, 0), pt(100, 50), pt(0, 50)};
        SolidBuilder sb(s);
        const std::vector<Edge2D> ol = sb.outline("v", s.faces.at("v").ak, 0.0, true, std::nullopt, c.plain);
        if (c.step) {
            nc1_solid_outline_expect_xy(ol[0].end, XY{50, 0});
            nc1_solid_outline_expect_xy(ol[1].start, XY{50, c.off});
        } else {
            // Not a step: the lines meet far away (or the foot when parallel),
            // and the repair puts the backwards edge onto its line.
            EXPECT_EQ(ol[0].end, ol[1].start) << c.what;
        }
        EXPECT_EQ(ol.size(), 5u);
    }
    // A zero-width tooth (two edges on one line running opposite ways) is
    // never a step.
    nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
    s.faces.at("v").ak = {pt(0, 0), pt(100, 0), pt(100, 50), pt(60, 50), pt(60, 20, 0, 2.9), pt(60, 50), pt(0, 50)};
    SolidBuilder sb(s);
    const std::vector<Edge2D> ol = sb.outline("v", s.faces.at("v").ak, 0.0);
    EXPECT_EQ(ol[3].end, ol[4].start);
}

TEST(Nc1SolidOutline, BevelledLineAgainstAnArc) {
    // Plate with a round corner: the bottom edge (bevelled) runs into a
    // quarter circle of radius 20 about (80, 20).
    const auto plate_with = [](double bevel) {
        nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
        s.faces.at("v").ak = {pt(0, 0, 0, bevel), pt(80, 0, 20), pt(100, 20), pt(100, 50), pt(0, 50)};
        return s;
    };
    {
        // Square: the vertex stays at its point.
        nc1::interpreter::SolidSpec s = plate_with(0);
        SolidBuilder sb(s);
        nc1_solid_outline_expect_xy(sb.outline("v", s.faces.at("v").ak, 5.0)[1].start, XY{80, 0});
    }
    {
        // A bevel moving the line 4 mm inwards at depth 0: the vertex slides
        // along the circle to where y = 4.
        nc1::interpreter::SolidSpec s = plate_with(std::atan(0.4) * 180 / std::numbers::pi);
        SolidBuilder sb(s);
        const XY v = sb.outline("v", s.faces.at("v").ak, 0.0)[1].start;
        nc1_solid_outline_expect_xy(v, XY{80 + std::sqrt(400 - 16 * 16), 4}, 1e-9);
        // The arc keeps its circle.
        EXPECT_EQ(sb.outline("v", s.faces.at("v").ak, 0.0)[1].circle, edges_2d(s.faces.at("v").ak)[1].circle);
    }
    // Beyond the wall a 45 degree bevel moves the right side outwards: it
    // passes 0.4 mm outside the quarter circle it touched (the point of the
    // line nearest the centre), or 0.6 mm (refused).
    nc1::interpreter::SolidSpec s = section("B", 100, 40, 10, 0, 0);
    s.faces.at("v").ak = {pt(0, 0), pt(100, 0, 0, 45), pt(100, 20, 20), pt(80, 40), pt(0, 40)};
    SolidBuilder sb(s);
    nc1_solid_outline_expect_xy(sb.outline("v", s.faces.at("v").ak, 10.4)[2].start, XY{100.4, 20}, 1e-9);
    try {
        sb.outline("v", s.faces.at("v").ak, 10.6);
        ADD_FAILURE() << "a line 0.6 mm off the circle";
    } catch (const BuildError& e) {
        EXPECT_STREQ(e.what(), "bevel next to an arc: line does not meet the circle");
    }
    // Between an arc and a square edge the vertex keeps its point.
    nc1_solid_outline_expect_xy(sb.outline("v", s.faces.at("v").ak, 10.4)[3].start, XY{80, 40});
}

TEST(Nc1SolidOutline, RepeatedPointNextToABevelledEdge) {
    // The top edge bevelled, its start written twice: the lines on either
    // side of the zero-length edge meet, and the edge stays a point.
    nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
    const double a = std::atan(0.3) * 180 / std::numbers::pi;  // 3 mm at depth 0
    s.faces.at("v").ak = {pt(0, 0), pt(100, 0), pt(100, 50), pt(100, 50, 0, a), pt(0, 50)};
    SolidBuilder sb(s);
    const std::vector<Edge2D> ol = sb.outline("v", s.faces.at("v").ak, 0.0);
    nc1_solid_outline_expect_xy(ol[2].start, XY{100, 47});
    nc1_solid_outline_expect_xy(ol[2].end, XY{100, 47});
    nc1_solid_outline_expect_xy(ol[3].start, XY{100, 47});
    const Built b = build_solid(s);
    EXPECT_TRUE(is_valid(b.shape));
    EXPECT_NEAR(volume(b.shape), 50000 - 0.5 * 100 * 0.3 * 100, 1e-6 * 50000);
}

// ---------------------------------------------------------------------------
// Repair of backwards edges, wires

TEST(Nc1SolidOutline, BackwardsEdgesGoOntoTheirOwnLine) {
    // A square 0..10 with edge 1 (x = 10) whose vertices came out swapped:
    // vertex 1 at y = 1, vertex 2 at y = -1 (the edge runs backwards).
    const Pts body{pt(0, 0), pt(10, 0), pt(10, 10), pt(0, 10)};
    const std::vector<Edge2D> hr = edges_2d(body);
    SideLines lines{SideLine{0, 1, 0}, SideLine{-1, 0, -10}, SideLine{0, -1, -10}, SideLine{1, 0, 0}};
    std::vector<std::optional<XY>> steps(4);
    {
        std::vector<XY> v{{0, 0}, {10, 1}, {10, -1}, {0, 10}};
        SolidBuilder::_stabilise(v, body, lines, hr, steps, {});
        nc1_solid_outline_expect_xy(v[1], XY{10, 0});
        nc1_solid_outline_expect_xy(v[2], XY{10, 10});
    }
    {
        // Frozen end (an end of a vanished edge) and a step vertex stay.
        std::vector<XY> v{{0, 0}, {10, 1}, {10, -1}, {0, 10}};
        SolidBuilder::_stabilise(v, body, lines, hr, steps, DeadSet{2});
        nc1_solid_outline_expect_xy(v[1], XY{10, 0});
        nc1_solid_outline_expect_xy(v[2], XY{10, -1});
        std::vector<std::optional<XY>> st(4);
        st[1] = XY{10, 1};
        std::vector<XY> w{{0, 0}, {10, 1}, {10, -1}, {0, 10}};
        SolidBuilder::_stabilise(w, body, lines, hr, st, {});
        nc1_solid_outline_expect_xy(w[1], XY{10, 1});
    }
}

TEST(Nc1SolidOutline, WiresLeaveOutPointsAndBridgeSteps) {
    nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
    SolidBuilder sb(s);
    const auto count = [](const TopoDS_Wire& w) {
        int n = 0;
        for (TopExp_Explorer ex(w, TopAbs_EDGE); ex.More(); ex.Next()) ++n;
        return n;
    };
    const std::vector<Edge2D> sq = edges_2d(s.faces.at("v").ak);
    EXPECT_EQ(count(sb.wire("v", sq, 3.0)), 4);
    // A step at vertex 1 bridged by one more edge; a vanished edge left out.
    std::vector<Edge2D> st = sq;
    st[0].end = {100, 0.5};
    EXPECT_EQ(count(sb.wire("v", st, 0.0)), 5);
    std::vector<Edge2D> five{{'L', {0, 0}, {100, 0}}, {'L', {100, 0}, {100, 50}}, {'L', {100, 50}, {100, 50}},
                             {'L', {100, 50}, {0, 50}}, {'L', {0, 50}, {0, 0}}};
    EXPECT_EQ(count(sb.wire("v", five, 0.0)), 4);
    // Placed at two depths the wires differ by the translation along en.
    const double v0 = volume(prism(face_of(sb.wire("v", sq, 0.0)), vec3(0, 10, 0)));
    const double v5 = volume(prism(face_of(sb.wire("v", sq, 5.0)), vec3(0, 10, 0)));
    EXPECT_NEAR(v0, v5, 1e-6);
}

// ---------------------------------------------------------------------------
// Twist and arc records

TEST(Nc1SolidSideRecords, TwistAndArcThresholds) {
    nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
    SolidBuilder sb(s);
    struct Twist {
        double z;  // corner 3 out of the plane z = 0
        bool recorded;
    };
    for (const Twist& c : {Twist{0.3, false}, Twist{0.31, true}, Twist{0.5, true}}) {
        sb._cur = WallRecords{};
        const Vec3 corners[] = {vec3(0, 0, 0), vec3(10, 0, 0), vec3(10, 10, 0), vec3(0, 10, c.z)};
        sb._twist("v", 4, corners);
        ASSERT_EQ(sb._cur.tw.contains({"v", 4}), c.recorded) << c.z;
        if (c.recorded) {
            EXPECT_NEAR(sb._cur.tw.at({"v", 4}).first, c.z, 1e-12);
            EXPECT_NEAR(sb._cur.tw.at({"v", 4}).second, 0.5 * (100 + std::sqrt(10000 + 200 * c.z * c.z)), 1e-9);
        }
    }
    // First three corners on one line: measured from the plane of the last
    // three; degenerate corners record nothing.
    sb._cur = WallRecords{};
    const Vec3 col[] = {vec3(0, 0, 0), vec3(5, 0, 0), vec3(10, 0, 0), vec3(10, 10, 0.4)};
    sb._twist("v", 1, col);
    EXPECT_FALSE(sb._cur.tw.contains({"v", 1}));  // corner 0 lies in the plane of 1, 2, 3
    const Vec3 same[] = {vec3(1, 1, 1), vec3(1, 1, 1), vec3(1, 1, 1), vec3(1, 1, 1)};
    sb._twist("v", 2, same);
    EXPECT_TRUE(sb._cur.tw.empty());

    // Arc of radius 20 whose start moved 20 degrees: 20 (1 - cos 10) =
    // 0.3038 mm, recorded; 19 degrees is 0.2743, not.
    const Circle2D c{0, 0, 20, true};
    const auto at = [](double deg) { return XY{20 * std::cos(deg * std::numbers::pi / 180), 20 * std::sin(deg * std::numbers::pi / 180)}; };
    sb._cur = WallRecords{};
    sb._arc_off("v", 3, c, at(0), at(90), at(20), at(90), 0, 10);
    ASSERT_TRUE(sb._cur.ar.contains({"v", 3}));
    const double sag = 20 * (1 - std::cos(10 * std::numbers::pi / 180));
    EXPECT_NEAR(sb._cur.ar.at({"v", 3}).first, sag, 1e-12);
    EXPECT_NEAR(sb._cur.ar.at({"v", 3}).second, 20 * std::numbers::pi / 2 * std::hypot(10, sag), 1e-9);
    sb._cur = WallRecords{};
    sb._arc_off("v", 3, c, at(0), at(90), at(19), at(90), 0, 10);
    EXPECT_TRUE(sb._cur.ar.empty());
    // Across -x: 179 and -179 degrees are 2 degrees apart.
    sb._cur = WallRecords{};
    sb._arc_off("v", 3, Circle2D{0, 0, 2000, true}, at(179), at(90), at(-179), at(90), 0, 10);
    ASSERT_TRUE(sb._cur.ar.contains({"v", 3}));
    EXPECT_NEAR(sb._cur.ar.at({"v", 3}).first, 2000 * (1 - std::cos(std::numbers::pi / 180)), 1e-9);
}

// ---------------------------------------------------------------------------
// Giving up bevels

TEST(Nc1SolidRelax, ChosenEdgesAndTheRowsTheyLeave) {
    // A hexagon-like plate: edges 0..5; reaches set by plain bevels.
    const auto plate = [](std::vector<double> bevels) {
        nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
        s.faces.at("v").ak = {pt(0, 0), pt(50, 0), pt(100, 0), pt(100, 50), pt(50, 50), pt(0, 50)};
        for (size_t i = 0; i < bevels.size(); ++i) s.faces.at("v").ak[i].bev = nc1::interpreter::plain_bevel(bevels[i]);
        return s;
    };
    struct Case {
        const char* what;
        std::vector<double> bevels;
        std::set<int> bad;
        bool cross;
        std::vector<int> relaxed;
    };
    const Case cases[] = {
        {"the most bevelled of an edge and its neighbours", {0, 10, 20, 0, 0, 0}, {1}, false, {2}},
        {"edge 0: a tie between n - 1 and 1 goes to n - 1", {0, 30, 0, 0, 0, 30}, {0}, false, {5}},
        {"two bad edges choosing one neighbour", {0, 0, 30, 0, 0, 0}, {1, 3}, false, {2}},
        {"a square edge between square neighbours", {0, 0, 0, 0, 30, 0}, {1}, false, {}},
        {"crossing without a culprit: the largest reach", {10, 0, 20, 0, 20, 0}, {}, true, {4}},
        {"nothing bevelled", {0, 0, 0, 0, 0, 0}, {}, true, {}},
    };
    for (const Case& c : cases) {
        nc1::interpreter::SolidSpec s = plate(c.bevels);
        s.faces.at("v").ak[2].role = 'A';  // a further item of the row stays
        SolidBuilder sb(s);
        const Trouble tr{c.bad, c.cross};
        EXPECT_EQ(sb._relax("v", 0, 10, &tr), !c.relaxed.empty()) << c.what;
        std::vector<int> got;
        if (const auto* rel = sb.relaxed.get("v"))
            for (const auto& [k, r] : *rel) got.push_back(k);
        EXPECT_EQ(got, c.relaxed) << c.what;
        for (int k : c.relaxed) {
            const Pt& row = s.faces.at("v").ak[size_t(k)];
            EXPECT_EQ(row.bev, nc1::interpreter::plain_bevel(0.0)) << c.what;
            const double reach = 10 * nc1_solid_outline_tand(c.bevels[size_t(k)]);
            EXPECT_NEAR(sb.relaxed.at("v").at(k).reach, reach, 1e-9) << c.what;
            EXPECT_NEAR(sb.relaxed.at("v").at(k).vol, 50 * 50 * nc1_solid_outline_tand(c.bevels[size_t(k)]), 1e-6) << c.what;
        }
        EXPECT_EQ(s.faces.at("v").ak[2].role, 'A') << c.what;
    }
    // A weld preparation loses its facets.
    nc1::interpreter::SolidSpec w = plate({0, 0, 0, 0, 0, 0});
    w.faces.at("v").ak[2].bev = Bev{-45, Facets{{30, 4}, {-45, 6}}, 10};
    SolidBuilder sw(w);
    const Trouble tr{{2}, false};
    EXPECT_TRUE(sw._relax("v", 0, 10, &tr));
    EXPECT_FALSE(w.faces.at("v").ak[2].bev.facets);
    EXPECT_NEAR(sw.relaxed.at("v").at(2).vol, 50 * 8, 1e-9);  // 0.5 * 4 * 4 * tan 45 along 50 mm
}

TEST(Nc1SolidRelax, InsideOutTestFlagsTheEdges) {
    // A 2 mm wide strip of 10 mm plate whose long edges carry -60 degree
    // bevels: their lines cross 0.58 mm deep and the outline turns over.
    // The repair of backwards edges would map it back onto the contour;
    // the turned-over outline is the trouble.
    nc1::interpreter::SolidSpec s = section("B", 100, 2, 10, 0, 0);
    s.faces.at("v").ak = {pt(0, 0, 0, -60), pt(100, 0), pt(100, 2, 0, -60), pt(0, 2)};
    SolidBuilder sb(s);
    const Trouble tr = sb._trouble("v", 0, 10);
    EXPECT_EQ(tr.bad, (std::set<int>{1, 3}));
    // A range outside the wall is clamped to it; a single depth has no slab.
    const Trouble none = sb._trouble("v", 10, 20);
    EXPECT_TRUE(none.bad.empty());
    EXPECT_FALSE(none.cross);
}

// ---------------------------------------------------------------------------
// Notes

TEST(Nc1SolidNotes, GoldenTexts) {
    nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
    SolidBuilder sb(s);
    EXPECT_TRUE(sb.relax_notes(1000).isEmpty());
    sb.relaxed["o"].insert_or_assign(3, Relaxed{3.46, 410.4});
    sb.relaxed["o"].insert_or_assign(5, Relaxed{1.2, 95.0});
    sb.relaxed["v"];  // an empty map gives no note
    const QString given_up =
        "weld preparation of 2 AK edge(s) of face o cut square (offset up to 3.5 mm: the bevel planes cross inside "
        "the part, the edge would vanish; at most 505 mm3 = %1 % of the part)";
    EXPECT_EQ(sb.relax_notes(250000), QStringList{"NOTE: " + given_up.arg("0.202")});
    EXPECT_EQ(sb.relax_notes(202160), QStringList{"APPROX: " + given_up.arg("0.250")});
    EXPECT_EQ(sb.relax_notes(0), QStringList{"APPROX: " + given_up.arg("inf")});

    SolidBuilder st(s);
    for (int i : {12, 3, 5, 0, 9, 7, 1}) st.stepped.insert_or_assign({"u", i}, 0.1 * i);
    EXPECT_EQ(st.relax_notes(1e6),
              QStringList{"NOTE: weld preparation changes between collinear AK edges of face u (7 vertex/vertices, "
                          "edge(s) 0, 1, 3, 5, 7, 9 ...; step up to 1.2 mm): each edge keeps its own cut plane and "
                          "the two offset lines are joined by a wall across the edge (the facet ends with its edge; "
                          "no original solid shows what the detailer's model does there)"});

    // Twisted faces of u, then o, then u again: u first; seven entries list
    // six indices and no mark. 504.5 mm3 is written 504.
    SolidBuilder tw(s);
    tw.twisted.insert_or_assign({"u", 2}, {0.5, 1009.0});
    tw.twisted.insert_or_assign({"o", 1}, {0.4, 10.0});
    for (int i : {8, 4, 6, 3, 5, 7}) tw.twisted.insert_or_assign({"u", i}, {0.35, 0.0});
    tw.arc_off.insert_or_assign({"v", 4}, {0.456, 100.0});
    tw.relaxed["v"].insert_or_assign(1, Relaxed{1.0, 1.0});
    const QStringList notes = tw.relax_notes(1e9);
    ASSERT_EQ(notes.size(), 4);
    EXPECT_TRUE(notes[0].startsWith("NOTE: weld preparation of 1 AK edge(s) of face v")) << notes[0].toStdString();
    EXPECT_EQ(notes[1],
              "NOTE: side face of 7 AK edge(s) of face u (edge(s) 2, 3, 4, 5, 6, 7) is not plane (up to 0.5 mm out "
              "of plane; the surface is ruled between the two outlines because the cut planes of the edge and of its "
              "neighbours do not meet in a common edge; at most 252 mm3 = 0.000 % of the part)");
    EXPECT_TRUE(notes[2].startsWith("NOTE: side face of 1 AK edge(s) of face o (edge(s) 1) is not plane (up to 0.4 mm"));
    EXPECT_EQ(notes[3],
              "NOTE: side face of 1 arc edge(s) of face v (edge(s) 4) is a ruled surface between two arcs of "
              "different extent where a cut plane meets the arc (up to 0.46 mm inside the cylinder; at most 23 mm3 "
              "= 0.000 % of the part)");
    SolidBuilder half(s);
    half.twisted.insert_or_assign({"u", 1}, {0.5, 2018.0});  // 504.5
    EXPECT_NE(half.relax_notes(1e9)[0].indexOf("at most 504 mm3"), -1);
}

}  // namespace

}  // namespace nc1_solid_outline_test
