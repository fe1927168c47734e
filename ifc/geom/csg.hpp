#pragma once
// Differences of closed triangle meshes by binary space partitioning, for
// shapes that are only to be drawn (see csg.cpp).

#include <cstddef>

#include "ifc/geometry.hpp"

namespace ifc::geom {

// The volume a closed mesh encloses (negative when it is turned inside out).
double mesh_volume(const Mesh& m);

// The area of a mesh's triangles.
double mesh_area(const Mesh& m);

// `a` minus `b` (and, when `common` is given, `a` and `b` in common there):
// points within `eps` of a plane count as on it. False, leaving `out` as it
// was, when the pieces would outgrow `most_polygons` (work that grows far
// beyond the operands' size is left to the kernel).
bool mesh_difference(const Mesh& a, const Mesh& b, double eps, size_t most_polygons, Mesh& out, Mesh* common = nullptr);

// Whether a mesh closes: the areas of its triangles, each along its normal,
// add up to nothing (within `rel` of their total size); a surface with a gap
// does not.
bool mesh_closes(const Mesh& m, double rel);

// The number of pieces of a mesh that share no point (points within about
// `eps` of one another counted as one): never fewer than the mesh has, but
// more where pieces meet only where a point of one lies on an edge of the
// other.
size_t mesh_pieces(const Mesh& m, double eps);

// Makes the triangles of a difference one surface, as a mesh is drawn and
// its edges found: points within `eps` of one another merged, every point
// that lies on another triangle's side made a corner of that triangle (the
// triangle divided anew), triangles no wider than `eps` dropped. False when
// the result is not a closed surface whose every side joins two triangles
// turned alike, or the work would grow beyond a few times the mesh's size.
bool conform_mesh(Mesh& m, double eps);

}  // namespace ifc::geom
