#pragma once
// The internal helpers of drawing/rezy/ behind rura.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/rezy/rura.hpp"

namespace drawing::rezy {

// Finishes a round tube ("RO") or bar ("RU"): header angles, the length
// check, notes and, for a tube, the unrolled shell as the outline of face
// v. Stops early, leaving ak as it was, for a saddle on a smaller tube, for
// a saddle or prism together with cuts in both orientations, and for two
// square ends.
void _rura_vysledok(drawing::diery::Vysledok& r, Rez& zac, Rez& kon, const SedlaKoncov& sedla, bool sedlo_text,
                    const std::array<std::optional<Prizma>, 2>& prizmy = {});

}  // namespace drawing::rezy
