#pragma once
// The internal helpers of tekla/symboly_dier/ behind kriz.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/symboly_dier/kriz.hpp"

namespace tekla::symboly_dier {

// Some four-armed cross or plus sign among the lines (`_krize`, `_plus_krize`).
bool _kresli_kriz(const std::vector<Usecka>& ciary);

}  // namespace tekla::symboly_dier
