#pragma once
// The hole pass of the part interpreter, run once per usable view: circles
// and hole crosses of the view become hole records on the right face (the
// front or back wall of a hollow section, the near or far flange of a top
// view), countersink and thread marks follow their bolt group, oval holes
// become slot records, and drawn diameters are checked against the view's
// hole marks.
//
// Every phase is a function over the working state and one usable view,
// testable alone; `diery_pohladu` runs them in order.

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "tekla/diel/pohlad.hpp"
#include "tekla/diel/pravidla.hpp"
#include "tekla/diel/stav.hpp"
#include "tekla/symboly_dier/symboly_dier.hpp"

namespace tekla::diel {

// A drawn radius as a hole diameter to 0.5 mm at `s` mm per drawn unit:
// 4·r·s to the nearest whole number (a half to the even one), halved. For a
// size only estimated from the drawing (a hole cross's arms).
double priemer_pol_mm(double polomer, double s);
// The diameter a circle of view e states: 2·r·s read to the decimals the
// view's figures are read to (desatinne_obrysu). An export draws a hole or a
// cut-out at its size, and a size off the half millimetre (a Ø78.6 cut-out,
// a 25.4 pin hole) is the part's: moved to the half millimetre it is a hole
// the drawing does not have.
double priemer_kresby(const Stav& st, const PouzitelnyPohlad& e, double polomer);
// A length (mm) to 0.5 mm the same way: 2·w to a whole number, halved.
double pol_mm(double w);

// Whether two circles of the view form a concentric pair (the first the
// larger): both solid, radius ratio strictly above 1.2, centres at most
// 1.5 mm apart at the view's scale.
bool sustredna_dvojica(const Kruh& c1, const Kruh& c2, double s);

// Whether dashed circle `c` of a hollow section's front view only shows the
// far end of the hole of a solid circle drawn on it: the top view's wall
// edges show a hole of its diameter at its real x in the front wall and not
// in the back wall. `kruhy` is the circle list before filtering.
bool koniec_tej_istej(const Stav& st, const PouzitelnyPohlad& e, const std::vector<Kruh>& kruhy, const Kruh& c);

// Concentric holes: in a hollow section's front view drops far-end circles,
// decides front and back wall of each concentric pair (`do_h`) with one note
// per distinct pair; in a top view of a drawing not from Tekla marks the
// smaller circle of each pair (`za_vacsou`).
void sustredne_diery(Stav& st, const PouzitelnyPohlad& e);

// The hole loop over `kruhy`: bookkeeping per circle (`ozn_kruhy`), circles
// beyond the part, undimensioned positions, and the records per face; the
// crosses of a front view, hidden-hole diameters and top-view flanges are
// the steps below.
void diery_z_kruhov(Stav& st, const PouzitelnyPohlad& e);

// The per-circle values the loop's steps share.
struct KruhDiery {
    int i_k = 0;
    Kruh c;
    double xr = 0.0;  // real x, mm
    double yk = 0.0;  // real y above the view's bottom edge, mm
    double yr = 0.0;  // y from the face's reference edge, mm
    double d = 0.0;   // diameter, mm (priemer_kresby; a cross's to 0.5 mm)
};

// A cross in the front view of a hollow section: one record per wall whose
// top-view edges show a matching pair; without any, the back wall when the
// part has no top view (note, one warning per diameter), else an error.
void kriz_celneho_pohladu(Stav& st, const PouzitelnyPohlad& e, const KruhDiery& k);

// A hole cross's diameter: from the flange side view's edge pair (for I and
// U corrected to a hole mark when the pair agrees with none), else from the
// one diameter the view's marks write after an asterisk when holes are drawn
// only as crosses, else the estimate with a warning. Returns (diameter,
// side-view diameter); other circles keep `d` and get none.
std::pair<double, std::optional<double>> priemer_krizika(Stav& st, const PouzitelnyPohlad& e, const KruhDiery& k);

// A circle of a top view (face "p"): near flange, far flange or both, from
// the side view, the drawing style and the other circles of the view.
void diera_zhora(Stav& st, const PouzitelnyPohlad& e, const KruhDiery& k, std::optional<double> d_bok);

// A far flange's hole that a view onto the flanges put there only as one
// hidden under a hole of its near flange: left out, with a note, where a
// view that sees that flange from its own side draws no hole there.
void diery_pod_blizkou(Stav& st);

// Countersink and thread marks of the view handed to every hole record made
// from a circle of the mark's bolt group.
void zahlbenia_skupin(Stav& st, const PouzitelnyPohlad& e);

// Overall sizes (width, length) of the view's oval marks, "(18x28)" and
// "LL 18x28" forms, text by text.
std::vector<std::pair<double, double>> popisy_ovalov(const QStringList& znacky_dier);

// One oval of the view (as recognised, drawn units): its real position and
// size snapped to a mark (its width to a diameter of `priemery`, the
// diameters its group's marks state, when they agree), the skew and
// undimensioned refusals, the warning against the marks' overall sizes,
// then one slot record per face (for a top view the flanges whose side view
// shows the slot; without a front view the near flange, the far one for a
// slot drawn hidden, `skryty`) and its note.
void oval_diera(Stav& st, const PouzitelnyPohlad& e, const tekla::symboly_dier::Oval& ov,
                const std::vector<std::pair<double, double>>& popis_ov,
                const std::vector<tekla::symboly_dier::ZnackaOvalu>& znacky_ov,
                const std::vector<double>& priemery = {}, bool skryty = false);

// Oval holes of the view: recognition, undimensioned and skew refusals, size
// snapped to a mark, warning against the marks, then one slot record per
// face with its note.
void ovaly_pohladu(Stav& st, const PouzitelnyPohlad& e);

// The diameters the view's hole marks mention ("D22", "f 17,5"), ascending.
std::vector<double> priemery_znaciek(const QStringList& znacky_dier);
// The hole marks of view `tv` for each of its bolt groups, in the order of
// `tv.bolty` (`s`: the view's mm per drawn unit): the marks whose leader
// starts at a hole of the group, else those that point at no group; a mark
// without a leader only at the nearest group drawn at a width it states,
// where one is.
std::vector<QStringList> znacky_skupin(const TPohlad& tv, double s);
// Of the stated diameters the one nearest the measured diameter (mm, not
// rounded) less than 0.6 mm off (0.6 to the last digit's noise is not), or
// none: a hole's mark wins over its drawn size.
std::optional<double> priemer_zo_znacky(double merany, const std::vector<double>& priemery);

// A warning for every drawn circle of the view whose diameter no hole mark
// of the view mentions.
void priemery_proti_znackam(Stav& st, const PouzitelnyPohlad& e);

// Every hole and slot of the finished hole list made from a drawn size that
// no mark states, whose written size (or a slot's length) lies a tenth of a
// millimetre or more off it: one warning per view and pair of sizes, naming
// both and the number of holes and slots.
void rozmery_proti_kresbe(Stav& st);

// Every slot size a hole mark of a usable view states ("2 x D22(52x22)")
// held against the slots of the whole part, whatever face or view they were
// read from (a flange's slots marked at their edges in the front view, a
// mark of a view that draws no slot): a warning naming the mark and the
// slots the part has where none of them is of that size. A mark already
// held against its view's own slots is not held again.
void ovaly_proti_znackam(Stav& st);

// One count and diameter a hole mark states: "4*D18", "4 x D 5,5",
// "6 X D26", "2×D22", "2 x f 26" (symboly_dier::figury_dier, the one
// reading of a mark's figures). A count or a diameter that cannot be read
// is none, with the reason.
using FiguraZnacky = tekla::symboly_dier::FiguraDiery;
// Every figure with a count the hole mark's text states, in the order it
// states them.
std::vector<FiguraZnacky> figury_znacky(const QString& text);

// The counts a hole mark's text states, one per figure of figury_znacky, or
// none when it states no count ("D22").
std::optional<std::vector<std::optional<long long>>> pocty_znacky(const QString& text);

// Every bolt group of a usable view of a Tekla drawing whose hole marks
// stating a count ("6*D18", "6 x D18", "6×D18", "6 x f 18") number its drawn holes (one
// per place, a circle or a slot) otherwise or in a count that cannot be
// read: an error naming the marks and both counts. Each mark counts once,
// for the group its leader ends at or, without a leader, the group it
// stands by; a leader ending at holes of several groups (a far flange's
// under the near one's) takes a group no other mark took, one whose holes
// it counts first. A mark whose leader ends only at the edges of holes seen
// from the side is no other group's: a warning says its count is unchecked.
void pocty_zo_znaciek(Stav& st);

// The whole hole pass of usable view `i`.
void diery_pohladu(Stav& st, std::size_t i);

}  // namespace tekla::diel
