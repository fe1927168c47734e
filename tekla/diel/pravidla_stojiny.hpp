#pragma once
// Rules of the web view of an I or U section: which pieces of a web edge
// continue each other across a view break, and the pieces and gaps of the
// outer lines (the flanges seen edge-on). Drawn units throughout; they only
// answer, the phase adds the segments and writes the messages.

#include <utility>
#include <vector>

#include "tekla/tekla_pohlady.hpp"

namespace tekla::diel {

}  // namespace tekla::diel
