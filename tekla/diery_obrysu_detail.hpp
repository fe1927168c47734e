#pragma once
// The internal helpers of tekla/ behind diery_obrysu.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/diery_obrysu.hpp"

namespace tekla {

// Joins the solid arcs of view `tv` that share centre and radius (two
// decimals) into whole circles (sweeps adding up to 360 ± 0.5), keeps those
// that are not the plate's own circumference and lie strictly inside the box
// of the other solid lines and arcs, appends them to the view as one hole
// group without an id (line type "Continuous") and takes their arcs out of
// `arcs`. Runs once per view record (`_kruhy_z_oblukov`); returns the number
// of circles added.
int _kruhy_z_oblukov_plechu(TPohlad& tv);

// The interpreter's use of it: for a plate ("B") of a Tekla drawing
// (`desatinne` not given) every view of `vs` in order, with one note in
// `r.info` per view that gained circles.
void _kruhy_z_oblukov_dielu(drawing::diery::Vysledok& r, const Pohlady& vs, std::optional<int> desatinne);

// The first view of `vs` that draws a disc: concentric solid arcs covering at
// least half the circle, every solid segment a chord on it, arcs and chords
// together 360 ± 3 degrees, no hole group with circles or lines, and a
// standard view scale (the drawing scale `mierka` when the view gives none).
// Returns (radius in mm rounded to two decimals, the view), or none. Changes
// neither the views nor anything else.
std::optional<std::pair<double, TPohladPtr>> _kotuc(const Pohlady& vs, std::optional<double> mierka,
                                                    const std::vector<std::optional<double>>& hb,
                                                    const MierkaPohladu& mierka_pohladu = {});

// Makes `r` the disc of radius `R` mm: diameter D = 2R to one decimal, a note
// in `info` (quoting a parts-list length that differs by 0.05 or more),
// `dlzka` = `h` = D, and the outer contour of face v as two half circles of
// radius D/2 through (0, D/2) and (D, D/2), so the written contour reads back
// as a circle of the written diameter.
void _kotuc_zaznam(drawing::diery::Vysledok& r, double R);

// The interpreter's disc branch for a plate of a Tekla drawing: when `_kotuc`
// finds a disc whose diameter is within 2.0 mm of `r.h`, builds the disc
// record and returns true (the part is finished); false otherwise, with `r`
// unchanged.
bool _kotuc_dielu(drawing::diery::Vysledok& r, const Pohlady& vs, std::optional<double> mierka,
                  std::optional<int> desatinne, const MierkaPohladu& mierka_pohladu = {});

std::optional<KruhyKotuca> _kruhy_kotuca(const TPohlad& v);

// The view of a round plate redrawn as its circles: every circle one pair
// of exact half arcs (the chords and the export's arcs gone), the outer
// circle its drawn outline (two half circles through its left and right
// points) and each inner circle an inner outline (two half circles run
// clockwise), the scale it was given fixed on it. Other lines and the hole
// groups stay.
TPohladPtr _pohlad_kotuca(const TPohlad& v, const KruhyKotuca& k, std::optional<double> mierka);

// The gauge note "n x f d w=W" (count, diameter, gauge; decimal comma or
// point), case-sensitive, searched in a note (no word before its count).
const QRegularExpression& _ROZTEC();

// The figures of a gauge note, each read whole; none for a text without the
// note, and for one whose figures cannot be read, named in `chyba` then.
std::optional<NotaRoztece> _nota_roztece(const QString& text, QString* chyba = nullptr);

// Completes the holes of flange `f` ("o" upper, "u" lower) at the missing
// positions `chyba` (real x, mm) from the gauge notes whose leaders end in
// that flange's band of the web views of `pp`: each position goes to the
// nearest note (500 mm at most); a note whose positions number half its count
// and one of which lies within 1.5 mm of its leader tip gives two holes per
// position at y = (b ∓ w)/2, flagged `bez_kruhu`, and one warning. Only
// views of face "v" are read. Returns `chyba` unchanged when no note
// qualifies, else the positions left, sorted.
std::vector<double> _dopln_z_roztece(drawing::diery::Vysledok& r, const std::vector<PohladPP>& pp, const QString& f,
                                     const std::vector<double>& chyba);
template <class PP>
std::vector<double> _dopln_z_roztece(drawing::diery::Vysledok& r, const PP& pp, const QString& f,
                                     const std::vector<double>& chyba) {
    return _dopln_z_roztece(r, pohlady_pp(pp), f, chyba);
}

}  // namespace tekla
