#pragma once
// The part table of a Kiblo drawing against the part read from its views: a
// one-row table gives the plate's sizes and thickness or the section's
// length, and a record read from the drawing that disagrees gets an error,
// never a silent pick of either.

#include <vector>

#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace flat::plochy {

// Compares the one record of `rs` (when it has no error yet) with the Kiblo
// table of the description `hl`; returns `rs` with the error added.
std::vector<drawing::diery::Vysledok> _over_tabulku_kiblo(std::vector<drawing::diery::Vysledok> rs, const Hlavicka& hl);

}  // namespace flat::plochy
