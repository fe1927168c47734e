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

// The interpreter's mapping, for callers that have no interpreter of their
// own: without shifts x11 rounded to `desatinne` decimals; else p.xr(x11),
// a value within the snapping tolerance (0.6 mm, 0.2 mm without `prichyt`)
// of the part length becomes the length, one within it of 0 whose x11 is at
// most 0.6 mm from the left edge becomes 0, any other is rounded.
std::optional<double> realne_x(const Pohlad11& p, const Posuny& posuny, double x11, double dlzka,
                               int desatinne = 1, bool prichyt = true);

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

// ---------------------------------------------------------------------------
// Hole edges in hollow-section walls

// Edges of one segment of a broken view whose place along the part neither
// a dimension nor the holes of the front view give: the segment's view, the
// real x it lies between (when both sides are placed) and how many edges of
// each wall it holds.
struct HranyBezPolohy {
    QString vid;
    std::optional<double> od, po;
    int v = 0, h = 0;
    friend bool operator==(const HranyBezPolohy&, const HranyBezPolohy&) = default;
};

// Real x of hole edges seen edge-on in the front wall ("v") and the back
// wall ("h"), each ascending, distinct, to 0.1 mm.
struct HranyStien {
    std::vector<double> v;
    std::vector<double> h;
    // Of those, the edges drawn in one line through both walls (in v and h).
    std::vector<double> skrz;
    // Edges left unplaced, segment by segment.
    std::vector<HranyBezPolohy> bez_polohy{};
    friend bool operator==(const HranyStien&, const HranyStien&) = default;
};

}  // namespace tekla::profil_pohlady
