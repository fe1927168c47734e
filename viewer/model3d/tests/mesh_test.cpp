#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pln.hxx>

#include "support.hpp"
#include "viewer/model3d/mesh.hpp"

namespace m3 = viewer::model3d;

namespace {

TopoDS_Face stvorec() { return BRepBuilderAPI_MakeFace(gp_Pln(gp::XOY()), 0.0, 10.0, 0.0, 10.0).Face(); }

TEST(Model3dMesh, ReversedFaceFlipsTrianglesAndNormals) {
    const TopoDS_Face face = stvorec();
    const auto fwd = m3::mesh_shape(face, 1.0, 0.5);
    ASSERT_TRUE(fwd);
    ASSERT_EQ(fwd->idx.size() % 3, 0u);
    const TopoDS_Face rev = TopoDS::Face(face.Reversed());
    const auto back = m3::mesh_shape(rev, 1.0, 0.5);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->pos, fwd->pos);
    for (std::size_t t = 0; t < fwd->idx.size(); t += 3) {
        EXPECT_EQ(back->idx[t], fwd->idx[t]);
        EXPECT_EQ(back->idx[t + 1], fwd->idx[t + 2]);
        EXPECT_EQ(back->idx[t + 2], fwd->idx[t + 1]);
    }
    for (std::size_t i = 0; i < fwd->nrm.size(); i += 3) {
        EXPECT_DOUBLE_EQ(fwd->nrm[i + 2], 1.0);
        EXPECT_DOUBLE_EQ(back->nrm[i + 2], -1.0);
    }
}

TEST(Model3dMesh, LocatedFaceIsMovedBeforeItsNormals) {
    gp_Trsf rot;
    rot.SetRotation(gp_Ax1(gp::Origin(), gp::DX()), std::numbers::pi / 2);  // +Z turns into -Y
    gp_Trsf move = m3dtest::posun(100, 200, 300);
    const TopoDS_Face face = stvorec();
    const auto plain = m3::mesh_shape(face, 1.0, 0.5);
    const TopoDS_Shape placed = face.Moved(TopLoc_Location(move * rot));
    const auto moved = m3::mesh_shape(placed, 1.0, 0.5);
    ASSERT_TRUE(plain && moved);
    ASSERT_EQ(plain->pos.size(), moved->pos.size());
    for (std::size_t i = 0; i < plain->pos.size(); i += 3) {
        // (x, y, 0) -> (x + 100, 200, y + 300)
        EXPECT_NEAR(moved->pos[i], plain->pos[i] + 100, 1e-9);
        EXPECT_NEAR(moved->pos[i + 1], 200, 1e-9);
        EXPECT_NEAR(moved->pos[i + 2], plain->pos[i + 1] + 300, 1e-9);
        EXPECT_NEAR(moved->nrm[i + 1], -1.0, 1e-12);
    }
    const m3::Mat4 m = m3::trsf_to_np(move * rot);
    EXPECT_NEAR(m[3], 100, 1e-12);
    EXPECT_NEAR(m[7], 200, 1e-12);
    EXPECT_NEAR(m[11], 300, 1e-12);
    EXPECT_NEAR(m[6], -1.0, 1e-12);  // row 1, column 2
    EXPECT_EQ(m[12], 0.0);
    EXPECT_EQ(m[15], 1.0);
}

TEST(Model3dMesh, FacesShareNoVertices) {
    const auto box = m3::mesh_shape(m3dtest::kvader(10, 20, 30), 1.0, 0.5);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->pos.size(), 6u * 4u * 3u);
    EXPECT_EQ(box->idx.size(), 6u * 2u * 3u);
    // Every normal is one of the six axis directions: no smoothing across faces,
    // and each points out of the box.
    for (std::size_t i = 0; i < box->pos.size(); i += 3) {
        double len = 0;
        for (int k = 0; k < 3; ++k) len += box->nrm[i + k] * box->nrm[i + k];
        EXPECT_NEAR(len, 1.0, 1e-12);
        const double sizes[3] = {10, 20, 30};
        for (int k = 0; k < 3; ++k) {
            if (std::fabs(box->nrm[i + k]) > 0.5) {
                EXPECT_NEAR(box->pos[i + k], box->nrm[i + k] > 0 ? sizes[k] : 0.0, 1e-9);
            }
        }
    }
    for (long long ix : box->idx) EXPECT_LT(ix, 24);
}

TEST(Model3dMesh, ShapesWithoutFacesOrEdges) {
    const TopoDS_Shape edge = BRepBuilderAPI_MakeEdge(gp_Pnt(0, 0, 0), gp_Pnt(10, 0, 0)).Edge();
    EXPECT_FALSE(m3::mesh_shape(edge, 1.0, 0.5));
    const auto seg = m3::edges_shape(edge, 1.0, 0.5);
    EXPECT_EQ(seg, (std::vector<double>{0, 0, 0, 10, 0, 0}));
    const TopoDS_Shape empty;
    EXPECT_TRUE(m3::edges_shape(TopoDS_Compound(), 1.0, 0.5).empty());
    EXPECT_TRUE(m3::circles_shape(TopoDS_Compound()).empty());
    (void)empty;
}

TEST(Model3dMesh, EdgesComeOncePerFaceUse) {
    // A box: 12 edges, each bounding two faces, each a single segment.
    const auto seg = m3::edges_shape(m3dtest::kvader(10, 20, 30), 1.0, 0.5);
    EXPECT_EQ(seg.size(), 24u * 6u);
    // A circle is split by the tangential deflection; n points give n - 1 segments
    // that join end to end and close.
    gp_Circ circ(gp_Ax2(gp::Origin(), gp::DZ()), 50.0);
    const TopoDS_Shape ring = BRepBuilderAPI_MakeEdge(circ).Edge();
    const auto arc = m3::edges_shape(ring, 1.0, 0.5);
    ASSERT_GE(arc.size(), 6u * 8u);
    for (std::size_t s = 6; s < arc.size(); s += 6)
        for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(arc[s + k], arc[s - 3 + k]);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(arc[k], arc[arc.size() - 3 + k], 1e-9);
    // A finer chord deflection gives more segments.
    EXPECT_GT(m3::edges_shape(ring, 0.1, 0.2).size(), arc.size());
}

TEST(Model3dMesh, CirclesOfHolesAreFoundOnce) {
    const TopoDS_Shape plate = m3dtest::plech_s_dierami(200, 100, 10, {{50, 50}, {150, 50}}, 9);
    const auto k = m3::circles_shape(plate);
    // Two holes, a circle at the top and one at the bottom of each.
    ASSERT_EQ(k.size(), 4u);
    for (const auto& c : k) {
        EXPECT_NEAR(c[6], 9.0, 1e-9);
        EXPECT_NEAR(std::fabs(c[5]), 1.0, 1e-12);
        EXPECT_NEAR(c[1], 50.0, 1e-9);
    }
    const auto cyl = m3::circles_shape(BRepPrimAPI_MakeCylinder(5, 20).Shape());
    EXPECT_EQ(cyl.size(), 2u);
}

TEST(Model3dMesh, CircleRepeatsWithinAHundredthOfAMillimetre) {
    using K = m3::Kruh;
    struct Case {
        const char* what;
        std::vector<K> raw;
        std::vector<std::size_t> kept;
    } cases[] = {
        {"centres 0.005 apart", {{0, 0, 0, 0, 0, 1, 5}, {0.005, 0.005, 0.005, 0, 0, 1, 5}}, {0}},
        {"x 0.0 and 0.01", {{0, 0, 0, 0, 0, 1, 5}, {0.01, 0, 0, 0, 0, 1, 5}}, {0, 1}},
        {"axes differ", {{1, 2, 3, 0, 0, 1, 5}, {1, 2, 3, 1, 0, 0, 5}}, {0}},
        {"radius differs", {{1, 2, 3, 0, 0, 1, 5}, {1, 2, 3, 0, 0, 1, 5.02}}, {0, 1}},
        {"chain A, B, C", {{0, 0, 0, 0, 0, 1, 5}, {0.006, 0, 0, 0, 0, 1, 5}, {0.012, 0, 0, 0, 0, 1, 5}}, {0, 2}},
        {"negative cells", {{-0.004, -10, 0, 0, 0, 1, 5}, {0.004, -10.004, 0, 0, 0, 1, 5}}, {0}},
        {"not a number", {{NAN, 0, 0, 0, 0, 1, 5}, {NAN, 0, 0, 0, 0, 1, 5}}, {0, 1}},
    };
    for (const auto& c : cases) {
        std::vector<K> want;
        for (std::size_t i : c.kept) want.push_back(c.raw[i]);
        const auto got = m3::bez_opakovanych_kruhov(c.raw);
        ASSERT_EQ(got.size(), want.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i)
            for (int j = 0; j < 7; ++j) {
                if (!std::isnan(want[i][j])) {
                    EXPECT_EQ(got[i][j], want[i][j]) << c.what;
                }
            }
    }
}

}  // namespace
