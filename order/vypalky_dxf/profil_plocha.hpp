#pragma once
// One face of a rolled section drawn 1:1 as a flame-cut outline, in NC1 face
// coordinates (x along the part, y across the face): the plate thickness a
// section name stands for, the face that the drawing's width shows, skew
// saw ends of a trapezoid face and flanges cut away by a pocket at an end of
// a web. Every function only returns values and ready-made texts.

#include <optional>
#include <tuple>
#include <utility>

#include <QString>

#include "base/ordered_map.hpp"
#include "drawing/diery/vysledok.hpp"
#include "drawing/rezy/rezy.hpp"

namespace order::vypalky_dxf {

// Flange letter ("u" at y = 0, "o" at y = W) → (x from, x to) of the flange
// left by a web pocket that reaches through the flange thickness.
using RozsahyPasnic = base::OrderedMap<QString, std::pair<double, double>>;

}  // namespace order::vypalky_dxf
