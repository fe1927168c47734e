// Thread names, thread proposals and countersink proposals.

#include <cmath>
#include <limits>

#include <QStringList>

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "profiles/zavity/zavity.hpp"

namespace zavity_test {

namespace {

using namespace profiles::zavity;

using namespace Qt::StringLiterals;

TEST(Threads, TablesAsListed) {
    QStringList keys;
    std::vector<size_t> sizes;
    for (const Norma& n : NORMY()) {
        keys << n.kluc;
        sizes.push_back(n.rows.size());
    }
    EXPECT_EQ(keys, (QStringList{"M", "MF", "G", "R", "NPT", "UNC", "UNF"}));
    EXPECT_EQ(sizes, (std::vector<size_t>{25, 14, 11, 9, 9, 14, 10}));
    ASSERT_EQ(POPIS_NORIEM().size(), 7u);
    EXPECT_EQ(POPIS_NORIEM()[1], (std::pair{u"MF"_s, u"M×s – metrický jemný"_s}));
    EXPECT_EQ(POPIS_NORIEM()[3].second, u"R – rúrkový kužeľový (BSPT)"_s);
    // Designations exactly as written: multiplication sign, decimal comma,
    // the plain inch sign, a blank before a fraction.
    const std::tuple<const char*, const char*, double, double> rows[] = {
        {"MF", "M10×1,25", 10, 8.8},      {"G", "G1 1/4", 41.91, 39.5},        {"R", "R3/4", 26.441, 23.75},
        {"NPT", "1/2\" NPT", 21.336, 18.0}, {"UNC", "1/2\"-13 UNC", 12.7, 10.8}, {"UNC", "#10-24 UNC", 4.826, 3.8},
        {"UNF", "1\"-12 UNF", 25.4, 23.25}, {"UNC", "1 1/2\"-6 UNC", 38.1, 34.0}, {"M", "M64", 64, 58.0},
    };
    for (const auto& [n, d, nominal, drill] : rows) {
        const auto z = najdi(base::to_q(n), base::to_q(d));
        ASSERT_TRUE(z) << d;
        EXPECT_EQ(z->nominal, nominal) << d;
        EXPECT_EQ(z->drill, drill) << d;
    }
    EXPECT_FALSE(najdi(u"R"_s, u"R5/8"_s));  // R has no 5/8 and 7/8
    EXPECT_FALSE(najdi(u"M"_s, u"M10×1,25"_s));
    EXPECT_FALSE(najdi(u"X"_s, u"M10"_s));
    EXPECT_FALSE(najdi(u"MF"_s, u"m10×1,25"_s));
}

TEST(Threads, NameFromDiameter) {
    const std::tuple<double, bool, const char*> cases[] = {
        {16, false, "M16"},          {16.0000001, false, "M16"},   {16, true, "M16 LH"},
        {2, false, "M2"},            {12.7, false, "1/2\" UN"},    {25.4, false, "1\" UN"},
        {4.826, false, "#10 UN"},    {9.728, false, "G1/8"},       {20.955, true, "G1/2 LH"},
        {10.287, false, "1/8\" NPT"}, {38.11, false, "1 1/2\" UN"}, {7.3, false, "závit Ø7.3"},
        {7.3, true, "závit Ø7.3 LH"}, {0, false, ""},               {-1, false, ""},
    };
    for (const auto& [d, lh, name] : cases) EXPECT_EQ(nazov(d, lh), base::to_q(name)) << d;
    EXPECT_EQ(nazov(std::numeric_limits<double>::quiet_NaN()), QString());
    EXPECT_EQ(nazov(std::numeric_limits<double>::infinity()), QString());
}

TEST(Threads, Proposals) {
    auto names = [](double d) {
        QStringList out;
        for (const Navrh& n : navrhy(d)) out << n.norma + QLatin1Char(':') + n.designation;
        return out;
    };
    EXPECT_EQ(names(8), (QStringList{"M:M8", "MF:M8×1", "M:M10", "R:R1/8", "UNC:3/8\"-16 UNC", "UNF:3/8\"-24 UNF"}));
    EXPECT_EQ(names(8.5), (QStringList{"M:M10", "MF:M10×1", "MF:M10×1,25", "G:G1/8", "R:R1/8", "NPT:1/8\" NPT",
                                       "UNC:3/8\"-16 UNC", "UNF:3/8\"-24 UNF"}));
    EXPECT_EQ(names(16), (QStringList{"M:M16", "MF:M16×1,5", "M:M18", "MF:M18×1,5", "UNC:3/4\"-10 UNC"}));
    EXPECT_EQ(names(12.7), (QStringList{"UNC:1/2\"-13 UNC", "UNF:1/2\"-20 UNF", "MF:M14×1,5", "UNC:9/16\"-12 UNC",
                                        "UNF:9/16\"-18 UNF"}));
    EXPECT_EQ(names(20.955), (QStringList{"G:G1/2", "R:R1/2", "M:M24", "MF:M22×1,5", "G:G5/8"}));
    EXPECT_TRUE(navrhy(0).empty());
    EXPECT_EQ(navrhy(8).front(), (Navrh{u"M"_s, u"M8"_s, 8.0}));
    EXPECT_EQ(navrhy(8)[3].nominal, 9.728);
}

TEST(Countersinks, Proposal) {
    const std::tuple<double, double, double, double> cases[] = {
        {6.6, 90, 12.4, 2.9},  {26, 90, 48.4, 11.2}, {10, 90, 20.0, 5.0},  {6.6, 120, 12.4, 1.67},
        {6.2, 90, 10.4, 2.1},  {14.1, 90, 24.4, 5.15}, {6.6, 180, 12.4, 0.0}, {6.6, 0, 12.4, 0.0},
        {3, 90, 6.0, 1.5},     {2.9, 90, 5.8, 1.45},
    };
    for (const auto& [d, angle, D, depth] : cases) {
        const auto [got_D, got_depth] = zahlbenie_navrh(d, angle);
        EXPECT_EQ(got_D, D) << d << " / " << angle;
        EXPECT_EQ(got_depth, depth) << d << " / " << angle;
    }
    EXPECT_EQ(zahlbenie_navrh(6.6), (std::pair{12.4, 2.9}));
}

}  // namespace

}  // namespace zavity_test
