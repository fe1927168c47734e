#pragma once
// Block references that hold part drawings. Model space and every block
// placed in it are one drawing: on a sheet whose parts stand in model space,
// a block reference that holds part edges (a part's view, a label or
// heading with its view, an Advance Steel cell, nested or mirrored) is
// exploded into model space before the sheet is read, so that its part is
// read as one drawn there; so is a block of a few texts that states a part
// (a label over a view drawn in model space), alone or in a frame of its
// own (the part's title block, its attributes, constant ones in the frame
// too, its texts). The blocks the readers know
// stay as they are:
// position balloons, frames drawn around the sheet, title blocks (tables
// whose texts stand in their edges) and symbols without part edges. A
// sheet with no part edges outside its blocks is left to the diagnosis,
// which explodes it whole.

#include <QString>

namespace dxf::entities {
class Document;
}

namespace flat::plochy {

// Explodes the block references of part drawings in the shared document of
// the file at `path` (once per document; the notes of the explosion, a
// block placed mirrored or at a scale of 0, stamped on it), records them
// for the fresh readings of the file and empties the drawing's memory. The
// number of references exploded.
int rozloz_bloky_dielov(dxf::entities::Document& doc, const QString& path);

}  // namespace flat::plochy
