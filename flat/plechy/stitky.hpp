#pragma once
// Label sheets of plates and profiles: many parts on one sheet, each drawn
// under a one-line label stating its count and either the plate's thickness
// and sizes or the profile and its length, with the part's position to the
// right of the label and the sheet's scale and grade under it. Here: the
// labels read from the drawing's texts and profile names put into the
// converter's notation.

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include <QString>

#include "flat/plochy/zaznamy.hpp"

namespace flat::plechy {

// One label. Plates of the first notation ("P8 - 120 x 250 - 4 ks, S355J2")
// have no position and no scale; the second notation ("6x P4x158-5980") and
// profiles ("2x HEA160x5950") take both from texts beside and under them.
struct StitokPlechu {
    enum class Druh { Plech1, Plech2, Profil };
    Druh druh = Druh::Plech1;
    QString t;              // the label text as the record holds it
    double x = 0.0, y = 0.0;
    double hgt = 3.0;       // the text height, 3.0 where the record has none
    int rot = 0;            // how the label reads: its text record's rotation and mirroring
    bool vzad = false, dolu = false;
    double hr = 0.0;        // plate thickness (0 for a profile)
    double a = 0.0;         // first size / width / a profile's length
    double b = 0.0;         // second size / length (0 for a profile)
    double pol_a = 0.5, pol_b = 0.5;  // half a unit of the last digit each size is written to
    int n = 0;              // piece count
    QString pocet_text;     // the count as written when it is too large for a count (n is then 0)
    QString pocet_za;       // a figure after the plate's length that may change its count ("x2")
    QString hrubka_text;    // the thickness as written when it is no thickness (hr is then 0: "P0x180-320")
    QString rozmer_text;    // a size as written when it is no size ("P12x0-250")
    std::optional<int> zrkadlo;  // the mirrored pieces its suffix asks for ("+ 5x spiegelbildlich")
    QString zrkadlo_chyba;       // the suffix's request when its count is no count
    bool zrkadlo_z_poctu = false;  // the mirrored pieces are a share of its count ("davon 2x …")
    QString akost;          // as written, empty when none
    QString za_akostou;     // a figure after the grade the label does not hold ("t=10" beside P8)
    QString poz;            // the position text, empty when none
    QString poz_text;       // the text beside the label where its position stands when it is no mark
    QString mierka_text;    // the scale line under the label when its scale is no scale ("1:1O S235JR")
    std::optional<double> mierka; // scale denominator; none without a scale line
    QString profil;         // profiles only: the converter's name
    double L = 0.0;         // profiles only: the length
    bool je_profil() const { return druh == Druh::Profil; }
    friend bool operator==(const StitokPlechu&, const StitokPlechu&) = default;
};

// A view assignment: label index -> its views in ascending order; a label
// without views has no entry.
using PridelPohladov = std::map<int, std::vector<int>>;

// The labels of the texts, in text order, at most one per text record. A
// label whose sizes, length or scale are not finite numbers is no label; one
// whose count is too large for a count keeps the count's text in
// `pocet_text`, so that its part is not lost without a word.
std::vector<StitokPlechu> stitky_plechov(const plochy::Texty& texty);

// The texts a label sheet's labels are read from: the sheet's `texty` and,
// of the attributes of its block references (`atributy`, each with its tag),
// those that stand as a label's texts: a label itself, or a text on a
// label's line after it, at its height (within a quarter of it), as far
// along as the label's mark is looked for. Each is a text of the sheet
// where it stands, its tag left off (a label's text is no field of a title
// block); the other attributes stay out, for the title-block reader to read
// under their tags.
plochy::Texty texty_stitkov(const plochy::Texty& texty, const plochy::Texty& atributy);

// The label's text record as it reads: its place, height and direction.
plochy::TextovyZaznam zaznam_stitku(const StitokPlechu& st);
// Walks the texts whose insertion point may lie in a box of the sheet.
using OknoTextov = std::function<void(const plochy::Rozsah& box, const std::function<void(int)>& f)>;
// The text after a label on its line, the way the label reads (a block
// placed mirrored or turned turns its texts' places and directions alike):
// of the texts `okno` walks that `ber` takes, the one less than 0.6 text
// heights off the line and more than 0 and less than `sirka` along it; the
// nearest, the earlier record at equal distance.
std::optional<int> text_za_stitkom(const plochy::Texty& tx, const StitokPlechu& st, double sirka,
                                   const OknoTextov& okno, const std::function<bool(int)>& ber);

}  // namespace flat::plechy
