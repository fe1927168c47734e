// A clipped beam with 47 recesses: every opening is cut however the exporter
// wrote it, and an opening or clipping that cannot be applied is reported
// with the product instead of vanishing.

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

#include "geom_support.hpp"
#include "recess_model.hpp"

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
double mesh_volume(const Mesh& m) {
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

Meshed mesh_all(const File& f) {
    GeomSettings s;
    s.out_scale = 1000.0;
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
        EXPECT_NEAR(mesh_volume(*m.shapes[0].mesh), ifcmodels::kRecessBeamVolume, 1e-6 * ifcmodels::kRecessBeamVolume);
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
        EXPECT_NEAR(mesh_volume(*m.shapes[0].mesh), ifcmodels::kRecessBeamVolume, 1e-6 * ifcmodels::kRecessBeamVolume);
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

}  // namespace
