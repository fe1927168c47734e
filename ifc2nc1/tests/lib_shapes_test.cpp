// Placement matrices of products, moved copies of shapes (mirrors
// included), precise boxes, volume properties and common volumes.

#include <gtest/gtest.h>

#include <cmath>

#include <Eigen/LU>

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include "base/py/pyformat.hpp"
#include "ifc2nc1/lib/lib.hpp"
#include "ifc2nc1/lib/lib_detail.hpp"
#include "model_text.hpp"

namespace lib_shapes_test {

using namespace ifc2nc1;
using namespace ifc2nc1::lib;

namespace {

// Three different edge lengths make swapped axes visible in the box and in the inertia. One corner
// lies at the origin, so the centroid is (50, 25, 5). Each call builds a new solid.
TopoDS_Shape lib_shapes_block() { return BRepPrimAPI_MakeBox(100, 50, 10).Shape(); }

Mat4 translation(double x, double y, double z) {
    Mat4 m = Mat4::Identity();
    m.block<3, 1>(0, 3) = Eigen::Vector3d(x, y, z);
    return m;
}

// The expected inertia is taken about the centroid, with the volume as the mass. For the x axis
// that is 50000 · (50² + 10²) / 12 ≈ 10,833,333; about the origin it would be four times as much.
// The off-diagonal terms must be zero.
TEST(IfcShapes, BoxPropsOfTheUnmovedBlock) {
    const ShapeProps p = shape_props(lib_shapes_block());
    EXPECT_NEAR(p.volume, 50000, 1e-6);
    EXPECT_NEAR((p.centroid - Eigen::Vector3d(50, 25, 5)).norm(), 0, 1e-9);
    Eigen::Matrix3d I = Eigen::Matrix3d::Zero();
    I(0, 0) = 50000 * (50 * 50 + 10 * 10) / 12.0;
    I(1, 1) = 50000 * (100 * 100 + 10 * 10) / 12.0;
    I(2, 2) = 50000 * (100 * 100 + 50 * 50) / 12.0;
    EXPECT_LT((p.inertia - I).cwiseAbs().maxCoeff(), 1e-3);
    const BBox b = shape_bbox(lib_shapes_block());
    // BBox has two rows, the minimum and the maximum corner, and the values are filled in row by
    // row.
    EXPECT_LT((b - (BBox() << 0, 0, 0, 100, 50, 10).finished()).cwiseAbs().maxCoeff(), 1e-6);
}

TEST(IfcShapes, MovedCopies) {
    // Translation, and a fourth row that is never read.
    Mat4 m = translation(10, 20, 30);
    m.row(3) << 5, 6, 7, 8;
    const BBox b = shape_bbox(transformed(lib_shapes_block(), m));
    EXPECT_LT((b - (BBox() << 10, 20, 30, 110, 70, 40).finished()).cwiseAbs().maxCoeff(), 1e-6);

    // Identity: an equal shape with geometry of its own.
    const TopoDS_Shape src = lib_shapes_block();
    const TopoDS_Shape same = transformed(src, Mat4::Identity());
    EXPECT_NEAR(shape_props(same).volume, 50000, 1e-6);
    TopExp_Explorer e1(src, TopAbs_FACE), e2(same, TopAbs_FACE);
    ASSERT_TRUE(e1.More() && e2.More());
    // A copy that shared its geometry with the source would return the same surface handle for the
    // first face, so different pointers prove that the surface was copied.
    EXPECT_NE(BRep_Tool::Surface(TopoDS::Face(e1.Current())).get(),
              BRep_Tool::Surface(TopoDS::Face(e2.Current())).get());

    // A mirror is accepted and gives the mirror image with a positive volume.
    Mat4 mirror = Mat4::Identity();
    mirror(0, 0) = -1;
    const gp_Trsf t = trsf_from_matrix(mirror);
    EXPECT_TRUE(t.IsNegative());
    const TopoDS_Shape img = transformed(lib_shapes_block(), mirror);
    const BBox mb = shape_bbox(img);
    EXPECT_LT((mb - (BBox() << -100, 0, 0, 0, 50, 10).finished()).cwiseAbs().maxCoeff(), 1e-6);
    EXPECT_NEAR(std::abs(shape_props(img).volume), 50000, 1e-6);
}

// Separate solids must give 0, while a null shape gives NaN, so a caller can tell "nothing in
// common" from "could not be computed". With a shift of 50 along x, the overlap is 50 · 50 · 10 =
// 25000.
TEST(IfcShapes, CommonVolume) {
    EXPECT_NEAR(common_volume(lib_shapes_block(), lib_shapes_block()), 50000, 1e-3);
    EXPECT_NEAR(common_volume(lib_shapes_block(), transformed(lib_shapes_block(), translation(500, 0, 0))), 0.0, 1e-9);
    EXPECT_NEAR(common_volume(lib_shapes_block(), transformed(lib_shapes_block(), translation(50, 0, 0))), 25000, 1e-3);
    EXPECT_TRUE(std::isnan(common_volume(lib_shapes_block(), TopoDS_Shape())));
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
    // Finds a beam by its GlobalId and throws when there is none, so the lambda can return a
    // reference.
    auto beam = [&](const char* guid) -> const ifc::Entity& {
        for (const ifc::Entity* b : f->by_type("IfcBeam"))
            if (b->get("GlobalId").as_string() == guid) return *b;
        throw std::runtime_error("no such beam");
    };
    const Mat4 nested = local_matrix(beam("nested"));
    // The child's origin (1,0,0) lies on the parent's x axis, which points along the global y. So
    // the position is (1,2,3) + (0,1,0) = (1,3,3). Adding the two positions without the turn would
    // give (2,2,3).
    EXPECT_NEAR((nested.block<3, 1>(0, 3) - Eigen::Vector3d(1, 3, 3)).norm(), 0, 1e-12);
    // The first column is where the local x axis points, here along the global y.
    EXPECT_NEAR((nested.block<3, 1>(0, 0) - Eigen::Vector3d(0, 1, 0)).norm(), 0, 1e-12);
    const Mat4 direct = local_matrix(beam("direct"));
    EXPECT_NEAR((direct.block<3, 1>(0, 3) - Eigen::Vector3d(4, 5, 6)).norm(), 0, 1e-12);
    EXPECT_NEAR((direct.block<3, 3>(0, 0) - Eigen::Matrix3d::Identity()).norm(), 0, 1e-12);
}

}  // namespace

namespace {

// An L-shaped block without any symmetry: 60×40×20 with a 30×20×20 notch
// and a 5 mm step on top of one end.
TopoDS_Shape lopsided() {
    // The second box touches the first at y = 20 and reaches only to z = 10. The two share a face
    // but no volume, so the sum is 24000 + 6000 = 30000, which the fit test expects as vol_ours.
    BRepAlgoAPI_Fuse f(BRepPrimAPI_MakeBox(60, 20, 20).Shape(),
                       BRepPrimAPI_MakeBox(gp_Pnt(0, 20, 0), 30, 20, 10).Shape());
    f.Build();
    return f.Shape();
}

// There are 6 axis orders with 8 sign choices each, and half of the 48 matrices are rotations. The
// order of the list is fixed here as well, because it decides which one comes first when several
// fit equally well.
TEST(IfcFrameFit, SignedPermutationsAndCorners) {
    const auto P = signed_permutations();
    ASSERT_EQ(P.size(), 48u);
    int rotations = 0;
    for (size_t i = 0; i < P.size(); ++i) {
        rotations += P[i].determinant() > 0 ? 1 : 0;
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(P[i].isApprox(P[j])) << i << " " << j;
    }
    EXPECT_EQ(rotations, 24);
    EXPECT_TRUE(P[0].isIdentity());
    // Within a block of eight, the index read as three bits gives the signs of x, y and z, with z
    // changing fastest: 1 = 001 flips z, 3 = 011 flips y and z, and 7 flips all three.
    EXPECT_EQ(P[1], Eigen::Vector3d(1, 1, -1).asDiagonal().toDenseMatrix());
    EXPECT_EQ(P[3], Eigen::Vector3d(1, -1, -1).asDiagonal().toDenseMatrix());
    EXPECT_EQ(P[7], Eigen::Vector3d(-1, -1, -1).asDiagonal().toDenseMatrix());
    // Even permutations: +1 −1 −1 +1 −1 +1 +1 −1; odd ones the reverse.
    const int even[8] = {1, -1, -1, 1, -1, 1, 1, -1};
    // An odd number of flips turns the sign of the determinant. The blocks starting at 0 and 24
    // hold even permutations, the one starting at 8 an odd one.
    for (int k = 0; k < 8; ++k) {
        EXPECT_NEAR(P[k].determinant(), even[k], 1e-12);
        EXPECT_NEAR(P[8 + k].determinant(), -even[k], 1e-12);
        EXPECT_NEAR(P[24 + k].determinant(), even[k], 1e-12);
    }

    BBox bb;
    bb << 0, 0, 0, 1, 2, 3;
    Eigen::Matrix<double, 8, 3> c;
    // The corners follow the same counting, with z changing fastest: row 5 = 101 is (max x, min y,
    // max z) = (1, 0, 3).
    c << 0, 0, 0, 0, 0, 3, 0, 2, 0, 0, 2, 3, 1, 0, 0, 1, 0, 3, 1, 2, 0, 1, 2, 3;
    EXPECT_EQ(bbox_corners(bb), c);
}

TEST(IfcFrameFit, FindsTheTurnTheMirrorAndTheTies) {
    const TopoDS_Shape s = lopsided();
    {
        // F maps the first shape onto the second, so a shape fitted to itself must give the
        // identity.
        const FrameFit fit = fit_frame(s, s);
        ASSERT_TRUE(fit.best);
        EXPECT_TRUE(fit.best->F.isIdentity(1e-9));
        EXPECT_NEAR(*fit.best->iou, 1.0, 1e-6);
        EXPECT_NEAR(fit.vol_ours, 60 * 20 * 20 + 30 * 20 * 10, 1e-6);
    }
    {
        // A quarter turn about z and a shift.
        Mat4 T = Mat4::Identity();
        T.block<3, 3>(0, 0) << 0, -1, 0, 1, 0, 0, 0, 0, 1;
        T.block<3, 1>(0, 3) = Eigen::Vector3d(100, 7, -3);
        const FrameFit fit = fit_frame(s, transformed(s, T));
        ASSERT_TRUE(fit.best);
        // The whole matrix is compared, so the shift has to be found along with the turn.
        EXPECT_LT((fit.best->F - T).cwiseAbs().maxCoeff(), 1e-6);
        EXPECT_EQ(fit.best->det, 1.0);
        EXPECT_NEAR(*fit.best->iou, 1.0, 1e-6);
    }
    {
        Mat4 M = Mat4::Identity();
        M(0, 0) = -1;
        // The shape's box, 60 × 40 × 20, would fit in eight sign variants. Only the uneven shape
        // inside it tells the mirror from a rotation, and det = -1 reports it.
        const FrameFit fit = fit_frame(s, transformed(s, M));
        ASSERT_TRUE(fit.best);
        EXPECT_LT((fit.best->F.block<3, 3>(0, 0) - M.block<3, 3>(0, 0)).cwiseAbs().maxCoeff(), 1e-12);
        EXPECT_EQ(fit.best->det, -1.0);
    }
    {
        // A plain box: all eight sign variants fit; the identity comes first.
        const TopoDS_Shape b = BRepPrimAPI_MakeBox(100, 50, 10).Shape();
        const FrameFit fit = fit_frame(b, b);
        EXPECT_EQ(fit.cands.size(), 8u);
        EXPECT_TRUE(fit.best->F.isIdentity(1e-9));
        // With the last argument false, iou and common stay unset, yet the same eight candidates
        // are found and come in order of rising box error.
        const FrameFit no_iou = fit_frame(b, b, 0.6, false);
        EXPECT_EQ(no_iou.cands.size(), 8u);
        EXPECT_FALSE(no_iou.cands[0].iou || no_iou.cands[0].common);
        for (size_t k = 1; k < no_iou.cands.size(); ++k)
            EXPECT_LE(no_iou.cands[k - 1].bbox_err, no_iou.cands[k].bbox_err);
        // Another box: nothing fits, the measures are still given.
        const FrameFit none = fit_frame(b, BRepPrimAPI_MakeBox(100, 50, 12).Shape());
        EXPECT_FALSE(none.best);
        EXPECT_TRUE(none.cands.empty());
        EXPECT_NEAR(none.vol_ifc, 60000, 1e-6);
        // Row 1 is the maximum corner and column 2 is z. The height of 12 against 10 leaves an
        // error of 1 at each end, which is too much.
        EXPECT_NEAR(none.bbox_ifc(1, 2), 12, 1e-6);
        // The bound itself passes: a box 1.2 mm higher is off by 0.6 at each end.
        EXPECT_EQ(fit_frame(b, transformed(BRepPrimAPI_MakeBox(100, 50, 11.2).Shape(), Mat4::Identity())).cands.size(),
                  8u);
    }
}

}  // namespace

namespace {

// Names are put in small letters and é, è, ê, â, ç and ô lose their accents; other accented
// letters keep theirs, and a leading blank stays. _pick compares the start of a name treated this
// way with needles taken as they are, so needles must already be in small letters without these
// accents.
TEST(IfcTeklaSets, NamesMatchIgnoringCaseAndSixAccents) {
    const std::pair<const char*, const char*> norms[] = {
        {"Tekla Quantités", "tekla quantites"}, {"Repère assemblage", "repere assemblage"},
        {"ÈÉÂÊÇÔ", "eeaeco"},                   {"àùîïëûœ", "àùîïëûœ"},
        {" Tekla", " tekla"},
    };
    for (const auto& [in, out] : norms) EXPECT_EQ(_norm(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;

    using base::py::Value;
    const inv_scan::PropMap d = {{"Net weight", Value(1.0)},
                                 {QString::fromUtf8("Repère assemblage"), Value(std::string("A1"))},
                                 {"Profile", Value(std::string("HEA200"))},
                                 {"Profil", Value(std::string("IPE"))},
                                 {"Weight (kg)", Value(2.0)},
                                 {"Empty", Value()}};
    auto text = [](const std::optional<Value>& v) { return v ? base::py::repr(*v) : QString("<none>"); };
    EXPECT_EQ(text(_pick(d, {"repere"})), "'A1'");
    EXPECT_EQ(text(_pick(d, {"profil", "profile"})), "'HEA200'");  // the map's order wins
    EXPECT_EQ(text(_pick(d, {"weight"})), "2.0");                   // not "Net weight"
    EXPECT_EQ(text(_pick(d, {"empty"})), "None");                   // a match with no value
    EXPECT_EQ(text(_pick(d, {"Weight"})), "<none>");                // needles are not normalised
    EXPECT_EQ(text(_pick(d, {QString::fromUtf8("repère")})), "<none>");
    EXPECT_EQ(text(_pick(d, {})), "<none>");
    EXPECT_EQ(text(_pick({}, {"weight"})), "<none>");
}

TEST(IfcTeklaSets, SlotsFromFrenchAndEnglishSets) {
    modeltest::Model m;
    const int e = m.extrusion(m.rect(1, 1), 1);
    const int b = m.element("IFCBEAM", "b", "'B'", m.body({e}));
    m.pset({b}, "TEKLA COMMON", {{"Phase", "IFCINTEGER(1)"}});
    m.pset({b}, "Tekla Commun", {{"Phase", "IFCINTEGER(2)"}});  // the last one wins
    // The name contains both words, and the set must go to the quantities, not to the assembly
    // slot.
    m.pset({b}, "Tekla Assemblage Quantités", {{"Poids", "IFCREAL(7.)"}});
    // Here "Common" wins over "Assembly". The set writes the same key as the two common sets
    // above, so one entry is left, with the last value, 3.
    m.pset({b}, "Tekla Common Assembly", {{"Phase", "IFCINTEGER(3)"}});
    m.pset({b}, "Tekla Assemblages", {{"Repère", "IFCLABEL('A1')"}});
    // The leading blank keeps this set out, and so does the word order of the next one. Both come
    // after the valid sets, so if either were accepted, its 9 would replace the 3.
    m.pset({b}, " Tekla Common", {{"Phase", "IFCINTEGER(9)"}});
    m.pset({b}, "Common Tekla", {{"Phase", "IFCINTEGER(9)"}});
    const int bare = m.element("IFCBEAM", "bare", "'C'", m.body({e}));
    const auto f = m.open();
    const ifc::Entity* beam = nullptr;
    const ifc::Entity* plain = nullptr;
    for (const ifc::Entity* x : f->by_type("IfcBeam")) (x->id() == b ? beam : plain) = x;
    // Both beams must have been found before they are dereferenced below.
    ASSERT_TRUE(beam && plain && plain->id() == bare);
    const TeklaSets t = tekla_psets(*beam);
    ASSERT_EQ(t.common.size(), 1u);
    EXPECT_EQ(base::py::repr(t.common[0].second), "3");
    ASSERT_EQ(t.quantities.size(), 1u);
    EXPECT_EQ(t.quantities[0].first, "Poids");
    ASSERT_EQ(t.assembly.size(), 1u);
    EXPECT_EQ(base::py::repr(*_pick(t.assembly, {"repere"})), "'A1'");
    // An element without property sets gives three empty slots and no error.
    const TeklaSets none = tekla_psets(*plain);
    EXPECT_TRUE(none.common.empty() && none.quantities.empty() && none.assembly.empty());
}

}  // namespace

}  // namespace lib_shapes_test
