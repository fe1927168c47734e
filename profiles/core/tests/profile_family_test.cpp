// Section families and their formula weights.

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "base/errors.hpp"
#include "base/text.hpp"
#include "profiles/core/profile_family.hpp"

namespace profile_family_test {

namespace {

using namespace profiles::core;

// Stands for a missing name or code; a typed optional is needed for the conditional expressions
// below, whose other branch is a QString.
const std::optional<QString> profile_family_absent;

TEST(SectionFamily, FamilyByNameAndCode) {
    struct Case {
        const char* name;
        const char* code;  // nullptr: no code
        const char* family;  // nullptr: none
    };
    // The code matters in two ways. It can settle a name that says nothing by itself: "XYZ" with
    // RU is RD, "P10" with B is PL, and " ru " shows that case and outer blanks do not count. It
    // can also withdraw a reading: "M24" is MR alone or with RU, but nothing with B, while "RM16"
    // stays MR. For hollow sections the sides decide, not the word: "RHS 100x5" has one side and
    // "JAKL 40x40x3" two equal ones, so both are SHS, and "RHS 100x50x5" is RHS.
    const Case cases[] = {
        {"", nullptr, nullptr},
        {"   ", nullptr, nullptr},
        {"HEA200", nullptr, nullptr},
        {"IPE300", nullptr, nullptr},
        {"NUT M16", nullptr, "FASTENER"},
        {"NUT_M16", nullptr, "FASTENER"},
        {"nut-m16", nullptr, "FASTENER"},
        {"_M12", nullptr, "FASTENER"},
        {"NUT", nullptr, nullptr},
        {"Podložka 16", nullptr, "FASTENER"},
        {"GR", nullptr, "GRATING"},
        {"GR 30x3", nullptr, "GRATING"},
        {"GR30", nullptr, "GRATING"},
        {"GR 30", nullptr, "GRATING"},
        {"GRATING 30x3", nullptr, "GRATING"},
        {"Rošt 30", nullptr, "GRATING"},
        {"GRATING30", nullptr, nullptr},  // a longer word must end at a word boundary
        {"MEISERX", nullptr, nullptr},
        {"D8", nullptr, "RD"},
        {"R20", nullptr, "RD"},
        {"RND20", nullptr, "RD"},
        {"ROUND13", nullptr, "RD"},
        {"RUND 20", nullptr, "RD"},
        {"KR20", nullptr, "RD"},
        {"Ø20", nullptr, "RD"},
        {"⌀20", nullptr, "RD"},
        {"guľatina 20", nullptr, "RD"},
        {"GUĽATINA 20", nullptr, "RD"},
        {"RD 20 mm", nullptr, "RD"},
        {"D0", nullptr, "RD"},
        {"KV20", nullptr, "SQ"},
        {"SB20x20", nullptr, "SQ"},
        {"□20", nullptr, "SQ"},
        {"štvorcová tyč 20", nullptr, "SQ"},
        {"SB20x30", nullptr, nullptr},
        {"SB20x30", "RU", "RD"},
        {"M24", nullptr, "MR"},
        {"M24", "RU", "MR"},
        {"M24", "B", nullptr},
        {"RM16", "B", "MR"},
        {"Závitová tyč M12", nullptr, "MR"},
        {"CHS 48.3x3.2", nullptr, "CHS"},
        {"Ø60,3x3,2", nullptr, "CHS"},
        {"TUBE 60x3", nullptr, "CHS"},
        {"TUBE-60x3", nullptr, "CHS"},
        {"RHSO 60x3", nullptr, "CHS"},
        {"TUBE-C 100x50x4", nullptr, "RHS"},
        {"TUBE-R100x100x4", nullptr, "SHS"},
        {"RHS 100x5", nullptr, "SHS"},
        {"SHS 100x100x5", nullptr, "SHS"},
        {"RHS 100x50x5", nullptr, "RHS"},
        {"JAKL 40x40x3", nullptr, "SHS"},
        {"BLU 10", "RU", nullptr},
        {"BLL10x100", nullptr, nullptr},
        {"FL 50x5", nullptr, "FL"},
        {"Pásovina 50x5", nullptr, "FL"},
        {"PL10", nullptr, "PL"},
        {"PL10", "RU", "PL"},  // the round-bar code only names what no earlier row knows
        {"PLECH 10x200", nullptr, "PL"},
        {"P10", nullptr, nullptr},
        {"P10", "B", "PL"},
        {"B10", "RU", "RD"},
        {"XYZ", "RU", "RD"},
        {"XYZ", " ru ", "RD"},
    };
    for (const Case& c : cases) {
        // A null code pointer becomes an absent optional, not an empty string, so these cases ask
        // what the name gives with no code at all.
        const auto r = rodina(base::to_q(c.name), c.code ? base::to_q(c.code) : profile_family_absent);
        if (c.family)
            EXPECT_EQ(r, QString::fromUtf8(c.family)) << c.name << " / " << (c.code ? c.code : "-");
        else
            EXPECT_EQ(r, std::nullopt) << c.name << " / " << (c.code ? c.code : "-");
    }
    EXPECT_EQ(rodina(profile_family_absent), std::nullopt);
}

TEST(SectionFamily, FormulaWeights) {
    struct Case {
        const char* name;
        const char* code;
        std::optional<double> kg;
    };
    // The weight is the area in mm² times 0.00785, which is 7850 kg/m³ for one metre of length:
    // "PL 10x200" gives 2000 * 0.00785 = 15.7. M24 counts with a diameter of 21.6, not 24. There
    // is no weight without a second plate dimension, for a zero diameter or wall, or for a wall of
    // half the outer size ("CHS 60x30", "SHS 80x80x40"), which leaves no hollow.
    const Case cases[] = {
        {"RD20", nullptr, std::numbers::pi / 4 * 20 * 20 * 0.00785},  // about 2.466
        {"SB20", nullptr, 3.14},
        {"M24", nullptr, std::numbers::pi / 4 * (21.6 * 21.6) * 0.00785},  // about 2.877
        {"Ø60,3x3,2", nullptr, std::numbers::pi * (60.3 - 3.2) * 3.2 * 0.00785},  // about 4.506
        {"PL 10x200", nullptr, 15.7},
        {"FL 50x5", nullptr, 1.9625},
        {"PL10", nullptr, std::nullopt},
        {"D0", nullptr, std::nullopt},
        {"XYZ", "RU", std::nullopt},
        {"CHS 60x0", nullptr, std::nullopt},
        {"CHS 60x30", nullptr, std::nullopt},
        {"SHS 80x80x40", nullptr, std::nullopt},
        {"SHS 80x80x0", nullptr, std::nullopt},
        {"GR 30x3", nullptr, std::nullopt},
        {"HEA200", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto w = kg_m(base::to_q(c.name), c.code ? base::to_q(c.code) : profile_family_absent);
        // Cases without a weight end here, because the checks below dereference the result.
        if (!c.kg) {
            EXPECT_EQ(w, std::nullopt) << c.name;
            continue;
        }
        ASSERT_TRUE(w) << c.name;
        EXPECT_NEAR(w->kg_m, *c.kg, 1e-9) << c.name;
        EXPECT_EQ(w->zdroj, QStringLiteral("formula"));
    }
    // The expected values above are written as the same kind of formula that is being tested;
    // these rounded decimals check three of them independently.
    EXPECT_NEAR(kg_m(base::to_q("RD20"))->kg_m, 2.466, 5e-4);
    EXPECT_NEAR(kg_m(base::to_q("M24"))->kg_m, 2.877, 5e-4);
    EXPECT_NEAR(kg_m(base::to_q("Ø60,3x3,2"))->kg_m, 4.506, 5e-4);
}

TEST(SectionFamily, HollowSections) {
    // 80 x 80 x 4: 9.22 kg/m cold-formed, 9.41 kg/m hot-finished.
    EXPECT_NEAR(plocha_jakla_mm2(80, 80, 4, true) * HUSTOTA_KG_MM2_M, 9.22, 0.005);
    EXPECT_NEAR(plocha_jakla_mm2(80, 80, 4, false) * HUSTOTA_KG_MM2_M, 9.41, 0.005);
    // Corner radius steps of cold-formed walls: 2t up to 6, 2.5t up to 10, 3t above.
    const double k = 4 - std::numbers::pi;
    // The limits belong to the lower step: wall 6 still uses 2t and wall 10 still uses 2.5t (25
    // and 15), while 10.5 already uses 3t (31.5 and 21). Leaving out the fourth argument gives the
    // cold-formed area.
    EXPECT_DOUBLE_EQ(plocha_jakla_mm2(100, 100, 6), 2 * 6 * 188 - k * (144 - 36));
    EXPECT_DOUBLE_EQ(plocha_jakla_mm2(100, 100, 10), 2 * 10 * 180 - k * (625 - 225));
    EXPECT_DOUBLE_EQ(plocha_jakla_mm2(100, 100, 10.5), 2 * 10.5 * 179 - k * (31.5 * 31.5 - 21 * 21));
    // SHS/RHS names are hot-finished, every other hollow notation cold-formed.
    EXPECT_NEAR(kg_m(base::to_q("SHS 80x4"))->kg_m, plocha_jakla_mm2(80, 80, 4, false) * 0.00785, 1e-12);
    EXPECT_NEAR(kg_m(base::to_q("HSS 80x80x4"))->kg_m, plocha_jakla_mm2(80, 80, 4, true) * 0.00785, 1e-12);
    EXPECT_NEAR(kg_m(base::to_q("rhs 100x50x5"))->kg_m, plocha_jakla_mm2(100, 50, 5, false) * 0.00785, 1e-12);
}

TEST(SectionFamily, BarSidesDiametersAndKeys) {
    EXPECT_EQ(strana_stvorca(base::to_q("SB 20,5 MM")), 20.5);
    EXPECT_EQ(strana_stvorca(base::to_q("SB20x30")), std::nullopt);
    // Zero is treated differently for the two bars: a square bar of side 0 has no side, whereas
    // "D0" has the diameter 0.0 and stays in the RD family, though without weight or key.
    EXPECT_EQ(strana_stvorca(base::to_q("SB0")), std::nullopt);
    EXPECT_EQ(priemer_gulatiny(base::to_q("D0")), 0.0);
    EXPECT_EQ(priemer_gulatiny(base::to_q("IPE200")), std::nullopt);
    for (const char* n : {"KV20", "SB20", "SB20x20", "□20", "štvorcová tyč 20", "Vierkant 20"})
        EXPECT_EQ(kanonicky_kluc_stvorca(base::to_q(n)), QStringLiteral("SQ|20")) << n;
    // The key is built from the parsed number, so a decimal comma, the unit and trailing zeros
    // leave no trace in it.
    EXPECT_EQ(kanonicky_kluc_stvorca(base::to_q("SB 20,5 MM")), QStringLiteral("SQ|20.5"));
    for (const char* n : {"D20", "RD20", "ROND20", "Ø20", "d 20.0"})
        EXPECT_EQ(kanonicky_kluc_gulatiny(base::to_q(n)), QStringLiteral("RD|20")) << n;
    EXPECT_EQ(kanonicky_kluc_gulatiny(base::to_q("D0")), std::nullopt);
    // The number is written in its short general form, which changes to an exponent for very small
    // values.
    EXPECT_EQ(kanonicky_kluc_gulatiny(base::to_q("D0.00001")), QStringLiteral("RD|1e-05"));
}

TEST(SectionFamily, SawnParts) {
    // Of the families tried here only gratings and fasteners are not sawn. A name without a
    // family, even an empty or absent one, counts as sawable, so an unknown section is not left
    // out.
    EXPECT_FALSE(je_rezatelny(base::to_q("GR 30x3")));
    EXPECT_FALSE(je_rezatelny(base::to_q("NUT M16")));
    EXPECT_TRUE(je_rezatelny(base::to_q("")));
    EXPECT_TRUE(je_rezatelny(profile_family_absent));
    EXPECT_TRUE(je_rezatelny(base::to_q("HEA200")));
    EXPECT_TRUE(je_rezatelny(base::to_q("PL10x200")));
}

TEST(SectionFamily, NumberText) {
    EXPECT_EQ(detail::f(QStringLiteral("4,5")), 4.5);
    EXPECT_EQ(detail::f(QStringLiteral("12")), 12.0);
    EXPECT_EQ(detail::f(QStringLiteral("\u0661\u0662")), 12.0);  // Unicode digits read by value
    EXPECT_THROW(detail::f(QStringLiteral("x")), base::ValueError);
    // 309 nines are just below 1e309, and the largest double is about 1.8e308.
    EXPECT_EQ(detail::f(QString(309, u'9')), std::nullopt);  // a number without a value
}

TEST(SectionFamily, ANumberTooLargeToHaveAValueIsAbsent) {
    // 309 digits leave the floating-point range: the dimension is absent,
    // and no function fails. The family still follows from the words.
    const QString n(309, u'9');
    struct Case {
        QString name;
        const char* family;  // nullptr: none
    };
    // A round bar, thread, tube or plate keeps its family by its word alone. A square bar needs a
    // side with a value, so KV, SB and the square sign lose theirs.
    const Case cases[] = {
        {"D" + n, "RD"},
        {"Ø" + n + " MM", "RD"},
        {"KV" + n, nullptr},  // no side, so no square bar
        {"SB20x" + n, nullptr},
        {"□" + n, nullptr},
        {"M" + n, "MR"},
        {"CHS " + n + "x5", "CHS"},
        {"CHS 60x" + n, "CHS"},
        {"SHS " + n + "x5", "SHS"},
        {"RHS " + n + "x" + n + "x5", "RHS"},  // two sides without a value are not shown equal
        {"HSS 6x4x" + n, "RHS"},
        {"PL" + n + "x10", "PL"},
        {"FL 10x" + n, "FL"},
    };
    for (const Case& c : cases) {
        // The names run to hundreds of digits; twelve characters are enough to tell the cases
        // apart.
        SCOPED_TRACE(c.name.left(12).toStdString());
        // The block holds all calls on one name, so an exception from any of them is reported for
        // that name and the loop goes on to the next.
        EXPECT_NO_THROW({
            EXPECT_EQ(rodina(c.name), c.family ? std::optional(QString::fromUtf8(c.family)) : std::nullopt);
            EXPECT_EQ(rodina(c.name, QStringLiteral("RU")), c.family ? std::optional(QString::fromUtf8(c.family))
                                                                     : std::optional(QStringLiteral("RD")));
            EXPECT_EQ(kg_m(c.name), std::nullopt);
            EXPECT_EQ(priemer_gulatiny(c.name), std::nullopt);
            EXPECT_EQ(strana_stvorca(c.name), std::nullopt);
            EXPECT_EQ(kanonicky_kluc_stvorca(c.name), std::nullopt);
            EXPECT_EQ(kanonicky_kluc_gulatiny(c.name), std::nullopt);
            EXPECT_TRUE(je_rezatelny(c.name));
        });
    }
}

}  // namespace

}  // namespace profile_family_test
