#pragma once
// Stated figures: a count of pieces, a plate thickness, a hole diameter or a
// part mark written in a text of a drawing, a table or a file header, read
// from the whole of its value. A reader gives the text and the words it
// knows around the value (a caption such as "Qty:" or "Thickness:", a sign,
// a unit); what is left must be the figure and nothing else. Otherwise the
// figure cannot be read and the reader names the text: a figure is never
// taken from the first digits of a value ("1O", "1 0", "8/10", "10-12",
// "-10", "1e3", "½", "2,5" pieces, "zwei", two numbers and a mark cut at a
// separator are no figure). A decimal digit of any script is its digit
// ("３x" is "3x", "t=１２" "t=12": base::py::digits_as_ascii); other
// number signs ("³", "½", "Ⅲ") are none.
//
// Every reader of a stated figure calls these, so what a reading took is
// known in one place: while a `Zapis` stands on the thread, every text
// given to them is noted, and the account of a drawing holds the drawing's
// figure texts against those notes (`tvar` tells such a text).

#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

namespace base::figury {

// What a stated figure is.
enum class Druh { pocet, hrubka, priemer, znacka, rozmer, mierka };

// ---------------------------------------------------------------------------
// The words of stated figures: one list for every reader
//
// What a drawing, a table, a flame-cut file or its name writes around a
// figure, in the languages fabricators write: the captions before a count
// ("Qty:", "Anz.", "Stückzahl", "Počet", "No. off") and its units after it
// ("x", "Stk.", "Stück", "ks.", "pcs", "off", "No.", "Nos"), the captions of
// a thickness ("t", "THK", "Thickness", "Dicke", "Blechstärke", "hrúbka")
// and its unit "mm" (and "THK" after it: "12 THK"), and the words that ask for mirrored or as-drawn pieces
// after their count ("spiegelbildlich", "gespiegelt", "mirrored", "opp.
// hand", "zrkadlovo"; "wie gezeichnet", "as drawn"). Each entry is a
// fragment of a regular expression that matches the word as written (any
// letter case, with or without its diacritics: "Stück", "Stueck", "Stuck")
// and as folded to lower case without diacritics, so a reader's own pattern
// may take it over either. A word that the readers' figures read here and a
// reader's own pattern finds are one word: a reader never lists its own.
enum class Slovnik {
    pocet_pred,      // captions before a count
    pocet_za,        // units after a count
    hrubka_pred,     // captions before a thickness (whole words)
    hrubka_znak,     // short signs before a thickness: "t", "s", "th", "tl", "ép", "gr", "sp", "esp"
    zrkadlo,         // mirrored pieces
    ako_nakreslene,  // pieces as drawn
    moznost,         // another figure offered in place of the one before: "bzw.", "oder", "or", "(früher", "+"
    znacka_pred,     // captions before a part mark: "Pos.", "Pos.-Nr.", "Poz.", "Teil-Nr.", "Item", "Mark", "Repère"
    nazov_pred,      // captions of a part's designation: "Désignation", "Benennung", "Bezeichnung", "Description",
                     // "Popis", "Označenie", "Název", "Profile", "Profilo", "Perfil", "Section", "Omschrijving",
                     // "Descrizione"
    mierka_pred,  // words before a drawing scale: "M", "Maßstab", "Mstb.", "Scale", "Échelle", "Mierka", "Měřítko"
    dlzka_pred,  // captions of a length: "Length", "Länge", "Lg." (its short form), "Dĺžka", "Délka", "Długość",
                 // "Lunghezza", "Longueur", "Lengte", "Longitud", "Längd", "Lengde"
    hmotnost_pred,  // captions of a piece's weight: "Weight", "Weight (kg)", "Gewicht", "Einzelgewicht",
                    // "Hmotnosť", "Hmotnost", "Masse", "Poids", "Peso", "Waga", "Gewicht [kg]"
    dlzka_znak,     // the short sign before a length with its "=" or ":": "L" ("L=300", "L = 300")
    hrubka_za       // words after a thickness's figure: "THK", "thick" ("12 THK", "12 mm thick")
};
const QStringList& slova(Slovnik s);
// The words as one non-capturing alternative, the longest first.
const QString& vzor(Slovnik s);
// Whether a whole text is one caption of the list (a table's column head
// "QTY", "Menge", "Počet", "Q.TÀ", "ILOŚĆ", "CANTIDAD", "DÉSIGNATION",
// "Benennung", with or without its ":"), for a reader that takes the figure
// or the designation from the cell under it (the captions before a count,
// a thickness, a part mark ("Pos.", "ITEM", "Repère"), a designation or a
// length, and the thickness signs). A head written in two languages
// ("ANZAHL / QUANTITY", "POS/MARK") is a caption when each side is one.
bool len_popis(const QString& text, Slovnik s);
// The sides of a head written in two languages, split at its "/"
// ("POS/MARK", "ANZAHL / QUANTITY"); the text alone where it has no such
// sides ("/", "A/").
QStringList dve_reci(const QString& text);
// Whether a whole text heads a title block's count column: a caption
// before a count (len_popis) or a unit of pieces written alone as the head
// ("KS", "Stk.", "KUSŮ", "STUKS", with or without its ":"); the short signs
// that head other columns as well ("No.", "Nos", "St", "ea", "un.", "x")
// are no such head.
bool popis_stlpca_poctu(const QString& text);

// Lower case without diacritics: ß and ẞ become "ss", ł and Ł "l", the small
// ø "o"; then NFKD, combining marks dropped, full lower-casing.
QString bez_diakritiky(const QString& t);

// The words a reader knows before and after a value beside the list above
// (a caption, a sign, a unit), matched without regard to letter case, white
// space around them free; a caption may be followed by ":" or "=". Each
// figure knows its own words from the list: a count its captions and "x",
// "×" before it and its units after it, brackets around it and a full stop
// after it; a thickness its captions and signs before and "mm" and a full
// stop after (and a word of `hrubka_za`, "12 THK"); a diameter "Ø", "⌀",
// "%%c" before and "mm" after.
struct Slova {
    QStringList pred{};
    QStringList za{};
};

// A stated figure as read.
struct Figura {
    Druh druh = Druh::pocet;
    QString text{};       // the text as given, its white space collapsed
    QString hodnota{};    // the text without the words the reader knows
    long long pocet = 0;  // a count: 1 … 2^31 − 1
    double cislo = 0.0;   // a thickness, diameter or size: above 0 and finite (mm as
                          // written); a scale: its denominator
    QString znacka{};     // a mark: letters and digits, separators only between them
    QString jednotka{};   // a length: its unit as written after it ("mm", "cm", "dm", "m"), lower case
    QString chyba{};      // why the figure cannot be read; empty when it was read
    bool ok() const { return chyba.isEmpty(); }
    // The text quoted with the reason: "„Qty: 1e3“ neudáva počet kusov (celé
    // číslo od 1)".
    QString vyhrada() const;
};

// A count of pieces: a whole number from 1 to 2^31 − 1 (a decimal part of
// zeros only, "2,0", is the whole number).
Figura pocet(const QString& text, const Slova& slova = {});
// The units a drawing's count text may write before its figure ("Stk. 4",
// "ks 3"), for a reader that takes them so (a file's own fields do not).
const Slova& jednotky_pred();
// A thickness or a diameter: a decimal number above 0 ("10", "10,0",
// "12.5"), nothing before or after it but the known words.
Figura hrubka(const QString& text, const Slova& slova = {});

// The thicknesses a line of other words states, each as written: a caption
// of the list before its figure, with or without its ":" or "=" ("Stärke
// 12", "THK: 12", "Dicke=12"), a short sign with its full stop, "=" or ":"
// ("th. 12", "s=12", "tl.12"; "t" also with a blank alone, "t 12"), or a
// word of `hrubka_za` after the figure ("12 THK", "12 mm thick"); the figure
// to the next blank, with its "mm", read whole by `hrubka` (a figure that is
// none, "t=1O", is a statement whose `figura` names it). In the order
// written; none where the text states no thickness so ("S 355", "s 12" and
// "Plech 10" have no sign of a thickness before their figure).
struct HrubkaVTexte {
    Figura figura;
    qsizetype od = 0, po = 0;  // where the statement stands, its sign and its figure (UTF-16)
};
std::vector<HrubkaVTexte> hrubky_v_texte(const QString& text);

// A piece's weight ("7,85", "7.85 kg", "1 234,5 kg", "1.234,5"): a decimal
// number above 0 (`cislo`, kg), nothing before it but the known words and
// nothing after it but "kg"; its thousands grouped by blanks or by the mark
// that is not its decimal one. "7,8,5", "-7,85", "1e3", "abc" are none.
Figura hmotnost(const QString& text, const Slova& slova = {});
// A piece's weight after its caption ("WEIGHT: 44.8 kg", "Gewicht = 12,5",
// "Hmotnosť [kg]: 7,85"): the figure `hmotnost` reads from what follows
// the caption (`text` the whole text); none where the text does not begin
// with a caption of a weight or holds nothing after it.
std::optional<Figura> hmotnost_za_popisom(const QString& text);
Figura priemer(const QString& text, const Slova& slova = {});
// A size or a length ("3000", "12,5", "250 mm", "1 234"): a decimal number
// above 0, nothing before or after it but the known words; its thousands
// grouped by blanks as `bez_medzier_tisicov` takes them ("2 20" is none).
Figura rozmer(const QString& text, const Slova& slova = {});
// An angle in degrees ("30°", "30 °", "30%%d", "22,5°", "30"): a decimal
// number above 0 and below 360, nothing before or after it but the known
// words and the degree sign ("%%d" its DXF code); "3O°", "30°°", "-30°",
// "30'" are none.
Figura uhol(const QString& text, const Slova& slova = {});
// A length and the unit written after it ("1200 mm", "2,4 m", "120 cm",
// "12 dm", "1 200 mm"; "4200" writes none): a decimal number above 0 in
// that unit (`cislo`, `jednotka`; the marks that group thousands as
// `bez_medzier_tisicov` takes them), nothing before it but the known words.
// Another word after it ("1200 kg", "4 Stk") is no length.
Figura dlzka(const QString& text, const Slova& slova = {});
// A length after its sign in a text of other words ("PL10*200 L=3000",
// "L = 2,4 m", "L=1200mm"): the sign of the list written as a capital
// ("l=300" is none) after no letter, then "=", then the whole token to a
// blank, "," or ";" with the unit written after it, read by `dlzka`
// ("L=3OOO" names its token, never its first digits). `dlzka_za_prierezom`:
// the sign right at `od` after white space, as a section's description
// writes its length ("IPE200 L3000", "IPE200 L = 3000"), where the "=" may
// be left out. `spojena`: sizes or a fraction joined to the figure
// ("L=3500x2", "L=3/4") — no statement of a length, whose reader takes
// nothing and names nothing. None where the text holds no sign so.
struct DlzkaZaZnakom {
    Figura figura;             // the token read whole by `dlzka`
    QString zapis{};           // the token as written, its unit with it
    qsizetype od = 0, po = 0;  // the sign and its figure in the text
    bool spojena = false;
};
std::optional<DlzkaZaZnakom> dlzka_za_znakom(const QString& text);
std::optional<DlzkaZaZnakom> dlzka_za_prierezom(const QString& text, qsizetype od);
// The token of a length as written after its sign or a section's dash, the
// unit after it ("3000", "2,4 m", "1200mm"; "200 Mutter" ends at its
// figure), as a fragment of a regular expression.
const QString& vzor_zapisu_dlzky();
// The millimetres of one unit of a length (`Figura::jednotka`): 1 for "mm"
// and none written, 10, 100, 1000 for "cm", "dm", "m".
double milimetrov(const QString& jednotka);
// A figure's text without the blanks that group its thousands: a space, a
// no-break or a narrow no-break space between groups of three digits
// ("1 200", "12 500,5"). A text without blanks inside comes back stripped;
// any other blank inside ("2 3", "12 00", "1 2 0 0") leaves no figure.
std::optional<QString> bez_medzier_tisicov(const QString& text);
// A drawing scale "1:10" ("1 : 2,5", "M 1:10", "M1:5", "MASSTAB 1:10",
// "Maßstab: 1:10", "Scale 1 : 10", after a word of the list also "SCALE:
// 1/10"; a sheet size in brackets after it, "1:10 (A3)", is no part of it):
// the denominator, a decimal number above 0; an enlarging one "2:1" ("5 :
// 1") the denominator 1/2; "1:1O", "1:", "2:10", "0:1", "1/10" without its
// word (a sheet's number "1/2") are none.
Figura mierka(const QString& text, const Slova& slova = {});
// A drawing scale stated in a line of other words ("Maßstab 1:10 Datum
// 03.01.2027", "Zeichnung M 1:10 (A3)", "SCALE: 1/10 A3"): a word of the
// scale words and the figure after it to the end of its word, or the whole
// text a scale alone ("1:10", "1:10 (A3)", "2:1"; a bare "1:10" among other
// words is no statement of the sheet's scale, "Detail A 1:5"). `figura` is
// that statement read whole by `mierka` ("M 1:1O" states no scale, named
// by its `vyhrada`), `od` and `po` where it stands in the text, `cely`
// whether it is the whole text, `slovo` whether a word states it; none
// where the text states no scale.
struct MierkaVTexte {
    Figura figura;
    qsizetype od = 0, po = 0;
    bool cely = false;
    bool slovo = false;  // stated after a word of the scale words
};
std::optional<MierkaVTexte> mierka_v_texte(const QString& text);
// A part mark: one token of letters and digits of at most `dlzka`
// characters, "-", ".", "/" and "_" only between them ("4-02", "12a",
// "P1103", "001"); no white space. A typographic dash or minus between
// two parts ("12–1", "12—1", the no-break hyphen) is its hyphen, kept as
// written (the NC1 header writes "-" and names it). The number sign before it is its
// caption ("#12", "# 12": mark 12), but for a field that holds the mark
// itself (`znak` false).
Figura znacka(const QString& text, const Slova& slova = {}, int dlzka = 20, bool znak = true);
// A mark's typographic dashes or minus between two of its parts as its
// hyphen "-" ("12–1" is "12-1"): the form a reader of its own marks holds
// a mark to, as `znacka` takes it; any other text as written.
QString so_spojovnikom(const QString& znacka);

// A dimension's text: the span as measured or a figure of its own. Empty,
// "<>" or "<>" with words around it ("<> mm", "Ø<>", "%%c<>", "R<>", "2x <>",
// "<> (typ.)"; no digit or decimal separator joined to it: "<>0", "1<>"
// would change the shown figure), or a note without a digit ("EQ", "A"),
// leave the span as measured (`merana`). Otherwise the text states its figure,
// read whole by `rozmer` after its sign ("Ø", "⌀", "%%c", "R") and before its
// unit ("mm") or "(typ.)": "300", "300,5 mm", "Ø22", "%%c22", "R10", "10
// (typ.)"; a hole mark "2x Ø22" states its diameter, a chamfer "2x45°" its leg
// (the angle read whole). Any other text ("31O", "3l0", "1OO", "2x4S°", "OO")
// is no figure of the dimension: `figura.chyba` names it.
// The forms an export writes over a figure are its meaning, the figure read
// as above: in brackets a reference dimension ("(600)"), a star after it one
// not to scale ("600*"), "≈" or "~" before it an approximate one ("≈600");
// a one-sided tolerance after it ("600+1", "600 +1/-0,5") belongs to it.
// Each still states its figure, held against the other statements as any.
// Equal spaces "n*a=L" ("7*100=700", "4 x 70 = 280", "3×33,3=100"): the
// whole span L (`figura`), its count n and pitch a; n·a and L further apart
// than their written digits allow are no figure ("7*100=710" names both).
enum class Vyznam { rozmer, referencny, nie_v_mierke, priblizny };
struct TextKoty {
    bool merana = false;  // the text leaves the span as measured
    Figura figura{};      // the stated figure (`rozmer`), or why the text is none
    Vyznam vyznam = Vyznam::rozmer;
    long long medzier = 0;  // equal spaces: their count (0: none stated)
    double rozostup = 0.0;  // equal spaces: their pitch
    // The figure is the straight span's length: no sign of a diameter or a
    // radius, no chamfer, no hole mark.
    bool rozpatie = false;
    // The span's length the text states, where it states one (`rozpatie`).
    std::optional<double> dlzka() const {
        if (merana || !figura.ok() || !rozpatie) return std::nullopt;
        return figura.cislo;
    }
};
TextKoty kota(const QString& text);

// Half a unit of the last digit a figure's text writes: the rounding the
// text itself admits, whatever reads its figure. The last number of the text
// counts ("7,79 kg" 0.005, "R10" 0.5), written with a decimal point or comma
// and its thousands grouped by blanks or the other mark ("310" 0.5, "310,0"
// 0.05, "1 234,5" and "1.234,5" 0.05), with a power of ten after it ("3.10e2"
// 0.5, "31e-1" 0.05) or as a fraction, whose last unit is its denominator's
// part ("12 1/2" 0.25, "3/16" 1/32). None where the text writes no digit or
// a fraction over 0. A figure held as a number (a dimension's value, a
// style's count of decimals) is no text: its digits are counted apart.
std::optional<double> pol_cislice(const QString& text);

// The counts a text writes as a word of a number ("zwei Stk.", "drei
// Stück", "two pcs", "dva ks", "deux pièces", "(vier x)", "zweix", "Qty:
// zwei", "Anz. drei"), each statement as written: a number word of the
// languages the lists above write, with a unit of pieces after it or a
// count caption before it. A count is read from its digits only, so no
// reader takes such a figure (`pocet` gives none for it) and its part is
// named with the text; a number word alone ("Teil zwei") states no count.
QStringList pocty_slovom(const QString& text);

// Words beside a count that change the count it states, so that the count
// written is no count of the part's pieces: sets ("2 Sätze à 3x", "2 sets
// of 3", "2 sady po 3 ks", "2 x 3x"), a count per something ("3x pro
// Binder", "3x je Baugruppe", "3 off per assy", "3x each side", "3x na
// stranu", "je 2x"), pieces added ("+ 1x Reserve", "(+1 Ersatz)", "zzgl.
// 1x", "+ 1 spare"; a request for mirrored or as-drawn pieces after "+" is
// the mirror's reading), a share of it ("davon 2x", "incl. 2x", "z toho
// 2x") or a second bare figure beside a captioned count, which may multiply
// it, bound a range or offer a choice ("Anz. 4x3", "Anz. 4 x 2", "Anz.
// 4 (2x2)", "Anz. 4 je 2", "Anz. 4/5", "Anz. 4-5", "Anz. 4 5"). The words as written, the first met; none when the text
// states its counts alone. A reader that takes a count from such a text names it
// (`vyhrada_menia`).
std::optional<QString> menia_pocet(const QString& text);
// "„Anz. 2 Sätze à 3x“ neudáva počet kusov jednoznačne („2 Sätze“ mení
// uvedený počet: sady, kusy na niečo, rezerva, podiel alebo druhé číslo)".
QString vyhrada_menia(const QString& text, const QString& slova);

// The kind of figure a whole text is written as, for the account of a
// drawing: a count ("12x", "x12", "(12x)", "12 pcs", "Qty: 12", "Anz.: 4",
// "zwei Stk."),
// a thickness ("t=10", "Thickness: 10", "THK 10"), a diameter ("Ø26",
// "4x Ø18", "%%c22") or a mark ("Pos. 12", "Item 7", "Teil 4-02"); none for
// any other text (a bare number, a section, a grade, a sentence).
std::optional<Druh> tvar(const QString& text);

// Another figure a text offers beside the figure ending before it: a word of
// the list (`Slovnik::moznost`) right after the figure, then a figure ("t=10
// bzw. 12", "10 oder 12", "10 (früher 12)", "10 + 2 Zugabe", "Fl 80x10 or
// Fl 80x12", "P10x120-300 bzw. P12"). The text does not say which figure
// holds, so the figure is none: a reader reads its figure through the
// alternative (`po`) and the whole reader names it. A count after "+" ("+ 4x
// gespiegelt", "+ 2 Stk.") is no alternative. The first one at or after `od`.
struct Moznost {
    qsizetype od = 0, po = 0;  // where the alternative stands (UTF-16), its bracket closed
    QString text{};            // as written, white space collapsed: "bzw. 12", "(früher 12)"
    // Why the figure is none: "uvádza aj „bzw. 12“ — ktorá hodnota platí, sa určiť nedá".
    QString chyba() const;
};
std::optional<Moznost> moznost(const QString& text, qsizetype od = 0);

// The figures of one kind a reading meets in several places for one part (a
// count on two lines, two thicknesses in one heading): the first figure
// read is the figure; another that differs from it leaves the figure
// unclear, and both texts are named, as a reader names a text that is no
// figure.
class Jedna {
public:
    // Notes a figure read whole (`f.ok()`), met in `text` (the text to name;
    // the figure's own text when empty). A figure that is no figure is the
    // reader's to name and is not noted.
    void pridaj(const Figura& f, const QString& text = {});
    bool ma() const { return prva_.has_value(); }
    const Figura& prva() const { return *prva_; }
    // Another figure than the first was met.
    bool rozne() const { return rozne_; }
    // The texts of differing figures, the first one's first.
    const QStringList& texty() const { return texty_; }
    // "uvádza rôzne hrúbky („t=10“, „t=12“)", the kind's name in the plural.
    QString vyhrada() const;

private:
    std::optional<Figura> prva_{};
    QStringList texty_{};
    bool rozne_ = false;
};

// The counts a text of several lines (an MTEXT's) states on lines of their
// own: each line written as a count ("3 Stk.", "4x", "Qty: 2", "(2x)",
// "1O Stk.") read whole by `pocet`, its units before it taken, so that one
// line of the text is one statement as a TEXT of its own would be: the
// figures read (`pocty`, each with its line) and the first line of a
// count's shape that is no count (`zla`). A line asking for mirrored or
// as-drawn pieces is the mirror's reading; a caption alone heads a column.
// Nothing for a text of one line (its reader reads it whole).
struct PoctyRiadkov {
    Jedna pocty{};
    std::optional<Figura> zla{};
};
PoctyRiadkov pocty_riadkov(const QString& text);

// While one stands on a thread, the readers above (and `precitany`) note
// nothing: a reader that tries many texts for the one it takes (the
// stand-alone count nearest a position) reads them so, and notes the one
// it takes with `precitany` once none stands.
class BezZapisu {
public:
    BezZapisu();
    ~BezZapisu();
    BezZapisu(const BezZapisu&) = delete;
    BezZapisu& operator=(const BezZapisu&) = delete;
};

// ---------------------------------------------------------------------------
// Mirrored and as-drawn pieces

// A request in a text for pieces made mirrored ("+ 4x spiegelbildlich",
// "4x und spiegelbildlich", "4 off opp. hand", "(4x gespiegelt)") or as
// drawn ("2x wie gezeichnet"): the word of the list and the count written
// right before it (one joining word, "und", "and", "a", "+", may stand
// between), read whole by `pocet`. A word with no count before it (no
// digit, no count unit) is no request; a count before it that is no count
// ("2,5x", "1/2x", "-2x", "1Ox", "½x", "0x") is a request whose `pocet` names it.
struct Ziadost {
    Figura pocet{};
    QString text{};            // the count and the word as written, white space collapsed
    qsizetype od = 0, po = 0;  // where the request stands in the text (UTF-16)
};
std::vector<Ziadost> ziadosti(const QString& text, Slovnik druh);

// The text before its first request for mirrored pieces, the joining word
// ("+", "und", a bracket) or the word of its share ("davon", "incl.",
// "gesamt") dropped: the part's own count ("Anz. 4 + 4x
// speculare": "Anz. 4"); where the request's count is the one count the
// text states ("4x und spiegelbildlich") that count; the text itself when
// it asks for none.
QString pred_ziadostou(const QString& text);

// The mirrored pieces a text asks for, read as one figure: none when it
// asks for none; otherwise the count, or (`chyba`) the reason naming the
// text: a count that is no count, two requests of different counts, a
// request stated as a share of the count or beside a total ("4x, davon 2x
// spiegelbildlich", "4x gesamt, 2x gespiegelt", "2x + 2x gegengleich = 4x"),
// or words that change the count (`menia_pocet`).
// A reader that writes a share as such (`podiel`: the mirrored pieces are
// part of the count before the request, the as-drawn pieces the rest, as
// "4x, davon 2x spiegelbildlich", "4x incl. 2x mirrored", "4x gesamt, 2x
// gespiegelt" state) asks for it with `s_podielom`; for any other a share is
// the reason naming the text.
struct Zrkadlo {
    std::optional<int> pocet{};
    QString chyba{};
    QString text{};  // the request read (the first)
    bool podiel = false;
};
std::optional<Zrkadlo> zrkadlo(const QString& text, Slovnik druh = Slovnik::zrkadlo, bool s_podielom = false);

// A hole mark: the count of holes and their diameter in one text, the
// count before the diameter ("3xØ22", "3 x Ø 22", "3×ø22", "3X%%c22",
// "(3x Ø22)", "3*Ø22", "3-Ø22", "3 Stk. Ø22", "3 Bohr. Ø22", "3 holes Ø22",
// a count standing apart "3 Ø22") or after it ("Ø22 (3x)", "Ø22 3x",
// "Ø22 (3 Stk.)"), the count read whole by `pocet` and the diameter, with
// its sign, by `priemer`; each mark of the text once, in its order, and the
// mark noted as read. Only a diameter sign makes a mark ("Ø60x5" and
// "2x Ø114x4" are sections, "Langloch 20x40" a slot, a diameter with no
// count beside it none); whatever stands before the "x" is its count
// ("1Ox Ø22", "2,5xØ22" are marks whose count is none), a count standing
// apart is a figure after nothing but a word ("M20 8.8 Ø22" is none), and
// a number word there a count that is none ("vier Ø22").
struct ZnackaDier {
    Figura pocet{};
    Figura priemer{};
    QString text{};  // the mark as written, white space collapsed
};
std::vector<ZnackaDier> znacky_dier(const QString& text);

// A drawing's general note of its holes' diameter, one line of a text:
// the words of all holes ("ALL HOLES", "ALL BOLT HOLES", "Alle Bohrungen",
// "Všetky diery", "Všechny otvory", "Wszystkie otwory", "Tous les trous"),
// or of holes beside an exception ("HOLES Ø22 U.N.O.", "Bohrungen Ø22,
// wenn nicht anders angegeben"), and the diameter after them: its sign and
// figure ("Ø22", "%%c22", "D22", "DIA 22", "22 DIA", a figure alone), read
// whole by `priemer`; or, where no figure follows them, the diameter with
// its sign before them ("Ø22 ALL HOLES"; no count before it: "4x Ø22 ALL
// HOLES" is a hole mark). `priemer` fails (its reason names the text) where
// the note writes a figure that is none ("Ø2O", or after the words a sign
// whose figure holds no digit: "ALL HOLES ØXX"); none for a text that is
// no such note or states no figure ("ALL HOLES DEBURRED").
struct PoznamkaDier {
    Figura priemer{};
    QString text{};  // the line, white space collapsed
};
std::optional<PoznamkaDier> poznamka_dier(const QString& riadok);

// A thread's size "M20" ("M 20", "M_20", "M20x1,5", "M 20 x 2"): its nominal
// diameter (`cislo`, mm) read whole and the pitch after an "x", if written,
// a decimal number above 0; "M2O", "M20-24", "M0", "M" are none, the
// reason naming the text.
Figura zavit(const QString& text);
// The thread sizes a text writes: each token of "M" and a digit ("M 20",
// "M_6"; no letter before the "M" but the sign of a count, "4xM20") to the next blank or separator, read by `zavit`
// ("TAP M20", "Gewinde M2O": one size each, the second none).
std::vector<Figura> zavity(const QString& text);
// A bolt mark: a thread's size and the count of bolts before it, with its
// sign ("4xM20", "4 x M20", "4×M20", "4*M20") or standing apart as the
// text's first figure ("2 M20"), or no count written ("M20", "M24 8.8",
// "M20 10.9": the grade after the size is no count). The count is read
// whole by `pocet` (none where the mark writes none; "1Ox M20", "2,5xM20"
// a count that is none), the size by `zavit`. The first size of the text,
// the mark noted as read; none where it writes no size.
struct ZnackaSkrutiek {
    std::optional<Figura> pocet{};
    Figura velkost{};
    QString text{};  // the count and the size as written
};
std::optional<ZnackaSkrutiek> znacka_skrutiek(const QString& text);

// Notes a text a reader read as several figures through the readers above
// (a hole mark "4x Ø18": its count and its diameter), so that the text as
// a whole is known to be read.
void precitany(const QString& text);

// While one stands on a thread, the texts given to the readers above on
// that thread are noted (the innermost one notes). `precitany` tells
// whether a text of a drawing was given to a reader: the text itself, or
// a run of its words.
class Zapis {
public:
    Zapis();
    ~Zapis();
    Zapis(const Zapis&) = delete;
    Zapis& operator=(const Zapis&) = delete;

    bool precitany(const QString& text) const;
    // Whether the text itself was noted, no run of its words.
    bool presne(const QString& text) const;
    qsizetype size() const { return qsizetype(texty_.size()); }
    // Notes a text (the readers above call it for every text they are given).
    void pridaj(const QString& text);
    // Forgets what was noted after the first `n` texts: a reading that tried
    // a drawing and did not take it took none of its texts.
    void vrat(qsizetype n);
    // The Zapis standing on this thread, or null.
    static Zapis* tento();

private:
    std::vector<QString> texty_;
    Zapis* vonkajsi_ = nullptr;
    mutable std::optional<std::vector<QString>> kluce_{};
};

}  // namespace base::figury
