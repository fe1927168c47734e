#pragma once
// The internal helpers of step2nc1/ behind check.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "step2nc1/check.hpp"

namespace step2nc1 {

// One child attempt: both shapes written to a fresh "s2n_bop_" folder of the
// temporary directory (removed in every case), the child started and its
// first "VOL " line read. None on any failure of the child.
std::optional<double> _common_isolated(const TopoDS_Shape& s_in, const TopoDS_Shape& s_out, double fz,
                                       const BopChild& child = {});

}  // namespace step2nc1
