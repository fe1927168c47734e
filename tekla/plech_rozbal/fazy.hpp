#pragma once
// The phases of one run of the bent-plate unfolder, in the order the entry
// `_ohyb_plechu` calls them. Each takes the run's working state; `true`
// lets the next phase run, `false` ends the run with its result in
// `st.vysledok` (an empty list after a check appended to `r.kontrola`, or
// the one unfolded view).

#include "tekla/plech_rozbal/stav.hpp"

namespace tekla::plech_rozbal {

// Ends the run with a check: `kontrola` appended to `r.kontrola`, the
// result the empty list; returns false for the phase to return.
bool skonci(RozbalStav& st, const QString& kontrola);
// Ends the run with the result `v`; returns false for the phase to return.
bool koniec(RozbalStav& st, Pohlady v);
// The views turned 90° clockwise (none stays none), for the runs on turned
// views.
Pohlady otocene_pohlady(const Pohlady& vs);

// --- entry, bends across the length, face view (ohyb4) ---

// The section, its profile, the unfolded width and its note, and the
// refusal of arcs drawn as broken lines; false also when the part is no
// bent plate (then `st.vysledok` stays none and nothing was written).
bool faza_rez(RozbalStav& st);

// Bends that run across the length (the unfolded width matches the length,
// not the named width): flat bar, then the run on turned views, then (from
// an outside call only) the run with the section beside the face view.
// Always ends the run.
bool faza_ohyby_napriec(RozbalStav& st);

// The unfolded width against the width in the part's name.
bool faza_sirka(RozbalStav& st);

// A section drawn to so few decimals at its scale that the width computed
// from it may be off more than the NC1's hundredth, and whose radii, angles
// or legs are no figures the part states (a radius of 22 drawn 1.69 at
// 1:13, 21.97): ends the run naming the width, the drawing's precision and
// those figures.
bool faza_presnost_rezu(RozbalStav& st);

// The face view at the section's heights, or the section moved onto the
// one view of its height, or the fallbacks (turned views, misaligned
// section, face view drawn unfolded), or the check that none was found.
bool faza_pohlad_na_plochu(RozbalStav& st);

// Every dimension of the section and of the face view held against the
// distance its feet span at their scale: a figure the drawing does not
// show ends the run naming both (a dimension across a break of its view
// is left to the readings that know the break).
bool faza_koty_proti_kresbe(RozbalStav& st);

// --- whole legs, observer side, end planes (ohyb5) ---

// The legs the face view shows whole and the observer's side.
bool faza_cele_ramena(RozbalStav& st);

// Overlapping legs, straight or plane-cut or slanted ends, and the values
// the height mappings read.
bool faza_konce(RozbalStav& st);

// --- bend boundaries, bevels, outline, holes in the face view (ohyb6) ---

// Bend boundaries, legs seen edge-on stretched, plane-cut end outline with
// its bevels.
bool faza_hranice_ohybov(RozbalStav& st);

// The drawn outline, the arcs and the hole groups of the face view carried
// into the unfolded view.
bool faza_obrys_a_diery(RozbalStav& st);

// --- edge-seen leg holes, dimensions, marks, length check, KA records (ohyb7) ---

// Holes of legs seen edge-on, dimensions, hole marks, the fixed scale.
bool faza_diery_z_hrany(RozbalStav& st);

// The drawn length against the parts list, holes only other views show.
bool faza_kontrola_dlzky(RozbalStav& st);

// Bend directions, the KA bend records and the result.
bool faza_ka(RozbalStav& st);

}  // namespace tekla::plech_rozbal
