#pragma once
// Set-up of the hole phases: shifts completed from aligned views, flange hole
// marks seen edge-on, and the collections the per-view pass fills.

#include <cstddef>

#include "tekla/diel/stav.hpp"

namespace tekla::diel {

// Runs the set-up once per part, after the view pass.
void priprava_dier(Stav& st);

}  // namespace tekla::diel
