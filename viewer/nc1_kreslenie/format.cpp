#include "viewer/nc1_kreslenie/format.hpp"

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

}  // namespace viewer::nc1_kreslenie
