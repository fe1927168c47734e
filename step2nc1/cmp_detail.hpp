#pragma once
// The internal helpers of step2nc1/ behind cmp.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "step2nc1/cmp.hpp"

namespace step2nc1 {

// Upper case, x and × as "*", only A-Z 0-9 . * kept.
QString _clean(const QString& name);

bool _close(double x, double y, double tol = TOL_ANG);

// Distance from the nearer end; of a plate also from the nearer long edge,
// the smaller first.
std::vector<double> _hole_key(const NcHole& h, double L, double W, bool plate);

}  // namespace step2nc1
