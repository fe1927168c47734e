#pragma once
// Small helpers shared by the per-mark conversion's sources (not part of the
// converter's interface).

#include <array>
#include <cmath>
#include <exception>
#include <new>
#include <optional>

#include <QRegularExpression>
#include <QString>

#include "base/errors.hpp"
#include "base/pynum.hpp"

namespace ifc2nc1 {

// The strict tolerances of the verdict: volume % and face mismatch mm.
inline constexpr double TOL_DEV_ = 0.5;
inline constexpr double TOL_ERR_ = 0.2;
// The line of the root / corner radius in an NC1 text split at CR LF.
inline constexpr int HDR_R = 15;
// Instances of a mark whose bolts are merged at most, the representative
// counted.
inline constexpr int MAX_INST_BOLTS_ = 40;

// The two documented-limit patterns; group 1 is the size in %.
inline const std::array<QRegularExpression, 2>& limit_rx() {
    static const std::array<QRegularExpression, 2> rx = {
        QRegularExpression(QStringLiteral(R"(sloped flanges is modelled with parallel flanges \(volume )"
                                          R"(([+-]?\d+(?:\.\d+)?)%\))"),
                           QRegularExpression::UseUnicodePropertiesOption),
        QRegularExpression(QStringLiteral(R"(rebuilt solid is ([+-]?\d+(?:\.\d+)?) % heavier than the faceted )"
                                          R"(model by construction)"),
                           QRegularExpression::UseUnicodePropertiesOption),
    };
    return rx;
}

// A flat plate or bar designation at the start of a profile name.
inline const QRegularExpression& plate_name_rx() {
    static const QRegularExpression rx(
        QStringLiteral(R"(^\s*(PL|FL|FB|BL|FLAT|PLECH|TOLE)\s*[\d.]+\s*[*xX]\s*[\d.]+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return rx;
}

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
