#pragma once
// Profile-view helpers of the Tekla part interpreter: questions about one
// part's views that a single view cannot settle. From which edge a channel's
// back or an angle's heel is measured; where hole edges cut the front and
// back walls of a rectangular hollow section; whether a stepped end is one
// oblique saw cut, a tube spike, or a prism through a hollow section's depth.
//
// Pure 2D logic on in-memory views and view models: nothing here reads a
// file. Views travel as shared pointers (the same view is the same object).
// Every coordinate handed in must be finite (the view reader drops entities
// that are not); debug builds assert it.

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "drawing/prevod/prvky.hpp"
#include "drawing/diery/vysledok.hpp"
#include "tekla/pohlad11.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "tekla/zlomy/mierka.hpp"

namespace tekla {
using drawing::diery::Diera;
using drawing::diery::TvarKonca;
using drawing::diery::Vysledok;
}  // namespace tekla

namespace tekla::profil_pohlady {

// The part record module's shared coordinate tolerance, mm.
inline constexpr double TOL = 0.6;

// Segment shifts of a view (one per segment of its model; none where no
// dimension fixes the segment).
using Posuny = std::vector<std::optional<double>>;

// The part's classified views (see PohladDielu): the view, its model, its
// kind or face letter ("f" front view of a hollow section, "v", "u", "p"
// flange or wall view), the edge y is measured from, its segment shifts.
using PohladyDielu = std::vector<tekla::zlomy::PohladDielu>;

// The interpreter's mapping from a view's x (mm from its left edge) to the
// real x along the part, or none where the place cannot be mapped.
using RealneX = std::function<std::optional<double>(const Pohlad11& p, const Posuny& posuny, double x11)>;

// The segment shifts of a view model from its horizontal dimensions (the
// drawing converter's shift solver), or none when they cannot be solved.
std::optional<Posuny> _posuny_pohladu(const Pohlad11& p, double dlzka);

// The interpreter's mapping, for callers that have no interpreter of their
// own: without shifts x11 rounded to `desatinne` decimals; else p.xr(x11),
// a value within the snapping tolerance (0.6 mm, 0.2 mm without `prichyt`)
// of the part length becomes the length, one within it of 0 whose x11 is at
// most 0.6 mm from the left edge becomes 0, any other is rounded.
std::optional<double> realne_x(const Pohlad11& p, const Posuny& posuny, double x11, double dlzka,
                               int desatinne = 1, bool prichyt = true);

// ---------------------------------------------------------------------------
// Channel back and angle heel from the view position

// The edge ("hore", "dole") of the flange view `p` on which the channel's
// back lies, read from the first view of `vs` wholly above or below it that
// is a front view (height h ± 1.0) with flange-face lines; none when no view
// decides. `mierky_vs` holds each view's scale (none or 0: no scale).
std::optional<QString> _chrbat_z_polohy(const Pohlad11& p, const Pohlady& vs,
                                        const std::vector<std::optional<double>>& mierky_vs, double h, double tf);
// The same for an angle's heel, read from a view of the other leg.
std::optional<QString> _pata_z_polohy(const Pohlad11& p, const Pohlady& vs,
                                      const std::vector<std::optional<double>>& mierky_vs, double h, double b,
                                      double tf);

// ---------------------------------------------------------------------------
// Slots in circular tubes for through plates

// The opening in the far wall of a middle slot whose plate crosses the tube
// obliquely: real x range and which crossing belongs to the nearer wall.
struct DalejStrbiny {
    double x1 = 0.0, x2 = 0.0;
    int blizsia = 0;
    friend bool operator==(const DalejStrbiny&, const DalejStrbiny&) = default;
};
// One slot: "zac", "kon" or "stred"; real x range (0.1 mm, within the part);
// plate plane "vodorovna" or "zvisla"; the plate's two faces across the
// tube (0.01 mm, w1 < w2); the far opening when there is one.
struct Strbina {
    QString druh;
    double x1 = 0.0, x2 = 0.0;
    QString rovina;
    double w1 = 0.0, w2 = 0.0;
    std::optional<DalejStrbiny> dalej;
    friend bool operator==(const Strbina&, const Strbina&) = default;
};
struct StrbinyRury {
    Pohlady vs;  // the given list itself when no slot is found
    std::vector<Strbina> strbiny;
};
// The slots of a circular tube ("RO") from the views that show them as
// rectangles, and copies of the views without the slot edges and the marks
// slots leave on the outline (end faces redrawn). The given views are never
// changed.
StrbinyRury _strbiny_rury(const Vysledok& r, const Pohlady& vs, const std::vector<std::optional<double>>& mierky_vs);

// ---------------------------------------------------------------------------
// Hole edges in hollow-section walls

// Real x of hole edges seen edge-on in the front wall ("v") and the back
// wall ("h"), each ascending, distinct, to 0.1 mm.
struct HranyStien {
    std::vector<double> v;
    std::vector<double> h;
    friend bool operator==(const HranyStien&, const HranyStien&) = default;
};

HranyStien _hrany_stien_m(const PohladyDielu& pp, double tw, const RealneX& realne_x);
// The diameter (0.5 mm steps) of the edge pair about xr closest to the
// estimate, or none.
std::optional<double> _priemer_z_hran(const std::vector<double>& hrany, double xr, double d_odhad);
// Whether the edges hold a pair centred on xr with width d, both within tol.
bool _hrany_diery(const std::vector<double>& hrany, double xr, double d, double tol = 1.0);

// ---------------------------------------------------------------------------
// Web or flange view of square I sections

// Re-examines the web views ("v") of an I section whose height equals its
// width by the summed lengths of the lines at the flange faces (tf, H − tf)
// and at the web faces ((H ∓ tw)/2): views that show the web faces more,
// and bare views next to a confirmed web view, become flange views ("p",
// no reference edge), each with one note.
void _stojina_pasnica_heb(Vysledok& r, PohladyDielu& pp, double tf, double tw);

// ---------------------------------------------------------------------------
// End shapes

// A stepped end whose points lie within tol_mm of its corner-to-corner line:
// "rovny" or "sikmy"; otherwise the record as it came.
std::optional<TvarKonca> _lomeny_ako_sikmy(const std::optional<TvarKonca>& kon, const Pohlad11& p,
                                           double tol_mm = 0.1);
// A three-point end of a tube or bar pointing away from the material with
// its tip on the axis: "spic"; otherwise the record as it came. i: 0 left
// end, else right end.
std::optional<TvarKonca> _spic_rury(const std::optional<TvarKonca>& kon, const Pohlad11& p, int i,
                                    double tol_mm = 0.1);
// A hollow section's stepped end in its front view: a horizontal line in the
// end zone off every height of the outline means the front and back walls
// differ; reported in r.kontrola, one text per end.
void _hranol_cez_hlbku(Vysledok& r, const TPohlad& tv, const Pohlad11& p,
                       const std::pair<std::optional<TvarKonca>, std::optional<TvarKonca>>& konce, double tw);

}  // namespace tekla::profil_pohlady
