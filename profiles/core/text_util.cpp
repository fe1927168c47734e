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

}  // namespace profiles::core::detail
