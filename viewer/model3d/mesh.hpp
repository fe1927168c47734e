#pragma once
// Meshing of one geometry-kernel shape: triangles with per-face smooth
// normals, the edges as straight segments and the circular edges as circle
// records, all in the coordinates and unit in which the shape is given (the
// placements of the shape, its faces and edges applied).

#include <optional>
#include <vector>

#include <TopoDS_Shape.hxx>
#include <gp_Trsf.hxx>

#include "viewer/model3d/model3d.hpp"

namespace viewer::model3d {

// A triangle mesh; faces share no vertices, so normals break at face borders.
struct SietTvaru {
    std::vector<double> pos;     // three per vertex
    std::vector<long long> idx;  // three per triangle, 0-based
    std::vector<double> nrm;     // three per vertex: unit, or zero
};

// A kernel transformation as a 4x4 matrix: rows 1 to 3 from Value(r, c), the
// last row (0, 0, 0, 1).
Mat4 trsf_to_np(const gp_Trsf& trsf);

// Meshes the shape (the kernel's incremental mesher, absolute linear
// deflection `lin`, angular deflection `ang` in radians, in parallel; the
// triangulations stay on the faces) and reads the faces' triangulations back.
// Absent when no face has a triangulation with nodes and triangles. Kernel
// failures are thrown as Standard_Failure.
std::optional<SietTvaru> mesh_shape(const TopoDS_Shape& shape, double lin, double ang);

// Reads the triangulations the faces already carry, without meshing.
std::optional<SietTvaru> citaj_siet(const TopoDS_Shape& shape);

// Every edge of the walk (edges shared by faces come twice) discretised by
// tangential deflection into segments: six numbers each. An edge that fails
// is skipped.
std::vector<double> edges_shape(const TopoDS_Shape& shape, double lin, double ang);

// The circular edges as [cx, cy, cz, nx, ny, nz, r], without repeats: a
// circle whose centre coordinates and radius each differ by less than 0.01
// from a circle already kept is dropped (the axis is not compared).
std::vector<Kruh> circles_shape(const TopoDS_Shape& shape);

// The de-duplication of circles_shape, on raw records in walk order.
std::vector<Kruh> bez_opakovanych_kruhov(const std::vector<Kruh>& raw);

}  // namespace viewer::model3d
