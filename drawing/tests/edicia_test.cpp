#include <gtest/gtest.h>

#include "drawing/edicia.hpp"

namespace ed = drawing::edicia;

namespace {

TEST(Edicia, SwitchesFollowTheEditionValue) {
    const struct {
        std::string_view value;
        bool beta;
    } cases[] = {{"beta", true}, {"predaj", false}, {"Beta", false}, {"", false}, {"beta ", false}, {"x", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value));
        EXPECT_EQ(ed::je_beta(c.value), c.beta);
        EXPECT_NE(ed::je_predaj(c.value), ed::je_beta(c.value));
        EXPECT_EQ(ed::dwg_povolene(c.value), c.beta);
        EXPECT_NE(ed::ota_povolena(c.value), ed::dwg_povolene(c.value));
        EXPECT_EQ(ed::edicia(c.value), c.beta ? QStringLiteral("beta") : QStringLiteral("predaj"));
        EXPECT_EQ(ed::pripony_vykresov(c.value),
                  c.beta ? (QStringList{".dxf", ".dwg"}) : (QStringList{".dxf"}));
    }
}

TEST(Edicia, ThisBuildIsTheBetaEdition) {
    EXPECT_EQ(ed::EDICIA(), "beta");
    EXPECT_TRUE(ed::je_beta());
    EXPECT_FALSE(ed::ota_povolena());
    EXPECT_EQ(ed::pripony_vykresov(), (QStringList{".dxf", ".dwg"}));
}

}  // namespace
