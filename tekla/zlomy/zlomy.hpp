#pragma once
// View breaks and scale: the scale of a drawn view from its own dimensions
// or from the part length, the breaks across a view's height, whole-view
// copies shifted, scaled, turned or mirrored, and the unfolding of a view
// broken along x to its true length (with the true length found from the
// dimensions of its segments alone).
//
// Everything works on one view record at a time, in drawn units; a scale is
// true millimetres per drawn unit. Nothing here changes a given view, with
// the one exception of building its view model (Pohlad11), which may drop
// the lines of a drawn break symbol from the view's segs.
//
// Coordinates must be finite (the view reader leaves out every entity with
// a non-finite coordinate); debug builds assert it.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "drawing/diery/posuny.hpp"
#include "tekla/pohlad11.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla::zlomy {

// ---------------------------------------------------------------------------
// Scale

// (value, drawn length) of one usable dimension.
using ParKoty = std::pair<double, double>;
struct ParyKot {
    std::vector<double> pomery;  // value / drawn length, in the order of pary
    std::vector<ParKoty> pary;
};

// ---------------------------------------------------------------------------
// Unfolding a view broken along x

// The rules of one unfolding, over the view model p (at scale s), the
// segment shifts pos (true mm, one per segment of p.useky) and the view's
// solid lines (indices into `segs`, the view's lines).
struct PravidlaRozbalenia {
    const Pohlad11* p = nullptr;
    std::vector<double> pos;
    double s = 1.0;
    const std::vector<Ciara>* segs = nullptr;
    std::vector<int> plne_;

    // The unfolded drawn x of drawn x xd (a point in no segment moves with
    // the segment whose nearer end is closest).
    double fx(double xd) const;
    // A vertical line standing on a break line (within 0.02 in x).
    bool ciara_zlomu(double x1, double x2) const;
    // Slope of a line that is not vertical.
    static double sklon(const Ciara& g);
    // No solid line but the line at index g ends within 0.02 of (x, y).
    bool volny(double x, double y, int g) const;
    // Distance of unfolded point (qx, qy) from the unfolded straight line g.
    double mimo_priamky(double qx, double qy, const Ciara& g) const;
    // Drawn x xd lies in the middle 30 % (+0.05 mm) of a break gap.
    bool v_medzere(double xd) const;
};

// The segment shifts of a view model for a true length: (shifts, largest
// residual, error text), as the shortened-view solver gives them.
using RiesicPosunov = std::function<drawing::diery::RieseniePosunov(const Pohlad11& p, double dlzka)>;
// The shortened-view solver over the model's segments and dimensions.
drawing::diery::RieseniePosunov posuny_pohladu(const Pohlad11& p, double dlzka);

}  // namespace tekla::zlomy
