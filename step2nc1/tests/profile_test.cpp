#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <TopoDS_Shell.hxx>

#include "step2nc1/profile/profile.hpp"
#include "step2nc1/profile/profile_detail.hpp"
#include "step2nc1/tests/shapes.hpp"
#include "step2nc1/geom_detail.hpp"

namespace profile_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::profile;

// Census records made by hand.
FaceRec profile_plane_rec(double A, const V3& n, const V3& p = V3::Zero()) {
    FaceRec r;
    r.type = Surf::Plane;
    r.A = A;
    r.n = n.normalized();
    r.p = p;
    r.c = p;
    return r;
}
FaceRec profile_cyl_rec(double A, const V3& ax, const V3& p = V3::Zero(), double R = 10) {
    FaceRec r;
    r.type = Surf::Cyl;
    r.A = A;
    r.ax = ax.normalized();
    r.p = p;
    r.R = R;
    return r;
}
Census numbered(Census c) {
    for (size_t i = 0; i < c.size(); ++i) c[i].idx = int(i);
    return c;
}

// ---------------------------------------------------------------------------
// Axis rotation and refinement

TEST(ProfileAxis, RotationsIntoX) {
    struct Case { V3 d; M3 R; } cases[] = {
        {V3(1, 0, 0), M3::Identity()},
        {V3(2, 0, 0), M3::Identity()},
        {V3(-1, 0, 0), (M3() << -1, 0, 0, 0, -1, 0, 0, 0, 1).finished()},
        {V3(0, 1, 0), (M3() << 0, 1, 0, -1, 0, 0, 0, 0, 1).finished()},
        {V3(0, 0, 1), (M3() << 0, 0, 1, 0, 1, 0, -1, 0, 0).finished()},
        {V3(0, 0.6, 0.8), (M3() << 0, 0.6, 0.8, -0.6, 0.64, -0.48, -0.8, -0.48, 0.36).finished()},
    };
    for (const auto& c : cases) {
        const M3 R = rot_to_x(c.d);
        EXPECT_LT((R - c.R).norm(), 1e-12) << c.d.transpose();
        EXPECT_NEAR(R.determinant(), 1.0, 1e-12);
        EXPECT_LT((R * c.d.normalized() - EX).norm(), 1e-12);
    }
}

TEST(ProfileAxis, RefinementAdmitsOnlyFacesAlongTheAxis) {
    const V3 x = EX;
    const double t52 = 0.0052, t35 = 0.0035;
    const Census one = numbered({profile_plane_rec(100, V3(0, 1, 0))});
    EXPECT_EQ(refine_axis(x, one, 5), x);
    // A second plane tilted by 0.3° stays out at the default tolerance; by
    // 0.2° it enters and pulls the axis.
    const Census tilt52 = numbered({profile_plane_rec(100, V3(0, 1, 0)), profile_plane_rec(100, V3(t52, 0, std::sqrt(1 - t52 * t52)))});
    EXPECT_EQ(refine_axis(x, tilt52), x);
    const Census tilt35 = numbered({profile_plane_rec(100, V3(0, 1, 0)), profile_plane_rec(100, V3(t35, 0, std::sqrt(1 - t35 * t35)))});
    const V3 r = refine_axis(x, tilt35);
    EXPECT_NEAR(r[2], -t35, 1e-6);
    EXPECT_GT(r.dot(x), 0.0);
    EXPECT_EQ(refine_axis(x, tilt35, 3, 0.0003), x);
    // A cylinder within 0.23°: |ax·d| > 0.999992.
    auto with_cyl = [](double c) {
        return numbered({profile_plane_rec(100, V3(0, 1, 0)), profile_cyl_rec(100, V3(c, std::sqrt(1 - c * c), 0))});
    };
    EXPECT_NE(refine_axis(x, with_cyl(0.999993)), x);
    EXPECT_EQ(refine_axis(x, with_cyl(0.999991)), x);
    // The sense of the input is kept.
    const Census beam = numbered({profile_plane_rec(100, V3(0, 1, 0)), profile_plane_rec(100, V3(0, 0, 1))});
    EXPECT_EQ(refine_axis(-x, beam), -x);
}

TEST(ProfileAxis, CandidatesOfARectangularBar) {
    const TopoDS_Shape bar = shapes::box(0, 0, 0, 1000, 50, 10);
    const auto c = axis_candidates(face_census(bar), props(bar));
    ASSERT_EQ(c.size(), 3u);
    EXPECT_NEAR(std::abs(c[0].d[0]), 1.0, 1e-12);
    EXPECT_NEAR(c[0].score, 120000.0 / 121000.0, 1e-12);
    EXPECT_NEAR(std::abs(c[1].d[1]), 1.0, 1e-12);
    EXPECT_NEAR(c[1].score, 101000.0 / 121000.0, 1e-12);
    EXPECT_NEAR(std::abs(c[2].d[2]), 1.0, 1e-12);
    EXPECT_NEAR(c[2].score, 21000.0 / 121000.0, 1e-12);
    // A tube's axis is listed once with the cylinders' share.
    const TopoDS_Shape tube = shapes::xtube(30, 25, 400);
    const Census tc = face_census(tube);
    const auto t = axis_candidates(tc, props(tube));
    double cyl = 0, tot = 0;
    for (const FaceRec& f : tc) {
        tot += f.A;
        if (f.type == Surf::Cyl) cyl += f.A;
    }
    EXPECT_NEAR(std::abs(t[0].d[0]), 1.0, 1e-9);
    EXPECT_NEAR(t[0].score, cyl / tot, 1e-12);
    for (size_t i = 1; i < t.size(); ++i) EXPECT_LT(std::abs(t[i].d[0]), 0.99995);
}

// ---------------------------------------------------------------------------
// Plate test

TEST(ProfilePlate, CapsOfAPlate) {
    const TopoDS_Shape p = shapes::plate(100, 50, 10);
    const Census c = face_census(p);
    const auto pt = plate_test(c, vol(p));
    ASSERT_TRUE(pt);
    EXPECT_NEAR(pt->t, 10.0, 1e-9);
    EXPECT_NEAR(pt->acap, 5000.0, 1e-6);
    // The first of the two equal caps in census order.
    const FaceRec* first = nullptr;
    for (const FaceRec& f : c)
        if (f.type == Surf::Plane && std::abs(f.A - 5000) < 1e-6) {
            first = &f;
            break;
        }
    EXPECT_EQ(pt->n, *first->n);
    const TopoDS_Shape holed = shapes::plate(100, 50, 10, {{20, 25, 10}, {80, 25, 10}});
    EXPECT_TRUE(plate_test(face_census(holed), vol(holed)));
    EXPECT_FALSE(plate_test(face_census(shapes::xtube(20, 0, 1000)), vol(shapes::xtube(20, 0, 1000))));
}

TEST(ProfilePlate, SectionsThroughAGroovedPlate) {
    // A plate 200 x 50 x 10 with a groove across its width from below: 6 mm
    // deep, the mid-plane shows two pieces and 0.37 t below the top one;
    // 8 mm deep, every depth shows two.
    for (const double depth : {6.0, 8.0}) {
        const TopoDS_Shape p = shapes::cut(shapes::plate(200, 50, 10), shapes::box(90, -1, -1, 110, 51, depth));
        const Census c = face_census(p);
        const auto pt = plate_test(c, vol(p));
        ASSERT_TRUE(pt) << depth;
        if (depth == 6.0) {
            const Found f = _analyze_plate(p, c, *pt);
            EXPECT_EQ(f.name, "PL10*50");
            EXPECT_NEAR(f.L, 200, 1e-6);
            EXPECT_NEAR(f.h, 50, 1e-6);
            EXPECT_NEAR(f.b, 10, 1e-9);
        } else {
            try {
                _analyze_plate(p, c, *pt);
                ADD_FAILURE() << "a plate in two pieces was accepted";
            } catch (const Reject& e) {
                EXPECT_EQ(e.reason(), "plate with 2 separate outlines (several pieces)");
            }
        }
    }
}

TEST(ProfilePlate, BoundsOfThePlateTest) {
    const V3 up(0, 0, 1);
    // Two caps t apart, filler faces making up the total area. n1 = up:
    // the caps face away from each other (material between them); n1 = -up:
    // they face each other across a gap.
    auto caps = [&](double a1, double a2, const V3& n2, double t, double filler, const V3& n1 = V3(0, 0, 1)) {
        return numbered({profile_plane_rec(a1, n1, V3(0, 0, t)), profile_plane_rec(a2, n2, V3(0, 0, 0)), profile_plane_rec(filler, V3(1, 0, 0), V3(50, 0, 0))});
    };
    const double s = std::sqrt(1 - 0.999 * 0.999);
    EXPECT_TRUE(plate_test(caps(1000, 1000, V3(0, s, -0.999), 10, 100), 10000));
    const double s2 = std::sqrt(1 - 0.9989 * 0.9989);
    EXPECT_FALSE(plate_test(caps(1000, 1000, V3(0, s2, -0.9989), 10, 100), 10000));
    // The first condition alone (facing caps): share 0.3 passes, 0.29997 not.
    EXPECT_TRUE(plate_test(caps(1500, 1500, up, 10, 7000, -up), 15000));
    EXPECT_FALSE(plate_test(caps(1500, 1500, up, 10, 7001, -up), 15000));
    EXPECT_TRUE(plate_test(caps(1500, 1500, up, 10, 7000, -up), 15000 * 1.1199));
    EXPECT_FALSE(plate_test(caps(1500, 1500, up, 10, 7000, -up), 15000 * 1.1201));
    // The second: ratio_max 0.85 and 1.06 pass, 1.07 not; share 0.15.
    EXPECT_TRUE(plate_test(caps(1000, 500, -up, 10, 4000), 8500));
    EXPECT_TRUE(plate_test(caps(1000, 500, -up, 10, 4000), 10600));
    EXPECT_FALSE(plate_test(caps(1000, 500, -up, 10, 4000), 10700));
    EXPECT_TRUE(plate_test(caps(1000, 500, -up, 10, 8500), 10000));
    EXPECT_FALSE(plate_test(caps(1000, 500, -up, 10, 8501), 10000));
    // Closer than 0.3 mm; faces without area.
    EXPECT_FALSE(plate_test(caps(1000, 1000, -up, 0.29, 100), 290));
    EXPECT_FALSE(plate_test(caps(0, 0, -up, 10, 0), 0));
}

// ---------------------------------------------------------------------------
// Clean cross-section

TEST(ProfileSection, StationsAndTheWorkedExample) {
    const std::vector<double> fr = _station_fractions(15);
    ASSERT_EQ(fr.size(), 19u);
    const double want[] = {0.02, 0.04, 0.08, 0.14, 0.20, 0.26, 0.32, 0.38, 0.44, 0.50,
                           0.56, 0.62, 0.68, 0.74, 0.80, 0.86, 0.92, 0.96, 0.98};
    for (size_t i = 0; i < fr.size(); ++i) EXPECT_NEAR(fr[i], want[i], 1e-15);
    EXPECT_EQ(fr[16], 0.92);
    EXPECT_EQ(_station_fractions(3), (std::vector<double>{0.02, 0.04, 0.08, 0.5, 0.92, 0.96, 0.98}));
    // A bar 1000 long, 20 wide, whose height steps so that the stations of
    // nst = 3 see the net areas 300, 400, 400.4, 390, 400, 399.8 and 300.2.
    const double cuts[] = {0, 30, 60, 100, 900, 940, 970, 1000};
    const double areas[] = {300, 400, 400.4, 390, 400, 399.8, 300.2};
    std::vector<TopoDS_Shape> parts;
    for (int i = 0; i < 7; ++i) parts.push_back(shapes::box(cuts[i], 0, 0, cuts[i + 1], 20, areas[i] / 20));
    TopoDS_Shape bar = parts[0];
    for (int i = 1; i < 7; ++i) bar = shapes::fuse2(bar, parts[size_t(i)]);
    bar = shapes::solid(bar);
    const Census c = face_census(bar);
    struct Case { int rank; std::optional<double> x; double area; int n_agree; } cases[] = {
        {0, 920, 400, 4}, {1, 920, 400, 4}, {2, 500, 390, 1}, {3, 20, 300, 2}, {4, std::nullopt, 0, 0}};
    for (const auto& k : cases) {
        const auto s = clean_section(bar, c, 0, 1000, 3, k.rank);
        ASSERT_EQ(s.has_value(), k.x.has_value()) << k.rank;
        if (!s) continue;
        EXPECT_NEAR(s->x, *k.x, 1e-9) << k.rank;
        EXPECT_NEAR(s->area, k.area, 1e-6) << k.rank;
        EXPECT_EQ(s->n_agree, k.n_agree) << k.rank;
        EXPECT_EQ(s->n_total, 7) << k.rank;
    }
    EXPECT_FALSE(clean_section(bar, c, 2000, 3000));  // no station meets the solid
}

Loop square_loop(double a, double b) {
    std::vector<Edge2> e{{'L', {a, a}, {b, a}}, {'L', {b, a}, {b, b}}, {'L', {b, b}, {a, b}}, {'L', {a, b}, {a, a}}};
    std::vector<Loop> l{Loop{e}};
    _classify(l);
    return l[0];
}

TEST(ProfileSection, ExplainedShareAndPolygonHelpers) {
    const Sec sec({square_loop(0, 100)}, 10000, 0, 19, 19);
    auto face = [](double A, double nx, double cy) {
        FaceRec r = profile_plane_rec(A, V3(nx, std::sqrt(1 - nx * nx), 0));
        r.c = V3(50, cy, 50);
        return r;
    };
    EXPECT_NEAR(_explained(sec, numbered({face(100, 0, -0.39), face(300, 0, -0.41)})), 0.25, 1e-12);
    EXPECT_NEAR(_explained(sec, numbered({face(100, 0, -0.39), face(300, 0.0031, -5)})), 1.0, 1e-12);
    EXPECT_EQ(_explained(sec, Census{}), 1.0);
    EXPECT_TRUE(_to_obb({}, {1, 0}, {0, 1}, 0, 0).empty());
    const Poly sq{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    const std::vector<Poly> hole{Poly{{0, 0}, {50, 0}, {50, 50}, {0, 50}}};
    const auto [c, A] = _material_centroid(sq, hole);
    EXPECT_NEAR(A, 7500, 1e-9);
    EXPECT_NEAR(c.x, 175.0 / 3, 1e-9);
    EXPECT_NEAR(c.y, 175.0 / 3, 1e-9);
    EXPECT_EQ(_material_centroid(sq, {}).first, (P2{50, 50}));
    // Holes covering the outline leave no material: no division by zero.
    const auto [c0, A0] = _material_centroid(sq, std::vector<Poly>{sq});
    EXPECT_EQ(A0, 0.0);
    EXPECT_EQ(c0, (P2{50, 50}));
}

TEST(ProfileSection, SnapAndPerimeter) {
    struct Case { double x, step, tol, out; } cases[] = {
        {48.2996, 0.1, 0.01, 48.3}, {48.33, 0.1, 0.01, 48.33}, {3.198, 0.05, 0.004, 3.2},
        {3.19, 0.05, 0.004, 3.19},  {0.25, 0.5, 0.3, 0.0},     {0.75, 0.5, 0.3, 1.0},
        {48.35, 0.1, 0.01, 48.35},
    };
    for (const auto& c : cases) EXPECT_EQ(_snap(c.x, c.step, c.tol), c.out) << c.x;
    std::vector<Loop> loops{square_loop(0, 10), square_loop(2, 8)};
    loops[1].outer = false;
    const Sec sec(loops, 64, 0, 1, 1);
    EXPECT_NEAR(perimeter(sec, "RO"), 40, 1e-12);
    EXPECT_NEAR(perimeter(sec, "M"), 40, 1e-12);
    EXPECT_NEAR(perimeter(sec, "I"), 64, 1e-12);
    Loop dot{{}};
    dot.poly = Poly{{1, 1}};
    EXPECT_EQ(perimeter(Sec({dot}, 0, 0, 1, 1), "B"), 0.0);
}

// ---------------------------------------------------------------------------
// Round tubes from coaxial cylinders

// A tube along x: outer radius R over [0, L], bore segments (radius, from, to).
TopoDS_Shape tube_with_bores(double R, double L, const std::vector<std::array<double, 3>>& bores) {
    TopoDS_Shape s = shapes::xtube(R, 0, L);
    for (const auto& [r, a, b] : bores)
        s = shapes::solid(shapes::cut(s, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(a, 0, 0), gp_Dir(1, 0, 0)), r, b - a).Shape()));
    return s;
}

TEST(ProfileTubes, CoaxialCylinderTubes) {
    const TopoDS_Shape chs = shapes::moved(shapes::xtube(24.15, 20.95, 500), gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 1)), 0.7,
                                           gp_Vec(10, 20, 30));
    const Census c = face_census(chs);
    const auto t = tube_detect(chs, c, vol(chs));
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->R, 24.15, 1e-9);
    EXPECT_NEAR(t->r, 20.95, 1e-9);
    EXPECT_TRUE(t->hollow);
    const Found f = found_tube(chs, vol(chs), *t);
    EXPECT_EQ(f.code, "RO");
    EXPECT_EQ(f.name, "CHS48.3*3.2");
    const double area = std::numbers::pi * (24.15 * 24.15 - 20.95 * 20.95);
    EXPECT_NEAR(*f.extra.section_area, area, 1e-9);
    EXPECT_NEAR(f.kgm, area * profiles::core::HUSTOTA_KG_MM2_M, 1e-12);
    EXPECT_NEAR(f.L, 500, 1e-6);
    EXPECT_NEAR(f.surface, std::numbers::pi * 48.3 / 1000, 1e-15);
    EXPECT_LT((rot_to_x(t->d) * t->d - EX).norm(), 1e-12);
    // Classes are formed against the last kept radius: 10.00 and 10.04
    // are one class, 10.08 another.
    const auto two = tube_detect(tube_with_bores(30, 300, {{10.00, -1, 150}, {10.04, 150, 301}}),
                                 face_census(tube_with_bores(30, 300, {{10.00, -1, 150}, {10.04, 150, 301}})), 1);
    ASSERT_TRUE(two);
    EXPECT_NEAR(two->r, 10.04, 1e-9);
    const TopoDS_Shape three = tube_with_bores(30, 300, {{10.00, -1, 100}, {10.04, 100, 200}, {10.08, 200, 301}});
    EXPECT_FALSE(tube_detect(three, face_census(three), vol(three)));
    const TopoDS_Shape close = tube_with_bores(30, 300, {{26.99, -1, 150}, {27.01, 150, 301}});
    const auto cl = tube_detect(close, face_census(close), vol(close));
    ASSERT_TRUE(cl);
    EXPECT_NEAR(cl->r, 27.01, 1e-9);
    EXPECT_NEAR(cl->R, 30.0, 1e-9);
}

TEST(ProfileTubes, WhatIsNoTube) {
    // A lug reaching beyond 2R·1.03 + 0.2.
    const TopoDS_Shape lug = shapes::solid(shapes::fuse2(shapes::xtube(20, 15, 500), shapes::box(200, -5, 18, 260, 5, 40)));
    EXPECT_FALSE(tube_detect(lug, face_census(lug), vol(lug)));
    // A stepped shaft (a bolt's head and shank): the smaller cylinder is no bore.
    const TopoDS_Shape shaft =
        shapes::solid(shapes::fuse2(shapes::xtube(7.5, 0, 10), BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(10, 0, 0), gp_Dir(1, 0, 0)), 5, 60).Shape()));
    EXPECT_FALSE(tube_detect(shaft, face_census(shaft), vol(shaft)));
    // A bar with a coaxial bore is a thick tube.
    const TopoDS_Shape bored = tube_with_bores(20, 200, {{6, -1, 201}});
    const auto b = tube_detect(bored, face_census(bored), vol(bored));
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->r, 6, 1e-9);
    // Two radius classes, yet no radius below R - 0.05 (30.00 and 29.95
    // differ by a rounding hair more than 0.05): no inner radius, no tube.
    const TopoDS_Shape hair = shapes::xtube(30, 29.95, 300);
    EXPECT_FALSE(tube_detect(hair, face_census(hair), vol(hair)));
    // Only small radii (fillets of 0.5 mm) are no tube.
    const Census small = numbered({profile_cyl_rec(1000, EX, V3::Zero(), 0.5)});
    EXPECT_FALSE(tube_detect(shapes::box(0, 0, 0, 1, 1, 1), small, 1));
    EXPECT_EQ(_perp(V3(1, 0, 0)), V3(0, 1, 0));
    EXPECT_EQ(_perp(V3(0, 0, 1)), V3(1, 0, 0));
    EXPECT_NEAR(_perp(V3(0.9, std::sqrt(1 - 0.81), 0)).dot(V3(0.9, std::sqrt(1 - 0.81), 0)), 0.0, 1e-15);
    EXPECT_NEAR(_perp(V3(0.9, std::sqrt(1 - 0.81), 0))[2], 0.0, 1e-15);  // from the y axis
}

// ---------------------------------------------------------------------------
// Faceted tubes

TopoDS_Shape facet_bar(int N, double Rc, double L, int Nb = 0, double Rb = 0) {
    std::vector<Poly> holes;
    if (Nb > 0) holes.push_back(shapes::ngon(Nb, Rb, std::numbers::pi / Nb));
    return shapes::extrude(shapes::ngon(N, Rc, std::numbers::pi / N), L, {}, holes);
}

TEST(ProfileTubes, FacetedPrisms) {
    const TopoDS_Shape bar16 = facet_bar(16, 24.15, 500);
    auto t = facet_tube_detect(bar16, face_census(bar16), vol(bar16));
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->R, 24.15, 1e-6);
    EXPECT_EQ(t->r, 0.0);
    EXPECT_FALSE(t->hollow);
    EXPECT_EQ(t->facets, 16);
    EXPECT_EQ(t->facets_in, 16);
    EXPECT_NEAR(t->ro, 24.15 * std::cos(std::numbers::pi / 16), 1e-6);
    EXPECT_NEAR(t->ro, 23.686, 5e-4);
    EXPECT_EQ(t->groove_facets, 0);
    EXPECT_NEAR(t->facet_frac, 0.02617, 5e-6);
    EXPECT_NEAR(t->facet_mis, 0.02617, 5e-6);
    const Found f = found_tube(bar16, vol(bar16), *t);
    EXPECT_EQ(f.code, "RU");
    EXPECT_EQ(*f.extra.facets, 16);
    EXPECT_EQ(*f.extra.facet_groove, 0);
    ASSERT_EQ(f.notes.size(), 1);
    EXPECT_EQ(f.notes[0], "NOTE: the STEP tube is a prism of 16 flat facets inscribed in the nominal circle, not a "
                          "cylinder: written as a round bar of the nominal diameter 48.3; the rebuilt solid is 2.6 % "
                          "heavier than the faceted model by construction");
    const TopoDS_Shape tube16 = facet_bar(16, 24.15, 500, 16, 20.95);
    t = facet_tube_detect(tube16, face_census(tube16), vol(tube16));
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->r, 20.95, 1e-6);
    EXPECT_TRUE(t->hollow);
    EXPECT_NEAR(t->ri, 20.547, 5e-4);
    EXPECT_NEAR(t->facet_frac, 0.02617, 5e-6);
    EXPECT_NEAR(t->facet_mis, 0.18536, 5e-6);
    EXPECT_TRUE(found_tube(tube16, vol(tube16), *t).notes[0].contains("round tube"));
    const TopoDS_Shape bar8 = facet_bar(8, 30, 400);
    t = facet_tube_detect(bar8, face_census(bar8), vol(bar8));
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->facet_frac, 0.11072, 5e-6);
    for (const TopoDS_Shape& s : {facet_bar(6, 30, 1000), facet_bar(15, 30, 400), facet_bar(16, 24.15, 500, 6, 15),
                                  facet_bar(16, 24.15, 500, 16, 24.05), shapes::box(0, 0, 0, 100, 10, 10)})
        EXPECT_FALSE(facet_tube_detect(s, face_census(s), vol(s)));
    // A turned groove 1 mm deep near one end: its facets are grooves; the
    // facets on both sides of it are one direction each.
    const TopoDS_Shape g = shapes::solid(shapes::fuse2(
        shapes::fuse2(shapes::moved(facet_bar(16, 24.15, 480), gp_Ax1(), 0), shapes::moved(facet_bar(16, 23.15, 10), gp_Ax1(), 0, gp_Vec(480, 0, 0))),
        shapes::moved(facet_bar(16, 24.15, 10), gp_Ax1(), 0, gp_Vec(490, 0, 0))));
    t = facet_tube_detect(g, face_census(g), vol(g));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->facets, 16);
    EXPECT_EQ(t->groove_facets, 16);
    EXPECT_NEAR(t->R, 24.15, 1e-6);
}

// ---------------------------------------------------------------------------
// The generic route and the entry

TEST(ProfileGeneric, ScreeningRefusals) {
    const TopoDS_Shape p = shapes::plate(200, 100, 10);
    Census c = face_census(p);
    double tot = 0;
    for (const FaceRec& f : c) tot += f.A;
    auto with_other = [&](double frac) {
        Census o = c;
        FaceRec r;
        r.type = Surf::Other;
        r.face = c[0].face;
        r.A = frac * tot / (1 - frac);
        o.push_back(r);
        return numbered(o);
    };
    try {
        _analyze_generic(p, vol(p), with_other(0.126));
        FAIL();
    } catch (const Reject& e) {
        EXPECT_EQ(e.reason(), "13% of the surface is not planar / cylindrical / conical (sculpted body)");
    }
    EXPECT_EQ(_analyze_generic(p, vol(p), with_other(0.05)).code, "B");
    auto padded = [&](size_t n) {
        Census o = c;
        while (o.size() < n) {
            FaceRec r;
            r.type = Surf::Cone;
            r.face = c[0].face;
            r.ax = EX;
            r.p = V3::Zero();
            o.push_back(r);
        }
        return numbered(o);
    };
    EXPECT_EQ(_analyze_generic(p, vol(p), padded(5000)).code, "B");
    try {
        _analyze_generic(p, vol(p), padded(5001));
        FAIL();
    } catch (const Reject& e) {
        EXPECT_EQ(e.reason(), "too many faces (mesh-like body)");
    }
}

TEST(ProfileGeneric, PlateGateAndUnexplainedVolumes) {
    // A plate 10 thick with a boss: a plate while it reaches 16.0 mm.
    for (double boss : {6.0, 6.1}) {
        const TopoDS_Shape s = shapes::solid(shapes::fuse2(shapes::plate(200, 100, 10), shapes::box(0, 0, 10, 10, 10, 10 + boss)));
        const Found f = _analyze_generic(s, vol(s), face_census(s));
        EXPECT_EQ(f.notes.contains("NOTE: plate recognised from a pair of parallel caps"), boss == 6.0) << boss;
    }
    // An irregular tetrahedron: every station of every direction differs.
    const gp_Pnt A(0, 0, 0), B(1000, 30, 10), C(200, 300, 40), D(350, 60, 500);
    const TopoDS_Shape fr = shapes::polyhedron({{A, C, B}, {A, B, D}, {B, C, D}, {C, A, D}});
    ASSERT_GT(vol(fr), 0);
    try {
        const Found f = _analyze_generic(fr, vol(fr), face_census(fr));
        FAIL() << f.code.toStdString() << " " << f.name.toStdString() << " L " << f.L << " ax " << f.ax->transpose() << " " << f.warnings.join("|").toStdString();
    } catch (const Reject& e) {
        // Every candidate's reason, in order, joined by "; ".
        EXPECT_EQ(e.reason(), "no usable profile axis / constant cross-section (L section: corner analysis failed; "
                              "section area x length does not explain the volume (ratio 0.38, stations 1/19); "
                              "section area x length does not explain the volume (ratio 0.41, stations 1/19))");
    }
}

TEST(ProfileEntry, Routing) {
    // A solid written inside out has no positive volume.
    BRepBuilderAPI_Sewing sew(1e-4);
    for (const TopoDS_Face& f : faces_of(shapes::box(0, 0, 0, 10, 10, 10))) sew.Add(f.Reversed());
    sew.Perform();
    TopoDS_Shell sh;
    for (TopExp_Explorer ex(sew.SewedShape(), TopAbs_SHELL); ex.More(); ex.Next()) sh = TopoDS::Shell(ex.Current());
    try {
        analyze(BRepBuilderAPI_MakeSolid(sh).Solid());
        FAIL();
    } catch (const Reject& e) {
        EXPECT_EQ(e.reason(), "solid with zero volume");
    }
    // A round bar from the generic route is kept as it is.
    const Found bar = analyze(shapes::xtube(15, 0, 300));
    EXPECT_EQ(bar.code, "RU");
    EXPECT_EQ(bar.name, "RD30");
    EXPECT_TRUE(bar.notes.isEmpty());
    // A plate: the plate route, no tube test.
    const Found plate = analyze(shapes::plate(300, 120, 12, {{50, 60, 22}}));
    EXPECT_EQ(plate.code, "B");
    EXPECT_EQ(plate.name, "PL12*120");
    EXPECT_EQ(plate.L, 300);
    EXPECT_EQ(*plate.R0, M3::Identity());
    // A rolled I beam along the world y axis.
    const shapes::Outline o = shapes::i_section(200, 100, 5.6, 8.5);
    const TopoDS_Shape ipe = shapes::moved(shapes::extrude(o.pts, 2000, shapes::radii_at(o, 12)),
                                           gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), std::numbers::pi / 2);
    const Found i = analyze(ipe);
    EXPECT_EQ(i.code, "I");
    EXPECT_EQ(i.name, "IPE200");
    EXPECT_NEAR(i.L, 2000, 1e-6);
    EXPECT_NEAR(std::abs((*i.ax)[1]), 1.0, 1e-9);
    EXPECT_NEAR(*i.extra.root_r, 12, 1e-9);
    EXPECT_EQ(i.r, 12);
    EXPECT_EQ(i.kgm, 22.4);
    // A short piece of a tube between two cut planes that cross inside it
    // (x = 30 - 1.5 z and x = -30 + 1.5 z, meeting at z = 20): the generic
    // route reads a section of what is left as an I; the cylinders say tube.
    const double th = std::atan(1.5);
    const gp_Ax1 ya(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0));
    TopoDS_Shape wedge = shapes::moved(shapes::xtube(30, 25, 400), gp_Ax1(), 0, gp_Vec(-200, 0, 0));
    wedge = shapes::cut(wedge, shapes::moved(shapes::box(-1000, -100, -1000, 0, 100, 1000), ya, -th, gp_Vec(30, 0, 0)));
    wedge = shapes::solid(shapes::cut(wedge, shapes::moved(shapes::box(0, -100, -1000, 1000, 100, 1000), ya, th, gp_Vec(-30, 0, 0))));
    const Found w = analyze(wedge);
    EXPECT_EQ(w.code, "RO");
    EXPECT_EQ(w.name, "CHS60*5");
    EXPECT_NEAR(w.L, 30, 1e-6);
    ASSERT_FALSE(w.notes.isEmpty());
    EXPECT_TRUE(w.notes.back().startsWith("NOTE: read as a round tube from its coaxial cylinders (the generic section analysis gave I I"))
        << w.notes.back().toStdString();
}

}  // namespace

}  // namespace profile_test
