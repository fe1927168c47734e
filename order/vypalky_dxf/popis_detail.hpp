#pragma once
// The internal helpers of order/vypalky_dxf/ behind popis.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "order/vypalky_dxf/popis.hpp"

namespace order::vypalky_dxf {

// The fields of the text lines in their order. A count is the leading
// digits of its value (none when they exceed a 32-bit count); a thickness
// the first number of its value; one bare mark alone becomes the position.
PopisDielu _popis_dielu(const std::vector<TextVypalku>& texty);

}  // namespace order::vypalky_dxf
