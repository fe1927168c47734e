#include "profiles/prierez/prierez.hpp"

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <mutex>

#include <QChar>
#include <QRegularExpression>
#include <QStringList>

#include "base/errors.hpp"
#include "base/figury.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "profiles/core/profile_family.hpp"
#include "profiles/core/text_util.hpp"
#include "profiles/prierez/plech.hpp"
#include "profiles/svet/svet.hpp"
#include "profiles/core/hustota.hpp"

namespace profiles::prierez {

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

// A figure of a designation written with a decimal comma or point; a figure
// too large to have a value is an error, as it is for the rules' callers.
double num(const QString& g) {
    if (const std::optional<double> v = core::detail::f(g)) return *v;
    throw base::ValueError(QStringLiteral("could not convert string to float: ") + base::py::repr(g));
}

// An angle "L a x b x t" whose legs are 12 or less: inches (L8X8X1 is the
// AISC angle of 8 in legs), never an angle of millimetres, none of which is
// that small.
bool palcovy_uholnik(const QRegularExpressionMatch& m) {
    const std::optional<double> a = core::detail::palce(m.captured(1)), b = core::detail::palce(m.captured(2));
    return a && b && std::max(*a, *b) <= 12;
}

// A designation as the rules read it: fractions written with their own
// signs ("L3½X3½X¼") as ASCII fractions, and the angle sign before the
// sizes ("∠100x100x10", "∠ 75x75x8", "∟100x100x10") as the angle's letter.
QString ascii(const QString& text) {
    static const QRegularExpression znak = profily_rx("^\\s*[∠∟]\\s*(?=\\d)");
    QString t = core::detail::zlomky_ascii(text);
    t.replace(znak, QStringLiteral("L"));
    return t;
}

}  // namespace

bool holy_trojica(const QString& text) {
    static const QRegularExpression re =
        profily_rx("^\\s*\\d+(?:[.,]\\d+)?\\s*[xX×*]\\s*\\d+(?:[.,]\\d+)?\\s*[xX×*]\\s*\\d+(?:[.,]\\d+)?\\s*$");
    return re.match(text).hasMatch();
}

// ---------------------------------------------------------------------------
// The European I and U table

const EuTabulka& EU_TABULKA() {
    static const EuTabulka tab = [] {
        EuTabulka t;
        auto& ipe = t[QStringLiteral("IPE")];
        const std::pair<int, RiadokEu> IPE[] = {
            {80, {80, 46, 3.8, 5.2, 5}},       {100, {100, 55, 4.1, 5.7, 7}},     {120, {120, 64, 4.4, 6.3, 7}},
            {140, {140, 73, 4.7, 6.9, 7}},     {160, {160, 82, 5.0, 7.4, 9}},     {180, {180, 91, 5.3, 8.0, 9}},
            {200, {200, 100, 5.6, 8.5, 12}},   {220, {220, 110, 5.9, 9.2, 12}},   {240, {240, 120, 6.2, 9.8, 15}},
            {270, {270, 135, 6.6, 10.2, 15}},  {300, {300, 150, 7.1, 10.7, 15}},  {330, {330, 160, 7.5, 11.5, 18}},
            {360, {360, 170, 8.0, 12.7, 18}},  {400, {400, 180, 8.6, 13.5, 21}},  {450, {450, 190, 9.4, 14.6, 21}},
            {500, {500, 200, 10.2, 16.0, 21}}, {550, {550, 210, 11.1, 17.2, 24}}, {600, {600, 220, 12.0, 19.0, 24}},
        };
        for (const auto& [k, v] : IPE) ipe[k] = v;
        auto& hea = t[QStringLiteral("HEA")];
        const std::pair<int, RiadokEu> HEA[] = {
            {100, {96, 100, 5, 8, 12}},       {120, {114, 120, 5, 8, 12}},     {140, {133, 140, 5.5, 8.5, 12}},
            {160, {152, 160, 6, 9, 15}},      {180, {171, 180, 6, 9.5, 15}},   {200, {190, 200, 6.5, 10, 18}},
            {220, {210, 220, 7, 11, 18}},     {240, {230, 240, 7.5, 12, 21}},  {260, {250, 260, 7.5, 12.5, 24}},
            {280, {270, 280, 8, 13, 24}},     {300, {290, 300, 8.5, 14, 27}},  {320, {310, 300, 9, 15.5, 27}},
            {340, {330, 300, 9.5, 16.5, 27}}, {360, {350, 300, 10, 17.5, 27}}, {400, {390, 300, 11, 19, 27}},
            {450, {440, 300, 11.5, 21, 27}},  {500, {490, 300, 12, 23, 27}},   {550, {540, 300, 12.5, 24, 27}},
            {600, {590, 300, 13, 25, 27}},
        };
        for (const auto& [k, v] : HEA) hea[k] = v;
        auto& heb = t[QStringLiteral("HEB")];
        const std::pair<int, RiadokEu> HEB[] = {
            {100, {100, 100, 6, 10, 12}},    {120, {120, 120, 6.5, 11, 12}},    {140, {140, 140, 7, 12, 12}},
            {160, {160, 160, 8, 13, 15}},    {180, {180, 180, 8.5, 14, 15}},    {200, {200, 200, 9, 15, 18}},
            {220, {220, 220, 9.5, 16, 18}},  {240, {240, 240, 10, 17, 21}},     {260, {260, 260, 10, 17.5, 24}},
            {280, {280, 280, 10.5, 18, 24}}, {300, {300, 300, 11, 19, 27}},     {320, {320, 300, 11.5, 20.5, 27}},
            {340, {340, 300, 12, 21.5, 27}}, {360, {360, 300, 12.5, 22.5, 27}}, {400, {400, 300, 13.5, 24, 27}},
            {450, {450, 300, 14, 26, 27}},   {500, {500, 300, 14.5, 28, 27}},   {550, {550, 300, 15, 29, 27}},
            {600, {600, 300, 15.5, 30, 27}},
        };
        for (const auto& [k, v] : HEB) heb[k] = v;
        auto& hem = t[QStringLiteral("HEM")];
        const std::pair<int, RiadokEu> HEM[] = {
            {100, {120, 106, 12, 20, 12}},   {120, {140, 126, 12.5, 21, 12}}, {140, {160, 146, 13, 22, 12}},
            {160, {180, 166, 14, 23, 15}},   {180, {200, 186, 14.5, 24, 15}}, {200, {220, 206, 15, 25, 18}},
            {220, {240, 226, 15.5, 26, 18}}, {240, {270, 248, 18, 32, 21}},   {260, {290, 268, 18, 32.5, 24}},
            {280, {310, 288, 18.5, 33, 24}}, {300, {340, 310, 21, 39, 27}},   {320, {359, 309, 21, 40, 27}},
            {340, {377, 309, 21, 40, 27}},   {360, {395, 308, 21, 40, 27}},   {400, {432, 307, 21, 40, 27}},
        };
        for (const auto& [k, v] : HEM) hem[k] = v;
        auto& upn = t[QStringLiteral("UPN")];
        const std::pair<int, RiadokEu> UPN[] = {
            {80, {80, 45, 6, 8, 8}},           {100, {100, 50, 6, 8.5, 8.5}},     {120, {120, 55, 7, 9, 9}},
            {140, {140, 60, 7, 10, 10}},       {160, {160, 65, 7.5, 10.5, 10.5}}, {180, {180, 70, 8, 11, 11}},
            {200, {200, 75, 8.5, 11.5, 11.5}}, {220, {220, 80, 9, 12.5, 12.5}},   {240, {240, 85, 9.5, 13, 13}},
            {260, {260, 90, 10, 14, 14}},      {280, {280, 95, 10, 15, 15}},      {300, {300, 100, 10, 16, 16}},
        };
        for (const auto& [k, v] : UPN) upn[k] = v;
        auto& upe = t[QStringLiteral("UPE")];
        const std::pair<int, RiadokEu> UPE[] = {
            {80, {80, 50, 4, 7, 10}},        {100, {100, 55, 4.5, 7.5, 10}}, {120, {120, 60, 5, 8, 12}},
            {140, {140, 65, 5, 9, 12}},      {160, {160, 70, 5.5, 9.5, 12}}, {180, {180, 75, 5.5, 10.5, 12}},
            {200, {200, 80, 6, 11, 13}},     {220, {220, 85, 6.5, 12, 13}},  {240, {240, 90, 7, 12.5, 15}},
            {270, {270, 95, 7.5, 13.5, 15}}, {300, {300, 100, 9.5, 15, 15}},
        };
        for (const auto& [k, v] : UPE) upe[k] = v;
        return t;
    }();
    return tab;
}

std::optional<RiadokEu> eu_riadok(const QString& name) {
    static const QRegularExpression re = profily_rx("^(IPE|HEA|HEB|HEM|UPN|UPE)(\\d+)$");
    const auto m = re.match(name);
    if (!m.hasMatch()) return std::nullopt;
    const auto n = cele(m.captured(2));
    if (!n) return std::nullopt;
    const auto s = EU_TABULKA().find(m.captured(1));
    if (s == EU_TABULKA().end()) return std::nullopt;
    const auto r = s->second.find(static_cast<int>(*n));
    if (r == s->second.end()) return std::nullopt;
    return r->second;
}

// ---------------------------------------------------------------------------
// Name rules

namespace {

// Whether what follows the last figure of a designation read without its
// blanks (`p`, its figures ending at `koniec`) stands apart in the text as
// written: "SHS 100x5 EN 10210" ends its figures before a word of its own,
// "Fl 80x1O" and "Fl 80x1e1" glue a letter to the last figure, which then
// is no figure. The blanks go and a prefix may be replaced, so the rest is
// found by its characters counted from the end.
bool slovo_za(const QString& text, const QString& p, qsizetype koniec) {
    qsizetype zvysok = p.size() - koniec;
    if (zvysok <= 0) return true;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (text[i] == QLatin1Char(' ')) continue;
        if (--zvysok == 0) return i > 0 && text[i - 1].isSpace();
    }
    return false;
}

}  // namespace

Meno pravidla(const QString& profil_in) {
    // "L 3 1/2 x …" is "L 3-1/2 x …": its blanks dropped, 31/2.
    const QString profil = ascii(profil_in);
    if (dve_cisla_vedla_seba(profil)) return {base::py::upper(profil).remove(QLatin1Char(' ')), QStringLiteral("?")};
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
    static const QRegularExpression r5 =
        profily_rx("^U(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r6 =
        profily_rx("^L(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)(?:[X*/](\\d+(?:[.,]\\d+)?))?$");
    // An angle by the letters other catalogues give it: RSA (rolled steel
    // angle) and UKA (a British angle), with its three figures, read only as
    // a row of the angle table (its root radius the row's): such a name of
    // sizes no row holds names no section this reading knows.
    static const QRegularExpression r6a =
        profily_rx("^(?:RSA|UKA)(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r7 =
        profily_rx("^(\\d+(?:[.,]\\d+)?)[X*](\\d+(?:[.,]\\d+)?)[X*](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r8 = profily_rx("^FLAT(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r9 = profily_rx("^PLT(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    // Flats (also by their German words, "Flachstahl 60x8", "FB 60x8") and
    // hollow sections end with their last figure: text may follow ("SHS
    // 100x5 EN 10210"), one figure more may not ("FL60x8x700").
    static const QRegularExpression r10 = profily_rx(
        "^(?:FL|FLT|FLA|FLACH|FLACHST\\.?|FLACHSTAHL|FB)(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)(?![X*/.,]?\\d)");
    static const QRegularExpression r11 =
        profily_rx("^(?:BL|PL)(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r12 = profily_rx("^(?:BL|PL)(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r13 = profily_rx(
        "^(?:HQ|SHS|RHS|QRO|FRQ|RRW|RRK)(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)(?:[X*/](\\d+(?:[.,]\\d+)?))?(?![X*/.,]?\\d)");
    // A rectangular tube by other catalogues' words ("Tube rect. 100x50x5",
    // "TUBO 50x25x2.6"): a hollow section only with both sides and the wall,
    // since a tube of two figures may as well be round.
    static const QRegularExpression r13t = profily_rx(
        "^(?:TUBERECT\\.?|TUBO)(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)(?![X*/.,]?\\d)");
    // Sizes first, the series after them ("100x100x6 SHS", as "305x165x40 UB").
    static const QRegularExpression r13z =
        profily_rx("^(\\d+(?:[.,]\\d+)?)[X*](\\d+(?:[.,]\\d+)?)[X*](\\d+(?:[.,]\\d+)?)(?:SHS|RHS)$");
    static const QRegularExpression r14 =
        profily_rx("^(?:ROHR|RO|CFCHS|CHS|TUBE|TR)(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r15 =
        profily_rx("^(?:ROHR|RO|CHS|TUBE|PIPE)?(?:Ø|⌀|%%C)(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r16 =
        profily_rx("^TUBE-?R-?(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r17 = profily_rx("^BENDED_L(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r18 =
        profily_rx("^UPF-?(\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)[X*/](\\d+(?:[.,]\\d+)?)$");
    static const QRegularExpression r19 = profily_rx("^(?:TF-?|_)?M(\\d+)$|^THREADBAR[_-]?(\\d+)$");
    static const QRegularExpression r20 = profily_rx("^(?:RD|RND|D|R|RUND|RUNDSTAHL)(\\d+(?:[.,]\\d+)?)$");
    const QString x = QStringLiteral("x");
    QRegularExpressionMatch m;
    // Inch figures ("PL1/2X6", "L4X4X1/2"): the slash of a fraction is no
    // separator of two millimetre figures, which every rule below takes it
    // for.
    if (core::detail::ma_palcovy_zlomok(p)) return {p, QStringLiteral("?")};

    if ((m = zaciatok(r1, p)).hasMatch()) {
        const QString g = m.captured(1);
        const QString s = g.isEmpty() ? QStringLiteral("HEB")
                          : g == u"L" ? QStringLiteral("HEA")
                                      : QStringLiteral("HEM");
        return {s + m.captured(2), QStringLiteral("I")};
    }
    if ((m = zaciatok(r2, p)).hasMatch()) return {m.captured(1) + m.captured(2), QStringLiteral("I")};
    if ((m = zaciatok(r3, p)).hasMatch()) return {QStringLiteral("UPN") + m.captured(1), QStringLiteral("U")};
    if ((m = zaciatok(r4, p)).hasMatch()) return {QStringLiteral("UPE") + m.captured(1), QStringLiteral("U")};
    if ((m = zaciatok(r5, p)).hasMatch())
        return {QStringLiteral("U") + m.captured(1) + x + m.captured(2) + x + m.captured(3), QStringLiteral("U")};
    if ((m = zaciatok(r6, p)).hasMatch() && !(m.capturedStart(3) >= 0 && palcovy_uholnik(m))) {
        QString n = QStringLiteral("L") + m.captured(1) + x + m.captured(2);
        if (m.capturedStart(3) >= 0) n += x + m.captured(3);
        return {n, QStringLiteral("L")};
    }
    if ((m = zaciatok(r6a, p)).hasMatch() && !palcovy_uholnik(m) &&
        katalog_uholnika(num(m.captured(1)), num(m.captured(2)), num(m.captured(3))))
        return {QStringLiteral("L") + m.captured(1) + x + m.captured(2) + x + m.captured(3), QStringLiteral("L")};
    // Three bare figures name no shape (an angle's and a hollow section's
    // are written alike): no section, the reason says so.
    if (zaciatok(r7, p).hasMatch()) return {p, QStringLiteral("?")};
    if ((m = zaciatok(r8, p)).hasMatch())
        return {QStringLiteral("FLAT") + m.captured(1) + QStringLiteral("*") + m.captured(2), QStringLiteral("B")};
    if ((m = zaciatok(r9, p)).hasMatch())
        return {QStringLiteral("PLT") + m.captured(1) + QStringLiteral("*") + m.captured(2), QStringLiteral("B")};
    if ((m = zaciatok(r10, p)).hasMatch() && slovo_za(profil, p, m.capturedEnd()))
        return {QStringLiteral("FL") + m.captured(1) + x + m.captured(2), QStringLiteral("B")};
    if ((m = zaciatok(r11, p)).hasMatch())
        return {QStringLiteral("PL") + m.captured(1) + x + m.captured(2), QStringLiteral("B")};
    if ((m = zaciatok(r12, p)).hasMatch())
        return {QStringLiteral("PL") + m.captured(1) + x + m.captured(2), QStringLiteral("B")};
    if ((m = zaciatok(r13, p)).hasMatch() && slovo_za(profil, p, m.capturedEnd())) {
        QString a, b, t;
        if (m.capturedStart(3) >= 0) {
            a = m.captured(1), b = m.captured(2), t = m.captured(3);
        } else {
            a = b = m.captured(1), t = m.captured(2);
        }
        if (num(a) == num(b)) return {QStringLiteral("SHS") + a + x + t, QStringLiteral("M")};
        return {QStringLiteral("RHS") + a + x + b + x + t, QStringLiteral("M")};
    }
    if ((m = zaciatok(r13t, p)).hasMatch() && slovo_za(profil, p, m.capturedEnd())) {
        const QString a = m.captured(1), b = m.captured(2), t = m.captured(3);
        if (num(a) == num(b)) return {QStringLiteral("SHS") + a + x + t, QStringLiteral("M")};
        return {QStringLiteral("RHS") + a + x + b + x + t, QStringLiteral("M")};
    }
    if ((m = zaciatok(r13z, p)).hasMatch()) {
        const QString a = m.captured(1), b = m.captured(2), t = m.captured(3);
        if (num(a) == num(b)) return {QStringLiteral("SHS") + a + x + t, QStringLiteral("M")};
        return {QStringLiteral("RHS") + a + x + b + x + t, QStringLiteral("M")};
    }
    if ((m = zaciatok(r14, p)).hasMatch())
        return {QStringLiteral("CHS") + m.captured(1) + x + m.captured(2), QStringLiteral("RO")};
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
    if ((m = zaciatok(r20, p)).hasMatch() && num(m.captured(1)) <= 100)
        return {QStringLiteral("RD") + m.captured(1), QStringLiteral("RU")};
    return {p, QStringLiteral("?")};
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
    const core::Profil* p = nullptr;
    for (const QString& n : {QStringLiteral("L") + g(a) + QStringLiteral("x") + g(b) + QStringLiteral("x") + g(t),
                             QStringLiteral("L") + g(b) + QStringLiteral("x") + g(a) + QStringLiteral("x") + g(t)}) {
        p = core::najdi(n);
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
        else
            ans = {base::py::round(1.5 * t, 1), row ? QStringLiteral("nahrada_katalog") : QStringLiteral("nahrada")};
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

// The section by the name rules; `katalog` when the rules leave it to the
// NC1 section catalogue (no rule applies, or an I or U section the table does
// not hold). `profil` is the text the rules read, after the rewrites.
struct ZPravidiel {
    std::optional<Rez> rez;
    bool katalog = false;
    QString profil;
};

ZPravidiel z_pravidiel(const QString& profil_in) {
    QString profil = profil_in;
    static const QRegularExpression dutina = profily_rx(
        "^\\s*(?:\\d+\\s+)?(RRO|QRO|JAKL|JEKL|TRCTV|TROBD|TR\\.?\\s*JAKL)\\s*(?:\\([A-Z]+\\))?\\s*(\\d+(?:[.,]\\d+)?)"
        "\\s*[*xX×]\\s*(\\d+(?:[.,]\\d+)?)\\s*[*xX×]\\s*(\\d+(?:[.,]\\d+)?)\\s*$");
    // Plates are matched in any letter case: "pl 10x500x200" is the same
    // plate as "PL 10x500x200".
    static const QRegularExpression plech = profily_rx(
        "^\\s*(PL|BL)\\s*(\\d+(?:[.,]\\d+)?)\\s*[*xX×]\\s*(\\d+(?:[.,]\\d+)?)\\s*[*xX×]\\s*(\\d+(?:[.,]\\d+)?)\\s*$",
        true);
    auto bodka = [](QString s) { return s.replace(QLatin1Char(','), QLatin1Char('.')); };
    if (const auto m = zaciatok(dutina, base::py::upper(profil)); m.hasMatch()) {
        const QString a = bodka(m.captured(2)), b = bodka(m.captured(3)), t = bodka(m.captured(4));
        profil = (num(a) == num(b) ? QStringLiteral("SHS") : QStringLiteral("RHS")) + a + QStringLiteral("x") + b +
                 QStringLiteral("x") + t;
    }
    if (const auto m = zaciatok(plech, profil); m.hasMatch()) {
        const QString a = bodka(m.captured(2)), b = bodka(m.captured(3)), t = bodka(m.captured(4));
        profil = QStringLiteral("PL") + a + QStringLiteral("*") + (num(t) < num(b) ? t : b);
    }
    if (core::detail::ma_palcovy_zlomok(profil)) {
        // A plate of inches, thickness by width ("PL1/2X6", "PL 3/8 x 8");
        // other inch designations are the catalogue's.
        static const QRegularExpression palcovy_plech =
            profily_rx("^\\s*(PL|BL|PLATE)\\s*(\\d[\\d./ -]*?)\\s*[*xX×]\\s*(\\d[\\d./ -]*?)\\s*$", true);
        if (const auto m = palcovy_plech.match(profil); m.hasMatch()) {
            const std::optional<double> t = core::detail::palce(m.captured(2)), w = core::detail::palce(m.captured(3));
            if (t && w && *t > 0 && *t < *w) {
                const double tm = base::py::round(*t * katalog::PALEC, 2), wm = base::py::round(*w * katalog::PALEC, 2);
                return {Rez{katalog::norm(profil), QStringLiteral("B"), wm, tm, tm, tm, 0.0}, false, profil};
            }
        }
        return {std::nullopt, true, profil};
    }
    Meno nm = pravidla(profil);
    // A plate or a flat in another form drafters write ("Blech 10x200x300",
    // "PL10_200", "Fl. 80x10", "PL 10 x 200 mm"): the section table's.
    if (nm.kod == u"?")
        if (const std::optional<Plech> pl = prierez::plech(profil); pl && pl->sirka && !pl->za_pomlckou) {
            const double w = pl->dlzka ? std::min(*pl->sirka, *pl->dlzka) : *pl->sirka;
            Plech rez = *pl;
            rez.sirka = w;
            profil = rez.profil();
            nm = pravidla(profil);
        }
    const QString& name = nm.nazov;
    const QString& code = nm.kod;
    if (code == u"?") return {std::nullopt, true, profil};
    if (code == u"U") {
        static const QRegularExpression ohnuty =
            profily_rx("^U(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)x(\\d+(?:\\.\\d+)?)$");
        if (const auto m = zaciatok(ohnuty, bodka(name)); m.hasMatch()) {
            const double h = num(m.captured(1)), b = num(m.captured(2)), t = num(m.captured(3));
            return {Rez{name, code, h, b, t, t, base::py::round(1.5 * t, 1)}, false, profil};
        }
    }
    static const QRegularExpression cislo = profily_rx("\\d+(?:[.,]\\d+)?");
    auto cisla = [&] {
        std::vector<double> v;
        auto it = cislo.globalMatch(name);
        while (it.hasNext()) v.push_back(num(it.next().captured()));
        return v;
    };
    if (code == u"U" && name.startsWith(u"UPF")) {
        const auto n = cisla();
        if (n.size() < 3) return {};
        return {Rez{name, code, n[0], n[1], n[2], n[2], 0.0}, false, profil};
    }
    if (code == u"I" || code == u"U") {
        if (const auto r = eu_riadok(name))
            return {Rez{name, code, (*r)[0], (*r)[1], (*r)[2], (*r)[3], (*r)[4]}, false, profil};
        return {std::nullopt, true, profil};
    }
    const auto n = cisla();
    // A figure of 0 ("Fl 80x0", "L 50x50x0") is no section.
    if (std::any_of(n.begin(), n.end(), [](double v) { return !(v > 0); })) return {};
    if (code == u"L") {
        if (n.size() < 2) return {};
        double a, b, t;
        if (n.size() == 2) {
            a = b = n[0], t = n[1];
            if (t > a / 3) return {};
        } else {
            a = n[0], b = n[1], t = n[2];
        }
        if (name.startsWith(u"BENDED_L"))
            return {Rez{name, code, a, b, t, t, base::py::round(1.5 * t, 1)}, false, profil};
        return {Rez{name, code, a, b, t, t, polomer_uholnika(a, b, t).first}, false, profil};
    }
    if (code == u"B") {
        if (n.size() < 2) return {};
        const bool fl = name.startsWith(u"FL") && !name.startsWith(u"FLAT");
        double w = fl ? n[0] : n[1], t = fl ? n[1] : n[0];
        // A flat is written either way ("FLAT10*200", "Flat 80x10",
        // "FL20*100" beside "FL100*20"): no flat bar is thicker than it is
        // wide, so its thickness is the smaller figure.
        if ((fl || name.startsWith(u"FLAT")) && t > w) std::swap(t, w);
        return {Rez{name, code, w, t, t, t, 0.0}, false, profil};
    }
    if (code == u"M") {
        if (n.size() < 2) return {};
        double a, b, t;
        if (n.size() == 2) a = b = n[0], t = n[1];
        else
            a = n[0], b = n[1], t = n[2];
        const double r = profil.contains(u"10210") ? base::py::round(1.5 * t, 1) : base::py::round(2.0 * t, 1);
        return {Rez{name, code, a, b, t, t, r}, false, profil};
    }
    if (code == u"RO") {
        if (n.size() < 2) return {};
        return {Rez{name, code, n[0], n[0], n[1], n[1], 0.0}, false, profil};
    }
    if (code == u"RU") {
        if (n.empty()) return {};
        return {Rez{name, code, n[0], n[0], 0.0, 0.0, base::py::round(n[0] / 2.0, 2)}, false, profil};
    }
    return {};
}

// ---------------------------------------------------------------------------
// The reading

namespace {

// The DSTV code of a series of the rolled-section table.
QString kod_serie(const QString& series) {
    // IS 808's special columns (ISSC, height and width equal) are H
    // sections: the channels are ISJC, ISLC, ISMC and ISMCP.
    static const QStringList U = {"UPN", "UPE", "UAP", "ISJC", "ISLC", "ISMC", "ISMCP", "JISC"};
    if (series == QLatin1String("L")) return QStringLiteral("L");
    if (series == QLatin1String("T")) return QStringLiteral("T");
    if (U.contains(series)) return QStringLiteral("U");
    return QStringLiteral("I");
}

bool kladne(const std::optional<double>& v) { return v && std::isfinite(*v) && *v > 0; }

// The NC1 record of a row of the rolled-section table; none when the table
// lacks a figure NC1 needs.
std::optional<Prierez> z_riadku(const core::Profil& p) {
    if (!kladne(p.h) || !kladne(p.b) || !kladne(p.tw) || !kladne(p.tf)) return std::nullopt;
    Prierez out;
    out.rez = Rez{core::kluc(p.designation), kod_serie(p.series), *p.h, *p.b, *p.tw, *p.tf, p.r1.value_or(0.0)};
    if (!kladne(p.r1))
        out.poznamka = QStringLiteral("profil ") + p.designation + QStringLiteral(" (") + p.norma +
                       QStringLiteral("): polomer zaoblenia nie je v tabuľke — v NC1 r = 0");
    out.riadok = &p;
    out.sklonene = core::sklonene_priruby(p);
    if (kladne(p.kg_m)) out.kg_m = p.kg_m;
    if (kladne(p.A_cm2)) out.plocha_cm2 = p.A_cm2;
    return out;
}

// Whether the world table that holds the row slopes its rows' flanges.
bool sklonena_tabulka(const svet::RiadokPtr& r) {
    if (!r) return false;
    try {
        const QString kluc = svet::normalize(r->nazov_kanonicky);
        for (const svet::MetaTabulky& m : svet::TABLE_META)
            if (svet::lookup(QLatin1String(m.nazov), kluc) == r) return m.sklonene_priruby;
    } catch (const std::exception&) {
    }
    return false;
}

// Whether a row has the figures stated: each stated figure within what a
// header or drawing rounds (1.5 mm of height and width, 0.3 mm of a
// thickness, HMOTNOST_UVEDENA_REL of the weight per metre, of either of the
// row's weights).
bool zodpoveda(const core::Profil& p, const Uvedene& u) {
    bool nieco = false;
    auto blizko = [&nieco](const std::optional<double>& riadok, const std::optional<double>& uvedene, double tol) {
        if (!kladne(uvedene)) return true;
        nieco = true;
        if (!kladne(riadok)) return false;
        return std::abs(*riadok - *uvedene) <= tol;
    };
    // A stated weight is either of the row's weights, as a header rounds it.
    const auto hmotnost = [&nieco, &p, &u] {
        if (!kladne(u.kg_m)) return true;
        nieco = true;
        const std::optional<HmotnostProtiRiadku> h =
            hmotnost_proti_riadku(p, *u.kg_m, {VahaRiadku::blizsia, HMOTNOST_UVEDENA_REL});
        return h && h->v_medziach;
    };
    const bool ok = blizko(p.h, u.h, 1.5) && blizko(p.b, u.b, 1.5) && blizko(p.tw, u.tw, 0.3) &&
                    blizko(p.tf, u.tf, 0.3) && hmotnost();
    return ok && nieco;
}

// The rolled-section table's row of a designation: its own key, else the key
// the NC1 catalogue gives its spelling ("I 200" is IPN 200).
const core::Profil* riadok_tabulky(const QString& t) {
    if (const core::Profil* p = core::najdi(t)) return p;
    // A JIS channel written with the channel sign and its four figures
    // ("[200x80x7.5x11", "[ 200x80x7.5x11") is the row "C 200x80x7.5x11".
    static const QRegularExpression znak = profily_rx(
        "^\\s*\\[\\s*(\\d+(?:\\.\\d+)?\\s*[xX×*]\\s*\\d+(?:\\.\\d+)?\\s*[xX×*]\\s*\\d+(?:\\.\\d+)?"
        "\\s*[xX×*]\\s*\\d+(?:\\.\\d+)?)\\s*$");
    if (const auto m = znak.match(t); m.hasMatch())
        if (const core::Profil* p = core::najdi(QStringLiteral("C ") + m.captured(1)); p && p->series == u"JISC")
            return p;
    const QString k = katalog::kluc_tabulky(katalog::norm(t));
    return k.isEmpty() ? nullptr : core::najdi(k);
}

// A published weight per metre of a designation: the rolled-section table's
// row; for a name that carries a nominal mass (or a channel's lb/ft), the
// weight its world table row publishes, else that nominal mass; the world
// catalogue's. A row's published weight comes before the nominal one:
// HP8X36 weighs the 53 kg/m its table gives, not the 36 lb/ft (53.57 kg/m)
// of its name.
std::optional<double> hmotnost(const QString& t, const Rez& rez, const core::Profil* riadok) {
    if (riadok) return kladne(riadok->kg_m) ? riadok->kg_m : std::nullopt;
    // The nominal mass of the name as written, or as the catalogue names the
    // section ("305x165x40 UB" is UB305X165X40), or a channel's lb/ft.
    std::optional<double> n = core::hmotnost_z_oznacenia(t);
    if (!kladne(n)) n = core::hmotnost_z_oznacenia(rez.nazov);
    if (!kladne(n)) n = katalog::hmotnost_kgm(t);
    if (kladne(n)) {
        for (const QString& nazov : {t, rez.nazov})
            if (const svet::RiadokPtr r = svet::riadok_nazvu(nazov); r && kladne(r->hmotnost_kg_m))
                return r->hmotnost_kg_m;
        return n;
    }
    if (const std::optional<svet::Profil> s = katalog::svet_profil(t); s && kladne(s->hmotnost_kg_m))
        return s->hmotnost_kg_m;
    // A row that publishes its area alone (the AS/NZS channels) weighs that
    // area in steel, 7850 kg/m³. (A row that publishes a weight gave it
    // above; an AISC hollow section's area is that of its design wall, not
    // of the wall it weighs.)
    for (const QString& nazov : {t, rez.nazov})
        if (const svet::RiadokPtr r = svet::riadok_nazvu(nazov);
            r && !kladne(r->hmotnost_kg_m) && kladne(r->plocha_cm2))
            return *r->plocha_cm2 * 100 * core::HUSTOTA_KG_MM2_M;
    return std::nullopt;
}

// Whether a world table holds the designation as written as its own row
// (ISA50x50x6 is the IS angle of 4.49 kg/m, which the NC1 catalogue names
// L50x50x6 as EN's angle of 4.47 kg/m is named).
bool vlastny_riadok_sveta(const QString& t) {
    const std::optional<svet::Profil> s = katalog::svet_profil(t);
    return s && s->z_riadku && svet::normalize(s->nazov_kanonicky) == svet::normalize(t);
}

// Whether the catalogue answered from a designation written in inches.
bool palcova(const QString& t, const Rez& r) {
    const QString p = katalog::norm(t);
    if (!(p.startsWith(QLatin1String("HSS")) || p.startsWith(QLatin1String("PIPE")) || p.startsWith(QLatin1Char('L'))))
        return false;
    // The inch rules give the name as written and figures 25.4 times it.
    return r.nazov == p && (r.kod == QLatin1String("L") || r.kod == QLatin1String("M") || r.kod == QLatin1String("RO"));
}

// The rows of a world table a name stands for when it stands for several
// (GB/T 11263's HW200x200), as records of the rolled-section table's form;
// the records live as long as the program (one for each row met, keyed by
// its table's figures).
std::vector<const core::Profil*> rady_sveta(const QString& t) {
    const std::vector<svet::RiadokPtr> rady = katalog::svet_rady_mena(t);
    if (rady.size() < 2) return {};
    static std::mutex m;
    static std::map<QString, core::Profil> zaznamy;
    std::lock_guard lock(m);
    std::vector<const core::Profil*> out;
    for (const svet::RiadokPtr& r : rady) {
        auto g = [](const std::optional<double>& v) { return v ? base::py::qfmt_g(*v) : QStringLiteral("-"); };
        const QString kluc = r->nazov_kanonicky + u'|' + g(r->h) + u'|' + g(r->b) + u'|' + g(r->tw) + u'|' + g(r->tf) +
                             u'|' + g(r->r1) + u'|' + g(r->hmotnost_kg_m);
        auto it = zaznamy.find(kluc);
        if (it == zaznamy.end()) {
            QString seria;
            for (const QChar ch : r->nazov_kanonicky) {
                if (!ch.isLetter()) break;
                seria += ch;
            }
            it = zaznamy
                     .emplace(kluc, core::Profil{seria, r->nazov_kanonicky, QStringLiteral("GB/T 11263"), r->h, r->b,
                                                 r->tw, r->tf, r->r1, r->r2, std::nullopt, r->hmotnost_kg_m})
                     .first;
        }
        out.push_back(&it->second);
    }
    return out;
}

// A designation a world table holds as its own row (an AISC channel, angle
// or hollow section the NC1 catalogue builds from the figures of its name
// with r = 0, an IS angle it names as EN's): the row's figures, which are
// the data's metric columns (L6X6X3/4 is 152 × 152 × 19.1, not the name's
// exact 152.4 and 19.05; MC8X20's flange 77, not another table's 76), and its
// published root radius, where the row's figures are those the name reads.
void riadok_sveta(const QString& t, Prierez& p) {
    // An AISC hollow section written otherwise than its row's name: by its
    // metric designation ("HSS51X51X4.8") or its inch figures in another
    // form ("HSS6X4X1/4" is HSS6X4X.250); its row gives no radius.
    const bool hss = katalog::norm(t).startsWith(QLatin1String("HSS"));
    // A hollow section's row (an HSS, an AISC pipe: Pipe12STD) gives no
    // radius.
    const bool duty = hss || katalog::norm(t).startsWith(QLatin1String("PIPE"));
    svet::RiadokPtr r = svet::riadok_nazvu(t);
    try {
        if (!r && hss) r = svet::hss_metricky(t);
        if (!r && hss)
            if (const std::optional<QString> k = svet::palcovy_kluc(t)) r = svet::riadok_nazvu(*k);
    } catch (const std::exception&) {
        return;  // without the world tables, the name's own figures
    }
    if (!r || !kladne(r->h) || !kladne(r->b) || !kladne(r->tw) || !kladne(r->tf) || (!duty && !kladne(r->r1))) return;
    // An AISC row's figures are the data's metric columns, which round the
    // inch figures of its name: the header takes the data's, however far
    // their rounding lies from the name's (HSS11.75X.250 is 300 mm, not the
    // 298.45 of 11.75 in). Another table's row is the name's where its
    // figures are those the name reads; its figure within its own rounding
    // (three digits) stays the name's, one beyond it is the row's (a
    // channel's 76 of another table for 77).
    bool aisc = false;
    try {
        const QString kluc = svet::normalize(r->nazov_kanonicky);
        for (const svet::MetaTabulky& m : svet::TABLE_META)
            if (QLatin1String(m.nazov).startsWith(QLatin1String("aisc_")) &&
                svet::lookup(QLatin1String(m.nazov), kluc) == r)
                aisc = true;
    } catch (const std::exception&) {
    }
    Rez& z = p.rez;
    if (!aisc && (std::abs(*r->h - z.h) > 1.5 || std::abs(*r->b - z.b) > 1.5 || std::abs(*r->tw - z.tw) > 0.3 ||
                  std::abs(*r->tf - z.tf) > 0.3))
        return;
    const auto figura = [aisc](double meno, double riadok) {
        if (aisc) return riadok;
        double jednotka = 1;
        for (int k = 0; k < 4; ++k, jednotka /= 10)
            if (std::abs(riadok / jednotka - std::round(riadok / jednotka)) < 1e-6) break;
        return std::abs(meno - riadok) <= jednotka / 2 + 1e-9 ? meno : riadok;
    };
    p.sklonene = sklonena_tabulka(r);
    if (kladne(r->plocha_cm2)) p.plocha_cm2 = r->plocha_cm2;
    z.h = figura(z.h, *r->h);
    z.b = figura(z.b, *r->b);
    z.tw = figura(z.tw, *r->tw);
    z.tf = figura(z.tf, *r->tf);
    if (z.r <= 0 && kladne(r->r1)) {
        z.r = *r->r1;
        p.poznamka = QStringLiteral("profil ") + z.nazov +
                     QStringLiteral(": rozmery a polomer zaoblenia podľa riadku ") + r->nazov_kanonicky +
                     QStringLiteral(" tabuľky prierezov");
    }
}

// A designation that a world table holds as the name or an alias of its own
// row, and whose figures no rule reads from it ("C200x17.1", the metric
// name of the AISC channel C8X11.5): that row under its own name, its
// figures, radius and published weight (else its area's in steel). None for
// a tee, which no program converts, or a row without the figures NC1 needs.
std::optional<Prierez> z_riadku_sveta(const QString& t) {
    const QString kluc = svet::normalize(t);
    if (kluc.isEmpty()) return std::nullopt;
    try {
        for (const svet::MetaTabulky& m : svet::TABLE_META) {
            const svet::RiadokPtr r = svet::lookup(QString::fromLatin1(m.nazov), kluc);
            if (!r) continue;
            const QString kod = QString::fromLatin1(m.dstv);
            if (!(kod == u"I" || kod == u"U" || kod == u"L") || !kladne(r->h) || !kladne(r->b) || !kladne(r->tw) ||
                !kladne(r->tf))
                return std::nullopt;
            Prierez p;
            p.rez = Rez{r->nazov_kanonicky, kod, *r->h, *r->b, *r->tw, *r->tf, r->r1.value_or(0.0)};
            p.sklonene = m.sklonene_priruby;
            if (kladne(r->plocha_cm2)) p.plocha_cm2 = r->plocha_cm2;
            if (kladne(r->hmotnost_kg_m)) p.kg_m = r->hmotnost_kg_m;
            else if (kladne(r->plocha_cm2))
                p.kg_m = *r->plocha_cm2 * 100 * core::HUSTOTA_KG_MM2_M;
            return p;
        }
    } catch (const svet::ChybaTabuliek&) {
    }
    return std::nullopt;
}

Citanie citaj_text(const QString& t, const Uvedene& uvedene) {
    Citanie c;
    if (holy_trojica(t)) return c;
    // A name several rows share (of the rolled-section table, or of a world
    // table: GB/T 11263's nominal sizes): the row the stated figures choose,
    // else none, the rows named.
    std::vector<const core::Profil*> rady = core::spolocny_nazov(t);
    if (rady.size() < 2) rady = rady_sveta(t);
    if (rady.size() > 1) {
        std::vector<const core::Profil*> zhodne;
        for (const core::Profil* p : rady)
            if (zodpoveda(*p, uvedene)) zhodne.push_back(p);
        if (zhodne.size() == 1) {
            c.prierez = z_riadku(*zhodne.front());
            if (c.prierez) return c;
        }
        c.kandidati = std::move(rady);
        return c;
    }
    const ZPravidiel zp = z_pravidiel(t);
    const core::Profil* riadok = nullptr;
    if (zp.rez) {
        c.prierez = Prierez{*zp.rez};
    } else if (zp.katalog) {
        // The rolled-section table's row when it holds the section with all
        // its figures: one row gives the figures, the radius and the weight
        // (the NC1 catalogue's non-EN table holds an older edition of some
        // IS 808 sections and no radii). Else the NC1 catalogue, whose
        // world catalogue reads the other national forms.
        riadok = riadok_tabulky(t);
        if (riadok) c.prierez = z_riadku(*riadok);
        if (!c.prierez) {
            riadok = nullptr;
            auto [rez, poznamka] = katalog::najdi_s_poznamkou(zp.profil, &EU_TABULKA());
            if (rez) {
                c.prierez = Prierez{*rez, poznamka};
                c.prierez->palce = palcova(zp.profil, *rez);
            }
        }
    }
    if (!c.prierez) {
        if (zp.katalog) c.prierez = z_riadku_sveta(t);
        return c;
    }
    // The table's row of the designation, or of the name the reading gives
    // it when the row has its figures ("∠100x10" is L100x100x10).
    if (!riadok && !c.prierez->palce) riadok = riadok_tabulky(t);
    if (!riadok && !c.prierez->palce && c.prierez->rez.nazov != t && !vlastny_riadok_sveta(t)) {
        const Rez& r = c.prierez->rez;
        riadok = riadok_tabulky(r.nazov);
        if (riadok && !zodpoveda(*riadok, {r.h, r.b, r.tw, r.tf, std::nullopt})) riadok = nullptr;
    }
    c.prierez->riadok = riadok;
    if (riadok) c.prierez->sklonene = core::sklonene_priruby(*riadok);
    else
        riadok_sveta(t, *c.prierez);
    c.prierez->kg_m = hmotnost(t, c.prierez->rez, riadok);
    return c;
}

}  // namespace

QString bez_akosti(const QString& oznacenie) {
    static const QRegularExpression akost = profily_rx(
        "^(?:S\\d{3}[A-Z0-9]*(?:\\+[A-Z]+)?|ST\\.?\\d{2}(?:-\\d)?|E\\d{3}|1\\.\\d{4}|(?:EN|DIN|ISO|ČSN|CSN|STN|ASTM|BS|NF)"
        "(?:\\d[\\d.-]*)?|LLV|SLV)$",
        true);
    static const QRegularExpression prilepena = profily_rx("^(.*\\d)(S\\d{3}[A-Z0-9]*(?:\\+[A-Z]+)?|LLV|SLV)$", true);
    static const QRegularExpression pomlcka = profily_rx("^[-‐‑–—]+$");
    static const QRegularExpression st = profily_rx("^ST\\.?$", true);
    static const QRegularExpression st_cislo = profily_rx("^\\d{2}(?:-\\d)?$");
    const QString text = base::py::strip(oznacenie);
    const QStringList slova = base::py::split(text);
    for (qsizetype i = 1; i < slova.size(); ++i) {
        // "St 37-2" is one grade in two words.
        const bool st_dve =
            st.match(slova[i]).hasMatch() && i + 1 < slova.size() && st_cislo.match(slova[i + 1]).hasMatch();
        if (!st_dve && !akost.match(slova[i]).hasMatch()) continue;
        qsizetype k = i;
        while (k > 1 && pomlcka.match(slova[k - 1]).hasMatch()) --k;
        return slova.mid(0, k).join(QLatin1Char(' '));
    }
    if (slova.size() == 1)
        if (const auto m = prilepena.match(slova[0]); m.hasMatch()) return m.captured(1);
    return text;
}

bool dve_cisla_vedla_seba(const QString& text) {
    const std::u32string s = text.toStdU32String();
    using core::detail::je_cislica;
    using core::detail::je_medzera;
    for (std::size_t i = 0; i + 1 < s.size(); ++i) {
        if (!je_cislica(s[i]) || !je_medzera(s[i + 1])) continue;
        std::size_t j = i + 1;
        while (j < s.size() && je_medzera(s[j])) ++j;
        if (j == s.size() || !je_cislica(s[j])) continue;
        // A whole number (not the end of a fraction or a decimal) and a
        // proper fraction after it: "3 1/2".
        std::size_t zac = i;
        while (zac > 0 && je_cislica(s[zac - 1])) --zac;
        const bool cele = zac == 0 || (s[zac - 1] != U'/' && s[zac - 1] != U'.' && s[zac - 1] != U',');
        std::size_t k = j;
        while (k < s.size() && je_cislica(s[k])) ++k;
        if (cele && k + 1 < s.size() && s[k] == U'/' && je_cislica(s[k + 1])) continue;
        return true;
    }
    return false;
}

Citanie citaj(const std::optional<QString>& oznacenie, const Uvedene& uvedene) {
    if (!oznacenie || base::py::strip(*oznacenie).isEmpty()) return {};
    // "L3½X3½X¼" is "L3-1/2X3-1/2X1/4", "∠100x10" is "L100x10".
    const QString text = ascii(*oznacenie);
    if (dve_cisla_vedla_seba(text)) return {};
    Citanie c = citaj_text(text, uvedene);
    if (c.prierez || !c.kandidati.empty()) return c;
    const QString bez = bez_akosti(text);
    if (!bez.isEmpty() && bez != base::py::strip(text)) return citaj_text(bez, uvedene);
    return c;
}

std::optional<Rez> prierez(const std::optional<QString>& oznacenie) {
    const Citanie c = citaj(oznacenie);
    if (!c.prierez) return std::nullopt;
    return c.prierez->rez;
}

Meno meno(const QString& profil_in) {
    const QString profil = ascii(profil_in);
    Meno m = pravidla(profil);
    if (m.kod != u"?") return m;
    if (const std::optional<Rez> r = prierez(profil)) return {r->nazov, r->kod};
    return m;
}

std::optional<core::Profil> zaznam(const Citanie& c) {
    if (!c.prierez) return std::nullopt;
    if (c.prierez->riadok) return *c.prierez->riadok;
    const Rez& r = c.prierez->rez;
    core::Profil p;
    p.series = r.kod;
    p.designation = r.nazov;
    p.h = r.h;
    p.b = r.b;
    p.tw = r.tw;
    p.tf = r.tf;
    if (r.r > 0) p.r1 = r.r;
    p.A_cm2 = c.prierez->plocha_cm2;
    p.kg_m = c.prierez->kg_m;
    return p;
}

std::optional<double> hmotnost_plochy(const core::Profil& riadok) {
    if (!kladne(riadok.A_cm2) || !kladne(riadok.kg_m)) return std::nullopt;
    const double z_plochy = *riadok.A_cm2 * 100 * core::HUSTOTA_KG_MM2_M;
    if (std::abs(z_plochy - *riadok.kg_m) <= ZAOKRUHLENIE_HMOTNOSTI * *riadok.kg_m) return std::nullopt;
    return z_plochy;
}

std::optional<HmotnostProtiRiadku> hmotnost_proti_riadku(const core::Profil& riadok, double kg_m,
                                                         const MedzaRiadku& medza) {
    if (!kladne(riadok.kg_m) || !(kg_m > 0.0) || !std::isfinite(kg_m)) return std::nullopt;
    HmotnostProtiRiadku h;
    h.katalog = *riadok.kg_m;
    h.z_plochy = hmotnost_plochy(riadok);
    h.vaha = h.katalog;
    if (medza.vaha == VahaRiadku::blizsia && h.z_plochy && std::abs(*h.z_plochy - kg_m) < std::abs(h.katalog - kg_m))
        h.vaha = *h.z_plochy;
    h.odchylka = (kg_m - h.vaha) / h.vaha;
    h.v_medziach = std::abs(kg_m - h.vaha) <= medza.rel * (medza.zaklad == ZakladMedze::riadku ? h.vaha : kg_m);
    if (h.z_plochy)
        h.riadok = QStringLiteral("the table row %1 states %2 kg/m over an area of %3 cm2, which weighs %4 kg/m")
                       .arg(riadok.designation, base::py::qfmt_g(h.katalog), base::py::qfmt_g(*riadok.A_cm2),
                            base::py::qfmt_f(*h.z_plochy, 2));
    return h;
}

QString chybna_figura(const QString& oznacenie) {
    static const QRegularExpression slovo = profily_rx("\\S*\\d\\S*");
    static const QRegularExpression znak = profily_rx("[xX×*]");
    const QRegularExpressionMatch m = slovo.match(oznacenie);
    if (!m.hasMatch()) return {};
    QString figury = m.captured(0);
    // The letters of the series glued before the figures ("FL80x1O").
    qsizetype i = 0;
    while (i < figury.size() && !figury[i].isDigit()) ++i;
    figury = figury.mid(i);
    for (const QString& f : figury.split(znak))
        if (const base::figury::Figura r = base::figury::rozmer(f); !r.ok()) return r.vyhrada();
    return {};
}

QString dovod(const std::optional<QString>& oznacenie) {
    if (!oznacenie) return katalog::dovod_zalohy(oznacenie);
    const QString text = ascii(*oznacenie);
    if (dve_cisla_vedla_seba(text)) return {};
    if (holy_trojica(text))
        return QStringLiteral("profil „") + base::py::strip(*oznacenie) +
               QStringLiteral("“ udáva len rozmery, nie tvar (uholník L, jakl SHS/RHS alebo plech?) — ručne");
    return katalog::dovod_zalohy(text);
}

}  // namespace profiles::prierez
