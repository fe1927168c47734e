#pragma once
// Tekla drawings that went through DWG: every drawing object sits in an
// anonymous block ("*U…") of its own, inserted at the origin, and only the
// layer of its entities, in the language of the Tekla installation, tells
// what it is. This unit recognises such a drawing, gives its blocks in
// memory the names of Tekla's direct DXF export (views found from touching
// parts, view titles, the parts-list table) and turns the arcs that the
// export drew as chains of short lines back into arcs, so that the Tekla
// reader reads the drawing unchanged. The file on disk is never written.

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include "drawing/diely/diely.hpp"
#include "tekla/harky_suboru.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zaznam_pohladu.hpp"

namespace dxf::entities {
class BlockLayout;
class Document;
class Entity;
}  // namespace dxf::entities

namespace tekla::tekla_anonym {

using Bod = drawing::diely::Bod;

// A block's extent: x min, y min, x max, y max (drawing units).
using Obdlznik = harky_suboru::Obdlznik;

// ---------------------------------------------------------------------------
// Layer vocabulary

// Lower-cased layer name (Czech, English, German, Slovak, Polish, French) ->
// object type "Part", "Bolt", "StraightDimension", "Mark", "Text" or
// "Unknown"; 37 names.
const QHash<QString, QString>& VRSTVY();

// Whether a block is one object of a Tekla sheet (a part, a bolt group, a
// dimension, a mark, a text): named as the direct export names its objects,
// or holding an entity on a layer of an object type as the export to DWG
// writes it. Such a block is never a group of the sheet's objects, whatever
// it holds (a bolt group may hold nothing but its holes' references).
bool objekt_harku(const dxf::entities::BlockLayout& b);

// ---------------------------------------------------------------------------
// Block geometry and texts. A block the document does not define counts as
// an empty block.

// A Tekla drawing exported through DWG: at least 5 model-space block
// references, at least four fifths of them anonymous, and the dominant
// layers of their blocks include a part layer and a dimension layer.
bool je_anonym(const dxf::entities::Document& doc);

// ---------------------------------------------------------------------------
// Renaming

// Old block name -> new block name in the order the names were given; a
// block named twice keeps the place of its first name and the last name.
class Premeny {
public:
    void nastav(const QString& stare, const QString& nove);
    const QString* get(const QString& stare) const;
    bool contains(const QString& stare) const { return index_.contains(stare); }
    void odober(const QSet<QString>& stare);
    const std::vector<std::pair<QString, QString>>& poradie() const { return poradie_; }
    size_t size() const { return poradie_.size(); }
    bool empty() const { return poradie_.empty(); }

private:
    std::vector<std::pair<QString, QString>> poradie_;
    QHash<QString, size_t> index_;
};

// The name prefix given to a parts-list table: the Tekla reader tries blocks
// whose names hold "part_list" first.
inline const QString BLOK_ZOZNAMU = QStringLiteral("workshop_part_list-");

// The gap up to which two part rectangles belong to one view.
inline constexpr double MEDZERA = 2.0;

// Brings every block that one reference places to where it draws it
// (drawing::diely::bloky_na_miesto), then
// gives every anonymous block inserted at the origin (scale 1, no rotation)
// whose dominant layer names a Tekla object type its direct-export name:
// "Part-1-n - v" for parts (views from parts whose rectangles lie at most
// `medzera` apart, numbered from the top, then from the left), "Type-1-n -
// v" for bolts, dimensions, marks and texts (the view nearest to them; a
// mark by the end of its leader; a dimension by the view whose extent holds
// the span it measures, "StraightDimension-1-n" without a view where none
// does), "workshop_part_list-n" for a parts
// list, "Unknown-1-n - v" for a view title (the nearest view above it) and
// "Unknown-1-n" for any other block. A new name that another block already
// holds is not given. Block references in every layout and block are
// re-pointed, and the part blocks get their arcs back. Without a part block
// nothing changes. Holds the document's lock. Returns the names given.
// `citaj_kotu` reads a straight dimension block as a dimension (the view
// model's reading, handed down by the reader above): with it a dimension
// goes to the view whose extent holds the span it measures, or, where no
// view's extent holds it, to none; without it, to the nearest view.
using CitajKotu = std::function<std::optional<Kota>(const dxf::entities::Document&, const QString&)>;
Premeny pomenuj(dxf::entities::Document& doc, double medzera = MEDZERA, const CitajKotu& citaj_kotu = {});

// ---------------------------------------------------------------------------
// Leaders

// One line of a block: its start and end as drawn.
struct Usek {
    Bod a, b;
};

// The point a mark's leader points at, from the lines of its block in entry
// order and the insertion point of its first text: of the run of lines
// that goes on from the first line end to end (the leader, drawn either way
// and its lines in either direction), the end away from the text, where the
// other end lies at the text (at most half as far from it); else the start
// of the first line, where an export starts the leader (a text standing
// apart, or leaders to several objects from one text). None without a line.
std::optional<Bod> hrot_odkazu(const std::vector<Usek>& ciary, std::optional<Bod> text);

// An entity of a part's view as the readers of its lines take it: a
// polyline (LWPOLYLINE, POLYLINE) as its segments, each a LINE or, for a
// bulge, an ARC that keeps the polyline's layer and line type (its width
// draws nothing of the part); an ARC or CIRCLE whose plane's normal points
// down (a mirrored copy, a polyline drawn so) as the same curve in the
// sheet's own plane; any other entity as it is. `visit` returning false
// ends the walk, and so does this function's result.
bool hrany_entity(const dxf::entities::Entity& e, const std::function<bool(const dxf::entities::Entity&)>& visit);

// ---------------------------------------------------------------------------
// Arcs from chains of short lines

struct Kruznica {
    double ux = 0.0, uy = 0.0, r = 0.0;
};

// The longest run of lines searched from one start.
inline constexpr int MAX_BEH = 1000;

// Replaces every run of at least `min_usekov` consecutive solid lines of a
// chain in block `meno` whose points lie on one circle (radial tolerance
// max(0.02 r, 0.005)), whose chords differ at most 1.8 times and span at
// most 30° of the circle each, and which turns one way, by one ARC with the
// layer, line type and colour of its line the block holds first. Runs whose
// points lie on their circle as the file's digits give them (within
// max(1e-4 r, 1e-4)) are taken first, then runs among the lines between
// them, their chords equal within what rounding their ends to hundredths
// changes them by (0.028): the arcs are the same, and made in the same
// order, whichever order and direction the block holds the lines in. A run
// then takes the lines beside it, and the run it meets, while together they
// pass those tests on its circle (one arc, not an arc and chords of it left
// over), round a closed ring's first point too. A closed ring of such lines
// whose chords each span at most 30° is a circle drawn as chords: its two
// halves; a polygon of fewer, longer sides stays lines. Holds the
// document's lock.
// Returns the number of arcs made; a block the document lacks raises dxf's
// KeyError.
// Two lines of a chain that pass those tests alone (an arc drawn as two
// chords, or two edges of the outline: the drawing does not tell which)
// stay lines, each with the extended data TETIVY_OBLUKA for the reader to
// name them.
int obluky_z_useciek(dxf::entities::Document& doc, const QString& meno, int min_usekov = 3);
inline const QString TETIVY_OBLUKA = QStringLiteral("VELBRANT_TETIVY_OBLUKA");

// The circle a closed ring of lines draws as chords (its points in order,
// the first again at the end): every point on it, the chords within 1.8
// times of each other and each over at most 30° of it, turning one way, as
// obluky_z_useciek takes a ring for a circle; none for a polygon of fewer,
// longer sides or any other ring.
std::optional<Kruznica> kruh_z_prstenca(const std::deque<Bod>& body, int min_usekov = 3);

}  // namespace tekla::tekla_anonym

namespace tekla {
using tekla::tekla_anonym::je_anonym;
using tekla::tekla_anonym::obluky_z_useciek;
using tekla::tekla_anonym::pomenuj;
}  // namespace tekla
