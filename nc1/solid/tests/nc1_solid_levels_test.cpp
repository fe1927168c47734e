// Side lines of the cut planes at a depth, collinear neighbours and their
// gaps, and the depth levels of a wall (crossing, arc and event levels,
// the latter two over a stand-in for the wall stage's offset outline and
// vanished-edge test).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "nc1/solid/solid.hpp"
#include "nc1/solid/tests/solid_spec_fixture.hpp"

namespace nc1_solid_levels_test {

using namespace nc1::solid;
using namespace solid_fixture;

using nc1::interpreter::Bev;
using nc1::interpreter::Facets;

namespace {

double offset_angle(double off, double t = 10.0) { return std::atan(off / t) * 180 / std::numbers::pi; }

// The builder with the wall stage's two queries replaced: `path(tau)` is
// where the start of every edge lies at depth tau (throwing BuildError makes
// the depth unavailable), `dead(tau)` the vanished edges.
class Staged : public SolidBuilder {
public:
    using SolidBuilder::SolidBuilder;
    std::function<XY(double)> path = [](double) { return XY{0, 0}; };
    std::function<DeadSet(double)> dead = [](double) { return DeadSet{}; };
    int outlines = 0;
    int dead_queries = 0;
    std::vector<Slab> slabs;

    std::vector<Edge2D> outline(const QString& f, const Pts& body, double tau, bool, std::optional<Slab> sl,
                                bool) override {
        ++outlines;
        if (sl) slabs.push_back(*sl);
        const XY p = path(tau);
        (void)f;
        return std::vector<Edge2D>(body.size(), Edge2D{'L', p, p, std::nullopt});
    }
    DeadSet _dead_at(const QString&, double tau, std::optional<Slab>) override {
        ++dead_queries;
        return dead(tau);
    }
};

TEST(Nc1SolidLines, SideLinesAtADepth) {
    // A plate 100 x 50 x 10: edge 0 square, edge 1 at 45 degrees, edge 2 an
    // X groove with zones ending at 4, 6 and 10, edge 3 a -30 degree bevel.
    nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
    Pts& ak = s.faces.at("v").ak;
    ak[1].bev = nc1::interpreter::plain_bevel(45);
    ak[2].bev = Bev{45, Facets{{45, 4}, {-45, 6}}, 10};
    ak[3].bev = nc1::interpreter::plain_bevel(-30);
    SolidBuilder sb(s);
    const std::vector<CoEntry>& co = sb._line_coeffs("v");
    ASSERT_EQ(co.size(), 4u);
    const LineCo sq = std::get<LineCo>(co[0]);
    EXPECT_EQ(sq.cs, 0.0);
    EXPECT_NEAR(sq.a * sq.a + sq.b * sq.b, 1.0, 1e-15);
    const LineCo b45 = std::get<LineCo>(co[1]);
    EXPECT_NEAR(b45.a * b45.a + b45.b * b45.b, 0.5, 1e-15);
    EXPECT_NEAR(b45.cs * b45.cs, 0.5, 1e-15);
    EXPECT_EQ(std::get<ZoneCo>(co[2]).size(), 3u);
    EXPECT_EQ(&sb._line_coeffs("v"), &co);  // cached

    // Where each end edge's line crosses the plate's middle height, in x.
    const auto x_at = [&](const std::optional<SideLine>& l, double s_) { return (l->c - l->b * s_) / l->a; };
    const auto y_at = [&](const std::optional<SideLine>& l, double x) { return (l->c - l->a * x) / l->b; };
    struct Case {
        double tau;
        std::optional<Slab> sl;
        bool clamp;
        double right;  // edge 1 (x at s = 25)
        double top;    // edge 2 (s at x = 50)
        double left;   // edge 3 (x at s = 25)
    };
    const double t30 = std::tan(std::numbers::pi / 6);
    const Case cases[] = {
        {0, std::nullopt, false, 90, 46, 0},               // 45: 10 inside at 0; groove facet 1: 4 inside
        {10, std::nullopt, false, 100, 46, 10 * t30},      // groove: the last zone at depth 10
        {4, std::nullopt, false, 94, 50, 4 * t30},         // zone 1 ends at 4: 4 <= 4 + 1e-9
        {4, Slab{4, 10}, false, 94, 52, 4 * t30},          // the slab selects zone 3 (facet -45, 6)
        {-2, std::nullopt, false, 88, 46, -2 * t30},       // plain planes go on; the groove is clamped
        {-2, std::nullopt, true, 90, 46, 0},               // all clamped to the surface
        {13, std::nullopt, true, 100, 46, 10 * t30},       // clamped to t
        {12, std::nullopt, false, 102, 46, 12 * t30},
    };
    for (const Case& c : cases) {
        sb._clamp_zone = c.clamp;
        const SideLines l = sb._lines("v", c.tau, c.sl);
        ASSERT_EQ(l.size(), 4u);
        EXPECT_NEAR(y_at(l[0], 30), 0, 1e-12) << c.tau;  // square: the same at every depth
        EXPECT_NEAR(x_at(l[1], 25), c.right, 1e-9) << c.tau << " " << c.clamp;
        EXPECT_NEAR(y_at(l[2], 50), c.top, 1e-9) << c.tau << " " << c.clamp << " " << bool(c.sl);
        EXPECT_NEAR(x_at(l[3], 25), c.left, 1e-9) << c.tau << " " << c.clamp;
    }
    sb._clamp_zone = false;

    // Caches follow the planes.
    ak[1].bev = nc1::interpreter::plain_bevel(0);
    sb._planes();
    EXPECT_EQ(std::get<LineCo>(sb._line_coeffs("v")[1]).cs, 0.0);

    // A contour that is one closed arc has no side lines at all.
    nc1::interpreter::SolidSpec disc = section("B", 100, 50, 10, 0, 0);
    disc.faces.at("v").ak = {nc1::interpreter::pt(20, 0, 20), nc1::interpreter::pt(-20, 0, 20)};
    SolidBuilder sd(disc);
    for (const CoEntry& e : sd._line_coeffs("v")) EXPECT_TRUE(std::holds_alternative<std::monostate>(e));
    for (const auto& l : sd._lines("v", 3)) EXPECT_FALSE(l);
}

TEST(Nc1SolidLines, CollinearVerticesAndSignedGaps) {
    const double e1 = std::tan(0.1 * std::numbers::pi / 180) * 50, e2 = std::tan(0.2 * std::numbers::pi / 180) * 50;
    struct Case {
        Pts body;
        int i;
        bool collinear;
        const char* what;
    };
    const Case cases[] = {
        {{pt(0, 0), pt(50, 0), pt(100, 0), pt(100, 50), pt(0, 50)}, 1, true, "split edge"},
        {{pt(0, 0), pt(50, 0), pt(100, e1), pt(100, 50), pt(0, 50)}, 1, true, "0.1 degree turn"},
        {{pt(0, 0), pt(50, 0), pt(100, e2), pt(100, 50), pt(0, 50)}, 1, false, "0.2 degree turn"},
        {{pt(0, 0), pt(50, 0), pt(30, 0), pt(100, 50), pt(0, 50)}, 1, false, "spike"},
        {{pt(0, 0), pt(50, 0), pt(50, 0), pt(100, 0), pt(0, 50)}, 1, false, "duplicate after"},
        {{pt(0, 0), pt(50, 0), pt(50, 0), pt(100, 0), pt(0, 50)}, 2, false, "duplicate before"},
        {{pt(50, 0), pt(100, 0), pt(100, 50), pt(0, 50), pt(0, 0)}, 0, true, "vertex 0"},
        {{pt(0, 0), pt(50, 0, 10), pt(100, 0), pt(100, 50), pt(0, 50)}, 1, true, "arc rows count by chord"},
    };
    for (const Case& c : cases) EXPECT_EQ(SolidBuilder::_collinear(c.body, c.i), c.collinear) << c.what;

    // Gaps at vertex 1 of a bottom edge split in two, between its two
    // bevels.
    struct Gap {
        double b0, b1;
        double tau;
        std::optional<double> gap;
    };
    const double o = 10 * std::tan(std::numbers::pi / 6);
    const Gap gaps[] = {
        {0, 0, 5, 0.0},      {30, -30, 0, -o},  {30, -30, 10, o},
        {-30, 30, 0, o},     {-30, 30, 10, -o}, {30, 30, 3, 0.0},
    };
    for (const Gap& g : gaps) {
        nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
        s.faces.at("v").ak = {pt(0, 0, 0, g.b0), pt(50, 0, 0, g.b1), pt(100, 0), pt(100, 50), pt(0, 50)};
        SolidBuilder sb(s);
        const Pts& body = s.faces.at("v").ak;
        const std::optional<double> got = sb._signed_gap(body, sb._lines("v", g.tau), 1);
        ASSERT_TRUE(got) << g.b0 << g.b1;
        EXPECT_NEAR(*got, *g.gap, 1e-9) << g.b0 << " " << g.b1 << " " << g.tau;
        EXPECT_FALSE(sb._signed_gap(body, sb._lines("v", g.tau), 2));  // a corner
        EXPECT_EQ(sb._collinear_vertices("v"), (std::vector<int>{1}));
    }
    // Next to an arc or a degenerate edge: no gap.
    nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
    s.faces.at("v").ak = {pt(0, 0, 0, 30), pt(50, 0, 20), pt(100, 0), pt(100, 50), pt(0, 50)};
    SolidBuilder sa(s);
    EXPECT_FALSE(sa._signed_gap(s.faces.at("v").ak, sa._lines("v", 0), 1));
}

TEST(Nc1SolidLevels, ZoneBoundariesAndCrossingLevels) {
    // Plain face (bevels of 0.005 only): the two ends, no outline and no
    // vanished-edge query.
    {
        nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
        for (Pt& p : s.faces.at("v").ak) p.bev = nc1::interpreter::plain_bevel(0.005);
        Staged sb(s);
        EXPECT_EQ(sb._levels("v", 0, 10), (std::vector<double>{0, 10}));
        EXPECT_EQ(sb.outlines + sb.dead_queries, 0);
    }
    struct Case {
        const char* what;
        std::vector<std::pair<int, Bev>> bevels;  // row, bevel of a bottom edge split at x = 50
        double ta, tb;
        std::vector<double> levels;
    };
    const Bev groove{45, Facets{{45, 4}}, 10};
    const Case cases[] = {
        {"zone boundary", {{2, groove}}, 0, 10, {0, 4, 10}},
        {"boundary at the end", {{2, groove}}, 0, 4 + 5e-8, {0, 4 + 5e-8}},
        {"two edges, one boundary", {{2, groove}, {3, groove}}, 0, 10, {0, 4, 10}},
        {"root zone", {{2, groove}}, -3, 13, {-3, 4, 13}},
        {"crossing at 5", {{0, nc1::interpreter::plain_bevel(30)}, {1, nc1::interpreter::plain_bevel(-30)}}, 0, 10, {0, 5, 10}},
        {"gaps 0.2 / 0.25",
         {{0, nc1::interpreter::plain_bevel(offset_angle(0.2))}, {1, nc1::interpreter::plain_bevel(-offset_angle(0.25))}},
         0,
         10,
         {0, 10}},
        {"gaps 0.5 / 0", {{1, nc1::interpreter::plain_bevel(offset_angle(0.5))}}, 0, 10, {0, 10}},
        {"no collinear vertex", {{3, nc1::interpreter::plain_bevel(30)}}, 0, 10, {0, 10}},
    };
    for (const Case& c : cases) {
        nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
        Pts ak{pt(0, 0), pt(50, 0), pt(100, 0), pt(100, 50), pt(0, 50)};
        if (QString(c.what) == "no collinear vertex") ak = {pt(0, 0), pt(100, 0), pt(100, 50), pt(0, 50)};
        for (const auto& [row, bev] : c.bevels) ak[size_t(row)].bev = bev;
        s.faces.at("v").ak = ak;
        Staged sb(s);
        const std::vector<double> got = sb._levels("v", c.ta, c.tb);
        ASSERT_EQ(got.size(), c.levels.size()) << c.what;
        for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.levels[k], 1e-9) << c.what << k;
        EXPECT_GT(sb.dead_queries, 0) << c.what;  // event levels are still looked for
        EXPECT_EQ(sb.outlines, 0) << c.what;      // no arc joint
    }
}

// A plate whose straight bottom edge (row 0, bevelled) runs into an arc
// (row 1) at vertex 1: joint 1 is kept, joint 2 (a square edge after the
// arc) is not.
nc1::interpreter::SolidSpec nc1_solid_levels_arc_plate(double bevel0 = 30.0) {
    nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
    s.faces.at("v").ak = {pt(0, 0, 0, bevel0), pt(80, 0, 20), pt(100, 20), pt(100, 50), pt(0, 50)};
    return s;
}

TEST(Nc1SolidLevels, ArcJointsAndArcLevels) {
    {
        nc1::interpreter::SolidSpec s = nc1_solid_levels_arc_plate();
        Staged sb(s);
        EXPECT_EQ(sb._arc_joints("v"), (std::vector<int>{1, 2}));
        // The last edge an arc and edge 0 straight: vertex 0 is a joint.
        nc1::interpreter::SolidSpec w = section("B", 100, 50, 10, 0, 0);
        w.faces.at("v").ak = {pt(0, 0), pt(100, 0), pt(100, 50), pt(0, 50, 25)};
        Staged sw(w);
        EXPECT_EQ(sw._arc_joints("v"), (std::vector<int>{0, 3}));
    }
    // Where vertex 1 lies at depth tau: a parabola dev * 4 tau (10 - tau) / 100
    // off the chord between the ends of [0, 10].
    const auto bulge = [](double dev) {
        return [dev](double tau) { return XY{dev * (4 * tau * (10 - tau) / 100), 0}; };
    };
    struct Case {
        const char* what;
        double bevel0;
        std::vector<double> levels;
        std::function<XY(double)> path;
        size_t count;  // levels returned
    };
    const auto throw_at = [](double bad) {
        return [bad](double tau) -> XY {
            if (tau == bad) throw BuildError(std::string("bevel next to an arc: line does not meet the circle"));
            return XY{tau * tau, 0};
        };
    };
    const Case cases[] = {
        {"dev exactly 0.01", 30, {0, 10}, bulge(0.01), 2},
        {"dev above 0.01", 30, {0, 10}, bulge(0.0100001), 3},
        {"square edge at the joint", 0, {0, 10}, bulge(5), 2},
        {"single level", 30, {5}, bulge(5), 1},
        {"depth limit", 30, {0, 10}, [](double tau) { return XY{1000 * tau * tau, 0}; }, 2 + 255},
        {"middle unavailable", 30, {0, 10}, throw_at(5), 2},
        {"end unavailable", 30, {0, 10}, throw_at(10), 2},
        {"slab of 0.001", 30, {0, 0.001}, [](double tau) { return XY{1e6 * tau * tau, 0}; }, 3},
        {"slab under 0.001", 30, {0, 0.0009}, [](double tau) { return XY{1e6 * tau * tau, 0}; }, 2},
    };
    for (const Case& c : cases) {
        nc1::interpreter::SolidSpec s = nc1_solid_levels_arc_plate(c.bevel0);
        Staged sb(s);
        sb.path = c.path;
        const std::vector<double> got = sb._arc_levels("v", c.levels);
        EXPECT_EQ(got.size(), c.count) << c.what;
        EXPECT_TRUE(std::is_sorted(got.begin(), got.end())) << c.what;
        EXPECT_EQ(got.front(), c.levels.front()) << c.what;
        EXPECT_EQ(got.back(), c.levels.back()) << c.what;
        for (const Slab& sl : sb.slabs) EXPECT_EQ(sl, (Slab{c.levels.front(), c.levels.back()})) << c.what;
    }
    // Every depth's outline is built once per slab.
    nc1::interpreter::SolidSpec s = nc1_solid_levels_arc_plate();
    Staged sb(s);
    sb.path = bulge(0.02);
    EXPECT_EQ(sb._arc_levels("v", {0, 10}), (std::vector<double>{0, 5, 10}));
    sb.outlines = 0;
    sb.path = bulge(0.1);
    EXPECT_EQ(sb._arc_levels("v", {0, 10}), (std::vector<double>{0, 2.5, 5, 7.5, 10}));
    EXPECT_EQ(sb.outlines, 9);  // 0, 10, 5, 2.5, 1.25, 3.75, 7.5, 6.25, 8.75
    // A weld-prepared edge with a land and a tilted facet counts as tilted.
    nc1::interpreter::SolidSpec wp = nc1_solid_levels_arc_plate(0);
    wp.faces.at("v").ak[0].bev = Bev{45, Facets{{45, 4}}, 10};
    Staged sw(wp);
    sw.path = bulge(1);
    EXPECT_GT(sw._arc_levels("v", {0, 10}).size(), 2u);
}

TEST(Nc1SolidLevels, EventLevels) {
    const auto sets = [](std::vector<std::pair<double, DeadSet>> steps) {
        // The set of the last step whose depth is <= tau.
        return [steps](double tau) {
            DeadSet d;
            for (const auto& [from, set] : steps)
                if (tau >= from) d = set;
            return d;
        };
    };
    struct Case {
        const char* what;
        std::vector<double> levels;
        std::function<DeadSet(double)> dead;
        std::vector<double> want;  // approximately, within 1e-9 above or below
    };
    const Case cases[] = {
        {"single level", {3}, sets({}), {3}},
        {"no change", {0, 4, 10}, sets({}), {0, 4, 10}},
        {"vanishes at the slab end", {0, 10}, sets({{0, {}}, {10, {2}}}), {0, 10}},
        {"vanishes inside", {0, 10}, sets({{0, {}}, {3.3, {2}}}), {0, 3.3, 10}},
        {"comes back", {0, 10}, sets({{0, {2}}, {3.3, {}}}), {0, 3.3, 10}},
        {"tie", {0, 10}, sets({{0, {1}}, {3.3, {2}}}), {0, 3.3, 10}},
        {"two changes", {0, 10}, sets({{0, {}}, {3, {1}}, {6, {1, 2}}}), {0, 3, 6, 10}},
        {"gone and back inside", {0, 10}, sets({{0, {}}, {3, {1}}, {6, {}}}), {0, 10}},
        {"two slabs", {0, 5, 10}, sets({{0, {}}, {2, {1}}, {7, {1, 2}}}), {0, 2, 5, 7, 10}},
    };
    for (const Case& c : cases) {
        nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
        Staged sb(s);
        sb.dead = c.dead;
        const std::vector<double> got = sb._event_levels("v", c.levels);
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], c.want[k], 1e-9) << c.what << k;
        for (size_t k = 1; k < got.size(); ++k) EXPECT_LT(got[k - 1], got[k]) << c.what;
    }
    // The side of the bracket: where more edges have vanished.
    nc1::interpreter::SolidSpec s = section("B", 100, 50, 10, 0, 0);
    Staged sb(s);
    sb.dead = sets({{0, {}}, {3.3, {2}}});
    EXPECT_GE(sb._event_levels("v", {0, 10})[1], 3.3);
    sb.dead = sets({{0, {2}}, {3.3, {}}});
    EXPECT_LT(sb._event_levels("v", {0, 10})[1], 3.3);
    sb.dead = sets({{0, {1}}, {3.3, {2}}});
    EXPECT_GE(sb._event_levels("v", {0, 10})[1], 3.3);
}

}  // namespace

}  // namespace nc1_solid_levels_test
