/*
 * Checks the text codecs of the base library: name normalization, decoding bytes to QString,
 * encoding back, and byte-order marks. Tests spell input as raw bytes and compare the result with
 * literal text or bytes. Strict handling, the default, throws; the Replace and SurrogateEscape
 * modes are passed explicitly. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "base/encoding.hpp"
#include "base/text.hpp"

namespace encoding_test {

namespace {

using namespace Qt::StringLiterals;

// Takes ints because a value such as 0x9e in braces would be a narrowing error for a signed char.
// The length is counted, so zero bytes survive, which the UTF-16 cases need.
std::string B(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(char(b));
    return s;
}

TEST(Encoding, CodecNamesNormalizeAsPython) {
    struct Case { const char* in; const char* out; } cases[] = {
        {"UTF8", "utf-8"}, {"utf_8", "utf-8"}, {"Latin1", "latin-1"}, {"ISO-8859-1", "latin-1"},
        {"windows-1250", "cp1250"}, {"CP1252", "cp1252"}, {"cp936", "gbk"}, {"932", "cp932"},
        {"ANSI_1250", ""}, {"klingon", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(base::normalize_codec(c.in), c.out) << c.in;
}

TEST(Encoding, SingleByteCodePages) {
    // CP1250 letters of Central European text: ž ľ š č ť and the Polish ż (0xBF).
    EXPECT_EQ(base::decode(B({0x9e, 0xbe, 0x9a, 0xe8, 0x9d, 0xbf}), "cp1250"), u"žľščťż"_s);
    EXPECT_EQ(base::decode(B({0xe4, 0xf6, 0xfc, 0x80}), "cp1252"), u"äöü€"_s);
    EXPECT_EQ(base::decode(B({0x81}), "cp850"), u"ü"_s);
    EXPECT_EQ(base::decode(B({0xe9, 0xff}), "latin-1"), u"éÿ"_s);
    // Bytes Python's tables leave undefined are errors, not C1 controls.
    EXPECT_THROW(base::decode(B({0x41, 0x81}), "cp1252"), base::UnicodeError);
    EXPECT_EQ(base::decode(B({0x41, 0x81}), "cp1252", base::DecodeErrors::Replace), base::to_q("A\xef\xbf\xbd"));
    // SurrogateEscape maps an undecodable byte to U+DC00 plus its value: 0x81 becomes 0xdc81, and
    // encoding with the same mode restores the byte.
    QString esc = base::decode(B({0x41, 0x81, 0x42}), "cp1252", base::DecodeErrors::SurrogateEscape);
    ASSERT_EQ(esc.size(), 3);
    EXPECT_EQ(esc[1].unicode(), 0xdc81);
    // The literal is split because B is a hex digit and would otherwise be read as part of the
    // \x81 escape.
    EXPECT_EQ(base::encode(esc, "cp1252", base::EncodeErrors::SurrogateEscape), QByteArray("A\x81" "B"));
    EXPECT_EQ(base::encode(u"žľš"_s, "cp1250"), QByteArray("\x9e\xbe\x9a"));
    EXPECT_THROW(base::encode(u"Ω"_s, "cp1250"), base::UnicodeError);
    EXPECT_EQ(base::encode(u"aΩ"_s, "cp1250", base::EncodeErrors::Replace), QByteArray("a?"));
}

TEST(Encoding, MultiByteCodePagesThroughIcu) {
    EXPECT_EQ(base::decode(B({0x93, 0xfa, 0x96, 0x7b}), "cp932"), u"日本"_s);
    EXPECT_EQ(base::decode(B({0xd6, 0xd0, 0xce, 0xc4}), "gbk"), u"中文"_s);
    EXPECT_EQ(base::encode(u"日本"_s, "cp932"), QByteArray("\x93\xfa\x96\x7b"));
    // In cp932, 0x93 is a lead byte, so without its second byte the input is incomplete.
    EXPECT_THROW(base::decode(B({0x93}), "cp932"), base::UnicodeError);
    // Only the first character is compared, leaving open what 0xff turns into.
    EXPECT_EQ(base::decode(B({0x41, 0xff}), "cp932", base::DecodeErrors::Replace).left(1), u"A"_s);
}

TEST(Encoding, Utf8AndBoms) {
    const std::string bom_text = B({0xef, 0xbb, 0xbf}) + "ok";
    EXPECT_EQ(base::detect_bom(bom_text), base::Bom::Utf8);
    EXPECT_EQ(base::decode(bom_text, "utf-8-sig"), u"ok"_s);
    EXPECT_EQ(base::decode(bom_text, "utf-8"), QChar(0xfeff) + u"ok"_s);  // utf-8 keeps the BOM
    EXPECT_EQ(base::decode(std::string("ok"), "utf-8-sig"), u"ok"_s);
    // After the little-endian mark, the bytes 0x3a 0x01 form 0x013a, which is ĺ.
    EXPECT_EQ(base::decode(B({0xff, 0xfe, 'a', 0, 0x3a, 0x01}), "utf-16"), u"aĺ"_s);
    EXPECT_EQ(base::decode(B({0xfe, 0xff, 0, 'a'}), "utf-16"), u"a"_s);
    EXPECT_EQ(base::detect_bom(B({0xfe, 0xff})), base::Bom::Utf16BE);
    // Invalid sequences: one U+FFFD per maximal invalid prefix, as Python.
    EXPECT_EQ(base::decode(B({'a', 0xe2, 0x82, 'b', 0xff}), "utf-8", base::DecodeErrors::Replace),
              base::to_q("a\xef\xbf\xbd" "b\xef\xbf\xbd"));
    // These bytes would spell U+D800. No valid sequence starts with 0xed 0xa0, so each of the
    // three bytes is replaced separately.
    EXPECT_EQ(base::decode(B({0xed, 0xa0, 0x80}), "utf-8", base::DecodeErrors::Replace).size(), 3);  // no surrogates
    EXPECT_EQ(base::decode(B({0xc0, 0xaf}), "utf-8", base::DecodeErrors::Replace).size(), 2);       // overlong
    EXPECT_THROW(base::decode(B({0xc3}), "utf-8"), base::UnicodeError);
    QString esc = base::decode(B({'x', 0xc3, 'y'}), "utf-8", base::DecodeErrors::SurrogateEscape);
    EXPECT_EQ(esc[1].unicode(), 0xdcc3);
    EXPECT_EQ(base::encode(esc, "utf-8", base::EncodeErrors::SurrogateEscape), QByteArray("x\xc3y"));
    EXPECT_EQ(base::decode(B({0xf0, 0x9f, 0x98, 0x80}), "utf-8"), base::to_q("\xf0\x9f\x98\x80"));
    EXPECT_THROW(base::decode(std::string("x"), "nonsense"), base::LookupError);
}

}  // namespace

}  // namespace encoding_test
