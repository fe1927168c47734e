// The grid parser: layout search, column roles, export semantics, the row
// walk with its assembly context, part records with their quantities, the
// count and weight self-check and the file entry.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <set>

#include <QFileInfo>

#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "order/kusovnik_parser/header_match.hpp"
#include "order/kusovnik_parser/header_match_detail.hpp"
#include "order/kusovnik_parser/nespracovane.hpp"
#include "order/kusovnik_parser/parser/parser.hpp"
#include "order/kusovnik_parser/parser/parser_detail.hpp"
#include "order/kusovnik_parser/parser_validation.hpp"
#include "order/kusovnik_parser/parser_validation_detail.hpp"

namespace order::kusovnik_parser::parser {

namespace py = base::py;
using base::Json;

namespace {

const Cell& none() {
    static const Cell n;
    return n;
}

bool absent(const Cell& c) { return c.kind == Cell::Kind::None; }

QString grid_text(const Cell& c) { return absent(c) ? QString() : py::str(c); }

std::optional<QString> hdr_text(const Cell& c) {
    if (absent(c)) return std::nullopt;
    return py::str(c);
}

const Cell& at(const Row& r, std::optional<int> i) {
    if (!i || *i < 0 || static_cast<size_t>(*i) >= r.size()) return none();
    return r[static_cast<size_t>(*i)];
}

// The sample's column `idx` (the columns stand in ascending order); an
// empty one when the sample has none.
const std::vector<Cell>& column(const Cols& cols, std::optional<int> idx) {
    static const std::vector<Cell> empty;
    if (!idx) return empty;
    const auto it = std::lower_bound(cols.begin(), cols.end(), *idx, [](const auto& c, int i) { return c.first < i; });
    return it != cols.end() && it->first == *idx ? it->second : empty;
}

bool nonzero(const std::optional<double>& x) { return x && *x != 0.0; }

bool valid_count(const std::optional<double>& x) { return x && kusovnik_parser::is_count(Cell(*x)); }

// A whole real as an integer value when it fits, else the real.
Json number_json(double x) {
    if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 9.2e18) return static_cast<long long>(x);
    return x;
}

}  // namespace

Json to_json(const Cell& c) {
    switch (c.kind) {
        case Cell::Kind::None: return nullptr;
        case Cell::Kind::Bool: return c.i != 0;
        case Cell::Kind::Int: return c.is_big_int() ? Json(c.f) : Json(c.i);
        case Cell::Kind::Float: return std::isfinite(c.f) ? Json(c.f) : Json(py::str(c).toStdString());
        case Cell::Kind::Str: return c.s.toStdString();
        default: return py::str(c).toStdString();
    }
}

std::optional<int> role_of(const Roles& roles, const QString& role) {
    for (const auto& [r, i] : roles)
        if (r == role) return i;
    return std::nullopt;
}

QString _col_letter(long long idx) {
    if (idx < 0) return {};
    QString out;
    long long n = idx + 1;
    while (n > 0) {
        const long long q = (n - 1) / 26, r = (n - 1) % 26;
        out.prepend(QChar(static_cast<char16_t>(65 + r)));
        n = q;
    }
    return out;
}

// ------------------------------------------------------------------ layout ----

bool cell_empty(const Cell& c) {
    if (absent(c)) return true;
    if (c.kind != Cell::Kind::Str) return false;  // a number is never empty
    for (QChar ch : c.s)
        if (ch.isSurrogate() || !py::is_space(ch.unicode())) return false;
    return true;
}

Cols _columns_from(const Grid& rows, size_t from, int ncols, int limit) {
    // Columns without a single value in the sampled rows are left out: every
    // reader of the sample takes a missing column as an empty one (no share,
    // no score, no median), and a stray cell far to the right then costs one
    // column instead of sixteen thousand.
    const size_t end = std::min(rows.size(), from + static_cast<size_t>(std::max(limit, 0)));
    std::vector<char> used(static_cast<size_t>(std::max(ncols, 0)), 0);
    for (size_t i = from; i < end; ++i) {
        const Row& r = rows[i];
        const size_t n = std::min(r.size(), used.size());
        for (size_t c = 0; c < n; ++c)
            if (!used[c] && !cell_empty(r[c])) used[c] = 1;
    }
    Cols out;
    for (int c = 0; c < ncols; ++c) {
        if (!used[static_cast<size_t>(c)]) continue;
        std::vector<Cell> v;
        v.reserve(end > from ? end - from : 0);
        for (size_t i = from; i < end; ++i) {
            const Row& r = rows[i];
            v.push_back(static_cast<size_t>(c) < r.size() ? r[static_cast<size_t>(c)] : Cell(QString()));
        }
        out.emplace_back(c, std::move(v));
    }
    return out;
}

double _nonempty_frac(const std::vector<Cell>& vals) {
    if (vals.empty()) return 0.0;
    size_t n = 0;
    for (const Cell& v : vals) n += !cell_empty(v);
    return static_cast<double>(n) / static_cast<double>(vals.size());
}

namespace {

// A units row's cell of a column that has no unit: a dash ("-", "–", "—").
bool bez_jednotky(const QString& t) {
    static const py::Re DASH(QString::fromUtf8(R"(^\s*[-‐‑‒–—―−]+\s*$)"));
    return DASH.fullmatch(t).hasMatch();
}

}  // namespace

bool _is_unit_row(const Row& row) {
    static const py::Re UNIT(
        QString::fromUtf8(
            R"(^\s*[\[\(]?\s*(mm|cm|dm|m|km|kg|kg/m|g|t|db|ks|pcs|pc|szt|stk|stck|st|buc|kpl|m2|m²|m3|m³|°|x|nr|no|ea)\.?\s*[\]\)]?\s*$)"),
        py::RE_I);
    // The dashes of the columns without a unit count for neither side: a
    // row "- | Stk | - | mm | -" is the units of its header.
    size_t kept = 0, units = 0;
    for (const Cell& c : row) {
        if (cell_empty(c)) continue;
        const QString t = py::strip(py::str(c));
        if (bez_jednotky(t)) continue;
        ++kept;
        units += UNIT.fullmatch(t).hasMatch();
    }
    return kept > 0 && static_cast<double>(units) / static_cast<double>(kept) >= 0.5;
}

bool _group_header(const Grid& rows, int ds, int ncols) {
    if (ds < 2) return false;
    ncols = std::min(ncols, MAX_BILL_COLUMNS);
    const Row &a = rows[static_cast<size_t>(ds - 2)], &b = rows[static_cast<size_t>(ds - 1)];
    auto text = [](const Cell& c) { return cell_empty(c) ? QString() : py::strip(grid_text(c)); };
    auto figure = [](const Row& r) {
        return std::any_of(r.begin(), r.end(), [](const Cell& c) {
            return !cell_empty(c) && (kusovnik_parser::_to_number(c) || kusovnik_parser::length_figure(c));
        });
    };
    if (figure(a) || figure(b) || _is_unit_row(b)) return false;
    int skupiny = 0, vlastne = 0;
    for (int c = 0; c < ncols;) {
        const QString ta = text(at(a, c)), tb = text(at(b, c));
        if (ta.isEmpty()) {
            if (!tb.isEmpty()) return false;  // a sub-header's caption under no group
            ++c;
            continue;
        }
        if (tb.isEmpty() || tb == ta) {
            ++vlastne, ++c;
            continue;
        }
        // A group: its caption over its first column, the cells after it
        // empty over the sub-header's captions.
        int k = c + 1;
        while (k < ncols && text(at(a, k)).isEmpty() && !text(at(b, k)).isEmpty()) ++k;
        if (k - c < 2) return false;
        ++skupiny;
        c = k;
    }
    return skupiny > 0 && vlastne > 0;
}

Row _effective_header(const Grid& rows, int ds, int ncols) {
    ncols = std::min(ncols, MAX_BILL_COLUMNS);
    if (ds <= 0) return Row(static_cast<size_t>(std::max(ncols, 0)), Cell(QString()));
    // The header cells of the columns a bill is read from.
    const Row& row = rows[static_cast<size_t>(ds - 1)];
    Row h1(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(row.size(), MAX_BILL_COLUMNS)));
    if (_group_header(rows, ds, ncols)) {
        // Under a group its sub-header's captions, elsewhere the column's own.
        const Row& h0 = rows[static_cast<size_t>(ds - 2)];
        Row out;
        for (int i = 0; i < ncols; ++i) out.push_back(cell_empty(at(h1, i)) ? at(h0, i) : at(h1, i));
        return out;
    }
    if (ds >= 2 && _is_unit_row(h1)) {
        const Row& h0 = rows[static_cast<size_t>(ds - 2)];
        Row out;
        for (int i = 0; i < ncols; ++i) {
            const QString a = py::strip(grid_text(at(h0, i))), b = py::strip(grid_text(at(h1, i)));
            out.emplace_back(bez_jednotky(b) ? a : py::strip(a + QLatin1Char(' ') + b));
        }
        return out;
    }
    return h1;
}

Roles _header_roles_prefer_data(const Row& header, const Cols& cols, double threshold) {
    struct Cand {
        bool data;
        double score;
        int pref;
        double share;
        QString role;
        int idx;
        bool poradove;  // a running number's column: the positions' only where no other column names them
    };
    std::vector<Cand> c;
    for (size_t idx = 0; idx < header.size(); ++idx) {
        const auto [role, score] = kusovnik_parser::match_header(hdr_text(header[idx]));
        if (!role || score < threshold) continue;
        const double share = _nonempty_frac(column(cols, static_cast<int>(idx)));
        const int pref = (*role == kusovnik_parser::WEIGHT &&
                          kusovnik_parser::_total_scoped(kusovnik_parser::_norm_header(hdr_text(header[idx]))))
                             ? 0
                             : 1;
        c.push_back(Cand{share > 0.0, score, pref, share, *role, static_cast<int>(idx),
                         kusovnik_parser::running_number(hdr_text(header[idx]))});
    }
    const bool piece = std::any_of(
        c.begin(), c.end(), [](const Cand& x) { return x.role == kusovnik_parser::WEIGHT && x.pref == 1 && x.data; });
    if (piece)
        c.erase(std::remove_if(c.begin(), c.end(),
                               [](const Cand& x) { return x.role == kusovnik_parser::WEIGHT && x.pref == 0; }),
                c.end());
    std::stable_sort(c.begin(), c.end(), [](const Cand& a, const Cand& b) {
        if (a.data != b.data) return a.data;
        if (a.poradove != b.poradove) return !a.poradove;
        if (a.score != b.score) return a.score > b.score;
        if (a.pref != b.pref) return a.pref > b.pref;
        if (a.share != b.share) return a.share > b.share;
        return a.idx < b.idx;
    });
    Roles out;
    std::set<int> used;
    for (const Cand& x : c) {
        if (role_of(out, x.role) || used.count(x.idx)) continue;
        out.emplace_back(x.role, x.idx);
        used.insert(x.idx);
    }
    return out;
}

std::optional<BomLayout> find_best_layout(const Grid& rows, int max_scan, size_t from) {
    // Roles that the values alone can reveal; a candidate whose header roles
    // together with all of these cannot beat the best rank is not classified
    // (the result is the same, the work is not).
    static const std::set<QString> VALUE_ROLES{kusovnik_parser::PROFILE, kusovnik_parser::MATERIAL,
                                               kusovnik_parser::LENGTH, kusovnik_parser::COUNT};
    std::optional<BomLayout> best;
    const int n = static_cast<int>(std::min<size_t>(rows.size(), from + static_cast<size_t>(std::max(max_scan, 0))));
    // The samples of consecutive starts share all but a row: each cell is
    // judged once.
    kusovnik_parser::PosudkyBuniek posudky(std::min(from, rows.size()));
    for (int ds = static_cast<int>(std::min(from, rows.size())); ds < n; ++ds) {
        // A row of units under a header (no figure, no section among them) is
        // the header's, never the first row of data.
        if (ds >= 1 && _is_unit_row(rows[static_cast<size_t>(ds)]) &&
            std::none_of(rows[static_cast<size_t>(ds)].begin(), rows[static_cast<size_t>(ds)].end(), [](const Cell& c) {
                return !cell_empty(c) && (kusovnik_parser::cell_number(c) || kusovnik_parser::is_profile(c));
            }))
            continue;
        // A row of a section and figures is a part's, never the header of
        // the rows under it ("3 Stk | 94,1 | 1003 | IPE 200 | 4200": its
        // unit word names no column).
        if (ds >= 1) {
            const Row& nad = rows[static_cast<size_t>(ds) - 1];
            const bool cislo = std::any_of(nad.begin(), nad.end(), [](const Cell& c) {
                return !cell_empty(c) && (kusovnik_parser::cell_number(c) || kusovnik_parser::length_figure(c));
            });
            if (cislo && std::any_of(nad.begin(), nad.end(), [](const Cell& c) {
                    return !cell_empty(c) && kusovnik_parser::is_profile(c) && !kusovnik_parser::is_fastener(c);
                }))
                continue;
        }
        int ncols = 0;
        for (size_t i = static_cast<size_t>(ds); i < rows.size() && i < static_cast<size_t>(ds) + 50; ++i)
            ncols = std::max(ncols, static_cast<int>(std::min<size_t>(rows[i].size(), MAX_BILL_COLUMNS)));
        if (ncols == 0) continue;
        const Row header = _effective_header(rows, ds, ncols);
        std::vector<std::optional<QString>> ht;
        ht.reserve(header.size());
        for (const Cell& h : header) ht.push_back(hdr_text(h));
        const std::map<QString, int> hroles = kusovnik_parser::match_header_row(ht);
        std::set<QString> bound = VALUE_ROLES;
        for (const auto& [k, v] : hroles) bound.insert(k);
        if (best && !(std::tuple<int, int, int>{static_cast<int>(hroles.size()), static_cast<int>(bound.size()), -ds} >
                      best->rank))
            continue;
        const Cols sample = _columns_from(rows, static_cast<size_t>(ds), ncols, 300);
        const std::map<QString, int> vroles =
            kusovnik_parser::classify_columns(sample, static_cast<size_t>(ds), posudky);
        const bool prof = vroles.count(kusovnik_parser::PROFILE) || hroles.count(kusovnik_parser::PROFILE);
        const bool len = vroles.count(kusovnik_parser::LENGTH) || hroles.count(kusovnik_parser::LENGTH);
        // A list of fasteners has no length: its header names the column of
        // their designations, and they hold fasteners.
        auto skrutky = [&] {
            const auto h = hroles.find(kusovnik_parser::PROFILE);
            if (h == hroles.end() || !hroles.count(kusovnik_parser::COUNT)) return false;
            size_t n_hodnot = 0, n_skrutiek = 0;
            for (size_t i = static_cast<size_t>(ds); i < rows.size() && i < static_cast<size_t>(ds) + 300; ++i) {
                const Cell& c = at(rows[i], h->second);
                if (cell_empty(c)) continue;
                ++n_hodnot;
                n_skrutiek += kusovnik_parser::is_fastener(c);
            }
            return n_hodnot > 0 && n_skrutiek * 2 >= n_hodnot;
        };
        if (!prof || (!len && !skrutky())) continue;
        std::set<QString> distinct;
        for (const auto& [k, v] : vroles) distinct.insert(k);
        for (const auto& [k, v] : hroles) distinct.insert(k);
        const std::tuple<int, int, int> rank{static_cast<int>(hroles.size()), static_cast<int>(distinct.size()), -ds};
        if (!best || rank > best->rank) best = BomLayout{rank, ds, ncols};
    }
    return best;
}

// ------------------------------------------------------------------- roles ----

bool _is_mark(const Cell& s) {
    static const py::Re LETTER(QString::fromUtf8("[A-Za-zÄÖÜäöü]"));
    static const py::Re DIGIT(QStringLiteral(R"(\d)"));
    if (absent(s)) return false;
    const QString t = py::strip(py::str(s));
    return LETTER.hladaj(t) && DIGIT.hladaj(t);
}

bool _looks_like_group_col(const std::vector<Cell>& vals, const std::vector<Cell>& len_vals) {
    size_t n = 0, no_len = 0, marks = 0;
    for (size_t k = 0; k < vals.size(); ++k) {
        if (cell_empty(vals[k])) continue;
        ++n;
        if (k >= len_vals.size() || !kusovnik_parser::is_length(len_vals[k])) ++no_len;
        if (_is_mark(vals[k]) || _is_upper_mark(vals[k])) ++marks;
    }
    if (n == 0) return false;
    return static_cast<double>(no_len) / static_cast<double>(n) >= 0.7 &&
           static_cast<double>(marks) / static_cast<double>(n) >= 0.5;
}

void _infer_assembly(Roles& final, const Cols& cols, const Row& header) {
    const std::optional<int> part = role_of(final, kusovnik_parser::PART);
    if (!part) return;
    const std::vector<Cell>& len = column(cols, role_of(final, kusovnik_parser::LENGTH));
    const double part_share = _nonempty_frac(column(cols, part));
    for (size_t idx = 0; idx < header.size(); ++idx) {
        const int i = static_cast<int>(idx);
        if (std::any_of(final.begin(), final.end(), [&](const auto& e) { return e.second == i; })) continue;
        const auto [role, score] = kusovnik_parser::match_header(hdr_text(header[idx]));
        if (!role || (*role != kusovnik_parser::PART && *role != kusovnik_parser::ASSEMBLY) || score < 0.84) continue;
        const std::vector<Cell>& v = column(cols, i);
        const double share = _nonempty_frac(v);
        if (share <= 0 || share > part_share) continue;
        if (_looks_like_group_col(v, len)) {
            final.emplace_back(kusovnik_parser::ASSEMBLY, i);
            return;
        }
    }
}

std::optional<double> _jednotka_dlzky_uvedena(const QString& hlavicka) {
    static const py::Re MM(QStringLiteral(R"((?:[\[\(]\s*mm\s*[\]\)]|(?:\bin|\bv|\ben|,|/|\s)\s*mm\s*$|\bin\s+mm\b))"),
                           py::RE_I);
    if (const double j = _jednotka_dlzky(hlavicka); j != 1.0) return j;
    if (MM.hladaj(hlavicka)) return 1.0;
    return std::nullopt;
}

double _jednotka_dlzky(const QString& hlavicka) {
    // The unit after the word, in brackets, after "in", "v", "en", a comma, a
    // slash or a blank at the end ("Länge [m]", "Dĺžka v m", "Length, m",
    // "Länge/m", "Länge m" of a header over a unit row), or the unit's name.
    static const py::Re M(
        QStringLiteral(
            R"((?:[\[\(]\s*m\s*[\]\)]|(?:\bin|\bv|\ben|,|/|\s)\s*m\s*$|\bin\s+m\b|\bmet(?:er|re|ers|res|r|ri|rov)\b))"),
        py::RE_I);
    static const py::Re DM(QStringLiteral(R"((?:[\[\(]\s*dm\s*[\]\)]|(?:\bin|\bv|\ben|,|/|\s)\s*dm\s*$|\bin\s+dm\b))"),
                           py::RE_I);
    static const py::Re CM(QStringLiteral(R"((?:[\[\(]\s*cm\s*[\]\)]|(?:\bin|\bv|\ben|,|/|\s)\s*cm\s*$|\bin\s+cm\b))"),
                           py::RE_I);
    if (DM.hladaj(hlavicka)) return 100.0;
    if (CM.hladaj(hlavicka)) return 10.0;
    if (M.hladaj(hlavicka)) return 1000.0;
    return 1.0;
}

Combined _combine_roles(const Grid& rows, int ds, int ncols, std::optional<int> pozicie,
                        const std::set<int>& bez_hodnoty) {
    Combined out;
    out.cols = _columns_from(rows, static_cast<size_t>(ds), ncols);
    out.header = _effective_header(rows, ds, ncols);
    Roles hroles = _header_roles_prefer_data(out.header, out.cols);
    // A table without a header whose positions its values show: that column
    // is the positions', before any other role takes it.
    if (pozicie && !role_of(hroles, kusovnik_parser::PART) && !column(out.cols, pozicie).empty())
        hroles.emplace_back(kusovnik_parser::PART, *pozicie);
    Roles& fin = out.roles;
    std::set<int> used;
    if (pozicie && role_of(hroles, kusovnik_parser::PART) == pozicie) {
        fin.emplace_back(kusovnik_parser::PART, *pozicie);
        used.insert(*pozicie);
    }
    auto assign = [&](const QString& role, std::optional<int> idx) {
        if (!idx || role_of(fin, role) || used.count(*idx)) return;
        fin.emplace_back(role, *idx);
        used.insert(*idx);
    };
    // Scores are pure functions of a column and a role: each is computed once per call.
    std::map<std::pair<int, QString>, double> memo;
    auto score = [&](std::optional<int> idx, const QString& role) {
        if (!idx) return 0.0;
        const auto key = std::make_pair(*idx, role);
        if (const auto it = memo.find(key); it != memo.end()) return it->second;
        const double v = kusovnik_parser::score_column(column(out.cols, idx), role);
        memo.emplace(key, v);
        return v;
    };
    for (const QString& role : {kusovnik_parser::PROFILE, kusovnik_parser::MATERIAL}) {
        std::optional<int> best;
        double best_s = 0.0;
        for (const auto& [c, vals] : out.cols) {
            if (used.count(c)) continue;
            const double s = score(c, role);
            if (s > best_s) best = c, best_s = s;
        }
        const std::optional<int> h = role_of(hroles, role);
        if (h && !used.count(*h) && score(h, role) >= 0.5) assign(role, h);
        else if (best_s >= 0.6)
            assign(role, best);
        else if (h)
            assign(role, h);
    }
    for (const QString& role : {kusovnik_parser::ASSEMBLY, kusovnik_parser::PART}) assign(role, role_of(hroles, role));
    assign(kusovnik_parser::MATERIAL_CLASS, role_of(hroles, kusovnik_parser::MATERIAL_CLASS));
    auto count_like = [&](std::optional<int> idx) {
        const std::vector<Cell>& v = column(out.cols, idx);
        return _nonempty_frac(v) == 0.0 || score(idx, kusovnik_parser::COUNT) >= 0.5;
    };
    // A column its header names a weight holds numbers: it is the weight
    // column even when most of them are no weight a piece can have (1e20,
    // inf, 5,000 t), so that validation names them instead of leaving the
    // column out.
    auto numbers = [&](std::optional<int> idx) {
        size_t n = 0, num = 0;
        for (const Cell& v : column(out.cols, idx)) {
            if (cell_empty(v)) continue;
            ++n;
            num += kusovnik_parser::_to_number(v).has_value() || v.kind == Cell::Kind::Float ||
                   v.kind == Cell::Kind::Int ||
                   (v.kind == Cell::Kind::Str && py::parse_float(py::strip(v.s).toStdString()).has_value());
        }
        return n > 0 && num * 2 >= n;
    };
    // So is one whose cells, written, are no numbers ("abc", "7,8,5") and
    // no sections or grades (the values of another column): each such cell
    // is then named by the check of its row instead of being left unread.
    auto named_weights = [&](std::optional<int> idx) {
        return _nonempty_frac(column(out.cols, idx)) > 0.0 && score(idx, kusovnik_parser::PROFILE) < 0.5 &&
               score(idx, kusovnik_parser::MATERIAL) < 0.5;
    };
    // A column its header names a count of assemblies is one when it holds
    // counts, and when it holds no numbers at all ("dve"): the row then
    // names what it cannot read instead of counting one assembly.
    for (const QString& role : {kusovnik_parser::ASSEMBLY_QTY, kusovnik_parser::TOTAL}) {
        const std::optional<int> h = role_of(hroles, role);
        if (h && (count_like(h) || (role == kusovnik_parser::ASSEMBLY_QTY && !numbers(h)))) assign(role, h);
    }
    for (const QString& role : {kusovnik_parser::LENGTH, kusovnik_parser::COUNT, kusovnik_parser::WEIGHT}) {
        const std::optional<int> h = role_of(hroles, role);
        if (!h || used.count(*h)) continue;
        // So is a column its header names a length in metres, decimetres or
        // centimetres: its numbers are lengths once read in that unit.
        const bool in_unit = role == kusovnik_parser::LENGTH && static_cast<size_t>(*h) < out.header.size() &&
                             _jednotka_dlzky(grid_text(out.header[static_cast<size_t>(*h)])) != 1.0;
        if (score(h, role) >= 0.5 || ((role == kusovnik_parser::WEIGHT || in_unit) && numbers(h)) ||
            (role == kusovnik_parser::WEIGHT && named_weights(h)))
            assign(role, h);
    }
    // The length the column of lengths of the largest middle value, the
    // count the column of counts of the smallest one: a column of weights
    // ("94,1") is none of counts, counts with their unit words ("3 Stk") are.
    if (!role_of(fin, kusovnik_parser::LENGTH) || !role_of(fin, kusovnik_parser::COUNT)) {
        struct Kandidat {
            double stred;
            int stlpec;
            bool dlzky, pocty;
        };
        std::vector<Kandidat> cand;
        for (const auto& [c, vals] : out.cols) {
            if (used.count(c)) continue;
            const bool dlzky = score(c, kusovnik_parser::LENGTH) >= 0.6;
            const bool pocty = score(c, kusovnik_parser::COUNT) >= 0.6;
            if (!dlzky && !pocty) continue;
            if (const std::optional<double> m = kusovnik_parser::_median_num(vals, pocty))
                cand.push_back({*m, c, dlzky, pocty});
        }
        std::sort(cand.begin(), cand.end(), [](const Kandidat& a, const Kandidat& b) {
            return std::pair(a.stred, a.stlpec) > std::pair(b.stred, b.stlpec);
        });
        if (!role_of(fin, kusovnik_parser::LENGTH))
            for (const Kandidat& k : cand)
                if (k.dlzky) {
                    assign(kusovnik_parser::LENGTH, k.stlpec);
                    break;
                }
        if (!role_of(fin, kusovnik_parser::COUNT))
            for (auto it = cand.rbegin(); it != cand.rend(); ++it)
                if (it->pocty && !used.count(it->stlpec)) {
                    assign(kusovnik_parser::COUNT, it->stlpec);
                    break;
                }
    }
    // A column its header names a length or a count that no column's values
    // took is that column still, when it holds numbers, or no value but a
    // formula saved without one: its rows name a count of 1.5 or the
    // formula's cell, not a table without the column.
    for (const QString& role : {kusovnik_parser::LENGTH, kusovnik_parser::COUNT}) {
        const std::optional<int> h = role_of(hroles, role);
        if (role_of(fin, role) || !h || used.count(*h)) continue;
        if ((_nonempty_frac(column(out.cols, h)) == 0.0 && bez_hodnoty.count(*h)) || numbers(h)) assign(role, h);
    }
    if (!role_of(fin, kusovnik_parser::ASSEMBLY)) _infer_assembly(fin, out.cols, out.header);
    return out;
}

// -------------------------------------------------------- export semantics ----

bool _has_word(const Cell& s) {
    static const py::Re WORD(QStringLiteral(R"([^\W\d_]{3,})"));
    return WORD.hladaj(py::str(s));
}

bool _is_upper_mark(const Cell& s) {
    static const py::Re CAP(QStringLiteral("[A-Z]"));
    if (absent(s)) return false;
    const QString t = py::strip(py::str(s));
    return !t.isEmpty() && py::upper(t) == t && CAP.hladaj(t);
}

Cell _clean_num(const Cell& v) {
    if (v.kind != Cell::Kind::Float || !std::isfinite(v.f) || v.f != std::trunc(v.f)) return v;
    if (std::fabs(v.f) < 9.2e18) return Cell(static_cast<long long>(v.f));
    // Beyond 64 bits: the exact digits of the double.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", v.f);
    return Cell::integer(QString::fromLatin1(buf));
}

bool _detect_exploded(const Cols& cols, const Roles& roles) {
    const auto p = role_of(roles, kusovnik_parser::PART), l = role_of(roles, kusovnik_parser::LENGTH),
               m = role_of(roles, kusovnik_parser::MATERIAL), w = role_of(roles, kusovnik_parser::WEIGHT);
    if (!p || !l || (!m && !w)) return false;
    const auto& pv_ = column(cols, p);
    const auto& lv = column(cols, l);
    const auto& mv = column(cols, m);
    const auto& wv = column(cols, w);
    int sig = 0;
    for (size_t i = 0; i < pv_.size(); ++i) {
        if (!_is_upper_mark(Cell(py::strip(grid_text(pv_[i]))))) continue;
        const bool has_len = i < lv.size() && kusovnik_parser::is_length(lv[i]);
        const bool no_grade = !m || i >= mv.size() || !kusovnik_parser::is_material_grade(mv[i]);
        const bool no_weight = !w || i >= wv.size() || !kusovnik_parser::is_weight(wv[i]);
        if (has_len && no_grade && no_weight) ++sig;
    }
    return sig >= 2;
}

std::optional<int> _find_total_weight_col(const Row& header, const Roles& roles) {
    const std::optional<int> w = role_of(roles, kusovnik_parser::WEIGHT);
    for (size_t idx = 0; idx < header.size(); ++idx) {
        if (w && static_cast<int>(idx) == *w) continue;
        const auto [role, score] = kusovnik_parser::match_header(hdr_text(header[idx]));
        if (role && *role == kusovnik_parser::WEIGHT && score >= 0.45 &&
            kusovnik_parser::_total_scoped(kusovnik_parser::_norm_header(hdr_text(header[idx]))))
            return static_cast<int>(idx);
    }
    return std::nullopt;
}

bool _detect_asm_qty_multiplies(const Grid& rows, size_t from, const Row& header, const Roles& roles,
                                std::optional<int> asm_idx, bool weight_is_total) {
    if (!asm_idx || weight_is_total) return false;
    const auto w_i = role_of(roles, kusovnik_parser::WEIGHT), c_i = role_of(roles, kusovnik_parser::COUNT),
               p_i = role_of(roles, kusovnik_parser::PROFILE), l_i = role_of(roles, kusovnik_parser::LENGTH);
    if (!w_i || !c_i) return false;
    const std::optional<int> tw_i = _find_total_weight_col(header, roles);
    if (!tw_i) return false;
    auto rd = [](const Row& r, std::optional<int> i) -> const Cell& {
        const Cell& c = at(r, i);
        return cell_empty(c) ? none() : c;
    };
    long long cur_q = 1;
    int v_per = 0, v_tot = 0;
    for (size_t k = from; k < rows.size(); ++k) {
        const Row& r = rows[k];
        const Cell& a = rd(r, asm_idx);
        const Cell& prof = rd(r, p_i);
        const Cell& len = rd(r, l_i);
        if (!absent(a) && absent(prof) && absent(len)) {
            const std::optional<double> n = kusovnik_parser::_to_number(rd(r, c_i));
            cur_q = (nonzero(n) && valid_count(n)) ? static_cast<long long>(std::trunc(*n)) : 1;
            continue;
        }
        if (absent(prof) || cur_q <= 1) continue;
        const std::optional<double> w = kusovnik_parser::_to_number(rd(r, w_i)),
                                    tw = kusovnik_parser::_to_number(rd(r, tw_i)),
                                    cnt = kusovnik_parser::_to_number(rd(r, c_i));
        if (!nonzero(w) || !nonzero(tw) || !nonzero(cnt) || !(*cnt > 0)) continue;
        const double implied = *tw / *w, cand_a = *cnt * static_cast<double>(cur_q), cand_b = *cnt;
        const double e_per = std::fabs(implied - cand_a) / std::max(cand_a, 1.0);
        const double e_tot = std::fabs(implied - cand_b) / std::max(cand_b, 1.0);
        if (e_per < e_tot && e_per <= 0.12) ++v_per;
        else if (e_tot < e_per && e_tot <= 0.12)
            ++v_tot;
    }
    return v_per >= 3 && v_per > 2 * v_tot;
}

// --------------------------------------------------------------- self-check ----

bool _w_fits(double pw, double qty, double tw, bool strict) {
    const double rnd = EQ_ROUND_PER_PC * qty + 0.05;
    const double tol = std::max({EQ_ROW_TOL_KG, (strict ? 0.01 : EQ_ROW_TOL_REL) * tw, rnd});
    return std::fabs(pw * qty - tw) <= tol;
}

namespace {

// The first cell of a bill's total line.
const py::Re& footer_re() {
    static const py::Re re(
        QString::fromUtf8(
            R"(^\s*(total|totaal|sum|suma|summe|gesamt\w*|celkem|celkom|celkov\w*|spolu|razem|łącznie|összesen|összes|toplam)\b)"),
        py::RE_I);
    return re;
}

// The first non-empty cell of a row; null for a blank row.
const Cell* first_value(const Row& r) {
    for (const Cell& c : r)
        if (!cell_empty(c)) return &c;
    return nullptr;
}

// The texts of a row's cells, in order.
QStringList texty(const Row& r) {
    QStringList t;
    t.reserve(static_cast<qsizetype>(r.size()));
    for (const Cell& c : r) t << (cell_empty(c) ? QString() : py::str(c));
    return t;
}

// A total line: its words begin with a footer word.
bool footer_line(const Row& r) { return row_words_begin(texty(r), footer_re()); }

}  // namespace

bool row_words_begin(const QStringList& cells, const py::Re& re) {
    static const py::Re FIGURE(QStringLiteral(R"(^\s*[\d\s.,]+\s*(?:kg)?\s*$)"), py::RE_I);
    QString t;
    int spojene = 0;
    for (const QString& c : cells) {
        if (py::strip(c).isEmpty()) continue;
        if (FIGURE.cely(c)) {
            if (spojene == 0) continue;  // a figure before the words
            break;
        }
        t += py::strip(c);
        if (re.zaciatok(t)) return true;
        if (++spojene == 3) break;
    }
    return false;
}

std::optional<double> _find_footer_total_kg(const Grid& rows, long long start) {
    static const py::Re KG(QStringLiteral(R"(^\s*([\d\s.,]+?)\s*kg\s*$)"), py::RE_I);
    for (size_t i = static_cast<size_t>(std::max<long long>(0, start)); i < rows.size(); ++i) {
        if (!footer_line(rows[i])) continue;
        for (size_t j = i; j < rows.size() && j < i + 3; ++j)
            for (const Cell& c : rows[j]) {
                if (absent(c)) continue;
                const QRegularExpressionMatch m = KG.fullmatch(py::str(c));
                if (!m.hasMatch()) continue;
                QString num = m.captured(1);
                const std::optional<double> v = kusovnik_parser::_to_number(Cell(num));
                if (v && *v > 0) return *v;
            }
        return std::nullopt;
    }
    return std::nullopt;
}

namespace {

std::optional<double> num(const Json& j) {
    if (j.is_null()) return std::nullopt;
    if (j.is_boolean()) return j.get<bool>() ? 1.0 : 0.0;
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) return kusovnik_parser::_to_number(Cell(QString::fromStdString(j.get<std::string>())));
    return std::nullopt;
}

const Json& key(const Json& o, const char* k) {
    static const Json n;
    const auto it = o.find(k);
    return it == o.end() ? n : *it;
}

}  // namespace

Json _verify_totals(const Json& parts, std::optional<double> footer_kg, double skipped_kg, long long skipped_unknown) {
    long long checked = 0, bad = 0, same = 0;
    Json examples = Json::array(), repaired = Json::array();
    double parts_kg = 0.0;
    bool kg_known = true;
    for (const Json& p : parts) {
        const std::optional<double> q = num(key(p, "total_qty")), w = num(key(p, "weight"));
        if (nonzero(w) && nonzero(q)) parts_kg += *w * *q;
        else if (nonzero(q))
            kg_known = false;
        if (const Json& rq = key(p, "_qty_repaired"); rq.is_object()) {
            Json rec = {{"assembly", key(p, "assembly")}, {"part", key(p, "part")}, {"profile", key(p, "profile")}};
            for (const auto& [k, v] : rq.items()) rec[k] = v;
            repaired.push_back(rec);
        }
        const std::optional<double> pw = num(key(p, "_piece_weight")), tw = num(key(p, "_total_weight"));
        if (!nonzero(pw) || !nonzero(tw) || !nonzero(q)) continue;
        ++checked;
        const std::optional<double> c = num(key(p, "count"));
        std::optional<double> aq = num(key(p, "assembly_qty"));
        if (!nonzero(aq)) aq = 1.0;
        if (std::fabs(*tw - *q) < 1e-9 && *q == std::trunc(*q)) ++same;
        // A bill writes the row's total weight either for all its pieces or for
        // the pieces of one assembly (its count, while the total quantity is
        // count × assemblies): the row is wrong only when neither holds.
        bool ok = _w_fits(*pw, *q, *tw);
        if (!ok && nonzero(c) && *c > 0) ok = _w_fits(*pw, *c, *tw) || _w_fits(*pw, *c * *aq, *tw);
        if (!ok) {
            ++bad;
            if (examples.size() < 40)
                examples.push_back({{"assembly", key(p, "assembly")},
                                    {"part", key(p, "part")},
                                    {"profile", key(p, "profile")},
                                    {"piece_kg", *pw},
                                    {"qty", number_json(*q)},
                                    {"file_total_kg", *tw},
                                    {"implied_qty", *pw != 0 ? Json(py::round(*tw / *pw, 2)) : Json(nullptr)}});
        }
    }
    if (checked > 0 && same * 2 >= checked) {
        checked = 0;
        bad = 0;
        examples = Json::array();
    }
    const bool eq_blocks =
        checked >= EQ_MIN_CHECKED && static_cast<double>(bad) / static_cast<double>(checked) > EQ_MAX_BAD_SHARE;
    Json footer = nullptr;
    bool ft_blocks = false;
    // The footer is held against the rows only when every row states its
    // weight: with a part or fastener row without one the sum is not the
    // bill's, and the footer stays unverified (footer absent).
    if (nonzero(footer_kg) && kg_known && parts_kg > 0 && skipped_unknown == 0) {
        const double total = parts_kg + skipped_kg;
        const double rel = std::fabs(total - *footer_kg) / *footer_kg;
        const bool ok = rel <= FOOTER_MAX_REL;
        footer = {{"footer_kg", py::round(*footer_kg, 1)},
                  {"parts_kg", py::round(total, 1)},
                  {"rel_diff", py::round(rel, 4)},
                  {"ok", ok}};
        ft_blocks = !ok;
    }
    Json v = Json::object();
    v["equation"] = {{"checked", checked}, {"bad", bad}, {"examples", examples}};
    v["repaired"] = repaired;
    v["footer"] = footer;
    v["blocking"] = eq_blocks || ft_blocks;
    v["reason"] = eq_blocks ? Json("equation") : (ft_blocks ? Json("footer") : Json(nullptr));
    return v;
}

// -------------------------------------------------------------- grid parse ----

namespace {

// A footer total the self-check reads other than "Spolu … 25,6 kg": the
// number of the first footer line from `start` without the unit kg in a
// column whose heading names a weight, or else a row from `start` whose only
// value is a number under such a column (a total without a word, with or
// without kg).
struct PataBezSlova {
    QString bunka;  // "F8: 25,6"
    double kg = 0.0;
    bool s_kg = false;     // the lone number states kg
    bool popis = true;     // the line begins with a footer word
    long long riadok = 0;  // 1-based
};

bool weight_column(const Row& header, size_t c) {
    static const py::Re KG(QStringLiteral(R"(\bkg\b)"), py::RE_I);
    if (c >= header.size()) return false;
    const auto [role, score] = kusovnik_parser::match_header(hdr_text(header[c]));
    return (role && *role == kusovnik_parser::WEIGHT && score >= 0.45) || KG.hladaj(grid_text(header[c]));
}

std::optional<PataBezSlova> footer_without_kg(const Grid& rows, long long start, const Row& header) {
    static const py::Re S_KG(QStringLiteral(R"(^\s*([\d\s.,]+?)\s*kg\s*$)"), py::RE_I);
    auto miesto = [](size_t c, size_t i, const Cell& v) {
        return _col_letter(static_cast<long long>(c)) + QString::number(i + 1) + QStringLiteral(": ") +
               kusovnik_parser::ukazka(py::strip(py::str(v)));
    };
    // A row whose only value is a number under a weight column, with or
    // without kg.
    auto osamotene = [&](size_t i, bool popis) -> std::optional<PataBezSlova> {
        const Row& r = rows[i];
        size_t n = 0, c0 = 0;
        for (size_t c = 0; c < r.size(); ++c)
            if (!cell_empty(r[c])) ++n, c0 = c;
        if (n != 1 || !weight_column(header, c0)) return std::nullopt;
        std::optional<double> v = kusovnik_parser::_to_number(r[c0]);
        bool s_kg = false;
        if (!v) {
            const QRegularExpressionMatch m = S_KG.fullmatch(py::str(r[c0]));
            if (!m.hasMatch()) return std::nullopt;
            QString cislo = m.captured(1);
            v = kusovnik_parser::_to_number(Cell(cislo));
            s_kg = true;
        }
        if (!v || !(*v > 0)) return std::nullopt;
        return PataBezSlova{miesto(c0, i, r[c0]), *v, s_kg, popis, static_cast<long long>(i) + 1};
    };
    const size_t od = static_cast<size_t>(std::max<long long>(0, start));
    for (size_t i = od; i < rows.size(); ++i) {
        if (!footer_line(rows[i])) continue;
        const Row& r = rows[i];
        const Cell* first = first_value(r);
        for (size_t c = 0; c < r.size() && c < header.size(); ++c) {
            if (&r[c] == first || cell_empty(r[c])) continue;
            const std::optional<double> v = kusovnik_parser::_to_number(r[c]);
            if (!v || !(*v > 0)) continue;
            if (weight_column(header, c))
                return PataBezSlova{miesto(c, i, r[c]), *v, false, true, static_cast<long long>(i) + 1};
        }
        // The word on its row, its total alone on the next one.
        for (size_t j = i + 1; j < rows.size() && j <= i + 2; ++j) {
            if (std::all_of(rows[j].begin(), rows[j].end(), [](const Cell& c) { return cell_empty(c); })) continue;
            return osamotene(j, true);
        }
        return std::nullopt;
    }
    for (size_t i = od; i < rows.size(); ++i)
        if (std::optional<PataBezSlova> p = osamotene(i, false)) return p;
    return std::nullopt;
}

// The columns of the table read, as [first, last] (0-based): those of its
// roles, and beside them every column with a value in a row the reader took,
// up to a column empty in all of them. A block of values beyond is no part
// of this table.
Json table_columns(const Grid& rows, const Roles& roles, const Json& taken) {
    if (roles.empty()) return Json::array();
    int c0 = roles.front().second, c1 = c0;
    for (const auto& [r, i] : roles) c0 = std::min(c0, i), c1 = std::max(c1, i);
    auto filled = [&](int c) {
        for (const Json& k : taken) {
            const size_t i = static_cast<size_t>(k.get<long long>() - 1);
            if (i < rows.size() && static_cast<size_t>(c) < rows[i].size() &&
                !cell_empty(rows[i][static_cast<size_t>(c)]))
                return true;
        }
        return false;
    };
    while (c1 + 1 < MAX_BILL_COLUMNS && filled(c1 + 1)) ++c1;
    while (c0 > 0 && filled(c0 - 1)) --c0;
    return Json::array({Json::array({c0, c1})});
}

// The parts of the tables read before one on its sheet, the weight of
// their fasteners and how many of those state none: a total under the last
// table may be the sheet's.
struct Predosle {
    const std::vector<Json>* tabulky = nullptr;  // their reports, in their order
    double kg = 0.0;
    long long unknown = 0;
    bool bez_dielov() const {
        if (!tabulky) return true;
        return std::none_of(tabulky->begin(), tabulky->end(), [](const Json& t) {
            const auto it = t.find("parts");
            return it != t.end() && !it->empty();
        });
    }
};

// The report of one table, its data from the layout's first row.
Json parse_table(const Grid& rows, const QString& sheet, const QString& fname,
                 const std::vector<CellWithoutValue>& no_value, const BomLayout* lay, const Predosle& pred,
                 std::optional<int> pozicie) {
    Json rep = Json::object();
    // Room for every key below: an object that grows copies its members (a
    // key is const, so its pair is copied, not moved), the list of parts too.
    rep.get_ref<Json::object_t&>().reserve(32);
    rep["file"] = (!fname.isEmpty() ? fname : sheet).toStdString();
    rep["sheet"] = sheet.toStdString();
    rep["n_rows"] = rows.size();
    // Values beyond the columns a bill is read from are named, not read.
    long long beyond = 0;
    QString first_beyond;
    for (size_t k = 0; k < rows.size(); ++k)
        for (size_t c = MAX_BILL_COLUMNS; c < rows[k].size(); ++c)
            if (!cell_empty(rows[k][c]) && beyond++ == 0)
                first_beyond = _col_letter(static_cast<long long>(c)) + QString::number(k + 1);
    const int ds = lay->data_start;
    std::set<int> bez_hodnoty;
    for (const CellWithoutValue& c : no_value)
        if (c.place.first >= ds) bez_hodnoty.insert(static_cast<int>(c.place.second));
    const Combined comb = _combine_roles(rows, ds, lay->ncols, pozicie, bez_hodnoty);
    const Roles& roles = comb.roles;
    const Cols& cols = comb.cols;
    const Row& header = comb.header;
    const size_t from = static_cast<size_t>(ds);
    rep["data_start_row"] = ds + 1;
    Json hr = Json::array();
    for (const Cell& h : header) hr.push_back(to_json(h));
    rep["header_row"] = hr;
    Json mapping = Json::object(), scores = Json::object();
    for (const auto& [r, i] : roles) mapping[r.toStdString()] = _col_letter(i).toStdString();
    for (const auto& [r, i] : roles)
        for (const auto& [pr, f] : kusovnik_parser::_PREDICATES())
            if (pr == r) scores[r.toStdString()] = py::round(kusovnik_parser::score_column(column(cols, i), r), 2);
    rep["mapping"] = mapping;
    rep["scores"] = scores;
    // Grid settings.
    const std::optional<int> asm_idx = role_of(roles, kusovnik_parser::ASSEMBLY);
    const bool length_mapped = role_of(roles, kusovnik_parser::LENGTH).has_value();
    // The unit the length column's heading states: metres (lengths up to
    // 100 m read as such), decimetres or centimetres; else millimetres.
    bool length_in_m = false;
    double length_factor = 1.0;
    std::optional<double> length_unit;  // where the heading states it, "mm" too
    if (const auto L = role_of(roles, kusovnik_parser::LENGTH); L && static_cast<size_t>(*L) < header.size()) {
        const QString h = grid_text(header[static_cast<size_t>(*L)]);
        const double j = _jednotka_dlzky(h);
        length_in_m = j == 1000.0;
        if (j == 100.0 || j == 10.0) length_factor = j;
        length_unit = _jednotka_dlzky_uvedena(h);
    }
    const bool exploded = _detect_exploded(cols, roles);
    const std::optional<int> W = role_of(roles, kusovnik_parser::WEIGHT);
    const bool weight_is_total =
        W && static_cast<size_t>(*W) < header.size() &&
        kusovnik_parser::_total_scoped(kusovnik_parser::_norm_header(hdr_text(header[static_cast<size_t>(*W)])));
    const bool asm_qty_multiplies = _detect_asm_qty_multiplies(rows, from, header, roles, asm_idx, weight_is_total);
    std::optional<int> pp_i, tw_i;
    if (weight_is_total) {
        tw_i = W;
        for (size_t i = 0; i < header.size(); ++i) {
            if (static_cast<int>(i) == *W) continue;
            const auto [role, score] = kusovnik_parser::match_header(hdr_text(header[i]));
            if (role && *role == kusovnik_parser::WEIGHT && score >= 0.45 &&
                !kusovnik_parser::_total_scoped(kusovnik_parser::_norm_header(hdr_text(header[i])))) {
                pp_i = static_cast<int>(i);
                break;
            }
        }
    } else {
        pp_i = W;
        if (W) tw_i = _find_total_weight_col(header, roles);
    }
    std::set<QString> colliding;
    if (const auto P = role_of(roles, kusovnik_parser::PROFILE)) {
        const auto Q = role_of(roles, kusovnik_parser::PART);
        std::map<QString, std::set<QString>> positions;
        for (size_t k = from; k < rows.size(); ++k) {
            const Cell& c = at(rows[k], P);
            if (cell_empty(c) || !kusovnik_parser::is_assembly_marker(c)) continue;
            const QString name = py::strip(py::str(_clean_num(c)));
            auto& set = positions[name];
            const Cell& q = at(rows[k], Q);
            if (Q && !cell_empty(q)) set.insert(py::strip(py::str(_clean_num(q))));
        }
        for (const auto& [name, s] : positions) {
            size_t n = 0;
            for (const QString& x : s) n += !x.isEmpty();
            if (n > 1) colliding.insert(name);
        }
    }
    std::vector<QString> hdr;
    for (const Cell& h : header) hdr.push_back(kusovnik_parser::_norm_header(hdr_text(h)));
    static const py::Re TOTAL_LINE(QString::fromUtf8(R"(^(total|totaal|sum|suma|s[uú][cč]et|gesamt|celkem|spolu)\b)"),
                                   py::RE_I);
    // A subtotal line, whatever it counts ("Medzisúčet | 14"), is no part.
    static const py::Re SUBTOTAL(
        QString::fromUtf8(R"(^\s*(?:medzis[uú][cč]et|mezisou[cč]et|zwischensumme|teilsumme|subtotal|sub-total)\b)"),
        py::RE_I);
    // The rows this reader took (1-based): the header above the data, each
    // repeated header, every part, skipped row, footer and subtotal. The
    // bill's account holds every other row against what it shows.
    Json taken = Json::array();
    const bool dva =
        ds >= 2 && (_is_unit_row(rows[static_cast<size_t>(ds - 1)]) || _group_header(rows, ds, lay->ncols));
    for (int h = std::max(0, ds - (dva ? 2 : 1)); h < ds; ++h) taken.push_back(h + 1);
    // What the reader notes of the bill as a whole (differences) and its
    // remarks (no differences).
    QStringList notes, remarks;
    // Row walk.
    Cell cur_assembly;
    long long cur_q = 1, hdr_q = 1, skipped_unknown = 0;
    // A heading's count of assemblies that is no whole number of pieces
    // ("zwei", "2,5", "0"), as written, and the assembly it heads: every part
    // under it names it, and counts one assembly.
    QString hdr_zly, hdr_zostava;
    auto pocet_zostav = [&](const Cell& c, const Cell& zostava) -> long long {
        hdr_zly.clear();
        hdr_zostava = py::strip(grid_text(zostava));
        if (absent(c)) return 1;
        const std::optional<double> n = kusovnik_parser::count_number(c);
        if (valid_count(n)) return static_cast<long long>(std::trunc(*n));
        hdr_zly = kusovnik_parser::repr_ukazka(c);
        return 1;
    };
    // The weights of the rows since the last subtotal and since the table's
    // start, by piece weight times count and by the rows' own totals; a row
    // without a weight leaves them unknown.
    struct Sucty {
        double kusy = 0, riadky = 0;
        bool zname = true;
    } od_medzisuctu, od_zaciatku;
    auto pripocitaj = [&](std::optional<double> kusy, std::optional<double> riadok) {
        for (Sucty* s : {&od_medzisuctu, &od_zaciatku}) {
            if (!kusy && !riadok) s->zname = false;
            s->kusy += kusy.value_or(riadok.value_or(0.0));
            s->riadky += riadok.value_or(kusy.value_or(0.0));
        }
    };
    // The column marks of the length column's texts, for a figure that may
    // mean a thousand or its fraction ("3.000").
    const kusovnik_parser::NumberMarks znaky_dlzky =
        kusovnik_parser::number_marks(column(cols, role_of(roles, kusovnik_parser::LENGTH)));
    double skipped_kg = 0.0;
    long long last_part = -1;
    // Rows of parts and fasteners with a count but without a weight, and the
    // first of them as a message names it.
    long long unknown_rows = 0;
    QString first_unknown;
    auto unknown = [&](long long row_no, const Cell& mark, const Cell& section) {
        if (unknown_rows++ > 0) return;
        first_unknown = QString::fromUtf8("riadok %1").arg(row_no);
        if (!absent(mark))
            first_unknown += QString::fromUtf8(" (pozícia %1)").arg(kusovnik_parser::ukazka(py::strip(py::str(mark))));
        else if (!absent(section))
            first_unknown += QStringLiteral(" (%1)").arg(kusovnik_parser::ukazka(py::strip(py::str(section))));
    };
    Json parts = Json::array(), skipped = Json::array();
    // The cell without one value at (row k, the role's column); null for
    // any other cell.
    auto without_value = [&](size_t k, const QString& role) -> const CellWithoutValue* {
        const std::optional<int> c = role_of(roles, role);
        if (!c || no_value.empty()) return nullptr;
        const CellWithoutValue p{{static_cast<long long>(k), *c}, {}};
        const auto it = std::lower_bound(no_value.begin(), no_value.end(), p);
        return it != no_value.end() && it->place == p.place ? &*it : nullptr;
    };
    // Its place as the spreadsheet names the cell; "" for any other cell.
    auto formula_place = [&](size_t k, const QString& role) -> QString {
        return without_value(k, role) ? _col_letter(*role_of(roles, role)) + QString::number(k + 1) : QString();
    };
    auto row_has_formula = [&](size_t k) {
        const auto it =
            std::lower_bound(no_value.begin(), no_value.end(), CellWithoutValue{{static_cast<long long>(k), -1}, {}});
        return it != no_value.end() && it->place.first == static_cast<long long>(k);
    };
    for (size_t k = from; k < rows.size(); ++k) {
        const Row& r = rows[k];
        const long long ri = static_cast<long long>(k - from);
        const long long row_no = static_cast<long long>(k) + 1;
        if (std::all_of(r.begin(), r.end(), [](const Cell& c) { return cell_empty(c); }) && !row_has_formula(k)) {
            if (!exploded) cur_assembly = Cell(), cur_q = 1, hdr_q = 1, hdr_zly.clear();
            continue;
        }
        if (!hdr.empty() && r.size() >= hdr.size() && std::any_of(r.begin(), r.end(), [](const Cell& c) {
                return !absent(c) && !(c.kind == Cell::Kind::Str && c.s.isEmpty());
            })) {
            bool same = true;
            for (size_t i = 0; i < hdr.size() && same; ++i)
                same = kusovnik_parser::_norm_header(hdr_text(r[i])) == hdr[i];
            if (same) {
                taken.push_back(row_no);
                continue;
            }
        }
        if (row_words_begin(texty(r), SUBTOTAL)) {
            // Its weight, under a weight column, is held against the rows
            // above it: those since the last subtotal, or all of them.
            taken.push_back(row_no);
            const Cell* slovo = first_value(r);
            for (size_t c = 0; c < r.size() && c < header.size(); ++c) {
                const std::optional<double> v = &r[c] == slovo ? std::nullopt : kusovnik_parser::_to_number(r[c]);
                if (!v || !(*v > 0) || !weight_column(header, c)) continue;
                auto sedi = [&](const Sucty& x) {
                    return x.zname && (std::fabs(x.kusy - *v) <= FOOTER_MAX_REL * *v ||
                                       std::fabs(x.riadky - *v) <= FOOTER_MAX_REL * *v);
                };
                if (od_medzisuctu.zname && od_zaciatku.zname && !sedi(od_medzisuctu) && !sedi(od_zaciatku))
                    notes << QString::fromUtf8("medzisúčet (bunka %1%2: %3) uvádza %4 kg, riadky nad ním dávajú %5 kg")
                                 .arg(_col_letter(static_cast<long long>(c)))
                                 .arg(row_no)
                                 .arg(kusovnik_parser::ukazka(py::strip(py::str(r[c]))), py::qfmt_g(*v),
                                      py::qfmt_g(py::round(od_medzisuctu.riadky, 2)));
                break;
            }
            od_medzisuctu = Sucty{};
            continue;
        }
        auto cell = [&](const QString& role) -> Cell {
            const Cell& c = at(r, role_of(roles, role));
            if (cell_empty(c)) return Cell();
            // A count written with its unit word ("2 ks") is the count; one
            // that is no whole number of pieces stays as written, for its error.
            if (c.kind == Cell::Kind::Str && (role == kusovnik_parser::COUNT || role == kusovnik_parser::TOTAL ||
                                              role == kusovnik_parser::ASSEMBLY_QTY))
                if (!kusovnik_parser::_to_number(c) && kusovnik_parser::is_count(c))
                    return _clean_num(Cell(*kusovnik_parser::count_number(c)));
            return _clean_num(c);
        };
        Cell asm_cell;
        if (asm_idx) {
            const Cell a = cell(kusovnik_parser::ASSEMBLY);
            if (!absent(a)) cur_assembly = a, asm_cell = a;
        }
        const Cell prof = cell(kusovnik_parser::PROFILE);
        Cell length = cell(kusovnik_parser::LENGTH);
        // A length is read whole: with its unit "mm" and the marks that
        // group its thousands; one that may be a thousand or its fraction is
        // read as the column writes that mark, else named (in metres and
        // the other units the header states, it is the fraction).
        QString dlzka_pochybna;
        // A cell that writes its own unit ("2,4 m", "120 cm") is read in it,
        // and named where the heading states another.
        const std::optional<kusovnik_parser::LengthInUnit> vlastna =
            kusovnik_parser::length_in_unit(length, length_unit);
        if (vlastna && !vlastna->error.isEmpty()) {
            dlzka_pochybna = vlastna->error + QString::fromUtf8(" (bunka %1%2)")
                                                  .arg(_col_letter(*role_of(roles, kusovnik_parser::LENGTH)))
                                                  .arg(row_no);
            length = Cell();
        } else if (vlastna) {
            length = _clean_num(Cell(*vlastna->mm));
        } else if (length.kind == Cell::Kind::Str) {
            bool pochybna = false;
            const std::optional<double> v = kusovnik_parser::length_figure(length, znaky_dlzky, &pochybna);
            if (pochybna && (length_in_m || length_factor != 1.0)) {
                // read below as the fraction it is in that unit
            } else if (pochybna) {
                dlzka_pochybna = kusovnik_parser::length_doubt(length);
                length = Cell();
            } else if (v && kusovnik_parser::_to_number(length) != v) {
                length = _clean_num(Cell(*v));
            }
        }
        // A figure under a heading that states its unit is in that unit,
        // whatever its size: one no part is that long is named with it.
        QString dlzka_mimo;
        if (vlastna) {
            // in its own unit, read above
        } else if (length_in_m || length_factor != 1.0) {
            if (const std::optional<kusovnik_parser::LengthInUnit> v =
                    kusovnik_parser::length_in_column_unit(length, length_in_m ? 1000.0 : length_factor)) {
                if (!v->error.isEmpty())
                    dlzka_mimo = v->error + QString::fromUtf8(" (bunka %1%2)")
                                                .arg(_col_letter(*role_of(roles, kusovnik_parser::LENGTH)))
                                                .arg(row_no);
                length = Cell(*v->mm);
            }
        }
        const Cell pmark = cell(kusovnik_parser::PART);
        // A section or length that stands in a formula without its value is
        // there, only unknown: the row is no heading, nor a row without both.
        const bool prof_f = absent(prof) && !formula_place(k, kusovnik_parser::PROFILE).isEmpty();
        const bool len_f =
            absent(length) && (!dlzka_pochybna.isEmpty() || !formula_place(k, kusovnik_parser::LENGTH).isEmpty());
        if (!absent(asm_cell) && absent(prof) && absent(length) && !prof_f && !len_f) {
            hdr_q = pocet_zostav(cell(kusovnik_parser::COUNT), asm_cell);
            cur_q = asm_qty_multiplies ? hdr_q : 1;
            skipped.push_back(
                kusovnik_parser::zaznam(asm_cell, Cell(), Cell(), Cell(hdr_q), Cell(), 1, Cell(), row_no));
        } else if (!absent(asm_cell)) {
            hdr_q = 1;
        }
        // A note naming a section with a count in the position or the
        // section cell ("2x HEA200 bauseits", "Hinweis: 2 Stk HEA200 L=1200")
        // of a row without a count and a length is no heading of the rows
        // under it and no part: the bill's account names it as not read.
        auto poznamka = [&](const Cell& c) {
            return !absent(c) && c.kind == Cell::Kind::Str && kusovnik_parser::names_section_with_figure(c.s);
        };
        if ((poznamka(pmark) || poznamka(prof)) && absent(length) && !len_f && absent(cell(kusovnik_parser::COUNT)) &&
            absent(cell(kusovnik_parser::TOTAL)))
            continue;
        // A description naming a part's section with a count beside it
        // ("HEA 200 nach Skizze | 2 | | |") is a part without its mark and
        // length, never the heading of the rows under it: the account names it.
        // The words are looked at first: a mark of one word (nearly every
        // row's) names no section among words, and its text, new on each
        // row, is then never read as a section.
        auto opis_dielu = [&](const Cell& c) {
            return !absent(c) && c.kind == Cell::Kind::Str && kusovnik_parser::names_section_among_words(c.s) &&
                   !kusovnik_parser::is_profile(c);
        };
        if ((opis_dielu(pmark) || (absent(pmark) && opis_dielu(prof))) && (absent(prof) || opis_dielu(prof)) &&
            absent(length) && !len_f && !prof_f &&
            (!absent(cell(kusovnik_parser::COUNT)) || !absent(cell(kusovnik_parser::TOTAL))))
            continue;
        if (exploded && !absent(pmark) && _is_upper_mark(pmark)) {
            cur_assembly = Cell(py::strip(py::str(pmark)));
            const Cell mat = cell(kusovnik_parser::MATERIAL), w = cell(kusovnik_parser::WEIGHT);
            const bool real = (!absent(w) && kusovnik_parser::is_weight(w)) ||
                              (!absent(mat) && kusovnik_parser::is_material_grade(mat));
            if (!real) {
                cur_q = hdr_q = pocet_zostav(cell(kusovnik_parser::COUNT), cur_assembly);
                skipped.push_back(kusovnik_parser::zaznam(pmark, prof, length, Cell(hdr_q), Cell(), 1, Cell(), row_no,
                                                          QStringLiteral("zostava")));
                continue;
            }
        }
        // A fastener, fitting or grating is one whichever cell names it: the
        // section cell ("M16 | 8 | Skrutka", no heading for its mark), or the
        // position cell of a row without a steel section and a length
        // ("M16x50 | 8 ks | –"; with a length, a part marked "M12" stays a
        // part, its missing section an error).
        const bool prof_not_for_saw =
            !absent(prof) && (kusovnik_parser::is_fastener(prof) || kusovnik_parser::is_fitting(prof) ||
                              kusovnik_parser::is_grating(prof));
        const bool mark_fastener = !prof_not_for_saw && !absent(pmark) && kusovnik_parser::is_fastener(pmark) &&
                                   (absent(prof) || !kusovnik_parser::is_profile(prof)) && !prof_f && !len_f &&
                                   !kusovnik_parser::is_length(length);
        Cell h;
        if (!absent(prof) && kusovnik_parser::is_assembly_marker(prof)) {
            h = (colliding.count(py::strip(py::str(prof))) && !absent(pmark)) ? pmark : prof;
        } else if (length_mapped && absent(length) && !len_f && !prof_not_for_saw && !mark_fastener) {
            // A description in the section cell heads an assembly; one with a
            // grade beside it is a part cut to a sketch ("Zuschnitt lt.
            // Skizze | S235JR | 12,5"), read as a part that needs its section.
            // A mark heads an assembly by what its row holds, whatever its
            // letters: no section, or no count beside a part's section ("BG1
            // | 1 | | |"); a row with a part's section and a count is a part
            // whose length is missing ("B7 | 5 | HEA200 | S235JR | |"), as an
            // all-digit mark's is.
            const Cell grade = cell(kusovnik_parser::MATERIAL);
            const bool dielu = !absent(prof) && kusovnik_parser::is_profile(prof) &&
                               (!absent(cell(kusovnik_parser::COUNT)) || !absent(cell(kusovnik_parser::TOTAL)));
            if (!absent(prof) && _has_word(prof) && !kusovnik_parser::is_profile(prof) &&
                !kusovnik_parser::is_fastener(prof) && !kusovnik_parser::is_fitting(prof) &&
                (absent(grade) || !kusovnik_parser::is_material_grade(grade)))
                h = prof;
            else if (!absent(pmark) && _is_mark(pmark) && !dielu)
                h = pmark;
        }
        if (!absent(h)) {
            cur_assembly = Cell(py::strip(py::str(h)));
            cur_q = hdr_q = pocet_zostav(cell(kusovnik_parser::COUNT), cur_assembly);
            skipped.push_back(kusovnik_parser::zaznam(!absent(pmark) ? pmark : h, prof, Cell(), Cell(cur_q), Cell(), 1,
                                                      Cell(), row_no, QStringLiteral("zostava")));
            continue;
        }
        // A row with neither a section nor a length is no part, unless it
        // carries a position and a count: such a row of the bill reaches the
        // check, what it lacks named. Blank rows, headings and totals pass.
        if (absent(prof) && !kusovnik_parser::is_length(length) && !prof_f && !len_f &&
            (absent(pmark) || (absent(cell(kusovnik_parser::COUNT)) && absent(cell(kusovnik_parser::TOTAL))) ||
             footer_line(r))) {
            if (footer_line(r)) taken.push_back(row_no);
            continue;
        }
        if (prof_not_for_saw || mark_fastener) {
            // The row's own assembly quantity multiplies its count as a part
            // row's does; else the heading's, when the bill's counts are per assembly.
            const Cell aqc = cell(kusovnik_parser::ASSEMBLY_QTY);
            std::optional<double> aqv = absent(aqc) ? std::nullopt : kusovnik_parser::_to_number(aqc);
            if (aqv && !valid_count(aqv)) aqv.reset();
            // Under a heading every row counts per assembly, the fasteners
            // as the parts beside them: cur_q is the heading's quantity
            // wherever the part rows take it (1 where the bill's counts are
            // totals).
            const long long nasobok = nonzero(aqv) ? static_cast<long long>(std::trunc(*aqv)) : cur_q;
            // The row's weight as the parts' is summed for the footer: its
            // weight column times its count and the assemblies it counts for;
            // else its total-weight cell as written.
            std::optional<double> t;
            const std::optional<double> w = kusovnik_parser::_to_number(cell(kusovnik_parser::WEIGHT)),
                                        c = kusovnik_parser::_to_number(cell(kusovnik_parser::COUNT));
            if (nonzero(w) && weight_is_total) t = *w * static_cast<double>(nasobok);
            else if (nonzero(w) && nonzero(c))
                t = *w * *c * static_cast<double>(nasobok);
            else if (tw_i && static_cast<size_t>(*tw_i) < r.size())
                t = kusovnik_parser::_to_number(r[static_cast<size_t>(*tw_i)]);
            pripocitaj(nonzero(t) ? t : std::nullopt, nonzero(t) ? t : std::nullopt);
            if (nonzero(t)) {
                skipped_kg += *t;
            } else {
                ++skipped_unknown;
                unknown(row_no, pmark, prof);
            }
            skipped.push_back(kusovnik_parser::zaznam(pmark, prof, length, cell(kusovnik_parser::COUNT), cur_assembly,
                                                      nasobok, cell(kusovnik_parser::MATERIAL), row_no,
                                                      mark_fastener ? QStringLiteral("spojovaci") : QString()));
            continue;
        }
        if (!absent(prof) && TOTAL_LINE.zaciatok(py::strip(py::str(prof)))) {
            taken.push_back(row_no);
            continue;
        }
        // A part row: its quantities and weights.
        const Cell mat = cell(kusovnik_parser::MATERIAL), mcls = cell(kusovnik_parser::MATERIAL_CLASS);
        Cell w = cell(kusovnik_parser::WEIGHT);
        if (!absent(w) && weight_is_total) {
            const std::optional<double> wv = kusovnik_parser::_to_number(w),
                                        cv = kusovnik_parser::_to_number(cell(kusovnik_parser::COUNT));
            if (wv && nonzero(cv) && *cv > 0) w = Cell(py::round(*wv / *cv, 3));
        }
        const Cell pc = cell(kusovnik_parser::COUNT);
        const std::optional<double> pcn = kusovnik_parser::_to_number(pc);
        const Cell aqcell = cell(kusovnik_parser::ASSEMBLY_QTY);
        std::optional<double> aqn = absent(aqcell) ? std::nullopt : kusovnik_parser::_to_number(aqcell);
        if (aqn && !valid_count(aqn)) aqn.reset();
        const std::optional<double> totaln = kusovnik_parser::_to_number(cell(kusovnik_parser::TOTAL));
        const bool total_given = nonzero(totaln) && valid_count(totaln);
        long long assembly_qty = 1;
        std::optional<double> total_qty;
        if (total_given) {
            total_qty = std::trunc(*totaln);
            if (nonzero(pcn) && *pcn > 0)
                assembly_qty = std::max(1LL, static_cast<long long>(py::round_half_even(*totaln / *pcn)));
            else
                assembly_qty = nonzero(aqn) ? static_cast<long long>(std::trunc(*aqn)) : cur_q;
        } else {
            assembly_qty = nonzero(aqn) ? static_cast<long long>(std::trunc(*aqn)) : cur_q;
            if (nonzero(pcn) && *pcn > 0) total_qty = static_cast<double>(assembly_qty) * *pcn;
        }
        std::optional<double> pw_raw, tw_raw;
        if (pp_i && static_cast<size_t>(*pp_i) < r.size())
            pw_raw = kusovnik_parser::_to_number(r[static_cast<size_t>(*pp_i)]);
        if (tw_i && static_cast<size_t>(*tw_i) < r.size())
            tw_raw = kusovnik_parser::_to_number(r[static_cast<size_t>(*tw_i)]);
        Json rep_q = nullptr;
        const long long hq = std::max(cur_q, hdr_q);
        if (nonzero(pw_raw) && nonzero(tw_raw) && nonzero(total_qty) && nonzero(pcn) && !nonzero(totaln) &&
            assembly_qty == 1 && hq > 1 && !_w_fits(*pw_raw, *total_qty, *tw_raw) &&
            _w_fits(*pw_raw, *pcn * static_cast<double>(hq), *tw_raw, true)) {
            const long long nove = static_cast<long long>(std::trunc(*pcn * static_cast<double>(hq)));
            // A count below one piece gives no repair: the row stays as read.
            if (nove >= 1) {
                rep_q = {{"from", number_json(*total_qty)}, {"to", nove}};
                assembly_qty = hq;
                total_qty = static_cast<double>(nove);
                if (weight_is_total) w = Cell(py::round(*tw_raw / static_cast<double>(nove), 3));
            }
        }
        // The record's keys in their order, in storage of exactly their number
        // (a bill of 300,000 parts holds 300,000 of them).
        Json::object_t o;
        o.reserve(18);
        auto put = [&o](const char* k, Json v) {
            o.Json::object_t::Container::emplace_back(k, std::move(v));
        };  // keys distinct
        put("assembly", to_json(cur_assembly));
        put("assembly_qty", assembly_qty);
        put("part", to_json(pmark));
        put("profile", to_json(prof));
        put("length", to_json(length));
        const std::optional<QString> unit = kusovnik_parser::length_unit(length);
        put("length_unit", unit ? Json(unit->toStdString()) : Json(nullptr));
        put("count", to_json(pc));
        put("total_qty", total_qty ? number_json(*total_qty) : Json(nullptr));
        put("material", to_json(mat));
        if (!absent(mcls)) put("material_class", to_json(mcls));
        else if (!absent(mat) && !py::str(mat).isEmpty())
            put("material_class", kusovnik_parser::material_class(mat).toStdString());
        else
            put("material_class", nullptr);
        put("weight", to_json(w));
        put("_piece_weight", pw_raw ? Json(*pw_raw) : Json(nullptr));
        put("_total_weight", tw_raw ? Json(*tw_raw) : Json(nullptr));
        put("_qty_repaired", rep_q);
        put("_aq_explicit", nonzero(aqn) || total_given);
        kusovnik_parser::Diel d{{QStringLiteral("profile"), prof},
                                {QStringLiteral("length"), length},
                                {QStringLiteral("count"), pc},
                                {QStringLiteral("material"), mat},
                                {QStringLiteral("weight"), w}};
        QStringList issues = kusovnik_parser::validate_part(d);
        // A figure in a cell without one value (a formula without a stored
        // value, a cell of several): said so, in place of what the empty cell
        // would give.
        static const std::pair<const QString*, const char*> FORMULA_ROLES[] = {
            {&kusovnik_parser::PART, "zlá pozícia: "},
            {&kusovnik_parser::PROFILE, "neznámy/zlý profil: "},
            {&kusovnik_parser::LENGTH, "zlá dĺžka: "},
            {&kusovnik_parser::COUNT, "zlý počet: "},
            {&kusovnik_parser::TOTAL, "zlý počet: "},
            {&kusovnik_parser::ASSEMBLY_QTY, "zlý počet zostáv: "},
            {&kusovnik_parser::MATERIAL, "neznámy materiál (varovanie): "},
            {&kusovnik_parser::WEIGHT, "zlá hmotnosť (varovanie): "},
        };
        for (const auto& [role, prefix] : FORMULA_ROLES) {
            if (!absent(cell(*role))) continue;
            const CellWithoutValue* bez = without_value(k, *role);
            if (!bez) continue;
            const QString p = QString::fromUtf8(prefix);
            const QString msg = p + bez->why + QString::fromUtf8(" (bunka %1)").arg(formula_place(k, *role));
            const qsizetype at = issues.indexOf(p + QStringLiteral("None"));  // what the empty cell gave
            if (at >= 0) issues[at] = msg;
            else
                issues << msg;
        }
        // An empty cell the part needs is named by its place, or the table
        // lacks its column; a length that may be a thousand or its fraction
        // is named with both.
        for (const auto& [role, prefix, stlpec] :
             {std::tuple(&kusovnik_parser::PROFILE, "neznámy/zlý profil: ", "profilu"),
              std::tuple(&kusovnik_parser::LENGTH, "zlá dĺžka: ", "dĺžky")}) {
            const QString p = QString::fromUtf8(prefix);
            const qsizetype at = issues.indexOf(p + QStringLiteral("None"));
            if (at < 0) continue;
            const std::optional<int> c = role_of(roles, *role);
            if (role == &kusovnik_parser::LENGTH && !dlzka_pochybna.isEmpty()) issues[at] = p + dlzka_pochybna;
            else
                issues[at] = p + (c ? QString::fromUtf8("prázdna bunka %1%2").arg(_col_letter(*c)).arg(row_no)
                                    : QString::fromUtf8("kusovník nemá stĺpec %1").arg(QString::fromUtf8(stlpec)));
        }
        // A count that is no whole number of pieces (a text, a truth value,
        // a date, an error value) is named with its cell, as is a total of
        // that kind; a row without either by the count's empty cell, or the
        // table lacks the column.
        auto bunka = [&](const QString& role) {
            const std::optional<int> c = role_of(roles, role);
            return c ? _col_letter(*c) + QString::number(row_no) : QString();
        };
        {
            const QString p = QString::fromUtf8("zlý počet: ");
            if (const qsizetype at = issues.indexOf(p + kusovnik_parser::repr_ukazka(pc));
                at >= 0 && !bunka(kusovnik_parser::COUNT).isEmpty())
                issues[at] += QString::fromUtf8(" (bunka %1)").arg(bunka(kusovnik_parser::COUNT));
            // A length that is no figure ("12 00") by its cell too, one in
            // its heading's unit that no part has by its figure and unit.
            const QString pl = QString::fromUtf8("zlá dĺžka: ");
            if (const qsizetype at = issues.indexOf(pl + kusovnik_parser::repr_ukazka(length));
                at >= 0 && !absent(length) && !dlzka_mimo.isEmpty())
                issues[at] = pl + dlzka_mimo;
            else if (at >= 0 && !absent(length) && !bunka(kusovnik_parser::LENGTH).isEmpty())
                issues[at] += QString::fromUtf8(" (bunka %1)").arg(bunka(kusovnik_parser::LENGTH));
            const Cell tc = cell(kusovnik_parser::TOTAL);
            if (!absent(tc) && !total_given)
                issues << p + kusovnik_parser::repr_ukazka(tc) +
                              QString::fromUtf8(" (bunka %1)").arg(bunka(kusovnik_parser::TOTAL));
            if (absent(pc) && absent(tc) && formula_place(k, kusovnik_parser::COUNT).isEmpty() &&
                formula_place(k, kusovnik_parser::TOTAL).isEmpty())
                issues << p + (bunka(kusovnik_parser::COUNT).isEmpty()
                                   ? QString::fromUtf8("kusovník nemá stĺpec počtu")
                                   : QString::fromUtf8("prázdna bunka %1").arg(bunka(kusovnik_parser::COUNT)));
        }
        // A count of assemblies that is no whole number: the row's own, or
        // its heading's.
        if (!absent(aqcell) && !aqn)
            issues << QString::fromUtf8("zlý počet zostáv: ") + kusovnik_parser::repr_ukazka(aqcell) +
                          QString::fromUtf8(" (bunka %1)").arg(bunka(kusovnik_parser::ASSEMBLY_QTY));
        if (!hdr_zly.isEmpty() && py::strip(grid_text(cur_assembly)) == hdr_zostava)
            issues << kusovnik_parser::assembly_count_error(hdr_zly, hdr_zostava);
        if (absent(length) && !len_f) put("_length_empty", true);  // a section text may state it
        Json errors = Json::array(), all = Json::array();
        for (const QString& m : issues) {
            if (!m.contains(QLatin1String("varovanie"))) errors.push_back(m.toStdString());
            all.push_back(m.toStdString());
        }
        put("_errors", std::move(errors));
        put("_issues", std::move(all));
        if (nonzero(total_qty) && !nonzero(kusovnik_parser::_to_number(w))) unknown(row_no, pmark, prof);
        {
            const std::optional<double> kus = kusovnik_parser::_to_number(w);
            pripocitaj(nonzero(kus) && nonzero(total_qty) ? std::optional<double>(*kus * *total_qty) : std::nullopt,
                       nonzero(tw_raw) ? tw_raw : std::nullopt);
        }
        Json part(std::move(o));
        parts.push_back(std::move(part));
        taken.push_back(row_no);
        last_part = ri;
    }
    std::optional<double> f = _find_footer_total_kg(rows, ds + last_part + 1);
    const std::optional<PataBezSlova> bez = !f ? footer_without_kg(rows, ds + last_part + 1, header) : std::nullopt;
    if (bez && bez->s_kg) f = bez->kg;  // a total without a word that states kg is the footer
    if (bez) taken.push_back(bez->riadok);
    // The footer held against the table's rows; when they do not give it,
    // against them with the rows of the sheet's tables read before it (one
    // total under the last table).
    auto over = [&](std::optional<double> kg) {
        Json v = _verify_totals(parts, kg, skipped_kg, skipped_unknown);
        if (pred.bez_dielov() || !v["footer"].is_object() || v["footer"]["ok"] != Json(false)) return v;
        Json vsetky = Json::array();
        for (const Json& t : *pred.tabulky)
            if (const auto it = t.find("parts"); it != t.end())
                for (const Json& p : *it) vsetky.push_back(p);
        for (const Json& p : parts) vsetky.push_back(p);
        const Json w = _verify_totals(vsetky, kg, skipped_kg + pred.kg, skipped_unknown + pred.unknown);
        if (!w["footer"].is_object() || w["footer"]["ok"] != Json(true)) return v;
        v["footer"] = w["footer"];
        const bool rovnica = v["reason"] == Json("equation");
        v["blocking"] = rovnica;
        v["reason"] = rovnica ? Json("equation") : Json(nullptr);
        return v;
    };
    rep["verification"] = over(f);
    // A footer the self-check could not hold against the rows is a remark on
    // the bill, no difference: one whose rows lack a weight, and one that
    // states its total without the unit kg under a weight column (its figure
    // still held against the rows: a total they do not give is the bill's
    // error).
    const QString bez_hmotnosti =
        unknown_rows > 0 ? QString::fromUtf8("riadky bez hmotnosti: %1, prvý: %2").arg(unknown_rows).arg(first_unknown)
                         : QString::fromUtf8("riadky neuvádzajú hmotnosť");
    if (nonzero(f) && rep["verification"]["footer"].is_null()) {
        remarks << QString::fromUtf8("päta kusovníka sa neoverila (uvádza %1 kg, ale %2)")
                       .arg(py::qfmt_g(*f), bez_hmotnosti);
    } else if (bez && !bez->s_kg) {
        const QString bunka =
            QString::fromUtf8(bez->popis ? "bunka %1 bez jednotky kg" : "bunka %1 bez jednotky kg, riadok bez popisu")
                .arg(bez->bunka);
        const Json pata = over(bez->kg)["footer"];
        if (pata.is_null())
            remarks << QString::fromUtf8("päta kusovníka sa neoverila (%1; %2)").arg(bunka, bez_hmotnosti);
        else if (pata["ok"] == Json(true))
            remarks << QString::fromUtf8("päta kusovníka sa neoverila (%1; riadky dávajú %2 kg)")
                           .arg(bunka, py::qfmt_g(pata["parts_kg"].get<double>()));
        else
            notes << QString::fromUtf8("päta kusovníka (%1) uvádza %2, riadky dávajú %3 kg (rozdiel %4 %)")
                         .arg(bunka, py::qfmt_g(bez->kg), py::qfmt_g(pata["parts_kg"].get<double>()),
                              py::qfmt_g(py::round(pata["rel_diff"].get<double>() * 100.0, 1)));
    }
    rep["ok"] = true;
    long long n_ok = 0, n_issues = 0, n_warn = 0;
    for (const Json& p : parts) {
        const bool e = !p["_errors"].empty();
        n_ok += !e;
        n_issues += e;
        n_warn += !e && !p["_issues"].empty();
    }
    const size_t n = parts.size();
    rep["parts"] = std::move(parts);
    for (const Json& z : skipped)
        if (const auto it = z.find("row"); it != z.end() && it->is_number_integer()) taken.push_back(*it);
    rep["nespracovane"] = std::move(skipped);
    Json span = table_columns(rows, roles, taken);
    rep["_ucet"] = {{"riadky", std::move(taken)}, {"stlpce", std::move(span)}};
    rep["n_parts"] = n;
    rep["n_ok"] = n_ok;
    rep["n_issues"] = n_issues;
    rep["n_warnings"] = n_warn;
    rep["_vahy"] = {{"kg", skipped_kg}, {"unknown", skipped_unknown}};
    if (beyond > 0)
        notes.prepend(
            QString::fromUtf8(
                "hárok %1: %2 buniek s hodnotou za stĺpcom %3 (prvá %4) sa nečíta — kusovník sa číta z prvých %5 stĺpcov")
                .arg(sheet)
                .arg(beyond)
                .arg(_col_letter(MAX_BILL_COLUMNS - 1), first_beyond)
                .arg(MAX_BILL_COLUMNS));
    if (!notes.isEmpty()) {
        Json n = Json::array();
        for (const QString& t : notes) n.push_back(t.toStdString());
        rep["notes"] = std::move(n);
    }
    if (!remarks.isEmpty()) {
        Json n = Json::array();
        for (const QString& t : remarks) n.push_back(t.toStdString());
        rep["remarks"] = std::move(n);
    }
    return rep;
}

// ------------------------------------------------------ tables of a sheet ----

// A region of a sheet: rows [r0, r1), columns [c0, c1] (0-based).
struct Oblast {
    size_t r0 = 0, r1 = 0;
    int c0 = 0, c1 = MAX_BILL_COLUMNS - 1;
};

// The most tables one sheet is read as (each region tried counts); the rows
// of any further one are the bill's account to name.
constexpr int MAX_TABLES = 64;

// The roles header cells [c0, c1] of a row name.
std::map<QString, int> roles_of(const Row& r, int c0, int c1) {
    std::vector<std::optional<QString>> h;
    for (int c = std::max(c0, 0); c <= c1 && static_cast<size_t>(c) < r.size(); ++c)
        h.push_back(hdr_text(r[static_cast<size_t>(c)]));
    return kusovnik_parser::match_header_row(h);
}

// Whether header cells [c0, c1] head a table of a bill: positions, sections
// and counts or lengths.
bool bill_header(const Row& r, int c0, int c1) {
    const std::map<QString, int> m = roles_of(r, c0, c1);
    return m.count(kusovnik_parser::PART) && m.count(kusovnik_parser::PROFILE) &&
           (m.count(kusovnik_parser::COUNT) || m.count(kusovnik_parser::LENGTH) || m.count(kusovnik_parser::TOTAL));
}

// Whether a row heads a table: at least three cells, no figure among them,
// and they head a bill.
bool header_row(const Row& r, int c0, int c1) {
    int n = 0;
    for (int c = std::max(c0, 0); c <= c1 && static_cast<size_t>(c) < r.size(); ++c) {
        const Cell& x = r[static_cast<size_t>(c)];
        if (cell_empty(x)) continue;
        if (kusovnik_parser::_to_number(x)) return false;
        ++n;
    }
    return n >= 3 && bill_header(r, c0, c1);
}

// A header's cells as repeated headers are compared: their compact texts,
// without the empty cells after the last.
std::vector<QString> header_key(const Row& r, int c0, int c1) {
    std::vector<QString> k;
    for (int c = std::max(c0, 0); c <= c1 && static_cast<size_t>(c) < r.size(); ++c)
        k.push_back(kusovnik_parser::_norm_header(hdr_text(r[static_cast<size_t>(c)])));
    while (!k.empty() && k.back().isEmpty()) k.pop_back();
    return k;
}

// The rows of a region where a table with another header begins below the
// one above it (a header repeated as it was, as on every printed page,
// goes on with the same table; a group header's sub-header is no other).
std::vector<size_t> header_cuts(const Grid& rows, const Oblast& o) {
    std::vector<size_t> out;
    std::optional<std::vector<QString>> pred;
    for (size_t k = o.r0; k < o.r1 && k < rows.size(); ++k) {
        if (!header_row(rows[k], o.c0, o.c1)) continue;
        // The sub-header under a group header is that header's.
        if (k > o.r0 && _group_header(rows, static_cast<int>(k) + 1, o.c1 + 1)) continue;
        std::vector<QString> key = header_key(rows[k], o.c0, o.c1);
        if (pred && key != *pred) out.push_back(k);
        pred = std::move(key);
    }
    return out;
}

// The header row split where a second table's header begins in it beside
// the first (no empty column needed between): at a cell whose role the
// cells of the part before it already name (a second weight excepted: a
// piece's and a row's), when the cells on both sides head a bill.
std::vector<std::pair<int, int>> header_segments(const Row& header, int c0, int c1) {
    std::vector<std::pair<int, int>> out;
    const int koniec = std::min(c1, static_cast<int>(header.size()) - 1);
    int od = c0;
    std::set<QString> videne;
    for (int c = c0; c <= koniec; ++c) {
        const auto [role, score] = kusovnik_parser::match_header(hdr_text(header[static_cast<size_t>(c)]));
        if (!role || score < 0.84) continue;
        if (videne.count(*role) && *role != kusovnik_parser::WEIGHT && bill_header(header, od, c - 1) &&
            bill_header(header, c, c1)) {
            // The table after begins behind the empty column between the
            // two, or else with the weight columns before its repeated role
            // where the table before has a weight column of its own ("… |
            // Bemerkung | Gewicht | Güte | Profil …").
            int s = c;
            auto vaha = [&](int k) {
                const auto [r, sk] = kusovnik_parser::match_header(hdr_text(header[static_cast<size_t>(k)]));
                return r && sk >= 0.84 && *r == kusovnik_parser::WEIGHT;
            };
            for (int e = c - 1; e > od; --e) {
                if (cell_empty(header[static_cast<size_t>(e)])) {
                    if (bill_header(header, od, e - 1)) s = e + 1;
                    break;
                }
                if (!vaha(e)) break;
            }
            if (s == c) {
                auto ma_vahu = [&](int a, int b) {
                    for (int k = a; k <= b; ++k)
                        if (vaha(k)) return true;
                    return false;
                };
                while (s - 1 > od && vaha(s - 1) && ma_vahu(od, s - 2) && bill_header(header, od, s - 2)) --s;
            }
            out.emplace_back(od, s - 1);
            od = s;
            videne.clear();
            for (int k = s; k < c; ++k)
                if (const auto [r, sk] = kusovnik_parser::match_header(hdr_text(header[static_cast<size_t>(k)]));
                    r && sk >= 0.84)
                    videne.insert(*r);
        }
        videne.insert(*role);
    }
    out.emplace_back(od, c1);
    return out;
}

// A region as a grid of its own: its rows at their places (those above it
// empty), the cells outside its columns empty.
Grid okno(const Grid& rows, const Oblast& o) {
    Grid g(std::min(o.r1, rows.size()));
    for (size_t k = o.r0; k < g.size(); ++k) {
        const Row& r = rows[k];
        if (r.size() <= static_cast<size_t>(o.c0)) continue;
        const size_t koniec = std::min(r.size(), static_cast<size_t>(o.c1) + 1);
        Row& n = g[k];
        n.reserve(koniec);
        n.assign(static_cast<size_t>(o.c0), Cell(QString()));
        n.insert(n.end(), r.begin() + o.c0, r.begin() + static_cast<std::ptrdiff_t>(koniec));
    }
    return g;
}

bool ma_hodnotu(const Grid& rows, const Oblast& o) {
    for (size_t k = o.r0; k < o.r1 && k < rows.size(); ++k)
        for (int c = std::max(o.c0, 0); c <= o.c1 && static_cast<size_t>(c) < rows[k].size(); ++c)
            if (!cell_empty(rows[k][static_cast<size_t>(c)])) return true;
    return false;
}

// One more table of the sheet into the report of its first: its parts,
// skipped rows, notes and remarks, its rows and columns in the account,
// its self-check beside the first one's.
void prilej(Json& rep, Json& t) {
    for (const char* k : {"parts", "nespracovane", "notes", "remarks"}) {
        if (!t.contains(k) || !t[k].is_array()) continue;
        if (!rep.contains(k) || !rep[k].is_array()) rep[k] = Json::array();
        for (Json& x : t[k]) rep[k].push_back(std::move(x));
    }
    for (const char* k : {"riadky", "stlpce"})
        for (Json& x : t["_ucet"][k]) rep["_ucet"][k].push_back(std::move(x));
    if (!rep.contains("_dalsie_overenia")) rep["_dalsie_overenia"] = Json::array();
    rep["_dalsie_overenia"].push_back(std::move(t["verification"]));
    for (const char* k : {"n_parts", "n_ok", "n_issues", "n_warnings"})
        rep[k] = rep[k].get<long long>() + t[k].get<long long>();
}

// Every table of a sheet, each read by its own header: the sheet is cut
// into regions where a table with another header begins below another,
// where a second table's header stands beside the first's in one row, and
// beside each table read (left and right of its columns, in its rows). The
// first table that holds a bill's columns is the report; every other one
// with a bill's columns and rows is taken into it.
Json parse_grid_impl(const Grid& rows, const QString& sheet, const QString& fname,
                     const std::vector<CellWithoutValue>& no_value, std::optional<int> pozicie = std::nullopt,
                     size_t od = 0) {
    std::deque<Oblast> rad{Oblast{od, rows.size(), 0, MAX_BILL_COLUMNS - 1}};
    std::vector<Json> tabulky;
    Predosle pred;
    pred.tabulky = &tabulky;
    for (int kolo = 0; !rad.empty() && kolo < MAX_TABLES; ++kolo) {
        const Oblast o = rad.front();
        rad.pop_front();
        const bool cela = o.r0 == 0 && o.r1 >= rows.size() && o.c0 == 0 && o.c1 >= MAX_BILL_COLUMNS - 1;
        Grid kopia;
        if (!cela) kopia = okno(rows, o);
        const Grid& g = cela ? rows : kopia;
        if (const std::vector<size_t> rezy = header_cuts(g, o); !rezy.empty()) {
            std::vector<Oblast> casti;
            size_t od = o.r0;
            for (size_t r : rezy) casti.push_back(Oblast{od, r, o.c0, o.c1}), od = r;
            casti.push_back(Oblast{od, o.r1, o.c0, o.c1});
            rad.insert(rad.begin(), casti.begin(), casti.end());
            continue;
        }
        const std::optional<BomLayout> lay = find_best_layout(g, 40, o.r0);
        if (!lay) continue;
        if (const std::vector<std::pair<int, int>> seg =
                header_segments(_effective_header(g, lay->data_start, lay->ncols), o.c0, o.c1);
            seg.size() > 1) {
            std::vector<Oblast> casti;
            for (const auto& [a, b] : seg) casti.push_back(Oblast{o.r0, o.r1, a, b});
            rad.insert(rad.begin(), casti.begin(), casti.end());
            continue;
        }
        Json t = parse_table(g, sheet, fname, no_value, &*lay, pred, pozicie);
        // What stands beside the table in its rows, right and left of its columns.
        if (const Json& st = t["_ucet"]["stlpce"]; st.is_array() && !st.empty()) {
            const int t0 = st[0][0].get<int>(), t1 = st[0][1].get<int>();
            const Oblast vpravo{o.r0, o.r1, t1 + 1, o.c1}, vlavo{o.r0, o.r1, o.c0, t0 - 1};
            if (vpravo.c0 <= vpravo.c1 && ma_hodnotu(g, vpravo)) rad.push_back(vpravo);
            if (vlavo.c0 <= vlavo.c1 && ma_hodnotu(g, vlavo)) rad.push_back(vlavo);
        }
        pred.kg += t["_vahy"]["kg"].get<double>();
        pred.unknown += t["_vahy"]["unknown"].get<long long>();
        tabulky.push_back(std::move(t));
    }
    if (tabulky.empty()) {
        Json rep = Json::object();
        rep["file"] = (!fname.isEmpty() ? fname : sheet).toStdString();
        rep["sheet"] = sheet.toStdString();
        rep["n_rows"] = rows.size();
        rep["ok"] = false;
        rep["error"] = "Nenašiel som stĺpce profil+dĺžka podľa hodnôt (neznámy/nepodporovaný layout).";
        rep["parts"] = Json::array();
        return rep;
    }
    const auto hlavna = std::find_if(tabulky.begin(), tabulky.end(), [](const Json& t) { return has_bill_columns(t); });
    Json rep = std::move(hlavna != tabulky.end() ? *hlavna : tabulky.front());
    for (auto it = tabulky.begin(); it != tabulky.end(); ++it) {
        if (it == hlavna || (hlavna == tabulky.end() && it == tabulky.begin())) continue;
        if (has_bill_columns(*it) && !((*it)["parts"].empty() && (*it)["nespracovane"].empty())) prilej(rep, *it);
    }
    rep["n_rows"] = rows.size();
    rep.erase("_vahy");
    return rep;
}

}  // namespace

base::Json parse_grid(const Grid& rows, const QString& sheet, const QString& fname) {
    return parse_grid_impl(rows, sheet, fname, {});
}

base::Json parse_sheet(const Sheet& sheet, const QString& fname) {
    return parse_grid_impl(sheet.rows, sheet.title, fname, sheet.cells_without_value);
}

std::optional<int> _stlpec_pozicii(const Grid& rows, int ds, int ncols) {
    const Cols cols = _columns_from(rows, static_cast<size_t>(std::max(ds, 0)), ncols, 300);
    // The section column by its values.
    std::optional<int> P;
    double najlepsie = 0.6;
    for (const auto& [c, v] : cols)
        if (const double sk = kusovnik_parser::score_column(v, kusovnik_parser::PROFILE); sk >= najlepsie)
            P = c, najlepsie = sk + 1e-12;
    if (!P) return std::nullopt;
    const std::vector<Cell>& prof = column(cols, P);
    // A position: a whole number from 1, or a short text with a digit that
    // is no section, grade, fastener or other figure.
    auto znacka = [](const Cell& x) {
        if (const std::optional<double> n = kusovnik_parser::cell_number(x))
            return *n >= 1 && *n == std::trunc(*n) && *n < 1e15;
        if (x.kind != Cell::Kind::Str) return false;
        // A text of a figure that is no whole number ("84,6"), or a count
        // with its unit word ("3 Stk", "2x"), is no mark.
        if (const std::optional<double> n = kusovnik_parser::length_figure(x); n && *n != std::trunc(*n)) return false;
        if (kusovnik_parser::count_number(x)) return false;
        const QString t = py::strip(x.s);
        return t.size() <= 30 && std::any_of(t.begin(), t.end(), [](QChar ch) { return ch.isDigit(); }) &&
               !kusovnik_parser::is_profile(x) && !kusovnik_parser::is_material_grade(x) &&
               !kusovnik_parser::is_fastener(x);
    };
    // Columns whose header cell names a role are that role's. Of the
    // columns of marks left of the sections the positions are the first
    // whose values do not give the count (the whole numbers of the smallest
    // middle value: "1 | 2 | 2" of counts before "2001 | 2002 | 1003" of
    // positions), else the first.
    kusovnik_parser::Stlpce ostatne;
    for (const auto& [c, v] : cols)
        if (c != *P) ostatne.emplace_back(c, v);
    const std::map<QString, int> cisla = kusovnik_parser::classify_columns(ostatne);
    const auto pocty = cisla.find(kusovnik_parser::COUNT);
    const Row header = _effective_header(rows, ds, ncols);
    std::optional<int> prvy;
    for (const auto& [c, v] : cols) {
        if (c >= *P) break;
        if (static_cast<size_t>(c) < header.size())
            if (const auto [rola, skore] = kusovnik_parser::match_header(hdr_text(header[static_cast<size_t>(c)]));
                rola && skore >= 0.84)
                continue;
        size_t riadkov = 0, plnych = 0, znaciek = 0;
        std::set<QString> rozne;
        for (size_t k = 0; k < v.size() && k < prof.size(); ++k) {
            if (!kusovnik_parser::is_profile(prof[k])) continue;
            ++riadkov;
            if (cell_empty(v[k])) continue;
            ++plnych;
            if (znacka(v[k])) ++znaciek, rozne.insert(py::strip(py::str(_clean_num(v[k]))));
        }
        if (!(riadkov > 0 && plnych * 5 >= riadkov * 4 && znaciek * 10 >= plnych * 9 && rozne.size() * 2 >= znaciek))
            continue;
        if (pocty == cisla.end() || pocty->second != c) return c;
        if (!prvy) prvy = c;
    }
    return prvy;
}

std::optional<base::Json> parse_sheet_by_values(const Sheet& sheet, const QString& fname) {
    // The table begins at its first row of a section with two more cells:
    // the rows above it are its title or a header in other words.
    size_t od = 0;
    for (; od < sheet.rows.size() && od < 40; ++od) {
        const Row& r = sheet.rows[od];
        const auto plne = std::count_if(r.begin(), r.end(), [](const Cell& c) { return !cell_empty(c); });
        if (plne >= 3 && std::any_of(r.begin(), r.end(), [](const Cell& c) {
                return !cell_empty(c) && kusovnik_parser::is_profile(c) && !kusovnik_parser::is_fastener(c);
            }))
            break;
    }
    // The rows just above it with a figure among two cells or more are
    // rows of the table too (an assembly heading "K1 | 2", a part whose
    // section is misspelt): they are read as any other row, never as its
    // title.
    auto riadok_tabulky = [](const Row& r) {
        const auto plne = std::count_if(r.begin(), r.end(), [](const Cell& c) { return !cell_empty(c); });
        return plne >= 2 && std::any_of(r.begin(), r.end(), [](const Cell& c) {
                   return !cell_empty(c) && kusovnik_parser::cell_number(c).has_value();
               });
    };
    if (od < sheet.rows.size())
        while (od > 0 && riadok_tabulky(sheet.rows[od - 1])) --od;
    const std::optional<BomLayout> lay = find_best_layout(sheet.rows, 40, od);
    if (!lay) return std::nullopt;
    // A header that names the positions is read by the sheet's own reading.
    std::vector<std::optional<QString>> ht;
    for (const Cell& h : _effective_header(sheet.rows, lay->data_start, lay->ncols)) ht.push_back(hdr_text(h));
    if (kusovnik_parser::match_header_row(ht).count(kusovnik_parser::PART)) return std::nullopt;
    const std::optional<int> poz = _stlpec_pozicii(sheet.rows, lay->data_start, lay->ncols);
    if (!poz) return std::nullopt;
    Json rep = parse_grid_impl(sheet.rows, sheet.title, fname, sheet.cells_without_value, poz, od);
    if (rep["ok"] != Json(true) || !has_bill_columns(rep) || rep["parts"].empty()) return std::nullopt;
    static const std::map<std::string, const char*> SLOVA{{"part", "pozícia"},
                                                          {"profile", "profil"},
                                                          {"material", "akosť"},
                                                          {"length", "dĺžka"},
                                                          {"count", "počet"},
                                                          {"weight", "hmotnosť"},
                                                          {"total", "počet spolu"},
                                                          {"assembly", "zostava"},
                                                          {"assembly_qty", "počet zostáv"},
                                                          {"material_class", "trieda akosti"}};
    QStringList stlpce;
    for (const auto& [rola, pismeno] : rep["mapping"].items()) {
        const auto it = SLOVA.find(rola);
        stlpce << (it != SLOVA.end() ? QString::fromUtf8(it->second) : QString::fromStdString(rola)) +
                      QLatin1Char(' ') + QString::fromStdString(pismeno.get<std::string>());
    }
    if (!rep.contains("remarks") || !rep["remarks"].is_array()) rep["remarks"] = Json::array();
    rep["remarks"].push_back(QString::fromUtf8("hárok %1 nemá hlavičku kusovníka: stĺpce sa určili podľa hodnôt (%2)")
                                 .arg(ukazka(sheet.title), stlpce.join(QStringLiteral(", ")))
                                 .toStdString());
    rep["_podla_hodnot"] = true;
    return rep;
}

namespace {

QString py_repr(const Json& v);

QString py_str(const Json& v) {
    if (v.is_null()) return QStringLiteral("None");
    if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.is_number_integer() || v.is_number_unsigned()) return QString::fromStdString(v.dump());
    if (v.is_number_float()) return QString::fromStdString(py::repr(v.get<double>()));
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_object()) {
        QStringList e;
        for (const auto& [k, x] : v.items())
            e << py::repr(QString::fromStdString(k)) + QStringLiteral(": ") + py_repr(x);
        return QLatin1Char('{') + e.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    QStringList e;
    for (const Json& x : v) e << py_repr(x);
    return QLatin1Char('[') + e.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString py_repr(const Json& v) {
    return v.is_string() ? py::repr(QString::fromStdString(v.get<std::string>())) : py_str(v);
}

const Json& json_clen(const Json& o, const char* k) {
    static const Json n;
    const auto it = o.find(k);
    return it == o.end() ? n : *it;
}

// Left-aligned to `w` code points, never cut.
QString ljust(const QString& s, qsizetype w) {
    const qsizetype n = py::cp_len(s);
    return n >= w ? s : s + QString(w - n, QLatin1Char(' '));
}

}  // namespace

QString report_text(const Json& rep) {
    QString out;
    auto line = [&](const QString& l) { out += l + QLatin1Char('\n'); };
    line(QStringLiteral("\n=== ") + py_str(rep.at("file")) + QString::fromUtf8("  (hárok: ") + py_str(rep.at("sheet")) +
         QStringLiteral(", riadkov: ") + py_str(rep.at("n_rows")) + QStringLiteral(") ==="));
    if (json_clen(rep, "ok") != Json(true)) {
        line(QString::fromUtf8("  \u274C ") + py_str(json_clen(rep, "error")));
        return out;
    }
    line(QString::fromUtf8("  dáta od riadku: ") + py_str(rep.at("data_start_row")));
    line(QString::fromUtf8("  mapovanie stĺpcov (podľa HODNÔT): ") + py_str(rep.at("mapping")));
    line(QStringLiteral("  istoty: ") + py_str(rep.at("scores")));
    line(QStringLiteral("  dielov: ") + py_str(rep.at("n_parts")) + QStringLiteral("  |  OK: ") +
         py_str(rep.at("n_ok")) + QString::fromUtf8("  |  s problémom: ") + py_str(rep.at("n_issues")));
    if (const Json& notes = json_clen(rep, "notes"); notes.is_array())
        for (const Json& n : notes) line(QString::fromUtf8("  \u26A0 ") + py_str(n));
    if (const Json& remarks = json_clen(rep, "remarks"); remarks.is_array())
        for (const Json& n : remarks) line(QStringLiteral("  ") + py_str(n));
    const Json& parts = rep.at("parts");
    for (size_t i = 0; i < parts.size() && i < 25; ++i) {
        const Json& p = parts[i];
        QString l = QStringLiteral("   ") + QString::number(i + 1).rightJustified(3) + QStringLiteral(". zostava=") +
                    ljust(py_repr(json_clen(p, "assembly")), 10) + QString::fromUtf8("×") +
                    py_str(json_clen(p, "assembly_qty")) + QStringLiteral(" diel=") +
                    ljust(py_repr(json_clen(p, "part")), 8) + QStringLiteral(" profil=") +
                    ljust(py_repr(p.at("profile")), 14) + QString::fromUtf8(" dĺžka=") +
                    ljust(py_repr(p.at("length")), 8) + QStringLiteral(" ks/zost=") + ljust(py_repr(p.at("count")), 4) +
                    QStringLiteral(" spolu=") + ljust(py_repr(json_clen(p, "total_qty")), 4) + QStringLiteral(" mat=") +
                    ljust(py_repr(p.at("material")), 9) + QStringLiteral(" trieda=") +
                    ljust(py_repr(json_clen(p, "material_class")), 6) + QStringLiteral(" hmot=") +
                    py_repr(json_clen(p, "weight"));
        const Json& issues = p.at("_issues");
        if (!issues.empty()) {
            QStringList m;
            for (const Json& x : issues) m << py_str(x);
            l += QString::fromUtf8("  \u26A0\uFE0F ") + m.join(QStringLiteral("; "));
        }
        line(l);
    }
    if (rep.at("n_parts").get<long long>() > 25)
        line(QString::fromUtf8("   \u2026 (+") + QString::number(rep.at("n_parts").get<long long>() - 25) +
             QString::fromUtf8(" ďalších)"));
    return out;
}

bool has_bill_columns(const base::Json& rep) {
    if (!rep.is_object() || rep.value("ok", false) != true) return false;
    const auto m = rep.find("mapping");
    if (m == rep.end() || !m->is_object()) return false;
    if (!m->contains("part") || !(m->contains("count") || m->contains("total"))) return false;
    // A heading named so over an empty column is no column of positions.
    const auto parts = rep.find("parts");
    if (parts == rep.end() || !parts->is_array() || parts->empty()) return true;
    // A count cell that holds what is no count (a formula without its
    // value) is there, named by its row.
    const auto count_named = [](const Json& p) {
        const auto e = p.find("_errors");
        if (e == p.end() || !e->is_array()) return false;
        return std::any_of(e->begin(), e->end(), [](const Json& x) {
            if (!x.is_string()) return false;
            const QString t = QString::fromStdString(x.get<std::string>());
            return t.startsWith(QString::fromUtf8("zlý počet: ")) && !t.contains(QString::fromUtf8("prázdna bunka")) &&
                   !t.contains(QString::fromUtf8("nemá stĺpec"));
        });
    };
    size_t with_pos = 0, with_count = 0;
    for (const Json& p : *parts) {
        const auto a = p.find("part");
        with_pos += a != p.end() && !a->is_null() &&
                    !(a->is_string() && py::strip(QString::fromStdString(a->get<std::string>())).isEmpty());
        const auto c = p.find("count"), t = p.find("total_qty");
        with_count += (c != p.end() && !c->is_null()) || (t != p.end() && !t->is_null()) || count_named(p);
    }
    return with_pos * 2 >= parts->size() && with_count * 2 >= parts->size();
}

base::Json parse_file(const QString& path) {
    std::vector<Sheet> sheets = load_sheets(path);
    const QString name = QFileInfo(path).fileName();
    // The report with the most parts among the bills is kept; of the other
    // sheets only what the failure report needs. Each sheet's grid is let go
    // once it is parsed.
    std::optional<Json> best, empty, first;
    QStringList best_notes, empty_notes;
    std::optional<std::pair<Json, long long>> no_bill;  // (failure report, parts) of the best sheet that is no bill
    for (Sheet& s : sheets) {
        Json r = parse_sheet(s, name);
        Grid().swap(s.rows);
        const bool ok = r["ok"] == Json(true);
        const long long n = ok ? r["n_parts"].get<long long>() : 0;
        if (ok && n > 0 && has_bill_columns(r)) {
            if (!best || n > (*best)["n_parts"].get<long long>()) best = std::move(r), best_notes = s.notes;
        } else if (ok && n > 0) {
            if (!no_bill || n > no_bill->second)
                no_bill = std::make_pair(Json{{"file", r["file"]},
                                              {"sheet", r["sheet"]},
                                              {"n_rows", r["n_rows"]},
                                              {"ok", false},
                                              {"error", NOT_A_BILL},
                                              {"parts", Json::array()}},
                                         n);
        } else if (ok) {
            if (!empty) empty = std::move(r), empty_notes = s.notes;  // a layout without a part
        } else if (!first) {
            first = std::move(r);
        }
    }
    if (!best && !no_bill && empty) best = std::move(empty), best_notes = empty_notes;
    if (best) {
        if (!best_notes.isEmpty()) {
            Json n = Json::array();
            for (const QString& t : best_notes) n.push_back(t.toStdString());
            if (const auto g = best->find("notes"); g != best->end() && g->is_array())
                for (const Json& t : *g) n.push_back(t);
            (*best)["notes"] = std::move(n);
        }
        return std::move(*best);
    }
    if (no_bill) return std::move(no_bill->first);
    if (first) return std::move(*first);
    return parse_grid({}, QString(), name);
}

}  // namespace order::kusovnik_parser::parser
