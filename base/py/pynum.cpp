/*
 * Turns doubles and integers into text and back, and rounds and divides them, with Python's
 * results where C++ alone would differ. Formatting takes exact digits from std::to_chars and then
 * rebuilds the layout, choosing between fixed and exponent form. Parsing runs the other way:
 * strip_space trims the text, take_digits copies a cleaned number without underscores, and
 * std::from_chars converts it. Rounding to decimals joins both directions, writing a decimal text
 * and reading it back whenever plain arithmetic could land on the wrong side of a half. No state
 * is kept between calls; the parsers answer bad text with nullopt, while an empty median throws.
 */
#include "base/py/pynum.hpp"

#include "base/errors.hpp"

#include <algorithm>
#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace base::py {
namespace {

// Expects an infinity or a NaN; callers test std::isfinite first. The NaN test comes first because
// x < 0 is false for NaN, which would otherwise be written as "inf". The sign bit of a NaN is not
// shown.
std::string non_finite(double x) {
    if (std::isnan(x)) return "nan";
    return x < 0 ? "-inf" : "inf";
}

// Shortest round-trip digits and decimal exponent: x = 0.d1d2d3... * 10^decpt
struct Shortest {
    bool negative = false;
    std::string digits;  // no leading zeros, at least one digit
    // Position of the decimal point relative to the start of digits; it may be negative or exceed
    // their number. 1234.5 gives "12345" with 4, and 0.001 gives "1" with -2.
    int decpt = 0;
};

// Expects a finite x. Lets to_chars find the fewest digits that read back as the same double, then
// takes its scientific form apart: 1234.5 becomes "1.2345e+03", hence digits "12345" and decpt 3 +
// 1 = 4.
Shortest shortest_digits(double x) {
    Shortest s;
    // signbit rather than x < 0, so that -0.0 keeps its sign and repr writes "-0.0".
    s.negative = std::signbit(x);
    double a = std::fabs(x);
    if (a == 0.0) {
        s.digits = "0";
        s.decpt = 1;
        return s;
    }
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    std::string_view t(buf, static_cast<size_t>(r.ptr - buf));
    auto epos = t.find('e');
    std::string_view mant = t.substr(0, epos);
    int exp10 = 0;
    // std::from_chars accepts a minus but no plus, so a '+' after the 'e' has to be stepped over.
    std::from_chars(t.data() + epos + 1 + (t[epos + 1] == '+' ? 1 : 0), t.data() + t.size(), exp10);
    for (char c : mant)
        if (c != '.') s.digits.push_back(c);
    while (s.digits.size() > 1 && s.digits.back() == '0') s.digits.pop_back();
    // Scientific form has one digit before the point while decpt counts from 0.d1d2..., hence the
    // shift by one.
    s.decpt = exp10 + 1;
    return s;
}

// Writes a sign and at least two digits, as Python does: 5 gives "+05", -7 gives "-07", 100 gives
// "+100".
std::string exponent_text(int e) {
    std::string out = e < 0 ? "-" : "+";
    int a = e < 0 ? -e : e;
    if (a < 10) out.push_back('0');
    out += std::to_string(a);
    return out;
}

bool is_ascii_space(unsigned char c) {
    // 0x1c to 0x1f count as white space for Python's str, though not for C's isspace in the
    // default locale.
    return c == ' ' || (c >= 0x09 && c <= 0x0d) || (c >= 0x1c && c <= 0x1f);
}

// Strips Python white space from both ends of UTF-8 text (ASCII white space,
// U+0085, U+00A0 and the Unicode space separators).
std::string_view strip_space(std::string_view t) {
    // Returns the byte length of the white-space character that starts at i, or 0 if none does.
    // Each branch checks the remaining length before it reads the following bytes, so a sequence
    // cut off at the end is simply not a space.
    auto space_len_at = [&](size_t i) -> size_t {
        unsigned char c = static_cast<unsigned char>(t[i]);
        if (is_ascii_space(c)) return 1;
        if (c == 0xc2 && i + 1 < t.size()) {
            unsigned char d = static_cast<unsigned char>(t[i + 1]);
            if (d == 0x85 || d == 0xa0) return 2;
        }
        if (c == 0xe1 && i + 2 < t.size() && static_cast<unsigned char>(t[i + 1]) == 0x9a &&
            static_cast<unsigned char>(t[i + 2]) == 0x80)
            return 3;  // U+1680
        if (c == 0xe2 && i + 2 < t.size()) {
            unsigned char d = static_cast<unsigned char>(t[i + 1]);
            unsigned char e = static_cast<unsigned char>(t[i + 2]);
            // U+2000 to U+200A, U+2028, U+2029 and U+202F.
            if (d == 0x80 && (e <= 0x8a || e == 0xa8 || e == 0xa9 || e == 0xaf)) return 3;
            if (d == 0x81 && e == 0x9f) return 3;  // U+205F
        }
        if (c == 0xe3 && i + 2 < t.size() && static_cast<unsigned char>(t[i + 1]) == 0x80 &&
            static_cast<unsigned char>(t[i + 2]) == 0x80)
            return 3;  // U+3000
        return 0;
    };
    size_t b = 0;
    while (b < t.size()) {
        size_t n = space_len_at(b);
        if (!n) break;
        b += n;
    }
    t.remove_prefix(b);
    // From the end: step back over complete white-space sequences.
    for (;;) {
        if (t.empty()) break;
        size_t n = 0;
        for (size_t len : {size_t(1), size_t(2), size_t(3)}) {
            // The sequence must start len bytes before the end and be exactly len long. A lone
            // continuation byte such as 0xa0 therefore never matches at length 1 and is removed
            // only together with its lead byte.
            if (t.size() >= len && space_len_at(t.size() - len) == len) {
                n = len;
                break;
            }
        }
        if (!n) break;
        t.remove_suffix(n);
    }
    return t;
}

// Copies decimal digits that may carry single underscores between digits.
// Returns false on a misplaced underscore.
bool take_digits(std::string_view t, size_t& i, std::string& out, size_t& count) {
    count = 0;
    bool prev_digit = false;
    while (i < t.size()) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            out.push_back(c);
            ++count;
            prev_digit = true;
            ++i;
        } else if (c == '_') {
            // An underscore needs a digit on both sides, which rejects "_1", "1_" and "1__0". As
            // prev_digit starts false on each call, "1._5" fails too.
            if (!prev_digit || i + 1 >= t.size() || t[i + 1] < '0' || t[i + 1] > '9') return false;
            prev_digit = false;
            ++i;
        } else {
            break;
        }
    }
    return true;
}

// Folds ASCII letters of a only; b must already be lower case.
bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

}  // namespace

// Fixed notation covers decpt -3 to 16, exponent notation the rest: 0.0001 stays "0.0001" but
// 0.00001 becomes "1e-05", and 1e15 ends in ".0" but 1e16 becomes "1e+16".
std::string repr(double x) {
    if (!std::isfinite(x)) return non_finite(x);
    Shortest s = shortest_digits(x);
    std::string out = s.negative ? "-" : "";
    const int n = static_cast<int>(s.digits.size());
    if (s.decpt > -4 && s.decpt <= 16) {
        // The value is below 1: 0.001 has decpt -2, so two zeros go between "0." and the digit.
        if (s.decpt <= 0) {
            out += "0.";
            out.append(static_cast<size_t>(-s.decpt), '0');
            out += s.digits;
        } else if (s.decpt >= n) {
            out += s.digits;
            out.append(static_cast<size_t>(s.decpt - n), '0');
            // Keeps a whole float distinguishable from an int: 3.0 is written "3.0", not "3".
            out += ".0";
        } else {
            out += s.digits.substr(0, static_cast<size_t>(s.decpt));
            out += '.';
            out += s.digits.substr(static_cast<size_t>(s.decpt));
        }
    } else {
        out += s.digits[0];
        if (n > 1) {
            out += '.';
            out += s.digits.substr(1);
        }
        out += 'e';
        out += exponent_text(s.decpt - 1);
    }
    return out;
}

// Works like printf's %g: precision counts significant digits, a negative one means the default 6,
// and 0 counts as 1. Trailing zeros and a bare point are dropped unless alternate is set, which
// keeps both.
std::string fmt_g(double x, int precision, bool alternate) {
    if (!std::isfinite(x)) return non_finite(x);
    if (precision < 0) precision = 6;
    if (precision == 0) precision = 1;
    char buf[512];
    // Decide between fixed and exponent notation as printf does: from the
    // exponent of the value rounded to `precision` significant digits.
    auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, precision - 1);
    std::string_view t(buf, static_cast<size_t>(r.ptr - buf));
    auto epos = t.find('e');
    int exp10 = 0;
    // Reading the exponent after rounding matters at powers of ten: 999999.7 with precision 6
    // rounds to 1.00000e+06, so the exponent is 6, not 5, and the result is "1e+06".
    std::from_chars(t.data() + epos + 1 + (t[epos + 1] == '+' ? 1 : 0), t.data() + t.size(), exp10);
    std::string out;
    if (exp10 < -4 || exp10 >= precision) {
        std::string mant(t.substr(0, epos));
        if (!alternate && mant.find('.') != std::string::npos) {
            while (mant.back() == '0') mant.pop_back();
            if (mant.back() == '.') mant.pop_back();
        } else if (alternate && mant.find('.') == std::string::npos) {
            mant += '.';
        }
        out = mant + "e" + exponent_text(exp10);
    } else {
        // Turns significant digits into decimals: 1234.5 with precision 6 has exponent 3, so 2
        // decimals give "1234.50", trimmed to "1234.5". The next call overwrites buf, so t must
        // not be read after it.
        int decimals = precision - 1 - exp10;
        auto r2 = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
        out.assign(buf, r2.ptr);
        if (!alternate && out.find('.') != std::string::npos) {
            while (out.back() == '0') out.pop_back();
            if (out.back() == '.') out.pop_back();
        } else if (alternate && out.find('.') == std::string::npos) {
            out += '.';
        }
    }
    return out;
}

std::string fmt_f(double x, int decimals) {
    if (!std::isfinite(x)) return non_finite(x);
    if (decimals < 0) decimals = 6;
    // The largest double has 309 digits before the point; with sign and point that stays within
    // the 330 extra characters.
    std::string out(static_cast<size_t>(decimals) + 330, '\0');
    auto r = std::to_chars(out.data(), out.data() + out.size(), x, std::chars_format::fixed, decimals);
    out.resize(static_cast<size_t>(r.ptr - out.data()));
    return out;
}

std::string fmt_e(double x, int decimals) {
    if (!std::isfinite(x)) return non_finite(x);
    if (decimals < 0) decimals = 6;
    std::string out(static_cast<size_t>(decimals) + 32, '\0');
    auto r = std::to_chars(out.data(), out.data() + out.size(), x, std::chars_format::scientific, decimals);
    out.resize(static_cast<size_t>(r.ptr - out.data()));
    // to_chars writes at least two exponent digits already; keep as is.
    return out;
}

// Rounds the exact binary value of x, with true ties going to the even digit. A quick arithmetic
// path handles the clear cases for 0 to 15 digits; everything else goes through decimal text and
// back.
double round(double x, int ndigits) {
    if (!std::isfinite(x) || x == 0.0) return x;
    // Beyond these limits the result is x itself or a signed zero.
    if (ndigits > 323) return x;
    // Multiplying keeps the sign, so a negative x gives -0.0.
    if (ndigits < -308) return 0.0 * x;
    // Where x * 10^n lies clear of a half by more than that product's
    // rounding error, the exact product rounds to the same integer k, and
    // k / 10^n (10^n exact, the division correctly rounded) is the double
    // nearest the decimal: what the text below gives, without the text.
    if (ndigits <= 15) {
        static constexpr double potencie[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        if (ndigits >= 0) {
            const double p = potencie[ndigits];
            const double y = x * p;
            if (std::fabs(y) < 4503599627370496.0) {  // 2^52: floor and y - floor are exact
                const double f = std::floor(y);
                const double d = y - f;
                // The margin grows with y because the error of the product does. 1.26 to one digit
                // gives y = 12.6 and d = 0.6, which is clear, so k = 13 and the result is 1.3.
                // 2.675 to two digits gives a product within the margin of 267.5 and falls through
                // to the text, which sees that the double lies just below the half and yields
                // 2.67.
                if (std::fabs(d - 0.5) > std::fabs(y) * 4.5e-16 + 1e-300) {
                    const double k = d > 0.5 ? f + 1.0 : f;
                    // copysign keeps the sign when the result vanishes: -0.04 to one digit gives
                    // -0.0.
                    return k == 0.0 ? std::copysign(0.0, x) : k / p;
                }
            }
        }
    }
    std::string text;
    if (ndigits >= 0) {
        text = fmt_f(x, ndigits);
    } else {
        // Round the exact integer digits at 10^-ndigits. Only an exactly
        // representable tail of 5000... with no fraction is a tie.
        const double ip = std::trunc(x);
        // The fraction is cut off before the digits are written, so it is remembered here: 1250.5
        // to hundreds is above the tie and must round up to 1300, while 1250 is a tie and gives
        // 1200.
        const bool has_fraction = ip != x;
        std::string digits = fmt_f(std::fabs(ip), 0);
        const size_t keep_from_end = static_cast<size_t>(-ndigits);
        if (digits.size() < keep_from_end) digits.insert(0, keep_from_end - digits.size(), '0');
        digits.insert(0, "0");  // room for a carry
        // Index of the first digit to be dropped. The zero inserted above keeps it at 1 or more,
        // so digits[cut - 1] exists even when the padded number has no digit left to keep.
        const size_t cut = digits.size() - keep_from_end;
        const char first = digits[cut];
        bool rest_zero = !has_fraction;
        for (size_t i = cut + 1; i < digits.size() && rest_zero; ++i) rest_zero = digits[i] == '0';
        // On an exact tie the last kept digit decides: 1250 keeps 2, which is even, and gives
        // 1200; 1350 keeps 3, which is odd, and gives 1400.
        bool up;
        if (first > '5') up = true;
        else if (first < '5') up = false;
        else if (!rest_zero) up = true;
        else up = ((digits[cut - 1] - '0') % 2) == 1;
        for (size_t i = cut; i < digits.size(); ++i) digits[i] = '0';
        if (up) {
            // Adds one to the kept part, carrying leftwards through nines: 9950 to hundreds is
            // held as "09950" and becomes "10000".
            size_t i = cut;
            while (i > 0) {
                --i;
                if (digits[i] == '9') {
                    digits[i] = '0';
                } else {
                    ++digits[i];
                    break;
                }
            }
        }
        text = (x < 0 ? "-" : "") + digits;
    }
    double out = 0.0;
    const char* b = text.data();
    std::from_chars(b, b + text.size(), out);
    return out;
}

// Rounds to a whole number without relying on the current floating-point rounding mode. 2.5 gives
// 2 and 3.5 gives 4; -2.5 has floor -3, which is odd, and so gives -2.
double round_half_even(double x) {
    if (!std::isfinite(x)) return x;
    double r = std::floor(x);
    double diff = x - r;
    if (diff > 0.5) r += 1.0;
    else if (diff == 0.5 && std::fmod(r, 2.0) != 0.0) r += 1.0;
    // -0.3 has floor -1 and steps up to 0; the sign of x is put back so that the result is -0.0.
    if (r == 0.0) r = std::copysign(0.0, x);
    return r;
}

// Accepts decimal text as Python's int() does, with outer white space, a sign and single
// underscores: " -1_000 " gives -1000. Returns nullopt for malformed text and also for a value
// outside 64 bits.
std::optional<long long> parse_int(std::string_view text) {
    std::string_view t = strip_space(text);
    size_t i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        neg = t[i] == '-';
        ++i;
    }
    std::string digits;
    size_t count = 0;
    if (!take_digits(t, i, digits, count) || count == 0 || i != t.size()) return std::nullopt;
    // The sign goes in before conversion because the smallest long long has no positive
    // counterpart. A plus is left out, as std::from_chars would reject it.
    if (neg) digits.insert(0, "-");
    long long v = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
    return v;
}

// Accepts what Python's float() does, including "inf", "infinity" and "nan" in any case. A number
// too large or too small is not an error but becomes an infinity or a signed zero; nullopt means
// malformed text.
std::optional<double> parse_float(std::string_view text) {
    std::string_view t = strip_space(text);
    size_t i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        neg = t[i] == '-';
        ++i;
    }
    std::string_view rest = t.substr(i);
    if (iequals(rest, "inf") || iequals(rest, "infinity"))
        return neg ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    if (iequals(rest, "nan")) return std::numeric_limits<double>::quiet_NaN();

    std::string clean;
    if (neg) clean.push_back('-');
    size_t int_count = 0, frac_count = 0;
    if (!take_digits(t, i, clean, int_count)) return std::nullopt;
    if (i < t.size() && t[i] == '.') {
        clean.push_back('.');
        ++i;
        if (!take_digits(t, i, clean, frac_count)) return std::nullopt;
    }
    // Digits may be missing on one side of the point, as in "5." or ".5", but not on both.
    if (int_count + frac_count == 0) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        clean.push_back('e');
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) clean.push_back(t[i++]);
        size_t exp_count = 0;
        if (!take_digits(t, i, clean, exp_count) || exp_count == 0) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    double v = 0.0;
    auto r = std::from_chars(clean.data(), clean.data() + clean.size(), v);
    if (r.ptr != clean.data() + clean.size()) return std::nullopt;
    if (r.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: Python gives +-inf or a signed
        // zero. The value is large when its first significant digit stands
        // before the point after applying the exponent.
        auto epos = clean.find('e');
        std::string_view mant(clean.data(), epos == std::string::npos ? clean.size() : epos);
        long long e = 0;
        if (epos != std::string::npos) {
            std::string_view es(clean.data() + epos + 1, clean.size() - epos - 1);
            bool eneg = !es.empty() && es[0] == '-';
            if (!es.empty() && (es[0] == '-' || es[0] == '+')) es.remove_prefix(1);
            // Stops adding digits once e reaches 100000000, so an exponent of any length cannot
            // overflow.
            for (char c : es)
                if (e < 100000000) e = e * 10 + (c - '0');
            if (eneg) e = -e;
        }
        if (!mant.empty() && mant[0] == '-') mant.remove_prefix(1);
        const size_t point = mant.find('.');
        std::string_view ipart = mant.substr(0, point);
        std::string_view fpart = point == std::string_view::npos ? std::string_view() : mant.substr(point + 1);
        while (!ipart.empty() && ipart[0] == '0') ipart.remove_prefix(1);
        long long magnitude;  // decimal digits before the point of the value
        if (!ipart.empty()) {
            magnitude = static_cast<long long>(ipart.size()) + e;
        } else {
            long long zeros = 0;
            while (zeros < static_cast<long long>(fpart.size()) && fpart[static_cast<size_t>(zeros)] == '0') ++zeros;
            // Leading zeros of the fraction push the first significant digit to the right:
            // "0.001e400" has two, giving -2 + 400 = 398, so the value is an infinity.
            magnitude = -zeros + e;
        }
        const double inf = std::numeric_limits<double>::infinity();
        v = magnitude > 0 ? (neg ? -inf : inf) : (neg ? -0.0 : 0.0);
    } else if (r.ec != std::errc()) {
        return std::nullopt;
    }
    return v;
}

// Like parse_float, but refuses NaN and the infinities, including those that come from overflow
// such as "1e400". A value that underflows to zero is accepted.
std::optional<double> parse_finite(std::string_view text) {
    auto v = parse_float(text);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// Python's % for floats: the result takes the sign of b, where fmod follows a. For -7 and 3 fmod
// gives -1, and adding b gives 2. A zero result also takes the sign of b.
double floor_mod(double a, double b) {
    double mod = std::fmod(a, b);
    if (mod != 0.0) {
        if ((b < 0) != (mod < 0)) mod += b;
    } else {
        mod = std::copysign(0.0, b);
    }
    return mod;
}

// Same sign rule for integers, paired with the integer floor_div so that a equals q * b + m. A
// zero divisor returns 0, so callers that need an error must test for it themselves.
long long floor_mod(long long a, long long b) {
    if (b == 0) return 0;
    long long m = a % b;
    if (m != 0 && ((m < 0) != (b < 0))) m += b;
    return m;
}

// Takes the vector by value because sorting reorders it. An even count averages the two middle
// values: 3, 1, 2, 10 gives 2.5.
double median(std::vector<double> v) {
    if (v.empty()) throw ValueError(std::string("no median for no values"));
    // A plain < is no valid ordering for std::sort once a NaN is present, hence the special
    // comparison.
    std::sort(v.begin(), v.end(), nan_last_less);
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

double floor_div(double a, double b) {
    double mod = std::fmod(a, b);
    // Removing the remainder first makes the quotient a whole number up to rounding error. For -7
    // and 2, mod is -1 and div is -3; the signs of mod and b differ, so the next step lowers it to
    // -4.
    double div = (a - mod) / b;
    if (mod != 0.0 && ((b < 0) != (mod < 0))) div -= 1.0;
    double floordiv;
    if (div != 0.0) {
        floordiv = std::floor(div);
        // Snaps to the nearest whole number if the division came out slightly below it.
        if (div - floordiv > 0.5) floordiv += 1.0;
    } else {
        // A zero quotient keeps the sign of the true one: 0.0 divided by -5.0 gives -0.0.
        floordiv = std::copysign(0.0, a / b);
    }
    return floordiv;
}

long long floor_div(long long a, long long b) {
    if (b == 0) return 0;
    long long q = a / b;
    // C++ division truncates towards zero, so an inexact quotient of operands with different signs
    // is one too high: -7 / 2 gives -3 and becomes -4.
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

std::optional<long long> trunc_int(double x) {
    // -2^63 is representable, 2^63 is not; a NaN fails both comparisons.
    if (!(x > -9223372036854777856.0 && x < 9223372036854775808.0)) return std::nullopt;
    // Drops the fraction towards zero, so 2.9 gives 2 and -2.9 gives -2. The range test must come
    // first, since converting a double that does not fit is undefined behaviour.
    return static_cast<long long>(x);
}

std::string int_str(long long n) { return std::to_string(n); }

}  // namespace base::py
