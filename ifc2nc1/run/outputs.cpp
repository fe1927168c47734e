// The run's output files besides report.csv: SUMMARY.txt, placements.json
// and the assembly zostava.stp.

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <Interface_Static.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <Standard_Failure.hxx>
#include <TCollection_ExtendedString.hxx>
#include <TDF_Label.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Shape.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Trsf.hxx>

#include <mutex>

#include <Eigen/SVD>
#include <QFile>
#include <QFileInfo>

#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "ifc2nc1/run/run.hpp"
#include "ifc2nc1/run/run_detail.hpp"
#include "nc1/step/io.hpp"

namespace ifc2nc1::run {

using namespace ifc2nc1::geom;
using namespace ifc2nc1::driver;

namespace py = base::py;

namespace {

// A value of the model summary as the summary prints it; a fact the
// reading did not give is "unknown".
QString plain(const base::Json& info, const char* key, const char* missing = "unknown") {
    // A null counts as absent below, as does a whole info that is no object.
    if (!info.is_object() || !info.contains(key)) return QString::fromLatin1(missing);
    const base::Json& v = info[key];
    if (v.is_null()) return QString::fromLatin1(missing);
    // A text goes out without the quotes that dump would add; booleans and floats take Python's
    // spelling, and lists or objects fall through to plain JSON.
    if (v.is_string()) return QString::fromStdString(v.get<std::string>());
    if (v.is_boolean()) return v.get<bool>() ? QStringLiteral("True") : QStringLiteral("False");
    if (v.is_number_integer()) return QString::fromStdString(v.dump());
    if (v.is_number_float()) return QString::fromStdString(py::repr(v.get<double>()));
    return QString::fromStdString(v.dump());
}

// s filled with blanks to `width` code points; never cut.
QString ljust(const QString& s, qsizetype width) {
    const qsizetype n = py::cp_len(s);
    return n >= width ? s : s + QString(width - n, QLatin1Char(' '));
}
QString rjust(const QString& s, qsizetype width) {
    const qsizetype n = py::cp_len(s);
    return n >= width ? s : QString(width - n, QLatin1Char(' ')) + s;
}

// The row's error wins over notes from its warnings. The profile is cut to 22 before it is padded,
// so it cannot push the rest; a longer mark or status can. With nothing overlong the message
// starts after 79 characters and is cut at 140 of its own.
QString problem_line(const Row& r) {
    QString msg = r.error;
    if (msg.isEmpty()) msg = problem_notes(r.warnings).join(QStringLiteral("; "));
    return ljust(r.status, 8) + u' ' + ljust(r.check, 5) + u' ' + ljust(r.mark, 24) + QStringLiteral(" qty ") +
           rjust(QString::number(r.qty), 3) + u' ' + ljust(r.cls, 7) + u' ' +
           ljust(py::cp_slice(r.ifc_profile, std::nullopt, 22), 22) + u' ' + py::cp_slice(msg, std::nullopt, 140);
}

// Builds the lines for both summary_text and write_summary: facts, notes, tallies, an empty line,
// then the problem rows. write_summary finds the end of the head by the first empty line, so none
// may be put in earlier.
QStringList summary_lines(const std::vector<Row>& rows, const base::Json& info, double secs) {
    QStringList lines;
    // A model that could not be read has no facts: its file and the word,
    // the cause stands on its row.
    if (!info.is_object() || !info.contains("path"))
        lines << QStringLiteral("IFC ") + (rows.empty() ? QStringLiteral("model") : rows.front().file) +
                     QStringLiteral("  (not read)");
    else
        lines << QStringLiteral("IFC ") + plain(info, "path") + QStringLiteral("  (") + plain(info, "app") +
                     QStringLiteral(", ") + plain(info, "schema") + QStringLiteral(", ") + plain(info, "n_parts") +
                     QStringLiteral(" parts, ") + plain(info, "n_bolts") + QStringLiteral(" fasteners)");
    if (const auto it = info.find("class_notes"); it != info.end() && it->is_array())
        for (const auto& n : *it)
            if (n.is_string()) lines << QStringLiteral("IFC reader: ") + QString::fromStdString(n.get<std::string>());
    if (const auto it = info.find("mark_notes"); it != info.end() && it->is_array())
        for (const auto& n : *it)
            if (n.is_string()) lines << QString::fromStdString(n.get<std::string>());
    lines << QString::number(rows.size()) + QStringLiteral(" marks, ") + QString::number(total_qty(rows)) +
                 QStringLiteral(" instances, ") + plain(info, "n_accessory", "0") +
                 QStringLiteral(" accessories skipped, ") + py::qfmt_f(secs, 0) +
                 QStringLiteral(" s");
    lines << tally_line(QStringLiteral("status: "), status_tally(rows));
    lines << tally_line(QStringLiteral("self-check vs IFC solid: "), check_tally(rows));
    lines << tally_line(QStringLiteral("types: "), type_tally(rows));
    lines << QString();
    for (const Row& r : rows) {
        // Status and check are judged apart: an OK row whose check is neither PASS nor empty is
        // listed, while a WARN row with PASS is not.
        const bool bad_status = r.status != u"OK" && r.status != u"WARN";
        const bool bad_check = r.check != u"PASS" && !r.check.isEmpty();
        if (bad_status || bad_check) lines << problem_line(r);
    }
    return lines;
}

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

void step_init() {
    static std::once_flag once;
    std::call_once(once, [] { STEPCAFControl_Controller::Init(); });
}

// true has the bytes read as UTF-8; without it each byte would become a character and an accented
// mark would be garbled.
TCollection_ExtendedString ext(const QString& s) { return TCollection_ExtendedString(s.toUtf8().constData(), true); }

// The kept shape of a row, or a null shape when the file is missing or reads
// as nothing.
TopoDS_Shape kept_shape(const QString& file) {
    TopoDS_Shape shape;
    if (file.isEmpty() || !QFileInfo::exists(file)) return shape;
    BRep_Builder builder;
    // A failed read may leave the shape partly filled, so a new null shape is returned in its
    // place.
    if (!BRepTools::Read(shape, encoded(file).constData(), builder)) return TopoDS_Shape();
    return shape;
}

}  // namespace

QString summary_text(const std::vector<Row>& rows, const base::Json& info, double secs) {
    return summary_lines(rows, info, secs).join(u'\n') + u'\n';
}

// The returned head is joined with plain \n on every platform, as the change to \r\n touches the
// file's text alone. Without notes the empty line has index 5, so six entries are taken and the
// head ends in a newline.
QString write_summary(const std::vector<Row>& rows, const base::Json& info, const QString& path, double secs) {
    const QStringList lines = summary_lines(rows, info, secs);
    QString text = lines.join(u'\n') + u'\n';
#ifdef _WIN32
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
#endif
    base::atomic_write(path, text.toUtf8());
    // The head: everything before the problem lines, the blank line included.
    return lines.mid(0, lines.indexOf(QString()) + 1).join(u'\n');
}

QByteArray placements_bytes(const std::vector<Row>& rows) {
    base::Json out = base::Json::array();
    for (const Row& r : rows) {
        base::Json o = base::Json::object();
        o["mark"] = r.mark.toStdString();
        o["name"] = r.name.toStdString();
        o["frame"] = r.frame.toStdString();
        // Made an array at once, so that a row without placements writes [] and not null.
        base::Json inst = base::Json::array();
        for (const base::Json& p : r.placements) inst.push_back(p);
        o["instances"] = std::move(inst);
        out.push_back(std::move(o));
    }
    return QByteArray::fromStdString(base::dumps(out));
}

void write_placements(const std::vector<Row>& rows, const QString& path) {
    base::atomic_write(path, placements_bytes(rows));
}

// Gives the rotation nearest to R: with R = U S V^T, leaving out S drops scale and shear.
// diag(2,2,2) gives the identity.
Eigen::Matrix3d _ortho(const Eigen::Matrix3d& R) {
    Eigen::JacobiSVD<Eigen::Matrix3d> svd(R, Eigen::ComputeFullU | Eigen::ComputeFullV);
    Eigen::Matrix3d U = svd.matrixU();
    const Eigen::Matrix3d V = svd.matrixV();
    Eigen::Matrix3d Q = U * V.transpose();
    // A negative determinant means a mirror. Eigen sorts the singular values downwards, so turning
    // the last column changes the direction that weighs least: diag(3,2,-1) first gives
    // diag(1,1,-1), then the identity.
    if (Q.determinant() < 0) {
        U.col(2) = -U.col(2);
        Q = U * V.transpose();
    }
    return Q;
}

// Returns the number of placed instances. Each row's shape is added once as a product, and its
// instances are components that refer to it with a location of their own, so many pieces of a mark
// do not multiply the geometry.
int write_zostava(const std::vector<Row>& rows, const QString& path, const QString& title) {
    try {
        // Must come first: the write.step parameters exist once the controller is set up. They are
        // global to the process and hold for later writers as well.
        step_init();
        Interface_Static::SetCVal("write.step.schema", "AP214IS");
        Interface_Static::SetCVal("write.step.unit", "MM");
        Handle(XCAFApp_Application) app = XCAFApp_Application::GetApplication();
        Handle(TDocStd_Document) doc = new TDocStd_Document(TCollection_ExtendedString("MDTV-XCAF"));
        app->InitDocument(doc);
        Handle(XCAFDoc_ShapeTool) tool = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
        const TDF_Label assembly = tool->NewShape();
        TDataStd_Name::Set(assembly, ext(title));
        int count = 0;
        for (const Row& r : rows) {
            const QString file = !r.step_brep.isEmpty() ? r.step_brep : r.brep;
            if (file.isEmpty() || r.placements.empty()) continue;
            const TopoDS_Shape shape = nc1::step::placed_in_geometry(kept_shape(file));
            if (shape.IsNull()) continue;  // missing or unreadable: no empty product
            // false keeps a compound as one product; true would break it up into an assembly of
            // its own.
            const TDF_Label product = tool->AddShape(shape, false);
            TDataStd_Name::Set(product, ext(r.mark));
            for (const base::Json& p : r.placements) {
                // world is a 4 x 4 matrix by rows, with the shift in the fourth column. A missing
                // key or a short row throws from at and reaches the caller, as the handler below
                // takes kernel failures alone.
                const base::Json& w = p.at("world");
                Eigen::Matrix4d W;
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 4; ++j) W(i, j) = w.at(i).at(j).get<double>();
                const Eigen::Matrix3d Q = _ortho(W.topLeftCorner<3, 3>());
                gp_Trsf t;
                t.SetValues(Q(0, 0), Q(0, 1), Q(0, 2), W(0, 3), Q(1, 0), Q(1, 1), Q(1, 2), W(1, 3), Q(2, 0), Q(2, 1),
                            Q(2, 2), W(2, 3));
                const TDF_Label comp = tool->AddComponent(assembly, product, TopLoc_Location(t));
                TDataStd_Name::Set(comp, ext(r.mark));
                ++count;
            }
        }
        // Needed after the last AddComponent and before Transfer: it rebuilds the assembly's
        // compound from its components.
        tool->UpdateAssemblies();
        STEPCAFControl_Writer writer;
        // Without the name mode the marks and the title set above would not reach the file.
        writer.SetNameMode(true);
        if (!writer.Transfer(doc, STEPControl_AsIs))
            throw base::Error(std::string("STEP transfer failed"), "RuntimeError");
        if (writer.Write(encoded(path).constData()) != IFSelect_RetDone)
            throw base::Error(std::string("STEP write failed"), "RuntimeError");
        return count;
    } catch (const Standard_Failure& f) {
        throw kernel_error(f);
    }
}

}  // namespace ifc2nc1::run
