/*
 * Reads stated facts out of drawing text: piece counts, steel grades, mirror requests, position
 * marks, scales and plate captions. The patterns are function-local statics built on first use,
 * many of them from the word lists of base::figury, and the readers further down share them. A
 * count is sought in folded text and then has to pass a row of vetoes, so that a figure belonging
 * to a bolt, a size or a sum is passed over. A grade is sought by akost_s, then by akost_ina, then
 * once more after respelling by base::akost; je_akost, akost_celeho_textu and the collector Akosti
 * build on those readers. When nothing fits, the readers return an empty text or no value.
 */
#include "drawing/slovnik.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include <QSet>

#include "base/akost.hpp"
#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"

namespace drawing::slovnik {

namespace py = base::py;

namespace {

using namespace Qt::StringLiterals;

// Pattern fragments in folded form (lower case, no diacritics), as the
// count patterns match folded text.
// 85
const char* const NIE_DIEL[] = {
    R"re(schraube)re", R"re(schrauben)re", R"re(mutter)re", R"re(muttern)re", R"re(scheibe)re",
    R"re(scheiben)re", R"re(bolzen)re", R"re(niet)re", R"re(nieten)re", R"re(bohrung)re",
    R"re(bohrungen)re", R"re(loch)re", R"re(locher)re", R"re(langloch)re", R"re(langlocher)re",
    R"re(gewinde)re", R"re(senkung)re", R"re(dubel)re", R"re(anker)re", R"re(bolt)re",
    R"re(bolts)re", R"re(nut)re", R"re(nuts)re", R"re(washer)re", R"re(washers)re",
    R"re(screw)re", R"re(screws)re", R"re(stud)re", R"re(studs)re", R"re(rivet)re", R"re(hole)re",
    R"re(holes)re", R"re(slot)re", R"re(slots)re", R"re(anchor)re", R"re(anchors)re",
    R"re(skrutk\w*)re", R"re(matic\w*)re", R"re(podlozk\w*)re", R"re(otvor\w*)re", R"re(dier\w*)re",
    R"re(srub\w*)re", R"re(sroub\w*)re", R"re(nit\w*)re", R"re(kotv\w*)re", R"re(wkret\w*)re",
    R"re(nakretk\w*)re", R"re(otwor\w*)re", R"re(podkladk\w*)re", R"re(csavar\w*)re",
    R"re(anya\w*)re", R"re(alatet\w*)re", R"re(furat\w*)re", R"re(vis)re", R"re(ecrou\w*)re",
    R"re(rondelle\w*)re", R"re(trou\w*)re", R"re(percage\w*)re", R"re(bullon\w*)re",
    R"re(dad[oi])re", R"re(rondell\w*)re", R"re(for[oi])re", R"re(tornillo\w*)re",
    R"re(tuerca\w*)re", R"re(arandela\w*)re", R"re(agujero\w*)re", R"re(parafuso\w*)re",
    R"re(porca\w*)re", R"re(furo\w*)re", R"re(bout\w*)re", R"re(moer\w*)re", R"re(gat\w*)re",
    R"re(skruv\w*)re", R"re(mutter\w*)re", R"re(hul\w*)re", R"re(m\d)re", R"re(ø)re", R"re(⌀)re",
    R"re(%%c)re", R"re(dia\b)re", R"re(diam\w*)re", R"re(d\s*=)re", R"re(iso\s*-?\s*\d{3,5})re",
    R"re(din\s*-?\s*(?:931|933|934|125|126|127|440|444|7990|6914|6915|6916|7989|9021|985|982|912|7985)\b)re",
    R"re(en\s*-?\s*(?:14399|15048)\b)re",
};
// 78
const char* const CISLA_MATERIALU[] = {
    R"re(1.0035)re", R"re(1.0036)re", R"re(1.0037)re", R"re(1.0038)re", R"re(1.0039)re",
    R"re(1.0044)re", R"re(1.0045)re", R"re(1.0050)re", R"re(1.0060)re", R"re(1.0070)re",
    R"re(1.0114)re", R"re(1.0116)re", R"re(1.0117)re", R"re(1.0143)re", R"re(1.0144)re",
    R"re(1.0145)re", R"re(1.0225)re", R"re(1.0226)re", R"re(1.0242)re", R"re(1.0244)re",
    R"re(1.0250)re", R"re(1.0254)re", R"re(1.0255)re", R"re(1.0308)re", R"re(1.0330)re",
    R"re(1.0338)re", R"re(1.0345)re", R"re(1.0425)re", R"re(1.0481)re", R"re(1.0488)re",
    R"re(1.0490)re", R"re(1.0491)re", R"re(1.0503)re", R"re(1.0529)re", R"re(1.0539)re",
    R"re(1.0545)re", R"re(1.0546)re", R"re(1.0547)re", R"re(1.0549)re", R"re(1.0553)re",
    R"re(1.0562)re", R"re(1.0565)re", R"re(1.0566)re", R"re(1.0570)re", R"re(1.0576)re",
    R"re(1.0577)re", R"re(1.0582)re", R"re(1.0590)re", R"re(1.0976)re", R"re(1.0978)re",
    R"re(1.0980)re", R"re(1.0982)re", R"re(1.0984)re", R"re(1.0986)re", R"re(1.4003)re",
    R"re(1.4016)re", R"re(1.4301)re", R"re(1.4306)re", R"re(1.4307)re", R"re(1.4310)re",
    R"re(1.4318)re", R"re(1.4362)re", R"re(1.4372)re", R"re(1.4401)re", R"re(1.4404)re",
    R"re(1.4435)re", R"re(1.4436)re", R"re(1.4462)re", R"re(1.4509)re", R"re(1.4512)re",
    R"re(1.4539)re", R"re(1.4541)re", R"re(1.4571)re", R"re(1.4828)re", R"re(1.4841)re",
    R"re(1.8928)re", R"re(1.8974)re", R"re(1.8988)re",
};
// 48
const char* const AKOSTI_ZOZNAM[] = {
    R"re(S235JR)re", R"re(S235J0)re", R"re(S235J2)re", R"re(S275JR)re", R"re(S275J0)re",
    R"re(S275J2)re", R"re(S355JR)re", R"re(S355J0)re", R"re(S355J2)re", R"re(S355J2+N)re",
    R"re(S355K2)re", R"re(S355N)re", R"re(S355NL)re", R"re(S355M)re", R"re(S355ML)re",
    R"re(S420N)re", R"re(S420M)re", R"re(S460N)re", R"re(S460NL)re", R"re(S460M)re",
    R"re(S235JRH)re", R"re(S275J0H)re", R"re(S355J0H)re", R"re(S355J2H)re", R"re(S355NH)re",
    R"re(S420MH)re", R"re(S460NH)re", R"re(S315MC)re", R"re(S355MC)re", R"re(S420MC)re",
    R"re(S460MC)re", R"re(S500MC)re", R"re(S700MC)re", R"re(S355J0W)re", R"re(S355J2W)re",
    R"re(S690Q)re", R"re(S690QL)re", R"re(S960QL)re", R"re(S350GD)re", R"re(DX51D)re",
    R"re(Hardox 400)re", R"re(Hardox 450)re", R"re(Hardox 500)re", R"re(P265GH)re",
    R"re(P355NL1)re", R"re(1.4301)re", R"re(1.4404)re", R"re(1.4571)re",
};

template <size_t N>
QStringList zoznam(const char* const (&a)[N]) {
    // The array length is deduced from the table, so a table can grow or shrink without a count
    // kept beside it.
    QStringList out;
    out.reserve(qsizetype(N));
    for (const char* s : a) out << base::to_q(s);
    return out;
}

// The fragments joined with "|", longest text first; fragments of equal
// length keep their order.
template <size_t N>
QString najdlhsie_prve(const char* const (&a)[N]) {
    QStringList f = zoznam(a);
    std::stable_sort(f.begin(), f.end(),
                     [](const QString& x, const QString& y) { return py::cp_len(x) > py::cp_len(y); });
    return f.join(QLatin1Char('|'));
}

// Brings its own capturing group. It is group 1 of both count patterns only as long as the list
// fragments put before it capture nothing, and pocet_z_textu reads the figure and its offsets from
// group 1.
const QString& CISLO() {
    static const QString s = base::to_q(R"re((\d{1,4})(?![\d.,]\d))re");
    return s;
}

// Caption before figure. Captions in several languages may be chained with slashes, and a
// separator, an opening bracket and a unit after the figure are optional. The lookbehind keeps a
// caption from starting inside a longer word or right after a digit.
const py::Re& POCET_PRED_RE() {
    static const py::Re re = [] {
        const QString& pred = base::figury::vzor(base::figury::Slovnik::pocet_pred);
        const QString& za = base::figury::vzor(base::figury::Slovnik::pocet_za);
        return py::Re(base::to_q(R"re((?<![a-z0-9])(?:)re") + pred + base::to_q(R"re()\.?(?:\s*/\s*(?:)re") + pred +
                          base::to_q(R"re()\.?)*\s*[:=.]?\s*(?:\(\s*)?)re") + CISLO() + base::to_q(R"re(\s*(?:x|×|(?:)re") + za +
                          base::to_q(R"re()\.?)?(?![a-z]))re"),
                      py::RE_I);
    }();
    return re;
}

// Figure before unit. The lookbehind refuses a figure that continues something else: in "1:5 ks"
// the 5 stands after a colon and is no count, and the same goes for digits after a letter, a
// decimal sign or a slash.
const py::Re& POCET_ZA_RE() {
    static const py::Re re(base::to_q(R"re((?<![\w.,/:]))re") + CISLO() + base::to_q(R"re(\s*-?\s*(?:)re") +
                               base::figury::vzor(base::figury::Slovnik::pocet_za) + base::to_q(R"re()(?![a-z])\.?)re"),
                           py::RE_I);
    return re;
}

// Used anchored at the start of the text after a count, with at most one non-letter in front of
// the word. There is no boundary behind the alternatives, so "mutter" also accepts "muttern", and
// the order of the fragments does not change the yes or no answer.
const py::Re& NIE_DIEL_RE() {
    static const py::Re re(base::to_q(R"re((?:^|[^a-z])(?:)re") + zoznam(NIE_DIEL).join(QLatin1Char('|')) + u")"_s, py::RE_I);
    return re;
}

// The mirror and as-drawn veto: the text after a count begins with such a word.
const py::Re& ZRKADLO_VETO_RE() {
    static const py::Re re(base::to_q(R"re(\s*(?:)re") + base::figury::vzor(base::figury::Slovnik::zrkadlo) + u"|"_s +
                               base::figury::vzor(base::figury::Slovnik::ako_nakreslene) + u")"_s,
                           py::RE_I);
    return re;
}

// Held against the few characters before the figure, hence the end anchors. It carries no case
// flag and so relies on the folded, lower-case text for "m" and "x".
const py::Re& PRED_VETO_RE() {
    static const py::Re re(base::to_q(R"re([ø⌀×x*+]\s*$|\bm\s*$)re"));
    return re;
}

// A figure followed by a plus and another digit is one term of a sum: in "2+1" the 2 alone would
// be a wrong count.
const py::Re& PLUS_VETO_RE() {
    static const py::Re re(base::to_q(R"re(\s*\+\s*\d)re"));
    return re;
}

// Accepts "4x", "x4" and "(4×)" as whole texts. The multiplication sign is required, so a bare "4"
// is not taken for a count.
const py::Re& POCET_SAMOSTATNY_RE() {
    static const py::Re re(base::to_q(R"re(\(?\s*(?:(\d{1,4})\s*[x×]|[x×]\s*(\d{1,4}))\s*\)?)re"), py::RE_I);
    return re;
}

// A count and its unit of the one list of stated figures.
const QString& KUSY() {
    // Stands first in the mirror and as-drawn patterns, so the count is group 1 of both. The unit
    // may be missing altogether, and a unit has to end before any further letter.
    static const QString s = base::to_q(R"re((\d+)\s*(?:[x×]|(?:)re") +
                             base::figury::vzor(base::figury::Slovnik::pocet_za) +
                             base::to_q(R"re()(?![^\W\d_])\.?)?\s*)re");
    return s;
}

// Captures nothing itself, which lets PLECH_RE wrap it in its named groups.
const QString& N() {
    static const QString s = base::to_q(R"re(\d+(?:[.,]\d+)?)re");
    return s;
}

// The end of a plate's word: no letter after it, or a thickness's caption
// of the one list joined to it ("Blechstärke", "Blechdicke").
const QString& KONIEC_SLOVA_PLECHU() {
    static const QString s =
        u"(?:(?![A-Za-z])|(?=(?:"_s + base::figury::vzor(base::figury::Slovnik::hrubka_pred) + u")(?![^\\W\\d_])))"_s;
    return s;
}

// A thickness's caption or sign of the one list ("t", "s", "Dicke",
// "Stärke", "THK", "ép").
const QString& ZNAK_HRUBKY() {
    static const QString s = u"(?:"_s + base::figury::vzor(base::figury::Slovnik::hrubka_pred) + u"|"_s +
                             base::figury::vzor(base::figury::Slovnik::hrubka_znak) + u")"_s;
    return s;
}

// The quality part of an S grade, such as JR, J2, K2, NL or QL1. It has no capturing group,
// because the patterns that embed it wrap it in a group and number their later groups after it.
const QString& S_PRIPONA() {
    static const QString s = base::to_q(R"re((?:[JK][R0-6]|NL?|ML?|QL?1?|MC|GD|W|H)[A-Z0-9]*\b)re");
    return s;
}

// Case-sensitive on purpose of the flow in akost_z_textu: "s235jr" does not match here and reaches
// the respelling step there. The closing word boundary drops a plus that is followed by a blank,
// so "S355J2+ " gives "S355J2".
const py::Re& S_AKOST_RE() {
    static const py::Re re(base::to_q(R"re(\bS\d{3}[A-Z0-9+]*\b)re"));
    return re;
}

// What may continue a grade after a blank. Group 1 is a quality, group 2 the delivery condition
// behind that quality, group 3 a condition directly after the grade. The refusal of "=" keeps a
// dimension such as "H=200" after "S235" from being read as a quality.
const py::Re& S_DALEJ_RE() {
    static const py::Re re(base::to_q(R"re(\s()re") + S_PRIPONA() +
                           base::to_q(R"re()(?!\s?=)(?:\s?\+\s?([A-Z][A-Z0-9]*)\b)?|\s?\+\s?([A-Z][A-Z0-9]*)\b)re"));
    return re;
}

const py::Re& S_MEDZERY_RE() {
    // The strength apart from its S, its quality apart or joined to it
    // ("S 235 JR", "S 235JR"), its delivery condition after it.
    static const py::Re re(base::to_q(R"re(\bS\s(\d{3})(?:\s?()re") + S_PRIPONA() +
                           base::to_q(R"re()|\b)(?:\s?\+\s?([A-Z][A-Z0-9]*)\b)?)re"));
    return re;
}

const py::Re& S3_RE() {
    static const py::Re re(base::to_q(R"re(S\d{3})re"));
    return re;
}

// Group 1 is the letters, 2 the strength, 3 the quality figure, 4 the N or U behind it; akost_ina
// puts them together without blanks.
const py::Re& ST_RE() {
    static const py::Re re(base::to_q(
        R"re((?<![A-Za-z0-9])((?:R|U)?S[tT])\s?(33|34|37|42|44|50|52|60|70)(?:\s?-\s?([1-3])(?:\s?([NU])\b)?)?(?![\d.,]))re"));
    return re;
}

// Any figure of the shape 1.dddd fits, a dimension such as 1.2500 too, so akost_ina accepts a
// match only when CISLA holds it.
const py::Re& CISLO_MAT_RE() {
    static const py::Re re(base::to_q(R"re((?<![\d.,])(1\.\d{4})(?![\d.,]\d))re"));
    return re;
}

// Group 1 is the whole grade. The lookahead at the end refuses a match that runs on into more
// letters or digits, directly or over a separator, so that no front half of a longer designation
// is reported. Brand names stand in two spellings because the pattern is case-sensitive.
const py::Re& INE_AKOSTI_RE() {
    static const py::Re re(base::to_q(
        R"re((?<![A-Za-z0-9])(X\d{1,3}Cr[A-Za-z0-9]*(?:-\d+){0,3}|AISI\s?\d{3}[A-Z]?|(?:Hardox|HARDOX|Strenx|STRENX|Domex|DOMEX|Weldox|WELDOX|Raex|RAEX|Quard|QUARD|XAR|Dillidur|DILLIDUR)\s?\d{3}[A-Z]*|P\d{3}(?:GH|NL[12]|NH|N|ML[12]|M|QL[12]|QH|Q)|D[CX]\d{2}D?(?:\+Z\d{2,3})?|DD1[1-4]|ASTM\s?A\s?\d{2,4}(?:\s?Gr(?:ade|\.)?\s?[A-Z0-9]+)?|A(?:36|572|992|588|514|500)(?:-\d{2}|\s?Gr(?:ade|\.)?\s?[A-Z0-9]+)?|EN\s?AW-?\s?\d{4}[A-Z]?|Q[2-6]\d{2}[A-E]?|S[MS]\d{3}[A-C]?|E\d{2}-[1-4]|Fe\s?[3-6]\d0(?:-?[A-D][1-2]?)?)(?![A-Za-z0-9]|[-+./][A-Za-z0-9]))re"));
    return re;
}

// A number right after a material caption. The caption is what makes "11 375" readable as a grade;
// without it the same digits could be any two figures. Group 1 is the number, which requires that
// vzor_popisu_akosti captures nothing.
const py::Re& ZA_SLOVOM_RE() {
    static const py::Re re(
        u"(?:"_s + vzor_popisu_akosti() + u")"_s +
            base::to_q(R"re(\s*[:=.]?\s*(?:(?:en|din|[čc]sn)\s)?\s*(1\.\d{4}|1[0-7]\s?\d{3}(?:\.\d)?)(?![\d.,]\d))re"),
        py::RE_I);
    return re;
}

const py::Re& HB_RE() {
    static const py::Re re(base::to_q(R"re(HB\s?\d{3})re"));
    return re;
}

// Used on a whole text, where any tail after the three digits is accepted: "S355 xyz" passes as
// well as "S355J2+N".
const py::Re& JE_AKOST_RE() {
    static const py::Re re(base::to_q(R"re(S\d{3}.*)re"));
    return re;
}

// Judges by shape alone, without looking into CISLA. A text that is nothing but "1.9999" therefore
// passes je_akost, while akost_ina would not pick that number out of running text.
const py::Re& CISLO_MATERIALU_CELE_RE() {
    static const py::Re re(base::to_q(R"re(1\.\d{4}|1[0-7]\s?\d{3}(?:\.\d)?)re"));
    return re;
}

const QSet<QString>& CISLA() {
    static const QSet<QString> s = [] {
        QSet<QString> m;
        for (const char* c : CISLA_MATERIALU) m.insert(base::to_q(c));
        return m;
    }();
    return s;
}

// Also trims both ends and turns line breaks into blanks, so two texts that differ in spacing
// alone compare equal afterwards.
QString zluc_medzery(const QString& t) { return py::split(t).join(QLatin1Char(' ')); }

// The text from index `od` (UTF-16) on, at most n code points.
QString po_znakoch(const QString& s, qsizetype od, qsizetype n) {
    qsizetype i = od;
    // A surrogate pair is stepped over as one character; cutting between its halves would leave
    // half a character in the result.
    for (qsizetype k = 0; k < n && i < s.size(); ++k) i += (s.at(i).isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
    return s.mid(od, i - od);
}

// The n code points before index `po` (UTF-16), fewer at the start.
QString pred_znakmi(const QString& s, qsizetype po, qsizetype n) {
    qsizetype i = po;
    // Walking backwards, a low surrogate counts as one character only together with the high
    // surrogate before it, so the window never begins inside a pair that lies in the text.
    for (qsizetype k = 0; k < n && i > 0; ++k) i -= (i >= 2 && s.at(i - 1).isLowSurrogate() && s.at(i - 2).isHighSurrogate()) ? 2 : 1;
    return s.mid(i, po - i);
}

}  // namespace

// Group 1 runs to the first blank or comma after a position caption. A mark written with blanks,
// such as "7 - A", is thus cut at "7", and znacka_pozicie adds the rest.
const py::Re& POZICIA_RE() {
    static const py::Re re(u"\\s*(?:"_s + base::figury::vzor(base::figury::Slovnik::znacka_pred) +
                               base::to_q(R"re()(?![A-Za-zÀ-ž])\.?\s*[:.#]?\s*([^\s,]+))re"),
                           py::RE_I);
    return re;
}

namespace {

// What a blank parts from a mark but still belongs to it: a separator (a
// typographic dash too) and a word to the end of the line; a letter alone
// at the end of the line.
const QString& ZA_ZNACKOU() {
    static const QString v =
        u"[ \\t]+[-./_\u2010-\u2015\u2212][ \\t]*[^\\W_]+(?=[ \\t]*(?:[,;\\n]|$))"_s
        u"|[ \\t]+[^\\W\\d_](?=[ \\t]*(?:[,;\\n]|$))"_s;
    return v;
}

}  // namespace

// The match has to come from this same text and have the mark as group 1, because its end offset
// is used to read on. For "Pos. 7 09" group 1 is "7" and the continuation " 09", which gives "7
// 09" with the blank kept. No match gives an empty mark.
QString znacka_pozicie(const QString& text, const QRegularExpressionMatch& m) {
    // A group of digits too ("Pos. 7 09").
    static const py::Re ZA(u"[ \\t]+\\d+(?:[-./_]\\d+)*(?=\\s|$)|"_s + ZA_ZNACKOU());
    if (!m.hasMatch()) return {};
    const QRegularExpressionMatch z = ZA.match(text, m.capturedEnd(1));
    return z.hasMatch() ? m.captured(1) + z.captured(0) : m.captured(1);
}

// True when the whole text is one mark split by a blank, such as "7 - A" or "7 A". A plain "7" is
// not split and gives false.
bool rozdelena_znacka(const QString& text) {
    static const py::Re CELA(u"\\s*\\d+(?:[-./_]\\d+)*(?:"_s + ZA_ZNACKOU() + u")\\s*"_s);
    return CELA.cely(text);
}

// The size may stand before or after the thickness: "Blech 200x100 t=10" fills a, b and t, while
// "Blech t=10 200x100" fills t, a2 and b2. The lookahead after b2 refuses a third factor, so for
// "200x100x5" the groups a2 and b2 stay unset and the figures land in zvysok. A unit "mm" directly
// after b2 is allowed. zvysok ends at a full stop or at the end of the line.
const py::Re& PLECH_RE() {
    static const py::Re re(base::to_q(R"re((?<![A-Za-z])(?:)re") +
                               profiles::prierez::slova_plechu().join(QLatin1Char('|')) + u")"_s +
                               KONIEC_SLOVA_PLECHU() + base::to_q(R"re((?:\s*/\s*metal\s+sheet)?\s*(?:(?P<a>)re") +
                               N() + base::to_q(R"re()\s*[x×*]\s*(?P<b>)re") + N() + base::to_q(R"re()\s+)?)re") +
                               ZNAK_HRUBKY() + base::to_q(R"re(\.?\s*[=:]?\s*(?P<t>)re") + N() +
                               base::to_q(R"re()[ \t]*(?:mm)?(?:\s*(?:\.{2,}|…|-|–)?\s*(?P<a2>)re") + N() +
                               base::to_q(R"re()\s*[x×*]\s*(?P<b2>)re") + N() +
                               base::to_q(R"re()(?![\d.,x×*]|(?!mm\b)[^\W\d_]))?(?P<zvysok>[^\n.]*))re"),
                           py::RE_I);
    return re;
}

// The plate word alone, with the same word ending as in PLECH_RE, for text that names a plate
// without a thickness behind it.
const py::Re& PLECH_SLOVO_RE() {
    static const py::Re re(base::to_q(R"re((?<![A-Za-z])(?:)re") +
                               profiles::prierez::slova_plechu().join(QLatin1Char('|')) + u")"_s +
                               KONIEC_SLOVA_PLECHU(),
                           py::RE_I);
    return re;
}

const py::Re& ZRKADLO_RE() {
    static const py::Re re(KUSY() + u"(?:"_s + base::figury::vzor(base::figury::Slovnik::zrkadlo) + u")"_s, py::RE_I);
    return re;
}

const py::Re& AKO_NAKRESLENE_RE() {
    static const py::Re re(KUSY() + u"(?:"_s + base::figury::vzor(base::figury::Slovnik::ako_nakreslene) + u")"_s,
                           py::RE_I);
    return re;
}

// Groups 1 and 2 are the two sides of the ratio, each with an optional decimal part, so "1:2,5"
// gives "1" and "2,5".
const py::Re& MIERKA_RE() {
    static const py::Re re(u"(?:"_s + base::figury::vzor(base::figury::Slovnik::mierka_pred) +
                               base::to_q(R"re()\s*[:.]?\s*(\d+(?:[.,]\d+)?)\s*:\s*(\d+(?:[.,]\d+)?))re"),
                           py::RE_I);
    return re;
}

const QStringList& AKOSTI() {
    static const QStringList l = zoznam(AKOSTI_ZOZNAM);
    return l;
}

QString bez_diakritiky(const QString& t) { return base::figury::bez_diakritiky(t); }

namespace {

// Whether a bare figure stands before the count's figure at `od` with only
// blanks between ("2 5 ks", "-1 2 Stk."): the two are no one count. A mark
// after its caption ("Pos. 101 2 ks") is no such figure.
bool figura_pred_poctom(const QString& s, qsizetype od) {
    static const py::Re FIGURA(u"(?<!\\S)[-+]?[0-9\u00BD][0-9.,/\u00BD]*\\s+\\z"_s);
    static const py::Re ZNACKA(
        u"(?:"_s + base::figury::vzor(base::figury::Slovnik::znacka_pred) + u")(?![^\\W\\d_])\\.?\\s*[:#=]?\\s*\\z"_s,
        py::RE_I);
    const QString pred = s.left(od);
    const QRegularExpressionMatch f = FIGURA.search(pred);
    // The caption is sought only in what precedes the bare figure, and it must reach right up to
    // it; a position caption elsewhere in the text does not excuse the figure.
    return f.hasMatch() && !ZNACKA.search(pred.left(f.capturedStart(0))).hasMatch();
}

}  // namespace

// Returns the first count that survives all vetoes, together with the original text with its
// blanks merged, not the folded one. Null or empty text gives no value.
std::optional<std::pair<int, QString>> pocet_z_textu(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    const base::figury::BezZapisu skusa;  // the caller notes the count it takes
    // Lines of their own that state other counts, or one that is no count:
    // the text states no one count; the readers of its lines name it.
    if (const base::figury::PoctyRiadkov r = base::figury::pocty_riadkov(*text); r.zla || r.pocty.rozne())
        return std::nullopt;
    // The patterns are written in lower case without diacritics, so the folding has to come first.
    // All offsets below refer to this folded copy and must not be applied to the original text.
    QString s = bez_diakritiky(*text);
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A caption before the figure outranks a unit after it: the second pattern is tried only when
    // no match of the first one is accepted, wherever the two stand in the text.
    for (const py::Re* re : {&POCET_PRED_RE(), &POCET_ZA_RE()}) {
        // A veto drops just the one match and the search goes on, so a bolt count at the start
        // does not hide a part count further on.
        for (auto it = re->finditer(s); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // the digits read whole: a digit run beyond any count is no count,
            // never a wrapped one
            const base::figury::Figura f = base::figury::pocet(m.captured(1));
            if (!f.ok()) continue;
            const std::optional<long long> n = f.pocet;
            const QString za = po_znakoch(s, m.capturedEnd(0), 25);
            // Separators between the count and the next word are skipped before the fastener test.
            // In "4 ks M12" the rest " m12" becomes "m12", which is a thread, and the 4 is
            // dropped. The mirror test takes the unstripped text, as its pattern skips blanks
            // itself.
            qsizetype k = 0;
            while (k < za.size() && QStringLiteral(" .:-/(").contains(za.at(k))) ++k;
            if (NIE_DIEL_RE().match(za.mid(k)).hasMatch()) continue;
            if (ZRKADLO_VETO_RE().match(za).hasMatch()) continue;
            // In "10 x 20 ks" the characters before 20 are " x ", so the 20 is the second side of
            // a size and no count.
            if (PRED_VETO_RE().hladaj(pred_znakmi(s, m.capturedStart(1), 3))) continue;
            if (figura_pred_poctom(s, m.capturedStart(1))) continue;
            if (PLUS_VETO_RE().match(s, m.capturedEnd(1)).hasMatch()) continue;
            // Group 1 holds at most four digits, which keeps the value well inside the range of an
            // int.
            return std::make_pair(static_cast<int>(*n), zluc_medzery(*text));
        }
    }
    return std::nullopt;
}

// A mirror request counts only when it opens the text. Words or figures before it mean that the
// text is about something else, and the result is no value.
std::optional<base::figury::Zrkadlo> ziadost_zrkadla(const QString& text) {
    namespace fg = base::figury;
    const QString t = py::split(text).join(u' ');
    const fg::BezZapisu skusa;  // the caller notes the request it takes
    const std::vector<fg::Ziadost> z = fg::ziadosti(t, fg::Slovnik::zrkadlo);
    if (z.empty()) return std::nullopt;
    static const QRegularExpression spojka(u"\\A[\\s+&(\\[]*\\z"_s);
    // The offset refers to the text with merged blanks, so the cut has to be made in t and not in
    // the argument. Blanks, "+", "&" and opening brackets are allowed before the request.
    if (!spojka.match(t.left(z.front().od)).hasMatch()) return std::nullopt;
    return fg::zrkadlo(t);
}

// The fastener test of pocet_z_textu for callers that found a count themselves: it takes the text
// behind the count and skips the same separators.
bool pocet_nie_dielu(const QString& za) {
    const QString s = bez_diakritiky(za);
    qsizetype k = 0;
    while (k < s.size() && QStringLiteral(" .:-/(").contains(s.at(k))) ++k;
    return NIE_DIEL_RE().match(s.mid(k)).hasMatch();
}

QString text_pocet_neuvedeny() { return u"počet kusov výkres neuvádza — zapísaný 1 ks, over"_s; }

std::optional<int> pocet_samostatny(const std::optional<QString>& text) {
    // Null text becomes empty, which the pattern refuses, so it needs no branch of its own.
    const QString t = text ? py::strip(*text) : QString();
    const QRegularExpressionMatch m = POCET_SAMOSTATNY_RE().fullmatch(t);
    if (!m.hasMatch()) return std::nullopt;
    const base::figury::BezZapisu skusa;  // the caller notes the count it takes
    // Reads the whole trimmed text and not a group, because the digits are in group 1 for "4x" but
    // in group 2 for "x4".
    const base::figury::Figura f = base::figury::pocet(t);
    if (!f.ok()) return std::nullopt;
    return static_cast<int>(f.pocet);
}

// The joined form is sought through the whole text first; the form with a blank after the S is
// tried only when there is none. Letters have to be upper case here.
QString akost_s(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return {};
    const QString& t = *text;
    const QRegularExpressionMatch m = S_AKOST_RE().search(t);
    if (m.hasMatch()) {
        QString a = m.captured(0);
        // Reads on directly behind the grade. For "S355 J2 + N" the first search gives "S355", and
        // groups 1 and 2 add "J2" and "+N", which makes "S355J2+N". For "S355J2 +N" group 3
        // supplies the same ending.
        QRegularExpressionMatch d = S_DALEJ_RE().match(t, m.capturedEnd(0));
        bool ma_d = d.hasMatch();
        // A separate quality belongs only to a bare strength. After "S355J2" the grade is already
        // complete, so a following word such as "HEA200", which has the shape of a quality, is not
        // glued on.
        if (ma_d && py::grupa(d, 1) && !S3_RE().cely(a)) ma_d = false;
        if (ma_d && !a.endsWith(QLatin1Char('+'))) {
            if (const auto g = py::grupa(d, 1); g && !g->isEmpty()) a += *g;
            if (const auto g = py::grupa(d, 2); g && !g->isEmpty()) a += QLatin1Char('+') + *g;
            if (const auto g = py::grupa(d, 3); g && !g->isEmpty()) a += QLatin1Char('+') + *g;
        }
        return a;
    }
    const QRegularExpressionMatch n = S_MEDZERY_RE().search(t);
    if (!n.hasMatch()) return {};
    // A missing quality adds nothing: "S 235" gives "S235", and "S 235 JR" gives "S235JR".
    QString a = QLatin1Char('S') + n.captured(1) + py::grupa_alebo(n, 2);
    if (const auto g = py::grupa(n, 3); g && !g->isEmpty()) a += QLatin1Char('+') + *g;
    return a;
}

// Each family offers at most one candidate with its position, and the candidate written earliest
// in the text wins, whatever its family.
QString akost_ina(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return {};
    const QString& t = *text;
    std::vector<std::pair<qsizetype, QString>> najdene;
    if (const QRegularExpressionMatch m = ST_RE().search(t); m.hasMatch()) {
        // Rebuilt without blanks, so "St 37-2" and "St37-2" both give "St37-2".
        QString v = m.captured(1) + m.captured(2);
        if (const auto g = py::grupa(m, 3); g && !g->isEmpty()) v += QLatin1Char('-') + *g;
        if (const auto g = py::grupa(m, 4); g && !g->isEmpty()) v += *g;
        najdene.emplace_back(m.capturedStart(0), v);
    }
    if (const QRegularExpressionMatch m = INE_AKOSTI_RE().search(t); m.hasMatch())
        najdene.emplace_back(m.capturedStart(0), zluc_medzery(m.captured(1)));
    // The recorded position is that of the number and not of its caption, so that it compares
    // fairly with the other families. "Werkstoff 1.0038" yields the same position here and in the
    // table search below.
    if (const QRegularExpressionMatch m = ZA_SLOVOM_RE().search(t); m.hasMatch())
        najdene.emplace_back(m.capturedStart(1), m.captured(1));
    // Numbers not in the table are passed over and the search goes on: in "1.2500 1.0038" the
    // first is skipped and the second taken.
    for (auto it = CISLO_MAT_RE().finditer(t); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (CISLA().contains(m.captured(1))) {
            najdene.emplace_back(m.capturedStart(0), m.captured(1));
            break;
        }
    }
    if (najdene.empty()) return {};
    // Equal positions are settled by the order of the texts, which keeps the result independent of
    // the order in which candidates were added.
    const auto naj = std::min_element(najdene.begin(), najdene.end(), [](const auto& x, const auto& y) {
        if (x.first != y.first) return x.first < y.first;
        return py::cp_less(x.second, y.second);
    });
    return naj->second;
}

// Embedded in larger patterns that number their own groups, so nothing in it may capture. It is
// written in lower case and has to be compiled with RE_I.
const QString& vzor_popisu_akosti() {
    // A caption shortened ends with its full stop ("Kwal.", "Mat."), as
    // every caption of the stated figures may.
    static const QString v = base::to_q(
        R"re((?:werkstoff(?:-?nr)?|werkst\.|w\.?\s?-?\s?nr\.?|wnr\.?|mat\.|materi[aáeè][lł]\w*|materiaal|mat[ée]riau|mati[eè]re|akos[tť]|jakost|gatunek|anyag|min[oő]s[eé]g|qualit[eéaäà]t?|quality|steel\s+grade|kwal(?:iteit)?|nuance|steel|stahlg(?:ü|ue|u)te|g[uü]te|guete|grade|stahlsorte|[čc]sn)\.?)re");
    return v;
}

bool popis_akosti(const QString& text) {
    static const py::Re re(u"(?:"_s + vzor_popisu_akosti() + u")\\s*[:=]?"_s, py::RE_I);
    // A caption in two languages, "GÜTE/GRADE": each a caption.
    if (const QStringList casti = base::figury::dve_reci(py::strip(text));
        casti.size() > 1 && std::all_of(casti.begin(), casti.end(), [](const QString& c) { return popis_akosti(c); }))
        return true;
    // A thickness's caption of a material's word ("Materialstärke") is none.
    return re.cely(py::strip(text)) && !base::figury::len_popis(text, base::figury::Slovnik::hrubka_pred);
}

// Returns everything after the caption, not just the grade: "Werkstoff: St 37-2 verzinkt" gives
// "St 37-2 verzinkt". Text without a caption, or whose first words are no grade, gives no value.
std::optional<QString> akost_za_popisom(const QString& text) {
    static const py::Re re(u"\\s*(?:"_s + vzor_popisu_akosti() + u")(?:\\s*[:=]\\s*|\\s+)(\\S.*?)\\s*"_s, py::RE_I);
    const QRegularExpressionMatch m = re.fullmatch(text);
    if (!m.hasMatch()) return std::nullopt;
    const QString a = m.captured(1);
    const QStringList slova = py::split(a);
    // Both the first word and the first two words are tried, because a grade such as "St 37-2" is
    // itself written with a blank.
    if (!je_akost(slova.value(0)) && !(slova.size() > 1 && je_akost(slova[0] + u" "_s + slova[1]))) return std::nullopt;
    return a;
}

// An S grade wins over the other families even when it stands later: "St 37-2 / S235JR" gives
// "S235JR".
QString akost_z_textu(const std::optional<QString>& text) {
    QString a = akost_s(text);
    if (a.isEmpty()) a = akost_ina(text);
    // A text that is one grade alone in another letter case ("s235jr",
    // "s355j2 +n"): the grade as the grade tables spell it.
    if (a.isEmpty() && text)
        if (const QString g = base::akost::zapis(*text); g != zluc_medzery(*text)) a = akost_s(g);
    return a;
}

// Finds the first word that becomes an S grade only through respelling. A word the tables leave
// unchanged is skipped, so grades already spelled properly have to be read by akost_s or
// akost_z_textu.
QString akost_slova(const QString& text) {
    for (const QString& k : py::split(text))
        if (const QString g = base::akost::zapis(k); g != k && akost_s(g) == g) return g;
    return {};
}

// Lists the different grades of a text in the order they are written; of grades that rovnaka_akost
// holds equal, the first one stays.
QStringList akosti_textu(const QString& text) {
    std::vector<std::pair<qsizetype, QString>> najdene;
    // The reader gets the text from the match on and not the match alone, as a quality or delivery
    // condition can follow after a blank outside the matched part.
    const auto z = [&](const py::Re& re, QString (*citaj)(const std::optional<QString>&)) {
        for (auto it = re.finditer(text); it.hasNext();) {
            const qsizetype od = it.next().capturedStart(0);
            if (const QString a = citaj(text.mid(od)); !a.isEmpty()) najdene.emplace_back(od, a);
        }
    };
    z(S_AKOST_RE(), akost_s);
    z(S_MEDZERY_RE(), akost_s);
    z(ST_RE(), akost_ina);
    z(INE_AKOSTI_RE(), akost_ina);
    z(ZA_SLOVOM_RE(), akost_ina);
    // The passes run pattern by pattern, so without sorting the grades would come out grouped by
    // family. The duplicate check below keeps the first entry and so depends on this order.
    std::stable_sort(najdene.begin(), najdene.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    QStringList out;
    for (const auto& n : najdene)
        if (std::none_of(out.begin(), out.end(), [&](const QString& a) { return rovnaka_akost(a, n.second); }))
            out << n.second;
    return out;
}

bool rovnaka_akost(const QString& x, const QString& y) {
    // The tables decide whenever they give an answer, yes or no. The comparison of spellings is
    // used only when they give none.
    if (const std::optional<bool> s = base::akost::rovnaka(x, y)) return *s;
    // a grade without a figure: its spelling, letter case and blanks aside
    const auto jadro = [](const QString& t) {
        // Everything from the first "+" on is dropped as well, so here "DX51D+Z275" and "dx51d"
        // have the same core.
        QString s = t.toUpper();
        s.remove(QLatin1Char(' '));
        return s.section(QLatin1Char('+'), 0, 0);
    };
    return jadro(x) == jadro(y);
}

// Collects grades one by one and notes whether they disagree. Empty grades are ignored, so a
// reader's result can be passed in unchecked.
void Akosti::pridaj(const QString& akost, const QString& text) {
    if (akost.isEmpty()) return;
    const QString t = text.isEmpty() ? akost : zluc_medzery(text);
    // The quote names the source only when it says more than the grade: „S235JR“ alone, but
    // „S235JR“ v „Mat. S235JR“ for a longer text.
    const QString zapis = u"„"_s + akost + (t == akost ? QString() : u"“ v „"_s + t) + u"“"_s;
    // A material number ("1.0038", "11 375") and a grade's name ("S235JR")
    // may be one steel written two ways: each grade is held against the
    // first written alike.
    const bool cislom = akost.front().isDigit();
    // Numbers are compared with the first number and names with the first name. "1.0038" next to
    // "S235JR" therefore raises no difference, while "S235JR" next to "S355J2" does.
    std::pair<QString, QString>& prvy = cislom ? prve_cislo_ : prve_meno_;
    // The first grade of either kind, set once and not replaced later.
    if (prva_.isEmpty()) prva_ = akost;
    if (prvy.first.isEmpty()) {
        prvy = {akost, zapis};
        return;
    }
    if (rovnaka_akost(prvy.first, akost)) return;
    rozne_ = true;
    // The first grade's quote is offered again at every difference, and the check keeps it in the
    // list once. As long as nothing differs the list stays empty.
    for (const QString& z : {prvy.second, zapis})
        if (!texty_.contains(z)) texty_ << z;
}

void Akosti::pridaj_text(const QString& text) {
    for (const QString& a : akosti_textu(text)) pridaj(a, text);
}

// Has quotes to show only after pridaj has found a difference; before that the brackets are empty.
QString Akosti::vyhrada() const { return u"uvádza rôzne akosti ("_s + texty_.join(u", "_s) + u")"_s; }

// Accepts a text that is a grade and practically nothing else, with an optional material caption
// in front, and reports whether that caption was there.
std::optional<AkostTextu> akost_celeho_textu(const QString& text) {
    static const py::Re POPIS(u"(?<![A-Za-z])(?:"_s + vzor_popisu_akosti() + u")(?![A-Za-z])\\s*[:=]?\\s*"_s, py::RE_I);
    AkostTextu out;
    QString t = zluc_medzery(text);
    // The caption is cut off only when something follows it; a caption standing alone stays and is
    // then judged as the text itself.
    if (const QRegularExpressionMatch m = POPIS.match(t); m.hasMatch() && m.capturedEnd(0) < t.size()) {
        out.s_popisom = true;
        t = t.mid(m.capturedEnd(0));
    }
    if (t.isEmpty() || !t.front().isLetterOrNumber()) return std::nullopt;
    out.akost = akost_z_textu(t);
    if (out.akost.isEmpty()) return std::nullopt;
    auto bez_medzier = [](QString x) { return py::cp_len(x.remove(QLatin1Char(' '))); };
    // Up to two characters outside the grade are tolerated, blanks not counted. "S235JR ks" has 8
    // against 6 and passes; "S235JR 4ks" has 9 and gives no value.
    if (bez_medzier(out.akost) < bez_medzier(t) - 2) return std::nullopt;
    return out;
}

// Asks whether the text as a whole is a grade, not whether it contains one: "Blech S235JR
// verzinkt" gives false. Null, empty and blank texts give false too.
bool je_akost(const std::optional<QString>& text) {
    QString t = text ? zluc_medzery(*text) : QString();
    if (t.isEmpty()) return false;
    // A grade in another letter case ("s235jr", "s355j2+n") is judged as
    // the grade tables spell it.
    if (const QString g = base::akost::zapis(t); g != t) t = g;
    // These shapes are accepted whole, before the length comparison, so a long tail after "S355"
    // does not count against them.
    if (JE_AKOST_RE().cely(t) || HB_RE().cely(t) || CISLO_MATERIALU_CELE_RE().cely(t)) return true;
    const QString a = akost_z_textu(t);
    if (a.isEmpty()) return false;
    auto bez_medzier = [](QString x) { return py::cp_len(x.remove(QLatin1Char(' '))); };
    // The same tolerance of two characters as in akost_celeho_textu; change both together, or the
    // two will judge the same text differently.
    return bez_medzier(a) >= bez_medzier(t) - 2;
}

// Wider than je_akost: it is enough that one of the tests knows the material, among them the
// base::akost tables and an S with three digits in either letter case.
bool znama_akost(const QString& material) {
    static const py::Re S(u"S\\d{3}.*"_s, py::RE_I);
    return je_akost(material) || S.cely(material) || base::akost::citaj(material).has_value() ||
           base::akost::nazov_legovanej(material);
}

QString text_bez_akosti(const QString& material) {
    // An empty material means the drawing states none, which needs a different message from a
    // stated material that is no steel grade.
    if (material.isEmpty()) return u"akosť (materiál) výkres neuvádza — NC1 bez akosti, doplň"_s;
    return u"materiál „"_s + material + u"“ nie je akosť ocele (S355J2, St 37-2, 1.4301 …) — NC1 bez akosti, doplň"_s;
}

QString text_neznamej_akosti(const QString& material) {
    return u"materiál „"_s + material + u"“ nie je akosť, ktorú tabuľky akostí poznajú — zapísaná, ako je, overiť"_s;
}

bool ma_cislicu(const QString& material) {
    return std::any_of(material.begin(), material.end(), [](QChar c) { return c.isDigit(); });
}

std::optional<OznaceniePlechu> oznacenie_plechu(const QString& text) { return profiles::prierez::najdi_plech(text); }

}  // namespace drawing::slovnik
