// Names a fabricator finds on the parts and the files: marks given out in
// input order whichever worker ends first, names written in a Windows code
// page, Windows device names, and geometry no kernel algorithm ends on.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <tuple>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "base/child.hpp"
#include "base/csv.hpp"
#include "base/encoding.hpp"
#include "base/files.hpp"
#include "step2nc1/driver/driver.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/tests/shapes.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"
#include "testsupport/timing.hpp"

namespace names_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::read;
using namespace step2nc1::driver;

const QString kNamesExe = QStringLiteral(STEP2NC1_EXE);

QString names_plate_step() { return testsupport::fixture("OCCT/data/step/bug3883_xr2-ct-214_plate.stp"); }

// The program run on one STEP file without its self-check, exit 0: the rows
// of its report; `output` what it printed.
base::csv::DictTable run_program(const QString& path, const QString& out, std::string& output) {
    base::child::Options o;
    o.raw = true;
    o.program = kNamesExe;
    o.extra_args = {path, "-o", out, "--no-check"};
    o.timeout = std::chrono::seconds(600);
    const base::child::Result r = base::child::run(o);
    output = r.output;
    EXPECT_EQ(r.exit_code, 0) << r.output;
    return base::csv::read_dicts(QString::fromUtf8(base::read_bytes(out + "/report.csv")));
}

// File name -> bytes of every NC1 file under a folder.
std::map<QString, QByteArray> nc1_files(const QString& dir) {
    std::map<QString, QByteArray> out;
    for (const QFileInfo& fi : QDir(dir).entryInfoList({"*.nc1"}, QDir::Files)) out[fi.fileName()] = base::read_bytes(fi.filePath());
    return out;
}

// Five files: the assembly holds five distinct solids and takes longest, so
// the later copies of the plate end first in their workers. The marks and
// file names are those of a conversion in this process, in input order:
// b -> plate, c -> plate_2, e -> plate_3, with the mark in each file its
// own, the same with one worker or four (a case each).
struct RunNamesMode {
    const char* what;
    int jobs;
};

class RunNamesModes : public ::testing::TestWithParam<RunNamesMode> {};

TEST_P(RunNamesModes, MarksAndFilesFollowTheInputOrderInEveryMode) {
    const QString asm_step = testsupport::fixture("OCCT/data/step/trj6_as1-pe-203.stp");
    if (asm_step.isEmpty() || names_plate_step().isEmpty()) GTEST_SKIP() << "fixtures not available";
    QTemporaryDir d;
    const QString in = d.filePath("in");
    QDir().mkpath(in);
    ASSERT_TRUE(QFile::copy(asm_step, in + "/a.stp"));
    for (const char* n : {"b", "c", "e"}) ASSERT_TRUE(QFile::copy(names_plate_step(), in + "/" + n + ".stp"));
    std::map<QString, std::map<QString, QByteArray>> files;
    std::map<QString, QStringList> marks;
    const RunNamesMode& mode = GetParam();
    for (const auto& [what, isolate, jobs] :
         {std::tuple<const char*, bool, int>{"in process", false, 1}, std::tuple<const char*, bool, int>{mode.what, true, mode.jobs}}) {
        ManyOptions o;
        o.check = false;
        o.isolate = isolate;
        o.jobs = jobs;
        o.timeout = 120;
        o.program = kNamesExe;
        o.log = [](const QString&) {};
        const QString out = d.filePath(what);
        const std::vector<Result> rs = convert_many({in}, out, o);
        ASSERT_EQ(rs.size(), 8u) << what;
        QStringList l;
        for (const Result& r : rs) l << r.mark + u'=' + QFileInfo(r.nc1).fileName();
        marks[what] = l;
        files[what] = nc1_files(out);
    }
    const QStringList& first = marks["in process"];
    EXPECT_EQ(first.mid(5), (QStringList{"plate=plate.nc1", "plate_2=plate_2.nc1", "plate_3=plate_3.nc1"}));
    EXPECT_EQ(marks[mode.what], first) << mode.what;
    EXPECT_EQ(files[mode.what], files["in process"]) << mode.what;
    const QByteArray second = files[mode.what]["plate_2.nc1"];
    EXPECT_TRUE(second.startsWith("ST\r\n** plate_2.nc1\r\n  c\r\n  c.stp\r\n  plate_2\r\n  plate_2\r\n")) << second.left(80).constData();
}

INSTANTIATE_TEST_SUITE_P(RunNames, RunNamesModes,
                         ::testing::Values(RunNamesMode{"one worker", 1}, RunNamesMode{"four workers", 4}),
                         [](const ::testing::TestParamInfo<RunNamesMode>& i) { return std::string(i.param.jobs == 1 ? "one_worker" : "four_workers"); });

// Product names stored in Windows-1251 ("Дет8") reach the mark with their
// digits, as do names in the standard's \X2\ escapes and in UTF-8; a
// Western name in Windows-1252 keeps its letters.
TEST(RunNames, NamesInASingleByteCodePageKeepTheirDigits) {
    QTemporaryDir d;
    auto write = [&](const QString& path, const std::vector<std::pair<const char*, QByteArray>>& names) {
        std::vector<shapes::Product> ps;
        double t = 10;
        for (const auto& [marker, bytes] : names) ps.push_back({shapes::box(0, 0, 0, 100, 50, t++), QString::fromLatin1(marker), {}});
        ASSERT_TRUE(shapes::write_step(path, ps));
        QByteArray text = base::read_bytes(path);
        for (const auto& [marker, bytes] : names) text.replace("'" + QByteArray(marker) + "'", "'" + bytes + "'");
        testsupport::write_file(path, text);
    };
    auto marks_of = [](const QString& path) {
        std::vector<PartRec> recs = read_step(path);
        QStringList out;
        for (const MarkQty& m : name_parts(recs, path)) out << m.mark;
        out.sort();
        return std::make_pair(out, recs.empty() ? QStringList() : recs.front().notes);
    };
    const QString cyr = d.filePath("cyr.stp");
    write(cyr, {{"MARKA", base::encode(QString::fromUtf8("Дет8"), "cp1251")},
                {"MARKB", base::encode(QString::fromUtf8("Дет9"), "cp1251")},
                {"MARKC", "\\X2\\041404350442\\X0\\10"},
                {"MARKD", QString::fromUtf8("Дет11").toUtf8()}});
    const auto [cm, notes] = marks_of(cyr);
    EXPECT_EQ(cm, (QStringList{"10", "11", "8", "9"}));
    EXPECT_TRUE(notes.contains("NOTE: 4 text(s) of the file are not UTF-8; read as cp1251")) << notes.join(" | ").toStdString();
    const QString west = d.filePath("west.stp");
    write(west, {{"MARKA", base::encode(QString::fromUtf8("Träger12"), "cp1252")}});
    EXPECT_EQ(marks_of(west).first, (QStringList{"Trager12"}));
    // A file in UTF-8 or plain ASCII is read as it stands.
    EXPECT_FALSE(recode_step_texts(QString::fromUtf8("#1=PRODUCT('Дет7','x','',(#2));").toUtf8()).has_value());
}

// Products named after Windows devices are written with "_" after the
// device name, in any case, in both modes; the mark stays as it is.
TEST(RunNames, WindowsDeviceNamesAreNotFileNames) {
    EXPECT_EQ(nc1_file_stem("CON"), "CON_");
    EXPECT_EQ(nc1_file_stem("nul.x"), "nul_.x");
    EXPECT_EQ(nc1_file_stem("COM1"), "COM1_");
    EXPECT_EQ(nc1_file_stem("lpt9.a.b"), "lpt9_.a.b");
    for (const char* kept : {"CONX", "COM0", "COM10", "XCON", "AUX1", "plate"}) EXPECT_EQ(nc1_file_stem(kept), kept);

    QTemporaryDir d;
    const QString path = d.filePath("devices.stp");
    std::vector<shapes::Product> ps;
    double t = 10;
    for (const char* n : {"CON", "nul.x", "COM1", "CON_", "Aux"}) ps.push_back({shapes::box(0, 0, 0, 200, 80, t++), QString::fromLatin1(n), {}});
    ASSERT_TRUE(shapes::write_step(path, ps));
    for (const bool isolate : {false, true}) {
        ManyOptions o;
        o.check = false;
        o.isolate = isolate;
        o.program = kNamesExe;
        o.log = [](const QString&) {};
        const QString out = d.filePath(isolate ? "iso" : "in");
        const std::vector<Result> rs = convert_many({path}, out, o);
        QStringList got;
        for (const Result& r : rs) got << r.mark + u'=' + QFileInfo(r.nc1).fileName();
        got.sort();
        EXPECT_EQ(got, (QStringList{"Aux=Aux_.nc1", "COM1=COM1_.nc1", "CON=CON_.nc1", "CON_2=CON_2.nc1", "nul.x=nul_.x.nc1"}))
            << isolate;
    }
}

// Product names longer than a mark's 20 characters, through the program: each
// mark is the name's first 20 characters (the second of two alike numbered,
// its base shortened for the suffix), in the NC1 file's name and header
// alike, and the report's row names the whole name it was shortened from.
TEST(RunNames, ALongNameKeepsItsFirstTwentyCharactersAndTheRecordSaysSo) {
    QTemporaryDir d;
    const QString path = d.filePath("long.stp"), out = d.filePath("out");
    ASSERT_TRUE(
        shapes::write_step(path, {{shapes::box(0, 0, 0, 300, 80, 10), QStringLiteral("W-BEAM-LONG-DESCRIPTION-01"), {}},
                                  {shapes::box(0, 0, 0, 300, 80, 12), QStringLiteral("W-BEAM-LONG-DESCRIPTION-02"), {}},
                                  {shapes::box(0, 0, 0, 300, 80, 15), QStringLiteral("B1"), {}}}));
    std::string output;
    const base::csv::DictTable t = run_program(path, out, output);
    ASSERT_EQ(t.rows.size(), 3u) << output;
    const struct {
        const char* mark;
        const char* name;  // the whole name, or none where the mark is it
    } want[] = {
        {"W-BEAM-LONG-DESCRIPT", "W-BEAM-LONG-DESCRIPTION-01"},
        {"W-BEAM-LONG-DESCRI_2", "W-BEAM-LONG-DESCRIPTION-02"},
        {"B1", nullptr},
    };
    for (size_t i = 0; i < 3; ++i) {
        const base::csv::DictRow& row = t.rows[i];
        SCOPED_TRACE(want[i].mark);
        EXPECT_EQ(row.value("mark"), QLatin1String(want[i].mark));
        const QStringList nc1 =
            QString::fromLatin1(base::read_bytes(out + "/" + QLatin1String(want[i].mark) + ".nc1")).split("\r\n");
        ASSERT_GT(nc1.size(), 6);
        EXPECT_EQ(nc1[4].trimmed(), QLatin1String(want[i].mark));
        const QString note = QStringLiteral("NOTE: part mark %1 shortened to 20 characters from the name '%2'")
                                 .arg(QLatin1String(want[i].mark), QLatin1String(want[i].name ? want[i].name : ""));
        EXPECT_EQ(row.value("warnings").contains(note), want[i].name != nullptr) << row.value("warnings").toStdString();
        EXPECT_EQ(row.value("warnings").contains(QStringLiteral("shortened")), want[i].name != nullptr);
    }
}

// Product names the NC1 mark cannot carry as they are, through the program:
// a letter folded to its base ("Ü-7"), a dash to "-" ("12–3") or a
// character the file-safe mark leaves out ("P(1)") written with a note
// naming the name and the mark; a character that leaves no trace ("12Ø3"
// would be "123", another part's mark) a warning naming it, the row WARN;
// a name of the mark's own characters says nothing.
TEST(RunNames, AMarkThatCannotBeItsNameIsNamedWithWhatIsWritten) {
    QTemporaryDir d;
    const QString path = d.filePath("marks.stp"), out = d.filePath("out");
    const struct {
        const char* name;
        const char* mark;
        const char* line;  // nullptr: none names the mark
        bool warn;
    } cases[] = {
        {"B12", "B12", nullptr, false},
        {"Ü-7", "U-7", "NOTE: part mark U-7 written for the name 'Ü-7'", false},
        {"12–3", "12-3", "NOTE: part mark 12-3 written for the name '12–3'", false},
        {"P(1)", "P1", "NOTE: part mark P1 written for the name 'P(1)'", false},
        {"12Ø3", "123", "WARN: part mark 123 leaves out 'Ø' of the name '12Ø3'", true},
    };
    std::vector<shapes::Product> ps;
    double t = 10;
    for (const auto& c : cases) ps.push_back({shapes::box(0, 0, 0, 300, 80, t++), QString::fromUtf8(c.name), {}});
    ASSERT_TRUE(shapes::write_step(path, ps));
    std::string output;
    const base::csv::DictTable tab = run_program(path, out, output);
    ASSERT_EQ(tab.rows.size(), std::size(cases)) << output;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const base::csv::DictRow& row = tab.rows[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(row.value("mark"), QLatin1String(c.mark));
        const QStringList nc1 =
            QString::fromLatin1(base::read_bytes(out + "/" + QLatin1String(c.mark) + ".nc1")).split("\r\n");
        ASSERT_GT(nc1.size(), 6);
        EXPECT_EQ(nc1[4].trimmed(), QLatin1String(c.mark));
        const QString w = row.value("warnings");
        if (c.line) EXPECT_TRUE(w.contains(QString::fromUtf8(c.line))) << w.toStdString();
        else
            EXPECT_FALSE(w.contains(QStringLiteral("part mark"))) << w.toStdString();
        EXPECT_EQ(row.value("status"), c.warn ? QStringLiteral("WARN") : QStringLiteral("OK")) << w.toStdString();
    }
}

// A plate whose hole cylinder has radius 1E300, or whose hole axis lies 1E9
// mm away, is refused from its numbers within seconds, in this process and
// in a worker (the kernel's section would not end on it).
TEST(BoundedWork, AbsurdSurfacesAreRefusedBeforeAnyKernelAlgorithm) {
    if (names_plate_step().isEmpty()) GTEST_SKIP() << "fixture not available";
    const QByteArray plate = base::read_bytes(names_plate_step());
    struct Case {
        const char* what;
        QByteArray from, to;
        const char* why;
    };
    const Case cases[] = {
        {"radius", "#533=CYLINDRICAL_SURFACE('generated cylinder',#532,5.)",
         "#533=CYLINDRICAL_SURFACE('generated cylinder',#532,1.E300)", "absurd geometry: a cylinder radius of 1e+300 mm on a part of 180 mm"},
        {"axis", "#529=CARTESIAN_POINT('Axis2P3D Location',(47.5,87.99038106,19.9998))",
         "#529=CARTESIAN_POINT('Axis2P3D Location',(47.5,1.E9,19.9998))", "absurd geometry: a cylinder axis at a distance of"},
    };
    QTemporaryDir d;
    for (const Case& c : cases) {
        ASSERT_TRUE(plate.contains(c.from)) << c.what;
        const QString path = d.filePath(QString::fromLatin1(c.what) + ".stp");
        testsupport::write_file(path, QByteArray(plate).replace(c.from, c.to));
        for (const bool isolate : {false, true}) {
            ManyOptions o;
            o.isolate = isolate;
            o.program = kNamesExe;
            o.timeout = 60;
            o.log = [](const QString&) {};
            // Processor seconds, the worker's included.
            const testsupport::CpuTimer t;
            const std::vector<Result> rs = convert_many({path}, d.filePath(QString::fromLatin1(c.what) + (isolate ? "-iso" : "")), o);
            const double took = t.seconds();
            ASSERT_EQ(rs.size(), 1u) << c.what;
            EXPECT_EQ(rs[0].status, "REJECT") << c.what << " " << rs[0].error.toStdString();
            EXPECT_TRUE(rs[0].error.startsWith(QString::fromLatin1(c.why))) << rs[0].error.toStdString();
            EXPECT_LT(took, 10.0 * testsupport::time_scale()) << c.what << isolate;
        }
    }
}

// An angle whose B-spline edge has one control point moved 40 mm: a hole
// outline of its face then lies outside the face's outer one. The kernel's
// section crashes on such a face (a null curve read in its boolean); the
// solid is refused from the check of its faces, in this process and in a
// worker, and never reaches a section.
TEST(BoundedWork, FacesWhoseOutlinesCrossAreRefusedBeforeAnySection) {
    const QString bracket = testsupport::fixture("OCCT/data/step/bug3883_xr2-ct-214_l-bracket.stp");
    if (bracket.isEmpty()) GTEST_SKIP() << "fixture not available";
    const QByteArray from = "(44.025758803,0.,32.2406387115)";
    QByteArray text = base::read_bytes(bracket);
    ASSERT_TRUE(text.contains(from));
    QTemporaryDir d;
    const QString path = d.filePath("bracket.stp");
    testsupport::write_file(path, text.replace(from, "(84.025758803,0.,32.2406387115)"));
    for (const bool isolate : {false, true}) {
        ManyOptions o;
        o.isolate = isolate;
        o.program = kNamesExe;
        o.timeout = 60;
        o.log = [](const QString&) {};
        const std::vector<Result> rs = convert_many({path}, d.filePath(isolate ? "iso" : "in"), o);
        ASSERT_EQ(rs.size(), 1u) << isolate;
        EXPECT_EQ(rs[0].status, "REJECT") << isolate << " " << rs[0].error.toStdString();
        EXPECT_EQ(rs[0].error, "damaged geometry: an inner outline of a face lies outside its outer one (face 2)")
            << isolate;
    }
    // The same angle undamaged is an L 60x50x10 of 100 mm.
    ManyOptions o;
    o.check = false;
    o.program = kNamesExe;
    o.log = [](const QString&) {};
    const std::vector<Result> rs = convert_many({bracket}, d.filePath("whole"), o);
    ASSERT_EQ(rs.size(), 1u);
    EXPECT_EQ(rs[0].status, "OK") << rs[0].error.toStdString();
    EXPECT_DOUBLE_EQ(rs[0].length, 100.0);
}

}  // namespace

}  // namespace names_test
