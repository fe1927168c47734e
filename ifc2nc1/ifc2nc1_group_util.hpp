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
#include "base/pynum.hpp"

namespace ifc2nc1 {

// "+1.23" / "-0.40"; "none" for a missing value.
inline QString signed2(std::optional<double> v) {
    if (!v) return QStringLiteral("none");
    const std::string s = base::py::fmt_f(*v, 2);
    return QString::fromStdString(!s.empty() && s[0] == '-' ? s : "+" + s);
}
inline QString fixed(std::optional<double> v, int decimals) {
    if (!v) return QStringLiteral("none");
    return QString::fromStdString(base::py::fmt_f(*v, decimals));
}

// The type name of a failure as the notes print it.
inline QString type_name_of(const std::exception& e) {
    if (auto* be = dynamic_cast<const base::Error*>(&e)) return QString::fromStdString(be->type_name());
    if (dynamic_cast<const std::bad_alloc*>(&e)) return QStringLiteral("MemoryError");
    return QStringLiteral("RuntimeError");
}
inline QString message_of(const std::exception& e) {
    if (auto* be = dynamic_cast<const base::Error*>(&e)) return be->reason();
    return QString::fromUtf8(e.what());
}

}  // namespace ifc2nc1
