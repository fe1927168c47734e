// Bolt holes of IFC parts: hole tools, the shank index and its cache, the
// slab test, the exact hit test, re-expression, the flat test, merging over
// instances and the one-boolean cut.

#include <gtest/gtest.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pln.hxx>
#include <gp_Circ.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>

#include <cmath>
#include <numbers>
#include <random>

#include "base/child.hpp"
#include "ifc2nc1/geom/geom.hpp"
#include "step2nc1/same/same.hpp"
#include "ifc2nc1/geom/geom_detail.hpp"

namespace geom_holes_test {

using namespace ifc2nc1;
using namespace ifc2nc1::model;
using namespace ifc2nc1::geom;

namespace {

// Takes a corner and three side lengths, not two corners: (20, 0, 0, 10, 10, 10) spans x from 20
// to 30.
TopoDS_Shape geom_holes_box(double x0, double y0, double z0, double dx, double dy, double dz) {
    return BRepPrimAPI_MakeBox(gp_Pnt(x0, y0, z0), dx, dy, dz).Shape();
}

// Builds a bolt with one shank per pair of end points. The third value of each shank is hole_d / 2
// - 1, so a 22 mm hole gets 10 there while its hole radius is 11. The two differ on purpose of the
// checks: a tool built from the wrong one fails the radius and volume tests below.
Bolt geom_holes_bolt(const QString& name, double hole_d, std::vector<std::pair<Vec3, Vec3>> shanks, double slot_x = 0,
          std::optional<Mat4> frame = std::nullopt) {
    Bolt b;
    b.name = name;
    b.hole_d = hole_d;
    b.slot_x = slot_x;
    b.frame = frame;
    for (const auto& [a, c] : shanks) b.shanks.push_back({a, c, hole_d / 2 - 1});
    return b;
}

// Each call allocates a new list, so two lists with equal bolts still differ as pointers. The
// cache test relies on that.
BoltList list(std::vector<Bolt> v) { return std::make_shared<const std::vector<Bolt>>(std::move(v)); }

// Builds a hit by hand, without any solid. Support, the slot direction xa and slot_y are left at
// their defaults, so a test that needs them sets them afterwards. The two end points also fix the
// direction of the axis.
BoltHit hit(const Vec3& q0, const Vec3& q1, double d, double vol = 100, double slot_x = 0, const QString& name = "b") {
    BoltHit h;
    h.bolt = name;
    h.d = d;
    h.r = d / 2;
    h.slot_x = slot_x;
    h.q0 = q0;
    h.q1 = q1;
    h.vol = vol;
    return h;
}

TEST(IfcHoleTools, CylinderSlotAndCommonVolume) {
    // The volume is 5² · π · 10 = 250π, which shows that the last argument is a radius and that
    // the ends are flat, at z = 0 and z = 10.
    const TopoDS_Shape c = _cylinder({0, 0, 0}, {0, 0, 10}, 5);
    EXPECT_NEAR(step2nc1::vol(c), 250 * std::numbers::pi, 1e-9);
    const step2nc1::Box cb = step2nc1::tight_bbox(c);
    EXPECT_NEAR(cb.lo.z(), 0, 1e-9);
    EXPECT_NEAR(cb.hi.z(), 10, 1e-9);

    const TopoDS_Shape s = _slot_tool({0, 0, 0}, {0, 0, 10}, 5, {1, 0, 0}, 20);
    // The cross-section is a full circle of radius 5, made of the two round ends, plus a 10 × 20
    // rectangle between them, and the height is 10.
    EXPECT_NEAR(step2nc1::vol(s), (25 * std::numbers::pi + 200) * 10, 1e-6);
    const step2nc1::Box sb = step2nc1::tight_bbox(s);
    // The tool starts at the given axis and runs 20 mm along the direction instead of being
    // centred on it: x goes from 0 - 5 to 20 + 5.
    EXPECT_LT((sb.lo - Vec3(-5, -5, 0)).norm(), 1e-7);
    EXPECT_LT((sb.hi - Vec3(25, 5, 10)).norm(), 1e-7);

    // Exactly zero is expected for boxes that are 10 mm apart, hence no tolerance.
    EXPECT_EQ(_common_vol(geom_holes_box(0, 0, 0, 10, 10, 10), geom_holes_box(20, 0, 0, 10, 10, 10)), 0.0);
    bool done = false;
    // The cylinder is 20 mm long but only 10 mm of it lies inside the box. The flag starts as
    // false, so the check after this call proves that the call set it.
    EXPECT_NEAR(_common_vol(geom_holes_box(-50, -50, 0, 100, 100, 10), _cylinder({0, 0, -5}, {0, 0, 15}, 5), &done), 250 * std::numbers::pi,
                1e-6);
    EXPECT_TRUE(done);
}

TEST(IfcHoleTools, ShankIndexIsCachedByListIdentity) {
    const BoltList L1 = list({geom_holes_bolt("A", 22, {{{0, 0, 0}, {0, 0, 1}}, {{1, 0, 0}, {1, 0, 1}}}), geom_holes_bolt("B", 22, {}),
                              geom_holes_bolt("C", 22, {{{2, 0, 0}, {2, 0, 1}}})});
    const BoltList L1copy = std::make_shared<const std::vector<Bolt>>(*L1);
    const BoltList empty = list({});
    ShankCache cache;
    const auto a = _bolt_arrays(L1, &cache);
    // One row per shank, each holding the index of its bolt in the list. A has two shanks and
    // gives 0, 0; B has none and gives no row; C keeps its list index 2, not the next free number.
    EXPECT_EQ(a->own, (std::vector<int64_t>{0, 0, 2}));
    EXPECT_EQ(a->Q0.rows(), 3);
    EXPECT_EQ(a->Q1.row(2), Eigen::RowVector3d(2, 0, 1));
    EXPECT_EQ(_bolt_arrays(L1, &cache).get(), a.get());  // same list: nothing re-read
    EXPECT_EQ(cache.builds, 1);
    // The cache holds one list at a time and compares identity, not content. The copy is therefore
    // the second build, and it displaces L1, whose return is the third.
    _bolt_arrays(L1copy, &cache);  // equal content, another list
    _bolt_arrays(L1, &cache);
    EXPECT_EQ(cache.builds, 3);
    EXPECT_EQ(cache.list, L1);
    // A list without bolts must still give a usable index, with zero rows, not a null result.
    const auto e = _bolt_arrays(empty, &cache);
    EXPECT_EQ(e->Q0.rows(), 0);
    EXPECT_TRUE(e->own.empty());
}

TEST(IfcBoltHits, SlabTestOfShanksAgainstTheBox) {
    // The cases below place the enlarged faces 1 mm outside this box. In z that is -1 to 11, so a
    // shank at z = 11 still counts, while one that stops at -1.5 does not.
    const step2nc1::Box bb{{0, 0, 0}, {100, 100, 10}};
    struct Case {
        const char* what;
        Vec3 p0, p1;
        bool candidate;
    };
    const std::vector<Case> cases = {
        {"perpendicular through", {50, 50, -20}, {50, 50, 30}, true},
        {"along x through (no extent in y and z)", {-50, 50, 5}, {150, 50, 5}, true},
        {"along x outside in z", {-50, 50, 12}, {150, 50, 12}, false},
        {"along x on the enlarged face, bounds included", {-50, 50, 11}, {150, 50, 11}, true},
        {"ends exactly on the enlarged face", {50, 50, -20}, {50, 50, -1}, true},
        {"stops short of the box beyond the margin", {50, 50, -20}, {50, 50, -1.5}, false},
        {"line crosses, segment ends before", {-30, 50, 5}, {-10, 50, 5}, false},
        {"oblique through a corner region", {-5, -5, -5}, {5, 5, 5}, true},
    };
    std::vector<Bolt> bolts;
    // One shank per bolt and one bolt per case, so the bolt's index in the list is also the index
    // of its case.
    for (const Case& c : cases) bolts.push_back(geom_holes_bolt(c.what, 22, {{c.p0, c.p1}}));
    const BoltList bl = list(bolts);
    // A world placement shifted by (1000, 0, 0): shanks are given in world.
    Mat4 W = Mat4::Identity();
    // W maps the part's frame to the world, so the shanks must be brought back through its
    // inverse. With the shift left out, the shanks would lie about 1000 mm from the box and no
    // case would be a candidate.
    W(0, 3) = 1000;
    std::vector<Bolt> world = bolts;
    for (Bolt& b : world)
        for (Shank& s : b.shanks) {
            s.p0.x() += 1000;
            s.p1.x() += 1000;
        }
    const BoltList wl = list(world);
    const auto cands = bolt_tools(W, wl, bb);
    std::vector<bool> got(cases.size(), false);
    for (const Candidate& c : cands) {
        // A candidate points at its bolt inside the list's own array, so subtracting the start of
        // that array gives the case index. The list has to outlive the candidates for this.
        got[static_cast<size_t>(c.bolt - wl->data())] = true;
        // Half of hole_d, 22 / 2, and not the 10 that the helper stored with the shank.
        EXPECT_DOUBLE_EQ(c.r_hole, 11.0);
    }
    for (size_t k = 0; k < cases.size(); ++k) EXPECT_EQ(got[k], cases[k].candidate) << cases[k].what;
    // Stops the test before cands[0] is read from an empty result. The first candidate belongs to
    // the first case, since candidates come in list order.
    ASSERT_FALSE(cands.empty());
    EXPECT_LT((cands[0].p0_local - Vec3(50, 50, -20)).norm(), 1e-9);  // mapped into the local frame
    EXPECT_TRUE(bolt_tools(W, list({}), bb).empty());
}

TEST(IfcBoltHits, WorldSieveDropsNoCandidate) {
    // Shanks scattered around and across a turned, moved part box, many of
    // them just touching its enlarged faces: the fast world-box sieve must
    // keep every shank that the slab test in the part's frame keeps.
    std::mt19937 rng(11);
    // The generator has a fixed seed, so a failure can be repeated with the same standard library.
    std::uniform_real_distribution<double> u(-1, 1);
    Mat4 W = Mat4::Identity();
    // Turning a 6000 mm long box about a skew axis makes its axis-aligned world box far larger
    // than the part. Many shanks therefore lie inside the world box but miss the part, and the
    // slab test still has to drop them.
    W.block<3, 3>(0, 0) = _rot({1, 2, 3}, 0.9);
    W.block<3, 1>(0, 3) = Vec3(5000, -3000, 700);
    const step2nc1::Box bb{{0, -100, -95}, {6000, 100, 95}};
    std::vector<Bolt> bolts;
    // The part box grown by 1 mm on each side, the same margin as in the slab test above.
    const Vec3 lo = bb.lo.array() - 1.0, hi = bb.hi.array() + 1.0;
    for (int i = 0; i < 4000; ++i) {
        // Start points spread over x from -500 to 6500 and over ±150 in y and z, in the part's
        // frame, so they fall both inside and outside the box. The end lies at most 80 mm away
        // along each axis.
        Vec3 p0(3000 + 3500 * u(rng), 150 * u(rng), 150 * u(rng));
        Vec3 p1 = p0 + Vec3(u(rng), u(rng), u(rng)) * 80;
        // Both ends get the same coordinate, so the whole shank lies in the plane of one enlarged
        // face. For i = 4 the axis is 1 and the value lo.y = -101; for i = 8 the axis is 2 and the
        // value hi.z = 96.
        if (i % 4 == 0) p1[i % 3] = p0[i % 3] = (i % 8 ? lo : hi)[i % 3];  // on an enlarged face
        const Vec3 w0 = W.block<3, 3>(0, 0) * p0 + W.block<3, 1>(0, 3), w1 = W.block<3, 3>(0, 0) * p1 + W.block<3, 1>(0, 3);
        bolts.push_back(geom_holes_bolt(QString::number(i), 22, {{w0, w1}}));
    }
    // Shanks leaving the box through its corners, which the turn makes the
    // extremes of the world box: from the corner itself and from just inside.
    for (int c = 0; c < 16; ++c) {
        // The low three bits of c choose one of the eight corners, and out points away from the
        // box there. Bit 8 moves the start 0.001 mm inwards on each axis. For c = 0 the shank runs
        // from (-1, -101, -96) to (-61, -161, -156).
        const Vec3 out((c & 4) ? 1 : -1, (c & 2) ? 1 : -1, (c & 1) ? 1 : -1);
        const Vec3 corner((c & 4) ? hi.x() : lo.x(), (c & 2) ? hi.y() : lo.y(), (c & 1) ? hi.z() : lo.z());
        const Vec3 p0 = corner - (c & 8 ? 0.001 : 0.0) * out, p1 = p0 + 60 * out;
        bolts.push_back(geom_holes_bolt("corner", 22, {{W.block<3, 3>(0, 0) * p0 + W.block<3, 1>(0, 3),
                                             W.block<3, 3>(0, 0) * p1 + W.block<3, 1>(0, 3)}}));
    }
    const BoltList bl = list(bolts);
    // The expected set is worked out from the world points taken back through the inverse, not
    // from the local points drawn above. The round trip can move a shank that lies on a face by a
    // rounding error to either side, and the expectation has to follow that.
    const Mat4 inv = W.inverse();
    const Mat3 R = inv.block<3, 3>(0, 0);
    const Vec3 t = inv.block<3, 1>(0, 3);
    std::vector<int> expected;
    for (size_t i = 0; i < bolts.size(); ++i) {
        const Vec3 &a = bolts[i].shanks[0].p0, &b = bolts[i].shanks[0].p1;
        Vec3 L0, L1;
        for (int k = 0; k < 3; ++k) {
            L0[k] = R(k, 0) * a[0] + R(k, 1) * a[1] + R(k, 2) * a[2] + t[k];
            L1[k] = R(k, 0) * b[0] + R(k, 1) * b[1] + R(k, 2) * b[2] + t[k];
        }
        // t0 and t1 bound the part of the shank, from 0 at its start to 1 at its end, that lies
        // between the faces seen so far; each axis can only narrow it. With x from -41 to 39 and
        // lo.x = -1, ta is 40 / 80 = 0.5, so only the second half remains.
        double t0 = 0, t1 = 1;
        for (int k = 0; k < 3; ++k) {
            const double dk = L1[k] - L0[k];
            // A shank parallel to this pair of faces would divide by nearly zero. It is either
            // between them, and the axis sets no bound, or outside, and t0 = 2 rejects it for
            // good, since t0 never falls and t1 never exceeds 1.
            if (std::abs(dk) < 1e-12) {
                if (!(lo[k] <= L0[k] && L0[k] <= hi[k])) t0 = 2;
                continue;
            }
            const double ta = (lo[k] - L0[k]) / dk, tb = (hi[k] - L0[k]) / dk;
            t0 = std::max(t0, std::min(ta, tb));
            t1 = std::min(t1, std::max(ta, tb));
        }
        // Equality counts as a hit: a shank that only touches the enlarged box has t0 == t1.
        if (t0 <= t1) expected.push_back(static_cast<int>(i));
    }
    std::vector<int> got;
    for (const Candidate& c : bolt_tools(W, bl, bb)) got.push_back(static_cast<int>(c.bolt - bl->data()));
    // Comparing the whole lists also checks the order and that no shank is reported twice, not
    // just which ones are kept.
    EXPECT_EQ(got, expected);
    // Guards the test itself: of the 4016 shanks a fair number must be kept and a fair number
    // dropped, or the comparison would prove little.
    EXPECT_GT(expected.size(), 500u);
    EXPECT_LT(expected.size(), 3500u);
}

TEST(IfcBoltHits, ExactHitsThroughMaterial) {
    const TopoDS_Shape plate = geom_holes_box(0, 0, 0, 200, 100, 10);
    // The cylinder reaches 1 mm past both faces, so the hole goes clean through and no end cap
    // coincides with a face of the plate.
    const TopoDS_Shape drilled = BRepAlgoAPI_Cut(plate, _cylinder({100, 50, -1}, {100, 50, 11}, 11)).Shape();
    Mat4 fx = Mat4::Identity();  // fastener x along world x
    Mat4 fz = Mat4::Identity();  // fastener x along the shank
    // Eigen fills the block row by row, so the first column, the fastener's x axis, is (0, 0, -1).
    // It runs along the shank and gives no direction across it.
    fz.block<3, 3>(0, 0) << 0, 0, 1, 0, 1, 0, -1, 0, 0;
    // The bolts differ in one respect each. "flush" starts on the top face at z = 10 and goes
    // upwards, so it touches the plate but shares no volume with it and must give no hit. "two"
    // has two shanks, the second drawn downwards.
    const BoltList bl = list({
        geom_holes_bolt("through", 22, {{{100, 50, -20}, {100, 50, 30}}}),
        geom_holes_bolt("flush", 22, {{{40, 50, 10}, {40, 50, 40}}}),
        geom_holes_bolt("two", 22, {{{30, 30, -5}, {30, 30, 15}}, {{170, 30, 15}, {170, 30, -5}}}),
        geom_holes_bolt("slot, frame", 22, {{{60, 60, -5}, {60, 60, 15}}}, 20, fx),
        geom_holes_bolt("slot, no frame", 22, {{{80, 80, -5}, {80, 80, 15}}}, 20),
        geom_holes_bolt("no slot, frame", 22, {{{120, 80, -5}, {120, 80, 15}}}, 0, fx),
        geom_holes_bolt("slot, x along shank", 22, {{{140, 80, -5}, {140, 80, 15}}}, 20, fz),
    });
    ShankCache cache;
    const BoltHits bh = bolt_hits(plate, Mat4::Identity(), bl, 0.5, &cache);
    EXPECT_EQ(bh.untested, 0);
    QStringList names;
    // Hits follow the order of bolts and then of shanks. "two" appears twice, so from "slot,
    // frame" on the hit index is 3 and up. Some names contain a comma themselves, which the joined
    // text below also shows.
    for (const BoltHit& h : bh.hits) names << h.bolt;
    EXPECT_EQ(names.join(",").toStdString(),
              "through,two,two,slot, frame,slot, no frame,no slot, frame,slot, x along shank");
    const BoltHit& t = bh.hits[0];
    // Only the 10 mm inside the plate count, although the shank is 50 mm long: 11² · π · 10.
    EXPECT_NEAR(t.vol, std::numbers::pi * 121 * 10, 1e-6);
    EXPECT_EQ(t.d, 22);
    EXPECT_EQ(t.r, 11);
    EXPECT_FALSE(t.xa);
    EXPECT_LT((bh.hits[2].q0 - Vec3(170, 30, 15)).norm(), 1e-12);  // shank order, ends as stored
    // A direction is given only when the bolt has a slot and a frame whose axis lies across the
    // shank. Hit 4 lacks the frame, hit 5 the slot, and in hit 6 the axis runs along the shank.
    ASSERT_TRUE(bh.hits[3].xa);
    EXPECT_LT((*bh.hits[3].xa - Vec3(1, 0, 0)).norm(), 1e-12);
    EXPECT_FALSE(bh.hits[4].xa);
    EXPECT_FALSE(bh.hits[5].xa);
    EXPECT_FALSE(bh.hits[6].xa);
    // A slot in y lies along the fastener's y axis.
    Bolt in_y = geom_holes_bolt("slot in y", 22, {{{60, 60, -5}, {60, 60, 15}}}, 0, fx);
    in_y.slot_y = 20;
    const BoltHits by = bolt_hits(plate, Mat4::Identity(), list({in_y}));
    // Has to hold before hits[0] is read in the lines that follow.
    ASSERT_EQ(by.hits.size(), 1u);
    ASSERT_TRUE(by.hits[0].xa);
    EXPECT_LT((*by.hits[0].xa - Vec3(0, 1, 0)).norm(), 1e-12);
    EXPECT_EQ(slot_length(by.hits[0]), 20);

    // The same shank through a plate that has the hole already: no hit.
    const BoltHits none = bolt_hits(drilled, Mat4::Identity(), list({geom_holes_bolt("x", 22, {{{100, 50, -20}, {100, 50, 30}}})}));
    // The shank crosses the drilled plate where the 22 mm hole already is, so there is no material
    // left in its way.
    EXPECT_TRUE(none.hits.empty());
}

TEST(IfcBoltHits, TransformAndFlatTest) {
    BoltHit h = hit({1, 2, 3}, {1, 2, 13}, 22, 50, 20);
    h.xa = Vec3(1, 0, 0);
    h.support = 3;
    // With the identity the values must come back exactly, so these are compared without a
    // tolerance.
    const auto same = transform_hits({h}, Mat4::Identity());
    EXPECT_EQ(same[0].q0, h.q0);
    EXPECT_EQ(*same[0].xa, *h.xa);
    EXPECT_EQ(same[0].support, 3);
    Mat4 T = Mat4::Identity();
    T.block<3, 3>(0, 0) = _rot({0, 0, 1}, std::numbers::pi / 2);
    T.block<3, 1>(0, 3) = Vec3(10, 0, 0);
    const auto moved = transform_hits({h}, T);
    // A quarter turn about z takes (1, 2, 3) to (-2, 1, 3), and the shift of 10 in x gives (8, 1,
    // 3).
    EXPECT_LT((moved[0].q0 - Vec3(8, 1, 3)).norm(), 1e-12);
    // xa is a direction and must only be turned. If the shift were applied too, it would come out
    // as (10, 1, 0).
    EXPECT_LT((*moved[0].xa - Vec3(0, 1, 0)).norm(), 1e-12);
    EXPECT_EQ(moved[0].d, 22);
    EXPECT_EQ(moved[0].vol, 50);
    EXPECT_EQ(h.q0, Vec3(1, 2, 3));  // input unchanged

    struct Case {
        double a;
        bool flat;
    };
    // The box measures a × 200 × 300, so only the thickness changes between the cases.
    for (const Case& c : std::vector<Case>{{10, true}, {100, false}, {60, false}})
        EXPECT_EQ(is_flat(geom_holes_box(0, 0, 0, c.a, 200, 300)), c.flat) << c.a;
    // A lone edge has length but no solid, and must be answered with false rather than taken for a
    // very thin plate.
    EXPECT_FALSE(is_flat(BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(0, 0, 300)).Shape()));
}

TEST(IfcMergeHits, QuorumAndMatching) {
    const BoltHit a = hit({0, 0, 0}, {0, 0, 10}, 18);
    // Required support per number of instances at the default quorum.
    for (const auto& [n, need] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 4}}) {
        // Shows the same hit in the first few of n instances and leaves the others empty. The need
        // is half of n rounded up: with n = 5, two instances are too few and three suffice. With
        // none shown there is nothing to keep.
        for (int shown = 0; shown <= n; ++shown) {
            std::vector<std::vector<BoltHit>> lists(static_cast<size_t>(n));
            for (int k = 0; k < shown; ++k) lists[static_cast<size_t>(k)] = {a};
            EXPECT_EQ(merge_hits(lists).size(), shown >= need && shown > 0 ? 1u : 0u) << n << " " << shown;
        }
    }
    EXPECT_TRUE(merge_hits({}).empty());
    // A quorum of zero still lets through a hole that one of three instances shows.
    EXPECT_EQ(merge_hits({{a}, {}, {}}, 0.0).size(), 1u);
    // A quorum above 1 asks for 1.5 × 2 = 3 instances out of two, which even a hole shown by both
    // cannot meet.
    EXPECT_TRUE(merge_hits({{a}, {a}}, 1.5).empty());
    // 0.28 × 25 lands on 7 within rounding: 7 instances suffice.
    std::vector<std::vector<BoltHit>> l25(25);
    // The product can come out a hair above 7 in floating point, and plain rounding up would then
    // ask for an eighth instance.
    for (int k = 0; k < 7; ++k) l25[static_cast<size_t>(k)] = {a};
    EXPECT_EQ(merge_hits(l25, 0.28).size(), 1u);

    struct Pair {
        const char* what;
        BoltHit other;
        bool merged;
    };
    // Each entry is compared with the hit a, of diameter 18 on the z axis. Without a slot the axes
    // may lie 1.3 mm apart but not 1.5. With a 20 mm slot the reach is much longer, and it ends
    // before 38 mm, which is 18 + 20.
    const std::vector<Pair> pairs = {
        {"antiparallel", hit({0, 0, 10}, {0, 0, 0}, 18), true},
        // One diameter as an NC1 states it: within the writer's rounding,
        // one step of 0.01 mm off another.
        {"18.004", hit({0, 0, 0}, {0, 0, 10}, 18.004), true},
        {"18.01", hit({0, 0, 0}, {0, 0, 10}, 18.01), false},
        {"18.5", hit({0, 0, 0}, {0, 0, 10}, 18.5), false},
        {"1.3 mm off", hit({1.3, 0, 0}, {1.3, 0, 10}, 18), true},
        {"1.5 mm off", hit({1.5, 0, 0}, {1.5, 0, 10}, 18), false},
        {"slotted 37.9 mm off", hit({37.9, 0, 0}, {37.9, 0, 10}, 18, 100, 20), true},
        {"slotted 38 mm off", hit({38, 0, 0}, {38, 0, 10}, 18, 100, 20), false},
        {"tilted 1 degree",
         hit({0, 0, 0}, {10 * std::sin(std::numbers::pi / 180), 0, 10 * std::cos(std::numbers::pi / 180)}, 18), false},
    };
    // Two instances need a support of only 1, so hits that do not match both survive as separate
    // holes. The size is thus 1 when merged and 2 when not.
    for (const Pair& p : pairs) EXPECT_EQ(merge_hits({{a}, {p.other}}).size(), p.merged ? 1u : 2u) << p.what;

    // Two walls of a tube: one hole spanning both, with the larger volume.
    const auto tube = merge_hits({{hit({0, 0, 0}, {0, 0, 5}, 18, 50)}, {hit({0, 0, 20}, {0, 0, 30}, 18, 80)}});
    ASSERT_EQ(tube.size(), 1u);
    EXPECT_EQ(tube[0].support, 2);
    // The larger of the two volumes, not their sum of 130.
    EXPECT_EQ(tube[0].vol, 80);
    // The larger hit became the representative: its axis line and direction.
    EXPECT_LT((tube[0].q0 - Vec3(0, 0, 0)).norm(), 1e-12);
    // The span covers both walls and the gap from z = 5 to 20 between them.
    EXPECT_LT((tube[0].q1 - Vec3(0, 0, 30)).norm(), 1e-12);

    // A representative swap keeps counting the support; a slotted pair
    // keeps the existing hole.
    BoltHit big = hit({0.2, 0, 0}, {0.2, 0, 10}, 18, 500, 0, "big");
    // The second hit has 500 against 100 in volume, so it takes over name and axis while the
    // support goes on from 1 to 2.
    const auto swapped = merge_hits({{a}, {big}});
    EXPECT_EQ(swapped[0].bolt, "big");
    EXPECT_EQ(swapped[0].support, 2);
    // The volumes are again 100 and 500, so without the slot the larger hit would have taken over.
    // The slot alone makes the difference.
    const auto slot = merge_hits({{a}, {hit({5, 0, 0}, {5, 0, 10}, 18, 500, 20, "slot")}});
    EXPECT_EQ(slot[0].bolt, "b");

    // A second hit of one instance on its own hole widens it, support 1.
    const auto own = merge_hits({{a, hit({0, 0, 20}, {0, 0, 25}, 18)}, {}});
    ASSERT_EQ(own.size(), 1u);
    // Support counts instances, not hits. Both hits come from the same instance, so it stays at 1,
    // which is just enough for two instances.
    EXPECT_EQ(own[0].support, 1);
    EXPECT_NEAR(own[0].q1.z(), 25, 1e-12);
    EXPECT_FALSE(a.support);  // inputs unchanged
}

TEST(IfcCutHits, OneBooleanSlotsAndFailures) {
    const TopoDS_Shape plate = geom_holes_box(0, 0, 0, 200, 100, 10);
    const CutResult none = cut_hits(plate, {});
    // IsSame holds only for the same underlying shape, so with no hits the input itself must come
    // back, not an equal copy.
    EXPECT_TRUE(none.solid.IsSame(plate));
    EXPECT_TRUE(none.notes.isEmpty());

    // A slot is cut along its direction in any part (a flange, a web, a
    // tube's wall as much as a plate), slotted in x or in y; one without a
    // direction is not cut and named.
    BoltHit s = hit({100, 50, 0}, {100, 50, 10}, 18, 100, 20);  // flush with both faces
    s.xa = Vec3(1, 0, 0);
    BoltHit in_y = hit({100, 50, 0}, {100, 50, 10}, 18);
    in_y.slot_y = 10;
    in_y.xa = Vec3(0, 1, 0);
    // Copied from the slotted hit after its direction was set, so a missing direction is the only
    // difference between the two.
    BoltHit no_xa = s;
    no_xa.xa.reset();
    // The plate's volume, 200 · 100 · 10. The material removed is measured as the difference from
    // it.
    const double V = 200000;
    struct Case {
        const char* what;
        BoltHit h;
        double removed;
        const char* note;
    };
    // The removed volume is a circle of radius 9, 81π, plus a rectangle of diameter times slot
    // length, over 10 mm of thickness. For the slot in x that is (81π + 360) · 10, about 6145.
    const std::vector<Case> cases = {
        {"slot in x", s, (std::numbers::pi * 81 + 18 * 20) * 10, ""},
        {"slot in y", in_y, (std::numbers::pi * 81 + 18 * 10) * 10, ""},
        {"slot without direction", no_xa, 0,
         "WARN: the hole of bolt b is slotted 20 mm in x, and the fastener states no axis across its shank to lay "
         "the slot along; the hole is not cut"},
    };
    for (const Case& c : cases) {
        const CutResult r = cut_hits(plate, {c.h});
        // The flag must agree with the geometry: a hole that is refused removes nothing and leaves
        // the flag false.
        EXPECT_EQ(r.cut, c.removed > 0) << c.what;
        EXPECT_EQ(r.notes.join("|").toStdString(), c.note) << c.what;
        EXPECT_NEAR(V - step2nc1::vol(r.solid), c.removed, 1e-4) << c.what;
    }
    const step2nc1::Box sb = step2nc1::tight_bbox(cut_hits(geom_holes_box(0, 0, 0, 200, 100, 10), {s}).solid);
    EXPECT_NEAR(sb.hi.x(), 200, 1e-9);  // the slot is inside: 38 mm centred on x = 100

    // A hole across a narrow bar splits it: the part keeps its material.
    const TopoDS_Shape bar = geom_holes_box(0, 0, 0, 100, 10, 10);
    // The hole has radius 15 about x = 50 in a bar only 10 mm wide, so it takes the full width and
    // leaves one piece on each side.
    const CutResult split = cut_hits(bar, {hit({50, 5, -5}, {50, 5, 15}, 30)});
    EXPECT_FALSE(split.cut);
    EXPECT_TRUE(split.solid.IsSame(bar));
    EXPECT_EQ(split.notes.join("|").toStdString(), "WARN: bolt holes gave 2 solids; part left without them");
    // With a radius of 200 the tool swallows the whole bar. No solid is left, which is refused in
    // the same way as two.
    const CutResult gone = cut_hits(bar, {hit({50, 5, -5}, {50, 5, 15}, 400)});
    EXPECT_EQ(gone.notes.join("|").toStdString(), "WARN: bolt holes gave 0 solids; part left without them");

    // cut_bolts: the summary of each hole.
    BoltList bl = list({geom_holes_bolt("M20", 22, {{{100, 50, -5}, {100, 50, 15}}}, 0, Mat4::Identity())});
    // The shared list is const, so the bolt is changed in a copy, and a new list is made from that
    // copy.
    std::vector<Bolt> v = *bl;
    v[0].slot_y = 10;
    bl = list(v);
    const CutBolts cb = cut_bolts(plate, Mat4::Identity(), bl);
    ASSERT_EQ(cb.holes.size(), 1u);
    // The identity frame puts the fastener's y axis across the shank, which runs along z, so the
    // slot has a direction and can be cut.
    ASSERT_TRUE(cb.holes[0].slot);
    // The pair holds the slot lengths in x and in y, in that order.
    EXPECT_EQ(*cb.holes[0].slot, std::make_pair(0.0, 10.0));
    EXPECT_EQ(cb.holes[0].d, 22);
    // The bolt stands at x = 900, far beyond the plate's 200 mm, so the plate comes back as the
    // same shape, with no holes and no notes.
    const CutBolts miss = cut_bolts(plate, Mat4::Identity(), list({geom_holes_bolt("far", 22, {{{900, 0, 0}, {900, 0, 10}}})}));
    EXPECT_TRUE(miss.solid.IsSame(plate));
    EXPECT_TRUE(miss.holes.empty());
    EXPECT_TRUE(miss.notes.isEmpty());
}

}  // namespace

namespace {

// The overlap setting is read once per process: each value is probed in a
// child of this test program.
const base::child::TaskRegistration overlap_probe("ifc2nc1-overlap-probe", [](const base::Json&, base::child::Channel& ch) {
    // Runs in the child. It reports the setting in two ways: as a text that is empty when the
    // value is fine, and through the accessor, which throws for a refused value. The parent checks
    // that both tell the same story.
    base::Json out = base::Json::object();
    out["problem"] = ifc2nc1::geom::min_overlap_problem().toStdString();
    try {
        out["value"] = ifc2nc1::geom::MIN_OVERLAP();
    } catch (const base::Error& e) {
        // Caught here so that a refusal reaches the parent as data and the child still exits
        // normally.
        out["error"] = e.type_name() + ": " + e.what();
    }
    ch.send(out);
    return 0;
});

TEST(IfcGeomSettings, OverlapIsReadOnceAndMustBeAFiniteNumber) {
    struct Case {
        std::optional<const char*> env;
        double value;  // NaN: refused
    };
    // NaN can stand for "refused" because no accepted value is NaN.
    const double refused = std::nan("");
    // Spaces around the number are ignored and an underscore between digits is allowed, so "1_0"
    // reads as 10. Zero is the lowest value accepted, and infinity is refused although it is not
    // negative.
    const std::vector<Case> cases = {
        {std::nullopt, 1.0}, {"2.5", 2.5}, {" 0 ", 0.0}, {"1_0", 10.0},
        {"inf", refused},    {"nan", refused}, {"-1", refused}, {"abc", refused},
    };
    const QByteArray saved = qgetenv("IFC2NC1_MIN_OVERLAP");
    // qgetenv returns an empty array both for an unset variable and for an empty one, so whether
    // it was set has to be kept separately for the restore at the end.
    const bool had = qEnvironmentVariableIsSet("IFC2NC1_MIN_OVERLAP");
    for (const Case& c : cases) {
        const std::string shown = c.env ? *c.env : "(unset)";
        if (c.env)
            qputenv("IFC2NC1_MIN_OVERLAP", *c.env);
        else
            qunsetenv("IFC2NC1_MIN_OVERLAP");
        // The child is started after the variable was changed, since a value read once in this
        // process could not show a later change.
        base::child::Options o;
        o.task = "ifc2nc1-overlap-probe";
        o.timeout = std::chrono::seconds(60);
        const base::child::Result r = base::child::run(o);
        ASSERT_EQ(r.outcome, base::child::Outcome::Exited) << shown << r.stderr_tail;
        ASSERT_EQ(r.messages.size(), 1u) << shown;
        const base::Json& m = r.messages[0];
        // NaN compares unequal even to itself, so the refused cases have to be picked out with
        // isnan.
        if (std::isnan(c.value)) {
            // Reading *c.env is valid here because the case without a value expects 1.0 and so
            // never enters this branch. The message quotes the text as it was set.
            const std::string text = "IFC2NC1_MIN_OVERLAP must be a finite number ≥ 0: '" + std::string(*c.env) + "'";
            EXPECT_EQ(m["problem"], text) << shown;
            EXPECT_EQ(m["error"], "ValueError: " + text) << shown;
        } else {
            EXPECT_EQ(m["problem"], "") << shown;
            EXPECT_EQ(m["value"].get<double>(), c.value) << shown;
        }
    }
    // The environment belongs to the whole process, so later tests would otherwise run with the
    // last value tried.
    if (had)
        qputenv("IFC2NC1_MIN_OVERLAP", saved);
    else
        qunsetenv("IFC2NC1_MIN_OVERLAP");
}

// An opening of one instance is held by its shape against the other's by
// the one comparison of shapes, not by its length about its centre: a
// 12 mm square against the square turned, a rectangle, a hexagon or a
// circle of its length 48 mm is another part, named where the two differ;
// the same square drawn with more corners on its sides, or moved within
// the fit, is the same part.
TEST(IfcHoleRims, AnOpeningIsHeldByItsShapeNotOnlyItsLength) {
    namespace same = step2nc1::same;
    // Close adds the edge from the last point to the first, so callers must not repeat the first
    // point.
    auto polygon = [](const std::vector<gp_Pnt>& pts) {
        BRepBuilderAPI_MakePolygon mk;
        for (const gp_Pnt& p : pts) mk.Add(p);
        mk.Close();
        return mk.Wire();
    };
    // Puts n corners on a circle of radius r, counter-clockwise, the first at the angle turn. The
    // radius goes to the corners, so a regular hexagon with r = 8 also has sides of 8.
    auto ring = [&](double cx, double cy, double r, int n, double turn) {
        std::vector<gp_Pnt> pts;
        for (int k = 0; k < n; ++k) {
            const double a = turn + 2 * std::numbers::pi * k / n;
            pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a), 0);
        }
        return polygon(pts);
    };
    const double half = 6, corner = half * std::sqrt(2.0);
    // Corners at radius 6 · √2, starting at 45 degrees, give a 12 mm square with sides parallel to
    // the axes. Centred on (100, 50), its first corner is (106, 56).
    auto square = [&](double cx, double cy) { return ring(cx, cy, corner, 4, std::numbers::pi / 4); };
    auto plate = [&](const TopoDS_Wire& opening) {
        BRepBuilderAPI_MakeFace mk(
            gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)),
            polygon({gp_Pnt(0, 0, 0), gp_Pnt(400, 0, 0), gp_Pnt(400, 200, 0), gp_Pnt(0, 200, 0)}));
        // A hole in a face has to run against the outer boundary. The openings and the outline are
        // all drawn counter-clockwise, so the opening is reversed. This is done on a copy of the
        // handle, which leaves the caller's wire with its own orientation.
        TopoDS_Wire w = opening;
        w.Reverse();
        mk.Add(w);
        return BRepPrimAPI_MakePrism(mk.Face(), gp_Vec(0, 0, 10)).Shape();
    };
    // About 7.64 mm, the radius that gives the circle the same length of 48 mm as the square.
    const double r48 = 48 / (2 * std::numbers::pi);
    // The lengths match by design: 4 · 12, 2 · (16 + 8) and 6 · 8 are all 48, and all but the
    // moved squares are centred on (100, 50). A comparison by length and centre alone would
    // therefore take the turned square, the rectangle, the hexagon and the circle for the same
    // opening.
    const struct Case {
        const char* what;
        TopoDS_Wire opening;
        bool same;
        same::Finding::Kind kind = same::Finding::Kind::None;
    } cases[] = {
        {"the same square", square(100, 50), true},
        {"the square with a corner in the middle of each side",
         polygon({gp_Pnt(94, 44, 0), gp_Pnt(100, 44, 0), gp_Pnt(106, 44, 0), gp_Pnt(106, 50, 0), gp_Pnt(106, 56, 0),
                  gp_Pnt(100, 56, 0), gp_Pnt(94, 56, 0), gp_Pnt(94, 50, 0)}),
         true},
        {"the square moved by 0.1", square(100.1, 50), true},
        {"the square moved by 1", square(101, 50), false, same::Finding::Kind::Boundary},
        {"the square turned by 45 degrees", ring(100, 50, corner, 4, 0), false, same::Finding::Kind::Boundary},
        {"a rectangle 16 x 8", polygon({gp_Pnt(92, 46, 0), gp_Pnt(108, 46, 0), gp_Pnt(108, 54, 0), gp_Pnt(92, 54, 0)}),
         false, same::Finding::Kind::Boundary},
        {"a hexagon of side 8", ring(100, 50, 8, 6, 0), false, same::Finding::Kind::Boundary},
        {"a circle of length 48",
         BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(gp_Circ(gp_Ax2(gp_Pnt(100, 50, 0), gp_Dir(0, 0, 1)), r48)))
             .Wire(),
         false, same::Finding::Kind::Hole},
    };
    const TopoDS_Shape first = plate(square(100, 50));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TopoDS_Shape other = plate(c.opening);
        // Both orders are tried, because the verdict and the kind of difference must not depend on
        // which part comes first.
        for (const bool swap : {false, true}) {
            same::Measured a(swap ? other : first), b(swap ? first : other);
            const same::Finding f = same::compare(a, b, Mat4::Identity(), {});
            EXPECT_EQ(f.same(), c.same) << same::describe(f, "a", "b").toStdString();
            // The kind and the place only mean something when a difference was found.
            if (c.same) continue;
            EXPECT_EQ(f.kind, c.kind) << same::describe(f, "a", "b").toStdString();
            // Named at the opening, not elsewhere on the plate.
            EXPECT_LT((f.at - Vec3(100, 50, f.at.z())).norm(), 12.0) << f.at.transpose();
        }
    }
}

}  // namespace

}  // namespace geom_holes_test
