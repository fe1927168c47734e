#pragma once
// The account of a sheet, made in one place after every reader of the
// conversion driver (drawing/prevod: the readers of its dispatch list, the
// flat reader with its labels, headings, Advance Steel cells and title
// blocks, flame-cut files, Bocad, Tekla and HiCAD sheets): every item the
// drawing draws (a closed outline, a circle, an arc, an ellipse, a spline, a
// hatch, a dimension, a text of a figure's or a label's shape, an attribute,
// a position balloon), in model space and, where the parts stand in blocks,
// inside the blocks, is used by a written part or named in a record. What no
// record was read from or names becomes a manual record of its own naming
// it; what stands in a written part's own views (its reader said which
// blocks hold them) is that part's error, and so is a circle in its views
// that is none of its holes, countersinks, threads or outlines. A reader
// that passes something over is caught without knowing it: it only says
// what it read (drawing::diery::UcetDielu on each record: the entities,
// block references or regions, and the blocks of its views; the stated
// figures it was given are noted by base::figury).

#include <vector>

#include <QString>

#include "base/figury.hpp"
#include "drawing/diery/vysledok.hpp"

namespace dxf::entities {
class Document;
}
namespace drawing::prevod {
struct Citacky;
}

namespace flat {

// The account of the drawing at `path` (its shared document, read) over the
// records `rs` the reading gave; `zapis` holds the texts the figure readers
// were given. `len_hrany`: the reader tells part edges by their line weight,
// only those count of the model space's geometry; `bloky`: its drawing
// stands in blocks, which are walked too (drawing::prevod::CitackaVykresu).
// Records that answer for the whole sheet (an assembly sheet, a drawing no
// reader took) leave it as it is.
void ucet_listu(const QString& path, dxf::entities::Document& doc, std::vector<drawing::diery::Vysledok>& rs,
                const base::figury::Zapis& zapis, bool len_hrany, bool bloky);

// Connects the account to the conversion driver's table.
void pripoj_ucet(drawing::prevod::Citacky& c);

}  // namespace flat
