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

namespace {

// The ASCII sign a typographic sign of separation stands for (after NFKD,
// which already turns the fullwidth and small forms into ASCII); 0 for any
// other character.
char ascii_znak(char16_t c) {
    static constexpr struct {
        const char16_t* znaky;
        char ascii;
    } ZNAKY[] = {
        {u"\u2010\u2011\u2012\u2013\u2014\u2015\u2212\u2043\u02D7\u2796\uFE58\u2E3A\u2E3B",
         '-'},                         // hyphens, dashes, minus
        {u"\u2044\u2215\u29F8", '/'},  // fraction, division slash
        {u"\u29F5\u29F9", '\\'},
        {u"\u00D7\u2715\u2716", 'x'},  // multiplication sign
        {u"\u2217\u204E", '*'},
        {u"\u00B7\u2219\u22C5\u2027\u0387", '.'},         // middle dots
        {u"\u2236", ':'},                                 // ratio
        {u"\u2018\u2019\u201A\u201B\u2032\u2035", '\''},  // quotes, primes
        {u"\u201C\u201D\u201E\u201F\u2033\u2036", '"'},
    };
    for (const auto& z : ZNAKY)
        for (const char16_t* p = z.znaky; *p; ++p)
            if (*p == c) return z.ascii;
    return 0;
}

}  // namespace

QString ascii_fold(const QString& text) {
    const QString d = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(d.size());
    for (const QChar c : d) {
        if (c.unicode() < 0x80) out.append(c);  // marks and surrogates lie above 127
        else if (const char a = ascii_znak(c.unicode()))
            out.append(QLatin1Char(a));
    }
    return out;
}

QString ascii_dropped(const QString& text) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QString z = text.mid(i, n);
        i += n - 1;
        // A combining mark written apart leaves its letter, which is the trace.
        if (n == 1 && z[0].combiningClass() != 0) continue;
        if (!ascii_fold(z).isEmpty() || out.contains(z)) continue;
        out += z;
    }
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
