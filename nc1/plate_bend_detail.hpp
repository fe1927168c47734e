#pragma once
// The internal helpers of nc1/ behind plate_bend.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "nc1/plate_bend.hpp"

namespace nc1 {

// The material intervals (ascending, rounded to 4 decimals) of the closed
// outline across the zone z0..z1 on coordinate ui (0 x, 1 y).
nc1::MaterialIntervals _zone_interval(std::span<const nc1::interpreter::Pt> poly, double z0, double z1, int ui,
                                      double tol = 1e-06);
// One entry per zone: its intervals, or none where the zone is wrapped.
std::vector<std::optional<nc1::MaterialIntervals>> _zone_intervals(std::span<const nc1::interpreter::Pt> poly,
                                                                   const std::vector<std::pair<double, double>>& zones,
                                                                   int ui, double tol = 1e-06);

}  // namespace nc1
