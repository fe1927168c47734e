#include <gtest/gtest.h>

#include "base/marks.hpp"

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

TEST(Marks, AsciiTextFoldsCompatibilityFormsAndDropsTheRest) {
    struct Case { QString in; QString out; } cases[] = {
        {U("ﬁ½"), U("fi12")},
        {U("Čelo"), U("Celo")},
        {U("ØÆ×–"), U("")},
        {U("a\xf0\x9f\x98\x80" "b"), U("ab")},  // a character outside the BMP vanishes whole
        {QString(), QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(base::ascii_text(c.in), c.out) << c.in.toStdString();
}

TEST(Marks, CleanMarkMakesFileSafeMarks) {
    struct Case { QString in; int limit; QString out; } cases[] = {
        {U("Profil č.5/A"), 20, U("Profil_c.5_A")},
        {U("Ø 20 × 3"), 20, U("20_3")},
        {U("Plech P10 – 200×300"), 20, U("Plech_P10_200300")},
        {U(" _.Plate 10._ "), 20, U("Plate_10")},
        {U("a:b*c?d<e>f|g"), 20, U("a_b_c_d_e_f_g")},
        {U("Part1 (2)"), 20, U("Part1_2")},
        {U("W-BEAM-LONG-DESCRIPTION-01"), 20, U("W-BEAM-LONG-DESCRIPT")},
        {U("ØÆ"), 20, U("part")},
        {U("B+W.1-2"), 20, U("B+W.1-2")},
        {U("a:#:b"), 20, U("a__b")},         // a dropped character ends a separator run
        {U("\x1c" "x\x1f"), 20, U("x")},     // white space 28..31 is trimmed too
        {U("abc_def"), 4, U("abc_")},          // the cut comes after the trimming
        {U(""), 20, U("part")},
    };
    for (const auto& c : cases) EXPECT_EQ(base::clean_mark(c.in, c.limit), c.out) << c.in.toStdString();
}

TEST(Marks, UniqueMarkNumbersCaseFoldedAndEndsAtTheLengthLimit) {
    // One run's sequence of requests: each row asks for a mark and names the
    // mark given out.
    base::MarkSet used;
    const QString full = U("ABCDEFGHIJKLMNOPQRST");  // already 20 characters
    struct Step { QString ask; QString got; } steps[] = {
        {U("389"), U("389")},
        {U("389"), U("389_2")},
        {U("389"), U("389_3")},
        {U("a1"), U("a1")},
        {U("A1"), U("A1_2")},          // case-folded: A1 would overwrite a1.nc1
        {U("a1_2"), U("a1_2_2")},      // the numbered form is taken too, in any case
        {full, full},
        {full, U("ABCDEFGHIJKLMNOPQR_2")},
        {full, U("ABCDEFGHIJKLMNOPQR_3")},
    };
    for (const auto& s : steps) EXPECT_EQ(base::unique_mark(s.ask, used), s.got) << s.ask.toStdString();
    // The twentieth character-long base keeps finding free marks past k = 9.
    for (int k = 4; k <= 9; ++k) base::unique_mark(full, used);
    EXPECT_EQ(base::unique_mark(full, used), U("ABCDEFGHIJKLMNOPQ_10"));
    EXPECT_TRUE(used.contains(U("abcdefghijklmnopq_10")));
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

