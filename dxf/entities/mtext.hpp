#pragma once
// MTEXT content without its inline formatting codes.

#include <QString>

namespace dxf::entities {

// The plain text of MTEXT content: paragraph breaks \P become "\n", \~ a
// no-break space, the escaped characters \\ \{ \} stay as characters, the
// braces of groups go, formatting commands (\A1; \C3; \fArial|b0; \H2.5x;
// \L \l \O \o \K \k \X ...) go, a stacked text \Sa^b; keeps its content
// "a^b" (so "\S1/2;" gives "1/2"), the control codes %%c %%d %%p become Ø
// ° ±, and a tab becomes `tabsize` spaces.
QString plain_mtext(const QString& content, int tabsize = 4);

}  // namespace dxf::entities
