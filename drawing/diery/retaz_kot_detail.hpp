#pragma once
// The internal helpers of drawing/diery/ behind retaz_kot.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/diery/retaz_kot.hpp"

namespace drawing::diery {

// The contradiction message: "x≈{v:g}: kóty si odporujú viac, než dovolí
// zaokrúhlenie (o {rozdiel:.2f} mm)".
QString _text_rozporu(double v, double rozdiel);

}  // namespace drawing::diery
