#include "flat/plochy/vstupy.hpp"

namespace flat {

const Vstupy& vstupy() {
    static const Vstupy v = vlastne_vstupy();
    return v;
}

}  // namespace flat
