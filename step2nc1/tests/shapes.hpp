#pragma once
// Solids and STEP files for the converter's tests: boxes, plates with
// holes, extruded section outlines (with or without fillet arcs), tubes,
// B-spline copies, and a small XCAF writer for assemblies with names on
// definitions or instances.

#include <cmath>
#include <functional>
#include <numbers>
#include <optional>
#include <vector>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Builder.hxx>
#include <Interface_Static.hxx>
#include <STEPCAFControl_Writer.hxx>
#include <STEPControl_Writer.hxx>
#include <TDataStd_Name.hxx>
#include <TDocStd_Document.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Shell.hxx>
#include <XCAFApp_Application.hxx>
#include <XCAFDoc_DocumentTool.hxx>
#include <XCAFDoc_ShapeTool.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include "nc1/solid/solid.hpp"
#include "step2nc1/geom.hpp"

namespace shapes {

using step2nc1::P2;
using step2nc1::Poly;
using step2nc1::V3;

inline TopoDS_Shape box(double x0, double y0, double z0, double x1, double y1, double z1) {
    return BRepPrimAPI_MakeBox(gp_Pnt(x0, y0, z0), gp_Pnt(x1, y1, z1)).Shape();
}

// A vertical cylinder (axis +z) through the given point, from z0 to z1.
inline TopoDS_Shape zcyl(double x, double y, double R, double z0, double z1) {
    return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, z0), gp_Dir(0, 0, 1)), R, z1 - z0).Shape();
}

inline TopoDS_Shape cut(const TopoDS_Shape& a, const TopoDS_Shape& tool) { return nc1::solid::cut(a, tool); }
inline TopoDS_Shape fuse2(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    const TopoDS_Shape s[2] = {a, b};
    return nc1::solid::fuse(s);
}

// The first solid of a shape (booleans give compounds).
inline TopoDS_Shape solid(const TopoDS_Shape& s) {
    const auto sols = nc1::solid::solids_of(s);
    return sols.empty() ? s : TopoDS_Shape(sols.front());
}

// A plate L x W x t in x, y, z from the origin with vertical round holes
// (x, y, d).
struct HoleXY {
    double x, y, d;
};
inline TopoDS_Shape plate(double L, double W, double t, const std::vector<HoleXY>& holes = {}) {
    TopoDS_Shape s = box(0, 0, 0, L, W, t);
    for (const HoleXY& h : holes) s = solid(cut(s, zcyl(h.x, h.y, h.d / 2, -1, t + 1)));
    return s;
}

// A planar face in the y-z plane at x = 0 from an outline (y, z) with a
// tangent rounding of radius radii[i] at vertex i (0: sharp).
inline TopoDS_Face section_face(const Poly& outline, const std::vector<double>& radii = {}) {
    auto to3d = [](double y, double z) { return nc1::solid::Vec3(0.0, y, z); };
    std::vector<double> r = radii;
    r.resize(outline.size(), 0.0);
    std::vector<TopoDS_Edge> edges = nc1::solid::rounded_edges(outline, r, to3d);
    return nc1::solid::face_of(nc1::solid::wire_of(edges));
}

// The section face extruded along +x over L; holes (sharp outlines) are
// cut through the whole length.
inline TopoDS_Shape extrude(const TopoDS_Face& f, double L) {
    return BRepPrimAPI_MakePrism(f, gp_Vec(L, 0, 0)).Shape();
}
inline TopoDS_Shape extrude(const Poly& outline, double L, const std::vector<double>& radii = {},
                            const std::vector<Poly>& holes = {}) {
    TopoDS_Shape s = extrude(section_face(outline, radii), L);
    for (const Poly& h : holes) {
        gp_Trsf t;
        t.SetTranslation(gp_Vec(-1, 0, 0));
        const TopoDS_Shape tool = BRepBuilderAPI_Transform(extrude(section_face(h), L + 2), t, true).Shape();
        s = solid(cut(s, tool));
    }
    return s;
}

// A solid bounded by planar faces, each given by its corners.
inline TopoDS_Shape polyhedron(const std::vector<std::vector<gp_Pnt>>& faces) {
    BRepBuilderAPI_Sewing sew(1e-6);
    for (const auto& f : faces) {
        BRepBuilderAPI_MakePolygon pg;
        for (const gp_Pnt& p : f) pg.Add(p);
        pg.Close();
        sew.Add(BRepBuilderAPI_MakeFace(pg.Wire(), true).Face());
    }
    sew.Perform();
    TopoDS_Shell sh;
    for (TopExp_Explorer ex(sew.SewedShape(), TopAbs_SHELL); ex.More(); ex.Next()) sh = TopoDS::Shell(ex.Current());
    TopoDS_Solid so = BRepBuilderAPI_MakeSolid(sh).Solid();
    BRepLib::OrientClosedSolid(so);
    return so;
}

// A round tube (ri = 0: a bar) along +x from 0 to L, axis through (0, 0).
inline TopoDS_Shape xtube(double R, double ri, double L) {
    const gp_Ax2 ax(gp_Pnt(0, 0, 0), gp_Dir(1, 0, 0));
    TopoDS_Shape s = BRepPrimAPI_MakeCylinder(ax, R, L).Shape();
    if (ri > 0) s = solid(cut(s, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(-1, 0, 0), gp_Dir(1, 0, 0)), ri, L + 2).Shape()));
    return s;
}

// The box on the side of the plane through p that the normal n points to,
// 3000 mm across and 1500 deep: cutting it away cuts a part at that plane.
inline TopoDS_Shape beyond(const gp_Pnt& p, const gp_Dir& n) {
    const gp_Dir x = std::abs(n.X()) < 0.9 ? gp_Dir(gp_Vec(n).Crossed(gp_Vec(1, 0, 0)))
                                           : gp_Dir(gp_Vec(n).Crossed(gp_Vec(0, 0, 1)));
    const gp_Dir y(gp_Vec(n).Crossed(gp_Vec(x)));
    const gp_Pnt o = p.Translated(-1500 * gp_Vec(x) - 1500 * gp_Vec(y));
    return BRepPrimAPI_MakeBox(gp_Ax2(o, n, x), 3000, 3000, 1500).Shape();
}

// A regular N-gon of circumradius Rc about (0, 0), counter-clockwise,
// vertex 0 at angle a0.
inline Poly ngon(int N, double Rc, double a0 = 0.0) {
    Poly p;
    for (int k = 0; k < N; ++k) p.push_back({Rc * std::cos(a0 + 2 * std::numbers::pi * k / N), Rc * std::sin(a0 + 2 * std::numbers::pi * k / N)});
    return p;
}

// Outlines of rolled sections in the y-z plane, counter-clockwise: an I of
// height h, width b, web tw, flanges tf; the corners that take the root
// fillets are returned in `roots` (vertex indices).
struct Outline {
    Poly pts;
    std::vector<int> roots;
};
inline Outline i_section(double h, double b, double tw, double tf) {
    const double y = b / 2, w = tw / 2;
    Poly p = {{-y, 0}, {y, 0}, {y, tf}, {w, tf}, {w, h - tf}, {y, h - tf}, {y, h}, {-y, h}, {-y, h - tf}, {-w, h - tf}, {-w, tf}, {-y, tf}};
    return {p, {3, 4, 9, 10}};
}
// A channel: web on the -y side (y from 0), flanges towards +y.
inline Outline u_section(double h, double b, double tw, double tf) {
    Poly p = {{0, 0}, {b, 0}, {b, tf}, {tw, tf}, {tw, h - tf}, {b, h - tf}, {b, h}, {0, h}};
    return {p, {3, 4}};
}
// An angle with its heel at the origin: leg a along z, leg c along y.
inline Outline l_section(double a, double c, double t) {
    Poly p = {{0, 0}, {c, 0}, {c, t}, {t, t}, {t, a}, {0, a}};
    return {p, {3}};
}
// A T: flange on top (z = h), stem down to z = 0.
inline Outline t_section(double h, double b, double tw, double tf) {
    const double y = b / 2, w = tw / 2;
    Poly p = {{-w, 0}, {w, 0}, {w, h - tf}, {y, h - tf}, {y, h}, {-y, h}, {-y, h - tf}, {-w, h - tf}};
    return {p, {2, 7}};
}
inline std::vector<double> radii_at(const Outline& o, double r) {
    std::vector<double> out(o.pts.size(), 0.0);
    for (int k : o.roots) out[size_t(k)] = r;
    return out;
}

// Every face of the shape as a B-spline surface.
inline TopoDS_Shape nurbs(const TopoDS_Shape& s) {
    BRepBuilderAPI_NurbsConvert nc(s, true);
    return nc.Shape();
}

// A copy moved by a rotation about the axis through p with direction d by
// angle a, then translated by t.
inline TopoDS_Shape moved(const TopoDS_Shape& s, const gp_Ax1& axis, double a, const gp_Vec& t = gp_Vec(0, 0, 0)) {
    gp_Trsf r;
    r.SetRotation(axis, a);
    gp_Trsf m;
    m.SetTranslation(t);
    return BRepBuilderAPI_Transform(s, m * r, true).Shape();
}
inline TopoDS_Shape mirrored(const TopoDS_Shape& s, const gp_Ax2& plane) {
    gp_Trsf m;
    m.SetMirror(plane);
    return BRepBuilderAPI_Transform(s, m, true).Shape();
}

inline TopoDS_Compound compound(const std::vector<TopoDS_Shape>& parts) {
    BRep_Builder b;
    TopoDS_Compound c;
    b.MakeCompound(c);
    for (const TopoDS_Shape& s : parts) b.Add(c, s);
    return c;
}

// The faces of a solid as loose faces (a surface model).
inline TopoDS_Compound loose_faces(const TopoDS_Shape& s) {
    std::vector<TopoDS_Shape> f;
    for (TopExp_Explorer ex(s, TopAbs_FACE); ex.More(); ex.Next()) f.push_back(ex.Current());
    return compound(f);
}

// ---------------------------------------------------------------------------
// STEP files

// One part of a written assembly: its shape, the name on its definition
// (none: no name attribute), and its instances with their placements and
// the names on the instances.
struct Instance {
    gp_Trsf place{};
    std::optional<QString> name{};
};
struct Product {
    TopoDS_Shape shape{};
    std::optional<QString> name{};
    std::vector<Instance> instances{};  // empty: a free shape of its own
};

inline void set_name(const TDF_Label& l, const std::optional<QString>& n) {
    if (!n) return;
    const std::u16string u = n->toStdU16String();
    TDataStd_Name::Set(l, TCollection_ExtendedString(reinterpret_cast<Standard_ExtString>(u.c_str())));
}

// Writes the products into a STEP file (AP214) through an XCAF document: a
// product with instances becomes a part placed in one assembly ("ASM")
// that many times, one without instances a free shape.
inline bool write_step(const QString& path, const std::vector<Product>& products) {
    Handle(XCAFApp_Application) app = XCAFApp_Application::GetApplication();
    Handle(TDocStd_Document) doc = new TDocStd_Document(TCollection_ExtendedString("MDTV-XCAF"));
    app->InitDocument(doc);
    Handle(XCAFDoc_ShapeTool) tool = XCAFDoc_DocumentTool::ShapeTool(doc->Main());
    TDF_Label asm_label;
    for (const Product& p : products) {
        const TDF_Label part = tool->AddShape(p.shape, false);
        // A definition without a name: the writer puts a product name of its
        // own there, so a marker is written and blanked afterwards.
        set_name(part, p.name ? p.name : std::optional<QString>(QStringLiteral("NONAME-MARKER")));
        if (p.instances.empty()) continue;
        if (asm_label.IsNull()) {
            asm_label = tool->NewShape();
            set_name(asm_label, QStringLiteral("ASM"));
        }
        for (const Instance& in : p.instances) {
            const TDF_Label comp = tool->AddComponent(asm_label, part, TopLoc_Location(in.place));
            if (in.name)
                set_name(comp, in.name);
            else
                comp.ForgetAttribute(TDataStd_Name::GetID());
        }
    }
    if (!asm_label.IsNull()) tool->UpdateAssemblies();
    STEPCAFControl_Writer w;
    w.SetNameMode(true);
    bool ok = w.Transfer(doc, STEPControl_AsIs) && w.Write(path.toUtf8().constData()) == IFSelect_RetDone;
    doc->Main().Root().ForgetAllAttributes(Standard_True);
    if (!ok) return false;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray text = f.readAll();
    f.close();
    if (!text.contains("NONAME-MARKER")) return true;
    text.replace("'NONAME-MARKER'", "''");
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(text) == text.size();
}

// A STEP file of the products with its lengths written in `unit` (the
// writer's "MM", "M", "INCH"), or in none: "" writes millimetres and then
// takes the length unit out of every representation context of the file
// (a context of three dimensions that names no unit).
inline bool write_step_in(const QString& path, const std::vector<Product>& products, const char* unit) {
    Interface_Static::SetCVal("write.step.unit", *unit ? unit : "MM");
    const bool ok = write_step(path, products);
    Interface_Static::SetCVal("write.step.unit", "MM");
    if (!ok || *unit) return ok;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QString text = QString::fromLatin1(f.readAll());
    f.close();
    static const QRegularExpression context(
        QStringLiteral(R"(\(\s*GEOMETRIC_REPRESENTATION_CONTEXT\s*\(\s*3\s*\).*?REPRESENTATION_CONTEXT\s*\()"
                       R"(('(?:[^']|'')*')\s*,\s*('(?:[^']|'')*')\s*\)\s*\))"),
        QRegularExpression::DotMatchesEverythingOption);
    const qsizetype before = text.size();
    text.replace(context, QStringLiteral("GEOMETRIC_REPRESENTATION_CONTEXT(\\1,\\2,3)"));
    if (text.size() == before) return false;
    const QByteArray bytes = text.toLatin1();
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A STEP file of one shape through the plain writer (no names).
inline bool write_plain_step(const QString& path, const TopoDS_Shape& s) {
    STEPControl_Writer w;
    if (w.Transfer(s, STEPControl_AsIs) != IFSelect_RetDone) return false;
    return w.Write(path.toUtf8().constData()) == IFSelect_RetDone;
}

inline gp_Trsf translation(double x, double y, double z) {
    gp_Trsf t;
    t.SetTranslation(gp_Vec(x, y, z));
    return t;
}

}  // namespace shapes
