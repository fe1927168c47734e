#pragma once
// Features of one drawn view of a part: tube ends and saddles, flange
// ranges and stretches of a web view, inner windows of a plate face, notches
// at an angle's heel and the second edge of a weld bevel.
//
// Input is in drawn units of the view; conversions to real millimetres are
// the caller's functions, which give no value outside the drawn pieces of a
// shortened view. Every function is pure: it reads its arguments, returns a
// new value and reports nothing.

#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "base/ordered_map.hpp"
#include "drawing/diery/ciary.hpp"
#include "drawing/diery/vysledok.hpp"
#include "drawing/rezy/rezy.hpp"

namespace drawing::prevod {

using drawing::diery::Ciara;
using drawing::diery::Ciary;
using drawing::diery::HladacKoncov;
using drawing::diery::Oblk;
using drawing::diery::Obrys;
using drawing::diery::SledovacObrysu;
using drawing::diery::TvarKonca;

using drawing::rezy::Prevod;

// (drawn x of the centre, radius) of the circle that a saddle end drawn as
// short lines lies on, per end (left, right), or no value.
using SedloKruh = std::optional<std::pair<double, double>>;

// Per flange ("u" lower at tf, "o" upper at h − tf) the real x range over
// which its inner-edge line is drawn in a web view.
base::OrderedMap<QString, drawing::rezy::Rozsah> rozsah_pasnic(const Ciary& segs, const Prevod& fx, const Prevod& fy,
                                                               double h, double tf, double tol = 0.6);
// Per flange the separate stretches of its inner-edge line, joined across
// gaps of at most 0.05 drawn units and across the view's breaks (zlomy_k,
// two drawn x per break).
base::OrderedMap<QString, std::vector<drawing::rezy::Rozsah>> useky_pasnic(const Ciary& segs, const Prevod& fx,
                                                                           const Prevod& fy, double h, double tf,
                                                                           const std::vector<double>& zlomy_k = {},
                                                                           double tol = 0.6);

// Closed figures of 3 to 12 straight lines among the lines inside a plate
// face (corner points in walk order), and the lines that belong to none.
// `obluky` are the centres of the view's arcs.
using Okno = std::vector<std::pair<double, double>>;

// A message of the outline builder: kind "info" or "varovanie", and text.
struct UkosSprava {
    QString druh;
    QString text;
    bool operator==(const UkosSprava&) const = default;
};

struct VolbyKontury {
    int des = 1;                               // decimals of the converted outline
    std::vector<UkosSprava>* ukosy = nullptr;  // bevels are looked for when set
    Ciary skryte{};                            // dashed lines (bevels on the far side)
    std::vector<Obrys>* okna = nullptr;        // a plate's inner windows are looked for when set
    Prevod fx_presne{};                        // finer x at the ends of arcs
};

// ---------------------------------------------------------------------------
// Per-view end record of a HiCAD view

// What the record builder reads of one view drawn 1:1: its outline lines,
// extent, height, break lines (ascending, two per break), drawn pieces, the
// outline's arcs and the saddle flag of a tube view.
struct PohladRezu {
    Ciary obrys{};
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0, vyska = 0.0;
    std::vector<double> zlomy{};
    std::vector<std::pair<double, double>> useky{};
    std::vector<Oblk> obluky_obrys{};
    bool sedlo = false;
};

// The shift of each drawn piece (real x = drawn x + shift), a piece without
// one absent; the whole list absent when the view is read without shifts.
using Posuny = std::optional<std::vector<std::optional<double>>>;

// The whole outline of a plate face ("B") or an angle leg ("L") of a view
// without breaks, in real millimetres: traced, a plate's windows taken out,
// an angle's heel notches written in, a plate's weld bevels as the fourth
// value of the bevelled edge's start point. No value when a line inside the
// face stays unexplained, a point has no real x, or tf or s is not positive.
std::optional<Obrys> kontura(const Ciary& segs, const std::vector<Oblk>& obluky, const std::array<double, 4>& box,
                             const QString& code, double tf, const Prevod& fx, const Prevod& fy, double s, bool obrat,
                             const SledovacObrysu& obrys_plochy, const VolbyKontury& volby = {});

}  // namespace drawing::prevod
