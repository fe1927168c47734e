#pragma once
// The geometry of one IFC part for the IFC-to-NC1 converter:
//
// - the exact solid of a part's Body in its local frame, in millimetres,
//   with notes on what had to be done (sewing, openings the model could not
//   cut), or a GeomError that names the cause in IFC terms;
// - bolt holes from the model's fastener axes: a slab test of every shank
//   against the part's box, the exact common volume of each candidate's
//   cylinder with the material, merging over the instances of a mark, and
//   one boolean cut of all holes (slots in flat parts);
// - mass properties, face features and the area-weighted face mismatch,
//   the rigid registration of one solid onto another, the ten-number
//   signatures and the principal extent;
// - filling of blind pockets of flat plates.
//
// Solids are OpenCASCADE shapes in mm; volumes mm³, inertia mm⁵ at unit
// density. Rigid maps are 4×4 matrices on column vectors (x_B = T·x_A).
// Failures of the geometry kernel are not caught here unless a function says
// so; the converter's entry points turn Standard_Failure into base::Error.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <Eigen/Dense>
#include <QString>
#include <QStringList>
#include <TopoDS_Shape.hxx>
#include <TopoDS_Wire.hxx>

#include "base/errors.hpp"
#include "ifc/file.hpp"
#include "ifc/geometry.hpp"
#include "ifc2nc1/model/model.hpp"
#include "step2nc1/geom.hpp"
#include "step2nc1/same/same.hpp"

class Standard_Failure;

namespace ifc2nc1::geom {

using Mat3 = Eigen::Matrix3d;
using Box = step2nc1::Box;
using Notes = QStringList;

// The refusal of a part's geometry: one English message.
struct GeomError : base::Error {
    explicit GeomError(const QString& reason) : base::Error(reason, "GeomError") {}
};
// A product whose geometry the file holds damaged (a value out of its
// domain): a failure of the part, not a refusal.
struct DamagedGeometry : base::Error {
    explicit DamagedGeometry(const QString& reason) : base::Error(reason, "DamagedGeometry") {}
};

// A part the converter does not take on: a product it could not read, or
// one whose geometry holds more than one conversion takes on (openings,
// points of its outline), refused before its solid is built. Its row is an
// ERROR with the reason in a sentence of its own.
struct PartError : base::Error {
    explicit PartError(const QString& reason) : base::Error(reason, "PartError") {}
};
// The most openings and outline points of one part. Its solid is cut, the
// NC1 rebuilt and both compared by the kernel's booleans, whose cost grows
// faster than the faces: a thousand openings or two thousand points of an
// outline already take the better part of a minute.
inline constexpr size_t MAX_OPENINGS = 1000;
inline constexpr size_t MAX_OUTLINE_POINTS = 2000;
// Throws PartError when the element's Body or openings are beyond them.
// Points are counted where the shape is drawn: a profile's curves, the
// faces of a boundary representation or face set, through mapped items and
// both operands of a boolean (each entity once, so the count is linear in
// the file). An opening the NC1 writer writes as a round hole counts no
// contour point; `mm` is the millimetres of a length of the file.
void check_bounds(const ifc::Entity& el, double mm = 1.0);
// The account of a part's openings after its solid is built: every opening
// a relation voids it with is one the build cut, lost or found removing
// nothing (`report`); PartError naming the first one it passed over.
void openings_answered_for(const ifc::Entity& el, const ifc::BuildReport& report);

// A kernel failure as our error: "the geometry kernel failed: <its
// message>", the kernel's type name as the kind; for the guards that catch
// "any failure".
base::Error kernel_error(const Standard_Failure& f);
// The cause of a failure in plain words, as reports and notes show it: the
// reason our errors carry (without their kind), "not enough memory", or the
// text of any other.
QString cause_of(const std::exception& e);

// --- module settings ---------------------------------------------------------

// The overlap length (mm) that sets the least common volume of a shank and
// the material for a bolt hit: IFC2NC1_MIN_OVERLAP, "1.0" when unset. Read
// once, at the first use; a value that is not a finite number ≥ 0 throws
// base::ValueError "IFC2NC1_MIN_OVERLAP must be a finite number ≥ 0: '<v>'"
// at every use.
double MIN_OVERLAP();
// The same check without throwing: "" when the setting is usable.
QString min_overlap_problem();
inline constexpr double CAP_PLANE = 3.0;  // mm, most one plane feature adds to a mismatch
inline constexpr double CAP_CYL = 5.0;    // mm, the same for one cylinder feature

// --- the exact part solid ------------------------------------------------------

struct PartSolid {
    TopoDS_Shape solid;
    Notes notes;
};

// One closed solid of the element's Body, in its local frame, scaled by
// `scale_to_mm` from metres. `unit_m` is metres per file length unit; absent:
// the model's unit scale (the same fallback as placements and shanks).
// Openings the library could not cut give one "WARN: " note each; a faceted
// body gives the sewing note. Refusals are GeomError; a body whose values
// are out of their domain (a damaged file) is DamagedGeometry.
PartSolid part_solid(const ifc::Entity& el, double scale_to_mm = 1000.0,
                     std::optional<double> unit_m = std::nullopt);
// The shape of the element's Body as the IFC library builds it (local frame,
// scaled to mm), with its build report.
TopoDS_Shape ifc_part_shape(const ifc::Entity& el, double scale_to_mm = 1000.0,
                            std::optional<double> unit_m = std::nullopt, ifc::BuildReport* report = nullptr);

// --- hole tools and shank index ------------------------------------------------

using BoltList = std::shared_ptr<const std::vector<model::Bolt>>;

// Every shank of a bolt list stacked once: rows in bolt order, then shank
// order; own = the bolt's position in the list.
struct ShankArrays {
    Eigen::Matrix<double, Eigen::Dynamic, 3, Eigen::RowMajor> Q0;
    Eigen::Matrix<double, Eigen::Dynamic, 3, Eigen::RowMajor> Q1;
    std::vector<int64_t> own;
};
// Holds the arrays of the one list indexed last (by identity; the list is
// kept alive). One cache per shard of work, used by one thread.
struct ShankCache {
    BoltList list;
    std::shared_ptr<const ShankArrays> arrays;
    int builds = 0;  // how often arrays were built
};

// --- bolt hits ---------------------------------------------------------------------

struct Candidate {
    const model::Bolt* bolt = nullptr;
    model::Vec3 p0_local = model::Vec3::Zero();
    model::Vec3 p1_local = model::Vec3::Zero();
    double r_hole = 0.0;
    Mat3 R_inv = Mat3::Identity();
};

struct BoltHit {
    QString bolt;
    int fastener = 0;  // the instance number of the fastener whose shank it is
    double d = 0.0;
    double r = 0.0;
    double slot_x = 0.0;  // the model's slot along the fastener's x axis
    double slot_y = 0.0;  // the same along its y axis
    // The slot's direction in the part's frame, square to the shank: the
    // fastener's x axis for a slot in x, its y axis for one in y; absent
    // for a round hole, or where the fastener states no axis across its
    // shank.
    std::optional<model::Vec3> xa;
    model::Vec3 q0 = model::Vec3::Zero();
    model::Vec3 q1 = model::Vec3::Zero();
    double vol = 0.0;
    std::optional<int> support;  // set by merge_hits
    QString hole_src;            // where its diameter comes from (the bolt's hole_src)
};

// Shanks whose axis segment meets `bbox` (local frame) enlarged by `margin`,
// in shank order.
std::vector<Candidate> bolt_tools(const model::Mat4& part_world, const BoltList& bolts, const Box& bbox,
                                  double margin = 1.0, ShankCache* cache = nullptr);

struct BoltHits {
    std::vector<BoltHit> hits;
    // Candidates whose common volume could not be measured (boolean not
    // done): their holes may be missing.
    int untested = 0;
};
// The common volume of a shank (its ends in the part's local frame, its
// hole radius) with the part when it is known without a boolean, else
// nothing.
using KnownOverlap = std::function<std::optional<double>(const model::Vec3& p0, const model::Vec3& p1, double r)>;
// Shanks that pass through the material of `sol`, in its local frame; a
// shank whose overlap `known` gives is not cut against the solid.
BoltHits bolt_hits(const TopoDS_Shape& sol, const model::Mat4& part_world, const BoltList& bolts, double min_vol = 0.5,
                   ShankCache* cache = nullptr, const KnownOverlap& known = {});
// The records moved by T (points R·q + t; xa by R only).
std::vector<BoltHit> transform_hits(const std::vector<BoltHit>& hits, const model::Mat4& T);
// A flat plate: the two smaller box extents e1 ≤ e2 with e2 > 0 and e1/e2 < 0.3.
bool is_flat(const TopoDS_Shape& sol);

// The holes of a mark from the hits of its instances (one list each, one
// frame): first-match merging, support counted once per instance, kept when
// support ≥ max(1, ceil(quorum·n − 1e-9)).
std::vector<BoltHit> merge_hits(const std::vector<std::vector<BoltHit>>& lists, double quorum = 0.5);

// --- the holes of an instance -------------------------------------------------------

// What one instance of a mark holds that the mark's quantity must agree
// on beside its own solid: the bolt holes of the shanks through it (none
// read: no bolts asked for), in its local frame.
struct InstanceHoles {
    std::optional<BoltHits> bolts;
};
// The bolt holes of hits as the comparison of shapes pairs them: each
// shank's axis where it runs through the solid's material, the hole's
// diameter and slot, the bolt's name; a hit whose axis meets no material
// (it cuts only the solid's skin) by its shank.
std::vector<step2nc1::same::Hole> drilled_holes(const TopoDS_Shape& solid, const std::vector<BoltHit>& hits);

// Whether one solid is the part another is, by the one comparison of
// shapes (step2nc1/same/): b laid on a as it is modelled, by a registration
// (an instance modelled in other local axes), and by each half-turn
// symmetry of a after that registration (a bare solid that is symmetric
// registers equally well in every symmetric pose, and only one of them may
// hold its holes), the first pose in which nothing tells them apart. The
// fit is `fit`, widened by `rel` of the widest width where a registration
// laid b on a.
struct SameShape {
    bool same = false;
    model::Mat4 M = model::Mat4::Identity();  // x_b = M·x_a, in the pose found (else the registration's)
    bool registered = false;                  // M is no identity
    double reg_err = 0.0;                     // the registration's face mismatch, where it ran
    step2nc1::same::Finding finding{};        // what tells them apart (in the registration's pose)
};
struct SameShapeArgs {
    double fit = step2nc1::same::FIT_MM;
    double rel = 0.0;
    std::optional<double> length{};  // the lengths held at this precision
    bool as_modelled = true;         // the pose as modelled is tried first
    // The registration's poses made exact on the corners both share
    // (step2nc1::same::refine_pose): two instances, whose holes and end
    // planes are held to the NC1's precision. A check that measures how far
    // apart two solids lie takes the registration's pose as it is.
    bool refine = true;
};
struct RegResult;
using RegisterFn = std::function<RegResult(const TopoDS_Shape& ours, const TopoDS_Shape& theirs)>;
SameShape same_shape(step2nc1::same::Measured& a, step2nc1::same::Measured& b, const SameShapeArgs& args,
                     std::optional<std::vector<model::Mat4>>* symmetries_of_a = nullptr, const RegisterFn& reg = {});

// The overlap of a shank of another instance (its frame mapped into ours by
// `to_ours`) with that instance, where one of `ours` hits (our frame) lies on
// its axis within `tol` mm, has its diameter and is covered by it: the
// instances being of one shape, it holds that hit's material.
KnownOverlap twin_overlap(const std::vector<BoltHit>& ours, const model::Mat4& to_ours, double tol);
// The proper symmetries of a solid among the half turns about its principal
// axes through the centroid (the identity first): those that lay its plane
// and cylinder faces onto themselves within 0.3 mm.
std::vector<model::Mat4> half_turn_symmetries(const TopoDS_Shape& s);

// --- cutting -----------------------------------------------------------------------

struct CutResult {
    TopoDS_Shape solid;  // the input itself on failure
    Notes notes;
    bool cut = false;    // false: `solid` is the input
};
// The length a hole is slotted by along its direction (xa), 0 for a round
// hole: a fastener's slot in x or in y (the model never states both).
double slot_length(const BoltHit& h);
// All holes cut in one boolean (tools 0.5 mm beyond both ends): a round
// hole, or a slot along xa in any wall it passes through. A slotted hole
// without a direction is not cut: a WARN note names it (the part then
// lacks it and is not accepted).
CutResult cut_hits(const TopoDS_Shape& sol, const std::vector<BoltHit>& hits);

struct HoleSummary {
    QString bolt;
    double d = 0.0;
    std::optional<std::pair<double, double>> slot;
    double vol = 0.0;
    model::Vec3 p0 = model::Vec3::Zero();
    model::Vec3 p1 = model::Vec3::Zero();
};
struct CutBolts {
    TopoDS_Shape solid;
    std::vector<HoleSummary> holes;
    Notes notes;
};
CutBolts cut_bolts(const TopoDS_Shape& sol, const model::Mat4& part_world, const BoltList& bolts, double min_vol = 0.5,
                   ShankCache* cache = nullptr);

// --- measures ------------------------------------------------------------------------

struct MassProps {
    double volume = 0.0;
    model::Vec3 centroid = model::Vec3::Zero();
    model::Vec3 moments = model::Vec3::Zero();  // ascending, about the centroid
    Mat3 axes = Mat3::Identity();  // column k belongs to moments[k]
};

using RowsX3 = Eigen::Matrix<double, Eigen::Dynamic, 3, Eigen::RowMajor>;
struct FaceFeatures {
    RowsX3 PN, PC;            // plane normals (outward), face centroids
    Eigen::VectorXd PA, PD;   // areas, plane offsets PN·PC
    RowsX3 CA, CQ;            // cylinder axes, mid points on the axis
    Eigen::VectorXd CR, CW;   // radii, areas
};
FaceFeatures features(const TopoDS_Shape& shape);

using Pairs = std::vector<std::pair<int, int>>;
struct FeatureMatch {
    double err = 0.0;
    Pairs pp, pc;
};
// Area-weighted mismatch (mm) of fo moved by (R, t) against ft; infinity
// when fo has no feature.
double feature_error(const FaceFeatures& fo, const FaceFeatures& ft, const Mat3& R, const model::Vec3& t);
// The same with the matched pairs (planes below 1.0 mm, cylinders below 2.0).
FeatureMatch feature_error_detail(const FaceFeatures& fo, const FaceFeatures& ft, const Mat3& R, const model::Vec3& t);

// --- registration -------------------------------------------------------------------

struct RegResult {
    model::Mat4 F = model::Mat4::Identity();
    double err = 0.0;
    int n_planes = 0;
    int n_cyl = 0;
    int n_cand = 0;
    double vol_ours = 0.0;
    double vol_theirs = 0.0;
    int matched_planes = 0;
    int matched_cyl = 0;
};
// |x − y| ≤ 0.03·max(|x|, |y|, 1e-12).
bool close(double x, double y);
// The rigid map F (proper rotation) with theirs ≈ F·ours, and its face
// mismatch. ("register" is a reserved word.) Throws base::ValueError when
// no candidate rotation can be formed.
RegResult register_(const TopoDS_Shape& ours, const TopoDS_Shape& theirs);
// The same from precomputed measures (the bench and callers that reuse them).
RegResult register_(const MassProps& pa, const FaceFeatures& fo, const MassProps& pb, const FaceFeatures& ft);

// --- signatures and extent ------------------------------------------------------------

using Signature = std::array<double, 10>;
// The largest width of the solid along its principal axes.
double principal_extent(const TopoDS_Shape& shape);
// Volume, centroid, inertia about the centroid (xx, yy, zz, xy, xz, yz).
Signature signature(const TopoDS_Shape& shape);
// a and b describe the same solid in the same place (asymmetric: volume and
// centroid allowances from a).
bool same_signature(const Signature& a, const Signature& b, double tol = 0.0002);
// The box a solid is as far as its volume and inertia tell, whatever frame
// it was measured in: the widths sqrt(12·σ²) along its principal axes (σ²
// the second moment per volume), largest first. A box-shaped solid gives
// its own box, a straight member its length; NaN for no volume.
std::array<double, 3> inertia_box(const Signature& s);

// --- pockets ----------------------------------------------------------------------------

// The blind pockets of a flat plate (a floor parallel to its caps between
// them) filled up to the cap each opens to; a floor that is one whole disc
// is a round blind hole an NC1 hole row holds with its depth, and is left.
struct PocketFill {
    TopoDS_Shape solid;  // the input itself when fills is empty
    std::vector<std::pair<double, double>> fills;  // (floor area, depth)
};
PocketFill fill_plate_pockets(const TopoDS_Shape& sol, double min_area = 20.0);

}  // namespace ifc2nc1::geom
