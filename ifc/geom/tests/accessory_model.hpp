#pragma once
// One accessory as a detailing program exports it (IFC2X3, millimetres): a
// faceted brep of a 100-sided prism (radius 20, height 50 mm) whose sides
// are two rows of faces, each loop of six points with a point half-way
// along its top and bottom edges (collinear with their corners), and the
// two caps of 200 points each: 202 loops. Used by the geometry tests and
// the benchmark comparison.
//
// Volume: 100 triangles of 20 x 20 x sin(2 pi / 100) / 2 times 50 mm.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "ifc/geom/tests/model_writer.hpp"

namespace ifcmodels {

inline constexpr double kAccessoryVolume = 100 * 20.0 * 20.0 * 0.06279051952931337 / 2 * 50;  // sin(2 pi / 100)
inline constexpr int kAccessoryTriangles = 2 * 100 * 4 + 2 * (200 - 2);


inline std::string faceted_accessory_model() {
    Writer w;
    w.out =
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n"
        "FILE_NAME('accessory.ifc','2024-01-01T00:00:00',(''),(''),'benchmark','benchmark','');\n"
        "FILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n"
        "#1=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n#2=IFCUNITASSIGNMENT((#1));\n"
        "#4=IFCCARTESIANPOINT((0.,0.,0.));\n#7=IFCAXIS2PLACEMENT3D(#4,$,$);\n"
        "#8=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#7,$);\n"
        "#9=IFCPROJECT('0YvctVUKr0kugbFTf53O9L',$,'Benchmark',$,$,$,$,(#8),#2);\n#10=IFCLOCALPLACEMENT($,#7);\n";
    const int sides = 100, rows = 2;
    const double r = 20, h = 50;
    // Corner points (k, level) and the points half-way along the edges of
    // each level (k + 1/2, level), shared by the faces.
    std::vector<std::vector<int>> corner(rows + 1), middle(rows + 1);
    for (int l = 0; l <= rows; ++l)
        for (int k = 0; k < sides; ++k) {
            const double a = 2 * std::numbers::pi * k / sides, b = 2 * std::numbers::pi * (k + 1) / sides;
            const double z = h * l / rows;
            corner[static_cast<size_t>(l)].push_back(w.add("IFCCARTESIANPOINT((%.6f,%.6f,%.6f))", r * std::cos(a), r * std::sin(a), z));
            // On the chord between the corners: collinear with them.
            middle[static_cast<size_t>(l)].push_back(w.add("IFCCARTESIANPOINT((%.6f,%.6f,%.6f))",
                                                           r * (std::cos(a) + std::cos(b)) / 2,
                                                           r * (std::sin(a) + std::sin(b)) / 2, z));
        }
    std::string faces;
    auto face = [&](const std::vector<int>& loop) {
        std::string refs;
        for (int id : loop) refs += (refs.empty() ? "#" : ",#") + std::to_string(id);
        const int pl = w.add("IFCPOLYLOOP((%s))", refs.c_str());
        const int bound = w.add("IFCFACEOUTERBOUND(#%d,.T.)", pl);
        const int f = w.add("IFCFACE((#%d))", bound);
        faces += (faces.empty() ? "#" : ",#") + std::to_string(f);
    };
    for (int l = 0; l < rows; ++l)
        for (int k = 0; k < sides; ++k) {
            const size_t a = static_cast<size_t>(k), b = static_cast<size_t>((k + 1) % sides);
            const auto& lo = corner[static_cast<size_t>(l)];
            const auto& hi = corner[static_cast<size_t>(l + 1)];
            // Outwards: along the bottom, up, back along the top.
            face({lo[a], middle[static_cast<size_t>(l)][a], lo[b], hi[b], middle[static_cast<size_t>(l + 1)][a], hi[a]});
        }
    for (int l : {0, rows}) {
        std::vector<int> cap;
        for (int k = 0; k < sides; ++k) {
            cap.push_back(corner[static_cast<size_t>(l)][static_cast<size_t>(k)]);
            cap.push_back(middle[static_cast<size_t>(l)][static_cast<size_t>(k)]);
        }
        if (l == 0) std::reverse(cap.begin(), cap.end());  // the bottom faces down
        face(cap);
    }
    const int shell = w.add("IFCCLOSEDSHELL((%s))", faces.c_str());
    const int brep = w.add("IFCFACETEDBREP(#%d)", shell);
    const int rep = w.add("IFCSHAPEREPRESENTATION(#8,'Body','Brep',(#%d))", brep);
    const int pds = w.add("IFCPRODUCTDEFINITIONSHAPE($,$,(#%d))", rep);
    w.add("IFCDISCRETEACCESSORY('0Acc00VUKr0kugbFTf53O9',$,'Washer',$,$,#10,#%d,$)", pds);
    w.out += "ENDSEC;\nEND-ISO-10303-21;\n";
    return w.out;
}

}  // namespace ifcmodels
