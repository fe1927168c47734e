#include "family/samokontrola/text.hpp"

#include <QRegularExpression>

#include "base/ascii.hpp"

namespace family::samokontrola {

QString ascii_text(const QString& text) { return base::ascii_fold(text); }

QString header_text(const QString& s) {
    QString a = ascii_text(s);
    for (QChar& c : a)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QChar(u' ');
    return a;
}

Zistenia skontroluj_text(const QString& nc1) {
    Zistenia z;
    const QStringList riadky = nc1.split(u'\n');
    static const QRegularExpression nekonecne(QStringLiteral("(?<![A-Za-z])[-+]?(nan|inf)(inity)?(?![A-Za-z])"),
                                              QRegularExpression::CaseInsensitiveOption);
    int cislo = 0;
    bool st = false;
    for (const QString& r : riadky) {
        ++cislo;
        if (r.trimmed() == QLatin1String("ST")) st = true;
        // Lines 2 to 10 behind ST are header texts; from line 11 on numbers.
        const bool text_hlavicky = st && cislo >= 2 && cislo <= 10;
        for (QChar c : r)
            if (c != u'\r' && (c.unicode() < 0x20 || c.unicode() == 0x7F)) {
                z.chyby << QStringLiteral("riadok %1: riadiaci znak v texte NC1").arg(cislo);
                break;
            }
        if (!text_hlavicky && nekonecne.match(r).hasMatch())
            z.chyby << QStringLiteral("riadok %1: hodnota nie je konečné číslo (%2)").arg(cislo).arg(r.trimmed());
    }
    QString koniec = nc1;
    while (koniec.endsWith(u'\n') || koniec.endsWith(u'\r')) koniec.chop(1);
    if (!koniec.endsWith(QLatin1String("EN"))) z.chyby << QStringLiteral("text NC1 nekončí riadkom EN");
    return z;
}

}  // namespace family::samokontrola
