#pragma once
// The internal helpers of flat/advance/ behind zostava.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/advance/zostava.hpp"

namespace flat::advance {

// Rows from the top: (the y of the row's first text, its texts by x). A text
// joins the open row when it lies less than `tol` from the row's y.
std::vector<std::pair<double, plochy::Texty>> _riadky(const plochy::Texty& tx, double tol = 1.0);

}  // namespace flat::advance
