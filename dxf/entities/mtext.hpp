#pragma once
// MTEXT content without its inline formatting codes.

#include <QString>

namespace dxf::entities {

// The plain text of MTEXT content: paragraph breaks \P become "\n", \~ a
// no-break space, the escaped characters \\ \{ \} stay as characters, the
// braces of groups go, formatting commands (\A1; \C3; \fArial|b0; \H2.5x;
// \L \l \O \o \K \k \X ...) go, a stacked text \Sa^b; keeps its content
// "a^b" (so "\S1/2;" gives "1/2"), the control codes %%c %%d %%p become Ø
// ° ±, a tab becomes `tabsize` spaces, and format characters that draw
// nothing (U+FEFF, zero-width spaces, see base::py::drop_format_chars) go.
QString plain_mtext(const QString& content, int tabsize = 4);

// The height the first character an MTEXT draws stands at: the height code
// that stands before it ("\H5;" 5, "\H2x;" twice `char_height`, in a group
// of braces too), `char_height` where none does. A code that is no number
// above 0 leaves the height before it.
double mtext_first_height(const QString& content, double char_height);

// The plain text of TEXT, ATTRIB or ATTDEF content: its control codes
// resolved (%%c Ø, %%d °, %%p ±, %%% %, %%nnn the character nnn; the
// underline, overline and strike-through toggles %%u, %%o, %%k go) and the
// format characters that draw nothing dropped.
QString plain_text_codes(const QString& content);

}  // namespace dxf::entities
