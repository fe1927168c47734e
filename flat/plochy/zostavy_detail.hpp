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
// Whether a grid parts list stands beside one part's sheet: the texts
// outside the table state one position (POZ_RE), whose row names its
// section (positions of several marks are an assembly's balloons). The
// sheet draws that part; the table's other rows are parts it states beside
// it, held or named by the reader of the sheet's tables.
bool _list_dielu_tabulky(const Texty& texty, const std::vector<RiadokTabulky>& riadky);
// An assembly drawing with a grid parts list (at least two rows of at least
// two marks) that is no sheet of one of its parts, or a detail sheet with view headings "POS n (a:b)" of at least
// two positions: one record for manual handling; none for any other drawing
// (also when the parts list cannot be read).
std::optional<std::vector<Vysledok>> _zostava_s_kusovnikom(const QString& path, dxf::entities::Document& doc,
                                                           const Hlavicka& hl);

// An assembly sheet of the QUENSAR format (a document the drawing input
// marked as such): one record naming its mark, count and parts; none
// otherwise.
std::optional<Vysledok> _zostava_quensar(const dxf::entities::Document& doc, const Texty& tx);

}  // namespace flat::plochy
