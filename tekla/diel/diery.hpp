#pragma once
// The holes of one usable view: hole records from circles and crosses, ovals,
// countersink and thread marks, diameters against the hole marks.

#include <cstddef>

#include "tekla/diel/stav.hpp"

namespace tekla::diel {

// Runs the hole phases for usable view i.
void diery_pohladu(Stav& st, std::size_t i);

}  // namespace tekla::diel
