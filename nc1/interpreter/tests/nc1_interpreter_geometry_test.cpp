// Polygon primitives, the crossing test and bevel items of the NC1
// interpreter.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"
#include "nc1/interpreter/detail.hpp"

namespace nc1_interpreter_geometry_test {

using namespace nc1::interpreter;

namespace {

// A square of side 10, listed counter-clockwise from the origin. Only the first corner carries the
// radius, so r0 bends just the edge from (0,0) to (10,0).
Pts nc1_interpreter_geometry_square(double r0 = 0.0) { return {pt(0, 0, r0), pt(10, 0), pt(10, 10), pt(0, 10)}; }

TEST(Nc1InterpreterPolygon, AreaOnSegmentPointInPoly) {
    EXPECT_DOUBLE_EQ(area(nc1_interpreter_geometry_square()), 100.0);
    // The sign of the area gives the direction of travel: counter-clockwise is positive, and the
    // reversed square gives -100.
    Pts rev = nc1_interpreter_geometry_square();
    std::reverse(rev.begin(), rev.end());
    EXPECT_DOUBLE_EQ(area(rev), -100.0);
    EXPECT_DOUBLE_EQ(area(nc1_interpreter_geometry_square(5.0)), 100.0);  // radii are ignored
    EXPECT_DOUBLE_EQ(_poly_area_signed(rev), -100.0);
    const Pts sq = nc1_interpreter_geometry_square();
    // Spans of 0, 1 and 2 points enclose nothing and must give exactly zero, without reading past
    // the end.
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(area(std::span<const Pt>(sq.data(), k)), 0.0);
    const Pts unit = {pt(0, 0), pt(1, 0), pt(1, 1), pt(0, 1)};
    EXPECT_DOUBLE_EQ(area(unit), 1.0);

    struct Seg {
        XY p, q, z;
        bool on;
    };
    // Tests q against the segment from p to z. A sideways distance of 0.5 still counts and 0.51
    // does not; a segment of no length and a NaN coordinate both answer false.
    const Seg segs[] = {
        {{0, 0}, {5, 0.5}, {10, 0}, true},    // exactly the tolerance
        {{0, 0}, {5, 0.51}, {10, 0}, false},  //
        {{0, 0}, {10.1, 0}, {10, 0}, false},  // beyond Z: flat ends
        {{0, 0}, {10, 0}, {10, 0}, true},     // both ends inside
        {{0, 0}, {0, 0}, {0, 0}, false},      // degenerate segment
        {{0, 0}, {5, NAN}, {10, 0}, false},
    };
    for (const Seg& s : segs) EXPECT_EQ(_on_segment(s.p, s.q, s.z), s.on) << s.q.x << "," << s.q.y;

    struct In {
        double x, y;
        bool inside;
    };
    // The border is half open: points on the bottom and left edges are inside, those on the top
    // and right edges are outside. Code that compares outlines must not count on border points
    // either way.
    const In ins[] = {{5, 5, true}, {5, 0, true}, {0, 5, true}, {5, 10, false}, {10, 5, false}, {-1, 5, false}};
    for (const In& i : ins)
        EXPECT_EQ(point_in_poly(nc1_interpreter_geometry_square(), i.x, i.y), i.inside) << i.x << "," << i.y;
    EXPECT_FALSE(point_in_poly(std::span<const Pt>(), 0, 0));
}

TEST(Nc1InterpreterPolygon, FlatPolylineArcs) {
    // The field pairs is the expected number of output points, input points included. Arcs are cut
    // into steps of 3 degrees, so a half circle has 60 steps and 59 interior points: 4 + 59 = 63.
    // Two half circles give 2 + 118 = 120, and a quarter circle adds 29.
    struct Case {
        const char* name;
        Pts pts;
        size_t pairs;
        XY probe;  // a point the flattened arc passes through (within 0.01)
    };
    const double s45 = 10.0 * std::sqrt(0.5);
    // A radius below half the chord is raised to it: chord 20 with radius 5 becomes a half circle
    // of radius 10. The short arc sweeps about 2.9 degrees, under one step, but still gets two
    // steps; its middle lies 5² / (8·100) = 0.03125 off the chord.
    const Case cases[] = {
        {"half-circle rule, below the chord", {pt(0, 0, 5), pt(20, 0), pt(20, -20), pt(0, -20)}, 63, {10, -10}},
        {"negative radius, above the chord", {pt(0, 0, -5), pt(20, 0), pt(20, -20), pt(0, -20)}, 63, {10, 10}},
        {"full circle of two half circles", {pt(0, 0, 10), pt(20, 0, 10)}, 120, {10, -10}},
        {"quarter counter-clockwise about the origin", {pt(10, 0, 10), pt(0, 10), pt(0, 0)}, 3 + 29, {s45, s45}},
        {"quarter clockwise about (10,10)", {pt(10, 0, -10), pt(0, 10), pt(0, 0)}, 3 + 29, {10 - s45, 10 - s45}},
        {"short arc gets one middle point", {pt(0, 0, 100), pt(5, 0), pt(5, 5)}, 4, {2.5, -0.03125}},
        {"coinciding points: no arc", {pt(0, 0, 10), pt(0, 0), pt(5, 5)}, 3, {0, 0}},
        {"radius 1e-6 is straight", {pt(0, 0, 1e-6), pt(10, 0), pt(5, 5)}, 3, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<XY> flat = flat_polyline(c.pts);
        EXPECT_EQ(flat.size(), c.pairs);
        // Searches the output points themselves, not the edges between them. This works because
        // the arc probes sit at the middle of a sweep with an even number of steps, where an
        // output point falls.
        double best = 1e9;
        for (const XY& p : flat) best = std::min(best, std::hypot(p.x - c.probe.x, p.y - c.probe.y));
        EXPECT_LT(best, 0.01);
        // Every input point stands in order among the output points.
        size_t k = 0;
        for (const XY& p : flat)
            if (k < c.pts.size() && p == XY{c.pts[k].x, c.pts[k].y}) ++k;
        EXPECT_EQ(k, c.pts.size());
    }
}

TEST(Nc1InterpreterPolygon, FlatPolylineInteriorPointsLieOnTheArc) {
    // Random arcs: k follows max(2, floor(|sweep| / step)) and every interior
    // point lies at the arc radius from the centre.
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-50, 50);
    for (int round = 0; round < 300; ++round) {
        // Radii run from -50 to 50 while chords can be longer than twice that, so the rounds cover
        // both true arcs and radii that must be raised to half the chord.
        const Pt a = pt(u(rng), u(rng), u(rng));
        const Pt z = pt(u(rng), u(rng));
        const Pts two = {a, z};
        const std::vector<XY> flat = flat_polyline(two);
        const double ch = std::hypot(z.x - a.x, z.y - a.y);
        const double Ra = std::max(std::abs(a.r), ch / 2);
        // Distance from the middle of the chord to the centre. The max guards the square root,
        // because rounding can make the difference slightly negative when Ra equals half the
        // chord.
        const double h = std::sqrt(std::max(Ra * Ra - ch * ch / 4, 0.0));
        const double s = a.r > 0 ? 1 : -1;
        // The unit normal (-dy, dx) / ch points to the left of travel. For a positive radius the
        // centre lies on that side, which makes the arc bulge to the right.
        const double cx = (a.x + z.x) / 2 + s * h * (-(z.y - a.y) / ch);
        const double cy = (a.y + z.y) / 2 + s * h * ((z.x - a.x) / ch);
        // The arc a -> z, then the edge z -> a is straight (z has r = 0).
        const size_t interior = flat.size() - 2;
        const double sweep = 2 * std::asin(std::min(1.0, ch / (2 * Ra))) * 180 / std::numbers::pi;
        // One step of slack is allowed, since rounding may put a sweep on either side of a whole
        // multiple of 3 degrees. A half circle, for example, can come out as 59 or 60 steps.
        EXPECT_NEAR(double(interior + 1), std::max(2.0, std::floor(sweep / 3.0)), 1.0);
        for (size_t i = 1; i + 1 < flat.size(); ++i)
            ASSERT_NEAR(std::hypot(flat[i].x - cx, flat[i].y - cy), Ra, 1e-9);
        // The arc bulges to the right of travel for r > 0.
        const XY m = flat[1 + interior / 2];
        // Cross product of the chord with the vector to that point; it is negative when the point
        // lies to the right of travel.
        const double side = (z.x - a.x) * (m.y - a.y) - (z.y - a.y) * (m.x - a.x);
        EXPECT_EQ(side < 0, a.r > 0);
    }
}

TEST(Nc1InterpreterPolygon, SelfIntersects) {
    struct Case {
        const char* name;
        Pts pts;
        bool crosses;
    };
    // Only a true crossing counts: passing twice through one vertex, edges lying on top of each
    // other and a repeated closing point are all accepted. Arcs are judged by their curve. In the
    // notch case the arc of radius 20 over chord 10 rises 20 - √(400 - 25) = 0.635, to y = 10.635,
    // and so clears 10.5.
    const Case cases[] = {
        {"empty", {}, false},
        {"triangle", {pt(0, 0), pt(10, 0), pt(5, 5)}, false},
        {"square", nc1_interpreter_geometry_square(), false},
        {"bow tie", {pt(0, 0), pt(10, 10), pt(10, 0), pt(0, 10)}, true},
        {"twice through one vertex", {pt(0, 0), pt(10, 0), pt(5, 5), pt(10, 10), pt(0, 10), pt(5, 5)}, false},
        {"overlapping collinear edges",
         {pt(0, 0), pt(1000, 0), pt(1000, 50), pt(990, 50), pt(990, 30), pt(1000, 30), pt(1000, 80), pt(0, 80)},
         false},
        {"repeated closing point", {pt(0, 0), pt(10, 0), pt(10, 10), pt(0, 10), pt(0, 0)}, false},
        // The chords cross, the arcs do not: the arc from (10,10) to (0,10)
        // bulges up over the notch that reaches y = 10.5.
        {"arc clears a notch",
         {pt(0, 0), pt(10, 0), pt(10, 10, 20), pt(0, 10), pt(4, 10.5), pt(6, 10.5), pt(5, 5)}, false},
        // The chords do not cross; the arc of the first edge bulges up
        // (to y = 5.37) past the tip of the notch at (10, 4).
        {"arc bulges across an edge", {pt(0, 0, -12), pt(20, 0), pt(20, 20), pt(12, 20), pt(10, 4), pt(8, 20), pt(0, 20)},
         true},
        {"radius exactly 1e-6 is straight", {pt(0, 0, 1e-6), pt(10, 0), pt(10, 10), pt(0, 10)}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(self_intersects(c.pts), c.crosses) << c.name;
}

TEST(Nc1InterpreterPolygon, GridCrossingSearchAgreesWithPairwise) {
    // Random polygons of 60 to 400 points: the grid search finds the same
    // first crossing pair as the plain double loop, and any crossing when
    // only one is asked for.
    std::mt19937 rng(5);
    for (int round = 0; round < 120; ++round) {
        const int n = 60 + int(rng() % 340);
        std::vector<XY> poly;
        std::uniform_real_distribution<double> jitter(-0.4, 0.4);
        // Every third round uses strongly scattered radii, 100 ± 24. The others follow a smooth
        // outline of seven lobes, so both crossing-rich and nearly clean polygons are tried.
        const bool wild = round % 3 == 0;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * std::numbers::pi * i / n;
            const double r = 100 + (wild ? 60 * jitter(rng) : 10 * std::sin(7 * a) + jitter(rng));
            poly.push_back({r * std::cos(a), r * std::sin(a)});
        }
        // Swapping two points two places apart folds a short stretch of the outline back on
        // itself, a local fault that a grid search must find within a few cells.
        if (round % 4 == 1) std::swap(poly[size_t(n / 3)], poly[size_t(n / 3 + 2)]);
        for (double eps : {1e-9, 1e-12}) {
            detail::Crossing brute;
            // The reference order is the smallest i, then the smallest j for that i. Stopping both
            // loops at the first hit is what defines the first pair.
            for (qsizetype i = 0; i < n && !brute.found(); ++i)
                for (qsizetype j = i + 2; j < n; ++j) {
                    // Edge 0 and the last edge share the starting point and are therefore
                    // neighbours; starting j at i + 2 leaves out the other neighbours.
                    if (i == 0 && j == n - 1) continue;
                    const std::vector<XY> four = {poly[size_t(i)], poly[size_t((i + 1) % n)], poly[size_t(j)],
                                                  poly[size_t((j + 1) % n)]};
                    auto cr = [](const XY& p, const XY& q, const XY& r) {
                        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
                    };
                    // The edges cross when each one has the ends of the other on opposite sides,
                    // which makes both products negative. Touching ends give a product near zero
                    // and are kept out by eps.
                    if (cr(four[2], four[3], four[0]) * cr(four[2], four[3], four[1]) < -eps &&
                        cr(four[0], four[1], four[2]) * cr(four[0], four[1], four[3]) < -eps) {
                        brute = {i, j};
                        break;
                    }
                }
            // With the last argument true the search must return the very pair of the double loop,
            // and the default values if there is none. With false it may return another pair, so
            // only found() is compared.
            const detail::Crossing first = detail::find_crossing(poly, eps, true);
            EXPECT_EQ(first.i, brute.i);
            EXPECT_EQ(first.j, brute.j);
            EXPECT_EQ(detail::find_crossing(poly, eps, false).found(), brute.found());
        }
    }
}

// Carries nothing but the bevel columns; the coordinates and the radius keep their defaults
// because the functions tested with it are judged on the columns alone.
nc1::ContourPoint row(std::vector<double> extra) {
    nc1::ContourPoint p;
    p.extra = std::move(extra);
    return p;
}

TEST(Nc1InterpreterBevel, PlainAngleAndFacets) {
    struct Case {
        const char* name;
        std::vector<double> cols;
        // t is the thickness the depths are measured in, t_alt a second one that also counts as
        // the full depth. With Y = 8.02 and t = 8.5, t_alt = 8 turns the cut into a plain bevel;
        // without it a land of 0.48 remains.
        std::optional<double> t, t_alt;
        double plain;  // _bevel_angle
        Bev value;     // bevel_value with t
        // Expected counters of weld_facets, compared only where t is given.
        int steep, noise;
    };
    const auto bev = [](double main, Facets f, double t) { return Bev{main, f, t}; };
    // Columns come in pairs of angle and depth Y. For a positive angle the kink is t - Y: 30 / 4
    // in 10 gives 6. The main angle is that of the facet with the greater offset: in the X groove
    // 5·tan 45° = 5 beats 5·tan 30° = 2.89, so -45 is reported although 30 comes first.
    const Case cases[] = {
        {"no columns", {}, 10.0, {}, 0.0, plain_bevel(0), 0, 0},
        {"square 90", {90}, 10.0, {}, 0.0, plain_bevel(0), 1, 0},
        {"-89.5 square too", {-89.5, 2}, 10.0, {}, 0.0, plain_bevel(0), 1, 0},
        {"-90 without Y has no depth", {-90}, 10.0, {}, 0.0, plain_bevel(0), 0, 0},
        {"85 / 0.5: curve noise without t, a facet with t", {85, 0.5}, 10.0, {}, 0.0, bev(85, {{85, 9.5}}, 10), 0, 0},
        {"-85 / 0.5: noise", {-85, 0.5}, 10.0, {}, 0.0, plain_bevel(0), 0, 1},
        {"land under 0.15 snapped", {30, 0.1}, 10.0, {}, 30.0, plain_bevel(30), 0, 0},
        {"partial depth", {30, 4}, 10.0, {}, 30.0, bev(30, {{30, 6}}, 10), 0, 0},
        {"Y equal to the header thickness", {-30, 8.02}, 8.5, 8.0, -30.0, plain_bevel(-30), 0, 0},
        {"same without t_alt", {-30, 8.02}, 8.5, {}, -30.0, bev(-30, {{-30, 8.5 - 8.02}}, 8.5), 0, 0},
        {"-30 without Y has no depth", {-30}, 10.0, {}, -30.0, plain_bevel(0), 0, 0},
        {"facet 0.04 deep dropped", {-30, 0.04}, 10.0, {}, -30.0, plain_bevel(0), 0, 0},
        {"facet 0.05 deep cut", {-30, 0.05}, 10.0, {}, -30.0, bev(-30, {{-30, 9.95}}, 10), 0, 0},
        {"X groove reads as its deeper facet", {30, 5, -45, 5}, 10.0, {}, 30.0, bev(-45, {{30, 5}, {-45, 5}}, 10), 0, 0},
        {"equal offsets: the first pair", {30, 5, -30, 5}, 10.0, {}, 30.0, bev(30, {{30, 5}, {-30, 5}}, 10), 0, 0},
        {"no thickness: the plain angle", {30, 4}, std::nullopt, {}, 30.0, plain_bevel(30), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const nc1::ContourPoint p = row(c.cols);
        EXPECT_EQ(_bevel_angle(p), c.plain);
        const Bev b = bevel_value(p, c.t, c.t_alt);
        EXPECT_EQ(b.main, c.value.main);
        EXPECT_EQ(b.t, c.value.t);
        // An assertion, because the lines below dereference both optionals and an empty one must
        // not get there.
        ASSERT_EQ(b.facets.has_value(), c.value.facets.has_value());
        if (b.facets) {
            ASSERT_EQ(b.facets->size(), c.value.facets->size());
            for (size_t k = 0; k < b.facets->size(); ++k) {
                EXPECT_EQ((*b.facets)[k].angle, (*c.value.facets)[k].angle);
                // Kinks are differences such as 8.5 - 8.02 and carry rounding, unlike the angles,
                // which are passed through and compared exactly.
                EXPECT_NEAR((*b.facets)[k].kink, (*c.value.facets)[k].kink, 1e-12);
            }
        }
        if (c.t) {
            const WeldFacets w = weld_facets(p, *c.t, c.t_alt);
            EXPECT_EQ(w.steep, c.steep);
            EXPECT_EQ(w.noise, c.noise);
        }
    }
}

TEST(Nc1InterpreterBevel, WedgesIkEffectAndNotes) {
    // The wedge at 45 degrees through 10 is a triangle with legs 10·tan 45° = 10 and 10, so its
    // area is 50. The sign of the angle changes neither figure.
    for (double a : {45.0, -45.0}) {
        const Wedge w = bevel_wedge(plain_bevel(a), 10);
        EXPECT_NEAR(w.area, 50, 1e-9);
        EXPECT_NEAR(w.offset, 10, 1e-9);
    }
    EXPECT_EQ(bevel_wedge(plain_bevel(0.005), 10).area, 0.0);
    const Wedge x = bevel_wedge(Bev{-45, Facets{{30, 5}, {-45, 5}}, 10}, 10);
    EXPECT_NEAR(x.offset, 5.0, 1e-9);  // the -45 facet removes the larger wedge
    // Angles are capped at 89.5 degrees, which keeps the tangent finite: the offset stops at about
    // 1146 for a thickness of 10.
    EXPECT_NEAR(bevel_wedge(plain_bevel(95), 10).offset, 10 * std::tan(89.5 * std::numbers::pi / 180), 1e-9);

    // Four edges of 100, each losing a wedge of 50, give 20,000. The offset is that of one wedge,
    // not a sum, and n counts the edges that contributed.
    Pts ik = {pt(0, 0, 0, 45), pt(100, 0, 0, 45), pt(100, 100, 0, 45), pt(0, 100, 0, 45)};
    IkBevelEffect e = ik_bevel_effect(ik, 10);
    EXPECT_NEAR(e.vol, 20000, 1e-6);
    EXPECT_NEAR(e.off, 10, 1e-9);
    EXPECT_EQ(e.n, 4);
    // The first contour is changed in place, so the second result comes from the two edges left:
    // 2·100·50 = 10,000.
    ik[1].r = 50;          // an arc edge adds nothing
    ik[2].bev = plain_bevel(0);  // nor a square one
    e = ik_bevel_effect(ik, 10);
    EXPECT_EQ(e.n, 2);
    EXPECT_NEAR(e.vol, 10000, 1e-6);

    const QString steep = QStringLiteral("bevel >= 89.5 deg cannot be built (edge cut square)");
    const QString noise = QStringLiteral("steep facet (>= 80 deg) under 1 mm deep taken for the edge of a curve (no bevel)");
    const QString ikr = QStringLiteral("bevel on an IK cutout");
    struct Case {
        std::vector<std::vector<double>> rows;
        bool is_ik;
        QStringList notes;
    };
    // A note appears once however many rows cause it, and the steep note precedes the noise note.
    // An IK gets only its own note, even with a 90 in its rows, and an angle of 0.01 is too small
    // to cause one.
    const Case cases[] = {
        {{{}, {}}, false, {}},
        {{{90}, {-85, 0.5}, {90}, {30, 5, -45, 5}}, false, {steep, noise}},
        {{{-85, 0.5}}, false, {noise}},
        {{{90}, {0, 0, 12}}, true, {ikr}},  // the raw angle counts for an IK
        {{{0.01}}, true, {}},
    };
    for (const Case& c : cases) {
        nc1::Contour k;
        for (const auto& cols : c.rows) k.points.push_back(row(cols));
        EXPECT_EQ(weld_prep_notes(k, 10, c.is_ik), c.notes);
    }
}

}  // namespace

}  // namespace nc1_interpreter_geometry_test
