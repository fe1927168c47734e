// Header end-cut angles from face outlines, corner reliefs as a sharp
// corner plus a hole, and the LIMIT notes of defective solids and plates
// with blind pockets.

#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "step2nc1/walls/walls.hpp"
#include "step2nc1/walls/walls_detail.hpp"
#include "step2nc1/tests/shapes.hpp"

namespace walls_ends_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::walls;

double tand(double a) { return std::tan(a * std::numbers::pi / 180); }
double py_round3(double v) { return base::py::round(v, 3); }

// A face outline from s = 0 to 200 closed at its start by the line
// x = xs - tan(as)·s and at its end by x = xe - tan(ae)·s.
Rows quad(double as, double ae, double xs = 300, double xe = 1000, double w = 200) {
    return {{xs, 0, 0, 0}, {xe, 0, 0, 0}, {xe - w * tand(ae), w, 0, 0}, {xs - w * tand(as), w, 0, 0}};
}

TEST(WallEnds, EndAngles) {
    struct Case {
        const char* what;
        std::vector<Rows> aks;
        double start, end;
    };
    const double x30 = 200 * tand(30);
    const Case cases[] = {
        {"square ends", {{{0, 0, 0, 0}, {1000, 0, 0, 0}, {1000, 200, 0, 0}, {0, 200, 0, 0}}}, 0.0, 0.0},
        {"30° start", {{{x30, 0, 0, 0}, {1000, 0, 0, 0}, {1000, 200, 0, 0}, {0, 200, 0, 0}}}, 30.0, 0.0},
        {"30° start, the other way round", {{{0, 200, 0, 0}, {1000, 200, 0, 0}, {1000, 0, 0, 0}, {x30, 0, 0, 0}}}, 30.0, 0.0},
        {"mirrored start", {{{0, 0, 0, 0}, {1000, 0, 0, 0}, {1000, 200, 0, 0}, {x30, 200, 0, 0}}}, -30.0, 0.0},
        {"any angle at both ends", {quad(12.5, -33.3)}, 12.5, -33.3},
        {"an edge spanning 0.6 w exactly",
         {{{0, 0, 0, 0}, {1000, 0, 0, 0}, {1000, 200, 0, 0}, {10, 200, 0, 0}, {0, 80, 0, 0}}},
         -py_round3(std::atan2(10.0, 120.0) * 180 / std::numbers::pi), 0.0},
        {"an edge spanning 119.9 of 200",
         {{{0, 0, 0, 0}, {1000, 0, 0, 0}, {1000, 200, 0, 0}, {10, 200, 0, 0}, {0, 80.1, 0, 0}}}, 0.0, 0.0},
        {"an end closed by arcs only",
         {{{0, 0, 0, 0}, {1000, 0, 150, 0}, {1000, 200, 0, 0}, {0, 200, 0, 0}}}, 0.0, 0.0},
        // Coped at both corners of its end: no edge closes the end, which
        // must not take the start's saw angle.
        {"an end without a closing edge",
         {{{x30, 0, 0, 0}, {1000, 0, 0, 0}, {1000, 50, 0, 0}, {950, 50, 0, 0}, {950, 150, 0, 0}, {1000, 150, 0, 0},
           {1000, 200, 0, 0}, {0, 200, 0, 0}}},
         30.0, 0.0},
        {"two edges with one mid-point x: the first listed",
         {{{10, 0, 0, 0}, {1000, 0, 0, 0}, {1000, 200, 0, 0}, {-10, 200, 0, 0}},
          {{-10, 0, 0, 0}, {1000, 0, 0, 0}, {1000, 200, 0, 0}, {10, 200, 0, 0}}},
         -py_round3(std::atan2(-20.0, 200.0) * 180 / std::numbers::pi), 0.0},
        {"no outline", {}, 0.0, 0.0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_NEAR(end_angle(k.aks, "start", 200), k.start, 1e-12);
        EXPECT_NEAR(end_angle(k.aks, "end", 200), k.end, 1e-12);
    }
    // Three decimals.
    EXPECT_EQ(end_angle({quad(12.34567, 0)}, "start", 200), 12.346);
}

TEST(WallEnds, HeaderAngles) {
    struct Case {
        const char* what;
        QString code;
        std::vector<std::pair<QString, Rows>> faces;
        std::array<double, 4> want;
    };
    const Case cases[] = {
        {"web v, flange o", "I", {{"v", quad(10, -20)}, {"o", quad(15, 25, 300, 1000, 100)}, {"u", quad(1, 2, 300, 1000, 100)}},
         {10, -20, 15, 25}},
        {"below 0.1 and above 70", "I", {{"v", quad(0.09, 70.001)}, {"o", quad(0.09996, -45, 300, 1000, 100)}}, {0, 0, 0.1, -45}},
        {"0.1 and 70 stay", "U", {{"v", quad(0.1, 70.0)}, {"o", quad(-0.1, -70, 300, 1000, 100)}}, {0.1, 70, -0.1, -70}},
        {"flange from u without o", "L", {{"v", quad(5, 6)}, {"u", quad(7, 8, 300, 1000, 100)}}, {5, 6, 7, 8}},
        {"no flange face", "X", {{"v", quad(5, 6)}}, {5, 6, 0, 0}},
        {"no web face", "X", {{"o", quad(5, 6, 300, 1000, 100)}}, {0, 0, 5, 6}},
        {"a plate", "B", {{"v", quad(30, 40)}}, {0, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        PartData pd;
        pd.code = k.code;
        pd.angles = {9, 9, 9, 9};
        for (const auto& [f, ak] : k.faces) pd.faces.insert_or_assign(f, FaceData{f, 10, f == "v" ? 200.0 : 100.0, {ak}});
        header_angles(pd, 200, 100);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(pd.angles[size_t(i)], k.want[size_t(i)], 1e-12) << i;
        EXPECT_FALSE(std::signbit(pd.angles[1]) && pd.angles[1] == 0.0);
    }
}

// ---------------------------------------------------------------------------
// Corner reliefs

// An outline with a corner relief of radius 5 about (0, 0): entering along
// y = 0 from x = 30 to (5, 0), a clockwise run of arcs of `sweep` degrees
// split into `parts` equal arcs, leaving radially to 30 mm from the centre,
// closed far away. `lean` tilts the leaving edge's far end sideways.
Rows relief(double sweep, int parts = 2, double lean = 0.0, double bevel = 0.0) {
    Rows r{{60, -60, 0, 0}, {30, 0, 0, 0}};
    for (int i = 0; i < parts; ++i) {
        const double a = -sweep * std::numbers::pi / 180 * i / parts;
        r.push_back({5 * std::cos(a), 5 * std::sin(a), -5, 0});
    }
    const double e = -sweep * std::numbers::pi / 180;
    r.push_back({5 * std::cos(e), 5 * std::sin(e), 0, bevel});
    r.push_back({30 * std::cos(e) - lean * std::sin(e), 30 * std::sin(e) + lean * std::cos(e), 0, 0});
    return r;
}

TEST(WallEnds, ReliefOutlines) {
    {  // 270° in two arcs: the corner at the centre, one disc d 10; the
       // corner carries the leaving edge's columns.
        const Rows ak = relief(270, 2, 0, 7.5);
        const auto got = _relief_polygon(ak);
        ASSERT_TRUE(got);
        const auto& [out, discs] = *got;
        ASSERT_EQ(out.size(), ak.size() - 2);
        EXPECT_NEAR(out[2][0], 0, 1e-9);
        EXPECT_NEAR(out[2][1], 0, 1e-9);
        EXPECT_EQ(out[2][2], 0);
        EXPECT_EQ(out[2][3], 7.5);
        EXPECT_EQ(out[1], ak[1]);
        EXPECT_EQ(out[3], ak.back());
        ASSERT_EQ(discs.size(), 1u);
        EXPECT_NEAR(discs[0].cx, 0, 1e-9);
        EXPECT_NEAR(discs[0].cs, 0, 1e-9);
        EXPECT_NEAR(discs[0].R, 5, 1e-9);
    }
    struct Case {
        const char* what;
        Rows ak;
        bool replaced;
    };
    Rows circle4;
    for (int i = 0; i < 4; ++i) circle4.push_back({5 * std::cos(i * std::numbers::pi / 2), 5 * std::sin(i * std::numbers::pi / 2), 5, 0});
    Rows convex{{0, 0, 0, 0}, {95, 0, 5, 0}, {100, 5, 0, 0}, {100, 50, 0, 0}, {0, 50, 0, 0}};
    Rows straddle = relief(270);
    std::rotate(straddle.begin(), straddle.begin() + 3, straddle.end());  // the arcs at the last and first segments
    Rows entering_arc = relief(270);
    entering_arc[1][2] = 40;
    Rows zero_edge = relief(270);
    zero_edge[1] = {5, 0, 0, 0};
    const Case cases[] = {
        {"no arcs", {{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}}, false},
        {"a rounded convex corner", convex, false},
        {"a whole circle", circle4, false},
        // (The sweep is summed from vertex angles: 200° comes out a few 1e-15
        // short, so the inclusive bound is tested a hair above it.)
        {"200°", relief(200 + 1e-9), true},
        {"199.9°", relief(199.9), false},
        {"340° exactly", relief(340), true},
        {"340.1°", relief(340.1), false},
        {"270° in three arcs", relief(270, 3), true},
        {"edges meeting 0.15 from the centre", relief(270, 2, 0.15 * 25 / 5), true},
        {"edges meeting 0.16 from the centre", relief(270, 2, 0.16 * 25 / 5), false},
        {"arcs across the first vertex", straddle, false},
        {"entering along an arc", entering_arc, false},
        {"an entering edge of zero length", zero_edge, false},
        {"180° is no relief", relief(180), false},
    };
    for (const Case& k : cases) EXPECT_EQ(_relief_polygon(k.ak).has_value(), k.replaced) << k.what;
}

TEST(WallEnds, ReliefDiscsOfAPart) {
    // Two reliefs joined by one straight edge on v, one on o, holes there.
    // Outline v: a notch 20 wide between x = 40 and 60, 20 deep from
    // s = 50, with a relief of radius 3 in each of its inner corners.
    auto arc2 = [](double cx, double cs, double a0, double R = 3) {
        Rows r;
        for (int i = 0; i < 2; ++i) {
            const double a = (a0 - 135.0 * i) * std::numbers::pi / 180;
            r.push_back({cx + R * std::cos(a), cs + R * std::sin(a), -R, 0});
        }
        return r;
    };
    Rows v{{0, 0, 0, 0}, {100, 0, 0, 0}, {100, 50, 0, 0}, {60, 50, 0, 0}};
    for (const Row& r : arc2(60, 30, 90)) v.push_back(r);  // from (60, 33) around (60, 30)
    v.push_back({57, 30, 0, 2.5});                          // the bevelled bottom of the notch
    for (const Row& r : arc2(40, 30, 0)) v.push_back(r);   // from (43, 30) around (40, 30)
    for (const Row& r : Rows{{40, 33, 0, 0}, {40, 50, 0, 0}, {0, 50, 0, 0}}) v.push_back(r);
    PartData pd;
    pd.code = "I";
    pd.faces.insert_or_assign("v", FaceData{"v", 10, 50, {v}});
    pd.faces.insert_or_assign("o", FaceData{"o", 10, 100, {relief(270)}, {Rows{{1, 1, 0, 0}, {2, 1, 0, 0}, {2, 2, 0, 0}}}});
    Hole old;
    old.f = "v";
    old.d = 12;
    pd.holes = {old};
    const PartData before = pd;
    const auto [copy, count] = relief_discs(pd);
    EXPECT_EQ(pd.faces.at("v"), before.faces.at("v"));
    EXPECT_EQ(pd.holes, before.holes);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(copy.holes.size(), 4u);
    EXPECT_EQ(copy.holes[0], old);
    EXPECT_EQ(copy.holes[1].f, "v");
    EXPECT_NEAR(copy.holes[1].x, 60, 1e-9);
    EXPECT_NEAR(copy.holes[1].s, 30, 1e-9);
    EXPECT_NEAR(copy.holes[1].d, 6, 1e-9);
    EXPECT_EQ(copy.holes[1].kind, "through");
    EXPECT_NEAR(copy.holes[2].x, 40, 1e-9);
    EXPECT_EQ(copy.holes[3].f, "o");
    EXPECT_NEAR(copy.holes[3].d, 10, 1e-9);
    // The notch bottom runs from one new corner to the other and keeps its
    // bevel on the first.
    const Rows& nv = copy.faces.at("v").aks[0];
    ASSERT_EQ(nv.size(), 8u);
    EXPECT_NEAR(nv[4][0], 60, 1e-9);
    EXPECT_NEAR(nv[4][1], 30, 1e-9);
    EXPECT_EQ(nv[4][3], 2.5);
    EXPECT_NEAR(nv[5][0], 40, 1e-9);
    EXPECT_NEAR(nv[5][1], 30, 1e-9);
    EXPECT_EQ(copy.faces.at("o").iks, pd.faces.at("o").iks);
    // Nothing to replace: an equal copy and 0.
    PartData plain;
    plain.faces.insert_or_assign("v", FaceData{"v", 10, 50, {{{0, 0, 0, 0}, {10, 0, 0, 0}, {10, 10, 0, 0}}}});
    const auto [same, none] = relief_discs(plain);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(same.faces.at("v"), plain.faces.at("v"));
    EXPECT_TRUE(same.holes.empty());
}

TEST(WallEnds, LineToolkit) {
    const auto l = _line_of({0, 0}, {10, 0});
    ASSERT_TRUE(l);
    EXPECT_EQ(*l, (Line{-0.0, 1.0, 0.0}));
    EXPECT_GT((*l)[0] * 3 + (*l)[1] * 2, (*l)[2]);  // (3, 2) lies left of the line
    EXPECT_FALSE(_line_of({1, 1}, {1 + 5e-10, 1}));
    EXPECT_TRUE(_line_of({1, 1}, {1 + 2e-9, 1}));
    const auto q = _inter(*_line_of({0, 0}, {1, 1}), *_line_of({0, 2}, {2, 0}));
    ASSERT_TRUE(q);
    EXPECT_NEAR(q->x, 1, 1e-12);
    EXPECT_NEAR(q->y, 1, 1e-12);
    EXPECT_FALSE(_inter(*_line_of({0, 0}, {1, 0}), *_line_of({0, 1}, {1, 1})));
    const P2 f = _closest(*_line_of({0, 0}, {1, 0}), {3, 4});
    EXPECT_NEAR(f.x, 3, 1e-12);
    EXPECT_NEAR(f.y, 0, 1e-12);
}

// ---------------------------------------------------------------------------
// LIMIT notes

TEST(WallLimits, BlindPocketsOfPlates) {
    // 200 long, 100 wide, 20 thick in the DSTV frame (face v at y = -10).
    const TopoDS_Shape plain = shapes::box(0, -10, 0, 200, 10, 100);
    EXPECT_EQ(plate_blind_note(plain, 200, 100, 20), "");
    const DepthProfile dp = plate_depth_profile(plain, 200, 100, 20);
    EXPECT_EQ(dp.t, 20);
    ASSERT_EQ(dp.profile.size(), 9u);
    EXPECT_NEAR(dp.profile[0].first, 0.3, 1e-12);
    EXPECT_NEAR(dp.profile[4].first, 10, 1e-12);
    EXPECT_NEAR(dp.profile[8].first, 19.7, 1e-12);
    for (const auto& [d, a] : dp.profile) EXPECT_NEAR(a, 20000, 1e-6) << d;
    // A straight bevel along one edge: the area falls linearly.
    const TopoDS_Shape bevelled = shapes::polyhedron(
        {{gp_Pnt(0, -10, 0), gp_Pnt(200, -10, 0), gp_Pnt(200, -10, 100), gp_Pnt(0, -10, 100)},
         {gp_Pnt(0, 10, 0), gp_Pnt(0, 10, 90), gp_Pnt(200, 10, 90), gp_Pnt(200, 10, 0)},
         {gp_Pnt(0, -10, 0), gp_Pnt(0, 10, 0), gp_Pnt(200, 10, 0), gp_Pnt(200, -10, 0)},
         {gp_Pnt(0, -10, 100), gp_Pnt(200, -10, 100), gp_Pnt(200, 10, 90), gp_Pnt(0, 10, 90)},
         {gp_Pnt(0, -10, 0), gp_Pnt(0, -10, 100), gp_Pnt(0, 10, 90), gp_Pnt(0, 10, 0)},
         {gp_Pnt(200, -10, 0), gp_Pnt(200, 10, 0), gp_Pnt(200, 10, 90), gp_Pnt(200, -10, 100)}});
    EXPECT_EQ(plate_blind_note(bevelled, 200, 100, 20), "");
    // A pocket 50 wide across the whole width, 5 deep, in the second face.
    const TopoDS_Shape pocket = shapes::solid(shapes::cut(plain, shapes::box(75, 5, -1, 125, 11, 101)));
    EXPECT_EQ(plate_blind_note(pocket, 200, 100, 20),
              "LIMIT: the plate carries blind pocket(s) / recess(es): the net section area changes from 20000 mm2 at the "
              "first face to 15000 mm2 at the second (range 15000..20000); DSTV IK is a through cut-out, so the pocket "
              "depth cannot be written - the plate is written with its outline and the through cut-outs seen at mid depth");
    // A 4 mm plate is cut from 0.2 to 3.8 mm.
    const DepthProfile thin = plate_depth_profile(shapes::box(0, -2, 0, 200, 2, 100), 200, 100, 4);
    ASSERT_EQ(thin.profile.size(), 9u);
    for (int k = 0; k < 9; ++k) EXPECT_NEAR(thin.profile[size_t(k)].first, 0.2 + 0.45 * k, 1e-12);
    // A solid that is no plate of these dimensions gives no note: nothing
    // in its sections (every area 0).
    EXPECT_EQ(plate_blind_note(shapes::box(0, 500, 0, 10, 510, 10), 200, 100, 20), "");
}

TEST(WallLimits, DefectiveSolids) {
    // Stations: 48 evenly spaced and 12 near the ends; a 6000 mm part
    // is first cut 9, 24, 48 and 120 mm from its low end.
    std::vector<double> fr = _defect_fractions(48);
    ASSERT_EQ(fr.size(), 60u);
    std::sort(fr.begin(), fr.end());
    EXPECT_NEAR(fr[0] * 6000, 9, 1e-9);
    EXPECT_NEAR(fr[1] * 6000, 24, 1e-9);
    EXPECT_NEAR(fr[2] * 6000, 48, 1e-9);
    EXPECT_NEAR(fr[3] * 6000, 120, 1e-9);
    EXPECT_NEAR(fr[59] * 6000, 5991, 1e-9);
    // A sound beam: no note.
    const shapes::Outline o = shapes::i_section(200, 100, 6, 10);
    EXPECT_EQ(defect_note(shapes::extrude(o.pts, 1000)), "");
    // A box missing one side: every cross-section is open.
    const TopoDS_Shape box = shapes::box(0, 0, 0, 100, 20, 30);
    BRep_Builder bb;
    TopoDS_Shell shell;
    bb.MakeShell(shell);
    int k = 0;
    for (TopExp_Explorer ex(box, TopAbs_FACE); ex.More(); ex.Next(), ++k)
        if (k != 3) bb.Add(shell, ex.Current());
    TopoDS_Solid broken;
    bb.MakeSolid(broken);
    bb.Add(broken, shell);
    EXPECT_EQ(defect_note(broken),
              "LIMIT: the STEP solid is defective: its cross-sections do not close at 60 of 60 stations (x = 0 .. 100 mm "
              "from one end); the model's volume is not that of a real part, so the self-check cannot be trusted and the "
              "NC1 follows the sound part of the model");
}

}  // namespace

}  // namespace walls_ends_test
