// The hole census of a model solid, on solids made here: whole and split
// holes, coaxial holes, partial turns, slots, the radius limit, root
// fillets along the member axis and countersink cones.

#include <gtest/gtest.h>

#include <numbers>

#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>

#include "step2nc1/judge/judge.hpp"
#include "step2nc1/tests/shapes.hpp"

namespace {

using step2nc1::judge::HoleCensus;
using step2nc1::judge::step_census;
using step2nc1::judge::step_hole_estimate;

// A wedge of a vertical cylinder: `deg` degrees of it from angle a0 about
// (x, y), through a plate of thickness t. The angle a0 also places the
// face's seam, so that a half left by a boolean stays one face.
TopoDS_Shape wedge(double x, double y, double R, double deg, double a0 = 0.0, double t = 10,
                   gp_Dir axis = gp_Dir(0, 0, 1)) {
    const gp_Dir xd(std::cos(a0), std::sin(a0), 0);
    const bool down = axis.Z() < 0;
    return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, down ? t + 1 : -1), axis, xd), R, t + 2, deg * std::numbers::pi / 180).Shape();
}

TopoDS_Shape plate_cut(std::vector<TopoDS_Shape> tools, double L = 1000, double W = 400, double t = 10) {
    TopoDS_Shape s = shapes::box(0, 0, 0, L, W, t);
    for (const auto& tool : tools) s = shapes::solid(shapes::cut(s, tool));
    return s;
}

// A countersink: a cone widening to the top face of the plate, and the
// hole below it; `halves` cuts the cone as two 180 degree wedges.
TopoDS_Shape countersunk(bool halves) {
    const double t = 10;
    std::vector<TopoDS_Shape> tools{shapes::zcyl(300, 100, 9, -1, t + 1)};
    if (!halves) {
        tools.push_back(BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(300, 100, t - 5), gp_Dir(0, 0, 1)), 9, 15, 6).Shape());
    } else {
        for (double a0 : {0.0, std::numbers::pi})
            tools.push_back(BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(300, 100, t - 5), gp_Dir(0, 0, 1), gp_Dir(std::cos(a0), std::sin(a0), 0)),
                                                 9, 15, 6, std::numbers::pi)
                                .Shape());
    }
    return plate_cut(tools);
}

TEST(JudgeCensus, HolesOfSyntheticSolids) {
    // A U channel with its two flanges at z 0..10 and 90..100, for holes
    // through both flanges on one axis line.
    const TopoDS_Shape channel = shapes::solid(shapes::fuse2(
        shapes::fuse2(shapes::box(0, 0, 0, 1000, 200, 10), shapes::box(0, 0, 90, 1000, 200, 100)),
        shapes::box(0, 0, 0, 1000, 10, 100)));
    const shapes::Outline ipe = shapes::i_section(200, 100, 5.6, 8.5);
    const TopoDS_Shape beam = shapes::extrude(ipe.pts, 2000, shapes::radii_at(ipe, 12));

    struct Case {
        const char* what;
        TopoDS_Shape shape;
        bool plate_like;
        HoleCensus census;
        int estimate;
    } cases[] = {
        {"no cylinder", shapes::box(0, 0, 0, 100, 50, 10), false, {}, 0},
        {"one whole hole", shapes::plate(1000, 400, 10, {{500, 100, 22}}), false, {{22}, 0, 0}, 1},
        {"one hole as two halves", plate_cut({wedge(500, 100, 11, 180, 0), wedge(500, 100, 11, 180, std::numbers::pi)}), false,
         {{22}, 0, 0}, 1},
        {"coaxial holes in both flanges", shapes::solid(shapes::cut(channel, shapes::zcyl(500, 100, 11, -1, 101))),
         false, {{22, 22}, 0, 0}, 2},
        {"a hole and a coaxial bore of another radius",
         plate_cut({shapes::zcyl(500, 100, 11, -1, 11), shapes::zcyl(500, 100, 15, 5, 11)}), false, {{30, 22}, 0, 0}, 2},  // in the order the faces are met
        {"345 degrees are a hole", plate_cut({wedge(500, 100, 11, 345)}), false, {{22}, 0, 0}, 0},
        {"339 degrees are not", plate_cut({wedge(500, 100, 11, 339)}), false, {{}, 1, 0}, 0},
        {"a slot of two half cylinders",
         plate_cut({shapes::fuse2(shapes::fuse2(wedge(400, 100, 11, 360, std::numbers::pi / 2), wedge(440, 100, 11, 360, std::numbers::pi / 2)),
                                  shapes::box(400, 89, -1, 440, 111, 11))}),
         false, {{}, 2, 0}, 1},
        {"R 150 counts", shapes::plate(1000, 400, 10, {{500, 200, 300}}), false, {{300}, 0, 0}, 0},
        {"R 150.01 does not", shapes::plate(1000, 400, 10, {{500, 200, 300.02}}), false, {{}, 0, 0}, 0},
        {"root fillets along the member axis", beam, false, {{}, 0, 0}, 0},
        {"root fillets of a plate-like part", beam, true, {{}, 4, 0}, 0},
        {"a countersink cone", countersunk(false), false, {{18}, 0, 1}, 1},
        {"a countersink split in two", countersunk(true), false, {{18}, 0, 0}, 1},
        // Convex faces are never holes: a shaft, and the chamfer cone of a bar.
        {"a shaft", shapes::xtube(20, 0, 100), true, {{}, 0, 0}, 1},
        {"a chamfered bar end",
         BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)), 20, 15, 5).Shape(), true, {{}, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        const HoleCensus got = step_census(c.shape, c.plate_like);
        EXPECT_EQ(got.holes_full, c.census.holes_full) << c.what;
        EXPECT_EQ(got.part, c.census.part) << c.what;
        EXPECT_EQ(got.cones, c.census.cones) << c.what;
        EXPECT_EQ(step_hole_estimate(c.shape), c.estimate) << c.what;
    }
}

TEST(JudgeCensus, HalvesOfOneHoleStayOneGroupDespiteAxisNoise) {
    // The two halves of one hole whose axes differ only by a tilt of 1e-12:
    // one leans to -x, the other to +x, so a sign test on the raw x
    // component would turn one of them round and split the hole in two.
    const TopoDS_Shape s = plate_cut({wedge(500, 100, 11, 180, 0, 10, gp_Dir(-1e-12, 0, 1)),
                                      wedge(500, 100, 11, 180, std::numbers::pi, 10, gp_Dir(1e-12, 0, 1))});
    const HoleCensus c = step_census(s, false);
    EXPECT_EQ(c.holes_full, std::vector<double>{22});
    EXPECT_EQ(c.part, 0);
}

}  // namespace
