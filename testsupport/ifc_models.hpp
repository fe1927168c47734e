#pragma once
// Small hand-written IFC2X3 models of the IFC-side tests: a Tekla-like steel
// assembly (a beam and a plate with their property sets), a set of bolt
// groups with mapped representations, and a model holding one discrete
// accessory only.

#include <string>

namespace testsupport::ifc_models {

// A whole IFC text around the data section `data`.
inline std::string ifc_text(const std::string& data, const std::string& schema = "IFC2X3") {
    return "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\n"
           "FILE_NAME('','',(''),(''),'','','');\nFILE_SCHEMA(('" +
           schema + "'));\nENDSEC;\nDATA;\n" + data + "ENDSEC;\nEND-ISO-10303-21;\n";
}

// Project, site, building (unnamed), storey; the assembly "0asm" in the
// storey aggregates the beam "0beam" (I 300x150, property sets, material)
// and the plate "0plate" (rectangle 200x10, also contained in the storey,
// material through a layer set usage). Lengths in millimetres.
inline const std::string& ocelovy_model() {
    static const std::string text = R"(#1=IFCPROJECT('0proj',$,'Projekt',$,$,$,$,(#20),#10);
#10=IFCUNITASSIGNMENT((#11));
#11=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);
#20=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#23,$);
#21=IFCCARTESIANPOINT((0.,0.,0.));
#22=IFCDIRECTION((0.,0.,1.));
#23=IFCAXIS2PLACEMENT3D(#21,$,$);
#24=IFCLOCALPLACEMENT($,#23);
#30=IFCSITE('0site',$,'Site',$,$,#24,$,$,.ELEMENT.,$,$,$,$,$);
#31=IFCBUILDING('0bldg',$,'',$,$,#24,$,$,.ELEMENT.,$,$,$);
#32=IFCBUILDINGSTOREY('0stor',$,'Level 1',$,$,#24,$,$,.ELEMENT.,0.);
#33=IFCRELAGGREGATES('r1',$,$,$,#1,(#30));
#34=IFCRELAGGREGATES('r2',$,$,$,#30,(#31));
#35=IFCRELAGGREGATES('r3',$,$,$,#31,(#32));
#40=IFCELEMENTASSEMBLY('0asm',$,'BEAM',$,$,#24,$,' 7 ',.FACTORY.,.NOTDEFINED.);
#41=IFCRELCONTAINEDINSPATIALSTRUCTURE('r4',$,$,$,(#40),#32);
#50=IFCBEAM('0beam',$,'BEAM',$,$,#24,#55,$);
#51=IFCPLATE('0plate',$,'PLATE',' PL10*200 ',$,#24,#65,$);
#52=IFCRELAGGREGATES('r5',$,$,$,#40,(#50,#51));
#53=IFCRELCONTAINEDINSPATIALSTRUCTURE('r6',$,$,$,(#51),#32);
#54=IFCISHAPEPROFILEDEF(.AREA.,$,#56,150.,300.,7.1,10.7,15.);
#56=IFCAXIS2PLACEMENT2D(#57,$);
#57=IFCCARTESIANPOINT((0.,0.));
#58=IFCEXTRUDEDAREASOLID(#54,#23,#22,6000.);
#59=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#58));
#55=IFCPRODUCTDEFINITIONSHAPE($,$,(#59));
#60=IFCRECTANGLEPROFILEDEF(.AREA.,$,#56,200.,10.);
#61=IFCEXTRUDEDAREASOLID(#60,#23,#22,500.);
#62=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#61));
#65=IFCPRODUCTDEFINITIONSHAPE($,$,(#62));
#70=IFCPROPERTYSINGLEVALUE('Preliminary mark',$,IFCLABEL('   '),$);
#71=IFCPROPERTYSINGLEVALUE('Part mark',$,IFCLABEL('P12'),$);
#72=IFCPROPERTYSINGLEVALUE('Class',$,IFCLABEL('3'),$);
#73=IFCPROPERTYSINGLEVALUE('Phase',$,IFCINTEGER(1),$);
#74=IFCPROPERTYSINGLEVALUE('Finish',$,IFCLABEL(''),$);
#75=IFCPROPERTYSINGLEVALUE('Top elevation',$,IFCLABEL(' +3000.5 '),$);
#69=IFCPROPERTYSINGLEVALUE('Bottom elevation',$,$,$);
#76=IFCPROPERTYSET('ps1',$,'Tekla Common',$,(#70,#71,#72,#73,#74,#75,#69));
#77=IFCRELDEFINESBYPROPERTIES('r7',$,$,$,(#50),#76);
#80=IFCPROPERTYSINGLEVALUE('Weight',$,IFCLABEL(' 245.5 '),$);
#81=IFCPROPERTYSINGLEVALUE('Length',$,IFCLENGTHMEASURE(6000),$);
#82=IFCPROPERTYSINGLEVALUE('Net surface area',$,IFCLABEL('12,5'),$);
#83=IFCPROPERTYSINGLEVALUE('Height',$,IFCLABEL(''),$);
#79=IFCPROPERTYSINGLEVALUE('Width',$,IFCBOOLEAN(.T.),$);
#84=IFCPROPERTYSET('ps2',$,'Tekla Quantity',$,(#80,#81,#82,#83,#79));
#85=IFCRELDEFINESBYPROPERTIES('r8',$,$,$,(#50),#84);
#86=IFCPROPERTYSINGLEVALUE('Main part',$,IFCLABEL('P12'),$);
#87=IFCPROPERTYSET('ps3',$,'Tekla Assembly',$,(#86));
#88=IFCRELDEFINESBYPROPERTIES('r9',$,$,$,(#50),#87);
#90=IFCPROPERTYSINGLEVALUE('Assembly/Cast unit Mark',$,IFCLABEL(''),$);
#91=IFCPROPERTYSINGLEVALUE('Assembly mark',$,IFCLABEL('A12'),$);
#92=IFCPROPERTYSINGLEVALUE('Assembly/Cast unit weight',$,IFCLABEL('12,5'),$);
#93=IFCPROPERTYSINGLEVALUE('Assembly weight',$,IFCREAL(12.5),$);
#94=IFCPROPERTYSET('ps4',$,'Tekla Assembly',$,(#90,#91,#92,#93));
#95=IFCRELDEFINESBYPROPERTIES('r10',$,$,$,(#40),#94);
#96=IFCQUANTITYLENGTH('Length',$,$,6000.);
#97=IFCELEMENTQUANTITY('q1',$,'BaseQuantities',$,$,(#96));
#98=IFCRELDEFINESBYPROPERTIES('r11',$,$,$,(#50),#97);
#100=IFCMATERIAL('S355J2');
#101=IFCRELASSOCIATESMATERIAL('r12',$,$,$,(#50),#100);
#102=IFCMATERIALLAYER(#100,10.,$);
#103=IFCMATERIALLAYERSET((#102),$);
#104=IFCMATERIALLAYERSETUSAGE(#103,.AXIS3.,.POSITIVE.,0.);
#105=IFCRELASSOCIATESMATERIAL('r13',$,$,$,(#51),#104);
)";
    return text;
}

// Bolt groups over one representation map #207 (head: radius 13, z 0..10;
// shank: radius 8, z 10..70; millimetres):
//   "0bolts" (name BOLT) at (1000, 2000, 0): four mapped items at x = 0,
//     100, 200, 300; "Tekla Bolt" size '16', length 63.0, count 4, grade
//     8.8, hole diameter '18'; aggregated into the assembly "0asm".
//   "0one" (no name) with NominalDiameter 16, NominalLength 60: one item.
//   "0simple" (M20, 20 x 60) without representation.
//   "0solid" whose body is an extruded solid, no mapped item.
//   "0broken" whose only map has no representation.
//   "0gap": first item's map broken, second item on #207.
inline const std::string& skrutkovy_model() {
    static const std::string text = R"(#1=IFCPROJECT('0proj',$,'Projekt',$,$,$,$,(#20),#10);
#10=IFCUNITASSIGNMENT((#11));
#11=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);
#20=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#23,$);
#21=IFCCARTESIANPOINT((0.,0.,0.));
#22=IFCDIRECTION((0.,0.,1.));
#23=IFCAXIS2PLACEMENT3D(#21,$,$);
#24=IFCLOCALPLACEMENT($,#23);
#40=IFCELEMENTASSEMBLY('0asm',$,'BEAM',$,$,#24,$,$,.FACTORY.,.NOTDEFINED.);
#56=IFCAXIS2PLACEMENT2D(#57,$);
#57=IFCCARTESIANPOINT((0.,0.));
#200=IFCCIRCLEPROFILEDEF(.AREA.,$,#56,13.);
#201=IFCEXTRUDEDAREASOLID(#200,#23,#22,10.);
#202=IFCCARTESIANPOINT((0.,0.,10.));
#203=IFCAXIS2PLACEMENT3D(#202,$,$);
#204=IFCCIRCLEPROFILEDEF(.AREA.,$,#56,8.);
#205=IFCEXTRUDEDAREASOLID(#204,#203,#22,60.);
#206=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#201,#205));
#207=IFCREPRESENTATIONMAP(#23,#206);
#208=IFCCARTESIANPOINT((0.,0.,0.));
#209=IFCCARTESIANPOINT((100.,0.,0.));
#210=IFCCARTESIANPOINT((200.,0.,0.));
#211=IFCCARTESIANPOINT((300.,0.,0.));
#212=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#208,$,$);
#213=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#209,$,$);
#214=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#210,$,$);
#215=IFCCARTESIANTRANSFORMATIONOPERATOR3D($,$,#211,$,$);
#216=IFCMAPPEDITEM(#207,#212);
#217=IFCMAPPEDITEM(#207,#213);
#218=IFCMAPPEDITEM(#207,#214);
#219=IFCMAPPEDITEM(#207,#215);
#220=IFCSHAPEREPRESENTATION(#20,'Body','MappedRepresentation',(#216,#217,#218,#219));
#221=IFCPRODUCTDEFINITIONSHAPE($,$,(#220));
#222=IFCCARTESIANPOINT((1000.,2000.,0.));
#223=IFCAXIS2PLACEMENT3D(#222,$,$);
#224=IFCLOCALPLACEMENT($,#223);
#230=IFCMECHANICALFASTENER('0bolts',$,'BOLT',$,$,#224,#221,$,$,$);
#231=IFCPROPERTYSINGLEVALUE('Bolt size',$,IFCLABEL('16'),$);
#232=IFCPROPERTYSINGLEVALUE('Bolt length',$,IFCLENGTHMEASURE(63.),$);
#233=IFCPROPERTYSINGLEVALUE('Bolt count',$,IFCINTEGER(4),$);
#234=IFCPROPERTYSINGLEVALUE('Bolt grade',$,IFCLABEL('8.8'),$);
#235=IFCPROPERTYSINGLEVALUE('Bolt hole diameter',$,IFCLABEL('18'),$);
#236=IFCPROPERTYSET('ps5',$,'Tekla Bolt',$,(#231,#232,#233,#234,#235));
#237=IFCRELDEFINESBYPROPERTIES('r14',$,$,$,(#230),#236);
#238=IFCRELAGGREGATES('r15',$,$,$,#40,(#230));
#240=IFCMAPPEDITEM(#207,#212);
#241=IFCSHAPEREPRESENTATION(#20,'Body','MappedRepresentation',(#240));
#242=IFCPRODUCTDEFINITIONSHAPE($,$,(#241));
#243=IFCMECHANICALFASTENER('0one',$,'',$,$,#24,#242,$,16.,60.);
#250=IFCMECHANICALFASTENER('0simple',$,'M20',$,$,#24,$,$,20.,60.);
#260=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#205));
#261=IFCPRODUCTDEFINITIONSHAPE($,$,(#260));
#262=IFCMECHANICALFASTENER('0solid',$,'S',$,$,#24,#261,$,16.,60.);
#270=IFCREPRESENTATIONMAP(#23,$);
#271=IFCMAPPEDITEM(#270,#212);
#272=IFCSHAPEREPRESENTATION(#20,'Body','MappedRepresentation',(#271));
#273=IFCPRODUCTDEFINITIONSHAPE($,$,(#272));
#274=IFCMECHANICALFASTENER('0broken',$,'X',$,$,#24,#273,$,16.,60.);
#280=IFCMAPPEDITEM(#207,#213);
#281=IFCSHAPEREPRESENTATION(#20,'Body','MappedRepresentation',(#271,#280));
#282=IFCPRODUCTDEFINITIONSHAPE($,$,(#281));
#283=IFCMECHANICALFASTENER('0gap',$,'G',$,$,#24,#282,$,16.,60.);
)";
    return text;
}

// A whole IFC2X3 text whose only product is the discrete accessory "0acc"
// (an embedded plate): with a body, a closed box from (1000, 2000, 0) to
// (1300, 2200, 20) mm written as a faceted brep; without one, no
// representation at all. Lengths in millimetres.
inline std::string model_prislusenstva(bool s_telom = true) {
    std::string d = R"(#1=IFCPROJECT('0proj',$,'P',$,$,$,$,(#20),#10);
#10=IFCUNITASSIGNMENT((#11));
#11=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);
#20=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#23,$);
#21=IFCCARTESIANPOINT((0.,0.,0.));
#22=IFCDIRECTION((0.,0.,1.));
#23=IFCAXIS2PLACEMENT3D(#21,$,$);
#24=IFCLOCALPLACEMENT($,#23);
#30=IFCBUILDINGSTOREY('0stor',$,'Level 1',$,$,#24,$,$,.ELEMENT.,0.);
#31=IFCRELAGGREGATES('r1',$,$,$,#1,(#30));
)";
    if (!s_telom) return ifc_text(d + "#341=IFCDISCRETEACCESSORY('0acc',$,'EMBED',$,$,#24,$,$);\n");
    const double xs[2] = {1000, 1300}, ys[2] = {2000, 2200}, zs[2] = {0, 20};
    for (int i = 0; i < 8; ++i)
        d += "#" + std::to_string(300 + i) + "=IFCCARTESIANPOINT((" + std::to_string(xs[i & 1]) + "," +
             std::to_string(ys[(i >> 1) & 1]) + "," + std::to_string(zs[i >> 2]) + "));\n";
    // Six faces, each looping outwards-facing (counter-clockwise seen from
    // outside).
    const int steny[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::string tvary;
    for (int f = 0; f < 6; ++f) {
        const int n = 308 + 3 * f;
        d += "#" + std::to_string(n) + "=IFCPOLYLOOP((";
        for (int k = 0; k < 4; ++k) d += (k ? ",#" : "#") + std::to_string(300 + steny[f][k]);
        d += "));\n#" + std::to_string(n + 1) + "=IFCFACEOUTERBOUND(#" + std::to_string(n) + ",.T.);\n#" +
             std::to_string(n + 2) + "=IFCFACE((#" + std::to_string(n + 1) + "));\n";
        tvary += (f ? ",#" : "#") + std::to_string(n + 2);
    }
    d += "#326=IFCCLOSEDSHELL((" + tvary + "));\n#327=IFCFACETEDBREP(#326);\n"
         "#328=IFCSHAPEREPRESENTATION(#20,'Body','Brep',(#327));\n#340=IFCPRODUCTDEFINITIONSHAPE($,$,(#328));\n"
         "#341=IFCDISCRETEACCESSORY('0acc',$,'EMBED',$,$,#24,#340,$);\n";
    return ifc_text(d);
}

}  // namespace testsupport::ifc_models
