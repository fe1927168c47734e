#pragma once
// What a record was read from, for the account of its sheet: the entities
// of a drawing within a region, found through an index of the drawing's
// part edges and texts kept in its memory, and the record's note of them.
// A reader that works on a fresh copy of the file picks the handles there,
// where they name the same entities as in the shared document.

#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
}

namespace flat::plochy {

// The handles of the drawing's model-space entities (lines, arcs, circles,
// polylines, splines, ellipses and texts) whose box lies within one of the
// regions, widened by 1 % of its size; each once, in model-space order.
std::vector<QString> prvky_v_oblastiach(dxf::entities::Document& doc, const std::vector<Rozsah>& oblasti);

// The millimetres of a part per drawing unit of the file for a reading at
// `mierka` (mm per unit of `doc`): a copy of the file scaled by a factor
// (units converted, a field brought to 1:1) carries the factor. 0 when the
// scale is not known.
double mm_suboru(const dxf::entities::Document& doc, double mierka);
// Stamps the factor by which a fresh copy of the file was scaled (multiplied
// into the one it carries).
void zvacsenie_kopie(dxf::entities::Document& doc, double faktor);

// Notes on the record what it was read from, unless a reader noted it
// already.
void poznac_ucet(drawing::diery::Vysledok& r, std::vector<QString> prvky, double mm = 0.0,
                 std::vector<Rozsah> oblasti = {});

}  // namespace flat::plochy
