#pragma once
// The flat-drawing reader's entry: a DXF drawing whose parts are drawn in
// model space as plain lines, circles, texts and drawn dimensions, by any
// CAD program, 1:1 or to a scale. In one fixed order it decides which reader
// handles the drawing (Advance Steel assembly sheets, sheets of labelled
// fields, assembly drawings, label sheets, sheets of several described
// parts, one part), prepares it (units, oversized text, straightening,
// upright parts turned level) and adds the notes on what was done to the
// drawing as a whole. Every doubt ends in a message on a record.

#include <functional>
#include <optional>
#include <vector>

#include <QString>

#include "drawing/diery/prevod.hpp"
#include "drawing/diery/vysledok.hpp"
#include "flat/plochy_zaznamy.hpp"

namespace dxf {
class Document;
}

namespace plochy_dxf {

// The records of the drawing at `path`. With `len_europske` every view's
// projection is decided from the drawn content alone and the Advance Steel
// assembly check is skipped. Holds the shared document's lock; failures of
// the reading and of the readers pass to the caller.
std::vector<dxf_diery::Vysledok> spracuj(const QString& path, bool len_europske = false);

// Turns an upright part level, then reads the sheet; the note of the turn on
// every record.
std::vector<dxf_diery::Vysledok> _spracuj_otoc(const QString& path, dxf::Document& doc, const Jedn& jedn = {},
                                               bool len_eur = false);

// The sheet driver: a label sheet, a sheet of several described parts (each
// read from its own views, or a record per position when the split is not
// unambiguous), or one part.
std::vector<dxf_diery::Vysledok> _spracuj(const QString& path, dxf::Document& doc, const Jedn& jedn = {},
                                          bool len_eur = false);

// The European-only reading of a drawing, read once per path within one
// outer reading.
std::vector<dxf_diery::Vysledok> _spracuj_europsky(const QString& path);

// Connects the flat reader to the conversion driver's tables: the flat test
// and this reader, and the same two for the drawing whose block references
// the diagnosis exploded.
void pripoj_plochy(dxf_diery::Citacky& c);
void pripoj_diagnozu(dxf_diery::DiagnozaSluzby& s);
// The table of a build with the Tekla readers and this reader: the flat
// reader connected, and a diagnosis whose special readers and second look
// include the exploded Tekla sheets and the flat reader. `zaklad` is the
// table the Tekla readers are added to (readers that the Tekla entries ask,
// such as the Bocad test, are set on it first).
// `dalsie` adds the services of readers above this folder to the diagnosis
// before the table takes it (the flame-cut reader).
dxf_diery::Citacky citacky_s_plochymi(dxf_diery::Citacky zaklad = dxf_diery::CITACKY(),
                                      const std::function<void(dxf_diery::DiagnozaSluzby&)>& dalsie = {});

}  // namespace plochy_dxf
