#pragma once
// The internal helpers of ifc2nc1/inv_scan/ behind inv_scan.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "ifc2nc1/inv_scan/inv_scan.hpp"

namespace ifc2nc1::inv_scan {

// Normalised name: lower case, è é ê à â ç ô ä ö ü ß folded (ß to ss), white
// space trimmed at both ends (inner white space kept).
QString _n(const QString& s);

// A property value as a real number: numbers as they are, true/false as
// 1/0, text as Python's float() reads it; no value otherwise.
std::optional<double> _num(const PropValue& v);

}  // namespace ifc2nc1::inv_scan
