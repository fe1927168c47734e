#pragma once
// The interpreter's local rules over its working state: drawn-to-real x of a
// view, the places no dimension fixes, aligned view models, flange marks and
// the outside tests. The rules only answer; every message is written by the
// phase that calls them. Each reads the state as it stands at the call
// (`r->dlzka`, `desatinne`, `znacky_vsetky` ...), never a copy taken earlier.

#include <functional>
#include <optional>
#include <utility>

#include <QString>

#include "tekla/diel/stav.hpp"

namespace tekla::diel {

// Real x (mm along the part) of scaled x `x11` of view model p with the
// segment shifts `posuny`: none in a segment without a known shift. Without
// shifts x11 rounded to the drawing's decimals (1 when whole millimetres).
// Snaps within 0.6 mm (0.2 without `prichyt`) to the part length, else to
// 0 when x11 lies at most 0.6 mm from the view's left end; otherwise rounds
// to the drawing's decimals, or to the view's (desatinne_pohladu).
std::optional<double> realne_x(const Stav& st, const Pohlad11& p, const Posuny& posuny, double x11,
                               bool prichyt = true);
// The same as the callable that the view units of tekla/ take (their
// `RealneX`); it reads the state when called.
using RealneXFunkcia = std::function<std::optional<double>(const Pohlad11&, const Posuny&, double)>;
RealneXFunkcia realne_x_funkcia(const Stav& st);

// Where a point at scaled x `x11` of a segment without a known shift can lie
// (lowest, highest real x, mm), from the nearest segments with a known shift
// on both sides; none without shifts, outside every segment, or when one side
// has no such segment. `i` is the point's segment when the caller knows it.
std::optional<std::pair<double, double>> rozsah_bez_koty(const Pohlad11& p, const Posuny& posuny, double x11,
                                                         std::optional<int> i = std::nullopt);
// That range as the suffix of a message (" (x medzi A a B — výkres polohu
// neudáva), ručne", whole millimetres), or "" when there is none.
QString kde_bez_koty(const Pohlad11& p, const Posuny& posuny, double x11);

// The front views marked flange `plocha` ("o"/"u") at both edges of a hole
// of diameter d centred at real x xr (each edge within 1.5 mm of some mark;
// one mark may serve both edges of a small hole), read from the marks kept
// before the corner filter.
bool v_pasnici(const Stav& st, const QString& plocha, double xr, double d);

// The drawn line (xa, ya)–(xb, yb) lies wholly beyond the drawn box of view
// model p (by more than 0.05 on one side).
bool mimo_dielu(const Pohlad11& p, double xa, double ya, double xb, double yb);

// The coordinate mappings of one usable view, built when needed: drawn x to
// real x (`fx`; `fx_presne` with the small snapping tolerance), drawn y to
// real y across the face (`fy`, measured from the top edge when the view's
// `ref` is "hore"; `fy_kontura` the same for outline corners). They read the
// state and the record when called; both must outlive them.
struct Prevody {
    std::function<std::optional<double>(double)> fx;
    std::function<std::optional<double>(double)> fx_presne;
    std::function<double(double)> fy;
    std::function<double(double)> fy_kontura;
};
Prevody prevody(const Stav& st, const PouzitelnyPohlad& e);

// The decimals a view's places are read to: its own precision when given
// and not 0, else 1, and as many as its dimension figures carry up to
// hundredths (a view dimensioned to hundredths is read to hundredths: a
// mitre's corner dimensioned at 1932.75 is not 1932.8).
int desatinne_pohladu(const TPohlad& tv);
// Decimals of the outline converters: the drawing's decimals when given and
// not 0, else the view's (desatinne_pohladu).
int desatinne_obrysu(const Stav& st, const TPohlad& tv);

}  // namespace tekla::diel
