/*
 * Two phases that let processing continue and change no state.
 */
#include "tekla/plech_rozbal_fazy.hpp"

namespace tekla {

bool faza_hranice_ohybov(RozbalStav&) { return true; }

bool faza_obrys_a_diery(RozbalStav&) { return true; }

}  // namespace tekla
