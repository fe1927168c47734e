/*
 * Two phases that both return true, neither reading the state.
 */
#include "tekla/plech_rozbal_fazy.hpp"

namespace tekla {

bool faza_cele_ramena(RozbalStav&) { return true; }

bool faza_konce(RozbalStav&) { return true; }

}  // namespace tekla
