#include <gtest/gtest.h>

#include <cmath>

#include "base/py/pytext.hpp"
#include "base/text.hpp"

namespace py = base::py;

namespace pytext_test {

namespace {

using namespace Qt::StringLiterals;

TEST(PyText, ReprQuotesAndEscapesAsPython) {
    struct Case { QString in; QString out; } cases[] = {
        {u"abc"_s, u"'abc'"_s},
        {u"it's"_s, u"\"it's\""_s},
        {u"both ' and \""_s, u"'both \\' and \"'"_s},
        {u"tab\tnl\ncr\r"_s, u"'tab\\tnl\\ncr\\r'"_s},
        {u"back\\slash"_s, u"'back\\\\slash'"_s},
        {QString(QChar(0x01)) + QChar(0x7f), base::to_q("'\\x01\\x7f'")},
        {QString(QChar(0xa0)), base::to_q("'\\xa0'")},
        {QString(QChar(0x200b)), u"'\\u200b'"_s},
        {u"čšž Ω"_s, u"'čšž Ω'"_s},
        {base::to_q("\xf0\x9f\x98\x80"), base::to_q("'\xf0\x9f\x98\x80'")},
        {QString(QChar(0xdc80)), u"'\\udc80'"_s},
        {QString(QChar(0xe000)), u"'\\ue000'"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(py::repr(c.in), c.out) << c.out.toStdString();
    EXPECT_EQ(py::repr(QStringList{"it's"}), u"[\"it's\"]"_s);
    EXPECT_EQ(py::repr(QStringList{"a", "b"}), u"['a', 'b']"_s);
    EXPECT_EQ(py::repr(QStringList{}), u"[]"_s);
}

// Control characters written out as repr writes them, the rest of the text
// (line breaks, tabs, letters of any script) as it is.
TEST(PyText, ControlCharactersWrittenOut) {
    const std::pair<QString, QString> cases[] = {
        {u"PL10*100"_s + QChar(0x00), u"PL10*100\\x00"_s},
        {u"a"_s + QChar(0x1b) + u"b"_s + QChar(0x7f), u"a\\x1bb\\x7f"_s},
        {u"tab\tnl\ncr\r čšž"_s, u"tab\tnl\ncr\r čšž"_s},
        {QString(), QString()},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(py::escape_controls(in), out) << out.toStdString();
}

TEST(PyText, FormatCharactersAreDropped) {
    // The characters of Unicode's category Cf (as Python's
    // unicodedata.category names them) go, a surrogate pair's among them;
    // white space, letters and a pair of another category stay.
    const std::pair<QString, QString> cases[] = {
        {QChar(0xFEFF) + u"Pos. 5"_s, u"Pos. 5"_s},
        {u"5"_s + QChar(0x200B) + QChar(0x200D) + QChar(0x2060) + QChar(0x00AD), u"5"_s},
        {u"a"_s + QChar(0x00A0) + u"b"_s, u"a"_s + QChar(0x00A0) + u"b"_s},
        {u"x"_s + QChar(0xDB40) + QChar(0xDC01) + u"y"_s, u"xy"_s},  // U+E0001, a tag character
        {u"x"_s + QChar(0xD83D) + QChar(0xDE00) + u"y"_s, u"x"_s + QChar(0xD83D) + QChar(0xDE00) + u"y"_s},  // U+1F600
        {QString(), QString()},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(py::drop_format_chars(in), out) << out.toStdString();
}

TEST(PyText, WhiteSpaceIsPythonsIsspace) {
    for (char32_t c : {U'\t', U'\n', U'\v', U'\f', U'\r', U'\x1c', U'\x1f', U' ', U'\x85', U'\xa0', U'\u1680',
                       U'\u2000', U'\u200a', U'\u2028', U'\u2029', U'\u202f', U'\u205f', U'\u3000'})
        EXPECT_TRUE(py::is_space(c)) << unsigned(c);
    for (char32_t c : {U'a', U'\x00', U'\x1b', U'\u200b', U'\u180e', U'\ufeff'})
        EXPECT_FALSE(py::is_space(c)) << unsigned(c);
    EXPECT_EQ(py::strip(base::to_q("\x1c \xc2\xa0 ab c\xe3\x80\x80\n")), u"ab c"_s);
    EXPECT_EQ(py::lstrip(u"  x "_s), u"x "_s);
    EXPECT_EQ(py::rstrip(u"  x "_s), u"  x"_s);
    EXPECT_EQ(py::strip(u"xxhixy"_s, u"xy"_s), u"hi"_s);
    EXPECT_EQ(py::split(base::to_q("  a \x1f b\u2003c  ")), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(py::split(u" a b  c "_s, 1), (QStringList{"a", "b  c"}));
    EXPECT_EQ(py::split(base::to_q("")), QStringList{});
    EXPECT_EQ(py::split(u"a,,b,"_s, u","_s), (QStringList{"a", "", "b", ""}));
    EXPECT_EQ(py::split(u"a,b,c"_s, u","_s, 1), (QStringList{"a", "b,c"}));
    EXPECT_EQ(py::rsplit(u"a,b,c"_s, u","_s, 1), (QStringList{"a,b", "c"}));
    EXPECT_EQ(py::splitlines(base::to_q("a\r\nb\rc\x0b" "d\xe2\x80\xa8" "e\n")), (QStringList{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(py::splitlines(u"a\n\nb"_s, true), (QStringList{"a\n", "\n", "b"}));
}

TEST(PyText, CodePointLengthAndSlicing) {
    const QString s = base::to_q("a\xf0\x9f\x98\x80" "bč");  // a, U+1F600, b, č
    EXPECT_EQ(s.size(), 5);
    EXPECT_EQ(py::cp_len(s), 4);
    EXPECT_EQ(py::cp_slice(s, 1, 2), base::to_q("\xf0\x9f\x98\x80"));
    EXPECT_EQ(py::cp_slice(s, -2), u"bč"_s);
    EXPECT_EQ(py::cp_slice(s, std::nullopt, -1), base::to_q("a\xf0\x9f\x98\x80" "b"));
    EXPECT_EQ(py::cp_slice(s, 10), QString());
    EXPECT_EQ(py::cp_slice(s, -100, 100), s);
    EXPECT_EQ(py::cp_slice(s, 3, 1), QString());
    EXPECT_EQ(py::cp_at(s, -1), U'č');
    EXPECT_EQ(py::cp_at(s, 1), char32_t(0x1f600));
    EXPECT_THROW(py::cp_at(s, 4), std::runtime_error);
}

TEST(PyText, CaseMappingAndOrdering) {
    EXPECT_EQ(py::lower(u"ŽLTÝ KÔŇ"_s), u"žltý kôň"_s);
    EXPECT_EQ(py::upper(u"straße"_s), u"STRASSE"_s);
    EXPECT_EQ(py::lower(u"STRASSE"_s), u"strasse"_s);
    EXPECT_NE(py::lower(u"Straße"_s), py::lower(u"STRASSE"_s));  // lower is not folding
    EXPECT_EQ(py::casefold(u"Straße"_s), py::casefold(u"STRASSE"_s));
    EXPECT_EQ(py::lower(u"\u039f\u0394\u039f\u03a3"_s), u"\u03bf\u03b4\u03bf\u03c2"_s);  // final sigma as Python writes it
    EXPECT_EQ(py::lower(u"İ"_s), base::to_q("i\xcc\x87"));
    // Code-point order: U+1F600 (a surrogate pair) sorts after U+FFFD.
    EXPECT_TRUE(py::cp_less(QString(QChar(0xfffd)), base::to_q("\xf0\x9f\x98\x80")));
    EXPECT_TRUE(py::cp_less(u"a"_s, u"ab"_s));
    EXPECT_EQ(py::cp_compare(u"x"_s, u"x"_s), 0);
    EXPECT_TRUE(py::cp_less(u"Z"_s, u"a"_s));
}

TEST(PyText, CharacterClasses) {
    EXPECT_TRUE(py::is_decimal(u"0123"_s));
    EXPECT_TRUE(py::is_decimal(u"٣"_s));
    EXPECT_FALSE(py::is_decimal(base::to_q("")));
    EXPECT_FALSE(py::is_decimal(u"1.5"_s));
    EXPECT_TRUE(py::is_alpha(u"žlť"_s));
    EXPECT_FALSE(py::is_alpha(u"a1"_s));
    EXPECT_TRUE(py::is_alnum(u"a1½"_s));
}

TEST(PyText, FloatOfUnicodeText) {
    struct Case {
        QString text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {u"12.5"_s, 12.5},
        {u"\u00a0 -1e3\u2003"_s, -1000.0},
        {u"\u0661\u0662.\u0665"_s, 12.5},  // Arabic-Indic digits
        {u"1_000"_s, 1000.0},
        {u"1__0"_s, std::nullopt},
        {u"12,5"_s, std::nullopt},
        {u"\u00bd"_s, std::nullopt},  // a numeric character that is no decimal digit
        {base::to_q(""), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(py::parse_float(c.text), c.value) << c.text.toStdString();
    EXPECT_TRUE(std::isinf(*py::parse_float(u"-Infinity"_s)));
    EXPECT_EQ(py::parse_finite(u"inf"_s), std::nullopt);
    EXPECT_EQ(py::parse_finite(u"nan"_s), std::nullopt);
    EXPECT_EQ(py::parse_finite(QString(400, QLatin1Char('9'))), std::nullopt);
    EXPECT_EQ(py::parse_finite(u" 7 "_s), 7.0);
}

}  // namespace

}  // namespace pytext_test
