/*
 * Checks the rules that turn a bolt size into a hole diameter, and the viewer helpers built on
 * them. Clearance comes from a table of size ranges, either the standard one or the user's rows. A
 * second layer decides whether the model's own diameter, the table or the plain size+2 rule wins,
 * and reports which one did. The last tests cover bolt lengths and names, then hole records that
 * receive their computed diameter.
 */
#include <gtest/gtest.h>

#include "base/errors.hpp"
#include "profiles/hole_table/hole_table.hpp"
#include "viewer/diery_3d.hpp"

namespace ht = profiles::hole_table;
namespace d3 = viewer::diery_3d;
using base::Json;

namespace {

TEST(HoleTable, ClearanceByEn1090) {
    // Sizes may be numbers or numeric text, with surrounding spaces allowed. 15 lies between the
    // rows ending at 14 and starting at 16, and 25 and 25.4 lie between 24 and 27, so these get
    // the 2 mm gap value.
    struct Case {
        Json size;
        double clearance;
    } cases[] = {{12, 1.0}, {14, 1.0}, {15, 2.0}, {16, 2.0}, {24, 2.0}, {25, 2.0},
                 {25.4, 2.0}, {27, 3.0}, {36, 3.0}, {"20", 2.0}, {" 8 ", 1.0}};
    for (const auto& c : cases) EXPECT_EQ(ht::clearance_for(c.size), c.clearance) << c.size.dump();
    EXPECT_EQ(ht::hole_diameter(12), 13.0);
    EXPECT_EQ(ht::hole_diameter(16), 18.0);
    EXPECT_EQ(ht::hole_diameter(27), 30.0);
    // A size that is not a number must throw; it must not fall through to the 2 mm used for gaps.
    EXPECT_THROW(ht::clearance_for("M16"), base::ValueError);
    EXPECT_THROW(ht::clearance_for(Json()), base::ValueError);
    // User rows: gaps get 2 mm, the first matching row wins, od > do never matches.
    const std::vector<ht::RiadokVole> user = {{std::nullopt, 20.0, 1.5}, {22.0, std::nullopt, 2.5}, {21.0, 40.0, 9.0}};
    EXPECT_EQ(ht::hole_diameter(20, &user), 21.5);
    // 21 is above the first row's limit of 20 and below the second row's start of 22, so the third
    // row applies: 21 + 9 = 30. At 22 the second and third rows both match and the earlier one
    // gives 24.5.
    EXPECT_EQ(ht::hole_diameter(21, &user), 30.0);
    EXPECT_EQ(ht::hole_diameter(22, &user), 24.5);
    const std::vector<ht::RiadokVole> inverted = {{30.0, 10.0, 7.0}};
    EXPECT_EQ(ht::clearance_for(20, &inverted), 2.0);
    // An empty list means the standard table, not a table made of gaps: 12 gets 1 mm here, where a
    // gap would give 2.
    const std::vector<ht::RiadokVole> none;
    EXPECT_EQ(ht::clearance_for(12, &none), 1.0);
}

TEST(HoleTable, DiameterSourceDecision) {
    ht::NastavenieDier table_only;
    table_only.z_modelu = false;
    const ht::NastavenieDier model_first;  // z_modelu true, no rows: EN 1090-2
    struct Case {
        Json size, pset;
        // A null pointer is not the same as default settings. Without a usable model value, size
        // 12 gives 14 with null (size+2) but 13 with default settings (table).
        const ht::NastavenieDier* vola;
        double d;
        const char* source;
    } cases[] = {
        {16, Json(), nullptr, 18.0, "size+2"},
        {12, Json(), nullptr, 14.0, "size+2"},  // the older rule, not the table's 13
        {16, 17.5, nullptr, 17.5, "pset"},
        {16, 0, nullptr, 18.0, "size+2"},
        {16, "", nullptr, 18.0, "size+2"},
        {16, "17.5", nullptr, 17.5, "pset"},
        // A model value of "0", below zero or not finite would make no hole.
        {16, "0", nullptr, 18.0, "size+2"},
        {16, -3.0, nullptr, 18.0, "size+2"},
        {16, "nan", nullptr, 18.0, "size+2"},
        {16, "inf", &model_first, 18.0, "tab"},
        {16, 17.5, &table_only, 18.0, "tab"},
        {16, 17.5, &model_first, 17.5, "pset"},
        {12, Json(), &model_first, 13.0, "tab"},
        {"27", Json(), &table_only, 30.0, "tab"},
    };
    for (const auto& c : cases) {
        const auto [d, source] = ht::hole_for(c.size, c.pset, c.vola);
        EXPECT_EQ(d, c.d) << c.size.dump() << " " << c.pset.dump();
        EXPECT_EQ(source, c.source) << c.size.dump() << " " << c.pset.dump();
    }
    // Text that cannot be read as a number throws, unlike empty text, "nan" or "0", which fall
    // back to the computed diameter.
    EXPECT_THROW(ht::hole_for(16, "17,5"), base::ValueError);
    EXPECT_THROW(ht::hole_for("x", Json()), base::ValueError);
    EXPECT_EQ(d3::priemer_diery(20, Json(), &model_first), 22.0);
}

TEST(HoleTable, SettingsTextNeverFails) {
    const ht::NastavenieDier defaults = ht::vola_predvolena();
    EXPECT_TRUE(defaults.z_modelu);
    EXPECT_EQ(defaults.riadky, ht::EN_1090_2());
    EXPECT_EQ(ht::vola_do_json(defaults), R"({"z_modelu": true, "riadky": [[null, 14.0, 1.0], [16.0, 24.0, 2.0], [27.0, null, 3.0]]})");
    EXPECT_EQ(ht::vola_z_json(QString::fromStdString(ht::vola_do_json(defaults))), defaults);
    // One unusable part discards the whole text: the last case also sets z_modelu to false, yet
    // the result equals the defaults, where it is true.
    for (const char* bad : {"", "not json", "[1, 2]", "{\"riadky\": 5}", "{\"riadky\": []}",
                            "{\"riadky\": [[1, 2], [\"a\", 3, 4]], \"z_modelu\": false}"})
        EXPECT_EQ(ht::vola_z_json(bad), defaults) << bad;
    // Bad rows are dropped one by one as long as a good one remains. An empty or null bound
    // becomes an open end and "2.5" is read as a number, while the two-item row and the row with
    // clearance "x" disappear. The 0 counts as false.
    const ht::NastavenieDier read = ht::vola_z_json(
        R"({"z_modelu": 0, "riadky": [["", 20, 1.5], [22, null, "2.5"], [1, 2], [1, 2, "x"], [null, null, 4]]})");
    EXPECT_FALSE(read.z_modelu);
    const std::vector<ht::RiadokVole> want = {{std::nullopt, 20.0, 1.5}, {22.0, std::nullopt, 2.5}, {std::nullopt, std::nullopt, 4.0}};
    EXPECT_EQ(read.riadky, want);
    // Without the key the model's value wins.
    EXPECT_TRUE(ht::vola_z_json(R"({"riadky": [[null, null, 1]]})").z_modelu);
    EXPECT_STREQ(ht::NASTAVENIE_DIERY, "ifc_diery");
}

TEST(Diery3d, StandardLengthsAndNames) {
    ASSERT_EQ(d3::NORMA_DLZKY().size(), 26u);
    struct Case {
        Json L;
        // The nearest standard length wins and a tie goes down: 12.5 is midway between 10 and 15
        // and gives 10, while 12.6 gives 15. 75 gives 70 because the next length is 80. Unusable
        // lengths give no value instead of throwing.
        std::optional<int> n;
    } cases[] = {{Json(), std::nullopt}, {"abc", std::nullopt}, {0, std::nullopt}, {-5, std::nullopt},
                 {7, 10}, {12.5, 10}, {12.6, 15}, {57.3, 55}, {62, 60}, {62.5, 60}, {72.5, 70}, {75, 70},
                 {85, 80}, {250, 200}, {"63", 65}, {"nan", std::nullopt}, {"inf", std::nullopt}, {Json::array(), std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(d3::zaokruhli_dlzku(c.L), c.n) << c.L.dump();

    EXPECT_EQ(d3::skrutka_nazov(16, 60), QString::fromUtf8("M16×60"));
    EXPECT_EQ(d3::skrutka_nazov(16.0, 60.0), QString::fromUtf8("M16×60"));
    EXPECT_EQ(d3::skrutka_nazov(16, Json()), "M16");
    EXPECT_EQ(d3::skrutka_nazov(16.5, 60), QString::fromUtf8("M16.5×60"));
    EXPECT_EQ(d3::skrutka_nazov(Json(), 60), "");
    // Naming is stricter than rounding: a size given as text throws here, although the length "63"
    // is accepted above.
    EXPECT_THROW(d3::skrutka_nazov("16", 60), base::ValueError);
}

TEST(Diery3d, HoleRecordsGetTheirDiameter) {
    const Json hole = {{"c", {1.0, 2.0, 3.0}}, {"d", 99}, {"d_mm", 20}, {"pset_hole", nullptr}, {"skrutka_id", "S"}};
    const Json with = d3::diera_s_priemerom(hole);
    // The stale 99 is replaced by 20 + 2, as the null pset_hole offers no model value. The change
    // is made on a copy, so the input record keeps its 99.
    EXPECT_EQ(with["d"], 22.0);
    EXPECT_EQ(hole["d"], 99);
    EXPECT_EQ(std::next(with.begin(), 1).key(), "d");  // the key keeps its place
    EXPECT_EQ(d3::diery_s_priemerom(Json()), Json::object());
    EXPECT_EQ(d3::diery_s_priemerom(Json::object()), Json::object());
    const Json all = d3::diery_s_priemerom(Json{{"b", Json::array({hole})}, {"a", Json::array()}});
    // Keys keep their insertion order, so "b" stays ahead of "a", and an id with no holes keeps
    // its empty list.
    EXPECT_EQ(all.begin().key(), "b");
    EXPECT_EQ(all["b"][0]["d"], 22.0);
    EXPECT_EQ(all["a"], Json::array());
    // One unreadable size makes the whole call throw; the record is not skipped.
    EXPECT_THROW(d3::diery_s_priemerom(Json{{"b", Json::array({Json{{"d_mm", "x"}}})}}), base::ValueError);
}

}  // namespace
