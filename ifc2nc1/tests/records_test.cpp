// Every record read whole and every reference walked once, through the
// ifc2nc1 program itself: a hole's centre of the wrong size, an opening whose
// line is lost, an opening that removes nothing, profiles that list
// themselves, a crash of one file of a folder, an archive with two entries
// of one name, a fastener that is no mechanical one, and hollow sections
// with the standard corners. Each model is written here; the rows, headers
// and holes are held against the model's own figures.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <numbers>
#include <thread>

#include <Eigen/Core>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/child.hpp"
#include "base/run.hpp"
#include "ifc2nc1/tests/model_text.hpp"
#include "ifc2nc1/tests/program_run.hpp"
#include "ifc2nc1/tests/record_models.hpp"
#include "nc1/parser.hpp"

#ifndef _WIN32
#include <csignal>
#include <sys/types.h>
#endif

namespace records_test {

using ifc2nc1::testy::Csv;
using ifc2nc1::testy::read_csv;
using ifc2nc1::testy::run_program;
using modeltest::Model;
using recordmodels::Hole;
using recordmodels::Plate;

namespace {

// Whether the NC1's holes are the plate's, one by one: the NC1 frame has
// its origin at a corner of the plate, so the holes are held against the
// model's in each of the four frames a rectangle can be read in.
::testing::AssertionResult holes_are(const QString& nc1, const Plate& p) {
    const nc1::Part part = nc1::parse_file(nc1);
    std::vector<Hole> got;
    for (const nc1::Hole& h : part.holes) got.push_back({h.x, h.y, h.diameter});
    std::string seen;
    for (const Hole& h : got)
        seen += " (" + std::to_string(h.x) + ", " + std::to_string(h.y) + ", " + std::to_string(h.d) + ")";
    if (got.size() != p.holes.size())
        return ::testing::AssertionFailure()
               << nc1.toStdString() << " holds " << got.size() << " holes, the plate " << p.holes.size() << ":" << seen;
    for (const auto& [sx, sy] : std::array<std::pair<int, int>, 4>{{{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}}) {
        std::vector<bool> used(got.size(), false);
        bool all = true;
        for (const Hole& h : p.holes) {
            const double x = p.L / 2 + sx * h.x, y = p.W / 2 + sy * h.y;
            bool found = false;
            for (size_t k = 0; k < got.size() && !found; ++k)
                if (!used[k] && std::abs(got[k].x - x) < 0.05 && std::abs(got[k].y - y) < 0.05 &&
                    std::abs(got[k].d - h.d) < 0.05)
                    used[k] = found = true;
            all = all && found;
        }
        if (all) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << nc1.toStdString() << " holds other holes than the plate's:" << seen;
}

const std::vector<Hole> kTwoHoles = {{-120, 40, 22}, {80.5, -30, 22}};

QString q(const std::string& s) { return QString::fromStdString(s); }

// The report of one file's folder.
Csv report_of(const QString& folder) { return read_csv(QDir(folder).filePath("report.csv")); }

void write_text(const QString& path, const std::string& text) {
    ASSERT_TRUE(recordmodels::write_text(path, text)) << path.toStdString();
}

// The report of a model converted by the program, which exits with `rc`: 0
// where it accepts every part of a sound model.
Csv converted(const QTemporaryDir& dir, const char* name, const std::string& text, int rc = 0) {
    const QString in = dir.filePath(QStringLiteral("%1.ifc").arg(name)), out = dir.filePath(name);
    write_text(in, text);
    const base::child::Result r = run_program({in, "-o", out});
    EXPECT_EQ(r.exit_code, rc) << r.stderr_tail;
    return report_of(out);
}

bool lock_left(const QString& out) { return QFileInfo::exists(QDir(out).filePath(base::OutputFolder::lock_name())); }

// A hole's centre written with a decimal comma ("80,5" for 80.5: three
// values), with one coordinate, or with four: each is the plate's error
// naming the record, never a plate with a hole lost or moved to its edge.
// The same plate with its centres written right is converted with both
// holes where the model has them.
TEST(IfcRecordsThroughTheProgram, AHoleCentreOfTheWrongSizeIsAnErrorNamingIt) {
    struct Case {
        const char* name;
        const char* coords;   // the second hole's centre as written; "" the sound one
        const char* problem;  // what the row names: %1 the point, %2 its 2D placement
    };
    const Case cases[] = {
        {"sound", "", ""},
        {"comma", "(80,5,-30.)",
         "#%2=IfcAxis2Placement2D names #%1=IfcCartesianPoint of 3 coordinates in Location "
         "where its class takes 2"},
        {"one", "(80.5)",
         "#%2=IfcAxis2Placement2D names #%1=IfcCartesianPoint of 1 coordinate in Location where its "
         "class takes 2"},
        {"four", "(80,5,-30,0)",
         "#%2=IfcAxis2Placement2D names #%1=IfcCartesianPoint of 4 coordinates in Location "
         "where its class takes 2"},
    };
    QTemporaryDir dir;
    std::vector<Plate> plates;
    for (const Case& c : cases) {
        Model m;
        plates.push_back(
            recordmodels::holed_plate(m, "P1", 400, 200, 10, kTwoHoles, {0, 0, 0}, [&](size_t k, const Hole& h) {
                if (k == 1 && *c.coords) return std::string(c.coords);
                return "(" + Model::num(h.x) + "," + Model::num(h.y) + ")";
            }));
        write_text(dir.filePath(QStringLiteral("in/%1.ifc").arg(c.name)), m.text());
    }
    const QString out = dir.filePath("out");
    const base::child::Result r = run_program({dir.filePath("in"), "-o", out});
    EXPECT_EQ(r.exit_code, 1) << r.stderr_tail;
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        const Csv csv = report_of(QDir(out).filePath(c.name));
        ASSERT_EQ(csv.rows.size(), 1u);
        if (!*c.problem) {
            EXPECT_EQ(csv.at("P1", "status"), "OK") << csv.at("P1", "warnings").toStdString();
            EXPECT_TRUE(holes_are(csv.at("P1", "nc1"), plates[k]));
            continue;
        }
        const QString problem = QString(c.problem)
                                    .replace("%1", QString::number(plates[k].centres[1]))
                                    .replace("%2", QString::number(plates[k].places[1]));
        EXPECT_EQ(csv.at("P1", "status"), "ERROR");
        EXPECT_TRUE(csv.at("P1", "error").startsWith(problem)) << csv.at("P1", "error").toStdString();
        EXPECT_TRUE(
            csv.at("P1", "error").contains(QStringLiteral("#%1=IfcRelVoidsElement").arg(plates[k].relations[1])))
            << csv.at("P1", "error").toStdString();
        EXPECT_TRUE(csv.at("P1", "nc1").isEmpty());
        EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath(QStringLiteral("%1/nc1/P1.nc1").arg(c.name))));
    }
}

// An opening whose line is lost while its relation still names it, and a
// relation naming #99999, are the plate's error naming the missing
// instance and the relation; an opening the model lifts 100 mm off the
// plate removes nothing and is named in a note of the plate, which is
// SUSPECT with the other hole in its NC1.
TEST(IfcRecordsThroughTheProgram, AnOpeningLostOrBesideItsPlateIsNamed) {
    QTemporaryDir dir;
    Model m;
    const Plate p = recordmodels::holed_plate(m, "P1", 400, 200, 10, kTwoHoles);
    const std::string text = m.text();
    const std::string rel = recordmodels::line_of(text, p.relations[1]);
    const std::string dangling =
        rel.substr(0, rel.rfind('#')) + "#99999);";  // the relation's last value names the opening
    write_text(dir.filePath("in/deleted.ifc"), recordmodels::without_line(text, p.openings[1]));
    write_text(dir.filePath("in/dangling.ifc"), recordmodels::with_line(text, p.relations[1], dangling));
    Model lifted;
    Plate up = recordmodels::holed_plate(lifted, "P1", 400, 200, 10, {kTwoHoles[0], {80.5, -30, 22, 100}});
    write_text(dir.filePath("in/lifted.ifc"), lifted.text());
    const QString out = dir.filePath("out");
    const base::child::Result r = run_program({dir.filePath("in"), "-o", out});
    EXPECT_EQ(r.exit_code, 1) << r.stderr_tail;
    const QString rel_label = QStringLiteral("#%1=IfcRelVoidsElement").arg(p.relations[1]);
    const struct {
        const char* folder;
        QString missing;
    } lost[] = {{"deleted", QStringLiteral("#%1").arg(p.openings[1])}, {"dangling", QStringLiteral("#99999")}};
    for (const auto& c : lost) {
        SCOPED_TRACE(c.folder);
        const Csv csv = report_of(QDir(out).filePath(c.folder));
        ASSERT_EQ(csv.rows.size(), 1u);
        EXPECT_EQ(csv.at("P1", "status"), "ERROR");
        EXPECT_EQ(csv.at("P1", "error"),
                  QStringLiteral("the IFC model has no instance %1, which the RelatedOpeningElement of %2 (an opening "
                                 "relation of #%3=IfcPlate) names (a line of the file lost?)")
                      .arg(c.missing, rel_label)
                      .arg(p.element));
        EXPECT_TRUE(csv.at("P1", "nc1").isEmpty());
    }
    const Csv csv = report_of(QDir(out).filePath("lifted"));
    ASSERT_EQ(csv.rows.size(), 1u);
    // The part is the model's body, but not the part the model names: it
    // waits for a look in suspect/.
    EXPECT_EQ(csv.at("P1", "status"), "SUSPECT");
    EXPECT_TRUE(csv.at("P1", "nc1").contains("/suspect/")) << csv.at("P1", "nc1").toStdString();
    EXPECT_TRUE(
        csv.at("P1", "warnings")
            .contains(QStringLiteral("WARN: opening hole-P1-1 (#%1) removes nothing from the part (it lies beside "
                                     "its body); the NC1 has no hole of it")
                          .arg(up.openings[1])))
        << csv.at("P1", "warnings").toStdString();
    up.holes.pop_back();
    EXPECT_TRUE(holes_are(csv.at("P1", "nc1"), up));
}

// A plate whose profile is a composite that lists itself, or one of two
// composites that list each other: an ERROR row naming the record and the
// loop, in one process and with two workers, and the next file of the
// folder is converted as ever; the run leaves no lock behind.
TEST(IfcRecordsThroughTheProgram, ProfilesThatListThemselvesAreAnErrorNamingTheLoop) {
    QTemporaryDir dir;
    struct Loop {
        const char* name;
        int plate = 0, first = 0, second = 0;  // the plate and the composites of the loop
    };
    std::vector<Loop> loops = {{"self"}, {"pair"}};
    for (Loop& l : loops) {
        Model m;
        const int rect = m.rect(400, 200);
        l.first = m.next_id();
        if (std::string(l.name) == "self") {
            m.add("IFCCOMPOSITEPROFILEDEF(.AREA.,$,(" + Model::ref(rect) + "," + Model::ref(l.first) + "),$)");
        } else {
            l.second = l.first + 1;
            m.add("IFCCOMPOSITEPROFILEDEF(.AREA.,$,(" + Model::ref(rect) + "," + Model::ref(l.second) + "),$)");
            m.add("IFCCOMPOSITEPROFILEDEF(.AREA.,$,(" + Model::ref(l.first) + "," + Model::ref(rect) + "),$)");
        }
        l.plate = m.element("IFCPLATE", "plate-loop", "'PLATE'", m.body({m.extrusion(l.first, 10)}), "'P1'");
        write_text(dir.filePath(QStringLiteral("in/%1.ifc").arg(l.name)), m.text());
    }
    Model good;
    const Plate p = recordmodels::holed_plate(good, "P2", 300, 150, 20, {{0, 0, 22}});
    write_text(dir.filePath("in/z_good.ifc"), good.text());
    for (const QStringList& jobs : {QStringList{}, QStringList{"--jobs", "2"}}) {
        SCOPED_TRACE(jobs.join(' ').toStdString());
        const QString out = dir.filePath(jobs.isEmpty() ? "out" : "out_jobs");
        const base::child::Result r = run_program(QStringList{dir.filePath("in"), "-o", out} + jobs);
        EXPECT_EQ(r.exit_code, 1) << r.stderr_tail;
        for (const Loop& l : loops) {
            SCOPED_TRACE(l.name);
            const Csv csv = report_of(QDir(out).filePath(l.name));
            ASSERT_EQ(csv.rows.size(), 1u);
            const QString chain = l.second
                                      ? QStringLiteral("#%1=IfcCompositeProfileDef → #%2=IfcCompositeProfileDef → #%1")
                                            .arg(l.first)
                                            .arg(l.second)
                                      : QStringLiteral("#%1=IfcCompositeProfileDef → #%1").arg(l.first);
            EXPECT_EQ(csv.at("P1", "status"), "ERROR");
            EXPECT_EQ(csv.at("P1", "error"),
                      QStringLiteral("#%1=IfcCompositeProfileDef leads back to itself (a reference loop: %2), below "
                                     "the Representation of #%3=IfcPlate")
                          .arg(l.first)
                          .arg(chain)
                          .arg(l.plate));
        }
        const Csv csv = report_of(QDir(out).filePath("z_good"));
        EXPECT_EQ(csv.at("P2", "status"), "OK") << csv.at("P2", "warnings").toStdString();
        EXPECT_TRUE(holes_are(csv.at("P2", "nc1"), p));
        EXPECT_FALSE(lock_left(out));
    }
}

#ifdef __linux__
// The children of a process, by their parent in /proc.
std::vector<long long> children_of(long long pid) {
    std::vector<long long> out;
    for (const QString& d : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const long long child = d.toLongLong(&number);
        if (!number) continue;
        QFile f("/proc/" + d + "/stat");
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString stat = QString::fromLatin1(f.readAll());
        // pid (comm) state ppid ...: the command may hold blanks and brackets.
        const QStringList after = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        if (after.size() > 1 && after[1].toLongLong() == pid) out.push_back(child);
    }
    return out;
}
#endif

// The geometry kernel crashing on one file of a folder (the process that
// converts it ended by SIGSEGV) costs that file alone: its report is an
// ERROR row naming the crash, the next file is converted, the run ends
// with its status and no lock is left in the output folder.
TEST(IfcRecordsThroughTheProgram, ACrashCostsItsFileAloneAndLeavesNoLock) {
#ifndef __linux__
    GTEST_SKIP() << "the converting process is found through /proc";
#else
    QTemporaryDir dir;
    Model big;
    for (int k = 0; k < 30; ++k)
        recordmodels::holed_plate(big, "B" + std::to_string(k), 400, 200, 10, kTwoHoles, {0, 400.0 * k, 0});
    write_text(dir.filePath("in/a_big.ifc"), big.text());
    Model good;
    const Plate p = recordmodels::holed_plate(good, "P2", 300, 150, 20, {{0, 0, 22}});
    write_text(dir.filePath("in/z_good.ifc"), good.text());
    const QString out = dir.filePath("out");
    base::child::Options o;
    o.raw = true;
    o.program = IFC2NC1_EXE;
    o.extra_args = {dir.filePath("in"), "-o", out};
    o.timeout = std::chrono::seconds(600);
    base::child::Process run(o);
    ASSERT_TRUE(run.start());
    // The first file's converting process, crashed as the kernel would.
    bool crashed = false;
    for (int k = 0; k < 3000 && !crashed && run.running(); ++k) {
        for (long long c : children_of(run.pid())) crashed = crashed || ::kill(static_cast<pid_t>(c), SIGSEGV) == 0;
        if (!crashed) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(crashed);
    const base::child::Result r = run.wait();
    EXPECT_EQ(r.outcome, base::child::Outcome::Exited);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.stderr_tail.find("a_big.ifc: the conversion process crashed (signal 11)"), std::string::npos)
        << r.stderr_tail;
    const Csv crashed_csv = report_of(QDir(out).filePath("a_big"));
    ASSERT_EQ(crashed_csv.rows.size(), 1u);
    EXPECT_EQ(crashed_csv.cell(0, "status"), "ERROR");
    EXPECT_EQ(crashed_csv.cell(0, "error"),
              "the file could not be converted: the conversion process crashed (signal 11)");
    const Csv csv = report_of(QDir(out).filePath("z_good"));
    EXPECT_EQ(csv.at("P2", "status"), "OK") << csv.at("P2", "warnings").toStdString();
    EXPECT_TRUE(holes_are(csv.at("P2", "nc1"), p));
    EXPECT_FALSE(lock_left(out));
#endif
}

// A zip archive of stored entries, each under the name given (two of one
// name as well: libzip refuses to write those).
QByteArray stored_zip(const std::vector<std::pair<std::string, std::string>>& entries) {
    auto crc32 = [](const std::string& s) {
        uint32_t c = 0xFFFFFFFFu;
        for (unsigned char b : s) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    auto u16 = [](QByteArray& o, uint32_t v) { o.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); };
    auto u32 = [&](QByteArray& o, uint32_t v) { u16(o, v & 0xffff), u16(o, v >> 16); };
    QByteArray out, dir;
    for (const auto& [name, data] : entries) {
        const uint32_t at = static_cast<uint32_t>(out.size()), crc = crc32(data),
                       n = static_cast<uint32_t>(data.size());
        u32(out, 0x04034b50), u16(out, 10), u16(out, 0), u16(out, 0), u16(out, 0), u16(out, 0);
        u32(out, crc), u32(out, n), u32(out, n), u16(out, static_cast<uint32_t>(name.size())), u16(out, 0);
        out.append(name.data(), static_cast<qsizetype>(name.size())).append(data.data(), static_cast<qsizetype>(n));
        u32(dir, 0x02014b50), u16(dir, 20), u16(dir, 10), u16(dir, 0), u16(dir, 0), u16(dir, 0), u16(dir, 0);
        u32(dir, crc), u32(dir, n), u32(dir, n), u16(dir, static_cast<uint32_t>(name.size()));
        u16(dir, 0), u16(dir, 0), u16(dir, 0), u16(dir, 0), u32(dir, 0), u32(dir, at);
        dir.append(name.data(), static_cast<qsizetype>(name.size()));
    }
    const uint32_t dir_at = static_cast<uint32_t>(out.size());
    out.append(dir);
    u32(out, 0x06054b50), u16(out, 0), u16(out, 0), u16(out, static_cast<uint32_t>(entries.size()));
    u16(out, static_cast<uint32_t>(entries.size())), u32(out, static_cast<uint32_t>(dir.size())), u32(out, dir_at);
    u16(out, 0);
    return out;
}

// An archive holding two entries of one name is two models: each is read
// by its place in the archive and converted into a folder of its own, its
// rows named with its place and a note that names the shared name; the
// second is never the first converted twice.
TEST(IfcRecordsThroughTheProgram, TwoEntriesOfOneNameAreTwoModels) {
    QTemporaryDir dir;
    Model first, second;
    const Plate p1 = recordmodels::holed_plate(first, "P1", 400, 200, 10, {{100, 50, 22}});
    const Plate p2 = recordmodels::holed_plate(second, "P2", 300, 150, 20, {{-50, 25, 18}});
    const QString zip = dir.filePath("x.ifczip");
    {
        QFile f(zip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(stored_zip({{"m.ifc", first.text()}, {"m.ifc", second.text()}}));
    }
    const QString out = dir.filePath("out");
    const base::child::Result r = run_program({zip, "-o", out});
    EXPECT_EQ(r.exit_code, 0) << r.stderr_tail;
    const struct {
        const Plate* plate;
        const char* folder;
        const char* label;
        int place;
    } models[] = {{&p1, "x_m", "m.ifc#1", 1}, {&p2, "x_m_2", "m.ifc#2", 2}};
    for (const auto& m : models) {
        SCOPED_TRACE(m.folder);
        const Csv csv = report_of(QDir(out).filePath(m.folder));
        ASSERT_EQ(csv.rows.size(), 1u);
        const QString mark = q(m.plate->mark);
        EXPECT_EQ(csv.at(mark, "status"), "OK") << csv.at(mark, "warnings").toStdString();
        EXPECT_EQ(csv.at(mark, "file"), zip + u'/' + QLatin1String(m.label));
        EXPECT_TRUE(csv.at(mark, "warnings")
                        .contains(QStringLiteral("NOTE: the archive holds 2 entries named m.ifc; each is converted as "
                                                 "a model of its own, this one as %1 (the archive's model %2 of 2)")
                                      .arg(QLatin1String(m.label))
                                      .arg(m.place)))
            << csv.at(mark, "warnings").toStdString();
        const nc1::Part part = nc1::parse_file(csv.at(mark, "nc1"));
        EXPECT_NEAR(part.header.length, m.plate->L, 0.005);
        EXPECT_NEAR(part.header.height, m.plate->W, 0.005);
        EXPECT_NEAR(part.header.flange_thickness, m.plate->t, 0.005);
        EXPECT_TRUE(holes_are(csv.at(mark, "nc1"), *m.plate));
    }
}

// A bolt written as a plain IfcFastener (not an IfcMechanicalFastener) cuts
// its hole through the plate as a mechanical one would; a weld written as
// one cuts none.
TEST(IfcRecordsThroughTheProgram, APlainFastenerCutsItsHole) {
    Model m("IFC4");
    Plate p = recordmodels::holed_plate(m, "P1", 400, 200, 10, {}, {0, 0, 0}, {}, true);
    auto fastener = [&](const char* guid, const char* type, const Eigen::Vector3d& at) {
        const int shank = m.extrusion(m.circle(10), 60, {0, 0, 1}, m.axes({0, 0, -25}));
        const int el =
            m.element("IFCFASTENER", guid, "'BOLT'", m.body({shank}), "$", m.local(at), std::string(",.") + type + ".");
        m.pset({el}, "Tekla Bolt", {{"Bolt size", "IFCLABEL('20')"}, {"Bolt hole diameter", "IFCLENGTHMEASURE(22.)"}});
    };
    fastener("bolt", "USERDEFINED", {100, 50, 0});
    fastener("weld", "WELD", {-100, -50, 0});
    QTemporaryDir dir;
    const Csv csv = converted(dir, "fastener", m.text());
    EXPECT_EQ(csv.at("P1", "status"), "OK") << csv.at("P1", "warnings").toStdString();
    EXPECT_EQ(csv.at("P1", "n_bolt_holes"), "1");
    p.holes = {{100, 50, 22}};
    EXPECT_TRUE(holes_are(csv.at("P1", "nc1"), p));
}

// IFC4 sets IfcMechanicalFastener beside IfcFastener where IFC2X3 derives
// it from it: the same bolted plate in either schema is written with the
// same holes, each where its shank stands and of the hole its size takes
// (M16 18, M20 22; a plain fastener that states no size takes its size from
// its shank, the longest of its circles, never from its wider head). A
// fastener that cuts no hole is named: a weld in a note of the plate's row,
// one without a shape in the error of every part.
TEST(IfcRecordsThroughTheProgram, FastenersOfBothSchemasCutTheirHoles) {
    for (const bool ifc4 : {true, false}) {
        SCOPED_TRACE(ifc4 ? "IFC4" : "IFC2X3");
        Model m(ifc4 ? "IFC4" : "IFC2X3");
        Plate p = recordmodels::holed_plate(m, "P1", 400, 200, 10, {}, {0, 0, 0}, {}, ifc4);
        // A shank of radius r from 25 below the plate to 25 above it, and a
        // wider, shorter head on it where `head` is set.
        auto body = [&](double r, bool head) {
            std::vector<int> items = {m.extrusion(m.circle(r), 60, {0, 0, 1}, m.axes({0, 0, -25}))};
            if (head) items.push_back(m.extrusion(m.circle(1.5 * r), 10, {0, 0, 1}, m.axes({0, 0, 35})));
            return m.body(items);
        };
        const std::string mech_type = ifc4 ? ",.BOLT." : "";
        m.element("IFCMECHANICALFASTENER", "m16", "'BOLT'", body(8, true), "$", m.local({-120, 40, 0}),
                  ",16.,60." + mech_type);
        m.element("IFCMECHANICALFASTENER", "m20", "'BOLT'", body(10, false), "$", m.local({100, -50, 0}),
                  ",$,$" + mech_type);
        m.element("IFCFASTENER", "plain", "'BOLT'", body(8, true), "$", m.local({100, 50, 0}), ifc4 ? ",$" : "");
        if (ifc4) m.element("IFCFASTENER", "weld", "'WELD'", body(3, false), "$", m.local({-100, -50, 0}), ",.WELD.");
        // A bolt beside the plate and an opening that voids nothing: named
        // in the notes, the plate accepted all the same.
        const int beside = m.element("IFCMECHANICALFASTENER", "beside", "'BOLT'", body(8, false), "$",
                                     m.local({1000, 0, 0}), ",16.,60." + mech_type);
        const int idle = m.element("IFCOPENINGELEMENT", "idle", "'HOLE'", m.body({m.extrusion(m.circle(5), 12)}), "$",
                                   m.local({0, 0, -1}), ifc4 ? ",$" : "");
        p.holes = {{-120, 40, 18}, {100, -50, 22}, {100, 50, 18}};
        QTemporaryDir dir;
        const Csv csv = converted(dir, "bolted", m.text());
        EXPECT_EQ(csv.at("P1", "status"), "OK") << csv.at("P1", "warnings").toStdString();
        EXPECT_EQ(csv.at("P1", "n_bolt_holes"), "3");
        EXPECT_TRUE(holes_are(csv.at("P1", "nc1"), p));
        if (ifc4)
            EXPECT_TRUE(csv.at("P1", "warnings").contains("fastener(s) cut no hole, being no bolt: #") &&
                        csv.at("P1", "warnings").contains("=IfcFastener is typed WELD: no hole"))
                << csv.at("P1", "warnings").toStdString();
        EXPECT_TRUE(
            csv.at("P1", "warnings")
                .contains(
                    QStringLiteral("NOTE: 1 fastener(s) of the model cut no hole in a part written (#%1)").arg(beside)))
            << csv.at("P1", "warnings").toStdString();
        EXPECT_TRUE(csv.at("P1", "warnings")
                        .contains(QStringLiteral("NOTE: 1 opening(s) void no part the converter reads, so cut nothing: "
                                                 "#%1=IfcOpeningElement (idle), which voids nothing")
                                      .arg(idle)))
            << csv.at("P1", "warnings").toStdString();

        // A mechanical fastener without a shape: where it stands is not
        // known, so no part is written short of its hole.
        const int shapeless =
            m.element("IFCMECHANICALFASTENER", "nobody", "'BOLT'", 0, "$", m.local({0, 0, 0}), ",16.,60." + mech_type);
        const Csv bad = converted(dir, "shapeless", m.text(), 1);
        EXPECT_EQ(bad.at("P1", "status"), "ERROR");
        EXPECT_TRUE(bad.at("P1", "error").contains(QStringLiteral("#%1=").arg(shapeless)))
            << bad.at("P1", "error").toStdString();
        EXPECT_EQ(bad.at("P1", "nc1"), "");
    }
}

// An opening whose circle has no radius is the plate's damaged geometry: an
// ERROR naming the circle, never a plate written without that hole.
TEST(IfcRecordsThroughTheProgram, AnOpeningOfNoRadiusIsAnErrorNamingIt) {
    Model m("IFC4");
    const Plate p =
        recordmodels::holed_plate(m, "P1", 400, 200, 10, {{-120, 40, 22}, {80, -30, 0}}, {0, 0, 0}, {}, true);
    const int circle = p.places[1] + 1;
    QTemporaryDir dir;
    const Csv csv = converted(dir, "no-radius", m.text(), 1);
    EXPECT_EQ(csv.at("P1", "status"), "ERROR");
    EXPECT_TRUE(csv.at("P1", "error")
                    .contains(QStringLiteral("IfcCircleProfileDef #%1: the radius must be positive").arg(circle)))
        << csv.at("P1", "error").toStdString();
    EXPECT_EQ(csv.at("P1", "nc1"), "");
}

// An angle whose toes the model draws square (no edge radius) where the
// catalogue rounds them: its rebuild keeps them square, and the part is
// accepted with the model's length and holes.
TEST(IfcRecordsThroughTheProgram, AnAngleWithSquareToesPasses) {
    Model m("IFC4");
    const int prof = m.add("IFCLSHAPEPROFILEDEF(.AREA.,'L120X80X10',$,120.,80.,10.,11.,$,$)");
    const int beam =
        m.element("IFCBEAM", "angle", "'ANGLE'", m.body({m.extrusion(prof, 1500)}), "'A1'", m.local({0, 0, 0}), ",$");
    m.material({beam}, m.add("IFCMATERIAL('S355J2',$,$)"));
    QTemporaryDir dir;
    const Csv csv = converted(dir, "angle", m.text());
    EXPECT_EQ(csv.at("A1", "status"), "OK") << csv.at("A1", "warnings").toStdString();
    EXPECT_EQ(csv.at("A1", "check"), "PASS") << csv.at("A1", "warnings").toStdString();
    const nc1::Part part = nc1::parse_file(csv.at("A1", "nc1"));
    EXPECT_NEAR(part.header.length, 1500, 0.005);
    EXPECT_NEAR(part.header.web_thickness, 10, 0.005);
}

// Rectangular hollow sections with the corners the standards give them: a
// hot-finished one (outer radius 1.5 t, inner t) rebuilds from its NC1 as
// the model has it, as a cold-formed one (outer 2 t, inner t) does; the
// header states the outer radius.
TEST(IfcRecordsThroughTheProgram, HollowSectionsWithTheStandardCornersPass) {
    const struct Case {
        const char* mark;
        double x, y, t, inner, outer;
    } cases[] = {
        {"SHS-HOT", 100, 100, 5, 5, 7.5},
        {"RHS-HOT", 200, 100, 6.3, 6.3, 9.45},
        {"SHS-COLD", 100, 100, 5, 5, 10},
    };
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        const int prof = m.add("IFCRECTANGLEHOLLOWPROFILEDEF(.AREA.,$,$," + Model::num(c.x) + "," + Model::num(c.y) +
                               "," + Model::num(c.t) + "," + Model::num(c.inner) + "," + Model::num(c.outer) + ")");
        const int col =
            m.element("IFCCOLUMN", std::string("col-") + c.mark, "'COLUMN'", m.body({m.extrusion(prof, 2000)}),
                      std::string("'") + c.mark + "'", m.local({1000.0 * static_cast<double>(k), 0, 0}));
        m.material({col}, steel);
    }
    QTemporaryDir dir;
    const Csv csv = converted(dir, "hollow", m.text());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        EXPECT_EQ(csv.at(c.mark, "status"), "OK") << csv.at(c.mark, "warnings").toStdString();
        EXPECT_EQ(csv.at(c.mark, "check"), "PASS");
        const nc1::Part part = nc1::parse_file(csv.at(c.mark, "nc1"));
        EXPECT_EQ(part.header.type_code, "M");
        EXPECT_NEAR(part.header.length, 2000, 0.005);
        EXPECT_NEAR(std::max(part.header.height, part.header.width), std::max(c.x, c.y), 0.005);
        EXPECT_NEAR(std::min(part.header.height, part.header.width), std::min(c.x, c.y), 0.005);
        EXPECT_NEAR(part.header.web_thickness, c.t, 0.005);
        EXPECT_NEAR(part.header.radius, c.outer, 0.005);
    }
}

// An opening inside a section's box that takes no steel (between an I
// section's flanges beside its web, in a hollow section's bore, between a
// channel's flanges) removes nothing, however near its box is: a note names
// it and the part is SUSPECT, while the opening through the web beside it
// is cut and goes unnamed. The same opening moved to run through the
// steel is cut, the part accepted with both holes.
TEST(IfcRecordsThroughTheProgram, AnOpeningInASectionsAirIsNamed) {
    using V = Eigen::Vector3d;
    struct Bore {
        V from, axis;
        double length, d;
        size_t holes;  // the NC1 holes it makes where it cuts
    };
    const struct Case {
        const char* mark;
        std::string profile;
        Bore web, air, steel;
    } cases[] = {
        // IPE 300 (flanges 150 wide at y = ±150, web 7.1): beside the web
        // between the flanges, or down through both flanges.
        {"IPE",
         "IFCISHAPEPROFILEDEF(.AREA.,'IPE300',$,150.,300.,7.1,10.7,15.,$,$)",
         {{-60, 0, 500}, V::UnitX(), 120, 22, 1},
         {{60, -80, 2500}, V::UnitX(), 120, 18, 0},
         {{40, -200, 2500}, V::UnitY(), 400, 18, 2}},
        // RHS 200 x 100 x 6: within the bore, or across both narrow walls.
        {"RHS",
         "IFCRECTANGLEHOLLOWPROFILEDEF(.AREA.,'RHS200*100*6',$,200.,100.,6.,6.,9.)",
         {{0, -60, 500}, V::UnitY(), 120, 22, 2},
         {{-40, 0, 2500}, V::UnitX(), 80, 18, 0},
         {{-120, 0, 2500}, V::UnitX(), 240, 18, 2}},
        // UPE 200 (web at x = -40 … -34, flanges at y = ±89 … ±100): between
        // the flanges clear of the web, or down through both flanges.
        {"UPE",
         "IFCUSHAPEPROFILEDEF(.AREA.,'UPE200',$,200.,80.,6.,11.,13.,$,$)",
         {{-60, 0, 500}, V::UnitX(), 40, 22, 1},
         {{0, 0, 2500}, V::UnitX(), 60, 18, 0},
         {{10, -120, 2500}, V::UnitY(), 240, 18, 2}},
    };
    for (const Case& c : cases)
        for (const bool in_air : {true, false}) {
            SCOPED_TRACE(std::string(c.mark) + (in_air ? " in the air" : " through the steel"));
            Model m("IFC4");
            const int beam = m.element("IFCBEAM", std::string("beam-") + c.mark, "'BEAM'",
                                       m.body({m.extrusion(m.add(c.profile), 3000)}), std::string("'") + c.mark + "'",
                                       m.local({0, 0, 0}), ",$");
            m.material({beam}, m.add("IFCMATERIAL('S355J2',$,$)"));
            std::map<std::string, int> opening;
            for (const auto& [name, b] : {std::pair<std::string, const Bore&>{"web", c.web},
                                          std::pair<std::string, const Bore&>{"extra", in_air ? c.air : c.steel}}) {
                const V ref = std::abs(b.axis.x()) > 0.5 ? V::UnitZ() : V::UnitX();
                const int cyl = m.extrusion(m.circle(b.d / 2), b.length, {0, 0, 1}, m.axes(b.from, b.axis, ref));
                opening[name] = m.element("IFCOPENINGELEMENT", name + "-" + c.mark, "$", m.body({cyl}), "$",
                                          m.local({0, 0, 0}), ",.OPENING.");
                m.add("IFCRELVOIDSELEMENT('rv-" + name + "',$,$,$," + Model::ref(beam) + "," +
                      Model::ref(opening[name]) + ")");
            }
            QTemporaryDir dir;
            const Csv csv = converted(dir, c.mark, m.text(), in_air ? 1 : 0);
            const QString warnings = csv.at(c.mark, "warnings");
            auto named = [&](const std::string& name) {
                return warnings.contains(QStringLiteral("WARN: opening %1 (#%2) removes nothing from the part")
                                             .arg(q(name + "-" + c.mark))
                                             .arg(opening.at(name)));
            };
            EXPECT_EQ(csv.at(c.mark, "status"), in_air ? "SUSPECT" : "OK") << warnings.toStdString();
            EXPECT_EQ(named("extra"), in_air) << warnings.toStdString();
            EXPECT_FALSE(named("web")) << warnings.toStdString();
            const nc1::Part part = nc1::parse_file(csv.at(c.mark, "nc1"));
            EXPECT_EQ(part.holes.size(), c.web.holes + (in_air ? 0 : c.steel.holes)) << warnings.toStdString();
        }
}

}  // namespace

}  // namespace records_test
