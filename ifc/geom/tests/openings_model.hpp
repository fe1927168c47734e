#pragma once
// A beam with many box openings the way detailing software cuts parts
// (IFC2X3, millimetres): a 200 x 100 box 6000 long whose openings overlap
// each other, lie flush with its faces, repeat one another, run out past its
// end and pass through it. Each opening is a rectangle extruded along the
// beam's y (through its height) or z (its length), so every one is a box in
// the beam's frame, and the volume left is known from the boxes alone
// (kept_volume, by splitting space at the boxes' faces: nothing of the
// geometry kernel). Used by the geometry tests and the benchmark comparison.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace ifcmodels {

// A box in the beam's frame: x across (-100..100), y up (-50..50), z along
// (0..6000).
struct OpeningBox {
    double x0, x1, y0, y1, z0, z1;
    bool along_z;  // extruded along the beam (else down through its height)
};

inline constexpr double kOpeningsBeam[6] = {-100, 100, -50, 50, 0, 6000};
inline constexpr int kOpeningsBeamId = 50;

// `rounding`: each face of each box moved by up to that much (a fixed
// pattern), as exporters leave faces that should be flush.
inline std::vector<OpeningBox> opening_boxes(double rounding = 0) {
    std::vector<OpeningBox> b;
    // Through-holes 40 x 40 well apart from everything (plain bolt-hole
    // kind: cut directly when that is allowed).
    for (int k = 0; k < 8; ++k) b.push_back({-20, 20, -60, 60, 300.0 + 150 * k, 340.0 + 150 * k, false});
    // A chain of recesses 30 deep flush with the top face, each overlapping
    // the next by 40.
    for (int k = 0; k < 10; ++k) b.push_back({-60, 60, 20, 50, 1800.0 + 60 * k, 1900.0 + 60 * k, false});
    // Notches through the whole height at one side, flush with the side,
    // top and bottom faces, overlapping by 30.
    for (int k = 0; k < 8; ++k) b.push_back({60, 100, -50, 50, 2600.0 + 70 * k, 2700.0 + 70 * k, false});
    // The same through-hole twice, four times over.
    for (int k = 0; k < 4; ++k)
        for (int twice = 0; twice < 2; ++twice)
            b.push_back({-70, -30, -60, 60, 3400.0 + 120 * k, 3440.0 + 120 * k, false});
    // Pairs of through-slots that overlap partly.
    for (int k = 0; k < 3; ++k) {
        b.push_back({-30, 30, -60, 60, 4100.0 + 200 * k, 4180.0 + 200 * k, false});
        b.push_back({0, 50, -60, 60, 4150.0 + 200 * k, 4240.0 + 200 * k, false});
    }
    // An end notch running out past the end face, and one overlapping it
    // that ends flush with the end face.
    b.push_back({-100, -40, -50, 0, 5800, 6100, true});
    b.push_back({-70, -20, -30, 10, 5700, 6000, true});
    // Two slots along the beam crossing the top-face recess chain.
    b.push_back({-10, 10, 30, 50, 1700, 2500, true});
    b.push_back({-10, 10, 30, 50, 2400, 2450, true});
    for (size_t k = 0; k < b.size() && rounding != 0; ++k) {
        double* c[6] = {&b[k].x0, &b[k].x1, &b[k].y0, &b[k].y1, &b[k].z0, &b[k].z1};
        for (size_t a = 0; a < 6; ++a) *c[a] += rounding * std::sin(static_cast<double>(6 * k + a + 1));
    }
    return b;
}

// The volume of the beam less the union of the boxes, exactly.
inline double kept_volume(const std::vector<OpeningBox>& boxes) {
    const double* B = kOpeningsBeam;
    std::array<std::vector<double>, 3> cuts;
    for (int a = 0; a < 3; ++a) {
        std::set<double> c{B[2 * a], B[2 * a + 1]};
        for (const OpeningBox& o : boxes) {
            const double lo[3] = {o.x0, o.y0, o.z0}, hi[3] = {o.x1, o.y1, o.z1};
            c.insert(std::clamp(lo[a], B[2 * a], B[2 * a + 1]));
            c.insert(std::clamp(hi[a], B[2 * a], B[2 * a + 1]));
        }
        cuts[static_cast<size_t>(a)].assign(c.begin(), c.end());
    }
    double removed = 0;
    for (size_t i = 0; i + 1 < cuts[0].size(); ++i)
        for (size_t j = 0; j + 1 < cuts[1].size(); ++j)
            for (size_t k = 0; k + 1 < cuts[2].size(); ++k) {
                const double x = (cuts[0][i] + cuts[0][i + 1]) / 2, y = (cuts[1][j] + cuts[1][j + 1]) / 2,
                             z = (cuts[2][k] + cuts[2][k + 1]) / 2;
                for (const OpeningBox& o : boxes)
                    if (x > o.x0 && x < o.x1 && y > o.y0 && y < o.y1 && z > o.z0 && z < o.z1) {
                        removed += (cuts[0][i + 1] - cuts[0][i]) * (cuts[1][j + 1] - cuts[1][j]) *
                                   (cuts[2][k + 1] - cuts[2][k]);
                        break;
                    }
            }
    return (B[1] - B[0]) * (B[3] - B[2]) * (B[5] - B[4]) - removed;
}

// The model: the beam (#50) placed at (1000, 2000, 300) along world x, and
// one IfcOpeningElement voiding it per box, placed relative to it.
inline std::string openings_beam_model(const std::vector<OpeningBox>& boxes = opening_boxes()) {
    std::string d =
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n"
        "FILE_NAME('openings.ifc','2024-01-01T00:00:00',(''),(''),'test','test','');\n"
        "FILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n"
        "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n#2=IFCSIUNIT(*,.PLANEANGLEUNIT.,$,.RADIAN.);\n"
        "#3=IFCUNITASSIGNMENT((#1,#2));\n#4=IFCCARTESIANPOINT((0.,0.,0.));\n#5=IFCDIRECTION((0.,0.,1.));\n"
        "#6=IFCDIRECTION((1.,0.,0.));\n#7=IFCAXIS2PLACEMENT3D(#4,$,$);\n"
        "#8=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#7,$);\n"
        "#9=IFCPROJECT('0YvctVUKr0kugbFTf53O9M',$,'Openings',$,$,$,$,(#8),#3);\n"
        "#10=IFCLOCALPLACEMENT($,#7);\n"
        "#11=IFCSITE('1YvctVUKr0kugbFTf53O9M',$,'Site',$,$,#10,$,$,.ELEMENT.,$,$,$,$,$);\n"
        "#12=IFCRELAGGREGATES('2YvctVUKr0kugbFTf53O9M',$,$,$,#9,(#11));\n"
        "#13=IFCDIRECTION((0.,1.,0.));\n#14=IFCDIRECTION((0.,-1.,0.));\n"
        "#20=IFCCARTESIANPOINT((1000.,2000.,300.));\n#21=IFCAXIS2PLACEMENT3D(#20,#6,#13);\n"
        "#22=IFCLOCALPLACEMENT(#10,#21);\n"
        "#15=IFCCARTESIANPOINT((0.,0.));\n#16=IFCAXIS2PLACEMENT2D(#15,$);\n"
        "#23=IFCRECTANGLEPROFILEDEF(.AREA.,'200x100',#16,200.,100.);\n"
        "#24=IFCEXTRUDEDAREASOLID(#23,#7,#5,6000.);\n"
        "#41=IFCSHAPEREPRESENTATION(#8,'Body','SweptSolid',(#24));\n"
        "#42=IFCPRODUCTDEFINITIONSHAPE($,$,(#41));\n"
        "#50=IFCBEAM('3a4T1xIfv5wBzZ4eT1cA0c',$,'B2','200x100',$,#22,#42,'B2');\n"
        "#51=IFCRELCONTAINEDINSPATIALSTRUCTURE('3YvctVUKr0kugbFTf53O9M',$,$,$,(#50),#11);\n";
    char buf[1024];
    int id = 1000;
    for (size_t k = 0; k < boxes.size(); ++k, id += 20) {
        const OpeningBox& o = boxes[k];
        const double cx = (o.x0 + o.x1) / 2;
        // Along z: the profile lies in the beam's x-y plane at z0, extruded
        // +z. Down y: the profile's x along the beam's x and its y along the
        // beam's z, placed at the box's top, extruded along the profile's
        // own z, which is the beam's -y.
        if (o.along_z)
            std::snprintf(buf, sizeof buf,
                          "#%d=IFCRECTANGLEPROFILEDEF(.AREA.,$,#16,%.6g,%.6g);\n#%d=IFCCARTESIANPOINT((%.6g,%.6g,%.6g));\n"
                          "#%d=IFCAXIS2PLACEMENT3D(#%d,$,$);\n#%d=IFCEXTRUDEDAREASOLID(#%d,#%d,#5,%.6g);\n",
                          id, o.x1 - o.x0, o.y1 - o.y0, id + 1, cx, (o.y0 + o.y1) / 2, o.z0, id + 2, id + 1, id + 3,
                          id, id + 2, o.z1 - o.z0);
        else
            std::snprintf(buf, sizeof buf,
                          "#%d=IFCRECTANGLEPROFILEDEF(.AREA.,$,#16,%.6g,%.6g);\n#%d=IFCCARTESIANPOINT((%.6g,%.6g,%.6g));\n"
                          "#%d=IFCAXIS2PLACEMENT3D(#%d,#14,#6);\n#%d=IFCEXTRUDEDAREASOLID(#%d,#%d,#5,%.6g);\n",
                          id, o.x1 - o.x0, o.z1 - o.z0, id + 1, cx, o.y1, (o.z0 + o.z1) / 2, id + 2, id + 1, id + 3,
                          id, id + 2, o.y1 - o.y0);
        d += buf;
        std::snprintf(buf, sizeof buf,
                      "#%d=IFCSHAPEREPRESENTATION(#8,'Body','SweptSolid',(#%d));\n#%d=IFCPRODUCTDEFINITIONSHAPE($,$,(#%d));\n"
                      "#%d=IFCLOCALPLACEMENT(#22,#7);\n"
                      "#%d=IFCOPENINGELEMENT('0Op%03zuxIfv5wBzZ4eT1cA0c',$,'Cut',$,'Opening',#%d,#%d,$);\n"
                      "#%d=IFCRELVOIDSELEMENT('1Op%03zuxIfv5wBzZ4eT1cA0c',$,$,$,#50,#%d);\n",
                      id + 4, id + 3, id + 5, id + 4, id + 6, id + 7, k, id + 6, id + 5, id + 8, k, id + 7);
        d += buf;
    }
    return d + "ENDSEC;\nEND-ISO-10303-21;\n";
}

}  // namespace ifcmodels
