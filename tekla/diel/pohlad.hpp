#pragma once
// The per-view pass of the interpreter over one usable view: hole symbols and
// the view map, flange identity, web cut-outs, end shapes and edges, the
// per-view cut record and the flange-view phases.

#include <cstddef>

#include "tekla/diel/stav.hpp"

namespace tekla::diel {

// Runs the view phases for usable view i; false: skip the rest of view i.
bool pohlad_po_pohlade(Stav& st, std::size_t i);

}  // namespace tekla::diel
