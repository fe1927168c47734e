#pragma once
// Text operations with the semantics of Python's str, over QString: code-point
// length and slicing (QString is UTF-16), Python's notion of white space,
// full Unicode case mapping and folding, repr-style quoting, code-point
// ordering, and the line breaks of str.splitlines.

#include <optional>
#include <string>

#include <QString>
#include <QStringList>

namespace base::py {

// str.isspace for one code point: ASCII tab..CR, U+001C..U+001F, space,
// U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F,
// U+3000.
bool is_space(char32_t c);
// str.isprintable for one code point (not Cc, Cf, Cs, Co, Cn, Zl, Zp, and no
// Zs but the ASCII space).
bool is_printable(char32_t c);
// Line boundaries of str.splitlines: \n \r \v \f \x1c \x1d \x1e \x85
// \u2028 \u2029 (\r\n counts as one).
bool is_line_break(char32_t c);

QString strip(const QString& s);
QString lstrip(const QString& s);
QString rstrip(const QString& s);
// strip(chars): removes any of the given code points from both ends.
QString strip(const QString& s, const QString& chars);
QString lstrip(const QString& s, const QString& chars);
QString rstrip(const QString& s, const QString& chars);

// str.split() without a separator: runs of white space separate, no empty
// pieces. maxsplit < 0 means no limit.
QStringList split(const QString& s, int maxsplit = -1);
// str.split(sep): empty pieces are kept; sep must not be empty.
QStringList split(const QString& s, const QString& sep, int maxsplit = -1);
// str.rsplit(sep, maxsplit).
QStringList rsplit(const QString& s, const QString& sep, int maxsplit = -1);
// str.splitlines(keepends).
QStringList splitlines(const QString& s, bool keepends = false);

// Number of code points (a surrogate pair counts once, a lone surrogate once).
qsizetype cp_len(const QString& s);
std::u32string to_u32(const QString& s);
QString from_u32(const std::u32string& s);
// s[start:stop] in code points with Python's index rules (negative indices
// count from the end, out-of-range bounds are clamped).
QString cp_slice(const QString& s, std::optional<qsizetype> start, std::optional<qsizetype> stop = std::nullopt);
// s[i] with Python's negative index; throws base::Error (IndexError) when
// out of range.
char32_t cp_at(const QString& s, qsizetype i);

// str.lower / str.upper (full Unicode mappings, final sigma included) and
// str.casefold.
QString lower(const QString& s);
QString upper(const QString& s);
QString casefold(const QString& s);

// The text without its format characters (Unicode category Cf: the byte-order
// mark U+FEFF, zero-width spaces and joiners U+200B..U+200D, the word joiner
// U+2060, the soft hyphen U+00AD, the direction marks ...): they draw nothing,
// so a text read for its words reads as it is seen.
QString drop_format_chars(const QString& s);

// Comparison of code-point sequences as Python orders str.
int cp_compare(const QString& a, const QString& b);
inline bool cp_less(const QString& a, const QString& b) { return cp_compare(a, b) < 0; }

// repr(s): 'abc', "it's", with \\, \n, \r, \t, \xhh, \uhhhh and \Uhhhhhhhh
// escapes as Python writes them.
QString repr(const QString& s);
// repr of a list of str: ['a', "it's"].
QString repr(const QStringList& list);
// The text with its control characters (below U+0020 but tab, line feed and
// carriage return, and U+007F) written as repr writes them ("\x00",
// "\x1b"), everything else as it is: a text that a C string, a console line
// or a workbook cell shows whole.
QString escape_controls(const QString& s);

// str.isdigit / str.isdecimal / str.isalpha / str.isalnum over a whole
// string (false for an empty one).
bool is_decimal(const QString& s);
bool is_alpha(const QString& s);
bool is_alnum(const QString& s);

// float(text) over Unicode text: white space of any kind around the number
// and decimal digits of any script (Nd), otherwise the grammar of
// parse_float in base/py/pynum.hpp. nullopt when the text is no number.
std::optional<double> parse_float(const QString& text);
// parse_float restricted to finite results ("inf", "nan" and numbers beyond
// the double range are no number).
std::optional<double> parse_finite(const QString& text);
// int(text) over Unicode text: white space of any kind around the number and
// decimal digits of any script (Nd), otherwise the grammar of parse_int in
// base/py/pynum.hpp. nullopt when the text is no integer or lies outside the
// 64-bit range.
std::optional<long long> parse_int(const QString& text);

}  // namespace base::py
