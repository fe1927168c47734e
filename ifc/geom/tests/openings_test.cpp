// A clipped beam with 47 recesses: every opening is cut however the exporter
// wrote it, and an opening or clipping that cannot be applied is reported
// with the product instead of vanishing.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numbers>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Builder.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS.hxx>
#include <TopExp_Explorer.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GProp_GProps.hxx>
#include <BRep_Tool.hxx>
#include <BRepGProp.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepAdaptor_Surface.hxx>

#include "ifc/geom/builder.hpp"
#include "ifc/geom/tests/openings_model.hpp"
#include "ifc/geom/tests/recess_model.hpp"
#include "ifc/geom/tests/support.hpp"

namespace openings_test {

using namespace ifc;
using namespace geomtest;

namespace {

// The text with `from` replaced by `to` (which must be there).
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The enclosed volume of a closed mesh, in the mesh's units cubed.
double openings_mesh_volume(const Mesh& m) {
    double v = 0;
    for (size_t t = 0; t + 2 < m.faces.size(); t += 3) {
        const double* a = &m.verts[3 * static_cast<size_t>(m.faces[t])];
        const double* b = &m.verts[3 * static_cast<size_t>(m.faces[t + 1])];
        const double* c = &m.verts[3 * static_cast<size_t>(m.faces[t + 2])];
        v += (a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
              a[2] * (b[0] * c[1] - b[1] * c[0])) / 6;
    }
    return v;
}

struct Meshed {
    std::vector<IteratorShape> shapes;
    std::vector<ShapeError> errors;
};

Meshed mesh_all(const File& f, GeomSettings s = mm()) {
    ShapeIterator it(f, s, {}, 2);
    Meshed out;
    if (it.initialize()) do out.shapes.push_back(it.get());
        while (it.next());
    out.errors = it.errors();
    return out;
}

const std::string kRecessProfile = "#60=IFCRECTANGLEPROFILEDEF(.AREA.,$,#16,80.,60.);";

// The recess outline as a polygon, optionally repeating its first point.
std::string recess_polygon(bool repeat_first) {
    return std::string("#60=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#66);\n#66=IFCPOLYLINE((#67,#68,#69,#70") +
           (repeat_first ? ",#67" : "") +
           "));\n#67=IFCCARTESIANPOINT((-40.,-30.));\n#68=IFCCARTESIANPOINT((40.,-30.));\n"
           "#69=IFCCARTESIANPOINT((40.,30.));\n#70=IFCCARTESIANPOINT((-40.,30.));";
}

TEST(IfcOpenings, ClippedBeamWithEveryRecessCutHoweverItIsWritten) {
    const std::string model = ifcmodels::recess_beam_model();
    struct Case {
        const char* name;
        std::string text;
    } cases[] = {
        {"as modelled", model},
        {"recess outline as a closed polygon", replaced(model, kRecessProfile, recess_polygon(true))},
        // Exporters leave the closing point out; the profile is closed all
        // the same, and dropping the opening would show an uncut beam.
        {"recess outline without its closing point", replaced(model, kRecessProfile, recess_polygon(false))},
        {"identifier in lower case",
         replaced(model, "#64=IFCSHAPEREPRESENTATION(#8,'Body'", "#64=IFCSHAPEREPRESENTATION(#8,'body'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = File::from_text(c.text);
        const Entity& beam = f->by_id(ifcmodels::kRecessBeamId);
        ASSERT_EQ(beam.inverse("HasOpenings").size(), static_cast<size_t>(ifcmodels::kRecesses));

        // The solid, strictly: nothing may be left out.
        for (bool direct : {true, false}) {
            GeomSettings s = mm();
            s.direct_holes = direct;
            TopoDS_Shape solid = build_product(beam, s);
            EXPECT_TRUE(valid(solid));
            EXPECT_EQ(count(solid, TopAbs_SOLID), 1);
            EXPECT_NEAR(volume(solid), ifcmodels::kRecessBeamVolume, 1e-6 * ifcmodels::kRecessBeamVolume);
        }

        // The iterator's mesh encloses the same volume and is complete.
        Meshed m = mesh_all(*f);
        ASSERT_EQ(m.shapes.size(), 1u);
        EXPECT_TRUE(m.shapes[0].incomplete.empty());
        EXPECT_TRUE(m.errors.empty());
        EXPECT_NEAR(openings_mesh_volume(*m.shapes[0].mesh), ifcmodels::kRecessBeamVolume, 1e-6 * ifcmodels::kRecessBeamVolume);
        // Each recess adds its four walls and floor to the clipped box.
        EXPECT_GE(m.shapes[0].mesh->faces.size() / 3, static_cast<size_t>(12 + 10 * ifcmodels::kRecesses));
    }
}

TEST(IfcOpenings, WhatCannotBeCutIsReportedAndTheMeshMarkedIncomplete) {
    // A 48th opening whose body cannot be built (a circle of no radius).
    const std::string broken_opening =
        "#2000=IFCCIRCLEPROFILEDEF(.AREA.,$,#16,0.);\n#2001=IFCEXTRUDEDAREASOLID(#2000,#62,#5,40.);\n"
        "#2002=IFCSHAPEREPRESENTATION(#8,'Body','SweptSolid',(#2001));\n#2003=IFCPRODUCTDEFINITIONSHAPE($,$,(#2002));\n"
        "#2004=IFCCARTESIANPOINT((0.,0.,3000.));\n#2005=IFCAXIS2PLACEMENT3D(#2004,$,$);\n"
        "#2006=IFCLOCALPLACEMENT(#22,#2005);\n"
        "#2007=IFCOPENINGELEMENT('2BrokenOpeningxxxxxxxx',$,'Hole',$,'Opening',#2006,#2003,$);\n"
        "#2008=IFCRELVOIDSELEMENT('2BrokenVoidsxxxxxxxxxx',$,$,$,#50,#2007);\n";
    // A third clipping on a surface that is no plane.
    const std::string odd_clipping =
        "#2100=IFCCYLINDRICALSURFACE(#7,50.);\n#2101=IFCHALFSPACESOLID(#2100,.F.);\n"
        "#2102=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#40,#2101);\n";
    struct Case {
        const char* name;
        std::string text;
        const char* names;  // what the report names
    } cases[] = {
        {"opening whose body cannot be built", ifcmodels::recess_beam_model(broken_opening), "'2BrokenOpeningxxxxxxxx'"},
        {"clipping that cannot be built",
         replaced(ifcmodels::recess_beam_model(odd_clipping), "'Clipping',(#40)", "'Clipping',(#2102)"),
         "IfcBooleanClippingResult #2102"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = File::from_text(c.text);
        const Entity& beam = f->by_id(ifcmodels::kRecessBeamId);

        // The iterator delivers the beam with everything else applied and
        // reports it, with its GlobalId, as incomplete.
        Meshed m = mesh_all(*f);
        ASSERT_EQ(m.shapes.size(), 1u);
        EXPECT_NEAR(openings_mesh_volume(*m.shapes[0].mesh), ifcmodels::kRecessBeamVolume, 1e-6 * ifcmodels::kRecessBeamVolume);
        ASSERT_EQ(m.shapes[0].incomplete.size(), 1u);
        EXPECT_NE(m.shapes[0].incomplete[0].find(c.names), std::string::npos) << m.shapes[0].incomplete[0];
        ASSERT_EQ(m.errors.size(), 1u);
        EXPECT_EQ(m.errors[0].id, ifcmodels::kRecessBeamId);
        EXPECT_EQ(m.errors[0].global_id, "3a4T1xIfv5wBzZ4eT1cA0b");
        EXPECT_TRUE(m.errors[0].incomplete);
        EXPECT_EQ(m.errors[0].reason, m.shapes[0].incomplete[0]);

        // The single-product builder refuses it unless asked for the rest.
        try {
            build_product(beam, mm());
            ADD_FAILURE() << "built";
        } catch (const GeometryError& e) {
            EXPECT_NE(std::string(e.what()).find(c.names), std::string::npos) << e.what();
        }
        std::vector<std::string> missing;
        TopoDS_Shape partial = build_product(beam, mm(), &missing);
        EXPECT_EQ(missing, m.shapes[0].incomplete);
        EXPECT_NEAR(volume(partial), ifcmodels::kRecessBeamVolume, 1e-6 * ifcmodels::kRecessBeamVolume);
    }
}

// A faceted plate 100 x 100 x 20 (faces on shared points, as exporters
// write them) with a round opening through it: its shell is closed as it
// stands, whichever way its faces turn; with a face missing nothing can be
// cut, which is reported.
TEST(IfcOpenings, FacetedBodiesAreCutWhenClosedAndReportedWhenNot) {
    auto body = [](bool inward, bool missing_face) {
        std::string d =
            "#10=IFCCARTESIANPOINT((0.,0.,0.));\n#11=IFCCARTESIANPOINT((100.,0.,0.));\n"
            "#12=IFCCARTESIANPOINT((100.,100.,0.));\n#13=IFCCARTESIANPOINT((0.,100.,0.));\n"
            "#14=IFCCARTESIANPOINT((0.,0.,20.));\n#15=IFCCARTESIANPOINT((100.,0.,20.));\n"
            "#16=IFCCARTESIANPOINT((100.,100.,20.));\n#17=IFCCARTESIANPOINT((0.,100.,20.));\n";
        // Outward loops of the six sides.
        const std::vector<std::vector<int>> loops = {{10, 13, 12, 11}, {14, 15, 16, 17}, {10, 11, 15, 14},
                                                     {11, 12, 16, 15}, {12, 13, 17, 16}, {13, 10, 14, 17}};
        std::string faces;
        for (size_t k = 0; k < loops.size(); ++k) {
            if (missing_face && k == 1) continue;
            std::vector<int> l = loops[k];
            if (inward) std::reverse(l.begin(), l.end());
            const std::string n = std::to_string(20 + 3 * k);
            d += "#" + n + "=IFCPOLYLOOP((#" + std::to_string(l[0]) + ",#" + std::to_string(l[1]) + ",#" +
                 std::to_string(l[2]) + ",#" + std::to_string(l[3]) + "));\n";
            d += "#" + std::to_string(21 + 3 * k) + "=IFCFACEOUTERBOUND(#" + n + ",.T.);\n";
            d += "#" + std::to_string(22 + 3 * k) + "=IFCFACE((#" + std::to_string(21 + 3 * k) + "));\n";
            faces += (faces.empty() ? "#" : ",#") + std::to_string(22 + 3 * k);
        }
        return d + "#40=IFCCLOSEDSHELL((" + faces + "));\n#41=IFCFACETEDBREP(#40);\n"
                   "#42=IFCSHAPEREPRESENTATION($,'Body','Brep',(#41));\n#43=IFCPRODUCTDEFINITIONSHAPE($,$,(#42));\n"
                   "#44=IFCCARTESIANPOINT((0.,0.,0.));\n#45=IFCAXIS2PLACEMENT3D(#44,$,$);\n#46=IFCLOCALPLACEMENT($,#45);\n"
                   "#50=IFCPLATE('plate',$,$,$,$,#46,#43,$,$);\n"
                   "#60=IFCCIRCLEPROFILEDEF(.AREA.,$,$,10.);\n#61=IFCCARTESIANPOINT((50.,50.,-5.));\n"
                   "#62=IFCAXIS2PLACEMENT3D(#61,$,$);\n#63=IFCDIRECTION((0.,0.,1.));\n"
                   "#64=IFCEXTRUDEDAREASOLID(#60,#62,#63,30.);\n#65=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#64));\n"
                   "#66=IFCPRODUCTDEFINITIONSHAPE($,$,(#65));\n#67=IFCOPENINGELEMENT('hole',$,$,$,$,#46,#66,$,$);\n"
                   "#68=IFCRELVOIDSELEMENT('v',$,$,$,#50,#67);\n";
    };
    const double cut = 100.0 * 100 * 20 - std::numbers::pi * 100 * 20;
    for (bool inward : {false, true}) {
        SCOPED_TRACE(inward);
        auto f = model(body(inward, false));
        for (bool direct : {true, false}) {
            GeomSettings s = mm();
            s.direct_holes = direct;
            TopoDS_Shape solid = build_product(f->by_id(50), s);
            EXPECT_TRUE(valid(solid));
            EXPECT_NEAR(volume(solid), cut, 1e-6 * cut);
        }
        TopoDS_Shape sewn = sew_solids(build_item(f->by_id(41), mm()), 1e-3);
        EXPECT_EQ(count(sewn, TopAbs_SOLID), 1);
        EXPECT_NEAR(volume(sewn), 200000.0, 1e-6);
    }
    auto open = model(body(false, true));
    Meshed m = mesh_all(*open);
    ASSERT_EQ(m.shapes.size(), 1u);
    ASSERT_EQ(m.errors.size(), 1u);
    EXPECT_TRUE(m.errors[0].incomplete);
    EXPECT_NE(m.errors[0].reason.find("opening 'hole' (#67) not cut: the body is not a closed solid"), std::string::npos)
        << m.errors[0].reason;
}

// 42 box openings that overlap, repeat, lie flush with the beam's faces and
// run out past its end: whichever way they are cut, the beam keeps the
// volume the boxes leave, in one solid, and every opening is reported cut.
// With the faces that should be flush off by up to 0.02 mm (as exporters
// round them) the kernel's difference of all of them at once is ten solids
// of the wrong volume, which must not pass as complete.
TEST(IfcOpenings, OverlappingAndFlushOpeningsLeaveTheVolumeOfTheBoxes) {
    {
        const std::vector<ifcmodels::OpeningBox> boxes = ifcmodels::opening_boxes();
        ASSERT_GE(boxes.size(), 40u);
        // By hand: 1.2e8 less 8 holes 40*100*40, the recess chain
        // 120*30*640, the side notches 40*100*590, four holes 40*100*40,
        // three slot pairs (60*100*80 + 50*100*90 - 30*100*30), the end
        // notches (60*50*200 + 50*40*300 - 30*30*200), the slots along the
        // top 20*20*800 less what the recesses already took (20*20*640).
        const double by_hand = 1.2e8 - 8 * 160000.0 - 2304000 - 2360000 - 4 * 160000.0 -
                               3 * (480000.0 + 450000 - 90000) - (600000.0 + 600000 - 180000) - (320000.0 - 256000);
        EXPECT_NEAR(ifcmodels::kept_volume(boxes), by_hand, 1e-6);
    }
    for (double rounding : {0.0, 0.02}) {
        SCOPED_TRACE(rounding);
        const std::vector<ifcmodels::OpeningBox> boxes = ifcmodels::opening_boxes(rounding);
        const double kept = ifcmodels::kept_volume(boxes);
        auto f = File::from_text(ifcmodels::openings_beam_model(boxes));
        const Entity& beam = f->by_id(ifcmodels::kOpeningsBeamId);
        for (bool direct : {true, false}) {
            SCOPED_TRACE(direct ? "holes drilled where they can be" : "every opening by boolean");
            GeomSettings s = mm();
            s.direct_holes = direct;
            BuildReport report;
            TopoDS_Shape solid = build_product(beam, s, nullptr, &report);
            EXPECT_TRUE(valid(solid));
            EXPECT_EQ(count(solid, TopAbs_SOLID), 1);
            // Within what the fuzzy tolerance of 0.01 mm moves over the
            // faces of the openings; a lost piece of the beam is 1e-2.
            EXPECT_NEAR(volume(solid), kept, 2e-5 * kept);
            EXPECT_EQ(report.cut.size(), boxes.size());
            EXPECT_TRUE(report.lost.empty());
        }
        // The mesh of the faces that nearly met is closed as well.
        Meshed m = mesh_all(*f);
        ASSERT_EQ(m.shapes.size(), 1u);
        EXPECT_TRUE(m.errors.empty());
        EXPECT_NEAR(openings_mesh_volume(*m.shapes[0].mesh), kept, 5e-5 * kept);
    }
}

// The check of a difference measures what the solids hold as the volume
// each encloses, inside out or not: boxes cut into an L and a hollow cube,
// a box turned inside out, and a cylinder (curved faces, by the kernel's
// integration). Held against the volumes by hand.
TEST(IfcOpenings, TheCheckMeasuresTheVolumeOfTheSolids) {
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(-10, 5, 2), 20, 30, 40).Shape();
    const TopoDS_Shape two = compound({box, BRepPrimAPI_MakeBox(gp_Pnt(100, 0, 0), 1, 2, 3).Shape()});
    const struct Case {
        const char* name;
        TopoDS_Shape shape;
        double volume;
        int solids;
        bool outward;
    } cases[] = {
        {"box", box, 24000, 1, true},
        {"box less a corner (an L)",
         BRepAlgoAPI_Cut(box, BRepPrimAPI_MakeBox(gp_Pnt(0, 20, -1), 20, 20, 50).Shape()).Shape(),
         24000 - 10 * 15 * 40, 1, true},
        {"box with a box-shaped void",
         BRepAlgoAPI_Cut(box, BRepPrimAPI_MakeBox(gp_Pnt(-5, 10, 10), 10, 10, 10).Shape()).Shape(), 23000, 1, true},
        {"box inside out", box.Reversed(), 24000, 1, false},
        {"two boxes", two, 24006, 2, true},
        {"cylinder", BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(1, 2, 3), gp_Dir(0, 1, 0)), 5, 10).Shape(),
         std::numbers::pi * 250, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ifc::geom::Measure m = ifc::geom::measure(c.shape);
        EXPECT_NEAR(m.volume, c.volume, 1e-9 * c.volume);
        EXPECT_EQ(m.solids, c.solids);
        EXPECT_EQ(m.outward, c.outward);
    }
}

// What a tool can take and where its middle is, held against hand
// centres: a box, a box turned about two axes, a thin L whose centre lies
// outside its material (no probe there), a box with a square hole through
// it, and a cylinder (curved faces, by the kernel's integration), each in a
// base of 1000 x 1000 x 1000.
TEST(IfcOpenings, AToolsProbeIsItsCentreWhereTheMaterialOfBothIs) {
    const TopoDS_Shape base = BRepPrimAPI_MakeBox(gp_Pnt(-500, -500, -500), 1000, 1000, 1000).Shape();
    Bnd_Box base_box;
    BRepBndLib::Add(base, base_box);
    auto turned = [](const TopoDS_Shape& s) {
        gp_Trsf a, b;
        a.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 0.3);
        b.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)), 0.7);
        return BRepBuilderAPI_Transform(s, b * a, true).Shape();
    };
    // Where (10, 20, 30) goes when turned as above.
    gp_Pnt turned_centre(10, 20, 30);
    {
        gp_Trsf a, b;
        a.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 0.3);
        b.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0)), 0.7);
        turned_centre.Transform(b * a);
    }
    // Two bars 100 x 10 x 10 along x and y from the origin, overlapping in
    // the corner: 19000 mm3, centre x (and y) = (50 * 10000 + 5 * 10000 -
    // 5 * 1000) / 19000 (the corner counted once), 28.7 mm, outside both bars.
    const TopoDS_Shape bar_x = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 100, 10, 10).Shape();
    const TopoDS_Shape bar_y = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 10, 100, 10).Shape();
    const double l_xy = (50.0 * 10000 + 5 * 10000 - 5 * 1000) / 19000;
    const TopoDS_Shape holed = BRepAlgoAPI_Cut(BRepPrimAPI_MakeBox(gp_Pnt(-50, -50, 0), 100, 100, 20).Shape(),
                                               BRepPrimAPI_MakeBox(gp_Pnt(0, -10, -1), 20, 20, 22).Shape())
                                   .Shape();
    // 100 x 100 x 20 less 20 x 20 x 20 centred at (10, 0, 10).
    const double holed_x = (0.0 * 200000 - 10 * 8000) / 192000;
    const struct Case {
        const char* name;
        TopoDS_Shape tool;
        double volume;
        bool probe;
        gp_Pnt centre;
    } cases[] = {
        {"box", BRepPrimAPI_MakeBox(gp_Pnt(0, 10, 20), 20, 20, 20).Shape(), 8000, true, gp_Pnt(10, 20, 30)},
        {"turned box", turned(BRepPrimAPI_MakeBox(gp_Pnt(0, 10, 20), 20, 20, 20).Shape()), 8000, true, turned_centre},
        {"thin L", BRepAlgoAPI_Fuse(bar_x, bar_y).Shape(), 19000, false, gp_Pnt(l_xy, l_xy, 5)},
        {"box with a hole", holed, 192000, true, gp_Pnt(holed_x, 0, 10)},
        {"cylinder", BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(1, 2, 3), gp_Dir(0, 1, 0)), 5, 10).Shape(),
         std::numbers::pi * 250, true, gp_Pnt(1, 7, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ifc::geom::ToolBound b = ifc::geom::tool_bound(c.tool, base, base_box, 0.01);
        EXPECT_NEAR(b.most, c.volume, 1e-9 * c.volume);
        EXPECT_TRUE(b.outward);
        EXPECT_EQ(b.has_probe, c.probe);
        EXPECT_NEAR(b.probe.Distance(c.centre), 0, 1e-9);
    }
}

// Whether a point lies in the material, asked of solids of planes and
// straight edges (answered from their faces) and of a cylinder (by the
// kernel), held against the kernel's classifier: a grid over each solid's
// box and beyond it, and points just off faces, within the tolerance (on the
// boundary: not in the material) and twice it inside and outside.
TEST(IfcOpenings, TheMaterialOfFlatSolidsIsWhereTheKernelFindsIt) {
    constexpr double tol = 0.01;
    gp_Trsf turn, shift;
    turn.SetRotation(gp_Ax1(gp_Pnt(3, 4, 5), gp_Dir(1, 2, 3)), 0.9);
    shift.SetTranslation(gp_Vec(100, -50, 25));
    const TopoDS_Shape block = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 100, 60, 40).Shape();
    TopoDS_Shape notched = BRepAlgoAPI_Cut(block, BRepPrimAPI_MakeBox(gp_Pnt(20, -1, 10), 30, 62, 20).Shape()).Shape();
    notched = BRepAlgoAPI_Cut(notched, BRepPrimAPI_MakeBox(gp_Pnt(40, 20, -1), 20, 20, 42).Shape()).Shape();
    notched = BRepAlgoAPI_Cut(notched, BRepPrimAPI_MakeBox(gp_Pnt(80, 40, 30), 21, 21, 11).Shape()).Shape();
    const TopoDS_Shape bar_x = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 100, 10, 10).Shape();
    const TopoDS_Shape bar_y = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 10, 100, 10).Shape();
    const TopoDS_Shape two = compound({block, BRepPrimAPI_MakeBox(gp_Pnt(150, 0, 0), 20, 20, 20).Shape()});
    const struct Case {
        const char* name;
        TopoDS_Shape shape;
        size_t by_kernel;
    } cases[] = {
        {"box", block, 0},
        {"box turned, as a located shape", block.Moved(TopLoc_Location(shift * turn)), 0},
        {"box turned, faces rebuilt", BRepBuilderAPI_Transform(block, turn, true).Shape(), 0},
        {"through slot, hole and corner notch", notched, 0},
        {"thin L", BRepAlgoAPI_Fuse(bar_x, bar_y).Shape(), 0},
        {"two solids", two, 0},
        {"cylinder", BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(1, 2, 3), gp_Dir(0, 1, 0)), 5, 10).Shape(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ifc::geom::Material material(c.shape);
        EXPECT_EQ(material.classified_by_kernel(), c.by_kernel);
        std::vector<std::pair<gp_Pnt, const char*>> points;
        Bnd_Box box;
        BRepBndLib::Add(c.shape, box);
        double x0, y0, z0, x1, y1, z1;
        box.Get(x0, y0, z0, x1, y1, z1);
        constexpr int n = 11;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                for (int k = 0; k < n; ++k)
                    points.push_back({gp_Pnt(x0 - 7.1 + (x1 - x0 + 14.3) * (i + 0.31) / n,
                                             y0 - 7.3 + (y1 - y0 + 14.9) * (j + 0.43) / n,
                                             z0 - 6.7 + (z1 - z0 + 13.7) * (k + 0.57) / n),
                                      "grid"});
        // Off the middle of each face along its normal.
        for (TopExp_Explorer fx(c.shape, TopAbs_FACE); fx.More(); fx.Next()) {
            const TopoDS_Face& face = TopoDS::Face(fx.Current());
            GProp_GProps g;
            BRepGProp::SurfaceProperties(face, g);
            const gp_Pnt mid = g.CentreOfMass();
            BRepAdaptor_Surface sa(face);
            GeomAPI_ProjectPointOnSurf proj(mid, BRep_Tool::Surface(face));
            if (proj.NbPoints() == 0) continue;
            double u, v;
            proj.LowerDistanceParameters(u, v);
            gp_Pnt on;
            gp_Vec du, dv;
            sa.D1(u, v, on, du, dv);
            gp_Vec out = du.Crossed(dv);
            if (out.Magnitude() == 0) continue;
            out.Normalize();
            if (face.Orientation() == TopAbs_REVERSED) out.Reverse();
            points.push_back({on, "on a face"});
            points.push_back({on.Translated(out * (0.5 * tol)), "half the tolerance out"});
            points.push_back({on.Translated(out * (-0.5 * tol)), "half the tolerance in"});
            points.push_back({on.Translated(out * (2 * tol)), "twice the tolerance out"});
            points.push_back({on.Translated(out * (-2 * tol)), "twice the tolerance in"});
        }
        std::vector<std::unique_ptr<BRepClass3d_SolidClassifier>> solids;
        for (TopExp_Explorer sx(c.shape, TopAbs_SOLID); sx.More(); sx.Next())
            solids.push_back(std::make_unique<BRepClass3d_SolidClassifier>(sx.Current()));
        int in = 0;
        for (const auto& [p, where] : points) {
            bool kernel = false;
            for (const auto& k : solids) {
                k->Perform(p, tol);
                kernel = kernel || k->State() == TopAbs_IN;
            }
            in += kernel;
            EXPECT_EQ(material.at(p, tol), kernel) << where << " (" << p.X() << ", " << p.Y() << ", " << p.Z() << ")";
        }
        EXPECT_GT(in, 50);  // the grid reaches into the material
    }
}

// A kernel that answers a difference wrongly without failing (a sliver, a
// part fallen in two) is not believed: the openings are cut one at a time,
// each step checked alike, and an opening whose cut is still wrong is
// reported, with the product incomplete.
TEST(IfcOpenings, AWrongKernelAnswerIsRetriedOneOpeningAtATimeAndReported) {
    // A share of the openings of the test above (the kernel cuts each of
    // them one at a time here): through-holes, recesses overlapping flush
    // with the top face, notches flush with a side, a repeated hole.
    std::vector<ifcmodels::OpeningBox> boxes;
    for (size_t k : {0, 1, 2, 8, 9, 10, 18, 19, 26, 27}) boxes.push_back(ifcmodels::opening_boxes()[k]);
    auto f = File::from_text(ifcmodels::openings_beam_model(boxes));
    const Entity& beam = f->by_id(ifcmodels::kOpeningsBeamId);
    const double kept = ifcmodels::kept_volume(boxes);
    // Without the first box (an isolated through-hole, the first opening cut
    // on its own when every opening takes the boolean).
    const double kept_but_first = ifcmodels::kept_volume({boxes.begin() + 1, boxes.end()});
    ASSERT_NEAR(kept_but_first - kept, 40.0 * 100 * 40, 1e-6);
    // In the beam's frame, mm: a sliver of 4.41e6 mm3, and the answer with a
    // small second solid beside it.
    const TopoDS_Shape sliver = BRepPrimAPI_MakeBox(gp_Pnt(-5, -5, 0), 10, 10, 44100).Shape();
    auto with_crumb = [](const TopoDS_Shape& s) {
        return compound({s, BRepPrimAPI_MakeBox(gp_Pnt(0, 200, 0), 1, 1, 1).Shape()});
    };
    const int n = static_cast<int>(boxes.size());
    struct Case {
        const char* name;
        bool direct;
        std::function<TopoDS_Shape(ifc::geom::CutStage, const TopoDS_Shape&, int one)> answer;
        int ones;  // openings cut one at a time
        double volume;
        size_t lost;
        const char* reason;  // of the lost opening
    } cases[] = {
        {"a sliver for all openings at once", false,
         [&](ifc::geom::CutStage st, const TopoDS_Shape& r, int) {
             return st == ifc::geom::CutStage::Together ? sliver : r;
         },
         n, kept, 0, ""},
        {"two solids for all openings at once", false,
         [&](ifc::geom::CutStage st, const TopoDS_Shape& r, int) {
             return st == ifc::geom::CutStage::Together ? with_crumb(r) : r;
         },
         n, kept, 0, ""},
        {"a sliver for the drilled holes", true,
         [&](ifc::geom::CutStage st, const TopoDS_Shape& r, int) {
             return st == ifc::geom::CutStage::Drilled ? sliver : r;
         },
         0, kept, 0, ""},
        // The first opening is tried three times (fuzzy tolerance as set,
        // none, wider).
        {"a sliver at once and again for the first opening alone", false,
         [&](ifc::geom::CutStage st, const TopoDS_Shape& r, int one) {
             return st == ifc::geom::CutStage::Together || one <= 3 ? sliver : r;
         },
         n + 2, kept_but_first, 1, "the kernel's difference has a volume of 4.41e+06"},
        {"two solids at once and again for the first opening alone", false,
         [&](ifc::geom::CutStage st, const TopoDS_Shape& r, int one) {
             return st == ifc::geom::CutStage::Together || one <= 3 ? with_crumb(r) : r;
         },
         n + 2, kept_but_first, 1, "the kernel's difference holds 2 solids where the part had 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int ones = 0;
        ifc::geom::set_cut_seam([&](ifc::geom::CutStage st, const TopoDS_Shape& r) {
            if (st == ifc::geom::CutStage::One) ++ones;
            return c.answer(st, r, st == ifc::geom::CutStage::One ? ones : 0);
        });
        GeomSettings s = mm();
        s.direct_holes = c.direct;
        BuildReport report;
        TopoDS_Shape solid = build_product(beam, s, nullptr, &report);
        EXPECT_EQ(ones, c.ones);
        EXPECT_TRUE(valid(solid));
        EXPECT_EQ(count(solid, TopAbs_SOLID), 1);
        EXPECT_NEAR(volume(solid), c.volume, 1e-6 * c.volume);
        ASSERT_EQ(report.lost.size(), c.lost);
        EXPECT_EQ(report.cut.size(), boxes.size() - c.lost);
        if (c.lost) {
            EXPECT_EQ(report.lost[0].global_id, "0Op000xIfv5wBzZ4eT1cA0c");
            EXPECT_NE(report.lost[0].reason.find(c.reason), std::string::npos) << report.lost[0].reason;
            // Strictly the product is refused; the iterator delivers it
            // marked incomplete.
            ones = 0;
            EXPECT_THROW(build_product(beam, s), GeometryError);
            // (The kernel's booleans, whose answer is made wrong here.)
            ones = 0;
            GeomSettings kernel = s;
            kernel.mesh_booleans = false;
            Meshed m = mesh_all(*f, kernel);
            ASSERT_EQ(m.errors.size(), 1u);
            EXPECT_TRUE(m.errors[0].incomplete);
            EXPECT_NE(m.errors[0].reason.find("opening '0Op000xIfv5wBzZ4eT1cA0c'"), std::string::npos)
                << m.errors[0].reason;
        }
        ifc::geom::set_cut_seam({});
    }
}

// When the kernel's answer for all openings at once is wrong, it is asked
// again without the fuzzy tolerance; when that is wrong too, openings that
// lie apart from one another are cut together, round by round (openings
// that meet keep their order), each round checked as the whole was: fewer
// differences than one per opening, the same solid.
TEST(IfcOpenings, OpeningsApartAreCutTogetherWhenAllAtOnceIsWrong) {
    std::vector<ifcmodels::OpeningBox> boxes;
    for (size_t k : {0, 1, 2, 8, 9, 10, 18, 19, 26, 27}) boxes.push_back(ifcmodels::opening_boxes()[k]);
    auto f = File::from_text(ifcmodels::openings_beam_model(boxes));
    const Entity& beam = f->by_id(ifcmodels::kOpeningsBeamId);
    const double kept = ifcmodels::kept_volume(boxes);
    const TopoDS_Shape sliver = BRepPrimAPI_MakeBox(gp_Pnt(-5, -5, 0), 10, 10, 44100).Shape();
    const int n = static_cast<int>(boxes.size());
    const struct Case {
        const char* name;
        int wrong;         // answers for the openings together that are a sliver
        int least, most;   // differences of openings together, and in all
    } cases[] = {
        {"wrong with the fuzzy tolerance, right without", 1, 2, 2},
        {"wrong both ways", 2, 4, n + 1},  // then at least two rounds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int together = 0, ones = 0;
        ifc::geom::set_cut_seam([&](ifc::geom::CutStage st, const TopoDS_Shape& r) {
            if (st == ifc::geom::CutStage::One) ++ones;
            if (st != ifc::geom::CutStage::Together) return r;
            return ++together <= c.wrong ? sliver : r;
        });
        GeomSettings s = mm();
        s.direct_holes = false;
        BuildReport report;
        TopoDS_Shape solid = build_product(beam, s, nullptr, &report);
        ifc::geom::set_cut_seam({});
        EXPECT_GE(together, c.least);
        EXPECT_LE(together + ones, c.most);
        EXPECT_TRUE(valid(solid));
        EXPECT_EQ(count(solid, TopAbs_SOLID), 1);
        EXPECT_NEAR(volume(solid), kept, 1e-6 * kept);
        EXPECT_EQ(report.cut.size(), boxes.size());
        EXPECT_TRUE(report.lost.empty());
    }
}

// Where the faces of the openings lie just beyond the fuzzy tolerance of the
// base's faces or of one another, the fuzzy difference is the one that
// fails. A 100 x 50 x 20 box and openings placed by hand so that the gap
// between two parallel faces is known; fuzzy value 0.01.
TEST(IfcOpenings, FacesJustBeyondTheFuzzyValueAreTold) {
    const TopoDS_Shape base = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 100, 50, 20).Shape();
    // A recess from below z = 10 up to 20 + gap, through in y.
    auto recess = [](double x, double gap) {
        return BRepPrimAPI_MakeBox(gp_Pnt(x, -5, 10), 20, 60, 10 + gap).Shape();
    };
    auto turned = [](const TopoDS_Shape& s, double degrees) {
        gp_Trsf t;
        t.SetRotation(gp_Ax1(gp_Pnt(50, 25, 15), gp_Dir(0, 1, 0)), degrees * std::numbers::pi / 180);
        return BRepBuilderAPI_Transform(s, t, true).Shape();
    };
    const struct Case {
        const char* name;
        std::vector<TopoDS_Shape> tools;
        bool told;
    } cases[] = {
        {"flush with the top", {recess(40, 0)}, false},
        {"within the fuzzy value above the top", {recess(40, 0.005)}, false},
        {"just beyond it above the top", {recess(40, 0.015)}, true},
        {"at twice it", {recess(40, 0.02)}, true},
        {"just beyond it below the top", {recess(40, -0.015)}, true},
        {"well above the top", {recess(40, 0.05)}, false},
        {"just beyond it, turned by a degree", {turned(recess(40, 0.015), 1)}, false},
        {"two recesses flush with the top, their sides 0.015 apart", {recess(10, 0), recess(30.015, 0)}, true},
        {"two recesses flush with the top, their sides 0.005 apart", {recess(10, 0), recess(30.005, 0)}, false},
        {"two recesses flush with the top, overlapping", {recess(10, 0), recess(25, 0)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TopTools_ListOfShape tools;
        for (const TopoDS_Shape& t : c.tools) tools.Append(t);
        EXPECT_EQ(ifc::geom::faces_just_beyond_fuzzy(base, tools, 0.01), c.told);
        EXPECT_FALSE(ifc::geom::faces_just_beyond_fuzzy(base, tools, 0.0));
    }
}

// The beam with its flush faces off by up to 0.02 mm has faces just beyond
// the fuzzy tolerance of one another: its openings are cut without it
// first, and a wrong answer there still ends in every opening cut, whether
// the fuzzy difference is then asked or the openings are cut in rounds.
TEST(IfcOpenings, FlushOpeningsOffByTheRoundingAreCutWhateverTheFirstAnswer) {
    const std::vector<ifcmodels::OpeningBox> boxes = ifcmodels::opening_boxes(0.02);
    const double kept = ifcmodels::kept_volume(boxes);
    auto f = File::from_text(ifcmodels::openings_beam_model(boxes));
    const Entity& beam = f->by_id(ifcmodels::kOpeningsBeamId);
    const TopoDS_Shape sliver = BRepPrimAPI_MakeBox(gp_Pnt(-5, -5, 0), 10, 10, 44100).Shape();
    const struct Case {
        const char* name;
        int wrong;  // answers for the openings together that are a sliver
    } cases[] = {
        {"as the kernel answers", 0},
        {"the first answer a sliver", 1},
        {"the first two answers slivers", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int together = 0;
        ifc::geom::set_cut_seam([&](ifc::geom::CutStage st, const TopoDS_Shape& r) {
            if (st != ifc::geom::CutStage::Together) return r;
            return ++together <= c.wrong ? sliver : r;
        });
        GeomSettings s = mm();
        s.direct_holes = false;
        BuildReport report;
        TopoDS_Shape solid = build_product(beam, s, nullptr, &report);
        ifc::geom::set_cut_seam({});
        EXPECT_GT(together, c.wrong);
        EXPECT_TRUE(valid(solid));
        EXPECT_EQ(count(solid, TopAbs_SOLID), 1);
        EXPECT_NEAR(volume(solid), kept, 2e-5 * kept);
        EXPECT_EQ(report.cut.size(), boxes.size());
        EXPECT_TRUE(report.lost.empty());
    }
}

// A builder alone in the process runs its booleans on all cores; one of
// several (the shape iterator's workers) only when its settings say so.
TEST(IfcOpenings, BooleansRunOnAllCoresOnlyForABuilderAlone) {
    auto f = File::from_text(ifcmodels::openings_beam_model());
    GeomSettings serial = mm();
    serial.parallel_booleans = false;
    const int before = ifc::geom::LiveBuilder::count();
    ASSERT_EQ(before, 0);
    {
        ifc::geom::Builder one(*f, serial);
        EXPECT_TRUE(one.parallel_booleans());
        {
            ifc::geom::Builder two(*f, serial);
            ifc::geom::Builder copy(two);
            EXPECT_EQ(ifc::geom::LiveBuilder::count(), 3);
            EXPECT_FALSE(one.parallel_booleans());
            EXPECT_FALSE(copy.parallel_booleans());
            EXPECT_TRUE(ifc::geom::Builder(*f, mm()).parallel_booleans());
        }
        EXPECT_TRUE(one.parallel_booleans());
    }
    EXPECT_EQ(ifc::geom::LiveBuilder::count(), 0);
}

}  // namespace

}  // namespace openings_test
