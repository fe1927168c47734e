#pragma once
// The steel's density, 7850 kg/m³: the one figure every weight of a part,
// a section's metre or a plate's square metre is worked out from, in the
// units each of them takes.

namespace profiles::core {

// kg of one mm³ of steel.
inline constexpr double HUSTOTA_KG_MM3 = 7850.0 / 1e9;

// kg of one mm² of steel section over one metre of length.
inline constexpr double HUSTOTA_KG_MM2_M = HUSTOTA_KG_MM3 * 1e3;

// kg of one m² of steel plate one mm thick.
inline constexpr double HUSTOTA_KG_M2_MM = HUSTOTA_KG_MM3 * 1e6;

}  // namespace profiles::core
