// The front end end to end: real STEP files read, recognised, placed in
// the DSTV frame and read wall by wall; the speed of a long beam.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "step2nc1/step2nc1_frame.hpp"
#include "step2nc1/step2nc1_profile.hpp"
#include "step2nc1/step2nc1_read.hpp"
#include "step2nc1/step2nc1_walls.hpp"
#include "step2nc1/tests/shapes.hpp"
#include "testsupport/fixtures.hpp"

namespace {

using namespace step2nc1;
using shapes::PI;

struct Read {
    Found f;
    std::optional<Canon> canon{};
    std::optional<PartData> walls{};
};

Read convert(const TopoDS_Shape& shape) {
    Read out{analyze(shape)};
    if (out.f.code == QLatin1String("RO") || out.f.code == QLatin1String("RU")) return out;
    out.canon = canonicalize(out.f, *out.f.R0);
    const Canon& c = *out.canon;
    out.walls = extract(c.shape, out.f.code, c.ext[0], out.f.h, out.f.b, out.f.tw, out.f.tf, out.f.r);
    return out;
}

// The round holes of a wall as its mid-depth section shows them (the hole
// readers are the next step): the radii of its circular inner loops.
std::vector<double> circle_radii(const Read& r, const QString& face) {
    const Frame& fr = r.walls->frames.at(face);
    const double t = r.walls->faces.at(face).t;
    std::vector<double> out;
    for (const Loop& l : section_loops(r.canon->shape, fr.o + t / 2 * fr.en, fr.en, EX, fr.es))
        if (!l.outer)
            if (const auto c = _circle_of_loop(l)) out.push_back((*c)[2]);
    return out;
}

std::vector<PartRec> read_fixture(const char* name) {
    const QString p = testsupport::fixture(QStringLiteral("OCCT/data/step/") + QString::fromLatin1(name));
    return p.isEmpty() ? std::vector<PartRec>{} : read_step(p);
}

#define REQUIRE_STEP(name)                                                                     \
    if (testsupport::fixture(QStringLiteral("OCCT/data/step/" name)).isEmpty())               \
    GTEST_SKIP() << "fixture not available: OCCT/data/step/" name                             \
                 << " (set VELBRANT_FIXTURES to the folder of third-party sample files)"

TEST(Pipeline, PlateOfSixHoles) {
    REQUIRE_STEP("bug3883_xr2-ct-214_plate.stp");
    const auto recs = read_fixture("bug3883_xr2-ct-214_plate.stp");
    ASSERT_EQ(recs.size(), 1u);
    const Read r = convert(recs[0].shape);
    EXPECT_EQ(r.f.code, "B");
    EXPECT_EQ(r.f.name, "PL20*150");
    EXPECT_NEAR(r.f.L, 180, 1e-6);
    EXPECT_EQ(r.f.h, 150);
    EXPECT_EQ(r.f.b, 20);
    ASSERT_EQ(r.walls->faces.keys(), (std::vector<QString>{"v"}));
    EXPECT_EQ(r.walls->faces.at("v").aks.size(), 1u);
    EXPECT_EQ(r.walls->faces.at("v").aks[0].size(), 4u);
    EXPECT_TRUE(r.walls->warnings.isEmpty());
    const std::vector<double> holes = circle_radii(r, "v");
    ASSERT_EQ(holes.size(), 6u);
    for (double R : holes) EXPECT_NEAR(2 * R, 10, 1e-6);
}

TEST(Pipeline, RodBracketNutBoltScrew) {
    REQUIRE_STEP("bug3883_xr2-ct-214_rod.stp");
    const auto rod = read_fixture("bug3883_xr2-ct-214_rod.stp");
    ASSERT_EQ(rod.size(), 1u);
    const Read rr = convert(rod[0].shape);
    EXPECT_EQ(rr.f.code, "RU");
    EXPECT_EQ(rr.f.name, "RD10");
    EXPECT_NEAR(rr.f.L, 200, 1e-6);

    REQUIRE_STEP("bug3883_xr2-ct-214_l-bracket.stp");
    const auto lb = read_fixture("bug3883_xr2-ct-214_l-bracket.stp");
    ASSERT_EQ(lb.size(), 1u);
    const Read rl = convert(lb[0].shape);
    EXPECT_EQ(rl.f.code, "L");
    EXPECT_EQ(rl.f.name, "L60*50*10");
    EXPECT_TRUE(rl.f.warnings.contains("NOTE: profile not in the catalog; dimensions fitted to the section (L60*50*10)"));
    EXPECT_NEAR(rl.f.L, 100, 1e-6);
    EXPECT_EQ(rl.canon->n_alt, 1);
    std::vector<double> holes = circle_radii(rl, "v");
    const std::vector<double> u = circle_radii(rl, "u");
    holes.insert(holes.end(), u.begin(), u.end());
    ASSERT_EQ(holes.size(), 4u);
    for (double R : holes) EXPECT_NEAR(2 * R, 10, 1e-6);
    for (const auto& [f, fd] : rl.walls->faces) EXPECT_EQ(fd.aks.size(), 1u) << f.toStdString();

    REQUIRE_STEP("bug3883_xr2-ct-214_nut.stp");
    const auto nut = read_fixture("bug3883_xr2-ct-214_nut.stp");
    ASSERT_EQ(nut.size(), 1u);
    const Read rn = convert(nut[0].shape);
    EXPECT_EQ(rn.f.code, "B");
    EXPECT_EQ(rn.f.name, "PL3*15");
    EXPECT_NEAR(rn.f.L, 20, 1e-6);

    // A bolt and a screw: a record or a refusal, never a kernel failure.
    for (const char* name : {"bug3883_xr2-ct-214_bolt.stp", "screw.step"}) {
        const QString p = testsupport::fixture(QStringLiteral("OCCT/data/step/") + QString::fromLatin1(name));
        if (p.isEmpty()) continue;
        for (const PartRec& rec : read_step(p)) {
            ASSERT_TRUE(rec.reject.isEmpty());
            try {
                const Found f = analyze(rec.shape);
                EXPECT_FALSE(f.code.isEmpty()) << name;
            } catch (const Reject& e) {
                EXPECT_FALSE(e.reason().isEmpty()) << name;
            }
        }
    }
}

// A HEB 300 (h 300, b 300, tw 11, tf 19, r 27) 6 m long with 60 holes of
// 22 mm: 30 in the web, 15 in each flange.
TopoDS_Shape heb300_with_holes() {
    const shapes::Outline o = shapes::i_section(300, 300, 11, 19);
    TopoDS_Shape s = shapes::extrude(o.pts, 6000, shapes::radii_at(o, 27));
    std::vector<TopoDS_Shape> tools;
    for (int k = 0; k < 30; ++k)
        tools.push_back(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(100 + 190 * k, -20, k % 2 ? 100 : 200), gp_Dir(0, 1, 0)), 11, 40).Shape());
    for (int k = 0; k < 15; ++k)
        for (double y : {-90.0, 90.0}) {
            const double x = 200 + 380 * k + (y > 0 ? 0 : 190);
            tools.push_back(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, -10), gp_Dir(0, 0, 1)), 11, 40).Shape());
            tools.push_back(BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, 270), gp_Dir(0, 0, 1)), 11, 40).Shape());
        }
    tools.resize(60);
    return shapes::solid(nc1_solid::cut(s, tools));
}

TEST(Pipeline, ALongBeamWithSixtyHolesInUnderTwoSeconds) {
    // Placed off the world axes, as in a model.
    const TopoDS_Shape beam = shapes::moved(heb300_with_holes(), gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 0.4,
                                            gp_Vec(1000, 2000, 3000));
    // The wall time of a loaded machine says little; the processor time
    // (all threads) bounds the wall time of an idle one.
    const auto t0 = std::chrono::steady_clock::now();
    const std::clock_t c0 = std::clock();
    const Read r = convert(beam);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = double(std::clock() - c0) / CLOCKS_PER_SEC;
    const double s = std::min(wall, cpu);
    EXPECT_EQ(r.f.code, "I");
    EXPECT_EQ(r.f.name, "HEB300");
    EXPECT_NEAR(r.f.L, 6000, 1e-6);
    EXPECT_NEAR(*r.f.extra.root_r, 27, 1e-9);
    ASSERT_TRUE(r.walls);
    EXPECT_EQ(r.walls->faces.keys(), (std::vector<QString>{"v", "o", "u"}));
    for (const auto& [f, fd] : r.walls->faces) EXPECT_EQ(fd.aks.size(), 1u) << f.toStdString();
    EXPECT_NEAR(r.canon->ext[0], 6000, 1e-6);
    EXPECT_LT(s, 2.0) << "recognised, placed and read in " << wall << " s (processor time " << cpu << " s)";
}

// The NC1 files that a built solid must read back as: code and header,
// outlines per face and holes. Runs once the NC1 solid builder can build
// parts (NC1 text -> solid).
TEST(Pipeline, ReadingIsTheInverseOfBuilding) {
    GTEST_SKIP() << "the NC1 solid builder does not build whole parts yet (walls, cutters, build); the files "
                    "dstv-rust/tests/data/P1.nc, P2663.nc, P1565.nc, P1728.nc, TOPSTEELCAD/test-files/dstv/U101.nc1, "
                    "T1.NC1, h5004.nc1, dstvparser/Examples/Slotted.nc and \"Rectangular tube.nc\" are to be built, "
                    "recognised, placed and read back here";
}

}  // namespace
