#pragma once
// Small builders for NC1 texts in tests.

#include <QString>
#include <QStringList>

namespace nc1test {

// "ST" followed by a 24-row header; rows given as 1-based {row, text} pairs,
// every other row empty, then `blocks`.
struct Row {
    int no;
    const char* text;
};

inline QString header_rows(std::initializer_list<Row> rows) {
    QStringList lines(24);
    for (const auto& r : rows) lines[r.no - 1] = QString::fromUtf8(r.text);
    return lines.join(QLatin1Char('\n'));
}

// A plain header: profile, type code, length, height, width.
inline QString part_text(const char* profile, const char* code, const char* length, const char* height,
                         const char* width, const QString& blocks) {
    return QStringLiteral("ST\n") +
           header_rows({{1, "A1"}, {4, "P1"}, {5, "S355"}, {6, "1"}, {7, profile}, {8, code},
                        {9, length}, {10, height}, {11, width}}) +
           QStringLiteral("\n") + blocks;
}

}  // namespace nc1test
