#include "profiles/core/text_util.hpp"

#include <QChar>

#include "base/pynum.hpp"
#include "base/pytext.hpp"

namespace profiles::core::detail {

bool je_cislica(char32_t c) {
    if (c < 0x80) return c >= '0' && c <= '9';
    return QChar::category(c) == QChar::Number_DecimalDigit;
}

bool je_medzera(char32_t c) { return base::py::is_space(c); }

std::optional<double> na_cislo(const QString& text) {
    std::string ascii;
    ascii.reserve(static_cast<size_t>(text.size()));
    for (char32_t c : text.toStdU32String()) {
        if (c < 0x80) {
            ascii.push_back(static_cast<char>(c));
        } else if (je_cislica(c)) {
            ascii.push_back(static_cast<char>('0' + QChar::digitValue(c)));
        } else if (je_medzera(c)) {
            ascii.push_back(' ');
        } else {
            return std::nullopt;
        }
    }
    return base::py::parse_finite(ascii);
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
