#include "base/encoding.hpp"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucnv_err.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace base {
namespace {

std::string lower_ascii(std::string_view s) {
    std::string out(s);
    for (auto& c : out) {
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c == '_' || c == ' ') c = '-';
    }
    return out;
}

struct CodecInfo {
    const char* name;     // Python name
    const char* icu;      // ICU converter name, nullptr for built-in ones
    bool single_byte;
    const char* undefined;  // bytes Python's table leaves undefined (hex pairs)
};

// Python codec name, ICU name, single byte?, undefined bytes of Python's table.
const CodecInfo kCodecs[] = {
    {"utf-8", nullptr, false, ""},
    {"utf-8-sig", nullptr, false, ""},
    {"utf-16", nullptr, false, ""},
    {"utf-16-le", nullptr, false, ""},
    {"utf-16-be", nullptr, false, ""},
    {"ascii", nullptr, true, ""},
    {"latin-1", nullptr, true, ""},
    {"cp1250", "windows-1250", true, "81 83 88 90 98"},
    {"cp1251", "windows-1251", true, "98"},
    {"cp1252", "windows-1252", true, "81 8d 8f 90 9d"},
    {"cp1253", "windows-1253", true, "81 88 8a 8c 8d 8e 8f 90 98 9a 9c 9d 9e 9f aa d2 ff"},
    {"cp1254", "windows-1254", true, "81 8d 8e 8f 90 9d 9e"},
    {"cp1255", "windows-1255", true, "81 8a 8c 8d 8e 8f 90 9a 9c 9d 9e 9f ca d9 da db dc dd de df fb fc ff"},
    {"cp1256", "windows-1256", true, ""},
    {"cp1257", "windows-1257", true, "81 83 88 8a 8c 90 98 9a 9c 9f a1 a5"},
    {"cp1258", "windows-1258", true, "81 8a 8d 8e 8f 90 9a 9d 9e"},
    {"cp874", "windows-874", true,
     "81 82 83 84 86 87 88 89 8a 8b 8c 8d 8e 8f 90 98 99 9a 9b 9c 9d 9e 9f db dc dd de fc fd fe ff"},
    {"cp437", "ibm-437", true, ""},
    {"cp850", "ibm-850", true, ""},
    {"cp852", "ibm-852", true, ""},
    {"cp866", "ibm-866", true, ""},
    {"iso8859-2", "iso-8859-2", true, ""},
    {"iso8859-15", "iso-8859-15", true, ""},
    {"cp932", "cp932", false, ""},
    {"gbk", "gbk", false, ""},
    {"cp949", "cp949", false, ""},
    {"cp950", "cp950", false, ""},
};

const std::map<std::string, std::string>& aliases() {
    static const std::map<std::string, std::string> m = {
        {"utf8", "utf-8"}, {"utf-8", "utf-8"}, {"u8", "utf-8"}, {"utf", "utf-8"},
        {"utf-8-sig", "utf-8-sig"}, {"utf8-sig", "utf-8-sig"},
        {"utf-16", "utf-16"}, {"utf16", "utf-16"},
        {"utf-16-le", "utf-16-le"}, {"utf-16le", "utf-16-le"},
        {"utf-16-be", "utf-16-be"}, {"utf-16be", "utf-16-be"},
        {"ascii", "ascii"}, {"us-ascii", "ascii"}, {"646", "ascii"},
        {"latin-1", "latin-1"}, {"latin1", "latin-1"}, {"latin", "latin-1"}, {"l1", "latin-1"},
        {"iso-8859-1", "latin-1"}, {"iso8859-1", "latin-1"}, {"8859", "latin-1"}, {"cp819", "latin-1"},
        {"iso-8859-2", "iso8859-2"}, {"iso8859-2", "iso8859-2"}, {"latin2", "iso8859-2"},
        {"iso-8859-15", "iso8859-15"}, {"iso8859-15", "iso8859-15"}, {"latin9", "iso8859-15"},
        {"cp437", "cp437"}, {"437", "cp437"}, {"ibm437", "cp437"},
        {"cp850", "cp850"}, {"850", "cp850"}, {"ibm850", "cp850"},
        {"cp852", "cp852"}, {"852", "cp852"}, {"ibm852", "cp852"},
        {"cp866", "cp866"}, {"866", "cp866"}, {"ibm866", "cp866"},
        {"cp874", "cp874"}, {"windows-874", "cp874"},
        {"cp932", "cp932"}, {"932", "cp932"}, {"ms932", "cp932"}, {"mskanji", "cp932"}, {"ms-kanji", "cp932"},
        {"gbk", "gbk"}, {"936", "gbk"}, {"cp936", "gbk"}, {"ms936", "gbk"},
        {"cp949", "cp949"}, {"949", "cp949"}, {"ms949", "cp949"}, {"uhc", "cp949"},
        {"cp950", "cp950"}, {"950", "cp950"}, {"ms950", "cp950"},
    };
    return m;
}

const CodecInfo* find_codec(std::string_view name) {
    std::string key = lower_ascii(name);
    std::string canon;
    auto& a = aliases();
    if (auto it = a.find(key); it != a.end()) canon = it->second;
    else if (key.rfind("windows-125", 0) == 0 && key.size() == 12) canon = "cp" + key.substr(8);
    else if (key.rfind("cp125", 0) == 0 && key.size() == 6) canon = key;
    else return nullptr;
    for (const auto& c : kCodecs)
        if (canon == c.name) return &c;
    return nullptr;
}

// One 256-entry table per single-byte code page; 0xFFFF marks undefined.
using ByteTable = std::array<char16_t, 256>;

const ByteTable& byte_table(const CodecInfo& info) {
    static std::mutex mu;
    static std::map<std::string, std::unique_ptr<ByteTable>> tables;
    std::lock_guard<std::mutex> lock(mu);
    auto& slot = tables[info.name];
    if (slot) return *slot;
    auto t = std::make_unique<ByteTable>();
    std::string n = info.name;
    if (n == "ascii") {
        for (int b = 0; b < 256; ++b) (*t)[size_t(b)] = b < 128 ? char16_t(b) : char16_t(0xffff);
    } else if (n == "latin-1") {
        for (int b = 0; b < 256; ++b) (*t)[size_t(b)] = char16_t(b);
    } else {
        UErrorCode err = U_ZERO_ERROR;
        UConverter* cnv = ucnv_open(info.icu, &err);
        if (U_FAILURE(err)) throw LookupError(std::string("codec unavailable: ") + info.name);
        ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
        for (int b = 0; b < 256; ++b) {
            char in = char(b);
            UChar out[4];
            err = U_ZERO_ERROR;
            ucnv_reset(cnv);
            int32_t len = ucnv_toUChars(cnv, out, 4, &in, 1, &err);
            (*t)[size_t(b)] = (U_SUCCESS(err) && len == 1) ? char16_t(out[0]) : char16_t(0xffff);
        }
        ucnv_close(cnv);
        std::string_view und = info.undefined;
        for (size_t i = 0; i + 1 < und.size() + 1; i += 3) {
            if (i + 2 > und.size()) break;
            int v = std::stoi(std::string(und.substr(i, 2)), nullptr, 16);
            (*t)[size_t(v)] = 0xffff;
        }
    }
    slot = std::move(t);
    return *slot;
}

[[noreturn]] void decode_error(const char* codec, size_t pos) {
    throw UnicodeError(std::string("'") + codec + "' codec can't decode byte at position " + std::to_string(pos));
}

void bad_bytes(QString& out, std::string_view bytes, size_t from, size_t len, DecodeErrors errors,
               const char* codec) {
    switch (errors) {
    case DecodeErrors::Strict:
        decode_error(codec, from);
    case DecodeErrors::Replace:
        out.append(QChar(0xfffd));
        break;
    case DecodeErrors::Ignore:
        break;
    case DecodeErrors::SurrogateEscape:
        for (size_t k = 0; k < len; ++k) {
            unsigned char b = static_cast<unsigned char>(bytes[from + k]);
            if (b < 128) decode_error(codec, from + k);  // Python refuses to escape ASCII
            out.append(QChar(char16_t(0xdc00 + b)));
        }
        break;
    }
}

QString decode_utf8(std::string_view b, DecodeErrors errors, const char* codec) {
    QString out;
    out.reserve(static_cast<qsizetype>(b.size()));
    const size_t n = b.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(b[i]);
        if (c < 0x80) {
            // Fast path for ASCII runs.
            size_t j = i;
            while (j < n && static_cast<unsigned char>(b[j]) < 0x80) ++j;
            out.append(QLatin1String(b.data() + i, static_cast<qsizetype>(j - i)));
            i = j;
            continue;
        }
        int need;
        char32_t cp;
        char32_t min;
        if (c >= 0xc2 && c <= 0xdf) { need = 1; cp = c & 0x1f; min = 0x80; }
        else if (c >= 0xe0 && c <= 0xef) { need = 2; cp = c & 0x0f; min = 0x800; }
        else if (c >= 0xf0 && c <= 0xf4) { need = 3; cp = c & 0x07; min = 0x10000; }
        else {
            bad_bytes(out, b, i, 1, errors, codec);
            ++i;
            continue;
        }
        // Python's decoder reports the longest valid prefix as one error.
        size_t k = 1;
        bool ok = true;
        for (; k <= size_t(need); ++k) {
            if (i + k >= n) { ok = false; break; }
            unsigned char d = static_cast<unsigned char>(b[i + k]);
            if ((d & 0xc0) != 0x80) { ok = false; break; }
            // Second-byte limits that exclude overlongs, surrogates and > U+10FFFF.
            if (k == 1) {
                if ((c == 0xe0 && d < 0xa0) || (c == 0xed && d > 0x9f) || (c == 0xf0 && d < 0x90) ||
                    (c == 0xf4 && d > 0x8f)) { ok = false; break; }
            }
            cp = (cp << 6) | (d & 0x3f);
        }
        if (!ok || cp < min) {
            if (errors == DecodeErrors::SurrogateEscape) {
                bad_bytes(out, b, i, 1, errors, codec);
                ++i;
            } else {
                bad_bytes(out, b, i, k, errors, codec);
                i += k;
            }
            continue;
        }
        if (cp >= 0x10000) {
            out.append(QChar(QChar::highSurrogate(cp)));
            out.append(QChar(QChar::lowSurrogate(cp)));
        } else {
            out.append(QChar(char16_t(cp)));
        }
        i += size_t(need) + 1;
    }
    return out;
}

QString decode_utf16(std::string_view b, bool little, DecodeErrors errors, const char* codec) {
    QString out;
    out.reserve(static_cast<qsizetype>(b.size() / 2));
    size_t i = 0;
    auto unit = [&](size_t at) -> char16_t {
        unsigned char lo = static_cast<unsigned char>(b[at + (little ? 0 : 1)]);
        unsigned char hi = static_cast<unsigned char>(b[at + (little ? 1 : 0)]);
        return char16_t(lo | (hi << 8));
    };
    while (i + 1 < b.size()) {
        char16_t u = unit(i);
        if (QChar::isHighSurrogate(u)) {
            if (i + 3 < b.size() && QChar::isLowSurrogate(unit(i + 2))) {
                out.append(QChar(u));
                out.append(QChar(unit(i + 2)));
                i += 4;
                continue;
            }
            bad_bytes(out, b, i, 2, errors == DecodeErrors::SurrogateEscape ? DecodeErrors::Replace : errors, codec);
            i += 2;
            continue;
        }
        if (QChar::isLowSurrogate(u)) {
            bad_bytes(out, b, i, 2, errors == DecodeErrors::SurrogateEscape ? DecodeErrors::Replace : errors, codec);
            i += 2;
            continue;
        }
        out.append(QChar(u));
        i += 2;
    }
    if (i < b.size())
        bad_bytes(out, b, i, 1, errors == DecodeErrors::SurrogateEscape ? DecodeErrors::Replace : errors, codec);
    return out;
}

struct CallbackState {
    DecodeErrors errors;
    bool failed = false;
    int32_t position = 0;
};

void UCNV_TO_U_CALLBACK_PY(const void* context, UConverterToUnicodeArgs* args, const char* codeUnits,
                            int32_t length, UConverterCallbackReason reason, UErrorCode* err) {
    if (reason > UCNV_IRREGULAR) return;  // reset/close/clone
    auto* st = static_cast<CallbackState*>(const_cast<void*>(context));
    *err = U_ZERO_ERROR;
    switch (st->errors) {
    case DecodeErrors::Strict:
        st->failed = true;
        *err = U_ILLEGAL_ARGUMENT_ERROR;
        return;
    case DecodeErrors::Replace: {
        UChar r = 0xfffd;
        ucnv_cbToUWriteUChars(args, &r, 1, 0, err);
        return;
    }
    case DecodeErrors::Ignore:
        return;
    case DecodeErrors::SurrogateEscape: {
        std::vector<UChar> r;
        for (int32_t k = 0; k < length; ++k) {
            unsigned char bb = static_cast<unsigned char>(codeUnits[k]);
            r.push_back(bb < 128 ? UChar(0xfffd) : UChar(0xdc00 + bb));
        }
        ucnv_cbToUWriteUChars(args, r.data(), int32_t(r.size()), 0, err);
        return;
    }
    }
}

QString decode_icu(std::string_view b, const CodecInfo& info, DecodeErrors errors) {
    UErrorCode err = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open(info.icu, &err);
    if (U_FAILURE(err)) throw LookupError(std::string("codec unavailable: ") + info.name);
    CallbackState st{errors};
    ucnv_setToUCallBack(cnv, UCNV_TO_U_CALLBACK_PY, &st, nullptr, nullptr, &err);
    std::vector<UChar> out(b.size() * 2 + 16);
    err = U_ZERO_ERROR;
    int32_t len = ucnv_toUChars(cnv, out.data(), int32_t(out.size()), b.data(), int32_t(b.size()), &err);
    ucnv_close(cnv);
    if (st.failed || U_FAILURE(err)) {
        if (st.failed) decode_error(info.name, 0);
        throw UnicodeError(std::string("'") + info.name + "' codec failed");
    }
    return QString(reinterpret_cast<const QChar*>(out.data()), len);
}

}  // namespace

std::string normalize_codec(std::string_view name) {
    const CodecInfo* c = find_codec(name);
    return c ? c->name : std::string();
}

bool codec_known(std::string_view name) { return find_codec(name) != nullptr; }

Bom detect_bom(std::string_view b) {
    if (b.size() >= 3 && static_cast<unsigned char>(b[0]) == 0xef && static_cast<unsigned char>(b[1]) == 0xbb &&
        static_cast<unsigned char>(b[2]) == 0xbf)
        return Bom::Utf8;
    if (b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xff && static_cast<unsigned char>(b[1]) == 0xfe)
        return Bom::Utf16LE;
    if (b.size() >= 2 && static_cast<unsigned char>(b[0]) == 0xfe && static_cast<unsigned char>(b[1]) == 0xff)
        return Bom::Utf16BE;
    return Bom::None;
}

QString decode(std::string_view bytes, std::string_view codec, DecodeErrors errors) {
    const CodecInfo* info = find_codec(codec);
    if (!info) throw LookupError("unknown encoding: " + std::string(codec));
    const std::string n = info->name;
    if (n == "utf-8") return decode_utf8(bytes, errors, info->name);
    if (n == "utf-8-sig") {
        if (detect_bom(bytes) == Bom::Utf8) bytes.remove_prefix(3);
        return decode_utf8(bytes, errors, info->name);
    }
    if (n == "utf-16") {
        Bom bom = detect_bom(bytes);
        if (bom == Bom::Utf16LE || bom == Bom::Utf16BE) {
            bytes.remove_prefix(2);
            return decode_utf16(bytes, bom == Bom::Utf16LE, errors, info->name);
        }
        return decode_utf16(bytes, true, errors, info->name);
    }
    if (n == "utf-16-le") return decode_utf16(bytes, true, errors, info->name);
    if (n == "utf-16-be") return decode_utf16(bytes, false, errors, info->name);
    if (info->single_byte) {
        const ByteTable& t = byte_table(*info);
        QString out;
        out.resize(static_cast<qsizetype>(bytes.size()));
        QChar* d = out.data();
        qsizetype w = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            char16_t u = t[static_cast<unsigned char>(bytes[i])];
            if (u != 0xffff) {
                d[w++] = QChar(u);
                continue;
            }
            // Rare path: handle the bad byte, then continue in a fresh buffer.
            out.resize(w);
            bad_bytes(out, bytes, i, 1, errors, info->name);
            w = out.size();
            out.resize(w + static_cast<qsizetype>(bytes.size() - i - 1));
            d = out.data();
        }
        out.resize(w);
        return out;
    }
    return decode_icu(bytes, *info, errors);
}

QByteArray encode(const QString& text, std::string_view codec, EncodeErrors errors) {
    const CodecInfo* info = find_codec(codec);
    if (!info) throw LookupError("unknown encoding: " + std::string(codec));
    const std::string n = info->name;
    auto fail = [&](qsizetype pos) {
        throw UnicodeError(std::string("'") + info->name + "' codec can't encode character at position " +
                               std::to_string(pos),
                           "UnicodeEncodeError");
    };
    if (n == "utf-8" || n == "utf-8-sig") {
        QByteArray out;
        if (n == "utf-8-sig") out.append("\xef\xbb\xbf");
        const qsizetype len = text.size();
        for (qsizetype i = 0; i < len; ++i) {
            char16_t u = text[i].unicode();
            char32_t cp = u;
            if (QChar::isHighSurrogate(u) && i + 1 < len && QChar::isLowSurrogate(text[i + 1].unicode())) {
                cp = QChar::surrogateToUcs4(u, text[i + 1].unicode());
                ++i;
            } else if (QChar::isSurrogate(u)) {
                if (errors == EncodeErrors::SurrogateEscape && u >= 0xdc80 && u <= 0xdcff) {
                    out.append(char(u - 0xdc00));
                    continue;
                }
                if (errors == EncodeErrors::Strict) fail(i);
                if (errors == EncodeErrors::Replace) out.append('?');
                continue;
            }
            if (cp < 0x80) out.append(char(cp));
            else if (cp < 0x800) {
                out.append(char(0xc0 | (cp >> 6)));
                out.append(char(0x80 | (cp & 0x3f)));
            } else if (cp < 0x10000) {
                out.append(char(0xe0 | (cp >> 12)));
                out.append(char(0x80 | ((cp >> 6) & 0x3f)));
                out.append(char(0x80 | (cp & 0x3f)));
            } else {
                out.append(char(0xf0 | (cp >> 18)));
                out.append(char(0x80 | ((cp >> 12) & 0x3f)));
                out.append(char(0x80 | ((cp >> 6) & 0x3f)));
                out.append(char(0x80 | (cp & 0x3f)));
            }
        }
        return out;
    }
    if (n == "utf-16" || n == "utf-16-le" || n == "utf-16-be") {
        QByteArray out;
        bool little = n != "utf-16-be";
        if (n == "utf-16") out.append("\xff\xfe", 2);
        for (QChar c : text) {
            char16_t u = c.unicode();
            char lo = char(u & 0xff), hi = char(u >> 8);
            if (little) {
                out.append(lo);
                out.append(hi);
            } else {
                out.append(hi);
                out.append(lo);
            }
        }
        return out;
    }
    if (info->single_byte) {
        static std::mutex mu;
        static std::map<std::string, std::map<char16_t, char>> reverse;
        std::map<char16_t, char>* rev;
        {
            std::lock_guard<std::mutex> lock(mu);
            rev = &reverse[n];
            if (rev->empty()) {
                const ByteTable& t = byte_table(*info);
                for (int b = 255; b >= 0; --b)
                    if (t[size_t(b)] != 0xffff) (*rev)[t[size_t(b)]] = char(b);
            }
        }
        QByteArray out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            char16_t u = text[i].unicode();
            auto it = rev->find(u);
            if (it != rev->end()) {
                out.append(it->second);
                continue;
            }
            if (errors == EncodeErrors::SurrogateEscape && u >= 0xdc80 && u <= 0xdcff) {
                out.append(char(u - 0xdc00));
                continue;
            }
            if (errors == EncodeErrors::Strict) fail(i);
            if (errors == EncodeErrors::Replace) out.append('?');
            if (QChar::isHighSurrogate(u) && i + 1 < text.size()) ++i;
        }
        return out;
    }
    // Multi-byte code pages through ICU.
    UErrorCode err = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open(info->icu, &err);
    if (U_FAILURE(err)) throw LookupError(std::string("codec unavailable: ") + info->name);
    if (errors == EncodeErrors::Strict)
        ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &err);
    else if (errors == EncodeErrors::Ignore)
        ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &err);
    else {
        ucnv_setSubstChars(cnv, "?", 1, &err);
    }
    err = U_ZERO_ERROR;
    QByteArray out(text.size() * 4 + 16, '\0');
    int32_t len = ucnv_fromUChars(cnv, out.data(), int32_t(out.size()), reinterpret_cast<const UChar*>(text.utf16()),
                                  int32_t(text.size()), &err);
    ucnv_close(cnv);
    if (U_FAILURE(err)) fail(0);
    out.resize(len);
    return out;
}

}  // namespace base
