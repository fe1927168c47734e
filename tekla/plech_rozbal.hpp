#pragma once
// The unfolder of bent plates drawn by Tekla in their bent state: from the
// drawn section the unfolded width and the bends, then one unfolded face
// view that the ordinary plate path reads. Every message begins
// "ohýbaný plech: ".
//
// Built so far: the checks of the first phase once the section is chosen
// (the note of the unfolded width, arcs drawn as broken lines, the unfolded
// width against the width in the part's name).

#include <optional>

#include <QString>

#include "tekla/profil_rezu.hpp"

namespace tekla {

// The note of the unfolded width W (mm) and the bends of `pr` (radii at the
// section's scale sS): "ohýbaný plech: rozvinutá šírka 65.07 (neutrálna os v
// strede hrúbky), ohyby 90° R3".
QString _poznamka_rozvinu(double W, const ohyb_plech::ProfilRezu& pr, double sS);

// The check for an arc that the section draws as a broken line: a run of
// small sharp bends of one direction, or a bend of long chords that is not a
// near half-turn of radius 200 mm or more. Absent when there is none. t is
// the plate thickness (mm).
std::optional<QString> _lomeny_obluk(const ohyb_plech::ProfilRezu& pr, double sS, double t);

// The unfolded width W against the named width h and the length.
enum class SirkaRozvinu {
    Zhoda,          // within max(2, 1 % of h) of h
    NaprieDlzky,    // not h, but the length: the bends run across the length
    Nezhoda,        // neither: a check
};
SirkaRozvinu _sirka_proti_nazvu(double W, double h, double dlzka);

// "ohýbaný plech: rozvinutá šírka 67.01 ≠ názov 65 — ručne"
QString _kontrola_sirky(double W, double h);

}  // namespace tekla
