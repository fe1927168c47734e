#pragma once
// The cross-section of a bent plate rebuilt from two views along its length.
// A plate drawn with sharp corners in a front and a top view shows every
// vertex of its section as a line along the whole length: a vertex at depth d
// and height z is a line at height z in the front view and one at height d
// in the top view. From the heights of those lines, the thickness and (when
// known) the width on the label, the search finds the one bent shape whose
// inner polyline runs through grid points, whose outer polyline at the
// thickness beside it lies on the grid too, that explains every line of both
// views and whose unfolded width (mid-thickness, sharp corners) fits the
// label within 1 mm.
//
// Everything in real millimetres; angles in degrees. Pure geometry; nothing
// here writes a message: an absent result means no shape or more than one.

#include <optional>
#include <vector>

#include "tekla/profil_rezu.hpp"

namespace tekla::profil_z_pohladov {

// One bend of a rebuilt section (at an interior vertex of `vnutorna`).
struct OhybPohladov {
    double uhol = 0.0;   // |turn| in degrees, 5 to 175
    int znam = 1;        // +1 for a counter-clockwise turn walking from the first point
    double poloha = 0.0; // mid-thickness length of every leg before the vertex
    friend bool operator==(const OhybPohladov&, const OhybPohladov&) = default;
};

// A rebuilt section. Points are (d, z) as profil_rezu::Bod{x = d, y = z}.
struct PrierezPohladov {
    std::vector<OhybPohladov> ohyby; // never empty in a result
    double sirka = 0.0;              // unfolded width on the mid-thickness line
    std::vector<double> ramena;      // length of every leg of vnutorna
    std::vector<profil_rezu::Bod> vnutorna;   // through grid points, walking order
    std::vector<profil_rezu::Bod> vonkajsia;  // at the thickness beside it, vertex by vertex
    friend bool operator==(const PrierezPohladov&, const PrierezPohladov&) = default;
};

inline constexpr double TOL_POHLADOV = 0.2;

// `zs`: line heights of the front view, `ds`: of the top view (any order,
// repeats allowed), `t` the thickness, `sirka` the label width (absent or 0:
// unknown). Stages of 1 .. max_ohybov bends; the first stage with a
// candidate ends the search.
std::optional<PrierezPohladov> profil_z_pohladov(const std::vector<double>& zs, const std::vector<double>& ds,
                                                 double t, std::optional<double> sirka = std::nullopt,
                                                 double tol = TOL_POHLADOV, int max_ohybov = 2);

// --- inner steps, exposed for tests and the benchmark ---

// The grid of one call: normalised heights and the tolerance.
struct MriezkaPohladov {
    std::vector<double> ds, zs;
    double tol = TOL_POHLADOV;
    // d within tol of some ds value and z within tol of some zs value (inclusive).
    bool na_mriezke(profil_rezu::Bod q) const;
};

// Intersection of p1 + s·u1 and p2 + r·u2; absent when |u1 × u2| < 1e-9.
std::optional<profil_rezu::Bod> priesecnik(profil_rezu::Bod p1, profil_rezu::Bod u1, profil_rezu::Bod p2,
                                           profil_rezu::Bod u2);

// The same bent shape: bend angles within 0.5° and positions within 0.3 mm,
// either in order or w read from its other end (with w's own width).
bool rovnake(const PrierezPohladov& v, const PrierezPohladov& w);

// |v.sirka − label width|, 0 when the width is absent or 0.
double odchylka_sirky(const PrierezPohladov& v, std::optional<double> sirka);

}  // namespace tekla::profil_z_pohladov
