#pragma once
// The internal helpers of step2nc1/unroll/ behind unroll.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "step2nc1/unroll/unroll.hpp"

namespace step2nc1::unroll {

// The edge's curve from its first parameter to its last: quasi-uniform
// deflection sampling, or 17 even parameter steps when that gives fewer
// than two points.
Pts _edge_points(const TopoDS_Edge& edge, double defl);
// The loop record of a closed loop about the axis at z = zc.
LoopRec _loop_record(Pts loop, double zc);

// Whether every point of the loop lies within tol (strictly) of the radius
// of one radial hole about that hole's axis line.
bool _is_radial_hole(const LoopRec& lp, const std::vector<tube::RadialHole>& radial, double zc, double tol = 0.06);
// The outline of a cut-out loop as a clockwise polygon in (x, s), its mean
// angle in [0, 2 pi) (s may leave [0, P] for a cut-out across the seam);
// none when fewer than 3 points remain after merging at 0.005 mm.
std::optional<Poly> _hole_polygon(const LoopRec& lp, double R);
// The points without repeats: a point within tol of the last kept one in
// both coordinates (strictly) is skipped, and a last point that repeats the
// first is dropped once.
Poly _dedupe(const Poly& pts, double tol = 0.0001);
// The closed polygon without points that lie within tol of the segment
// between their neighbours (passes while more than 4 points remain; the
// first point is never dropped).
Poly _drop_collinear(const Poly& pts, double tol = 0.004);

// A bore loop developed with the outer radius R: its N points with s = R th
// shifted by -P, 0 and +P (3N points, in that order).
Poly _inner_dev(const LoopRec& loop, double R);
// ds reduced into [-P/2, P/2).
double _wrap(double ds, double P);

// The offset along the normal sign nrm of the nearest axial piece that
// covers 0.7 of the edge's x extent (the edge widened by 1 at both ends)
// and lies within [dmin, dmax]; none when no piece does.
std::optional<double> _axial_line(const Segs& segs, const P2& a, const P2& b, double nrm, double P, double dmin,
                                  double dmax);
// The bevel (<= 0) of an axial AK edge: negative only for a parallel-plate
// cut, an inner axial line at least 0.02 behind it.
double _axial_bevel(const P2& a, const P2& b, const Segs& segs, double t, double P);
// One bevel per AK vertex (its edge to the next) from the developed bore
// end loops; all 0 without them.
std::vector<double> _bevels(const Poly& ak, const std::vector<Poly>& inner_dev, double t, double P);
// The bevels of the axial sides of a clockwise IK cut by parallel plates;
// a bevelled side moves onto its inner line. Edits ik in place; leaves it
// radial when its sides do not fit the reading rule (the widest offset
// opens into the cut-out, every other one out of it).
void _ik_axial_bevels(walls::Rows& ik, const Segs& segs, double t, double P);

}  // namespace step2nc1::unroll
