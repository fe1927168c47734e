#pragma once
// The internal helpers of tekla/diel/ behind pravidla_dier.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/diel/pravidla_dier.hpp"

namespace tekla::diel {

// Some usable view shows a flange of an I or U section, or the top or
// bottom wall of a hollow section (face "p"). The hollow-section front view
// cross, the channel completion and the front-only hollow-section warning
// all ask this one question.
bool _any_flange_face_view(const std::vector<PouzitelnyPohlad>& pp);

// Some written diameter of `pri_zn` lies within 0.3 of d_bok (inclusive).
bool _side_diameter_marked(const std::vector<double>& pri_zn, double d_bok);

// The smallest written diameter of `pri_zn` within 0.3 of the edge spacing
// w_, none when no diameter fits.
std::optional<double> _marked_diameter_for_width(const std::vector<double>& pri_zn, double w_);

// A circle of opposite visibility strictly more than 0.5 across the flange
// from the circle under work (line type lt, real y from the bottom edge yk)
// and within 1.5 along it: each circle belongs to one flange only.
bool _opposite_twin_circle(const std::vector<Kruh>& kruhy, const QString& lt, double yk, double xr, const Pohlad11& p,
                           const RealneXKruhu& rx);
// A solid circle at the same place (y within 0.5, x within 0.5) of the
// same size (real diameter within 0.6 of d): the hidden circle under work
// is its far side.
bool _visible_twin_circle(const std::vector<Kruh>& kruhy, double d, double yk, double xr, const Pohlad11& p,
                          const RealneXKruhu& rx);

// An oval (width d, overall length dl, extensions ex, ey; skew or not)
// fits some mark (a, b) of `popis_ov`: width and overall length or
// extension either way round (strictly within 0.6), or, for a rounded
// rectangle, the two outer sizes rounded to 0.1.
bool _oval_matches_mark(const std::vector<std::pair<double, double>>& popis_ov, double d, double dl, double ex,
                        double ey, bool sikmy);
// Some written diameter lies strictly within 0.6 of d.
bool _diameter_in_marks(const std::vector<double>& pri, double d);

// An error of view `vid` already reports a missing dimension: it begins
// "pohľad <vid>:" and contains "bez kót".
bool _view_has_undimensioned_error(const QStringList& kontrola, const QString& vid);

// Some hole x of the flange lies within the range rz widened by 2.0 at
// both ends (bounds included).
bool _hole_in_unconstrained_range(const std::vector<double>& xs_f, const std::pair<double, double>& rz);

}  // namespace tekla::diel
