#pragma once
// The conversion driver's hooks for Tekla drawings that reached us through
// DWG: anonymous blocks renamed before the Tekla test, exploded sheets that
// give parts-list records when no reader finds a part, and the CAD origin
// that the HiCAD test asks.

#include "drawing/prevod/prevod.hpp"

namespace tekla {

// Sets the exploded-sheet reader among the special readers of a drawing
// without parts.
void pripoj_diagnozu(drawing::prevod::DiagnozaSluzby& s);

// Sets `je_anonym`, `pomenuj` and `je_hicad` (with the table's Bocad test,
// which must be in place before).
void pripoj_dwg(drawing::prevod::Citacky& c);

}  // namespace tekla
