#pragma once
// The internal helpers of tekla/plech_rozbal/ behind plech_rozbal.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/plech_rozbal/plech_rozbal.hpp"

namespace tekla::plech_rozbal {

// The section of the plate part `r`: of the views with a solid line whose
// profile (solid lines and arcs as chords no longer than the thickness) has
// a bend, the one whose unfolded width comes closest to the named width
// `r.h`, the earlier on a tie. Absent when `r` has no thickness or no
// positive length, or no view gives such a profile. Writes nothing to `r`;
// the ids of views too big to be read as a section (the section reader's
// bound) go to `prilis_zlozite` when it is given.
std::optional<RezPlechu> _rez_plechu(const drawing::diery::Vysledok& r, const Pohlady& vs, std::optional<double> mierka,
                                     QStringList* prilis_zlozite = nullptr);

// The note of the unfolded width W (mm) and the bends of `pr` (radii at the
// section's scale sS): "ohýbaný plech: rozvinutá šírka 65.07 (neutrálna os v
// strede hrúbky), ohyby 90° R3".
QString _poznamka_rozvinu(double W, const profil_rezu::ProfilRezu& pr, double sS);

// The check for an arc that the section draws as a broken line: a run of
// small sharp bends of one direction, or a bend of long chords that is not a
// near half-turn of radius 200 mm or more. Absent when there is none. t is
// the plate thickness (mm).
std::optional<QString> _lomeny_obluk(const profil_rezu::ProfilRezu& pr, double sS, double t);

// One warning per bend whose corners were taken for one arc although the
// arc fitted through them spans less than their turn (sharp kinks, most
// likely): the developed width W (mm) is then uncertain.
QStringList _neiste_oblucky(double W, const profil_rezu::ProfilRezu& pr);

SirkaRozvinu _sirka_proti_nazvu(double W, double h, double dlzka);

// "ohýbaný plech: rozvinutá šírka 67.01 ≠ názov 65 — ručne"
QString _kontrola_sirky(double W, double h);

// The NC1's precision of a length (mm): a figure computed from a drawing
// that may be off more is not written as the part's.
inline constexpr double PRESNOST_NC1 = 0.01;

// The fewest decimals (0 to 3) to which every end of the view's lines is
// written (its arcs are left out: through the export to DWG they are
// rebuilt from chords); none when some is written finer (a drawing exact to
// its scale, or one whose points carry a writer's noise).
std::optional<int> _desatiny_kresby(const TPohlad& v);

// The radii (at the section's scale sS), angles and straight legs of the
// section `pr` that are no multiple of half a millimetre or half a degree,
// each as its text ("R21.97", "134.98°", "rameno 112.96"); empty when all
// are.
QStringList _neokruhle_rozmery_rezu(const profil_rezu::ProfilRezu& pr, double sS);

// The unfolder of the plate part `r` drawn bent in `vs` (sheet scale
// `mierka`). None: not a bent plate, `r` untouched. An empty list: a check
// was appended to `r.kontrola`. One view: the unfolded face view, with the
// record describing the flat plate (`h`, `ka`). `_rot` is the re-entry level
// (0 outside, 1 the unfolder's own retries, 2 the misaligned-section
// search); `_nova` also compares hole marks with the circles.
std::optional<Pohlady> _ohyb_plechu(drawing::diery::Vysledok& r, const Pohlady& vs, std::optional<double> mierka,
                                    int _rot = 0, bool _nova = false);

}  // namespace tekla::plech_rozbal
