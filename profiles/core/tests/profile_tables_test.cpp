// Canonical keys and the tolerant lookup of the rolled-section table.

#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "base/text.hpp"
#include "profiles/core/profile_tables.hpp"
#include "profiles/core/tests/csv_subor.hpp"

namespace profile_tables_test {

namespace {

using namespace profiles::core;

using namespace Qt::StringLiterals;

// Restores the compiled-in rows after a test that replaced them.
struct ProfileTablesSRiadkami {
    // The span only refers to its rows, so the caller's array has to stay alive for as long as the
    // replaced table is in use.
    explicit ProfileTablesSRiadkami(std::span<const Riadok> r) { detail::nahrad_riadky(r); }
    // Restoring in the destructor also covers a test body that a failed ASSERT leaves early, so
    // later tests still see the compiled-in table.
    ~ProfileTablesSRiadkami() { detail::obnov_riadky(); }
};

// The rules build on each other. "HE-200-A" loses its separators and then has the series letter
// moved in front of the number, giving HEA200. Old names are replaced as well, so "IPBl 200"
// reaches the same key. Letters are upper-cased but the dimension sign ends up as a small x, which
// is why "HEX 400" becomes HEx400.
TEST(DesignationKey, RulesInOrder) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"   ", ""},
        {"4,50", "4.5"},
        {"4, 5", "4.5"},
        {"1,2,3", "1.2,3"},  // a comma is consumed with its digits, once
        {"HEX 400", "HEx400"},
        {"HE-200-A", "HEA200"},
        {"IPE A 200", "IPEA200"},
        {"IPEA200", "IPEA200"},
        {"IPE200A", "IPEA200"},
        {"IPE-A-200", "IPEA200"},
        {"ipe 200 a", "IPEA200"},
        {"HE 200 A", "HEA200"},
        {"HEA 200", "HEA200"},
        {"HE A 200", "HEA200"},
        {"IPBl 200", "HEA200"},
        {"IPBV200", "HEM200"},
        {"IPB200", "HEB200"},
        {"HE1000AA", "HEAA1000"},
        {"IPE400V", "IPEV400"},
        {"UNP 100", "UPN100"},
        {"U 100", "UPN100"},
        {"U30X15", "UPN30x15"},
        {"L 80x8", "L80x80x8"},
        {"L 80 / 80 / 8", "L80x80x8"},
        {"L80*80*8", "L80x80x8"},
        {"L 80×80×8", "L80x80x8"},
        {"L 45 x 4,5", "L45x45x4.5"},
        {"HD 400 x 187", "HD400x187"},
        {"HD260x93.0", "HD260x93"},
        {"ISHB 150 (27.1)", "ISHB150(27.1)"},
        {"ISWB200 (28.8)", "ISWB200(28.8)"},
        {"H 200x100x5.5x8", "H200x100x5.5x8"},
        {"HEB 200,0", "HEB200"},
        {"MB200", "ISMB200"},
        {"HB150(27.1)", "ISHB150(27.1)"},
        {"MCP75", "ISMCP75"},
        {"MC 75", "ISMC75"},
        {"0.0", "0"},
        {"120", "120"},
        {"IPE 200 S235", "IPE200S235"},
        {"UNPX", "UNPx"},          // old prefixes only before a digit
        {"HE 200 AAA", "HE200AAA"},  // not a series suffix
        // Unicode: upper case in full, NBSP and thin space are white space.
        {"ipe\u00a0200\u2009a", "IPEA200"},
        {"straße 1", "STRASSE1"},
        {" \t hea  200 \n", "HEA200"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(kluc(base::to_q(in)), base::to_q(out)) << in;
}

// Zeros are dropped only from the decimal part: "93.0" loses its fraction, while "120" keeps its
// last zero and "00.00" keeps both leading ones.
TEST(DesignationKey, NumberForm) {
    const std::pair<const char*, const char*> cases[] = {
        {"200.0", "200"}, {"4,50", "4.5"}, {"93.0", "93"}, {"120", "120"}, {"0.0", "0"}, {"00.00", "00"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(detail::cislo(base::to_q(in)), base::to_q(out)) << in;
}

// A hit needs the input and a row to meet in one key. "IPE200A" and the row "IPE A 200" both
// reduce to IPEA200. Others hit a row's second key: "HEX 700x352" finds "HE 700 x 352" by its
// series prefix, and "T 50x50x6" finds "T 50" by its dimensions.
TEST(SectionLookup, CommonSpellingsFindTheirSection) {
    const std::pair<const char*, const char*> cases[] = {
        {"IPE A 200", "IPE A 200"},     {"IPEA200", "IPE A 200"},      {"IPE200A", "IPE A 200"},
        {"IPE 200 A", "IPE A 200"},     {"ipe-a-200", "IPE A 200"},    {"HE 200 A", "HE 200 A"},
        {"HEA200", "HE 200 A"},         {"HEA 200", "HE 200 A"},       {"HE A 200", "HE 200 A"},
        {"HE200A", "HE 200 A"},         {"IPBl 200", "HE 200 A"},      {"IPB 200", "HE 200 B"},
        {"IPBV 200", "HE 200 M"},       {"HE 1000 AA", "HE 1000 AA"},  {"UNP 100", "UPN 100"},
        {"UPN100", "UPN 100"},          {"U 100", "UPN 100"},          {"U30X15", "U 30x15"},
        {"L 80x8", "L 80x80x8"},        {"L80x80x8", "L 80x80x8"},     {"L 80/80/8", "L 80x80x8"},
        {"L80*80*8", "L 80x80x8"},      {"L 80 × 80 × 8", "L 80x80x8"}, {"L 45 x 4,5", "L 45x45x4.5"},
        {"HD 400 x 187", "HD 400 x 187"}, {"HD400x187", "HD 400 x 187"}, {"HD 260x93", "HD 260 x 93.0"},
        {"HEX 700x352", "HE 700 x 352"}, {"HE 1000 x 249", "HE 1000 x 249"}, {"HEX 1000x249", "HE 1000 x 249"},
        {"HPA 250 x 62", "HP 250 x 62"}, {"HP 250 x 62", "HP 250 x 62"},
        {"JISH 200x100x5.5x8", "H 200x100x5.5x8"}, {"H 200x100x5.5x8", "H 200x100x5.5x8"},
        {"JISC 100x50x5x7.5", "C 100x50x5x7.5"}, {"H 918x303x19x37", "H 918x303x19x37"},
        {"JISC 150x75x9x12.5", "C 150x75x9x12.5"}, {"IPE 750 x 137", "IPE 750 x 137"},
        {"T 50x50x6", "T 50"},          {"T50", "T 50"},              {"MB 200", "ISMB 200"},
        {"ISLB 100", "ISLB 100"},       {"ISLB(P) 100", "ISLB(P) 100"}, {"ISHB 150", "ISHB 150 (27.1)"},
        {"HB 150", "ISHB 150 (27.1)"},  {"ISMC 125 (13.7)", "ISMC 125 (13.7)"}, {"ISMC 125", "ISMC 125 (13.1)"},
        {"ISWB 600", "ISWB 600 (134)"}, {"ISMC 250", "ISMC 250 (30.6)"}, {"HEB 200,0", "HE 200 B"},
        {"HEM500", "HE 500 M"},
    };
    for (const auto& [in, designation] : cases) {
        const Profil* p = najdi(base::to_q(in));
        // A fatal check, because the next line dereferences the pointer.
        ASSERT_NE(p, nullptr) << in;
        EXPECT_EQ(p->designation, base::to_q(designation)) << in;
    }
    // The whole key must match. A steel grade stays in it (IPE200S235), swapped angle dimensions
    // are not put right, and "HE 400 x 300" does not fall back to the neighbouring 299. Blank
    // input finds nothing.
    for (const char* none : {"IPE 200 S235", "L 8x80", "", "   ", "IPE 201", "HEA", "HE 400 x 300"})
        EXPECT_EQ(najdi(base::to_q(none)), nullptr) << none;
    EXPECT_EQ(najdi(std::optional<QString>{}), nullptr);
}

TEST(SectionLookup, EveryRowIsFoundUnderItsOwnDesignation) {
    // With an empty table the loop below would pass without checking anything.
    ASSERT_FALSE(vsetky().empty());
    for (const Profil& p : vsetky()) {
        // Comparing addresses rather than text also catches a row whose own key was taken by
        // another row.
        EXPECT_EQ(najdi(p.designation), &p) << p.designation.toStdString();
        EXPECT_EQ(najdi(p.designation.toLower()), &p) << p.designation.toStdString();
    }
    // Records are shared: the same object on every call.
    EXPECT_EQ(najdi(u"IPE 200"_s), najdi(u"ipe200"_s));
    // The mass is an optional, so comparing it directly with a number fails cleanly when the value
    // is absent.
    EXPECT_EQ(najdi(u"IPE 200"_s)->kg_m, 22.4);
}

TEST(SectionLookup, DesignationsWithoutValuesStayKnown) {
    // Every designation of the table is a record; a value no source gives is
    // absent, never 0.
    EXPECT_EQ(vsetky().size(), 977u);
    // The flags h and tw each stand for a pair: b is expected exactly when h is, and tf exactly
    // when tw is.
    struct Case {
        const char* name;
        const char* designation;
        bool h, tw, r1, A, kg;  // which values the record has
    };
    const Case cases[] = {
        {"T 45", "T 45", false, false, false, false, false},
        {"U 30", "U 30", false, false, false, false, false},
        {"HL 1100 C", "HL 1100 C", false, false, false, false, false},
        {"IPE 750 x 210", "IPE 750 x 210", true, true, false, false, false},  // h, b, tw, tf only
        {"HP 460 x 202", "HP 460 x 202", true, true, false, true, true},      // no root radius
        {"L 30x30x5", "L 30x30x5", true, true, true, false, false},           // no area or mass
        {"HEX 400x299", "HE 400 x 299", true, true, true, true, true},
        {"JISH 100x100x6x8", "H 100x100x6x8", true, true, true, true, true},
        {"C 380x100x13x20", "C 380x100x13x20", true, true, true, true, true},
    };
    for (const Case& c : cases) {
        const Profil* p = najdi(base::to_q(c.name));
        ASSERT_NE(p, nullptr) << c.name;
        EXPECT_EQ(p->designation, base::to_q(c.designation));
        EXPECT_EQ(p->h.has_value(), c.h) << c.name;
        EXPECT_EQ(p->b.has_value(), c.h) << c.name;
        EXPECT_EQ(p->tw.has_value(), c.tw) << c.name;
        EXPECT_EQ(p->tf.has_value(), c.tw) << c.name;
        EXPECT_EQ(p->r1.has_value(), c.r1) << c.name;
        EXPECT_EQ(p->A_cm2.has_value(), c.A) << c.name;
        EXPECT_EQ(p->kg_m.has_value(), c.kg) << c.name;
    }
    // Values taken in from the supplement of the section data.
    EXPECT_EQ(najdi(u"IPE 750 x 137"_s)->A_cm2, 175.0);
    EXPECT_EQ(najdi(u"IPE 750 x 137"_s)->kg_m, 137.4);
    EXPECT_EQ(najdi(u"H 918x303x19x37"_s)->kg_m, std::nullopt);  // no source for it
}

// The keys of every designation the table lists, filled or not: each one's
// own key is unique, and the rule set yields 1158 keys, 759 rows with one key
// and 218 with two (tees are keyed by their dimensions only where known).
TEST(SectionLookup, KeysOfTheWholeDesignationList) {
    // The records are built from the CSV here, not taken from the compiled-in table. Both are
    // expected to hold 977 rows, so adding a row means changing both counts.
    const auto csv = profiles::testing::nacitaj_csv(u"profiles/data/riadky.csv"_s);
    ASSERT_EQ(csv.riadky.size(), 977u);
    std::set<QString> own, all;
    int one = 0, two = 0, tees_without_dimensions = 0;
    for (const auto& row : csv.riadky) {
        Profil p;
        p.series = row["series"];
        p.designation = row["designation"];
        if (!row["h"].isEmpty()) {
            p.h = row["h"].toDouble();
            p.b = row["b"].toDouble();
            p.tw = row["tw"].toDouble();
        }
        // This tests whether a thickness is present, not whether it is zero. Such tees get no key
        // from their dimensions.
        if (p.series == QLatin1String("T") && !p.tw) ++tees_without_dimensions;
        const QStringList keys = detail::kluce_profilu(p);
        // The first key in the list is the row's own. The insert reports false when another row
        // already has it.
        EXPECT_TRUE(own.insert(keys.first()).second) << p.designation.toStdString();
        // Keys shared between rows collapse in the set, so its size is smaller than the sum over
        // the rows.
        for (const QString& k : keys) all.insert(k);
        (keys.size() == 1 ? one : two)++;
        // The counter above puts every list that does not have exactly one key under two, so this
        // limit is what makes that count exact.
        EXPECT_LE(keys.size(), 2) << p.designation.toStdString();
    }
    // 759 rows with one key and 218 with two give 1195 keys in all, of which 1158 are distinct, so
    // 37 are repeats. Each tee without dimensions has one key fewer and moves from the second
    // group to the first, hence the corrections in the three checks.
    EXPECT_EQ(all.size(), 1158u - tees_without_dimensions);
    EXPECT_EQ(one, 759 + tees_without_dimensions);
    EXPECT_EQ(two, 218 - tees_without_dimensions);
}

TEST(SectionLookup, KeysOfOneRecord) {
    // Height and width are always set, to 0 by default, while the thickness may be absent. The
    // expected second keys of the other series therefore come from the series and designation
    // alone.
    auto keys = [](const char* series, const char* designation, double h = 0, double b = 0,
                   std::optional<double> tw = std::nullopt) {
        Profil p;
        p.series = base::to_q(series);
        p.designation = base::to_q(designation);
        p.h = h;
        p.b = b;
        p.tw = tw;
        return detail::kluce_profilu(p);
    };
    EXPECT_EQ(keys("HEX", "HE 400 x 299"), (QStringList{"HE400x299", "HEx400x299"}));
    EXPECT_EQ(keys("HPA", "HP 250 x 62"), (QStringList{"HP250x62", "HPA250x62"}));
    EXPECT_EQ(keys("JISH", "H 100x50x5x7"), (QStringList{"H100x50x5x7", "JISH100x50x5x7"}));
    EXPECT_EQ(keys("JISC", "C 75x40x5x7"), (QStringList{"C75x40x5x7", "JISC75x40x5x7"}));
    // The second key drops the bracketed part, so it equals the own key of "ISLB 100". The lookup
    // test expects ISLB100 to lead to that plain row.
    EXPECT_EQ(keys("ISLB", "ISLB(P) 100"), (QStringList{"ISLB(P)100", "ISLB100"}));
    EXPECT_EQ(keys("ISHB", "ISHB 150 (27.1)"), (QStringList{"ISHB150(27.1)", "ISHB150"}));
    EXPECT_EQ(keys("T", "T 50", 50, 50, 6.0), (QStringList{"T50", "T50x50x6"}));
    // A thickness of zero is treated like a missing one: no T50x50x0 is produced.
    EXPECT_EQ(keys("T", "T 50", 50, 50, 0.0), (QStringList{"T50"}));
    EXPECT_EQ(keys("IPE", "IPE 200"), (QStringList{"IPE200"}));
}

TEST(SectionLookup, SeriesInTableOrder) {
    const auto s = serie();
    QStringList codes;
    size_t total = 0;
    for (const Seria& x : s) {
        codes << x.kod;
        total += x.profily.size();
        // Together with the total below, this checks that grouping puts rows under their own
        // series and does not change their number.
        for (const Profil* p : x.profily) EXPECT_EQ(p->series, x.kod);
    }
    const QStringList expected = u"IPEAA IPEA IPE IPEO IPEV IPE750 HEAA HEA HEB HEM HEC HEX HL HLZ HD HP HPA IPN UPN " u"UPE UAP T L ISJB ISLB ISMB ISWB ISHB ISSC ISJC ISLC ISMC ISMCP JISH JISC"_s
                                     .split(QLatin1Char(' '));
    EXPECT_EQ(codes, expected);
    EXPECT_EQ(total, vsetky().size());
    // A new value each call: changing one leaves the next one whole.
    auto a = serie();
    a.front().profily.clear();
    EXPECT_FALSE(serie().front().profily.empty());
    // The thicknesses of the equal-leg angle 60 x 60, by scanning the table.
    std::vector<double> t;
    // An absent h or b compares unequal to 60, so rows without dimensions are skipped before the
    // thickness is dereferenced. Nothing is sorted, so the expected ascending list is the table's
    // own order.
    for (const Profil& p : vsetky())
        if (p.series == QLatin1String("L") && p.h == 60 && p.b == 60) t.push_back(*p.tw);
    EXPECT_EQ(t, (std::vector<double>{4, 5, 6, 7, 8, 10}));
}

// The mass is read from the text after the first number. For W, HP, C and MT a small first number
// means inches and pounds per foot: 26 x 1.488 gives 38.69 for "W12x26". A large one means
// millimetres, and the mass is taken as it stands, as in "W310x38.7". Sizes between the two ranges
// give nothing: W 44 converts, W 45 and W 99 have no mass, W 100 is metric.
TEST(SectionLookup, NominalMassOfADesignation) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"UB 305x165x40", 40},  {"UB 305 x 165 x 40,5", 40.5}, {"HD 400 x 187", 187}, {"W310x38.7", 38.7},
        {"W12x26", 38.69},      {"w 12 x 26", 38.69},          {"HP 12x53", 78.87},   {"HP 310x79", 79},
        {"W 44x262", 389.9},    {"W 45x100", std::nullopt},    {"W 99x20", std::nullopt}, {"W 100x20", 20},
        {"W 50x20", std::nullopt}, {"C 15x50", 74.41},         {"C 16x50", std::nullopt}, {"MT 6x5", 7.44},
        {"HE 200 A", std::nullopt}, {"IPE 200", std::nullopt}, {"HE 1000 x 249", 249}, {"IPE 750 x 134", 134},
        {"UB 305x165", 165},    {"MC 75", std::nullopt},       {"L 80x8", std::nullopt}, {"", std::nullopt},
    };
    // The comparison is exact, so converted masses have to come back rounded: 26 pounds per foot
    // is about 38.692 before rounding.
    for (const auto& [in, kg] : cases) EXPECT_EQ(hmotnost_z_oznacenia(base::to_q(in)), kg) << in;
    EXPECT_EQ(hmotnost_z_oznacenia(std::optional<QString>{}), std::nullopt);
}

TEST(SectionLookup, WithoutRowsNothingIsFoundButNominalMassesStay) {
    ProfileTablesSRiadkami prazdne{std::span<const Riadok>{}};
    EXPECT_TRUE(vsetky().empty());
    EXPECT_TRUE(serie().empty());
    EXPECT_EQ(najdi(u"IPE 200"_s), nullptr);
    // The mass comes from the designation itself, so it needs no row.
    EXPECT_EQ(hmotnost_z_oznacenia(u"HD 400 x 187"_s), 187);
}

TEST(SectionLookup, TheFirstRowKeepsASharedKey) {
    static const Riadok rows[] = {
        {"ISHB", "ISHB 150 (27.1)", "IS 808", 150, 150, 5.4, 9, 8, 4, 34.5, 27.1},
        {"ISHB", "ISHB 150 (30.6)", "IS 808", 150, 150, 8.4, 9, 8, 4, 38.4, 30.6},
    };
    ProfileTablesSRiadkami two{rows};
    // Both rows offer the bare key ISHB150, and the earlier one keeps it. The heavier row stays
    // reachable by its full designation, so the order of rows decides what a short name means.
    EXPECT_EQ(najdi(u"ISHB 150"_s)->designation, u"ISHB 150 (27.1)"_s);
    EXPECT_EQ(najdi(u"ISHB 150 (30.6)"_s)->designation, u"ISHB 150 (30.6)"_s);
    EXPECT_EQ(vsetky().size(), 2u);
}

TEST(SectionLookup, ConcurrentFirstUseBuildsOneIndex) {
    // Sized before the threads start, so each one writes its own element without a lock and
    // nothing is reallocated under them.
    std::vector<const Profil*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = najdi(QStringLiteral("HEA 200")); });
    // Joining first makes the threads' writes visible to the checks below.
    for (auto& t : threads) t.join();
    ASSERT_NE(seen[0], nullptr);
    for (const Profil* p : seen) EXPECT_EQ(p, seen[0]);
}

TEST(SectionLookup, SeriesWithUsableHeightAndWidth) {
    EXPECT_EQ(SERIE_S_ROZMERMI.size(), 21u);
    for (const char* s : {"IPE", "HEA", "HLZ", "HPA", "IPN", "UPN", "UPE", "UAP"}) EXPECT_TRUE(ma_rozmery(base::to_q(s))) << s;
    // The answer belongs to the series, not to single rows: L is refused although its rows can
    // carry a height and width.
    for (const char* s : {"T", "L", "ISMB", "JISH", "JISC", ""}) EXPECT_FALSE(ma_rozmery(base::to_q(s))) << s;
}

}  // namespace

}  // namespace profile_tables_test
