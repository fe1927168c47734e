// What a STEP file states, held against the parts the converter writes from
// it: the length unit the file declares (or the lack of one) against the
// size of its parts, and every instance counted in a part's quantity
// against the part's shape. Files are written here and run through the
// program; the figures are the hand's (a box's volume and edges).

#include <map>
#include <numbers>

#include <gtest/gtest.h>

#include <BRepBuilderAPI_Transform.hxx>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "base/csv.hpp"
#include "base/files.hpp"
#include "step2nc1/read/read.hpp"
#include "step2nc1/tests/shapes.hpp"
#include "testsupport/fixtures.hpp"
#include "testsupport/qt_print.hpp"

namespace witness_test {

namespace {

using namespace step2nc1;
using namespace step2nc1::read;

struct Ran {
    int exit = -1;
    std::vector<std::map<QString, QString>> rows{};
    QString out{};
};

// step2nc1 over one file, its report read back.
Ran run(const QString& file, const QString& out, const QStringList& more = {}) {
    QProcess p;
    p.start(QStringLiteral(STEP2NC1_EXE), QStringList{"-o", out} + more + QStringList{file});
    Ran r;
    r.out = out;
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit) return r;
    r.exit = p.exitCode();
    QString text = QString::fromUtf8(base::read_bytes(out + "/report.csv"));
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    const std::vector<QStringList> table = base::csv::read_rows(text);
    for (size_t i = 1; i < table.size(); ++i) {
        std::map<QString, QString> row;
        for (qsizetype k = 0; k < table[0].size() && k < table[i].size(); ++k) row[table[0][k]] = table[i][k];
        r.rows.push_back(row);
    }
    return r;
}

double num(const std::map<QString, QString>& row, const char* key) {
    return row.at(QString::fromLatin1(key)).toDouble();
}

// A file that declares millimetres keeps them, whatever size its part has;
// one that declares metres or inches is read in them. Only a file without a
// unit is scaled by the guess, and a guessed scale is never accepted; a part
// whose size under the declared unit is no steel part's is named with the
// reading it would have, and not accepted either. The plate's header and
// volume against the box it is (exit 0 only for an accepted part).
TEST(StepWitness, TheDeclaredLengthUnitHoldsAgainstThePartsSize) {
    struct Case {
        const char* what;
        const char* unit;   // as the writer names it; "" none
        double dx, dy, dz;  // the box as written, mm (the writer converts)
        const char* status;
        double L, h, b;       // the header: length, plate width, thickness
        double volume;        // mm3
        const char* warning;  // a warning the row holds, or nullptr
    } cases[] = {
        {"a 10 mm plate in millimetres", "MM", 10, 10, 1, "SUSPECT", 10, 10, 1, 100,
         "WARN: the file's parts measure at most 10 mm in its declared unit (the millimetre), less than a steel part "
         "(20 mm); read as metres they would be 10000 mm: the declared unit is kept"},
        {"a 10 mm plate in metres", "M", 10, 10, 1, "SUSPECT", 10, 10, 1, 100,
         "WARN: the file's parts measure at most 10 mm in its declared unit (the metre)"},
        {"a plate in millimetres", "MM", 6000, 200, 10, "OK", 6000, 200, 10, 12e6, nullptr},
        {"a plate in metres", "M", 6000, 200, 10, "OK", 6000, 200, 10, 12e6, nullptr},
        {"a plate in inches", "INCH", 2540, 254, 12.7, "OK", 2540, 254, 12.7, 2540 * 254 * 12.7, nullptr},
        {"a plate without a unit", "", 6000, 200, 10, "OK", 6000, 200, 10, 12e6,
         "NOTE: the file declares no length unit; its lengths are read as millimetres"},
        {"a plate without a unit whose numbers are metres", "", 6, 0.2, 0.01, "SUSPECT", 6000, 200, 10, 12e6,
         "WARN: the file declares no length unit: the scale above is a guess"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir d;
        const QString file = d.filePath("PL1.stp");
        ASSERT_TRUE(
            shapes::write_step_in(file, {{shapes::box(0, 0, 0, c.dx, c.dy, c.dz), QStringLiteral("PL1"), {}}}, c.unit));
        const Ran r = run(file, d.filePath("out"));
        ASSERT_EQ(r.rows.size(), 1u);
        const auto& row = r.rows[0];
        EXPECT_EQ(row.at("status"), c.status) << row.at("warnings").toStdString();
        EXPECT_EQ(r.exit, QString::fromLatin1(c.status) == "OK" ? 0 : 1);
        EXPECT_NEAR(num(row, "length"), c.L, 0.01);
        EXPECT_NEAR(num(row, "h"), c.h, 0.01);
        EXPECT_NEAR(num(row, "b"), c.b, 0.01);
        EXPECT_NEAR(num(row, "volume_in"), c.volume, 1e-6 * c.volume);
        EXPECT_NEAR(num(row, "volume_rebuilt"), c.volume, 1e-4 * c.volume);
        if (c.warning)
            EXPECT_TRUE(row.at("warnings").contains(QString::fromLatin1(c.warning)))
                << row.at("warnings").toStdString();
        // Never scaled by the guess under a declared unit.
        EXPECT_EQ(row.at("warnings").contains("read as metres (largest"), QByteArray(c.unit).isEmpty() && c.dx < 20);
        const QString folder = QString::fromLatin1(c.status) == "OK" ? r.out : r.out + "/suspect";
        EXPECT_TRUE(QFileInfo(folder + "/PL1.nc1").isFile()) << folder.toStdString();
    }
}

// A block is no plate, in either mode: 500 mm thick, thicker than the plate
// catalogue's thickest, through the program (exit 1, in suspect/).
TEST(StepWitness, ABlockIsNoPlateInEitherMode) {
    for (const bool check : {true, false}) {
        SCOPED_TRACE(check ? "checked" : "unchecked");
        QTemporaryDir d;
        const QString file = d.filePath("BLK.stp");
        ASSERT_TRUE(shapes::write_step(file, {{shapes::box(0, 0, 0, 500, 500, 2000), QStringLiteral("BLK"), {}}}));
        const Ran r = run(file, d.filePath("out"), check ? QStringList{} : QStringList{"--no-check"});
        ASSERT_EQ(r.rows.size(), 1u);
        const auto& row = r.rows[0];
        EXPECT_EQ(r.exit, 1);
        EXPECT_EQ(row.at("status"), "SUSPECT");
        EXPECT_EQ(row.at("profile"), "PL500*500");
        EXPECT_NEAR(num(row, "length"), 2000, 0.01);
        if (check) EXPECT_NEAR(num(row, "volume_in"), 500.0 * 500 * 2000, 1e-3);
        EXPECT_TRUE(row.at("warnings")
                        .contains("WARN: the plate reading is 500 mm thick, thicker than the thickest "
                                  "plate of the plate catalogue (400 mm)"))
            << row.at("warnings").toStdString();
        EXPECT_TRUE(QFileInfo(r.out + "/suspect/BLK.nc1").isFile());
    }
}

// The reader's own account of the unit: the declared units of a file, and
// the size rule for the file's largest part and each part.
TEST(StepWitness, DeclaredUnitsAndTheirDoubts) {
    EXPECT_FALSE(declared_unit_doubt(15, 300, "millimetre"));  // a small part beside a large one
    EXPECT_FALSE(declared_unit_doubt(20, 20, "millimetre"));
    EXPECT_FALSE(declared_unit_doubt(200000, 200000, "millimetre"));
    EXPECT_EQ(declared_unit_doubt(250000, 250000, "millimetre").value_or(QString()),
              "WARN: the part measures 250000 mm in the file's declared unit (the millimetre), more than a steel part "
              "(200000 mm); read as micrometres it would be 250 mm: the declared unit is kept");
    // Too small even for metres: no reading is offered.
    EXPECT_EQ(declared_unit_doubt(0.01, 0.01, "metre").value_or(QString()),
              "WARN: the file's parts measure at most 0.01 mm in its declared unit (the metre), less than a steel part "
              "(20 mm): the declared unit is kept");
}

// A file that places a part at twice its size (a mapped item whose
// transformation scales): the kernel reads the part at its own size, so the
// two placements would be counted as two of the same plate without a word.
// The part is not accepted, the scale named; its volume is the one plate's.
TEST(StepWitness, APlacementThatScalesIsNotCountedSilently) {
    QTemporaryDir d;
    const QString file = d.filePath("SC.stp");
    ASSERT_TRUE(shapes::write_plain_step(file, shapes::box(0, 0, 0, 300, 50, 10)));
    QByteArray text = base::read_bytes(file);
    // The plate's representation becomes the source of two mapped items,
    // one of them at twice the size.
    const QRegularExpression absr(
        QStringLiteral(R"(#(\d+)\s*=\s*ADVANCED_BREP_SHAPE_REPRESENTATION\('[^']*',\(([^)]*)\),#(\d+)\))"));
    const QRegularExpressionMatch m = absr.match(QString::fromLatin1(text));
    ASSERT_TRUE(m.hasMatch()) << text.toStdString();
    const QByteArray rep = m.captured(1).toLatin1(), ctx = m.captured(3).toLatin1();
    text.replace(m.captured(0).toLatin1(), QStringLiteral("#%1=ADVANCED_BREP_SHAPE_REPRESENTATION('',(%2,#900005),#%3)")
                                               .arg(m.captured(1), m.captured(2), m.captured(3))
                                               .toLatin1());
    const QRegularExpression sdr(QStringLiteral(R"(SHAPE_DEFINITION_REPRESENTATION\(#(\d+),#)") + m.captured(1) +
                                 QStringLiteral("\\)"));
    const QRegularExpressionMatch s = sdr.match(QString::fromLatin1(text));
    ASSERT_TRUE(s.hasMatch());
    text.replace(s.captured(0).toLatin1(),
                 "SHAPE_DEFINITION_REPRESENTATION(#" + s.captured(1).toLatin1() + ",#900012)");
    const QByteArray records =
        "#900002=CARTESIAN_POINT('',(0.,0.,0.));\n#900003=DIRECTION('',(0.,0.,1.));\n#900004=DIRECTION('',(1.,0.,0.));\n"
        "#900005=AXIS2_PLACEMENT_3D('',#900002,#900003,#900004);\n#900006=REPRESENTATION_MAP(#900005,#" +
        rep +
        ");\n"
        "#900007=MAPPED_ITEM('',#900006,#900005);\n#900008=CARTESIAN_POINT('',(0.,500.,0.));\n"
        "#900009=DIRECTION('',(0.,1.,0.));\n"
        "#900010=CARTESIAN_TRANSFORMATION_OPERATOR_3D('','','',#900004,#900009,#900008,2.,#900003);\n"
        "#900011=MAPPED_ITEM('',#900006,#900010);\n#900012=SHAPE_REPRESENTATION('',(#900007,#900011),#" +
        ctx + ");\n";
    const qsizetype end = text.lastIndexOf("ENDSEC;");
    ASSERT_GT(end, 0);
    text.insert(end, records);
    testsupport::write_file(file, text);
    const Ran r = run(file, d.filePath("out"));
    ASSERT_EQ(r.rows.size(), 1u);
    const auto& row = r.rows[0];
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(row.at("status"), "SUSPECT");
    EXPECT_EQ(row.at("qty"), "2");
    EXPECT_NEAR(num(row, "volume_in"), 300.0 * 50 * 10, 1e-3);
    EXPECT_TRUE(row.at("warnings").contains("WARN: the file places a part at 2 times its size (instance #900010)"))
        << row.at("warnings").toStdString();
}

// The witness of an instance folded into a part: volume and the extents
// along the principal axes, alike for every placement (also where the axes
// in a plane are not fixed: a square plate, a round bar), and a doubt naming
// both figures where they differ.
TEST(StepWitness, InstancesMeasureAlikeInAnyPlacement) {
    const gp_Ax1 axis(gp_Pnt(3, -4, 5), gp_Dir(0.3, 0.5, 0.8));
    const TopoDS_Shape shapes_[] = {
        shapes::plate(300, 100, 10, {{50, 50, 22}}),  // three moments apart
        shapes::box(0, 0, 0, 200, 200, 10),           // a square plate
        shapes::xtube(20, 0, 500),                    // a round bar
        shapes::box(0, 0, 0, 50, 50, 50),             // a cube: all three alike
    };
    for (const TopoDS_Shape& s : shapes_) {
        const Measures a = measures(s);
        for (const double turn : {0.4, 1.3, 2.9}) {
            const Measures b = measures(shapes::moved(s, axis, turn, gp_Vec(700, -20, 40)));
            EXPECT_NEAR(b.volume, a.volume, 1e-6 * a.volume);
            for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(b.extents[i], a.extents[i], 1e-6 * a.extents[2]) << i;
            EXPECT_FALSE(instance_doubt(a, b));
        }
    }
    const Measures p = measures(shapes::box(0, 0, 0, 300, 100, 10));
    EXPECT_NEAR(p.volume, 300000.0, 1e-6);
    EXPECT_NEAR(p.extents[0], 300.0, 1e-6);  // the axis of the least moment: the length
    EXPECT_NEAR(p.extents[2], 10.0, 1e-6);
    const Measures q = measures(shapes::box(0, 0, 0, 300, 100, 12));
    EXPECT_EQ(instance_doubt(p, q).value_or(QString()),
              "WARN: an instance counted in this part's quantity is not its shape: volume 360000.0 mm3, extents "
              "300.00 x 100.00 x 12.00 mm, against the part's 300000.0 mm3, 300.00 x 100.00 x 10.00 mm");
}

// A file name's tail after "_" is a count of pieces, unless it is a size of
// the part itself: the width of a plate ("PL12_250" of a plate 250 wide),
// the length of a bar, a tube's diameter with its decimal behind the "_"
// ("CHS168_3" of a tube 168.3 across). Such a name does not say which, so
// the part is suspect naming both readings; a tail that is no size of the
// part stays its count. The sizes are the boxes' and tubes' as written.
TEST(StepWitness, AFileNamesTailThatIsASizeOfThePartIsNoSureCount) {
    gp_Trsf turn;
    turn.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 0.5);
    const struct Case {
        const char* stem;
        TopoDS_Shape shape;
        int qty;
        const char* size;  // the size the warning names, nullptr: a sure count
    } cases[] = {
        {"PL12_250", shapes::box(0, 0, 0, 400, 250, 12), 250, "250 (the solid measures 400 × 250 × 12)"},
        {"BL15_200", shapes::box(0, 0, 0, 300, 200, 15), 200, "200 (the solid measures 300 × 200 × 15)"},
        {"RD40_500", shapes::xtube(20, 0, 500), 500, "500 (the solid measures 500 × 40 × 40)"},
        {"CHS168_3", shapes::xtube(84.15, 77.05, 1000), 3, "168.3 (the solid measures 1000 × 168.3 × 168.3)"},
        {"PL10_300", BRepBuilderAPI_Transform(shapes::box(0, 0, 0, 1000, 300, 10), turn, true).Shape(), 300,
         "300 (the solid measures 1000 × 300 × 10)"},
        {"P1001_2", shapes::box(0, 0, 0, 400, 250, 12), 2, nullptr},
        {"PL12_3", shapes::box(0, 0, 0, 400, 250, 12), 3, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stem);
        QTemporaryDir d;
        const QString file = d.filePath(QString::fromLatin1(c.stem) + ".step");
        ASSERT_TRUE(shapes::write_plain_step(file, c.shape));
        const Ran r = run(file, d.filePath("out"));
        ASSERT_EQ(r.rows.size(), 1u);
        const auto& row = r.rows[0];
        EXPECT_EQ(row.at("qty"), QString::number(c.qty));
        const QString warning = c.size ? QStringLiteral(
                                             "WARN: the file name '%1' ends in a count of %2 pieces, and it "
                                             "reads as a size of the part, %3 as well: which one it "
                                             "states, the name does not say")
                                             .arg(QLatin1String(c.stem))
                                             .arg(c.qty)
                                             .arg(QString::fromUtf8(c.size))
                                       : QString();
        EXPECT_EQ(row.at("status"), c.size ? "SUSPECT" : "OK") << row.at("warnings").toStdString();
        EXPECT_EQ(r.exit, c.size ? 1 : 0);
        if (c.size) EXPECT_TRUE(row.at("warnings").contains(warning)) << row.at("warnings").toStdString();
        else
            EXPECT_FALSE(row.at("warnings").contains("ends in a count")) << row.at("warnings").toStdString();
    }
}

// Two files whose names clean to one mark (the first 20 characters a mark
// keeps) are written under two marks, in one process and in workers alike:
// each row's notes name the mark it is written under (taken from the file
// name, shortened from it), and say that another part of the run took the
// mark of its file's name.
TEST(StepWitness, AMarkAnotherFileTookIsNamedAsTheMarkWritten) {
    for (const bool isolate : {false, true}) {
        SCOPED_TRACE(isolate ? "workers" : "one process");
        QTemporaryDir d;
        QDir().mkpath(d.filePath("in"));
        for (const char* stem : {"ipe200_flange_holes_P7", "ipe200_flange_holes_P8"})
            ASSERT_TRUE(shapes::write_plain_step(d.filePath(QStringLiteral("in/%1.step").arg(QLatin1String(stem))),
                                                 shapes::box(0, 0, 0, 400, 250, 12)));
        const Ran r =
            run(d.filePath("in"), d.filePath("out"), isolate ? QStringList{"--isolate", "--jobs", "2"} : QStringList{});
        ASSERT_EQ(r.rows.size(), 2u);
        QStringList marks;
        for (const auto& row : r.rows) {
            const QString mark = row.at("mark");
            marks << mark;
            const QString notes = row.at("warnings");
            EXPECT_TRUE(notes.contains(QStringLiteral("NOTE: part mark %1 taken from the file name").arg(mark)))
                << notes.toStdString();
            EXPECT_EQ(notes.count("taken from the file name"), 1) << notes.toStdString();
            EXPECT_TRUE(notes.contains(QStringLiteral("NOTE: part mark %1 shortened to 20 characters from the name "
                                                      "'%2'")
                                           .arg(mark, QFileInfo(row.at("file")).completeBaseName())))
                << notes.toStdString();
        }
        EXPECT_EQ(marks, (QStringList{"ipe200_flange_holes_", "ipe200_flange_hole_2"}));
        EXPECT_TRUE(
            r.rows[1]
                .at("warnings")
                .contains(
                    "NOTE: written as ipe200_flange_hole_2: the mark ipe200_flange_holes_ is another part's of this run"))
            << r.rows[1].at("warnings").toStdString();
    }
}

}  // namespace

}  // namespace witness_test
