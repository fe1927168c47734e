#pragma once
// Three small judgements about a flame-cut part: the net area of a
// flame-cut file on disk (its one outline less the openings of the first
// level), the holes a part sheet describes that the file does not burn, and
// the first sign that an unrolled blank carries bends the drawing does not
// show. Lengths in mm, areas in mm².

#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "order/vypalky_dxf/vypalky_dxf.hpp"

namespace order::vypalky_dxf {

// A described hole: (diameter or slot width, total slot length or 0).
using PopisDiery = std::pair<double, double>;

}  // namespace order::vypalky_dxf
