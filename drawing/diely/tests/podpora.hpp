#pragma once
// Small DXF files for the drawing input's tests, written as tag lists.

#include <initializer_list>
#include <string>
#include <utility>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace drawing::testsupport {

using Tagy = std::initializer_list<std::pair<int, std::string>>;

// "code\nvalue\n" for each tag.
inline std::string tagy(Tagy t) {
    std::string s;
    for (const auto& [c, v] : t) s += std::to_string(c) + "\n" + v + "\n";
    return s;
}

// A file with the given header variables (already as tags), an optional
// BLOCKS section body and the ENTITIES section body.
inline std::string vykres(const std::string& hlavicka, const std::string& entity, const std::string& bloky = {}) {
    std::string s = tagy({{0, "SECTION"}, {2, "HEADER"}}) + hlavicka + tagy({{0, "ENDSEC"}});
    if (!bloky.empty()) s += tagy({{0, "SECTION"}, {2, "BLOCKS"}}) + bloky + tagy({{0, "ENDSEC"}});
    return s + tagy({{0, "SECTION"}, {2, "ENTITIES"}}) + entity + tagy({{0, "ENDSEC"}, {0, "EOF"}});
}

inline std::string hlavicka(const std::string& acadver = "AC1015", const std::string& codepage = {}) {
    std::string s = tagy({{9, "$ACADVER"}, {1, acadver}});
    if (!codepage.empty()) s += tagy({{9, "$DWGCODEPAGE"}, {3, codepage}});
    return s;
}

// A TEXT on layer 0 whose value is given as raw bytes.
inline std::string text(const std::string& hodnota, const std::string& vrstva = "0") {
    return tagy({{0, "TEXT"}, {8, vrstva}, {10, "0"}, {20, "0"}, {30, "0"}, {40, "2.5"}, {1, hodnota}});
}

inline std::string ciara(double x0, double y0, double x1, double y1, const std::string& vrstva = "0") {
    return tagy({{0, "LINE"},
                 {8, vrstva},
                 {10, std::to_string(x0)},
                 {20, std::to_string(y0)},
                 {30, "0"},
                 {11, std::to_string(x1)},
                 {21, std::to_string(y1)},
                 {31, "0"}});
}

// An entity of a type no DXF library knows.
inline std::string nezname(const std::string& typ) {
    return tagy({{0, typ}, {8, "0"}, {100, "AcDbEntity"}, {90, "7"}, {1, "dáta"}});
}

inline std::string blok(const std::string& meno, const std::string& obsah) {
    return tagy({{0, "BLOCK"}, {8, "0"}, {2, meno}, {70, "0"}, {10, "0"}, {20, "0"}, {30, "0"}, {3, meno}}) + obsah +
           tagy({{0, "ENDBLK"}, {8, "0"}});
}

inline std::string vlozenie(const std::string& meno) {
    return tagy({{0, "INSERT"}, {8, "0"}, {2, meno}, {10, "0"}, {20, "0"}, {30, "0"}});
}

inline QString zapis(const QTemporaryDir& dir, const QString& meno, const QByteArray& data) {
    const QString p = dir.filePath(meno);
    QFile f(p);
    if (f.open(QIODevice::WriteOnly)) f.write(data);
    return p;
}
inline QString zapis(const QTemporaryDir& dir, const QString& meno, const std::string& data) {
    return zapis(dir, meno, QByteArray::fromStdString(data));
}

// The text in UTF-16 with a byte-order mark.
inline QByteArray utf16(const std::string& utf8, bool big_endian) {
    const QString t = QString::fromStdString(utf8);
    QByteArray out;
    out.append(big_endian ? "\xFE\xFF" : "\xFF\xFE", 2);
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        const char hi = char(u >> 8), lo = char(u & 0xFF);
        if (big_endian) out.append(hi).append(lo);
        else out.append(lo).append(hi);
    }
    return out;
}

}  // namespace drawing::testsupport
