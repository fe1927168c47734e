#pragma once
// Contours: hollow-section cut-outs around the cut evaluation, flange gaps
// and web notches before it, tube slots in the unrolled shell, edge notches
// cut into the outer contours, web openings opened by flange notches,
// flanges split into pieces, narrowed flanges and flange openings, the
// channel flange width from its slope lines, and the length at the end of
// the outline in broken views.
//
// Every phase is a function over the working state; `obrysy` runs them in
// order. Most contour edits run only while `r.kontrola` is empty: the first
// error stops the contour work of every later phase, not its checks.

#include <optional>

#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "family/samokontrola/zaznam.hpp"
#include "tekla/diel/stav.hpp"

namespace tekla::diel {

// Runs the contour phases and the last step.
void obrysy(Stav& st);

// Hollow-section cut-outs before the cut evaluation: end cut-outs (their
// edges leave the cut records, ends that are only a square end plus a
// cut-out become square), then mid cut-outs or, without them, wall windows
// (with a warning); their edges leave the cut records too.
void vyrezy_jakla_pred(Stav& st);
// Its two edits of the cut records, from the cut-outs in the state.
void zaznamy_bez_vyrezov_konca(Stav& st);
void zaznamy_bez_vyrezov_stredu(Stav& st);
// The same after the evaluation: wall outlines with the end cut-outs, then
// the mid cut-outs in the wall contours, with their notes, or an error.
void vyrezy_jakla_po(Stav& st);

// Web-edge notches that are flange notches seen edge-on are dropped; the
// full-width flange gaps and the web openings that are notches are found;
// the gaps' edges leave the cut records.
void medzery_pasnic(Stav& st);
// The cut evaluation over the cut records: saw planes, outer contours, cut
// angles. Without writers in the state's context, this module's standard
// ones (tube finisher, stepped-end outlines) take the part.
void vyhodnot_rezy_dielu(Stav& st);
// The depth a flange notch must reach to cut the flange back to the web:
// (b − tw − root radius) / (1 for a channel, 2 for an I section) − 0.6.
double hlbka_celej_pasnice(const QString& code, double b, double tw, double koren);

// Slots for through plates of a round tube into the unrolled shell.
void strbiny_do_plasta(Stav& st);

// Flange notches into the flange contours, the check that every web-edge
// notch cutting a flange is seen in it, the web-edge notches into the web.
void zarezy_do_obrysov(Stav& st);

// Web openings against a flange that a flange notch opens become notches
// from the web's edge.
void otvory_otvorene_zarezom(Stav& st);

// Openings that are notches go into the web contour; flanges interrupted
// across their width are split into pieces.
void pasnice_na_kusy(Stav& st);

// Full-length longitudinal lines narrow a flange's contour; then the
// flanges' inner contours join the record.
void zuzene_pasnice(Stav& st);

// A taper-flange channel's flange narrower than the section by its slope
// lines gets a rectangle of the measured width.
void sirka_pasnice_unp(Stav& st);

// In a broken drawing whose outline ends a little short of the listed
// length (more than `tol`, at most `tol_vyroby`), the length becomes the
// outline's end.
void dlzka_po_koniec_obrysu(Stav& st, double tol = family::samokontrola::TOL,
                            double tol_vyroby = family::samokontrola::TOLERANCIA_VYROBY);

// The face's contour to edit: its entry of `r.ak` when present and not
// empty, else the rectangle length × W; every point given a radius (0.0)
// when it has none.
drawing::diery::Obrys zakladny_obrys(const Vysledok& r, const QString& plocha, double W);

}  // namespace tekla::diel
