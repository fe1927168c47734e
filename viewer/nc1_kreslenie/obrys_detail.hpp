#pragma once
// The internal helpers of viewer/nc1_kreslenie/ behind obrys.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "viewer/nc1_kreslenie/obrys.hpp"

namespace viewer::nc1_kreslenie {

// The points of the segment A -> B with signed radius r, without A, the last
// one exactly at B: B alone for a straight segment (see obluk_segmentu);
// else n points along the arc.
std::vector<Point2> _obluk_body(double ax, double ay, double bx, double by, double r, int n = 16);

// The bevel lines of a contour for the plate thickness t: each row's
// further columns are read as (angle, depth from the far side) pairs for
// the straight edge from that row to the next; arcs give none.
std::vector<UkosCiara> _ukos_ciary(const Contour& c, double t);

// The name of a tapped hole: "M16", "M16 LH", "G1/2", ...
QString _nazov_zavitu(double d, bool lavy);

}  // namespace viewer::nc1_kreslenie
