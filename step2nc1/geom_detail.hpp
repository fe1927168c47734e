#pragma once
// The internal helpers of step2nc1/ behind geom.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "step2nc1/geom.hpp"

namespace step2nc1 {

// A kernel section edge in the coordinates ((P - org)·u, (P - org)·v),
// traversed in the curve's parameter order. Kernel failures reach the
// caller.
Edge2 _edge_to_2d(const TopoDS_Edge& e, const V3& org, const V3& u, const V3& v);

// The samples of a curve (at least two) as an edge: an arc or circle when a
// circle fits them, a segment when they lie within 0.005 of their chord,
// else a sampled edge.
Edge2 _sampled_edge(Poly samples);

// Algebraic least-squares circle through at least 6 points, accepted only
// when every point lies within tol of it, R <= 50000, r² > 1e-9 and the
// points reach 0.3·R from the first.
std::optional<CircleFit> _fit_circle(std::span<const P2> pts, double tol = 0.012);

// n + 1 points on the circle from the angle of a, n = max(2, ⌊deg(|sweep|) /
// step_deg⌋ + 1).
Poly _arc_pts(const P2& a, const P2& centre, double R, bool ccw, double sweep, double step_deg = 2.0);

// Chains the raw edges into loops in the order of their first edges; edges
// whose p1 matches are appended reversed. A full circle, or an edge other
// than a line whose ends meet within tol, is a loop of its own. A chain is
// tested for closure only once it holds two edges.
std::vector<Loop> _chain(std::span<const Edge2> raw, double tol);
// Fills poly, area, outer and parent, and turns loops into the orientation
// their role asks for.
void _classify(std::vector<Loop>& loops);

}  // namespace step2nc1
