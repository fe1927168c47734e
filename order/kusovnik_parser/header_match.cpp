#include "order/kusovnik_parser/header_match.hpp"
#include "order/kusovnik_parser/header_match_detail.hpp"

#include <algorithm>
#include <array>
#include <list>
#include <mutex>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include <QHash>

#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"

namespace order::kusovnik_parser {

namespace py = base::py;

namespace {

const py::Re& BRACKET() {
    static const py::Re re(QStringLiteral(R"(\[.*?\]|\(.*?\))"));
    return re;
}

const py::Re& PER_METER() {
    static const py::Re re(QString::fromUtf8(R"(/(m|mb|lfm|bm|m2|m²)([\])\s]|$))"));
    return re;
}

bool kompaktny(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'); }

// The header text trimmed, lower-cased, "ß" expanded, brackets made blanks
// and accents folded: the text the compact form is cut from.
QString predspracuj(const QString& raw) {
    QString t = py::lower(py::strip(raw));
    t.replace(QChar(0x00DF), QStringLiteral("ss"));
    if (t.contains(QLatin1Char('[')) || t.contains(QLatin1Char('('))) t = t.replace(BRACKET().qre(), QStringLiteral(" "));

    static const std::unordered_map<char16_t, char> tab = [] {
        std::unordered_map<char16_t, char> m;
        for (const auto& [z, na] : _TRANS()) m.emplace(z, na);
        return m;
    }();
    for (QChar& c : t) {
        auto it = tab.find(c.unicode());
        if (it != tab.end()) c = QLatin1Char(it->second);
    }
    return t;
}

// A synonym with the character counts its similarity bound needs.
struct Synonym {
    QString text;
    std::array<unsigned char, 36> pocty{};
};

struct Rola {
    QString meno;
    int priorita = 2;
    std::vector<Synonym> syn;
};

int index_znaku(char16_t c) { return c <= u'9' ? c - u'0' : 10 + (c - u'a'); }

std::array<unsigned char, 36> spocitaj(const QString& s) {
    std::array<unsigned char, 36> p{};
    for (QChar c : s) {
        unsigned char& x = p[size_t(index_znaku(c.unicode()))];
        if (x < 255) ++x;
    }
    return p;
}

const std::vector<Rola>& ROLY() {
    static const std::vector<Rola> r = [] {
        std::vector<Rola> v;
        for (const auto& [meno, slova] : _SYNONYMS()) {
            Rola x{meno, _priorita(meno), {}};
            for (const QString& s : slova) x.syn.push_back({s, spocitaj(s)});
            v.push_back(std::move(x));
        }
        return v;
    }();
    return r;
}

bool obsahuje_kmen(const QString& n, const std::vector<QString>& kmene) {
    for (const QString& k : kmene)
        if (n.contains(k)) return true;
    return false;
}

// The memo of similarity scores: least recently used pair dropped first.
class Pamat {
public:
    static constexpr size_t KAPACITA = 262144;
    std::optional<double> get(const QString& kluc) {
        std::lock_guard<std::mutex> l(m_);
        auto it = index_.find(kluc);
        if (it == index_.end()) return std::nullopt;
        poradie_.splice(poradie_.begin(), poradie_, it->second);
        return it->second->second;
    }
    void set(const QString& kluc, double v) {
        std::lock_guard<std::mutex> l(m_);
        auto it = index_.find(kluc);
        if (it != index_.end()) {
            it->second->second = v;
            poradie_.splice(poradie_.begin(), poradie_, it->second);
            return;
        }
        poradie_.emplace_front(kluc, v);
        index_.emplace(kluc, poradie_.begin());
        if (poradie_.size() > KAPACITA) {
            index_.erase(poradie_.back().first);
            poradie_.pop_back();
        }
    }

private:
    std::mutex m_;
    std::list<std::pair<QString, double>> poradie_;
    std::unordered_map<QString, std::list<std::pair<QString, double>>::iterator> index_;
};

Pamat& PAMAT() {
    static Pamat p;
    return p;
}

// The length gates of _fuzzy: 0 when they refuse the pair, else no value
// (the ratio decides).
std::optional<double> brana(qsizetype la, qsizetype lb, double r) {
    const qsizetype m = std::min(la, lb);
    if (m < 5) return 0.0;
    if (m <= 7 && r < 0.9) return 0.0;
    return std::nullopt;
}

}  // namespace

int _priorita(const QString& role) {
    static const std::unordered_map<QString, int> p = {
        {ASSEMBLY, 1}, {ASSEMBLY_QTY, 2}, {TOTAL, 2},    {PART, 1},           {PROFILE, 3},
        {LENGTH, 3},   {COUNT, 2},        {MATERIAL, 3}, {MATERIAL_CLASS, 2}, {WEIGHT, 3}};
    auto it = p.find(role);
    return it == p.end() ? 2 : it->second;
}

QString _norm_header(const std::optional<QString>& h) {
    if (!h) return {};
    const QString t = predspracuj(*h);
    QString n;
    n.reserve(t.size());
    for (QChar c : t)
        if (kompaktny(c.unicode())) n += c;
    return n;
}

std::pair<QString, std::set<int>> _norm_tokens(const std::optional<QString>& h) {
    if (!h) return {QString(), {}};
    const QString t = predspracuj(*h);
    QString n;
    std::set<int> bounds{0};
    bool v_slove = false;
    for (QChar c : t) {
        if (kompaktny(c.unicode())) {
            n += c;
            v_slove = true;
        } else {
            if (v_slove) bounds.insert(int(n.size()));
            v_slove = false;
        }
    }
    if (v_slove) bounds.insert(int(n.size()));
    return {n, bounds};
}

bool _sub_match(const QString& syn, const QString& n, const std::set<int>& bounds) {
    const qsizetype k = syn.size();
    if (k < 3) return false;
    qsizetype od = 0;
    while (true) {
        const qsizetype i = n.indexOf(syn, od);
        if (i < 0) return false;
        const bool zac = bounds.count(int(i)) != 0, kon = bounds.count(int(i + k)) != 0;
        if (k >= 4 ? (zac || kon) : (zac && kon)) return true;
        od = i + 1;
    }
}

double _ratio(const QString& a, const QString& b) {
    const qsizetype la = a.size(), lb = b.size();
    if (la + lb == 0) return 1.0;
    // The longest matching block of a[alo:ahi] and b[blo:bhi], earliest in a,
    // then earliest in b; then the same on both sides of it.
    qsizetype spolu = 0;
    std::vector<std::array<qsizetype, 4>> fronta{{0, la, 0, lb}};
    std::vector<qsizetype> j2len(size_t(lb + 1), 0), nove(size_t(lb + 1), 0);
    while (!fronta.empty()) {
        const auto [alo, ahi, blo, bhi] = fronta.back();
        fronta.pop_back();
        qsizetype besti = alo, bestj = blo, bestk = 0;
        std::fill(j2len.begin(), j2len.end(), 0);
        for (qsizetype i = alo; i < ahi; ++i) {
            std::fill(nove.begin(), nove.end(), 0);
            for (qsizetype j = blo; j < bhi; ++j) {
                if (a[i] != b[j]) continue;
                const qsizetype k = (j > blo ? j2len[size_t(j - 1)] : 0) + 1;
                nove[size_t(j)] = k;
                if (k > bestk) {
                    besti = i - k + 1;
                    bestj = j - k + 1;
                    bestk = k;
                }
            }
            std::swap(j2len, nove);
        }
        if (bestk == 0) continue;
        spolu += bestk;
        if (alo < besti && blo < bestj) fronta.push_back({alo, besti, blo, bestj});
        if (besti + bestk < ahi && bestj + bestk < bhi) fronta.push_back({besti + bestk, ahi, bestj + bestk, bhi});
    }
    return 2.0 * double(spolu) / double(la + lb);
}

double _fuzzy(const QString& n, const QString& syn) {
    if (std::min(n.size(), syn.size()) < 5) return 0.0;
    const QString kluc = n + QChar(0x1F) + syn;
    if (const std::optional<double> v = PAMAT().get(kluc)) return *v;
    const double r = _ratio(n, syn);
    const double v = brana(n.size(), syn.size(), r).value_or(r);
    PAMAT().set(kluc, v);
    return v;
}

bool _assembly_scoped(const QString& n) { return obsahuje_kmen(n, _ASSY_SCOPE()); }
bool _total_scoped(const QString& n) { return obsahuje_kmen(n, _TOTAL_SCOPE()); }

bool running_number(const std::optional<QString>& cell) {
    static const std::unordered_set<QString> s(_RUNNING_NUMBER().begin(), _RUNNING_NUMBER().end());
    return s.count(_norm_header(cell)) != 0;
}

namespace {

std::pair<std::optional<QString>, double> match_header_priamo(const QString& raw);

}  // namespace

std::pair<std::optional<QString>, double> match_header(const std::optional<QString>& cell) {
    // The same headers come back for every data start a layout search tries:
    // each text is judged once per thread (at most 4,096 kept, then anew).
    const QString raw = cell.value_or(QString());
    if (raw.size() > 256) return match_header_priamo(raw);
    thread_local QHash<QString, std::pair<std::optional<QString>, double>> pamat;
    if (const auto it = pamat.constFind(raw); it != pamat.constEnd()) return *it;
    auto r = match_header_priamo(raw);
    if (pamat.size() >= 4096) pamat.clear();
    pamat.insert(raw, r);
    return r;
}

namespace {

std::pair<std::optional<QString>, double> match_header_priamo(const QString& raw) {
    const auto [n, bounds] = _norm_tokens(raw);
    if (n.isEmpty()) return {std::nullopt, 0.0};
    static const std::unordered_set<QString> ignor(_IGNORE_EXACT().begin(), _IGNORE_EXACT().end());
    if (ignor.count(n) || obsahuje_kmen(n, _IGNORE_SUBSTR())) return {std::nullopt, 0.0};
    const QString nizke = py::lower(raw);
    const bool masze = nizke.contains(QChar(0x00DF)) && n.endsWith(QLatin1String("masse"));
    QString bez_medzier;
    bez_medzier.reserve(nizke.size());
    for (const QChar c : nizke)
        if (c.isSurrogate() || !py::is_space(c.unicode())) bez_medzier += c;
    const bool per_meter = PER_METER().hladaj(bez_medzier);

    const std::array<unsigned char, 36> pocty_n = spocitaj(n);
    std::optional<QString> best_role;
    std::tuple<double, int, qsizetype> best{0.0, 0, 0};
    for (const Rola& rola : ROLY()) {
        if (masze && rola.meno == WEIGHT) continue;
        for (const Synonym& s : rola.syn) {
            double score;
            if (n == s.text) {
                score = 1.0;
            } else if (_sub_match(s.text, n, bounds) || (n.size() >= 4 && s.text.startsWith(n))) {
                score = 0.9;
            } else {
                const qsizetype la = n.size(), lb = s.text.size();
                // An upper bound of the ratio from the letters both share; a
                // pair that cannot reach the gate or beat the best is not
                // compared further (its score could not change the result).
                int spolocne = 0;
                for (size_t i = 0; i < 36; ++i) spolocne += std::min(pocty_n[i], s.pocty[i]);
                const double horna = 2.0 * spolocne / double(la + lb);
                if (std::min(la, lb) < 5 || brana(la, lb, horna).has_value() || horna < std::get<0>(best)) {
                    score = 0.0;
                } else {
                    score = _fuzzy(n, s.text);
                }
            }
            const std::tuple<double, int, qsizetype> cand{score, rola.priorita, s.text.size()};
            if (cand > best) {
                best = cand;
                best_role = rola.meno;
            }
        }
    }
    double score = std::get<0>(best);
    const QString r = best_role.value_or(QString());
    if ((r == LENGTH || r == WEIGHT) && score < 1.0 && _assembly_scoped(n)) score *= 0.55;
    if ((r == COUNT || r == TOTAL) && score < 1.0 && _assembly_scoped(n)) score *= 0.55;
    if ((r == LENGTH || r == COUNT) && score < 1.0 && _total_scoped(n)) score *= 0.55;
    if ((r == LENGTH || r == WEIGHT) && obsahuje_kmen(n, _WELD_VETO())) score = 0.0;
    // A figure per metre ("kg/m", "Stk/m") is no weight, count or length of
    // a part; a length written in metres ("Länge/m") is one.
    if ((r == WEIGHT || r == COUNT || (r == LENGTH && nizke.contains(QLatin1String("kg")))) && per_meter) score = 0.0;
    return {best_role, score};
}

}  // namespace

std::map<QString, int> match_header_row(const std::vector<std::optional<QString>>& headers, double threshold) {
    struct Kandidat {
        double score;
        QString role;
        int index;
        bool poradove;  // a running number's column
    };
    std::vector<Kandidat> k;
    for (size_t i = 0; i < headers.size(); ++i) {
        const auto [role, score] = match_header(headers[i]);
        if (role && score >= threshold) k.push_back({score, *role, int(i), running_number(headers[i])});
    }
    // Every column holds one candidate: the order matters only among the
    // columns of one role, where a running number yields to the positions.
    std::stable_sort(k.begin(), k.end(), [](const Kandidat& a, const Kandidat& b) {
        if (a.poradove != b.poradove) return !a.poradove;
        return a.score > b.score;
    });
    std::map<QString, int> out;
    std::set<int> pouzite;
    for (const Kandidat& c : k) {
        if (out.count(c.role) || pouzite.count(c.index)) continue;
        out.emplace(c.role, c.index);
        pouzite.insert(c.index);
    }
    return out;
}

}  // namespace order::kusovnik_parser
