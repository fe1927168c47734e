#pragma once
// The dimensions of the NC1 drawing, planned without a painter: the X row
// under each view (running or chain numbers), the Y chains beside hole
// columns, cut-out depths, skew end cuts with their angles and offsets, arc
// radii, the overall height of a plate, a view's width and the labels of hole
// groups. Each planner takes the view's mappings from millimetres to screen
// pixels and the metrics of the font, and returns what to draw, in order, as
// a list of primitives; the widget only paints that list. What appears is
// decided from millimetres (which features exist) and from screen pixels
// (what is legible at the current zoom), so a planner's result depends only
// on its arguments, the text widths included. Qt Core only.

#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include <QPointF>
#include <QRectF>
#include <QString>

#include "viewer/nc1_kreslenie/typy.hpp"

namespace viewer::nc1_kreslenie {

class Obsadenie;

// A view's mapping of a part x (mm) or a face y (mm) to screen pixels.
using MapaX = std::function<double(double)>;
using MapaY = std::function<double(double)>;

// Gap before an extension line, overshoot of an extension line past its
// dimension line, half-extent of the 45 degree tick (pixels).
inline constexpr double KOTA_MEDZERA = 3.0;
inline constexpr double KOTA_PRESAH = 6.0;
inline constexpr double KOTA_CIARKA = 3.5;

// What the planners need of a font: the advance of a text, the ascent and
// the line height, whole pixels as QFontMetrics gives them.
struct Pismo {
    std::function<int(const QString&)> sirka;
    int ascent = 0;
    int vyska = 0;
};

// One thing to draw, in screen pixels, with the dimension pen unless said
// otherwise.
struct Prvok {
    enum class Druh {
        Ciara,       // a line from a to b
        Ciarka,      // the 45 degree tick at a
        Kruh,        // a circle about a of radius `polomer`, outline only
        Obluk,       // an arc in the square r: start and sweep in 1/16 degree
        Sipka,       // a filled arrowhead, tip a, pointing along the unit vector b
        Pozadie,     // the rectangle r filled with the label background
        Text,        // `text` with its baseline starting at a
        TextZvisly,  // `text` turned by -90 degrees, hanging below a, centred on a.x
    };
    Druh druh = Druh::Ciara;
    QPointF a{};
    QPointF b{};
    QRectF r{};
    double polomer = 0.0;
    int zaciatok16 = 0;
    int rozpatie16 = 0;
    QString text{};
    bool operator==(const Prvok&) const = default;
};
using Kresba = std::vector<Prvok>;

// Where a number's middle goes on a dimension segment from screen x `xa` to
// `xb` (xa <= xb) for a text `w` wide: the middle of the piece visible inside
// `okraj` (left, right) less 8 px at each side when the segment reaches out
// of it and that piece holds the text plus 4 px; else the segment's middle.
double stred_vidno(std::pair<double, double> okraj, double xa, double xb, double w);

// --- X dimensions
// The dimension points of a view: x in mm rounded to two decimals -> the
// smallest y of the features at that x. `holes` are the view's holes with its
// circular cut-outs; `vrcholy` its outline corners (empty for a tube's side
// view); `vnutorne_rezy` the x of the inner corners of its skew end cuts,
// left out of the corners; `ohyby` its bend lines. The row runs from `od`
// (0 unless the part lies before x = 0) to `L`; features outside
// od - 0.01 .. L + 0.01 are left out.
std::map<double, double> body_kot(const std::vector<Hole>& holes, const std::vector<ShellHole>& plast_diery,
                                  const std::vector<Point2>& vrcholy, const std::vector<double>& vnutorne_rezy,
                                  const std::vector<Ohyb>& ohyby, double L, double od = 0.0);

// The X row of a view: the dimension line at screen y `yd` from the part's
// start to its end, an extension line and tick per point (from the feature,
// or from 2 px below the band's lower edge `bot` for a point on it), and the
// numbers: running ones turned upright, measured from 0 (those without a
// text height of room are left out, never those of the ends), or chain ones
// between neighbouring points, alternating above and below the line when
// they crowd. With the paint's labels `obs` every number gets a background,
// keeps clear of the labels placed before it and is recorded; chain numbers
// then stack in up to three rows below the line before one is left out, and
// the running numbers are laid out as one row: a number without room on its
// line stands up to three lines aside (the start's only outwards, the end's
// too) on a short leader, and where not all fit, the ends and the points at
// the x of `prednost` (the holes) keep theirs first. The row runs from `od`
// to `L`; running numbers are measured from `od` (0 unless the part lies
// before x = 0).
Kresba koty_x(const std::map<double, double>& body, const MapaX& tx, const MapaY& ty, double bot, double yd,
              double L, bool retaz, const Pismo& pismo, std::pair<double, double> okraj, Obsadenie* obs = nullptr,
              double od = 0.0, const std::vector<double>& prednost = {});

// The width dimension of a view without holes, left of the part's start:
// `wd` mm from face y 0; nothing when the view is lower than 11 px.
// With the paint's labels `obs` (here and in the planners below) the labels
// keep clear of those placed before them, moving along their dimension or
// beside their feature, and are recorded.
Kresba sirka_pohladu(double wd, double width, const MapaX& tx, const MapaY& ty, const Pismo& pismo,
                     Obsadenie* obs = nullptr);

// The width a view's width dimension shows: the header's flange width (faces
// o, u) or height (other faces) when that is positive and smaller than the
// drawn face by more than 0.01 mm, else the view's width; plates, round tubes
// and bars (type "B", "RO", "RU") always take the view's width.
double sirka_na_kotu(const std::optional<Header>& hdr, const QString& type_code, const FaceView& v);

// --- Y chains
// A column of holes: the x of its first hole (sorted by x, then y), the y of
// each hole in that order, and the largest screen radius max(3, sy * d / 2).
struct StlpecDier {
    double x = 0.0;
    std::vector<double> y{};
    double r = 0.0;
    bool operator==(const StlpecDier&) const = default;
};
// Holes within 0.5 mm in x of a column's first hole join that column.
std::vector<StlpecDier> stlpce_dier(const std::vector<Hole>& holes, double sy);

// Where the chain of the heights that no chain beside a column gives goes:
// left of the view's start at screen x `X0`, `odstup` px off at first.
struct ZaciatokY {
    double X0 = 0.0;
    double odstup = 14.0;
};

// The Y chains of a view's hole columns: from the material's lower edge at
// the column's x (on the outline itself, arcs included) through the hole
// centres (a slot's far end too when it lies at another height) to its
// upper edge, beside the column (left, or right when only there the numbers
// fit inside `okraj`). A chain is drawn only when one of its numbers fits (a
// segment of 11 px) and no chain of the same layout stands within 250 px, on
// either side; a column outside `okraj` gets none. Every hole gets its
// position: where the chain's band is taken (its line would cross a hole or
// a label, or a number would cover one), the chain goes to the column's
// other side, then further aside in up to four steps of 14 px (short of the
// next column first, past it only when the other columns have had their
// turn), and failing that the lower holes are dimensioned from the lower
// edge and the upper ones from the upper edge; numbers may shift along their
// segments by up to a line. Each way is tried for every column before any
// column tries the next. With `zaciatok` the heights still left go on one
// chain at the view's start (koty_y_na_zaciatku); where none of that stays
// clear of the drawing, the chain stands beside its column clear of the
// labels alone. `obs` holds the paint's labels (without it, the view's
// holes and the chains drawn); the chains' lines and numbers are recorded in
// it. `ciary_x` receives the screen x of every chain's dimension line,
// `stanice` the (column x, y) in mm of every hole station a chain
// dimensions (a column that an equal chain stands for counts as
// dimensioned by that chain).
Kresba koty_y(const FaceView& v, const MapaX& tx, const MapaY& ty, double sy, const Pismo& pismo,
              const std::vector<Hole>& diery, std::pair<double, double> okraj, std::vector<double>* ciary_x = nullptr,
              Obsadenie* obs = nullptr, std::vector<Point2>* stanice = nullptr, const ZaciatokY* zaciatok = nullptr);

// The heights that no chain beside their column could give (a view too low
// for a chain's numbers, or where the bands beside the columns are taken):
// one chain left of the view's start `X0` (screen x), from the face's lower
// edge (y 0) through each of the heights `ys` (mm) to its upper edge
// (`v.width`), its extension lines reaching the start, its numbers left of
// it at their segment or moved up or down by up to three lines where the
// segment is too short; `odstup` px left of the start at first, stepped
// further left by 14 px where its place is taken. The heights it gives go
// to `stanice`.
Kresba koty_y_na_zaciatku(const FaceView& v, const std::vector<double>& ys, double X0, const MapaY& ty,
                          const Pismo& pismo, std::pair<double, double> okraj, double odstup = 14.0,
                          std::vector<double>* ciary_x = nullptr, Obsadenie* obs = nullptr,
                          std::vector<double>* stanice = nullptr);

// --- cut-out depths
// The nominal width of a view's wall: the header's flange width for faces o
// and u, its height for the others, when positive; else the view's width.
double menovita_sirka(const std::optional<Header>& hdr, const FaceView& v);

// Depths of the sharp outline vertices that lie inside the wall (more than
// 0.05 mm from both edges of the nominal width `nom`), one per depth level at
// its leftmost vertex, at most 12, measured from the nearer edge; a depth
// shorter than 11 px or whose label would overlap an earlier one is left out.
// On a plate (`plech`) the steps of its outline the same way: the levels of
// its straight edges along the part inside it (a step of its width, the
// floor of a notch, rounded corners or not) and its sharp corners, those of
// its skew end cuts left out (they have their angles).
Kresba koty_vyrezov(const FaceView& v, double nom, const MapaX& tx, const MapaY& ty, const Pismo& pismo,
                    Obsadenie* obs = nullptr, bool plech = false);

// --- skew end cuts
// One skew end cut of a view's outline: its outer corner at the part's
// extreme x, its inner corner, and the end (-1 start, +1 far end).
struct SikmyRez {
    ContourPoint ext{};
    ContourPoint inn{};
    double von = 0.0;
    bool operator==(const SikmyRez&) const = default;
};
// The oblique straight outline edges that reach the view's smallest or
// largest x (within 0.05 mm), each once.
std::vector<SikmyRez> sikme_rezy(const FaceView& v);

// The angle of each cut with its arc and arrowheads (from the perpendicular
// on profiles, from the nearer axis on plates) and, on profiles, its offset
// along the part above or below the view. `pri_boku`: the view stands beside
// the side view, whose end cuts on the lower edge take their angle on the
// left. `top`, `bot`: the band's edges; `yd`: the X row's line.
Kresba uhly_rezov(const FaceView& v, const MapaX& tx, const MapaY& ty, const Pismo& pismo, bool plech, double top,
                  double bot, double yd, bool pri_boku, Obsadenie* obs = nullptr);

// The filled arrowhead with its tip at `hrot` pointing along `smer` (a unit
// vector): 6 px long, 1.7 px to each side.
std::vector<QPointF> sipka(const QPointF& hrot, const QPointF& smer);

// --- radii
// The centre of the arc from a to b with signed radius r (positive: centre
// left of a -> b); a radius below half the chord gives the chord's middle.
Point2 stred_obluka(double ax, double ay, double bx, double by, double r);

// "R18" at the middle of every contour arc of at least 0.5 mm, with a 14 px
// leader pointing away from the centre. Circular cut-outs, arcs whose middle
// lies outside 0 .. `nom` (profiles; none for plates) and arcs about a centre
// already labelled (within 0.5 mm) get none.
Kresba popisy_r(const FaceView& v, std::optional<double> nom, const MapaX& tx, const MapaY& ty,
                const Pismo& pismo, Obsadenie* obs = nullptr);

// --- plate height
// From the lowest to the highest outline vertex, 16 px left of the leftmost
// one; nothing below 11 px on the screen.
Kresba celkova_vyska_plechu(const MapaX& tx, const MapaY& ty, const Pismo& pismo, const std::vector<Point2>& vrcholy,
                            Obsadenie* obs = nullptr);

// --- hole group labels
// Holes with equal keys form one group: diameter to 0.1 mm, slot, slot
// length along and across the face to 0.1 mm, type in lower case, depth to
// 0.1 mm (0 for slots, countersinks and threads).
struct KlucDiery {
    double d = 0.0;
    bool slot = false;
    double dx = 0.0;
    QString typ{};
    double hlbka = 0.0;
    double dy = 0.0;
    bool operator==(const KlucDiery&) const = default;
    bool operator<(const KlucDiery& o) const {
        return std::tie(d, slot, dx, dy, typ, hlbka) < std::tie(o.d, o.slot, o.dx, o.dy, o.typ, o.hlbka);
    }
};
// A hole's depth is its blind depth against the walls `steny`: a depth
// that reaches the wall is a hole through it, with no depth to show.
KlucDiery kluc_diery(const Hole& h, const FaceValues& steny = {});

// The text of a group of `n` holes led by `h`: "4× Ø22", "M16 LH",
// "Ø22×90°", "Ø18 hĺbka 10", "2× Ø22  ovál +40" (a slot along the part),
// "Ø18  ovál ↕ +6.4" (across it), "Ø18  ovál +40 ↕ +6.4" (both).
QString text_skupiny(const Hole& h, int n, const FaceValues& steny = {});

// One label per group of equal holes (marks left out) beside its first hole
// in x, then y order, right of and above the hole's (or slot end's) rim.
Kresba popisy_dier(const std::vector<Hole>& holes, const MapaX& tx, const MapaY& ty, double sy, const Pismo& pismo,
                   Obsadenie* obs = nullptr, const FaceValues& steny = {});

}  // namespace viewer::nc1_kreslenie
