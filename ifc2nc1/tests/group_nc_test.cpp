// The solid an NC1 file describes, as the converter's self-check rebuilds
// it: the mark, the relief discs, the notes and the refusals.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ifc2nc1/ifc2nc1_lib.hpp"
#include "nc1/nc1_solid.hpp"
#include "nc1/nc1_spec.hpp"
#include "step2nc1/step2nc1_geom.hpp"

using namespace ifc2nc1;

namespace {

// A 1000 × 200 × 10 plate; `relief` puts a corner relief circle (r 5) at
// its corner (1000, 200).
QByteArray plate(const QString& piece, bool relief = false) {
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
        const NcSolid s = build_nc_solid(put(dir, c.file, plate(c.piece)));
        EXPECT_EQ(s.spec.name, c.mark);
        EXPECT_EQ(s.spec.code, "B");
        EXPECT_NEAR(step2nc1::vol(s.shape), 1000.0 * 200 * 10, 1e-3);
        EXPECT_FALSE(s.spec.has_relief);
        // The notes start with the SolidSpec's own, in order.
        EXPECT_EQ(s.warnings.mid(0, s.spec.warnings.size()), s.spec.warnings);
    }
    // Relief discs that give one valid solid: taken from the first attempt.
    const NcSolid r = build_nc_solid(put(dir, "R.nc1", plate("  R", true)));
    EXPECT_TRUE(r.spec.has_relief);
    EXPECT_TRUE(r.warnings.contains("NOTE: 1 corner relief circle(s) cut as holes of the relief diameter"))
        << r.warnings.join("\n").toStdString();
    for (const QString& w : r.warnings) EXPECT_FALSE(w.startsWith("APPROX: 1 corner relief")) << w.toStdString();
    EXPECT_EQ(nc1_solid::solids_of(r.shape).size(), 1u);
    EXPECT_LT(step2nc1::vol(r.shape), 1000.0 * 200 * 10);
    // Unreadable text and a missing file reach the caller.
    EXPECT_THROW(build_nc_solid(put(dir, "bad.nc1", "no NC data at all\r\n")), nc1_spec::Unsupported);
    EXPECT_THROW(build_nc_solid(dir.filePath("none.nc1")), base::Error);
}

}  // namespace
