// Text repairs of exported NC1 files and the interpreter's parsing entry.

#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/errors.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"
#include "nc1/parser.hpp"
#include "testsupport/fixtures.hpp"

namespace nc1_interpreter_text_test {

using namespace nc1::interpreter;

namespace {

// The 24 header rows of an I section, with the identification rows that
// `ids` keeps (order, drawing, phase, piece).
QString header(int ids, const char* code = "I", const char* length = "599.15") {
    QStringList id = {"A1", "D7", "F2", "P12"};
    QStringList rows = id.mid(4 - ids);
    rows << "S355" << "2" << "IPE300" << code << length << "300" << "150" << "10.7" << "7.1" << "15" << "42.2"
         << "1.16" << "0" << "0" << "0" << "0" << "" << "" << "" << "";
    return QStringLiteral("ST\n") + rows.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

TEST(Nc1InterpreterRepair, ShortHeader) {
    struct Case {
        const char* name;
        QString text;
        int added;
    };
    const QString blocks = QStringLiteral("BO\nv 10 10 8\nEN\n");
    const Case cases[] = {
        {"complete", header(4) + blocks, 0},
        {"phase missing", header(3) + blocks, 1},
        {"two missing", header(2) + blocks, 2},
        {"three missing", header(1) + blocks, 3},
        {"all four missing: no shift of 4", header(0) + blocks, 0},
        {"lower-case type code", header(3, "ro") + blocks, 1},
        {"length with a comma", header(3, "I", "599,5") + blocks, 1},
        {"length cut at its comma", header(3, "I", "599.15,1") + blocks, 1},
        {"blank before the comma", header(3, "I", "599.15 ,1") + blocks, 0},
        {"no ST", header(3).mid(3) + blocks, 0},
        {"fewer than 12 rows", QStringLiteral("ST\nA1\nD7\nP12\nS355\n2\nIPE300\nI\n599\n300\n150\n"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextCount r = repair_short_header(c.text);
        EXPECT_EQ(r.count, c.added);
        if (c.added == 0) {
            EXPECT_EQ(r.text, c.text);
        } else {
            EXPECT_EQ(r.text, QStringLiteral("ST\n") + QString(c.added, QLatin1Char('\n')) + c.text.mid(3));
        }
    }
}

// A header short of one row whose type code stands a row early is mended
// only where the rows that become its grade and quantity read so: with the
// grade's row or the quantity's row missing they would be the piece mark
// and the grade (or the quantity), and the header is left as written, with
// the doubt naming its lines; the reading refuses it. Grades in the other
// spellings the tables know are grades.
TEST(Nc1InterpreterRepair, ShortHeaderOfAGradeOrQuantityRowIsNotMended) {
    const QString blocks = QStringLiteral("BO\nv 10 10 8\nEN\n");
    auto without = [&](const char* row, const char* grade = "S355") {
        QString t = header(4) + blocks;
        t.replace(QStringLiteral("\nS355\n"), QStringLiteral("\n%1\n").arg(QLatin1String(grade)));
        if (row) t.replace(QStringLiteral("\n%1\n").arg(QLatin1String(row)), QStringLiteral("\n"));
        return t;
    };
    struct Case {
        const char* name;
        QString text;
        int added;
        const char* doubt;  // nullptr: mended or whole
    };
    const Case cases[] = {
        {"phase missing", without("F2"), 1, nullptr},
        {"phase missing, a steel number", without("F2", "1.0577"), 1, nullptr},
        {"phase missing, a stainless name", without("F2", "X5CrNi18-10"), 1, nullptr},
        {"phase missing, a DIN grade", without("F2", "St 37-2"), 1, nullptr},
        {"grade missing", without("S355"), 0,
         "Hlavicka: the header is 1 line(s) short (its type code 'I' stands on header line 7, the DSTV layout's "
         "line 8); read as short of identification lines, its grade would be 'P12' (no steel grade) and its quantity "
         "'2', so which line is missing cannot be told (header lines 1 to 7: 'A1', 'D7', 'F2', 'P12', '2', 'IPE300', "
         "'I')"},
        {"quantity missing", without("2"), 0,
         "Hlavicka: the header is 1 line(s) short (its type code 'I' stands on header line 7, the DSTV layout's "
         "line 8); read as short of identification lines, its grade would be 'P12' (no steel grade) and its quantity "
         "'S355' (no count of pieces), so which line is missing cannot be told (header lines 1 to 7: 'A1', 'D7', "
         "'F2', 'P12', 'S355', 'IPE300', 'I')"},
        {"phase missing, a grade the tables do not know", without("F2", "Q235B"), 0, ""},
        {"phase missing, a quantity of no count",
         without("F2").replace(QStringLiteral("\n2\n"), QStringLiteral("\nx\n")), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextCount r = repair_short_header(c.text);
        EXPECT_EQ(r.count, c.added);
        if (c.added == 0) EXPECT_EQ(r.text, c.text);
        if (!c.doubt) {
            EXPECT_EQ(r.doubt, QString());
            EXPECT_EQ(parse_text(c.text).header.profile_name, QStringLiteral("IPE300"));
            continue;
        }
        EXPECT_FALSE(r.doubt.isEmpty());
        if (*c.doubt) EXPECT_EQ(r.doubt, QString::fromUtf8(c.doubt));
        try {
            (void)parse_text(c.text);
            ADD_FAILURE() << "a header short of a row that cannot be told was read";
        } catch (const Unsupported& e) {
            EXPECT_EQ(e.reason(), r.doubt);
        }
    }
}

TEST(Nc1InterpreterRepair, ShortHeaderKeepsLineEndsAndComments) {
    // The inserted lines are the right-strip tail of the ST line; comment
    // lines between ST and the header are no rows and end up behind them.
    QString text = header(3);
    text.replace(QStringLiteral("ST\n"), QStringLiteral("ST  \r\n** exported\r\n"));
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    text.replace(QStringLiteral("\r\r\n"), QStringLiteral("\r\n"));
    const TextCount r = repair_short_header(text);
    EXPECT_EQ(r.count, 1);
    EXPECT_TRUE(r.text.startsWith(QStringLiteral("ST  \r\n  \r\n** exported\r\nD7\r\n"))) << r.text.toStdString();
}

TEST(Nc1InterpreterRepair, GluedFaceLetters) {
    struct Case {
        const char* name;
        QString line;
        QString expected;
    };
    const Case cases[] = {
        {"wide number with a reference letter", "  v10800.00o   20.00   0.00", "  v 10800.00o   20.00   0.00"},
        {"minus sign", "u-25.00 10", "u -25.00 10"},
        {"plus sign", "o+5.00 1", "o +5.00 1"},
        {"Arabic-Indic digit", QStringLiteral("h") + QChar(0x0661) + QStringLiteral("2 3"),
         QStringLiteral("h ") + QChar(0x0661) + QStringLiteral("2 3")},
        {"already separated", "v 100.00 5", "v 100.00 5"},
        {"upper-case letter", "V100.00 5", "V100.00 5"},
        {"letter then letter", "vx100", "vx100"},
        {"sign without digit", "v-x", "v-x"},
        {"comment row", "  **v100", "  **v100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = header(4) + QStringLiteral("AK\n") + c.line + QStringLiteral("\nEN\n");
        const TextCount r = separate_glued_face_letters(text);
        EXPECT_EQ(r.count, c.line == c.expected ? 0 : 1);
        EXPECT_EQ(r.text, header(4) + QStringLiteral("AK\n") + c.expected + QStringLiteral("\nEN\n"));
    }
}

TEST(Nc1InterpreterRepair, GluedFaceWindowCountsEveryLine) {
    // A piece mark 'h12' in the header stays; 25 lines behind ST it changes.
    QString text = header(4);
    text.replace(QStringLiteral("\nP12\n"), QStringLiteral("\nh12\n"));
    EXPECT_EQ(separate_glued_face_letters(text + QStringLiteral("h12\n")).text, text + QStringLiteral("h 12\n"));
    // Two comment lines inside the header push its last two rows into the
    // window: lines, not rows, are counted.
    QString commented = header(4);
    commented.replace(QStringLiteral("ST\n"), QStringLiteral("ST\n**a\n**b\n"));
    const int last = commented.lastIndexOf(QStringLiteral("\n\n\n\n"));
    commented = commented.left(last) + QStringLiteral("\n\nv1\nv2\n");
    const TextCount r = separate_glued_face_letters(commented);
    EXPECT_EQ(r.count, 2);
    EXPECT_TRUE(r.text.endsWith(QStringLiteral("\nv 1\nv 2\n")));
    EXPECT_EQ(separate_glued_face_letters(QStringLiteral("v1\nv2\n")).count, 0);  // no ST
}

TEST(Nc1InterpreterRepair, InclinedBlocks) {
    struct Case {
        const char* name;
        QString blocks;
        QString kept;
        int e, b;
    };
    const QString ak = QStringLiteral("AK\nv 0 0 0\nv 100 0 0\nv 100 50 0\n");
    const QString bo = QStringLiteral("BO\nv 10 10 8\nEN\n");
    // The lines of the cut blocks are emptied, not taken out: every other
    // line keeps its number.
    const Case cases[] = {
        {"E block, B block with a comment",
         ak + "E0\n0 0 90\n0 151 41\n1 1 1\nB0\n1100.00u 53 18\n** note\n1100u 131 18\n" + bo,
         ak + "\n\n\n\n\n\n\n\n" + bo, 1, 2},
        {"B block alone", ak + "B1\n1100u 53 18\n\n1100u 131 18\n" + bo, ak + "\n\n\n\n" + bo, 0, 2},
        {"B name followed by a block name", ak + "B1\n" + bo, ak + "B1\n" + bo, 0, 0},
        {"lower-case token ends the cut", ak + "E1\n0 0 90\nbo\nv 1 1 8\nEN\n", ak + "\n\nbo\nv 1 1 8\nEN\n", 1, 0},
        {"indented E line", ak + "  E2  \n0 0 90\n" + bo, ak + "\n\n" + bo, 1, 0},
        {"F0 is no inclined block", ak + "F0\n" + bo, ak + "F0\n" + bo, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const InclinedStrip r = strip_inclined_blocks(header(4) + c.blocks);
        EXPECT_EQ(r.text, header(4) + c.kept);
        EXPECT_EQ(r.e_blocks, c.e);
        EXPECT_EQ(r.b_rows, c.b);
    }
    // The lines emptied, comments aside: E0 and its three rows, B0 and its two
    // (the AK block of four lines behind the header's 25).
    EXPECT_EQ(strip_inclined_blocks(header(4) + cases[0].blocks).lines, (std::vector<int>{30, 31, 32, 33, 34, 35, 37}));
    // Before the first block name no line opens an inclined block: a piece
    // mark 'E1' stays, and so does a second part's E line.
    QString mark = header(4);
    mark.replace(QStringLiteral("\nP12\n"), QStringLiteral("\nE1\n"));
    EXPECT_EQ(strip_inclined_blocks(mark + bo).text, mark + bo);
    EXPECT_EQ(strip_inclined_blocks(QStringLiteral("AK\nE1\n1 2 3\n")).e_blocks, 0);  // no ST
}

TEST(Nc1InterpreterRepair, TwoPartsTakeTheirBearingsFromTheFirstSt) {
    QString second = header(4);
    second.replace(QStringLiteral("\nP12\n"), QStringLiteral("\nh12\n"));
    const QString text = header(4) + QStringLiteral("BO\nv 1 1 8\n") + second + QStringLiteral("EN\n");
    // The first part ends at the second ST: the second part's piece mark,
    // behind line 25, is no row of it and stays as written.
    const TextCount r = separate_glued_face_letters(text);
    EXPECT_EQ(r.count, 0);
    EXPECT_EQ(r.text, text);
    // Nor is text after EN read as rows of the part, or mended: the rows of
    // random bytes that begin like a face letter glued to a number.
    const QString after = header(4) + QStringLiteral("BO\nv 1 1 8\nEN\nv10 x\no-5 y\nh7\n");
    EXPECT_EQ(separate_glued_face_letters(after).count, 0);
    EXPECT_EQ(strip_inclined_blocks(after + QStringLiteral("E1\n0 0 90\n")).text,
              after + QStringLiteral("E1\n0 0 90\n"));
}

TEST(Nc1InterpreterParse, CountersAndRepairedParts) {
    struct Case {
        const char* name;
        QString text;
        int header, glued, e, b;
    };
    const QString ak = QStringLiteral("AK\nv 0.00 0.00 0.00\nv10800.00o 0.00 0.00\nv 10800.00 300.00 0.00\n");
    const Case cases[] = {
        {"clean", header(4) + QStringLiteral("BO\nv 10 10 8\nEN\n"), 0, 0, 0, 0},
        {"phase missing", header(3) + QStringLiteral("BO\nv 10 10 8\nEN\n"), 1, 0, 0, 0},
        {"glued row", header(4) + ak + QStringLiteral("EN\n"), 0, 1, 0, 0},
        {"inclined blocks", header(4) + QStringLiteral("AK\nv 0 0 0\nv 599.15 0 0\nv 599.15 300 0\nE1\n1 2 3\n4 5 6\n7 8 9\n") +
                                QStringLiteral("B1\n100u 53 18\n100u 131 18\n200u 53 18\nBO\nv 10 10 8\nEN\n"),
         0, 0, 1, 3},
        {"no ST", QStringLiteral("AK\nv 0 0 0\n"), 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const nc1::Part p = parse_text(c.text);
        EXPECT_EQ(p.path, QString());
        EXPECT_EQ(p.header_lines_added, c.header);
        EXPECT_EQ(p.glued_rows, c.glued);
        EXPECT_EQ(p.inclined_skipped, std::make_pair(c.e, c.b));
    }
    // A clean file gives the reader's own part.
    const QString clean = header(4) + QStringLiteral("BO\nv 10 10 8\nEN\n");
    nc1::Part ours = parse_text(clean, QStringLiteral("x.nc1"));
    const nc1::Part reader = nc1::parse_text(clean, QStringLiteral("x.nc1"));
    ours.glued_rows.reset();
    ours.header_lines_added.reset();
    ours.inclined_skipped.reset();
    EXPECT_EQ(ours, reader);

    const nc1::Part shifted = parse_text(header(3) + QStringLiteral("BO\nv 10 10 8\nEN\n"));
    EXPECT_EQ(shifted.header.profile_name, QStringLiteral("IPE300"));
    EXPECT_EQ(shifted.header.type_code, QStringLiteral("I"));
    EXPECT_DOUBLE_EQ(shifted.header.length, 599.15);

    const nc1::Part glued = parse_text(header(4) + ak + QStringLiteral("EN\n"));
    ASSERT_EQ(glued.contours.size(), 1u);
    ASSERT_EQ(glued.contours[0].points.size(), 3u);
    EXPECT_EQ(glued.contours[0].face, QStringLiteral("v"));
    EXPECT_DOUBLE_EQ(glued.contours[0].points[1].x, 10800.0);

    const nc1::Part inclined = parse_text(cases[3].text);
    ASSERT_EQ(inclined.contours.size(), 1u);
    EXPECT_EQ(inclined.contours[0].points.size(), 3u);
    EXPECT_EQ(inclined.holes.size(), 1u);
    EXPECT_FALSE(inclined.raw_text.contains(QStringLiteral("E1")));

    // An unreadable quantity is a reader warning, not a refusal.
    QString bad_quantity = header(4);
    bad_quantity.replace(QStringLiteral("\nS355\n2\n"), QStringLiteral("\nS355\nx\n"));
    nc1::Part warned;
    EXPECT_NO_THROW(warned = parse_text(bad_quantity + QStringLiteral("BO\nv 10 10 8\nEN\n")));
    EXPECT_EQ(warned.header.quantity, 0);
    EXPECT_TRUE(warned.warnings.join(QLatin1Char('|')).contains(QStringLiteral("Hlavicka: ")));

    const nc1::Part none = parse_text(QStringLiteral("AK\nv 0 0 0\n"));
    EXPECT_EQ(none.warnings, QStringList{QStringLiteral("Chyba blok ST - nie je to NC1 subor?")});
}

TEST(Nc1InterpreterParse, FileEncodingAndLineEnds) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.nc1"));
    QByteArray bytes = "\xEF\xBB\xBF" + header(3).toUtf8() + "BO\nv 10 10 8\n** \xE8\x9A\xFF\nEN\n";
    bytes.replace("\n", "\r\n");
    bytes.replace("P12\r\n", "P12\r");  // one lone CR
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    const nc1::Part p = parse(path);
    EXPECT_EQ(p.path, path);
    EXPECT_EQ(p.header_lines_added, 1);
    // The missing identification row is the reader's to take as empty: the
    // text keeps its lines, and the hole its line number in the file.
    EXPECT_TRUE(p.raw_text.startsWith(QStringLiteral("ST\nD7\nF2\nP12\nS355\n")));
    ASSERT_EQ(p.holes.size(), 1u);
    EXPECT_EQ(p.holes[0].line_no, 26);
    EXPECT_FALSE(p.raw_text.contains(QLatin1Char('\r')));
    EXPECT_TRUE(p.raw_text.contains(QStringLiteral("** ") + QChar(0xFFFD) + QChar(0xFFFD) + QStringLiteral("\nEN")))
        << "one replacement character per maximal ill-formed sequence";
    EXPECT_EQ(p.holes.size(), 1u);

    EXPECT_THROW(parse(dir.filePath(QStringLiteral("missing.nc1"))), base::IOError);
    EXPECT_THROW(parse(dir.path()), base::IOError);
}

TEST(Nc1InterpreterParse, ReaderAndSettingsAreLinkedIn) {
    const ReaderEntries r = _parser();
    EXPECT_EQ(r.parse_file, &nc1::parse_file);
    EXPECT_EQ(r.parse_text, &nc1::parse_text);
    EXPECT_FALSE(parser_root().isEmpty());
    EXPECT_EQ(parser_root(), parser_root());
}

TEST(Nc1InterpreterParse, RealFilesWithInclinedBlocks) {
    for (const char* rel : {"DSTV.Net/DSTV.Net.Test/Data/RST37-2.nc", "dstv-rust/tests/data/RST37-2.nc"}) {
        SCOPED_TRACE(rel);
        const QString path = testsupport::fixture(QString::fromUtf8(rel));
        if (path.isEmpty()) GTEST_SKIP() << "fixture not available: " << rel;
        const nc1::Part p = parse(path);
        EXPECT_EQ(p.header_lines_added, 0);
        EXPECT_EQ(p.glued_rows, 0);
        // The S1 rows behind B1 count too: every line up to the next real
        // block name is a B row.
        EXPECT_EQ(p.inclined_skipped, std::make_pair(1, 4));
        EXPECT_EQ(p.header.profile_name, QStringLiteral("ZS175*1.5"));
    }
    VELBRANT_REQUIRE_FIXTURE(h5004, "TOPSTEELCAD/test-files/dstv/h5004.nc1");
    EXPECT_EQ(parse(h5004).glued_rows, 0);
}

}  // namespace

}  // namespace nc1_interpreter_text_test
