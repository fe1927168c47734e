#pragma once
// Number text with the semantics of the Python-based tools whose output the
// program must reproduce character for character: shortest round-trip repr,
// printf-style %g / %f / %e, round() with ties to even on the exact stored
// double, int()/float() parsing and floored modulo. Everything here is
// locale-independent (a QApplication changes the C locale; printf and strtod
// must never be used for these texts).

#include <optional>
#include <string>
#include <string_view>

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
inline double radians(double x) { return x * (3.14159265358979323846 / 180.0); }
inline double degrees(double x) { return x * (180.0 / 3.14159265358979323846); }

// A strict weak order over doubles for sorting: numbers ascending, every NaN
// after them and all NaNs equivalent (plain < over a NaN is no order).
inline bool nan_last_less(double a, double b) {
    if (a != a) return false;
    if (b != b) return true;
    return a < b;
}

}  // namespace base::py
