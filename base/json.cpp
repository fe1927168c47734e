#include "base/json.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/files.hpp"
#include "base/py/pynum.hpp"

namespace base {

namespace {

// Builds the document from parser events. Object members are appended
// without a key search (nlohmann's own builder looks every key up, which is
// quadratic for ordered objects with many members); a repeated key is folded
// afterwards the way Python's dict does it: the first position, the last value.
struct Builder {
    using Members = Json::object_t::Container;

    Json root;
    std::vector<Json*> stack;
    Json* pending = nullptr;  // the member value a key() announced
    std::string error;

    Json* place(Json&& v) {
        if (stack.empty()) {
            root = std::move(v);
            return &root;
        }
        Json* top = stack.back();
        if (top->is_array()) {
            auto& arr = top->get_ref<Json::array_t&>();
            arr.push_back(std::move(v));
            return &arr.back();
        }
        *pending = std::move(v);
        return pending;
    }
    bool null() { place(Json()); return true; }
    bool boolean(bool b) { place(Json(b)); return true; }
    bool number_integer(Json::number_integer_t n) { place(Json(n)); return true; }
    bool number_unsigned(Json::number_unsigned_t n) { place(Json(n)); return true; }
    bool number_float(Json::number_float_t d, const std::string&) { place(Json(d)); return true; }
    bool string(std::string& s) { place(Json(std::move(s))); return true; }
    bool binary(Json::binary_t&) { return true; }
    bool start_object(std::size_t) {
        stack.push_back(place(Json::object()));
        return true;
    }
    bool key(std::string& k) {
        auto& members = static_cast<Members&>(stack.back()->get_ref<Json::object_t&>());
        members.emplace_back(std::move(k), Json());
        pending = &members.back().second;
        return true;
    }
    bool end_object() {
        fold_repeated_keys(*stack.back());
        stack.pop_back();
        return true;
    }
    bool start_array(std::size_t) {
        stack.push_back(place(Json::array()));
        return true;
    }
    bool end_array() {
        stack.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    }

    static void fold_repeated_keys(Json& obj) {
        auto& members = static_cast<Members&>(obj.get_ref<Json::object_t&>());
        const size_t n = members.size();
        if (n < 2) return;
        bool repeated = false;
        if (n <= 8) {
            for (size_t i = 1; i < n && !repeated; ++i)
                for (size_t j = 0; j < i; ++j)
                    if (members[i].first == members[j].first) { repeated = true; break; }
        } else {
            std::unordered_set<std::string_view> seen;
            seen.reserve(n);
            for (const auto& kv : members)
                if (!seen.insert(kv.first).second) { repeated = true; break; }
        }
        if (!repeated) return;
        Members folded;
        std::unordered_map<std::string, size_t> at;
        for (auto& kv : members) {
            auto [it, fresh] = at.emplace(kv.first, folded.size());
            if (fresh) folded.emplace_back(kv.first, std::move(kv.second));
            else folded[it->second].second = std::move(kv.second);
        }
        members.swap(folded);
    }
};

}  // namespace

Json parse_json(std::string_view text, bool refuse_bom) {
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xef &&
        static_cast<unsigned char>(text[1]) == 0xbb && static_cast<unsigned char>(text[2]) == 0xbf) {
        if (refuse_bom) throw JsonError("Unexpected UTF-8 BOM (decode using utf-8-sig)");
        text.remove_prefix(3);
    }
    Builder builder;
    bool ok = false;
    try {
        ok = Json::sax_parse(text.begin(), text.end(), &builder);
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(e.what());
    }
    if (!ok) throw JsonError(builder.error.empty() ? std::string("invalid JSON") : builder.error);
    return std::move(builder.root);
}

namespace {

// Stand-ins for the bare non-finite tokens while the strict parser reads
// the text: strings no writer of ours produces.
constexpr std::string_view kNanMark = "\\u0000\\u0001NaN";
constexpr std::string_view kInfMark = "\\u0000\\u0001Infinity";
constexpr std::string_view kNegInfMark = "\\u0000\\u0001-Infinity";

void restore_non_finite(Json& v) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s.size() < 3 || s[0] != '\0' || s[1] != '\1') return;
        const std::string_view rest = std::string_view(s).substr(2);
        if (rest == "NaN") v = std::numeric_limits<double>::quiet_NaN();
        else if (rest == "Infinity") v = std::numeric_limits<double>::infinity();
        else if (rest == "-Infinity") v = -std::numeric_limits<double>::infinity();
        return;
    }
    if (v.is_array() || v.is_object())
        for (auto& x : v) restore_non_finite(x);
}

}  // namespace

Json parse_json_allow_nan(std::string_view text, bool refuse_bom) {
    std::string t;
    t.reserve(text.size());
    bool in_string = false;
    bool any = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            t.push_back(c);
            if (c == '\\' && i + 1 < text.size()) t.push_back(text[++i]);
            else if (c == '"') in_string = false;
            continue;
        }
        if (c == '"') {
            in_string = true;
            t.push_back(c);
            continue;
        }
        const std::string_view rest = text.substr(i);
        std::string_view mark;
        size_t len = 0;
        if (rest.starts_with("NaN")) mark = kNanMark, len = 3;
        else if (rest.starts_with("Infinity")) mark = kInfMark, len = 8;
        else if (rest.starts_with("-Infinity")) mark = kNegInfMark, len = 9;
        if (len) {
            t.push_back('"');
            t.append(mark);
            t.push_back('"');
            i += len - 1;
            any = true;
            continue;
        }
        t.push_back(c);
    }
    Json v = parse_json(t, refuse_bom);
    if (any) restore_non_finite(v);
    return v;
}

Json parse_json_file(const QString& path, bool refuse_bom) {
    QByteArray bytes = read_bytes(path);
    return parse_json(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), refuse_bom);
}

namespace {

void append_hex4(std::string& out, unsigned v) {
    static const char* hex = "0123456789abcdef";
    out += "\\u";
    out += hex[(v >> 12) & 15];
    out += hex[(v >> 8) & 15];
    out += hex[(v >> 4) & 15];
    out += hex[v & 15];
}

void dump_string(std::string& out, const std::string& s, bool ensure_ascii) {
    out += '"';
    const size_t n = s.size();
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        switch (c) {
        case '"': out += "\\\""; continue;
        case '\\': out += "\\\\"; continue;
        case '\n': out += "\\n"; continue;
        case '\r': out += "\\r"; continue;
        case '\t': out += "\\t"; continue;
        case '\b': out += "\\b"; continue;
        case '\f': out += "\\f"; continue;
        default: break;
        }
        if (c < 0x20) {
            append_hex4(out, c);
            continue;
        }
        if (c == 0x7f && ensure_ascii) {
            // Python's ASCII escaping covers DEL too (everything outside ' '..'~').
            append_hex4(out, c);
            continue;
        }
        if (c < 0x80 || !ensure_ascii) {
            out += static_cast<char>(c);
            continue;
        }
        // Decode one UTF-8 sequence (the text came from a valid document).
        unsigned cp = 0;
        int extra = 0;
        if ((c & 0xe0) == 0xc0) { cp = c & 0x1f; extra = 1; }
        else if ((c & 0xf0) == 0xe0) { cp = c & 0x0f; extra = 2; }
        else if ((c & 0xf8) == 0xf0) { cp = c & 0x07; extra = 3; }
        else { append_hex4(out, 0xfffd); continue; }
        for (int k = 0; k < extra && i + 1 < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[++i]) & 0x3f);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            append_hex4(out, 0xd800 + (cp >> 10));
            append_hex4(out, 0xdc00 + (cp & 0x3ff));
        } else {
            append_hex4(out, cp);
        }
    }
    out += '"';
}

void dump_value(std::string& out, const Json& v, const DumpOptions& o, const std::string& item_sep,
                const std::string& key_sep, int depth) {
    auto newline = [&](int d) {
        if (o.indent < 0) return;
        out += '\n';
        out.append(static_cast<size_t>(o.indent) * static_cast<size_t>(d), ' ');
    };
    switch (v.type()) {
    case Json::value_t::null: out += "null"; return;
    case Json::value_t::boolean: out += v.get<bool>() ? "true" : "false"; return;
    case Json::value_t::number_integer: out += std::to_string(v.get<long long>()); return;
    case Json::value_t::number_unsigned: out += std::to_string(v.get<unsigned long long>()); return;
    case Json::value_t::number_float: {
        double d = v.get<double>();
        if (!std::isfinite(d)) {
            if (o.allow_nan) {
                out += std::isnan(d) ? "NaN" : (d > 0 ? "Infinity" : "-Infinity");
                return;
            }
            if (o.non_finite_as_null) { out += "null"; return; }
            throw JsonError("Out of range float values are not JSON compliant", "ValueError");
        }
        out += py::repr(d);
        return;
    }
    case Json::value_t::string: dump_string(out, v.get_ref<const std::string&>(), o.ensure_ascii); return;
    case Json::value_t::array: {
        if (v.empty()) { out += "[]"; return; }
        out += '[';
        bool first = true;
        for (const auto& x : v) {
            if (!first) out += item_sep;
            first = false;
            newline(depth + 1);
            dump_value(out, x, o, item_sep, key_sep, depth + 1);
        }
        newline(depth);
        out += ']';
        return;
    }
    case Json::value_t::object: {
        if (v.empty()) { out += "{}"; return; }
        out += '{';
        // Members are walked in place: looking each key up again would make
        // large objects quadratic (ordered_json finds keys by linear search).
        const auto& members = v.get_ref<const Json::object_t&>();
        std::vector<const Json::object_t::value_type*> items;
        items.reserve(members.size());
        for (const auto& kv : members) items.push_back(&kv);
        if (o.sort_keys)
            std::stable_sort(items.begin(), items.end(), [](auto* a, auto* b) { return a->first < b->first; });
        bool first = true;
        for (const auto* kv : items) {
            if (!first) out += item_sep;
            first = false;
            newline(depth + 1);
            dump_string(out, kv->first, o.ensure_ascii);
            out += key_sep;
            dump_value(out, kv->second, o, item_sep, key_sep, depth + 1);
        }
        newline(depth);
        out += '}';
        return;
    }
    case Json::value_t::binary:
    case Json::value_t::discarded:
        throw JsonError("value is not JSON serializable", "TypeError");
    }
}

}  // namespace

std::string dumps(const Json& value, const DumpOptions& options) {
    std::string item_sep = options.item_separator;
    std::string key_sep = options.key_separator;
    if (item_sep.empty()) item_sep = options.indent < 0 ? ", " : ",";
    if (key_sep.empty()) key_sep = ": ";
    std::string out;
    dump_value(out, value, options, item_sep, key_sep, 0);
    return out;
}

void write_json_file(const QString& path, const Json& value, const DumpOptions& options) {
    std::string text = dumps(value, options);
    atomic_write(path, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace base
