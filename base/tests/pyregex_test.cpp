// Python's re semantics over PCRE2: search, match and fullmatch, Unicode
// classes, the three flags and groups that took no part. The expected spans
// were computed with CPython 3.11's re on the same pattern strings.

#include <gtest/gtest.h>

#include "base/errors.hpp"
#include "base/pyregex.hpp"
#include "base/pytext.hpp"

namespace py = base::py;

namespace {

QString pyregex_U(const char* s) { return QString::fromUtf8(s); }

enum Druh { SEARCH, MATCH, FULL };

struct Pripad {
    const char* vzor;
    unsigned flags;
    Druh druh;
    const char* text;
    int zac, kon;           // span of the match, -1 when none (code points = UTF-16 units here)
    int g1_zac = -2, g1_kon = -2;  // span of group 1, -1 when it took no part, -2 when not checked
};

TEST(PyRegex, SpansAgreeWithPythonRe) {
    const Pripad pripady[] = {
        {"ASSEMBLY\\s*:?\\s*(\\S+)?", py::RE_I, SEARCH, "assembly:", 0, 9, -1, -1},
        {"ASSEMBLY\\s*:?\\s*(\\S+)?", py::RE_I, SEARCH, "MATERIAL LIST FOR 1 ASSEMBLY: K14", 20, 33, 30, 33},
        {"\\d+", 0, FULL, "\xd9\xa1\xd9\xa2\xd9\xa3", 0, 3},  // Arabic-Indic digits are \d
        {"\\bM\\d{1,2}\\b", py::RE_I, SEARCH, "M16x50", -1, -1},
        {"\\bM\\d{1,2}\\b", py::RE_I, SEARCH, "\xc3\x98" "14 m12", 4, 7},
        {"^\\s*(\\d+)\\s*[x\xc3\x97]\\s*$", py::RE_M, SEARCH, "Pos. 1\n 2x \nBlech", 7, 11, 8, 9},
        {"Pos\\.?(.*)", py::RE_I | py::RE_S, MATCH, "pos.12\nzvysok", 0, 13, 4, 13},
        {"S\\d{3}", py::RE_I, MATCH, "s355jr", 0, 4},
        {"[A-Za-z]\\w{0,12}", 0, FULL, "a_\xc3\xa9" "1", 0, 4},  // \w takes é
        {"\\w+", 0, SEARCH, "  \xc5\xbe\xc5\xbe\xc5\xbe" "1_x", 2, 8},
        {"\\d{1,4}", 0, FULL, "12345", -1, -1},
        {"ab", 0, MATCH, "xab", -1, -1},
        {"ab", 0, SEARCH, "xab", 1, 3},
    };
    for (const Pripad& p : pripady) {
        const py::Re re(pyregex_U(p.vzor), p.flags);
        const QString t = pyregex_U(p.text);
        const QRegularExpressionMatch m = p.druh == SEARCH ? re.search(t) : p.druh == MATCH ? re.match(t) : re.fullmatch(t);
        SCOPED_TRACE(std::string(p.vzor) + " / " + p.text);
        if (p.zac < 0) {
            EXPECT_FALSE(m.hasMatch());
            continue;
        }
        ASSERT_TRUE(m.hasMatch());
        EXPECT_EQ(m.capturedStart(0), p.zac);
        EXPECT_EQ(m.capturedEnd(0), p.kon);
        if (p.g1_zac == -1) {
            EXPECT_FALSE(py::grupa(m, 1).has_value());
        } else if (p.g1_zac >= 0) {
            ASSERT_TRUE(py::grupa(m, 1).has_value());
            EXPECT_EQ(m.capturedStart(1), p.g1_zac);
            EXPECT_EQ(m.capturedEnd(1), p.g1_kon);
        }
    }
}

TEST(PyRegex, AbsentGroupsAreNotEmptyTexts) {
    const py::Re re(pyregex_U("(?P<t>\\d+)(?:x(?P<b>\\d*))?"));
    const QRegularExpressionMatch m = re.fullmatch(pyregex_U("12"));
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(py::grupa(m, pyregex_U("t")), pyregex_U("12"));
    EXPECT_FALSE(py::grupa(m, pyregex_U("b")).has_value());
    EXPECT_EQ(py::grupa_alebo(m, 2, pyregex_U("-")), pyregex_U("-"));
    // An empty group that took part is an empty text, not absent.
    const QRegularExpressionMatch n = re.fullmatch(pyregex_U("12x"));
    ASSERT_TRUE(n.hasMatch());
    EXPECT_EQ(py::grupa(n, pyregex_U("b")), QString());
    EXPECT_TRUE(py::grupa(n, pyregex_U("b")).has_value());
    // Groups beyond the pattern's and a failed match are absent too.
    EXPECT_FALSE(py::grupa(m, 7).has_value());
    EXPECT_FALSE(py::grupa(re.fullmatch(pyregex_U("x")), 1).has_value());
}

TEST(PyRegex, MatchAnchorsAtTheGivenPositionAndFinditerWalksLeftToRight) {
    const py::Re re(pyregex_U("\\s*[-\xe2\x80\x93]\\s*(\\d+)"));
    const QString t = pyregex_U("L120x80x8 - 70 mm");
    EXPECT_FALSE(re.match(t).hasMatch());
    const QRegularExpressionMatch m = re.match(t, 9);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(1), pyregex_U("70"));
    EXPECT_FALSE(re.match(t, 8).hasMatch());

    QStringList najdene;
    for (auto it = py::Re(pyregex_U("\\d+")).finditer(pyregex_U("a1 b22 c333")); it.hasNext();) najdene << it.next().captured(0);
    EXPECT_EQ(najdene, (QStringList{pyregex_U("1"), pyregex_U("22"), pyregex_U("333")}));
}

TEST(PyRegex, InvalidPatternIsRefusedWithTheEnginesReason) {
    EXPECT_THROW(py::Re(pyregex_U("(unclosed")), base::ValueError);
    try {
        py::Re r(pyregex_U("a)"));
        FAIL();
    } catch (const base::ValueError& e) {
        EXPECT_TRUE(e.reason().contains(pyregex_U("a)")));
    }
}

TEST(PyRegex, EscapedLiteralMatchesItself) {
    const QString s = pyregex_U("RO 48.3x2.6 (S235)");
    EXPECT_TRUE(py::Re(pyregex_U("(\\d+)\\s*x\\s*") + py::escape(pyregex_U("IPE200*"))).hladaj(pyregex_U("2 x IPE200*")));
    EXPECT_TRUE(py::Re(py::escape(s)).cely(s));
    EXPECT_FALSE(py::Re(py::escape(s)).cely(pyregex_U("RO 48a3x2.6 (S235)")));
}

TEST(PyText, ParseIntReadsDigitsOfEveryScriptAndRefusesTheRest) {
    EXPECT_EQ(py::parse_int(pyregex_U(" 42 ")), 42);
    EXPECT_EQ(py::parse_int(pyregex_U("\xd9\xa1\xd9\xa2")), 12);  // Arabic-Indic
    EXPECT_EQ(py::parse_int(pyregex_U("\xef\xbc\x97")), 7);       // full-width 7
    EXPECT_EQ(py::parse_int(pyregex_U("-3")), -3);
    EXPECT_FALSE(py::parse_int(pyregex_U("1.5")).has_value());
    EXPECT_FALSE(py::parse_int(pyregex_U("")).has_value());
    EXPECT_FALSE(py::parse_int(pyregex_U("x1")).has_value());
    EXPECT_FALSE(py::parse_int(pyregex_U("99999999999999999999")).has_value());  // beyond 64 bits
}

}  // namespace
