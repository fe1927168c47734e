#include <gtest/gtest.h>

#include <cmath>

#include "base/pytext.hpp"

namespace py = base::py;

namespace {

QString pytext_U(const char* s) { return QString::fromUtf8(s); }

TEST(PyText, ReprQuotesAndEscapesAsPython) {
    struct Case { QString in; QString out; } cases[] = {
        {pytext_U("abc"), pytext_U("'abc'")},
        {pytext_U("it's"), pytext_U("\"it's\"")},
        {pytext_U("both ' and \""), pytext_U("'both \\' and \"'")},
        {pytext_U("tab\tnl\ncr\r"), pytext_U("'tab\\tnl\\ncr\\r'")},
        {pytext_U("back\\slash"), pytext_U("'back\\\\slash'")},
        {QString(QChar(0x01)) + QChar(0x7f), pytext_U("'\\x01\\x7f'")},
        {QString(QChar(0xa0)), pytext_U("'\\xa0'")},
        {QString(QChar(0x200b)), pytext_U("'\\u200b'")},
        {pytext_U("čšž Ω"), pytext_U("'čšž Ω'")},
        {pytext_U("\xf0\x9f\x98\x80"), pytext_U("'\xf0\x9f\x98\x80'")},
        {QString(QChar(0xdc80)), pytext_U("'\\udc80'")},
        {QString(QChar(0xe000)), pytext_U("'\\ue000'")},
    };
    for (const auto& c : cases) EXPECT_EQ(py::repr(c.in), c.out) << c.out.toStdString();
    EXPECT_EQ(py::repr(QStringList{"it's"}), pytext_U("[\"it's\"]"));
    EXPECT_EQ(py::repr(QStringList{"a", "b"}), pytext_U("['a', 'b']"));
    EXPECT_EQ(py::repr(QStringList{}), pytext_U("[]"));
}

TEST(PyText, WhiteSpaceIsPythonsIsspace) {
    for (char32_t c : {U'\t', U'\n', U'\v', U'\f', U'\r', U'\x1c', U'\x1f', U' ', U'\x85', U'\xa0', U'\u1680',
                       U'\u2000', U'\u200a', U'\u2028', U'\u2029', U'\u202f', U'\u205f', U'\u3000'})
        EXPECT_TRUE(py::is_space(c)) << unsigned(c);
    for (char32_t c : {U'a', U'\x00', U'\x1b', U'\u200b', U'\u180e', U'\ufeff'})
        EXPECT_FALSE(py::is_space(c)) << unsigned(c);
    EXPECT_EQ(py::strip(pytext_U("\x1c \xc2\xa0 ab c\xe3\x80\x80\n")), pytext_U("ab c"));
    EXPECT_EQ(py::lstrip(pytext_U("  x ")), pytext_U("x "));
    EXPECT_EQ(py::rstrip(pytext_U("  x ")), pytext_U("  x"));
    EXPECT_EQ(py::strip(pytext_U("xxhixy"), pytext_U("xy")), pytext_U("hi"));
    EXPECT_EQ(py::split(pytext_U("  a \x1f b\u2003c  ")), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(py::split(pytext_U(" a b  c "), 1), (QStringList{"a", "b  c"}));
    EXPECT_EQ(py::split(pytext_U("")), QStringList{});
    EXPECT_EQ(py::split(pytext_U("a,,b,"), pytext_U(",")), (QStringList{"a", "", "b", ""}));
    EXPECT_EQ(py::split(pytext_U("a,b,c"), pytext_U(","), 1), (QStringList{"a", "b,c"}));
    EXPECT_EQ(py::rsplit(pytext_U("a,b,c"), pytext_U(","), 1), (QStringList{"a,b", "c"}));
    EXPECT_EQ(py::splitlines(pytext_U("a\r\nb\rc\x0b" "d\xe2\x80\xa8" "e\n")), (QStringList{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(py::splitlines(pytext_U("a\n\nb"), true), (QStringList{"a\n", "\n", "b"}));
}

TEST(PyText, CodePointLengthAndSlicing) {
    const QString s = pytext_U("a\xf0\x9f\x98\x80" "bč");  // a, U+1F600, b, č
    EXPECT_EQ(s.size(), 5);
    EXPECT_EQ(py::cp_len(s), 4);
    EXPECT_EQ(py::cp_slice(s, 1, 2), pytext_U("\xf0\x9f\x98\x80"));
    EXPECT_EQ(py::cp_slice(s, -2), pytext_U("bč"));
    EXPECT_EQ(py::cp_slice(s, std::nullopt, -1), pytext_U("a\xf0\x9f\x98\x80" "b"));
    EXPECT_EQ(py::cp_slice(s, 10), QString());
    EXPECT_EQ(py::cp_slice(s, -100, 100), s);
    EXPECT_EQ(py::cp_slice(s, 3, 1), QString());
    EXPECT_EQ(py::cp_at(s, -1), U'č');
    EXPECT_EQ(py::cp_at(s, 1), char32_t(0x1f600));
    EXPECT_THROW(py::cp_at(s, 4), std::runtime_error);
}

TEST(PyText, CaseMappingAndOrdering) {
    EXPECT_EQ(py::lower(pytext_U("ŽLTÝ KÔŇ")), pytext_U("žltý kôň"));
    EXPECT_EQ(py::upper(pytext_U("straße")), pytext_U("STRASSE"));
    EXPECT_EQ(py::lower(pytext_U("STRASSE")), pytext_U("strasse"));
    EXPECT_NE(py::lower(pytext_U("Straße")), py::lower(pytext_U("STRASSE")));  // lower is not folding
    EXPECT_EQ(py::casefold(pytext_U("Straße")), py::casefold(pytext_U("STRASSE")));
    EXPECT_EQ(py::lower(pytext_U("\u039f\u0394\u039f\u03a3")), pytext_U("\u03bf\u03b4\u03bf\u03c2"));  // final sigma as Python writes it
    EXPECT_EQ(py::lower(pytext_U("İ")), pytext_U("i\xcc\x87"));
    // Code-point order: U+1F600 (a surrogate pair) sorts after U+FFFD.
    EXPECT_TRUE(py::cp_less(QString(QChar(0xfffd)), pytext_U("\xf0\x9f\x98\x80")));
    EXPECT_TRUE(py::cp_less(pytext_U("a"), pytext_U("ab")));
    EXPECT_EQ(py::cp_compare(pytext_U("x"), pytext_U("x")), 0);
    EXPECT_TRUE(py::cp_less(pytext_U("Z"), pytext_U("a")));
}

TEST(PyText, CharacterClasses) {
    EXPECT_TRUE(py::is_decimal(pytext_U("0123")));
    EXPECT_TRUE(py::is_decimal(pytext_U("٣")));
    EXPECT_FALSE(py::is_decimal(pytext_U("")));
    EXPECT_FALSE(py::is_decimal(pytext_U("1.5")));
    EXPECT_TRUE(py::is_alpha(pytext_U("žlť")));
    EXPECT_FALSE(py::is_alpha(pytext_U("a1")));
    EXPECT_TRUE(py::is_alnum(pytext_U("a1½")));
}

TEST(PyText, FloatOfUnicodeText) {
    struct Case {
        QString text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {pytext_U("12.5"), 12.5},
        {pytext_U("\u00a0 -1e3\u2003"), -1000.0},
        {pytext_U("\u0661\u0662.\u0665"), 12.5},  // Arabic-Indic digits
        {pytext_U("1_000"), 1000.0},
        {pytext_U("1__0"), std::nullopt},
        {pytext_U("12,5"), std::nullopt},
        {pytext_U("\u00bd"), std::nullopt},  // a numeric character that is no decimal digit
        {pytext_U(""), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(py::parse_float(c.text), c.value) << c.text.toStdString();
    EXPECT_TRUE(std::isinf(*py::parse_float(pytext_U("-Infinity"))));
    EXPECT_EQ(py::parse_finite(pytext_U("inf")), std::nullopt);
    EXPECT_EQ(py::parse_finite(pytext_U("nan")), std::nullopt);
    EXPECT_EQ(py::parse_finite(QString(400, QLatin1Char('9'))), std::nullopt);
    EXPECT_EQ(py::parse_finite(pytext_U(" 7 ")), 7.0);
}

}  // namespace
