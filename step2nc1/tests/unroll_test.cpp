// The unrolled shell of round tubes: boundary loops of the tube surface,
// end curves and their planes, hole mouths and cut-out outlines, the
// polygon clean-up, the bevel columns, and whole developments of generated
// tubes, one of them rebuilt by the NC1 reader's own tube geometry.

#include <gtest/gtest.h>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "nc1/solid/solid.hpp"
#include "nc1/builder/builder.hpp"
#include "nc1/builder/tests/nc1_build_text.hpp"
#include "step2nc1/unroll/unroll.hpp"
#include "step2nc1/unroll/unroll_detail.hpp"
#include "step2nc1/tests/shapes.hpp"

namespace unroll_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::walls;
using namespace step2nc1::tube;
using namespace step2nc1::unroll;
double deg(double r) { return r * 180 / std::numbers::pi; }
double unroll_rad(double d) { return d * std::numbers::pi / 180; }

QString refusal_of(const std::function<void()>& f) {
    try {
        f();
    } catch (const Unsupported& e) {
        return e.reason();
    }
    return QStringLiteral("(no refusal)");
}

double shoelace(const Poly& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a;
}
double shoelace(const Rows& r) {
    Poly p;
    for (const Row& v : r) p.push_back({v[0], v[1]});
    return shoelace(p);
}

// A loop record from (x, th) values (the closing point included), on the
// cylinder of radius R about the axis at z = 0.
LoopRec rec(const std::vector<std::pair<double, double>>& xth, double R = 50) {
    LoopRec r;
    for (const auto& [x, th] : xth) {
        r.P.push_back(V3(x, R * std::cos(th), -R * std::sin(th)));
        r.x.push_back(x);
        r.th.push_back(th);
    }
    r.wind = (r.th.back() - r.th.front()) / TWO_PI;
    return r;
}

// ---------------------------------------------------------------------------
// Boundary loops

TEST(UnrollLoops, ChainJoinsAndCloses) {
    // tol 0.25 keeps every distance below exact.
    const double tol = 0.25;
    const Pts a{V3(0, 0, 0), V3(1, 0, 0)};
    const Pts b_rev{V3(1, 1, 0), V3(1, 0, 0)};            // meets a's end with its last point
    const Pts c{V3(1, 1, 0), V3(0, 1, 0), V3(0, 0.25, 0)};  // ends exactly tol from the start
    const auto loops = chain({a, b_rev, c}, tol);
    ASSERT_EQ(loops.size(), 1u);
    const Pts want{V3(0, 0, 0), V3(1, 0, 0), V3(1, 1, 0), V3(0, 1, 0), V3(0, 0.25, 0)};
    EXPECT_EQ(loops[0], want);  // junctions once, the last point not snapped

    // A gap of exactly tol is not joined.
    const Pts gap{V3(1.25, 0, 0), V3(1.25, 1, 0), V3(0, 1, 0), V3(0, 0.1, 0)};
    EXPECT_EQ(refusal_of([&] { chain({a, gap}, tol); }), "an open boundary on the tube surface");

    // Equal distances: the earlier piece wins; a piece closed by itself is
    // a loop of its own; pieces left after a loop closes start later loops.
    const Pts up{V3(1, 0, 0.1), V3(1, 1, 0), V3(0, 1, 0), V3(0, 0, 0.1)};
    const Pts down{V3(1, 0, -0.1), V3(1, -1, 0), V3(0, -1, 0), V3(1, 0, -0.3)};  // closed by itself
    const Pts ring{V3(5, 0, 0), V3(6, 0, 0), V3(5, 1, 0), V3(5, 0, 0)};
    const auto three = chain({a, up, down, ring}, tol);
    ASSERT_EQ(three.size(), 3u);
    EXPECT_EQ(three[0][2], V3(1, 1, 0));  // through "up", listed first
    EXPECT_EQ(three[1], down);
    EXPECT_EQ(three[2], ring);
    EXPECT_TRUE(chain({}, tol).empty());
}

TEST(UnrollLoops, LoopsOfGeneratedTubes) {
    using namespace shapes;
    // D 100 x 5 x 1000 along x about y = z = 0, one radial hole through the
    // top wall.
    const TopoDS_Shape tube = solid(cut(xtube(50, 45, 1000), zcyl(500, 0, 5, 0, 60)));
    const Census cen = face_census(tube);
    const auto outer = shell_loops(cen, 50, 0);
    ASSERT_EQ(outer.size(), 3u);  // the seam of the cylinder is no boundary
    int ends = 0, mouths = 0;
    for (const LoopRec& l : outer) {
        ASSERT_EQ(l.x.size(), l.P.size());
        ASSERT_EQ(l.th.size(), l.P.size());
        for (const V3& p : l.P) EXPECT_NEAR(std::hypot(p[1], p[2]), 50, 1e-6);
        if (std::abs(std::abs(l.wind) - 1) < 1e-3) {
            ++ends;
            EXPECT_TRUE(std::all_of(l.x.begin(), l.x.end(), [&](double x) { return x == l.x[0]; }));
        } else if (std::abs(l.wind) < 1e-3) {
            ++mouths;
            for (double th : l.th) EXPECT_NEAR(th, -std::numbers::pi / 2, 0.11);  // on top
        }
        EXPECT_LT((l.P.back() - l.P.front()).norm(), 0.0002 + 1e-12);
    }
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(mouths, 1);
    EXPECT_EQ(shell_loops(cen, 45, 0).size(), 3u);  // the bore, with the hole's inner mouth
    EXPECT_TRUE(shell_loops(cen, 47, 0).empty());

    // An axis tilted by 1e-4 or more in its x component is no tube surface.
    Census tilted = cen;
    for (FaceRec& r : tilted)
        if (r.type == Surf::Cyl && std::abs((*r.ax)[0]) > 0.5) r.ax = V3(1 - 1.5e-4, std::sqrt(3e-4), 0).normalized();
    EXPECT_TRUE(shell_loops(tilted, 50, 0).empty());

    // A 16-gon tube of flat facets: the ring's own boundary at both ends,
    // nothing from the seams between facets.
    const double Rc = 50, rc = 45, c16 = std::cos(std::numbers::pi / 16);
    const TopoDS_Shape prism = extrude(ngon(16, Rc), 800, {}, {ngon(16, rc)});
    const Census pc = face_census(prism);
    const auto fo = facet_shell_loops(pc, Rc * c16, 0);
    ASSERT_EQ(fo.size(), 2u);
    for (const LoopRec& l : fo) EXPECT_NEAR(std::abs(l.wind), 1, 1e-9);
    EXPECT_EQ(facet_shell_loops(pc, rc * c16, 0).size(), 2u);
    EXPECT_TRUE(facet_shell_loops(pc, 30, 0).empty());
}

// ---------------------------------------------------------------------------
// End curves and planes

TEST(UnrollCurves, EndCurvesAndTheirPlanes) {
    const double R = 50, P = TWO_PI * R;
    // A square end starting at th 0.3: the passage through 0 lies between
    // the points at 2 pi - 0.1 and 2 pi + 0.3.
    std::vector<std::pair<double, double>> sq;
    for (int i = 0; i <= 64; ++i) sq.push_back({700, 0.3 + TWO_PI * i / 64});
    const EndCurve c = end_curve(rec(sq), R);
    ASSERT_EQ(c.X.size(), 64u + 2);
    EXPECT_EQ(c.S.front(), 0.0);
    EXPECT_EQ(c.S.back(), P);
    EXPECT_TRUE(std::is_sorted(c.S.begin(), c.S.end()));
    EXPECT_TRUE(std::all_of(c.X.begin(), c.X.end(), [](double x) { return x == 700; }));
    const PlaneFit f = fit_plane(c.X, c.S, R);
    EXPECT_NEAR(f.tw, 0, 1e-12);
    EXPECT_NEAR(f.tf, 0, 1e-12);
    EXPECT_NEAR(f.x0, 700, 1e-9);
    EXPECT_LT(f.res, 1e-9);

    // The same points the other way round (wind -1) give the same curve.
    std::vector<std::pair<double, double>> back(sq.rbegin(), sq.rend());
    for (auto& p : back) p.second -= 2 * TWO_PI;
    const EndCurve cb = end_curve(rec(back), R);
    ASSERT_EQ(cb.S.size(), c.S.size());
    for (size_t i = 0; i < c.S.size(); ++i) EXPECT_NEAR(cb.S[i], c.S[i], 1e-9);

    // A tilted end x = c + a y - b z: tf = a, tw = b, x0 = c; the seam point
    // interpolated at th = 0 (the loop starts at th = -0.2).
    const double a = std::tan(unroll_rad(10)), b = std::tan(unroll_rad(-25));
    std::vector<std::pair<double, double>> tilt;
    for (int i = 0; i <= 90; ++i) {
        const double th = -0.2 + TWO_PI * i / 90;
        tilt.push_back({300 + a * R * std::cos(th) + b * R * std::sin(th), th});
    }
    const EndCurve ct = end_curve(rec(tilt), R);
    EXPECT_NEAR(ct.X.front(), 300 + a * R, 0.02 * R * std::abs(b));
    EXPECT_EQ(ct.X.front(), ct.X.back());
    const PlaneFit ft = fit_plane(ct.X, ct.S, R);
    EXPECT_NEAR(ft.tf, a, 1e-4);
    EXPECT_NEAR(ft.tw, b, 1e-4);
    EXPECT_NEAR(ft.x0, 300, 1e-3);
    EXPECT_NEAR(deg(std::atan(ft.tw)), -25, 0.01);

    // A loop starting exactly at th 0 has no passage: its point twice.
    std::vector<std::pair<double, double>> at0;
    for (int i = 0; i <= 8; ++i) at0.push_back({10.0 + i, TWO_PI * i / 8});
    const EndCurve c0 = end_curve(rec(at0), R);
    EXPECT_EQ(c0.X[0], 10);
    EXPECT_EQ(c0.X[1], 10);
    EXPECT_EQ(c0.S[0], 0);
    EXPECT_EQ(c0.S[1], 0);

    // A slot side parallel to the axis is a vertical step; a small step
    // back in angle becomes one too; a larger one is an undercut.
    struct Case {
        const char* what;
        double back;  // rad, the step back after the point at th 1
        bool refused;
    };
    for (const Case& k : {Case{"step back 1.9e-5", 1.9e-5, false}, Case{"step back 2.1e-5", 2.1e-5, true}}) {
        std::vector<std::pair<double, double>> pts{{0, 0.5}, {0, 1.0}, {5, 1.0}, {5, 1.0 - k.back}, {0, 3.0}, {0, 5.0},
                                                   {0, 0.5 + TWO_PI}};
        if (k.refused) {
            EXPECT_EQ(refusal_of([&] { end_curve(rec(pts), R); }), "an end curve is not a function of the angle (undercut)")
                << k.what;
            continue;
        }
        const EndCurve cs = end_curve(rec(pts), R);
        EXPECT_TRUE(std::is_sorted(cs.S.begin(), cs.S.end())) << k.what;
        // (0, 1.0), (5, 1.0), (5, 1.0 - back) all at s = 50: two vertical steps.
        EXPECT_EQ(std::count(cs.S.begin(), cs.S.end(), R * 1.0), 3) << k.what;
    }
}

TEST(UnrollCurves, RadialHoleMouthsAndCutOutOutlines) {
    // Mouths: points at given distances from the axis of a hole at th 0
    // (the hole axis along y through (500, 0, 0)).
    auto mouth = [](double r, double xc) {
        LoopRec l;
        for (int i = 0; i < 8; ++i) {
            const double a = TWO_PI * i / 8;
            l.P.push_back(V3(xc + r * std::cos(a), 49.0, r * std::sin(a)));
        }
        return l;
    };
    const std::vector<RadialHole> h{{500, 0.0, 2.0, 1.0}};
    struct Case {
        const char* what;
        LoopRec loop;
        std::vector<RadialHole> holes;
        double tol;
        bool want;
    };
    LoopRec far_wall = mouth(1.0, 500);
    for (V3& p : far_wall.P) p[1] = -49.0;
    const Case cases[] = {
        {"no radial holes", mouth(1.0, 500), {}, 0.06, false},
        {"its mouth", mouth(1.0, 500), h, 0.06, true},
        {"the mouth in the far wall", far_wall, h, 0.06, true},
        {"worst deviation exactly tol", mouth(1.25, 500), h, 0.25, false},
        {"worst deviation below tol", mouth(1.125, 500), h, 0.25, true},
        {"the right radius off the axis line", mouth(1.0, 520), h, 0.06, false},
        {"a second hole matches", mouth(1.0, 520), {{500, 0.0, 2.0, 1.0}, {520, 0.0, 2.0, 1.0}}, 0.06, true},
    };
    for (const Case& k : cases) EXPECT_EQ(_is_radial_hole(k.loop, k.holes, 0.0, k.tol), k.want) << k.what;

    // Cut-out outlines: clockwise whichever way the loop runs, straight
    // sides reduced to their corners; one across the seam keeps continuous
    // s, its mean angle in [0, 2 pi).
    const double R = 50;
    auto window = [&](double th0, double th1, bool ccw) {
        std::vector<std::pair<double, double>> pts;
        for (int i = 0; i <= 10; ++i) pts.push_back({100.0 + 10 * i, th0});
        for (int i = 1; i <= 10; ++i) pts.push_back({200, th0 + (th1 - th0) * i / 10});
        for (int i = 1; i <= 10; ++i) pts.push_back({200.0 - 10 * i, th1});
        for (int i = 1; i <= 10; ++i) pts.push_back({100, th1 - (th1 - th0) * i / 10});
        if (!ccw) std::reverse(pts.begin(), pts.end());
        return rec(pts);
    };
    for (bool ccw : {true, false}) {
        const auto poly = _hole_polygon(window(1.0, 1.4, ccw), R);
        ASSERT_TRUE(poly);
        EXPECT_EQ(poly->size(), 4u);
        EXPECT_LT(shoelace(*poly), 0);
        for (const P2& p : *poly) EXPECT_TRUE(std::abs(p.y - 50) < 1e-9 || std::abs(p.y - 70) < 1e-9);
    }
    const auto seam = _hole_polygon(window(-0.1, 0.06, true), R);
    ASSERT_TRUE(seam);
    double smin = 1e9, smax = -1e9;
    for (const P2& p : *seam) smin = std::min(smin, p.y), smax = std::max(smax, p.y);
    EXPECT_NEAR(smin, TWO_PI * R - 5, 1e-9);  // the mean angle -0.02 moved by a whole turn
    EXPECT_NEAR(smax, TWO_PI * R + 3, 1e-9);
    EXPECT_FALSE(_hole_polygon(rec({{0, 0.1}, {0.001, 0.1}, {0.002, 0.10001}, {0, 0.1}}), R));  // merged to one point
}

TEST(UnrollCurves, DedupeAndDropCollinear) {
    struct Dd {
        const char* what;
        Poly in;
        Poly want;
    };
    const Dd dd[] = {
        {"close in x, far in s: kept", {{0, 0}, {0.00005, 1}}, {{0, 0}, {0.00005, 1}}},
        {"last repeats the first", {{0, 0}, {1, 0}, {1, 1}, {0.00005, 0.00005}}, {{0, 0}, {1, 0}, {1, 1}}},
        {"a single point", {{3, 4}}, {{3, 4}}},
        {"a slow drift is thinned against the last kept point",
         {{0, 0}, {0.00004, 0}, {0.00008, 0}, {0.00012, 0}, {0.00016, 0}},
         {{0, 0}, {0.00012, 0}}},
    };
    for (const Dd& k : dd) EXPECT_EQ(_dedupe(k.in), k.want) << k.what;

    // A 10 x 5 rectangle sampled every 1 mm.
    auto rect = [](double start_x) {
        Poly p;
        for (double x = start_x; x < 10; x += 1) p.push_back({x, 0});
        for (double s = 0; s < 5; s += 1) p.push_back({10, s});
        for (double x = 10; x > 0; x -= 1) p.push_back({x, 5});
        for (double s = 5; s > 0; s -= 1) p.push_back({0, s});
        for (double x = 0; x < start_x; x += 1) p.push_back({x, 0});
        return p;
    };
    struct Dc {
        const char* what;
        Poly in;
        Poly want;
    };
    const Dc dc[] = {
        {"first point a corner", rect(0), {{0, 0}, {10, 0}, {10, 5}, {0, 5}}},
        {"first point inside a side stays", rect(3), {{3, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}},
        {"a triangle", {{0, 0}, {1, 0}, {0.5, 1e-6}}, {{0, 0}, {1, 0}, {0.5, 1e-6}}},
        {"four points", {{0, 0}, {1, 0}, {2, 0}, {0, 1}}, {{0, 0}, {1, 0}, {2, 0}, {0, 1}}},
        {"a spike back along its line stays", {{0, 0}, {4, 0}, {2, 0}, {2, 3}, {0, 3}}, {{0, 0}, {4, 0}, {2, 0}, {2, 3}, {0, 3}}},
        {"a point 0.003 off its chord goes", {{0, 0}, {5, 0.003}, {10, 0}, {10, 5}, {0, 5}}, {{0, 0}, {10, 0}, {10, 5}, {0, 5}}},
        {"a point 0.005 off stays", {{0, 0}, {5, 0.005}, {10, 0}, {10, 5}, {0, 5}}, {{0, 0}, {5, 0.005}, {10, 0}, {10, 5}, {0, 5}}},
    };
    for (const Dc& k : dc) EXPECT_EQ(_drop_collinear(k.in), k.want) << k.what;
}

// ---------------------------------------------------------------------------
// Bevel columns

TEST(UnrollBevels, WrapAndTheDevelopedBore) {
    const double P = 8;  // exact in binary
    struct W {
        double ds, want;
    };
    for (const W& w : {W{4, -4}, W{-4, -4}, W{12, -4}, W{-11.92, -3.92}, W{3.5, 3.5}, W{9, 1}})
        EXPECT_NEAR(_wrap(w.ds, P), w.want, 1e-12) << w.ds;

    const LoopRec l = rec({{1, 0.1}, {2, 0.2}, {3, 0.1}}, 50);
    const Poly d = _inner_dev(l, 50);
    ASSERT_EQ(d.size(), 9u);
    const double Pd = TWO_PI * 50;
    for (size_t j = 0; j < 3; ++j) {
        EXPECT_EQ(d[3 + j].x, l.x[j]);
        EXPECT_NEAR(d[3 + j].y, 50 * l.th[j], 1e-12);
        EXPECT_NEAR(d[j].y, 50 * l.th[j] - Pd, 1e-9);
        EXPECT_NEAR(d[6 + j].y, 50 * l.th[j] + Pd, 1e-9);
    }
}

TEST(UnrollBevels, AkColumn) {
    // The AK of a tube 1000 long with s from 0 to P = 300 (t 5): the far
    // end x = 1000 is the only non-axial edge with bore points near it.
    const double t = 5, P = 300;
    const Poly ak{{0, 0}, {1000, 0}, {1000, P}, {0, P}};
    auto far_end = [&](double x_in, double s_in) { return _bevels(ak, {{{x_in, s_in}}}, t, P)[1]; };
    struct Case {
        const char* what;
        double x_in, s_in, want;
    };
    const Case cases[] = {
        {"1 mm outward", 1001, 150, 11.3099},
        {"1 mm inward", 999, 150, -11.3099},
        {"80 degrees written as 75", 1000 + t * std::tan(unroll_rad(80)), 150, 75},
        {"-80 degrees written as -75", 1000 - t * std::tan(unroll_rad(80)), 150, -75},
        {"0.05 degrees written as 0", 1000 + t * std::tan(unroll_rad(0.05)), 150, 0},
        {"40 mm away in x is outside the window", 1040, 150, 0},
        {"40 mm away in s is outside the window", 1000.5, 190, 0},
    };
    for (const Case& k : cases) EXPECT_NEAR(far_end(k.x_in, k.s_in), k.want, 1e-4) << k.what;
    EXPECT_EQ(_bevels(ak, {}, t, P), std::vector<double>(4, 0.0));

    // Across the seam: the bore point at s 2 is 7.5 from the middle of an
    // edge ending at P - 1, through the period.
    const Poly near_seam{{0, 0}, {1000, 0}, {1000, 290}, {1000, 299}, {0, P}};
    EXPECT_NEAR(signed_offsets(near_seam, {{1001, 2}}, P)[2], 1, 1e-12);
    EXPECT_EQ(signed_offsets(near_seam, {{1001, 2}})[2], 0);

    // Axial edges (a slot open at the end, its side at s 100 running back
    // from x 1000 to 900; outward is +s): a parallel inner line 2 mm
    // behind gives -21.80.
    const P2 a{1000, 100}, b{900, 100};
    struct Ax {
        const char* what;
        Segs segs;
        P2 a, b;
        double want;
    };
    const Ax ax[] = {
        {"2 mm behind", {{900, 1000, 98}}, a, b, -21.8014},
        {"0.01 behind", {{900, 1000, 99.99}}, a, b, 0},
        {"0.5 in front", {{900, 1000, 100.5}}, a, b, 0},
        {"the nearest line decides", {{900, 1000, 96}, {900, 1000, 99.99}}, a, b, 0},
        {"60 % overlap", {{900, 900 + 0.6 * 102 - 1, 98}}, a, b, 0},
        {"shorter than 1 mm", {{900, 1000, 98}}, a, {999.5, 100}, 0},
        {"on the seam s 0.04", {{900, 1000, -1.96}}, {1000, 0.04}, {900, 0.04}, 0},
        {"on the seam P - 0.04", {{900, 1000, P - 2.04}}, {1000, P - 0.04}, {900, P - 0.04}, 0},
        {"no pieces", {}, a, b, 0},
    };
    for (const Ax& k : ax) EXPECT_NEAR(_axial_bevel(k.a, k.b, k.segs, t, P), k.want, 1e-4) << k.what;
    EXPECT_TRUE(axial_segments({{{0, 0}, {0.5, 0.01}, {0.6, 5}}}).empty());
    const Segs sg = axial_segments({{{0, 10}, {50, 10.01}, {50, 20}}});
    ASSERT_EQ(sg.size(), 1u);
    EXPECT_EQ(sg[0].x0, 0);
    EXPECT_EQ(sg[0].x1, 50);
    EXPECT_NEAR(sg[0].s, 10.005, 1e-12);
}

TEST(UnrollBevels, IkAxialSides) {
    // A clockwise slot 200 x 20 (x 400..600, s 100..120); its top side is
    // row 1, its bottom side row 3. o: where the outer edge lies seen from
    // the inner line, into the cut-out.
    const double t = 5, P = 1000;
    const Rows slot{{400, 100, 0, 0}, {400, 120, 0, 0}, {600, 120, 0, 0}, {600, 100, 0, 0}};
    auto pieces = [](double o_top, double o_bottom) {
        return Segs{{400, 600, 120 + o_top}, {400, 600, 100 - o_bottom}};
    };
    struct Case {
        const char* what;
        double t, o_top, o_bottom;
        Rows want;
    };
    const Case cases[] = {
        {"+1.5 / -1.0 bevelled", t, 1.5, -1.0, {{400, 101, 0, 0}, {400, 121.5, 0, 16.6992}, {600, 121.5, 0, 0}, {600, 101, 0, 11.3099}}},
        {"+1.5 / +1.0 radial", t, 1.5, 1.0, slot},
        {"-1.5 / +1.0 radial", t, -1.5, 1.0, slot},
        {"equal magnitudes: the lower row decides, +", t, 1.0, -1.0, {{400, 101, 0, 0}, {400, 121, 0, 11.3099}, {600, 121, 0, 0}, {600, 101, 0, 11.3099}}},
        {"equal magnitudes: the lower row decides, -", t, -1.0, 1.0, slot},
        {"a side below 0.1 degrees keeps its outer line", 12, 1.5, -0.0205, {{400, 100, 0, 0}, {400, 121.5, 0, 7.1250}, {600, 121.5, 0, 0}, {600, 100, 0, 0}}},
    };
    for (const Case& k : cases) {
        Rows ik = slot;
        _ik_axial_bevels(ik, pieces(k.o_top, k.o_bottom), k.t, P);
        ASSERT_EQ(ik.size(), 4u) << k.what;
        for (size_t i = 0; i < 4; ++i)
            for (size_t j = 0; j < 4; ++j) EXPECT_NEAR(ik[i][j], k.want[i][j], 1e-4) << k.what << " row " << i << " col " << j;
    }
}

// ---------------------------------------------------------------------------
// Generated tubes

namespace ts = shapes;

using shapes::beyond;

// A tube D 100 x 5 about y = z = 0 over x -300 .. 1300, cut at the start by
// the plane x = a y - b z and at the far end by x = L + a2 y - b2 z.
TopoDS_Shape cut_tube(double L, double a, double b, double a2, double b2, double R = 50, double ri = 45) {
    TopoDS_Shape s = ts::moved(ts::xtube(R, ri, L + 600), gp_Ax1(), 0, gp_Vec(-300, 0, 0));
    s = ts::solid(ts::cut(s, beyond(gp_Pnt(0, 0, 0), gp_Dir(-1, a, -b))));
    return ts::solid(ts::cut(s, beyond(gp_Pnt(L, 0, 0), gp_Dir(1, -a2, b2))));
}

struct Span {
    double x0 = 1e300, x1 = -1e300, s0 = 1e300, s1 = -1e300;
};
Span span(const Rows& r) {
    Span sp;
    for (const Row& v : r) {
        sp.x0 = std::min(sp.x0, v[0]);
        sp.x1 = std::max(sp.x1, v[0]);
        sp.s0 = std::min(sp.s0, v[1]);
        sp.s1 = std::max(sp.s1, v[1]);
    }
    return sp;
}

TEST(Unroll, GeneratedTubes) {
    const double R = 50, t = 5, P = TWO_PI * R, L = 1000;
    // Both ends inclined, one slot through the front wall (s = P/2).
    const double a = std::tan(unroll_rad(10)), b = std::tan(unroll_rad(20)), a2 = std::tan(unroll_rad(-15)), b2 = std::tan(unroll_rad(5));
    const TopoDS_Shape slotted = ts::solid(ts::cut(cut_tube(L, a, b, a2, b2), ts::box(400, -60, -10, 600, -40, 10)));
    const Census cen = face_census(slotted);
    const Shell sh = unroll::unroll(cen, R, t, 0, {});
    EXPECT_TRUE(sh.planar[0] && sh.planar[1]);
    EXPECT_NEAR(sh.angles[0].first, 20, 0.01);   // web: atan(b)
    EXPECT_NEAR(sh.angles[0].second, 10, 0.01);  // flange: atan(a)
    EXPECT_NEAR(sh.angles[1].first, 5, 0.01);
    EXPECT_NEAR(sh.angles[1].second, -15, 0.01);
    EXPECT_TRUE(sh.notes.isEmpty());
    EXPECT_GT(shoelace(sh.ak), 0);
    const Span as = span(sh.ak);
    EXPECT_EQ(as.s0, 0);
    EXPECT_NEAR(as.s1, P, 1e-9);
    EXPECT_NEAR(as.x0, -R * std::hypot(a, b), 0.05);
    EXPECT_NEAR(as.x1, L + R * std::hypot(a2, b2), 0.05);
    // A positive web angle: the end reaches further in x at the bottom
    // (s = P/4) than at the top (3P/4); a positive flange angle: further
    // at the rear (s = 0) than at the front.
    auto x_at = [&](double s, bool start) {
        double best = 1e9, x = 0;
        for (const Row& v : sh.ak)
            if ((v[0] < L / 2) == start && std::abs(v[1] - s) < best) best = std::abs(v[1] - s), x = v[0];
        return x;
    };
    EXPECT_NEAR(x_at(P / 4, true), R * b, 0.1);
    EXPECT_NEAR(x_at(3 * P / 4, true), -R * b, 0.1);
    EXPECT_NEAR(x_at(0, true), R * a, 0.1);  // flange: the rear
    bool bevelled = false;
    for (const Row& v : sh.ak) {
        EXPECT_EQ(v[2], 0.0);
        EXPECT_LE(std::abs(v[3]), 75.0);
        bevelled = bevelled || v[3] != 0.0;
    }
    EXPECT_TRUE(bevelled);  // a plane cut meets the bore at another development position
    ASSERT_EQ(sh.iks.size(), 1u);
    EXPECT_EQ(sh.iks[0].size(), 4u);
    EXPECT_LT(shoelace(sh.iks[0]), 0);
    const Span is = span(sh.iks[0]);
    EXPECT_NEAR(is.x0, 400, 1e-6);
    EXPECT_NEAR(is.x1, 600, 1e-6);
    EXPECT_NEAR(is.s0, P / 2 - R * std::asin(0.2), 1e-3);
    EXPECT_NEAR(is.s1, P / 2 + R * std::asin(0.2), 1e-3);
    for (const Row& v : sh.iks[0]) EXPECT_EQ(v[3], 0.0);  // plates narrower on the outside on both sides: radial

    // The census in the opposite order gives the same AK.
    Census rev(cen.rbegin(), cen.rend());
    const Shell shr = unroll::unroll(rev, R, t, 0, {});
    ASSERT_EQ(shr.ak.size(), sh.ak.size());
    for (size_t i = 0; i < sh.ak.size(); ++i)
        for (size_t j = 0; j < 4; ++j) EXPECT_NEAR(shr.ak[i][j], sh.ak[i][j], 1e-9);

    // A wall thickness whose bore no cylinder has: no bevels; the
    // development is the same.
    const Shell thin = unroll::unroll(cen, R, 4, 0, {});
    ASSERT_EQ(thin.ak.size(), sh.ak.size());
    for (size_t i = 0; i < sh.ak.size(); ++i) {
        EXPECT_EQ(thin.ak[i][0], sh.ak[i][0]);
        EXPECT_EQ(thin.ak[i][3], 0.0);
    }

    // A saddle at the far end (a D 120 cylinder across, axis along y at x
    // 1060): that end is not planar and gives (0, 0); the square start is.
    TopoDS_Shape saddle = ts::xtube(R, 45, 1060);
    saddle = ts::solid(ts::cut(saddle, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(1060, -100, 0), gp_Dir(0, 1, 0)), 60, 200).Shape()));
    const Shell sd = unroll::unroll(face_census(saddle), R, t, 0, {});
    EXPECT_TRUE(sd.planar[0]);
    EXPECT_FALSE(sd.planar[1]);
    EXPECT_EQ(sd.angles[1], std::pair(0.0, 0.0));
    EXPECT_NEAR(sd.angles[0].first, 0, 1e-6);
    const Span ss = span(sd.ak);
    EXPECT_NEAR(ss.x1, 1060 - std::sqrt(3600 - 2500.0), 0.05);  // at the top and bottom generators
    EXPECT_TRUE(sd.iks.empty());
}

TEST(Unroll, HolesWindowsAndRefusals) {
    const double R = 50, t = 5, P = TWO_PI * R;
    const TopoDS_Shape plain = ts::xtube(R, 45, 1000);
    // A radial hole through the top wall (th -90°) and a window of the
    // same radius beside the axis line, through the rear wall (y > 0).
    TopoDS_Shape s = ts::solid(ts::cut(plain, ts::zcyl(500, 0, 5, 0, 60)));
    s = ts::solid(ts::cut(s, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(700, 0, 20), gp_Dir(0, 1, 0)), 5, 60).Shape()));
    const Census cen = face_census(s);
    const std::vector<RadialHole> hole{{500, -std::numbers::pi / 2, 10, 5}};
    struct Case {
        const char* what;
        std::vector<RadialHole> holes;
        size_t iks;
    };
    for (const Case& k : {Case{"the hole given", hole, 1}, Case{"no hole given", {}, 2}}) {
        const Shell sh = unroll::unroll(cen, R, t, 0, k.holes);
        ASSERT_EQ(sh.iks.size(), k.iks) << k.what;
        const Span w = span(sh.iks.back());  // the window comes last in the census
        EXPECT_NEAR((w.x0 + w.x1) / 2, 700, 0.01) << k.what;
        EXPECT_TRUE(sh.planar[0] && sh.planar[1]) << k.what;
    }

    // A window across the rear generator keeps s across the seam.
    const TopoDS_Shape rear = ts::solid(ts::cut(plain, ts::box(400, 40, -10, 600, 60, 10)));
    const Shell sr = unroll::unroll(face_census(rear), R, t, 0, {});
    ASSERT_EQ(sr.iks.size(), 1u);
    const Span w = span(sr.iks[0]);
    EXPECT_TRUE((w.s0 < 0 && w.s1 > 0) || (w.s0 < P && w.s1 > P)) << w.s0 << " " << w.s1;
    EXPECT_NEAR(w.s1 - w.s0, 2 * R * std::asin(0.2), 1e-3);

    // Refusals: no outer cylinder; two tubes; an undercut end.
    const auto two = ts::compound({plain, ts::moved(plain, gp_Ax1(), 0, gp_Vec(2000, 0, 0))});
    struct Ref {
        const char* what;
        Census cen;
        double R;
        QString why;
    };
    const Ref refs[] = {
        {"no outer cylinder", face_census(plain), 40, "the outer surface has 0 end curves and 0 cut-outs (expected 2 end curves)"},
        {"four end curves", face_census(two), 50, "the outer surface has 4 end curves and 0 cut-outs (expected 2 end curves)"},
        {"the window counted", face_census(ts::solid(ts::cut(ts::xtube(R, 45, 500), ts::box(200, 40, -10, 300, 60, 10)))), 50,
         "(no refusal)"},
    };
    for (const Ref& k : refs) EXPECT_EQ(refusal_of([&] { unroll::unroll(k.cen, k.R, t, 0, {}); }), k.why) << k.what;
}

TEST(Unroll, FacetedTube) {
    // A 16-gon tube with a 30° web cut at the start: the facet ring gives
    // the development; without a faceted bore every bevel is 0.
    const double Rc = 50, c16 = std::cos(std::numbers::pi / 16), b = std::tan(unroll_rad(30));
    TopoDS_Shape s = ts::moved(ts::extrude(ts::ngon(16, Rc, std::numbers::pi / 16), 1600, {}, {ts::ngon(16, 45, std::numbers::pi / 16)}), gp_Ax1(), 0,
                               gp_Vec(-300, 0, 0));
    s = ts::solid(ts::cut(s, beyond(gp_Pnt(0, 0, 0), gp_Dir(-1, 0, -b))));
    s = ts::solid(ts::cut(s, ts::box(1000, -100, -100, 1400, 100, 100)));
    const Census cen = face_census(s);
    // The facet vertices lie on the nominal circle (R = Rc).
    const Shell bare = unroll::unroll(cen, Rc, 5, 0, {}, Facet{Rc * c16, 0.0, 0.0});
    EXPECT_TRUE(bare.planar[0]);
    EXPECT_NEAR(bare.angles[0].first, 30, 0.05);
    EXPECT_NEAR(bare.angles[0].second, 0, 0.05);
    for (const Row& v : bare.ak) EXPECT_EQ(v[3], 0.0);
    const Shell bored = unroll::unroll(cen, Rc, 5, 0, {}, Facet{Rc * c16, 45 * c16, 0.0});
    EXPECT_EQ(bored.ak.size(), bare.ak.size());
    EXPECT_TRUE(std::any_of(bored.ak.begin(), bored.ak.end(), [](const Row& v) { return v[3] != 0.0; }));
}

// The development is read back by the NC1 reader's tube geometry into the
// same solid, not its mirror image: a tube with a notch at the rear of its
// start and a compound cut at its far end.
TEST(Unroll, RebuiltByTheNc1Reader) {
    const double R = 50, t = 5, L = 800;
    const double a2 = std::tan(unroll_rad(12)), b2 = std::tan(unroll_rad(-18));
    TopoDS_Shape s = cut_tube(L, 0, 0, a2, b2);
    s = ts::solid(ts::cut(s, ts::box(-10, 15, -100, 120, 100, 100)));  // the rear, from the start
    // The NC frame: the axis at z = R.
    s = ts::moved(s, gp_Ax1(), 0, gp_Vec(0, 0, R));
    const Shell sh = unroll::unroll(face_census(s), R, t, R, {});
    EXPECT_FALSE(sh.planar[0]);
    ASSERT_TRUE(sh.planar[1]);

    buildtext::Hdr h;
    h.code = "RO";
    h.profile = "RO100*5";
    double x_hi = 0;  // the part's length: the far end's furthest point
    for (const Row& v : sh.ak) x_hi = std::max(x_hi, v[0]);
    h.L = buildtext::num(x_hi);
    h.h = h.b = "100";
    h.tf = h.tw = "5";
    h.r = "0";
    h.angles = {"0", buildtext::num(sh.angles[1].first), "0", buildtext::num(sh.angles[1].second)};
    std::vector<buildtext::Row> rows;
    for (const Row& v : sh.ak) rows.push_back(buildtext::row({v[0], v[1], 0.0, v[3]}));
    rows.push_back(buildtext::row({sh.ak[0][0], sh.ak[0][1], 0.0, 0.0}));
    nc1::Part part = buildtext::part(h, buildtext::block("AK", "v", rows));
    nc1::interpreter::SolidSpec spec = nc1::builder::spec_from_part(part);
    const TopoDS_Shape rebuilt = nc1::solid::build_solid(spec).shape;

    auto mismatch_pct = [&](const TopoDS_Shape& src) {
        const double vi = vol(src), vo = vol(rebuilt);
        BRepAlgoAPI_Common common;
        TopTools_ListOfShape args, tools;
        args.Append(src);
        tools.Append(rebuilt);
        common.SetArguments(args);
        common.SetTools(tools);
        common.SetFuzzyValue(1e-3);
        common.Build();
        EXPECT_TRUE(common.IsDone());
        return 100 * (vi + vo - 2 * vol(common.Shape())) / vi;
    };
    EXPECT_LT(mismatch_pct(s), 0.6);
    // Its mirror image (y to -y) differs by far more: the test sees a
    // development read the other way round.
    EXPECT_GT(mismatch_pct(ts::mirrored(s, gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0)))), 5.0);
}

}  // namespace

}  // namespace unroll_test
