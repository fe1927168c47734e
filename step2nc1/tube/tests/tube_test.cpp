// The round tube route's geometry on hand-made census records: radial
// holes of the aligned solid and the NC frame they choose, radial holes of
// the placed solid and their faces, end planes and their angles.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "nc1/tube/tube.hpp"
#include "step2nc1/tube/tube.hpp"
#include "step2nc1/tube/tube_detail.hpp"

namespace tube_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::tube;
double tube_rad(double d) { return d * std::numbers::pi / 180; }
double base_mod90(double a) { return a - 90 * std::floor(a / 90); }

FaceRec tube_cyl(const V3& ax, const V3& p, double R, const V3& c, double A) {
    FaceRec r;
    r.type = Surf::Cyl;
    r.ax = ax;
    r.p = p;
    r.R = R;
    r.c = c;
    r.A = A;
    return r;
}
// The default area of 100 is well above the 1.0 that _end_planes asks a plane to exceed. The face
// stays null, so a test that passes a length has the plane's reach measured by its centroid c.
FaceRec tube_plane(const V3& n, const V3& p, const V3& c, double A = 100) {
    FaceRec r;
    r.type = Surf::Plane;
    r.n = n;
    r.p = p;
    r.c = c;
    r.A = A;
    return r;
}

// ---------------------------------------------------------------------------
// The NC frame

TEST(TubeFrame, RadialHolesOfTheAlignedSolid) {
    const double R = 50;
    EXPECT_TRUE(_radial_holes({}, {0, 0}, R).empty());
    // Three of the seven records survive. The first fails on the x component of its axis, the
    // second because 47.5 exceeds 0.9 R = 45, the third because its axis misses the tube's by 0.4
    // where 0.3 is allowed, and the last because about 0.002 remains in x where the limit is
    // 0.001.
    const Census cen{
        tube_cyl(V3(1, 0, 0), V3::Zero(), 50, V3(500, 0, 0), 1e5),                   // the tube's own surfaces
        tube_cyl(V3(0, 0, 1), V3(100, 0, 0), 0.95 * R, V3(100, 0, 40), 10),          // too large
        tube_cyl(V3(0, 0, 1), V3(100, 0.4, 0), 5, V3(100, 0, 40), 10),               // beside the axis
        tube_cyl(V3(0, 0, -1), V3(200, 0, 0), 5, V3(200, 0, 47), 157),               // stored downwards, face on top
        tube_cyl(V3(0, 0, -1), V3(300, 0, 0), 5, V3(300, 0, -47), 157),              // the same, face at the bottom
        tube_cyl(V3(0, 0, 1), V3(400, 0.3, 0), 5, V3(400, 47, 0), 80),               // face at right angles; 0.3 beside
        tube_cyl(V3(0.002, 0, 1).normalized(), V3(500, 0, 0), 5, V3(500, 0, 47), 1), // oblique
    };
    const auto h = _radial_holes(cen, {0, 0}, R);
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[0].x, 200);
    // The stored axis gives atan2(-1, 0) = -90°, but the face centroid lies at +z, on the opposite
    // side, so half a turn is added and the result is 90°.
    EXPECT_NEAR(h[0].theta, std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(h[0].d, 10);
    EXPECT_EQ(h[0].area, 157);
    EXPECT_NEAR(h[1].theta, -std::numbers::pi / 2, 1e-12);
    EXPECT_NEAR(h[2].theta, std::numbers::pi / 2, 1e-12);  // cos = 0 keeps the axis direction
    // The axis given off the origin.
    const Census moved{tube_cyl(V3(0, 1, 0), V3(10, 20, 30), 5, V3(10, 20 + 47, 30), 157)};
    ASSERT_EQ(_radial_holes(moved, {20, 30}, R).size(), 1u);
    EXPECT_NEAR(_radial_holes(moved, {20, 30}, R)[0].theta, 0, 1e-12);
    EXPECT_TRUE(_radial_holes(moved, {0, 0}, R).empty());
}

TEST(TubeFrame, CandidateFrames) {
    // No holes: 8 candidates, the world frame first.
    const auto none = _frames({}, M3::Identity());
    ASSERT_EQ(none.size(), 8u);
    EXPECT_EQ(none[0].n_al, 0);
    EXPECT_NEAR(none[0].tr, 3, 1e-12);
    EXPECT_EQ(none[0].X, V3(1, 0, 0));
    EXPECT_NEAR((none[0].Y - V3(0, 1, 0)).norm(), 0, 1e-12);
    EXPECT_NEAR((none[0].Z - V3(0, 0, 1)).norm(), 0, 1e-12);
    for (const FrameCand& c : none) EXPECT_NEAR((c.X.cross(c.Y) - c.Z).norm(), 0, 1e-12);
    // The aligned frame turned half a turn about z: the reversed frame is
    // the world frame.
    M3 half = M3::Identity();
    half(0, 0) = half(1, 1) = -1;
    const auto rev = _frames({}, half);
    EXPECT_EQ(rev[0].X, V3(-1, 0, 0));
    EXPECT_NEAR((rev[0].Y - V3(0, -1, 0)).norm(), 0, 1e-12);
    EXPECT_NEAR((rev[0].Z - V3(0, 0, 1)).norm(), 0, 1e-12);
    // R0 transposed turns (-1, 0, 0) and (0, -1, 0) back into the world's x and y and leaves z
    // alone, so each axis adds 1 to the trace.
    EXPECT_NEAR(rev[0].tr, 3, 1e-12);
    // One hole at 30°: offsets 0 and 30, 16 candidates; the hole's own
    // offset in the forward base puts it on a face axis, closest to the
    // world of the four quarter turns: a = 30°.
    const auto one = _frames({{0, tube_rad(30), 10, 1}}, M3::Identity());
    ASSERT_EQ(one.size(), 16u);
    EXPECT_EQ(one[0].n_al, 1);
    EXPECT_EQ(one[0].X, V3(1, 0, 0));
    // The four aligned candidates stand at 30°, 120°, 210° and 300°. For a turn about x the trace
    // is 1 + 2 cos a, which is 2.73 at 30° against 2 at 300°, the next best.
    EXPECT_NEAR((one[0].Y - V3(0, std::cos(tube_rad(30)), std::sin(tube_rad(30)))).norm(), 0, 1e-12);
    EXPECT_EQ(std::count_if(one.begin(), one.end(), [](const FrameCand& c) { return c.n_al == 1; }), 4);
    // No reversed frame is aligned: offsets are taken in the forward base only, and seen from the
    // reversed base the hole stands at 150°, which leaves it 30° from a face axis with either
    // offset.
    for (const FrameCand& c : one)
        if (c.n_al == 1) EXPECT_EQ(c.X, V3(1, 0, 0));
    // -30° has the offset 60: aligned by a = 60 + 90 k.
    const auto neg = _frames({{0, tube_rad(-30), 10, 1}}, M3::Identity());
    EXPECT_EQ(neg[0].n_al, 1);
    // The winner is the turn by 330°, which has the largest trace of 60°, 150°, 240° and 330°.
    // atan2 reports it as -30°, so the angle is folded into one quarter before it is compared with
    // 60.
    const double a0 = std::atan2(neg[0].Y[2], neg[0].Y[1]) * 180 / std::numbers::pi;
    EXPECT_NEAR(base_mod90(a0), 60, 1e-9);
}

TEST(TubeFrame, FaceAxisDeviation) {
    // The pairs sit around the fold at 45°, where the deviation stops rising. -90 needs a floored
    // remainder: -45 must wrap to 45, as a truncated -45 would give 90 instead of 0.
    const std::pair<double, double> cases[] = {{92, 2}, {44, 44}, {46, 44}, {45, 45}, {135, 45}, {-10, 10}, {0, 0}, {-90, 0}};
    for (const auto& [a, want] : cases) EXPECT_NEAR(_aligned(tube_rad(a), 0), want, 1e-9) << a;
    EXPECT_NEAR(_aligned(tube_rad(120), 30), 0, 1e-9);
}

// ---------------------------------------------------------------------------
// Radial holes of the placed solid

TEST(TubeHoles, RadialHolesAndTheirFaces) {
    const double R = 50, t = 5, r = 5;
    const double ring = 2 * std::numbers::pi * r * t;  // one wall
    // A hole about x, with faces in the top (z = R + 47.5) and bottom walls,
    // each wall's face split in two.
    auto top = [&](double x, double share = 0.5) {
        // The centroid lies 47.5 from the axis, midway in a wall reaching from 45 to 50, while the
        // axis point stays on the tube axis. The default share is half a ring, so it takes two
        // such faces to make a hole.
        return tube_cyl(V3(0, 0, 1), V3(x, 0, R), r, V3(x, 0, R + 47.5), ring * share);
    };
    auto bottom = [&](double x, double share = 0.5) {
        return tube_cyl(V3(0, 0, 1), V3(x, 0, R), r, V3(x, 0, R - 47.5), ring * share);
    };
    {
        const auto [h, other] = _radial_in_nc({top(100), top(100), bottom(100), bottom(100)}, R, t);
        EXPECT_EQ(other, 0);
        ASSERT_EQ(h.size(), 2u);
        EXPECT_EQ(h[0].x, 100);
        EXPECT_EQ(h[0].d, 10);
        EXPECT_EQ(h[0].r, 5);
        EXPECT_NEAR(h[0].th, -std::numbers::pi / 2, 1e-12);
        EXPECT_EQ(_face_letter(h[0].th), "o");
        EXPECT_NEAR(h[1].th, std::numbers::pi / 2, 1e-12);
        EXPECT_EQ(_face_letter(h[1].th), "u");
    }
    {  // One wall only; the side walls.
        // Both side holes store an axis that points away from their face, so the outward direction
        // has to come from the centroid: (0, -1, 0) with a face at +y must still read as h.
        const auto [h, other] = _radial_in_nc(
            {top(100, 1.0), tube_cyl(V3(0, -1, 0), V3(200, 0, R), r, V3(200, 47.5, R), ring),
             tube_cyl(V3(0, 1, 0), V3(300, 0, R), r, V3(300, -47.5, R), ring)},
            R, t);
        EXPECT_EQ(other, 0);
        ASSERT_EQ(h.size(), 3u);
        EXPECT_EQ(_face_letter(h[1].th), "h");
        EXPECT_NEAR(h[1].th, 0, 1e-12);
        EXPECT_EQ(_face_letter(h[2].th), "v");
        EXPECT_NEAR(std::abs(h[2].th), std::numbers::pi, 1e-12);
    }
    // The expected other counts faces, not holes, and takes in those that fail on the distance
    // from the axis or on the area. Oblique and oversized cylinders are passed over uncounted,
    // hence their rows with 0 and 0.
    struct Case {
        const char* what;
        Census cen;
        size_t n;
        int other;
    };
    // Positions are grouped after rounding to 0.1: 10.04 and 10.01 both give 10.0 and their half
    // rings add up to a full one, while 10.06 gives 10.1 and leaves two halves that each fall
    // short.
    const Case cases[] = {
        {"no census", {}, 0, 0},
        {"the tube's own surfaces", {tube_cyl(V3(1, 0, 0), V3(0, 0, R), R, V3(500, 0, R), 1e5)}, 0, 0},
        {"slot ends: half rings", {top(100, 0.5), top(130, 0.5)}, 0, 2},
        {"0.4 beside the axis", {tube_cyl(V3(0, 0, 1), V3(100, 0.4, R), r, V3(100, 0, R + 47.5), ring)}, 0, 1},
        {"0.3 beside the axis", {tube_cyl(V3(0, 0, 1), V3(100, 0.3, R), r, V3(100, 0, R + 47.5), ring)}, 1, 0},
        {"oblique", {tube_cyl(V3(0.002, 0, 1).normalized(), V3(100, 0, R), r, V3(100, 0, R + 47.5), ring)}, 0, 0},
        {"too large", {tube_cyl(V3(0, 0, 1), V3(100, 0, R), 0.91 * R, V3(100, 0, R + 47.5), 1e4)}, 0, 0},
        {"90 % of a ring", {top(100, 0.9)}, 1, 0},
        {"89 % of a ring", {top(100, 0.89)}, 0, 1},
        {"axis points 10.04 and 10.06 are two holes", {top(10.04), top(10.06)}, 0, 2},
        {"10.04 and 10.01 one", {top(10.04), top(10.01)}, 1, 0},
    };
    for (const Case& k : cases) {
        const auto [h, other] = _radial_in_nc(k.cen, R, t);
        EXPECT_EQ(h.size(), k.n) << k.what;
        EXPECT_EQ(other, k.other) << k.what;
        if (!h.empty()) EXPECT_EQ(h[0].x, k.cen[0].p->x()) << k.what;
    }
}

// A thickness of 0 selects the bar branch, where one cylinder crosses the whole section and its
// centroid sits on the axis. No side can be told from that, so both stored senses of an axis must
// give the same th.
TEST(TubeHoles, BarHoles) {
    const double R = 25, r = 4;
    const double full = 2 * std::numbers::pi * r * 2 * R;
    for (const V3& ax : {V3(0, 0, 1), V3(0, 0, -1)}) {
        const auto [h, other] = _radial_in_nc({tube_cyl(ax, V3(100, 0, R), r, V3(100, 0, R), full)}, R, 0.0);
        ASSERT_EQ(h.size(), 1u);
        EXPECT_NEAR(h[0].th, std::numbers::pi / 2, 1e-12);
        EXPECT_EQ(_face_letter(h[0].th), "u");
        EXPECT_EQ(other, 0);
    }
    for (const V3& ax : {V3(0, 1, 0), V3(0, -1, 0)}) {
        const auto [h, other] = _radial_in_nc({tube_cyl(ax, V3(100, 0, R), r, V3(100, 0, R), full)}, R, 0.0);
        ASSERT_EQ(h.size(), 1u);
        EXPECT_NEAR(h[0].th, 0, 1e-12);
    }
    // The two faces join into one group with 74 % of the full 1256.6 mm², just under the 75 % a
    // bar hole needs, and the group adds both of its faces to other.
    const auto [h, other] = _radial_in_nc({tube_cyl(V3(0, 0, 1), V3(100, 0, R), r, V3(100, 0, R), 0.37 * full),
                                           tube_cyl(V3(0, 0, 1), V3(100, 0, R), r, V3(100, 0, R), 0.37 * full)},
                                          R, 0.0);
    EXPECT_TRUE(h.empty());
    EXPECT_EQ(other, 2);
}

TEST(TubeHoles, FaceLetters) {
    // The limit of 0.5° is exclusive and the comparison goes round the circle: 270° equals -90°
    // and reads o, -270° equals 90° and reads u, and both ±179.8° lie 0.2° from v.
    const std::pair<double, std::optional<QString>> cases[] = {
        {0.49, "h"}, {0.5, std::nullopt}, {-0.49, "h"}, {-89.6, "o"}, {-179.8, "v"}, {179.8, "v"},
        {90.3, "u"}, {45, std::nullopt},  {270, "o"},   {-270, "u"},
    };
    for (const auto& [a, want] : cases) EXPECT_EQ(_face_letter(tube_rad(a)), want) << a;
}

// ---------------------------------------------------------------------------
// End planes

TEST(TubeEnds, EndPlanesAndAngles) {
    const double R = 50;
    const FaceRec s0 = tube_plane(V3(-1, 0, 0), V3(0, 0, R), V3(0, 0, R));
    const FaceRec e0 = tube_plane(V3(1, 0, 0), V3(1000, 0, R), V3(1000, 0, R));
    {
        const EndPlanes ep = _end_planes({s0, e0});
        ASSERT_TRUE(ep.start && ep.end);
        EXPECT_EQ(ep.start->c[0], 0);
        EXPECT_EQ(ep.end->c[0], 1000);
        EXPECT_TRUE(ep.others.empty());
        EXPECT_EQ(_angles_of(*ep.start), (std::pair{0.0, 0.0}));
    }
    // Angles from normals, either sense.
    for (double sg : {1.0, -1.0}) {
        const auto [w, f] = _angles_of(tube_plane(sg * V3(std::cos(tube_rad(30)), 0, std::sin(tube_rad(30))), V3::Zero(), V3::Zero()));
        EXPECT_NEAR(w, 30, 1e-12);
        EXPECT_NEAR(f, 0, 1e-12);
        const auto [w2, f2] = _angles_of(tube_plane(sg * V3(std::cos(tube_rad(20)), -std::sin(tube_rad(20)), 0), V3::Zero(), V3::Zero()));
        EXPECT_NEAR(w2, 0, 1e-12);
        EXPECT_NEAR(f2, 20, 1e-12);
        // The tube builder's end planes of web 25°, flange -10°.
        for (const char* kind : {"start", "end"}) {
            // Reading the builder's own planes back ties the two sign conventions together: a sign
            // changed on one side alone would show here. Web and flange differ in size and sign,
            // so swapping them would show too.
            const auto no = nc1::tube::plane_normal_out(nc1::tube::make_plane(kind, 25.0, -10.0, R, 1000));
            const auto [w3, f3] = _angles_of(tube_plane(sg * V3(no[0], no[1], no[2]), V3::Zero(), V3::Zero()));
            EXPECT_NEAR(w3, 25, 1e-12) << kind;
            EXPECT_NEAR(f3, -10, 1e-12) << kind;
        }
    }
    // The halves of the V mirror each other in z and share the centroid x = 10. _end_planes
    // replaces its choice only on a strictly smaller x, so the half that comes earlier in the
    // census becomes the start.
    const V3 vn = V3(-std::cos(tube_rad(30)), 0, std::sin(tube_rad(30)));
    const FaceRec v1 = tube_plane(vn, V3(0, 0, R), V3(10, 0, R + 20)), v2 = tube_plane(V3(vn[0], 0, -vn[2]), V3(0, 0, R), V3(10, 0, R - 20));
    const FaceRec side = tube_plane(V3(0, 1, 0), V3(0, 30, R), V3(500, 30, R));
    const FaceRec tiny = tube_plane(V3(0, 1, 0), V3(0, 20, R), V3(500, 20, R), 1.0);
    struct Case {
        const char* what;
        Census cen;
        std::optional<double> start, end;  // centroid x of the planes found
        size_t others;
    };
    // A lone end candidate gives neither end and is not listed among the others, so the first row
    // counts just the side plane. The two rows around 0.02 both expect one other but reach it
    // differently: the first plane is sorted out as parallel to the axis, the second is a
    // candidate whose centroid x of 500 lies between the ends.
    const Case cases[] = {
        {"one planar end (a saddle at the other)", {s0, side}, {}, {}, 1},
        {"no planar end", {side}, {}, {}, 1},
        {"a V at the start: its first half, the other among the others", {v1, v2, e0}, 10, 1000, 1},
        {"planes of 1 mm² are left out", {s0, e0, tiny}, 0, 1000, 0},
        {"|n_x| 0.02 runs along the axis",
         {s0, e0, tube_plane(V3(0.02, std::sqrt(1 - 0.0004), 0), V3(0, 30, R), V3(500, 30, R))}, 0, 1000, 1},
        {"|n_x| 0.0201 is an end candidate",
         {s0, e0, tube_plane(V3(0.0201, std::sqrt(1 - 0.0201 * 0.0201), 0), V3(0, 30, R), V3(500, 30, R))}, 0, 1000, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const EndPlanes ep = _end_planes(k.cen);
        EXPECT_EQ(ep.start.has_value(), k.start.has_value());
        EXPECT_EQ(ep.end.has_value(), k.end.has_value());
        if (ep.start && k.start) EXPECT_EQ(ep.start->c[0], *k.start);
        if (ep.end && k.end) EXPECT_EQ(ep.end->c[0], *k.end);
        EXPECT_EQ(ep.others.size(), k.others);
    }
}

TEST(TubeEnds, FacetsAndTheReachOfEndPlanes) {
    const double R = 50;
    // 16 outer facets at the inradius 49.5 about the axis z = 50.
    const Facet fc{49.5, 0.0, 50};
    Census cen{tube_plane(V3(-1, 0, 0), V3(0, 0, R), V3(0, 0, R)), tube_plane(V3(1, 0, 0), V3(1000, 0, R), V3(1000, 0, R))};
    for (int i = 0; i < 16; ++i) {
        const double a = 2 * std::numbers::pi * i / 16;
        const V3 n(0, std::cos(a), std::sin(a));
        cen.push_back(tube_plane(n, V3(0, 0, R) + 49.5 * n, V3(500, 0, R) + 49.5 * n));
    }
    EXPECT_TRUE(_end_planes(cen, fc).others.empty());
    EXPECT_EQ(_end_planes(cen).others.size(), 16u);
    // A flat at another distance; a bore facet without a bore ring.
    Census more = cen;
    more.push_back(tube_plane(V3(0, 0, 1), V3(0, 0, R + 45), V3(500, 0, R + 45)));
    more.push_back(tube_plane(V3(0, 0, -1), V3(0, 0, R + 40), V3(500, 0, R + 40)));
    // With r = 0 no bore distance is compared, so the flat at 45 and the plane at 40 both remain.
    // With r = 40 the second one matches and drops out, although its normal points inwards.
    EXPECT_EQ(_end_planes(more, fc).others.size(), 2u);
    EXPECT_EQ(_end_planes(more, Facet{49.5, 40, 50}).others.size(), 1u);
    const std::pair<double, bool> tol[] = {{0.149, true}, {-0.149, true}, {0.15, false}, {-0.15, false}};
    for (const auto& [d, facet] : tol)
        EXPECT_EQ(_facet_plane(tube_plane(V3(0, 0, 1), V3(7, 3, R + 49.5 + d), V3::Zero()), fc), facet) << d;
    EXPECT_FALSE(_facet_plane(tube_plane(V3(0, 0, 1), V3(7, 3, R + 49.5), V3::Zero()), std::nullopt));
    // An inclined notch face at mid length is the last candidate by x but
    // does not reach the end: given the length, there are no end planes.
    const FaceRec notch = tube_plane(V3(0.5, 0, std::sqrt(0.75)), V3(300, 0, R), V3(300, 0, R + 30));
    const Census notched{cen[0], notch};
    EXPECT_TRUE(_end_planes(notched).start);
    // The notch's centroid x of 300 is far below 1000 - 0.5, and the start is withheld along with
    // the end even though it does lie at 0.
    EXPECT_FALSE(_end_planes(notched, std::nullopt, 1000.0).start);
    EXPECT_FALSE(_end_planes(notched, std::nullopt, 1000.0).end);
    EXPECT_TRUE(_end_planes({cen[0], cen[1]}, std::nullopt, 1000.0).start);
    // The end plane lies at 1000: a length of 1000.4 asks for at least 999.9 and is met, while
    // 1000.6 asks for 1000.1 and is not.
    EXPECT_TRUE(_end_planes({cen[0], cen[1]}, std::nullopt, 1000.4).end);
    EXPECT_FALSE(_end_planes({cen[0], cen[1]}, std::nullopt, 1000.6).end);
}

}  // namespace

}  // namespace tube_test
