#pragma once
// The internal helpers of drawing/ behind dwg_vstup.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/dwg_vstup.hpp"

namespace drawing::dwg_vstup {

// True when the named module can be loaded; false when it is missing.
bool _da_sa_importovat(const QString& modul);

}  // namespace drawing::dwg_vstup
