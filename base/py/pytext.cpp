#include "base/py/pytext.hpp"
#include "base/py/medzery.hpp"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/py/pynum.hpp"
#include "base/errors.hpp"

namespace base::py {
namespace {

// Iterates code points of a QString; lone surrogates are returned as they are.
template <typename F>
void for_each_cp(const QString& s, F&& f) {
    const qsizetype n = s.size();
    const QChar* d = s.constData();
    for (qsizetype i = 0; i < n;) {
        char16_t c = d[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(d[i + 1].unicode())) {
            f(QChar::surrogateToUcs4(c, d[i + 1].unicode()), i, qsizetype(2));
            i += 2;
        } else {
            f(char32_t(c), i, qsizetype(1));
            ++i;
        }
    }
}

void append_cp(QString& out, char32_t c) {
    if (c >= 0x10000) {
        out.append(QChar(QChar::highSurrogate(c)));
        out.append(QChar(QChar::lowSurrogate(c)));
    } else {
        out.append(QChar(char16_t(c)));
    }
}

// UTF-16 offsets of every code point, plus the end.
std::vector<qsizetype> cp_offsets(const QString& s) {
    std::vector<qsizetype> off;
    off.reserve(static_cast<size_t>(s.size()) + 1);
    for_each_cp(s, [&](char32_t, qsizetype i, qsizetype) { off.push_back(i); });
    off.push_back(s.size());
    return off;
}

bool in_set(char32_t c, const std::u32string& set) { return set.find(c) != std::u32string::npos; }

template <typename Pred>
QString strip_impl(const QString& s, bool left, bool right, Pred pred) {
    // Over UTF-16 units: a pair stands for one code point, a lone surrogate
    // for itself, without a copy of the text.
    const QChar* d = s.constData();
    const qsizetype n = s.size();
    auto cp_at_front = [&](qsizetype i, qsizetype& len) -> char32_t {
        const char16_t c = d[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(d[i + 1].unicode())) {
            len = 2;
            return QChar::surrogateToUcs4(c, d[i + 1].unicode());
        }
        len = 1;
        return c;
    };
    auto cp_at_back = [&](qsizetype e, qsizetype from, qsizetype& len) -> char32_t {
        const char16_t c = d[e - 1].unicode();
        if (QChar::isLowSurrogate(c) && e - 2 >= from && QChar::isHighSurrogate(d[e - 2].unicode())) {
            len = 2;
            return QChar::surrogateToUcs4(d[e - 2].unicode(), c);
        }
        len = 1;
        return c;
    };
    qsizetype b = 0, e = n, len = 0;
    if (left)
        while (b < e && pred(cp_at_front(b, len))) b += len;
    if (right)
        while (e > b && pred(cp_at_back(e, b, len))) e -= len;
    if (b == 0 && e == n) return s;
    return s.mid(b, e - b);
}

QString icu_case(const QString& s, int mode) {
    if (s.isEmpty()) return s;
    // Plain ASCII text maps letter by letter, as every mode maps it.
    const QChar* d = s.constData();
    qsizetype k = 0;
    const qsizetype n_all = s.size();
    while (k < n_all && d[k].unicode() < 0x80) ++k;
    if (k == n_all) {
        const bool up = mode == 1;
        qsizetype i = 0;
        for (; i < n_all; ++i) {
            const char16_t c = d[i].unicode();
            if (up ? (c >= u'a' && c <= u'z') : (c >= u'A' && c <= u'Z')) break;
        }
        if (i == n_all) return s;
        QString out = s;
        QChar* o = out.data();
        for (; i < n_all; ++i) {
            const char16_t c = o[i].unicode();
            if (up && c >= u'a' && c <= u'z') o[i] = QChar(char16_t(c - 32));
            else if (!up && c >= u'A' && c <= u'Z') o[i] = QChar(char16_t(c + 32));
        }
        return out;
    }
    std::vector<UChar> out(static_cast<size_t>(s.size()) * 3 + 8);
    UErrorCode err = U_ZERO_ERROR;
    const UChar* src = reinterpret_cast<const UChar*>(s.utf16());
    int32_t n = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        err = U_ZERO_ERROR;
        if (mode == 0) n = u_strToLower(out.data(), int32_t(out.size()), src, int32_t(s.size()), "", &err);
        else if (mode == 1) n = u_strToUpper(out.data(), int32_t(out.size()), src, int32_t(s.size()), "", &err);
        else n = u_strFoldCase(out.data(), int32_t(out.size()), src, int32_t(s.size()), U_FOLD_CASE_DEFAULT, &err);
        if (err == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(static_cast<size_t>(n) + 1);
            continue;
        }
        break;
    }
    if (U_FAILURE(err)) return s;
    return QString(reinterpret_cast<const QChar*>(out.data()), n);
}

}  // namespace

bool is_space(char32_t c) {
    if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0d) || (c >= 0x1c && c <= 0x1f);
    switch (c) {
    case 0x85: case 0xa0: case 0x1680: case 0x2028: case 0x2029: case 0x202f: case 0x205f: case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200a;
    }
}

bool is_printable(char32_t c) {
    if (c == ' ') return true;
    if (c < 0x20 || c == 0x7f) return false;
    if (c < 0x7f) return true;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Separator_Space:
        return false;
    default:
        return true;
    }
}

bool is_line_break(char32_t c) {
    return c == '\n' || c == '\r' || c == 0x0b || c == 0x0c || c == 0x1c || c == 0x1d || c == 0x1e ||
           c == 0x85 || c == 0x2028 || c == 0x2029;
}

QString drop_format_chars(const QString& s) {
    // Most texts hold none: no copy until the first one.
    bool ma = false;
    for_each_cp(s, [&](char32_t c, qsizetype, qsizetype) { ma = ma || QChar::category(c) == QChar::Other_Format; });
    if (!ma) return s;
    QString out;
    out.reserve(s.size());
    for_each_cp(s, [&](char32_t c, qsizetype i, qsizetype len) {
        if (QChar::category(c) != QChar::Other_Format) out.append(s.constData() + i, len);
    });
    return out;
}

QString digits_as_ascii(const QString& s) {
    bool ma = false;
    for_each_cp(s, [&](char32_t c, qsizetype, qsizetype) {
        ma = ma || (c >= 0x80 && QChar::category(c) == QChar::Number_DecimalDigit);
    });
    if (!ma) return s;
    QString out;
    out.reserve(s.size());
    for_each_cp(s, [&](char32_t c, qsizetype i, qsizetype len) {
        if (c >= 0x80 && QChar::category(c) == QChar::Number_DecimalDigit)
            out.append(QChar(u'0' + QChar::digitValue(c)));
        else
            out.append(s.constData() + i, len);
    });
    return out;
}

QString spaces_as_blank(const QString& s) {
    bool ma = false;
    for_each_cp(s, [&](char32_t c, qsizetype, qsizetype) {
        ma = ma || (c != U' ' && QChar::category(c) == QChar::Separator_Space);
    });
    if (!ma) return s;
    QString out;
    out.reserve(s.size());
    for_each_cp(s, [&](char32_t c, qsizetype i, qsizetype len) {
        if (c != U' ' && QChar::category(c) == QChar::Separator_Space) out.append(QLatin1Char(' '));
        else
            out.append(s.constData() + i, len);
    });
    return out;
}

QString strip(const QString& s) { return strip_impl(s, true, true, is_space); }
QString lstrip(const QString& s) { return strip_impl(s, true, false, is_space); }
QString rstrip(const QString& s) { return strip_impl(s, false, true, is_space); }

QString strip(const QString& s, const QString& chars) {
    auto set = to_u32(chars);
    return strip_impl(s, true, true, [&](char32_t c) { return in_set(c, set); });
}
QString lstrip(const QString& s, const QString& chars) {
    auto set = to_u32(chars);
    return strip_impl(s, true, false, [&](char32_t c) { return in_set(c, set); });
}
QString rstrip(const QString& s, const QString& chars) {
    auto set = to_u32(chars);
    return strip_impl(s, false, true, [&](char32_t c) { return in_set(c, set); });
}

QStringList split(const QString& s, int maxsplit) {
    QStringList out;
    std::u32string u = to_u32(s);
    size_t i = 0, n = u.size();
    int splits = 0;
    while (i < n) {
        while (i < n && is_space(u[i])) ++i;
        if (i >= n) break;
        if (maxsplit >= 0 && splits >= maxsplit) {
            size_t e = n;
            while (e > i && is_space(u[e - 1])) --e;
            out.append(from_u32(u.substr(i, e - i)));
            return out;
        }
        size_t j = i;
        while (j < n && !is_space(u[j])) ++j;
        out.append(from_u32(u.substr(i, j - i)));
        ++splits;
        i = j;
    }
    return out;
}

QStringList split(const QString& s, const QString& sep, int maxsplit) {
    if (sep.isEmpty()) throw ValueError(std::string("empty separator"));
    QStringList out;
    qsizetype start = 0;
    int splits = 0;
    for (;;) {
        if (maxsplit >= 0 && splits >= maxsplit) break;
        qsizetype pos = s.indexOf(sep, start);
        if (pos < 0) break;
        out.append(s.mid(start, pos - start));
        start = pos + sep.size();
        ++splits;
    }
    out.append(s.mid(start));
    return out;
}

QStringList rsplit(const QString& s, const QString& sep, int maxsplit) {
    if (maxsplit < 0) return split(s, sep, -1);
    if (sep.isEmpty()) throw ValueError(std::string("empty separator"));
    QStringList out;
    qsizetype end = s.size();
    int splits = 0;
    while (splits < maxsplit) {
        qsizetype from = end - sep.size();
        if (from < 0) break;
        qsizetype pos = s.lastIndexOf(sep, from);
        if (pos < 0) break;
        out.prepend(s.mid(pos + sep.size(), end - pos - sep.size()));
        end = pos;
        ++splits;
    }
    out.prepend(s.left(end));
    return out;
}

QStringList splitlines(const QString& s, bool keepends) {
    QStringList out;
    const qsizetype n = s.size();
    qsizetype start = 0, i = 0;
    while (i < n) {
        char16_t c = s[i].unicode();
        if (is_line_break(c)) {
            qsizetype eol = i;
            ++i;
            if (c == '\r' && i < n && s[i].unicode() == '\n') ++i;
            out.append(s.mid(start, (keepends ? i : eol) - start));
            start = i;
        } else {
            ++i;
        }
    }
    if (start < n) out.append(s.mid(start));
    return out;
}

qsizetype cp_len(const QString& s) {
    qsizetype n = 0;
    for_each_cp(s, [&](char32_t, qsizetype, qsizetype) { ++n; });
    return n;
}

std::u32string to_u32(const QString& s) {
    std::u32string out;
    out.reserve(static_cast<size_t>(s.size()));
    for_each_cp(s, [&](char32_t c, qsizetype, qsizetype) { out.push_back(c); });
    return out;
}

QString from_u32(const std::u32string& s) {
    QString out;
    out.reserve(static_cast<qsizetype>(s.size()));
    for (char32_t c : s) append_cp(out, c);
    return out;
}

QString cp_slice(const QString& s, std::optional<qsizetype> start, std::optional<qsizetype> stop) {
    auto off = cp_offsets(s);
    const qsizetype len = static_cast<qsizetype>(off.size()) - 1;
    auto norm = [len](std::optional<qsizetype> v, qsizetype dflt) {
        if (!v) return dflt;
        qsizetype x = *v;
        if (x < 0) x += len;
        if (x < 0) x = 0;
        if (x > len) x = len;
        return x;
    };
    qsizetype b = norm(start, 0), e = norm(stop, len);
    if (e <= b) return QString();
    return s.mid(off[static_cast<size_t>(b)], off[static_cast<size_t>(e)] - off[static_cast<size_t>(b)]);
}

char32_t cp_at(const QString& s, qsizetype i) {
    auto u = to_u32(s);
    const qsizetype len = static_cast<qsizetype>(u.size());
    if (i < 0) i += len;
    if (i < 0 || i >= len) throw IndexError(std::string("string index out of range"));
    return u[static_cast<size_t>(i)];
}

QString lower(const QString& s) { return icu_case(s, 0); }
QString upper(const QString& s) { return icu_case(s, 1); }
QString casefold(const QString& s) { return icu_case(s, 2); }

int cp_compare(const QString& a, const QString& b) {
    // UTF-16 order equals code-point order except where a surrogate meets a
    // unit in U+E000..U+FFFF; compare code points to be exact.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y) continue;
        auto key = [](char16_t c) -> uint32_t {
            // Surrogates sort above U+FFFF-range BMP units.
            if (c >= 0xd800 && c <= 0xdfff) return uint32_t(c) + 0x2000;
            if (c >= 0xe000) return uint32_t(c) - 0x800;
            return c;
        };
        return key(x) < key(y) ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

QString repr(const QString& s) {
    const bool has_single = s.contains(QLatin1Char('\''));
    const bool has_double = s.contains(QLatin1Char('"'));
    const QChar quote = (has_single && !has_double) ? QLatin1Char('"') : QLatin1Char('\'');
    QString out;
    out.reserve(s.size() + 2);
    out.append(quote);
    auto hex = [](uint32_t v, int width) {
        return QString::number(v, 16).rightJustified(width, QLatin1Char('0'));
    };
    for_each_cp(s, [&](char32_t c, qsizetype, qsizetype) {
        if (c == quote.unicode() || c == '\\') {
            out.append(QLatin1Char('\\'));
            append_cp(out, c);
        } else if (c == '\t') {
            out.append(QLatin1String("\\t"));
        } else if (c == '\n') {
            out.append(QLatin1String("\\n"));
        } else if (c == '\r') {
            out.append(QLatin1String("\\r"));
        } else if (c < 0x20 || c == 0x7f) {
            out.append(QLatin1String("\\x") + hex(c, 2));
        } else if (c < 0x7f) {
            out.append(QChar(char16_t(c)));
        } else if (!is_printable(c)) {
            if (c <= 0xff) out.append(QLatin1String("\\x") + hex(c, 2));
            else if (c <= 0xffff) out.append(QLatin1String("\\u") + hex(c, 4));
            else out.append(QLatin1String("\\U") + hex(c, 8));
        } else {
            append_cp(out, c);
        }
    });
    out.append(quote);
    return out;
}

QString escape_controls(const QString& s) {
    auto control = [](char16_t c) { return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f; };
    if (std::none_of(s.begin(), s.end(), [&](QChar c) { return control(c.unicode()); })) return s;
    QString out;
    out.reserve(s.size() + 8);
    for (QChar c : s) {
        if (control(c.unicode()))
            out.append(QLatin1String("\\x") + QString::number(c.unicode(), 16).rightJustified(2, QLatin1Char('0')));
        else
            out.append(c);
    }
    return out;
}

QString repr(const QStringList& list) {
    QString out = QStringLiteral("[");
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i) out.append(QLatin1String(", "));
        out.append(repr(list[i]));
    }
    out.append(QLatin1Char(']'));
    return out;
}

namespace {
template <typename Pred>
bool all_cp(const QString& s, Pred p) {
    if (s.isEmpty()) return false;
    bool ok = true;
    for_each_cp(s, [&](char32_t c, qsizetype, qsizetype) { ok = ok && p(c); });
    return ok;
}
bool alpha_cp(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
        return true;
    default:
        return false;
    }
}
bool numeric_cp(char32_t c) {
    return u_getIntPropertyValue(UChar32(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}
}  // namespace

bool is_decimal(const QString& s) {
    return all_cp(s, [](char32_t c) { return QChar::category(c) == QChar::Number_DecimalDigit; });
}
bool is_alpha(const QString& s) { return all_cp(s, alpha_cp); }
bool is_alnum(const QString& s) {
    return all_cp(s, [](char32_t c) { return alpha_cp(c) || numeric_cp(c); });
}

namespace {
// The text with white space as blanks and decimal digits of every script as
// ASCII digits; none when it holds another character outside ASCII.
std::optional<std::string> ascii_cisla(const QString& text) {
    std::string ascii;
    ascii.reserve(size_t(text.size()));
    for (char32_t c : to_u32(text)) {
        if (is_space(c)) {
            ascii.push_back(' ');
        } else if (c < 0x80) {
            ascii.push_back(char(c));
        } else if (QChar::isDigit(c)) {
            ascii.push_back(char('0' + QChar::digitValue(c)));
        } else {
            return std::nullopt;
        }
    }
    return ascii;
}
}  // namespace

std::optional<double> parse_float(const QString& text) {
    const std::optional<std::string> ascii = ascii_cisla(text);
    if (!ascii) return std::nullopt;
    return base::py::parse_float(std::string_view(*ascii));
}

std::optional<long long> parse_int(const QString& text) {
    const std::optional<std::string> ascii = ascii_cisla(text);
    if (!ascii) return std::nullopt;
    return base::py::parse_int(std::string_view(*ascii));
}

std::optional<double> parse_finite(const QString& text) {
    const std::optional<double> v = parse_float(text);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

}  // namespace base::py
