// Contours written as many short chords: a curved plate edge sampled into
// hundreds of points stays a curve in the solid, held against the area of
// the chord polygon worked out by hand. Rows whose radius is so large that
// the arc does not leave its chord are straight edges; an arc that cannot be
// made says where it is.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include "nc1/solid/solid.hpp"
#include "nc1/solid/tests/fine_contours.hpp"

namespace nc1_solid_contours_test {

using namespace nc1::solid;

namespace {

using fine::arc_plate;
using fine::arc_plate_area;
using fine::plate_header;

TEST(Nc1SolidContours, FinelySampledArcStaysACurve) {
    EXPECT_NEAR(arc_plate_area(1000000), 85344.0, 0.5);
    for (int n : {100, 200, 500, 2000}) {
        nc1::Part part = nc1::interpreter::parse_text(arc_plate(n));
        nc1::interpreter::SolidSpec s = nc1::builder::spec_from_part(part);
        ASSERT_EQ(s.code, "B") << n;
        const Built b = build_solid(s);
        ASSERT_EQ(solids_of(b.shape).size(), 1u) << n;
        EXPECT_TRUE(is_valid(b.shape)) << n;
        const double v = volume(b.shape), want = arc_plate_area(n) * 10.0;
        EXPECT_NEAR(v, want, 0.001 * want) << n << " points: " << v / want;
        // The kernel's own box of the solid: the plate is 220 tall at the
        // crown, not the 277.9 of a straight cut along the first chord.
        Bnd_Box box;
        BRepBndLib::AddOptimal(b.shape, box, false, false);
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        EXPECT_NEAR(x1 - x0, 400.0, 0.01) << n;
        EXPECT_NEAR(z1 - z0, 220.0, 0.01) << n;
        EXPECT_NEAR(y1 - y0, 10.0, 0.01) << n;
        EXPECT_TRUE(b.info.missed_cutters.isEmpty()) << n;
        EXPECT_FALSE(b.info.fidelity_error) << (b.info.fidelity_error ? b.info.fidelity_error->toStdString() : "");
    }
}

TEST(Nc1SolidContours, ArcsThatDoNotLeaveTheirChordAreStraight) {
    // Sagitta = (c/2)^2 / (R + sqrt(R^2 - (c/2)^2)): on a 2 mm chord R = 1e6
    // rises 5e-7 mm, R = 2.5e5 rises 2e-6 mm.
    struct Case {
        double r, chord;
        bool flat;
    };
    const Case cases[] = {{9.9e25, 300, true}, {-9.9e25, 300, true}, {1e6, 2, true},     {-1e6, 2, true},
                          {2.5e5, 2, false},   {1010, 400, false},   {INFINITY, 10, true}, {5, 10, false}};
    for (const Case& c : cases) EXPECT_EQ(nc1::interpreter::flat_arc(c.r, c.chord), c.flat) << c.r << " on " << c.chord;

    // A damaged row with radius 9.9e25 on the lower edge of a 300 x 100 plate:
    // a straight edge, the plate its plain box.
    const QString ak = buildtext::block("AK", "v",
                                        {buildtext::row({0, 0, 9.9e25}), buildtext::row({300, 0, 0}),
                                         buildtext::row({300, 100, 0}), buildtext::row({0, 100, 0}),
                                         buildtext::row({0, 0, 0})});
    nc1::Part part = nc1::interpreter::parse_text(buildtext::text(plate_header("HUGE", 300, 100), ak));
    nc1::interpreter::SolidSpec s = nc1::builder::spec_from_part(part);
    for (const nc1::interpreter::Pt& p : s.faces.at("v").ak) EXPECT_EQ(p.r, 0.0) << p.x << " " << p.y;
    const Built b = build_solid(s);
    EXPECT_NEAR(volume(b.shape), 300.0 * 100 * 10, 1e-6);

    // Even where the part record keeps a radius the solid's edges take the rule.
    s.faces.at("v").ak[0].r = 9.9e25;
    EXPECT_EQ(edges_2d(s.faces.at("v").ak)[0].type, 'L');
    EXPECT_NEAR(volume(build_solid(s).shape), 300.0 * 100 * 10, 1e-6);
}

TEST(Nc1SolidContours, AnArcThatCannotBeMadeNamesItsFaceRowAndRadius) {
    nc1::Part part = nc1::interpreter::parse_text(
        buildtext::text(plate_header("P", 300, 100), buildtext::rect("AK", "v", 0, 300, 0, 100)));
    nc1::interpreter::SolidSpec s = nc1::builder::spec_from_part(part);
    SolidBuilder sb(s);
    std::vector<Edge2D> ol = sb.outline("v", s.faces.at("v").ak, 0.0);
    // The second edge (300, 0) -> (300, 100) as an "arc" whose circle sits on
    // its chord: the three points of the arc are in line.
    ol[1].type = 'A';
    ol[1].circle = Circle2D{300.0, 50.0, 1e-9, true};
    try {
        sb.wire("v", ol, 0.0);
        FAIL() << "no refusal";
    } catch (const BuildError& e) {
        const QString m = e.reason();
        EXPECT_TRUE(m.startsWith("arc construction failed on face v at contour point 2")) << m.toStdString();
        EXPECT_TRUE(m.contains("x 300, y 0")) << m.toStdString();
        EXPECT_TRUE(m.contains("radius 1e-09 mm")) << m.toStdString();
    }
}

}  // namespace

}  // namespace nc1_solid_contours_test
