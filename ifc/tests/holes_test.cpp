// Openings cut directly must give the boolean's solid; openings that are no
// plain through-hole must take the boolean.

#include <gtest/gtest.h>

#include <numbers>

#include "geom_support.hpp"

using namespace ifc;
using namespace geomtest;

namespace {

// A plate 200 x 100 x 10 (#10, z from 0 to 10) and openings: a profile #P
// extruded from (x, y, z0) along `dir` for `depth`.
std::string plate_with(const std::vector<std::string>& openings) {
    std::string d =
        "#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,200.,100.);\n#2=IFCDIRECTION((0.,0.,1.));\n"
        "#3=IFCEXTRUDEDAREASOLID(#1,$,#2,10.);\n#4=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#3));\n"
        "#5=IFCPRODUCTDEFINITIONSHAPE($,$,(#4));\n#6=IFCCARTESIANPOINT((0.,0.,0.));\n"
        "#7=IFCAXIS2PLACEMENT3D(#6,$,$);\n#8=IFCLOCALPLACEMENT($,#7);\n#10=IFCPLATE('p',$,$,$,$,#8,#5,$,$);\n";
    int id = 100;
    for (const std::string& o : openings) {
        // o: "PROFILE|x,y,z|dx,dy,dz|depth"
        const size_t a = o.find('|'), b = o.find('|', a + 1), c = o.find('|', b + 1);
        const std::string n = std::to_string(id);
        auto at = [&](int k) { return "#" + std::to_string(id + k); };
        d += at(0) + "=" + o.substr(0, a) + ";\n";
        d += at(1) + "=IFCCARTESIANPOINT((" + o.substr(a + 1, b - a - 1) + "));\n";
        d += at(2) + "=IFCDIRECTION((" + o.substr(b + 1, c - b - 1) + "));\n";
        d += at(3) + "=IFCAXIS2PLACEMENT3D(" + at(1) + "," + at(2) + ",$);\n";
        d += at(4) + "=IFCEXTRUDEDAREASOLID(" + at(0) + "," + at(3) + ",#2," + o.substr(c + 1) + ");\n";
        d += at(5) + "=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(" + at(4) + "));\n";
        d += at(6) + "=IFCPRODUCTDEFINITIONSHAPE($,$,(" + at(5) + "));\n";
        d += at(7) + "=IFCOPENINGELEMENT('o',$,$,$,$,#8," + at(6) + ",$,$);\n";
        d += at(8) + "=IFCRELVOIDSELEMENT('v',$,$,$,#10," + at(7) + ");\n";
        id += 10;
    }
    return d;
}

TEST(IfcDirectHoles, SameSolidAsTheBoolean) {
    const std::string circle = "IFCCIRCLEPROFILEDEF(.AREA.,$,$,9.)";
    const std::string slot = "IFCROUNDEDRECTANGLEPROFILEDEF(.AREA.,$,$,40.,18.,9.)";
    const double pi = std::numbers::pi;
    struct Case {
        const char* name;
        std::vector<std::string> openings;
        double removed;  // mm3
    } cases[] = {
        {"one bolt hole", {circle + "|0.,0.,-5.|0.,0.,1.|20."}, pi * 81 * 10},
        {"drilled from above", {circle + "|0.,0.,15.|0.,0.,-1.|20."}, pi * 81 * 10},
        {"a slot and two holes", {slot + "|0.,0.,-5.|0.,0.,1.|20.", circle + "|60.,20.,-5.|0.,0.,1.|20.",
                                  circle + "|-60.,-20.,-5.|0.,0.,1.|20."},
         (40 * 18 - (4 - pi) * 81) * 10 + 2 * pi * 81 * 10},
        // Not plain through-holes: left to the boolean.
        {"blind hole", {circle + "|0.,0.,5.|0.,0.,1.|20."}, pi * 81 * 5},
        {"hole over the edge", {circle + "|100.,0.,-5.|0.,0.,1.|20."}, pi * 81 * 10 / 2},
        {"two holes overlapping", {circle + "|0.,0.,-5.|0.,0.,1.|20.", circle + "|10.,0.,-5.|0.,0.,1.|20."},
         (2 * pi * 81 - 2 * (81 * std::acos(5.0 / 9) - 5 * std::sqrt(81 - 25))) * 10},
        {"slanted hole", {circle + "|0.,0.,-5.|0.,0.6,0.8|30."}, -1},
        {"tunnel along the plate", {"IFCCIRCLEPROFILEDEF(.AREA.,$,$,3.)|-150.,0.,5.|1.,0.,0.|300."}, pi * 9 * 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = model(plate_with(c.openings));
        GeomSettings direct = mm(), boolean = mm();
        boolean.direct_holes = false;
        TopoDS_Shape a = build_product(f->by_id(10), direct);
        TopoDS_Shape b = build_product(f->by_id(10), boolean);
        EXPECT_TRUE(valid(a));
        EXPECT_EQ(count(a, TopAbs_SOLID), 1);
        EXPECT_NEAR(volume(a), volume(b), 1e-6 * volume(b));
        EXPECT_EQ(count(a, TopAbs_FACE), count(b, TopAbs_FACE));
        if (c.removed > 0) {
            EXPECT_NEAR(volume(a), 200000.0 - c.removed, 1e-6 * 200000);
        }
        EXPECT_TRUE(tessellate(a, mm()).faces.size() > 0);
    }
}

}  // namespace
