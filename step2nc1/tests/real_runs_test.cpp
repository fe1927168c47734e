// The validation harness on files: the STEP solid order, the pair list, the
// conversion of a STEP file with its solids kept, the gt launcher (time
// limit, crash, stored and damaged result files) and both runs end to end
// through the built step2nc1_real.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/files.hpp"
#include "base/csv.hpp"
#include "base/text.hpp"
#include "shapes.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/real/real.hpp"
#include "step2nc1/real/real_detail.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"
#include "testsupport/timing.hpp"

namespace real_runs_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::read;
using namespace step2nc1::driver;
using namespace step2nc1::real;
using base::Json;

const QString kExe = QStringLiteral(STEP2NC1_REAL_EXE);

using namespace Qt::StringLiterals;

double volume(const TopoDS_Shape& s) {
    GProp_GProps g;
    BRepGProp::VolumeProperties(s, g);
    return g.Mass();
}

// The settings of one test, restored afterwards; HERE is a temporary folder
// the children of the harness are pointed at too.
struct Harness {
    Settings saved = settings();
    QByteArray saved_env = qgetenv("STEP2NC1_REAL_HERE");
    QTemporaryDir dir;
    QString here, root;
    Harness() {
        here = dir.filePath("here");
        root = dir.filePath("data") + "/";
        QDir().mkpath(here);
        QDir().mkpath(root);
        const Json s = {{"root_g", root.toStdString()},
                        {"projects", Json::array({Json::array({"CustA/Hall", "A hall"}), Json::array({"b/x", "B x"}),
                                                  Json::array({"c/y", "C y"}), Json::array({"d/z", "D z"})})}};
        testsupport::write_file(here + "/" + kSettingsFile, QByteArray::fromStdString(s.dump()));
        init_settings(here);
        settings().program = kExe;
        qputenv("STEP2NC1_REAL_HERE", here.toUtf8());
    }
    ~Harness() {
        settings() = saved;
        if (saved_env.isEmpty())
            qunsetenv("STEP2NC1_REAL_HERE");
        else
            qputenv("STEP2NC1_REAL_HERE", saved_env);
    }
};

TEST(RealSettings, FileBesideTheHarnessNamesRootAndProjects) {
    Harness h;
    EXPECT_EQ(settings().root_g, h.root);
    EXPECT_EQ(settings().projects.size(), 4u);
    EXPECT_EQ(settings().here, QDir(h.here).absolutePath());
    // A root without a separator at its end gets one: the list's paths are
    // appended to it as text.
    const QString f = h.dir.filePath("s.json");
    testsupport::write_file(f, R"({"root_g": "/data/gt", "projects": [["a","A"],["b","B"],["c","C"],["d","D"]]})");
    load_settings(f);
    EXPECT_EQ(settings().root_g, "/data/gt/");
    EXPECT_EQ(settings().projects[3].second, "D");
    const char* bad[] = {
        R"({"projects": [["a","A"],["b","B"],["c","C"],["d","D"]]})",
        R"({"root_g": "", "projects": [["a","A"],["b","B"],["c","C"],["d","D"]]})",
        R"({"root_g": "/r/", "projects": [["a","A"],["b","B"],["c","C"]]})",
        R"({"root_g": "/r/", "projects": [["a","A"],["b","B"],["c","C"],["","D"]]})",
        R"({"root_g": "/r/", "projects": [["a","A"],["b","B"],["c","C"],["d"]]})",
        R"([1, 2])",
        R"({"root_g": )",
    };
    for (const char* b : bad) {
        testsupport::write_file(f, b);
        try {
            load_settings(f);
            ADD_FAILURE() << b;
        } catch (const base::ValueError& e) {
            EXPECT_TRUE(e.reason().startsWith("harness settings " + f + ": ")) << e.reason().toStdString();
        }
    }
    // A time limit below one second is refused before anything is read.
    Args zero;
    zero.timeout = 0;
    EXPECT_THROW(cmd_gt(zero, [](const QString&) {}), base::ValueError);
    // Without the file a gt run refuses to start, naming the file.
    settings().root_g.clear();
    try {
        cmd_gt(Args{}, [](const QString&) {});
        ADD_FAILURE();
    } catch (const base::ValueError& e) {
        EXPECT_TRUE(e.reason().contains(h.here + "/step2nc1_real.json")) << e.reason().toStdString();
    }
}

// ---------------------------------------------------------------------------
// The solid order

TEST(RealSolids, AssemblyLeavesDepthFirstWithInstancesRepeated) {
    VELBRANT_REQUIRE_FIXTURE(trj6, "OCCT/data/step/trj6_as1-pe-203.stp");
    const std::vector<IndexedSolid> got = _solids_in_order(trj6);
    // 13 component occurrences over 5 distinct parts; some parts are placed
    // inside sub-assemblies, every leaf instance is listed.
    ASSERT_FALSE(got.empty());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].index, int(i));
    QSet<const void*> distinct;
    for (const auto& s : got) distinct.insert(s.solid.TShape().get());
    EXPECT_EQ(distinct.size(), 5);
    EXPECT_GT(got.size(), 5u);
    // Instances of one prototype are the same untransformed solid.
    for (const auto& a : got)
        for (const auto& b : got)
            if (a.solid.TShape() == b.solid.TShape()) EXPECT_TRUE(a.solid.IsEqual(b.solid));
    // The same file twice gives the same numbering.
    const std::vector<IndexedSolid> again = _solids_in_order(trj6);
    ASSERT_EQ(again.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(volume(again[i].solid), volume(got[i].solid), 1e-6);
}

TEST(RealSolids, SyntheticFilesAndRefusals) {
    QTemporaryDir d;
    // A plain compound of three solids: indices 0, 1, 2 in explorer order.
    const QString three = d.filePath("three.stp");
    ASSERT_TRUE(shapes::write_plain_step(three, shapes::compound({shapes::box(0, 0, 0, 10, 10, 10),
                                                                  shapes::box(20, 0, 0, 40, 20, 20),
                                                                  shapes::box(50, 0, 0, 80, 30, 30)})));
    const auto got3 = _solids_in_order(three);
    ASSERT_EQ(got3.size(), 3u);
    EXPECT_NEAR(volume(got3[0].solid), 1000.0, 1e-6);
    EXPECT_NEAR(volume(got3[1].solid), 8000.0, 1e-6);
    EXPECT_NEAR(volume(got3[2].solid), 27000.0, 1e-6);

    // A prototype of two solids placed three times, then a part of its own:
    // six entries, the prototype's pair repeated untransformed.
    const QString asmf = d.filePath("asm.stp");
    shapes::Product proto{shapes::compound({shapes::box(0, 0, 0, 10, 10, 10), shapes::box(0, 0, 20, 10, 10, 40)}),
                          QStringLiteral("P"),
                          {{shapes::translation(0, 0, 0)}, {shapes::translation(100, 0, 0)}, {shapes::translation(200, 0, 0)}}};
    shapes::Product single{shapes::box(0, 0, 0, 5, 5, 5), QStringLiteral("S"), {}};
    ASSERT_TRUE(shapes::write_step(asmf, {proto, single}));
    const auto got6 = _solids_in_order(asmf);
    ASSERT_EQ(got6.size(), 7u);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(volume(got6[size_t(i)].solid), i % 2 ? 2000.0 : 1000.0, 1e-6) << i;
    EXPECT_TRUE(got6[0].solid.IsEqual(got6[2].solid));
    EXPECT_TRUE(got6[0].solid.Location().IsIdentity());
    EXPECT_NEAR(volume(got6[6].solid), 125.0, 1e-6);
    // The cap keeps cap + 1 of a prototype's solids, for every instance.
    const auto capped = _solids_in_order(asmf, 0);
    ASSERT_EQ(capped.size(), 4u);
    EXPECT_NEAR(volume(capped[2].solid), 1000.0, 1e-6);

    // A file the reader refuses; one the converter's scan refuses (a file
    // not there, a coordinate that is no number) with the scan's cause.
    const QString junk = d.filePath("junk.stp");
    testsupport::write_file(junk, "this is no STEP file\n");
    const QString bad_number = d.filePath("bad_number.stp");
    testsupport::write_file(bad_number,
                            "ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\n#1=CARTESIAN_POINT('',(1.0E+,0.,0.));\n"
                            "ENDSEC;\nEND-ISO-10303-21;\n");
    const std::pair<QString, QString> refused[] = {
        {junk, "STEP not readable"},
        {d.filePath("missing.stp"), "STEP file could not be read: No such file or directory"},
        {bad_number,
         "STEP file could not be read: instance #1: the value '1.0E+' is no number, in "
         "#1=CARTESIAN_POINT('',(1.0E+,0.,0.)); (line 5)"},
    };
    for (const auto& [p, why] : refused) {
        try {
            _solids_in_order(p);
            ADD_FAILURE() << p.toStdString();
        } catch (const base::Error& e) {
            EXPECT_EQ(e.reason(), why);
        }
    }
}

// ---------------------------------------------------------------------------
// The pair list and the conversion

TEST(RealPairs, GroundTruthListReadsBomQuotesShortRowsAndBadBytes) {
    Harness h;
    testsupport::write_file(h.here + "/out_gstep/pairs.csv",
                            "\xEF\xBB\xBFtier;nc_type;step;nc_file;nc_profile\r\n"
                            "A;B;CustA/Hall/a.stp;a.nc;\"PL 10;\r\nwide\"\r\n"
                            "\r\n"
                            "B1;I;x\xff.stp\r\n"
                            "A;L;l.stp;l.nc;L50;extra\r\n");
    const std::vector<Json> rows = _read_pairs();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].begin().key(), "tier");  // the mark is not part of the first name
    EXPECT_EQ(rows[0]["nc_profile"], "PL 10;\r\nwide");
    EXPECT_EQ(rows[1]["step"], base::to_q("x\xEF\xBF\xBD.stp").toStdString());
    EXPECT_FALSE(rows[1].contains("nc_file"));  // a short row lacks its trailing columns
    EXPECT_EQ(rows[2]["nc_profile"], "L50");
    EXPECT_EQ(rows[2].size(), 5u);
    QFile::remove(h.here + "/out_gstep/pairs.csv");
    EXPECT_THROW(_read_pairs(), base::Error);
}

Result fake_record(PartRec&, const QString& mark, int qty, const QString& src, const QString& outdir, bool check,
                   double) {
    Result r;
    r.file = src;
    r.mark = mark;
    r.qty = qty;
    r.status = check ? "OK" : "WARN";
    r.nc1 = outdir + "/" + mark + ".nc1";
    return r;
}

TEST(RealConvert, KeepsSolidsAndNumbersTakenMarks) {
    QTemporaryDir d;
    const QString step = d.filePath("389.stp");
    ASSERT_TRUE(shapes::write_plain_step(step, shapes::box(0, 0, 0, 100, 50, 10)));
    base::MarkSet used{base::mark_key("389")};
    const auto got = convert_keep(step, d.filePath("out"), &used, fake_record);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].first.mark, "389_2");
    EXPECT_EQ(got[0].first.status, "OK");  // the self-check is on
    EXPECT_TRUE(used.contains("389_2"));
    EXPECT_NEAR(volume(got[0].second), 50000.0, 1e-6);
    // Without a set: the plain mark.
    EXPECT_EQ(convert_keep(step, d.filePath("out"), nullptr, fake_record)[0].first.mark, "389");
    // An unreadable file: one ERROR result naming the failure, no solid.
    const QString junk = d.filePath("junk.stp");
    testsupport::write_file(junk, "junk");
    const auto bad = convert_keep(junk, d.filePath("out"), nullptr, fake_record);
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].first.status, "ERROR");
    EXPECT_EQ(bad[0].first.file, junk);
    EXPECT_TRUE(
        bad[0].first.error.endsWith(": STEP file could not be read: line 1: a name where ISO-10303-21; belongs"))
        << bad[0].first.error.toStdString();
    EXPECT_TRUE(bad[0].second.IsNull());
}

// ---------------------------------------------------------------------------
// The launcher

Json pair_of(const QString& step, const QString& nc, const QString& idx = "", const QString& n = "") {
    return Json{{"tier", "A"},           {"nc_type", "B"},         {"step", step.toStdString()},
                {"solid_index", idx.toStdString()}, {"nc_file", nc.toStdString()}, {"nc_profile", "PL10"},
                {"nc_length_mm", "100"}, {"nc_mark", ""},          {"solids_in_step", n.toStdString()}};
}

TEST(RealLauncher, TimeoutCrashStoredAndDamagedResults) {
    Harness h;
    // A worker that never answers (the reader refuses a named pipe at once,
    // so a program that only waits stands in for one that hangs).
    const QString fifo = h.root + "CustA/Hall/hang.stp";
    testsupport::write_file(fifo, "x");
    const QString sleeper = h.dir.filePath("sleep.sh");
    testsupport::write_file(sleeper, "#!/bin/sh\nexec sleep 600\n");
    QFile::setPermissions(sleeper, QFile::permissions(sleeper) | QFileDevice::ExeOwner);
    settings().program = sleeper;
    Job job;
    job.step_no = 2;
    job.chunk_no = 1;
    job.step = "CustA/Hall/hang.stp";
    for (int i = 0; i < 3; ++i) job.rows.push_back(pair_of(job.step, QString("t%1.nc").arg(i)));
    Args a;
    a.outdir = h.dir.filePath("out");
    a.timeout = 1;
    const QString wdir = a.outdir + "/_jobs";
    QDir().mkpath(wdir);
    const QString res = wdir + "/res_002_001.json";

    const auto t0 = std::chrono::steady_clock::now();
    const std::vector<Json> rows = run(job, a, wdir);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), 20.0);  // twenty times the limit
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i].size(), 14u);
        EXPECT_EQ(rows[i]["id"], QString("G002_001_%1").arg(i, 3, 10, QChar('0')).toStdString());
        EXPECT_EQ(rows[i]["causes"], "TIMEOUT after 1s (worker killed)");
        EXPECT_EQ(rows[i]["error"], "TIMEOUT after 1s (worker killed)");
        EXPECT_EQ(rows[i]["verdict"], "FAIL");
        EXPECT_EQ(rows[i]["status"], "ERROR");
        EXPECT_EQ(rows[i]["their"], QString("t%1.nc").arg(i).toStdString());
        EXPECT_EQ(rows[i]["project"], "A hall");
        EXPECT_EQ(rows[i]["solid_index"], 0);
        EXPECT_GE(rows[i]["time_s"].get<double>(), 1.0);
    }
    EXPECT_FALSE(QFileInfo::exists(res));
    // The job file: step (the data root joined as text), items, outdir.
    const Json jf = base::parse_json_file(wdir + "/job_002_001.json");
    std::vector<std::string> keys;
    for (const auto& [k, v] : jf.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"step", "items", "outdir"}));
    EXPECT_EQ(jf["step"], (h.root + "CustA/Hall/hang.stp").toStdString());
    EXPECT_EQ(jf["items"].size(), 3u);
    EXPECT_EQ(jf["items"][0].size(), 11u);
    EXPECT_EQ(jf["items"][0]["solids_in_step"], 1);
    EXPECT_EQ(jf["outdir"], QDir(a.outdir).absoluteFilePath("nc1").toStdString());

    // A stored result is the job's rows; nothing is started (the pipe would
    // time out again).
    QFile::remove(wdir + "/job_002_001.json");
    testsupport::write_file(res, R"([{"id": "G002_001_000", "verdict": "PASS", "dev_pct": NaN}])");
    const std::vector<Json> stored = run(job, a, wdir);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["verdict"], "PASS");
    EXPECT_FALSE(QFileInfo::exists(wdir + "/job_002_001.json"));
    // A result cut short by a kill is no result: the job runs again.
    testsupport::write_file(res, R"([{"id": "G002_001_000", "verd)");
    EXPECT_EQ(run(job, a, wdir)[0]["causes"], "TIMEOUT after 1s (worker killed)");
    EXPECT_TRUE(QFileInfo::exists(wdir + "/job_002_001.json"));

    // A worker that ends without writing its result.
    const QString quitter = h.dir.filePath("quit.sh");
    testsupport::write_file(quitter, "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(quitter, QFile::permissions(quitter) | QFileDevice::ExeOwner);
    QFile::remove(res);
    settings().program = quitter;
    const std::vector<Json> lost = run(job, a, wdir);
    ASSERT_EQ(lost.size(), 3u);
    EXPECT_EQ(lost[2]["causes"], "worker crashed (no result)");
    // A program that cannot be started is the run's failure.
    settings().program = h.dir.filePath("no-such-program");
    EXPECT_THROW(run(job, a, wdir), base::Error);
}

TEST(RealLauncher, JobsBySampledPairsAndChunks) {
    std::vector<Json> pick;
    for (int i = 0; i < 30; ++i) pick.push_back(pair_of("s/big.stp", QString("b%1").arg(i)));
    pick.insert(pick.begin(), pair_of("s/one.stp", "o"));
    pick.push_back(pair_of("s/two.stp", "t"));
    const std::vector<Job> jobs = make_jobs(pick, 12);
    ASSERT_EQ(jobs.size(), 5u);
    struct Want { int step, chunk; const char* path; size_t n; } want[] = {
        {0, 0, "s/big.stp", 12}, {0, 1, "s/big.stp", 12}, {0, 2, "s/big.stp", 6}, {1, 0, "s/one.stp", 1},
        {2, 0, "s/two.stp", 1}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(jobs[i].step_no, want[i].step);
        EXPECT_EQ(jobs[i].chunk_no, want[i].chunk);
        EXPECT_EQ(jobs[i].step, want[i].path);
        EXPECT_EQ(jobs[i].rows.size(), want[i].n);
    }
    EXPECT_EQ(jobs[2].rows.back()["nc_file"], "b29");
    EXPECT_THROW(make_jobs(pick, 0), base::ValueError);
    EXPECT_TRUE(make_jobs(pick, -1).empty());
    EXPECT_EQ(job_file_name(jobs[1], "res_"), "res_000_001.json");
    // A solid index that is no integer stops the run.
    Job bad = jobs[3];
    bad.rows[0]["solid_index"] = "two";
    EXPECT_THROW(pair_descriptions(bad), base::ValueError);
}

// ---------------------------------------------------------------------------
// The runs end to end

TEST(RealRuns, GroundTruthRunResumesOnlyTheJobWithoutAResult) {
    VELBRANT_REQUIRE_FIXTURE(plate, "OCCT/data/step/bug3883_xr2-ct-214_plate.stp");
    VELBRANT_REQUIRE_FIXTURE(nc, "TOPSTEELCAD/test-files/dstv/1.nc");
    Harness h;
    ASSERT_TRUE(QFile::copy(plate, h.root + "CustA/Hall/plate.stp") || (QDir().mkpath(h.root + "CustA/Hall") &&
                                                                       QFile::copy(plate, h.root + "CustA/Hall/plate.stp")));
    ASSERT_TRUE(QFile::copy(nc, h.root + "CustA/Hall/1.nc"));
    ASSERT_TRUE(QFile::copy(nc, h.root + "CustA/Hall/1a.nc"));
    const QString asmf = h.root + "CustA/Hall/asm.stp";
    shapes::Product proto{shapes::plate(300, 100, 10), QStringLiteral("P"),
                          {{shapes::translation(0, 0, 0)}, {shapes::translation(0, 500, 0)}}};
    ASSERT_TRUE(shapes::write_step(asmf, {proto}));
    const QString later = h.root + "CustA/Hall/later.stp";
    testsupport::write_file(later, "not yet a STEP file");
    testsupport::write_file(h.here + "/out_gstep/pairs.csv",
                            "tier;nc_type;step;solid_index;nc_file;nc_profile;nc_length_mm;nc_mark;solids_in_step\n"
                            "A;B;CustA/Hall/plate.stp;;CustA/Hall/1.nc;;100;;\n"
                            "A;B;CustA/Hall/asm.stp;2;CustA/Hall/1a.nc;PL10;300;p2;2\n"
                            "A;B;CustA/Hall/asm.stp;5;CustA/Hall/1b.nc;PL10;300;;2\n"
                            "A;I;CustA/Hall/later.stp;;CustA/Hall/1c.nc;IPE;1;;1\n");
    const QString out = h.dir.filePath("out");
    QStringList lines;
    const step2nc1::real::Log sink = [&](const QString& l) { lines << l; };
    Args a = parse_args({"gt", "-o", out, "--timeout", "240", "--jobs", "3"});
    cmd_gt(a, sink);
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], "4 pairs in 3 STEP files; types {'B': 3, 'I': 1}; projects {'A hall': 4}");
    EXPECT_TRUE(lines[1].startsWith("[1/3] 2 rows, ")) << lines[1].toStdString();
    EXPECT_TRUE(lines[3].startsWith("[3/3] 4 rows, ")) << lines[3].toStdString();
    const auto table = base::csv::read_dicts(base::read_text(out + "/gt.csv", "utf-8-sig"));
    ASSERT_EQ(table.rows.size(), 4u);
    QMap<QString, const base::csv::DictRow*> by_step;
    for (const auto& r : table.rows) by_step.insert(r.value("step") + "#" + r.value("solid_index"), &r);
    const auto* p = by_step.value("CustA/Hall/plate.stp#0");
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->value("warnings").startsWith("STEP solid 0 of 1; ")) << p->value("warnings").toStdString();
    EXPECT_NE(p->value("status"), "ERROR") << p->value("error").toStdString();
    EXPECT_TRUE(QFileInfo::exists(p->value("nc1"))) << p->value("nc1").toStdString();
    EXPECT_TRUE(p->value("nc1").contains("/nc1/" + p->value("id") + "/"));
    const auto* s2 = by_step.value("CustA/Hall/asm.stp#2");
    ASSERT_TRUE(s2);
    EXPECT_TRUE(s2->value("nc1").endsWith("/p2.nc1")) << s2->value("nc1").toStdString();
    EXPECT_TRUE(s2->value("warnings").startsWith("STEP solid 2 of 2; "));
    const auto* s5 = by_step.value("CustA/Hall/asm.stp#5");
    ASSERT_TRUE(s5);
    EXPECT_EQ(s5->value("status"), "ERROR");
    EXPECT_EQ(s5->value("error"), "RuntimeError: solid index 5 not found (2 solids)");
    EXPECT_EQ(s5->value("verdict"), "FAIL");
    const auto* lt = by_step.value("CustA/Hall/later.stp#0");
    ASSERT_TRUE(lt);
    EXPECT_EQ(lt->value("status"), "ERROR");
    EXPECT_EQ(lt->value("their_profile"), "IPE");  // from the list when the comparison found none

    // The later file's worker never answers (a program that only waits),
    // its result is dropped, and another job's stored result is marked: the
    // next run reuses the marked rows and runs only the job without a
    // result, which the 1 s limit ends.
    const QString wdir = out + "/_jobs";
    QString later_res;
    for (const QString& f : QDir(wdir).entryList({"res_*.json"}))
        if (base::read_bytes(wdir + "/" + f).contains("later.stp")) later_res = wdir + "/" + f;
    ASSERT_FALSE(later_res.isEmpty());
    QFile::remove(later_res);
    const QString sleeper = h.dir.filePath("sleep.sh");
    testsupport::write_file(sleeper, "#!/bin/sh\nexec sleep 600\n");
    QFile::setPermissions(sleeper, QFile::permissions(sleeper) | QFileDevice::ExeOwner);
    settings().program = sleeper;
    const QString plate_res = wdir + "/res_" + p->value("id").mid(1, 7) + ".json";
    ASSERT_TRUE(QFileInfo::exists(plate_res)) << plate_res.toStdString();
    std::vector<Json> stored = rows_from_json(base::read_bytes(plate_res).toStdString());
    stored[0]["code"] = "reused";
    base::atomic_write(plate_res, QByteArray::fromStdString(rows_json(stored)));
    lines.clear();
    cmd_gt(parse_args({"gt", "-o", out, "--timeout", "1"}), sink);
    const auto again = base::csv::read_dicts(base::read_text(out + "/gt.csv", "utf-8-sig"));
    ASSERT_EQ(again.rows.size(), 4u);
    int reused = 0, timed_out = 0;
    for (const auto& r : again.rows) {
        reused += r.value("code") == "reused";
        if (r.value("causes") == "TIMEOUT after 1s (worker killed)") {
            ++timed_out;
            EXPECT_EQ(r.value("step"), "CustA/Hall/later.stp");
        }
    }
    EXPECT_EQ(reused, 1);
    EXPECT_EQ(timed_out, 1);
    EXPECT_FALSE(QFileInfo::exists(later_res));
    EXPECT_TRUE(lines.last().startsWith("  causes: {")) << lines.last().toStdString();
}

TEST(RealRuns, DataSetRunOneChildPerPairInIdOrder) {
    VELBRANT_REQUIRE_FIXTURE(plate, "OCCT/data/step/bug3883_xr2-ct-214_plate.stp");
    VELBRANT_REQUIRE_FIXTURE(nc, "TOPSTEELCAD/test-files/dstv/1.nc");
    Harness h;
    // The list holds the folder Môj garbled; the STEP path is repaired, the
    // NC path is not.
    const QString good = h.dir.filePath(u"Môj/a.b.stp"_s);
    QDir().mkpath(QFileInfo(good).absolutePath());
    ASSERT_TRUE(QFile::copy(plate, good));
    const QString garbled = h.dir.filePath(u"MĂ´j/a.b.stp"_s);
    const QString junk = h.dir.filePath("junk.stp");
    testsupport::write_file(junk, "junk");
    auto row = [](const QString& path, const QString& stp, const QString& nc, const QString& phase) {
        return base::csv::format_row({path, stp, nc, phase, "x"});
    };
    const QString csv = base::csv::format_row({"stp_path", "stp", "dstv_src", "phase", "other"}) +
                        row(garbled, "a.b.stp", nc, "RO") + row(junk, "junk.stp", nc, "M") +
                        row(good, "missing.stp", h.dir.filePath(u"MĂ´j/x.nc"_s), "M") +
                        row(junk, "687_2.stp", nc, "AA");
    testsupport::write_file(h.here + "/out_ref/pairs.csv", csv.toUtf8());
    const QString out = h.dir.filePath("out");
    QStringList lines;
    cmd_quermo(parse_args({"quermo", "-o", out, "--jobs", "2"}), [&](const QString& l) { lines << l; });
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "3 pairs (1 listed in pairs.csv but missing on disk)");
    EXPECT_TRUE(lines[1].startsWith("3 rows in ")) << lines[1].toStdString();
    const auto table = base::csv::read_dicts(base::read_text(out + "/quermo.csv", "utf-8-sig"));
    ASSERT_EQ(table.rows.size(), 3u);
    // Sorted by id.
    EXPECT_EQ(table.rows[0].value("id"), "AA_687_2");
    EXPECT_EQ(table.rows[1].value("id"), "M_junk");
    EXPECT_EQ(table.rows[2].value("id"), "RO_a.b");
    EXPECT_EQ(table.rows[2].value("project"), "QUERMO RO");
    EXPECT_EQ(table.rows[2].value("tier"), "detailer");
    EXPECT_EQ(table.rows[2].value("step"), "a.b.stp");
    EXPECT_NE(table.rows[2].value("status"), "ERROR") << table.rows[2].value("error").toStdString();
    // Each pair writes below a folder of its own.
    EXPECT_TRUE(table.rows[2].value("nc1").startsWith(QDir(out).absoluteFilePath("nc1/RO_a.b/")))
        << table.rows[2].value("nc1").toStdString();
    EXPECT_EQ(table.rows[1].value("status"), "ERROR");
    EXPECT_EQ(table.rows[1].value("verdict"), "FAIL");
    // The known detailer conflict of the key 687_2 reaches the verdict.
    EXPECT_TRUE(table.rows[0].value("causes").contains("(known detailer conflict: NC2 header/AK say a 20.8 deg cut"))
        << table.rows[0].value("causes").toStdString();

    // A worker that dies without rows costs its pair one failure row; the
    // run goes on.
    const QString quitter = h.dir.filePath("quit.sh");
    testsupport::write_file(quitter, "#!/bin/sh\nkill -9 $$\n");
    QFile::setPermissions(quitter, QFile::permissions(quitter) | QFileDevice::ExeOwner);
    settings().program = quitter;
    cmd_quermo(parse_args({"quermo", "-o", out}), [](const QString&) {});
    const auto lost = base::csv::read_dicts(base::read_text(out + "/quermo.csv", "utf-8-sig"));
    ASSERT_EQ(lost.rows.size(), 3u);
    for (const auto& r : lost.rows) {
        EXPECT_EQ(r.value("verdict"), "FAIL");
        EXPECT_EQ(r.value("causes"), "worker crashed (no result)");
        EXPECT_EQ(r.value("status"), "ERROR");
    }
    EXPECT_EQ(lost.rows[2].value("their"), nc);
    settings().program = kExe;

    // A list with only its header row.
    testsupport::write_file(h.here + "/out_ref/pairs.csv", "stp_path,stp,dstv_src,phase\r\n");
    lines.clear();
    cmd_quermo(parse_args({"quermo", "-o", out}), [&](const QString& l) { lines << l; });
    EXPECT_EQ(lines[0], "0 pairs (0 listed in pairs.csv but missing on disk)");
    EXPECT_EQ(lines[1], "0 rows in 0 s");
    EXPECT_EQ(base::read_text(out + "/quermo.csv", "utf-8-sig").count("\r\n"), 1);
    // A list that lacks a column stops the run before any job.
    testsupport::write_file(h.here + "/out_ref/pairs.csv", "stp_path,stp,phase\r\n");
    EXPECT_THROW(cmd_quermo(parse_args({"quermo", "-o", out}), [](const QString&) {}), base::KeyError);
}

}  // namespace

}  // namespace real_runs_test
