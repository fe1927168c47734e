#include "tekla/diel/pohlady.hpp"

namespace tekla::diel {

bool prechod_pohladov(Stav& st) {
    (void)st;
    return true;
}

}  // namespace tekla::diel
