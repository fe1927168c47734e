#pragma once
// Contours: hollow-section cut-outs, the cut evaluation, notches, narrowing,
// openings, and the length at the end of the outline.

#include <cstddef>

#include "tekla/diel/stav.hpp"

namespace tekla::diel {

// Runs the contour phases and the last step.
void obrysy(Stav& st);

}  // namespace tekla::diel
