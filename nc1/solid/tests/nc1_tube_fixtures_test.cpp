// Hand-made round-tube NC1 files through the SolidSpec builder and
// build_solid into the tube solid: the record the builder makes, and where
// the solid's cut ends, slot and holes lie against the file's numbers.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <cmath>
#include <numbers>

#include <BRepBndLib.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <Bnd_Box.hxx>

#include "nc1/bend.hpp"
#include "nc1/solid/tube.hpp"
#include "nc1/builder/builder.hpp"
#include "testsupport/fixtures.hpp"

namespace nc1_tube_fixtures_test {

using namespace nc1::solid;

namespace {

nc1::interpreter::SolidSpec nc1_tube_fixtures_spec_of(const char* name) {
    nc1::Part p =
        nc1::interpreter::parse(testsupport::source_dir() + QStringLiteral("/nc1/tests/data/") + QString::fromUtf8(name));
    return nc1::builder::spec_from_part(p);
}

// The world point of the development point (x, s) at depth tau of a tube of
// outer radius R.
gp_Pnt at(double R, double x, double s, double tau) {
    const double r = R - tau, th = s / R;
    return gp_Pnt(x, r * std::cos(th), R - r * std::sin(th));
}

bool inside(const TopoDS_Shape& shape, const gp_Pnt& p) {
    BRepClass3d_SolidClassifier c(shape, p, 1e-7);
    return c.State() == TopAbs_IN;
}

// The road of a part file: build_solid, which sends a round tube to the
// tube builder, repairs it if need be and runs no wall fidelity check on it.
Built build_file(nc1::interpreter::SolidSpec& s) {
    Built b = build_solid(s);
    EXPECT_TRUE(b.info.fidelity.empty());
    EXPECT_FALSE(b.info.fidelity_skipped);
    EXPECT_FALSE(b.info.fidelity_error);
    return b;
}

void nc1_tube_fixtures_expect_verified(const Built& b, const char* what) {
    ASSERT_TRUE(b.info.tube_check) << what;
    const auto [exp, act] = *b.info.tube_check;
    EXPECT_NEAR(act, exp, 1e-3 * exp) << what;
    EXPECT_EQ(solids_of(b.shape).size(), 1u) << what;
    EXPECT_TRUE(is_valid(b.shape)) << what;
    EXPECT_TRUE(b.info.missed_cutters.isEmpty()) << what;
    // Built right the first time: no repair of the finished shape.
    EXPECT_FALSE(b.info.notes.join("\n").contains("ShapeFix repaired it")) << what;
}

TEST(TubeFiles, UnrolledTubeWithMiterSlotAndHoles) {
    nc1::interpreter::SolidSpec s = nc1_tube_fixtures_spec_of("tube_unrolled.nc1");
    ASSERT_TRUE(s.tube);
    const nc1::interpreter::TubeSpec& T = *s.tube;
    const double R = 50.8, P = std::numbers::pi * 101.6, t = 5;
    EXPECT_EQ(s.code, "RO");
    EXPECT_EQ(T.mode, "unrolled");
    ASSERT_TRUE(T.plane_start && T.plane_end);
    EXPECT_EQ(T.plane_start->web, 30.0);
    EXPECT_EQ(T.iks.size(), 1u);
    EXPECT_EQ(s.holes.size(), 2u);
    EXPECT_TRUE(s.warnings.contains("NOTE: 1 slanted seam-closing AK edge(s) rebuilt along y = 0 / pi*D (Tekla joins "
                                    "the two end curves off the seam; each end completed from the other side of the "
                                    "seam)"))
        << s.warnings.join("\n").toStdString();
    EXPECT_TRUE(s.warnings.contains("APPROX: 2 hole(s) on an unrolled tube: y read as arc length on the outer surface "
                                    "from the rear generator (no corpus sample with unrolled AK and BO)"));

    const Built built = build_file(s);
    nc1_tube_fixtures_expect_verified(built, "unrolled");
    EXPECT_EQ(built.info.cutters, 3);  // the slot and two holes: the far paths cover the tool band
    const TopoDS_Shape& sh = built.shape;

    // The 30 degree start cut: x = R tan 30 - tan 30 Z on the plane through
    // the axis, checked at mid-wall on the top and the bottom generator.
    const double tw = std::tan(std::numbers::pi / 6), x0 = R * tw, rm = R - t / 2;
    for (const double s_top : {3 * P / 4, P / 4}) {
        const double Z = s_top == P / 4 ? -rm : rm;
        const double xc = x0 - tw * Z;
        EXPECT_TRUE(inside(sh, at(R, xc + 0.2, s_top, t / 2))) << s_top;
        EXPECT_FALSE(inside(sh, at(R, xc - 0.2, s_top, t / 2))) << s_top;
    }
    // The square end at 600.
    EXPECT_TRUE(inside(sh, at(R, 599.8, P / 2, t / 2)));
    EXPECT_FALSE(inside(sh, at(R, 600.2, P / 2, t / 2)));
    // The slot 260..340 with round ends of radius 10 around s = 3P/4: cut out
    // to x = 250 and 350 on its middle line.
    const double s3 = 3 * P / 4;
    for (const double x : {255.0, 300.0, 348.0}) EXPECT_FALSE(inside(sh, at(R, x, s3, t / 2))) << x;
    for (const double x : {248.0, 352.0}) EXPECT_TRUE(inside(sh, at(R, x, s3, t / 2))) << x;
    EXPECT_TRUE(inside(sh, at(R, 300, s3 + 11, t / 2)));
    // The holes: d 17 at x 100 on the front, d 13 at x 450 on the bottom.
    EXPECT_FALSE(inside(sh, at(R, 100, P / 2, t / 2)));
    EXPECT_FALSE(inside(sh, at(R, 108, P / 2, t / 2)));
    EXPECT_TRUE(inside(sh, at(R, 109, P / 2, t / 2)));
    EXPECT_FALSE(inside(sh, at(R, 456, P / 4, t / 2)));
    EXPECT_TRUE(inside(sh, at(R, 457, P / 4, t / 2)));
}

TEST(TubeFiles, BandWithAClippedCut) {
    nc1::interpreter::SolidSpec s = nc1_tube_fixtures_spec_of("tube_band.nc1");
    ASSERT_TRUE(s.tube);
    const nc1::interpreter::TubeSpec& T = *s.tube;
    EXPECT_EQ(T.mode, "plain");
    ASSERT_TRUE(T.plane_start);
    EXPECT_TRUE(T.plane_start->clip);
    EXPECT_NEAR(T.plane_start->x0, 5.0, 0.01);
    EXPECT_TRUE(s.warnings.contains("NOTE: start cut of the header (web 30 deg) crosses the axis 5.00 mm from the end (AK "
                                    "band centre), not R tan = 13.94: the tip of the cut is clipped by the square end of "
                                    "the stock"))
        << s.warnings.join("\n").toStdString();

    const Built built = build_file(s);
    nc1_tube_fixtures_expect_verified(built, "band");
    // Nothing before x = 0 (the square end of the stock cuts the tip), and
    // the cut x = 5 - tan 30 Z below it.
    Bnd_Box bx;
    BRepBndLib::AddOptimal(built.shape, bx, false, false);
    double x0, y0, z0, x1, y1, z1;
    bx.Get(x0, y0, z0, x1, y1, z1);
    EXPECT_NEAR(x0, 0.0, 1e-6);
    EXPECT_NEAR(x1, 500.0, 1e-6);
    const double R = 24.15, tw = std::tan(std::numbers::pi / 6), rm = R - 1.6, P = std::numbers::pi * 48.3;
    const double xb = 5 + tw * rm;  // bottom generator
    EXPECT_TRUE(inside(built.shape, at(R, xb + 0.2, P / 4, 1.6)));
    EXPECT_FALSE(inside(built.shape, at(R, xb - 0.2, P / 4, 1.6)));
    EXPECT_TRUE(inside(built.shape, at(R, 0.2, 3 * P / 4, 1.6)));  // the clipped top
    // The hole of 11 on the top face at x 250.
    EXPECT_FALSE(inside(built.shape, at(R, 250, 3 * P / 4, 1.6)));
    EXPECT_TRUE(inside(built.shape, at(R, 256, 3 * P / 4, 1.6)));
}

// The material a round hole of radius rho centred on a face takes out of
// the wall between the radii ri and R (ri = 0: straight through a bar, both
// sides; the hole axis through the tube axis).
double hole_removal(double R, double ri, double rho, bool both_sides) {
    double v = 0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        const double w = -rho + 2 * rho * (i + 0.5) / n;
        const double outer = std::sqrt(R * R - w * w), inner = ri > 0 ? std::sqrt(ri * ri - w * w) : 0.0;
        v += 2 * std::sqrt(rho * rho - w * w) * (outer - inner) * (2 * rho / n);
    }
    return both_sides ? 2 * v : v;
}

TEST(TubeFiles, PlainTubeAndRoundBarAgainstAnalyticVolumes) {
    // Planar end cuts through the axis leave the mean length x0(end) -
    // x0(start) over the cross-section, whatever their angles.
    struct Case {
        const char* file;
        double want;
        int cutters;
        bool solid;
    };
    const double R1 = 30.15, t1 = 4, A1 = std::numbers::pi * (R1 * R1 - (R1 - t1) * (R1 - t1));
    const double len1 = 800 - R1 * std::tan(std::numbers::pi / 12) - R1 * std::tan(std::numbers::pi / 9);
    const double one_wall = hole_removal(R1, R1 - t1, 6.5, false) + hole_removal(R1, R1 - t1, 5.5, false) +
                            hole_removal(R1, R1 - t1, 4.5, false);
    const double R2 = 15;
    const Case cases[] = {
        {"tube_plain.nc1", A1 * len1 - one_wall, 3, false},
        {"bar_round.nc1", std::numbers::pi * R2 * R2 * (250 - R2 * std::tan(std::numbers::pi / 6)) - hole_removal(R2, 0, 4, true), 1, true},
    };
    for (const Case& c : cases) {
        nc1::interpreter::SolidSpec s = nc1_tube_fixtures_spec_of(c.file);
        ASSERT_TRUE(s.tube) << c.file;
        EXPECT_EQ(s.tube->solid, c.solid) << c.file;
        const Built built = build_file(s);
        nc1_tube_fixtures_expect_verified(built, c.file);
        EXPECT_EQ(built.info.cutters, c.cutters) << c.file;
        EXPECT_NEAR(volume(built.shape), c.want, 1e-6 * c.want) << c.file;
    }
}

TEST(TubeFiles, BentTubeRecord) {
    nc1::interpreter::SolidSpec s = nc1_tube_fixtures_spec_of("tube_bent.nc1");
    ASSERT_TRUE(s.tube && s.tube->bends);
    const nc1::BendPath& path = *s.tube->bends;
    ASSERT_EQ(path.arcs().size(), 1u);
    EXPECT_NEAR(path.arcs()[0].s0, 150 - std::numbers::pi / 4 * 47.8, 1e-9);
    EXPECT_EQ(path.arcs()[0].Rc, 47.8);
    EXPECT_EQ(s.L, 300.0);
    ASSERT_EQ(s.holes.size(), 2u);
    EXPECT_EQ(s.holes[1].x, 150.0);
    EXPECT_TRUE(s.warnings.contains("APPROX: 1 hole(s) lie on a bend: radial cutter at that point of the axis, volume "
                                    "not checked exactly"))
        << s.warnings.join("\n").toStdString();
    EXPECT_EQ(s.warnings.last(), "APPROX: bent tube, bend plane is not in the NC (KA has no plane field; rotation about "
                                 "the axis is free): bent in the horizontal x-y plane of the NC frame, positive angle "
                                 "towards the front; the holes keep their angle relative to that plane (unverified)");
    // The bent tube goes to its own builder: bent in the x-y plane, and
    // checked against the straight tube within the 2 % that a hole on the
    // bend allows.
    const Built b = build_solid(s);
    ASSERT_TRUE(b.info.tube_check);
    EXPECT_NEAR(b.info.tube_check->second, b.info.tube_check->first, 0.02 * b.info.tube_check->first);
    Bnd_Box box;
    BRepBndLib::Add(b.shape, box);
    double x0, y0, z0, x1, y1, z1;
    box.Get(x0, y0, z0, x1, y1, z1);
    EXPECT_GT(y1 - y0, 150.0);
    EXPECT_LT(x1 - x0, 250.0);
}

}  // namespace

}  // namespace nc1_tube_fixtures_test
