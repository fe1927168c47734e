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
// All coordinates are drawn sheet units as the blocks store them (no
// INSERT transform is applied), y upwards.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/ordered_map.hpp"
#include "drawing/prevod/prevod.hpp"
#include "drawing/diery/vysledok.hpp"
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

// Normalised column heading -> column role (39 headings).
const base::OrderedMap<QString, QString>& _STLPCE();
// The blocks that may hold a parts list: every block referenced directly
// from a layout, each once, drawing-content blocks left out, names with
// "part_list" first.
QStringList _bloky_tabuliek(const dxf::entities::Document& doc);
// A column heading upper-cased, cut at its unit ("[" or "("), stripped.
QString _stlpec(const QString& t);
// Texts grouped into rows, top row first, each left to right; a text joins
// a row when it lies at most `tol` below the row's first (highest) text.
// Coordinates must be finite.
std::vector<std::vector<TextBloku>> _rady_textov(const std::vector<TextBloku>& tx, double tol = 1.0);
// The most frequent value; of equally frequent values the first seen.
// Raises base::ValueError on an empty list.
long long collections_mode(const std::vector<long long>& vals);

// The single-part parts list of a part sheet, or the empty record.
Zaznam _tabulka(const dxf::entities::Document& doc);

// Whether a profile designation is a known section (section table, Tekla
// catalogue or a DSTV name with a code); a failing lookup counts as unknown.
bool _znamy_profil(const QString& profil);

// Assembly material lists: position key -> record. A starred position with
// a profile is keyed "position|profile". Two keys may share one record.
using Kusovnik = base::OrderedMap<QString, std::shared_ptr<Zaznam>>;
// A key that a later accepted table gives again with another quantity: the
// first table's record stays.
struct RozporKusovnika {
    QString kluc;
    QString prvy;    // quantity kept
    QString dalsi;   // quantity of the later table
    friend bool operator==(const RozporKusovnika&, const RozporKusovnika&) = default;
};
Kusovnik _kusovnik_zostavy(const dxf::entities::Document& doc, std::vector<RozporKusovnika>* rozpory = nullptr);

// ---------------------------------------------------------------------------
// Sheet headings and scale

using Nadpisy = base::OrderedMap<QString, int>;
using Polohy = base::OrderedMap<QString, std::pair<double, double>>;
Nadpisy _nadpisy(const dxf::entities::Document& doc);
Polohy _nadpisy_poloha(const dxf::entities::Document& doc);
// (x min, y min, x max, y max) over the view's segments; at least one needed.
std::array<double, 4> _bbox(const TPohlad& v);
// N of the first whole text "1:N" of the model space's blocks; a scale that
// is not above 0 counts as none.
std::optional<double> _mierka_vykresu(const dxf::entities::Document& doc);

// ---------------------------------------------------------------------------
// Labels and gratings

// An unknown short label: blank, or at most 3 characters without digits
// that neither the section table nor the Tekla catalogue knows.
bool _neznamy_stitok(const QString& profil);
// The grating designation among the drawing's texts ("" when none), cached
// on the document.
QString _rost_v_kresbe(dxf::entities::Document& doc);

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
VysledokMitry _okop_mitra(const Vysledok& r, const drawing::diery::KatalogPolozka& spec, const Pohlady& vs);
bool _okraj_nie_rovny(const Pohlady& vs, const Pasmo* pasmo = nullptr);
QString _diery_katalog(Vysledok& r, const drawing::diery::KatalogPolozka& spec, const Pohlady& vs,
                       std::optional<double> mierka);
// (count, diameter) of every hole mark in a text ("4*D5" -> (4, 5.0)).
std::vector<std::pair<int, double>> _znacky_dier_katalog(const QString& text);
bool _podlozka(Vysledok& r, const Pohlady& vs);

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

// The countersink and thread marks that no part used, as warnings on the
// parts whose holes fit the mark's screw, else on every part with holes.
void _zahlbenia_nevyhodnotene(const Pohlady& views, std::vector<Vysledok>& out);

// The error of a part whose views no interpreter reads in this build.
extern const QString BEZ_INTERPRETA;

// The views without the assembly views (5 or more Part blocks) when a detail
// view (exactly 1) exists; otherwise the list itself.
Pohlady bez_zostavnych(const Pohlady& vs);
// The plate of position `poz` taken from an assembly view that marks it.
std::pair<std::optional<Pohlady>, QString> _plech_z_montaze(const dxf::entities::Document& doc, const Pohlady& views,
                                                            const QString& poz, const Vysledok& r,
                                                            std::optional<double> mierka,
                                                            const SluzbyTekly& sl = SLUZBY());

// Narrows an assembly view with several Part blocks and one mark leader
// naming its position to the block the leader starts at; hidden end lines of
// that block spanning its height become solid.
void _len_diel_znacky(TPohlad& v);

// Views that neither a label nor a heading placed, and that carry no mark:
// on a sheet whose single-part list names a position and whose views name
// no other, every such part view belongs to that position; elsewhere a view
// belongs to the marked view it adjoins (side by side, sharing its extent
// across, within the wider one's size and with no view between them), and
// stays unused when none or several positions adjoin it.
void _neoznacene_pohlady(const Pohlady& views, base::OrderedMap<QString, Pohlady>& podla_pozicie,
                         const QString& tab_mark);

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

}  // namespace tekla::tekla_dxf
