#pragma once
// The internal helpers of flat/plochy/ behind texty.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/plochy/texty.hpp"

namespace flat::plochy {

// The vertices of an LWPOLYLINE in world coordinates (z dropped, bulges and
// widths ignored, a closed polyline's first vertex not repeated).
std::vector<std::pair<double, double>> _body_wcs(const dxf::entities::Entity& e);

Kruh _kruh_wcs(const dxf::entities::Entity& e);

// `tx` followed by the texts of the drawing (inserted blocks included) whose
// (text, x, y to 0.1) no record of `tx` has; those come with rotation 0 and
// their own height (0 where none). An error while the further texts are read
// ends the additions quietly.
Texty _texty_s_blokmi(const dxf::entities::Document& doc, const Texty& tx);

// The cells kept for `doc` on this thread; none when no guard stands for it.
const PamatBuniek* _pamat_buniek(const dxf::entities::Document& doc);

// The text written to the right of the first text that begins with `label`
// (letter case ignored), within `dy` above or below it; "" when none.
QString _vedla(const Texty& tx, const QString& label, double dy = 2.0);

}  // namespace flat::plochy
