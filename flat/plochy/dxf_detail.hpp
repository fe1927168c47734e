#pragma once
// The internal helpers of flat/plochy/ behind dxf.hpp, shared by the room's files and
// tests; the public header shows the API.

#include "flat/plochy/dxf.hpp"

namespace flat::plochy {

const std::map<QString, RadOhybu>& _R_OHYBU();

// A hole callout: a diameter sign and a digit, or a count, "x" and "D" with a digit.
const base::py::Re& _POPIS_DIERY_RE();
// A mark that makes a number a hole's (diameter sign, %%c, M thread, R radius). I.
const base::py::Re& _NA_DIERU_RE();
// A KIBLO table cell "profile - length"; groups p and L.
const base::py::Re& _KIBLO_PROFIL_RE();
// The tail of a description after its section: "... L=1200 mm - 2x"; group 1 the count. I.
const base::py::Re& _POCET_ZA_PROFILOM_RE();
// An angle with one leg size and no thickness; group 1 the leg. I.
const base::py::Re& _UHOLNIK_BEZ_HRUBKY_RE();
// A view title "Pos. N" (any caption of a mark, NADPIS_DIELU_RE) and the
// rest of the text (later lines too). I, S.
const base::py::Re& _NADPIS_RE();
// A plate word. I.
const base::py::Re& _PLECH_RE();
// A welded-assembly word. I.
const base::py::Re& _ZVAROK_RE();
// The vocabulary's as-drawn and mirror notes.
const base::py::Re& _WIE_RE();
const base::py::Re& _SPIEGEL_RE();
// A drawing number: one to four capitals and at least six digits.
const base::py::Re& _CISLO_VYKRESU_RE();
// Advance Steel part sheets: count cell, position cell, grade with scale,
// part mark, text with scale, bend note (I).
const base::py::Re& _ADV_POCET_RE();
const base::py::Re& _ADV_POZ_RE();
const base::py::Re& _ADV_AKOST_RE();
// A cell's grade and scale line ("S235JR - 1:10", "S355 J2 - 1:10"): its
// grade (group 1: one token, or words the one reading of grades takes as
// one grade) and the scale's denominator (group 2); no match otherwise.
QRegularExpressionMatch _adv_akost(const QString& text);
// Whether words are one grade whole as the one reading of grades takes a
// text ("S355 J2", "S355 J2 +N": its standard spelling the words without
// blanks), no caption before it and no word of them left over ("O S235JR"
// is none).
bool je_akost_slov(const QString& slova);
const base::py::Re& _ADV_ZNACKA_RE();
// The start of a part mark as a heading or a header cell writes it: at most
// three letters, then a digit, a separator between them where the letters
// stand apart ("12", "P1103", "A-12", "HP_7"; "-12" is none): a fragment of a
// regular expression, for the readers that find a mark by its shape.
const QString& ZACIATOK_ZNACKY();
const base::py::Re& _ADV_MIERKA_RE();
const base::py::Re& _ADV_OHYB_RE();
// A view title "POS n (a : b)" of an assembly sheet; group 1 the position. I.
const base::py::Re& _NADPIS_POZ_POHLADU();
// Labels of plates and profiles on label sheets. I.
const base::py::Re& _STITOK_PLECHU_RE();
const base::py::Re& _STITOK_PLECHU2_RE();
// A label of the second notation ("3x P10x150-250", "(2x) Blech 10x200-300
// S355J2"), matched whole: its count (group 1), its plate's designation
// (`ozn`, as the one reading of designations takes it, stating thickness,
// width and length), the length again or a count after it (`za`) and its
// tail (`zrk`); no match for anything else.
QRegularExpressionMatch _stitok_plechu2(const QString& text);
const base::py::Re& _STITOK_PROFILU_RE();
const base::py::Re& _MIERKA_AKOST_RE();
// A label's scale line matched whole ("1:10 S235JR", "M 1:10 S355 J2"):
// the scale (group 1, or 2 of an enlarging one) and the grade after it
// (group 3: one token, a material number, or words the one reading of
// grades takes as one grade); no match otherwise.
QRegularExpressionMatch _mierka_akost(const QString& text);
// The optional word of the scale words before a scale and its colon ("M ",
// "Maßstab: "), as a pattern to begin another with.
QString SLOVO_MIERKY();

// The memory of pamat() as a shared pointer; for no document a fresh memory that nobody
// keeps.
std::shared_ptr<Pamat> _pamat_ptr(dxf::entities::Document* doc);

}  // namespace flat::plochy
