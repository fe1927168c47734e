/*
 * Two phases that report success and leave the state untouched.
 */
#include "tekla/plech_rozbal_fazy.hpp"

namespace tekla {

bool faza_diery_z_hrany(RozbalStav&) { return true; }

bool faza_kontrola_dlzky(RozbalStav&) { return true; }

}  // namespace tekla
