#pragma once
// The internal helpers of step2nc1/ behind cmp.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "step2nc1/cmp.hpp"

namespace step2nc1 {

// Upper case, x and × as "*", only A-Z 0-9 . * kept.
QString _clean(const QString& name);

bool _close(double x, double y, double tol = same::STATED_DEG);

}  // namespace step2nc1
