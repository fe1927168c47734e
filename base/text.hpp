#pragma once
// Text between std::string, C strings and QString, in one place. Our
// std::string and const char* texts are UTF-8; number text keeps the
// formatting of base/py/pynum. A literal that is only wrapped into a QString is
// written as Qt's u"…"_s (with `using namespace Qt::StringLiterals;` inside a
// function or a namespace block), not through these helpers.

#include <string>

#include <QString>

#include "base/py/pynum.hpp"

namespace base {

inline QString to_q(const std::string& s) { return QString::fromStdString(s); }
inline QString to_q(const char* s) { return QString::fromUtf8(s); }
inline std::string to_std(const QString& s) { return s.toStdString(); }

}  // namespace base

namespace base::py {

// fmt_g / fmt_f as a QString.
inline QString qfmt_g(double x, int precision = 6, bool alternate = false) {
    return QString::fromStdString(fmt_g(x, precision, alternate));
}
inline QString qfmt_f(double x, int decimals = 6) { return QString::fromStdString(fmt_f(x, decimals)); }

}  // namespace base::py
