// The converter's record, names, file writers and plate area: Result and
// its report row and worker object, safe output names, STEP and IGES output
// and read-back, and the exact net area of a plate.

#include <cmath>
#include <mutex>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <IFSelect_ReturnStatus.hxx>
#include <IGESControl_Controller.hxx>
#include <IGESControl_Writer.hxx>
#include <Interface_Static.hxx>
#include <Message.hxx>
#include <Message_Messenger.hxx>
#include <Message_Printer.hxx>
#include <STEPCAFControl_Controller.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Reader.hxx>
#include <TCollection_ExtendedString.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopoDS.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include "base/child.hpp"
#include "base/pynum.hpp"
#include "base/pytext.hpp"
#include "nc1/nc1_solid.hpp"
#include "nc1/nc1_step.hpp"

namespace nc1_step {

using nc1_spec::XY;

// Result::row() returns its 19 cells in exactly this order, matched by position alone, so a column
// added, dropped or moved here needs the same change there. The names also serve as the keys of
// to_json() and result_from_json().
const QStringList REPORT_FIELDS = {
    "file",           "name",          "type",    "profile",
    "ok",             "complete",      "solids",  "valid",
    "volume_mm3",     "mass_kg",       "header_mass_kg", "deviation_pct",
    "wall_fidelity_dev_pct", "step_volume_dev_pct", "time_s", "step",
    "png",            "warnings",      "error"};

// Fragments of error texts, not whole messages: is_bevel_failure() looks for them with a
// case-sensitive search, so an error text that is reworded where it is raised has to be followed
// here.
const QStringList BEVEL_BUILD_ERRORS = {"invalid solid from bevels", "face construction failed",
                                        "bevel next to an arc", "BRepCheck_Analyzer", "result has"};

// Qt knows the application's directory only while an application object exists; without one the
// directory comes from the path of the executable.
QString HERE() {
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QFileInfo(base::child::executable_path()).absolutePath();
}

void _quiet_occt() {
    try {
        const Handle(Message_Messenger)& m = Message::DefaultMessenger();
        if (m.IsNull()) return;
        // Printers() is a reference into the messenger: copy it first.
        const Message_SequenceOfPrinters printers = m->Printers();
        for (Message_SequenceOfPrinters::Iterator it(printers); it.More(); it.Next()) m->RemovePrinter(it.Value());
    } catch (...) {
        // The kernel's messages stay visible; nothing else depends on it.
    }
}

// Safe to call from several threads and as often as needed: the first call does the work and the
// others wait for it. Should the body throw, the flag stays unset and the next call tries again.
void init() {
    static std::once_flag once;
    std::call_once(once, [] {
        _quiet_occt();
        // The static parameters of the STEP writer exist only once its
        // controller is initialised; setting them before has no effect.
        STEPCAFControl_Controller::Init();
    });
}

// ---------------------------------------------------------------------------
// Result

namespace {

QString cell(double v, int digits) { return base::py::qs(base::py::repr(base::py::round(v, digits))); }
// An absent value gives an empty cell, so a report tells "not determined" from a real 0.
QString cell(const std::optional<double>& v, int digits) { return v ? cell(*v, digits) : QString(); }
QString flag(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// An absent value is written as null and its key is kept, because opt_num_of() refuses a record
// that lacks the key.
base::Json opt_json(const std::optional<double>& v) { return v ? base::Json(*v) : base::Json(nullptr); }

}  // namespace

// The warnings share one cell, joined by " | ". A warning that holds this separator itself cannot
// be told apart afterwards; the JSON record keeps them as a list.
QStringList Result::row() const {
    return {file,
            name,
            type,
            profile,
            flag(ok),
            flag(complete),
            QString::number(solids),
            flag(valid),
            cell(volume_mm3, 3),
            cell(mass_kg, 4),
            cell(header_mass_kg, 4),
            cell(deviation_pct, 3),
            cell(wall_fidelity_dev_pct, 3),
            cell(step_volume_dev_pct, 3),
            cell(time_s, 3),
            step,
            png,
            warnings.join(QStringLiteral(" | ")),
            error};
}

// Only the beginning of a note counts, and the case matters: "WARNING: x" makes the part
// incomplete, "note: WARN" does not. An empty list counts as complete.
bool notes_complete(const QStringList& warnings) {
    for (const QString& w : warnings)
        if (w.startsWith(QLatin1String("SKIPPED")) || w.startsWith(QLatin1String("APPROX")) ||
            w.startsWith(QLatin1String("WARN")))
            return false;
    return true;
}

bool is_bevel_failure(const QString& error) {
    if (error.isEmpty()) return false;
    for (const QString& t : BEVEL_BUILD_ERRORS)
        if (error.contains(t)) return true;
    return false;
}

// The counterpart of result_from_json(), which demands all of these keys with these types. A field
// added on one side only is either lost or refused as a bad record.
base::Json to_json(const Result& r) {
    base::Json j = base::Json::object();
    j["file"] = r.file.toStdString();
    j["name"] = r.name.toStdString();
    j["type"] = r.type.toStdString();
    j["profile"] = r.profile.toStdString();
    j["ok"] = r.ok;
    j["complete"] = r.complete;
    j["solids"] = r.solids;
    j["valid"] = r.valid;
    j["volume_mm3"] = r.volume_mm3;
    j["mass_kg"] = r.mass_kg;
    j["header_mass_kg"] = opt_json(r.header_mass_kg);
    j["deviation_pct"] = opt_json(r.deviation_pct);
    j["wall_fidelity_dev_pct"] = opt_json(r.wall_fidelity_dev_pct);
    j["step_volume_dev_pct"] = opt_json(r.step_volume_dev_pct);
    j["time_s"] = r.time_s;
    j["step"] = r.step.toStdString();
    j["png"] = r.png.toStdString();
    base::Json w = base::Json::array();
    for (const QString& s : r.warnings) w.push_back(s.toStdString());
    j["warnings"] = std::move(w);
    j["error"] = r.error.toStdString();
    return j;
}

namespace {

// Declared noreturn because the readers below use their iterator right after the check, with no
// other branch to protect it.
[[noreturn]] void bad_record(const char* field) {
    throw base::ValueError(QStringLiteral("worker result: field '%1' missing or of the wrong type").arg(field));
}

QString text_of(const base::Json& j, const char* k) {
    auto it = j.find(k);
    if (it == j.end() || !it->is_string()) bad_record(k);
    return QString::fromStdString(it->get<std::string>());
}
bool bool_of(const base::Json& j, const char* k) {
    auto it = j.find(k);
    if (it == j.end() || !it->is_boolean()) bad_record(k);
    return it->get<bool>();
}
// Whole numbers pass as well, so a volume written as 0 reads as 0.0. Null is refused here, unlike
// in opt_num_of().
double num_of(const base::Json& j, const char* k) {
    auto it = j.find(k);
    if (it == j.end() || !it->is_number()) bad_record(k);
    return it->get<double>();
}
// Three cases are kept apart: a missing key is an error, null means no value, and anything else
// must be a number.
std::optional<double> opt_num_of(const base::Json& j, const char* k) {
    auto it = j.find(k);
    if (it == j.end()) bad_record(k);
    if (it->is_null()) return std::nullopt;
    if (!it->is_number()) bad_record(k);
    return it->get<double>();
}

}  // namespace

// All or nothing: the first bad field throws, so a caller never gets a half-filled Result. Keys
// that are not asked for are ignored.
Result result_from_json(const base::Json& j) {
    if (!j.is_object()) throw base::ValueError(std::string("worker result: not a JSON object"));
    Result r;
    r.file = text_of(j, "file");
    r.name = text_of(j, "name");
    r.type = text_of(j, "type");
    r.profile = text_of(j, "profile");
    r.ok = bool_of(j, "ok");
    r.complete = bool_of(j, "complete");
    {
        auto it = j.find("solids");
        // The count must be a JSON integer; 1.0 is refused rather than cut to 1.
        if (it == j.end() || !it->is_number_integer()) bad_record("solids");
        r.solids = it->get<int>();
    }
    r.valid = bool_of(j, "valid");
    r.volume_mm3 = num_of(j, "volume_mm3");
    r.mass_kg = num_of(j, "mass_kg");
    r.header_mass_kg = opt_num_of(j, "header_mass_kg");
    r.deviation_pct = opt_num_of(j, "deviation_pct");
    r.wall_fidelity_dev_pct = opt_num_of(j, "wall_fidelity_dev_pct");
    r.step_volume_dev_pct = opt_num_of(j, "step_volume_dev_pct");
    r.time_s = num_of(j, "time_s");
    r.step = text_of(j, "step");
    r.png = text_of(j, "png");
    {
        auto it = j.find("warnings");
        if (it == j.end() || !it->is_array()) bad_record("warnings");
        for (const auto& w : *it) {
            if (!w.is_string()) bad_record("warnings");
            r.warnings << QString::fromStdString(w.get<std::string>());
        }
    }
    r.error = text_of(j, "error");
    return r;
}

// ---------------------------------------------------------------------------
// Names

QString safe_name(const QString& s) {
    // A whole run of other characters becomes one underscore, so "../P 12/a.nc" turns into
    // ".._P_12_a.nc" and, after the trimming below, "P_12_a.nc". Different texts can end up the
    // same: "A/B" and "A B" both give "A_B".
    static const QRegularExpression other(QStringLiteral("[^A-Za-z0-9_.+\\-]+"));
    QString t = s;
    t.replace(other, QStringLiteral("_"));
    qsizetype a = 0, b = t.size();
    // Dots and underscores go from both ends, so the result can be neither a hidden file's name
    // nor "..". A text of nothing else ends empty and becomes "part".
    auto edge = [](QChar c) { return c == u'_' || c == u'.'; };
    while (a < b && edge(t[a])) ++a;
    while (b > a && edge(t[b - 1])) --b;
    t = t.mid(a, b - a);
    return t.isEmpty() ? QStringLiteral("part") : t;
}

QString base_stem(const QString& path) {
    const QString n = QFileInfo(path).fileName();
    // The extension runs from the last dot; leading dots start none.
    qsizetype lead = 0;
    while (lead < n.size() && n[lead] == u'.') ++lead;
    const qsizetype dot = n.lastIndexOf(u'.');
    // With "a.tar.nc" the last dot is at 5 and the stem is "a.tar". With ".nc1" there is one
    // leading dot and the last dot is at 0, so the name stays whole, as it does without a dot
    // (-1).
    return dot >= lead ? n.left(dot) : n;
}

// ---------------------------------------------------------------------------
// STEP and IGES

void write_step(const TopoDS_Shape& shape, const QString& path, const QString& product_name) {
    init();
    // These settings belong to the whole process, not to one writer. They are therefore set again
    // for each file, and before the writer is created.
    Interface_Static::SetCVal("write.step.schema", "AP214IS");
    Interface_Static::SetCVal("write.step.unit", "MM");
    // The shape goes through an XCAF document, since its label can carry the product name into the
    // file.
    Handle(TDocStd_Document) doc = new TDocStd_Document(TCollection_ExtendedString("MDTV-XCAF"));
    XCAFApp_Application::GetApplication()->InitDocument(doc);
    Handle(XCAFDoc_ShapeTool) tool = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
    // False keeps a compound as one product; otherwise it would be split into an assembly of
    // components.
    const TDF_Label label = tool->AddShape(shape, Standard_False);
    const QByteArray name = product_name.toUtf8();
    // The second argument has the bytes read as UTF-8. Without it each byte would count as a
    // character and accented names would be garbled.
    TDataStd_Name::Set(label, TCollection_ExtendedString(name.constData(), Standard_True));
    STEPCAFControl_Writer writer;
    writer.SetNameMode(Standard_True);
    if (!writer.Transfer(doc, STEPControl_AsIs)) throw ConvRuntimeError(QStringLiteral("STEP transfer failed"));
    if (writer.Write(path.toUtf8().constData()) != IFSelect_RetDone)
        throw ConvRuntimeError(QStringLiteral("STEP write failed"));
}

std::pair<double, int> read_step_volume(const QString& path) {
    init();
    STEPControl_Reader reader;
    if (reader.ReadFile(path.toUtf8().constData()) != IFSelect_RetDone)
        throw ConvRuntimeError(QStringLiteral("STEP re-read failed"));
    reader.TransferRoots();
    // Several transferred roots come back as one compound, so the volume and the solid count cover
    // the whole file.
    const TopoDS_Shape s = reader.OneShape();
    return {nc1_solid::volume(s), static_cast<int>(nc1_solid::solids_of(s).size())};
}

void write_iges(const TopoDS_Shape& shape, const QString& path) {
    init();
    // init() prepares only the STEP side, so the IGES controller is initialised here. Mode 0 of
    // the writer puts out faces, not a solid body.
    IGESControl_Controller::Init();
    IGESControl_Writer writer("MM", 0);
    writer.AddShape(shape);
    writer.ComputeModel();
    if (!writer.Write(path.toUtf8().constData())) throw ConvRuntimeError(QStringLiteral("IGES write failed"));
}

// ---------------------------------------------------------------------------
// Plate net area

namespace {

using nc1_solid::Vec3;

// With no density given, the "mass" of surface properties is the area.
double area2d(const TopoDS_Shape& f) {
    GProp_GProps g;
    BRepGProp::SurfaceProperties(f, g);
    return g.Mass();
}

// Start angle and signed sweep of an arc edge.
std::pair<double, double> arc_sweep(const nc1_solid::Edge2D& e) {
    // The circle is used unchecked: callers must have made sure that the edge has one.
    const auto& c = *e.circle;
    const double a0 = std::atan2(e.start.y - c.cy, e.start.x - c.cx);
    const double a1 = std::atan2(e.end.y - c.cy, e.end.x - c.cx);
    // floor_mod brings the difference into 0 to 2π, which handles arcs across the ±π jump of
    // atan2. Counter-clockwise from 170° to -170° is -340° and becomes 20°. An arc whose ends
    // coincide gets a sweep of 0, not a full turn.
    const double sw = c.ccw ? base::py::floor_mod(a1 - a0, 2 * M_PI) : -base::py::floor_mod(a0 - a1, 2 * M_PI);
    return {a0, sw};
}

TopoDS_Face contour_face(const nc1_spec::Pts& pts) {
    std::vector<TopoDS_Edge> edges;
    for (const auto& e : nc1_solid::edges_2d(pts)) {
        const Vec3 a(e.start.x, e.start.y, 0.0), b(e.end.x, e.end.y, 0.0);
        // An arc edge without circle data is drawn as its straight chord.
        if (e.type == 'L' || !e.circle) {
            edges.push_back(nc1_solid::edge_line(a, b));
            continue;
        }
        const auto [a0, sw] = arc_sweep(e);
        // The arc is built through three points, and the middle one decides which way round it
        // goes. From 0° to 90° counter-clockwise the middle is at 45°; clockwise the sweep is
        // -270° and the middle is at -135°.
        const double m = a0 + sw / 2;
        const auto& c = *e.circle;
        edges.push_back(nc1_solid::edge_arc(a, Vec3(c.cx + c.R * std::cos(m), c.cy + c.R * std::sin(m), 0.0), b));
    }
    return nc1_solid::face_of(nc1_solid::wire_of(edges));
}

TopoDS_Face circle_face(double x, double y, double d) {
    const gp_Circ c(gp_Ax2(gp_Pnt(x, y, 0.0), gp_Dir(0, 0, 1)), d / 2.0);
    const TopoDS_Edge e = BRepBuilderAPI_MakeEdge(c).Edge();
    return nc1_solid::face_of(nc1_solid::wire_of(std::span<const TopoDS_Edge>(&e, 1)));
}

}  // namespace

// The outline of a slot whose end centres are (x, y) and (x+dx, y+dy). The offset is the distance
// between centres, so d = 20 with dx = 30 gives a slot 50 long overall.
std::optional<std::vector<TopoDS_Edge>> _slot_face_edges(double x, double y, double dx, double dy, double d) {
    const double r = d / 2.0;
    const double ln = std::hypot(dx, dy);
    // Written as a negation so that NaN is turned away too. plate_net_area() then takes the slot
    // as a round hole.
    if (!(ln >= 1e-9)) return std::nullopt;
    const double ux = dx / ln, uy = dy / ln;
    const double nx = -uy, ny = ux;
    // Local coordinates: a runs along the slot, b to its left, both measured from the given
    // centre.
    auto at = [&](double cx, double cy, double a, double b) {
        return Vec3(cx + a * ux + b * nx, cy + a * uy + b * ny, 0.0);
    };
    const double x1 = x + dx, y1 = y + dy;
    // The edges follow one another end to start, which the wire needs: along one side, round the
    // far end through its tip, back, and round the near end.
    return std::vector<TopoDS_Edge>{
        nc1_solid::edge_line(at(x, y, 0, r), at(x1, y1, 0, r)),
        nc1_solid::edge_arc(at(x1, y1, 0, r), at(x1, y1, r, 0), at(x1, y1, 0, -r)),
        nc1_solid::edge_line(at(x1, y1, 0, -r), at(x, y, 0, -r)),
        nc1_solid::edge_arc(at(x, y, 0, -r), at(x, y, -r, 0), at(x, y, 0, r)),
    };
}

// Outer contours minus inner contours and openings, summed over the faces that belong to "v".
// Kernel failures and a result not above zero give no value instead of an exception, so the caller
// must be ready for none.
std::optional<double> plate_net_area(const SolidSpec& spec) {
    try {
        double total = 0.0, partial = 0.0;
        for (const auto& [key, face] : spec.faces) {
            if (nc1_spec::base_face(key) != QLatin1String("v")) continue;
            const TopoDS_Face f = contour_face(face.ak);
            std::vector<TopoDS_Shape> tools;
            for (const auto& ik : face.ik) tools.push_back(contour_face(ik));
            for (const auto& h : spec.holes) {
                if (h.f != QLatin1String("v") || h.relief) continue;
                const double d = h.d;
                const QString kind = nc1_spec::kind_of(h);
                if (kind == QLatin1String("blind")) {
                    // Several face keys can share the base "v". Through openings are cut from each
                    // of them, but a blind hole is subtracted only once, with the face "v" itself.
                    if (key != QLatin1String("v")) continue;
                    // A blind hole on a wall without thickness has no share.
                    if (!(face.t > 0.0) && h.depth != 0.0) return std::nullopt;
                    // The hole counts by the part of the wall it takes away: d = 20 and depth 5 in
                    // a 10 mm wall give 314.16 × 0.5 = 157.08 mm². A depth beyond the wall counts
                    // as 1.
                    const double share = face.t > 0.0 ? std::min(std::max(h.depth / face.t, 0.0), 1.0) : 0.0;
                    // This share is plain arithmetic, not a cut, so it is right only for a blind
                    // hole that lies wholly on the plate and clear of other openings.
                    partial += M_PI * d * d / 4 * share;
                    continue;
                }
                if (kind == QLatin1String("slot")) {
                    if (auto edges = _slot_face_edges(h.x, h.y, h.dx, h.dy, d)) {
                        tools.push_back(nc1_solid::face_of(nc1_solid::wire_of(*edges)));
                        continue;
                    }
                }
                tools.push_back(circle_face(h.x, h.y, d));
            }
            // The openings are cut as shapes instead of subtracting their areas, so overlaps count
            // once and what lies outside the contour counts for nothing.
            total += tools.empty() ? area2d(f) : area2d(nc1_solid::cut(f, tools));
        }
        total -= partial;
        if (total > 0.0) return total;
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    } catch (const Standard_Failure&) {
        return std::nullopt;
    }
}

// Turns a contour into a polygon with its arcs as chords. The polygon is left open: the first
// point is not repeated at the end.
std::vector<XY> _arc_poly(const nc1_spec::Pts& body, double step_deg) {
    std::vector<XY> out;
    for (const auto& e : nc1_solid::edges_2d(body)) {
        out.push_back(e.start);
        if (e.type != 'A' || !e.circle) continue;
        const auto [a0, sw] = arc_sweep(e);
        const auto& c = *e.circle;
        // The count is cut down, so a step is usually no finer than step_deg: 90° at 20° gives 4
        // steps of 22.5°. Short arcs still get 2, which keeps one point off the chord. step_deg
        // must be above zero.
        const int n = std::max(2, static_cast<int>(std::trunc(std::abs(sw * 180.0 / M_PI) / step_deg)));
        // Inner points only: the arc's start is already in the list, and its end comes in as the
        // start of the next edge.
        for (int k = 1; k < n; ++k) {
            const double a = a0 + sw * k / n;
            out.push_back(XY{c.cx + c.R * std::cos(a), c.cy + c.R * std::sin(a)});
        }
    }
    return out;
}

}  // namespace nc1_step
