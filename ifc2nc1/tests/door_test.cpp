// IFC models damaged as users meet them, written here: a plate whose
// placement line was lost is refused naming the instance it lacks, not
// converted somewhere else; an archive is unpacked once for the workers of
// a run, who read that copy, and an archive beyond the reader's bounds ends
// the run with the reason.

#include <gtest/gtest.h>

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/json.hpp"
#include "ifc2nc1/model/refs.hpp"
#include "ifc2nc1/run/run.hpp"
#include "ifc2nc1/tests/model_text.hpp"
#include "ifc2nc1/tests/program_run.hpp"

using modeltest::Model;
using ifc2nc1::testy::Csv;
using ifc2nc1::testy::read_csv;
using ifc2nc1::testy::run_program;
using ifc2nc1::testy::slurp;

namespace {

struct TwoPlates {
    std::string text;
    int lost_placement = 0;  // the IFCLOCALPLACEMENT of P2
    int p2 = 0;
    int p2_profile = 0;  // the rectangle P2's body extrudes
};

// Two plates, PL10*200 x 500 (P1) and PL20*150 x 300 (P2), each placed by
// its own IfcLocalPlacement.
TwoPlates two_plates() {
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    auto plate = [&](const char* guid, const char* mark, const char* profile, double x, double y, double t,
                     const Eigen::Vector3d& at, int& placement, int& section) {
        placement = m.local(at);
        section = m.rect(x, y, std::string("'") + profile + "'");
        const int el = m.element("IFCPLATE", guid, "'PLATE'", m.body({m.extrusion(section, t)}), "$", placement);
        m.pset({el}, "Tekla Common", {{"Part mark", std::string("IFCLABEL('") + mark + "')"},
                                      {"Profile", std::string("IFCLABEL('") + profile + "')"}});
        m.material({el}, steel);
        return el;
    };
    int p1_place = 0, p1_section = 0;
    TwoPlates out;
    plate("plate-1", "P1", "PL10*200", 500, 200, 10, {0, 0, 0}, p1_place, p1_section);
    out.p2 = plate("plate-2", "P2", "PL20*150", 300, 150, 20, {0, 3000, 0}, out.lost_placement, out.p2_profile);
    out.text = m.text();
    return out;
}

std::string without_line(const std::string& text, int id) {
    const std::string head = "#" + std::to_string(id) + "=";
    const size_t at = text.find("\n" + head);
    EXPECT_NE(at, std::string::npos);
    const size_t end = text.find('\n', at + 1);
    return text.substr(0, at) + text.substr(end);
}

QString write(const QString& path, const std::string& text) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
    return path;
}

// An archive of the given entries (name, text), in that order.
void write_zip(const QString& path, const std::vector<std::pair<const char*, std::string>>& entries) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    for (const auto& [entry, data] : entries) {
        zip_source_t* src = zip_source_buffer(z, data.data(), data.size(), 0);
        ASSERT_GE(zip_file_add(z, entry, src, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}
void write_zip(const QString& path, const char* entry, const std::string& data) { write_zip(path, {{entry, data}}); }

// One plate x × y × 10 of mark `mark` as a model of its own.
std::string one_plate(const char* mark, double x, double y) {
    Model m;
    const int el = m.element("IFCPLATE", std::string("plate-") + mark, "'PLATE'",
                             m.body({m.extrusion(m.rect(x, y), 10)}), std::string("'") + mark + "'");
    m.material({el}, m.add("IFCMATERIAL('S355J2')"));
    return m.text();
}

TEST(IfcDoor, APartPlacedByAMissingInstanceIsRefusedNamingIt) {
    QTemporaryDir dir;
    const TwoPlates model = two_plates();
    const QString path = write(dir.filePath("lost.ifc"), without_line(model.text, model.lost_placement));
    const QString out = dir.filePath("out");
    QStringList said, errs;
    const int rc = ifc2nc1::run::main(
        {path, "-o", out}, [&](const QString& s) { said << s; }, [&](const QString& s) { errs << s; });
    EXPECT_EQ(rc, 1);
    const Csv csv = read_csv(QDir(out).filePath("report.csv"));
    ASSERT_EQ(csv.rows.size(), 2u);
    EXPECT_EQ(csv.at("P1", "status"), "OK");
    EXPECT_EQ(csv.at("P2", "status"), "ERROR");
    EXPECT_EQ(csv.at("P2", "error"), QStringLiteral("the IFC model has no instance #%1, which the ObjectPlacement of "
                                                    "#%2=IfcPlate names (a line of the file lost?)")
                                         .arg(model.lost_placement)
                                         .arg(model.p2));
    EXPECT_TRUE(csv.at("P2", "nc1").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(out).filePath("nc1/P2.nc1")));
    // Nobody places the refused part anywhere.
    const base::Json pl = base::parse_json(slurp(QDir(out).filePath("placements.json")).toStdString());
    for (const auto& row : pl)
        if (row.value("mark", "") == "P2") EXPECT_TRUE(row["instances"].empty()) << base::dumps(row);

    // A body that names a lost instance (the profile it extrudes) is found
    // the same way, through its representation; the intact model has none.
    ifc2nc1::model::RefMemo memo;
    auto intact = ifc::File::from_text(model.text, "intact.ifc");
    EXPECT_EQ(ifc2nc1::model::reference_fault(intact->by_id(model.p2), memo), QString());
    ifc2nc1::model::RefMemo memo2;
    auto lost = ifc::File::from_text(without_line(model.text, model.p2_profile), "lost_profile.ifc");
    EXPECT_EQ(ifc2nc1::model::reference_fault(lost->by_id(model.p2), memo2),
              QStringLiteral("the IFC model has no instance #%1, which #%2=IfcExtrudedAreaSolid names, below the "
                             "Representation of #%3=IfcPlate (a line of the file lost?)")
                  .arg(model.p2_profile)
                  .arg(model.p2_profile + 4)
                  .arg(model.p2));
}

// The archive of the two plates converted by the program with two workers:
// the same rows and NC1 texts as the plain model in one process, the report
// naming the archive, and the unpacked copy gone afterwards.
TEST(IfcDoor, WorkersReadOneUnpackedCopyOfAnArchive) {
    QTemporaryDir dir;
    const TwoPlates model = two_plates();
    const QString plain = write(dir.filePath("plates.ifc"), model.text);
    const QString zipped = dir.filePath("plates.ifczip");
    write_zip(zipped, "plates.ifc", model.text);
    const QString scratch = dir.filePath("tmp");
    QDir().mkpath(scratch);
    const QByteArray tmp_before = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(scratch));
    const base::child::Result two = run_program({zipped, "-o", dir.filePath("out_zip"), "--jobs", "2"});
    qputenv("TMPDIR", tmp_before);
    ASSERT_EQ(two.outcome, base::child::Outcome::Exited) << two.stderr_tail;
    EXPECT_EQ(two.exit_code, 0) << two.stderr_tail;
    const base::child::Result one = run_program({plain, "-o", dir.filePath("out_plain")});
    ASSERT_EQ(one.exit_code, 0) << one.stderr_tail;
    EXPECT_TRUE(QDir(scratch).isEmpty()) << QDir(scratch).entryList().join(' ').toStdString();
    const Csv a = read_csv(dir.filePath("out_zip/report.csv"));
    const Csv b = read_csv(dir.filePath("out_plain/report.csv"));
    ASSERT_EQ(a.rows.size(), 2u);
    for (const char* mark : {"P1", "P2"}) {
        SCOPED_TRACE(mark);
        EXPECT_EQ(a.at(mark, "status"), "OK");
        EXPECT_EQ(a.at(mark, "file"), zipped);
        EXPECT_EQ(a.at(mark, "v_ifc"), b.at(mark, "v_ifc"));
        // The NC1 header names the model file; the rest is the same part.
        QStringList za = QString::fromLatin1(slurp(dir.filePath("out_zip/nc1/") + mark + ".nc1")).split("\r\n");
        QStringList pb = QString::fromLatin1(slurp(dir.filePath("out_plain/nc1/") + mark + ".nc1")).split("\r\n");
        ASSERT_GT(za.size(), 10);
        EXPECT_EQ(za.mid(4), pb.mid(4));
    }
    EXPECT_TRUE(QString::fromStdString(two.output).contains("IFC " + zipped + "  (")) << two.output;
}

// A plate extruded along a direction of no length: a damaged product, its
// own ERROR row in words, and the plate beside it converted.
TEST(IfcDoor, AnExtrusionWithoutDirectionIsADamagedProduct) {
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    const int good = m.element("IFCPLATE", "plate-1", "'PLATE'", m.body({m.extrusion(m.rect(500, 200), 10)}), "'P1'");
    const int zero = m.extrusion(m.rect(300, 150), 20, {0, 0, 0});
    const int bad = m.element("IFCPLATE", "plate-2", "'PLATE'", m.body({zero}), "'P2'", m.local({0, 3000, 0}));
    m.material({good, bad}, steel);
    QTemporaryDir dir;
    const QString path = write(dir.filePath("zero.ifc"), m.text());
    const base::child::Result r = run_program({path, "-o", dir.filePath("out")});
    ASSERT_EQ(r.outcome, base::child::Outcome::Exited) << r.stderr_tail;
    EXPECT_EQ(r.exit_code, 1);
    const Csv csv = read_csv(dir.filePath("out/report.csv"));
    ASSERT_EQ(csv.rows.size(), 2u);
    EXPECT_EQ(csv.at("P1", "status"), "OK");
    EXPECT_EQ(csv.at("P1", "v_ifc"), "1000000.0");  // 500 · 200 · 10
    EXPECT_EQ(csv.at("P2", "status"), "ERROR");
    EXPECT_EQ(csv.at("P2", "error"), QStringLiteral("the product's geometry is damaged: IfcExtrudedAreaSolid #%1: the "
                                                    "extrusion direction (0,0,0) has no length")
                                         .arg(zero));
    EXPECT_TRUE(csv.at("P2", "nc1").isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out/nc1/P2.nc1")));
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("out/suspect/P2.nc1")));
}

// An archive of two models: the program converts both, each into a folder
// of its own with its rows, in one process or in workers; a run of the
// archive alone through convert_ifc says that the second was not read.
TEST(IfcDoor, EveryModelOfAnArchiveIsConverted) {
    QTemporaryDir dir;
    const QString zipped = dir.filePath("hall.ifczip");
    write_zip(zipped, {{"first.ifc", one_plate("A1", 400, 100)},
                       {"readme.txt", "x"},
                       {"more/second.ifc", one_plate("B1", 300, 200)}});
    for (const QStringList& jobs : {QStringList{}, QStringList{"--jobs", "2"}}) {
        SCOPED_TRACE(jobs.join(' ').toStdString());
        QTemporaryDir out;
        const base::child::Result r = run_program(QStringList{zipped, "-o", out.path()} + jobs);
        ASSERT_EQ(r.outcome, base::child::Outcome::Exited) << r.stderr_tail;
        EXPECT_EQ(r.exit_code, 0) << r.stderr_tail;
        const Csv a = read_csv(QDir(out.path()).filePath("hall_first/report.csv"));
        const Csv b = read_csv(QDir(out.path()).filePath("hall_second/report.csv"));
        ASSERT_EQ(a.rows.size(), 1u);
        ASSERT_EQ(b.rows.size(), 1u);
        EXPECT_EQ(a.at("A1", "file"), zipped + "/first.ifc");
        EXPECT_EQ(b.at("B1", "file"), zipped + "/more/second.ifc");
        EXPECT_EQ(a.at("A1", "status"), "OK");
        EXPECT_EQ(b.at("B1", "status"), "OK");
        EXPECT_EQ(a.at("A1", "v_ifc"), "400000.0");  // 400 · 100 · 10
        EXPECT_EQ(b.at("B1", "v_ifc"), "600000.0");  // 300 · 200 · 10
        EXPECT_TRUE(QFileInfo::exists(QDir(out.path()).filePath("hall_second/nc1/B1.nc1")));
    }

    QTemporaryDir out;
    QStringList said;
    ifc2nc1::run::ConvertOptions o;
    o.log = [&](const QString& s) { said << s; };
    const auto res = ifc2nc1::run::convert_ifc(zipped, out.path(), o);
    EXPECT_EQ(ifc2nc1::driver::exit_tally(res.rows), 1);
    const Csv c = read_csv(QDir(out.path()).filePath("report.csv"));
    ASSERT_EQ(c.rows.size(), 2u);
    EXPECT_EQ(c.at("A1", "status"), "OK");
    EXPECT_EQ(c.at("more/second.ifc", "status"), "ERROR");
    EXPECT_EQ(c.at("more/second.ifc", "error"),
              "the archive holds 2 models: only the first (first.ifc) was converted, this one was not read");
}

TEST(IfcDoor, AnArchiveBeyondTheBoundsEndsTheRunWithTheReason) {
    QTemporaryDir dir;
    const TwoPlates model = two_plates();
    const QString bomb = dir.filePath("bomb.ifczip");
    write_zip(bomb, "bomb.ifc", model.text + "/*" + std::string(3'000'000, ' ') + "*/\n");
    for (const QStringList& jobs : {QStringList{}, QStringList{"--jobs", "2"}}) {
        SCOPED_TRACE(jobs.join(' ').toStdString());
        const base::child::Result r = run_program(QStringList{bomb, "-o", dir.filePath("out")} + jobs);
        ASSERT_EQ(r.outcome, base::child::Outcome::Exited) << r.stderr_tail;
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_NE(r.stderr_tail.find("the model in the archive (bomb.ifc) unpacks to 3.0 MB from "), std::string::npos)
            << r.stderr_tail;
    }
}

// A folder run takes the archives in it as when named (b.ifczip was passed
// over without a word); a run on a file it cannot read still writes its
// report, one ERROR row naming the cause, in place of an earlier run's OK
// one; a part whose NC1 name in nc1/ is taken by a folder is an ERROR with
// the reason and exit 1 (it was OK, its file left in a hidden work folder).
TEST(IfcDoor, FolderRunsArchivesAndEveryRunsReport) {
    QTemporaryDir dir;
    const TwoPlates model = two_plates();
    QDir().mkpath(dir.filePath("models"));
    write(dir.filePath("models/a.ifc"), model.text);
    write_zip(dir.filePath("models/b.ifczip"), "b.ifc", model.text);
    const base::child::Result folder = run_program({dir.filePath("models"), "-o", dir.filePath("out")});
    EXPECT_EQ(folder.exit_code, 0) << folder.output;
    for (const char* m : {"a", "b"}) {
        SCOPED_TRACE(m);
        const Csv csv = read_csv(dir.filePath(QStringLiteral("out/%1/report.csv").arg(m)));
        ASSERT_EQ(csv.rows.size(), 2u);
        // P1 500 x 200 x 10, P2 300 x 150 x 20.
        EXPECT_EQ(csv.at("P1", "v_ifc"), "1000000.0");
        EXPECT_EQ(csv.at("P2", "v_ifc"), "900000.0");
        for (const char* mark : {"P1", "P2"}) {
            EXPECT_EQ(csv.at(mark, "status"), "OK");
            EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("out/%1/nc1/%2.nc1").arg(m, mark))));
        }
    }

    const QString one = write(dir.filePath("one.ifc"), model.text);
    ASSERT_EQ(run_program({one, "-o", dir.filePath("again")}).exit_code, 0);
    write(one, "ISO-10303-21;\nHEADER;\nFILE_SCHEMA(('IFC2X3'));\nENDSEC;\nDATA;\n#1=IFCPLATE(;\nENDSEC;\n");
    const base::child::Result damaged = run_program({one, "-o", dir.filePath("again")});
    EXPECT_EQ(damaged.exit_code, 1);
    const Csv csv = read_csv(dir.filePath("again/report.csv"));
    ASSERT_EQ(csv.rows.size(), 1u);
    const QStringList& row = csv.rows[0];
    EXPECT_EQ(row.value(csv.head.indexOf("status")), "ERROR");
    EXPECT_TRUE(row.value(csv.head.indexOf("error"))
                    .startsWith(QStringLiteral("the file could not be converted: Unable to open file")))
        << row.join(',').toStdString();
    const QString summary = QString::fromUtf8(slurp(dir.filePath("again/SUMMARY.txt")));
    EXPECT_TRUE(summary.contains("status: ERROR 1")) << summary.toStdString();
    EXPECT_FALSE(summary.contains(" OK")) << summary.toStdString();

    QDir().mkpath(dir.filePath("taken/nc1/P1.nc1"));
    const base::child::Result taken = run_program({dir.filePath("models/a.ifc"), "-o", dir.filePath("taken")});
    EXPECT_EQ(taken.exit_code, 1);
    const Csv t = read_csv(dir.filePath("taken/report.csv"));
    EXPECT_EQ(t.at("P1", "status"), "ERROR");
    EXPECT_EQ(t.at("P1", "error"),
              QStringLiteral("the NC1 file cannot be written as %1: a folder of that name is in the way")
                  .arg(dir.filePath("taken/nc1/P1.nc1")));
    EXPECT_EQ(t.at("P2", "status"), "OK");
    EXPECT_TRUE(QFileInfo(dir.filePath("taken/nc1/P2.nc1")).isFile());
}

}  // namespace
