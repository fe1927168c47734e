// Third-party IFC files through the ifc2nc1 program itself: what the shop
// gets for each (rows, statuses, the self-check, the notes and refusals).

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "base/child.hpp"
#include "ifc/file.hpp"
#include "ifc2nc1/ifc2nc1_model.hpp"
#include "ifc2nc1/tests/program_run.hpp"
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
        const std::vector<ifc2nc1::IfcPart> parts = ifc2nc1::parts_of(*f);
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
        // A 2000 mm cube sewn from six quads: the rebuilt NC1 lies on it.
        {"basic", "Beam-001", "Beam-001", "OK", "PASS", "NOTE: faceted surface model of 6 faces sewn into 1 solid(s)"},
        // The stud's shell lists 7 faces, one without any bound
        // (IFCFACE(())): the note counts the 6 faces the model's geometry has.
        {"443--segfault-beam", "Spikerslag", "Spikerslag", "OK", "PASS",
         "NOTE: faceted surface model of 6 faces sewn into 1 solid(s)"},
        {"IfcLShapeProfileDef", "profile", "profile", "OK", "PASS", "NOTE: plate recognised from a pair of parallel caps"},
        {"IfcLShapeProfileDef", "profile_v2", "profile", "OK", "PASS",
         "NOTE: plate recognised from a pair of parallel caps"},
        {"IfcCompositeProfileDef", "profile", "profile", "REJECT", "",
         "the Body representation has 5 separate solids (one part = one solid expected)"},
        {"IfcArbitraryOpenProfileDef", "product", "product", "REJECT", "",
         "IFC geometry kernel failed: GeometryError: IfcGeometricSet #66: this representation item is not supported"},
    };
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
        const QString text = QString(r.status) == "REJECT" ? rep.cell(k, "error") : rep.cell(k, "warnings").section(" | ", 0, 0);
        EXPECT_EQ(text, r.first_note);
        if (QString(r.status) == "OK") {
            // Accepted parts sit in nc1/ and pass with the faces on the IFC solid.
            EXPECT_TRUE(QFile::exists(rep.cell(k, "nc1"))) << rep.cell(k, "nc1").toStdString();
            EXPECT_LE(rep.cell(k, "reg_err").toDouble(), 0.2);
        }
        EXPECT_EQ(rep.rows.size(), QString(r.folder) == "IfcLShapeProfileDef" ? 2u : 1u);
    }
    // The cube: 2000 mm each way, nothing lost, the faces exactly on the model.
    rep = read_csv(dir.filePath("basic/report.csv"));
    for (const char* c : {"length", "h", "b"}) EXPECT_EQ(rep.cell(0, c), "2000.0") << c;
    EXPECT_EQ(rep.cell(0, "v_ifc"), "8000000000.0");
    EXPECT_EQ(rep.cell(0, "v_nc1"), "8000000000.0");
    EXPECT_EQ(rep.cell(0, "reg_err"), "0.0");
    // The angle stubs: one mark of two shapes, the second written apart.
    rep = read_csv(dir.filePath("IfcLShapeProfileDef/report.csv"));
    EXPECT_TRUE(rep.cell(1, "warnings").contains("WARN: mark profile occurs with another geometry (1 instance(s)); "
                                               "written as profile_v2"))
        << rep.cell(1, "warnings").toStdString();
    EXPECT_EQ(rep.cell(0, "qty").toInt() + rep.cell(1, "qty").toInt(), 4);
}

}  // namespace
