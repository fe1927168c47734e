#pragma once
// The internal helpers of drawing/rezy/ behind rezy.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "drawing/rezy/rezy.hpp"

namespace drawing::rezy {

// The x where the chain crosses height y, when exactly one piece crosses it
// strictly inside its y range; arcs count as their chords.
std::optional<double> _x_na_vyske(const Obrys& body, double y);

// True when an edge at xr, with end points at heights ys of view z, lies on
// one of the skew planes within tol (the missing coordinate spans the
// section). Square planes are skipped; no heights give false.
bool _hrana_na_reze(double xr, const std::vector<double>& ys, const Zaznam& z, const std::vector<Rez>& rezy_, double h,
                    double b, double tol = 1.0);
// True when every end point of the drawn vertical edges at xr lies on the
// view's bottom or top line (a plate's border only).
bool _hrana_len_na_okraji(const Zaznam& z, double xr);
// True when some flange view shows vertical lines at xe whose joint length
// is the flange width less the web thickness (within 1.0).
bool _koniec_pasnice_v_pohlade_p(const std::vector<const Zaznam*>& pohlady_p, double xe, double b, double tw);

// An angle leg's outline without the other leg's edge-on projection in the
// heel band (0 ≤ y ≤ t) where the legs end at different x; unchanged when
// there is no such step.
Obrys _bez_priemetu_ramena(const Obrys& pts, double t);

// (least x, greatest x, least y, greatest y) of a closed outline, arc
// bulges included (each arc the shorter one; a radius up to 1e-06 short of
// half its chord counts as the half circle, a shorter one as its chord). An
// empty outline has no extent: base::ValueError.
std::array<double, 4> _rozsah(const Obrys& pts);
// Least and greatest x of a closed outline, arc bulges included.
Rozsah _rozsah_x(const Obrys& pts);
// True when a drawn outline without arcs and bevels matches the saw model's
// outline point for point within tol, both shifted to start at x 0.
bool _zhodny(const Obrys& kontura, const std::optional<Obrys>& zaklad, double tol);

// True when another view draws at least three distinct edge points in the
// prism's end band, all on its projection, and no view draws one off it.
bool _prizma_potvrdena(const Prizma& pr, const std::vector<Zaznam>& zaznamy, double R, double ri);

}  // namespace drawing::rezy
