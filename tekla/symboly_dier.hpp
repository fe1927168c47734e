#pragma once
// The hole-symbol recognizer of the Tekla part interpreter: holes a drawing
// shows by symbols instead of circles (four-armed crosses of hidden holes,
// plus marks, stadium and rounded-rectangle outlines), and holes through the
// front and back walls of a rectangular hollow section that only the view of
// its top or bottom wall shows as edge pairs.
//
// The shape tests work in drawn units only; the interpreter converts their
// results. Every coordinate handed in must be finite.

#include <array>
#include <optional>
#include <vector>

#include "tekla/profil_pohlady.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla {

// A recognised hole centre with its radius, drawn units.
struct KruhZnacky {
    double cx = 0.0, cy = 0.0, r = 0.0;
    friend bool operator==(const KruhZnacky&, const KruhZnacky&) = default;
};

// Hidden holes drawn as crosses of four arms around an empty middle.
std::vector<KruhZnacky> _krize(const std::vector<Usecka>& ciary);
// Plus signs of two equal lines crossing at their middles; r is a quarter of
// their mean length.
std::vector<KruhZnacky> _plus_krize(const std::vector<Usecka>& ciary);

using Bod2 = std::array<double, 2>;

// A stadium: centre, width (its half circles' diameter), extent along the
// tested direction and across it.
struct Stadion {
    double cx = 0.0, cy = 0.0, d = 0.0, w = 0.0, h = 0.0;
    friend bool operator==(const Stadion&, const Stadion&) = default;
};
// The stadium whose axis runs along `uhol` (radians) or across it through
// the points, or none.
std::optional<Stadion> _stadion_v_ramci(const std::vector<Bod2>& pts, double uhol);

// An axis-parallel rectangle with four equal rounded corners: centre, twice
// the corner radius, elongation along x and along y.
struct ZaoblenyObdlznik {
    double cx = 0.0, cy = 0.0, d = 0.0, ex = 0.0, ey = 0.0;
    friend bool operator==(const ZaoblenyObdlznik&, const ZaoblenyObdlznik&) = default;
};
std::optional<ZaoblenyObdlznik> _zaoblene_obdlzniky_hrany(const std::vector<Bod2>& pts,
                                                         const std::vector<Usecka>& seg);

// Holes through the front ("v") and back ("h") walls of a rectangular hollow
// section from the edge pairs of its top or bottom view, y from the single
// concentric hole of the other wall; pairs without one become a kontrola
// text. Front circles that only mark an opening in the back wall go.
void _steny_m(Vysledok& r, const PohladyDielu& pp, double tw, const RealneX& realne_x);

}  // namespace tekla
