#include "tekla/diel/kontroly.hpp"

namespace tekla::diel {

void kontroly_dier(Stav& st) { (void)st; }

}  // namespace tekla::diel
