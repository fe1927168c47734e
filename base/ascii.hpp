#pragma once
// Folding of any text to plain ASCII for files that other programs read
// (NC1 headers, the converters' written texts): compatibility decomposition
// (NFKD), then every combining mark and every code point from 128 up is
// dropped. "Šťúr" gives "Stur", "ﬁ½" gives "fi12" (the fraction slash goes),
// "Ø" and "ß", which decompose to nothing ASCII, disappear.

#include <QString>

namespace base {

QString ascii_fold(const QString& text);

}  // namespace base
