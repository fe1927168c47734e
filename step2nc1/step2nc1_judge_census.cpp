#include "step2nc1/step2nc1_judge.hpp"

#include "base/errors.hpp"

namespace step2nc1::judge {

Census step_census(const TopoDS_Shape&, bool) { throw base::Error(std::string("hole census not available yet")); }
int step_hole_estimate(const TopoDS_Shape&) { throw base::Error(std::string("hole estimate not available yet")); }

}  // namespace step2nc1::judge
