#include <gtest/gtest.h>

#include "base/errors.hpp"
#include "base/py/pyformat.hpp"
#include "base/text.hpp"

namespace py = base::py;
using py::Value;

namespace pyformat_test {

namespace {

using namespace Qt::StringLiterals;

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
    EXPECT_EQ(py::percent("%s", {Value::tuple({Value::tuple({1, "a"})})}), u"(1, 'a')"_s);
    for (const auto& c : cases) EXPECT_EQ(py::percent(base::to_q(c.fmt), c.args), base::to_q(c.out)) << c.fmt;
    // A lone tuple is the argument list: "%s" % (1, 'a') has one argument too many.
    EXPECT_THROW(py::percent("%s", {Value::tuple({1, "a"})}), base::ValueError);
    EXPECT_THROW(py::percent("%s %s", {1}), base::ValueError);
    EXPECT_THROW(py::percent("%s", {1, 2}), base::ValueError);
    EXPECT_THROW(py::percent("%d", {"x"}), base::ValueError);
    EXPECT_THROW(py::percent("%q", {1}), base::ValueError);
}

TEST(PyFormat, StrAndReprOfValues) {
    EXPECT_EQ(py::str(Value::list({1, 2.5, "x", nullptr, false})), u"[1, 2.5, 'x', None, False]"_s);
    EXPECT_EQ(py::repr(Value::tuple({1})), u"(1,)"_s);
    EXPECT_EQ(py::repr(Value::tuple({})), u"()"_s);
    EXPECT_EQ(py::repr(Value(u"a'b"_s)), u"\"a'b\""_s);
    EXPECT_EQ(py::str(Value(0.1 + 0.2)), u"0.30000000000000004"_s);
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
    for (const auto& c : cases) EXPECT_EQ(py::format(c.v, c.spec), base::to_q(c.out)) << c.spec << " -> " << c.out;
    EXPECT_THROW(py::format(Value(1.5), "d"), base::ValueError);
    EXPECT_THROW(py::format(Value("x"), "d"), base::ValueError);
    EXPECT_THROW(py::format(Value(1), ".q"), base::ValueError);
}

// Integers beyond 64 bits (a spreadsheet cell of 21 digits) keep their exact
// digits; the oracle is Python's own str(), repr(), % and format().
TEST(PyFormat, IntegersBeyondSixtyFourBits) {
    const Value big = Value::integer(u"100000000000000000000"_s);
    const Value neg = Value::integer(u"-000100000000000000000000"_s);
    ASSERT_TRUE(big.is_big_int());
    EXPECT_EQ(big.kind, Value::Kind::Int);
    EXPECT_EQ(py::str(big), u"100000000000000000000"_s);
    EXPECT_EQ(py::repr(neg), u"-100000000000000000000"_s);
    EXPECT_EQ(py::repr(Value::list({big, 1})), u"[100000000000000000000, 1]"_s);
    EXPECT_EQ(big.f, 1e20);
    EXPECT_EQ(py::format(big, ","), u"100,000,000,000,000,000,000"_s);
    EXPECT_EQ(py::format(big, ".3g"), u"1e+20"_s);
    EXPECT_EQ(py::percent("%25d|%.3d", {big, neg}), u"    100000000000000000000|-100000000000000000000"_s);
    EXPECT_EQ(py::percent("%e", {Value::integer(u"18446744073709551616"_s)}), u"1.844674e+19"_s);
    EXPECT_THROW(py::percent("%x", {big}), base::ValueError);
    // Within 64 bits the value is a plain integer, at both ends of the range.
    struct Case { const char* digits; bool big; const char* str; } cases[] = {
        {"0042", false, "42"}, {"-0", false, "0"}, {"9223372036854775807", false, "9223372036854775807"},
        {"-9223372036854775808", false, "-9223372036854775808"}, {"9223372036854775808", true, "9223372036854775808"},
    };
    for (const auto& c : cases) {
        const Value v = Value::integer(base::to_q(c.digits));
        EXPECT_EQ(v.is_big_int(), c.big) << c.digits;
        EXPECT_EQ(py::str(v), base::to_q(c.str)) << c.digits;
    }
    EXPECT_EQ(Value::integer(u"9223372036854775808"_s).f, 9.223372036854776e+18);
    for (const char* bad : {"", "-", "1.0", "12a", " 1"}) EXPECT_THROW(Value::integer(base::to_q(bad)), base::ValueError) << bad;
}

}  // namespace

}  // namespace pyformat_test
