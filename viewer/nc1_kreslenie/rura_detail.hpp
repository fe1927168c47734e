#pragma once
// The internal helpers of viewer/nc1_kreslenie/ behind rura.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "viewer/nc1_kreslenie/rura.hpp"

namespace viewer::nc1_kreslenie {

// The tube's outline in the side view for one phase, from the shell's outer
// contour (straight chords, radii ignored): 121 rows across the diameter,
// at each the outermost material on either of the two shell lines that
// project there. An AK contour on face v in (x, z), rounded to 3 decimals,
// closed on its first point; none when fewer than two rows find material.
std::optional<Contour> _silueta_z_plasta(const Contour& c, const Header& h, double faza);

PlastCiary _plast_ciary(std::span<const Contour> kontury, const Header& h, double faza);

// The shell holes projected into the side view, one entry per hole in order:
// centre (slot middle), diameter, slot extension along x, projected height
// (diameter + slot_dy) * |cos phi|, visible when cos phi >= 0.
std::vector<ShellHole> _plast_diery(std::span<const Hole> holes, const Header& h, double faza = 0.0);

// The tube's outline from the header alone: length by diameter, both ends cut
// by the planes of the header's web and flange angles, the extreme point of
// each end at 0 and at the length. An AK contour of five points on face v.
Contour _silueta_rury(const Header& h);

}  // namespace viewer::nc1_kreslenie
