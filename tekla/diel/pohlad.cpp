#include "tekla/diel/pohlad.hpp"

namespace tekla::diel {

bool pohlad_po_pohlade(Stav& st, std::size_t i) {
    (void)st;
    (void)i;
    return true;
}

}  // namespace tekla::diel
