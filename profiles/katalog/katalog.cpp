#include "profiles/katalog/katalog.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <QRegularExpression>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "profiles/core/profile_tables.hpp"
#include "profiles/core/text_util.hpp"

namespace profiles::katalog {

namespace {

using core::detail::je_cislica;
using core::detail::je_medzera;

QRegularExpression cely(const char* pattern) {
    return QRegularExpression(QRegularExpression::anchoredPattern(QString::fromUtf8(pattern)),
                              QRegularExpression::UseUnicodePropertiesOption);
}

}  // namespace

// A pattern that must match the whole text, compiled once where it is used.
#define VB_RE(pattern) ([]() -> const QRegularExpression& { static const QRegularExpression r = cely(pattern); return r; }())
#define VB_N R"((\d+(?:[.,]\d+)?))"
#define VB_P R"((\d+-\d+/\d+|\d+/\d+|\d*[.,]?\d+))"

// ---- normalisation and numbers ----

QString norm(const QString& profil) {
    std::u32string s = base::py::strip(base::py::upper(profil)).toStdU32String();
    for (auto& c : s)
        if (c == U'\u00d7') c = 'X';
    // A whole number and a fraction separated by white space become one
    // hyphenated number: "3 1/2" -> "3-1/2".
    std::u32string t;
    t.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (je_cislica(s[i]) && i + 1 < s.size() && je_medzera(s[i + 1])) {
            size_t j = i + 1;
            while (j < s.size() && je_medzera(s[j])) ++j;
            size_t k = j;
            while (k < s.size() && je_cislica(s[k])) ++k;
            if (k > j && k + 1 < s.size() && s[k] == '/' && je_cislica(s[k + 1])) {
                size_t e = k + 1;
                while (e < s.size() && je_cislica(s[e])) ++e;
                t.push_back(s[i]);
                t.push_back('-');
                t.append(s, j, e - j);
                i = e - 1;
                continue;
            }
        }
        t.push_back(s[i]);
    }
    std::u32string out;
    out.reserve(t.size());
    for (char32_t c : t)
        if (!je_medzera(c)) out.push_back(c);
    return QString::fromStdU32String(out);
}

namespace {

double desatinne(QString s) {
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    return core::detail::na_cislo(s).value_or(std::nan(""));
}

// The decimal numbers of groups 1..n of a match; nullopt when one of them
// has no value (309 or more digits): that rule then answers nothing.
std::optional<std::vector<double>> desatinne_skupiny(const QRegularExpressionMatch& m, int n) {
    std::vector<double> out;
    for (int g = 1; g <= n; ++g) {
        const double v = desatinne(m.captured(g));
        if (!std::isfinite(v)) return std::nullopt;
        out.push_back(v);
    }
    return out;
}

}  // namespace

std::optional<double> cislo(const QString& s) { return core::detail::palce(s); }

// ---- tables ----

const FreecadRiadok* freecad(const QString& kluc) {
    static const std::unordered_map<QString, const FreecadRiadok*> index = [] {
        std::unordered_map<QString, const FreecadRiadok*> m;
        for (const FreecadRiadok& r : FREECAD) m.emplace(QString::fromLatin1(r.kluc), &r);
        return m;
    }();
    const auto it = index.find(kluc);
    return it == index.end() ? nullptr : it->second;
}

namespace {

std::optional<double> r_z(const auto& table, int n) {
    for (const auto& [k, r] : table)
        if (k == n) return r;
    return std::nullopt;
}

std::optional<int> cele(const QString& digits) {
    const auto v = core::detail::na_cislo(digits);
    if (!v || *v > 2e9) return std::nullopt;
    return static_cast<int>(*v);
}

const std::array<double, 5>* z_eu(const EuTabulka* tab, const QString& series, int n) {
    if (!tab) return nullptr;
    const auto s = tab->find(series);
    if (s == tab->end()) return nullptr;
    const auto r = s->second.find(n);
    return r == s->second.end() ? nullptr : &r->second;
}

}  // namespace

QString kluc_tabulky(const QString& p) {
    if (auto m = VB_RE(R"((?:IPN|INP|I)-?(\d+))").match(p); m.hasMatch()) return QStringLiteral("IPN") + m.captured(1);
    if (auto m = VB_RE(R"(HE(\d+)(AA|A|B|M))").match(p); m.hasMatch())
        return QStringLiteral("HE") + m.captured(2) + m.captured(1);
    if (auto m = VB_RE(R"((?:UPN|UNP|U)(\d+))").match(p); m.hasMatch()) return QStringLiteral("UPN") + m.captured(1);
    if (auto m = VB_RE(R"((\d+X\d+X\d+(?:\.\d+)?)(UB|UC))").match(p); m.hasMatch()) return m.captured(2) + m.captured(1);
    if (auto m = VB_RE(R"((MB|MC|LB|JB|WB|HB|LC|JC)(\d+))").match(p); m.hasMatch())
        return QStringLiteral("IS") + m.captured(1) + m.captured(2);
    return p;
}

std::optional<double> r_tabulkovy(const QString& kluc, double h, double b, double tw, double tf, const EuTabulka* tab) {
    (void)h;
    (void)b;
    const auto m = VB_RE(R"(([A-Z]+?)(\d+)(?:X(\d+)X\d+)?)").match(kluc);
    if (!m.hasMatch()) return std::nullopt;
    const QString series = m.captured(1);
    const auto n = cele(m.captured(2));
    if (!n) return std::nullopt;
    if (series == QLatin1String("IPN")) return tw;
    if (series == QLatin1String("UPN")) return tf;
    if (series == QLatin1String("IPEA") || series == QLatin1String("IPEO")) {
        if (const auto* row = z_eu(tab, QStringLiteral("IPE"), *n)) return (*row)[4];
        return std::nullopt;
    }
    if (series == QLatin1String("HEA") || series == QLatin1String("HEAA") || series == QLatin1String("HEB") ||
        series == QLatin1String("HEM")) {
        if (const auto* row = z_eu(tab, QStringLiteral("HEA"), *n)) return (*row)[4];
        if (const auto r = r_z(R_HE_VELKE, *n)) return r;
        if (series == QLatin1String("HEM") && *n >= 450 && *n <= 600) return 27.0;
        return std::nullopt;
    }
    if (series == QLatin1String("UPE")) return r_z(R_UPE, *n);
    if ((series == QLatin1String("UB") || series == QLatin1String("UC")) && m.capturedStart(3) >= 0) {
        const auto w = cele(m.captured(3));
        for (const RBs& r : R_BS)
            if (w && r.hlbka == *n && r.sirka == *w) return r.r;
        return std::nullopt;
    }
    return std::nullopt;
}

// ---- C and MC channels ----

std::optional<KanalKluc> kanal_kluc(const QString& p0) {
    QString p = p0;
    p.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto m = VB_RE("(MC|C)-?" VB_N "[X*]" VB_N).match(p);
    if (!m.hasMatch()) return std::nullopt;
    const double prve = desatinne(m.captured(2)), druhe = desatinne(m.captured(3));
    if (!std::isfinite(prve) || !std::isfinite(druhe)) return std::nullopt;
    return KanalKluc{m.captured(1), prve, druhe};
}

namespace {

const QString KONIEC_R0 = QStringLiteral("polomer zaoblenia nie je v katalógu — v NC1 r = 0");

}  // namespace

std::optional<KanalZaznam> kanal_zaznam(const std::optional<QString>& profil) {
    if (!profil || profil->isEmpty()) return std::nullopt;
    const auto k = kanal_kluc(norm(*profil));
    if (!k) return std::nullopt;
    const QString kluc = k->rad + base::py::qfmt_g(k->prve) + QLatin1Char('x') + base::py::qfmt_g(k->druhe);
    const bool c = k->rad == QLatin1String("C");
    for (const Kanal& r : c ? std::span<const Kanal>(CISC_C) : std::span<const Kanal>(CISC_MC)) {
        if (kluc != QLatin1String(r.metricky)) continue;
        return KanalZaznam{kluc, QStringLiteral("U"), r.h, r.b, r.tw, r.tf,
                           QStringLiteral("profil ") + kluc + QStringLiteral(" (") + QLatin1String(r.americky) +
                               QStringLiteral("): rozmery podľa tabuľky CISC, ") + KONIEC_R0,
                           r.lb_ft};
    }
    if (c) {
        for (const KanalPalce& a : AISC_C) {
            if (kluc != QLatin1String(a.americky)) continue;
            std::optional<double> lb;
            for (const Kanal& r : CISC_C)
                if (kluc == QLatin1String(r.americky)) {
                    lb = r.lb_ft;
                    break;
                }
            auto mm = [](double x) { return base::py::round(x * PALEC, 3); };
            return KanalZaznam{kluc, QStringLiteral("U"), mm(a.d), mm(a.bf), mm(a.tw), mm(a.tf),
                               QStringLiteral("profil ") + kluc +
                                   QStringLiteral(": rozmery AISC v palcoch prepočítané na mm, ") + KONIEC_R0,
                               lb};
        }
        return std::nullopt;
    }
    for (const Kanal& r : CISC_MC) {
        if (kluc != QLatin1String(r.americky)) continue;
        return KanalZaznam{kluc, QStringLiteral("U"), r.h, r.b, r.tw, r.tf,
                           QStringLiteral("profil ") + kluc + QStringLiteral(": rozmery podľa tabuľky CISC v mm, ") +
                               KONIEC_R0,
                           r.lb_ft};
    }
    return std::nullopt;
}

std::optional<std::pair<Rez, QString>> kanal_ca(const QString& p) {
    const auto z = kanal_zaznam(p);
    if (!z) return std::nullopt;
    return std::pair{Rez{z->nazov, z->kod, z->h, z->b, z->tw, z->tf, 0.0}, z->poznamka};
}

std::optional<double> hmotnost_kgm(const std::optional<QString>& profil) {
    const auto z = kanal_zaznam(profil);
    if (!z || !z->lb_ft || *z->lb_ft == 0) return std::nullopt;
    return base::py::round(*z->lb_ft * LBFT_KGM, 2);
}

std::set<QString> kanaly_mena() {
    std::set<QString> out;
    for (const Kanal& r : CISC_C) out.insert(QLatin1String(r.metricky));
    for (const Kanal& r : CISC_MC) out.insert(QLatin1String(r.metricky));
    for (const KanalPalce& a : AISC_C) out.insert(QLatin1String(a.americky));
    for (const Kanal& r : CISC_MC) out.insert(QLatin1String(r.americky));
    return out;
}

// ---- world fallback ----

std::optional<QString> svet_kod(const QString& dstv_kod) {
    for (const char* k : {"I", "U", "L", "M", "RO"})
        if (dstv_kod == QLatin1String(k)) return dstv_kod;
    return std::nullopt;
}

QString svet_ascii(const svet::Profil& p) {
    const QString& n = p.nazov_kanonicky;
    if (p.norma.startsWith(QStringLiteral("ГОСТ 8239"))) return QStringLiteral("GOST-I") + n;
    if (p.norma.startsWith(QStringLiteral("ГОСТ 8240"))) return QStringLiteral("GOST-U") + svet::normalize(n);
    if (n.startsWith(QChar(0x25A1))) return (p.h == p.b ? QStringLiteral("SHS") : QStringLiteral("RHS")) + n.mid(1);
    if (n.startsWith(QChar(0x25CB))) return QStringLiteral("RO") + n.mid(1);
    bool ascii = true;
    for (QChar c : n)
        if (c.unicode() >= 0x80) ascii = false;
    if (ascii) return n;
    QString out;
    for (QChar c : n)
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7e) out += c;
    return out;
}

std::vector<svet::RiadokPtr> svet_rady_mena(const QString& text) {
    const QString key = svet::normalize(text);
    if (!VB_RE(R"((HW|HM|HN|HT)(\d+(?:\.\d+)?)x(\d+(?:\.\d+)?))").match(key).hasMatch()) return {};
    try {
        const svet::Tabulky& tables = svet::load();
        const auto gb_h = tables.find(QStringLiteral("gb_h"));
        if (gb_h == tables.end()) return {};
        std::vector<svet::RiadokPtr> rows;
        const QString prefix = key + QLatin1Char('x');
        for (const auto& [k, row] : gb_h->second)
            if ((k == key || k.startsWith(prefix)) && std::find(rows.begin(), rows.end(), row) == rows.end())
                rows.push_back(row);
        if (rows.size() < 2) return {};
        std::sort(rows.begin(), rows.end(), [](const svet::RiadokPtr& a, const svet::RiadokPtr& b) {
            return base::py::cp_less(a->nazov_kanonicky, b->nazov_kanonicky);
        });
        return rows;
    } catch (const std::exception&) {
        return {};  // the world tables could not be read: no rows
    }
}

bool svet_je_nejasny(const QString& text, const svet::Profil& p) {
    const QString key = svet::normalize(text);
    if (VB_RE(R"(I\d+(?:\.\d+)?)").match(key).hasMatch()) return true;
    if (p.norma.startsWith(QStringLiteral("ГОСТ"))) {
        bool cyrillic = false;
        for (QChar c : text)
            if (c.unicode() >= 0x0410 && c.unicode() <= 0x044f) cyrillic = true;
        if (!cyrillic && !base::py::upper(text).contains(QLatin1String("GOST"))) return true;
    }
    if (VB_RE(R"((HW|HM|HN|HT)(\d+(?:\.\d+)?)x(\d+(?:\.\d+)?))").match(key).hasMatch()) {
        const svet::Tabulky& tables = svet::load();
        const auto gb_h = tables.find(QStringLiteral("gb_h"));
        if (gb_h != tables.end()) {
            std::set<const svet::Riadok*> rows;
            const QString prefix = key + QLatin1Char('x');
            for (const auto& [k, row] : gb_h->second)
                if (k == key || k.startsWith(prefix)) rows.insert(row.get());
            if (rows.size() > 1) return true;
        }
    }
    return false;
}

std::optional<svet::Profil> svet_profil(const QString& text) {
    try {
        auto p = svet::rozpoznaj(text);
        if (!p || svet_je_nejasny(text, *p)) return std::nullopt;
        return p;
    } catch (const std::exception&) {
        return std::nullopt;  // the world tables could not be read: nothing recognised
    }
}

Odpoved svet_zaloha(const QString& profil) {
    const auto p = svet_profil(profil);
    if (!p) return {};
    // A tee is answered too (its own row: NC1 files name it); the drawing
    // converter, which writes none, refuses it by its reason.
    const std::optional<QString> code =
        p->dstv_kod == QLatin1String("T") ? std::optional(p->dstv_kod) : svet_kod(p->dstv_kod);
    if (!code) return {};
    const QString name = svet_ascii(*p);
    const std::optional<double> wall = p->t ? p->t : p->tw;
    std::optional<double> h = p->h, b = p->b, tw, tf;
    if (*code == QLatin1String("I") || *code == QLatin1String("U") || *code == QLatin1String("T")) {
        tw = p->tw, tf = p->tf;
    } else if (*code == QLatin1String("L")) {
        tw = p->tw, tf = p->tw;
    } else {
        tw = wall, tf = wall;
    }
    if (!h || !b || !tw || !tf) return {};
    const bool i_u_l = *code == QLatin1String("I") || *code == QLatin1String("U") || *code == QLatin1String("L");
    const bool bez_r = (!p->r1 && *code != QLatin1String("RO")) || (p->r1 && *p->r1 == 0 && i_u_l);
    const double r = p->r1.value_or(0.0);
    QString note = QStringLiteral("profil ") + name + QStringLiteral(" (") + p->norma +
                   QStringLiteral("): rozmery z tabuľky normy");
    if (bez_r) note += QStringLiteral(", polomer zaoblenia nie je v tabuľke — v NC1 r = 0");
    if (p->poznamka && !p->poznamka->isEmpty() && !note.contains(*p->poznamka))
        note += QStringLiteral(" (") + *p->poznamka + QLatin1Char(')');
    return {Rez{name, *code, *h, *b, *tw, *tf, r}, note};
}

// ---- the lookup ----

namespace {

QString povrchovy(const QString& profil) {
    QString s = base::py::upper(profil);
    s.replace(QChar(0x00D7), QLatin1Char('X'));
    QString out;
    for (char32_t c : s.toStdU32String())
        if (!je_medzera(c)) out += QString::fromUcs4(&c, 1);
    return out;
}

double r2d(double x) { return base::py::round(x, 2); }

QString poznamka_profilu(const QString& name, const QString& koniec) {
    return QStringLiteral("profil ") + name + koniec;
}

const QString KONIEC_A = QStringLiteral(": rozmery z názvu, polomer zaoblenia nie je v katalógu — v NC1 r = 0");
const QString KONIEC_B = QStringLiteral(": rozmery v palcoch prepočítané na mm");
const QString KONIEC_C = QStringLiteral(": rozmery podľa ASME B36.10 v palcoch prepočítané na mm");
const QString KONIEC_D =
    QStringLiteral(": rozmery v palcoch prepočítané na mm, polomer zaoblenia nie je v katalógu — v NC1 r = 0");
const QString KONIEC_EF = QStringLiteral(": polomer zaoblenia nie je v katalógu — v NC1 r = 0");

// The numbers of an inch designation; none when one of them has no value
// (a zero denominator): such a designation is not answered by that step.
std::optional<std::vector<double>> palcove(const QRegularExpressionMatch& m, int n) {
    std::vector<double> out;
    for (int g = 1; g <= n; ++g) {
        const auto v = cislo(m.captured(g));
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

}  // namespace

Odpoved najdi_s_poznamkou(const std::optional<QString>& profil, const EuTabulka* tab) {
    if (!profil || profil->isEmpty()) return {};
    const QString surovy = povrchovy(*profil);
    const QString p = norm(*profil);
    const QString k = kluc_tabulky(p);

    if (auto m = VB_RE("HI" VB_N "-" VB_N "-" VB_N R"(\*)" VB_N).match(surovy); m.hasMatch()) {
        if (const auto v = desatinne_skupiny(m, 4)) {
            const double h = (*v)[0], tw = (*v)[1], tf = (*v)[2], b = (*v)[3];
            return {Rez{surovy, QStringLiteral("I"), h, b, tw, tf, 0.0}, std::nullopt};
        }
    }
    if (auto m = VB_RE("TUBE-C-" VB_N "[*X]" VB_N "[*X]" VB_N).match(surovy); m.hasMatch()) {
        if (const auto v = desatinne_skupiny(m, 3)) {
            const double h = (*v)[0], b = (*v)[1], t = (*v)[2];
            return {Rez{surovy, QStringLiteral("M"), h, b, t, t, base::py::round(2 * t, 1)}, std::nullopt};
        }
    }
    if (auto m = VB_RE("BH" VB_N "X" VB_N "X" VB_N "X" VB_N).match(p); m.hasMatch()) {
        if (const auto v = desatinne_skupiny(m, 4))
            return {Rez{p, QStringLiteral("I"), (*v)[0], (*v)[1], (*v)[2], (*v)[3], 0.0}, std::nullopt};
    }
    if (auto m = VB_RE("(?:H-?|HW|HM|HN|HP|HT)" VB_N "X" VB_N "X" VB_N "X" VB_N).match(p); m.hasMatch()) {
        if (const auto v = desatinne_skupiny(m, 4))
            return {Rez{p, QStringLiteral("I"), (*v)[0], (*v)[1], (*v)[2], (*v)[3], 0.0},
                    poznamka_profilu(p, KONIEC_A)};
    }
    // Inches when a fraction is written or the wall is 1 or less: no hollow
    // section has a wall of 1 mm, and 1 in is the thickest AISC wall.
    if (auto m = VB_RE("HSS" VB_P "X" VB_P "X" VB_P).match(p); m.hasMatch()) {
        if (const auto v = palcove(m, 3)) {
            double h = (*v)[0], b = (*v)[1], t = (*v)[2];
            const bool palce = p.contains(QLatin1Char('/')) || t <= 1.0;
            if (palce) h *= PALEC, b *= PALEC, t *= PALEC;
            return {Rez{p, QStringLiteral("M"), r2d(h), r2d(b), r2d(t), r2d(t), r2d(2 * t)},
                    palce ? std::optional(poznamka_profilu(p, KONIEC_B)) : std::nullopt};
        }
    }
    if (auto m = VB_RE("HSS" VB_P "X" VB_P).match(p); m.hasMatch()) {
        if (const auto v = palcove(m, 2)) {
            double d = (*v)[0], t = (*v)[1];
            const bool palce = p.contains(QLatin1Char('/')) || t <= 1.0;
            if (palce) d *= PALEC, t *= PALEC;
            return {Rez{p, QStringLiteral("RO"), r2d(d), r2d(d), r2d(t), r2d(t), 0.0},
                    palce ? std::optional(poznamka_profilu(p, KONIEC_B)) : std::nullopt};
        }
    }
    if (auto m = VB_RE(R"(PIPE(\d+-\d+/\d+|\d+/\d+|\d+)(STD|XS))").match(p); m.hasMatch()) {
        if (const svet::Rura* r = svet::rura(m.captured(1))) {
            const double wall = m.captured(2) == QLatin1String("STD") ? r->std_stena : r->xs_stena;
            const double d = r2d(r->d * PALEC), t = r2d(wall * PALEC);
            return {Rez{p, QStringLiteral("RO"), d, d, t, t, 0.0}, poznamka_profilu(p, KONIEC_C)};
        }
    }
    if (auto m = VB_RE("L" VB_P "X" VB_P "X" VB_P).match(p); m.hasMatch()) {
        if (const auto v = palcove(m, 3); v && (p.contains(QLatin1Char('/')) || std::max((*v)[0], (*v)[1]) <= 12)) {
            const double a = r2d((*v)[0] * PALEC), b = r2d((*v)[1] * PALEC), t = r2d((*v)[2] * PALEC);
            return {Rez{p, QStringLiteral("L"), a, b, t, t, 0.0}, poznamka_profilu(p, KONIEC_D)};
        }
    }
    if (auto m = VB_RE("ISA" VB_N "X" VB_N "X" VB_N).match(p); m.hasMatch()) {
        if (const auto v = desatinne_skupiny(m, 3)) {
            const QString name = QStringLiteral("L") + m.captured(1) + QLatin1Char('x') + m.captured(2) +
                                 QLatin1Char('x') + m.captured(3);
            const double t = (*v)[2];
            return {Rez{name, QStringLiteral("L"), (*v)[0], (*v)[1], t, t, 0.0}, poznamka_profilu(p, KONIEC_EF)};
        }
    }
    if (auto m = VB_RE(R"((?:UPN|UNP|U)(\d+)/(\d+))").match(p); m.hasMatch()) {
        const auto hv = cele(m.captured(1)), wv = cele(m.captured(2));
        for (const UzkyUpnRiadok& r : UNP_UZKE)
            if (hv && wv && r.vyska == *hv && r.sirka == *wv)
                return {Rez{p, QStringLiteral("U"), r.h, r.b, r.tw, r.tf, r.r}, std::nullopt};
    }
    if (auto c = kanal_ca(p)) return {c->first, c->second};
    if (k.startsWith(QLatin1String("UPN")) && k.size() > 3) {
        const QString rest = k.mid(3);
        bool digits = true;
        for (char32_t ch : rest.toStdU32String()) digits = digits && je_cislica(ch);
        if (digits)
            if (const auto n = cele(rest))
                for (const UpnRiadok& r : UPN_DALSIE)
                    if (r.kluc == *n) return {Rez{k, QStringLiteral("U"), r.h, r.b, r.tw, r.tf, r.tf}, std::nullopt};
    }
    if (tab && !tab->empty()) {
        if (auto m = VB_RE(R"((IPE|HEA|HEB|HEM|UPN|UPE)(\d+))").match(k); m.hasMatch()) {
            const QString series = m.captured(1);
            if (const auto n = cele(m.captured(2)))
                if (const auto* row = z_eu(tab, series, *n)) {
                    const bool u = series == QLatin1String("UPN") || series == QLatin1String("UPE");
                    return {Rez{k, u ? QStringLiteral("U") : QStringLiteral("I"), (*row)[0], (*row)[1], (*row)[2],
                                (*row)[3], (*row)[4]},
                            std::nullopt};
                }
        }
    }
    // A name a standard's table holds with other figures is that table's
    // row (the FreeCAD list holds W12X26 with its inch sizes converted and
    // no radius, the AISC table with the published metric figures and the
    // radius).
    if (const FreecadRiadok* f = freecad(k)) {
        if (Odpoved z = svet_zaloha(*profil);
            z.first && (z.first->h != f->h || z.first->b != f->b || z.first->tw != f->tw || z.first->tf != f->tf))
            return z;
        const QString code = QString::fromLatin1(f->kod);
        if (const auto r = r_tabulkovy(k, f->h, f->b, f->tw, f->tf, tab))
            return {Rez{k, code, f->h, f->b, f->tw, f->tf, *r}, std::nullopt};
        return {Rez{k, code, f->h, f->b, f->tw, f->tf, 0.0}, poznamka_profilu(k, KONIEC_EF)};
    }
    return svet_zaloha(*profil);
}

std::optional<Rez> najdi(const std::optional<QString>& profil, const EuTabulka* tab) {
    return najdi_s_poznamkou(profil, tab).first;
}

std::optional<QString> poznamka(const std::optional<QString>& profil, const EuTabulka* tab) {
    return najdi_s_poznamkou(profil, tab).second;
}

// ---- reason ----

namespace detail {

QString dovod_pre_zaznam(const QString& profil, const svet::Profil& p, bool dosiahne_nc1) {
    if (!svet_kod(p.dstv_kod))
        return QStringLiteral("profil ") + profil + QStringLiteral(" rozpoznaný (") + p.norma +
               QStringLiteral("), ale tvar T Converter nepodporuje — ručne");
    if (dosiahne_nc1) return {};
    const std::optional<double> wall = p.t ? p.t : p.tw;
    std::vector<std::pair<const char*, std::optional<double>>> potrebne;
    if (p.dstv_kod == QLatin1String("I") || p.dstv_kod == QLatin1String("U"))
        potrebne = {{"h", p.h}, {"b", p.b}, {"tw", p.tw}, {"tf", p.tf}};
    else if (p.dstv_kod == QLatin1String("L"))
        potrebne = {{"h", p.h}, {"b", p.b}, {"t", p.tw}};
    else if (p.dstv_kod == QLatin1String("M"))
        potrebne = {{"a", p.h}, {"b", p.b}, {"t", wall}};
    else
        potrebne = {{"Ø", p.h}, {"t", wall}};
    QStringList missing;
    for (const auto& [name, value] : potrebne)
        if (!value) missing << QString::fromUtf8(name);
    return QStringLiteral("profil ") + profil + QStringLiteral(" rozpoznaný (") + p.norma +
           QStringLiteral("), ale v tabuľke chýbajú rozmery (") +
           (missing.isEmpty() ? QStringLiteral("?") : missing.join(QStringLiteral(", "))) + QStringLiteral(") — ručne");
}

}  // namespace detail

QString dovod_zalohy(const std::optional<QString>& profil) {
    if (!profil || profil->isEmpty()) return {};
    if (const std::vector<const core::Profil*> rady = core::spolocny_nazov(*profil); rady.size() > 1) {
        QStringList mena;
        for (const core::Profil* r : rady) mena << r->designation;
        return QStringLiteral("profil ") + *profil + QStringLiteral(" má v tabuľke profilov viac riadkov (") +
               mena.join(QStringLiteral(", ")) + QStringLiteral(") a nič neurčuje ktorý — ručne");
    }
    // A nominal size of GB/T 11263 that stands for several rows.
    if (const std::vector<svet::RiadokPtr> rady = svet_rady_mena(*profil); rady.size() > 1) {
        QStringList mena;
        for (const svet::RiadokPtr& r : rady) mena << r->nazov_kanonicky;
        return QStringLiteral("profil ") + *profil + QStringLiteral(" má v tabuľke GB/T 11263 viac riadkov (") +
               mena.join(QStringLiteral(", ")) + QStringLiteral(") a nič neurčuje ktorý — ručne");
    }
    const auto p = svet_profil(*profil);
    if (!p) return {};
    if (!svet_kod(p->dstv_kod)) return detail::dovod_pre_zaznam(*profil, *p, false);
    return detail::dovod_pre_zaznam(*profil, *p, najdi_s_poznamkou(*profil).first.has_value());
}

}  // namespace profiles::katalog

// The patterns above are this file's own (the same names mean other patterns in
// other units of the library).
#undef VB_RE
#undef VB_N
#undef VB_P
