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

// Both ends of a tube view from its silhouette lines at y0 and y1: no value
// when either silhouette has no line (or the view has no height).
std::optional<std::pair<TvarKonca, TvarKonca>> _konce_rury(const Ciary& segs, double y0, double y1);

// (drawn x of the centre, radius) of the circle that a saddle end drawn as
// short lines lies on, per end (left, right), or no value.
using SedloKruh = std::optional<std::pair<double, double>>;
std::array<SedloKruh, 2> _sedlo_z_krivky(const Ciary& segs, double x0, double x1, double y0, double y1);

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
std::pair<std::vector<Okno>, Ciary> _okna_z_ciar(const Ciary& nepouzite,
                                                 const std::vector<std::pair<double, double>>& obluky,
                                                 double tol = 0.05);

// An angle leg's outline with the notches that stand on its heel line
// written in from the heel edge, and the unused lines without theirs.
// box = (x0, x1, y0, y1); s mm per drawn unit; t the leg thickness, mm.
// No value when s is not positive.
std::optional<std::pair<Obrys, Ciary>> _zarezy_pri_pate(const Obrys& body, const Ciary& nepouzite,
                                                        const std::array<double, 4>& box, double s, double t,
                                                        double tol = 0.02);

// (edge index, drawn distance) when line q is the second edge of a weld
// bevel on a straight edge of the outline: parallel, inside within the
// thickness plus 0.5 mm, spanning between the two straight neighbours.
std::optional<std::pair<int, double>> _ukos_hrany(const Ciara& q, const Obrys& body, double s, double t,
                                                  double tol = 0.02);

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

// The whole outline of a plate face ("B") or an angle leg ("L") of a view
// without breaks, in real millimetres: traced, a plate's windows taken out,
// an angle's heel notches written in, a plate's weld bevels as the fourth
// value of the bevelled edge's start point. No value when a line inside the
// face stays unexplained, a point has no real x, or tf or s is not positive.
std::optional<Obrys> _kontura(const Ciary& segs, const std::vector<Oblk>& obluky, const std::array<double, 4>& box,
                              const QString& code, double tf, const Prevod& fx, const Prevod& fy, double s, bool obrat,
                              const SledovacObrysu& obrys_plochy, const VolbyKontury& volby = {});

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

// The per-view end record of one HiCAD view: both ends with real x, the
// real x of every vertical or oblique outline edge outside the break bands,
// a tube's saddles, the number of outline arcs, an I or U web view's flange
// ranges and a plate's or angle's face outline (views without breaks).
drawing::rezy::Zaznam _zaznam_rezu(const QString& vid, const PohladRezu& p, const QString& plocha, const QString& ref,
                                   const Posuny& posuny, const QString& code, double tf, double h,
                                   const HladacKoncov& koniec_v_pohlade, const SledovacObrysu& obrys_plochy);

}  // namespace drawing::prevod
