#pragma once
// Stepped part ends: the outlines of every face of a part whose end is not
// one saw cut (a cut-out, notch, chamfered corner or rounding at the end),
// whose plate or angle outline is drawn otherwise than the saw model gives
// it, or whose flange is drawn shorter than the saw planes allow; with the
// part's header cut angles and, for plates, the width.

#include <array>
#include <optional>

#include <QString>

#include "drawing/rezy/rezy.hpp"
#include "drawing/rezy/zarezy.hpp"

namespace drawing::rezy {

// The sentences with which the outline builder hands a part to manual work.
// Each ends in RUCNE, the word later rules look for.
namespace lomene_texty {
inline const QString RUCNE = QStringLiteral("— ručne");
inline const QString SO_SIKMYM_REZOM = QStringLiteral("lomený koniec spolu so šikmým rezom — ručne");
inline const QString PASNICA_PRI_STOJINE = QStringLiteral("lomený koniec pásnice: pri stojine sa nedá určiť — ručne");
inline const QString STOJINA_NEURCENA =
    QStringLiteral("lomený koniec stojiny a pásníc: stojina sa nedá určiť — ručne");
inline const QString STENA_JAKLA = QStringLiteral("lomený koniec jäkla: stena sa nedá určiť — ručne");
inline const QString VYREZ_CIASTOCNE = QStringLiteral("výrez zasahuje do pásnice len čiastočne — ručne");
inline const QString PATA_PRERUSENA =
    QStringLiteral("L: päta prerušená v strede dĺžky (zárez cez pätu) — tvar druhého ramena ručne");
inline const QString ZIADNY_OBRYS = QStringLiteral("lomený koniec: žiadna plocha nemá obrys — ručne");
QString stojina_a_sikma_pasnica(double x_stojiny, double x_pasnice);
QString skrateny_koniec_mimo_obrysu(const QString& pasnica);
}  // namespace lomene_texty

// _lomene_ak on a copy of the stepped ends, in the form the end-cut
// evaluation's writer set takes it (ZapisovaceRezov).
void zapis_lomenych(drawing::diery::Vysledok& r, const Lomene& lomene, const Rez& zac, const Rez& kon,
                    const Obrysy& kontury, const Skrat& skrat, const Obrysy& kontury_sur);

}  // namespace drawing::rezy
