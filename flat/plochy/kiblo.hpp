#pragma once
// The part table of a Kiblo drawing against the part read from its views: a
// one-row table gives the plate's sizes and thickness or the section's
// length, and a record read from the drawing that disagrees gets an error,
// never a silent pick of either.

#include <vector>

#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace flat::plochy {

}  // namespace flat::plochy
