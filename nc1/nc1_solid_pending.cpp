// The folded plate's builder of its own. Until it is part of the module,
// such a part is refused with a clear reason.

#include "nc1/nc1_solid.hpp"

namespace nc1_solid {

Built SolidBuilder::_build_bent_plate() {
    throw BuildError(std::string("folded plate: the bent-plate solid builder is not available in this version"));
}

}  // namespace nc1_solid
