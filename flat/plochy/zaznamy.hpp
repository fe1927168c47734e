#pragma once
// The records the flat-drawing reader shares between its units: the text
// record, the edge element, the view extent, the dimension ends and thin
// lines, the dimension candidates, the rule for drawings without line
// weights, the per-drawing memory, the header record of a part description
// with the Advance Steel header and the part row of a drawing table, and the
// field registry entries of the two process-wide caches.
//
// Records are plain values with default member initialisers; behaviour lives
// in free functions of the units that make and read them.

#include <any>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include "drawing/diely/diely.hpp"

namespace flat::plochy {

using drawing::diely::Bod;
using drawing::diely::Kota;
using drawing::diely::PravidloHran;
using drawing::diely::RamecTextov;

// ---------------------------------------------------------------------------
// Text record: one TEXT or MTEXT of a drawing. The text is trimmed (never
// empty in records read from model space), (x, y) the insertion point as
// stored (group 10), the rotation whole degrees 0..359, the height in
// drawing units (2.5 where the entity gives none; block cells keep 0).
// `atribut`: the tag of the block attribute the text was before its block
// was exploded ("MENGE" over "4"), empty for any other text. `vzad` and
// `dolu`: the text reads mirrored along its line (written backward, or a
// block placed mirrored made it so) or upside down, so that its line runs
// against its rotation or its letters stand below it.
struct TextovyZaznam {
    QString text;
    double x = 0.0;
    double y = 0.0;
    int rot = 0;
    double h = 0.0;
    QString atribut{};
    bool vzad = false;
    bool dolu = false;
    // A title block's text (an attribute of a block reference kept, or a
    // text of one exploded): the sheet's statement wherever it stands.
    bool peciatka = false;
    friend bool operator==(const TextovyZaznam&, const TextovyZaznam&) = default;
};
using Texty = std::vector<TextovyZaznam>;

// ---------------------------------------------------------------------------
// Edge element: one part edge of a flat drawing, one of six kinds (drawing
// units, degrees counter-clockwise from +x):
//   L  a straight segment from (x1, y1) to (x2, y2)
//   A  a circular arc about (cx, cy) of radius r, counter-clockwise from a0
//      to a1, both in [0, 360)
//   C  a full circle
//   O  an oval hole: the centres of its two half circles and their radius
//   E  the box of a curve that is not recognised (xmin <= xmax, ymin <= ymax)
//   K  a smooth curve drawn as chords: at least 3 points, every bend at most
//      30 degrees, all to one side, turning at most 135 degrees in all
// and the line kind: hidden ("DASHED") or visible ("Continuous"). The points
// of a curve are shared between copies, so copying a list of elements never
// copies long point lists. Lists of elements are ordered, and the passes
// over them refer to elements by their positions.

// The line kind of an edge.
enum class Lt : unsigned char { Continuous, Dashed };
inline QString lt_text(Lt lt) { return lt == Lt::Dashed ? QStringLiteral("DASHED") : QStringLiteral("Continuous"); }

struct PrvokL {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    Lt lt = Lt::Continuous;
    friend bool operator==(const PrvokL&, const PrvokL&) = default;
};
struct PrvokA {
    double cx = 0.0, cy = 0.0, r = 0.0, a0 = 0.0, a1 = 0.0;
    Lt lt = Lt::Continuous;
    friend bool operator==(const PrvokA&, const PrvokA&) = default;
};
struct PrvokC {
    double cx = 0.0, cy = 0.0, r = 0.0;
    Lt lt = Lt::Continuous;
    friend bool operator==(const PrvokC&, const PrvokC&) = default;
};
struct PrvokO {
    double cx1 = 0.0, cy1 = 0.0, cx2 = 0.0, cy2 = 0.0, r = 0.0;
    Lt lt = Lt::Continuous;
    friend bool operator==(const PrvokO&, const PrvokO&) = default;
};
struct PrvokE {
    double xmin = 0.0, ymin = 0.0, xmax = 0.0, ymax = 0.0;
    Lt lt = Lt::Continuous;
    friend bool operator==(const PrvokE&, const PrvokE&) = default;
};
struct PrvokK {
    PrvokK() = default;
    explicit PrvokK(std::vector<Bod> body, Lt lt = Lt::Continuous)
        : lt(lt), body_(std::make_shared<const std::vector<Bod>>(std::move(body))) {}
    PrvokK(std::shared_ptr<const std::vector<Bod>> body, Lt lt) : lt(lt), body_(std::move(body)) {}
    const std::vector<Bod>& body() const { return body_ ? *body_ : prazdne(); }
    const std::shared_ptr<const std::vector<Bod>>& zdielane() const { return body_; }
    Lt lt = Lt::Continuous;
    friend bool operator==(const PrvokK& a, const PrvokK& b) { return a.lt == b.lt && a.body() == b.body(); }

private:
    static const std::vector<Bod>& prazdne() {
        static const std::vector<Bod> p;
        return p;
    }
    std::shared_ptr<const std::vector<Bod>> body_{};
};
struct Prvok {
    using L = PrvokL;
    using A = PrvokA;
    using C = PrvokC;
    using O = PrvokO;
    using E = PrvokE;
    using K = PrvokK;
    using Druhy = std::variant<L, A, C, O, E, K>;

    Prvok() = default;
    Prvok(const L& x) : v(x) {}
    Prvok(const A& x) : v(x) {}
    Prvok(const C& x) : v(x) {}
    Prvok(const O& x) : v(x) {}
    Prvok(const E& x) : v(x) {}
    Prvok(K x) : v(std::move(x)) {}

    // The kind letter: 'L', 'A', 'C', 'O', 'E' or 'K'.
    char druh() const { return "LACOEK"[v.index()]; }
    Lt lt() const {
        return std::visit([](const auto& x) { return x.lt; }, v);
    }
    QString lt_text() const { return flat::plochy::lt_text(lt()); }
    bool plna() const { return lt() == Lt::Continuous; }
    // The same element with another line kind.
    Prvok s_lt(Lt lt) const {
        Prvok p = *this;
        std::visit([lt](auto& x) { x.lt = lt; }, p.v);
        return p;
    }
    template <class T>
    bool je() const {
        return std::holds_alternative<T>(v);
    }
    template <class T>
    const T* ako() const {
        return std::get_if<T>(&v);
    }
    template <class T>
    T* ako() {
        return std::get_if<T>(&v);
    }

    Druhy v{};
    friend bool operator==(const Prvok&, const Prvok&) = default;
};
using Prvky = std::vector<Prvok>;

// The extent of a view: (x0, y0, x1, y1) with x0 <= x1, y0 <= y1.
struct Rozsah {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    friend bool operator==(const Rozsah&, const Rozsah&) = default;
};

// ---------------------------------------------------------------------------
// Dimension recognition.

// One dimension end: the tip and the unit direction in which it points.
struct Sipka {
    double hrot_x = 0.0, hrot_y = 0.0, smer_x = 0.0, smer_y = 0.0;
    friend bool operator==(const Sipka&, const Sipka&) = default;
};
// One thin solid LINE, start first as stored.
struct TenkaCiara {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    friend bool operator==(const TenkaCiara&, const TenkaCiara&) = default;
};
// A number text paired with two dimension ends, in the order the assembly
// reads the fields (it is also the last tie-break of its stable sort).
struct KandidatKoty {
    int index_textu = 0;
    double hodnota = 0.0;  // mm
    bool vodorovna = false;
    int i = 0, j = 0;       // arrow indices of the lower and the upper end
    Bod a, b;               // measured points, drawing units
    double rozpatie = 0.0;  // pb - pa, drawing units
    double vzdialenost_textu = 0.0;
    friend bool operator==(const KandidatKoty&, const KandidatKoty&) = default;
};

// ---------------------------------------------------------------------------
// Drawings without line weights.

// The dimension-style finding: the drawing's dimension layer and colour
// (either may be absent).
struct ParKot {
    std::optional<QString> vrstva{};
    std::optional<int> farba{};
    // The dimensions stand on the layer and in the colour of every line of
    // the drawing: nothing tells their lines from the part's, and every
    // solid line is an edge (the part's reading says so).
    bool bez_odlisenia = false;
    friend bool operator==(const ParKot&, const ParKot&) = default;
};
// A finding: the pair, or an edge-layer rule ("@hrany"; the layer-0 form
// carries its line type and leader handles).
using PravidloBezHrubok = std::variant<ParKot, PravidloHran>;
// The answer of the no-weight test: absent for a drawing whose weights tell
// the edges.
using BezHrubok = std::optional<PravidloBezHrubok>;

// A hole callout text (a TEXT that matches the callout pattern).
struct OdkazText {
    double x = 0.0, y = 0.0, h = 2.5;
    QString vrstva;
    int farba = 7;
};

// A point rounded to one decimal place (ties to even on the exact value).
using BodDesatina = std::pair<double, double>;
struct HashBodu {
    size_t operator()(const BodDesatina& b) const noexcept {
        return std::hash<double>()(b.first) * 1000003u ^ std::hash<double>()(b.second);
    }
};
struct HashUsecky {
    size_t operator()(const std::pair<BodDesatina, BodDesatina>& u) const noexcept {
        return HashBodu()(u.first) * 7919u ^ HashBodu()(u.second);
    }
};
// The leader index of one layer and colour: where accepted underlines meet
// short slanted LINEs, and the accepted underlines (start, end as stored).
struct IndexOdkazov {
    std::unordered_set<BodDesatina, HashBodu> konce;
    std::unordered_set<std::pair<BodDesatina, BodDesatina>, HashUsecky> podciarknutia;
};

// ---------------------------------------------------------------------------
// The per-drawing memory, kept on the document as `_vlb_pamat`. Each entry
// has one writing owner; a stored none is a result (the nested optionals
// keep it apart from an entry never computed). Whatever changes a drawing's
// geometry in place empties it with clear(), which keeps only the drawing's
// history (`narovnany`, `otoceny`): a drawing straightened or turned once is
// never straightened or turned again.
struct Pamat final : drawing::diely::PamatVykresu {
    std::optional<std::optional<int>> hrana_lw{};  // the drawing's edge weight
    std::map<QString, int> hrany_vrstiev{};        // layer -> edge weight (sheet fields)
    bool list = false;                             // a sheet split into part fields
    std::optional<QString> bez_vrstvy{};           // a layer the geometry reader leaves out
    std::optional<BezHrubok> bez_hrubok{};         // the no-weight finding
    std::optional<std::vector<OdkazText>> texty_odkazov{};
    std::map<QString, QString> vzor{};                                // line type (upper case) -> kind from its pattern
    std::map<std::pair<QString, int>, IndexOdkazov> konce_odkazov{};  // (layer, colour) -> leader index
    std::optional<double> narovnany{};
    std::optional<bool> otoceny{};
    // Entries of later owners, under their own keys ("kusovnik_adv", ...).
    std::unordered_map<std::string, std::any> ine{};

    bool empty() const override {
        return !hrana_lw && hrany_vrstiev.empty() && !list && !bez_vrstvy && !bez_hrubok && !texty_odkazov &&
               vzor.empty() && konce_odkazov.empty() && !narovnany && !otoceny && ine.empty();
    }
    void clear() override {
        Pamat prazdna;
        prazdna.narovnany = narovnany;
        prazdna.otoceny = otoceny;
        *this = std::move(prazdna);
    }
};

// ---------------------------------------------------------------------------
// Part rows of drawing tables and the part description of a sheet.

// One part row as a drawing states it (tables, labels, headings, free
// descriptions), fields in their order.
// The source of a row read from a drawn parts table (its cells in a grid
// under a header), among the sources of a drawing's part rows.
inline const QString ZDROJ_TABULKY = QStringLiteral("tabuľka");

struct RiadokTabulky {
    QString znacka;
    QString profil{};
    std::optional<int> pocet{};
    QString akost{};
    std::optional<double> dlzka{};
    std::optional<double> hmotnost{};
    std::optional<double> mierka{};
    QString zdroj{};
    std::optional<Rozsah> bbox{};
    std::optional<Bod> kotva{};
    QStringList poznamky{};
    QString miesto{};
    // The paper-space layout whose table the row is of (its box on that
    // paper); empty: the model space.
    QString rozlozenie{};
    friend bool operator==(const RiadokTabulky&, const RiadokTabulky&) = default;
};

// The single Advance Steel part header of a sheet ("Nx POS PROFILE / GRADE
// - 1:M"), with the bill's single part row and the marks of a bill of
// several part rows.
struct AdvanceHlavicka {
    QString poz{};
    int n = 0;  // 0: the count cell states no count of pieces
    QString profil{};
    QString akost{};
    double mierka = 0.0;
    double x = 0.0, y = 0.0;
    std::optional<RiadokTabulky> bom{};
    QStringList zostava{};
    QString n_text{};  // the count cell as written
    friend bool operator==(const AdvanceHlavicka&, const AdvanceHlavicka&) = default;
};

// The part description of a drawing. Every key is optional so that partial
// records (a part table, a manual cut-out's record) merge key by key; the
// title-block reader always fills the first seven. `mierka` nests: the key
// may be present with no scale.
struct Hlavicka {
    std::optional<QString> pozicia{};
    std::optional<QString> profil{};
    std::optional<int> pocet{};
    std::optional<bool> pocet_z{};
    std::optional<QString> material{};
    std::optional<std::optional<double>> mierka{};
    std::optional<QString> nazov{};
    std::optional<double> dlzka{};
    std::optional<double> plech_t{};
    std::optional<std::pair<double, double>> plech_rozmery{};
    // One size a plate's designation states beside its thickness ("PL12-250"):
    // its length or its width, held against the outline.
    std::optional<double> plech_rozmer{};
    std::optional<QString> profil_z_nazvu{};
    std::optional<QString> pocet_text{};
    std::optional<std::vector<int>> pocet_ine{};
    std::optional<std::vector<int>> pocet_nejasny{};
    // A count the description states that is no count of pieces (0, beyond
    // any count, negative, not a whole number): the text stating it. Such a
    // part is a manual fix, never 1 piece.
    std::optional<QString> pocet_chyba{};
    // A figure the description states that is no figure (a mark "Pos.
    // 4--02", a thickness "Blech t=1O"): the text quoted with the reason.
    // Such a part is a manual fix naming it.
    std::optional<QString> figura_chyba{};
    // The mirrored pieces a request in the drawing's texts asks for ("4x +
    // 4x spiegelbildlich"), made as the part's mirrored twin.
    std::optional<int> zrkadlo{};
    // Those pieces are a share of the part's count ("Anz. 4, davon 2x
    // gespiegelt"): the part as drawn is the rest.
    std::optional<bool> zrkadlo_z_poctu{};
    std::optional<AdvanceHlavicka> advance{};
    // The piece weight the part's table row states under its weight column
    // (the cell as written, its kilograms), held against the drawn piece.
    std::optional<std::pair<QString, double>> hmotnost{};
    std::optional<bool> tabulka_kiblo{};
    std::optional<bool> tabulka_nerozpoznana{};

    // True when no key is present.
    bool empty() const { return *this == Hlavicka(); }
    // The scale, 0 when the key is absent or holds none.
    double mierka_alebo_0() const { return mierka && *mierka ? **mierka : 0.0; }
    friend bool operator==(const Hlavicka&, const Hlavicka&) = default;
};

// Every key present in `z` replaces the one of `do_` (dict.update).
void zluc(Hlavicka& do_, const Hlavicka& z);

// ---------------------------------------------------------------------------
// Labels of multi-part sheets.

// The mirror-image twin drawn by the same views.
struct ZrkadloKotvy {
    std::optional<QString> poz{};
    int pocet = 0;
    bool z_poctu = false;  // a share of the label's count ("davon 2x …")
    friend bool operator==(const ZrkadloKotvy&, const ZrkadloKotvy&) = default;
};
// One part label of a multi-part sheet (a balloon, a position heading or an
// Advance Steel header): its mark, where its text stands, the index of its
// description among the texts handed on with it, and its kind ("diel",
// "zvarok", "ine").
//
// The sheet's readers hand the very same records to every consumer, and
// every map over anchors is keyed by the record's address (two anchors with
// equal members are two keys): anchors travel as shared pointers.
// `popis` indexes the texts handed on with the anchors; the sheet driver
// adds the bend mark (`ohyb`) and the number of bend lines of an unfolded
// plate (`rozvinuty`).
struct KotvaListu {
    QString poz;
    double x = 0.0, y = 0.0;
    double vys = 2.5;
    double y_b = 0.0;
    std::optional<int> popis{};
    QString druh;
    QStringList krouzky{};
    std::optional<ZrkadloKotvy> zrkadlo{};
    QString chyba{};
    QString handle{};
    bool nadpis = false;
    bool advance = false;
    std::optional<int> n{};
    std::optional<QString> akost{};
    std::optional<double> mierka{};
    std::optional<QString> profil{};
    QString ohyb{};
    std::optional<int> rozvinuty{};
    friend bool operator==(const KotvaListu&, const KotvaListu&) = default;
};
using Kotva = std::shared_ptr<KotvaListu>;
using Kotvy = std::vector<Kotva>;

// One part of a sheet split by its position descriptions: its position,
// its views and its texts.
struct CastListu {
    QString pozicia;
    std::vector<Prvky> pohlady{};
    Texty texty{};
    friend bool operator==(const CastListu&, const CastListu&) = default;
};

// ---------------------------------------------------------------------------
// The drawing units of a reading: millimetres per drawing unit and the note
// that says how they were found (none when there is nothing to say).
struct Jedn {
    double mm = 1.0;
    std::optional<QString> poznamka{};
    friend bool operator==(const Jedn&, const Jedn&) = default;
};

// The field registry entry of a part read from a field of a sheet (or from
// a manual cut-out, which also keeps the operation that makes its drawing
// anew): the field's kept handles, the sheet's edge weight, the units and
// the field's per-layer edge weights.
//
// The sheet driver also records what it applied to the cut-out before the
// reading, so that the preview prepares the field exactly alike: the factor
// the cut-out was enlarged by (absent on entries of other writers: the
// preview then votes the scale itself), the sheet's no-weight finding (the
// one stamped, and the one a cut-out of no finding takes), the sheet's 1:1
// stamped on a field without dimensions, and the section, bend and
// label-scale facts it stamped on the cut-out.
struct PoleKresby {
    std::unordered_set<QString> drzat{};
    std::optional<int> hrana_lw{};
    Jedn jedn{};
    std::optional<std::map<QString, int>> hrany_vrstiev{};
    std::function<std::shared_ptr<dxf::entities::Document>()> znovu{};
    std::optional<double> mierka_pola{};
    BezHrubok bez_hrubok{};
    BezHrubok bez_hrubok_listu{};
    bool mierka_listu = false;
    std::optional<QString> profil{};
    bool ohyb = false;
    std::optional<double> mierka_stitku{};
};

}  // namespace flat::plochy
