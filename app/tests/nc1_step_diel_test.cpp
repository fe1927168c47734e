// The NC1-to-STEP program as a user runs it on parts the test writes, each
// held against the file's own figures by a hand calculation: countersunk
// holes are holes through with their cone, from either face, alone or over
// the hole of their own row; the header's figures are read whole or named;
// hole rows behind a block line written otherwise are named by their
// lines; a part without a piece mark is named after its file.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <string_view>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include "app/tests/nc1_generovane.hpp"
#include "base/csv.hpp"
#include "base/files.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/timing.hpp"

namespace nc1_step_diel_test {

namespace {

constexpr double PI = std::numbers::pi;

// A plate of 500 x 200 x 10 (1,000,000 mm3 whole) with these header rows
// changed (1-based row after ST -> text) and these BO rows.
QByteArray plate(const std::map<int, QByteArray>& rows, const QByteArray& bo = {}) {
    std::map<int, QByteArray> r{{1, "Z1"},     {2, "V1"},     {3, "F1"},     {4, "P1"},     {5, "S235JR"},
                                {6, "1"},      {7, "PL10"},   {8, "B"},      {9, "500.00"}, {10, "200.00"},
                                {11, "10.00"}, {12, "10.00"}, {13, "10.00"}, {14, "0.00"},  {15, "78.50"},
                                {16, "0.00"},  {17, "0.00"},  {18, "0.00"},  {19, "0.00"},  {20, "0.00"},
                                {21, "-"},     {22, "-"},     {23, "-"},     {24, "-"}};
    for (const auto& [k, v] : rows) r[k] = v;
    QByteArray t = "ST\n";
    for (const auto& [k, v] : r) t += "  " + v + "\n";
    t += "AK\n  v 0.00 0.00 0.00\n  v 500.00 0.00 0.00\n  v 500.00 200.00 0.00\n  v 0.00 200.00 0.00\n"
         "  v 0.00 0.00 0.00\n";
    if (!bo.isEmpty()) t += "BO\n" + bo;
    return t + "EN\n";
}

struct Beh {
    int code = -1;
    QString said;
    base::csv::DictRow row;
};

// nc1_step on one file the test writes; its report's one row.
Beh convert(QTemporaryDir& d, const QString& name, const QByteArray& text) {
    const QString nc1 = d.filePath(name);
    base::atomic_write(nc1, text);
    const QString out = d.filePath("out_" + name);
    const testsupport::MeasuredRun r = testsupport::run_measured(
        NC1_STEP_EXE, {"-o", QFile::encodeName(out).toStdString(), "--no-png", QFile::encodeName(nc1).toStdString()},
        QFile::encodeName(d.filePath("stdout.txt")).toStdString(),
        QFile::encodeName(d.filePath("stderr.txt")).toStdString());
    Beh run;
    run.code = r.code;
    run.said = QString::fromUtf8(base::read_bytes(d.filePath("stdout.txt"))) +
               QString::fromUtf8(base::read_bytes(d.filePath("stderr.txt")));
    const base::csv::DictTable t = base::csv::read_dicts(QString::fromUtf8(base::read_bytes(out + "/report.csv")));
    if (t.rows.size() == 1) run.row = t.rows[0];
    return run;
}

// nc1_step on a folder of files the test writes, in one run; the report's
// rows by file name.
struct RunOver {
    int code = -1;
    QString said;
    std::map<QString, base::csv::DictRow> rows;
    const base::csv::DictRow& row(const QString& name) const {
        static const base::csv::DictRow none;
        const auto it = rows.find(name);
        EXPECT_TRUE(it != rows.end()) << "no row of " << name.toStdString();
        return it == rows.end() ? none : it->second;
    }
};
RunOver convert_all(QTemporaryDir& d, const QString& folder, const std::vector<nc1_generovane::Diel>& files) {
    const QString in = d.filePath(folder);
    QDir().mkpath(in);
    for (const nc1_generovane::Diel& f : files) base::atomic_write(in + u'/' + f.meno, f.text);
    const QString out = d.filePath("out_" + folder);
    const testsupport::MeasuredRun r = testsupport::run_measured(
        NC1_STEP_EXE, {"-o", QFile::encodeName(out).toStdString(), "--no-png", QFile::encodeName(in).toStdString()},
        QFile::encodeName(d.filePath(folder + ".stdout")).toStdString(),
        QFile::encodeName(d.filePath(folder + ".stderr")).toStdString());
    RunOver run;
    run.code = r.code;
    run.said = QString::fromUtf8(base::read_bytes(d.filePath(folder + ".stderr")));
    const base::csv::DictTable t = base::csv::read_dicts(QString::fromUtf8(base::read_bytes(out + "/report.csv")));
    for (const base::csv::DictRow& row : t.rows) run.rows[QFileInfo(row.value("file")).fileName()] = row;
    return run;
}

// The frustum of a cone between the radii a and b over the height h.
double frustum(double a, double b, double h) { return PI * h / 3 * (a * a + a * b + b * b); }

// A countersunk hole (the row's diameter is the cone's on the surface, as
// the NC1 writers write it) goes through the plate: alone, its cone is
// followed by a bore as wide as the cone's end; over the hole of its own
// row, that hole is its bore. From the back face the same. A cone that
// closes before its depth goes through nothing, and the witness says so.
TEST(Nc1StepProgram, CountersinksAreHolesThrough) {
    QTemporaryDir d;
    const double whole = 500.0 * 200.0 * 10.0;
    // A cone deeper than the plate runs out of its far side: cut as far as
    // the plate goes, and named, since that is not the countersink the row
    // states.
    const struct {
        const char* name;
        QByteArray bo;
        double volume;
        const char* note;  // what makes the part not complete; nullptr none
    } cases[] = {
        {"alone", "  v 100.00o 100.00s 18.00 5.00\n", whole - frustum(9, 4, 5) - PI * 4 * 4 * 5, nullptr},
        {"back", "  h 100.00o 100.00s 18.00 5.00\n", whole - frustum(9, 4, 5) - PI * 4 * 4 * 5, nullptr},
        {"over its hole", "  v 100.00o 100.00s 28.00 5.00\n  v 100.00o 100.00 18.00\n",
         whole - frustum(14, 9, 5) - PI * 9 * 9 * 5, nullptr},
        {"as deep as the plate", "  v 100.00o 100.00s 30.00 10.00\n", whole - frustum(15, 5, 10), nullptr},
        {"deeper than the plate", "  v 100.00o 100.00s 30.00 12.00\n", whole - frustum(15, 5, 10),
         "WARN: countersink on v x=100 y=100 d=30 states the countersink depth 12, deeper than the wall 10: the cone "
         "runs out of the far side"},
        {"closing", "  v 100.00o 100.00s 6.00 8.00\n", whole - PI * 3 * 3 * 3 / 3,
         "do not go through the solid: v x=100 y=100 d=6 (countersink)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Beh r =
            convert(d, QStringLiteral("%1.nc1").arg(QString::fromLatin1(c.name).replace(' ', '_')), plate({}, c.bo));
        EXPECT_EQ(r.code, c.note ? 1 : 0) << r.said.toStdString();
        EXPECT_EQ(r.row.value("ok"), "True");
        EXPECT_EQ(r.row.value("complete"), c.note ? "False" : "True") << r.row.value("warnings").toStdString();
        EXPECT_NEAR(r.row.value("volume_mm3").toDouble(), c.volume, 0.5);
        if (c.note)
            EXPECT_TRUE(r.row.value("warnings").contains(QString::fromUtf8(c.note)))
                << r.row.value("warnings").toStdString();
    }
}

// A figure of the header is read whole or named: "300." and "+300" are the
// length 300; "1.000,5" is no length (neither 1000.5 nor the lengths 1 and
// 5), nor are "1,000.50" and "500,50", and the part is refused naming them,
// as it is for a thickness below zero;
// "500,500" and "500.00,6000.00" are the length and the stock length; a count of pieces that is none
// (0, -3, blank, 2.5) is a note, never one piece. A plate whose profile name
// states another thickness than its fields (PL15 over a plate 10 thick) is
// two plates, and incomplete; a name that also states the plate's width and
// length is no other thickness.
TEST(Nc1StepProgram, HeaderFiguresAreReadWholeOrNamed) {
    QTemporaryDir d;
    const struct {
        const char* name;
        std::map<int, QByteArray> rows;
        int code;
        const char* note;  // a note or error the row holds; nullptr none
        double volume;     // 0: not built
    } cases[] = {
        {"point", {{9, "500."}}, 0, nullptr, 1e6},
        {"plus", {{9, "+500"}}, 0, nullptr, 1e6},
        {"grouped",
         {{9, "1.000,5"}},
         1,
         "header without dimensions (L=0 h=200 b=10): Hlavicka: necitatelne cislo "
         "'1.000,5' v riadku 9 (dlzka)",
         0},
        {"thousands comma",
         {{9, "1,000.50"}},
         1,
         "Hlavicka: necitatelne cislo '1,000.50' v riadku 9 (dlzka), citane ako 0: tisice oddelene ciarkou",
         0},
        {"decimal comma",
         {{9, "500,50"}},
         1,
         "Hlavicka: necitatelne cislo '500,50' v riadku 9 (dlzka), citane ako 0: desatinna ciarka",
         0},
        {"dual", {{9, "500,500"}}, 0, nullptr, 1e6},
        {"stock", {{9, "500.00,6000.00"}}, 0, nullptr, 1e6},
        {"height", {{10, "200,0"}}, 1, "Hlavicka: necitatelne cislo '200,0' v riadku 10 (vyska)", 0},
        {"negative thickness",
         {{11, "-10"}},
         1,
         "header without dimensions (L=500 h=200 b=0): the header states a negative width -10",
         0},
        {"zero", {{6, "0"}}, 0, "NOTE: parser: Hlavicka: pocet kusov '0' nie je kladne cele cislo", 1e6},
        {"negative", {{6, "-3"}}, 0, "NOTE: parser: Hlavicka: pocet kusov '-3' nie je kladne cele cislo", 1e6},
        {"blank", {{6, ""}}, 0, "NOTE: parser: Hlavicka: chyba pocet kusov (riadok 6 je prazdny)", 1e6},
        {"half", {{6, "2.5"}}, 0, "NOTE: parser: Hlavicka: pocet kusov '2.5' nie je kladne cele cislo", 1e6},
        {"name with the plate's width and length", {{7, "PL 10x200x500"}}, 0, nullptr, 1e6},
        {"name with the width first", {{7, "BL 200*10"}}, 0, nullptr, 1e6},
        {"name of another thickness",
         {{7, "PL15"}},
         1,
         "WARN: witness: the profile name 'PL15' states a plate 15 mm thick, the header's fields one 10 mm thick",
         1e6},
        {"name of another thickness, the fields' thickness from the web field",
         {{7, "PL15"}, {11, "0.00"}},
         1,
         "WARN: witness: the profile name 'PL15' states a plate 15 mm thick, the header's fields one 10 mm thick",
         1e6},
        // The name's width against the plate's (it passed unheld).
        {"name of its width", {{7, "PL10x200"}}, 0, nullptr, 1e6},
        {"name of another width",
         {{7, "PL10x300"}},
         1,
         "WARN: witness: the profile name 'PL10x300' states a plate 300 mm wide, the header's fields one 200 mm wide "
         "and 500 mm long",
         1e6},
        {"name of another thickness in inches",
         {{7, "PL3/8\""}},
         1,
         "WARN: witness: the profile name 'PL3/8\"' states a plate 9.525 mm thick, the header's fields one 10 mm thick",
         1e6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Beh r = convert(d, QString::fromLatin1(c.name) + ".nc1", plate(c.rows));
        EXPECT_EQ(r.code, c.code) << r.said.toStdString();
        const QString all = r.row.value("warnings") + " | " + r.row.value("error");
        if (c.note) EXPECT_TRUE(all.contains(QString::fromUtf8(c.note))) << all.toStdString();
        if (c.volume > 0) EXPECT_NEAR(r.row.value("volume_mm3").toDouble(), c.volume, 0.5);
    }
}

// A header short of one row through the program: without its phase row (an
// identification row) it is mended and the part keeps its mark, grade and
// count; without its grade row or its quantity row the rows would shift
// into the wrong fields (the mark read as the grade, the phase as the
// mark), and the part is refused naming the header's rows, no solid
// written.
TEST(Nc1StepProgram, AHeaderShortOfARowIsMendedOnlyWhereItsRowsReadSo) {
    QTemporaryDir d;
    const struct {
        const char* name;
        QByteArray drop;    // the header row taken out, with the line end before it
        const char* error;  // nullptr: mended
    } cases[] = {
        {"phase", "\n  F1", nullptr},
        {"grade", "\n  S235JR",
         "Hlavicka: the header is 1 line(s) short (its type code 'B' stands on header line 7, the DSTV layout's "
         "line 8); read as short of identification lines, its grade would be 'P1' (no steel grade) and its quantity "
         "'1', so which line is missing cannot be told (header lines 1 to 7: 'Z1', 'V1', 'F1', 'P1', '1', 'PL10', "
         "'B')"},
        {"quantity", "\n  1",
         "its grade would be 'P1' (no steel grade) and its quantity 'S235JR' (no count of pieces), so which line is "
         "missing cannot be told (header lines 1 to 7: 'Z1', 'V1', 'F1', 'P1', 'S235JR', 'PL10', 'B')"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = plate({});
        const qsizetype at = text.indexOf(c.drop + "\n");
        ASSERT_GT(at, 0);
        text.remove(at, c.drop.size());
        const Beh r = convert(d, QString::fromLatin1(c.name) + ".nc1", text);
        if (!c.error) {
            EXPECT_EQ(r.code, 0) << r.said.toStdString();
            EXPECT_EQ(r.row.value("name"), "P1");
            EXPECT_EQ(r.row.value("complete"), "True") << r.row.value("warnings").toStdString();
            EXPECT_TRUE(r.row.value("warnings").contains("NOTE: the header has 1 identification line(s) fewer"))
                << r.row.value("warnings").toStdString();
            EXPECT_NEAR(r.row.value("volume_mm3").toDouble(), 1e6, 0.5);
            continue;
        }
        EXPECT_EQ(r.code, 1) << r.said.toStdString();
        EXPECT_EQ(r.row.value("ok"), "False");
        EXPECT_TRUE(r.row.value("error").contains(QString::fromUtf8(c.error))) << r.row.value("error").toStdString();
        EXPECT_TRUE(QDir(d.filePath("out_" + QString::fromLatin1(c.name) + ".nc1")).entryList({"*.step"}).isEmpty());
    }
}

// A run that names `named` among its warnings and leaves the part
// INCOMPLETE (exit 1), or, without it, builds it complete to `volume`.
void named_or_built(const Beh& r, const char* named, double volume) {
    EXPECT_EQ(r.code, named ? 1 : 0) << r.said.toStdString();
    EXPECT_EQ(r.row.value("complete"), named ? "False" : "True") << r.row.value("warnings").toStdString();
    if (named)
        EXPECT_TRUE(r.row.value("warnings").contains(QString::fromUtf8(named)))
            << r.row.value("warnings").toStdString();
    else
        EXPECT_NEAR(r.row.value("volume_mm3").toDouble(), volume, 0.5);
}

// A hole row's figures are read whole: a letter DSTV does not write after a
// figure ("20x", x "150.00q", a depth "4x") names the row and leaves the
// part incomplete, never a 20 mm hole through; so does the slot mark on the
// depth with no slot values behind it (a slot whose length the row does
// not state), and a depth below zero. The known letters (the edge of x, a
// thread on y) build the hole, the slot mark with its values the slot, a
// depth the blind hole.
TEST(Nc1StepProgram, HoleFiguresWithUnknownLettersAreNamed) {
    QTemporaryDir d;
    const double whole = 500.0 * 200.0 * 10.0, bore = PI * 10 * 10 * 10;
    const double slot60 = bore + 20.0 * 60.0 * 10.0;  // its two half circles 60 apart
    const struct {
        const char* name;
        QByteArray bo;
        const char* named;  // nullptr: the hole is built
        double removed = 0;
    } cases[] = {
        {"known", "  v 150.00o 50.00g 20.00\n", nullptr, bore},
        {"diameter", "  v 150.00 50.00 20x\n", "(nezname pismena za cislom: '20x')"},
        {"diameter q", "  v 150.00 50.00 20.00q\n", "(nezname pismena za cislom: '20.00q')"},
        {"x", "  v 150.00q 50.00 20.00\n", "(nezname pismena za cislom: '150.00q')"},
        {"depth", "  v 150.00 50.00 20.00 4x\n", "(nezname pismena za cislom: '4x')"},
        {"slot mark without its values", "  v 150.00s 50.00 20.00 0.00l\n",
         "BO riadok so znackou drazky 'l' bez dlzky drazky ['150.00s', '50.00', '20.00', '0.00l']"},
        {"slot mark with its values", "  v 150.00s 50.00 20.00 0.00l 60.00 0.00 0.00\n", nullptr, slot60},
        {"depth below zero", "  v 150.00 50.00 20.00 -5.00\n",
         "WARN: hole on v x=150 y=50 d=20 states the depth -5, below zero: cut through"},
        // A depth is a blind hole the row states whole: cut that deep from
        // the face it is written on, the part complete.
        {"blind from v", "  v 150.00 50.00 20.00 4.00\n", nullptr, PI * 10 * 10 * 4},
        {"blind from h", "  h 150.00 50.00 20.00 6.00\n", nullptr, PI * 10 * 10 * 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Beh r =
            convert(d, QStringLiteral("bo_%1.nc1").arg(QString::fromLatin1(c.name).replace(' ', '_')), plate({}, c.bo));
        named_or_built(r, c.named, whole - c.removed);
    }
}

// The plate 400 x 250 x 12 (1,200,000 mm3 whole) with these outline rows and
// these blocks after them.
QByteArray plate400(const QByteArray& ak, const QByteArray& blocks) {
    QByteArray t = "ST\n";
    for (const char* r :
         {"Z1",    "V1",   "F1",    "P1",   "S355J2", "1",    "PL12", "B",    "400.00", "250.00", "12.00", "12.00",
          "12.00", "0.00", "94.20", "0.00", "0.00",   "0.00", "0.00", "0.00", "-",      "-",      "-",     "-"})
        t += QByteArray("  ") + r + "\n";
    return t + "AK\n" + ak + blocks + "EN\n";
}
// An IPE 200 1000 long of these flange and web thicknesses and root radius,
// these blocks after its header.
QByteArray ipe200(const QByteArray& blocks, const char* tf = "8.50", const char* tw = "5.60", const char* r = "12.00") {
    QByteArray t = "ST\n";
    for (const char* row :
         {"Z1", "V1", "F1",    "I1",    "S235JR", "1", "IPE200", "I", "1000.00", "200.00", "100.00", tf,
          tw,   r,    "22.40", "1.000", "0",      "0", "0",      "0", "-",       "-",      "-",      "-"})
        t += QByteArray("  ") + row + "\n";
    return t + blocks + "EN\n";
}
const QByteArray kAk400 =
    "  v 0.00 0.00 0.00\n  v 400.00 0.00 0.00\n  v 400.00 250.00 0.00\n  v 0.00 250.00 0.00\n"
    "  v 0.00 0.00 0.00\n";

// A figure of a block row with its point after the digits or before them
// ("50.", ".5", "50.u", as fixed-field writers put them and as the header
// reads them) is that figure, in every block: the holes, a slot, the outline
// and a cut-out are cut as written, to the hand volume. A point alone is no
// figure: its row is named and the part is INCOMPLETE.
TEST(Nc1StepProgram, FiguresWithAPointBeforeOrAfterTheirDigitsAreRead) {
    QTemporaryDir d;
    const double whole = 400.0 * 250.0 * 12.0, bore = PI * 11 * 11 * 12;
    const struct {
        const char* name;
        QByteArray ak, blocks;
        const char* named;  // nullptr: complete
        double volume = 0;
    } cases[] = {
        {"holes", kAk400, "BO\n  v 50.u 50. 22.\n  v 200.u 125. 22.\n  v 350.u 200. 22.\n", nullptr, 1186315.2},
        {"holes without the edge letter", kAk400, "BO\n  v 50. 50. 22.\n  v 200. 125. 22.\n  v 350. 200. 22.\n",
         nullptr, whole - 3 * bore},
        {"a point before the digits", kAk400, "BO\n  v 100.00 125.00 22.00 .5\n", nullptr, whole - PI * 11 * 11 * 0.5},
        {"slot", kAk400, "BO\n  v 100.u 60. 22. 0.l 60. 0. 0.\n", nullptr, whole - bore - 22.0 * 60.0 * 12.0},
        {"outline and cut-out", "  v 0. 0. 0.\n  v 400. 0. 0.\n  v 400. 250. 0.\n  v 0. 250. 0.\n  v 0. 0. 0.\n",
         "IK\n  v 150. 100. 0.\n  v 250. 100. 0.\n  v 250. 150. 0.\n  v 150. 150. 0.\n  v 150. 100. 0.\n", nullptr,
         whole - 100.0 * 50.0 * 12.0},
        {"a point alone", kAk400, "BO\n  v 100.00 125.00 .\n  v 200.00 125.00 22.00\n",
         "unreadable input row(s) dropped by the parser (1 hole (BO) row; lines 33;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Beh r = convert(d, QStringLiteral("pt_%1.nc1").arg(QString::fromLatin1(c.name).replace(' ', '_')),
                              plate400(c.ak, c.blocks));
        named_or_built(r, c.named, c.volume);
    }
}

// A round tube 168.3 x 8 1000 long, its header alone, these blocks after.
QByteArray chs168(const QByteArray& blocks) {
    QByteArray t = "ST\n";
    for (const char* r :
         {"Z1",   "V1",   "F1",    "R1", "S355J2", "1", "CHS168.3x8", "RO", "1000.00", "168.30", "168.30", "8.00",
          "8.00", "0.00", "31.60", "0",  "0",      "0", "0",          "0",  "-",       "-",      "-",      "-"})
        t += QByteArray("  ") + r + "\n";
    return t + blocks + "EN\n";
}

// An inner contour lies inside the outer contour of its face: one that
// reaches past it (across the plate's edge, wholly off the plate, across a
// notch of the outline, off a flange of an IPE, past a tube's end) is cut as
// far as the material goes, which is no cut-out the file states: it is named
// by its line with how far it reaches, and the part is INCOMPLETE. One
// inside is cut to the hand volume.
TEST(Nc1StepProgram, AnInnerContourReachingPastTheOuterContourIsNamed) {
    QTemporaryDir d;
    const auto ik = [](double x0, double x1, double y0, double y1, const char* f = "v") {
        QByteArray t = "IK\n";
        const double xs[] = {x0, x1, x1, x0, x0}, ys[] = {y0, y0, y1, y1, y0};
        for (int i = 0; i < 5; ++i)
            t += QByteArray("  ") + f + " " + QByteArray::number(xs[i], 'f', 2) + " " +
                 QByteArray::number(ys[i], 'f', 2) + " 0.00\n";
        return t;
    };
    // An IPE 200 1000 long, its web and flanges' outlines, these blocks after.
    const auto ipe = [](const QByteArray& blocks) {
        QByteArray t;
        for (const char* f : {"v", "o", "u"}) {
            const QByteArray w = QByteArray(f) == "v" ? "200.00" : "100.00";
            t += QByteArray("AK\n  ") + f + " 0.00 0.00 0.00\n  " + f + " 1000.00 0.00 0.00\n  " + f + " 1000.00 " + w +
                 " 0.00\n  " + f + " 0.00 " + w + " 0.00\n  " + f + " 0.00 0.00 0.00\n";
        }
        return ipe200(t + blocks);
    };
    const auto tube = chs168;
    const QByteArray notched =
        "  v 0.00 0.00 0.00\n  v 400.00 0.00 0.00\n  v 400.00 250.00 0.00\n"
        "  v 220.00 250.00 0.00\n  v 220.00 120.00 0.00\n  v 180.00 120.00 0.00\n"
        "  v 180.00 250.00 0.00\n  v 0.00 250.00 0.00\n  v 0.00 0.00 0.00\n";
    const struct {
        const char* name;
        QByteArray text;
        const char* named;  // nullptr: complete
        double volume = 0;
    } cases[] = {
        {"inside", plate400(kAk400, ik(150, 300, 100, 160)), nullptr, 1200000.0 - 150.0 * 60.0 * 12.0},
        {"across the edge", plate400(kAk400, ik(350, 500, 100, 160)),
         "WARN: inner contour (IK) of face v at line 33 crosses the outer contour of the face (it reaches 100.00 mm "
         "past it)"},
        {"off the plate", plate400(kAk400, ik(450, 500, 100, 160)),
         "WARN: inner contour (IK) of face v at line 33 lies outside the outer contour of the face (it reaches 100.00 "
         "mm past it): it cuts nothing of the part"},
        {"across a notch of the outline", plate400(notched, ik(150, 250, 100, 150)),
         "WARN: inner contour (IK) of face v at line 37 crosses the outer contour of the face (it reaches 20.00 mm "
         "past it)"},
        {"past a tube's end", tube(ik(950, 1050, 100, 150)),
         "WARN: inner contour (IK) of face v at line 27 crosses the tube's length 0..1000 (it reaches 50.00 mm past "
         "it)"},
        {"across a tube's circumference", tube(ik(400, 500, 500, 560)),
         "WARN: inner contour (IK) of face v at line 27 crosses the tube's face, its circumference 0..528.7 on the "
         "development (it reaches 31.27 mm past it)"},
        {"off a flange", ipe(ik(400, 500, 70, 130, "o")),
         "WARN: inner contour (IK) of face o at line 45 crosses the outer contour of the face (it reaches 30.00 mm "
         "past it)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Beh r =
            convert(d, QStringLiteral("ik_%1.nc1").arg(QString::fromLatin1(c.name).replace(' ', '_')), c.text);
        named_or_built(r, c.named, c.volume);
    }
}

// A table row whose published weight its own area does not weigh (the
// AISC tables' nominal weights: C3X3.5 5.2 kg/m over 7.03 cm2, which
// weigh 5.52; M3X2.9 4.3 over 5.90, 4.63) is built as its figures give it,
// the row's area over the length, whichever of the two weights the header
// writes, by its name or its metric alias; its section is held against the
// row's published weight as every section is, and 6.1 % or 7.7 % heavier is
// no complete part: INCOMPLETE, exit 1, the record naming the table row with
// both its weights. A header weight that is neither (C3X4.1's 6.1 over
// C3X3.5, a 4.6 under it) names the part too.
TEST(Nc1StepProgram, ARowWhoseAreaWeighsAnotherWeightIsNamedWithBoth) {
    QTemporaryDir d;
    // A section 1000 long, its header alone.
    const auto section = [](const char* name, const char* code, const char* figures, const char* kgm) {
        QByteArray t = "ST\n";
        for (const char* r : {"Z1", "V1", "F1", "S1", "S355J2", "1", name, code, "1000.00"})
            t += QByteArray("  ") + r + "\n";
        for (const QByteArray& f : QByteArray(figures).split(' ')) t += "  " + f + "\n";
        t += QByteArray("  ") + kgm + "\n";
        for (int i = 0; i < 5; ++i) t += "  0.000\n";
        return t + "  -\n  -\n  -\n  -\nEN\n";
    };
    const char* c3 = "76.20 34.80 6.93 3.35 10.60";  // h b tf tw r
    const char* m3 = "76.20 57.20 3.30 2.29 9.40";
    const char* c3_row = "the table row C3X3.5 states 5.2 kg/m over an area of 7.03 cm2, which weighs 5.52 kg/m";
    const char* m3_row = "the table row M3X2.9 states 4.3 kg/m over an area of 5.9 cm2, which weighs 4.63 kg/m";
    const struct {
        const char* name;
        const char* code;
        const char* figures;
        const char* kgm;
        double area_cm2;  // 0: a weight of neither
        const char* row;
    } cases[] = {
        {"C3X3.5", "U", c3, "5.20", 7.03, c3_row},  {"C3X3.5", "U", c3, "5.52", 7.03, c3_row},
        {"c3x3.5", "U", c3, "5.2", 7.03, c3_row},   {"C75X5.2", "U", c3, "5.2", 7.03, c3_row},
        {"M3X2.9", "I", m3, "4.30", 5.90, m3_row},  {"M3X2.9", "I", m3, "4.63", 5.90, m3_row},
        {"M100X4.3", "I", m3, "4.3", 5.90, m3_row}, {"C3X3.5", "U", c3, "6.10", 0, nullptr},
        {"C3X3.5", "U", c3, "4.60", 0, nullptr},    {"M3X2.9", "I", m3, "5.10", 0, nullptr},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.kgm);
        const Beh r = convert(d, QStringLiteral("nominal_%1.nc1").arg(++k), section(c.name, c.code, c.figures, c.kgm));
        const QString warnings = r.row.value("warnings");
        EXPECT_EQ(r.code, 1) << r.said.toStdString();
        EXPECT_EQ(r.row.value("complete"), "False") << warnings.toStdString();
        EXPECT_TRUE(warnings.contains(QStringLiteral("WARN: "))) << warnings.toStdString();
        if (c.area_cm2 > 0) {
            EXPECT_NEAR(r.row.value("volume_mm3").toDouble(), c.area_cm2 * 100 * 1000, 0.005 * c.area_cm2 * 100 * 1000);
            EXPECT_TRUE(warnings.contains(QLatin1String(c.row), Qt::CaseInsensitive)) << warnings.toStdString();
        }
    }
}

// A hollow section's solid holds the steel of its corners: hot-finished
// (EN 10210-2, an outer corner of 1.5 t) with an inner corner of t, cold-formed
// with r - t; the volume OpenCASCADE measures is the hand area of the section
// with both radii, times the length.
TEST(Nc1StepProgram, HollowSectionCornersAsTheMakeHasThem) {
    QTemporaryDir d;
    const struct {
        const char* name;
        double a, b, t, ro, ri;
    } cases[] = {
        {"RHS200x100x8", 200, 100, 8, 12, 8},
        {"SHS100x100x5", 100, 100, 5, 7.5, 5},
        {"RHS200x100x8 cold", 200, 100, 8, 16, 8},
    };
    const double L = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto n = [](double v) { return QByteArray::number(v, 'f', 2); };
        const QByteArray text = "ST\n  Z1\n  V1\n  F1\n  M1\n  S235JR\n  1\n  " +
                                QByteArray(c.name).split(' ').front() + "\n  M\n  " + n(L) + "\n  " + n(c.a) + "\n  " +
                                n(c.b) + "\n  " + n(c.t) + "\n  " + n(c.t) + "\n  " + n(c.ro) +
                                "\n  0.00\n  0.00\n  0.00\n  0.00\n  0.00\n  0.00\n  -\n  -\n  -\n  -\nEN\n";
        const Beh r = convert(d, QString::fromLatin1(c.name).replace(' ', '_') + ".nc1", text);
        EXPECT_EQ(r.code, 0) << r.said.toStdString();
        const double area = 2 * c.t * (c.a + c.b - 2 * c.t) - (4 - PI) * (c.ro * c.ro - c.ri * c.ri);
        EXPECT_NEAR(r.row.value("volume_mm3").toDouble(), area * L, 1.0);
    }
}

// Generated plates (a fixed seed, nc1_generovane.hpp): headers of 24 rows
// and of 20, their figures written in every form a header takes whole, metric
// and inch designations ("PL1/2", "PL 3/8\"", "PL1-1/4"), with an outline or
// without, round holes, block lines with blanks around them or a comment
// before them; in one run of the program every one converts complete to
// its own volume by hand. Their twins, each with one item damaged, in one
// run: a length written as no figure is refused naming it; a block line
// written otherwise or missing leaves the part INCOMPLETE, its record naming
// the line or the rows it heads.
TEST(Nc1StepProgram, GeneratedPlatesByTheirFigures) {
    QTemporaryDir d;
    const nc1_generovane::Sada sada = nc1_generovane::sada(104, 8);
    const RunOver zdrave = convert_all(d, QStringLiteral("zdrave"), sada.zdrave);
    EXPECT_EQ(zdrave.code, 0) << zdrave.said.toStdString();
    for (const nc1_generovane::Diel& g : sada.zdrave) {
        SCOPED_TRACE(g.meno.toStdString() + ":\n" + g.text.toStdString());
        const base::csv::DictRow& row = zdrave.row(g.meno);
        EXPECT_EQ(row.value("complete"), "True")
            << row.value("warnings").toStdString() << row.value("error").toStdString();
        EXPECT_NEAR(row.value("volume_mm3").toDouble(), g.objem, 1e-6 * g.objem);
    }
    std::vector<nc1_generovane::Diel> subory;
    for (const nc1_generovane::Dvojca& g : sada.poskodene) subory.push_back({g.meno, g.text, 0.0});
    const RunOver poskodene = convert_all(d, QStringLiteral("poskodene"), subory);
    EXPECT_EQ(poskodene.code, 1) << poskodene.said.toStdString();
    int riadky_blokov = 0;
    for (const nc1_generovane::Dvojca& g : sada.poskodene) {
        SCOPED_TRACE(g.meno.toStdString() + " (" + g.co.toStdString() + "):\n" + g.text.toStdString());
        const base::csv::DictRow& row = poskodene.row(g.meno);
        if (!g.veta.isEmpty()) {
            EXPECT_EQ(row.value("ok"), "False");
            EXPECT_TRUE(row.value("error").contains(g.veta)) << row.value("error").toStdString();
            continue;
        }
        ++riadky_blokov;
        EXPECT_EQ(row.value("ok"), "True") << row.value("error").toStdString();
        EXPECT_EQ(row.value("complete"), "False") << row.value("warnings").toStdString();
        const QString notes = row.value("warnings");
        bool named = false;
        for (const int line : g.riadky)
            named = named ||
                    notes.contains(QRegularExpression(QStringLiteral("(?:line|lines|riadok) [^|]*\\b%1\\b").arg(line)));
        EXPECT_TRUE(named) << "lines " << g.riadky.front() << ", " << g.riadky.back() << ": " << notes.toStdString();
    }
    // Every form of a block line was tried.
    EXPECT_GE(riadky_blokov, int(nc1_generovane::formy().size()) * 8 - 8);
}

// The 400 x 250 x 12 plate of three Ø22 holes, its header full (24 rows) or
// without its four free text rows, its hole block's line as written or
// written otherwise: missing, behind a byte-order mark or a zero-width
// space, with a blank or a full stop in it, with a Cyrillic О, in small
// letters, with a zero for the O. Sound, it converts complete to its hand
// volume; each other is INCOMPLETE (exit 1), the holes' lines named.
TEST(Nc1StepProgram, HoleRowsBehindADamagedBlockLineAreNamed) {
    QTemporaryDir d;
    const double sound = 400.0 * 250 * 12 - 3 * PI * 11 * 11 * 12;  // 1,186,315.2 mm3
    const struct {
        const char* name;
        const char* line;  // the hole block's line; null: none
        const char* note;  // what names it
    } forms[] = {
        {"missing", nullptr, "row outside any block"},
        {"bom",
         "\xEF\xBB\xBF"
         "BO",
         "'\\ufeffBO' stands for a block head 'BO'"},
        {"zwsp",
         "\xE2\x80\x8B"
         "BO",
         "'\\u200bBO' stands for a block head 'BO'"},
        {"blank", "B O", "'B O' stands for a block head 'BO'"},
        {"stop", "BO.", "'BO.' stands for a block head 'BO'"},
        {"cyrillic", "B\xD0\x9E", "stands for a block head 'BO'"},
        {"small", "Bo", "'Bo' stands for a block head 'BO'"},
        {"zero", "B0", "block 'B0'"},
        // A figure glued to the head: its rows were read as outline points.
        {"digit", "BO1", "'BO1' stands for a block head 'BO'"},
    };
    for (const bool full : {true, false}) {
        QByteArray head =
            "ST\n  Z1\n  V1\n  F1\n  P3\n  S355\n  1\n  PL12\n  B\n  400.00\n  250.00\n  12.00\n  12.00\n"
            "  12.00\n  0.00\n  23.55\n  0.00\n  0.00\n  0.00\n  0.00\n  0.00\n";
        if (full) head += "  -\n  -\n  -\n  -\n";
        const QByteArray holes = "  v 100.00 60.00 22.00\n  v 200.00 125.00 22.00\n  v 300.00 190.00 22.00\nEN\n";
        const int first = full ? 26 : 22;  // the line after the header
        const Beh ok = convert(d, full ? "full.nc1" : "short.nc1", head + "BO\n" + holes);
        EXPECT_EQ(ok.code, 0) << ok.said.toStdString();
        EXPECT_EQ(ok.row.value("complete"), "True") << ok.row.value("warnings").toStdString();
        EXPECT_NEAR(ok.row.value("volume_mm3").toDouble(), sound, 1e-6 * sound);
        for (const auto& f : forms) {
            SCOPED_TRACE(std::string(f.name) + (full ? " behind the full header" : " behind the short header"));
            const QByteArray text = head + (f.line ? QByteArray(f.line) + "\n" : QByteArray()) + holes;
            const Beh r =
                convert(d, QStringLiteral("%1_%2.nc1").arg(QLatin1String(f.name), full ? "full" : "short"), text);
            EXPECT_EQ(r.code, 1) << r.said.toStdString();
            EXPECT_EQ(r.row.value("complete"), "False");
            const QString notes = r.row.value("warnings");
            EXPECT_TRUE(notes.contains(QString::fromUtf8(f.note))) << notes.toStdString();
            // The three hole rows by their lines.
            const int row = f.line ? first + 1 : first;
            const QString lines = f.line ? QStringLiteral("lines %1-%2").arg(row).arg(row + 2)
                                         : QStringLiteral("lines %1, %2, %3").arg(row).arg(row + 1).arg(row + 2);
            EXPECT_TRUE(notes.contains(lines)) << lines.toStdString() << ": " << notes.toStdString();
            EXPECT_TRUE(r.said.contains(QStringLiteral("INCOMPLETE"))) << r.said.toStdString();
        }
    }
}

// The plate 400 x 250 x 12 with three holes of 22 behind the full header,
// its marking, centre punch and marking line.
QByteArray holed_plate() {
    return "ST\n  Z1\n  V1\n  F1\n  P3\n  S355\n  1\n  PL12\n  B\n  400.00\n  250.00\n  12.00\n  12.00\n"
           "  12.00\n  0.00\n  23.55\n  0.00\n  0.00\n  0.00\n  0.00\n  0.00\n  -\n  -\n  -\n  -\n"
           "AK\n  v 0.00 0.00 0.00\n  v 400.00 0.00 0.00\n  v 400.00 250.00 0.00\n  v 0.00 250.00 0.00\n"
           "  v 0.00 0.00 0.00\n"
           "BO\n  v 100.00s 60.00 22.00\n  v 200.00 125.00 22.00\n  v 300.00 190.00 22.00\n"
           "SI\n  v 5.00 50.00 0.00 10 P3\nKO\n  v 50.00 200.00 0.00 0.00\nPU\n  v 50.00 200.00 0.00\n"
           "  v 80.00 200.00 0.00\n";
}

// A figure of a row written with a comma ("1,150": a thousand, or 1.15 with
// a decimal comma) is read as neither: the row is named with its line and
// the part is INCOMPLETE, never a hole cut at 1.15 across the plate's edge.
// A block head of a block the reader does not know, written otherwise
// ("B R", "vo"), or a head followed by words ("IK cut-out"), ends the hole
// block: its rows are named, no fourth hole and no cut-out. A bevel column of
// a contour row that is no figure names its row as well.
// The volumes are the hand ones: 1,200,000 less a bore of 22 through 12
// for each hole built.
TEST(Nc1StepProgram, RowFiguresWithACommaAndDamagedHeadsAreNamed) {
    QTemporaryDir d;
    const double bore = PI * 11 * 11 * 12, sound = 400.0 * 250 * 12 - 3 * bore;  // 1,186,315.22 mm3
    const QByteArray plate = holed_plate();
    ASSERT_NEAR(sound, 1186315.22, 0.01);
    const Beh ok = convert(d, "sound.nc1", plate + "EN\n");
    EXPECT_EQ(ok.code, 0) << ok.said.toStdString();
    EXPECT_NEAR(ok.row.value("volume_mm3").toDouble(), sound, 0.01);
    const struct {
        const char* name;
        const char* from;  // the row's text as sound
        const char* to;    // as written; from null: a block added before EN
        const char* named;
        double volume;  // 0: not held
    } cases[] = {
        {"hole x thousands", "100.00s 60.00", "1,150s 60.00", "'1,150s'", sound + bore},
        {"hole y thousands", "125.00 22.00", "1,125 22.00", "'1,125'", sound + bore},
        {"hole x decimal comma", "100.00s 60.00", "100,50s 60.00", "'100,50s'", sound + bore},
        {"hole diameter decimal comma", "125.00 22.00", "125.00 22,00", "'22,00'", sound + bore},
        {"contour x", "v 400.00 250.00", "v 400,00 250.00", "'400,00'", 0},
        // A bevel column that is no figure ("4S.00" for 45.00) is no edge
        // left square: the file's bevel is not known.
        {"contour bevel", "v 0.00 0.00 0.00\n  v 400.00", "v 0.00 0.00 0.00 4S.00 0.00\n  v 400.00", "'4S.00'", 0},
        {"inner contour x", nullptr, "IK\n  v 20.00 20.00 0.00\n  70,00 20.00 0.00\n  70.00 70.00 0.00\n", "'70,00'",
         0},
        {"marking x", "v 5.00 50.00", "v 5,00 50.00", "'5,00'", sound},
        {"centre punch x", "v 50.00 200.00 0.00 0.00", "v 50,00 200.00 0.00 0.00", "'50,00'", sound},
        {"marking line x", "v 80.00 200.00", "v 80,00 200.00", "'80,00'", sound},
        {"head B R", nullptr, "B R\n  v 50.00 60.00 18.00\n", "'B R'", sound},
        {"head BR.", nullptr, "BR.\n  v 50.00 60.00 18.00\n", "'BR.'", sound},
        {"head br", nullptr, "br\n  v 50.00 60.00 18.00\n", "'br'", sound},
        {"head V O", nullptr, "V O\n  v 50.00 60.00 18.00\n", "'V O'", sound},
        {"head VO.", nullptr, "VO.\n  v 50.00 60.00 18.00\n", "'VO.'", sound},
        {"head vo", nullptr, "vo\n  v 50.00 60.00 18.00\n", "'vo'", sound},
        {"head BO with a word", nullptr, "BO holes\n  v 50.00 60.00 18.00\n", "'BO holes'", sound},
        {"head IK with a word", nullptr,
         "IK cut-out\n  v 20.00 20.00 0.00\n  v 70.00 20.00 0.00\n  v 70.00 70.00 0.00\n  v 20.00 70.00 0.00\n"
         "  v 20.00 20.00 0.00\n",
         "'IK cut-out'", sound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = plate;
        if (c.from) {
            const qsizetype at = text.indexOf(c.from);
            ASSERT_GE(at, 0);
            text.replace(at, qsizetype(qstrlen(c.from)), c.to);
        } else {
            text += c.to;
        }
        // The line of the figure with the comma, or of the head added
        // (1-based).
        const qsizetype from = c.from ? text.indexOf(c.to) : qsizetype(plate.size());
        const qsizetype comma = text.indexOf(',', from);
        const qsizetype at = comma >= 0 ? comma : from;
        const int line = int(text.left(at).count('\n')) + 1;
        const Beh r =
            convert(d, QStringLiteral("row_%1.nc1").arg(QString::fromLatin1(c.name).replace(' ', '_')), text + "EN\n");
        EXPECT_EQ(r.code, 1) << r.said.toStdString();
        EXPECT_EQ(r.row.value("complete"), "False");
        const QString notes = r.row.value("warnings");
        EXPECT_TRUE(notes.contains(QString::fromUtf8(c.named))) << notes.toStdString();
        EXPECT_TRUE(notes.contains(QRegularExpression(QStringLiteral("\\b(lines?|riadok) %1\\b").arg(line))))
            << line << ": " << notes.toStdString();
        EXPECT_TRUE(r.said.contains(QStringLiteral("INCOMPLETE"))) << r.said.toStdString();
        if (c.volume > 0) EXPECT_NEAR(r.row.value("volume_mm3").toDouble(), c.volume, 0.01) << notes.toStdString();
    }
}

// A hole row wholly inside a cut-out of its face cuts nothing: it is named
// once and the part is INCOMPLETE. A hole across the cut-out's edge cuts
// only its half in the material, which is not the hole the row states:
// named once too, INCOMPLETE. The plate 400 x 250 x 12 with a cut-out of 100 x 50 (x 150-250,
// y 100-150) beside two holes of 22 that it does not touch; by hand
// 1,200,000 - 60,000 less the bores.
TEST(Nc1StepProgram, AHoleInsideACutOutIsNamed) {
    QTemporaryDir d;
    const double bore = PI * 11 * 11 * 12;
    const QByteArray vyrez =
        "IK\n  v 150.00 100.00 0.00\n  v 250.00 100.00 0.00\n  v 250.00 150.00 0.00\n  v 150.00 150.00 0.00\n"
        "  v 150.00 100.00 0.00\n";
    const struct {
        const char* name;
        const char* hole;   // the middle hole's row
        const char* named;  // the record naming it
        double volume;
    } cases[] = {
        {"inside", "v 200.00 125.00 22.00",
         "WARN: hole on v x=200 y=125 d=22 lies inside the inner contour of face v around x=200 y=125",
         1200000.0 - 60000 - 2 * bore},
        {"across the edge", "v 250.00 125.00 22.00",
         "WARN: hole on v x=250 y=125 d=22 crosses the inner contour of face v around x=200 y=125",
         1200000.0 - 60000 - 2 * bore - bore / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = holed_plate();
        text.replace("v 200.00 125.00 22.00", c.hole);
        const Beh r = convert(d, QStringLiteral("vyrez_%1.nc1").arg(QString::fromLatin1(c.name).replace(' ', '_')),
                              text + vyrez + "EN\n");
        const QString notes = r.row.value("warnings");
        EXPECT_TRUE(notes.contains(QString::fromUtf8(c.named))) << notes.toStdString();
        // One record of the fault: no other note names the row's hole.
        EXPECT_EQ(notes.count(QStringLiteral("y=125 d=22")), 1) << notes.toStdString();
        EXPECT_EQ(r.code, 1) << r.said.toStdString();
        EXPECT_EQ(r.row.value("complete"), "False") << notes.toStdString();
        EXPECT_NEAR(r.row.value("volume_mm3").toDouble(), c.volume, 0.05) << notes.toStdString();
    }
}

// A hole row wholly inside a bigger hole of its face cuts nothing either:
// named with both holes, the part INCOMPLETE. A hole across the bigger one's
// edge cuts the part and is cut as one opening with it. The plate of
// 400 x 250 x 12 with two holes of 22 apart and a hole of 40 at (200, 125);
// by hand 1,200,000 less the bores, the union of two circles across each
// other less their lens.
TEST(Nc1StepProgram, AHoleInsideABiggerHoleIsNamed) {
    QTemporaryDir d;
    const double bore = PI * 11 * 11 * 12, big = PI * 20 * 20 * 12;
    // The lens of circles of 20 and 11 whose centres are 15 apart.
    const double r1 = 20, r2 = 11, dd = 15;
    const double lens = r1 * r1 * std::acos((dd * dd + r1 * r1 - r2 * r2) / (2 * dd * r1)) +
                        r2 * r2 * std::acos((dd * dd + r2 * r2 - r1 * r1) / (2 * dd * r2)) -
                        0.5 * std::sqrt((-dd + r1 + r2) * (dd + r1 - r2) * (dd - r1 + r2) * (dd + r1 + r2));
    const struct {
        const char* name;
        const char* holes;  // in place of the middle hole's row
        const char* named;  // "" when none is named
        double volume, tol;
    } cases[] = {
        {"concentric", "v 200.00 125.00 40.00\n  v 200.00 125.00 22.00",
         "hole Ø22 (BO) on face v at x=200 y=125 lies wholly inside the hole Ø40 at x=200 y=125",
         1200000.0 - 2 * bore - big, 0.05},
        {"off centre, touching inside", "v 200.00 125.00 40.00\n  v 209.00 125.00 22.00",
         "hole Ø22 (BO) on face v at x=209 y=125 lies wholly inside the hole Ø40 at x=200 y=125",
         1200000.0 - 2 * bore - big, 0.05},
        {"the small one first", "v 208.00 125.00 22.00\n  v 200.00 125.00 40.00",
         "hole Ø22 (BO) on face v at x=208 y=125 lies wholly inside the hole Ø40 at x=200 y=125",
         1200000.0 - 2 * bore - big, 0.05},
        {"across the edge", "v 200.00 125.00 40.00\n  v 215.00 125.00 22.00", "",
         1200000.0 - 2 * bore - big - bore + lens * 12, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = holed_plate();
        text.replace("v 200.00 125.00 22.00", c.holes);
        const Beh r =
            convert(d, QStringLiteral("v_diere_%1.nc1").arg(QString::fromLatin1(c.name).replace(' ', '_').remove(',')),
                    text + "EN\n");
        const QString notes = r.row.value("warnings");
        const bool named = *c.named != 0;
        EXPECT_EQ(notes.contains(QStringLiteral("lies wholly inside the hole")), named) << notes.toStdString();
        if (named) EXPECT_TRUE(notes.contains(QString::fromUtf8(c.named))) << notes.toStdString();
        EXPECT_EQ(r.code, named ? 1 : 0) << r.said.toStdString();
        EXPECT_EQ(r.row.value("complete"), named ? "False" : "True") << notes.toStdString();
        EXPECT_NEAR(r.row.value("volume_mm3").toDouble(), c.volume, c.tol) << notes.toStdString();
    }
}

// A hole row written again cuts nothing the first did not, and a repeat
// often stands where a second hole's figures were lost: each repeat is
// named, the part INCOMPLETE, its solid that of the rows written once. A
// hole half a millimetre beside it is another hole, cut with it as one
// opening. The plate of 400 x 250 x 12 with three holes of 22; by hand
// 1,200,000 less a bore for each hole, the two circles across each other
// less their lens.
TEST(Nc1StepProgram, AHoleRowWrittenTwiceIsNamed) {
    QTemporaryDir d;
    const double bore = PI * 11 * 11 * 12;
    const double r = 11, dd = 0.5;
    const double lens = 2 * r * r * std::acos(dd / (2 * r)) - dd / 2 * std::sqrt(4 * r * r - dd * dd);
    const struct {
        const char* name;
        const char* holes;  // in place of the middle hole's row
        int repeats;        // notes naming a repeated row
        double volume, tol;
    } cases[] = {
        {"twice", "v 200.00 125.00 22.00\n  v 200.00 125.00 22.00", 1, 1200000.0 - 3 * bore, 0.05},
        {"three times, apart", "v 200.00 125.00 22.00\n  v 100.00s 60.00 22.00\n  v 200.00 125.00 22.00", 2,
         1200000.0 - 3 * bore, 0.05},
        {"half a millimetre beside", "v 200.00 125.00 22.00\n  v 200.50 125.00 22.00", 0,
         1200000.0 - 4 * bore + lens * 12, 2.0},
    };
    // Each repeat named by its place and its line.
    const QString named = QStringLiteral(
        "WARN: hole Ø22 (BO, through) on face v at x=%1 y=%2 (line %3) is written twice: the repeated row cuts "
        "nothing of the part");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = holed_plate();
        text.replace("v 200.00 125.00 22.00", c.holes);
        const Beh b =
            convert(d, QStringLiteral("dvakrat_%1.nc1").arg(QString::fromLatin1(c.name).replace(' ', '_').remove(',')),
                    text + "EN\n");
        const QString notes = b.row.value("warnings");
        EXPECT_EQ(notes.count(QStringLiteral("is written twice")), c.repeats) << notes.toStdString();
        if (c.repeats > 0) {
            // The rows of the hole block begin on line 33 of the plate's text.
            EXPECT_TRUE(notes.contains(named.arg(200).arg(125).arg(c.repeats > 1 ? 36 : 35))) << notes.toStdString();
            if (c.repeats > 1) EXPECT_TRUE(notes.contains(named.arg(100).arg(60).arg(35))) << notes.toStdString();
        }
        EXPECT_EQ(b.code, c.repeats > 0 ? 1 : 0) << b.said.toStdString();
        EXPECT_EQ(b.row.value("complete"), c.repeats > 0 ? "False" : "True") << notes.toStdString();
        EXPECT_NEAR(b.row.value("volume_mm3").toDouble(), c.volume, c.tol) << notes.toStdString();
    }
}

// An opening written again as another (a round inner contour of a hole's
// size at the hole, or a smaller one within it; an inner contour written
// twice, or one within another) cuts nothing the first does not: the one
// that cuts nothing is named, as a hole row written twice is, and the part
// is INCOMPLETE, its solid that of the openings written once. A cut-out
// beside another is no such one. The plate of 400 x 250 x 12 with three
// holes of 22 and a cut-out of 80 x 40 (x 250-330, y 20-60); by hand
// 1,200,000 less the bores and the cut-outs. The rows after the plate's
// begin on line 43.
TEST(Nc1StepProgram, AnOpeningWrittenTwiceIsNamed) {
    QTemporaryDir d;
    const double bore = PI * 11 * 11 * 12, vyrez = 80.0 * 40 * 12;
    const QByteArray okno =
        "IK\n  v 250.00 20.00 0.00\n  v 330.00 20.00 0.00\n  v 330.00 60.00 0.00\n  v 250.00 60.00 0.00\n"
        "  v 250.00 20.00 0.00\n";
    const struct {
        const char* name;
        QByteArray blocks;  // after the plate's
        const char* named;  // "" when none is named
        double volume, tol;
    } cases[] = {
        {"a round contour of the hole's size at it",
         "IK\n  v 189.00 125.00 -11.00\n  v 211.00 125.00 -11.00\n  v 189.00 125.00 0.00\n",
         "WARN: inner contour (IK) of face v around x=200 y=125 lies wholly within the hole on v x=200 y=125 d=22: it "
         "cuts nothing of the part",
         1200000.0 - 3 * bore, 0.5},
        {"a smaller round contour within the hole",
         "IK\n  v 195.00 125.00 -5.00\n  v 205.00 125.00 -5.00\n  v 195.00 125.00 0.00\n",
         "WARN: inner contour (IK) of face v around x=200 y=125 lies wholly within the hole on v x=200 y=125 d=22: it "
         "cuts nothing of the part",
         1200000.0 - 3 * bore, 0.05},
        {"a cut-out written twice", okno + okno,
         "WARN: inner contour (IK) of face v at line 50 is written twice (first at line 44): the repeated contour cuts "
         "nothing of the part",
         1200000.0 - 3 * bore - vyrez, 0.05},
        {"a cut-out within another",
         okno + "IK\n  v 260.00 30.00 0.00\n  v 300.00 30.00 0.00\n  v 300.00 50.00 0.00\n  v 260.00 50.00 0.00\n"
                "  v 260.00 30.00 0.00\n",
         "WARN: inner contour (IK) of face v at line 50 lies wholly within the inner contour at line 44: it cuts "
         "nothing of the part",
         1200000.0 - 3 * bore - vyrez, 0.05},
        {"a cut-out beside another",
         okno + "IK\n  v 340.00 20.00 0.00\n  v 380.00 20.00 0.00\n  v 380.00 60.00 0.00\n  v 340.00 60.00 0.00\n"
                "  v 340.00 20.00 0.00\n",
         "", 1200000.0 - 3 * bore - vyrez - 40.0 * 40 * 12, 0.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Beh b =
            convert(d, QStringLiteral("otvor_%1.nc1").arg(QString::fromLatin1(c.name).replace(' ', '_').remove('\'')),
                    holed_plate() + c.blocks + "EN\n");
        const QString notes = b.row.value("warnings");
        const bool named = *c.named != 0;
        EXPECT_EQ(notes.count(QStringLiteral("cuts nothing of the part")), named ? 1 : 0) << notes.toStdString();
        if (named) EXPECT_TRUE(notes.contains(QString::fromUtf8(c.named))) << notes.toStdString();
        EXPECT_EQ(b.code, named ? 1 : 0) << b.said.toStdString();
        EXPECT_EQ(b.row.value("complete"), named ? "False" : "True") << notes.toStdString();
        EXPECT_NEAR(b.row.value("volume_mm3").toDouble(), c.volume, c.tol) << notes.toStdString();
    }
}

// A hole that holds the whole plate leaves no solid: the refusal names the
// hole and the plate's size (it said "result has 0 solids" alone). A hole
// across the plate's width that leaves two pieces is no such hole.
TEST(Nc1StepProgram, AHoleBiggerThanThePlateIsNamed) {
    QTemporaryDir d;
    const struct {
        const char* name;
        const char* bo;
        const char* named;
    } cases[] = {
        {"whole", "  v 250.00 100.00 600.00\n",
         "the hole Ø600 on face v at x=250 y=100 is bigger than the plate (500 × 200): it takes all of it (result "
         "has 0 solids"},
        {"off its middle", "  v 200.00 120.00 700.00\n",
         "the hole Ø700 on face v at x=200 y=120 is bigger than the plate (500 × 200)"},
        {"across", "  v 250.00 100.00 300.00\n", "result has 2 solids, expected exactly 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Beh r = convert(d, QStringLiteral("velka_%1.nc1").arg(QString::fromLatin1(c.name).replace(' ', '_')),
                              plate({}, c.bo));
        EXPECT_EQ(r.code, 1) << r.said.toStdString();
        EXPECT_EQ(r.row.value("complete"), "False");
        const QString error = r.row.value("error");
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.named))) << error.toStdString();
        EXPECT_EQ(error.contains(QStringLiteral("is bigger than")), std::string_view(c.name) != "across")
            << error.toStdString();
    }
}

// A row figure with a plus sign ("+100.00s", "+22.00") is read as the
// header reads "+400": the plate converts complete to its hand volume,
// 1,200,000 less three bores of 22 through 12.
TEST(Nc1StepProgram, RowFiguresWithAPlusSignAreRead) {
    QTemporaryDir d;
    const double sound = 400.0 * 250 * 12 - 3 * PI * 11 * 11 * 12;  // 1,186,315.22 mm3
    const struct {
        const char* name;
        const char* from;
        const char* to;
    } cases[] = {
        {"hole", "v 100.00s 60.00 22.00", "v +100.00s +60.00 +22.00"},
        {"hole with depth", "v 200.00 125.00 22.00", "v +200.00 +125.00 +22.00 +0.00"},
        {"outline", "v 400.00 250.00 0.00", "v +400.00 +250.00 +0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = holed_plate();
        const qsizetype at = text.indexOf(c.from);
        ASSERT_GE(at, 0);
        text.replace(at, qsizetype(qstrlen(c.from)), c.to);
        const Beh r =
            convert(d, QStringLiteral("plus_%1.nc1").arg(QString::fromLatin1(c.name).replace(' ', '_')), text + "EN\n");
        EXPECT_EQ(r.code, 0) << r.said.toStdString();
        EXPECT_EQ(r.row.value("complete"), "True") << r.row.value("warnings").toStdString();
        EXPECT_NEAR(r.row.value("volume_mm3").toDouble(), sound, 0.01) << r.row.value("warnings").toStdString();
    }
}

// A start line written otherwise ("St", "S T", "ST.", small letters, a
// Cyrillic "Т", behind a zero-width space), missing, or in a text of two
// bytes a character (UTF-16), an empty file and a header cut short by a
// block head: no header is read, and the refusal names that line and what
// it lacks, the encoding or the empty file, never "the type-code field is
// empty" as if the header were read.
TEST(Nc1StepProgram, AStartLineWrittenOtherwiseIsNamed) {
    QTemporaryDir d;
    const QByteArray body = holed_plate().mid(3) + "EN\n";  // the plate after its "ST\n"
    const struct {
        const char* name;
        const char* line;  // the start line; null: none
        const char* named;
        const char* whole = nullptr;  // the file's whole text, where not the plate's
    } cases[] = {
        {"empty", nullptr, "empty file: it holds no text", ""},
        {"blank lines", nullptr, "empty file: it holds blank lines only", "\n  \n\n"},
        // Six rows of the header, then the hole block: its head was read
        // as the section's name and its row as the type code.
        {"header of six rows", nullptr,
         "the header is cut short (Hlavicka: skratena: len 6 riadkov z 24 - riadok 8: 'BO' je hlavicka bloku",
         "ST\n  110\n  D110\n  1\n  P1\n  S235JR\n  1\nBO\n  v 100.00u 125.00 22.00 0.00\nEN\n"},
        {"mixed", "St", "line 1 'St' stands for the start line 'ST' written otherwise"},
        {"small", "st", "line 1 'st' stands for the start line 'ST'"},
        {"blank", "S T", "line 1 'S T' stands for the start line 'ST'"},
        {"stop", "ST.", "line 1 'ST.' stands for the start line 'ST'"},
        {"cyrillic", "S\xD0\xA2", "line 1 'S\xD0\xA2' stands for the start line 'ST'"},
        {"zwsp",
         "\xE2\x80\x8B"
         "ST",
         "line 1 '\\u200bST' stands for the start line 'ST'"},
        {"missing", nullptr, "the text has no start line 'ST': neither a header nor a block"},
        {"utf-16", nullptr, "the text has no start line 'ST' and holds NUL characters (a file written in UTF-16"},
        // Without its byte-order mark, in either byte order: the start line
        // a NUL beside each letter was named as letters written otherwise.
        {"utf-16le", nullptr,
         "holds NUL characters (a file written in UTF-16 or another encoding of two bytes a character?): line 1 "
         "'S\\x00T\\x00' is its start line so written"},
        {"utf-16be", nullptr,
         "holds NUL characters (a file written in UTF-16 or another encoding of two bytes a character?): line 1 "
         "'\\x00S\\x00T\\x00' is its start line so written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = c.whole ? QByteArray(c.whole) : c.line ? QByteArray(c.line) + "\n" + body : body;
        if (std::string_view(c.name).starts_with("utf-16")) {
            // The sound plate, its start line too, two bytes a character.
            const QString t = QStringLiteral("ST\n") + QString::fromUtf8(body);
            const QByteArray le(reinterpret_cast<const char*>(t.utf16()), qsizetype(t.size()) * 2);
            if (std::string_view(c.name) == "utf-16") text = QByteArray("\xFF\xFE") + le;
            else if (std::string_view(c.name) == "utf-16le")
                text = le;
            else
                text = QByteArray(1, '\0') + le.chopped(1);  // each character's two bytes the other way round
        }
        const Beh r = convert(d, QStringLiteral("start_%1.nc1").arg(QLatin1String(c.name)), text);
        EXPECT_NE(r.code, 0) << r.said.toStdString();
        EXPECT_EQ(r.row.value("complete"), "False");
        const QString error = r.row.value("error");
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.named))) << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("type-code"))) << error.toStdString();
    }
}

// A rolled section whose flanges slope (the header's five figures describe
// parallel ones), or whose radius the data derive as kdes - tf instead of a
// fillet (the AISC rows), is a solid of the section's published area: every
// such row of the shared section data, as an NC1 of 1000 mm with the row's
// figures and radius, converts to the area times the length, within 0.35 %
// and the rounding of the area as the data write it: complete, but for a row
// whose area weighs more than 6 % from its published weight (M3X2.9, C3X3.5),
// which the record names. A header whose
// radius is not the row's is its own section, the hand area of its figures.
TEST(Nc1StepProgram, ASectionWhoseFlangesSlopeHoldsItsTablesArea) {
    const QString data = testsupport::data_dir();
    if (data.isEmpty()) GTEST_SKIP() << "no section data";
    const struct {
        const char* file;
        const char* code;  // "" : by the designation (IS 808 channels)
        const char* prefix;
    } families[] = {
        {"us_s.csv", "I", ""},
        {"us_m.csv", "I", ""},
        {"us_c.csv", "U", ""},
        {"us_mc.csv", "U", ""},
        {"en10365_ipn.csv", "I", "IPN"},
        {"channels_upn_upe_uap.csv", "U", "UPN"},
        {"channels_upn_upe_uap.csv", "U", "U "},
        {"is808.csv", "", "IS"},
        {"gb_i.csv", "I", ""},
        {"gb_c.csv", "U", ""},
        {"supplement/jis_g3192_i.csv", "I", ""},
        {"jis_g3192.csv", "U", "C "},
        {"supplement/jis_g3192_c.csv", "U", ""},
    };
    // Rows left out, with the reason. GB [6.5 states 8.547 cm2, but its own
    // figures give 8.30 by the standard's own formula, hd + 2t(b - d) +
    // 0.349 (r^2 - r1^2).
    const QStringList apart = {"[6.5"};
    const auto n = [](double v) { return QByteArray::number(v, 'f', 2); };
    const auto header = [&](const QString& name, const char* code, double h, double b, double tf, double tw, double r,
                            double kg) {
        return "ST\n  Z1\n  V1\n  F1\n  P1\n  S235JR\n  1\n  " + name.toUtf8() + "\n  " + QByteArray(code) +
               "\n  1000.00\n  " + n(h) + "\n  " + n(b) + "\n  " + n(tf) + "\n  " + n(tw) + "\n  " + n(r) + "\n  " +
               QByteArray::number(kg, 'f', 3) + "\n  0.00\n  0.00\n  0.00\n  0.00\n  0.00\n  -\n  -\n  -\n  -\nEN\n";
    };
    struct Row {
        QString name;
        double area;     // mm2
        double rounded;  // half the last digit the data write, mm2
        bool named;      // its area weighs more than 6 % from its published weight
    };
    std::map<QString, Row> expected;
    std::vector<nc1_generovane::Diel> files;
    for (const auto& f : families) {
        QFile csv(data + QStringLiteral("/sections/") + QLatin1String(f.file));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << f.file;
        for (const base::csv::DictRow& row : base::csv::read_dicts(QString::fromUtf8(csv.readAll())).rows) {
            const QString name = row.value("designation");
            if (!name.startsWith(QLatin1String(f.prefix)) || apart.contains(name)) continue;
            bool ok = true;
            const auto num = [&](const char* key) {
                bool good = false;
                const double v = row.value(key).toDouble(&good);
                ok = ok && good && v > 0;
                return v;
            };
            const double h = num("h"), b = num("b"), tw = num("tw"), tf = num("tf"), r1 = num("r1"),
                         area = num("area_cm2");
            if (!ok) continue;  // a row without its radius or area states no section to hold
            // A published weight its area does not weigh (M3X2.9, C3X3.5)
            // is the row's nominal one: the row is its section all the same,
            // and beyond 6 % the part is held incomplete naming the row.
            const double kg = row.value("kg_per_m").toDouble();
            const bool named = std::abs(area * 0.785 - kg) > 0.06 * kg;
            const QString text = row.value("area_cm2");
            const qsizetype dot = text.indexOf(u'.');
            const double rounded = 50.0 * std::pow(10.0, -(dot < 0 ? 0.0 : double(text.size() - dot - 1)));
            const char* code = *f.code                                                      ? f.code
                               : QStringList{"ISJC", "ISLC", "ISMC"}.contains(name.left(4)) ? "U"
                                                                                            : "I";
            QString file = QString::number(files.size()) + QStringLiteral(".nc1");
            expected[file] = Row{name, area * 100.0, rounded, named};
            files.push_back({file, header(name, code, h, b, tf, tw, r1, kg)});
        }
    }
    ASSERT_GT(files.size(), 300U);
    // S12X31.8 with a radius of its own: its figures' hand area.
    const double k = 1.0 - PI / 4.0;
    const double own = 2 * 127 * 13.8 + (305 - 2 * 13.8) * 8.89 + 4 * k * 12.0 * 12.0;
    files.push_back({QStringLiteral("own_radius.nc1"), header("S12X31.8", "I", 305, 127, 13.8, 8.89, 12.0, 47.3)});
    QTemporaryDir d;
    const RunOver run = convert_all(d, QStringLiteral("sloped"), files);
    for (const auto& [file, e] : expected) {
        SCOPED_TRACE(e.name.toStdString());
        const base::csv::DictRow& row = run.row(file);
        const QString warnings = row.value("warnings");
        EXPECT_EQ(row.value("complete"), e.named ? "False" : "True") << (row.value("error") + warnings).toStdString();
        if (e.named)
            EXPECT_TRUE(warnings.contains(QStringLiteral("the table row ") + e.name, Qt::CaseInsensitive))
                << warnings.toStdString();
        const double area = row.value("volume_mm3").toDouble() / 1000.0;
        EXPECT_NEAR(area, e.area, 0.0035 * e.area + e.rounded) << warnings.toStdString();
    }
    EXPECT_NEAR(run.row(QStringLiteral("own_radius.nc1")).value("volume_mm3").toDouble(), own * 1000.0, 1.0);
}

// Every round hollow section and pipe of the shared AISC data, as an NC1 of
// 1000 mm with its row's own figures and weight (HSS11.75X.250 300 mm wide,
// not the 298.45 of 11.75 in), converts complete: the figures and weight the
// file states are those of the section its header names, and its solid
// weighs the row's published weight within the one 6 % bound.
TEST(Nc1StepProgram, ARoundHollowSectionOfTheSharedTablesIsItsRow) {
    const QString data = testsupport::data_dir();
    if (data.isEmpty()) GTEST_SKIP() << "no section data";
    const auto n = [](double v) { return QByteArray::number(v, 'f', 2); };
    std::map<QString, QString> names;
    std::vector<nc1_generovane::Diel> files;
    for (const char* file : {"us_hss.csv", "us_pipe.csv"}) {
        QFile csv(data + QStringLiteral("/sections/") + QLatin1String(file));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly)) << file;
        for (const base::csv::DictRow& row : base::csv::read_dicts(QString::fromUtf8(csv.readAll())).rows) {
            const QString name = row.value("designation");
            // A round HSS has two figures, its diameter and wall; every pipe is round.
            if (QLatin1String(file) == QLatin1String("us_hss.csv") && name.count(u'X') != 1) continue;
            const double d = row.value("h").toDouble(), t = row.value("tw").toDouble();
            const QString mark = QString::number(files.size() + 1);
            names[mark + QStringLiteral(".nc1")] = name;
            files.push_back({mark + QStringLiteral(".nc1"),
                             "ST\n  Z1\n  V1\n  F1\n  " + mark.toUtf8() + "\n  S355J2\n  1\n  " + name.toUtf8() +
                                 "\n  RO\n  1000.00\n  " + n(d) + "\n  " + n(d) + "\n  " + n(t) + "\n  " + n(t) +
                                 "\n  0.00\n  " + row.value("kg_per_m").toUtf8() +
                                 "\n  0.00\n  0.00\n  0.00\n  0.00\n  0.00\n  -\n  -\n  -\n  -\nEN\n"});
        }
    }
    ASSERT_GT(files.size(), 200U);
    QTemporaryDir d;
    const RunOver run = convert_all(d, QStringLiteral("round"), files);
    EXPECT_EQ(run.code, 0) << run.said.toStdString();
    for (const auto& [file, name] : names) {
        SCOPED_TRACE(name.toStdString());
        const base::csv::DictRow& row = run.row(file);
        EXPECT_EQ(row.value("complete"), "True") << (row.value("error") + row.value("warnings")).toStdString();
    }
}

// A skew slot in a section's web, as dxf2nc1 writes it (its first end's
// centre, its length along x turned by the angle): the web seen from the
// front is laid out as a plate, whose turned slot nc1_step takes, so the
// part is complete and its volume is the hand one (an HEA 240, 2b tf + (h -
// 2tf) tw + (4 - pi) r2, less the slot's pi r2 + d e through the web). The
// same slot in a flange, seen from above, stays named as unverified.
TEST(Nc1StepProgram, ASkewSlotInAWebIsTakenAsOnAPlate) {
    QTemporaryDir d;
    const auto ak = [](const char* face, double L, double w) {
        const auto n = [](double v) { return QByteArray::number(v, 'f', 2); };
        return QByteArray("AK\n  ") + face + " 0.00 0.00 0.00\n  " + face + " " + n(L) + " 0.00 0.00\n  " + face + " " +
               n(L) + " " + n(w) + " 0.00\n  " + face + " 0.00 " + n(w) + " 0.00\n  " + face + " 0.00 0.00 0.00\n";
    };
    const auto hea240 = [&](const QByteArray& bo) {
        return "ST\n  Z1\n  V1\n  F1\n  P1\n  S235JR\n  1\n  HEA240\n  I\n  2000.00\n  230.00\n  240.00\n  12.00\n  "
               "7.50\n  21.00\n  60.30\n  0.00\n  0.00\n  0.00\n  0.00\n  0.00\n  -\n  -\n  -\n  -\n" +
               ak("v", 2000, 230) + ak("o", 2000, 240) + ak("u", 2000, 240) + "BO\n" + bo + "EN\n";
    };
    const double area = 2 * 240 * 12 + (230 - 2 * 12) * 7.5 + (4 - PI) * 21 * 21;
    const double slot = PI * 11 * 11 + 22 * 50;
    const Beh web = convert(d, "web.nc1", hea240("  v 1178.35 102.50 22.00 0.00l 50.00 0.00 30.00\n"));
    EXPECT_EQ(web.code, 0) << web.said.toStdString();
    EXPECT_EQ(web.row.value("complete"), "True") << web.row.value("warnings").toStdString();
    EXPECT_FALSE(web.row.value("warnings").contains(QStringLiteral("unverified")));
    EXPECT_NEAR(web.row.value("volume_mm3").toDouble(), area * 2000 - slot * 7.5, 1.0);
    const Beh flange = convert(d, "flange.nc1", hea240("  o 1000.00 40.00 22.00 0.00l 50.00 0.00 30.00\n"));
    EXPECT_TRUE(flange.row.value("warnings")
                    .contains(QStringLiteral(
                        "APPROX: slot with angle 30 on o at x=1000: extension (50,0) read as rotated; DSTV convention "
                        "unverified (confirmed on plates only)")))
        << flange.row.value("warnings").toStdString();
}

// A part whose piece row is blank is named after its file, not after its
// phase.
TEST(Nc1StepProgram, APartWithoutItsMarkIsNamedAfterItsFile) {
    QTemporaryDir d;
    const Beh r = convert(d, "K-17.nc1", plate({{3, "F7"}, {4, ""}}));
    EXPECT_EQ(r.code, 0) << r.said.toStdString();
    EXPECT_EQ(r.row.value("name"), "K-17");
}

// A round hole whose depth field holds its wall's thickness (as writers of
// drilled holes put it there) or more is a hole through the wall: the
// volume is the hand one of a bore through, no blind hole is noted, and a
// depth beyond the wall is named as drilled through. A depth short of the
// wall stays the blind hole it states.
TEST(Nc1StepProgram, AHoleDepthOfTheWallOrMoreIsAHoleThrough) {
    QTemporaryDir d;
    const double whole = 500.0 * 200.0 * 10.0, bore = PI * 11 * 11;  // Ø22
    const struct {
        const char* name;
        QByteArray bo;
        double removed;
        const char* note;  // a depth line of the report's warnings; nullptr none
    } cases[] = {
        {"the thickness", "  v 150.00 50.00 22.00 10.00\n  h 350.00 150.00 22.00 10.00\n", 2 * bore * 10, nullptr},
        {"more", "  v 150.00 50.00 22.00 15.00\n", bore * 10,
         "NOTE: 1 hole(s) on v at x=150 state the depth 15, more than the wall 10: drilled through"},
        {"blind", "  v 150.00 50.00 22.00 4.00\n", bore * 4,
         "NOTE: blind hole depth 4 on v x=150 measured from the face surface"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Beh r =
            convert(d, QStringLiteral("depth_%1.nc1").arg(QLatin1String(c.name)).replace(' ', '_'), plate({}, c.bo));
        EXPECT_EQ(r.code, 0) << r.said.toStdString();
        EXPECT_EQ(r.row.value("complete"), "True") << r.row.value("warnings").toStdString();
        EXPECT_NEAR(r.row.value("volume_mm3").toDouble(), whole - c.removed, 0.5);
        const QString warnings = r.row.value("warnings");
        EXPECT_EQ(warnings.contains(QStringLiteral("depth")), c.note != nullptr) << warnings.toStdString();
        if (c.note) EXPECT_TRUE(warnings.contains(QString::fromUtf8(c.note))) << warnings.toStdString();
    }
    // An IPE 200's web (5.6) and upper flange (8.5): a depth of its own wall
    // or of the thicker flange is the same bore through the web as no depth.
    const auto ipe = [](const QByteArray& bo) {
        QByteArray t = "ST\n";
        for (const char* r :
             {"Z1",   "V1",    "F1",    "I1",   "S235JR", "1", "IPE200", "I", "1000.00", "200.00", "100.00", "8.50",
              "5.60", "12.00", "22.40", "0.77", "0",      "0", "0",      "0", "-",       "-",      "-",      "-"})
            t += QByteArray("  ") + r + "\n";
        return t + (bo.isEmpty() ? QByteArray() : "BO\n" + bo) + "EN\n";
    };
    const Beh plain = convert(d, "ipe.nc1", ipe({}));
    ASSERT_EQ(plain.code, 0) << plain.said.toStdString();
    const double steel = plain.row.value("volume_mm3").toDouble();
    const double web = PI * 6.5 * 6.5 * 5.6, flange = PI * 6.5 * 6.5 * 8.5;  // Ø13
    const struct {
        const char* name;
        QByteArray bo;
        double removed;
    } walls[] = {
        {"no depth", "  v 500.00 100.00 13.00\n  o 300.00 25.00 13.00\n", web + flange},
        {"their walls", "  v 500.00 100.00 13.00 5.60\n  o 300.00 25.00 13.00 8.50\n", web + flange},
        {"the flange's on the web", "  v 500.00 100.00 13.00 8.50\n  o 300.00 25.00 13.00 8.50\n", web + flange},
    };
    for (const auto& c : walls) {
        SCOPED_TRACE(c.name);
        const Beh r = convert(d, QStringLiteral("ipe_%1.nc1").arg(QLatin1String(c.name)).replace(' ', '_'), ipe(c.bo));
        EXPECT_EQ(r.code, 0) << r.said.toStdString();
        EXPECT_EQ(r.row.value("complete"), "True") << r.row.value("warnings").toStdString();
        EXPECT_NEAR(steel - r.row.value("volume_mm3").toDouble(), c.removed, 0.5);
        EXPECT_FALSE(r.row.value("warnings").contains(QStringLiteral("blind")));
    }
}

// A hole the wall it is written on cannot hold, by hand positions: across
// the edge of a window cut in a plate or inside it, more than half-way into
// a tee's root radius (a tee written as a T, or as a special section by its
// name), into the corner of a square hollow section. Each is the part's
// record naming the row, the part INCOMPLETE and exit 1; the sound row
// beside each is complete, exit 0, its bore the hand volume through its
// wall (the part without the hole less pi r^2 t).
TEST(Nc1StepProgram, HolesTheirWallsCannotHoldAreNamed) {
    QTemporaryDir d;
    const QByteArray window =
        "IK\n  v 200.00 50.00 0.00\n  v 300.00 50.00 0.00\n  v 300.00 150.00 0.00\n"
        "  v 200.00 150.00 0.00\n  v 200.00 50.00 0.00\n";
    const auto section = [](const char* name, const char* code, const char* h, const char* b, const char* tf,
                            const char* tw, const char* r, const char* kgm, const QByteArray& bo) {
        QByteArray t = "ST\n";
        for (const char* row : {"Z1", "V1", "F1", "P1", "S355", "1", name, code, "1000.00", h,   b,   tf,
                                tw,   r,    kgm,  "0",  "0",    "0", "0",  "0",  "-",       "-", "-", "-"})
            t += QByteArray("  ") + row + "\n";
        return t + (bo.isEmpty() ? QByteArray() : "BO\n" + bo) + "EN\n";
    };
    const auto tee = [&](const char* code, const QByteArray& bo) {
        return section("T100", code, "100.00", "100.00", "11.00", "11.00", "11.00", "16.40", bo);
    };
    const auto shs = [&](const QByteArray& bo) {
        return section("SHS100x5", "M", "100.00", "100.00", "5.00", "5.00", "10.00", "14.41", bo);
    };
    const struct {
        const char* name;
        QByteArray part;   // with the hole
        QByteArray plain;  // without it; empty: a plate's hand volume
        double bore;       // pi r^2 t of a sound row; 0 for a damaged one
        const char* warn;  // the record naming a damaged row
    } cases[] = {
        {"window_beside", plate({}, "  v 150.00 100.00 22.00\n" + window), {}, PI * 11 * 11 * 10, nullptr},
        {"window_across",
         plate({}, "  v 200.00 100.00 22.00\n" + window),
         {},
         0,
         "WARN: hole on v x=200 y=100 d=22 crosses the inner contour of face v around x=250 y=100"},
        {"window_inside",
         plate({}, "  v 250.00 100.00 22.00\n" + window),
         {},
         0,
         "WARN: hole on v x=250 y=100 d=22 lies inside the inner contour of face v around x=250 y=100"},
        {"tee_web", tee("T", "  v 500.00 60.00 14.00\n"), tee("T", {}), PI * 7 * 7 * 11, nullptr},
        {"tee_root",
         tee("T", "  v 500.00 80.00 14.00\n"),
         {},
         0,
         "WARN: hole on v x=500 y=80 d=14 reaches y=87, more than half-way into the root radius 11 where the wall o "
         "joins (the flat part of the wall ends at y=78)"},
        {"so_tee_web", tee("SO", "  v 500.00 60.00 14.00 11.00\n"), tee("SO", {}), PI * 7 * 7 * 11, nullptr},
        {"so_tee_root",
         tee("SO", "  v 500.00 80.00 14.00\n"),
         {},
         0,
         "WARN: hole on v x=500 y=80 d=14 reaches y=87, more than half-way into the root radius 11 where the wall o "
         "joins"},
        {"shs_flat", shs("  v 500.00 50.00 22.00 5.00\n"), shs({}), PI * 11 * 11 * 5, nullptr},
        {"shs_corner",
         shs("  v 500.00 15.00 14.00\n"),
         {},
         0,
         "WARN: hole on v x=500 y=15 d=14 reaches y=8, into the corner where the wall u joins (the flat part of the "
         "wall ends at y=10, the corner's outer radius is 10)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Beh r = convert(d, QString::fromLatin1(c.name) + ".nc1", c.part);
        const QString warnings = r.row.value("warnings");
        if (c.warn) {
            EXPECT_EQ(r.code, 1) << r.said.toStdString();
            EXPECT_EQ(r.row.value("complete"), "False");
            EXPECT_TRUE(r.said.contains(QStringLiteral("INCOMPLETE"))) << r.said.toStdString();
            EXPECT_TRUE(warnings.contains(QString::fromUtf8(c.warn))) << warnings.toStdString();
            continue;
        }
        EXPECT_EQ(r.code, 0) << r.said.toStdString();
        EXPECT_EQ(r.row.value("complete"), "True") << warnings.toStdString();
        const double whole =
            c.plain.isEmpty()
                ? 500.0 * 200 * 10 - 100.0 * 100 * 10
                : convert(d, QString::fromLatin1(c.name) + "_plain.nc1", c.plain).row.value("volume_mm3").toDouble();
        EXPECT_NEAR(whole - r.row.value("volume_mm3").toDouble(), c.bore, 0.5);
    }
}

// A hole through a round tube's wall where its cut-out is: the CHS 168.3 x 8
// (R 84.15, its development 528.73 round) with a cut-out x 400..500 around
// face v's centre line, which lies half-way round the development (y
// 264.37). A hole on v inside it cuts nothing (the part weighs what the
// tube with the cut-out alone weighs, as the kernel measures both), one
// across its edge cuts only its part in the wall: both named, the part
// INCOMPLETE. A hole on o, a quarter round from it, is cut and not named.
TEST(Nc1StepProgram, AHoleThroughATubesCutOutIsNamed) {
    QTemporaryDir d;
    const auto tube = [](const QByteArray& bo) {
        return chs168(
            "IK\n  v 400.00 214.37 0.00\n  v 500.00 214.37 0.00\n  v 500.00 314.37 0.00\n"
            "  v 400.00 314.37 0.00\n  v 400.00 214.37 0.00\n" +
            (bo.isEmpty() ? QByteArray() : "BO\n" + bo));
    };
    const double cut_out = convert(d, "chs_cut_out.nc1", tube({})).row.value("volume_mm3").toDouble();
    ASSERT_GT(cut_out, 0.0);
    const struct {
        const char* name;
        QByteArray bo;
        const char* named;  // nullptr: not named
        bool cuts;          // the hole takes steel
    } cases[] = {
        {"inside", "  v 450.00 84.15 22.00\n",
         "WARN: tube hole on v at x=450 y=84.15 d=22 lies inside the inner contour of the tube around x=450 y=264.37",
         false},
        {"across", "  v 500.00 84.15 22.00\n",
         "WARN: tube hole on v at x=500 y=84.15 d=22 crosses the inner contour of the tube around x=450 y=264.37",
         true},
        {"on o", "  o 450.00 84.15 22.00\n", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Beh r = convert(d, QStringLiteral("chs_hole_%1.nc1").arg(QLatin1String(c.name)), tube(c.bo));
        const QString warnings = r.row.value("warnings");
        EXPECT_EQ(r.row.value("complete"), "False") << warnings.toStdString();  // the cut-out's development note
        if (c.named) EXPECT_TRUE(warnings.contains(QString::fromUtf8(c.named))) << warnings.toStdString();
        else
            EXPECT_FALSE(warnings.contains(QStringLiteral("inner contour of the tube"))) << warnings.toStdString();
        const double v = r.row.value("volume_mm3").toDouble();
        if (c.cuts) EXPECT_LT(v, cut_out - 100.0);
        else
            EXPECT_NEAR(v, cut_out, 0.5);
    }
}

// A hole where the outer contour has a notch stands where no material is:
// one wholly in it cuts nothing (the part weighs what the notched part alone
// weighs, as the kernel measures both), one from the notch into the
// material, or from the material across the notch's edge, cuts only its
// part in the material. Each is named, the part INCOMPLETE; a hole beside
// the notch is cut and not named. One rule for a plate's outline (400 x 250
// x 12 notched 100 x 100 from its top edge) and a round tube's development
// (the CHS 168.3 x 8 notched at its end x 850..1000 over half its
// circumference around face v's generator, y 164.37..364.37 of 528.73; an
// unrolled tube's hole on v is read at its arc length y).
TEST(Nc1StepProgram, AHoleInANotchOfTheOuterContourIsNamed) {
    QTemporaryDir d;
    const auto plate = [](const QByteArray& bo) {
        QByteArray t = holed_plate();
        t.truncate(t.indexOf("AK\n"));
        return t +
               "AK\n  v 0.00 0.00 0.00\n  v 400.00 0.00 0.00\n  v 400.00 250.00 0.00\n  v 250.00 250.00 0.00\n"
               "  v 250.00 150.00 0.00\n  v 150.00 150.00 0.00\n  v 150.00 250.00 0.00\n  v 0.00 250.00 0.00\n"
               "  v 0.00 0.00 0.00\n" +
               (bo.isEmpty() ? QByteArray() : "BO\n" + bo) + "EN\n";
    };
    const auto tube = [](const QByteArray& bo) {
        return chs168(
            "AK\n  v 0.00 0.00 0.00\n  v 1000.00 0.00 0.00\n  v 1000.00 164.37 0.00\n"
            "  v 850.00 164.37 0.00\n  v 850.00 364.37 0.00\n  v 1000.00 364.37 0.00\n"
            "  v 1000.00 528.73 0.00\n  v 0.00 528.73 0.00\n  v 0.00 0.00 0.00\n" +
            (bo.isEmpty() ? QByteArray() : "BO\n" + bo));
    };
    const double notched_plate = convert(d, "plate_notched.nc1", plate({})).row.value("volume_mm3").toDouble();
    ASSERT_NEAR(notched_plate, (400.0 * 250 - 100.0 * 100) * 12, 0.01);
    const double notched_tube = convert(d, "tube_notched.nc1", tube({})).row.value("volume_mm3").toDouble();
    ASSERT_GT(notched_tube, 0.0);
    const double bore = PI * 11 * 11 * 12, tube_bore = PI * 11 * 11 * 8;
    const struct {
        const char* name;
        bool on_tube;
        QByteArray bo;
        const char* named;  // nullptr: not named
        bool cuts;          // the hole takes steel
    } cases[] = {
        {"plate: in the notch", false, "  v 200.00 200.00 22.00\n",
         "WARN: hole on v x=200 y=200 d=22 lies outside the outline of face v, in a notch of it or beside it: it cuts "
         "nothing of the part",
         false},
        {"plate: from the notch", false, "  v 200.00 155.00 22.00\n",
         "WARN: hole on v x=200 y=155 d=22 stands outside the outline of face v, in a notch of it or beside it, and "
         "reaches 6.00 mm into the material",
         true},
        {"plate: across the notch's edge", false, "  v 200.00 145.00 22.00\n",
         "WARN: hole on v x=200 y=145 d=22 crosses the outline of face v (its edge reaches 6.00 mm past it)", true},
        {"plate: below the notch", false, "  v 200.00 130.00 22.00\n", nullptr, true},
        {"tube: in the notch", true, "  v 925.00 264.37 22.00\n",
         "WARN: tube hole on v at x=925 y=264.37 d=22 lies outside the tube's unrolled outer contour, in a notch of it "
         "or beside it: it cuts nothing of the part",
         false},
        {"tube: from the notch", true, "  v 855.00 264.37 22.00\n",
         "WARN: tube hole on v at x=855 y=264.37 d=22 stands outside the tube's unrolled outer contour, in a notch of "
         "it or beside it, and reaches 6.00 mm into the material",
         true},
        {"tube: across the notch's edge", true, "  v 845.00 264.37 22.00\n",
         "WARN: tube hole on v at x=845 y=264.37 d=22 crosses the tube's unrolled outer contour (its edge reaches "
         "6.00 mm past it)",
         true},
        {"tube: beside the notch", true, "  v 700.00 264.37 22.00\n", nullptr, true},
        // Across the seam of the development, away from the notch.
        {"tube: by the seam", true, "  v 500.00 5.00 22.00\n", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Beh r = convert(
            d,
            QStringLiteral("notch_%1.nc1").arg(QString::fromLatin1(c.name).replace(QRegularExpression("[^a-z]+"), "_")),
            c.on_tube ? tube(c.bo) : plate(c.bo));
        const QString warnings = r.row.value("warnings");
        if (c.named) {
            EXPECT_TRUE(warnings.contains(QString::fromUtf8(c.named))) << warnings.toStdString();
            EXPECT_EQ(r.code, 1);
            EXPECT_EQ(r.row.value("complete"), "False") << warnings.toStdString();
        } else {
            EXPECT_FALSE(warnings.contains("outline") || warnings.contains("outer contour")) << warnings.toStdString();
        }
        // A whole hole takes its bore through the wall (the tube's radial
        // bore through its curved wall of 8 within 3 %).
        const double whole = c.on_tube ? notched_tube : notched_plate;
        const double v = r.row.value("volume_mm3").toDouble();
        if (!c.cuts) EXPECT_NEAR(v, whole, 0.5);
        else if (c.named)
            EXPECT_LT(v, whole - 100.0);
        else if (!c.on_tube)
            EXPECT_NEAR(v, whole - bore, 0.01);
        else
            EXPECT_NEAR(v, whole - tube_bore, 0.03 * tube_bore);
    }
}

// The header's free text rows 21 to 24 are the part's texts whatever they
// read: "KO", "EN" or "ST" there is no block head, and the part's outline,
// holes and marks after the header are all read (the hand volume of the
// 400 x 250 x 12 plate with its three Ø22 holes).
TEST(Nc1StepProgram, HeaderTextRowsReadingAsBlockHeadsAreTexts) {
    QTemporaryDir d;
    const double sound = 400.0 * 250 * 12 - 3 * PI * 11 * 11 * 12;
    const struct {
        const char* name;
        QByteArray rows;
    } cases[] = {
        {"KO EN ST KO", "  KO\n  EN\n  ST\n  KO\n"},
        {"EN", "  EN\n  -\n  -\n  -\n"},
        {"ST", "  -\n  -\n  -\n  ST\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = holed_plate();
        const QByteArray texts = "  -\n  -\n  -\n  -\n";
        ASSERT_EQ(text.count(texts), 1);
        text.replace(texts, c.rows);
        const Beh r =
            convert(d, QStringLiteral("texts_%1.nc1").arg(QLatin1String(c.name)).replace(' ', '_'), text + "EN\n");
        EXPECT_EQ(r.code, 0) << r.said.toStdString();
        EXPECT_EQ(r.row.value("complete"), "True") << r.row.value("warnings").toStdString();
        EXPECT_NEAR(r.row.value("volume_mm3").toDouble(), sound, 0.01);
    }
}

// One contour row (x, y, the radius of the edge to the next row).
struct Row3 {
    double x, y, r;
};

// The rows of a contour on face f as one block: `kind` and the rows, the
// first repeated to close it.
QByteArray contour_block(const char* kind, const char* f, const std::vector<Row3>& rows) {
    QByteArray t = QByteArray(kind) + "\n";
    for (size_t i = 0; i <= rows.size(); ++i) {
        const Row3& p = rows[i % rows.size()];
        t += QByteArray("  ") + f + " " + QByteArray::number(p.x, 'f', 2) + " " + QByteArray::number(p.y, 'f', 2) +
             " " + QByteArray::number(i == rows.size() ? 0.0 : p.r, 'f', 2) + "\n";
    }
    return t;
}

// The same contour written the other way round: each edge keeps its
// radius, now on the row it starts from; `negate` turns its sign.
std::vector<Row3> reversed(const std::vector<Row3>& rows, bool negate) {
    const size_t n = rows.size();
    std::vector<Row3> out;
    for (size_t k = 0; k < n; ++k) {
        const Row3& v = rows[(n - k) % n];
        const double r = rows[(2 * n - k - 1) % n].r;
        out.push_back({v.x, v.y, negate ? -r : r});
    }
    return out;
}

// A rectangle x0..x1 by y0..y1 counter-clockwise from (x0 + r, y0), each
// corner an arc of radius r (its sign as given).
std::vector<Row3> rounded_box(double x0, double x1, double y0, double y1, double r) {
    const double a = std::fabs(r);
    return {{x0 + a, y0, 0}, {x1 - a, y0, r}, {x1, y0 + a, 0}, {x1, y1 - a, r},
            {x1 - a, y1, 0}, {x0 + a, y1, r}, {x0, y1 - a, 0}, {x0, y0 + a, r}};
}

// An outer contour's arc radius is read relative to the direction the
// outline is written in (+ convex, - concave): rounded corners, a concave
// notch and a flange's rounded end come out the same solid whichever way
// their outline runs, each to its hand volume; an inner contour's radius
// is counter-clockwise positive, so a rounded window written clockwise
// carries its radii negative. A clockwise outline whose roundings meet
// their edges tangentially only as the arcs' own turn (the real files of
// one writer) is read so.
TEST(Nc1StepProgram, AnOutlinesArcsAreTheSameWhicheverWayItIsWritten) {
    QTemporaryDir d;
    const auto plate600 = [](const QByteArray& blocks) {
        QByteArray t = "ST\n";
        for (const char* r :
             {"Z1",    "V1",   "F1",    "P1",   "S355J2", "1",    "PL12", "B",    "600.00", "300.00", "12.00", "12.00",
              "12.00", "0.00", "94.20", "0.00", "0.00",   "0.00", "0.00", "0.00", "-",      "-",      "-",     "-"})
            t += QByteArray("  ") + r + "\n";
        return t + blocks + "EN\n";
    };
    const auto ipe = [](const QByteArray& blocks) { return ipe200(blocks); };
    const std::vector<Row3> corners = rounded_box(0, 600, 0, 300, 60);
    // A half circle of radius 50 cut into the top edge at x 250..350.
    const std::vector<Row3> notch = {{0, 0, 0},       {600, 0, 0},   {600, 300, 0},
                                     {350, 300, -50}, {250, 300, 0}, {0, 300, 0}};
    const std::vector<Row3> window = rounded_box(200, 400, 100, 200, 20);
    const std::vector<Row3> plain = {{0, 0, 0}, {600, 0, 0}, {600, 300, 0}, {0, 300, 0}};
    // The flange o of the IPE with both corners at x = 0 rounded R30.
    const std::vector<Row3> flange = {{30, 0, 0}, {1000, 0, 0}, {1000, 100, 0}, {30, 100, 30}, {0, 70, 0}, {0, 30, 30}};
    const double whole = 600.0 * 300.0 * 12.0;
    const double corners_v = whole - 4 * (1 - PI / 4) * 60 * 60 * 12;
    const double notch_v = whole - PI * 50 * 50 / 2 * 12;
    const double window_v = whole - (200.0 * 100.0 - 4 * (1 - PI / 4) * 20 * 20) * 12;
    // A cope of 100 x 100 at the top left, its inner corner rounded R10,
    // written clockwise as a writer of the real files does: the rounding's
    // radius + as the arc's own turn (counter-clockwise) or - as concave.
    const auto cope = [](double r) {
        return std::vector<Row3>{{600, 0, 0},   {0, 0, 0},     {0, 200, 0},  {90, 200, r},
                                 {100, 210, 0}, {100, 300, 0}, {600, 300, 0}};
    };
    const double cope_v = whole - (100.0 * 100.0 - (1 - PI / 4) * 10 * 10) * 12;
    const struct {
        const char* name;
        QByteArray text;
        double volume;  // 0: the IPE's, less `removed`
    } cases[] = {
        {"corners ccw", plate600(contour_block("AK", "v", corners)), corners_v},
        {"corners cw", plate600(contour_block("AK", "v", reversed(corners, false))), corners_v},
        {"notch ccw", plate600(contour_block("AK", "v", notch)), notch_v},
        {"notch cw", plate600(contour_block("AK", "v", reversed(notch, false))), notch_v},
        {"window ccw", plate600(contour_block("AK", "v", plain) + contour_block("IK", "v", window)), window_v},
        {"window cw",
         plate600(contour_block("AK", "v", reversed(plain, false)) + contour_block("IK", "v", reversed(window, true))),
         window_v},
        {"cope cw, its own turn", plate600(contour_block("AK", "v", cope(10))), cope_v},
        {"cope cw, concave", plate600(contour_block("AK", "v", cope(-10))), cope_v},
        {"flange ccw", ipe(contour_block("AK", "o", flange)), 0},
        {"flange cw", ipe(contour_block("AK", "o", reversed(flange, false))), 0},
    };
    const Beh sharp = convert(d, "ipe.nc1", ipe({}));
    ASSERT_EQ(sharp.code, 0) << sharp.said.toStdString();
    const double flange_v = sharp.row.value("volume_mm3").toDouble() - 2 * (1 - PI / 4) * 30 * 30 * 8.5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Beh r = convert(d, QStringLiteral("arcs_%1.nc1").arg(QLatin1String(c.name)).replace(' ', '_'), c.text);
        EXPECT_EQ(r.code, 0) << r.said.toStdString();
        EXPECT_EQ(r.row.value("complete"), "True") << r.row.value("warnings").toStdString();
        EXPECT_NEAR(r.row.value("volume_mm3").toDouble(), c.volume > 0 ? c.volume : flange_v, 0.5);
    }
}

// An arc's radius joins its two points only when it is at least half their
// chord: a radius shorter than that states no edge (the half circle on the
// chord is not what the row says), and the row is named with both figures,
// the part INCOMPLETE. A radius of half the chord, and one that misses it
// by the rounding of written figures, is the half circle, complete.
TEST(Nc1StepProgram, AnArcRadiusShorterThanHalfItsChordIsNamed) {
    QTemporaryDir d;
    const auto notch = [](double r) {
        return plate400(QByteArray("  v 0.00 0.00 0.00\n  v 150.00 0.00 ") + QByteArray::number(r, 'f', 2) +
                            "\n  v 250.00 0.00 0.00\n  v 400.00 0.00 0.00\n  v 400.00 250.00 0.00\n"
                            "  v 0.00 250.00 0.00\n  v 0.00 0.00 0.00\n",
                        {});
    };
    const double half = 1200000.0 - PI * 50 * 50 / 2 * 12;
    const struct {
        const char* name;
        double r;
        const char* named;
    } cases[] = {
        {"r 20", -20,
         "WARN: contour (AK) of face v at line 28: the arc's radius 20.00 mm is shorter than half its chord 50.00 mm "
         "from (150.00, 0.00) to (250.00, 0.00)"},
        {"r 49.9", -49.9, "the arc's radius 49.90 mm is shorter than half its chord 50.00 mm"},
        {"r 50", -50, nullptr},
        {"r 49.99", -49.99, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Beh r =
            convert(d, QStringLiteral("short_%1.nc1").arg(QLatin1String(c.name)).replace(' ', '_'), notch(c.r));
        named_or_built(r, c.named, half);
    }
}

// A header figure below zero is no missing one: its row is named with its
// value (a WARN, the part INCOMPLETE) and the solid takes what a missing one
// gives (the catalogue's thickness, no weight), said as such; a 0 is a
// missing one (a NOTE). A figure that is no finite number is named the same
// way. A count of pieces written with an exponent is read as float() reads
// it and named (a NOTE). Volumes by hand: the IPE 200 of 1000, 2 x 100 x 8.5
// + 183 x 5.6 + (4 - pi) 12^2 mm2; the plate of 500 x 200 x 10.
TEST(Nc1StepProgram, HeaderFiguresBelowZeroAreNamedNotTakenAsMissing) {
    QTemporaryDir d;
    const double ipe = (2 * 100 * 8.5 + 183 * 5.6 + (4 - PI) * 144) * 1000;
    QByteArray weightless = ipe200({});
    weightless.replace("  22.40\n", "  -22.40\n");
    const struct {
        const char* name;
        QByteArray text;
        bool complete;
        std::vector<const char*> notes;
        double volume;
    } cases[] = {
        {"web",
         ipe200({}, "8.50", "-5.60"),
         false,
         {"WARN: parser: Hlavicka: zaporne cislo '-5.60' v riadku 13 (hrubka stojiny)",
          "NOTE: web thickness -5.6 below zero: 5.6 taken from the catalogue's IPE 200"},
         ipe},
        {"flange",
         ipe200({}, "-8.50"),
         false,
         {"WARN: parser: Hlavicka: zaporne cislo '-8.50' v riadku 12 (hrubka pasnice)",
          "NOTE: flange thickness -8.5 below zero: 8.5 taken from the catalogue's IPE 200"},
         ipe},
        {"radius",
         ipe200({}, "8.50", "5.60", "-12.00"),
         false,
         {"WARN: parser: Hlavicka: zaporne cislo '-12.00' v riadku 14 (polomer)"},
         ipe},
        {"weight",
         weightless,
         false,
         {"WARN: parser: Hlavicka: zaporne cislo '-22.40' v riadku 15 (hmotnost na meter)",
          "NOTE: header weight -22.4 below zero: kg/m from the Velbrant profile catalog"},
         ipe},
        {"web missing",
         ipe200({}, "8.50", "0"),
         true,
         {"NOTE: web thickness missing: 5.6 taken from the catalogue's IPE 200"},
         ipe},
        {"web no finite number",
         ipe200({}, "8.50", "1e999"),
         false,
         {"WARN: parser: Hlavicka: necitatelne cislo '1e999' v riadku 13 (hrubka stojiny), citane ako 0"},
         ipe},
        {"plate weight",
         plate({{15, "-78.50"}}),
         false,
         {"WARN: parser: Hlavicka: zaporne cislo '-78.50' v riadku 15 (hmotnost na meter)"},
         1e6},
        {"count",
         plate({{6, "1e3"}}),
         true,
         {"NOTE: parser: Hlavicka: cislo s exponentom '1e3' v riadku 6 (pocet kusov), citane ako 1000"},
         1e6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Beh r = convert(d, QString::fromLatin1(c.name).replace(' ', '_') + ".nc1", c.text);
        EXPECT_EQ(r.code, c.complete ? 0 : 1) << r.said.toStdString();
        EXPECT_EQ(r.row.value("complete"), c.complete ? "True" : "False");
        const QString notes = r.row.value("warnings");
        for (const char* n : c.notes)
            EXPECT_TRUE(notes.contains(QString::fromUtf8(n))) << n << "\n" << notes.toStdString();
        EXPECT_NEAR(r.row.value("volume_mm3").toDouble(), c.volume, 1.0);
    }
}

// An outline is closed by the edge from its last row to its first: a last
// row that neither repeats the first nor states its arc back to it leaves
// that edge to the reading. The closing is named with the face, both rows'
// lines and the gap: within the rounding of written figures a NOTE, beyond
// it a WARN (an edge the file does not state, the part INCOMPLETE), on a
// plate's outline and cut-outs, a section's flange and a tube's development
// alike. A circle of two rows, each with its arc, states its edges.
TEST(Nc1StepProgram, AnOutlineThatDoesNotReturnToItsStartIsNamed) {
    QTemporaryDir d;
    const double whole = 400.0 * 250.0 * 12.0;
    const double ipe = (2 * 100 * 8.5 + 183 * 5.6 + (4 - PI) * 144) * 1000;
    const auto outlines = [](const char* open_face) {
        QByteArray t;
        for (const char* f : {"v", "o", "u"}) {
            const QByteArray w = QByteArray(f) == "v" ? "200.00" : "100.00";
            t += QByteArray("AK\n  ") + f + " 0.00 0.00 0.00\n  " + f + " 1000.00 0.00 0.00\n  " + f + " 1000.00 " + w +
                 " 0.00\n  " + f + " 0.00 " + w + " 0.00\n";
            if (QByteArray(f) != open_face) t += QByteArray("  ") + f + " 0.00 0.00 0.00\n";
        }
        return t;
    };
    // A round tube 168.3 x 8, 1000 long, its development on v (pi D wide).
    QByteArray tube = "ST\n";
    for (const char* row :
         {"Z1",   "V1",   "F1",    "T1",    "S235JR", "1", "RO168.3X8", "RO", "1000.00", "168.30", "168.30", "8.00",
          "8.00", "0.00", "31.60", "0.529", "0",      "0", "0",         "0",  "-",       "-",      "-",      "-"})
        tube += QByteArray("  ") + row + "\n";
    tube += "AK\n  v 0.00 0.00 0.00\n  v 1000.00 0.00 0.00\n  v 1000.00 528.73 0.00\n  v 0.00 528.73 0.00\nEN\n";
    const struct {
        const char* name;
        QByteArray text;
        const char* named;  // the note; nullptr: none
        bool complete;
        double volume;
    } cases[] = {
        {"outline without its last row",
         plate400("  v 0.00 0.00 0.00\n  v 400.00 0.00 0.00\n  v 400.00 250.00 0.00\n  v 0.00 250.00 0.00\n", {}),
         "WARN: contour (AK) of face v does not return to its start: its last row (line 30, at (0.00, 250.00)) ends "
         "250.00 mm from its first (line 27, at (0.00, 0.00)); it is closed by a straight edge between them, which "
         "the file does not state",
         false, whole},
        {"outline a hundredth short",
         plate400("  v 0.00 0.00 0.00\n  v 400.00 0.00 0.00\n  v 400.00 250.00 0.00\n  v 0.00 250.00 0.00\n"
                  "  v 0.00 0.01 0.00\n",
                  {}),
         "NOTE: contour (AK) of face v does not return to its start: its last row (line 31, at (0.00, 0.01)) ends "
         "0.01 mm from its first (line 27, at (0.00, 0.00)); closed by a straight edge between them (the rounding "
         "of written figures)",
         true, whole},
        {"outline half a millimetre short",
         plate400("  v 0.00 0.00 0.00\n  v 400.00 0.00 0.00\n  v 400.00 250.00 0.00\n  v 0.00 250.00 0.00\n"
                  "  v 0.00 0.50 0.00\n",
                  {}),
         "WARN: contour (AK) of face v does not return to its start: its last row (line 31, at (0.00, 0.50)) ends "
         "0.50 mm from its first",
         false, whole},
        {"cut-out without its last row",
         plate400(kAk400,
                  "IK\n  v 150.00 100.00 0.00\n  v 250.00 100.00 0.00\n  v 250.00 150.00 0.00\n"
                  "  v 150.00 150.00 0.00\n"),
         "WARN: contour (IK) of face v does not return to its start: its last row (line 36, at (150.00, 150.00)) "
         "ends 50.00 mm from its first (line 33, at (150.00, 100.00))",
         false, whole - 100.0 * 50.0 * 12.0},
        {"flange without its last row", ipe200(outlines("o")),
         "WARN: contour (AK) of face o does not return to its start: its last row (line 36, at (0.00, 100.00)) ends "
         "100.00 mm from its first (line 33, at (0.00, 0.00))",
         false, ipe},
        {"tube development without its last row", tube,
         "WARN: contour (AK) of face v does not return to its start: its last row (line 30, at (0.00, 528.73)) ends "
         "528.73 mm from its first (line 27, at (0.00, 0.00))",
         false, PI / 4 * (168.3 * 168.3 - 152.3 * 152.3) * 1000},
        {"closed section", ipe200(outlines("")), nullptr, true, ipe},
        {"circle of two arcs", plate400(kAk400, "IK\n  v 150.00 125.00 50.00\n  v 250.00 125.00 50.00\n"), nullptr,
         true, whole - PI * 50 * 50 * 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Beh r =
            convert(d, QStringLiteral("open_%1.nc1").arg(QString::fromLatin1(c.name).replace(' ', '_')), c.text);
        EXPECT_EQ(r.code, c.complete ? 0 : 1) << r.said.toStdString();
        const QString notes = r.row.value("warnings");
        if (c.named) EXPECT_TRUE(notes.contains(QString::fromUtf8(c.named))) << notes.toStdString();
        else
            EXPECT_FALSE(notes.contains("does not return to its start")) << notes.toStdString();
        EXPECT_NEAR(r.row.value("volume_mm3").toDouble(), c.volume, 1.0);
    }
}

// A row's figures are read whole, none past what its form takes, in every
// block the reading reads: a contour point, a hole, a centre punch, a marking
// line's point or a bend of one value more than its form is no row with that
// value dropped (the row is named by its line, the part INCOMPLETE, the row
// not read: a hole's bore not cut, a bend not made), while the row as long as
// its form converts. A mark's height written with a letter among its digits
// ("1O") before the text is named by its line, never a mark of another
// height; the mark is no geometry, and the solid stays complete.
TEST(Nc1StepProgram, RowValuesPastTheirFormOrDamagedAreNamed) {
    QTemporaryDir d;
    const double bore = PI * 11 * 11 * 12, sound = 400.0 * 250 * 12 - 3 * bore;
    // A window 60 x 60 clear of the holes, and a bend across the plate
    // between the first two holes.
    const char* window =
        "IK\n  v 320.00 20.00 0.00\n  v 380.00 20.00 0.00\n  v 380.00 80.00 0.00\n"
        "  v 320.00 80.00 0.00\n  v 320.00 20.00 0.00\n";
    const char* bend = "KA\n  v 150.00 0.00 150.00 250.00 90.00 10.00\n";
    const double windowed = sound - 60.0 * 60 * 12;
    const struct {
        const char* name;
        const char* added;  // a block after the plate's own, or none
        const char* from;
        const char* to;
        const char* named;  // the record, or none for a sound row
        double volume;      // the hand volume, or NAN where it is not the plate's
    } cases[] = {
        // Each block's row as long as its form takes it, and with one value
        // more: which of its values is out of place no reading can tell, so
        // the row is not read and named with its line.
        {"contour point", nullptr, "  v 0.00 0.00 0.00\nBO", "  v 0.00 0.00 0.00 0.00 0.00 0.00 0.00\nBO", nullptr,
         sound},
        {"contour point past its form", nullptr, "  v 0.00 0.00 0.00\nBO",
         "  v 0.00 0.00 0.00 0.00 0.00 0.00 0.00 5.00\nBO",
         "riadok 31: bod kontury ma viac hodnot, nez ich riadok bloku AK berie (7): 8", sound},
        {"inner contour point", window, "  v 320.00 20.00 0.00\n", "  v 320.00 20.00 0.00 0.00 0.00 0.00 0.00\n",
         nullptr, windowed},
        {"inner contour point past its form", window, "  v 320.00 20.00 0.00\n",
         "  v 320.00 20.00 0.00 0.00 0.00 0.00 0.00 5.00\n",
         "riadok 48: bod kontury ma viac hodnot, nez ich riadok bloku IK berie (7): 8", windowed},
        {"hole", nullptr, "v 200.00 125.00 22.00", "v 200.00 125.00 22.00 0.00 0.00 0.00 0.00", nullptr, sound},
        {"hole past its form", nullptr, "v 200.00 125.00 22.00", "v 200.00 125.00 22.00 0.00 0.00 0.00 0.00 5.00",
         "riadok 34: BO riadok ma viac hodnot, nez ich riadok bloku BO berie (7): 8", sound + bore},
        {"hole of nine values", nullptr, "v 200.00 125.00 22.00", "v 200.00 125.00 22.00 0.00 0.00 0.00 0.00 99.00 7",
         "riadok 34: BO riadok ma viac hodnot, nez ich riadok bloku BO berie (7): 9", sound + bore},
        {"centre punch", nullptr, "v 50.00 200.00 0.00 0.00", "v 50.00 200.00 0.00 0.00 0.00 0.00 0.00", nullptr,
         sound},
        {"centre punch past its form", nullptr, "v 50.00 200.00 0.00 0.00",
         "v 50.00 200.00 0.00 0.00 0.00 0.00 0.00 5.00",
         "riadok 39: KO riadok ma viac hodnot, nez ich riadok bloku KO berie (7): 8", sound},
        {"marking line point", nullptr, "v 80.00 200.00 0.00", "v 80.00 200.00 0.00 0.00 0.00 0.00 0.00", nullptr,
         sound},
        {"marking line point past its form", nullptr, "v 80.00 200.00 0.00",
         "v 80.00 200.00 0.00 0.00 0.00 0.00 0.00 5.00",
         "riadok 42: PU riadok ma viac hodnot, nez ich riadok bloku PU berie (7): 8", sound},
        {"bend", bend, "90.00 10.00\n", "90.00 10.00\n", nullptr, NAN},
        {"bend past its form", bend, "90.00 10.00\n", "90.00 10.00 5.00\n",
         "riadok 44: KA riadok ma viac hodnot, nez ich riadok bloku KA berie (6): 7", sound},
        // A mark takes every word after its height as its text.
        {"mark of many words", nullptr, "v 5.00 50.00 0.00 10 P3", "v 5.00 50.00 0.00 10 P3 A B C D E", nullptr, sound},
        {"mark height", nullptr, "v 5.00 50.00 0.00 10 P3", "v 5.00 50.00 0.00 1O P3",
         "riadok 37: necitatelny SI riadok ['5.00', '50.00', '0.00', '1O', 'P3']", sound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = holed_plate() + (c.added ? c.added : "");
        const qsizetype at = text.lastIndexOf(c.from);
        ASSERT_GE(at, 0);
        text.replace(at, qsizetype(qstrlen(c.from)), c.to);
        const Beh r =
            convert(d, QStringLiteral("past_%1.nc1").arg(QLatin1String(c.name)).replace(' ', '_'), text + "EN\n");
        // A mark whose height is no figure is a note: no geometry is lost.
        const bool complete = !c.named || QByteArray(c.named).contains("SI riadok");
        EXPECT_EQ(r.code, complete ? 0 : 1) << r.said.toStdString();
        EXPECT_EQ(r.row.value("complete"), complete ? "True" : "False") << r.row.value("warnings").toStdString();
        if (c.named)
            EXPECT_TRUE(r.row.value("warnings").contains(QString::fromUtf8(c.named)))
                << r.row.value("warnings").toStdString();
        else
            EXPECT_FALSE(r.row.value("warnings").contains("riadok")) << r.row.value("warnings").toStdString();
        if (!std::isnan(c.volume)) EXPECT_NEAR(r.row.value("volume_mm3").toDouble(), c.volume, 0.01);
    }
}

}  // namespace

}  // namespace nc1_step_diel_test
