// The batch: input expansion, unique output names, limits, the command line
// and its exit status, the report and summary, and isolated workers (this
// test program in worker mode; scripts that hang, crash or write garbage).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cmath>
#include <numbers>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <STEPControl_Reader.hxx>

#include "base/files.hpp"
#include "nc1/step/step.hpp"
#include "nc1/step/step_detail.hpp"
#include "nc1/builder/tests/nc1_build_text.hpp"
#include "nc1/solid/tests/fine_contours.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"
#include "testsupport/timing.hpp"

namespace {

using nc1::step::Result;

QString touch(const QString& path, const QByteArray& text = "x") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    base::atomic_write(path, text);
    return path;
}

QString good_part(const QString& path, const QString& piece = QStringLiteral("P1")) {
    buildtext::Hdr h;
    h.piece = piece;
    return touch(path, buildtext::text(h).toUtf8());
}

TEST(Nc1StepBatch, ExpandOrder) {
    QTemporaryDir d;
    const QString r = d.path();
    touch(r + "/a.nc1");
    touch(r + "/B.nc1");
    touch(r + "/c.nc2");
    touch(r + "/A.NC1");
    touch(r + "/b.Nc");
    touch(r + "/sub/z.nc1");
    touch(r + "/sub/deeper/y.nc");
    touch(r + "/part.txt");
    QFile::link(r + "/sub", r + "/link");
    // A file met again (a.nc1, named after its folder) is handed over once.
    const QStringList got = nc1::step::expand({r, r + "/part.txt", r + "/missing.nc1", r + "/a.nc1"});
    const QStringList want = {r + "/A.NC1",     r + "/B.nc1",           r + "/a.nc1",    r + "/b.Nc",
                              r + "/sub/z.nc1", r + "/sub/deeper/y.nc", r + "/part.txt", r + "/missing.nc1"};
    EXPECT_EQ(got, want);
    EXPECT_TRUE(nc1::step::expand({r + "/sub/deeper/none"}) == QStringList{r + "/sub/deeper/none"});
}

struct Calls {
    QStringList stems;
};

nc1::step::BatchOptions fake(Calls& c, QStringList* log) {
    nc1::step::BatchOptions o;
    o.png = false;
    o.log = [log](const QString& l) { log->append(l); };
    o.convert = [&c](const QString& path, const QString&, bool, bool, const std::optional<QString>& stem,
                     const nc1::step::CutModel*) {
        c.stems << stem.value_or("?");
        Result r;
        r.file = path;
        r.name = stem.value_or("?");
        r.ok = !path.contains("bad");
        r.complete = r.ok && !path.contains("warn");
        r.type = QStringLiteral("B");
        r.profile = QStringLiteral("PL10");
        r.mass_kg = 1.234;
        if (r.ok) r.deviation_pct = 0.0;
        r.time_s = 0.04;
        if (!r.ok) r.error = QStringLiteral("UNSUPPORTED: no");
        if (path.contains("split")) {
            // Built, then rejected by a check of the solid.
            r.solids = 3;
            r.volume_mm3 = 157000.0;
            r.deviation_pct = -36.8;
            r.error = QStringLiteral("RuntimeError: result has 3 solids, expected exactly 1");
        }
        return r;
    };
    return o;
}

TEST(Nc1StepBatch, OutputNamesAreUniqueInTheBatch) {
    QTemporaryDir d;
    const QString r = d.path();
    const QStringList files = {touch(r + "/a/P1.nc1"), touch(r + "/b/P1.nc1"), touch(r + "/c/P1.NC"),
                               touch(r + "/d/P1_2.nc1"), touch(r + "/e/P 1#.nc1"), touch(r + "/f/P_1.nc1")};
    Calls c;
    QStringList log;
    const auto results = nc1::step::convert_many(files, r + "/out", fake(c, &log));
    // P1, P1_2, P1_3 by count; the file named P1_2 does not take the
    // second file's name again.
    EXPECT_EQ(c.stems, (QStringList{"P1", "P1_2", "P1_3", "P1_2_2", "P_1", "P_1_2"}));
    ASSERT_EQ(results.size(), 6u);
    // Each file written under another name than its own says so; a letter
    // with accents is folded, so "Plech č" is no other file's "Plech".
    const char* renamed[] = {nullptr, "P1_2: the name P1",  "P1_3: the name P1", "P1_2_2: the name P1_2",
                             nullptr, "P_1_2: the name P_1"};
    for (size_t i = 0; i < 6; ++i) {
        const QString notes = results[i].warnings.join(" | ");
        EXPECT_EQ(notes.contains("NOTE: written as "), renamed[i] != nullptr) << i << notes.toStdString();
        if (renamed[i])
            EXPECT_TRUE(notes.contains(QString("NOTE: written as ") + renamed[i] + " is another input's of this run"))
                << notes.toStdString();
    }
    Calls folded;
    QStringList log2;
    nc1::step::convert_many({touch(r + "/g/Kotevní č 1.nc1"), touch(r + "/h/Kotevn 1.nc1")}, r + "/out2",
                            fake(folded, &log2));
    EXPECT_EQ(folded.stems, (QStringList{"Kotevni_c_1", "Kotevn_1"}));
    EXPECT_EQ(log.front(), "[1/6] OK   P1.nc1  B PL10  mass=1.23kg dev=+0.0% 0.0s");
}

TEST(Nc1StepBatch, LimitProgressAndReport) {
    QTemporaryDir d;
    const QString r = d.path();
    const QStringList files = {touch(r + "/in/a.nc1"), touch(r + "/in/bad.nc1"), touch(r + "/in/c.nc1")};
    for (const auto& [limit, n] : std::vector<std::pair<std::optional<long long>, int>>{{0, 3}, {2, 2}, {std::nullopt, 3}, {9, 3}}) {
        Calls c;
        QStringList log;
        auto o = fake(c, &log);
        o.limit = limit;
        const auto results = nc1::step::convert_many({r + "/in"}, r + "/out", o);
        EXPECT_EQ(static_cast<int>(results.size()), n);
        EXPECT_TRUE(log.front().startsWith(QStringLiteral("[1/%1] ").arg(n))) << log.front().toStdString();
        EXPECT_EQ(QString::fromUtf8(base::read_bytes(r + "/out/report.csv")).count("\r\n"), n + 1);
    }
    Calls c;
    QStringList log;
    nc1::step::convert_many({r + "/in"}, r + "/out", fake(c, &log));
    // Never built: no mass and no deviation on its line.
    EXPECT_EQ(log[1], "[2/3] FAIL bad.nc1  B PL10  0.0s  (UNSUPPORTED: no)");
}

TEST(Nc1StepBatch, FailLinesShowAMassOnlyForASolidThatWasBuilt) {
    QTemporaryDir d;
    const QString r = d.path();
    const QStringList files = {touch(r + "/bad.nc1"), touch(r + "/bad_split.nc1")};
    Calls c;
    QStringList log;
    nc1::step::convert_many(files, r + "/out", fake(c, &log));
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log[0], "[1/2] FAIL bad.nc1  B PL10  0.0s  (UNSUPPORTED: no)");
    EXPECT_EQ(log[1], "[2/2] FAIL bad_split.nc1  B PL10  mass=1.23kg dev=-36.8% 0.0s  (RuntimeError: result has 3 "
                      "solids, expected exactly 1)");
}

TEST(Nc1StepBatch, CommandLineUsageAndExitStatus) {
    QTemporaryDir d;
    QStringList out, err;
    auto o = [&out](const QString& l) { out << l; };
    auto e = [&err](const QString& l) { err << l; };
    struct Case {
        QStringList argv;
        int rc;
    };
    const Case usage_errors[] = {
        {{}, 2},
        {{"-o", d.path()}, 2},
        {{d.path()}, 2},
        {{"-o", d.path(), "--limit", "x", d.path()}, 2},
        {{"-o", d.path(), "--limit", "-1", d.path()}, 2},
        {{"-o", d.path(), "--timeout", "1.5", d.path()}, 2},
        {{"-o", d.path(), "--frobnicate", d.path()}, 2},
        {{"-o", d.path(), "--ifc", "model.ifc", d.path()}, 2},  // no IFC reader in this program
    };
    for (const auto& c : usage_errors) {
        err.clear();
        EXPECT_EQ(nc1::step::main(c.argv, o, e), c.rc) << c.argv.join(' ').toStdString();
        ASSERT_FALSE(err.isEmpty());
        EXPECT_TRUE(err.front().startsWith("usage: nc1_step ")) << err.front().toStdString();
    }
    out.clear();
    EXPECT_EQ(nc1::step::main({"--help"}, o, e), 0);
    EXPECT_TRUE(out.join('\n').contains("NC1 (DSTV) -> STEP AP214 (+ optional IGES)"));
    EXPECT_TRUE(out.join('\n').contains("one subprocess per file (crash / hang safe)"));
    EXPECT_FALSE(out.join('\n').contains("--worker")) << "hidden options stay out of the help";

    // An empty folder, or one of other files only: nothing was read, which
    // is no success, and nothing is written.
    const QString empty = d.filePath("empty");
    touch(empty + "/notes.txt");
    err.clear();
    EXPECT_EQ(nc1::step::main({"-o", d.filePath("o1"), empty}, o, e), 2);
    ASSERT_FALSE(err.isEmpty());
    EXPECT_EQ(err.back(), "nc1_step: error: no NC1 file found (*.nc1, *.nc) in: " + empty);
    EXPECT_FALSE(QFileInfo::exists(d.filePath("o1/report.csv")));

    // A part that converts and one that is refused: exit 1.
    good_part(d.filePath("in/good.nc1"));
    touch(d.filePath("in/refused.nc1"), "ST\nnot an NC1 file\nEN\n");
    out.clear();
    EXPECT_EQ(nc1::step::main({"--no-png", d.filePath("in"), "-o=" + d.filePath("o3")}, o, e), 1);
    EXPECT_TRUE(QFileInfo::exists(d.filePath("o3/report.csv")));
    EXPECT_EQ(nc1::step::main({"--no-png", d.filePath("in"), "--outdir=" + d.filePath("o2")}, o, e), 1);
    EXPECT_TRUE(out.back().startsWith("1/2 converted (1 complete, 0 with warnings); report: ")) << out.back().toStdString();
    const QString summary = QString::fromUtf8(base::read_bytes(d.filePath("o2/SUMMARY.txt")));
    EXPECT_TRUE(summary.contains("FAIL " + d.filePath("in/refused.nc1") + ": UNSUPPORTED: ")) << summary.toStdString();
    EXPECT_TRUE(QFileInfo::exists(d.filePath("o2/good.step")));
}

// Files damaged as users meet them, through the real conversion: a part
// that lost geometry converts but is no success (its line says INCOMPLETE
// with the reason, the batch exits 1), and what is no regular file fails
// at once instead of being read without end.
TEST(Nc1StepBatch, DamagedPartsAndDevicesAreNoSuccess) {
    QTemporaryDir d;
    const QString in = d.filePath("in");
    buildtext::Hdr plate;
    plate.profile = QStringLiteral("PL10");
    plate.code = QStringLiteral("B");
    plate.L = QStringLiteral("400");
    plate.h = QStringLiteral("200");
    plate.b = QStringLiteral("10");
    plate.tf = plate.tw = QStringLiteral("10");
    plate.r = QStringLiteral("0");
    plate.kgm = QStringLiteral("15.7");
    const QString outline = buildtext::rect("AK", "v", 0, 400, 0, 200);
    // A hole whose diameter is no number a part can have: the reader drops
    // its row, the plate is built without it.
    touch(in + "/a_hole.nc1", buildtext::text(plate, outline + "BO\n  v 100.00 100.00 1e308\n").toUtf8());
    // The same plate cut off before its end: no EN after the outline.
    QString cut = buildtext::text(plate, outline);
    cut.chop(3);
    touch(in + "/b_cut.nc1", cut.toUtf8());
    touch(in + "/c_good.nc1", buildtext::text(plate, outline).toUtf8());
#ifndef _WIN32
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), in + "/d_zero.nc1"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(in + "/e_fifo.nc1").constData(), 0600), 0);
#endif
    QStringList out, err;
    const nc1::step::Log o = [&out](const QString& l) { out << l; };
    const nc1::step::Log e = [&err](const QString& l) { err << l; };
    EXPECT_EQ(nc1::step::main({"--no-png", "-o", d.filePath("out"), in}, o, e), 1);
    ASSERT_GE(out.size(), 3);
    EXPECT_TRUE(out[0].startsWith("[1/") && out[0].contains("] INCOMPLETE a_hole.nc1  B PL10  mass=6.28kg "))
        << out[0].toStdString();
    EXPECT_TRUE(out[0].endsWith("(WARN: 1 unreadable input row(s) dropped by the parser (1 hole (BO) row; lines 33; check "
                                "the number format and the face letter v/o/u/h; first: riadok 33: necitatelny BO riadok "
                                "['100.00', '100.00', '1e308']))"))
        << out[0].toStdString();
    EXPECT_TRUE(out[1].contains("] INCOMPLETE b_cut.nc1  B PL10  mass=6.28kg ")) << out[1].toStdString();
    EXPECT_TRUE(out[1].endsWith("(WARN: the file ends without its EN line (cut short?): what followed its last line is "
                                "missing from the solid)"))
        << out[1].toStdString();
    EXPECT_TRUE(out[2].contains("] OK   c_good.nc1  B PL10  mass=6.28kg ")) << out[2].toStdString();
#ifndef _WIN32
    ASSERT_GE(out.size(), 5);
    EXPECT_TRUE(out[3].contains("] FAIL d_zero.nc1 ") && out[3].endsWith("d_zero.nc1: not a regular file)"))
        << out[3].toStdString();
    EXPECT_TRUE(out[4].contains("] FAIL e_fifo.nc1 ") && out[4].endsWith("e_fifo.nc1: not a regular file)"))
        << out[4].toStdString();
    EXPECT_TRUE(out.back().startsWith("3/5 converted (1 complete, 2 with warnings)")) << out.back().toStdString();
#endif
    const QString summary = QString::fromUtf8(base::read_bytes(d.filePath("out/SUMMARY.txt")));
    EXPECT_TRUE(summary.contains("INCOMPLETE " + in + "/b_cut.nc1: WARN: the file ends without its EN line"))
        << summary.toStdString();
    // The report keeps every row, the complete flag as measured.
    const QStringList rows = QString::fromUtf8(base::read_bytes(d.filePath("out/report.csv"))).split("\r\n");
    EXPECT_TRUE(rows[1].startsWith(in + "/a_hole.nc1,P1,B,PL10,True,False,1,True,")) << rows[1].toStdString();
    EXPECT_TRUE(rows[3].startsWith(in + "/c_good.nc1,P1,B,PL10,True,True,1,True,")) << rows[3].toStdString();
}

// Rows that are no geometry of the part are never built, and each says so
// (INCOMPLETE, exit 1): the rows of a block the reader does not know are
// not holes of the BO block before it, a hole of negative diameter is no
// marking point, and a mebibyte of random bytes after EN is one warning,
// not rows glued into the part. A 300 x 200 x 12 plate with its two holes
// of 5 (by hand 720,000 - 2 pi 2.5² 12 mm³) comes out of each as it is;
// each run takes ten times the quiet machine's 0.2 s at most.
TEST(Nc1StepBatch, RowsThatAreNoGeometryAreNeverBuilt) {
    QTemporaryDir d;
    buildtext::Hdr plate = fine::plate_header(QStringLiteral("P1"), 300, 200);
    plate.profile = QStringLiteral("PL12");
    plate.b = plate.tf = plate.tw = QStringLiteral("12");
    plate.kgm = QStringLiteral("94.2");
    const QString body = buildtext::rect("AK", "v", 0, 300, 0, 200) + "BO\n  v 50 50 5\n    100 50 5\n";
    const auto text = [&](const QString& more) { return buildtext::text(plate, body + more).toUtf8(); };
    QByteArray garbage = text({});
    uint32_t x = 88;
    for (int k = 0; k < (1 << 20); ++k) {
        x = x * 1664525u + 1013904223u;
        garbage.append(char(x >> 24));
    }
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* note;  // the reason on the line
    };
    const Case cases[] = {
        {"zz.nc1", text("ZZ\n    150 50 5\n    200 50 5\n    250 50 5\n"),
         "(SKIPPED: block 'ZZ' (line 35) is not a block the reader knows: its 3 row(s) (lines 36-38) are not read, and "
         "what they describe is missing from the solid)"},
        {"negative.nc1", text("BO\n  v 150 100 -21\n"),
         "(WARN: 1 unreadable input row(s) dropped by the parser (1 hole (BO) row; lines 36; check the number format "
         "and the face letter v/o/u/h; first: riadok 36: BO riadok so zapornym priemerom ['150', '100', '-21']))"},
        {"garbage.nc1", garbage, "(WARN: the file goes on after the part's EN line: "},
    };
    const double volume = 300.0 * 200 * 12 - 2 * std::numbers::pi * 2.5 * 2.5 * 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = touch(d.filePath(QString::fromLatin1(c.name)), c.bytes);
        const QString out = d.filePath(QStringLiteral("out_") + QString::fromLatin1(c.name));
        QStringList lines;
        testsupport::CpuTimer cpu;
        EXPECT_EQ(nc1::step::main(
                      {"--no-png", "-o", out, path}, [&lines](const QString& l) { lines << l; }, [](const QString&) {}),
                  1);
        EXPECT_LT(cpu.seconds(), 2.0 * testsupport::time_scale());
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines[0].contains(QStringLiteral("] INCOMPLETE %1  B PL12 ").arg(QString::fromLatin1(c.name))) &&
                    lines[0].contains(QString::fromUtf8(c.note)))
            << lines[0].toStdString();
        const QStringList rows = QString::fromUtf8(base::read_bytes(out + "/report.csv")).split("\r\n");
        ASSERT_GE(rows.size(), 2);
        const QStringList f = rows[1].split(',');
        ASSERT_GE(f.size(), 9);
        EXPECT_EQ(f[4], "True");
        EXPECT_EQ(f[5], "False");
        EXPECT_NEAR(f[8].toDouble(), volume, 1e-3) << rows[1].toStdString();
        // Nothing of the bytes after EN is mended as if it were rows.
        EXPECT_FALSE(rows[1].contains("glued")) << rows[1].toStdString();
    }
}

TEST(Nc1StepBatch, BendSwitchesSetTheEnvironment) {
    QTemporaryDir d;
    const bool before = nc1::builder::bend_plates();
    const QByteArray env = qgetenv("NC1_BEND_PLATES");
    auto quiet = [](const QString&) {};
    nc1::step::main({"--no-png", "--bend-plates", "--no-bend-plates", "-o", d.path(), d.path()}, quiet, quiet);
    EXPECT_EQ(qgetenv("NC1_BEND_PLATES"), "0");
    EXPECT_FALSE(nc1::builder::bend_plates());
    nc1::step::main({"--no-png", "--bend-plates", "-o", d.path(), d.path()}, quiet, quiet);
    EXPECT_EQ(qgetenv("NC1_BEND_PLATES"), "1");
    EXPECT_TRUE(nc1::builder::bend_plates());
    nc1::builder::set_bend_plates(before);
    qputenv("NC1_BEND_PLATES", env);
}

// A stand-in worker: a shell script in place of this program.
QString script(const QString& path, const QByteArray& body) {
    touch(path, "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

TEST(Nc1StepIsolated, RealWorkerAndStemBeginningWithADash) {
    QTemporaryDir d;
    const QString in = good_part(d.filePath("_.-a-._.nc1"));
    const QString stem = nc1::step::safe_name(nc1::step::base_stem(in));
    ASSERT_EQ(stem, "-a-");
    const Result r = nc1::step::isolated(in, d.filePath("out"), false, false, stem, 120);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.step, d.filePath("out/-a-.step"));
    EXPECT_TRUE(QFileInfo::exists(d.filePath("out/_json/-a-.json")));
    EXPECT_EQ(r.name, "P1");
}

TEST(Nc1StepIsolated, HangCrashAndGarbageCostOnlyTheirFile) {
    QTemporaryDir d;
    const QString in = good_part(d.filePath("P1.nc1"));
    const QString out = d.filePath("out");
    const QString json = out + "/_json/P1.json";
    {
        const Result r =
            nc1::step::isolated(in, out, false, false, "P1", 1, nullptr, {}, script(d.filePath("hang.sh"), "sleep 30"));
        EXPECT_EQ(r.error, "TIMEOUT after 1s");
        EXPECT_FALSE(r.ok);
        EXPECT_GE(r.time_s, 1.0);
        EXPECT_LT(r.time_s, 10.0) << "the worker is killed at its limit";
        EXPECT_EQ(r.type, "");
        EXPECT_EQ(r.name, "P1");
        EXPECT_EQ(r.file, in);
    }
    // A stale result of an earlier run is deleted before the worker starts.
    touch(json, base::dumps(nc1::step::to_json(Result{.file = in, .ok = true})).c_str());
    {
        const Result r = nc1::step::isolated(in, out, false, false, "P1", 30, nullptr, {},
                                             script(d.filePath("crash.sh"), "kill -SEGV $$"));
        EXPECT_EQ(r.error, "worker crashed (no result)");
        EXPECT_FALSE(QFileInfo::exists(json));
    }
    {
        const Result r = nc1::step::isolated(
            in, out, false, false, "P1", 30, nullptr, {},
            script(d.filePath("garbage.sh"), "printf '{\"file\": \"x\", \"ok\": tr' > '" + json.toUtf8() + "'"));
        EXPECT_EQ(r.error, "worker crashed (no result)") << "a truncated result costs this file only";
    }
    // The batch goes on after such a file, and the progress line of a
    // time-out has empty type and profile.
    QStringList log;
    nc1::step::BatchOptions o;
    o.isolate = true;
    o.png = false;
    o.timeout = 1;
    o.program = script(d.filePath("hang2.sh"), "sleep 30");
    o.log = [&log](const QString& l) { log << l; };
    // Two files (one named twice would be converted once).
    const QString in2 = good_part(d.filePath("P2.nc1"), QStringLiteral("P2"));
    const auto results = nc1::step::convert_many({in, in2}, out, o);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_TRUE(log[0].startsWith("[1/2] FAIL P1.nc1     ")) << log[0].toStdString();
    EXPECT_FALSE(log[0].contains("mass=")) << log[0].toStdString();
    EXPECT_TRUE(log[0].endsWith("s  (TIMEOUT after 1s)")) << log[0].toStdString();
}

TEST(Nc1StepIsolated, ParallelWorkersKeepTheInputOrder) {
    QTemporaryDir d;
    QStringList files;
    for (int i = 0; i < 4; ++i) files << good_part(d.filePath(QStringLiteral("in/p%1.nc1").arg(i)), QStringLiteral("M%1").arg(i));
    QStringList log;
    nc1::step::BatchOptions o;
    o.isolate = true;
    o.jobs = 3;
    o.png = false;
    o.log = [&log](const QString& l) { log << l; };
    const auto results = nc1::step::convert_many({d.filePath("in")}, d.filePath("out"), o);
    ASSERT_EQ(results.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(results[static_cast<size_t>(i)].ok) << results[static_cast<size_t>(i)].error.toStdString();
        EXPECT_EQ(results[static_cast<size_t>(i)].name, QStringLiteral("M%1").arg(i));
        EXPECT_TRUE(log[i].startsWith(QStringLiteral("[%1/4] OK   p%2.nc1").arg(i + 1).arg(i))) << log[i].toStdString();
    }
}

// Folded plates and a bent tube from hand-made files through the isolated
// batch, as the command runs them: each STEP file reads back as one solid of
// the folded part's volume, lying where the bends put it. The bent tube has a
// hole through its bend (edges on the torus), whose read-back once failed
// the 0.001 % gate on the same geometry.
TEST(Nc1StepIsolated, BentPartsReadBackWhereTheyWereFolded) {
    // One bend of 90 deg, inner radius 10, at x = 200 of a 10 mm blank: legs
    // of 200 - a/2 on the mid-surface either side of its arc a.
    const double Rc = 15, a = Rc * std::numbers::pi / 2, z0 = 200 - a / 2, z1 = 200 + a / 2, leg = 200 - a / 2;
    const auto area = [](const std::vector<std::pair<double, double>>& p) {
        double s = 0;
        for (size_t i = 0; i < p.size(); ++i) {
            const auto [x0, y0] = p[i];
            const auto [x1, y1] = p[(i + 1) % p.size()];
            s += x0 * y1 - x1 * y0;
        }
        return s / 2;
    };
    const double shaped = area({{0, 0}, {400, 0}, {400, 150}, {z1 + 5, 150}, {z0 - 5, 190}, {0, 190}});
    const double bevel_end = 200 * 10 * 10 * std::tan(std::numbers::pi / 6) / 2;
    struct Case {
        const char* file;
        double volume;  // mm3, 0 = not known in closed form
        double width;   // extent along the bend lines, 0 = not a plate
        bool one_bend;
    };
    const Case cases[] = {
        {"plate_folded.nc1", 800000 - std::numbers::pi * (100 + 36) * 10, 200, true},
        {"plate_folded_bevel.nc1", 800000 - 2 * bevel_end, 200, true},
        {"plate_folded_shaped.nc1", shaped * 10 - std::numbers::pi * 81 * 10, 190, true},
        {"plate_folded_two.nc1", 800000, 200, false},
        {"tube_bent.nc1", 0, 0, false},
    };
    QTemporaryDir d;
    QStringList inputs;
    for (const Case& c : cases) inputs << testsupport::source_dir() + "/nc1/tests/data/" + c.file;
    nc1::step::BatchOptions o;
    o.isolate = true;
    o.jobs = 3;
    o.png = false;
    const auto results = nc1::step::convert_many(inputs, d.filePath("out"), o);
    ASSERT_EQ(results.size(), std::size(cases));
    for (size_t i = 0; i < results.size(); ++i) {
        const Case& c = cases[i];
        const Result& r = results[i];
        ASSERT_TRUE(r.ok) << c.file << ": " << r.error.toStdString();
        ASSERT_TRUE(r.step_volume_dev_pct) << c.file;
        EXPECT_LE(std::abs(*r.step_volume_dev_pct), 0.001) << c.file;
        if (c.width > 0) {
            EXPECT_TRUE(r.warnings.join('\n').contains("NOTE: plate folded along")) << c.file;
            EXPECT_TRUE(r.complete) << c.file << ": " << r.warnings.join('\n').toStdString();
        }
        STEPControl_Reader reader;
        ASSERT_EQ(reader.ReadFile(r.step.toUtf8().constData()), IFSelect_RetDone) << c.file;
        reader.TransferRoots();
        const TopoDS_Shape back = reader.OneShape();
        const auto [v_back, n] = nc1::step::read_step_volume(r.step);
        EXPECT_EQ(n, 1) << c.file;
        if (c.volume > 0) {
            EXPECT_NEAR(v_back, c.volume, 1e-6 * c.volume) << c.file;
            EXPECT_NEAR(r.volume_mm3, c.volume, 1e-6 * c.volume) << c.file;
        }
        Bnd_Box box;
        BRepBndLib::AddOptimal(back, box, false, false);
        double x0, y0, zlo, x1, y1, zhi;
        box.Get(x0, y0, zlo, x1, y1, zhi);
        if (c.width > 0) {
            EXPECT_NEAR(zlo, 0, 1e-6) << c.file;
            EXPECT_NEAR(zhi, c.width, 1e-6) << c.file;
            EXPECT_NEAR(x0, 0, 1e-6) << c.file;
        }
        if (c.one_bend) {
            // The first leg along x, 5 mm either side of the mid-surface;
            // the second leg turned through 90 deg towards -y.
            EXPECT_NEAR(x1, leg + Rc + 5, 1e-6) << c.file;
            EXPECT_NEAR(y1, 5, 1e-6) << c.file;
            EXPECT_NEAR(y0, -(Rc + leg), 1e-6) << c.file;
        }
        if (c.width == 0) {
            // The tube bent through 90 deg: its second leg leaves the axis.
            EXPECT_GT(y1 - y0, 150) << c.file;
        }
    }
}

}  // namespace
