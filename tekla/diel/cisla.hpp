#pragma once
// Numbers as the interpreter's messages print them (general format with six
// significant digits unless a message asks for another precision, fixed
// decimals rounded half to even on the stored value).

#include <QString>

#include "base/py/pynum.hpp"
#include "base/text.hpp"

namespace tekla::diel {

inline QString g(double x, int presnost = 6) { return base::py::qfmt_g(x, presnost); }
inline QString f(double x, int desatinne) { return base::py::qfmt_f(x, desatinne); }

}  // namespace tekla::diel
