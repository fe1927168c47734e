#pragma once
// The view from behind: the part turned 180 degrees about its own x axis.
// x stays; the flanges change places; heights on the web and the back are
// measured from the other edge; an angle's leg is mirrored across its width.
// Qt Core only.

#include <optional>

#include "viewer/nc1_kreslenie/typy.hpp"

namespace viewer::nc1_kreslenie {

// The same position on the turned part; its own inverse. `sdy` is the
// feature's extent in y from its reference point (a slot's slot_dy): a
// feature covering y .. y + sdy covers h - y - sdy .. h - y after the turn.
BodPlochy otoc_bod(const Zrk& zrk, const QString& face, double x, double y, double sdy = 0.0);

// Whether the turn measures y on `face` from the other edge: on every face
// but the flanges of a section other than an angle. An inscription there
// hangs from its point instead of standing on it, as its mirror image would.
bool zrkadli_y(const Zrk& zrk, const QString& face);

// Turns a freshly parsed part over in place (contours, holes, markings and
// the header's cut angles) and returns what otoc_bod needs; none, and the
// part unchanged, for a round tube, a round bar or a part without type code.
std::optional<Zrk> zrkadli_part(Part& part);

// The auxiliary lines of a model built from a turned part: y measured from
// the other edge; on the web and back of a channel or angle the visible and
// hidden edges exchange their styles.
void zozadu_ciary(DrawingModel& m);

}  // namespace viewer::nc1_kreslenie
