// Analytic faces: free-form faces that are planes, cylinders or cones
// within a tolerance get their analytic surface back.
//
// The recogniser samples the face's surface on a grid of its parameter
// bounds and its edges, fits a plane (principal axes of the points), a
// cylinder (axis from the surface normals, axis point where the normal
// lines meet, radius by Gauss-Newton) and a cone (axis from the centred
// normals, then apex and half angle by least squares), in this order, and
// accepts the first whose largest sampled deviation is within tol.

#include <algorithm>
#include <cmath>
#include <numbers>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRepTools_ReShape.hxx>
#include <Eigen/Dense>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <ShapeFix_Face.hxx>
#include <ShapeFix_Shape.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Ax3.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Pln.hxx>

#include "step2nc1/read/read.hpp"

namespace step2nc1::read {

namespace {

constexpr int kGrid = 9;
constexpr int kEdgeSamples = 12;

struct Samples {
    std::vector<V3> pts;      // grid and edge points
    std::vector<V3> normals;  // unit surface normals at the grid points (the surface's own sense)
    std::vector<V3> at;       // the grid points the normals belong to
};

Samples faces_sample(const TopoDS_Face& f) {
    Samples s;
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(f, u0, u1, v0, v1);
    const BRepAdaptor_Surface ad(f, true);
    for (int i = 0; i < kGrid; ++i) {
        for (int j = 0; j < kGrid; ++j) {
            const double u = u0 + (u1 - u0) * (i + 0.5) / kGrid;
            const double v = v0 + (v1 - v0) * (j + 0.5) / kGrid;
            gp_Pnt P;
            gp_Vec du, dv;
            ad.D1(u, v, P, du, dv);
            s.pts.push_back(vec(P));
            const gp_Vec n = du.Crossed(dv);
            if (n.Magnitude() > 1e-12) {
                s.normals.push_back(vec(n).normalized());
                s.at.push_back(vec(P));
            }
        }
    }
    for (TopExp_Explorer ex(f, TopAbs_EDGE); ex.More(); ex.Next()) {
        const TopoDS_Edge e = TopoDS::Edge(ex.Current());
        if (BRep_Tool::Degenerated(e)) continue;
        const BRepAdaptor_Curve c(e);
        const double a = c.FirstParameter(), b = c.LastParameter();
        for (int k = 0; k <= kEdgeSamples; ++k) s.pts.push_back(vec(c.Value(a + (b - a) * k / kEdgeSamples)));
    }
    return s;
}

// An orthonormal pair perpendicular to a.
std::pair<V3, V3> basis_perp(const V3& a) {
    const V3 t = std::abs(a[0]) < 0.9 ? V3(1, 0, 0) : V3(0, 1, 0);
    const V3 e1 = (t - a * t.dot(a)).normalized();
    return {e1, a.cross(e1)};
}

// The 2D point where the lines (q_i, d_i) meet in the least-squares sense.
std::optional<Eigen::Vector2d> meet(const std::vector<Eigen::Vector2d>& q, const std::vector<Eigen::Vector2d>& d) {
    Eigen::Matrix2d M = Eigen::Matrix2d::Zero();
    Eigen::Vector2d rhs = Eigen::Vector2d::Zero();
    for (size_t i = 0; i < q.size(); ++i) {
        const double n = d[i].norm();
        if (n < 1e-9) continue;
        const Eigen::Vector2d u = d[i] / n;
        const Eigen::Matrix2d P = Eigen::Matrix2d::Identity() - u * u.transpose();
        M += P;
        rhs += P * q[i];
    }
    if (std::abs(M.determinant()) < 1e-12) return std::nullopt;
    return M.inverse() * rhs;
}

std::optional<Recognised> as_plane(const Samples& s, double tol) {
    V3 c = V3::Zero();
    for (const V3& p : s.pts) c += p;
    c /= double(s.pts.size());
    M3 C = M3::Zero();
    for (const V3& p : s.pts) C += (p - c) * (p - c).transpose();
    const Eigen::SelfAdjointEigenSolver<M3> es(C);
    V3 n = es.eigenvectors().col(0).normalized();
    double dev = 0.0;
    for (const V3& p : s.pts) dev = std::max(dev, std::abs((p - c).dot(n)));
    if (!(dev <= tol)) return std::nullopt;
    if (!s.normals.empty() && n.dot(s.normals.front()) < 0) n = -n;
    Handle(Geom_Surface) surf = new Geom_Plane(gp_Pln(pnt(c), gp_Dir(n[0], n[1], n[2])));
    return Recognised{Canonical::Plane, dev, surf};
}

// Axis frame of a fitted solid of revolution: its axis point (component
// along a is 0 in the e1, e2 plane), a, and the 2D points of the samples.
struct AxisFit {
    V3 a;
    V3 e1, e2;
    V3 c3;
};

std::optional<AxisFit> axis_point(const Samples& s, const V3& a) {
    const auto [e1, e2] = basis_perp(a);
    std::vector<Eigen::Vector2d> q, d;
    for (size_t i = 0; i < s.normals.size(); ++i) {
        q.emplace_back(s.at[i].dot(e1), s.at[i].dot(e2));
        d.emplace_back(s.normals[i].dot(e1), s.normals[i].dot(e2));
    }
    const auto x = meet(q, d);
    if (!x) return std::nullopt;
    return AxisFit{a, e1, e2, e1 * (*x)[0] + e2 * (*x)[1]};
}

// gp_Ax3 with main direction a whose natural surface normal (for a
// cylinder or cone: outward when direct) agrees with the face's at p.
gp_Ax3 oriented_ax3(const V3& loc, const V3& a, const V3& e1, const Samples& s, const V3& axis_pt) {
    gp_Ax3 ax(pnt(loc), gp_Dir(a[0], a[1], a[2]), gp_Dir(e1[0], e1[1], e1[2]));
    if (!s.normals.empty()) {
        const V3 w0 = s.at.front() - axis_pt;
        const V3 radial = w0 - a * w0.dot(a);
        if (radial.dot(s.normals.front()) < 0) ax.YReverse();
    }
    return ax;
}

std::optional<Recognised> as_cylinder(const Samples& s, double tol) {
    if (s.normals.size() < 3) return std::nullopt;
    M3 M = M3::Zero();
    for (const V3& n : s.normals) M += n * n.transpose();
    const Eigen::SelfAdjointEigenSolver<M3> es(M);
    const V3 a = es.eigenvectors().col(0).normalized();
    const auto fit = axis_point(s, a);
    if (!fit) return std::nullopt;
    // Radius and axis point refined on all samples (Gauss-Newton on the
    // distances from the axis).
    Eigen::Vector2d x(fit->c3.dot(fit->e1), fit->c3.dot(fit->e2));
    std::vector<Eigen::Vector2d> q;
    for (const V3& p : s.pts) q.emplace_back(p.dot(fit->e1), p.dot(fit->e2));
    double R = 0.0;
    for (const auto& p : q) R += (p - x).norm();
    R /= double(q.size());
    for (int it = 0; it < 8; ++it) {
        Eigen::Matrix3d JtJ = Eigen::Matrix3d::Zero();
        Eigen::Vector3d Jtr = Eigen::Vector3d::Zero();
        for (const auto& p : q) {
            const Eigen::Vector2d w = p - x;
            const double d = w.norm();
            if (d < 1e-12) continue;
            const Eigen::Vector3d J(-w[0] / d, -w[1] / d, -1.0);
            const double r = d - R;
            JtJ += J * J.transpose();
            Jtr += J * r;
        }
        const Eigen::Vector3d step = JtJ.ldlt().solve(-Jtr);
        if (!step.allFinite()) break;
        x += step.head<2>();
        R += step[2];
        if (step.norm() < 1e-13) break;
    }
    if (!(R > 0.0)) return std::nullopt;
    double dev = 0.0;
    for (const auto& p : q) dev = std::max(dev, std::abs((p - x).norm() - R));
    if (!(dev <= tol)) return std::nullopt;
    const V3 c3 = fit->e1 * x[0] + fit->e2 * x[1];
    const gp_Ax3 ax = oriented_ax3(c3, a, fit->e1, s, c3);
    Handle(Geom_Surface) surf = new Geom_CylindricalSurface(gp_Cylinder(ax, R));
    return Recognised{Canonical::Cylinder, dev, surf};
}

std::optional<Recognised> as_cone(const Samples& s, double tol) {
    if (s.normals.size() < 3) return std::nullopt;
    V3 mean = V3::Zero();
    for (const V3& n : s.normals) mean += n;
    mean /= double(s.normals.size());
    M3 C = M3::Zero();
    for (const V3& n : s.normals) C += (n - mean) * (n - mean).transpose();
    const Eigen::SelfAdjointEigenSolver<M3> es(C);
    V3 a = es.eigenvectors().col(0).normalized();
    const auto fit = axis_point(s, a);
    if (!fit) return std::nullopt;
    // rho = alpha * z + beta over all samples.
    const Eigen::Index n = Eigen::Index(s.pts.size());
    Eigen::MatrixXd A(n, 2);
    Eigen::VectorXd b(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const V3& p = s.pts[size_t(i)];
        const V3 w = p - fit->c3;
        const double z = w.dot(a);
        A(i, 0) = z;
        A(i, 1) = 1.0;
        b(i) = (w - a * z).norm();
    }
    const Eigen::Vector2d ab = A.colPivHouseholderQr().solve(b);
    double alpha = ab[0], beta = ab[1];
    if (!std::isfinite(alpha) || std::abs(alpha) < 1e-9) return std::nullopt;
    const double half = std::atan(std::abs(alpha));
    double dev = 0.0, zmin = 1e300, zmax = -1e300;
    for (Eigen::Index i = 0; i < n; ++i) {
        dev = std::max(dev, std::abs(b(i) - (alpha * A(i, 0) + beta)) * std::cos(half));
        zmin = std::min(zmin, A(i, 0));
        zmax = std::max(zmax, A(i, 0));
    }
    if (!(dev <= tol)) return std::nullopt;
    if (alpha < 0) {  // the radius grows along the axis direction
        a = -a;
        alpha = -alpha;
        std::swap(zmin, zmax);
        zmin = -zmin;
        zmax = -zmax;
    }
    const double zref = zmax;  // the widest end: a positive radius
    const double Rref = alpha * zref + beta;
    if (!(Rref > 0.0) || !(half < std::numbers::pi / 2 - 1e-6)) return std::nullopt;
    const V3 loc = fit->c3 + a * zref;
    const auto [e1, e2] = basis_perp(a);
    const gp_Ax3 ax = oriented_ax3(loc, a, e1, s, fit->c3);
    Handle(Geom_Surface) surf = new Geom_ConicalSurface(gp_Cone(ax, half, Rref));
    return Recognised{Canonical::Cone, dev, surf};
}

bool analytic(GeomAbs_SurfaceType t) {
    return t == GeomAbs_Plane || t == GeomAbs_Cylinder || t == GeomAbs_Cone || t == GeomAbs_Sphere ||
           t == GeomAbs_Torus;
}

double area_of(const TopoDS_Shape& s) {
    GProp_GProps g;
    BRepGProp::SurfaceProperties(s, g);
    return g.Mass();
}

}  // namespace

std::optional<Recognised> recognise(const TopoDS_Face& face, double tol) {
    const TopoDS_Face f = TopoDS::Face(face.Oriented(TopAbs_FORWARD));
    const Samples s = faces_sample(f);
    if (s.pts.size() < 6) return std::nullopt;
    if (auto r = as_plane(s, tol)) return r;
    if (auto r = as_cylinder(s, tol)) return r;
    if (auto r = as_cone(s, tol)) return r;
    return std::nullopt;
}

TopoDS_Shape canonical_faces(const TopoDS_Shape& sol, QStringList& notes, double tol) {
    TopoDS_Shape out = sol;
    guarded([&] {
        // Everything on a copy: the rebuilt faces share the copy's edges.
        BRepBuilderAPI_Copy copy(sol, true);
        const TopoDS_Shape work = copy.Shape();
        std::vector<TopoDS_Face> odd;
        for (const TopoDS_Face& f : faces_of(work))
            if (!analytic(BRepAdaptor_Surface(f).GetType())) odd.push_back(f);
        if (odd.empty()) return;
        Handle(BRepTools_ReShape) rs = new BRepTools_ReShape();
        int n = 0;
        double replaced = 0.0;
        for (const TopoDS_Face& f : odd) {
            const auto rec = recognise(f, tol);
            if (!rec) continue;
            const TopoDS_Face ff = TopoDS::Face(f.Oriented(TopAbs_FORWARD));
            const TopoDS_Wire ow = BRepTools::OuterWire(ff);
            BRepBuilderAPI_MakeFace mk(rec->surface, ow, true);
            for (TopExp_Explorer ex(ff, TopAbs_WIRE); ex.More(); ex.Next())
                if (!ex.Current().IsSame(ow)) mk.Add(TopoDS::Wire(ex.Current()));
            Handle(ShapeFix_Face) sff = new ShapeFix_Face(mk.Face());
            sff->Perform();
            TopoDS_Face nf = sff->Face();
            nf.Orientation(f.Orientation());
            rs->Replace(f, nf);
            replaced += area_of(f);
            ++n;
        }
        if (n == 0) return;
        Handle(ShapeFix_Shape) sf = new ShapeFix_Shape(rs->Apply(work));
        sf->Perform();
        const std::vector<TopoDS_Solid> sols = solids_of(sf->Shape());
        if (sols.size() != 1) return;
        const TopoDS_Solid& nsol = sols[0];
        // The default integration is coarse on faces bounded by B-spline
        // edges (the input's, and the rebuilt faces keep those edges): the
        // volumes are compared integrated to 1e-7.
        const double v0 = vol_precise(sol), v1 = vol_precise(nsol);
        if (!(v0 > 0) || !(v1 > 0) || !(std::abs(v1 / v0 - 1.0) < 0.02)) return;
        // An honest recognition moves the volume by tol times the replaced
        // area at most; anything more means the geometry was moved.
        if (!(std::abs(v1 - v0) <= std::max(1e-4 * v0, 2.0 * tol * replaced))) return;
        if (!BRepCheck_Analyzer(nsol).IsValid()) return;
        notes.append(
            QStringLiteral("NOTE: %1 B-spline face(s) recognised as exact planes / cylinders / cones and replaced").arg(n));
        out = nsol;
    });
    return out;
}

}  // namespace step2nc1::read
