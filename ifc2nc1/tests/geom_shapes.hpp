#pragma once
// Kernel solids for the part-geometry tests and benchmarks: boxes, an
// I-section beam with root radii and flange holes (HE 200 A: h 190, b 200,
// tw 6.5, tf 10, r 18 from the EN 10365 table), rigid copies.

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepFilletAPI_MakeFillet2d.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRep_Tool.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>

#include <cmath>
#include <vector>

#include <Eigen/Dense>

namespace geomtest {

inline TopoDS_Shape box(double x0, double y0, double z0, double dx, double dy, double dz) {
    return BRepPrimAPI_MakeBox(gp_Pnt(x0, y0, z0), dx, dy, dz).Shape();
}

// An I section in the xy plane (web along y, centred), extruded along z by
// `length`; `holes` holes of diameter 22 through the flanges (along y),
// at x = ±55, spread along z.
inline TopoDS_Shape i_beam(double h, double b, double tw, double tf, double r, double length, int holes) {
    const double x[] = {-b / 2, b / 2, b / 2, tw / 2, tw / 2, b / 2, b / 2, -b / 2, -b / 2, -tw / 2, -tw / 2, -b / 2};
    const double y[] = {-h / 2, -h / 2, -h / 2 + tf, -h / 2 + tf, h / 2 - tf, h / 2 - tf,
                        h / 2,  h / 2,  h / 2 - tf,  h / 2 - tf,  -h / 2 + tf, -h / 2 + tf};
    BRepBuilderAPI_MakePolygon poly;
    for (int k = 0; k < 12; ++k) poly.Add(gp_Pnt(x[k], y[k], 0));
    poly.Close();
    TopoDS_Face face = BRepBuilderAPI_MakeFace(poly.Wire()).Face();
    if (r > 0) {
        BRepFilletAPI_MakeFillet2d fillet(face);
        TopTools_IndexedMapOfShape vertices;
        TopExp::MapShapes(face, TopAbs_VERTEX, vertices);
        for (int k = 1; k <= vertices.Extent(); ++k) {
            const TopoDS_Vertex v = TopoDS::Vertex(vertices(k));
            const gp_Pnt p = BRep_Tool::Pnt(v);
            if (std::abs(std::abs(p.X()) - tw / 2) < 1e-9 && std::abs(std::abs(p.Y()) - (h / 2 - tf)) < 1e-9)
                fillet.AddFillet(v, r);
        }
        fillet.Build();
        face = TopoDS::Face(fillet.Shape());
    }
    TopoDS_Shape beam = BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, length)).Shape();
    if (holes > 0) {
        TopTools_ListOfShape tools;
        for (int k = 0; k < holes; ++k) {
            const double xs = (k % 2 ? 55.0 : -55.0);
            const double z = 100.0 + (length - 200.0) * (k / 2) / std::max(1, holes / 2 - 1) + (k % 4 >= 2 ? 37.0 : 0.0);
            const gp_Ax2 ax(gp_Pnt(xs, -h, z), gp_Dir(0, 1, 0));
            tools.Append(BRepPrimAPI_MakeCylinder(ax, 11.0, 2 * h).Shape());
        }
        BRepAlgoAPI_Cut cut;
        TopTools_ListOfShape args;
        args.Append(beam);
        cut.SetArguments(args);
        cut.SetTools(tools);
        cut.Build();
        beam = cut.Shape();
    }
    return beam;
}

inline TopoDS_Shape hea200(double length = 6000, int holes = 20) { return i_beam(190, 200, 6.5, 10, 18, length, holes); }

// A copy with every point p moved to R·p + t.
inline TopoDS_Shape moved(const TopoDS_Shape& s, const Eigen::Matrix3d& R, const Eigen::Vector3d& t) {
    gp_Trsf tr;
    tr.SetValues(R(0, 0), R(0, 1), R(0, 2), t.x(), R(1, 0), R(1, 1), R(1, 2), t.y(), R(2, 0), R(2, 1), R(2, 2), t.z());
    return BRepBuilderAPI_Transform(s, tr, true).Shape();
}

}  // namespace geomtest
