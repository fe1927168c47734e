#pragma once
// Small shape services of the IFC-to-NC1 converter: the placement matrix of a
// product in file units, rigid matrices (a mirror allowed) as kernel
// transformations, moved copies of shapes, precise boxes, volume properties
// and the common volume of two solids.
//
// Matrices are 4×4 on column vectors (p' = M·p): rotation in the upper-left
// 3×3, translation in the fourth column; only rows 0 to 2 are read. Nothing
// here catches a kernel failure; the one failure value is NaN from
// common_volume.

#include <optional>
#include <vector>

#include <Eigen/Core>
#include <gp_Trsf.hxx>
#include <TopoDS_Shape.hxx>

#include <QString>
#include <QStringList>

#include "ifc/file.hpp"
#include "ifc2nc1/ifc2nc1_inv_scan.hpp"
#include "nc1/nc1_spec_record.hpp"

namespace ifc2nc1 {

using Mat4 = Eigen::Matrix4d;

// The product's ObjectPlacement resolved through its chain of relative
// placements, in the file's length unit (no unit conversion). No placement
// gives the identity.
Mat4 local_matrix(const ifc::Entity& el);

// The kernel transformation of rows 0 to 2 of M, unchecked: a mirror
// (determinant −1) is carried as the kernel's negative scale.
gp_Trsf trsf_from_matrix(const Mat4& M);

// `shape` moved by M, with its own copy of the geometry.
TopoDS_Shape transformed(const TopoDS_Shape& shape, const Mat4& M);

// Row 0 the minimum corner, row 1 the maximum corner: the kernel's precise
// box (triangulations used, tolerances not added). An empty shape makes the
// kernel throw.
using BBox = Eigen::Matrix<double, 2, 3>;
BBox shape_bbox(const TopoDS_Shape& shape);

// Volume (unit density), centroid and the inertia about the centroid with
// axes parallel to the shape's frame.
struct ShapeProps {
    double volume = 0.0;
    Eigen::Vector3d centroid = Eigen::Vector3d::Zero();
    Eigen::Matrix3d inertia = Eigen::Matrix3d::Zero();
};
ShapeProps shape_props(const TopoDS_Shape& shape);

// The volume common to a and b (fuzzy 1e-4 mm), NaN when the boolean does
// not complete. Rank callers must test for NaN.
double common_volume(const TopoDS_Shape& a, const TopoDS_Shape& b);

// --- frame fitting by axis swaps and reversals --------------------------------

// The 48 signed permutation matrices: permutations of the axes in
// lexicographic order, for each the sign triples (+,+,+), (+,+,−) … (−,−,−);
// row i holds s[i] in column p[i]. The identity first, diag(−1,−1,−1) eighth.
std::vector<Eigen::Matrix3d> signed_permutations();

// The eight corners of a box, the last index fastest: (min x, min y, min z),
// (min x, min y, max z) … (max x, max y, max z).
Eigen::Matrix<double, 8, 3> bbox_corners(const BBox& bb);

struct FrameCandidate {
    Mat4 F = Mat4::Identity();  // p_ifc ≈ R·p + t
    double bbox_err = 0.0;
    double det = 1.0;
    std::optional<double> common;  // with IoU only; NaN: boolean not done
    std::optional<double> iou;
};
struct FrameFit {
    std::optional<FrameCandidate> best;
    std::vector<FrameCandidate> cands;
    double vol_ours = 0.0;
    double vol_ifc = 0.0;
    BBox bbox_ifc = BBox::Zero();
};
// The signed permutations that, with the shift putting the centres of mass
// together, bring the box of `ours` within `tol` of the box of `ifc_local`,
// ranked by decreasing IoU (a zero IoU after every positive one; one whose
// boolean did not complete after all others), or by increasing box mismatch
// without IoU; ties keep the enumeration order.
FrameFit fit_frame(const TopoDS_Shape& ours, const TopoDS_Shape& ifc_local, double tol = 0.6, bool want_iou = true);

// --- Tekla property sets -----------------------------------------------------------

// A set or property name for matching: lower case (full Unicode), then è é
// ê → e, â → a, ç → c, ô → o; nothing else (no trimming, other accents kept).
QString _norm(const QString& s);

// The value of the first property (in the map's order) whose normalised name
// is or begins with one of the needles (lower case, unaccented); nothing when
// none matches. An empty or none value is still a match.
std::optional<inv_scan::PropValue> _pick(const inv_scan::PropMap& d, const QStringList& needles);

// The element's Tekla sets: names beginning with "tekla" that contain
// "commun"/"common", else "quantit", else "assembl" (after _norm); the last
// qualifying set fills its slot. Empty maps where there is none.
struct TeklaSets {
    inv_scan::PropMap common;
    inv_scan::PropMap quantities;
    inv_scan::PropMap assembly;
};
TeklaSets tekla_psets(const ifc::Entity& el);

// --- the solid an NC1 file describes -------------------------------------------------

// The solid of an NC1 file in its DSTV frame (mm), the SolidSpec it was
// built from (the consistency check's notes appended to its warnings), and
// the notes on what it leaves out: the SolidSpec warnings, then the
// builder's notes (a list of its own).
struct NcSolid {
    TopoDS_Shape shape;
    nc1_spec::SolidSpec spec;
    QStringList warnings;
};
// Corner relief circles are cut as discs first; a plate whose disc build is
// not one valid solid is built once more with sharp corners. The mark is the
// header's piece, trimmed, else the file stem. Reading and SolidSpec
// failures, and a failed build without relief discs or with sharp corners,
// reach the caller unchanged. Writes nothing.
NcSolid build_nc_solid(const QString& path);

}  // namespace ifc2nc1
