#pragma once
// The internal helpers of drawing/prevod/ behind hicad.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/prevod/hicad.hpp"

namespace drawing::prevod {

// From which side the front view of a channel ("U") or angle ("L") is
// drawn; none for other sections, without a front view, or for an angle
// without a heel edge. `tw` takes no part.
std::optional<StranaDielu> _strana_hicad(const QString& code, const std::vector<PrijatyPohlad>& pp, double tf,
                                         double tw);

}  // namespace drawing::prevod
