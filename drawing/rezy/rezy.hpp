#pragma once
// Saw-cut plane evaluation of the drawing converter: the saw plane of one
// part end, the per-view end record that the view readers build for every
// drawn view of a part, and the small geometric tests and correction rules
// that judge drawn ends and edges against the planes.
//
// Everything here is a pure function of its arguments. Coordinates are real
// millimetres unless a function says otherwise; x runs along the part.

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QString>

#include "base/errors.hpp"
#include "base/ordered_map.hpp"
#include "drawing/diery/vysledok.hpp"

namespace drawing::rezy {

using drawing::diery::Bod;
using drawing::diery::Obrys;

// The radius a point carries (0 when it has none).
inline double polomer(const Bod& p) { return p.r.value_or(0.0); }

// ---------------------------------------------------------------------------
// Records

// The saw plane of one part end: x = a + kz·z + ky·y, z the height from the
// bottom of the section, y the depth from the back plane.
struct Rez {
    double a = 0.0;
    double kz = 0.0;
    double ky = 0.0;
    double x(double z, double y) const { return a + kz * z + ky * y; }
    // A square cut.
    bool rovny() const { return std::abs(kz) < 1e-06 && std::abs(ky) < 1e-06; }
    bool operator==(const Rez&) const = default;
};

// One end of a view: kind, x at the bottom and at the top of the view, the
// points of a stepped end (bottom to top) and the x offset from the bottom to
// the top of the view. Kinds: "rovny" straight, "sikmy" one oblique cut,
// "lomeny" stepped, "spic" a tube end drawn as a point, "pokos" an end fixed
// by a mitre; absent: unknown. An unreadable end is {absent, 0, 0, absent,
// absent}.
struct Koniec {
    std::optional<QString> typ{};
    double x_dole = 0.0;
    double x_hore = 0.0;
    std::optional<Obrys> body{};
    std::optional<double> dx{};
    bool operator==(const Koniec&) const = default;
};

// A saddle of one end seen in one view: an x along the part and a size (the
// centre and radius of the other tube's circle, or for a wedge the end's x
// and its depth), and the shape where the reader names it ("kruh", "klin").
struct SedloZ {
    double x = 0.0;
    double velkost = 0.0;
    std::optional<QString> tvar{};
    bool operator==(const SedloZ&) const = default;
};

// A mitre of a rectangular hollow section's end: the end's x, its run along
// the part and whether x lies on the back edge.
struct Pokos {
    double xe = 0.0;
    double w = 0.0;
    std::optional<bool> zadna{};
    bool operator==(const Pokos&) const = default;
};

// A vertical line of a view onto a flange: x, lower y, upper y.
struct Zvisla {
    double x = 0.0;
    double y_dole = 0.0;
    double y_hore = 0.0;
    bool operator==(const Zvisla&) const = default;
};

using Rozsah = std::pair<double, double>;  // least x, greatest x

// The per-view end record: how the part ends in one drawn view. Required:
// vid, plocha, ref, H, konce (two ends, start first, or empty when the ends
// were not readable) and hrany; every other member may stay at its default.
struct Zaznam {
    QString vid{};
    QString plocha{};          // "v"/"f" front views, others from above
    QString ref{};             // "hore": the back plane at the top of the view
    double H = 0.0;            // the view's height across the section, mm
    std::vector<Koniec> konce{};
    std::vector<double> hrany{};                       // x of every vertical or oblique edge
    std::optional<std::vector<std::pair<double, double>>> hrany_xy{};  // edge end points (x, y from the bottom)
    bool sedlo = false;                                // the view shows an end fitted onto a tube
    std::array<std::optional<SedloZ>, 2> sedla{};
    int obluky = 0;                                    // arcs of the view's outline
    std::vector<Rozsah> obluky_x{};                    // their x ranges
    std::optional<Obrys> obrys{};                      // the face outline as drawn, real mm
    base::OrderedMap<QString, Rozsah> pasnice{};       // flange letter -> drawn range
    std::array<std::optional<Pokos>, 2> pokos_hlbka{};
    std::vector<Zvisla> zvisle{};
    std::vector<double> skryte{};                      // hidden edges of the second flange
    base::OrderedMap<QString, std::vector<Rozsah>> pasnice_useky{};
    bool _kontura = false;                             // its outline was taken as the face outline
    // x of a vertical line -> (lowest y, highest y) that the vertical lines
    // at that x cover.
    std::optional<std::vector<std::pair<double, Rozsah>>> hrany_y{};
    bool operator==(const Zaznam&) const = default;
};

// ---------------------------------------------------------------------------
// Distances

// Distance of (x, y) from the segment a–c (a point when a and c coincide).
double vzd_od_useku(double x, double y, const Bod& a, const Bod& c);
// Distance of (x, y) from the outline piece from a to c: an arc when a
// carries a radius (the shorter arc; a radius below half the chord counts as
// half the chord). A point inside the circle by at most 0.0193·R lies on it,
// so that the corners of a sixteen-sided polygon on the arc are on it.
double vzd_od_obrysu(double x, double y, const Bod& a, const Bod& c);

// ---------------------------------------------------------------------------
// Drawn-to-real conversion of outlines

// Drawn x or y to real millimetres; no value where there is none.
using Prevod = std::function<std::optional<double>(double)>;

// A stepped end's drawn points (bottom to top) in real millimetres: (fx(x),
// fy(y), r·s). When obrat (y measured from the top) the order is reversed,
// each point taking the radius of its former predecessor and the last 0, so
// that the points run from the bottom up again. No value when a point has
// no real x or y.
std::optional<Obrys> prevod_body(const Obrys& body, const Prevod& fx, const Prevod& fy, double s = 1.0,
                                 bool obrat = false);

// A closed drawn outline in real millimetres: x by fx (fx_presne, when set,
// at the ends of arcs), y by fy, radii times s, rounded to des decimals (a
// bevel stays unrounded); a radius within 0.15 of half its chord becomes the
// half circle. When obrat, the order is reversed with each edge's radius and
// bevel (negated) moved to its new start. Starts at the lowest point (then
// the leftmost). No value when a point has no real x or y.
std::optional<Obrys> prevod_obrys(const Obrys& body, const Prevod& fx, const Prevod& fy, double s = 1.0,
                                  bool obrat = false, int des = 1, const Prevod& fx_presne = {});
// The box an outline's edges fill, its arcs' bulges in it (a radius counted
// positive runs counter-clockwise): x from, x to, y from, y to.
std::array<double, 4> rozsah_obrysu(const Obrys& body);
// True for an outline of exactly four straight, axis-parallel edges.
bool je_obdlznik(const Obrys& body);

// ---------------------------------------------------------------------------
// Saw-model services

using Obrysy = base::OrderedMap<QString, Obrys>;  // face letter -> outline

// The face whose outline a stepped end of a view of face `plocha` replaces,
// for a section code: (B, v) v, (I, v) v, (U, v) v, (L, v) v, (L, u) u,
// (M, f) v, (I, p) p, (U, p) p; none for any other pair.
std::optional<QString> lomene_plocha(const QString& code, const QString& plocha);
// A drawn slope snapped to a cut angle written in the sheet's texts (the
// first angle α whose |90 − α| lies more than 0.005° and at most 1° from the
// slope's angle); unchanged when none does.
double sklon_z_textu(double k, const std::vector<double>& uhly_text);
// The faces' closed four-corner outlines that the two planes cut from the
// section: surfaces only with tf absent, the most material through the wall
// with tf given; shifted so that the smallest x is 0 when posun.
Obrysy obrysy(const QString& kod, double h, double b, double tw, const Rez& zac, const Rez& kon,
              std::optional<double> tf = std::nullopt, bool posun = true);
// The walls of section `kod` cut by the two planes, in outlines of any
// shape in the planes' frame (the four corners `obrysy` gives with the
// thicknesses, or a stepped end's, a cope's or a notch's outline): a
// rectangular hollow section's four walls (tw), the flanges of an I or a
// channel and an angle's horizontal leg (tf), the web of an I or a channel
// (tw) and an angle's vertical leg (tf) get the bevel of every edge that
// lies on a plane cutting through the wall (the `uk` of the edge's first
// point, degrees; an edge that has one keeps it): the outline holds the
// wall's farther surface, the bevel brings the nearer one back to the
// plane, positive where the wall's outer surface (the one its face is seen
// on) is the shorter one, negative where its inner one is. Edges the plane
// cuts square to the wall keep none; other faces and sections none.
void ukosy_sten(Obrysy& obr, const QString& kod, double h, double b, double tw, double tf, const Rez& zac,
                const Rez& kon);
// The greatest x over the outlines (not empty).
double dlzka(const Obrysy& obr);
// Web start, web end, flange start, flange end: atan of kz or ky in degrees,
// rounded to 2 decimals.
std::array<double, 4> uhly(const Rez& zac, const Rez& kon);

// A round-tube end cut by several planes whose edges stand perpendicular to
// the view: the end's drawn polyline (x, y from the bottom of the view).
struct Prizma {
    bool celny = false;  // a front view
    QString ref{};
    double H = 0.0;
    std::vector<std::pair<double, double>> body{};
    QString vid{};
    // The end's x at height z and depth y of the tube wall.
    double x(double z, double y) const;
    // The prism of a stepped end of view z, or none.
    static std::optional<Prizma> z_konca(const Zaznam& z, const Koniec& k);
    bool operator==(const Prizma&) const = default;
};

// One end's cut for the tube projection test: a plane, or a prism when set.
struct KoncovyRez {
    Rez rez{};
    std::optional<Prizma> prizma{};
    double x(double z, double y) const { return prizma ? prizma->x(z, y) : rez.x(z, y); }
    bool rovny() const { return !prizma && rez.rovny(); }
};
// True when view point (x, y) lies within tol of the projection of a skew
// end cut's curve on the outer (R) or inner (ri) tube surface.
bool na_reze_rury(const KoncovyRez& zac, const KoncovyRez& kon, double R, double ri, double x, double y, bool celny,
                  const QString& ref, double H, double tol = 1.5);

// ---------------------------------------------------------------------------
// End-cut evaluation

struct SedloPohladu {
    QString plocha{};  // face of the view that showed it
    SedloZ sedlo{};
    bool operator==(const SedloPohladu&) const = default;
};
using SedlaKoncov = std::array<std::vector<SedloPohladu>, 2>;
using Lomene = base::OrderedMap<QString, std::array<std::optional<Obrys>, 2>>;  // face -> [start, end] points
using Skrat = base::OrderedMap<QString, std::array<std::optional<double>, 2>>;   // flange -> [start, end] x
using KoniecVPase = std::function<std::optional<double>(int, const QString&)>;

// The writers the evaluation hands a part to: the tube result writer, the
// stepped-end outline writer and the flange-end reader of front-view edges.
class Nadvaznosti {
public:
    virtual ~Nadvaznosti() = default;
    virtual void rura_vysledok(drawing::diery::Vysledok& r, Rez& zac, Rez& kon, const SedlaKoncov& sedla, bool sedlo_text,
                               const std::array<std::optional<Prizma>, 2>& prizmy) = 0;
    virtual void lomene_ak(drawing::diery::Vysledok& r, const Lomene& lomene, const Rez& zac, const Rez& kon,
                           const Obrysy& kontury, const Skrat& skrat, const Obrysy& kontury_sur) = 0;
    virtual void konce_pasnic_z_hran(drawing::diery::Vysledok& r, const std::vector<Zaznam>& zaznamy, Skrat& skrat,
                                     const KoniecVPase& koniec_v_pase, std::vector<double>& povolene) = 0;
};

// What one conversion shares with the evaluation: the cut angles written in
// the current sheet's texts and the writers it hands parts to.
struct KontextRezov {
    std::vector<double> uhly_text{};
    Nadvaznosti* nadvaznosti = nullptr;
};

// Refusal of the evaluation: a part had to be handed to a writer that the
// context does not provide.
struct ChybaRezov : base::Error {
    explicit ChybaRezov(const QString& r) : base::Error(r, "RuntimeError") {}
};

// Composes the saw plane at both ends of part r from its per-view end
// records, checks every drawn edge against them and writes outlines, header
// angles, length and findings into r (or hands r to a writer). Records whose
// outline was taken as a face outline get _kontura.
void vyhodnot_rezy(drawing::diery::Vysledok& r, std::vector<Zaznam>& zaznamy, const KontextRezov& kontext);

// A stepped flange end whose flange stops at one x while only a web-wide
// strip runs on becomes the straight end ("rovny", xf, xf, absent, 0.0).
// Any other end comes back unchanged.
Koniec pasnica_pri_stojine(const Koniec& k, const QString& code, double b, double tw);

// The closed outline of a face from the chains of its left and right end
// (both bottom to top): bottom edge, right chain, top edge, left chain down.
// Every point carries exactly (x, y, r); coincident neighbours are dropped
// unless fewer than three points would remain.
Obrys polygon(const Obrys& lava, const Obrys& prava);

}  // namespace drawing::rezy
