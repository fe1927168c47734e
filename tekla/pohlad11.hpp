#pragma once
// The dimension-chain view model of one Tekla view: its solid lines, its
// drawn extent, its breaks along x (with the break-symbol lines removed and
// the height narrowed back to the outline), its unbroken segments in scaled
// millimetres, its horizontal dimensions in scaled x, and the node tables
// that map dimensioned places to real millimetres.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <QString>

#include "base/errors.hpp"
#include "drawing/diery/retaz_kot.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla {

using Usek = std::pair<double, double>;  // (from, to)
using Medzera = Usek;                    // (left, right) drawn x of an interrupted edge

// A view the model cannot be built over (no solid geometry, no usable scale).
struct ChybaPohladu : base::Error {
    using base::Error::Error;
};

// A row of the x node table: scaled x of the node, its real x, the segment
// holding it and its conflict range.
struct UzolX {
    double k = 0.0;
    double hodnota = 0.0;
    std::optional<int> usek;
    std::optional<drawing::diery::NodeRange> rozsah;
    friend bool operator==(const UzolX&, const UzolX&) = default;
};

struct Pohlad11 {
    // Builds the model over view `v` at scale `s` (real mm per drawn mm).
    // Narrow breaks lose their tooth lines, in the model and in `v.segs`.
    Pohlad11(TPohlad& v, double s);
    // The same over a shared view, which the model then keeps alive.
    Pohlad11(std::shared_ptr<TPohlad> v, double s);

    TPohlad* view = nullptr;
    std::shared_ptr<TPohlad> drzany;  // the shared view, when built over one
    double s = 1.0;
    std::vector<Ciara> plne;  // solid lines without the break-symbol lines
    double X0 = 0.0, X1 = 0.0, Y0 = 0.0, Y1 = 0.0;
    std::vector<double> zlomy_k;  // break ends, drawn x, left and right of each break in order
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0, vyska = 0.0;
    std::vector<double> zlomy;  // zlomy_k in scaled x
    std::vector<Usek> useky;    // unbroken segments, scaled x
    std::vector<Kota> vod;      // horizontal dimensions, feet in scaled x at y 0
    std::vector<Kota> zvi;      // the other dimensions, as drawn
    std::vector<double> hlines;  // heights of horizontal solid and hidden lines, scaled, 2 decimals, ascending
    // The heights of hlines whose lines together run along at least half
    // the view's drawn length (a face's edge or thickness line, not a
    // notch's bottom).
    std::vector<double> hlines_pozdlz;
    // A short vertical line of a hole group (a hole edge seen from the side):
    // scaled x, lower and upper scaled y.
    struct Znacka {
        double x = 0.0, ya = 0.0, yb = 0.0;
        friend bool operator==(const Znacka&, const Znacka&) = default;
    };
    std::vector<Znacka> znacky;

    // The vertical chain: clustering tolerance (drawn), the vertical
    // dimensions (drawn feet, value), and the node values the last node
    // computation gave (drawn y, real y, range), their uncertainties by
    // drawn y and the nodes tied to a fixed point.
    double _y_tol = 0.0;
    std::vector<drawing::diery::YKota> _y_koty;
    std::vector<drawing::diery::UzolKot> _y_kot;
    std::map<double, double> _y_dv;
    std::set<double> _y_presne;
    // The horizontal chain, set by nastav_x: shifts per segment, node
    // tolerance (scaled mm) and node table.
    std::vector<std::optional<double>> _posuny_x;
    double _x_tol = 0.0;
    std::vector<UzolX> _x_kot;
    // The drawing is exact while its dimensions are rounded.
    std::optional<bool> kresba_presna;

    // Drawn x or y to scaled mm from the view's left end or bottom edge.
    double x(double xk) const { return (xk - X0) * s; }
    double y(double yk) const { return (yk - Y0) * s; }
    // The first segment (a, b) with a - 0.6·s <= x <= b + 0.6·s, or none.
    std::optional<int> usek(double x) const;

    // Node values of the horizontal chain from the segment shifts (one per
    // segment; none for a segment without one) and the part length; the
    // contradictions found, as texts. A segment beyond the given shifts
    // counts as one without a shift.
    std::vector<QString> nastav_x(const std::vector<std::optional<double>>& posuny, double dlzka,
                                  bool presne_koty = true);
    // Real x of a scaled x (none outside every segment or without a shift);
    // real y above the bottom edge of a drawn y; the same for an outline
    // corner, which keeps its drawing between dimensioned heights.
    std::optional<double> xr(double x11) const;
    double yr(double yk) const;
    double yr_kontura(double yk) const;
    // Real height at the top edge; the height the chains alone give the top
    // edge (none when no chain from the bottom reaches it).
    double vyska_r() const { return yr(Y1); }
    std::optional<double> vyska_z_kot() const;
    // Fixes the top edge at the nominal size and computes the vertical
    // chain again.
    void kotva_vysky(double Hn);

    // Gaps of the horizontal solid edges at drawn height y.
    std::vector<Medzera> medzery(double y, double hor = 12.0, std::optional<double> tol_y = std::nullopt) const;

private:
    // Node values of the vertical chain from fixed points (drawn y -> real
    // y, in order).
    void _dopocitaj_y(const std::vector<std::pair<double, double>>& pevne);

    // Whether something of the view other than a place at `miesto` is drawn
    // at the dimensioned place `uzol` (scaled mm, along x or across): the
    // node is then that thing's place, not the place's.
    static bool _ine_pri_uzle(const std::vector<double>& miesta, double uzol, double miesto);

    std::vector<Ciara> hl_, kratke_;
    double tol_h_ = 0.0;
    // Scaled x and y of what the view draws (line ends, centres of holes
    // and arcs), ascending.
    std::vector<double> miesta_x_, miesta_y_;
};

}  // namespace tekla
