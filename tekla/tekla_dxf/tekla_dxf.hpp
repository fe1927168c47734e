#pragma once
// The Tekla drawing driver: one Tekla DXF shop drawing in, one part record
// per position out. It reads the sheet-level facts (the single-part parts
// list in a sheet corner, the assembly material lists, the sheet headings
// "Pos. …, Anz. …" and the sheet scale "1:N"), groups the views by
// position, merges what every source says about a position, handles the
// bought and catalogue items itself (nuts, washers, threaded rods and
// anchors, kick-plate strips, ladder rungs) and hands every ordinary section
// to the part drawing interpreter.
//
// All coordinates are drawn sheet units where the sheet shows them (each
// block placed by one reference is first brought there:
// drawing::diely::bloky_na_miesto), y upwards.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/figury.hpp"
#include "base/ordered_map.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/diery/vysledok.hpp"
#include "tekla/harky_suboru.hpp"
#include "tekla/tekla_pohlady.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"

namespace dxf::entities {
class Document;
}
namespace drawing::obrazok_originalu {
struct Susedia;
}

namespace tekla {
using drawing::diery::Vysledok;
}  // namespace tekla

namespace tekla::tekla_dxf {

// ---------------------------------------------------------------------------
// Parts-list tables

// A parts-list record: column role ("MARK", "PROFILE", "MATERIAL",
// "QUANTITY", "LENGTH") -> cell text as written; a role not filled is absent.
using Zaznam = base::OrderedMap<QString, QString>;
// The role under which an assembly-list record keeps the grade of a second
// row of its mark that states another one.
inline const QString DALSIA_AKOST = QStringLiteral("MATERIAL (ďalší riadok)");
// The role under which an assembly-list record says that a row of it
// states no count: its QUANTITY then holds the 1 piece taken for it.
inline const QString POCET_NEUVEDENY = QStringLiteral("QUANTITY (neuvedený)");

// The most frequent value; of equally frequent values the first seen.
// Raises base::ValueError on an empty list.
long long collections_mode(const std::vector<long long>& vals);

// Assembly material lists: position key -> record. A starred position with
// a profile is keyed "position|profile". Two keys may share one record.
using Kusovnik = base::OrderedMap<QString, std::shared_ptr<Zaznam>>;
// A key that a later accepted table gives again with another quantity: the
// first table's record stays.
struct RozporKusovnika {
    QString kluc;
    QString prvy;   // quantity kept
    QString dalsi;  // quantity of the later table
    friend bool operator==(const RozporKusovnika&, const RozporKusovnika&) = default;
};

// ---------------------------------------------------------------------------
// Sheet headings and scale

using Nadpisy = base::OrderedMap<QString, int>;
using Polohy = base::OrderedMap<QString, std::pair<double, double>>;

// ---------------------------------------------------------------------------
// Catalogue kick-plate strips and washers

using Pasmo = base::OrderedMap<QString, double>;  // "zac"/"kon" -> drawn run
struct Mitra {
    std::array<double, 2> zac{0.0, 0.0};
    std::array<double, 2> kon{0.0, 0.0};
    Pasmo pasmo;
};
// None (no side view), a reason text, or the mitre description.
using VysledokMitry = std::variant<std::monostate, QString, Mitra>;

// ---------------------------------------------------------------------------
// Fixed words other steps look for in these notes and warnings.

// The anchor warning's beginning and the threaded rod's middle.
inline const QString KOTVA_ZAVITOVA_TYC = QStringLiteral("— závitová tyč; NC1 ako Tekla");
// The warning on a plate shaped from an assembly view.
inline const QString PLECH_Z_MONTAZE = QStringLiteral("plech bez vlastného detailu — tvar z montážneho pohľadu");
// Beginning of every message on a parts-list row that no view details.
inline const QString BEZ_DETAILU = QStringLiteral("položka kusovníka bez vlastného detailu vo výkrese");
// The warning on a material-list key that a later table gives again with
// another quantity.
QString varovanie_dvojity_riadok(const RozporKusovnika& r);

// ---------------------------------------------------------------------------
// The driver

// What the driver reaches in other modules. An empty hook: the module is
// not in this build (see each).
struct SluzbyTekly {
    // The views of the drawing in the order they first occur. Required.
    std::function<Pohlady(const dxf::entities::Document&, const ZuzenieNaDiel&)> nacitaj_pohlady;
    // The part drawing interpreter: completes the record from its views.
    // Empty: the record gets the error that the interpreter is missing.
    std::function<void(Vysledok&, const Pohlady&, std::optional<double>)> spracuj_diel;
    // A view's own scale (the drawing's scale given); empty: `_mierka_pohladu`.
    std::function<std::optional<double>(TPohlad&, std::optional<double>)> mierka_pohladu;
    // The countersink and thread marks no part used; empty: skipped.
    std::function<void(const Pohlady&, std::vector<Vysledok>&)> zahlbenia_nevyhodnotene;
};
// The services of this build.
SluzbyTekly SLUZBY();

// The error of a part whose views no interpreter reads in this build.
extern const QString BEZ_INTERPRETA;

// The views without the assembly views (5 or more Part blocks) when a detail
// view (exactly 1) exists; otherwise the list itself.
Pohlady bez_zostavnych(const Pohlady& vs);

// The records of one Tekla drawing.
std::vector<Vysledok> spracuj(const QString& path, const SluzbyTekly& sl = SLUZBY());

// Connects the Tekla recogniser and reader to the conversion driver's table,
// and tells the countersink text step which drawings are Tekla's (their view
// marks are this reader's).
void pripoj_teklu(drawing::prevod::Citacky& c);
// Connects the Tekla reader to the source-drawing preview: the test, the
// drawing's views with their blocks, the views of whole assemblies left out
// where a part has its own detail, and the texts of a block.
void pripoj_nahlad(drawing::obrazok_originalu::Susedia& s);

// The role of a list's column head (the split's, which reads lists too).
using harky_suboru::rola_stlpca;

// Whether a view draws part of its part: lines or arcs (a disc, a blind
// plate is drawn with arcs alone).
bool kresli_diel(const TPohlad& v);
// (x min, y min, x max, y max) over the view's segments and arcs (each to
// its ends and the quarter points it passes); `kresli_diel` needed.
std::array<double, 4> bbox_pohladu(const TPohlad& v);

// The assembly's parts list: the rows of every table block (in the order of
// the blocks that may hold one) that is a "part_list" block or names a known
// profile, by key. A key repeated by a later table keeps its first row; a
// repeat with another quantity is added to `rozpory` when given.
// A row of an accepted list that states a part by a known section and a
// count but has no position the list reads ("A:12", "10.5", none): its
// position and section cells and its texts as written, with their handles.
struct NecitanyRiadok {
    QString pozicia, profil;
    QStringList texty, handles;
};
// `texty`, when given, receives by key the handles of the texts of each
// row read for it (a repeat's too; the lists' own texts, their headers and
// what stands above them, under the empty key), for the account of the
// sheet; `necitane` the rows stating a part that no key reads.
Kusovnik kusovnik_zostavy(const dxf::entities::Document& doc, std::vector<RozporKusovnika>* rozpory = nullptr,
                          std::map<QString, QStringList>* texty = nullptr,
                          std::vector<NecitanyRiadok>* necitane = nullptr);

// A heading of a part over its views, an Unknown- block of the model space
// whose first text states a mark after its word ("Pos. 1001,", "Pos.-Nr.
// 12,", "Position", "Poz.", "Item", "Teil", "Mark"), the statements after it
// (split at a comma that stands between no two digits) its count ("Anz. 5",
// "Qty: 4", "4 Stk.", "Stk. 4", "4 ks", "Nb 4", "Q.tà 4"), its grade and its
// section. The mark is the whole token after its word and each count
// statement is read whole by the one reader of counts; a heading whose mark
// does not read ("Pos. 4 02,", "Pos. ,") is kept with its texts so that its
// part names it, and so is a statement holding a figure that none of these
// readings takes ("N. 4", "5").
struct NadpisVykresu {
    QString znacka{};                            // the mark as written; empty when it does not read
    QString text{};                              // the heading's texts joined, white space collapsed
    QStringList pocty{};                         // each count statement as written ("Anz. 8/10")
    std::vector<base::figury::Figura> figury{};  // each read, in the same order
    QString akost{};                             // the grade written after the count, if any
    QStringList profily{};                       // each known section it states, as written
    QStringList necitane{};                      // each statement with a figure no reading took
    QStringList dlzky{};                         // each length statement as written ("L=2260", "L = 2260 mm")
    QStringList zrkadla{};                       // each statement asking for mirrored pieces, as written
    QString handle{};                            // the model space's reference to the block
    QStringList atributy{};                      // the reference's attributes, read as its texts
    std::pair<double, double> poloha{};          // the middle of its texts' x range and their highest y
    bool ok() const { return !znacka.isEmpty(); }
};
std::vector<NadpisVykresu> nadpisy_vykresu(const dxf::entities::Document& doc);

// A count an Unknown- block of no heading states (a title block's "QTY:
// 4"): the text as written and its figure.
struct PocetPeciatky {
    QString text{};
    base::figury::Figura figura{};
    QString handle{};  // the text entity's
};
std::vector<PocetPeciatky> pocty_peciatky(const dxf::entities::Document& doc);
// A grade an Unknown- block of no heading states after its caption (a title
// block's "MATERIAL: S235JR"): the text as written and its grade.
struct AkostPeciatky {
    QString text{};
    QString akost{};
    QString handle{};  // the text entity's
};
std::vector<AkostPeciatky> akosti_peciatky(const dxf::entities::Document& doc);
// A piece's weight an Unknown- block of no heading states after its caption
// (a title block's "WEIGHT: 44.8 kg"): the text as written and its figure,
// read or not.
struct HmotnostPeciatky {
    QString text{};
    base::figury::Figura figura{};
    QString handle{};  // the text entity's
};
std::vector<HmotnostPeciatky> hmotnosti_peciatky(const dxf::entities::Document& doc);
// A scale an Unknown- block of no heading states (a title block's "1:10",
// "SCALE: 1:10", or its reference's attribute): the text as written and its
// figure (its denominator, above 0).
struct MierkaPeciatky {
    QString text{};
    base::figury::Figura figura{};
    QString handle{};  // the text entity's
};
std::vector<MierkaPeciatky> mierky_peciatky(const dxf::entities::Document& doc);

// The counts of the headings read whole (`nadpisy_vykresu`) by mark, the
// last heading of a mark winning; a heading whose count does not read, or
// that states two counts, is left out of them.
Nadpisy nadpisy_pozicii(const dxf::entities::Document& doc);
Nadpisy nadpisy_pozicii(const std::vector<NadpisVykresu>& nadpisy);

// The places of the same headings, by mark.
Polohy nadpisy_poloha(const dxf::entities::Document& doc);
Polohy nadpisy_poloha(const std::vector<NadpisVykresu>& nadpisy);

// A column heading upper-cased, cut at its unit ("[" or "("), stripped.
using harky_suboru::stlpec;

}  // namespace tekla::tekla_dxf
