#pragma once
// Countersink and thread marks of Tekla views.

#include <QString>

namespace tekla {

// A solid line type: none, CONTINUOUS, BYLAYER or BYBLOCK (any case).
inline bool _plna(const QString& lt) {
    const QString u = lt.toUpper();
    return u.isEmpty() || u == QLatin1String("CONTINUOUS") || u == QLatin1String("BYLAYER") ||
           u == QLatin1String("BYBLOCK");
}

}  // namespace tekla
