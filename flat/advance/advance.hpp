#pragma once
// Advance Steel sheets: the part headers of a sheet of several part cells
// (count, mark, profile, grade and scale as separate texts), the single
// header of a one-part sheet, its parts list and the part read at the
// header's scale, and the checks of a drawn part against what its header
// or its field heading states.

#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
}

namespace flat::advance {

// The warning every record of a sheet gets when its parts list could not be
// read.
extern const QString TEXT_KUSOVNIK_NECITATELNY;

// The part headers of a sheet, at least `min_diely` of kind "diel": the
// anchors and a new text list in which each header's mark text is replaced
// by a synthetic heading "Pos. {poz} {profil} {akost} ... {n}x" appended at
// the end (the anchor's `popis`); none with fewer. Beside a header taken, a
// header whose count or grade line is not in that form (a mark, a smaller
// count text left of it, a part's profile right of it) is an anchor too,
// with its error in `chyba` naming its texts and counted among the parts.
// `aj_osamote`: such headers also on a sheet where none was taken (for an
// index of the sheets' headers, where a file named by a header that is
// none must be named).
std::optional<std::pair<plochy::Kotvy, plochy::Texty>> hlavicky_advance(const plochy::Texty& texty, int min_diely = 2,
                                                                        bool aj_osamote = false);

}  // namespace flat::advance
