#include "ifc/p21.hpp"

#include "base/encoding.hpp"

namespace ifc::detail {
namespace {

void append_utf8(std::string& out, uint32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    base::append_utf8(out, cp);
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads `count` hex digits at s[i..]; -1 when they are not all hex.
int64_t hex_run(std::string_view s, size_t i, size_t count) {
    if (i + count > s.size()) return -1;
    int64_t v = 0;
    for (size_t k = 0; k < count; ++k) {
        int d = hex_digit(s[i + k]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

// Length of the valid UTF-8 sequence starting at s[i], or 0.
size_t utf8_length(std::string_view s, size_t i) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    size_t len = 0;
    uint32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// The character of byte `b` (0x80..0xFF) on ISO 8859 page `page` (1..9).
void append_page_char(std::string& out, unsigned char b, int page) {
    if (page > 1) {
        std::string codec = "iso8859-" + std::to_string(page);
        if (base::codec_known(codec)) {
            try {
                char c = static_cast<char>(b);
                out += base::decode(std::string_view(&c, 1), codec, base::DecodeErrors::Replace).toStdString();
                return;
            } catch (const std::exception&) {
            }
        }
    }
    append_utf8(out, b);
}

}  // namespace

bool needs_decoding(std::string_view raw) {
    for (size_t i = 0; i < raw.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c == '\\' || c == '\'') return true;
        if (c >= 0x80) {
            size_t len = utf8_length(raw, i);
            if (len == 0) return true;
            i += len - 1;
        }
    }
    return false;
}

std::string decode_string(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    int page = 1;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '\'') {
            out += '\'';
            i += (i + 1 < n && s[i + 1] == '\'') ? 2 : 1;
            continue;
        }
        if (c == '\\') {
            std::string_view rest = s.substr(i);
            if (rest.size() >= 2 && rest[1] == '\\') {
                out += '\\';
                i += 2;
                continue;
            }
            if (rest.size() >= 4 && rest[1] == 'S' && rest[2] == '\\') {
                append_page_char(out, static_cast<unsigned char>(static_cast<unsigned char>(rest[3]) | 0x80), page);
                i += 4;
                continue;
            }
            if (rest.size() >= 4 && rest[1] == 'P' && rest[2] >= 'A' && rest[2] <= 'I' && rest[3] == '\\') {
                page = rest[2] - 'A' + 1;
                i += 4;
                continue;
            }
            if (rest.size() >= 5 && rest[1] == 'X' && rest[2] == '\\') {
                int64_t v = hex_run(s, i + 3, 2);
                if (v >= 0) {
                    append_utf8(out, static_cast<uint32_t>(v));
                    i += 5;
                    continue;
                }
            }
            if (rest.size() >= 4 && rest[1] == 'X' && (rest[2] == '2' || rest[2] == '4') && rest[3] == '\\') {
                const size_t width = rest[2] == '2' ? 4 : 8;
                size_t j = i + 4;
                std::vector<uint32_t> units;
                bool ok = false;
                for (;;) {
                    if (s.substr(j, 4) == "\\X0\\") {
                        ok = true;
                        j += 4;
                        break;
                    }
                    int64_t v = hex_run(s, j, width);
                    if (v < 0) break;
                    units.push_back(static_cast<uint32_t>(v));
                    j += width;
                }
                if (ok) {
                    for (size_t k = 0; k < units.size(); ++k) {
                        uint32_t u = units[k];
                        if (width == 4 && u >= 0xD800 && u <= 0xDBFF && k + 1 < units.size() &&
                            units[k + 1] >= 0xDC00 && units[k + 1] <= 0xDFFF) {
                            u = 0x10000 + ((u - 0xD800) << 10) + (units[k + 1] - 0xDC00);
                            ++k;
                        }
                        append_utf8(out, u);
                    }
                    i = j;
                    continue;
                }
            }
            out += '\\';
            ++i;
            continue;
        }
        if (c >= 0x80) {
            size_t len = utf8_length(s, i);
            if (len > 0) {
                out.append(s.substr(i, len));
                i += len;
            } else {
                append_utf8(out, c);
                ++i;
            }
            continue;
        }
        out += static_cast<char>(c);
        ++i;
    }
    return out;
}

}  // namespace ifc::detail
