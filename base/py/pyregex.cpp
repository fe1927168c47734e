#include "base/py/pyregex.hpp"

#include "base/errors.hpp"

namespace base::py {

namespace {

QRegularExpression::PatternOptions volby(unsigned flags) {
    QRegularExpression::PatternOptions o = QRegularExpression::UseUnicodePropertiesOption;
    if (flags & RE_I) o |= QRegularExpression::CaseInsensitiveOption;
    if (flags & RE_M) o |= QRegularExpression::MultilineOption;
    if (flags & RE_S) o |= QRegularExpression::DotMatchesEverythingOption;
    return o;
}

QRegularExpression preloz(const QString& pattern, unsigned flags) {
    QRegularExpression re(pattern, volby(flags));
    if (!re.isValid())
        throw ValueError(QStringLiteral("neplatný regulárny výraz %1: %2 (pozícia %3)")
                             .arg(pattern, re.errorString())
                             .arg(re.patternErrorOffset()));
    re.optimize();
    return re;
}

QString cely_vzor(const QString& pattern) { return QStringLiteral("\\A(?:") + pattern + QStringLiteral(")\\z"); }

}  // namespace

// The whole-text form is compiled the first time a whole text is matched
// (Qt compiles it then, once, under its own lock): most patterns
// are only searched, and a program's start compiled every one twice.
Re::Re(const QString& pattern, unsigned flags)
    : pattern_(pattern), re_(preloz(pattern, flags)), cely_(cely_vzor(pattern), volby(flags)) {}

QRegularExpressionMatch Re::search(const QString& s, qsizetype pos) const { return re_.match(s, pos); }

QRegularExpressionMatch Re::match(const QString& s, qsizetype pos) const {
    return re_.match(s, pos, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
}

QRegularExpressionMatch Re::fullmatch(const QString& s) const {
    QRegularExpressionMatch m = cely_.match(s);
    if (!m.hasMatch() && !cely_.isValid())
        throw ValueError(QStringLiteral("neplatný regulárny výraz %1: %2 (pozícia %3)")
                             .arg(cely_vzor(pattern_), cely_.errorString())
                             .arg(cely_.patternErrorOffset()));
    return m;
}

QRegularExpressionMatchIterator Re::finditer(const QString& s) const { return re_.globalMatch(s); }

std::optional<QString> grupa(const QRegularExpressionMatch& m, int n) {
    if (!m.hasMatch() || n > m.lastCapturedIndex() || m.capturedStart(n) < 0) return std::nullopt;
    return m.captured(n);
}

std::optional<QString> grupa(const QRegularExpressionMatch& m, const QString& meno) {
    if (!m.hasMatch() || m.capturedStart(meno) < 0) return std::nullopt;
    return m.captured(meno);
}

QString grupa_alebo(const QRegularExpressionMatch& m, int n, const QString& inak) {
    const std::optional<QString> g = grupa(m, n);
    return g ? *g : inak;
}

QString escape(const QString& s) { return QRegularExpression::escape(s); }

}  // namespace base::py
