#pragma once
// Text codecs named as Python names them ("utf-8", "utf-8-sig", "latin-1",
// "cp1250", "cp932", "gbk", ...), with Python's error handlers. Single-byte
// code pages decode through a 256-entry table built once per code page; the
// multi-byte Asian code pages go through ICU. Undefined bytes are undefined
// as in Python's codec tables (cp1252 0x81 is an error, not U+0081).

#include <stdexcept>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QString>

#include "base/errors.hpp"

namespace base {

// Appends the UTF-8 form of one code point below U+110000. A surrogate gets
// its three-byte form; callers that must write valid UTF-8 refuse or replace
// surrogates first.
inline void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

enum class DecodeErrors {
    Strict,           // throw UnicodeError
    Replace,          // U+FFFD per bad byte sequence
    Ignore,           // drop bad bytes
    SurrogateEscape,  // bad byte b becomes the lone surrogate U+DC00+b
};

// Bytes that the codec cannot decode ("UnicodeDecodeError") or text that it
// cannot encode ("UnicodeEncodeError").
struct UnicodeError : Error {
    explicit UnicodeError(const std::string& r, std::string type_name = "UnicodeDecodeError")
        : Error(r, std::move(type_name)) {}
};

// Canonical Python-style codec name ("UTF8" -> "utf-8", "latin1" ->
// "latin-1", "windows-1250" -> "cp1250", "ANSI_1250" stays unknown). Empty
// when the name is not a codec this module knows.
std::string normalize_codec(std::string_view name);
bool codec_known(std::string_view name);

// Decodes bytes. "utf-8-sig" drops a leading BOM; "utf-16" reads a BOM and
// defaults to little-endian. Throws LookupError for an unknown codec and
// UnicodeError under DecodeErrors::Strict.
QString decode(std::string_view bytes, std::string_view codec, DecodeErrors errors = DecodeErrors::Strict);
inline QString decode(const QByteArray& bytes, std::string_view codec, DecodeErrors errors = DecodeErrors::Strict) {
    return decode(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), codec, errors);
}

enum class EncodeErrors { Strict, Replace /* '?' */, Ignore, SurrogateEscape };
QByteArray encode(const QString& text, std::string_view codec, EncodeErrors errors = EncodeErrors::Strict);

// Byte-order marks.
enum class Bom { None, Utf8, Utf16LE, Utf16BE };
Bom detect_bom(std::string_view bytes);

}  // namespace base
