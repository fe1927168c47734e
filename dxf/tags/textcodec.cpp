#include "dxf/tags/textcodec.hpp"

#include <array>
#include <bit>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "base/encoding.hpp"

namespace dxf::tags {

namespace {

void put_utf8(std::string& out, char32_t c) { base::append_utf8(out, c); }

int hexval(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool is_utf8_cont(unsigned char c) { return (c & 0xC0) == 0x80; }

// The number of bytes below 0x80 that `s` starts with.
size_t ascii_run(const char* s, size_t n) {
    size_t i = 0;
#ifdef __SSE2__
    for (; n - i >= 16; i += 16)
        if (const unsigned m = unsigned(_mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)))))
            return i + size_t(std::countr_zero(m));
#endif
    while (i < n && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

// Appends valid UTF-8 from `raw`; each byte of an invalid sequence becomes
// the escaped surrogate U+DC00+byte.
void utf8_surrogateescape(std::string_view raw, std::string& out) {
    size_t i = 0, n = raw.size();
    while (i < n) {
        if (const size_t run = ascii_run(raw.data() + i, n - i)) {
            out.append(raw.data() + i, run);
            i += run;
            continue;
        }
        unsigned char c = (unsigned char)raw[i];
        size_t len = 0;
        char32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF) len = 3, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4) len = 4, cp = c & 0x07;
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            unsigned char d = (unsigned char)raw[i + k];
            if (!is_utf8_cont(d)) ok = false;
            else cp = (cp << 6) | (d & 0x3F);
        }
        if (ok) {
            // Overlong forms, surrogates and values beyond U+10FFFF are invalid.
            if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
                (cp >= 0xD800 && cp <= 0xDFFF))
                ok = false;
        }
        if (ok) {
            out.append(raw.data() + i, len);
            i += len;
        } else {
            put_utf8(out, char32_t(0xDC00 + c));
            ++i;
        }
    }
}

int trailing_number(std::string_view s) {
    size_t end = s.size();
    while (end > 0 && s[end - 1] >= '0' && s[end - 1] <= '9') --end;
    if (end == s.size()) return -1;
    std::string_view digits = s.substr(end);
    if (digits.size() > 5) return -1;
    int v = 0;
    for (char c : digits) v = v * 10 + (c - '0');
    return v;
}

const char* mbcs_codec(char n) {
    switch (n) {
        case '1': return "cp932";
        case '2': return "cp950";
        case '3': return "cp949";
        case '5': return "gbk";
        default: return nullptr;  // 4 = Johab: no table here, the escape stays
    }
}

}  // namespace

std::string encoding_for(std::string_view acadver, std::string_view dwgcodepage) {
    // "AC1021" and later compare greater as text, as the version strings do.
    std::string_view v = acadver;
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\r')) v.remove_suffix(1);
    if (v.size() >= 6 && v.substr(0, 2) == "AC" && v >= std::string_view("AC1021")) return "utf-8";
    std::string_view cp = dwgcodepage;
    while (!cp.empty() && (cp.back() == ' ' || cp.back() == '\t' || cp.back() == '\r')) cp.remove_suffix(1);
    int n = trailing_number(cp);
    // DOS code pages of old drawings ("DOS850"): their own tables, as far as
    // we have them; decoding them as Windows pages would garble every letter
    // outside ASCII.
    const bool dos = cp.size() > 3 && (cp[0] | 0x20) == 'd' && (cp[1] | 0x20) == 'o' && (cp[2] | 0x20) == 's';
    if (dos && (n == 437 || n == 850 || n == 852 || n == 866))
        return "cp" + std::to_string(n);
    // The numbers are matched as trailing text, longest first, so that "1252"
    // is not taken for a shorter page.
    static constexpr int pages[] = {1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 874, 932, 936, 949, 950};
    if (n >= 0) {
        std::string digits = std::to_string(n);
        for (int p : pages) {
            std::string ps = std::to_string(p);
            if (digits.size() >= ps.size() && digits.compare(digits.size() - ps.size(), ps.size(), ps) == 0) {
                if (p == 936) return "gbk";
                return "cp" + ps;
            }
        }
    }
    return "cp1252";
}

QString to_qstring(std::string_view s) {
    size_t i = 0, n = s.size();
    while (i < n && (unsigned char)s[i] < 0x80) ++i;
    if (i == n) return QString::fromLatin1(s.data(), qsizetype(n));
    QString out;
    out.reserve(qsizetype(n));
    out.append(QLatin1String(s.data(), qsizetype(i)));
    while (i < n) {
        unsigned char c = (unsigned char)s[i];
        if (c < 0x80) {
            out.append(QChar(c));
            ++i;
            continue;
        }
        size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (len == 1 || i + len > n) {
            out.append(QChar(0xFFFD));
            ++i;
            continue;
        }
        char32_t cp = c & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | ((unsigned char)s[i + k] & 0x3F);
        if (cp >= 0x10000) {
            out.append(QChar(char16_t(0xD800 + ((cp - 0x10000) >> 10))));
            out.append(QChar(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF))));
        } else {
            out.append(QChar(char16_t(cp)));
        }
        i += len;
    }
    return out;
}

std::string to_utf8(const QString& text) {
    std::string out;
    out.reserve(size_t(text.size()));
    const char16_t* p = reinterpret_cast<const char16_t*>(text.utf16());
    qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = p[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
            put_utf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(p[i + 1]) - 0xDC00));
            ++i;
        } else {
            put_utf8(out, c);  // a lone surrogate keeps its three-byte form
        }
    }
    return out;
}

bool has_dxf_escapes(std::string_view t) {
    for (size_t i = t.find('\\'); i != std::string_view::npos && i + 2 < t.size(); i = t.find('\\', i + 1))
        if ((t[i + 1] == 'U' || t[i + 1] == 'M') && t[i + 2] == '+') return true;
    return false;
}

std::string decode_dxf_escapes(std::string_view t) {
    std::string out;
    out.reserve(t.size());
    size_t i = 0, n = t.size();
    while (i < n) {
        if (t[i] == '\\' && i + 2 < n && t[i + 2] == '+') {
            if (t[i + 1] == 'U' && i + 7 <= n) {
                int v = 0;
                bool ok = true;
                for (size_t k = 3; k < 7; ++k) {
                    int h = hexval(t[i + k]);
                    if (h < 0) ok = false;
                    v = v * 16 + (h < 0 ? 0 : h);
                }
                if (ok) {
                    put_utf8(out, char32_t(v));
                    i += 7;
                    continue;
                }
            } else if (t[i + 1] == 'M' && i + 8 <= n) {
                const char* codec = mbcs_codec(t[i + 3]);
                int hi = -1, lo = -1;
                if (codec) {
                    int h[4];
                    bool ok = true;
                    for (int k = 0; k < 4; ++k) ok = ok && (h[k] = hexval(t[i + 4 + size_t(k)])) >= 0;
                    if (ok) hi = h[0] * 16 + h[1], lo = h[2] * 16 + h[3];
                }
                if (hi >= 0) {
                    char bytes[2] = {char(hi), char(lo)};
                    QString s = base::decode(std::string_view(bytes, 2), codec, base::DecodeErrors::Replace);
                    out += to_utf8(s);
                    i += 8;
                    continue;
                }
            }
        }
        out.push_back(t[i]);
        ++i;
    }
    return out;
}

namespace {

// The characters of the bytes 0x80..0xFF of a single-byte code page. Built
// once per code page and process: decoding each byte through the codec
// costs more than reading a small drawing.
using PageTable = std::array<char16_t, 128>;

PageTable build_page_table(const std::string& codec) {
    PageTable table{};
    for (int b = 0x80; b < 0x100; ++b) {
        char byte = char(b);
        QString s = base::decode(std::string_view(&byte, 1), codec, base::DecodeErrors::SurrogateEscape);
        table[size_t(b - 0x80)] = s.size() == 1 ? char16_t(s[0].unicode()) : char16_t(0xDC00 + b);
    }
    return table;
}

const PageTable& page_table(const std::string& codec) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<const PageTable>, std::less<>> tables;
    std::lock_guard<std::mutex> lock(mutex);
    auto it = tables.find(codec);
    if (it == tables.end()) it = tables.emplace(codec, std::make_unique<const PageTable>(build_page_table(codec))).first;
    return *it->second;
}

// Bit 7 of each byte of `w` that is at least 0x80 or a backslash.
inline uint64_t high_or_backslash(uint64_t w) {
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    const uint64_t b = w ^ (ones * uint64_t('\\'));
    return (w | ((b - ones) & ~b)) & highs;
}

}  // namespace

TextDecoder::TextDecoder(std::string codec) : codec_(std::move(codec)) {
    std::string norm = base::normalize_codec(codec_);
    if (norm.empty()) norm = "cp1252";
    codec_ = norm;
    utf8_ = norm == "utf-8" || norm == "utf-8-sig";
    single_byte_ = !(norm == "cp932" || norm == "gbk" || norm == "cp949" || norm == "cp950");
    if (!utf8_ && single_byte_) {
        const PageTable& t = page_table(norm);
        std::copy(t.begin(), t.end(), table_);
    }
}

size_t TextDecoder::plain_prefix(std::string_view raw) {
    // Sixteen or eight bytes at a time to the next byte above 0x7F or
    // backslash; a backslash that starts no escape is passed.
    const char* const begin = raw.data();
    const char* const end = begin + raw.size();
    const char* p = begin;
    for (;;) {
#ifdef __SSE2__
        const __m128i backslash = _mm_set1_epi8('\\');
        while (end - p >= 16) {
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const unsigned m = unsigned(_mm_movemask_epi8(_mm_or_si128(w, _mm_cmpeq_epi8(w, backslash))));
            if (m) {
                p += std::countr_zero(m);
                break;
            }
            p += 16;
        }
#endif
        while (end - p >= 8) {
            uint64_t w;
            std::memcpy(&w, p, 8);
            if (const uint64_t hit = high_or_backslash(w)) {
                p += std::countr_zero(hit) >> 3;
                break;
            }
            p += 8;
        }
        while (p < end && static_cast<unsigned char>(*p) < 0x80 && *p != '\\') ++p;
        if (p == end) return raw.size();
        if (static_cast<unsigned char>(*p) >= 0x80) return size_t(p - begin);
        if (end - p > 2 && (p[1] == 'U' || p[1] == 'M') && p[2] == '+') return size_t(p - begin);
        ++p;
    }
}

bool TextDecoder::is_plain(std::string_view raw) { return plain_prefix(raw) == raw.size(); }

std::string TextDecoder::decode(std::string_view raw) const {
    std::string out;
    out.reserve(raw.size() + 8);
    if (utf8_) {
        utf8_surrogateescape(raw, out);
    } else if (single_byte_) {
        for (size_t i = 0; i < raw.size();) {
            if (const size_t run = ascii_run(raw.data() + i, raw.size() - i)) {
                out.append(raw.data() + i, run);
                i += run;
                continue;
            }
            put_utf8(out, table_[static_cast<unsigned char>(raw[i++]) - 0x80]);
        }
    } else {
        bool ascii = true;
        for (unsigned char c : raw)
            if (c >= 0x80) { ascii = false; break; }
        if (ascii) out.assign(raw);
        else out = to_utf8(base::decode(raw, codec_, base::DecodeErrors::SurrogateEscape));
    }
    if (has_dxf_escapes(out)) return decode_dxf_escapes(out);
    return out;
}

}  // namespace dxf::tags
