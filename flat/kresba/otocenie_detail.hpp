#pragma once
// The internal helpers of flat/kresba/ behind otocenie.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/kresba/otocenie.hpp"

namespace flat::kresba {

// The deviation of a direction from the nearest multiple of 90°, in
// [−45, 45): 90.0022 and 180.0022 give 0.0022, 359.998 gives −0.002.
double _odchylka(double uhol);
// A deviation that may be a turn of the whole drawing: 1e-6 < |d| < 0.5.
bool _mala_odchylka(double d);

// The angle by which the drawing lay turned (degrees, counter-clockwise
// positive), taken from at least three linear dimensions that agree (spread
// below 0.001°), else from at least three long part edges; 0.0 when there is
// no such evidence. A non-zero answer has turned every model-space entity
// back about the origin and rewritten the dimension angles. Entities that
// cannot be transformed are left as they are. Holds the document's lock.
double _narovnaj(dxf::entities::Document& doc);

// True when the part is drawn upright and the model space has been turned by
// −90° about the origin (by this call or an earlier one): (x, y) goes to
// (y, −x) exactly, dimension angles lose 90°. Decided from the part edges
// and vertical dimensions against the section named in a text, a length
// written after the section, the extent of a QUENSAR sheet's edges, or the
// part description a manual cut-out attached. `jednotka` is millimetres per
// drawing unit. Holds the document's lock.
bool _otoc_zvisly(dxf::entities::Document& doc, double jednotka);

}  // namespace flat::kresba
