#include "ifc2nc1/lib/lib.hpp"
#include "ifc2nc1/lib/lib_detail.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include <Eigen/LU>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Mat.hxx>
#include <gp_Pnt.hxx>

#include "base/errors.hpp"
#include "base/py/pytext.hpp"
#include "ifc/util.hpp"

namespace ifc2nc1::lib {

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

// --- frame fitting -----------------------------------------------------------------

std::vector<Eigen::Matrix3d> signed_permutations() {
    static const int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    std::vector<Eigen::Matrix3d> out;
    out.reserve(48);
    for (const auto& p : perms)
        for (int k = 0; k < 8; ++k) {
            const double s[3] = {(k & 4) ? -1.0 : 1.0, (k & 2) ? -1.0 : 1.0, (k & 1) ? -1.0 : 1.0};
            Eigen::Matrix3d R = Eigen::Matrix3d::Zero();
            for (int i = 0; i < 3; ++i) R(i, p[i]) = s[i];
            out.push_back(R);
        }
    return out;
}

Eigen::Matrix<double, 8, 3> bbox_corners(const BBox& bb) {
    Eigen::Matrix<double, 8, 3> c;
    int r = 0;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 2; ++k) c.row(r++) << bb(i, 0), bb(j, 1), bb(k, 2);
    return c;
}

FrameFit fit_frame(const TopoDS_Shape& ours, const TopoDS_Shape& ifc_local, double tol, bool want_iou) {
    FrameFit fit;
    fit.bbox_ifc = shape_bbox(ifc_local);
    const ShapeProps po = shape_props(ours), pi = shape_props(ifc_local);
    fit.vol_ours = po.volume;
    fit.vol_ifc = pi.volume;
    for (const Eigen::Matrix3d& R : signed_permutations()) {
        Mat4 F = Mat4::Identity();
        F.block<3, 3>(0, 0) = R;
        F.block<3, 1>(0, 3) = pi.centroid - R * po.centroid;
        const BBox bo = shape_bbox(transformed(ours, F));
        const double err = (bo - fit.bbox_ifc).cwiseAbs().maxCoeff();
        if (err <= tol) {
            FrameCandidate c;
            c.F = F;
            c.bbox_err = err;
            c.det = R.determinant() > 0 ? 1.0 : -1.0;
            fit.cands.push_back(c);
        }
    }
    std::vector<double> key(fit.cands.size());
    for (size_t k = 0; k < fit.cands.size(); ++k) {
        FrameCandidate& c = fit.cands[k];
        if (!want_iou) {
            key[k] = c.bbox_err;
            continue;
        }
        const double common = common_volume(transformed(ours, c.F), ifc_local);
        c.common = common;
        if (common == common) {
            const double uni = fit.vol_ours + fit.vol_ifc - common;
            if (uni == 0.0) throw base::ValueError(std::string("two solids of no volume cannot be compared"));
            c.iou = common / uni;
        } else {
            c.iou = std::numeric_limits<double>::quiet_NaN();
        }
        const double iou = *c.iou;
        // A candidate whose common volume is unknown ranks last: NaN keys
        // would leave the order undefined.
        key[k] = iou != iou ? 2.0 : (iou != 0.0 ? -iou : 1.0);
    }
    std::vector<size_t> order(fit.cands.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return key[a] < key[b]; });
    std::vector<FrameCandidate> ranked;
    ranked.reserve(order.size());
    for (size_t k : order) ranked.push_back(fit.cands[k]);
    fit.cands = std::move(ranked);
    if (!fit.cands.empty()) fit.best = fit.cands.front();
    return fit;
}

// --- Tekla property sets -----------------------------------------------------------

QString _norm(const QString& s) {
    QString t = base::py::lower(s);
    t.replace(QChar(0xE8), u'e');
    t.replace(QChar(0xE9), u'e');
    t.replace(QChar(0xE2), u'a');
    t.replace(QChar(0xEA), u'e');
    t.replace(QChar(0xE7), u'c');
    t.replace(QChar(0xF4), u'o');
    return t;
}

std::optional<inv_scan::PropValue> _pick(const inv_scan::PropMap& d, const QStringList& needles) {
    for (const auto& [name, value] : d) {
        const QString n = _norm(name);
        for (const QString& needle : needles)
            if (n.startsWith(needle)) return value;
    }
    return std::nullopt;
}

TeklaSets tekla_psets(const ifc::Entity& el) {
    TeklaSets t;
    for (const ifc::PropertySet& set : ifc::get_psets(el)) {
        const QString n = _norm(QString::fromStdString(set.name));
        if (!n.startsWith("tekla")) continue;
        inv_scan::PropMap* slot = nullptr;
        if (n.contains("commun") || n.contains("common"))
            slot = &t.common;
        else if (n.contains("quantit"))
            slot = &t.quantities;
        else if (n.contains("assembl"))
            slot = &t.assembly;
        if (!slot) continue;
        slot->clear();
        for (const auto& [k, v] : set.properties) slot->emplace_back(QString::fromStdString(k), v);
    }
    return t;
}

}  // namespace ifc2nc1::lib
