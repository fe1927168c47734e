#pragma once
// The drawn lines and arcs of one view as the view readers, the outline
// tracer and the quiet-risk rules share them: straight lines, arcs, a part
// end read from a view, and the shapes of the outline tracer and the end
// finder that the readers are handed.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "drawing/diery/vysledok.hpp"

namespace drawing::diery {

// One straight drawn line from (x1, y1) to (x2, y2).
struct Ciara {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    bool operator==(const Ciara&) const = default;
};
using Ciary = std::vector<Ciara>;

// An end read from a view: kind ("rovny", "sikmy", "lomeny" or absent),
// slope dx/dy in the drawing, drawn x at the bottom and at the top of the
// view, and the end's points from the bottom up.
struct TvarKonca {
    std::optional<QString> typ{};
    double sklon = 0.0;
    double x_dole = 0.0;
    double x_hore = 0.0;
    Obrys body{};
    bool operator==(const TvarKonca&) const = default;
};

// A drawn arc: centre, radius, start and end angle in degrees,
// counter-clockwise.
struct Oblk {
    double cx = 0.0, cy = 0.0, r = 0.0, a0 = 0.0, a1 = 0.0;
    bool operator==(const Oblk&) const = default;
};

// The tracer of a face view's whole outline: from the view's lines, its
// extent (x0, x1, y0, y1), its arcs and the millimetres per drawn unit, the
// closed outline (counter-clockwise from the lower-left corner, drawn
// radii) and the line pieces it does not use; no outline when none closes.
using SledovacObrysu =
    std::function<std::pair<std::optional<Obrys>, Ciary>(const Ciary& segs, double x0, double x1, double y0, double y1,
                                                         const std::vector<Oblk>& obluky, std::optional<double> mm)>;

// The end finder of a view's outline: both ends (left, right) in drawn
// units, each no value when it cannot be read.
using HladacKoncov = std::function<std::pair<std::optional<TvarKonca>, std::optional<TvarKonca>>(
    const Ciary& segs, double x0, double x1, double y0, double y1, const std::vector<Oblk>& obluky)>;

// The opening of the note on a recognised weld bevel; the quiet-risk rules
// look for it after the reader's "pohľad N: " prefix.
inline const QString UKOS_HRANY = QString::fromUtf8("úkos hrany ");

}  // namespace drawing::diery
