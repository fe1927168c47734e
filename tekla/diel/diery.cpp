#include "tekla/diel/diery.hpp"

namespace tekla::diel {

void diery_pohladu(Stav& st, std::size_t i) {
    (void)st;
    (void)i;
}

}  // namespace tekla::diel
