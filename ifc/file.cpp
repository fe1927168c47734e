#include "ifc/file.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <thread>

#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include "base/files.hpp"
#include "base/pricina.hpp"
#include "platform/memory.hpp"

namespace ifc {

using detail::Node;
using detail::NodeKind;
using detail::Store;

namespace {

// A syntax error at a byte offset of the text; turned into IoError with the
// line number by the caller.
struct SyntaxError {
    size_t offset;
    std::string what;
};

constexpr int kMaxDepth = 64;          // nesting of lists and typed values
constexpr size_t kBlock = 4096;        // instances parsed per task

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_kw_start(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool is_kw_char(char c) { return is_kw_start(c) || is_digit(c) || c == '-'; }

class Text {
public:
    explicit Text(std::string_view s) : s_(s) {}
    std::string_view s_;

    [[noreturn]] void fail(size_t at, std::string what) const { throw SyntaxError{at, std::move(what)}; }

    // Skips blanks and /* comments */.
    size_t skip(size_t p) const {
        const size_t n = s_.size();
        for (;;) {
            while (p < n && is_space(s_[p])) ++p;
            if (p + 1 < n && s_[p] == '/' && s_[p + 1] == '*') {
                size_t e = s_.find("*/", p + 2);
                if (e == std::string_view::npos) fail(p, "unterminated comment");
                p = e + 2;
                continue;
            }
            return p;
        }
    }

    bool at_word(size_t p, std::string_view w) const { return s_.substr(p, w.size()) == w; }

    size_t expect(size_t p, char c, const char* context) const {
        p = skip(p);
        if (p >= s_.size() || s_[p] != c) fail(p, std::string("'") + c + "' expected " + context);
        return p + 1;
    }

    // End of a keyword starting at p (letters, digits, '_', '-').
    size_t keyword_end(size_t p) const {
        while (p < s_.size() && is_kw_char(s_[p])) ++p;
        return p;
    }

    // p at '(' -> position after the matching ')'. Strings, binaries and
    // comments are skipped whole.
    size_t match_paren(size_t p) const {
        const size_t start = p;
        const size_t n = s_.size();
        const char* d = s_.data();
        int depth = 0;
        while (p < n) {
            char c = d[p];
            switch (c) {
                case '(':
                    ++depth;
                    ++p;
                    break;
                case ')':
                    --depth;
                    ++p;
                    if (depth == 0) return p;
                    break;
                case '\'': {
                    ++p;
                    for (;;) {
                        const void* q = std::memchr(d + p, '\'', n - p);
                        if (!q) fail(start, "unterminated string");
                        p = static_cast<size_t>(static_cast<const char*>(q) - d) + 1;
                        if (p < n && d[p] == '\'') {
                            ++p;
                            continue;
                        }
                        break;
                    }
                    break;
                }
                case '"': {
                    const void* q = std::memchr(d + p + 1, '"', n - p - 1);
                    if (!q) fail(start, "unterminated binary value");
                    p = static_cast<size_t>(static_cast<const char*>(q) - d) + 1;
                    break;
                }
                case '/':
                    if (p + 1 < n && d[p + 1] == '*') {
                        size_t e = s_.find("*/", p + 2);
                        if (e == std::string_view::npos) fail(p, "unterminated comment");
                        p = e + 2;
                    } else {
                        ++p;
                    }
                    break;
                case ';':
                    // A record never holds a bare ';': the parentheses do not close.
                    fail(start, "unbalanced parentheses");
                default:
                    ++p;
            }
        }
        fail(start, "unexpected end of file inside a record");
    }
};

// Parses argument lists into a Store.
class ArgParser {
public:
    // schema: for the names of typed values; nullptr (the header) keeps
    // every such name as written.
    ArgParser(const Text& t, const Schema* schema, Store& st) : t_(t), schema_(schema), st_(st) {}

    // [begin, end) is "( ... )". Returns the index of the root List node.
    uint32_t root(size_t begin, size_t end) {
        end_ = end;
        p_ = begin;
        Node n = list(0);
        p_ = t_.skip(p_);
        if (p_ != end_) t_.fail(p_, "unexpected text after the arguments");
        st_.nodes.push_back(n);
        return static_cast<uint32_t>(st_.nodes.size() - 1);
    }

private:
    const Text& t_;
    const Schema* schema_;
    Store& st_;
    std::vector<Node> scratch_;
    size_t p_ = 0, end_ = 0;

    char peek() {
        p_ = t_.skip(p_);
        if (p_ >= end_) t_.fail(p_, "unexpected end of the arguments");
        return t_.s_[p_];
    }

    Node list(int depth) {
        if (depth > kMaxDepth) t_.fail(p_, "values nested too deeply");
        if (peek() != '(') t_.fail(p_, "'(' expected");
        ++p_;
        const size_t mark = scratch_.size();
        if (peek() == ')') {
            ++p_;
        } else {
            for (;;) {
                Node v = value(depth + 1);
                scratch_.push_back(v);
                char c = peek();
                if (c == ',') {
                    ++p_;
                    continue;
                }
                if (c == ')') {
                    ++p_;
                    break;
                }
                t_.fail(p_, "',' or ')' expected");
            }
        }
        Node n;
        n.kind = NodeKind::List;
        n.aux = static_cast<uint32_t>(scratch_.size() - mark);
        n.offset = st_.nodes.size();
        st_.nodes.insert(st_.nodes.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(mark), scratch_.end());
        scratch_.resize(mark);
        return n;
    }

    Node text_node(NodeKind kind, size_t begin, size_t len, bool decode) {
        Node n;
        n.kind = kind;
        std::string_view raw = t_.s_.substr(begin, len);
        if (decode && detail::needs_decoding(raw)) {
            std::string d = detail::decode_string(raw);
            n.offset = st_.chars.size();
            n.aux = static_cast<uint32_t>(d.size());
            st_.chars += d;
        } else {
            n.in_source = 1;
            n.offset = begin;
            n.aux = static_cast<uint32_t>(len);
        }
        return n;
    }

    Node value(int depth) {
        const std::string_view s = t_.s_;
        char c = peek();
        Node n;
        switch (c) {
            case '$':
                ++p_;
                n.kind = NodeKind::None;
                return n;
            case '*':
                ++p_;
                n.kind = NodeKind::Derived;
                return n;
            case '(':
                return list(depth);
            case '#': {
                size_t q = p_ + 1;
                uint64_t v = 0;
                auto r = std::from_chars(s.data() + q, s.data() + end_, v);
                if (r.ec != std::errc() || r.ptr == s.data() + q) t_.fail(p_, "instance number expected after '#'");
                p_ = static_cast<size_t>(r.ptr - s.data());
                n.kind = NodeKind::Ref;
                n.ref = v;
                return n;
            }
            case '\'': {
                size_t q = p_ + 1;
                for (;;) {
                    size_t e = s.find('\'', q);
                    if (e == std::string_view::npos || e >= end_) t_.fail(p_, "unterminated string");
                    if (e + 1 < end_ && s[e + 1] == '\'') {
                        q = e + 2;
                        continue;
                    }
                    n = text_node(NodeKind::String, p_ + 1, e - p_ - 1, true);
                    p_ = e + 1;
                    return n;
                }
            }
            case '"': {
                size_t e = s.find('"', p_ + 1);
                if (e == std::string_view::npos || e >= end_) t_.fail(p_, "unterminated binary value");
                for (size_t k = p_ + 1; k < e; ++k)
                    if (!std::isxdigit(static_cast<unsigned char>(s[k]))) t_.fail(k, "bad binary digit");
                n = text_node(NodeKind::Binary, p_ + 1, e - p_ - 1, false);
                p_ = e + 1;
                return n;
            }
            case '.': {
                size_t q = p_ + 1;
                while (q < end_ && (is_kw_char(s[q]))) ++q;
                if (q >= end_ || s[q] != '.' || q == p_ + 1) t_.fail(p_, "malformed enumeration value");
                std::string_view name = s.substr(p_ + 1, q - p_ - 1);
                if (name == "T" || name == "F") {
                    n.kind = NodeKind::Boolean;
                    n.aux = name == "T" ? 1 : 0;
                } else if (name == "U") {
                    n.kind = NodeKind::Logical;
                } else {
                    n = text_node(NodeKind::Enum, p_ + 1, q - p_ - 1, false);
                }
                p_ = q + 1;
                return n;
            }
            default:
                break;
        }
        if (c == '-' || c == '+' || is_digit(c)) return number();
        if (is_kw_start(c)) {
            size_t q = t_.keyword_end(p_);
            std::string_view name = s.substr(p_, q - p_);
            p_ = q;
            if (peek() != '(') t_.fail(p_, "'(' expected after " + std::string(name));
            Node inner = list(depth + 1);
            if (inner.aux == 1) inner = st_.nodes[inner.offset];  // TYPE(value)
            const int type = schema_ ? schema_->find_type(name) : -1;
            n.kind = NodeKind::Typed;
            n.aux = type >= 0 ? static_cast<uint32_t>(type) : detail::kUnknownType;
            n.offset = st_.nodes.size();
            st_.nodes.push_back(inner);
            if (type < 0) st_.nodes.push_back(text_node(NodeKind::String, static_cast<size_t>(name.data() - s.data()),
                                                        name.size(), false));
            return n;
        }
        t_.fail(p_, std::string("unexpected character '") + c + "'");
    }

    Node number() {
        const std::string_view s = t_.s_;
        size_t q = p_;
        if (s[q] == '-' || s[q] == '+') ++q;
        const size_t digits = q;
        bool real = false;
        while (q < end_) {
            char c = s[q];
            if (is_digit(c)) {
                ++q;
            } else if (c == '.' || c == 'E' || c == 'e') {
                real = true;
                ++q;
                if (c != '.' && q < end_ && (s[q] == '-' || s[q] == '+')) ++q;
            } else {
                break;
            }
        }
        if (q == digits) t_.fail(p_, "number expected");
        const char* b = s.data() + (s[p_] == '+' ? p_ + 1 : p_);
        const char* e = s.data() + q;
        Node n;
        if (!real) {
            int64_t v = 0;
            auto r = std::from_chars(b, e, v);
            if (r.ec == std::errc() && r.ptr == e) {
                n.kind = NodeKind::Integer;
                n.integer = v;
                p_ = q;
                return n;
            }
        }
        double d = 0;
        auto r = std::from_chars(b, e, d);
        if ((r.ec != std::errc() && r.ec != std::errc::result_out_of_range) || r.ptr != e)
            t_.fail(p_, "malformed number");
        n.kind = NodeKind::Real;
        n.real = d;
        p_ = q;
        return n;
    }
};

struct Record {
    uint32_t id = 0;
    uint32_t name_len = 0;
    size_t name_begin = 0;
    size_t args_begin = 0, args_end = 0;  // "( ... )"; for a complex instance the outer parentheses
    bool complex = false;
};

size_t line_of(std::string_view s, size_t offset) {
    offset = std::min(offset, s.size());
    return 1 + static_cast<size_t>(std::count(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Why a path that is not there cannot be opened: a link that leads to a
// loop or to nothing is named as such.
std::string missing_cause(const QString& path) {
    const base::PricinaNeotvorenia p = base::pricina_neotvorenia(path);
    if (p.druh == base::Neotvorenie::SluckaOdkazov || p.druh == base::Neotvorenie::OdkazNaNic)
        return base::cause_in_words(p).toStdString();
    return "no such file";
}

// "3.4 GB", "120.0 MB" for messages.
std::string size_text(uint64_t bytes) {
    char buf[32];
    const double b = static_cast<double>(bytes);
    if (b >= 1e9)
        std::snprintf(buf, sizeof buf, "%.1f GB", b / 1e9);
    else
        std::snprintf(buf, sizeof buf, "%.1f MB", b / 1e6);
    return buf;
}

[[noreturn]] void too_large(const std::string& path, const std::string& what, uint64_t size, uint64_t limit) {
    throw IoError("Unable to open file '" + path + "': " + what + " is " + size_text(size) +
                  ", more than the memory available can hold (up to " + size_text(limit) + ")");
}

struct ZipCloser {
    zip_t* z;
    ~ZipCloser() { zip_discard(z); }
};

zip_t* open_zip(const QString& path) {
    QByteArray native = QFile::encodeName(path);
    int err = 0;
    zip_t* z = zip_open(native.constData(), ZIP_RDONLY, &err);
    if (!z) throw IoError("Unable to open file '" + path.toStdString() + "': not a readable zip archive");
    return z;
}

bool names_model(const std::string& name) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".ifc") == 0;
}

// The model of an archive at place `model` among the entries that hold one
// (0: the first), read by its place: two entries of one name are two
// models.
std::string read_zip(const QString& path, uint64_t limit, size_t model = 0) {
    zip_t* z = open_zip(path);
    ZipCloser closer{z};
    zip_int64_t count = zip_get_num_entries(z, 0);
    size_t seen = 0;
    for (zip_int64_t k = 0; k < count; ++k) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, static_cast<zip_uint64_t>(k), 0, &st) != 0 || !st.name) continue;
        std::string name = st.name;
        if (!names_model(name) || seen++ != model) continue;
        if (!(st.valid & ZIP_STAT_SIZE))
            throw IoError("Unable to open file '" + path.toStdString() + "': the archive does not give the size of " +
                          name);
        if (st.size > limit) too_large(path.toStdString(), "the model in the archive (" + name + ")", st.size, limit);
        // An archive that unpacks to far more than any model, or by far more
        // than text compresses, is refused before it is inflated.
        if (st.size > File::MAX_ARCHIVE_MODEL)
            throw IoError("Unable to open file '" + path.toStdString() + "': the model in the archive (" + name +
                          ") unpacks to " + size_text(st.size) + ", more than the " +
                          size_text(File::MAX_ARCHIVE_MODEL) + " an archive is unpacked to");
        if ((st.valid & ZIP_STAT_COMP_SIZE) && st.size > File::MIN_RATIO_CHECKED &&
            st.size / std::max<zip_uint64_t>(st.comp_size, 1) > File::MAX_ARCHIVE_RATIO)
            throw IoError("Unable to open file '" + path.toStdString() + "': the model in the archive (" + name +
                          ") unpacks to " + size_text(st.size) + " from " + size_text(st.comp_size) +
                          ", more than " + std::to_string(File::MAX_ARCHIVE_RATIO) +
                          " times its packed size as no model text does (a zip bomb?)");
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(k), 0);
        if (!f) throw IoError("Unable to open file '" + path.toStdString() + "': cannot read " + name);
        std::string data;
        data.resize(static_cast<size_t>(st.size));
        zip_int64_t got = 0;
        while (static_cast<zip_uint64_t>(got) < st.size) {
            zip_int64_t r = zip_fread(f, data.data() + got, st.size - static_cast<zip_uint64_t>(got));
            if (r <= 0) break;
            got += r;
        }
        zip_fclose(f);
        if (static_cast<zip_uint64_t>(got) != st.size)
            throw IoError("Unable to open file '" + path.toStdString() + "': the archive entry " + name +
                          " is damaged");
        return data;
    }
    if (model > 0)
        throw IoError("Unable to open file '" + path.toStdString() + "': the archive holds " + std::to_string(seen) +
                      (seen == 1 ? " model" : " models") + ", not " + std::to_string(model + 1));
    throw IoError("Unable to open file '" + path.toStdString() + "': the archive holds no .ifc file");
}

// Where the declared schema lacks `name`: the other releases in the order
// they are searched (the earlier ones first).
std::vector<SchemaId> other_releases(SchemaId declared) {
    switch (declared) {
        case SchemaId::Ifc2x3: return {SchemaId::Ifc4, SchemaId::Ifc4x3};
        case SchemaId::Ifc4: return {SchemaId::Ifc2x3, SchemaId::Ifc4x3};
        case SchemaId::Ifc4x3: return {SchemaId::Ifc4, SchemaId::Ifc2x3};
    }
    return {};
}

// Fills note for the class `name` that `schema` lacks: the release that
// defines it and the supertype the instances are read as, when that
// supertype's attributes in `schema` are the leading attributes of the class
// (so the values of the file line up with them).
void substitute(const Schema& schema, const std::string& name, ClassNote& note) {
    note.written = name;
    for (SchemaId other : other_releases(schema.id())) {
        const Schema& o = Schema::get(other);
        const int c = o.find(name);
        if (c < 0) continue;
        const EntityDef& cls = o.entity(c);
        note.written = std::string(cls.name);
        note.defined_in = std::string(o.name());
        for (int t = cls.supertype; t >= 0; t = o.entity(t).supertype) {
            const int mine = schema.find(o.entity(t).name);
            if (mine < 0) continue;
            if (schema.entity(mine).abstract) break;  // no instance can be of it
            const auto& a = schema.entity(mine).attributes;
            if (a.size() > cls.attributes.size()) break;
            bool same = true;
            for (size_t k = 0; k < a.size() && same; ++k) same = a[k].name == cls.attributes[k].name;
            if (same) note.read_as = std::string(schema.entity(mine).name);
            break;
        }
        return;
    }
}

// Threads for `blocks` blocks of work: one for each, at most one for each
// processor (a block of work alone does not ask for the processor count).
size_t threads_for(size_t blocks) {
    if (blocks <= 1) return blocks;
    return std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), blocks);
}

}  // namespace

// --- parsing ---------------------------------------------------------------

struct File::Parse {
    static void run(File& f);
    static void header(File& f, const Text& t, size_t& p);
    static std::vector<Record> records(const Text& t, size_t& p);
};

void File::Parse::header(File& f, const Text& t, size_t& p) {
    // ISO-10303-21; HEADER; records ENDSEC;
    p = t.skip(p);
    if (!t.at_word(p, "ISO-10303-21")) t.fail(p, "not an ISO 10303-21 file");
    p = t.expect(p + 12, ';', "after ISO-10303-21");
    p = t.skip(p);
    if (!t.at_word(p, "HEADER")) t.fail(p, "HEADER expected");
    p = t.expect(p + 6, ';', "after HEADER");
    // The header's values are plain and copied out, so the store lives
    // only here; it needs no schema.
    Store st;
    std::vector<std::pair<std::string, uint32_t>> recs;
    for (;;) {
        p = t.skip(p);
        if (p >= t.s_.size()) t.fail(p, "unexpected end of file in the header");
        if (t.at_word(p, "ENDSEC")) {
            p = t.expect(p + 6, ';', "after ENDSEC");
            break;
        }
        size_t q = t.keyword_end(p);
        if (q == p) t.fail(p, "header record expected");
        std::string name(t.s_.substr(p, q - p));
        q = t.skip(q);
        if (q >= t.s_.size() || t.s_[q] != '(') t.fail(q, "'(' expected after " + name);
        size_t e = t.match_paren(q);
        ArgParser ap(t, nullptr, st);
        uint32_t root = ap.root(q, e);
        recs.emplace_back(name, root);
        p = t.expect(e, ';', "after a header record");
    }
    auto arg = [&](uint32_t root, size_t k) {
        const Node& r = st.nodes[root];
        if (k >= r.aux) return Value();
        return Value(&f, &st, static_cast<uint32_t>(r.offset + k));
    };
    auto text = [](const Value& v) -> std::string {
        return v.kind() == Value::Kind::String ? std::string(v.as_string()) : std::string();
    };
    auto texts = [&](const Value& v) {
        std::vector<std::string> out;
        for (size_t k = 0; k < v.size(); ++k) out.push_back(text(v[k]));
        return out;
    };
    for (const auto& [name, root] : recs) {
        if (name == "FILE_DESCRIPTION") {
            f.header_.file_description.description = texts(arg(root, 0));
            f.header_.file_description.implementation_level = text(arg(root, 1));
        } else if (name == "FILE_NAME") {
            Header::FileName& fn = f.header_.file_name;
            fn.name = text(arg(root, 0));
            fn.time_stamp = text(arg(root, 1));
            fn.author = texts(arg(root, 2));
            fn.organization = texts(arg(root, 3));
            fn.preprocessor_version = text(arg(root, 4));
            fn.originating_system = text(arg(root, 5));
            fn.authorization = text(arg(root, 6));
        } else if (name == "FILE_SCHEMA") {
            f.header_.file_schema = texts(arg(root, 0));
        }
    }
}

std::vector<Record> File::Parse::records(const Text& t, size_t& p) {
    std::vector<Record> out;
    out.reserve(t.s_.size() / 80);
    const std::string_view s = t.s_;
    for (;;) {
        p = t.skip(p);
        if (!t.at_word(p, "DATA")) t.fail(p, "DATA section expected");
        p = t.skip(p + 4);
        if (p < s.size() && s[p] == '(') p = t.match_paren(p);  // parameters of a named section
        p = t.expect(p, ';', "after DATA");
        for (;;) {
            p = t.skip(p);
            if (p >= s.size()) t.fail(p, "unexpected end of file: the DATA section is not closed");
            if (t.at_word(p, "ENDSEC")) {
                p = t.expect(p + 6, ';', "after ENDSEC");
                break;
            }
            if (s[p] != '#') t.fail(p, "'#' expected at the start of an instance");
            Record r;
            size_t q = p + 1;
            uint64_t id = 0;
            auto res = std::from_chars(s.data() + q, s.data() + s.size(), id);
            if (res.ec != std::errc() || res.ptr == s.data() + q || id == 0 || id >= 0xFFFFFFFFull)
                t.fail(p, "bad instance number");
            r.id = static_cast<uint32_t>(id);
            q = t.expect(static_cast<size_t>(res.ptr - s.data()), '=', "after the instance number");
            q = t.skip(q);
            if (q < s.size() && s[q] == '(') {
                r.complex = true;
                r.args_begin = q;
                r.args_end = t.match_paren(q);
            } else {
                size_t e = t.keyword_end(q);
                if (e == q || !is_kw_start(s[q])) t.fail(q, "class name expected");
                r.name_begin = q;
                r.name_len = static_cast<uint32_t>(e - q);
                e = t.skip(e);
                if (e >= s.size() || s[e] != '(') t.fail(e, "'(' expected after the class name");
                r.args_begin = e;
                r.args_end = t.match_paren(e);
            }
            p = t.expect(r.args_end, ';', "at the end of an instance");
            out.push_back(r);
        }
        p = t.skip(p);
        if (!t.at_word(p, "DATA")) break;  // END-ISO-10303-21; or nothing: the rest is not read
    }
    return out;
}

void File::Parse::run(File& f) {
    std::string_view s = f.text_;
    size_t p = 0;
    if (s.substr(0, 3) == "\xEF\xBB\xBF") p = 3;
    Text t(s);
    header(f, t, p);

    if (f.header_.file_schema.empty())
        throw IoError("Unable to open file '" + f.path_ + "': the header names no schema (FILE_SCHEMA)");
    std::optional<SchemaId> sid = schema_from_identifier(f.header_.file_schema.front());
    if (!sid) throw SchemaError("Unsupported schema: " + f.header_.file_schema.front());
    f.schema_id_ = *sid;
    f.schema_ = &Schema::get(*sid);

    std::vector<Record> recs = records(t, p);
    // Ascending by instance number; of duplicate numbers the last one stays.
    std::stable_sort(recs.begin(), recs.end(), [](const Record& a, const Record& b) { return a.id < b.id; });
    size_t w = 0;
    for (size_t k = 0; k < recs.size(); ++k) {
        if (k + 1 < recs.size() && recs[k + 1].id == recs[k].id) continue;
        recs[w++] = recs[k];
    }
    recs.resize(w);

    const size_t n = recs.size();
    f.entities_.resize(n);
    const size_t blocks = (n + kBlock - 1) / kBlock;
    f.stores_.resize(blocks);
    std::vector<std::vector<std::pair<uint32_t, std::string>>> unknown(blocks);
    std::atomic<size_t> next{0};
    std::mutex err_mutex;
    std::optional<SyntaxError> first_error;
    size_t first_error_block = SIZE_MAX;
    const Schema& schema = *f.schema_;

    auto work = [&]() {
        for (;;) {
            size_t b = next.fetch_add(1);
            if (b >= blocks) return;
            Store& st = f.stores_[b];
            const size_t end = std::min(n, (b + 1) * kBlock);
            st.nodes.reserve((end - b * kBlock) * 8);
            try {
                ArgParser ap(t, &schema, st);
                for (size_t k = b * kBlock; k < end; ++k) {
                    const Record& r = recs[k];
                    Entity& e = f.entities_[k];
                    e.file_ = &f;
                    e.id_ = r.id;
                    e.store_ = static_cast<uint32_t>(b);
                    if (r.complex) {
                        // Instances of several classes at once (external
                        // mapping) are kept without attributes.
                        e.type_ = -1;
                        Node empty;
                        empty.kind = NodeKind::List;
                        empty.offset = st.nodes.size();
                        st.nodes.push_back(empty);
                        e.root_ = static_cast<uint32_t>(st.nodes.size() - 1);
                        unknown[b].emplace_back(static_cast<uint32_t>(k), "(complex instance)");
                        continue;
                    }
                    std::string_view name = s.substr(r.name_begin, r.name_len);
                    e.type_ = schema.find(name);
                    if (e.type_ < 0) unknown[b].emplace_back(static_cast<uint32_t>(k), std::string(name));
                    e.root_ = ap.root(r.args_begin, r.args_end);
                }
            } catch (const SyntaxError& se) {
                std::lock_guard<std::mutex> lock(err_mutex);
                if (b < first_error_block) {
                    first_error_block = b;
                    first_error = se;
                }
            }
        }
    };
    const size_t threads = threads_for(blocks);
    if (threads <= 1) {
        work();
    } else {
        std::vector<std::thread> pool;
        for (size_t k = 1; k < threads; ++k) pool.emplace_back(work);
        work();
        for (std::thread& th : pool) th.join();
    }
    if (first_error) throw *first_error;

    // Classes the declared schema lacks: read as the nearest supertype it
    // has when another release defines the class with the same leading
    // attributes (an IFC4 IfcBeamStandardCase in an IFC4X3 file is an
    // IfcBeam); otherwise kept by name, without a class. Each name is
    // resolved once and counted.
    std::vector<std::pair<std::string, int>> resolved;  // name as written -> index into notes, -1 complex
    for (auto& u : unknown)
        for (auto& [k, name] : u) {
            // clang before 16 cannot capture a structured binding.
            auto it = std::find_if(resolved.begin(), resolved.end(), [&n = name](const auto& r) { return r.first == n; });
            if (it == resolved.end()) {
                ClassNote note;
                if (name == "(complex instance)") {
                    note.written = name;
                    note.complex = true;
                } else {
                    substitute(schema, name, note);
                }
                f.class_notes_.push_back(std::move(note));
                resolved.emplace_back(name, static_cast<int>(f.class_notes_.size() - 1));
                it = resolved.end() - 1;
            }
            ClassNote& note = f.class_notes_[static_cast<size_t>(it->second)];
            ++note.count;
            if (!note.read_as.empty()) {
                f.entities_[k].type_ = schema.find(note.read_as);
                f.read_as_supertype_.push_back(k);
            } else
                f.unknown_names_.emplace_back(k, std::move(name));
        }

    std::sort(f.read_as_supertype_.begin(), f.read_as_supertype_.end());
    f.by_class_.assign(static_cast<size_t>(schema.size()), {});
    for (size_t k = 0; k < n; ++k)
        if (f.entities_[k].type_ >= 0) f.by_class_[static_cast<size_t>(f.entities_[k].type_)].push_back(static_cast<uint32_t>(k));

    if (n > 0) {
        uint64_t max_id = f.entities_.back().id_;
        if (max_id <= 4 * n + 1024) {
            f.dense_index_.assign(max_id + 1, 0);
            for (size_t k = 0; k < n; ++k) f.dense_index_[f.entities_[k].id_] = static_cast<uint32_t>(k + 1);
        }
    }
}

// --- File ------------------------------------------------------------------

File::File() {
    Node none;
    none.kind = NodeKind::None;
    none_store_.nodes.push_back(none);
}

File::~File() = default;

std::unique_ptr<File> File::from_text(std::string text, const std::string& name) {
    std::unique_ptr<File> f(new File());
    f->path_ = name;
    f->text_ = std::move(text);
    try {
        Parse::run(*f);
    } catch (const SyntaxError& e) {
        throw IoError("Unable to open file '" + name + "': " + e.what + " (line " +
                      std::to_string(line_of(f->text_, e.offset)) + ")");
    } catch (const std::bad_alloc&) {
        throw IoError("Unable to open file '" + name + "': not enough memory");
    }
    return f;
}

std::string File::archive_text(const QString& path, uint64_t limit, size_t model) {
    if (limit == 0) limit = size_limit();
    try {
        return read_zip(path, limit, model);
    } catch (const std::bad_alloc&) {
        throw IoError("Unable to open file '" + path.toStdString() + "': not enough memory");
    }
}

std::vector<std::string> File::archive_models(const QString& path) {
    const QFileInfo info(path);
    const std::string p = path.toStdString();
    if (!info.exists()) throw IoError("Unable to open file '" + p + "': " + missing_cause(path));
    if (!info.isFile()) throw IoError("Unable to open file '" + p + "': not a regular file");
    zip_t* z = open_zip(path);
    ZipCloser closer{z};
    std::vector<std::string> out;
    const zip_int64_t count = zip_get_num_entries(z, 0);
    for (zip_int64_t k = 0; k < count; ++k) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, static_cast<zip_uint64_t>(k), 0, &st) != 0 || !st.name) continue;
        if (names_model(st.name)) out.emplace_back(st.name);
    }
    return out;
}

uint64_t File::size_limit() {
    const uint64_t free = platform::available_memory();
    return free > 0 ? free / 4 : 2ull << 30;
}

namespace {

// A file too large to be read the quick way is held against the start every
// P21 file has before it is read whole: a file of gigabytes that is none
// (zeros, another format) is refused by its first bytes, with the words the
// parser would give. The start that these bytes cannot settle (a comment
// longer than them) is left to the parser.
void check_start(const QString& path, const std::string& name) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray head = file.read(64 * 1024);
    const std::string_view s(head.constData(), static_cast<size_t>(head.size()));
    const Text t(s);
    size_t p = 0;
    try {
        p = t.skip(0);
    } catch (const SyntaxError&) {
        return;  // a comment that runs past the bytes read
    }
    if (p >= s.size() || s.size() - p < 12) return;
    if (!t.at_word(p, "ISO-10303-21"))
        throw IoError("Unable to open file '" + name + "': not an ISO 10303-21 file (line " +
                      std::to_string(line_of(s, p)) + ")");
}

}  // namespace

std::unique_ptr<File> File::open(const QString& path, uint64_t limit) {
    const std::string p = path.toStdString();
    QFileInfo info(path);
    std::string text;
    const bool zipped = info.suffix().compare(QStringLiteral("ifczip"), Qt::CaseInsensitive) == 0;
    // A plain regular file within the limit is read the quick way; anything
    // else below, which names why it cannot be read. Without a limit of the
    // caller's, a file small enough for any machine is read without asking
    // the system for its free memory (which takes longer than reading it).
    try {
        const uint64_t quick = limit != 0 ? limit : ALWAYS_READABLE;
        if (!zipped && info.isFile() && static_cast<uint64_t>(info.size()) > ALWAYS_READABLE) check_start(path, p);
        if (!zipped && base::read_regular_file(path, text, quick)) return from_text(std::move(text), p);
        if (limit == 0) {
            limit = size_limit();
            if (!zipped && limit > quick && base::read_regular_file(path, text, limit))
                return from_text(std::move(text), p);
        }
    } catch (const std::bad_alloc&) {
        throw IoError("Unable to open file '" + p + "': not enough memory");
    }
    if (!info.exists()) throw IoError("Unable to open file '" + p + "': " + missing_cause(path));
    if (info.isDir()) throw IoError("Unable to open file '" + p + "': a folder");
    // A device, a FIFO or a socket would block the reader or never end.
    if (!info.isFile()) throw IoError("Unable to open file '" + p + "': not a regular file");
    if (zipped) {
        try {
            text = read_zip(path, limit);
        } catch (const std::bad_alloc&) {
            throw IoError("Unable to open file '" + p + "': not enough memory");
        }
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw IoError("Unable to open file '" + p + "': " + file.errorString().toStdString());
        const qint64 size = file.size();
        if (size > 0 && static_cast<uint64_t>(size) > limit) too_large(p, "the model", static_cast<uint64_t>(size), limit);
        try {
            text.resize(static_cast<size_t>(size));
        } catch (const std::bad_alloc&) {
            throw IoError("Unable to open file '" + p + "': not enough memory");
        }
        qint64 got = 0;
        while (got < size) {
            qint64 r = file.read(text.data() + got, size - got);
            if (r <= 0) break;
            got += r;
        }
        if (got != size) throw IoError("Unable to open file '" + p + "': read error");
    }
    return from_text(std::move(text), p);
}

const Entity* File::find(int id) const {
    if (id <= 0) return nullptr;
    const uint32_t u = static_cast<uint32_t>(id);
    if (!dense_index_.empty()) {
        if (u >= dense_index_.size() || dense_index_[u] == 0) return nullptr;
        return &entities_[dense_index_[u] - 1];
    }
    auto it = std::lower_bound(entities_.begin(), entities_.end(), u,
                               [](const Entity& e, uint32_t v) { return e.id_ < v; });
    if (it == entities_.end() || it->id_ != u) return nullptr;
    return &*it;
}

const Entity& File::by_id(int id) const {
    const Entity* e = find(id);
    if (!e) throw LookupError("Instance #" + std::to_string(id) + " not found");
    return *e;
}

std::vector<const Entity*> File::by_type(std::string_view cls, bool include_subtypes) const {
    const int t = schema_->find(cls);
    if (t < 0)
        throw LookupError("Entity class '" + std::string(cls) + "' not found in schema " + std::string(schema()));
    std::vector<uint32_t> idx;
    if (!include_subtypes) {
        idx = by_class_[static_cast<size_t>(t)];
    } else {
        for (int sub : schema_->with_subtypes(t)) {
            const auto& v = by_class_[static_cast<size_t>(sub)];
            idx.insert(idx.end(), v.begin(), v.end());
        }
        std::sort(idx.begin(), idx.end());
    }
    std::vector<const Entity*> out;
    out.reserve(idx.size());
    for (uint32_t k : idx) out.push_back(&entities_[k]);
    return out;
}

std::string_view File::text_of(const Store* s, const Node& n) const {
    if (n.in_source) return std::string_view(text_).substr(n.offset, n.aux);
    return std::string_view(s->chars).substr(n.offset, n.aux);
}

void File::build_inverse_index() const {
    const size_t n = entities_.size();
    const size_t blocks = (n + kBlock - 1) / kBlock;
    // (target, source, attribute) per block, in source order.
    struct Triple {
        uint32_t target, source, attr;
    };
    std::vector<std::vector<Triple>> found(blocks);
    std::atomic<size_t> next{0};
    auto work = [&]() {
        std::vector<uint32_t> stack;
        for (;;) {
            size_t b = next.fetch_add(1);
            if (b >= blocks) return;
            const size_t end = std::min(n, (b + 1) * kBlock);
            for (size_t k = b * kBlock; k < end; ++k) {
                const Entity& e = entities_[k];
                const Store& st = stores_[e.store_];
                const Node& root = st.nodes[e.root_];
                for (uint32_t a = 0; a < root.aux; ++a) {
                    stack.assign(1, static_cast<uint32_t>(root.offset + a));
                    while (!stack.empty()) {
                        const Node& v = st.nodes[stack.back()];
                        stack.pop_back();
                        if (v.kind == NodeKind::Ref) {
                            if (v.ref > 0 && v.ref < 0xFFFFFFFFull) {
                                if (const Entity* t = find(static_cast<int>(v.ref)))
                                    found[b].push_back({static_cast<uint32_t>(t - entities_.data()),
                                                        static_cast<uint32_t>(k), a});
                            }
                        } else if (v.kind == NodeKind::List) {
                            for (uint32_t c = v.aux; c > 0; --c) stack.push_back(static_cast<uint32_t>(v.offset + c - 1));
                        } else if (v.kind == NodeKind::Typed) {
                            stack.push_back(static_cast<uint32_t>(v.offset));
                        }
                    }
                }
            }
        }
    };
    const size_t threads = threads_for(blocks);
    if (threads <= 1) {
        work();
    } else {
        std::vector<std::thread> pool;
        for (size_t k = 1; k < threads; ++k) pool.emplace_back(work);
        work();
        for (std::thread& th : pool) th.join();
    }
    ref_begin_.assign(n + 1, 0);
    for (const auto& v : found)
        for (const Triple& x : v) ++ref_begin_[x.target + 1];
    for (size_t k = 0; k < n; ++k) ref_begin_[k + 1] += ref_begin_[k];
    refs_.resize(ref_begin_[n]);
    std::vector<uint32_t> fill(ref_begin_.begin(), ref_begin_.end() - 1);
    for (const auto& v : found)
        for (const Triple& x : v) refs_[fill[x.target]++] = {x.source, x.attr};
}

std::vector<const Entity*> File::inverse(const Entity& e, std::string_view name) const {
    const EntityDef* def = e.definition();
    const InverseDef* inv = def ? def->inverse(name) : nullptr;
    if (!inv) throw AttributeError(std::string(e.is_a()) + " has no inverse attribute '" + std::string(name) + "'");
    std::call_once(inverse_once_, [this] { build_inverse_index(); });
    const size_t k = static_cast<size_t>(&e - entities_.data());
    std::vector<const Entity*> out;
    const Entity* last = nullptr;
    for (uint32_t r = ref_begin_[k]; r < ref_begin_[k + 1]; ++r) {
        const auto& [source, attr] = refs_[r];
        if (static_cast<int>(attr) != inv->for_index) continue;
        const Entity* s = &entities_[source];
        if (!schema_->is_subtype(s->type_, inv->entity)) continue;
        if (s == last) continue;
        out.push_back(s);
        last = s;
    }
    return out;
}

// --- Entity ----------------------------------------------------------------

std::vector<std::string> File::class_warnings() const {
    std::vector<std::string> out;
    const std::string declared(schema());
    for (const ClassNote& n : class_notes_) {
        const std::string count = std::to_string(n.count) + (n.count == 1 ? " instance" : " instances");
        if (n.complex)
            out.push_back(count + " of several classes at once (complex instances): read without attributes");
        else if (!n.read_as.empty())
            out.push_back(count + " of " + n.written + ", which " + declared + " does not define (" + n.defined_in +
                          " does): read as " + n.read_as);
        else if (!n.defined_in.empty())
            out.push_back(count + " of " + n.written + ", which " + declared + " does not define (" + n.defined_in +
                          " does, unlike any class " + declared + " has): read without attributes");
        else
            out.push_back(count + " of " + n.written + ", a class no IFC schema defines: read without attributes");
    }
    return out;
}

std::string_view Entity::is_a() const {
    if (type_ >= 0) return file_->schema_->entity(type_).name;
    const size_t k = static_cast<size_t>(this - file_->entities_.data());
    auto it = std::lower_bound(file_->unknown_names_.begin(), file_->unknown_names_.end(), k,
                               [](const auto& x, size_t v) { return x.first < v; });
    if (it != file_->unknown_names_.end() && it->first == k) return it->second;
    return {};
}

bool Entity::is_a(std::string_view cls) const {
    if (type_ < 0) return false;
    const int t = file_->schema_->find(cls);
    return t >= 0 && file_->schema_->is_subtype(type_, t);
}

const EntityDef* Entity::definition() const { return type_ >= 0 ? &file_->schema_->entity(type_) : nullptr; }

std::string Entity::label() const { return "#" + std::to_string(id_) + "=" + std::string(is_a()); }

size_t Entity::attribute_count() const {
    const EntityDef* def = definition();
    return def ? def->attributes.size() : 0;
}

bool Entity::has_attribute(std::string_view name) const {
    const EntityDef* def = definition();
    return def && def->attribute_index(name) >= 0;
}

bool Entity::has_inverse(std::string_view name) const {
    const EntityDef* def = definition();
    return def && def->inverse(name) != nullptr;
}

size_t Entity::value_count() const { return file_->stores_[store_].nodes[root_].aux; }

namespace {

// The bounds of the aggregates an attribute's declared type nests, outermost
// first ("LIST [1:3] OF ...", "ARRAY [0:2] OF ..."; hi -1 for "?"), as far
// as the text names them.
struct Bounds {
    long lo = 0, hi = -1;
    bool array = false;
};
std::vector<Bounds> aggregate_bounds(std::string_view type) {
    std::vector<Bounds> out;
    for (;;) {
        size_t at = 0;
        while (at < type.size() && type[at] == ' ') ++at;
        type.remove_prefix(at);
        bool array = false;
        size_t word = 0;
        for (const char* w : {"LIST", "SET", "BAG", "ARRAY"})
            if (type.substr(0, std::strlen(w)) == w) {
                word = std::strlen(w);
                array = std::string_view(w) == "ARRAY";
            }
        if (!word) return out;
        const size_t open = type.find('[', word), colon = type.find(':', word), close = type.find(']', word);
        if (open == std::string_view::npos || colon == std::string_view::npos || close == std::string_view::npos ||
            !(open < colon && colon < close))
            return out;
        auto number = [](std::string_view t, long& v) {
            while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
            while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
            if (t == "?") return true;
            const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
            return r.ec == std::errc() && r.ptr == t.data() + t.size();
        };
        Bounds b;
        b.array = array;
        long hi = -1;
        if (!number(type.substr(open + 1, colon - open - 1), b.lo) ||
            !number(type.substr(colon + 1, close - colon - 1), hi))
            return out;
        b.hi = hi;
        out.push_back(b);
        const size_t of = type.find(" OF ", close);
        if (of == std::string_view::npos) return out;
        type.remove_prefix(of + 4);
        // UNIQUE and OPTIONAL elements do not change the bounds.
        for (const char* w : {"UNIQUE ", "OPTIONAL "})
            if (type.substr(0, std::strlen(w)) == w) type.remove_prefix(std::strlen(w));
    }
}

// The first aggregate of `v` at nesting `level` or deeper that holds more
// elements than `bounds` allow (what a reader would drop): its size and
// bounds, else nothing. Fewer elements are the readers' to refuse.
std::optional<std::pair<size_t, Bounds>> out_of_bounds(const Value& v, const std::vector<Bounds>& bounds,
                                                       size_t level) {
    if (level >= bounds.size() || v.kind() != Value::Kind::List) return std::nullopt;
    const Bounds& b = bounds[level];
    const size_t n = v.size();
    const long most = b.array ? b.hi - b.lo + 1 : b.hi;
    if (most >= 0 && static_cast<long>(n) > most) return std::pair{n, b};
    for (size_t k = 0; k < n; ++k)
        if (auto deeper = out_of_bounds(v[k], bounds, level + 1)) return deeper;
    return std::nullopt;
}

}  // namespace

std::string Entity::count_problem(bool aggregates) const {
    const EntityDef* def = definition();
    if (!def) return {};
    const size_t have = value_count(), want = def->attributes.size();
    if (have != want) {
        const size_t k = static_cast<size_t>(this - file_->entities_.data());
        const auto& sup = file_->read_as_supertype_;
        if (!(have > want && std::binary_search(sup.begin(), sup.end(), static_cast<uint32_t>(k))))
            return label() + " holds " + std::to_string(have) + (have == 1 ? " value" : " values") +
                   " where its class has " + std::to_string(want);
    }
    if (!aggregates) return {};
    const Store& st = file_->stores_[store_];
    const Node& root = st.nodes[root_];
    for (size_t a = 0; a < want && a < have; ++a) {
        const Value v(file_, &st, static_cast<uint32_t>(root.offset + a));
        if (v.kind() != Value::Kind::List) continue;
        const std::vector<Bounds> bounds = aggregate_bounds(def->attributes[a].type);
        if (const auto bad = out_of_bounds(v, bounds, 0)) {
            const Bounds& b = bad->second;
            const std::string allowed = b.array ? std::to_string(b.hi - b.lo + 1)
                                                : (b.hi < 0 ? "at least " + std::to_string(b.lo)
                                                            : std::to_string(b.lo) + " to " + std::to_string(b.hi));
            return label() + " holds " + std::to_string(bad->first) + " values in " +
                   std::string(def->attributes[a].name) + " where its class allows " + allowed;
        }
    }
    return {};
}

Value Entity::get(size_t index) const {
    const Store& st = file_->stores_[store_];
    const Node& root = st.nodes[root_];
    if (type_ >= 0 && root.aux != file_->schema_->entity(type_).attributes.size()) {
        const std::string why = count_problem();
        if (!why.empty()) throw RecordError(why + ": the record is damaged and is not read");
    }
    if (index >= root.aux) return Value(file_, &file_->none_store_, 0);
    return Value(file_, &st, static_cast<uint32_t>(root.offset + index));
}

Value Entity::get_unchecked(size_t index) const {
    const Store& st = file_->stores_[store_];
    const Node& root = st.nodes[root_];
    if (index >= root.aux) return Value(file_, &file_->none_store_, 0);
    return Value(file_, &st, static_cast<uint32_t>(root.offset + index));
}

Value Entity::get(std::string_view name) const {
    const EntityDef* def = definition();
    const int k = def ? def->attribute_index(name) : -1;
    if (k < 0) throw AttributeError(label() + " has no attribute '" + std::string(name) + "'");
    return get(static_cast<size_t>(k));
}

std::vector<const Entity*> Entity::inverse(std::string_view name) const { return file_->inverse(*this, name); }

std::vector<std::pair<std::string_view, Value>> Entity::info() const {
    std::vector<std::pair<std::string_view, Value>> out;
    const EntityDef* def = definition();
    if (!def) return out;
    out.reserve(def->attributes.size());
    for (size_t k = 0; k < def->attributes.size(); ++k) out.emplace_back(def->attributes[k].name, get(k));
    return out;
}

// --- Value -----------------------------------------------------------------

namespace {
const Node& none_node() {
    static const Node n;
    return n;
}
}  // namespace

const Node& Value::node() const { return store_ ? store_->nodes[node_] : none_node(); }

const Value& Value::check_kind(Kind k, const char* what) const {
    if (kind() != k)
        throw base::ValueError(std::string("expected ") + what + ", found " + to_string());
    return *this;
}

int64_t Value::as_int() const {
    if (kind() == Kind::Typed) return wrapped().as_int();
    check_kind(Kind::Integer, "an integer");
    return node().integer;
}

double Value::as_double() const {
    if (kind() == Kind::Typed) return wrapped().as_double();
    if (kind() == Kind::Integer) return static_cast<double>(node().integer);
    check_kind(Kind::Real, "a number");
    return node().real;
}

bool Value::as_bool() const {
    if (kind() == Kind::Typed) return wrapped().as_bool();
    check_kind(Kind::Boolean, "a boolean");
    return node().aux != 0;
}

std::string_view Value::as_string() const {
    if (kind() == Kind::Typed) return wrapped().as_string();
    const Kind k = kind();
    if (k != Kind::String && k != Kind::Enum && k != Kind::Binary)
        throw base::ValueError("expected a text, found " + to_string());
    return file_->text_of(store_, node());
}

const Entity* Value::as_entity() const {
    if (kind() == Kind::Typed) return wrapped().as_entity();
    check_kind(Kind::Entity, "an entity reference");
    const uint64_t r = node().ref;
    if (r == 0 || r >= 0x7FFFFFFFull) return nullptr;
    return file_->find(static_cast<int>(r));
}

uint64_t Value::ref_number() const {
    if (kind() == Kind::Typed) return wrapped().ref_number();
    return kind() == Kind::Entity ? node().ref : 0;
}

size_t Value::size() const {
    const Node& n = node();
    if (n.kind == NodeKind::Typed) return wrapped().size();
    return n.kind == NodeKind::List ? n.aux : 0;
}

Value Value::operator[](size_t k) const {
    const Node& n = node();
    if (n.kind == NodeKind::Typed) return wrapped()[k];
    if (n.kind != NodeKind::List || k >= n.aux)
        throw base::ValueError("index " + std::to_string(k) + " outside " + to_string());
    return Value(file_, store_, static_cast<uint32_t>(n.offset + k));
}

std::vector<double> Value::as_doubles() const {
    std::vector<double> out;
    const size_t n = size();
    out.reserve(n);
    for (size_t k = 0; k < n; ++k) out.push_back((*this)[k].as_double());
    return out;
}

std::vector<const Entity*> Value::as_entities() const {
    std::vector<const Entity*> out;
    const size_t n = size();
    out.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        Value v = (*this)[k];
        if (v.kind() == Kind::Entity)
            if (const Entity* e = v.as_entity()) out.push_back(e);
    }
    return out;
}

std::string_view Value::type_name() const {
    const Node& n = node();
    if (n.kind != NodeKind::Typed) return {};
    if (n.aux != detail::kUnknownType) return file_->schema_->type_name(static_cast<int>(n.aux));
    return file_->text_of(store_, store_->nodes[n.offset + 1]);
}

Value Value::wrapped() const {
    const Node& n = node();
    if (n.kind != NodeKind::Typed) return *this;
    return Value(file_, store_, static_cast<uint32_t>(n.offset));
}

std::string Value::to_string() const {
    const Node& n = node();
    switch (n.kind) {
        case NodeKind::None: return "$";
        case NodeKind::Derived: return "*";
        case NodeKind::Integer: return std::to_string(n.integer);
        case NodeKind::Real: {
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf, n.real);
            return std::string(buf, r.ptr);
        }
        case NodeKind::Boolean: return n.aux ? ".T." : ".F.";
        case NodeKind::Logical: return ".U.";
        case NodeKind::Enum: return "." + std::string(as_string()) + ".";
        case NodeKind::String: return "'" + std::string(as_string()) + "'";
        case NodeKind::Binary: return "\"" + std::string(as_string()) + "\"";
        case NodeKind::Ref: return "#" + std::to_string(n.ref);
        case NodeKind::List: {
            std::string s = "(";
            for (size_t k = 0; k < n.aux; ++k) {
                if (k) s += ",";
                s += (*this)[k].to_string();
            }
            return s + ")";
        }
        case NodeKind::Typed: return std::string(type_name()) + "(" + wrapped().to_string() + ")";
    }
    return "?";
}

}  // namespace ifc
