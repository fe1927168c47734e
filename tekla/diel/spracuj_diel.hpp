#pragma once
// The part drawing interpreter: one part record and its views in, the record
// completed in place (true length and width, faces of the views, holes,
// cut-outs, notches, contours and end cuts). Whatever cannot be settled goes
// to the record's message lists instead of a guess. Nothing is kept between
// calls; it runs on the caller's thread.

#include <optional>

#include <QString>

#include "tekla/diel/stav.hpp"

namespace tekla::diel {

// The interpreter's entry. `mierka` is the sheet scale (the default scale of
// every view); `desatinne` the number of decimals of the drawing's
// dimensions, none for whole millimetres (Tekla drawings). Messages about
// views that cannot be used are held back while it runs and resolved on
// every way out, also when an error propagates.
void spracuj_diel(Vysledok& r, const Pohlady& vs, std::optional<double> mierka,
                  std::optional<int> desatinne = std::nullopt, const SluzbyDielu& sluzby = {});

// The text that turns a held-back message into a warning when other views
// determined the part: message + NEPOUZITY + views + OVERIT_KONIEC.
inline const QString NEPOUZITY = QStringLiteral(" — tento pohľad sa nepoužil, diel určil pohľad ");
// The end of the note on a view shorter than half the part, passed over as a
// detail or a section: "pohľad N: dĺžka v mierke … ≠ L" + KRATSI_POHLAD.
inline const QString KRATSI_POHLAD = QStringLiteral(" — kratší ako polovica dĺžky dielu (detail alebo rez), nepoužitý");
inline const QString OVERIT_KONIEC = QStringLiteral("; overiť");
// A part read again in first-angle placement: the holes, the flange ends or
// the channel's side its views onto the flanges show put them where
// third-angle projection does.
inline const QString PREMIETANIE_AMERICKE = QStringLiteral(
    "premietanie americké (tretí uhol): pohľad zhora je nad čelným pohľadom, pohľad zdola pod ním — "
    "ukazujú to diery, konce pásnic alebo strana U v pohľadoch na pásnice");
// A part whose views tell no projection, read in third angle because the
// part read in first angle lacks what a view draws (or draws what it
// lacks) and the one read in third angle agrees with every view: the
// warning, then the records of the first reading.
inline const QString PREMIETANIE_Z_KRESBY = QStringLiteral(
    "premietanie nezistené znakmi: diel čítaný v prvom premietaní nesedí s kresbou, v treťom (americkom) sedí so "
    "všetkými pohľadmi — čítaný v treťom; over: ");
// The end of the record of a hole (or a face's contour) that the part's
// views put on one face in first-angle projection and on another in third,
// where nothing on the sheet tells the projection.
inline const QString PREMIETANIE_NEURCENE = QStringLiteral(
    ": ktorú pásnicu (stenu) pohľad ukazuje, určuje len premietanie a výkres ho neudáva (bez skrytých čiar, "
    "značky či textu premietania) — neurčené, overiť");

}  // namespace tekla::diel
