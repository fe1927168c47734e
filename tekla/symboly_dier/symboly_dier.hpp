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
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "tekla/profil_pohlady/profil_pohlady.hpp"
#include "tekla/tekla_pohlady.hpp"

namespace tekla::symboly_dier {

// The fragment of the warning on flange holes seen only in the side view;
// readers that rank readings count the warnings that contain it.
inline const QString LEN_V_BOCNOM_POHLADE = QString::fromUtf8("len v bočnom pohľade");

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

// An oval hole symbol: centre, width (its rounded ends' diameter),
// elongation along x and y (a skew oval: along its axis, dy 0) and
// direction: none for an arc pair, 0 for an axis-parallel stadium or a
// rounded rectangle, else a skew oval's axis in degrees (0..180, 2 dp).
struct Oval {
    double cx = 0.0, cy = 0.0, d = 0.0, dx = 0.0, dy = 0.0;
    std::optional<double> uhol;
    friend bool operator==(const Oval&, const Oval&) = default;
};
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
// Axis-parallel stadiums and arc pairs only (the direction left out as 0 or
// none); rounded rectangles and skew ovals dropped.
std::vector<Oval> _ovaly(const std::vector<Usecka>& ciary, const std::vector<KruhG>& oblukyg,
                         std::vector<int>* bez_paru = nullptr);

// An oval's width and elongations (mm, 0.5 steps) snapped to the first
// agreeing mark (diameter, overall sizes as written, e.g. "D14(14x39)");
// the measured numbers when none agrees.
struct ZnackaOvalu {
    double od = 0.0, a = 0.0, b = 0.0;
    friend bool operator==(const ZnackaOvalu&, const ZnackaOvalu&) = default;
};
struct RozmeryOvalu {
    double d = 0.0, ex = 0.0, ey = 0.0;
    friend bool operator==(const RozmeryOvalu&, const RozmeryOvalu&) = default;
};
RozmeryOvalu _oval_podla_znacky(double d, double ex, double ey, bool sikmy, const std::vector<ZnackaOvalu>& znacky_ov);
// The oval marks of a view's hole-mark texts, text by text, in order.
std::vector<ZnackaOvalu> znacky_ovalov(const QStringList& znacky_dier);
// Removes plain round holes drawn at an oval's centre (same face, width
// ±0.6, centre within max(1, 0.1·d) in x and y), by identity, with one note.
void _zrus_kruhy_v_ovaloch(Vysledok& r);

// Flange holes seen only in a side view: `chyba` the unexplained positions,
// `hrany` the edge x, all real mm. A channel's hole goes to the middle of
// the flange; an I section's takes the y of the other holes of that flange
// (or of the other flange when symmetric). Each returns the positions left
// unfilled; the I routine returns `chyba` whole when no reference y exists.
std::vector<double> _dopln_u_stred(Vysledok& r, const QString& f, const std::vector<double>& chyba,
                                   const std::vector<double>& hrany);
std::vector<double> _dopln_i_podla_pasnice(Vysledok& r, const QString& f, const std::vector<double>& chyba,
                                           const std::vector<double>& hrany);

// Holes through the front ("v") and back ("h") walls of a rectangular hollow
// section from the edge pairs of its top or bottom view, y from the single
// concentric hole of the other wall; pairs without one become a kontrola
// text. Front circles that only mark an opening in the back wall go.
void _steny_m(Vysledok& r, const tekla::profil_pohlady::PohladyDielu& pp, double tw,
              const tekla::profil_pohlady::RealneX& realne_x);

}  // namespace tekla::symboly_dier
