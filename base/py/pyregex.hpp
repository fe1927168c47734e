#pragma once
// Regular expressions with the semantics of Python's re module over
// QRegularExpression (PCRE2): search (leftmost match anywhere), match
// (anchored at the start or at a given position) and fullmatch (the whole
// text), always with Unicode properties, so that \d, \w, \s and \b take
// their Unicode meaning as in Python. The flags I, M and S are re.IGNORECASE,
// re.MULTILINE and re.DOTALL. Named groups may be written (?P<name>...).
//
// A group that took no part in the match reads as absent (`grupa` gives no
// value), never as an empty text. PCRE2's \s leaves out U+001C..U+001F, which
// Python's takes, and PCRE2 gives up on pathological backtracking at its
// match limit ("no match") where Python would run on; neither matters for
// the drawing texts these patterns read.
//
// A pattern is compiled once, when its Re is made; an invalid pattern raises
// base::ValueError with the engine's message. Matching is const and may run
// on any thread.

#include <optional>

#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QString>

namespace base::py {

enum ReFlag : unsigned {
    RE_I = 1u,  // re.IGNORECASE
    RE_M = 2u,  // re.MULTILINE
    RE_S = 4u,  // re.DOTALL
};

class Re {
public:
    explicit Re(const QString& pattern, unsigned flags = 0);

    // re.search(s, pos): the leftmost match at or after pos.
    QRegularExpressionMatch search(const QString& s, qsizetype pos = 0) const;
    // re.match(s, pos): a match that begins exactly at pos.
    QRegularExpressionMatch match(const QString& s, qsizetype pos = 0) const;
    // re.fullmatch(s): a match that covers the whole text.
    QRegularExpressionMatch fullmatch(const QString& s) const;
    // re.finditer(s): successive non-overlapping matches, left to right.
    QRegularExpressionMatchIterator finditer(const QString& s) const;

    bool hladaj(const QString& s) const { return search(s).hasMatch(); }
    bool zaciatok(const QString& s) const { return match(s).hasMatch(); }
    bool cely(const QString& s) const { return fullmatch(s).hasMatch(); }

    // The pattern as given (for fullmatch it is wrapped in \A(?:...)\z).
    const QString& pattern() const { return pattern_; }
    const QRegularExpression& qre() const { return re_; }

private:
    QString pattern_;
    QRegularExpression re_;
    QRegularExpression cely_;
};

// Group n (or the named group) of a match, absent when the group took no
// part in it (or the match failed).
std::optional<QString> grupa(const QRegularExpressionMatch& m, int n);
std::optional<QString> grupa(const QRegularExpressionMatch& m, const QString& meno);
// The same, with an absent group as the empty text (Python's `m.group(n) or ""`).
QString grupa_alebo(const QRegularExpressionMatch& m, int n, const QString& inak = {});

// re.escape-like quoting of a literal text inside a pattern.
QString escape(const QString& s);

}  // namespace base::py
