#pragma once
// Folding of any text to plain ASCII for files that other programs read
// (NC1 headers, part marks, the converters' written texts): compatibility
// decomposition (NFKD); then the typographic signs of separation become the
// ASCII sign they stand for (the dashes and the minus sign "-", the
// fraction and division slashes "/", the multiplication sign "x", the
// middle dots ".", the ratio sign ":", the typographic quotes and primes
// "'" and '"'); then every combining mark and every other code point from
// 128 up is dropped. "Šťúr" gives "Stur", "12–3" gives "12-3", "ﬁ½" gives
// "fi1/2", "200×300" gives "200x300"; "Ø" and "ß", which stand for nothing
// ASCII, disappear.

#include <QString>

namespace base {

QString ascii_fold(const QString& text);

// The characters of the text that ascii_fold drops whole: neither they nor
// their decomposition leave anything ASCII ("Ø", "ß", "€", a zero-width
// space), each once in the order met; empty where the fold keeps a trace of
// every character ("Ž" gives "Z", "–" gives "-"). A text that must survive
// the fold as itself (a part mark) is named where this is not empty.
QString ascii_dropped(const QString& text);

// Compatibility decomposition (NFKD) with every combining mark (canonical
// combining class other than 0) dropped; other characters stay, so "Nosník"
// gives "Nosnik" and "ß" stays "ß". ascii_fold is this without the
// characters from 128 up.
QString drop_marks(const QString& text);

// The text with every code point from 128 up replaced by one `replacement`
// (a character outside the BMP counts once), as encoding to ASCII with
// errors="replace" does: for consoles that cannot show the text.
QString ascii_replace(const QString& text, QChar replacement = u'?');

}  // namespace base
