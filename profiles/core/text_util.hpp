#pragma once
// Small text helpers shared by the section units: the Unicode notion of a
// decimal digit and of white space that the designation rules use, and number
// text read with Python's float() rules (any Unicode decimal digit counts).

#include <optional>
#include <string>

#include <QString>

namespace profiles::core::detail {

// Unicode category Nd (what a regular-expression \d matches).
bool je_cislica(char32_t c);

// Unicode white space (what a regular-expression \s matches).
bool je_medzera(char32_t c);

// float(text) for a number text: Unicode decimal digits are read by their
// value; nullopt when the text is no number or not finite.
std::optional<double> na_cislo(const QString& text);

// True for a number text whose value lies beyond the floating-point range
// (a dimension of 309 or more digits): a number, but one without a value.
bool je_mimo_rozsahu(const QString& text);

// Every run of white space replaced by one blank, leading and trailing white
// space removed.
QString zluc_medzery(const QString& text);

// An inch figure of a designation read whole: a whole number ("4"), a
// decimal one ("0.25", ".250", ",250"), a fraction ("1/2") or a whole number
// and a fraction ("1-1/2", "1 1/2"). A fraction is proper (1/2, not 3/2 or
// 2/2) over a denominator that is not 0; nullopt for any other text.
std::optional<double> palce(const QString& text);

// The inch fractions of a designation in the one form its readers take: a
// vulgar fraction as its digits ("½" as "1/2"), a whole number before one as
// its mixed number ("3½" as "3-1/2"), a fraction slash "⁄" between digits as
// "/", and a whole number and a proper fraction parted by blanks joined by
// a hyphen ("3 1/2" as "3-1/2"); other text unchanged. (Decomposed, "3½"
// would read as 31/2; with its blanks dropped, "3 1/2" as 31/2.)
QString zlomky_ascii(const QString& text);

// Whether a designation writes a figure as an inch fraction ("L4X4X1/2",
// "HSS5-1/2X3"): a "/" between digits in a name whose figures are also
// separated by x, × or *, or a whole number joined to a fraction by a
// hyphen. "RHS 100/50/5" uses the slash as its separator and has none.
bool ma_palcovy_zlomok(const QString& text);

}  // namespace profiles::core::detail
