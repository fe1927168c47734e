#pragma once
// The turn of a view's outline against the drawing's axes, asked of the
// view's edges (drawing/diery/natocenie.hpp says when an outline is turned).

#include <optional>

#include <QString>

#include "drawing/diery/natocenie.hpp"
#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace flat::plochy {

// The view's visible lines, arcs and curve chords, taken at `mierka`
// millimetres per drawing unit. A view holding a curve the reading did not
// recognise has no outline to ask: none.
std::optional<drawing::diery::NatocenieObrysu> natocenie_prvkov(const Prvky& prvky, double mierka);

// The plate read from a view drawn with its length upright, turned a
// quarter turn clockwise into the frame its label states: (x, y) of the
// drawing's frame goes to (y, W − x), W the drawn width, so that the
// length runs along x. Contours keep their sense and each edge its radius
// and bevel; a contour starts at its lowest point nearest x 0, as one read
// level does. The view's maps learn the turn, so that what is held
// against the drawing finds each hole and corner where it is drawn. A plate
// with bends, or one whose map already stands mirrored or turned, keeps the
// frame it was read in.
bool otoc_na_dlzku(drawing::diery::Vysledok& r, const QString& prof);

}  // namespace flat::plochy
