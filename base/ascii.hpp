#pragma once
// Folding of any text to plain ASCII for files that other programs read
// (NC1 headers, the converters' written texts): compatibility decomposition
// (NFKD), then every combining mark and every code point from 128 up is
// dropped. "Šťúr" gives "Stur", "ﬁ½" gives "fi12" (the fraction slash goes),
// "Ø" and "ß", which decompose to nothing ASCII, disappear.

#include <QString>

namespace base {

QString ascii_fold(const QString& text);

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
