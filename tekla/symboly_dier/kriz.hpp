#pragma once
// Whether a hole group's lines draw a cross mark, for callers that need the
// answer without the rest of the hole-symbol recognizer.

#include <vector>

#include "tekla/tekla_pohlady.hpp"

namespace tekla::symboly_dier {

// Some four-armed cross or plus sign among the lines (`_krize`, `_plus_krize`).
bool _kresli_kriz(const std::vector<Usecka>& ciary);

}  // namespace tekla::symboly_dier
