#pragma once
// The Tekla export reader: recognition of a Tekla DXF export, the walk over
// its named blocks, and the view records (`TPohlad`) it builds, one per drawn
// view, in drawn sheet coordinates (shared by all views of the sheet, before
// any scale). Also the reader's shared patterns and tables.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "drawing/diely/diely.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"

namespace dxf {
class Document;
class Entity;
}  // namespace dxf

namespace tekla {

using Kota = drawing::dxf_diely::Kota;

// A LINE of a part block, with its own line type name ("" when it has none).
struct Ciara {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    QString lt;
    friend bool operator==(const Ciara&, const Ciara&) = default;
};

// A solid ARC of a part block; degrees, swept counter-clockwise a0 -> a1.
struct Obluk {
    double cx = 0.0, cy = 0.0, r = 0.0, a0 = 0.0, a1 = 0.0;
    friend bool operator==(const Obluk&, const Obluk&) = default;
};

// A circle of a hole group with its line type ("" when none; a hatched
// circle has "").
struct Kruh {
    double cx = 0.0, cy = 0.0, r = 0.0;
    QString lt;
    friend bool operator==(const Kruh&, const Kruh&) = default;
};
struct Usecka {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    friend bool operator==(const Usecka&, const Usecka&) = default;
};
// An arc of a hole group: centre and radius, without its angles.
struct KruhG {
    double cx = 0.0, cy = 0.0, r = 0.0;
    friend bool operator==(const KruhG&, const KruhG&) = default;
};

// One bolt block: one hole group. Groups built from other drawings than a
// Tekla export carry no id; a group without one takes no marks.
struct Bolt {
    std::optional<int> id;
    std::vector<Kruh> kruhy;     // circles, then hatched whole circles
    std::vector<Usecka> ciary;   // lines, then the straight edges of hatched ovals
    std::vector<KruhG> oblukyg;  // arcs as centre and radius
    int obluky = 0;              // number of arcs
    friend bool operator==(const Bolt&, const Bolt&) = default;
};

// A hole mark with a leader: the mark's joined text and the start of the
// first line of its block.
struct ZnackaDieryGeo {
    QString text;
    double x = 0.0, y = 0.0;
    friend bool operator==(const ZnackaDieryGeo&, const ZnackaDieryGeo&) = default;
};

// The texts of a Text, Mark or MarkSet block joined with blanks, and the
// start of the block's first line (absent when the block has none).
struct TextOdkaz {
    QString text;
    std::optional<double> x, y;
    friend bool operator==(const TextOdkaz&, const TextOdkaz&) = default;
};

// One Part block of a view: its name and how many lines and arcs of the view
// come before its own (a block's lines and arcs are contiguous).
struct PartRozsah {
    QString blok;
    int segs_od = 0;
    int arcs_od = 0;
    friend bool operator==(const PartRozsah&, const PartRozsah&) = default;
};

// An ellipse box: x min, y min, x max, y max. The Tekla reader leaves the
// list empty; the flat-drawing reader fills it.
struct Elipsa {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    friend bool operator==(const Elipsa&, const Elipsa&) = default;
};

struct TPohlad {
    QString vid;
    std::vector<Ciara> segs;   // lines of every line type, in reading order
    int obluky_diel = 0;       // solid CIRCLE and ELLIPSE entities of the part blocks
    std::vector<Obluk> arcs;   // solid arcs
    std::vector<Bolt> bolty;
    std::vector<Kota> koty;
    std::vector<QStringList> znacky_dielu;      // part marks, each its non-empty text lines
    QStringList znacky_dier;                    // hole marks, each its lines joined with blanks
    std::vector<ZnackaDieryGeo> znacky_dier_geo;  // hole marks that have a leader
    QString pozicia;
    QString profil;
    double dlzka = 0.0;  // from a part mark, mm; 0 when none states one
    QStringList bloky;   // every block of the view, in model-space order
    std::vector<PartRozsah> part_rozsahy;
    std::optional<std::vector<Elipsa>> elipsy;  // absent on records built without it: none
    std::vector<TextOdkaz> texty_odkaz;
    // The cut angles (degrees) the view writes as texts of their own ("45°"
    // in a text, mark or angle-dimension block), in reading order; the saw
    // model snaps a drawn slope to them.
    std::vector<double> uhly_textov;
    // The texts of the view's dimensions that state feet and inches or
    // inches ("6'-6 3/4\"", "1 1/2\"", "9\""), which no dimension of the
    // view is read from.
    QStringList koty_nemetricke;
    // Entities of the view's blocks left out for a coordinate, radius or
    // angle that is no finite number.
    int vynechane = 0;
    // Countersink and thread marks; shared, so their "evaluated" flags are
    // seen by every holder of the view.
    std::vector<std::shared_ptr<ZnackaZahlbenia>> zahlbenia;

    // Set after reading by some rules only; copies carry them.
    std::optional<double> mierka_pevna;  // a fixed, verified scale (real mm per drawn unit)
    std::optional<std::vector<std::vector<double>>> obrys_kresba;  // drawn outline points (x, y, ...)
    // Drawn inner outlines (x, y, r per point), each an inner contour of the
    // face beside obrys_kresba (the cut-outs of a round plate).
    std::optional<std::vector<std::vector<std::vector<double>>>> vnutorne_kresba;
    std::optional<std::pair<std::vector<double>, std::vector<double>>> ciary_ohybu;  // bend lines (y of horizontal, x of vertical)
    std::optional<bool> rozbaleny;  // the view that replaced a broken view once unfolded
    std::optional<int> presnost;    // decimals of real x when the dimensions are whole mm (unfolded bent plates)
    bool _kruhy_z_oblukov = false;  // plate holes drawn as half arcs already taken out
};

// Views travel as shared pointers: "the same view" is the same object.
using TPohladPtr = std::shared_ptr<TPohlad>;

// The views of a drawing in the order their ids first occur in model space.
using Pohlady = std::vector<TPohladPtr>;

// The view with that id, or null.
TPohladPtr najdi_pohlad(const Pohlady& vs, const QString& vid);

// ---------------------------------------------------------------------------
// Recognition and block access

// A text of a block: content stripped of surrounding white space (may be
// empty), insertion point as stored in the block definition.
struct TextBloku {
    QString text;
    double x = 0.0, y = 0.0;
    friend bool operator==(const TextBloku&, const TextBloku&) = default;
};

// The name prefix of a part block ("Part-"), which the renaming of
// anonymous blocks writes and the export test looks for.
inline const QString BLOK_DIELU = QStringLiteral("Part-");

// True when a model-space INSERT names a block that begins "Part-" and
// matches the Tekla block-name pattern as a whole.
bool je_tekla(const dxf::Document& doc);

// The entities of block `name` in stored order, nested INSERTs replaced by
// the entities of their blocks (depth first, coordinates untransformed).
// A missing block raises dxf's KeyError. A block that inserts itself, nesting
// deeper than the drawing guard allows or an expansion beyond its entity
// budget raises the guard's drawing::ChybaZlozitosti (such blocks may be
// ones no layout references, which the guard never counted). `visit`
// returning false ends the walk without reading further.
void _ents(const dxf::Document& doc, const QString& name, const std::function<bool(const dxf::Entity&)>& visit);

// The TEXT and MTEXT records of a block (nested blocks included) in walk
// order: TEXT content raw ("%%c" kept), MTEXT as plain text.
std::vector<TextBloku> _texty(const dxf::Document& doc, const QString& name);

// ---------------------------------------------------------------------------
// Dimension blocks and hatched holes

// True when a dimension text states feet and inches or inches: 6'-6 3/4",
// 1'-0", 1 1/2", 13/16", 9", 3.5".
bool _text_v_palcoch(const QString& text);

// One straight dimension block read as a dimension, or none.
std::optional<Kota> _kota(const dxf::Document& doc, const QString& name);

// A fill whose one boundary is a whole circle: (cx, cy, r), or none.
std::optional<std::array<double, 3>> _hatch_kruh(const dxf::Entity& h);
// The straight edges of a fill whose one boundary is a closed polyline of at
// least 8 straight vertices; empty otherwise.
std::vector<Usecka> _hatch_ovalne_hrany(const dxf::Entity& h);

// ---------------------------------------------------------------------------
// The view reader

// Narrows an assembly view to the part block its single mark leader points
// at (the driver's rule); called once per view after positions are known.
using ZuzenieNaDiel = std::function<void(TPohlad&)>;

// Every view of a Tekla export. `len_diel_znacky` is the driver's narrowing
// rule; an empty function leaves assembly views whole. Entities with a
// non-finite coordinate, radius or angle are left out and counted in the
// view's `vynechane`.
Pohlady nacitaj_pohlady(const dxf::Document& doc, const ZuzenieNaDiel& len_diel_znacky);

// ---------------------------------------------------------------------------
// Patterns and tables of the reader

// Block name: type word, drawing number, object id, optional " - " view id.
const QRegularExpression& NAZOV();
// A text that is a cut angle and nothing else: "45°", " 63,5 ° " (a DXF
// degree code "%%d" counts as the sign); the angle, or none.
std::optional<double> _uhol_textu(const QString& text);
// A dimension text that is a plain number (spaces removed first).
const QRegularExpression& _NUM();
// Hole marks ("2*D20", "4 x f 18"), the position word, a part mark.
const QRegularExpression& ZNACKA_DIERY();
const QRegularExpression& ZNACKA_POS();
const QRegularExpression& ZNACKA_DIELU();

// The standard scales (n of 1:n), ascending.
inline constexpr std::array<double, 18> _STD_MIERKY{1, 2, 2.5, 3, 4, 5, 6, 8, 10, 12.5, 15, 20, 25, 30, 40, 50, 75, 100};
bool je_std_mierka(double s);

// Coarse thread pitch by whole metric size; none for other sizes.
std::optional<double> _STUPANIE(int m);
// Width across flats of DIN 934 hex nuts by size; none for other sizes.
std::optional<double> _DIN934_S(int m);

// Block-name prefixes that carry drawing content, never a parts list.
inline constexpr std::array<std::string_view, 14> _BLOKY_KRESBY{
    "Part-",  "Bolt-",      "StraightDimension-", "AngleDimension-", "RadiusDimension-", "CurvedDimension-",
    "Mark-",  "MarkSet-",   "Connection-",        "WeldMark-",       "SectionMark-",     "DetailMark-",
    "Line-",  "Weld-"};

}  // namespace tekla
