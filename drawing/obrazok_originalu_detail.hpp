#pragma once
// The internal helpers of drawing/ behind obrazok_originalu.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/obrazok_originalu.hpp"

namespace drawing::obrazok_originalu {

// The drawing configuration of the theme: black on a white background, or
// white on a black one, lines at least 0.18 mm wide.
dxf::draw::Configuration _konfiguracia(bool tmava);

// The heading pattern of Tekla position headings.
const QRegularExpression& _NADPIS_TEKLA();

}  // namespace drawing::obrazok_originalu
