/*
 * One phase returning true, with its state argument left unread.
 */
#include "tekla/plech_rozbal_fazy.hpp"

namespace tekla {

bool faza_ka(RozbalStav&) { return true; }

}  // namespace tekla
