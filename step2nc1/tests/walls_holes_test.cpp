// The wall hole readers: round holes from three cuts, blind bottoms and
// countersinks, inner loops as faceted holes, slots or IKs, and holes the
// cut missed; on hand-made loops and census records, then on a plate.

#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "step2nc1/walls/walls.hpp"
#include "step2nc1/walls/walls_detail.hpp"
#include "step2nc1/tests/shapes.hpp"

namespace walls_holes_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::walls;

// A wall 10 thick: x along the part, s = world y, tau = world z.
const Frame kWallsHolesFrame{V3::Zero(), V3(0, 1, 0), V3(0, 0, 1)};

FaceRec walls_holes_cyl_rec(const V3& ax, double R = 5) {
    FaceRec r;
    r.type = Surf::Cyl;
    r.ax = ax.normalized();
    r.p = V3::Zero();
    r.R = R;
    return r;
}
FaceRec cone_rec(double half_deg) {
    FaceRec r;
    r.type = Surf::Cone;
    r.ax = V3(0, 0, 1);
    r.p = V3::Zero();
    r.half = half_deg * std::numbers::pi / 180;
    return r;
}
FaceRec walls_holes_plane_rec(const V3& n, const V3& p, const V3& c = V3::Zero(), double A = 0.0) {
    FaceRec r;
    r.type = Surf::Plane;
    r.n = n.normalized();
    r.p = p;
    r.c = c;
    r.A = A;
    return r;
}

Loop finish(std::vector<Edge2> edges, bool outer = false) {
    Loop l{std::move(edges)};
    l.poly = loop_poly(l.edges);
    l.area = poly_area(*l.poly);
    l.outer = outer;
    return l;
}
// A full circle on census face `face`, clockwise as a hole.
Loop walls_holes_circle(P2 c, double R, int face) {
    Edge2 e{'C', {c.x + R, c.y}, {c.x + R, c.y}, c, R, false};
    e.face = face;
    return finish({e});
}
// A square of material around the origin region (counter-clockwise).
Loop square(double lo, double hi) {
    auto L = [](P2 a, P2 b) { return Edge2{'L', a, b}; };
    return finish({L({lo, lo}, {hi, lo}), L({hi, lo}, {hi, hi}), L({hi, hi}, {lo, hi}), L({lo, hi}, {lo, lo})}, true);
}
// A closed polygon of straight edges on face `face`, in the given order.
Loop polygon(const Poly& pts, int face) {
    std::vector<Edge2> es;
    for (size_t i = 0; i < pts.size(); ++i) {
        Edge2 e{'L', pts[i], pts[(i + 1) % pts.size()]};
        e.face = face;
        es.push_back(e);
    }
    return finish(es);
}
// A stadium with end centres c1, c2 and radius R, clockwise, starting on
// the end arc at c1; lines on face `lf`, arcs on face `af`.
Loop walls_holes_stadium(P2 c1, P2 c2, double R, int lf, int af) {
    const double len = std::hypot(c2.x - c1.x, c2.y - c1.y);
    const P2 u{(c2.x - c1.x) / len, (c2.y - c1.y) / len}, n{-u.y, u.x};
    auto at = [&](P2 c, double k) { return P2{c.x + k * R * n.x, c.y + k * R * n.y}; };
    Edge2 d{'A', at(c1, -1), at(c1, 1), c1, R, false}, a{'L', at(c1, 1), at(c2, 1)},
        b{'A', at(c2, 1), at(c2, -1), c2, R, false}, c{'L', at(c2, -1), at(c1, -1)};
    a.face = c.face = lf;
    b.face = d.face = af;
    return finish({d, a, b, c});
}

// Census 0: cylinder along the wall normal; 1: plane; 2: a 45° cone;
// 3: a cylinder tilted 3°; 4: a 2° cone; 5: a cylinder along the part.
Census base_census() {
    return {walls_holes_cyl_rec(V3(0, 0, 1)), walls_holes_plane_rec(V3(1, 0, 0), V3::Zero()), cone_rec(45),
            walls_holes_cyl_rec(V3(0, std::sin(3 * std::numbers::pi / 180), std::cos(3 * std::numbers::pi / 180))), cone_rec(2), walls_holes_cyl_rec(V3(1, 0, 0))};
}

// ---------------------------------------------------------------------------
// Round holes from the three cuts

TEST(WallHoles, RoundHoleRules) {
    struct Case {
        const char* what;
        std::optional<double> ra, rm, rb;
        int face_a = 0;           // census face of the near circle (2: a 45° cone)
        int face_b = 0;           // and of the far one
        bool material = true;     // material at the centre in both surface cuts
        bool back = true;         // the far surface is the part's back
        std::optional<double> bottom{};  // depth of a flat disc fitting the hole
        Hole want;
        QStringList warns{};
    };
    auto H = [](double d, const char* kind = "through", double depth = 0, const char* side = "", double angle = 0,
                double d_surface = 0) {
        Hole h;
        h.f = "v";
        h.x = 100;
        h.s = 50;
        h.d = d;
        h.kind = kind;
        h.depth = depth;
        h.side = side;
        h.angle = angle;
        h.d_surface = d_surface;
        return h;
    };
    const Case cases[] = {
        {"through", 5, 5, 5, 0, 0, true, true, {}, H(10)},
        {"through, spread 0.02: twice the middle", 5, 5.01, 5.02, 0, 0, true, true, {}, H(10.02)},
        {"spread 0.05: a far countersink without a slope", 5, 5.02, 5.05, 0, 0, true, true, {}, H(10),
         {"APPROX: countersink at x=100.00 on v could not be measured; plain hole of the smallest diameter"}},
        {"middle only", {}, 5, {}, 0, 0, true, true, {}, H(10)},
        {"both surfaces alike, no middle", 5.02, {}, 5, 0, 0, true, true, {}, H(10),
         {"APPROX: hole at x=100.00 on v with a varying section written as a plain hole"}},
        {"blind from the face", 4, 4, {}, 0, 0, true, true, 6.0, H(8, "blind", 6)},
        {"blind, no flat bottom", 4, 4, {}, 0, 0, true, true, {}, H(8, "blind", 5),
         {"APPROX: blind hole at x=100.00 s=50.00 on v: bottom is not flat, depth guessed"}},
        {"blind, narrower in the middle", 4, 3.9, {}, 0, 0, true, true, 6.0, H(7.8, "blind", 6),
         {"APPROX: blind hole at x=100.00 on v has a stepped / conical wall"}},
        {"blind from the back", {}, 4, 4, 0, 0, true, true, 4.0, H(8, "blind", 6, "h")},
        {"blind from the back, no bottom", {}, 4, 4, 0, 0, true, true, {}, H(8, "blind", 5, "h"),
         {"APPROX: blind hole at x=100.00 on v (back): bottom is not flat, depth guessed"}},
        {"blind from the inner side of a flange", {}, 4, 4, 0, 0, true, false, 4.0, H(8),
         {"APPROX: blind hole from the inner side of wall v written as a plain hole"}},
        {"one surface and the middle, no material behind", 4, 4, {}, 0, 0, false, true, {}, H(8)},
        {"one surface only, no material behind", 4, {}, {}, 0, 0, false, true, {}, H(8),
         {"APPROX: hole at x=100.00 on v with a varying section written as a plain hole"}},
        {"90° countersink at the face", 9.95, 5.5, 5.5, 2, 0, true, true, {}, H(11, "countersink", 4.5, "", 90, 20)},
        {"90° countersink at the back", 5.5, 5.5, 9.95, 0, 2, true, true, {}, H(11, "countersink", 4.5, "h", 90, 20)},
        {"90° countersink inside a flange", 5.5, 5.5, 9.95, 0, 2, true, false, {}, H(11),
         {"APPROX: tapered / inner-side countersink at x=100.00 on v written as a plain hole of d=11.00"}},
        {"conical through the wall", 7.99, 7.0, 6.01, 0, 0, true, true, {},
         H(12, "countersink", 10, "", 2 * std::atan(0.2) * 180 / std::numbers::pi, 16)},
        {"a 2° cone", 5.5, 5.5, 5.0, 4, 0, true, true, {}, H(10),
         {"APPROX: countersink at x=100.00 on v could not be measured; plain hole of the smallest diameter"}},
        {"no cone, middle as the open side", 5.5, 5.495, 5.0, 0, 0, true, true, {}, H(10),
         {"APPROX: countersink at x=100.00 on v could not be measured; plain hole of the smallest diameter"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Census cen = base_census();
        if (k.bottom) {
            const double R = k.want.d / 2;
            cen.push_back(walls_holes_plane_rec(V3(0, 0, -1), V3(0, 0, *k.bottom), V3(100.1, 50.1, *k.bottom), std::numbers::pi * R * R * 1.05));
        }
        WallCtx ctx("v", kWallsHolesFrame, 10, 200, &cen, "B");
        ctx.back = k.back;
        if (k.material) ctx.mat_a = ctx.mat_b = {square(0, 200)};
        const Loop la = walls_holes_circle({100, 50}, k.ra.value_or(1), k.face_a), lm = walls_holes_circle({100, 50}, k.rm.value_or(1), 0),
                   lb = walls_holes_circle({100, 50}, k.rb.value_or(1), k.face_b);
        std::vector<CircleHole> ca, cm, cb;
        if (k.ra) ca = _circles({la}, ctx);
        if (k.rm) cm = _circles({lm}, ctx);
        if (k.rb) cb = _circles({lb}, ctx);
        // _circles keeps a pointer to the loop it was given: point them at ours.
        for (auto* v : {&ca, &cm, &cb})
            for (CircleHole& c : *v) c.loop = v == &ca ? &la : v == &cm ? &lm : &lb;
        PartData pd;
        _round_holes(ca, cm, cb, ctx, _hole_depths(10), pd);
        ASSERT_EQ(pd.holes.size(), 1u);
        const Hole& h = pd.holes[0];
        EXPECT_EQ(h.kind, k.want.kind);
        EXPECT_EQ(h.side, k.want.side);
        EXPECT_NEAR(h.d, k.want.d, 1e-9);
        EXPECT_NEAR(h.depth, k.want.depth, 1e-9);
        EXPECT_NEAR(h.angle, k.want.angle, 1e-9);
        EXPECT_NEAR(h.d_surface, k.want.d_surface, 1e-9);
        EXPECT_EQ(h.x, 100);
        EXPECT_EQ(h.s, 50);
        EXPECT_EQ(pd.warnings, k.warns);
        EXPECT_TRUE(pd.notes.isEmpty());
    }
}

TEST(WallHoles, CirclesGroupsAndMaterial) {
    Census cen = base_census();
    WallCtx ctx("v", kWallsHolesFrame, 10, 200, &cen, "B");
    ctx.mat_a = ctx.mat_b = {square(0, 200)};
    // Outer loops, loops that are no circle, circles on a tilted cylinder,
    // on a plane or on a cylinder along the part are no circles of the wall.
    Loop outer = walls_holes_circle({10, 10}, 5, 0);
    outer.outer = true;
    const std::vector<Loop> loops{outer,
                                  polygon({{0, 0}, {0, 5}, {5, 5}}, 1),
                                  walls_holes_circle({30, 10}, 5, 3),
                                  walls_holes_circle({40, 10}, 5, 1),
                                  walls_holes_circle({50, 10}, 5, 5),
                                  walls_holes_circle({60, 10}, 5, -1),
                                  walls_holes_circle({70, 10}, 5, 0),
                                  walls_holes_circle({80, 10}, 4, 2)};
    const auto cs = _circles(loops, ctx);
    ASSERT_EQ(cs.size(), 2u);
    EXPECT_EQ(cs[0].c, (P2{70, 10}));
    EXPECT_EQ(cs[0].loop, &loops[6]);
    EXPECT_EQ(cs[1].R, 4);
    // Centres 0.14 apart are one hole, 0.16 apart two; groups keep the
    // centre of the circle that opened them and come in cut order.
    for (const auto& [off, n] : {std::pair{0.14, 1u}, std::pair{0.16, 2u}}) {
        const Loop a = walls_holes_circle({100, 50}, 5, 0), m = walls_holes_circle({100 + off, 50}, 5, 0), b = walls_holes_circle({100, 50}, 5, 0);
        PartData pd;
        _round_holes(_circles({a}, ctx), _circles({m}, ctx), _circles({b}, ctx), ctx, _hole_depths(10), pd);
        ASSERT_EQ(pd.holes.size(), n) << off;
        EXPECT_EQ(pd.holes[0].x, 100);
    }
    PartData order;
    const Loop m1 = walls_holes_circle({300, 50}, 3, 0), a1 = walls_holes_circle({200, 50}, 3, 0);
    _round_holes(_circles({a1}, ctx), _circles({m1}, ctx), {}, ctx, _hole_depths(10), order);
    ASSERT_EQ(order.holes.size(), 2u);
    EXPECT_EQ(order.holes[0].x, 200);
    EXPECT_EQ(order.holes[1].x, 300);
    // Material: inside the outer loop and in none of its holes.
    const std::vector<Loop> mat{square(0, 100), walls_holes_circle({50, 50}, 10, 0)};
    EXPECT_TRUE(_in_material(mat, {20, 20}));
    EXPECT_FALSE(_in_material(mat, {50, 50}));
    EXPECT_FALSE(_in_material(mat, {150, 50}));
    EXPECT_FALSE(_in_material({}, {20, 20}));
}

TEST(WallHoles, FlatBottoms) {
    // Bottom discs of a hole R 4 at (100, 50) in a wall 10 thick.
    const double disc = std::numbers::pi * 16;
    auto bottom = [&](double tau, P2 c = {100, 50}, double A = std::numbers::pi * 16, V3 n = V3(0, 0, -1)) {
        return walls_holes_plane_rec(n, V3(0, 0, tau), V3(c.x, c.y, tau), A);
    };
    struct Case {
        const char* what;
        Census cen;
        std::optional<double> want;
        P2 at{100, 50};
    };
    const Case cases[] = {
        {"one disc", {bottom(6)}, 6},
        {"the later of two wins", {bottom(3), bottom(7)}, 7},
        {"either normal sense", {bottom(4, {100, 50}, disc, V3(0, 0, 1))}, 4},
        {"0.2 from a surface is no bottom", {bottom(0.2), bottom(9.8)}, {}},
        {"just inside", {bottom(0.21)}, 0.21},
        {"centre 0.3 off", {bottom(5, {0.3, 0})}, {}, {0, 0}},
        {"centre 0.29 off", {bottom(5, {0.29, 0})}, 5, {0, 0}},
        {"area 8 % + 1 mm² off", {bottom(5, {100, 50}, disc * 1.08 + 1.0)}, {}},
        {"area within", {bottom(5, {100, 50}, disc * 1.08 + 0.99)}, 5},
        {"a tilted plane", {bottom(5, {100, 50}, disc, V3(0, std::sin(3 * std::numbers::pi / 180), std::cos(3 * std::numbers::pi / 180)))}, {}},
    };
    for (const Case& k : cases) {
        WallCtx ctx("v", kWallsHolesFrame, 10, 200, &k.cen, "B");
        const auto got = _bottom_depth(ctx, k.at, 4);
        EXPECT_EQ(got.has_value(), k.want.has_value()) << k.what;
        if (got && k.want) EXPECT_NEAR(*got, *k.want, 1e-12) << k.what;
    }
}

// ---------------------------------------------------------------------------
// Inner loops

TEST(WallHoles, InnerLoopsAsHolesSlotsOrContours) {
    // Census: 0 plane, 1 cylinder along the wall normal, 2 cylinder along
    // the part (a rounded corner of another wall).
    const Census cen{walls_holes_plane_rec(V3(1, 0, 0), V3::Zero()), walls_holes_cyl_rec(V3(0, 0, 1)), walls_holes_cyl_rec(V3(1, 0, 0))};
    const WallCtx ctx("v", kWallsHolesFrame, 10, 200, &cen, "I");
    auto run = [&](const Loop& lp) {
        PartData pd;
        FaceData fd{"v", 10, 200};
        _hole_or_ik(lp, ctx, fd, pd);
        return std::pair{pd, fd};
    };
    auto gon = [](int n, double R, P2 c, double a0 = 0.0) {
        Poly p;
        for (int i = 0; i < n; ++i) {
            const double a = a0 - 2 * std::numbers::pi * i / n;  // clockwise
            p.push_back({c.x + R * std::cos(a), c.y + R * std::sin(a)});
        }
        return p;
    };
    {  // Edges of another wall: a NOTE only.
        Loop lp = walls_holes_circle({50, 50}, 5, 2);
        auto [pd, fd] = run(lp);
        EXPECT_EQ(pd.notes, QStringList{"NOTE: wall v: an inner contour owned by another wall is not written here"});
        EXPECT_TRUE(pd.holes.empty());
        EXPECT_TRUE(fd.iks.empty());
        // One sampled edge among owned ones is enough.
        Loop mixed = polygon({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, 0);
        mixed.edges[1].kind = 'P';
        mixed.edges[1].pts = Poly{mixed.edges[1].p0, mixed.edges[1].p1};
        EXPECT_EQ(run(mixed).first.notes.size(), 1u);
    }
    {  // A full circle: left to the round hole reader, silently.
        auto [pd, fd] = run(walls_holes_circle({50, 50}, 5, 1));
        EXPECT_TRUE(pd.notes.isEmpty() && pd.holes.empty() && fd.iks.empty());
    }
    {  // A regular 12-gon: a round hole of the circumscribed circle.
        auto [pd, fd] = run(polygon(gon(12, 11, {100, 40}), 0));
        ASSERT_EQ(pd.holes.size(), 1u);
        EXPECT_NEAR(pd.holes[0].x, 100, 1e-9);
        EXPECT_NEAR(pd.holes[0].s, 40, 1e-9);
        EXPECT_NEAR(pd.holes[0].d, 22, 1e-9);
        EXPECT_EQ(pd.holes[0].kind, "through");
        EXPECT_EQ(pd.notes, QStringList{"NOTE: faceted hole: a regular 12-gon on v at x=100.0 written as a round hole d22"});
        EXPECT_TRUE(fd.iks.empty());
        EXPECT_NEAR(_polygon_circle(polygon(gon(10, 6.25, {7, 7}), 0))->at(2), 6.25, 1e-12);
    }
    {  // A 9-gon, a 10-gon with one vertex pushed out, and one with
       // unequal sides are inner contours.
        EXPECT_EQ(run(polygon(gon(9, 11, {100, 40}), 0)).second.iks.size(), 1u);
        Poly bumped = gon(10, 11, {100, 40});
        bumped[3] = {100 + 11.5 * (bumped[3].x - 100) / 11, 40 + 11.5 * (bumped[3].y - 40) / 11};
        EXPECT_FALSE(_polygon_circle(polygon(bumped, 0)));
        Poly uneven;
        for (int i = 0; i < 10; ++i) {
            const double a = -2 * std::numbers::pi * (i + (i % 2 ? 0.3 : 0.0)) / 10;
            uneven.push_back({100 + 11 * std::cos(a), 40 + 11 * std::sin(a)});
        }
        EXPECT_FALSE(_polygon_circle(polygon(uneven, 0)));
        auto [pd, fd] = run(polygon(uneven, 0));
        EXPECT_EQ(fd.iks.size(), 1u);
        EXPECT_TRUE(pd.holes.empty() && pd.notes.isEmpty());
    }
    // Slots: the row starts at the left (or lower) end, lengths positive.
    struct SlotCase {
        const char* what;
        P2 c1, c2;
        double x, s, dx, dy, angle;
    };
    const SlotCase slot_cases[] = {
        {"along x, found from the right", {50, 20}, {30, 20.004}, 30, 20.004, 20, 0, 0},
        {"along x", {30, 20}, {50, 20}, 30, 20, 20, 0, 0},
        {"along s, found top-down", {30, 50}, {30, 20}, 30, 20, 0, 30, 0},
        {"oblique, down and to the left", {10, 10}, {0, 0}, 0, 0, std::sqrt(200.0), 0, 45},
        {"oblique, rising to the left", {10, 0}, {0, 10}, 0, 10, std::sqrt(200.0), 0, -45},
        {"both offsets below 0.005", {30, 20}, {30.004, 20.004}, 30, 20, 0.004, 0, 0},
    };
    for (const SlotCase& k : slot_cases) {
        SCOPED_TRACE(k.what);
        auto [pd, fd] = run(walls_holes_stadium(k.c1, k.c2, 4, 0, 1));
        ASSERT_EQ(pd.holes.size(), 1u);
        const Hole& h = pd.holes[0];
        EXPECT_EQ(h.kind, "slot");
        EXPECT_NEAR(h.x, k.x, 1e-9);
        EXPECT_NEAR(h.s, k.s, 1e-9);
        EXPECT_NEAR(h.d, 8, 1e-9);
        EXPECT_NEAR(h.dx, k.dx, 1e-9);
        EXPECT_NEAR(h.dy, k.dy, 1e-9);
        EXPECT_NEAR(h.slot_angle, k.angle, 1e-9);
        EXPECT_TRUE(pd.notes.isEmpty());
        EXPECT_TRUE(fd.iks.empty());
    }
    {  // A rectangle is an inner contour; a lens of two arcs of two circles
       // gives two rows only and is dropped.
        auto [pd, fd] = run(polygon({{0, 0}, {0, 10}, {20, 10}, {20, 0}}, 0));
        ASSERT_EQ(fd.iks.size(), 1u);
        EXPECT_EQ(fd.iks[0].size(), 4u);
        const double h = 5 / std::sqrt(3.0), R = 2 * h;
        Edge2 up{'A', {0, 0}, {10, 0}, P2{5, -h}, R, false}, down{'A', {10, 0}, {0, 0}, P2{5, h}, R, false};
        up.face = down.face = 1;
        auto [pd2, fd2] = run(finish({up, down}));
        EXPECT_EQ(loop_to_ik(finish({up, down})).size(), 2u);
        EXPECT_TRUE(fd2.iks.empty());
        EXPECT_TRUE(pd2.holes.empty() && pd2.notes.isEmpty());
    }
}

// ---------------------------------------------------------------------------
// Holes the cut missed

TEST(WallHoles, HolesReadFromTheirCylinderFaces) {
    // A wall 10 thick and 200 wide. A through hole d 14 at x 250.04,
    // s 60, whose wall is split at mid depth: two faces of half height.
    auto half = [](double x, double s, double R, double tau, double A, V3 ax = V3(0, 0, 1)) {
        FaceRec r = walls_holes_cyl_rec(ax, R);
        r.p = V3(x, s, 0);
        r.c = V3(x, s, tau);
        r.A = A;
        return r;
    };
    const double full = 2 * std::numbers::pi * 7 * 10;
    auto split = [&](double x, double s, double R = 7, V3 ax = V3(0, 0, 1)) {
        const double A = 2 * std::numbers::pi * R * 10 / 2;
        return std::vector<FaceRec>{half(x, s, R, 2.5, A, ax), half(x, s, R, 7.5, A, ax)};
    };
    struct Case {
        const char* what;
        std::vector<FaceRec> faces;
        std::vector<Hole> have{};
        std::vector<Rows> iks{};
        bool added = false;
    };
    Hole near_hole;
    near_hole.f = "v";
    near_hole.x = 250.4;
    near_hole.s = 60.2;
    near_hole.d = 14;
    Hole other_face = near_hole;
    other_face.f = "o";
    Hole slot = near_hole;
    slot.x = 230;
    slot.kind = "slot";
    slot.dx = 20;
    const double tilt1 = 1 * std::numbers::pi / 180, tilt08 = 0.8 * std::numbers::pi / 180;
    const Case cases[] = {
        {"split in two", split(250.04, 60), {}, {}, true},
        {"one face of the full wall", {half(250.04, 60, 7, 5, full)}, {}, {}, true},
        {"a hole of the wall already there", split(250.04, 60), {near_hole}, {}, false},
        {"a hole of another face does not count", split(250.04, 60), {other_face}, {}, true},
        {"within the reach of a slot", split(250.04, 60), {slot}, {}, false},
        {"half the thickness (a blind hole)", {half(250.04, 60, 7, 2.5, full / 2)}, {}, {}, false},
        {"tilted 1°", split(250.04, 60, 7, V3(std::sin(tilt1), 0, std::cos(tilt1))), {}, {}, false},
        {"tilted 0.8°", split(250.04, 60, 7, V3(std::sin(tilt08), 0, std::cos(tilt08))), {}, {}, true},
        {"R 0.3", split(250.04, 60, 0.3), {}, {}, false},
        {"R above 0.4 w", split(250.04, 100, 80.5), {}, {}, false},
        {"s at -0.5", split(250.04, -0.5, 0.5), {}, {}, false},
        {"s just inside -0.5", split(250.04, -0.49, 0.5), {}, {}, true},
        {"s at w + 0.5", split(250.04, 200.5, 0.5), {}, {}, false},
        {"inside an IK", split(250.04, 60), {}, {Rows{{240, 50, 0, 0}, {240, 70, 0, 0}, {260, 70, 0, 0}, {260, 50, 0, 0}}}, false},
        {"an IK of two rows contains nothing", split(250.04, 60), {}, {Rows{{240, 50, 0, 0}, {260, 70, 0, 0}}}, true},
        {"faces on both sides of a rounding step of x",
         {half(250.04, 60, 7, 2.5, full / 2), half(250.06, 60, 7, 7.5, full / 2)}, {}, {}, false},
        {"a face centre far outside the wall", {half(250.04, 60, 7, 25, full)}, {}, {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Census cen = k.faces;
        const WallCtx ctx("v", kWallsHolesFrame, 10, 200, &cen, "B");
        PartData pd;
        pd.holes = k.have;
        FaceData fd{"v", 10, 200, {}, k.iks};
        _missed_cylinder_holes(ctx, pd, fd);
        ASSERT_EQ(pd.holes.size(), k.have.size() + (k.added ? 1 : 0));
        EXPECT_EQ(pd.notes.size(), k.added ? 1 : 0);
        if (!k.added) continue;
        const Hole& h = pd.holes.back();
        EXPECT_EQ(h.f, "v");
        EXPECT_EQ(h.kind, "through");
        EXPECT_NEAR(h.d, 2 * cen[0].R, 1e-12);
        EXPECT_NEAR(h.x, cen[0].p->x(), 0.2);
    }
    // The note, and one hole per group in group order.
    const std::vector<FaceRec> two = [&] {
        auto a = split(250.04, 60);
        const auto b = split(100, 30, 6.75);
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }();
    const WallCtx ctx("v", kWallsHolesFrame, 10, 200, &two, "B");
    PartData pd;
    FaceData fd{"v", 10, 200};
    _missed_cylinder_holes(ctx, pd, fd);
    ASSERT_EQ(pd.holes.size(), 2u);
    EXPECT_NEAR(pd.holes[0].x, 250.04, 1e-9);
    EXPECT_NEAR(pd.holes[0].s, 60, 1e-9);
    EXPECT_EQ(pd.notes, (QStringList{"NOTE: round hole d14 at x=250.0 read from its cylinder face(s) (the plane section did not show it)",
                                     "NOTE: round hole d13.5 at x=100.0 read from its cylinder face(s) (the plane section did not show it)"}));
}

// ---------------------------------------------------------------------------
// A plate read wall by wall

TopoDS_Shape walls_holes_ycyl(double x, double z, double R, double y0, double y1) {
    return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y0, z), gp_Dir(0, 1, 0)), R, y1 - y0).Shape();
}

TEST(WallHoles, APlateWithEveryKindOfHole) {
    // 300 long, 120 wide, 12 thick in the DSTV frame: face v at y = -6,
    // its back at y = 6; s runs along z.
    TopoDS_Shape p = shapes::box(0, -6, 0, 300, 6, 120);
    auto cut = [&](const TopoDS_Shape& tool) { p = shapes::solid(shapes::cut(p, tool)); };
    cut(walls_holes_ycyl(30, 30, 5, -7, 7));                                // through d 10
    cut(walls_holes_ycyl(60, 30, 4, -7, -1));                               // blind d 8 from the face, 5 deep
    cut(walls_holes_ycyl(90, 30, 4, 2, 7));                                 // blind d 8 from the back, 4 deep
    cut(walls_holes_ycyl(120, 30, 5.5, -7, 7));                             // a 90° countersink at the face:
    cut(BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(120, -7, 30), gp_Dir(0, 1, 0)), 11, 5.5, 5.5).Shape());  // d 11, d 20 at the face
    cut(shapes::fuse2(shapes::fuse2(walls_holes_ycyl(160, 30, 5, -7, 7), walls_holes_ycyl(180, 30, 5, -7, 7)),
                      shapes::box(160, -7, 25, 180, 7, 35)));   // a slot, 20 between its centres
    {  // a 12-gon, circumradius 11, at (230, 60)
        BRepBuilderAPI_MakePolygon poly;
        for (int i = 0; i < 12; ++i)
            poly.Add(gp_Pnt(230 + 11 * std::cos(2 * std::numbers::pi * i / 12), -7, 60 + 11 * std::sin(2 * std::numbers::pi * i / 12)));
        poly.Close();
        cut(BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(poly.Wire()).Face(), gp_Vec(0, 14, 0)).Shape());
    }
    cut(shapes::box(250, -7, 80, 280, 7, 100));                 // a rectangular cut-out
    const PartData pd = extract(p, "B", 300, 120, 12, 0, 0, 0);
    EXPECT_TRUE(pd.warnings.isEmpty()) << pd.warnings.join(" | ").toStdString();
    EXPECT_EQ(pd.notes, QStringList{"NOTE: faceted hole: a regular 12-gon on v at x=230.0 written as a round hole d22"});
    std::vector<Hole> holes = pd.holes;
    std::stable_sort(holes.begin(), holes.end(), [](const Hole& a, const Hole& b) { return a.x < b.x; });
    ASSERT_EQ(holes.size(), 6u);
    struct Want {
        const char* kind;
        double x, s, d, depth;
        const char* side;
        double dx = 0, angle = 0, d_surface = 0;
    };
    const Want want[] = {{"through", 30, 30, 10, 0, ""},          {"blind", 60, 30, 8, 5, ""},
                         {"blind", 90, 30, 8, 4, "h"},            {"countersink", 120, 30, 11, 4.5, "", 0, 90, 20},
                         {"slot", 160, 30, 10, 0, "", 20},        {"through", 230, 60, 22, 0, ""}};
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(want[i].kind);
        EXPECT_EQ(holes[i].f, "v");
        EXPECT_EQ(holes[i].kind, want[i].kind);
        EXPECT_EQ(holes[i].side, want[i].side);
        EXPECT_NEAR(holes[i].x, want[i].x, 1e-4);
        EXPECT_NEAR(holes[i].s, want[i].s, 1e-4);
        EXPECT_NEAR(holes[i].d, want[i].d, 1e-4);
        EXPECT_NEAR(holes[i].depth, want[i].depth, 1e-4);
        EXPECT_NEAR(holes[i].dx, want[i].dx, 1e-4);
        EXPECT_NEAR(holes[i].angle, want[i].angle, 1e-4);
        EXPECT_NEAR(holes[i].d_surface, want[i].d_surface, 1e-4);
    }
    const auto& iks = pd.faces.at("v").iks;
    ASSERT_EQ(iks.size(), 1u);
    EXPECT_EQ(iks[0].size(), 4u);
}

}  // namespace

}  // namespace walls_holes_test
