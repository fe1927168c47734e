// Every executable answers the boolean volume child first: a real start of
// each program with "--ifc-bop a.bin b.bin fuzzy", as the self-check starts
// it, and nothing of the program's own start-up in the way.

#include <gtest/gtest.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BinTools.hxx>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "base/child.hpp"
#include "base/py/pynum.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/solid/solid_detail.hpp"

namespace {

TopoDS_Shape box(double x0, double x1) { return BRepPrimAPI_MakeBox(gp_Pnt(x0, 0, 0), gp_Pnt(x1, 50, 10)).Shape(); }

struct Answer {
    int exit_code = -1;
    std::string out;
};

Answer bop(const QString& program, const QStringList& args) {
    base::child::Options o;
    o.raw = true;
    o.program = program;
    o.extra_args = QStringList{QString::fromLatin1(nc1::solid::BOP_MODE)} + args;
    o.timeout = std::chrono::seconds(120);
    const base::child::Result r = base::child::run(o);
    EXPECT_EQ(r.outcome, base::child::Outcome::Exited) << program.toStdString() << " " << r.stderr_tail;
    return {r.exit_code, r.output};
}

}  // namespace

TEST(IfcBop, EveryProgramAnswersTheVolumeChild) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = dir.filePath("a.bin"), far = dir.filePath("far.bin"), half = dir.filePath("half.bin");
    ASSERT_TRUE(BinTools::Write(box(0, 100), a.toStdString().c_str()));
    ASSERT_TRUE(BinTools::Write(box(200, 300), far.toStdString().c_str()));
    ASSERT_TRUE(BinTools::Write(box(50, 150), half.toStdString().c_str()));
    // The overlap as this process measures it: the child's number must read
    // back to exactly this double.
    const TopoDS_Shape args[] = {box(0, 100)}, tools[] = {box(50, 150)};
    const std::string expected =
        "VOL " + base::py::repr(nc1::solid::volume(nc1::solid::bop(nc1::solid::Bop::Common, args, tools, 1e-4))) + "\n";

    // The programs of the build, one path a line.
    QFile list(QStringLiteral(VELBRANT_BOP_PROGRAMS));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QStringList programs = QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(programs.isEmpty());
    for (const QString& p : programs) {
        SCOPED_TRACE(p.toStdString());
        Answer r = bop(p, {a, far, "0.0001"});
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out, "VOL 0.0\n");
        r = bop(p, {a, far, "0"});  // the exact boolean, no fuzzy value
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out, "VOL 0.0\n");
        r = bop(p, {a, half, "0.0001"});
        EXPECT_EQ(r.exit_code, 0);
        EXPECT_EQ(r.out, expected);
        // Failures: no VOL line and a non-zero exit.
        for (const QStringList& bad : {QStringList{a, dir.filePath("missing.bin"), "0.0001"},
                                       QStringList{dir.filePath("missing.bin"), a, "0.0001"},
                                       QStringList{a, far, "fuzzy"}, QStringList{a, far}}) {
            r = bop(p, bad);
            EXPECT_NE(r.exit_code, 0) << bad.join(' ').toStdString();
            EXPECT_EQ(r.out.find("VOL"), std::string::npos) << bad.join(' ').toStdString();
        }
    }
}
