// The solid an NC1 file describes, as the converter's self-check rebuilds
// it: the mark, the relief discs, the notes and the refusals.

#include <gtest/gtest.h>

#include <BRepPrimAPI_MakeBox.hxx>
#include <BRep_Builder.hxx>
#include <Standard_ConstructionError.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include <functional>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ifc2nc1/lib/lib.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "step2nc1/check.hpp"
#include "step2nc1/geom.hpp"

namespace group_nc_test {

using namespace ifc2nc1;
using namespace ifc2nc1::lib;

namespace {

// A 1000 × 200 × 10 plate; `relief` puts a corner relief circle (r 5) at
// its corner (1000, 200).
QByteArray group_nc_plate(const QString& piece, bool relief = false) {
    QStringList l{"ST", "** test", "  A1", "  D1", "  1", piece, "  S235", "  1", "  PL10", "  B",
                  "    1000.00", "     200.00", "      10.00", "       0.00", "       0.00", "       0.00",
                  "      78.50", "      0.000", "  0.000", "  0.000", "  0.000", "  0.000", "", "", "", "", "AK"};
    l << "  v       0.00      0.00      0.00"
      << "       1000.00      0.00      0.00";
    if (relief)
        l << "       1000.00    195.00      0.00"
          << "       1000.00    200.00w     5.00";
    else
        l << "       1000.00    200.00      0.00";
    l << "          0.00    200.00      0.00"
      << "          0.00      0.00      0.00"
      << "EN" << "";
    return l.join("\r\n").toLatin1();
}

QString put(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString p = dir.filePath(name);
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return p;
}

TEST(IfcNcSolid, MarkNotesAndRefusals) {
    QTemporaryDir dir;
    struct Case {
        const char* file;
        const char* piece;
        const char* mark;
    };
    const Case cases[] = {
        {"B12.nc1", "  ", "B12"},
        {"x.y.nc2", "", "x.y"},
        {"P.nc1", "   12  ", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const NcSolid s = build_nc_solid(put(dir, c.file, group_nc_plate(c.piece)));
        EXPECT_EQ(s.spec.name, c.mark);
        EXPECT_EQ(s.spec.code, "B");
        EXPECT_NEAR(step2nc1::vol(s.shape), 1000.0 * 200 * 10, 1e-3);
        EXPECT_FALSE(s.spec.has_relief);
        // The notes start with the SolidSpec's own, in order.
        EXPECT_EQ(s.warnings.mid(0, s.spec.warnings.size()), s.spec.warnings);
    }
    // Relief discs that give one valid solid: taken from the first attempt.
    const NcSolid r = build_nc_solid(put(dir, "R.nc1", group_nc_plate("  R", true)));
    EXPECT_TRUE(r.spec.has_relief);
    EXPECT_TRUE(r.warnings.contains("NOTE: 1 corner relief circle(s) cut as holes of the relief diameter"))
        << r.warnings.join("\n").toStdString();
    for (const QString& w : r.warnings) EXPECT_FALSE(w.startsWith("APPROX: 1 corner relief")) << w.toStdString();
    EXPECT_EQ(nc1::solid::solids_of(r.shape).size(), 1u);
    EXPECT_LT(step2nc1::vol(r.shape), 1000.0 * 200 * 10);
    // Unreadable text and a missing file reach the caller.
    EXPECT_THROW(build_nc_solid(put(dir, "bad.nc1", "no NC data at all\r\n")), nc1::interpreter::Unsupported);
    EXPECT_THROW(build_nc_solid(dir.filePath("none.nc1")), base::Error);
}

}  // namespace

namespace {

TopoDS_Shape group_nc_block(double x0, double dx) { return BRepPrimAPI_MakeBox(gp_Pnt(x0, 0, 0), dx, 200, 10).Shape(); }

// A solid whose shell lacks one face of its box: not closed, so no valid solid.
TopoDS_Shape open_box() {
    const TopoDS_Shape b = group_nc_block(0, 1000);
    BRep_Builder bb;
    TopoDS_Shell shell;
    bb.MakeShell(shell);
    int n = 0;
    for (TopExp_Explorer ex(b, TopAbs_FACE); ex.More(); ex.Next())
        if (n++ > 0) bb.Add(shell, ex.Current());
    TopoDS_Solid s;
    bb.MakeSolid(s);
    bb.Add(s, shell);
    return s;
}

}  // namespace

// The second attempt with sharp corners: a disc build that fails, or that is
// not one valid solid, is built again without the discs; a build without
// discs, or the sharp-corner build itself, fails as it came.
TEST(IfcNcSolid, SharpCornersWhenTheDiscBuildFailsOrSplits) {
    QTemporaryDir dir;
    const QString relief = put(dir, "R.nc1", group_nc_plate("  R", true));
    const QString plain = put(dir, "P.nc1", group_nc_plate("  P"));
    TopoDS_Compound two;
    BRep_Builder bb;
    bb.MakeCompound(two);
    bb.Add(two, group_nc_block(0, 400));
    bb.Add(two, group_nc_block(500, 500));
    const TopoDS_Shape open = open_box();
    ASSERT_FALSE(nc1::solid::is_valid(open));
    struct Case {
        const char* what;
        const QString* file;
        // What the stand-in does with a SolidSpec that has relief discs (and
        // with every SolidSpec when `always`).
        std::function<nc1::solid::Built(const nc1::interpreter::SolidSpec&)> disc;
        bool always;
        int builds;
        const char* refusal;  // the text that reaches the caller, or none
    };
    const auto fails = [](const char* why) {
        return [why](const nc1::interpreter::SolidSpec& spec) -> nc1::solid::Built {
            throw nc1::solid::BuildError(QString::fromLatin1(why) +
                                        (spec.has_relief ? QStringLiteral(" (discs)") : QStringLiteral(" (no discs)")));
        };
    };
    const auto gives = [](const TopoDS_Shape& s) {
        return [s](const nc1::interpreter::SolidSpec&) { return nc1::solid::Built{s, {}}; };
    };
    const std::vector<Case> cases = {
        {"disc build raises", &relief, fails("walls do not close"), false, 2, nullptr},
        {"disc build raises a kernel failure", &relief,
         [](const nc1::interpreter::SolidSpec&) -> nc1::solid::Built {
             throw Standard_ConstructionError("gp_Dir() - input vector has zero norm");
         },
         false, 2, nullptr},
        {"disc build gives two solids", &relief, gives(two), false, 2, nullptr},
        {"disc build gives an open solid", &relief, gives(open), false, 2, nullptr},
        {"sharp corners fail too", &relief, fails("no wall"), true, 2, "no wall (no discs)"},
        {"no discs: the one build fails", &plain, fails("walls do not close"), true, 1, "walls do not close (no discs)"},
        {"no discs: two solids are taken as built", &plain, gives(two), true, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int builds = 0;
        const NcBuild stand_in = [&](nc1::interpreter::SolidSpec& spec) {
            ++builds;
            if (spec.has_relief || c.always) return c.disc(spec);
            return nc1::solid::build_solid(spec);
        };
        if (c.refusal) {
            try {
                build_nc_solid(*c.file, stand_in);
                ADD_FAILURE() << "no refusal";
            } catch (const base::Error& e) {
                EXPECT_EQ(std::string(e.what()), c.refusal);
            }
            EXPECT_EQ(builds, c.builds);
            continue;
        }
        const NcSolid s = build_nc_solid(*c.file, stand_in);
        EXPECT_EQ(builds, c.builds);
        if (c.file == &plain) {
            EXPECT_TRUE(s.shape.IsSame(two));
            continue;
        }
        // The sharp-corner attempt's own solid description and notes, nothing
        // of the disc attempt.
        EXPECT_FALSE(s.spec.has_relief);
        EXPECT_TRUE(s.warnings.contains("APPROX: 1 corner relief circle(s) replaced by sharp corners (the NC1 "
                                        "removes a little more material there)"))
            << s.warnings.join("\n").toStdString();
        EXPECT_FALSE(s.warnings.contains("NOTE: 1 corner relief circle(s) cut as holes of the relief diameter"));
        EXPECT_EQ(s.warnings.mid(0, s.spec.warnings.size()), s.spec.warnings);
        EXPECT_EQ(nc1::solid::solids_of(s.shape).size(), 1u);
        EXPECT_NEAR(step2nc1::vol(s.shape), 1000.0 * 200 * 10, 1e-3);  // the sharp corner
    }
}

// The solid the self-check rebuilt from its text serves a file whose
// reading is an equal record (another mark, another grade) and no other: a
// file with one figure changed is built as it states, and a check whose
// rebuild was a stand-in leaves nothing for others.
TEST(IfcNcSolid, TheChecksRebuildServesOnlyAnEqualReading) {
    QTemporaryDir dir;
    const QByteArray sound = group_nc_plate("  P1");
    const TopoDS_Shape box = BRepPrimAPI_MakeBox(1000, 200, 10).Shape();
    const step2nc1::CheckResult checked = step2nc1::check(QString::fromLatin1(sound), QStringLiteral("P1"), box);
    ASSERT_TRUE(checked.built);
    auto with = [&](const QByteArray& bytes, const char* from, const char* to) {
        QByteArray b = bytes;
        b.replace(from, to);
        return b;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* mark;
        bool taken;
        double volume;  // mm3, by hand
    };
    const Case cases[] = {
        {"the same text", sound, "P1", true, 1000.0 * 200 * 10},
        {"another mark and grade", with(group_nc_plate("  P7"), "  S235", "  S355"), "P7", true, 1000.0 * 200 * 10},
        {"990 long", with(sound, "1000.00", " 990.00"), "P1", false, 990.0 * 200 * 10},
        {"210 wide", with(sound, "200.00", "210.00"), "P1", false, 1000.0 * 210 * 10},
        {"a corner 5 mm in", with(sound, "       1000.00    200.00      0.00", "        995.00    200.00      0.00"),
         "P1", false, 1000.0 * 200 * 10 - 5 * 200 * 10 / 2.0},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const NcSolid s = build_nc_solid(put(dir, QStringLiteral("c%1.nc1").arg(k++), c.bytes));
        EXPECT_EQ(s.shape.IsSame(checked.shape), c.taken);
        EXPECT_NEAR(step2nc1::vol(s.shape), c.volume, 1e-3);
        EXPECT_EQ(s.spec.name, c.mark);
    }
    // A stand-in rebuild of the 990 plate as 1000 long is not kept.
    step2nc1::CheckMeasures stand_in;
    stand_in.build_solid = [&](nc1::interpreter::SolidSpec&) { return nc1::solid::Built{box, {}}; };
    const QByteArray shorter = with(sound, "1000.00", " 990.00");
    (void)step2nc1::check(QString::fromLatin1(shorter), QStringLiteral("P1"), box, {}, stand_in);
    const NcSolid s = build_nc_solid(put(dir, QStringLiteral("short.nc1"), shorter));
    EXPECT_FALSE(s.shape.IsSame(box));
    EXPECT_NEAR(step2nc1::vol(s.shape), 990.0 * 200 * 10, 1e-3);
}

}  // namespace group_nc_test
