#pragma once
// A steel frame of three levels, as IFC2X3 text (millimetres): the assembly
// "0asm" (Tag A1) aggregates a column, a base plate, four vertical bolts and
// the sub-assembly "0sub", which aggregates a beam, its end plate and two
// horizontal bolts. The sub-assembly stands in its own frame, turned 90
// degrees about Z and raised to z 3000, and its parts are placed in that
// frame, so their world positions come only through the chain of
// placements. In world coordinates:
//   0col   HEA200 column, x -100..100, y -95..95, z 0..3000
//   0base  base plate of a rectangle profile without a name (REC400x400),
//          x -200..200, y -200..200, z -20..0
//   0b1..0b4  simplified bolts M20x60 at (+-150, +-150), shank along +Z
//          from z -40
//   0beam  IPE300 beam along X, web upright, x -1000..1000, y -75..75,
//          z 3000..3300
//   0endpl end plate PL20*300, x 1000..1020, y -75..75, z 3000..3300
//   0b5, 0b6  simplified bolts M20x60 at (990, 0, 3075) and (990, 0, 3225),
//          shank along +X
// The frame is symmetric about y = 0; the beam's box centre lies well above
// the frame's centre of boxes, so an explosion lifts it.

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace m3dtest {

inline std::string zostava_ifc() {
    return R"(ISO-10303-21;
HEADER;
FILE_DESCRIPTION((''),'2;1');
FILE_NAME('','',(''),(''),'','','');
FILE_SCHEMA(('IFC2X3'));
ENDSEC;
DATA;
#1=IFCPROJECT('0proj',$,'Frame',$,$,$,$,(#20),#10);
#10=IFCUNITASSIGNMENT((#11));
#11=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);
#20=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#23,$);
#21=IFCCARTESIANPOINT((0.,0.,0.));
#22=IFCDIRECTION((0.,0.,1.));
#23=IFCAXIS2PLACEMENT3D(#21,$,$);
#24=IFCLOCALPLACEMENT($,#23);
#25=IFCDIRECTION((1.,0.,0.));
#26=IFCDIRECTION((0.,1.,0.));
#27=IFCDIRECTION((0.,-1.,0.));
#30=IFCBUILDINGSTOREY('0stor',$,'Level 1',$,$,#24,$,$,.ELEMENT.,0.);
#31=IFCRELAGGREGATES('r1',$,$,$,#1,(#30));
#56=IFCAXIS2PLACEMENT2D(#57,$);
#57=IFCCARTESIANPOINT((0.,0.));
#40=IFCELEMENTASSEMBLY('0asm',$,'FRAME',$,$,#24,$,'A1',.FACTORY.,.NOTDEFINED.);
#41=IFCRELCONTAINEDINSPATIALSTRUCTURE('r2',$,$,$,(#40),#30);
#100=IFCISHAPEPROFILEDEF(.AREA.,'HEA200',#56,200.,190.,6.5,10.,18.);
#101=IFCEXTRUDEDAREASOLID(#100,#23,#22,3000.);
#102=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#101));
#103=IFCPRODUCTDEFINITIONSHAPE($,$,(#102));
#104=IFCCOLUMN('0col',$,'COLUMN',$,$,#24,#103,$);
#110=IFCRECTANGLEPROFILEDEF(.AREA.,$,#56,400.,400.);
#111=IFCEXTRUDEDAREASOLID(#110,#23,#22,20.);
#112=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#111));
#113=IFCPRODUCTDEFINITIONSHAPE($,$,(#112));
#114=IFCCARTESIANPOINT((0.,0.,-20.));
#115=IFCAXIS2PLACEMENT3D(#114,$,$);
#116=IFCLOCALPLACEMENT(#24,#115);
#117=IFCPLATE('0base',$,'BASE',$,$,#116,#113,$);
#120=IFCCARTESIANPOINT((150.,150.,-40.));
#121=IFCCARTESIANPOINT((-150.,150.,-40.));
#122=IFCCARTESIANPOINT((-150.,-150.,-40.));
#123=IFCCARTESIANPOINT((150.,-150.,-40.));
#140=IFCAXIS2PLACEMENT3D(#120,$,$);
#141=IFCAXIS2PLACEMENT3D(#121,$,$);
#142=IFCAXIS2PLACEMENT3D(#122,$,$);
#143=IFCAXIS2PLACEMENT3D(#123,$,$);
#124=IFCLOCALPLACEMENT(#24,#140);
#125=IFCLOCALPLACEMENT(#24,#141);
#126=IFCLOCALPLACEMENT(#24,#142);
#127=IFCLOCALPLACEMENT(#24,#143);
#130=IFCMECHANICALFASTENER('0b1',$,'M20',$,$,#124,$,$,20.,60.);
#131=IFCMECHANICALFASTENER('0b2',$,'M20',$,$,#125,$,$,20.,60.);
#132=IFCMECHANICALFASTENER('0b3',$,'M20',$,$,#126,$,$,20.,60.);
#133=IFCMECHANICALFASTENER('0b4',$,'M20',$,$,#127,$,$,20.,60.);
#200=IFCCARTESIANPOINT((0.,0.,3000.));
#201=IFCAXIS2PLACEMENT3D(#200,#22,#26);
#202=IFCLOCALPLACEMENT(#24,#201);
#203=IFCELEMENTASSEMBLY('0sub',$,'BEAM',$,$,#202,$,'A2',.FACTORY.,.NOTDEFINED.);
#210=IFCISHAPEPROFILEDEF(.AREA.,'IPE300',#56,150.,300.,7.1,10.7,15.);
#211=IFCEXTRUDEDAREASOLID(#210,#23,#22,2000.);
#212=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#211));
#213=IFCPRODUCTDEFINITIONSHAPE($,$,(#212));
#214=IFCCARTESIANPOINT((0.,-1000.,150.));
#215=IFCAXIS2PLACEMENT3D(#214,#26,#25);
#216=IFCLOCALPLACEMENT(#202,#215);
#217=IFCBEAM('0beam',$,'BEAM',$,$,#216,#213,$);
#220=IFCRECTANGLEPROFILEDEF(.AREA.,'PL20*300',#56,150.,300.);
#221=IFCEXTRUDEDAREASOLID(#220,#23,#22,20.);
#222=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#221));
#223=IFCPRODUCTDEFINITIONSHAPE($,$,(#222));
#224=IFCAXIS2PLACEMENT3D(#214,#27,#25);
#225=IFCLOCALPLACEMENT(#202,#224);
#226=IFCPLATE('0endpl',$,'END PLATE',$,$,#225,#223,$);
#230=IFCCARTESIANPOINT((0.,-990.,75.));
#231=IFCCARTESIANPOINT((0.,-990.,225.));
#236=IFCAXIS2PLACEMENT3D(#230,#27,#25);
#237=IFCAXIS2PLACEMENT3D(#231,#27,#25);
#232=IFCLOCALPLACEMENT(#202,#236);
#233=IFCLOCALPLACEMENT(#202,#237);
#234=IFCMECHANICALFASTENER('0b5',$,'M20',$,$,#232,$,$,20.,60.);
#235=IFCMECHANICALFASTENER('0b6',$,'M20',$,$,#233,$,$,20.,60.);
#300=IFCRELAGGREGATES('r3',$,$,$,#40,(#104,#117,#130,#131,#132,#133,#203));
#301=IFCRELAGGREGATES('r4',$,$,$,#203,(#217,#226,#234,#235));
ENDSEC;
END-ISO-10303-21;
)";
}

// The world direction of each bolt's shank.
inline std::vector<std::pair<std::string, std::array<double, 3>>> zostava_ifc_drieky() {
    return {{"0b1", {0, 0, 1}}, {"0b2", {0, 0, 1}}, {"0b3", {0, 0, 1}},
            {"0b4", {0, 0, 1}}, {"0b5", {1, 0, 0}}, {"0b6", {1, 0, 0}}};
}

}  // namespace m3dtest
