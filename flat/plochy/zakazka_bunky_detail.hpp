#pragma once
// The internal helpers of flat/plochy/ behind zakazka_bunky.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/plochy/zakazka_bunky.hpp"

namespace flat::plochy {

}  // namespace flat::plochy
