// The customer-NC check end to end: a STEP plate made by the kernel,
// customer files derived from our own output, the command's exit status,
// its output files and its refusals.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "step2nc1/command.hpp"
#include "step2nc1/driver/driver.hpp"
#include "step2nc1/nccheck/nccheck.hpp"
#include "step2nc1/tests/shapes.hpp"
#include "testsupport/qt_print.hpp"

namespace nccheck_run_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::read;
using namespace step2nc1::driver;
using namespace step2nc1::nccheck;

struct Cmd {
    int status = -1;
    QStringList out;
    QStringList err;
};

Cmd command(const QStringList& args) {
    Cmd c;
    Io io;
    io.out = [&](const QString& l) { c.out << l; };
    io.err = [&](const QString& l) { c.err << l; };
    c.status = main(args, io);
    return c;
}

QStringList files_under(const QString& dir) {
    QStringList out;
    QDir d(dir);
    for (const QString& f : d.entryList(QDir::Files, QDir::Name)) out << f;
    return out;
}

// A 300 x 120 x 10 plate with two Ø18 holes, named PL1, written as a STEP
// file; our own NC1 of it converted once into `ours`.
class CheckRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        step = tmp.filePath("model.stp");
        const TopoDS_Shape s = shapes::plate(300, 120, 10, {{50, 60, 18}, {250, 60, 18}});
        ASSERT_TRUE(shapes::write_step(step, {{s, QStringLiteral("PL1"), {}}}));
        const Cmd c = command({"-o", tmp.filePath("ours"), step});
        ASSERT_EQ(c.status, 0) << c.out.join("\n").toStdString();
        ours = base::read_bytes(tmp.filePath("ours/PL1.nc1"));
        ASSERT_FALSE(ours.isEmpty());
        QDir().mkpath(tmp.filePath("cust"));
    }
    void customer(const QString& name, const QByteArray& text) {
        QFile f(tmp.filePath("cust/" + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QTemporaryDir tmp;
    QString step;
    QByteArray ours;
};

TEST_F(CheckRun, OurOwnFileMatchesAndAMovedHoleDoesNot) {
    customer("PL1.nc1", ours);
    const QString out = tmp.filePath("out");
    Cmd c = command({"-o", out, step, "--porovnaj-nc", tmp.filePath("cust")});
    ASSERT_FALSE(c.out.isEmpty());
    EXPECT_EQ(c.out.front(), "1 STEP file(s), 1 NC file(s)");
    EXPECT_EQ(c.out[1], "[1/1] model.stp: 1 solid(s) converted");
    EXPECT_TRUE(c.out[2].startsWith("MATCH          PL1 ")) << c.out.join("\n").toStdString();
    EXPECT_EQ(c.out.back(), "\nreports: " + out + "/nc_porovnanie  (SUMMARY.txt, summary.csv, one <mark>.txt per part)");
    EXPECT_EQ(c.status, 0) << c.out.join("\n").toStdString();
    EXPECT_EQ(files_under(out + "/nc_porovnanie"), (QStringList{"PL1.txt", "SUMMARY.txt", "summary.csv"}));
    EXPECT_TRUE(QFileInfo::exists(out + "/report.csv"));
    EXPECT_TRUE(QFileInfo::exists(out + "/PL1.nc1"));
    const QByteArray bytes = base::read_bytes(out + "/nc_porovnanie/PL1.txt");
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" + QByteArray(100, '=') + "\r\nPL1   [ZHODA / MATCH]\r\n"));
    const QString report = QString::fromUtf8(bytes);
    EXPECT_TRUE(report.contains(QStringLiteral("Párovanie / pairing: jediný diel a jediný NC súbor / single part and "
                                               "single NC file\r\n")) ||
                report.contains(QStringLiteral("Párovanie / pairing: podľa značky dielu / by part mark\r\n")));
    const QString summary = QString::fromUtf8(base::read_bytes(out + "/nc_porovnanie/SUMMARY.txt"));
    EXPECT_TRUE(summary.contains(QStringLiteral("[ZHODA     ] PL1  (PL1.nc1)\r\n"))) << summary.toStdString();

    // The first hole moved by 6 mm along the plate.
    QByteArray moved = ours;
    const qsizetype bo = moved.indexOf("BO");
    ASSERT_GT(bo, 0);
    const qsizetype at = moved.indexOf("50.00", bo);
    ASSERT_GT(at, 0);
    moved.replace(at, 5, "56.00");
    customer("PL1.nc1", moved);
    c = command({"-o", out, step, "--compare-nc", tmp.filePath("cust/PL1.nc1")});
    EXPECT_EQ(c.status, 1);
    EXPECT_TRUE(c.out[2].startsWith("DIFFERENT      PL1 ")) << c.out.join("\n").toStdString();
    const QString csv = QString::fromUtf8(base::read_bytes(out + "/nc_porovnanie/summary.csv"));
    EXPECT_TRUE(csv.contains(",DIFFERENT,CONFLICT,")) << csv.toStdString();
}

TEST_F(CheckRun, RefusalsWriteNothing) {
    customer("PL1.nc1", ours);
    customer("notes.txt", "x");
    struct Case {
        QStringList args;
        QString message;
    };
    const QString cust = tmp.filePath("cust");
    const std::vector<Case> cases = {
        // The output folder holds the customer files: our PL1.nc1 would
        // overwrite theirs before it is read.
        {{"-o", cust, step, "--porovnaj-nc", cust},
         "the output folder must not hold the customer NC files: " + cust + "/PL1.nc1"},
        // The customer folder is the parent of the output folder: a later run
        // would read our own files as theirs.
        {{"-o", tmp.filePath("ours"), step, "--porovnaj-nc", tmp.path()},
         "the output folder must not hold the customer NC files: " + tmp.filePath("ours/PL1.nc1")},
        {{"-o", tmp.filePath("x"), tmp.filePath("empty"), "--porovnaj-nc", cust}, "no STEP file found in the inputs"},
        {{"-o", tmp.filePath("x"), step, "--porovnaj-nc", tmp.filePath("empty")},
         "no NC file (*.nc1, *.nc, *.nc2, *.dstv) found in --porovnaj-nc"},
    };
    QDir().mkpath(tmp.filePath("empty"));
    for (const Case& k : cases) {
        const QStringList before = files_under(k.args[1]);
        const Cmd c = command(k.args);
        EXPECT_EQ(c.status, 1) << k.message.toStdString();
        EXPECT_EQ(c.err, QStringList{k.message});
        EXPECT_FALSE(QFileInfo::exists(k.args[1] + "/nc_porovnanie")) << k.message.toStdString();
        EXPECT_EQ(files_under(k.args[1]), before) << k.message.toStdString();
    }
    EXPECT_EQ(base::read_bytes(cust + "/PL1.nc1"), ours);
}

TEST_F(CheckRun, UnpairedPartsUnusedFilesAndAFailedComparison) {
    // Two customer files for one part, neither carrying its mark nor its
    // length.
    // Our header names the STEP file ("model") as the order: a customer
    // file that keeps it is found by that key.
    QByteArray other = ours;
    other.replace("300.00", "900.00");
    other.replace("model", "other");
    other.replace("  PL1\r\n", "  Q77\r\n").replace("  PL1\n", "  Q77\n");  // phase and piece hold the mark
    customer("Z9.nc1", other);
    customer("Z8.nc1", other);
    const QString out = tmp.filePath("out");
    std::vector<PartReport> reps =
        run({step}, {tmp.filePath("cust/Z9.nc1"), tmp.filePath("cust/Z8.nc1")}, out,
            RunOptions{true, 0.0, true, [](const QString&) {}, {}, {}});
    ASSERT_EQ(reps.size(), 1u);
    EXPECT_EQ(reps[0].status, NOT_COMPARABLE);
    EXPECT_EQ(reps[0].summary_sk, QStringLiteral("K dielu sa nenašiel NC súbor (ani podľa značky, ani podľa geometrie)."));
    EXPECT_EQ(reps[0].summary_en, "No NC file was found for this part (neither by mark nor by geometry).");
    EXPECT_EQ(reps[0].report_path, out + "/nc_porovnanie/PL1.txt");
    const QString summary = QString::fromUtf8(base::read_bytes(out + "/nc_porovnanie/SUMMARY.txt"));
    EXPECT_TRUE(summary.contains(QStringLiteral("NC files without a part in the STEP (2):\r\n  ") + tmp.filePath("cust/Z9.nc1")))
        << summary.toStdString();

    // A comparison that fails is reported for that part alone, and its file
    // counts as used.
    customer("PL1.nc1", ours);
    reps = run({step}, {tmp.filePath("cust")}, out,
               RunOptions{true, 0.0, true, [](const QString&) {}, {},
                          [](const Result&, const TopoDS_Shape&, const NcFile&, const QString&, bool) -> PartReport {
                              throw base::ValueError(QStringLiteral("x").repeated(200));
                          }});
    ASSERT_EQ(reps.size(), 1u);
    EXPECT_EQ(reps[0].status, NOT_COMPARABLE);
    EXPECT_EQ(reps[0].pairing, "mark");
    EXPECT_EQ(reps[0].summary_en, "The comparison failed: ValueError: " + QString(120, u'x'));
    EXPECT_EQ(reps[0].nc_file, tmp.filePath("cust/PL1.nc1"));
    const QString s2 = QString::fromUtf8(base::read_bytes(out + "/nc_porovnanie/SUMMARY.txt"));
    EXPECT_FALSE(s2.contains(QStringLiteral("  ") + tmp.filePath("cust/PL1.nc1") + "  (B ")) << s2.toStdString();
}

}  // namespace

namespace {

// Marks are unique over the run (B1, B1_2, B1_3 across three files), and a
// STEP file that cannot be read is one part named after the file.
TEST(CheckRunMarks, MarksAreUniqueOverTheRunAndAnUnreadableFileIsOnePart) {
    QTemporaryDir tmp;
    const TopoDS_Shape s = shapes::plate(100, 50, 5);
    QStringList steps;
    for (const char* name : {"a.stp", "b.stp", "c.stp"}) {
        steps << tmp.filePath(name);
        ASSERT_TRUE(shapes::write_step(steps.back(), {{s, QStringLiteral("B1"), {}}}));
    }
    steps << tmp.filePath("d.stp");
    {
        QFile f(steps.back());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("garbage\n");
    }
    QFile nc(tmp.filePath("x.nc1"));
    ASSERT_TRUE(nc.open(QIODevice::WriteOnly));
    nc.write("ST\n");
    nc.close();
    QStringList log;
    QStringList converted;
    RunOptions o;
    o.log = [&](const QString& l) { log << l; };
    o.convert = [&](PartRec&, const QString& mark, int qty, const QString& src, const QString&, bool, double) {
        converted << mark;
        Result r;
        r.file = src;
        r.mark = mark;
        r.qty = qty;
        r.status = QStringLiteral("REJECT");
        r.error = QStringLiteral("Reject: test");
        return r;
    };
    const std::vector<PartReport> reps = run(steps, {tmp.filePath("x.nc1")}, tmp.filePath("out"), o);
    EXPECT_EQ(converted, (QStringList{"B1", "B1_2", "B1_3"}));
    ASSERT_EQ(reps.size(), 4u);
    EXPECT_EQ(reps[1].mark, "B1_2");
    EXPECT_EQ(reps[3].mark, "d.stp");
    EXPECT_EQ(reps[3].our_status, "ERROR");
    EXPECT_TRUE(reps[3].summary_en.startsWith("No NC file was found for this part (neither by mark nor by geometry). "
                                              "The conversion of the 3D model to NC1 failed too (ERROR: "))
        << reps[3].summary_en.toStdString();
    EXPECT_TRUE(reps[0].summary_sk.endsWith(QStringLiteral(" Prevod 3D modelu na NC1 zlyhal (REJECT: Reject: test).")));
    // No progress line for the unreadable file; the part lines follow the
    // last conversion.
    QStringList progress;
    for (const QString& l : log)
        if (l.startsWith(u'[')) progress << l;
    EXPECT_EQ(progress, (QStringList{"[1/4] a.stp: 1 solid(s) converted", "[2/4] b.stp: 1 solid(s) converted",
                                     "[3/4] c.stp: 1 solid(s) converted"}));
    EXPECT_TRUE(log[4].startsWith("NOT COMPARABLE B1 ")) << log.join("\n").toStdString();
    const QString csv = QString::fromUtf8(base::read_bytes(tmp.filePath("out/report.csv")));
    EXPECT_EQ(csv.count(QStringLiteral("\r\n")), 5);
}

}  // namespace

}  // namespace nccheck_run_test
