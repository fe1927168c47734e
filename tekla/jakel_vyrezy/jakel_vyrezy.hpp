#pragma once
// Cut-outs of hollow sections read from the views of a Tekla part drawing:
// box-shaped cut-outs at the ends and in the middle of rectangular hollow
// sections and windows for plates pushed through them (as cells of a grid over
// the cross-section, accepted only when the cell model reproduces the drawn
// lines of every view), the wall outlines those cells give, the mitre through
// the depth of a hollow section, and the saddle or wedge end of a round tube.
//
// Everything here is a pure function of its arguments (the end cut-out finder
// alone appends a doubt to the part record). Drawn coordinates are those of
// the sheet; "1:1" coordinates are drawn offsets from a view's left or bottom
// edge times its scale (breaks not unfolded); real x is what the part
// interpreter's conversion gives.

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include <QString>

#include "base/ordered_map.hpp"
#include "drawing/diery/vysledok.hpp"
#include "drawing/rezy/zarezy.hpp"
#include "tekla/diery_obrysu.hpp"
#include "tekla/pohlad11.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla::jakel_vyrezy {

// ---------------------------------------------------------------------------
// Texts the part interpreter writes or looks for

// The warning for a wall window found for a plate pushed through the section.
inline const QString VAROVANIE_OKNO_V_STENE = QStringLiteral(
    "otvor v stene jäkla (štrbina pre plech) — v NC1 aj v protiľahlej stene (plech prechádza naskrz), overiť");
// The doubt when an end cut-out meets an end that is not straight.
inline const QString KONTROLA_VYREZ_PRI_SIKMOM_KONCI =
    QStringLiteral("výrez pri konci jäkla spolu so šikmým / tvarovaným koncom — ručne");
// The doubt of an end whose drawn shape fits several cut-outs (x in %.0f).
QString kontrola_nejednoznacny_vyrez(double x);
// The note on end cut-outs written into the wall outlines:
// "výrez pri konci jäkla: začiatok po x=120, koniec po x=87.5 — obrys AK v NC1".
struct VyrezKonca;
struct VyrezStredu;
QString info_vyrezov_konca(const std::vector<VyrezKonca>& vyrezy);
// The doubt made of a reason of the mid-length wall outlines:
// "výrez v strede dĺžky jäkla: <reason> — ručne".
QString kontrola_vyrezu_stredu(const QString& dovod);
// The note on mid-length cut-outs written into the walls: the first four as
// "x a–b" (%g), " …" after more, " — zárezy / otvory v obrysoch stien".
QString info_vyrezov_stredu(const std::vector<VyrezStredu>& vyrezy);

// ---------------------------------------------------------------------------
// The cell grid over the cross-section
//
// Z planes are heights from the bottom outer face, Y planes depths from the
// front outer face (the face the front view looks at); both always hold the
// wall planes 0, t, W − t, W. Row r lies between Z[r] and Z[r + 1], column c
// between Y[c] and Y[c + 1]; row 0 is the bottom wall, column 0 the front
// wall. Cells are written (column, row).

using Bunka = std::pair<int, int>;   // (column, row)
using Kvader = std::array<int, 4>;   // (ca, cb, ra, rb): ca <= c < cb, ra <= r < rb
using Bunky = std::set<Bunka>;

// The lines a view shows of a cut: boundaries drawn solid, boundaries drawn
// hidden (none of the solid ones), and per strip whether the transverse line
// at the cut-out edge is solid (true) or hidden (false); strips without one
// are absent.
struct CiaryKvadra {
    std::set<int> plne;
    std::set<int> skryte;
    std::map<int, bool> hrana;
    bool operator==(const CiaryKvadra&) const = default;
};

// ---------------------------------------------------------------------------
// Records

// An end cut-out: the end (0 start, 1 far end), the real x of its edge, the
// box of cells it takes, and the planes of its grid.
struct VyrezKonca {
    int koniec = 0;
    double x = 0.0;
    Kvader box{0, 0, 0, 0};
    std::vector<double> Z{};
    std::vector<double> Y{};
    bool operator==(const VyrezKonca&) const = default;
};

// A mid-length cut-out or a wall window: real x from and to, the cut wall
// cells (never empty), the planes of its grid.
struct VyrezStredu {
    double x_od = 0.0;
    double x_do = 0.0;
    Bunky bunky{};
    std::vector<double> Z{};
    std::vector<double> Y{};
    bool operator==(const VyrezStredu&) const = default;
};

// An edge notch of a wall outline (druh 0 from y = 0, 1 from y = W).
using ZarezOkraja = drawing::rezy::Zarez;

// The part interpreter's conversion of a view's 1:1 x to the real x along the
// part (view model, the view's shifts, 1:1 x), or none.
using RealneX = std::function<std::optional<double>(const Pohlad11&, const std::vector<std::optional<double>>&,
                                                    double)>;

// ---------------------------------------------------------------------------
// View probes

// A longitudinal line crossing a position: its 1:1 y and whether it is solid.
struct PozdlznaCiara {
    double y = 0.0;
    bool plna = false;
    bool operator==(const PozdlznaCiara&) const = default;
};
// A transverse line standing at a position: 1:1 y low and high, solid.
struct PriecnaCiara {
    double ya = 0.0;
    double yb = 0.0;
    bool plna = false;
    bool operator==(const PriecnaCiara&) const = default;
};

// Whether every coordinate of the line is a finite number; the probes and
// finders pass over any other line.
inline bool konecna_ciara(const Ciara& c) {
    return std::isfinite(c.x1) && std::isfinite(c.y1) && std::isfinite(c.x2) && std::isfinite(c.y2);
}

// The y of depth u (mm from the front outer face) in the view of direction
// `sm` on a section b wide: b − u seen from below, else u. Its own inverse.
double kresba(const QString& sm, double u, double b);
// The horizontal non-axis lines of the view (at least 0.1 drawn long) whose
// 1:1 x range reaches X within 0.05 mm, in line order.
std::vector<PozdlznaCiara> pozdlzne(const TPohlad& tv, const Pohlad11& p, double X);
// The vertical non-axis lines of the view standing within 0.3 mm (1:1) of xk,
// in line order, lower y first.
std::vector<PriecnaCiara> zvisle(const TPohlad& tv, const Pohlad11& p, double xk);
// The wall planes `zakl` (0, t, W − t, W) and those positions of `ys` that
// lie inside the hollow, merged within 0.6 with planes already taken (the
// first position of a cluster fixes it, rounded to 2 decimals), ascending;
// none when a position lies in a wall's thickness or outside the section.
std::optional<std::vector<double>> roviny(const std::array<double, 4>& zakl, double W, const std::vector<double>& ys);
// The first entry of the view list with face "f" (and a view and model),
// or none. Entries without a view or model are passed over everywhere.
std::optional<PohladPP> celny_pohlad(const std::vector<PohladPP>& pp);

// ---------------------------------------------------------------------------
// Ends read from one view

// A shaped end of a round tube or bar, in drawn units: "kruh" (a saddle: x of
// the circle's centre, its radius) or "klin" (a wedge: x of the end, depth).
struct SedloRury {
    double x = 0.0;
    double velkost = 0.0;
    QString tvar{};
    bool operator==(const SedloRury&) const = default;
};

// A mitre through the depth of a hollow section: the drawn run w along the
// part and whether the nearer wall is the shorter one (the chosen line solid).
struct PokosJakla {
    double w = 0.0;
    bool predna_kratsia = false;
    bool operator==(const PokosJakla&) const = default;
};

}  // namespace tekla::jakel_vyrezy
