#include "base/json.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/files.hpp"
#include "base/pynum.hpp"

namespace base {

Json parse_json(std::string_view text, bool refuse_bom) {
    if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xef &&
        static_cast<unsigned char>(text[1]) == 0xbb && static_cast<unsigned char>(text[2]) == 0xbf) {
        if (refuse_bom) throw JsonError("Unexpected UTF-8 BOM (decode using utf-8-sig)");
        text.remove_prefix(3);
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        throw JsonError(e.what());
    }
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
        if (!std::isfinite(d)) throw JsonError("Out of range float values are not JSON compliant");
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
        std::vector<const std::string*> keys;
        for (auto it = v.begin(); it != v.end(); ++it) keys.push_back(&it.key());
        if (o.sort_keys) std::stable_sort(keys.begin(), keys.end(), [](auto* a, auto* b) { return *a < *b; });
        bool first = true;
        for (const std::string* k : keys) {
            if (!first) out += item_sep;
            first = false;
            newline(depth + 1);
            dump_string(out, *k, o.ensure_ascii);
            out += key_sep;
            dump_value(out, v.at(*k), o, item_sep, key_sep, depth + 1);
        }
        newline(depth);
        out += '}';
        return;
    }
    case Json::value_t::binary:
    case Json::value_t::discarded:
        throw JsonError("value is not JSON serializable");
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
