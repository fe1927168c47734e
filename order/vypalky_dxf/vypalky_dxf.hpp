#pragma once
// Flame-cutting files: 1:1 DXF drawings that hold only what a cutting
// machine needs (the outlines and holes of plate parts in continuous lines,
// drilling marks, marking lines and a few short texts). Here: the segment
// and loop geometry (straight pieces and arcs with bulges, closed loops with
// their box, polygon and signed area, round holes and oval slots), the
// reader's vocabulary and limits, the test whether a drawing is such a file
// and its analysis into loops, open chains, points, marking, classified
// texts, hole layers and text height; beside it the unit and scale checks,
// the NC1 contour points of a loop and the drilling crosses.
//
// That a drawing is not a flame-cutting file is said by no value, never by
// an error or a message. Everything reads the document only and keeps no
// state; any thread may call anything on its own document.

#include <array>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/py/pyregex.hpp"
#include "drawing/diery/texty.hpp"
#include "drawing/diery/vysledok.hpp"

namespace dxf::entities {
class Document;
class Entity;
}  // namespace dxf::entities

namespace order::vypalky_dxf {

// ---------------------------------------------------------------------------
// Segments and arcs

// One segment: start and end in world x/y and the bulge tan(θ/4), positive
// counter-clockwise, 0 for a straight line. An arc never spans more than a
// half circle.
struct Usek {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0, b = 0.0;
    friend bool operator==(const Usek&, const Usek&) = default;
};
// The same segment run the other way.
inline Usek obrat(const Usek& s) { return Usek{s.x1, s.y1, s.x0, s.y0, -s.b}; }

// The arc of a bulged segment: centre, radius, start direction and signed
// sweep 4·atan(b) (radians).
struct Obluk {
    double cx = 0.0, cy = 0.0, R = 0.0, a0 = 0.0, th = 0.0;
};

// ---------------------------------------------------------------------------
// Closed loops, circles and oval slots

struct Kruh {
    double cx = 0.0, cy = 0.0, r = 0.0;
    friend bool operator==(const Kruh&, const Kruh&) = default;
};

// One closed loop: its segments in order, layer, circle (when it is one full
// circle) and the DXF type of its source ("" for a chain of free segments);
// derived: box, polygon (arcs in steps of at most 5°) and signed area
// (positive counter-clockwise). A circle without segments gets its two
// half circles. A loop with neither segments nor a circle is refused
// (base::ValueError).
struct Slucka {
    Slucka(std::vector<Usek> useky, QString vrstva, std::optional<Kruh> kruh = std::nullopt, QString typ = {});

    std::vector<Usek> useky;
    QString vrstva;
    std::optional<Kruh> kruh;
    QString typ;
    std::array<double, 4> bbox{0.0, 0.0, 0.0, 0.0};
    std::vector<std::pair<double, double>> body;
    double plocha = 0.0;
    // The line width of the polyline drawn as the loop (0 for none): a wide
    // loop is a filled band whose line is no cut edge.
    double sirka = 0.0;
};
// Whether the point lies inside the loop (even-odd over its polygon).
bool obsahuje(const Slucka& s, double x, double y);
// Whether the whole loop lies inside `ina`.
bool v_nej(const Slucka& s, const Slucka& ina);

// An oval slot: the centres of its two half circles and the radius.
struct Stadion {
    std::pair<double, double> c1, c2;
    double r = 0.0;
};

// ---------------------------------------------------------------------------
// Vocabulary and limits

inline constexpr double TOL = 0.05;
inline constexpr double TOL_PLOCHA = 1.0;
inline constexpr int MAX_SLUCIEK = 2000;
inline constexpr double MIN_DIERA = 3.0;
inline constexpr double MIN_PISMO = 2.5;
inline constexpr double MAX_PILOT = 3.5;
inline constexpr double MAX_DIEL_MM = 25000.0;
inline constexpr double MIN_DIEL_MM = 5.0;
inline constexpr double MAX_VYPALOK_MM = 30000.0;
inline constexpr std::pair<double, double> _ODSADENIE{0.5, 6.0};
inline constexpr double _OHYB_T_MAX = 6.0;
inline constexpr double _OHYB_W_MAX = 410.0;
inline constexpr double _OHYB_POMER = 3.0;
inline constexpr std::array<double, 7> MIERKY{2.0, 2.5, 4.0, 5.0, 10.0, 20.0, 25.4};

inline const QString ZDROJ = QStringLiteral("výpalok (CAM)");
inline const QString& INFO_DIERY = drawing::diery::INFO_DIERY;
// "{nazov}" stands for the name of the header's unit.
inline const QString HLASENIE_HLAVICKA_MM =
    QStringLiteral("Hlavička výkresu uvádza {nazov}, rozmery zodpovedajú mm — použité mm.");

// ---------------------------------------------------------------------------
// Segments of one entity, chaining

// (segments, closed): no segment list for an entity that cannot be
// represented by segments (a full-circle ARC, a mesh, a curve that cannot be
// flattened, an arc or bulged polyline not in the x/y plane, a coordinate
// that is no number, any other type); an empty list for one that
// contributes nothing.
struct UsekyEntity {
    std::optional<std::vector<Usek>> useky;
    bool uzavrete = false;
};

// One element of a chain: the index of the input segment and whether it
// runs reversed.
struct ClenRetaze {
    int index = 0;
    bool obratene = false;
    friend bool operator==(const ClenRetaze&, const ClenRetaze&) = default;
};

// ---------------------------------------------------------------------------
// Texts

// Count "+" profile "+" grade in one line.
struct Npa {
    int pocet = 0;
    QString profil;
    QString akost;
    friend bool operator==(const Npa&, const Npa&) = default;
};
// One classified text line: the line, the entity's insertion point and
// layer, its kind ("npa", a caption field "poz", "pocet", "akost", "profil",
// "hrubka", or "znacka") and its value.
struct TextVypalku {
    QString riadok;
    double x = 0.0, y = 0.0;
    QString hladina;
    QString druh;
    std::variant<QString, Npa> hodnota;
    friend bool operator==(const TextVypalku&, const TextVypalku&) = default;
};

// ---------------------------------------------------------------------------
// Analysis

// A point or drilling mark in world x/y with its layer.
struct BodVypalku {
    double x = 0.0, y = 0.0;
    QString vrstva;
    friend bool operator==(const BodVypalku&, const BodVypalku&) = default;
};
// An open chain and its layer ("" when none is found).
using Retaz = std::pair<std::vector<Usek>, QString>;

// The analysis of a flame-cutting file; the fields stand in the order of
// its map form: slucky, otvorene, body, znacenie, texty, prazdne, priemery,
// pismo.
struct RozborVypalku {
    std::vector<Slucka> slucky;
    std::vector<Retaz> otvorene;
    std::vector<BodVypalku> body;
    int znacenie = 0;
    std::vector<TextVypalku> texty;
    QStringList prazdne;
    std::vector<double> priemery;
    double pismo = 0.0;
    // Circles left out for a radius below 0 (every number finite).
    std::vector<Kruh> zaporne_kruhy;
    // The centre lines and axes left out (a centre or axis line type, a
    // layer of axes or centre lines), each described: no cut edge.
    QStringList osi;
    // The lines that draw an outline's straight edge again in pieces, each
    // described: the edge, taken once.
    QStringList dvakrat;
};
// Whether the drawing is a flame-cutting file whatever its lines' weights:
// no dimension, no scale stated but 1:1, every line closed into loops of the
// plate (none left open) and its texts all a flame-cutting file's captions.
// A 1:1 file drawn in one thick weight, or in a block placed so with its
// lines BYBLOCK, is one; a sheet drawn to a scale states it or dimensions.
bool vypalok_kazdej_hrubky(const dxf::entities::Document& doc);

// The analysis, or none when the drawing is not a flame-cutting file. With
// `hrubky_ok` line weights do not exclude it (nor do they where
// vypalok_kazdej_hrubky holds). `nezname` gets the text lines
// no caption of a flame-cutting file reads when they alone exclude it.
// With `ine`, hatches and attribute definitions (kinds no flame-cutting
// file holds) are left out and described there for the caller to name, the
// rest read as the file it would be; without, they exclude it.
std::optional<RozborVypalku> rozbor(const dxf::entities::Document& doc, bool hrubky_ok = false,
                                    QStringList* nezname = nullptr, QStringList* ine = nullptr);

// ---------------------------------------------------------------------------
// Units, scale, contours, crosses, hole layers

// A header declaring a unit larger than the millimetre (inches, feet, cm,
// dm, m, yards) on a drawing whose sizes make sense only as millimetres: as
// drawn a part's size, times the unit beyond any part.
bool hlavicka_klame_mm(int ins, double najvacsi);

// Millimetres per unit of a flame-cut file's drawing: the unit its header
// states where that has a known length (cm, dm, m, inches, ...); 1 for
// millimetres, for a drawing without units or in a unit of no known length
// (the reading refuses that one), for a copy already scaled to millimetres,
// and where the header stands over sizes only millimetres give
// (hlavicka_klame_mm of the largest loop).
double mm_vypalku(const dxf::entities::Document& doc, const RozborVypalku& rb);
// The millimetres per unit the header of a file as drawn states (cm, dm, m,
// inches, ...), its loops not looked at; 1 as mm_vypalku gives it otherwise.
double mm_hlavicky_vypalku(const dxf::entities::Document& doc);
// The analysis `citaj` makes of the file read afresh at `f` mm per unit
// (kept in `kopia`), for a file in other units whose analysis as drawn finds
// no flame-cutting file: a parts table, captions and loops are taken at the
// sizes they have in millimetres. None (and no copy) where `f` is 1, the
// copy cannot be made, `citaj` finds none or the loops in the file's units
// are sizes only millimetres give (hlavicka_klame_mm).
std::optional<RozborVypalku> rozbor_suboru_v_mm(
    const QString& path, const dxf::entities::Document& doc, double f,
    const std::function<std::optional<RozborVypalku>(const dxf::entities::Document&)>& citaj,
    std::shared_ptr<dxf::entities::Document>& kopia);

// The analysis `citaj` makes of a file in millimetres: of the document
// itself, or where it is drawn in other units (mm_vypalku) of the file read
// afresh with its geometry times the unit (flat::kresba::v_mm). `mm` gets
// the millimetres per unit; none where `citaj` finds no flame-cutting file.
std::optional<RozborVypalku> rozbor_v_mm(
    const QString& path, const dxf::entities::Document& doc,
    const std::function<std::optional<RozborVypalku>(const dxf::entities::Document&)>& citaj, double* mm = nullptr);

}  // namespace order::vypalky_dxf
