#include "profiles/core/text_util.hpp"

#include <cmath>

#include <QChar>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"

namespace profiles::core::detail {

bool je_cislica(char32_t c) {
    if (c < 0x80) return c >= '0' && c <= '9';
    return QChar::category(c) == QChar::Number_DecimalDigit;
}

bool je_medzera(char32_t c) { return base::py::is_space(c); }

namespace {

// The text with Unicode digits and white space in ASCII; nullopt when it
// holds another non-ASCII character.
std::optional<std::string> ascii_text(const QString& text, bool& ma_cislicu) {
    std::string ascii;
    ascii.reserve(static_cast<size_t>(text.size()));
    ma_cislicu = false;
    for (char32_t c : text.toStdU32String()) {
        if (c < 0x80) {
            ascii.push_back(static_cast<char>(c));
            ma_cislicu = ma_cislicu || (c >= '0' && c <= '9');
        } else if (je_cislica(c)) {
            ascii.push_back(static_cast<char>('0' + QChar::digitValue(c)));
            ma_cislicu = true;
        } else if (je_medzera(c)) {
            ascii.push_back(' ');
        } else {
            return std::nullopt;
        }
    }
    return ascii;
}

}  // namespace

std::optional<double> na_cislo(const QString& text) {
    bool cislica = false;
    const auto ascii = ascii_text(text, cislica);
    if (!ascii) return std::nullopt;
    return base::py::parse_finite(*ascii);
}

bool je_mimo_rozsahu(const QString& text) {
    bool cislica = false;
    const auto ascii = ascii_text(text, cislica);
    if (!ascii || !cislica) return false;  // "inf" and "nan" are words, not numbers
    const auto v = base::py::parse_float(*ascii);
    return v && !std::isfinite(*v);
}

QString zluc_medzery(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool in_space = false;
    for (char32_t c : text.toStdU32String()) {
        if (je_medzera(c)) {
            in_space = true;
            continue;
        }
        if (in_space && !out.isEmpty()) out += QLatin1Char(' ');
        in_space = false;
        out += QString::fromUcs4(&c, 1);
    }
    return out;
}

namespace {

// A run of decimal digits at i: its end, or i.
size_t cislice_od(const std::u32string& s, size_t i) {
    while (i < s.size() && je_cislica(s[i])) ++i;
    return i;
}

std::optional<double> cele_cislo(const std::u32string& s, size_t a, size_t e) {
    if (e <= a) return std::nullopt;
    return na_cislo(QString::fromStdU32String(s.substr(a, e - a)));
}

// "n/d" from a to the end of s: a proper fraction, or nullopt.
std::optional<double> zlomok(const std::u32string& s, size_t a) {
    const size_t n = cislice_od(s, a);
    if (n == a || n >= s.size() || s[n] != '/') return std::nullopt;
    const size_t d = cislice_od(s, n + 1);
    if (d != s.size()) return std::nullopt;
    const auto cit = cele_cislo(s, a, n), men = cele_cislo(s, n + 1, d);
    if (!cit || !men || !(*cit > 0) || !(*cit < *men)) return std::nullopt;
    return *cit / *men;
}

}  // namespace

std::optional<double> palce(const QString& text) {
    const std::u32string s = text.toStdU32String();
    if (s.empty()) return std::nullopt;
    const size_t w = cislice_od(s, 0);
    if (w == s.size()) return cele_cislo(s, 0, w);
    if (s[w] == '.' || s[w] == ',') {
        const size_t f = cislice_od(s, w + 1);
        if (f == w + 1 || f != s.size()) return std::nullopt;
        std::u32string t = s;
        t[w] = '.';
        if (w == 0) t.insert(t.begin(), '0');
        return na_cislo(QString::fromStdU32String(t));
    }
    if (s[w] == '/') return zlomok(s, 0);
    if (w > 0 && (s[w] == '-' || s[w] == ' ')) {
        const auto cele = cele_cislo(s, 0, w);
        const auto z = zlomok(s, w + 1);
        if (cele && z) return *cele + *z;
    }
    return std::nullopt;
}

bool ma_palcovy_zlomok(const QString& text) {
    const std::u32string s = text.toStdU32String();
    bool lomka = false, ine = false;
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] == 'x' || s[i] == 'X' || s[i] == U'\u00d7' || s[i] == '*') {
            size_t j = i;
            while (j > 0 && je_medzera(s[j - 1])) --j;
            if (j > 0 && je_cislica(s[j - 1])) ine = true;
        }
        if (i + 1 >= s.size() || !je_cislica(s[i - 1]) || !je_cislica(s[i + 1])) continue;
        if (s[i] == '/') lomka = true;
        if (s[i] == '-') {
            // "1-1/2": digits, a hyphen, digits and a slash.
            const size_t e = cislice_od(s, i + 1);
            if (e + 1 < s.size() && s[e] == '/' && je_cislica(s[e + 1])) return true;
        }
    }
    return lomka && ine;
}

QString zlomky_ascii(const QString& text) {
    // The vulgar fractions of Unicode: ¼ ½ ¾ and the forms of U+2150 to U+215E.
    static const struct {
        char32_t znak;
        const char* zlomok;
    } ZLOMKY[] = {{U'\u00bc', "1/4"},  {U'\u00bd', "1/2"}, {U'\u00be', "3/4"}, {U'\u2150', "1/7"}, {U'\u2151', "1/9"},
                  {U'\u2152', "1/10"}, {U'\u2153', "1/3"}, {U'\u2154', "2/3"}, {U'\u2155', "1/5"}, {U'\u2156', "2/5"},
                  {U'\u2157', "3/5"},  {U'\u2158', "4/5"}, {U'\u2159', "1/6"}, {U'\u215a', "5/6"}, {U'\u215b', "1/8"},
                  {U'\u215c', "3/8"},  {U'\u215d', "5/8"}, {U'\u215e', "7/8"}};
    const std::u32string s = text.toStdU32String();
    std::u32string out;
    out.reserve(s.size() + 8);
    bool zmena = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char32_t c = s[i];
        if (c == U'\u2044' && !out.empty() && je_cislica(out.back()) && i + 1 < s.size() && je_cislica(s[i + 1])) {
            out.push_back(U'/');
            zmena = true;
            continue;
        }
        const char* z = nullptr;
        for (const auto& f : ZLOMKY)
            if (f.znak == c) z = f.zlomok;
        if (!z) {
            out.push_back(c);
            continue;
        }
        if (!out.empty() && je_cislica(out.back())) out.push_back(U'-');
        for (const char* p = z; *p; ++p) out.push_back(char32_t(*p));
        zmena = true;
    }
    // "3 1/2": a whole number (not the end of a decimal or of a fraction),
    // blanks, and a fraction of digits.
    std::u32string spojene;
    spojene.reserve(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        spojene.push_back(out[i]);
        if (!je_cislica(out[i]) || i + 1 >= out.size() || !je_medzera(out[i + 1])) continue;
        std::size_t zac = i;
        while (zac > 0 && je_cislica(out[zac - 1])) --zac;
        if (zac > 0 && (out[zac - 1] == U'/' || out[zac - 1] == U'.' || out[zac - 1] == U',' || out[zac - 1] == U'-'))
            continue;
        std::size_t j = i + 1;
        while (j < out.size() && je_medzera(out[j])) ++j;
        std::size_t k = j;
        while (k < out.size() && je_cislica(out[k])) ++k;
        if (k == j || k + 1 >= out.size() || out[k] != U'/' || !je_cislica(out[k + 1])) continue;
        spojene.push_back(U'-');
        i = j - 1;
        zmena = true;
    }
    return zmena ? QString::fromStdU32String(spojene) : text;
}

}  // namespace profiles::core::detail
