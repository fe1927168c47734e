#pragma once
// Small helpers shared by the hole set-up and the per-view pass: the
// interpreter's position closures for one view, number texts and the line
// conversions the drawing services take.

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include "base/py/pynum.hpp"
#include "base/json.hpp"
#include "base/text.hpp"
#include "drawing/rezy/rezy.hpp"
#include "tekla/diel/cisla.hpp"
#include "tekla/diel/stav.hpp"
#include "tekla/pohlad11.hpp"

namespace tekla::diel::detail {

using Posuny = std::vector<std::optional<double>>;

// Real x along the part of the view-model x x11.
std::optional<double> rx(const Stav& st, const Pohlad11& p, const Posuny& pos, double x11, bool prichyt = true);
// Where a point of an undimensioned segment can lie, and the message suffix.
std::optional<std::pair<double, double>> rozsah_bk(const Stav& st, const Pohlad11& p, const Posuny& pos, double x11);
QString kde_bk(const Stav& st, const Pohlad11& p, const Posuny& pos, double x11);
// The two view models show the same segments.
bool zarovnane(const Stav& st, const Pohlad11& p1, const Pohlad11& p2);
// The front views showed a mark at each edge of a hole of flange f.
bool v_pasnici_(const Stav& st, const QString& f, double xr, double d);

// %.0f; repr. (%g with six significant digits is tekla::diel::g.)
inline QString repr(double x) { return QString::fromStdString(base::py::repr(x)); }
using namespace Qt::StringLiterals;
inline QString pohlad_txt(const QString& vid) { return u"pohľad "_s + vid + u": "_s; }

// The view map of the drawing converter over a view model (the keys of the
// shift solver's map), and the real x range of each arc (arcs that cannot
// be mapped left out).
base::Json mapa_pohladu(const Pohlad11& p, const Posuny& pos, const QString& plocha, const QString& ref);
std::vector<drawing::rezy::Rozsah> rozsahy_oblukov(const std::vector<Obluk>& arcs, const std::function<std::optional<double>(double)>& fx);

}  // namespace tekla::diel::detail

namespace tekla::diel::detail {
// The hole edges through the front and back walls of a hollow section
// (front "v", back "h").
std::pair<std::vector<double>, std::vector<double>> hrany_stien_m(const Stav& st);
// The flat width of those walls: the section's height less its two outer
// corner radii (the larger, cold-formed ones: the make is seldom stated);
// 60 where the section gives no width.
double rovna_sirka_stien_m(const Stav& st);
}  // namespace tekla::diel::detail
