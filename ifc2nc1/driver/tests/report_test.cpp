// The report row and report.csv byte for byte, the per-part STEP files from
// kept shapes, and the run tallies.

#include <gtest/gtest.h>

#include <filesystem>
#include <cmath>
#include <fstream>
#include <limits>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepTools.hxx>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ifc2nc1/driver/driver.hpp"

namespace report_test {

using namespace ifc2nc1;
using namespace ifc2nc1::driver;

namespace {

const char* HEADER =
    "file,mark,name,qty,cls,ifc_profile,material,geom,type,profile,length,h,b,tw,tf,n_ak,n_ik,n_bo,n_bolt_holes,"
    "status,check,v_ifc,v_nc1,dev_pct,reg_err,frame,limit,time_s,nc1,warnings,error\r\n";

TEST(IfcReport, BytesOfAConvertedRowAndATimedOutRow) {
    Row a;
    a.file = "m.ifc";
    a.mark = "B1";
    a.name = "B1";
    a.qty = 2;
    a.cls = "Beam";
    a.ifc_profile = "HEA200";
    a.material = "S355";
    a.type = "I";
    a.profile = "HEA200";
    a.length = 12.34567;
    a.h = 190;
    a.b = 200;
    a.tw = 6.5;
    a.tf = 10;
    a.n_ak = 1;
    a.n_bo = 4;
    a.n_bolt_holes = 4;
    a.status = "OK";
    a.check = "PASS";
    a.v_ifc = 1234.5;
    a.v_nc1 = 1234.4;
    a.dev_pct = -0.0004;
    a.reg_err = 0.0123456;
    a.frame = "nc1";
    a.time_s = 1.23449;
    a.nc1 = "out/nc1/B1.nc1";
    a.warnings = {"NOTE: a, b", "WARN: x"};
    a.brep = "out/_work/B1.brep";  // never in the report
    a.placements.push_back(base::Json::object());

    Row t;  // what the supervisor makes for a mark that timed out
    t.file = "m.ifc";
    t.mark = "say \"x\"";
    t.name = "x";
    t.qty = 3;
    t.status = "ERROR";
    t.error = "timeout after 300 s\nsecond line";
    t.time_s = 300.0004;

    const QByteArray expected =
        QByteArray("\xEF\xBB\xBF") + HEADER +
        "m.ifc,B1,B1,2,Beam,HEA200,S355,,I,HEA200,12.346,190.0,200.0,6.5,10.0,1,0,4,4,OK,PASS,1234.5,1234.4,-0.0,"
        "0.012,nc1,,1.234,out/nc1/B1.nc1,\"NOTE: a, b | WARN: x\",\r\n"
        "m.ifc,\"say \"\"x\"\"\",x,3,,,,,,,0.0,0.0,0.0,0.0,0.0,0,0,0,0,ERROR,,0.0,0.0,,,,,300.0,,,"
        "\"timeout after 300 s\nsecond line\"\r\n";
    EXPECT_EQ(report_bytes({a, t}), expected);

    // The cells keep their kinds; absent measures stay absent.
    const auto cells = t.row();
    ASSERT_EQ(cells.size(), 31u);
    for (size_t k = 0; k < cells.size(); ++k) EXPECT_EQ(cells[k].first, REPORT_FIELDS[k]);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(cells[23].second));  // dev_pct
    EXPECT_TRUE(std::holds_alternative<qint64>(cells[3].second));
    EXPECT_TRUE(std::holds_alternative<double>(cells[10].second));
}

// The notes are kept whole, however long: one cut off would leave what it
// names (a fastener, an opening, a product of the model) named nowhere.
TEST(IfcReport, NotesAreKeptWhole) {
    Row r;
    QString wide;
    for (int k = 0; k < 700; ++k) wide += QString::fromUtf8("\xF0\x9D\x91\xA5");  // one code point, two UTF-16 units
    r.warnings = {"NOTE: " + wide};
    const QString cell = std::get<QString>(r.row()[29].second);
    EXPECT_EQ(cell.toUcs4().size(), 706);
    EXPECT_TRUE(cell.startsWith("NOTE: "));

    Row two;
    two.warnings = {QString(400, u'a'), QString(400, u'b')};
    const QString joined = std::get<QString>(two.row()[29].second);
    EXPECT_EQ(joined, QString(400, u'a') + " | " + QString(400, u'b'));
    EXPECT_EQ(std::get<QString>(Row{}.row()[29].second), "");
}

TEST(IfcReport, FileIsWrittenWholeOrNotAtAll) {
    QTemporaryDir dir;
    const QString path = dir.filePath("report.csv");
    write_report({}, path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\xEF\xBB\xBF") + HEADER);
    f.close();

    Row r;
    r.name = "a";
    write_report({r}, path);  // replaces the earlier report
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), report_bytes({r}));
    EXPECT_THROW(write_report({r}, dir.filePath("missing/report.csv")), std::exception);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.csv"});
}

TEST(IfcReport, StepPartsComeFromTheKeptShapes) {
    QTemporaryDir dir;
    const QString out = dir.path();
    QDir(out).mkpath("_work");
    auto keep = [&](const QString& name) {
        const QString p = out + "/_work/" + name;
        EXPECT_TRUE(BRepTools::Write(BRepPrimAPI_MakeBox(10, 20, 30).Shape(), p.toLocal8Bit().constData()));
        return p;
    };
    Row both;  // the rebuilt solid wins over the IFC solid
    both.name = "A";
    both.mark = "A/1 ü";
    both.brep = keep("A.brep");
    both.step_brep = keep("A.nc1.brep");
    Row gone;  // its rebuilt solid is gone: skipped, although brep exists
    gone.name = "B";
    gone.brep = keep("B.brep");
    gone.step_brep = out + "/_work/B.nc1.brep";
    Row ifc_only;
    ifc_only.name = "C";
    ifc_only.mark = "C";
    ifc_only.status = "REJECT";
    ifc_only.brep = keep("C.brep");
    Row none;  // a failed mark: nothing kept
    none.name = "D";
    Row broken;  // a kept file that does not read as a shape
    broken.name = "E";
    broken.brep = out + "/_work/E.brep";
    {
        std::ofstream(broken.brep.toStdString()) << "not a shape\n";
    }
    EXPECT_EQ(write_step_parts({both, gone, ifc_only, none, broken}, out), 2);
    QStringList files = QDir(out + "/step").entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, (QStringList{"A.stp", "C.stp"}));
    QFile a(out + "/step/A.stp");
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    const QByteArray step = a.readAll();
    EXPECT_TRUE(step.contains("PRODUCT("));
    EXPECT_TRUE(step.contains("A/1"));

    QTemporaryDir empty;
    EXPECT_EQ(write_step_parts({none}, empty.path()), 0);
    EXPECT_TRUE(QDir(empty.path() + "/step").exists());
}

TEST(IfcReport, TalliesAndExitCount) {
    auto row = [](const char* status, const char* check, const char* type, int qty = 1) {
        Row r;
        r.status = status;
        r.check = check;
        r.type = type;
        r.qty = qty;
        return r;
    };
    EXPECT_EQ(tally_line("status: ", status_tally({})), "status: ");
    EXPECT_EQ(tally_line("self-check vs IFC solid: ", check_tally({})), "self-check vs IFC solid: ");
    EXPECT_EQ(total_qty({}), 0);
    EXPECT_EQ(exit_tally({}), 0);

    const std::vector<Row> rows = {row("WARN", "DEV", "I", 12), row("OK", "PASS", ""), row("OK", "", "U"),
                                   row("SUSPECT", "-", "I"), row("ERROR", "", "")};
    EXPECT_EQ(tally_line("status: ", status_tally(rows)), "status: ERROR 1, OK 2, SUSPECT 1, WARN 1");
    EXPECT_EQ(tally_line("self-check vs IFC solid: ", check_tally(rows)), "self-check vs IFC solid: - 1, DEV 1, PASS 1");
    EXPECT_EQ(tally_line("types: ", type_tally(rows)), "types: - 2, I 2, U 1");
    EXPECT_EQ(total_qty(rows), 16);
    // WARN with DEV is a problem for the reader, not for the exit status.
    EXPECT_EQ(exit_tally(rows), 2);
    EXPECT_EQ(exit_tally({row("OK", "", ""), row("WARN", "DEV", "")}), 0);

    EXPECT_EQ(problem_notes({"NOTE: a", "WARN: b", "CHECK: c", "LIMIT: d", "APPROX: e", "TRACE: f", "warn: g"}),
              (QStringList{"WARN: b", "CHECK: c", "LIMIT: d"}));
}

}  // namespace

namespace {

TEST(IfcReport, RowsCrossProcessesIntact) {
    Row r;
    r.file = "m.ifc";
    r.mark = "Ü \"1\"";
    r.qty = 7;
    r.length = 0.1 + 0.2;  // not a short decimal: must come back bit for bit
    r.v_ifc = 1e300;
    r.dev_pct = -0.0;
    r.reg_err = std::numeric_limits<double>::infinity();
    r.time_s = std::numeric_limits<double>::quiet_NaN();
    r.tf = -std::numeric_limits<double>::infinity();
    r.warnings = {"NOTE: a", "WARN: b"};
    r.placements.push_back(base::Json::parse(R"({"guid": "g", "world": [1, 2]})"));
    r.brep = "_work/x.brep";
    r.limit = "BENT";
    r.n_bo = 3;
    // Through text, as the worker sends it.
    base::DumpOptions as_text;
    as_text.allow_nan = true;
    const std::string sent = base::dumps(row_to_json(r), as_text);
    EXPECT_NE(sent.find("\"reg_err\": Infinity"), std::string::npos) << sent;
    const Row back = row_from_json(base::parse_json_allow_nan(sent));
    EXPECT_EQ(report_bytes({back}), report_bytes({r}));
    EXPECT_EQ(back.length, r.length);
    EXPECT_EQ(back.v_ifc, 1e300);
    ASSERT_TRUE(back.dev_pct && back.reg_err);
    EXPECT_TRUE(std::signbit(*back.dev_pct));
    EXPECT_TRUE(std::isinf(*back.reg_err) && *back.reg_err > 0);
    EXPECT_TRUE(std::isnan(back.time_s));
    EXPECT_TRUE(std::isinf(back.tf) && back.tf < 0);
    EXPECT_EQ(back.placements, r.placements);
    EXPECT_EQ(back.brep, r.brep);
    EXPECT_EQ(back.limit, "BENT");

    const Row empty = row_from_json(row_to_json(Row{}));
    EXPECT_FALSE(empty.dev_pct || empty.reg_err);
    EXPECT_EQ(report_bytes({empty}), report_bytes({Row{}}));
    EXPECT_EQ(row_from_json(base::Json::object()).qty, 1);  // missing members keep their defaults
}

}  // namespace

}  // namespace report_test
