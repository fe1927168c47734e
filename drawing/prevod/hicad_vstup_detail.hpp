#pragma once
// The internal helpers of drawing/prevod/ behind hicad_vstup.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/prevod/hicad_vstup.hpp"

namespace drawing::prevod {

// The part records of a HiCAD drawing, in parts-list order; empty for a
// drawing without HiCAD views. Errors of the drawing input pass.
std::vector<Vysledok> _spracuj_hicad(const QString& path, dxf::entities::Document& doc);

}  // namespace drawing::prevod
