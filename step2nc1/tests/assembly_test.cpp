// STEP assemblies through the step2nc1 program, with files the tests write:
// every solid a product of the file holds is a part written or a row
// naming it, whether or not the assembly that uses it states where.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <BRepPrimAPI_MakeBox.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_StepModelType.hxx>
#include <TCollection_ExtendedString.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Trsf.hxx>

#include "base/child.hpp"
#include "base/csv.hpp"
#include "base/files.hpp"

namespace assembly_test {

namespace {

using stepruns::assembly_text;
using stepruns::convert;
using stepruns::Converted;
using stepruns::without_placement;

}  // namespace

// An assembly ASM0 using a plate PA 300 x 120 x 8 and a plate PB 200 x 100 x
// 10: as written, both parts, OK, exit 0. With the record that places PA's
// use taken out (the NEXT_ASSEMBLY_USAGE_OCCURRENCE left without its
// CONTEXT_DEPENDENT_SHAPE_REPRESENTATION), the kernel reads no part of it:
// PA is an ERROR row naming the use and the assembly, PB still written,
// exit 1. PA used twice with one use's placement out: its placed use
// written (quantity 1), the other an ERROR row, exit 1.
TEST(StepAssemblies, AUseTheAssemblyDoesNotPlaceIsAnErrorNamingIt) {
    QTemporaryDir dir;
    const QByteArray whole = assembly_text({{"PA", 300, 120, 8, {{0, 0, 0}}}, {"PB", 200, 100, 10, {{0, 500, 0}}}},
                                           dir.filePath("whole.stp"));
    const Converted all = convert(dir, whole);
    EXPECT_EQ(all.rc, 0) << all.output.toStdString();
    ASSERT_EQ(all.rows.size(), 2u) << all.output.toStdString();
    for (const char* mark : {"PA", "PB"}) {
        EXPECT_EQ(all.cell(mark, "status"), "OK") << mark;
        EXPECT_EQ(all.cell(mark, "qty"), "1") << mark;
    }
    EXPECT_EQ(all.cell("PA", "profile"), "PL8*120");

    const Converted lost = convert(dir, without_placement(whole, 0));
    EXPECT_EQ(lost.rc, 1) << lost.output.toStdString();
    ASSERT_EQ(lost.rows.size(), 2u) << lost.output.toStdString();
    EXPECT_EQ(lost.cell("PB", "status"), "OK");
    EXPECT_EQ(lost.cell("PA", "status"), "ERROR");
    EXPECT_EQ(lost.cell("PA", "nc1"), "");
    const QString why = lost.cell("PA", "error");
    EXPECT_TRUE(
        why.contains(QRegularExpression("the assembly ASM0 uses PA \\(#\\d+=NEXT_ASSEMBLY_USAGE_OCCURRENCE\\) "
                                        "without stating where")))
        << why.toStdString();
    EXPECT_TRUE(lost.output.contains("1 rejected / failed")) << lost.output.toStdString();

    const QByteArray twice = assembly_text({{"PA", 300, 120, 8, {{0, 0, 0}, {0, 300, 0}}}}, dir.filePath("twice.stp"));
    const Converted half = convert(dir, without_placement(twice, 1));
    EXPECT_EQ(half.rc, 1) << half.output.toStdString();
    ASSERT_EQ(half.rows.size(), 2u) << half.output.toStdString();
    QStringList statuses;
    for (const QStringList& r : half.rows)
        statuses << r.value(half.head.indexOf("status")) + " " + r.value(half.head.indexOf("qty"));
    statuses.sort();
    EXPECT_EQ(statuses, (QStringList{"ERROR 1", "OK 1"}));
}

}  // namespace assembly_test
