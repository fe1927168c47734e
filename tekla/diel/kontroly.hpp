#pragma once
// Part-wide hole and notch checks, once after the per-view pass.

#include <cstddef>

#include "tekla/diel/stav.hpp"

namespace tekla::diel {

// Runs the checks.
void kontroly_dier(Stav& st);

}  // namespace tekla::diel
