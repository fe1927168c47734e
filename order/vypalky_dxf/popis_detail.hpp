#pragma once
// The internal helpers of order/vypalky_dxf/ behind popis.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "order/vypalky_dxf/popis.hpp"

namespace order::vypalky_dxf {

// The fields of the text lines in their order. A count and a thickness are
// the whole of their value, read by the stated-figure reader (a value that
// is no figure keeps its line for the part's error); a second count that
// differs from the first is kept too; one bare mark alone becomes the
// position.
PopisDielu _popis_dielu(const std::vector<TextVypalku>& texty);

}  // namespace order::vypalky_dxf
