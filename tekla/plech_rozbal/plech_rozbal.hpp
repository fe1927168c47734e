#pragma once
// The unfolder of bent plates drawn by Tekla in their bent state: from the
// drawn section the unfolded width and the bends, then one unfolded face
// view that the ordinary plate path reads. Every message begins
// "ohýbaný plech: ".
//
// The entry `_ohyb_plechu` runs the phases of fazy.hpp over
// one working state (stav.hpp); the helpers below are its first
// phase's pieces.

#include <cstddef>
#include <optional>
#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "tekla/profil_rezu.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla::plech_rozbal {

// The section of a bent plate chosen among the part's views.
struct RezPlechu {
    std::vector<std::optional<double>> mierky;  // the scale derived for each view, in view order
    std::size_t i_s = 0;                        // index of the section view
    TPohladPtr S;                               // that view, or its copy with breaks along x removed
    double sS = 0.0;                            // its scale (mm per drawn unit)
    profil_rezu::ProfilRezu pr;                 // its profile (at least one bend)
};

// The section of the plate part `r`: of the views with a solid line whose
// profile (solid lines and arcs as chords no longer than the thickness) has
// a bend, the one whose unfolded width comes closest to the named width
// `r.h`, the earlier on a tie. Absent when `r` has no thickness or no
// positive length, or no view gives such a profile. Writes nothing to `r`;
// the ids of views too big to be read as a section (the section reader's
// bound) go to `prilis_zlozite` when it is given.
std::optional<RezPlechu> _rez_plechu(const drawing::diery::Vysledok& r, const Pohlady& vs,
                                     std::optional<double> mierka, QStringList* prilis_zlozite = nullptr);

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

// The unfolded width W against the named width h and the length.
enum class SirkaRozvinu {
    Zhoda,          // within max(2, 1 % of h) of h
    NaprieDlzky,    // not h, but the length: the bends run across the length
    Nezhoda,        // neither: a check
};
SirkaRozvinu _sirka_proti_nazvu(double W, double h, double dlzka);

// "ohýbaný plech: rozvinutá šírka 67.01 ≠ názov 65 — ručne"
QString _kontrola_sirky(double W, double h);

// The deepest nesting of unfolder runs (its retries call it again); a run
// nested deeper declines the part.
inline constexpr int MAX_VNORENIE_ROZBALU = 6;

// Holds one level of that nesting on this thread for its lifetime.
class VnorenieRozbalu {
public:
    VnorenieRozbalu() { ++hlbka_(); }
    ~VnorenieRozbalu() { --hlbka_(); }
    VnorenieRozbalu(const VnorenieRozbalu&) = delete;
    VnorenieRozbalu& operator=(const VnorenieRozbalu&) = delete;
    static int hlbka() { return hlbka_(); }

private:
    static int& hlbka_() {
        thread_local int n = 0;
        return n;
    }
};

// Checks of the face-view search that other readers look for: the turned
// run withdraws its checks that contain POHLAD_NA_RAMENO.
inline const QString POHLAD_NA_RAMENO = QStringLiteral("pohľad na rameno");
inline const QString KONTROLA_LEN_REZ = QStringLiteral(
    "ohýbaný plech: výkres má len rez ohnutého plechu — pohľad na plochu (poloha dier po dĺžke, tvar koncov) v "
    "ňom nie je — ručne");
inline const QString KONTROLA_BEZ_POHLADU =
    QStringLiteral("ohýbaný plech: pohľad na rameno zarovnaný s rezom sa nenašiel — ručne");

// The check of a run that ended without a result.
inline const QString KONTROLA_NEDOKONCENE =
    QStringLiteral("ohýbaný plech: rozvinutie sa nedokončilo — ručne");

// The unfolder of the plate part `r` drawn bent in `vs` (sheet scale
// `mierka`). None: not a bent plate, `r` untouched. An empty list: a check
// was appended to `r.kontrola`. One view: the unfolded face view, with the
// record describing the flat plate (`h`, `ka`). `_rot` is the re-entry level
// (0 outside, 1 the unfolder's own retries, 2 the misaligned-section
// search); `_nova` also compares hole marks with the circles.
std::optional<Pohlady> _ohyb_plechu(drawing::diery::Vysledok& r, const Pohlady& vs, std::optional<double> mierka,
                                    int _rot = 0, bool _nova = false);

}  // namespace tekla::plech_rozbal
