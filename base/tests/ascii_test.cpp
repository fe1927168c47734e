#include <gtest/gtest.h>

#include "base/ascii.hpp"

namespace {

TEST(AsciiFold, DecomposesAndDropsWhatHasNoAsciiBase) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Šťúr 5", "Stur 5"},
        {"ﬁ½", "fi1/2"},  // ligature and vulgar fraction decompose, the fraction slash a slash
        // the signs of separation the ASCII sign they stand for: "12–3" is
        // no "123", another part's mark
        {"12–3 12—3 12‐3 12−3 12‑3", "12-3 12-3 12-3 12-3 12-3"},
        {"200×300 A·1 1∶10 3∕4", "200x300 A.1 1:10 3/4"},
        {"‘A’ “B” 5′ 6″", "'A' \"B\" 5' 6''"},
        {"Ø20 ß", "20 "},             // no ASCII base: dropped
        {"１２,５", "12,5"},          // fullwidth digits
        {"HEA\u00a0200", "HEA 200"},  // a non-breaking space is a blank after NFKD
        {"a\r\nb\tc", "a\r\nb\tc"},   // control characters are ASCII and stay
        {"", ""},
        {"\U0001F600x", "x"},  // outside the BMP
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::ascii_fold(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// What the fold drops whole is named, each character once; a letter that
// keeps its base letter, a sign that becomes its ASCII one and a combining
// mark written apart are no loss.
TEST(AsciiFold, NamesTheCharactersItDropsWhole) {
    const struct {
        const char* in;
        const char* dropped;
    } cases[] = {
        {"Ž12–3", ""},
        {"e\xcc\x81", ""},
        {"Ø20 ßØ", "Øß"},
        {"12\xe2\x80\x8b"
         "3",
         "\xe2\x80\x8b"},                           // a zero-width space
        {"P\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},  // outside the BMP, whole
        {"€5", "€"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::ascii_dropped(QString::fromUtf8(c.in)), QString::fromUtf8(c.dropped)) << c.in;
}

}  // namespace

namespace {

TEST(AsciiFold, MarksDroppedOrCharactersReplaced) {
    const struct {
        const char* in;
        const char* marks;
        const char* replaced;
    } cases[] = {
        {"Nosník-5", "Nosnik-5", "Nosn?k-5"},
        {"Straße Ø", "Straße Ø", "Stra?e ?"},  // no decomposition: kept by drop_marks
        {"ﬁ²", "fi2", "??"},                   // compatibility forms
        {"a\xf0\x9f\x98\x80" "b", "a\xf0\x9f\x98\x80" "b", "a?b"},  // one "?" per code point
        {"e\xcc\x81\xf0\x9d\x85\xa5", "e", "e??"},  // U+1D165, a mark outside the BMP (class 216)
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(base::drop_marks(QString::fromUtf8(c.in)), QString::fromUtf8(c.marks)) << c.in;
        EXPECT_EQ(base::ascii_replace(QString::fromUtf8(c.in)), QString::fromUtf8(c.replaced)) << c.in;
    }
    EXPECT_EQ(base::ascii_replace(QString::fromUtf8("čo"), u'_'), QStringLiteral("_o"));
}

}  // namespace
