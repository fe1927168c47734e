#pragma once
// The internal helpers of tekla/ behind profil_z_pohladov.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/profil_z_pohladov.hpp"

namespace tekla::profil_z_pohladov {

// The same search over every ordered selection without cutting off hopeless
// prefixes: slow, for checking that the pruned search finds the same.
std::optional<PrierezPohladov> _profil_z_pohladov_uplne(const std::vector<double>& zs, const std::vector<double>& ds,
                                                        double t, std::optional<double> sirka = std::nullopt,
                                                        double tol = TOL_POHLADOV, int max_ohybov = 2);

}  // namespace tekla::profil_z_pohladov
