#pragma once
// The internal helpers of flat/plechy/ behind obrys.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/plechy/obrys.hpp"

namespace flat::plechy {

}  // namespace flat::plechy
