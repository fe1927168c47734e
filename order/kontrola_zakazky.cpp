/*
 * Reduces position marks to comparable keys and decides whether two section texts mean the same
 * section. kanon cuts the leading word and the file ending first, then splits and rejoins the
 * rest. profil_sedi resolves both texts through _rozmery and compares code and dimensions; if a
 * side stays unresolved, it compares the texts as _norm_profil reduces them. The patterns are
 * function-local statics, compiled at first use, and the only state kept here.
 */
#include "order/kontrola_zakazky.hpp"

#include <cmath>
#include <exception>

#include "base/pynum.hpp"
#include "base/pyregex.hpp"
#include "base/pytext.hpp"

namespace kontrola_zakazky {

namespace py = base::py;

namespace {

// The word boundary keeps "Pos12" whole, as no boundary lies between a letter and a digit;
// "Pos.12" and "Pos 12" both lose the word.
const py::Re& PREDPONA() {
    static const py::Re re(QString::fromUtf8(R"(^\s*(?:pos(?:ition)?|poz(?:[íi]cia)?|teil|nr|no)\b\.?\s*[:#]?\s*)"),
                           py::RE_I);
    return re;
}

const py::Re& ODDELOVAC() {
    static const py::Re re(QStringLiteral(R"([\s_/\\.\-:#]+)"));
    return re;
}

// Not anchored at the end, so "Blech s=12,5 S355" still yields 12,5.
const py::Re& PLECH_S() {
    static const py::Re re(QStringLiteral(R"(^\s*(?:blech|plech|pl|bl)\s*s\s*=\s*(\d+(?:[.,]\d+)?))"), py::RE_I);
    return re;
}

// Matches lower case only, so the text must be lowered before the search.
const py::Re& EN_NORMA() {
    static const py::Re re(QStringLiteral(R"(\ben\s*10\d{3}.*$)"));
    return re;
}

bool len_cislice(const QString& s) {
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

}  // namespace

QString kanon(const std::optional<QString>& pozicia) {
    QString t = py::strip(pozicia.value_or(QString()));
    if (const QRegularExpressionMatch m = PREDPONA().match(t); m.hasMatch())
        t = t.mid(m.capturedEnd(0));
    // Must come before the split: "." is a separator, so "P-007.NC1" would otherwise end in a
    // piece "NC1". The lowered copy serves the test only.
    if (py::lower(t).endsWith(QLatin1String(".nc1"))) t.chop(4);
    QStringList kusy;
    qsizetype od = 0;
    QRegularExpressionMatchIterator it = ODDELOVAC().finditer(t);
    // Empty pieces are dropped, so doubled, leading or trailing separators do not change the key.
    auto pridaj = [&](const QString& k) {
        if (k.isEmpty()) return;
        if (len_cislice(k)) {
            // Stops before the last digit, so "000" becomes "0" and not an empty piece.
            qsizetype i = 0;
            while (i + 1 < k.size() && k[i] == QLatin1Char('0')) ++i;
            kusy << k.mid(i);
        } else {
            kusy << k;
        }
    };
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        pridaj(t.mid(od, m.capturedStart(0) - od));
        od = m.capturedEnd(0);
    }
    pridaj(t.mid(od));
    return kusy.join(QLatin1Char('/'));
}

QString kanon(double pozicia) { return kanon(std::optional<QString>(QString::fromStdString(py::repr(pozicia)))); }

QString kanon(long long pozicia) { return kanon(std::optional<QString>(QString::fromStdString(py::int_str(pozicia)))); }

std::optional<Rozmery> _rozmery(const std::optional<QString>& profil) {
    if (!profil) return std::nullopt;
    const QString p = py::strip(*profil);
    if (p.isEmpty()) return std::nullopt;
    std::optional<dxf_diery::Rez> rez;
    try {
        rez = dxf_diery::prierez(p);
    } catch (const std::exception&) {
        rez.reset();  // a lookup that fails counts as not found
    }
    if (rez) return Rozmery{rez->kod, {rez->h, rez->b, rez->tw, rez->tf}};
    if (const dxf_diery::KatalogPolozka* k = dxf_diery::katalog(p)) return Rozmery{k->kod, {k->h, k->b, k->tw, k->tf}};
    if (const QRegularExpressionMatch m = PLECH_S().match(p); m.hasMatch()) {
        QString c = m.captured(1);
        c.replace(QLatin1Char(','), QLatin1Char('.'));
        if (const std::optional<double> t = py::parse_finite(c)) return Rozmery{QStringLiteral("B"), {std::nullopt, *t, *t, *t}};
    }
    return std::nullopt;
}

QString _norm_profil(const std::optional<QString>& s) {
    QString t = py::lower(s.value_or(QString()));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t.replace(QChar(0x00D7), QLatin1Char('x'));
    t.replace(QLatin1Char('*'), QLatin1Char('x'));
    // Cut before the white space goes: in "ipe200en10025" the pattern would find no word boundary
    // before "en".
    if (const QRegularExpressionMatch m = EN_NORMA().search(t); m.hasMatch()) t.truncate(m.capturedStart(0));
    QString out;
    out.reserve(t.size());
    for (char32_t c : t.toUcs4())
        if (!py::is_space(c)) out += QString::fromUcs4(&c, 1);
    return out;
}

std::optional<bool> profil_sedi(const std::optional<QString>& prof_k, const std::optional<QString>& prof_v,
                                const dxf_diery::Vysledok* r) {
    if (!prof_k || prof_k->isEmpty() || !prof_v || prof_v->isEmpty()) return std::nullopt;
    const std::optional<Rozmery> a = _rozmery(prof_k);
    std::optional<Rozmery> b = _rozmery(prof_v);
    if (!b && r && !r->kod.isEmpty() && r->h > 0) b = Rozmery{r->kod, {r->h, r->b, r->tw, r->tf}};
    // One unresolved side is enough to fall back to the texts. An empty reduced text, as "EN
    // 10025" gives, is excluded because it would be a prefix of everything.
    if (!a || !b) {
        const QString na = _norm_profil(prof_k), nb = _norm_profil(prof_v);
        if (!na.isEmpty() && !nb.isEmpty() && (na == nb || na.startsWith(nb) || nb.startsWith(na))) return true;
        return std::nullopt;
    }
    if (a->kod != b->kod) return false;
    static constexpr std::array<double, 4> TOL{1.0, 1.0, 0.15, 0.15};
    for (size_t i = 0; i < 4; ++i) {
        // A dimension missing on either side is skipped, such as the h of a plate given by
        // thickness.
        if (!a->d[i] || !b->d[i]) continue;
        if (std::fabs(*a->d[i] - *b->d[i]) > TOL[i]) return false;
    }
    return true;
}

}  // namespace kontrola_zakazky
