#pragma once
// Sheets of several labelled parts, read field by field: each part's label
// (a position balloon, a "Pos." heading or an Advance Steel part header)
// owns the field below and to the right of it; every entity of the sheet
// goes to at most one field; each field is cut out of a fresh read of the
// file as a drawing of its own, brought to 1:1, straightened and read by the
// single-part reader; the records are checked against the label, and
// mirrored twins are attached. The preview redraws a field exactly as it was
// read, or shows the region of a label.
//
// The shared document of the run is never changed. Anchors are shared
// records and every map over them is keyed by the record's address.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include <QString>

#include "drawing/diely/diely.hpp"
#include "drawing/diery/vysledok.hpp"
#include "flat/kresba/geometria.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
class Entity;
}  // namespace dxf::entities
namespace drawing::obrazok_originalu {
struct Susedia;
}

namespace flat::polia {

using drawing::diery::Vysledok;

// A dividing line of the sheet: a LINE's start and end as stored.
struct DeliacaCiara {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    friend bool operator==(const DeliacaCiara&, const DeliacaCiara&) = default;
};

template <class V>
using PodlaKotvy = std::unordered_map<const plochy::KotvaListu*, V>;

// The division of a sheet: its anchors (and those of kind "diel"), each
// anchor's view boxes and kept entity handles, the texts the anchors index,
// the file's stem and drawing number, the sheet's edge weights, label layer,
// dividing lines, label height and no-weight finding; the driver adds the
// per-anchor edge-layer weights of unfolded plates.
struct PoliaListu {
    plochy::Kotvy kotvy{};
    plochy::Kotvy diely{};
    PodlaKotvy<std::vector<plochy::Rozsah>> pole{};
    PodlaKotvy<std::unordered_set<QString>> drzat{};
    plochy::Texty texty{};
    QString stem{};
    QString cislo{};
    std::optional<int> hrana_lw{};
    std::optional<std::map<QString, int>> hrany_vrstiev{};
    std::optional<QString> vrstva_p{};
    std::optional<std::vector<DeliacaCiara>> deliace{};
    double vys = 2.5;
    plochy::BezHrubok bez_hrubok{};
    std::optional<PodlaKotvy<std::map<QString, int>>> hrany_k{};
    // The sheet's edge elements left out for numbers that are no numbers.
    std::vector<kresba::VynechanyPrvok> vynechane{};
};

// The answer of the division: no multi-part sheet, the records of a sheet
// that shows an assembly only, or the division.
using OdpovedPoli = std::variant<std::monostate, std::vector<Vysledok>, PoliaListu>;

// ---------------------------------------------------------------------------
// Field of a point, separators and tables

// The anchor whose field holds (x, y) taken as an upper-left corner (x1: the
// right edge of a view whose corner it is); null when no anchor lies above
// and to the left of it. Returns one of the records of `kotvy`.
plochy::Kotva _bunka(const plochy::Kotvy& kotvy, double x, double y,
                     const std::optional<std::vector<DeliacaCiara>>& deliace = {},
                     std::optional<double> x1 = std::nullopt);
// Strict crossing of segments p-q and a-b (no tolerance: touching, an end on
// the other segment and collinear overlap do not cross).
bool _pretina(plochy::Bod p, plochy::Bod q, plochy::Bod a, plochy::Bod b);
// The long horizontal and vertical solid LINEs of the label layer.
std::vector<DeliacaCiara> _deliace_ciary(const dxf::entities::Document& doc, const std::optional<QString>& vrstva,
                                         double dlzka);
// A box holding at least 6 texts with three letters in a row is a table.
bool _tabulka(const plochy::Rozsah& r, const plochy::Texty& texty);
// The reference point of an entity: a text's insertion point, a linear
// dimension's measured midpoint, another dimension's text point, else the
// centre of its box; none when it has none. The complexity error passes.
std::optional<plochy::Bod> _bod_entity(const dxf::entities::Entity& e);

// ---------------------------------------------------------------------------
// Advance Steel cell frames

// The largest closed axis-parallel rectangle around each header's point that
// holds no other anchor, in anchor order; empty unless at least 80 % of the
// headers have one, 80 % share one (colour, layer) and no two overlap.
std::vector<std::pair<plochy::Kotva, plochy::Rozsah>> _ramce_buniek(const dxf::entities::Document& doc,
                                                                    const plochy::Kotvy& kotvy);

// ---------------------------------------------------------------------------
// Assembly-only and mirrored sheets

// The message of an assembly sheet drawn without balloons (at least five
// bare position numbers, no section or plate description); "" otherwise.
QString _zostava_bez_kruzkov(const plochy::Texty& texty, const QString& stem = {});

// The whole sheet made also mirrored: counts as drawn and mirrored and the
// mirrored assembly's drawing number.
struct ZrkadloListu {
    long long pocet = 0;
    QString cislo{};
    long long pocet_wie = 1;
    friend bool operator==(const ZrkadloListu&, const ZrkadloListu&) = default;
};
std::optional<ZrkadloListu> _zrkadlo_listu(const plochy::Texty& texty, const plochy::Kotvy& kotvy);

// ---------------------------------------------------------------------------
// The division of a sheet

// Whether the compact view v lies in line with the long view p.
bool _zarovnane(const plochy::Rozsah& v, const plochy::Rozsah& p);
// The division of the sheet at `path` (its shared document). The document
// is not changed, and its memory is empty again on every way out.
OdpovedPoli _polia_listu(const QString& path, dxf::entities::Document& doc, const plochy::Jedn& jedn);

// ---------------------------------------------------------------------------
// Field cut-out and 1:1 scale

// A fresh private copy of the file, prepared exactly as the shared read.
std::unique_ptr<dxf::entities::Document> ezdxf_citaj(const QString& path);
// The copy holding only the entities of `drzat`, stamped with the sheet's
// edge weights and no-weight finding (a finding of nothing leaves a stamp
// the copy's own preparation made).
std::unique_ptr<dxf::entities::Document> _vyrez(
    const QString& path, const std::unordered_set<QString>& drzat, std::optional<int> hrana_lw,
    const std::optional<std::map<QString, int>>& hrany_vrstiev = std::nullopt,
    const plochy::BezHrubok& bez_hrubok = std::nullopt);
// The field of anchor k as a drawing of its own.
std::unique_ptr<dxf::entities::Document> _vyrez_pola(const QString& path, const PoliaListu& polia,
                                                     const plochy::KotvaListu& k);
// Enlarges a cut-out to 1:1 when its dimension objects agree on a standard
// scale; the scale used (1.0: nothing changed).
double _do_mierky_1_1(dxf::entities::Document& doc);

// ---------------------------------------------------------------------------
// Unfolded bent plate in a field

// The bend mark nearest the heading k (text on one line), "" when none.
QString _znacka_ohybu(const dxf::entities::Document& doc, const plochy::Kotvy& kotvy, const plochy::KotvaListu& k);
struct RozvinutyTvar {
    std::unordered_set<QString> drzat{};
    plochy::Rozsah rozsah{};
    int ohybov = 0;
    int lw_h = 0;
};
// The unfolded plate drawn in the label layer within k's field.
std::optional<RozvinutyTvar> _rozvinuty_tvar(const dxf::entities::Document& doc, const PoliaListu& polia,
                                             const plochy::KotvaListu& k);

// ---------------------------------------------------------------------------
// Preview regions

// A label of a label sheet: its text's point, height and text, its mark.
struct StitokOblasti {
    double x = 0.0, y = 0.0, hgt = 2.5;
    QString t{};
    QString poz{};
};
plochy::Rozsah _oblast_stitku(const StitokOblasti& st, const std::vector<plochy::Rozsah>& boxy = {});
// Records the region under each record's position when `doc` is the file's
// shared document (a region already recorded widens).
void _zapis_oblasti(const QString& path, const dxf::entities::Document& doc, const std::vector<Vysledok>& rs,
                    const plochy::Rozsah& obl);
std::optional<plochy::Rozsah> oblast_stitku(const QString& path, const QString& pozicia);
// The part's field rebuilt as the reader read it; null when none is registered.
std::shared_ptr<dxf::entities::Document> kresba_pola(const QString& path, const QString& pozicia);
// Connects the two to the source-drawing preview.
void pripoj_nahlad(drawing::obrazok_originalu::Susedia& s);

// ---------------------------------------------------------------------------
// The driver

// The angles a field states as texts ("45°", "135,5 °"), in text order.
std::vector<double> _uhly_textu(const std::vector<QString>& texty);

// The records of a multi-part sheet, field by field; none when the drawing
// is no such sheet.
std::optional<std::vector<Vysledok>> _list_dielov(const QString& path, dxf::entities::Document& doc,
                                                  const plochy::Jedn& jedn = {}, bool len_eur = false);

}  // namespace flat::polia
