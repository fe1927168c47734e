#include "base/marks.hpp"

#include "base/ascii.hpp"

#include <algorithm>
#include <limits>

namespace base {

namespace {

bool white(QChar c) { return (c >= QChar(9) && c <= QChar(13)) || (c >= QChar(28) && c <= QChar(32)); }

bool separator(QChar c) { return white(c) || QStringLiteral("\\/:*?\"<>|").contains(c); }

bool allowed(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '.' ||
           u == '+' || u == '-';
}

}  // namespace

QString ascii_text(const QString& s) { return ascii_fold(s); }

QString clean_mark(const QString& s, int limit) {
    // The folded text is ASCII: trimming its white space is Python's strip.
    const QString a = ascii_text(s);
    qsizetype b = 0, e = a.size();
    while (b < e && white(a[b])) ++b;
    while (e > b && white(a[e - 1])) --e;
    QString t;
    t.reserve(e - b);
    bool in_run = false;
    for (qsizetype i = b; i < e; ++i) {
        const QChar c = a[i];
        if (separator(c)) {
            if (!in_run) t.append(QLatin1Char('_'));
            in_run = true;
            continue;
        }
        in_run = false;
        if (allowed(c)) t.append(c);
    }
    qsizetype from = 0, to = t.size();
    auto edge = [](QChar c) { return c == QLatin1Char('_') || c == QLatin1Char('.'); };
    while (from < to && edge(t[from])) ++from;
    while (to > from && edge(t[to - 1])) --to;
    // A long mark keeps its first `limit` characters; the cut comes after
    // the trim, so a cut mark may end in "_" or ".".
    to = std::min(to, from + std::max<qsizetype>(limit, 0));
    const QString mark = t.mid(from, to - from);
    return mark.isEmpty() ? QStringLiteral("part") : mark;
}

MarkFold mark_fold(const QString& name, const QString& written) {
    qsizetype b = 0, e = name.size();
    while (b < e && white(name[b])) ++b;
    while (e > b && white(name[e - 1])) --e;
    return {written != name.mid(b, e - b), ascii_dropped(name)};
}

bool mark_cut(const QString& s, int limit) {
    return clean_mark(s, std::numeric_limits<int>::max()).size() > std::max(limit, 0);
}

QString suffixed_mark(const QString& base, int k, int limit) {
    const QString sfx = QStringLiteral("_") + QString::number(k);
    const QString whole = clean_mark(base + sfx, std::numeric_limits<int>::max());
    // A base that cleans to nothing, or a limit no longer than the suffix
    // itself: the suffix's own end.
    if (!whole.endsWith(sfx) || limit <= sfx.size()) return sfx.right(std::max(limit, 1));
    if (whole.size() <= limit) return whole;
    // The base shortened from its end to leave room for the whole suffix.
    return whole.left(limit - sfx.size()) + sfx;
}

QString mark_key(const QString& mark) { return mark.toCaseFolded(); }

QString unique_mark(const QString& mark, MarkSet& used, int limit) {
    QString m = mark;
    for (int k = 2; used.contains(mark_key(m)); ++k) m = suffixed_mark(mark, k, limit);
    used.insert(mark_key(m));
    return m;
}

}  // namespace base
