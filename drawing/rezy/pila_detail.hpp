#pragma once
// The internal helpers of drawing/rezy/ behind pila.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/rezy/pila.hpp"

namespace drawing::rezy {

// Finds, per front view with inner flange lines and per flange (u, then o),
// where the full-width flange of an I or U section begins and ends between
// the web ends koniec_v_pase gives, and records it in skrat (never over a
// present value). A flange end the drawing does not decide goes to manual
// work with its edges added to povolene.
void _konce_pasnic_z_hran(drawing::diery::Vysledok& r, const std::vector<Zaznam>& zaznamy, Skrat& skrat,
                          const KoniecVPase& koniec_v_pase, std::vector<double>& povolene);

}  // namespace drawing::rezy
