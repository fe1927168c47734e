#pragma once
// The internal helpers of tekla/ behind profil_rezu.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/profil_rezu.hpp"

namespace tekla::profil_rezu {

// Splits every line at the end points of all lines lying inside it (closer
// than tol to its line, strictly between its ends); pieces not longer than
// tol are dropped. Pieces keep their line's direction and the list order.
// The end points sit in a grid, so each line meets only the points near it.
// With `praca` the work done is added to it, and the splitting stops with
// an empty list once the sum passes PRACA_REZU.
std::vector<Usek> _rozdel_t(const std::vector<Usek>& segs, double tol, long long* praca = nullptr);

}  // namespace tekla::profil_rezu
