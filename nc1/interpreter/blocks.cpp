// Raw block rows of the NC1 text and the notes on the input of a part.

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "base/py/pytext.hpp"
#include "base/py/pyview.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"
#include "nc1/interpreter/detail.hpp"
#include "nc1/parser.hpp"

namespace nc1::interpreter {

namespace py = base::py;

namespace {

bool is_token(QStringView tok) {
    for (const QString& t : nc1::BLOCK_TOKENS)
        if (tok == t) return true;
    return false;
}

std::vector<QStringView> lines_of(const QString& text) {
    std::vector<QStringView> out;
    py::splitlines_view(text, out);
    return out;
}

// The rows of the text's first part: the trimmed lines behind its ST line up
// to its end (an EN line, a second part's ST line or the end of the text),
// comment lines left out, blank ones kept, each with its 1-based line number.
// What follows the part's end is no row of it: neither a block nor a bend.
struct PartRows {
    std::vector<std::pair<int, QStringView>> rows;
    bool has_st = false;
    bool ended = false;  // by EN or a second part
};

PartRows part_rows(const QString& raw_text) {
    PartRows out;
    const std::vector<QStringView> ls = lines_of(raw_text);
    size_t st = 0;
    while (st < ls.size() && (detail::is_comment_line(ls[st]) || py::strip_view(ls[st]) != u"ST")) ++st;
    if (st == ls.size()) return out;
    out.has_st = true;
    const size_t end = detail::first_part_end(ls, st);
    out.ended = end < ls.size();
    for (size_t k = st + 1; k < end; ++k)
        if (!detail::is_comment_line(ls[k])) out.rows.emplace_back(int(k + 1), py::strip_view(ls[k]));
    return out;
}

}  // namespace

int count_blocks(const nc1::Part& part, const QString& kind) {
    int text_count = 0;
    // A second part, or text after the end, is not converted.
    for (const auto& [no, tok] : part_rows(part.raw_text).rows)
        if (tok == kind) ++text_count;
    const int raw = int(std::count_if(part.raw_blocks.begin(), part.raw_blocks.end(),
                                      [&](const nc1::RawBlock& r) { return r.kind == kind; }));
    return std::max(text_count, raw);
}

std::vector<std::vector<double>> ka_rows(const nc1::Part& part) {
    // The reader keeps the bend rows with their lines and names each that is
    // no bend row; the figures are read as it reads them.
    std::vector<std::vector<double>> out;
    for (const nc1::RawBlock& b : part.raw_blocks) {
        if (b.kind != u"KA") continue;
        for (const QString& row : b.lines)
            if (std::optional<std::vector<double>> v = nc1::raw_row_figures(u"KA", row)) out.push_back(std::move(*v));
    }
    return out;
}

std::vector<int> _lines_in_block(const QString& raw_text, const QString& kind) {
    std::vector<int> out;
    QStringView block = u"ST";  // the header's rows
    for (const auto& [no, tok] : part_rows(raw_text).rows) {
        if (is_token(tok) || nc1::is_unknown_block_head(tok)) {
            block = tok;
            continue;
        }
        if (!tok.isEmpty() && block == kind) out.push_back(no);
    }
    return out;
}

std::optional<int> _warning_line(const QString& w) {
    if (!w.startsWith(QLatin1String("riadok "))) return std::nullopt;
    qsizetype i = 7;
    long long v = 0;
    bool any = false;
    while (i < w.size()) {
        char32_t c = w[i].unicode();
        int units = 1;
        if (QChar::isHighSurrogate(w[i].unicode()) && i + 1 < w.size()) {
            c = QChar::surrogateToUcs4(w[i], w[i + 1]);
            units = 2;
        }
        if (!QChar::isDigit(c)) break;
        if (v < 1000000000LL) v = v * 10 + QChar::digitValue(c);
        any = true;
        i += units;
    }
    if (!any || v > 2147483647LL) return std::nullopt;
    return int(v);
}

std::optional<UnknownBlock> _unknown_block(const QString& w) {
    // "riadok <n>: neznamy blok '<head>' - jeho riadky (<rows>) su preskocene
    // [: riadky <lines>]"
    static const QString mid = QStringLiteral(": neznamy blok '");
    const std::optional<int> line = _warning_line(w);
    const qsizetype at = w.indexOf(mid);
    if (!line || at < 0) return std::nullopt;
    const qsizetype name_at = at + mid.size(), name_end = w.indexOf(QLatin1Char('\''), name_at);
    const qsizetype open = w.indexOf(QLatin1Char('('), name_end), close = w.indexOf(QLatin1Char(')'), open);
    if (name_end < 0 || open < 0 || close < 0) return std::nullopt;
    const std::optional<long long> rows = py::parse_int(w.mid(open + 1, close - open - 1));
    if (!rows || *rows < 0 || *rows > INT_MAX) return std::nullopt;
    // "... : riadky 31-33 (hlavicka bloku 'BO' napisana inak)"
    static const QString lines = QStringLiteral(": riadky "), written = QStringLiteral(" (hlavicka bloku '");
    const qsizetype at_written = w.indexOf(written, close);
    const qsizetype at_lines = w.indexOf(lines, close);
    const qsizetype lines_end = at_written < 0 ? w.size() : at_written;
    UnknownBlock u{w.mid(name_at, name_end - name_at),
                   *line,
                   int(*rows),
                   at_lines < 0 || at_lines > lines_end
                       ? QString()
                       : w.mid(at_lines + lines.size(), lines_end - at_lines - lines.size()),
                   {}};
    if (at_written >= 0) u.written_for = w.mid(at_written + written.size(), 2);
    return u;
}

QString _row_kinds(const QStringList& rows) {
    const std::pair<const char*, const char*> kinds[] = {{"BO riadok", "hole (BO) row"},
                                                         {"bod kontury", "contour point"},
                                                         {"bez urcenej plochy", "row without a face letter"},
                                                         {"mimo bloku", "row outside any block"},
                                                         {"KA riadok", "bend (KA) row"},
                                                         {"SI riadok", "marking (SI) row"},
                                                         {"KO riadok", "centre punch (KO) row"},
                                                         {"PU riadok", "marking line (PU) row"},
                                                         {"PR riadok", "profile (PR) row"}};
    QStringList pieces;
    for (const auto& [key, label] : kinds) {
        // clang before 16 cannot capture a structured binding.
        const qsizetype n = std::count_if(rows.begin(), rows.end(), [k = key](const QString& r) { return r.contains(QLatin1String(k)); });
        if (n > 0) pieces.append(QString::number(n) + QLatin1Char(' ') + QLatin1String(label));
    }
    return pieces.isEmpty() ? QStringLiteral("other") : pieces.join(QStringLiteral(", "));
}

QStringList repair_notes(const nc1::Part& part) {
    QStringList out;
    const int glued = part.glued_rows.value_or(0);
    const int added = part.header_lines_added.value_or(0);
    const auto [planes, hole_rows] = part.inclined_skipped.value_or(std::make_pair(0, 0));
    if (glued)
        out.append(QStringLiteral("NOTE: ") + QString::number(glued) +
                   QStringLiteral(" row(s) had the face letter glued to a number wider than its column (e.g. 'v10800.00o'); "
                                  "a blank was inserted before parsing"));
    if (added)
        out.append(QStringLiteral("NOTE: the header has ") + QString::number(added) +
                   QStringLiteral(" identification line(s) fewer than the DSTV layout (order / drawing / phase / piece); ") +
                   QString::number(added) +
                   QStringLiteral(" blank line(s) were added in front so that profile, type and dimensions are read from "
                                  "the right lines"));
    // Plane heads alone ("E0" and the next block): no plane is stated, and
    // nothing on it is lost.
    if (planes && !hole_rows && part.inclined_lines.size() == size_t(planes))
        out.append(QStringLiteral("NOTE: ") + QString::number(planes) +
                   QStringLiteral(" inclined plane head(s) (E0.. of Advance Steel) without rows (lines ") +
                   nc1::line_list(part.inclined_lines) + QStringLiteral("): nothing on them to model"));
    else if (planes || hole_rows)
        out.append(
            QStringLiteral("SKIPPED: ") + QString::number(hole_rows) + QStringLiteral(" hole row(s) on ") +
            QString::number(planes) +
            QStringLiteral(" inclined plane(s) (blocks E0.. / B0.. of Advance Steel) not modelled; the rows were cut "
                           "out before parsing") +
            (part.inclined_lines.empty() ? QString()
                                         : QStringLiteral(" (lines ") + nc1::line_list(part.inclined_lines) + u')'));
    return out;
}

QStringList unread_line_notes(const nc1::Part& part) {
    // The notes input_warnings writes for lines of the text the reading did
    // not read into the part.
    static const QString kinds[] = {
        QStringLiteral(" unreadable input row(s) dropped by the parser"),
        QStringLiteral(" stands for a block head "),
        QStringLiteral("is not a block the reader knows"),
        QStringLiteral(" inclined plane(s) (blocks E0.. / B0.."),
        QStringLiteral("the file goes on after the part's EN line"),
        QStringLiteral("the file contains more than one part"),
        // Empty lines after every line shift the header: the cause of what
        // the part lacks.
        QStringLiteral("every line of the text is followed by an empty line"),
    };
    // A mark, centre-punch or marking-line row the reading could not read
    // is no geometry of the solid, but a line not read all the same.
    const auto mark_row = [](const QString& n) {
        static const QString head = QStringLiteral("NOTE: parser: riadok ");
        return n.startsWith(head) && (n.contains(QLatin1String(": necitatelny SI riadok")) ||
                                      n.contains(QLatin1String(": necitatelny KO riadok")) ||
                                      n.contains(QLatin1String(": necitatelny PU riadok")));
    };
    QStringList out;
    for (const QString& n : input_warnings(part))
        if (((n.startsWith(QLatin1String("WARN")) || n.startsWith(QLatin1String("SKIPPED"))) &&
             std::any_of(std::begin(kinds), std::end(kinds), [&](const QString& k) { return n.contains(k); })) ||
            mark_row(n))
            out.append(n);
    return out;
}

QStringList header_figure_notes(const nc1::Part& part) {
    QStringList out;
    for (const QString& n : input_warnings(part)) {
        const qsizetype at = n.indexOf(QLatin1String(": parser: "));
        if (at < 0) continue;
        const QStringView w = QStringView(n).sliced(at + 10);
        if (w.startsWith(nc1::HEADER_FIGURE_UNREADABLE) || w.startsWith(nc1::HEADER_FIGURE_NEGATIVE) ||
            w.startsWith(nc1::HEADER_FIGURE_EXPONENT))
            out.append(n);
    }
    return out;
}

QStringList input_warnings(const nc1::Part& part, bool swapped_hb) {
    QStringList out = repair_notes(part);

    QStringList unreadable, other;
    for (const QString& w : part.warnings) {
        if (w.startsWith(QLatin1String("AK_NESPOLAHLIVY")) || w.contains(QLatin1String("NESPOLAH"))) continue;
        if (w.startsWith(QLatin1String("riadok")) && w.contains(QLatin1String("dalsi blok ST"))) {
            out.append(QStringLiteral("SKIPPED: the file contains more than one part (second ST block); only the first is converted"));
            continue;
        }
        if (const std::optional<UnknownBlock> u = _unknown_block(w)) {
            const QString lines = u->lines.isEmpty() ? QString() : QStringLiteral(" (lines ") + u->lines + u')';
            // A known head written otherwise: the block is not read.
            if (const QString& head = u->written_for; !head.isEmpty()) {
                if (u->rows == 0)
                    out.append(QStringLiteral("NOTE: line %1 '%2' stands for a block head '%3' written otherwise; it "
                                              "holds no rows")
                                   .arg(u->line)
                                   .arg(u->name, head));
                else
                    out.append(QStringLiteral("WARN: line %1 '%2' stands for a block head '%3' written otherwise "
                                              "(letter case, blanks, punctuation, letters of another script or "
                                              "invisible characters) and is not read: its %4 row(s)%5 are missing "
                                              "from the solid")
                                   .arg(u->line)
                                   .arg(u->name, head)
                                   .arg(u->rows)
                                   .arg(lines));
                continue;
            }
            if (u->rows == 0)
                out.append(
                    QStringLiteral("NOTE: block '%1' (line %2) is not a block the reader knows; it holds no rows")
                        .arg(u->name)
                        .arg(u->line));
            else
                out.append(
                    QStringLiteral("SKIPPED: block '%1' (line %2) is not a block the reader knows: its %3 row(s)%4 "
                                   "are not read, and what they describe is missing from the solid")
                        .arg(u->name)
                        .arg(u->line)
                        .arg(u->rows)
                        .arg(lines));
            continue;
        }
        static const QString after_end = QStringLiteral(": text za koncom dielu (EN), ");
        if (const qsizetype at = w.indexOf(after_end); at >= 0 && w.startsWith(QLatin1String("riadok"))) {
            const QString rows = w.sliced(at + after_end.size()).section(QLatin1Char(' '), 0, 0);
            out.append(QStringLiteral("WARN: the file goes on after the part's EN line: %1 line(s) of text from line "
                                      "%2 on are not read")
                           .arg(rows)
                           .arg(_warning_line(w).value_or(0)));
            continue;
        }
        // A mark, a centre punch or a marking line is no geometry of the
        // solid: its unread row is a note, unless a figure of it has a
        // comma, which no row of any block is read with, or the row has
        // values its form has no place for (its writer wrote another form).
        if (w.startsWith(QLatin1String("riadok")) && !w.contains(QLatin1String(nc1::ROW_FIGURE_COMMA)) &&
            !w.contains(QLatin1String(nc1::ROW_PAST_FORM)) &&
            (w.contains(QLatin1String("SI riadok")) || w.contains(QLatin1String("KO riadok")) ||
             w.contains(QLatin1String("PU riadok")))) {
            other.append(w);
            continue;
        }
        // Text before the part's ST line holds nothing of the part.
        if (w.startsWith(QLatin1String("riadok")) && w.contains(QLatin1String(": text pred blokom ST"))) {
            out.append(QStringLiteral("NOTE: parser: ") + w);
            continue;
        }
        if (w.startsWith(QLatin1String("riadok"))) {
            unreadable.append(w);
            continue;
        }
        if (w.startsWith(QLatin1String("Subor nema ziadne"))) {
            out.append(QStringLiteral("NOTE: no AK/IK/BO operations in the file"));
            continue;
        }
        // A header figure that is no number was read as 0: what the part's
        // geometry takes from it is not what the file says (the painting
        // surface aside).
        // Line ends that shift the header's rows: the cause of what
        // follows.
        if (w.startsWith(nc1::DOUBLED_LINE_ENDS)) {
            const qsizetype from = w.indexOf(QLatin1String("(riadky ")), to = w.indexOf(QLatin1Char(')'), from);
            const QString lines = from >= 0 && to > from ? w.mid(from + 8, to - from - 8) : QString();
            out.append(QStringLiteral("WARN: every line of the text is followed by an empty line (empty lines %1): "
                                      "line ends CR CR LF (a file of CRLF line ends converted once more?), so the "
                                      "header's rows are shifted")
                           .arg(lines));
            continue;
        }
        if (w.startsWith(nc1::HEADER_CUT_SHORT)) {
            out.append(QStringLiteral("WARN: parser: ") + w);
            continue;
        }
        // A size or weight below zero: what the part's geometry takes from
        // it is not what the file says.
        if (w.startsWith(nc1::HEADER_FIGURE_NEGATIVE)) {
            out.append(QStringLiteral("WARN: parser: ") + w);
            continue;
        }
        if (w.startsWith(nc1::HEADER_FIGURE_EXPONENT)) {
            out.append(QStringLiteral("NOTE: parser: ") + w);
            continue;
        }
        if (w.startsWith(nc1::HEADER_FIGURE_UNREADABLE)) {
            out.append((w.contains(QLatin1String("(plocha nateru")) ? QStringLiteral("NOTE: parser: ")
                                                                    : QStringLiteral("WARN: parser: ")) +
                       w);
            continue;
        }
        if (w.startsWith(QLatin1String("AK ")) && w.contains(QLatin1String("presahuje"))) {
            if (!swapped_hb) out.append(QStringLiteral("NOTE: ") + w);
            continue;
        }
        other.append(w);
    }
    if (!unreadable.isEmpty()) {
        QStringList numbers;
        for (qsizetype k = 0; k < std::min<qsizetype>(8, unreadable.size()); ++k) {
            const std::optional<int> line = _warning_line(unreadable[k]);
            if (line && *line != 0) numbers.append(QString::number(*line));
        }
        QString list = numbers.join(QStringLiteral(", "));
        if (unreadable.size() > 8) list += QStringLiteral(", ...");
        out.append(QStringLiteral("WARN: ") + QString::number(unreadable.size()) +
                   QStringLiteral(" unreadable input row(s) dropped by the parser (") + _row_kinds(unreadable) +
                   QStringLiteral("; lines ") + list +
                   QStringLiteral("; check the number format and the face letter v/o/u/h; first: ") + unreadable[0] +
                   QLatin1Char(')'));
    }
    for (const QString& w : other) out.append(QStringLiteral("NOTE: parser: ") + w);

    // Raw blocks by kind, in the order first met.
    std::vector<std::pair<QString, int>> kinds;
    for (const nc1::RawBlock& r : part.raw_blocks) {
        auto it = std::find_if(kinds.begin(), kinds.end(), [&](const auto& k) { return k.first == r.kind; });
        if (it == kinds.end())
            kinds.push_back({r.kind, 1});
        else
            ++it->second;
    }
    auto count_of = [&](const char* k) {
        // A block whose rows carry no face letter is in the text only.
        if (QLatin1String(k) == QLatin1String("PR")) return count_blocks(part, QStringLiteral("PR"));
        for (const auto& e : kinds)
            if (e.first == QLatin1String(k)) return e.second;
        return 0;
    };
    for (const auto& [k, name] : {std::pair{"SC", "special saw cut"}, std::pair{"PR", "profile/contour data"}})
        if (const int n = count_of(k))
            out.append(QStringLiteral("SKIPPED: ") + QString::number(n) + QLatin1Char(' ') + QLatin1String(k) +
                       QStringLiteral(" block(s) (") + QLatin1String(name) + QStringLiteral(") are not modelled"));
    QStringList ignored;
    for (const auto& e : kinds)
        if (!QStringList{"SC", "PR", "KA", "KO", "PU"}.contains(e.first)) ignored.append(e.first);
    std::stable_sort(ignored.begin(), ignored.end(), [](const QString& a, const QString& b) { return py::cp_less(a, b); });
    if (!ignored.isEmpty())
        out.append(QStringLiteral("NOTE: blocks ") + ignored.join(QStringLiteral(", ")) +
                   QStringLiteral(" ignored (no influence on the solid)"));

    // A head in another letter case is named above, where the reader names
    // it as a block it does not read.
    const PartRows pr = part_rows(part.raw_text);
    if (pr.has_st) {
        // A part ends with EN (or, in a file of several, where the next ST
        // begins); a text that stops before either was cut short, and what
        // stood after its last line is missing from the solid.
        if (!pr.ended)
            out.append(QStringLiteral("WARN: the file ends without its EN line (cut short?): what followed its last line "
                                      "is missing from the solid"));
    }
    return out;
}

}  // namespace nc1::interpreter
