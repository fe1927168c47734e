// Third-party IFC files through the ifc2nc1 program itself: what the shop
// gets for each (rows, statuses, the self-check, the notes and refusals).

#include <gtest/gtest.h>

#include <map>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

#include "base/child.hpp"
#include "base/csv.hpp"
#include "ifc/file.hpp"
#include "ifc2nc1/model/model.hpp"
#include "ifc2nc1/tests/program_run.hpp"
#include "step2nc1/command.hpp"
#include "testsupport/fixtures.hpp"

namespace {

using ifc2nc1::testy::Csv;
using ifc2nc1::testy::read_csv;
using ifc2nc1::testy::run_program;

TEST(IfcRealFiles, WhatTheProgramMakesOfThem) {
    VELBRANT_REQUIRE_FIXTURE(cube, "IfcOpenShell/src/bonsai/test/files/basic.ifczip");
    VELBRANT_REQUIRE_FIXTURE(stud, "IfcOpenShell/test/input/443--segfault-beam.ifc");
    VELBRANT_REQUIRE_FIXTURE(angles, "IfcOpenShell/test/input/IfcLShapeProfileDef.ifc");
    VELBRANT_REQUIRE_FIXTURE(composite, "IfcOpenShell/test/input/IfcCompositeProfileDef.ifc");
    VELBRANT_REQUIRE_FIXTURE(open, "IfcOpenShell/test/input/IfcArbitraryOpenProfileDef.ifc");

    // The cube's element: a generic name, so an automatic mark, inside the
    // assembly "Empty".
    {
        const auto f = ifc::File::open(cube);
        const std::vector<ifc2nc1::model::IfcPart> parts = ifc2nc1::model::parts_of(*f);
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_EQ(parts[0].mark, "Beam_2f_ancUN");
        EXPECT_EQ(parts[0].mark_src, "auto");
        EXPECT_EQ(parts[0].assembly, "Empty");
    }

    QTemporaryDir dir;
    const base::child::Result run = run_program({cube, stud, angles, composite, open, "-o", dir.path(), "--zostava"});
    EXPECT_EQ(run.exit_code, 1) << run.stderr_tail;  // two files hold refused parts

    struct Row {
        const char* folder;
        const char* name;
        const char* mark;
        const char* status;
        const char* check;
        const char* first_note;  // the row's first note, or the refusal
    };
    const Row rows[] = {
        // A 2000 mm cube sewn from six quads: the rebuilt NC1 lies on it,
        // but no plate is rolled 2000 mm thick (SUSPECT, in suspect/).
        {"basic", "Beam-001", "Beam-001", "SUSPECT", "PASS",
         "NOTE: faceted surface model of 6 faces sewn into 1 solid(s)"},
        // The stud's shell lists 7 faces, one without any bound
        // (IFCFACE(())): a face record that does not fit its class, as one
        // whose bound was lost would be. The part is an error naming it.
        {"443--segfault-beam", "Spikerslag", "Spikerslag", "ERROR", "",
         "#41=IfcFace holds 0 values in Bounds where its class allows at least 1, which the Representation of "
         "#7=IfcBeam names: the record is damaged"},
        // Four angle stubs of four shapes, all named "profile": the name
        // tells no part apart, so each gets an automatic mark of its own.
        {"IfcLShapeProfileDef", "BuildingElementProxy-001", "BuildingElementProxy-001", "OK", "PASS",
         "NOTE: plate recognised from a pair of parallel caps"},
        {"IfcLShapeProfileDef", "BuildingElementProxy-002", "BuildingElementProxy-002", "OK", "PASS",
         "NOTE: plate recognised from a pair of parallel caps"},
        {"IfcLShapeProfileDef", "BuildingElementProxy-003", "BuildingElementProxy-003", "OK", "PASS",
         "NOTE: plate recognised from a pair of parallel caps"},
        {"IfcLShapeProfileDef", "BuildingElementProxy-004", "BuildingElementProxy-004", "OK", "PASS",
         "NOTE: plate recognised from a pair of parallel caps"},
        {"IfcCompositeProfileDef", "profile", "profile", "REJECT", "",
         "the Body representation has 5 separate solids (one part = one solid expected)"},
        // Ten products of ten shapes, all named "product": ten marks, so the
        // two that convert are no longer hidden behind a refused one.
        {"IfcArbitraryOpenProfileDef", "BuildingElementProxy-001", "BuildingElementProxy-001", "REJECT", "",
         "the IFC geometry could not be built: IfcGeometricSet #66: this representation item is not supported"},
    };
    const std::map<QString, size_t> n_rows = {{"basic", 1},
                                              {"443--segfault-beam", 1},
                                              {"IfcLShapeProfileDef", 4},
                                              {"IfcCompositeProfileDef", 1},
                                              {"IfcArbitraryOpenProfileDef", 10}};
    QString folder;
    qsizetype k = 0;
    Csv rep;
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.folder) + " " + r.name);
        if (folder != r.folder) {
            folder = r.folder;
            rep = read_csv(QDir(dir.path()).filePath(folder + "/report.csv"));
            k = 0;
        } else {
            ++k;
        }
        EXPECT_EQ(rep.cell(k, "name"), r.name);
        EXPECT_EQ(rep.cell(k, "mark"), r.mark);
        EXPECT_EQ(rep.cell(k, "status"), r.status);
        EXPECT_EQ(rep.cell(k, "check"), r.check);
        const QString text = QString(r.status) == "REJECT" || QString(r.status) == "ERROR"
                                 ? rep.cell(k, "error")
                                 : rep.cell(k, "warnings").section(" | ", 0, 0);
        EXPECT_EQ(text, r.first_note);
        if (QString(r.status) == "SUSPECT")
            EXPECT_TRUE(rep.cell(k, "nc1").contains("/suspect/")) << rep.cell(k, "nc1").toStdString();
        if (QString(r.status) == "OK") {
            // Accepted parts sit in nc1/ and pass with the faces on the IFC solid.
            EXPECT_TRUE(QFile::exists(rep.cell(k, "nc1"))) << rep.cell(k, "nc1").toStdString();
            EXPECT_LE(rep.cell(k, "reg_err").toDouble(), 0.2);
        }
        EXPECT_EQ(rep.rows.size(), n_rows.at(r.folder));
    }
    // The cube: 2000 mm each way, nothing lost, the faces exactly on the
    // model, and the plate catalogue's thickest named.
    rep = read_csv(dir.filePath("basic/report.csv"));
    EXPECT_TRUE(rep.cell(0, "warnings")
                    .contains("WARN: the plate reading is 2000 mm thick, thicker than the thickest "
                              "plate of the plate catalogue (400 mm)"))
        << rep.cell(0, "warnings").toStdString();
    EXPECT_TRUE(rep.cell(0, "nc1").contains("suspect")) << rep.cell(0, "nc1").toStdString();
    for (const char* c : {"length", "h", "b"}) EXPECT_EQ(rep.cell(0, c), "2000.0") << c;
    EXPECT_EQ(rep.cell(0, "v_ifc"), "8000000000.0");
    EXPECT_EQ(rep.cell(0, "v_nc1"), "8000000000.0");
    EXPECT_EQ(rep.cell(0, "reg_err"), "0.0");
    // The angle stubs: four marks of one each, no detailer error claimed;
    // the first row and the summary say why the name is no mark.
    rep = read_csv(dir.filePath("IfcLShapeProfileDef/report.csv"));
    const QString why = "NOTE: Name is not taken as the part mark: its 1 value(s) over 4 parts of 4 shapes do not tell "
                        "the parts apart";
    EXPECT_TRUE(rep.cell(0, "warnings").contains(why)) << rep.cell(0, "warnings").toStdString();
    for (qsizetype k = 0; k < 4; ++k) {
        EXPECT_EQ(rep.cell(k, "qty"), "1");
        EXPECT_FALSE(rep.cell(k, "warnings").contains("occurs with another geometry"));
    }
    EXPECT_TRUE(QString::fromUtf8(ifc2nc1::testy::slurp(dir.filePath("IfcLShapeProfileDef/SUMMARY.txt"))).contains(why));
    rep = read_csv(dir.filePath("IfcArbitraryOpenProfileDef/report.csv"));
    int ok = 0;
    for (qsizetype k = 0; k < 10; ++k) ok += rep.cell(k, "status") == "OK" ? 1 : 0;
    EXPECT_EQ(ok, 2);
}

}  // namespace

namespace {

// A 500 x 500 x 2000 box whose IFC faces are B-spline surfaces: registration
// measures them as the planes they are, so its check passes (it once was
// SUSPECT with a 3.00 mm face mismatch at a volume of -0.00 %). A block
// 500 mm thick is no plate the plate catalogue holds: the part is SUSPECT
// for that alone.
TEST(IfcRealFiles, BsplineFacesRegisterAsThePlanesTheyAre) {
    VELBRANT_REQUIRE_FIXTURE(model, "IfcOpenShell/test/input/mapped_shape_transformation.ifc");
    QTemporaryDir dir;
    const base::child::Result run = run_program({model, "-o", dir.path()});
    EXPECT_EQ(run.exit_code, 1) << run.stderr_tail;
    const Csv rep = read_csv(dir.filePath("report.csv"));
    ASSERT_EQ(rep.rows.size(), 1u);
    EXPECT_EQ(rep.cell(0, "mark"), "P-1");
    EXPECT_EQ(rep.cell(0, "status"), "SUSPECT");
    EXPECT_EQ(rep.cell(0, "check"), "PASS");
    EXPECT_TRUE(rep.cell(0, "warnings")
                    .contains("WARN: the plate reading is 500 mm thick, thicker than the thickest "
                              "plate of the plate catalogue (400 mm)"))
        << rep.cell(0, "warnings").toStdString();
    EXPECT_EQ(rep.cell(0, "v_ifc"), "500000000.0");
    EXPECT_LE(rep.cell(0, "reg_err").toDouble(), 0.01);
    EXPECT_EQ(rep.cell(0, "length"), "2000.0");
    EXPECT_EQ(rep.cell(0, "h"), "500.0");
}

}  // namespace

namespace {

// The four alike stubs of one file, converted with their STEP solids and
// checked against the converter's own NC files: every part is paired with
// the file written from its own solid (once 1 of 4 matched, the split
// variants all taking the first file of their mark).
TEST(IfcRealFiles, AlikeStubsPairWithTheFilesWrittenFromThem) {
    VELBRANT_REQUIRE_FIXTURE(model, "IfcOpenShell/test/input/IfcRectangleProfileDef.ifc");
    QTemporaryDir dir;
    const QString ours = dir.filePath("ifc"), checked = dir.filePath("check");
    const base::child::Result run = run_program({model, "-o", ours, "--step"});
    ASSERT_EQ(run.exit_code, 0) << run.stderr_tail;
    step2nc1::Io io;
    io.out = [](const QString&) {};
    io.err = [](const QString&) {};
    EXPECT_EQ(step2nc1::main({"-o", checked, "--porovnaj-nc", ours + "/nc1", ours + "/step"}, io), 0);
    const std::vector<base::csv::DictRow> rows =
        base::csv::read_dicts(QString::fromUtf8(ifc2nc1::testy::slurp(checked + "/nc_porovnanie/summary.csv").mid(3))).rows;
    ASSERT_EQ(rows.size(), 4u);
    QSet<QString> files, marks;
    for (const base::csv::DictRow& r : rows) {
        const QString step = QFileInfo(r.value("step")).completeBaseName();
        const QString nc = QFileInfo(r.value("nc_file")).completeBaseName();
        SCOPED_TRACE(step.toStdString());
        EXPECT_EQ(r.value("status").toStdString(), "MATCH");
        EXPECT_EQ(nc.toStdString(), step.toStdString());  // BuildingElementProxy-00k with its own file
        // The check's own mark of a long name is its first 20 characters,
        // numbered where two would be one mark.
        EXPECT_TRUE(r.value("mark").startsWith("BuildingElementPr")) << r.value("mark").toStdString();
        EXPECT_LE(r.value("mark").size(), 20);
        marks.insert(r.value("mark"));
        files.insert(nc);
    }
    EXPECT_EQ(files.size(), 4);
    EXPECT_EQ(marks.size(), 4);
}

}  // namespace
