#pragma once
// Fixed words that one step of the drawing converter writes into a part
// record's notes or warnings and a later step looks for. A reworded note
// would silently disable the step that reads it, so writer and reader take
// the fragment from here, and the contract tests format each writer's text
// and check that its reader still fires.

#include <QString>

#include "family/samokontrola/zaznam.hpp"

namespace drawing::diery {

// Prefix of every text the NC1 self-check contributes, in any list.
inline const QString SAMOKONTROLA = QStringLiteral("samokontrola: ");
// The self-check's warning that an outer outline falls short of the length;
// the driver then promotes a recorded length disagreement to an error.
inline const QString& NESIAHA_PO_DLZKU = family::samokontrola::NESIAHA_PO_DLZKU;
// Beginning of the inner cut-out warning (any reader, or the driver).
inline const QString VNUTORNY_VYREZ = QStringLiteral("vnútorný výrez");

// Beginning of the flange assumption warning of the view readers.
inline const QString PASNICA_NEPOTVRDENA = QStringLiteral("pásnica: bočný pohľad nepotvrdil, ktorá");
// Beginning of the channel front-side warning (no reader writes it yet).
inline const QString U_STRANA_NEZISTENA = QStringLiteral("U: nezistené, z ktorej strany je čelný pohľad");

// The flame-cut part builder: its note on every part (a beginning) and the
// two fragments of its bend warnings (contained).
inline const QString VYPALOK_INFO = QStringLiteral("výpalok (súbor pre pálenie");
inline const QString NENESIE_OHYBY = QStringLiteral("nenesie ohyby");
inline const QString OHYBY_KA_NENESIE = QStringLiteral("ohyby (KA) nenesie");
// The flame-cut builder's full note on every part it builds.
inline const QString INFO_DIERY = QStringLiteral(
    "výpalok (súbor pre pálenie 1:1) — obrys a diery priamo z geometrie; diery vŕtané zvlášť (mimo "
    "pálenia), ohyby ani úkosy hrán výpalok nenesie — ak ich diel má, sú na výkrese dielu (NC1 ich nemá)");
// Tails of the flame-cut builder's two bend warnings.
inline const QString OHYBY_PAS_KONIEC = QStringLiteral(
    ": DXF nenesie ohyby (KA) — ak je diel ohýbaný (zábradlie, krycí pás, päta), NC1 ohyby nemá; overiť na "
    "výkrese dielu");
inline const QString OHYBY_PRISTRIH_KONIEC = QStringLiteral(
    ") a ohyby (KA) nenesie — ak je diel ohýbaný (zábradlie, päta, krycí plech), NC1 ohyby nemá; overiť na "
    "výkrese dielu");

// Notes on views drawn broken (shortened): the word looked for anywhere.
inline const QString PRELOMENY = QStringLiteral("prelomený");
// Note of the part interpreter when undimensioned segments take their
// positions from an aligned view (contained).
inline const QString USEKY_BEZ_KOT = QStringLiteral("úseky bez kót prevzaté zo zarovnaného pohľadu");
// Beginning of the stepped-end outline note on a shaped plate.
inline const QString TVAROVANY_PLECH = QStringLiteral("tvarovaný plech");

// The writers' notes, built in one place so that their wording cannot drift.
// `cislo` is a number already in general format.
inline QString poznamka_prelomeny_pohlad(const QString& pohlad) {
    return QStringLiteral("pohľad ") + pohlad + QStringLiteral(": prelomený — rozbalený podľa kót");
}
inline QString poznamka_useky_bez_kot(const QString& pohlad, const QString& detail) {
    return QStringLiteral("pohľad ") + pohlad + QStringLiteral(": ") + USEKY_BEZ_KOT + QStringLiteral(" ") + detail;
}
inline QString poznamka_sirka_plechu(const QString& kresba, const QString& nazov) {
    return QStringLiteral("šírka plechu z kresby ") + kresba + QStringLiteral(" (názov ") + nazov + QStringLiteral(")");
}

}  // namespace drawing::diery
