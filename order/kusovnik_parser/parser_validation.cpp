#include "order/kusovnik_parser/parser_validation.hpp"
#include "order/kusovnik_parser/parser_validation_detail.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <QHash>

#include "base/errors.hpp"
#include "base/figury.hpp"
#include "base/akost.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "profiles/core/text_util.hpp"
#include "profiles/prierez/prierez.hpp"

namespace order::kusovnik_parser {

namespace py = base::py;

namespace {

using namespace Qt::StringLiterals;

// The text of a present cell: a whole number as its digits, a real one as
// Python prints it (2500.0), a text as it is.
QString text_bunky(const Bunka& v) { return py::str(v); }

// A number cell. A truth value is no figure of a bill (a TRUE in a count
// column is no piece), whatever Python's arithmetic makes of it.
bool je_cislo(const Bunka& v) { return v.kind == Bunka::Kind::Int || v.kind == Bunka::Kind::Float; }

// Python's truth of a cell: None, False, 0, 0.0 and "" are false.
bool pravdive(const Bunka& v) {
    switch (v.kind) {
    case Bunka::Kind::None: return false;
    case Bunka::Kind::Bool:
    case Bunka::Kind::Int: return v.i != 0;
    case Bunka::Kind::Float: return v.f != 0.0;
    case Bunka::Kind::Str: return !v.s.isEmpty();
    case Bunka::Kind::List:
    case Bunka::Kind::Tuple: return v.items && !v.items->empty();
    }
    return false;
}

// The patterns of a table as one alternation: one match of the engine
// instead of one per pattern, the same answer (every pattern keeps its own
// anchors).
py::Re jeden(const std::vector<QString>& vzory) {
    QStringList alt;
    for (const QString& v : vzory) alt << QStringLiteral("(?:") + v + QLatin1Char(')');
    return py::Re(alt.join(QLatin1Char('|')));
}

const py::Re& FEET_INCH_RE() {
    // Feet (digits and an apostrophe), then inches (an optional sign, digits
    // with an optional decimal part and an optional fraction, a double quote).
    static const py::Re re(QStringLiteral("^\\s*(\\d+\\s*'\\s*)?(-?\\s*\\d+(\\.\\d+)?(\\s+\\d+/\\d+)?\\s*\")?\\s*$"));
    return re;
}

const py::Re& FASTENER_RE() {
    static const py::Re re = jeden({
        QStringLiteral("^M\\d{1,2}X\\d"),
        QStringLiteral("^M\\d{1,2}$"),
        QStringLiteral("^(ISO|DIN|EN)\\d"),
        QStringLiteral("^_"),
        u"(BOLT|NUT|WASHER|SCREW|SCHRAUBE|MUTTER|SCHEIBE|SKRUTKA|MATICA|PODLOZKA|PODLOŽKA)"_s,
    });
    return re;
}

const py::Re& ASM_MARKER_RE() {
    static const py::Re re(QStringLiteral(
        "(SCHWEISS|BAUGRUPPE|WELDMENT|MONTAGEEINHEIT|MONTAGEGRUPPE|ZVAR|SVAREN|SESTAVA|ZOSTAVA|PODZOSTAVA)"));
    return re;
}

const py::Re& GRATING_RE() {
    // ROST is a grating (Rošt, Gitterrost) but not in ROSTFREI, ROSTFRI or
    // NICHTROSTEND: those are stainless parts.
    static const py::Re re(QStringLiteral("(MEISER|GITTERROST|GITTER|GRATING|(?<!NICHT)ROST(?!FREI|FRI))"));
    return re;
}


}  // namespace

const std::vector<QString>& _PROFILE_PATTERNS() {
    static const std::vector<QString> v = {
        QStringLiteral("^(IPE|IPN|INP)\\d{2,4}"),
        QStringLiteral("^I\\d{2,4}$"),
        QStringLiteral("^(HEA|HEB|HEM|HEAA)\\d{2,4}$"),
        QStringLiteral("^HE\\d{2,4}[ABM]$"),
        QStringLiteral("^(IPB|IPBL|IPBV)\\d{2,4}"),
        QStringLiteral("^(HL|HD|HP|UB|UC|PFC)\\d"),
        QStringLiteral("^(UPN|UPE|UAP|UNP|U|MC|C)\\d{2,4}"),
        QStringLiteral("^L\\d{2,3}X\\d{1,3}(X\\d{1,2}(\\.\\d)?)?$"),
        QStringLiteral("^(WINKEL|UHOL)"),
        QStringLiteral(
            "^(RHS|SHS|HSS|MSH|QRO|RRO|RHP|HQ|CFRHS|CFSHS|CFHSS|TROBD|TRCTV|TRO|TUBE|TRUBKA|RURA|TR)\\D{0,3}\\d"),
        QStringLiteral("^(CHS|CFCHS|ROHRBOGEN|ROHR|ROR|RO|PIPE|DN)\\D{0,4}\\d"),
        QStringLiteral("^FRQ\\d"),
        QStringLiteral("^\\d{2,4}X\\d{1,3}(X\\d{1,2}(\\.\\d)?)?$"),
        QStringLiteral("^\\d{1}X\\d{2,4}(X\\d{2,5})?$"),
        QStringLiteral("^\\d{1,3},\\d+X\\d"),
        u"^(Ø|DIA|FI|RD|RND|KR|DN)\\D{0,3}\\d"_s,
        QStringLiteral("^D\\d{2,3}$"),
        QStringLiteral("^(PL|BL|FL|PLT|PLATE|PLECH|FLACH|PLO)\\D*\\d"),
        QStringLiteral(".*BLECH\\D*\\d"),
        QStringLiteral("^P\\d{1,3}X\\d"),
        QStringLiteral("^(W|M|S|HP|C|MC|WT|MT|ST|HSS|PIPE)\\d+(\\.\\d+)?X\\d"),
    };
    return v;
}

const std::vector<QString>& _US_PROFILE_PATTERNS() {
    static const std::vector<QString> v = {
        QStringLiteral("^L\\d{1,2}(\\.\\d+)?X\\d{1,2}(\\.\\d+)?X\\d{1,2}(/\\d{1,2})?$"),
        QStringLiteral("^(HSS|TS)\\d{1,2}(\\.\\d+)?X\\d{1,2}(\\.\\d+)?(X\\d{1,2}(/\\d{1,2})?)?$"),
        QStringLiteral("^(PL|BL|FL|PLATE)\\d{1,2}/\\d{1,2}X\\d"),
        QStringLiteral("^(PIPE|HSS)\\d{1,2}/\\d{1,2}"),
    };
    return v;
}

const std::vector<QString>& _MATERIAL_PATTERNS() {
    static const std::vector<QString> v = {
        QStringLiteral("^S\\d{3}"),
        QStringLiteral("^(ST|RST)\\d{2}"),
        QStringLiteral("^1[0-7]\\d{3}$"),
        QStringLiteral("^(A|GR)\\s?\\d{2,3}$"),
        QStringLiteral("^1\\.4\\d{3}$"),
        QStringLiteral("^1\\.[0-9]{4}$"),
        QStringLiteral("^(304|316|321)L?$"),
        QStringLiteral("^(E|P)\\d{3}"),
    };
    return v;
}

const std::vector<std::pair<QString, QString>>& _CLASS_MAP() {
    static const std::vector<std::pair<QString, QString>> v = {
        {"11321", "S235"},  {"11343", "S235"},  {"11353", "S235"},  {"11373", "S235"},  {"11375", "S235"},
        {"11378", "S235"},  {"11483", "S355"},  {"11503", "S355"},  {"11523", "S355"},  {"ST33", "S185"},
        {"ST37", "S235"},   {"ST372", "S235"},  {"ST44", "S275"},   {"ST52", "S355"},   {"ST523", "S355"},
        {"1.0035", "S185"}, {"1.0037", "S235"}, {"1.0038", "S235"}, {"1.0114", "S235"}, {"1.0117", "S235"},
        {"1.0044", "S275"}, {"1.0143", "S275"}, {"1.0144", "S275"}, {"1.0045", "S355"}, {"1.0553", "S355"},
        {"1.0570", "S355"}, {"1.0577", "S355"}, {"1.8965", "S460"},
    };
    return v;
}

const std::vector<std::pair<char32_t, QString>>& _DIA() {
    static const std::vector<std::pair<char32_t, QString>> v = [] {
        const std::pair<const char*, const char*> skupiny[] = {
            {"A", "ÁÄÀÂÃ"}, {"C", "ČÇĆ"}, {"D", "ĎĐ"},    {"E", "ÉÈÊĚ"}, {"I", "ÍÌÎ"},
            {"L", "ĹĽŁ"},   {"N", "ŇÑ"},  {"O", "ÓÔÖÒÕ"}, {"R", "ŔŘ"},   {"S", "ŠŚŞ"},
            {"T", "ŤŢ"},    {"U", "ÚŮÜÙÛ"}, {"Y", "Ý"},   {"Z", "ŽŻŹ"},  {"SS", "ß"},
        };
        std::vector<std::pair<char32_t, QString>> out;
        for (const auto& [z, pismena] : skupiny)
            for (char32_t c : py::to_u32(base::to_q(pismena))) out.emplace_back(c, QString::fromLatin1(z));
        return out;
    }();
    return v;
}

QString _norm(const Bunka& v) {
    if (v.kind == Bunka::Kind::None) return {};
    // White space goes whole (no-break spaces with it), so trimming first
    // changes nothing; case mapping neither makes nor takes white space.
    const QString s = text_bunky(v);
    QString out;
    out.reserve(s.size());
    for (const QChar c : s)
        if (c.isSurrogate() || !py::is_space(c.unicode())) out.append(c);
    return py::upper(out);
}

QString _norm_words(const Bunka& v) {
    const QString n = _norm(v);
    qsizetype i = 0;
    while (i < n.size() && n[i].unicode() < 0x80) ++i;
    if (i == n.size()) return n;  // no accented letter to fold
    static const std::unordered_map<char16_t, QString> mapa = [] {
        std::unordered_map<char16_t, QString> m;
        for (const auto& [c, z] : _DIA()) m.emplace(static_cast<char16_t>(c), z);  // every key is a BMP capital
        return m;
    }();
    QString out = n.left(i);
    out.reserve(n.size() + 4);
    for (; i < n.size(); ++i) {
        const QChar c = n[i];
        if (c.unicode() >= 0x80)
            if (const auto it = mapa.find(c.unicode()); it != mapa.end()) {
                out += it->second;
                continue;
            }
        out += c;
    }
    return out;
}

namespace {

// What a pure test said of a cell, remembered per thread for the values
// that repeat down a bill (sections, grades, counts, weights, lengths); long
// texts are judged afresh. A table holds at most 4,096 values and starts
// over when full, so the answers are always those of the test itself.
template <class T>
class PamatBunky {
public:
    template <class F>
    T operator()(const Bunka& v, F&& f) {
        if (v.kind == Bunka::Kind::Str) {
            if (v.s.size() > 64) return f(v);
            if (const auto it = texty_.constFind(v.s); it != texty_.constEnd()) return *it;
            T r = f(v);
            if (texty_.size() >= 4096) texty_.clear();
            texty_.insert(v.s, r);
            return r;
        }
        if ((v.kind != Bunka::Kind::Int || v.is_big_int()) && v.kind != Bunka::Kind::Float && v.kind != Bunka::Kind::Bool) return f(v);
        quint64 bity = 0;
        if (v.kind == Bunka::Kind::Float) std::memcpy(&bity, &v.f, sizeof bity);
        else bity = static_cast<quint64>(v.i);
        const std::pair<int, quint64> kluc{static_cast<int>(v.kind), bity};
        if (const auto it = cisla_.constFind(kluc); it != cisla_.constEnd()) return *it;
        T r = f(v);
        if (cisla_.size() >= 4096) cisla_.clear();
        cisla_.insert(kluc, r);
        return r;
    }

private:
    QHash<QString, T> texty_;
    QHash<std::pair<int, quint64>, T> cisla_;
};

}  // namespace

static std::optional<double> _to_number_priamo(const Bunka& v) {
    if (v.kind == Bunka::Kind::None) return std::nullopt;
    if (je_cislo(v)) {
        // An integer beyond 64 bits keeps its nearest real in f.
        const double x = (v.kind == Bunka::Kind::Float || v.is_big_int()) ? v.f : static_cast<double>(v.i);
        if (!std::isfinite(x)) return std::nullopt;
        return x;
    }
    const std::optional<QString> bez = base::figury::bez_medzier_tisicov(text_bunky(v));
    if (!bez || bez->isEmpty()) return std::nullopt;
    QString s = *bez;
    const qsizetype ciarka = s.lastIndexOf(QChar(','));
    const qsizetype bodka = s.lastIndexOf(QChar('.'));
    if (ciarka >= 0 && bodka >= 0) {
        // Both marks: the one written last is the decimal mark.
        if (ciarka > bodka) {
            s.remove(QChar('.'));
            s.replace(QChar(','), QChar('.'));
        } else {
            s.remove(QChar(','));
        }
    } else {
        s.replace(QChar(','), QChar('.'));
    }
    // Plain ASCII text is read directly; digits of other scripts by the pattern.
    bool ascii = true;
    for (const QChar c : s) ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        qsizetype i = s.startsWith(QChar('-')) ? 1 : 0;
        const qsizetype d0 = i;
        while (i < s.size() && s[i] >= QChar('0') && s[i] <= QChar('9')) ++i;
        if (i == d0) return std::nullopt;
        if (i < s.size() && s[i] == QChar('.')) {
            const qsizetype f0 = ++i;
            while (i < s.size() && s[i] >= QChar('0') && s[i] <= QChar('9')) ++i;
            if (i == f0) return std::nullopt;
        }
        if (i != s.size()) return std::nullopt;
        const QByteArray b = s.toLatin1();
        return py::parse_finite(std::string_view(b.constData(), static_cast<size_t>(b.size())));
    }
    static const py::Re cislo(QStringLiteral("-?\\d+(\\.\\d+)?"));
    if (!cislo.cely(s)) return std::nullopt;
    return py::parse_finite(s);
}

static bool is_profile_text(const QString& raw);

QString section_notation(const QString& text) {
    // Bills' spellings of the section tables' names: a round bar as "Ø 16",
    // "RUND 16" (its second figure, when it is no tube's wall, its length:
    // "Ø 16 x 40"), a flat as "FB 60x8" or "Flachstahl 60x8", a wide-flange
    // beam as "HE-B 200", a count before the designation ("2xL50x5").
    static const py::Re pocet(u"^\\s*\\d+\\s*[x×]\\s*(?=\\p{L})"_s, py::RE_I);
    static const py::Re kruh(
        u"^\\s*(?:Ø|⌀|rund|rnd)\\s*\\.?\\s*(\\d+(?:[.,]\\d+)?)\\s*(?:([x×*]|[-–])\\s*(\\d+(?:[.,]\\d+)?))?\\s*$"_s,
        py::RE_I);
    static const py::Re plochac(u"^\\s*(?:fb|flachstahl|flachst\\.|flach|fla)\\s*\\.?\\s*(?=\\d)"_s, py::RE_I);
    static const py::Re he(u"^\\s*he\\s*[-‐‑–—]?\\s*([abm])\\s*(?=\\d)"_s, py::RE_I);
    static const py::Re pomlcka(u"^(\\s*\\p{L}+)\\s*[-‐‑–—]+\\s*(?=\\d)"_s);
    // A hollow section's German short names ("RR 120x80x5", "VKR 100x5").
    static const py::Re rura(u"^\\s*(?:rr|rrw|frr|vkr)\\s*\\.?\\s*(?=\\d)"_s, py::RE_I);
    QString t = text;
    if (const QRegularExpressionMatch m = pocet.match(t); m.hasMatch()) t = t.mid(m.capturedEnd(0));
    if (const QRegularExpressionMatch m = kruh.match(t); m.hasMatch()) {
        auto cislo = [](QString c) { return py::parse_finite(c.replace(QChar(','), QChar('.'))); };
        const std::optional<double> d = cislo(m.captured(1)), b = cislo(m.captured(3));
        // Ø 48,3 x 4 is a tube's outer diameter and wall, left to the lookup;
        // a figure after a dash is a length ("Ø 16 - 40").
        const bool pomlckou =
            m.capturedLength(2) && !QStringLiteral("x×*").contains(m.captured(2), Qt::CaseInsensitive);
        if (!b || pomlckou || (d && *b > 0.25 * *d))
            return QStringLiteral("RD") + m.captured(1) + (b ? QStringLiteral(" x ") + m.captured(3) : QString());
        return t;
    }
    if (const QRegularExpressionMatch m = plochac.match(t); m.hasMatch())
        return QStringLiteral("FL ") + t.mid(m.capturedEnd(0));
    if (const QRegularExpressionMatch m = rura.match(t); m.hasMatch())
        return QStringLiteral("RHS ") + t.mid(m.capturedEnd(0));
    if (const QRegularExpressionMatch m = he.match(t); m.hasMatch())
        return QStringLiteral("HE") + py::upper(m.captured(1)) + QLatin1Char(' ') + t.mid(m.capturedEnd(0));
    const QRegularExpressionMatch m = pomlcka.match(t);
    if (!m.hasMatch()) return t;
    return m.captured(1) + QLatin1Char(' ') + t.mid(m.capturedEnd(0));
}

namespace {

// The word a standard written beside a designation starts with ("EN 10034",
// "DIN1025", "EN10025-2").
bool je_norma(const QString& slovo) {
    static const py::Re norma(u"^(?:en|din|iso|čsn|csn|stn|astm|bs|nf)(?:\\d.*)?$"_s, py::RE_I);
    return norma.fullmatch(slovo).hasMatch();
}

// A grade glued to the size ("IPE200S355"): the designation and the grade.
const py::Re& PRILEPENA() {
    static const py::Re re(QStringLiteral("^(.*\\d)(S\\d{3}\\w*)$"), py::RE_I);
    return re;
}

// A section text with a grade or standard in parentheses standing apart as
// one after a blank does ("IPE 200 (S355J2)").
QString bez_zatvoriek(const QString& text) {
    static const py::Re zatvorka(QStringLiteral(R"(\(([^()]*)\))"));
    QString t = text;
    t.replace(zatvorka.qre(), QStringLiteral(" \\1 "));
    return t;
}

// A grade joined to the size by a hyphen ("HEA200-S355J2", "PL10x120-S235JR")
// stands apart as one after a blank; a figure after the hyphen stays the
// size's ("PL10x120-300"), as does a grade's own hyphen ("St 37-2").
QString bez_pomlcky_akosti(const QString& text) {
    static const py::Re re(u"^(.*\\d)[-‐‑–]([A-Za-z]\\S*)$"_s);
    const QString t = py::strip(text);
    const QRegularExpressionMatch m = re.fullmatch(t);
    if (!m.hasMatch() || !is_material_grade(Bunka(m.captured(2))) || !base::akost::citaj(m.captured(2))) return text;
    return m.captured(1) + QLatin1Char(' ') + m.captured(2);
}

// How many of the words from `i` on write a grade: one ("S235JR", "1.0038"),
// two for a grade written in two ("St 37-2", "RSt 37-2", a strength and its
// quality apart: "S355 J2"), none.
qsizetype slov_akosti(const QStringList& slova, qsizetype i) {
    if (i + 1 < slova.size()) {
        const QString dve = slova[i] + QLatin1Char(' ') + slova[i + 1];
        if (const std::optional<base::akost::Akost> b = base::akost::citaj(dve); b && !b->kvalita.isEmpty()) {
            const std::optional<base::akost::Akost> a = base::akost::citaj(slova[i]);
            if (!a || a->kvalita.isEmpty()) return 2;
        }
        if (!is_material_grade(Bunka(slova[i])) && base::akost::citaj(dve)) return 2;
    }
    return is_material_grade(Bunka(slova[i])) ? 1 : 0;
}

// Where a slash parts a grade or standard from the designation before it
// ("IPE200/S355J2"): the last slash, unless it is the slash of an inch
// fraction of the designation ("L 3 X 3 X 3/16": its figure 3/16 is the
// section's, never "3" and a grade "16"); -1 when none does. A fraction's
// denominator is whole: the steel number after "PL8*300/1.0577" is a grade.
qsizetype lomka_akosti(const QString& t) {
    const qsizetype lomka = t.lastIndexOf(QChar('/'));
    if (lomka <= 0) return -1;
    qsizetype j = lomka + 1;
    while (j < t.size() && t[j].isDigit()) ++j;
    const bool cely_menovatel = j > lomka + 1 && (j == t.size() || (t[j] != QChar('.') && t[j] != QChar(',')));
    const bool zlomok = t[lomka - 1].isDigit() && cely_menovatel && profiles::core::detail::ma_palcovy_zlomok(t);
    return zlomok ? -1 : lomka;
}

}  // namespace

QString section_designation(const QString& text) {
    auto stoji_za = [](const QStringList& slova, qsizetype i) {
        return je_norma(slova[i]) || slov_akosti(slova, i) > 0;
    };
    // A grade or standard in parentheses or after a slash ("IPE 200 (S355J2)",
    // "IPE200/S355J2") stands apart like one after a blank.
    QString t = bez_pomlcky_akosti(bez_zatvoriek(text));
    if (const qsizetype lomka = lomka_akosti(t); lomka > 0) {
        const QStringList za = py::split(t.mid(lomka + 1));
        if (za.size() == 1 ? stoji_za(za, 0) : za.size() == 2 && slov_akosti(za, 0) == 2)
            t = t.left(lomka) + QLatin1Char(' ') + t.mid(lomka + 1);
    }
    QStringList slova = py::split(t);
    // A grade before the designation ("S355J2 IPE200").
    const bool pred =
        slova.size() > 1 && is_material_grade(Bunka(slova[0])) && !is_profile_text(_norm(Bunka(slova[0])));
    if (pred) slova.removeFirst();
    // A dash between the designation and the grade ("IPE 300 - S235JR") goes with the grade.
    static const py::Re pomlcka(u"^[-‐‑–—]+$"_s);
    for (qsizetype i = 1; i < slova.size(); ++i)
        if (stoji_za(slova, i)) {
            qsizetype k = i;
            while (k > 1 && pomlcka.cely(slova[k - 1])) --k;
            return slova.mid(0, k).join(QLatin1Char(' '));
        }
    if (slova.size() == 1)
        if (const QRegularExpressionMatch m = PRILEPENA().fullmatch(slova[0]); m.hasMatch()) return m.captured(1);
    if (pred) return slova.join(QLatin1Char(' '));
    return py::strip(text);
}

QString section_grade(const QString& text) {
    QString t = bez_pomlcky_akosti(bez_zatvoriek(text));
    if (const qsizetype lomka = lomka_akosti(t); lomka > 0) t = t.left(lomka) + QLatin1Char(' ') + t.mid(lomka + 1);
    const QStringList slova = py::split(t);
    if (slova.size() == 1) {
        const QRegularExpressionMatch m = PRILEPENA().fullmatch(slova[0]);
        return m.hasMatch() && is_material_grade(Bunka(m.captured(2))) ? m.captured(2) : QString();
    }
    for (qsizetype i = 0; i < slova.size(); ++i) {
        if (je_norma(slova[i])) break;  // a standard and its number
        if (i == 0 && is_profile_text(_norm(Bunka(slova[0])))) continue;
        if (const qsizetype n = slov_akosti(slova, i)) return slova.mid(i, n).join(QLatin1Char(' '));
    }
    return {};
}

static bool is_profile_text(const QString& raw) {
    static const py::Re us = jeden(_US_PROFILE_PATTERNS());
    static const py::Re metricke = jeden(_PROFILE_PATTERNS());
    if (py::cp_len(raw) < 2) return false;
    if (us.zaciatok(raw)) return true;
    QString n = raw;
    for (QChar c : {QChar('*'), QChar(0x00D7), QChar(0x00B7), QChar('/')}) n.replace(c, QChar('X'));
    return metricke.zaciatok(n);
}

std::optional<std::pair<QString, QString>> section_and_length(const QString& text) {
    // The length's sign of the one list ("L=3000", "l: 3000"), in either case.
    static const py::Re re(QString::fromUtf8(R"(^(.*\d)\s*(?:[x×X*]|\s-\s|[-–]|,(?=\s)|\s)\s*(?:(?i:)") +
                           base::figury::vzor(base::figury::Slovnik::dlzka_znak) +
                           QString::fromUtf8(R"()\s*[=:]\s*)?(\d+(?:[.,]\d+)?)\s*(?:[mM][mM])?\s*$)"));
    const QRegularExpressionMatch m = re.fullmatch(text);
    if (!m.hasMatch()) return std::nullopt;
    return std::pair(py::strip(m.captured(1)), m.captured(2));
}

// A rolled, hollow or tube section as every program reads a designation
// ("HE 200 AA", "305x165x40 UB", "I 20a", "310 UB 40.4", "W310x38.7"), or a
// name several rows of the section table share; bars, threaded rods and
// plates stay the bill's own words (a bolt list's "M20" is no section).
static bool is_section_reading(const QString& text) {
    try {
        const profiles::prierez::Citanie c = profiles::prierez::citaj(text);
        if (c.nejednoznacne()) return true;
        if (!c.prierez) return false;
        static const QStringList kody = {"I", "U", "L", "M", "RO", "T"};
        return kody.contains(c.prierez->rez.kod);
    } catch (const std::exception&) {
        return false;
    }
}

static bool is_profile_priamo(const Bunka& v) {
    if (v.kind != Bunka::Kind::Str) return is_profile_text(_norm(v));
    // The designation as written, or without the grade or standard after
    // it, or without the length after it ("HEB 200 - 6000").
    const QString t = section_notation(v.s);
    if (is_profile_text(_norm(Bunka(t))) || is_section_reading(t)) return true;
    const QString o = section_designation(t);
    if (o != py::strip(t) && (is_profile_text(_norm(Bunka(o))) || is_section_reading(o))) return true;
    const std::optional<std::pair<QString, QString>> d = section_and_length(o);
    return d && (is_profile_text(_norm(Bunka(d->first))) || is_section_reading(d->first));
}

namespace {

// A figure's text as its marks are judged: without blanks (no-break ones
// too) and without the unit "mm" after it.
QString figure_text(const Bunka& v) {
    QString t = text_bunky(v);
    t.replace(QChar(0x00A0), QChar(' '));
    t = py::strip(t);
    static const py::Re mm(QStringLiteral(R"(\d\s*mm$)"), py::RE_I);
    if (const QRegularExpressionMatch m = mm.search(t); m.hasMatch()) t.truncate(m.capturedStart(0) + 1);
    // The length's caption or sign of the one list before it ("L=4200",
    // "L 4200", "Lg. 4200", "Länge: 4200").
    static const py::Re L(u"^(?:"_s + base::figury::vzor(base::figury::Slovnik::dlzka_pred) + u"|"_s +
                              base::figury::vzor(base::figury::Slovnik::dlzka_znak) +
                              u")(?![^\\W\\d_])\\.?\\s*[=:]?\\s*(?=\\d)"_s,
                          py::RE_I);
    if (const QRegularExpressionMatch m = L.match(t); m.hasMatch()) t.remove(0, m.capturedEnd(0));
    // Blanks that group no thousands stay, and the text is no figure.
    return base::figury::bez_medzier_tisicov(t).value_or(t);
}

// The shape of a figure's text: its marks, how many of each, and the
// digits before the first and after the last.
struct Tvar {
    bool cislo = false;  // only a sign, digits and marks
    qsizetype bodky = 0, ciarky = 0, pred = 0, za = 0;
    QChar posledna;
    bool nula = false;  // "0.500": the whole part is a zero
};

Tvar tvar(const QString& t) {
    Tvar v;
    static const py::Re re(QStringLiteral(R"(-?\d[\d.,]*)"));
    if (!re.cely(t)) return v;
    v.cislo = true;
    const QString s = t.startsWith(QChar('-')) ? t.mid(1) : t;
    v.bodky = s.count(QChar('.'));
    v.ciarky = s.count(QChar(','));
    qsizetype i = 0;
    while (i < s.size() && s[i].isDigit()) ++i;
    v.pred = i;
    v.nula = i == 1 && s[0] == QChar('0');
    qsizetype j = s.size();
    while (j > 0 && s[j - 1].isDigit()) --j;
    v.za = s.size() - j;
    if (j > 0) v.posledna = s[j - 1];
    return v;
}

// One mark once with three digits after it and one to three before: a
// thousand or its fraction.
bool dvojznacny(const Tvar& v) {
    return v.cislo && v.bodky + v.ciarky == 1 && v.za == 3 && v.pred >= 1 && v.pred <= 3 && !v.nula;
}

// One kind of mark more than once, each after one to three digits and
// then three: thousands grouped ("1.234.567").
bool skupiny_tisicov(const QString& t) {
    static const py::Re re(QStringLiteral(R"(-?\d{1,3}(?:(?:\.\d{3}){2,}|(?:,\d{3}){2,}))"));
    return re.cely(t);
}

}  // namespace

NumberMarks number_marks(const std::vector<Bunka>& column) {
    NumberMarks z;
    for (const Bunka& b : column) {
        if (b.kind != Bunka::Kind::Str) continue;
        const Tvar v = tvar(figure_text(b));
        if (!v.cislo || v.bodky + v.ciarky == 0 || dvojznacny(v)) continue;
        const bool bodka = v.posledna == QChar('.');
        if (v.bodky > 0 && v.ciarky > 0) {
            // Both marks: the one written last is the decimal mark.
            (bodka ? z.point_decimal : z.comma_decimal) = true;
            (bodka ? z.comma_groups : z.point_groups) = true;
        } else if (v.bodky + v.ciarky > 1) {
            if (skupiny_tisicov(figure_text(b))) (bodka ? z.point_groups : z.comma_groups) = true;
        } else {
            (bodka ? z.point_decimal : z.comma_decimal) = true;
        }
    }
    return z;
}

std::optional<double> length_figure(const Bunka& v, const NumberMarks& z, bool* doubtful) {
    if (doubtful) *doubtful = false;
    if (v.kind != Bunka::Kind::Str) return _to_number(v);
    // A figure in centimetres, decimetres or metres that writes its unit.
    if (const std::optional<LengthInUnit> j = length_in_unit(v, std::nullopt)) return j->mm;
    QString t = figure_text(v);
    const Tvar s = tvar(t);
    if (!s.cislo) return _to_number(Bunka(t));
    if (dvojznacny(s)) {
        // No length either way ("0,000"): no doubt to name, the figure is 0.
        if (_to_number(Bunka(t)) == 0.0) return 0.0;
        const bool bodka = s.posledna == QChar('.');
        const bool skupiny = bodka ? (z.point_groups || z.comma_decimal) : (z.comma_groups || z.point_decimal);
        const bool desatinna = bodka ? (z.point_decimal || z.comma_groups) : (z.comma_decimal || z.point_groups);
        if (skupiny == desatinna) {
            if (doubtful) *doubtful = true;
            return std::nullopt;
        }
        if (skupiny) t.remove(s.posledna);
        else
            t.replace(s.posledna, QChar('.'));
        return _to_number(Bunka(t));
    }
    // Marks of one kind more than once group thousands ("1.234.567"), or
    // the text is no figure.
    if ((s.bodky > 1 && s.ciarky == 0) || (s.ciarky > 1 && s.bodky == 0)) {
        if (!skupiny_tisicov(t)) return std::nullopt;
        t.remove(s.bodky ? QChar('.') : QChar(','));
    }
    return _to_number(Bunka(t));
}

namespace {

// The name of a unit of length by its millimetres.
QString meno_jednotky(double mm) {
    static const std::pair<double, const char*> MENA[] = {{1.0, "mm"}, {10.0, "cm"}, {100.0, "dm"}, {1000.0, "m"}};
    for (const auto& [n, meno] : MENA)
        if (n == mm) return QString::fromLatin1(meno);
    return QString();
}

}  // namespace

std::optional<LengthInUnit> length_in_unit(const Bunka& v, std::optional<double> column_mm) {
    if (v.kind != Bunka::Kind::Str) return std::nullopt;
    const base::figury::Figura f = base::figury::dlzka(text_bunky(v));
    if (!f.ok() || f.jednotka.isEmpty()) return std::nullopt;
    const double mm = base::figury::milimetrov(f.jednotka);
    if (column_mm && *column_mm != mm)
        return LengthInUnit{std::nullopt,
                            u"%1 je v %2, stĺpec v %3"_s.arg(repr_ukazka(v), f.jednotka, meno_jednotky(*column_mm))};
    if (f.jednotka == u"mm"_s) return std::nullopt;
    return LengthInUnit{py::round(f.cislo * mm, 1), {}};
}

std::optional<LengthInUnit> length_in_column_unit(const Bunka& v, double column_mm) {
    const std::optional<double> x = _to_number(v);
    if (!x || !(*x > 0)) return std::nullopt;
    const double mm = py::round(*x * column_mm, 1);
    if (!is_length_mm(Bunka(mm)))
        return LengthInUnit{mm, u"%1 v %2 je %3 mm, dĺžka, akú diel nemá (stĺpec v %2)"_s.arg(
                                    repr_ukazka(v), meno_jednotky(column_mm), py::qfmt_g(mm, 12))};
    return LengthInUnit{mm, {}};
}

QString length_doubt(const Bunka& v) {
    const double zlomok = _to_number(v).value_or(0.0);
    return u"%1 môže byť %2 aj %3 mm (stĺpec nepíše, čím oddeľuje tisíce)"_s.arg(repr_ukazka(v), py::qfmt_g(zlomok),
                                                                                 py::qfmt_g(zlomok * 1000.0));
}

QString assembly_count_error(const QString& count_repr, const QString& assembly) {
    return u"zlý počet zostáv: %1 (zostava %2)"_s.arg(count_repr, ukazka(assembly));
}

bool is_length_mm(const Bunka& v, double lo, double hi) {
    // Either reading of a figure its column would have to tell: a length
    // column all the same.
    bool doubtful = false;
    std::optional<double> x = length_figure(v, {}, &doubtful);
    if (doubtful) x = _to_number(v);
    return x && lo <= *x && *x <= hi;
}

bool is_imperial_length(const Bunka& v) {
    if (v.kind == Bunka::Kind::None) return false;
    const QString s = py::strip(text_bunky(v));
    if (!s.contains(QChar('\'')) && !s.contains(QChar('"'))) return false;
    const QRegularExpressionMatch m = FEET_INCH_RE().match(s);
    if (!m.hasMatch()) return false;
    return !py::grupa_alebo(m, 1).isEmpty() || !py::grupa_alebo(m, 2).isEmpty();
}

bool is_length(const Bunka& v) { return is_length_mm(v) || is_imperial_length(v); }

std::optional<QString> length_unit(const Bunka& v) {
    if (is_imperial_length(v)) return QStringLiteral("ft-in");
    if (is_length_mm(v)) return QStringLiteral("mm");
    return std::nullopt;
}

std::optional<double> cell_number(const Bunka& v) { return _to_number(v); }

std::optional<double> count_number(const Bunka& v) {
    if (std::optional<double> x = _to_number(v)) return x;
    if (v.kind != Bunka::Kind::Str) return std::nullopt;
    QString t = v.s;
    t.replace(QChar(0x00A0), QChar(' '));
    // A count with its caption or unit ("2 ks", "2x", "(2x)", "2 off",
    // "Qty: 2", "Anz. 2"), read whole by the one reader of stated counts.
    if (const base::figury::Figura f = base::figury::pocet(t); f.ok()) return static_cast<double>(f.pocet);
    // A bill's unit word before the number ("ks 2", "Stk. 2").
    static const py::Re jednotka_pred(
        u"^\\s*(?:ks|kus|kusy|kusov|stk|stck|st|stück|stueck|pcs|pc|szt|ea)\\.?\\s*(\\d+(?:[.,]\\d+)?)\\s*$"_s,
        py::RE_I);
    const QRegularExpressionMatch m = jednotka_pred.fullmatch(t);
    if (!m.hasMatch()) return std::nullopt;
    return _to_number(Bunka(m.captured(1)));
}

bool is_count(const Bunka& v, long long hi) {
    // A whole number of pieces, at least one: callers take the integer part,
    // so 1e-320 or 0.9999999999 (within 1e-9 of a whole number, but below
    // one) would be no piece at all.
    const std::optional<double> x = count_number(v);
    if (!x || !(*x >= 1.0) || *x > static_cast<double>(hi)) return false;
    return std::fabs(*x - std::nearbyint(*x)) < 1e-9;
}

static bool is_material_grade_priamo(const Bunka& v) {
    static const py::Re re = jeden(_MATERIAL_PATTERNS());
    const QString n = _norm(v);
    if (py::cp_len(n) < 2) return false;
    return re.zaciatok(n);
}

static QString material_class_priamo(const Bunka& v) {
    const QString n = _norm(v);
    if (n.isEmpty()) return {};
    static const py::Re s_re(QStringLiteral("^S(\\d{3})"));
    static const py::Re ep_re(QStringLiteral("^([EP])(\\d{3})"));
    static const py::Re nerez1(QStringLiteral("^1\\.4\\d{3}"));
    static const py::Re nerez2(QStringLiteral("^(304|316|321)"));
    if (const auto m = s_re.match(n); m.hasMatch()) return QStringLiteral("S") + m.captured(1);
    if (const auto m = ep_re.match(n); m.hasMatch()) return m.captured(1) + m.captured(2);
    if (nerez1.zaciatok(n) || nerez2.zaciatok(n)) return QStringLiteral("NEREZ");
    for (const auto& [k, trieda] : _CLASS_MAP())
        if (k == n) return trieda;
    for (const auto& [k, trieda] : _CLASS_MAP())
        if (n.startsWith(k)) return trieda;
    return n;
}

bool is_weight(const Bunka& v, double lo, double hi) {
    const std::optional<double> x = _to_number(v);
    return x && lo <= *x && *x <= hi;
}

static bool is_fastener_priamo(const Bunka& v) {
    const QString n = _norm_words(v);
    // An AISC M shape ("M12X11.8", "M5X18.9"): M3 to M12 with a decimal
    // figure of 2 or more after the X, which is neither a thread's pitch
    // (M12's is 1.75 at most) nor a bolt's length (whole millimetres).
    static const py::Re m_profil(QStringLiteral("^M(?:[3-9]|1[0-2])X(?:[2-9]|\\d{2,})[.,]\\d+$"));
    if (m_profil.cely(n)) return false;
    return !n.isEmpty() && FASTENER_RE().hladaj(n);
}

static bool is_assembly_marker_priamo(const Bunka& v) {
    const QString n = _norm_words(v);
    return !n.isEmpty() && ASM_MARKER_RE().hladaj(n);
}

static bool is_fitting_priamo(const Bunka& v) {
    const QString n = _norm_words(v);
    if (n.isEmpty()) return false;
    return n.contains(QStringLiteral("BOGEN")) || n.contains(QStringLiteral("ELBOW")) ||
           n.startsWith(QStringLiteral("OBLUK")) || n.contains(QStringLiteral("KOLENO"));
}

static bool is_grating_priamo(const Bunka& v) {
    const QString n = _norm_words(v);
    return !n.isEmpty() && GRATING_RE().hladaj(n);
}

std::optional<double> _to_number(const Bunka& v) {
    thread_local PamatBunky<std::optional<double>> pamat;
    return pamat(v, _to_number_priamo);
}
bool is_profile(const Bunka& v) {
    thread_local PamatBunky<bool> pamat;
    return pamat(v, is_profile_priamo);
}
bool is_material_grade(const Bunka& v) {
    thread_local PamatBunky<bool> pamat;
    return pamat(v, is_material_grade_priamo);
}
QString material_class(const Bunka& v) {
    thread_local PamatBunky<QString> pamat;
    return pamat(v, material_class_priamo);
}
bool names_section_among_words(const QString& text) {
    const QStringList w = py::split(text);
    if (w.size() < 2 || w.size() > 24) return false;
    for (qsizetype i = 0; i < w.size(); ++i)
        for (qsizetype n = 1; n <= 3 && i + n <= w.size(); ++n) {
            if (n == w.size()) continue;
            const Bunka beh(w.mid(i, n).join(QLatin1Char(' ')));
            if (is_profile(beh) && !is_fastener(beh)) return true;
        }
    return false;
}
bool names_section_with_figure(const QString& text) {
    static const py::Re CISLO(QStringLiteral(R"(^\d+(?:[.,]\d+)?(?:x|×|stk\.?|ks|pcs)?$)"), py::RE_I);
    const QStringList w = py::split(text);
    if (w.size() < 2 || w.size() > 24) return false;
    for (qsizetype i = 0; i < w.size(); ++i)
        for (qsizetype n = 1; n <= 3 && i + n <= w.size(); ++n) {
            const Bunka beh(w.mid(i, n).join(QLatin1Char(' ')));
            if (!is_profile(beh) || is_fastener(beh)) continue;
            for (qsizetype j = 0; j < w.size(); ++j)
                if ((j < i || j >= i + n) && CISLO.cely(w[j])) return true;
        }
    return false;
}

bool is_fastener(const Bunka& v) {
    thread_local PamatBunky<bool> pamat;
    return pamat(v, is_fastener_priamo);
}
bool is_assembly_marker(const Bunka& v) {
    thread_local PamatBunky<bool> pamat;
    return pamat(v, is_assembly_marker_priamo);
}
bool is_fitting(const Bunka& v) {
    thread_local PamatBunky<bool> pamat;
    return pamat(v, is_fitting_priamo);
}
bool is_grating(const Bunka& v) {
    thread_local PamatBunky<bool> pamat;
    return pamat(v, is_grating_priamo);
}

namespace {
bool dlzka(const Bunka& v) { return is_length(v); }
bool pocet(const Bunka& v) { return is_count(v); }
bool hmotnost(const Bunka& v) { return is_weight(v); }
}  // namespace

const std::vector<std::pair<QString, bool (*)(const Bunka&)>>& _PREDICATES() {
    static const std::vector<std::pair<QString, bool (*)(const Bunka&)>> v = {
        {QStringLiteral("profile"), &is_profile}, {QStringLiteral("length"), &dlzka},
        {QStringLiteral("count"), &pocet},        {QStringLiteral("material"), &is_material_grade},
        {QStringLiteral("weight"), &hmotnost},
    };
    return v;
}

namespace {

// The index of a role's test in _PREDICATES; an unknown role raises.
size_t test_of(const QString& role) {
    const auto& p = _PREDICATES();
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i].first == role) return i;
    throw base::ValueError(u"neznáma rola: "_s + py::repr(role));
}

// Whether a column's score counts a value: present, not blank, no fastener
// and no grating.
bool usable(const Bunka& v) {
    if (v.kind == Bunka::Kind::None) return false;
    if (py::strip(text_bunky(v)).isEmpty()) return false;
    return !is_fastener(v) && !is_grating(v);
}

double share(long long pouzite, long long dobre) {
    if (pouzite == 0) return 0.0;
    return static_cast<double>(dobre) / static_cast<double>(pouzite);
}

}  // namespace

double score_column(const std::vector<Bunka>& values, const QString& role) {
    bool (*test)(const Bunka&) = _PREDICATES()[test_of(role)].second;
    long long pouzite = 0, dobre = 0;
    for (const Bunka& v : values) {
        if (!usable(v)) continue;
        ++pouzite;
        if (test(v)) ++dobre;
    }
    return share(pouzite, dobre);
}

double PosudkyBuniek::score(const std::vector<Bunka>& values, int column, size_t first_row, const QString& role) {
    const size_t t = test_of(role);
    bool (*test)(const Bunka&) = _PREDICATES()[t].second;
    // Two bits a judgement in 16: whether the value counts, and each test.
    if (first_row < od_ || t + 1 >= 8) return score_column(values, role);
    std::vector<std::uint16_t>& bity = bunky_[column];
    const size_t od = first_row - od_;
    if (bity.size() < od + values.size()) bity.resize(od + values.size(), 0);
    const auto posudok = [](std::uint16_t& b, size_t k, auto&& f) {
        const auto urobeny = static_cast<std::uint16_t>(1u << (2 * k)),
                   plati = static_cast<std::uint16_t>(2u << (2 * k));
        if (!(b & urobeny)) b = static_cast<std::uint16_t>(b | urobeny | (f() ? plati : 0));
        return (b & plati) != 0;
    };
    long long pouzite = 0, dobre = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        const Bunka& v = values[i];
        std::uint16_t& b = bity[od + i];
        if (!posudok(b, 0, [&] { return usable(v); })) continue;
        ++pouzite;
        if (posudok(b, t + 1, [&] { return test(v); })) ++dobre;
    }
    return share(pouzite, dobre);
}

std::optional<double> _median_num(const std::vector<Bunka>& values, bool pocty) {
    std::vector<double> cisla;
    for (const Bunka& v : values)
        if (const auto x = _to_number(v)) cisla.push_back(*x);
    // Counts with their unit words ("3 Stk") by their figures.
    if (cisla.empty() && pocty)
        for (const Bunka& v : values)
            if (const auto x = count_number(v)) cisla.push_back(*x);
    if (cisla.empty()) return std::nullopt;
    std::sort(cisla.begin(), cisla.end());
    return cisla[cisla.size() / 2];
}

namespace {

template <class Skore>
std::map<QString, int> classify_by(const Stlpce& columns, double threshold, Skore&& score) {
    std::map<QString, int> out;
    std::vector<bool> pouzity(columns.size(), false);
    for (const QString& rola : {QStringLiteral("profile"), QStringLiteral("material")}) {
        std::optional<size_t> najlepsi;
        double skore = 0.0;
        for (size_t k = 0; k < columns.size(); ++k) {
            if (pouzity[k]) continue;
            const double s = score(k, rola);
            if (s >= threshold && s > skore) {
                najlepsi = k;
                skore = s;
            }
        }
        if (najlepsi) {
            out[rola] = columns[*najlepsi].first;
            pouzity[*najlepsi] = true;
        }
    }
    // The length is the column of lengths of the largest middle value, the
    // count the column of counts of the smallest one: a column of weights
    // ("94,1") is none of counts, a column of counts with their unit words
    // ("3 Stk") is one, its middle that of its figures.
    struct Kandidat {
        double stred;
        int stlpec;
        bool dlzky, pocty;
    };
    std::vector<Kandidat> kandidati;
    for (size_t k = 0; k < columns.size(); ++k) {
        if (pouzity[k]) continue;
        const auto& hodnoty = columns[k].second;
        const bool dlzky = score(k, QStringLiteral("length")) >= threshold;
        const bool pocty = score(k, QStringLiteral("count")) >= threshold;
        if (!dlzky && !pocty) continue;
        if (const std::optional<double> med = _median_num(hodnoty, pocty))
            kandidati.push_back({*med, columns[k].first, dlzky, pocty});
    }
    std::stable_sort(kandidati.begin(), kandidati.end(), [](const Kandidat& a, const Kandidat& b) {
        return std::pair(a.stred, a.stlpec) > std::pair(b.stred, b.stlpec);
    });
    const auto dlzka = std::find_if(kandidati.begin(), kandidati.end(), [](const Kandidat& k) { return k.dlzky; });
    if (dlzka != kandidati.end()) out[QStringLiteral("length")] = dlzka->stlpec;
    for (auto it = kandidati.rbegin(); it != kandidati.rend(); ++it)
        if (it->pocty && (dlzka == kandidati.end() || it->stlpec != dlzka->stlpec)) {
            out[QStringLiteral("count")] = it->stlpec;
            break;
        }
    return out;
}

}  // namespace

std::map<QString, int> classify_columns(const Stlpce& columns, double threshold) {
    return classify_by(columns, threshold,
                       [&](size_t k, const QString& role) { return score_column(columns[k].second, role); });
}

std::map<QString, int> classify_columns(const Stlpce& columns, size_t first_row, PosudkyBuniek& posudky,
                                        double threshold) {
    return classify_by(columns, threshold, [&](size_t k, const QString& role) {
        return posudky.score(columns[k].second, columns[k].first, first_row, role);
    });
}

namespace {

// The first UKAZKA_ZNAKOV characters of a long text with "…", and the length
// written after it; nullopt for a text short enough to show whole.
std::optional<std::pair<QString, QString>> vynatok(const QString& text) {
    const qsizetype n = py::cp_len(text);
    if (n <= UKAZKA_ZNAKOV) return std::nullopt;
    return std::make_pair(py::cp_slice(text, 0, UKAZKA_ZNAKOV) + QStringLiteral("\u2026"),
                          QStringLiteral(" (%1 znakov)").arg(n));
}

}  // namespace

QString ukazka(const QString& text) {
    const auto v = vynatok(text);
    return py::escape_controls(v ? v->first + v->second : text);
}

QString repr_ukazka(const Bunka& v) {
    if (v.kind == Bunka::Kind::Str)
        if (const auto c = vynatok(v.s)) return py::repr(c->first) + c->second;
    return py::repr(v);
}

HmotnostBunky citaj_hmotnost(const Bunka& w) {
    HmotnostBunky out;
    if (w.kind == Bunka::Kind::None || py::strip(text_bunky(w)).isEmpty()) return out;
    // The figure it states, and whether it is read whole.
    std::optional<double> x;
    bool cela = false;
    if (je_cislo(w)) {
        x = (w.kind == Bunka::Kind::Float || w.is_big_int()) ? w.f : static_cast<double>(w.i);
        cela = true;
    } else if (w.kind == Bunka::Kind::Str) {
        const QString t = py::strip(w.s);
        const bool minus = t.startsWith(u'-');
        if (const base::figury::Figura f = base::figury::hmotnost(minus ? t.mid(1) : t); f.ok()) {
            x = minus ? -f.cislo : f.cislo;
            cela = true;
        } else if (_to_number(w) == 0.0) {
            return out;  // "0", "0,0": no weight stated
        } else {
            // What float() reads ("1e20", "inf", "1e3") is judged as a
            // weight, though not read as one.
            x = py::parse_float(t);
        }
    }
    if (x && (!std::isfinite(*x) || *x < 0 || *x > MAX_PIECE_KG)) out.sprava = u"zlá hmotnosť: "_s + repr_ukazka(w);
    else if (x && cela && *x > 0)
        out.kg = *x;
    else if (!(x && cela && *x == 0))
        out.sprava = u"zlá hmotnosť (varovanie): "_s + repr_ukazka(w);
    return out;
}

QStringList validate_part(const Diel& part) {
    auto daj = [&](const char* kluc) -> Bunka {
        const auto it = part.find(QString::fromLatin1(kluc));
        return it == part.end() ? Bunka() : it->second;
    };
    QStringList out;
    const Bunka prof = daj("profile");
    if (!pravdive(prof) || !is_profile(prof)) out << u"neznámy/zlý profil: "_s + repr_ukazka(prof);
    const Bunka dl = daj("length");
    if (!is_length(dl)) out << u"zlá dĺžka: "_s + repr_ukazka(dl);
    const Bunka cnt = part.count(QStringLiteral("number")) ? daj("number") : daj("count");
    if (cnt.kind != Bunka::Kind::None && !is_count(cnt)) out << u"zlý počet: "_s + repr_ukazka(cnt);
    const Bunka mat = daj("material");
    if (pravdive(mat) && !is_material_grade(mat)) out << u"neznámy materiál (varovanie): "_s + repr_ukazka(mat);
    if (const QString w = citaj_hmotnost(daj("weight")).sprava; !w.isEmpty()) out << w;
    return out;
}

}  // namespace order::kusovnik_parser
