// The NC1-to-STEP program as a user runs it on a plate whose outline has
// thousands of points: a 4000 x 200 x 10 plate whose top edge is a sawtooth
// of 3,995 teeth (3,999 AK rows), written by the test. The verdict, the exit
// code and the volume against the hand calculation, and the program's peak
// resident memory, taken from the kernel's account of the waited-for child
// (wait4), not from its own report.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>

#include <string>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include "base/csv.hpp"
#include "base/files.hpp"
#include "testsupport/timing.hpp"

extern char** environ;

namespace nc1_step_pamat_test {

namespace {

QString num(double v) { return QString::number(v, 'f', 2).rightJustified(11); }

// The plate: (0, 0) to (4000, 0), then the top edge from x = 4000 back to 0
// through teeth + 1 points alternating between y = 200 and y = 190, closed
// by repeating the first point.
QString sawtooth_plate(int teeth) {
    QStringList h{"ST", "** sawtooth plate", "  A1", "  Z1", "  P1", "  P1", "  S235", "  1", "  PL10", "  B"};
    for (double v : {4000.0, 200.0, 10.0, 10.0, 10.0, 0.0}) h << num(v);
    // kg/m of the full width; the converter scales it by the net area.
    h << num(200 * 10 * 7.85e-3) << num(0.4) << num(0) << num(0) << num(0) << num(0) << ""
      << ""
      << ""
      << "";
    std::vector<std::pair<double, double>> pts{{0, 0}, {4000, 0}};
    for (int k = 0; k <= teeth; ++k) pts.emplace_back(4000.0 - 4000.0 * k / teeth, k % 2 ? 190.0 : 200.0);
    QString ak = QStringLiteral("AK\n");
    for (size_t i = 0; i <= pts.size(); ++i) {
        const auto [x, y] = pts[i % pts.size()];
        ak += (i == 0 ? QStringLiteral("  v") + num(x) + "u" : "   " + num(x)) + num(y) + num(0) + num(0) + "\n";
    }
    return h.join("\n") + "\n" + ak + "EN\n";
}

struct ProgramRun {
    int code = -1;        // exit code, -1 when it did not exit normally
    long max_rss_kb = 0;  // the child's peak resident set
};

// The program with `args`, its output into files in `dir`, waited for.
ProgramRun run_program(const std::vector<std::string>& args, const QString& dir) {
    std::vector<char*> argv;
    std::string exe = NC1_STEP_EXE;
    argv.push_back(exe.data());
    std::vector<std::string> own = args;
    for (std::string& a : own) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    const std::string out = QFile::encodeName(dir + "/stdout.txt").toStdString();
    const std::string err = QFile::encodeName(dir + "/stderr.txt").toStdString();
    posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ProgramRun r;
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return r;
    int status = 0;
    struct rusage ru {};
    if (wait4(pid, &status, 0, &ru) != pid) return r;
    r.max_rss_kb = ru.ru_maxrss;
    if (WIFEXITED(status)) r.code = WEXITSTATUS(status);
    return r;
}

// The whole program, its preview included, stays below 170 MiB resident
// (about 150-157 MiB on 4 and on 15 cores, of which some 55 MiB are the
// program's libraries; it took about 580 MB when its checks, its STEP
// file's writing and reading back and its preview ran side by side, and
// 185 MiB with the kernel's check of the whole shape at once).
// AddressSanitizer's shadow memory and quarantine make every process
// several times larger: there the bound is not held, the verdict is.
constexpr double PEAK_MB = 170.0;  // MiB: ru_maxrss (KiB) / 1024

TEST(Nc1StepProgram, SawtoothPlateOfThousandsOfRowsConvertsCompleteWithinItsMemory) {
    QTemporaryDir d;
    ASSERT_TRUE(d.isValid());
    const QString nc1 = d.filePath("saw.nc1");
    const QString text = sawtooth_plate(3995);
    const QString ak = text.section(QStringLiteral("AK\n"), 1).section(QStringLiteral("EN\n"), 0, 0);
    ASSERT_EQ(ak.count(u'\n'), 3999);  // the AK rows
    base::atomic_write_text(nc1, text);
    const QString out = d.filePath("out");
    const ProgramRun r =
        run_program({"-o", QFile::encodeName(out).toStdString(), QFile::encodeName(nc1).toStdString()}, d.path());
    const QString said = QString::fromUtf8(base::read_bytes(d.filePath("stdout.txt"))) +
                         QString::fromUtf8(base::read_bytes(d.filePath("stderr.txt")));
    ASSERT_EQ(r.code, 0) << said.toStdString();
    EXPECT_TRUE(said.contains("] OK   saw.nc1")) << said.toStdString();
    const base::csv::DictTable t = base::csv::read_dicts(QString::fromUtf8(base::read_bytes(out + "/report.csv")));
    ASSERT_EQ(t.rows.size(), 1u);
    const base::csv::DictRow& row = t.rows[0];
    EXPECT_EQ(row.value("ok"), "True");
    EXPECT_EQ(row.value("complete"), "True");
    EXPECT_EQ(row.value("solids"), "1");
    EXPECT_EQ(row.value("valid"), "True");
    EXPECT_EQ(row.value("warnings").count("WARN"), 0) << row.value("warnings").toStdString();
    // Every edge of the sawtooth runs from y = 200 to y = 190 or back: the
    // area under it is its length times the mean height 195.
    const double expected = 4000.0 * 195.0 * 10.0;
    EXPECT_NEAR(row.value("volume_mm3").toDouble(), expected, 1e-6 * expected);
    EXPECT_TRUE(QFileInfo::exists(out + "/saw.step"));
    EXPECT_TRUE(QFileInfo::exists(out + "/png/saw.png"));
    const double peak_mb = double(r.max_rss_kb) / 1024.0;
    RecordProperty("peak_rss_mb", std::to_string(peak_mb));
    if (VELBRANT_ADDRESS_SANITIZER) GTEST_SKIP() << "peak " << peak_mb << " MB under AddressSanitizer, not bounded";
    EXPECT_LT(peak_mb, PEAK_MB);
}

}  // namespace

}  // namespace nc1_step_pamat_test
