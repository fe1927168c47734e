// The run's output files: SUMMARY.txt by its columns, placements.json byte
// for byte, the nearest rotation of a placement, and zostava.stp read back.

#include <gtest/gtest.h>

#include <BRepBndLib.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepTools.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <numbers>

#include <Eigen/Geometry>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "ifc2nc1/run/run.hpp"
#include "ifc2nc1/run/run_detail.hpp"

namespace outputs_test {

using namespace ifc2nc1;
using namespace ifc2nc1::driver;
using namespace ifc2nc1::run;

namespace {

QByteArray outputs_slurp(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Row row(const char* status, const char* check, const char* mark, int qty, const char* type) {
    Row r;
    r.status = status;
    r.check = check;
    r.mark = mark;
    r.qty = qty;
    r.type = type;
    r.cls = "Beam";
    r.ifc_profile = "HEA200";
    return r;
}

TEST(IfcSummary, CountsAndProblemLinesByColumn) {
    std::vector<Row> rows;
    rows.push_back(row("OK", "PASS", "A", 2, "I"));
    Row limit = row("OK", "LIMIT", "B", 1, "B");
    limit.cls = "Plate";
    limit.ifc_profile = "PL10*200";
    limit.warnings = {"NOTE: not listed", "LIMIT: pocket filled", "APPROX: no", "WARN: two"};
    rows.push_back(limit);
    Row err = row("ERROR", "", "C", 1, "");
    err.error = QString(200, u'e');
    err.warnings = {"WARN: not shown beside an error"};
    rows.push_back(err);
    Row wide = row("SUSPECT", "DEV", "", 12, "I");
    wide.mark = QString(30, u'M');
    wide.ifc_profile = QString::fromUtf8("Ž") + QString(29, u'p');
    rows.push_back(wide);
    rows.push_back(row("OK", "-", "E", 1, "I"));

    base::Json info = {{"path", "m.ifc"}, {"app", "Tekla"}, {"schema", "IFC2X3"}, {"n_parts", 7}, {"n_bolts", 4}};
    QTemporaryDir dir;
    const QString path = dir.filePath("SUMMARY.txt");
    const QString head = write_summary(rows, info, path, 2.5);
    const QString text = QString::fromUtf8(outputs_slurp(path));
    const QStringList l = text.split(u'\n');
    ASSERT_EQ(l.size(), 11);  // 5 + empty + 4 problem lines + the final line end
    EXPECT_EQ(l[0], "IFC m.ifc  (Tekla, IFC2X3, 7 parts, 4 fasteners)");
    EXPECT_EQ(l[1], "5 marks, 17 instances, 0 accessories skipped, 2 s");
    EXPECT_EQ(l[2], "status: ERROR 1, OK 3, SUSPECT 1");
    EXPECT_EQ(l[3], "self-check vs IFC solid: - 1, DEV 1, LIMIT 1, PASS 1");
    EXPECT_EQ(l[4], "types: - 1, B 1, I 3");
    EXPECT_EQ(l[5], "");
    // A row whose self-check could not run stands there too.
    EXPECT_TRUE(l[9].startsWith("OK       -     E ")) << l[9].toStdString();
    EXPECT_EQ(l[10], "");
    EXPECT_EQ(head, l.mid(0, 6).join(u'\n'));
    EXPECT_FALSE(head.contains(u'\r'));

    // Fields start at columns 1, 10, 16, 41, 45, 49, 57 and 80.
    const QString& b = l[6];
    EXPECT_EQ(b.mid(0, 9), "OK       ");
    EXPECT_EQ(b.mid(9, 6), "LIMIT ");
    EXPECT_EQ(b.mid(15, 25), "B" + QString(24, u' '));
    EXPECT_EQ(b.mid(40, 4), "qty ");
    EXPECT_EQ(b.mid(44, 4), "  1 ");
    EXPECT_EQ(b.mid(48, 8), "Plate   ");
    EXPECT_EQ(b.mid(56, 23), "PL10*200" + QString(15, u' '));
    EXPECT_EQ(b.mid(79), "LIMIT: pocket filled; WARN: two");
    const QString& c = l[7];
    EXPECT_EQ(c.mid(0, 15), "ERROR" + QString(10, u' '));  // an empty check is five blanks
    EXPECT_EQ(c.mid(79), QString(140, u'e'));
    // A long mark pushes the later fields; the profile is cut to 22 code
    // points; no message leaves the blank after the profile.
    const QString& w = l[8];
    EXPECT_EQ(w, "SUSPECT  DEV   " + QString(30, u'M') + " qty  12 Beam    " + QString::fromUtf8("Ž") + QString(21, u'p') +
                     " ");

    for (const auto& [secs, shown] : {std::pair{3.5, "4 s"}, std::pair{0.5, "0 s"}, std::pair{1.49, "1 s"}})
        EXPECT_TRUE(summary_text(rows, info, secs).split(u'\n')[1].endsWith(shown)) << secs;
}

// Facts the reading did not give are named unknown, and a model that could
// not be read at all is named so by its file, never with a program's None.
TEST(IfcSummary, NoRowsAndMissingFacts) {
    const QString text =
        summary_text({}, base::Json{{"path", "x.ifc"}, {"n_parts", 0}, {"n_accessory", 3}, {"app", nullptr}}, 0.0);
    EXPECT_EQ(text,
              "IFC x.ifc  (unknown, unknown, 0 parts, unknown fasteners)\n"
              "0 marks, 0 instances, 3 accessories skipped, 0 s\n"
              "status: \nself-check vs IFC solid: \ntypes: \n\n");
    Row failed;
    failed.file = "d/none.ifc";
    failed.status = "ERROR";
    failed.error = "the file could not be converted: no such file";
    const QStringList lines = summary_text({failed}, base::Json::object(), 0.0).split(u'\n');
    EXPECT_EQ(lines[0], "IFC d/none.ifc  (not read)");
    EXPECT_EQ(lines[2], "status: ERROR 1");
    EXPECT_FALSE(lines.join(u'\n').contains("None"));
}

TEST(IfcPlacements, CompactAsciiJsonInRowOrder) {
    EXPECT_EQ(placements_bytes({}), "[]");
    Row a;
    a.mark = "A";
    a.name = "a";
    a.frame = "nc1";
    a.placements.push_back(base::Json{
        {"guid", "g1"},
        {"world", {{1.0, 0.0, 0.0, 10.5}, {0.0, 1.0, 0.0, -2.0}, {0.0, 0.0, 1.0, 0.1}, {0.0, 0.0, 0.0, 1.0}}}});
    Row z;
    z.mark = QString::fromUtf8("Ž1");
    z.name = "Z1";
    EXPECT_EQ(placements_bytes({a, z}),
              "[{\"mark\": \"A\", \"name\": \"a\", \"frame\": \"nc1\", \"instances\": [{\"guid\": \"g1\", \"world\": "
              "[[1.0, 0.0, 0.0, 10.5], [0.0, 1.0, 0.0, -2.0], [0.0, 0.0, 1.0, 0.1], [0.0, 0.0, 0.0, 1.0]]}]}, "
              "{\"mark\": \"\\u017d1\", \"name\": \"Z1\", \"frame\": \"\", \"instances\": []}]");
}

// The run's files replace an earlier run's whole, and a file that cannot be
// written leaves nothing behind.
TEST(IfcSummary, FilesAreWrittenWholeOrNotAtAll) {
    QTemporaryDir dir;
    const QString sum = dir.filePath("SUMMARY.txt"), pl = dir.filePath("placements.json");
    for (const QString& f : {sum, pl}) {
        QFile old(f);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(100000, 'x'));  // a longer file of an earlier run
    }
    write_summary({}, base::Json::object(), sum, 0.0);
    write_placements({}, pl);
    EXPECT_EQ(QString::fromUtf8(outputs_slurp(sum)), summary_text({}, base::Json::object(), 0.0));
    EXPECT_EQ(outputs_slurp(pl), "[]");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary file left
    EXPECT_THROW(write_summary({}, base::Json::object(), dir.filePath("no/such/SUMMARY.txt"), 0.0), std::exception);
    EXPECT_THROW(write_placements({}, dir.filePath("no/such/placements.json")), std::exception);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("no")));
}

TEST(IfcAssembly, NearestRotation) {
    const Eigen::Matrix3d Rz = Eigen::AngleAxisd(0.7, Eigen::Vector3d::UnitZ()).toRotationMatrix();
    const struct {
        const char* what;
        Eigen::Matrix3d in;
        Eigen::Matrix3d want;
    } cases[] = {
        {"rotation", Rz, Rz},
        {"rotation scaled by 2", 2.0 * Rz, Rz},
        {"mirror of the smallest axis", Eigen::Vector3d(2, 1, -0.5).asDiagonal().toDenseMatrix(),
         Eigen::Matrix3d::Identity()},
    };
    for (const auto& c : cases) {
        const Eigen::Matrix3d q = _ortho(c.in);
        EXPECT_LT((q - c.want).cwiseAbs().maxCoeff(), 1e-12) << c.what;
    }
    const Eigen::Matrix3d m = _ortho(Eigen::Vector3d(1, 1, -1).asDiagonal() * Rz);
    EXPECT_NEAR(m.determinant(), 1.0, 1e-12);
    EXPECT_LT((m.transpose() * m - Eigen::Matrix3d::Identity()).cwiseAbs().maxCoeff(), 1e-12);
}

base::Json placement(const Eigen::Matrix3d& R, const Eigen::Vector3d& t) {
    base::Json w = base::Json::array();
    for (int i = 0; i < 3; ++i) w.push_back({R(i, 0), R(i, 1), R(i, 2), t(i)});
    w.push_back({0.0, 0.0, 0.0, 1.0});
    return base::Json{{"guid", "g"}, {"world", w}};
}

TEST(IfcAssembly, OneProductPerMarkAndOneComponentPerInstance) {
    QTemporaryDir dir;
    const QString box = dir.filePath("box.brep");
    ASSERT_TRUE(BRepTools::Write(BRepPrimAPI_MakeBox(10, 20, 30).Shape(), box.toLocal8Bit().constData()));
    QFile junk(dir.filePath("junk.brep"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a shape\n");
    junk.close();

    const Eigen::Matrix3d Rz = Eigen::AngleAxisd(std::numbers::pi / 2, Eigen::Vector3d::UnitZ()).toRotationMatrix();
    Row a;  // a refused part kept in its local frame is placed like any other
    a.mark = "A";
    a.status = "REJECT";
    a.brep = box;
    a.placements = {placement(Eigen::Matrix3d::Identity(), {0, 0, 0}), placement(2.0 * Rz, {1000, 0, 0}),
                    placement(Eigen::Vector3d(1, 1, -1).asDiagonal(), {0, 0, 500})};
    Row b;  // its NC1 solid is named but missing: no fall-back to brep
    b.mark = "B";
    b.step_brep = dir.filePath("missing.nc1.brep");
    b.brep = box;
    b.placements = {placement(Eigen::Matrix3d::Identity(), {0, 0, 0})};
    Row c;  // no placements
    c.mark = "C";
    c.brep = box;
    Row d;  // unreadable kept file
    d.mark = "D";
    d.brep = junk.fileName();
    d.placements = b.placements;

    const QString path = dir.filePath("zostava.stp");
    EXPECT_EQ(write_zostava({a, b, c, d}, path), 3);
    const QByteArray step = outputs_slurp(path);
    EXPECT_EQ(step.count("NEXT_ASSEMBLY_USAGE_OCCURRENCE"), 3);
    EXPECT_TRUE(step.contains("'IFC assembly'"));
    EXPECT_FALSE(step.contains("'B'"));
    EXPECT_FALSE(step.contains("'C'"));
    EXPECT_FALSE(step.contains("'D'"));

    // Read back: three unscaled boxes at their places.
    STEPControl_Reader reader;
    ASSERT_EQ(reader.ReadFile(path.toLocal8Bit().constData()), IFSelect_RetDone);
    reader.TransferRoots();
    std::vector<std::array<double, 3>> lows;
    for (TopExp_Explorer ex(reader.OneShape(), TopAbs_SOLID); ex.More(); ex.Next()) {
        GProp_GProps g;
        BRepGProp::VolumeProperties(ex.Current(), g);
        EXPECT_NEAR(g.Mass(), 6000.0, 1e-6);
        Bnd_Box bb;
        BRepBndLib::Add(ex.Current(), bb);
        double x0, y0, z0, x1, y1, z1;
        bb.Get(x0, y0, z0, x1, y1, z1);
        lows.push_back({std::round(x0), std::round(y0), std::round(z0)});
    }
    ASSERT_EQ(lows.size(), 3u);
    std::sort(lows.begin(), lows.end());
    EXPECT_EQ(lows[0], (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(lows[1][2], 500.0);      // the mirror became a proper rotation about the same point
    EXPECT_EQ(lows[2][0], 1000 - 20);  // a quarter turn about z, scale removed

    // No usable row: an assembly without components, still written.
    EXPECT_EQ(write_zostava({c, d}, dir.filePath("empty.stp"), "T"), 0);
    EXPECT_TRUE(outputs_slurp(dir.filePath("empty.stp")).contains("'T'"));
}

}  // namespace

}  // namespace outputs_test
