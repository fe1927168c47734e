#include "tekla/diel/znacky.hpp"

namespace tekla::diel {

void priprava_dier(Stav& st) { (void)st; }

}  // namespace tekla::diel
