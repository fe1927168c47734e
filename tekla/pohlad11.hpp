#pragma once
// The dimension-chain view model of one Tekla view: its solid lines, its
// drawn extent, its breaks along x (with the break-symbol lines removed and
// the height narrowed back to the outline), its unbroken segments in scaled
// millimetres, its horizontal dimensions in scaled x, and the node tables
// that map dimensioned places to real millimetres.

#include <optional>
#include <utility>
#include <vector>

#include "base/errors.hpp"
#include "drawing/retaz_kot.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla {

using Usek = std::pair<double, double>;  // (from, to)
using Medzera = Usek;                    // (left, right) drawn x of an interrupted edge

// A view the model cannot be built over (no solid geometry, no usable scale).
struct ChybaPohladu : base::Error {
    using base::Error::Error;
};

struct Pohlad11 {
    // Builds the model over view `v` at scale `s` (real mm per drawn mm).
    // Narrow breaks lose their tooth lines, in the model and in `v.segs`.
    Pohlad11(TPohlad& v, double s);

    TPohlad* view = nullptr;
    double s = 1.0;
    std::vector<Ciara> plne;  // solid lines without the break-symbol lines
    double X0 = 0.0, X1 = 0.0, Y0 = 0.0, Y1 = 0.0;
    std::vector<double> zlomy_k;  // break ends, drawn x, left and right of each break in order
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0, vyska = 0.0;
    std::vector<double> zlomy;  // zlomy_k in scaled x
    std::vector<Usek> useky;    // unbroken segments, scaled x
    std::vector<Kota> vod;      // horizontal dimensions, feet in scaled x at y 0
    std::vector<Kota> zvi;      // the other dimensions, as drawn

    // Drawn x or y to scaled mm from the view's left end or bottom edge.
    double x(double xk) const { return (xk - X0) * s; }
    double y(double yk) const { return (yk - Y0) * s; }
    // The first segment (a, b) with a - 0.6·s <= x <= b + 0.6·s, or none.
    std::optional<int> usek(double x) const;

    // Gaps of the horizontal solid edges at drawn height y.
    std::vector<Medzera> medzery(double y, double hor = 12.0, std::optional<double> tol_y = std::nullopt) const;

  private:
    std::vector<Ciara> hl_, kratke_;
    double tol_h_ = 0.0;
};

// A row of the x node table: scaled x of the node, its real x, the segment
// holding it and its conflict range.
struct UzolX {
    double k = 0.0;
    double hodnota = 0.0;
    std::optional<int> usek;
    std::optional<dxf_diery::NodeRange> rozsah;
    friend bool operator==(const UzolX&, const UzolX&) = default;
};

// The node tables from a node list (coordinate by node index) and the chain
// solver's answer: one row per node that got a value, ascending by node
// coordinate, then by value.
std::vector<dxf_diery::UzolKot> _tabulka_y_kot(const std::vector<double>& uzly, const dxf_diery::ChainSolution& r);
std::vector<UzolX> _tabulka_x_kot(const std::vector<double>& uzly, const dxf_diery::ChainSolution& r,
                                  const Pohlad11& p);

}  // namespace tekla
