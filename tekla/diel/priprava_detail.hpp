#pragma once
// The internal helpers of tekla/diel/ behind priprava.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/diel/priprava.hpp"

namespace tekla::diel {

// A view's size for the orientation test (see Rozmery).
std::optional<Rozmery> _rozmery(const Stav& st, const TPohladPtr& tv);

}  // namespace tekla::diel
