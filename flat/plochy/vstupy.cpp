/*
 * Builds the driver's table on the first call and hands out that one.
 */
#include "flat/plochy/vstupy.hpp"

namespace flat::plochy {

const Vstupy& vstupy() {
    static const Vstupy v = vlastne_vstupy();
    return v;
}

}  // namespace flat::plochy
