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
    // The whole sheet's no-weight finding, for a field that finds none of
    // its own (a plate drawn without dimensions beside dimensioned ones).
    plochy::BezHrubok bez_hrubok_listu{};
    // The scale the whole sheet's dimension objects agree on: a field
    // without dimension objects of its own drawn on a sheet at 1:1 is read
    // at 1:1.
    std::optional<double> mierka_listu{};
    std::optional<PodlaKotvy<std::map<QString, int>>> hrany_k{};
    // The sheet's edge elements left out for numbers that are no numbers.
    std::vector<kresba::VynechanyPrvok> vynechane{};
    // The views in no anchor's field, in view order: each is a part drawn
    // without its label, or under a heading no anchor is (`bez_pola_nadpis`,
    // its text; empty where none stands over the view).
    std::vector<plochy::Rozsah> bez_pola{};
    std::vector<QString> bez_pola_nadpis{};
    // The extent of every view of the sheet: a heading standing over a
    // drawing's corner with no view between takes it before a lower
    // heading of the row far to its left (`_bunka`), for a view, a text and
    // an unfolded plate alike.
    std::vector<plochy::Rozsah> pohlady{};
    // A sheet not drawn in millimetres: the units' note. Its fields are not
    // cut out (no field is assigned) and each part anchor gives a manual
    // record naming the units.
    std::optional<QString> jednotky{};
};

// The answer of the division: no multi-part sheet, the records of a sheet
// that shows an assembly only, or the division.
using OdpovedPoli = std::variant<std::monostate, std::vector<Vysledok>, PoliaListu>;

// ---------------------------------------------------------------------------
// Assembly-only and mirrored sheets

// The whole sheet made also mirrored: counts as drawn and mirrored and the
// mirrored assembly's drawing number.
struct ZrkadloListu {
    long long pocet = 0;
    QString cislo{};
    long long pocet_wie = 1;
    QString chyba{};  // a count of the notes that is no count, or two of them
    friend bool operator==(const ZrkadloListu&, const ZrkadloListu&) = default;
};

// ---------------------------------------------------------------------------
// Field cut-out and 1:1 scale

// A fresh private copy of the file, prepared exactly as the shared read.
std::unique_ptr<dxf::entities::Document> ezdxf_citaj(const QString& path);

// ---------------------------------------------------------------------------
// Unfolded bent plate in a field

struct RozvinutyTvar {
    std::unordered_set<QString> drzat{};
    plochy::Rozsah rozsah{};
    int ohybov = 0;
    int lw_h = 0;
};

// ---------------------------------------------------------------------------
// Preview regions

// A label of a label sheet: its text's point, height and text, its mark.
struct StitokOblasti {
    double x = 0.0, y = 0.0, hgt = 2.5;
    QString t{};
    QString poz{};
};
std::optional<plochy::Rozsah> oblast_stitku(const QString& path, const QString& pozicia);
// The part's field rebuilt as the reader read it; null when none is registered.
std::shared_ptr<dxf::entities::Document> kresba_pola(const QString& path, const QString& pozicia);
// Connects the two to the source-drawing preview.
void pripoj_nahlad(drawing::obrazok_originalu::Susedia& s);

// The reference point of an entity: a text's insertion point, a linear
// dimension's measured midpoint, another dimension's text point, else the
// centre of its box; none when it has none. The complexity error passes.
std::optional<plochy::Bod> bod_entity(const dxf::entities::Entity& e);

// The standard scale three fifths of a drawing's dimension objects or more
// agree on; none without dimension objects or such a majority.
std::optional<double> mierka_kot(dxf::entities::Document& doc);
// Enlarges a cut-out to 1:1 when its dimension objects agree on a standard
// scale; the scale used (1.0: nothing changed).
double do_mierky_1_1(dxf::entities::Document& doc);

// The division of the sheet at `path` (its shared document). The document
// is not changed, and its memory is empty again on every way out.
OdpovedPoli polia_listu(const QString& path, dxf::entities::Document& doc, const plochy::Jedn& jedn);

}  // namespace flat::polia
