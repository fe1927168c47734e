#pragma once
// The vocabulary with which the drawing readers take part data out of free
// texts (title blocks, table cells, labels, balloons, part headings, bill
// rows): folding to lower case without diacritics, piece counts stated with
// a count word of many languages (with vetoes that keep counts of bolts,
// holes, threads and of mirrored or as-drawn pieces out), bare counts such
// as "2x", steel and material grades, and the shared patterns of position
// labels, plate descriptions, mirror and as-drawn notes and drawing scales.
//
// Everything is a pure function of one text over patterns compiled once;
// nothing raises for any text and any thread may call anything.

#include <optional>
#include <utility>

#include <QString>
#include <QStringList>

#include "base/figury.hpp"
#include "base/py/pyregex.hpp"
#include "profiles/prierez/plech.hpp"

namespace drawing::slovnik {

// Position label (a mark's caption of the one list every reader takes,
// base::figury::Slovnik::znacka_pred) and the mark after it (group 1); used
// anchored at the start of a text. Case-insensitive.
const base::py::Re& POZICIA_RE();
// The mark a position label `m` (a match of POZICIA_RE in `text`) states, as
// written: its group 1 with what a blank parts from it but still belongs to
// it — a group of digits ("Pos. 7 09"), a letter ending the line ("Pos. 12
// A") or a separator and a word ending the line ("Pos. 12 / 1", "Pos. 12 -
// 1") — so that base::figury::znacka reads the whole and names a mark so
// written; a description after the mark ("Pos. 31 Blech t=10", "Pos. 12 -
// Blech") is no part of it.
QString znacka_pozicie(const QString& text, const QRegularExpressionMatch& m);
// Whether a whole text is a mark of digits a blank splits from its letter
// or its separated part ("12 A", "12 / 1", "12 - 1"), as znacka_pozicie
// reads one after its caption: written alone it is no mark a reading takes.
bool rozdelena_znacka(const QString& text);
// A plate description; named groups a, b (sizes before the thickness), t (the
// thickness), a2, b2 (sizes after it) and zvysok (the rest of the line).
// Case-insensitive.
const base::py::Re& PLECH_RE();
// A plate's word alone ("Blech", "Plate", "Plech"), as PLECH_RE reads it.
const base::py::Re& PLECH_SLOVO_RE();
// Notes on mirrored and on as-drawn pieces; group 1 is their number.
// Case-insensitive.
const base::py::Re& ZRKADLO_RE();
const base::py::Re& AKO_NAKRESLENE_RE();
// A scale written after a scale word; groups 1 and 2 are the sides of a : b.
// Case-insensitive.
const base::py::Re& MIERKA_RE();

// A plate or a flat written by its designation, as the one reading of
// designations finds it in a text (profiles::prierez::najdi_plech): a
// plate's mark or word before its thickness and width ("PL12x250",
// "P12x250", "BL 12*250", "Blech 12x250", "Bl.12x250", "PL10_200"), a
// flat's before its width and thickness ("Fl 80x10", "Flachstahl 200x10"),
// and after either a figure joined by a dash ("PL12-250", "Fl 80x10-250").
using OznaceniePlechu = profiles::prierez::Plech;
std::optional<OznaceniePlechu> oznacenie_plechu(const QString& text);

// The common grade designations (exported as they are; nothing here reads them).
const QStringList& AKOSTI();

// Lower case without diacritics: ß and ẞ become "ss", ł and Ł "l"/"L", the
// small ø "o"; then NFKD, combining marks dropped, full lower-casing (a
// capital Ø so becomes ø, the diameter mark the vetoes look for).
QString bez_diakritiky(const QString& t);

// Whether the words after a count begin with a word of what is no part (a
// bolt, a hole, a thread, a diameter: "Schrauben", "Bohrungen", "M20",
// "Ø22"), so that the count is theirs, as the count readers below take it.
bool pocet_nie_dielu(const QString& za);

// A piece count stated with a count word ("Anz. 10 Stk.", "Qty: 4", "6 off"):
// the count and the whole input text with its white space collapsed; none
// when no count survives the vetoes (fasteners and holes after it, mirror or
// as-drawn words after it, a diameter or multiplication sign before it, two
// numbers joined by "+"), nor where the text's lines of their own state
// other counts or one that is no count (base::figury::pocty_riadkov). A
// count of 0 is no count. Readers try many texts
// so: the text tried is not noted as read (base::figury), the caller notes
// the one it takes.
std::optional<std::pair<int, QString>> pocet_z_textu(const std::optional<QString>& text);
// A text that is nothing but a count: "2x", "x2", "(2x)"; none otherwise and
// for 0.
std::optional<int> pocet_samostatny(const std::optional<QString>& text);
// A text that is nothing but a request for mirrored pieces ("+ 5x
// spiegelbildlich", "4 Stk. gespiegelt", "(2x mirrored)"), read by
// base::figury's one reading of such requests (its count, or the reason it
// is none); none for a text that states anything before the request (a
// part's description or count: "(3x) Fl 100x10 - 500 P7 + 3x mirrored").
// The text tried is not noted as read.
std::optional<base::figury::Zrkadlo> ziadost_zrkadla(const QString& text);
// The warning of a part written as 1 piece where the drawing states no
// count anywhere (every drawing reader says it alike).
QString text_pocet_neuvedeny();

// The first structural-steel grade S... of the text without blanks
// ("S355 J2 +N" gives "S355J2+N"), or the empty text.
QString akost_s(const std::optional<QString>& text);
// The first grade of another kind (St 37-2, material numbers, stainless,
// wear-resistant, pressure-vessel, coated sheet, ASTM, EN AW, or a number
// after a material word), or the empty text.
QString akost_ina(const std::optional<QString>& text);
// The first word of a text that is one structural grade alone in another
// letter case ("Blech t=10 ... 2x s235jr": "S235JR"), as the grade tables
// spell it; the empty text where none is (a grade in capitals is akost_s's).
QString akost_slova(const QString& text);
// akost_s, else akost_ina; a text that is one grade alone in another
// letter case ("s235jr") as the grade tables spell it ("S235JR").
QString akost_z_textu(const std::optional<QString>& text);

// The captions of a grade, one list for every reader ("Material",
// "Werkstoff", "W.-Nr.", "Güte", "Stahlsorte", "Grade", "Quality", "Steel",
// "Matière", "Nuance", "Akosť", "Jakost", "Gatunek", "Kwaliteit", "Anyag"),
// each also with a full stop after it ("Kwal.", "Mat."): one non-capturing
// alternative of a regular expression, matched without regard to letter case.
const QString& vzor_popisu_akosti();
// Whether a whole text is a grade's caption (a column's head "MATIÈRE", a
// key "Werkstoff"), with or without its ":" or "=".
bool popis_akosti(const QString& text);
// The grade a text states after its caption, a colon, an equals sign or
// blanks between them ("Material S355J2", "Werkstoff: 1.0577", "Güte =
// S235JR"): the text after the caption, where it begins with a grade (the
// reader judges it as it judges the value after "Material:"); none for any
// other text.
std::optional<QString> akost_za_popisom(const QString& text);
// True when the whole text is a grade (at most two further characters), in
// any letter case ("s235jr" as "S235JR": base::akost::zapis).
bool je_akost(const std::optional<QString>& text);
// Whether a part's material text is a steel grade the readers know: a
// whole grade as je_akost takes it, a structural grade "S355…" in either
// letter case, or a designation base::akost reads (an EN or DIN grade, a
// material number, a stainless steel's name).
bool znama_akost(const QString& material);
// The warning of a part written without a grade (every reader says it
// alike): the drawing states none, or its material text is a word that
// names no grade ("STEEL"), quoted.
QString text_bez_akosti(const QString& material);
// The warning of a part whose material text holds a figure but is no grade
// the readers know (another standard's "350W", "A36", a typo "S3S5J2"):
// written as given, quoted to be checked.
QString text_neznamej_akosti(const QString& material);
// Whether a material text holds a figure (a digit): one the readers do not
// know is written as given and named, a word without one is left out.
bool ma_cislicu(const QString& material);
// The grade a whole text states: the grade alone ("S355J2", "S355 J2 +N")
// or after one grade caption ("Werkstoff: S355J2", "Material S235JR",
// "Güte: 1.0577"), at most two further characters; none for any other text
// (a label, a heading, a scale line beside its grade).
struct AkostTextu {
    QString akost;
    bool s_popisom = false;  // written after its caption
};
std::optional<AkostTextu> akost_celeho_textu(const QString& text);

// Every grade a text states, in its order, each once: the structural grades
// ("Material: S235JR", "S355 J2 +N") and the grades of another kind, as
// `akost_s` and `akost_ina` read them ("S235JR ... 3x S355J2": both).
QStringList akosti_textu(const QString& text);
// Whether two grades are one, as base::akost::rovnaka holds them (one
// steel whatever its spelling: "S355J2", "S355J2+N", "1.0577", "St 52-3";
// "S355" names no quality and is "S355J2"); a grade without a figure is
// its own spelling, letter case and blanks aside.
bool rovnaka_akost(const QString& a, const QString& b);

// The grades the statements of one part give (a flame-cut file's texts and
// its name, a drawing's texts and its title block, a heading): the first is
// the part's; another that is not the same grade leaves the grade unclear,
// and both statements are named. A material number and a grade's name
// ("1.0038" beside "S235JR") are not held against each other. Every reader
// holds its grades so.
class Akosti {
public:
    // Notes a grade met in `text` (the text to name; the grade itself when empty).
    void pridaj(const QString& akost, const QString& text = {});
    // Notes every grade `text` states.
    void pridaj_text(const QString& text);
    bool ma() const { return !prva_.isEmpty(); }
    const QString& prva() const { return prva_; }
    bool rozne() const { return rozne_; }
    // "uvádza rôzne akosti („S235JR“ v „Material: S235JR“, „S355J2“ v „Material: S355J2“)"
    QString vyhrada() const;

private:
    QString prva_{};
    std::pair<QString, QString> prve_meno_{}, prve_cislo_{};  // the first of each kind and its statement
    QStringList texty_{};
    bool rozne_ = false;
};

}  // namespace drawing::slovnik
