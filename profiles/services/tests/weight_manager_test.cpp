// Weight per metre with its source, piece weights and the weight check.

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "base/errors.hpp"
#include "base/text.hpp"
#include "profiles/core/profile_family.hpp"
#include "profiles/core/profile_tables.hpp"
#include "profiles/prierez/tests/udaje_prierezov.hpp"
#include "profiles/services/weight_manager.hpp"

namespace weight_manager_test {

namespace {

using namespace profiles::services;
using namespace Qt::StringLiterals;
using base::Json;
using profiles::core::plocha_jakla_mm2;

struct WeightManagerSRiadkami {
    explicit WeightManagerSRiadkami(std::span<const profiles::core::Riadok> r) { profiles::core::detail::nahrad_riadky(r); }
    ~WeightManagerSRiadkami() { profiles::core::detail::obnov_riadky(); }
};

TEST(WeightPerMetre, ValueAndSource) {
    struct Case {
        const char* name;
        double kg;
        const char* source;
    };
    const Case cases[] = {
        {"", 0.0, "unknown"},
        {"   ", 25.0, "unknown"},
        {"IPE 200", 22.4, "table"},    // section table
        {"HD 400x187", 187, "table"},  // section table
        // The weight a world table publishes for the designation, not its
        // nominal mass (40, and 26 lb/ft = 38.69 kg/m): uk_ub.csv and us_w.csv.
        {"UB 305x165x40", 40.3, "table"},
        {"W12x26", 38.7, "table"},
        {"W 10 x 49", 73, "table"},     // 49 lb/ft would be 72.92
        {"PL10x200", 15.7, "formula"},  // plate codes skip the family step
        {"pl 10 x 200", 15.7, "formula"},
        {"FL100x10", 7.85, "formula"},
        {"PL10", 0.0, "unknown"},                                // a plate with one number
        {"L 83x7", (83 + 83 - 7) * 7 * 7.85 / 1000, "formula"},  // 8.73705
        {"L 90x60x7", (90 + 60 - 7) * 7 * 7.85 / 1000, "formula"},
        {"CHS 48.3x3.2", (48.3 - 3.2) * 3.2 * 3.14159 * 7.85 / 1000, "formula"},  // about 3.5591
        {"SHS 100x5", plocha_jakla_mm2(100, 100, 5, false) * 7.85 / 1000, "formula"},
        {"SHS 100x60x5", plocha_jakla_mm2(100, 60, 5, false) * 7.85 / 1000, "formula"},
        {"CFRHS 100x60x5", plocha_jakla_mm2(100, 60, 5, true) * 0.00785, "formula"},  // the family formula
        {"SHS 100", 25.0, "unknown"},
        {"RD20", std::numbers::pi / 4 * 20 * 20 * 0.00785, "formula"},
        {"TR 60x3", std::numbers::pi * (60 - 3) * 3 * 0.00785, "formula"},  // a tube of the family step
        {"XTR 60x3", (60 - 3) * 3 * 3.14159 * 7.85 / 1000, "formula"},      // "TR" anywhere is a tube
        {"UNKNOWN", 25.0, "unknown"},
    };
    for (const Case& c : cases) {
        const Vaha w = get_weight_per_m_ex(base::to_q(c.name));
        EXPECT_NEAR(w.kg_m, c.kg, 1e-9) << c.name;
        EXPECT_EQ(w.zdroj, QString::fromUtf8(c.source)) << c.name;
    }
    EXPECT_EQ(get_weight_per_m_ex(std::nullopt), (Vaha{0.0, QStringLiteral("unknown")}));
    EXPECT_NEAR(get_weight_per_m_ex(base::to_q("L 83x7")).kg_m, 8.73705, 1e-12);
    EXPECT_NEAR(get_weight_per_m_ex(base::to_q("CHS 48.3x3.2")).kg_m, 3.5591, 5e-5);
}

TEST(WeightPerMetre, AKnownSectionWithoutItsMassHasNoWeight) {
    // The table knows these designations but no source gives their mass: the
    // nominal mass of the designation or a formula may still give one; else
    // the weight is unknown, and not the 25 kg/m guess for a section nothing
    // recognises.
    struct Case {
        const char* name;
        double kg;
        const char* source;
    };
    const Case cases[] = {
        {"T 45", 0.0, "unknown"},
        {"U 30", 0.0, "unknown"},
        {"HL 1100 C", 0.0, "unknown"},
        {"HE 400 x 403", 403, "table"},   // the mass the designation names
        {"IPE 750 x 210", 210, "table"},  // dimensions known, mass named
        {"L 30x30x5", (30 + 30 - 5) * 5 * 7.85 / 1000, "formula"},
        {"HE 400 x 299", 298.6, "table"},  // filled from the supplement
        {"H 918x303x19x37", 0.0, "unknown"},
    };
    for (const Case& c : cases) {
        const Vaha w = get_weight_per_m_ex(base::to_q(c.name));
        EXPECT_NEAR(w.kg_m, c.kg, 1e-9) << c.name;
        EXPECT_EQ(w.zdroj, QString::fromUtf8(c.source)) << c.name;
    }
    EXPECT_EQ(get_total_weight_ex(base::to_q("T 45"), 2000), (Vaha{0.0, QStringLiteral("unknown")}));
    // The weight check trusts the stated weight of such a piece.
    const Json parts = Json::array({Json{{"Profil", "T 45"}, {"ID", "P1"}, {"length", 1000}, {"weight_kg", 9.0}}});
    EXPECT_EQ(compute_weight_suspects(parts), Json::array());
}

TEST(WeightPerMetre, ANumberTooLargeToHaveAValueGivesNoWeight) {
    // A dimension of 309 digits is absent: the formulas that need it give
    // nothing and the weight is a fall-back that no check may use.
    const QString n(309, u'9');
    const QString cases[] = {"D" + n,        "KV" + n,          "SHS " + n + "x5", "HSS6x4x" + n, "□" + n + "x5",
                             "PL" + n + "x10", "FL 10x" + n,    "CHS 60x" + n,    "L 80x" + n,   "L " + n + "x80x8",
                             "W12x" + n,      "HE 400 x " + n, "UB 305x165x" + n, "TR " + n + "x3"};
    for (const QString& c : cases) {
        SCOPED_TRACE(c.left(12).toStdString());
        Vaha w;
        EXPECT_NO_THROW(w = get_weight_per_m_ex(c));
        EXPECT_EQ(w.zdroj, QStringLiteral("unknown"));
        EXPECT_TRUE(std::isfinite(w.kg_m));
        EXPECT_NO_THROW(get_total_weight_ex(c, 1000));
    }
    // A plate with its one number without a value is still a plate with one number.
    EXPECT_EQ(get_weight_per_m_ex("PL" + n), (Vaha{0.0, QStringLiteral("unknown")}));
    // A weight check over such pieces skips them instead of failing.
    Json parts = Json::array();
    for (const QString& c : cases)
        parts.push_back(Json{{"Profil", c.toStdString()}, {"ID", "P1"}, {"length", 1000}, {"weight_kg", 50}});
    EXPECT_EQ(compute_weight_suspects(parts), Json::array());
}

TEST(WeightPerMetre, NumbersThatMakeNoSectionGiveNoFormulaWeight) {
    // "TR" anywhere reads as a tube: a strip of 10 by 110 would weigh
    // -271 kg/m by the tube formula. Walls that do not fit and zero sides
    // make no section; the weight is the fall-back that no check uses.
    for (const char* n : {"STRIP10*110", "STRIP15*220", "CHS 60x30", "SHS 100x50", "RHS 100x60x30", "L 80x80x80",
                          "L 80x0", "PL0x200", "PL10x0"}) {
        const Vaha w = get_weight_per_m_ex(base::to_q(n));
        EXPECT_EQ(w.zdroj, QStringLiteral("unknown")) << n;
        EXPECT_GT(w.kg_m, 0) << n;  // 25 kg/m: a guess, marked as one
    }
}

TEST(WeightPerMetre, OwnTableWithoutTheSectionTable) {
    WeightManagerSRiadkami bez{std::span<const profiles::core::Riadok>{}};
    for (const char* n : {"HEA 200", "HE 200 A", "IPBl 200"})
        EXPECT_EQ(get_weight_per_m_ex(base::to_q(n)), (Vaha{42.3, QStringLiteral("table")})) << n;
    EXPECT_EQ(get_weight_per_m_ex(base::to_q("UPN 100")), (Vaha{10.6, QStringLiteral("table")}));  // UPN reads as UNP
    EXPECT_EQ(get_weight_per_m_ex(base::to_q("HEM 240")), (Vaha{157, QStringLiteral("table")}));
    // The own table stops where listed: HEM 260 is not in it, and HEAA is no HEA.
    EXPECT_EQ(get_weight_per_m_ex(base::to_q("HEM 260")).zdroj, QStringLiteral("unknown"));
    EXPECT_EQ(get_weight_per_m_ex(base::to_q("HEAA200")).zdroj, QStringLiteral("unknown"));
    // Nominal masses need no table.
    EXPECT_EQ(get_weight_per_m_ex(base::to_q("HD 400 x 187")), (Vaha{187, QStringLiteral("table")}));
}

TEST(WeightPerMetre, TheSectionTableComesFirst) {
    static const profiles::core::Riadok rows[] = {{"HEA", "HE 200 A", "EN 10365", 190, 200, 6.5, 10, 18, {}, 53.8, 42.9}};
    WeightManagerSRiadkami one{rows};
    EXPECT_EQ(get_weight_per_m_ex(base::to_q("HEA 200")), (Vaha{42.9, QStringLiteral("table")}));
    EXPECT_EQ(get_weight_per_m(base::to_q("IPBl 200")), 42.9);
}

TEST(WeightPerMetre, PieceWeights) {
    EXPECT_DOUBLE_EQ(get_total_weight(base::to_q("PL10x200"), 2500), 39.25);
    EXPECT_EQ(get_total_weight_ex(base::to_q("UNKNOWN"), 2000), (Vaha{50.0, QStringLiteral("unknown")}));
    EXPECT_DOUBLE_EQ(get_total_weight(base::to_q("UNKNOWN"), 2000), 50.0);
    EXPECT_DOUBLE_EQ(get_total_weight_ex(base::to_q("IPE 200"), 1500).kg_m, 33.6);
}

Json piece(const char* profil, double length, const char* id, std::optional<double> kg) {
    Json p = {{"Profil", profil}, {"Dĺžka", length}, {"original_id", id}};
    if (kg) p["weight_kg"] = *kg;
    return p;
}

TEST(WeightCheck, StatedWeightsAgainstComputedOnes) {
    const Json parts = Json::array({
        piece("PL10x200", 1000, "P1", 47.1),
        piece("PL10x200", 1000, "P1", 47.1),
        piece("PL10x200", 1000, "P1", 47.1),
        piece("PL10x200", 1000, "P2", 15.9),        // agrees
        piece("UNKNOWN", 1000, "P3", 500),          // nothing to compare with
        piece("PL 2x10", 637, "P4", 0.25),          // ratio 2.5 but only 0.15 kg off
        piece("PL10x200", 2000, "P5", std::nullopt),  // the first piece states nothing...
        piece("PL10x200", 2000, "P5", 99),          // ...so the group is never compared
        piece("PL10x200", 1000, "P6", 31.4),        // ratio exactly 2.0
        piece("IPE 200", 1000, "P7", 11.2),         // ratio exactly 0.5: no suspect
        piece("", 1000, "P8", 5),                   // no section
        piece("PL10x200", 0, "P9", 5),              // no length
        piece("PL10x200", 1000, "", 5),             // no part number
    });
    const Json s = compute_weight_suspects(parts);
    ASSERT_EQ(s.size(), 2u) << s.dump();
    EXPECT_EQ(s[0]["profile"], "PL10x200");
    EXPECT_EQ(s[0]["part_id"], "P1");
    EXPECT_EQ(s[0]["assembly"], "");
    EXPECT_EQ(s[0]["length"], 1000);
    EXPECT_EQ(s[0]["count"], 3);
    EXPECT_EQ(s[0]["parsed_kg"], 47.1);
    EXPECT_NEAR(s[0]["calculated_kg"].get<double>(), 15.7, 1e-12);
    EXPECT_NEAR(s[0]["ratio"].get<double>(), 3.0, 1e-12);
    EXPECT_EQ(s[1]["part_id"], "P6");
    // Key order of a suspect.
    std::vector<std::string> keys;
    for (auto it = s[0].begin(); it != s[0].end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"profile", "part_id", "assembly", "length", "count", "parsed_kg",
                                              "calculated_kg", "ratio"}));
    EXPECT_TRUE(looks_like_missing_multiplier(s));
    // A lower absolute floor lets the small piece through.
    EXPECT_EQ(compute_weight_suspects(Json::array({piece("PL 2x10", 637, "P4", 0.25)}), 0.5, 1.5, 0.1).size(), 1u);
}

TEST(WeightCheck, GroupingFollowsThePartsTable) {
    Json a = piece("PL10x200", 1000, "P1", 47.1);
    Json b = {{"Profil", "PL10x200"}, {"length", 1000.0}, {"ID", "P1"}, {"weight_kg", 10.0}};  // same group as a
    Json c = piece("PL10x200", 1000, "P1", 47.1);
    c["assembly"] = "A2";  // another assembly: its own group
    Json d = piece("PL10x200", 1000, "P1", 47.1);
    d["material_class"] = "  S355 ";
    Json e = piece("PL10x200", 1000, "P1", 47.1);
    e["material_class"] = "S355";  // same group as d after trimming
    const Json s = compute_weight_suspects(Json::array({a, b, c, d, e}));
    ASSERT_EQ(s.size(), 3u) << s.dump();
    EXPECT_EQ(s[0]["count"], 2);
    EXPECT_EQ(s[0]["parsed_kg"], 47.1);  // the first piece's weight stays
    EXPECT_EQ(s[1]["assembly"], "A2");
    EXPECT_EQ(s[2]["count"], 2);
}

TEST(WeightCheck, BadInputIsTheCallersError) {
    EXPECT_THROW(compute_weight_suspects(Json::array({{{"Profil", "PL10x200"}, {"Dĺžka", "1000"}, {"ID", "P1"}}})),
                 base::Error);
    EXPECT_THROW(
        compute_weight_suspects(Json::array({{{"Profil", "PL10x200"}, {"Dĺžka", 1000}, {"ID", "P1"}, {"weight_kg", "9"}}})),
        base::Error);
    EXPECT_TRUE(compute_weight_suspects(Json::array()).empty());
}

TEST(WeightCheck, MissingMultiplier) {
    auto ratios = [](std::initializer_list<Json> rs) {
        Json s = Json::array();
        for (const Json& r : rs) s.push_back({{"ratio", r}});
        return s;
    };
    EXPECT_TRUE(looks_like_missing_multiplier(ratios({3.0, 2.87, 2.2})));
    EXPECT_FALSE(looks_like_missing_multiplier(ratios({0.4, 1.7})));
    EXPECT_TRUE(looks_like_missing_multiplier(ratios({3.0, 0.4})));
    EXPECT_FALSE(looks_like_missing_multiplier(ratios({2.2, 0.4})));
    EXPECT_TRUE(looks_like_missing_multiplier(ratios({"3.0"})));
    EXPECT_FALSE(looks_like_missing_multiplier(ratios({nullptr, ""})));  // missing ratios count as 0
    EXPECT_FALSE(looks_like_missing_multiplier(Json::array()));
    EXPECT_FALSE(looks_like_missing_multiplier(std::nullopt));
    EXPECT_FALSE(looks_like_missing_multiplier(ratios({3.0, 0.4}), 0.6));
    EXPECT_TRUE(looks_like_missing_multiplier(ratios({2.2}), 0.5, 0.11));
    EXPECT_THROW(looks_like_missing_multiplier(ratios({"three"})), base::ValueError);
}

// Inch designations weigh what the published tables give (the AISC data
// for a size they hold), else the formula of the figures read whole; a
// name that writes a fraction but names nothing known gets no weight from
// its digits (L4X4X1/2 was 0.055 kg/m: legs 4 and 4, wall 1).
TEST(WeightPerMetre, InchDesignationsAndSharedNames) {
    const struct {
        const char* text;
        const char* subor;
        const char* riadok;
    } tabulka[] = {
        {"L4X4X1/2", "us_l.csv", "L4X4X1/2"},
        {"L 4 x 4 x 0.5", "us_l.csv", "L4X4X1/2"},
        {"L6X4X1/2", "us_l.csv", "L6X4X1/2"},
        {"L2X2X1/4", "us_l.csv", "L2X2X1/4"},
        {"L8X8X1", "us_l.csv", "L8X8X1"},
        {"HSS6X4X1/4", "us_hss.csv", "HSS6X4X.250"},
        {"HSS6X4X.250", "us_hss.csv", "HSS6X4X.250"},
        {"HSS8X8X3/8", "us_hss.csv", "HSS8X8X.375"},
    };
    for (const auto& c : tabulka) {
        const auto u = profiles::testing::udaj(c.subor, c.riadok);
        if (!u) GTEST_SKIP() << "section data not available";
        const profiles::services::Vaha w = profiles::services::get_weight_per_m_ex(base::to_q(c.text));
        EXPECT_EQ(w.zdroj, u"table"_s) << c.text;
        EXPECT_EQ(w.kg_m, *u->kg_m) << c.text;
    }
    // A size no table holds: (a + b − t) · t · 7.85 / 1000 of the inches in
    // mm to two decimals, the figures its NC1 header carries (5 in = 127,
    // 1/16 in = 1.5875 → 1.59).
    const double a = 127.0, t = 1.59;
    const profiles::services::Vaha l = profiles::services::get_weight_per_m_ex(u"L5X5X1/16"_s);
    EXPECT_EQ(l.zdroj, u"formula"_s);
    EXPECT_NEAR(l.kg_m, (a + a - t) * t * 7.85 / 1000, 1e-9);
    // A plate of inches: 12.7 × 152.4 mm² × 7.85 / 1000.
    EXPECT_NEAR(profiles::services::get_weight_per_m_ex(u"PL1/2X6"_s).kg_m, 12.7 * 152.4 * 7.85 / 1000, 1e-9);
    for (const char* s : {"XYZ 4X4X1/2", "L4X4X1/0", "L4X4X3/2"})
        EXPECT_EQ(profiles::services::get_weight_per_m_ex(base::to_q(s)).zdroj, u"unknown"_s) << s;
    // A name two table rows share has no weight until the file's figures
    // tell the row.
    EXPECT_EQ(profiles::services::get_weight_per_m_ex(u"ISHB 300"_s), (profiles::services::Vaha{0.0, u"unknown"_s}));
    EXPECT_EQ(profiles::services::get_weight_per_m_ex(u"ISHB 300"_s, {300.0, 250.0, 9.4, 10.6, 63.0}).kg_m, 63.0);
}

// A blank ends a figure: a designation with a length after it ("L4X4X1/2
// 1000") was read with the two figures joined (an angle 1/21000 in thick,
// L100x100x101000), by the reading, the name rules and the weight service
// alike. Two figures side by side now name no section in any of them; a
// whole number and a fraction after it ("3 1/2") stay one figure, and so do
// figures parted by "x" and blanks.
TEST(WeightPerMetre, ABlankEndsAFigureOfTheReadingAndTheWeight) {
    const struct {
        const char* text;
        const char* subor;  // nullptr: no section
        const char* riadok;
    } cases[] = {
        {"L4X4X1/2 1000", nullptr, nullptr},
        {"L100x100x10 1000", nullptr, nullptr},
        {"L 100 x 100 x 10  1000", nullptr, nullptr},
        {"H 200x100x5.5x8 1000", nullptr, nullptr},
        {"HSS6X4X1/4 1/2", nullptr, nullptr},
        {"IPE 200 6000", nullptr, nullptr},
        {"L4X4X1/2", "us_l.csv", "L4X4X1/2"},
        {"L 4 x 4 x 1/2", "us_l.csv", "L4X4X1/2"},
        {"L 3 1/2 x 3 1/2 x 1/4", "us_l.csv", "L3-1/2X3-1/2X1/4"},
        {"HSS 6 x 4 x 1/4", "us_hss.csv", "HSS6X4X.250"},
        {"Pipe 3 1/2 SCH40", "us_pipe.csv", "Pipe3-1/2SCH40"},
        {"HD 400 x 187", "en10365_hl_hlz_hd_hp.csv", "HD 400 x 187"},
        {"L100x100x10", "en10056_1_angles.csv", "L 100x100x10"},
    };
    if (!profiles::testing::udaj("us_l.csv", "L4X4X1/2")) GTEST_SKIP() << "section data not available";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = base::to_q(c.text);
        const profiles::prierez::Citanie r = profiles::prierez::citaj(text);
        const profiles::services::Vaha w = profiles::services::get_weight_per_m_ex(text);
        if (!c.subor) {
            EXPECT_FALSE(r.prierez) << r.prierez->rez.nazov.toStdString();
            EXPECT_EQ(profiles::prierez::pravidla(text).kod, u"?"_s);
            EXPECT_EQ(profiles::prierez::meno(text).kod, u"?"_s);
            EXPECT_EQ(profiles::prierez::dovod(text), QString());
            EXPECT_EQ(w.zdroj, u"unknown"_s) << w.kg_m;
            continue;
        }
        const std::optional<profiles::testing::Udaj> u = profiles::testing::udaj(c.subor, c.riadok);
        ASSERT_TRUE(u && u->kg_m);
        ASSERT_TRUE(r.prierez);
        EXPECT_NEAR(r.prierez->rez.h, u->h, 0.5);  // the data rounds inch sizes to whole mm
        EXPECT_NEAR(r.prierez->rez.tw, u->tw, 0.05);
        EXPECT_NEAR(r.prierez->kg_m.value_or(0), *u->kg_m, 0.005);
        EXPECT_EQ(w.zdroj, u"table"_s);
        EXPECT_NEAR(w.kg_m, *u->kg_m, 0.005);
    }
}

}  // namespace

}  // namespace weight_manager_test
