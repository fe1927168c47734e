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

struct Product {
    const char* name;
    double x, y, z;                         // the box's size
    std::vector<std::array<double, 3>> at;  // where the assembly places it, once each
};

// An assembly ASM0 of boxes, written by the kernel's own writer.
QByteArray assembly_text(const std::vector<Product>& products, const QString& path) {
    Interface_Static::SetCVal("write.step.schema", "AP214IS");
    Interface_Static::SetCVal("write.step.unit", "MM");
    Handle(XCAFApp_Application) app = XCAFApp_Application::GetApplication();
    Handle(TDocStd_Document) doc = new TDocStd_Document(TCollection_ExtendedString("MDTV-XCAF"));
    app->InitDocument(doc);
    Handle(XCAFDoc_ShapeTool) tool = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
    const TDF_Label assembly = tool->NewShape();
    TDataStd_Name::Set(assembly, TCollection_ExtendedString("ASM0"));
    for (const Product& p : products) {
        const TDF_Label product = tool->AddShape(BRepPrimAPI_MakeBox(p.x, p.y, p.z).Shape(), false);
        TDataStd_Name::Set(product, TCollection_ExtendedString(p.name));
        for (const auto& a : p.at) {
            gp_Trsf t;
            t.SetTranslation(gp_Vec(a[0], a[1], a[2]));
            tool->AddComponent(assembly, product, TopLoc_Location(t));
        }
    }
    tool->UpdateAssemblies();
    STEPCAFControl_Writer writer;
    writer.SetNameMode(true);
    EXPECT_TRUE(writer.Transfer(doc, STEPControl_AsIs));
    EXPECT_EQ(writer.Write(path.toLocal8Bit().constData()), IFSelect_RetDone);

    return base::read_bytes(path);
}

// The text without the record that places the `k`th use of a product (its
// CONTEXT_DEPENDENT_SHAPE_REPRESENTATION), and the name of that use.
QByteArray without_placement(const QByteArray& text, int k) {
    static const QRegularExpression cdsr(
        QStringLiteral("#\\d+\\s*=\\s*CONTEXT_DEPENDENT_SHAPE_REPRESENTATION\\([^;]*;\\s*"));
    QString t = QString::fromLatin1(text);
    QRegularExpressionMatchIterator it = cdsr.globalMatch(t);
    std::vector<QRegularExpressionMatch> all;
    while (it.hasNext()) all.push_back(it.next());
    EXPECT_GT(static_cast<int>(all.size()), k);
    if (static_cast<int>(all.size()) <= k) return text;
    t.remove(all[static_cast<size_t>(k)].capturedStart(), all[static_cast<size_t>(k)].capturedLength());
    return t.toLatin1();
}

struct Converted {
    int rc = -1;
    QString output;
    std::vector<QStringList> rows;
    QStringList head;
    QString cell(const QString& name, const char* column) const {
        for (const QStringList& r : rows)
            if (r.value(head.indexOf("mark")) == name) return r.value(head.indexOf(column));
        return "<no row " + name + ">";
    }
};

Converted convert(const QTemporaryDir& dir, const QByteArray& text) {
    const QString in = dir.filePath("asm.stp"), out = dir.filePath("out");
    QFile f(in);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    base::child::Options o;
    o.raw = true;
    o.program = QStringLiteral(STEP2NC1_EXE);
    o.extra_args = {in, "-o", out};
    o.timeout = std::chrono::seconds(600);
    const base::child::Result r = base::child::run(o);
    Converted run;
    run.rc = r.exit_code;
    run.output = QString::fromStdString(r.output);
    QFile rf(QDir(out).filePath("report.csv"));
    QByteArray csv = rf.open(QIODevice::ReadOnly) ? rf.readAll() : QByteArray();
    if (csv.startsWith("\xEF\xBB\xBF")) csv.remove(0, 3);
    std::vector<QStringList> all = base::csv::read_rows(QString::fromUtf8(csv));
    if (!all.empty()) {
        run.head = all[0];
        run.rows.assign(all.begin() + 1, all.end());
    }
    return run;
}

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
