/*
 * Turns the path of a bill table into sheets of text cells. load_sheets chooses a reader by file
 * extension; text tables are handled here, checked as openable regular files, limited in size,
 * then decoded, given a guessed delimiter and split into rows by split_text. load_grid keeps just
 * the first sheet of that result. Refusals leave as exceptions, while cut cells only add a note to
 * the sheet. vypln_zlucene works apart from this path, on a grid that is already built.
 */
#include "order/kusovnik_parser/parser/parser.hpp"
#include "order/kusovnik_parser/parser/parser_detail.hpp"

#include <cerrno>
#include <limits>

#include <QFile>
#include <QFileInfo>
#include <QSet>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "base/encoding.hpp"
#include "base/files.hpp"
#include "base/csv.hpp"
#include "base/py/pytext.hpp"

namespace order::kusovnik_parser::parser {

namespace {

// What the system says of a path it cannot open, in the user's words.
QString errno_reason(int err) {
    switch (err) {
        case ENOENT: return QString::fromUtf8("súbor neexistuje");
        case EACCES:
        case EPERM: return QString::fromUtf8("prístup k súboru je zamietnutý");
        case ENOTDIR: return QString::fromUtf8("časť cesty k súboru nie je priečinok");
        case ENAMETOOLONG: return QString::fromUtf8("cesta k súboru je pridlhá");
        case ELOOP: return QString::fromUtf8("cesta k súboru vedie cez priveľa symbolických odkazov");
        case EIO: return QString::fromUtf8("chyba vstupu a výstupu pri čítaní súboru");
        // An unlisted error keeps its number in the message, so different causes can still be told
        // apart.
        default: return QString::fromUtf8("súbor sa nedá otvoriť (chyba systému %1)").arg(err);
    }
}

const QString& not_regular() {
    static const QString t = QString::fromUtf8("nie je obyčajný súbor (je to zariadenie, rúra alebo zásuvka)");
    return t;
}

}  // namespace

// Returns normally only if the path led to a regular file that could be opened for reading.
// Nothing stays open, so the caller opens the path again to read it.
void check_bill_file(const QString& path) {
#ifndef _WIN32
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (::stat(native.constData(), &st) != 0) throw base::IOError(errno_reason(errno));
    if (S_ISDIR(st.st_mode)) throw base::IOError(QString::fromUtf8("je to priečinok, nie súbor"));
    if (!S_ISREG(st.st_mode)) throw base::IOError(not_regular());
    // Opened without waiting: the status may change between the two calls.
    int fd;
    // Without O_NONBLOCK, a pipe placed here after the stat would hold the call until a writer
    // appeared. A signal may interrupt open, so EINTR repeats it; other errors end the loop.
    do fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) throw base::IOError(errno_reason(errno));
    // fstat asks about the opened descriptor, not the path. The answer is stored first so that the
    // descriptor is closed before either outcome.
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!regular) throw base::IOError(not_regular());
#else
    const QFileInfo fi(path);
    if (!fi.exists()) throw base::IOError(QString::fromUtf8("súbor neexistuje"));
    if (fi.isDir()) throw base::IOError(QString::fromUtf8("je to priečinok, nie súbor"));
    if (!fi.isFile()) throw base::IOError(not_regular());
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw base::IOError(QString::fromUtf8("súbor sa nedá otvoriť: %1").arg(f.errorString()));
#endif
}

// Leading dots belong to the name: ".csv" has no extension, while "a.b.CSV" gives ".csv" and "a."
// gives ".".
QString extension(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    qsizetype zaciatok = 0;
    while (zaciatok < name.size() && name[zaciatok] == QLatin1Char('.')) ++zaciatok;
    const qsizetype bodka = name.lastIndexOf(QLatin1Char('.'));
    if (bodka < zaciatok) return {};
    return base::py::lower(name.mid(bodka));
}

Grid split_text(const QByteArray& bytes, QStringList* notes) {
    // One UTF-16 unit of text comes from at most three bytes of UTF-8, fewer in the other
    // encodings, so input above this size is refused before memory is spent on decoding.
    if (bytes.size() > 3 * CHAR_BUDGET)
        throw ReadError(QStringLiteral("tabuľka obsahuje viac ako %1 znakov").arg(CHAR_BUDGET));
    QString text;
    const std::string_view obsah(bytes.constData(), static_cast<size_t>(bytes.size()));
    if (const base::Bom bom = base::detect_bom(obsah); bom == base::Bom::Utf16LE || bom == base::Bom::Utf16BE) {
        // A table saved as Unicode text (UTF-16 behind its byte-order mark):
        // read as such, or refused naming its encoding.
        try {
            text = base::decode(bytes, "utf-16");
        } catch (const base::UnicodeError&) {
            throw ReadError(
                QString::fromUtf8("súbor má značku kódovania UTF-16 (%1), ale jeho obsah v tomto kódovaní "
                                  "nie je platný text")
                    .arg(bom == base::Bom::Utf16LE ? QStringLiteral("little-endian") : QStringLiteral("big-endian")));
        }
    } else {
        // The strict encoding goes first: a cp1250 "á" is byte E1, which is invalid UTF-8 before a
        // plain letter, so such text falls through. Latin-1 has a character for every byte and
        // therefore comes last.
        try {
            text = base::decode(bytes, "utf-8-sig");
        } catch (const base::UnicodeError&) {
            try {
                text = base::decode(bytes, "cp1250");
            } catch (const base::UnicodeError&) {
                text = base::decode(bytes, "latin-1");
            }
        }
    }
    // Plain ASCII takes one byte per character, so text up to three times over the budget can pass
    // the byte check and is stopped here.
    if (text.size() > CHAR_BUDGET)
        throw ReadError(QStringLiteral("tabuľka obsahuje viac ako %1 znakov").arg(CHAR_BUDGET));
    const QString vzorka = base::py::cp_slice(text, 0, 4096);
    const int n_bodkociarka = static_cast<int>(vzorka.count(QLatin1Char(';')));
    const int n_ciarka = static_cast<int>(vzorka.count(QLatin1Char(',')));
    const int n_tab = static_cast<int>(vzorka.count(QLatin1Char('\t')));
    // The semicolon wins ties and samples without separators, because the comparisons are strict.
    // With 5 semicolons, 5 commas and 6 tabs the tab is chosen.
    QChar oddelovac = QLatin1Char(';');
    int najviac = n_bodkociarka;
    if (n_ciarka > najviac) oddelovac = QLatin1Char(','), najviac = n_ciarka;
    if (n_tab > najviac) oddelovac = QLatin1Char('\t');
    base::csv::Dialect d;
    d.delimiter = oddelovac;
    // The reader's own field limit is lifted because long fields are shortened below instead of
    // refused.
    d.field_size_limit = std::numeric_limits<qsizetype>::max();
    d.max_fields = MAX_COLUMNS;  // a longer record is refused before its fields are held
    // Short texts repeat down a bill (sections, grades, counts): one copy
    // each, shared by the cells that hold it.
    QSet<QString> rovnake;
    // Both limits bound the set's memory. Once it is full, new texts keep their own copy, but
    // those already in it are still shared.
    constexpr qsizetype KRATKY = 32;
    constexpr qsizetype ROVNAKYCH = 200000;
    Grid out;
    long long buniek = 0;
    try {
        base::csv::read_rows(text, d, [&](QStringList& z) {
            // Checked before the row is added, so exactly MAX_ROWS rows are accepted.
            if (static_cast<long long>(out.size()) >= MAX_ROWS)
                throw ReadError(
                    QStringLiteral("tabuľka má viac ako %1 riadkov, viac, ako pojme hárok zošita").arg(MAX_ROWS));
            buniek += z.size();
            if (buniek > CELL_BUDGET)
                throw ReadError(QStringLiteral("tabuľka obsahuje viac ako %1 buniek").arg(CELL_BUDGET));
            Row r;
            r.reserve(static_cast<size_t>(z.size()));
            for (qsizetype i = 0; i < z.size(); ++i) {
                QString& f = z[i];
                if (f.size() > CELL_TEXT_LIMIT) {
                    // The current row is not in the grid yet: with 4 rows stored, the note names
                    // row 5. The length is noted before the cut.
                    if (notes)
                        *notes << QStringLiteral("bunka %1%2 má %3 znakov; číta sa len prvých %4")
                                      .arg(_col_letter(i))
                                      .arg(out.size() + 1)
                                      .arg(f.size())
                                      .arg(CELL_TEXT_LIMIT);
                    f.truncate(CELL_TEXT_LIMIT);
                    // Truncating may keep the old buffer; squeezing gives the unused memory back.
                    f.squeeze();
                } else if (!f.isEmpty() && f.size() <= KRATKY) {
                    if (const auto it = rovnake.constFind(f); it != rovnake.constEnd()) f = *it;
                    else if (rovnake.size() < ROVNAKYCH)
                        rovnake.insert(f);
                }
                r.emplace_back(std::move(f));
            }
            out.push_back(std::move(r));
            return true;
        });
    } catch (const ReadError&) {
        throw;
    } catch (const base::Error& e) {
        // Only an error of exactly this type name is reported as an overlong record. The failed
        // record was not stored, hence the added one in its row number.
        if (e.type_name() != "Error") throw;
        throw ReadError(
            QString::fromUtf8("riadok %1 má viac ako %2 polí, viac, ako má riadok hárku zošita (stĺpce A až XFD)")
                .arg(out.size() + 1)
                .arg(MAX_COLUMNS));
    }
    return out;
}

std::vector<Sheet> load_sheets(const QString& path) {
    const QString ext = extension(path);
    if (ext == QLatin1String(".xlsx") || ext == QLatin1String(".xlsm")) return read_xlsx(path);
    if (ext == QLatin1String(".xls")) return read_xls(path);
    if (ext == QLatin1String(".csv") || ext == QLatin1String(".txt")) {
        // Must precede read_bytes, since a pipe named like a table could block the reading.
        check_bill_file(path);
        // A file too large to be a table is refused before it is read.
        const QFileInfo info(path);
        if (info.isFile() && info.size() > 3 * CHAR_BUDGET)
            throw ReadError(QStringLiteral("tabuľka obsahuje viac ako %1 znakov").arg(CHAR_BUDGET));
        Sheet s{{}, info.fileName()};
        s.rows = split_text(base::read_bytes(path), &s.notes);
        std::vector<Sheet> out;
        out.push_back(std::move(s));  // moved, not copied through an initialiser list
        return out;
    }
    throw base::ValueError(QString::fromUtf8("nepodporovaný formát: ") + ext);
}

// Every sheet is loaded, then all but the first are dropped. No sheets give an empty Sheet.
Sheet load_grid(const QString& path) {
    std::vector<Sheet> harky = load_sheets(path);
    if (harky.empty()) return {};
    return std::move(harky.front());
}

// Copies the top value of a merge one column wide into the empty cells below it. For column 1,
// rows 2 to 5, the value in row 2 fills rows 3, 4 and 5. Merges that are wider, one row high, out
// of range or empty at the top are skipped.
void vypln_zlucene(Grid& g, const std::vector<Zlucenie>& zlucene, const std::function<void(long long)>& spend) {
    for (const Zlucenie& z : zlucene) {
        if (z.c0 != z.c1 || z.r1 <= z.r0 || z.r0 < 0 || z.c0 < 0 || static_cast<size_t>(z.r0) >= g.size()) continue;
        const size_t c = static_cast<size_t>(z.c0);
        const Row& prvy = g[static_cast<size_t>(z.r0)];
        if (c >= prvy.size() || cell_empty(prvy[c])) continue;
        const Cell v = prvy[c];
        // The last row is inclusive and clamped to the grid. The subtraction cannot wrap, as the
        // check above proved the grid has a row.
        const size_t koniec = std::min(g.size() - 1, static_cast<size_t>(z.r1));
        for (size_t r = static_cast<size_t>(z.r0) + 1; r <= koniec; ++r) {
            Row& row = g[r];
            if (row.size() <= c) {
                // New cells are reported before the row grows: a row of 2 cells reaching column
                // index 3 costs 2. If spend throws, the row is unchanged.
                spend(static_cast<long long>(c + 1 - row.size()));
                row.resize(c + 1, Cell(QString()));
            }
            if (cell_empty(row[c])) row[c] = v;
        }
    }
}

}  // namespace order::kusovnik_parser::parser
