// Python's re semantics over PCRE2: search, match and fullmatch, Unicode
// classes, the three flags and groups that took no part. The expected spans
// were computed with CPython 3.11's re on the same pattern strings.

#include <gtest/gtest.h>

#include "base/errors.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"

namespace py = base::py;

namespace pyregex_test {

namespace {

using namespace Qt::StringLiterals;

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
        const py::Re re(base::to_q(p.vzor), p.flags);
        const QString t = base::to_q(p.text);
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
    const py::Re re(u"(?P<t>\\d+)(?:x(?P<b>\\d*))?"_s);
    const QRegularExpressionMatch m = re.fullmatch(u"12"_s);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(py::grupa(m, u"t"_s), u"12"_s);
    EXPECT_FALSE(py::grupa(m, u"b"_s).has_value());
    EXPECT_EQ(py::grupa_alebo(m, 2, u"-"_s), u"-"_s);
    // An empty group that took part is an empty text, not absent.
    const QRegularExpressionMatch n = re.fullmatch(u"12x"_s);
    ASSERT_TRUE(n.hasMatch());
    EXPECT_EQ(py::grupa(n, u"b"_s), QString());
    EXPECT_TRUE(py::grupa(n, u"b"_s).has_value());
    // Groups beyond the pattern's and a failed match are absent too.
    EXPECT_FALSE(py::grupa(m, 7).has_value());
    EXPECT_FALSE(py::grupa(re.fullmatch(u"x"_s), 1).has_value());
}

TEST(PyRegex, MatchAnchorsAtTheGivenPositionAndFinditerWalksLeftToRight) {
    const py::Re re(base::to_q("\\s*[-\xe2\x80\x93]\\s*(\\d+)"));
    const QString t = u"L120x80x8 - 70 mm"_s;
    EXPECT_FALSE(re.match(t).hasMatch());
    const QRegularExpressionMatch m = re.match(t, 9);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_EQ(m.captured(1), u"70"_s);
    EXPECT_FALSE(re.match(t, 8).hasMatch());

    QStringList najdene;
    for (auto it = py::Re(u"\\d+"_s).finditer(u"a1 b22 c333"_s); it.hasNext();) najdene << it.next().captured(0);
    EXPECT_EQ(najdene, (QStringList{u"1"_s, u"22"_s, u"333"_s}));
}

TEST(PyRegex, InvalidPatternIsRefusedWithTheEnginesReason) {
    EXPECT_THROW(py::Re(u"(unclosed"_s), base::ValueError);
    try {
        py::Re r(u"a)"_s);
        FAIL();
    } catch (const base::ValueError& e) {
        EXPECT_TRUE(e.reason().contains(u"a)"_s));
    }
    // A pattern whose whole-text form the engine refuses ("\Q" quotes to
    // the end, the closing bracket too) is searched as written, and a
    // whole-text match is refused, never a text that does not match.
    const py::Re cele(u"\\Qa"_s);
    EXPECT_TRUE(cele.hladaj(u"xa"_s));
    try {
        (void)cele.cely(u"a"_s);
        FAIL();
    } catch (const base::ValueError& e) {
        EXPECT_TRUE(e.reason().contains(u"\\A(?:\\Qa)\\z"_s)) << e.reason().toStdString();
    }
}

TEST(PyRegex, EscapedLiteralMatchesItself) {
    const QString s = u"RO 48.3x2.6 (S235)"_s;
    EXPECT_TRUE(py::Re(u"(\\d+)\\s*x\\s*"_s + py::escape(u"IPE200*"_s)).hladaj(u"2 x IPE200*"_s));
    EXPECT_TRUE(py::Re(py::escape(s)).cely(s));
    EXPECT_FALSE(py::Re(py::escape(s)).cely(u"RO 48a3x2.6 (S235)"_s));
}

TEST(PyText, ParseIntReadsDigitsOfEveryScriptAndRefusesTheRest) {
    EXPECT_EQ(py::parse_int(u" 42 "_s), 42);
    EXPECT_EQ(py::parse_int(base::to_q("\xd9\xa1\xd9\xa2")), 12);  // Arabic-Indic
    EXPECT_EQ(py::parse_int(base::to_q("\xef\xbc\x97")), 7);       // full-width 7
    EXPECT_EQ(py::parse_int(u"-3"_s), -3);
    EXPECT_FALSE(py::parse_int(u"1.5"_s).has_value());
    EXPECT_FALSE(py::parse_int(base::to_q("")).has_value());
    EXPECT_FALSE(py::parse_int(u"x1"_s).has_value());
    EXPECT_FALSE(py::parse_int(u"99999999999999999999"_s).has_value());  // beyond 64 bits
}

}  // namespace

}  // namespace pyregex_test
