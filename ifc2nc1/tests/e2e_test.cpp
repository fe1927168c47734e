// A synthetic IFC2X3 steel model converted end to end by the ifc2nc1
// program itself with --step --zostava --jobs 2, and every output file read
// back.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <STEPControl_Reader.hxx>
#include <TopExp_Explorer.hxx>
#include <Eigen/Geometry>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "base/child.hpp"
#include "base/json.hpp"
#include "base/csv.hpp"
#include "ifc2nc1/tests/model_text.hpp"
#include "ifc2nc1/tests/program_run.hpp"
#include "ifc2nc1/tests/steel_model.hpp"
#include "profiles/core/profile_tables.hpp"
#include "profiles/prierez/tests/udaje_prierezov.hpp"

using Eigen::Vector3d;
using ifc2nc1::testy::Csv;
using ifc2nc1::testy::read_csv;
using ifc2nc1::testy::run_program;
using ifc2nc1::testy::slurp;
using modeltest::Model;
using steelmodel::steel_model;

namespace {

QStringList nc1_lines(const QString& path) { return QString::fromLatin1(slurp(path)).split("\r\n"); }

QString write_model(const QTemporaryDir& dir, const char* name, const std::string& text) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray::fromStdString(text));
    return path;
}

// A steel beam of the profile record `profil` under `mark`, extruded 2000
// along its axis, standing a metre beside the model's `n` beams before it.
void add_beam(Model& m, int steel, int& n, const std::string& mark, const std::string& profil, const char* tail = "") {
    const int beam =
        m.element("IFCBEAM", "beam-" + mark, "'BEAM'",
                  m.body({m.extrusion(m.add(profil), 2000, {0, 0, 1}, m.axes({0, 0, 0}, {1, 0, 0}, {0, 1, 0}))}),
                  "'" + mark + "'", m.local({0, 1000.0 * n++, 0}), tail);
    m.material({beam}, steel);
}

// The profile record of a data row: "I", "U" or "L" of the row's figures,
// under the name `meno` (an IFC string or $).
std::string row_profile(const profiles::testing::Udaj& u, std::string_view def, const std::string& meno) {
    const std::string r = Model::num(u.r1.value_or(0));
    if (def == "I")
        return "IFCISHAPEPROFILEDEF(.AREA.," + meno + ",$," + Model::num(u.b) + "," + Model::num(u.h) + "," +
               Model::num(u.tw) + "," + Model::num(u.tf) + "," + r + ")";
    if (def == "U")
        return "IFCUSHAPEPROFILEDEF(.AREA.," + meno + ",$," + Model::num(u.h) + "," + Model::num(u.b) + "," +
               Model::num(u.tw) + "," + Model::num(u.tf) + "," + r + ",$,$,$)";
    return "IFCLSHAPEPROFILEDEF(.AREA.," + meno + ",$," + Model::num(u.h) + "," + Model::num(u.b) + "," +
           Model::num(u.tw) + "," + r + ",$,$,$,$)";
}

TEST(IfcEndToEnd, SyntheticSteelModelWithStepAssemblyAndTwoWorkers) {
    QTemporaryDir dir;
    const QString model = write_model(dir, "hala.ifc", steel_model());
    const QString out = dir.filePath("out");
    const QDir o(out);
    const base::child::Result r = run_program({model, "-o", out, "--step", "--zostava", "--jobs", "2"});
    ASSERT_EQ(r.outcome, base::child::Outcome::Exited) << r.stderr_tail;
    EXPECT_EQ(r.exit_code, 1) << r.stderr_tail;  // the bent member is refused

    // Standard output: the two STEP counts and the summary head, nothing of the kernel.
    const QStringList said = QString::fromStdString(r.output).split('\n');
    ASSERT_GE(said.size(), 7);
    EXPECT_EQ(said[0], "step parts: 6");
    EXPECT_EQ(said[1], "zostava.stp: 7 instances");
    EXPECT_EQ(said[2], "IFC " + model + "  (unknown, IFC2X3, 7 parts, 8 fasteners)");
    EXPECT_TRUE(said[3].startsWith("6 marks, 7 instances, 0 accessories skipped, "));
    EXPECT_EQ(said[4], "status: OK 3, REJECT 1, SUSPECT 1, WARN 1");
    EXPECT_EQ(said[5], "self-check vs IFC solid: LIMIT 1, PASS 4");
    EXPECT_EQ(said[6], "types: - 1, B 2, I 2, RO 1");

    // report.csv: one row per mark, sorted by name.
    const Csv csv = read_csv(o.filePath("report.csv"));
    ASSERT_EQ(csv.head.size(), 31);
    QStringList names;
    for (const QStringList& row : csv.rows) names << row.value(csv.head.indexOf("name"));
    ASSERT_EQ(names, (QStringList{"B1", "B2", "M1", "P1", "P2", "T1"}));
    const struct {
        const char* name;
        const char* status;
        const char* check;
        const char* type;
        const char* qty;
        const char* n_ik;
        const char* n_bo;
        const char* n_bolt_holes;
        const char* limit;
        const char* frame;
        const char* note;  // a note the row must carry
    } want[] = {
        {"B1", "OK", "PASS", "I", "1", "1", "0", "0", "", "nc1", "NOTE: the profile has a symmetry group"},
        // Its own solid passes, but the model cuts an opening the part lacks.
        {"B2", "SUSPECT", "PASS", "I", "1", "0", "0", "0", "", "nc1",
         "WARN: opening open-2 of the part could not be cut"},
        {"M1", "REJECT", "", "", "1", "0", "0", "0", "BENT", "ifc-local", ""},
        {"P1", "OK", "PASS", "B", "2", "0", "4", "4", "", "nc1",
         "NOTE: 4 bolt hole(s) cut from the fastener axes (d 22); bolts of 1 instance(s) of the mark were merged"},
        {"P2", "OK", "PASS", "B", "1", "0", "0", "0", "", "nc1", "LIMIT: 1 blind pocket(s) in the plate"},
        {"T1", "WARN", "LIMIT", "RO", "1", "0", "0", "0", "", "nc1",
         "NOTE: faceted surface model of 34 faces sewn into 1 solid(s)"},
    };
    for (const auto& w : want) {
        SCOPED_TRACE(w.name);
        EXPECT_EQ(csv.at(w.name, "status"), w.status);
        EXPECT_EQ(csv.at(w.name, "check"), w.check);
        EXPECT_EQ(csv.at(w.name, "type"), w.type);
        EXPECT_EQ(csv.at(w.name, "qty"), w.qty);
        EXPECT_EQ(csv.at(w.name, "n_ik"), w.n_ik);
        EXPECT_EQ(csv.at(w.name, "n_bo"), w.n_bo);
        EXPECT_EQ(csv.at(w.name, "n_bolt_holes"), w.n_bolt_holes);
        EXPECT_EQ(csv.at(w.name, "limit"), w.limit);
        EXPECT_EQ(csv.at(w.name, "frame"), w.frame);
        EXPECT_EQ(csv.at(w.name, "material"), "S355J2");
        EXPECT_TRUE(csv.at(w.name, "warnings").contains(w.note)) << csv.at(w.name, "warnings").toStdString();
        const QString nc1 = csv.at(w.name, "nc1");
        if (QString(w.status) == "REJECT") {
            EXPECT_TRUE(nc1.isEmpty());
        } else if (QString(w.status) == "SUSPECT") {
            EXPECT_EQ(nc1, o.filePath(QString("suspect/") + w.name + ".nc1"));
            EXPECT_TRUE(QFileInfo::exists(nc1));
        } else {
            EXPECT_EQ(nc1, o.filePath(QString("nc1/") + w.name + ".nc1"));
            EXPECT_TRUE(QFileInfo::exists(nc1));
        }
    }
    EXPECT_TRUE(csv.at("M1", "error").startsWith("bent / curved member: developed length 6000 mm"));
    EXPECT_EQ(o.entryList({"*.nc1"}, QDir::Files).size() + QDir(o.filePath("nc1")).entryList(QDir::Files).size(), 4);
    EXPECT_EQ(QDir(o.filePath("suspect")).entryList(QDir::Files), QStringList{"B2.nc1"});
    EXPECT_TRUE(csv.at("B2", "warnings")
                    .contains("CHECK: the written part lacks what the model cuts from it (1 "
                              "opening(s) or hole(s) named above)"));

    // NC1 headers carry the model's data; the catalogue completes the HEA 200.
    const QStringList b1 = nc1_lines(o.filePath("nc1/B1.nc1"));
    ASSERT_GE(b1.size(), 17);
    EXPECT_EQ(b1.mid(2, 8), (QStringList{"  hala", "  hala.ifc", "  B1", "  B1", "  S355J2", "  1", "  HEA200", "  I"}));
    EXPECT_EQ(b1[15], "      18.00");
    EXPECT_EQ(b1[16], "     42.300");
    const QStringList p1 = nc1_lines(o.filePath("nc1/P1.nc1"));
    ASSERT_GE(p1.size(), 17);
    EXPECT_EQ(p1[7], "  2");
    EXPECT_EQ(p1[8], "  PL10*200");
    int n_slots = 0, n_holes = 0;
    for (qsizetype i = p1.indexOf("BO") + 1; i > 0 && i < p1.size() && p1[i].startsWith("  "); ++i) {
        ++n_holes;
        n_slots += p1[i].contains("l     20.00") ? 1 : 0;
    }
    EXPECT_EQ(n_holes, 4);
    EXPECT_EQ(n_slots, 1);  // the slotted bolt

    // placements.json: the rows in report order, every instance placed.
    const base::Json pl = base::parse_json(slurp(o.filePath("placements.json")).toStdString());
    ASSERT_EQ(pl.size(), 6u);
    EXPECT_EQ(pl[2]["mark"], "M1");
    EXPECT_EQ(pl[2]["frame"], "ifc-local");
    EXPECT_EQ(pl[2]["instances"][0]["world"][1][3].get<double>(), 6000.0);
    ASSERT_EQ(pl[3]["instances"].size(), 2u);
    EXPECT_EQ(pl[3]["instances"][1]["guid"], "plate-2");
    // The turned copy: the output frame's x runs along world y there.
    EXPECT_NEAR(pl[3]["instances"][1]["world"][1][0].get<double>(), 1.0, 1e-9);

    // Per-part STEP files and the assembly; the shapes kept for them are gone.
    EXPECT_FALSE(o.exists("_work"));
    for (const QString& n : names) {
        const QByteArray step = slurp(o.filePath("step/" + n + ".stp"));
        EXPECT_TRUE(step.startsWith("ISO-10303-21;")) << n.toStdString();
        EXPECT_TRUE(step.contains(("'" + n + "'").toLatin1())) << n.toStdString();
    }
    const QByteArray zostava = slurp(o.filePath("zostava.stp"));
    EXPECT_EQ(zostava.count("NEXT_ASSEMBLY_USAGE_OCCURRENCE"), 7);
    EXPECT_TRUE(zostava.contains("'hala'"));

    // SUMMARY.txt: the head as printed, then the rows that need a look.
    const QStringList sum = QString::fromUtf8(slurp(o.filePath("SUMMARY.txt"))).split('\n');
    ASSERT_EQ(sum.size(), 10);
    EXPECT_EQ(sum.mid(0, 6), said.mid(2, 6));
    EXPECT_TRUE(sum[6].startsWith("SUSPECT  PASS  B2 ")) << sum[6].toStdString();
    EXPECT_TRUE(
        sum[7].startsWith("REJECT         M1                       qty   1 Member  SQ60                   bent"));
    EXPECT_TRUE(
        sum[8].startsWith("WARN     LIMIT T1                       qty   1 Member  TUBE100*5              WARN: "));
}

// Every product of the assembly carries its part's mark, however the
// part's body is modelled: a plain extrusion, a mapped item placed by no
// turn, and mapped items turned by their operator, with an opening and
// without one. Read back, each solid stands where the model puts it (the
// boxes worked out from the model's placements).
TEST(IfcEndToEnd, EveryProductOfTheAssemblyIsNamedByItsMark) {
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    const int ipe = m.add("IFCISHAPEPROFILEDEF(.AREA.,'IPE200',$,100.,200.,5.6,8.5,12.)");
    // The operator that takes the profile's x to world y, its y to world z
    // and the extrusion to world x, 700 up.
    auto turned = [&](int item) {
        const int rep = m.add("IFCSHAPEREPRESENTATION($,'Body','SweptSolid'," + Model::refs({item}) + ")");
        const int map = m.add("IFCREPRESENTATIONMAP(" + Model::ref(m.axes({0, 0, 0})) + "," + Model::ref(rep) + ")");
        const int op = m.add("IFCCARTESIANTRANSFORMATIONOPERATOR3D(" + Model::ref(m.direction({0, 1, 0})) + "," +
                             Model::ref(m.direction({0, 0, 1})) + "," + Model::ref(m.point({0, 0, 700})) + ",1.," +
                             Model::ref(m.direction({1, 0, 0})) + ")");
        return m.add("IFCMAPPEDITEM(" + Model::ref(map) + "," + Model::ref(op) + ")");
    };
    using Box = std::array<long, 6>;  // x0, y0, z0, x1, y1, z1 in mm
    std::vector<Box> want;
    const struct {
        const char* mark;
        bool mapped, turn, opening;
    } parts[] = {
        {"PE", false, false, false},
        {"MI", true, false, false},
        {"MO", true, true, false},
        {"MH", true, true, true},
    };
    for (size_t k = 0; k < std::size(parts); ++k) {
        const auto& p = parts[k];
        const double y = 1000.0 * static_cast<double>(k);
        const int ext = m.extrusion(ipe, 2200);
        const int item = !p.mapped ? ext : p.turn ? turned(ext) : m.mapped({ext});
        const int beam = m.element("IFCBEAM", std::string("beam-") + p.mark, "'BEAM'",
                                   m.body({item}, p.mapped ? "MappedRepresentation" : "SweptSolid"),
                                   std::string("'") + p.mark + "'", m.local({0, y, 0}));
        m.material({beam}, steel);
        if (p.opening) {
            // Across the web (the plane y of the beam's middle), 1000 along it.
            const int cyl = m.extrusion(m.circle(11), 40, {0, 0, 1}, m.axes({1000, y - 20, 700}, {0, 1, 0}, {1, 0, 0}));
            const int o = m.element("IFCOPENINGELEMENT", std::string("open-") + p.mark, "$", m.body({cyl}), "$",
                                    m.local({0, 0, 0}));
            m.add("IFCRELVOIDSELEMENT('rv-" + std::string(p.mark) + "',$,$,$," + Model::ref(beam) + "," +
                  Model::ref(o) + ")");
        }
        const long yl = std::lround(y);
        want.push_back(p.turn ? Box{0, yl - 50, 600, 2200, yl + 50, 800} : Box{-50, yl - 100, 0, 50, yl + 100, 2200});
    }
    QTemporaryDir dir;
    const QString model = write_model(dir, "rama.ifc", m.text());
    const QString out = dir.filePath("out");
    const base::child::Result r = run_program({model, "-o", out, "--zostava"});
    ASSERT_EQ(r.outcome, base::child::Outcome::Exited) << r.stderr_tail;
    EXPECT_EQ(r.exit_code, 0) << r.stderr_tail;
    const QString path = QDir(out).filePath("zostava.stp");
    const QString step = QString::fromLatin1(slurp(path));
    QStringList products;
    const QRegularExpression product(QStringLiteral("PRODUCT\\('([^']*)'"));
    for (auto it = product.globalMatch(step); it.hasNext();) products << it.next().captured(1);
    products.sort();
    EXPECT_EQ(products.join(u',').toStdString(), "MH,MI,MO,PE,rama");
    STEPControl_Reader reader;
    ASSERT_EQ(reader.ReadFile(path.toLocal8Bit().constData()), IFSelect_RetDone);
    reader.TransferRoots();
    std::vector<Box> got;
    for (TopExp_Explorer ex(reader.OneShape(), TopAbs_SOLID); ex.More(); ex.Next()) {
        Bnd_Box bb;
        BRepBndLib::AddOptimal(ex.Current(), bb, false, false);
        double c[6];
        bb.Get(c[0], c[1], c[2], c[3], c[4], c[5]);
        Box b;
        for (size_t i = 0; i < 6; ++i) b[i] = std::lround(c[i]);
        got.push_back(b);
    }
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want);
}

// With IFC2NC1_UNION=1 the bolts of both plates count, the turned copy is
// registered onto the first, and the holes stay four.
TEST(IfcEndToEnd, UnionOfBoltsOverTurnedInstances) {
    QTemporaryDir dir;
    const QString model = write_model(dir, "hala.ifc", steel_model());
    const QString out = dir.filePath("out");
    qputenv("IFC2NC1_UNION", "1");
    const base::child::Result r = run_program({model, "-o", out, "--only", "p1"});
    qunsetenv("IFC2NC1_UNION");
    EXPECT_EQ(r.exit_code, 0) << r.stderr_tail;
    const Csv csv = read_csv(QDir(out).filePath("report.csv"));
    ASSERT_EQ(csv.rows.size(), 1u);
    EXPECT_EQ(csv.at("P1", "status"), "OK");
    EXPECT_EQ(csv.at("P1", "n_bolt_holes"), "4");
    const QString notes = csv.at("P1", "warnings");
    EXPECT_TRUE(notes.contains("bolts of 2 instance(s) of the mark were merged")) << notes.toStdString();
    EXPECT_TRUE(notes.contains("NOTE: 1 of 2 instances are modelled in another local frame")) << notes.toStdString();
}

// A model whose length unit cannot be read (a prefix no unit has, a record
// of a value more, which the row names): solids, shanks and placements
// share one fallback, so the bolts still hit the plate.
TEST(IfcEndToEnd, MalformedUnitKeepsBoltsOnThePlate) {
    for (const auto& [unit, why] : {std::pair<const char*, const char*>{"bad", ""},
                                    {"five", " (#3=IfcSIUnit holds 5 values where its class has 4)"}}) {
        SCOPED_TRACE(unit);
        Model m("IFC2X3", unit);
        const int p = m.element("IFCPLATE", "plate-1", "'PLATE'",
                                m.body({m.extrusion(m.rect(500, 200, "'PL10*200'"), 10)}), "'P9'", m.local({0, 0, 0}));
        (void)p;
        steelmodel::bolts(m, "bolt", {0, 0, 0}, {1, 0, 0}, false);
        QTemporaryDir dir;
        const QString model = write_model(dir, "unit.ifc", m.text());
        const base::child::Result r = run_program({model, "-o", dir.filePath("out"), "--no-check"});
        const Csv csv = read_csv(QDir(dir.filePath("out")).filePath("report.csv"));
        ASSERT_EQ(csv.rows.size(), 1u) << r.stderr_tail;
        EXPECT_EQ(csv.at("P9", "n_bolt_holes"), "4");
        EXPECT_EQ(csv.at("P9", "n_bo"), "4");
        // Its lengths rest on a guess: the part is not complete.
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(csv.at("P9", "status"), "SUSPECT");
        EXPECT_TRUE(
            csv.at("P9", "warnings")
                .contains(QStringLiteral("CHECK: the file declares no length unit that can be read%1: its lengths "
                                         "were taken as millimetres, which makes the part 500 x 200 x 10 mm")
                              .arg(why)))
            << csv.at("P9", "warnings").toStdString();
    }
}

// An I 200 x 100 x 5.6 x 8.5 whose profile states no root radius (an IPE 200
// modelled sharp) under a name the catalogue does not hold: once written as
// ISLB(P)200 with tf 8.0 and r 9.5 though the profile states 8.5. It keeps
// the row whose dimensions it has, with its own flanges, radius and weight,
// and its rebuild lies on the IFC solid.
TEST(IfcEndToEnd, ASharpSectionKeepsItsFlanges) {
    Model m;
    const int prof = m.add("IFCISHAPEPROFILEDEF(.AREA.,'I200x100',$,100.,200.,5.6,8.5,$)");
    const int beam =
        m.element("IFCBEAM", "beam-1", "'BEAM'",
                  m.body({m.extrusion(prof, 2000, {0, 0, 1}, m.axes({0, 0, 0}, {1, 0, 0}, {0, 1, 0}))}), "'B1'");
    m.material({beam}, m.add("IFCMATERIAL('S355J2')"));
    QTemporaryDir dir;
    const QString model = write_model(dir, "sharp.ifc", m.text());
    const base::child::Result r = run_program({model, "-o", dir.filePath("out")});
    EXPECT_EQ(r.exit_code, 0) << r.stderr_tail;
    const Csv csv = read_csv(QDir(dir.filePath("out")).filePath("report.csv"));
    EXPECT_EQ(csv.at("B1", "status"), "OK") << csv.at("B1", "warnings").toStdString();
    EXPECT_EQ(csv.at("B1", "check"), "PASS");
    const QStringList nc1 = nc1_lines(QDir(dir.filePath("out")).filePath("nc1/B1.nc1"));
    ASSERT_GE(nc1.size(), 17);
    // Name, length, height, width, tf, tw, r and kg/m (2 x 100 x 8.5 + 183 x 5.6 mm2 of steel).
    EXPECT_EQ(nc1[8].trimmed(), "IPE200");
    EXPECT_EQ(nc1.mid(10, 7), (QStringList{"    2000.00", "     200.00", "     100.00", "       8.50", "       5.60",
                                           "       0.00", "     21.390"}));
}

// Sections whose flanges do not slope never take a row of a sloped series:
// a sharp 200 x 100 x 5.7 x 10.4 (ISMB 200's height, width and web) was
// written as ISMB 200 with the catalogue's tf 10.0 and r 11, a 200 x 100 x
// 5.4 x 7.6 as ISLB 200 with tf 7.3, and without the check 200 x 90 x 7.5 x
// 10.5 as IPN 200 with tf 11.3 and a U 200 x 75 x 8.5 x 10.5 as UPN 200:
// each keeps its own figures. An IPN 200 and a UPN 200 whose flanges slope
// (IFC4's FlangeSlope, 14 % and 8 %) keep their rows, and the model's solid
// and the NC1's are one section, the rows' by hand: flange thickness b/4
// from the toe of an I, b/2 of a channel (the model's solid was 1.3 % heavier
// with its thickness half-way along the outstand), the web, the outstands at
// their mean thickness, and the radii at corners of 90 degrees and the
// slope's: IPN 200 3343.35 mm2 (its table 33.4 cm2), UPN 200 3218.49 (32.2).
TEST(IfcEndToEnd, ParallelFlangesNeverTakeASlopedRow) {
    struct Case {
        const char* mark;
        std::string profile;  // the profile record
        bool ifc4;
        bool check;
        const char* name;  // the NC1 profile name
        double tf, tw;
        double area = 0;  // mm2 by hand; 0: not held
    };
    const double ipn = std::atan(0.14), upn = std::atan(0.08);
    const std::vector<Case> cases = {
        {"ISMB", "IFCISHAPEPROFILEDEF(.AREA.,$,$,100.,200.,5.7,10.4,$)", false, true, "I200*100*5.7*10.4", 10.4, 5.7},
        {"ISLB", "IFCISHAPEPROFILEDEF(.AREA.,$,$,100.,200.,5.4,7.6,$)", false, true, "I200*100*5.4*7.6", 7.6, 5.4},
        {"IPN", "IFCISHAPEPROFILEDEF(.AREA.,$,$,90.,200.,7.5,10.5,$)", false, false, "I200*90*7.5*10.5", 10.5, 7.5},
        {"UPN", "IFCUSHAPEPROFILEDEF(.AREA.,$,$,200.,75.,8.5,10.5,$,$,$,$)", false, false, "U200*75*8.5*10.5", 10.5,
         8.5},
        {"IPN-SLOPED", "IFCISHAPEPROFILEDEF(.AREA.,$,$,90.,200.,7.5,11.3,7.5,4.5," + Model::num(ipn) + ")", true, true,
         "IPN200", 11.3, 7.5, 3343.35},
        {"UPN-SLOPED", "IFCUSHAPEPROFILEDEF(.AREA.,$,$,200.,75.,8.5,11.5,11.5,6.," + Model::num(upn) + ")", true, true,
         "UPN200", 11.5, 8.5, 3218.49},
    };
    QTemporaryDir dir;
    for (const bool ifc4 : {false, true})
        for (const bool check : {true, false}) {
            Model m(ifc4 ? "IFC4" : "IFC2X3");
            const int steel = m.add(ifc4 ? "IFCMATERIAL('S355J2',$,$)" : "IFCMATERIAL('S355J2')");
            int n = 0;
            for (const Case& c : cases) {
                if (c.ifc4 != ifc4 || c.check != check) continue;
                add_beam(m, steel, n, c.mark, c.profile, ifc4 ? ",$" : "");
            }
            if (n == 0) continue;
            const QString name = QStringLiteral("%1_%2").arg(ifc4 ? "ifc4" : "ifc2x3", check ? "check" : "no_check");
            const QString model = write_model(dir, (name + ".ifc").toStdString().c_str(), m.text());
            QStringList args{model, "-o", dir.filePath(name)};
            if (!check) args << "--no-check";
            const base::child::Result r = run_program(args);
            const Csv csv = read_csv(QDir(dir.filePath(name)).filePath("report.csv"));
            for (const Case& c : cases) {
                if (c.ifc4 != ifc4 || c.check != check) continue;
                SCOPED_TRACE(c.mark);
                EXPECT_NE(csv.at(c.mark, "status"), "ERROR") << csv.at(c.mark, "error").toStdString();
                const QStringList nc1 = nc1_lines(csv.at(c.mark, "nc1"));
                ASSERT_GE(nc1.size(), 17) << r.stderr_tail;
                EXPECT_EQ(nc1[8].trimmed(), c.name) << csv.at(c.mark, "warnings").toStdString();
                EXPECT_NEAR(nc1[13].toDouble(), c.tf, 0.005);
                EXPECT_NEAR(nc1[14].toDouble(), c.tw, 0.005);
                if (c.area > 0) {
                    EXPECT_EQ(csv.at(c.mark, "check"), "PASS") << csv.at(c.mark, "warnings").toStdString();
                    EXPECT_NEAR(csv.at(c.mark, "v_ifc").toDouble(), c.area * 2000, 0.0001 * c.area * 2000);
                    EXPECT_NEAR(csv.at(c.mark, "v_nc1").toDouble(), c.area * 2000, 0.001 * c.area * 2000);
                }
            }
        }
}

// A section the model names by a row its figures are not, or by a row of a
// series whose flanges slope while its own are parallel, keeps its own name
// and figures, with a WARN naming both: an ISMB 300 of parallel flanges was
// written as ISMB300 with the row's 46.02 kg/m, an IPE200 with a web of 7.0
// had only "not in the catalog", and an HEB200 over HE 200 A's figures was
// HEA200 with no word. Weights by hand from the profile (2 b tf + (h - 2 tf)
// tw + (4 - pi) r² at 7850 kg/m³), HE 200 A's 42.3 from the section data.
TEST(IfcEndToEnd, ASectionNamedOtherwiseThanItsFiguresKeepsThemWithAWarning) {
    const auto own = [](double h, double b, double tw, double tf, double r) {
        return (2 * b * tf + (h - 2 * tf) * tw + (4 - M_PI) * r * r) * 7.85e-3;
    };
    const struct Case {
        const char* mark;
        std::string profile;
        const char* name;  // the NC1 profile name
        double kgm;
        const char* warned;
    } cases[] = {
        {"ISMB", "IFCISHAPEPROFILEDEF(.AREA.,'ISMB300',$,140.,300.,7.7,13.1,14.)", "I300*140*7.7*13.1",
         own(300, 140, 7.7, 13.1, 14),
         "WARN: the model names the section ISMB300, whose flanges slope, but the solid's flanges are parallel"},
        {"IPE", "IFCISHAPEPROFILEDEF(.AREA.,'IPE200',$,100.,200.,7.,8.5,12.)", "I200*100*7*8.5",
         own(200, 100, 7, 8.5, 12),
         "WARN: the model names the section IPE200, but its own has tw 7 (the catalogue's 5.6)"},
        {"HEB", "IFCISHAPEPROFILEDEF(.AREA.,'HEB200',$,200.,190.,6.5,10.,18.)", "HEA200", 42.3,
         "WARN: the model names the section HEB200, but its own has h 190 (the catalogue's 200), tw 6.5 (the "
         "catalogue's 9), tf 10 (the catalogue's 15): the NC1 keeps the model's figures under HEA200"},
    };
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    int n = 0;
    for (const Case& c : cases) {
        add_beam(m, steel, n, c.mark, c.profile);
    }
    QTemporaryDir dir;
    const QString model = write_model(dir, "named.ifc", m.text());
    const base::child::Result r = run_program({model, "-o", dir.filePath("out")});
    EXPECT_EQ(r.exit_code, 0) << r.stderr_tail;
    const Csv csv = read_csv(QDir(dir.filePath("out")).filePath("report.csv"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        EXPECT_EQ(csv.at(c.mark, "status"), "WARN") << csv.at(c.mark, "warnings").toStdString();
        EXPECT_EQ(csv.at(c.mark, "check"), "PASS");
        EXPECT_TRUE(csv.at(c.mark, "warnings").contains(c.warned)) << csv.at(c.mark, "warnings").toStdString();
        const QStringList nc1 = nc1_lines(csv.at(c.mark, "nc1"));
        ASSERT_GE(nc1.size(), 17) << r.stderr_tail;
        EXPECT_EQ(nc1[8].trimmed(), c.name);
        EXPECT_NEAR(nc1[16].toDouble(), c.kgm, 0.01);
    }
}

// A profile of a world table's row (American, British, Indian), named or
// not, is written as that row with the row's weight: W8X31 and PFC200x90x30
// were written under their own figures ("I203*203*7.24*11"), the IS angle
// ISA 100x100x10 of root radius 8.5 as EN's L100x100x10 of 12, HP10X42 and
// HP8X36 (whose figures give more than the area they publish, their radius
// derived) as "I246*257*10.5*10.7" of 63.87 kg/m with "not in the catalog".
// Figures and answers are the shared data's rows.
TEST(IfcEndToEnd, AProfileOfAWorldTablesRowIsThatRow) {
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    const struct Case {
        const char* mark;
        const char* subor;
        const char* riadok;
        const char* def;  // the profile record's kind
        bool named;       // the profile names the row
    } cases[] = {
        {"W8", "us_w.csv", "W8X31", "I", false},
        {"W8N", "us_w.csv", "W8X31", "I", true},
        {"UC", "uk_uc.csv", "UC203x203x46", "I", false},
        {"PFC", "uk_pfc.csv", "PFC200x90x30", "U", false},
        {"ISA", "is_isa.csv", "ISA100x100x10", "L", false},
        {"ISAN", "is_isa.csv", "ISA100x100x10", "L", true},
        {"HP10", "us_hp.csv", "HP10X42", "I", false},
        {"HP10N", "us_hp.csv", "HP10X42", "I", true},
        {"HP8", "us_hp.csv", "HP8X36", "I", false},
        {"HP8N", "us_hp.csv", "HP8X36", "I", true},
    };
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    int n = 0;
    std::vector<profiles::testing::Udaj> udaje;
    for (const Case& c : cases) {
        const std::optional<profiles::testing::Udaj> u = profiles::testing::udaj(c.subor, c.riadok);
        ASSERT_TRUE(u && u->kg_m) << c.riadok;
        udaje.push_back(*u);
        const std::string def = row_profile(*u, c.def, c.named ? std::string("'") + c.riadok + "'" : "$");
        add_beam(m, steel, n, c.mark, def);
    }
    QTemporaryDir dir;
    const QString model = write_model(dir, "world.ifc", m.text());
    const base::child::Result r = run_program({model, "-o", dir.filePath("out")});
    EXPECT_EQ(r.exit_code, 0) << r.stderr_tail;
    const Csv csv = read_csv(QDir(dir.filePath("out")).filePath("report.csv"));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.mark);
        EXPECT_EQ(csv.at(c.mark, "check"), "PASS") << csv.at(c.mark, "warnings").toStdString();
        const QStringList nc1 = nc1_lines(csv.at(c.mark, "nc1"));
        ASSERT_GE(nc1.size(), 17) << r.stderr_tail;
        EXPECT_EQ(nc1[8].trimmed(), c.riadok) << csv.at(c.mark, "warnings").toStdString();
        EXPECT_NEAR(nc1[16].toDouble(), *udaje[i].kg_m, 0.006);
        if (udaje[i].r1) EXPECT_NEAR(nc1[15].toDouble(), *udaje[i].r1, 0.006);
        EXPECT_FALSE(csv.at(c.mark, "warnings").contains("not in the catalog"))
            << csv.at(c.mark, "warnings").toStdString();
    }
}

// A model naming M12X11.8 over the row's own figures and radius (r1 8.6, the
// data's kdes - tf): an NC1 header of that name is built to the table's
// area (22.4 cm²), which the solid of the figures (22.77 cm² by hand) is
// not, so the name would rebuild another solid (the self-check called it
// SUSPECT): the NC1 keeps the model's figures, and a note says why.
TEST(IfcEndToEnd, ARowBuiltToItsAreaKeepsTheModelsFiguresUnderANote) {
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    const std::optional<profiles::testing::Udaj> u = profiles::testing::udaj("us_m.csv", "M12X11.8");
    ASSERT_TRUE(u && u->r1);
    const double area = 2 * u->b * u->tf + (u->h - 2 * u->tf) * u->tw + (4 - M_PI) * *u->r1 * *u->r1;
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    int n = 0;
    add_beam(m, steel, n, "M12", row_profile(*u, "I", "'M12X11.8'"));
    QTemporaryDir dir;
    const QString model = write_model(dir, "m12.ifc", m.text());
    const base::child::Result r = run_program({model, "-o", dir.filePath("out")});
    EXPECT_EQ(r.exit_code, 0) << r.stderr_tail;
    const Csv csv = read_csv(QDir(dir.filePath("out")).filePath("report.csv"));
    const QString warnings = csv.at("M12", "warnings");
    EXPECT_EQ(csv.at("M12", "status"), "OK") << warnings.toStdString();
    EXPECT_EQ(csv.at("M12", "check"), "PASS") << warnings.toStdString();
    EXPECT_TRUE(
        warnings.contains("NOTE: the model names the section M12X11.8, whose row an NC1 header of that name "
                          "builds to the table's area"))
        << warnings.toStdString();
    const QStringList nc1 = nc1_lines(csv.at("M12", "nc1"));
    ASSERT_GE(nc1.size(), 17) << r.stderr_tail;
    EXPECT_EQ(nc1[8].trimmed(), "I305*78*4.5*5.72");
    EXPECT_NEAR(nc1[16].toDouble(), area * 7.85e-3, 0.002);
}

// A profile of parallel flanges with the figures of a row whose flanges
// slope is no such row, in every table that holds one (AISC S, C and MC,
// GB/T 706 I and channels, EN IPN and UPN, IS 808): named by the row, it
// keeps its own figures with a WARN naming the section; unnamed, it is not
// written as the row. The AISC and GB names passed as OK under a fitted name
// with "not in the catalog" while ISMB, UPN and IPN had the WARN. Figures are
// the shared data's rows.
TEST(IfcEndToEnd, ParallelFlangesOfASlopedRowsFiguresAreNoneOfItsRows) {
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    const struct Case {
        const char* subor;
        const char* riadok;
        const char* def;
    } cases[] = {
        {"us_s.csv", "S8X23", "I"},
        {"us_c.csv", "C9X15", "U"},
        {"us_mc.csv", "MC8X18.7", "U"},
        {"gb_i.csv", "I28b", "I"},
        {"gb_c.csv", "[25c", "U"},
        {"en10365_ipn.csv", "IPN 240", "I"},
        {"channels_upn_upe_uap.csv", "UPN 180", "U"},
        {"is808.csv", "ISMB 300", "I"},
    };
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    int n = 0;
    std::vector<profiles::testing::Udaj> udaje;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::optional<profiles::testing::Udaj> u = profiles::testing::udaj(c.subor, c.riadok);
        ASSERT_TRUE(u) << c.riadok;
        udaje.push_back(*u);
        add_beam(m, steel, n, ("N" + std::to_string(i)).c_str(),
                 row_profile(*u, c.def, std::string("'") + c.riadok + "'"));
        add_beam(m, steel, n, ("U" + std::to_string(i)).c_str(), row_profile(*u, c.def, "$"));
    }
    QTemporaryDir dir;
    const QString model = write_model(dir, "sloped.ifc", m.text());
    const base::child::Result r = run_program({model, "-o", dir.filePath("out")});
    const Csv csv = read_csv(QDir(dir.filePath("out")).filePath("report.csv"));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.riadok);
        const QString named = QStringLiteral("N%1").arg(i), unnamed = QStringLiteral("U%1").arg(i);
        const QString warnings = csv.at(named, "warnings");
        EXPECT_EQ(csv.at(named, "status"), "WARN") << warnings.toStdString();
        EXPECT_TRUE(warnings.contains(QStringLiteral("WARN: the model names the section %1, whose flanges slope, but "
                                                     "the solid's flanges are parallel")
                                          .arg(QString::fromUtf8(c.riadok))))
            << warnings.toStdString();
        const std::string row = profiles::core::kluc(QString::fromUtf8(c.riadok)).toStdString();
        for (const QString& mark : {named, unnamed}) {
            const QStringList nc1 = nc1_lines(csv.at(mark, "nc1"));
            ASSERT_GE(nc1.size(), 17) << r.stderr_tail;
            EXPECT_NE(profiles::core::kluc(nc1[8].trimmed()).toStdString(), row) << mark.toStdString();
            // The model's own figures.
            EXPECT_NEAR(nc1[11].toDouble(), udaje[i].h, 0.006) << mark.toStdString();
            EXPECT_NEAR(nc1[13].toDouble(), udaje[i].tf, 0.006) << mark.toStdString();
            EXPECT_NEAR(nc1[14].toDouble(), udaje[i].tw, 0.006) << mark.toStdString();
        }
    }
}

// A tee whose toes the model rounds (the flange's tips and the web's end,
// IfcTShapeProfileDef's edge radii) is rebuilt with them: the self-check
// held a square-toed rebuild against the rounded solid (+1.35 %) and called
// a sound T 50 SUSPECT. Volumes by hand: b·tf + (h − tf)·tw, the two roots
// add (1 − π/4)·r² each, the four rounded toes take (1 − π/4)·q² each.
TEST(IfcEndToEnd, ATeeWithRoundedToesIsRebuiltWithThem) {
    const double k = 1 - std::numbers::pi / 4;
    const struct Case {
        const char* mark;
        const char* profile;
        double area;  // mm², by hand
    } cases[] = {
        {"T50", "IFCTSHAPEPROFILEDEF(.AREA.,'T50',$,50.,50.,6.,6.,6.,3.,3.,$,$,$)",
         50 * 6 + 44 * 6 + 2 * k * 36 - 4 * k * 9},
        {"T80", "IFCTSHAPEPROFILEDEF(.AREA.,$,$,80.,80.,9.,9.,9.,4.5,4.5,$,$,$)",
         80 * 9 + 71 * 9 + 2 * k * 81 - 4 * k * 4.5 * 4.5},
        {"TSQ", "IFCTSHAPEPROFILEDEF(.AREA.,$,$,50.,50.,6.,6.,6.,$,$,$,$,$)", 50 * 6 + 44 * 6 + 2 * k * 36},
    };
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    int n = 0;
    for (const Case& c : cases) {
        add_beam(m, steel, n, c.mark, c.profile);
    }
    QTemporaryDir dir;
    const QString model = write_model(dir, "tees.ifc", m.text());
    const base::child::Result r = run_program({model, "-o", dir.filePath("out")});
    EXPECT_EQ(r.exit_code, 0) << r.stderr_tail;
    const Csv csv = read_csv(QDir(dir.filePath("out")).filePath("report.csv"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        const std::string warnings = csv.at(c.mark, "warnings").toStdString();
        EXPECT_EQ(csv.at(c.mark, "status"), "OK") << warnings;
        EXPECT_EQ(csv.at(c.mark, "check"), "PASS") << warnings;
        EXPECT_EQ(csv.at(c.mark, "type"), "T") << warnings;
        const double hand = c.area * 2000;
        EXPECT_NEAR(csv.at(c.mark, "v_ifc").toDouble(), hand, 1e-5 * hand);
        EXPECT_NEAR(csv.at(c.mark, "v_nc1").toDouble(), hand, 1e-5 * hand) << warnings;
    }
}

// Heavy tees (WT7X365, WT7X436.5: a stem as thick as a plate, a flange face
// and a stem tip whose mean holds the volume between them) are tees of their
// figures, not plates thicker than wide.
TEST(IfcEndToEnd, AHeavyTeeIsATeeNotAPlate) {
    const double k = 1 - std::numbers::pi / 4;
    const struct Case {
        const char* mark;
        const char* profile;
        double h, b, tw, tf, r;
    } cases[] = {
        {"WT7A", "IFCTSHAPEPROFILEDEF(.AREA.,$,$,284.,455.,78.,125.,15.,$,$,$,$,$)", 284, 455, 78, 125, 15},
        {"WT7B", "IFCTSHAPEPROFILEDEF(.AREA.,$,$,300.,478.,100.,140.,15.,$,$,$,$,$)", 300, 478, 100, 140, 15},
    };
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    int n = 0;
    for (const Case& c : cases) add_beam(m, steel, n, c.mark, c.profile);
    QTemporaryDir dir;
    const QString model = write_model(dir, "heavy_tees.ifc", m.text());
    const base::child::Result r = run_program({model, "-o", dir.filePath("out")});
    EXPECT_EQ(r.exit_code, 0) << r.stderr_tail;
    const Csv csv = read_csv(QDir(dir.filePath("out")).filePath("report.csv"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        const std::string warnings = csv.at(c.mark, "warnings").toStdString();
        EXPECT_EQ(csv.at(c.mark, "status"), "OK") << warnings << csv.at(c.mark, "error").toStdString();
        EXPECT_EQ(csv.at(c.mark, "type"), "T") << warnings;
        const double hand = (c.b * c.tf + (c.h - c.tf) * c.tw + 2 * k * c.r * c.r) * 2000;
        EXPECT_NEAR(csv.at(c.mark, "v_nc1").toDouble(), hand, 1e-5 * hand) << warnings;
    }
}

// A round tube of 141.3 x 6.55 is a row of the AISC pipes (Pipe5SCH40) and
// a round HSS (HSS5.563X.258) alike: a model that names it HSS5.563X.258
// keeps that name (it was written Pipe5SCH40), one that names nothing takes
// the pipe's row, and its note says so.
TEST(IfcEndToEnd, ATubeKeepsTheNameTheModelGivesIt) {
    const struct Case {
        const char* mark;
        const char* name;  // the profile's name, "$" for none
        const char* written;
        const char* note;
    } cases[] = {
        {"HSS", "'HSS5.563X.258'", "HSS5.563X.258",
         "NOTE: the model's name HSS5.563X.258 kept: its figures are those of Pipe5SCH40 as well"},
        {"RO", "$", "Pipe5SCH40",
         "NOTE: named Pipe5SCH40, the row of the AISC pipes whose sides and nominal wall the solid has (141.3 × "
         "141.3 × 6.55)"},
    };
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    int n = 0;
    for (const Case& c : cases) {
        add_beam(m, steel, n, c.mark, std::string("IFCCIRCLEHOLLOWPROFILEDEF(.AREA.,") + c.name + ",$,70.65,6.55)");
    }
    QTemporaryDir dir;
    const QString model = write_model(dir, "tubes.ifc", m.text());
    const base::child::Result r = run_program({model, "-o", dir.filePath("out")});
    EXPECT_EQ(r.exit_code, 0) << r.stderr_tail;
    const Csv csv = read_csv(QDir(dir.filePath("out")).filePath("report.csv"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        const QString warnings = csv.at(c.mark, "warnings");
        EXPECT_EQ(csv.at(c.mark, "check"), "PASS") << warnings.toStdString();
        const QStringList nc1 = nc1_lines(csv.at(c.mark, "nc1"));
        ASSERT_GE(nc1.size(), 17) << r.stderr_tail;
        EXPECT_EQ(nc1[8].trimmed(), c.written);
        EXPECT_NEAR(nc1[11].toDouble(), 141.3, 0.005);
        EXPECT_NEAR(nc1[13].toDouble(), 6.55, 0.005);
        EXPECT_TRUE(warnings.contains(QString::fromUtf8(c.note))) << warnings.toStdString();
    }
}

// A name of a world table over the figures of another row of it (W8X31
// over W16X31's, UB305x165x40 over UB356x127x39's, PFC260x90x35 over
// PFC260x75x28's, 410UB59.7 over 200UC59.5's) is held against the named
// row as EN, IS and GB names are: the warning names the model's figure and
// the row's, and the header keeps the model's figures. They were written
// as the row of the figures without a word. Figures and answers are the
// shared data's rows.
TEST(IfcEndToEnd, AWorldTablesNameOverAnotherRowsFiguresIsWarned) {
    if (testsupport::data_dir().isEmpty()) GTEST_SKIP() << "section data not available";
    const struct Case {
        const char* mark;
        const char* subor;
        const char* named;    // the profile's name
        const char* figures;  // the row whose figures the profile states
        const char* def;
        char differs;  // the first figure that is not the named row's: 'h' or 'b'
    } cases[] = {
        {"W8", "us_w.csv", "W8X31", "W16X31", "I", 'h'},
        {"UB", "uk_ub.csv", "UB305x165x40", "UB356x127x39", "I", 'h'},
        {"PFC", "uk_pfc.csv", "PFC260x90x35", "PFC260x75x28", "U", 'b'},
        {"AU", "asnzs_ub_uc.csv", "410UB59.7", "200UC59.5", "I", 'h'},
    };
    Model m;
    const int steel = m.add("IFCMATERIAL('S355J2')");
    int n = 0;
    std::vector<std::pair<profiles::testing::Udaj, profiles::testing::Udaj>> udaje;
    for (const Case& c : cases) {
        const std::optional<profiles::testing::Udaj> named = profiles::testing::udaj(c.subor, c.named);
        const std::optional<profiles::testing::Udaj> u = profiles::testing::udaj(c.subor, c.figures);
        ASSERT_TRUE(named && u) << c.named;
        udaje.emplace_back(*named, *u);
        const std::string def = row_profile(*u, c.def, std::string("'") + c.named + "'");
        add_beam(m, steel, n, c.mark, def);
    }
    QTemporaryDir dir;
    const QString model = write_model(dir, "named_world.ifc", m.text());
    const base::child::Result r = run_program({model, "-o", dir.filePath("out")});
    const Csv csv = read_csv(QDir(dir.filePath("out")).filePath("report.csv"));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.mark);
        const auto& [named, own] = udaje[i];
        const QString warnings = csv.at(c.mark, "warnings");
        EXPECT_EQ(csv.at(c.mark, "status"), "WARN") << warnings.toStdString();
        const double own_figure = c.differs == 'h' ? own.h : own.b;
        const double row_figure = c.differs == 'h' ? named.h : named.b;
        static const QRegularExpression said(
            QStringLiteral("WARN: the model names the section (\\S+), but its own "
                           "has ([hb]) "
                           "(\\S+) \\(the catalogue's ([0-9.]+)\\)"));
        const QRegularExpressionMatch w = said.match(warnings);
        ASSERT_TRUE(w.hasMatch()) << warnings.toStdString();
        EXPECT_EQ(w.captured(1), c.named);
        EXPECT_EQ(w.captured(2), QString(QChar::fromLatin1(c.differs)));
        EXPECT_NEAR(w.captured(3).toDouble(), own_figure, 1e-6);
        EXPECT_NEAR(w.captured(4).toDouble(), row_figure, 0.6);
        // The header keeps the figures the model states.
        const QStringList nc1 = nc1_lines(csv.at(c.mark, "nc1"));
        ASSERT_GE(nc1.size(), 17) << r.stderr_tail;
        EXPECT_NEAR(nc1[11].toDouble(), own.h, 0.006);
        EXPECT_NEAR(nc1[12].toDouble(), own.b, 0.006);
    }
}

// A section the model names IPE200 whose profile states a flange of 8.3
// (the catalogue's IPE 200 has 8.5): the header carries the model's 8.3
// under the dimensions it has, and the row names both figures; the header
// once said 8.50 under IPE200 while the report said 8.3.
TEST(IfcEndToEnd, ANamedSectionKeepsTheThicknessesItStates) {
    Model m;
    const int prof = m.add("IFCISHAPEPROFILEDEF(.AREA.,'IPE200',$,100.,200.,5.6,8.3,12.)");
    const int beam =
        m.element("IFCBEAM", "beam-1", "'BEAM'",
                  m.body({m.extrusion(prof, 2000, {0, 0, 1}, m.axes({0, 0, 0}, {1, 0, 0}, {0, 1, 0}))}), "'B1'");
    m.material({beam}, m.add("IFCMATERIAL('S355J2')"));
    QTemporaryDir dir;
    const QString model = write_model(dir, "named.ifc", m.text());
    const base::child::Result r = run_program({model, "-o", dir.filePath("out")});
    EXPECT_EQ(r.exit_code, 0) << r.stderr_tail;
    const Csv csv = read_csv(QDir(dir.filePath("out")).filePath("report.csv"));
    EXPECT_EQ(csv.at("B1", "check"), "PASS");
    EXPECT_EQ(csv.at("B1", "tf"), "8.3");
    EXPECT_TRUE(csv.at("B1", "warnings")
                    .contains("the model names the section IPE200, but its own has tf 8.3 (the "
                              "catalogue's 8.5)"))
        << csv.at("B1", "warnings").toStdString();
    const QStringList nc1 = nc1_lines(QDir(dir.filePath("out")).filePath("nc1/B1.nc1"));
    ASSERT_GE(nc1.size(), 17);
    // 2 x 100 x 8.3 + 183.4 x 5.6 + (4 - pi) x 12² mm² of steel at 7850 kg/m³.
    EXPECT_EQ(nc1.mid(10, 6),
              (QStringList{"    2000.00", "     200.00", "     100.00", "       8.30", "       5.60", "      12.00"}));
    EXPECT_NEAR(nc1[16].toDouble(), (2 * 100 * 8.3 + 183.4 * 5.6 + (4 - M_PI) * 144) * 7.85e-3, 0.002);
}

}  // namespace
