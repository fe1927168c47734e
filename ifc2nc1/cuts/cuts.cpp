// The IFC text reader of the tube end cuts: record splitting, argument
// parsing, string escapes and placements.

#include "ifc2nc1/cuts/cuts.hpp"
#include "ifc2nc1/cuts/cuts_detail.hpp"

#include <cmath>
#include <limits>

#include "base/files.hpp"
#include "base/py/pynum.hpp"

namespace ifc2nc1::cuts {

namespace {

// Python's str.isspace over ISO 8859-1 characters.
bool is_space(unsigned char c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0d) || (c >= 0x1c && c <= 0x1f) || c == 0x85 || c == 0xa0;
}
bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool is_type_char(unsigned char c) { return (c >= 'A' && c <= 'Z') || is_digit(c) || c == '_'; }
bool is_upper_hex(unsigned char c) { return is_digit(c) || (c >= 'A' && c <= 'F'); }
int hex_value(unsigned char c) { return is_digit(c) ? c - '0' : c - 'A' + 10; }

std::string_view trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && is_space(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && is_space(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// Decimal digits to int64; false on overflow.
bool to_int64(std::string_view digits, int64_t& out) {
    int64_t v = 0;
    for (char ch : digits) {
        const int d = ch - '0';
        if (v > (std::numeric_limits<int64_t>::max() - d) / 10) return false;
        v = v * 10 + d;
    }
    out = v;
    return true;
}

// "[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?" over the whole token.
bool is_number_token(std::string_view t) {
    size_t i = 0;
    const size_t n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    size_t int_digits = 0, frac_digits = 0;
    while (i < n && is_digit(static_cast<unsigned char>(t[i]))) ++i, ++int_digits;
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && is_digit(static_cast<unsigned char>(t[i]))) ++i, ++frac_digits;
    }
    if (int_digits == 0 && frac_digits == 0) return false;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        size_t exp_digits = 0;
        while (i < n && is_digit(static_cast<unsigned char>(t[i]))) ++i, ++exp_digits;
        if (exp_digits == 0) return false;
    }
    return i == n;
}

[[noreturn]] void type_error(const std::string& what) { throw base::Error(what, "TypeError"); }

double as_number(const IfcArg& v) {
    if (!v.is_number()) type_error("a number expected");
    return v.num;
}

constexpr size_t kMaxNesting = 1000;
constexpr size_t kSkippedIdsKept = 8;

}  // namespace

const IfcArg& _attr(const Args& a, size_t i) {
    if (i >= a.size())
        throw base::IndexError("attribute " + std::to_string(i + 1) + " of " + std::to_string(a.size()) + " missing");
    return a[i];
}

IfcArg IfcArg::number(double v) {
    IfcArg a;
    a.kind = Kind::Number;
    a.num = v;
    return a;
}
IfcArg IfcArg::string(QString s) {
    IfcArg a;
    a.kind = Kind::Text;
    a.text = std::move(s);
    return a;
}
IfcArg IfcArg::reference(int64_t id) {
    IfcArg a;
    a.kind = Kind::Ref;
    a.ref = id;
    return a;
}
IfcArg IfcArg::of_list(std::vector<IfcArg> items) {
    IfcArg a;
    a.kind = Kind::List;
    a.list = std::move(items);
    return a;
}

std::optional<QString> text_form(const IfcArg& v) {
    if (v.is_text()) return v.text;
    if (v.is_number()) return QString::fromStdString(base::py::repr(v.num));
    return std::nullopt;
}

QString _decode(std::string_view s) {
    QString out;
    out.reserve(qsizetype(s.size()));
    const size_t n = s.size();
    auto hex_run = [&](size_t from, size_t len, uint32_t& v) {
        if (from + len > n) return false;
        v = 0;
        for (size_t k = from; k < from + len; ++k) {
            const unsigned char c = static_cast<unsigned char>(s[k]);
            if (!is_upper_hex(c)) return false;
            v = v * 16 + uint32_t(hex_value(c));
        }
        return true;
    };
    auto append_cp = [&](uint32_t cp) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
        out.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1));
    };
    size_t i = 0;
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c != '\\') {
            out.append(QChar(char16_t(c)));
            ++i;
            continue;
        }
        const std::string_view rest = s.substr(i);
        if (rest.size() >= 2 && rest[1] == '\\') {
            out.append(QLatin1Char('\\'));
            i += 2;
            continue;
        }
        if (rest.size() >= 4 && rest[1] == 'X' && (rest[2] == '2' || rest[2] == '4') && rest[3] == '\\') {
            const size_t width = rest[2] == '2' ? 4 : 8;
            std::vector<uint32_t> units;
            size_t j = i + 4;
            uint32_t v = 0;
            while (hex_run(j, width, v)) {
                units.push_back(v);
                j += width;
            }
            if (!units.empty() && s.substr(j, 4) == "\\X0\\") {
                for (size_t k = 0; k < units.size(); ++k) {
                    uint32_t u = units[k];
                    if (width == 4 && u >= 0xD800 && u <= 0xDBFF && k + 1 < units.size() && units[k + 1] >= 0xDC00 &&
                        units[k + 1] <= 0xDFFF) {
                        u = 0x10000 + ((u - 0xD800) << 10) + (units[k + 1] - 0xDC00);
                        ++k;
                    }
                    append_cp(u);
                }
                i = j + 4;
                continue;
            }
        }
        uint32_t v = 0;
        if (rest.size() >= 5 && rest[1] == 'X' && rest[2] == '\\' && hex_run(i + 3, 2, v)) {
            out.append(QChar(char16_t(v)));
            i += 5;
            continue;
        }
        if (rest.size() >= 4 && rest[1] == 'S' && rest[2] == '\\' && rest[3] != '\n') {
            out.append(QChar(char16_t(static_cast<unsigned char>(rest[3]) + 128)));
            i += 4;
            continue;
        }
        out.append(QLatin1Char('\\'));
        ++i;
    }
    return out;
}

Args parse_args(std::string_view s) {
    Args result;
    std::vector<Args*> stack;
    Args* cur = &result;
    const size_t n = s.size();
    size_t i = 0;
    auto open_list = [&](IfcArg head, bool typed) {
        if (stack.size() >= kMaxNesting) throw base::ValueError(std::string("lists nested deeper than 1000"));
        IfcArg l = IfcArg::of_list({});
        if (typed) l.list.push_back(std::move(head));
        cur->push_back(std::move(l));
        stack.push_back(cur);
        cur = &cur->back().list;
    };
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '(') {
            open_list({}, false);
            ++i;
        } else if (c == ')') {
            if (stack.empty()) throw base::ValueError(std::string("unmatched ')'"));
            cur = stack.back();
            stack.pop_back();
            ++i;
        } else if (c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++i;
        } else if (c == '\'') {
            std::string body;
            size_t j = i + 1;
            while (j < n) {
                if (s[j] == '\'') {
                    if (j + 1 < n && s[j + 1] == '\'') {
                        body += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                body += s[j++];
            }
            cur->push_back(IfcArg::string(_decode(body)));
            i = j + 1;
        } else if (c == '#') {
            size_t j = i + 1;
            while (j < n && is_digit(static_cast<unsigned char>(s[j]))) ++j;
            int64_t id = 0;
            if (j == i + 1 || j - i - 1 > 19 || !to_int64(s.substr(i + 1, j - i - 1), id))
                throw base::ValueError(std::string("'#' without a readable instance number"));
            cur->push_back(IfcArg::reference(id));
            i = j;
        } else {
            // A typed value: a type name, blanks, "(" within 80 characters.
            size_t j = i;
            while (j < n && j - i < 80 && is_type_char(static_cast<unsigned char>(s[j]))) ++j;
            size_t k = j;
            while (k < n && k - i < 80 && (s[k] == ' ' || s[k] == '\t')) ++k;
            if (j > i && k < n && k - i < 80 && s[k] == '(') {
                open_list(IfcArg::string(QString::fromLatin1(s.data() + i, qsizetype(j - i))), true);
                i = k + 1;
                continue;
            }
            size_t e = i;
            while (e < n && s[e] != ',' && s[e] != '(' && s[e] != ')') ++e;
            const std::string_view tok = trim(s.substr(i, e - i));
            std::optional<double> v;
            if (is_number_token(tok)) v = base::py::parse_finite(tok);
            if (v)
                cur->push_back(IfcArg::number(*v));
            else
                cur->push_back(IfcArg::string(QString::fromLatin1(tok.data(), qsizetype(tok.size()))));
            i = e;
        }
    }
    return result;
}

IfcFile::IfcFile(const QString& path) : path_(path) { read(base::read_bytes(path)); }

IfcFile IfcFile::from_bytes(const QByteArray& bytes, const QString& path) {
    IfcFile f;
    f.path_ = path;
    f.read(bytes);
    return f;
}

void IfcFile::store(int64_t id, std::string type, std::string args) {
    auto [it, fresh] = raw_.try_emplace(id);
    if (fresh)
        order_.push_back(id);
    else
        ++counts_.duplicates;
    it->second = RawRecord{std::move(type), std::move(args)};
}

void IfcFile::read(const QByteArray& bytes) {
    // Line breaks carry no data: the text is joined without them, and the
    // first non-blank character of every physical line is remembered.
    std::string text;
    text.reserve(size_t(bytes.size()));
    std::vector<char> line_start;  // per character of `text`
    line_start.reserve(size_t(bytes.size()));
    bool at_line_begin = true;
    for (const char ch : bytes) {
        if (ch == '\r' || ch == '\n') {
            at_line_begin = true;
            continue;
        }
        const bool first = at_line_begin && ch != ' ' && ch != '\t';
        if (first) at_line_begin = false;
        line_start.push_back(first ? 1 : 0);
        text.push_back(ch);
    }

    // A new instance name ("#digits blanks =") at text[i].
    auto instance_name_at = [&](size_t i) {
        if (text[i] != '#') return false;
        size_t j = i + 1;
        while (j < text.size() && is_digit(static_cast<unsigned char>(text[j]))) ++j;
        if (j == i + 1) return false;
        while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) ++j;
        return j < text.size() && text[j] == '=';
    };
    auto record = [&](std::string_view st) {
        if (st.empty() || st[0] != '#') return;
        auto skip = [&](std::string_view why_id) {
            ++counts_.skipped;
            int64_t id = 0;
            if (!why_id.empty() && counts_.skipped_ids.size() < kSkippedIdsKept && to_int64(why_id, id))
                counts_.skipped_ids.push_back(id);
        };
        size_t p = 1;
        while (p < st.size() && is_digit(static_cast<unsigned char>(st[p]))) ++p;
        const std::string_view digits = st.substr(1, p - 1);
        int64_t id = 0;
        if (digits.empty() || !to_int64(digits, id)) return skip({});
        while (p < st.size() && is_space(static_cast<unsigned char>(st[p]))) ++p;
        if (p >= st.size() || st[p] != '=') return skip(digits);
        ++p;
        while (p < st.size() && is_space(static_cast<unsigned char>(st[p]))) ++p;
        const size_t type_from = p;
        while (p < st.size() && is_type_char(static_cast<unsigned char>(st[p]))) ++p;
        if (p == type_from) return skip(digits);
        const std::string_view type = st.substr(type_from, p - type_from);
        while (p < st.size() && is_space(static_cast<unsigned char>(st[p]))) ++p;
        if (p >= st.size() || st[p] != '(') return skip(digits);
        const size_t close = st.rfind(')');
        if (close == std::string_view::npos || close <= p || !trim(st.substr(close + 1)).empty()) return skip(digits);
        store(id, std::string(type), std::string(st.substr(p + 1, close - p - 1)));
    };

    enum class Mode { Normal, String, Comment } mode = Mode::Normal;
    std::string stmt;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (mode == Mode::Comment) {
            if (c == '*' && i + 1 < n && text[i + 1] == '/') {
                mode = Mode::Normal;
                ++i;
            }
            continue;
        }
        if (mode == Mode::String) {
            stmt.push_back(c);
            if (c == '\'') {
                if (i + 1 < n && text[i + 1] == '\'') {
                    stmt.push_back('\'');
                    ++i;
                } else {
                    mode = Mode::Normal;
                }
            }
            continue;
        }
        if (line_start[i]) {
            const std::string_view st = trim(stmt);
            if (!st.empty() && (st[0] != '#' || instance_name_at(i))) {
                if (st[0] == '#') ++counts_.unterminated;
                stmt.clear();
            }
        }
        if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            mode = Mode::Comment;
            ++i;
            continue;
        }
        if (c == ';') {
            record(trim(stmt));
            stmt.clear();
            continue;
        }
        if (c == '\'') mode = Mode::String;
        stmt.push_back(c);
    }
    const std::string_view rest = trim(stmt);
    if (!rest.empty() && rest[0] == '#') ++counts_.truncated;
}

const RawRecord* IfcFile::raw(int64_t id) const {
    const auto it = raw_.find(id);
    return it == raw_.end() ? nullptr : &it->second;
}

std::string IfcFile::type_of(int64_t id) const {
    const RawRecord* r = raw(id);
    return r ? r->type : std::string();
}

const Record& IfcFile::get(int64_t id) {
    if (const auto it = cache_.find(id); it != cache_.end()) return it->second;
    const RawRecord* r = raw(id);
    if (!r) throw base::KeyError("#" + std::to_string(id) + " is not in the file");
    Args args;
    try {
        args = parse_args(r->args);
    } catch (const base::ValueError& e) {
        throw base::ValueError("#" + std::to_string(id) + ": " + e.what());
    }
    return cache_.emplace(id, Record{r->type, std::move(args)}).first->second;
}

const Record& IfcFile::get(const IfcArg& ref) {
    if (!ref.is_ref()) type_error("a reference expected");
    return get(ref.ref);
}

std::vector<int64_t> IfcFile::by_type(std::initializer_list<std::string_view> types) const {
    std::vector<int64_t> out;
    for (int64_t id : order_) {
        const std::string& t = raw_.at(id).type;
        for (std::string_view want : types)
            if (t == want) {
                out.push_back(id);
                break;
            }
    }
    return out;
}

Eigen::VectorXd IfcFile::vec(const IfcArg& ref, int dim) {
    const Record& r = get(ref);
    if (r.args.empty() || !r.args[0].is_list()) type_error("a coordinate list expected");
    Eigen::VectorXd v = Eigen::VectorXd::Zero(dim);
    const std::vector<IfcArg>& coords = r.args[0].list;
    for (size_t k = 0; k < coords.size(); ++k) {
        const double x = as_number(coords[k]);
        if (int(k) < dim) v[Eigen::Index(k)] = x;
    }
    return v;
}

Eigen::Matrix4d IfcFile::axis2_3d(const IfcArg& ref) {
    const Args& a = get(ref).args;  // cache entries stay where they are
    Eigen::Vector3d o = vec(_attr(a, 0), 3);
    Eigen::Vector3d z = _attr(a, 1).is_ref() ? Eigen::Vector3d(vec(a[1], 3)) : Eigen::Vector3d(0, 0, 1);
    Eigen::Vector3d x = _attr(a, 2).is_ref() ? Eigen::Vector3d(vec(a[2], 3)) : Eigen::Vector3d(1, 0, 0);
    z = z / z.norm();
    x = x - x.dot(z) * z;
    x = x / x.norm();
    const Eigen::Vector3d y = z.cross(x);
    Eigen::Matrix4d M = Eigen::Matrix4d::Identity();
    M.block<3, 1>(0, 0) = x;
    M.block<3, 1>(0, 1) = y;
    M.block<3, 1>(0, 2) = z;
    M.block<3, 1>(0, 3) = o;
    return M;
}

std::pair<Eigen::Vector2d, Eigen::Vector2d> IfcFile::axis2_2d(const IfcArg& ref) {
    const Args& a = get(ref).args;
    const Eigen::Vector2d o = vec(_attr(a, 0), 2);
    Eigen::Vector2d x = a.size() > 1 && a[1].is_ref() ? Eigen::Vector2d(vec(a[1], 2)) : Eigen::Vector2d(1, 0);
    return {o, x / x.norm()};
}

Eigen::Matrix4d IfcFile::cto(const IfcArg& ref) {
    const Args& a = get(ref).args;
    const Eigen::Vector3d x = _attr(a, 0).is_ref() ? Eigen::Vector3d(vec(a[0], 3)) : Eigen::Vector3d(1, 0, 0);
    const Eigen::Vector3d y = _attr(a, 1).is_ref() ? Eigen::Vector3d(vec(a[1], 3)) : Eigen::Vector3d(0, 1, 0);
    const Eigen::Vector3d o = vec(_attr(a, 2), 3);
    const double s = _attr(a, 3).is_number() ? a[3].num : 1.0;
    const Eigen::Vector3d z = a.size() > 4 && a[4].is_ref() ? Eigen::Vector3d(vec(a[4], 3)) : x.cross(y);
    Eigen::Matrix4d M = Eigen::Matrix4d::Identity();
    M.block<3, 1>(0, 0) = s * x / x.norm();
    M.block<3, 1>(0, 1) = s * y / y.norm();
    M.block<3, 1>(0, 2) = s * z / z.norm();
    M.block<3, 1>(0, 3) = o;
    return M;
}

}  // namespace ifc2nc1::cuts
