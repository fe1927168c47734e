#pragma once
// The internal helpers of ifc2nc1/geom/ behind geom.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "ifc2nc1/geom/geom.hpp"

namespace ifc2nc1::geom {

// Solids sewn from loose faces (tolerance mm); appends the sewing note. More
// than 20000 faces: GeomError "mesh-like surface model (N faces)".
std::vector<TopoDS_Shape> _sew(const TopoDS_Shape& shape, Notes& notes, double tol = 0.002);
// ShapeFix of the solid when it gives exactly one solid, else the input.
TopoDS_Shape _heal(const TopoDS_Shape& sol);
// Whether on every face of the solid no box of an opening's outline meets
// another's or one of the outer outline's edges, and within each outline
// only the boxes of neighbouring edges meet: no outline can cross another
// or itself but where its edges join.
bool _outlines_apart(const TopoDS_Shape& sol);
// Same-domain faces merged when that keeps one solid of the same volume,
// else the input. Never fails; adds no note.
TopoDS_Shape _unify(const TopoDS_Shape& sol, Notes& notes);
// Why no solid could be built: the first Body item (from the last) the
// kernel cannot build by itself.
QString _why_empty(const ifc::Entity& el, std::optional<double> unit_m = std::nullopt);

// The cylinder from p0 towards p1 (base on p0, no overshoot).
TopoDS_Shape _cylinder(const model::Vec3& p0, const model::Vec3& p1, double r);
// The stadium prism of a slot: circles of radius r at p0 and at p0 + x_axis·ext,
// joined by a box, spanning p0..p1 along the axis.
TopoDS_Shape _slot_tool(const model::Vec3& p0, const model::Vec3& p1, double r, const model::Vec3& x_axis, double ext);
// Common volume of a and b (fuzzy 1e-4); 0.0 when the boolean is not done.
// `done` (optional) says whether it was.
double _common_vol(const TopoDS_Shape& a, const TopoDS_Shape& b, bool* done = nullptr);

// The arrays of `bolts`, from `cache` when it holds this very list. Without
// a cache they are built each time.
std::shared_ptr<const ShankArrays> _bolt_arrays(const BoltList& bolts, ShankCache* cache = nullptr);

MassProps _props(const TopoDS_Shape& shape);
// Rodrigues: the right-handed rotation by `ang` radians about `axis`.
Mat3 _rot(const model::Vec3& axis, double ang);

// The rotation that lays the normals of the matched planes and the axes of
// the matched cylinders of fo onto ft's best, by area (Kabsch); none where
// they all run one way (which fixes no turn about it).
std::optional<Mat3> _refine_R(const FaceFeatures& fo, const FaceFeatures& ft, const Mat3& R, const Pairs& pp,
                              const Pairs& pc);
// The translation corrected by weighted least squares on the matched pairs.
model::Vec3 _refine_t(const FaceFeatures& fo, const FaceFeatures& ft, const Mat3& R, const model::Vec3& t,
                      const Pairs& pp, const Pairs& pc);

}  // namespace ifc2nc1::geom
