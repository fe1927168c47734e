#pragma once
// Part-wide preparation of the interpreter: shortcuts by section code, one
// complete view set, the length from a whole-view dimension, the orientation,
// broken and bent views unfolded, width and length against the parts list.

#include <cstddef>

#include "tekla/diel/stav.hpp"

namespace tekla::diel {

// Runs the preparation; false when the call has ended (the record is final).
bool priprava(Stav& st);

}  // namespace tekla::diel
