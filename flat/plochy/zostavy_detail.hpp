#pragma once
// The internal helpers of flat/plochy/ behind zostavy.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/plochy/zostavy.hpp"

namespace flat::plochy {

// The section a text names: the first designation PROFIL_RE finds in it, read
// with "," as ".", when the section tables know it.
std::optional<drawing::diery::Rez> _profil_v_texte(const QString& text);

// The short description of a parts-list row: "2× HEB 180-2000", "3× 17".
QString _popis_riadku(const RiadokTabulky& r);
// An assembly drawing with a grid parts list (at least two rows of at least
// two marks), or a detail sheet with view headings "POS n (a:b)" of at least
// two positions: one record for manual handling; none for any other drawing
// (also when the parts list cannot be read).
std::optional<std::vector<Vysledok>> _zostava_s_kusovnikom(const QString& path, dxf::entities::Document& doc,
                                                           const Hlavicka& hl);

// An assembly sheet of the QUENSAR format (a document the drawing input
// marked as such): one record naming its mark, count and parts; none
// otherwise.
std::optional<Vysledok> _zostava_quensar(const dxf::entities::Document& doc, const Texty& tx);

}  // namespace flat::plochy
