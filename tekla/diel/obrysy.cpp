#include "tekla/diel/obrysy.hpp"

namespace tekla::diel {

void obrysy(Stav& st) { (void)st; }

}  // namespace tekla::diel
