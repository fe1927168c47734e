// The harness's settings, constants, sample, summary and tables.

#include "step2nc1/real/real.hpp"
#include "step2nc1/real/real_detail.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <unordered_set>

#include <QDir>
#include <QFileInfo>

#include "base/files.hpp"
#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"

namespace step2nc1::real {

namespace py = base::py;

// ---------------------------------------------------------------------------
// Settings

Settings& settings() {
    static Settings s;
    return s;
}

void load_settings(const QString& path) {
    auto bad = [&](const QString& why) {
        return base::ValueError(QStringLiteral("harness settings %1: %2").arg(path, why));
    };
    base::Json j;
    try {
        j = base::parse_json_file(path, false);
    } catch (const base::Error& e) {
        throw bad(e.reason());
    }
    if (!j.is_object()) throw bad(QStringLiteral("not a JSON object"));
    if (!j.contains("root_g") || !j["root_g"].is_string() || j["root_g"].get<std::string>().empty())
        throw bad(QStringLiteral("\"root_g\" must name the data root"));
    if (!j.contains("projects") || !j["projects"].is_array() || j["projects"].size() != 4)
        throw bad(QStringLiteral("\"projects\" must hold four [fragment, label] rows"));
    std::vector<std::pair<QString, QString>> rows;
    for (const base::Json& r : j["projects"]) {
        if (!r.is_array() || r.size() != 2 || !r[0].is_string() || !r[1].is_string() ||
            r[0].get<std::string>().empty())
            throw bad(QStringLiteral("a \"projects\" row must be [fragment, label] with a fragment"));
        rows.emplace_back(base::to_q(r[0].get<std::string>()), base::to_q(r[1].get<std::string>()));
    }
    QString root = base::to_q(j["root_g"].get<std::string>());
    // The list's paths are appended to the root as they stand: without a
    // separator at its end every path would name a wrong file.
    if (!root.endsWith(u'/') && !root.endsWith(u'\\')) root += u'/';
    settings().root_g = root;
    settings().projects = std::move(rows);
}

void init_settings(const QString& here) {
    settings().here = QDir::cleanPath(QDir(here).absolutePath());
    const QString f = QDir(settings().here).filePath(QString::fromLatin1(kSettingsFile));
    if (QFileInfo::exists(f)) load_settings(f);
}

// ---------------------------------------------------------------------------
// Constants

const std::array<std::pair<const char*, const char*>, 3> KNOWN_CONFLICT = {{
    {"687_2", "NC2 header/AK say a 20.8 deg cut, the STEP is a straight tube"},
    {"746_1", "NC2 has only an end cut (ws -45); the STEP has an extra 24.4 deg cut on the other end that is nowhere "
              "in the NC2"},
    {"747_1", "same as 746_1"},
}};

std::optional<QString> known_conflict(const QString& key) {
    if (key.isEmpty()) return std::nullopt;
    for (const auto& [k, v] : KNOWN_CONFLICT)
        if (key == QLatin1String(k)) return QString::fromUtf8(v);
    return std::nullopt;
}

const std::array<const char*, 31> COLS = {
    "id",           "project",     "step",          "solid_index", "tier",     "nc_type",       "their",
    "status",       "verdict",     "causes",        "type",        "profile",  "their_profile", "length",
    "their_length", "angles",      "their_angles",  "n_holes",     "their_holes", "facts_match", "dev_pct",
    "mismatch_pct", "their_dev_pct", "their_err",   "time_s",      "error",    "warnings",      "nc1",
    "conflict_tier", "evidence",   "code",
};

QString _project_of(const QString& step) {
    QString p = step;
    p.replace(u'\\', u'/');
    const QString low = py::lower(p);
    for (const auto& [frag, label] : settings().projects) {
        // A fragment written with backslashes matches as well.
        QString f = py::lower(frag);
        f.replace(u'\\', u'/');
        if (low.contains(f)) return label;
    }
    const QStringList parts = p.split(u'/');
    QStringList two;
    for (qsizetype i = 1; i < std::min<qsizetype>(3, parts.size()); ++i) two << parts[i];
    return py::cp_slice(two.join(u'/'), 0, 40);
}

QString angles_g(const std::vector<double>& angles) {
    QStringList out;
    for (double a : angles) out << py::qfmt_g(a, 6);
    return out.join(u' ');
}

// ---------------------------------------------------------------------------
// The generator

Mt::Mt(long long seed) {
    // The absolute value in 32-bit words, least significant first.
    unsigned long long a = seed < 0 ? 0ULL - static_cast<unsigned long long>(seed) : static_cast<unsigned long long>(seed);
    std::vector<uint32_t> key;
    while (a) {
        key.push_back(static_cast<uint32_t>(a & 0xffffffffULL));
        a >>= 32;
    }
    if (key.empty()) key.push_back(0);
    *this = Mt(key);
}

void Mt::init_genrand(uint32_t s) {
    mt_[0] = s;
    for (int i = 1; i < 624; ++i) mt_[i] = 1812433253U * (mt_[i - 1] ^ (mt_[i - 1] >> 30)) + uint32_t(i);
    mti_ = 624;
}

Mt::Mt(const std::vector<uint32_t>& key) {
    init_genrand(19650218U);
    int i = 1, j = 0;
    const int len = int(key.size());
    for (int k = std::max(624, len); k; --k) {
        mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1664525U)) + key[size_t(j)] + uint32_t(j);
        ++i;
        ++j;
        if (i >= 624) {
            mt_[0] = mt_[623];
            i = 1;
        }
        if (j >= len) j = 0;
    }
    for (int k = 623; k; --k) {
        mt_[i] = (mt_[i] ^ ((mt_[i - 1] ^ (mt_[i - 1] >> 30)) * 1566083941U)) - uint32_t(i);
        ++i;
        if (i >= 624) {
            mt_[0] = mt_[623];
            i = 1;
        }
    }
    mt_[0] = 0x80000000U;
    mti_ = 624;
}

uint32_t Mt::next() {
    constexpr uint32_t upper = 0x80000000U, lower = 0x7fffffffU, matrix = 0x9908b0dfU;
    if (mti_ >= 624) {
        int k = 0;
        for (; k < 624 - 397; ++k) {
            const uint32_t y = (mt_[k] & upper) | (mt_[k + 1] & lower);
            mt_[k] = mt_[k + 397] ^ (y >> 1) ^ ((y & 1U) ? matrix : 0U);
        }
        for (; k < 623; ++k) {
            const uint32_t y = (mt_[k] & upper) | (mt_[k + 1] & lower);
            mt_[k] = mt_[k + (397 - 624)] ^ (y >> 1) ^ ((y & 1U) ? matrix : 0U);
        }
        const uint32_t y = (mt_[623] & upper) | (mt_[0] & lower);
        mt_[623] = mt_[396] ^ (y >> 1) ^ ((y & 1U) ? matrix : 0U);
        mti_ = 0;
    }
    uint32_t y = mt_[size_t(mti_++)];
    y ^= (y >> 11);
    y ^= (y << 7) & 0x9d2c5680U;
    y ^= (y << 15) & 0xefc60000U;
    y ^= (y >> 18);
    return y;
}

uint32_t Mt::below(uint64_t m) {
    if (m < 1 || m >= (1ULL << 32)) throw base::ValueError(QStringLiteral("below(%1): out of range").arg(m));
    int b = 0;
    for (uint64_t x = m; x; x >>= 1) ++b;
    for (;;) {
        const uint32_t r = next() >> (32 - b);
        if (r < m) return r;
    }
}

std::vector<size_t> Mt::draw_positions(size_t n, long long k) {
    if (k < 0 || static_cast<unsigned long long>(k) > n)
        throw base::ValueError(std::string("sample larger than population or is negative"));
    size_t threshold = 21;
    if (k > 5) {
        unsigned long long p = 1;
        while (p < 3ULL * static_cast<unsigned long long>(k)) p *= 4;
        threshold += p;
    }
    std::vector<size_t> out;
    out.reserve(size_t(k));
    if (n <= threshold) {
        std::vector<size_t> pool(n);
        for (size_t i = 0; i < n; ++i) pool[i] = i;
        for (size_t i = 0; i < size_t(k); ++i) {
            const size_t j = below(n - i);
            out.push_back(pool[j]);
            pool[j] = pool[n - i - 1];
        }
    } else {
        std::unordered_set<size_t> chosen;
        for (size_t i = 0; i < size_t(k); ++i) {
            size_t j = below(n);
            while (chosen.count(j)) j = below(n);
            chosen.insert(j);
            out.push_back(j);
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// The sample

namespace {

const std::array<std::pair<const char*, long long>, 6> kQuota = {{
    {"B", 90}, {"M", 70}, {"I", 70}, {"U", 55}, {"L", 60}, {"RO", 55},
}};

QString text_of(const Row& r, const char* key) {
    if (!r.is_object() || !r.contains(key)) throw base::KeyError(QStringLiteral("'%1'").arg(QLatin1String(key)));
    const base::Json& v = r[key];
    if (v.is_string()) return base::to_q(v.get<std::string>());
    if (v.is_null()) return {};
    return base::to_q(v.dump());
}

long long rounded(double x) { return static_cast<long long>(py::round_half_even(x)); }

}  // namespace

std::vector<std::pair<QString, long long>> places(long long n) {
    const double scale = double(n) / 400.0;
    std::vector<std::pair<QString, long long>> out;
    for (const auto& [t, q] : kQuota) out.emplace_back(QString::fromLatin1(t), rounded(double(q) * scale));
    return out;
}

std::vector<Row> sample(const std::vector<Row>& rows, long long n, long long seed) {
    Mt rnd(seed);
    std::set<QString> want;
    for (const auto& pr : settings().projects) want.insert(pr.second);
    auto is_type = [](const QString& t) {
        for (const auto& q : kQuota)
            if (t == QLatin1String(q.first)) return true;
        return false;
    };
    // Usable rows grouped by their NC file, groups in order of appearance.
    std::vector<std::vector<size_t>> groups;
    std::map<QString, size_t> group_of;
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString tier = text_of(rows[i], "tier");
        if (tier != QLatin1String("A") && tier != QLatin1String("B1")) continue;
        if (!is_type(text_of(rows[i], "nc_type"))) continue;
        const QString f = text_of(rows[i], "nc_file");
        auto [it, fresh] = group_of.emplace(f, groups.size());
        if (fresh) groups.emplace_back();
        groups[it->second].push_back(i);
    }
    // Cells (type, project) in creation order, one representative per group.
    struct Cell {
        QString type, project;
        std::vector<size_t> rows;
    };
    std::vector<Cell> cells;
    std::map<std::pair<QString, QString>, size_t> cell_of;
    for (const auto& g : groups) {
        const size_t r = rnd.choice(g);
        const QString pr = _project_of(text_of(rows[r], "step"));
        if (!want.count(pr)) continue;
        const QString t = text_of(rows[r], "nc_type");
        auto [it, fresh] = cell_of.emplace(std::make_pair(t, pr), cells.size());
        if (fresh) cells.push_back({t, pr, {}});
        cells[it->second].rows.push_back(r);
    }
    std::vector<size_t> result;
    std::vector<char> in_result(rows.size(), 0);
    for (const auto& [t, q] : places(n)) {
        std::vector<const Cell*> cs;
        long long tot = 0;
        for (const Cell& c : cells)
            if (c.type == t) {
                cs.push_back(&c);
                tot += (long long)c.rows.size();
            }
        long long left = q;
        std::vector<size_t> picked;
        std::vector<char> is_picked(rows.size(), 0);
        std::vector<const Cell*> by_size = cs;
        std::stable_sort(by_size.begin(), by_size.end(),
                         [](const Cell* a, const Cell* b) { return a->rows.size() < b->rows.size(); });
        for (const Cell* c : by_size) {
            const long long size = (long long)c->rows.size();
            const long long p = rounded(double(q * size) / double(tot));
            const long long take = std::min({std::max(2LL, p), size, left});
            for (size_t r : rnd.draw(c->rows, take)) {
                picked.push_back(r);
                is_picked[r] = 1;
            }
            left -= take;
        }
        if (left > 0) {
            std::vector<size_t> rest;
            for (const Cell* c : cs)
                for (size_t r : c->rows)
                    if (!is_picked[r]) rest.push_back(r);
            for (size_t r : rnd.draw(rest, std::min<long long>(left, (long long)rest.size()))) picked.push_back(r);
        }
        for (size_t r : picked) {
            result.push_back(r);
            in_result[r] = 1;
        }
    }
    // Top-up from the other types, never with round tubes: one pair per NC
    // file (each cell row stands for a file of its own).
    if ((long long)result.size() < n) {
        std::set<QString> seen;
        for (size_t r : result) seen.insert(text_of(rows[r], "nc_file"));
        std::vector<size_t> pool;
        for (const Cell& c : cells) {
            if (c.type == QLatin1String("RO")) continue;
            for (size_t r : c.rows)
                if (!seen.count(text_of(rows[r], "nc_file"))) pool.push_back(r);
        }
        const long long want_n = std::min<long long>(n - (long long)result.size(), (long long)pool.size());
        for (size_t r : rnd.draw(pool, want_n)) {
            seen.insert(text_of(rows[r], "nc_file"));
            result.push_back(r);
        }
    }
    std::vector<Row> out;
    out.reserve(result.size());
    for (size_t r : result) out.push_back(rows[r]);
    return out;
}

// ---------------------------------------------------------------------------
// Summary

void count_in(Tally& t, const QString& word, long long by) {
    for (auto& e : t)
        if (e.first == word) {
            e.second += by;
            return;
        }
    t.emplace_back(word, by);
}

QString tally_text(const Tally& t) {
    QStringList parts;
    for (const auto& [w, c] : t) parts << py::repr(w) + QStringLiteral(": ") + QString::number(c);
    return QStringLiteral("{") + parts.join(QStringLiteral(", ")) + QStringLiteral("}");
}

namespace {

long long count_of(const Tally& t, const char* w) {
    for (const auto& e : t)
        if (e.first == QLatin1String(w)) return e.second;
    return 0;
}

QString share(long long x, long long n) { return py::qfmt_f(100.0 * double(x) / double(std::max(1LL, n)), 1); }

QString rjust(long long v, int w) { return QString::number(v).rightJustified(w, u' '); }

QString ljust_cp(const QString& s, int w) {
    const qsizetype n = py::cp_len(s);
    return n >= w ? s : s + QString(w - n, u' ');
}

// Cause words of a FAIL or CONFLICT row's causes text.
QString cause_word(const QString& piece) {
    static const char* const kClasses[] = {"REJECT", "ERROR", "SUSPECT", "TIMEOUT"};
    for (const char* c : kClasses)
        if (piece.startsWith(QLatin1String(c))) {
            const qsizetype colon = piece.indexOf(u':');
            return colon < 0 ? piece : piece.left(colon);
        }
    const qsizetype blank = piece.indexOf(u' ');
    return blank < 0 ? piece : piece.left(blank);
}

}  // namespace

void summarise(const std::vector<Row>& rows, const Log& out) {
    const long long n = (long long)rows.size();
    Tally v, tiers;
    std::vector<QString> verdicts;
    verdicts.reserve(rows.size());
    for (const Row& r : rows) verdicts.push_back(text_of(r, "verdict"));
    for (size_t i = 0; i < rows.size(); ++i) {
        count_in(v, verdicts[i]);
        if (verdicts[i] == QLatin1String("CONFLICT")) {
            const QString t = rows[i].contains("conflict_tier") ? text_of(rows[i], "conflict_tier") : QString();
            count_in(tiers, t.isEmpty() ? QStringLiteral("-") : t);
        }
    }
    const long long P = count_of(v, "PASS"), E = count_of(v, "EQUIV"), L = count_of(v, "LIMIT"),
                    U = count_of(v, "UNVERIFIED"), C = count_of(v, "CONFLICT"), A = count_of(v, "PAIRING"),
                    F = count_of(v, "FAIL");
    const long long ok = P + E + L + U, n_eff = n - A;
    out(QString());
    out(QString::number(n) + QStringLiteral(" compared; verdict ") + tally_text(v));
    out(QStringLiteral("  CONFLICT tiers ") + tally_text(tiers));
    out(QStringLiteral("  PASS %1/%2 = %3 %;  PASS+EQUIV+LIMIT (ours equals theirs) %4 %; +CONFLICT (STEP and "
                       "detailer file disagree, ours follows the STEP) %5 %; PAIRING (wrong NC part) %6; FAIL %7 = %8 %")
            .arg(P)
            .arg(n)
            .arg(share(P, n), share(ok, n), share(ok + C, n))
            .arg(A)
            .arg(F)
            .arg(share(F, n)));
    out(QStringLiteral("  without the %1 probable mis-pairings: PASS %2 %, ours-equals-theirs %3 %, FAIL %4 %")
            .arg(A)
            .arg(share(P, n_eff), share(ok, n_eff), share(F, n_eff)));
    for (const char* field : {"nc_type", "project"}) {
        std::vector<std::pair<QString, Tally>> groups;
        std::map<QString, size_t> at;
        for (size_t i = 0; i < rows.size(); ++i) {
            const QString g = text_of(rows[i], field);
            auto [it, fresh] = at.emplace(g, groups.size());
            if (fresh) groups.emplace_back(g, Tally{});
            count_in(groups[it->second].second, verdicts[i]);
        }
        std::sort(groups.begin(), groups.end(),
                  [](const auto& a, const auto& b) { return py::cp_less(a.first, b.first); });
        for (const auto& [g, t] : groups) {
            long long cnt = 0;
            for (const auto& e : t) cnt += e.second;
            out(QStringLiteral("  ") + QLatin1String(field) + u' ' + ljust_cp(g, 28) + QStringLiteral(" n=") +
                rjust(cnt, 4) + QStringLiteral(" PASS ") + rjust(count_of(t, "PASS"), 4) + QStringLiteral(" EQUIV ") +
                rjust(count_of(t, "EQUIV"), 3) + QStringLiteral(" LIMIT ") + rjust(count_of(t, "LIMIT"), 3) +
                QStringLiteral(" UNVER ") + rjust(count_of(t, "UNVERIFIED"), 3) + QStringLiteral(" CONFLICT ") +
                rjust(count_of(t, "CONFLICT"), 3) + QStringLiteral(" PAIRING ") + rjust(count_of(t, "PAIRING"), 3) +
                QStringLiteral(" FAIL ") + rjust(count_of(t, "FAIL"), 4));
        }
    }
    Tally causes;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (verdicts[i] != QLatin1String("FAIL") && verdicts[i] != QLatin1String("CONFLICT")) continue;
        const QString text = rows[i].contains("causes") ? text_of(rows[i], "causes") : QString();
        for (const QString& raw : text.split(QStringLiteral("; "))) {
            const QString piece = py::strip(raw);
            if (piece.isEmpty() || piece.startsWith(u'(')) continue;
            count_in(causes, cause_word(piece));
        }
    }
    std::stable_sort(causes.begin(), causes.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (causes.size() > 15) causes.resize(15);
    out(QStringLiteral("  causes: ") + tally_text(causes));
}

// ---------------------------------------------------------------------------
// Tables

namespace {

QString field_text(const base::Json& v) {
    if (v.is_null()) return {};
    if (v.is_string()) return base::to_q(v.get<std::string>());
    if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.is_number_integer()) return base::to_q(v.dump());
    if (v.is_number_float()) return base::to_q(py::repr(v.get<double>()));
    return base::to_q(v.dump());
}

QString csv_field(const QString& s) {
    if (!s.contains(u',') && !s.contains(u'"') && !s.contains(u'\r') && !s.contains(u'\n')) return s;
    QString q = s;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

}  // namespace

QByteArray rows_bytes(const std::vector<Row>& rows) {
    QString text;
    QStringList head;
    for (const char* c : COLS) head << csv_field(QLatin1String(c));
    text += head.join(u',') + QStringLiteral("\r\n");
    for (const Row& r : rows) {
        QStringList cells;
        for (const char* c : COLS) cells << csv_field(r.is_object() && r.contains(c) ? field_text(r[c]) : QString());
        text += cells.join(u',') + QStringLiteral("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void write_rows(const std::vector<Row>& rows, const QString& path) {
    const QString dir = QFileInfo(path).absolutePath();
    if (!base::make_output_folder(dir)) throw base::IOError(QStringLiteral("cannot create the folder %1").arg(dir));
    base::atomic_write(path, rows_bytes(rows));
}

std::string rows_json(const std::vector<Row>& rows) {
    base::DumpOptions o;
    o.allow_nan = true;
    o.ensure_ascii = false;
    return base::dumps(base::Json(rows), o);
}

std::vector<Row> rows_from_json(std::string_view text) {
    const base::Json j = base::parse_json_allow_nan(text, false);
    if (!j.is_array()) throw base::JsonError(std::string("a result file holds an array of rows"));
    std::vector<Row> out;
    for (const base::Json& r : j) {
        if (!r.is_object()) throw base::JsonError(std::string("a result file holds an array of rows"));
        out.push_back(r);
    }
    return out;
}

}  // namespace step2nc1::real
