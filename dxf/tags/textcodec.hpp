#pragma once
// Text of DXF files: the encoding a file's header asks for, decoding of raw
// value bytes to the UTF-8 the document stores, the DXF escapes \U+XXXX and
// \M+nXXXX, and conversion between stored UTF-8 and QString.
//
// Decoding never fails: a byte that the code page does not define becomes the
// lone surrogate U+DC00+byte (Python's "surrogateescape"). Stored UTF-8 keeps
// such surrogates as three-byte sequences, and to_qstring() gives them back as
// the lone surrogate.

#include <string>
#include <string_view>

#include <QString>

namespace dxf::tags {

// Python codec name of a file's text: "utf-8" from DXF R2007 ($ACADVER
// "AC1021") on, else the code page of $DWGCODEPAGE by its trailing number
// (874, 932, 936 -> gbk, 949, 950, 1250..1258), else "cp1252".
std::string encoding_for(std::string_view acadver, std::string_view dwgcodepage);

// Stored UTF-8 (lone surrogates allowed) to QString, and back.
QString to_qstring(std::string_view utf8);
std::string to_utf8(const QString& text);

// Decodes the value bytes of one tag into stored UTF-8.
class TextDecoder {
public:
    explicit TextDecoder(std::string codec = "cp1252");
    const std::string& codec() const { return codec_; }

    // True when `raw` needs no decoding (plain ASCII without DXF escapes):
    // the caller may store the bytes as they are.
    static bool is_plain(std::string_view raw);
    // The length of the longest start of `raw` every part of which is plain:
    // up to its first byte above 0x7F or escape.
    static size_t plain_prefix(std::string_view raw);
    // The decoded text, with \U+XXXX and \M+nXXXX escapes resolved.
    std::string decode(std::string_view raw) const;

private:
    std::string codec_;
    bool utf8_ = false;
    bool single_byte_ = true;
    char16_t table_[128] = {};  // bytes 0x80..0xFF of a single-byte code page
};

// Resolves \U+XXXX (four hex digits) and \M+nXXXX (a double-byte character of
// the East Asian code page n) in UTF-8 text.
std::string decode_dxf_escapes(std::string_view utf8);
bool has_dxf_escapes(std::string_view text);

}  // namespace dxf::tags
