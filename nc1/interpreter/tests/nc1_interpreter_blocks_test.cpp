// Raw block rows of the NC1 text and the input warnings.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"
#include "nc1/parser.hpp"
#include "testsupport/fixtures.hpp"

namespace nc1_interpreter_blocks_test {

using namespace nc1::interpreter;

namespace {

QString head() {
    QString h = QStringLiteral("ST\n");
    for (int i = 0; i < 24; ++i) h += QStringLiteral("h%1\n").arg(i);
    return h;
}

// A beam's header whose every row reads (24 rows after ST).
QString beam_head() {
    return QStringLiteral(
        "ST\nA\nD\nF\nP\nS355\n1\nIPE300\nI\n1000\n300\n150\n10.7\n7.1\n15\n42.2\n1.16\n0\n0\n0\n0\n\n\n\n\n");
}

nc1::Part raw(const QString& text) {
    nc1::Part p;
    p.raw_text = text;
    return p;
}

TEST(Nc1InterpreterBlocks, CountsAndBendRows) {
    // The bend rows are the KA rows as the reader read them: a face letter
    // and five figures at least, six at most, each whole; the reader names
    // each other row (one of seven values past its form among them).
    using Rows = std::vector<std::vector<double>>;
    struct Case {
        const char* name;
        QString text;
        int ka;
        Rows rows;
        int named;
    };
    const QString second = head() + QStringLiteral("KA\n1 2 3 4 5\nEN\n");
    const Case cases[] = {
        {"two rows",
         head() + "KA\n100 0 100 250 90\n200 0 200 250 -90 5\nEN\n",
         1,
         {{100, 0, 100, 250, 90}, {200, 0, 200, 250, -90, 5}},
         0},
        // A figure with a comma ("100,5": a decimal or a thousands comma) is
        // no figure.
        {"row forms",
         head() + "KA\nv 100 0 100 250 90\n100 0 100 250 90 x 5\n100 0 100 250\n100,5 0 100,5 250 90\n",
         1,
         {{100, 0, 100, 250, 90}},
         3},
        {"non-finite values and exponents are no figures",
         head() + "KA\n100 0 100 250 inf\n1e999 0 1 2 3\n1 2 3 4 nan 6\n1 2 3 4 5 1e400\n",
         1,
         {},
         4},
        {"lower-case ka is no token", head() + "AK\nv 0 0 0\nka\n1 2 3 4 5\n", 0, {}, 0},
        {"a comment naming KA", head() + "** KA\n1 2 3 4 5\n", 0, {}, 0},
        {"KA above ST", "KA\n1 2 3 4 5\n" + head() + "EN\n", 0, {}, 0},
        {"digits of another script",
         head() + QStringLiteral("KA\n1 2 3 4 ") + QChar(0x0665) + QStringLiteral("\n"),
         1,
         {},
         1},
        // A second part: its blocks are not this part's.
        {"second part", head() + "KA\n1 0 1 250 90\n" + second, 1, {{1, 0, 1, 250, 90}}, 0},
        {"empty text", "", 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const nc1::Part p = nc1::parse_text(c.text);
        EXPECT_EQ(count_blocks(p, QStringLiteral("KA")), c.ka);
        EXPECT_EQ(ka_rows(p), c.rows);
        EXPECT_EQ(p.warnings.filter(QStringLiteral("KA riadok")).size(), c.named);
    }
    nc1::Part more = raw(head() + "KA\n1 2 3 4 5\n");
    more.raw_blocks = {nc1::RawBlock{"KA", "v", {}}, nc1::RawBlock{"KA", "o", {}}, nc1::RawBlock{"PU", "v", {}}};
    EXPECT_EQ(count_blocks(more, QStringLiteral("KA")), 2);
    EXPECT_EQ(count_blocks(raw(head() + "AK\nv 1 1\nAK\nv 2 2\nBO\nv 1 1 1\n"), QStringLiteral("AK")), 2);
}

TEST(Nc1InterpreterBlocks, LinesWarningsAndCensus) {
    EXPECT_EQ(_lines_in_block(QStringLiteral("ST\nx\nKA\n\n** c\n1 2 3 4 5\nEN\n6 7 8 9 10\n"), QStringLiteral("KA")),
              std::vector<int>{6});
    // Only the rows of the part count: none before its ST line, none after its
    // end (an EN line from the 21st row on, or a second part's ST line), none
    // of a block that an unknown head ends.
    EXPECT_TRUE(_lines_in_block(QStringLiteral("KA\n1\nST\n2\n"), QStringLiteral("KA")).empty());
    const QString header = QStringLiteral("ST\n") + QStringLiteral("h\n").repeated(24);
    EXPECT_EQ(_lines_in_block(header + QStringLiteral("KA\n1\nZZ\n2\nKA\n3\nEN\nKA\n4\n"), QStringLiteral("KA")),
              (std::vector<int>{27, 31}));
    EXPECT_EQ(_lines_in_block(header + QStringLiteral("KA\n1\nST\nKA\n2\n"), QStringLiteral("KA")),
              std::vector<int>{27});
    EXPECT_EQ(_lines_in_block(QStringLiteral("ST\na\nb\n"), QStringLiteral("ST")), (std::vector<int>{2, 3}));
    EXPECT_TRUE(_lines_in_block(QString(), QStringLiteral("KA")).empty());

    struct Line {
        const char* w;
        std::optional<int> line;
    };
    const Line lines[] = {
        {"riadok 12: bod kontury ma menej ako 2 hodnoty", 12},
        {"riadok 007: x", 7},
        {"Hlavicka: dlzka <= 0 (0)", std::nullopt},
        {"Riadok 12: x", std::nullopt},
        {"riadok12: x", std::nullopt},
        {"riadok  12: x", std::nullopt},
        {"pozri riadok 12", std::nullopt},
        {"riadok 99999999999999: x", std::nullopt},
    };
    for (const Line& l : lines) EXPECT_EQ(_warning_line(QString::fromUtf8(l.w)), l.line) << l.w;

    EXPECT_EQ(_row_kinds({"riadok 3: BO riadok ma menej ako 3 hodnoty", "riadok 4: necitatelny BO riadok 'x'",
                          "riadok 5: necitatelny bod kontury 'y'"}),
              QStringLiteral("2 hole (BO) row, 1 contour point"));
    EXPECT_EQ(_row_kinds({"riadok 5: operacia bez urcenej plochy - preskocene"}), QStringLiteral("1 row without a face letter"));
    EXPECT_EQ(_row_kinds({}), QStringLiteral("other"));
    EXPECT_EQ(_row_kinds({"riadok 5: something else"}), QStringLiteral("other"));
}

TEST(Nc1InterpreterWarnings, Steps) {
    const QString ak_over = QStringLiteral("AK v: y_max 310.00 presahuje ocakavany rozmer 300.00");
    struct Case {
        const char* name;
        nc1::Part part;
        bool swapped;
        QStringList notes;
    };
    auto with = [](auto edit) {
        nc1::Part p;
        p.raw_text = head() + QStringLiteral("EN\n");
        edit(p);
        return p;
    };
    QStringList nine;
    for (int k = 10; k <= 18; ++k) nine.append(QStringLiteral("riadok %1: necitatelny BO riadok 'v x'").arg(k));
    QStringList eight = nine.mid(0, 8);
    const Case cases[] = {
        {"nothing", with([](nc1::Part&) {}), false, {}},
        {"repairs",
         with([](nc1::Part& p) {
             p.glued_rows = 2;
             p.header_lines_added = 1;
             p.inclined_skipped = std::make_pair(1, 4);
         }),
         false,
         {"NOTE: 2 row(s) had the face letter glued to a number wider than its column (e.g. 'v10800.00o'); a blank was "
          "inserted before parsing",
          "NOTE: the header has 1 identification line(s) fewer than the DSTV layout (order / drawing / phase / piece); 1 "
          "blank line(s) were added in front so that profile, type and dimensions are read from the right lines",
          "SKIPPED: 4 hole row(s) on 1 inclined plane(s) (blocks E0.. / B0.. of Advance Steel) not modelled; the rows "
          "were cut out before parsing"}},
        // A plane head with no row behind it states no plane, and nothing on
        // it is lost; a plane with a row, or a hole block head, is skipped.
        {"a plane head alone",
         with([](nc1::Part& p) {
             p.inclined_skipped = std::make_pair(1, 0);
             p.inclined_lines = {31};
         }),
         false,
         {"NOTE: 1 inclined plane head(s) (E0.. of Advance Steel) without rows (lines 31): nothing on them to model"}},
        {"a plane head with a row",
         with([](nc1::Part& p) {
             p.inclined_skipped = std::make_pair(1, 0);
             p.inclined_lines = {31, 32};
         }),
         false,
         {"SKIPPED: 0 hole row(s) on 1 inclined plane(s) (blocks E0.. / B0.. of Advance Steel) not modelled; the rows "
          "were cut out before parsing (lines 31-32)"}},
        {"reader warnings in order",
         with([&](nc1::Part& p) {
             p.warnings = {"AK_NESPOLAHLIVY: AK obrys pokryva len 40 % dlzky (400 mm) - nahradeny obrysom z hlavicky",
                           "riadok 30: dalsi blok ST - subor obsahuje viac dielov, parsovany je len prvy",
                           ak_over,
                           "Subor nema ziadne AK/IK/BO operacie",
                           "Hlavicka: dlzka <= 0 (0)"};
         }),
         false,
         {"SKIPPED: the file contains more than one part (second ST block); only the first is converted",
          "NOTE: " + ak_over, "NOTE: no AK/IK/BO operations in the file", "NOTE: parser: Hlavicka: dlzka <= 0 (0)"}},
        {"swapped height and width drops the y_max warning",
         with([&](nc1::Part& p) { p.warnings = {ak_over}; }),
         true,
         {}},
        {"nine unreadable rows",
         with([&](nc1::Part& p) { p.warnings = nine; }),
         false,
         {"WARN: 9 unreadable input row(s) dropped by the parser (9 hole (BO) row; lines 10, 11, 12, 13, 14, 15, 16, 17, "
          "...; check the number format and the face letter v/o/u/h; first: riadok 10: necitatelny BO riadok 'v x')"}},
        {"eight unreadable rows",
         with([&](nc1::Part& p) { p.warnings = eight; }),
         false,
         {"WARN: 8 unreadable input row(s) dropped by the parser (8 hole (BO) row; lines 10, 11, 12, 13, 14, 15, 16, 17; "
          "check the number format and the face letter v/o/u/h; first: riadok 10: necitatelny BO riadok 'v x')"}},
        // Bend rows carry no face letter: read, no loss; the SC row without
        // one is named.
        {"rows of a KA block are no loss",
         nc1::parse_text(beam_head() + QStringLiteral("KA\n1 2 3 4 5\nSC\n1 2 3\nEN\n")),
         false,
         {"NOTE: no AK/IK/BO operations in the file",
          "WARN: 1 unreadable input row(s) dropped by the parser (1 row without a face letter; lines 29; check the number "
          "format and the face letter v/o/u/h; first: riadok 29: operacia bez urcenej plochy - preskocene)"}},
        {"raw blocks",
         with([&](nc1::Part& p) {
             for (const char* k : {"PR", "PR", "SC", "UE", "TO", "KA", "KO", "PU"})
                 p.raw_blocks.push_back({k, "v", {}});
         }),
         false,
         {"SKIPPED: 1 SC block(s) (special saw cut) are not modelled",
          "SKIPPED: 2 PR block(s) (profile/contour data) are not modelled",
          "NOTE: blocks TO, UE ignored (no influence on the solid)"}},
        // A head written otherwise is named where it stands, and so is every
        // row of its block; a header row "ka" is header text, and the text
        // before ST holds nothing of the part.
        {"heads not in upper case",
         nc1::parse_text(
             QStringLiteral("ka\n") + beam_head().replace(QStringLiteral("\nP\n"), QStringLiteral("\nka\n")) +
             QStringLiteral("kA\nKA\nKa\n1 2 3 4 5\n") + QChar(0xFB06) + QStringLiteral("\n** ak\n  ak  \nEN\n")),
         false,
         {"NOTE: parser: riadok 1: text pred blokom ST - necitany 'ka'",
          "NOTE: line 27 'kA' stands for a block head 'KA' written otherwise; it holds no rows",
          "WARN: line 29 'Ka' stands for a block head 'KA' written otherwise (letter case, blanks, punctuation, letters "
          "of another script or invisible characters) and is not read: its 1 row(s) (lines 30) are missing from the solid",
          "NOTE: line 31 '" + QString(QChar(0xFB06)) +
              "' stands for a block head 'ST' written otherwise; it holds no rows",
          "NOTE: line 33 'ak' stands for a block head 'AK' written otherwise; it holds no rows",
          "NOTE: no AK/IK/BO operations in the file"}},
        {"no ST",
         with([&](nc1::Part& p) {
             p.raw_text = QStringLiteral("ka\n");
             p.warnings = {"Chyba blok ST - nie je to NC1 subor?"};
         }),
         false,
         {"NOTE: parser: Chyba blok ST - nie je to NC1 subor?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(input_warnings(c.part, c.swapped), c.notes);
    }
}

TEST(Nc1InterpreterWarnings, RealFiles) {
    VELBRANT_REQUIRE_FIXTURE(rst, "DSTV.Net/DSTV.Net.Test/Data/RST37-2.nc");
    const QStringList notes = input_warnings(parse(rst));
    EXPECT_TRUE(notes.contains(QStringLiteral(
        "SKIPPED: 4 hole row(s) on 1 inclined plane(s) (blocks E0.. / B0.. of Advance Steel) not modelled; the rows were "
        "cut out before parsing (lines 45-52)")))
        << notes.join(QLatin1Char('\n')).toStdString();
    VELBRANT_REQUIRE_FIXTURE(f5001, "TOPSTEELCAD/test-files/dstv/f5001.nc1");
    const nc1::Part p = parse(f5001);
    EXPECT_EQ(ka_rows(p), (std::vector<std::vector<double>>{{0, 139, 376, 139, 90}}));
    EXPECT_EQ(count_blocks(p, QStringLiteral("KA")), 1);
    EXPECT_EQ(plate_thickness(p.header.width, p.header.web_thickness, p.header.flange_thickness, p.header.profile_name,
                              p.header.height, p.header.weight_per_m)
                  .label,
              QStringLiteral("b"));
}

}  // namespace

}  // namespace nc1_interpreter_blocks_test
