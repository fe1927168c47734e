#include "tekla/diel/pravidla.hpp"

namespace tekla::diel {

}  // namespace tekla::diel
