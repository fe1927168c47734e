#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <gp_Pln.hxx>
#include <gp.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRep_Builder.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>

#include "ifc/geom/builder.hpp"
#include "ifc/geom/tessellate.hpp"
#include "ifc/geom/tests/accessory_model.hpp"
#include "ifc/geom/tests/support.hpp"

namespace geometry_test {

using namespace ifc;
using namespace geomtest;

namespace {

constexpr double geometry_k = 1.0 - std::numbers::pi / 4.0;  // area a corner radius r removes: k r^2

// The area a radius r adds to (or takes from) a corner whose edges meet at
// the angle phi: r^2 (cot(phi/2) - (pi - phi)/2), k r^2 at a right angle.
double corner(double r, double phi) { return r * r * (1.0 / std::tan(phi / 2) - (std::numbers::pi - phi) / 2); }

// A flange slope of `k` (14 % is 0.14) as the angle IFC states.
std::string slope_of(double k) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", std::atan(k));
    return text;
}

// Rolled sections of sloped flanges by hand: the web, the outstands at their
// mean thickness, the root fillets and toe radii at their corners' angles
// (each 90 degrees and the slope's). Their flange thickness stands
// half-way across the flange's width from its toe: b/4 on an I, b/2 on a
// channel. IPN 200 (90 x 7.5 x 11.3, r 7.5 and 4.5, 14 %) by hand is
// 3343 mm2 against its table's 33.4 cm2; UPN 200 (75 x 8.5 x 11.5, r 11.5
// and 6, 8 %) 3218 mm2 against 32.2 cm2.
double sloped_i(double h, double b, double tw, double tf, double r1, double r2, double k) {
    const double w = (b - tw) / 2, th = std::atan(k), pi = std::numbers::pi;
    return tw * h + 4 * w * (tf - k * (b / 4 - w / 2)) + 4 * (corner(r1, pi / 2 + th) - corner(r2, pi / 2 + th));
}
double sloped_u(double h, double b, double tw, double tf, double r1, double r2, double k) {
    const double w = b - tw, th = std::atan(k), pi = std::numbers::pi;
    return tw * h + 2 * w * (tf - k * (b / 2 - w / 2)) + 2 * (corner(r1, pi / 2 + th) - corner(r2, pi / 2 + th));
}

// Each profile is #1, extruded 1000 mm along z by #100.
struct ProfileCase {
    const char* name;
    std::string data;
    double area;  // mm2, worked out by hand
};

const std::string kExtrude =
    "#100=IFCEXTRUDEDAREASOLID(#1,$,#101,1000.);\n#101=IFCDIRECTION((0.,0.,1.));\n";
const std::string kPoly =  // points for outlines
    "#10=IFCCARTESIANPOINT((0.,-50.));\n#11=IFCCARTESIANPOINT((100.,-50.));\n"
    "#12=IFCCARTESIANPOINT((100.,50.));\n#13=IFCCARTESIANPOINT((0.,50.));\n"
    "#14=IFCCARTESIANPOINT((100.,0.));\n#15=IFCAXIS2PLACEMENT2D(#14,$);\n#16=IFCCIRCLE(#15,50.);\n";

std::vector<ProfileCase> profile_cases() {
    return {
        {"rectangle", "#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,200.,100.);\n", 20000.0},
        {"rounded rectangle", "#1=IFCROUNDEDRECTANGLEPROFILEDEF(.AREA.,$,$,200.,100.,10.);\n",
         20000.0 - 4 * geometry_k * 100},
        {"hollow rectangle", "#1=IFCRECTANGLEHOLLOWPROFILEDEF(.AREA.,$,$,200.,100.,10.,10.,20.);\n",
         (20000.0 - 4 * geometry_k * 400) - (180.0 * 80.0 - 4 * geometry_k * 100)},
        {"circle", "#1=IFCCIRCLEPROFILEDEF(.AREA.,$,$,50.);\n", std::numbers::pi * 2500},
        {"hollow circle", "#1=IFCCIRCLEHOLLOWPROFILEDEF(.AREA.,$,$,50.,5.);\n", std::numbers::pi * (2500 - 2025)},
        {"ellipse", "#1=IFCELLIPSEPROFILEDEF(.AREA.,$,$,100.,50.);\n", std::numbers::pi * 5000},
        {"ellipse, second axis longer", "#1=IFCELLIPSEPROFILEDEF(.AREA.,$,$,50.,100.);\n", std::numbers::pi * 5000},
        {"I with fillets (HEA 200)", "#1=IFCISHAPEPROFILEDEF(.AREA.,'HEA200',$,200.,190.,6.5,10.,18.,$,$);\n",
         2 * 200 * 10 + 170 * 6.5 + 4 * geometry_k * 18 * 18},
        {"I with sloped flanges", "#1=IFCISHAPEPROFILEDEF(.AREA.,$,$,100.,200.,6.,10.,$,$,0.14);\n",
         sloped_i(200, 100, 6, 10, 0, 0, std::tan(0.14))},
        {"IPN 200", "#1=IFCISHAPEPROFILEDEF(.AREA.,'IPN200',$,90.,200.,7.5,11.3,7.5,4.5," + slope_of(0.14) + ");\n",
         sloped_i(200, 90, 7.5, 11.3, 7.5, 4.5, 0.14)},
        {"UPN 200", "#1=IFCUSHAPEPROFILEDEF(.AREA.,'UPN200',$,200.,75.,8.5,11.5,11.5,6.," + slope_of(0.08) + ");\n",
         sloped_u(200, 75, 8.5, 11.5, 11.5, 6, 0.08)},
        {"I with flange edge radii", "#1=IFCISHAPEPROFILEDEF(.AREA.,$,$,200.,190.,6.5,10.,18.,4.,$);\n",
         2 * 200 * 10 + 170 * 6.5 + 4 * geometry_k * 18 * 18 - 4 * geometry_k * 16},
        {"asymmetric I", "#1=IFCASYMMETRICISHAPEPROFILEDEF(.AREA.,$,$,200.,300.,8.,12.,$,150.,10.,$,$,$,$,$);\n",
         200 * 12 + 150 * 10 + 278 * 8},
        {"L with root and toe radii", "#1=IFCLSHAPEPROFILEDEF(.AREA.,$,$,100.,100.,10.,12.,6.,$);\n",
         10 * 190 + geometry_k * 144 - 2 * geometry_k * 36},
        {"unequal L", "#1=IFCLSHAPEPROFILEDEF(.AREA.,$,$,150.,90.,10.,$,$,$);\n", 10.0 * (150 + 90 - 10)},
        {"U", "#1=IFCUSHAPEPROFILEDEF(.AREA.,$,$,200.,80.,6.,11.,13.,$,$);\n",
         2 * 80 * 11 + 178 * 6 + 2 * geometry_k * 169},
        {"T", "#1=IFCTSHAPEPROFILEDEF(.AREA.,$,$,100.,100.,10.,10.,5.,$,$,$,$);\n", 1000 + 900 + 2 * geometry_k * 25},
        {"C with lips", "#1=IFCCSHAPEPROFILEDEF(.AREA.,$,$,200.,80.,3.,25.,3.);\n",
         3.0 * (200 + 160 + 50 - 12) + 4 * geometry_k * (9 - 36)},
        {"Z", "#1=IFCZSHAPEPROFILEDEF(.AREA.,$,$,200.,80.,5.,8.,$,$);\n", 2 * 80 * 8 + 184 * 5},
        {"trapezium", "#1=IFCTRAPEZIUMPROFILEDEF(.AREA.,$,$,100.,60.,50.,10.);\n", 4000.0},
        {"polyline whose last point does not repeat the first",
         "#1=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#2);\n#2=IFCPOLYLINE((#20,#21,#22,#23));\n"
         "#20=IFCCARTESIANPOINT((0.,0.));\n#21=IFCCARTESIANPOINT((100.,0.));\n#22=IFCCARTESIANPOINT((100.,100.));\n"
         "#23=IFCCARTESIANPOINT((0.,50.));\n",
         7500.0},
        {"polyline with a circular void",
         "#1=IFCARBITRARYPROFILEDEFWITHVOIDS(.AREA.,$,#2,(#3));\n"
         "#2=IFCPOLYLINE((#20,#21,#22,#23,#20));\n#20=IFCCARTESIANPOINT((0.,0.));\n"
         "#21=IFCCARTESIANPOINT((100.,0.));\n#22=IFCCARTESIANPOINT((100.,100.));\n"
         "#23=IFCCARTESIANPOINT((0.,100.));\n#3=IFCCIRCLE(#24,20.);\n#24=IFCAXIS2PLACEMENT2D(#25,$);\n"
         "#25=IFCCARTESIANPOINT((50.,50.));\n",
         10000 - std::numbers::pi * 400},
        {"clockwise polyline with a counter-clockwise void",
         "#1=IFCARBITRARYPROFILEDEFWITHVOIDS(.AREA.,$,#2,(#3));\n"
         "#2=IFCPOLYLINE((#20,#21,#22,#23,#20));\n#20=IFCCARTESIANPOINT((0.,0.));\n"
         "#21=IFCCARTESIANPOINT((0.,100.));\n#22=IFCCARTESIANPOINT((100.,100.));\n"
         "#23=IFCCARTESIANPOINT((100.,0.));\n#3=IFCPOLYLINE((#30,#31,#32,#33,#30));\n"
         "#30=IFCCARTESIANPOINT((20.,20.));\n#31=IFCCARTESIANPOINT((40.,20.));\n"
         "#32=IFCCARTESIANPOINT((40.,40.));\n#33=IFCCARTESIANPOINT((20.,40.));\n",
         10000 - 400},
        {"composite curve, arc trimmed by points",
         kPoly + "#1=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#2);\n#2=IFCCOMPOSITECURVE((#3,#4,#5),.F.);\n"
                 "#3=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#6);\n#6=IFCPOLYLINE((#10,#11));\n"
                 "#4=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#7);\n"
                 "#7=IFCTRIMMEDCURVE(#16,(#11),(#12),.T.,.CARTESIAN.);\n"
                 "#5=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#8);\n#8=IFCPOLYLINE((#12,#13,#10));\n",
         10000 + std::numbers::pi * 2500 / 2},
        {"composite curve, arc trimmed by parameters",
         kPoly +
             "#1=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#2);\n#2=IFCCOMPOSITECURVE((#3,#4,#5),.F.);\n"
             "#3=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#6);\n#6=IFCPOLYLINE((#10,#11));\n"
             "#4=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#7);\n"
             "#7=IFCTRIMMEDCURVE(#16,(IFCPARAMETERVALUE(-1.5707963267949)),(IFCPARAMETERVALUE(1.5707963267949)),.T.,.PARAMETER.);\n"
             "#5=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#8);\n#8=IFCPOLYLINE((#12,#13,#10));\n",
         10000 + std::numbers::pi * 2500 / 2},
        {"composite curve, clockwise arc used backwards",
         kPoly + "#1=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#2);\n#2=IFCCOMPOSITECURVE((#3,#4,#5),.F.);\n"
                 "#3=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#6);\n#6=IFCPOLYLINE((#10,#11));\n"
                 "#4=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.F.,#7);\n"
                 "#7=IFCTRIMMEDCURVE(#16,(#12),(#11),.F.,.CARTESIAN.);\n"
                 "#5=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#8);\n#8=IFCPOLYLINE((#12,#13,#10));\n",
         10000 + std::numbers::pi * 2500 / 2},
        {"half ellipse and a line, both trimmed by parameters",
         "#1=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#2);\n#2=IFCCOMPOSITECURVE((#3,#4),.F.);\n"
         "#3=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#5);\n#4=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#6);\n"
         "#7=IFCCARTESIANPOINT((0.,0.));\n#8=IFCAXIS2PLACEMENT2D(#7,$);\n#9=IFCELLIPSE(#8,50.,25.);\n"
         "#5=IFCTRIMMEDCURVE(#9,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(3.141592653589793)),.T.,.PARAMETER.);\n"
         "#10=IFCCARTESIANPOINT((-50.,0.));\n#11=IFCDIRECTION((1.,0.));\n#12=IFCVECTOR(#11,1.);\n#13=IFCLINE(#10,#12);\n"
         "#6=IFCTRIMMEDCURVE(#13,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(100.)),.T.,.PARAMETER.);\n",
         std::numbers::pi * 50 * 25 / 2},
        {"half ellipse with the longer second axis, line of magnitude 2",
         "#1=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#2);\n#2=IFCCOMPOSITECURVE((#3,#4),.F.);\n"
         "#3=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#5);\n#4=IFCCOMPOSITECURVESEGMENT(.CONTINUOUS.,.T.,#6);\n"
         "#7=IFCCARTESIANPOINT((0.,0.));\n#8=IFCAXIS2PLACEMENT2D(#7,$);\n#9=IFCELLIPSE(#8,25.,50.);\n"
         "#5=IFCTRIMMEDCURVE(#9,(IFCPARAMETERVALUE(-1.5707963267948966)),(IFCPARAMETERVALUE(1.5707963267948966)),.T.,.PARAMETER.);\n"
         "#10=IFCCARTESIANPOINT((0.,50.));\n#11=IFCDIRECTION((0.,-1.));\n#12=IFCVECTOR(#11,2.);\n#13=IFCLINE(#10,#12);\n"
         "#6=IFCTRIMMEDCURVE(#13,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(50.)),.T.,.PARAMETER.);\n",
         std::numbers::pi * 25 * 50 / 2},
        {"indexed poly curve with an arc",
         "#1=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#2);\n"
         "#2=IFCINDEXEDPOLYCURVE(#3,(IFCLINEINDEX((1,2)),IFCARCINDEX((2,3,4)),IFCLINEINDEX((4,5,1))),$);\n"
         "#3=IFCCARTESIANPOINTLIST2D(((0.,-50.),(100.,-50.),(150.,0.),(100.,50.),(0.,50.)));\n",
         10000 + std::numbers::pi * 2500 / 2},
        {"centre line",
         "#1=IFCCENTERLINEPROFILEDEF(.AREA.,$,#2,10.);\n#2=IFCPOLYLINE((#20,#21,#22));\n"
         "#20=IFCCARTESIANPOINT((0.,0.));\n#21=IFCCARTESIANPOINT((100.,0.));\n"
         "#22=IFCCARTESIANPOINT((100.,100.));\n",
         2000.0},
        {"derived, scaled by a half",
         "#1=IFCDERIVEDPROFILEDEF(.AREA.,$,#2,#3,$);\n#2=IFCLSHAPEPROFILEDEF(.AREA.,$,$,100.,100.,10.,$,$,$);\n"
         "#3=IFCCARTESIANTRANSFORMATIONOPERATOR2D($,$,#4,0.5);\n#4=IFCCARTESIANPOINT((0.,0.));\n",
         1900.0 / 4},
        {"mirrored",
         "#1=IFCMIRROREDPROFILEDEF(.AREA.,$,#2,*,$);\n#2=IFCLSHAPEPROFILEDEF(.AREA.,$,$,100.,100.,10.,$,$,$);\n",
         1900.0},
        {"derived, mirror operator",
         "#1=IFCDERIVEDPROFILEDEF(.AREA.,$,#2,#3,$);\n#2=IFCUSHAPEPROFILEDEF(.AREA.,$,$,200.,80.,6.,11.,$,$,$);\n"
         "#3=IFCCARTESIANTRANSFORMATIONOPERATOR2D(#5,#6,#4,$);\n#4=IFCCARTESIANPOINT((0.,0.));\n"
         "#5=IFCDIRECTION((-1.,0.));\n#6=IFCDIRECTION((0.,1.));\n",
         2 * 80 * 11 + 178 * 6},
    };
}

TEST(IfcGeometryProfiles, ExtrudedAreasMatchTheirDimensions) {
    for (const ProfileCase& c : profile_cases()) {
        SCOPED_TRACE(c.name);
        auto f = model(c.data + kExtrude);
        TopoDS_Shape s = build_item(f->by_id(100), mm());
        EXPECT_TRUE(valid(s));
        EXPECT_EQ(count(s, TopAbs_SOLID), 1);
        EXPECT_NEAR(volume(s), c.area * 1000.0, c.area * 1000.0 * 1e-6 + 1e-3);
    }
}

// A composite profile is the union of its profiles: two rectangles of
// 100 x 50 overlapping by 50 x 50 (taken once) and a 20 x 20 square apart,
// by hand 7500 + 400 mm2.
TEST(IfcGeometryProfiles, CompositeProfilesAreUnited) {
    auto f = model(
        "#1=IFCCOMPOSITEPROFILEDEF(.AREA.,$,(#2,#3,#4),$);\n"
        "#2=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,100.,50.);\n"
        "#3=IFCRECTANGLEPROFILEDEF(.AREA.,$,#5,100.,50.);\n#5=IFCAXIS2PLACEMENT2D(#6,$);\n"
        "#6=IFCCARTESIANPOINT((50.,0.));\n"
        "#4=IFCRECTANGLEPROFILEDEF(.AREA.,$,#7,20.,20.);\n#7=IFCAXIS2PLACEMENT2D(#8,$);\n"
        "#8=IFCCARTESIANPOINT((300.,0.));\n" +
        kExtrude);
    TopoDS_Shape s = build_item(f->by_id(100), mm());
    EXPECT_TRUE(valid(s));
    EXPECT_NEAR(volume(s), 7900.0 * 1000, 1e-3);
}

// Two profiles whose outlines cross are split along the crossings into the
// regions of either alone and of both, each taken once: the union's area by
// hand, and the kernel's own fuse of the two profiles' extrusions as a second
// opinion. Outlines that touch (a corner on the other's edge) are united as
// well.
TEST(IfcGeometryProfiles, CrossingCompositeProfilesAreSplitAlongTheCrossings) {
    // Two circles of radii 30 and 20, 35 apart, share a lens.
    const double r1 = 30, r2 = 20, d = 35;
    const double lens = r1 * r1 * std::acos((d * d + r1 * r1 - r2 * r2) / (2 * d * r1)) +
                        r2 * r2 * std::acos((d * d + r2 * r2 - r1 * r1) / (2 * d * r2)) -
                        0.5 * std::sqrt((-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2));
    // A circle of radius 30 within the band |y| <= 10.
    const double band = 2 * (10 * std::sqrt(800.0) + 900 * std::asin(1.0 / 3.0));
    // The corner x, y > 15 of a circle of radius 30 (its outline meets
    // x = 15 and y = 15 at 15 sqrt 3).
    const double q = std::sqrt(675.0);
    auto circle_integral = [](double x) { return (x * std::sqrt(900 - x * x) + 900 * std::asin(x / 30)) / 2; };
    const double corner = circle_integral(q) - circle_integral(15) - 15 * (q - 15);
    const std::string bar = "#2=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,100.,20.);\n";
    struct Case {
        const char* name;
        std::string profiles;  // #2 and #3
        double area;
        int regions;  // solids of the split (0: not counted)
    } cases[] = {
        {"cross of two bars", bar + "#3=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,20.,100.);\n", 2000 + 2000 - 400, 5},
        {"bar across a circle", bar + "#3=IFCCIRCLEPROFILEDEF(.AREA.,$,$,30.);\n", 2000 + 900 * std::numbers::pi - band, 5},
        {"two circles", "#2=IFCCIRCLEPROFILEDEF(.AREA.,$,$,30.);\n#3=IFCCIRCLEPROFILEDEF(.AREA.,$,#5,20.);\n"
                        "#5=IFCAXIS2PLACEMENT2D(#6,$);\n#6=IFCCARTESIANPOINT((35.,0.));\n",
         (900 + 400) * std::numbers::pi - lens, 3},
        {"square over a circle's rim", "#2=IFCCIRCLEPROFILEDEF(.AREA.,$,$,30.);\n"
                                       "#3=IFCRECTANGLEPROFILEDEF(.AREA.,$,#5,20.,20.);\n"
                                       "#5=IFCAXIS2PLACEMENT2D(#6,$);\n#6=IFCCARTESIANPOINT((25.,25.));\n",
         900 * std::numbers::pi + 400 - corner, 3},
        // Two bars crossing at 45 degrees share a rhombus of 20 x 20 / sin 45.
        {"bars at 45 degrees", bar + "#3=IFCRECTANGLEPROFILEDEF(.AREA.,$,#5,100.,20.);\n"
                               "#5=IFCAXIS2PLACEMENT2D(#6,#7);\n#6=IFCCARTESIANPOINT((0.,0.));\n"
                               "#7=IFCDIRECTION((1.,1.));\n",
         4000 - 400 / std::sin(std::numbers::pi / 4), 5},
        // A square turned 45 degrees about the bar's top edge: two of its
        // corners lie on that edge, and its upper half is added.
        {"corners on the other edge", bar + "#3=IFCRECTANGLEPROFILEDEF(.AREA.,$,#5,20.,20.);\n"
                                      "#5=IFCAXIS2PLACEMENT2D(#6,#7);\n#6=IFCCARTESIANPOINT((0.,10.));\n"
                                      "#7=IFCDIRECTION((1.,1.));\n",
         2000 + 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = model("#1=IFCCOMPOSITEPROFILEDEF(.AREA.,$,(#2,#3),$);\n" + c.profiles + kExtrude +
                       "#102=IFCEXTRUDEDAREASOLID(#2,$,#101,1000.);\n#103=IFCEXTRUDEDAREASOLID(#3,$,#101,1000.);\n");
        TopoDS_Shape s = build_item(f->by_id(100), mm());
        EXPECT_TRUE(valid(s));
        if (c.regions > 0) {
            EXPECT_EQ(count(s, TopAbs_SOLID), c.regions);
        }
        EXPECT_NEAR(volume(s), c.area * 1000, c.area * 1000 * 1e-9);
        BRepAlgoAPI_Fuse kernel(build_item(f->by_id(102), mm()), build_item(f->by_id(103), mm()));
        ASSERT_TRUE(kernel.IsDone());
        EXPECT_NEAR(volume(s), volume(kernel.Shape()), c.area * 1000 * 1e-9);
        // The regions' faces share their edges: the mesh, curves finely
        // divided, holds the same volume.
        ifc::GeomSettings fine = mm();
        fine.linear_deflection = 1e-4;
        fine.angular_deflection = 0.05;
        const ifc::Mesh m = ifc::tessellate(s, fine);
        double mesh_volume = 0;
        auto vert = [&](int64_t k) {
            const size_t i = static_cast<size_t>(k) * 3;
            return gp_XYZ(m.verts[i], m.verts[i + 1], m.verts[i + 2]);
        };
        for (size_t t = 0; t + 2 < m.faces.size(); t += 3)
            mesh_volume += vert(m.faces[t]).Dot(vert(m.faces[t + 1]).Crossed(vert(m.faces[t + 2]))) / 6;
        EXPECT_NEAR(mesh_volume, c.area * 1000, c.area * 1000 * 1e-3);
    }
}

// The same profile read in each schema.
TEST(IfcGeometryProfiles, EverySchemaBuildsTheSameBeam) {
    for (const char* schema : {"IFC2X3", "IFC4", "IFC4X3_ADD2"}) {
        SCOPED_TRACE(schema);
        // IFC4 adds the flange's edge radius and slope to the profile.
        const std::string tail = std::string(schema) == "IFC2X3" ? "" : ",$,$";
        auto f = model(
            "#2=IFCCARTESIANPOINT((0.,0.));\n#3=IFCAXIS2PLACEMENT2D(#2,$);\n"
            "#1=IFCISHAPEPROFILEDEF(.AREA.,$,#3,200.,190.,6.5,10.,18." +
                tail + ");\n" + kExtrude,
            schema);
        EXPECT_NEAR(volume(build_item(f->by_id(100), mm())), (2 * 200 * 10 + 170 * 6.5 + 4 * geometry_k * 18 * 18) * 1000,
                    1e-3);
    }
}

TEST(IfcGeometryProfiles, RefusalsNameTheProfile) {
    struct Case {
        const char* name;
        std::string data;
        const char* type;
        const char* text;
    } cases[] = {
        // Two points enclose nothing, even with the implied closing edge.
        {"open polyline", "#1=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#2);\n#2=IFCPOLYLINE((#3,#4,#3));\n"
                          "#3=IFCCARTESIANPOINT((0.,0.));\n#4=IFCCARTESIANPOINT((1.,0.));\n",
         "IfcPolyline", "not closed"},
        {"wall too thick", "#1=IFCCIRCLEHOLLOWPROFILEDEF(.AREA.,$,$,10.,12.);\n", "IfcCircleHollowProfileDef",
         "thicker"},
        {"missing dimension", "#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,$,100.);\n", "IfcRectangleProfileDef", "XDim"},
        {"zero radius", "#1=IFCCIRCLEPROFILEDEF(.AREA.,$,$,0.);\n", "IfcCircleProfileDef", "positive"},
        {"unbounded line", "#1=IFCARBITRARYCLOSEDPROFILEDEF(.AREA.,$,#2);\n#2=IFCLINE(#3,#4);\n"
                           "#3=IFCCARTESIANPOINT((0.,0.));\n#4=IFCVECTOR(#5,1.);\n#5=IFCDIRECTION((1.,0.));\n",
         "IfcLine", "unbounded"},
        {"text instead of a number", "#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,'wide',100.);\n", "IfcRectangleProfileDef",
         "malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = model(c.data + kExtrude);
        try {
            build_item(f->by_id(100), mm());
            ADD_FAILURE() << "built";
        } catch (const GeometryError& e) {
            EXPECT_NE(std::string(e.what()).find(c.type), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
        }
    }
}

// A plate profile 400 x 200 (x -200..200, y -100..100) extruded 1000 with
// voids that repeat, overlap or reach the outline: each area is taken out
// once, what lies outside the outline from nothing, and the solid is valid.
TEST(IfcGeometryProfiles, RepeatedAndOverlappingVoidsAreTakenOnce) {
    // A regular 16-gon of circumradius 50 about (x, y), as exporters write
    // round holes: its area 8 r^2 sin(pi/8).
    int next = 200;
    auto polygon = [&next](const std::vector<std::pair<double, double>>& pts) {
        std::string d, refs;
        const int line = next++;
        for (const auto& [x, y] : pts) {
            const int id = next++;
            d += "#" + std::to_string(id) + "=IFCCARTESIANPOINT((" + std::to_string(x) + "," + std::to_string(y) + "));\n";
            refs += "#" + std::to_string(id) + ",";
        }
        refs += refs.substr(0, refs.find(','));  // closed: the first point again
        return std::make_pair("#" + std::to_string(line), d + "#" + std::to_string(line) + "=IFCPOLYLINE((" + refs + "));\n");
    };
    auto gon16 = [&](double x, double y) {
        std::vector<std::pair<double, double>> pts;
        for (int geometry_k = 0; geometry_k < 16; ++geometry_k) pts.emplace_back(x + 50 * std::cos(std::numbers::pi * geometry_k / 8), y + 50 * std::sin(std::numbers::pi * geometry_k / 8));
        return polygon(pts);
    };
    auto rect = [&](double x0, double y0, double x1, double y1) {
        return polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    };
    const double gon = 8 * 2500 * std::sin(std::numbers::pi / 8);
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> voids;
        double area;  // left of the 80000 mm2, by hand
    };
    std::vector<Case> cases;
    {
        const auto g = gon16(0, 0);
        cases.push_back({"one 16-gon six times", {g, g, g, g, g, g}, 80000 - gon});
    }
    cases.push_back({"two rectangles overlapping by 50 x 60",
                     {rect(-150, -30, -50, 30), rect(-100, -30, 0, 30)}, 80000 - 150.0 * 60});
    cases.push_back({"a rectangle past the outline and one on its edge",
                     {rect(150, -30, 250, 30), rect(-200, 40, -150, 100), gon16(0, 0)},
                     80000 - 50.0 * 60 - 50.0 * 60 - gon});
    cases.push_back({"a 16-gon and a rectangle apart", {gon16(-100, 0), rect(60, -20, 120, 20)},
                     80000 - gon - 60.0 * 40});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string d = "#2=IFCPOLYLINE((#3,#4,#5,#6,#3));\n#3=IFCCARTESIANPOINT((-200.,-100.));\n"
                        "#4=IFCCARTESIANPOINT((200.,-100.));\n#5=IFCCARTESIANPOINT((200.,100.));\n"
                        "#6=IFCCARTESIANPOINT((-200.,100.));\n";
        std::string inner;
        for (const auto& [ref, text] : c.voids) {
            if (d.find(text) == std::string::npos) d += text;
            inner += (inner.empty() ? "" : ",") + ref;
        }
        d += "#1=IFCARBITRARYPROFILEDEFWITHVOIDS(.AREA.,$,#2,(" + inner + "));\n" + kExtrude +
             "#110=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#100));\n#111=IFCPRODUCTDEFINITIONSHAPE($,$,(#110));\n"
             "#112=IFCCARTESIANPOINT((0.,0.,0.));\n#113=IFCAXIS2PLACEMENT3D(#112,$,$);\n#114=IFCLOCALPLACEMENT($,#113);\n"
             "#120=IFCPLATE('plate',$,$,$,$,#114,#111,$,$);\n";
        auto f = model(d);
        TopoDS_Shape s = build_product(f->by_id(120), mm());
        EXPECT_TRUE(valid(s));
        EXPECT_EQ(count(s, TopAbs_SOLID), 1);
        EXPECT_NEAR(volume(s), c.area * 1000, 1e-6 * c.area * 1000);
        Mesh m = tessellate(s, mm());
        double mv = 0;
        for (size_t t = 0; t + 2 < m.faces.size(); t += 3) {
            const double* a = &m.verts[3 * static_cast<size_t>(m.faces[t])];
            const double* b = &m.verts[3 * static_cast<size_t>(m.faces[t + 1])];
            const double* e = &m.verts[3 * static_cast<size_t>(m.faces[t + 2])];
            mv += (a[0] * (b[1] * e[2] - b[2] * e[1]) - a[1] * (b[0] * e[2] - b[2] * e[0]) +
                   a[2] * (b[0] * e[1] - b[1] * e[0])) / 6;
        }
        EXPECT_NEAR(mv, c.area * 1000, 1e-6 * c.area * 1000);
    }
}

TEST(IfcGeometryItems, ExtrusionDirectionPositionAndUnits) {
    const std::string rect = "#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,#2,100.,100.);\n"
                             "#2=IFCAXIS2PLACEMENT2D(#3,$);\n#3=IFCCARTESIANPOINT((50.,50.));\n";
    // Oblique: the volume counts the height only.
    auto oblique = model(rect + "#100=IFCEXTRUDEDAREASOLID(#1,$,#101,1000.);\n#101=IFCDIRECTION((0.,0.6,0.8));\n");
    EXPECT_NEAR(volume(build_item(oblique->by_id(100), mm())), 1e4 * 800, 1e-2);
    // Downwards: still a solid of positive volume.
    auto down = model(rect + "#100=IFCEXTRUDEDAREASOLID(#1,$,#101,1000.);\n#101=IFCDIRECTION((0.,0.,-1.));\n");
    TopoDS_Shape d = build_item(down->by_id(100), mm());
    EXPECT_NEAR(volume(d), 1e7, 1e-2);
    double x0, y0, z0, x1, y1, z1;
    box(d).Get(x0, y0, z0, x1, y1, z1);
    EXPECT_NEAR(z0, -1000, 1e-6);
    EXPECT_NEAR(x0, 0, 1e-6);  // the profile's own position moves it to x, y >= 0
    EXPECT_NEAR(y1, 100, 1e-6);

    // The solid's Position: turned so that the extrusion runs along x, and moved.
    auto placed = model(rect +
                        "#100=IFCEXTRUDEDAREASOLID(#1,#102,#101,1000.);\n#101=IFCDIRECTION((0.,0.,1.));\n"
                        "#102=IFCAXIS2PLACEMENT3D(#103,#104,#105);\n#103=IFCCARTESIANPOINT((0.,0.,500.));\n"
                        "#104=IFCDIRECTION((1.,0.,0.));\n#105=IFCDIRECTION((0.,1.,0.));\n");
    TopoDS_Shape p = build_item(placed->by_id(100), mm());
    box(p).Get(x0, y0, z0, x1, y1, z1);
    EXPECT_NEAR(x0, 0, 1e-6);
    EXPECT_NEAR(x1, 1000, 1e-6);
    EXPECT_NEAR(z0, 500, 1e-6);
    EXPECT_NEAR(z1, 600, 1e-6);

    // The same item in metres (the default) and in the file's millimetres.
    EXPECT_NEAR(volume(build_item(placed->by_id(100))), 1e-2, 1e-12);
    GeomSettings file_units;
    file_units.out_scale = 1000.0;
    EXPECT_NEAR(volume(build_item(placed->by_id(100), file_units)), 1e7, 1e-3);
}

TEST(IfcGeometryItems, BooleansAndHalfSpaces) {
    // A 100 x 100 x 1000 box (#100) and planes across it at z = 250.
    const std::string base =
        "#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,100.,100.);\n" + kExtrude +
        "#200=IFCPLANE(#201);\n#201=IFCAXIS2PLACEMENT3D(#202,$,$);\n#202=IFCCARTESIANPOINT((0.,0.,250.));\n"
        "#210=IFCPLANE(#211);\n#211=IFCAXIS2PLACEMENT3D(#212,#213,$);\n#212=IFCCARTESIANPOINT((0.,0.,500.));\n"
        "#213=IFCDIRECTION((0.,1.,1.));\n";
    struct Case {
        const char* name;
        std::string data;
        double volume;
    } cases[] = {
        // Agreement true: the material of the half space lies below the
        // plane, so the cut keeps the part above it.
        {"half space, agreement true", "#300=IFCHALFSPACESOLID(#200,.T.);\n#400=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#100,#300);\n",
         1e4 * 750},
        {"half space, agreement false", "#300=IFCHALFSPACESOLID(#200,.F.);\n#400=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#100,#300);\n",
         1e4 * 250},
        {"two clippings in a chain",
         "#300=IFCHALFSPACESOLID(#200,.T.);\n#301=IFCHALFSPACESOLID(#210,.F.);\n"
         "#399=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#100,#300);\n#400=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#399,#301);\n",
         1e4 * 250},  // 250..500 at the middle of the slanted cut
        {"polygonal bounded half space",
         "#300=IFCPOLYGONALBOUNDEDHALFSPACE(#200,.F.,#301,#302);\n#301=IFCAXIS2PLACEMENT3D(#303,$,$);\n"
         "#303=IFCCARTESIANPOINT((0.,0.,0.));\n#302=IFCPOLYLINE((#304,#305,#306,#304));\n"
         "#304=IFCCARTESIANPOINT((0.,0.));\n#305=IFCCARTESIANPOINT((50.,0.));\n#306=IFCCARTESIANPOINT((0.,50.));\n"
         "#400=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#100,#300);\n",
         1e7 - 0.5 * 50 * 50 * 750},  // a triangular prism of the upper 750 mm
        // The same triangle against the plane y + z = 500 (slanted to the
        // prism): above it 500 + y over the triangle (area 1250, centroid
        // y = 50/3), below it 500 - y.
        {"polygonal bounded half space across a slanted plane",
         "#300=IFCPOLYGONALBOUNDEDHALFSPACE(#210,.F.,#301,#302);\n#301=IFCAXIS2PLACEMENT3D(#303,$,$);\n"
         "#303=IFCCARTESIANPOINT((0.,0.,0.));\n#302=IFCPOLYLINE((#304,#305,#306,#304));\n"
         "#304=IFCCARTESIANPOINT((0.,0.));\n#305=IFCCARTESIANPOINT((50.,0.));\n#306=IFCCARTESIANPOINT((0.,50.));\n"
         "#400=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#100,#300);\n",
         1e7 - (500.0 * 1250 + 1250 * 50.0 / 3)},
        {"polygonal bounded half space across a slanted plane, agreement true",
         "#300=IFCPOLYGONALBOUNDEDHALFSPACE(#210,.T.,#301,#302);\n#301=IFCAXIS2PLACEMENT3D(#303,$,$);\n"
         "#303=IFCCARTESIANPOINT((0.,0.,0.));\n#302=IFCPOLYLINE((#304,#305,#306,#304));\n"
         "#304=IFCCARTESIANPOINT((0.,0.));\n#305=IFCCARTESIANPOINT((50.,0.));\n#306=IFCCARTESIANPOINT((0.,50.));\n"
         "#400=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#100,#300);\n",
         1e7 - (500.0 * 1250 - 1250 * 50.0 / 3)},
        // A plane along the prism (x = 25): the triangle's part beyond it,
        // (50 - 25)^2 / 2, over the whole length.
        {"polygonal bounded half space along its plane",
         "#300=IFCPOLYGONALBOUNDEDHALFSPACE(#220,.F.,#301,#302);\n#301=IFCAXIS2PLACEMENT3D(#303,$,$);\n"
         "#303=IFCCARTESIANPOINT((0.,0.,0.));\n#302=IFCPOLYLINE((#304,#305,#306,#304));\n"
         "#304=IFCCARTESIANPOINT((0.,0.));\n#305=IFCCARTESIANPOINT((50.,0.));\n#306=IFCCARTESIANPOINT((0.,50.));\n"
         "#220=IFCPLANE(#221);\n#221=IFCAXIS2PLACEMENT3D(#222,#223,#224);\n#222=IFCCARTESIANPOINT((25.,0.,0.));\n"
         "#223=IFCDIRECTION((1.,0.,0.));\n#224=IFCDIRECTION((0.,1.,0.));\n"
         "#400=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#100,#300);\n",
         1e7 - 25.0 * 25 / 2 * 1000},
        {"union", "#300=IFCBLOCK(#301,100.,100.,100.);\n#301=IFCAXIS2PLACEMENT3D(#302,$,$);\n"
                  "#302=IFCCARTESIANPOINT((0.,0.,1000.));\n#400=IFCBOOLEANRESULT(.UNION.,#100,#300);\n",
         1e7 + 1e6},
        {"intersection", "#300=IFCBLOCK(#301,100.,100.,100.);\n#301=IFCAXIS2PLACEMENT3D(#302,$,$);\n"
                         "#302=IFCCARTESIANPOINT((0.,0.,950.));\n#400=IFCBOOLEANRESULT(.INTERSECTION.,#100,#300);\n",
         50.0 * 50 * 50},
        {"difference of a cylinder", "#300=IFCRIGHTCIRCULARCYLINDER(#301,2000.,10.);\n#301=IFCAXIS2PLACEMENT3D(#302,$,$);\n"
                                     "#302=IFCCARTESIANPOINT((0.,0.,-500.));\n#400=IFCBOOLEANRESULT(.DIFFERENCE.,#100,#300);\n",
         1e7 - std::numbers::pi * 100 * 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = model(base + c.data);
        TopoDS_Shape s = build_item(f->by_id(400), mm());
        EXPECT_TRUE(valid(s));
        EXPECT_NEAR(volume(s), c.volume, c.volume * 1e-6);
    }
}

// Every boolean operand costs a kernel boolean, and a file can nest them
// without end: a chain of differences (one cut with a tool per link), a
// chain that closes on itself, or unions that name one operand on both
// sides, doubling the work at each level. Up to the bound a chain is cut
// (each 10 mm cube taken from the 100 x 100 x 1000 box, by hand); one
// operand more, and the other two at any length, are refused naming the
// bound, before the work and without the memory it would take.
TEST(IfcGeometryItems, BooleanOperandsBeyondTheBoundAreRefused) {
    constexpr int kMaxBooleanOperands = geom::kMaxBooleanOperands;
    const std::string base = "#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,100.,100.);\n" + kExtrude;
    // `n` differences, each removing a 10 mm cube of its own along the box.
    auto chain = [&](int n) {
        std::string d = base;
        int prev = 100;
        for (int k = 0; k < n; ++k) {
            const int id = 1000 + 10 * k;
            d += "#" + std::to_string(id) + "=IFCBLOCK(#" + std::to_string(id + 1) + ",10.,10.,10.);\n#" +
                 std::to_string(id + 1) + "=IFCAXIS2PLACEMENT3D(#" + std::to_string(id + 2) + ",$,$);\n#" +
                 std::to_string(id + 2) + "=IFCCARTESIANPOINT((-5.,-5.," + std::to_string(15 * k) + ".));\n#" +
                 std::to_string(id + 3) + "=IFCBOOLEANRESULT(.DIFFERENCE.,#" + std::to_string(prev) + ",#" +
                 std::to_string(id) + ");\n";
            prev = id + 3;
        }
        return std::make_pair(d, prev);
    };
    {
        const auto [data, top] = chain(kMaxBooleanOperands);
        auto f = model(data);
        const TopoDS_Shape s = build_item(f->by_id(top), mm());
        EXPECT_NEAR(volume(s), 1e7 - kMaxBooleanOperands * 1e3, 1e-3);
    }
    const std::string refused =
        "boolean operands nested too deeply (more than " + std::to_string(kMaxBooleanOperands) + " in one shape)";
    auto expect_refused = [&](const std::string& data, int top) {
        auto f = model(data);
        try {
            (void)build_item(f->by_id(top), mm());
            ADD_FAILURE() << "built";
        } catch (const GeometryError& e) {
            EXPECT_NE(std::string(e.what()).find(refused), std::string::npos) << e.what();
        }
    };
    {
        SCOPED_TRACE("one operand beyond the bound");
        const auto [data, top] = chain(kMaxBooleanOperands + 1);
        expect_refused(data, top);
    }
    {
        SCOPED_TRACE("ten thousand differences");
        const auto [data, top] = chain(10000);
        expect_refused(data, top);
    }
    {
        SCOPED_TRACE("a chain that closes on itself");
        expect_refused(base +
                           "#300=IFCBLOCK(#301,10.,10.,10.);\n#301=IFCAXIS2PLACEMENT3D(#302,$,$);\n"
                           "#302=IFCCARTESIANPOINT((0.,0.,0.));\n"
                           "#400=IFCBOOLEANRESULT(.DIFFERENCE.,#401,#300);\n"
                           "#401=IFCBOOLEANRESULT(.DIFFERENCE.,#400,#300);\n",
                       400);
    }
    {
        SCOPED_TRACE("unions of one operand with itself, 2^60 operands unfolded");
        std::string d = base;
        int prev = 100;
        for (int k = 0; k < 60; ++k) {
            d += "#" + std::to_string(2000 + k) + "=IFCBOOLEANRESULT(.UNION.,#" + std::to_string(prev) + ",#" +
                 std::to_string(prev) + ");\n";
            prev = 2000 + k;
        }
        expect_refused(d, prev);
    }
}

// A polygonal bounded half space whose boundary crosses itself is no solid:
// the cut with it gave a shape whose faces enclosed 15 % less than its
// volume. It is refused, naming the boundary; the same corners in their
// proper order cut the prism a hand calculation gives.
TEST(IfcGeometryItems, HalfSpaceBoundariesThatCrossThemselvesAreRefused) {
    const std::string base =
        "#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,100.,100.);\n" + kExtrude +
        "#200=IFCPLANE(#201);\n#201=IFCAXIS2PLACEMENT3D(#202,$,$);\n#202=IFCCARTESIANPOINT((0.,0.,250.));\n"
        "#300=IFCPOLYGONALBOUNDEDHALFSPACE(#200,.F.,#301,#302);\n#301=IFCAXIS2PLACEMENT3D(#303,$,$);\n"
        "#303=IFCCARTESIANPOINT((0.,0.,0.));\n#400=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#100,#300);\n"
        "#304=IFCCARTESIANPOINT((-20.,-20.));\n#305=IFCCARTESIANPOINT((20.,-20.));\n"
        "#306=IFCCARTESIANPOINT((20.,20.));\n#307=IFCCARTESIANPOINT((-20.,20.));\n"
        "#308=IFCCARTESIANPOINT((300.,0.));\n#309=IFCCARTESIANPOINT((0.,-20.));\n";
    struct Case {
        const char* name;
        const char* boundary;
        double volume;  // 0: refused
    } cases[] = {
        {"square", "#302=IFCPOLYLINE((#304,#305,#306,#307,#304));\n", 1e7 - 40.0 * 40 * 750},
        {"bow tie", "#302=IFCPOLYLINE((#304,#305,#307,#306,#304));\n", 0},
        // A far corner in place of the closing one: both of its edges cross
        // the square's right side.
        {"square with a far corner", "#302=IFCPOLYLINE((#304,#305,#306,#307,#308));\n", 0},
        {"spike back along an edge", "#302=IFCPOLYLINE((#304,#305,#309,#306,#307,#304));\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = model(base + c.boundary);
        if (c.volume > 0) {
            const TopoDS_Shape s = build_item(f->by_id(400), mm());
            EXPECT_TRUE(valid(s));
            EXPECT_NEAR(volume(s), c.volume, c.volume * 1e-6);
            continue;
        }
        try {
            build_item(f->by_id(400), mm());
            ADD_FAILURE() << "built";
        } catch (const GeometryError& e) {
            EXPECT_NE(std::string(e.what()).find("IfcPolyline"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("the boundary crosses itself"), std::string::npos) << e.what();
        }
    }
}

TEST(IfcGeometryItems, MappedItemsNestAndScale) {
    const std::string data =
        "#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,100.,100.);\n" + kExtrude +
        "#110=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#100));\n"
        "#111=IFCAXIS2PLACEMENT3D(#112,$,$);\n#112=IFCCARTESIANPOINT((0.,0.,0.));\n"
        "#113=IFCREPRESENTATIONMAP(#111,#110);\n"
        "#120=IFCCARTESIANTRANSFORMATIONOPERATOR3DNONUNIFORM($,$,#121,2.,$,1.,0.5);\n"
        "#121=IFCCARTESIANPOINT((1000.,0.,0.));\n#122=IFCMAPPEDITEM(#113,#120);\n"
        // The mapped item mapped once more, moved by 1000 in y.
        "#130=IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation',(#122));\n"
        "#131=IFCREPRESENTATIONMAP(#111,#130);\n"
        "#132=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#133,$,$);\n#133=IFCCARTESIANPOINT((0.,1000.,0.));\n"
        "#134=IFCMAPPEDITEM(#131,#132);\n"
        // A map whose representation holds an item mapping that map again.
        "#140=IFCSHAPEREPRESENTATION($,'Body','MappedRepresentation',(#142));\n"
        "#141=IFCREPRESENTATIONMAP(#111,#140);\n#142=IFCMAPPEDITEM(#141,#132);\n";
    auto f = model(data);
    TopoDS_Shape once = build_item(f->by_id(122), mm());
    EXPECT_NEAR(volume(once), 1e7 * 2 * 1 * 0.5, 1e-1);
    TopoDS_Shape twice = build_item(f->by_id(134), mm());
    EXPECT_NEAR(volume(twice), 1e7, 1e-1);
    double x0, y0, z0, x1, y1, z1;
    box(twice).Get(x0, y0, z0, x1, y1, z1);
    EXPECT_NEAR(x0, 1000 - 100, 1e-6);  // the 100 mm wide profile doubled in x
    EXPECT_NEAR(y0, 1000 - 50, 1e-6);
    EXPECT_NEAR(z1, 500, 1e-6);
    EXPECT_THROW(build_item(f->by_id(142), mm()), GeometryError);  // a loop, refused, no crash
}

const std::string kCube =  // the faces of a 10 mm cube, outwards
    "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCCARTESIANPOINT((10.,0.,0.));\n#3=IFCCARTESIANPOINT((10.,10.,0.));\n"
    "#4=IFCCARTESIANPOINT((0.,10.,0.));\n#5=IFCCARTESIANPOINT((0.,0.,10.));\n#6=IFCCARTESIANPOINT((10.,0.,10.));\n"
    "#7=IFCCARTESIANPOINT((10.,10.,10.));\n#8=IFCCARTESIANPOINT((0.,10.,10.));\n"
    "#11=IFCPOLYLOOP((#1,#4,#3,#2));\n#12=IFCPOLYLOOP((#5,#6,#7,#8));\n#13=IFCPOLYLOOP((#1,#2,#6,#5));\n"
    "#14=IFCPOLYLOOP((#2,#3,#7,#6));\n#15=IFCPOLYLOOP((#3,#4,#8,#7));\n#16=IFCPOLYLOOP((#4,#1,#5,#8));\n"
    "#21=IFCFACEOUTERBOUND(#11,.T.);\n#22=IFCFACEOUTERBOUND(#12,.T.);\n#23=IFCFACEOUTERBOUND(#13,.T.);\n"
    "#24=IFCFACEOUTERBOUND(#14,.T.);\n#25=IFCFACEOUTERBOUND(#15,.T.);\n#26=IFCFACEOUTERBOUND(#16,.T.);\n"
    "#31=IFCFACE((#21));\n#32=IFCFACE((#22));\n#33=IFCFACE((#23));\n#34=IFCFACE((#24));\n#35=IFCFACE((#25));\n"
    "#36=IFCFACE((#26));\n#40=IFCCLOSEDSHELL((#31,#32,#33,#34,#35,#36));\n";

TEST(IfcGeometryItems, FacetedAndTessellatedModelsComeAsLooseFaces) {
    // A smaller cube inside for the void: points #51.. at 2..8.
    std::string inner;
    const char* corners[] = {"2.,2.,2.", "8.,2.,2.", "8.,8.,2.", "2.,8.,2.", "2.,2.,8.", "8.,2.,8.", "8.,8.,8.", "2.,8.,8."};
    for (int i = 0; i < 8; ++i) inner += "#" + std::to_string(51 + i) + "=IFCCARTESIANPOINT((" + corners[i] + "));\n";
    inner += "#61=IFCPOLYLOOP((#51,#54,#53,#52));\n#62=IFCPOLYLOOP((#55,#56,#57,#58));\n#63=IFCPOLYLOOP((#51,#52,#56,#55));\n"
             "#64=IFCPOLYLOOP((#52,#53,#57,#56));\n#65=IFCPOLYLOOP((#53,#54,#58,#57));\n#66=IFCPOLYLOOP((#54,#51,#55,#58));\n";
    for (int i = 0; i < 6; ++i)
        inner += "#" + std::to_string(71 + i) + "=IFCFACEOUTERBOUND(#" + std::to_string(61 + i) + ",.T.);\n#" +
                 std::to_string(81 + i) + "=IFCFACE((#" + std::to_string(71 + i) + "));\n";
    inner += "#90=IFCCLOSEDSHELL((#81,#82,#83,#84,#85,#86));\n";
    auto f = model(
        kCube + inner +
        "#100=IFCFACETEDBREP(#40);\n#101=IFCFACETEDBREPWITHVOIDS(#40,(#90));\n"
        "#102=IFCSHELLBASEDSURFACEMODEL((#40));\n"
        "#110=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(10.,0.,0.),(0.,10.,0.),(0.,0.,10.)));\n"
        "#111=IFCTRIANGULATEDFACESET(#110,$,.T.,((1,3,2),(1,2,4),(2,3,4),(3,1,4)),$);\n"
        "#112=IFCINDEXEDPOLYGONALFACE((1,2,3,4));\n#114=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(10.,0.,0.),(10.,10.,0.),(0.,10.,0.)));\n"
        "#113=IFCPOLYGONALFACESET(#114,.F.,(#112),$);\n");
    TopoDS_Shape brep = build_item(f->by_id(100), mm());
    EXPECT_EQ(count(brep, TopAbs_FACE), 6);
    EXPECT_EQ(count(brep, TopAbs_SOLID), 0);
    EXPECT_EQ(count(brep, TopAbs_SHELL), 0);
    TopoDS_Shape sewn = sew_solids(brep, 1e-6);
    EXPECT_EQ(count(sewn, TopAbs_SOLID), 1);
    EXPECT_NEAR(volume(sewn), 1000.0, 1e-6);

    TopoDS_Shape with_void = build_item(f->by_id(101), mm());
    EXPECT_EQ(count(with_void, TopAbs_SOLID), 1);
    EXPECT_NEAR(volume(with_void), 1000.0 - 216.0, 1e-6);

    EXPECT_EQ(count(build_item(f->by_id(102), mm()), TopAbs_FACE), 6);

    TopoDS_Shape tet = build_item(f->by_id(111), mm());
    EXPECT_EQ(count(tet, TopAbs_FACE), 4);
    EXPECT_NEAR(volume(sew_solids(tet, 1e-6)), 1000.0 / 6, 1e-6);
    TopoDS_Shape quad = build_item(f->by_id(113), mm());
    EXPECT_EQ(count(quad, TopAbs_FACE), 1);
    EXPECT_NEAR(area(quad), 100.0, 1e-9);
}

TEST(IfcGeometryItems, RevolvedSweptAndCsgSolids) {
    const std::string data =
        // A 10 x 20 rectangle centred at x = 50, revolved about the y axis.
        "#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,#2,10.,20.);\n#2=IFCAXIS2PLACEMENT2D(#3,$);\n#3=IFCCARTESIANPOINT((50.,0.));\n"
        "#4=IFCAXIS1PLACEMENT(#5,#6);\n#5=IFCCARTESIANPOINT((0.,0.,0.));\n#6=IFCDIRECTION((0.,1.,0.));\n"
        "#100=IFCREVOLVEDAREASOLID(#1,$,#4,6.283185307179586);\n#101=IFCREVOLVEDAREASOLID(#1,$,#4,1.5707963267948966);\n"
        // The same rectangle with a side on the axis (x = 0 .. 10): a
        // cylinder, or its quarter.
        "#30=IFCRECTANGLEPROFILEDEF(.AREA.,$,#31,10.,20.);\n#31=IFCAXIS2PLACEMENT2D(#32,$);\n#32=IFCCARTESIANPOINT((5.,0.));\n"
        "#102=IFCREVOLVEDAREASOLID(#30,$,#4,6.283185307179586);\n#103=IFCREVOLVEDAREASOLID(#30,$,#4,1.5707963267948966);\n"
        // Across the axis (x = -5 .. 5): no solid.
        "#33=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,10.,20.);\n#104=IFCREVOLVEDAREASOLID(#33,$,#4,6.283185307179586);\n"
        // A rod along a polyline with a right-angle bend, and a tube.
        "#10=IFCCARTESIANPOINT((0.,0.,0.));\n#11=IFCCARTESIANPOINT((0.,0.,1000.));\n#12=IFCCARTESIANPOINT((500.,0.,1000.));\n"
        "#13=IFCPOLYLINE((#10,#11));\n#14=IFCPOLYLINE((#10,#11,#12));\n"
        "#110=IFCSWEPTDISKSOLID(#13,10.,$,$,$);\n#111=IFCSWEPTDISKSOLID(#13,10.,8.,$,$);\n"
        "#112=IFCSWEPTDISKSOLID(#14,10.,$,$,$);\n#113=IFCSWEPTDISKSOLID(#14,10.,$,0.5,1.5);\n"
        "#20=IFCAXIS2PLACEMENT3D(#10,$,$);\n"
        "#120=IFCBLOCK(#20,10.,20.,30.);\n#121=IFCRIGHTCIRCULARCYLINDER(#20,100.,10.);\n"
        "#122=IFCRIGHTCIRCULARCONE(#20,30.,10.);\n#123=IFCSPHERE(#20,10.);\n#124=IFCRECTANGULARPYRAMID(#20,10.,20.,30.);\n"
        "#125=IFCCSGSOLID(#126);\n#126=IFCBOOLEANRESULT(.DIFFERENCE.,#120,#123);\n";
    auto f = model(data);
    const double ring = 2 * std::numbers::pi * 50 * 200;  // Pappus: centroid path times area
    struct Case {
        int id;
        double volume, tolerance;
    } cases[] = {
        {100, ring, 1e-6},
        {101, ring / 4, 1e-6},
        {102, std::numbers::pi * 100 * 20, 1e-6},
        {103, std::numbers::pi * 100 * 20 / 4, 1e-6},
        {110, std::numbers::pi * 100 * 1000, 1e-6},
        {111, std::numbers::pi * 36 * 1000, 1e-6},
        {112, std::numbers::pi * 100 * 1500, 5e-3},  // the bend's round corner trades a little volume
        {113, std::numbers::pi * 100 * 750, 5e-3},  // parameters 0.5 .. 1.5 of the two segments: 500 + 250
        {120, 6000.0, 1e-9},
        {121, std::numbers::pi * 100 * 100, 1e-9},
        {122, std::numbers::pi * 100 * 30 / 3, 1e-9},
        {123, 4.0 / 3 * std::numbers::pi * 1000, 1e-6},
        {124, 10.0 * 20 * 30 / 3, 1e-6},
        {125, 6000.0 - 4.0 / 3 * std::numbers::pi * 1000 / 8, 1e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TopoDS_Shape s = build_item(f->by_id(c.id), mm());
        EXPECT_TRUE(valid(s));
        EXPECT_NEAR(volume(s), c.volume, c.volume * c.tolerance);
    }
    EXPECT_THROW(build_item(f->by_id(104), mm()), GeometryError);
}

TEST(IfcGeometryItems, AdvancedBrepOfPlanesAndACylinder) {
    // A half cylinder (radius 10, length 100, axis x): a cylindrical face, a
    // flat bottom and two half-disc ends, bounded by edge loops.
    std::string d =
        "#1=IFCCARTESIANPOINT((0.,-10.,0.));\n#2=IFCCARTESIANPOINT((0.,10.,0.));\n"
        "#3=IFCCARTESIANPOINT((100.,-10.,0.));\n#4=IFCCARTESIANPOINT((100.,10.,0.));\n"
        "#11=IFCVERTEXPOINT(#1);\n#12=IFCVERTEXPOINT(#2);\n#13=IFCVERTEXPOINT(#3);\n#14=IFCVERTEXPOINT(#4);\n"
        "#20=IFCDIRECTION((1.,0.,0.));\n#21=IFCDIRECTION((0.,1.,0.));\n#22=IFCDIRECTION((0.,0.,1.));\n"
        "#23=IFCCARTESIANPOINT((0.,0.,0.));\n#24=IFCCARTESIANPOINT((100.,0.,0.));\n"
        // Circles in the end planes, x axis normal, starting at -y.
        "#25=IFCDIRECTION((0.,-1.,0.));\n"
        "#30=IFCAXIS2PLACEMENT3D(#23,#55,#25);\n#31=IFCAXIS2PLACEMENT3D(#24,#55,#25);\n"
        "#32=IFCCIRCLE(#30,10.);\n#33=IFCCIRCLE(#31,10.);\n"
        "#34=IFCVECTOR(#20,1.);\n#35=IFCVECTOR(#21,1.);\n"
        "#36=IFCLINE(#1,#34);\n#37=IFCLINE(#2,#34);\n#38=IFCLINE(#1,#35);\n#39=IFCLINE(#3,#35);\n"
        // Edges: arcs over the top at both ends, the two long lines, the two
        // bottom lines across.
        "#40=IFCEDGECURVE(#11,#12,#32,.T.);\n#41=IFCEDGECURVE(#13,#14,#33,.T.);\n"
        "#42=IFCEDGECURVE(#11,#13,#36,.T.);\n#43=IFCEDGECURVE(#12,#14,#37,.T.);\n"
        "#44=IFCEDGECURVE(#11,#12,#38,.T.);\n#45=IFCEDGECURVE(#13,#14,#39,.T.);\n"
        // Surfaces: the cylinder, the bottom plane (normal -z), end planes.
        "#50=IFCAXIS2PLACEMENT3D(#23,#20,$);\n#51=IFCCYLINDRICALSURFACE(#50,10.);\n"
        "#52=IFCDIRECTION((0.,0.,-1.));\n#53=IFCAXIS2PLACEMENT3D(#23,#52,$);\n#54=IFCPLANE(#53);\n"
        "#55=IFCDIRECTION((-1.,0.,0.));\n#56=IFCAXIS2PLACEMENT3D(#23,#55,$);\n#57=IFCPLANE(#56);\n"
        "#58=IFCAXIS2PLACEMENT3D(#24,#20,$);\n#59=IFCPLANE(#58);\n"
        // Loops.
        "#60=IFCEDGELOOP((#61,#62,#63,#64));\n#61=IFCORIENTEDEDGE(*,*,#42,.T.);\n#62=IFCORIENTEDEDGE(*,*,#41,.T.);\n"
        "#63=IFCORIENTEDEDGE(*,*,#43,.F.);\n#64=IFCORIENTEDEDGE(*,*,#40,.F.);\n"
        "#65=IFCEDGELOOP((#66,#67,#68,#69));\n#66=IFCORIENTEDEDGE(*,*,#44,.T.);\n#67=IFCORIENTEDEDGE(*,*,#43,.T.);\n"
        "#68=IFCORIENTEDEDGE(*,*,#45,.F.);\n#69=IFCORIENTEDEDGE(*,*,#42,.F.);\n"
        "#70=IFCEDGELOOP((#71,#72));\n#71=IFCORIENTEDEDGE(*,*,#40,.T.);\n#72=IFCORIENTEDEDGE(*,*,#44,.F.);\n"
        "#73=IFCEDGELOOP((#74,#75));\n#74=IFCORIENTEDEDGE(*,*,#45,.T.);\n#75=IFCORIENTEDEDGE(*,*,#41,.F.);\n"
        "#80=IFCADVANCEDFACE((#81),#51,.T.);\n#81=IFCFACEOUTERBOUND(#60,.T.);\n"
        "#82=IFCADVANCEDFACE((#83),#54,.T.);\n#83=IFCFACEOUTERBOUND(#65,.T.);\n"
        "#84=IFCADVANCEDFACE((#85),#57,.T.);\n#85=IFCFACEOUTERBOUND(#70,.T.);\n"
        "#86=IFCADVANCEDFACE((#87),#59,.T.);\n#87=IFCFACEOUTERBOUND(#73,.T.);\n"
        "#90=IFCCLOSEDSHELL((#80,#82,#84,#86));\n#100=IFCADVANCEDBREP(#90);\n";
    auto f = model(d);
    TopoDS_Shape s = build_item(f->by_id(100), mm());
    EXPECT_EQ(count(s, TopAbs_SOLID), 1);
    EXPECT_NEAR(std::abs(volume(s)), std::numbers::pi * 100 * 100 / 2, 1.0);
}

TEST(IfcGeometryItems, UnsupportedItemsAreRefusedByName) {
    auto f = model("#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,100.,100.);\n#2=IFCDIRECTION((0.,0.,1.));\n"
                   "#3=IFCEXTRUDEDAREASOLIDTAPERED(#1,$,#2,1000.,#1);\n"
                   "#4=IFCGEOMETRICCURVESET((#5));\n#5=IFCCARTESIANPOINT((0.,0.,0.));\n"
                   "#6=IFCPOLYLINE((#5,#7));\n#7=IFCCARTESIANPOINT((1.,0.,0.));\n");
    for (int id : {3, 4, 6}) {
        SCOPED_TRACE(id);
        try {
            build_item(f->by_id(id), mm());
            ADD_FAILURE();
        } catch (const GeometryError& e) {
            EXPECT_EQ(e.entity_type, std::string(f->by_id(id).is_a()));
            EXPECT_EQ(e.entity_id, id);
            EXPECT_NE(std::string(e.what()).find("not supported"), std::string::npos) << e.what();
            EXPECT_FALSE(e.damaged);
        }
    }
}

// Values out of their domain are a damaged item, never defaulted: an
// extrusion or a line without a direction, a depth or radius that is not
// positive, and a number of the wrong kind; the triangle mesher declines
// them to the builder, which says so.
TEST(IfcGeometryItems, DamagedValuesAreRefusedAsDamage) {
    const std::string rect = "#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,100.,100.);\n";
    const struct {
        const char* what;
        std::string data;
        const char* reason;
    } cases[] = {
        {"no extrusion direction",
         rect + "#100=IFCEXTRUDEDAREASOLID(#1,$,#101,1000.);\n#101=IFCDIRECTION((0.,0.,0.));\n",
         "IfcExtrudedAreaSolid #100: the extrusion direction (0,0,0) has no length"},
        {"no depth", rect + "#100=IFCEXTRUDEDAREASOLID(#1,$,#101,0.);\n#101=IFCDIRECTION((0.,0.,1.));\n",
         "IfcExtrudedAreaSolid #100: the depth must be positive"},
        {"a negative radius",
         "#1=IFCCIRCLEPROFILEDEF(.AREA.,$,$,-5.);\n#100=IFCEXTRUDEDAREASOLID(#1,$,#101,10.);\n"
         "#101=IFCDIRECTION((0.,0.,1.));\n",
         "IfcCircleProfileDef #1: the radius must be positive"},
        {"a line without direction",
         "#2=IFCCARTESIANPOINT((0.,0.));\n#3=IFCDIRECTION((0.,0.));\n#4=IFCVECTOR(#3,10.);\n#5=IFCLINE(#2,#4);\n"
         "#6=IFCTRIMMEDCURVE(#5,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(1.)),.T.,.PARAMETER.);\n"
         "#1=IFCARBITRARYOPENPROFILEDEF(.CURVE.,$,#6);\n#100=IFCEXTRUDEDAREASOLID(#1,$,#101,10.);\n"
         "#101=IFCDIRECTION((0.,0.,1.));\n",
         "IfcLine #5: the line's direction (0,0) has no length"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = model(c.data);
        try {
            build_item(f->by_id(100), mm());
            ADD_FAILURE() << "built";
        } catch (const GeometryError& e) {
            EXPECT_TRUE(e.damaged);
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    // Nor on the way to a mesh: the product is not meshed, and the reason
    // says why.
    auto f = model(
        cases[0].data +
        "#102=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#100));\n#103=IFCPRODUCTDEFINITIONSHAPE($,$,(#102));\n"
        "#104=IFCCARTESIANPOINT((0.,0.,0.));\n#105=IFCAXIS2PLACEMENT3D(#104,$,$);\n"
        "#106=IFCLOCALPLACEMENT($,#105);\n#107=IFCBUILDINGELEMENTPROXY('zero',$,$,$,$,#106,#103,$,$);\n");
    ShapeIterator it(*f, mm(), {}, 1);
    int meshed = 0;
    if (it.initialize()) do {
            ++meshed;
        } while (it.next());
    EXPECT_EQ(meshed, 0);
    ASSERT_EQ(it.errors().size(), 1u);
    EXPECT_EQ(it.errors()[0].id, 107);
    EXPECT_NE(it.errors()[0].reason.find("the extrusion direction (0,0,0) has no length"), std::string::npos)
        << it.errors()[0].reason;
}

TEST(IfcGeometry, BrepTextRoundTripAndTessellation) {
    auto f = model("#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,100.,100.);\n" + kExtrude);
    TopoDS_Shape s = build_item(f->by_id(100), mm());
    std::string text = brep_text(s);
    EXPECT_NE(text.find("CASCADE Topology"), std::string::npos);
    EXPECT_NEAR(volume(read_brep_text(text)), 1e7, 1e-3);

    GeomSettings loose = mm();
    loose.weld_vertices = false;
    Mesh m = tessellate(s, loose);
    EXPECT_EQ(m.faces.size(), 12u * 3);  // two triangles per side
    EXPECT_EQ(m.verts.size(), 24u * 3);  // each face its own vertices
    EXPECT_EQ(tessellate(s, mm()).verts.size(), 8u * 3);  // welded
    EXPECT_EQ(self_check(), "");
}

// Signed volume of a triangle mesh (positive when its triangles wind
// outwards).
double geometry_mesh_volume(const Mesh& m) {
    double v6 = 0;
    for (size_t t = 0; t < m.faces.size(); t += 3) {
        const double* a = &m.verts[static_cast<size_t>(m.faces[t]) * 3];
        const double* b = &m.verts[static_cast<size_t>(m.faces[t + 1]) * 3];
        const double* c = &m.verts[static_cast<size_t>(m.faces[t + 2]) * 3];
        v6 += a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
    }
    return v6 / 6;
}

// Every edge of a welded mesh is used once in each direction: no cracks, no
// flipped triangles.
bool watertight(const Mesh& m) {
    std::map<std::pair<int64_t, int64_t>, int> use;
    for (size_t t = 0; t < m.faces.size(); t += 3)
        for (int geometry_k = 0; geometry_k < 3; ++geometry_k) ++use[{m.faces[t + geometry_k], m.faces[t + (geometry_k + 1) % 3]}];
    for (const auto& [e, n] : use)
        if (n != 1 || use.count({e.second, e.first}) == 0 || use.at({e.second, e.first}) != 1) return false;
    return true;
}

TEST(IfcTessellation, ClosedMeshesOfTheSolidsVolume) {
    const std::string data =
        "#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,100.,100.);\n" + kExtrude +
        "#2=IFCISHAPEPROFILEDEF(.AREA.,$,$,200.,190.,6.5,10.,18.,$,$);\n#102=IFCEXTRUDEDAREASOLID(#2,$,#101,1000.);\n"
        "#3=IFCCIRCLEHOLLOWPROFILEDEF(.AREA.,$,$,50.,5.);\n#103=IFCEXTRUDEDAREASOLID(#3,$,#101,1000.);\n"
        "#4=IFCRIGHTCIRCULARCYLINDER(#5,2000.,10.);\n#5=IFCAXIS2PLACEMENT3D(#6,#7,$);\n"
        "#6=IFCCARTESIANPOINT((0.,-500.,500.));\n#7=IFCDIRECTION((0.,1.,0.));\n"
        "#104=IFCBOOLEANRESULT(.DIFFERENCE.,#100,#4);\n"
        "#8=IFCAXIS2PLACEMENT3D(#9,$,$);\n#9=IFCCARTESIANPOINT((0.,0.,0.));\n#105=IFCSPHERE(#8,50.);\n"
        "#10=IFCLSHAPEPROFILEDEF(.AREA.,$,$,100.,100.,10.,12.,6.,$);\n#106=IFCEXTRUDEDAREASOLID(#10,$,#101,500.);\n";
    auto f = model(data);
    for (int id : {100, 102, 103, 104, 105, 106}) {
        SCOPED_TRACE(id);
        TopoDS_Shape s = build_item(f->by_id(id), mm());
        Mesh m = tessellate(s, mm());
        EXPECT_TRUE(watertight(m));
        // Chords of curved faces within 1 mm of deflection change the
        // volume a little, never much.
        EXPECT_NEAR(geometry_mesh_volume(m), volume(s), volume(s) * 0.03);
    }
}

// Curves revolved or extruded (a half ellipse's centre line 10 mm thick, a
// whole ellipse) are meshed in rows along the sweep rather than by the
// kernel's mesher: closed meshes whose volume and box lie within the
// deflection (its product with the surface area, for the volume) of the
// solid's own, by OpenCASCADE's measures and, where Pappus gives it, by hand.
TEST(IfcTessellation, RevolvedAndExtrudedCurvesAreMeshedInRowsWithinTheDeflection) {
    const std::string data =
        "#1=IFCAXIS2PLACEMENT2D(#2,$);\n#2=IFCCARTESIANPOINT((0.,0.));\n#3=IFCELLIPSE(#1,50.,25.);\n"
        "#4=IFCTRIMMEDCURVE(#3,(IFCPARAMETERVALUE(0.)),(IFCPARAMETERVALUE(3.141592653589793)),.T.,.PARAMETER.);\n"
        "#5=IFCCENTERLINEPROFILEDEF(.AREA.,$,#4,10.);\n#6=IFCELLIPSEPROFILEDEF(.AREA.,$,#1,50.,25.);\n"
        // The axis 100 mm from the ellipses' centre, along their major axis.
        "#7=IFCAXIS1PLACEMENT(#8,#9);\n#8=IFCCARTESIANPOINT((0.,100.,0.));\n#9=IFCDIRECTION((1.,0.,0.));\n"
        "#10=IFCDIRECTION((0.,0.,1.));\n"
        "#100=IFCEXTRUDEDAREASOLID(#5,$,#10,100.);\n#101=IFCREVOLVEDAREASOLID(#5,$,#7,6.283185307179586);\n"
        "#102=IFCREVOLVEDAREASOLID(#5,$,#7,1.5707963267948966);\n#103=IFCEXTRUDEDAREASOLID(#6,$,#10,100.);\n"
        "#104=IFCREVOLVEDAREASOLID(#6,$,#7,6.283185307179586);\n#105=IFCREVOLVEDAREASOLID(#6,$,#7,1.5707963267948966);\n"
        // The last one placed elsewhere, turned to stand along y.
        "#11=IFCAXIS2PLACEMENT3D(#12,#13,#14);\n#12=IFCCARTESIANPOINT((1000.,-200.,50.));\n#13=IFCDIRECTION((0.,1.,0.));\n"
        "#14=IFCDIRECTION((1.,0.,0.));\n#106=IFCREVOLVEDAREASOLID(#6,#11,#7,1.5707963267948966);\n";
    auto f = model(data);
    const double ellipse = std::numbers::pi * 50 * 25, ring = ellipse * 2 * std::numbers::pi * 100;  // Pappus: area times centroid path
    struct Case {
        int id;
        double by_hand;  // 0: none
    } cases[] = {{100, 0}, {101, 0}, {102, 0}, {103, ellipse * 100}, {104, ring}, {105, ring / 4}, {106, ring / 4}};
    GeomSettings fine = mm();
    fine.linear_deflection = 1e-4;
    fine.angular_deflection = 0.05;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        TopoDS_Shape s = build_item(f->by_id(c.id), mm());
        ASSERT_TRUE(valid(s));
        if (c.by_hand > 0) EXPECT_NEAR(volume(s), c.by_hand, 1e-6 * c.by_hand);
        Mesh fast;
        EXPECT_TRUE(ifc::geom::fast_tessellate(s, 1, 0.5, 1.0, fast));
        double x0, y0, z0, x1, y1, z1;
        box(s).Get(x0, y0, z0, x1, y1, z1);
        for (const GeomSettings& g : {mm(), fine}) {
            const double deflection = g.linear_deflection * 1000;
            const Mesh m = tessellate(s, g);
            EXPECT_TRUE(watertight(m));
            EXPECT_NEAR(geometry_mesh_volume(m), volume(s), deflection * area(s));
            double lo[3] = {HUGE_VAL, HUGE_VAL, HUGE_VAL}, hi[3] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
            for (size_t k = 0; k < m.verts.size(); ++k) {
                lo[k % 3] = std::min(lo[k % 3], m.verts[k]);
                hi[k % 3] = std::max(hi[k % 3], m.verts[k]);
            }
            const double want_lo[3] = {x0, y0, z0}, want_hi[3] = {x1, y1, z1};
            for (int a = 0; a < 3; ++a) {
                EXPECT_NEAR(lo[a], want_lo[a], deflection + 1e-6) << a;
                EXPECT_NEAR(hi[a], want_hi[a], deflection + 1e-6) << a;
            }
        }
    }
}

// Products of polygon items are meshed straight from their loops, as their
// faces would be: the accessory of 202 loops (six points, a collinear one on
// two sides each; caps of 200) to the volume worked out by hand, and small
// models (a warped loop, a hole, a bound turned over, a face set with
// PnIndex) with the same volume, area, triangles and points as the mesh of
// their shape.
TEST(IfcTessellation, PolygonItemsAreMeshedFromTheirLoopsAsTheirFacesWouldBe) {
    auto measure = [](const Mesh& m) {
        double area = 0;
        for (size_t t = 0; t + 2 < m.faces.size(); t += 3) {
            const double* a = &m.verts[3 * static_cast<size_t>(m.faces[t])];
            const double* b = &m.verts[3 * static_cast<size_t>(m.faces[t + 1])];
            const double* c = &m.verts[3 * static_cast<size_t>(m.faces[t + 2])];
            const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
            area += std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]) / 2;
        }
        std::vector<std::array<double, 3>> pts;
        for (size_t geometry_k = 0; geometry_k + 2 < m.verts.size(); geometry_k += 3) pts.push_back({m.verts[geometry_k], m.verts[geometry_k + 1], m.verts[geometry_k + 2]});
        std::sort(pts.begin(), pts.end());
        return std::make_tuple(geometry_mesh_volume(m), area, m.faces.size() / 3, pts);
    };
    // Each product meshed by the iterator (from its loops) and as a shape.
    auto both = [&](const File& f) {
        std::vector<std::pair<Mesh, Mesh>> out;
        GeomSettings s = mm();
        ShapeIterator it(f, s, {}, 1);
        if (it.initialize()) do {
                out.emplace_back(*it.get().mesh, tessellate(build_product(f.by_id(it.get().id), s), s));
            } while (it.next());
        EXPECT_TRUE(it.errors().empty());
        return out;
    };
    {
        auto f = File::from_text(ifcmodels::faceted_accessory_model());
        const auto meshes = both(*f);
        ASSERT_EQ(meshes.size(), 1u);
        const auto [v, a, n, pts] = measure(meshes[0].first);
        // The points are written to 1e-6 mm.
        EXPECT_NEAR(v, ifcmodels::kAccessoryVolume, 1e-8 * ifcmodels::kAccessoryVolume);
        EXPECT_EQ(n, static_cast<size_t>(ifcmodels::kAccessoryTriangles));
        EXPECT_TRUE(watertight(meshes[0].first));
        EXPECT_EQ(measure(meshes[0].first), measure(meshes[0].second));
    }
    // A box 10 x 10 x 10 with its top warped up at one corner (split into a
    // fan), a hole in its bottom face (an inner bound) and a side bound
    // turned over; a face set with PnIndex.
    const std::string small =
        "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCCARTESIANPOINT((10.,0.,0.));\n#3=IFCCARTESIANPOINT((10.,10.,0.));\n"
        "#4=IFCCARTESIANPOINT((0.,10.,0.));\n#5=IFCCARTESIANPOINT((0.,0.,10.));\n#6=IFCCARTESIANPOINT((10.,0.,10.));\n"
        "#7=IFCCARTESIANPOINT((10.,10.,13.));\n#8=IFCCARTESIANPOINT((0.,10.,10.));\n"
        "#9=IFCCARTESIANPOINT((4.,4.,0.));\n#10=IFCCARTESIANPOINT((6.,4.,0.));\n#11=IFCCARTESIANPOINT((6.,6.,0.));\n"
        "#12=IFCCARTESIANPOINT((4.,6.,0.));\n"
        "#20=IFCPOLYLOOP((#1,#4,#3,#2));\n#21=IFCPOLYLOOP((#9,#10,#11,#12));\n#22=IFCPOLYLOOP((#5,#6,#7,#8));\n"
        "#23=IFCPOLYLOOP((#1,#2,#6,#5));\n#24=IFCPOLYLOOP((#2,#3,#7,#6));\n#25=IFCPOLYLOOP((#3,#4,#8,#7));\n"
        "#26=IFCPOLYLOOP((#4,#1,#5,#8));\n"
        "#30=IFCFACE((#31,#32));\n#31=IFCFACEOUTERBOUND(#20,.T.);\n#32=IFCFACEBOUND(#21,.T.);\n"
        "#33=IFCFACE((#34));\n#34=IFCFACEOUTERBOUND(#22,.T.);\n#35=IFCFACE((#36));\n#36=IFCFACEOUTERBOUND(#23,.T.);\n"
        "#37=IFCFACE((#38));\n#38=IFCFACEOUTERBOUND(#24,.T.);\n#39=IFCFACE((#40));\n#40=IFCFACEOUTERBOUND(#25,.T.);\n"
        "#41=IFCFACE((#42));\n#42=IFCFACEOUTERBOUND(#26,.F.);\n"
        "#43=IFCCLOSEDSHELL((#30,#33,#35,#37,#39,#41));\n#44=IFCFACETEDBREP(#43);\n"
        "#45=IFCSHAPEREPRESENTATION($,'Body','Brep',(#44));\n#46=IFCPRODUCTDEFINITIONSHAPE($,$,(#45));\n"
        "#47=IFCAXIS2PLACEMENT3D(#1,$,$);\n#48=IFCLOCALPLACEMENT($,#47);\n"
        "#49=IFCBUILDINGELEMENTPROXY('box',$,$,$,$,#48,#46,$,$);\n"
        "#60=IFCCARTESIANPOINTLIST3D(((0.,0.,0.),(10.,0.,0.),(0.,10.,0.),(0.,0.,10.),(5.,5.,5.)));\n"
        "#61=IFCTRIANGULATEDFACESET(#60,$,.T.,((1,3,2),(1,2,4),(2,3,4),(3,1,4)),(1,2,3,4));\n"
        "#62=IFCSHAPEREPRESENTATION($,'Body','Tessellation',(#61));\n#63=IFCPRODUCTDEFINITIONSHAPE($,$,(#62));\n"
        "#64=IFCCARTESIANPOINT((50.,0.,0.));\n#65=IFCAXIS2PLACEMENT3D(#64,$,$);\n#66=IFCLOCALPLACEMENT($,#65);\n"
        "#67=IFCBUILDINGELEMENTPROXY('tet',$,$,$,$,#66,#63,$,$);\n";
    auto f = model(small);
    const auto meshes = both(*f);
    ASSERT_EQ(meshes.size(), 2u);
    for (const auto& [direct, shape] : meshes) {
        const auto md = measure(direct), ms = measure(shape);
        EXPECT_NEAR(std::get<0>(md), std::get<0>(ms), 1e-9);
        EXPECT_NEAR(std::get<1>(md), std::get<1>(ms), 1e-9);
        EXPECT_EQ(std::get<2>(md), std::get<2>(ms));
        EXPECT_EQ(std::get<3>(md), std::get<3>(ms));
    }
    // By hand: the tetrahedron 1000 / 6 (the box is open at its hole).
    std::vector<double> volumes;
    for (const auto& m : meshes) volumes.push_back(std::abs(geometry_mesh_volume(m.first)));
    std::sort(volumes.begin(), volumes.end());
    EXPECT_NEAR(volumes[0], 1000.0 / 6, 1e-9);
}

// An extruded profile is meshed straight from the profile's loops, as its
// solid would be: a hollow rectangle extruded askew (its volume by hand), a
// circle extruded downwards from a turned position, a rolled I-section with
// its fillets and a product of two extrusions turned in its placement, each
// with the triangles, volume, area and box of the kernel's solid meshed, in
// the product's frame and in the world's.
TEST(IfcTessellation, ExtrudedProfilesAreMeshedFromTheirLoopsAsTheirSolidsWouldBe) {
    const std::string data =
        "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n#3=IFCLOCALPLACEMENT($,#2);\n"
        // 100 x 50, walls 5: 1400 mm2 extruded 200 along (0, 0.6, 0.8).
        "#10=IFCRECTANGLEHOLLOWPROFILEDEF(.AREA.,$,$,100.,50.,5.,$,$);\n#11=IFCDIRECTION((0.,0.6,0.8));\n"
        "#12=IFCEXTRUDEDAREASOLID(#10,$,#11,200.);\n#13=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#12));\n"
        "#14=IFCPRODUCTDEFINITIONSHAPE($,$,(#13));\n#15=IFCBUILDINGELEMENTPROXY('askew',$,$,$,$,#3,#14,$,$);\n"
        // A circle of 20 extruded 100 downwards from a position turned about x.
        "#20=IFCCIRCLEPROFILEDEF(.AREA.,$,$,20.);\n#21=IFCDIRECTION((0.,0.,-1.));\n#22=IFCDIRECTION((1.,0.,0.));\n"
        "#23=IFCDIRECTION((0.,1.,0.));\n#24=IFCCARTESIANPOINT((300.,0.,0.));\n#25=IFCAXIS2PLACEMENT3D(#24,#22,#23);\n"
        "#26=IFCEXTRUDEDAREASOLID(#20,#25,#21,100.);\n#27=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#26));\n"
        "#28=IFCPRODUCTDEFINITIONSHAPE($,$,(#27));\n#29=IFCBUILDINGELEMENTPROXY('down',$,$,$,$,#3,#28,$,$);\n"
        // An IPE 200 with its root fillets, and two extrusions placed turned.
        "#30=IFCISHAPEPROFILEDEF(.AREA.,$,$,100.,200.,5.6,8.5,12.,$,$);\n#31=IFCDIRECTION((0.,0.,1.));\n"
        "#32=IFCEXTRUDEDAREASOLID(#30,$,#31,1000.);\n#33=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#32));\n"
        "#34=IFCPRODUCTDEFINITIONSHAPE($,$,(#33));\n#35=IFCBEAM('ipe',$,$,$,$,#3,#34,$,$);\n"
        "#40=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,30.,40.);\n#41=IFCCARTESIANPOINT((0.,0.,500.));\n"
        "#42=IFCAXIS2PLACEMENT3D(#41,$,$);\n#43=IFCEXTRUDEDAREASOLID(#40,#42,#31,50.);\n"
        "#44=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#32,#43));\n#45=IFCPRODUCTDEFINITIONSHAPE($,$,(#44));\n"
        "#46=IFCCARTESIANPOINT((0.,1000.,0.));\n#47=IFCDIRECTION((0.,1.,0.));\n#48=IFCDIRECTION((0.,0.,1.));\n"
        "#49=IFCAXIS2PLACEMENT3D(#46,#47,#48);\n#50=IFCLOCALPLACEMENT(#3,#49);\n"
        "#51=IFCBEAM('two',$,$,$,$,#50,#45,$,$);\n";
    auto f = model(data);
    for (const bool world : {false, true}) {
        GeomSettings s = mm();
        s.world_coords = world;
        geom::Builder b(*f, s, false);
        std::map<std::string, MeshMeasure> direct;
        for (const char* name : {"askew", "down", "ipe", "two"}) {
            const Entity* p = nullptr;
            for (const Entity* e : f->by_type("IfcProduct"))
                if (e->get("GlobalId").as_string() == name) p = e;
            ASSERT_TRUE(p) << name;
            const Mat4 at = local_placement(p->get("ObjectPlacement").as_entity());
            Mesh m;
            ASSERT_TRUE(geom::polygon_mesh(b, body_representations(*p), world ? &at : nullptr, b.unit() * s.out_scale,
                                           s.linear_deflection / b.unit(), s.angular_deflection, m))
                << name;
            geom::weld(m);
            EXPECT_TRUE(watertight(m)) << name;
            const MeshMeasure mine = measure(m);
            EXPECT_GT(mine.volume, 0) << name;
            expect_alike(mine, measure(tessellate(build_product(*p, s), s)), name);
            direct[name] = mine;
        }
        EXPECT_NEAR(direct["askew"].volume, 1400.0 * 200 * 0.8, 1e-6);
        // An inscribed polygon, its sides within the deflection (1 mm) of
        // the circle.
        EXPECT_LT(direct["down"].volume, std::numbers::pi * 400 * 100);
        EXPECT_GT(direct["down"].volume, std::numbers::pi * 400 * 100 - 1.0 * 2 * std::numbers::pi * 20 * 100);
        EXPECT_NEAR(direct["two"].volume, direct["ipe"].volume + 30.0 * 40 * 50, 1e-6 * direct["two"].volume);
        if (world) {
            // The turned placement lays the second beam's length along y.
            EXPECT_NEAR(direct["two"].lo[1], 1000.0, 1e-6);
            EXPECT_NEAR(direct["two"].hi[1], 2000.0, 1e-6);
        }
    }
}

// Overlapping slots cut at once from the top of a plate 6000 long, down to
// 0.02 mm above its bottom edge, their floors a few ten-thousandths of a
// millimetre apart: the faces of the plate keep a strip 0.02 wide with
// steps of 0.0003, which on a face this long are a few steps of the grid
// the triangulation decides on. Each face's mesh has the face's area and
// the mesh encloses the solid's volume.
TEST(IfcTessellation, AStepped002StripKeepsItsArea) {
    const double floor[] = {0, 0.0003, 0.0055, 0.0048, 0.0012, 0.0036};  // above 0.02
    TopTools_ListOfShape args, tools;
    args.Append(BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 6000, 100, 10).Shape());
    for (int geometry_k = 0; geometry_k < 6; ++geometry_k)
        tools.Append(BRepPrimAPI_MakeBox(gp_Pnt(2000.0 + 100 * geometry_k, 0.02 + floor[geometry_k], -1), gp_Pnt(2120.0 + 100 * geometry_k, 101, 11))
                         .Shape());
    BRepAlgoAPI_Cut cut;
    cut.SetArguments(args);
    cut.SetTools(tools);
    cut.Build();
    ASSERT_TRUE(cut.IsDone());
    const TopoDS_Shape s = cut.Shape();
    ASSERT_TRUE(valid(s));
    ASSERT_EQ(count(s, TopAbs_SOLID), 1);
    // By hand, along x: the slots take 620 mm less the strip under them,
    // under each slot alone its floor (100 mm under the first, 80 under the
    // middle ones, 100 under the last), where two overlap (20 mm) the lower.
    double strip = 20.0 * (0.02 + floor[0]) + 20.0 * (0.02 + floor[5]);
    for (int geometry_k = 0; geometry_k < 6; ++geometry_k) {
        strip += 80.0 * (0.02 + floor[geometry_k]);
        if (geometry_k > 0) strip += 20.0 * (0.02 + std::min(floor[geometry_k - 1], floor[geometry_k]));
    }
    const double kept = (6000.0 * 100 - 620.0 * 100 + strip) * 10;
    EXPECT_NEAR(volume(s), kept, 1e-9 * kept);
    auto mesh_area = [](const Mesh& m) {
        double a = 0;
        for (size_t t = 0; t + 2 < m.faces.size(); t += 3) {
            const double* p = &m.verts[3 * static_cast<size_t>(m.faces[t])];
            const double* q = &m.verts[3 * static_cast<size_t>(m.faces[t + 1])];
            const double* r = &m.verts[3 * static_cast<size_t>(m.faces[t + 2])];
            const double u[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]}, v[3] = {r[0] - p[0], r[1] - p[1], r[2] - p[2]};
            a += std::hypot(u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]) / 2;
        }
        return a;
    };
    int faces = 0;
    for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More(); ex.Next(), ++faces) {
        SCOPED_TRACE(faces);
        Mesh m;
        EXPECT_TRUE(ifc::geom::fast_tessellate(ex.Current(), 1, 0.5, 1.0, m));
        EXPECT_NEAR(mesh_area(m), area(ex.Current()), 1e-9 * area(ex.Current()));
    }
    const Mesh m = tessellate(s, mm());
    EXPECT_TRUE(watertight(m));
    EXPECT_NEAR(geometry_mesh_volume(m), volume(s), 1e-9 * volume(s));
    EXPECT_NEAR(mesh_area(m), area(s), 1e-9 * area(s));
}

// A planar face's loops are read in the order their edges join, however
// the wire stores them: an L of 6 corners (1800 mm2 by hand) and a plate of
// 100 x 60 with a hole of 20 x 20 (5600 mm2), their edges stored in order,
// from another edge, backwards and shuffled. Every corner is a triangle
// corner: n - 2 triangles for a loop of n, n + h for one with a hole of h.
TEST(IfcTessellation, LoopsFollowTheirEdgesHowEverTheWireStoresThem) {
    auto loop = [](const std::vector<gp_Pnt>& pts, const std::vector<int>& stored) {
        std::vector<TopoDS_Vertex> v;
        for (const gp_Pnt& p : pts) v.push_back(BRepBuilderAPI_MakeVertex(p).Vertex());
        std::vector<TopoDS_Edge> e;
        for (size_t k = 0; k < pts.size(); ++k) e.push_back(BRepBuilderAPI_MakeEdge(v[k], v[(k + 1) % pts.size()]).Edge());
        TopoDS_Wire w;
        BRep_Builder bb;
        bb.MakeWire(w);
        for (int k : stored) bb.Add(w, e[static_cast<size_t>(k)]);
        w.Closed(true);
        return w;
    };
    const std::vector<gp_Pnt> ell{{0, 0, 0}, {60, 0, 0}, {60, 20, 0}, {20, 20, 0}, {20, 50, 0}, {0, 50, 0}};
    const std::vector<gp_Pnt> plate{{0, 0, 0}, {100, 0, 0}, {100, 60, 0}, {0, 60, 0}};
    const std::vector<gp_Pnt> hole{{40, 20, 0}, {40, 40, 0}, {60, 40, 0}, {60, 20, 0}};  // clockwise
    struct Case {
        const char* name;
        std::vector<int> outer, inner;  // stored orders; inner empty: no hole
        double area;
        size_t triangles;
    } cases[] = {
        {"in order", {0, 1, 2, 3, 4, 5}, {}, 1800, 4},
        {"from another edge", {3, 4, 5, 0, 1, 2}, {}, 1800, 4},
        {"backwards", {5, 4, 3, 2, 1, 0}, {}, 1800, 4},
        {"shuffled", {2, 5, 0, 3, 1, 4}, {}, 1800, 4},
        {"hole in order", {0, 1, 2, 3}, {0, 1, 2, 3}, 5600, 8},
        {"hole shuffled", {2, 0, 3, 1}, {3, 1, 0, 2}, 5600, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool holed = !c.inner.empty();
        BRepBuilderAPI_MakeFace mf(gp_Pln(gp::XOY()), loop(holed ? plate : ell, c.outer), true);
        if (holed) mf.Add(loop(hole, c.inner));
        ASSERT_TRUE(mf.IsDone());
        Mesh m;
        ASSERT_TRUE(ifc::geom::fast_tessellate(mf.Face(), 1, 0.5, 1.0, m));
        EXPECT_EQ(m.faces.size() / 3, c.triangles);
        double a = 0;  // signed, seen from +z
        for (size_t t = 0; t + 2 < m.faces.size(); t += 3) {
            const double* p = &m.verts[3 * static_cast<size_t>(m.faces[t])];
            const double* q = &m.verts[3 * static_cast<size_t>(m.faces[t + 1])];
            const double* r = &m.verts[3 * static_cast<size_t>(m.faces[t + 2])];
            a += ((q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])) / 2;
        }
        EXPECT_NEAR(a, c.area, 1e-9 * c.area);
        EXPECT_NEAR(area(mf.Face()), c.area, 1e-9 * c.area);
    }
}

// A face neither mesher can mesh (its outline crosses itself) is counted,
// not dropped without a word; the faces beside it are meshed as usual.
TEST(IfcTessellation, AFaceNoMesherCanMeshIsCounted) {
    auto polygon_face = [](std::initializer_list<gp_Pnt> pts) {
        BRepBuilderAPI_MakePolygon poly;
        for (const gp_Pnt& p : pts) poly.Add(p);
        poly.Close();
        return BRepBuilderAPI_MakeFace(poly.Wire(), true).Face();
    };
    TopoDS_Compound both;
    BRep_Builder bb;
    bb.MakeCompound(both);
    bb.Add(both, polygon_face({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}));
    // A bow tie: its edges cross at (25, 5).
    bb.Add(both, polygon_face({{20, 0, 0}, {30, 10, 0}, {30, 0, 0}, {20, 10, 0}}));
    size_t lost = 99;
    const Mesh m = tessellate(both, mm(), &lost);
    EXPECT_EQ(lost, 1u);
    EXPECT_EQ(m.faces.size(), 6u);  // the square's two triangles
    lost = 99;
    tessellate(BRepPrimAPI_MakeBox(10, 10, 10).Shape(), mm(), &lost);
    EXPECT_EQ(lost, 0u);
}

}  // namespace

}  // namespace geometry_test
