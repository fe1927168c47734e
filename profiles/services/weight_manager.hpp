#pragma once
// The weight service: the weight per metre of any designation together with
// the word that says how far it can be trusted ("table", "formula",
// "unknown"), the weight of a piece, and a check of weights that bills of
// materials or NC1 files state against computed ones.

#include <optional>
#include <vector>

#include <QString>

#include "base/json.hpp"
#include "profiles/core/profile_family.hpp"
#include "profiles/prierez/prierez.hpp"

namespace profiles::services {

using core::Vaha;

inline constexpr double FALLBACK_KG_PER_M = 25.0;
inline constexpr double WEIGHT_SANITY_LOW = 0.5;
inline constexpr double WEIGHT_SANITY_HIGH = 1.5;

// The service's own standard weights: series, nominal height (mm), kg/m.
struct VahaSerie {
    const char* series;
    int vyska;
    double kg_m;
};
extern const std::vector<VahaSerie> PROFILE_WEIGHTS;

// (kg/m, source) for every designation: the published weight of the section
// the one reading of a designation gives (prierez::citaj), the section
// table, the own table, the family formulas, the own formulas on the
// figures of that section or of the name, else (25.0, "unknown"); an absent
// or empty designation gives (0.0, "unknown"), and so does a section the
// table knows without its mass when nothing else gives one, and a name
// several rows share that `uvedene` (the figures a file states) does not
// tell apart; a text of two figures side by side ("L4X4X1/2 1000") names
// nothing (25.0, "unknown"). A weight whose source is "unknown" is no weight: callers show
// or write "unknown", never the number.
Vaha get_weight_per_m_ex(const std::optional<QString>& profile_name, const prierez::Uvedene& uvedene = {});
double get_weight_per_m(const std::optional<QString>& profile_name);

// length_mm / 1000 × kg/m; a designation nothing recognises weighs 25 kg/m.
double get_total_weight(const std::optional<QString>& profile_name, double length_mm);
Vaha get_total_weight_ex(const std::optional<QString>& profile_name, double length_mm);

// Groups of pieces whose stated weight lies outside [low, high] times the
// computed one (by more than min_abs_kg), in order of first appearance.
// `parts` is an array of piece objects with the optional members "Profil",
// "Dĺžka" (or "length"), "original_id" (or "ID"), "assembly",
// "material_class" and "weight_kg"; each result object has "profile",
// "part_id", "assembly", "length", "count", "parsed_kg", "calculated_kg" and
// "ratio". A length or stated weight that is not a number throws
// base::Error ("TypeError").
base::Json compute_weight_suspects(const base::Json& parts, double low = WEIGHT_SANITY_LOW,
                                   double high = WEIGHT_SANITY_HIGH, double min_abs_kg = 0.2);

// True when at least min_share of the suspects' ratios are whole multiples
// (≥ 2, within tol of the multiple): the bill states the weight of several
// pieces. A ratio that is neither a number nor numeric text throws
// base::ValueError.
bool looks_like_missing_multiplier(const std::optional<base::Json>& suspects, double min_share = 0.5,
                                   double tol = 0.05);

}  // namespace profiles::services
