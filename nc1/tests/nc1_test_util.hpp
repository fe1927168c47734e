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

// "ST" and a section's header: profile, type code, length, height, width,
// flange and web thickness, the four end angles (rows 17 to 20; none:
// empty), then a line break.
inline QString section_header(const char* profile, const char* code, const char* length, const char* height,
                              const char* width, const char* tf = "", const char* tw = "",
                              const char* const* angles = nullptr) {
    static const char* const none[4] = {"", "", "", ""};
    const char* const* a = angles ? angles : none;
    return QStringLiteral("ST\n") +
           header_rows({{1, "A1"},
                        {4, "P1"},
                        {5, "S355"},
                        {6, "1"},
                        {7, profile},
                        {8, code},
                        {9, length},
                        {10, height},
                        {11, width},
                        {12, tf},
                        {13, tw},
                        {17, a[0]},
                        {18, a[1]},
                        {19, a[2]},
                        {20, a[3]}}) +
           QStringLiteral("\n");
}

}  // namespace nc1test
