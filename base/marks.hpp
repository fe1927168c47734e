#pragma once
// Part marks: texts folded to plain ASCII and made safe as file names. The
// 3D page and the model converters name parts with the same rule, so both
// call these.

#include <QString>

namespace base {

// The text folded to plain ASCII (base::ascii_fold): compatibility
// decomposition (NFKD), then only characters below U+0080 are kept, which
// leaves out every combining mark ("Čelo" -> "Celo", "ﬁ" -> "fi", "½" ->
// "12"; "Ø", "×" and "–" vanish).
QString ascii_text(const QString& s);

// The part mark of a name: ASCII-folded and trimmed of white space (codes 9
// to 13, 28 to 32); runs of \ / : * ? " < > | and white space become one
// "_"; characters other than letters, digits and "_.+-" are dropped; "_"
// and "." are trimmed from both ends; the first `limit` characters are kept
// (a cut mark may end in "_" or "."); an empty result is "part".
QString clean_mark(const QString& s, int limit = 20);

}  // namespace base
