// The run of one IFC file with a stand-in conversion: in this process and in
// real worker processes of this test program (marks that hang, abort or
// fail; workers that stay silent or cannot read the model; a stop that
// ends every process of the run), and the command line.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <fstream>
#include <limits>
#include <thread>

#include <sys/types.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/child.hpp"
#include "base/csv.hpp"
#include "base/errors.hpp"
#include "ifc2nc1/run/run.hpp"
#include "ifc2nc1/run/run_detail.hpp"

namespace run_test {

using namespace ifc2nc1;
using namespace ifc2nc1::model;
using namespace ifc2nc1::driver;
using namespace ifc2nc1::run;

namespace child = base::child;

namespace {

// --- the stand-in model and conversion ----------------------------------------------

// The marks of a stand-in model, by its file name.
std::vector<QString> marks_of(const QString& path) {
    const QString f = QFileInfo(path).fileName();
    if (f == "culprits.ifc") return {"A", "HANG", "ABORT", "FAIL", "INF", "B"};
    if (f == "hangall.ifc") return {"HANG1", "HANG2", "HANG3"};
    return {"b", "A", "c", "d"};
}

void append(const QString& file, const QString& line) {
    std::ofstream(file.toStdString(), std::ios::app) << line.toStdString() << "\n";
}

// Starts a process of this program that waits to be ended (as a conversion
// starts its boolean children), and notes its pid.
void start_grandchild(const QString& outdir) {
    child::Options o;
    o.task = "ifc2nc1-test-pause";
    o.ends_with_parent = true;
    static child::Process* kid = new child::Process(o);  // lives as long as the worker
    if (kid->start()) append(QDir(outdir).filePath("grandchildren.txt"), QString::number(kid->pid()));
}

ShardSteps fake_steps() {
    ShardSteps s;
    s.read = [](const QString& path, const HoleSettings*) {
        const QString f = QFileInfo(path).fileName();
        if (f == "silent.ifc")
            for (;;) ::pause();
        if (f == "gone.ifc") ::_exit(0);
        if (f == "unreadable.ifc") throw base::IOError(std::string("Unable to open file for reading"));
        ModelRead m;
        for (const QString& mark : marks_of(path)) {
            IfcPart p;
            p.mark = mark;
            p.guid = "g-" + mark;
            p.cls = "IfcPlate";
            m.parts.push_back(p);
        }
        m.info = base::Json{{"path", path.toStdString()}, {"app", "test"}, {"schema", "IFC2X3"},
                            {"n_parts", m.parts.size()}, {"n_bolts", 0}};
        return m;
    };
    s.convert = [](Ctx& ctx, const QString& mark, const std::vector<IfcPart>& insts, const QString& name) {
        if (mark.startsWith("HANG")) {
            append(QDir(ctx.outdir).filePath("hanging.txt"), QString::number(::getpid()));
            start_grandchild(ctx.outdir);
            for (;;) ::pause();
        }
        if (mark == "ABORT") std::abort();
        if (mark == "FAIL") throw base::ValueError(std::string("boom"));
        Row r;
        r.file = ctx.path;
        r.mark = mark;
        r.name = name;
        r.qty = static_cast<int>(insts.size());
        r.cls = "Plate";
        r.status = "OK";
        r.check = "PASS";
        r.frame = "ifc-local";
        r.placements.push_back(base::Json{{"guid", insts[0].guid.toStdString()}, {"world", {{1.0, 0.0, 0.0, 0.0},
                                                                                              {0.0, 1.0, 0.0, 0.0},
                                                                                              {0.0, 0.0, 1.0, 0.0},
                                                                                              {0.0, 0.0, 0.0, 1.0}}}});
        if (mark == "INF") {
            r.reg_err = std::numeric_limits<double>::infinity();
            r.dev_pct = std::numeric_limits<double>::quiet_NaN();
        }
        return r;
    };
    s.split = [](const std::vector<IfcPart>& insts, Ctx&) { return std::vector<std::vector<IfcPart>>{insts}; };
    return s;
}

const child::TaskRegistration pause_task("ifc2nc1-test-pause", [](const base::Json&, child::Channel&) {
    for (;;) ::pause();
    return 0;
});

// A worker of this test program: notes where it starts, then runs the shard.
const child::TaskRegistration worker_task("ifc2nc1-test-worker", [](const base::Json& args, child::Channel& ch) {
    append(QDir(QString::fromStdString(args.at("outdir").get<std::string>())).filePath("starts.txt"),
           QString::number(args.at("start").get<int>()));
    return _worker_main(args, ch, fake_steps());
});

ConvertSeams test_seams() {
    ConvertSeams s;
    s.steps = fake_steps();
    s.worker = [](const base::Json& args) { return start_child_worker(args, "ifc2nc1-test-worker"); };
    s.times.poll = std::chrono::milliseconds(100);
    s.times.join = std::chrono::milliseconds(2000);
    return s;
}

// A whole supervised run in a process of its own, for the stop test.
const child::TaskRegistration run_task("ifc2nc1-test-run", [](const base::Json& args, child::Channel& ch) {
    ConvertOptions o;
    o.jobs = 2;
    o.timeout = 600;
    o.log = [](const QString&) {};
    ch.send(base::Json{{"pid", ::getpid()}});
    convert_ifc(QString::fromStdString(args.at("path").get<std::string>()),
                QString::fromStdString(args.at("outdir").get<std::string>()), o, test_seams());
    return 0;
});

bool run_alive(long long pid) {
    if (::kill(static_cast<pid_t>(pid), 0) != 0) return false;
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string a, b;
    char state = '?';
    f >> a >> b >> state;
    return f && state != 'Z';
}
bool gone(long long pid) {
    for (int k = 0; k < 250 && run_alive(pid); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return !run_alive(pid);
}

QStringList lines_of(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList run_names(const std::vector<Row>& rows) {
    QStringList out;
    for (const Row& r : rows) out << r.name;
    return out;
}

struct FileRun {
    QTemporaryDir dir;
    QStringList log;
    ConvertOptions o;
    FileRun() { o.log = [this](const QString& s) { log << s; }; }
    QString out() const { return dir.filePath("out"); }
    QString model(const char* name) const { return dir.filePath(name); }
    ShardResult operator()(const char* model_name) { return convert_ifc(model(model_name), out(), o, test_seams()); }
};

// --- tests ------------------------------------------------------------------------------

TEST(IfcRun, RowOrderFollowsTheMode) {
    const struct {
        int jobs;
        bool isolate;
        QStringList order;
    } cases[] = {
        {1, false, {"b", "A", "c", "d"}},  // in this process: plan order
        {0, false, {"b", "A", "c", "d"}},
        {1, true, {"A", "b", "c", "d"}},  // supervised: by lower-case name
        {0, true, {"A", "b", "c", "d"}},
        {2, false, {"A", "b", "c", "d"}},
        {6, false, {"A", "b", "c", "d"}},  // more shards than marks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jobs * 10 + c.isolate);
        FileRun run;
        run.o.jobs = c.jobs;
        run.o.isolate = c.isolate;
        const ShardResult res = run("plain.ifc");
        EXPECT_EQ(run_names(res.rows), c.order);
        EXPECT_EQ(res.info.value("n_groups", -1), 4);
        EXPECT_EQ(res.info.value("app", ""), "test");
        const int workers = static_cast<int>(lines_of(QDir(run.out()).filePath("starts.txt")).size());
        EXPECT_EQ(workers, c.jobs <= 1 && !c.isolate ? 0 : std::max(1, c.jobs));
    }
}

TEST(IfcRun, OutputFilesAndLogLines) {
    FileRun run;
    run.o.step = true;
    run.o.zostava = true;
    run.o.only = QStringList{"nothing"};
    const ShardResult none = run("plain.ifc");
    // No mark is converted: the mark asked for is the one row.
    ASSERT_EQ(none.rows.size(), 1u);
    EXPECT_EQ(none.rows[0].status, "REJECT");
    const QDir out(run.out());
    QFile report(out.filePath("report.csv"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    EXPECT_EQ(report.readAll(), report_bytes(none.rows));
    QFile pl(out.filePath("placements.json"));
    ASSERT_TRUE(pl.open(QIODevice::ReadOnly));
    EXPECT_EQ(pl.readAll(), placements_bytes(none.rows));
    EXPECT_TRUE(out.exists("zostava.stp"));
    EXPECT_TRUE(out.exists("SUMMARY.txt"));
    ASSERT_EQ(run.log.size(), 4);
    EXPECT_EQ(run.log[0], "REJECT nothing: no part of the model carries the mark 'nothing' asked for with --only");
    EXPECT_EQ(run.log[1], "step parts: 0");
    EXPECT_EQ(run.log[2], "zostava.stp: 0 instances");
    EXPECT_TRUE(run.log[3].startsWith("IFC " + run.model("plain.ifc") +
                                      "  (test, IFC2X3, 4 parts, 0 fasteners)\n"
                                      "1 marks, 0 instances, 0 accessories skipped, "))
        << run.log[3].toStdString();

    // A plain run keeps no shapes and writes no STEP.
    FileRun plain;
    const ShardResult res = plain("plain.ifc");
    EXPECT_EQ(res.rows.size(), 4u);
    EXPECT_EQ(plain.log.size(), 1);
    const QDir out2(plain.out());
    EXPECT_FALSE(out2.exists("step"));
    EXPECT_FALSE(out2.exists("zostava.stp"));
    EXPECT_FALSE(out2.exists("_work"));
    QFile pl2(out2.filePath("placements.json"));
    ASSERT_TRUE(pl2.open(QIODevice::ReadOnly));
    EXPECT_EQ(pl2.readAll(), placements_bytes(res.rows));
}

// Real worker processes: a mark that hangs, aborts or fails costs its own
// row; the shard goes on after it in a new worker; an infinite face
// mismatch arrives as infinity.
TEST(IfcRun, WorkersThatHangAbortOrFailCostOneMarkEach) {
    FileRun run;
    run.o.isolate = true;
    run.o.timeout = 3;  // a worker's start on a loaded machine stays well within it
    const ShardResult res = run("culprits.ifc");
    ASSERT_EQ(run_names(res.rows), (QStringList{"A", "ABORT", "B", "FAIL", "HANG", "INF"}));
    auto by = [&](const char* n) { return res.rows[static_cast<size_t>(run_names(res.rows).indexOf(n))]; };
    EXPECT_EQ(by("HANG").status, "ERROR");
    EXPECT_EQ(by("HANG").error, "timeout after 3 s");
    EXPECT_GE(by("HANG").time_s, 3.0);
    EXPECT_LT(by("HANG").time_s, 8.0);
    EXPECT_EQ(by("ABORT").error, "worker process died (OCCT crash)");
    EXPECT_EQ(by("FAIL").error, "boom");  // the cause, without its type
    for (const char* n : {"HANG", "ABORT", "FAIL"}) {
        EXPECT_EQ(by(n).status, "ERROR") << n;
        EXPECT_EQ(by(n).qty, 1) << n;
        EXPECT_EQ(by(n).file, run.model("culprits.ifc")) << n;
        EXPECT_TRUE(by(n).cls.isEmpty()) << n;
    }
    EXPECT_EQ(by("A").status, "OK");
    EXPECT_EQ(by("B").status, "OK");
    ASSERT_TRUE(by("INF").reg_err.has_value());
    EXPECT_TRUE(std::isinf(*by("INF").reg_err));
    EXPECT_TRUE(std::isnan(*by("INF").dev_pct));
    // Restarts after each culprit.
    EXPECT_EQ(lines_of(QDir(run.out()).filePath("starts.txt")), (QStringList{"0", "2", "3", "4"}));
    // The killed worker took its own child with it.
    for (const QString& pid : lines_of(QDir(run.out()).filePath("hanging.txt") ) + lines_of(QDir(run.out()).filePath("grandchildren.txt")))
        EXPECT_TRUE(gone(pid.toLongLong())) << pid.toStdString();
    // The report shows the culprits; the summary lists them.
    QFile summary(QDir(run.out()).filePath("SUMMARY.txt"));
    ASSERT_TRUE(summary.open(QIODevice::ReadOnly));
    EXPECT_EQ(summary.readAll().count("\nERROR "), 3);
}

TEST(IfcRun, WorkersThatFailBeforeAnyMarkEndTheRun) {
    const struct {
        const char* model;
        int timeout;
        QString reason;
    } cases[] = {
        {"silent.ifc", 1, "crash"},  // hangs while reading, killed twice after the time limit
        {"gone.ifc", 60, "crash"},   // ends without a word, twice
        {"unreadable.ifc", 60, "Unable to open file for reading"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        FileRun run;
        run.o.jobs = 2;
        run.o.timeout = c.timeout;
        try {
            run(c.model);
            ADD_FAILURE() << "no error";
        } catch (const base::Error& e) {
            EXPECT_EQ(e.type_name(), "RuntimeError");
            EXPECT_EQ(e.reason(), QString("worker for ") + c.model + " failed before converting a group: " + c.reason);
        }
        // The run's report says so, in place of anything an earlier run left.
        const QDir out(run.out());
        QFile report(out.filePath("report.csv"));
        ASSERT_TRUE(report.open(QIODevice::ReadOnly));
        const std::vector<QStringList> rows = base::csv::read_rows(QString::fromUtf8(report.readAll().mid(3)));
        ASSERT_EQ(rows.size(), 2u);
        const QStringList& head = rows[0];
        EXPECT_EQ(rows[1].value(head.indexOf("status")), "ERROR");
        EXPECT_EQ(rows[1].value(head.indexOf("error")), QString("the file could not be converted: worker for ") +
                                                            c.model + " failed before converting a group: " + c.reason);
        QFile summary(out.filePath("SUMMARY.txt"));
        ASSERT_TRUE(summary.open(QIODevice::ReadOnly));
        EXPECT_TRUE(summary.readAll().contains("\nERROR "));
        // Both shards tried twice; every shard finished before the error. (A
        // worker killed by the time limit may not have got as far as noting
        // its start.)
        if (c.timeout > 1) EXPECT_EQ(lines_of(out.filePath("starts.txt")).size(), 4);
    }
}

// Stopping a supervised run (its process killed) ends its workers and
// their children, although each worker has a process group of its own.
TEST(IfcRun, StoppedRunLeavesNoProcessBehind) {
    QTemporaryDir dir;
    const QString out = dir.filePath("out");
    child::Options o;
    o.task = "ifc2nc1-test-run";
    o.args = base::Json{{"path", dir.filePath("hangall.ifc").toStdString()}, {"outdir", out.toStdString()}};
    o.timeout = std::chrono::seconds(120);
    child::Process p(o);
    ASSERT_TRUE(p.start());
    QStringList workers, kids;
    for (int k = 0; k < 1500 && (workers.size() < 2 || kids.size() < 2); ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        workers = lines_of(QDir(out).filePath("hanging.txt"));
        kids = lines_of(QDir(out).filePath("grandchildren.txt"));
    }
    ASSERT_EQ(workers.size(), 2);
    ASSERT_EQ(kids.size(), 2);
    for (const QString& pid : workers + kids) ASSERT_TRUE(run_alive(pid.toLongLong()));
    p.kill();
    for (const QString& pid : workers + kids) {
        EXPECT_TRUE(gone(pid.toLongLong())) << pid.toStdString();
        ::kill(static_cast<pid_t>(pid.toLongLong()), SIGKILL);
    }
}

// --- command line -----------------------------------------------------------------------

struct Cli {
    QStringList out, err;
    int operator()(const QStringList& argv) {
        return ifc2nc1::run::main(
            argv, [this](const QString& s) { out << s; }, [this](const QString& s) { err << s; }, test_seams());
    }
};

void touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(IfcCli, InputsAndFolders) {
    QTemporaryDir dir;
    const QString d = dir.path();
    for (const char* f : {"m/B.ifc", "m/a.ifc", "m/C.IFC", "m/x.ifczip", "m/notes.txt", "m/sub/z.ifc", "m/Sub/y.ifc",
                          "m/sub/deeper/w.Ifc"})
        touch(d + "/" + f);
    ASSERT_TRUE(QFile::link(d + "/m/sub", d + "/m/link"));  // a link to a folder is not followed
    EXPECT_EQ(expand({d + "/m", d + "/missing.ifc", d + "/m/x.ifczip", d + "/m/a.ifc"}),
              (QStringList{d + "/m/B.ifc", d + "/m/C.IFC", d + "/m/a.ifc", d + "/m/x.ifczip", d + "/m/Sub/y.ifc",
                           d + "/m/sub/z.ifc", d + "/m/sub/deeper/w.Ifc", d + "/missing.ifc"}));  // each file once
    EXPECT_TRUE(expand({d + "/m/sub/deeper/"}).first().endsWith("deeper/w.Ifc"));

    const std::pair<const char*, const char*> folders[] = {{"Hala A (rev 2).ifc", "Hala_A_rev_2_"},
                                                           {"dir/plan.rev.IFC", "plan.rev"},
                                                           {"Žeriav.ifc", "_eriav"},
                                                           {"a b.ifc", "a_b"}};
    for (const auto& [f, want] : folders) EXPECT_EQ(folder_name(QString::fromUtf8(f)), want) << f;
}

TEST(IfcCli, ExitStatusesAndOutputFolders) {
    QTemporaryDir dir;
    const QString d = dir.path();
    Cli cli;
    // One file writes into the folder itself.
    EXPECT_EQ(cli({d + "/one/plain.ifc", "-o", d + "/out1"}), 0);
    EXPECT_TRUE(QFileInfo::exists(d + "/out1/report.csv"));
    EXPECT_EQ(cli.out.size(), 1);  // the summary head alone
    // Several files: one folder each, cleaned names made unique ignoring case.
    EXPECT_EQ(cli({d + "/x/a b.ifc", d + "/y/a_b.ifc", d + "/z/A_B.ifc", "--out=" + d + "/out2", "--jobs", "1"}), 0);
    for (const char* f : {"a_b", "a_b_2", "A_B_3"}) EXPECT_TRUE(QFileInfo::exists(d + "/out2/" + f + "/SUMMARY.txt")) << f;
    // A failed mark anywhere gives 1.
    EXPECT_EQ(cli({d + "/culprits.ifc", "-o", d + "/out3", "--isolate", "--only", "A", "FAIL"}), 1);
    // Folders without IFC files give 2 and create nothing.
    QDir().mkpath(d + "/empty");
    cli.out.clear();
    EXPECT_EQ(cli({d + "/empty", "-o", d + "/out4"}), 2);
    EXPECT_EQ(cli.out, QStringList{"no IFC file found"});
    EXPECT_FALSE(QFileInfo::exists(d + "/out4"));
}

// A mark asked for that the model does not carry is a row of its own, and the
// run's exit says so; the marks it does carry are converted beside it, and a
// mark named twice (in another case, or by its safe name) is one.
TEST(IfcCli, AMarkAskedForThatTheModelLacksIsNamed) {
    QTemporaryDir dir;
    const QString d = dir.path();
    const struct {
        QStringList only;
        int rc;
        QStringList missing;
        int converted;
    } cases[] = {
        {{"a", "C"}, 0, {}, 2},
        {{"a", "NOSUCH"}, 1, {"NOSUCH"}, 1},
        {{"X/1", "x 1", "B", "b"}, 1, {"X/1"}, 1},
        {{"Q"}, 1, {"Q"}, 0},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.only.join(' ').toStdString());
        const QString out = d + QStringLiteral("/out%1").arg(++k);
        Cli cli;
        EXPECT_EQ(cli(QStringList{d + "/plain.ifc", "-o", out, "--only"} + c.only), c.rc);
        QFile report(out + "/report.csv");
        ASSERT_TRUE(report.open(QIODevice::ReadOnly));
        const std::vector<QStringList> rows = base::csv::read_rows(QString::fromUtf8(report.readAll().mid(3)));
        ASSERT_FALSE(rows.empty());
        const QStringList& head = rows[0];
        QStringList rejected, converted;
        for (size_t i = 1; i < rows.size(); ++i) {
            const QString name = rows[i].value(head.indexOf("name"));
            if (rows[i].value(head.indexOf("status")) != "REJECT") {
                converted << name;
                continue;
            }
            rejected << name;
            EXPECT_EQ(rows[i].value(head.indexOf("error")),
                      "no part of the model carries the mark '" + name + "' asked for with --only");
        }
        EXPECT_EQ(rejected, c.missing);
        EXPECT_EQ(converted.size(), c.converted) << converted.join(' ').toStdString();
    }
}

TEST(IfcCli, RefusedCommandLines) {
    const struct {
        QStringList argv;
        const char* message;
    } cases[] = {
        {{}, "the following arguments are required: inputs, -o/--outdir"},
        {{"a.ifc"}, "the following arguments are required: -o/--outdir"},
        {{"-o", "out"}, "the following arguments are required: inputs"},
        {{"a.ifc", "-o", "out", "--jobs", "two"}, "argument --jobs: invalid int value: 'two'"},
        {{"a.ifc", "-o", "out", "--timeout=1.5"}, "argument --timeout: invalid int value: '1.5'"},
        {{"a.ifc", "-o", "out", "--jobs", "0"}, "argument --jobs: must be at least 1: '0'"},
        {{"a.ifc", "-o", "out", "--jobs=-3"}, "argument --jobs: must be at least 1: '-3'"},
        {{"a.ifc", "-o", "out", "--timeout", "-5"}, "argument --timeout: must be at least 1 second: '-5'"},
        {{"a.ifc", "-o", "out", "--timeout", "0", "--isolate"}, "argument --timeout: must be at least 1 second: '0'"},
        {{"a.ifc", "-o", "out", "--frobnicate"}, "unrecognized arguments: --frobnicate"},
        {{"a.ifc", "-o", "out", "--no"},
         "ambiguous option: --no could match --no-check, --no-bolts, --no-instance-check"},
        {{"a.ifc", "-o"}, "argument -o/--outdir: expected one argument"},
        {{"a.ifc", "-o", "out", "--only"}, "argument --only: expected at least one argument"},
        {{"a.ifc", "-o", "out", "--step=yes"}, "argument --step: ignored explicit argument 'yes'"},
    };
    for (const auto& c : cases) {
        Cli cli;
        EXPECT_EQ(cli(c.argv), 2) << c.message;
        ASSERT_EQ(cli.err.size(), 1) << c.message;
        EXPECT_TRUE(cli.err[0].startsWith("usage: ifc2nc1 [-h] -o OUTDIR")) << c.message;
        EXPECT_TRUE(cli.err[0].endsWith(QString("\nifc2nc1: error: ") + c.message)) << cli.err[0].toStdString();
        EXPECT_TRUE(cli.out.isEmpty());
    }
    Cli help;
    EXPECT_EQ(help({"a.ifc", "--he"}), 0);
    ASSERT_EQ(help.out.size(), 1);
    EXPECT_TRUE(help.out[0].contains("IFC -> DSTV NC1 (+ exact STEP, assembly STEP in world coordinates)"));
    EXPECT_TRUE(help.out[0].contains("--no-instance-check   do not compare the instances of a mark"));
}

// The executable: its exit status and its streams.
TEST(IfcCli, TheProgramItself) {
    QTemporaryDir dir;
    child::Options o;
    o.raw = true;
    o.program = IFC2NC1_EXE;
    o.extra_args = {dir.path(), "-o", dir.filePath("out")};
    child::Result r = child::run(o);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.output, "no IFC file found\n");
    o.extra_args = {"--jobs"};
    r = child::run(o);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_NE(r.stderr_tail.find("ifc2nc1: error: "), std::string::npos);
    // An unusable overlap setting refuses the run before anything is written.
    qputenv("IFC2NC1_MIN_OVERLAP", "inf");
    o.extra_args = {dir.filePath("missing.ifc"), "-o", dir.filePath("refused")};
    r = child::run(o);
    qunsetenv("IFC2NC1_MIN_OVERLAP");
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.stderr_tail.find("IFC2NC1_MIN_OVERLAP must be a finite number"), std::string::npos) << r.stderr_tail;
    EXPECT_EQ(r.stderr_tail.find("Error:"), std::string::npos) << r.stderr_tail;
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("refused")));
    // A model that cannot be read is named with its cause in words; the
    // model after it is converted all the same, and the status is 1.
    const QString missing = dir.filePath("missing.ifc");
    const QString good = dir.filePath("good.ifc");
    {
        // A plate 200 x 100 x 10 in millimetres.
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(
            "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
            "FILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n#1=IFCPROJECT('proj',$,$,$,$,$,$,$,#2);\n"
            "#2=IFCUNITASSIGNMENT((#3));\n#3=IFCSIUNIT(*,.LENGTHUNIT.,.MILLI.,.METRE.);\n"
            "#4=IFCCARTESIANPOINT((0.,0.,0.));\n#5=IFCAXIS2PLACEMENT3D(#4,$,$);\n#6=IFCLOCALPLACEMENT($,#5);\n"
            "#7=IFCRECTANGLEPROFILEDEF(.AREA.,$,$,200.,100.);\n#8=IFCDIRECTION((0.,0.,1.));\n"
            "#9=IFCEXTRUDEDAREASOLID(#7,#5,#8,10.);\n#10=IFCSHAPEREPRESENTATION($,'Body','SweptSolid',(#9));\n"
            "#11=IFCPRODUCTDEFINITIONSHAPE($,$,(#10));\n#12=IFCPLATE('p1',$,'PLATE',$,$,#6,#11,'P1');\n"
            "#13=IFCMATERIAL('S235JR');\n#14=IFCRELASSOCIATESMATERIAL('rm',$,$,$,(#12),#13);\n"
            "ENDSEC;\nEND-ISO-10303-21;\n");
    }
    o.extra_args = {missing, good, "-o", dir.filePath("out")};
    r = child::run(o);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.stderr_tail.find(
                  ("ifc2nc1: " + missing + ": Unable to open file '" + missing + "': no such file").toStdString()),
              std::string::npos)
        << r.stderr_tail;
    EXPECT_EQ(r.stderr_tail.find("IoError"), std::string::npos) << r.stderr_tail;
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("out/good/nc1/P1.nc1")));
    // Its summary names the file as not read, never with a program's None.
    EXPECT_NE(r.output.find(("IFC " + missing + "  (not read)").toStdString()), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("None"), std::string::npos) << r.output;
}

}  // namespace

}  // namespace run_test
