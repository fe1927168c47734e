#pragma once
// The account of a sheet, made in one place after every reader of flat
// drawings (labels, headings, Advance Steel cells, title blocks and framed
// sheets, flame-cut files, Bocad sheets): every closed outline, circle and
// arc of part edges in model space, and every text of a figure's shape (a
// count, a thickness, a diameter, a mark), is used by a written part or
// named in a record. What no record was read from or names becomes a manual
// record of its own naming it; a circle in the views of a written part that
// is none of its holes, countersinks, threads or outlines is that part's
// error. A reader that passes something over is caught without knowing it:
// it only says what it read (the entities or regions of each record, and the
// stated figures it was given, noted by base::figury).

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
// were given. Records that answer for the whole sheet (an assembly sheet, a
// drawing no reader took) and sheets read by readers that are not flat
// (records of another source) are left as they are.
void ucet_listu(const QString& path, dxf::entities::Document& doc, std::vector<drawing::diery::Vysledok>& rs,
                const base::figury::Zapis& zapis);

// Connects the account to the conversion driver's table.
void pripoj_ucet(drawing::prevod::Citacky& c);

}  // namespace flat
