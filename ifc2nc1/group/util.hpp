#pragma once
// Small helpers shared by the per-mark conversion's sources (not part of the
// converter's interface).

#include <array>
#include <cmath>
#include <exception>
#include <new>
#include <optional>

#include <QString>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"

#include <Standard_Failure.hxx>

namespace ifc2nc1::group {

// "+1.23" / "-0.40"; "none" for a missing value.
inline QString signed2(std::optional<double> v) {
    if (!v) return QStringLiteral("none");
    const std::string s = base::py::fmt_f(*v, 2);
    return QString::fromStdString(!s.empty() && s[0] == '-' ? s : "+" + s);
}
inline QString fixed(std::optional<double> v, int decimals) {
    if (!v) return QStringLiteral("none");
    return base::py::qfmt_f(*v, decimals);
}

}  // namespace ifc2nc1::group
