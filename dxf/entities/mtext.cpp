/*
 * Turns the coded content of drawing texts into readable text and finds the height at which an
 * MTEXT begins to draw. The two MTEXT scanners walk the string with an index, look at the
 * character after a backslash and decide how far to jump, so they have to agree on which commands
 * stand alone and which run up to a semicolon. The third scanner knows percent codes alone. No
 * state is kept between calls, and both text results pass through base::py::drop_format_chars
 * last.
 */
#include "dxf/entities/mtext.hpp"

#include <optional>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"

namespace dxf::entities {

// A branch that recognises its code consumes it whole and restarts the loop, so the order of the
// tests matters: commands of fixed length are tried before the search for ';', which would
// otherwise swallow drawn text up to the next semicolon.
QString plain_mtext(const QString& text, int tabsize) {
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        QChar c = text[i];
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= n) break;  // a lone backslash at the end is dropped
            QChar cmd = text[i + 1];
            char16_t u = cmd.unicode();
            if (u == '\\' || u == '{' || u == '}') {
                out.append(cmd);
                i += 2;
                continue;
            }
            // A paragraph ends its line; a column break ends its column, the
            // next one beginning on a line of its own.
            if (u == 'P' || u == 'N') {
                out.append(QLatin1Char('\n'));
                i += 2;
                continue;
            }
            if (u == '~') {
                out.append(QChar(0x00A0));
                i += 2;
                continue;
            }
            // The last of the four digits stands at i + 6, so "\U+00E9" is complete with seven
            // characters and gives "é". Where the four are no hexadecimal number, the command
            // falls through to the search for ';'.
            if (u == 'U' && i + 6 < n && text[i + 2] == QLatin1Char('+')) {
                bool ok = false;
                uint v = text.mid(i + 3, 4).toUInt(&ok, 16);
                if (ok) {
                    out.append(QChar(char16_t(v)));
                    i += 7;
                    continue;
                }
            }
            // One-letter switches without argument.
            if (u == 'L' || u == 'l' || u == 'O' || u == 'o' || u == 'K' || u == 'k' || u == 'X') {
                i += 2;
                continue;
            }
            // Commands with an argument up to ';'. A stacked text keeps its
            // content; an unterminated command is kept as text.
            qsizetype end = text.indexOf(QLatin1Char(';'), i + 2);
            if (end < 0) {
                out.append(c);
                out.append(cmd);
                i += 2;
                continue;
            }
            // A fraction stacked right after a figure is printed apart from
            // it ("12\S1/2;" reads "12 1/2", never "121/2"). Stacked over a
            // bar, across a slash or one above the other ("/", "#", "^"), it
            // reads as the one fraction "1/2"; a divider escaped ("\/") is
            // the character itself.
            if (u == 'S') {
                if (!out.isEmpty() && out.back().isDigit() && end > i + 2 && text[i + 2].isDigit())
                    out.append(QLatin1Char(' '));
                // The first divider becomes "/", later ones are copied as they stand: "1#2#3"
                // gives "1/2#3".
                bool delene = false;
                for (qsizetype j = i + 2; j < end; ++j) {
                    const QChar z = text[j];
                    if (z == QLatin1Char('\\') && j + 1 < end &&
                        (text[j + 1] == QLatin1Char('/') || text[j + 1] == QLatin1Char('#') ||
                         text[j + 1] == QLatin1Char('^'))) {
                        out.append(text[++j]);
                        continue;
                    }
                    if (!delene && (z == QLatin1Char('/') || z == QLatin1Char('#') || z == QLatin1Char('^'))) {
                        out.append(QLatin1Char('/'));
                        delene = true;
                        continue;
                    }
                    out.append(z);
                }
            }
            // Apart from \S nothing was written, so the argument goes with its command: "\C3;A"
            // leaves "A".
            i = end + 1;
            continue;
        }
        if (c == QLatin1Char('{') || c == QLatin1Char('}')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('%') && i + 2 < n && text[i + 1] == QLatin1Char('%')) {
            char16_t code = text[i + 2].toLower().unicode();
            const char16_t* rep = code == 'c' ? u"\u00D8" : code == 'd' ? u"\u00B0" : code == 'p' ? u"\u00B1" : nullptr;
            if (rep) {
                out.append(QString::fromUtf16(rep));
                i += 3;
                continue;
            }
            out.append(text.mid(i, 3));
            i += 3;
            continue;
        }
        if (c == QLatin1Char('\t')) {
            out.append(QString(tabsize, QLatin1Char(' ')));
            ++i;
            continue;
        }
        out.append(c);
        ++i;
    }
    // Filtering the finished text and not the input also catches characters that came out of a
    // \U+XXXX code, such as U+FEFF.
    return base::py::drop_format_chars(out);
}

// A factor applies to the height in force at that point and a plain number replaces it: with
// `char_height` 2.5, "\H2x;\H3x;A" gives 2.5 * 2 * 3 = 15, while "\H2x;\H3;A" gives 3.
double mtext_first_height(const QString& text, double char_height) {
    double h = char_height;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (c == QLatin1Char('{') || c == QLatin1Char('}') || c.isSpace()) {
            ++i;
            continue;
        }
        if (c != QLatin1Char('\\') || i + 1 >= n) return h;
        const char16_t u = text[i + 1].unicode();
        // An escaped character, a break, a no-break space or a character
        // code is drawn.
        if (u == '\\' || u == '{' || u == '}' || u == 'P' || u == 'N' || u == '~' || u == 'U') return h;
        if (u == 'L' || u == 'l' || u == 'O' || u == 'o' || u == 'K' || u == 'k' || u == 'X') {
            i += 2;
            continue;
        }
        const qsizetype end = text.indexOf(QLatin1Char(';'), i + 2);
        // plain_mtext keeps an unterminated command as text, and a stack draws its content, so
        // both end the search.
        if (end < 0 || u == 'S') return h;
        if (u == 'H') {
            QString v = text.mid(i + 2, end - (i + 2)).trimmed();
            const bool krat = v.endsWith(QLatin1Char('x'), Qt::CaseInsensitive);
            if (krat) v.chop(1);
            if (const std::optional<double> f = base::py::parse_finite(v); f && *f > 0.0) h = krat ? h * *f : *f;
        }
        i = end + 1;
    }
    // Reached when nothing drawn was met, as with empty content; the height set last is the
    // result.
    return h;
}

QString plain_text_codes(const QString& raw) {
    if (!raw.contains(QLatin1String("%%"))) return base::py::drop_format_chars(raw);
    QString out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == QLatin1Char('%') && i + 2 < raw.size() && raw[i + 1] == QLatin1Char('%')) {
            const QChar c = raw[i + 2].toLower();
            if (c == QLatin1Char('c')) out += QChar(0x00D8);
            else if (c == QLatin1Char('d'))
                out += QChar(0x00B0);
            else if (c == QLatin1Char('p'))
                out += QChar(0x00B1);
            else if (c == QLatin1Char('%'))
                out += QLatin1Char('%');
            else if (c == QLatin1Char('u') || c == QLatin1Char('o') || c == QLatin1Char('k')) {
            } else if (c.isDigit()) {
                // At most three digits are taken, so "%%0651" gives "A" and then "1", and the
                // largest code, 999, fits a QChar. Fewer digits do as well: "%%65x" gives "Ax".
                qsizetype k = i + 2;
                int code = 0, n = 0;
                while (k < raw.size() && n < 3 && raw[k].isDigit()) {
                    code = code * 10 + raw[k].digitValue();
                    ++k;
                    ++n;
                }
                out += QChar(code);
                // k stands behind the last digit; one less makes up for the ++i of the loop.
                i = k - 1;
                continue;
            } else {
                out += raw.mid(i, 3);
            }
            // With the ++i of the loop this passes three characters. The toggles arrive here
            // without having written anything, so "%%uA" gives "A".
            i += 2;
            continue;
        }
        out += raw[i];
    }
    return base::py::drop_format_chars(out);
}

}  // namespace dxf::entities
