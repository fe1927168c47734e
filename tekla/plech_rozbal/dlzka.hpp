#pragma once
// Bend records of a plate bent across its length, carried over from the
// unfolder's run on the turned or on the unturned views.

#include <vector>

#include "drawing/diery/vysledok.hpp"

namespace tekla::plech_rozbal {

}  // namespace tekla::plech_rozbal
