#pragma once
// The bent-plate unfolder's whole legs, observer side and plate ends: which
// legs of the section the face view shows at full width, from which side
// the face view is seen (from where the section is drawn, or from the holes
// when the section was taken from elsewhere on the sheet), whether the whole
// legs overlap in the view, and how the two ends are to be read (straight,
// cut by planes through the overlapping legs, or slanted across the bends).
//
// The small rules below are pure: they read their arguments and write
// nothing. The phases that use them (faza_cele_ramena, faza_konce in
// fazy.hpp) write the messages.

#include <optional>
#include <vector>

#include <QString>

#include "tekla/plech_konce/plech_konce.hpp"
#include "tekla/profil_rezu.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla::plech_rozbal {

// Checks these phases write; each ends the run with an empty list.
inline const QString ZIADNE_CELE_RAMENO =
    QStringLiteral("ohýbaný plech: žiadne rameno nie je v pohľade celé — ručne");
inline const QString STRANA_Z_DIER_NEURCENA =
    QStringLiteral("ohýbaný plech: rez mimo pohľadu — strana pozorovateľa sa z dier nedá určiť — ručne");
inline const QString SLZICKOVY_S_PREKRYTIM = QStringLiteral(
    "ohýbaný plech: slzičkový plech s ramenami, ktoré sa v pohľade kryjú — strana vzoru (plocha v) sa z výkresu "
    "nedá určiť — ručne");
// (Ends of overlapping legs that no set of planes explains: the check
// ROZBAL_KONIEC_NEROVINNY of obrys.hpp, which the outline's
// phase writes too.)

// The line type a hidden hole drawn as a cross takes in a hole list.
inline const QString LT_SKRYTA = QStringLiteral("SKRYTA");

}  // namespace tekla::plech_rozbal
