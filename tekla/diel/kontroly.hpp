#pragma once
// Part-wide checks of the part interpreter after the per-view pass: features
// that no dimension places, flange holes seen only in a side view, hollow
// sections drawn in a front view only, bolt marks whose axis misses the
// part, the consolidation of the hole list, slots and countersinks, ellipse
// arcs that no skew end cut explains, flange notches seen only as dashed
// edges, the written hole sizes against the drawn ones, the hole marks'
// counts against the drawn holes and the dimensions across the part against
// the drawing. Each check is a function over the working state, testable
// alone; `kontroly_dier` runs them in order.

#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "tekla/diel/pravidla.hpp"
#include "tekla/diel/stav.hpp"

namespace tekla::diel {

// Drawn y bands (from, to) of view model `p` where a face perpendicular to
// the viewed one is seen edge-on: both flanges of an I or U in the web view,
// a channel's web in its flange view and an angle's other leg (on the `ref`
// side), both walls of a hollow section; none for other sections and views.
std::vector<std::pair<double, double>> pasy_z_hrany(const Stav& st, const Pohlad11& p, const QString& plocha,
                                                    const QString& ref);

// Whether usable view `e` shows the whole real range lo..hi with known
// positions and draws there an edge, an arc or a hole of its face outside
// its own edge-on bands.
bool ukazuje_plochu(const Stav& st, const PouzitelnyPohlad& e, double lo, double hi, double tol = 1.0);

// Features in segments without a dimension, and flange holes that only a
// side view showed there: errors for manual work, each kind and place once.
void prvky_bez_koty(Stav& st);

// Flange holes that side views show but the hole list lacks: completed from
// gauge notes and the other holes where the section allows, else one error
// per flange; for a hollow section the wall holes from edges, and a warning
// when only a front view says which holes go through the back wall.
void chybajuce_diery_pasnic(Stav& st);

// Whether a bolt axis from real y y1 to y2 in a view of real height H
// crosses a material band of half-width `hr` (both edges, and the web of an
// I section).
bool cez_material(const QString& code, double hr, double y1, double y2, double H);

// Holes made from bolt crosses on faces "u" and "v" whose nearby axes in the
// side views all miss the material are dropped, with one note.
void krize_mimo_materialu(Stav& st);

// The hole list made consistent: marks shared per place, hole marks
// without a hole of that diameter (znacky_bez_diery), duplicates removed (a circle before a
// cross, a slot before a round hole; crossed slot pairs kept).
void zluc_diery(Stav& st);

// Each hole mark whose diameter no hole of the part has: an error naming
// the mark, its view and the part's holes.
void znacky_bez_diery(Stav& st);

// Circles in slots, oval marks, countersinks and thread marks applied, and
// every mark left over judged once: foreign, explicit (error) or a hint
// (warning).
void drazky_a_zahlbenia(Stav& st);

// The first ellipse arc that no skew, stepped or spiked end cut reaches and
// no flange hole explains: one error.
void elipsy_mimo_rezov(Stav& st);

// A notch at a part end of the near flange that a view onto the flanges
// draws as the end's step, nothing of the far flange seen through it: the
// far flange is notched too where the front view draws the notch's flank
// across its thickness or its own flange view draws the same step; the near
// one alone where the front view draws the flank across the near flange
// only or the far flange's view draws its end whole. Then the step leaves
// the view's record (the notch is the near flange's). Where no view tells,
// or two views tell otherwise, an error names the view and the notch.
void zarezy_na_konci_pasnic(Stav& st);

// Dashed flange notches that repeat a visible notch of the other flange and
// that the front view does not confirm are dropped with a note; then the
// flanks of the remaining flange notches leave the view records' edges.
void skryte_zarezy_pasnic(Stav& st);

// The vertical dimensions of the usable views of a Tekla drawing (its
// drawing is exact) against the distances they span: a text off its drawn
// distance by more than its rounding is a warning naming both while the
// excess is within its rounding once more, an error beyond that (the same
// contradiction along the part leaves the dimension chain unsolved). Views
// broken across their height and dimensions of a scale of their own are
// left out.
void koty_napriec(Stav& st);
// A mark stating a count of a metric size and no thread ("2xM16") whose
// leader ends at a hole smaller than that size: the bolt cannot pass it,
// and whether the hole is tapped the sheet does not say. An error naming
// the mark, the hole and the size.
void skrutky_vacsie_ako_diery(Stav& st);

// All checks, in order.
void kontroly_dier(Stav& st);

}  // namespace tekla::diel
