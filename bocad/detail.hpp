#pragma once
// Helpers shared by the Bocad reader's own units (not for other modules).

#include <cstddef>
#include <vector>

#include <QString>

#include "base/py/pyregex.hpp"

namespace bocad::detail {

// A number in the general format ("g", six significant digits).
QString g(double v);
// "(\d+)_" and "\d+".
const base::py::Re& re_vrstva();
const base::py::Re& re_cele();

// The indices sorted by value (stable).
std::vector<std::size_t> zoradene(const std::vector<double>& hodnoty);
// The indices whose value lies in [lo, hi] (with a hair of slack, for the
// caller's exact test), ascending by index. `poradie` is zoradene(hodnoty).
std::vector<std::size_t> v_pasme(const std::vector<double>& hodnoty, const std::vector<std::size_t>& poradie,
                                 double lo, double hi);

}  // namespace bocad::detail
