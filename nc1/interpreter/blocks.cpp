// Raw block rows of the NC1 text and the notes on the input of a part.

#include <algorithm>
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
    std::vector<std::vector<double>> out;
    QStringView block;
    std::vector<QStringView> tokens;
    // A second part's bend rows, or text after the end, are not this part's.
    for (const auto& [no, tok] : part_rows(part.raw_text).rows) {
        if (tok.isEmpty()) continue;
        if (is_token(tok) || nc1::is_unknown_block_head(tok)) {
            block = tok;
            continue;
        }
        if (block != u"KA") continue;
        QString row = tok.toString();
        row.replace(QLatin1Char(','), QLatin1Char('.'));
        py::split_view(row, tokens);
        std::vector<double> nums;
        for (QStringView t : tokens) {
            const std::optional<double> v = py::parse_finite(t.toString());
            if (!v) break;
            nums.push_back(*v);
        }
        if (nums.size() >= 5) out.push_back(std::move(nums));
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
    // "riadok <n>: neznamy blok '<head>' - jeho riadky (<rows>) su preskocene"
    static const QString mid = QStringLiteral(": neznamy blok '");
    const std::optional<int> line = _warning_line(w);
    const qsizetype at = w.indexOf(mid);
    if (!line || at < 0) return std::nullopt;
    const qsizetype name_at = at + mid.size(), name_end = w.indexOf(QLatin1Char('\''), name_at);
    const qsizetype open = w.indexOf(QLatin1Char('('), name_end), close = w.indexOf(QLatin1Char(')'), open);
    if (name_end < 0 || open < 0 || close < 0) return std::nullopt;
    bool ok = false;
    const int rows = w.mid(open + 1, close - open - 1).toInt(&ok);
    if (!ok) return std::nullopt;
    return UnknownBlock{w.mid(name_at, name_end - name_at), *line, rows};
}

QString _row_kinds(const QStringList& rows) {
    const std::pair<const char*, const char*> kinds[] = {
        {"BO riadok", "hole (BO) row"}, {"bod kontury", "contour point"}, {"bez urcenej plochy", "row without a face letter"}};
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
    if (planes || hole_rows)
        out.append(QStringLiteral("SKIPPED: ") + QString::number(hole_rows) + QStringLiteral(" hole row(s) on ") +
                   QString::number(planes) +
                   QStringLiteral(" inclined plane(s) (blocks E0.. / B0.. of Advance Steel) not modelled; the rows were cut "
                                  "out before parsing"));
    return out;
}

QStringList input_warnings(const nc1::Part& part, bool swapped_hb) {
    QStringList out = repair_notes(part);

    // Rows of bend (KA) and profile (PR) blocks have no face letter; they are
    // read, or named, as the blocks they belong to, not as dropped rows.
    std::set<int> ka;
    for (const char* k : {"KA", "PR"})
        for (int line : _lines_in_block(part.raw_text, QLatin1String(k))) ka.insert(line);
    QStringList unreadable, other;
    for (const QString& w : part.warnings) {
        if (w.startsWith(QLatin1String("AK_NESPOLAHLIVY")) || w.contains(QLatin1String("NESPOLAH"))) continue;
        if (w.startsWith(QLatin1String("riadok")) && w.contains(QLatin1String("dalsi blok ST"))) {
            out.append(QStringLiteral("SKIPPED: the file contains more than one part (second ST block); only the first is converted"));
            continue;
        }
        if (const std::optional<UnknownBlock> u = _unknown_block(w)) {
            // A known head in lower case is named below, with the others.
            if (is_token(py::upper(u->name))) continue;
            if (u->rows == 0)
                out.append(
                    QStringLiteral("NOTE: block '%1' (line %2) is not a block the reader knows; it holds no rows")
                        .arg(u->name)
                        .arg(u->line));
            else
                out.append(
                    QStringLiteral("SKIPPED: block '%1' (line %2) is not a block the reader knows: its %3 row(s) "
                                   "are not read, and what they describe is missing from the solid")
                        .arg(u->name)
                        .arg(u->line)
                        .arg(u->rows));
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
        // A mark is no geometry of the solid: its unread text is a note.
        if (w.startsWith(QLatin1String("riadok")) && w.contains(QLatin1String("SI riadok"))) {
            other.append(w);
            continue;
        }
        if (w.startsWith(QLatin1String("riadok"))) {
            const std::optional<int> line = _warning_line(w);
            if (line && ka.count(*line)) continue;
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

    // Block tokens not in upper case, behind the header.
    const PartRows pr = part_rows(part.raw_text);
    if (pr.has_st) {
        QStringList odd;
        for (size_t k = 24; k < pr.rows.size(); ++k) {
            const QStringView r = pr.rows[k].second;
            if (r.isEmpty() || is_token(r)) continue;
            const QString text = r.toString();
            if (is_token(py::upper(text)) && !odd.contains(text)) odd.append(text);
        }
        std::stable_sort(odd.begin(), odd.end(), [](const QString& a, const QString& b) { return py::cp_less(a, b); });
        if (!odd.isEmpty()) {
            QStringList quoted;
            for (const QString& t : odd) quoted.append(QLatin1Char('\'') + t + QLatin1Char('\''));
            out.append(QStringLiteral("WARN: block token(s) ") + quoted.join(QStringLiteral(", ")) +
                       QStringLiteral(" unrecognised (not upper case) and ignored by the parser - the block is missing from "
                                      "the solid"));
        }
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
