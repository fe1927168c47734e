// Builders of their own for bent tubes and folded plates. Until they are
// part of the module, such a part is refused with a clear reason.

#include "nc1/nc1_solid.hpp"

namespace nc1_solid {

Built SolidBuilder::_build_bent_tube() {
    throw BuildError(std::string("bent tube: the bent-tube solid builder is not available in this version"));
}

Built SolidBuilder::_build_bent_plate() {
    throw BuildError(std::string("folded plate: the bent-plate solid builder is not available in this version"));
}

}  // namespace nc1_solid
