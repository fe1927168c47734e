#include "family/nc1_render.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <gp_Pln.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <IMeshTools_Parameters.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <TopoDS_Compound.hxx>
#include <Bnd_Box.hxx>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "base/errors.hpp"

namespace family::nc1_render {

namespace {

struct V3 {
    double x = 0, y = 0, z = 0;
};
V3 operator-(const V3& a, const V3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 cross(const V3& a, const V3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 unit(const V3& a) {
    const double l = std::sqrt(dot(a, a));
    return l > 0 ? V3{a.x / l, a.y / l, a.z / l} : V3{};
}

struct Tri {
    std::array<V3, 3> p;
};

// A view: screen right, screen up and the direction towards the viewer.
struct View {
    const char* name;
    V3 right, up, toward;
};

struct Mesh {
    std::vector<Tri> tris;
    std::vector<std::vector<V3>> edges;
};

constexpr size_t MESH_BATCH = 256;

Mesh mesh_of(const TopoDS_Shape& shape, double size) {
    Mesh m;
    const double defl = std::max(size * 0.002, 0.05);
    // The Delabella triangulation: on a face of many holes the default one
    // spends time and memory growing with the square of its points (a plate
    // of a thousand holes took seconds and a gigabyte). A face it leaves
    // without triangles is meshed the default way.
    IMeshTools_Parameters params;
    params.Deflection = defl;
    params.Angle = 0.35;
    params.Relative = Standard_False;
    params.InParallel = Standard_True;
    params.MeshAlgo = IMeshTools_MeshAlgoType_Delabella;
    // A few hundred faces at a time: the mesher's tables of every face and
    // edge at once took over a hundred megabytes for a plate of thousands of
    // outline points, for triangles of a few.
    std::vector<TopoDS_Shape> faces;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) faces.push_back(ex.Current());
    for (size_t i = 0; i < faces.size(); i += MESH_BATCH) {
        BRep_Builder bb;
        TopoDS_Compound batch;
        bb.MakeCompound(batch);
        for (size_t k = i; k < std::min(faces.size(), i + MESH_BATCH); ++k) bb.Add(batch, faces[k]);
        BRepMesh_IncrementalMesh(batch, params);
    }
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) {
        TopLoc_Location loc;
        if (BRep_Tool::Triangulation(TopoDS::Face(ex.Current()), loc).IsNull())
            BRepMesh_IncrementalMesh(ex.Current(), defl, Standard_False, 0.35, Standard_False);
    }
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) {
        const TopoDS_Face& f = TopoDS::Face(ex.Current());
        TopLoc_Location loc;
        const Handle(Poly_Triangulation) t = BRep_Tool::Triangulation(f, loc);
        if (t.IsNull()) continue;
        const gp_Trsf tr = loc.Transformation();
        for (int i = 1; i <= t->NbTriangles(); ++i) {
            int a, b, c;
            t->Triangle(i).Get(a, b, c);
            Tri tri;
            const int idx[3] = {a, b, c};
            for (int k = 0; k < 3; ++k) {
                const gp_Pnt p = t->Node(idx[k]).Transformed(tr);
                tri.p[static_cast<size_t>(k)] = {p.X(), p.Y(), p.Z()};
            }
            m.tris.push_back(tri);
        }
    }
    // An edge between two faces of one plane (the joint of a plate built in
    // strips) is no edge of the part: not drawn.
    TopTools_IndexedDataMapOfShapeListOfShape faces_of;
    TopExp::MapShapesAndAncestors(shape, TopAbs_EDGE, TopAbs_FACE, faces_of);
    const auto in_one_plane = [&](const TopoDS_Edge& e) {
        const TopTools_ListOfShape* fs = faces_of.Seek(e);
        if (!fs || fs->Extent() != 2) return false;
        BRepAdaptor_Surface a(TopoDS::Face(fs->First()), false), b(TopoDS::Face(fs->Last()), false);
        if (a.GetType() != GeomAbs_Plane || b.GetType() != GeomAbs_Plane) return false;
        const gp_Pln pa = a.Plane(), pb = b.Plane();
        return pa.Axis().Direction().IsParallel(pb.Axis().Direction(), 1e-9) && pa.Distance(pb.Location()) < 1e-7;
    };
    for (TopExp_Explorer ex(shape, TopAbs_EDGE); ex.More(); ex.Next()) {
        const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
        if (BRep_Tool::Degenerated(e) || in_one_plane(e)) continue;
        BRepAdaptor_Curve c(e);
        GCPnts_QuasiUniformDeflection pts(c, defl);
        if (!pts.IsDone() || pts.NbPoints() < 2) continue;
        std::vector<V3> poly;
        for (int i = 1; i <= pts.NbPoints(); ++i) {
            const gp_Pnt p = pts.Value(i);
            poly.push_back({p.X(), p.Y(), p.Z()});
        }
        m.edges.push_back(std::move(poly));
    }
    return m;
}

void draw_view(QPainter& g, const QRectF& box, const Mesh& m, const View& v, bool with_edges, const QColor& base) {
    g.save();
    g.setPen(QPen(QColor(90, 90, 90), 1));
    g.setBrush(Qt::NoBrush);
    g.drawRect(box);
    g.setPen(QColor(60, 60, 60));
    QFont lf = g.font();
    lf.setPointSizeF(9);
    g.setFont(lf);
    g.drawText(box.adjusted(6, 4, -6, -4), Qt::AlignLeft | Qt::AlignTop, QString::fromLatin1(v.name));

    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    for (const Tri& t : m.tris)
        for (const V3& p : t.p) {
            const double sx = dot(p, v.right), sy = dot(p, v.up);
            x0 = std::min(x0, sx), x1 = std::max(x1, sx), y0 = std::min(y0, sy), y1 = std::max(y1, sy);
        }
    if (!(x1 >= x0)) {
        g.restore();
        return;
    }
    const QRectF inner = box.adjusted(12, 22, -12, -12);
    const double w = std::max(x1 - x0, 1e-6), h = std::max(y1 - y0, 1e-6);
    const double s = std::min(inner.width() / w, inner.height() / h);
    const double cx = inner.center().x(), cy = inner.center().y();
    const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
    auto map = [&](const V3& p) { return QPointF(cx + (dot(p, v.right) - mx) * s, cy - (dot(p, v.up) - my) * s); };

    // Painter's order: far triangles first.
    std::vector<std::pair<double, const Tri*>> order;
    order.reserve(m.tris.size());
    for (const Tri& t : m.tris) order.emplace_back(dot(t.p[0], v.toward) + dot(t.p[1], v.toward) + dot(t.p[2], v.toward), &t);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const V3 light = unit(V3{0.35, 0.25, 0.9});
    const V3 eye_light = unit(V3{light.x * 0.5 + v.toward.x, light.y * 0.5 + v.toward.y, light.z * 0.5 + v.toward.z});
    g.setRenderHint(QPainter::Antialiasing, false);
    for (const auto& [depth, t] : order) {
        const V3 n = unit(cross(t->p[1] - t->p[0], t->p[2] - t->p[0]));
        const double k = 0.35 + 0.65 * std::abs(dot(n, eye_light));
        const QColor c = QColor::fromRgbF(base.redF() * k, base.greenF() * k, base.blueF() * k);
        g.setPen(QPen(c, 0.6));
        g.setBrush(c);
        const QPointF q[3] = {map(t->p[0]), map(t->p[1]), map(t->p[2])};
        g.drawPolygon(q, 3);
    }
    if (with_edges) {
        g.setRenderHint(QPainter::Antialiasing, true);
        g.setPen(QPen(QColor(20, 20, 20), 0.8));
        for (const auto& e : m.edges) {
            QPolygonF pl;
            for (const V3& p : e) pl << map(p);
            g.drawPolyline(pl);
        }
    }
    g.restore();
}

}  // namespace

bool available() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

namespace {

// The shape's mesh for the preview, made on the shape itself.
Mesh meshed(const TopoDS_Shape& shape) {
    if (shape.IsNull()) throw base::ValueError(std::string("nothing to draw: empty shape"));
    Mesh m;
    try {
        Bnd_Box bb;
        BRepBndLib::Add(shape, bb);
        if (bb.IsVoid()) throw base::ValueError(std::string("nothing to draw: empty shape"));
        double a, b, c, d, e, f;
        bb.Get(a, b, c, d, e, f);
        m = mesh_of(shape, std::max({d - a, e - b, f - c}));
    } catch (const Standard_Failure& e) {
        throw base::Error(QStringLiteral("meshing failed: %1").arg(QString::fromUtf8(e.GetMessageString())),
                          e.DynamicType()->Name());
    }
    if (m.tris.empty()) throw base::ValueError(std::string("nothing to draw: the mesh has no triangles"));
    return m;
}

// The image's layout: its size, paper, fonts and the boxes of the four
// views below the texts.
constexpr int W = 1400, H = 960;
const QColor paper(250, 250, 248);
constexpr double TOP = 68 + 4 * 18 + 8;

QRectF box_of(int i) {
    const double gw = (W - 48) / 2.0, gh = (H - TOP - 16 - 16) / 2.0;
    return QRectF(16 + (i % 2) * (gw + 16), TOP + (i / 2) * (gh + 16), gw, gh);
}

QFont sans(int pixels) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    return f;
}

// The four views, each on an image of its own made as the preview is: a
// view paints only inside its box (its triangles and edges fit inside a
// margin of 12 pixels), the boxes lie 16 pixels apart and below the texts,
// so the preview is its texts with the boxes copied in. They do not depend
// on the texts and are painted side by side.
using Views = std::array<QImage, 4>;

Views paint_views(const Mesh& m) {
    if (!available()) throw base::Error(std::string("the preview needs a GUI application"), "RuntimeError");
    const double s3 = 1 / std::sqrt(3.0);
    const View views[4] = {
        {"isometric", unit(V3{1, 1, 0}), unit(V3{-1, 1, 2}), V3{s3, -s3, s3}},
        {"front", V3{1, 0, 0}, V3{0, 0, 1}, V3{0, -1, 0}},
        {"top", V3{1, 0, 0}, V3{0, 1, 0}, V3{0, 0, 1}},
        {"end", V3{0, 1, 0}, V3{0, 0, 1}, V3{1, 0, 0}},
    };
    const QColor steel(150, 170, 195);
    // The font the texts leave on the preview's painter.
    QFont sf = sans(16);
    sf.setPixelSize(13);
    Views drawn;
    std::array<std::exception_ptr, 4> failed;
    const auto paint = [&](int i) {
        try {
            QImage v(W, H, QImage::Format_RGB32);
            v.fill(paper);
            QPainter p(&v);
            p.setFont(sf);
            p.setPen(QColor(150, 60, 20));
            draw_view(p, box_of(i), m, views[i], i != 0, steel);
            p.end();
            drawn[size_t(i)] = std::move(v);
        } catch (...) {
            failed[size_t(i)] = std::current_exception();
        }
    };
    std::vector<std::thread> painters;
    painters.reserve(3);
    for (int i = 1; i < 4; ++i) {
        try {
            painters.emplace_back(paint, i);
        } catch (const std::system_error&) {
            paint(i);  // no thread to spare
        }
    }
    paint(0);
    for (std::thread& t : painters) t.join();
    for (const std::exception_ptr& e : failed)
        if (e) std::rethrow_exception(e);
    return drawn;
}

// The preview: heading, sub-heading and up to four note lines above the
// painted views, written as a PNG.
QString compose_png(const Views& drawn, const QString& path, const QString& heading, const QString& sub_heading,
                    const QStringList& lines) {
    if (!available()) throw base::Error(std::string("the preview needs a GUI application"), "RuntimeError");
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(paper);
    QPainter g(&img);
    QFont hf = sans(22);
    hf.setBold(true);
    g.setFont(hf);
    g.setPen(QColor(20, 20, 20));
    g.drawText(QRectF(16, 10, W - 32, 30), Qt::AlignLeft | Qt::AlignVCenter, heading);
    QFont sf = sans(16);
    g.setFont(sf);
    g.drawText(QRectF(16, 42, W - 32, 22), Qt::AlignLeft | Qt::AlignVCenter, sub_heading);
    sf.setPixelSize(13);
    g.setFont(sf);
    g.setPen(QColor(150, 60, 20));
    double y = 68;
    for (const QString& l : lines.mid(0, 4)) {
        g.drawText(QRectF(16, y, W - 32, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   g.fontMetrics().elidedText(l, Qt::ElideRight, W - 32));
        y += 18;
    }
    g.end();
    for (int i = 0; i < 4; ++i) {
        const QImage& v = drawn[size_t(i)];
        const QRect r = box_of(i).toAlignedRect().adjusted(-7, -7, 7, 7) & img.rect();
        for (int row = r.top(); row <= r.bottom(); ++row)
            std::memcpy(img.scanLine(row) + size_t(r.left()) * 4, v.constScanLine(row) + size_t(r.left()) * 4,
                        size_t(r.width()) * 4);
    }
    if (!img.save(path, "PNG")) throw base::IOError(QStringLiteral("cannot write the image %1").arg(path));
    return path;
}

}  // namespace

QString render_png(const TopoDS_Shape& shape, const QString& path, const QString& heading, const QString& sub_heading,
                   const QStringList& lines) {
    if (!available()) throw base::Error(std::string("the preview needs a GUI application"), "RuntimeError");
    return compose_png(paint_views(meshed(shape)), path, heading, sub_heading, lines);
}

Drawer prepare(const TopoDS_Shape& shape) {
    if (shape.IsNull()) throw base::ValueError(std::string("nothing to draw: empty shape"));
    TopoDS_Shape own;
    try {
        own = BRepBuilderAPI_Copy(shape, Standard_True, Standard_False).Shape();
    } catch (const Standard_Failure& e) {
        throw base::Error(QStringLiteral("meshing failed: %1").arg(QString::fromUtf8(e.GetMessageString())),
                          e.DynamicType()->Name());
    }
    auto views = std::make_shared<const Views>(paint_views(meshed(own)));
    return [views](const QString& path, const QString& heading, const QString& sub_heading, const QStringList& lines) {
        return compose_png(*views, path, heading, sub_heading, lines);
    };
}

}  // namespace family::nc1_render
