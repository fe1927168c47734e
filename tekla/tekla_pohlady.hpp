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
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zaznam_pohladu.hpp"

namespace dxf::entities {
class Document;
class Entity;
}  // namespace dxf::entities

namespace tekla {

// The view with that id, or null.
TPohladPtr najdi_pohlad(const Pohlady& vs, const QString& vid);

// ---------------------------------------------------------------------------
// Recognition and block access

// A text of a block: content stripped of surrounding white space (may be
// empty), insertion point as stored in the block definition.
struct TextBloku {
    QString text;
    double x = 0.0, y = 0.0;
    friend bool operator==(const TextBloku&, const TextBloku&) = default;
};

// The name prefix of a part block ("Part-"), which the renaming of
// anonymous blocks writes and the export test looks for.
inline const QString BLOK_DIELU = QStringLiteral("Part-");

// True when a model-space INSERT names a block that begins "Part-" and
// matches the Tekla block-name pattern as a whole.
bool je_tekla(const dxf::entities::Document& doc);

// The entities of block `name` in stored order, nested INSERTs replaced by
// the entities of their blocks (depth first, coordinates untransformed).
// A missing block raises dxf's KeyError. A block that inserts itself, nesting
// deeper than the drawing guard allows or an expansion beyond its entity
// budget raises the guard's drawing::ChybaZlozitosti (such blocks may be
// ones no layout references, which the guard never counted). `visit`
// returning false ends the walk without reading further.
void _ents(const dxf::entities::Document& doc, const QString& name,
           const std::function<bool(const dxf::entities::Entity&)>& visit);

// The TEXT and MTEXT records of a block (nested blocks included) in walk
// order: TEXT content raw ("%%c" kept), MTEXT as plain text.
std::vector<TextBloku> _texty(const dxf::entities::Document& doc, const QString& name);

// ---------------------------------------------------------------------------
// Dimension blocks and hatched holes

// True when a dimension text states feet and inches or inches: 6'-6 3/4",
// 1'-0", 1 1/2", 13/16", 9", 3.5".
bool _text_v_palcoch(const QString& text);

// One straight dimension block read as a dimension, or none.
std::optional<Kota> _kota(const dxf::entities::Document& doc, const QString& name);

// A fill whose one boundary is a whole circle: (cx, cy, r), or none.
std::optional<std::array<double, 3>> _hatch_kruh(const dxf::entities::Entity& h);
// The straight edges of a fill whose one boundary is a closed polyline of at
// least 8 straight vertices; empty otherwise.
std::vector<Usecka> _hatch_ovalne_hrany(const dxf::entities::Entity& h);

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

// ---------------------------------------------------------------------------
// Patterns and tables of the reader

// Block name: type word, drawing number, object id, optional " - " view id.
const QRegularExpression& NAZOV();
// A text that is a cut angle and nothing else: "45°", " 63,5 ° " (a DXF
// degree code "%%d" counts as the sign); the angle, or none.
std::optional<double> _uhol_textu(const QString& text);
// A dimension text that is a plain number (spaces removed first).
const QRegularExpression& _NUM();
// Hole marks ("2*D20", "4 x f 18"), the position word, a part mark.
const QRegularExpression& ZNACKA_DIERY();
const QRegularExpression& ZNACKA_POS();
const QRegularExpression& ZNACKA_DIELU();

// The standard scales (n of 1:n), ascending.
inline constexpr std::array<double, 18> _STD_MIERKY{1, 2, 2.5, 3, 4, 5, 6, 8, 10, 12.5, 15, 20, 25, 30, 40, 50, 75, 100};
bool je_std_mierka(double s);

// Coarse thread pitch by whole metric size; none for other sizes.
std::optional<double> _STUPANIE(int m);
// Width across flats of DIN 934 hex nuts by size; none for other sizes.
std::optional<double> _DIN934_S(int m);

// Block-name prefixes that carry drawing content, never a parts list.
inline constexpr std::array<std::string_view, 14> _BLOKY_KRESBY{
    "Part-",  "Bolt-",      "StraightDimension-", "AngleDimension-", "RadiusDimension-", "CurvedDimension-",
    "Mark-",  "MarkSet-",   "Connection-",        "WeldMark-",       "SectionMark-",     "DetailMark-",
    "Line-",  "Weld-"};

}  // namespace tekla
