/*
 * Finds a steel or material grade in a drawing text with regular expressions and returns it in a
 * tidied spelling. One search covers grades made of S and three digits, taking a joined spelling
 * first and a spaced one only as a fallback. The other runs several pattern families over the same
 * text and keeps the hit that starts earliest. Neither calls the other, and the only state is
 * patterns and a number list built once. An empty text or no hit gives an empty string.
 */
#include "tekla/slovnik_akost.hpp"

#include <optional>
#include <utility>
#include <vector>

#include <QSet>
#include <QStringList>

#include "base/pyregex.hpp"
#include "base/pytext.hpp"

namespace tekla::slovnik {

namespace {

using base::py::grupa;
using base::py::Re;

// Decoding as UTF-8 makes an accented letter in a pattern one character, which the bracket classes
// of akost_ina depend on.
QString u8(const char* s) { return QString::fromUtf8(s); }

// Suffixes accepted by both the joined and the spaced search of akost_s. The pattern has no
// capturing group of its own, because the callers wrap it in one and number the groups after it.
const QString& PRIPONA() {
    static const QString p = u8("(?:[JK][R0-6]|NL?|ML?|QL?1?|MC|GD|W|H)[A-Z0-9]*\\b");
    return p;
}

QString jedna_medzera(const QString& s) { return base::py::split(s).join(QLatin1Char(' ')); }

}  // namespace

QString akost_s(const QString& text) {
    static const Re S_AKOST(u8("\\bS\\d{3}[A-Z0-9+]*\\b"));
    // The lookahead stops a dimension from becoming a suffix: in "S355 H=20" the H is followed by
    // "=", so the grade stays S355.
    static const Re S_DALEJ(u8("\\s(") + PRIPONA() + u8(")(?!\\s?=)(?:\\s?\\+\\s?([A-Z][A-Z0-9]*)\\b)?|\\s?\\+\\s?([A-Z][A-Z0-9]*)\\b"));
    static const Re S_MEDZERY(u8("\\bS\\s(\\d{3})\\b(?:\\s?(") + PRIPONA() + u8("))?(?:\\s?\\+\\s?([A-Z][A-Z0-9]*)\\b)?"));
    static const Re S_HOLA(u8("S\\d{3}"));
    if (text.isEmpty()) return {};
    const QRegularExpressionMatch m = S_AKOST.search(text);
    if (m.hasMatch()) {
        QString a = m.captured(0);
        // For "S355 J2 +N" the first pattern ends at S355; the continuation then yields J2 as
        // group 1 and N as group 2. For "S355J2 +N" only group 3 is set.
        QRegularExpressionMatch d = S_DALEJ.match(text, m.capturedEnd(0));
        bool dalej = d.hasMatch();
        // A suffix set apart by white space joins a bare S and three digits only.
        if (dalej && grupa(d, 1) && !S_HOLA.cely(a)) dalej = false;
        if (dalej && !a.endsWith(QLatin1Char('+'))) {
            if (const auto g = grupa(d, 1)) a += *g;
            if (const auto g = grupa(d, 2)) a += QLatin1Char('+') + *g;
            if (const auto g = grupa(d, 3)) a += QLatin1Char('+') + *g;
        }
        return a;
    }
    // Reached only when no joined grade stands anywhere in the text, so a later "S355" wins over
    // an earlier "S 235".
    const QRegularExpressionMatch s = S_MEDZERY.search(text);
    if (!s.hasMatch()) return {};
    QString a = u8("S") + s.captured(1);
    if (const auto g = grupa(s, 2)) a += *g;
    if (const auto g = grupa(s, 3)) a += QLatin1Char('+') + *g;
    return a;
}

QString akost_ina(const QString& text) {
    // The closing lookahead keeps "St 370" from being read as St 37.
    static const Re ST(u8("(?<![A-Za-z0-9])((?:R|U)?S[tT])\\s?(33|34|37|42|44|50|52|60|70)(?:\\s?-\\s?([1-3])(?:\\s?([NU])\\b)?)?(?![\\d.,])"));
    static const Re INE(u8(
        "(?<![A-Za-z0-9])(X\\d{1,3}Cr[A-Za-z0-9]*(?:-\\d+){0,3}|AISI\\s?\\d{3}[A-Z]?|"
        "(?:Hardox|HARDOX|Strenx|STRENX|Domex|DOMEX|Weldox|WELDOX|Raex|RAEX|Quard|QUARD|XAR|Dillidur|DILLIDUR)\\s?\\d{3}[A-Z]*|"
        "P\\d{3}(?:GH|NL[12]|NH|N|ML[12]|M|QL[12]|QH|Q)|D[CX]\\d{2}D?(?:\\+Z\\d{2,3})?|DD1[1-4]|"
        "ASTM\\s?A\\s?\\d{2,4}(?:\\s?Gr(?:ade|\\.)?\\s?[A-Z0-9]+)?|A(?:572|992|588|514|500)(?:\\s?Gr(?:ade|\\.)?\\s?[A-Z0-9]+)?|"
        "EN\\s?AW-?\\s?\\d{4}[A-Z]?)(?![A-Za-z0-9])"));
    static const Re ZA_SLOVOM(
        u8("(?:werkstoff(?:-?nr)?|werkst\\.|w\\.?\\s?-?\\s?nr\\.?|wnr\\.?|mat\\.|materi[aáeèł]l\\w*|mat[ée]riau|"
           "mati[eè]re|akos[tť]|jakost|gatunek|anyag|min[oő]s[eé]g|qualit[eé]|g[uü]te|guete|grade|stahlsorte|[čc]sn)"
           "\\s*[:=.]?\\s*(?:(?:en|din|[čc]sn)\\s)?\\s*(1\\.\\d{4}|1[0-7]\\s?\\d{3}(?:\\.\\d)?)(?![\\d.,]\\d)"),
        base::py::RE_I);
    // A bare number of this shape may just as well be a dimension, so a hit counts only if it is
    // listed in CISLA. After a material word no list is consulted.
    static const Re CISLO_MAT(u8("(?<![\\d.,])(1\\.\\d{4})(?![\\d.,]\\d)"));
    static const QSet<QString> CISLA = [] {
        QSet<QString> s;
        for (const char* c :
             {"1.0035", "1.0036", "1.0037", "1.0038", "1.0039", "1.0044", "1.0045", "1.0050", "1.0060", "1.0070",
              "1.0114", "1.0116", "1.0117", "1.0143", "1.0144", "1.0145", "1.0225", "1.0226", "1.0242", "1.0244",
              "1.0250", "1.0254", "1.0255", "1.0308", "1.0330", "1.0338", "1.0345", "1.0425", "1.0481", "1.0488",
              "1.0490", "1.0491", "1.0503", "1.0529", "1.0539", "1.0545", "1.0546", "1.0547", "1.0549", "1.0553",
              "1.0562", "1.0565", "1.0566", "1.0570", "1.0576", "1.0577", "1.0582", "1.0590", "1.0976", "1.0978",
              "1.0980", "1.0982", "1.0984", "1.0986", "1.4003", "1.4016", "1.4301", "1.4306", "1.4307", "1.4310",
              "1.4318", "1.4362", "1.4372", "1.4401", "1.4404", "1.4435", "1.4436", "1.4462", "1.4509", "1.4512",
              "1.4539", "1.4541", "1.4571", "1.4828", "1.4841", "1.8928", "1.8974", "1.8988"})
            s.insert(u8(c));
        return s;
    }();
    if (text.isEmpty()) return {};
    std::vector<std::pair<qsizetype, QString>> najdene;
    if (const QRegularExpressionMatch m = ST.search(text); m.hasMatch()) {
        QString v = m.captured(1) + m.captured(2);
        if (const auto g = grupa(m, 3)) v += QLatin1Char('-') + *g;
        if (const auto g = grupa(m, 4)) v += *g;
        najdene.emplace_back(m.capturedStart(0), v);
    }
    if (const QRegularExpressionMatch m = INE.search(text); m.hasMatch())
        najdene.emplace_back(m.capturedStart(0), jedna_medzera(m.captured(1)));
    // The position is that of the number, not of the word before it, so it compares equally with
    // the same number found by CISLO_MAT.
    if (const QRegularExpressionMatch m = ZA_SLOVOM.search(text); m.hasMatch())
        najdene.emplace_back(m.capturedStart(1), m.captured(1));
    for (QRegularExpressionMatchIterator it = CISLO_MAT.finditer(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (CISLA.contains(m.captured(1))) {
            najdene.emplace_back(m.capturedStart(0), m.captured(1));
            break;
        }
    }
    if (najdene.empty()) return {};
    // The earliest start wins; at equal starts the text that sorts first by code points is taken,
    // so the result does not depend on the order of the searches.
    const auto* naj = &najdene.front();
    for (const auto& c : najdene)
        if (c.first < naj->first || (c.first == naj->first && base::py::cp_less(c.second, naj->second))) naj = &c;
    return naj->second;
}

}  // namespace tekla::slovnik
