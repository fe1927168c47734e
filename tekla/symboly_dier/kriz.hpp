#pragma once
// Whether a hole group's lines draw a cross mark, for callers that need the
// answer without the rest of the hole-symbol recognizer.

#include <vector>

#include "tekla/tekla_pohlady.hpp"

namespace tekla::symboly_dier {

}  // namespace tekla::symboly_dier
