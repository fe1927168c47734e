#pragma once
// The internal helpers of flat/plochy/ behind zakazka_bunky.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/plochy/zakazka_bunky.hpp"

namespace flat::plochy {

// The cells of model space and of the blocks it inserts, down to two levels,
// in model-space order with an insert's cells at the insert's place. Only
// blocks that hold a TEXT, MTEXT or INSERT are expanded; an entity that
// cannot be read, or an insert that cannot be expanded, gives nothing and
// the walk goes on. The expansion counts against the drawing budget; the
// budget's error (ChybaZlozitosti) reaches the caller.
std::vector<Bunka> _bunky(const dxf::entities::Document& doc);

}  // namespace flat::plochy
