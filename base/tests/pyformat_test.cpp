#include <gtest/gtest.h>

#include "base/errors.hpp"
#include "base/pyformat.hpp"

namespace py = base::py;
using py::Value;

namespace {

QString pyformat_U(const char* s) { return QString::fromUtf8(s); }

TEST(PyFormat, PercentOperator) {
    struct Case { const char* fmt; py::ValueList args; const char* out; } cases[] = {
        {"Hlavicka: dlzka <= 0 (%g)", {-0.0}, "Hlavicka: dlzka <= 0 (-0)"},
        {"pocet kusov %r", {" 2x "}, "pocet kusov ' 2x '"},
        {"%s|%r", {QStringList{"it's"}, QStringList{"a"}}, "[\"it's\"]|['a']"},
        {"%d ks", {2.9}, "2 ks"},
        {"%5.1f|%-5d|%05d|%+d", {2.25, 3, -42, 7}, "  2.2|3    |-0042|+7"},
        {"%.3f %e %.2e", {2.0005, 12345.678, 0.0}, "2.001 1.234568e+04 0.00e+00"},
        {"%s %s %s %s", {nullptr, true, 1.0, 10}, "None True 1.0 10"},
        {"100%% %x %X %o", {255, 255, 8}, "100% ff FF 10"},
        {"%*d|%-*s|", {4, 7, 3, "a"}, "   7|a  |"},
        {"%.2s", {"abc"}, "ab"},
    };
    EXPECT_EQ(py::percent("%s", {Value::tuple({Value::tuple({1, "a"})})}), pyformat_U("(1, 'a')"));
    for (const auto& c : cases) EXPECT_EQ(py::percent(pyformat_U(c.fmt), c.args), pyformat_U(c.out)) << c.fmt;
    // A lone tuple is the argument list: "%s" % (1, 'a') has one argument too many.
    EXPECT_THROW(py::percent("%s", {Value::tuple({1, "a"})}), base::ValueError);
    EXPECT_THROW(py::percent("%s %s", {1}), base::ValueError);
    EXPECT_THROW(py::percent("%s", {1, 2}), base::ValueError);
    EXPECT_THROW(py::percent("%d", {"x"}), base::ValueError);
    EXPECT_THROW(py::percent("%q", {1}), base::ValueError);
}

TEST(PyFormat, StrAndReprOfValues) {
    EXPECT_EQ(py::str(Value::list({1, 2.5, "x", nullptr, false})), pyformat_U("[1, 2.5, 'x', None, False]"));
    EXPECT_EQ(py::repr(Value::tuple({1})), pyformat_U("(1,)"));
    EXPECT_EQ(py::repr(Value::tuple({})), pyformat_U("()"));
    EXPECT_EQ(py::repr(Value(pyformat_U("a'b"))), pyformat_U("\"a'b\""));
    EXPECT_EQ(py::str(Value(0.1 + 0.2)), pyformat_U("0.30000000000000004"));
}

TEST(PyFormat, FormatSpecifications) {
    struct Case { Value v; const char* spec; const char* out; } cases[] = {
        {2.675, ".2f", "2.67"}, {12.25, ".1f", "12.2"}, {1234567.891, ",.2f", "1,234,567.89"},
        {1234567, ",", "1,234,567"}, {1234567, "_", "1_234_567"}, {-5, "05d", "-0005"}, {3.0, "", "3.0"},
        {3.0, "g", "3"}, {1e16, "", "1e+16"}, {2.5, ".3", "2.5"}, {3.0, ".3", "3.0"}, {0.25, ".0%", "25%"},
        {"ab", ">5", "   ab"}, {"ab", "*^6", "**ab**"}, {"ab", "<4", "ab  "}, {7, ">3", "  7"},
        {-2.5, "=+8.2f", "-   2.50"}, {2.5, "+.1f", "+2.5"}, {255, "#x", "0xff"}, {"abc", ".2", "ab"},
        {-0.0, ".1f", "-0.0"}, {1.23456e-7, ".3g", "1.23e-07"}, {12.0, "e", "1.200000e+01"}, {true, "", "True"},
    };
    for (const auto& c : cases) EXPECT_EQ(py::format(c.v, c.spec), pyformat_U(c.out)) << c.spec << " -> " << c.out;
    EXPECT_THROW(py::format(Value(1.5), "d"), base::ValueError);
    EXPECT_THROW(py::format(Value("x"), "d"), base::ValueError);
    EXPECT_THROW(py::format(Value(1), ".q"), base::ValueError);
}

// Integers beyond 64 bits (a spreadsheet cell of 21 digits) keep their exact
// digits; the oracle is Python's own str(), repr(), % and format().
TEST(PyFormat, IntegersBeyondSixtyFourBits) {
    const Value big = Value::integer(pyformat_U("100000000000000000000"));
    const Value neg = Value::integer(pyformat_U("-000100000000000000000000"));
    ASSERT_TRUE(big.is_big_int());
    EXPECT_EQ(big.kind, Value::Kind::Int);
    EXPECT_EQ(py::str(big), pyformat_U("100000000000000000000"));
    EXPECT_EQ(py::repr(neg), pyformat_U("-100000000000000000000"));
    EXPECT_EQ(py::repr(Value::list({big, 1})), pyformat_U("[100000000000000000000, 1]"));
    EXPECT_EQ(big.f, 1e20);
    EXPECT_EQ(py::format(big, ","), pyformat_U("100,000,000,000,000,000,000"));
    EXPECT_EQ(py::format(big, ".3g"), pyformat_U("1e+20"));
    EXPECT_EQ(py::percent("%25d|%.3d", {big, neg}), pyformat_U("    100000000000000000000|-100000000000000000000"));
    EXPECT_EQ(py::percent("%e", {Value::integer(pyformat_U("18446744073709551616"))}), pyformat_U("1.844674e+19"));
    EXPECT_THROW(py::percent("%x", {big}), base::ValueError);
    // Within 64 bits the value is a plain integer, at both ends of the range.
    struct Case { const char* digits; bool big; const char* str; } cases[] = {
        {"0042", false, "42"}, {"-0", false, "0"}, {"9223372036854775807", false, "9223372036854775807"},
        {"-9223372036854775808", false, "-9223372036854775808"}, {"9223372036854775808", true, "9223372036854775808"},
    };
    for (const auto& c : cases) {
        const Value v = Value::integer(pyformat_U(c.digits));
        EXPECT_EQ(v.is_big_int(), c.big) << c.digits;
        EXPECT_EQ(py::str(v), pyformat_U(c.str)) << c.digits;
    }
    EXPECT_EQ(Value::integer(pyformat_U("9223372036854775808")).f, 9.223372036854776e+18);
    for (const char* bad : {"", "-", "1.0", "12a", " 1"}) EXPECT_THROW(Value::integer(pyformat_U(bad)), base::ValueError) << bad;
}

}  // namespace
