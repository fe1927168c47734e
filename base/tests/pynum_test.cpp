#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"

namespace py = base::py;

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

TEST(PyNum, ReprMatchesPython) {
    struct Case {
        double x;
        const char* text;
    } cases[] = {
        {0.1 + 0.2, "0.30000000000000004"},
        {1e16, "1e+16"},
        {1e15, "1000000000000000.0"},
        {100.0, "100.0"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {py::round(-0.0004, 3), "-0.0"},
        {1e-4, "0.0001"},
        {1e-5, "1e-05"},
        {123456789012345678.0, "1.2345678901234568e+17"},
        {2.5, "2.5"},
        {-1.5e-7, "-1.5e-07"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {kInf, "inf"},
        {-kInf, "-inf"},
        {kNan, "nan"},
        {1.0 / 3, "0.3333333333333333"},
    };
    for (const auto& c : cases) EXPECT_EQ(py::repr(c.x), c.text) << c.text;
}

TEST(PyNum, PercentGAndFMatchPrintfInTheCLocale) {
    struct Case { double x; int prec; const char* g; } g_cases[] = {
        {-0.0, 6, "-0"}, {1e16, 6, "1e+16"}, {100.0, 6, "100"}, {0.0001, 6, "0.0001"},
        {0.00001, 6, "1e-05"}, {123456.0, 6, "123456"}, {1234567.0, 6, "1.23457e+06"},
        {2.5, 6, "2.5"}, {0.1 + 0.2, 6, "0.3"}, {1.0, 0, "1"}, {12.25, 3, "12.2"},
        {kInf, 6, "inf"}, {-kInf, 6, "-inf"}, {kNan, 6, "nan"}, {-kNan, 6, "nan"},
        {999999.5, 6, "1e+06"}, {200.0, 6, "200"},
    };
    for (const auto& c : g_cases) EXPECT_EQ(py::fmt_g(c.x, c.prec), c.g) << c.g;

    struct FCase { double x; int n; const char* f; } f_cases[] = {
        {0.125, 2, "0.12"}, {0.375, 2, "0.38"}, {2.675, 2, "2.67"}, {2.5, 0, "2"}, {3.5, 0, "4"},
        {-0.0, 2, "-0.00"}, {1e22, 1, "10000000000000000000000.0"}, {kInf, 2, "inf"}, {12.25, 1, "12.2"},
    };
    for (const auto& c : f_cases) EXPECT_EQ(py::fmt_f(c.x, c.n), c.f) << c.f;
    EXPECT_EQ(py::fmt_e(12345.678, 2), "1.23e+04");
    EXPECT_EQ(py::fmt_e(0.0, 1), "0.0e+00");
    EXPECT_EQ(py::fmt_g(1.5, 6, true), "1.50000");
}

TEST(PyNum, RoundTiesToEvenOnTheStoredDouble) {
    struct Case { double x; int n; double expect; } cases[] = {
        {0.125, 2, 0.12}, {2.675, 2, 2.67}, {12.25, 1, 12.2}, {0.5, 0, 0.0}, {1.5, 0, 2.0},
        {2.5, 0, 2.0}, {-2.5, 0, -2.0}, {0.285, 2, 0.28}, {1.005, 2, 1.0}, {25.0, -1, 20.0},
        {35.0, -1, 40.0}, {14.6, -1, 10.0}, {15.0000001, -1, 20.0}, {-25.0, -1, -20.0},
        {1234.5678, -2, 1200.0}, {950.0, -2, 1000.0}, {1e300, 2, 1e300}, {5e-324, 2, 0.0},
    };
    for (const auto& c : cases) EXPECT_EQ(py::round(c.x, c.n), c.expect) << c.x << " " << c.n;
    EXPECT_TRUE(std::signbit(py::round(-0.4, 0)));
    EXPECT_TRUE(std::signbit(py::round(-0.001, 2)));
    // Any value at any of the usual digit counts rounds as its exact decimal
    // text does: near halves, across magnitudes, of either sign.
    std::uint64_t z = 88172645463325252ull;
    auto dalsie = [&] {
        z ^= z << 13, z ^= z >> 7, z ^= z << 17;
        return z;
    };
    for (int i = 0; i < 200000; ++i) {
        const int n = static_cast<int>(dalsie() % 7);
        const double mierka = std::pow(10.0, static_cast<double>(dalsie() % 12) - 3.0);
        double x = (static_cast<double>(dalsie() % 2000001) - 1000000.0) / 1000.0 * mierka;
        if (i % 3 == 0) x = (std::floor(x * std::pow(10.0, n)) + 0.5) / std::pow(10.0, n);  // about a half
        double text = 0.0;
        const std::string t = py::fmt_f(x, n);
        std::from_chars(t.data(), t.data() + t.size(), text);
        ASSERT_EQ(py::round(x, n), text) << x << " " << n;
        ASSERT_EQ(std::signbit(py::round(x, n)), std::signbit(text)) << x << " " << n;
    }
    EXPECT_TRUE(std::isnan(py::round(kNan, 2)));
    EXPECT_EQ(py::round(kInf, 2), kInf);

    struct HCase { double x; double r; } h[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, -0.0}, {-1.5, -2}, {2.4999, 2}};
    for (const auto& c : h) EXPECT_EQ(py::round_half_even(c.x), c.r) << c.x;
}

TEST(PyNum, IntParsingFollowsPythonInt) {
    struct Case { const char* text; std::optional<long long> v; } cases[] = {
        {"12", 12}, {" +12 ", 12}, {"-7", -7}, {"1_000", 1000}, {"007", 7}, {"\t42\n", 42},
        {"1__0", std::nullopt}, {"_1", std::nullopt}, {"1_", std::nullopt}, {"", std::nullopt},
        {"1.5", std::nullopt}, {"1e3", std::nullopt}, {"0x10", std::nullopt}, {"- 1", std::nullopt},
        {"99999999999999999999", std::nullopt}, {"\xc2\xa0" "5\xe2\x80\x83", 5},
    };
    for (const auto& c : cases) EXPECT_EQ(py::parse_int(c.text), c.v) << c.text;
}

TEST(PyNum, FloatsTruncateToIntegersOnlyWithinTheirRange) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case { double x; std::optional<long long> v; } cases[] = {
        {2.9, 2}, {-2.9, -2}, {-0.0, 0}, {1e15, 1000000000000000LL},
        {-9223372036854775808.0, std::numeric_limits<long long>::min()},
        {9223372036854774784.0, 9223372036854774784LL},  // the largest double below 2^63
        {9223372036854775808.0, std::nullopt}, {-9223372036854777856.0, std::nullopt},
        {4e22, std::nullopt}, {inf, std::nullopt}, {-inf, std::nullopt}, {std::nan(""), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(py::trunc_int(c.x), c.v) << c.x;
}

TEST(PyNum, FloatParsingFollowsPythonFloat) {
    struct Case { const char* text; std::optional<double> v; } cases[] = {
        {"1.5", 1.5}, {" -2 ", -2.0}, {"+.5", 0.5}, {"5.", 5.0}, {"1e3", 1000.0}, {"1E-2", 0.01},
        {"1_000.5", 1000.5}, {"1e", std::nullopt}, {".", std::nullopt}, {"", std::nullopt},
        {"1.5x", std::nullopt}, {"1,5", std::nullopt}, {"--1", std::nullopt}, {"1e400", kInf},
        {"-1e400", -kInf}, {"1e-400", 0.0}, {"Infinity", kInf}, {"-inf", -kInf},
    };
    for (const auto& c : cases) EXPECT_EQ(py::parse_float(c.text), c.v) << c.text;
    EXPECT_TRUE(std::isnan(*py::parse_float("NaN")));
    EXPECT_TRUE(std::signbit(*py::parse_float("-1e-400")));

    const std::string digits400(400, '9');
    EXPECT_EQ(py::parse_float(digits400), kInf);
    EXPECT_EQ(py::parse_finite(digits400), std::nullopt);
    EXPECT_EQ(py::parse_finite("inf"), std::nullopt);
    EXPECT_EQ(py::parse_finite("nan"), std::nullopt);
    EXPECT_EQ(py::parse_finite("0." + std::string(400, '0') + "1"), 0.0);
    EXPECT_EQ(py::parse_int(digits400), std::nullopt);
}

// The readers' quick paths take only plain decimals and give for each the
// double the full parsers give; anything else is left to those.
TEST(PyNum, QuickNumbersAgreeWithTheFullParsers) {
    struct Case { const char* text; std::optional<double> v; } cases[] = {
        {"0", 0.0}, {"-0.0", -0.0}, {"12.5", 12.5}, {"  -7.114 ", -7.114}, {".5", 0.5}, {"5.", 5.0},
        {"0.1", 0.1}, {"1234567.12345678", 1234567.12345678}, {"123456789.123456789", std::nullopt}, {"9007199254740992", 9007199254740992.0},
        {"0.000000000000000001", 1e-18},
        // Left to the full parser: other forms, and values one division would not round correctly.
        {"+1", std::nullopt}, {"1e3", std::nullopt}, {"1_0", std::nullopt}, {"\t1", std::nullopt},
        {"1.2.3", std::nullopt}, {"-", std::nullopt}, {".", std::nullopt}, {"", std::nullopt}, {"- 1", std::nullopt},
        {"9007199254740993", std::nullopt}, {"12345678901234567890", std::nullopt},
        {"0.00000000000000000000001", std::nullopt}, {"nan", std::nullopt}, {"1,5", std::nullopt},
    };
    for (const auto& c : cases) {
        double v = 42;
        const bool taken = py::quick_decimal(c.text, v);
        ASSERT_EQ(taken, c.v.has_value()) << c.text;
        if (!taken) continue;
        EXPECT_EQ(v, *c.v) << c.text;
        EXPECT_EQ(std::signbit(v), std::signbit(*c.v)) << c.text;
        EXPECT_EQ(py::parse_float(c.text), v) << c.text;
    }
    // Random plain decimals of up to 19 digits, the point anywhere: every one
    // taken gives parse_float's double bit for bit, and those of 15 digits or
    // fewer are all taken.
    uint64_t seed = 74;
    auto next = [&seed] { return seed = seed * 6364136223846793005ull + 1442695040888963407ull; };
    int taken = 0;
    for (int k = 0; k < 20000; ++k) {
        const int digits = 1 + int((next() >> 33) % 19);
        std::string text = (next() >> 40) % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) text += char('0' + (next() >> 33) % 10);
        if ((next() >> 40) % 4) text.insert(text.size() - size_t((next() >> 33) % (digits + 1)), ".");
        double v = 0;
        if (!py::quick_decimal(text, v)) {
            EXPECT_GT(digits, 15) << text;
            continue;
        }
        ++taken;
        const std::optional<double> full = py::parse_float(text);
        ASSERT_TRUE(full) << text;
        EXPECT_EQ(std::bit_cast<uint64_t>(v), std::bit_cast<uint64_t>(*full)) << text;
    }
    EXPECT_GT(taken, 15000);

    struct IntCase { const char* text; std::optional<long long> v; } ints[] = {
        {"0", 0}, {" -12 ", -12}, {"007", 7}, {"999999999999999999", 999999999999999999LL},
        {"1000000000000000000", std::nullopt}, {"+5", std::nullopt}, {"1.0", std::nullopt}, {"1_0", std::nullopt},
        {"", std::nullopt}, {"-", std::nullopt}, {"\t5", std::nullopt},
    };
    for (const auto& c : ints) {
        long long v = 42;
        const bool got = py::quick_integer(c.text, v);
        ASSERT_EQ(got, c.v.has_value()) << c.text;
        if (!got) continue;
        EXPECT_EQ(v, *c.v) << c.text;
        EXPECT_EQ(py::parse_int(c.text), v) << c.text;
    }
}

TEST(PyNum, FlooredModuloAndDivision) {
    struct Case { double a, b, mod, div; } cases[] = {
        {7, 3, 1, 2}, {-7, 3, 2, -3}, {7, -3, -2, -3}, {-7, -3, -1, 2}, {-0.5, 360, 359.5, -1}, {6, 3, 0, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(py::floor_mod(c.a, c.b), c.mod) << c.a << " % " << c.b;
        EXPECT_EQ(py::floor_div(c.a, c.b), c.div) << c.a << " // " << c.b;
        if (c.a == std::trunc(c.a)) {
            EXPECT_EQ(py::floor_mod((long long)c.a, (long long)c.b), (long long)c.mod);
            EXPECT_EQ(py::floor_div((long long)c.a, (long long)c.b), (long long)c.div);
        }
    }
    EXPECT_TRUE(std::signbit(py::floor_mod(3.0, -3.0)));
}

// Python's statistics.median gives these (3.11): the middle of an odd count,
// the mean of the two middle values of an even one; an empty list raises.
TEST(PyNum, MedianIsPythonsStatisticsMedian) {
    struct Case {
        std::vector<double> v;
        double median;
    } cases[] = {
        {{5}, 5}, {{3, 1, 2}, 2}, {{4, 1, 3, 2}, 2.5}, {{-1, 1}, 0}, {{2.5, 2.5, 9, 0.1}, 2.5},
    };
    for (const auto& c : cases) EXPECT_EQ(py::median(c.v), c.median);
    // NaN sorts after every number: the input order does not move the result.
    EXPECT_EQ(py::median({kNan, 2, 1}), 2);
    EXPECT_EQ(py::median({1, kNan, 2}), 2);
    EXPECT_THROW(py::median({}), base::ValueError);
}

}  // namespace
