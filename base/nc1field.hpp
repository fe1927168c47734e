#pragma once
// Number fields and header texts of written NC1 files, shared by every NC1
// writer of the program so that their rows cannot drift apart.
//
// - nc1_field(v, w, d, suf): v with d decimals (ties to even on the stored
//   double), right-aligned to w characters and never cut, suf glued on. A
//   magnitude below half a unit of the last decimal is written as 0, so no
//   "-0.00" appears.
// - nc1_fixed(v, w, d): the same without the zero guard ("%{w}.{d}f"), so
//   -0.0001 gives "-0.000".
// - nc1_header_text(s): s folded to plain ASCII (ascii_text), every control
//   character (below 0x20, and 0x7F) a blank, so that a header value can
//   neither add nor shift lines.
// A value that is not finite is refused with ValueError: no row may carry
// "nan" or "inf".

#include <QString>

namespace base {

QString nc1_field(double v, int w = 10, int d = 2, const QString& suf = {});
QString nc1_fixed(double v, int w, int d);
QString nc1_header_text(const QString& s);

}  // namespace base
