#pragma once
// Part-wide preparation of the interpreter, before any view is read for
// holes: shortcuts by section code, one complete view set, the length from a
// whole-view dimension, disc blanks, parts drawn upright, pattern symbols of
// floor plates, broken and bent views unfolded, width and length against the
// parts list, and whether holes are drawn only as crosses.
//
// Every phase is a function over the working state; the ones that can end
// the call return true when the record is final.

#include <optional>

#include <QString>

#include "family/samokontrola/zaznam.hpp"
#include "tekla/diel/pravidla_dlzka.hpp"
#include "tekla/diel/stav.hpp"

namespace tekla::diel {

// Runs the preparation; false when the call has ended (the record is final).
bool priprava(Stav& st);

// The scale and break services of the view-set steps, over this build's
// view-break code.
tekla::zlomy::SluzbyMierky sluzby_mierky();
tekla::zlomy::SluzbyRozbalenia sluzby_rozbalenia();

// The scale of view tv (the sheet scale and the section's sizes given).
std::optional<double> mierka_pohladu(const Stav& st, TPohlad& tv);

// Holes of a plate drawn as two half arcs become hole circles (Tekla only).
void kruhy_plechu(Stav& st);
// A bent round tube or an elbow piece handed to its reader; true: it wrote
// the record.
bool rura_ohyb(Stav& st);
// One complete view set, borrowed fixed scales, height breaks unfolded
// (Tekla only).
void sada_pohladov(Stav& st);
// The length of a part missing from the parts list from a dimension over a
// whole view, or over a bare broken view (Tekla only, length unknown).
void dlzka_z_koty_celeho(Stav& st);
// A plate drawn as a full circle is written as a disc; true: the record is final.
bool kotuc(Stav& st);
// A round plate with holes or inner cut-outs (a plate of a Tekla drawing
// whose face view is circles only): the face view redrawn as its circles,
// its diameter the part's length and width, and a note; the part goes on to
// its holes and outlines.
void kotuc_s_dierami(Stav& st);

// Whether the views show the part standing (decided from the view sizes and
// the dimensions equal to the length); then every view is turned 90°
// clockwise, a standing plate's breaks across its width unfolded first.
void orientacia(Stav& st);
// Pattern symbols of teardrop and checker plates taken out of the views.
void slzickovy_vzor(Stav& st);
// Broken views of plates and angles replaced by the views unfolded to true
// length.
void rozbal_prelomene(Stav& st);
// A bent plate replaced by its unfolded view; true: the reader reported an
// error and the call ends.
bool ohnuty_plech(Stav& st);
// A plate's width from the dimension chains of its views (flat drawings).
void sirka_z_kot(Stav& st);
// The length measured on the unbroken views against the parts list, and a
// plate's width measured on them (Tekla drawings).
void dlzka_z_kresby(Stav& st, double tolerancia_vyroby = family::samokontrola::TOLERANCIA_VYROBY);
// The judgement of a length `nova` measured on the drawing at scale `s`
// against the parts-list length `r.dlzka` (they differ by 0.05 mm or more):
// a note, or an error naming both where the list is farther off than
// `drawing::diery::tolerancia_koty`; sets the length chosen. `rozbalene`:
// every measuring view was unfolded from breaks (its length from their
// dimensions, a warning within the production tolerance).
void posud_dlzku(Vysledok& r, double nova, bool rozbalene, double tolerancia_vyroby, double s);
// Holes drawn only as crosses: sets `skrutky_bez_kruznice`, with a note.
void skrutky_krizikom(Stav& st);

// The shortened-view solver of this build (see RieseniePosunov).
RieseniePosunov posuny_z_kot(const Pohlad11& p, double dlzka);
// The dimension tolerance of the shift solver (mm).
double kota_tol();
// The scale the part length gives a view drawn `dl` mm long at scale s, with
// the number of dimensions confirming it; none when too few confirm it.
std::optional<std::pair<double, int>> mierka_z_dlzky(TPohlad& tv, std::optional<double> s, double dl, double dlzka);

// The note on holes drawn only as crosses, and its beginning, which the
// bolt-axis checks look for.
inline const QString LEN_KRIZIKOM = QStringLiteral("diery nakreslené len krížikom");
inline const QString LEN_KRIZIKOM_POZNAMKA =
    LEN_KRIZIKOM + QStringLiteral(" (bez kružnice v žiadnom pohľade) — zapísané podľa výkresu do plochy pohľadu");

}  // namespace tekla::diel
