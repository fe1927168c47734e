#pragma once
// The internal helpers of tekla/ behind rura_ohnuta.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/rura_ohnuta.hpp"

namespace tekla {

// A view of a tube bent with arcs, from its solid segments and the drawn
// outer diameter `d`; none when the view is not such a tube.
std::optional<ParsRury> _ohyb_pohlad(const std::vector<Ciara>& plne, double d);

// A view of a tube bent with sharp mitred corners; none otherwise.
std::optional<ParsRury> _ostry_ohyb_pohlad(const std::vector<Ciara>& plne, double d);

// A round tube bent in one plane: true when the record was completed (or
// refused with a message in `kontrola`), false when the part is not such a
// tube (record untouched). `mierka` is the drawing's scale.
bool _ohyb_rury(Vysledok& r, const Pohlady& vs, std::optional<double> mierka);

// A part that is only a segment of a pipe elbow: true when the record was
// rewritten as excluded (its one `kontrola` entry begins with
// VYRADENE_KOLIENKO), false otherwise (record untouched).
bool _cast_kolienka(Vysledok& r, const Pohlady& vs, std::optional<double> mierka);

}  // namespace tekla
