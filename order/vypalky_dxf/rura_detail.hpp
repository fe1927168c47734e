#pragma once
// The internal helpers of order/vypalky_dxf/ behind rura.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "order/vypalky_dxf/rura.hpp"

namespace order::vypalky_dxf {

// The section of a round tube (code "RO") the profile names, or none (an
// empty text, an unknown name, a solid bar, any other section).
std::optional<drawing::diery::Rez> _rura_z_profilu(const std::optional<QString>& profil);

// (c, a, b) of x = c + a·cos θ + b·sin θ, θ = 2π·y / U, over the points of
// one end: a straight end (x spread below 0.05) gives (mean x, 0, 0); a skew
// one needs 6 points, a least-squares fit (minimum norm where the system is
// singular) and every residual below 0.3 mm; otherwise none.
std::optional<std::array<double, 3>> _koniec_sinus(const std::vector<std::pair<double, double>>& body, double U);

// (length, angles web start, web end, flange start, flange end) of a shell
// for outer diameter and wall. Where an end cannot be fitted (or the wall
// leaves no inner radius above 0.5) the length is the largest drawn x and
// every angle 0. A straight near end is where the tube begins: its x is
// subtracted from the length, so a shell drawn away from the origin gets
// its own length.
std::pair<double, std::array<double, 4>> _koniec_rury(const Slucka& obrys, double priemer, double stena);

}  // namespace order::vypalky_dxf
