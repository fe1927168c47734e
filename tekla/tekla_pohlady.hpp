#pragma once
// The Tekla export reader: recognition of a Tekla DXF export, the walk over
// its named blocks, and the view records (`TPohlad`, tekla/zaznam_pohladu.hpp)
// it builds, one per drawn view. Also the reader's shared patterns and
// tables.

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "drawing/diely/diely.hpp"
#include "tekla/harky_suboru.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zaznam_pohladu.hpp"

namespace dxf::entities {
class Document;
class Entity;
}  // namespace dxf::entities

namespace tekla {

// The view with that id, or null.
TPohladPtr najdi_pohlad(const Pohlady& vs, const QString& vid);

// The scale a view's own title states ("DETAIL B 1:4": a detail at a scale
// of its own) and that title, stripped; none where no text of the view
// states one.
std::optional<std::pair<double, QString>> mierka_nadpisu(const TPohlad& v);

// ---------------------------------------------------------------------------
// Recognition and block access

// A text of a block: content stripped of surrounding white space (may be
// empty), insertion point as stored in the block definition.
struct TextBloku {
    QString text;
    double x = 0.0, y = 0.0;
    // The entity's handle, for the account of the sheet; no part of what the
    // text is.
    QString handle{};
    friend bool operator==(const TextBloku& a, const TextBloku& b) {
        return a.text == b.text && a.x == b.x && a.y == b.y;
    }
};

// True when a model-space INSERT names a block that begins "Part-" and
// matches the Tekla block-name pattern as a whole.
bool je_tekla(const dxf::entities::Document& doc);

// ---------------------------------------------------------------------------
// The view reader

// Narrows an assembly view to the part block its single mark leader points
// at (the driver's rule); called once per view after positions are known.
using ZuzenieNaDiel = std::function<void(TPohlad&)>;

// Every view of a Tekla export. `len_diel_znacky` is the driver's narrowing
// rule; an empty function leaves assembly views whole. Entities with a
// non-finite coordinate, radius or angle are left out and counted in the
// view's `vynechane`.
Pohlady nacitaj_pohlady(const dxf::entities::Document& doc, const ZuzenieNaDiel& len_diel_znacky);

// Whether the lines segs[s0, s1) of a Part block draw a break symbol alone
// (its two lines across the part and their teeth): no edge along the view.
bool znak_zlomu(const std::vector<Ciara>& segs, std::size_t s0, std::size_t s1);

// The Part blocks of view v that draw a part: every one but those that draw
// a break symbol alone beside a block with an edge along the view (an
// upright part's own block has none either).
int bloky_dielov(const TPohlad& v);

// A Part block of a view that draws a part: the drawn box of its lines,
// and whether it draws the view's own part. The view's own part
// is drawn by its largest block and by every block of the same height span
// beside it (the pieces of a broken view); a block of another span (an end
// plate standing past the flanges, a gusset on a flange) or within the
// largest one's length (a stiffener) draws a part welded on.
struct BlokDielu {
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
    bool vlastny = true;
};
// The blocks of view v in reading order; empty unless at least one draws
// another part than the view's own.
std::vector<BlokDielu> bloky_s_inymi_dielmi(const TPohlad& v);
// Whether the drawn point (x, y) lies in a part welded on that the view's
// narrowing to its own part's block left out (its box, edges included).
bool v_inom_diele(const TPohlad& v, double x, double y);
// After the view is narrowed to one Part block (its lines in `v.segs`,
// drawn over `box`: x0, y0, x1, y1): the solid circles whose centre lies
// off that box and the arc chords that are no line of the block drew the
// parts welded on, and go with them.
void len_kruhy_bloku(TPohlad& v, const std::array<double, 4>& box);
// The block the drawn point (x, y) belongs to: the one it lies in or
// nearest, when no other lies within one and a half times its distance;
// none else. A point inside a block of the view's own part stands off it
// by its distance to that block's box edge (a welded part drawn inside the
// outline is as near as its own box).
std::optional<std::size_t> blok_pri(const std::vector<BlokDielu>& bloky, double x, double y);

// ---------------------------------------------------------------------------
// Patterns and tables of the reader

// Hole marks ("2*D20", "4 x f 18", "4 x D 5,5") and the position word that
// keeps a text from being one.
const QRegularExpression& ZNACKA_DIERY();
const QRegularExpression& ZNACKA_POS();

// A part mark: the section, its length after a separator ("...", "L=", a
// dash or an "x": "HEA200 ... 612", "IPE 240 ... 2000", "HEA400...2000",
// "HEA400 L=2000", "HEA400 - 2000 -") and the position, read whole, after
// the length or before the section ("Pos. k/17", "Pos.1001", "Pos: 1001",
// "Poz. k/17", "Nr. 1001", "k/17"; "Pos. 1001 - HEA400 - 2000"). `zvysok`
// holds the words after the position ("(2x)", "S355J2"), for the driver to
// read or name. None for a text of another form.
struct ZnackaDielu {
    QString profil, dlzka, pozicia;
    QStringList zvysok;
};
std::optional<ZnackaDielu> citaj_znacku_dielu(const QString& text);

// The standard scales (n of 1:n), ascending.
inline constexpr std::array<double, 18> _STD_MIERKY{1, 2, 2.5, 3, 4, 5, 6, 8, 10, 12.5, 15, 20, 25, 30, 40, 50, 75, 100};
bool je_std_mierka(double s);

// Block-name prefixes that carry drawing content, never a parts list.
inline constexpr std::array<std::string_view, 14> _BLOKY_KRESBY{
    "Part-",  "Bolt-",      "StraightDimension-", "AngleDimension-", "RadiusDimension-", "CurvedDimension-",
    "Mark-",  "MarkSet-",   "Connection-",        "WeldMark-",       "SectionMark-",     "DetailMark-",
    "Line-",  "Weld-"};

}  // namespace tekla
