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

// How far a stated piece weight may lie from the drawn piece's: below its
// net weight or above its stock's by more than this share of it, and by
// more than HMOTNOST_KG and half a unit of the last digit the text writes
// ("44,8" 0.05 kg), the two disagree.
inline constexpr double HMOTNOST_PODIEL = 0.05;
inline constexpr double HMOTNOST_KG = 0.1;
// Whether `kg`, written as `text`, is a weight the piece `w` may have (within
// half a unit of the last digit the text writes, `base::figury::pol_cislice`,
// where that is more than the share and the least weight above).
bool hmotnost_sedi(double kg, const QString& text, const HmotnostKusa& w);
// The piece's weight as the drawing gives it, for a message: "44.5 kg", or
// "44.5 kg (z polotovaru 44.8 kg)" where the stock weighs more.
QString text_hmotnosti_kusa(const HmotnostKusa& w);

}  // namespace drawing::diery
