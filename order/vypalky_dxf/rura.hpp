#pragma once
// Unrolled round-tube shells in a flame-cutting file: x along the tube's
// axis, y around its outer circumference. A plane end cut leaves one period
// of a sine over the circumference; the ends are fitted, so that a sparsely
// sampled skew end still gives the tube's full length and its cut angles.
// The drawn curve is the cut on the inner radius; its amplitude is scaled
// to the outer surface for the length.

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "order/vypalky_dxf/vypalky_dxf.hpp"

namespace order::vypalky_dxf {

}  // namespace order::vypalky_dxf
