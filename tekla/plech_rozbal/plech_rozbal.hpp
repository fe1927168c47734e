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

// The unfolded width W against the named width h and the length.
enum class SirkaRozvinu {
    Zhoda,        // within max(2, 1 % of h) of h
    NaprieDlzky,  // not h, but the length: the bends run across the length
    Nezhoda,      // neither: a check
};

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

}  // namespace tekla::plech_rozbal
