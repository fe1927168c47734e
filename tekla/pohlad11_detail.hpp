#pragma once
// The internal helpers of tekla/ behind pohlad11.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/pohlad11.hpp"

namespace tekla {

// The node tables from a node list (coordinate by node index) and the chain
// solver's answer: one row per node that got a value, ascending by node
// coordinate, then by value.
std::vector<drawing::diery::UzolKot> _tabulka_y_kot(const std::vector<double>& uzly,
                                                    const drawing::diery::ChainSolution& r);
std::vector<UzolX> _tabulka_x_kot(const std::vector<double>& uzly, const drawing::diery::ChainSolution& r,
                                  const Pohlad11& p);

}  // namespace tekla
