/*
 * A single phase that answers true without touching its state.
 */
#include "tekla/plech_rozbal_fazy.hpp"

namespace tekla {

bool faza_ohyby_napriec(RozbalStav&) { return true; }

}  // namespace tekla
