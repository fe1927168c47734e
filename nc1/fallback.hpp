#pragma once
// Substitute parts built from header-level dimensions alone, for parts that
// have no (usable) NC1 data: the type code guessed from the profile name, a
// plain rectangle preview, and one synthetic outer contour per face with
// sheared skew ends.

#include <array>
#include <optional>
#include <vector>

#include <QString>

#include "nc1/model.hpp"

namespace nc1 {

// DSTV type code guessed from the family prefix of a profile name ("I" for
// IPE/HEA, "RO" for CHS, ...); "B" when no family matches.
QString infer_type_code(const QString& profile_name);

// A preview without NC data: type "SO", one rectangle length x h on face v.
Part part_simple_rect(const QString& profile_name, double length, double h, double b = 0.0, int quantity = 1);

// One closed AK contour per face of the inferred profile family, both ends
// sheared by the end-cut angles (web start, web end, flange start, flange
// end; missing or absent entries count as 0). No holes or cut-outs.
Part part_from_dims(const QString& profile_name, double length, double h, double b,
                    const std::vector<std::optional<double>>& angles = {}, int quantity = 1);

}  // namespace nc1
