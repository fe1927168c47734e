#include "base/ascii.hpp"

namespace base {

QString ascii_fold(const QString& text) {
    const QString d = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(d.size());
    for (const QChar c : d)
        if (c.unicode() < 0x80) out.append(c);  // marks and surrogates lie above 127
    return out;
}

}  // namespace base
