#pragma once
// Fast tessellation of planar and cylindrical faces, and vertex welding.

#include <TopoDS_Shape.hxx>

#include "ifc/geometry.hpp"

namespace ifc::geom {

// Appends the triangles of every face of `shape` (coordinates times
// `scale`) when all faces are planes or strip-shaped cylinders; returns false
// (and appends nothing) otherwise. Deflections are in the shape's units.
bool fast_tessellate(const TopoDS_Shape& shape, double linear, double angular, double scale, Mesh& out);

// Merges vertices with equal coordinates and drops triangles that collapse.
void weld(Mesh& m);

}  // namespace ifc::geom
