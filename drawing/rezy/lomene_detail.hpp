#pragma once
// The internal helpers of drawing/rezy/ behind lomene.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/rezy/lomene.hpp"

namespace drawing::rezy {

// The x at which a stepped end (bottom to top) passes the band ya…yb with one
// straight segment and no vertex inside the band: the least of its x at the
// band's faces at the part's start, the greatest at its far end; none when
// a vertex lies inside, no segment spans the band or the spanning one is an
// arc.
std::optional<double> _sikmo_cez_pas(const Obrys& body, double ya, double yb, bool zaciatok);

// The outline of a flange cut back at one or both ends while the web runs
// on: the flange between the cuts plus, at each cut, the web-thick strip as
// far as the web outline obr_v has material in the flange's thickness band.
// pts are the flange's four saw-model corners.
Obrys _pasnica_s_pasom(const Obrys& pts, const std::array<std::optional<double>, 2>& konce_fl,
                       const std::optional<Obrys>& obr_v, const QString& code, const QString& fl, double h, double b,
                       double tw, double tf);

// Writes the outlines (ak), header cut angles (uhly) and, for plates, the
// width of part r whose faces have stepped ends (`lomene`), drawn outlines
// that differ from the saw model (`kontury`, `kontury_sur` as drawn) or
// shortened flanges (`skrat`). A shape it cannot decide adds one sentence
// ending in "— ručne" to kontrola and leaves ak, uhly and h as they were.
// For I and U sections the web's entry of `lomene` is rebuilt from the
// flange view.
void _lomene_ak(drawing::diery::Vysledok& r, Lomene& lomene, const Rez& zac, const Rez& kon, const Obrysy& kontury = {},
                const Skrat& skrat = {}, const Obrysy& kontury_sur = {});

}  // namespace drawing::rezy
