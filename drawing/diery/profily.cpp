// Profile knowledge of the drawing converter: the special strips, the
// user's substitutions and the name list; the standard I and U table, the
// name rules, the section lookup and the angle root radius are the one
// reading of a designation (profiles/prierez), after the substitution.

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

#include <QChar>
#include <QRegularExpression>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/diery/diery_detail.hpp"
#include "drawing/diery/prierez.hpp"
#include "profiles/prierez/prierez.hpp"

namespace drawing::diery {

namespace {

// Unicode properties make \s and \d match beyond ASCII, so a non-breaking space counts as
// whitespace and a digit of another script as a digit. kluc_mena has to convert such digits before
// it compares them.
QRegularExpression profily_rx(const char* pattern, bool icase = false) {
    QRegularExpression::PatternOptions o = QRegularExpression::UseUnicodePropertiesOption;
    if (icase) o |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(QString::fromUtf8(pattern), o);
}

}  // namespace

// ---------------------------------------------------------------------------

double cislo_s_ciarkou(const QString& s) {
    // Every comma becomes a point, so "12,5" reads as 12.5 while "1,234,5" becomes "1.234.5",
    // which is no number. The error then quotes the text after the replacement, not as the caller
    // passed it.
    QString t = s;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto v = base::py::parse_finite(t);
    if (!v) throw base::ValueError(QStringLiteral("could not convert string to float: %1").arg(base::py::repr(t)));
    return *v;
}

// ---------------------------------------------------------------------------
// Standard I and U table

const Tab& TAB() { return profiles::prierez::EU_TABULKA(); }

std::optional<Riadok> _tab(const QString& name) { return profiles::prierez::eu_riadok(name); }

QString plochy_profilu(const QString& code) {
    if (code == u"I" || code == u"U") return QStringLiteral("vou");
    if (code == u"L") return QStringLiteral("vu");
    if (code == u"T") return QStringLiteral("vo");
    if (code == u"M") return QStringLiteral("vouh");
    if (code == u"B" || code == u"RO" || code == u"RU") return QStringLiteral("v");
    return QStringLiteral("vou");
}

// ---------------------------------------------------------------------------
// Special strips

const base::OrderedMap<QString, KatalogPolozka>& TEKLA_KATALOG() {
    // Built once, on the first call, and const from then on. katalog hands out pointers into this
    // table, so entries must not be moved or replaced while the program runs.
    static const base::OrderedMap<QString, KatalogPolozka> kat = [] {
        using P = std::vector<KatalogBod>;
        // Lists the four corners in order around a rectangle between heights y0 and y1. a0 lands
        // on the first corner and a2 on the one diagonally opposite: obd(8.0, 27.0, 26.57, 26.57)
        // puts 26.57 at (0, 8) and (1, 27) and 0 at the other two.
        auto obd = [](double y0, double y1, double a0 = 0.0, double a2 = 0.0) {
            return P{{0, y0, a0}, {1, y0, 0.0}, {1, y1, a2}, {0, y1, 0.0}};
        };
        base::OrderedMap<QString, KatalogPolozka> k;
        KatalogPolozka lsp35{QStringLiteral("I"), 36.0, 35.0, 1.0, 1.0, 1.601, {}};
        // A list of pairs rather than a map keyed by face, because a face may carry several
        // outlines: "u" has one from 33 to 35 and another from 0 to 2.
        lsp35.ak = {
            {"v", obd(34.0, 36.0)}, {"o", obd(8.0, 27.0, 26.57, 26.57)}, {"u", obd(33.0, 35.0)}, {"u", obd(0.0, 2.0)}};
        // Keys must be upper case without spaces or underscores, the form katalog reduces its
        // argument to; any other spelling could not be found.
        k.insert_or_assign(QStringLiteral("LSP35"), lsp35);
        KatalogPolozka lsp25{QStringLiteral("SO"), 25.0, 41.0, 0.0, 0.0, 1.627, {}};
        lsp25.ak = {{"v", obd(23.0, 25.0)},
                    {"v", obd(0.0, 2.0)},
                    {"o", obd(3.38, 41.0)},
                    {"u", obd(3.38, 41.0)},
                    {"h", obd(6.35, 18.65)}};
        k.insert_or_assign(QStringLiteral("LSP25"), lsp25);
        KatalogPolozka okopp{QStringLiteral("SO"), 31.0, 144.0, 0.0, 0.0, 3.774, {}};
        okopp.ak = {{"v", obd(28.58, 30.68)}, {"o", obd(141.99, 144.0)},  {"o", obd(41.99, 102.0)},
                    {"o", obd(0.0, 2.0)},     {"u", obd(104.46, 139.54)}, {"u", obd(4.45, 39.54)},
                    {"h", obd(28.58, 30.68)}};
        okopp.diery_plocha = QStringLiteral("o");
        okopp.z_o = 30.68;
        okopp.z_u = 0.3;
        k.insert_or_assign(QStringLiteral("OKOPP"), okopp);
        return k;
    }();
    return kat;
}

// "lsp 35" and "LSP_35" both find LSP35. The user's substitutions are not applied here, unlike in
// prierez, and a missing profile is looked up as an empty key, which has no entry.
const KatalogPolozka* katalog(const std::optional<QString>& profil) {
    static const QRegularExpression re = profily_rx("[\\s_]+");
    QString k = base::py::upper(profil.value_or(QString()));
    k.remove(re);
    return TEKLA_KATALOG().get(k);
}

// ---------------------------------------------------------------------------
// User substitutions

namespace {
// Guards the map below: every function that touches zameny() takes this lock first. The mutex is
// not recursive, so none of them may call another while holding it.
std::mutex& zameny_mutex() {
    static std::mutex m;
    return m;
}
std::unordered_map<QString, QString>& zameny() {
    static std::unordered_map<QString, QString> z;
    return z;
}
}  // namespace

// Runs of whitespace shrink to one space but do not vanish: " ipe  200 " gives "IPE 200", a
// different key from "IPE200".
QString kluc_zameny(const std::optional<QString>& profil) {
    static const QRegularExpression re = profily_rx("\\s+");
    QString s = base::py::strip(profil.value_or(QString()));
    s.replace(re, QStringLiteral(" "));
    return base::py::upper(s);
}

// Substitutes one step only; the replacement is not looked up again. The result is returned by
// value, so it stays valid after another thread changes the map.
QString zamena(const QString& profil) {
    std::lock_guard lock(zameny_mutex());
    if (zameny().empty()) return profil;
    const auto it = zameny().find(kluc_zameny(profil));
    return it == zameny().end() ? profil : it->second;
}

// The key is stored as given, while zamena searches by the form kluc_zameny makes. A caller must
// pass that form here, and likewise to zrus_zamenu and ma_zamenu: an entry under "ipe 200" would
// never be matched. An existing entry is overwritten.
void nastav_zamenu(const QString& kluc, const QString& nazov) {
    std::lock_guard lock(zameny_mutex());
    zameny()[kluc] = nazov;
}
void zrus_zamenu(const QString& kluc) {
    std::lock_guard lock(zameny_mutex());
    zameny().erase(kluc);
}
void vymaz_zameny() {
    std::lock_guard lock(zameny_mutex());
    zameny().clear();
}
bool ma_zamenu(const QString& kluc) {
    std::lock_guard lock(zameny_mutex());
    return zameny().count(kluc) != 0;
}

// ---------------------------------------------------------------------------
// Name list

namespace {

// The sort key of a name: its leading capitals, then text and number pieces
// alternating (numbers as digit strings compared by value).
struct KlucMena {
    QString vedenie;
    std::vector<QString> kusy;  // even index text, odd index digits
};

// Compares by value without converting to an integer, so digit strings of any length cannot
// overflow. Leading zeros are skipped except for a last remaining digit, so "0" keeps its zero and
// "080" equals "80".
int porovnaj_cisla(const QString& a, const QString& b) {
    int i = 0, j = 0;
    while (i < a.size() - 1 && a[i] == u'0') ++i;
    while (j < b.size() - 1 && b[j] == u'0') ++j;
    const qsizetype la = a.size() - i, lb = b.size() - j;
    // With leading zeros gone, more digits mean a larger number: "80" is below "100" by length
    // alone. Only equal lengths need the digit loop.
    if (la != lb) return la < lb ? -1 : 1;
    for (; i < a.size(); ++i, ++j)
        if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
    return 0;
}

// "IPE80" gives the leading part "IPE" and the pieces "IPE", "80", "". The text before each number
// and after the last one is kept even when empty, which holds digits at the odd indexes that pred
// relies on.
KlucMena kluc_mena(const QString& n) {
    KlucMena k;
    int i = 0;
    while (i < n.size() && n[i] >= u'A' && n[i] <= u'Z') ++i;
    k.vedenie = n.left(i);
    static const QRegularExpression cisla = profily_rx("\\d+");
    qsizetype pos = 0;
    auto it = cisla.globalMatch(n);
    while (it.hasNext()) {
        const auto m = it.next();
        k.kusy.push_back(n.mid(pos, m.capturedStart() - pos));
        QString d;
        // Writes each digit as its ASCII equal, since porovnaj_cisla compares character codes.
        // Going through UTF-32 keeps digits outside the basic plane whole.
        for (const char32_t c : m.captured().toStdU32String()) d.append(QChar(u'0' + QChar::digitValue(c)));
        k.kusy.push_back(d);
        pos = m.capturedEnd();
    }
    k.kusy.push_back(n.mid(pos));
    return k;
}

// Orders IPE80 before IPE100, which plain text comparison would reverse. The leading capitals
// decide first, so HE100A comes before HEB100.
bool pred(const KlucMena& a, const KlucMena& b) {
    if (const int c = base::py::cp_compare(a.vedenie, b.vedenie)) return c < 0;
    const size_t n = std::min(a.kusy.size(), b.kusy.size());
    for (size_t i = 0; i < n; ++i) {
        const int c = (i % 2) ? porovnaj_cisla(a.kusy[i], b.kusy[i]) : base::py::cp_compare(a.kusy[i], b.kusy[i]);
        if (c) return c < 0;
    }
    // Reached when all shared pieces are equal, as for "UPN" with one piece against "UPN80" with
    // three; the shorter goes first.
    return a.kusy.size() < b.kusy.size();
}

}  // namespace

QStringList katalog_mien() {
    // The set drops names that several sources share and fixes the order in which the stable sort
    // meets names with equal keys, such as ones differing only in leading zeros.
    std::set<QString> mena;
    for (const auto& [seria, velkosti] : TAB())
        for (const auto& v : velkosti) mena.insert(seria + QString::number(v.first));
    for (const auto& r : profiles::katalog::FREECAD) mena.insert(QString::fromUtf8(r.kluc));
    for (const auto& r : profiles::katalog::UPN_DALSIE) mena.insert(QStringLiteral("UPN") + QString::number(r.kluc));
    for (const QString& k : profiles::katalog::kanaly_mena()) mena.insert(k);
    std::vector<std::pair<KlucMena, QString>> s;
    s.reserve(mena.size());
    // Keys are made once per name, so the regular expression does not run again in each
    // comparison.
    for (const QString& m : mena) s.emplace_back(kluc_mena(m), m);
    std::stable_sort(s.begin(), s.end(), [](const auto& a, const auto& b) { return pred(a.first, b.first); });
    QStringList out;
    out.reserve(static_cast<qsizetype>(s.size()));
    for (const auto& e : s) out << e.second;
    return out;
}

// ---------------------------------------------------------------------------
// Name rules

Meno _dstv_name_en(const QString& profil) { return profiles::prierez::pravidla(profil); }

Meno dstv_name(const QString& profil) { return profiles::prierez::meno(zamena(profil)); }

bool znamy_profil(const QString& profil) {
    // Each lookup has its own try, so one that throws counts as a miss and the next still runs. A
    // tee, for which prierez gives none, can still be known through the code of its name.
    try {
        if (prierez(profil)) return true;
    } catch (const std::exception&) {
    }
    try {
        if (katalog(profil)) return true;
    } catch (const std::exception&) {
    }
    try {
        return dstv_name(profil).kod != QLatin1String("?");
    } catch (const std::exception&) {
        return false;
    }
}

// ---------------------------------------------------------------------------
// Section lookup: the one reading of a designation, after the user's
// substitution.

std::optional<Rez> prierez_aj_t(const std::optional<QString>& profil) {
    return profiles::prierez::prierez(zamena(profil.value_or(QString())));
}

std::optional<Rez> prierez(const std::optional<QString>& profil) {
    // A tee is read by the Tekla reader alone (prierez_aj_t): for every
    // other reader its reason names it.
    std::optional<Rez> r = prierez_aj_t(profil);
    if (r && r->kod == u"T") return std::nullopt;
    return r;
}

std::optional<Rez> prierez(const std::optional<QString>& profil, const profiles::prierez::Uvedene& uvedene) {
    // This overload does not go through prierez_aj_t, so it has to apply the substitution and
    // refuse a tee itself.
    const profiles::prierez::Citanie c = profiles::prierez::citaj(zamena(profil.value_or(QString())), uvedene);
    if (!c.prierez || c.prierez->rez.kod == u"T") return std::nullopt;
    return c.prierez->rez;
}

QString dovod_t_profilu(const QString& profil) {
    const std::optional<Rez> r = prierez_aj_t(profil);
    if (!r || r->kod != u"T") return {};
    // The message carries the name the caller passed, even when a substitution turned it into the
    // tee.
    return QStringLiteral("profil ") + profil + QStringLiteral(": T-profil zatiaľ nie je podporovaný — ručne");
}

// ---------------------------------------------------------------------------
// Angle root radius

std::optional<double> polomer_tekla(double a, double b, double t) { return profiles::prierez::polomer_tekla(a, b, t); }

std::optional<UholnikKatalog> katalog_uholnika(double a, double b, double t) {
    return profiles::prierez::katalog_uholnika(a, b, t);
}

std::pair<double, QString> polomer_uholnika(double a, double b, double t) {
    return profiles::prierez::polomer_uholnika(a, b, t);
}

void polomer_podla_zdroja(Vysledok& r) {
    if (r.kod != u"L") return;
    // A record that already has remarks, or whose thickness is zero, keeps its radius.
    if (!r.kontrola.isEmpty() || !(r.tf != 0.0)) return;
    const auto [v, zdroj] = polomer_uholnika(r.h, r.b, r.tf);
    // Only the source of the looked-up radius matters here, not its value: for these two the
    // record gets 1.5 times the thickness to one decimal, so 5 gives 7.5. With another source the
    // radius stays as it was.
    if (zdroj == u"katalog" || zdroj == u"tekla") r.r = base::py::round(1.5 * r.tf, 1);
}

QString poznamka_polomera(const QString& profil) {
    const auto pr = prierez(profil);
    if (!pr || pr->kod != u"L") return {};
    // The section and the name rules must both say angle before a note is made.
    if (dstv_name(zamena(profil)).kod != u"L") return {};
    const auto [r, zdroj] = polomer_uholnika(pr->h, pr->b, pr->tw);
    if (zdroj != u"nahrada_katalog") return {};
    return QStringLiteral("polomer zaoblenia ") + base::py::qfmt_g(r) +
           QStringLiteral(" v hlavičke NC1 je náhrada 1,5·t — uholník ") + pr->nazov +
           QStringLiteral(" nie je v katalógu EN 10056-1 s polomermi (Tekla by písala katalógový r1)");
}

}  // namespace drawing::diery
