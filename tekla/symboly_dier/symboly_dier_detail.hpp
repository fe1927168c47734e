#pragma once
// The internal helpers of tekla/symboly_dier/ behind symboly_dier.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "tekla/symboly_dier/symboly_dier.hpp"

namespace tekla::symboly_dier {

// Hidden holes drawn as crosses of four arms around an empty middle.
std::vector<KruhZnacky> _krize(const std::vector<Usecka>& ciary);
// Plus signs of two equal lines crossing at their middles; r is a quarter of
// their mean length.
std::vector<KruhZnacky> _plus_krize(const std::vector<Usecka>& ciary);

// The stadium whose axis runs along `uhol` (radians) or across it through
// the points, or none.
std::optional<Stadion> _stadion_v_ramci(const std::vector<Bod2>& pts, double uhol);

std::optional<ZaoblenyObdlznik> _zaoblene_obdlzniky_hrany(const std::vector<Bod2>& pts, const std::vector<Usecka>& seg);

// The half circles of a hole group's slots paired, each pair (i, j) with
// i < j, ascending: ends of one radius joined by the group's straight lines
// first; the ends without lines each with its nearest end when they are
// each other's nearest and their slot crosses no other end, taken only
// when every such end is paired that way. A group holds all its holes, so
// two ends of different slots are never paired just for their radius. The
// count of slot ends left without a partner (arcs of a radius another arc
// of the group shares) is appended to `bez_paru` when there are any.
std::vector<std::pair<size_t, size_t>> _pary_oblukov(const std::vector<Usecka>& ciary, const std::vector<KruhG>& obl,
                                                     std::vector<int>* bez_paru = nullptr);
// Every oval of one hole symbol: closed loops of at least 8 segments (centre
// lines removed) as axis-parallel stadium, rounded rectangle or skew
// stadium, then the arc pairs of `_pary_oblukov`. A closed loop that is none
// of these adds its segment count to `nerozpoznane` when given; slot ends
// without a partner add their count to `bez_paru`.
std::vector<Oval> _ovaly_vsetky(const std::vector<Usecka>& ciary, const std::vector<KruhG>& oblukyg = {},
                                std::vector<int>* nerozpoznane = nullptr, std::vector<int>* bez_paru = nullptr);
// Axis-parallel stadiums and every arc pair (a skew one with its
// direction); rounded rectangles and skew ovals of chords dropped.
std::vector<Oval> _ovaly(const std::vector<Usecka>& ciary, const std::vector<KruhG>& oblukyg,
                         std::vector<int>* bez_paru = nullptr);

RozmeryOvalu _oval_podla_znacky(double d, double ex, double ey, bool sikmy, const std::vector<ZnackaOvalu>& znacky_ov);
// Removes plain round holes drawn at an oval's centre (same face, width
// ±0.6, centre within max(1, 0.1·d) in x and y), by identity, with one note.
void _zrus_kruhy_v_ovaloch(Vysledok& r);

// Holes through the front ("v") and back ("h") walls of a rectangular hollow
// section from the edge pairs of its top or bottom view, y from the single
// concentric hole of the other wall; pairs without one become a kontrola
// text. Pairs are 3 up to d_max (the walls' flat width) wide, those over 60
// only with a hole of their width at their centre in the other wall. Front
// circles that only mark an opening in the back wall go.
void _steny_m(Vysledok& r, const tekla::profil_pohlady::PohladyDielu& pp, double tw, double d_max,
              const tekla::profil_pohlady::RealneX& realne_x);

}  // namespace tekla::symboly_dier
