// The NC1-to-STEP program as a user runs it on a plate whose outline has
// thousands of points: a 4000 x 200 x 10 plate whose top edge is a sawtooth
// of 3,995 teeth (3,999 AK rows), written by the test. The verdict, the exit
// code and the volume against the hand calculation, and the program's peak
// resident memory, taken from the kernel's account of the waited-for child
// (wait4), not from its own report.

#include <gtest/gtest.h>

#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include "base/csv.hpp"
#include "base/files.hpp"
#include "nc1/solid/tests/fine_contours.hpp"
#include "testsupport/timing.hpp"

namespace nc1_step_pamat_test {

namespace {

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
    const QString text = fine::sawtooth_plate(3995);
    const QString ak = text.section(QStringLiteral("AK\n"), 1).section(QStringLiteral("EN\n"), 0, 0);
    ASSERT_EQ(ak.count(u'\n'), 3999);  // the AK rows
    base::atomic_write_text(nc1, text);
    const QString out = d.filePath("out");
    const testsupport::MeasuredRun r = testsupport::run_measured(
        NC1_STEP_EXE, {"-o", QFile::encodeName(out).toStdString(), QFile::encodeName(nc1).toStdString()},
        QFile::encodeName(d.filePath("stdout.txt")).toStdString(),
        QFile::encodeName(d.filePath("stderr.txt")).toStdString());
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
    const double peak_mb = double(r.max_rss_kib) / 1024.0;
    RecordProperty("peak_rss_mb", std::to_string(peak_mb));
    if (VELBRANT_ADDRESS_SANITIZER) GTEST_SKIP() << "peak " << peak_mb << " MB under AddressSanitizer, not bounded";
    EXPECT_LT(peak_mb, PEAK_MB);
}

}  // namespace

}  // namespace nc1_step_pamat_test
