#pragma once
// The internal helpers of order/riadky_kusovnika/ behind riadky_kusovnika.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "order/riadky_kusovnika/riadky_kusovnika.hpp"

namespace order::riadky_kusovnika {

// The cells banded into rows, top to bottom; a cell joins the row when it
// lies within max(0.8, half the smaller height) of the cell before it.
std::vector<TextovyRiadok> _zhluky(const std::vector<flat::plochy::Bunka>& bunky);

// The position and count headings of a parts list (case-insensitive, at the
// start of a cell).
const base::py::Re& _HLAVICKA_POZ();
const base::py::Re& _HLAVICKA_KS();
// The count per assembly: a second cell of 1 to 4 digits.
std::optional<int> _ks_riadku(const QStringList& r);
// The piece weight: the last cell of a row of three or more as a plain number.
std::optional<double> _hmotnost_riadku(const QStringList& r);
// A plain unsigned decimal number, comma or point ("12,5"); none otherwise.
std::optional<double> _cislo(const std::optional<QString>& t);

}  // namespace order::riadky_kusovnika
