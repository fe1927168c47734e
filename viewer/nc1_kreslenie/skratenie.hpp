#pragma once
// Real and drawn x of the shortened view, the shortening planner, and the
// selected hole carried from NC1 to drawing coordinates. Qt Core only.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "viewer/nc1_kreslenie/typy.hpp"

namespace viewer::nc1_kreslenie {

// Real x -> drawn x through the segment table (identity without one);
// beyond the last segment the drawing continues at true length, before the
// first segment its linear map is extended.
double fx(const std::optional<std::vector<Seg>>& skrat, double x);
// Drawn x -> real x; before the drawing's start and beyond its end at true
// length. A break's drawn width is spread evenly over its real stretch.
double fx_inv(const std::optional<std::vector<Seg>>& skrat, double X);

// The view-from-behind mapping of the widget: the identity while the mode is
// off or the part is not turned.
BodPlochy zo_zadu(bool zozadu, const std::optional<Zrk>& zrk, const QString& face, double x, double y,
                  double sdy = 0.0);

// A drawing point in the file's NC1 coordinates and back. `posun` is how far
// the web view (drawing face v) was moved up when only the bottom flange of
// an I-section is cut away: the drawing keeps the move, a coordinate given
// out or taken in does not. `sdy` is the feature's extent across the face.
BodPlochy do_nc1(bool zozadu, const std::optional<Zrk>& zrk, double posun, const QString& face, double x, double y,
                 double sdy = 0.0);
BodPlochy z_nc1(bool zozadu, const std::optional<Zrk>& zrk, double posun, const QString& face, double x, double y,
                double sdy = 0.0);

// The selection in drawing coordinates: the NC1 point turned (and moved with
// the web), and from behind the model's hole (slot extent included) whose
// NC1 position lies within 0.05 mm of it; the last such hole in model order
// wins.
std::optional<BodPlochy> vyber_v_modeli(const std::optional<BodPlochy>& vyber_nc1, bool zozadu,
                                        const std::optional<Zrk>& zrk, const DrawingModel* model,
                                        double posun = 0.0);

// The breaks of a shortened drawing.
struct Skratenie {
    std::optional<std::vector<Seg>> skrat{};            // none: nothing shortened
    std::vector<std::pair<double, double>> zlomy{};     // real stretches drawn shorter
    bool operator==(const Skratenie&) const = default;
};

// Plans the breaks for a drawing area of `sirka` x `vyska` pixels: long
// stretches that no feature covers (holes and slots from end to end, inner
// cut-outs and notches from their smallest to their largest x, a tube's
// shell lines, outline edges not straight along the part, bend lines, and
// what `znacky` gives: the stretches the part's inscriptions and marks take
// at a scale in px per mm) are drawn shorter so that the part fits at the
// largest scale its stacked views allow in height. Breaks go into the
// longest free stretches, as many as give the largest scale, each narrower
// (46 down to 24 px) when many share a small width, and only into a stretch
// more than twice as long as the free stretches beside it that stay at true
// length (an end of the part only when it is more than half as long as the
// free stretch beside it); a shortened part keeps a length of at least three
// times its height. A part whose whole length
// fits at half that scale is not shortened, and a break the part fits
// without is left out. The side view's section (when drawn) takes its room
// first. The stretch covers the part where it lies (rozsah_dielu), before
// x = 0 too. `ohyby_pohladu` gives the bend lines drawn on a face.
Skratenie planuj_skratenie(const DrawingModel* model, double sirka, double vyska, const Section* prierez,
                           const std::function<std::vector<Ohyb>(const QString&)>& ohyby_pohladu,
                           const std::function<std::vector<std::pair<double, double>>(double)>& znacky = {});

}  // namespace viewer::nc1_kreslenie
