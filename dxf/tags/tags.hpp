#pragma once
// The lowest layer of reading: DXF tags (group code and value text) from the
// bytes of a file, for ASCII DXF and, converted to ASCII first, binary DXF.

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace dxf::tags {

struct TagView {
    int code = 0;
    std::string_view value;
    uint32_t line = 0;  // line of the group code (1-based)
};

// Reads tags from ASCII DXF bytes. Lines end with LF, CR LF or (in a file
// without any LF) CR alone. Comments (999) are skipped. A value line that
// is missing at the end ends the stream.
//
// Strict: a group code line that is no integer (Python's int() rules) raises
// StructureError. Tolerant: such a line is skipped and the next line is read
// as a group code, which re-synchronises a stream with a stray line.
class TagReader {
public:
    TagReader(std::string_view data, bool tolerant);
    inline bool next(TagView& out);
    uint32_t line() const { return line_; }
    // Lines skipped for an invalid group code (tolerant mode only).
    size_t skipped() const { return skipped_; }

private:
    // Every form of line the quick path of next() leaves to it.
    bool next_slow(TagView& out);
    bool read_line(std::string_view& out);
    std::string_view d_;
    size_t pos_ = 0;
    uint32_t line_ = 0;
    bool cr_only_ = false;
    bool tolerant_;
    size_t skipped_ = 0;
};

namespace detail {

// The first LF in [p, end), or `end`. Sixteen (or eight) bytes at a time
// inline: most values are a few bytes long, where a call of memchr costs more
// than the search.
inline const char* find_lf(const char* p, const char* end) {
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    for (; end - p >= 16; p += 16) {
        const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        if (const unsigned m = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(w, lf)))) return p + std::countr_zero(m);
    }
#endif
    constexpr uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
    for (; end - p >= 8; p += 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        const uint64_t x = w ^ (ones * uint64_t('\n'));
        // The lowest flagged byte is a zero byte of x (borrows only run
        // upwards), so it is the first LF of the eight bytes.
        if (const uint64_t z = (x - ones) & ~x & highs) return p + (std::countr_zero(z) >> 3);
    }
    for (; p < end; ++p)
        if (*p == '\n') return p;
    return end;
}

}  // namespace detail

// A group code line of blanks and one to four digits ending in LF or CR LF,
// and its value line, are read here; any other form by next_slow().
[[gnu::always_inline]] inline bool TagReader::next(TagView& t) {
    if (cr_only_) return next_slow(t);
    const char* const data = d_.data();
    const char* const end = data + d_.size();
    // The position and line in locals: the stores of the tags do not make
    // the compiler read them again.
    size_t pos = pos_;
    uint32_t line = line_;
    for (;;) {
        const char* q = data + pos;
        if (q >= end) break;
        int v = 0;
        // Most writers right-align the code in three places: "  0", " 10",
        // "100".
        constexpr unsigned blank = unsigned(' ' - '0');
        const unsigned c0 = unsigned(q[0] - '0');
        const unsigned c1 = end - q > 1 ? unsigned(q[1] - '0') : 99u;
        const unsigned c2 = end - q > 2 ? unsigned(q[2] - '0') : 99u;
        if (end - q > 3 && c2 < 10 && (c1 < 10 || (c1 == blank && c0 == blank)) && (c0 < 10 || c0 == blank)) {
            v = (c0 < 10 ? int(c0) * 100 : 0) + (c1 < 10 ? int(c1) * 10 : 0) + int(c2);
            q += 3;
            // Codes from 1000 on (extended data) take a fourth digit.
            if (c0 < 10 && unsigned(*q - '0') < 10) v = v * 10 + (*q++ - '0');
            if (q >= end) break;  // a code without its line end: the last line
        } else {
            while (q < end && *q == ' ') ++q;
            int digits = 0;
            while (q < end && digits < 5 && unsigned(*q - '0') < 10) v = v * 10 + (*q++ - '0'), ++digits;
            if (digits == 0 || digits > 4 || q >= end) break;
        }
        if (*q == '\r') {
            if (q + 1 >= end || q[1] != '\n') break;
            ++q;
        } else if (*q != '\n') {
            break;
        }
        const char* const value = q + 1;
        const uint32_t at = ++line;
        // A value line that is missing at the end ends the stream.
        if (value >= end) {
            pos_ = d_.size();
            line_ = line;
            return false;
        }
        const char* const lf = detail::find_lf(value, end);
        pos = size_t(lf - data) + (lf < end ? 1 : 0);
        ++line;
        if (v == 999) continue;
        size_t len = size_t(lf - value);
        if (len && value[len - 1] == '\r') --len;
        pos_ = pos;
        line_ = line;
        t.code = v;
        t.value = std::string_view(value, len);
        t.line = at;
        return true;
    }
    pos_ = pos;
    line_ = line;
    return next_slow(t);
}

// The group code of a code line, or false when the line is no integer.
bool parse_group_code(std::string_view line, int& code);

// Binary DXF: the sentinel "AutoCAD Binary DXF\r\n\x1a\0" starts the file.
bool is_binary_dxf(std::string_view data);
// The tags of a binary DXF file as ASCII DXF text. A truncated or malformed
// stream raises StructureError (strict) or ends at the last complete tag
// (tolerant).
std::string binary_to_ascii(std::string_view data, bool tolerant);

// True when the tags reach (0, "SECTION") before any tag with a group code
// above 999 or an invalid group code: what a DXF file looks like.
bool looks_like_dxf(std::string_view data);

// $ACADVER and $DWGCODEPAGE of the HEADER section, from the tags (scan) or
// by searching the raw bytes (for damaged files).
struct HeaderInfo {
    std::string acadver;
    std::string codepage;
};
HeaderInfo scan_header(std::string_view data);
HeaderInfo search_header(std::string_view data);

}  // namespace dxf::tags
