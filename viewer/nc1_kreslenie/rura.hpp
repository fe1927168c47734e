#pragma once
// The side views of a round tube drawn from its unrolled shell. On face v of
// a round tube the NC1 holds the shell developed into a strip: x along the
// axis (0 .. L), y round the circumference from the seam (0 .. U, U = pi*D).
// For a view turned about the axis by the phase `faza` (radians) a shell
// point lies at the angle phi = 2*pi*y/U + faza and is drawn at
// (x, R - R*sin(phi)), R = D/2; it faces the viewer when cos(phi) >= 0.
// The side view uses phase 0, the view turned by 90 degrees phase -pi/2.
// Qt Core only; nothing here fails on any data.

#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "viewer/nc1_kreslenie/typy.hpp"

namespace viewer::nc1_kreslenie {

// The edges of shell contours (arcs expanded) projected into the side view,
// split into the polylines on the front half (visible) and on the back half
// (hidden). Edges along the seam are left out.
struct PlastCiary {
    std::vector<Polyline> viditelne{};
    std::vector<Polyline> skryte{};
};

// At most this many steps per contour edge: a full circumference takes 120,
// so only a damaged contour (y far outside the strip) is cut short.
inline constexpr int PLAST_MAX_KROKOV = 4 * 120;

// At most this many points of shell lines in one side view (and so in one
// contour): the cap per edge bounds an edge, this bounds the file. A shell
// beyond it is shown unrolled instead of in side views.
inline constexpr size_t PLAST_MAX_BODOV = 200000;

// How many points `_plast_ciary` makes of these contours in one view,
// counted without making them; counting stops once past `strop`.
size_t body_plasta(std::span<const Contour> kontury, const Header& h, size_t strop = PLAST_MAX_BODOV);

}  // namespace viewer::nc1_kreslenie
