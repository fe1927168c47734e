#pragma once
// Runs of the shipped programs from the step2nc1 tests and benchmarks, with
// files they write: a model NC1 made a STEP model by nc1_step and a
// customer's file compared with it by step2nc1 --compare-nc; a STEP
// assembly of boxes written by the kernel's own writer (a use's placement
// record taken out where asked) and converted by step2nc1.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include <BRepPrimAPI_MakeBox.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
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

namespace stepruns {

inline bool write(const QString& path, const std::string& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) return false;
    return f.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

inline base::child::Result run(const char* program, const QStringList& args) {
    base::child::Options o;
    o.raw = true;
    o.program = QString::fromUtf8(program);
    o.extra_args = args;
    o.timeout = std::chrono::seconds(600);
    return base::child::run(o);
}

#if defined(NC1_STEP_EXE) && defined(STEP2NC1_EXE)
struct Checked {
    int rc = -1;
    int made = -1;   // nc1_step's exit status
    QString line;    // the part's console line
    QString report;  // its report (Slovak and English)
};

// The model NC1 made a STEP model by nc1_step, the customer's file
// compared with it by step2nc1.
inline Checked check(const std::string& model, const std::string& customer) {
    QTemporaryDir dir;
    const QString nc = dir.filePath("model.nc1"), step = dir.filePath("step"), cust = dir.filePath("cust");
    write(nc, model);
    QDir().mkpath(cust);
    write(cust + "/B1.nc1", customer);
    const base::child::Result made = run(NC1_STEP_EXE, {"-o", step, nc});
    Checked c;
    c.made = made.exit_code;
    const QString out = dir.filePath("out");
    const base::child::Result r = run(STEP2NC1_EXE, {"-o", out, step + "/model.step", "--compare-nc", cust});
    c.rc = r.exit_code;
    for (const QString& l : QString::fromStdString(r.output).split('\n'))
        if (l.startsWith("MATCH") || l.startsWith("DIFFERENT") || l.startsWith("UNCERTAIN") || l.startsWith("NOT"))
            c.line = l;
    for (const QString& f : QDir(out + "/nc_porovnanie").entryList({"*.txt"}, QDir::Files))
        if (f != "SUMMARY.txt") c.report += QString::fromUtf8(base::read_bytes(out + "/nc_porovnanie/" + f));
    if (c.line.isEmpty()) c.line = QStringLiteral("<no line> ") + QString::fromStdString(r.output);
    return c;
}
#endif

struct Product {
    const char* name;
    double x, y, z;                         // the box's size
    std::vector<std::array<double, 3>> at;  // where the assembly places it, once each
};

// An assembly ASM0 of boxes, written by the kernel's own writer.
inline QByteArray assembly_text(const std::vector<Product>& products, const QString& path) {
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
inline QByteArray without_placement(const QByteArray& text, int k) {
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

#ifdef STEP2NC1_EXE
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

inline Converted convert(const QTemporaryDir& dir, const QByteArray& text) {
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

#endif

}  // namespace stepruns
