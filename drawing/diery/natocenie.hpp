#pragma once
// A part's outline drawn turned against the drawing's axes. The box round
// such an outline is no size of the part (a plate 400 × 250 turned 30° has
// a box of 471 × 417), so every reader that takes a part's size from the box
// round its outline asks here first and names the turn.

#include <optional>
#include <vector>

#include <QString>

namespace drawing::diery {

// A straight piece of an outline, from (x0, y0) to (x1, y1).
struct HranaObrysu {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};
// An arc of an outline: centre, radius, start angle and signed sweep
// (radians, counter-clockwise positive).
struct OblukObrysu {
    double cx = 0.0, cy = 0.0, r = 0.0, a0 = 0.0, rozpatie = 0.0;
};

struct NatocenieObrysu {
    // The direction of the outline's longest straight edge against the
    // drawing's x axis, degrees in (−90, 90].
    double uhol = 0.0;
    // The smallest rectangle round the outline along its own edges, and the
    // box round it along the drawing's axes (each the longer side first).
    double dlzka = 0.0, sirka = 0.0;
    double dlzka_boxu = 0.0, sirka_boxu = 0.0;
};

// The outline is turned where none of its straight edges (of 1 mm or more)
// lies along an axis and a rectangle along its own edges is smaller than
// its box (by more than 0.1 mm in a side). An outline without straight
// edges (a disc) or with non-finite points has no turn of its own: none.
std::optional<NatocenieObrysu> natocenie_obrysu(const std::vector<HranaObrysu>& hrany,
                                                const std::vector<OblukObrysu>& obluky = {});

// The record's sentence: the turn, both sizes and that the part is manual.
QString text_natocenia(const NatocenieObrysu& n);

// The words of a record whose part was turned back into its own frame and
// read there (a flame-cut plate): its size is its own, no box.
inline const QString VO_VLASTNOM_SMERE = QStringLiteral("čítaný vo vlastnom smere");

}  // namespace drawing::diery
