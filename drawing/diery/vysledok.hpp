#pragma once
// The drawing converter's records: the part record `Vysledok` with its holes
// `Diera`, contours, bends and mirror request, and the section, strip and
// angle records that the readers pass around. Headers that only carry these
// records include this file; the functions on them are in diery.hpp.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include "base/json.hpp"
#include "base/ordered_map.hpp"
#include "drawing/diery/strana_dielu.hpp"
#include "profiles/prierez/prierez.hpp"

namespace drawing::diery {

// ---------------------------------------------------------------------------
// Records

// One contour point: (x, y), (x, y, r) or (x, y, r, bevel). r is the signed
// radius of the edge to the next point (> 0 counter-clockwise), bevel the
// signed weld-preparation angle of that edge in degrees (outer contours
// only). A value the point does not carry is absent.
struct Bod {
    double x = 0.0;
    double y = 0.0;
    std::optional<double> r{};
    std::optional<double> uk{};
    bool operator==(const Bod&) const = default;
};
inline Bod bod(double x, double y) { return Bod{x, y, std::nullopt, std::nullopt}; }
inline Bod bod(double x, double y, double r) { return Bod{x, y, r, std::nullopt}; }
inline Bod bod(double x, double y, double r, double uk) { return Bod{x, y, r, uk}; }

// A contour, stored open (the first point is not repeated) and
// counter-clockwise.
using Obrys = std::vector<Bod>;

// A bend of a tube: position of the bend's middle along the developed axis,
// bend angle and inner radius (absent when not known).
struct OhybRury {
    double x = 0.0;
    double uhol = 0.0;
    std::optional<double> R{};
    bool operator==(const OhybRury&) const = default;
};
// A bend line of a plate on the unfolded face, angle > 0 towards side v,
// inner radius (0 for a sharp bend).
struct OhybPlechu {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    double uhol = 0.0;
    double R = 0.0;
    bool operator==(const OhybPlechu&) const = default;
};
using Ohyb = std::variant<OhybRury, OhybPlechu>;

// Skew end cut of a catalogue strip: per end (x at height 0, x at z_o).
struct OkopMitra {
    std::array<double, 2> zac{0.0, 0.0};
    std::array<double, 2> kon{0.0, 0.0};
    bool operator==(const OkopMitra&) const = default;
};

// Countersink: diameter at the surface, depth, cone angle.
struct Zahlbenie {
    double D = 0.0;
    double t = 0.0;
    double uhol = 0.0;
    bool operator==(const Zahlbenie&) const = default;
};

// A value a hole carries beside its declared fields; hole equality ignores
// it, so copies and look-ups by value behave as if it were not there.
template <class T>
struct MimoRovnosti {
    T v{};
    bool operator==(const MimoRovnosti&) const { return true; }
};

// A process-wide number for every newly built hole; copies keep their
// original's, so a set of holes can be held by identity across removals.
std::uint64_t nova_identita_diery();

// One hole of a part record.
struct Diera {
    Diera(QString plocha_, double x_, double y_, double d_)
        : plocha(std::move(plocha_)), x(x_), y(y_), d(d_) {}

    QString plocha;             // face letter v, o, u, h
    double x = 0.0;             // along the part; a slot's centre
    double y = 0.0;             // across the face; a slot's centre
    double d = 0.0;             // diameter, slot width, nominal thread
    double neistota = 0.0;      // position uncertainty (±)
    double slot = 0.0;          // elongation along x, or the axis length of an inclined slot
    double slot_y = 0.0;        // elongation along y
    std::optional<double> slot_uhol{};  // axis direction of an inclined slot, degrees
    std::optional<Zahlbenie> zahlbenie{};
    QString strana{};           // face the countersink opens on, when not `plocha`
    bool zavit = false;
    bool zavit_lavy = false;
    double hlbka = 0.0;  // a blind hole's depth from its face; 0: through the part
    QString zavit_nazov{};

    // Attached by the countersink and thread marks: the marks pointing here.
    std::optional<QStringList> _zahl{};
    // Found without a circle in the drawing (from edges, notes or marks).
    MimoRovnosti<bool> bez_kruhu{};
    // The hole's identity (see nova_identita_diery).
    MimoRovnosti<std::uint64_t> ident{nova_identita_diery()};

    bool operator==(const Diera&) const = default;
};

// A slot's elongation along its axis, 0 for a round hole: the axis length of
// an inclined slot (whose `slot` and `slot_y` are that axis's parts along x
// and y), else its one elongation. Its length overall is d + this.
inline double predlzenie_ovalu(const Diera& d) {
    return d.slot_uhol ? std::hypot(d.slot, d.slot_y) : std::max(d.slot, d.slot_y);
}

// The mirror request of a drawing (empty when none).
struct Zrkadlo {
    QString pozicia{};
    std::optional<int> pocet{};
    QString dovod{};
    // The mirrored pieces are a share of the record's count ("4x, davon 2x
    // spiegelbildlich"): the drawn piece is the rest of it.
    bool z_poctu = false;
    bool empty() const { return pozicia.isEmpty() && !pocet && dovod.isEmpty(); }
    bool operator==(const Zrkadlo&) const = default;
};

// What a record was read from on its sheet, for the account of the sheet
// (flat/ucet.hpp), which the driver runs after every reader: every item of
// the drawing (a closed outline, a circle, an arc, an ellipse, a spline, a
// hatch, a dimension, a text of a figure's shape, an attribute) is used by a
// record or named. A reader hands over, on each record it gives:
// - `prvky`: the handles of the entities the record was read from, in model
//   space or inside the drawing's blocks; the handle of a block reference
//   stands for everything in it (a reader that works on a fresh copy of the
//   file picks them there, where they are the same);
// - `pomenovane`: entities its messages name without the record being read
//   from them (a view a part's reading passed over, named in its warning);
// - `oblasti`: regions of the shared document, every entity within them read;
// - `bloky`: the block references that hold the record's own views: an item
//   in them that no record was read from is this record's error (its NC1
//   would lack it) rather than a row of its own;
// - `geometria`: those of `bloky` that hold only the views' drawing (a HiCAD
//   view's geometry block), where the reading takes no text: a text of a
//   figure's shape there is the record's error even where it states the
//   part's own figure;
// - `mm`: the millimetres of the part per drawing unit of the file (0 when
//   not known);
// - `cely_list`: the record answers for the whole sheet (an assembly sheet,
//   a drawing no reader took);
// - `bodky`: the reading takes the dots of its drawing (lines of no length,
//   polylines of one point) as its marks and names those it leaves: the
//   account does not name the dots in its regions again;
// - `okolie`: where the texts stand that its reading takes as the part's
//   (round its views and up to its label), beside the entities above: a
//   text there that states a figure of the part is held against it;
// - `listu`: block references (or entities) the reading went through for
//   the whole sheet, none of this record's part (a sheet's parts lists, its
//   frame, the plates and bolts beside the views): used, but they mark no
//   record's region and no record was read from them;
// - `po_textoch`: block references of `prvky` or `listu` that answer for
//   their drawing, not for their texts: a text within one is used only
//   where its own handle is handed over (a label the reading took), else
//   the account holds it as a text of the sheet.
// The texts a reader gives to the figure readers of base/figury are noted
// there and need not be handed over.
struct UcetDielu {
    std::vector<QString> prvky{};
    std::vector<QString> pomenovane{};
    std::vector<std::array<double, 4>> oblasti{};
    std::vector<QString> bloky{};
    std::vector<QString> geometria{};
    double mm = 0.0;
    bool cely_list = false;
    bool bodky = false;
    std::vector<std::array<double, 4>> okolie{};
    std::vector<QString> listu{};
    std::vector<QString> po_textoch{};
};

// A piece's weight the sheet states for the part (a title block's
// "WEIGHT: 44.8 kg", a parts-list row's weight cell): where it stands, the
// text as written and its kilograms; `aj_spolu`: a table's column that may
// state its row's weight (the count's pieces together) as well.
struct HmotnostVykresu {
    QString kde{};
    QString text{};
    double kg = 0.0;
    bool aj_spolu = false;
    bool operator==(const HmotnostVykresu&) const = default;
};

// One part of a drawing, one NC1 file. The four leading values are required.
struct Vysledok {
    Vysledok(QString pozicia_, int pocet_, QString profil_, double dlzka_)
        : pozicia(std::move(pozicia_)), pocet(pocet_), profil(std::move(profil_)), dlzka(dlzka_) {}

    QString pozicia;
    int pocet = 0;
    QString profil;
    double dlzka = 0.0;
    double h = 0.0;
    double b = 0.0;
    double tf = 0.0;
    double tw = 0.0;
    double r = 0.0;
    QString akost{};
    QString kod{};
    base::OrderedMap<QString, Obrys> ak{};
    base::OrderedMap<QString, std::vector<Obrys>> ak_dalsie{};
    std::optional<OkopMitra> okop_mitra{};
    QStringList montaz_pohlady{};
    // Views the part was not read from but held against the written part
    // (an end view, a plate seen from its edge), which agree with it.
    QStringList pohlady_overene{};
    // Views the part's figures were read from beside those of its view map
    // (a bent plate's section: its developed width and bends).
    QStringList pohlady_citane{};
    base::OrderedMap<QString, std::vector<Obrys>> ik{};
    std::array<double, 4> uhly{0.0, 0.0, 0.0, 0.0};  // web start, web end, flange start, flange end
    QString zdroj{};
    std::vector<base::Json> mapa{};
    std::vector<Diera> diery{};
    QStringList kontrola{};
    QStringList varovania{};
    QStringList info{};
    QString step_stav{};
    QStringList kolizie{};
    std::vector<Ohyb> ka{};
    Zrkadlo zrkadlo{};
    QString zrkadlovy_k{};

    // Attached values of some readers; absent means none.
    std::optional<double> dlzka_popis{};
    // The make of a hollow section as the drawing or its parts list states
    // it: true cold-formed (EN 10219), false hot-finished (EN 10210).
    std::optional<bool> za_studena{};
    std::optional<std::pair<std::vector<double>, std::vector<double>>> ciary_ohybu{};
    std::optional<std::pair<QString, QString>> _dl_rozpor{};
    std::optional<QString> vykroj{};
    std::optional<QString> _cesta{};
    std::optional<StranaDielu> strana{};  // side of the front view of a channel or angle
    // The piece weights the sheet states, held against the drawn piece when
    // the records are finished.
    std::vector<HmotnostVykresu> hmotnosti{};
    // Messages about views that could not be used, held back while the part
    // interpreter runs (present only during its call).
    std::optional<QStringList> _mak{};
    // What the record was read from (null: the reader did not say).
    MimoRovnosti<std::shared_ptr<const UcetDielu>> _ucet{};

    bool operator==(const Vysledok&) const = default;
};

// ---------------------------------------------------------------------------
// Section and strip records

using Rez = profiles::katalog::Rez;  // name, code, h, b, tw, tf, r

struct KatalogBod {
    int kx = 0;  // 0 start, 1 end of the part
    double y = 0.0;
    double uhol = 0.0;
};
struct KatalogPolozka {
    QString kod;
    double h = 0.0, b = 0.0, tf = 0.0, tw = 0.0, kgm = 0.0;
    std::vector<std::pair<QString, std::vector<KatalogBod>>> ak;
    std::optional<QString> diery_plocha{};
    std::optional<double> z_o{};
    std::optional<double> z_u{};
};
// The radii and area of an angle of the section table (katalog_uholnika).
using UholnikKatalog = profiles::prierez::UholnikKatalog;

}  // namespace drawing::diery
