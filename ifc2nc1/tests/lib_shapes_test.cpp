// Placement matrices of products, moved copies of shapes (mirrors
// included), precise boxes, volume properties and common volumes.

#include <gtest/gtest.h>

#include <cmath>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "ifc2nc1/ifc2nc1_lib.hpp"
#include "model_text.hpp"

using namespace ifc2nc1;

namespace {

TopoDS_Shape block() { return BRepPrimAPI_MakeBox(100, 50, 10).Shape(); }

Mat4 translation(double x, double y, double z) {
    Mat4 m = Mat4::Identity();
    m.block<3, 1>(0, 3) = Eigen::Vector3d(x, y, z);
    return m;
}

TEST(IfcShapes, BoxPropsOfTheUnmovedBlock) {
    const ShapeProps p = shape_props(block());
    EXPECT_NEAR(p.volume, 50000, 1e-6);
    EXPECT_NEAR((p.centroid - Eigen::Vector3d(50, 25, 5)).norm(), 0, 1e-9);
    Eigen::Matrix3d I = Eigen::Matrix3d::Zero();
    I(0, 0) = 50000 * (50 * 50 + 10 * 10) / 12.0;
    I(1, 1) = 50000 * (100 * 100 + 10 * 10) / 12.0;
    I(2, 2) = 50000 * (100 * 100 + 50 * 50) / 12.0;
    EXPECT_LT((p.inertia - I).cwiseAbs().maxCoeff(), 1e-3);
    const BBox b = shape_bbox(block());
    EXPECT_LT((b - (BBox() << 0, 0, 0, 100, 50, 10).finished()).cwiseAbs().maxCoeff(), 1e-6);
}

TEST(IfcShapes, MovedCopies) {
    // Translation, and a fourth row that is never read.
    Mat4 m = translation(10, 20, 30);
    m.row(3) << 5, 6, 7, 8;
    const BBox b = shape_bbox(transformed(block(), m));
    EXPECT_LT((b - (BBox() << 10, 20, 30, 110, 70, 40).finished()).cwiseAbs().maxCoeff(), 1e-6);

    // Identity: an equal shape with geometry of its own.
    const TopoDS_Shape src = block();
    const TopoDS_Shape same = transformed(src, Mat4::Identity());
    EXPECT_NEAR(shape_props(same).volume, 50000, 1e-6);
    TopExp_Explorer e1(src, TopAbs_FACE), e2(same, TopAbs_FACE);
    ASSERT_TRUE(e1.More() && e2.More());
    EXPECT_NE(BRep_Tool::Surface(TopoDS::Face(e1.Current())).get(),
              BRep_Tool::Surface(TopoDS::Face(e2.Current())).get());

    // A mirror is accepted and gives the mirror image with a positive volume.
    Mat4 mirror = Mat4::Identity();
    mirror(0, 0) = -1;
    const gp_Trsf t = trsf_from_matrix(mirror);
    EXPECT_TRUE(t.IsNegative());
    const TopoDS_Shape img = transformed(block(), mirror);
    const BBox mb = shape_bbox(img);
    EXPECT_LT((mb - (BBox() << -100, 0, 0, 0, 50, 10).finished()).cwiseAbs().maxCoeff(), 1e-6);
    EXPECT_NEAR(std::abs(shape_props(img).volume), 50000, 1e-6);
}

TEST(IfcShapes, CommonVolume) {
    EXPECT_NEAR(common_volume(block(), block()), 50000, 1e-3);
    EXPECT_NEAR(common_volume(block(), transformed(block(), translation(500, 0, 0))), 0.0, 1e-9);
    EXPECT_NEAR(common_volume(block(), transformed(block(), translation(50, 0, 0))), 25000, 1e-3);
    EXPECT_TRUE(std::isnan(common_volume(block(), TopoDS_Shape())));
}

TEST(IfcShapes, LocalMatrixFollowsTheChainInFileUnits) {
    modeltest::Model m("IFC2X3", "");  // metres: no scaling of the translation
    const int e = m.extrusion(m.rect(1, 1), 1);
    const int parent = m.local({1, 2, 3}, {0, 0, 1}, {0, 1, 0});  // turned 90° about z
    const int child = m.add("IFCLOCALPLACEMENT(#" + std::to_string(parent) + ",#" +
                            std::to_string(m.axes({1, 0, 0})) + ")");
    m.element("IFCBEAM", "nested", "'B'", m.body({e}), "$", child);
    m.element("IFCBEAM", "direct", "'C'", m.body({e}), "$", m.local({4, 5, 6}));
    const auto f = m.open();
    auto beam = [&](const char* guid) -> const ifc::Entity& {
        for (const ifc::Entity* b : f->by_type("IfcBeam"))
            if (b->get("GlobalId").as_string() == guid) return *b;
        throw std::runtime_error("no such beam");
    };
    const Mat4 nested = local_matrix(beam("nested"));
    EXPECT_NEAR((nested.block<3, 1>(0, 3) - Eigen::Vector3d(1, 3, 3)).norm(), 0, 1e-12);
    EXPECT_NEAR((nested.block<3, 1>(0, 0) - Eigen::Vector3d(0, 1, 0)).norm(), 0, 1e-12);
    const Mat4 direct = local_matrix(beam("direct"));
    EXPECT_NEAR((direct.block<3, 1>(0, 3) - Eigen::Vector3d(4, 5, 6)).norm(), 0, 1e-12);
    EXPECT_NEAR((direct.block<3, 3>(0, 0) - Eigen::Matrix3d::Identity()).norm(), 0, 1e-12);
}

}  // namespace
