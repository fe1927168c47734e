// Contours written as many short chords: a curved plate edge sampled into
// hundreds of points stays a curve in the solid, held against the area of
// the chord polygon worked out by hand.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>

#include "nc1/nc1_solid.hpp"
#include "nc1/tests/nc1_build_text.hpp"

using namespace nc1_solid;

namespace {

constexpr double kPi = std::numbers::pi;

// A 400 x 220 x 10 plate whose top edge is an arc of R 1010 through
// (0, 200), (200, 220) and (400, 200), written as n chords of equal angle.
QString arc_plate(int n) {
    const double R = 1010.0, cy = 220.0 - R;
    const double a0 = std::atan2(200.0 - cy, 200.0), a1 = std::atan2(200.0 - cy, -200.0);
    std::vector<std::array<double, 2>> pts{{0, 0}, {400, 0}, {400, 200}};
    for (int k = 1; k < n; ++k) {
        const double a = a0 + (a1 - a0) * k / n;
        pts.push_back({200 + R * std::cos(a), cy + R * std::sin(a)});
    }
    pts.push_back({0, 200});
    buildtext::Hdr h;
    h.piece = QStringLiteral("ARC%1").arg(n);
    h.profile = QStringLiteral("PL10");
    h.code = QStringLiteral("B");
    h.L = QStringLiteral("400");
    h.h = QStringLiteral("220");
    h.b = h.tf = h.tw = QStringLiteral("10");
    h.r = QStringLiteral("0");
    h.kgm = QStringLiteral("78.5");
    h.paint = QStringLiteral("0");
    return buildtext::text(h, buildtext::contour("AK", "v", pts));
}

// The chord polygon by hand: the 400 x 200 rectangle and, above it, the fan
// of n triangles from the arc's centre less the triangle under the whole
// chord. The true segment (n infinite) is 85,344 mm2.
double arc_plate_area(int n) {
    const double R = 1010.0, theta = 2 * std::asin(200.0 / R);
    return 400.0 * 200.0 + R * R / 2 * (n * std::sin(theta / n) - std::sin(theta));
}

TEST(Nc1SolidContours, FinelySampledArcStaysACurve) {
    EXPECT_NEAR(arc_plate_area(1000000), 85344.0, 0.5);
    for (int n : {100, 200, 500, 2000}) {
        nc1_spec::dd::Part part = nc1_spec::parse_text(arc_plate(n));
        nc1_spec::SolidSpec s = nc1_spec::spec_from_part(part);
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

}  // namespace
