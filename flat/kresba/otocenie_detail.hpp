#pragma once
// The internal helpers of flat/kresba/ behind otocenie.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/kresba/otocenie.hpp"

namespace flat::kresba {

// The deviation of a direction from the nearest multiple of 90°, in
// [−45, 45): 90.0022 and 180.0022 give 0.0022, 359.998 gives −0.002.
double _odchylka(double uhol);
// A deviation that may be a turn of the whole drawing: 1e-6 < |d| < 0.5.
bool _mala_odchylka(double d);

}  // namespace flat::kresba
