// Text repairs of exported NC1 files and the parsing entry of the
// interpreter.

#include <QByteArray>
#include <QChar>

#include "base/akost.hpp"
#include "base/encoding.hpp"
#include "base/figury.hpp"
#include "base/files.hpp"
#include "base/py/pytext.hpp"
#include "base/py/pyview.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"
#include "nc1/interpreter/detail.hpp"
#include "nc1/parser.hpp"

namespace nc1::interpreter {

namespace py = base::py;

// is_type_code compares upper-cased rows with these entries, so they must stay in upper case. A
// code left out here would make repair_short_header take a complete header for one that may be
// short.
const QStringList TYPE_CODES = {QStringLiteral("I"),  QStringLiteral("SO"), QStringLiteral("RU"), QStringLiteral("B"),
                                QStringLiteral("L"),  QStringLiteral("RO"), QStringLiteral("U"),  QStringLiteral("M"),
                                QStringLiteral("C"),  QStringLiteral("T")};

// The root is worked out at the first call and kept, so a later change of the variable has no
// effect. A variable that is set but empty counts as set and gives an empty root, not the default.
QString parser_root() {
    static const QString root = [] {
        const QByteArray env = qgetenv("NC1_PARSER_ROOT");
        return qEnvironmentVariableIsSet("NC1_PARSER_ROOT") ? QString::fromLocal8Bit(env)
                                                             : QString::fromUtf8(PARSER_ROOT_DEFAULT);
    }();
    return root;
}

ReaderEntries _parser() { return ReaderEntries{&nc1::parse_file, &nc1::parse_text}; }

namespace detail {

namespace {

// Code point at i of a UTF-16 view and the number of units it takes.
char32_t cp_at(QStringView s, qsizetype i, int& units) {
    // The caller must keep i below the size; the view is indexed without a check.
    const char16_t c = s[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
        units = 2;
        return QChar::surrogateToUcs4(c, s[i + 1].unicode());
    }
    // A surrogate without its partner is returned as it stands and takes one unit, so a caller
    // that advances by units still moves on.
    units = 1;
    return c;
}

// Unicode decimal digits of other scripts count too, which is why the callers read whole code
// points and not single units.
bool is_nd(char32_t c) { return QChar::isDigit(c); }

// Number of units of a run of Unicode digits starting at i.
qsizetype digit_run(QStringView s, qsizetype i) {
    qsizetype j = i;
    while (j < s.size()) {
        int u = 1;
        if (!is_nd(cp_at(s, j, u))) break;
        j += u;
    }
    // The length is in UTF-16 units, not in characters, so a caller can add it straight to its
    // index.
    return j - i;
}

}  // namespace

// Accepts an optional sign, digits, and optionally a point or comma with at least one digit behind
// it. "12", "-3,5" and "+7.25" pass; an empty text, ".5" (no digit before the point) and "12."
// (none after it) fail. Spaces are not skipped, so the caller strips first.
bool is_number_text(QStringView s) {
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) ++i;
    const qsizetype d = digit_run(s, i);
    if (d == 0) return false;
    i += d;
    if (i == s.size()) return true;
    if (s[i] != u'.' && s[i] != u',') return false;
    ++i;
    const qsizetype f = digit_run(s, i);
    return f > 0 && i + f == s.size();
}

// The token must be exactly two units long and in upper case: "E1" and "B0" match, "E10" and "e1"
// do not. The caller passes the row stripped.
bool is_inclined_block(QStringView s) {
    return s.size() == 2 && (s[0] == u'E' || s[0] == u'B') && s[1] >= u'0' && s[1] <= u'9';
}

// Finds a face letter with its number written straight behind it and returns the index just after
// the letter, or -1. "  v100.00" has its letter at index 2 and gives 3; "v 100.00" gives -1, as a
// space already stands there.
qsizetype glued_face_end(QStringView line) {
    qsizetype i = 0;
    while (i < line.size() && py::is_space_unit(line[i].unicode())) ++i;
    if (i >= line.size()) return -1;
    const char16_t f = line[i].unicode();
    if (f != u'v' && f != u'o' && f != u'u' && f != u'h') return -1;
    qsizetype j = i + 1;
    // The sign is only looked past, not included in the result, so "v-5.00" is later split into
    // "v" and "-5.00" and the number keeps its sign.
    if (j < line.size() && (line[j] == u'-' || line[j] == u'+')) ++j;
    if (j >= line.size()) return -1;
    int u = 1;
    return is_nd(cp_at(line, j, u)) ? i + 1 : -1;
}

bool is_comment_line(QStringView line) { return py::lstrip_view(line).startsWith(u"**"); }

// Returns the index of the line that ends the first part, or the number of lines when none does.
// st is the index of its ST line.
size_t first_part_end(std::span<const QStringView> lines, size_t st) {
    size_t rows = 0;
    for (size_t k = st + 1; k < lines.size(); ++k) {
        if (is_comment_line(lines[k])) continue;
        const QStringView t = py::strip_view(lines[k]);
        // The count goes up for each row that is not a comment, blank rows too, because the
        // increment stands first in the condition. Rows 1 to 20 after ST can therefore never end
        // the part, even if a header text reads "EN" or "ST"; row 21 is the first that can.
        if (rows++ >= 20 && (t == u"EN" || t == u"ST")) return k;
    }
    return lines.size();
}

}  // namespace detail

namespace {

using detail::is_comment_line;

// The lines are views into the text they were split from, so that text must outlive this struct.
struct Lines {
    std::vector<QStringView> lines;  // each with its own line break
    qsizetype st = -1;               // index of the ST line
};

Lines split_with_st(const QString& text) {
    Lines out;
    py::splitlines_view(text, out.lines, true);
    for (size_t i = 0; i < out.lines.size(); ++i)
        if (py::strip_view(out.lines[i]) == u"ST") {
            // Only the first ST line counts; st stays -1 when there is none, and the repairs then
            // hand the text back unchanged.
            out.st = qsizetype(i);
            break;
        }
    return out;
}

// The line break that ends a line (empty for the last line without one).
QStringView line_break(QStringView line) {
    qsizetype n = line.size();
    while (n > 0) {
        const char16_t c = line[n - 1].unicode();
        // These are the characters at which Python's splitlines breaks a line. Walking back over
        // them keeps CR LF together as one break.
        if (!(c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || (c >= 0x1c && c <= 0x1e) || c == 0x85 ||
              c == 0x2028 || c == 0x2029))
            break;
        --n;
    }
    return line.sliced(n);
}

// The row must come stripped; its case does not matter.
bool is_type_code(QStringView row) { return TYPE_CODES.contains(py::upper(row.toString())); }

// The comparison is exact in case. strip_inclined_blocks asks a second time with the token in
// upper case where a lower-case token should count as well.
bool text_is_block_token(QStringView tok) {
    for (const QString& t : nc1::BLOCK_TOKENS)
        if (tok == t) return true;
    return false;
}

}  // namespace

TextCount repair_short_header(const QString& text) {
    const Lines ls = split_with_st(text);
    if (ls.st < 0) return {text, 0};
    std::vector<QStringView> rows;
    // Blank rows are collected too, since an empty header field still takes up its line; only
    // comment lines are passed over.
    for (size_t k = size_t(ls.st) + 1; k < ls.lines.size() && rows.size() < 12; ++k)
        if (!is_comment_line(ls.lines[k])) rows.push_back(py::strip_view(ls.lines[k]));
    if (rows.size() < 12) return {text, 0};
    if (is_type_code(rows[7])) return {text, 0};
    for (int i = 1; i <= 3; ++i) {
        const int j = 7 - i;
        if (!is_type_code(rows[size_t(j)])) continue;
        // The row after the type code must read as the length. It may hold two figures, as in
        // "6000.00,6010.00", so only the part before the comma is tested.
        QStringView length = rows[size_t(j) + 1];
        const qsizetype comma = length.indexOf(u',');
        if (comma >= 0) length = length.left(comma);
        if (!detail::is_number_text(length)) continue;
        // The profile stands right before the type code; an empty row there means this offset does
        // not fit, and the next one is tried.
        if (rows[size_t(j) - 1].isEmpty()) continue;
        // With i rows added in front, the grade and the quantity are these
        // two: a piece mark and a grade, or a grade and a profile, when the
        // row missing is the grade's or the quantity's.
        const QString grade = rows[size_t(4 - i)].toString(), count = rows[size_t(5 - i)].toString();
        const bool is_grade = base::akost::citaj(grade).has_value() || base::akost::nazov_legovanej(grade);
        const bool is_count = base::figury::pocet(count).ok();
        // Both rows must make sense in their new places. With i = 1 the grade is read from rows[3]
        // and the quantity from rows[4]; if the profile line were the one missing, those places
        // would hold other fields.
        if (!is_grade || !is_count) {
            QStringList shown;
            for (int k = 0; k <= j; ++k) shown << py::repr(rows[size_t(k)].toString());
            const QString doubt =
                QStringLiteral(
                    "Hlavicka: the header is %1 line(s) short (its type code %2 stands on header line %3, the DSTV "
                    "layout's line 8); read as short of identification lines, its grade would be %4%5 and "
                    "its quantity %6%7, so which line is missing cannot be told (header lines 1 to %3: %8)")
                    .arg(i)
                    .arg(py::repr(rows[size_t(j)].toString()))
                    .arg(j + 1)
                    .arg(py::repr(grade), is_grade ? QString() : QStringLiteral(" (no steel grade)"), py::repr(count),
                         is_count ? QString() : QStringLiteral(" (no count of pieces)"),
                         shown.join(QStringLiteral(", ")));
            return {text, 0, doubt};
        }
        const QStringView st_line = ls.lines[size_t(ls.st)];
        // The added lines reuse what follows the text of the ST line, so they end the way the
        // file's own lines do.
        const QStringView nl = st_line.sliced(py::rstrip_view(st_line).size());
        QString out;
        out.reserve(text.size() + i * nl.size());
        for (qsizetype k = 0; k <= ls.st; ++k) out.append(ls.lines[size_t(k)]);
        for (int k = 0; k < i; ++k) out.append(nl);
        for (size_t k = size_t(ls.st) + 1; k < ls.lines.size(); ++k) out.append(ls.lines[k]);
        return {out, i};
    }
    return {text, 0};
}

// Puts a space between a face letter and the number glued to it, and counts the rows changed. The
// first header_rows lines after ST are passed over, because a text there may also begin with such
// a letter and a digit. No line is added or removed.
TextCount separate_glued_face_letters(const QString& text, int header_rows) {
    const Lines ls = split_with_st(text);
    if (ls.st < 0) return {text, 0};
    QString out;
    int changed = 0;
    // Only the rows of the part: what follows its end is not read as rows.
    const size_t part_end = detail::first_part_end(ls.lines, size_t(ls.st));
    for (size_t k = 0; k < ls.lines.size(); ++k) {
        const QStringView line = ls.lines[k];
        const qsizetype end = qsizetype(k) >= ls.st + 1 + header_rows && k < part_end && !is_comment_line(line)
                                  ? detail::glued_face_end(line)
                                  : -1;
        if (end < 0) {
            // Until the first change nothing is copied, so a text without glued rows costs no
            // second string.
            if (changed) out.append(line);
            continue;
        }
        if (!changed) {
            out.reserve(text.size() + 64);
            // At the first glued row the lines before it are caught up, and from then on each line
            // is appended as it comes.
            for (size_t m = 0; m < k; ++m) out.append(ls.lines[m]);
        }
        ++changed;
        // "v100.00 50.00" becomes "v 100.00 50.00"; what follows the letter is copied as it was.
        out.append(line.left(end));
        out.append(QLatin1Char(' '));
        out.append(line.sliced(end));
    }
    if (!changed) return {text, 0};
    return {out, changed};
}

// Takes the E and B blocks with a digit out of the first part but keeps the line break of each
// dropped row, so the rows behind them keep their line numbers. E blocks are counted by their
// headings, B blocks by their data rows.
InclinedStrip strip_inclined_blocks(const QString& text) {
    const Lines ls = split_with_st(text);
    if (ls.st < 0) return {text, 0, 0};
    QString out;
    out.reserve(text.size());
    for (qsizetype k = 0; k <= ls.st; ++k) out.append(ls.lines[size_t(k)]);
    bool started = false, skipping = false;
    char16_t kind = 0;
    int e_blocks = 0, b_rows = 0;
    std::vector<int> lines;
    const size_t part_end = detail::first_part_end(ls.lines, size_t(ls.st));
    for (size_t k = size_t(ls.st) + 1; k < ls.lines.size(); ++k) {
        const QStringView line = ls.lines[k];
        if (k >= part_end) {
            // What follows the part's end stays as it is written.
            out.append(line);
            continue;
        }
        const QStringView tok = py::strip_view(line);
        if (!started) {
            // Headings are looked for only after the first block token other than ST. Before that
            // the rows are header texts, and one that reads "B1" must stay.
            started = text_is_block_token(tok) && tok != u"ST";
        } else if (detail::is_inclined_block(tok)) {
            // A heading met while another block is being skipped starts a new block with its own
            // kind.
            skipping = true;
            kind = tok[0].unicode();
            if (kind == u'E') ++e_blocks;
            // Line numbers are recorded from 1, as an editor shows them.
            lines.push_back(int(k + 1));
            out.append(line_break(line));
            continue;
        }
        // The next ordinary block token, in upper or lower case, ends the skipping, and its own
        // line is then copied below.
        if (skipping && (text_is_block_token(tok) || text_is_block_token(py::upper(tok.toString())))) skipping = false;
        if (skipping) {
            // Blank and comment rows inside a skipped block are emptied as well, but they are
            // neither counted nor listed.
            if (kind == u'B' && !tok.isEmpty() && !tok.startsWith(u"**")) ++b_rows;
            if (!tok.isEmpty() && !tok.startsWith(u"**")) lines.push_back(int(k + 1));
            out.append(line_break(line));
            continue;
        }
        out.append(line);
    }
    // When there is no E block and no B row, the original text goes back as it is, so a B heading
    // without data rows stays in it.
    if (e_blocks == 0 && b_rows == 0) return {text, 0, 0, {}};
    return {out, e_blocks, b_rows, lines};
}

// Counts the missing header lines, splits glued face letters, strips the inclined blocks, and then
// has the reader parse the result. The two rewriting steps keep the number of lines, so the
// reader's line numbers hold for the text passed in.
nc1::Part parse_text(const QString& text, const QString& path) {
    const ReaderEntries reader = _parser();
    // The identification rows a short header lacks are the reader's to take
    // as empty: no line is added, so every line keeps its number.
    const TextCount header = repair_short_header(text);
    // A header that can be read in more than one way is refused here, before the reader could take
    // a wrong grade or quantity from it.
    if (!header.doubt.isEmpty()) throw Unsupported(header.doubt);
    const int missing = header.count;
    // The header has 24 lines after ST; with 2 missing only 22 are passed over, as the block rows
    // begin that much earlier.
    const TextCount glued = separate_glued_face_letters(text, 24 - missing);
    const InclinedStrip inclined = strip_inclined_blocks(glued.text);
    nc1::Part part;
    try {
        part = reader.parse_text(inclined.text, path, missing);
    } catch (const base::Error& e) {
        // The reader reports unreadable values as warnings; should one still
        // be thrown as a value or overflow error, the part is refused.
        const std::string& kind = e.type_name();
        // Errors of other kinds go on unchanged; only these two become Unsupported, which carries
        // the kind and the reason along.
        if (kind != "ValueError" && kind != "OverflowError") throw;
        const QString k = QString::fromStdString(kind);
        throw Unsupported(QStringLiteral("unreadable NC data: ") + k + QStringLiteral(": ") + e.reason(), k,
                          e.reason());
    }
    // The reader saw the text already altered, so the counts are put on the part afterwards to
    // show what was changed or left out.
    part.glued_rows = glued.count;
    part.header_lines_added = missing;
    part.inclined_skipped = std::make_pair(inclined.e_blocks, inclined.b_rows);
    part.inclined_lines = inclined.lines;
    return part;
}

QString read_text(const QString& path) {
    const QByteArray bytes = base::read_bytes(path, nc1::MAX_FILE_BYTES);
    // Bytes that are not valid UTF-8 are replaced instead of stopping the read, and a byte order
    // mark at the start is not part of the text.
    QString text = base::decode(bytes, "utf-8-sig", base::DecodeErrors::Replace);
    // Universal line ends: CR LF and a lone CR become LF.
    if (text.contains(QLatin1Char('\r'))) {
        QString out;
        out.reserve(text.size());
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = text[i];
            if (c == u'\r') {
                out.append(QLatin1Char('\n'));
                // The LF of a CR LF pair is skipped, so the pair gives one line end; CR CR LF
                // gives two.
                if (i + 1 < n && text[i + 1] == u'\n') ++i;
            } else {
                out.append(c);
            }
        }
        text = std::move(out);
    }
    return text;
}

nc1::Part parse(const QString& path) { return parse_text(read_text(path), path); }

}  // namespace nc1::interpreter
