#pragma once
// Cut-outs and notches of part faces: the clean-up of closed outlines, their
// clipping to strips and splitting at gaps, edge and end notches found from a
// face view's straight edges and their insertion into face outlines, inner
// cut-outs of a face and the cut-outs in the web of an I or U section.
//
// Everything here is a pure function of its arguments. Face-view segments
// and outlines are in real millimetres (x along the part, y across the face
// from its edge 0 to its width W); the web cut-outs work in drawing units.

#include <array>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "drawing/rezy/rezy.hpp"

namespace drawing::rezy {

// One drawn straight edge of a view: x1, y1, x2, y2.
using HranaPohladu = std::array<double, 4>;

// A notch of a face. Edge notches (druh 0: cut from the edge y = 0, 1: from
// y = W) carry x1 < x2 along the part and the depth from their edge; y1 and
// y2 stay 0. End notches (druh 2: at the right end, 3: at the left end) carry
// x1 < x2, the depth x2 − x1 and their extent y1 < y2 across the face.
// Records compare and sort as the tuple of their six values.
struct Zarez {
    double x1 = 0.0;
    double x2 = 0.0;
    int druh = 0;
    double hlbka = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
    auto operator<=>(const Zarez&) const = default;
    bool operator==(const Zarez&) const = default;
};

// ---------------------------------------------------------------------------
// Clean-up and clipping of closed outlines

// The same for the horizontal strip a ≤ y ≤ b; the outline keeps its sense.
std::optional<Obrys> orez_y(const Obrys& pts, double a, double b);
// The pieces, left to right, of an outline interrupted across its whole
// width in the x ranges `medzery`; strips of at most 1e-6 are skipped and
// pieces below three points dropped. None when any strip cuts an arc.
std::optional<std::vector<Obrys>> rozdel_obrys(const Obrys& pts,
                                               const std::vector<std::pair<double, double>>& medzery);
// The x interval of the horizontal line at y inside the outline (edges as
// chords, lower ends counting), or none unless it crosses exactly twice.
std::optional<std::pair<double, double>> rozsah_na_vyske(const Obrys& pts, double y);

// ---------------------------------------------------------------------------
// Notches

// Edge notches found from a face view: pairs of vertical edges with a floor
// between them, pairs reaching the web face (with the web band given) and,
// with po_koniec, single edges whose floor runs out to the part end or to a
// face end. Also the sorted distinct x of vertical edges no notch explains.
struct ZarezyOkraja {
    std::vector<Zarez> zarezy{};
    std::vector<double> nevysvetlene{};
};
ZarezyOkraja zarezy_okraja(const std::vector<HranaPohladu>& segs, double W, double L, double tol = 0.6,
                           std::optional<std::pair<double, double>> pas_stojiny = std::nullopt,
                           bool po_koniec = false, const std::vector<double>& koniec_x = {});

// End notches: a floor inside the width with one horizontal edge from each
// of its ends to the end of the face (the part end, or a vertical edge
// across the whole width); the right end is tried before the left.
std::vector<Zarez> zarezy_cela(const std::vector<HranaPohladu>& segs, double W, double L, double tol = 0.6);

// The face outline (counter-clockwise from the lower-left corner) with the
// notches cut in: edge notches into the straight edges on y = 0 and y = W,
// end notches into straight vertical edges. A notch snapped to a corner
// replaces it (the outline is then cleaned up); otherwise the result holds
// the given points in order plus four points per inserted notch. Records
// of one notch (same kind, every value within 0.6) are cut once, the first.
Obrys vloz_zarezy(const Obrys& pts, const std::vector<Zarez>& zarezy, double W);

// ---------------------------------------------------------------------------
// Cut-outs

// A hole circle of a view: centre x, centre y, radius (mm).
using KruhDiery = std::array<double, 3>;

// Inner cut-outs of a face: simple closed loops of segments wholly inside
// the face, as counter-clockwise outlines of three-value points; the x
// ranges of other closed shapes (branching, circles drawn with chords); the
// indices of the segments the cut-outs use.
struct VyrezyPlochy {
    std::vector<Obrys> vyrezy{};
    std::vector<std::pair<double, double>> ine{};
    std::set<int> pouzite{};
};
VyrezyPlochy vyrezy_plochy(const std::vector<HranaPohladu>& segs, double W, double L, double tol = 0.6,
                           std::optional<std::pair<double, double>> mimo = std::nullopt,
                           const std::vector<KruhDiery>& kruhy = {});

// A drawn arc: centre, radius, start and end angle in degrees, running
// counter-clockwise from the start to the end.
struct OblukPohladu {
    double cx = 0.0;
    double cy = 0.0;
    double r = 0.0;
    double a0 = 0.0;
    double a1 = 0.0;
};

// Cut-outs in the web view of an I or U section, in drawing units: groups
// of edges between the flanges' inner edges y_pas that are closed or rest
// with both ends on one flange edge, clear of the end zones at x0 and x1.
// Chords on an arc's circle next to it are taken into the arc. Outlines as
// walked (x, y, signed radius), with the indices of the used segments and
// arcs.
struct VyrezyStojiny {
    std::vector<Obrys> obrysy{};
    std::set<int> useky{};
    std::set<int> obluky{};
};
VyrezyStojiny vyrezy_v_stojine(const std::vector<HranaPohladu>& segs, const std::vector<OblukPohladu>& obluky,
                               double x0, double x1, std::pair<double, double> y_pas, double tol = 0.02,
                               double tol_koniec = 0.6);

}  // namespace drawing::rezy
