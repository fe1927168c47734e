#include <gtest/gtest.h>

#include "testsupport/qt_print.hpp"

#include <cmath>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "nc1/parser.hpp"
#include "nc1/parser_detail.hpp"
#include "nc1_test_util.hpp"

namespace number_header_test {

using namespace nc1;

namespace {

using namespace Qt::StringLiterals;

// A figure's point may stand after its digits or before them, as the
// header reads it ("5.", ".5", "50.u"); a point alone is no figure.
TEST(Nc1Number, TokenRule) {
    const struct {
        const char* token;
        std::optional<double> value;
        const char* suffix;
    } cases[] = {
        {"65.00u", 65.0, "u"}, {"020", 20.0, ""},  {"-12,5", {}, ""},    {"7ab", 7.0, "ab"},  {"0l", 0.0, "l"},
        {"-0", -0.0, ""},      {"100", 100.0, ""}, {"1.5sW", 1.5, "sW"}, {"xyz", {}, ""},     {"+5", 5.0, ""},
        {"1e3", {}, ""},       {"12.5.3", {}, ""}, {"", {}, ""},         {"v100.00", {}, ""}, {"-", {}, ""},
        {"5,", {}, ""},        {"1 2", {}, ""},    {".5", 0.5, ""},      {"5.", 5.0, ""},     {"50.u", 50.0, "u"},
        {"-.5", -0.5, ""},     {"+.5", 0.5, ""},   {"0.l", 0.0, "l"},    {".5s", 0.5, "s"},   {".", {}, ""},
        {".u", {}, ""},        {"-.", {}, ""},     {"5..", {}, ""},      {"..5", {}, ""},     {".5.", {}, ""},
        {"5.,", {}, ""},       {"5u1", {}, ""},    {"\xd9\xa3", {}, ""},  // Arabic-Indic three: only ASCII digits count
        {"5\xc3\xa9", {}, ""},                                            // a non-ASCII letter is no suffix
    };
    for (const auto& c : cases) {
        const QString token = base::to_q(c.token);
        const NumToken n = _num(token);
        EXPECT_EQ(n.value, c.value) << c.token;
        EXPECT_EQ(n.suffix.toString(), base::to_q(c.suffix)) << c.token;
    }
    // A value that does not fit a double is no number.
    const QString huge = QString(400, QLatin1Char('9'));
    EXPECT_FALSE(_num(huge).value.has_value());
    EXPECT_FALSE(_num(huge + QStringLiteral(".5u")).value.has_value());
    // A tiny one reads as zero, as Python's float() gives it.
    const QString tiny = QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1");
    EXPECT_EQ(_num(tiny).value, 0.0);
    EXPECT_EQ(_num(QStringLiteral("0.1")).value, 0.1);  // correctly rounded
}

// A header figure is read whole, as Python's float() reads it, or it is
// unreadable: never a part of it (a letter after its digits included).
TEST(Nc1Number, HeaderNumberRule) {
    const struct {
        const char* text;
        double value;
        bool unreadable;
    } cases[] = {
        {"200.00u", 0, true},   {"+300", 300, false},   {"300.", 300, false}, {".5", 0.5, false},
        {"1e3", 1000, false},   {"1_000", 1000, false}, {"", 0, false},       {"   ", 0, false},
        {" 8.50 ", 8.5, false}, {"-45", -45, false},    {"\t7\t", 7, false},  {"12,5", 0, true},
        {"1.000,5", 0, true},   {"12 ,5", 0, true},     {",5", 0, true},      {"abc", 0, true},
        {"61O", 0, true},       {"inf", 0, true},       {"1e400", 0, true},   {"6236:88", 0, true},
    };
    for (const auto& c : cases) {
        bool unreadable = !c.unreadable;
        EXPECT_EQ(_to_float(base::to_q(c.text), 0.0, &unreadable), c.value) << c.text;
        EXPECT_EQ(unreadable, c.unreadable) << c.text;
    }
    EXPECT_EQ(_to_float(u"x"_s, 3.5), 3.5);
    EXPECT_EQ(_to_float(base::to_q(""), -1.0), -1.0);
}

Part header_only(std::initializer_list<nc1test::Row> rows) {
    return parse_text(QStringLiteral("ST\n") + nc1test::header_rows(rows));
}

// The quantity is a whole number of pieces, at least one; anything else is
// named and reads as 0 (never as one piece).
TEST(Nc1Header, QuantityRows) {
    const char* const not_whole = "Hlavicka: pocet kusov %1 nie je kladne cele cislo";
    const char* const missing = "Hlavicka: chyba pocet kusov (riadok 6 je prazdny)";
    const struct {
        const char* row;
        int quantity;
        const char* warning;  // nullptr: none; %1: the row as Python quotes it
    } cases[] = {
        {"1e2", 100, "Hlavicka: cislo s exponentom %1 v riadku 6 (pocet kusov), citane ako 100"},
        {"5.", 5, nullptr},
        {"+7", 7, nullptr},
        {" 4 ", 4, nullptr},
        {"2.0", 2, nullptr},
        {"1_000", 1000, nullptr},
        {"2147483647", 2147483647, nullptr},
        {"", 0, missing},
        {"  ", 0, missing},
        {"0", 0, not_whole},
        {"-3", 0, not_whole},
        {"2.5", 0, not_whole},
        {"2.9", 0, not_whole},
        {".5", 0, not_whole},
        {"3000000000", 0, not_whole},
        {"2147483647.9", 0, not_whole},
        {"  abc", 0, "Hlavicka: nečitatelny pocet kusov '  abc'"},
        {"inf", 0, "Hlavicka: nečitatelny pocet kusov 'inf'"},
        {"nan", 0, "Hlavicka: nečitatelny pocet kusov 'nan'"},
        {"3u", 0, "Hlavicka: nečitatelny pocet kusov '3u'"},
        {"2,5", 0, "Hlavicka: nečitatelny pocet kusov '2,5'"},
        {"1e400", 0, "Hlavicka: nečitatelny pocet kusov '1e400'"},
        {"it's", 0, "Hlavicka: nečitatelny pocet kusov \"it's\""},
        {"a\xe2\x80\x8b", 0, "Hlavicka: nečitatelny pocet kusov 'a\\u200b'"},
    };
    for (const auto& c : cases) {
        const Part p = header_only({{6, c.row}, {8, "I"}, {9, "100"}});
        EXPECT_EQ(p.header.quantity, c.quantity) << c.row;
        const QString row = base::py::strip(base::to_q(c.row));
        const QStringList expected =
            c.warning ? QStringList{base::to_q(c.warning).replace(QStringLiteral("%1"), base::py::repr(row))}
                      : QStringList{};
        // The header is the whole part, so the only other sentence is the
        // missing-operations check.
        QStringList got = p.warnings;
        got.removeAll(QStringLiteral("Subor nema ziadne AK/IK/BO operacie"));
        EXPECT_EQ(got, expected) << c.row;
    }
}

// A size, thickness, radius or weight below zero is kept as stated
// and named with its row: no part has one, and it is no missing figure (a 0
// or an empty row, which says nothing). The painting surface and the end
// angles, whose sign is a cut's lean, are no such figures (the length's
// rows below). A figure written with an exponent is read as float() reads
// it, and named.
TEST(Nc1Header, FiguresBelowZeroAndExponentFormsAreNamed) {
    const char* const below = "Hlavicka: zaporne cislo %1 v riadku %2 (%3): rozmer ani hmotnost nie su zaporne";
    const char* const exponent = "Hlavicka: cislo s exponentom %1 v riadku %2 (%3), citane ako %4";
    const struct {
        int row;
        const char* text;
        double Header::*field;
        double value;
        const char* warning;  // nullptr: none; %1 the text quoted, %2 the row, %3 the field, %4 the value
        const char* name;
    } cases[] = {
        {10, "-200.00", &Header::height, -200, below, "vyska"},
        {11, "-100", &Header::width, -100, below, "sirka"},
        {12, "-8.50", &Header::flange_thickness, -8.5, below, "hrubka pasnice"},
        {13, "-5.6", &Header::web_thickness, -5.6, below, "hrubka stojiny"},
        {14, "-12", &Header::radius, -12, below, "polomer"},
        {15, "-22.4", &Header::weight_per_m, -22.4, below, "hmotnost na meter"},
        {13, "0", &Header::web_thickness, 0, nullptr, ""},
        {13, "-0", &Header::web_thickness, 0, nullptr, ""},
        {13, "", &Header::web_thickness, 0, nullptr, ""},
        {16, "-0.5", &Header::paint_surface, -0.5, nullptr, ""},
        {13, "5.6e0", &Header::web_thickness, 5.6, exponent, "hrubka stojiny"},
        {10, "2E2", &Header::height, 200, exponent, "vyska"},
    };
    for (const auto& c : cases) {
        const Part p = header_only({{8, "I"}, {9, "100"}, {6, "1"}, {c.row, c.text}});
        EXPECT_EQ(p.header.*c.field, c.value) << c.text;
        QStringList expected;
        if (c.warning)
            expected << base::to_q(c.warning)
                            .replace(QStringLiteral("%1"), base::py::repr(base::to_q(c.text)))
                            .replace(QStringLiteral("%2"), QString::number(c.row))
                            .replace(QStringLiteral("%3"), base::to_q(c.name))
                            .replace(QStringLiteral("%4"), base::py::qfmt_g(c.value));
        QStringList got = p.warnings;
        got.removeAll(QStringLiteral("Subor nema ziadne AK/IK/BO operacie"));
        EXPECT_EQ(got, expected) << c.text;
    }
    // The angles: a lean either way.
    EXPECT_EQ(header_only({{8, "I"}, {9, "100"}, {6, "1"}, {17, "-30"}, {20, "-45"}}).warnings,
              QStringList{"Subor nema ziadne AK/IK/BO operacie"});
}

// The length: one figure, or the part's and the stock length apart by a
// comma; a length that reads as one number with thousands marks or a decimal
// comma as well (a point between thousands and a decimal comma, commas
// between thousands, a whole number and one of fewer digits) is named, not
// read as two lengths.
TEST(Nc1Header, LengthRows) {
    const QString zero = QStringLiteral("Hlavicka: dlzka <= 0 (0)");
    const auto unread = [](const char* text, const char* field) {
        return QStringLiteral("Hlavicka: necitatelne cislo '%1' v riadku 9 (%2), citane ako 0")
            .arg(QLatin1String(text), QLatin1String(field));
    };
    const auto below = [](const char* text, const char* field) {
        return QStringLiteral("Hlavicka: zaporne cislo '%1' v riadku 9 (%2): rozmer ani hmotnost nie su zaporne")
            .arg(QLatin1String(text), QLatin1String(field));
    };
    const auto grouped = [](const char* text, const char* why) {
        return QStringLiteral("Hlavicka: necitatelne cislo '%1' v riadku 9 (dlzka), citane ako 0: %2")
            .arg(QLatin1String(text), QLatin1String(why));
    };
    const struct {
        const char* row;
        double length;
        std::optional<double> length2;
        QStringList warnings;
    } cases[] = {
        {"135.50,135.50", 135.5, 135.5, {}},
        {"135.50,", 135.5, {}, {}},
        {"135.50, ", 135.5, {}, {}},
        {"6780", 6780, {}, {}},
        {"300.", 300, {}, {}},
        {"+300", 300, {}, {}},
        {"0.000012", 0.000012, {}, {}},
        {"135.50,x", 135.5, 0.0, {unread("x", "druha dlzka")}},
        {"135.50,20,30",
         135.5,
         20.0,
         {QStringLiteral(
             "Hlavicka: riadok 9 (dlzka) '135.50,20,30' ma 3 hodnoty oddelene ciarkou, citane su prve dve")}},
        {"1.000,5",
         0,
         {},
         {QStringLiteral("Hlavicka: necitatelne cislo '1.000,5' v riadku 9 (dlzka), citane ako 0: "
                         "tisice oddelene bodkou a desatinna ciarka, alebo dve dlzky"),
          zero}},
        // A row that reads as one number with thousands commas or a decimal
        // comma as well as two lengths is neither; the same figure twice,
        // or a stock length at least the part's, is the dual length.
        {"6,000.50", 0, {}, {grouped("6,000.50", "tisice oddelene ciarkou, alebo dve dlzky"), zero}},
        {"1,200.00", 0, {}, {grouped("1,200.00", "tisice oddelene ciarkou, alebo dve dlzky"), zero}},
        {"12,000.00", 0, {}, {grouped("12,000.00", "tisice oddelene ciarkou, alebo dve dlzky"), zero}},
        {"1,000", 0, {}, {grouped("1,000", "tisice oddelene ciarkou, alebo dve dlzky"), zero}},
        {"6000,50", 0, {}, {grouped("6000,50", "desatinna ciarka, alebo dve dlzky"), zero}},
        {"600,5", 0, {}, {grouped("600,5", "desatinna ciarka, alebo dve dlzky"), zero}},
        {"6000,5990", 6000, 5990.0, {}},
        {"135,135", 135, 135.0, {}},
        {"6000,6012", 6000, 6012.0, {}},
        {"6000.50,50", 6000.5, 50.0, {}},
        {"abc", 0, {}, {unread("abc", "dlzka"), zero}},
        {"", 0, {}, {zero}},
        // Below zero: named by its row as well.
        {"-5", -5, {}, {below("-5", "dlzka"), QStringLiteral("Hlavicka: dlzka <= 0 (-5)")}},
        {"-0.5", -0.5, {}, {below("-0.5", "dlzka"), QStringLiteral("Hlavicka: dlzka <= 0 (-0.5)")}},
        {"-1234567", -1234567, {}, {below("-1234567", "dlzka"), QStringLiteral("Hlavicka: dlzka <= 0 (-1.23457e+06)")}},
        {"6000,-6000", 6000, -6000.0, {below("-6000", "druha dlzka")}},
    };
    for (const auto& c : cases) {
        const Part p = header_only({{6, "1"}, {8, "I"}, {9, c.row}});
        EXPECT_EQ(p.header.length, c.length) << c.row;
        EXPECT_EQ(p.header.length2, c.length2) << c.row;
        QStringList got = p.warnings;
        got.removeAll(QStringLiteral("Subor nema ziadne AK/IK/BO operacie"));
        EXPECT_EQ(got, c.warnings) << c.row;
    }
}

TEST(Nc1Header, FieldsByPosition) {
    const Part p =
        header_only({{1, " AUF-1 "}, {2, "ZG-7"},   {3, "1"},       {4, "P12"},     {5, "S355J2"},  {6, "2"},
                     {7, "IPE200"},  {8, " i "},    {9, "1000.00"}, {10, "200.00"}, {11, "100.00"}, {12, "8.50"},
                     {13, "5.60"},   {14, "12.00"}, {15, "22.40"},  {16, "0.768"},  {17, "0.00"},   {18, "15.00"},
                     {19, "-3"},     {20, "+4."},   {21, "T1"},     {23, " T3"},    {24, "T4 "}});
    const Header& h = p.header;
    EXPECT_EQ(h.order, "AUF-1");
    EXPECT_EQ(h.drawing, "ZG-7");
    EXPECT_EQ(h.phase, "1");
    EXPECT_EQ(h.piece, "P12");
    EXPECT_EQ(h.grade, "S355J2");
    EXPECT_EQ(h.quantity, 2);
    EXPECT_EQ(h.profile_name, "IPE200");
    EXPECT_EQ(h.type_code, "I");
    EXPECT_EQ(h.length, 1000.0);
    EXPECT_EQ(h.height, 200.0);
    EXPECT_EQ(h.width, 100.0);
    EXPECT_EQ(h.flange_thickness, 8.5);
    EXPECT_EQ(h.web_thickness, 5.6);
    EXPECT_EQ(h.radius, 12.0);
    EXPECT_EQ(h.weight_per_m, 22.4);
    EXPECT_EQ(h.paint_surface, 0.768);
    EXPECT_EQ(h.angles, (std::array<double, 4>{0, 15, -3, 4}));
    EXPECT_EQ(h.texts, (std::array<QString, 4>{"T1", "", "T3", "T4"}));
    EXPECT_EQ(p.warnings, QStringList{"Subor nema ziadne AK/IK/BO operacie"});
}

TEST(Nc1Header, StartLineAndLines) {
    const QString header = nc1test::header_rows({{6, "1"}, {7, "HEA300"}, {8, "b"}, {9, "500"}});
    const struct {
        const char* name;
        QString text;
        bool has_start;
        const char* inak = nullptr;  // the line that stands for ST written otherwise, as the warning names it
    } cases[] = {
        {"banner and blank before ST", QStringLiteral("Banner\n\nST\n") + header, true},
        {"indented ST with blanks", QStringLiteral("\tST   \n") + header, true},
        {"lower-case st", QStringLiteral("st\n") + header, false, "'st'"},
        {"ST with more", QStringLiteral("ST 1\n") + header, false},
        {"BOM is kept by parse_text", QString(QChar(0xfeff)) + QStringLiteral("ST\n") + header, false, "'\\ufeffST'"},
        {"comment ST", QStringLiteral("** ST\n") + header, false},
        {"CR line ends", QString(QStringLiteral("ST\n") + header).replace(QLatin1Char('\n'), QLatin1Char('\r')), true},
        {"U+2028 line ends", QString(QStringLiteral("ST\n") + header).replace(QLatin1Char('\n'), QChar(0x2028)), true},
    };
    for (const auto& c : cases) {
        const Part p = parse_text(c.text);
        if (c.has_start) {
            EXPECT_EQ(p.header.profile_name, "HEA300") << c.name;
            EXPECT_EQ(p.header.type_code, "B") << c.name;
            EXPECT_EQ(p.header.length, 500.0) << c.name;
            // Text before ST is no part of the part, and is named.
            QStringList want{"Subor nema ziadne AK/IK/BO operacie"};
            if (c.text.startsWith(QLatin1String("Banner")))
                want.prepend(QStringLiteral("riadok 1: text pred blokom ST - necitany 'Banner'"));
            EXPECT_EQ(p.warnings, want) << c.name;
        } else {
            EXPECT_EQ(p.header, Header{}) << c.name;
            QString want = QStringLiteral("Chyba blok ST - nie je to NC1 subor?");
            if (c.inak)
                want += QStringLiteral(" (riadok 1: %1 je blok ST napisany inak - hlavicka ani bloky necitane)")
                            .arg(QString::fromUtf8(c.inak));
            EXPECT_EQ(p.warnings, QStringList{want}) << c.name;
            EXPECT_TRUE(p.contours.empty() && p.holes.empty() && p.raw_blocks.empty()) << c.name;
        }
        EXPECT_EQ(p.raw_text, c.text) << c.name;
        EXPECT_TRUE(p.path.isEmpty());
    }
}

TEST(Nc1Header, CommentsShiftNothingBlankLinesShiftEverything) {
    // Comments stand anywhere, also indented; a blank line is a row.
    const QString with_comments = QStringLiteral("ST\n** c\nA1\n   ** indented\n\n\n\nS355\n1\nIPE100\nI\n200\n");
    Part p = parse_text(with_comments);
    EXPECT_EQ(p.header.order, "A1");
    EXPECT_EQ(p.header.grade, "S355");
    EXPECT_EQ(p.header.profile_name, "IPE100");
    EXPECT_EQ(p.header.type_code, "I");
    EXPECT_EQ(p.header.length, 200.0);

    const QString shifted = QStringLiteral("ST\nA1\n\n\n\n\nS355\n1\nIPE100\nI\n200\n");
    p = parse_text(shifted);
    EXPECT_EQ(p.header.grade, "");
    EXPECT_EQ(p.header.quantity, 0);  // "S355" as quantity
    EXPECT_EQ(p.header.profile_name, "1");
    EXPECT_EQ(p.header.type_code, "IPE100");
    EXPECT_EQ(p.warnings.first(), u"Hlavicka: nečitatelny pocet kusov 'S355'"_s);

    // Two asterisks later in a line make no comment.
    p = parse_text(QStringLiteral("ST\nA**1\n"));
    EXPECT_EQ(p.header.order, "A**1");
}

TEST(Nc1Header, ShortTextGivesEmptyRowsAndOrderedWarnings) {
    const Part p = parse_text(QStringLiteral("ST\nA\nB\nC\nD\nE\n"));
    EXPECT_EQ(p.header.grade, "E");
    EXPECT_EQ(p.header.quantity, 0);
    EXPECT_EQ(p.warnings,
              (QStringList{"Hlavicka: chyba pocet kusov (riadok 6 je prazdny)", "Hlavicka: prazdny kod typu profilu",
                           "Hlavicka: dlzka <= 0 (0)", "Subor nema ziadne AK/IK/BO operacie"}));
}

TEST(Nc1Header, FormFeedInAHeaderRowSplitsIt) {
    const QString text = QStringLiteral("ST\nA1\nZ\f2\n\nP1\nS235\n1\nFL10\nB\n100\n10\n");
    const Part p = parse_text(text);
    // The form feed made "2" the phase and shifted every later field.
    EXPECT_EQ(p.header.drawing, "Z");
    EXPECT_EQ(p.header.phase, "2");
    EXPECT_EQ(p.header.piece, "");
    EXPECT_EQ(p.header.grade, "P1");
}

TEST(Nc1Header, ABlockHeadAmongTheTextRowsEndsTheHeader) {
    // Twenty fields, one blank text row, then the web's AK: the block is
    // read whole (none of its rows taken for header text).
    QString text = QStringLiteral("ST\n1\nG2\n602\nG2\nS355\n1\nHI800\nI\n650\n800\n450\n30\n16\n11.2\n");
    for (int k = 0; k < 6; ++k) text += QStringLiteral("0\n");
    text += QStringLiteral("\nAK\nv 0.00s 14.00 0.00\n14.00 0.00 0.00\n650.00 0.00 0.00\n650.00 800.00 0.00\n"
                           "0.00 800.00 0.00\n0.00 14.00 0.00\nEN\n");
    const Part p = parse_text(text);
    EXPECT_EQ(p.header.type_code, "I");
    EXPECT_EQ(p.header.length, 650.0);
    EXPECT_EQ(p.header.texts, (std::array<QString, 4>{}));
    ASSERT_EQ(p.contours.size(), 1u);
    EXPECT_EQ(p.contours[0].face, "v");
    EXPECT_EQ(p.contours[0].points.size(), 6u);
    // The fast header scan reads the same header.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QDir(dir.path()).filePath("short.nc1");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    EXPECT_EQ(scan_header(path), p.header);
    // A block head in the fields before the text rows stays a field.
    const Part q = parse_text(QStringLiteral("ST\nAK\n"));
    EXPECT_EQ(q.header.order, "AK");
}

// The free text rows 21 to 24 are the part's texts by their row numbers,
// whatever they read: a mark "KO", "EN" or "ST" is a text, not a head, and
// the blocks after the header are read whole. A head whose block follows it
// (a row of the block, or the end of the text) ends a header without its
// text rows, as before.
TEST(Nc1Header, TextRowsThatReadAsBlockHeadsAreTexts) {
    const QString fields = QStringLiteral(
        "ST\nZ1\nV1\nF1\nP3\nS355\n1\nPL12\nB\n400\n250\n12\n12\n12\n0\n23.55\n"
        "0\n0\n0\n0\n0\n");
    const QString blocks = QStringLiteral(
        "AK\nv 0 0 0\nv 400 0 0\nv 400 250 0\nv 0 250 0\nv 0 0 0\n"
        "BO\nv 100 60 22\nv 200 125 22\nv 300 190 22\nEN\n");
    const struct {
        const char* what;
        QString rows;  // the rows after the twenty fields
        std::array<QString, 4> texts;
        size_t holes;
    } cases[] = {
        {"KO EN ST KO", QStringLiteral("KO\nEN\nST\nKO\n") + blocks, {"KO", "EN", "ST", "KO"}, 3},
        {"EN then texts", QStringLiteral("EN\n-\n-\n-\n") + blocks, {"EN", "-", "-", "-"}, 3},
        {"ST alone", QStringLiteral("ST\n\n\n\n") + blocks, {"ST", "", "", ""}, 3},
        {"KO before the blocks", QStringLiteral("A\nB\nC\nKO\n") + blocks, {"A", "B", "C", "KO"}, 3},
        {"KO, then the blocks", QStringLiteral("KO\n") + blocks, {"KO", "", "", ""}, 3},
        // Heads their block follows: the header has no text rows.
        {"a marking block", QStringLiteral("KO\nv 50 200 0 0\n") + blocks, {}, 3},
        {"the end", QStringLiteral("EN\n"), {}, 0},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString text = fields + c.rows;
        const Part p = parse_text(text);
        EXPECT_EQ(p.header.type_code, "B");
        EXPECT_EQ(p.header.piece, "P3");
        EXPECT_EQ(p.header.texts, c.texts);
        EXPECT_EQ(p.holes.size(), c.holes);
        EXPECT_EQ(p.contours.size(), c.holes ? 1u : 0u);
        if (c.holes) EXPECT_TRUE(p.warnings.isEmpty()) << p.warnings.join("\n").toStdString();
        // The fast header scan reads the same header.
        const QString path = QDir(dir.path()).filePath(QString::fromLatin1(c.what).replace(' ', '_') + ".nc1");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        f.close();
        EXPECT_EQ(scan_header(path), p.header);
    }
}

}  // namespace

}  // namespace number_header_test
