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
// only stored in the part.
Part parse_text(const QString& text, const QString& path = QString());

// Reads only the header of a file (at most the 24 rows after ST), without
// warnings. Lines end only at LF, CR and CR LF here. Throws base::IOError as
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

// One line of the text with its 1-based line number (comment lines counted).
struct NumberedLine {
    int no = 0;
    QStringView text;
};

}  // namespace nc1
