#pragma once
// The internal helpers of nc1/ behind bend.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "nc1/bend.hpp"

namespace nc1 {

// One reading of the rows on the developed length L: D is the section size
// whose half is the mitre radius (tube diameter, plate thickness), r_add is
// added to every row radius for the radius of the centre line. The path's
// notes are the layout's notes.
BendPath _layout(double L, double D, const std::vector<std::vector<double>>& rows_raw, double r_add);

}  // namespace nc1
