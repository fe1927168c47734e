#include "dxf/tags/tags.hpp"

#include <charconv>
#include <cstring>

#include "base/py/pynum.hpp"
#include "dxf/tags/errors.hpp"

namespace dxf::tags {

namespace {

bool is_ws(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

bool parse_group_code(std::string_view s, int& code) {
    size_t i = 0, n = s.size();
    while (i < n && is_ws(s[i])) ++i;
    while (n > i && is_ws(s[n - 1])) --n;
    if (i == n) return false;
    bool neg = false;
    size_t j = i;
    if (s[j] == '-' || s[j] == '+') neg = s[j++] == '-';
    if (j < n && n - j <= 9) {
        int v = 0;
        size_t k = j;
        for (; k < n && s[k] >= '0' && s[k] <= '9'; ++k) v = v * 10 + (s[k] - '0');
        if (k == n) {
            code = neg ? -v : v;
            return true;
        }
    }
    // Python int() also takes underscores between digits and Unicode spaces.
    auto v = base::py::parse_int(s);
    if (!v || *v < -2147483647LL || *v > 2147483647LL) return false;
    code = int(*v);
    return true;
}

TagReader::TagReader(std::string_view data, bool tolerant) : d_(data), tolerant_(tolerant) {
    cr_only_ = std::memchr(d_.data(), '\n', d_.size()) == nullptr &&
               std::memchr(d_.data(), '\r', d_.size()) != nullptr;
}

bool TagReader::read_line(std::string_view& out) {
    if (pos_ >= d_.size()) return false;
    const char* base = d_.data() + pos_;
    size_t left = d_.size() - pos_;
    const void* hit = std::memchr(base, cr_only_ ? '\r' : '\n', left);
    size_t len = hit ? size_t(static_cast<const char*>(hit) - base) : left;
    out = std::string_view(base, len);
    pos_ += hit ? len + 1 : len;
    if (!cr_only_ && !out.empty() && out.back() == '\r') out.remove_suffix(1);
    ++line_;
    return true;
}

bool TagReader::next_slow(TagView& t) {
    for (;;) {
        std::string_view code_line, value;
        int code;
        if (!read_line(code_line)) return false;
        uint32_t at = line_;
        if (!parse_group_code(code_line, code)) {
            if (!tolerant_) {
                std::string shown(code_line.substr(0, 40));
                throw StructureError("Invalid group code \"" + shown + "\" at line " + std::to_string(at) + ".");
            }
            ++skipped_;
            continue;
        }
        if (!read_line(value)) return false;
        if (code == 999) continue;
        t.code = code;
        t.value = value;
        t.line = at;
        return true;
    }
}

// ---------------------------------------------------------------------------
// Binary DXF

namespace {

constexpr std::string_view kSentinel("AutoCAD Binary DXF\r\n\x1a\0", 22);

enum class BinType { String, Double, Int16, Int32, Int64, Int8, Bool, Bytes };

BinType bin_type(int c) {
    if ((c >= 310 && c <= 319) || c == 1004) return BinType::Bytes;
    if ((c >= 10 && c <= 59) || (c >= 110 && c <= 149) || (c >= 210 && c <= 239) || (c >= 460 && c <= 469) ||
        (c >= 1010 && c <= 1059))
        return BinType::Double;
    if ((c >= 60 && c <= 79) || (c >= 170 && c <= 179) || (c >= 270 && c <= 279) || (c >= 370 && c <= 389) ||
        (c >= 400 && c <= 409) || (c >= 1060 && c <= 1070))
        return BinType::Int16;
    if (c >= 280 && c <= 289) return BinType::Int16;
    if (c >= 290 && c <= 299) return BinType::Bool;
    if ((c >= 90 && c <= 99) || (c >= 420 && c <= 429) || (c >= 440 && c <= 459) || c == 1071)
        return BinType::Int32;
    if (c >= 160 && c <= 169) return BinType::Int64;
    return BinType::String;
}

template <class T>
T le(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

}  // namespace

bool is_binary_dxf(std::string_view data) { return data.size() >= kSentinel.size() && data.substr(0, 22) == kSentinel; }

std::string binary_to_ascii(std::string_view data, bool tolerant) {
    std::string out;
    out.reserve(data.size() * 2);
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    size_t n = data.size(), i = kSentinel.size();
    // R13 and later write every group code in two bytes; R12 in one byte
    // (255 escapes a two-byte code). The first tag is (0, "SECTION").
    bool two_byte = i + 1 < n && p[i + 1] == 0;
    auto fail = [&](const char* what) -> bool {
        if (tolerant) return false;
        throw StructureError(std::string("binary DXF: ") + what + " at byte " + std::to_string(i) + ".");
    };
    char buf[64];
    while (i < n) {
        int code;
        size_t start = i;
        if (two_byte) {
            if (i + 2 > n) { fail("truncated group code"); break; }
            code = le<uint16_t>(p + i);
            i += 2;
        } else {
            code = p[i++];
            if (code == 255) {
                if (i + 2 > n) { fail("truncated group code"); break; }
                code = le<uint16_t>(p + i);
                i += 2;
            }
        }
        std::string value;
        switch (bin_type(code)) {
            case BinType::String: {
                const void* z = std::memchr(p + i, 0, n - i);
                if (!z) { fail("unterminated string"); i = n + 1; break; }
                size_t len = size_t(static_cast<const unsigned char*>(z) - (p + i));
                value.assign(reinterpret_cast<const char*>(p + i), len);
                for (char& c : value)
                    if (c == '\n' || c == '\r') c = ' ';
                i += len + 1;
                break;
            }
            case BinType::Double: {
                if (i + 8 > n) { fail("truncated real"); i = n + 1; break; }
                double d = le<double>(p + i);
                i += 8;
                auto r = std::to_chars(buf, buf + sizeof buf, d);
                value.assign(buf, r.ptr);
                break;
            }
            case BinType::Int16:
                if (i + 2 > n) { fail("truncated integer"); i = n + 1; break; }
                value = std::to_string(le<int16_t>(p + i));
                i += 2;
                break;
            case BinType::Int32:
                if (i + 4 > n) { fail("truncated integer"); i = n + 1; break; }
                value = std::to_string(le<int32_t>(p + i));
                i += 4;
                break;
            case BinType::Int64:
                if (i + 8 > n) { fail("truncated integer"); i = n + 1; break; }
                value = std::to_string(le<int64_t>(p + i));
                i += 8;
                break;
            case BinType::Int8:
            case BinType::Bool:
                if (i + 1 > n) { fail("truncated integer"); i = n + 1; break; }
                value = std::to_string(int(p[i]));
                i += 1;
                break;
            case BinType::Bytes: {
                if (i + 1 > n) { fail("truncated binary data"); i = n + 1; break; }
                size_t len = p[i++];
                if (i + len > n) { fail("truncated binary data"); i = n + 1; break; }
                static const char* hex = "0123456789ABCDEF";
                for (size_t k = 0; k < len; ++k) {
                    value.push_back(hex[p[i + k] >> 4]);
                    value.push_back(hex[p[i + k] & 15]);
                }
                i += len;
                break;
            }
        }
        if (i > n) break;
        (void)start;
        out += std::to_string(code);
        out.push_back('\n');
        out += value;
        out.push_back('\n');
        if (code == 0 && value == "EOF") break;
    }
    return out;
}

bool looks_like_dxf(std::string_view data) {
    if (is_binary_dxf(data)) return true;
    TagReader r(data, false);
    TagView t;
    try {
        int count = 0;
        while (r.next(t)) {
            if (t.code == 0 && t.value == "SECTION") return true;
            if (t.code > 999) return false;
            // A text file of a million number pairs is no DXF file either.
            if (++count > 100000) return false;
        }
    } catch (const StructureError&) {
    }
    return false;
}

HeaderInfo scan_header(std::string_view data) {
    HeaderInfo info;
    TagReader r(data, true);
    TagView t;
    bool in_header = false;
    std::string var;
    int guard = 0;
    while (r.next(t)) {
        if (++guard > 2000000) break;
        if (t.code == 0) {
            if (in_header) break;  // ENDSEC (or anything) ends the header
            continue;
        }
        if (t.code == 2 && t.value == "HEADER") {
            in_header = true;
            continue;
        }
        if (!in_header) {
            if (t.code == 2) break;  // the first section is another one
            continue;
        }
        if (t.code == 9) {
            var.assign(t.value);
            continue;
        }
        if (var == "$ACADVER" && t.code == 1 && info.acadver.empty()) info.acadver.assign(t.value);
        if (var == "$DWGCODEPAGE" && t.code == 3 && info.codepage.empty()) info.codepage.assign(t.value);
        if (!info.acadver.empty() && !info.codepage.empty()) break;
    }
    return info;
}

HeaderInfo search_header(std::string_view data) {
    HeaderInfo info;
    auto value_after = [&](std::string_view name, std::string& out) {
        size_t at = data.find(name);
        if (at == std::string_view::npos) return;
        // name line, group code line, value line
        size_t p = data.find('\n', at);
        if (p == std::string_view::npos) return;
        size_t q = data.find('\n', p + 1);
        if (q == std::string_view::npos) return;
        size_t e = data.find('\n', q + 1);
        std::string_view v = data.substr(q + 1, (e == std::string_view::npos ? data.size() : e) - q - 1);
        while (!v.empty() && (v.back() == '\r' || v.back() == ' ')) v.remove_suffix(1);
        while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
        out.assign(v.substr(0, 64));
    };
    value_after("$ACADVER", info.acadver);
    value_after("$DWGCODEPAGE", info.codepage);
    return info;
}

}  // namespace dxf::tags
