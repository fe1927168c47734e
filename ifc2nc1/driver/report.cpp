// The report row and report.csv, the per-part STEP files and the tallies.

#include <filesystem>

#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>

#include <QDir>
#include <QFile>

#include "base/files.hpp"
#include "base/csv.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "ifc2nc1/driver/driver.hpp"
#include "ifc2nc1/header.hpp"
#include "nc1/step/io.hpp"

namespace ifc2nc1::driver {

using namespace ifc2nc1::geom;

namespace py = base::py;

const QStringList REPORT_FIELDS = {
    "file",   "mark",  "name",   "qty",    "cls",    "ifc_profile",  "material", "geom",
    "type",   "profile", "length", "h",    "b",      "tw",           "tf",       "n_ak",
    "n_ik",   "n_bo",  "n_bolt_holes", "status", "check", "v_ifc", "v_nc1", "dev_pct",
    "reg_err", "frame", "limit", "time_s", "nc1", "warnings", "error"};

namespace {
Cell measure(double v) { return py::round(v, 3); }
Cell measure(const std::optional<double>& v) {
    if (!v) return std::monostate{};
    return py::round(*v, 3);
}
}  // namespace

std::vector<std::pair<QString, Cell>> Row::row() const {
    // Every note whole: a note cut off would leave what it names (a
    // fastener, an opening, a product of the model) named nowhere.
    const QString notes = warnings.join(" | ");
    return {
        {"file", file},
        {"mark", mark},
        {"name", name},
        {"qty", qint64(qty)},
        {"cls", cls},
        {"ifc_profile", ifc_profile},
        {"material", material},
        {"geom", geom},
        {"type", type},
        {"profile", profile},
        {"length", measure(length)},
        {"h", measure(h)},
        {"b", measure(b)},
        {"tw", measure(tw)},
        {"tf", measure(tf)},
        {"n_ak", qint64(n_ak)},
        {"n_ik", qint64(n_ik)},
        {"n_bo", qint64(n_bo)},
        {"n_bolt_holes", qint64(n_bolt_holes)},
        {"status", status},
        {"check", check},
        {"v_ifc", measure(v_ifc)},
        {"v_nc1", measure(v_nc1)},
        {"dev_pct", measure(dev_pct)},
        {"reg_err", measure(reg_err)},
        {"frame", frame},
        {"limit", limit},
        {"time_s", measure(time_s)},
        {"nc1", nc1},
        {"warnings", notes},
        {"error", error},
    };
}

QString cell_text(const Cell& c) {
    if (const auto* s = std::get_if<QString>(&c)) return *s;
    if (const auto* i = std::get_if<qint64>(&c)) return QString::number(*i);
    if (const auto* d = std::get_if<double>(&c)) return QString::fromStdString(py::repr(*d));
    return {};
}

QByteArray report_bytes(const std::vector<Row>& rows) {
    QString text = base::csv::format_row(REPORT_FIELDS);
    for (const Row& r : rows) {
        QStringList cells;
        for (const auto& [key, cell] : r.row()) cells << cell_text(cell);
        text += base::csv::format_row(cells);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

void write_report(const std::vector<Row>& rows, const QString& path) { base::atomic_write(path, report_bytes(rows)); }

// --- per-part STEP files -------------------------------------------------------------

int write_step_parts(const std::vector<Row>& rows, const QString& outdir) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(outdir.toStdString()) / "step";
    base::check_output_path(QDir(outdir).filePath(QStringLiteral("step/x")));
    fs::create_directories(dir);
    int n = 0;
    for (const Row& r : rows) {
        const QString src = !r.step_brep.isEmpty() ? r.step_brep : r.brep;
        if (src.isEmpty()) continue;
        std::error_code ec;
        if (!fs::exists(fs::path(src.toStdString()), ec)) continue;
        try {
            TopoDS_Shape shape;
            BRep_Builder builder;
            // A kept file that does not read as a shape is not a part: no
            // STEP file "written" without geometry.
            if (!BRepTools::Read(shape, src.toLocal8Bit().constData(), builder) || shape.IsNull()) continue;
            // Written under a new name of its own and renamed onto its
            // own: a link under the part's name is replaced, not followed.
            const QString target = QString::fromStdString((dir / (r.name.toStdString() + ".stp")).string());
            const QString part = base::new_temp_file(target, QStringLiteral(".stp.part"));
            try {
                nc1::step::write_step(shape, part, r.mark, header::grade_of_material(r.material));
                fs::rename(fs::path(part.toStdString()), fs::path(target.toStdString()));
            } catch (...) {
                QFile::remove(part);
                throw;
            }
        } catch (const Standard_Failure& f) {
            throw kernel_error(f);
        }
        ++n;
    }
    return n;
}

// --- tallies ---------------------------------------------------------------------------

Tally status_tally(const std::vector<Row>& rows) {
    Tally t;
    for (const Row& r : rows) ++t[r.status];
    return t;
}

Tally check_tally(const std::vector<Row>& rows) {
    Tally t;
    for (const Row& r : rows)
        if (!r.check.isEmpty()) ++t[r.check];
    return t;
}

Tally type_tally(const std::vector<Row>& rows) {
    Tally t;
    for (const Row& r : rows) ++t[r.type.isEmpty() ? QStringLiteral("-") : r.type];
    return t;
}

qint64 total_qty(const std::vector<Row>& rows) {
    qint64 n = 0;
    for (const Row& r : rows) n += r.qty;
    return n;
}

QString tally_line(const QString& prefix, const Tally& t) {
    QStringList parts;
    for (const auto& [k, n] : t) parts << k + " " + QString::number(n);
    return prefix + parts.join(", ");
}

QStringList problem_notes(const QStringList& warnings) {
    QStringList out;
    for (const QString& w : warnings)
        if (w.startsWith("CHECK") || w.startsWith("WARN") || w.startsWith("LIMIT")) out << w;
    return out;
}

int exit_tally(const std::vector<Row>& rows) {
    int n = 0;
    for (const Row& r : rows)
        if (r.status != "OK" && r.status != "WARN") ++n;
    return n;
}

}  // namespace ifc2nc1::driver
