#pragma once
// Fast tessellation of planar, cylindrical and swept faces, and vertex welding.

#include <functional>
#include <vector>

#include <TopoDS_Shape.hxx>

#include "ifc/geom/triangulate.hpp"
#include "ifc/geometry.hpp"

namespace ifc::geom {

// Appends the triangles of every face of `shape` (coordinates times
// `scale`) when all faces are planes, strip-shaped cylinders or faces of a
// curve revolved or extruded bounded by a rectangle of their parameters
// (sides along the sweep and across it); returns false
// (and appends nothing) otherwise. Deflections are in the shape's units.
bool fast_tessellate(const TopoDS_Shape& shape, double linear, double angular, double scale, Mesh& out);

// The triangles of a planar face's loops (indices into its plane
// coordinates `uv`), as planar faces are meshed here: every loop point a
// corner; where that does not cover the loops' area, without the points
// within tolerance() of the line through their neighbours. False (and no
// triangles) when neither covers the face.
bool triangulate_face(const std::vector<P2>& uv, std::vector<int> outer, std::vector<std::vector<int>> holes,
                      const std::function<double()>& tolerance, std::vector<int>& tris);

// Merges vertices with equal coordinates and drops triangles that collapse.
void weld(Mesh& m);

}  // namespace ifc::geom
