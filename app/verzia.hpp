#pragma once
// The version values of the product family's two editions. Every place that
// shows, sends or compares a version reads it from here. Each value stays a
// plain literal on one line: the packaging reads them by pattern.

#include <QString>

namespace app::verzia {

inline constexpr const char* VERZIA = "1.4.0";
inline constexpr int KOD = 9;
inline constexpr const char* VIEWER_VERZIA = "1.0.0";
inline constexpr int VIEWER_KOD = 1;
inline constexpr const char* OZNACENIE = "";

// The converter's version text: VERZIA, then the marks (OZNACENIE, "BETA"
// in the beta edition) in parentheses, e.g. "1.4.0 (BETA)".
QString text();
// The same composition for given values.
QString text(const QString& verzia, const QString& oznacenie, bool beta);

}  // namespace app::verzia
