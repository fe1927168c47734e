#pragma once
// The closed outer outline of a flat plate taken straight from the lines and
// arcs of one of its views, without any dimension: the points of the outer
// contour (x, y and the signed radius of the piece leaving each point, in
// millimetres, counter-clockwise, the smallest end point at the origin),
// the outline's width and height with arc bulges, and every circle of the
// view as a hole. None when the lines and arcs do not close into one loop.

#include <array>
#include <optional>
#include <vector>

#include "drawing/diery/natocenie.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace flat::plechy {

struct ObrysPlechu {
    std::vector<std::array<double, 3>> body; // (x, y, r) mm, loop order
    double sirka = 0.0, vyska = 0.0;          // extents in x and y, mm
    std::vector<std::array<double, 3>> diery; // (x, y, d) mm
    // The outline drawn turned against the axes: its extents above are the
    // box round it, no size of the plate.
    std::optional<drawing::diery::NatocenieObrysu> natocenie{};
};

// `mierka`: millimetres of the part per drawing unit.
std::optional<ObrysPlechu> obrys_z_prvkov(const plochy::Prvky& prvky, double mierka);

}  // namespace flat::plechy
