#pragma once
// The Tekla drawing driver.

#include <QString>

namespace tekla {

// An axis (centre) line type: the name contains DOT3 or CENTER (any case).
inline bool _os(const QString& lt) {
    // No other character upper-cases (or folds) to one of these letters, so
    // a case-insensitive search needs no upper-cased copy.
    return lt.contains(QLatin1String("DOT3"), Qt::CaseInsensitive) ||
           lt.contains(QLatin1String("CENTER"), Qt::CaseInsensitive);
}

}  // namespace tekla
