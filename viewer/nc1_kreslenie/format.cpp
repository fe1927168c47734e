#include "viewer/nc1_kreslenie/format.hpp"

#include <charconv>
#include <cmath>
#include <string>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "platform/ui_preklad.hpp"

namespace viewer::nc1_kreslenie {

QString g6(double x) { return base::py::qfmt_g(x); }

QString fixne(double x, int n) { return base::py::qfmt_f(x, n); }

int cele(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return 2147483647;
    if (x <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(x);
}

QString vypln(const QString& sablona, std::initializer_list<std::pair<const char*, QString>> hodnoty) {
    QString out;
    out.reserve(sablona.size());
    qsizetype i = 0;
    while (i < sablona.size()) {
        if (sablona[i] == QLatin1Char('{')) {
            const qsizetype end = sablona.indexOf(QLatin1Char('}'), i + 1);
            if (end > i) {
                const QStringView name = QStringView(sablona).mid(i + 1, end - i - 1);
                const QString* value = nullptr;
                for (const auto& [k, v] : hodnoty)
                    if (name == QLatin1String(k)) value = &v;
                if (value) {
                    out += *value;
                    i = end + 1;
                    continue;
                }
            }
        }
        out += sablona[i++];
    }
    return out;
}

QString preloz(const QString& text) { return platform::ui_preklad::tr(text); }

std::optional<double> cislo(QStringView token) {
    const qsizetype n = token.size();
    qsizetype i = 0;
    auto digit = [&](qsizetype k) { return k < n && token[k] >= QLatin1Char('0') && token[k] <= QLatin1Char('9'); };
    std::string ascii;
    ascii.reserve(static_cast<size_t>(n));
    if (i < n && (token[i] == QLatin1Char('+') || token[i] == QLatin1Char('-'))) {
        if (token[i] == QLatin1Char('-')) ascii += '-';
        ++i;
    }
    qsizetype digits = 0;
    while (digit(i)) ascii += static_cast<char>(token[i++].unicode()), ++digits;
    if (i < n && token[i] == QLatin1Char('.')) {
        ascii += '.';
        ++i;
        while (digit(i)) ascii += static_cast<char>(token[i++].unicode()), ++digits;
    }
    if (digits == 0) return std::nullopt;
    if (i < n && (token[i] == QLatin1Char('e') || token[i] == QLatin1Char('E'))) {
        ascii += 'e';
        ++i;
        if (i < n && (token[i] == QLatin1Char('+') || token[i] == QLatin1Char('-')))
            ascii += static_cast<char>(token[i++].unicode());
        if (!digit(i)) return std::nullopt;
        while (digit(i)) ascii += static_cast<char>(token[i++].unicode());
    }
    if (i != n) return std::nullopt;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ec != std::errc() || ptr != ascii.data() + ascii.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace viewer::nc1_kreslenie
