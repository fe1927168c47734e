/*
 * One phase that answers true and reads nothing from the state.
 */
#include "tekla/plech_rozbal_fazy.hpp"

namespace tekla {

bool faza_pohlad_na_plochu(RozbalStav&) { return true; }

}  // namespace tekla
