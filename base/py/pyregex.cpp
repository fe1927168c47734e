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

}  // namespace

Re::Re(const QString& pattern, unsigned flags)
    : pattern_(pattern),
      re_(preloz(pattern, flags)),
      cely_(preloz(QStringLiteral("\\A(?:") + pattern + QStringLiteral(")\\z"), flags)) {}

QRegularExpressionMatch Re::search(const QString& s, qsizetype pos) const { return re_.match(s, pos); }

QRegularExpressionMatch Re::match(const QString& s, qsizetype pos) const {
    return re_.match(s, pos, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
}

QRegularExpressionMatch Re::fullmatch(const QString& s) const { return cely_.match(s); }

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
