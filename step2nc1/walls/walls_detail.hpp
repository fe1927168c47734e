#pragma once
// The internal helpers of step2nc1/walls/ behind walls.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "step2nc1/walls/walls.hpp"

namespace step2nc1::walls {

// (a, b, c) / hypot(a, b); a line without a normal is a base::ValueError.
Line _norm_line(double a, double b, double c);
// The point of the circle on the line nearest to p; the foot of p on the
// line when they do not meet.
P2 _line_circle(const Line& line, const Circ& circ, const P2& p);
double _dist(const P2& p, const P2& q);
bool _round_tip(const Edge2& e, const FaceRec* rec, const WallCtx& ctx);
bool _is_corner_cyl(const Edge2& e, const FaceRec* rec);
bool _spans_strip(const Edge2& e, const WallCtx& ctx);

// The intersection of two lines, none when parallel (|det| < 1e-7).
std::optional<P2> _inter(const Line& l1, const Line& l2);
// The foot of the perpendicular from p on the line.
P2 _closest(const Line& line, const P2& p);

double _chord(const EdgeInfo& i);
P2 _mid(const Edge2& e);
double _line_off(const Line& line, const P2& p);
std::optional<Line> _chord_line(const Edge2& e);
bool _mergeable(const EdgeInfo& a, const EdgeInfo& b);
EdgeInfo _merge_pair(const EdgeInfo& a, const EdgeInfo& b);
bool _is_bump(const Edge2& a, const Edge2& b, const Edge2& c);
P2 _junction(const EdgeInfo& a, const EdgeInfo& b, const P2& p, double lim = 1e9);
std::optional<P2> _arc_hit(const Circ& circ, const Line& line, const P2& p);
std::array<double, 2> _edge_rb(const EdgeInfo& info);

// (cx, cs, R) when the loop is one full circle.
std::optional<std::array<double, 3>> _circle_of_loop(const Loop& loop);
double _cross2(const P2& a, const P2& b);
// A stadium: two half circles of one radius turning with the loop, joined
// by two parallel straight edges one diameter apart.
std::optional<Slot> _slot_of_loop(const Loop& loop);

bool _vert(const Edge2& e, double from_level, double to_level, double tol = 0.05);
bool _horizontal_at(const Edge2& e, double level, double tol = 0.05);

// The depths of a wall's three hole cuts below its face: near the face,
// the middle, near the far face.
std::array<double, 3> _hole_depths(double t);

// Appends to ins every full circle of the supplement cut (closed, inner,
// more than 0.5 mm², one "C" edge) that no loop of ins already shows:
// centroid within 0.6 mm in x and in s and area within 25 %.
void _supplement_circles(std::vector<Loop>& ins, const std::vector<Loop>& cut);

// One inner loop of a wall: a faceted round hole (with a NOTE), a slot, an
// IK of three rows or more, or nothing (a full circle, read by the round
// hole reader; a loop of another wall, with a NOTE).
void _hole_or_ik(const Loop& lp, const WallCtx& ctx, FaceData& fd, PartData& pd);
// (cx, cs, circumradius) of a loop of ten or more straight edges that is a
// regular polygon (vertex distances and side lengths within their bounds).
std::optional<std::array<double, 3>> _polygon_circle(const Loop& lp);

// The inner loops of a cut that are full circles on faces of this wall.
std::vector<CircleHole> _circles(const std::vector<Loop>& loops, const WallCtx& ctx);
// Inside an outer loop of the cut and inside none of its holes.
bool _in_material(const std::vector<Loop>& loops, const P2& p);
// Matches the circles of the three cuts (centres closer than 0.15 mm) and
// writes one hole per group: through, countersunk, blind from either side
// or plain, with an APPROX warning for every approximation.
void _round_holes(const std::vector<CircleHole>& ca, const std::vector<CircleHole>& cm,
                  const std::vector<CircleHole>& cb, const WallCtx& ctx, const std::array<double, 3>& depths,
                  PartData& pd);
// The depth below the face of the flat bottom of a blind hole: the last
// plane face in census order that fits the hole's disc.
std::optional<double> _bottom_depth(const WallCtx& ctx, const P2& centre, double R);
// The depth below its open face (the near face, or the far one
// `from_back`) of the flat ring where a countersink's cone (radius R0 at
// the face, narrowing by tan_a a mm of depth) meets a narrower bore of
// radius r_bore: a plane face of the wall's direction around the centre
// whose area is the ring's there. None when no face is such a ring.
std::optional<double> _ring_depth(const WallCtx& ctx, const P2& centre, double R0, double tan_a, double r_bore,
                                  bool from_back);
// A countersink open at the near (key 'a') or far ('b') cut: one hole,
// countersunk or plain with an APPROX warning.
void _countersink(const WallCtx& ctx, const CircleGroup& g, char key, double r_open, std::optional<double> rm,
                  double r_far, double ta, double tm, double tb, const P2& c, PartData& pd, bool back);
// Through holes that no cut showed: cylinder faces of one axis normal to
// the wall covering its thickness that no hole, slot or IK of the wall
// explains; each with a NOTE.
void _missed_cylinder_holes(const WallCtx& ctx, PartData& pd, FaceData& fd);

// The line through a and b, its normal the left normal of a -> b; none
// when they are less than 1e-9 apart.
std::optional<Line> _line_of(const P2& a, const P2& b);
// The outline with every corner relief (a run of arcs of one circle
// sweeping 200° to 340° between two straight edges that meet at its centre)
// replaced by the sharp corner, and the discs in run order; none when no
// relief is found.
std::optional<std::pair<Rows, std::vector<Disc>>> _relief_polygon(const Rows& ak);

// The station fractions of the defect check: nst evenly spaced, then six
// pairs near both ends.
std::vector<double> _defect_fractions(int nst);

}  // namespace step2nc1::walls
