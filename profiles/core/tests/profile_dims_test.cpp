// Designation rewriting and section dimensions.

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "profiles/core/profile_dims.hpp"
#include "profiles/core/profile_tables.hpp"

namespace profile_dims_test {

namespace {

using namespace profiles::core;

// A name that is missing altogether, as distinct from an empty one; the tests expect the same
// empty result for both.
const std::optional<QString> profile_dims_absent;

// Empties the process-wide section index for the lifetime of the object. The destructor restores
// the compiled-in rows on every way out of the scope, a returning ASSERT included; without it
// later tests in the same process would find no sections.
struct BezTabulky {
    BezTabulky() { detail::nahrad_riadky({}); }
    ~BezTabulky() { detail::obnov_riadky(); }
};

TEST(DesignationRewrite, CommonNotation) {
    // The two kinds of rewriting differ in the blank: the HE rule closes the designation up ("HE
    // 200 A" becomes "HEA200"), while a replaced prefix leaves the rest as it was after trimming
    // and upper-casing ("IPBl 200" becomes "HEA 200").
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"   ", ""},
        {"HE 200 A", "HEA200"},
        {"he 200 a", "HEA200"},
        {"HE200B S355", "HEB200 S355"},  // a grade behind the designation follows after its blank
        {"HE 200 M-1", "HEM200-1"},      // a non-letter rest stays attached
        {"HE 200 AA", "HE 200 AA"},      // a letter behind the series letter stops the rule
        {"  hea 200  ", "HEA 200"},
        {"IPBl 200", "HEA 200"},
        {"IPBLX 200", "HEAX 200"},       // plain prefix test, no word boundary
        {"IPBV 200", "HEM 200"},
        {"IPB 200", "HEB 200"},
        {"UPN 100", "UNP 100"},
        {"IPE 200", "IPE 200"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(prepis_oznacenie(base::to_q(in)), QString::fromUtf8(out)) << in;
    // An empty and a null QString compare equal, so this checks that the result is empty, not that
    // it is null.
    EXPECT_EQ(prepis_oznacenie(profile_dims_absent), QString());
}

TEST(DesignationRewrite, LookupKeyWithoutWhiteSpace) {
    EXPECT_EQ(normalize_profile_name(base::to_q("HEA 200")), QStringLiteral("HEA200"));
    EXPECT_EQ(normalize_profile_name(base::to_q("  hem  500  ")), QStringLiteral("HEM500"));
    EXPECT_EQ(normalize_profile_name(base::to_q("RHS 150x150x5")), QStringLiteral("RHS150X150X5"));
    EXPECT_EQ(normalize_profile_name(base::to_q("  hea 200  ")), QStringLiteral("HEA200"));
    EXPECT_EQ(normalize_profile_name(profile_dims_absent), QString());
}

TEST(SectionDimensions, HeightAndWidth) {
    using D = std::optional<std::pair<double, double>>;
    // HEM500 can only come from the section table, since the built-in one ends at HEM 400. T50
    // shows the opposite case: the built-in row answers 50 x 55, although the EN 10055 row, which
    // the full-section lookup returns, is 50 x 50. L80x80x8 has a table row too, but angles are
    // not in SERIE_S_ROZMERMI.
    const std::pair<const char*, D> cases[] = {
        {"HEA200", D{{190, 200}}},  {"HEA 200", D{{190, 200}}}, {"HE 200 A", D{{190, 200}}},
        {"IPBl 200", D{{190, 200}}}, {"IPE300", D{{300, 150}}}, {"HEM500", D{{524, 306}}},
        {"T50", D{{50, 55}}},        // the built-in table: tees are no series with usable dimensions
        {"IPN340", D{{340, 137}}},   {"L80x80x8", std::nullopt}, {"UNKNOWN", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [in, dims] : cases) EXPECT_EQ(get_profile_dims_from_name(base::to_q(in)), dims) << in;
    EXPECT_EQ(get_profile_height(base::to_q("HEA200")), 190.0);
    EXPECT_EQ(get_profile_height(base::to_q("IPE300")), 300.0);
    EXPECT_EQ(get_profile_height(base::to_q("XYZ")), std::nullopt);
}

TEST(SectionDimensions, BuiltInTableAnswersWithoutTheSectionTable) {
    BezTabulky bez;
    EXPECT_EQ(get_profile_dims_from_name(base::to_q("HEA 200")), (std::pair<double, double>{190, 200}));
    EXPECT_EQ(get_profile_dims_from_name(base::to_q("HEM400")), (std::pair<double, double>{432, 307}));
    EXPECT_EQ(get_profile_dims_from_name(base::to_q("HEM500")), std::nullopt);  // the built-in table stops at HEM 400
    // UPN is no series of the built-in table, so nothing can answer while the index is empty; with
    // the index filled the same name gives a full section.
    EXPECT_EQ(get_profile_section(base::to_q("UPN100")), std::nullopt);
}

TEST(SectionDimensions, BuiltInTableOrderAndEnds) {
    QStringList series;
    for (const auto& r : PROFILE_DIMS) {
        // Cutting the trailing digits leaves the series, "HEA100" giving "HEA". A series is
        // appended only when it differs from the last one, so rows of one series split into two
        // blocks would list it twice and fail.
        QString s = QString::fromLatin1(r.kluc);
        while (!s.isEmpty() && s.back().isDigit()) s.chop(1);
        if (series.isEmpty() || series.back() != s) series << s;
    }
    EXPECT_EQ(series, (QStringList{"HEA", "HEB", "HEM", "IPE", "IPN", "T"}));
    EXPECT_STREQ(PROFILE_DIMS.front().kluc, "HEA100");
    EXPECT_STREQ(PROFILE_DIMS.back().kluc, "T100");
    // The rows the drawing writer relies on, spot-checked across the table.
    const std::tuple<const char*, int, int> rows[] = {{"HEA100", 96, 100}, {"HEA320", 310, 300}, {"HEB160", 160, 160},
                                                      {"HEB600", 600, 300}, {"HEM320", 359, 309}, {"HEM400", 432, 307},
                                                      {"IPE600", 600, 220}, {"IPN260", 260, 113}, {"IPN400", 400, 155},
                                                      {"T80", 80, 82}};
    for (const auto& [k, h, b] : rows) {
        bool found = false;
        for (const auto& r : PROFILE_DIMS)
            if (std::string_view(r.kluc) == k) {
                EXPECT_EQ(r.h, h) << k;
                EXPECT_EQ(r.b, b) << k;
                // Without this flag a row missing from the table would pass unnoticed, because the
                // comparisons above run only on a match.
                found = true;
            }
        EXPECT_TRUE(found) << k;
    }
}

TEST(SectionDimensions, HeightEstimate) {
    // The expected estimate is the first run of digits as a whole number: "RHS150x150x5" gives 150
    // and "D12.7" gives 12, the decimals being dropped. A zero in the name is a result of 0
    // ("X0Y"); only a name without digits gives none.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"RHS150x150x5", 150}, {"L80x80x8", 80}, {"CUSTOM999", 999}, {"XYZ", std::nullopt},
        {"M24", 24},           {"X0Y", 0},       {"D12.7", 12},      {"", std::nullopt},
    };
    for (const auto& [in, h] : cases) EXPECT_EQ(estimate_height_from_name(base::to_q(in)), h) << in;
}

TEST(SectionDimensions, FullSection) {
    const auto upn = get_profile_section(base::to_q("UPN100"));
    // ASSERT ends the test here, so the dereference below never meets an empty result.
    ASSERT_TRUE(upn);
    EXPECT_EQ(*upn, (Rez{"UPN", "UPN 100", 100, 50, 6, 8.5, 8.5, 4.5}));
    // No series filter: EN 10055 tees too; a row without toe radius gives 0.0.
    const auto t = get_profile_section(base::to_q("T50"));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->h, 50.0);
    EXPECT_EQ(t->b, 50.0);
    EXPECT_EQ(get_profile_section(base::to_q("IPE 200"))->r2, 0.0);
    EXPECT_EQ(get_profile_section(base::to_q("HLZ 1100 A"))->r1, 0.0);
    EXPECT_EQ(get_profile_section(base::to_q("RHS 100x5")), std::nullopt);
    EXPECT_EQ(get_profile_section(profile_dims_absent), std::nullopt);
    // A known section without dimensions gives none, never zeros; one with
    // dimensions but no radius gives its dimensions.
    EXPECT_EQ(get_profile_section(base::to_q("T 45")), std::nullopt);
    EXPECT_EQ(get_profile_section(base::to_q("HL 1100 C")), std::nullopt);
    EXPECT_EQ(get_profile_dims_from_name(base::to_q("HL 1100 C")), std::nullopt);
    // The two closing zeros are the radii, which this row does not give.
    EXPECT_EQ(get_profile_section(base::to_q("IPE 750 x 210")),
              (Rez{"IPE750", "IPE 750 x 210", 775, 268, 16, 28, 0, 0}));
    EXPECT_EQ(get_profile_dims_from_name(base::to_q("IPE 750 x 210")), (std::pair<double, double>{775, 268}));
}

}  // namespace

}  // namespace profile_dims_test
