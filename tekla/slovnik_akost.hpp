#pragma once
// Steel and material grades written in drawing texts: the first structural
// grade "S…" of a text in its normalised form, and the first grade of any
// other kind (older St names, material numbers, stainless and wear plate
// grades, pressure-vessel and sheet grades, ASTM and aluminium alloys, a
// grade after a material word). Pure functions; nothing raises.

#include <QString>

namespace tekla::slovnik {

// The first S grade without blanks ("S355 J2 +N" -> "S355J2+N",
// "S 355 J2" -> "S355J2"), or the empty text.
QString akost_s(const QString& text);
// The first grade of another kind ("St 37-2" -> "St37-2", "1.4301",
// "Hardox 450", "11 375" after a material word), or the empty text.
QString akost_ina(const QString& text);

}  // namespace tekla::slovnik
