// Whole solids through build_solid: plates and sections with bevels, weld
// preparations, holes, slots, countersinks and cut-outs against their
// analytic volumes; root zones and slabs; the miss check; the entry's
// repair, fidelity and special-section paths.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>

#include "nc1/solid/solid.hpp"
#include "nc1/solid/tests/solid_spec_fixture.hpp"

namespace nc1_solid_assembly_test {

using namespace nc1::solid;
using namespace solid_fixture;

using nc1::interpreter::Bev;
using nc1::interpreter::Facet;
using nc1::interpreter::Facets;

namespace {

double nc1_solid_assembly_tand(double deg) { return std::tan(deg * std::numbers::pi / 180.0); }

nc1::interpreter::SpecHole nc1_solid_assembly_hole(const char* f, double x, double y, double d, const char* kind = "through", double depth = 0,
                        double angle = 0, double dx = 0, double dy = 0) {
    nc1::interpreter::SpecHole h;
    h.f = f;
    h.side = f;
    h.x = x;
    h.y = y;
    h.d = d;
    h.kind = kind;
    h.depth = depth;
    h.angle = angle;
    h.dx = dx;
    h.dy = dy;
    return h;
}

// A 100 x 50 plate of thickness 10 (face v: x 0..100, s 0..50).
nc1::interpreter::SolidSpec plate() { return section("B", 100, 50, 10, 0, 0); }

void expect_sound(const Built& b, double want, double rel = 1e-6) {
    EXPECT_TRUE(is_valid(b.shape));
    EXPECT_EQ(solids_of(b.shape).size(), 1u);
    EXPECT_NEAR(volume(b.shape), want, rel * want);
    EXPECT_FALSE(b.info.fidelity_error) << b.info.fidelity_error->toStdString();
    ASSERT_TRUE(b.info.fidelity_skipped);
    EXPECT_TRUE(b.info.fidelity_skipped->isEmpty());
    for (const auto& [f, pr] : b.info.fidelity)
        EXPECT_NEAR(pr.second, pr.first, 1e-6 * std::max(1.0, pr.first)) << f.toStdString();
}

TEST(Nc1SolidAssembly, PlatesAgainstTheirAnalyticVolumes) {
    struct Case {
        const char* what;
        std::function<void(nc1::interpreter::SolidSpec&)> edit;
        double volume;
        int cutters;
    };
    const double box = 100 * 50 * 10;
    const Case cases[] = {
        {"plain", [](nc1::interpreter::SolidSpec&) {}, box, 0},
        {"end edge bevelled 30",
         [](nc1::interpreter::SolidSpec& s) { s.faces.at("v").ak[1].bev = nc1::interpreter::plain_bevel(30); },
         box - 0.5 * 100 * nc1_solid_assembly_tand(30) * 50, 0},
        {"end edge bevelled -30",
         [](nc1::interpreter::SolidSpec& s) { s.faces.at("v").ak[1].bev = nc1::interpreter::plain_bevel(-30); },
         box - 0.5 * 100 * nc1_solid_assembly_tand(30) * 50, 0},
        {"two facets 30/4 and -45/6",
         [](nc1::interpreter::SolidSpec& s) {
             s.faces.at("v").ak[1].bev = Bev{-45, Facets{Facet{30, 4}, Facet{-45, 6}}, 10};
         },
         box - (0.5 * 16 * nc1_solid_assembly_tand(30) + 0.5 * 16) * 50, 0},
        {"round hole d 18",
         [](nc1::interpreter::SolidSpec& s) { s.holes.push_back(nc1_solid_assembly_hole("v", 40, 25, 18)); },
         box - std::numbers::pi * 81 * 10, 1},
        {"slot d 18 + 20 along x",
         [](nc1::interpreter::SolidSpec& s) {
             s.holes.push_back(nc1_solid_assembly_hole("v", 30, 25, 18, "slot", 0, 0, 20, 0));
         },
         box - (std::numbers::pi * 81 + 18 * 20) * 10, 1},
        {"slot of no length is round",
         [](nc1::interpreter::SolidSpec& s) {
             s.holes.push_back(nc1_solid_assembly_hole("v", 30, 25, 18, "slot", 0, 0, 0, 5e-7));
         },
         box - std::numbers::pi * 81 * 10, 1},
        // The cone from 9 to 6 over its depth, then the bore of 6 through.
        {"countersink 90 deg depth 3",
         [](nc1::interpreter::SolidSpec& s) {
             s.holes.push_back(nc1_solid_assembly_hole("v", 40, 25, 18, "countersink", 3, 90));
         },
         box - std::numbers::pi * 3 / 3 * (81 + 54 + 36) - std::numbers::pi * 36 * 7, 1},
        // Over the hole of its own row, that hole is its bore.
        {"countersink over its hole",
         [](nc1::interpreter::SolidSpec& s) {
             s.holes.push_back(nc1_solid_assembly_hole("v", 40, 25, 18, "countersink", 3, 90));
             s.holes.push_back(nc1_solid_assembly_hole("v", 40, 25, 12));
         },
         box - std::numbers::pi * 3 / 3 * (81 + 54 + 36) - std::numbers::pi * 36 * 7, 2},
        {"countersink closing before its depth",
         [](nc1::interpreter::SolidSpec& s) {
             s.holes.push_back(nc1_solid_assembly_hole("v", 40, 25, 6, "countersink", 8, 90));
         },
         box - std::numbers::pi * 3 / 3 * 9, 1},
        {"blind hole d 10 depth 4",
         [](nc1::interpreter::SolidSpec& s) {
             s.holes.push_back(nc1_solid_assembly_hole("v", 40, 25, 10, "blind", 4));
         },
         box - std::numbers::pi * 25 * 4, 1},
        {"inner contour 20 x 10 with a round end",
         [](nc1::interpreter::SolidSpec& s) {
             s.faces.at("v").ik.push_back({pt(60, 20), pt(80, 20, 5), pt(80, 30), pt(60, 30)});
         },
         box - (20 * 10 + std::numbers::pi * 25 / 2) * 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nc1::interpreter::SolidSpec s = plate();
        c.edit(s);
        const Built b = build_solid(s);
        expect_sound(b, c.volume);
        EXPECT_EQ(b.info.cutters, c.cutters);
        EXPECT_TRUE(b.info.missed_cutters.isEmpty());
        EXPECT_TRUE(b.info.notes.isEmpty()) << b.info.notes.join("\n").toStdString();
    }
}

TEST(Nc1SolidAssembly, OneIntersectionMeasuresEveryCutter) {
    // A plate and cutters of every kind of contact: through, overlapping a
    // neighbour, a pocket inside, outside, grazing the edge, containing a
    // corner.
    const TopoDS_Shape part = box(0, 100, 0, 10, 0, 50);
    const auto cyl = [](double x, double z, double r, double y0 = -1, double y1 = 11) {
        return kernel_guard([&] {
            return TopoDS_Shape(
                BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y0, z), gp_Dir(0, 1, 0)), r, y1 - y0).Shape());
        });
    };
    const std::vector<TopoDS_Shape> cutters{
        cyl(20, 25, 5),          cyl(26, 25, 5),           cyl(60, 25, 3, 2, 8),  cyl(200, 25, 5),
        cyl(50, -5 + 1e-4, 5),   box(95, 105, -1, 11, 45, 55),
    };
    const CutMeasure cm = cut_measured(part, cutters, true);
    ASSERT_EQ(cm.common.size(), cutters.size());
    for (size_t k = 0; k < cutters.size(); ++k) {
        ASSERT_TRUE(cm.common[k]) << k;
        EXPECT_NEAR(*cm.common[k], volume(common(part, cutters[k])), 1e-6) << k;
    }
    EXPECT_NEAR(volume(cm.shape), volume(cut(part, cutters)), 1e-6);
    EXPECT_TRUE(is_valid(cm.shape));
    // Unmeasured: the subtraction alone.
    const CutMeasure plain = cut_measured(part, cutters, false);
    EXPECT_FALSE(plain.common[0]);
    EXPECT_NEAR(volume(plain.shape), volume(cm.shape), 1e-6);

    // Many cutters, whose shared cells are measured side by side: a row of
    // through holes in a long plate, every third one overlapping its
    // neighbour, every fifth one beside the plate. Each cutter's share
    // against its own intersection, and against the hand figure where the
    // hole stands alone through the 10 mm.
    const TopoDS_Shape bar = box(0, 1000, 0, 10, 0, 50);
    std::vector<TopoDS_Shape> row;
    std::vector<double> alone;  // the hand figure, or -1 where holes overlap
    for (int k = 0; k < 40; ++k) {
        const double x = 20.0 + k * 24.0;
        if (k % 5 == 4) {
            row.push_back(cyl(x, 80, 4));  // beyond the plate's 50
            alone.push_back(0.0);
        } else if (k % 3 == 2) {
            row.push_back(cyl(x - 20.0, 25, 4));  // 4 mm from the hole before
            alone.push_back(-1.0);
        } else {
            row.push_back(cyl(x, 25, 4));
            alone.push_back(std::numbers::pi * 16 * 10);
        }
    }
    const CutMeasure many = cut_measured(bar, row, true);
    ASSERT_EQ(many.common.size(), row.size());
    for (size_t k = 0; k < row.size(); ++k) {
        ASSERT_TRUE(many.common[k]) << k;
        EXPECT_NEAR(*many.common[k], volume(common(bar, row[k])), 1e-6) << k;
        if (alone[k] >= 0) EXPECT_NEAR(*many.common[k], alone[k], 1e-6 * (1 + alone[k])) << k;
    }
    EXPECT_NEAR(volume(many.shape), volume(cut(bar, row)), 1e-6);

    // Per object over one intersection, objects that overlap each other
    // (a piece in both counts for both).
    const std::vector<TopoDS_Shape> objects{box(0, 60, 0, 10, 0, 50), box(40, 100, 0, 10, 0, 50)};
    const std::vector<TopoDS_Shape> tools{cyl(50, 25, 5), cyl(10, 25, 5)};
    const auto cuts = each_volume(Bop::Cut, objects, tools);
    ASSERT_TRUE(cuts);
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_NEAR((*cuts)[i], volume(cut(objects[i], tools)), 1e-6) << i;
    const auto commons = each_volume(Bop::Common, objects, std::span<const TopoDS_Shape>(&part, 1));
    ASSERT_TRUE(commons);
    for (size_t i = 0; i < objects.size(); ++i) EXPECT_NEAR((*commons)[i], 30000.0, 1e-6) << i;
}

TEST(Nc1SolidAssembly, MissedCuttersAndTheirLabels) {
    nc1::interpreter::SolidSpec s = plate();
    s.holes.push_back(nc1_solid_assembly_hole("v", 12, 12.5, 18));
    s.holes.push_back(nc1_solid_assembly_hole("v", 500, 25, 10));      // beyond the plate
    s.holes.push_back(nc1_solid_assembly_hole("v", 1e-5, 1234567, 1));  // far off, in exponent notation
    s.holes.push_back(nc1_solid_assembly_hole("o", 50, 25, 10));       // a face without a wall
    const Built b = build_solid(s);
    EXPECT_EQ(b.info.cutters, 3);
    EXPECT_EQ(b.info.missed_cutters, (QStringList{"BO v x=500 y=25 d=10", "BO v x=1e-05 y=1.23457e+06 d=1"}));
    EXPECT_NEAR(volume(b.shape), 50000 - std::numbers::pi * 81 * 10, 1e-6 * 50000);

    // The miss check runs for up to 250 cutters: 250 holes, one of them off
    // the plate, against 251.
    for (int count : {250, 251}) {
        nc1::interpreter::SolidSpec m = section("B", 2600, 100, 5, 0, 0);
        for (int k = 0; k < count - 1; ++k) m.holes.push_back(nc1_solid_assembly_hole("v", 5 + 10.0 * (k / 2), k % 2 ? 75 : 25, 4));
        m.holes.push_back(nc1_solid_assembly_hole("v", 5000, 50, 4));
        const Built mb = build_solid(m);
        EXPECT_EQ(mb.info.cutters, count);
        EXPECT_EQ(mb.info.missed_cutters.size(), count <= 250 ? 1 : 0) << count;
        EXPECT_NEAR(volume(mb.shape), 2600 * 100 * 5 - (count - 1) * std::numbers::pi * 4 * 5, 1e-6 * 1.3e6) << count;
    }
}

// The largest distance between the boundaries of two solids, both ways:
// from the ends and three inner points of every edge of either to the
// other's faces.
double largest_distance(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    return kernel_guard([&]() -> double {
        double worst = 0.0;
        for (const auto& [from, to] : {std::pair(&a, &b), std::pair(&b, &a)}) {
            BRep_Builder bb;
            TopoDS_Compound skin;
            bb.MakeCompound(skin);
            for (TopExp_Explorer ex(*to, TopAbs_FACE); ex.More(); ex.Next()) bb.Add(skin, ex.Current());
            BRepExtrema_DistShapeShape dist;
            dist.LoadS2(skin);
            for (TopExp_Explorer ex(*from, TopAbs_EDGE); ex.More(); ex.Next()) {
                const BRepAdaptor_Curve c(TopoDS::Edge(ex.Current()));
                for (int k = 0; k <= 4; ++k) {
                    dist.LoadS1(BRepBuilderAPI_MakeVertex(
                                    c.Value(c.FirstParameter() + (c.LastParameter() - c.FirstParameter()) * k / 4))
                                    .Vertex());
                    dist.Perform();
                    if (!dist.IsDone()) return INFINITY;
                    worst = std::max(worst, dist.Value());
                }
            }
        }
        return worst;
    });
}

// A root zone between two plain walls is the box of their intervals: the
// part so built is the part whose every zone piece is cut by the two
// intersections, on the rolled sections with zones (I, U, L, RHS), plain
// and with holes through a flange across its root zone and through the web.
TEST(Nc1SolidAssembly, RootZonesOfPlainWallsAreTheBoxOfTheirIntervals) {
    struct Case {
        const char* what;
        nc1::interpreter::SolidSpec spec;
        bool boxes;  // every zone between two box walls
    };
    nc1::interpreter::SolidSpec holed = section("I", 1000, 300, 150, 10.7, 7.1, 15);
    holed.holes = {nc1_solid_assembly_hole("o", 500, 55, 22), nc1_solid_assembly_hole("u", 500, 95, 22),
                   nc1_solid_assembly_hole("v", 300, 150, 22)};
    nc1::interpreter::SolidSpec bevelled = section("I", 1000, 300, 150, 10.7, 7.1, 15);
    bevelled.faces.at("o").ak[1].bev = nc1::interpreter::plain_bevel(30);
    const Case cases[] = {
        {"I", section("I", 1000, 300, 150, 10.7, 7.1, 15), true}, {"U", section("U", 1000, 200, 80, 11, 6, 13), true},
        {"L", section("L", 1000, 100, 100, 10, 10, 12), true},    {"RHS", section("M", 1000, 200, 100, 8, 8, 16), true},
        {"I with holes across a root zone", holed, true},         {"I with a bevelled flange end", bevelled, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nc1::interpreter::SolidSpec walls = c.spec;
        SolidBuilder probe(walls);
        const std::vector<RootZone> zs = probe.zones();
        ASSERT_FALSE(zs.empty());
        bool all_boxes = true;
        for (const RootZone& z : zs)
            for (const QString& f : {z.fa, z.fb}) {
                const auto [ta, tb] = probe.ext.at(f);
                all_boxes = all_boxes && box_of(probe.wall_union(f, ta, tb));
            }
        EXPECT_EQ(all_boxes, c.boxes);

        nc1::interpreter::SolidSpec as_boxes = c.spec, by_booleans = c.spec;
        SolidBuilder fast(as_boxes), slow(by_booleans);
        slow.zone_boxes = false;
        const Built got = fast.build(), want = slow.build();
        EXPECT_TRUE(is_valid(got.shape));
        EXPECT_EQ(solids_of(got.shape).size(), solids_of(want.shape).size());
        EXPECT_NEAR(volume(got.shape), volume(want.shape), 1e-6 * volume(want.shape));
        EXPECT_LT(largest_distance(got.shape, want.shape), 1e-6);
        EXPECT_EQ(got.info.cutters, want.info.cutters);
        EXPECT_EQ(got.info.missed_cutters, want.info.missed_cutters);
    }
}

}  // namespace

}  // namespace nc1_solid_assembly_test
