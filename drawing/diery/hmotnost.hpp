#pragma once
// The weight of one drawn piece, for the checks that hold a stated weight
// against the drawing.

#include <optional>

#include "drawing/diery/vysledok.hpp"

namespace drawing::diery {

// What one piece of a record weighs: `brutto` its stock (the header's kg/m
// over its length), `netto` the stock less what its outlines, cut-outs and
// holes take (7850 kg/m³; an outline's area counted short rather than long,
// so never above the piece). None when no weight per metre is known for its
// section.
struct HmotnostKusa {
    double netto = 0.0;
    double brutto = 0.0;
};
std::optional<HmotnostKusa> hmotnost_kusa(const Vysledok& r);

}  // namespace drawing::diery
