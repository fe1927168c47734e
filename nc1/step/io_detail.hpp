#pragma once
// The internal helpers of nc1/step/ behind io.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "nc1/step/io.hpp"

namespace nc1::step {

// The closed polygon of a contour with arcs as chords every step_deg
// degrees (at least two chords an arc); end points not repeated.
std::vector<nc1::interpreter::XY> _arc_poly(const nc1::interpreter::Pts& body, double step_deg = 2.0);
// The capsule a slot cuts (clockwise seen from +z), or none for a zero
// extension.
std::optional<std::vector<TopoDS_Edge>> _slot_face_edges(double x, double y, double dx, double dy, double d);

}  // namespace nc1::step
