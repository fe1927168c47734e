#pragma once
// The internal helpers of ifc2nc1/lib/ behind lib.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "ifc2nc1/lib/lib.hpp"

namespace ifc2nc1::lib {

// A set or property name for matching: lower case (full Unicode), then è é
// ê → e, â → a, ç → c, ô → o; nothing else (no trimming, other accents kept).
QString _norm(const QString& s);

// The value of the first property (in the map's order) whose normalised name
// is or begins with one of the needles (lower case, unaccented); nothing when
// none matches. An empty or none value is still a match.
std::optional<inv_scan::PropValue> _pick(const inv_scan::PropMap& d, const QStringList& needles);

}  // namespace ifc2nc1::lib
