#pragma once
// The drawing converter's reader table with every reader this build has:
// the readers of the lower folders (HiCAD, Bocad, Tekla, flat drawings), the finishing services
// they bring and the mirrored twins of the parts they read. This folder is the highest of the converter, so it may include
// every reader; each reader that lands is connected here, and every entry
// that converts drawings takes its table from here. A reader that is still
// missing stays an empty hook, and the driver says so on the drawings that
// would need it.

#include "drawing/diery/prevod.hpp"

namespace order {

// The complete reader table of this build.
dxf_diery::Citacky uplne_citacky();

// Connects this folder's services to the flat-drawing reader's neighbour
// table: the scale from a drawn section or the views' heights, the drawing
// part tables and the parts lists. Called once by a program before it
// converts drawings (the table is the process's).
void pripoj_k_plochym();

}  // namespace order
