#include <gtest/gtest.h>

#include <optional>

#include "base/akost.hpp"

namespace akost_test {

namespace {

using namespace Qt::StringLiterals;

TEST(Akost, AGradeIsWrittenInItsDesignationsSpellingOnlyWhereTheTextIsThatDesignation) {
    const struct {
        QString text, zapis;
    } pripady[] = {
        {u"s235jr"_s, u"S235JR"_s},
        {u"S 235 JR"_s, u"S235JR"_s},
        {u" s355 j2 "_s, u"S355J2"_s},
        {u"s355j2 +n"_s, u"S355J2+N"_s},
        {u"S355J2+N"_s, u"S355J2+N"_s},
        {u"s355j2h"_s, u"S355J2H"_s},
        {u"e295"_s, u"E295"_s},
        // not one EN 10025 designation: as written, its blanks collapsed
        {u"St 37-2"_s, u"St 37-2"_s},
        {u"1.0038"_s, u"1.0038"_s},
        {u"x5crni18-10"_s, u"x5crni18-10"_s},
        {u"s235jr  EN 10025-2"_s, u"s235jr EN 10025-2"_s},
        {u"s235jr / s355j2"_s, u"s235jr / s355j2"_s},
        {u"s235jr Stahl"_s, u"s235jr Stahl"_s},
        {u"Hardox 450"_s, u"Hardox 450"_s},
        {u"q235b"_s, u"q235b"_s},
        {u"s999xy"_s, u"s999xy"_s},
        {u""_s, u""_s},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE(p.text.toStdString());
        EXPECT_EQ(base::akost::zapis(p.text), p.zapis);
    }
}

TEST(Akost, TwoGradesAreOneSteelWhateverTheirSpellingOrNamedApart) {
    const struct {
        QString a, b;
        std::optional<bool> rovnaka;
    } pripady[] = {
        {u"s235jr"_s, u"S235JR"_s, true},        {u"S355J2"_s, u"S355J2+N"_s, true},
        {u"S355J2"_s, u"1.0577"_s, true},        {u"S355J2"_s, u"St 52-3 N"_s, true},
        {u"S355"_s, u"S355J2"_s, true},          {u"S355J2G3"_s, u"S355-J2"_s, true},
        {u"S235JR"_s, u"S355J2"_s, false},       {u"S355J0"_s, u"S355J2"_s, false},
        {u"S355J2W"_s, u"S355J2"_s, false},      {u"1.0038"_s, u"S355J2"_s, false},
        {u"Hardox 450"_s, u"HARDOX450"_s, true}, {u"Hardox 450"_s, u"Hardox 500"_s, false},
        {u"S235JR"_s, u"–"_s, std::nullopt},     {u""_s, u"S235JR"_s, std::nullopt},
    };
    for (const auto& p : pripady) {
        SCOPED_TRACE((p.a + u" / "_s + p.b).toStdString());
        EXPECT_EQ(base::akost::rovnaka(p.a, p.b), p.rovnaka);
        EXPECT_EQ(base::akost::rovnaka(p.b, p.a), p.rovnaka);
    }
}

}  // namespace

}  // namespace akost_test
