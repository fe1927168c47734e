#pragma once
// A small writer of xls workbooks for the tests and benchmarks of the bill
// readers: BIFF5 and BIFF8 records, a workbook's globals and sheet
// substreams, and the compound file that holds the workbook stream (any
// size up to the 109 FAT sectors a header lists, about 7 MB).

#include <cstdint>
#include <cstring>
#include <vector>

#include <QByteArray>
#include <QString>

#include "base/encoding.hpp"

namespace xls_zapis {

inline void put16(QByteArray& b, int v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}
inline void put32(QByteArray& b, uint32_t v) {
    put16(b, static_cast<int>(v & 0xFFFF));
    put16(b, static_cast<int>(v >> 16));
}
inline void put_f64(QByteArray& b, double v) {
    char c[8];
    std::memcpy(c, &v, 8);
    b.append(c, 8);
}
inline QByteArray record(int type, const QByteArray& data) {
    QByteArray r;
    put16(r, type);
    put16(r, static_cast<int>(data.size()));
    return r + data;
}
// A cell record's row, column and cell format (15, the first cell format
// of the sixteen every workbook starts with; 16 on, the formats biff() was
// given).
inline QByteArray cell_head(int row, int col, int xf = 15) {
    QByteArray d;
    put16(d, row);
    put16(d, col);
    put16(d, xf);
    return d;
}
// BIFF8 text with a 16-bit length, compressed when it can be.
inline QByteArray u8str(const QString& s) {
    QByteArray d;
    put16(d, static_cast<int>(s.size()));
    bool wide = false;
    for (QChar c : s) wide |= c.unicode() > 0xFF;
    d.append(wide ? '\x01' : '\x00');
    for (QChar c : s) {
        if (wide) put16(d, c.unicode());
        else d.append(static_cast<char>(c.unicode()));
    }
    return d;
}

// A compound file holding one stream (padded beyond the mini-stream
// cutoff): the stream's sectors, one directory sector, then the FAT sectors
// the header lists.
inline QByteArray compound(const QString& stream_name, QByteArray stream) {
    while (stream.size() < 4200) stream.append('\0');
    const int n = static_cast<int>((stream.size() + 511) / 512);
    stream.append(QByteArray(n * 512 - stream.size(), '\0'));
    int f = 1;
    while (f * 128 < n + 1 + f) ++f;
    if (f > 109) return {};  // beyond what a header lists without DIFAT sectors
    QByteArray dir;
    auto entry = [&](const QString& name, int type, uint32_t child, uint32_t start, uint32_t size) {
        QByteArray e(128, '\0');
        for (int i = 0; i < name.size(); ++i) {
            e[2 * i] = static_cast<char>(name[i].unicode() & 0xFF);
            e[2 * i + 1] = static_cast<char>(name[i].unicode() >> 8);
        }
        const int len = name.isEmpty() ? 0 : static_cast<int>(2 * (name.size() + 1));
        e[64] = static_cast<char>(len);
        e[66] = static_cast<char>(type);
        e[67] = 1;
        for (int k : {68, 72, 76}) std::memset(e.data() + k, 0xFF, 4);
        QByteArray tail;
        put32(tail, child);
        std::memcpy(e.data() + 76, tail.constData(), 4);
        QByteArray ss;
        put32(ss, start);
        put32(ss, size);
        std::memcpy(e.data() + 116, ss.constData(), 8);
        dir += e;
    };
    entry(QStringLiteral("Root Entry"), 5, 1, 0xFFFFFFFE, 0);
    entry(stream_name, 2, 0xFFFFFFFF, 0, static_cast<uint32_t>(stream.size()));
    entry(QString(), 0, 0xFFFFFFFF, 0, 0);
    entry(QString(), 0, 0xFFFFFFFF, 0, 0);
    QByteArray fat;
    for (int i = 0; i < n - 1; ++i) put32(fat, static_cast<uint32_t>(i + 1));
    put32(fat, 0xFFFFFFFE);                         // end of the stream
    put32(fat, 0xFFFFFFFE);                         // the directory
    for (int i = 0; i < f; ++i) put32(fat, 0xFFFFFFFD);  // the FAT itself
    while (fat.size() < f * 512) put32(fat, 0xFFFFFFFF);
    QByteArray h(512, '\0');
    std::memcpy(h.data(), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    QByteArray v;
    put16(v, 0x3E); put16(v, 3); put16(v, 0xFFFE); put16(v, 9); put16(v, 6);
    std::memcpy(h.data() + 0x18, v.constData(), v.size());
    QByteArray g;
    put32(g, static_cast<uint32_t>(f)); put32(g, static_cast<uint32_t>(n)); put32(g, 0); put32(g, 4096);
    put32(g, 0xFFFFFFFE); put32(g, 0); put32(g, 0xFFFFFFFE); put32(g, 0);
    std::memcpy(h.data() + 0x2C, g.constData(), g.size());
    for (int i = 0; i < 109; ++i) {
        QByteArray s;
        put32(s, i < f ? static_cast<uint32_t>(n + 1 + i) : 0xFFFFFFFFu);
        std::memcpy(h.data() + 0x4C + 4 * i, s.constData(), 4);
    }
    return h + stream + dir + fat;
}

inline QByteArray bof(bool biff8, int kind) {
    QByteArray d;
    put16(d, biff8 ? 0x0600 : 0x0500);
    put16(d, kind);
    put16(d, 0x0DBB);
    put16(d, 0x07CC);
    if (biff8) {
        put32(d, 0);
        put32(d, 0x06);
    }
    return record(0x0809, d);
}

struct XlsSheet {
    QString name;
    int kind = 0;  // 0 worksheet, 2 chart
    QByteArray cells;
    bool hidden = false;
};

// A BIFF workbook: globals (codepage, sheets, the shared strings as given,
// optionally FILEPASS) and the sheets' substreams. BIFF8 workbooks start
// with sixteen cell formats of the General number format, and one cell
// format more (16, 17, …) for each number format id of `formats` (14 is a
// date, "m/d/yy").
inline QByteArray biff(bool biff8, const std::vector<XlsSheet>& sheets, const QByteArray& sst_records,
                       bool encrypted = false, const std::vector<int>& formats = {}) {
    QByteArray glob = bof(biff8, 0x0005);
    if (encrypted) glob += record(0x002F, QByteArray(6, '\0'));
    QByteArray cp;
    put16(cp, biff8 ? 1200 : 1250);
    glob += record(0x0042, cp);
    if (biff8) {
        // One font and the sixteen cell formats every workbook starts with.
        QByteArray font;
        put16(font, 200); put16(font, 0); put16(font, 0x7FFF); put16(font, 400); put16(font, 0);
        font.append(QByteArray(4, '\0'));
        font.append('\x05'); font.append('\x00'); font += QByteArray("Arial");
        for (int k = 0; k < 5; ++k) glob += record(0x0031, font);
        for (int k = 0; k < 16; ++k) {
            QByteArray xf;
            put16(xf, 0); put16(xf, 0); put16(xf, k < 15 ? 0xFFF5 : 0x0001);
            xf.append(QByteArray(14, '\0'));
            glob += record(0x00E0, xf);
        }
        for (const int f : formats) {
            QByteArray xf;
            put16(xf, 0);
            put16(xf, f);
            put16(xf, 0x0001);
            xf.append(QByteArray(14, '\0'));
            glob += record(0x00E0, xf);
        }
    }
    std::vector<qsizetype> at;
    for (const XlsSheet& s : sheets) {
        QByteArray d;
        put32(d, 0);
        d.append(s.hidden ? '\x01' : '\0');
        d.append(static_cast<char>(s.kind));
        if (biff8) {
            d.append(static_cast<char>(s.name.size()));
            d.append('\x01');
            for (QChar c : s.name) put16(d, c.unicode());
        } else {
            const QByteArray nm = base::encode(s.name, "cp1250");
            d.append(static_cast<char>(nm.size()));
            d += nm;
        }
        at.push_back(glob.size() + 4);
        glob += record(0x0085, d);
    }
    glob += sst_records;
    glob += record(0x000A, {});
    QByteArray out = glob;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const uint32_t off = static_cast<uint32_t>(out.size());
        for (int k = 0; k < 4; ++k) out[at[i] + k] = static_cast<char>((off >> (8 * k)) & 0xFF);
        out += bof(biff8, sheets[i].kind == 2 ? 0x0020 : 0x0010) + sheets[i].cells + record(0x000A, {});
    }
    return out;
}

inline QByteArray number(int r, int c, double v, int xf = 15) {
    QByteArray d = cell_head(r, c, xf);
    put_f64(d, v);
    return record(0x0203, d);
}
// A truth value, or an error cell of its code (0x2A is #N/A).
inline QByteArray boolerr(int r, int c, int value, bool error) {
    QByteArray d = cell_head(r, c);
    d.append(static_cast<char>(value));
    d.append(error ? '\x01' : '\x00');
    return record(0x0205, d);
}
inline QByteArray rk(int r, int c, uint32_t v) {
    QByteArray d = cell_head(r, c);
    put32(d, v);
    return record(0x027E, d);
}
inline QByteArray labelsst(int r, int c, uint32_t k) {
    QByteArray d = cell_head(r, c);
    put32(d, k);
    return record(0x00FD, d);
}
inline QByteArray formula(int r, int c, const QByteArray& result8) {
    QByteArray d = cell_head(r, c) + result8;
    put16(d, 0);
    put32(d, 0);
    put16(d, 0);
    return record(0x0006, d);
}
inline QByteArray special(int kind, int value) {
    QByteArray d(8, '\0');
    d[0] = static_cast<char>(kind);
    d[2] = static_cast<char>(value);
    d[6] = '\xFF';
    d[7] = '\xFF';
    return d;
}

// The SST record of the given strings with the CONTINUE records that carry
// what does not fit one record (each string starts whole in its record).
inline QByteArray sst(const std::vector<QString>& texts, uint32_t total_refs) {
    QByteArray out;
    QByteArray cur;
    put32(cur, total_refs);
    put32(cur, static_cast<uint32_t>(texts.size()));
    int type = 0x00FC;
    for (const QString& t : texts) {
        const QByteArray s = u8str(t);
        if (cur.size() + s.size() > 8224) {
            out += record(type, cur);
            cur.clear();
            type = 0x003C;
        }
        cur += s;
    }
    return out + record(type, cur);
}

}  // namespace xls_zapis
