#include "nc1/step/io.hpp"
#include "nc1/step/io_detail.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <numbers>
#include <thread>
#include <vector>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <BRepGProp_Domain.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepGProp_Vinert.hxx>
#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Vertex.hxx>
#include <GProp_GProps.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <Interface_Static.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Reader.hxx>
#include <TCollection_ExtendedString.hxx>
#include <TCollection_HAsciiString.hxx>
#include <TDataStd_Name.hxx>
#include <TDF_Label.hxx>
#include <TDocStd_Document.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_MaterialTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Dir.hxx>

#include <QRegularExpression>

#include "base/ascii.hpp"
#include "base/files.hpp"
#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "platform/kernel_lexer.hpp"
#include "profiles/core/hustota.hpp"

namespace nc1::step {

using nc1::solid::kernel_guard;

// ---------------------------------------------------------------------------
// Files

QString safe_name(const QString& s) {
    static const QRegularExpression re(QStringLiteral("[^A-Za-z0-9_.+-]+"));
    // A letter with its accents is the letter ("Kotevní" Kotevni), never
    // dropped with them.
    QString out = base::drop_marks(s);
    out.replace(re, QStringLiteral("_"));
    out = base::py::strip(out, QStringLiteral("_."));
    return out.isEmpty() ? QStringLiteral("part") : out;
}

namespace {
// The STEP parameters exist once the controller is initialised; without it
// the schema setting below would be lost and the file get the default schema.
void step_init() {
    static std::once_flag once;
    std::call_once(once, [] { STEPCAFControl_Controller::Init(); });
}
QByteArray utf8(const QString& s) { return s.toUtf8(); }

// Whether every face of the shape lies in a plane: its edges then need no
// curves in the faces' parameters, which every reader makes from the plane.
bool all_plane(const TopoDS_Shape& shape) {
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next())
        if (BRepAdaptor_Surface(TopoDS::Face(ex.Current()), false).GetType() != GeomAbs_Plane) return false;
    return true;
}

// The writer's settings are the process's: set and used under one lock.
std::mutex& writer_settings_mutex() {
    static std::mutex m;
    return m;
}
}  // namespace

TopoDS_Shape placed_in_geometry(const TopoDS_Shape& shape) {
    if (shape.IsNull() || shape.Location().IsIdentity()) return shape;
    return BRepBuilderAPI_Transform(shape.Located(TopLoc_Location()), shape.Location().Transformation(), true).Shape();
}

void write_step(const TopoDS_Shape& shape, const QString& path, const QString& product_name, const QString& grade) {
    const QString material = grade.trimmed();
    const bool printable = std::all_of(material.begin(), material.end(),
                                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'\\'; });
    kernel_guard([&] {
        step_init();
        // A shape of plane faces only is written without the curves of its
        // edges in the faces (a third of the file): a plate of thousands of
        // outline points is then written, read back and read by others in
        // a third of the time and memory.
        const bool plane = all_plane(shape);
        std::unique_lock settings(writer_settings_mutex());
        Interface_Static::SetCVal("write.step.schema", "AP214IS");
        Interface_Static::SetCVal("write.step.unit", "MM");
        Interface_Static::SetIVal("write.surfacecurve.mode", plane ? 0 : 1);
        Handle(XCAFApp_Application) app = XCAFApp_Application::GetApplication();
        Handle(TDocStd_Document) doc = new TDocStd_Document(TCollection_ExtendedString("MDTV-XCAF"));
        app->InitDocument(doc);
        Handle(XCAFDoc_ShapeTool) tool = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
        const TDF_Label label = tool->AddShape(placed_in_geometry(shape), false);
        TDataStd_Name::Set(label, TCollection_ExtendedString(utf8(product_name).constData(), true));
        if (!material.isEmpty() && printable) {
            // The density in g/cm³, as the kernel's materials take it.
            const Handle(TCollection_HAsciiString) name = new TCollection_HAsciiString(material.toLatin1().constData());
            XCAFDoc_DocumentTool::MaterialTool(doc->Main())
                ->SetMaterial(label, name, name, profiles::core::HUSTOTA_KG_MM3 * 1e6,
                              new TCollection_HAsciiString("density"),
                              new TCollection_HAsciiString("POSITIVE_RATIO_MEASURE"));
        }
        STEPCAFControl_Writer writer;
        writer.SetNameMode(true);
        writer.SetMaterialMode(true);
        const bool transferred = writer.Transfer(doc, STEPControl_AsIs);
        Interface_Static::SetIVal("write.surfacecurve.mode", 1);
        settings.unlock();
        if (!transferred) throw ConvRuntimeError(QStringLiteral("STEP transfer failed"));
        if (writer.Write(utf8(path).constData()) != IFSelect_RetDone)
            throw ConvRuntimeError(QStringLiteral("STEP write failed"));
    });
}

namespace {

std::mutex& read_sequence_mutex() {
    static std::mutex m;
    return m;
}

// Reads the file's shapes; `as_written` leaves out the reader's shape healing
// (its "FromSTEP" sequence, a ShapeFix of every face) and runs the resource
// file's other sequence instead, "ToSTEP", whose two operators (split shared
// vertices, direct surfaces) change no volume. The sequence is the
// toolkit's setting for the whole process: it is changed and restored under
// one lock, and no other reader of STEP files runs in a converting process.
TopoDS_Shape read_step_shape(const QString& path, bool as_written) {
    step_init();
    std::unique_lock lock(read_sequence_mutex(), std::defer_lock);
    TCollection_AsciiString before;
    if (as_written) {
        lock.lock();
        before = Interface_Static::CVal("read.step.sequence");
        Interface_Static::SetCVal("read.step.sequence", "ToSTEP");
    }
    struct Restore {
        bool active;
        const TCollection_AsciiString& value;
        ~Restore() {
            if (active) Interface_Static::SetCVal("read.step.sequence", value.ToCString());
        }
    } restore{as_written, before};
    STEPControl_Reader reader;
    std::ifstream in(std::filesystem::path(path.toStdU16String()), std::ios::in | std::ios::binary);
    if (!in) throw ConvRuntimeError(QStringLiteral("STEP re-read failed"));
    const platform::StepInBlocks in_blocks(in);
    if (reader.ReadStream(utf8(path).constData(), in) != IFSelect_RetDone)
        throw ConvRuntimeError(QStringLiteral("STEP re-read failed"));
    reader.TransferRoots();
    return reader.OneShape();
}

}  // namespace

std::pair<double, int> read_step_volume(const QString& path) {
    return kernel_guard([&] {
        const TopoDS_Shape s = read_step_shape(path, false);
        return std::make_pair(step_volume(s), static_cast<int>(nc1::solid::solids_of(s).size()));
    });
}

std::pair<double, int> read_step_volume(const QString& path, const std::function<bool(double, int)>& enough) {
    return kernel_guard([&] {
        const TopoDS_Shape raw = read_step_shape(path, true);
        const std::pair<double, int> got{step_volume(raw), static_cast<int>(nc1::solid::solids_of(raw).size())};
        if (enough(got.first, got.second)) return got;
        const TopoDS_Shape s = read_step_shape(path, false);
        return std::make_pair(step_volume(s), static_cast<int>(nc1::solid::solids_of(s).size()));
    });
}

namespace {

// The volume between one face and the point p (mm3, signed by the face's
// orientation), by adaptive integration to a relative error of 1e-9: the
// kernel's own per-face measure. Faces of other orientations and faces
// without a surface bound nothing.
double face_volume(const TopoDS_Face& f, const gp_Pnt& p) {
    const TopAbs_Orientation o = f.Orientation();
    if (o != TopAbs_FORWARD && o != TopAbs_REVERSED) return 0.0;
    TopLoc_Location loc;
    if (BRep_Tool::Surface(f, loc).IsNull()) return 0.0;
    BRepGProp_Face bf;
    bf.Load(f);
    BRepGProp_Vinert g;
    g.SetLocation(p);
    if (f.NbChildren() == 0) {
        g.Perform(bf, 1e-9);
    } else {
        BRepGProp_Domain bd;
        bd.Init(f);
        g.Perform(bf, bd, 1e-9);
    }
    return g.Mass();
}

}  // namespace

double step_volume(const TopoDS_Shape& shape, size_t threads) {
    return kernel_guard([&] {
        // The kernel's volume of closed shells, face by face about the mean
        // of the shape's vertices and summed in face order, as its own
        // adaptive volume integration does it; the faces of a large shape
        // are integrated on several threads, the sum is the same.
        std::vector<TopoDS_Face> faces;
        for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) faces.push_back(TopoDS::Face(ex.Current()));
        gp_XYZ mean(0, 0, 0);
        int nv = 0;
        for (TopExp_Explorer ex(shape, TopAbs_VERTEX); ex.More(); ex.Next(), ++nv)
            mean += BRep_Tool::Pnt(TopoDS::Vertex(ex.Current())).XYZ();
        if (nv == 0) {
            // No vertices (faces of a closed surface only): the kernel's
            // own integration, which takes its point from elsewhere.
            GProp_GProps props;
            BRepGProp::VolumeProperties(shape, props, 1e-9);
            return props.Mass();
        }
        mean /= nv;
        const gp_Pnt p(mean);
        std::vector<double> each(faces.size(), 0.0);
        const size_t cores = nc1::solid::usable_cores();
        const size_t groups = faces.size() < 48 ? 1 : std::clamp<size_t>(std::min(cores, threads), 1, 4);
        if (groups == 1) {
            for (size_t k = 0; k < faces.size(); ++k) each[k] = face_volume(faces[k], p);
        } else {
            // A face takes time by its edges (a web with fifty holes as long
            // as all its small faces together): the threads take the faces
            // one at a time, those of most edges first, so no thread is left
            // with the few costly ones.
            std::vector<std::pair<int, size_t>> order;
            order.reserve(faces.size());
            for (size_t k = 0; k < faces.size(); ++k) {
                int edges = 0;
                for (TopExp_Explorer ex(faces[k], TopAbs_EDGE); ex.More(); ex.Next()) ++edges;
                order.emplace_back(-edges, k);
            }
            std::sort(order.begin(), order.end());
            std::atomic<size_t> next{0};
            nc1::solid::run_tasks(groups, [&](size_t) {
                for (size_t i; (i = next.fetch_add(1)) < order.size();) {
                    const size_t k = order[i].second;
                    each[k] = face_volume(faces[k], p);
                }
            });
        }
        double v = 0.0;
        for (double x : each) v = v + x;
        return v;
    });
}

void write_iges(const TopoDS_Shape& shape, const QString& path) {
    kernel_guard([&] {
        IGESControl_Controller::Init();
        IGESControl_Writer writer("MM", 0);
        writer.AddShape(shape);
        writer.ComputeModel();
        if (!writer.Write(utf8(path).constData())) throw ConvRuntimeError(QStringLiteral("IGES write failed"));
    });
}

// ---------------------------------------------------------------------------
// Result record

const QStringList REPORT_FIELDS = {
    QStringLiteral("file"),          QStringLiteral("name"),           QStringLiteral("type"),
    QStringLiteral("profile"),       QStringLiteral("ok"),             QStringLiteral("complete"),
    QStringLiteral("solids"),        QStringLiteral("valid"),          QStringLiteral("volume_mm3"),
    QStringLiteral("mass_kg"),       QStringLiteral("header_mass_kg"), QStringLiteral("deviation_pct"),
    QStringLiteral("wall_fidelity_dev_pct"), QStringLiteral("step_volume_dev_pct"), QStringLiteral("time_s"),
    QStringLiteral("step"),          QStringLiteral("png"),            QStringLiteral("warnings"),
    QStringLiteral("error")};

const QStringList BEVEL_BUILD_ERRORS = {QStringLiteral("invalid solid from bevels"),
                                        QStringLiteral("face construction failed"),
                                        QStringLiteral("bevel next to an arc"), QStringLiteral("BRepCheck_Analyzer"),
                                        QStringLiteral("result has")};

namespace {
QString flag(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
QString cislo(double v, int decimals) { return QString::fromStdString(base::py::repr(base::py::round(v, decimals))); }
QString cislo(const std::optional<double>& v, int decimals) { return v ? cislo(*v, decimals) : QString(); }
}  // namespace

base::OrderedMap<QString, QString> row(const Result& r) {
    base::OrderedMap<QString, QString> m;
    m.insert_or_assign(QStringLiteral("file"), r.file);
    m.insert_or_assign(QStringLiteral("name"), r.name);
    m.insert_or_assign(QStringLiteral("type"), r.type);
    m.insert_or_assign(QStringLiteral("profile"), r.profile);
    m.insert_or_assign(QStringLiteral("ok"), flag(r.ok));
    m.insert_or_assign(QStringLiteral("complete"), flag(r.complete));
    m.insert_or_assign(QStringLiteral("solids"), QString::number(r.solids));
    m.insert_or_assign(QStringLiteral("valid"), flag(r.valid));
    m.insert_or_assign(QStringLiteral("volume_mm3"), cislo(r.volume_mm3, 3));
    m.insert_or_assign(QStringLiteral("mass_kg"), cislo(r.mass_kg, 4));
    m.insert_or_assign(QStringLiteral("header_mass_kg"), cislo(r.header_mass_kg, 4));
    m.insert_or_assign(QStringLiteral("deviation_pct"), cislo(r.deviation_pct, 3));
    m.insert_or_assign(QStringLiteral("wall_fidelity_dev_pct"), cislo(r.wall_fidelity_dev_pct, 3));
    m.insert_or_assign(QStringLiteral("step_volume_dev_pct"), cislo(r.step_volume_dev_pct, 3));
    m.insert_or_assign(QStringLiteral("time_s"), cislo(r.time_s, 3));
    m.insert_or_assign(QStringLiteral("step"), r.step);
    m.insert_or_assign(QStringLiteral("png"), r.png);
    m.insert_or_assign(QStringLiteral("warnings"), r.warnings.join(QStringLiteral(" | ")));
    m.insert_or_assign(QStringLiteral("error"), r.error);
    return m;
}

QString csv_line(const QStringList& cells) {
    QStringList out;
    for (const QString& c : cells) {
        if (c.contains(u',') || c.contains(u'"') || c.contains(u'\r') || c.contains(u'\n')) {
            QString e = c;
            e.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            out << u'"' + e + u'"';
        } else {
            out << c;
        }
    }
    return out.join(u',') + QStringLiteral("\r\n");
}

// ---------------------------------------------------------------------------
// Checks

namespace {

bool makes_incomplete(const QString& n) { return n.startsWith(u"SKIPPED") || n.startsWith(u"APPROX") || n.startsWith(u"WARN"); }

}  // namespace

QString incomplete_stem(const QString& stem) {
    static const QString tail = QStringLiteral(".incomplete");
    // The longest name made of it: "<stem>.incomplete.step".
    return base::bounded_stem(stem, (tail + QStringLiteral(".step")).toUtf8().size()) + tail;
}

bool is_complete(const QStringList& notes) { return std::none_of(notes.begin(), notes.end(), makes_incomplete); }

QString incomplete_reason(const QStringList& notes) {
    const auto first = std::find_if(notes.begin(), notes.end(), makes_incomplete);
    if (first == notes.end()) return {};
    const auto more = std::count_if(first + 1, notes.end(), makes_incomplete);
    return more ? *first + QStringLiteral(" (+%1 more)").arg(more) : *first;
}

bool from_folded_plate(const Result& r) {
    for (const QString& n : r.warnings)
        if (n.startsWith(u"NOTE: plate folded")) return true;
    return false;
}

bool is_bevel_build_failure(const QString& error) {
    if (error.isEmpty()) return false;
    for (const QString& t : BEVEL_BUILD_ERRORS)
        if (error.contains(t)) return true;
    return false;
}

QString fold_failed_note(const QString& failed_error) {
    return QStringLiteral("NOTE: fold of the plate failed (") + base::py::cp_slice(failed_error, 0, 90) +
           QStringLiteral("); the flat blank is modelled");
}

std::optional<int> dropped_tube_bevel_note(const QStringList& notes) {
    for (int i = 0; i < notes.size(); ++i)
        if (notes[i].startsWith(u"APPROX: bevel angle of") &&
            notes[i].contains(u"of the tube dropped (the build with the bevel offsets failed)"))
            return i;
    return std::nullopt;
}

bool needs_step_roundtrip(const QStringList& build_notes) {
    for (const QString& n : build_notes)
        if (n.contains(u"ShapeFix repaired it")) return true;
    return false;
}

QString solid_count_error(int solids, const std::vector<QString>& face_keys) {
    QString e = QStringLiteral("result has %1 solids, expected exactly 1").arg(solids);
    for (const QString& k : face_keys)
        if (k.contains(u'#')) return e + QStringLiteral("; the separate AK pieces on one face do not join into one solid");
    return e;
}

QString hole_bigger_than_its_face(const nc1::interpreter::SolidSpec& spec) {
    namespace py = base::py;
    for (const nc1::interpreter::SpecHole& h : spec.holes) {
        if (nc1::interpreter::kind_of(h) != u"through" || h.dx != 0.0 || h.dy != 0.0 || !(h.d > 0.0)) continue;
        const auto f = spec.faces.find(h.f);
        if (f == spec.faces.end() || f->second.ak.empty()) continue;
        double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
        bool inside = true;
        for (const nc1::interpreter::Pt& p : f->second.ak) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            inside = inside && std::hypot(p.x - h.x, p.y - h.y) <= h.d / 2 + 1e-6;
        }
        if (!inside) continue;
        const bool plate = spec.code == u"B";
        return QStringLiteral(
                   "the hole Ø%1 on face %2 at x=%3 y=%4 is bigger than the %5 (%6 × %7): it takes all of it")
            .arg(py::qfmt_g(h.d), h.f, py::qfmt_g(h.x), py::qfmt_g(h.y),
                 plate ? QStringLiteral("plate") : QStringLiteral("face ") + h.f, py::qfmt_g(x1 - x0),
                 py::qfmt_g(y1 - y0));
    }
    return {};
}

std::optional<size_t> pick_radius_candidate(const std::vector<double>& scores) {
    if (scores.empty()) return std::nullopt;
    double best = scores[0];
    for (const double s : scores) best = std::min(best, s);
    for (size_t i = 0; i < scores.size(); ++i)
        if (scores[i] <= best + 0.0025) return i;
    return std::nullopt;  // only when a score is NaN
}

BatchSummary batch_summary(const std::vector<Result>& results, const QString& outdir) {
    int ok = 0, complete = 0;
    for (const Result& r : results) {
        ok += r.ok;
        complete += r.ok && r.complete;
    }
    const QString sep = outdir.endsWith(u'/') ? QString() : QStringLiteral("/");
    const int n = static_cast<int>(results.size());
    return {QStringLiteral("%1/%2 converted (%3 complete, %4 with warnings); report: %5%6report.csv")
                .arg(ok)
                .arg(n)
                .arg(complete)
                .arg(ok - complete)
                .arg(outdir, sep),
            complete == n ? 0 : 1};
}

// ---------------------------------------------------------------------------
// Plate net area

namespace {

using nc1::solid::Vec3;

Vec3 p3(double x, double y) { return Vec3(x, y, 0.0); }

// Signed sweep of an arc edge, floored as Python's %: [0, 2π) either way.
double sweep(const nc1::solid::Edge2D& e, double& a0) {
    const nc1::solid::Circle2D& c = *e.circle;
    a0 = std::atan2(e.start.y - c.cy, e.start.x - c.cx);
    const double a1 = std::atan2(e.end.y - c.cy, e.end.x - c.cx);
    return c.ccw ? base::py::floor_mod(a1 - a0, 2 * std::numbers::pi) : -base::py::floor_mod(a0 - a1, 2 * std::numbers::pi);
}

TopoDS_Face contour_face(const nc1::interpreter::Pts& pts) {
    std::vector<TopoDS_Edge> edges;
    for (const nc1::solid::Edge2D& e : nc1::solid::edges_2d(pts)) {
        if (e.type == 'L' || !e.circle) {
            edges.push_back(nc1::solid::edge_line(p3(e.start.x, e.start.y), p3(e.end.x, e.end.y)));
            continue;
        }
        const nc1::solid::Circle2D& c = *e.circle;
        double a0 = 0.0;
        const double sw = sweep(e, a0);
        const double mid = a0 + sw / 2;
        edges.push_back(nc1::solid::edge_arc(p3(e.start.x, e.start.y), p3(c.cx + c.R * std::cos(mid), c.cy + c.R * std::sin(mid)),
                                            p3(e.end.x, e.end.y)));
    }
    return nc1::solid::face_of(nc1::solid::wire_of(edges));
}

TopoDS_Face circle_face(double x, double y, double d) {
    const gp_Circ circ(gp_Ax2(gp_Pnt(x, y, 0.0), gp_Dir(0, 0, 1)), d / 2.0);
    const TopoDS_Edge e = BRepBuilderAPI_MakeEdge(circ).Edge();
    return nc1::solid::face_of(nc1::solid::wire_of(std::vector<TopoDS_Edge>{e}));
}

double area2d(const TopoDS_Shape& s) {
    GProp_GProps g;
    BRepGProp::SurfaceProperties(s, g);
    return g.Mass();
}

}  // namespace

std::optional<std::vector<TopoDS_Edge>> _slot_face_edges(double x, double y, double dx, double dy, double d) {
    const double r = d / 2.0;
    const double ln = std::hypot(dx, dy);
    if (ln < 1e-9) return std::nullopt;
    const double ux = dx / ln, uy = dy / ln, nx = -uy, ny = ux;
    auto at = [&](double cx, double cy, double a, double b) { return p3(cx + a * ux + b * nx, cy + a * uy + b * ny); };
    const double x1 = x + dx, y1 = y + dy;
    return std::vector<TopoDS_Edge>{
        nc1::solid::edge_line(at(x, y, 0, r), at(x1, y1, 0, r)),
        nc1::solid::edge_arc(at(x1, y1, 0, r), at(x1, y1, r, 0), at(x1, y1, 0, -r)),
        nc1::solid::edge_line(at(x1, y1, 0, -r), at(x, y, 0, -r)),
        nc1::solid::edge_arc(at(x, y, 0, -r), at(x, y, -r, 0), at(x, y, 0, r)),
    };
}

namespace {

// The steel a countersink of face v takes from a wall of thickness `t` as the
// solid builder cuts it, less the disc of radius `bore` through the wall that
// is cut as a hole: its cone (the row's radius on the surface, narrowing by
// the tangent of half its angle per millimetre) down to its depth or the
// wall's far side, beside a bore through the wall as wide as the cone's end,
// or the round hole of radius `bore` at its centre. None for an angle that
// gives no cone.
std::optional<double> countersink_beyond_bore(double R, double depth, double angle, double t, double bore) {
    if (!(angle > 0 && angle < 180) || !(R > 0) || !(t > 0)) return std::nullopt;
    const double sl = std::tan(angle / 2 * std::numbers::pi / 180);
    // The cone's volume from the surface to z, less the bore's over it, while
    // the cone is wider than the bore.
    const double h = std::min({std::max(depth, 0.0), t, bore < R ? (R - bore) / sl : 0.0});
    return std::numbers::pi * (R * R * h - R * sl * h * h + sl * sl * h * h * h / 3 - bore * bore * h);
}

}  // namespace

std::optional<double> plate_net_area(const nc1::interpreter::SolidSpec& spec) {
    try {
        return kernel_guard([&]() -> std::optional<double> {
            double total = 0.0, partial = 0.0;
            // The round holes through face v by their centres (as the solid
            // builder finds the hole under a countersink: within 0.01 mm).
            const auto cell = [](double v) { return static_cast<long long>(std::llround(v * 100.0)); };
            std::map<std::pair<long long, long long>, double> bores;
            for (const nc1::interpreter::SpecHole& h : spec.holes)
                if (h.f == u"v" && !h.relief && nc1::interpreter::kind_of(h) == u"through" &&
                    std::hypot(h.dx, h.dy) < 1e-06) {
                    double& r = bores[{cell(h.x), cell(h.y)}];
                    r = std::max(r, h.d / 2);
                }
            const auto bored = [&](const nc1::interpreter::SpecHole& h) {
                double r = 0.0;
                for (long long i = -1; i <= 1; ++i)
                    for (long long j = -1; j <= 1; ++j)
                        if (const auto it = bores.find({cell(h.x) + i, cell(h.y) + j}); it != bores.end())
                            r = std::max(r, it->second);
                return r;
            };
            for (const auto& [key, face] : spec.faces) {
                if (nc1::interpreter::base_face(key) != u"v") continue;
                const TopoDS_Face f = contour_face(face.ak);
                std::vector<TopoDS_Shape> tools;
                for (const nc1::interpreter::Pts& ik : face.ik) tools.push_back(contour_face(ik));
                for (const nc1::interpreter::SpecHole& h : spec.holes) {
                    if (h.f != u"v" || h.relief) continue;
                    const double d = h.d;
                    const QString kind = nc1::interpreter::kind_of(h);
                    if (kind == u"blind") {
                        if (key != u"v") continue;
                        // A thickness of zero gives no share (and no value).
                        if (!(face.t != 0.0) || !std::isfinite(face.t)) return std::nullopt;
                        partial += std::numbers::pi * d * d / 4 * std::min(std::max(h.depth / face.t, 0.0), 1.0);
                        continue;
                    }
                    if (kind == u"countersink") {
                        // Its cone and bore as the solid holds them, not a hole
                        // of its surface diameter through the wall.
                        if (!(face.t != 0.0) || !std::isfinite(face.t)) return std::nullopt;
                        const double under = bored(h);
                        const double R = d / 2, sl = std::tan(h.angle / 2 * std::numbers::pi / 180);
                        const double bore = under > 0.0 ? under : std::max(R - sl * h.depth, 0.0);
                        const std::optional<double> beyond = countersink_beyond_bore(R, h.depth, h.angle, face.t, bore);
                        if (!beyond) return std::nullopt;
                        if (key == u"v") partial += *beyond / face.t;
                        if (under == 0.0 && bore > 0.0) tools.push_back(circle_face(h.x, h.y, 2 * bore));
                        continue;
                    }
                    if (kind == u"slot") {
                        if (const auto edges = _slot_face_edges(h.x, h.y, h.dx, h.dy, d)) {
                            tools.push_back(nc1::solid::face_of(nc1::solid::wire_of(*edges)));
                            continue;
                        }
                    }
                    tools.push_back(circle_face(h.x, h.y, d));
                }
                total += tools.empty() ? area2d(f) : area2d(nc1::solid::cut(f, tools));
            }
            total -= partial;
            if (total > 0) return total;
            return std::nullopt;
        });
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::vector<nc1::interpreter::XY> _arc_poly(const nc1::interpreter::Pts& body, double step_deg) {
    std::vector<nc1::interpreter::XY> out;
    for (const nc1::solid::Edge2D& e : nc1::solid::edges_2d(body)) {
        out.push_back(e.start);
        if (e.type != 'A' || !e.circle) continue;
        const nc1::solid::Circle2D& c = *e.circle;
        double a0 = 0.0;
        const double sw = sweep(e, a0);
        const int n = std::max(2, static_cast<int>(std::trunc(std::abs(sw * 180.0 / std::numbers::pi) / step_deg)));
        for (int k = 1; k < n; ++k) {
            const double a = a0 + sw * k / n;
            out.push_back({c.cx + c.R * std::cos(a), c.cy + c.R * std::sin(a)});
        }
    }
    return out;
}

}  // namespace nc1::step
