#pragma once
// The turn of a view's outline against the drawing's axes, asked of the
// view's edges (drawing/diery/natocenie.hpp says when an outline is turned).

#include <optional>

#include "drawing/diery/natocenie.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace flat::plochy {

// The view's visible lines, arcs and curve chords, taken at `mierka`
// millimetres per drawing unit. A view holding a curve the reading did not
// recognise has no outline to ask: none.
std::optional<drawing::diery::NatocenieObrysu> natocenie_prvkov(const Prvky& prvky, double mierka);

}  // namespace flat::plochy
