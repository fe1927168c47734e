// Contour healing, wall joint bridging and touching holes.

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "nc1/interpreter/interpreter.hpp"

namespace nc1_interpreter_heal_test {

using namespace nc1::interpreter;

namespace {

// Points with x, y and the bevel column (the edge data a repair must move
// with its edge).
Pts pts_of(std::initializer_list<std::array<double, 3>> rows) {
    Pts out;
    for (const auto& r : rows) out.push_back(pt(r[0], r[1], 0, r[2]));
    return out;
}

void expect_points(const Pts& got, const Pts& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << i;
        EXPECT_EQ(got[i].r, want[i].r) << i;
        EXPECT_EQ(got[i].bev.angle(), want[i].bev.angle()) << i;
    }
}

TEST(Nc1InterpreterHeal, RemoveSpikes) {
    struct Case {
        const char* name;
        Pts in, out;
    };
    Pts arc_spike = pts_of({{0, 0, 0}, {40, 0, 0}, {40, -1.5, 0}, {40, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}});
    arc_spike[2].r = 5;
    Pts merge_in = pts_of({{0, 0, 0}, {100, 0, 0}, {100.004, 0, 7}, {100, 50, 0}, {0, 0.004, 9}});
    merge_in[2].r = 30;
    Pts merge_out = pts_of({{0, 0, 0}, {100, 0, 7}, {100, 50, 0}});
    merge_out[1].r = 30;
    Pts three_in = pts_of({{0, 0, 0}, {0.004, 0, 0}, {10, 10, 0}});
    three_in[1].r = 3;
    Pts three_out = pts_of({{0, 0, 0}, {10, 10, 0}});
    three_out[0].r = 3;
    const Case cases[] = {
        {"spike", pts_of({{0, 0, 0}, {40, 0, 0}, {40, -1.5, 0}, {40, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}}),
         pts_of({{0, 0, 0}, {40, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}})},
        {"needle", pts_of({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {60, 50, 0}, {50, 52, 0}, {58, 50, 0}, {0, 50, 0}}),
         pts_of({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {60, 50, 0}, {58, 50, 0}, {0, 50, 0}})},
        {"wide needle stays",
         pts_of({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {60, 50, 0}, {50, 60, 0}, {58, 50, 0}, {0, 50, 0}}),
         pts_of({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {60, 50, 0}, {50, 60, 0}, {58, 50, 0}, {0, 50, 0}})},
        {"spike at an arc stays", arc_spike, arc_spike},
        {"merge and closing duplicate", merge_in, merge_out},
        {"three points are merged, not thinned", three_in, three_out},
        {"three-point spike stays", pts_of({{0, 0, 0}, {10, 0, 0}, {5, 0, 0}}), pts_of({{0, 0, 0}, {10, 0, 0}, {5, 0, 0}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_points(remove_spikes(c.in), c.out);
    }
    // Many spikes in a long contour: each removed, nothing else.
    Pts comb;
    for (int i = 0; i < 500; ++i) {
        comb.push_back(pt(10 * i, 0));
        comb.push_back(pt(10 * i + 5, 0));
        comb.push_back(pt(10 * i + 5, -3));  // zero-width spike
        comb.push_back(pt(10 * i + 5, 0));
    }
    comb.push_back(pt(5000, 0));
    comb.push_back(pt(5000, 100));
    comb.push_back(pt(0, 100));
    const Pts clean = remove_spikes(comb);
    EXPECT_EQ(clean.size(), 1003u);
    for (const Pt& p : clean) EXPECT_GE(p.y, 0.0);
}

TEST(Nc1InterpreterHeal, Overlaps) {
    const Pts slot = pts_of(
        {{0, 0, 0}, {1000, 0, 11}, {1000, 50, 22}, {990, 50, 33}, {990, 30, 44}, {1000, 30, 55}, {1000, 80, 66}, {0, 80, 0}});
    const Pts notch = pts_of(
        {{0, 0, 0}, {1000, 0, 11}, {1000, 80, 22}, {990, 80, 33}, {990, 30, 44}, {1000, 30, 55}, {1000, 80, 66}, {0, 80, 0}});
    struct Case {
        const char* name;
        Pts in;
        int repairs;
        Pts out;
    };
    Pts slot_arc = slot;
    slot_arc[6].r = 0.01;
    Pts slot_straight = slot;
    slot_straight[6].r = 1e-6;  // counts as straight, and stays on its point
    Pts slot_straight_out = pts_of(
        {{0, 0, 0}, {1000, 0, 11}, {1000, 30, 44}, {990, 30, 33}, {990, 50, 22}, {1000, 50, 55}, {1000, 80, 66}, {0, 80, 0}});
    slot_straight_out[6].r = 1e-6;
    Pts notch_end(notch.begin(), notch.end() - 1);  // the later edge is edge n - 2
    Pts big = slot;
    for (int i = 0; i < 193; ++i) big.push_back(pt(-1 - i * 0.001, 80 - i * 0.4));
    Pts big200(big.begin(), big.end() - 1);
    const Case cases[] = {
        {"end slot, the later edge runs past b", slot, 1,
         pts_of({{0, 0, 0}, {1000, 0, 11}, {1000, 30, 44}, {990, 30, 33}, {990, 50, 22}, {1000, 50, 55}, {1000, 80, 66},
                 {0, 80, 0}})},
        {"corner notch, the later edge ends at b", notch, 1,
         pts_of({{0, 0, 0}, {1000, 0, 11}, {1000, 30, 44}, {990, 30, 33}, {990, 80, 66}, {0, 80, 0}})},
        {"an arc anywhere", slot_arc, 0, slot_arc},
        {"a radius of 1e-6 is straight", slot_straight, 1, slot_straight_out},
        {"more than 200 points", big, 0, big},
        {"ends at b with j = n - 2", notch_end, 0, notch_end},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OverlapRepair r = heal_overlaps(c.in);
        EXPECT_EQ(r.repairs, c.repairs);
        expect_points(r.points, c.out);
    }
    EXPECT_EQ(heal_overlaps(big200).repairs, 1);  // 200 points are examined
}

TEST(Nc1InterpreterHeal, Loops) {
    const Pts zig = pts_of({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {59, 50, 0}, {59.5, 50.4, 7}, {59.8, 49.6, 0}, {0, 49.6, 0}});
    const std::optional<LoopHealing> r = heal_loops(zig);
    ASSERT_TRUE(r);
    expect_points(r->points,
                  pts_of({{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {59.65, 50, 7}, {59.8, 49.6, 0}, {0, 49.6, 0}}));
    ASSERT_EQ(r->loops.size(), 1u);
    EXPECT_NEAR(r->loops[0], 0.13, 1e-9);

    EXPECT_FALSE(heal_loops(zig, 0.00002));  // a limit of about 0.0995 mm²
    EXPECT_FALSE(heal_loops(pts_of({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}})));
    Pts arc = pts_of({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    arc[1].r = 20;
    EXPECT_FALSE(heal_loops(arc));
    // The small loop's chain holds point 0: found as the large remainder.
    EXPECT_FALSE(heal_loops(pts_of({{59.5, 50.4, 0}, {59.8, 49.6, 0}, {0, 49.6, 0}, {0, 0, 0}, {100, 0, 0},
                                    {100, 50, 0}, {59, 50, 0}})));
    const Pts square = pts_of({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    const std::optional<LoopHealing> clean = heal_loops(square);
    ASSERT_TRUE(clean);
    EXPECT_TRUE(clean->loops.empty());
    expect_points(clean->points, square);
}

TEST(Nc1InterpreterBridge, EdgesToTheJoint) {
    const Pts web = pts_of({{0, 12, 0}, {100, 12, 0}, {100, 300, 0}, {0, 300, 0}});
    struct Case {
        const char* name;
        Pts ak;
        double line;
        int side;
        double gmax;
        std::function<bool(double, double)> covered;
        std::vector<MovedEdge> moved;
        Pts out;
    };
    auto at_y = [](double y) { return pts_of({{0, y, 0}, {100, y, 0}, {100, 300, 0}, {0, 300, 0}}); };
    Pts arc = web;
    arc[0].r = 500;
    // A wedge of the contour reaches into the band that the moved edge
    // would sweep: the move is undone.
    const Pts wedge = pts_of({{20, 12, 0}, {80, 12, 0}, {60, 13, 0}, {80, 14.5, 0}, {80, 50, 0}, {100, 50, 0},
                              {100, 0, 0}, {0, 0, 0}, {0, 50, 0}, {20, 50, 0}});
    const Case cases[] = {
        {"short of the flange", web, 10, 1, 15, {}, {{12, 2}}, at_y(10)},
        {"within 0.05 already meets", at_y(10.04), 10, 1, 15, {}, {}, at_y(10.04)},
        {"gap equal to gmax", at_y(25), 10, 1, 15, {}, {{25, 15}}, at_y(10)},
        {"gap beyond gmax", at_y(25.001), 10, 1, 15, {}, {}, at_y(25.001)},
        {"joint above",
         pts_of({{0, -300, 0}, {100, -300, 0}, {100, 8, 0}, {0, 8, 0}}), 10, -1, 15, {}, {{8, 2}},
         pts_of({{0, -300, 0}, {100, -300, 0}, {100, 10, 0}, {0, 10, 0}})},
        {"material on the joint side", pts_of({{0, -100, 0}, {100, -100, 0}, {100, 12, 0}, {0, 12, 0}}), 10, 1, 15, {},
         {}, pts_of({{0, -100, 0}, {100, -100, 0}, {100, 12, 0}, {0, 12, 0}})},
        {"an arc", arc, 10, 1, 15, {}, {}, arc},
        {"rising edge", pts_of({{0, 12, 0}, {100, 12.02, 0}, {100, 300, 0}, {0, 300, 0}}), 10, 1, 15, {}, {},
         pts_of({{0, 12, 0}, {100, 12.02, 0}, {100, 300, 0}, {0, 300, 0}})},
        {"shorter than 0.5 in x", pts_of({{0, 12, 0}, {0.4, 12, 0}, {0.4, 300, 0}, {0, 300, 0}}), 10, 1, 15, {}, {},
         pts_of({{0, 12, 0}, {0.4, 12, 0}, {0.4, 300, 0}, {0, 300, 0}})},
        {"the other wall is cut away", web, 10, 1, 15, [](double, double) { return false; }, {}, web},
        {"covered over the edge", web, 10, 1, 15, [](double x0, double x1) { return x0 == 0 && x1 == 100; },
         {{12, 2}}, at_y(10)},
        {"collinear second edge follows and stays",
         pts_of({{0, 12, 0}, {50, 12, 0}, {100, 12, 0}, {100, 300, 0}, {0, 300, 0}}), 10, 1, 15, {}, {{12, 2}},
         pts_of({{0, 10, 0}, {50, 10, 0}, {100, 12, 0}, {100, 300, 0}, {0, 300, 0}})},
        {"a move that makes the contour cross itself is undone", wedge, 14, -1, 15, {}, {}, wedge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pts before = c.ak;
        const Bridged b = bridge_to_joint(c.ak, c.line, c.side, c.gmax, c.covered);
        EXPECT_EQ(b.moved, c.moved);
        expect_points(b.points, c.out);
        expect_points(c.ak, before);
    }
}

TEST(Nc1InterpreterHoles, TouchingHolesAreWidened) {
    auto hole = [](double x, double y, double d, const char* f = "v") {
        HoleMap h;
        h.f = QString::fromUtf8(f);
        h.x = x;
        h.y = y;
        h.d = d;
        return h;
    };
    struct Case {
        const char* name;
        std::vector<HoleMap> holes;
        int count;
        std::vector<double> d;
    };
    HoleMap slot = hole(10, 0, 10);
    slot.dx = 20;
    HoleMap blind = hole(10, 0, 10);
    blind.depth = 5;
    HoleMap sink = hole(10, 0, 10);
    sink.kind = QStringLiteral("countersink");
    HoleMap relief = hole(10, 0, 10);
    relief.relief = true;
    HoleMap through = hole(10, 0, 10);
    through.kind = QStringLiteral("through");
    const Case cases[] = {
        {"touching", {hole(0, 0, 10), hole(10, 0, 10)}, 1, {10.004, 10.004}},
        {"within 0.01", {hole(0, 0, 10), hole(10.005, 0, 10)}, 1, {10.004, 10.004}},
        {"apart", {hole(0, 0, 10), hole(10.02, 0, 10)}, 0, {10, 10}},
        {"overlapping", {hole(0, 0, 10), hole(8, 0, 10)}, 0, {10, 10}},
        {"other face", {hole(0, 0, 10), hole(10, 0, 10, "o")}, 0, {10, 10}},
        {"diagonal", {hole(0, 0, 10), hole(6, 8, 10)}, 1, {10.004, 10.004}},
        {"three in a row", {hole(0, 0, 10), hole(10, 0, 10), hole(20, 0, 10)}, 2, {10.004, 10.008, 10.004}},
        {"slot", {hole(0, 0, 10), slot}, 0, {10, 10}},
        {"blind", {hole(0, 0, 10), blind}, 0, {10, 10}},
        {"countersink", {hole(0, 0, 10), sink}, 0, {10, 10}},
        {"relief circle", {hole(0, 0, 10), relief}, 0, {10, 10}},
        {"kind through", {hole(0, 0, 10), through}, 1, {10.004, 10.004}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<HoleMap> holes = c.holes;
        EXPECT_EQ(separate_tangent_holes(holes), c.count);
        ASSERT_EQ(holes.size(), c.d.size());
        for (size_t i = 0; i < holes.size(); ++i) EXPECT_NEAR(holes[i].d, c.d[i], 1e-12) << i;
    }
}

// The grid finds the pairs every pair's comparison finds: random holes and
// slots of one plate (one slot crossing the whole plate, so that the grid's
// cells do not hold it), touching and overlapping; the widening takes the
// pairs in the order of the list, as comparing every pair in that order does.
TEST(Nc1InterpreterHoles, NeighboursFoundOnAGridAreEveryPairsNeighbours) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> at(0, 300), dia(4, 12), len(0, 30);
    std::vector<HoleMap> holes;
    for (int k = 0; k < 600; ++k) {
        HoleMap h;
        h.f = k % 7 == 0 ? QStringLiteral("o") : QStringLiteral("v");
        h.x = at(rng);
        h.y = at(rng) / 3;
        h.d = dia(rng);
        if (k % 5 == 0) h.dx = len(rng);
        holes.push_back(h);
    }
    HoleMap across;
    across.f = QStringLiteral("v");
    across.x = -10;
    across.y = 50;
    across.d = 6;
    across.dx = 320;
    holes.push_back(across);
    // Pairs that touch (the widening's case), from round holes placed so.
    for (int k = 0; k < 40; ++k) {
        HoleMap a, b;
        a.f = b.f = QStringLiteral("v");
        a.x = 400 + 30 * k;
        a.y = b.y = 200;
        a.d = b.d = 10;
        b.x = a.x + 10.0 + (k % 3) * 0.004;
        holes.push_back(a);
        holes.push_back(b);
    }
    // Every pair whose boxes meet, by sampling each centre line (all run
    // along x) every 0.1 mm.
    const auto dist = [](const HoleMap& a, const HoleMap& b) {
        double best = 1e300;
        const int na = a.dx == 0 ? 0 : int(a.dx * 10), nb = b.dx == 0 ? 0 : int(b.dx * 10);
        for (int i = 0; i <= na; ++i)
            for (int j = 0; j <= nb; ++j) {
                const double ax = a.x + (na ? a.dx * i / na : 0.0), bx = b.x + (nb ? b.dx * j / nb : 0.0);
                best = std::min(best, std::hypot(ax - bx, a.y - b.y));
            }
        return best;
    };
    std::set<std::pair<size_t, size_t>> want;
    size_t near_edge = 0;
    for (size_t i = 0; i < holes.size(); ++i)
        for (size_t j = i + 1; j < holes.size(); ++j) {
            if (holes[i].f != holes[j].f) continue;
            const HoleMap &a = holes[i], &b = holes[j];
            const double reach = (a.d + b.d) / 2 + 1;
            if (a.x - reach > b.x + b.dx || b.x - reach > a.x + a.dx || std::abs(a.y - b.y) > reach) continue;
            const double gap = dist(holes[i], holes[j]) - (holes[i].d + holes[j].d) / 2;
            if (gap < -0.01 - 0.05) want.insert({i, j});
            else if (gap < -0.01 + 0.05) ++near_edge;  // the sampling cannot tell
        }
    const HoleOverlaps got = overlapping_holes(holes, 100000);
    EXPECT_FALSE(got.capped);
    const std::set<std::pair<size_t, size_t>> found(got.pairs.begin(), got.pairs.end());
    for (const auto& p : want) EXPECT_TRUE(found.count(p)) << p.first << " " << p.second;
    EXPECT_LE(found.size(), want.size() + near_edge);
    EXPECT_GT(want.size(), 100u);

    // The widening against every pair in the list's order.
    std::vector<HoleMap> grid = holes, all = holes;
    const int n_grid = separate_tangent_holes(grid);
    int n_all = 0;
    for (size_t ia = 0; ia < all.size(); ++ia) {
        HoleMap& a = all[ia];
        const bool ca = (a.kind.isEmpty() || a.kind == u"through") && a.dx == 0.0 && a.dy == 0.0 && a.depth == 0.0;
        for (size_t ib = ia + 1; ib < all.size() && ca; ++ib) {
            HoleMap& b = all[ib];
            if (!((b.kind.isEmpty() || b.kind == u"through") && b.dx == 0.0 && b.dy == 0.0 && b.depth == 0.0)) continue;
            if (a.f != b.f || std::abs(a.x - b.x) > (a.d + b.d) / 2.0 + 0.01) continue;
            if (std::abs(std::hypot(a.x - b.x, a.y - b.y) - (a.d + b.d) / 2.0) < 0.01) {
                a.d += 0.004;
                b.d += 0.004;
                ++n_all;
            }
        }
    }
    EXPECT_EQ(n_grid, n_all);
    EXPECT_GE(n_grid, 40);
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(grid[i].d, all[i].d) << i;
}

}  // namespace

}  // namespace nc1_interpreter_heal_test
