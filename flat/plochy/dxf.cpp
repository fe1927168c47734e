#include "flat/plochy/dxf.hpp"
#include "flat/plochy/dxf_detail.hpp"

#include <algorithm>
#include <any>
#include <memory>

#include "base/figury.hpp"
#include "base/py/pytext.hpp"
#include "drawing/slovnik.hpp"
#include "profiles/prierez/plech.hpp"

namespace flat::plochy {

namespace py = base::py;
using namespace Qt::StringLiterals;

// ---------------------------------------------------------------------------
// Constants

const std::map<int, double>& JEDNOTKY_MM() {
    static const std::map<int, double> m{{1, 25.4}, {2, 304.8},  {4, 1.0},    {5, 10.0},  {6, 1000.0},
                                         {9, 0.0254}, {10, 914.4}, {13, 0.001}, {14, 100.0}};
    return m;
}

const std::map<int, QString>& NAZVY_JEDNOTIEK() {
    static const std::map<int, QString> m{
        {1, QStringLiteral("palce")}, {2, QStringLiteral("stopy")}, {5, QStringLiteral("cm")},
        {6, QStringLiteral("m")},     {9, QStringLiteral("mil")},   {10, QStringLiteral("yardy")},
        {13, QString::fromUtf8("\xc2\xb5m")}, {14, QStringLiteral("dm")}};
    return m;
}

const std::map<QString, RadOhybu>& _R_OHYBU() {
    static const std::map<QString, RadOhybu> m{
        {QStringLiteral("S235"),
         {{5, std::nullopt}, {6, 8}, {8, 12}, {10, 16}, {12, 20}, {14, 25}, {16, 28}, {18, 36}, {20, 40}}},
        {QStringLiteral("S355"), {{2, 4}, {3, 5}, {4, 6}, {5, 8}, {6, 10}, {8, 16}, {10, 20}, {12, 25}, {16, 36}, {20, 50}}},
    };
    return m;
}

// ---------------------------------------------------------------------------
// Patterns, verbatim as the readers match them, a count's unit any of the
// one list of stated figures ("12x", "12 Stk.", "12 ks", "12 off")

namespace {

// A count's unit after its digits: "x", "×" or a unit of the list.
QString jednotka_poctu(const QString& za_x = QString()) {
    return u"(?:[x×]"_s + za_x + u"|(?<![^\\W\\d_])(?:"_s + base::figury::vzor(base::figury::Slovnik::pocet_za) +
           u")(?![^\\W\\d_])\\.?)"_s;
}

// What may follow a label's figures: its request for mirrored pieces
// ("+ 5x spiegelbildlich"), the group "zrk"; the reader holds it to be one.
QString ZA_STITKOM() { return u"(?P<zrk>(?:\\s+|\\s*[+(,;/]).*?)?"_s; }

// A label's count in brackets ("(4x) P10x120-300"): the opening bracket,
// where the count's unit closes it.
QString ZATVORKA() { return u"(?:\\((?=\\s*\\d+(?:[.,]0+)?\\s*"_s + jednotka_poctu() + u"\\s*\\))\\s*)?"_s; }

// A label's count: a whole number, perhaps with zero decimals ("4.0x"), as
// every reader of a count takes it.
QString POCET_STITKU() { return u"(\\d+(?:[.,]0+)?)"_s; }

// A label's count before its designation, group 1 its figure: in brackets or
// not, its unit after it ("3x", "(4x)", "3 Stk.") or the "x" before it
// ("x3"), as the one reading of counts takes a count.
QString POCET_PRED_STITKOM() {
    return u"(?|"_s + ZATVORKA() + POCET_STITKU() + u"\\s*"_s + jednotka_poctu() + u"\\s*\\)?|[x×]\\s*"_s +
           POCET_STITKU() + u"(?![\\d.,])\\s)"_s;
}

}  // namespace

const py::Re& _POPIS_DIERY_RE() {
    static const py::Re re(QString::fromUtf8(R"re([øØ⌀ФφΦ]\s*\d|\d\s*[*xX×]\s*D\d)re"), 0);
    return re;
}

const py::Re& _NA_DIERU_RE() {
    static const py::Re re(QString::fromUtf8(R"re([Ø⌀∅ϕφ]|%%c|\bM\d{1,2}\b|\bR\d)re"), py::RE_I);
    return re;
}

const py::Re& _KIBLO_PROFIL_RE() {
    static const py::Re re(QString::fromUtf8(R"re(^(?P<p>[A-Za-z]{1,4}\s*\d+(?:[.,]\d+)?(?:\s*[x×]\s*\d+(?:[.,]\d+)?)*)\s*-\s*(?P<L>\d+(?:[.,]\d+)?)$)re"), 0);
    return re;
}

const py::Re& _POCET_ZA_PROFILOM_RE() {
    static const py::Re re(
        QString::fromUtf8(R"re(\s*[-–—,;:/|]*\s*(?:(?:)re") + base::figury::vzor(base::figury::Slovnik::dlzka_znak) +
            QString::fromUtf8(R"re()\s*=?\s*\d+(?:[.,]\d+)?\s*(?:mm)?\s*[-–—,;:/|]*\s*)?\(?\s*(\d{1,3})\s*)re") +
            jednotka_poctu() + u"\\s*\\)?\\s*$"_s,
        py::RE_I);
    return re;
}

const py::Re& PROFIL_RE() {
    static const py::Re re(
        QString::fromUtf8(
            R"re([∠∟][^\S\r\n]*\d+(?:[.,]\d+)?(?:[^\S\r\n]*[x×*/][^\S\r\n]*\d+(?:[.,]\d+)?){1,2}|(?:Rohr[^\S\r\n]*|CHS[^\S\r\n]*)?[Ø⌀][^\S\r\n]*\d+(?:[.,]\d+)?[^\S\r\n]*[x×*][^\S\r\n]*\d+(?:[.,]\d+)?|\b(?:[IUL]-(?:STAHL|STEEL|PROFILE?)[^\S\r\n]*(?:IPBL|IPBV|IPB|IPE|HEA|HEB|HEM|UNP|UPN|UPE)?|IPBL|IPBV|IPB|IPE|IPN|HEA|HEB|HEM|HE[^\S\r\n]?\d+[^\S\r\n]?[ABM]|UPN|UNP|UPE|UAP|SHS|RHS|CHS|QRO|RRO|JAKL|JEKL|TRCTV|TROBD|ROHR|RO|TUBE|PL|BL|FL|FLA|L|U)(?:[^\S\r\n]*\([A-Z]{2,5}\))?[^\S\r\n]*\d+(?:[.,]\d+)?(?:-\d+/\d+)?(?:[^\S\r\n]*[x×*/][^\S\r\n]*\d+(?:[.,]\d+)?(?:-\d+/\d+)?)*|\bHE[^\S\r\n]?\d+[^\S\r\n]?(?:AA|A|B|M)\b|\b\d+[^\S\r\n]*[x×][^\S\r\n]*\d+[^\S\r\n]*[x×][^\S\r\n]*\d+(?:[.,]\d+)?[^\S\r\n]*U[BC]\b|\bW[^\S\r\n]?\d+[^\S\r\n]?[x×][^\S\r\n]?\d+(?:[.,]\d+)?\b|\bHSS[^\S\r\n]*[\d.,/-]+(?:[^\S\r\n]*[x×][^\S\r\n]*[\d.,/-]+){1,2}|\bPIPE[^\S\r\n]*[\d/-]+[^\S\r\n]*(?:STD|XS)\b|\bC[^\S\r\n]?(?:3|4|5|6|7|8|9|10|12|15|75|100|130|150|180|200|230|250|310|380)[^\S\r\n]*[x×*][^\S\r\n]*\d+(?:[.,]\d+)?\b|\bMC[^\S\r\n]?(?:3|4|6|7|8|9|10|12|13|18|75|100|150|180|200|230|250|310|330|460)[^\S\r\n]*[x×*][^\S\r\n]*\d+(?:[.,]\d+)?\b|\bHI\d+(?:[.,]\d+)?-\d+(?:[.,]\d+)?-\d+(?:[.,]\d+)?\*\d+(?:[.,]\d+)?|\b(?:UB|UC|INP|HEAA|IPE[^\S\r\n]?[AORV]|IS[MLJ](?:CP|[BC])|ISWB|ISHB|ISA|BH|HN|HW|HM|H-)[^\S\r\n]*\d+(?:[.,]\d+)?(?:[^\S\r\n]*[x×*][^\S\r\n]*\d+(?:[.,]\d+)?)*|\b\d+(?:[.,]\d+)?[^\S\r\n]*[x×*][^\S\r\n]*\d+(?:[.,]\d+)?[^\S\r\n]*[x×*][^\S\r\n]*\d+(?:[.,]\d+)?\b)re"),
        py::RE_I);
    return re;
}

const py::Re& _UHOLNIK_BEZ_HRUBKY_RE() {
    static const py::Re re(QString::fromUtf8(R"re(L\s*(\d+(?:[.,]\d+)?))re"), py::RE_I);
    return re;
}

const py::Re& POCET_RE() {
    static const py::Re re(u"\\.{2,}\\s*(\\d+)\\s*"_s + jednotka_poctu() + u"(?!\\.?\\s*\\d)"_s, py::RE_I);
    return re;
}

namespace {

// A count line's figure and what may stand around it: a bracket, an "x"
// before it or (with `popis`) a caption of the one list, a unit after it;
// its figure perhaps with zero decimals ("3.0x"). A figure alone is no count.
QString riadok_poctu(bool popis) {
    const QString pred = popis ? u"(?:(?:"_s + base::figury::vzor(base::figury::Slovnik::pocet_pred) +
                                     u")(?![^\\W\\d_])\\.?[ \\t]*[:=]?[ \\t]*|[x×][ \\t]*)?"_s
                               : u"(?:[x×][ \\t]*)?"_s;
    return u"^[ \\t]*(?=[^\\n]*[^\\d\\s().,])(?:\\([ \\t]*)?"_s + pred + u"(\\d+(?:[.,]0+)?)[ \\t]*(?:"_s +
           jednotka_poctu() + u")?[ \\t]*\\)?\\.?[ \\t]*$"_s;
}

// A description's count line with its caption ("Qty: 3", "Anz. 3", "Menge:
// 3 Stk"), as headings and balloons write it.
const py::Re& POCET_S_POPISOM_RIADOK_RE() {
    static const py::Re re(riadok_poctu(true), py::RE_M | py::RE_I);
    return re;
}

}  // namespace

const py::Re& POCET_RIADOK_RE() {
    // "3x", "3 Stk.", "(3x)", "x3", "3.0x".
    static const py::Re re(riadok_poctu(false), py::RE_M | py::RE_I);
    return re;
}

const py::Re& _NADPIS_RE() { return NADPIS_DIELU_RE(); }

const py::Re& NADPIS_DIELU_RE() {
    // The captions of a mark are every reader's (base::figury).
    static const py::Re re(u"\\s*(?:"_s + base::figury::vzor(base::figury::Slovnik::znacka_pred) +
                               QString::fromUtf8(R"re()(?![A-Za-zÀ-ž])\.?\s*[:#]?\s*()re") + ZACIATOK_ZNACKY() +
                               QString::fromUtf8(R"re([^\s,;]*)[ \t]*\n?(.*))re"),
                           py::RE_I | py::RE_S);
    return re;
}

const py::Re& _PLECH_RE() {
    static const py::Re re(QString::fromUtf8(R"re(\b(?:Blech|Plate|Platte|Plech)\b)re"), py::RE_I);
    return re;
}

const py::Re& _ZVAROK_RE() {
    static const py::Re re(QString::fromUtf8(R"re(\b(?:Schwei(?:ss|ß)gruppe|Welding\s+group|Baugruppe|Assembly)\b)re"), py::RE_I);
    return re;
}

const py::Re& _CISLO_VYKRESU_RE() {
    static const py::Re re(QString::fromUtf8(R"re([A-Z]{1,4}\d{6,})re"), 0);
    return re;
}

const py::Re& _ADV_POCET_RE() {
    static const py::Re re(u"^\\s*(\\d{1,4})\\s*"_s + jednotka_poctu() + u"\\s*$"_s, py::RE_I);
    return re;
}

const py::Re& _ADV_POZ_RE() {
    static const py::Re re(QString::fromUtf8(R"re(^[A-Za-z]{0,3}\d{1,4}[A-Za-z]?$)re"), 0);
    return re;
}

const py::Re& _ADV_AKOST_RE() {
    static const py::Re re(QString::fromUtf8(R"re(^\s*(\S+?)\s*-\s*)re") + SLOVO_MIERKY() +
                               QString::fromUtf8(R"re(1\s*:\s*(\d+(?:[.,]\d+)?)\s*$)re"),
                           py::RE_I);
    return re;
}

bool je_akost_slov(const QString& slova) {
    const std::optional<drawing::slovnik::AkostTextu> a = drawing::slovnik::akost_celeho_textu(slova);
    return a && !a->s_popisom && a->akost == py::split(slova).join(QString());
}

QRegularExpressionMatch _adv_akost(const QString& text) {
    if (QRegularExpressionMatch m = _ADV_AKOST_RE().search(text); m.hasMatch()) return m;
    // A grade of several words ("S355 J2", "S355 J2 +N"): one grade as the
    // one reading of grades takes a whole text, no caption before it.
    static const py::Re SLOVA(QString::fromUtf8(R"re(^\s*(\S+?(?:\s+\S+?)+?)\s*-\s*)re") + SLOVO_MIERKY() +
                                  QString::fromUtf8(R"re(1\s*:\s*(\d+(?:[.,]\d+)?)\s*$)re"),
                              py::RE_I);
    QRegularExpressionMatch m = SLOVA.search(text);
    if (!m.hasMatch()) return m;
    return je_akost_slov(m.captured(1)) ? m : QRegularExpressionMatch();
}

const QString& ZACIATOK_ZNACKY() {
    static const QString v = u"(?:[A-Za-z]{1,3}[-./_]|[A-Za-z]{0,3})\\d"_s;
    return v;
}

const py::Re& _ADV_ZNACKA_RE() {
    static const py::Re re(QString::fromUtf8(R"re(^(?:[A-Za-z]{1,4}(?:[-_.]\d{1,4}){1,3}[A-Za-z]?|[A-Za-z]{0,3}\d{1,5}[A-Za-z]?)$)re"), 0);
    return re;
}

const py::Re& _ADV_MIERKA_RE() {
    static const py::Re re(QString::fromUtf8(R"re(^\s*(.*?)\s*-\s*)re") + SLOVO_MIERKY() +
                               QString::fromUtf8(R"re(1\s*:\s*(\d+(?:[.,]\d+)?)\s*$)re"),
                           py::RE_I);
    return re;
}

const py::Re& _ADV_OHYB_RE() {
    static const py::Re re(QString::fromUtf8(R"re(^(?:up|down)\s+(\d+(?:[.,]\d+)?)\s*°$)re"), py::RE_I);
    return re;
}

const py::Re& _NADPIS_POZ_POHLADU() {
    static const py::Re re(QString::fromUtf8(R"re(^\s*POS\.?\s*(\d{1,3})\s*\(\s*\d+(?:[.,]\d+)?\s*:\s*\d+(?:[.,]\d+)?\s*\))re"), py::RE_I);
    return re;
}

const py::Re& _STITOK_PLECHU_RE() {
    static const py::Re re(
        QString::fromUtf8(
            R"re(^\s*P\s*(\d+(?:[.,]\d+)?)\s*-\s*(\d+(?:[.,]\d+)?)\s*[x×]\s*(\d+(?:[.,]\d+)?)\s*-\s*(\d+)\s*)re") +
            jednotka_poctu() + u"\\s*,?\\s*([A-Z]\\S*)?"_s,
        py::RE_I);
    return re;
}

const py::Re& _STITOK_PLECHU2_RE() {
    static const py::Re re(
        // The plate's designation as the one reading of designations takes
        // it (its mark in either letter case: the count before it states a
        // plate), then perhaps its length again or a count ("x 2").
        u"^\\s*"_s + POCET_PRED_STITKOM() + u"\\s*(?P<ozn>"_s + profiles::prierez::vzor_oznacenia(true) +
            u")(?:\\s*x\\s*(?P<za>\\d+(?:[.,]\\d+)?))?"_s + ZA_STITKOM() + u"\\s*$"_s,
        py::RE_I);
    return re;
}

QRegularExpressionMatch _stitok_plechu2(const QString& text) {
    QRegularExpressionMatch m = _STITOK_PLECHU2_RE().fullmatch(text);
    if (!m.hasMatch()) return m;
    // A label states its plate's thickness, width and length: a designation
    // of fewer figures ("3x PL12", "2x Blech 10x200") is no label.
    static const QRegularExpression figura(u"\\d+(?:[.,]\\d+)?"_s);
    qsizetype n = 0;
    for (QRegularExpressionMatchIterator it = figura.globalMatch(m.captured(u"ozn"_s)); it.hasNext(); it.next()) ++n;
    return n >= 3 ? m : QRegularExpressionMatch();
}

bool ako_stitok(const QString& text) {
    // Written as a label, whether it reads as one or not. A section's length
    // after a dash ("2x UPE100-500") is written as a label too; so is a
    // figure begun with a digit that holds a letter like one ("1Ox", "P1O").
    static const QString FIG = u"\\d[\\d.,OoIl]*"_s;
    static const py::Re AKO_STITOK(u"^\\s*\\(?\\s*(?:[-+]?"_s + FIG + u"\\s*"_s + jednotka_poctu() +
                                       u"|[x×]\\s*\\d+\\s)\\s*\\)?\\s*(?![ØøM]\\s*\\d)[^\\W\\d_]{1,6}\\.?\\s*"_s + FIG +
                                       u"\\s*[x×*-]\\s*\\d"_s,
                                   py::RE_I);
    return AKO_STITOK.zaciatok(text);
}

bool list_stitkov(const Texty& texty, std::size_t stitkov) {
    if (stitkov >= 2) return true;
    if (stitkov == 0) return false;
    // The label read is one of them.
    std::size_t ako = 0;
    for (const TextovyZaznam& t : texty)
        if (ako_stitok(t.text) && ++ako >= 2) return true;
    return false;
}

const py::Re& _STITOK_PROFILU_RE() {
    static const py::Re re(
        u"^\\s*"_s + POCET_PRED_STITKOM() +
            QString::fromUtf8(R"re(\s*([A-ZČ]+\d+(?:[.,]\d+)?(?:x\d+(?:[.,]\d+)?)*)x(\d+(?:[.,]\d+)?))re") +
            ZA_STITKOM() + u"\\s*$"_s,
        py::RE_I);
    return re;
}

// A label's scale line: "1:10" or an enlarging "2:1", a word of the scale
// words before it perhaps ("M 1:10", "Maßstab: 1:10"), and the grade after
// it, a name ("S235JR") or a material number ("1.0038").
const py::Re& _MIERKA_AKOST_RE() {
    static const py::Re re(
        u"^\\s*"_s + SLOVO_MIERKY() +
            QString::fromUtf8(
                R"re((?:1\s*:\s*(\d+(?:[.,]\d+)?)|(\d+(?:[.,]\d+)?)\s*:\s*1)\s*([A-Z]\S*|\d\.\d{4})?\s*$)re"),
        py::RE_I);
    return re;
}

QRegularExpressionMatch _mierka_akost(const QString& text) {
    if (QRegularExpressionMatch m = _MIERKA_AKOST_RE().fullmatch(text); m.hasMatch()) return m;
    // A grade of several words ("1:10 S355 J2"): one grade as the one
    // reading of grades takes a whole text, no caption before it.
    static const py::Re SLOVA(
        u"^\\s*"_s + SLOVO_MIERKY() +
            QString::fromUtf8(
                R"re((?:1\s*:\s*(\d+(?:[.,]\d+)?)|(\d+(?:[.,]\d+)?)\s*:\s*1)\s*([A-Z]\S*(?:\s+\S+)+?)\s*$)re"),
        py::RE_I);
    QRegularExpressionMatch m = SLOVA.fullmatch(text);
    if (!m.hasMatch()) return m;
    return je_akost_slov(m.captured(3)) ? m : QRegularExpressionMatch();
}

QString SLOVO_MIERKY() {
    return u"(?:(?:"_s + base::figury::vzor(base::figury::Slovnik::mierka_pred) +
           u")(?![^\\W\\d_])\\.?\\s*[:=]?\\s*)?"_s;
}

const py::Re& POZ_RE() { return drawing::slovnik::POZICIA_RE(); }
const py::Re& _WIE_RE() { return drawing::slovnik::AKO_NAKRESLENE_RE(); }
const py::Re& _SPIEGEL_RE() { return drawing::slovnik::ZRKADLO_RE(); }

// ---------------------------------------------------------------------------
// The count a description states

namespace {

// Written as a count though standing elsewhere: "10 Stk", "10 pcs", "x10".
const py::Re& AKO_POCET() {
    static const py::Re re(
        u"(?<![\\w.,])[-+]?\\d+(?:[.,]\\d+)?(?:e\\d+)?\\s*(?:"_s + base::figury::vzor(base::figury::Slovnik::pocet_za) +
            QString::fromUtf8(R"re()(?![^\W\d_])\.?|(?<![\w.,])[x×]\s*\d+\b|(?<![\w.,])\d+\s*[x×](?!\s*\d))re"),
        py::RE_I);
    return re;
}

// The count of a match of POCET_RE or POCET_RIADOK_RE: the count read whole,
// or both texts when a second count follows it.
PocetPopisu pocet_zhody(const QString& popis, const QRegularExpressionMatch& m) {
    static const py::Re BODKY(QStringLiteral(R"re(^[.\s]+)re"));
    PocetPopisu out;
    QString t = py::strip(m.captured(0));
    t.remove(BODKY.qre());
    out.text = t;
    // A second count after it leaves the count unclear: both are quoted. The
    // pieces of a mirrored pair ("1x wie gezeichnet / 1x spiegelbildlich")
    // are no second count.
    // Words after it that change it ("3x je Baugruppe", "3x (+1 Ersatz)")
    // leave it no count either: the text from the count on is quoted. A
    // request for mirrored pieces is the mirror's reading, which names its
    // share ("davon 1x gespiegelt").
    if (base::figury::menia_pocet(popis.mid(m.capturedStart(0))) && !base::figury::zrkadlo(popis)) {
        out.text = py::split(popis.mid(m.capturedStart(0))).join(u" "_s);
        out.text.remove(BODKY.qre());
        return out;
    }
    std::vector<base::figury::Ziadost> ziadosti = base::figury::ziadosti(popis, base::figury::Slovnik::zrkadlo);
    for (base::figury::Ziadost& z : base::figury::ziadosti(popis, base::figury::Slovnik::ako_nakreslene))
        ziadosti.push_back(std::move(z));
    for (qsizetype od = m.capturedEnd(0);;) {
        const QRegularExpressionMatch d = AKO_POCET().search(popis, od);
        if (!d.hasMatch()) break;
        const auto z = std::find_if(ziadosti.begin(), ziadosti.end(), [&](const base::figury::Ziadost& x) {
            return x.od <= d.capturedStart(0) && d.capturedStart(0) < x.po;
        });
        if (z != ziadosti.end()) {
            od = std::max(z->po, d.capturedEnd(0));
            continue;
        }
        out.text = py::split(popis.mid(m.capturedStart(0))).join(u" "_s);
        out.text.remove(BODKY.qre());
        return out;
    }
    if (const base::figury::Figura f = base::figury::pocet(t); f.ok()) out.n = int(f.pocet);
    return out;
}

}  // namespace

PocetPopisu pocet_za_bodkami(const QString& popis) {
    // After the description's dots: the count as written ("... 10 Stk.").
    static const py::Re ZA_BODKAMI(QStringLiteral(R"re(\.{2,}[ \t]*([^.\s].*))re"), py::RE_S);
    if (const QRegularExpressionMatch m = POCET_RE().search(popis); m.hasMatch()) return pocet_zhody(popis, m);
    PocetPopisu out;
    if (const QRegularExpressionMatch z = ZA_BODKAMI.search(popis); z.hasMatch()) {
        out.text = py::split(z.captured(1)).join(u" "_s);
        // The whole text after the dots a count in another form ("x10").
        if (const base::figury::Figura f = base::figury::pocet(out.text); f.ok()) out.n = int(f.pocet);
    }
    return out;
}

QRegularExpressionMatch pocet_riadku(const QString& popis) {
    if (QRegularExpressionMatch m = POCET_RIADOK_RE().search(popis); m.hasMatch()) return m;
    // A count that a request for mirrored or as-drawn pieces follows, on a
    // line of its own ("3x + 3x spiegelbildlich") or ending a one-line
    // heading ("Pos. 11 Blech t=14 3x + 3x spiegelbildlich"): the line
    // without the request, its joining "+" or "und" after the count. The
    // request is the mirror's reading (base::figury::zrkadlo).
    static const py::Re RIADOK_PRED_ZIADOSTOU(u"(?:^|(?<=[ \\t]))[ \\t]*(\\d+)[ \\t]*"_s + jednotka_poctu() +
                                                  u"(?=[ \\t]*(?:\\+|&|/|,|und|and|a)?[ \\t]*$)"_s,
                                              py::RE_M | py::RE_I);
    // The count of the pieces as drawn is the line's own count ("2x wie
    // gezeichnet / 2x spiegelbildlich": 2): its word alone goes.
    static const py::Re SLOVO_AKO(
        u"(?<![^\\W\\d_])(?:"_s + base::figury::vzor(base::figury::Slovnik::ako_nakreslene) + u")(?![^\\W\\d_])\\.?"_s,
        py::RE_I);
    QString bez = popis;
    bool ziadost = false;
    for (const base::figury::Slovnik d : {base::figury::Slovnik::zrkadlo, base::figury::Slovnik::ako_nakreslene})
        for (const base::figury::Ziadost& z : base::figury::ziadosti(popis, d)) {
            qsizetype od = std::clamp<qsizetype>(z.od, 0, bez.size());
            const qsizetype po = std::clamp<qsizetype>(z.po, od, bez.size());
            if (d == base::figury::Slovnik::ako_nakreslene)
                if (const QRegularExpressionMatch w = SLOVO_AKO.search(popis.left(po), od); w.hasMatch())
                    od = w.capturedStart(0);
            bez.replace(od, po - od, QString(po - od, u' '));
            ziadost = true;
        }
    if (!ziadost) return {};
    // The match in the text without the request: its count stands where
    // it stands in the text.
    return RIADOK_PRED_ZIADOSTOU.search(bez);
}

QRegularExpressionMatch pocet_na_konci(const QString& popis) {
    static const py::Re re(u"(?:^|(?<=[ \\t,;(\\-–]))(?:(?:"_s + base::figury::vzor(base::figury::Slovnik::pocet_pred) +
                               u")(?![^\\W\\d_])\\.?|(?:stk|ks)\\.?)(?![^\\W\\d_])[ \\t]*[:=]?[ \\t]*"_s
                               u"[-+(]?[\\d½¼¾⅓⅔][^\\n]*?[ \\t]*$"_s,
                           py::RE_M | py::RE_I);
    // A request for mirrored or as-drawn pieces after the count is the
    // mirror's reading (pocet_riadku, base::figury::zrkadlo).
    for (auto it = re.finditer(popis); it.hasNext();) {
        QRegularExpressionMatch m = it.next();
        if (base::figury::ziadosti(m.captured(0), base::figury::Slovnik::zrkadlo).empty() &&
            base::figury::ziadosti(m.captured(0), base::figury::Slovnik::ako_nakreslene).empty())
            return m;
    }
    return {};
}

base::figury::Figura pocet_konca(const QRegularExpressionMatch& m) {
    return base::figury::pocet(py::split(m.captured(0)).join(u" "_s), base::figury::jednotky_pred());
}

namespace {

// The count a description states in the forms that come before a count
// ending its line after its caption.
PocetPopisu pocet_popisu_inak(const QString& popis) {
    if (PocetPopisu b = pocet_za_bodkami(popis); !b.text.isEmpty()) return b;
    if (const QRegularExpressionMatch m = pocet_riadku(popis); m.hasMatch()) return pocet_zhody(popis, m);
    if (const QRegularExpressionMatch m = POCET_S_POPISOM_RIADOK_RE().search(popis); m.hasMatch())
        return pocet_zhody(popis, m);
    PocetPopisu out;
    if (const QRegularExpressionMatch c = AKO_POCET().search(popis); c.hasMatch()) out.text = py::strip(c.captured(0));
    return out;
}

}  // namespace

PocetPopisu pocet_popisu(const QString& popis) {
    const QRegularExpressionMatch k = pocet_na_konci(popis);
    if (!k.hasMatch()) return pocet_popisu_inak(popis);
    // The other forms read the description without it, blanked in place.
    QString bez = popis;
    bez.replace(k.capturedStart(0), k.capturedLength(0), QString(k.capturedLength(0), u' '));
    PocetPopisu out = pocet_popisu_inak(bez);
    PocetPopisu konca;
    konca.text = py::split(k.captured(0)).join(u" "_s);
    const base::figury::Figura f = pocet_konca(k);
    if (f.ok()) konca.n = int(f.pocet);
    if (out.text.isEmpty()) return konca;
    // Two statements of the count: one count, or both named.
    if (out.n && konca.n && *out.n == *konca.n) return out;
    PocetPopisu obe;
    obe.text = out.text + u", "_s + konca.text;
    obe.chyba = u"uvádza rôzne počty kusov („"_s + out.text + u"“, „"_s + konca.text + u"“)"_s;
    return obe;
}

// ---------------------------------------------------------------------------
// Per-drawing memory

std::shared_ptr<Pamat> _pamat_ptr(dxf::entities::Document* doc) {
    // Without a document nobody keeps the memory: what the caller stores is
    // lost with the pointer, and the next call starts afresh.
    if (!doc) return std::make_shared<Pamat>();
    if (std::any* a = doc->attr(drawing::diely::VLB_PAMAT))
        if (auto* p = std::any_cast<std::shared_ptr<drawing::diely::PamatVykresu>>(a))
            if (auto moja = std::dynamic_pointer_cast<Pamat>(*p)) return moja;
    auto nova = std::make_shared<Pamat>();
    doc->set_attr(drawing::diely::VLB_PAMAT, std::shared_ptr<drawing::diely::PamatVykresu>(nova));
    return nova;
}

Pamat& pamat(dxf::entities::Document& doc) {
    if (std::any* a = doc.attr(drawing::diely::VLB_PAMAT))
        if (auto* p = std::any_cast<std::shared_ptr<drawing::diely::PamatVykresu>>(a))
            if (auto* moja = dynamic_cast<Pamat*>(p->get())) return *moja;
    return *_pamat_ptr(&doc);
}

// ---------------------------------------------------------------------------
// Header records

void zluc(Hlavicka& do_, const Hlavicka& z) {
    auto k = [](auto& ciel, const auto& zdroj) {
        if (zdroj) ciel = zdroj;
    };
    k(do_.pozicia, z.pozicia);
    k(do_.profil, z.profil);
    k(do_.pocet, z.pocet);
    k(do_.pocet_z, z.pocet_z);
    k(do_.material, z.material);
    k(do_.mierka, z.mierka);
    k(do_.nazov, z.nazov);
    k(do_.dlzka, z.dlzka);
    k(do_.plech_t, z.plech_t);
    k(do_.plech_rozmery, z.plech_rozmery);
    k(do_.plech_rozmer, z.plech_rozmer);
    k(do_.profil_z_nazvu, z.profil_z_nazvu);
    k(do_.pocet_text, z.pocet_text);
    k(do_.pocet_ine, z.pocet_ine);
    k(do_.pocet_nejasny, z.pocet_nejasny);
    k(do_.pocet_chyba, z.pocet_chyba);
    k(do_.figura_chyba, z.figura_chyba);
    k(do_.zrkadlo, z.zrkadlo);
    k(do_.zrkadlo_z_poctu, z.zrkadlo_z_poctu);
    k(do_.advance, z.advance);
    k(do_.hmotnost, z.hmotnost);
    k(do_.tabulka_kiblo, z.tabulka_kiblo);
    k(do_.tabulka_nerozpoznana, z.tabulka_nerozpoznana);
}

// ---------------------------------------------------------------------------
// Caches

MapaPoli<PoleKresby>& POLIA_KRESBA() {
    static MapaPoli<PoleKresby> m;
    return m;
}

MapaPoli<Rozsah>& OBLASTI_STITKOV() {
    static MapaPoli<Rozsah> m;
    return m;
}

}  // namespace flat::plochy
