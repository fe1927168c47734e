#include <gtest/gtest.h>

#include "base/ascii.hpp"

namespace {

TEST(AsciiFold, DecomposesAndDropsWhatHasNoAsciiBase) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"Šťúr 5", "Stur 5"},
        {"ﬁ½", "fi12"},          // ligature and vulgar fraction decompose
        {"Ø20 ß", "20 "},         // no ASCII base: dropped
        {"１２,５", "12,5"},       // fullwidth digits
        {"HEA\u00a0200", "HEA 200"},  // a non-breaking space is a blank after NFKD
        {"a\r\nb\tc", "a\r\nb\tc"},  // control characters are ASCII and stay
        {"", ""},
        {"\U0001F600x", "x"},     // outside the BMP
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::ascii_fold(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

}  // namespace
