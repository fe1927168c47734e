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

// The x at which a stepped end (bottom to top) passes the band ya…yb with one
// straight segment and no vertex inside the band: the least of its x at the
// band's faces at the part's start, the greatest at its far end; none when
// a vertex lies inside, no segment spans the band or the spanning one is an
// arc.
std::optional<double> _sikmo_cez_pas(const Obrys& body, double ya, double yb, bool zaciatok);

// The outline of a flange cut back at one or both ends while the web runs
// on: the flange between the cuts plus, at each cut, the web-thick strip as
// far as the web outline obr_v has material in the flange's thickness band.
// pts are the flange's four saw-model corners.
Obrys _pasnica_s_pasom(const Obrys& pts, const std::array<std::optional<double>, 2>& konce_fl,
                       const std::optional<Obrys>& obr_v, const QString& code, const QString& fl, double h, double b,
                       double tw, double tf);

// Writes the outlines (ak), header cut angles (uhly) and, for plates, the
// width of part r whose faces have stepped ends (`lomene`), drawn outlines
// that differ from the saw model (`kontury`, `kontury_sur` as drawn) or
// shortened flanges (`skrat`). A shape it cannot decide adds one sentence
// ending in "— ručne" to kontrola and leaves ak, uhly and h as they were.
// For I and U sections the web's entry of `lomene` is rebuilt from the
// flange view.
void _lomene_ak(drawing::diery::Vysledok& r, Lomene& lomene, const Rez& zac, const Rez& kon, const Obrysy& kontury = {},
                const Skrat& skrat = {}, const Obrysy& kontury_sur = {});

// _lomene_ak on a copy of the stepped ends, in the form the end-cut
// evaluation's writer set takes it (ZapisovaceRezov).
void zapis_lomenych(drawing::diery::Vysledok& r, const Lomene& lomene, const Rez& zac, const Rez& kon,
                    const Obrysy& kontury, const Skrat& skrat, const Obrysy& kontury_sur);

}  // namespace drawing::rezy
