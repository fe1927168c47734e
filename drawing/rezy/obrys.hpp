#pragma once
// Outline tracing of one drawn view: the drawn lines split into a graph of
// edges, the walk along its outer outline, arcs rebuilt from the chords and
// tangents that a CAD export draws for them, and both part ends of a view
// read as straight, oblique or stepped. Then the rounding runs of a plate's
// outline turned back into radius points, and the holes that a side view
// shows by their edges.
//
// The tracing works in drawing units of the view, y upwards as drawn (a
// shortened view is not unfolded); arcs run counter-clockwise from their
// start to their end angle (degrees). The outline services at the end work
// in millimetres. Every function is pure unless it says otherwise.

#include <optional>
#include <utility>
#include <vector>

#include "drawing/diery/ciary.hpp"
#include "drawing/rezy/rezy.hpp"

namespace drawing::rezy {

using drawing::diery::Ciara;
using drawing::diery::Ciary;
using drawing::diery::Oblk;
using drawing::diery::TvarKonca;

// A plain point of the drawing.
struct Bod2 {
    double x = 0.0;
    double y = 0.0;
    bool operator==(const Bod2&) const = default;
};

// An arc edge: it runs counter-clockwise from ps to pe; radius as drawn.
struct HranaObluka {
    Bod2 ps{};
    Bod2 pe{};
    double r = 0.0;
    Bod2 stred{};
    bool operator==(const HranaObluka&) const = default;
};

// While one lives on a thread, the graph of a view's lines is built once: a
// further `_priprav` of the same lines, arcs and tolerance on that thread
// gets the result of the first (the tracer of a face outline and the reader
// of the part ends both build it over the same view). Nested ones keep the
// outermost's memory; it is freed with it.
class PamatGrafu {
public:
    PamatGrafu();
    ~PamatGrafu();
    PamatGrafu(const PamatGrafu&) = delete;
    PamatGrafu& operator=(const PamatGrafu&) = delete;
};

// A walk: its points (start first), the signed radius and the centre of
// each walked edge, and which straight and arc edges it consumed.
struct Chod {
    std::vector<Bod2> pts{};
    std::vector<double> rads{};
    std::vector<std::optional<Bod2>> stredy{};
    std::vector<bool> pouzite{};         // per straight edge
    std::vector<bool> pouzite_obluky{};  // per arc edge
};

// The circle (cx, cy, R) through three points; none when they lie on a line.
struct Kruh {
    double cx = 0.0;
    double cy = 0.0;
    double R = 0.0;
    bool operator==(const Kruh&) const = default;
};

// Arcs that took in a straight edge at a kink (zalom): an arc with one end
// off its drawn circle gets that end slid back onto it along the neighbouring
// edge; otherwise its radius becomes that of the circle through its ends and
// its deepest drawn point. Changes pts and rads in place.
using Tetiva = std::pair<Bod2, Bod2>;

// The closed outer outline of a face view, counter-clockwise from its
// lower-left corner on the bottom line y0 (drawn radii), and the straight
// pieces that the outline does not use. No outline (and no pieces) when it
// cannot be traced.
std::pair<std::optional<Obrys>, Ciary> obrys_plochy(const Ciary& segs, double x0, double x1, double y0, double y1,
                                                    double tol = 0.05, const std::vector<Oblk>& obluky = {},
                                                    std::optional<double> mm = std::nullopt);

// Both part ends of a view (left, right), each straight, oblique, stepped
// (points bottom to top) or of no kind; both none when the bottom or the top
// line has no corner point.
std::pair<std::optional<TvarKonca>, std::optional<TvarKonca>> koniec_v_pohlade(const Ciary& segs, double x0, double x1,
                                                                               double y0, double y1, double tol = 0.05,
                                                                               const std::vector<Oblk>& obluky = {});

// The two tracers as the view readers take them.
drawing::diery::SledovacObrysu sledovac_obrysu();
drawing::diery::HladacKoncov hladac_koncov();

// ---------------------------------------------------------------------------
// Outline services (millimetres)

// Thresholds of finely divided arcs in the arc recovery.
inline constexpr double MIN_KROK_OBLUKA = 15.0;  // degrees per chord, on average
inline constexpr int MIN_TETIV_JEMNY = 6;        // chords at least, below MAX_R_JEMNY
inline constexpr double MAX_R_JEMNY = 150.0;     // mm

// A closed outline whose roundings are drawn as runs of at least three
// chords on one circle, with each run replaced by its first point carrying
// the signed radius. Unchanged when an edge carries a bevel or no run is
// found.
Obrys obluky_v_obryse(const Obrys& pts, double tol = 0.12);

// Hole centres from hole edges seen in a side view: neighbouring edges
// between d_min and d_max apart pair greedily from the left; ascending.
std::vector<double> stredy_zo_znaciek(const std::vector<double>& xs, double d_min = 6.0, double d_max = 45.0);
// Holes that a side view shows on one flange and the known holes (x, width)
// do not account for: centres of missing holes, then edges left unpaired.
std::vector<double> chybajuce_diery(const std::vector<double>& hrany, const std::vector<std::pair<double, double>>& diery,
                                    double tol = 1.5);

}  // namespace drawing::rezy
