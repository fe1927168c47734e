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

}  // namespace

int count_blocks(const nc1::Part& part, const QString& kind) {
    int text_count = 0;
    bool after_st = false;
    for (QStringView line : lines_of(part.raw_text)) {
        if (detail::is_comment_line(line)) continue;
        const QStringView tok = py::strip_view(line);
        if (tok == u"ST") {
            if (after_st) break;  // a second part: only the first is converted
            after_st = true;
            continue;
        }
        if (after_st && tok == kind) ++text_count;
    }
    const int raw = int(std::count_if(part.raw_blocks.begin(), part.raw_blocks.end(),
                                      [&](const nc1::RawBlock& r) { return r.kind == kind; }));
    return std::max(text_count, raw);
}

std::vector<std::vector<double>> ka_rows(const nc1::Part& part) {
    std::vector<std::vector<double>> out;
    QStringView block;
    bool after_st = false;
    std::vector<QStringView> tokens;
    for (QStringView line : lines_of(part.raw_text)) {
        if (detail::is_comment_line(line)) continue;
        const QStringView tok = py::strip_view(line);
        if (tok.isEmpty()) continue;
        if (tok == u"ST") {
            if (after_st) break;  // a second part's bend rows are not this part's
            after_st = true;
            continue;
        }
        if (is_token(tok)) {
            block = tok;
            continue;
        }
        if (block != u"KA" || !after_st) continue;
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
    QStringView block;
    const std::vector<QStringView> ls = lines_of(raw_text);
    for (size_t i = 0; i < ls.size(); ++i) {
        if (detail::is_comment_line(ls[i])) continue;
        const QStringView tok = py::strip_view(ls[i]);
        if (is_token(tok)) {
            block = tok;
            continue;
        }
        if (!tok.isEmpty() && block == kind) out.push_back(int(i + 1));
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

QStringList input_warnings(const nc1::Part& part, bool swapped_hb) {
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
    std::vector<QStringView> rows;
    for (QStringView line : lines_of(part.raw_text))
        if (!detail::is_comment_line(line)) rows.push_back(py::strip_view(line));
    const auto st = std::find_if(rows.begin(), rows.end(), [](QStringView r) { return r == u"ST"; });
    if (st != rows.end()) {
        QStringList odd;
        const size_t from = size_t(st - rows.begin()) + 25;
        for (size_t k = from; k < rows.size(); ++k) {
            const QStringView r = rows[k];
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
        if (std::none_of(st + 1, rows.end(), [](QStringView r) { return r == u"EN" || r == u"ST"; }))
            out.append(QStringLiteral("WARN: the file ends without its EN line (cut short?): what followed its last line "
                                      "is missing from the solid"));
    }
    return out;
}

}  // namespace nc1::interpreter
