#pragma once
// The blanks and digits of a text as its readers see them.

#include <QString>

namespace base::py {

// The text with each space separator other than the ASCII space (Unicode
// category Zs: the no-break space, U+2000..U+200A, the narrow no-break space
// U+202F, U+205F, U+3000 ...) written as the ASCII space: a blank the sheet
// shows is the one blank to every reading of its words.
QString spaces_as_blank(const QString& s);

// The text with each decimal digit of another script (Unicode category Nd:
// the full-width "０".."９", the Arabic-Indic, Devanagari ... digits) written
// as its ASCII digit: a figure or a mark the sheet writes in such digits
// ("９０５", "３x") is the same figure or mark to every reader, and to every
// name it is written under. Other number signs (superscripts "³", fractions
// "½", Roman numerals) stay as written.
QString digits_as_ascii(const QString& s);

}  // namespace base::py
