#pragma once
// Fast tessellation of planar, cylindrical and swept faces, and vertex welding.

#include <functional>
#include <vector>

#include <TopoDS_Face.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Pln.hxx>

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

// The loops of a planar face as the planar faces are meshed here: each
// wire's points in order (each edge from its first vertex, divided within
// the deflections as fast_tessellate divides it, without its last point),
// with their coordinates in the face's plane, the outer wire's indices and
// each hole's. False when the face is not planar or a wire gives fewer than
// two points.
struct PlaneFaceLoops {
    gp_Pln plane;
    std::vector<gp_Pnt> pts;
    std::vector<P2> uv;
    std::vector<int> outer;
    std::vector<std::vector<int>> holes;
};
bool plane_face_loops(const TopoDS_Face& f, double linear, double angular, PlaneFaceLoops& out);

// The largest tolerance of a face's vertices.
double vertex_tolerance(const TopoDS_Face& f);

// Merges vertices with equal coordinates and drops triangles that collapse.
void weld(Mesh& m);

// Appends `part`'s points and triangles to `out`.
void append_mesh(const Mesh& part, Mesh& out);

}  // namespace ifc::geom
