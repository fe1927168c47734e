// Profile knowledge of the drawing converter: the standard I and U table,
// the special strips, the user's substitutions, the name rules, the section
// lookup and the angle root radius.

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
#include "profiles/core/profile_tables.hpp"

namespace drawing::diery {

namespace {

QRegularExpression profily_rx(const char* pattern, bool icase = false) {
    QRegularExpression::PatternOptions o = QRegularExpression::UseUnicodePropertiesOption;
    if (icase) o |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(QString::fromUtf8(pattern), o);
}

// re.match: anchored at the start, need not reach the end.
QRegularExpressionMatch zaciatok(const QRegularExpression& re, const QString& s) {
    return re.match(s, 0, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
}

// int() of a run of decimal digits of any script; none beyond 9 significant
// digits (no table size or thread is that large).
std::optional<long long> cele(const QString& digits) {
    if (digits.isEmpty()) return std::nullopt;
    long long v = 0;
    int platne = 0;
    for (const char32_t c : digits.toStdU32String()) {
        const int d = QChar::digitValue(c);
        if (d < 0) return std::nullopt;
        if (v == 0 && d == 0) continue;
        if (++platne > 9) return std::nullopt;
        v = v * 10 + d;
    }
    return v;
}

double num(const QString& g) { return cislo_s_ciarkou(g); }

}  // namespace

// ---------------------------------------------------------------------------

double cislo_s_ciarkou(const QString& s) {
    QString t = s;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto v = base::py::parse_finite(t);
    if (!v) throw base::ValueError(QStringLiteral("could not convert string to float: %1").arg(base::py::repr(t)));
    return *v;
}

// ---------------------------------------------------------------------------
// Standard I and U table

const Tab& TAB() {
    static const Tab tab = [] {
        Tab t;
        auto& ipe = t[QStringLiteral("IPE")];
        const std::pair<int, Riadok> IPE[] = {
            {80, {80, 46, 3.8, 5.2, 5}},       {100, {100, 55, 4.1, 5.7, 7}},    {120, {120, 64, 4.4, 6.3, 7}},
            {140, {140, 73, 4.7, 6.9, 7}},     {160, {160, 82, 5.0, 7.4, 9}},    {180, {180, 91, 5.3, 8.0, 9}},
            {200, {200, 100, 5.6, 8.5, 12}},   {220, {220, 110, 5.9, 9.2, 12}},  {240, {240, 120, 6.2, 9.8, 15}},
            {270, {270, 135, 6.6, 10.2, 15}},  {300, {300, 150, 7.1, 10.7, 15}}, {330, {330, 160, 7.5, 11.5, 18}},
            {360, {360, 170, 8.0, 12.7, 18}},  {400, {400, 180, 8.6, 13.5, 21}}, {450, {450, 190, 9.4, 14.6, 21}},
            {500, {500, 200, 10.2, 16.0, 21}}, {550, {550, 210, 11.1, 17.2, 24}}, {600, {600, 220, 12.0, 19.0, 24}},
        };
        for (const auto& [k, v] : IPE) ipe[k] = v;
        auto& hea = t[QStringLiteral("HEA")];
        const std::pair<int, Riadok> HEA[] = {
            {100, {96, 100, 5, 8, 12}},       {120, {114, 120, 5, 8, 12}},      {140, {133, 140, 5.5, 8.5, 12}},
            {160, {152, 160, 6, 9, 15}},      {180, {171, 180, 6, 9.5, 15}},    {200, {190, 200, 6.5, 10, 18}},
            {220, {210, 220, 7, 11, 18}},     {240, {230, 240, 7.5, 12, 21}},   {260, {250, 260, 7.5, 12.5, 24}},
            {280, {270, 280, 8, 13, 24}},     {300, {290, 300, 8.5, 14, 27}},   {320, {310, 300, 9, 15.5, 27}},
            {340, {330, 300, 9.5, 16.5, 27}}, {360, {350, 300, 10, 17.5, 27}},  {400, {390, 300, 11, 19, 27}},
            {450, {440, 300, 11.5, 21, 27}},  {500, {490, 300, 12, 23, 27}},    {550, {540, 300, 12.5, 24, 27}},
            {600, {590, 300, 13, 25, 27}},
        };
        for (const auto& [k, v] : HEA) hea[k] = v;
        auto& heb = t[QStringLiteral("HEB")];
        const std::pair<int, Riadok> HEB[] = {
            {100, {100, 100, 6, 10, 12}},     {120, {120, 120, 6.5, 11, 12}},   {140, {140, 140, 7, 12, 12}},
            {160, {160, 160, 8, 13, 15}},     {180, {180, 180, 8.5, 14, 15}},   {200, {200, 200, 9, 15, 18}},
            {220, {220, 220, 9.5, 16, 18}},   {240, {240, 240, 10, 17, 21}},    {260, {260, 260, 10, 17.5, 24}},
            {280, {280, 280, 10.5, 18, 24}},  {300, {300, 300, 11, 19, 27}},    {320, {320, 300, 11.5, 20.5, 27}},
            {340, {340, 300, 12, 21.5, 27}},  {360, {360, 300, 12.5, 22.5, 27}}, {400, {400, 300, 13.5, 24, 27}},
            {450, {450, 300, 14, 26, 27}},    {500, {500, 300, 14.5, 28, 27}},  {550, {550, 300, 15, 29, 27}},
            {600, {600, 300, 15.5, 30, 27}},
        };
        for (const auto& [k, v] : HEB) heb[k] = v;
        auto& hem = t[QStringLiteral("HEM")];
        const std::pair<int, Riadok> HEM[] = {
            {100, {120, 106, 12, 20, 12}},    {120, {140, 126, 12.5, 21, 12}},  {140, {160, 146, 13, 22, 12}},
            {160, {180, 166, 14, 23, 15}},    {180, {200, 186, 14.5, 24, 15}},  {200, {220, 206, 15, 25, 18}},
            {220, {240, 226, 15.5, 26, 18}},  {240, {270, 248, 18, 32, 21}},    {260, {290, 268, 18, 32.5, 24}},
            {280, {310, 288, 18.5, 33, 24}},  {300, {340, 310, 21, 39, 27}},    {320, {359, 309, 21, 40, 27}},
            {340, {377, 309, 21, 40, 27}},    {360, {395, 308, 21, 40, 27}},    {400, {432, 307, 21, 40, 27}},
        };
        for (const auto& [k, v] : HEM) hem[k] = v;
        auto& upn = t[QStringLiteral("UPN")];
        const std::pair<int, Riadok> UPN[] = {
            {80, {80, 45, 6, 8, 8}},          {100, {100, 50, 6, 8.5, 8.5}},    {120, {120, 55, 7, 9, 9}},
            {140, {140, 60, 7, 10, 10}},      {160, {160, 65, 7.5, 10.5, 10.5}}, {180, {180, 70, 8, 11, 11}},
            {200, {200, 75, 8.5, 11.5, 11.5}}, {220, {220, 80, 9, 12.5, 12.5}}, {240, {240, 85, 9.5, 13, 13}},
            {260, {260, 90, 10, 14, 14}},     {280, {280, 95, 10, 15, 15}},     {300, {300, 100, 10, 16, 16}},
        };
        for (const auto& [k, v] : UPN) upn[k] = v;
        auto& upe = t[QStringLiteral("UPE")];
        const std::pair<int, Riadok> UPE[] = {
            {80, {80, 50, 4, 7, 10}},         {100, {100, 55, 4.5, 7.5, 10}},   {120, {120, 60, 5, 8, 12}},
            {140, {140, 65, 5, 9, 12}},       {160, {160, 70, 5.5, 9.5, 12}},   {180, {180, 75, 5.5, 10.5, 12}},
            {200, {200, 80, 6, 11, 13}},      {220, {220, 85, 6.5, 12, 13}},    {240, {240, 90, 7, 12.5, 15}},
            {270, {270, 95, 7.5, 13.5, 15}},  {300, {300, 100, 9.5, 15, 15}},
        };
        for (const auto& [k, v] : UPE) upe[k] = v;
        return t;
    }();
    return tab;
}

std::optional<Riadok> _tab(const QString& name) {
    static const QRegularExpression re = profily_rx("^(IPE|HEA|HEB|HEM|UPN|UPE)(\\d+)$");
    const auto m = re.match(name);
    if (!m.hasMatch()) return std::nullopt;
    const auto n = cele(m.captured(2));
    if (!n) return std::nullopt;
    const auto s = TAB().find(m.captured(1));
    if (s == TAB().end()) return std::nullopt;
    const auto r = s->second.find(static_cast<int>(*n));
    if (r == s->second.end()) return std::nullopt;
    return r->second;
}

QString plochy_profilu(const QString& code) {
    if (code == u"I" || code == u"U") return QStringLiteral("vou");
    if (code == u"L") return QStringLiteral("vu");
    if (code == u"M") return QStringLiteral("vouh");
    if (code == u"B" || code == u"RO" || code == u"RU") return QStringLiteral("v");
    return QStringLiteral("vou");
}

// ---------------------------------------------------------------------------
// Special strips

const base::OrderedMap<QString, KatalogPolozka>& TEKLA_KATALOG() {
    static const base::OrderedMap<QString, KatalogPolozka> kat = [] {
        using P = std::vector<KatalogBod>;
        auto obd = [](double y0, double y1, double a0 = 0.0, double a2 = 0.0) {
            return P{{0, y0, a0}, {1, y0, 0.0}, {1, y1, a2}, {0, y1, 0.0}};
        };
        base::OrderedMap<QString, KatalogPolozka> k;
        KatalogPolozka lsp35{QStringLiteral("I"), 36.0, 35.0, 1.0, 1.0, 1.601, {}};
        lsp35.ak = {{"v", obd(34.0, 36.0)}, {"o", obd(8.0, 27.0, 26.57, 26.57)}, {"u", obd(33.0, 35.0)},
                    {"u", obd(0.0, 2.0)}};
        k.insert_or_assign(QStringLiteral("LSP35"), lsp35);
        KatalogPolozka lsp25{QStringLiteral("SO"), 25.0, 41.0, 0.0, 0.0, 1.627, {}};
        lsp25.ak = {{"v", obd(23.0, 25.0)}, {"v", obd(0.0, 2.0)}, {"o", obd(3.38, 41.0)}, {"u", obd(3.38, 41.0)},
                    {"h", obd(6.35, 18.65)}};
        k.insert_or_assign(QStringLiteral("LSP25"), lsp25);
        KatalogPolozka okopp{QStringLiteral("SO"), 31.0, 144.0, 0.0, 0.0, 3.774, {}};
        okopp.ak = {{"v", obd(28.58, 30.68)}, {"o", obd(141.99, 144.0)}, {"o", obd(41.99, 102.0)},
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

const KatalogPolozka* katalog(const std::optional<QString>& profil) {
    static const QRegularExpression re = profily_rx("[\\s_]+");
    QString k = base::py::upper(profil.value_or(QString()));
    k.remove(re);
    return TEKLA_KATALOG().get(k);
}

// ---------------------------------------------------------------------------
// User substitutions

namespace {
std::mutex& zameny_mutex() {
    static std::mutex m;
    return m;
}
std::unordered_map<QString, QString>& zameny() {
    static std::unordered_map<QString, QString> z;
    return z;
}
}  // namespace

QString kluc_zameny(const std::optional<QString>& profil) {
    static const QRegularExpression re = profily_rx("\\s+");
    QString s = base::py::strip(profil.value_or(QString()));
    s.replace(re, QStringLiteral(" "));
    return base::py::upper(s);
}

QString zamena(const QString& profil) {
    std::lock_guard lock(zameny_mutex());
    if (zameny().empty()) return profil;
    const auto it = zameny().find(kluc_zameny(profil));
    return it == zameny().end() ? profil : it->second;
}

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

int porovnaj_cisla(const QString& a, const QString& b) {
    int i = 0, j = 0;
    while (i < a.size() - 1 && a[i] == u'0') ++i;
    while (j < b.size() - 1 && b[j] == u'0') ++j;
    const qsizetype la = a.size() - i, lb = b.size() - j;
    if (la != lb) return la < lb ? -1 : 1;
    for (; i < a.size(); ++i, ++j)
        if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
    return 0;
}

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
        for (const char32_t c : m.captured().toStdU32String()) d.append(QChar(u'0' + QChar::digitValue(c)));
        k.kusy.push_back(d);
        pos = m.capturedEnd();
    }
    k.kusy.push_back(n.mid(pos));
    return k;
}

bool pred(const KlucMena& a, const KlucMena& b) {
    if (const int c = base::py::cp_compare(a.vedenie, b.vedenie)) return c < 0;
    const size_t n = std::min(a.kusy.size(), b.kusy.size());
    for (size_t i = 0; i < n; ++i) {
        const int c = (i % 2) ? porovnaj_cisla(a.kusy[i], b.kusy[i]) : base::py::cp_compare(a.kusy[i], b.kusy[i]);
        if (c) return c < 0;
    }
    return a.kusy.size() < b.kusy.size();
}

}  // namespace

QStringList katalog_mien() {
    std::set<QString> mena;
    for (const auto& [seria, velkosti] : TAB())
        for (const auto& v : velkosti) mena.insert(seria + QString::number(v.first));
    for (const auto& r : profiles::katalog::FREECAD) mena.insert(QString::fromUtf8(r.kluc));
    for (const auto& r : profiles::katalog::UPN_DALSIE) mena.insert(QStringLiteral("UPN") + QString::number(r.kluc));
    for (const QString& k : profiles::katalog::kanaly_mena()) mena.insert(k);
    std::vector<std::pair<KlucMena, QString>> s;
    s.reserve(mena.size());
    for (const QString& m : mena) s.emplace_back(kluc_mena(m), m);
    std::stable_sort(s.begin(), s.end(), [](const auto& a, const auto& b) { return pred(a.first, b.first); });
    QStringList out;
    out.reserve(static_cast<qsizetype>(s.size()));
    for (const auto& e : s) out << e.second;
    return out;
}

// ---------------------------------------------------------------------------
// Name rules

Meno _dstv_name_en(const QString& profil) {
    QString p = base::py::upper(profil);
    p.remove(QLatin1Char(' '));
    static const QRegularExpression c1 = profily_rx("^[IU]-(?:STAHL|STEEL)");
    static const QRegularExpression c2 = profily_rx("^L-(?:STAHL|STEEL)");
    static const QRegularExpression c3 = profily_rx("^([LU])-PROFILE?(?=\\d)");
    static const QRegularExpression c4 = profily_rx("^[IU]-PROFILE?(?=[A-Z])");
    p.replace(c1, QString());
    p.replace(c2, QStringLiteral("L"));
    p.replace(c3, QStringLiteral("\\1"));
    p.replace(c4, QString());

    static const QRegularExpression r1 = profily_rx("^IPB([LV]?)(\\d+)$");
    static const QRegularExpression r2 = profily_rx("^(IPE|HEA|HEB|HEM)(\\d+)$");
    static const QRegularExpression r3 = profily_rx("^(?:U|UPN|UNP)(\\d+)$");
    static const QRegularExpression r4 = profily_rx("^UPE(\\d+)$");
    static const QRegularExpression r5 = profily_rx("^U(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r6 =
        profily_rx("^L(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)(?:[X*/](\\d+(?:[.,]\\d+)?))?$");
    static const QRegularExpression r7 = profily_rx("^(\\d+(?:[.,]\\d+)?)[X*](\\d+(?:[.,]\\d+)?)[X*](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r8 = profily_rx("^FLAT(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r9 = profily_rx("^PLT(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    // Flats and hollow sections end with their last figure: text may follow
    // ("SHS 100x5 EN 10210"), one figure more may not ("FL60x8x700").
    static const QRegularExpression r10 =
        profily_rx("^(?:FL|FLA|FLACH)(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)(?![X*/.,]?\\d)");
    static const QRegularExpression r11 =
        profily_rx("^(?:BL|PL)(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r12 = profily_rx("^(?:BL|PL)(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r13 = profily_rx(
        "^(?:HQ|SHS|RHS|QRO|FRQ|RRW|RRK)(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)(?:[X*/](\\d+(?:[.,]\\d+)?))?(?![X*/.,]?\\d)");
    static const QRegularExpression r14 =
        profily_rx("^(?:ROHR|RO|CFCHS|CHS|TUBE|TR)(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r15 =
        profily_rx("^(?:ROHR|RO|CHS|TUBE|PIPE)?(?:Ø|⌀|%%C)(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r16 =
        profily_rx("^TUBE-?R-?(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r17 = profily_rx("^BENDED_L(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r18 = profily_rx("^UPF-?(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r19 = profily_rx("^(?:TF-?|_)?M(\\d+)$|^THREADBAR[_-]?(\\d+)$");
    static const QRegularExpression r20 = profily_rx("^(?:RD|RND|D|R)(\\d+(?:[.,]\\d+)?)$");
    const QString x = QStringLiteral("x");
    QRegularExpressionMatch m;

    if ((m = zaciatok(r1, p)).hasMatch()) {
        const QString g = m.captured(1);
        const QString s = g.isEmpty() ? QStringLiteral("HEB") : g == u"L" ? QStringLiteral("HEA") : QStringLiteral("HEM");
        return {s + m.captured(2), QStringLiteral("I")};
    }
    if ((m = zaciatok(r2, p)).hasMatch()) return {m.captured(1) + m.captured(2), QStringLiteral("I")};
    if ((m = zaciatok(r3, p)).hasMatch()) return {QStringLiteral("UPN") + m.captured(1), QStringLiteral("U")};
    if ((m = zaciatok(r4, p)).hasMatch()) return {QStringLiteral("UPE") + m.captured(1), QStringLiteral("U")};
    if ((m = zaciatok(r5, p)).hasMatch())
        return {QStringLiteral("U") + m.captured(1) + x + m.captured(2) + x + m.captured(3), QStringLiteral("U")};
    if ((m = zaciatok(r6, p)).hasMatch()) {
        QString n = QStringLiteral("L") + m.captured(1) + x + m.captured(2);
        if (m.capturedStart(3) >= 0) n += x + m.captured(3);
        return {n, QStringLiteral("L")};
    }
    if ((m = zaciatok(r7, p)).hasMatch()) {
        const double a = num(m.captured(1)), b = num(m.captured(2)), t = num(m.captured(3));
        if (t <= 0.25 * std::min(a, b)) {
            if (a == b) return {QStringLiteral("SHS") + m.captured(1) + x + m.captured(3), QStringLiteral("M")};
            return {QStringLiteral("L") + m.captured(1) + x + m.captured(2) + x + m.captured(3), QStringLiteral("L")};
        }
    }
    if ((m = zaciatok(r8, p)).hasMatch()) return {QStringLiteral("FLAT") + m.captured(1) + QStringLiteral("*") + m.captured(2), QStringLiteral("B")};
    if ((m = zaciatok(r9, p)).hasMatch()) return {QStringLiteral("PLT") + m.captured(1) + QStringLiteral("*") + m.captured(2), QStringLiteral("B")};
    if ((m = zaciatok(r10, p)).hasMatch()) return {QStringLiteral("FL") + m.captured(1) + x + m.captured(2), QStringLiteral("B")};
    if ((m = zaciatok(r11, p)).hasMatch()) return {QStringLiteral("PL") + m.captured(1) + x + m.captured(2), QStringLiteral("B")};
    if ((m = zaciatok(r12, p)).hasMatch()) return {QStringLiteral("PL") + m.captured(1) + x + m.captured(2), QStringLiteral("B")};
    if ((m = zaciatok(r13, p)).hasMatch()) {
        QString a, b, t;
        if (m.capturedStart(3) >= 0) {
            a = m.captured(1), b = m.captured(2), t = m.captured(3);
        } else {
            a = b = m.captured(1), t = m.captured(2);
        }
        if (num(a) == num(b)) return {QStringLiteral("SHS") + a + x + t, QStringLiteral("M")};
        return {QStringLiteral("RHS") + a + x + b + x + t, QStringLiteral("M")};
    }
    if ((m = zaciatok(r14, p)).hasMatch()) return {QStringLiteral("CHS") + m.captured(1) + x + m.captured(2), QStringLiteral("RO")};
    if ((m = zaciatok(r15, p)).hasMatch() && num(m.captured(2)) <= 0.25 * num(m.captured(1)))
        return {QStringLiteral("CHS") + m.captured(1) + x + m.captured(2), QStringLiteral("RO")};
    if (zaciatok(r16, p).hasMatch()) return {p, QStringLiteral("M")};
    if (zaciatok(r17, p).hasMatch()) return {p, QStringLiteral("L")};
    if (zaciatok(r18, p).hasMatch()) return {p, QStringLiteral("U")};
    if ((m = zaciatok(r19, p)).hasMatch()) {
        const QString g = m.capturedStart(1) >= 0 ? m.captured(1) : m.captured(2);
        const auto n = cele(g);
        if (n && *n <= 100) return {p, QStringLiteral("RU")};
    }
    if ((m = zaciatok(r20, p)).hasMatch() && num(m.captured(1)) <= 100) return {QStringLiteral("RD") + m.captured(1), QStringLiteral("RU")};
    return {p, QStringLiteral("?")};
}

Meno dstv_name(const QString& profil) {
    const QString p = zamena(profil);
    Meno m = _dstv_name_en(p);
    if (m.kod != u"?") return m;
    if (const auto k = profiles::katalog::najdi(p, &TAB())) return {k->nazov, k->kod};
    return m;
}

// ---------------------------------------------------------------------------
// Section lookup

std::optional<Rez> prierez(const std::optional<QString>& profil_in) {
    QString profil = zamena(profil_in.value_or(QString()));
    static const QRegularExpression dutina = profily_rx(
        "^\\s*(?:\\d+\\s+)?(RRO|QRO|JAKL|JEKL|TRCTV|TROBD|TR\\.?\\s*JAKL)\\s*(?:\\([A-Z]+\\))?\\s*(\\d+(?:[.,]\\d+)?)"
        "\\s*[*xX×]\\s*(\\d+(?:[.,]\\d+)?)\\s*[*xX×]\\s*(\\d+(?:[.,]\\d+)?)\\s*$");
    // Plates are matched in any letter case: "pl 10x500x200" is the same
    // plate as "PL 10x500x200".
    static const QRegularExpression plech = profily_rx(
        "^\\s*(PL|BL)\\s*(\\d+(?:[.,]\\d+)?)\\s*[*xX×]\\s*(\\d+(?:[.,]\\d+)?)\\s*[*xX×]\\s*(\\d+(?:[.,]\\d+)?)\\s*$", true);
    auto bodka = [](QString s) { return s.replace(QLatin1Char(','), QLatin1Char('.')); };
    if (const auto m = zaciatok(dutina, base::py::upper(profil)); m.hasMatch()) {
        const QString a = bodka(m.captured(2)), b = bodka(m.captured(3)), t = bodka(m.captured(4));
        profil = (num(a) == num(b) ? QStringLiteral("SHS") : QStringLiteral("RHS")) + a + QStringLiteral("x") + b + QStringLiteral("x") + t;
    }
    if (const auto m = zaciatok(plech, profil); m.hasMatch()) {
        const QString a = bodka(m.captured(2)), b = bodka(m.captured(3)), t = bodka(m.captured(4));
        profil = QStringLiteral("PL") + a + QStringLiteral("*") + (num(t) < num(b) ? t : b);
    }
    const Meno nm = _dstv_name_en(profil);
    const QString& name = nm.nazov;
    const QString& code = nm.kod;
    if (code == u"?") return profiles::katalog::najdi(profil, &TAB());
    if (code == u"U") {
        static const QRegularExpression ohnuty = profily_rx("^U(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)$");
        if (const auto m = zaciatok(ohnuty, bodka(name)); m.hasMatch()) {
            const double h = num(m.captured(1)), b = num(m.captured(2)), t = num(m.captured(3));
            return Rez{name, code, h, b, t, t, base::py::round(1.5 * t, 1)};
        }
    }
    static const QRegularExpression cislo = profily_rx("\\d+(?:[.,]\\d+)?");
    auto cisla = [&] {
        std::vector<double> v;
        auto it = cislo.globalMatch(name);
        while (it.hasNext()) v.push_back(cislo_s_ciarkou(it.next().captured()));
        return v;
    };
    if (code == u"U" && name.startsWith(u"UPF")) {
        const auto n = cisla();
        if (n.size() < 3) return std::nullopt;
        return Rez{name, code, n[0], n[1], n[2], n[2], 0.0};
    }
    if (code == u"I" || code == u"U") {
        if (const auto r = _tab(name)) return Rez{name, code, (*r)[0], (*r)[1], (*r)[2], (*r)[3], (*r)[4]};
        return profiles::katalog::najdi(profil, &TAB());
    }
    const auto n = cisla();
    if (code == u"L") {
        if (n.size() < 2) return std::nullopt;
        double a, b, t;
        if (n.size() == 2) {
            a = b = n[0], t = n[1];
            if (t > a / 3) return std::nullopt;
        } else {
            a = n[0], b = n[1], t = n[2];
        }
        if (name.startsWith(u"BENDED_L")) return Rez{name, code, a, b, t, t, base::py::round(1.5 * t, 1)};
        return Rez{name, code, a, b, t, t, polomer_uholnika(a, b, t).first};
    }
    if (code == u"B") {
        if (n.size() < 2) return std::nullopt;
        const bool fl = name.startsWith(u"FL") && !name.startsWith(u"FLAT");
        const double w = fl ? n[0] : n[1], t = fl ? n[1] : n[0];
        return Rez{name, code, w, t, t, t, 0.0};
    }
    if (code == u"M") {
        if (n.size() < 2) return std::nullopt;
        double a, b, t;
        if (n.size() == 2) a = b = n[0], t = n[1];
        else a = n[0], b = n[1], t = n[2];
        const double r = profil.contains(u"10210") ? base::py::round(1.5 * t, 1) : base::py::round(2.0 * t, 1);
        return Rez{name, code, a, b, t, t, r};
    }
    if (code == u"RO") {
        if (n.size() < 2) return std::nullopt;
        return Rez{name, code, n[0], n[0], n[1], n[1], 0.0};
    }
    if (code == u"RU") {
        if (n.empty()) return std::nullopt;
        return Rez{name, code, n[0], n[0], 0.0, 0.0, base::py::round(n[0] / 2.0, 2)};
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Angle root radius

std::optional<double> polomer_tekla(double a, double b, double t) {
    if (!(a > 0) || !(b > 0) || !(t > 0)) return std::nullopt;
    struct R {
        double a, b, t, r;
    };
    static constexpr R TEKLA_POLOMER[] = {
        {75, 75, 7, 10}, {75, 75, 8, 10}, {60, 30, 6, 6}, {30, 30, 2, 5}, {150, 75, 9, 10.5}};
    const double k0 = base::py::round(std::max(a, b), 1), k1 = base::py::round(std::min(a, b), 1),
                 k2 = base::py::round(t, 1);
    for (const R& r : TEKLA_POLOMER)
        if (r.a == k0 && r.b == k1 && r.t == k2) return r.r;
    return std::nullopt;
}

std::optional<UholnikKatalog> katalog_uholnika(double a, double b, double t) {
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(t)) return std::nullopt;
    auto g = [](double v) { return base::py::qfmt_g(v); };
    const profiles::core::Profil* p = nullptr;
    for (const QString& n : {QStringLiteral("L") + g(a) + QStringLiteral("x") + g(b) + QStringLiteral("x") + g(t), QStringLiteral("L") + g(b) + QStringLiteral("x") + g(a) + QStringLiteral("x") + g(t)}) {
        p = profiles::core::najdi(n);
        if (p && p->series == u"L") break;
        p = nullptr;
    }
    if (!p) return std::nullopt;
    UholnikKatalog k{p->r1, p->r2, std::nullopt};
    // Corrections of the table's radii, matched on the sizes as the
    // designation writes them, so that the noise of a conversion
    // (60.0000001) finds the same row as 60.
    const QString k0 = g(std::max(a, b)), k1 = g(std::min(a, b)), kt = g(t);
    if (k0 == u"60" && k1 == u"30" && (kt == u"5" || kt == u"7")) k.r1 = 6.0, k.r2 = 3.0;
    if (p->A_cm2 && *p->A_cm2 != 0.0) k.plocha = *p->A_cm2 * 100.0;
    return k;
}

std::pair<double, QString> polomer_uholnika(double a, double b, double t) {
    // The memo: the 4096 triples used last; -0.0 and 0.0 are one key.
    using Kluc = std::array<double, 3>;
    struct Memo {
        std::mutex m;
        std::list<std::pair<Kluc, std::pair<double, QString>>> poradie;
        std::map<Kluc, decltype(poradie)::iterator> index;
    };
    static Memo memo;
    const Kluc k{a + 0.0, b + 0.0, t + 0.0};
    const bool cislo = std::isfinite(a) && std::isfinite(b) && std::isfinite(t);  // NaN makes no map key
    if (cislo) {
        std::lock_guard lock(memo.m);
        if (const auto it = memo.index.find(k); it != memo.index.end()) {
            memo.poradie.splice(memo.poradie.begin(), memo.poradie, it->second);
            return it->second->second;
        }
    }
    std::pair<double, QString> ans;
    if (const auto x = polomer_tekla(a, b, t)) {
        ans = {*x, QStringLiteral("tekla")};
    } else {
        const auto row = katalog_uholnika(a, b, t);
        if (row && row->r1 && *row->r1 != 0.0) ans = {*row->r1, QStringLiteral("katalog")};
        else ans = {base::py::round(1.5 * t, 1), row ? QStringLiteral("nahrada_katalog") : QStringLiteral("nahrada")};
    }
    if (cislo) {
        std::lock_guard lock(memo.m);
        if (!memo.index.count(k)) {
            memo.poradie.emplace_front(k, ans);
            memo.index[k] = memo.poradie.begin();
            if (memo.poradie.size() > 4096) {
                memo.index.erase(memo.poradie.back().first);
                memo.poradie.pop_back();
            }
        }
    }
    return ans;
}

void polomer_podla_zdroja(Vysledok& r) {
    if (r.kod != u"L") return;
    if (!r.kontrola.isEmpty() || !(r.tf != 0.0)) return;
    const auto [v, zdroj] = polomer_uholnika(r.h, r.b, r.tf);
    if (zdroj == u"katalog" || zdroj == u"tekla") r.r = base::py::round(1.5 * r.tf, 1);
}

QString poznamka_polomera(const QString& profil) {
    const auto pr = prierez(profil);
    if (!pr || pr->kod != u"L") return {};
    if (dstv_name(zamena(profil)).kod != u"L") return {};
    const auto [r, zdroj] = polomer_uholnika(pr->h, pr->b, pr->tw);
    if (zdroj != u"nahrada_katalog") return {};
    return QStringLiteral("polomer zaoblenia ") + base::py::qfmt_g(r) +
           QStringLiteral(" v hlavičke NC1 je náhrada 1,5·t — uholník ") + pr->nazov +
           QStringLiteral(" nie je v katalógu EN 10056-1 s polomermi (Tekla by písala katalógový r1)");
}

}  // namespace drawing::diery
