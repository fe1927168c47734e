#pragma once
// The view pass of the interpreter: each view gets its scale, its view model,
// its face and its segment shifts, or is skipped; the usable views end in
// `Stav::pp`.

#include <cstddef>

#include "tekla/diel/stav.hpp"

namespace tekla::diel {

// Runs the view pass; false when the call has ended.
bool prechod_pohladov(Stav& st);

}  // namespace tekla::diel
