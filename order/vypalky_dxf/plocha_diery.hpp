#pragma once
// Three small judgements about a flame-cut part: the net area of a
// flame-cut file on disk (its one outline less the openings of the first
// level), the holes a part sheet describes that the file does not burn, and
// the first sign that an unrolled blank carries bends the drawing does not
// show. Lengths in mm, areas in mm².

#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "order/vypalky_dxf/vypalky_dxf.hpp"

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

// A described hole: (diameter or slot width, total slot length or 0).
using PopisDiery = std::pair<double, double>;
// "Ø22, Ø18×30": the descriptions that match no circle or slot of the part
// (±0.6 in width, ±1.0 in length) and, for slots, no arc of the outline.
QString _chybajuce_diery(const std::vector<PopisDiery>& popisy, const std::vector<Slucka>& vnutri,
                         const Slucka* obrys = nullptr);

// One sign of bend risk of a blank of thickness t, L × W with `nak`
// contour points, or "".
QString _ohyb_riziko(double t, double L, double W, int nak, bool bez_sirky = false);

}  // namespace order::vypalky_dxf
