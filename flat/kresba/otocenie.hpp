#pragma once
// Flat drawings that do not lie level: a drawing turned as a whole by a few
// thousandths of a degree (a DWG export gives its dimensions at 90.0022°) is
// turned back about the origin, a part drawn standing up (a column drawn
// along y) is turned by −90° so that its length runs along x, and a sheet
// whose texts all read turned or mirrored (the sheet, or every part's block,
// placed so) is turned into the frame its texts read in. Each changes the
// model space of the document it is given, in place, at most once per
// document: the answer is kept in the drawing's memory ("narovnany",
// "otoceny", "ramec"), and those entries survive every later emptying of it.

#include <optional>

#include <QString>

#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
}

namespace flat::kresba {

// The note on every record of a straightened drawing ("…o 0.0022° …").
QString text_narovnany(double uhol);

// The note on every record of a turned drawing.
extern const QString TEXT_OTOCENY;

// The angle by which the drawing lay turned (degrees, counter-clockwise
// positive), taken from at least three linear dimensions that agree (spread
// below 0.001°), else from at least three long part edges; 0.0 when there is
// no such evidence. A non-zero answer has turned every model-space entity
// back about the origin and rewritten the dimension angles. Entities that
// cannot be transformed are left as they are. Holds the document's lock.
double narovnaj(dxf::entities::Document& doc);

// True when the part is drawn upright and the model space has been turned by
// −90° about the origin (by this call or an earlier one): (x, y) goes to
// (y, −x) exactly, dimension angles lose 90°. Decided from the part edges
// and vertical dimensions against the section named in a text, a length
// written after the section, the extent of a QUENSAR sheet's edges, or the
// part description a manual cut-out attached. `jednotka` is millimetres per
// drawing unit. Holds the document's lock.
bool otoc_zvisly(dxf::entities::Document& doc, double jednotka);

// The frame every text of `texty` that holds a letter reads in, when there
// are at least two such texts, all read in one frame, and that frame is a
// quarter turn off upright or mirrored; none otherwise (an upright sheet, a
// sheet whose texts read in frames of their own).
std::optional<plochy::RamecTextov> ramec_textov(const plochy::Texty& texty);

// Turns the model space about the origin into the frame its texts read in
// (ramec_textov), so that they read upright and every view lies under its
// label as in the block it was drawn in: dimension directions follow, and
// every fresh reading of the file at `path` is turned so too. The frame
// turned from (also when an earlier call or the file's fresh reading
// turned it), or none when the sheet reads upright or its texts do not
// agree; none is decided anew on each call (an explosion may bring the
// texts). Holds the document's lock.
std::optional<plochy::RamecTextov> otoc_podla_textov(dxf::entities::Document& doc, const QString& path);

// The note on every record of a sheet turned into its texts' frame.
QString text_ramca(const plochy::RamecTextov& r);

}  // namespace flat::kresba
