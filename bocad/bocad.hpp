#pragma once
// BOCAD-3D workshop sheets. The export's DXF holds in model space nothing but
// block references placed without offset, scale or rotation, each block one
// thing of one view, and the layer's leading number says what: 3 a part as
// drawn (polyline edges), 5 bolts with their hole circles, 11 and 15 exploded
// dimension chains, 23 part labels with their leaders, 97 parts lists, 99 the
// frame with the scale. One sheet carries several welded assemblies.
//
// The sheet reader: recognition, the sheet unrolled into its block
// references (`Prvky`), the assemblies' parts lists, the scale, the labels,
// the views of each assembly's main part, a block's edges as segments, the
// bolt holes of a view and the dimensions rebuilt from their lines.
//
// The main-part extraction: per assembly the main profile's views are cleaned
// of attached plates, bolts and foreign dimensions, broken views unrolled to
// their true length from the dimensions across the breaks, and the result is
// written as a 1:1 flat drawing that the flat-drawing reader reads; its
// records are completed from the parts list. Whatever stops one assembly
// becomes a record without NC1 that says why. The preview's blocks of each
// main part come from the same reading.
//
// Coordinates are sheet units as the blocks hold them; a sheet length times
// the scale denominator is millimetres of the part. The records are plain
// values; nothing is kept between calls.

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/errors.hpp"
#include "base/ordered_map.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/diery/vysledok.hpp"

namespace dxf::entities {
class Document;
class Entity;
}  // namespace dxf::entities
namespace drawing::obrazok_originalu {
struct Susedia;
}

namespace bocad {

using drawing::diery::Vysledok;
using Zoznam = std::vector<Vysledok>;

// The application id a BOCAD-3D export registers (drawing::diely::BOCAD_APPID).
extern const QString& APPID;
// The common drawing tolerance and the axis-snap tolerance of edges (sheet units).
inline constexpr double _EPS = 0.02;
inline constexpr double _SKLON = 0.002;

// The refusal of a main-part view that cannot be read safely.
struct NespracovatelnyPohlad : base::Error {
    explicit NespracovatelnyPohlad(const QString& dovod) : base::Error(dovod, "NespracovatelnyPohlad") {}
};

using Bod2 = std::pair<double, double>;

// (least x, least y, greatest x, greatest y) in sheet units.
struct Box {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    double sirka() const { return x1 - x0; }
    double vyska() const { return y1 - y0; }
    friend bool operator==(const Box&, const Box&) = default;
};

// ---------------------------------------------------------------------------
// Recognition and the unrolled sheet

using Entity = std::vector<const dxf::entities::Entity*>;

// One block reference of model space: its layer number, the block's name and
// the definition's entities in stored order (the document's own, shared by
// every reference to that block; nested references stay INSERT entities).
struct BlokListu {
    QString vrstva;
    QString meno;
    std::shared_ptr<const Entity> entity;
    const Entity& ents() const { return *entity; }
};

// The sheet unrolled: one entry per block reference of model space, in
// stored order. Lives only within the call that made it, while the document
// lives; the caller holds the document's lock. A reference to a block
// without a definition raises base::KeyError naming it.
class Prvky {
public:
    explicit Prvky(const dxf::entities::Document& doc);
    const dxf::entities::Document& doc() const { return *doc_; }
    // The entries of layer number `cislo`, in sheet order; filtered anew.
    std::vector<const BlokListu*> vrstva(const QString& cislo) const;

    std::vector<BlokListu> bloky;

private:
    const dxf::entities::Document* doc_;
};

// Whether the document is a BOCAD-3D sheet: the application id "BOCAD_DwgExport"
// (exact letter case) and model-space references on a layer beginning
// "3_Teile" and on one beginning "97_".
bool je_bocad(const dxf::entities::Document& doc);

// One TEXT of a block: white space collapsed to single blanks, the insertion
// point, the rotation (0.0 when zero) and the height.
struct TextBloku {
    QString text;
    double x = 0.0;
    double y = 0.0;
    double uhol = 0.0;
    double vyska = 0.0;
    friend bool operator==(const TextBloku&, const TextBloku&) = default;
};

// ---------------------------------------------------------------------------
// Parts lists

// One row of a parts list.
struct RiadokKusovnika {
    long long nr = 0;
    QString tnr{};
    QString poz{};
    QString nazov{};
    long long ks = 1;
    QString profil{};
    QString material{};
    double dlzka = 0.0;
    double hmotnost = 0.0;
    // The first figure of the row that is no figure ("„1O“ (Stk.) neudáva
    // počet kusov …"): the row's part is then a manual record naming it.
    QString chyba{};
    // The row has no Stk. cell: 1 is taken.
    bool bez_ks = false;
    friend bool operator==(const RiadokKusovnika&, const RiadokKusovnika&) = default;
};
// "7 PLATTE 2x FL20 S235JR L=250".
QString text(const RiadokKusovnika& r);

// One assembly as its parts-list header announces it. `hlavny` is the index
// in `riadky` of the first row carrying the assembly's number.
struct Zvarenec {
    QString poz{};
    long long pocet = 1;
    double x = 0.0;
    double y = 0.0;
    std::vector<RiadokKusovnika> riadky{};
    std::optional<std::size_t> hlavny{};
    std::optional<double> vahy{};
    // The header's "TOTAL" is followed by no count (so 1 is taken).
    bool pocet_neprecitany = false;
    // The text after "TOTAL" when it is no count of pieces ("TOTAL -2 x"):
    // every part of the assembly is then a manual record naming it.
    QString pocet_text{};
    // The header's counts after "TOTAL" when it states it twice with other
    // counts ("„TOTAL 2 x“, „TOTAL 3 x“"): every part is then manual.
    QString pocty_rozne{};
};

// The assemblies of the sheet, one per parts-list header, in the order of
// their "Pos." texts (layer 97 texts pooled over all its blocks).
std::vector<Zvarenec> kusovniky(const Prvky& pr);
// The main part's row: the assembly's own row, or the one other row of the
// same profile and length (< 0.5 mm; a row whose length is no figure may be
// it) when the own row is the assembly's summary; null when the assembly has
// no own row (a position on two rows counts once). Points into `z`.
const RiadokKusovnika* hlavny_riadok(const Zvarenec& z);

// ---------------------------------------------------------------------------
// Scale, labels, main-part views

// A label: its text, the points its leaders end at (or the point 2.0
// below its text) and its text's height.
struct Popis {
    QString text;
    std::vector<Bod2> konce;
    double vyska = 0.0;
    friend bool operator==(const Popis&, const Popis&) = default;
};

// One view of a main part: the block's name and its box; `stojaci` for a
// plate drawn upright (its length along the sheet's y), which the reading
// turns a quarter clockwise to lie along x.
struct Pohlad {
    QString meno;
    Box bb;
    bool stojaci = false;
    friend bool operator==(const Pohlad&, const Pohlad&) = default;
};
using Pohlady = base::OrderedMap<QString, std::vector<Pohlad>>;
// The views of every assembly's main part: an entry for every assembly's
// number in order (equal numbers share one), each block given to one
// assembly at most.
Pohlady pohlady_dielov(const Prvky& pr, const std::vector<Zvarenec>& zvarence, double S);

// ---------------------------------------------------------------------------
// Edges, holes, dimensions

// An edge from (x1, y1) to (x2, y2); with a bulge it is the arc between
// them (the tangent of a quarter of its included angle, positive
// counter-clockwise), as a polyline stores it.
struct Usecka {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    bool skryta = false;
    double bulge = 0.0;
    friend bool operator==(const Usecka&, const Usecka&) = default;
};

// A bolt hole circle (centre, radius) in sheet units.
struct Kruh {
    double cx = 0.0, cy = 0.0, r = 0.0;
    friend bool operator==(const Kruh&, const Kruh&) = default;
};

// A slot: the centres of its two end circles and their radius, in sheet
// units.
struct Drazka {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, r = 0.0;
    friend bool operator==(const Drazka&, const Drazka&) = default;
};

// A dimension rebuilt from a chain's lines: feet of its extension lines
// (sheet units), the dimension line's position across it, the value (mm),
// and whether it spans a view break.
struct KotaListu {
    bool vodorovna = true;
    Bod2 p1{0.0, 0.0};
    Bod2 p2{0.0, 0.0};
    double ciara = 0.0;
    double hodnota = 0.0;
    bool cez_zlom = false;
};
// "Kota(H 1200 (10.0, 5.5)->(130.0, 5.5) @25.3)".
QString text(const KotaListu& k);
// A text at a chain's dimension line that no pair of its extension lines
// measures: its text, where it stands, the dimension line (along its
// direction from `od` to `po`, across at `ciara`) and the drawn span it
// stands over in mm (0 where it stands over none).
struct NesediaciText {
    QString text;
    double x = 0.0, y = 0.0;
    bool vodorovna = true;
    double od = 0.0, po = 0.0, ciara = 0.0;
    double rozpatie = 0.0;
};
// The dimensions of the chains of layers 11 and 15 at scale S; the texts at
// their dimension lines that measure no span (a figure of another span, or
// no figure) go to `nesediace` when asked.
std::vector<KotaListu> kotovanie(const Prvky& pr, double S, std::vector<NesediaciText>* nesediace = nullptr);

// ---------------------------------------------------------------------------
// The main part of one assembly

// One cleaned view: its box, segments, hole circles and slots.
struct PohladDielu {
    Box bb;
    std::vector<Usecka> usecky;
    std::vector<Kruh> kruhy;
    std::vector<Drazka> drazky{};
};
// The cleaned main part: its views and the dimensions that measure it.
struct HlavnyDiel {
    std::vector<PohladDielu> pohlady{};
    std::vector<KotaListu> koty{};
};

// The dimensions of `koty` that measure the main part of the view, as
// indices into `koty`: the first pass first, then those accepted along the
// chains across breaks in the order of acceptance.
std::vector<std::size_t> kotovane_hlavnym(const std::vector<KotaListu>& koty, const std::vector<Usecka>& hrany,
                                          const std::vector<Kruh>& kruhy, const Box& bb);
// One view unrolled to its true length.
struct Rozbaleny {
    std::vector<Usecka> usecky;
    std::vector<Kruh> kruhy;
    Box bb;
    std::vector<Drazka> drazky{};
};
// The main part of one assembly from its views (at least one); refuses with
// NespracovatelnyPohlad.
HlavnyDiel vycisti_diel(const Prvky& pr, const std::vector<Pohlad>& pohlady, double S, double dlzka);
// The same with the sheet's dimensions already rebuilt (kotovanie(pr, S)),
// for a caller that cleans every assembly of one sheet.
HlavnyDiel vycisti_diel(const Prvky& pr, const std::vector<Pohlad>& pohlady, double S, double dlzka,
                        const std::vector<KotaListu>& kotovanie_listu);
// The cleaned main part as a new 1:1 drawing in millimetres for the flat
// reader (not saved). base::ValueError without views.
std::unique_ptr<dxf::entities::Document> plochy_vykres(const HlavnyDiel& h, double S, const QString& poz,
                                                       const QString& profil, double dlzka, const QString& material);
// The part blocks of every main part for the preview: the views and every
// block wholly within a margin around them (not the parts lists or the
// frame), under the main row's position and the assembly's number. The
// caller holds the document's lock.
std::map<QString, QStringList> bloky_dielov(const dxf::entities::Document& doc);

// ---------------------------------------------------------------------------
// The sheet

using CitacPlochych = std::function<Zoznam(const QString&)>;
// The records of a Bocad sheet: per assembly the flat reader's records of
// its main part, completed from the parts list, or one record without NC1.
// Only a failure to read the file reaches the caller. `plochy` reads the
// 1:1 drawing (the flat-drawing reader when not given).
Zoznam spracuj(const QString& path);
Zoznam spracuj(const QString& path, const CitacPlochych& plochy);

// Connects the sheet reader to the conversion driver's table (the test and
// the reader) and to the drawing preview (the test and the main parts'
// blocks).
void pripoj_bocad(drawing::prevod::Citacky& c);
void pripoj_nahlad(drawing::obrazok_originalu::Susedia& s);

}  // namespace bocad
