#include <gtest/gtest.h>

#include "base/marks.hpp"

namespace {

QString marks_U(const char* s) { return QString::fromUtf8(s); }

TEST(Marks, AsciiTextFoldsCompatibilityFormsAndDropsTheRest) {
    struct Case { QString in; QString out; } cases[] = {
        {marks_U("ﬁ½"), marks_U("fi12")},
        {marks_U("Čelo"), marks_U("Celo")},
        {marks_U("ØÆ×–"), marks_U("")},
        {marks_U("a\xf0\x9f\x98\x80" "b"), marks_U("ab")},  // a character outside the BMP vanishes whole
        {QString(), QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(base::ascii_text(c.in), c.out) << c.in.toStdString();
}

TEST(Marks, CleanMarkMakesFileSafeMarks) {
    struct Case { QString in; int limit; QString out; } cases[] = {
        {marks_U("Profil č.5/A"), 20, marks_U("Profil_c.5_A")},
        {marks_U("Ø 20 × 3"), 20, marks_U("20_3")},
        {marks_U("Plech P10 – 200×300"), 20, marks_U("Plech_P10_200300")},
        {marks_U(" _.Plate 10._ "), 20, marks_U("Plate_10")},
        {marks_U("a:b*c?d<e>f|g"), 20, marks_U("a_b_c_d_e_f_g")},
        {marks_U("Part1 (2)"), 20, marks_U("Part1_2")},
        // A long mark keeps its end, where the numbers stand.
        {marks_U("W-BEAM-LONG-DESCRIPTION-01"), 20, marks_U("-LONG-DESCRIPTION-01")},
        {marks_U("BuildingElementProxy-002"), 20, marks_U("dingElementProxy-002")},
        {marks_U("ABCDEFGHIJKLMNOP_.QRSTUVWXYZ"), 10, marks_U("QRSTUVWXYZ")},  // the cut end is trimmed again
        {marks_U("ØÆ"), 20, marks_U("part")},
        {marks_U("B+W.1-2"), 20, marks_U("B+W.1-2")},
        {marks_U("a:#:b"), 20, marks_U("a__b")},         // a dropped character ends a separator run
        {marks_U("\x1c" "x\x1f"), 20, marks_U("x")},     // white space 28..31 is trimmed too
        {marks_U("abc_def"), 4, marks_U("def")},           // a cut never leaves a leading "_"
        {marks_U(""), 20, marks_U("part")},
    };
    for (const auto& c : cases) EXPECT_EQ(base::clean_mark(c.in, c.limit), c.out) << c.in.toStdString();
}

TEST(Marks, UniqueMarkNumbersCaseFoldedAndEndsAtTheLengthLimit) {
    // One run's sequence of requests: each row asks for a mark and names the
    // mark given out.
    base::MarkSet used;
    const QString full = marks_U("ABCDEFGHIJKLMNOPQRST");  // already 20 characters
    struct Step { QString ask; QString got; } steps[] = {
        {marks_U("389"), marks_U("389")},
        {marks_U("389"), marks_U("389_2")},
        {marks_U("389"), marks_U("389_3")},
        {marks_U("a1"), marks_U("a1")},
        {marks_U("A1"), marks_U("A1_2")},          // case-folded: A1 would overwrite a1.nc1
        {marks_U("a1_2"), marks_U("a1_2_2")},      // the numbered form is taken too, in any case
        {full, full},
        {full, marks_U("CDEFGHIJKLMNOPQRST_2")},
        {full, marks_U("CDEFGHIJKLMNOPQRST_3")},
    };
    for (const auto& s : steps) EXPECT_EQ(base::unique_mark(s.ask, used), s.got) << s.ask.toStdString();
    // The twentieth character-long base keeps finding free marks past k = 9.
    for (int k = 4; k <= 9; ++k) base::unique_mark(full, used);
    EXPECT_EQ(base::unique_mark(full, used), marks_U("DEFGHIJKLMNOPQRST_10"));
    EXPECT_TRUE(used.contains(marks_U("defghijklmnopqrst_10")));
    // Every mark given out is new and within the limit, even for 200 requests
    // of the same full-length base.
    base::MarkSet many;
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString m = base::unique_mark(full, many);
        EXPECT_LE(m.size(), 20);
        EXPECT_FALSE(seen.contains(m)) << m.toStdString();
        seen.insert(m);
    }
}

}  // namespace

