#pragma once
// The interpreter's local rules over its working state: drawn-to-real x of a
// view, the places no dimension fixes, flange marks, aligned views and the
// outside tests. The rules only answer; every message is written by the
// phase that calls them.

#include "tekla/diel/stav.hpp"

namespace tekla::diel {

}  // namespace tekla::diel
