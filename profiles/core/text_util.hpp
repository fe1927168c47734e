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

}  // namespace profiles::core::detail
