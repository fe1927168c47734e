#pragma once
// The internal helpers of order/vypalky_dxf/ behind plocha_diery.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "order/vypalky_dxf/plocha_diery.hpp"

namespace order::vypalky_dxf {

// Indices of the loops that lie inside no other loop.
std::vector<size_t> _vonkajsie(const std::vector<Slucka>& slucky);
// Indices of the openings of loop `o`: the loops inside it that lie inside
// no other loop which is itself inside `o` (a loop inside a cut-out is no
// opening).
std::vector<size_t> _otvory(const std::vector<Slucka>& slucky, size_t o);

// |outline| − Σ |openings| of the file's one outline; none for any failure
// (unreadable, no flame-cutting file, no loop, several outlines).
std::optional<double> _cista_plocha(const QString& cesta);

// "Ø22, Ø18×30": the descriptions that match no circle or slot of the part
// (±0.6 in width, ±1.0 in length) and, for slots, no arc of the outline.
QString _chybajuce_diery(const std::vector<PopisDiery>& popisy, const std::vector<Slucka>& vnutri,
                         const Slucka* obrys = nullptr);

// One sign of bend risk of a blank of thickness t, L × W with `nak`
// contour points, or "".
QString _ohyb_riziko(double t, double L, double W, int nak, bool bez_sirky = false);

}  // namespace order::vypalky_dxf
