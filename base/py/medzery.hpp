#pragma once
// The blanks of a text as its readers see them.

#include <QString>

namespace base::py {

// The text with each space separator other than the ASCII space (Unicode
// category Zs: the no-break space, U+2000..U+200A, the narrow no-break space
// U+202F, U+205F, U+3000 ...) written as the ASCII space: a blank the sheet
// shows is the one blank to every reading of its words.
QString spaces_as_blank(const QString& s);

}  // namespace base::py
