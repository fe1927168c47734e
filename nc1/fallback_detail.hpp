#pragma once
// The internal helpers of nc1/ behind fallback.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "nc1/fallback.hpp"

namespace nc1 {

// Offset of a face's top edge against its bottom edge at a skew end:
// tan(angle) * width; 0 for |angle| < 1e-9, |angle| >= 80 or width <= 0.
double _shear(double angle_deg, double width);

}  // namespace nc1
