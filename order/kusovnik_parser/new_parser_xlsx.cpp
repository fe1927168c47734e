// xlsx and xlsm workbooks: the workbook part from the package relations,
// its sheets in order with their relations, the shared strings and the cell
// styles that carry a date format, then every worksheet streamed from the
// archive cell by cell. Values as a values-only reading gives them: the
// cached result of a formula, integers and floats as the file writes them,
// dates as the text of their date and time.

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include <zip.h>

#include <QDate>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include "base/pynum.hpp"
#include "base/pytext.hpp"
#include "order/kusovnik_parser/new_parser.hpp"

namespace kusovnik_parser::new_parser {

namespace {

constexpr long long MAX_ROW = 1048576;
constexpr long long MAX_COL = 16384;

struct Zip {
    zip_t* z = nullptr;
    ~Zip() {
        if (z) zip_discard(z);
    }
};

// One XML part of the archive, read in blocks into a streaming reader.
class Part {
public:
    Part(zip_t* z, zip_int64_t index, const QString& name) : name_(name) {
        f_ = zip_fopen_index(z, static_cast<zip_uint64_t>(index), 0);
        if (!f_) throw ReadError(QStringLiteral("workbook part %1 cannot be opened: %2").arg(name, QString::fromUtf8(zip_strerror(z))));
    }
    ~Part() {
        if (f_) zip_fclose(f_);
    }
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;

    // The next token; false at the end of the part.
    bool next() {
        for (;;) {
            const QXmlStreamReader::TokenType t = x_.readNext();
            if (t == QXmlStreamReader::EndDocument) return false;
            if (t != QXmlStreamReader::Invalid) return true;
            if (x_.error() != QXmlStreamReader::PrematureEndOfDocumentError || eof_)
                throw ReadError(QStringLiteral("workbook part %1 is damaged: %2").arg(name_, x_.errorString()));
            char buf[1 << 16];
            const zip_int64_t n = zip_fread(f_, buf, sizeof buf);
            if (n < 0) throw ReadError(QStringLiteral("workbook part %1 cannot be read").arg(name_));
            if (n == 0) {
                eof_ = true;
                x_.addData(QByteArray());
                // An empty or truncated document ends here.
                const QXmlStreamReader::TokenType u = x_.readNext();
                if (u == QXmlStreamReader::EndDocument) return false;
                if (u != QXmlStreamReader::Invalid) return true;
                if (x_.error() == QXmlStreamReader::PrematureEndOfDocumentError && !started_) return false;
                throw ReadError(QStringLiteral("workbook part %1 is damaged: %2").arg(name_, x_.errorString()));
            }
            started_ = true;
            x_.addData(QByteArray(buf, static_cast<qsizetype>(n)));
        }
    }
    QXmlStreamReader& x() { return x_; }
    bool start(const char* local) const {
        return x_.tokenType() == QXmlStreamReader::StartElement && x_.name() == QLatin1String(local);
    }
    bool end(const char* local) const {
        return x_.tokenType() == QXmlStreamReader::EndElement && x_.name() == QLatin1String(local);
    }
    QString attr(const char* local) const {
        for (const QXmlStreamAttribute& a : x_.attributes())
            if (a.name() == QLatin1String(local)) return a.value().toString();
        return {};
    }
    bool has_attr(const char* local) const {
        for (const QXmlStreamAttribute& a : x_.attributes())
            if (a.name() == QLatin1String(local)) return true;
        return false;
    }
    // The text of the current element up to its end (child elements' text included).
    QString text() {
        QString out;
        int hlbka = 1;
        while (hlbka > 0 && next()) {
            switch (x_.tokenType()) {
            case QXmlStreamReader::StartElement: ++hlbka; break;
            case QXmlStreamReader::EndElement: --hlbka; break;
            case QXmlStreamReader::Characters: out += x_.text(); break;
            default: break;
            }
        }
        return out;
    }

private:
    zip_file_t* f_ = nullptr;
    QString name_;
    QXmlStreamReader x_;
    bool eof_ = false;
    bool started_ = false;
};

zip_int64_t locate(zip_t* z, const QString& name) {
    return zip_name_locate(z, name.toUtf8().constData(), 0);
}

// "xl/worksheets/../x.xml" → "xl/x.xml"; a leading "/" is the package root.
QString resolve(const QString& folder, const QString& target) {
    QString p = target.startsWith(QLatin1Char('/')) ? target.mid(1) : (folder.isEmpty() ? target : folder + QLatin1Char('/') + target);
    QStringList out;
    for (const QString& s : p.split(QLatin1Char('/'))) {
        if (s.isEmpty() || s == QLatin1String(".")) continue;
        if (s == QLatin1String("..")) {
            if (!out.isEmpty()) out.removeLast();
            continue;
        }
        out << s;
    }
    return out.join(QLatin1Char('/'));
}

QString folder_of(const QString& part) {
    const qsizetype i = part.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : part.left(i);
}

QString rels_of(const QString& part) {
    const qsizetype i = part.lastIndexOf(QLatin1Char('/'));
    return (i < 0 ? QString() : part.left(i + 1)) + QStringLiteral("_rels/") + part.mid(i + 1) + QStringLiteral(".rels");
}

struct Rel {
    QString type, target;
};

std::map<QString, Rel> read_rels(zip_t* z, const QString& rels, const QString& folder) {
    std::map<QString, Rel> out;
    const zip_int64_t i = locate(z, rels);
    if (i < 0) return out;
    Part p(z, i, rels);
    while (p.next())
        if (p.start("Relationship")) {
            const QString mode = p.attr("TargetMode");
            if (mode == QLatin1String("External")) continue;
            out[p.attr("Id")] = Rel{p.attr("Type"), resolve(folder, p.attr("Target"))};
        }
    return out;
}

// Text of an <si> or <is>: the plain <t> and every run's <t>; phonetic runs
// and properties left out.
QString rich_text(Part& p, const char* konec) {
    QString out;
    while (p.next()) {
        if (p.end(konec)) break;
        if (p.start("rPh") || p.start("phoneticPr")) {
            p.text();
            continue;
        }
        if (p.start("t")) out += p.text();
    }
    return out;
}

std::vector<QString> read_shared_strings(zip_t* z, const QString& name) {
    std::vector<QString> out;
    const zip_int64_t i = locate(z, name);
    if (i < 0) return out;
    Part p(z, i, name);
    while (p.next())
        if (p.start("si")) {
            QString s = rich_text(p, "si");
            s.replace(QLatin1String("x005F_"), QString());
            out.push_back(std::move(s));
        }
    return out;
}

// Number formats as a values-only reading judges them.
const std::map<int, QString>& builtin_formats() {
    static const std::map<int, QString> f = {
        {0, "General"}, {1, "0"}, {2, "0.00"}, {3, "#,##0"}, {4, "#,##0.00"}, {5, "\"$\"#,##0_);(\"$\"#,##0)"},
        {6, "\"$\"#,##0_);[Red](\"$\"#,##0)"}, {7, "\"$\"#,##0.00_);(\"$\"#,##0.00)"},
        {8, "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)"}, {9, "0%"}, {10, "0.00%"}, {11, "0.00E+00"}, {12, "# ?/?"},
        {13, "# ?\?/??"}, {14, "mm-dd-yy"}, {15, "d-mmm-yy"}, {16, "d-mmm"}, {17, "mmm-yy"}, {18, "h:mm AM/PM"},
        {19, "h:mm:ss AM/PM"}, {20, "h:mm"}, {21, "h:mm:ss"}, {22, "m/d/yy h:mm"}, {37, "#,##0_);(#,##0)"},
        {38, "#,##0_);[Red](#,##0)"}, {39, "#,##0.00_);(#,##0.00)"}, {40, "#,##0.00_);[Red](#,##0.00)"},
        {41, "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)"}, {42, "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)"},
        {43, "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)"},
        {44, "_(\"$\"* #,##0.00_)_(\"$\"* \\(#,##0.00\\)_(\"$\"* \"-\"??_)_(@_)"}, {45, "mm:ss"}, {46, "[h]:mm:ss"},
        {47, "mmss.0"}, {48, "##0.0E+0"}, {49, "@"},
    };
    return f;
}

bool is_date_format(QString fmt) {
    static const QRegularExpression strip(QStringLiteral(R"(".*?"|\[(?!hh?\]|mm?\]|ss?\])[^\]]*\])"));
    static const QRegularExpression date(QStringLiteral(R"([^\\][dmhysDMHYS])"));
    fmt = fmt.section(QLatin1Char(';'), 0, 0);
    fmt.replace(strip, QString());
    return date.match(fmt).hasMatch();
}

bool is_timedelta_format(QString fmt) {
    static const QRegularExpression td(QStringLiteral(R"(\[hh?\](:mm(:ss(\.0*)?)?)?|\[mm?\](:ss(\.0*)?)?|\[ss?\](\.0*)?)"),
                                       QRegularExpression::CaseInsensitiveOption);
    fmt = fmt.section(QLatin1Char(';'), 0, 0);
    return td.match(fmt).hasMatch();
}

struct Styles {
    std::set<int> dates, timedeltas;  // cellXfs indexes
};

Styles read_styles(zip_t* z, const QString& name) {
    Styles out;
    const zip_int64_t i = locate(z, name);
    if (i < 0) return out;
    Part p(z, i, name);
    std::map<int, QString> custom;
    bool in_xfs = false;
    int idx = 0;
    while (p.next()) {
        if (p.start("numFmt")) custom[p.attr("numFmtId").toInt()] = p.attr("formatCode");
        else if (p.start("cellXfs")) in_xfs = true;
        else if (p.end("cellXfs")) in_xfs = false;
        else if (in_xfs && p.start("xf")) {
            const int id = p.attr("numFmtId").toInt();
            QString fmt;
            bool known = true;
            if (auto c = custom.find(id); c != custom.end()) fmt = c->second;
            else if (auto b = builtin_formats().find(id); b != builtin_formats().end()) fmt = b->second;
            else known = false;
            if (known && is_date_format(fmt)) out.dates.insert(idx);
            if (known && is_timedelta_format(fmt)) out.timedeltas.insert(idx);
            ++idx;
        }
    }
    return out;
}

QString two(long long v) { return QString::number(v).rightJustified(2, QLatin1Char('0')); }

QString time_text(long long h, long long m, long long s, long long us) {
    QString t = QStringLiteral("%1:%2:%3").arg(two(h), two(m), two(s));
    if (us) t += QLatin1Char('.') + QString::number(us).rightJustified(6, QLatin1Char('0'));
    return t;
}

// A date serial as the text of the date, time or duration it stands for
// (Python's str() of what a values-only reading returns); absent when it
// lies outside the dates a calendar can hold.
std::optional<QString> excel_date(double value, bool epoch1904, bool timedelta) {
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6) return std::nullopt;
    if (timedelta) {
        // timedelta(days=value), rounded to milliseconds when it has a fraction of a second
        long long us = static_cast<long long>(std::llround(value * 86400.0 * 1e6));
        if (us % 1000000 != 0) {
            const long long sec = static_cast<long long>(std::floor(static_cast<double>(us) / 1e6));
            long long frac = us - sec * 1000000;
            frac = static_cast<long long>(base::py::round_half_even(static_cast<double>(frac) / 1000.0)) * 1000;
            us = sec * 1000000 + frac;
        }
        const long long day = static_cast<long long>(std::floor(static_cast<double>(us) / 86400e6));
        long long rest = us - day * 86400'000000LL;
        const long long h = rest / 3600'000000LL;
        rest %= 3600'000000LL;
        const QString t = QStringLiteral("%1:%2:%3").arg(h).arg(two(rest / 60'000000LL)).arg(two((rest % 60'000000LL) / 1000000)) +
                          ((rest % 1000000) ? QLatin1Char('.') + QString::number(rest % 1000000).rightJustified(6, QLatin1Char('0')) : QString());
        if (day == 0) return t;
        return QStringLiteral("%1 %2, %3").arg(day).arg(std::llabs(day) == 1 ? QStringLiteral("day") : QStringLiteral("days"), t);
    }
    double day = std::floor(value);
    const double fraction = value - day;
    long long ms = static_cast<long long>(base::py::round_half_even(fraction * 86400.0 * 1000.0));
    if (value >= 0 && value < 1 && ms < 86400'000LL) {
        return time_text(ms / 3600000, (ms / 60000) % 60, (ms / 1000) % 60, (ms % 1000) * 1000);
    }
    if (value > 0 && value < 60 && !epoch1904) day += 1;
    const QDate epoch = epoch1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    long long extra_days = ms / 86400'000LL;
    ms %= 86400'000LL;
    const QDate d = epoch.addDays(static_cast<qint64>(day) + extra_days);
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) return std::nullopt;
    return QStringLiteral("%1-%2-%3 ").arg(QString::number(d.year()).rightJustified(4, QLatin1Char('0')), two(d.month()), two(d.day())) +
           time_text(ms / 3600000, (ms / 60000) % 60, (ms / 1000) % 60, (ms % 1000) * 1000);
}

// An ISO 8601 cell ("d") as the text of its date and time.
QString iso_text(const QString& v) {
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:\.(\d{1,6})\d*)?)?)?Z?$)"));
    const QRegularExpressionMatch m = re.match(v.trimmed());
    if (!m.hasMatch()) throw ReadError(QStringLiteral("date cell %1 cannot be read").arg(v));
    QString out = QStringLiteral("%1-%2-%3").arg(m.captured(1), m.captured(2), m.captured(3));
    if (m.capturedLength(4)) {
        const long long us = m.capturedLength(7) ? m.captured(7).leftJustified(6, QLatin1Char('0')).toLongLong() : 0;
        out += QLatin1Char(' ') + time_text(m.captured(4).toLongLong(), m.captured(5).toLongLong(),
                                            m.capturedLength(6) ? m.captured(6).toLongLong() : 0, us);
    }
    return out;
}

// "AB12" → column 28, row 12 (1-based); refused beyond XFD1048576.
bool parse_ref(const QString& r, long long& col, long long& row) {
    col = 0;
    row = 0;
    qsizetype i = 0;
    while (i < r.size() && r[i].isLetter() && r[i].unicode() < 128) {
        col = col * 26 + (r[i].toUpper().unicode() - 'A' + 1);
        if (col > MAX_COL) return false;
        ++i;
    }
    while (i < r.size() && r[i] == QLatin1Char('$')) ++i;
    const qsizetype digits = i;
    while (i < r.size() && r[i] >= QLatin1Char('0') && r[i] <= QLatin1Char('9')) {
        row = row * 10 + (r[i].unicode() - '0');
        if (row > MAX_ROW) return false;
        ++i;
    }
    return i == r.size() && col >= 1 && i > digits && row >= 1;
}

Cell number_cell(const QString& raw, const QString& where) {
    const QString v = raw.trimmed();
    if (v.contains(QLatin1Char('.')) || v.contains(QLatin1Char('e')) || v.contains(QLatin1Char('E'))) {
        if (const std::optional<double> f = base::py::parse_float(v)) return Cell(*f);
        throw ReadError(QStringLiteral("cell %1 holds no number: %2").arg(where, raw));
    }
    QString d = v;
    if (d.startsWith(QLatin1Char('+'))) d = d.mid(1);
    try {
        return Cell::integer(d);
    } catch (const base::ValueError&) {
        throw ReadError(QStringLiteral("cell %1 holds no number: %2").arg(where, raw));
    }
}

struct Context {
    const std::vector<QString>* strings = nullptr;
    const Styles* styles = nullptr;
    bool epoch1904 = false;
    long long* budget = nullptr;
};

Grid read_sheet(zip_t* z, zip_int64_t index, const QString& name, const Context& ctx) {
    Part p(z, index, name);
    // Rows as they stand in the file: (row number, its cells by column).
    std::vector<std::pair<long long, std::vector<std::pair<long long, Cell>>>> rows;
    long long width = 0, row_counter = 0, col_counter = 0, cells = 0;
    bool in_data = false;
    while (p.next()) {
        if (p.start("sheetData")) {
            in_data = true;
            continue;
        }
        if (p.end("sheetData")) in_data = false;
        if (!in_data) continue;
        if (p.start("row")) {
            const QString r = p.attr("r");
            if (!r.isEmpty()) {
                bool ok = false;
                const long long n = r.toLongLong(&ok);
                if (!ok || n < 1 || n > MAX_ROW) throw ReadError(QStringLiteral("sheet %1: row number %2 out of range").arg(name, r));
                row_counter = n;
            } else {
                ++row_counter;
            }
            if (row_counter > MAX_ROW) throw ReadError(QStringLiteral("sheet %1 has more rows than a worksheet holds").arg(name));
            col_counter = 0;
            rows.emplace_back(row_counter, std::vector<std::pair<long long, Cell>>{});
            continue;
        }
        if (p.start("c")) {
            if (rows.empty()) rows.emplace_back(++row_counter, std::vector<std::pair<long long, Cell>>{});
            const QString type = p.has_attr("t") ? p.attr("t") : QStringLiteral("n");
            const QString ref = p.attr("r");
            const int style = p.attr("s").toInt();
            long long col = 0, rr = 0;
            if (!ref.isEmpty()) {
                if (!parse_ref(ref, col, rr)) throw ReadError(QStringLiteral("sheet %1: cell reference %2 is damaged or beyond XFD1048576").arg(name, ref));
                col_counter = col;
            } else {
                col = ++col_counter;
                if (col > MAX_COL) throw ReadError(QStringLiteral("sheet %1 has more columns than a worksheet holds").arg(name));
            }
            std::optional<QString> v;
            std::optional<QString> inline_text;
            while (p.next()) {
                if (p.end("c")) break;
                if (p.start("v")) {
                    const QString t = p.text();
                    if (!v) v = t;
                } else if (p.start("is")) {
                    inline_text = rich_text(p, "is");
                } else if (p.start("f")) {
                    p.text();
                }
            }
            std::optional<Cell> value;
            const QString where = ref.isEmpty() ? QString::number(col) : ref;
            if (type == QLatin1String("inlineStr")) {
                if (inline_text) value = Cell(*inline_text);
            } else if (v && !v->isEmpty()) {
                if (type == QLatin1String("n")) {
                    Cell c = number_cell(*v, where);
                    if (ctx.styles->dates.count(style)) {
                        const double x = c.kind == Cell::Kind::Float ? c.f : (c.is_big_int() ? c.f : static_cast<double>(c.i));
                        const std::optional<QString> t = excel_date(x, ctx.epoch1904, ctx.styles->timedeltas.count(style) > 0);
                        c = Cell(t ? *t : QStringLiteral("#VALUE!"));
                    }
                    value = std::move(c);
                } else if (type == QLatin1String("s")) {
                    bool ok = false;
                    const long long k = v->trimmed().toLongLong(&ok);
                    if (!ok || k < 0 || k >= static_cast<long long>(ctx.strings->size()))
                        throw ReadError(QStringLiteral("sheet %1: cell %2 names shared string %3, which the workbook lacks").arg(name, where, *v));
                    value = Cell((*ctx.strings)[static_cast<size_t>(k)]);
                } else if (type == QLatin1String("b")) {
                    bool ok = false;
                    const long long k = v->trimmed().toLongLong(&ok);
                    if (!ok) throw ReadError(QStringLiteral("sheet %1: cell %2 holds no truth value: %3").arg(name, where, *v));
                    value = Cell(k != 0);
                } else if (type == QLatin1String("d")) {
                    value = Cell(iso_text(*v));
                } else {
                    value = Cell(*v);  // "str", "e" and any other kind keep their text
                }
            }
            if (value) {
                if (++cells > *ctx.budget) throw ReadError(QStringLiteral("workbook holds more than %1 cells").arg(CELL_BUDGET));
                rows.back().second.emplace_back(col, std::move(*value));
            }
            width = std::max(width, col);
        }
    }
    // Rows that go back or repeat a number are dropped; missing rows are
    // empty rows; every row is as wide as the widest cell of the sheet.
    long long n_rows = 0;
    for (const auto& r : rows) n_rows = std::max(n_rows, r.first);
    if (n_rows * std::max<long long>(width, 1) > *ctx.budget)
        throw ReadError(QStringLiteral("sheet %1 spans more than %2 cells").arg(name).arg(CELL_BUDGET));
    *ctx.budget -= n_rows * width;
    Grid grid;
    grid.reserve(static_cast<size_t>(n_rows));
    const Row empty(static_cast<size_t>(width), Cell(QString()));
    long long counter = 1;
    for (auto& [idx, rc] : rows) {
        if (idx < counter) continue;
        while (counter < idx) {
            grid.push_back(empty);
            ++counter;
        }
        Row row = empty;
        for (auto& [col, cell] : rc) row[static_cast<size_t>(col - 1)] = std::move(cell);
        grid.push_back(std::move(row));
        ++counter;
    }
    return grid;
}

}  // namespace

std::vector<Sheet> read_xlsx(const QString& path) {
    if (!QFileInfo(path).isFile()) throw base::IOError(QStringLiteral("%1: No such file").arg(path));
    int err = 0;
    Zip zip;
    zip.z = zip_open(path.toLocal8Bit().constData(), ZIP_RDONLY, &err);
    if (!zip.z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        const QString why = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        throw ReadError(QStringLiteral("%1 is no xlsx workbook: %2").arg(QFileInfo(path).fileName(), why));
    }
    zip_t* z = zip.z;
    // The workbook part named by the package relations.
    QString workbook = QStringLiteral("xl/workbook.xml");
    for (const auto& [id, rel] : read_rels(z, QStringLiteral("_rels/.rels"), QString()))
        if (rel.type.endsWith(QLatin1String("/officeDocument"))) {
            workbook = rel.target;
            break;
        }
    const zip_int64_t wi = locate(z, workbook);
    if (wi < 0) throw ReadError(QStringLiteral("%1 has no workbook part").arg(QFileInfo(path).fileName()));
    const std::map<QString, Rel> rels = read_rels(z, rels_of(workbook), folder_of(workbook));
    struct Entry {
        QString name, rid;
    };
    std::vector<Entry> sheets;
    bool epoch1904 = false;
    {
        Part p(z, wi, workbook);
        while (p.next()) {
            if (p.start("workbookPr")) {
                const QString d = p.attr("date1904");
                epoch1904 = d == QLatin1String("1") || d.toLower() == QLatin1String("true");
            } else if (p.start("sheet")) {
                sheets.push_back(Entry{p.attr("name"), p.attr("id")});
            }
        }
    }
    QString ss_name = resolve(folder_of(workbook), QStringLiteral("sharedStrings.xml"));
    QString st_name = resolve(folder_of(workbook), QStringLiteral("styles.xml"));
    for (const auto& [id, rel] : rels) {
        if (rel.type.endsWith(QLatin1String("/sharedStrings"))) ss_name = rel.target;
        if (rel.type.endsWith(QLatin1String("/styles"))) st_name = rel.target;
    }
    const std::vector<QString> strings = read_shared_strings(z, ss_name);
    const Styles styles = read_styles(z, st_name);
    long long budget = CELL_BUDGET;
    const Context ctx{&strings, &styles, epoch1904, &budget};
    std::vector<Sheet> out;
    for (const Entry& e : sheets) {
        const auto r = rels.find(e.rid);
        if (r == rels.end()) continue;
        if (r->second.type.contains(QLatin1String("chartsheet"))) continue;
        const zip_int64_t si = locate(z, r->second.target);
        if (si < 0) continue;
        out.push_back(Sheet{read_sheet(z, si, r->second.target, ctx), e.name});
    }
    return out;
}

}  // namespace kusovnik_parser::new_parser
