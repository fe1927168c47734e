#pragma once
// Allocation-free forms of the Python text rules of base/py/pytext.hpp for hot
// loops: strip, split on white space and splitlines over QStringView. The
// results are views into the caller's string, which must outlive them.
// Every character these rules look for (white space, line breaks) lies in the
// Basic Multilingual Plane, so working on UTF-16 units gives exactly the
// results of the code-point functions of base/py/pytext.hpp.

#include <vector>

#include <QStringView>

namespace base::py {

bool is_space_unit_slow(char16_t c);
// str.isspace for one UTF-16 unit (a surrogate is never white space).
inline bool is_space_unit(char16_t c) {
    if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0d) || (c >= 0x1c && c <= 0x1f);
    if (c < 0x85) return false;
    return is_space_unit_slow(c);
}

QStringView strip_view(QStringView s);
QStringView lstrip_view(QStringView s);
QStringView rstrip_view(QStringView s);

// str.split() without a separator; the pieces are appended to `out`
// (which is cleared first).
void split_view(QStringView s, std::vector<QStringView>& out);

// str.splitlines(keepends); pieces appended to `out`, which is cleared
// first. With `keepends` every piece keeps its own line break (CR LF counts
// as one), so the pieces concatenate back to `s`.
void splitlines_view(QStringView s, std::vector<QStringView>& out, bool keepends = false);

}  // namespace base::py
