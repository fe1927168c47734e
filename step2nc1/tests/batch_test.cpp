// The converter's command and batch: the command line, the walk over
// folders, marks unique in a run, progress lines, worker processes (the
// built step2nc1 command, and scripts that hang, crash or write garbage)
// and the collection of their files, the parallel batch in input order.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "platform/paths.hpp"
#include "step2nc1/command.hpp"
#include "step2nc1/driver/driver.hpp"
#include "step2nc1/driver/driver_detail.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/tests/shapes.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"
#include "testsupport/timing.hpp"

namespace batch_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::read;
using namespace step2nc1::driver;

const QString kBatchExe = QStringLiteral(STEP2NC1_EXE);

QString step_dir() { return testsupport::fixture("OCCT/data/step"); }
QString batch_plate_step() { return step_dir() + "/bug3883_xr2-ct-214_plate.stp"; }

// The sample STEP files sit beside the checkout; without them the runs that
// convert one are skipped, as every test of the samples is.
#define SKIP_WITHOUT_SAMPLE_STEP() \
    if (!QFileInfo(batch_plate_step()).isFile()) GTEST_SKIP() << "sample STEP files absent"

// A stand-in worker: a shell script in place of the command.
QString script(const QString& path, const QByteArray& body) {
    testsupport::write_file(path, "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

struct Captured {
    QStringList out, err;
    Io io() {
        Io i;
        i.out = [this](const QString& l) { out << l; };
        i.err = [this](const QString& l) { err << l; };
        return i;
    }
};

// A stand-in pipeline: every record becomes an accepted part whose NC1
// text names its mark.
Result fake_record(PartRec&, const QString& mark, int qty, const QString& src, const QString& outdir, bool check,
                   double) {
    Result r;
    r.file = QFileInfo(src).absoluteFilePath();
    r.mark = mark;
    r.qty = qty;
    if (!check) r.warnings << "NOTE: self-check skipped (--no-check)";
    return _finish(r, "ST\r\n** " + mark + "\r\nEN\r\n", mark, outdir, true, Clock::now());
}

// ---------------------------------------------------------------------------
// The command line

TEST(StepCommand, UsageErrorsHelpAndModes) {
    QTemporaryDir d;
    const QString empty = d.filePath("empty");
    QDir().mkpath(empty);
    const QString out = d.filePath("out");
    struct Case {
        QStringList args;
        int rc;
        const char* err;  // a text the standard error holds; "" none
    };
    const Case cases[] = {
        {{empty}, 2, "the following arguments are required: -o/--outdir"},
        {{"-o", out}, 2, "the following arguments are required: inputs"},
        {{empty, "-o", out, "--no-"}, 2, "ambiguous option: --no- could match --no-check, --no-locate"},
        {{empty, "-o", out, "--timeout", "0"}, 2, "--timeout: must be at least 1"},
        {{empty, "-o", out, "--timeout", "x"}, 2, "argument --timeout: invalid int value: 'x'"},
        {{empty, "-o", out, "--jobs"}, 2, "argument --jobs: expected one argument"},
        {{empty, "-o", out, "--jobs", "0"}, 2, "argument --jobs: must be at least 1: '0'"},
        {{empty, "-o", out, "--jobs=-2", "--isolate"}, 2, "argument --jobs: must be at least 1: '-2'"},
        {{empty, "-o", out, "--snap-angles", "nan"}, 2, "not a finite number"},
        {{empty, "-o", out, "--snap-angles=inf"}, 2, "not a finite number"},
        {{empty, "-o", out, "--bogus"}, 2, "unrecognized arguments: --bogus"},
        {{empty, "-o", out, "--no-check=1"}, 2, "ignored explicit argument"},
        // Abbreviations, joined values and negative numbers as values; the
        // inputs name no STEP file, which no run that wrote everything is.
        {{empty, "--out=" + out, "--no-c", "--iso", "--snap", "-0.5", "--tim=5", "--j", "2"}, 2, "no STEP file found"},
        {{empty, "-o" + out, "--snap-angles=-3"}, 2, "no STEP file found"},
        {{"-o", out, "--", empty}, 2, "step2nc1: error: no STEP file found (*.stp, *.step) in: "},
        // The comparison mode, also with the batch options it ignores.
        {{empty, "-o", out, "--porovnaj-nc", "a", "--compare-nc", "b"}, 1, "no STEP file found in the inputs"},
        {{empty, "-o", out, "--compare", "a", "--isolate", "--jobs", "4"}, 1, "no STEP file found in the inputs"},
    };
    for (const Case& k : cases) {
        Captured c;
        const int rc = step2nc1::main(k.args, c.io());
        EXPECT_EQ(rc, k.rc) << k.args.join(' ').toStdString();
        if (*k.err) {
            EXPECT_TRUE(c.err.join('\n').contains(QString::fromLatin1(k.err)))
                << k.args.join(' ').toStdString() << ": " << c.err.join('\n').toStdString();
        }
        if (k.rc == 2) {
            if (!QString::fromLatin1(k.err).contains("no STEP file found"))
                EXPECT_TRUE(c.err.value(0).startsWith("usage: step2nc1")) << k.args.join(' ').toStdString();
            else
                EXPECT_EQ(c.err, QStringList{"step2nc1: error: no STEP file found (*.stp, *.step) in: " + empty});
            EXPECT_TRUE(c.out.isEmpty());
        }
    }
    // Nothing read, nothing written.
    EXPECT_FALSE(QFileInfo::exists(out + "/report.csv"));

    Captured h;
    EXPECT_EQ(step2nc1::main({"-h"}, h.io()), 0);
    const QString help = h.out.join('\n');
    EXPECT_TRUE(help.startsWith("usage: step2nc1"));
    EXPECT_TRUE(help.contains("STEP -> DSTV NC1 (plates, I U L M RO profiles)"));
    for (const char* o : {"--outdir", "--no-check", "--isolate", "--timeout", "--jobs", "--snap-angles DEG",
                          "--porovnaj-nc NC", "--compare-nc NC", "--no-locate",
                          "STEP files and/or folders (searched recursively for *.stp / *.step)"})
        EXPECT_TRUE(help.contains(QString::fromLatin1(o))) << o;
    EXPECT_FALSE(help.contains("--worker"));
}

TEST(StepCommand, WorkerModeWinsAndConvertsTheFirstInputOnly) {
    SKIP_WITHOUT_SAMPLE_STEP();
    QTemporaryDir d;
    const QString work = d.filePath("work");
    const QString res = d.filePath("result.json");
    Captured c;
    Io io = c.io();
    io.convert = fake_record;
    const int rc = step2nc1::main({"--worker", res, "-o", work, batch_plate_step(), step_dir() + "/screw.step",
                                   "--porovnaj-nc", "x.nc1", "--no-check"},
                                  io);
    EXPECT_EQ(rc, 0);
    const QByteArray bytes = base::read_bytes(res);
    const std::vector<Result> rs = results_from_json(std::string_view(bytes.constData(), bytes.size()));
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].mark, "plate");
    EXPECT_TRUE(QFileInfo(work + "/plate.nc1").isFile());
    EXPECT_TRUE(c.out.isEmpty());  // no progress line, no summary

    // An empty --worker value selects no worker mode: a batch runs.
    Captured b;
    Io bio = b.io();
    bio.convert = fake_record;
    EXPECT_EQ(step2nc1::main({"--worker=", "-o", d.filePath("batch"), batch_plate_step(), "--no-check"}, bio), 0);
    EXPECT_TRUE(b.out.join('\n').contains("1 solids: 1 written (1 clean)"));
}

// ---------------------------------------------------------------------------
// Files of a run

TEST(StepBatch, ExpandWalksFoldersInOrder) {
    QTemporaryDir d;
    const QString root = d.filePath("in");
    for (const char* f : {"b.stp", "A.STEP", "c.step.bak", "d.stpx", "e.Step", "sub/x.stp", "sub/deeper/y.stp"})
        testsupport::write_file(root + "/" + f);
    testsupport::write_file(d.filePath("other/z.stp"));
    ASSERT_TRUE(QFile::link(d.filePath("other"), root + "/link"));
    const QString direct = d.filePath("notes.txt");
    testsupport::write_file(direct);
    const QStringList got = expand({root, direct, d.filePath("missing.stp"), root + "/b.stp"});
    // A folder behind a link is gone through after the folder's own folders.
    const QStringList want = {root + "/A.STEP",
                              root + "/b.stp",
                              root + "/e.Step",
                              root + "/sub/x.stp",
                              root + "/sub/deeper/y.stp",
                              root + "/link/z.stp",
                              direct,
                              d.filePath("missing.stp")};  // b.stp named again: handed over once
    EXPECT_EQ(got, want);
}

TEST(StepBatch, MarksAreUniqueInARunWithoutLetterCase) {
    MarkSet used;
    EXPECT_EQ(unique_mark("A1", used), "A1");
    EXPECT_EQ(unique_mark("a1", used), "a1_2");
    EXPECT_EQ(unique_mark("A1", used), "A1_3");
    // A mark of 20 characters is shortened from its end so that the suffix fits.
    const QString long_mark = "ABCDEFGHIJKLMNOPQRST";
    EXPECT_EQ(unique_mark(long_mark, used), long_mark);
    EXPECT_EQ(unique_mark(long_mark, used), "ABCDEFGHIJKLMNOPQR_2");
    for (int k = 3; k <= 12; ++k) unique_mark(long_mark, used);
    EXPECT_EQ(unique_mark(long_mark, used), "ABCDEFGHIJKLMNOPQ_13");
    EXPECT_EQ(used.size(), 16);
}

TEST(StepBatch, InProcessRunGivesSuffixedMarksAndAReadErrorRow) {
    SKIP_WITHOUT_SAMPLE_STEP();
    QTemporaryDir d;
    const QString in = d.filePath("in");
    QDir().mkpath(in);
    ASSERT_TRUE(QFile::copy(batch_plate_step(), in + "/a.stp"));
    ASSERT_TRUE(QFile::copy(batch_plate_step(), in + "/b.stp"));
    const QString text = d.filePath("readme.txt");
    testsupport::write_file(text, "not a STEP file\n");
    ManyOptions o;
    o.check = false;
    o.convert = fake_record;
    QStringList lines;
    o.log = [&](const QString& l) { lines << l; };
    const QString out = d.filePath("out");
    // The name of a part comes from its STEP product; both files name it
    // "plate".
    const std::vector<Result> rs = convert_many({in, text}, out, o);
    ASSERT_EQ(rs.size(), 3u);
    EXPECT_EQ(rs[0].mark, "plate");
    EXPECT_EQ(rs[1].mark, "plate_2");
    EXPECT_EQ(base::read_bytes(out + "/plate_2.nc1"), "ST\r\n** plate_2\r\nEN\r\n");
    EXPECT_EQ(rs[2].status, "ERROR");
    EXPECT_TRUE(rs[2].error.endsWith("STEP file could not be read: line 1: a name where ISO-10303-21; belongs"))
        << rs[2].error.toStdString();
    EXPECT_EQ(rs[2].file, QDir::toNativeSeparators(text));
    EXPECT_EQ(rs[2].mark, "");
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("[1/3] OK      a.stp -> plate  "));
    EXPECT_TRUE(lines[2].startsWith("[3/3] ERROR   readme.txt ->    L=0 holes=0 dev=n/a "));
    EXPECT_TRUE(lines[2].endsWith("s  (STEP file could not be read: line 1: a name where ISO-10303-21; belongs)"));
    const QByteArray csv = base::read_bytes(out + "/report.csv");
    EXPECT_EQ(csv.count("\r\n"), 4);
}

// Ctrl+C stops the run between solids; the files done keep their report
// and nothing is left in the work folder.
TEST(StepBatch, InterruptKeepsTheReportOfTheFilesDone) {
    SKIP_WITHOUT_SAMPLE_STEP();
    QTemporaryDir d;
    const QString in = d.filePath("in");
    QDir().mkpath(in);
    for (const char* f : {"a.stp", "b.stp", "c.stp"}) ASSERT_TRUE(QFile::copy(batch_plate_step(), in + "/" + f));
    install_interrupt_handler();
    ManyOptions o;
    o.check = false;
    o.log = [](const QString&) {};
    int calls = 0;
    o.convert = [&](PartRec& rec, const QString& mark, int qty, const QString& src, const QString& outdir, bool check,
                    double snap) {
        if (++calls == 2) std::raise(SIGINT);
        return fake_record(rec, mark, qty, src, outdir, check, snap);
    };
    const QString out = d.filePath("out");
    try {
        convert_many({in}, out, o);
        ADD_FAILURE() << "not interrupted";
    } catch (const base::Error& e) {
        EXPECT_EQ(e.type_name(), "KeyboardInterrupt");
    }
    _reset_interrupt();
    std::signal(SIGINT, SIG_DFL);
    EXPECT_EQ(calls, 2);
    const QByteArray csv = base::read_bytes(out + "/report.csv");
    EXPECT_EQ(csv.count("\r\n"), 3);  // the header and the two files done
    EXPECT_FALSE(QFileInfo::exists(out + "/_work"));
}

// A part the run does not accept goes to suspect/ and never replaces the
// accepted file of an earlier run, which stays and is named beside it; a
// part accepted again takes its place and the suspect file goes.
TEST(StepBatch, APartNotAcceptedNeverReplacesAnAcceptedFile) {
    VELBRANT_REQUIRE_FIXTURE(plate, "OCCT/data/step/bug3883_xr2-ct-214_plate.stp");
    QTemporaryDir d;
    const QString out = d.filePath("out");
    const QString accepted = out + "/plate.nc1", suspect = out + "/suspect/plate.nc1";
    ManyOptions o;
    o.log = [](const QString&) {};
    std::vector<Result> rs = convert_many({plate}, out, o);
    ASSERT_EQ(rs.size(), 1u);
    ASSERT_TRUE(rs[0].status == "OK" || rs[0].status == "WARN") << rs[0].status.toStdString();
    const QByteArray first = base::read_bytes(accepted);
    ASSERT_TRUE(first.startsWith("ST"));

    ManyOptions bad = o;
    bad.convert = [](PartRec&, const QString& mark, int qty, const QString& src, const QString& dir, bool, double) {
        Result r;
        r.file = QFileInfo(src).absoluteFilePath();
        r.mark = mark;
        r.qty = qty;
        return _finish(r, "ST\r\n** not accepted\r\nEN\r\n", mark, dir, false, Clock::now());
    };
    rs = convert_many({plate}, out, bad);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].status, "SUSPECT");
    EXPECT_EQ(rs[0].nc1, QDir::toNativeSeparators(suspect));
    EXPECT_EQ(base::read_bytes(accepted), first);
    EXPECT_EQ(base::read_bytes(suspect), "ST\r\n** not accepted\r\nEN\r\n");
    EXPECT_TRUE(
        rs[0].warnings.contains("NOTE: not accepted, so written as suspect/plate.nc1; the accepted plate.nc1 "
                                "of an earlier run stays in the output folder as it was"))
        << rs[0].warnings.join('\n').toStdString();
    EXPECT_TRUE(QString::fromUtf8(base::read_bytes(out + "/report.csv")).contains("NOTE: not accepted, so written as"));

    rs = convert_many({plate}, out, o);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(base::read_bytes(accepted), first);
    EXPECT_FALSE(QFileInfo::exists(suspect));
    EXPECT_FALSE(QFileInfo::exists(out + "/suspect"));
}

TEST(StepBatch, ProgressLine) {
    Result r;
    r.file = "/m/dir/part one.stp";
    r.status = "SUSPECT";
    r.mark = "P1";
    r.type = "I";
    r.profile = "IPE300";
    r.length = 6000.0;
    r.n_holes = 60;
    r.dev_pct = -0.004;
    r.time_s = 12.34;
    EXPECT_EQ(progress_line(2, 10, r), "[2/10] SUSPECT part one.stp -> P1 I IPE300 L=6000 holes=60 dev=-0.00% 12.3s");
    r.status = "OK";
    r.length = 1234567.0;
    r.dev_pct.reset();
    r.error = "ValueError: x";
    EXPECT_EQ(progress_line(1, 1, r),
              "[1/1] OK      part one.stp -> P1 I IPE300 L=1.23457e+06 holes=60 dev=n/a 12.3s  (ValueError: x)");
    // A sink that cannot encode a character gets the line once more in ASCII.
    QStringList got;
    step2nc1::driver::Log picky = [&](const QString& l) {
        for (QChar c : l)
            if (c.unicode() > 127) throw base::Error(std::string("cannot encode"), "UnicodeEncodeError");
        got << l;
    };
    r.mark = QString::fromUtf8("Oceľ");
    _log(picky, 1, 1, {r});
    ASSERT_EQ(got.size(), 1);
    EXPECT_TRUE(got[0].contains("-> Oce? I"));
}

// ---------------------------------------------------------------------------
// Worker processes

TEST(StepIsolated, TimeoutCrashGarbageAndAStaleResult) {
    QTemporaryDir d;
    const QString out = d.filePath("out");
    Taken taken;
    {
        const auto t0 = Clock::now();
        const std::vector<Result> rs =
            _isolated(batch_plate_step(), out, 1, false, 0.0, taken, 7, script(d.filePath("hang.sh"), "sleep 30"));
        ASSERT_EQ(rs.size(), 1u);
        EXPECT_EQ(rs[0].status, "ERROR");
        EXPECT_EQ(rs[0].error, "TIMEOUT after 1s");
        EXPECT_EQ(rs[0].mark, "");
        EXPECT_EQ(rs[0].file, QDir::toNativeSeparators(batch_plate_step()));
        EXPECT_LT(Clock::now() - t0, std::chrono::seconds(10)) << "the worker is killed at its limit, not after its 30 s sleep";
        EXPECT_FALSE(QFileInfo::exists(out + "/_work/00007"));
    }
    // A result left by an earlier run is not taken for this worker's.
    testsupport::write_file(out + "/_work/00001/result.json",
                            QByteArray::fromStdString(results_json({Result{.file = "x", .status = "OK"}})));
    for (const QByteArray& body : {QByteArray("exit 0"), QByteArray("kill -9 $$"),
                                   QByteArray("printf '[{\"file\": \"x\", \"qty\": tr' > \"$2\""),
                                   QByteArray("printf '[{\"qty\": \"x\"}]' > \"$2\"")}) {
        const std::vector<Result> rs =
            _isolated(batch_plate_step(), out, 30, false, 0.0, taken, 1, script(d.filePath("w.sh"), body));
        ASSERT_EQ(rs.size(), 1u) << body.constData();
        EXPECT_EQ(rs[0].error, "worker crashed (no result)") << body.constData();
        EXPECT_FALSE(QFileInfo::exists(out + "/_work/00001")) << body.constData();
    }
    // The worker's command line: absolute paths, the working folder of the
    // program, a negative snap tolerance joined to its option.
    const QString args = d.filePath("args.txt");
    const std::vector<Result> rs = _isolated(
        batch_plate_step(), out, 30, false, -0.5, taken, 3,
        script(d.filePath("echo.sh"), "pwd > '" + args.toUtf8() + "'; for a in \"$@\"; do echo \"$a\" >> '" +
                                          args.toUtf8() + "'; done; echo '[]' > \"$2\""));
    EXPECT_TRUE(rs.empty());
    const QString work = QDir(out).absoluteFilePath("_work/00003");
    EXPECT_EQ(QString::fromUtf8(base::read_bytes(args)).split('\n'),
              (QStringList{QDir(platform::program_dir()).canonicalPath(), "--worker",
                           work + "/result.json", "-o", work, batch_plate_step(), "--no-check", "--snap-angles=-0.5", ""}));
}

TEST(StepIsolated, RealWorkersCollectUnderUniqueNamesInInputOrder) {
    SKIP_WITHOUT_SAMPLE_STEP();
    QTemporaryDir d;
    const QString in = d.filePath("in");
    QDir().mkpath(in);
    // Later files are smaller and finish first.
    ASSERT_TRUE(QFile::copy(step_dir() + "/trj6_as1-pe-203.stp", in + "/a.stp"));
    ASSERT_TRUE(QFile::copy(batch_plate_step(), in + "/b.stp"));
    ASSERT_TRUE(QFile::copy(batch_plate_step(), in + "/c.stp"));
    ASSERT_TRUE(QFile::copy(batch_plate_step(), in + "/d_crash.stp"));
    ASSERT_TRUE(QFile::copy(batch_plate_step(), in + "/e.stp"));
    // A worker that dies on one file: the batch goes on.
    const QString program = script(d.filePath("worker.sh"),
                                   "case \"$5\" in *crash*) kill -9 $$;; esac\nexec '" + kBatchExe.toUtf8() + "' \"$@\"");
    const QString out = d.filePath("out");
    testsupport::write_file(out + "/plate.nc1", "left by an earlier run");
    ManyOptions o;
    o.check = false;
    o.isolate = true;
    o.jobs = 4;
    o.timeout = 120;
    o.program = program;
    QStringList lines;
    o.log = [&](const QString& l) { lines << l; };
    const std::vector<Result> rs = convert_many({in}, out, o);
    QStringList files;
    for (const Result& r : rs) files << QFileInfo(r.file).fileName();
    // a.stp holds five distinct solids; then one row per file.
    EXPECT_EQ(files, (QStringList{"a.stp", "a.stp", "a.stp", "a.stp", "a.stp", "b.stp", "c.stp", "d_crash.stp", "e.stp"}));
    ASSERT_EQ(rs.size(), 9u);
    EXPECT_EQ(rs[7].status, "ERROR");
    EXPECT_EQ(rs[7].error, "worker crashed (no result)");
    // The copies of the plate take the marks a conversion in this process
    // gives them, in input order whichever worker ends first, in their
    // files too.
    const char* marks[] = {"plate", "plate_2", "plate_3"};
    const Result* copies[] = {&rs[5], &rs[6], &rs[8]};
    for (int k = 0; k < 3; ++k) {
        const Result& r = *copies[k];
        const QString m = QString::fromLatin1(marks[k]);
        EXPECT_EQ(r.mark, m);
        EXPECT_EQ(QDir::fromNativeSeparators(r.nc1), out + "/" + m + ".nc1");
        EXPECT_EQ(r.status, "OK");
        const QByteArray nc = base::read_bytes(r.nc1);
        EXPECT_TRUE(nc.startsWith("ST\r\n** " + m.toLatin1() + ".nc1\r\n")) << nc.left(40).constData();
        EXPECT_TRUE(nc.contains("\r\n  " + m.toLatin1() + "\r\n  " + m.toLatin1() + "\r\n"));
    }
    EXPECT_FALSE(QFileInfo::exists(out + "/_work"));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_TRUE(lines[5].startsWith("[2/5] OK      b.stp -> plate B PL20*150 L=180 holes=6"));
    EXPECT_TRUE(lines[7].startsWith("[4/5] ERROR   d_crash.stp"));
    const QByteArray csv = base::read_bytes(out + "/report.csv");
    EXPECT_EQ(csv.count("\r\n"), 10);
}

// A stand-in worker that tells its progress as the program's worker does
// and crashes on the second of three solids: the first solid's record is
// kept, the second is an ERROR row under its mark and quantity, and a
// second worker, started from the third solid on, gives the third.
TEST(StepIsolated, AWorkerThatCrashesOnASolidLosesOnlyThatSolid) {
    QTemporaryDir d;
    const QString out = d.filePath("out");
    const auto rec = [](const char* mark) {
        return QByteArray::fromStdString(results_json({Result{.file = "m.stp", .mark = mark, .status = "OK"}}));
    };
    const QByteArray body = "p=\"$2.progress\"\n"
                            "case \"$*\" in\n"
                            "*--from=2*) echo 'B {\"i\": 2, \"n\": 3, \"mark\": \"C\", \"qty\": 1}' >> \"$p\"\n"
                            "  echo '" + rec("C") + "' > \"$2\"; exit 0;;\n"
                            "esac\n"
                            "echo 'B {\"i\": 0, \"n\": 3, \"mark\": \"A\", \"qty\": 1}' >> \"$p\"\n"
                            "echo 'D " + rec("A") + "' >> \"$p\"\n"
                            "echo 'B {\"i\": 1, \"n\": 3, \"mark\": \"B\", \"qty\": 4}' >> \"$p\"\n"
                            "kill -9 $$";
    Taken taken;
    const std::vector<Result> rs =
        _isolated(batch_plate_step(), out, 30, false, 0.0, taken, 2, script(d.filePath("w.sh"), body));
    ASSERT_EQ(rs.size(), 3u);
    EXPECT_EQ(rs[0].mark, "A");
    EXPECT_EQ(rs[0].status, "OK");
    EXPECT_EQ(rs[1].mark, "B");
    EXPECT_EQ(rs[1].qty, 4);
    EXPECT_EQ(rs[1].status, "ERROR");
    EXPECT_EQ(rs[1].error, "worker crashed (no result)");
    EXPECT_EQ(rs[1].file, QDir::toNativeSeparators(batch_plate_step()));
    EXPECT_EQ(rs[2].mark, "C");
    EXPECT_EQ(rs[2].status, "OK");
    EXPECT_FALSE(QFileInfo::exists(out + "/_work/00002"));
}

// A stand-in worker that tells its progress as the program's worker does
// and hangs on the second of three solids, with a limit of 5 s: the limit
// holds for each solid, not for the file. The first solid's record is
// kept, the second is an ERROR row under its own mark and quantity, and a
// second worker, started from the third solid on (the first one killed),
// gives the third. (A real solid that once took minutes to check, a saddle
// cut tube, is now compared in a second.)
TEST(StepIsolated, TheTimeLimitHoldsForEachSolid) {
    QTemporaryDir d;
    const QString out = d.filePath("out");
    const auto rec = [](const char* mark) {
        return QByteArray::fromStdString(results_json({Result{.file = "m.stp", .mark = mark, .status = "OK"}}));
    };
    const QByteArray body =
        "p=\"$2.progress\"\n"
        "case \"$*\" in\n"
        "*--from=2*) echo 'B {\"i\": 2, \"n\": 3, \"mark\": \"P2\", \"qty\": 1}' >> \"$p\"\n"
        "  echo '" +
        rec("P2") +
        "' > \"$2\"; exit 0;;\n"
        "esac\n"
        "echo 'B {\"i\": 0, \"n\": 3, \"mark\": \"P1\", \"qty\": 1}' >> \"$p\"\n"
        "echo 'D " +
        rec("P1") +
        "' >> \"$p\"\n"
        "echo 'B {\"i\": 1, \"n\": 3, \"mark\": \"T1\", \"qty\": 2}' >> \"$p\"\n"
        "exec sleep 100";
    Taken taken;
    const auto t0 = std::chrono::steady_clock::now();
    const std::vector<Result> rs =
        _isolated(batch_plate_step(), out, 5, false, 0.0, taken, 2, script(d.filePath("w.sh"), body));
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(50));  // ten times the limit, half the hang
    ASSERT_EQ(rs.size(), 3u);
    EXPECT_EQ(rs[0].mark, "P1");
    EXPECT_EQ(rs[0].status, "OK");
    EXPECT_EQ(rs[1].mark, "T1");
    EXPECT_EQ(rs[1].status, "ERROR");
    EXPECT_EQ(rs[1].error, "TIMEOUT after 5s");
    EXPECT_EQ(rs[1].qty, 2);
    EXPECT_TRUE(rs[1].nc1.isEmpty());
    EXPECT_EQ(rs[2].mark, "P2");
    EXPECT_EQ(rs[2].status, "OK");
    EXPECT_FALSE(QFileInfo::exists(out + "/_work/00002"));
}

}  // namespace

}  // namespace batch_test
