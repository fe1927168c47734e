#pragma once
// The internal helpers of flat/plochy/ behind kiblo.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/plochy/kiblo.hpp"

namespace flat::plochy {

// Compares the one record of `rs` (when it has no error yet) with the Kiblo
// table of the description `hl`; returns `rs` with the error added.
std::vector<drawing::diery::Vysledok> _over_tabulku_kiblo(std::vector<drawing::diery::Vysledok> rs, const Hlavicka& hl);

}  // namespace flat::plochy
