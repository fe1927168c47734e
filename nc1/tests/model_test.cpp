/*
 * Checks the plain records of the nc1 model: their defaults, names, limits and extents, and the
 * queries that pick records by face. The queries hand out pointers into the part, so an edit
 * through a result changes the part itself. Records compare by value, down to the line number of a
 * point.
 */
#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include "nc1/model.hpp"

namespace model_test {

using namespace nc1;

namespace {

TEST(Nc1Model, DefaultHeaderAndTypeNames) {
    const Header h;
    EXPECT_EQ(h.quantity, 0);
    EXPECT_EQ(h.length, 0.0);
    EXPECT_FALSE(h.length2.has_value());
    EXPECT_EQ(h.angles, (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(h.texts, (std::array<QString, 4>{}));
    EXPECT_EQ(h.type_name(), QStringLiteral("Neznamy typ ''"));
    EXPECT_FALSE(h.has_mitre());

    const struct {
        const char* code;
        const char* name;
    } cases[] = {
        {"I", "I-profil (IPE/HEA/HEB)"}, {"U", "U-profil (zlab)"}, {"L", "L-uholnik"},
        {"M", "Jakel (SHS/RHS)"},        {"RO", "Rura (CHS) - rozvin"}, {"RU", "Kruhova tyc"},
        {"B", "Plech / rozvin"},         {"T", "T-profil"},       {"C", "C-profil"},
        {"SO", "Special"},               {"ro", "Neznamy typ 'ro'"}, {"X%1", "Neznamy typ 'X%1'"},
    };
    // The lookup is case-sensitive, so ro is unknown although RO is known. An unknown code is
    // quoted in the name as it stands, and the %1 in X%1 must come through unreplaced.
    for (const auto& c : cases) {
        Header hc{.type_code = QString::fromUtf8(c.code)};
        EXPECT_EQ(hc.type_name(), QString::fromUtf8(c.name)) << c.code;
    }
    // The table holds exactly the ten known codes listed above, so a new type has to change this
    // count too.
    EXPECT_EQ(TYPE_NAMES.size(), 10u);
}

// The limit itself is no mitre: 1e-9 in size gives false and 2e-9 gives true. The sign does not
// matter.
TEST(Nc1Model, MitreThreshold) {
    const struct {
        std::array<double, 4> angles;
        bool mitre;
    } cases[] = {
        {{0, 0, 0, 1e-10}, false}, {{0, -45, 0, 0}, true}, {{0, 0, 0, -1e-9}, false}, {{0, 0, 2e-9, 0}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(Header{.angles = c.angles}.has_mitre(), c.mitre);
}

TEST(Nc1Model, ContourExtents) {
    const Contour empty{"AK", "v", {}};
    // A contour without points reports 0 for each extent.
    EXPECT_EQ(empty.x_min(), 0.0);
    EXPECT_EQ(empty.x_max(), 0.0);
    EXPECT_EQ(empty.y_min(), 0.0);
    EXPECT_EQ(empty.y_max(), 0.0);
    const Contour one{"AK", "v", {{.x = 5, .y = -3}}};
    EXPECT_EQ(one.x_min(), 5.0);
    EXPECT_EQ(one.x_max(), 5.0);
    EXPECT_EQ(one.y_min(), -3.0);
    EXPECT_EQ(one.y_max(), -3.0);
    // Every point counts, whatever its radius or suffix.
    const Contour many{"AK", "v", {{.x = 10, .y = 2}, {.x = -4, .y = 7, .radius = -5, .y_suffix = "w"}, {.x = 3, .y = -1}}};
    EXPECT_EQ(many.x_min(), -4.0);
    EXPECT_EQ(many.x_max(), 10.0);
    EXPECT_EQ(many.y_min(), -1.0);
    EXPECT_EQ(many.y_max(), 7.0);
}

TEST(Nc1Model, QueriesReturnThePartsOwnRecords) {
    Part p;
    p.contours = {{"AK", "h", {{.x = 0, .y = 0}}}, {"IK", "v", {}}, {"AK", "v", {}}};
    p.holes = {{.face = "o", .x = 1, .y = 2, .diameter = 3}};
    p.markings = {{.face = "u"}};
    // The order is that of the face list and not of the records: h was added first and comes last.
    // The marking on u does not make u a used face.
    EXPECT_EQ(p.faces_used(), (QStringList{"v", "o", "h"}));

    auto on_v = p.contours_on("v");
    ASSERT_EQ(on_v.size(), 2u);
    EXPECT_EQ(on_v[0]->kind, "IK");
    EXPECT_EQ(on_v[1]->kind, "AK");
    ASSERT_EQ(p.contours_on("v", QStringLiteral("IK")).size(), 1u);
    EXPECT_TRUE(p.contours_on("v", QString()).empty());  // an empty kind is a filter
    on_v[0]->face = "u";                                 // editing the result edits the part
    EXPECT_EQ(p.contours[1].face, "u");
    p.holes_on("o")[0]->x = 99;
    EXPECT_EQ(p.holes[0].x, 99.0);
    EXPECT_TRUE(p.holes_on("v").empty());

    Part only_marks;
    only_marks.markings = {{.face = "v"}};
    only_marks.contours = {{"AK", "x", {}}};  // a face outside FACES is never reported
    EXPECT_TRUE(only_marks.faces_used().isEmpty());
}

TEST(Nc1Model, RecordsAreValuesWithOwnLists) {
    Part a, b;
    a.holes.push_back({.face = "v"});
    EXPECT_TRUE(b.holes.empty());
    const ContourPoint p1{.x = 1, .y = 2, .line_no = 3};
    ContourPoint p2 = p1;
    EXPECT_EQ(p1, p2);
    p2.line_no = 4;
    EXPECT_NE(p1, p2);
    EXPECT_EQ(Part{}, Part{});
}

}  // namespace

}  // namespace model_test
