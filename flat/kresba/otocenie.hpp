#pragma once
// Flat drawings that do not lie level: a drawing turned as a whole by a few
// thousandths of a degree (a DWG export gives its dimensions at 90.0022°) is
// turned back about the origin, and a part drawn standing up (a column drawn
// along y) is turned by −90° so that its length runs along x. Both change
// the model space of the document they are given, in place, at most once per
// document: the answer is kept in the drawing's memory ("narovnany",
// "otoceny"), and those two entries survive every later emptying of it.

#include <QString>

namespace dxf::entities {
class Document;
}

namespace flat::kresba {

// The note on every record of a straightened drawing ("…o 0.0022° …").
QString text_narovnany(double uhol);

// The note on every record of a turned drawing.
extern const QString TEXT_OTOCENY;

}  // namespace flat::kresba
