#pragma once
// The flat-drawing reader's entry: a DXF drawing whose parts are drawn in
// model space as plain lines, circles, texts and drawn dimensions, by any
// CAD program, 1:1 or to a scale. In one fixed order it decides which reader
// handles the drawing (Advance Steel assembly sheets, sheets of labelled
// fields, assembly drawings, label sheets, sheets of several described
// parts, one part), prepares it (units, oversized text, straightening,
// upright parts turned level) and adds the notes on what was done to the
// drawing as a whole. Every doubt ends in a message on a record.

#include <optional>
#include <vector>

#include <QString>

#include "drawing/prevod/prevod.hpp"
#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
}
namespace drawing::obrazok_originalu {
struct Susedia;
}

namespace flat {

// The records of the drawing at `path`. With `len_europske` every view's
// projection is decided from the drawn content alone and the Advance Steel
// assembly check is skipped. Holds the shared document's lock; failures of
// the reading and of the readers pass to the caller.
std::vector<drawing::diery::Vysledok> spracuj(const QString& path, bool len_europske = false);

// Connects the flat reader to the conversion driver's tables: the flat test
// and this reader; and, for the diagnosis of a drawing without parts, the
// Advance Steel assembly sheets, the same two for the drawing whose block
// references the diagnosis exploded, and the line-weight judgement of part
// edges.
void pripoj_plochy(drawing::prevod::Citacky& c);
void pripoj_diagnozu(drawing::prevod::DiagnozaSluzby& s);
// Connects the flat reader to the source-drawing preview: the flat test,
// the extents of the sheet's views, and the fields of sheets read field by
// field.
void pripoj_nahlad(drawing::obrazok_originalu::Susedia& s);

// Turns an upright part level, then reads the sheet; the note of the turn on
// every record.
std::vector<drawing::diery::Vysledok> spracuj_otoc(const QString& path, dxf::entities::Document& doc,
                                                   const plochy::Jedn& jedn = {}, bool len_eur = false);

}  // namespace flat
