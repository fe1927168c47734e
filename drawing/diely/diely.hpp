#pragma once
// The one place where the drawing converter reads DXF files: a per-run cache
// of prepared documents, fresh readings, the repairs made on the way in, the
// dimension and view records the drawing readers share, and the two
// preparations of paper-space drawings and QUENSAR sheets.
//
// `nacitaj` reads a drawing at most once per run (per cache key: path, size,
// whole-second modification time) and hands every caller the same prepared
// document: checked by the block-expansion guard, with entities of unknown
// type removed, a paper-space drawing copied into the model space and the
// sheet frame of the QUENSAR format removed. `citaj_subor` reads afresh for
// callers that need a private copy. Each repair leaves a Slovak note; the
// note of a cached reading is kept in OPRAVENE. Nothing is ever written back
// to a file.
//
// Facts worked out about a document are stored on it as named values whose
// names begin with "_vlb_" (never in maps keyed by the object's identity).
// The ones set here and their C++ types:
//   _vlb_rozlozenie  QString       the layout whose content was copied
//   _vlb_bez_hrubok  PravidloHran  the edge rule of a QUENSAR sheet
//   _vlb_quensar     int           entities deleted from a QUENSAR sheet
// The flat-drawing reader's names are listed with their constants below.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "dxf/entities/document.hpp"

namespace dxf::entities::recover {
struct DamagedValue;
}

namespace drawing::diely {

// ---------------------------------------------------------------------------
// Cache key: the absolute, normalised path (on Windows also lower case with
// backslashes; elsewhere case-sensitive as the file system is), the size in
// bytes and the modification time in whole seconds (fraction cut off).
struct Kluc {
    QString cesta;
    qint64 velkost = 0;
    qint64 cas = 0;
    friend bool operator==(const Kluc&, const Kluc&) = default;
};

struct KlucHash {
    size_t operator()(const Kluc& k) const noexcept;
};

// A process-wide map guarded by its own lock, so that callers on different
// threads never corrupt it. (The documents it holds are used by one thread
// at a time: see zamok_dokumentu.)
template <class V>
class MapaBehu {
public:
    bool contains(const Kluc& k) const {
        std::lock_guard<std::mutex> l(m_);
        return map_.count(k) != 0;
    }
    std::optional<V> get(const Kluc& k) const {
        std::lock_guard<std::mutex> l(m_);
        auto it = map_.find(k);
        if (it == map_.end()) return std::nullopt;
        return it->second;
    }
    void set(const Kluc& k, V v) {
        std::lock_guard<std::mutex> l(m_);
        map_.insert_or_assign(k, std::move(v));
    }
    // Removes the entry; a missing entry is no error. True when one was removed.
    bool erase(const Kluc& k) {
        std::lock_guard<std::mutex> l(m_);
        return map_.erase(k) != 0;
    }
    size_t size() const {
        std::lock_guard<std::mutex> l(m_);
        return map_.size();
    }
    // Looks at the entry under the lock without copying it: f(the value, or
    // nullptr when there is none).
    template <class F>
    void pozri(const Kluc& k, F&& f) const {
        std::lock_guard<std::mutex> l(m_);
        auto it = map_.find(k);
        f(it == map_.end() ? static_cast<const V*>(nullptr) : &it->second);
    }
    // Changes the entry in place under the lock (a missing entry starts as V{}).
    template <class F>
    void zmen(const Kluc& k, F&& f) {
        std::lock_guard<std::mutex> l(m_);
        f(map_[k]);
    }
    // Removes every entry whose key and value satisfy the predicate; how many.
    template <class P>
    size_t erase_if(P&& pred) {
        std::lock_guard<std::mutex> l(m_);
        return std::erase_if(map_, [&](const auto& kv) { return pred(kv.first, kv.second); });
    }

private:
    mutable std::mutex m_;
    std::unordered_map<Kluc, V, KlucHash> map_;
};

using Dokument = std::shared_ptr<dxf::entities::Document>;

// The note of a cached reading by cache key; an entry only when there was
// something to note.
MapaBehu<QString>& OPRAVENE();

// The shared, prepared document of the file. Errors of the key, of the
// reading and of the block-expansion guard (ChybaZlozitosti) pass unchanged;
// a document enters the cache only after every preparation succeeded.
Dokument nacitaj(const QString& path);

struct Citanie {
    std::unique_ptr<dxf::entities::Document> doc;
    std::optional<QString> poznamka;  // absent when there is nothing to note
};

// Forgets a file in every per-run map keyed by it (the document, the note of
// its reading, its HiCAD views), matched by its normalised path, so that a
// later file at that path is read afresh. For temporary files that go away;
// the file need not exist any more.
void zabudni(const QString& path);

// Reads the file afresh. With `opravit` a damaged structure is read again in
// recovery mode (with a note that names the cause in the user's words);
// without it the first reading error passes. A recovery that fails for a
// value, type or end-of-stream reason raises dxf::tags::StructureError
// "{cause}: {the library's text}" (the cause alone when there is no text)
// with the recovery error nested. A device, a FIFO or a socket under the
// file's name, a file larger than any drawing, a file that is no DXF file
// and data without a section or entity are refused with texts in the
// user's words (dxf::tags::FileError, dxf::tags::NotDxfFile, dxf::tags::NoDrawing).
Citanie citaj_subor(const QString& path, bool opravit = true);

// The drawing as its printed sheet shows it, done by every reading above:
// entities whose extrusion points away from the viewer turned to face it
// (their x and y kept), a multileader's content drawn in its space (its
// MTEXT, or a reference of its block with the attributes it gives it), a
// table (ACAD_TABLE) replaced by the texts and lines of its block as it
// places them, and what the sheet does not show taken out, each item named
// in VLB_NETLACENE; what draws nothing taken out, named in
// VLB_BEZ_ROZMERU; an item drawn twice over taken once, the copy named in
// VLB_DVAKRAT; the external references named in VLB_VONKAJSIE_ODKAZY.
// Polylines come in one form (dxf::tools::one_polyline_form: an outline
// drawn as a POLYLINE, or closed by a last vertex on its first, is the
// closed LWPOLYLINE every reader of outlines takes), except in a Bocad
// export, whose reader reads its POLYLINE blocks as they stand.
void ako_vytlaceny(dxf::entities::Document& doc);

// An item the printed sheet does not show (a layer frozen, turned off or not
// plotted, the invisible flag, "Defpoints") that would be a part's drawing
// or text where the sheet showed it: its description with its layer and
// where it stands on the sheet (in the model space, or where a reference of
// the model space places its block: once for each placement). A hidden
// block reference stands with the texts its block draws as well (`v_bloku`),
// each where the reference places it: a whole part hidden in one block
// (its view, label and mark) is known by its texts.
struct SkrytyPrvok {
    QString opis;           // "kružnica r 11 so stredom x 250, y 150 na vypnutej vrstve „BOHR“"
    bool text = false;      // a text (its box its point); else geometry
    bool uzavrety = false;  // geometry that goes all round (a closed polyline, a circle, a block)
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    QString obsah{};       // a text's lines as shown, one to a line
    bool v_bloku = false;  // a text of a hidden reference's block
};

// The hidden items of a document read so (none for another).
const std::vector<SkrytyPrvok>& skryte_prvky(const dxf::entities::Document& doc);

// An attribute the file states that the printed sheet shows no text of: its
// tag, its value and where it stands ("neviditeľný atribút (ATTRIB) bloku
// „RAM“").
struct SkrytyAtribut {
    QString tag, text, kde;
    double x = 0.0, y = 0.0;  // the attribute's point (a constant one's: its reference's)
    QString vlozenie{};       // its block reference's handle
    QString blok{};           // the block that reference stands in; empty: the model space
};
// The hidden attributes of a document read so (none for another).
const std::vector<SkrytyAtribut>& skryte_atributy(const dxf::entities::Document& doc);
// Those of them whose tag heads a count column ("QTY", "MENGE", "POCET_KS":
// base::figury::popis_stlpca_poctu, a "_" standing for a blank): counts the
// file states out of sight. Every reader that reads a part's count from its
// block's attributes takes each of them as it takes a visible one, quoted by
// `znenie_atributu` and noted as read under that quote
// (base::figury::precitany) when its count is read whole; the account of the
// sheet names every one that no reading took or named.
std::vector<SkrytyAtribut> skryte_pocty(const dxf::entities::Document& doc);
// Whether an attribute's tag heads a count column, as above.
bool tag_poctu(const QString& tag);
// A copy of a sheet that keeps some of its model space only (a part's field
// read as a drawing of its own): the hidden attributes of references it no
// longer holds (in its model space, or placing the block they stand in)
// taken out, so that it reads only its own.
void skryte_atributy_vyrezu(dxf::entities::Document& doc);
// "QTY: 4 (neviditeľný atribút (ATTRIB) bloku „ATR“)": the tag, the value
// and where it stands.
QString znenie_atributu(const SkrytyAtribut& a);

// A group value a repaired reading dropped as no number, for the user:
// "CIRCLE (handle 2F), skupina 40 „abc“ (riadok 120)".
QString opis_poskodenej(const dxf::entities::recover::DamagedValue& d);

// An entity for the user: what it is and where it lies in its space
// ("kružnica r 75 so stredom x 200, y 125", "čiara x 0, y 0 – x 10, y 0",
// "text „Pos. 5“ (x 0, y 300)", "blok „B“ (x 10, y 0)"); another type by its
// name and handle.
QString opis_prvku(const dxf::entities::Entity& e);

// The place of a dot, an entity a plot shows as a point: a POINT, a line of
// no length, a polyline whose every vertex is one point (x, y in the
// drawing's coordinates); none for any other entity, or for a point that is
// no number.
std::optional<dxf::tags::Vec3> bodka(const dxf::entities::Entity& e);

// The largest line width a polyline is drawn with (its constant width, its
// default widths, any vertex's start or end width); 0 for a polyline of no
// width and for any other entity. A wide polyline is a filled band: its
// edges lie half the width off the line through its vertices, so the line
// is no cut edge (a DONUT drawn as a ring).
double sirka_ciary(const dxf::entities::Entity& e);
// What a closed polyline drawn with a line width is where a reader meets it
// as a hole or an inner outline: a filled band, no hole of any size, named
// with its two edges where its line is a circle ("kružnica Ø18 (hrany Ø14
// a Ø22) je polyčiara so šírkou čiary 4 v hladine 0 — plný pás, nie obrys
// diery; ručne"). Every reader names such a ring so and makes its part
// manual; `priemer` is the diameter of the line's circle, none for another
// outline.
QString siroka_slucka(std::optional<double> priemer, double sirka, const QString& vrstva);

// A fresh private copy of a drawing for work that changes it (cutting,
// exploding, scaling): citaj_subor with repair (its note dropped), the
// block-expansion guard, and a drawing drawn only in a paper-space layout
// copied into model space. Not cached; errors pass unchanged.
std::unique_ptr<dxf::entities::Document> cerstvy_doc(const QString& path);

// The lock of a document: one thread at a time reads or changes a shared
// document (readers of the converter and the drawing extract take it).
std::recursive_mutex& zamok_dokumentu(dxf::entities::Document& doc);

// A fresh private reading prepared exactly as the shared one (every reader
// that selects entities of the shared document by handle in its own copy
// relies on that): read with repair, checked by the block-expansion guard,
// entities of unknown type removed, a paper-space drawing copied into the
// model space, the QUENSAR sheet frame removed. The note joins the reading's
// and the preparation's. Errors pass unchanged; nothing is cached.
Citanie citaj_pripravene(const QString& path);

// ---------------------------------------------------------------------------
// Dimension and view records.

struct Bod {
    double x = 0.0, y = 0.0;
    friend bool operator==(const Bod&, const Bod&) = default;
};

// One dimension of a drawing: the value as the drawing shows it (mm), the
// two measured points in drawing coordinates, its direction and where its
// dimension line lies across it. `zdroj` says why the value may differ from
// the drawn distance ("dimlfac:<factor>"), empty when nothing special applies.
struct Kota {
    double hodnota = 0.0;
    Bod a;
    Bod b;
    bool vodorovna = false;
    double ciara = 0.0;
    QString zdroj;
    friend bool operator==(const Kota&, const Kota&) = default;
};

// One view of a HiCAD shop drawing: its number (digits after "VIEW_"), the
// part description written in it, its dimensions and texts, and the extent
// (x min, y min, x max, y max) of its lines.
// A view holding the descriptions of several parts stands once for each of
// them, each naming the others in `chyby`; `chyby` also names each figure
// of its description that cannot be read (the part is then manual).
struct Pohlad {
    QString view;
    QString pozicia;
    int pocet = 0;
    int zrkadlo = 0;  // the mirrored pieces its description asks for
    QString profil;
    double dlzka = 0.0;
    std::vector<Kota> kotys;
    QStringList texty;
    std::array<double, 4> bbox{0.0, 0.0, 0.0, 0.0};
    QString akost{};
    QStringList chyby{};
    bool popis_necitany = false;  // it holds a description that was not read
    friend bool operator==(const Pohlad&, const Pohlad&) = default;
};

// ---------------------------------------------------------------------------
// HiCAD block readers, view records and parts list.
//
// A HiCAD sheet keeps each view's geometry in "_ANS<nnnn>_…" blocks and its
// annotations in "VIEW_<n>_…" blocks (inside "DVI_FIGURE_…"), one block per
// part ("PART_…") holding dimension blocks ("_D…") and description blocks
// ("SHAPE…"). Every block is inserted at the origin, so coordinates are
// read as stored and never transformed. The walks over nested blocks stop
// on a reference cycle, at the guard's depth limit and at its entity
// budget with the guard's error (ChybaZlozitosti), also for blocks that no
// layout reaches.

// One TEXT or MTEXT of a block: its text (stripped; an MTEXT's lines
// joined by a blank), layer and insertion point.
struct TextHicad {
    QString text;
    QString vrstva;
    Bod bod;
    double vyska = 0.0;      // the height of its letters
    double natocenie = 0.0;  // the direction of its line, in degrees
    friend bool operator==(const TextHicad&, const TextHicad&) = default;
};

// A piece of a note written as texts of their own (a HiCAD description's
// pieces, a heading's lines): its point, the height of its letters and the
// direction of its line in degrees.
struct KusTextu {
    Bod bod;
    double vyska = 0.0;
    double natocenie = 0.0;
};
// The pieces by the lines they are read in: from the top, each line's pieces
// along the direction of their texts, whatever order they are given in. A
// line holds the pieces within 1.25 letter heights (of the tallest piece)
// of its first across the direction (a note's point at its top lies one
// height above a text's baseline). Each line the indices of its pieces;
// none for pieces of different directions or at no finite place.
std::optional<std::vector<std::vector<size_t>>> riadky_kusov(const std::vector<KusTextu>& kusy);

// A part description "(2x) Fl 100x6 - 180 321": count, section, length,
// position and the grade written after it; none when the texts hold no
// description. The count may stand in brackets or without ("(2x)", "(2 X)",
// "( 2x", "2x", "(2×)", "(2 Stk.)"), the length after a hyphen or a dash.
// Count, length and position are read whole (base::figury): a figure that
// is none leaves its field empty and names the description in `chyby`, as
// does a word after the position that is no grade and a missing count.
struct PopisHicad {
    int pocet = 0;
    int zrkadlo = 0;  // the mirrored pieces asked for after it ("+ 3x mirrored")
    QString profil;
    double dlzka = 0.0;
    QString pozicia;
    QString akost{};
    QString text{};       // the description, its pieces joined
    QStringList chyby{};  // what of it cannot be read, each naming it
    friend bool operator==(const PopisHicad&, const PopisHicad&) = default;
};

// The part description one text writes whole, as a view's description
// block writes one ("(4x) Fl 100x10 - 500 9"); none for another text. Its
// figures are not noted as a reading's (base::figury::Zapis): a text read
// here is a reading's only where a view's reading takes it.
std::optional<PopisHicad> popis_v_texte(const QString& text);

// The view number of a view block name ("VIEW_12_A" -> "12"), or none.
std::optional<QString> cislo_pohladu(const QString& blok);
// The name prefix of view n's geometry block: "_ANS" + n zero-padded to
// four digits + "_" (upper case).
QString predpona_geometrie(const QString& view);

// The same, built once per cache key and then shared (the same object).
std::shared_ptr<std::vector<Pohlad>> pohlady(const QString& path);

// One row of the HiCAD parts list: a position with its merged views, or a
// view that no description claims and that could not be attached (then
// `pozicia` is empty and `_view` names the view).
struct RiadokDielov {
    QString pozicia;
    int pocet = 0;
    int zrkadlo = 0;  // the mirrored pieces its description asks for
    QString profil;
    double dlzka = 0.0;
    int pohladov = 0;
    int kot = 0;
    QString kontrola;
    std::optional<QString> _view{};
    QString akost{};
    // The numbers of the views that are the part's: its labelled views and
    // the views without a description attached to them, in list order.
    QStringList pohlady{};
    friend bool operator==(const RiadokDielov&, const RiadokDielov&) = default;
};
// The parts list over the views: merging, attaching, length findings. A
// view without a description is the part's whose labelled view it lies
// under (less than 400 below, over half its width in common), else, when
// that part has no other view, the part of the labelled view nearest it
// above or below; otherwise it stands alone.
std::vector<RiadokDielov> diely_z_pohladov(const std::vector<Pohlad>& views);
// The parts list of the drawing at `path`.
std::vector<RiadokDielov> diely(const QString& path);

// ---------------------------------------------------------------------------
// Paper-space drawings and sheet frames.

inline constexpr int MIN_KRESBA_ROZLOZENIA = 10;
// Whether a paper layout's drawing is a drawing of the sheet's parts, to
// be taken into a model space that holds none: from MIN_KRESBA_ROZLOZENIA
// drawing entities on, and below that where it draws a curve (a circle, an
// arc, an ellipse or a spline: a hole, a rounded corner) or a dimension: a
// small plate with its holes drawn in paper space alone is the drawing.
// A few lines and block references with texts and no dimension are a
// sheet's frame, title block or list, no part's drawing.
bool kresba_dielu_v_rozlozeni(const dxf::entities::BaseLayout& l);

// The edge rule of a flat drawing: edges given by layer ("@hrany"), the layer
// of part edges, the edge colour (absent: colour plays no part) and the
// dimension layers. The rule of a drawing made by hand in layer "0" also
// names the line type edges must carry (absent: any) and the handles of the
// sheet's hole-callout leaders, which are never edges (absent on every other
// rule).
struct PravidloHran {
    QString znacka;
    QString vrstva;
    std::optional<int> farba;
    QStringList koty;
    std::optional<QString> typ{};
    std::optional<std::unordered_set<QString>> odkazy{};
    friend bool operator==(const PravidloHran&, const PravidloHran&) = default;
};

// A text of a paper-space layout as its sheet shows it: a TEXT or MTEXT
// of the layout, a visible attribute of a block reference there, or a text
// of the block such a reference places (a copy where the reference draws
// it, `kopia` holding it). Its point is on the paper.
struct TextRozlozenia {
    QString rozlozenie;                 // the layout's name
    const dxf::entities::Entity* text;  // the TEXT, MTEXT or ATTRIB
    std::shared_ptr<const dxf::entities::Entity> kopia{};
    double x = 0.0, y = 0.0, h = 0.0;
    QString handle{};  // the layout's own entity (a reference's, for what it places)
};
// The one reading of the sheet's paper-space layouts' texts, every reader's:
// each layout but the model in the document's order, its texts in stored
// order, blocks walked as deep as the sheet's own title blocks go. A layout
// whose texts or drawing the model space took (VLB_ROZLOZENIE_TEXTY,
// VLB_ROZLOZENIE) is read there, not again here. A layout's part table,
// its counts and part statements are statements held against the model
// space (the table readers and the account); its sheet furniture (a title
// block's fields, the viewport's scale, the sheet number) is the title
// block's; a text nothing takes is named by the account.
std::vector<TextRozlozenia> texty_rozlozeni(const dxf::entities::Document& doc);

// The paper-space layout holding the most entities `pocita` counts, ties to
// the first in the document's order; none where no layout holds one.
dxf::entities::Layout* rozlozenie_s_najviac(const dxf::entities::Document& doc,
                                            const std::function<bool(const dxf::entities::Entity&)>& pocita);

inline constexpr std::string_view VLB_ROZLOZENIE = "_vlb_rozlozenie";
// The layout whose texts the model space took (a title block in paper space).
inline constexpr std::string_view VLB_ROZLOZENIE_TEXTY = "_vlb_rozlozenie_texty";
inline constexpr std::string_view VLB_BEZ_HRUBOK = "_vlb_bez_hrubok";
inline constexpr std::string_view VLB_QUENSAR = "_vlb_quensar";
// The group values of a repaired reading that were no number, dropped
// (std::vector<dxf::entities::recover::DamagedValue>): whoever reads an
// entity of them names it.
inline constexpr std::string_view VLB_POSKODENE = "_vlb_poskodene";
// What the printed sheet does not show, taken out of the drawing when it is
// read (QStringList, each item described): entities on a layer frozen,
// turned off or not plotted, with the invisible flag or on "Defpoints", and circles, arcs
// and ellipses standing out of the drawing plane. No reader sees them; the
// account names them on the sheet's records.
inline constexpr std::string_view VLB_NETLACENE = "_vlb_netlacene";
// The same items with their places on the sheet (std::vector<SkrytyPrvok>):
// the account holds them against the parts' views, so that a hole, an
// outline or a text of a part the sheet hides never changes the part
// silently.
inline constexpr std::string_view VLB_SKRYTE_PRVKY = "_vlb_skryte_prvky";
// The attributes the printed sheet does not show as texts but the file
// states (std::vector<SkrytyAtribut>): those flagged invisible and the
// constant ones of a placed block (ako_vytlaceny).
inline constexpr std::string_view VLB_SKRYTE_ATRIBUTY = "_vlb_skryte_atributy";
// What draws nothing, not even a dot, taken out of the drawing when it is
// read (QStringList, each item described with its place): a circle or an arc
// of radius 0, an ellipse of no axis, a spline of one point, a polyline
// without vertices. No reader can take it, nor tell its sheet by it; the
// account names it on the sheet's records. A dot (a line of no length, a
// polyline of one point) stays: the flame-cut reader takes it as a mark.
inline constexpr std::string_view VLB_BEZ_ROZMERU = "_vlb_bez_rozmeru";
// The items drawn twice over, the later copy taken out when the drawing is
// read (QStringList, each described): an entity of one kind and words as an
// earlier one of its space, its geometry within a millionth of a unit,
// whatever its layer. Every reader takes the item once; the account notes
// the copies on the sheet's records.
inline constexpr std::string_view VLB_DVAKRAT = "_vlb_dvakrat";
// The external references the drawing places (QStringList, each described):
// their content lies in another file and is never read.
inline constexpr std::string_view VLB_VONKAJSIE_ODKAZY = "_vlb_vonkajsie_odkazy";
// The groups of the sheet's objects (blocks of nothing but references) that
// bloky_na_miesto could not read where the sheet shows them (QStringList,
// each described with why): placed by several references, mirrored, as an
// array, or holding what cannot be moved. Their objects stand as stored,
// perhaps read twice or mirrored; the account names them on the sheet's
// records.
inline constexpr std::string_view VLB_SKUPINY_NA_MIESTE = "_vlb_skupiny_na_mieste";

// The flat-drawing reader's names on a document, with the C++ type each
// holds (an empty std::any is a stored none):
//   _vlb_pamat           std::shared_ptr<PamatVykresu>  the per-drawing memory
//   _vlb_hrana_lw        int      the whole sheet's edge weight, on a field copy
//   _vlb_hrany_vrstiev   std::map<QString, int>  the sheet's per-layer edge weights
//   _vlb_bez_hrubok      PravidloHran or the reader's pair (layer, colour)
//   _vlb_quensar_tab     the reader's header record: a QUENSAR sheet's part table
//   _vlb_retaz           bool     chain dimensioning (absent: false)
//   _vlb_mierka          double   the scale of a field copy
//   _vlb_mierka_listu    double   the scale the sheet's dimensions state, for
//                                 a field copy with no dimensions of its own
//   _vlb_mierka_stitku   double   the scale given by a part's label
//   _vlb_ohyb            bool     the field of a bent part
//   _vlb_profil          QString  the section given by a part's label
//   _vlb_hlavicka        the reader's header record handed to a field copy
//   _vlb_mierka_neskoro  bool     a late scale reading is running (absent: false)
//   _vlb_dosah           double   the least reach of dimensions (drawing units)
//                                 known to the reader that wrote the drawing
//   _vlb_nulova_mierka   QString  the blocks an explosion read at scale 1 for
//                                 their scale of 0 (names and factors)
//   _vlb_zrkadlovy_blok  QString  the blocks an explosion met placed mirrored
//                                 (names and factors), read as drawn
//   _vlb_atributy        std::unordered_map<QString, QString>  the texts an
//                                 explosion made of attributes: handle -> tag
// and the manual cut-outs' facts on their private copies:
//   _vlb_pretina         int      part edges the cut-out's border cuts
//   _vlb_vynechane       int      entities left out because their test failed
//   _vlb_zmensenie       double   the reduction for oversized dimension text
inline constexpr std::string_view VLB_PAMAT = "_vlb_pamat";
inline constexpr std::string_view VLB_HRANA_LW = "_vlb_hrana_lw";
inline constexpr std::string_view VLB_HRANY_VRSTIEV = "_vlb_hrany_vrstiev";
inline constexpr std::string_view VLB_QUENSAR_TAB = "_vlb_quensar_tab";
inline constexpr std::string_view VLB_RETAZ = "_vlb_retaz";
inline constexpr std::string_view VLB_MIERKA = "_vlb_mierka";
inline constexpr std::string_view VLB_MIERKA_STITKU = "_vlb_mierka_stitku";
inline constexpr std::string_view VLB_MIERKA_LISTU = "_vlb_mierka_listu";
inline constexpr std::string_view VLB_OHYB = "_vlb_ohyb";
inline constexpr std::string_view VLB_PROFIL = "_vlb_profil";
inline constexpr std::string_view VLB_HLAVICKA = "_vlb_hlavicka";
inline constexpr std::string_view VLB_MIERKA_NESKORO = "_vlb_mierka_neskoro";
inline constexpr std::string_view VLB_DOSAH = "_vlb_dosah";
inline constexpr std::string_view VLB_NULOVA_MIERKA = "_vlb_nulova_mierka";
inline constexpr std::string_view VLB_ZRKADLOVY_BLOK = "_vlb_zrkadlovy_blok";
inline constexpr std::string_view VLB_ATRIBUTY = "_vlb_atributy";
inline constexpr std::string_view VLB_TEXTY_PECIATOK = "_vlb_texty_peciatok";
inline constexpr std::string_view VLB_NEROVNA_MIERKA = "_vlb_nerovna_mierka";
// Each of those placements with the handles of what it put in the drawing
// (the reference's own first): a `NerovneVlozenia`.
inline constexpr std::string_view VLB_NEROVNA_MIERKA_PRVKY = "_vlb_nerovna_mierka_prvky";
inline constexpr std::string_view VLB_OTOCENY_BLOK = "_vlb_otoceny_blok";
inline constexpr std::string_view VLB_PRETINA = "_vlb_pretina";
inline constexpr std::string_view VLB_VYNECHANE = "_vlb_vynechane";
inline constexpr std::string_view VLB_ZMENSENIE = "_vlb_zmensenie";

// The per-drawing memory of the flat-drawing reader as the modules below it
// see it: whatever changes a drawing's geometry in place empties it, so that
// nothing computed on the old geometry survives. The reader's own type
// (with its typed entries) derives from this one.
class PamatVykresu {
public:
    virtual ~PamatVykresu() = default;
    virtual bool empty() const = 0;
    // Forgets every entry, of every owner.
    virtual void clear() = 0;
};
// The memory kept on the document, or null when it has none yet.
PamatVykresu* pamat_vykresu(dxf::entities::Document& doc);

// ---------------------------------------------------------------------------
// A BOCAD-3D export: the application id it registers, and its layer of part
// views ("3_Teile"), whose drawing is a part's edges whatever its weight.
inline const QString BOCAD_APPID = QStringLiteral("BOCAD_DwgExport");
bool ma_appid_bocad(const dxf::entities::Document& doc);
bool vrstva_dielov_bocad(const QString& vrstva);

// ---------------------------------------------------------------------------
// Block references exploded into model space.

// What an explosion met: the blocks placed at a scale of 0 (read at the
// other factor's size, or 1) and those placed mirrored (read as drawn), one
// text each, naming the block and its factors; and the texts the attributes
// of a reference became, each with its attribute's tag (a title block's
// "MENGE" over its value "4"), which the text alone no longer carries.
// A block placed at factors of two sizes: its note and the handles of the
// entities it put in the drawing (and of the reference itself), for the
// readers to tell the parts drawn in it from the rest of the sheet.
struct NerovneVlozenie {
    QString text;
    std::vector<QString> prvky;
};
using NerovneVlozenia = std::vector<NerovneVlozenie>;
const NerovneVlozenia& nerovne_vlozenia(const dxf::entities::Document& doc);

struct PoznamkyRozlozenia {
    QStringList nulove;
    QStringList zrkadlove;
    // Placed at two factors of other sizes (the drawing stretched, its
    // circles ellipses), or turned off the sheet's axes (a plate's box is
    // then no size of it).
    QStringList nerovnake;
    // Each of `nerovnake` with the handles of its drawing.
    std::vector<std::pair<QString, std::vector<QString>>> nerovnake_prvky;
    std::unordered_map<QString, size_t> v_nerovnakom;  // a handle of those: its placement in `nerovnake_prvky`
    QStringList otocene;
    std::vector<std::pair<QString, QString>> atributy;  // the text's handle, the tag
    // The handles of the texts the explosions of title blocks (references
    // of no part's drawing) put in the drawing: the sheet's, wherever they
    // stand.
    std::vector<QString> texty_peciatok;
};

// A block reference placed mirrored (one negative factor, or an extrusion
// against the view): the text naming the block and its factors; none for a
// reference placed as drawn or of factors that are no numbers.
std::optional<QString> zrkadlove_vlozenie(const dxf::entities::Entity& e);

// Explodes one block reference in its layout: a factor of 0 is read at the
// other factor's size (or 1), a mirrored placement is read as drawn, and
// each is noted; with `peciatka` (a title block) the texts it puts in the
// drawing are noted as a title block's. The entities put in its place; the
// complexity error passes, any other failure leaves the reference where it
// was (no entity).
std::vector<dxf::entities::Entity*> rozloz_vlozenie(dxf::entities::Entity& e, PoznamkyRozlozenia& p,
                                                    bool peciatka = false);

// A block reference a reader exploded in the shared document of a file: its
// handle and the document's handle seed before the explosion.
struct RozlozeneVlozenie {
    QString handle;
    uint64_t seed = 0;
    bool peciatka = false;  // a title block (rozloz_vlozenie)
    friend bool operator==(const RozlozeneVlozenie&, const RozlozeneVlozenie&) = default;
};
// Those of each file by cache key, in their order. Every fresh prepared
// reading of the file (citaj_pripravene, cerstvy_doc) explodes them too,
// with the same new handles, so that a handle picked in the shared
// document names the same entity in a fresh copy.
MapaBehu<std::vector<RozlozeneVlozenie>>& ROZLOZENE_VLOZENIA();
// A sheet read in the frame its texts read in: their line runs `uhol`
// degrees (0, 90, 180 or 270, counter-clockwise) from +x and, with
// `zrkadlo`, their letters stand mirrored (as a block placed mirrored shows
// them).
struct RamecTextov {
    int uhol = 0;
    bool zrkadlo = false;
    friend bool operator==(const RamecTextov&, const RamecTextov&) = default;
};
// The document whose model space was turned from a frame into upright
// carries that frame here.
inline constexpr std::string_view VLB_RAMEC_TEXTOV = "_vlb_ramec_textov";
// Turns the model space of `doc` about the origin so that what read in the
// frame `r` reads upright (texts, dimension directions and all), and
// stamps `r` on it. An entity that cannot be turned stays where it is.
void otoc_z_ramca(dxf::entities::Document& doc, const RamecTextov& r);
// The frame each file's shared document was turned from, by cache key.
// Every fresh prepared reading of the file (citaj_pripravene, cerstvy_doc)
// is turned so too, after its explosions, so that its entities stand where
// they stand in the shared one.
MapaBehu<RamecTextov>& RAMCE_TEXTOV();
// Explodes the references in `doc` as they were exploded in the shared one
// (a reference not found is passed over) and stamps the notes on it.
void rozloz_ako_zdielany(dxf::entities::Document& doc, const std::vector<RozlozeneVlozenie>& v);
// The notes of an explosion stamped on a document (VLB_NULOVA_MIERKA,
// VLB_ZRKADLOVY_BLOK, VLB_NEROVNA_MIERKA, VLB_OTOCENY_BLOK, VLB_ATRIBUTY,
// VLB_TEXTY_PECIATOK),
// joined to those it carries.
void poznac_rozlozenie(dxf::entities::Document& doc, const PoznamkyRozlozenia& p);
// The tags of the attributes an explosion turned into texts, by the texts'
// handles; null when no explosion of the document met any.
const std::unordered_map<QString, QString>* atributy_rozlozenia(const dxf::entities::Document& doc);
// The handles of the texts the explosions of title blocks put in the
// document (PoznamkyRozlozenia::texty_peciatok); null when none did.
const std::unordered_set<QString>* texty_peciatok(const dxf::entities::Document& doc);

// Prepared documents by cache key. Callers test membership, look up and
// remove entries by key; this unit never evicts.
MapaBehu<Dokument>& DOCS();

// HiCAD views per drawing by cache key, filled by the HiCAD reader on the
// first request and returned as the same sequence afterwards.
MapaBehu<std::shared_ptr<std::vector<Pohlad>>>& POHLADY();

// The cache key of a file, from a status query only. A file that does not
// exist or cannot be examined raises base::IOError.
Kluc kluc(const QString& path);

}  // namespace drawing::diely
