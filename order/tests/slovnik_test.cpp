// The drawing-text vocabulary's cases that its own tests leave out, as the
// flame-cut and order readers rely on them.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "drawing/slovnik.hpp"

namespace slovnik_test {

namespace {

using namespace Qt::StringLiterals;

TEST(SlovnikZakazky, GradesAfterAMaterialWordAndTheirEndings) {
    // A ČSN number after a material word, or after ČSN; alone it is none.
    for (const auto& [t, a] : {std::pair{"Materiál 11 375", "11 375"}, std::pair{"Werkstoff: 11 523", "11 523"},
                               std::pair{"ČSN 11 523", "11 523"}, std::pair{"11 523", ""}})
        EXPECT_EQ(drawing::slovnik::akost_ina(base::to_q(t)), base::to_q(a)) << t;
    // A grade with one or two further characters is a grade; with a word of
    // three or more it is not (texts that begin with S and three digits
    // always are).
    for (const char* t : {"St 37-2 N", "1.4301 AB", "Hardox 450 x", "S355 plech", "S235JR mit Zeugnis"})
        EXPECT_TRUE(drawing::slovnik::je_akost(base::to_q(t))) << t;
    for (const char* t : {"St 37-2 ABC", "1.4301 roh", "HB450 plech"}) EXPECT_FALSE(drawing::slovnik::je_akost(base::to_q(t))) << t;
    // The order readers take the S grade first, then any other.
    EXPECT_EQ(drawing::slovnik::akost_z_textu(u"1.4301 / S355J2"_s), u"S355J2"_s);
    EXPECT_EQ(drawing::slovnik::akost_z_textu(u"Material: 1.4301"_s), u"1.4301"_s);
    EXPECT_EQ(drawing::slovnik::akost_z_textu(std::nullopt), QString());
}

}  // namespace

}  // namespace slovnik_test
