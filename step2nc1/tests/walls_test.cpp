#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "step2nc1/walls/walls.hpp"
#include "step2nc1/walls/walls_detail.hpp"
#include "step2nc1/tests/shapes.hpp"

namespace walls_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::walls;

FaceRec walls_plane(int idx, const V3& n, const V3& p) {
    FaceRec r;
    r.idx = idx;
    r.type = Surf::Plane;
    r.n = n.normalized();
    r.p = p;
    return r;
}
FaceRec walls_cyl(int idx, const V3& ax, double R = 5) {
    FaceRec r;
    r.idx = idx;
    r.type = Surf::Cyl;
    r.ax = ax.normalized();
    r.p = V3::Zero();
    r.R = R;
    return r;
}
Edge2 L(P2 a, P2 b, int face) {
    Edge2 e{'L', a, b};
    e.face = face;
    return e;
}
Edge2 walls_A(P2 a, P2 b, P2 c, bool ccw, int face) {
    Edge2 e{'A', a, b, c, std::hypot(a.x - c.x, a.y - c.y), ccw};
    e.face = face;
    return e;
}

// A wall with x along the part, s = world y, tau = world z, 10 thick.
const Frame kWallsFrame{V3::Zero(), V3(0, 1, 0), V3(0, 0, 1)};

// ---------------------------------------------------------------------------
// Frames, thicknesses, ownership

TEST(Walls, SkeletonFramesAndThicknesses) {
    const Skeleton i = skeleton("I", 1000, 200, 100, 5.6, 8.5, 12);
    EXPECT_EQ(i.sys.keys(), (std::vector<QString>{"v", "o", "u"}));
    EXPECT_EQ(i.tmap.keys(), (std::vector<QString>{"v", "o", "u"}));
    EXPECT_EQ(i.tmap.at("v"), 5.6);
    EXPECT_EQ(i.tmap.at("o"), 8.5);
    EXPECT_EQ(i.spec.faces.at("v").w, 200);
    EXPECT_EQ(i.spec.faces.at("o").w, 100);
    EXPECT_EQ(i.spec.faces.at("u").ak.size(), 4u);
    EXPECT_EQ(i.spec.faces.at("u").ak[2].x, 1000);
    EXPECT_EQ(i.spec.faces.at("u").ak[2].y, 100);
    EXPECT_EQ(i.spec.faces.at("v").frame, "v");
    EXPECT_TRUE(i.spec.faces.at("v").ik.empty());
    EXPECT_EQ(i.sys.at("v").o, V3(0, -2.8, 0));
    EXPECT_EQ(i.sys.at("o").o, V3(0, 50, 200));
    EXPECT_EQ(i.sys.at("o").en, V3(0, 0, -1));
    const Skeleton l = skeleton("L", 500, 80, 60, 0, 8, 0);
    EXPECT_EQ(l.sys.keys(), (std::vector<QString>{"v", "u"}));
    EXPECT_EQ(l.tmap.at("v"), 8);
    EXPECT_EQ(l.tmap.at("u"), 8);
    EXPECT_EQ(l.sys.at("v").o, V3(0, 30 - 8, 0));
    const Skeleton b = skeleton("B", 300, 120, 12, 0, 0, 0);
    EXPECT_EQ(b.sys.keys(), (std::vector<QString>{"v"}));
    EXPECT_EQ(b.tmap.at("v"), 12);
    EXPECT_EQ(b.spec.faces.at("v").w, 120);
    EXPECT_EQ(skeleton("M", 1000, 200, 100, 6, 8, 10).sys.keys(), (std::vector<QString>{"v", "h", "o", "u"}));
    EXPECT_THROW(skeleton("X", 1, 1, 1, 1, 1, 1), base::KeyError);
    EXPECT_EQ(WallCtx("v", kWallsFrame, 6, 200, nullptr, "M", 8).zone, 8);
    EXPECT_EQ(WallCtx("v", kWallsFrame, 6, 200, nullptr, "M", 4).zone, 6);
    EXPECT_EQ(WallCtx("v", kWallsFrame, 6, 200, nullptr, "I", 8).zone, 0);
}

TEST(Walls, MaxMaterialLinesAndBevels) {
    const double t = 10;
    auto line_of = [&](const V3& n, const V3& p) {
        const Census c{walls_plane(0, n, p)};
        const WallCtx ctx("v", kWallsFrame, t, 100, &c, "B");
        return ctx.plane_line(c[0]);
    };
    const double s30 = std::sin(std::numbers::pi / 6), c30 = std::cos(std::numbers::pi / 6);
    // Square to the wall: bevel 0, traced at t/2.
    auto [l0, b0] = line_of(V3(1, 0, 0), V3(50, 0, 0));
    EXPECT_EQ(b0, 0.0);
    EXPECT_NEAR(l0[0], 1, 1e-15);
    EXPECT_NEAR(l0[2], 50, 1e-12);
    // Tilted 30° towards the reference surface: the material reaches farthest at tau = t.
    auto [l1, b1] = line_of(V3(c30, 0, -s30), V3(50, 0, 0));
    EXPECT_NEAR(b1, 30, 1e-12);
    EXPECT_NEAR(l1[2], 50 + t * std::tan(std::numbers::pi / 6), 1e-9);
    auto [l2, b2] = line_of(V3(c30, 0, s30), V3(50, 0, 0));
    EXPECT_NEAR(b2, -30, 1e-12);
    EXPECT_NEAR(l2[2], 50, 1e-9);
    const double a = 0.005 * std::numbers::pi / 180;
    auto [l3, b3] = line_of(V3(std::cos(a), 0, -std::sin(a)), V3(50, 0, 0));
    EXPECT_EQ(b3, 0.0);
    EXPECT_NEAR(l3[2], 50 + t / 2 * std::tan(a), 1e-9);
    // A plane parallel to the wall has no trace.
    try {
        line_of(V3(0, 0, 1), V3(0, 0, 10));
        FAIL();
    } catch (const base::ValueError& e) {
        EXPECT_EQ(e.reason(), "plane parallel to wall v in its section");
    }
    EXPECT_THROW(_norm_line(0, 0, 1), base::ValueError);
}

TEST(Walls, LineCircleMeetings) {
    const Circ c{0, 0, 10, true};
    EXPECT_NEAR(_line_circle({0, 1, 0}, c, {9, 1}).x, 10, 1e-12);
    EXPECT_NEAR(_line_circle({0, 1, 0}, c, {0, 5}).x, -10, 1e-12);  // equally far: the first candidate
    const P2 tangent = _line_circle({0, 1, 10 + 0.5e-6}, c, {3, 11});
    EXPECT_NEAR(tangent.x, 0, 1e-12);
    const P2 miss = _line_circle({0, 1, 10 + 2e-6}, c, {3, 11});
    EXPECT_NEAR(miss.x, 3, 1e-12);
    EXPECT_NEAR(miss.y, 10 + 2e-6, 1e-12);
    EXPECT_EQ(_dist({0, 0}, {3, 4}), 5);
}

TEST(Walls, Ownership) {
    const V3 en(0, 0, 1);
    const double a15 = 1.5 * std::numbers::pi / 180, a2 = 2.0 * std::numbers::pi / 180;
    const Census c{walls_plane(0, V3(1, 0, 0), V3::Zero()), walls_cyl(1, V3(0, 0, 1)), walls_cyl(2, V3(std::sin(a15), 0, std::cos(a15))),
                   walls_cyl(3, V3(std::sin(a2), 0, std::cos(a2))), walls_cyl(4, EX)};
    EXPECT_TRUE(edge_owned(L({0, 0}, {0, 5}, 0), &c[0], en));
    EXPECT_FALSE(edge_owned(L({0, 0}, {0, 5}, 1), &c[1], en));   // straight on a cylinder
    EXPECT_FALSE(edge_owned(walls_A({5, 0}, {0, 5}, {0, 0}, true, 0), &c[0], en));  // an arc on a plane
    EXPECT_TRUE(edge_owned(walls_A({5, 0}, {0, 5}, {0, 0}, true, 2), &c[2], en));
    EXPECT_FALSE(edge_owned(walls_A({5, 0}, {0, 5}, {0, 0}, true, 3), &c[3], en));
    Edge2 p{'P', {0, 0}, {1, 1}};
    EXPECT_FALSE(edge_owned(p, &c[0], en));
    EXPECT_FALSE(edge_owned(L({0, 0}, {0, 5}, -1), nullptr, en));
    const WallCtx t("o", kWallsFrame, 10, 100, &c, "T");
    EXPECT_EQ(t.rec(L({0, 0}, {1, 0}, -1)), nullptr);
    EXPECT_EQ(t.rec(L({0, 0}, {1, 0}, 5)), nullptr);
    EXPECT_EQ(t.rec(L({0, 0}, {1, 0}, 4)), &c[4]);
    EXPECT_TRUE(_round_tip(L({0, 30}, {100, 30}, 4), &c[4], t));
    EXPECT_FALSE(_round_tip(L({0, 50}, {100, 50}, 4), &c[4], t));
    EXPECT_FALSE(_round_tip(L({0, 30}, {100, 30.06}, 4), &c[4], t));
    EXPECT_FALSE(_round_tip(L({0, 30}, {100, 30}, 4), &c[4], WallCtx("o", kWallsFrame, 10, 100, &c, "M")));
    EXPECT_TRUE(_is_corner_cyl(L({0, 30}, {100, 30}, 4), &c[4]));
    EXPECT_FALSE(_is_corner_cyl(L({0, 30}, {100, 30}, 1), &c[1]));
    WallCtx m("v", kWallsFrame, 6, 200, &c, "M", 10);
    struct S { Edge2 e; bool spans; } strips[] = {
        {L({0, 10.005}, {5, 10.005}, 0), false}, {L({0, 10.02}, {5, 10.02}, 0), true},
        {L({0, 189.995}, {5, 189.995}, 0), false}, {L({0, 10.005}, {0.1, 10.005}, 0), true},
        {walls_A({5, 0}, {0, 5}, {0, 0}, true, 1), true}, {L({0, 10.005}, {5, 10.065}, 0), true},
    };
    for (const auto& s : strips) EXPECT_EQ(_spans_strip(s.e, m), s.spans) << s.e.p0.y << " " << s.e.p1.x;
}

// ---------------------------------------------------------------------------
// Edge primitives

EdgeInfo line_info(P2 a, P2 b, const Line& l, double w = 0.0) {
    EdgeInfo i;
    i.e = Edge2{'L', a, b};
    i.kind = 'L';
    i.line = l;
    i.w = w;
    i.own = true;
    return i;
}

TEST(Walls, EdgePrimitives) {
    EdgeInfo half;
    half.e = Edge2{'A', {10, 0}, {-10, 0}, P2{0, 0}, 10, true};
    EXPECT_EQ(_chord(half), 20.0);
    EXPECT_EQ(_mid(half.e), (P2{0, 0}));
    EXPECT_EQ(*_chord_line(Edge2{'L', {0, 0}, {10, 0}}), (Line{-0.0, 1, 0}));
    EXPECT_EQ(*_chord_line(Edge2{'L', {10, 0}, {0, 0}}), (Line{0, -1, 0}));
    EXPECT_FALSE(_chord_line(Edge2{'L', {3, 4}, {3, 4}}));
    // Merging: bevels within 0.2°, lines within 0.2° and 0.15 mm.
    const EdgeInfo a = line_info({0, 0}, {10, 0}, {0, 1, 0}, 0.0);
    EXPECT_TRUE(_mergeable(a, line_info({10, 0}, {20, 0}, {0, 1, 0}, 0.2)));
    EXPECT_FALSE(_mergeable(a, line_info({10, 0}, {20, 0}, {0, 1, 0}, 0.25)));
    EXPECT_FALSE(_mergeable(a, line_info({10, 0}, {20, 0}, {0, -1, 0})));
    EXPECT_TRUE(_mergeable(a, line_info({10, 0.15}, {20, 0.15}, {0, 1, 0.15})));
    EXPECT_FALSE(_mergeable(a, line_info({10, 0.16}, {20, 0.16}, {0, 1, 0.16})));
    EdgeInfo b = line_info({12, 1}, {22, 1}, {0, 1, 1}, 3.0);
    b.e.face = 7;
    EdgeInfo a2 = a;
    a2.e.face = 4;
    const EdgeInfo m = _merge_pair(a2, b);
    EXPECT_EQ(m.e.p0, (P2{0, 0}));
    EXPECT_EQ(m.e.p1, (P2{22, 1}));
    EXPECT_EQ(m.e.face, 4);  // equal chords keep the first
    EXPECT_EQ(m.w, 0.0);
    // Bumps.
    const Edge2 ba{'L', {0, 0}, {10, 0}}, bb{'L', {10, 0}, {10.5, 0.25}};
    EXPECT_TRUE(_is_bump(ba, bb, Edge2{'L', {10.5, 0.25}, {20, 0.25}}));
    EXPECT_FALSE(_is_bump(ba, bb, Edge2{'L', {10.5, 0.35}, {20, 0.35}}));
    EXPECT_FALSE(_is_bump(ba, bb, Edge2{'L', {20, 0.25}, {10.5, 0.25}}));
    // Junctions.
    const EdgeInfo vx = line_info({0, 5}, {0, 0}, {1, 0, 0}), hs = line_info({0, 0}, {5, 0}, {0, 1, 0});
    EXPECT_EQ(_junction(vx, hs, {0.1, 0.1}), (P2{0, 0}));
    EXPECT_EQ(_junction(vx, hs, {0.1, 0.1}, 0.1), (P2{0.1, 0}));
    const EdgeInfo s0 = line_info({0, 0}, {5, 0}, {0, 1, 0}), s1 = line_info({5, 1}, {10, 1}, {0, 1, 1});
    EXPECT_EQ(_junction(s0, s1, {5, 0.4}), (P2{5, 1}));
    EdgeInfo arc1, arc2;
    arc1.kind = arc2.kind = 'A';
    EXPECT_EQ(_junction(arc1, arc2, {3, 3}), (P2{3, 3}));
    const Circ c{0, 0, 10, true};
    const auto h5 = _arc_hit(c, {0, 1, 5}, {9, 5});
    ASSERT_TRUE(h5);
    EXPECT_NEAR(h5->x, std::sqrt(75.0), 1e-12);
    EXPECT_NEAR(_arc_hit(c, {0, 1, 10}, {9, 10})->y, 10, 1e-12);
    EXPECT_FALSE(_arc_hit(c, {0, 1, 10.5}, {9, 10}));
    EdgeInfo ra;
    ra.kind = 'A';
    ra.circ = Circ{0, 0, 12.5, false};
    EXPECT_EQ(_edge_rb(ra), (std::array<double, 2>{-12.5, 0.0}));
    EXPECT_EQ(_edge_rb(line_info({0, 0}, {1, 0}, {0, 1, 0}, 30)), (std::array<double, 2>{0.0, 30}));
    EXPECT_EQ(*_inter({1, 0, 2}, {0, 1, 3}), (P2{2, 3}));
    EXPECT_FALSE(_inter({0, 1, 0}, {0, 1, 1}));
    EXPECT_EQ(_closest({0, 1, 2}, {5, 7}), (P2{5, 2}));
}

// ---------------------------------------------------------------------------
// Outlines

// A rectangle wall outline [0, 100] x [0, 50] on four plane faces.
struct RectWall {
    Census c{walls_plane(0, V3(0, -1, 0), V3(0, 0, 0)), walls_plane(1, V3(1, 0, 0), V3(100, 0, 0)), walls_plane(2, V3(0, 1, 0), V3(0, 50, 0)),
             walls_plane(3, V3(-1, 0, 0), V3(0, 0, 0)), walls_cyl(4, V3(0, 1, 0)), walls_cyl(5, V3(0, 0, 1), 10), walls_cyl(6, EX, 6)};
    WallCtx ctx{"v", kWallsFrame, 10, 50, &c, "I"};
};

TEST(Walls, LoopsToAKOutlines) {
    RectWall w;
    QStringList notes;
    EXPECT_FALSE(loop_to_ak(Loop{{}}, w.ctx, notes));
    Edge2 circle{'C', {110, 50}, {110, 50}, P2{100, 50}, 10, true};
    circle.face = 5;
    EXPECT_EQ(*loop_to_ak(Loop{{circle}}, w.ctx, notes),
              (Rows{{110, 50, 10, 0}, {100, 60, 10, 0}, {90, 50, 10, 0}, {100, 40, 10, 0}}));
    const Loop rect{{L({0, 0}, {100, 0}, 0), L({100, 0}, {100, 50}, 1), L({100, 50}, {0, 50}, 2), L({0, 50}, {0, 0}, 3)}};
    EXPECT_EQ(*loop_to_ak(rect, w.ctx, notes), (Rows{{0, 0, 0, 0}, {100, 0, 0, 0}, {100, 50, 0, 0}, {0, 50, 0, 0}}));
    // A short owned edge of 0.1 mm goes before anything else; 0.15 mm stays.
    for (double len : {0.1, 0.1501}) {
        const double d = len / std::sqrt(2.0);
        Census c = w.c;
        c.push_back(walls_plane(7, V3(1, -1, 0), V3(100 - d, 0, 0)));
        const WallCtx ctx("v", kWallsFrame, 10, 50, &c, "I");
        const Loop cham{{L({0, 0}, {100 - d, 0}, 0), L({100 - d, 0}, {100, d}, 7), L({100, d}, {100, 50}, 1),
                         L({100, 50}, {0, 50}, 2), L({0, 50}, {0, 0}, 3)}};
        EXPECT_EQ(loop_to_ak(cham, ctx, notes)->size(), len == 0.1 ? 4u : 5u) << len;
    }
    // Nothing owned: no outline.
    const Loop foreign{{L({0, 0}, {100, 0}, 4), L({100, 0}, {100, 50}, 4), L({100, 50}, {0, 0}, 4)}};
    EXPECT_FALSE(loop_to_ak(foreign, w.ctx, notes));
    EXPECT_TRUE(notes.isEmpty());
}

TEST(Walls, LongArcsAreSplit) {
    RectWall w;
    QStringList notes;
    // A half disc: the bottom edge and a 180° arc over it.
    Census c = w.c;
    c.push_back(walls_plane(7, V3(0, -1, 0), V3(0, 0, 0)));
    const WallCtx ctx("v", kWallsFrame, 10, 50, &c, "I");
    const Loop half{{L({-10, 0}, {10, 0}, 7), walls_A({10, 0}, {-10, 0}, {0, 0}, true, 5)}};
    const Rows r = *loop_to_ak(half, ctx, notes);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[1], (Row{10, 0, 10, 0}));
    EXPECT_NEAR(r[2][0], 0, 1e-12);
    EXPECT_NEAR(r[2][1], 10, 1e-12);
    // 170°: one row.
    const double a = 170 * std::numbers::pi / 180;
    const P2 e{10 * std::cos(a), 10 * std::sin(a)};
    Census c2 = c;
    c2.push_back(walls_plane(8, V3(std::sin(a), -std::cos(a), 0).normalized() * -1.0, V3(0, 0, 0)));
    const WallCtx ctx2("v", kWallsFrame, 10, 50, &c2, "I");
    const Loop part{{L({0, 0}, {10, 0}, 7), walls_A({10, 0}, e, {0, 0}, true, 5), L(e, {0, 0}, 8)}};
    EXPECT_EQ(loop_to_ak(part, ctx2, notes)->size(), 3u);
}

TEST(Walls, BridgesAcrossForeignEdges) {
    RectWall w;
    QStringList notes;
    // The bottom edge interrupted by a notch owned by another wall (a
    // cylinder along s): a straight bridge along the bottom line, no note.
    const Loop notch{{L({0, 0}, {40, 0}, 0), L({40, 0}, {40, 5}, 4), L({40, 5}, {60, 5}, 4), L({60, 5}, {60, 0}, 4),
                      L({60, 0}, {100, 0}, 0), L({100, 0}, {100, 50}, 1), L({100, 50}, {0, 50}, 2), L({0, 50}, {0, 0}, 3)}};
    // (The outline starts where the first owned edge after a bridge begins.)
    const Rows r = *loop_to_ak(notch, w.ctx, notes);
    EXPECT_TRUE(notes.isEmpty());
    EXPECT_EQ(canonical_start(r), (Rows{{0, 0, 0, 0}, {100, 0, 0, 0}, {100, 50, 0, 0}, {0, 50, 0, 0}}));
    // A corner cut away by a foreign feature: a junction of the neighbours and a note.
    WallCtx o = w.ctx;
    o.f = "o";
    const Loop corner{{L({0, 0}, {90, 0}, 0), L({90, 0}, {95, 3}, 4), L({95, 3}, {100, 10}, 4), L({100, 10}, {100, 50}, 1),
                       L({100, 50}, {0, 50}, 2), L({0, 50}, {0, 0}, 3)}};
    const Rows rc = *loop_to_ak(corner, o, notes);
    EXPECT_EQ(notes, QStringList{"NOTE: wall o: 2 edge(s) of a feature owned by a neighbouring wall bridged"});
    EXPECT_EQ(canonical_start(rc), (Rows{{0, 0, 0, 0}, {100, 0, 0, 0}, {100, 50, 0, 0}, {0, 50, 0, 0}}));
}

TEST(Walls, HollowSectionCornersEndAtTheStripEdge) {
    // A wall of an M section 100 wide with corner zones of 10: the rounded
    // corner's edges are corner records; the outline runs out to s = 0.
    Census c{walls_plane(0, V3(-1, 0, 0), V3(0, 0, 0)), walls_plane(1, V3(1, 0, 0), V3(500, 0, 0)), walls_cyl(2, EX, 10)};
    const WallCtx m("v", kWallsFrame, 6, 100, &c, "M", 10);
    QStringList notes;
    const Loop lp{{L({0, 5}, {500, 5}, 2), L({500, 5}, {500, 95}, 1), L({500, 95}, {0, 95}, 2), L({0, 95}, {0, 5}, 0)}};
    const Rows r = *loop_to_ak(lp, m, notes);
    EXPECT_TRUE(notes.isEmpty());
    EXPECT_EQ(canonical_start(r), (Rows{{0, 0, 0, 0}, {500, 0, 0, 0}, {500, 100, 0, 0}, {0, 100, 0, 0}}));
    // Rounded flange tips of a T flange 100 wide: straight lines of constant
    // s, the normal away from the middle of the wall.
    const WallCtx t("o", kWallsFrame, 10, 100, &c, "T");
    const Loop tips{{L({0, 10}, {500, 10}, 2), L({500, 10}, {500, 90}, 1), L({500, 90}, {0, 90}, 2), L({0, 90}, {0, 10}, 0)}};
    EXPECT_EQ(*loop_to_ak(tips, t, notes), (Rows{{0, 10, 0, 0}, {500, 10, 0, 0}, {500, 90, 0, 0}, {0, 90, 0, 0}}));
}

// ---------------------------------------------------------------------------
// Clean-up and canonical start

TEST(Walls, SimplifyAndCanonicalStart) {
    const Rows three{{0, 0, 0, 0}, {0, 0.01, 0, 0}, {5, 5, 0, 0}};
    EXPECT_EQ(simplify_poly(three), three);
    EXPECT_EQ(simplify_poly({{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 0.02, 0, 0}, {0, 10, 0, 0}}),
              (Rows{{0, 0, 0, 0}, {10, 0.02, 0, 0}, {0, 10, 0, 0}}));
    EXPECT_EQ(simplify_poly({{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 0.03, 0, 0}, {0, 10, 0, 0}}).size(), 4u);
    EXPECT_EQ(simplify_poly({{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}, {0, 10, 0, 0}, {0, 0.01, 0, 0}}),
              (Rows{{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}, {0, 10, 0, 0}}));
    EXPECT_EQ(simplify_poly({{0, 0, 0, 0}, {0.01, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}, {0, 10, 0, 0}})[0], (Row{0.01, 0, 0, 0}));
    // Near a following arc's start: the duplicate scan keeps both.
    const Rows arcnext{{0, 0, 0, 0}, {10, 0, 0, 0}, {10.01, 0, 5, 0}, {10, 10, 0, 0}, {0, 10, 0, 0}};
    EXPECT_EQ(simplify_poly(arcnext).size(), 4u);
    EXPECT_EQ(simplify_poly(arcnext)[1], (Row{10.01, 0, 5, 0}));
    const Rows circle{{10, 0, 10, 0}, {0, 10, 10, 0}, {-10, 0, 10, 0}, {0, -10, 10, 0}};
    EXPECT_EQ(simplify_poly(circle), circle);
    struct B { double b0, b1, off; size_t n; } bev[] = {{30, 30.004, 0.01, 4}, {30, 30.006, 0.01, 5}, {30, 30, 0.02, 5}};
    for (const auto& c : bev)
        EXPECT_EQ(simplify_poly({{0, 0, 0, c.b0}, {50, c.off, 0, c.b1}, {100, 0, 0, 0}, {100, 100, 0, 0}, {0, 100, 0, 0}}).size(), c.n);
    EXPECT_EQ(simplify_poly({{0, 0, 0, 0}, {150, 0, 0, 0}, {100, 0, 0, 0}, {100, 100, 0, 0}, {0, 100, 0, 0}}).size(), 5u);
    EXPECT_EQ(canonical_start({{5, 0.0004, 0, 0}, {3, -0.0004, 0, 0}, {0, 9, 0, 0}}), (Rows{{3, -0.0004, 0, 0}, {0, 9, 0, 0}, {5, 0.0004, 0, 0}}));
    EXPECT_EQ(canonical_start({{3, 0, 0, 0}, {3, 0, 1, 0}, {0, 9, 0, 0}})[0], (Row{3, 0, 0, 0}));
    const Rows started{{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}};
    EXPECT_EQ(canonical_start(started), started);
}

// ---------------------------------------------------------------------------
// Inner loops

std::vector<Edge2> walls_stadium(double len, double R, bool split = false, bool cw = true) {
    // Clockwise like the holes of a section: the straight sides run from
    // right to left along the top.
    std::vector<Edge2> e;
    const double x0 = 0, x1 = len - 2 * R;
    e.push_back(Edge2{'L', {x0, -R}, {x1, -R}});
    if (split) {
        e.push_back(Edge2{'A', {x1, -R}, {x1 + R, 0}, P2{x1, 0}, R, true});
        e.push_back(Edge2{'A', {x1 + R, 0}, {x1, R}, P2{x1, 0}, R, true});
    } else {
        e.push_back(Edge2{'A', {x1, -R}, {x1, R}, P2{x1, 0}, R, true});
    }
    e.push_back(Edge2{'L', {x1, R}, {x0, R}});
    e.push_back(Edge2{'A', {x0, R}, {x0, -R}, P2{x0, 0}, R, true});
    if (cw) {
        std::vector<Edge2> r;
        for (auto it = e.rbegin(); it != e.rend(); ++it) r.push_back(reverse_edge(*it));
        e = r;
    }
    return e;
}

TEST(Walls, CirclesSlotsAndInnerContours) {
    EXPECT_EQ(*_circle_of_loop(Loop{{Edge2{'C', {106, 40}, {106, 40}, P2{100, 40}, 6}}}), (std::array<double, 3>{100, 40, 6}));
    const std::vector<Edge2> halves{Edge2{'A', {6, 0}, {-6, 0}, P2{0, 0}, 6}, Edge2{'A', {-6, 0}, {6, 0}, P2{0, 0}, 6}};
    EXPECT_TRUE(_circle_of_loop(Loop{halves}));
    EXPECT_EQ(merge_arcs(halves).size(), 2u);
    auto short_by = [](double gap) {
        const double a = 2 * std::numbers::pi - gap;
        return Loop{{Edge2{'A', {6, 0}, {6 * std::cos(a / 2), 6 * std::sin(a / 2)}, P2{0, 0}, 6},
                     Edge2{'A', {6 * std::cos(a / 2), 6 * std::sin(a / 2)}, {6 * std::cos(a), 6 * std::sin(a)}, P2{0, 0}, 6}}};
    };
    EXPECT_TRUE(_circle_of_loop(short_by(0.0175)));
    EXPECT_FALSE(_circle_of_loop(short_by(0.03)));
    for (double off : {0.011, 0.01}) {
        std::vector<Edge2> h = halves;
        h[1].centre->x += off;
        EXPECT_EQ(_circle_of_loop(Loop{h}).has_value(), off == 0.01) << off;
    }
    EXPECT_FALSE(_circle_of_loop(Loop{{}}));
    EXPECT_FALSE(_slot_of_loop(Loop{{}}));
    EXPECT_TRUE(merge_arcs({}).empty());
    EXPECT_TRUE(loop_to_ik(Loop{{}}).empty());
    // Three 120° arcs: a 240° arc and the third.
    std::vector<Edge2> thirds;
    for (int k = 0; k < 3; ++k) {
        const double a0 = 2 * std::numbers::pi * k / 3, a1 = 2 * std::numbers::pi * (k + 1) / 3;
        thirds.push_back(Edge2{'A', {6 * std::cos(a0), 6 * std::sin(a0)}, {6 * std::cos(a1), 6 * std::sin(a1)}, P2{0, 0}, 6});
        thirds.back().face = k + 3;
    }
    const auto merged = merge_arcs(thirds);
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_NEAR(arc_sweep(merged[0]), 4 * std::numbers::pi / 3, 1e-12);
    EXPECT_EQ(merged[0].face, 3);
    EXPECT_EQ(merged[1], thirds[2]);
    // Stadiums.
    const auto s = _slot_of_loop(Loop{walls_stadium(40, 5)});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->R, 5);
    EXPECT_TRUE(_slot_of_loop(Loop{walls_stadium(40, 5, true)}));
    auto bad = walls_stadium(40, 5);
    bad[0].R = 5.02;  // radii 5.00 / 5.02
    EXPECT_FALSE(_slot_of_loop(Loop{bad}));
    auto longer = walls_stadium(40, 5);
    longer[1].p1.x += 0.03;  // straight edges 30.00 and 30.03
    longer[2].p0.x += 0.03;
    EXPECT_FALSE(_slot_of_loop(Loop{longer}));
    // Counter-clockwise, and the ways a stadium-like loop is no slot.
    const double x1 = 30;
    auto ccw = [] { return walls_stadium(40, 5, false, false); };
    ASSERT_TRUE(_slot_of_loop(Loop{ccw()}));
    const double deg = std::numbers::pi / 180;
    std::vector<std::pair<const char*, std::vector<Edge2>>> not_slots;
    {
        auto e = ccw();  // one half circle sweeping 184 degrees
        e[1].p1 = {x1 + 5 * std::cos(94 * deg), 5 * std::sin(94 * deg)};
        not_slots.push_back({"184 degrees", e});
        auto ok = ccw();
        ok[1].p1 = {x1 + 5 * std::cos(92.9 * deg), 5 * std::sin(92.9 * deg)};
        EXPECT_TRUE(_slot_of_loop(Loop{ok}));  // 182.9 degrees
    }
    {
        auto e = ccw();  // the straight sides 10.03 apart for radius 5
        e[2].p0.y = e[2].p1.y = 5.03;
        not_slots.push_back({"10.03 apart", e});
    }
    {
        auto e = ccw();  // one straight side in two pieces
        const Edge2 a{'L', e[0].p0, {15, -5}}, b{'L', {15, -5}, e[0].p1};
        e.erase(e.begin());
        e.insert(e.begin(), {a, b});
        not_slots.push_back({"split side", e});
    }
    {
        auto e = ccw();  // the loop starts in the middle of a half circle
        const Edge2 q1{'A', {0, 5}, {-5, 0}, P2{0, 0}, 5, true}, q2{'A', {-5, 0}, {0, -5}, P2{0, 0}, 5, true};
        e.pop_back();
        e.insert(e.begin(), q2);
        e.push_back(q1);
        not_slots.push_back({"starts inside an end", e});
    }
    for (const auto& [why, e] : not_slots) EXPECT_FALSE(_slot_of_loop(Loop{e})) << why;
    // Ends rounded inwards are no slot.
    std::vector<Edge2> concave = walls_stadium(40, 5);
    for (Edge2& e : concave)
        if (e.kind == 'A') e.ccw = !e.ccw;
    EXPECT_FALSE(_slot_of_loop(Loop{concave}));
    // IK rows.
    const std::vector<Edge2> sq{{'L', {0, 0}, {0, 10}}, {'L', {0, 10}, {10, 10}}, {'L', {10, 10}, {10, 0}}, {'L', {10, 0}, {0, 0}}};
    EXPECT_EQ(loop_to_ik(Loop{sq}), (Rows{{0, 0, 0, 0}, {0, 10, 0, 0}, {10, 10, 0, 0}, {10, 0, 0, 0}}));
    auto arc_rows = [](double deg) {
        const double a = deg * std::numbers::pi / 180;
        const Edge2 arc{'A', {8, 0}, {8 * std::cos(-a), 8 * std::sin(-a)}, P2{0, 0}, 8, false};
        return loop_to_ik(Loop{{arc, Edge2{'L', arc.p1, {0, 0}}, Edge2{'L', {0, 0}, {8, 0}}}});
    };
    EXPECT_EQ(arc_rows(90)[0], (Row{8, 0, -8, 0}));
    EXPECT_EQ(arc_rows(169).size(), 3u);
    EXPECT_EQ(arc_rows(171).size(), 4u);
    // The extra row of a long arc is its middle sample, not a computed middle.
    const Rows r200 = arc_rows(200);
    const Edge2 arc200{'A', {8, 0}, {8 * std::cos(-200 * std::numbers::pi / 180), 8 * std::sin(-200 * std::numbers::pi / 180)}, P2{0, 0}, 8, false};
    const Poly m200 = edge_points(arc200);
    EXPECT_EQ(r200[1], (Row{m200[m200.size() / 2].x, m200[m200.size() / 2].y, -8, 0}));
    Edge2 p{'P', {0, 0}, {4, 0}};
    p.pts = Poly{{0, 0}, {1, 1}, {2, 1.5}, {3, 1}, {4, 0}};
    EXPECT_EQ(loop_to_ik(Loop{{p, Edge2{'L', {4, 0}, {2, -3}}, Edge2{'L', {2, -3}, {0, 0}}}}).size(), 6u);
}

// ---------------------------------------------------------------------------
// Flange-hole openings

// The web outline of an I 200 high, flanges 10: a notch entering from
// s = w through the flange (a flange hole), with or without a web opening
// below it; `beyond` lifts the opening's last point above the flange's
// inner face.
Loop web_with_notch(bool with_opening, double beyond = 0.0) {
    std::vector<Edge2> e{L({0, 0}, {500, 0}, 0), L({500, 0}, {500, 200}, 1), L({500, 200}, {60, 200}, 2), L({60, 200}, {60, 190}, 3)};
    if (with_opening) {
        e.push_back(L({60, 190}, {60, 140}, 5));
        e.push_back(L({60, 140}, {40, 140}, 5));
        e.push_back(L({40, 140}, {40, 190 + beyond}, 5));
    } else {
        e.push_back(L({60, 190}, {40, 190}, 3));
    }
    e.push_back(L({40, 190 + beyond}, {40, 200}, 3));
    e.push_back(L({40, 200}, {0, 200}, 2));
    e.push_back(L({0, 200}, {0, 0}, 4));
    return Loop{e};
}

TEST(Walls, FlangeOpeningsOfTheWeb) {
    Census c;
    WallCtx v("v", kWallsFrame, 6, 200, &c, "I");
    v.tf = 10;
    // Not the web of an I or U, or tf 0: the loop itself.
    WallCtx o = v;
    o.f = "o";
    WallCtx notf = v;
    notf.tf = 0;
    WallCtx m = v;
    m.code = "M";
    for (const WallCtx* ctx : {&o, &notf, &m}) {
        const auto [lp, iks] = split_flange_openings(web_with_notch(true), *ctx);
        EXPECT_EQ(lp.edges.size(), web_with_notch(true).edges.size());
        EXPECT_TRUE(iks.empty());
    }
    // A plain flange hole: the notch is bridged on s = w, no IK.
    auto [plain, none] = split_flange_openings(web_with_notch(false), v);
    EXPECT_EQ(plain.edges.size(), 6u);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(plain.edges[3].p0, (P2{60, 200}));
    EXPECT_EQ(plain.edges[3].p1, (P2{40, 200}));
    EXPECT_EQ(plain.edges[3].face, 2);
    // With a web opening below it: bridged, and the opening as an IK ring
    // closed on s = w - tf.
    auto [bridged, iks] = split_flange_openings(web_with_notch(true), v);
    EXPECT_EQ(bridged.edges.size(), 6u);
    ASSERT_EQ(iks.size(), 1u);
    EXPECT_FALSE(iks[0].outer);
    ASSERT_EQ(iks[0].edges.size(), 4u);
    EXPECT_EQ(iks[0].edges.back().p0, (P2{40, 190}));
    EXPECT_EQ(iks[0].edges.back().p1, (P2{60, 190}));
    EXPECT_LT(poly_area(loop_poly(iks[0].edges)), 0.0);  // clockwise
    // A chain 0.04 beyond the flange's inner face passes; 0.06 refuses.
    EXPECT_EQ(split_flange_openings(web_with_notch(true, 0.04), v).second.size(), 1u);
    const auto refused = split_flange_openings(web_with_notch(true, 0.06), v);
    EXPECT_TRUE(refused.second.empty());
    EXPECT_EQ(refused.first.edges.size(), web_with_notch(true, 0.06).edges.size());
    // Too few edges.
    EXPECT_EQ(split_flange_openings(Loop{{L({0, 0}, {1, 0}, 0), L({1, 0}, {1, 1}, 0), L({1, 1}, {0, 0}, 0)}}, v).first.edges.size(), 3u);
    EXPECT_TRUE(_vert(L({40, 200}, {40.04, 190}, 0), 200, 190));
    EXPECT_FALSE(_vert(L({40, 200}, {40.06, 190}, 0), 200, 190));
    EXPECT_FALSE(_vert(L({40, 190}, {40, 200}, 0), 200, 190));  // the direction counts
    EXPECT_TRUE(_horizontal_at(L({70, 200.04}, {10, 200}, 0), 200));
}

// A web outline (counter-clockwise, 500 long, 200 high) whose top edge is
// interrupted between x 60 and x 40 by the given edges.
Loop web_top(std::vector<Edge2> notch, std::optional<Edge2> after = std::nullopt) {
    std::vector<Edge2> e{L({0, 0}, {500, 0}, 0), L({500, 0}, {500, 200}, 1), L({500, 200}, {60, 200}, 2)};
    e.insert(e.end(), notch.begin(), notch.end());
    e.push_back(after.value_or(L({40, 200}, {0, 200}, 2)));
    e.push_back(L({0, 200}, {0, 0}, 4));
    return Loop{e};
}

TEST(Walls, FlangeOpeningsAtBothFlangesAndTheirLimits) {
    Census c;
    WallCtx v("v", kWallsFrame, 6, 200, &c, "U");
    v.tf = 10;
    // Openings under both flanges: both bridged; the rings in the order of
    // their entries (the bottom one first), whatever the flange.
    const Loop both{{L({0, 0}, {100, 0}, 0), L({100, 0}, {100, 10}, 7), L({100, 10}, {100, 60}, 8), L({100, 60}, {120, 60}, 8),
                     L({120, 60}, {120, 10}, 8), L({120, 10}, {120, 0}, 7), L({120, 0}, {500, 0}, 0), L({500, 0}, {500, 200}, 1),
                     L({500, 200}, {60, 200}, 2), L({60, 200}, {60, 190}, 3), L({60, 190}, {60, 140}, 5), L({60, 140}, {40, 140}, 5),
                     L({40, 140}, {40, 190}, 5), L({40, 190}, {40, 200}, 3), L({40, 200}, {0, 200}, 2), L({0, 200}, {0, 0}, 4)}};
    const auto [out, iks] = split_flange_openings(both, v);
    ASSERT_EQ(out.edges.size(), 8u);
    EXPECT_EQ(out.edges[1], L({100, 0}, {120, 0}, 0));  // the bridge, with the face of the edge before the entry
    EXPECT_EQ(out.edges[5], L({60, 200}, {40, 200}, 2));
    ASSERT_EQ(iks.size(), 2u);
    EXPECT_EQ(iks[0].edges.front().p0, (P2{100, 10}));
    EXPECT_EQ(iks[0].edges.back(), L({120, 10}, {100, 10}, 8));  // closed on s = tf
    EXPECT_EQ(iks[1].edges.front().p0, (P2{60, 190}));
    // A ring of exactly 1 mm² is no opening; the notch is still bridged.
    const auto [one, one_iks] =
        split_flange_openings(web_top({L({60, 200}, {60, 190}, 3), L({60, 190}, {60, 189}, 5), L({60, 189}, {59, 189}, 5),
                                       L({59, 189}, {59, 190}, 5), L({59, 190}, {59, 200}, 3)},
                                      L({59, 200}, {0, 200}, 2)),
                              v);
    EXPECT_TRUE(one_iks.empty());
    EXPECT_EQ(one.edges.size(), 6u);
    // Not notches: an arc after the outward vertical; nothing between the
    // two verticals. The loop comes back as it was.
    const Edge2 arc{'A', {40, 200}, {0, 200}, P2{20, 200}, 20, true};
    const Loop arc_after = web_top({L({60, 200}, {60, 190}, 3), L({60, 190}, {40, 190}, 3), L({40, 190}, {40, 200}, 3)}, arc);
    const Loop empty_chain = web_top({L({60, 200}, {60, 190}, 3), L({60, 190}, {60, 200}, 3)}, L({60, 200}, {0, 200}, 2));
    for (const Loop* lp : {&arc_after, &empty_chain}) {
        const auto [same, none] = split_flange_openings(*lp, v);
        EXPECT_EQ(same.edges, lp->edges);
        EXPECT_TRUE(none.empty());
    }
    // The entry is the last edge: the edges up to the exit drop out and the
    // bridge comes last.
    std::vector<Edge2> e = web_with_notch(true).edges;  // the inward vertical is edge 3
    std::rotate(e.begin(), e.begin() + 4, e.end());
    const auto [wrapped, wrapped_iks] = split_flange_openings(Loop{e}, v);
    ASSERT_EQ(wrapped.edges.size(), 6u);
    EXPECT_EQ(wrapped.edges.back(), L({60, 200}, {40, 200}, 2));
    EXPECT_EQ(wrapped.edges.front(), L({40, 200}, {0, 200}, 2));
    EXPECT_EQ(wrapped_iks.size(), 1u);
}

// ---------------------------------------------------------------------------
// The driver

TEST(WallsExtract, PlatesProfilesAndTheirWalls) {
    // A plate in the DSTV frame: x along, thickness along y, width along z.
    const TopoDS_Shape plate = shapes::plate(300, 12, 120);
    const TopoDS_Shape dstv = shapes::moved(plate, gp_Ax1(), 0, gp_Vec(0, -6, 0));
    const PartData pd = extract(dstv, "B", 300, 120, 12, 0, 0, 0);
    EXPECT_EQ(pd.faces.keys(), (std::vector<QString>{"v"}));
    ASSERT_EQ(pd.faces.at("v").aks.size(), 1u);
    const Rows& ak = pd.faces.at("v").aks[0];
    ASSERT_EQ(ak.size(), 4u);
    EXPECT_NEAR(ak[2][0], 300, 1e-6);
    EXPECT_NEAR(ak[2][1], 120, 1e-6);
    EXPECT_TRUE(pd.warnings.isEmpty());
    EXPECT_EQ(pd.frames.keys(), (std::vector<QString>{"v"}));
    // A groove from the far side deeper than half the thickness: the main
    // cut shows two pieces, the cut at 0.37 t one.
    const TopoDS_Shape grooved = shapes::solid(shapes::cut(dstv, shapes::box(140, -0.6, -1, 160, 7, 121)));
    const PartData pg = extract(grooved, "B", 300, 120, 12, 0, 0, 0);
    EXPECT_EQ(pg.faces.at("v").aks.size(), 1u);
    // An M section: its walls in the order v, h, o, u.
    const TopoDS_Shape m = shapes::moved(shapes::extrude(Poly{{-50, 0}, {50, 0}, {50, 200}, {-50, 200}}, 1000, {}, {Poly{{-44, 8}, {44, 8}, {44, 192}, {-44, 192}}}),
                                         gp_Ax1(), 0);
    const PartData pm = extract(m, "M", 1000, 200, 100, 6, 8, 0);
    EXPECT_EQ(pm.faces.keys(), (std::vector<QString>{"v", "h", "o", "u"}));
    for (const auto& [f, fd] : pm.faces) EXPECT_EQ(fd.aks.size(), 1u) << f.toStdString();
    EXPECT_TRUE(pm.warnings.isEmpty()) << pm.warnings.join(" | ").toStdString();
    // A solid away from where its header puts the wall: no material there.
    const PartData bad = extract(shapes::moved(dstv, gp_Ax1(), 0, gp_Vec(0, 100, 0)), "B", 300, 120, 12, 0, 0, 0);
    EXPECT_EQ(bad.warnings, QStringList{"WARN: wall v: no material in the section"});
    EXPECT_TRUE(bad.faces.at("v").aks.empty());
    // An empty census is made anew.
    const Census none;
    EXPECT_EQ(extract(dstv, "B", 300, 120, 12, 0, 0, 0, &none).faces.at("v").aks.size(), 1u);
    // A census of another solid names none of the outline's faces: nothing
    // of the outline is owned, so it gives no AK, and says so.
    const Census foreign = face_census(shapes::box(1000, 1000, 1000, 1010, 1010, 1010));
    const PartData lost = extract(dstv, "B", 300, 120, 12, 0, 0, 0, &foreign);
    EXPECT_EQ(lost.warnings, QStringList{"WARN: wall v: outline could not be converted to an AK"});
    EXPECT_TRUE(lost.faces.at("v").aks.empty());
}

// A hole as a section shows it: one full circle, clockwise.
Loop circle_loop(P2 c, double R) {
    Edge2 e{'C', {c.x + R, c.y}, {c.x + R, c.y}, c, R, false};
    Loop l{{e}};
    l.poly = loop_poly(l.edges);
    l.area = poly_area(*l.poly);
    l.outer = false;
    return l;
}

TEST(WallsExtract, CircleSupplementAndHoleDepths) {
    // The main cut knows the hole at (100, 50); the supplement cut shows it
    // 0.5 mm off in x and s with 20 % more area, a new hole at (200, 50)
    // twice, and loops that are no full circles of a hole.
    const std::vector<Loop> main{circle_loop({100, 50}, 5)};
    Loop open = circle_loop({300, 50}, 5);
    open.closed = false;
    Loop outer = circle_loop({400, 50}, 5);
    outer.outer = true;
    Loop two = circle_loop({500, 50}, 5);
    two.edges.push_back(two.edges[0]);
    const std::vector<Loop> cut{circle_loop({100.5, 50.5}, 5 * std::sqrt(1.2)), circle_loop({200, 50}, 5),
                                circle_loop({200, 50}, 5),                     open,
                                outer,                                         two,
                                circle_loop({600, 50}, 0.39),                  circle_loop({700, 50}, 0.41)};
    std::vector<Loop> ins = main;
    _supplement_circles(ins, cut);
    ASSERT_EQ(ins.size(), 3u);
    EXPECT_EQ(ins[1].edges[0].centre, (P2{200, 50}));
    EXPECT_EQ(ins[2].edges[0].centre, (P2{700, 50}));  // 0.53 mm²; the one of 0.48 mm² is no hole
    // Farther off or of another size: a hole of its own.
    for (const Loop& c : {circle_loop({100.61, 50}, 5), circle_loop({100, 49.39}, 5), circle_loop({100, 50}, 5 / std::sqrt(0.7)),
                          circle_loop({100, 50}, 5 / std::sqrt(1.3))}) {
        std::vector<Loop> more = main;
        _supplement_circles(more, {c});
        EXPECT_EQ(more.size(), 2u) << c.edges[0].centre->x << " " << c.edges[0].centre->y << " " << c.edges[0].R;
    }
    // The near and far hole cuts of thin and thick walls.
    const std::pair<double, std::array<double, 3>> depths[] = {{0.1, {0.025, 0.05, 0.075}}, {10, {0.05, 5, 9.95}}};
    for (const auto& [t, want] : depths)
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(_hole_depths(t)[size_t(i)], want[size_t(i)], 1e-15) << t;
}

TEST(WallsExtract, APlateInTwoPiecesAtEveryDepthKeepsBoth) {
    // Cut through across its whole width: no depth shows one piece.
    const TopoDS_Shape two = shapes::moved(shapes::cut(shapes::plate(300, 12, 120), shapes::box(140, -1, -1, 160, 13, 121)),
                                           gp_Ax1(), 0, gp_Vec(0, -6, 0));
    const PartData pd = extract(two, "B", 300, 120, 12, 0, 0, 0);
    ASSERT_EQ(pd.faces.at("v").aks.size(), 2u);
    EXPECT_NEAR(pd.faces.at("v").aks[0][1][0], 140, 1e-6);
    EXPECT_NEAR(pd.faces.at("v").aks[1][0][0], 160, 1e-6);
    EXPECT_TRUE(pd.warnings.isEmpty()) << pd.warnings.join(" | ").toStdString();
}

TEST(WallsExtract, AWebInTwoPiecesIsNotRetried) {
    // An I (DSTV frame: web centred on y = 0) whose web is cut through
    // across its whole height between the flanges.
    const shapes::Outline o = shapes::i_section(200, 100, 6, 10);
    TopoDS_Shape i = shapes::extrude(o.pts, 1000);
    i = shapes::solid(shapes::cut(i, shapes::box(400, -10, 10, 600, 10, 190)));
    const PartData pd = extract(i, "I", 1000, 200, 100, 6, 10, 0);
    EXPECT_EQ(pd.faces.keys(), (std::vector<QString>{"v", "o", "u"}));
    EXPECT_EQ(pd.faces.at("v").aks.size(), 1u);  // the flanges hold the web's outline together at mid depth
    const shapes::Outline lo = shapes::l_section(80, 60, 8);
    // The heel at the rear and the bottom.
    const TopoDS_Shape l = shapes::moved(shapes::extrude(lo.pts, 500), gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), std::numbers::pi, gp_Vec(500, 30, 0));
    const PartData pl = extract(l, "L", 500, 80, 60, 8, 8, 0);
    EXPECT_EQ(pl.faces.keys(), (std::vector<QString>{"v", "u"}));
    EXPECT_EQ(pl.faces.at("v").aks.size(), 1u);
    EXPECT_EQ(pl.faces.at("u").aks.size(), 1u);
    EXPECT_TRUE(pl.warnings.isEmpty()) << pl.warnings.join(" | ").toStdString();
    // Cut through: two pieces, two outlines of the web, no retry.
    const TopoDS_Shape two = shapes::cut(shapes::extrude(o.pts, 1000), shapes::box(400, -60, -1, 600, 60, 201));
    EXPECT_EQ(extract(two, "I", 1000, 200, 100, 6, 10, 0).faces.at("v").aks.size(), 2u);
}

}  // namespace

}  // namespace walls_test
