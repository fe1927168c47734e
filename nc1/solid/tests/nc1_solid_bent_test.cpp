// Bent part solids: placement on the bent axis, the swept tube body, the
// bend-zone cylinders and piece solids, and hand-made NC1 files of folded
// plates and bent tubes through the SolidSpec builder into the solid,
// against analytic volumes and the same parts built straight.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <cmath>
#include <limits>
#include <numbers>

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <TopExp.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>

#include "nc1/plate_bend.hpp"
#include "nc1/solid/bent.hpp"
#include "nc1/solid/bent_detail.hpp"
#include "nc1/solid/tube.hpp"
#include "nc1/builder/builder.hpp"
#include "nc1/tube/tube.hpp"
#include "nc1/solid/tests/bent_nc1_texts.hpp"
#include "nc1/solid/solid_detail.hpp"

namespace nc1_solid_bent_test {

using namespace nc1::solid;
using namespace bent_texts;

using nc1::BendPath;
using nc1::seg_arc;
using nc1::seg_joint;
using nc1::seg_straight;

namespace {

std::string refusal(const std::function<void()>& f) {
    try {
        f();
    } catch (const BuildError& e) {
        return e.what();
    }
    return "(no refusal)";
}

void expect_one_valid_solid(const TopoDS_Shape& s, const std::string& what) {
    EXPECT_EQ(solids_of(s).size(), 1u) << what;
    EXPECT_TRUE(is_valid(s)) << what;
    EXPECT_GT(volume(s), 0.0) << what;
}

std::array<double, 6> nc1_solid_bent_bbox(const TopoDS_Shape& s) {
    Bnd_Box b;
    BRepBndLib::AddOptimal(s, b, false, false);
    double x0, y0, z0, x1, y1, z1;
    b.Get(x0, y0, z0, x1, y1, z1);
    return {x0, y0, z0, x1, y1, z1};
}

gp_Pnt moved(const gp_Pnt& p, const BendPath& path, double s, const QString& axis) {
    const TopoDS_Shape v = _move_to_axis(BRepBuilderAPI_MakeVertex(p).Vertex(), path, s, axis);
    return BRep_Tool::Pnt(TopoDS::Vertex(v));
}

double dist_to(const TopoDS_Shape& s, const gp_Pnt& p) {
    BRepExtrema_DistShapeShape d(BRepBuilderAPI_MakeVertex(p).Vertex(), s);
    return d.Value();
}

// A path: 100 straight, a left quarter turn of centre-line radius 50, 100
// straight.
BendPath quarter_path() {
    BendPath p;
    const double a = 50 * std::numbers::pi / 2;
    p.segs = {seg_straight(0, 100, 0, 0, 0), seg_arc(100, 100 + a, 100, 0, 0, 1, 50),
              seg_straight(100 + a, 200 + a, 150, 50, std::numbers::pi / 2)};
    p.L = 200 + a;
    return p;
}

// ---------------------------------------------------------------------------
// Placement on the bent axis

TEST(BentAxis, ShapesMoveRigidlyWithTheCentreLine) {
    const BendPath path = quarter_path();
    const double a = 50 * std::numbers::pi / 2;
    struct Case {
        const char* name;
        gp_Pnt p;
        double s;
        const char* axis;
        gp_Pnt want;
    };
    const Case cases[] = {
        {"start stays", gp_Pnt(3, 4, 5), 0, "x", gp_Pnt(3, 4, 5)},
        {"first run stays", gp_Pnt(60, -2, 7), 50, "x", gp_Pnt(60, -2, 7)},
        // Heading 90 deg at (150, 50 + 20): (s + u, v, z) -> (X - v, Y + u, z).
        {"after the turn", gp_Pnt(120 + a + 3, 2, 9), 120 + a, "x", gp_Pnt(150 - 2, 70 + 3, 9)},
        // Beyond the end the last tangent carries on.
        {"beyond the end", gp_Pnt(250 + a, 0, 0), 250 + a, "x", gp_Pnt(150, 200, 0)},
        // The middle of the arc: heading 45 deg, on the circle about (100, 50).
        {"on the arc", gp_Pnt(100 + a / 2, 0, 1), 100 + a / 2, "x",
         gp_Pnt(100 + 50 * std::sin(std::numbers::pi / 4), 50 - 50 * std::cos(std::numbers::pi / 4), 1)},
        // Axis "y": s along z, the path in the z-y plane, x unchanged.
        {"axis y", gp_Pnt(7, 2, 120 + a + 3), 120 + a, "y", gp_Pnt(7, 70 + 3, 150 - 2)},
        {"axis y start", gp_Pnt(7, 2, 3), 0, "y", gp_Pnt(7, 2, 3)},
    };
    for (const Case& c : cases) {
        const gp_Pnt got = moved(c.p, path, c.s, c.axis);
        EXPECT_NEAR(got.Distance(c.want), 0.0, 1e-9) << c.name << ": " << got.X() << " " << got.Y() << " " << got.Z();
    }
}

// ---------------------------------------------------------------------------
// The swept tube body

TEST(SweptTube, BodiesKeepTheAnnulusTimesTheCentreLine) {
    const double R = 20, t = 2, A = std::numbers::pi * (R * R - (R - t) * (R - t));
    const double Rc = 60, q = Rc * std::numbers::pi / 2;
    BendPath one;
    one.segs = {seg_straight(0, 300, 0, 0, 0)};
    one.L = 300;
    BendPath arc_first;  // a quarter turn to the right, then straight
    arc_first.segs = {seg_arc(0, q, 0, 0, 0, -1, Rc), seg_straight(q, q + 100, Rc, -Rc, -std::numbers::pi / 2)};
    arc_first.L = q + 100;
    BendPath arc_last;  // 100 along x, then a quarter turn to the left
    arc_last.segs = {seg_straight(0, 100, 0, 0, 0), seg_arc(100, 100 + q, 100, 0, 0, 1, Rc)};
    arc_last.L = 100 + q;
    BendPath joint;  // 100 along x, a sharp 90 deg left turn at (100, 0), 100 along y
    joint.segs = {seg_straight(0, 100, 0, 0, 0), seg_joint(100, 100, 0, 0, std::numbers::pi / 2),
                  seg_straight(100, 200, 100, 0, std::numbers::pi / 2)};
    joint.L = 200;
    BendPath u_shape;  // two left quarter turns with a straight of no length between them
    u_shape.segs = {seg_straight(0, 200, 0, 0, 0), seg_arc(200, 200 + q, 200, 0, 0, 1, Rc),
                    seg_straight(200 + q, 200 + q, 200 + Rc, Rc, std::numbers::pi / 2),
                    seg_arc(200 + q, 200 + 2 * q, 200 + Rc, Rc, std::numbers::pi / 2, 1, Rc),
                    seg_straight(200 + 2 * q, 400 + 2 * q, 200, 2 * Rc, std::numbers::pi)};
    u_shape.L = 400 + 2 * q;
    struct Case {
        const char* name;
        const BendPath* path;
        double t;
        double ext0, ext1;
        double want;
    };
    const Case cases[] = {
        {"one straight piece", &one, t, 0, 0, A * 300},
        {"extended straight ends", &one, t, 15, 25, A * 340},
        {"lead-in before a first arc", &arc_first, t, 30, 0, A * (q + 130)},
        {"lead-out after a last arc", &arc_last, t, 0, 20, A * (arc_last.L + 20)},
        {"sharp joint", &joint, t, 0, 0, A * 200},  // mitred: the bisecting plane keeps the length
        {"U shape keeps its far leg", &u_shape, t, 40, 40, A * (u_shape.L + 80)},
        {"round bar", &arc_first, R, 0, 10, std::numbers::pi * R * R * (q + 110)},
    };
    for (const Case& c : cases) {
        const TopoDS_Shape body = _bent_base(*c.path, R, c.t, c.ext0, c.ext1);
        expect_one_valid_solid(body, c.name);
        EXPECT_NEAR(volume(body), c.want, 2e-6 * c.want) << c.name;
    }
    // The lead-in lies on the start tangent before the origin.
    const std::array<double, 6> bb = nc1_solid_bent_bbox(_bent_base(arc_first, R, t, 30, 0));
    EXPECT_NEAR(bb[0], -30, 1e-6);
    EXPECT_NEAR(bb[5], 2 * R, 1e-6);
    // The sharp joint: both legs end in the bisecting plane, nothing beyond.
    const std::array<double, 6> bj = nc1_solid_bent_bbox(_bent_base(joint, R, t, 0, 0));
    EXPECT_NEAR(bj[3], 100 + R, 1e-6);
    EXPECT_NEAR(bj[1], -R, 1e-6);

    // Primitives: the half box ignores a vertical component of its normal,
    // and a zero direction is the kernel's own refusal.
    const std::array<double, 6> hb = nc1_solid_bent_bbox(_half_box(Vec3(10, 0, 5), Vec3(1, 0, 3), 50));
    EXPECT_NEAR(hb[0], 10, 1e-6);
    EXPECT_NEAR(hb[3], 60, 1e-6);
    EXPECT_NEAR(hb[2], -45, 1e-6);
    try {
        _annulus(Vec3(0, 0, 0), Vec3(0, 0, 0), 10, 5);
        ADD_FAILURE() << "no refusal";
    } catch (const KernelError& e) {
        EXPECT_EQ(e.type_name(), "Standard_ConstructionError");
    }
    BendPath empty;
    EXPECT_EQ(refusal([&] { _bent_base(empty, R, t, 0, 0); }), "bent tube: empty centre line");
}

// ---------------------------------------------------------------------------
// Bend zone cylinders and piece solids

nc1::Segment zone_arc(double sg = 1) { return seg_arc(100, 100 + 10 * std::numbers::pi / 2, 100, 0, 0, sg, 10); }

TEST(BendZone, FrameMapsTheZonePlaneOntoBothCylinders) {
    const double t = 2, q = 5 * std::numbers::pi;
    struct Case {
        const char* axis;
        double sg;
        double u0, k;
        gp_Pnt a_start, b_start, a_quarter;  // (100, 5) on sa and sb, (100 + 5 pi, 5) on sa
    };
    const Case cases[] = {
        {"x", 1, -std::numbers::pi / 2, 0.1, gp_Pnt(100, -1, 5), gp_Pnt(100, 1, 5), gp_Pnt(111, 10, 5)},
        {"y", 1, std::numbers::pi / 2, -0.1, gp_Pnt(5, -1, 100), gp_Pnt(5, 1, 100), gp_Pnt(5, 10, 111)},
        // A right turn: the centre on the right, face v (depth 0) inside.
        {"x", -1, std::numbers::pi / 2, -0.1, gp_Pnt(100, -1, 5), gp_Pnt(100, 1, 5), gp_Pnt(109, -10, 5)},
    };
    for (const Case& c : cases) {
        const ZoneFrame zf = zone_frame(zone_arc(c.sg), c.axis, t);
        const std::string what = std::string(c.axis) + (c.sg > 0 ? " left" : " right");
        EXPECT_NEAR(zf.u0, c.u0, 1e-12) << what;
        EXPECT_NEAR(zf.k, c.k, 1e-12) << what;
        EXPECT_NEAR(zf.sa->Radius(), 10 + c.sg * t / 2, 1e-12) << what;
        EXPECT_NEAR(surf_pt(zf, zf.sa, 100, 5).Distance(c.a_start), 0, 1e-9) << what;
        EXPECT_NEAR(surf_pt(zf, zf.sb, 100, 5).Distance(c.b_start), 0, 1e-9) << what;
        EXPECT_NEAR(surf_pt(zf, zf.sa, 100 + q, 5).Distance(c.a_quarter), 0, 1e-9) << what;

        // Edges on the cylinder pass through the images of their start, end
        // and middle points: lines across, along and slanted, arcs both ways.
        const auto arc = [](double cx, double cy, double r, double a0, double a1, bool ccw) {
            Edge2D e;
            e.type = 'A';
            e.start = {cx + r * std::cos(a0), cy + r * std::sin(a0)};
            e.end = {cx + r * std::cos(a1), cy + r * std::sin(a1)};
            e.circle = Circle2D{cx, cy, r, ccw};
            return e;
        };
        const Edge2D edges[] = {
            edge_2d({101, 0, 0}, {101, 30, 0}),
            edge_2d({101, 30, 0}, {114, 30, 0}),
            edge_2d({102, 3, 0}, {113, 25, 0}),
            arc(107, 10, 4, -std::numbers::pi / 2, std::numbers::pi / 2, true),
            arc(107, 10, 4, -std::numbers::pi / 2, std::numbers::pi / 2, false),
            arc(107, 10, 5, 0, 1.5 * std::numbers::pi, true),
        };
        for (const Edge2D& e : edges) {
            for (const auto& surf : {zf.sa, zf.sb}) {
                const TopoDS_Edge edge = zone_edge(zf, e, surf);
                TopoDS_Vertex v0, v1;
                TopExp::Vertices(edge, v0, v1, true);
                const XY mid = e.circle ? _arc_mid(e.start, e.end, *e.circle)
                                        : XY{(e.start.x + e.end.x) / 2, (e.start.y + e.end.y) / 2};
                EXPECT_NEAR(BRep_Tool::Pnt(v0).Distance(surf_pt(zf, surf, e.start.x, e.start.y)), 0, 1e-7) << what;
                EXPECT_NEAR(BRep_Tool::Pnt(v1).Distance(surf_pt(zf, surf, e.end.x, e.end.y)), 0, 1e-7) << what;
                EXPECT_NEAR(dist_to(edge, surf_pt(zf, surf, mid.x, mid.y)), 0, 1e-6) << what << " " << e.type;
            }
        }
    }
}

TEST(BendZone, PieceSolidsHoldTheirDevelopedAreaTimesTheThickness) {
    const double t = 2, z1 = 100 + 5 * std::numbers::pi;
    using Outline = std::vector<Edge2D>;
    const auto poly = [](std::vector<XY> p) {
        Outline out;
        for (size_t i = 0; i < p.size(); ++i)
            out.push_back(edge_2d({p[i].x, p[i].y, 0}, {p[(i + 1) % p.size()].x, p[(i + 1) % p.size()].y, 0}));
        return out;
    };
    const Outline square = poly({{100, 0}, {z1, 0}, {z1, 40}, {100, 40}});
    const Outline slanted = poly({{100, 0}, {z1, 10}, {z1, 50}, {100, 40}});
    // A strip with a half disc of radius 6 on its far side.
    Outline bump = poly({{100, 0}, {z1, 0}, {z1, 20}, {114, 20}, {102, 20}, {100, 20}});
    bump[3] = Edge2D{'A', {114, 20}, {102, 20}, Circle2D{108, 20, 6, true}};
    struct Case {
        const char* name;
        const Outline* outline;
        double area;
        double rel;
    };
    const Case cases[] = {
        {"square", &square, 40 * 5 * std::numbers::pi, 1e-7},
        {"slanted", &slanted, 40 * 5 * std::numbers::pi, 1e-7},
        {"half disc", &bump, 20 * 5 * std::numbers::pi + std::numbers::pi * 18, 1e-3},
    };
    for (const char* axis : {"x", "y"}) {
        for (const double sg : {1.0, -1.0}) {
            const ZoneFrame zf = zone_frame(zone_arc(sg), axis, t);
            for (const Case& c : cases) {
                std::vector<std::pair<Edge2D, Edge2D>> pairs;
                for (const Edge2D& e : *c.outline) pairs.emplace_back(e, e);
                const std::string what = std::string(c.name) + " " + axis + (sg > 0 ? " left" : " right");
                const TopoDS_Solid so = zone_piece_solid(zf, pairs);
                expect_one_valid_solid(so, what);
                // Measured with an adaptive integration: the default one is
                // off by 0.07 % on the curved walls of the half disc.
                GProp_GProps fine;
                BRepGProp::VolumeProperties(so, fine, 1e-9);
                EXPECT_NEAR(fine.Mass(), c.area * t, 1e-8 * c.area * t) << what;
                EXPECT_NEAR(volume(so), c.area * t, c.rel * c.area * t) << what;
            }
        }
    }
}

// ---------------------------------------------------------------------------
// Folded plates from NC1 files

// A 400 x 200 x 10 plate bent 90 deg with inner radius 10 across x at 200,
// or across y at 100.
const QString kAcrossX = "KA\n" + ka_row(200, 0, 200, 200, 90);
const QString kAcrossY = "KA\n" + ka_row(0, 100, 400, 100, -90);

TEST(BentPlateFiles, PlainBlanksKeepTheBlankVolume) {
    struct Case {
        const char* name;
        QString blocks;
        const char* axis;
        double holes;  // mm3 removed by the holes
        double rel;    // tolerance against the flat plate
    };
    const double r10 = std::numbers::pi * 100 * 10, r6 = std::numbers::pi * 36 * 10;
    const Case cases[] = {
        {"one bend across x", rect(400, 200) + kAcrossX, "x", 0, 1e-9},
        {"one bend across y", rect(400, 200) + kAcrossY, "y", 0, 1e-9},
        {"sharp bend", rect(400, 200) + "KA\n" + ka_row(200, 0, 200, 200, 90, std::nullopt), "x", 0, 1e-9},
        {"two bends", rect(400, 200) + "KA\n" + ka_row(120, 0, 120, 200, 90) + ka_row(280, 0, 280, 200, -45, 20), "x",
         0, 1e-9},
        {"holes on the legs", rect(400, 200) + kAcrossX + bo({{100, 100, 20}, {330, 40, 12}}), "x", r10 + r6, 1e-9},
        {"hole on the bend", rect(400, 200) + kAcrossX + bo({{100, 100, 20}, {200, 50, 12}}), "x", r10 + r6, 1e-4},
    };
    for (const Case& c : cases) {
        const QString text = plate_text(400, 200, 10, c.blocks);
        nc1::interpreter::SolidSpec s = spec_of(text);
        ASSERT_TRUE(s.bend_plate) << c.name << s.warnings.join("\n").toStdString();
        EXPECT_EQ(s.bend_plate->axis, c.axis) << c.name;
        EXPECT_FALSE(s.bend_plate->shaped) << c.name;
        const Built b = build_solid(s);
        expect_one_valid_solid(b.shape, c.name);
        nc1::interpreter::SolidSpec flat = spec_of(text, false);
        const double v_flat = volume(build_solid(flat).shape);
        EXPECT_NEAR(v_flat, 800000 - c.holes, 1e-6 * v_flat) << c.name;
        EXPECT_NEAR(volume(b.shape), v_flat, c.rel * v_flat) << c.name;
        ASSERT_TRUE(b.info.tube_check) << c.name;
        EXPECT_NEAR(b.info.tube_check->first, v_flat, 1e-6 * v_flat) << c.name;
        EXPECT_EQ(b.info.cutters, c.holes > 0 ? 2 : 0) << c.name;
        EXPECT_TRUE(b.info.missed_cutters.isEmpty()) << c.name;
    }
}

TEST(BentPlateFiles, FoldedShapeLiesWhereTheBendPutsIt) {
    // Legs of 200 - a/2 on each side of an arc of a = 15 pi / 2 on the
    // mid-surface (inner radius 10, t 10); the plate is 10 thick about it.
    const double Rc = 15, a = Rc * std::numbers::pi / 2, leg = 200 - a / 2, leg_y = 100 - a / 2;
    for (const bool across_x : {true, false}) {
        nc1::interpreter::SolidSpec s = spec_of(plate_text(400, 200, 10, rect(400, 200) + (across_x ? kAcrossX : kAcrossY)));
        ASSERT_TRUE(s.bend_plate);
        const double sg = s.bend_plate->path.arcs().at(0).sg;
        const double l = across_x ? leg : leg_y;
        const std::array<double, 6> bb = nc1_solid_bent_bbox(build_solid(s).shape);
        // (first coordinate, across, along the bend lines)
        const double f0 = across_x ? bb[0] : bb[2], f1 = across_x ? bb[3] : bb[5];
        const double e0 = across_x ? bb[2] : bb[0], e1 = across_x ? bb[5] : bb[3];
        const std::string what = across_x ? "across x" : "across y";
        EXPECT_NEAR(f0, 0, 1e-6) << what;
        EXPECT_NEAR(f1, l + Rc + 5, 1e-6) << what;
        EXPECT_NEAR(sg > 0 ? bb[1] : -bb[4], -5, 1e-6) << what;
        EXPECT_NEAR(sg > 0 ? bb[4] : -bb[1], Rc + l, 1e-6) << what;
        EXPECT_NEAR(e0, 0, 1e-6) << what;
        EXPECT_NEAR(e1, across_x ? 200 : 400, 1e-6) << what;
    }
}

TEST(BentPlateFiles, ShapedBlanksAgainstTheFlatBlank) {
    // The zone of the bend at x = 200 runs from 200 - a/2 to 200 + a/2.
    const double a = 15 * std::numbers::pi / 2, z0 = 200 - a / 2, z1 = 200 + a / 2;
    struct Case {
        const char* name;
        QString blocks;
        double want;  // analytic volume, mm3
        double rel;
    };
    const double bevel_end = 200 * 10 * 10 * std::tan(std::numbers::pi / 6) / 2;
    const Case cases[] = {
        // Bevelled short edges: the bend is revolved from a plain end face.
        {"bevelled ends", contour("AK", {{0, 0}, {400, 0}, {400, 200}, {0, 200}}, {0, 30, 0, 30}) + kAcrossX,
         800000 - 2 * bevel_end, 1e-6},
        // A gap straight across the zone: two revolved pieces.
        {"gap across the zone",
         contour("AK", {{0, 0}, {400, 0}, {400, 80}, {150, 80}, {150, 120}, {400, 120}, {400, 200}, {0, 200}}) +
             kAcrossX,
         (80000 - 250 * 40) * 10, 1e-6},
        // A step inside the zone: wrapped onto the bend cylinders.
        {"step inside the zone",
         contour("AK", {{0, 0}, {400, 0}, {400, 120}, {205, 120}, {205, 200}, {0, 200}}) + kAcrossX,
         (80000 - 195 * 80) * 10, 1e-6},
        // A slanted edge across the zone: helical edges, ruled walls.
        {"slanted edge across the zone",
         contour("AK", {{0, 0}, {400, 0}, {400, 150}, {z1 + 5, 150}, {z0 - 5, 190}, {0, 190}}) + kAcrossX,
         (400 * 150 + (z0 - 5) * 40 + (z1 - z0 + 10) * 20) * 10, 1e-5},
        // A cut-out away from the zone, and holes on both legs.
        {"cut-out and holes",
         rect(400, 200) + contour("IK", {{50, 50}, {120, 50}, {120, 150}, {50, 150}}) + kAcrossX +
             bo({{300, 100, 20}, {80, 20, 10}}),
         (80000 - 7000 - std::numbers::pi * 100 - std::numbers::pi * 25) * 10, 1e-6},
    };
    for (const Case& c : cases) {
        const QString text = plate_text(400, 200, 10, c.blocks);
        nc1::interpreter::SolidSpec s = spec_of(text);
        ASSERT_TRUE(s.bend_plate) << c.name << s.warnings.join("\n").toStdString();
        EXPECT_TRUE(s.bend_plate->shaped) << c.name;
        Built b;
        ASSERT_NO_THROW(b = build_solid(s)) << c.name;
        expect_one_valid_solid(b.shape, c.name);
        EXPECT_NEAR(volume(b.shape), c.want, c.rel * c.want) << c.name;
        nc1::interpreter::SolidSpec flat = spec_of(text, false);
        EXPECT_NEAR(volume(build_solid(flat).shape), c.want, 1e-6 * c.want) << c.name;
        EXPECT_TRUE(b.info.missed_cutters.isEmpty()) << c.name;
    }
}

// A bevelled step edge next to the zone whose offset crosses the zone border
// on one face only: the zone is wrapped with the mid-depth outline, which
// the notes say, and the volume check allows for.
TEST(BentPlateFiles, BevelsThatCannotBeWrappedAreCutSquareAndNoted) {
    const double a = 15 * std::numbers::pi / 2, z1 = 200 + a / 2;
    const QString text = plate_text(
        400, 200, 10,
        contour("AK", {{0, 0}, {400, 0}, {400, 120}, {z1 - 0.5, 120}, {z1 - 0.5, 200}, {0, 200}}, {0, 0, 0, 40}) +
            kAcrossX);
    nc1::interpreter::SolidSpec s = spec_of(text);
    ASSERT_TRUE(s.bend_plate);
    SolidBuilder sb(s);
    const Built b = sb.build();
    expect_one_valid_solid(b.shape, "square wrap");
    EXPECT_EQ(sb._wrap_square, 1);
    ASSERT_TRUE(sb._wrap_loss);
    const QString note = b.info.notes.isEmpty() ? QString() : b.info.notes.last();
    EXPECT_TRUE(note.startsWith("NOTE: the bevel faces of the outline inside 1 bend zone(s) are cut square at mid "
                                "depth (the bevel offsets of the two faces do not correspond there): "))
        << b.info.notes.join("\n").toStdString();
}

// ---------------------------------------------------------------------------
// Completion, checks and notes, on plans made by hand

// A flat 100 x 60 x 10 plate (volume 60000) with a plan bent across x at 50.
nc1::interpreter::SolidSpec hand_plate(std::vector<nc1::interpreter::SpecHole> holes = {}, bool shaped = false) {
    nc1::interpreter::SolidSpec s = spec_of(plate_text(100, 60, 10, rect(100, 60)), false);
    const std::vector<nc1::interpreter::Pt> ak = s.faces.at("v").ak;
    nc1::PlatePlan p = nc1::plan({{50, 0, 50, 60, 90, 10}}, 100, 60, 10, ak, {}, 0);
    for (const nc1::interpreter::SpecHole& h : holes) p.holes.emplace_back(h, h.x);
    p.shaped = shaped;
    if (shaped && !p.zones) p.zones.emplace();
    s.bend_plate = std::make_shared<nc1::PlatePlan>(p);
    return s;
}

nc1::interpreter::SpecHole plate_hole(double x, double y, double d) {
    nc1::interpreter::SpecHole h;
    h.f = "v";
    h.x = x;
    h.y = y;
    h.d = d;
    h.kind = "through";
    return h;
}

TEST(BentPlate, MissedAndSplittingHoles) {
    nc1::interpreter::SolidSpec s = hand_plate({plate_hole(20, 30, 10), plate_hole(20, 500, 18)});
    const Built b = build_solid(s);
    EXPECT_EQ(b.info.cutters, 2);
    EXPECT_EQ(b.info.missed_cutters, QStringList{"BO v x=20 y=500 d=18"});
    EXPECT_NEAR(volume(b.shape), 60000 - std::numbers::pi * 25 * 10, 1e-3);

    nc1::interpreter::SpecHole slot = plate_hole(20, -10, 6);
    slot.kind = "slot";
    slot.dy = 80;
    nc1::interpreter::SolidSpec split = hand_plate({slot});
    const std::string why = refusal([&] { build_solid(split); });
    EXPECT_TRUE(why.starts_with("bent plate: volume ") && why.ends_with(", 2 solid(s)")) << why;
}

TEST(BentPlate, BevelNotesByTheirShareOfThePlate) {
    struct Case {
        int square;
        std::optional<double> loss;
        QString note;  // empty: no note
    };
    const QString head = "the bevel faces of the outline inside %1 bend zone(s) are cut square at mid depth (the bevel "
                         "offsets of the two faces do not correspond there)";
    const QString tail = "; outside the zones the bevels are kept";
    const Case cases[] = {
        {0, 30.0, ""},
        {1, 30.0, "NOTE: " + head.arg(1) + ": 30 mm3 = 0.050 % of the plate (under 0.25 %)" + tail},
        {1, 150.0, "APPROX: " + head.arg(1) + ": 150 mm3 = 0.25 % of the plate" + tail},
        {2, std::nullopt, "APPROX: " + head.arg(2) + tail},
        {1, std::numeric_limits<double>::infinity(), "APPROX: " + head.arg(1) + tail},
    };
    for (const Case& c : cases) {
        nc1::interpreter::SolidSpec s = hand_plate();
        SolidBuilder sb(s);
        const Built folded = sb.build();
        sb._wrap_square = c.square;
        sb._wrap_loss = c.loss;
        sb._flat_notes = {"NOTE: from the flat blank"};
        const Built b = sb._finish_bent_plate(folded.shape, *s.bend_plate, s.bend_plate->path, "x");
        QStringList want{"NOTE: from the flat blank"};
        if (!c.note.isEmpty()) want << c.note;
        EXPECT_EQ(b.info.notes, want);
    }
}

TEST(BentPlate, BrokenPlansAndKernelFailures) {
    // A zone whose arc is not in the path.
    nc1::interpreter::SolidSpec s = hand_plate({}, true);
    auto p = std::make_shared<nc1::PlatePlan>(*s.bend_plate);
    p->zones = std::vector<nc1::BendZone>{{{10.0, 20.0}, nc1::MaterialIntervals{{0.0, 60.0}}}};
    s.bend_plate = p;
    EXPECT_EQ(refusal([&] { build_solid(s); }), "bent plate: bend zone without its arc in the path");

    // A degenerate piece in the path: the kernel cannot make the edge, and the
    // entry reports the kernel's own failure kind.
    nc1::interpreter::SolidSpec d = hand_plate();
    auto q = std::make_shared<nc1::PlatePlan>(*d.bend_plate);
    q->path.segs.insert(q->path.segs.begin(), seg_straight(0, 0, 0, 0, 0));
    d.bend_plate = q;
    try {
        build_solid(d);
        ADD_FAILURE() << "no refusal";
    } catch (const KernelError& e) {
        EXPECT_EQ(e.type_name(), "StdFail_NotDone") << e.what();
    }
}

// A shaped blank whose bend starts the path has no piece before the zone:
// the zone is the prism of its material interval.
TEST(BentPlate, ZoneWithoutAPieceBeforeItIsAPrism) {
    nc1::interpreter::SolidSpec s =
        spec_of(plate_text(100, 60, 10, contour("AK", {{0, 0}, {100, 0}, {100, 60}, {0, 60}}, {0, 30, 0, 0})), false);
    const double Rc = 15, a = Rc * std::numbers::pi / 2;
    nc1::PlatePlan p;
    p.path.segs = {seg_arc(0, a, 0, 0, 0, 1, Rc), seg_straight(a, 100, Rc, Rc, std::numbers::pi / 2)};
    p.path.L = 100;
    p.axis = "x";
    p.U = 100;
    p.ext = 60;
    p.t = 10;
    p.L = 100;
    p.W = 60;
    p.shaped = true;
    p.zones = std::vector<nc1::BendZone>{{{0.0, a}, nc1::MaterialIntervals{{0.0, 60.0}}}};
    s.bend_plate = std::make_shared<nc1::PlatePlan>(p);
    const Built b = build_solid(s);
    expect_one_valid_solid(b.shape, "prism zone");
    const double want = 60000 - 60 * 10 * 10 * std::tan(std::numbers::pi / 6) / 2;
    EXPECT_NEAR(volume(b.shape), want, 1e-6 * want);
}

// ---------------------------------------------------------------------------
// Bent tubes from NC1 files

double annulus(double R, double t) { return std::numbers::pi * (R * R - (R - t) * (R - t)); }

TEST(BentTubeFiles, AgainstTheStraightTube) {
    const QString holes = "BO\nv      50.00     21.20      9.00\n      150.00     21.20      9.00\n";
    const QString one = "KA\n      150.00      0.00    150.00     42.40     90.00     26.60\n";
    const QString sharp = "KA\n      150.00      0.00    150.00     42.40     90.00\n";
    const QString u_shape = "KA\n      100.00      0.00    100.00     42.40     90.00     26.60\n"
                            "      300.00      0.00    300.00     42.40     90.00     26.60\n";
    const double R = 21.2, A = annulus(R, 2.6);
    struct Case {
        const char* name;
        double L, web_start, web_end;
        QString holes, ka;
        double want;  // analytic; 0: the straight tube's volume
        double rel;
        int cutters;
    };
    const Case cases[] = {
        {"one bend", 300, 0, 0, "", one, A * 300, 1e-7, 0},
        {"oblique ends", 300, 20, 30, "", one, A * (300 - R * std::tan(std::numbers::pi / 9) - R * std::tan(std::numbers::pi / 6)), 1e-7, 2},
        {"sharp bend", 300, 0, 0, "", sharp, A * 300, 1e-7, 0},
        {"U shape with an oblique start", 400, 25, 0, "", u_shape, A * (400 - R * std::tan(25 * std::numbers::pi / 180)), 1e-7, 1},
        {"holes on a leg and on the bend", 300, 0, 0, holes, one, 0, 1e-4, 2},
    };
    for (const Case& c : cases) {
        nc1::interpreter::SolidSpec s = spec_of(tube_text(c.L, c.web_start, c.web_end, c.holes + c.ka));
        ASSERT_TRUE(s.tube && s.tube->bends) << c.name;
        const Built b = build_solid(s);
        expect_one_valid_solid(b.shape, c.name);
        nc1::interpreter::SolidSpec straight = spec_of(tube_text(c.L, c.web_start, c.web_end, c.holes));
        const double v_straight = volume(build_solid(straight).shape);
        const double want = c.want > 0 ? c.want : v_straight;
        EXPECT_NEAR(volume(b.shape), want, c.rel * want) << c.name;
        EXPECT_NEAR(v_straight, want, c.rel * want) << c.name;
        ASSERT_TRUE(b.info.tube_check) << c.name;
        EXPECT_NEAR(b.info.tube_check->first, want, c.rel * want) << c.name;
        EXPECT_EQ(b.info.tube_check_inexact, false) << c.name;
        EXPECT_EQ(b.info.cutters, c.cutters) << c.name;
        EXPECT_TRUE(b.info.missed_cutters.isEmpty()) << c.name;
        EXPECT_TRUE(b.info.notes.isEmpty()) << c.name;
    }
}

nc1::interpreter::SolidSpec plain_bent_tube() { return spec_of(tube_text(300, 0, 0, "KA\n      150.00      0.00    150.00     42.40     90.00     26.60\n")); }

TEST(BentTube, EndsOnArcsAndShortPiecesAreInexact) {
    const double R = 21.2, A = annulus(R, 2.6), Rc = 47.8, q = Rc * std::numbers::pi / 2;
    struct Case {
        const char* name;
        double first_run;  // length of the straight piece before the arc; 0: the path starts with the arc
        bool inexact;
    };
    const double wedge = 2 * R * std::tan(std::numbers::pi / 9);
    const Case cases[] = {
        {"arc first", 0, true},
        {"short first run", wedge + 0.4, true},
        {"first run just long enough", wedge + 0.5, false},
    };
    for (const Case& c : cases) {
        nc1::interpreter::SolidSpec s = plain_bent_tube();
        auto path = std::make_shared<BendPath>();
        const double r0 = c.first_run;
        if (r0 > 0) path->segs.push_back(seg_straight(0, r0, 0, 0, 0));
        path->segs.push_back(seg_arc(r0, r0 + q, r0, 0, 0, -1, Rc));
        path->segs.push_back(seg_straight(r0 + q, 300, r0 + Rc, -Rc, -std::numbers::pi / 2));
        path->L = 300;
        s.tube->bends = path;
        s.tube->plane_start = nc1::tube::make_plane("start", 20, 0, R, 300);
        SolidBuilder sb(s);
        const Built b = sb._build_bent_tube();
        expect_one_valid_solid(b.shape, c.name);
        EXPECT_EQ(b.info.tube_check_inexact, c.inexact) << c.name;
        EXPECT_EQ(b.info.cutters, 1) << c.name;
        if (!c.inexact) EXPECT_NEAR(volume(b.shape), A * (300 - R * std::tan(std::numbers::pi / 9)), 1e-6 * A * 300) << c.name;
    }
}

TEST(BentTube, RefusalsMissesAndTheUncheckableVolume) {
    // A hole cutter beside the tube is listed; the check still passes.
    nc1::interpreter::SolidSpec miss = spec_of(tube_text(300, 0, 0, "BO\nv      50.00     21.20      9.00\n"
                                                           "KA\n      150.00      0.00    150.00     42.40     90.00     26.60\n"));
    ASSERT_EQ(miss.holes.size(), 1u);
    miss.holes[0].tube->c += 100;
    const Built b = build_solid(miss);
    EXPECT_EQ(b.info.missed_cutters, QStringList{"BO v x=50 y=21.2 d=9"});

    // A cutter wider than the tube cuts it in two.
    nc1::interpreter::SolidSpec split = miss;
    split.holes[0].tube->c -= 100;
    split.holes[0].tube->rho = 30;
    split.holes[0].tube->lam0 = -60;
    split.holes[0].tube->lam1 = 60;
    EXPECT_EQ(refusal([&] { build_solid(split); }), "bent tube: result is not one solid");

    // A centre line without pieces.
    nc1::interpreter::SolidSpec empty = plain_bent_tube();
    empty.tube->bends = std::make_shared<BendPath>();
    EXPECT_EQ(refusal([&] { build_solid(empty); }), "bent tube: empty centre line");

    // A built volume far from the straight-tube check is refused.
    nc1::interpreter::SolidSpec off = plain_bent_tube();
    ASSERT_TRUE(off.tube->plane_end);
    off.tube->plane_end->x0 = 280;
    const std::string why = refusal([&] { build_solid(off); });
    EXPECT_TRUE(why.starts_with("bent tube volume 97527.6 differs ")) << why;
    EXPECT_TRUE(why.find("% from the straight-tube check 9102") != std::string::npos) << why;

    // A record whose straight-tube check gives no volume passes only with a
    // warning that the check could not be made.
    nc1::interpreter::SolidSpec none = plain_bent_tube();
    ASSERT_TRUE(none.tube->plane_start);
    none.tube->plane_end->x0 = none.tube->plane_start->x0;
    const Built nb = build_solid(none);
    EXPECT_EQ(nb.info.notes, QStringList{"WARN: tube volume check not possible (expected volume 0 mm3)"});
}

}  // namespace

}  // namespace nc1_solid_bent_test
