#pragma once
// Shared pieces of the specification builder's stages: number texts in the
// formats of the warning lines, and the working state of one build.

#include <QString>

#include "base/pyformat.hpp"
#include "base/pynum.hpp"

namespace nc1_spec::build {

// {v:g}
inline QString g(double x) { return QString::fromStdString(base::py::fmt_g(x)); }
// {v:.Nf}
inline QString fixed(double x, int decimals) { return QString::fromStdString(base::py::fmt_f(x, decimals)); }
// Any other format specification ("+.2f", "+.1f").
inline QString fmt(double x, const char* spec) { return base::py::format(base::py::Value(x), spec); }
// {v} of a count.
inline QString n(long long v) { return QString::number(v); }

}  // namespace nc1_spec::build
