#pragma once
// The internal helpers of drawing/rezy/ behind zarezy.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/rezy/zarezy.hpp"

namespace drawing::rezy {

// The outline without points that repeat the point before them (the first of
// a run survives with its values), without a last point equal to the first,
// and without points in the middle of straight edges (lowest index first,
// never below three points). The surviving points are the given ones.
Obrys _bez_zdvojenych(const Obrys& pts);

// The outline clipped to a ≤ x ≤ b (points on a side count as inside), as
// three-value points: an empty outline when a pass keeps fewer than three
// points, none when a side cuts an arc of the outline.
std::optional<Obrys> _orez_x(const Obrys& pts, double a, double b);

}  // namespace drawing::rezy
