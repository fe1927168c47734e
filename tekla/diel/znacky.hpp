#pragma once
// Set-up of the hole phases of the part interpreter, once per part: segment
// shifts completed from aligned views, the flange hole marks that the web
// views show edge-on (and the wall a hollow section's bolt axis chooses),
// the corner filter of those marks and the empty collections that the
// per-view pass fills.

#include <QString>

#include "tekla/diel/stav.hpp"

namespace tekla::diel {

// The note on a view whose undimensioned segments took the shifts of an
// aligned view; the quiet-risk rules look for it after "pohľad N: ".
inline const QString USEKY_PREVZATE = QString::fromUtf8("úseky bez kót prevzaté zo zarovnaného pohľadu");

// The three steps below, in order.
void priprava_dier(Stav& st);

// Unknown segment shifts of every usable view taken from the aligned views,
// each completion re-mapping the view model and noting the source view.
void posuny_zo_zarovnanych(Stav& st);
// The flange hole marks of the web and front views into znacky (and the
// undimensioned ones into useky_bez_koty); for hollow sections the marks of
// a hole whose bolt axis runs out beyond the other wall move to that wall.
void znacky_pasnic(Stav& st);
// Marks at the line ends of flange views dropped (znacky_vsetky keeps them
// all), bocny, the empty per-part collections and the wall hole edges.
void zlucenie_znaciek(Stav& st);

}  // namespace tekla::diel
