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

#include <Eigen/Core>
#include <gp_Trsf.hxx>
#include <TopoDS_Shape.hxx>

#include "ifc/file.hpp"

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

}  // namespace ifc2nc1
