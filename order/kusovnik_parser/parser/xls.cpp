// xls workbooks (BIFF5 and BIFF8): the compound file's "Workbook" or "Book"
// stream, the sheet list and shared strings of its globals, then the cell
// records of every worksheet. Numbers are floats, a number whose cell
// format shows a date the text of its date and time ("2024-01-31
// 00:00:00", as the xlsx reader gives it), a formula its cached result, a
// truth value a truth value (no figure), an error cell its error text
// ("#N/A"), an empty cell the empty text; a row is as long as its last cell
// with a value. Text counts against the workbook's character budget
// as the xlsx reader counts it (each shared string with 32 for its
// bookkeeping), cells against its cell budget.
// Every length field is checked against its buffer; damaged files and
// encrypted ones are refused with a ReadError.

#include <algorithm>
#include <cstring>
#include <map>

#include <QFileInfo>

#include "base/encoding.hpp"
#include "base/files.hpp"
#include "order/kusovnik_parser/parser/parser.hpp"
#include "order/kusovnik_parser/parser/parser_detail.hpp"

namespace order::kusovnik_parser::parser {

namespace {

[[noreturn]] void damaged(const QString& why) { throw ReadError(QStringLiteral("poškodený zošit xls: ") + why); }

uint16_t u16(const QByteArray& d, qsizetype at) {
    if (at < 0 || at + 2 > d.size()) damaged(QStringLiteral("záznam je prikrátky"));
    return static_cast<uint16_t>(static_cast<uint8_t>(d[at]) | (static_cast<uint8_t>(d[at + 1]) << 8));
}
uint32_t u32(const QByteArray& d, qsizetype at) {
    if (at < 0 || at + 4 > d.size()) damaged(QStringLiteral("záznam je prikrátky"));
    return static_cast<uint32_t>(u16(d, at)) | (static_cast<uint32_t>(u16(d, at + 2)) << 16);
}
double f64(const QByteArray& d, qsizetype at) {
    if (at < 0 || at + 8 > d.size()) damaged(QStringLiteral("záznam je prikrátky"));
    double v;
    std::memcpy(&v, d.constData() + at, 8);
    return v;
}

// The compound file: the named stream's bytes.
QByteArray stream_of(const QByteArray& f, QString& found) {
    static const char sig[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    if (f.size() < 512 || std::memcmp(f.constData(), sig, 8) != 0)
        throw ReadError(QStringLiteral("nie je zošit xls (nie je to zložený súbor)"));
    const int shift = u16(f, 0x1E), mshift = u16(f, 0x20);
    if (shift < 7 || shift > 16 || mshift < 2 || mshift > shift) damaged(QStringLiteral("veľkosť sektora"));
    const qsizetype ss = qsizetype(1) << shift, mss = qsizetype(1) << mshift;
    const qsizetype n_sectors = (f.size() + ss - 1) / ss;  // an upper bound on every chain
    auto sector = [&](uint32_t s) -> qsizetype {
        const qsizetype off = (qsizetype(s) + 1) * ss;
        if (off >= f.size()) damaged(QStringLiteral("sektor %1 leží za koncom súboru").arg(s));
        return off;
    };
    // FAT from the header's DIFAT and the DIFAT sectors.
    std::vector<uint32_t> fat_sectors;
    for (int i = 0; i < 109; ++i) {
        const uint32_t s = u32(f, 0x4C + 4 * i);
        if (s < 0xFFFFFFFA) fat_sectors.push_back(s);
    }
    uint32_t difat = u32(f, 0x44);
    for (qsizetype guard = 0; difat < 0xFFFFFFFA; ++guard) {
        if (guard > n_sectors) damaged(QStringLiteral("reťaz DIFAT sa zacyklí"));
        const qsizetype off = sector(difat);
        for (qsizetype k = 0; k + 1 < ss / 4; ++k) {
            const uint32_t s = u32(f, off + 4 * k);
            if (s < 0xFFFFFFFA) fat_sectors.push_back(s);
        }
        difat = u32(f, off + ss - 4);
    }
    std::vector<uint32_t> fat;
    for (uint32_t s : fat_sectors) {
        const qsizetype off = sector(s);
        for (qsizetype k = 0; k < ss / 4 && off + 4 * k + 4 <= f.size(); ++k) fat.push_back(u32(f, off + 4 * k));
    }
    auto chain = [&](uint32_t start, const std::vector<uint32_t>& table, qsizetype limit) {
        std::vector<uint32_t> out;
        for (uint32_t s = start; s < 0xFFFFFFFA;) {
            if (static_cast<qsizetype>(out.size()) > limit) damaged(QStringLiteral("reťaz sektorov sa zacyklí"));
            out.push_back(s);
            if (s >= table.size()) damaged(QStringLiteral("reťaz sektorov vybieha z tabuľky"));
            s = table[s];
        }
        return out;
    };
    auto read_chain = [&](uint32_t start, qsizetype size) {
        QByteArray out;
        for (uint32_t s : chain(start, fat, n_sectors)) {
            const qsizetype off = sector(s);
            out.append(f.constData() + off, std::min(ss, f.size() - off));
            if (size >= 0 && out.size() >= size) break;
        }
        if (size >= 0) {
            if (out.size() < size) damaged(QStringLiteral("prúd je kratší, ako uvádza jeho položka adresára"));
            out.truncate(size);
        }
        return out;
    };
    const QByteArray dir = read_chain(u32(f, 0x30), -1);
    const uint32_t cutoff = u32(f, 0x38);
    if (dir.size() < 128) damaged(QStringLiteral("chýba adresár"));
    const uint32_t mini_start = u32(dir, 116);
    const qsizetype mini_size = u32(dir, 120);
    for (const char* want : {"Workbook", "Book"}) {
        for (qsizetype e = 0; e + 128 <= dir.size(); e += 128) {
            const int nlen = u16(dir, e + 64);
            if (dir[e + 66] != 2 || nlen < 2 || nlen > 64) continue;
            const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + e), nlen / 2 - 1);
            if (name.compare(QLatin1String(want), Qt::CaseInsensitive) != 0) continue;
            const uint32_t start = u32(dir, e + 116);
            const qsizetype size = u32(dir, e + 120);
            found = QLatin1String(want);
            if (static_cast<uint32_t>(size) >= cutoff) return read_chain(start, size);
            // A small stream lives in the mini stream, by the mini FAT.
            const QByteArray mini = read_chain(mini_start, mini_size);
            const QByteArray mfat_bytes = read_chain(u32(f, 0x3C), -1);
            std::vector<uint32_t> mfat;
            for (qsizetype k = 0; k + 4 <= mfat_bytes.size(); k += 4) mfat.push_back(u32(mfat_bytes, k));
            QByteArray out;
            for (uint32_t s : chain(start, mfat, mini.size() / mss + 1)) {
                const qsizetype off = qsizetype(s) * mss;
                if (off + mss > mini.size()) damaged(QStringLiteral("mini sektor leží za koncom mini prúdu"));
                out.append(mini.constData() + off, mss);
                if (out.size() >= size) break;
            }
            if (out.size() < size) damaged(QStringLiteral("prúd je kratší, ako uvádza jeho položka adresára"));
            out.truncate(size);
            return out;
        }
    }
    throw ReadError(QStringLiteral("nie je zošit xls (chýba prúd Workbook)"));
}

struct Record {
    uint16_t type = 0;
    QByteArray data;
    qsizetype pos = 0;  // of its header in the stream
};

class Records {
public:
    explicit Records(const QByteArray& s) : s_(s) {}
    void seek(qsizetype p) {
        if (p < 0 || p > s_.size()) damaged(QStringLiteral("poloha hárka leží za koncom prúdu"));
        pos_ = p;
    }
    bool next(Record& r) {
        if (pos_ + 4 > s_.size()) return false;
        r.pos = pos_;
        r.type = u16(s_, pos_);
        const qsizetype len = u16(s_, pos_ + 2);
        if (pos_ + 4 + len > s_.size()) damaged(QStringLiteral("záznam presahuje koniec prúdu"));
        r.data = s_.mid(pos_ + 4, len);
        pos_ += 4 + len;
        return true;
    }
    uint16_t peek() const { return pos_ + 2 <= s_.size() ? u16(s_, pos_) : 0; }

private:
    const QByteArray& s_;
    qsizetype pos_ = 0;
};

constexpr uint16_t R_BOF = 0x0809, R_EOF = 0x000A, R_FILEPASS = 0x002F, R_CODEPAGE = 0x0042, R_BOUNDSHEET = 0x0085,
                   R_SST = 0x00FC, R_CONTINUE = 0x003C, R_NUMBER = 0x0203, R_RK = 0x027E, R_MULRK = 0x00BD,
                   R_LABELSST = 0x00FD, R_LABEL = 0x0204, R_RSTRING = 0x00D6, R_BOOLERR = 0x0205, R_STRING = 0x0207,
                   R_XF = 0x00E0, R_FORMAT = 0x041E, R_DATEMODE = 0x0022, R_MERGEDCELLS = 0x00E5;

// Bytes of a record and its CONTINUE records, read across their borders;
// BIFF8 text restarts with an option byte at each border.
class Segments {
public:
    void add(const QByteArray& b) { parts_.push_back(b); }
    bool at_end() const { return i_ >= parts_.size(); }
    uint8_t byte() {
        skip_empty();
        if (at_end()) damaged(QStringLiteral("text presahuje svoje záznamy"));
        return static_cast<uint8_t>(parts_[i_][off_++]);
    }
    uint16_t word() { return static_cast<uint16_t>(byte() | (byte() << 8)); }
    uint32_t dword() { return static_cast<uint32_t>(word()) | (static_cast<uint32_t>(word()) << 16); }
    void skip(qsizetype n) {
        while (n > 0) {
            skip_empty();
            if (at_end()) damaged(QStringLiteral("text presahuje svoje záznamy"));
            const qsizetype k = std::min(n, parts_[i_].size() - off_);
            off_ += k;
            n -= k;
        }
    }
    // BIFF8 text of n characters with the option byte already read.
    QString chars(qsizetype n, bool wide) {
        QString out;
        out.reserve(n);
        while (n > 0) {
            if (off_ >= parts_[i_].size()) {
                ++i_;
                off_ = 0;
                if (at_end()) damaged(QStringLiteral("text presahuje svoje záznamy"));
                wide = (static_cast<uint8_t>(parts_[i_][off_++]) & 1) != 0;
                continue;
            }
            if (wide) {
                const uint16_t c = word();
                out += QChar(c);
            } else {
                out += QChar(static_cast<char16_t>(byte()));
            }
            --n;
        }
        return out;
    }
    QString unicode_string(bool short_len) {
        const qsizetype n = short_len ? byte() : word();
        const uint8_t opt = byte();
        const qsizetype runs = (opt & 0x08) ? word() : 0;
        const qsizetype ext = (opt & 0x04) ? dword() : 0;
        QString s = chars(n, opt & 1);
        skip(runs * 4 + ext);
        return s;
    }

private:
    void skip_empty() {
        while (i_ < parts_.size() && off_ >= parts_[i_].size()) {
            ++i_;
            off_ = 0;
        }
    }
    std::vector<QByteArray> parts_;
    size_t i_ = 0;
    qsizetype off_ = 0;
};

QString codec_text(const QByteArray& b, int codepage) {
    std::string codec;
    switch (codepage) {
    case 1200: codec = "utf-16-le"; break;
    case 367: codec = "ascii"; break;
    case 10000: codec = "mac-roman"; break;
    case 32768: codec = "mac-roman"; break;
    case 32769: codec = "cp1252"; break;
    default: codec = "cp" + std::to_string(codepage);
    }
    if (!base::codec_known(codec)) codec = "latin-1";
    return base::decode(b, codec, base::DecodeErrors::Replace);
}

double rk_value(uint32_t rk) {
    double v;
    if (rk & 2) {
        v = static_cast<double>(static_cast<int32_t>(rk) >> 2);
    } else {
        const uint64_t bits = static_cast<uint64_t>(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&v, &bits, 8);
    }
    return (rk & 1) ? v / 100.0 : v;
}

QString error_text(int code) {
    switch (code) {
    case 0x00: return QStringLiteral("#NULL!");
    case 0x07: return QStringLiteral("#DIV/0!");
    case 0x0F: return QStringLiteral("#VALUE!");
    case 0x17: return QStringLiteral("#REF!");
    case 0x1D: return QStringLiteral("#NAME?");
    case 0x24: return QStringLiteral("#NUM!");
    case 0x2A: return QStringLiteral("#N/A");
    default: return QStringLiteral("#ERR%1").arg(code);
    }
}

}  // namespace

std::vector<Sheet> read_xls_bytes(const QByteArray& file) {
    QString stream_name;
    const QByteArray s = stream_of(file, stream_name);
    Records rec(s);
    Record r;
    if (!rec.next(r) || r.type != R_BOF || r.data.size() < 4)
        throw ReadError(QStringLiteral("nie je zošit xls vo formáte BIFF5 alebo novšom"));
    const int version = u16(r.data, 0);
    const bool biff8 = version == 0x0600;
    if (!biff8 && version != 0x0500) throw ReadError(QStringLiteral("zošit xls nepodporovanej verzie BIFF"));
    const qsizetype base_pos = r.pos;
    int codepage = 1252;
    struct Bound {
        qsizetype pos;
        QString name;
        bool hidden = false;
    };
    std::vector<Bound> sheets;
    std::vector<QString> sst;
    std::vector<std::pair<size_t, qsizetype>> sst_cut;  // shared strings cut, with their full length
    // The cell formats' number formats, the workbook's own formats by id, its date system.
    std::vector<int> xf_format;
    std::map<int, QString> formats;
    bool epoch1904 = false;
    long long chars = CHAR_BUDGET;
    auto charge = [&](long long n) {
        chars -= n;
        if (chars < 0) throw ReadError(QStringLiteral("zošit obsahuje viac ako %1 znakov textu").arg(CHAR_BUDGET));
    };
    while (rec.next(r)) {
        if (r.type == R_EOF) break;
        if (r.type == R_FILEPASS) throw ReadError(QStringLiteral("zošit xls je zašifrovaný"));
        if (r.type == R_CODEPAGE) codepage = u16(r.data, 0);
        else if (r.type == R_XF)
            xf_format.push_back(u16(r.data, 2));
        else if (r.type == R_DATEMODE)
            epoch1904 = u16(r.data, 0) != 0;
        else if (r.type == R_FORMAT) {
            if (biff8) {
                Segments g;
                g.add(r.data.mid(2));
                formats[u16(r.data, 0)] = g.unicode_string(false);
            } else {
                const qsizetype n = r.data.size() > 2 ? static_cast<uint8_t>(r.data[2]) : 0;
                if (3 + n > r.data.size()) damaged(QStringLiteral("formát čísla"));
                formats[u16(r.data, 0)] = codec_text(r.data.mid(3, n), codepage);
            }
        } else if (r.type == R_BOUNDSHEET) {
            const qsizetype off = u32(r.data, 0);
            if (r.data.size() < 8) damaged(QStringLiteral("záznam hárka"));
            const int kind = static_cast<uint8_t>(r.data[5]);
            QString name;
            if (biff8) {
                Segments g;
                g.add(r.data.mid(6));
                name = g.unicode_string(true);
            } else {
                const qsizetype n = static_cast<uint8_t>(r.data[6]);
                if (7 + n > r.data.size()) damaged(QStringLiteral("meno hárka"));
                name = codec_text(r.data.mid(7, n), codepage);
            }
            // The low bits of the byte before the kind: 1 hidden, 2 very hidden.
            if (kind == 0) sheets.push_back(Bound{base_pos + off, name, (static_cast<uint8_t>(r.data[4]) & 0x03) != 0});
        } else if (r.type == R_SST && biff8) {
            Segments g;
            g.add(r.data);
            while (rec.peek() == R_CONTINUE) {
                rec.next(r);
                g.add(r.data);
            }
            g.skip(4);
            const uint32_t unique = g.dword();
            sst.reserve(std::min<uint32_t>(unique, static_cast<uint32_t>(s.size() / 3)));
            for (uint32_t k = 0; k < unique && !g.at_end(); ++k) {
                QString t = g.unicode_string(false);
                charge(t.size() + 32);
                if (t.size() > CELL_TEXT_LIMIT) {
                    sst_cut.emplace_back(sst.size(), t.size());
                    t.truncate(CELL_TEXT_LIMIT);
                }
                sst.push_back(std::move(t));
            }
        }
    }
    // The cell formats (XF indexes) whose number format shows a date, a time or a duration.
    std::vector<char> xf_datum(xf_format.size(), 0), xf_trvanie(xf_format.size(), 0);
    for (size_t i = 0; i < xf_format.size(); ++i) {
        QString fmt;
        if (const auto c = formats.find(xf_format[i]); c != formats.end()) fmt = c->second;
        else if (const auto b = builtin_formats().find(xf_format[i]); b != builtin_formats().end())
            fmt = b->second;
        else
            continue;
        xf_datum[i] = is_date_format(fmt);
        xf_trvanie[i] = is_timedelta_format(fmt);
    }
    // A number of a cell whose format shows a date is the text of that date.
    auto cislo = [&](double v, int xf) {
        if (xf < 0 || static_cast<size_t>(xf) >= xf_datum.size() || !xf_datum[static_cast<size_t>(xf)]) return Cell(v);
        const std::optional<QString> t = excel_date(v, epoch1904, xf_trvanie[static_cast<size_t>(xf)] != 0);
        return Cell(t ? *t : QStringLiteral("#VALUE!"));
    };
    std::vector<Sheet> out;
    long long budget = CELL_BUDGET;
    auto spend = [&](long long n) {
        budget -= n;
        if (budget < 0) throw ReadError(QStringLiteral("zošit obsahuje viac ako %1 buniek").arg(CELL_BUDGET));
    };
    for (const Bound& b : sheets) {
        rec.seek(b.pos);
        if (!rec.next(r) || r.type != R_BOF) damaged(QStringLiteral("hárok %1 nezačína záznamom BOF").arg(b.name));
        Sheet sheet{{}, b.name};
        sheet.hidden = b.hidden;
        // Cells by row as the records give them; a later record of a cell replaces an earlier one.
        std::vector<std::vector<std::pair<int, Cell>>> by_row;
        int cut_shown = 0;
        long long cut_more = 0;
        auto note_cut = [&](int row, int col, qsizetype n) {
            if (cut_shown >= 20) {
                ++cut_more;
                return;
            }
            ++cut_shown;
            sheet.notes << QStringLiteral("hárok %1, bunka %2%3 má %4 znakov; číta sa len prvých %5")
                               .arg(b.name, _col_letter(col))
                               .arg(row + 1)
                               .arg(n)
                               .arg(CELL_TEXT_LIMIT);
        };
        auto put = [&](int row, int col, Cell v) {
            spend(1);
            if (v.kind == Cell::Kind::Str) {
                charge(v.s.size());
                if (v.s.size() > CELL_TEXT_LIMIT) {
                    note_cut(row, col, v.s.size());
                    v.s.truncate(CELL_TEXT_LIMIT);
                }
            }
            if (static_cast<size_t>(row) >= by_row.size()) by_row.resize(static_cast<size_t>(row) + 1);
            by_row[static_cast<size_t>(row)].emplace_back(col, std::move(v));
        };
        auto put_sst = [&](int row, int col, uint32_t k) {
            put(row, col, Cell(sst[k]));
            const auto it = std::lower_bound(sst_cut.begin(), sst_cut.end(), std::make_pair(static_cast<size_t>(k), qsizetype(0)));
            if (it != sst_cut.end() && it->first == k) note_cut(row, col, it->second);
        };
        auto text8 = [&](const QByteArray& d, qsizetype at) {
            Segments g;
            g.add(d.mid(at));
            return g.unicode_string(false);
        };
        auto text5 = [&](const QByteArray& d, qsizetype at) {
            const qsizetype n = u16(d, at);
            if (at + 2 + n > d.size()) damaged(QStringLiteral("textová bunka"));
            return codec_text(d.mid(at + 2, n), codepage);
        };
        std::vector<Zlucenie> zlucene;
        while (rec.next(r)) {
            const QByteArray& d = r.data;
            switch (r.type) {
            case R_EOF: goto done;
            case R_MERGEDCELLS: {
                const int n = u16(d, 0);
                for (int k = 0; k < n; ++k)
                    zlucene.push_back(
                        {u16(d, 2 + 8 * k), u16(d, 2 + 8 * k + 4), u16(d, 2 + 8 * k + 2), u16(d, 2 + 8 * k + 6)});
                break;
            }
            case R_BOF: {
                // An embedded object's substream: skipped to its EOF.
                int depth = 1;
                while (depth > 0 && rec.next(r)) {
                    if (r.type == R_BOF) ++depth;
                    if (r.type == R_EOF) --depth;
                }
                break;
            }
            case R_NUMBER: put(u16(d, 0), u16(d, 2), cislo(f64(d, 6), u16(d, 4))); break;
            case R_RK: put(u16(d, 0), u16(d, 2), cislo(rk_value(u32(d, 6)), u16(d, 4))); break;
            case R_MULRK: {
                const int row = u16(d, 0), first = u16(d, 2);
                const qsizetype n = (d.size() - 6) / 6;
                for (qsizetype k = 0; k < n; ++k)
                    put(row, first + static_cast<int>(k), cislo(rk_value(u32(d, 4 + 6 * k + 2)), u16(d, 4 + 6 * k)));
                break;
            }
            case R_LABELSST: {
                const uint32_t k = u32(d, 6);
                if (k >= sst.size())
                    damaged(QStringLiteral("bunka odkazuje na zdieľaný text %1, ktorý zošit nemá").arg(k));
                put_sst(u16(d, 0), u16(d, 2), k);
                break;
            }
            case R_LABEL:
            case R_RSTRING: put(u16(d, 0), u16(d, 2), Cell(biff8 ? text8(d, 6) : text5(d, 6))); break;
            case R_BOOLERR: {
                if (d.size() < 8) damaged(QStringLiteral("logická alebo chybová bunka"));
                const int v = static_cast<uint8_t>(d[6]);
                put(u16(d, 0), u16(d, 2), d[7] ? Cell(error_text(v)) : Cell(v != 0));
                break;
            }
            case 0x0006:
            case 0x0206:
            case 0x0406: {
                const int row = u16(d, 0), col = u16(d, 2);
                if (d.size() < 16) damaged(QStringLiteral("bunka so vzorcom"));
                if (static_cast<uint8_t>(d[12]) == 0xFF && static_cast<uint8_t>(d[13]) == 0xFF) {
                    const int kind = static_cast<uint8_t>(d[6]);
                    if (kind == 0) {
                        // The text follows in a STRING record, after an optional shared or array formula.
                        Record t;
                        while (rec.next(t) && t.type != R_STRING) {
                            if (t.type != 0x04BC && t.type != 0x0221 && t.type != 0x0236 && t.type != 0x0037)
                                damaged(QStringLiteral("textový výsledok vzorca bez záznamu STRING"));
                        }
                        if (t.type != R_STRING) damaged(QStringLiteral("textový výsledok vzorca bez záznamu STRING"));
                        if (biff8) {
                            Segments g;
                            g.add(t.data);
                            while (rec.peek() == R_CONTINUE) {
                                Record c;
                                rec.next(c);
                                g.add(c.data);
                            }
                            put(row, col, Cell(g.unicode_string(false)));
                        } else {
                            put(row, col, Cell(text5(t.data, 0)));
                        }
                    } else if (kind == 1) {
                        put(row, col, Cell(static_cast<uint8_t>(d[8]) != 0));
                    } else if (kind == 2) {
                        put(row, col, Cell(error_text(static_cast<uint8_t>(d[8]))));
                    } else if (kind == 3) {
                        put(row, col, Cell(QString()));
                    } else {
                        damaged(QStringLiteral("výsledok vzorca neznámeho druhu %1").arg(kind));
                    }
                } else {
                    put(row, col, cislo(f64(d, 6), u16(d, 4)));
                }
                break;
            }
            default: break;
            }
        }
    done:
        if (cut_more > 0) sheet.notes << QStringLiteral("ďalších %1 buniek je skrátených rovnako").arg(cut_more);
        Grid& g = sheet.rows;
        spend(static_cast<long long>(by_row.size()));
        g.resize(by_row.size());
        for (size_t i = 0; i < by_row.size(); ++i) {
            auto& cs = by_row[i];
            if (cs.empty()) continue;
            std::stable_sort(cs.begin(), cs.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
            const int width = cs.back().first + 1;
            spend(width - static_cast<long long>(cs.size()));
            Row row(static_cast<size_t>(width), Cell(QString()));
            for (auto& [c, v] : cs) row[static_cast<size_t>(c)] = std::move(v);
            g[i] = std::move(row);
            std::vector<std::pair<int, Cell>>().swap(cs);
        }
        vypln_zlucene(g, zlucene, spend);
        out.push_back(std::move(sheet));
    }
    return out;
}

std::vector<Sheet> read_xls(const QString& path) {
    check_bill_file(path);
    const qint64 size = QFileInfo(path).size();
    if (size > MAX_XLS_BYTES)
        throw ReadError(QStringLiteral("zošit xls má %1, viac ako %2, ktoré sa čítajú")
                            .arg(base::size_text(size), base::size_text(MAX_XLS_BYTES)));
    return read_xls_bytes(base::read_bytes(path, MAX_XLS_BYTES));
}

}  // namespace order::kusovnik_parser::parser
