#pragma once
// The items of a sheet the account answers for (flat/ucet.hpp): what every
// entity kind that draws geometry or text makes of the drawing, in model
// space and, for drawings whose parts stand in blocks, inside the blocks.

#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <QString>
#include <QStringList>

#include "dxf/entities/entity.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
}

namespace flat::ucet {

using plochy::Rozsah;

// One item: a closed outline (closed polyline, spline or ellipse, or pieces
// chained end to end all round), the straight pieces of an open chain of
// part edges (where parts are told by their weight), a circle, an arc, an
// ellipse or a spline standing open, a hatch, a dimension, a text of a figure's or a label's
// shape, a position balloon, or a row of a drawn parts table (`text` its
// mark, no entity of its own: its cells' texts are the row), or a dot (a
// line of no length, a polyline of one point: `cx`, `cy` its place).
struct Polozka {
    enum class Druh { obrys, ciara, kruh, oblk, elipsa, krivka, srafa, plocha, kota, text, kruzok, riadok, bodka };
    Druh druh = Druh::obrys;
    std::vector<size_t> entity;  // into the sheet's entity list
    Rozsah box{};
    double cx = 0.0, cy = 0.0, r = 0.0;  // a circle or arc
    QString text{};
};

// A whole circle the inventory of part edges leaves out by its line weight
// (thinner than a part's edges, or DEFAULT, BYBLOCK, 0): a CIRCLE, a
// polyline that draws one, a whole ELLIPSE of equal axes, or ARCs of one
// circle that go all round, drawn in a solid line (no centre, break or hidden line). Inside a part's outline it is
// none of the annotation a thin line draws: the account names it there.
struct TenkyKruh {
    double cx = 0.0, cy = 0.0, r = 0.0;
    Rozsah box{};
    int lw = 0;                   // its raw weight (0.01 mm), 0 for DEFAULT, BYBLOCK or none
    std::vector<QString> handle;  // its entities
};

// An ellipse (whole or an arc) or a spline the inventory of part edges
// leaves out by its line weight, drawn in a solid line: no annotation a thin
// line draws is of that shape. Inside a part's outline it may be a hole or a
// cut-out, by no part drawing no reading took: the account names it.
struct TenkaKrivka {
    Rozsah box{};
    bool elipsa = false;    // an ELLIPSE; else a SPLINE
    bool uzavreta = false;  // it goes all round
    int lw = 0;             // its raw weight (0.01 mm), 0 for DEFAULT, BYBLOCK or none
    QString handle{};
};

// A closed polyline the inventory of part edges leaves out by its line
// weight, drawn in a solid line and no circle: a frame, a table's cell or a
// box round a note is drawn so too, so it counts as drawing only where it
// stands alone (`samostatny`: it meets no other entity of the sheet, thin or
// not, and holds none), or alone within what holds it (`prazdny`: every
// entity it meets holds it whole, as a part's outline round a cut-out
// drawn too thin does).
struct TenkyObrys {
    Rozsah box{};
    int lw = 0;  // its raw weight (0.01 mm), 0 for DEFAULT, BYBLOCK or none
    QString handle{};
    bool samostatny = false;
    bool prazdny = false;
    bool pas = false;  // a band: drawn with a line width, its every edge an arc (a filled ring)
};

// The sheet's entities and items.
// An outline left open: a chain of at least three pieces joined end to end
// whose only two free ends lie apart by more than the readers' closing
// tolerance (MEDZERA_OBRYSU, in drawing units) and by little against the
// chain's own size, the box of its pieces. A reading that traced a face's
// outline through it closed the gap without a word.
inline constexpr double MEDZERA_OBRYSU = 0.05;
struct OtvorenyObrys {
    std::vector<size_t> entity;  // its pieces, into the sheet's entity list
    Rozsah box{};
    double xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0;  // its two free ends
};

struct List {
    // Each entity as drawn on the sheet (a copy carried into the sheet's
    // coordinates where it stands in a block placed otherwise than at the
    // origin), its handle, the block reference it stands in (empty in model
    // space) and its box.
    std::vector<const dxf::entities::Entity*> entity;
    std::vector<std::unique_ptr<dxf::entities::Entity>> kopie;
    std::vector<QString> handle;
    std::vector<QString> blok;      // the name of the outermost block it stands in
    std::vector<QString> vlozenie;  // the handle of the outermost block reference
    std::vector<Rozsah> boxy;
    // The entities of a handle: an entity's own (a block's entity placed
    // twice has two), a block reference's every entity within it.
    std::unordered_multimap<QString, size_t> podla_handle;
    std::unordered_set<QString> vlozenia;  // the handles of the block references walked
    std::vector<Polozka> polozky;
    std::vector<int> polozka_entity;  // entity -> its item (-1: none)
    // Where only part edges count: the whole circles, the ellipses and the
    // splines left out by their weight.
    std::vector<TenkyKruh> tenke_kruhy;
    std::vector<TenkaKrivka> tenke_krivky;
    std::vector<TenkyObrys> tenke_obrysy;
    // The boxes of the hatches left out so (a fill has no edge weight).
    std::vector<Rozsah> tenke_srafy;
    // The chains of pieces that close all but a gap.
    std::vector<OtvorenyObrys> otvorene_obrysy;
};

// The inventory. `len_hrany`: parts are told by their line weight, only
// part edges of the model space count as drawn items (otherwise every
// drawing entity there). `bloky`: every block placed in the model space is
// walked, its entities items of the sheet; otherwise blocks (balloons,
// frames, title blocks of a flat drawing) stay outside, but for their
// attributes and, when `kruzky`, the position balloons.
List inventura(dxf::entities::Document& doc, bool len_hrany, bool bloky, bool kruzky);

// What an item is, for a record naming it: "kružnica r 9 so stredom x 50,
// y 50", with the block it stands in.
QString opis(const List& l, const Polozka& p);

// The lines a text entity (TEXT, MTEXT, ATTRIB) shows, each with its white
// space collapsed: the texts of its items.
QStringList riadky_textu(const dxf::entities::Entity& e);

// A text of a figure's shape ("12x", "Ø22", "Pos. 905", "t=10"), of a
// label's ("3x P12x150-250"), a part's designation alone ("PL12*150-250",
// its length damaged or not: "PL12*150-25O"), a part's mark alone
// (`samotna_znacka`) or a part's whole description.
bool text_polozky(const QString& s);

// A part's mark written alone ("102", "4-02", "12a"): one token a mark reads
// whole, its first character a digit (a grade, a sheet's size "A3" or a
// section begins with a letter).
bool samotna_znacka(const QString& s);

// A part's whole description as a HiCAD view writes one ("(4x) Fl 100x10 -
// 500 9"): its count, a section the tables know and its length read.
bool popis_dielu(const QString& s);

// The words after a count that no list of stated figures knows ("2x
// spiegelverkehrt", "2 Stk. gedreht": "spiegelverkehrt", "gedreht"): a
// text that opens with a count (its first word with its "x", or its first
// two words, of a count's shape: "1st" is none)
// and goes on with words without a digit, which asks for no mirrored or
// as-drawn pieces and states no count its words change (the readers take
// or name those); none for another text.
std::optional<QString> slovo_pri_pocte(const QString& s);

// The figures of a part's designation written alone, a count perhaps
// before it and a length after it ("PL12*150-250": 12, 150, 250; "3x HEA
// 200-1200": 200, 1200); none for another text.
std::optional<std::vector<double>> figury_oznacenia(const QString& s);

}  // namespace flat::ucet
