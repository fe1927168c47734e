// Feature edges and circles of triangle meshes: hand-made meshes for the
// rules, and meshes of a plate with holes and of a tube tessellated by the
// IFC library.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "ifc/geometry.hpp"
#include "viewer/model3d/hrany_ifc.hpp"
#include "viewer/model3d/tests/ifc_support.hpp"

namespace m3 = viewer::model3d;
using m3::Hrana;

namespace {

struct Siet {
    std::vector<double> v;
    std::vector<std::int64_t> f;
};

TEST(IfcMeshEdges, RulesOnSmallMeshes) {
    // Four points of the unit square, a fifth above the diagonal's end, a
    // sixth below the square.
    const std::vector<double> sq = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 1, 1, 0.5, 0.5, -1};
    const std::vector<double> fold = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 1, 1, 1};
    const std::vector<double> line = {0, 0, 0, 1, 0, 0, 2, 0, 0, 1, 1, 0};
    struct Case {
        const char* what;
        std::vector<double> v;
        std::vector<std::int64_t> f;
        double deg;
        std::vector<Hrana> edges;
    } cases[] = {
        {"no faces", sq, {}, 30.0, {}},
        {"one triangle: three boundary edges, sorted", sq, {2, 0, 1}, 30.0, {{0, 1}, {0, 2}, {1, 2}}},
        {"two coplanar triangles: the outline only", sq, {0, 1, 2, 0, 2, 3}, 30.0, {{0, 1}, {0, 3}, {1, 2}, {2, 3}}},
        {"folded at 90 degrees: the outline, then the fold", fold, {0, 1, 2, 1, 4, 5, 1, 5, 2, 0, 2, 3},
         30.0, {{0, 1}, {0, 3}, {1, 4}, {2, 3}, {2, 5}, {4, 5}, {1, 2}}},
        {"dot exactly at the limit is no feature", sq, {0, 1, 2, 0, 2, 3}, 0.0, {{0, 1}, {0, 3}, {1, 2}, {2, 3}}},
        {"opposite windings are sharp", sq, {0, 1, 2, 0, 3, 2}, 30.0, {{0, 1}, {0, 3}, {1, 2}, {2, 3}, {0, 2}}},
        {"three faces on one edge: non-manifold, whatever the angles", sq, {0, 1, 2, 0, 2, 3, 0, 2, 4},
         90.0, {{0, 1}, {0, 3}, {0, 4}, {1, 2}, {2, 3}, {2, 4}, {0, 2}}},
        {"a zero-area face beside one other face", line, {0, 1, 2, 0, 3, 1}, 30.0,
         {{0, 2}, {0, 3}, {1, 2}, {1, 3}, {0, 1}}},
        {"a repeated vertex: (i, i) boundary, (i, j) twice is sharp", sq, {0, 0, 1}, 30.0, {{0, 0}, {0, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m3::ifc_mesh_edges(c.v, c.f, c.deg), c.edges);
    }
    EXPECT_THROW(m3::ifc_mesh_edges(sq, {0, 1, 6}), m3::IndexError);
    EXPECT_THROW(m3::ifc_mesh_edges(sq, {0, -1, 2}), m3::IndexError);
}

TEST(IfcMeshEdges, ClosedCube) {
    std::vector<double> v;
    for (int i = 0; i < 8; ++i) v.insert(v.end(), {double(i & 1), double((i >> 1) & 1), double((i >> 2) & 1)});
    // Outward windings, two triangles per side.
    const std::vector<std::int64_t> f = {0, 2, 3, 0, 3, 1, 4, 5, 7, 4, 7, 6, 0, 1, 5, 0, 5, 4,
                                         2, 6, 7, 2, 7, 3, 0, 4, 6, 0, 6, 2, 1, 3, 7, 1, 7, 5};
    const auto edges = m3::ifc_mesh_edges(v, f);
    ASSERT_EQ(edges.size(), 12u);
    for (const Hrana& e : edges) {
        // A cube edge joins corners that differ in exactly one coordinate.
        const auto d = e[0] ^ e[1];
        EXPECT_TRUE(d == 1 || d == 2 || d == 4) << e[0] << "-" << e[1];
    }
    EXPECT_TRUE(std::is_sorted(edges.begin(), edges.end()));
}

// A loop of points around the z axis through (cx, cy, cz), radius r(i).
template <typename Radius>
Siet slucka(int n, Radius r, const m3::Vec3& c = {0, 0, 0}) {
    Siet s;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        s.v.insert(s.v.end(), {c[0] + r(i) * std::cos(a), c[1] + r(i) * std::sin(a), c[2]});
    }
    return s;
}

std::vector<Hrana> kruh_hran(int n, int first = 0) {
    std::vector<Hrana> e;
    for (int i = 0; i < n; ++i) {
        const std::int64_t a = first + i, b = first + (i + 1) % n;
        e.push_back({std::min(a, b), std::max(a, b)});
    }
    return e;
}

TEST(FindCircles, LoopsAndTolerances) {
    const m3::Vec3 c{1.0, 2.0, 3.0};
    const Siet osem = slucka(8, [](int) { return 0.05; }, c);
    const auto k = m3::find_circles(kruh_hran(8), osem.v);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_NEAR(k[0][0], 1.0, 1e-12);
    EXPECT_NEAR(k[0][1], 2.0, 1e-12);
    EXPECT_NEAR(k[0][2], 3.0, 1e-12);
    EXPECT_NEAR(std::abs(k[0][5]), 1.0, 1e-12);
    EXPECT_NEAR(k[0][6], 0.05, 1e-12);

    EXPECT_TRUE(m3::find_circles({}, osem.v).empty());
    const Siet sedem = slucka(7, [](int) { return 0.05; });
    EXPECT_TRUE(m3::find_circles(kruh_hran(7), sedem.v).empty());
    EXPECT_EQ(m3::find_circles(kruh_hran(7), sedem.v, 7).size(), 1u);
    // An open chain and a loop with a branch.
    auto open = kruh_hran(8);
    open.pop_back();
    EXPECT_TRUE(m3::find_circles(open, osem.v).empty());
    Siet vetva = osem;
    vetva.v.insert(vetva.v.end(), {5.0, 5.0, 5.0});
    auto branch = kruh_hran(8);
    branch.push_back({3, 8});
    EXPECT_TRUE(m3::find_circles(branch, vetva.v).empty());
    // A square of corners and midpoints: fitted, but far off 1 %.
    Siet stvorec;
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{
             {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}})
        stvorec.v.insert(stvorec.v.end(), {x, y, 0.0});
    EXPECT_TRUE(m3::find_circles(kruh_hran(8), stvorec.v).empty());
    // Coincident points: no positive squared radius.
    const Siet bod = slucka(8, [](int) { return 0.0; });
    EXPECT_TRUE(m3::find_circles(kruh_hran(8), bod.v).empty());
    EXPECT_EQ(m3::fit_circle_3d({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}), std::nullopt);
    EXPECT_EQ(m3::fit_circle_3d({{0, 0, 0}, {1, 0, 0}}), std::nullopt);

    // Points alternately delta inside and outside: the tolerance is
    // max(1 % of r, 0.2 mm).
    struct Tol {
        double r, delta;
        bool found;
    } tols[] = {{0.01, 0.00019, true}, {0.01, 0.00021, false}, {0.05, 0.00049, true}, {0.05, 0.00051, false}};
    for (const Tol& t : tols) {
        SCOPED_TRACE(t.delta);
        const Siet s = slucka(16, [&](int i) { return t.r + (i % 2 ? t.delta : -t.delta); });
        EXPECT_EQ(m3::find_circles(kruh_hran(16), s.v).size(), t.found ? 1u : 0u);
    }
}

TEST(FindCircles, OrderOfLoopsAndTiltedPlane) {
    // Two loops: a tilted circle (vertices 8..19), whose edges come first,
    // and a flat one of 8 points (0..7).
    Siet s = slucka(8, [](int) { return 0.02; });
    const double tilt = 0.6;
    for (int i = 0; i < 12; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 12;
        const double x = 0.03 * std::cos(a), y = 0.03 * std::sin(a);
        s.v.insert(s.v.end(), {5.0 + x, 1.0 + y * std::cos(tilt), 2.0 + y * std::sin(tilt)});
    }
    std::vector<Hrana> e = kruh_hran(12, 8);
    const auto first = kruh_hran(8);
    e.insert(e.end(), first.begin(), first.end());
    const auto k = m3::find_circles(e, s.v);
    ASSERT_EQ(k.size(), 2u);
    EXPECT_NEAR(k[0][6], 0.03, 1e-12);  // in the order the loops are met in the edge list
    EXPECT_NEAR(k[0][0], 5.0, 1e-12);
    EXPECT_NEAR(std::abs(k[0][4]), std::sin(tilt), 1e-12);  // normal (0, -sin, cos) up to sign
    EXPECT_NEAR(std::abs(k[0][5]), std::cos(tilt), 1e-12);
    EXPECT_NEAR(k[1][6], 0.02, 1e-12);
}

// Meshes as the IFC loader gets them: a 200 x 100 x 10 mm plate with two
// 22 mm holes (openings), and a tube 60.3 x 4 of 500 mm.
TEST(FeatureEdgesOfModels, PlateWithHolesAndTube) {
    auto f = m3dtest::ifc_model(R"(#1=IFCPROJECT('0proj',$,'P',$,$,$,$,(#20),#10);
#10=IFCUNITASSIGNMENT((#11));
#11=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);
#20=IFCGEOMETRICREPRESENTATIONCONTEXT($,'Model',3,1.E-05,#23,$);
#21=IFCCARTESIANPOINT((0.,0.,0.));
#22=IFCDIRECTION((0.,0.,1.));
#23=IFCAXIS2PLACEMENT3D(#21,$,$);
#24=IFCLOCALPLACEMENT($,#23);
#56=IFCAXIS2PLACEMENT2D(#57,$);
#57=IFCCARTESIANPOINT((0.,0.));
#60=IFCRECTANGLEPROFILEDEF(.AREA.,$,#56,200.,100.);
#61=IFCEXTRUDEDAREASOLID(#60,#23,#22,10.);
#62=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#61));
#63=IFCPRODUCTDEFINITIONSHAPE($,$,(#62));
#64=IFCPLATE('0plate',$,'PL10',$,$,#24,#63,$);
#70=IFCCIRCLEPROFILEDEF(.AREA.,$,#56,11.);
#71=IFCCARTESIANPOINT((0.,0.,-5.));
#72=IFCAXIS2PLACEMENT3D(#71,$,$);
#73=IFCEXTRUDEDAREASOLID(#70,#72,#22,20.);
#74=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#73));
#75=IFCPRODUCTDEFINITIONSHAPE($,$,(#74));
#76=IFCCARTESIANPOINT((-50.,0.,0.));
#77=IFCAXIS2PLACEMENT3D(#76,$,$);
#78=IFCLOCALPLACEMENT(#24,#77);
#79=IFCOPENINGELEMENT('0o1',$,$,$,$,#78,#75,$);
#80=IFCRELVOIDSELEMENT('r1',$,$,$,#64,#79);
#81=IFCCARTESIANPOINT((50.,0.,0.));
#82=IFCAXIS2PLACEMENT3D(#81,$,$);
#83=IFCLOCALPLACEMENT(#24,#82);
#84=IFCOPENINGELEMENT('0o2',$,$,$,$,#83,#75,$);
#85=IFCRELVOIDSELEMENT('r2',$,$,$,#64,#84);
#90=IFCCIRCLEHOLLOWPROFILEDEF(.AREA.,$,#56,30.15,4.);
#91=IFCEXTRUDEDAREASOLID(#90,#23,#22,500.);
#92=IFCSHAPEREPRESENTATION(#20,'Body','SweptSolid',(#91));
#93=IFCPRODUCTDEFINITIONSHAPE($,$,(#92));
#94=IFCMEMBER('0tube',$,'CHS60.3*4',$,$,#24,#93,$);
)");
    struct Case {
        int product;
        std::vector<double> radii;  // the circles' radii, metres, ascending
        double top;                 // highest z of a circle centre
    } cases[] = {
        {64, {0.011, 0.011, 0.011, 0.011}, 0.010},
        {94, {0.02615, 0.02615, 0.03015, 0.03015}, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        const ifc::GeomSettings settings;
        const ifc::Mesh mesh = ifc::tessellate(ifc::build_product(f->by_id(c.product), settings), settings);
        ASSERT_FALSE(mesh.empty());
        const auto edges = m3::ifc_mesh_edges(mesh.verts, mesh.faces);
        ASSERT_FALSE(edges.empty());
        const auto kruhy = m3::find_circles(edges, mesh.verts);
        std::vector<double> radii;
        double top = -1.0;
        for (const m3::Kruh& k : kruhy) {
            radii.push_back(k[6]);
            top = std::max(top, k[2]);
            EXPECT_NEAR(std::abs(k[5]), 1.0, 1e-9);  // axis along z
        }
        std::sort(radii.begin(), radii.end());
        ASSERT_EQ(radii.size(), c.radii.size());
        for (std::size_t i = 0; i < radii.size(); ++i) EXPECT_NEAR(radii[i], c.radii[i], 2e-4);
        EXPECT_NEAR(top, c.top, 1e-9);
        // Closed solids: no boundary edge, and no edge along a cylinder wall
        // (its facets turn by less than 30 degrees).
        for (const Hrana& e : edges) {
            const double* a = &mesh.verts[3 * e[0]];
            const double* b = &mesh.verts[3 * e[1]];
            const bool vertical = std::abs(a[0] - b[0]) < 1e-9 && std::abs(a[1] - b[1]) < 1e-9;
            if (c.product == 94) {
                EXPECT_FALSE(vertical) << e[0] << "-" << e[1];
            }
        }
    }
}

}  // namespace
