#include "order/kontrola_zakazky/kontrola_zakazky.hpp"
#include "order/kontrola_zakazky/kontrola_zakazky_detail.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <new>

#include <QFileInfo>
#include <QSet>

#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/preklad.hpp"
#include "order/kusovnik_parser/parser_validation.hpp"
#include "profiles/prierez/plech.hpp"
#include "profiles/prierez/prierez.hpp"

namespace order::kontrola_zakazky {

namespace py = base::py;

namespace {

const py::Re& kontrola_zakazky_PREDPONA() {
    static const py::Re re(QString::fromUtf8(R"(^\s*(?:pos(?:ition)?|poz(?:[íi]cia)?|teil|nr|no)\b\.?\s*[:#]?\s*)"),
                           py::RE_I);
    return re;
}

const py::Re& ODDELOVAC() {
    static const py::Re re(QStringLiteral(R"([\s_/\\.\-:#]+)"));
    return re;
}

const py::Re& PLECH_S() {
    // The thickness a whole figure, its unit after it or not ("Blech s=10",
    // "Bl s = 12,5 mm S235JR"; "Blech s=10O" or "Bl s=10-12" is none).
    static const py::Re re(
        QStringLiteral(R"(^\s*(?:blech|plech|pl|bl)\s*s\s*=\s*(\d+(?:[.,]\d+)?)(?:\s*mm)?(?![\w.,\-/]))"), py::RE_I);
    return re;
}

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
    if (const QRegularExpressionMatch m = kontrola_zakazky_PREDPONA().match(t); m.hasMatch())
        t = t.mid(m.capturedEnd(0));
    if (py::lower(t).endsWith(QLatin1String(".nc1"))) t.chop(4);
    QStringList kusy;
    qsizetype od = 0;
    QRegularExpressionMatchIterator it = ODDELOVAC().finditer(t);
    auto pridaj = [&](const QString& k) {
        if (k.isEmpty()) return;
        if (len_cislice(k)) {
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

namespace {

// A figure of a section text, a decimal comma read as a point.
std::optional<double> rozmer(QString c) {
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    return py::parse_finite(c);
}

// A plate of three figures, thickness first, in the notations of
// plech_z_kusovnika and the section lookup: the thickness and the two others.
std::optional<std::array<double, 3>> plech_s_dlzkou(const QString& p) {
    if (const std::optional<profiles::prierez::Plech> o = profiles::prierez::plech(p))
        return o->plochac || !o->sirka || !o->dlzka || o->za_pomlckou
                   ? std::nullopt
                   : std::optional<std::array<double, 3>>({o->hrubka, *o->sirka, *o->dlzka});
    // Three bare figures, thickness first.
    static const py::Re re(
        QString::fromUtf8(R"(^\s*(\d+(?:[.,]\d+)?)\s*[x×*]\s*(\d+(?:[.,]\d+)?)\s*[x×*]\s*(\d+(?:[.,]\d+)?)\s*$)"),
        py::RE_I);
    const QRegularExpressionMatch m = re.fullmatch(p);
    if (!m.hasMatch()) return std::nullopt;
    const std::optional<double> t = rozmer(m.captured(1)), a = rozmer(m.captured(2)), b = rozmer(m.captured(3));
    if (!t || !a || !b || !(*t > 0) || !(*a > 0) || !(*b > 0)) return std::nullopt;
    return std::array<double, 3>{*t, *a, *b};
}

// The plate notations bills write beside the section tables' own, as a
// plate of that thickness and width (the smaller figure the thickness: no
// plate is thicker than it is wide): "Blech 12x250", "Plech 12x250",
// "Bl.12x250", "P12x250", "PL12-250", "PL12_250", "PL12 250", and the
// bare "12x250".
std::optional<Rozmery> plech_z_kusovnika(const QString& p) {
    // The one reading of a plate's designation; its size after a dash its
    // width ("PL12-250").
    if (const std::optional<profiles::prierez::Plech> o = profiles::prierez::plech(p); o && !o->dlzka) {
        const std::optional<double> w = o->sirka ? o->sirka : o->za_pomlckou;
        if (w && !(o->sirka && o->za_pomlckou)) {
            const double t = std::min(o->hrubka, *w);
            return Rozmery{QStringLiteral("B"), {std::max(o->hrubka, *w), t, t, t}};
        }
    }
    // A plate's mark or word and its two figures parted by a blank ("PL12
    // 250"), or the bare "12x250".
    static const py::Re s_predponou(
        QString::fromUtf8(R"(^\s*(?:blech|plech|bl|pl|p)\s*\.?\s*(\d+(?:[.,]\d+)?)\s+(\d+(?:[.,]\d+)?)\s*$)"),
        py::RE_I);
    static const py::Re holy(QString::fromUtf8(R"(^\s*(\d+(?:[.,]\d+)?)\s*[x×*]\s*(\d+(?:[.,]\d+)?)\s*$)"), py::RE_I);
    QRegularExpressionMatch m = s_predponou.fullmatch(p);
    if (!m.hasMatch()) m = holy.fullmatch(p);
    if (!m.hasMatch()) {
        // With its length as the third figure: a plate of the thickness and
        // the smaller of the others ("Blech 15x250x600").
        const std::optional<std::array<double, 3>> f = plech_s_dlzkou(p);
        if (!f) return std::nullopt;
        const double w = std::min((*f)[1], (*f)[2]), t = (*f)[0];
        if (t > w) return std::nullopt;  // no plate is thicker than it is wide
        return Rozmery{QStringLiteral("B"), {w, t, t, t}};
    }
    const std::optional<double> a = rozmer(m.captured(1)), b = rozmer(m.captured(2));
    if (!a || !b || !(*a > 0) || !(*b > 0)) return std::nullopt;
    const double t = std::min(*a, *b), w = std::max(*a, *b);
    return Rozmery{QStringLiteral("B"), {w, t, t, t}};
}

// The section of a designation by the section lookup, the strip catalogue
// and the bills' plate notations.
std::optional<Rozmery> z_tabuliek(const QString& p) {
    std::optional<drawing::diery::Rez> rez;
    try {
        rez = drawing::diery::prierez(p);
    } catch (const std::exception&) {
        rez.reset();  // a lookup that fails counts as not found
    }
    if (rez) return Rozmery{rez->kod, {rez->h, rez->b, rez->tw, rez->tf}};
    if (const drawing::diery::KatalogPolozka* k = drawing::diery::katalog(p))
        return Rozmery{k->kod, {k->h, k->b, k->tw, k->tf}};
    return plech_z_kusovnika(p);
}

}  // namespace

namespace {

// Whether the dimensions a lookup gave can be a section: a wall thinner
// than what it bounds ("L 50x5x1000" read as an angle of 1000 mm legs'
// thickness is no angle).
bool mozny(const Rozmery& r) {
    const auto& d = r.d;
    auto je = [&](size_t i) { return d[i] && std::isfinite(*d[i]) && *d[i] > 0; };
    if (r.kod == QLatin1String("L")) return !(je(0) && je(1) && je(2)) || *d[2] < std::min(*d[0], *d[1]);
    if (r.kod == QLatin1String("M")) return !(je(0) && je(1) && je(2)) || *d[2] < std::min(*d[0], *d[1]) / 2.0;
    if (r.kod == QLatin1String("RO")) return !(je(0) && je(2)) || *d[2] < *d[0] / 2.0;
    if (r.kod == QLatin1String("B")) return !(je(0) && je(2)) || *d[2] <= *d[0];
    return true;
}

std::optional<Rozmery> mozny_z_tabuliek(const QString& p) {
    std::optional<Rozmery> r = z_tabuliek(p);
    if (r && !mozny(*r)) r.reset();
    return r;
}

}  // namespace

std::optional<CitanyProfil> _citaj_profil(const QString& profil) {
    const QString p = order::kusovnik_parser::section_notation(py::strip(profil));
    if (p.isEmpty()) return std::nullopt;
    // The designation without a grade or standard after it first: a figure
    // of a standard ("EN 10034-1") is no length.
    QStringList texty;
    if (const QString o = order::kusovnik_parser::section_designation(p); !o.isEmpty() && o != p) texty << o;
    texty << p;
    for (const QString& t : texty) {
        // The text whole: a section, or a plate whose third figure is its
        // length (the larger one after the thickness).
        if (std::optional<Rozmery> r = mozny_z_tabuliek(t)) {
            std::optional<double> dlzka;
            if (r->kod == QLatin1String("B"))
                if (const std::optional<std::array<double, 3>> f = plech_s_dlzkou(t);
                    f && (*f)[0] <= std::min((*f)[1], (*f)[2]))
                    dlzka = std::max((*f)[1], (*f)[2]);
            // A lookup that read the section and left a figure after it
            // ("FL 60x8 - 750", "RHS 120x80x5 - 2100"): the figure is the
            // length when the text without it is the same section, a size
            // of the section when it is not ("FL 60x8" without its 8).
            if (!dlzka)
                if (const std::optional<std::pair<QString, QString>> m =
                        order::kusovnik_parser::section_and_length(t)) {
                    const std::optional<Rozmery> bez = mozny_z_tabuliek(m->first);
                    const std::optional<double> d = rozmer(m->second);
                    if (bez && *bez == *r && d && *d > 0) dlzka = d;
                }
            return CitanyProfil{*r, dlzka};
        }
        // Else a section whose one figure more is its length; a designation
        // that already states a length takes none more. Three bare sizes are
        // no section of two and a length.
        if (profiles::prierez::holy_trojica(t)) continue;
        if (const std::optional<std::pair<QString, QString>> m = order::kusovnik_parser::section_and_length(t)) {
            const QString& oznacenie = m->first;
            const std::optional<double> dlzka = rozmer(m->second);
            if (!dlzka || !(*dlzka > 0)) continue;
            if (const std::optional<Rozmery> r = mozny_z_tabuliek(oznacenie)) {
                if (r->kod == QLatin1String("B") && plech_s_dlzkou(oznacenie)) continue;
                return CitanyProfil{*r, dlzka};
            }
        }
    }
    if (const QRegularExpressionMatch m = PLECH_S().match(p); m.hasMatch()) {
        QString c = m.captured(1);
        c.replace(QLatin1Char(','), QLatin1Char('.'));
        if (const std::optional<double> t = py::parse_finite(c))
            return CitanyProfil{Rozmery{QStringLiteral("B"), {std::nullopt, *t, *t, *t}}, std::nullopt};
    }
    return std::nullopt;
}

std::optional<Rozmery> _rozmery(const std::optional<QString>& profil) {
    if (!profil) return std::nullopt;
    if (std::optional<CitanyProfil> c = _citaj_profil(*profil)) return c->rozmery;
    return std::nullopt;
}

std::optional<double> _dlzka_z_profilu(const QString& profil) {
    if (std::optional<CitanyProfil> c = _citaj_profil(profil)) return c->dlzka;
    return std::nullopt;
}

QString _norm_profil(const std::optional<QString>& s) {
    QString t = py::lower(s.value_or(QString()));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    t.replace(QChar(0x00D7), QLatin1Char('x'));
    t.replace(QLatin1Char('*'), QLatin1Char('x'));
    if (const QRegularExpressionMatch m = EN_NORMA().search(t); m.hasMatch()) t.truncate(m.capturedStart(0));
    QString out;
    out.reserve(t.size());
    for (char32_t c : t.toUcs4())
        if (!py::is_space(c)) out += QString::fromUcs4(&c, 1);
    return out;
}

std::optional<Rozmery> PamatRozmerov::operator()(const std::optional<QString>& profil) {
    if (!profil) return std::nullopt;
    const auto it = m_.constFind(*profil);
    if (it != m_.constEnd()) return *it;
    std::optional<Rozmery> r = _rozmery(profil);
    m_.insert(*profil, r);
    return r;
}

namespace {

template <class F>
std::optional<bool> profil_sedi_cez(const std::optional<QString>& prof_k, const std::optional<QString>& prof_v,
                                    const drawing::diery::Vysledok* r, F&& rozmery) {
    if (!prof_k || prof_k->isEmpty() || !prof_v || prof_v->isEmpty()) return std::nullopt;
    const std::optional<Rozmery> a = rozmery(prof_k);
    std::optional<Rozmery> b = rozmery(prof_v);
    if (!b && r && !r->kod.isEmpty() && r->h > 0) b = Rozmery{r->kod, {r->h, r->b, r->tw, r->tf}};
    if (!a || !b) {
        // Texts the lookups do not know agree when they write one
        // designation: the same text once a grade or standard after it is
        // set aside. One text beginning with the other is no agreement
        // ("IPE 2000" is no "IPE200", "HE160A" no "HE160").
        const QString na = _norm_profil(order::kusovnik_parser::section_designation(*prof_k)),
                      nb = _norm_profil(order::kusovnik_parser::section_designation(*prof_v));
        if (!na.isEmpty() && na == nb) return true;
        return std::nullopt;
    }
    if (a->kod != b->kod) return false;
    static constexpr std::array<double, 4> TOL{1.0, 1.0, 0.15, 0.15};
    for (size_t i = 0; i < 4; ++i) {
        if (!a->d[i] || !b->d[i]) continue;
        if (std::fabs(*a->d[i] - *b->d[i]) > TOL[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<bool> profil_sedi(const std::optional<QString>& prof_k, const std::optional<QString>& prof_v,
                                const drawing::diery::Vysledok* r) {
    return profil_sedi_cez(prof_k, prof_v, r, [](const std::optional<QString>& p) { return _rozmery(p); });
}

std::optional<bool> profil_sedi(const std::optional<QString>& prof_k, const std::optional<QString>& prof_v,
                                const drawing::diery::Vysledok* r, PamatRozmerov& pamat) {
    return profil_sedi_cez(prof_k, prof_v, r, pamat);
}

}  // namespace order::kontrola_zakazky

// ===================================================================== keys ====

namespace order::kontrola_zakazky {

namespace py = base::py;

namespace {

QString bez_nul(const QString& cislice) {
    qsizetype i = 0;
    while (i + 1 < cislice.size() && cislice[i] == QLatin1Char('0')) ++i;
    return cislice.mid(i);
}

// The text of a report cell as Python's str() gives it; absent for None.
std::optional<QString> text_bunky(const base::Json& v) {
    if (v.is_null()) return std::nullopt;
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.is_number_integer() || v.is_number_unsigned()) return QString::fromStdString(v.dump());
    if (v.is_number_float()) return QString::fromStdString(py::repr(v.get<double>()));
    return QString::fromStdString(v.dump());
}

const base::Json& pole(const base::Json& riadok, const char* kluc) {
    static const base::Json nic;
    if (!riadok.is_object()) return nic;
    const auto it = riadok.find(kluc);
    return it == riadok.end() ? nic : *it;
}

// Decimal digits of any script as 0-9; empty when a character is no digit.
QString ascii_cislice(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (char32_t c : s.toUcs4()) {
        const int d = QChar::digitValue(c);
        if (d < 0) return {};
        out += QChar(u'0' + d);
    }
    return out;
}

// Tolerant number reading of a bill cell: a number as it is (a truth value is none); a
// text without spaces and no-break spaces, a decimal comma, points as
// thousands separators beside a comma, then nothing but an optional minus,
// digits and an optional fraction. Values beyond the range of a double are
// unreadable too.
std::optional<double> cislo_bunky(const base::Json& v) {
    if (v.is_null()) return std::nullopt;
    if (v.is_boolean()) return std::nullopt;
    if (v.is_number()) {
        const double x = v.get<double>();
        return std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
    }
    const std::optional<QString> bez = base::figury::bez_medzier_tisicov(text_bunky(v).value_or(QString()));
    if (!bez || bez->isEmpty()) return std::nullopt;
    QString s = *bez;
    if (s.contains(QLatin1Char(',')) && s.contains(QLatin1Char('.'))) {
        // Both marks: the later one is the decimal mark and the other groups
        // thousands ("1.234,5" and "1,234.5" are both 1234.5), as the bill
        // parser reads its cells.
        const bool ciarka = s.lastIndexOf(QLatin1Char(',')) > s.lastIndexOf(QLatin1Char('.'));
        s.remove(ciarka ? QLatin1Char('.') : QLatin1Char(','));
    }
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    static const py::Re tvar(QStringLiteral(R"(-?\d+(?:\.\d+)?)"));
    if (!tvar.fullmatch(s).hasMatch()) return std::nullopt;
    const bool minus = s.startsWith(QLatin1Char('-'));
    const QString telo = minus ? s.mid(1) : s;
    const qsizetype bodka = telo.indexOf(QLatin1Char('.'));
    const QString cela = ascii_cislice(bodka < 0 ? telo : telo.left(bodka));
    const QString zlomok = bodka < 0 ? QString() : ascii_cislice(telo.mid(bodka + 1));
    const QString ascii =
        (minus ? QStringLiteral("-") : QString()) + cela + (bodka < 0 ? QString() : QLatin1Char('.') + zlomok);
    const std::optional<double> x = py::parse_finite(ascii);
    return x;
}

// A report cell as the bill parser names it in its messages (Python's
// repr: 'abc', 2, 2.5, None).
QString repr_bunky(const base::Json& v) {
    if (v.is_null()) return QStringLiteral("None");
    if (v.is_string())
        return order::kusovnik_parser::repr_ukazka(base::py::Value(QString::fromStdString(v.get<std::string>())));
    return text_bunky(v).value_or(QString());
}

// A report cell as the bill parser's cell: a text, an integer, a real.
base::py::Value bunka(const base::Json& v) {
    if (v.is_string()) return base::py::Value(QString::fromStdString(v.get<std::string>()));
    if (v.is_boolean()) return base::py::Value(v.get<bool>());
    if (v.is_number_integer() && (!v.is_number_unsigned() || v.get<unsigned long long>() <= LLONG_MAX))
        return base::py::Value(v.get<long long>());
    if (v.is_number()) return base::py::Value(v.get<double>());
    return {};
}

}  // namespace

QString chvost(const std::optional<QString>& pozicia) {
    const QString k = kanon(pozicia);
    if (k.isEmpty()) return {};
    const QString kus = k.mid(k.lastIndexOf(QLatin1Char('/')) + 1);
    qsizetype i = kus.size();
    while (i > 0 && kus[i - 1] >= QLatin1Char('0') && kus[i - 1] <= QLatin1Char('9')) --i;
    if (i < kus.size()) return bez_nul(kus.mid(i));
    return py::lower(kus);
}

std::optional<double> _dlzka_mm(const base::Json& dlzka, const std::optional<QString>& jednotka) {
    const std::optional<QString> t = text_bunky(dlzka);
    if (!t || py::strip(*t).isEmpty()) return std::nullopt;
    if (jednotka && *jednotka == QLatin1String("ft-in")) {
        // The whole text in the form the bill reader takes as feet and
        // inches: feet, then inches with a decimal part or a fraction
        // ("12' 6 1/2\"", "12'-6\"", "6.5\""); anything else is no length.
        static const py::Re FT_IN(
            QStringLiteral(R"(^\s*(?:(\d+)\s*'\s*)?(?:(-?)\s*(\d+)(?:\.(\d+))?(?:\s+(\d+)/(\d+))?\s*")?\s*$)"));
        const QRegularExpressionMatch m = FT_IN.match(*t);
        if (!m.hasMatch() || (!m.capturedLength(1) && !m.capturedLength(3))) return std::nullopt;
        if (!m.capturedLength(1) && m.capturedLength(2)) return std::nullopt;  // inches below zero
        auto cislo = [&](int g) { return py::parse_float(ascii_cislice(m.captured(g))); };
        double mm = 0.0;
        if (m.capturedLength(1)) {
            const std::optional<double> stopy = cislo(1);
            if (!stopy) return std::nullopt;
            mm = *stopy * 304.8;
        }
        if (m.capturedLength(3)) {
            const std::optional<double> palce =
                py::parse_float(ascii_cislice(m.captured(3)) +
                                (m.capturedLength(4) ? QStringLiteral(".") + ascii_cislice(m.captured(4)) : QString()));
            if (!palce) return std::nullopt;
            double in = *palce;
            if (m.capturedLength(5)) {
                const std::optional<double> cit = cislo(5), men = cislo(6);
                if (!cit || !men || *men == 0.0) return std::nullopt;  // a fraction over zero is no length
                in += *cit / *men;
            }
            mm += in * 25.4;
        }
        if (std::isfinite(mm) && mm > 0) return py::round(mm, 1);
        return std::nullopt;
    }
    const std::optional<double> n = cislo_bunky(dlzka);
    if (n && *n > 0) return *n;
    return std::nullopt;
}

// ============================================================== vocabulary ====

const QStringList& STAVY() {
    static const QStringList s{"ok", "nesedi", "chyba", "nespracovat", "navyse"};
    return s;
}

QString ZNACKA(const QString& stav) {
    if (stav == QLatin1String("ok")) return QString(QChar(0x2713));
    if (stav == QLatin1String("nesedi")) return QString(QChar(0x26A0));
    if (stav == QLatin1String("chyba")) return QString(QChar(0x2717));
    if (stav == QLatin1String("nespracovat")) return QString(QChar(0x25A2));
    if (stav == QLatin1String("navyse")) return QStringLiteral("+");
    return {};
}

const QStringList& NC1_SUHRN() {
    static const QStringList s{"ulozene", "ok", "overit", "rucne"};
    return s;
}

const QStringList& NC1_NA_RIESENIE() {
    static const QStringList s{"rucne", "overit"};
    return s;
}

const QStringList& PRIPONY() {
    static const QStringList s{".xlsx", ".xlsm", ".xls", ".csv", ".txt", ".pdf"};
    return s;
}

namespace {

const QStringList& PORADIE_NC1() {
    static const QStringList s{"ulozene", "ok", "overit", "rucne", "zostava"};
    return s;
}

QString kontrola_zakazky_T(const char* s) { return drawing::tr(QString::fromUtf8(s)); }

}  // namespace

QString popis_stavu(const QString& stav) {
    if (stav == QLatin1String("ok")) return kontrola_zakazky_T("✓ sedí");
    if (stav == QLatin1String("nesedi")) return kontrola_zakazky_T("⚠ nesedí");
    if (stav == QLatin1String("chyba")) return kontrola_zakazky_T("✗ chýba");
    if (stav == QLatin1String("nespracovat")) return kontrola_zakazky_T("▢ nie je na spracovanie");
    if (stav == QLatin1String("navyse")) return kontrola_zakazky_T("+ navyše");
    throw base::KeyError(py::repr(stav));
}

QString popis_nc1(const QString& stav) {
    if (stav == QLatin1String("ulozene")) return kontrola_zakazky_T("💾 uložené");
    if (stav == QLatin1String("ok")) return kontrola_zakazky_T("✓ hotové");
    if (stav == QLatin1String("overit")) return kontrola_zakazky_T("⚠ na kontrolu");
    if (stav == QLatin1String("rucne")) return kontrola_zakazky_T("✗ ručne");
    if (stav == QLatin1String("zostava")) return kontrola_zakazky_T("▢ len v zostave");
    return stav;
}

QString popis_dovodu(const QString& dovod) {
    if (dovod == QLatin1String("zostava")) return kontrola_zakazky_T("zostava / zvarok");
    if (dovod == QLatin1String("spojovaci"))
        return kontrola_zakazky_T("spojovací materiál (skrutka, matica, podložka)");
    if (dovod == QLatin1String("tvarovka")) return kontrola_zakazky_T("tvarovka (koleno, oblúk)");
    if (dovod == QLatin1String("rost")) return kontrola_zakazky_T("rošt");
    return dovod;
}

// ============================================================ bill loading ====

namespace {

QString kanon_bunky(const base::Json& v) {
    if (v.is_number_integer() && !v.is_number_unsigned()) return kanon(v.get<long long>());
    if (v.is_number_unsigned()) return kanon(std::optional<QString>(QString::fromStdString(v.dump())));
    if (v.is_number_float()) return kanon(v.get<double>());
    return kanon(text_bunky(v));
}

// Items by key, in the order each key first appeared.
struct Polozky {
    std::vector<PolozkaKusovnika> zoznam;
    QHash<QString, size_t> index;
};

// A bill row as a message quotes it: its mark, count, section and length,
// those it gives ("„0012 | 2 | PL8x100 | 200“").
QString citat_riadku(const base::Json& p) {
    QStringList bunky;
    for (const char* k : {"part", "count", "profile", "length"}) {
        const base::Json& v = pole(p, k);
        const std::optional<double> x = v.is_number() ? cislo_bunky(v) : std::nullopt;
        const QString t = x ? _fmt(*x) : py::strip(text_bunky(v).value_or(QString()));
        if (!t.isEmpty()) bunky << t;
    }
    return QString::fromUtf8("„") + bunky.join(QStringLiteral(" | ")) + QString::fromUtf8("“");
}

void kontrola_zakazky_zluc(Polozky& polozky, const base::Json& p, const QString& dovod) {
    const QString poz = py::strip(text_bunky(pole(p, "part")).value_or(QString()));
    const QString prof = py::strip(text_bunky(pole(p, "profile")).value_or(QString()));
    QString kluc = !poz.isEmpty() ? kanon(poz) : QStringLiteral("#") + _norm_profil(prof);
    if (!dovod.isEmpty()) kluc = dovod + QLatin1Char('|') + kluc;
    auto it = polozky.index.find(kluc);
    if (it == polozky.index.end()) {
        PolozkaKusovnika n{poz};
        n.profil = prof;
        n.dovod = dovod;
        n.prvy_riadok = citat_riadku(p);
        it = polozky.index.insert(kluc, polozky.zoznam.size());
        polozky.zoznam.push_back(std::move(n));
    } else if (PolozkaKusovnika& pk = polozky.zoznam[*it];
               dovod.isEmpty() && !kluc.isEmpty() && !poz.isEmpty() && poz != pk.pozicia && pk.zdvojene.size() < 3) {
        // Another spelling of a mark the bill already lists ("0012" after
        // "12"): the comparison takes both for one position, the bill may
        // mean two parts.
        const QString t = drawing::vypln(
            kontrola_zakazky_T("pozícia dvakrát: riadky {a} a {b} píšu tú istú pozíciu {k} — sčítané ako jedna "
                               "pozícia; ktorý riadok platí, alebo či sú to dva diely, sa určiť nedá; ručne"),
            {{QStringLiteral("a"), pk.prvy_riadok},
             {QStringLiteral("b"), citat_riadku(p)},
             {QStringLiteral("k"), kluc}});
        if (!pk.zdvojene.contains(t)) pk.zdvojene << t;
    }
    PolozkaKusovnika& pk = polozky.zoznam[*it];
    const std::optional<QString> jednotka = text_bunky(pole(p, "length_unit"));
    std::optional<double> dl = _dlzka_mm(pole(p, "length"), jednotka);
    // A row without its length cell whose section text states the length
    // ("HEB200x2600" in a bill without a length column) bills that length.
    bool dlzka_z_textu = false;
    if (!dl && dovod.isEmpty() && pole(p, "_length_empty") == base::Json(true) && !prof.isEmpty())
        if (const std::optional<double> d = _dlzka_z_profilu(prof)) dl = d, dlzka_z_textu = true;
    const long long cnt = _cele(pole(p, "count"), 1);
    const long long tot = _cele(pole(p, "total_qty"), cnt);
    pk.pocet += tot;
    pk.pocet_v_zostave += cnt;
    pk.riadkov += 1;
    if (dl && std::all_of(pk.dlzky.begin(), pk.dlzky.end(), [&](double x) { return std::fabs(x - *dl) > 0.05; }))
        pk.dlzky.push_back(*dl);
    if (!pk.dlzka) pk.dlzka = dl;
    if (!prof.isEmpty() && !pk.profily.contains(prof)) pk.profily << prof;
    if (dovod.isEmpty() && !prof.isEmpty())
        if (const std::optional<double> d = _dlzka_z_profilu(prof)) {
            const PolozkaKusovnika::DlzkaZProfilu z{prof, *d, dl};
            if (std::find(pk.dlzky_z_profilu.begin(), pk.dlzky_z_profilu.end(), z) == pk.dlzky_z_profilu.end() &&
                pk.dlzky_z_profilu.size() < 20)
                pk.dlzky_z_profilu.push_back(z);
        }
    // The grade column's grade and the one the section text writes beside
    // its designation ("HEA200 S235JR") are both the bill's, held alike.
    for (const QString& a : {py::strip(text_bunky(pole(p, "material")).value_or(QString())),
                             dovod.isEmpty() ? order::kusovnik_parser::section_grade(prof) : QString()}) {
        if (a.isEmpty()) continue;
        if (pk.akost.isEmpty()) pk.akost = a;
        if (!pk.akosti.contains(a) && pk.akosti.size() < 20) pk.akosti << a;
    }
    if (const std::optional<QString> z = text_bunky(pole(p, "assembly")); z && !py::strip(*z).isEmpty()) {
        const long long aq = _cele(pole(p, "assembly_qty"), 1);
        const QString stitok = aq > 1 ? py::strip(*z) + QString::fromUtf8(" ×") + QString::number(aq) : py::strip(*z);
        if (!pk.zostavy.contains(stitok)) pk.zostavy << stitok;
    }
    const base::Json& chyby = pole(p, "_errors");
    if (chyby.is_array())
        for (const base::Json& e : chyby) {
            const QString t = text_bunky(e).value_or(QString());
            if (dlzka_z_textu && t.startsWith(QString::fromUtf8("zlá dĺžka: "))) continue;  // the text states it
            if (!pk.chyby.contains(t) && pk.chyby.size() < 3) pk.chyby << t;
        }
    // The piece weight, read whole by the bill parser's reader of weights.
    // What it finds of the cell is said unless the parser said it already
    // (a bill reader that checks its rows).
    if (dovod.isEmpty()) {
        const base::Json& w = pole(p, "weight");
        const order::kusovnik_parser::HmotnostBunky h = order::kusovnik_parser::citaj_hmotnost(bunka(w));
        const PolozkaKusovnika::Hmotnost kus{
            w.is_string() ? py::strip(QString::fromStdString(w.get<std::string>())) : _fmt(h.kg.value_or(0.0)),
            h.kg.value_or(0.0)};
        if (h.kg && std::find(pk.hmotnosti.begin(), pk.hmotnosti.end(), kus) == pk.hmotnosti.end() &&
            pk.hmotnosti.size() < 20)
            pk.hmotnosti.push_back(kus);
        const auto o_hmotnosti = [&](const char* kluc) {
            const base::Json& zoznam = pole(p, kluc);
            return zoznam.is_array() && std::any_of(zoznam.begin(), zoznam.end(), [](const base::Json& e) {
                       return text_bunky(e).value_or(QString()).startsWith(QString::fromUtf8("zlá hmotnosť"));
                   });
        };
        if (!h.sprava.isEmpty() && !o_hmotnosti("_issues") && !o_hmotnosti("_errors")) {
            QStringList& kam = h.sprava.contains(QLatin1String("varovanie")) ? pk.varovania : pk.chyby;
            if (!kam.contains(h.sprava) && kam.size() < 3) kam << h.sprava;
        }
    }
    // The parser's warnings (the messages that are no error: an unknown
    // grade, a weight that is no number) are shown too.
    const base::Json& vsetky = pole(p, "_issues");
    if (vsetky.is_array())
        for (const base::Json& e : vsetky) {
            const QString t = text_bunky(e).value_or(QString());
            if (!t.contains(QLatin1String("varovanie")) || pk.varovania.contains(t) || pk.varovania.size() >= 3)
                continue;
            pk.varovania << t;
        }
    // A part row whose own count gives no whole number of pieces (its total
    // is unknown, so the 1 assumed above is a guess) or whose length cannot
    // be read: the item is no plain match whatever the drawings say.
    if (dovod.isEmpty()) {
        // What the parser already said of the count or the length (a formula
        // without its value, a text) is not said again.
        auto necitatelne = [&](const QString& t) {
            const QString predpona = t.left(t.indexOf(QLatin1Char(':')) + 1);
            if (std::any_of(pk.chyby.begin(), pk.chyby.end(), [&](const QString& e) { return e.startsWith(predpona); }))
                return;
            if (!pk.necitatelne.contains(t) && pk.necitatelne.size() < 3) pk.necitatelne << t;
        };
        const std::optional<double> t = cislo_bunky(pole(p, "total_qty"));
        if (!t || !(*t >= 1.0) || *t != std::trunc(*t)) {
            pk.zly_pocet = true;
            necitatelne(QString::fromUtf8("zlý počet: ") + repr_bunky(pole(p, "count")));
        }
        if (!dl) {
            pk.zla_dlzka = true;
            necitatelne(QString::fromUtf8("zlá dĺžka: ") + repr_bunky(pole(p, "length")));
        }
    }
}

const base::Json& kontrola_zakazky_zoznam(const base::Json& rep, const char* kluc) {
    static const base::Json prazdny = base::Json::array();
    const base::Json& v = pole(rep, kluc);
    return v.is_array() ? v : prazdny;
}

long long n_parts(const base::Json& rep) {
    const base::Json& n = pole(rep, "n_parts");
    if (n.is_number_integer()) return n.get<long long>();
    if (n.is_number()) return static_cast<long long>(n.get<double>());
    return 0;
}

const py::Re& PATA() {
    static const py::Re re(QStringLiteral(R"(^\s*(total|totaal|sum|suma|summe|gesamt\w*|celkem|celkom|spolu|razem)\b)"),
                           py::RE_I);
    return re;
}

}  // namespace

long long _cele(const base::Json& v, long long predvolene) {
    const std::optional<double> n = cislo_bunky(v);
    if (!n || !(*n > 0) || *n > 9007199254740992.0) return predvolene;  // beyond 2^53: unreadable
    return static_cast<long long>(py::round_half_even(*n));
}

namespace {

QString cislo_hlasenia(const base::Json& v) {
    const std::optional<double> x = cislo_bunky(v);
    return x ? _fmt(*x) : repr_bunky(v);
}

// The item a row of the parser's self-check names (by its position, else by
// its section as position-less items are filed); null when none.
PolozkaKusovnika* polozka_hlasenia(Polozky& diely, const base::Json& priklad) {
    const QString poz = py::strip(text_bunky(pole(priklad, "part")).value_or(QString()));
    const QString prof = py::strip(text_bunky(pole(priklad, "profile")).value_or(QString()));
    const auto it = diely.index.find(!poz.isEmpty() ? kanon(poz) : QStringLiteral("#") + _norm_profil(prof));
    return it == diely.index.end() ? nullptr : &diely.zoznam[*it];
}

// What the bill's own check of its weights found: a row whose piece weight
// times its count is not its total weight is an error of that item (the
// bill contradicts itself, whichever figure is wrong); the share of such
// rows and a footer total the rows do not give are findings of the whole
// bill. A count the parser repaired from the weights is noted on its item.
void over_hmotnosti(Kusovnik& kus, Polozky& diely, const base::Json& overenie) {
    const base::Json& rovnica = pole(overenie, "equation");
    const base::Json& priklady = pole(rovnica, "examples");
    const long long zlych = _cele(pole(rovnica, "bad"), 0), overenych = _cele(pole(rovnica, "checked"), 0);
    if (priklady.is_array())
        for (const base::Json& e : priklady) {
            if (text_bunky(pole(e, "part")) == QString::fromUtf8("\u2014")) {
                // the check of a PDF bill: an assembly against its parts
                kus.upozornenia << drawing::vypln(
                    kontrola_zakazky_T("zostava {z}: kusovník uvádza {w} kg, jej diely dávajú {d} kg"),
                    {{QStringLiteral("z"), repr_bunky(pole(e, "assembly"))},
                     {QStringLiteral("w"), cislo_hlasenia(pole(e, "file_total_kg"))},
                     {QStringLiteral("d"), cislo_hlasenia(pole(e, "piece_kg"))}});
                continue;
            }
            const std::optional<double> pw = cislo_bunky(pole(e, "piece_kg")), q = cislo_bunky(pole(e, "qty"));
            const QString t =
                drawing::vypln(kontrola_zakazky_T("zlá hmotnosť: {p} kg × {q} ks = {s} kg, riadok uvádza {t} kg"),
                               {{QStringLiteral("p"), cislo_hlasenia(pole(e, "piece_kg"))},
                                {QStringLiteral("q"), cislo_hlasenia(pole(e, "qty"))},
                                {QStringLiteral("s"), pw && q ? _fmt(py::round(*pw * *q, 3)) : QStringLiteral("?")},
                                {QStringLiteral("t"), cislo_hlasenia(pole(e, "file_total_kg"))}});
            if (PolozkaKusovnika* pk = polozka_hlasenia(diely, e)) {
                if (!pk->chyby.contains(t) && pk->chyby.size() < 3) pk->chyby << t;
            } else {
                kus.upozornenia << drawing::vypln(
                    kontrola_zakazky_T("pozícia {p}: {t}"),
                    {{QStringLiteral("p"), repr_bunky(pole(e, "part"))}, {QStringLiteral("t"), t}});
            }
        }
    if (zlych > 0)
        kus.upozornenia << drawing::vypln(
            kontrola_zakazky_T("hmotnosť kusa × počet nedáva hmotnosť riadku v {n} z {m} overených riadkov"),
            {{QStringLiteral("n"), QString::number(zlych)}, {QStringLiteral("m"), QString::number(overenych)}});
    const base::Json& pata = pole(overenie, "footer");
    if (pata.is_object() && pole(pata, "ok") == base::Json(false)) {
        const std::optional<double> rel = cislo_bunky(pole(pata, "rel_diff"));
        kus.upozornenia << drawing::vypln(
            kontrola_zakazky_T("päta kusovníka uvádza {f} kg, riadky dávajú {p} kg (rozdiel {r} %)"),
            {{QStringLiteral("f"), cislo_hlasenia(pole(pata, "footer_kg"))},
             {QStringLiteral("p"), cislo_hlasenia(pole(pata, "parts_kg"))},
             {QStringLiteral("r"), rel ? _fmt(py::round(*rel * 100.0, 1)) : QStringLiteral("?")}});
    }
    const base::Json& opravene = pole(overenie, "repaired");
    if (opravene.is_array())
        for (const base::Json& o : opravene) {
            const QString t =
                drawing::vypln(kontrola_zakazky_T("počet opravený podľa hmotností riadku z {z} na {n} ks"),
                               {{QStringLiteral("z"), cislo_hlasenia(pole(o, "from"))},
                                {QStringLiteral("n"), cislo_hlasenia(pole(o, "to"))}});
            if (PolozkaKusovnika* pk = polozka_hlasenia(diely, o)) {
                if (!pk->opravy.contains(t)) pk->opravy << t;
            } else {
                kus.upozornenia << drawing::vypln(
                    kontrola_zakazky_T("pozícia {p}: {t}"),
                    {{QStringLiteral("p"), repr_bunky(pole(o, "part"))}, {QStringLiteral("t"), t}});
            }
        }
}

}  // namespace

Kusovnik& _z_reportu(Kusovnik& kus, const base::Json& rep) {
    Polozky diely, ostatne;
    for (const base::Json& p : kontrola_zakazky_zoznam(rep, "parts")) kontrola_zakazky_zluc(diely, p, QString());
    // The notes of the parser itself (what it could not read of the sheet).
    for (const base::Json& n : kontrola_zakazky_zoznam(rep, "notes"))
        if (const std::optional<QString> t = text_bunky(n); t && !kus.upozornenia.contains(*t)) kus.upozornenia << *t;
    for (const base::Json& n : kontrola_zakazky_zoznam(rep, "remarks"))
        if (const std::optional<QString> t = text_bunky(n); t && !kus.poznamky.contains(*t)) kus.poznamky << *t;
    over_hmotnosti(kus, diely, pole(rep, "verification"));
    for (const base::Json& o : kontrola_zakazky_zoznam(rep, "_dalsie_overenia")) over_hmotnosti(kus, diely, o);
    for (const base::Json& p : kontrola_zakazky_zoznam(rep, "nespracovane")) {
        QString dovod = text_bunky(pole(p, "dovod")).value_or(QString());
        if (dovod.isEmpty()) dovod = QStringLiteral("zostava");
        QString znacka;
        if (const std::optional<QString> t = text_bunky(pole(p, "part")); t && !t->isEmpty()) znacka = *t;
        else if (const std::optional<QString> t2 = text_bunky(pole(p, "profile")); t2 && !t2->isEmpty())
            znacka = *t2;
        if (dovod == QLatin1String("zostava")) {
            const bool cislica = std::any_of(znacka.begin(), znacka.end(), [](QChar c) { return c.isDigit(); });
            if (!cislica || PATA().zaciatok(znacka)) continue;  // a heading or footer line of an assembly list
        }
        kontrola_zakazky_zluc(ostatne, p, dovod);
    }
    kus.diely = std::move(diely.zoznam);
    kus.nespracovat = std::move(ostatne.zoznam);
    const base::Json& m = pole(rep, "mapping");
    kus.mapovanie = m.is_object() ? m : base::Json::object();
    const base::Json& o = pole(rep, "verification");
    kus.overenie = o.is_object() ? o : base::Json::object();
    kus.riadkov = static_cast<long long>(kontrola_zakazky_zoznam(rep, "parts").size());
    kus.bez_pozicii =
        !kus.diely.empty() && std::none_of(kus.diely.begin(), kus.diely.end(),
                                           [](const PolozkaKusovnika& p) { return !p.pozicia.isEmpty(); });
    return kus;
}

const std::pair<QString, base::Json>& _vyber_harok(const std::vector<std::pair<QString, base::Json>>& reporty) {
    if (reporty.empty()) throw base::ValueError(std::string("no sheet to choose from"));
    size_t naj = 0;
    for (size_t i = 1; i < reporty.size(); ++i)
        if (n_parts(reporty[i].second) > n_parts(reporty[naj].second)) naj = i;
    QSet<QString> P;
    for (const base::Json& p : kontrola_zakazky_zoznam(reporty[naj].second, "parts"))
        if (!pole(p, "part").is_null()) P.insert(kanon_bunky(pole(p, "part")));
    if (P.isEmpty()) return reporty[naj];
    for (size_t i = 0; i < reporty.size(); ++i) {
        if (i == naj) continue;
        const base::Json& diely = kontrola_zakazky_zoznam(reporty[i].second, "parts");
        QStringList L;
        for (const base::Json& p : diely)
            if (!pole(p, "part").is_null()) L << kanon_bunky(pole(p, "part"));
        if (L.isEmpty()) continue;
        const QSet<QString> roz(L.begin(), L.end());
        if (L.size() != roz.size() || static_cast<size_t>(L.size()) != diely.size()) continue;
        if (!(L.size() < n_parts(reporty[naj].second))) continue;
        qsizetype spolocne = 0;
        for (const QString& k : roz) spolocne += P.contains(k);
        if (static_cast<double>(spolocne) >= 0.95 * static_cast<double>(P.size())) return reporty[i];
    }
    return reporty[naj];
}

Kusovnik nacitaj_kusovnik(const QString& cesta, const std::optional<QString>& harok) {
    return nacitaj_kusovnik_cez(CitacKusovnika{}, cesta, harok);
}

Kusovnik nacitaj_kusovnik_cez(const CitacKusovnika& citac, const QString& cesta, const std::optional<QString>& harok) {
    namespace np = order::kusovnik_parser::parser;
    Kusovnik kus{cesta};
    std::vector<std::pair<QString, base::Json>> prijate;
    std::vector<QStringList> poznamky;  // the reader's notes of each accepted sheet
    std::vector<UcetHarku> ucty;        // the account of each accepted sheet
    std::vector<bool> skryte;           // whether the workbook hides it
    std::vector<bool> podla_hodnot;     // read without a header, by its values
    bool bez_stlpcov = false;           // a sheet with parts but without positions or counts
    QStringList necitane;               // the rows of parts on sheets no reading takes
    // Sheets of a bill's fasteners alone (a list of bolts), their reports and accounts.
    std::vector<std::pair<base::Json, UcetHarku>> doplnky;
    try {
        if (py::lower(cesta).endsWith(QLatin1String(".pdf"))) {
            std::optional<base::Json> rep;
            try {
                if (!citac.parse_pdf)
                    throw np::MissingLibraryError(QStringLiteral("pdfplumber"),
                                                  QStringLiteral("táto zostava programu PDF kusovníky nečíta"));
                rep = citac.parse_pdf(cesta);
            } catch (const np::MissingLibraryError&) {
                kus.chyba = kontrola_zakazky_T("PDF kusovník: chýba knižnica pdfplumber.");
                return kus;
            }
            if (!rep || rep->empty()) {
                kus.chyba =
                    kontrola_zakazky_T("PDF nie je štruktúrovaný kusovník (Pos. | Stück | Profil | Güte | Länge …).");
                return kus;
            }
            kus.harok = QStringLiteral("PDF");
            // The account of every table row the PDF reader handed over.
            if (const base::Json& t = pole(*rep, "_tabulky"); t.is_array()) {
                std::vector<QStringList> riadky;
                for (const base::Json& r : t) {
                    QStringList l;
                    if (r.is_array())
                        for (const base::Json& c : r) l << text_bunky(c).value_or(QString());
                    riadky.push_back(std::move(l));
                }
                const UcetHarku u = _uctuj(_mriezka_pdf(riadky), {&*rep}, kontrola_zakazky_T("PDF"));
                kus.upozornenia << u.rozdiely;
                kus.poznamky << u.poznamky;
            }
            kus.upozornenia << _mimo_tabuliek(pole(*rep, "_mimo"), kontrola_zakazky_T("PDF"));
            return _z_reportu(kus, *rep);
        }
        if (!citac.parse_sheet)
            throw np::MissingLibraryError(QStringLiteral("kusovnik_parser"),
                                          QStringLiteral("program nemá čitateľa kusovníkov"));
        const QString meno = QFileInfo(cesta).fileName();
        std::vector<np::Sheet> harky = citac.load_sheets(cesta);
        for (np::Sheet& h : harky) {
            base::Json rep = citac.parse_sheet(h, meno);
            const QString miesto =
                harky.size() > 1 ? drawing::vypln(kontrola_zakazky_T("hárok „{h}“"),
                                                  {{QStringLiteral("h"), order::kusovnik_parser::ukazka(h.title)}})
                                 : QString();
            if (pole(rep, "ok") == base::Json(true) && n_parts(rep) == 0 && np::has_bill_columns(rep) &&
                !kontrola_zakazky_zoznam(rep, "nespracovane").empty()) {
                // The bill's fasteners on a sheet of their own: read with the bill.
                UcetHarku u = _uctuj(h.rows, {&rep}, miesto);
                doplnky.emplace_back(std::move(rep), std::move(u));
            } else {
                // A sheet whose header names no bill's columns is read by its
                // values when they show positions, sections and counts (no
                // header, a title above the rows, a header in other words);
                // else its rows of parts, if it has any, are named.
                const bool s_hlavickou =
                    pole(rep, "ok") == base::Json(true) && n_parts(rep) != 0 && np::has_bill_columns(rep);
                std::optional<base::Json> r;
                if (s_hlavickou) r = std::move(rep);
                else if ((r = np::parse_sheet_by_values(h, meno))) {
                } else {
                    bez_stlpcov = bez_stlpcov || (pole(rep, "ok") == base::Json(true) && n_parts(rep) != 0);
                    necitane << _riadky_dielov(h.rows, miesto);
                }
                if (r) {
                    ucty.push_back(_uctuj(h.rows, {&*r}, miesto));
                    skryte.push_back(h.hidden);
                    podla_hodnot.push_back(!s_hlavickou);
                    kus.harky.emplace_back(h.title, n_parts(*r));
                    prijate.emplace_back(h.title, std::move(*r));
                    poznamky.push_back(h.notes);
                }
            }
            np::Grid().swap(h.rows);  // the grid is done with once its report and account are made
        }
    } catch (const np::MissingLibraryError& e) {
        kus.chyba = drawing::vypln(kontrola_zakazky_T("Na čítanie súboru chýba knižnica: {e}"),
                                   {{QStringLiteral("e"), e.library.isEmpty() ? e.reason() : e.library}});
        return kus;
    } catch (const base::Error& e) {
        kus.chyba =
            drawing::vypln(kontrola_zakazky_T("Kusovník sa nedá prečítať: {e}"), {{QStringLiteral("e"), e.reason()}});
        return kus;
    } catch (const std::bad_alloc&) {
        kus.chyba = drawing::vypln(kontrola_zakazky_T("Kusovník sa nedá prečítať: {e}"),
                                   {{QStringLiteral("e"), kontrola_zakazky_T("nedostatok pamäte")}});
        return kus;
    } catch (const std::exception& e) {
        kus.chyba = drawing::vypln(kontrola_zakazky_T("Kusovník sa nedá prečítať: {e}"),
                                   {{QStringLiteral("e"), QString::fromUtf8(e.what())}});
        return kus;
    }
    if (prijate.empty()) {
        kus.chyba = bez_stlpcov ? kontrola_zakazky_T(np::NOT_A_BILL)
                                : kontrola_zakazky_T("V súbore som nenašiel kusovník (stĺpce profil a dĺžka).");
        return kus;
    }
    const std::pair<QString, base::Json>* vybrany = nullptr;
    if (harok && !harok->isEmpty())
        for (const auto& p : prijate)
            if (p.first == *harok) {
                vybrany = &p;
                break;
            }
    if (!vybrany) {
        // A hidden sheet (an old revision kept in the workbook) is not
        // chosen over the visible ones, nor one read by its values over one
        // read by its header: the choice is made among those.
        std::vector<std::pair<QString, base::Json>> viditelne;
        std::vector<size_t> kde;
        for (const bool aj_podla_hodnot : {false, true}) {
            for (size_t i = 0; i < prijate.size(); ++i)
                if (!skryte[i] && (aj_podla_hodnot || !podla_hodnot[i])) kde.push_back(i);
            if (!kde.empty()) break;
        }
        if (!kde.empty() && kde.size() < prijate.size()) {
            for (size_t i : kde)
                viditelne.emplace_back(prijate[i].first,
                                       base::Json::object({{"n_parts", n_parts(prijate[i].second)},
                                                           {"parts", pole(prijate[i].second, "parts")}}));
            const auto& v = _vyber_harok(viditelne);
            vybrany = &prijate[kde[static_cast<size_t>(&v - viditelne.data())]];
        } else {
            vybrany = &_vyber_harok(prijate);
        }
    }
    const size_t iv = static_cast<size_t>(vybrany - prijate.data());
    kus.harok = vybrany->first;
    kus.upozornenia = poznamky[iv];
    kus.upozornenia << ucty[iv].rozdiely << necitane;
    kus.poznamky << ucty[iv].poznamky;
    base::Json& citany = prijate[iv].second;
    // The positions a report bills.
    auto kluce = [](const base::Json& rep) {
        QSet<QString> out;
        for (const base::Json& p : kontrola_zakazky_zoznam(rep, "parts"))
            if (!pole(p, "part").is_null()) out.insert(kanon_bunky(pole(p, "part")));
        out.remove(QString());
        return out;
    };
    // A visible sheet of bill rows none of whose positions the sheet read
    // bills is a part of the bill (one split by kind: "Profile" and
    // "Bleche", a supplement): read with it, its parts, weights, notes and
    // account with the read sheet's.
    std::vector<bool> pripojene(prijate.size(), false);
    if (!harok || harok->isEmpty() || vybrany->first != *harok) {
        QSet<QString> vsetky = kluce(citany);
        for (size_t i = 0; i < prijate.size(); ++i) {
            if (i == iv || skryte[i]) continue;
            const QSet<QString> tu = kluce(prijate[i].second);
            if (tu.isEmpty() || tu.intersects(vsetky)) continue;
            pripojene[i] = true;
            vsetky.unite(tu);
            base::Json& rep = prijate[i].second;
            for (const char* k : {"parts", "nespracovane", "notes", "remarks", "_dalsie_overenia"})
                for (base::Json& x : rep[k]) {
                    if (!citany[k].is_array()) citany[k] = base::Json::array();
                    citany[k].push_back(std::move(x));
                }
            if (!citany["_dalsie_overenia"].is_array()) citany["_dalsie_overenia"] = base::Json::array();
            citany["_dalsie_overenia"].push_back(std::move(rep["verification"]));
            kus.pripojene_harky << prijate[i].first;
            kus.upozornenia << poznamky[i] << ucty[i].rozdiely;
            kus.poznamky << ucty[i].poznamky;
        }
    }
    for (auto& [rep, u] : doplnky) {
        for (const char* k : {"nespracovane", "notes", "remarks"})
            for (base::Json& x : rep[k]) {
                if (!citany[k].is_array()) citany[k] = base::Json::array();
                citany[k].push_back(std::move(x));
            }
        kus.upozornenia << u.rozdiely;
        kus.poznamky << u.poznamky;
    }
    // Every other sheet with bill rows is not read: a difference of the run,
    // unless each of its positions is among the bill's (a list of the same
    // parts) - then a note; a hidden one is named beside the sheet read.
    // The pieces each sheet bills of each position.
    auto pocty = [](const base::Json& rep) {
        QHash<QString, long long> out;
        for (const base::Json& p : kontrola_zakazky_zoznam(rep, "parts"))
            if (!pole(p, "part").is_null())
                out[kanon_bunky(pole(p, "part"))] += _cele(pole(p, "total_qty"), _cele(pole(p, "count"), 1));
        return out;
    };
    const QHash<QString, long long> citane = pocty(vybrany->second);
    for (size_t i = 0; i < prijate.size(); ++i) {
        if (i == iv || pripojene[i]) continue;
        const base::Json& diely = kontrola_zakazky_zoznam(prijate[i].second, "parts");
        // The positions the sheet read lacks, and those it bills another
        // count of (a hidden sheet too: which revision holds is the
        // person's to say).
        QStringList ine, pocet;
        const QHash<QString, long long> tu = pocty(prijate[i].second);
        for (const base::Json& p : diely) {
            const QString k = pole(p, "part").is_null() ? QString() : kanon_bunky(pole(p, "part"));
            if (k.isEmpty() || !citane.contains(k)) {
                if (ine.size() < 3) ine << repr_bunky(pole(p, "part"));
            } else if (tu.value(k) != citane.value(k) && pocet.size() < 3 &&
                       !pocet.contains(repr_bunky(pole(p, "part")) + QStringLiteral(" "))) {
                pocet << drawing::vypln(kontrola_zakazky_T("{p} {n} ks, čítaný {m} ks"),
                                        {{QStringLiteral("p"), repr_bunky(pole(p, "part"))},
                                         {QStringLiteral("n"), QString::number(tu.value(k))},
                                         {QStringLiteral("m"), QString::number(citane.value(k))}});
            }
        }
        QStringList co;
        if (!ine.isEmpty())
            co << drawing::vypln(kontrola_zakazky_T("pozície, ktoré čítaný nemá: {p}"),
                                 {{QStringLiteral("p"), ine.join(QStringLiteral(", "))}});
        if (!pocet.isEmpty())
            co << drawing::vypln(kontrola_zakazky_T("pozície v inom počte: {p}"),
                                 {{QStringLiteral("p"), pocet.join(QStringLiteral(", "))}});
        // A difference naming the positions the bill lacks or counts otherwise, else a note.
        const QString t = drawing::vypln(
            co.isEmpty()
                ? kontrola_zakazky_T(
                      "{s}hárok „{h}“ s {n} riadkami kusovníka sa nečíta: jeho pozície má čítaný hárok „{v}“")
                : kontrola_zakazky_T("{s}hárok „{h}“ s {n} riadkami kusovníka sa nečíta (čítaný je hárok „{v}“; {p})"),
            {{QStringLiteral("s"), skryte[i] ? kontrola_zakazky_T("skrytý ") : QString()},
             {QStringLiteral("h"), order::kusovnik_parser::ukazka(prijate[i].first)},
             {QStringLiteral("n"), QString::number(diely.size())},
             {QStringLiteral("v"), order::kusovnik_parser::ukazka(kus.harok)},
             {QStringLiteral("p"), co.join(QStringLiteral("; "))}});
        (co.isEmpty() ? kus.poznamky : kus.upozornenia) << t;
    }
    return _z_reportu(kus, vybrany->second);
}

QString harky_kusovnika(const Kusovnik& kus) {
    if (kus.harky.size() < 2) return {};
    auto harok = [](const QString& t, long long n) {
        return drawing::vypln(
            kontrola_zakazky_T("„{h}“ ({n} dielov)"),
            {{QStringLiteral("h"), order::kusovnik_parser::ukazka(t)}, {QStringLiteral("n"), QString::number(n)}});
    };
    QStringList vybrane, ostatne;
    bool prvy = false;
    for (const auto& [t, n] : kus.harky) {
        if ((t == kus.harok && !prvy) || kus.pripojene_harky.contains(t)) {
            prvy = prvy || t == kus.harok;
            vybrane << harok(t, n);
        } else {
            ostatne << harok(t, n);
        }
    }
    if (ostatne.isEmpty())
        return drawing::vypln(kontrola_zakazky_T("hárky {h}"),
                              {{QStringLiteral("h"), vybrane.join(QStringLiteral(", "))}});
    return drawing::vypln(kontrola_zakazky_T(vybrane.size() > 1 ? "hárky {h}; nečítané hárky s kusovníkom: {o}"
                                                                : "hárok {h}; nečítané hárky s kusovníkom: {o}"),
                          {{QStringLiteral("h"), vybrane.join(QStringLiteral(", "))},
                           {QStringLiteral("o"), ostatne.join(QStringLiteral(", "))}});
}

// ===================================================== drawing parts merge ====

DielVykresov* VykresoveDiely::get(const QString& k) {
    const auto it = index_.find(k);
    return it == index_.end() ? nullptr : &items_[*it].second;
}

const DielVykresov* VykresoveDiely::get(const QString& k) const {
    const auto it = index_.find(k);
    return it == index_.end() ? nullptr : &items_[*it].second;
}

DielVykresov& VykresoveDiely::add(const QString& k, DielVykresov d) {
    if (DielVykresov* e = get(k)) return *e = std::move(d);
    index_.insert(k, items_.size());
    items_.emplace_back(k, std::move(d));
    return items_.back().second;
}

VykresoveDiely zluc_vykresy(const std::vector<DielZVykresu>& diely) {
    VykresoveDiely out;
    for (const DielZVykresu& t : diely) {
        if (!t.r) continue;
        const drawing::diery::Vysledok& r = *t.r;
        const QString k = kanon(r.pozicia);
        DielVykresov* d = out.get(k);
        const auto vaha = [&] { return t.hmotnost ? t.hmotnost : drawing::diery::hmotnost_kusa(r); };
        if (!d) {
            DielVykresov n{r.pozicia};
            n.r = &r;
            n.hmotnost = vaha();
            d = &out.add(k, std::move(n));
        }
        d->pocet += r.pocet;
        if (!r.profil.isEmpty() && !d->profily.contains(r.profil)) d->profily << r.profil;
        if (const QString a = py::strip(r.akost); !a.isEmpty() && !d->akosti.contains(a)) d->akosti << a;
        if (r.dlzka != 0.0 &&
            std::all_of(d->dlzky.begin(), d->dlzky.end(), [&](double x) { return std::fabs(x - r.dlzka) > 0.05; }))
            d->dlzky.push_back(r.dlzka);
        if (!d->vykresy.contains(t.vykres)) d->vykresy << t.vykres;
        d->stavy << t.nc1;
        if ((!d->r || d->r->kod.isEmpty()) && !r.kod.isEmpty()) {
            d->r = &r;
            d->hmotnost = vaha();
        }
    }
    for (auto& [k, d] : out.polozky()) {
        d.nc1.clear();
        for (const QString& kod : PORADIE_NC1())
            if (d.stavy.contains(kod)) {
                d.nc1 = kod;
                break;
            }
    }
    return out;
}

QString _fmt(double x) {
    // A figure of a million or more is written whole (to its tenth), as the
    // workbook holds it: six significant digits would round it (1234567 mm
    // is no 1.23457e+06).
    if (std::isfinite(x) && std::abs(x) >= 1e6 && std::abs(x) < 1e15) {
        const double r = py::round(x, 1);
        return r == std::trunc(r) ? QString::number(static_cast<long long>(r)) : py::qfmt_f(r, 1);
    }
    return py::qfmt_g(x);
}
QString _fmt(std::optional<double> x) { return x ? _fmt(*x) : QString(); }
QString _fmt(long long x) { return QString::number(x); }

}  // namespace order::kontrola_zakazky
