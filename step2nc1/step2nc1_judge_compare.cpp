#include "step2nc1/step2nc1_judge.hpp"

namespace step2nc1::judge {

Comparison compare_one(const Result&, const TopoDS_Shape&, const QString&) { return {}; }

}  // namespace step2nc1::judge
