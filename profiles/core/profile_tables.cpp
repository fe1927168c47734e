#include "profiles/core/profile_tables.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>

#include <QHash>
#include <QRegularExpression>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "profiles/core/text_util.hpp"

namespace profiles::core {

using detail::je_cislica;
using detail::je_medzera;

namespace {

using U32 = std::u32string;

bool je_velke(char32_t c) { return c >= 'A' && c <= 'Z'; }
bool je_oddelovac_slov(char32_t c) { return c == '-' || c == '_' || je_medzera(c); }
bool je_znak_rozmeru(char32_t c) { return c == U'\u00d7' || c == '*' || c == '/' || c == 'X'; }

bool zacina(const U32& s, std::u32string_view prefix) {
    return s.size() >= prefix.size() && std::u32string_view(s).substr(0, prefix.size()) == prefix;
}

// Upper case (full Unicode, "ß" -> "SS") and white space trimmed at both
// ends, into s.
void velke_orezane(const QString& name, U32& s) {
    s.clear();
    bool ascii = true;
    for (QChar c : name)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        for (QChar c : name) {
            char16_t u = c.unicode();
            if (u >= 'a' && u <= 'z') u = static_cast<char16_t>(u - 'a' + 'A');
            s.push_back(u);
        }
    } else {
        s = base::py::upper(name).toStdU32String();
    }
    size_t a = 0, e = s.size();
    while (a < e && je_medzera(s[a])) ++a;
    while (e > a && je_medzera(s[e - 1])) --e;
    s.erase(e);
    s.erase(0, a);
}

// Digits followed by an optional point and digits, starting at i; returns the
// end, or i when no digit stands there.
size_t koniec_cisla(const U32& s, size_t i) {
    size_t j = i;
    while (j < s.size() && je_cislica(s[j])) ++j;
    if (j == i) return i;
    if (j + 1 < s.size() && s[j] == '.' && je_cislica(s[j + 1])) {
        j += 2;
        while (j < s.size() && je_cislica(s[j])) ++j;
    }
    return j;
}

U32 cislo_u32(U32 t) {
    for (auto& c : t)
        if (c == ',') c = '.';
    if (t.find(U'.') != U32::npos) {
        while (!t.empty() && t.back() == '0') t.pop_back();
        while (!t.empty() && t.back() == '.') t.pop_back();
    }
    return t.empty() ? U32(U"0") : t;
}

// The key rules in order; each works on the result of the one before. The
// key ends up in s; t is scratch space (both are reused between calls).
void kluc_do(const QString& name, U32& s, U32& t) {
    velke_orezane(name, s);
    if (s.empty()) return;

    // Decimal comma between two digits, white space around it allowed.
    t.clear();
    for (size_t i = 0; i < s.size();) {
        if (je_cislica(s[i])) {
            size_t j = i + 1;
            while (j < s.size() && je_medzera(s[j])) ++j;
            if (j < s.size() && s[j] == ',') {
                size_t k = j + 1;
                while (k < s.size() && je_medzera(s[k])) ++k;
                if (k < s.size() && je_cislica(s[k])) {
                    t.push_back(s[i]);
                    t.push_back('.');
                    t.push_back(s[k]);
                    i = k + 1;
                    continue;
                }
            }
        }
        t.push_back(s[i++]);
    }

    // Dimension separators with the white space around them become "x".
    s.clear();
    for (size_t i = 0; i < t.size();) {
        if (je_znak_rozmeru(t[i])) {
            while (!s.empty() && je_medzera(s.back())) s.pop_back();
            s.push_back('x');
            ++i;
            while (i < t.size() && je_medzera(t[i])) ++i;
        } else {
            s.push_back(t[i++]);
        }
    }

    // Blanks, hyphens and underscores after a capital and before a digit or
    // a capital; then after a digit and before a capital or "(".
    auto bez_behov = [](const U32& in, U32& out, auto pred_ok, auto za_ok) {
        out.clear();
        for (size_t i = 0; i < in.size();) {
            if (je_oddelovac_slov(in[i]) && i > 0 && pred_ok(in[i - 1])) {
                size_t j = i;
                while (j < in.size() && je_oddelovac_slov(in[j])) ++j;
                if (j < in.size() && za_ok(in[j])) {
                    i = j;
                    continue;
                }
                out.append(in, i, j - i);
                i = j;
                continue;
            }
            out.push_back(in[i++]);
        }
    };
    bez_behov(s, t, je_velke, [](char32_t c) { return je_cislica(c) || je_velke(c); });
    bez_behov(t, s, je_cislica, [](char32_t c) { return je_velke(c) || c == '('; });

    // No white space left.
    t.clear();
    for (char32_t c : s)
        if (!je_medzera(c)) t.push_back(c);

    // Numbers in their short form.
    s.clear();
    for (size_t i = 0; i < t.size();) {
        const size_t e = koniec_cisla(t, i);
        if (e == i) {
            s.push_back(t[i++]);
            continue;
        }
        const size_t start = s.size();
        s.append(t, i, e - i);
        if (std::u32string_view(s).substr(start).find(U'.') != std::u32string_view::npos) {
            while (s.size() > start && s.back() == '0') s.pop_back();
            while (s.size() > start && s.back() == '.') s.pop_back();
            if (s.size() == start) s.push_back('0');
        }
        i = e;
    }

    // Old names followed directly by a digit.
    static constexpr std::pair<std::u32string_view, std::u32string_view> stare[] = {
        {U"IPBL", U"HEA"}, {U"IPBV", U"HEM"}, {U"IPB", U"HEB"}, {U"UNP", U"UPN"}};
    for (const auto& [old, nove] : stare) {
        if (zacina(s, old) && s.size() > old.size() && je_cislica(s[old.size()])) {
            s.replace(0, old.size(), nove);
            break;
        }
    }

    // "HE" or "IPE", a size, then the series letters: letters move in front.
    auto pripona = [&s](std::u32string_view seria, std::initializer_list<std::u32string_view> pismena) {
        if (!zacina(s, seria)) return;
        size_t j = seria.size();
        while (j < s.size() && je_cislica(s[j])) ++j;
        if (j == seria.size()) return;
        const std::u32string_view zvysok = std::u32string_view(s).substr(j);
        for (auto p : pismena)
            if (zvysok == p) {
                s.erase(j);
                s.insert(seria.size(), p);
                return;
            }
    };
    pripona(U"HE", {U"AA", U"A", U"B", U"C", U"M"});
    pripona(U"IPE", {U"AA", U"A", U"O", U"V"});

    // A bare U with a size is a UPN channel.
    if (s.size() >= 2 && s[0] == 'U' && je_cislica(s[1])) s.insert(1, U"PN");

    // "L a x t": an equal-leg angle written with one leg.
    if (s.size() > 1 && s[0] == 'L') {
        const size_t a_end = koniec_cisla(s, 1);
        if (a_end > 1 && a_end < s.size() && s[a_end] == 'x') {
            const size_t t_end = koniec_cisla(s, a_end + 1);
            if (t_end > a_end + 1 && t_end == s.size()) {
                const U32 leg(s, 1, a_end);  // "a" and its "x" once more
                s.insert(a_end + 1, leg);
            }
        }
    }

    // IS 808 designations written without "IS".
    static constexpr std::u32string_view is_serie[] = {U"JB", U"LB", U"MB", U"WB", U"HB",
                                                       U"SC", U"JC", U"LC", U"MCP", U"MC"};
    for (auto pre : is_serie) {
        if (!zacina(s, pre)) continue;
        size_t j = pre.size();
        const size_t d0 = j;
        while (j < s.size() && je_cislica(s[j])) ++j;
        if (j == d0) continue;
        if (j < s.size() && s[j] == '(') {
            const size_t m0 = j + 1;
            const size_t m_end = koniec_cisla(s, m0);
            if (m_end == m0 || m_end >= s.size() || s[m_end] != ')') continue;
            j = m_end + 1;
        }
        if (j == s.size()) {
            s.insert(0, U"IS");
            break;
        }
    }
}

// The key in thread-local buffers; valid until the thread's next call.
const U32& kluc_u32(const QString& name) {
    thread_local U32 s, t;
    kluc_do(name, s, t);
    return s;
}

struct Index {
    std::vector<Profil> zaznamy;
    std::unordered_map<U32, const Profil*> mapa;
    // Keys that two or more rows share and none of them has as its own
    // (ISHB 300 of ISHB 300 (58.8) and ISHB 300 (63.0)), with those rows.
    std::unordered_map<U32, std::vector<const Profil*>> spolocne;
};

Profil zaznam(const Riadok& r) {
    return Profil{QString::fromUtf8(r.series), QString::fromUtf8(r.designation), QString::fromUtf8(r.norma),
                  r.h, r.b, r.tw, r.tf, r.r1, r.r2, r.A_cm2, r.kg_m};
}

const Index* postav(std::span<const Riadok> riadky) {
    auto* idx = new Index;
    idx->zaznamy.reserve(riadky.size());
    for (const Riadok& r : riadky) idx->zaznamy.push_back(zaznam(r));
    idx->mapa.reserve(riadky.size() * 2);
    std::unordered_map<U32, std::vector<const Profil*>> vsetky;
    std::unordered_map<U32, bool> vlastne;
    for (const Profil& p : idx->zaznamy) {
        const QStringList keys = detail::kluce_profilu(p);
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const U32 k = keys[i].toStdU32String();
            idx->mapa.try_emplace(k, &p);
            std::vector<const Profil*>& rady = vsetky[k];
            if (std::find(rady.begin(), rady.end(), &p) == rady.end()) rady.push_back(&p);
            if (i == 0) vlastne[k] = true;
        }
    }
    for (auto& [k, rady] : vsetky)
        if (rady.size() > 1 && !vlastne.count(k)) idx->spolocne.emplace(k, std::move(rady));
    return idx;
}

// Indexes are never freed: records handed out must stay valid for the
// process, also across the test seam's rebuilds.
std::atomic<const Index*> g_index{nullptr};
std::mutex g_index_mutex;

const Index& index() {
    if (const Index* p = g_index.load(std::memory_order_acquire)) return *p;
    std::lock_guard lock(g_index_mutex);
    const Index* p = g_index.load(std::memory_order_relaxed);
    if (!p) {
        p = postav(RIADKY);
        g_index.store(p, std::memory_order_release);
    }
    return *p;
}

QString z_u32(const U32& s) { return QString::fromUcs4(s.data(), static_cast<qsizetype>(s.size())); }

}  // namespace

bool sklonene_priruby(const Profil& p) {
    static const char* const SKLONENE[] = {"UPN",  "IPN",  "ISJB", "ISLB", "ISMB", "ISWB",
                                           "ISHB", "ISJC", "ISLC", "ISMC", "ISSC", "JISC"};
    if (p.sklonene) return true;
    if (p.designation.contains(QLatin1String("(P)"))) return false;
    for (const char* s : SKLONENE)
        if (p.series == QLatin1String(s)) return true;
    return false;
}

bool ma_rozmery(const QString& series) {
    for (const char* s : SERIE_S_ROZMERMI)
        if (series == QLatin1String(s)) return true;
    return false;
}

QString kluc(const QString& name) { return z_u32(kluc_u32(name)); }

const Profil* najdi(const QString& name) {
    const Index& idx = index();  // first: the build uses the key buffers too
    const U32& k = kluc_u32(name);
    if (k.empty()) return nullptr;
    const auto it = idx.mapa.find(k);
    return it == idx.mapa.end() ? nullptr : it->second;
}

std::vector<const Profil*> spolocny_nazov(const QString& name) {
    const Index& idx = index();
    const U32& k = kluc_u32(name);
    if (k.empty()) return {};
    const auto it = idx.spolocne.find(k);
    return it == idx.spolocne.end() ? std::vector<const Profil*>{} : it->second;
}

std::span<const Profil> vsetky() {
    const Index& idx = index();
    return {idx.zaznamy.data(), idx.zaznamy.size()};
}

std::vector<Seria> serie() {
    std::vector<Seria> out;
    QHash<QString, size_t> kde;
    for (const Profil& p : vsetky()) {
        auto it = kde.find(p.series);
        if (it == kde.end()) {
            it = kde.insert(p.series, out.size());
            out.push_back({p.series, {}});
        }
        out[it.value()].profily.push_back(&p);
    }
    return out;
}

std::optional<double> hmotnost_z_oznacenia(const QString& name) {
    const QString s = kluc(name);
    if (s.isEmpty()) return std::nullopt;
    static const auto opt = QRegularExpression::UseUnicodePropertiesOption;
    static const QRegularExpression bs(
        QStringLiteral(R"(^(UB|UC|UBP|PFC|TUB|TUC|ASB)(\d+)x(\d+)x(\d+(?:\.\d+)?)$)"), opt);
    static const QRegularExpression us(QStringLiteral(R"(^(W|S|C|MC|HP|WT|ST|MT)(\d+(?:\.\d+)?)x(\d+(?:\.\d+)?)$)"),
                                       opt);
    static const QRegularExpression eu(
        QStringLiteral(R"(^(HD|HL|HLZ|HP|IPE|HE|UB|UC|W|J)(\d+(?:\.\d+)?)x(\d+(?:\.\d+)?)$)"), opt);

    if (auto m = bs.match(s); m.hasMatch()) return detail::na_cislo(m.captured(4));
    if (auto m = us.match(s); m.hasMatch()) {
        static const std::unordered_map<std::string, double> max_palce = {
            {"W", 44}, {"WT", 22}, {"S", 24}, {"ST", 12}, {"C", 15}, {"MC", 18}, {"HP", 18}, {"MT", 6}};
        const auto it = max_palce.find(m.captured(1).toStdString());
        const double limit = it == max_palce.end() ? 0.0 : it->second;
        const auto hlbka = detail::na_cislo(m.captured(2));
        const auto lb_ft = detail::na_cislo(m.captured(3));
        if (hlbka && lb_ft && *hlbka <= limit) return base::py::round(*lb_ft * LB_FT_NA_KG_M, 2);
    }
    if (auto m = eu.match(s); m.hasMatch()) {
        const auto hlbka = detail::na_cislo(m.captured(2));
        if (hlbka && *hlbka >= 100) return detail::na_cislo(m.captured(3));
    }
    return std::nullopt;
}

namespace detail {

QString cislo(const QString& t) { return z_u32(cislo_u32(t.toStdU32String())); }

QStringList kluce_profilu(const Profil& p) {
    QStringList keys;
    const U32 k = kluc_u32(p.designation);  // a copy: kluc() below reuses the buffers
    keys << z_u32(k);

    // The first number group: a number and any further numbers joined by "x".
    for (size_t i = 0; i < k.size(); ++i) {
        if (!je_cislica(k[i])) continue;
        size_t e = koniec_cisla(k, i);
        while (e + 1 < k.size() && k[e] == 'x' && je_cislica(k[e + 1])) e = koniec_cisla(k, e + 1);
        const U32 seria = p.series.toStdU32String();
        if (!zacina(k, seria)) keys << kluc(p.series + z_u32(k.substr(i, e - i)));
        break;
    }

    if (k.find(U'(') != U32::npos) {
        U32 bez;
        for (size_t i = 0; i < k.size(); ++i) {
            if (k[i] == '(') {
                const size_t z = k.find(U')', i + 1);
                if (z != U32::npos) {
                    i = z;
                    continue;
                }
            }
            bez.push_back(k[i]);
        }
        keys << z_u32(bez);
    }

    if (p.series == QLatin1String("T") && p.tw && *p.tw != 0.0 && p.h && p.b) {
        const auto f = [](double x) { return QString::fromStdString(base::py::repr(x)); };
        keys << kluc(QStringLiteral("T") + f(*p.h) + QLatin1Char('x') + f(*p.b) + QLatin1Char('x') + f(*p.tw));
    }
    keys.removeAll(QString());
    return keys;
}

void nahrad_riadky(std::span<const Riadok> riadky) {
    std::lock_guard lock(g_index_mutex);
    // A replaced index stays alive, and reachable, for the records handed out.
    static auto* vymenene = new std::vector<const Index*>;
    if (const Index* stary = g_index.load(std::memory_order_relaxed)) vymenene->push_back(stary);
    g_index.store(postav(riadky), std::memory_order_release);
}

void obnov_riadky() { nahrad_riadky(RIADKY); }

}  // namespace detail

}  // namespace profiles::core
