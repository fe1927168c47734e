#pragma once
// The internal helpers of flat/plechy/ behind obrys.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/plechy/obrys.hpp"

namespace flat::plechy {

// `mierka`: millimetres of the part per drawing unit.
std::optional<ObrysPlechu> _obrys_z_prvkov(const plochy::Prvky& prvky, double mierka);

}  // namespace flat::plechy
