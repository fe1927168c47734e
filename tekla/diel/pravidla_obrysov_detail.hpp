#pragma once
// The internal helpers of tekla/diel/ behind pravidla_obrysov.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/diel/pravidla_obrysov.hpp"

namespace tekla::diel {

// Some notch of the touched flange (`zar_f`; none: the flange has none)
// has the cut-out's x range xa..xb (each end within 0.6) and reaches from
// its edge across the web band `pas_st` less 0.6 (flange width b).
bool _flange_notch_through_web(const std::vector<ZarezOkraja>* zar_f, double xa, double xb,
                               const std::pair<double, double>& pas_st, double b);

// Some merged run of `spoj` covers the outline's range rz at that height
// within 0.6 at both ends.
bool _edge_run_spans_outline(const std::vector<std::pair<double, double>>& spoj, const std::pair<double, double>& rz);

// Every point of the contour lies on a flange edge: y strictly within 1e-6
// of 0 or of the width b.
bool _points_on_flange_edges(const drawing::diery::Obrys& pts, double b);

// Some usable view is drawn broken.
bool _any_view_broken(const std::vector<PouzitelnyPohlad>& pp);

// The record has a non-empty outer contour for every face of its section.
bool _all_faces_outlined(const QString& code, const Vysledok& r);

}  // namespace tekla::diel
