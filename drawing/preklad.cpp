/*
 * Holds one process-wide translator behind a mutex and fills named placeholders in a single
 * left-to-right scan.
 */
#include "drawing/preklad.hpp"

#include <mutex>

namespace drawing {

namespace {

std::mutex& preklad_zamok() {
    static std::mutex m;
    return m;
}

Prekladac& prekladac() {
    static Prekladac p;
    return p;
}

}  // namespace

void nastav_prekladac(Prekladac tr) {
    std::lock_guard<std::mutex> lock(preklad_zamok());
    prekladac() = std::move(tr);
}

QString tr(const QString& text) {
    Prekladac p;
    {
        // The lock covers only the copy: the mutex is not recursive, so a translator that itself
        // calls tr would deadlock if run under it.
        std::lock_guard<std::mutex> lock(preklad_zamok());
        p = prekladac();
    }
    if (!p) return text;
    QString t = p(text);
    return t.isEmpty() ? text : t;
}

QString vypln(const QString& sablona, std::initializer_list<std::pair<QString, QString>> hodnoty) {
    QString out;
    out.reserve(sablona.size() + 32);
    qsizetype i = 0;
    const qsizetype n = sablona.size();
    while (i < n) {
        const QChar c = sablona[i];
        if (c == QLatin1Char('{')) {
            // With no closing brace left this is -1, and the opening brace is copied as plain
            // text.
            const qsizetype end = sablona.indexOf(QLatin1Char('}'), i + 1);
            if (end > i) {
                const QStringView meno = QStringView(sablona).mid(i + 1, end - i - 1);
                bool found = false;
                for (const auto& [k, v] : hodnoty) {
                    if (meno == k) {
                        out += v;
                        found = true;
                        break;
                    }
                }
                // An unknown name copies just its brace and the scan resumes right after it: given
                // only b, "{a{b}" keeps "{a" and still fills {b}.
                if (found) {
                    i = end + 1;
                    continue;
                }
            }
        }
        out += c;
        ++i;
    }
    return out;
}

}  // namespace drawing
