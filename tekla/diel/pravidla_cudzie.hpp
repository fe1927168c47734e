#pragma once
// Hole groups of another part of the joint: a group drawn wholly beyond the
// part's drawn ends. Its own header, so that the length rules can ask it
// without the view pass's dependencies.

#include <optional>
#include <utility>
#include <vector>

#include "tekla/tekla_pohlady.hpp"

namespace tekla::diel {

// Every circle lies wholly beyond one of the drawn ends X0_/X1_ (by more
// than 0.05).
bool _circles_beyond_ends(const std::vector<Kruh>& kruhy, double X0_, double X1_);
// Every cross line lies wholly beyond one of the drawn ends (by more than
// 0.05); true for no lines.
bool _crosses_beyond_ends(const std::vector<Usecka>& ciary, double X0_, double X1_);
// A group of another part: it has circles, and they and its cross lines lie
// wholly beyond the drawn ends.
bool _cudzia_skupina(const Bolt& b, double X0_, double X1_);
// The drawn x range of the view's solid lines (least and greatest end x);
// none without a solid line.
std::optional<std::pair<double, double>> _rozsah_plnych_x(const TPohlad& tv);

}  // namespace tekla::diel
