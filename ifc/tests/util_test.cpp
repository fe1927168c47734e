#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <Eigen/Dense>

#include "ifc/util.hpp"
#include "testsupport/fixtures.hpp"

namespace util_test {

using namespace ifc;

namespace {

std::unique_ptr<File> util_model(const std::string& schema, const std::string& data) {
    return File::from_text("ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
                           "FILE_NAME('','',(''),(''),'','','');\nFILE_SCHEMA(('" +
                           schema + "'));\nENDSEC;\nDATA;\n" + data + "ENDSEC;\nEND-ISO-10303-21;\n");
}

std::string project(const std::string& units) {
    return "#1=IFCPROJECT('p',$,$,$,$,$,$,$,#2);\n#2=IFCUNITASSIGNMENT((" + units + "));\n";
}

TEST(IfcUnits, LengthAndAngleScales) {
    const std::string dims = "#9=IFCDIMENSIONALEXPONENTS(1,0,0,0,0,0,0);\n";
    struct Case {
        const char* what;
        std::string data;
        double length, angle;
    } cases[] = {
        {"millimetre and radian", project("#3,#4") + "#3=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
                                  "#4=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n", 0.001, 1.0},
        {"metre, degrees as written", project("#3,#5") + "#3=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
                                      "#4=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
                                      "#6=IFCMEASUREWITHUNIT(IFCPLANEANGLEMEASURE(0.017453293),#4);\n" +
                                      dims + "#5=IFCCONVERSIONBASEDUNIT(#9,.PLANEANGLEUNIT.,'DEGREE',#6);\n",
         1.0, std::numbers::pi / 180.0},
        {"inch over metre", project("#5") + "#3=IFCSIUNIT(*,.LENGTHUNIT.,$,.METRE.);\n"
                            "#6=IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(0.0254),#3);\n" + dims +
                            "#5=IFCCONVERSIONBASEDUNIT(#9,.LENGTHUNIT.,'INCH',#6);\n", 0.0254, 1.0},
        {"foot over millimetre", project("#5") + "#3=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
                                 "#6=IFCMEASUREWITHUNIT(IFCLENGTHMEASURE(304.8),#3);\n" + dims +
                                 "#5=IFCCONVERSIONBASEDUNIT(#9,.LENGTHUNIT.,'FOOT',#6);\n", 0.3048, 1.0},
        {"no unit assignment", "#1=IFCPROJECT('p',$,$,$,$,$,$,$,$);\n", 1.0, 1.0},
        {"no project", "", 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto f = util_model("IFC4", c.data);
        EXPECT_NEAR(unit_scale(*f), c.length, 1e-15);
        EXPECT_NEAR(angle_scale(*f), c.angle, 1e-15);
        // Only the two models without an assignment have no length unit of
        // their own; their 1.0 is the default.
        EXPECT_EQ(has_length_unit(*f), std::string(c.what).rfind("no ", 0) != 0);
    }
    auto bad = util_model("IFC4", project("#3") + "#3=IFCSIUNIT(*,.LENGTHUNIT.,.WHOPPING.,.METRE.);\n");
    EXPECT_THROW(unit_scale(*bad), base::ValueError);
    EXPECT_TRUE(has_length_unit(*bad));
    // An angle unit alone assigns no length unit.
    EXPECT_FALSE(has_length_unit(*util_model("IFC4", project("#4") + "#4=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n")));
}

Eigen::Vector3d apply(const Mat4& m, double x, double y, double z) {
    return (m * Eigen::Vector4d(x, y, z, 1.0)).head<3>();
}

TEST(IfcPlacement, AxisPlacementsAndLocalPlacementChains) {
    auto f =
        util_model("IFC4",
                   "#1=IFCCARTESIANPOINT((10.,20.,30.));\n"
                   "#2=IFCDIRECTION((0.,0.,1.));\n"
                   "#3=IFCDIRECTION((0.,2.,0.));\n"  // not unit length
                   "#4=IFCAXIS2PLACEMENT3D(#1,#2,#3);\n"
                   "#5=IFCLOCALPLACEMENT($,#4);\n"
                   "#6=IFCCARTESIANPOINT((1.,0.,0.));\n"
                   "#7=IFCDIRECTION((1.,0.,1.));\n"  // not perpendicular to z: projected
                   "#8=IFCAXIS2PLACEMENT3D(#6,$,#7);\n"
                   "#9=IFCLOCALPLACEMENT(#5,#8);\n"
                   "#10=IFCDIRECTION((1.,0.,0.));\n"
                   "#11=IFCAXIS2PLACEMENT3D(#6,#10,$);\n"  // z along x: default x becomes y
                   "#12=IFCLOCALPLACEMENT(#13,#8);\n#13=IFCLOCALPLACEMENT(#12,#8);\n"
                   "#14=IFCCARTESIANPOINT((5.,6.));\n#15=IFCAXIS2PLACEMENT2D(#14,#16);\n"
                   "#16=IFCDIRECTION((0.,2.));\n#17=IFCAXIS2PLACEMENT2D(#1,#16);\n#18=IFCAXIS2PLACEMENT2D(#14,#3);\n"
                   "#19=IFCAXIS2PLACEMENT3D(#14,$,$);\n");
    Mat4 a = axis2placement(&f->by_id(4));
    EXPECT_TRUE(apply(a, 1, 0, 0).isApprox(Eigen::Vector3d(10, 21, 30)));  // x axis = file's y
    EXPECT_TRUE(apply(a, 0, 1, 0).isApprox(Eigen::Vector3d(9, 20, 30)));   // y = z x x = -x

    Mat4 chain = local_placement(&f->by_id(9));
    EXPECT_TRUE(chain.isApprox(a * axis2placement(&f->by_id(8))));
    EXPECT_TRUE(apply(chain, 0, 0, 0).isApprox(Eigen::Vector3d(10, 21, 30)));

    Mat4 along_x = axis2placement(&f->by_id(11));
    EXPECT_TRUE((along_x.block<3, 1>(0, 2).isApprox(Eigen::Vector3d(1, 0, 0))));
    EXPECT_TRUE((along_x.block<3, 1>(0, 0).isApprox(Eigen::Vector3d(0, 1, 0))));
    EXPECT_NEAR((along_x.block<3, 3>(0, 0).determinant()), 1.0, 1e-12);

    Mat4 flat = axis2placement(&f->by_id(15));
    EXPECT_TRUE(apply(flat, 1, 0, 0).isApprox(Eigen::Vector3d(5, 7, 0)));
    // A point or direction of another dimension than its placement's is no
    // value of it: never cut or filled to fit.
    for (int bad : {17, 18, 19}) EXPECT_THROW(axis2placement(&f->by_id(bad)), base::ValueError) << bad;

    EXPECT_TRUE(local_placement(nullptr).isIdentity());
    EXPECT_THROW(local_placement(&f->by_id(12)), base::ValueError);
}

TEST(IfcPlacement, TransformationOperatorsAndMappedItems) {
    auto f = util_model("IFC4",
                        "#1=IFCDIRECTION((0.,1.,0.));\n#2=IFCDIRECTION((1.,0.,0.));\n#3=IFCDIRECTION((0.,0.,1.));\n"
                        "#4=IFCCARTESIANPOINT((100.,0.,0.));\n"
                        // x along y, y requested along +x: z = (0,0,1) so y = +x makes a mirror
                        "#5=IFCCARTESIANTRANSFORMATIONOPERATOR3D(#1,#2,#4,2.,#3);\n"
                        "#6=IFCCARTESIANTRANSFORMATIONOPERATOR3DNONUNIFORM($,$,#4,2.,$,3.,4.);\n"
                        "#7=IFCCARTESIANTRANSFORMATIONOPERATOR2D(#14,$,#15,$);\n"
                        "#8=IFCCARTESIANPOINT((0.,0.,5.));\n#9=IFCAXIS2PLACEMENT3D(#8,$,$);\n"
                        "#10=IFCREPRESENTATIONMAP(#9,#11);\n#11=IFCSHAPEREPRESENTATION($,'Body','Brep',());\n"
                        "#12=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#4,$,$);\n"
                        "#13=IFCMAPPEDITEM(#10,#12);\n"
                        "#14=IFCDIRECTION((0.,1.));\n#15=IFCCARTESIANPOINT((100.,0.));\n"
                        "#16=IFCCARTESIANTRANSFORMATIONOPERATOR2D(#1,$,#15,$);\n");
    Mat4 mirror = cartesian_transformation(&f->by_id(5));
    EXPECT_TRUE(apply(mirror, 1, 0, 0).isApprox(Eigen::Vector3d(100, 2, 0)));
    EXPECT_TRUE(apply(mirror, 0, 1, 0).isApprox(Eigen::Vector3d(102, 0, 0)));
    EXPECT_LT((mirror.block<3, 3>(0, 0).determinant()), 0.0);

    Mat4 nonuniform = cartesian_transformation(&f->by_id(6));
    EXPECT_TRUE(apply(nonuniform, 1, 1, 1).isApprox(Eigen::Vector3d(102, 3, 4)));

    Mat4 two_d = cartesian_transformation(&f->by_id(7));
    EXPECT_TRUE(apply(two_d, 1, 0, 0).isApprox(Eigen::Vector3d(100, 1, 0)));
    EXPECT_TRUE(apply(two_d, 0, 1, 0).isApprox(Eigen::Vector3d(99, 0, 0)));
    EXPECT_THROW(cartesian_transformation(&f->by_id(16)), base::ValueError);  // a 3D axis in 2D

    // Target (shift by 100 in x) after origin (shift by 5 in z).
    Mat4 mapped = mapped_item_transformation(&f->by_id(13));
    EXPECT_TRUE(apply(mapped, 0, 0, 0).isApprox(Eigen::Vector3d(100, 0, 5)));
}

const char* kPsetData =
    "#1=IFCBEAMTYPE('t',$,'HEA200',$,$,(#20),$,$,$,.BEAM.);\n"
    "#2=IFCBEAM('b',$,'B1',$,$,$,$,$,$);\n"
    "#3=IFCRELDEFINESBYTYPE('r',$,$,$,(#2),#1);\n"
    "#10=IFCPROPERTYSINGLEVALUE('Mark',$,IFCLABEL('A1'),$);\n"
    "#11=IFCPROPERTYSINGLEVALUE('Count',$,IFCINTEGER(3),$);\n"
    "#12=IFCPROPERTYSINGLEVALUE('Empty',$,$,$);\n"
    "#13=IFCPROPERTYENUMERATEDVALUE('Finish',$,(IFCLABEL('HDG'),IFCLABEL('PAINT')),$);\n"
    "#14=IFCPROPERTYSINGLEVALUE('Ratio',$,IFCREAL(2),$);\n"
    "#15=IFCPROPERTYSET('s1',$,'Tekla Common',$,(#10,#11,#12,#13,#14));\n"
    "#16=IFCRELDEFINESBYPROPERTIES('d1',$,$,$,(#2),#15);\n"
    "#17=IFCQUANTITYLENGTH('Length',$,$,1234.5,$);\n"
    "#18=IFCELEMENTQUANTITY('q1',$,'BaseQuantities',$,$,(#17));\n"
    "#19=IFCRELDEFINESBYPROPERTIES('d2',$,$,$,(#2),#18);\n"
    "#20=IFCPROPERTYSET('s0',$,'Tekla Common',$,(#21,#22));\n"
    "#21=IFCPROPERTYSINGLEVALUE('Mark',$,IFCLABEL('type mark'),$);\n"
    "#22=IFCPROPERTYSINGLEVALUE('Class',$,IFCLABEL('2'),$);\n"
    "#30=IFCMATERIAL('S355',$,$);\n"
    "#31=IFCRELASSOCIATESMATERIAL('m',$,$,$,(#1),#30);\n"
    "#40=IFCCOLUMN('c',$,'C1',$,$,$,$,$,$);\n";

TEST(IfcProperties, TypeSetsFirstThenOccurrenceSetsMergedByName) {
    auto f = util_model("IFC4", kPsetData);
    const Entity& beam = f->by_id(2);
    std::vector<PropertySet> sets = get_psets(beam);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0].name, "Tekla Common");
    EXPECT_EQ(sets[0].id, 15);
    ASSERT_EQ(sets[0].properties.size(), 6u);
    EXPECT_EQ(sets[0].properties[0].first, "Mark");  // the type's order, the occurrence's value
    EXPECT_EQ(base::py::str(sets[0].properties[0].second), "A1");
    EXPECT_EQ(sets[0].properties[1].first, "Class");
    EXPECT_EQ(base::py::repr(*sets[0].find("Count")), "3");
    EXPECT_EQ(sets[0].find("Empty")->kind, base::py::Value::Kind::None);
    EXPECT_EQ(base::py::repr(*sets[0].find("Finish")), "('HDG', 'PAINT')");
    EXPECT_EQ(base::py::repr(*sets[0].find("Ratio")), "2.0");  // an IfcReal written as 2
    EXPECT_EQ(sets[1].name, "BaseQuantities");
    EXPECT_TRUE(sets[1].quantities);
    EXPECT_EQ(base::py::repr(*sets[1].find("Length")), "1234.5");

    EXPECT_EQ(get_type(beam), &f->by_id(1));
    EXPECT_EQ(get_type(f->by_id(1)), &f->by_id(1));
    EXPECT_EQ(get_type(f->by_id(40)), nullptr);
    EXPECT_EQ(get_material(beam), &f->by_id(30));  // through the type
    EXPECT_EQ(get_material(f->by_id(40)), nullptr);
    EXPECT_TRUE(get_psets(f->by_id(40)).empty());
}

TEST(IfcProperties, Ifc2x3TypesComeThroughIsDefinedBy) {
    auto f = util_model("IFC2X3",
                   "#1=IFCBEAMTYPE('t',$,'IPE200',$,$,$,$,$,$,.BEAM.);\n"
                   "#2=IFCBEAM('b',$,'B1',$,$,$,$,$);\n"
                   "#3=IFCRELDEFINESBYTYPE('r',$,$,$,(#2),#1);\n"
                   "#4=IFCMATERIAL('S235');\n#5=IFCRELASSOCIATESMATERIAL('m',$,$,$,(#2),#4);\n");
    EXPECT_EQ(get_type(f->by_id(2)), &f->by_id(1));
    EXPECT_EQ(get_material(f->by_id(2)), &f->by_id(4));
    EXPECT_TRUE(get_psets(f->by_id(2)).empty());

    // A damaged file that types a beam by itself: no type, no endless loop.
    auto self = util_model("IFC4", "#1=IFCBEAM('b',$,$,$,$,$,$,$,$);\n#2=IFCRELDEFINESBYTYPE('r',$,$,$,(#1),#1);\n");
    EXPECT_EQ(get_type(self->by_id(1)), nullptr);
    EXPECT_TRUE(get_psets(self->by_id(1)).empty());
    EXPECT_EQ(get_material(self->by_id(1)), nullptr);
}

TEST(IfcUnits, SampleModelsInMillimetresAndMetres) {
    VELBRANT_REQUIRE_FIXTURE(mm, "IfcOpenShell/test/input/IfcIShapeProfileDef.ifc");
    EXPECT_DOUBLE_EQ(unit_scale(*File::open(mm)), 0.001);
    VELBRANT_REQUIRE_FIXTURE(units, "IfcOpenShell/src/ifcopenshell-python/test/fixtures/units/beam-standard-case.ifc");
    auto f = File::open(units);
    EXPECT_GT(unit_scale(*f), 0.0);
}

}  // namespace

}  // namespace util_test
