#pragma once
// The per-view pass of the part interpreter, up to its holes: for one usable
// view the hole symbols and the view map, which flange a flange view shows,
// the web cut-outs, the end shapes, the edges across the length, the
// channel flange widths, the web-edge notches and flange interruptions of a
// web view, a plate's or angle leg's outline and its bevels, tube saddles
// and hollow-section mitres, the view's cut record, the flange-view phases
// (cut-outs, notches, longitudinal lines) and the round shapes of the
// outline. Each step is a function over the working state, for view i of
// st.pp, and may be run alone.

#include <cstddef>
#include <optional>
#include <vector>

#include <QString>

#include "tekla/diel/stav.hpp"

namespace tekla::diel {

// The line type a hole cross travels with in a view's circle list.
inline const QString HIDDEN_KRIZ = QStringLiteral("HIDDEN_KRIZ");
// The opening of the warning on a flange view that no front view confirmed;
// the driver's quiet-risk rules drop warnings that begin with it.
inline const QString PASNICA_NEPOTVRDENA = QString::fromUtf8("pásnica: bočný pohľad nepotvrdil, ktorá");
// What the errors on features in segments without a dimension contain; the
// check of undimensioned segments skips a view whose "pohľad N:" error holds it.
inline const QString BEZ_KOT = QString::fromUtf8("bez kót");

// Steps 1-19 of the pass for view i, in order. Returns true (the rest of
// the view's pass, its holes, follows).
bool pohlad_po_pohlade(Stav& st, std::size_t i);

void symboly_a_mapa(Stav& st, std::size_t i);       // kruhy, the view map into r.mapa
void ktora_pasnica(Stav& st, std::size_t i);        // zhora, ref_v
void vyrezy_stojiny(Stav& st, std::size_t i);       // web cut-outs into r.ik["v"], arcs_v
void tvary_koncov(Stav& st, std::size_t i);         // konce_r
void hrany_napriec(Stav& st, std::size_t i);        // hrany, hrany_xy, hrany_y
void sirky_kanala(Stav& st, std::size_t i);         // sirky_unp (web view of a UNP)
void zarezy_stojiny(Stav& st, std::size_t i);       // zarezy_st, hrany
void prerusenia_stojiny(Stav& st, std::size_t i);   // prerusenia_pl from a web view
void obrys_plochy(Stav& st, std::size_t i);         // obrys, ukosy, ohyb_
void ukosy_a_druha_pasnica(Stav& st, std::size_t i);
void zaznam_rezu(Stav& st, std::size_t i);          // saddles, mitres, the cut record
void pohlad_na_pasnicu(Stav& st, std::size_t i);    // flange cut-outs, notches, longitudinal lines
void oblukove_tvary(Stav& st, std::size_t i);       // round outline shapes, elipsy_r

// The lines the front view of an I or a channel draws across either
// flange's thickness (a notch's or a cut-out's flank, solid or hidden), real
// x by flange, and the tolerance they are met with (the front view's, or
// `tol_pohladu` of the view they are held against when larger, each above
// 0.6 mm); none without a front view.
struct CiaryCezPasnice {
    std::vector<double> o, u;
    double tol = 0.6;
};
std::optional<CiaryCezPasnice> ciary_cez_pasnice(const Stav& st, double tol_pohladu = 0.0);

}  // namespace tekla::diel
