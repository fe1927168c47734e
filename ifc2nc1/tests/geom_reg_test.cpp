// Measures and registration of part solids: mass properties, rotations,
// face features and their mismatch, the three candidate families of the
// registration, signatures, the principal extent and pocket filling.

#include <gtest/gtest.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <TopLoc_Location.hxx>

#include <algorithm>
#include <numbers>

#include <cmath>
#include <limits>

#include "geom_shapes.hpp"
#include "ifc2nc1/geom/geom.hpp"
#include "ifc2nc1/geom/geom_detail.hpp"
#include "step2nc1/geom.hpp"

namespace geom_reg_test {

using namespace ifc2nc1;
using namespace ifc2nc1::model;
using namespace ifc2nc1::geom;

using geomtest::box;

namespace {

// Stands for the mismatch when one side has no features. EXPECT_EQ can test it directly because
// infinity equals itself.
constexpr double kInf = std::numeric_limits<double>::infinity();

// A feature record of planes (normal, centroid, area) and cylinders (axis,
// mid point, radius, area).
FaceFeatures feats(const std::vector<std::tuple<Vec3, Vec3, double>>& planes,
                   const std::vector<std::tuple<Vec3, Vec3, double, double>>& cyls = {}) {
    // Row i of each plane member describes the same plane, and the cylinder members work alike, so
    // an index pair in a match refers to the order of these lists. Directions are stored as
    // passed, with no scaling, so callers must hand in unit vectors.
    FaceFeatures f;
    const auto k = static_cast<Eigen::Index>(planes.size()), m = static_cast<Eigen::Index>(cyls.size());
    f.PN.resize(k, 3);
    f.PC.resize(k, 3);
    f.PA.resize(k);
    f.PD.resize(k);
    for (Eigen::Index i = 0; i < k; ++i) {
        const auto& [n, c, a] = planes[static_cast<size_t>(i)];
        f.PN.row(i) = n.transpose();
        f.PC.row(i) = c.transpose();
        f.PA[i] = a;
        // The signed distance of the plane from the origin along its normal: normal z with
        // centroid (5, 5, 0.5) gives 0.5, and the sideways 5 and 5 drop out.
        f.PD[i] = n.dot(c);
    }
    f.CA.resize(m, 3);
    f.CQ.resize(m, 3);
    f.CR.resize(m);
    f.CW.resize(m);
    for (Eigen::Index i = 0; i < m; ++i) {
        const auto& [a, q, r, w] = cyls[static_cast<size_t>(i)];
        f.CA.row(i) = a.transpose();
        f.CQ.row(i) = q.transpose();
        f.CR[i] = r;
        f.CW[i] = w;
    }
    return f;
}

// Orthogonality alone would accept a mirror, whose determinant is -1. The determinant test is what
// lets the chiral case below tell a proper rotation from a reflection.
bool is_rotation(const Mat3& R) {
    return (R * R.transpose() - Mat3::Identity()).norm() < 1e-9 && std::abs(R.determinant() - 1) < 1e-9;
}

TEST(IfcMeasures, PropsRotationAndFeatures) {
    // Moments come in ascending order, with the columns of axes in step. The volume is 6000, so
    // about z it is 6000 * (10² + 20²) / 12 = 2.5e5, the smallest, and about x 6000 * (20² + 30²)
    // / 12 = 6.5e5, the largest. Hence column 0 is z and column 2 is x, compared by absolute value
    // because the sign of a principal axis is free.
    const MassProps p = _props(box(0, 0, 0, 10, 20, 30));
    EXPECT_NEAR(p.volume, 6000, 1e-9);
    EXPECT_LT((p.centroid - Vec3(5, 10, 15)).norm(), 1e-9);
    EXPECT_NEAR(p.moments[0], 2.5e5, 1e-6);
    EXPECT_NEAR(p.moments[1], 5.0e5, 1e-6);
    EXPECT_NEAR(p.moments[2], 6.5e5, 1e-6);
    EXPECT_NEAR(std::abs(p.axes.col(0).z()), 1, 1e-12);
    EXPECT_NEAR(std::abs(p.axes.col(2).x()), 1, 1e-12);

    // The axis has length 2 and the result is still a pure rotation, so _rot has to normalise it.
    // The quarter turn carrying x to y fixes the angle as radians and the sense as right-handed.
    EXPECT_LT((_rot({0, 0, 2}, std::numbers::pi / 2) * Vec3(1, 0, 0) - Vec3(0, 1, 0)).norm(), 1e-15);
    EXPECT_EQ(_rot({1, 2, 3}, 0), Mat3::Identity());

    // Radii of 400 mm and more are no features; 399.9 mm is one.
    EXPECT_EQ(features(BRepPrimAPI_MakeCylinder(400, 10).Shape()).CA.rows(), 0);
    const FaceFeatures c = features(BRepPrimAPI_MakeCylinder(399.9, 10).Shape());
    ASSERT_EQ(c.CA.rows(), 1);
    EXPECT_NEAR(c.CQ(0, 2), 5, 1e-9);  // the mid point on the axis
    // The two flat ends remain features whatever the radius of the wall does.
    EXPECT_EQ(c.PN.rows(), 2);
    // A solid compared with itself: no mismatch, every feature matched.
    const TopoDS_Shape drilled = BRepAlgoAPI_Cut(box(0, 0, 0, 100, 50, 10),
                                                 BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(50, 25, -1), gp_Dir(0, 0, 1)),
                                                                          5, 12).Shape())
                                     .Shape();
    const FaceFeatures f = features(drilled);
    const FeatureMatch self = feature_error_detail(f, f, Mat3::Identity(), Vec3::Zero());
    EXPECT_EQ(self.err, 0);
    EXPECT_EQ(self.pp.size(), static_cast<size_t>(f.PN.rows()));
    EXPECT_EQ(self.pc.size(), static_cast<size_t>(f.CA.rows()));
    // Four sides and two caps; the hole pierces the caps without adding a plane. The cylinder
    // count below is only a lower bound, as the wall may be made of more than one face.
    EXPECT_EQ(f.PN.rows(), 6);
    EXPECT_GE(f.CA.rows(), 1);
    // Without features: infinity and no pairs.
    const FeatureMatch empty = feature_error_detail(FaceFeatures{}, f, Mat3::Identity(), Vec3::Zero());
    // Zero here would make a comparison without any evidence look like a perfect match.
    EXPECT_EQ(empty.err, kInf);
    EXPECT_TRUE(empty.pp.empty() && empty.pc.empty());
}

// The measures share the faces out over threads and take cylinder patches
// in closed form: they agree with the kernel's integration of the whole
// shape (volume properties) and of each face (the face census).
TEST(IfcMeasures, AgreeWithTheKernelsIntegration) {
    // The tool starts 10 mm below the plate so that its slanted end disc stays clear of the
    // underside, and 60 mm of length carries it to about z = 43.7, well past the top at 20. The
    // hole therefore goes right through and meets both caps in ellipses.
    const TopoDS_Shape tilted_hole =
        BRepAlgoAPI_Cut(box(0, 0, 0, 100, 80, 20),
                        BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(50, 20, -10), gp_Dir(0, 0.5, 1)), 9, 60).Shape())
            .Shape();
    gp_Trsf place;
    place.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(1, 1, 0)), 0.4);
    // Has to follow SetRotation, which rewrites the translation part of the transformation as
    // well.
    place.SetTranslationPart(gp_Vec(500, -200, 80));
    // Moved only attaches the location to the shape, so the measures must apply it themselves to
    // get world coordinates.
    const TopoDS_Shape located_beam = geomtest::hea200(3000, 12).Moved(TopLoc_Location(place));
    const struct {
        const char* what;
        TopoDS_Shape solid;
    } cases[] = {
        {"HE 200 A x 6000 with 20 holes, turned and moved",
         geomtest::moved(geomtest::hea200(6000, 20), _rot({1, 2, 3}, 0.7), Vec3(120, -40, 900))},
        {"plate with a slanted hole (elliptic edges)", tilted_hole},
        {"the beam placed by a location instead of moved", located_beam},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GProp_GProps g;
        BRepGProp::VolumeProperties(c.solid, g);
        const MassProps p = _props(c.solid);
        EXPECT_NEAR(p.volume, g.Mass(), 1e-12 * g.Mass());
        EXPECT_LT((p.centroid - step2nc1::vec(g.CentreOfMass())).norm(), 1e-9);
        const GProp_PrincipalProps pp = g.PrincipalProperties();
        double I[3];
        pp.Moments(I[0], I[1], I[2]);
        // Brings the kernel's moments into the ascending order that MassProps keeps. The tolerance
        // below scales with the largest of them, so a slender beam's small moment is not held to
        // an unreachable relative accuracy.
        std::sort(I, I + 3);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(p.moments[k], I[k], 1e-10 * I[2]);

        const FaceFeatures f = features(c.solid);
        // The pointers refer into census, which must stay alive and unchanged until the
        // comparisons below are done.
        std::vector<const step2nc1::FaceRec*> planes, cyls;
        const step2nc1::Census census = step2nc1::face_census(c.solid);
        for (const step2nc1::FaceRec& r : census) {
            // The same selection that features has to make: faces over 1e-6 in area, and cylinders
            // only below a radius of 400. Rows are then compared by position, so features must
            // also keep the order of the census.
            if (r.type == step2nc1::Surf::Plane && r.A > 1e-6) planes.push_back(&r);
            if (r.type == step2nc1::Surf::Cyl && r.A > 1e-6 && r.R < 400) cyls.push_back(&r);
        }
        // Fatal on a difference, because the loops below index the census lists by feature row.
        ASSERT_EQ(f.PN.rows(), static_cast<Eigen::Index>(planes.size()));
        ASSERT_EQ(f.CA.rows(), static_cast<Eigen::Index>(cyls.size()));
        // Keeps the cylinder loop from passing without having compared anything.
        EXPECT_GT(f.CA.rows(), 0);
        for (Eigen::Index i = 0; i < f.PN.rows(); ++i) {
            const step2nc1::FaceRec& r = *planes[static_cast<size_t>(i)];
            // Planes must equal the census bit for bit. Cylinder areas and mid points get a
            // tolerance, as they are computed by another route.
            EXPECT_EQ(Vec3(f.PN.row(i).transpose()), *r.n);
            EXPECT_EQ(f.PA[i], r.A);
            EXPECT_EQ(Vec3(f.PC.row(i).transpose()), r.c);
        }
        for (Eigen::Index i = 0; i < f.CA.rows(); ++i) {
            const step2nc1::FaceRec& r = *cyls[static_cast<size_t>(i)];
            EXPECT_NEAR(f.CW[i], r.A, 1e-9 * r.A) << i;
            // The foot of the face centroid on the cylinder axis; a must be a unit vector. With p
            // at the origin, a along z and a centroid of (3, 0, 5), q is (0, 0, 5).
            const Vec3 a = *r.ax, q = *r.p + (r.c - *r.p).dot(a) * a;
            EXPECT_LT((Vec3(f.CQ.row(i).transpose()) - q).norm(), 1e-7) << i;
            EXPECT_EQ(f.CR[i], r.R);
        }
    }
}

TEST(IfcMeasures, MismatchRules) {
    const Vec3 z(0, 0, 1);
    struct Case {
        const char* what;
        FaceFeatures fo, ft;
        // The mean distance weighted by the areas of fo; the areas of ft have no influence. In the
        // last case the plane has area 3 and lies 0.4 away, giving 0.4 * 3/4 = 0.3, and the
        // cylinder of area 1 has no partner and counts 5, giving 5 * 1/4 = 1.25.
        double err;
        // Pairs are stricter than the error: a plane exactly 1.0 mm away still contributes its 1.0
        // but is not listed as a pair. For cylinders 1.5 mm still makes a pair and 3 mm does not.
        size_t pp, pc;
    };
    const std::vector<Case> cases = {
        {"opposite normal: the cap", feats({{z, {0, 0, 0}, 2}}), feats({{-z, {0, 0, 0}, 1}}), 3.0, 0, 0},
        {"10 mm away counts 3 mm", feats({{z, {0, 0, 0}, 2}}), feats({{z, {0, 0, 10}, 1}}), 3.0, 0, 0},
        {"plane pair at exactly 1.0 mm is not a pair", feats({{z, {0, 0, 0}, 2}}), feats({{z, {5, 5, 1}, 1}}), 1.0, 0, 0},
        {"plane pair at 0.5 mm", feats({{z, {0, 0, 0}, 2}}), feats({{z, {5, 5, 0.5}, 1}}), 0.5, 1, 0},
        {"the nearer of two partners", feats({{z, {0, 0, 0}, 1}}), feats({{z, {0, 0, 2}, 1}, {z, {0, 0, 0.25}, 1}}),
         0.25, 1, 0},
        {"reversed cylinder axis matches", feats({}, {{z, {0, 0, 0}, 10, 1}}), feats({}, {{-z, {0, 0, 1.5}, 10, 1}}),
         1.5, 0, 1},
        {"radii 10.0 and 10.1 are partners", feats({}, {{z, {0, 0, 0}, 10, 1}}), feats({}, {{z, {0, 0, 0}, 10.1, 1}}),
         0.0, 0, 1},
        {"radii 10.0 and 10.2 are not", feats({}, {{z, {0, 0, 0}, 10, 1}}), feats({}, {{z, {0, 0, 0}, 10.2, 1}}), 5.0,
         0, 0},
        {"cylinder 3 mm away is no pair", feats({}, {{z, {0, 0, 0}, 10, 1}}), feats({}, {{z, {3, 0, 0}, 10, 1}}), 3.0, 0,
         0},
        {"area weights", feats({{z, {0, 0, 0}, 3}}, {{z, {0, 0, 0}, 10, 1}}), feats({{z, {0, 0, 0.4}, 1}}), 0.3 + 1.25,
         1, 0},
    };
    for (const Case& c : cases) {
        const FeatureMatch m = feature_error_detail(c.fo, c.ft, Mat3::Identity(), Vec3::Zero());
        EXPECT_NEAR(m.err, c.err, 1e-12) << c.what;
        EXPECT_EQ(m.pp.size(), c.pp) << c.what;
        EXPECT_EQ(m.pc.size(), c.pc) << c.what;
        // The short form must return exactly the error of the detailed one, so that a choice made
        // with either agrees.
        EXPECT_EQ(feature_error(c.fo, c.ft, Mat3::Identity(), Vec3::Zero()), m.err) << c.what;
    }
    // Equal partners: the lower index wins.
    const FeatureMatch tie = feature_error_detail(feats({{z, {0, 0, 0}, 1}}),
                                                  feats({{z, {0, 0, 0.5}, 1}, {z, {0, 0, -0.5}, 1}}), Mat3::Identity(),
                                                  Vec3::Zero());
    ASSERT_EQ(tie.pp.size(), 1u);
    // Both partners lie 0.5 mm away, one on each side. A pair holds the index in ours first, then
    // the index in theirs.
    EXPECT_EQ(tie.pp[0], std::make_pair(0, 0));
    // Two plane equations only: the translation is not corrected.
    EXPECT_EQ(_refine_t(feats({{z, {0, 0, 0}, 1}, {z, {1, 0, 0}, 1}}), feats({{z, {0, 0, 1}, 1}}), Mat3::Identity(),
                        Vec3(1, 2, 3), {{0, 0}, {1, 0}}, {}),
              Vec3(1, 2, 3));
}

TEST(IfcRegister, CandidateFamiliesFromTheMomentsOfOurs) {
    struct Case {
        Vec3 moments;
        int n_cand;
    };
    // Neighbouring moments decide: no close pair gives 4 candidates, one gives 1440, two give 24.
    // In the fourth case 100 and 102.9 are close and so are 102.9 and 105.9, which is enough for
    // 24 although the outer two differ by 5.9.
    const std::vector<Case> cases = {
        {{100, 103, 200}, 1440}, {{100, 103.2, 200}, 4}, {{50, 100, 102}, 1440},
        {{100, 102.9, 105.9}, 24}, {{0, 0, 200}, 1440},
    };
    for (const Case& c : cases) {
        // Only the moments are set; the axes keep their defaults, which must be good enough to
        // build candidates from.
        MassProps p;
        p.moments = c.moments;
        const RegResult r = register_(p, FaceFeatures{}, p, FaceFeatures{});
        EXPECT_EQ(r.n_cand, c.n_cand) << c.moments.transpose();
        // With no features no candidate can score a finite mismatch, yet the result must still
        // hold a proper rotation.
        EXPECT_EQ(r.err, kInf);
        EXPECT_TRUE(is_rotation(r.F.block<3, 3>(0, 0)));
    }
    // Two zero moments must count as close, or the case {0, 0, 200} above would not reach the 1440
    // candidates.
    EXPECT_TRUE(close(0, 0));
    EXPECT_TRUE(close(100, 103));
    EXPECT_FALSE(close(100, 103.2));
    // Degenerate axes give no candidate.
    MassProps bad;
    bad.axes.setConstant(std::numeric_limits<double>::quiet_NaN());
    EXPECT_THROW(register_(bad, FaceFeatures{}, bad, FaceFeatures{}), base::ValueError);
}

TEST(IfcRegister, RealSolidsInEveryFamily) {
    const Mat3 R = _rot({1, 2, 3}, 0.7);
    const Vec3 t(120, -40, 900);
    struct Case {
        const char* what;
        TopoDS_Shape solid;
        Mat3 R;
        int n_cand;
        // Bounds the mismatch directly and, four times as wide, the distance between the
        // centroids.
        double tol;  // the roll is found to 0.01 degrees
    };
    // The drilled cube still belongs to the 24 candidates: the hole removes about 2011 mm³,
    // leaving moments of about 16.79e6 twice and 17.05e6 once, 1.5 percent apart and so still
    // close. The square plate has two equal moments, with the third nearly double, and gets the
    // roll.
    const std::vector<Case> cases = {
        {"box (signs)", box(0, 0, 0, 100, 50, 10), R, 4, 1e-6},
        // The inertia of a cube fixes no axes: its own faces give them.
        {"cube (cube rotations)", box(0, 0, 0, 40, 40, 40), R, 24, 1e-6},
        {"cube with a hole through its middle (cube rotations, two moments equal)",
         BRepAlgoAPI_Cut(box(0, 0, 0, 40, 40, 40),
                         BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(20, 20, -1), gp_Dir(0, 0, 1)), 4, 42).Shape())
             .Shape(),
         R, 24, 1e-6},
        {"2000 mm cube, turned a quarter about z and moved", box(-1000, -1000, 0, 2000, 2000, 2000),
         _rot({0, 0, 1}, std::numbers::pi / 2), 24, 1e-6},
        {"square plate (roll)", box(0, 0, 0, 200, 200, 10), R, 1440, 0.05},
        {"HE 200 A beam with holes (roll)", geomtest::hea200(2000, 8), R, 1440, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RegResult same = register_(c.solid, c.solid);
        EXPECT_EQ(same.n_cand, c.n_cand);
        EXPECT_LT(same.err, 1e-6);
        // A symmetric solid also fits itself after other turns, such as the box after half a turn
        // about its middle, so among equally good maps the identity has to win.
        EXPECT_LT((same.F - Mat4::Identity()).norm(), 1e-6);
        // Moved: the map found carries ours onto theirs.
        const TopoDS_Shape theirs = geomtest::moved(c.solid, c.R, t);
        const RegResult r = register_(c.solid, theirs);
        EXPECT_LT(r.err, c.tol);
        EXPECT_TRUE(is_rotation(r.F.block<3, 3>(0, 0)));
        const MassProps pa = _props(c.solid), pb = _props(theirs);
        // The rotation is not compared with c.R, since a symmetric solid may be carried onto
        // theirs by several. The centroid must land in the same place under each of them.
        EXPECT_LT((r.F.block<3, 3>(0, 0) * pa.centroid + r.F.block<3, 1>(0, 3) - pb.centroid).norm(), 4 * c.tol);
        EXPECT_GT(r.matched_planes, 0);
        EXPECT_NEAR(r.vol_ours, r.vol_theirs, 1e-6 * r.vol_ours);
    }
    // The beam: its holes are matched too.
    const TopoDS_Shape beam = geomtest::hea200(2000, 8);
    const RegResult r = register_(beam, geomtest::moved(beam, R, t));
    // The rotation itself is checked here. For a small angle this norm is about 1.41 times the
    // angle in radians, so 1e-3 allows roughly 0.04 degrees.
    EXPECT_LT((r.F.block<3, 3>(0, 0) - R).norm(), 1e-3);
    EXPECT_GE(r.matched_cyl, 8);
    // A chiral block (a blind hole off every symmetry plane) against its
    // mirror image: still a proper rotation, and the mismatch shows.
    const TopoDS_Shape chiral =
        BRepAlgoAPI_Cut(box(0, 0, 0, 100, 50, 10),
                        BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(20, 15, 2), gp_Dir(0, 0, 1)), 10, 9).Shape())
            .Shape();
    // Determinant -1: volume and principal moments stay the same, so only the face features can
    // show that the two blocks differ.
    Mat3 mirror = Mat3::Identity();
    mirror(0, 0) = -1;
    const RegResult m = register_(chiral, geomtest::moved(chiral, mirror, Vec3::Zero()));
    EXPECT_EQ(m.n_cand, 4);
    EXPECT_TRUE(is_rotation(m.F.block<3, 3>(0, 0)));
    EXPECT_GT(m.err, 0.1);
}

TEST(IfcRegister, ParallelMeasuresGiveTheSameResult) {
    // The shape overload measures both solids on threads of their own and
    // ranks the roll family on several: bit for bit the result of the
    // measures taken one after another.
    const TopoDS_Shape beam = geomtest::hea200(2000, 8);
    const TopoDS_Shape theirs = geomtest::moved(beam, _rot({1, 2, 3}, 0.7), Vec3(120, -40, 900));
    const RegResult a = register_(beam, theirs);
    const RegResult b = register_(_props(beam), features(beam), _props(theirs), features(theirs));
    EXPECT_EQ(a.F, b.F);
    EXPECT_EQ(a.err, b.err);
    // Makes sure the beam really takes the roll family; with another family the ranking on several
    // threads would go untested.
    EXPECT_EQ(a.n_cand, 1440);
    EXPECT_EQ(a.matched_planes, b.matched_planes);
    EXPECT_EQ(a.matched_cyl, b.matched_cyl);
}

TEST(IfcSignature, BoxSignatureAndSameness) {
    const Signature s = signature(box(0, 0, 0, 100, 50, 10));
    // Volume, centroid, the moments about axes through the centroid parallel to x, y and z, then
    // the three products of inertia, zero for a box in line with the axes. Because the centroid is
    // included, equal shapes in different places get different signatures.
    const Signature want = {50000, 50, 25, 5, 50000.0 * (50 * 50 + 10 * 10) / 12, 50000.0 * (100 * 100 + 10 * 10) / 12,
                            50000.0 * (100 * 100 + 50 * 50) / 12, 0, 0, 0};
    // The floor of 1.0 gives the zero entries an absolute tolerance of 1e-6 instead of none.
    for (size_t k = 0; k < 10; ++k) EXPECT_NEAR(s[k], want[k], 1e-6 * std::max(1.0, std::abs(want[k]))) << k;
    struct Case {
        const char* what;
        TopoDS_Shape other;
        bool same;
    };
    // The first two cases bracket the limit on the centroid. The turned box keeps its volume and
    // its centroid at (50, 25, 5), so only the moments about x and y, which change places, give it
    // away.
    const std::vector<Case> cases = {
        {"moved 0.04 mm", box(0.04, 0, 0, 100, 50, 10), true},
        {"moved 0.06 mm", box(0.06, 0, 0, 100, 50, 10), false},
        {"turned 90 degrees about its vertical axis", box(25, -25, 0, 50, 100, 10), false},
    };
    for (const Case& c : cases) EXPECT_EQ(same_signature(s, signature(c.other)), c.same) << c.what;
    Signature a{}, b{};
    a[0] = 100;
    // The tolerance depends on the first argument, so sameness is not symmetric. One thousandth of
    // the volume is 0.1 for a, less than the difference of 0.1001, and 0.1001001 for b, just more
    // than it.
    b[0] = 100.1001;
    EXPECT_FALSE(same_signature(a, b));
    EXPECT_TRUE(same_signature(b, a));
    Signature n = s;
    // A signature that holds NaN equals nothing, not even itself, so a failed measure can't make
    // two parts count as one.
    n[7] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(same_signature(n, n));
    EXPECT_FALSE(same_signature(s, n));

    // The extent is a length and not a coordinate: the box reaches x = 400 and the answer is 100.
    EXPECT_NEAR(principal_extent(box(300, 0, 0, 100, 50, 10)), 100, 1e-6);
    const TopoDS_Shape turned = geomtest::moved(box(0, 0, 0, 100, 50, 10), _rot({0, 0, 1}, std::numbers::pi / 6), Vec3::Zero());
    const step2nc1::Box tb = step2nc1::tight_bbox(turned);
    // The axis-aligned box grows with the turn, to 86.6 + 25 = 111.6, while the principal extent
    // stays at 100.
    EXPECT_NEAR(tb.hi.x() - tb.lo.x(), 100 * std::cos(std::numbers::pi / 6) + 50 * std::sin(std::numbers::pi / 6), 1e-6);
    EXPECT_NEAR(principal_extent(turned), 100, 1e-6);
}

// A 200 × 100 × t plate with a pocket of w × l × depth milled from the top
// (or the bottom), optionally with its floor tilted.
TopoDS_Shape pocket_plate(double depth, bool top, double w = 40, double l = 40, double t = 10, double tilt = 0) {
    // The tool overshoots the open side by 1 mm so that no tool face coincides with a cap. For
    // depth 4 in a 10 mm plate it spans z from 6 to 11 from the top, or from -1 to 4 from the
    // bottom.
    TopoDS_Shape tool = box(80, 30, top ? t - depth : -1, w, l, top ? depth + 1 : depth + 1);
    if (tilt != 0) {
        const Vec3 c(80 + w / 2, 30 + l / 2, top ? t - depth : depth);
        const Mat3 R = _rot({1, 0, 0}, tilt * std::numbers::pi / 180);
        // The translation c - R * c keeps c, the middle of the floor, in place, so the tilt leaves
        // the depth there unchanged.
        tool = geomtest::moved(tool, R, c - R * c);
    }
    return BRepAlgoAPI_Cut(box(0, 0, 0, 200, 100, t), tool).Shape();
}

TEST(IfcPockets, FillsBlindPocketsOfFlatPlatesOnly) {
    struct Case {
        const char* what;
        TopoDS_Shape sol;
        // Floor area and depth of each fill, in the order fill_plate_pockets returns them.
        std::vector<std::pair<double, double>> fills;
        // The default is the full plate, 200 * 100 * 10. It is looked at only when fills are
        // expected; the round hole beside a pocket stays open and lowers it by its own volume.
        double filled = 200000;  // the volume with the fills
    };
    // A Ø22 hole 6 deep from the top of the 10 mm plate.
    const TopoDS_Shape blind = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(40, 50, 4), gp_Dir(0, 0, 1)), 11, 7).Shape();
    // The second pocket spans x from 20 to 60 and the first from 80 to 120, so a 20 mm rib keeps
    // them apart. Their floors have equal area and height, and both must still be reported.
    const TopoDS_Shape two = BRepAlgoAPI_Cut(pocket_plate(4, true), box(20, 30, 6, 40, 40, 5)).Shape();
    // Several cases sit just beside a limit: a floor of 4 * 4.975 = 19.9 mm² is left open and one
    // of 4 * 5 = 20 mm² is filled. The pocket with its floor 0.15 mm from the cap starts at z =
    // 0.15 and leaves only a thin skin.
    const std::vector<Case> cases = {
        {"pocket from the top", pocket_plate(4, true), {{1600, 4}}},
        {"pocket from the bottom", pocket_plate(4, false), {{1600, 4}}},
        {"floor 0.15 mm from the cap",
         BRepAlgoAPI_Cut(box(0, 0, 0, 200, 100, 10), box(80, 30, 0.15, 40, 40, 11)).Shape(),
         {}},
        {"floor of 19.9 mm2", pocket_plate(4, true, 4, 4.975), {}},
        {"floor of 20 mm2", pocket_plate(4, true, 4, 5), {{20, 4}}},
        {"floor tilted 1 degree", pocket_plate(4, true, 40, 40, 10, 1), {}},
        {"caps 0.29 mm apart", box(0, 0, 0, 200, 100, 0.29), {}},
        {"block, not a plate", BRepAlgoAPI_Cut(box(0, 0, 0, 100, 60, 40), box(30, 20, 30, 20, 20, 11)).Shape(), {}},
        {"round bar", BRepPrimAPI_MakeCylinder(10, 100).Shape(), {}},
        {"plain plate", box(0, 0, 0, 200, 100, 10), {}},
        {"two floors of equal area", two, {{1600, 4}, {1600, 4}}},
        // A round blind hole is a hole row with its depth, no pocket: left
        // open beside a pocket that is filled.
        {"round blind hole", BRepAlgoAPI_Cut(box(0, 0, 0, 200, 100, 10), blind).Shape(), {}},
        {"round blind hole beside a pocket",
         BRepAlgoAPI_Cut(pocket_plate(4, true), blind).Shape(),
         {{1600, 4}},
         200000 - std::numbers::pi * 11 * 11 * 6},
    };
    // Rolled sections are no plates, lying straight or oblique in their own
    // frame: an HEA 200 along z, turned 35° about its own axis, lying at 35°
    // in the xy plane (its axis-aligned box is flat, its flanges look like
    // caps and the chambers of its web like pockets), and an HEA 180 and a
    // channel lying the same way.
    const TopoDS_Shape hea = geomtest::hea200(2500, 0);
    // The right factor acts first: the quarter turn about y lays the beam's z axis along x, then
    // the turn about z swings it 35 degrees within the xy plane.
    const Mat3 flat = _rot({0, 0, 1}, 35 * std::numbers::pi / 180) * _rot({0, 1, 0}, std::numbers::pi / 2);
    // The cut reaches x = 33.5, past the outer edge at 32.5, which opens the section on that side
    // and leaves a web of 7.5 and flanges of 10.5. It also runs 1 mm past both ends.
    const TopoDS_Shape upn = BRepAlgoAPI_Cut(geomtest::box(-32.5, -80, 0, 65, 160, 2000),
                                             geomtest::box(-25, -69.5, -1, 58.5, 139, 2002)).Shape();
    const std::vector<Case> rolled = {
        {"HEA 200 along its axis", hea, {}},
        {"HEA 200 turned 35 degrees about its axis", geomtest::moved(hea, _rot({0, 0, 1}, 35 * std::numbers::pi / 180), Vec3::Zero()), {}},
        {"HEA 200 lying at 35 degrees", geomtest::moved(hea, flat, Vec3::Zero()), {}},
        {"HEA 180 lying at 35 degrees", geomtest::moved(geomtest::i_beam(171, 180, 6, 9.5, 15, 3000, 0), flat, Vec3::Zero()), {}},
        {"channel lying at 35 degrees", geomtest::moved(upn, flat, Vec3::Zero()), {}},
    };
    for (const Case& c : rolled) {
        SCOPED_TRACE(c.what);
        const PocketFill r = fill_plate_pockets(c.sol);
        EXPECT_TRUE(r.fills.empty());
        // IsSame compares the underlying shape and its location, so the input itself has to come
        // back and not a rebuilt copy.
        EXPECT_TRUE(r.solid.IsSame(c.sol));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PocketFill r = fill_plate_pockets(c.sol);
        // Fatal, because the loop reads r.fills by the index of the expected fills.
        ASSERT_EQ(r.fills.size(), c.fills.size());
        for (size_t k = 0; k < c.fills.size(); ++k) {
            EXPECT_NEAR(r.fills[k].first, c.fills[k].first, 1e-6);
            EXPECT_NEAR(r.fills[k].second, c.fills[k].second, 1e-9);
        }
        if (c.fills.empty()) {
            EXPECT_TRUE(r.solid.IsSame(c.sol));
        } else {
            // The reported pairs alone would not show whether the material was really added; the
            // volume does.
            EXPECT_NEAR(step2nc1::vol(r.solid), c.filled, 1e-3);
        }
    }
}

}  // namespace

}  // namespace geom_reg_test
