// Meshes of plates with many round holes must be closed edge to edge: every
// edge used by exactly two triangles, once each way, so that the rim of every
// hole is a closed loop of feature edges that the circle search finds.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "ifc/geom/tests/support.hpp"
#include "viewer/model3d/hrany_ifc.hpp"

namespace rims_test {

using namespace ifc;
using namespace geomtest;

namespace {

// A plate 20 mm thick with cols x rows holes of r = 11 mm, 72 mm apart along
// x and 60 mm along y, each an opening passing through; with `oval`, also an
// elliptic opening between the first four holes (whose wall the fast
// tessellator leaves to the kernel's mesher).
std::string plate(int cols, int rows, bool oval = false) {
    const double w = cols * 72.0, h = rows * 60.0;
    std::string d = "#1=IFCRECTANGLEPROFILEDEF(.AREA.,$,$," + std::to_string(w) + "," + std::to_string(h) +
                    ");\n#2=IFCDIRECTION((0.,0.,1.));\n"
                    "#3=IFCEXTRUDEDAREASOLID(#1,$,#2,20.);\n#4=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#3));\n"
                    "#5=IFCPRODUCTDEFINITIONSHAPE($,$,(#4));\n#6=IFCCARTESIANPOINT((0.,0.,0.));\n"
                    "#7=IFCAXIS2PLACEMENT3D(#6,$,$);\n#8=IFCLOCALPLACEMENT($,#7);\n"
                    "#10=IFCPLATE('p',$,$,$,$,#8,#5,$,$);\n"
                    "#11=IFCCIRCLEPROFILEDEF(.AREA.,$,$,11.);\n#12=IFCCARTESIANPOINT((0.,0.,-5.));\n"
                    "#13=IFCAXIS2PLACEMENT3D(#12,$,$);\n#14=IFCEXTRUDEDAREASOLID(#11,#13,#2,30.);\n"
                    "#15=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#14));\n"
                    "#16=IFCPRODUCTDEFINITIONSHAPE($,$,(#15));\n"
                    "#17=IFCELLIPSEPROFILEDEF(.AREA.,$,$,10.,6.);\n#18=IFCEXTRUDEDAREASOLID(#17,#13,#2,30.);\n"
                    "#19=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#18));\n"
                    "#20=IFCPRODUCTDEFINITIONSHAPE($,$,(#19));\n";
    int id = 100;
    auto opening = [&](double x, double y, const char* shape) {
        auto at = [&](int k) { return "#" + std::to_string(id + k); };
        d += at(0) + "=IFCCARTESIANPOINT((" + std::to_string(x) + "," + std::to_string(y) + ",0.));\n";
        d += at(1) + "=IFCAXIS2PLACEMENT3D(" + at(0) + ",$,$);\n";
        d += at(2) + "=IFCLOCALPLACEMENT(#8," + at(1) + ");\n";
        d += at(3) + "=IFCOPENINGELEMENT('o',$,$,$,$," + at(2) + "," + shape + ",$,$);\n";
        d += at(4) + "=IFCRELVOIDSELEMENT('v',$,$,$,#10," + at(3) + ");\n";
        id += 5;
    };
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j) opening(-w / 2 + 36.0 + 72.0 * i, -h / 2 + 30.0 + 60.0 * j, "#16");
    if (oval) opening(-w / 2 + 72.0, -h / 2 + 60.0, "#20");
    return d;
}

// Edges not used by exactly one triangle each way, as "i-j xN/yM" (the first
// few).
std::vector<std::string> open_edges(const Mesh& m) {
    std::map<std::pair<int64_t, int64_t>, std::pair<int, int>> uses;  // (lo, hi) -> (lo->hi, hi->lo)
    for (size_t t = 0; t + 2 < m.faces.size(); t += 3)
        for (size_t k = 0; k < 3; ++k) {
            const int64_t a = m.faces[t + k], b = m.faces[t + (k + 1) % 3];
            auto& u = uses[{std::min(a, b), std::max(a, b)}];
            ++(a < b ? u.first : u.second);
        }
    std::vector<std::string> bad;
    for (const auto& [e, u] : uses)
        if (u.first != 1 || u.second != 1) {
            if (bad.size() == 5) {
                bad.push_back("...");
                break;
            }
            bad.push_back(std::to_string(e.first) + "-" + std::to_string(e.second) + " x" + std::to_string(u.first) +
                          "/" + std::to_string(u.second));
        }
    return bad;
}

struct PlateCase {
    int cols, rows;
    bool oval;
};

// Both ways of cutting the holes (or the one asked): the mesh is closed and
// the circle search finds both rims of every hole, at r = 11 mm.
void check_plates(const std::vector<PlateCase>& cases, const std::vector<bool>& ways = {true, false}) {
    for (const PlateCase& c : cases)
        for (bool direct : ways) {
            const int holes = c.cols * c.rows;
            SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows) + " holes" +
                         (c.oval ? " and an oval" : "") + (direct ? ", cut directly" : ", by boolean"));
            auto f = model(plate(c.cols, c.rows, c.oval));
            GeomSettings s;
            s.direct_holes = direct;
            const Mesh mesh = tessellate(build_product(f->by_id(10), s), s);
            ASSERT_FALSE(mesh.empty());
            const std::vector<std::string> bad = open_edges(mesh);
            EXPECT_TRUE(bad.empty()) << ::testing::PrintToString(bad);
            const auto circles =
                viewer::model3d::find_circles(viewer::model3d::ifc_mesh_edges(mesh.verts, mesh.faces), mesh.verts);
            EXPECT_EQ(circles.size(), static_cast<size_t>(2 * holes));
            for (const auto& k : circles) EXPECT_NEAR(k[6], 0.011, 2e-4);
        }
}

// Rows and columns of rims put many boundary points on common lines (and,
// from the curves on the face, on lines apart by the last bit).
TEST(IfcPlateMeshes, EightyHolesClosedAndEveryRimFound) { check_plates({{10, 8, false}, {20, 4, false}}); }

// One way a test: each is long under the sanitizers.
TEST(IfcPlateMeshes, EightHundredHolesCutDirectlyClosedAndEveryRimFound) { check_plates({{40, 20, false}}, {true}); }
TEST(IfcPlateMeshes, EightHundredHolesCutByBooleanClosedAndEveryRimFound) { check_plates({{40, 20, false}}, {false}); }

// The oval's wall is no plane or cylinder: the whole plate goes to the
// kernel's mesher, whose nodes along the rims must weld too.
TEST(IfcPlateMeshes, KernelMeshedPlateClosedAndEveryRimFound) { check_plates({{10, 8, true}}); }

}  // namespace

}  // namespace rims_test
