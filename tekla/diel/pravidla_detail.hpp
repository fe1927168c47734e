#pragma once
// The internal helpers of tekla/diel/ behind pravidla.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/diel/pravidla.hpp"

namespace tekla::diel {

// The view shows a solid outline: some line of `segs` is solid or it has an arc.
bool _ma_obrys(const TPohlad& tv);

// Two view models show the same segments along the part (same count, scale,
// ends and breaks, directly or from each one's left end).
bool _zarovnane(const Pohlad11& p1, const Pohlad11& p2);

// Flange f is cut through at both xa and xb (within 0.6 mm each).
bool _prerusena(const Stav& st, const QString& f, double xa, double xb);

}  // namespace tekla::diel
