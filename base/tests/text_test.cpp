#include <gtest/gtest.h>

#include <string>

#include "base/text.hpp"

namespace text_test {

namespace {

using namespace Qt::StringLiterals;

TEST(Text, StdAndCStringsAreUtf8BothWays) {
    const std::string slovak = "\xc5\xbe" "ab" "\xc4\x8d";  // "žabč" spelled as UTF-8 bytes
    EXPECT_EQ(base::to_q(slovak), u"žabč"_s);
    EXPECT_EQ(base::to_q(slovak.c_str()), u"žabč"_s);
    EXPECT_EQ(base::to_q(slovak).size(), 4);
    EXPECT_EQ(base::to_std(u"žabč"_s), slovak);
    EXPECT_TRUE(base::to_q(static_cast<const char*>(nullptr)).isNull());
}

TEST(Text, NumbersAsPythonPercentFormats) {
    // Expected texts are Python's "%g" % x, "%.3g" % x, "%#g" % x and "%.2f" % x.
    struct Case { double x; QString g; QString g3; QString g_alt; QString f2; } cases[] = {
        {0.1 + 0.2, u"0.3"_s, u"0.3"_s, u"0.300000"_s, u"0.30"_s},
        {2.675, u"2.675"_s, u"2.67"_s, u"2.67500"_s, u"2.67"_s},
        {1e16, u"1e+16"_s, u"1e+16"_s, u"1.00000e+16"_s, u"10000000000000000.00"_s},
        {-0.0, u"-0"_s, u"-0"_s, u"-0.00000"_s, u"-0.00"_s},
        {1234567.0, u"1.23457e+06"_s, u"1.23e+06"_s, u"1.23457e+06"_s, u"1234567.00"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::py::qfmt_g(c.x), c.g) << c.x;
        EXPECT_EQ(base::py::qfmt_g(c.x, 3), c.g3) << c.x;
        EXPECT_EQ(base::py::qfmt_g(c.x, 6, true), c.g_alt) << c.x;
        EXPECT_EQ(base::py::qfmt_f(c.x, 2), c.f2) << c.x;
    }
    EXPECT_EQ(base::py::qfmt_f(1.0 / 3.0), u"0.333333"_s);
}

}  // namespace

}  // namespace text_test
