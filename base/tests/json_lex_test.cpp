// The shared JSON lexer: a string decoded and a string only checked take the
// same texts, stop at the same byte and refuse with the same words, and
// number texts are told apart as the readers need.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "base/json.hpp"
#include "base/json_lex.hpp"

namespace {

using base::json_lex::Kurzor;

struct Vysledok {
    std::optional<std::string> chyba;  // the refusal, else nothing
    std::size_t koniec = 0;            // where an accepted string ends
};

template <class Ciel>
Vysledok retazec(std::string_view text, Ciel& out) {
    Kurzor k(text, "bad", "more");
    Vysledok v;
    try {
        k.retazec(out);
        v.koniec = k.pozicia();
    } catch (const base::JsonError& e) {
        v.chyba = e.what();
    }
    return v;
}

TEST(JsonLex, StringsDecodedAndCheckedAlike) {
    struct Pripad {
        std::string_view text;
        std::optional<std::string> hodnota;  // nothing: refused
        std::string_view chyba = "";         // the refusal's text
        std::string_view zvysok = "";        // what follows an accepted string
    };
    const Pripad pripady[] = {
        {"\"abc\" tail", "abc", "", " tail"},
        {"\"\"", ""},
        {R"("\" \\ \/ \b \f \n \r \t")", "\" \\ / \b \f \n \r \t"},
        {R"("\u0041\u00e9\u20ac\ud83d\ude00\uDBFF\uDFFF")", "A\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf"},
        {"\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf\"", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf"},
        {"\"\\u0000\"", std::string("\0", 1)},
        {"\"abc", std::nullopt, "bad at byte 4: expected the end of a string"},
        {"\"a\nb\"", std::nullopt, "bad at byte 2: expected no control character in a string"},
        {"\"\x01\"", std::nullopt, "bad at byte 1: expected no control character in a string"},
        {R"("\x")", std::nullopt, "bad at byte 3: expected a known escape"},
        {"\"\\", std::nullopt, "bad at byte 2: expected more"},
        {R"("\u12x4")", std::nullopt, "bad at byte 6: expected a hex digit"},
        {"\"\\u12", std::nullopt, "bad at byte 3: expected four hex digits"},
        {R"("\udc00")", std::nullopt, "bad at byte 7: expected no lone low surrogate"},
        {R"("\ud800")", std::nullopt, "bad at byte 7: expected a low surrogate"},
        {R"("\ud800\u0041")", std::nullopt, "bad at byte 13: expected a low surrogate"},
        {R"("\ud800x")", std::nullopt, "bad at byte 7: expected a low surrogate"},
        {"\"\xc0\x80\"", std::nullopt, "bad at byte 1: expected valid UTF-8"},          // overlong
        {"\"\xe0\x80\x80\"", std::nullopt, "bad at byte 3: expected valid UTF-8"},      // overlong
        {"\"\xed\xa0\x80\"", std::nullopt, "bad at byte 3: expected valid UTF-8"},      // a surrogate
        {"\"\xf4\x90\x80\x80\"", std::nullopt, "bad at byte 3: expected valid UTF-8"},  // past U+10FFFF
        {"\"\xc3\"", std::nullopt, "bad at byte 3: expected valid UTF-8"},              // cut short
        {"\"\xe2\x82", std::nullopt, "bad at byte 3: expected valid UTF-8"},            // text ends
        {"\"\xff\"", std::nullopt, "bad at byte 1: expected valid UTF-8"},
        {"\"\x80\"", std::nullopt, "bad at byte 1: expected valid UTF-8"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(std::string(p.text));
        std::string dekodovany;
        base::json_lex::Zahod nikam;
        const Vysledok a = retazec(p.text, dekodovany);
        const Vysledok b = retazec(p.text, nikam);
        EXPECT_EQ(a.chyba, b.chyba);
        EXPECT_EQ(a.koniec, b.koniec);
        if (p.hodnota) {
            EXPECT_FALSE(a.chyba) << a.chyba.value_or("");
            EXPECT_EQ(dekodovany, *p.hodnota);
            EXPECT_EQ(p.text.substr(a.koniec), p.zvysok);
        } else {
            EXPECT_EQ(a.chyba.value_or("accepted"), p.chyba);
        }
    }
}

TEST(JsonLex, NumberTextsAndTheirKind) {
    struct Pripad {
        std::string_view text;
        std::string_view chyba;  // empty: accepted
        bool cele = false;
        bool exponent = false;
        std::string_view zvysok = "";  // what follows the number
        bool kladny = false;           // its decimal exponent is positive
    };
    const Pripad pripady[] = {
        {"0", "", true, false, "", false},
        {"-0,", "", true, false, ",", false},
        {"123]", "", true, false, "]", true},
        {"18446744073709551616", "", true, false, "", true},
        {"-12.50}", "", false, false, "}", true},
        {"0.001", "", false, false, "", false},
        {"1e400", "", false, true, "", true},
        {"1E+2 ", "", false, true, " ", true},
        {"-1e-400", "", false, true, "", false},
        {"0.00012e4", "", false, true, "", true},  // 1.2
        {"0.0001e3", "", false, true, "", false},  // 0.1
        {"100e-3", "", false, true, "", false},    // 0.1
        {"000", "", true, false, "00", false},     // a leading zero ends the number
        {"-", "bad at byte 1: expected more"},
        {"-a", "bad at byte 1: expected a digit"},
        {"1.", "bad at byte 2: expected more"},
        {"1.e5", "bad at byte 2: expected a digit"},
        {"1e", "bad at byte 2: expected more"},
        {"1e+", "bad at byte 3: expected more"},
        {"1e-x", "bad at byte 3: expected a digit"},
    };
    for (const Pripad& p : pripady) {
        SCOPED_TRACE(std::string(p.text));
        Kurzor k(p.text, "bad", "more");
        try {
            const base::json_lex::Cislo n = k.cislo();
            EXPECT_EQ(p.chyba, "");
            EXPECT_EQ(n.od, 0u);
            EXPECT_EQ(n.cele, p.cele);
            EXPECT_EQ(n.exponent, p.exponent);
            EXPECT_EQ(p.text.substr(k.pozicia()), p.zvysok);
            EXPECT_EQ(Kurzor::kladny_exponent(p.text.substr(0, k.pozicia())), p.kladny);
        } catch (const base::JsonError& e) {
            EXPECT_EQ(e.what(), p.chyba);
        }
    }
}

TEST(JsonLex, WhiteSpaceLiteralsAndTheEnd) {
    Kurzor k(" \t\r\n true\f", "bad", "more");
    k.medzery();
    EXPECT_EQ(k.pozicia(), 5u);
    k.slovo("true");
    k.medzery();  // a form feed is no JSON white space
    EXPECT_EQ(k.znak(), '\f');
    try {
        k.slovo("null");
        ADD_FAILURE() << "a wrong literal accepted";
    } catch (const base::JsonError& e) {
        EXPECT_STREQ(e.what(), "bad at byte 9: expected a value");
    }
    Kurzor prazdny("  ", "bad", "more");
    prazdny.medzery();
    EXPECT_THROW(prazdny.znak(), base::JsonError);
    Kurzor kratky("nul", "bad", "more");
    EXPECT_THROW(kratky.slovo("null"), base::JsonError);
}

}  // namespace
