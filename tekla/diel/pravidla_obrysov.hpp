#pragma once
// Rules of the outline assembly: a web cut-out that continues a flange
// notch through the web, a longitudinal edge over the whole outline, a
// tapered channel flange's rectangle, and the outline's end as the part
// length in a broken view. Real mm. They only answer.

#include <optional>
#include <utility>
#include <vector>

#include "tekla/diel/stav.hpp"

namespace tekla::diel {

// Two positions in real mm within 0.6 are the same place; the margin keeps
// decimal distances of exactly 0.6 (400 − 399.4 is 0.6000000000000227 in
// binary) inside.
inline constexpr double MIESTO = 0.6 + 1e-9;

}  // namespace tekla::diel
