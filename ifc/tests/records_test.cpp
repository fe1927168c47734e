// Records held against their class in every value, and the one walk
// through the references between them.

#include <gtest/gtest.h>

#include <string>

#include "ifc/file.hpp"
#include "ifc/records.hpp"
#include "ifc/walk.hpp"

namespace {

using ifc::File;

std::unique_ptr<File> records_model(const std::string& schema, const std::string& data) {
    return File::from_text(
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
        "FILE_SCHEMA(('" +
            schema + "'));\nENDSEC;\nDATA;\n" + data + "ENDSEC;\nEND-ISO-10303-21;\n",
        "records.ifc");
}

// A value the record's class does not take is named with the record, the
// attribute and what the class takes there: lists of too few or too many
// values (nested ones too), values of another kind, an instance of another
// class, a typed value that holds more than its type, and a point or
// direction of another dimension than the place that names it. A decimal
// comma splits a coordinate in two; a lost coordinate leaves one.
TEST(IfcRecords, EveryValueIsHeldAgainstItsClass) {
    const char* points =
        "#1=IFCCARTESIANPOINT((80.5,-30.));\n#2=IFCCARTESIANPOINT((80,5,-30.));\n"
        "#3=IFCCARTESIANPOINT((80.5));\n#4=IFCCARTESIANPOINT((0.,0.,0.));\n"
        "#5=IFCDIRECTION((1.,0.));\n#6=IFCDIRECTION((0.,0.,1.));\n";
    const struct {
        const char* record;
        const char* problem;  // empty: the record is sound
    } cases[] = {
        {"#9=IFCAXIS2PLACEMENT2D(#1,#5);", ""},
        {"#9=IFCAXIS2PLACEMENT2D(#2,#5);",
         "#9=IfcAxis2Placement2D names #2=IfcCartesianPoint of 3 coordinates in Location where its class takes 2"},
        {"#9=IFCAXIS2PLACEMENT2D(#3,$);",
         "#9=IfcAxis2Placement2D names #3=IfcCartesianPoint of 1 coordinate in Location where its class takes 2"},
        {"#9=IFCAXIS2PLACEMENT2D(#1,#6);",
         "#9=IfcAxis2Placement2D names #6=IfcDirection of 3 ratios in RefDirection where its class takes 2"},
        {"#9=IFCAXIS2PLACEMENT3D(#1,$,$);",
         "#9=IfcAxis2Placement3D names #1=IfcCartesianPoint of 2 coordinates in Location where its class takes 3"},
        {"#9=IFCAXIS2PLACEMENT3D(#4,#6,#6);", ""},
        {"#9=IFCPOLYLINE((#1,#4));",
         "#9=IfcPolyline names #4=IfcCartesianPoint of 3 coordinates in Points where its "
         "class takes 2"},
        {"#9=IFCPOLYLINE((#1));", "#9=IfcPolyline holds 1 value in Points where its class allows at least 2"},
        // An unset value stands in a list only where its elements are optional.
        {"#9=IFCPOLYLINE((#1,$,#1));",
         "#9=IfcPolyline holds $ (no value) as element 2 of Points where its class takes an instance of "
         "IfcCartesianPoint"},
        {"#9=IFCDIRECTION((1.));", "#9=IfcDirection holds 1 value in DirectionRatios where its class allows 2 to 3"},
        {"#9=IFCCARTESIANPOINT((0.,0.,0.,0.));",
         "#9=IfcCartesianPoint holds 4 values in Coordinates where its class allows 1 to 3"},
        {"#9=IFCCARTESIANPOINTLIST2D(((0.,0.),(1.,0.,5.)));",
         "#9=IfcCartesianPointList2D holds 3 values in an element of CoordList where its class allows 2"},
        {"#9=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,'200',100.);",
         "#9=IfcRectangleProfileDef holds '200' in XDim where its class takes a number (IfcPositiveLengthMeasure)"},
        {"#9=IFCRECTANGLEPROFILEDEF('AREA',$,$,200.,100.);",
         "#9=IfcRectangleProfileDef holds 'AREA' in ProfileType where its class takes an enumeration value "
         "(IfcProfileTypeEnum)"},
        {"#9=IFCEXTRUDEDAREASOLID(#4,$,#6,10.);",
         "#9=IfcExtrudedAreaSolid holds #4=IfcCartesianPoint in SweptArea where its class takes an instance of "
         "IfcProfileDef"},
        {"#9=IFCEXTRUDEDAREASOLID($,$,#5,10.);",
         "#9=IfcExtrudedAreaSolid names #5=IfcDirection of 2 ratios in ExtrudedDirection where its class takes 3"},
        {"#9=IFCPROPERTYSINGLEVALUE('Length',$,IFCLENGTHMEASURE(6000.),$);", ""},
        {"#9=IFCPROPERTYSINGLEVALUE('Length',$,IFCLENGTHMEASURE(6000,0),$);",
         "#9=IfcPropertySingleValue holds (6000,0) in NominalValue where its class takes a number (IfcLengthMeasure)"},
        // A reference to no instance is the walk's to name, not the record's.
        {"#9=IFCAXIS2PLACEMENT3D(#99999,$,$);", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        auto f = records_model("IFC4", std::string(points) + c.record + "\n");
        EXPECT_EQ(ifc::record_problem(f->by_id(9)), c.problem);
    }
}

// The walk names the first fault below a record, whichever kind it is, and
// walks a record several roots share once: a reference loop (a composite
// profile that lists itself, two that list each other), a reference to an
// instance the file lacks, a record that does not fit its class, a chain
// past the depth bound.
TEST(IfcRecords, TheWalkNamesTheFirstFaultBelowARecord) {
    const std::string base =
        "#1=IFCCARTESIANPOINT((0.,0.));\n#2=IFCAXIS2PLACEMENT2D(#1,$);\n"
        "#3=IFCRECTANGLEPROFILEDEF(.AREA.,$,#2,200.,100.);\n";
    const struct {
        const char* data;
        ifc::RefFault::Kind kind;
        const char* text;
    } cases[] = {
        {"#9=IFCCOMPOSITEPROFILEDEF(.AREA.,$,(#3,#9),$);", ifc::RefFault::Kind::Loop,
         "#9=IfcCompositeProfileDef leads back to itself (a reference loop: #9=IfcCompositeProfileDef → #9)"},
        {"#9=IFCCOMPOSITEPROFILEDEF(.AREA.,$,(#3,#8),$);\n#8=IFCCOMPOSITEPROFILEDEF(.AREA.,$,(#9,#3),$);",
         ifc::RefFault::Kind::Loop,
         "#9=IfcCompositeProfileDef leads back to itself (a reference loop: #9=IfcCompositeProfileDef → "
         "#8=IfcCompositeProfileDef → #9)"},
        {"#9=IFCCOMPOSITEPROFILEDEF(.AREA.,$,(#3,#99999),$);", ifc::RefFault::Kind::Missing,
         "#9=IfcCompositeProfileDef names #99999, which the IFC model lacks"},
        {"#9=IFCCOMPOSITEPROFILEDEF(.AREA.,$,(#3,#7),$);\n#7=IFCRECTANGLEPROFILEDEF(.AREA.,$,#2,200,5,100.);",
         ifc::RefFault::Kind::Damaged, "#7=IfcRectangleProfileDef holds 6 values where its class has 5"},
        {"#9=IFCCOMPOSITEPROFILEDEF(.AREA.,$,(#3,#3),$);", ifc::RefFault::Kind::Missing, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        auto f = records_model("IFC4", base + c.data + "\n");
        ifc::RefWalk walk;
        const auto fault = walk.check(f->by_id(9));
        if (!*c.text) {
            EXPECT_FALSE(fault) << fault->text;
            // Each record once, however often it is named.
            EXPECT_EQ(walk.records_checked(), 4u);
            continue;
        }
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->kind, c.kind);
        EXPECT_EQ(fault->text, c.text);
        // A second root below the same records gets the answer kept.
        EXPECT_EQ(walk.check(f->by_id(9))->text, c.text);
    }
    // A chain of records deeper than the bound.
    std::string chain =
        "#1=IFCCARTESIANPOINT((0.,0.,0.));\n#2=IFCAXIS2PLACEMENT3D(#1,$,$);\n"
        "#3=IFCLOCALPLACEMENT($,#2);\n";
    for (int k = 4; k < 60; ++k)
        chain += "#" + std::to_string(k) + "=IFCLOCALPLACEMENT(#" + std::to_string(k - 1) + ",#2);\n";
    auto f = records_model("IFC4", chain);
    EXPECT_FALSE(ifc::RefWalk(100).check(f->by_id(59)));
    const auto deep = ifc::RefWalk(50).check(f->by_id(59));
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->kind, ifc::RefFault::Kind::TooDeep);
    EXPECT_EQ(deep->text,
              "the references below run more than 50 records deep at #9=IfcLocalPlacement, named by "
              "#10=IfcLocalPlacement");
}

}  // namespace
