// The validation harness's pure rules: the generator and the stratified
// sample, project labels, the summary, the result table and its rows, the
// command line.

#include <gtest/gtest.h>

#include "base/py/pynum.hpp"
#include "step2nc1/real/real.hpp"
#include "step2nc1/real/real_detail.hpp"
#include "testsupport/qt_print.hpp"
#include "testsupport/timing.hpp"

namespace real_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::driver;
using namespace step2nc1::real;
using base::Json;

using namespace Qt::StringLiterals;

// The harness settings of these tests: four project rows.
struct ProjectTable {
    // Copied by the member initialiser, before the constructor body writes to settings(), so it
    // holds the state from before the test. Turning it into an assignment after those writes would
    // save the test's own values.
    Settings saved = settings();
    ProjectTable() {
        // settings() hands out one shared object, so the table stays in force for as long as a
        // ProjectTable lives. A test that samples rows or asks for project labels needs one on its
        // stack first.
        settings().root_g = "/data/gt/";
        // The rows differ on purpose in case, separator and depth: "custb\\bridge" has to match
        // paths written with "/", and "stairs" has no separator at all. Their order counts too,
        // since a path that holds two fragments takes the label of the earlier row.
        settings().projects = {{"CustA/Hall", "A hall"},
                               {"custb\\bridge", "B bridge"},
                               {"CustC/Roof", "C roof"},
                               {"stairs", "D stairs"}};
    }
    // Restoring in the destructor also covers an ASSERT that returns early from the test;
    // otherwise the four rows would leak into the tests that run after it.
    ~ProjectTable() { settings() = saved; }
};

// ---------------------------------------------------------------------------
// The generator

TEST(RealSample, GeneratorReproducesTheReferenceSequences) {
    // The raw 32-bit outputs for seed 7. The smaller draws below can be traced back to these three
    // numbers, so when several checks fail together, look here first.
    Mt a(7);
    EXPECT_EQ(a.next(), 1390851128u);
    EXPECT_EQ(a.next(), 4071050724u);
    EXPECT_EQ(a.next(), 647892279u);

    // The values agree with taking the top four bits of an output and skipping those not below 10:
    // the three outputs above give 5, 15 and 2, the 15 is dropped, and the list starts 5, 2.
    Mt b(7);
    std::vector<uint32_t> five;
    for (int i = 0; i < 5; ++i) five.push_back(b.below(10));
    EXPECT_EQ(five, (std::vector<uint32_t>{5, 2, 6, 0, 1}));

    auto range = [](int n) {
        std::vector<int> v(static_cast<size_t>(n), 0);
        for (int i = 0; i < n; ++i) v[size_t(i)] = i;
        return v;
    };
    // Order is part of the expectation, not just membership. With five bits per index the outputs
    // above give 10, then 30, which is out of range and skipped, then 4: the first two entries.
    Mt c(7);
    EXPECT_EQ(c.draw(range(30), 10), (std::vector<int>{10, 4, 12, 20, 1, 2, 17, 3, 11, 18}));
    // Seven bits are enough for an index below 100: the same outputs give 41, 121 and 19, and the
    // 121 is passed over.
    Mt d(7);  // 100 > 21: the set branch
    EXPECT_EQ(d.draw(range(100), 3), (std::vector<int>{41, 19, 50}));
    Mt e(7);
    // The choice uses up one output (top two bits 1, so the element at index 1). The draw on the
    // next line goes on from there: its first value 970 is the top ten bits of the second output,
    // 4071050724.
    EXPECT_EQ(e.choice(std::vector<int>{1, 2, 3}), 2);
    EXPECT_EQ(e.draw(range(1000), 3), (std::vector<int>{970, 154, 404}));

    // Seeds at the edges: zero, a negative one, which gives the same first output as 7 because the
    // sign is dropped, and one above 32 bits, which must not be cut to its low word.
    struct Seed { long long seed; uint32_t first; } seeds[] = {
        {0, 3626764237u}, {-7, 1390851128u}, {(1LL << 40) + 5, 2166296868u}};
    for (const auto& s : seeds) EXPECT_EQ(Mt(s.seed).next(), s.first) << s.seed;

    // k = 0 uses no output; a count beyond the list or below zero is refused.
    Mt f(7);
    EXPECT_TRUE(f.draw(range(5), 0).empty());
    EXPECT_EQ(f.next(), 1390851128u);
    EXPECT_THROW(f.draw(range(3), 4), base::ValueError);
    // A try block instead of EXPECT_THROW, because the reason text is checked as well; ADD_FAILURE
    // reports the case where nothing is thrown.
    try {
        f.draw(range(3), -1);
        ADD_FAILURE();
    } catch (const base::ValueError& x) {
        EXPECT_EQ(x.reason(), "sample larger than population or is negative");
    }
}

// The places scale from the 400 row. For 100, type B gets 22.5 and so 22, M gets 17.5 and so 18, U
// gets 13.75 and so 14. Each type is rounded by itself, so the places need not add up to n: for
// 100 they make 101, for 1 they make 0.
TEST(RealSample, PlacesPerTypeRoundHalfToEven) {
    struct Case { long long n; std::vector<long long> want; } cases[] = {
        {400, {90, 70, 70, 55, 60, 55}}, {200, {45, 35, 35, 28, 30, 28}}, {100, {22, 18, 18, 14, 15, 14}},
        {20, {4, 4, 4, 3, 3, 3}},        {10, {2, 2, 2, 1, 2, 1}},        {1, {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        std::vector<long long> got;
        // The types are collected in the order served. That order matters to the sample, whose
        // result starts with the places of one type before those of the next.
        QStringList types;
        for (const auto& [t, q] : places(c.n)) {
            got.push_back(q);
            types << t;
        }
        EXPECT_EQ(got, c.want) << c.n;
        EXPECT_EQ(types.join(" "), "B M I U L RO");
    }
}

// A row with just the four fields these tests set. The NC file is what groups several solids into
// one candidate, while the STEP path decides the project, so tests vary the two independently.
Json pair_row(const QString& tier, const QString& type, const QString& nc, const QString& step) {
    Json r = Json::object();
    r["tier"] = tier.toStdString();
    r["nc_type"] = type.toStdString();
    r["nc_file"] = nc.toStdString();
    r["step"] = step.toStdString();
    return r;
}

// The fragment is matched anywhere in the STEP path and with regard to case. An empty fragment
// matches any path, which turns the call into a count of the whole type.
int count_project(const std::vector<Json>& rows, const QString& type, const QString& fragment) {
    int n = 0;
    for (const Json& r : rows)
        if (QString::fromStdString(r["nc_type"].get<std::string>()) == type &&
            QString::fromStdString(r["step"].get<std::string>()).contains(fragment))
            ++n;
    return n;
}

TEST(RealSample, CellsAreServedSmallestFirstWithTwoEachAndOneFilePerGroup) {
    ProjectTable pt;
    std::vector<Json> rows;
    // Type M (70 places at n 400): cells of 100, 1, 40 and 3 NC files.
    const std::pair<const char*, int> cells[] = {{"CustA/Hall", 100}, {"custb/bridge", 1}, {"CustC/Roof", 40},
                                                 {"x/stairs", 3}};
    // The file number goes into both paths, so each row is its own NC file and the cell sizes
    // equal the loop counts, 144 files in all. The fragments are written with "/" here, also for
    // the table row that has a backslash.
    for (const auto& [proj, n] : cells)
        for (int i = 0; i < n; ++i)
            rows.push_back(pair_row("A", "M", QString("%1/m%2.nc").arg(proj).arg(i), QString("%1/s%2.stp").arg(proj).arg(i)));
    // One NC file listed with three solids: one of its rows at most.
    for (int k = 0; k < 3; ++k) rows.push_back(pair_row("B1", "I", "CustA/Hall/i.nc", QString("CustA/Hall/i%1.stp").arg(k)));
    // Never sampled: another tier, type T, a project outside the table.
    rows.push_back(pair_row("B2", "I", "CustA/Hall/b2.nc", "CustA/Hall/b2.stp"));
    rows.push_back(pair_row("A", "T", "CustA/Hall/t.nc", "CustA/Hall/t.stp"));
    rows.push_back(pair_row("A", "I", "Other/p/o.nc", "Other/p/o.stp"));

    const std::vector<Json> got = sample(rows, 400, 7);
    // ASSERT, not EXPECT: the next line steps 70 places past begin(), which would be undefined on
    // a shorter list.
    ASSERT_GE(got.size(), 71u);
    const std::vector<Json> m70(got.begin(), got.begin() + 70);  // the places of type M
    // The four counts add up to the 70 places. A purely proportional split over 144 files would
    // give the three stairs files 1.46 places and the 40 roof files 19.4. The minimum of two lifts
    // stairs to 2, the single bridge file can give only 1, the roof gets 19, and the largest cell
    // takes the remaining 48.
    EXPECT_EQ(count_project(m70, "M", "custb"), 1);
    EXPECT_EQ(count_project(m70, "M", "stairs"), 2);
    EXPECT_EQ(count_project(m70, "M", "CustC"), 19);
    EXPECT_EQ(count_project(m70, "M", "CustA"), 48);
    // Served 1, 3, 40, 100: the result holds the cells in that order.
    EXPECT_TRUE(QString::fromStdString(got[0]["step"].get<std::string>()).startsWith("custb"));
    EXPECT_TRUE(QString::fromStdString(got[1]["step"].get<std::string>()).startsWith("x/stairs"));
    EXPECT_EQ(count_project(got, "I", "CustA/Hall/i"), 1);
    EXPECT_EQ(count_project(got, "I", "b2"), 0);
    EXPECT_EQ(count_project(got, "T", ""), 0);
    EXPECT_EQ(count_project(got, "I", "Other"), 0);
    // The whole type M plus the one I pair, and the top-up could take no
    // more (every M file is in already).
    EXPECT_EQ(got.size(), 145u);  // 70 M and 1 I, then the 74 unpicked M files
    // Same rows and seed, same list.
    EXPECT_EQ(sample(rows, 400, 7), got);
    // The comparison covers order as well as content. Here 74 of the 144 M files come in through
    // the top-up, so both seeds pick the same files and differ in the order they are listed.
    EXPECT_NE(sample(rows, 400, 8), got);
}

TEST(RealSample, TopUpNeverTakesRoundTubesAndSmallCountsWork) {
    ProjectTable pt;
    std::vector<Json> rows;
    // The ten rows share one STEP path but have ten NC files, so they count as ten separate
    // candidates and the one-row-per-NC-file rule removes none of them.
    for (int i = 0; i < 10; ++i) rows.push_back(pair_row("A", "RO", QString("CustA/Hall/r%1.nc").arg(i), "CustA/Hall/r.stp"));
    for (int i = 0; i < 10; ++i) rows.push_back(pair_row("A", "B", QString("CustA/Hall/b%1.nc").arg(i), "CustA/Hall/b.stp"));
    // n 1: every type has 0 places; the whole sample is the top-up, never RO.
    for (long long seed : {1, 2, 3, 4, 5}) {
        // Several seeds, because with a single one a B could come up by luck even if RO rows were
        // allowed into the top-up.
        const auto one = sample(rows, 1, seed);
        ASSERT_EQ(one.size(), 1u);
        EXPECT_EQ(one[0]["nc_type"], "B");
    }
    EXPECT_TRUE(sample(rows, 0, 7).empty());
    // n 100: B 22 places, RO 14; 10 B and 10 RO exist; the top-up finds no
    // unpicked B, so the result holds 20.
    EXPECT_EQ(sample(rows, 100, 7).size(), 20u);
    // A negative n asks a draw for a negative count.
    EXPECT_THROW(sample(rows, -10, 7), base::ValueError);
    // No row belongs to a project of the table, so there is nothing to draw from and the negative
    // count is never handed to a draw: the result is empty, where the same n threw above. The
    // refusal depends on the rows, not on n alone.
    std::vector<Json> none = {pair_row("A", "B", "elsewhere/x.nc", "elsewhere/x.stp")};
    EXPECT_TRUE(sample(none, -10, 7).empty());
}

TEST(RealSample, FourHundredOfTwentyThousandRowsIsQuick) {
    ProjectTable pt;
    // The cycles of 9, 2, 7 and 5 have no common factor, so within 630 rows every mix of tier,
    // type and project occurs, including those the sample has to drop: tier B2, type T and the
    // project outside the table.
    auto table = [](int n) {
        std::vector<Json> rows;
        const char* types[] = {"B", "M", "I", "U", "L", "RO", "T"};
        const char* projects[] = {"CustA/Hall", "custb/bridge", "CustC/Roof", "q/stairs", "Other/x"};
        for (int i = 0; i < n; ++i)
            rows.push_back(pair_row(i % 9 == 0 ? "B2" : (i % 2 ? "A" : "B1"), types[i % 7],
                                    QString("%1/nc%2.nc").arg(projects[i % 5]).arg(i / 2),
                                    QString("%1/s%2.stp").arg(projects[i % 5]).arg(i / 3)));
        return rows;
    };
    // Four times the rows cost at most six times the processor time.
    const std::vector<Json> tables[] = {table(20000), table(20000 * testsupport::kGrowthFactor)};
    std::size_t got[2] = {0, 0};
    const testsupport::Growth g = testsupport::growth([&](int k) {
        // The callback gets a size factor, not an index: 1 means the small table, anything else
        // the large one.
        const int i = k == 1 ? 0 : 1;
        got[i] = sample(tables[i], 400, 7).size();
    });
    // 400 is the full sum of the places, 90+70+70+55+60+55. It shows that the timed calls did the
    // whole work and did not stop short on too few candidates.
    EXPECT_EQ(got[0], 400u);
    EXPECT_EQ(got[1], 400u);
    EXPECT_TRUE(testsupport::grows_linearly(g));
}

// ---------------------------------------------------------------------------
// Project labels, angles, known conflicts

TEST(RealPairs, ProjectLabels) {
    ProjectTable pt;
    // Without a matching fragment the label is the second and third part of the path, joined by
    // "/": from "D:", "data", "projA", "part.stp" it keeps "data/projA". A lone file name leaves
    // nothing. The label is cut at 40 characters, here 30 + 1 + 9, and the accented case guards
    // against counting or splitting by bytes.
    struct Case { QString step; QString label; } cases[] = {
        {"D:\\data\\projA\\part.stp", "data/projA"},
        {"projA/sub/part.stp", "sub/part.stp"},
        {"part.stp", ""},
        {"a/" + QString(30, 'x') + "/" + QString(30, 'y') + "/p.stp", QString(30, 'x') + "/" + QString(9, 'y')},
        {"CUSTB\\Bridge\\p.stp", "B bridge"},       // a fragment with "\" matches either separator and case
        {"x\\custa\\hall\\stairs\\p.stp", "A hall"},  // the earlier row wins
        {"q/Stairs/p.stp", "D stairs"},
        {u"a/Môj/Ž/p.stp"_s, u"Môj/Ž"_s},
    };
    for (const auto& c : cases) EXPECT_EQ(_project_of(c.step), c.label) << c.step.toStdString();
}

TEST(RealPairs, AnglesAndKnownConflicts) {
    EXPECT_EQ(angles_g({0.0, 0.0, -45.0, 20.8}), "0 0 -45 20.8");
    EXPECT_EQ(angles_g({0.0, 45.0, -22.5, 90.0}), "0 45 -22.5 90");
    // Six significant digits with trailing zeros dropped, so 20.833333 becomes 20.8333 while -45.0
    // loses its decimal point.
    EXPECT_EQ(angles_g({0.0, 0.0, -45.0, 20.833333}), "0 0 -45 20.8333");
    EXPECT_EQ(angles_g({}), "");
    EXPECT_EQ(known_conflict("747_1"), QString("same as 746_1"));
    EXPECT_EQ(known_conflict("687_2"), QString("NC2 header/AK say a 20.8 deg cut, the STEP is a straight tube"));
    EXPECT_EQ(known_conflict(""), std::nullopt);
    // The key must match as a whole: "687" is the start of a key in the table and still finds
    // nothing.
    EXPECT_EQ(known_conflict("687"), std::nullopt);
    // The count and three positions pin the column order that the header line and the row cells
    // share. Inserting a column shifts the later ones and must fail here.
    EXPECT_EQ(COLS.size(), 31u);
    EXPECT_STREQ(COLS[0], "id");
    EXPECT_STREQ(COLS[16], "their_angles");
    EXPECT_STREQ(COLS[30], "code");
}

// ---------------------------------------------------------------------------
// The summary

QStringList summary_of(const std::vector<Json>& rows) {
    QStringList lines;
    summarise(rows, [&](const QString& l) { lines << l; });
    return lines;
}

// Without a tier the key is left out altogether, which differs from passing an empty string. The
// summary has to cope with both.
Json vrow(const char* verdict, const char* type = "B", const char* project = "P", const char* causes = "",
          const char* tier = nullptr) {
    Json r = {{"verdict", verdict}, {"nc_type", type}, {"project", project}, {"causes", causes}};
    if (tier) r["conflict_tier"] = tier;
    return r;
}

TEST(RealSummary, NoRowsAndTenRows) {
    // With no rows the shares would divide zero by zero; the expected text fixes them at 0.0 %
    // instead of a NaN.
    EXPECT_EQ(summary_of({}),
              (QStringList{"", "0 compared; verdict {}", "  CONFLICT tiers {}",
                           "  PASS 0/0 = 0.0 %;  PASS+EQUIV+LIMIT (ours equals theirs) 0.0 %; +CONFLICT (STEP and "
                           "detailer file disagree, ours follows the STEP) 0.0 %; PAIRING (wrong NC part) 0; FAIL 0 = "
                           "0.0 %",
                           "  without the 0 probable mis-pairings: PASS 0.0 %, ours-equals-theirs 0.0 %, FAIL 0.0 %",
                           "  causes: {}"}));
    std::vector<Json> rows;
    for (int i = 0; i < 8; ++i) rows.push_back(vrow("PASS", i < 5 ? "I" : "B"));
    rows.push_back(vrow("PAIRING", "I", "Q"));
    rows.push_back(vrow("PAIRING", "I", "Q"));
    const QStringList got = summary_of(rows);
    ASSERT_EQ(got.size(), 10);
    EXPECT_EQ(got[1], "10 compared; verdict {'PASS': 8, 'PAIRING': 2}");
    EXPECT_EQ(got[3], "  PASS 8/10 = 80.0 %;  PASS+EQUIV+LIMIT (ours equals theirs) 80.0 %; +CONFLICT (STEP and "
                      "detailer file disagree, ours follows the STEP) 80.0 %; PAIRING (wrong NC part) 2; FAIL 0 = 0.0 %");
    // The two mis-paired rows leave the denominator: 8 of 10 is 80 %, but 8 of the remaining 8 is
    // 100 %.
    EXPECT_EQ(got[4], "  without the 2 probable mis-pairings: PASS 100.0 %, ours-equals-theirs 100.0 %, FAIL 0.0 %");
    EXPECT_EQ(got[5], "  nc_type B                            n=   3 PASS    3 EQUIV   0 LIMIT   0 UNVER   0 CONFLICT   0 PAIRING   0 FAIL    0");
    EXPECT_EQ(got[6], "  nc_type I                            n=   7 PASS    5 EQUIV   0 LIMIT   0 UNVER   0 CONFLICT   0 PAIRING   2 FAIL    0");
    EXPECT_EQ(got[7], "  project P                            n=   8 PASS    8 EQUIV   0 LIMIT   0 UNVER   0 CONFLICT   0 PAIRING   0 FAIL    0");
    EXPECT_EQ(got[9], "  causes: {}");
}

TEST(RealSummary, TiersCauseWordsAndWideGroups) {
    // Causes are split at ";" and counted by their first word without its colon. Blank parts and
    // parts in parentheses are left out, and the timeout text stays whole. "length 10 vs 12;  ;
    // ERROR: x; ERROR" therefore adds one length and two ERROR.
    std::vector<Json> rows = {
        vrow("FAIL", "B", "P", "SUSPECT: own rebuild differs from the STEP"),
        vrow("FAIL", "B", "P", "worker crashed (no result)"),
        vrow("FAIL", "B", "P", "TIMEOUT after 3600s (worker killed)"),
        vrow("CONFLICT", "B", "P", "holes 4 vs 2; (ours follows the STEP, theirs does not: x)", "ISTÝ"),
        vrow("CONFLICT", "B", "P", "length 10 vs 12;  ; ERROR: x; ERROR", ""),
        vrow("CONFLICT", "B", "P", "holes 1 vs 2"),
        vrow("PASS", "B", "P", "holes 3 vs 9"),  // causes of other verdicts are never counted
        vrow("UNVERIFIED", "B", "a project with a name longer than 28", "x"),
    };
    const QStringList got = summary_of(rows);
    // The empty tier and the missing key both fall under '-', which makes two.
    EXPECT_EQ(got[2], u"  CONFLICT tiers {'ISTÝ': 1, '-': 2}"_s);
    // UNVERIFIED counts as "ours equals theirs".
    EXPECT_TRUE(got[3].contains("PASS+EQUIV+LIMIT (ours equals theirs) 25.0 %")) << got[3].toStdString();
    // A name longer than the column pushes the rest of the line to the right and is not cut. This
    // project comes after "P" because capitals sort before small letters.
    EXPECT_EQ(got[7], "  project a project with a name longer than 28 n=   1 PASS    0 EQUIV   0 LIMIT   0 UNVER   1 CONFLICT   0 PAIRING   0 FAIL    0");
    // Highest count first, and equal counts in the order they were first met: holes before ERROR,
    // then SUSPECT, worker, the timeout and length.
    EXPECT_EQ(got.last(), "  causes: {'holes': 2, 'ERROR': 2, 'SUSPECT': 1, 'worker': 1, "
                          "'TIMEOUT after 3600s (worker killed)': 1, 'length': 1}");
    // A row without a verdict stops before the first line; one without a
    // group field after the share lines.
    QStringList lines;
    EXPECT_THROW(summarise({Json{{"nc_type", "B"}}}, [&](const QString& l) { lines << l; }), base::KeyError);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_THROW(summarise({Json{{"verdict", "PASS"}, {"nc_type", "B"}}}, [&](const QString& l) { lines << l; }),
                 base::KeyError);
    EXPECT_EQ(lines.size(), 6);  // blank, counts, tiers, two shares, the nc_type line
}

// ---------------------------------------------------------------------------
// Rows and the table

TEST(RealRows, TableBytesQuoteMinimallyWithCrLfAndReprReals) {
    Json full = Json::object();
    // Each column gets a value first, so that the fields set below are the only non-empty cells
    // and a misplaced one shows up as a shifted comma.
    for (const char* c : COLS) full[c] = "";
    full["id"] = "G000_000_000";
    full["causes"] = "a, b";
    full["profile"] = "say \"hi\"";
    full["warnings"] = "line\nbreak";
    full["length"] = 12.0;
    full["time_s"] = 0.1;
    // An integer is written without a decimal point, while the real 12.0 above keeps its ".0" and
    // -0.0 keeps its sign.
    full["n_holes"] = 3;
    full["dev_pct"] = Json();  // absent value
    full["their_dev_pct"] = -0.0;
    full["extra"] = "ignored";
    // Keys missing from a row give empty cells, so this line still has its 30 commas.
    Json sparse = {{"id", "x"}, {"verdict", "FAIL"}};
    const QByteArray got = rows_bytes({full, sparse});
    QByteArray head;
    for (size_t i = 0; i < COLS.size(); ++i) head += QByteArray(i ? "," : "") + COLS[i];
    // Only cells holding a comma, a quote or a line break are quoted. The break inside the
    // warnings cell stays a bare LF, while the rows themselves end in CR LF.
    const QByteArray want =
        "\xEF\xBB\xBF" + head +
        "\r\nG000_000_000,,,,,,,,,\"a, b\",,\"say \"\"hi\"\"\",,12.0,,,,3,,,,,-0.0,,0.1,,\"line\nbreak\",,,,"
        "\r\nx,,,,,,,,FAIL,,,,,,,,,,,,,,,,,,,,,,\r\n";
    EXPECT_EQ(got, want);
    EXPECT_EQ(rows_bytes({}), "\xEF\xBB\xBF" + head + "\r\n");
}

TEST(RealRows, ResultFilesKeepNonFiniteRealsAndRefuseOtherShapes) {
    const std::vector<Json> rows = {Json{{"id", "a"}, {"dev_pct", std::nan("")}, {"x", INFINITY}, {"t", "Môj"}}};
    const std::string text = rows_json(rows);
    // NaN and Infinity are not part of standard JSON, so a strict writer or reader would lose
    // these values. The round trip below needs both sides to agree on the extension.
    EXPECT_NE(text.find("NaN"), std::string::npos);
    EXPECT_NE(text.find("Infinity"), std::string::npos);
    const std::vector<Json> back = rows_from_json(text);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(std::isnan(back[0]["dev_pct"].get<double>()));
    EXPECT_EQ(back[0]["t"], u"Môj"_s.toStdString());
    // In turn: no text, an array that is never closed, an object where a list is expected, and a
    // list whose element is not an object.
    for (const char* bad : {"", "[{\"id\": \"a\"}", "{}", "[1]"})
        EXPECT_THROW(rows_from_json(bad), base::JsonError) << bad;
    EXPECT_TRUE(rows_from_json("[]").empty());
}

Facts their_facts() {
    Facts f;
    f.name = "PL10*200";
    f.L = 500.0;
    f.angles = {0.0, 0.0, -45.0, 20.833333};
    // Four default holes; the row takes only their number.
    f.holes.resize(4);
    return f;
}

Result converted() {
    Result r;
    r.file = "/m/a.stp";
    r.status = "OK";
    r.type = "B";
    r.profile = "PL10*200";
    // Slightly off 500 so that the rounding of the length column shows: the row is expected to
    // hold 500.0.
    r.length = 500.004;
    r.angles = "0 0 0 0";
    r.n_holes = 4;
    r.dev_pct = 0.01;
    r.time_s = 1.25;
    r.nc1 = "/o/a.nc1";
    // One letter and nine zero-padded digits make ten characters per warning, the length on which
    // the cut at 300 is worked out.
    for (int i = 0; i < 40; ++i) r.warnings << QString("w%1").arg(i, 9, 10, QChar('0'));
    return r;
}

TEST(RealRows, MakeRowFillsTheColumnsFromEachForm) {
    const Json meta = {{"id", "G001_000_002"}, {"project", "A hall"}, {"step", "a.stp"}, {"solid_index", 3},
                       {"tier", "A"}, {"nc_type", "B"}};
    // Their facts only (our file not compared).
    judge::CmpRes only_theirs;
    only_theirs.theirs = their_facts();
    judge::PairRecord inv;
    Json r = make_row(meta, converted(), "rel/t.nc", only_theirs, inv, "");
    ASSERT_EQ(r.size(), 31u);
    size_t i = 0;
    // Checks the order of the keys and not just their presence, so the Json type has to keep
    // insertion order.
    for (const auto& [k, v] : r.items()) EXPECT_EQ(k, COLS[i++]);
    // Blank rather than 0: with one side's facts missing there was no comparison, and a 0 would
    // read as a mismatch.
    EXPECT_EQ(r["facts_match"], "");
    EXPECT_EQ(r["their_profile"], "PL10*200");
    EXPECT_EQ(r["their_length"], 500.0);
    EXPECT_EQ(r["their_angles"], "0 0 -45 20.8333");
    EXPECT_EQ(r["their_holes"], 4);
    EXPECT_EQ(r["length"], 500.0);
    EXPECT_EQ(r["time_s"], 1.2);  // 1.25 rounds half to even on the stored double
    EXPECT_EQ(r["solid_index"], 3);
    EXPECT_EQ(r["their"], "rel/t.nc");
    EXPECT_TRUE(r["their_dev_pct"].is_null());
    // 40 warnings of 10 characters: 23 whole, their separators and one
    // character of the 24th.
    const QString w = QString::fromStdString(r["warnings"].get<std::string>());
    // Each whole warning with its " | " takes 13 characters; 23 of them make 299, which leaves
    // room for the single "w".
    EXPECT_EQ(w.size(), 300);
    EXPECT_TRUE(w.endsWith(" | w")) << w.toStdString();
    // Our file was written but not compared: never a PASS.
    EXPECT_EQ(r["verdict"], "FAIL");
    EXPECT_EQ(r["code"], "not converted");
    EXPECT_EQ(r["conflict_tier"], "");

    // After a failed comparison: only causes.
    judge::CmpRes failed;
    failed.causes = {"compare failed: ValueError: x"};
    judge::PairRecord inv2;
    Json f = make_row(meta, converted(), "t.nc", failed, inv2, "");
    EXPECT_EQ(f["facts_match"], "");
    EXPECT_EQ(f["their_profile"], "");
    EXPECT_EQ(f["their_length"], "");
    EXPECT_EQ(f["their_angles"], "");
    // The hole count is 0 here and not blank like the other columns of their file, so this column
    // alone cannot tell a failed comparison from a part without holes.
    EXPECT_EQ(f["their_holes"], 0);

    // Identical facts: facts_match 1 and a PASS whose tier column stays empty.
    judge::CmpRes same;
    same.ours = their_facts();
    same.theirs = their_facts();
    judge::PairRecord inv3;
    inv3.their_err = "";
    // This record carries a deviation, so the column holds a number; the untouched record of the
    // first case gave null.
    inv3.their_dev_pct = 0.02;
    Json p = make_row(meta, converted(), "t.nc", same, inv3, "");
    EXPECT_EQ(p["facts_match"], 1);
    EXPECT_EQ(p["their_dev_pct"], 0.02);
    EXPECT_EQ(p["conflict_tier"], "");

    // A pair description lacking its fields is refused with a KeyError and not filled with blanks.
    EXPECT_THROW(make_row(Json{{"step", "a"}}, converted(), "t", same, inv3, ""), base::KeyError);
}

TEST(RealRows, KnownConflictReachesTheVerdict) {
    // A pair key of the table hands its description to the verdict; an
    // empty key never looks anything up.
    Result res;
    res.status = "ERROR";
    res.error = "x";
    judge::CmpRes c;
    // One record per call, since the call writes its outcome into it; a shared one would mix the
    // two results.
    judge::PairRecord with_key, without;
    // Fully qualified because judge is also the name of the namespace that holds CmpRes and
    // PairRecord.
    const auto [v1, c1] = step2nc1::real::judge(res, c, "687_2", with_key, "detailer");
    const auto [v2, c2] = step2nc1::real::judge(res, c, "", without, "detailer");
    EXPECT_EQ(v1, "FAIL");
    EXPECT_EQ(c1, QStringList{"ERROR: x (known detailer conflict: NC2 header/AK say a 20.8 deg cut, the STEP is a "
                              "straight tube)"});
    EXPECT_EQ(c2, QStringList{"ERROR: x"});
    // The wrapper leaves tier, evidence and code in the pair record.
    EXPECT_EQ(with_key.tier, QString());
    EXPECT_EQ(with_key.evidence, QStringList());
    EXPECT_EQ(with_key.code, QString("not converted"));
}

// ---------------------------------------------------------------------------
// The command line

TEST(RealCommandLine, OptionsDefaultsAndRefusals) {
    const Args g = parse_args({"gt", "--n", "100", "--seed", "3", "-o", "out"});
    EXPECT_EQ(g.cmd, "gt");
    EXPECT_EQ(g.n, 100);
    EXPECT_EQ(g.seed, 3);
    EXPECT_EQ(g.outdir, "out");
    EXPECT_EQ(g.jobs, 6);
    EXPECT_EQ(g.chunk, 12);
    EXPECT_EQ(g.timeout, 3600);
    EXPECT_EQ(g.limit, 0);
    EXPECT_TRUE(g.args.isEmpty());
    const Args d = parse_args({"quermo"});
    EXPECT_EQ(d.outdir, "out_s2n_real");
    EXPECT_EQ(d.n, 400);
    EXPECT_EQ(d.seed, 7);
    // Options before, between and after the words; joined forms.
    const Args w = parse_args({"--jobs=2", "gtworker", "-ox", "job.json", "--lim", "-5", "res.json"});
    EXPECT_EQ(w.cmd, "gtworker");
    EXPECT_EQ(w.args, (QStringList{"job.json", "res.json"}));
    EXPECT_EQ(w.jobs, 2);
    EXPECT_EQ(w.outdir, "x");
    EXPECT_EQ(w.limit, -5);
    EXPECT_EQ(parse_args({"gt", "a", "b"}).args, (QStringList{"a", "b"}));

    // The command word is matched with regard to case, and a whole number is required where an int
    // is expected, so "1.5" is refused rather than cut to 1.
    struct Bad { QStringList argv; QString error; } bad[] = {
        {{}, "the following arguments are required: cmd"},
        {{"GT"}, "argument cmd: invalid choice: 'GT' (choose from 'quermo', 'gt', 'gtworker')"},
        {{"gt", "--jobs", "x"}, "argument --jobs: invalid int value: 'x'"},
        {{"gt", "--n", "1.5"}, "argument --n: invalid int value: '1.5'"},
        {{"gt", "--frob"}, "unrecognized arguments: --frob"},
        {{"gt", "-o"}, "argument -o/--outdir: expected one argument"},
    };
    for (const auto& b : bad) {
        try {
            parse_args(b.argv);
            ADD_FAILURE() << b.argv.join(" ").toStdString();
        } catch (const UsageExit& u) {
            EXPECT_EQ(u.code, 2);
            EXPECT_TRUE(u.text.startsWith("usage: step2nc1_real [-h]")) << u.text.toStdString();
            // The text has to end right after the message, without a line break of its own.
            EXPECT_TRUE(u.text.endsWith("\nstep2nc1_real: error: " + b.error)) << u.text.toStdString();
        }
    }
    // Through main: the usage and the error on standard error, status 2; help
    // on standard output, status 0; no command runs.
    QStringList out, err;
    // Output goes through the two callbacks and the status comes back as a return value, so main
    // can be tested without ending the process.
    step2nc1::real::Io io{[&](const QString& l) { out << l; }, [&](const QString& l) { err << l; }};
    EXPECT_EQ(step2nc1::real::main({}, io), 2);
    EXPECT_TRUE(out.isEmpty());
    // Usage and error arrive in one call as one text, hence a single entry although the text holds
    // a line break.
    ASSERT_EQ(err.size(), 1);
    EXPECT_EQ(step2nc1::real::main({"-h"}, io), 0);
    ASSERT_EQ(out.size(), 1);
    EXPECT_TRUE(out[0].contains("--timeout TIMEOUT"));
}

}  // namespace

}  // namespace real_test
