#pragma once
// The title block reader of flat drawings: what a sheet says about its part
// in words (title block, Advance Steel header and bill, free descriptions,
// counts and lengths written around a section, plate descriptions, the file
// name, one-row part tables of the KIBLO and QUENSAR layouts) as one header
// record, with the sheet scale.

#include <optional>

#include <QRegularExpressionMatch>
#include <QString>

#include "drawing/diery/vysledok.hpp"
#include "flat/plochy/zaznamy.hpp"

namespace dxf::entities {
class Document;
}

namespace flat::kresba {

// The part description of the drawing from `tx` (the texts of model space
// when none is given). The seven fixed keys are always filled.
plochy::Hlavicka hlavicka(dxf::entities::Document& doc, const QString& path,
                          const std::optional<plochy::Texty>& tx = std::nullopt);

// The counts a drawing of one part states in attributes its printed sheet
// does not show (drawing::diely::skryte_pocty), read as its title block's
// attributes are: the part's count, or one the drawing states otherwise
// named with it, or the attribute that is no count named.
void pocty_skrytych_atributov(const dxf::entities::Document& doc, plochy::Hlavicka& out);

// The length written right after the section match `m` in `text`
// ("L120x80x8 - 70,000 mm", " L=5996"); none when there is none.
// `zly`, when given, gets the length's token when it is no length ("- 3OO",
// "L=3000-"): the length is then none.
std::optional<double> dlzka_za_profilom(const QString& text, const QRegularExpressionMatch& m, QString* zly = nullptr);

// The plate's thickness a text states in one of the forms a description is
// read in: a thickness after its sign ("Blech t=10"), a plate's designation
// ("Blech 12x250", "PL12-250"; a flat's or a label's is none) or a plate's
// word with its figure ("Blech 12"). None where it states none whole. It
// notes nothing as read.
std::optional<double> hrubka_textu(const QString& text);

// Whether a text is a plate's thickness written alone with a caption or a
// sign of the one list ("Dicke 10", "Stärke: 10", "t = 12 mm", "s=10", "tl.
// 10 mm", "hr. 10"), as a title block or a heading states a plate by its
// thickness; the figure is base::figury::hrubka's, which names a damaged
// one. A sign counts only with its "=", ":" or full stop after it ("S235"
// is a grade).
bool hrubka_samotna(const QString& text);

// The first figure of a section as written that is none of the sizes of
// its section `rez` (a plate's length in "PL10x200x350", or the figure of
// "PL10*220*5" that is no size of its plate 5 wide); none when it has no
// other.
std::optional<double> ina_miera_profilu(const QString& profil, const drawing::diery::Rez& rez);

// The file name of `path` without its last extension (a name that begins
// with a dot has none).
QString kmen_suboru(const QString& path);

}  // namespace flat::kresba
