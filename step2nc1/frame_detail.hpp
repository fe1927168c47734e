#pragma once
// The internal helpers of step2nc1/ behind frame.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "step2nc1/frame.hpp"

namespace step2nc1 {

// (X × Y)·Z > 0.
bool _right(const V3& X, const V3& Y, const V3& Z);

}  // namespace step2nc1
