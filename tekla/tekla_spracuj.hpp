#pragma once
// The Tekla drawing driver.

#include <QString>

namespace tekla {

// An axis (centre) line type: the name contains DOT3 or CENTER (any case).
inline bool _os(const QString& lt) {
    const QString u = lt.toUpper();
    return u.contains(QLatin1String("DOT3")) || u.contains(QLatin1String("CENTER"));
}

}  // namespace tekla
