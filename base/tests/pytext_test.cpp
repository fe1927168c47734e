#include <gtest/gtest.h>

#include <cmath>

#include "base/pytext.hpp"

namespace py = base::py;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

TEST(PyText, ReprQuotesAndEscapesAsPython) {
    struct Case { QString in; QString out; } cases[] = {
        {U("abc"), U("'abc'")},
        {U("it's"), U("\"it's\"")},
        {U("both ' and \""), U("'both \\' and \"'")},
        {U("tab\tnl\ncr\r"), U("'tab\\tnl\\ncr\\r'")},
        {U("back\\slash"), U("'back\\\\slash'")},
        {QString(QChar(0x01)) + QChar(0x7f), U("'\\x01\\x7f'")},
        {QString(QChar(0xa0)), U("'\\xa0'")},
        {QString(QChar(0x200b)), U("'\\u200b'")},
        {U("čšž Ω"), U("'čšž Ω'")},
        {U("\xf0\x9f\x98\x80"), U("'\xf0\x9f\x98\x80'")},
        {QString(QChar(0xdc80)), U("'\\udc80'")},
        {QString(QChar(0xe000)), U("'\\ue000'")},
    };
    for (const auto& c : cases) EXPECT_EQ(py::repr(c.in), c.out) << c.out.toStdString();
    EXPECT_EQ(py::repr(QStringList{"it's"}), U("[\"it's\"]"));
    EXPECT_EQ(py::repr(QStringList{"a", "b"}), U("['a', 'b']"));
    EXPECT_EQ(py::repr(QStringList{}), U("[]"));
}

TEST(PyText, WhiteSpaceIsPythonsIsspace) {
    for (char32_t c : {U'\t', U'\n', U'\v', U'\f', U'\r', U'\x1c', U'\x1f', U' ', U'\x85', U'\xa0', U'\u1680',
                       U'\u2000', U'\u200a', U'\u2028', U'\u2029', U'\u202f', U'\u205f', U'\u3000'})
        EXPECT_TRUE(py::is_space(c)) << unsigned(c);
    for (char32_t c : {U'a', U'\x00', U'\x1b', U'\u200b', U'\u180e', U'\ufeff'})
        EXPECT_FALSE(py::is_space(c)) << unsigned(c);
    EXPECT_EQ(py::strip(U("\x1c \xc2\xa0 ab c\xe3\x80\x80\n")), U("ab c"));
    EXPECT_EQ(py::lstrip(U("  x ")), U("x "));
    EXPECT_EQ(py::rstrip(U("  x ")), U("  x"));
    EXPECT_EQ(py::strip(U("xxhixy"), U("xy")), U("hi"));
    EXPECT_EQ(py::split(U("  a \x1f b\u2003c  ")), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(py::split(U(" a b  c "), 1), (QStringList{"a", "b  c"}));
    EXPECT_EQ(py::split(U("")), QStringList{});
    EXPECT_EQ(py::split(U("a,,b,"), U(",")), (QStringList{"a", "", "b", ""}));
    EXPECT_EQ(py::split(U("a,b,c"), U(","), 1), (QStringList{"a", "b,c"}));
    EXPECT_EQ(py::rsplit(U("a,b,c"), U(","), 1), (QStringList{"a,b", "c"}));
    EXPECT_EQ(py::splitlines(U("a\r\nb\rc\x0b" "d\xe2\x80\xa8" "e\n")), (QStringList{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(py::splitlines(U("a\n\nb"), true), (QStringList{"a\n", "\n", "b"}));
}

TEST(PyText, CodePointLengthAndSlicing) {
    const QString s = U("a\xf0\x9f\x98\x80" "bč");  // a, U+1F600, b, č
    EXPECT_EQ(s.size(), 5);
    EXPECT_EQ(py::cp_len(s), 4);
    EXPECT_EQ(py::cp_slice(s, 1, 2), U("\xf0\x9f\x98\x80"));
    EXPECT_EQ(py::cp_slice(s, -2), U("bč"));
    EXPECT_EQ(py::cp_slice(s, std::nullopt, -1), U("a\xf0\x9f\x98\x80" "b"));
    EXPECT_EQ(py::cp_slice(s, 10), QString());
    EXPECT_EQ(py::cp_slice(s, -100, 100), s);
    EXPECT_EQ(py::cp_slice(s, 3, 1), QString());
    EXPECT_EQ(py::cp_at(s, -1), U'č');
    EXPECT_EQ(py::cp_at(s, 1), char32_t(0x1f600));
    EXPECT_THROW(py::cp_at(s, 4), std::runtime_error);
}

TEST(PyText, CaseMappingAndOrdering) {
    EXPECT_EQ(py::lower(U("ŽLTÝ KÔŇ")), U("žltý kôň"));
    EXPECT_EQ(py::upper(U("straße")), U("STRASSE"));
    EXPECT_EQ(py::lower(U("STRASSE")), U("strasse"));
    EXPECT_NE(py::lower(U("Straße")), py::lower(U("STRASSE")));  // lower is not folding
    EXPECT_EQ(py::casefold(U("Straße")), py::casefold(U("STRASSE")));
    EXPECT_EQ(py::lower(U("\u039f\u0394\u039f\u03a3")), U("\u03bf\u03b4\u03bf\u03c2"));  // final sigma as Python writes it
    EXPECT_EQ(py::lower(U("İ")), U("i\xcc\x87"));
    // Code-point order: U+1F600 (a surrogate pair) sorts after U+FFFD.
    EXPECT_TRUE(py::cp_less(QString(QChar(0xfffd)), U("\xf0\x9f\x98\x80")));
    EXPECT_TRUE(py::cp_less(U("a"), U("ab")));
    EXPECT_EQ(py::cp_compare(U("x"), U("x")), 0);
    EXPECT_TRUE(py::cp_less(U("Z"), U("a")));
}

TEST(PyText, CharacterClasses) {
    EXPECT_TRUE(py::is_decimal(U("0123")));
    EXPECT_TRUE(py::is_decimal(U("٣")));
    EXPECT_FALSE(py::is_decimal(U("")));
    EXPECT_FALSE(py::is_decimal(U("1.5")));
    EXPECT_TRUE(py::is_alpha(U("žlť")));
    EXPECT_FALSE(py::is_alpha(U("a1")));
    EXPECT_TRUE(py::is_alnum(U("a1½")));
}

TEST(PyText, FloatOfUnicodeText) {
    struct Case {
        QString text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {U("12.5"), 12.5},
        {U("\u00a0 -1e3\u2003"), -1000.0},
        {U("\u0661\u0662.\u0665"), 12.5},  // Arabic-Indic digits
        {U("1_000"), 1000.0},
        {U("1__0"), std::nullopt},
        {U("12,5"), std::nullopt},
        {U("\u00bd"), std::nullopt},  // a numeric character that is no decimal digit
        {U(""), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(py::parse_float(c.text), c.value) << c.text.toStdString();
    EXPECT_TRUE(std::isinf(*py::parse_float(U("-Infinity"))));
    EXPECT_EQ(py::parse_finite(U("inf")), std::nullopt);
    EXPECT_EQ(py::parse_finite(U("nan")), std::nullopt);
    EXPECT_EQ(py::parse_finite(QString(400, QLatin1Char('9'))), std::nullopt);
    EXPECT_EQ(py::parse_finite(U(" 7 ")), 7.0);
}

}  // namespace
