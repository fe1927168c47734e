#include "profiles/prierez/plech.hpp"

#include <algorithm>

#include <QRegularExpression>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "profiles/core/text_util.hpp"
#include "profiles/prierez/prierez.hpp"

namespace profiles::prierez {

using namespace Qt::StringLiterals;

const QStringList& slova_plechu() {
    static const QStringList slova{
        u"Blech"_s,   u"Bl\\."_s,   u"Plate"_s,    u"Platte"_s,       u"Plech"_s,    u"Pl\\."_s,
        u"T[ôo]le"_s, u"Lamiera"_s, u"Chapa"_s,    u"Blacha"_s,       u"Plaat"_s,    u"Lemez"_s,
        u"Pl[åa]t"_s, u"Plade"_s,   u"Plo[čc]a"_s, u"Plo[čc]evina"_s, u"Tabl[ăa]"_s,
    };
    return slova;
}

QString Plech::profil() const {
    if (!sirka) return {};
    return plochac ? u"FL"_s + base::py::qfmt_g(*sirka) + u"x"_s + base::py::qfmt_g(hrubka)
                   : u"PL"_s + base::py::qfmt_g(hrubka) + u"x"_s + base::py::qfmt_g(*sirka);
}

namespace {

const QString& ZNACKY_PLOCHACA() {
    static const QString s = u"Flachstahl|Flachst\\.?|Flach|Flat|FLT|FLA|FL|FB"_s;
    return s;
}
const QString& ZNACKY_PLECHU() {
    static const QString s = u"PLT|PL|BL"_s;
    return s;
}

// The designation's pattern: its parts named where `skupiny` asks, the bare
// "P" in any letter case where `male_p` asks.
QString vzor_textu(bool skupiny, bool male_p) {
    static const QString N = u"\\d+(?:[.,]\\d+)?"_s;
    static const QString ZNAK = u"[ \\t]*[x×*_/][ \\t]*"_s;
    auto g = [skupiny](const char* meno) { return skupiny ? u"(?P<"_s + QLatin1String(meno) + u">"_s : u"(?:"_s; };
    return u"(?:"_s + g("fl") + ZNACKY_PLOCHACA() + u")|"_s + g("pl") + ZNACKY_PLECHU() +
           (male_p ? u"|P)|"_s : u"|(?-i:P))|"_s) + g("slovo") + slova_plechu().join(QLatin1Char('|')) +
           u"))(?![^\\W\\d_])"_s + g("bodka") + u"\\.?)"_s + g("medzera") + u"[ \\t]*)"_s + g("a") + N +
           u")(?:(?:[ \\t]*mm)?"_s + ZNAK + g("b") + N + u")(?:"_s + ZNAK + g("l") + N + u"))?)?(?:"_s + g("d") +
           u"[ \\t]*[-–][ \\t]*)"_s + g("c") + N + u"))?"_s + g("mm") + u"[ \\t]*mm)?"_s;
}

const QRegularExpression& vzor() {
    static const QRegularExpression re(
        u"(?<![^\\W_])"_s + vzor_textu(true, false) + u"(?=[\\s,;)]|\\.?$)"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

std::optional<double> figura(const QString& g) {
    const base::figury::Figura f = base::figury::rozmer(g);
    return f.ok() ? std::optional<double>(f.cislo) : std::nullopt;
}

// Whether the designation's two figures are parted by a slash.
bool za_lomkou(const QRegularExpressionMatch& m) {
    if (m.capturedStart(u"a"_s) < 0 || m.capturedStart(u"b"_s) < 0) return false;
    const qsizetype od = m.capturedEnd(u"a"_s), po = m.capturedStart(u"b"_s);
    return base::py::strip(m.captured(0).mid(od - m.capturedStart(0), po - od)) == u"/"_s;
}

// "1/2", "3/8", "5/16": whole figures parted by a slash, the first under
// the second and the second a power of two up to 64, are an inch fraction.
bool palcovy_zlomok(const QRegularExpressionMatch& m, const QString& a, const QString& b) {
    if (a.isEmpty() || b.isEmpty()) return false;
    if (!za_lomkou(m)) return false;
    static const QRegularExpression cele(u"\\A\\d{1,2}\\z"_s);
    if (!cele.match(a).hasMatch() || !cele.match(b).hasMatch()) return false;
    const std::optional<double> c = figura(a), z = figura(b);
    if (!c || !z) return false;
    const int n = static_cast<int>(*z);
    return *c > 0 && *c < *z && n <= 64 && (n & (n - 1)) == 0;
}

}  // namespace

std::optional<Plech> najdi_plech(const QString& text, bool aj_hrubka, qsizetype od) {
    const base::figury::BezZapisu skusa;  // the caller notes the text it takes
    for (QRegularExpressionMatchIterator it = vzor().globalMatch(text, od); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const bool fl = m.capturedStart(u"fl"_s) >= 0;
        const bool znacka = m.capturedStart(u"pl"_s) >= 0;
        const QString a = m.captured(u"a"_s), b = m.captured(u"b"_s), l = m.captured(u"l"_s), c = m.captured(u"c"_s);
        if (b.isEmpty()) {
            // A thickness alone: a plate's mark with its figure ("PL12",
            // "BL 15", "P12mm"; the bare "P" with its "mm" only, "P12" is a
            // part's mark), or its figure after the dash ("PL12-250").
            if (fl) continue;
            const bool sama = aj_hrubka && znacka && (m.captured(u"pl"_s).size() > 1 || m.capturedStart(u"mm"_s) >= 0);
            if (c.isEmpty() && !sama) continue;
        }
        // An inch fraction is no separator of two figures: a section's
        // ("PL1/2X6") or a plate's thickness alone ("PL1/2", "PL3/8").
        if (core::detail::ma_palcovy_zlomok(m.captured(0)) || palcovy_zlomok(m, a, b)) continue;
        Plech o;
        o.od = m.capturedStart(0);
        o.po = m.capturedEnd(0);
        o.zapis = m.captured(0);
        o.plochac = fl;
        const std::optional<double> fa = figura(a);
        if (!fa) continue;
        if (!b.isEmpty()) {
            const std::optional<double> fb = figura(b);
            if (!fb) continue;
            // A flat's thickness is its smaller figure ("FL 200x10", "FLAT10*200").
            o.hrubka = fl ? std::min(*fa, *fb) : *fa;
            o.sirka = fl ? std::max(*fa, *fb) : *fb;
            o.sirka_zapis = fl && *fa > *fb ? a : b;
            // A plate's thickness is written first and is below its width
            // (a thick plate "P80x150-300" too); a flat's is at most half
            // its width. Two figures over a slash, the first over half the
            // second ("PL10/12"), are a ratio or a range, no plate.
            const bool polovica = 2.0 * o.hrubka <= *o.sirka;
            if (fl ? !polovica : !(o.hrubka < *o.sirka && (polovica || !za_lomkou(m)))) continue;
            if (!l.isEmpty()) {
                if (fl) continue;  // a flat writes two figures
                o.dlzka = figura(l);
                if (!o.dlzka) continue;
                o.dlzka_zapis = l;
            }
        } else {
            o.hrubka = *fa;
        }
        if (!c.isEmpty()) {
            o.za_pomlckou = figura(c);
            if (!o.za_pomlckou) continue;
            o.za_pomlckou_zapis = c;
            o.pomlcka_od = m.capturedStart(u"d"_s);
            o.pomlcka_po = m.capturedEnd(u"d"_s);
        }
        return o;
    }
    return std::nullopt;
}

std::optional<Plech> plech(const QString& text) {
    const QString t = base::py::strip(text);
    if (t.isEmpty()) return std::nullopt;
    std::optional<Plech> o = najdi_plech(t, true);
    if (!o || o->od != 0 || o->po != t.size()) return std::nullopt;
    return o;
}

namespace {

// A plate's or a flat's mark or word before a figure, a sign or a fraction
// ("PL-10*160", "PL½*200"), a mark with letters glued to it before figures
// ("PLx*10"); the bare "P" (a part's mark, "P12") only before two figures
// parted as a plate's are.
bool otvara_plech(const QString& t) {
    static const QRegularExpression zaciatok(
        u"\\A(?:(?:"_s + ZNACKY_PLOCHACA() + u"|"_s + ZNACKY_PLECHU() + u"|"_s + slova_plechu().join(QLatin1Char('|')) +
            u")(?![^\\W\\d_])\\.?[ \\t]*[-+−½\\d]|(?:"_s + ZNACKY_PLOCHACA() + u"|"_s + ZNACKY_PLECHU() +
            u")[^\\W\\d_]+[ \\t]*[*x×][ \\t]*\\d|(?-i:P)[ \\t]*\\d+(?:[.,]\\d+)?[ \\t]*[x×*_/][ \\t]*\\d)"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return zaciatok.match(t).hasMatch();
}

}  // namespace

QString vzor_oznacenia(bool male_p) { return vzor_textu(false, male_p); }

bool ako_plech(const QString& text) {
    const QString t = base::py::strip(text);
    return !t.isEmpty() && (otvara_plech(t) || plech(t));
}

std::optional<double> hrubka_za_p(const QString& text) {
    static const QRegularExpression P(u"\\A\\s*(?:[Pp]\\s?|(?i:"_s + ZNACKY_PLECHU() +
                                      u")[ \\t]*[-–][ \\t]*)([0-9][0-9.,]*?)\\.?\\s*\\z"_s);
    const QRegularExpressionMatch m = P.match(text);
    if (!m.hasMatch()) return std::nullopt;
    const base::figury::Figura f = base::figury::hrubka(m.captured(1));
    if (!f.ok()) return std::nullopt;
    return f.cislo;
}

QString vyhrada_plechu(const QString& text) {
    const QString t = base::py::strip(text);
    if (t.isEmpty() || !otvara_plech(t) || plech(t)) return {};
    // A plate's word and one figure ("Blech 12", "Plate 12,5 mm") states a
    // thickness after its word, which the readers of stated thicknesses read.
    static const QRegularExpression hrubka_za_slovom(
        u"\\A(?:"_s + slova_plechu().join(QLatin1Char('|')) +
            u")(?![^\\W\\d_])\\.?[ \\t]*\\d+(?:[.,]\\d+)?(?:[ \\t]*mm)?\\.?\\z"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    if (hrubka_za_slovom.match(t).hasMatch()) return {};
    static const QRegularExpression zlomok(u"(?<![\\d.,])\\d{1,2}[ \\t]*/[ \\t]*\\d{1,2}(?![\\d.,])"_s);
    static const QRegularExpression znamienko(u"\\A\\D*[-+−]"_s);  // a sign before the first figure
    static const QRegularExpression znak_na_konci(u"([x×*_/–-])[ \\t]*\\z"_s,
                                                  QRegularExpression::CaseInsensitiveOption);
    QString preco;
    if (const QRegularExpressionMatch k = znak_na_konci.match(t); k.hasMatch())
        preco = u"za „"_s + k.captured(1) + u"“ chýba rozmer"_s;
    else if (core::detail::ma_palcovy_zlomok(t) || zlomok.match(t).hasMatch() || t.contains(QChar(0x00BD)))
        preco = u"palcový zlomok nie je hrúbka ani rozmer plechu v mm"_s;
    else if (const QString f = chybna_figura(t); !f.isEmpty())
        preco = f;
    else if (znamienko.match(t).hasMatch())
        preco = u"znamienko pred hrúbkou nie je hrúbka plechu"_s;
    else
        preco =
            u"plech sa píše hrúbkou pred šírkou a dĺžkou („PL10x200x300“), pásovina šírkou a hrúbkou („FL 80x10“), hrúbka pod polovicou šírky"_s;
    return u"„"_s + t + u"“ nie je označenie plechu: "_s + preco;
}

}  // namespace profiles::prierez
