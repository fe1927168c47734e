#pragma once
// Feature edges and circles of triangle meshes. IFC geometry arrives as
// triangles only, without the exact curves of a B-rep; the edge lines drawn
// over every part and the circles of holes and round outlines are derived
// from the triangles: boundary edges, edges where two faces turn by more
// than a threshold angle, edges shared by three or more faces, and the
// closed loops among them that are circles within a tolerance.
//
// Vertices are three doubles per vertex, triangles three indices per
// triangle (winding gives the face normal by the right-hand rule).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "viewer/model3d/model3d.hpp"

namespace viewer::model3d {

using Hrana = std::array<std::int64_t, 2>;  // vertex indices i <= j

// The feature edges of a mesh, each undirected edge once: first the boundary
// edges (one face), then the sharp ones (exactly two faces whose unit
// normals have a dot product below cos(ang_thresh_deg), strictly; a zero-area
// face has the zero normal), then the non-manifold ones (three faces or
// more); each block in ascending (i, j) order. Throws IndexError for a face
// index outside the vertices.
std::vector<Hrana> ifc_mesh_edges(const std::vector<double>& verts, const std::vector<std::int64_t>& faces,
                                  double ang_thresh_deg = 30.0);

// A circle fitted to points by least squares in their best-fit plane (the
// algebraic fit): centre, unit normal (the direction of least spread, of
// either sign) and radius. Absent for fewer than 3 points, non-finite
// points, or no positive squared radius.
struct KruhFit {
    Vec3 stred{0.0, 0.0, 0.0};
    Vec3 normala{0.0, 0.0, 0.0};
    double r = 0.0;
};
std::optional<KruhFit> fit_circle_3d(const std::vector<Vec3>& pts);

// The circles among the closed loops of the edge graph: every connected
// component in which each vertex has exactly two edge ends and that has at
// least min_points vertices is walked in order and fitted; it is kept when
// every point lies within max(r * tol_ratio, min_tol) of the circle
// (distance to the centre minus the radius, strictly). In the order the
// loops are found, as [cx, cy, cz, nx, ny, nz, r].
std::vector<Kruh> find_circles(const std::vector<Hrana>& edges, const std::vector<double>& verts, int min_points = 8,
                               double tol_ratio = 0.01, double min_tol = 0.0002);

}  // namespace viewer::model3d
