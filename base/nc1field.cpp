#include "base/nc1field.hpp"

#include <cmath>

#include "base/errors.hpp"
#include "base/marks.hpp"
#include "base/py/pynum.hpp"

namespace base {
namespace {

QString latin(const std::string& s) { return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size())); }

QString right(const QString& s, int w) { return s.size() >= w ? s : QString(w - s.size(), QLatin1Char(' ')) + s; }

void finite(double v) {
    if (!std::isfinite(v)) throw ValueError(QStringLiteral("NC1 field: %1 is no number").arg(latin(py::repr(v))));
}

}  // namespace

QString nc1_field(double v, int w, int d, const QString& suf) {
    finite(v);
    if (std::abs(v) < 0.5 * std::pow(10.0, -d)) v = 0.0;
    return right(latin(py::fmt_f(v, d)), w) + suf;
}

QString nc1_fixed(double v, int w, int d) {
    finite(v);
    return right(latin(py::fmt_f(v, d)), w);
}

QString nc1_header_text(const QString& s) {
    QString a = ascii_text(s);
    for (QChar& c : a)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = QLatin1Char(' ');
    return a;
}

}  // namespace base
