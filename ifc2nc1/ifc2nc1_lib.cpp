#include "ifc2nc1/ifc2nc1_lib.hpp"

#include <limits>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Mat.hxx>
#include <gp_Pnt.hxx>

#include "ifc/util.hpp"

namespace ifc2nc1 {

Mat4 local_matrix(const ifc::Entity& el) {
    const ifc::Value v = el.get("ObjectPlacement");
    const ifc::Entity* p = v.kind() == ifc::Value::Kind::Entity ? v.as_entity() : nullptr;
    return ifc::local_placement(p);
}

gp_Trsf trsf_from_matrix(const Mat4& M) {
    gp_Trsf t;
    t.SetValues(M(0, 0), M(0, 1), M(0, 2), M(0, 3),  //
                M(1, 0), M(1, 1), M(1, 2), M(1, 3),  //
                M(2, 0), M(2, 1), M(2, 2), M(2, 3));
    return t;
}

TopoDS_Shape transformed(const TopoDS_Shape& shape, const Mat4& M) {
    BRepBuilderAPI_Transform tr(shape, trsf_from_matrix(M), /*copy=*/true);
    return tr.Shape();
}

BBox shape_bbox(const TopoDS_Shape& shape) {
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, /*useTriangulation=*/true, /*useShapeTolerance=*/false);
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    box.Get(x0, y0, z0, x1, y1, z1);
    BBox b;
    b << x0, y0, z0, x1, y1, z1;
    return b;
}

ShapeProps shape_props(const TopoDS_Shape& shape) {
    GProp_GProps g;
    BRepGProp::VolumeProperties(shape, g);
    ShapeProps p;
    p.volume = g.Mass();
    const gp_Pnt c = g.CentreOfMass();
    p.centroid = {c.X(), c.Y(), c.Z()};
    const gp_Mat m = g.MatrixOfInertia();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) p.inertia(i, j) = m.Value(i + 1, j + 1);
    return p;
}

double common_volume(const TopoDS_Shape& a, const TopoDS_Shape& b) {
    BRepAlgoAPI_Common op;
    TopTools_ListOfShape args, tools;
    args.Append(a);
    tools.Append(b);
    op.SetArguments(args);
    op.SetTools(tools);
    op.SetFuzzyValue(1e-4);
    op.Build();
    if (!op.IsDone()) return std::numeric_limits<double>::quiet_NaN();
    GProp_GProps g;
    BRepGProp::VolumeProperties(op.Shape(), g);
    return g.Mass();
}

}  // namespace ifc2nc1
