#pragma once
// Shortened views: the shift of every drawn segment against the real part
// (least squares over the view's horizontal dimensions and the part
// length), the length a view's dimensions give and its weighing against
// the part description, real x near a part end, and the view map that
// takes a real position back into the drawing.

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "base/json.hpp"
#include "drawing/diely/diely.hpp"

namespace drawing::diery {

// The tolerance of the segment lookup and of dimensioned positions (mm),
// and of dimension residuals.
inline constexpr double TOL_USEKU = 0.6;
inline constexpr double KOTA_TOL = 1.0;

using Usek = std::pair<double, double>;  // (from, to) drawn x
using Kota = drawing::diely::Kota;

// What the shift solver reads of a view: its drawn segments left to right,
// its break lines (only their number is used), its horizontal dimensions,
// the drawn x of the part's ends and its segment lookup.
struct PohladUseky {
    std::vector<Usek> useky;
    std::vector<double> zlomy;
    std::vector<Kota> vod;
    double x0 = 0.0;
    double x1 = 0.0;
    // The segment holding drawn x; empty: usek_pohladu with TOL_USEKU.
    std::function<std::optional<int>(double)> usek;
};

// The first segment (a, b) with a - tol <= x <= b + tol, or none.
std::optional<int> usek_pohladu(const std::vector<Usek>& useky, double x, double tol = TOL_USEKU);

using ZoznamPosunov = std::vector<std::optional<double>>;
struct RieseniePosunov {
    std::optional<ZoznamPosunov> posuny;  // absent: the solve failed
    double zvysok = 0.0;                  // largest residual (mm)
    QString chyba;                        // empty on success
};

// The dimension-chain solver's answer, as the length rule reads it.
struct RetazRiesenie {
    std::map<int, std::pair<double, double>> znam;     // node -> (value, uncertainty)
    std::map<int, std::pair<double, double>> rozpory;  // conflict node -> allowed range
    std::vector<QString> texty;
};
struct HranaKoty {
    int od = 0;
    int po = 0;
    double hodnota = 0.0;
};
using RetazKot = std::function<RetazRiesenie(const std::map<int, std::pair<double, double>>& kotvy,
                                             const std::vector<HranaKoty>& koty,
                                             const std::function<std::optional<double>(int)>& geo)>;

std::optional<double> kresba_x(const base::Json& mapa, double x);
double kresba_y(const base::Json& mapa, double y);
// A part's point (x, y) where its view draws it: the drawing's X (none off
// the view's segments) and Y. A part written a quarter turn clockwise from
// its view ("otocena_w") runs along the view's height, so its x gives the
// drawing's Y and its y the X.
std::optional<double> kresba_x(const base::Json& mapa, double x, double y);
double kresba_y(const base::Json& mapa, double x, double y);
// Whether the map's part is written turned a quarter from its view: the
// drawing's horizontal then measures the part's y, its vertical the x.
bool mapa_otocena(const base::Json& mapa);

// The view map: {"segs": [[a, b, posun], ...], "X0", "s", "Y0", "Y1",
// "plocha", "ref"} and optionally "obrat_x" (the part mirrored along its
// length) and "otocena_w" (the part written a quarter turn clockwise from
// the view W wide: the view's (x, y) written at (y, W − x)); readers add
// keys of their own.
// An empty object means no map.
base::Json mapa_pohladu_z_usekov(const std::vector<Usek>& useky, const std::optional<ZoznamPosunov>& posuny, double X0,
                                 double s, double Y0, double Y1, const QString& plocha, const QString& ref);

// The rounding uncertainty of a dimension value: 0.5·10^-d + 0.01 for the
// d decimals it shows (at most 4).
double neistota_koty(double v);

// The drawing's own precision in mm at scale s (mm per drawn unit): its
// points written to two decimals of a drawn unit, and 0.05 mm beside.
double presnost_kresby(double s);

// How far a stated figure `hodnota` may stand from the length a view drawn
// at scale s shows: the figure's rounding and the drawing's precision. An
// export writes the drawn length rounded, so a figure farther off
// contradicts the drawing. The one tolerance every stated figure (a chain
// or overall dimension, a list length, a section's size) is held to.
double tolerancia_koty(double hodnota, double s);

// The same for a figure held against a drawn span `kresba` (mm) it states.
// A span on the hundredth of a drawn unit is what an export writing its
// points to two decimals draws, and one drawing exactly: the span stands
// less than that hundredth off the true length, the figure at most half
// its last digit, and a figure as far off as both together contradicts the
// drawing (at 1:50 a whole figure 1 mm off an exactly drawn span). Where
// that hundredth is the figure's last digit (1:100 beside a whole figure,
// 1:10 beside a figure to the tenth) the grid is the figure's own units and
// the span exact: the figure is held to half its last digit and 0.01 mm. A span off that grid
// is held to `tolerancia_koty(hodnota, s)`.
double tolerancia_koty(double hodnota, double kresba, double s);

// How far a dimension's text `hodnota` stands from the distance `kresba`
// (mm) its feet span in a view drawn at scale s (mm per drawn unit), where
// that is more than `tolerancia_koty`; none within it. A difference that is
// no number is a difference.
std::optional<double> kota_mimo_kresby(double hodnota, double kresba, double s);

// Without gap unknowns, then with them when that can help.
RieseniePosunov ries_posuny(const PohladUseky& p, double dlzka);

}  // namespace drawing::diery
