#pragma once
// The internal helpers of flat/advance/ behind advance.hpp, shared by the room's files and
// tests; the public header shows the API.

#include <optional>

#include "flat/advance/advance.hpp"
#include "profiles/prierez/plech.hpp"

namespace flat::advance {

// An Advance Steel profile in the converter's notation: plates t x w x l and
// flat bars w x t (plech_hlavicky) as PL{t}*{w}, RHS Ø d x t as RO{d}X{t}, anything else
// upper case without blanks.
QString _profil_advance(const QString& profil);
// The header's plate as the one reading of designations reads it: a plate's
// thickness, width and length, the length its third figure or after its
// dash ("PL 10x100x1000", "BL 8 X 100,5 × 200", "Blech 10x200x300", "PL
// 8x80-600"; `dlzka` the length), or a flat's width and thickness ("FL 150 x
// 5"); none for anything else (a thickness alone, a figure after a dash of
// a flat).
std::optional<profiles::prierez::Plech> plech_hlavicky(const QString& profil);

// The one header of a single-part sheet; none without a header or with two
// or more.
std::optional<plochy::AdvanceHlavicka> _hlavicka_advance_detail(const plochy::Texty& texty);

// The sheet's parts list from its grid tables, read once per document:
// (the row of the header's own mark, the other rows with a length or
// weight). A request made while the tables are being read gets (none, {}).
std::pair<std::optional<plochy::RiadokTabulky>, std::vector<plochy::RiadokTabulky>> _kusovnik_advance(
    dxf::entities::Document& doc, const QString& path, const plochy::AdvanceHlavicka& adv);

// The part of a single-part sheet: refused for an assembly sheet or a sheet
// without a section, otherwise read by the single-part reader (the caller
// has set the header's scale on the document) and checked against the
// header and the parts list.
std::vector<drawing::diery::Vysledok> _diel_advance(const QString& path, dxf::entities::Document& doc,
                                                    const plochy::Texty& texty,
                                                    const std::optional<std::vector<plochy::Prvky>>& cast,
                                                    const plochy::Jedn& jedn, bool len_eur, const plochy::Hlavicka& hl,
                                                    const plochy::AdvanceHlavicka& adv);

// One record of the single-part reader against the sheet: a bent plate's
// view errors replaced by `hlaska` (when given), then, for a record without
// errors, the header's plate, the parts list's length and its count.
void _over_diel_advance(drawing::diery::Vysledok& r, const plochy::AdvanceHlavicka& adv, const QString& hlaska);

// A plate header ("PL t x a x b") with bend notes ("Up 113°") on the sheet:
// the message that the sheet shows the plate folded; "" otherwise.
QString _hlaska_ohnuteho_plechu(const QString& profil, const plochy::Texty& texty);

// A plate record against its header's plate: a thickness or size that
// differs is an error; agreement drops the "dĺžka len z kresby" warnings.
void _proti_hlavicke_advance(drawing::diery::Vysledok& r, const QString& profil);
// A record against its field heading's "L=" length (not plates) or plate
// sizes and thickness (plates): warnings only.
void _proti_nadpisu(drawing::diery::Vysledok& r, const QString& nadpis);

}  // namespace flat::advance
