#pragma once
// The sheets of one drawing file: a file may hold several drawings, each a
// sheet with its own views, heading, parts list and title block. The split
// finds the sheets (the drawings the objects' names give, the drawing
// frames round them, or the title blocks stating a scale) and gives every
// object of the model space its sheet, by an index of the place: the work
// grows with the objects, not with objects times sheets. The Tekla reader
// and the renamer of the export through DWG split alike; each then reads
// one sheet at a time (ModelHarku).

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

class QRegularExpression;

namespace dxf::entities {
class BaseLayout;
class BlockLayout;
class Document;
class Entity;
}  // namespace dxf::entities

namespace tekla::harky_suboru {

// A rectangle: x min, y min, x max, y max (drawing units).
struct Obdlznik {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    friend bool operator==(const Obdlznik&, const Obdlznik&) = default;
};

// The Euclidean gap between two rectangles, 0 when they touch or overlap.
double medzera(const Obdlznik& a, const Obdlznik& b);

// A uniform grid over rectangles: each rectangle is entered in every cell it
// overlaps, so that neighbourhood questions look at a few cells instead of
// every rectangle. `navstevy` counts the rectangles the questions looked at.
class Mriezka {
public:
    explicit Mriezka(const std::vector<Obdlznik>& r);
    bool prazdna() const { return r_.empty(); }

    // Every id of the cells that q overlaps (an id may come more than once).
    template <class F>
    void v_okoli(const Obdlznik& q, F&& f) const {
        if (r_.empty()) return;
        const auto [ix0, iy0, ix1, iy1] = rozsah(q);
        for (int iy = iy0; iy <= iy1; ++iy)
            for (int ix = ix0; ix <= ix1; ++ix)
                for (int id : bunky_[std::size_t(iy) * std::size_t(nx_) + std::size_t(ix)]) {
                    ++navstevy_;
                    f(id);
                }
    }

    // The rectangle nearest to q by `medzera`, the lowest id among equal
    // gaps; -1 when there is none. Rings of cells are searched outward until
    // no unvisited rectangle can be nearer.
    int najblizsi(const Obdlznik& q) const { return dva_najblizsie(q, false)[0].id; }
    // The nearest two, each with its gap (id -1 where there are fewer).
    struct Blizky {
        int id = -1;
        double d = 0.0;
    };
    std::array<Blizky, 2> dva_najblizsie(const Obdlznik& q, bool dva = true) const;
    std::size_t navstevy() const { return navstevy_; }

private:
    std::array<int, 4> rozsah(const Obdlznik& q) const;

    const std::vector<Obdlznik>& r_;
    double X0 = 0.0, Y0 = 0.0, c_ = 1.0;
    int nx_ = 1, ny_ = 1;
    std::vector<std::vector<int>> bunky_;
    mutable std::size_t navstevy_ = 0;
};

// What an entity of a layout draws, with its blocks' content; none for what
// draws nothing or lies beyond any drawing.
std::optional<Obdlznik> rozsah_entity(const dxf::entities::Entity* e);

// The closed rectangles standing along the axes that the entities draw: a
// closed LWPOLYLINE or POLYLINE of four corners (a fifth on the first), or
// four LINEs end to end; `bloky` also those inside the blocks they
// reference (a frame drawn in the block of a title block), read where they
// stand. Each rectangle once.
std::vector<Obdlznik> ramy(const dxf::entities::Document& doc, const std::vector<const dxf::entities::Entity*>& e,
                           bool bloky);

// An object of the model space as the split sees it.
enum class Rola : unsigned char {
    ine,       // a heading, a loose line: goes where it stands
    diel,      // a part's drawing in a view: its sheet holds it
    peciatka,  // a title block stating the sheet's scale
    zoznam,    // a parts list: a sheet's region where no title blocks split the file
    tabulka,   // another object of no view: a title block, a list, a heading
    nadpis,    // a heading over a part's views naming its mark: a sheet's where nothing else splits the file
};
struct Polozka {
    std::optional<Obdlznik> rozsah;
    Rola rola = Rola::ine;
    int vykres = -1;  // the drawing its name gives (an index of `vykresy`), -1 none
    QString opis;     // how a record names it
    // A title block's texts in sorted order, and the scales they state, each
    // once in ascending order.
    QStringList texty{};
    std::vector<double> mierky{};
};

struct Rozdelenie {
    std::vector<int> harok;                        // each object's sheet; -1 for what draws nothing
    QStringList mena;                              // each sheet as a record names it
    std::vector<std::optional<Obdlznik>> oblasti;  // what each sheet's objects draw
    QString nerozhodnute;                          // empty where the split is decided
    std::size_t krokov = 0;                        // the rectangles the split looked at
    std::size_t pocet() const { return static_cast<std::size_t>(mena.size()); }
};

// The sheets of a file: where the objects' names give two drawings or more
// (`vykresy`), a sheet each drawing; else, where two frames or more (closed
// rectangles among `ramy` each holding a part's drawing whole, larger than
// twice it, none inside another, each holding a title block, a list or a
// heading: a box round a view is no sheet) stand apart, a sheet the inside
// of each; else, where two title
// blocks or more stand apart (nearer to parts' drawings than to each
// other), a sheet the region of each; else the same of the parts lists. An object that names no sheet goes
// to the frame it stands in, else to the sheet clearly nearest to it (at
// most half as far as the next). Fewer than two sheets: `mena` is empty.
// Where the split is not decided (an object about as near to two sheets,
// two sheets whose regions overlap, two frames or two title blocks stating
// other scales drawn over each other), `nerozhodnute` says why, ending in
// NEROZDELENY. Title blocks drawn over each other that state the same scale
// in other texts are one sheet's title area (a template's block and the
// export's texts); two of the same texts are two sheets' copies.

Rozdelenie rozdel(const std::vector<Polozka>& polozky, const QStringList& vykresy, const std::vector<Obdlznik>& ramy);
// A title block of texts `texty` (role peciatka): its `texty` sorted and
// the scales they state (mierka_textu), each once in ascending order.
void popis_peciatky(Polozka& p, QStringList texty);
inline const QString NEROZDELENY = QStringLiteral("rozdelenie súboru na hárky sa určiť nedá, ručne");

// The model space of a document showing one sheet at a time, every entity
// back in its order when it ends. The entities stay in the document (their
// handles hold); a reading of the document sees only the sheet shown.
class ModelHarku {
public:
    explicit ModelHarku(dxf::entities::Document& doc);
    ModelHarku(const ModelHarku&) = delete;
    ModelHarku& operator=(const ModelHarku&) = delete;
    ~ModelHarku();
    void ukaz(const std::vector<dxf::entities::Entity*>& harok);

private:
    void skry();
    dxf::entities::BlockLayout& msp_;
    std::vector<dxf::entities::Entity*> vsetky_;
    std::vector<dxf::entities::Entity*> ukazane_;
};

// The scale a whole text states, read by the one reader of scales
// (base::figury::mierka: "1:10", "1 : 2,5", "M 1:10", "Maßstab: 1:10",
// "SCALE: 1/10", "1:10 (A3)"), or an architectural one (1"=1'-0" for
// 1:12): none for a text that is no scale, 0 for a scale text that names
// no scale above 0 ("1:0").
std::optional<double> mierka_textu(const QString& text);

// The role of a list's column head ("MARK", "PROFILE", "MATERIAL",
// "QUANTITY", "LENGTH"), by the captions every drawing reader takes
// (base::figury's marks, designations, counts and lengths, the grade
// captions of drawing::slovnik) in any language they know, and the heads
// only a list writes ("TÉTEL", "SZELVÉNY", "NB"), a head in two languages
// ("POS/MARK", "TÉTEL / POS") and its unit ("LENGTH [mm]") included; empty
// for a text that heads no such column.
QString rola_stlpca(const QString& text);
// A column heading upper-cased, cut at its unit ("[" or "("), stripped.
QString stlpec(const QString& t);

// A mark's word at the start of a text ("Pos.", "Pos.-Nr.", "Position",
// "Poz.", "Item", "Teil", "Mark"; base::figury's mark captions), the dot
// after it included.
const QRegularExpression& slovo_znacky();
// A text as the first text of a heading over a part's views, its mark set
// off by a comma: as written where a comma that stands between no two
// digits follows the mark's word; else the word, the one token after it
// and, after the separator a template writes in the comma's place ("; ",
// ": ", ". ", " - ", " / ", a tab or a space), statements opening with a
// count, a grade or a known section ("Pos. 1001 Anz. 4", "Pos. 1001 (4x)"
// read as "Pos. 1001, Anz. 4"; "Pos. P12 PL10*200" as "Pos. P12,
// PL10*200"). None where the text opens no heading (a list's "Pos." or
// "Pos. T3").
std::optional<QString> nadpis_textu(const QString& prvy);

}  // namespace tekla::harky_suboru

namespace tekla {
// Block name of the export: type word, drawing number, object id, optional
// " - " view id.
const QRegularExpression& NAZOV();
}  // namespace tekla
