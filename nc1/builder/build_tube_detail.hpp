#pragma once
// The internal helpers of nc1/builder/ behind build_tube.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "nc1/builder/build_tube.hpp"

namespace nc1::builder::detail {

// The whole path: the record, or Unsupported.
interpreter::SolidSpec _spec_tube(const nc1::Part& part, const nc1::Header& H, QStringList& warn, const TubeArgs& args);

// With no_bevel: every bevel 0.0, counting the points whose bevel was
// above 0.01; otherwise the points are returned untouched.
void _square(interpreter::Pts& pts, TubeState& st);

}  // namespace nc1::builder::detail
