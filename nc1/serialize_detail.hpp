#pragma once
// The internal helpers of nc1/ behind serialize.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "nc1/serialize.hpp"

namespace nc1 {

// round(x, 2) as a double; throws base::ValueError for a non-finite value
// (JSON has no such number, and the client would refuse the whole export).
double _r(double x);
// The [x, y] pairs of a contour's points, in order; nothing added or closed.
base::Json _pts(const Contour& c);

// (h, b) of the section a profile name designates, read as every program
// reads a designation (profiles/prierez); (0, 0) when it names none.
std::pair<double, double> _dims_for_profile(const QString& profile);

// The stem of a path by Windows rules (both separators, a drive dropped,
// leading dots start no extension), trimmed and lower-cased.
QString _stem_key(const QString& path);

}  // namespace nc1
