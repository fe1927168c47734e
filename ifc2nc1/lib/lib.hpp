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

#include <functional>
#include <optional>
#include <vector>

#include <Eigen/Core>
#include <gp_Trsf.hxx>
#include <TopoDS_Shape.hxx>

#include <QString>
#include <QStringList>

#include "ifc/file.hpp"
#include "ifc2nc1/inv_scan/inv_scan.hpp"
#include "nc1/solid/records.hpp"
#include "nc1/interpreter/record.hpp"

namespace ifc2nc1::lib {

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

// The element's Tekla sets: names beginning with "tekla" that contain
// "commun"/"common", else "quantit", else "assembl" (after _norm); the last
// qualifying set fills its slot. Empty maps where there is none.
struct TeklaSets {
    inv_scan::PropMap common;
    inv_scan::PropMap quantities;
    inv_scan::PropMap assembly;
};
TeklaSets tekla_psets(const ifc::Entity& el);

// --- representation description and the inventory scans --------------------------

// How an element's Body representation is built. Depth in the file's own
// length unit.
struct RepDescription {
    QString kind;             // RepresentationType of the (last) Body representation
    int items = 0;            // top-level items of all Body representations
    int n_extruded = 0;       // extruded area solids anywhere in the trees
    int n_halfspace = 0;      // half-space solids, polygonal bounded ones excluded
    int n_bool = 0;           // boolean (and clipping) results
    int n_poly_halfspace = 0; // polygonal bounded half-spaces
    QString profile_def;      // class of the main profile
    double depth = 0.0;       // depth of the main extrusion
    int poly_pts = 0;         // points of the main profile's polyline outline
    bool has_brep = false;    // a faceted or manifold boundary representation met
    QString cutter_profiles;  // short profile names of the extruded cutters, distinct, sorted, ","-joined
};

// The walk over the Body items: the first operand of every boolean result is
// on the main path, the second is a cutter; mapped items are not entered.
// Attribute failures of the model reach the caller; a tree of more than
// DESCRIBE_STEPS items (a damaged file whose booleans hold themselves) is
// refused with base::ValueError.
inline constexpr int DESCRIBE_STEPS = 1000000;
RepDescription describe_representation(const ifc::Entity& el);

// The exact classes the inventory takes as parts, in this order.
extern const QStringList SCAN_PART_CLASSES;  // IfcColumn, IfcBeam, IfcMember, IfcPlate

// "Ph" and the digits of the first "Ph<digits>" (any letter case) anywhere in
// the path, backslashes read as slashes; "?" without one.
QString phase_of_path(const QString& path);

struct ScanPart {
    QString file;
    QString phase_dir;
    QString cls;
    QString guid;
    int step_id = 0;
    QString name;
    QString tag;
    QString object_type;
    QString mark;
    QString asm_mark;
    QString profile;
    QString material;
    inv_scan::PropValue phase_attr;  // as stored; None when absent
    QString finish;
    inv_scan::PropValue length;
    inv_scan::PropValue width;
    inv_scan::PropValue height;
    inv_scan::PropValue weight;
    std::optional<QString> parent;  // the parent's Name; none when unset, "" without a parent
    QString parent_tag;
    int n_voids = 0;
    Mat4 placement = Mat4::Identity();
    RepDescription rep;
};

struct ScanAssembly {
    QString file;
    QString guid;
    QString name;
    QString tag;
    QString mark;
    inv_scan::PropValue weight;
    int n_children = 0;
    Mat4 placement = Mat4::Identity();
};

struct IfcScan {
    QString file;
    QString phase;
    std::vector<ScanPart> parts;
    std::vector<ScanAssembly> assemblies;
    int n_fasteners = 0;
    int n_other = 0;  // every other product, subclasses of the part classes included
    QString schema;
};

// The parts, assemblies and counts of one IFC file, without geometry.
// Nothing is caught: a file that cannot be opened or a broken product ends
// the scan.
IfcScan scan_ifc(const QString& path);
// The same over an open model, named `path` in the records.
IfcScan scan_ifc(const ifc::File& f, const QString& path);

// One NC1 or NC2 file of a folder tree with its header values. A file that
// cannot be read keeps the five path fields, an empty piece and `err`
// ("{kind}: {text}", cut to 200 characters); `read` tells whether the header
// fields below `kind` are filled.
struct NcScan {
    QString path;
    QString ext;        // ".nc1" or ".nc2"
    QString stem;
    QString phase_dir;
    QString kind;       // "plats" when a component of the path is exactly plats, else "profils"
    bool read = false;
    QString piece;
    QString profile;
    QString type;
    double length = 0.0;
    double h = 0.0;
    double b = 0.0;
    double tf = 0.0;
    double tw = 0.0;
    int qty = 0;
    QString phase_hdr;
    QString drawing;
    int n_holes = 0;
    int n_ak = 0;
    int n_ik = 0;
    QString grade;
    QString order;
    double weight_per_m = 0.0;
    QString err;
};

// Every *.nc1 / *.nc2 (any letter case) in `root` and below it, names
// beginning with a dot skipped (files and folders), sorted by path in
// code-point order, each read with the NC1 reader; one bad file never ends
// the scan. A missing root gives nothing.
std::vector<NcScan> scan_nc(const QString& root);

// --- the solid an NC1 file describes -------------------------------------------------

// The solid of an NC1 file in its DSTV frame (mm), the SolidSpec it was
// built from (the consistency check's notes appended to its warnings), and
// the notes on what it leaves out: the SolidSpec warnings, then the
// builder's notes (a list of its own).
struct NcSolid {
    TopoDS_Shape shape;
    nc1::interpreter::SolidSpec spec;
    QStringList warnings;
};
// Corner relief circles are cut as discs first; a plate whose disc build is
// not one valid solid is built once more with sharp corners. The mark is the
// header's piece, trimmed, else the file stem. Reading and SolidSpec
// failures, and a failed build without relief discs or with sharp corners,
// reach the caller unchanged. Writes nothing.
NcSolid build_nc_solid(const QString& path);
// The same with the solid builder given (empty: nc1::solid::build_solid), so
// that a test can make a build fail or split on demand; with `toe_r` the
// section's toes are built with that radius (0: square) rather than the
// catalogue's, as the source that the NC1 was written from has them.
using NcBuild = std::function<nc1::solid::Built(nc1::interpreter::SolidSpec&)>;
NcSolid build_nc_solid(const QString& path, const NcBuild& build, std::optional<double> toe_r = std::nullopt);

}  // namespace ifc2nc1::lib
