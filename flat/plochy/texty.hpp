#pragma once
// The flat-drawing reader's view of a drawing's texts and curves: the text
// records of model space (and of inserted blocks), plain numbers, the value
// written beside a label, polylines and arcs in world coordinates (mirrored
// entities included), and the test whether a drawing is a flat drawing.

#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include <QString>

#include "flat/plochy/zaznamy.hpp"
#include "flat/plochy/zakazka_bunky.hpp"

namespace dxf::entities {
class Document;
class Entity;
}  // namespace dxf::entities

namespace flat::plochy {

// A circle or arc in world coordinates: (cx, cy, r, start, end), the arc
// counter-clockwise from start to end (degrees in [0, 360]); a circle gives
// 0 and 360. An entity that is neither raises base::Error.
struct Kruh {
    double cx = 0.0, cy = 0.0, r = 0.0, a0 = 0.0, a1 = 0.0;
    friend bool operator==(const Kruh&, const Kruh&) = default;
};

// The arcs of a polyline (LWPOLYLINE or 2D POLYLINE) that draws one whole
// circle: every segment an arc of one centre and radius, together all round
// (two vertices of bulge 1 draw a circle so), each an ARC of the polyline's
// place and attributes (a virtual entity); empty for any other entity and
// for one drawn with a line width (a filled band). A circle so drawn is the
// circle a CIRCLE draws, for every reading.
std::vector<std::unique_ptr<dxf::entities::Entity>> obluky_kruhu_polylinie(const dxf::entities::Entity& e);

// The whole circles among `e`, each with the entities that draw it: a
// CIRCLE, a polyline that draws one (obluky_kruhu_polylinie), or ARCs of
// one centre and radius (within 0.001, as an export rounds them) whose spans
// cover it all round (two halves, four quarters). A circle or a polyline in
// the order given, then the circles of arcs in the order of their first arc;
// an arc of no whole circle is none. Every reading takes a round hole so.
struct KruhEntit {
    Kruh k;
    std::vector<const dxf::entities::Entity*> e;
};
std::vector<KruhEntit> kruhy_entit(const std::vector<const dxf::entities::Entity*>& e);

// The cells of one drawing (`bunky`) read once, for a caller
// that asks the title-block reader about many groups of texts of a drawing it
// does not change meanwhile (each ask would otherwise expand every block of
// the drawing again). While the guard stands on this thread, _texty_s_blokmi
// and the title-block reader's one-row tables take the cells from it; an
// inner guard of the same drawing leaves the outer one's reading in place.
// A drawing whose cells cannot be read (the budget's error included) keeps
// no cells, as _texty_s_blokmi adds none then.
struct PamatBuniek {
    std::vector<Bunka> bunky;
    std::unordered_set<QString> slova;  // every cell's text trimmed and in upper case
};
class DrzBunky {
public:
    explicit DrzBunky(const dxf::entities::Document& doc);
    ~DrzBunky();
    DrzBunky(const DrzBunky&) = delete;
    DrzBunky& operator=(const DrzBunky&) = delete;

private:
    bool vlastna_ = false;
};

// Whether the drawing is a flat drawing: thick edge lines in model space
// and a text; with block references only where balloons anchor a part, one
// Advance Steel part header stands among 2..7 thick lines, or 8 or more
// thick lines show. Keeps its findings in the drawing's memory.
bool je_plochy(dxf::entities::Document& doc);

// Whether a text is the head "DESIGNATION" of a title block of DESIGNATION,
// QTE and MATIERE columns, written with its accent or without
// ("DÉSIGNATION"), in any letter case.
bool nadpis_designation(const QString& t);
// The head of a title block's designation column among a drawing's texts,
// the first one met: "DESIGNATION" (nadpis_designation), or another caption
// of a designation of the one list (base::figury::Slovnik::nazov_pred:
// "Benennung", "Bezeichnung", "Description", "Popis", "Profile") standing on
// one line with a count column's head (base::figury::popis_stlpca_poctu)
// and no mark's head ("Pos.": that head row is a parts table's), over a
// cell of its one row (within 12 units under it). None when the drawing has
// none.
const TextovyZaznam* hlava_nazvu(const Texty& tx);

// A plain unsigned decimal number ("12,5" reads 12.5): digits of any script,
// at most one separator between digits, nothing else; none otherwise and for
// a value beyond the double range.
std::optional<double> cislo_textu(const QString& t);

// How a TEXT or ATTRIB entity reads on the sheet: `vzad` and `dolu` of its
// record from its generation flags (backward, upside down; both at once are
// the text turned a half turn, its rotation then the one it reads at); an
// MTEXT reads
// as it is turned, upside down when its plane is seen from behind. A block
// placed mirrored or turned hands its texts over so (the expansion sets the
// flags and the rotation, or an MTEXT's direction and plane).
void citanie_textu(const dxf::entities::Entity& e, TextovyZaznam& t);

// A point in the frame a text reads in: how far along its line from its
// insertion point, the way it reads, and how far up its letters.
struct VRamciTextu {
    double po = 0.0;
    double hore = 0.0;
};
VRamciTextu v_ramci_textu(const TextovyZaznam& t, double x, double y);
// The box on the sheet round the part of a text's frame from `po0` to `po1`
// along its line and from `hore0` to `hore1` up its letters.
Rozsah okno_v_ramci_textu(const TextovyZaznam& t, double po0, double po1, double hore0, double hore1);

// The text records of model space's TEXT and MTEXT entities in model-space
// order (empty texts left out). A text an explosion made of a block's
// attribute carries the attribute's tag; one an explosion of a title block
// made is marked as the title block's (`peciatka`).
Texty zaznamy_textov(const dxf::entities::Document& doc);

// The attributes of the model space's block references, and of the
// references their blocks hold (three levels down), as text records with
// their tags: a title block kept as a block states its figures there. The
// visible ones with a tag and a text, in model-space order, each marked as
// a title block's (`peciatka`).
Texty atributy_vlozeni(const dxf::entities::Document& doc);

// The texts of the sheet's paper-space layouts (drawing::diely::
// texty_rozlozeni: those the model space did not take) as text records
// where the paper shows them, an attribute's with its tag: a title block
// drawn on the paper states the part's figures as one in the model space.
Texty zaznamy_rozlozeni(const dxf::entities::Document& doc);

}  // namespace flat::plochy
