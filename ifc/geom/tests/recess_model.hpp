#pragma once
// A steel beam as detailing software exports it (IFC2X3, millimetres): a
// 200 x 100 box 6000 long, clipped by two half spaces (a square cut at the
// far end, a skew cut at the near one), with 47 rectangular recesses
// 80 x 60 x 30 deep in its top face, each an IfcOpeningElement voiding the
// beam. The beam's placement is turned and moved; each opening is placed
// relative to it. Used by the geometry tests and by the benchmark comparison.
//
// Volume: 200*100*6000 less 200*100*200 (square cut) less 200*(200*100)
// (skew cut, z < 200 - y) less 47 recesses of 80*60*30.

#include <cstdio>
#include <string>

namespace ifcmodels {

inline constexpr int kRecesses = 47;
inline constexpr double kRecessBeamVolume = 200.0 * 100 * 6000 - 200.0 * 100 * 200 - 200.0 * 20000 -
                                            kRecesses * 80.0 * 60 * 30;  // mm3
inline constexpr int kRecessBeamId = 50;

// `extra` is appended to the data section (a test adds a broken opening).
inline std::string recess_beam_model(const std::string& extra = {}) {
    std::string d =
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n"
        "FILE_NAME('recess.ifc','2024-01-01T00:00:00',(''),(''),'test','test','');\n"
        "FILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n"
        "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n#2=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
        "#3=IFCUNITASSIGNMENT((#1,#2));\n#4=IFCCARTESIANPOINT((0.,0.,0.));\n#5=IFCDIRECTION((0.,0.,1.));\n"
        "#6=IFCDIRECTION((1.,0.,0.));\n#7=IFCAXIS2PLACEMENT3D(#4,$,$);\n"
        "#8=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#7,$);\n"
        "#9=IFCPROJECT('0YvctVUKr0kugbFTf53O9L',$,'Recesses',$,$,$,$,(#8),#3);\n"
        "#10=IFCLOCALPLACEMENT($,#7);\n"
        "#11=IFCSITE('1YvctVUKr0kugbFTf53O9L',$,'Site',$,$,#10,$,$,.ELEMENT.,$,$,$,$,$);\n"
        "#12=IFCRELAGGREGATES('2YvctVUKr0kugbFTf53O9L',$,$,$,#9,(#11));\n"
        "#13=IFCDIRECTION((0.,1.,0.));\n#14=IFCDIRECTION((0.,-1.,0.));\n"
        // The beam: placed at (1000, 2000, 300), running along world x.
        "#20=IFCCARTESIANPOINT((1000.,2000.,300.));\n#21=IFCAXIS2PLACEMENT3D(#20,#6,#13);\n"
        "#22=IFCLOCALPLACEMENT(#10,#21);\n"
        "#15=IFCCARTESIANPOINT((0.,0.));\n#16=IFCAXIS2PLACEMENT2D(#15,$);\n"
        "#23=IFCRECTANGLEPROFILEDEF(.AREA.,'200x100',#16,200.,100.);\n"
        "#24=IFCEXTRUDEDAREASOLID(#23,#7,#5,6000.);\n"
        // Square cut: away from z = 5800 along +z.
        "#30=IFCCARTESIANPOINT((0.,0.,5800.));\n#31=IFCAXIS2PLACEMENT3D(#30,#5,#6);\n#32=IFCPLANE(#31);\n"
        "#33=IFCHALFSPACESOLID(#32,.F.);\n#34=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#24,#33);\n"
        // Skew cut: the material where z < 200 - y goes.
        "#35=IFCCARTESIANPOINT((0.,0.,200.));\n#36=IFCDIRECTION((0.,-1.,-1.));\n"
        "#37=IFCAXIS2PLACEMENT3D(#35,#36,#6);\n#38=IFCPLANE(#37);\n#39=IFCHALFSPACESOLID(#38,.F.);\n"
        "#40=IFCBOOLEANCLIPPINGRESULT(.DIFFERENCE.,#34,#39);\n"
        "#41=IFCSHAPEREPRESENTATION(#8,'Body','Clipping',(#40));\n"
        "#42=IFCPRODUCTDEFINITIONSHAPE($,$,(#41));\n"
        "#50=IFCBEAM('3a4T1xIfv5wBzZ4eT1cA0b',$,'B1','200x100',$,#22,#42,'B1');\n"
        "#51=IFCRELCONTAINEDINSPATIALSTRUCTURE('3YvctVUKr0kugbFTf53O9L',$,$,$,(#50),#11);\n"
        // One recess body for all openings: 80 x 60 in the x-z plane from
        // y = 60 down 40 (30 into the beam).
        "#60=IFCRECTANGLEPROFILEDEF(.AREA.,$,#16,80.,60.);\n#61=IFCCARTESIANPOINT((0.,60.,0.));\n"
        "#62=IFCAXIS2PLACEMENT3D(#61,#14,#6);\n#63=IFCEXTRUDEDAREASOLID(#60,#62,#5,40.);\n"
        "#64=IFCSHAPEREPRESENTATION(#8,'Body','SweptSolid',(#63));\n"
        "#65=IFCPRODUCTDEFINITIONSHAPE($,$,(#64));\n";
    char buf[512];
    for (int k = 0; k < kRecesses; ++k) {
        const int id = 1000 + 10 * k;
        std::snprintf(buf, sizeof buf,
                      "#%d=IFCCARTESIANPOINT((0.,0.,%.1f));\n#%d=IFCAXIS2PLACEMENT3D(#%d,$,$);\n"
                      "#%d=IFCLOCALPLACEMENT(#22,#%d);\n"
                      "#%d=IFCOPENINGELEMENT('0Rc%03dxIfv5wBzZ4eT1cA0b',$,'Recess',$,'Recess',#%d,#65,$);\n"
                      "#%d=IFCRELVOIDSELEMENT('1Rc%03dxIfv5wBzZ4eT1cA0b',$,$,$,#50,#%d);\n",
                      id, 430.0 + 110.0 * k, id + 1, id, id + 2, id + 1, id + 3, k, id + 2, id + 4, k, id + 3);
        d += buf;
    }
    return d + extra + "ENDSEC;\nEND-ISO-10303-21;\n";
}

}  // namespace ifcmodels
