#pragma once
// Flat drawings of whole assemblies: they show tens of parts and carry a
// parts list, so read as one part they would give nonsense. An assembly
// drawing with a grid parts list, a detail sheet of an assembly with view
// headings of several positions, and an assembly sheet of the QUENSAR
// format each give one record that asks for manual handling, never NC1.

#include <optional>
#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
}

namespace flat::plochy {

using drawing::diery::Vysledok;

// The source of the flat reader's records.
extern const QString ZDROJ_PLOCHY;  // "plochý výkres"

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
