#pragma once
// Number text with the semantics of the Python-based tools whose output the
// program must reproduce character for character: shortest round-trip repr,
// printf-style %g / %f / %e, round() with ties to even on the exact stored
// double, int()/float() parsing and floored modulo. Everything here is
// locale-independent (a QApplication changes the C locale; printf and strtod
// must never be used for these texts).

#include <bit>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base::py {

// repr(x) / str(x) of a float: "0.30000000000000004", "1e+16", "100.0",
// "-0.0", "inf", "nan".
std::string repr(double x);

// "%.{precision}g" ("%g" with precision 6). "-0.0" gives "-0", 1e16 gives
// "1e+16". With alternate form ('#') trailing zeros and the point are kept.
std::string fmt_g(double x, int precision = 6, bool alternate = false);

// "%.{decimals}f", correctly rounded (ties to even on the exact value).
std::string fmt_f(double x, int decimals = 6);

// "%.{decimals}e": mantissa, 'e', sign, at least two exponent digits.
std::string fmt_e(double x, int decimals = 6);

// round(x, ndigits): the double nearest to x rounded to ndigits decimal
// places, ties to even on the exact binary value (2.675 -> 2.67 because the
// stored double lies below 2.675; 0.125 -> 0.12). Negative ndigits round to
// tens, hundreds, ... Non-finite x is returned unchanged.
double round(double x, int ndigits);

// round(x) without ndigits: nearest integer, ties to even, as a double.
// Callers that need an integer check the range themselves (Python raises
// for inf and nan).
double round_half_even(double x);

// int(text): optional Unicode white space, optional sign, decimal digits with
// single underscores between digits. nullopt for anything else and for values
// outside the 64-bit range.
std::optional<long long> parse_int(std::string_view text);

// int(x) of a float: truncated toward zero. nullopt for inf, nan and values
// outside the 64-bit range (Python would give a larger integer).
std::optional<long long> trunc_int(double x);

// float(text): white space, sign, digits with underscores, point, exponent,
// "inf", "infinity", "nan" in any letter case. Overflow gives +-inf as in
// Python. nullopt when the text is no number.
std::optional<double> parse_float(std::string_view text);

// parse_float restricted to finite results (a 400-digit number or "inf" is
// refused).
std::optional<double> parse_finite(std::string_view text);

// The quick path of the readers' number parsing, for the text that nearly
// every number of a data file is: blanks (spaces), an optional minus, decimal
// digits with at most one point among them, blanks, and nothing else (no
// exponent, plus, underscore or other white space). True with the value when
// the text is of that form with at most 19 digits, a value below 2^53 before
// the point is placed and at most 22 digits after the point: that value is
// exact as a double and so is the power of ten, and one division rounds
// correctly, so `out` is the double parse_float gives. False for anything
// else; the caller then asks parse_float (or its own slower path), which
// gives the same double for every text this one takes.
namespace detail {

// Eight ASCII digits at `p` as their value, or -1 when they are not all
// digits (the bytes taken as a little-endian word).
[[gnu::always_inline]] inline long long eight_digits(const char* p) {
    unsigned long long w;
    std::memcpy(&w, p, 8);
    if (((w & 0xF0F0F0F0F0F0F0F0ull) | (((w + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4)) !=
        0x3333333333333333ull)
        return -1;
    w -= 0x3030303030303030ull;
    w = w * 10 + (w >> 8);
    w = (((w & 0x000000FF000000FFull) * 0x000F424000000064ull) +
         (((w >> 16) & 0x000000FF000000FFull) * 0x0000271000000001ull)) >> 32;
    return static_cast<long long>(static_cast<uint32_t>(w));
}

}  // namespace detail

[[gnu::always_inline]] inline bool quick_decimal(std::string_view text, double& out) {
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && *p == ' ') ++p;
    while (end > p && end[-1] == ' ') --end;
    const bool neg = p < end && *p == '-';
    if (neg) ++p;
    unsigned long long m = 0;  // wraps beyond 19 digits, which are refused below
    const char* const first = p;
    for (unsigned d; p < end && (d = static_cast<unsigned>(*p - '0')) < 10; ++p) m = m * 10 + d;
    long digits = p - first, after = 0;
    if (p < end && *p == '.') {
        const char* const frac = ++p;
        // The long fractions of full-precision writers eight digits at a time.
        if constexpr (std::endian::native == std::endian::little) {
            for (long long v; end - p >= 8 && (v = detail::eight_digits(p)) >= 0; p += 8)
                m = m * 100000000ull + static_cast<unsigned long long>(v);
        }
        for (unsigned d; p < end && (d = static_cast<unsigned>(*p - '0')) < 10; ++p) m = m * 10 + d;
        after = p - frac;
        digits += after;
    }
    if (p != end || digits == 0 || digits > 19 || m > (1ull << 53) || after > 22) return false;
    double v = static_cast<double>(m);
    if (after > 0) v /= kPow10[after];
    out = neg ? -v : v;
    return true;
}

// The same for an integer: blanks (spaces), an optional minus, 1 to 18
// decimal digits, blanks, nothing else; the value parse_int gives for it.
inline bool quick_integer(std::string_view text, long long& out) {
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end && *p == ' ') ++p;
    while (end > p && end[-1] == ' ') --end;
    const bool neg = p < end && *p == '-';
    if (neg) ++p;
    if (p == end || end - p > 18) return false;
    long long v = 0;
    for (; p < end; ++p) {
        const unsigned d = static_cast<unsigned>(*p - '0');
        if (d >= 10) return false;
        v = v * 10 + static_cast<long long>(d);
    }
    out = neg ? -v : v;
    return true;
}

// Python's % and // on floats and integers: the result of % has the sign of
// the divisor. b == 0 is the caller's error (these return NaN / 0).
double floor_mod(double a, double b);
long long floor_mod(long long a, long long b);
double floor_div(double a, double b);
long long floor_div(long long a, long long b);

// str(n) of an integer.
std::string int_str(long long n);

// math.radians / math.degrees with CPython's constants: x * (pi / 180) and
// x * (180 / pi), so that counts derived from them match.
inline double radians(double x) { return x * (std::numbers::pi / 180.0); }
inline double degrees(double x) { return x * (180.0 / std::numbers::pi); }

// A strict weak order over doubles for sorting: numbers ascending, every NaN
// after them and all NaNs equivalent (plain < over a NaN is no order).
inline bool nan_last_less(double a, double b) {
    if (a != a) return false;
    if (b != b) return true;
    return a < b;
}

// statistics.median: the middle value, or the mean of the two middle ones for
// an even count (NaNs sort last). No values is a ValueError.
double median(std::vector<double> v);

}  // namespace base::py
