#include <gtest/gtest.h>

#include "base/marks.hpp"
#include "base/text.hpp"

namespace marks_test {

namespace {

using namespace Qt::StringLiterals;

TEST(Marks, AsciiTextFoldsCompatibilityFormsAndDropsTheRest) {
    struct Case {
        QString in;
        QString out;
    } cases[] = {
        {u"ﬁ½"_s, u"fi1/2"_s},
        {u"Čelo"_s, u"Celo"_s},
        {u"ØÆ×–"_s, u"x-"_s},  // the signs the ASCII ones they stand for, the rest dropped
        {base::to_q("a\xf0\x9f\x98\x80"
                    "b"),
         u"ab"_s},  // a character outside the BMP vanishes whole
        {QString(), QString()},
    };
    for (const auto& c : cases) EXPECT_EQ(base::ascii_text(c.in), c.out) << c.in.toStdString();
}

TEST(Marks, CleanMarkMakesFileSafeMarks) {
    struct Case {
        QString in;
        int limit;
        QString out;
    } cases[] = {
        {u"Profil č.5/A"_s, 20, u"Profil_c.5_A"_s},
        {u"Ø 20 × 3"_s, 20, u"20_x_3"_s},
        {u"Plech P10 – 200×300"_s, 20, u"Plech_P10_-_200x300"_s},
        {u"12–3"_s, 20, u"12-3"_s},
        {u" _.Plate 10._ "_s, 20, u"Plate_10"_s},
        {u"a:b*c?d<e>f|g"_s, 20, u"a_b_c_d_e_f_g"_s},
        {u"Part1 (2)"_s, 20, u"Part1_2"_s},
        // A long mark keeps its first characters; the cut comes after the
        // trim, so it may end in "_" or ".".
        {u"W-BEAM-LONG-DESCRIPTION-01"_s, 20, u"W-BEAM-LONG-DESCRIPT"_s},
        {u"BuildingElementProxy-002"_s, 20, u"BuildingElementProxy"_s},
        {u"ABCDEFGHI_.QRSTUVWXYZ"_s, 10, u"ABCDEFGHI_"_s},
        {u"_.ABCDEFGHIJ.KL"_s, 11, u"ABCDEFGHIJ."_s},
        {u"ØÆ"_s, 20, u"part"_s},
        {u"B+W.1-2"_s, 20, u"B+W.1-2"_s},
        {u"a:#:b"_s, 20, u"a__b"_s},  // a dropped character ends a separator run
        {base::to_q("\x1c"
                    "x\x1f"),
         20, u"x"_s},  // white space 28..31 is trimmed too
        {u"abc_def"_s, 4, u"abc_"_s},
        {base::to_q(""), 20, u"part"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(base::clean_mark(c.in, c.limit), c.out) << c.in.toStdString();
    // Whether the limit cut the cleaned name short.
    EXPECT_TRUE(base::mark_cut(u"W-BEAM-LONG-DESCRIPTION-01"_s));
    EXPECT_FALSE(base::mark_cut(u"  ABCDEFGHIJKLMNOPQRST._ "_s));  // 20 once trimmed
    EXPECT_FALSE(base::mark_cut(u"ØÆ"_s));
}

TEST(Marks, UniqueMarkNumbersCaseFoldedAndEndsAtTheLengthLimit) {
    // One run's sequence of requests: each row asks for a mark and names the
    // mark given out.
    base::MarkSet used;
    const QString full = u"ABCDEFGHIJKLMNOPQRST"_s;  // already 20 characters
    struct Step {
        QString ask;
        QString got;
    } steps[] = {
        {u"389"_s, u"389"_s},
        {u"389"_s, u"389_2"_s},
        {u"389"_s, u"389_3"_s},
        {u"a1"_s, u"a1"_s},
        {u"A1"_s, u"A1_2"_s},      // case-folded: A1 would overwrite a1.nc1
        {u"a1_2"_s, u"a1_2_2"_s},  // the numbered form is taken too, in any case
        {full, full},
        {full, u"ABCDEFGHIJKLMNOPQR_2"_s},  // the base gives room to the whole suffix
        {full, u"ABCDEFGHIJKLMNOPQR_3"_s},
    };
    for (const auto& s : steps) EXPECT_EQ(base::unique_mark(s.ask, used), s.got) << s.ask.toStdString();
    // The twentieth character-long base keeps finding free marks past k = 9.
    for (int k = 4; k <= 9; ++k) base::unique_mark(full, used);
    EXPECT_EQ(base::unique_mark(full, used), u"ABCDEFGHIJKLMNOPQ_10"_s);
    EXPECT_TRUE(used.contains(u"abcdefghijklmnopq_10"_s));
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

}  // namespace marks_test
