#include "base/ascii.hpp"

namespace base {

QString drop_marks(const QString& text) {
    const QString d = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(d.size());
    for (qsizetype i = 0; i < d.size(); ++i) {
        const QChar c = d[i];
        if (c.isHighSurrogate() && i + 1 < d.size() && d[i + 1].isLowSurrogate()) {
            const char32_t cp = QChar::surrogateToUcs4(c, d[i + 1]);
            if (QChar::combiningClass(cp) == 0) out.append(d.mid(i, 2));
            ++i;
        } else if (c.combiningClass() == 0) {
            out.append(c);
        }
    }
    return out;
}

QString ascii_fold(const QString& text) {
    const QString d = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(d.size());
    for (const QChar c : d)
        if (c.unicode() < 0x80) out.append(c);  // marks and surrogates lie above 127
    return out;
}

QString ascii_replace(const QString& text, QChar replacement) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80) {
            out.append(c);
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        out.append(replacement);
    }
    return out;
}

}  // namespace base
