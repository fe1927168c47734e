#include "tekla/diel/priprava.hpp"

namespace tekla::diel {

bool priprava(Stav& st) {
    (void)st;
    return true;
}

}  // namespace tekla::diel
