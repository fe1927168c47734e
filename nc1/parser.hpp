#pragma once
// Reader of DSTV NC1 text into the part model.
//
// The reader never refuses a text for its content: every doubt becomes a
// fixed Slovak sentence in Part::warnings (header sentences begin with
// "Hlavicka: ", row sentences with "riadok <n>: "), and reading goes on.
// Other modules recognise these sentences by their words, so they are
// produced character for character and never translated. Only a failure to
// open or read a file reaches the caller (base::IOError).
//
// The reader keeps no state; several texts may be read on several threads.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <QString>
#include <QStringList>
#include <QStringView>

#include "nc1/model.hpp"

namespace nc1 {

// The 13 block identifiers the reader knows.
extern const QStringList BLOCK_TOKENS;
// Code word that opens the warning of a replaced outer contour.
extern const QString CONTOUR_REPAIRED;
// The words that open the warning of a header figure that is no number:
// "Hlavicka: necitatelne cislo '<text>' v riadku <n> (<field>), citane ako
// 0". Every header figure is read whole (as Python's float() reads it) or
// named so; the quantity is a whole number of at
// least one or named ("Hlavicka: pocet kusov ... nie je kladne cele cislo",
// "Hlavicka: chyba pocet kusov ...", "Hlavicka: nečitatelny pocet kusov
// ...") and stays 0; a length written as "1.000,5" is named, not read as
// two lengths.
extern const QString HEADER_FIGURE_UNREADABLE;
// The words that open the warning of a text whose every line after the
// start line is followed by an empty one (line ends CR CR LF, the header's
// rows shifted): "Hlavicka: za kazdym riadkom je prazdny riadok (riadky
// <lines>, ...): konce riadkov CR CR LF ...".
extern const QString DOUBLED_LINE_ENDS;
// The words that open the warning of a header cut short by a block head
// among its text rows (the first eight, up to the type code): "Hlavicka: skratena: len <n> riadkov z 24 -
// riadok <line>: '<head>' je hlavicka bloku, ...".
extern const QString HEADER_CUT_SHORT;
// The words that open the warning of a size, thickness, radius, weight or
// length below zero (rows 9 to 15), which no part has, stored as stated:
// "Hlavicka: zaporne cislo '<text>' v riadku <n> (<field>): ...". A figure
// of 0 (or none) is a missing one and gives no such warning.
extern const QString HEADER_FIGURE_NEGATIVE;
// The words that open the note of a header number written with an exponent
// ("1e3"), read as Python's float() reads it: "Hlavicka: cislo s exponentom
// '<text>' v riadku <n> (<field>), citane ako <value>".
extern const QString HEADER_FIGURE_EXPONENT;

// The largest NC1 file read: a real part is a few kilobytes, the largest
// (thousands of contour points and holes) well under a megabyte.
inline constexpr qsizetype MAX_FILE_BYTES = 64'000'000;

// Reads a file as UTF-8 (a leading byte-order mark dropped, undecodable bytes
// replaced by U+FFFD, CR LF and lone CR turned into LF) and parses it.
// Throws base::IOError when the file cannot be opened or read (missing,
// denied, a folder), base::NotRegularFile for a device, a FIFO or a socket,
// base::FileTooLarge above MAX_FILE_BYTES.
Part parse_file(const QString& path);

// Parses NC1 text: the first part of the text, with all warnings. `path` is
// only stored in the part. Every line of the text is read into the part or
// named in a warning with its line number ("riadok <n>: ..."): a line before
// ST, a row outside any block, a row of a block the reader does not know or
// whose head is damaged, a row that is no row of its block. `missing_id_rows`
// (0 to 3) is the count of identification rows (order, drawing, phase,
// piece) the header lacks: that many empty rows stand before its first one,
// so that its figures are read from their rows while each line keeps its
// own number.
Part parse_text(const QString& text, const QString& path = QString(), int missing_id_rows = 0);

// Reads only the header of a file (the 24 rows after ST, and the few after
// them that tell where a header short of its free text rows ends, as
// parse_text reads it), without warnings. Lines end only at LF, CR and CR LF here. Throws base::IOError as
// parse_file does.
Header scan_header(const QString& path);

// ---------------------------------------------------------------------------
// Building blocks of the reader, for the other NC1 readers and for tests.

// A number token: -?digits([.,]digits)? followed directly by ASCII letters
// (the suffix). No value (and an empty suffix) for any other form, and for
// a value that does not fit a double.
struct NumToken {
    std::optional<double> value;
    QStringView suffix;  // a view into the token
};

// Fills a header from the 24 header rows (missing rows count as empty);
// header sentences are appended to `warnings`.
// A header row longer than MAX_HEADER_FIELD characters (trimmed) is no real
// value: it is cut to that length with the warning
// "Hlavicka: pole <n> ma <m> znakov - skratene na 256" (n counts the rows
// from 1), so that a damaged file does not carry megabytes of text into the
// part.
inline constexpr qsizetype MAX_HEADER_FIELD = 256;

// Whether a trimmed row stands like the head of a block this reader does not
// know: two characters, an upper-case ASCII letter and an upper-case letter
// or a digit (another block of the standard, such as the inclined planes
// E0..E9, or a damaged one), or a head of BLOCK_TOKENS in another case ("bo").
// Such a row ends the block before it; its own rows are skipped with the
// warning "riadok <n>: neznamy blok '<head>' - jeho riadky (<count>) su
// preskocene".
bool is_unknown_block_head(QStringView row);

// The block head a trimmed row is written for when it is not written as one:
// in another letter case ("Bo"), with blanks or punctuation in it ("B O",
// "BO."), with letters of another script that look like the Latin ones (a
// Cyrillic "О"), full-width, with combining marks, or with invisible
// characters (a byte-order mark, a zero-width space), also of a block this
// reader does not know ("br", "V O"), or a head as written followed by words
// and no figure ("IK cut-out"). None for a head as written and for a row
// that is no two letters in any such form.
std::optional<QString> damaged_block_head(QStringView row);

// Why a part read from a text without its start line "ST" has no header:
// the line that stands for it written otherwise ("St", "S T", a Cyrillic
// "Т") named with its number, else that the text has none; empty when the
// text has its ST line.
QString missing_start_line(const QString& text);

// What a row's warning says of its figures written with a comma ("1,150" is
// a thousand or 1.15: no reading of it is sure), naming each; empty when
// none has one.
inline constexpr char ROW_FIGURE_COMMA[] = " (ciarka v cisle, tisice alebo desatinna ciarka: ";
QString comma_note(const std::vector<QStringView>& tokens);

// The form of a block's row: how many values it takes after its face letter
// (a PR row: after its loop's sign), at least and at most, and the letters
// its first value may carry. One table holds every block the reading reads:
// a contour point (AK, IK) is x, y, its radius and the edge's two bevels with
// their lands; a hole (BO) x, y, the diameter, the depth and a slot's length,
// width and angle; a mark (SI) x, y, its angle, its height and the words of
// its text, as many as it has; a centre punch (KO) and a marking line's point
// (PU) are written as contour points; a bend (KA) is x1, y1, x2, y2, the
// angle and the radius; a profile point (PR) y, z and the radius. The blocks
// the reading does not read (TO, UE, SC) have none.
struct RowForm {
    std::u16string_view kind;
    size_t at_least = 0;
    size_t at_most = 0;
    std::u16string_view first_letters{};
};
const RowForm* row_form(QStringView kind);

// What the warning of a row with values past its form says after the row's
// kind: a value the form has no place for, and which of the row's values is
// out of place no reading can tell, so the row is not read.
inline constexpr char ROW_PAST_FORM[] = " ma viac hodnot, nez ich riadok bloku ";

// Names a row of `tokens` (after its face letter or sign) that has more
// values than the form of block `kind` takes, appending the warning
// "riadok <n>: <kind> riadok ma viac hodnot, nez ich riadok bloku <kind>
// berie (<at most>): <count> [...]" (a contour row: "bod kontury"); true
// when it did.
bool past_form(QStringView kind, const std::vector<QStringView>& tokens, int line_no, QStringList& warnings);

// The figures of a row of a block the reader keeps as text (KA, KO, PU, PR)
// as the block's row form takes them: an optional face letter (returned in
// `face`), then every token a figure read whole (digits and a decimal point,
// never a comma; the first figure may carry the form's letters, the
// reference-edge letter of a point's x). None when a token is no figure or
// the row has fewer or more figures than its form. A PR row begins with its
// loop's sign ("+" or "-"), returned in `face`.
std::optional<std::vector<double>> raw_row_figures(QStringView kind, QStringView row, QString* face = nullptr);

// "31-33, 40": line numbers in order, runs of neighbours as ranges (the
// form the reader's warnings name rows in).
QString line_list(const std::vector<int>& nos);

// One line of the text with its 1-based line number (comment lines counted).
struct NumberedLine {
    int no = 0;
    QStringView text;
};

}  // namespace nc1
