#include "base/py/pyview.hpp"

#include "base/py/pytext.hpp"

namespace base::py {

bool is_space_unit_slow(char16_t c) { return is_space(char32_t(c)); }

namespace {
// The line boundaries of str.splitlines, with a quick test for the common
// characters between U+001F and U+0084.
inline bool line_break_unit(char16_t c) {
    if (c > 0x1e && c < 0x85) return false;
    return is_line_break(c);
}
}  // namespace

QStringView lstrip_view(QStringView s) {
    qsizetype b = 0;
    const qsizetype n = s.size();
    while (b < n && is_space_unit(s[b].unicode())) ++b;
    return s.sliced(b);
}

QStringView rstrip_view(QStringView s) {
    qsizetype e = s.size();
    while (e > 0 && is_space_unit(s[e - 1].unicode())) --e;
    return s.first(e);
}

QStringView strip_view(QStringView s) { return rstrip_view(lstrip_view(s)); }

void split_view(QStringView s, std::vector<QStringView>& out) {
    out.clear();
    const qsizetype n = s.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && is_space_unit(s[i].unicode())) ++i;
        if (i >= n) break;
        qsizetype j = i;
        while (j < n && !is_space_unit(s[j].unicode())) ++j;
        out.push_back(s.sliced(i, j - i));
        i = j;
    }
}

void splitlines_view(QStringView s, std::vector<QStringView>& out, bool keepends) {
    out.clear();
    const qsizetype n = s.size();
    qsizetype start = 0, i = 0;
    while (i < n) {
        const char16_t c = s[i].unicode();
        if (line_break_unit(c)) {
            const qsizetype eol = i;
            ++i;
            if (c == '\r' && i < n && s[i].unicode() == '\n') ++i;
            out.push_back(s.sliced(start, (keepends ? i : eol) - start));
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n) out.push_back(s.sliced(start));
}

}  // namespace base::py
