// Mass properties, face features and their mismatch, the rigid registration
// of one solid onto another, signatures and the principal extent, and the
// filling of blind pockets of flat plates.

#include <algorithm>
#include <future>
#include <cmath>
#include <limits>
#include <numbers>
#include <numeric>
#include <optional>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepGProp.hxx>
#include <BRepGProp_Domain.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepGProp_Vinert.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2d_Curve.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <gp_Ax3.hxx>
#include <gp_Circ.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Dir2d.hxx>
#include <gp_Lin2d.hxx>
#include <gp_Mat.hxx>
#include <gp_Pln.hxx>

#include <Eigen/SVD>

#include "ifc2nc1/geom/geom.hpp"
#include "ifc2nc1/geom/geom_detail.hpp"
#include "step2nc1/read/read.hpp"

namespace ifc2nc1::geom {

using namespace ifc2nc1::model;

namespace {

constexpr double kRegInf = std::numeric_limits<double>::infinity();

Mat3 rot_deg(const Vec3& a, double deg) { return _rot(a, deg * std::numbers::pi / 180.0); }

// Runs work(first, step) for first = 0 … parts−1 (the calling thread takes
// 0), waits for all of them and rethrows the first failure.
template <class Work>
void in_shares(size_t parts, const Work& work) {
    std::vector<std::future<void>> running;
    for (size_t j = 1; j < parts; ++j) running.push_back(std::async(std::launch::async, work, j, parts));
    std::exception_ptr failed;
    try {
        work(size_t{0}, parts);
    } catch (...) {
        failed = std::current_exception();
    }
    for (std::future<void>& f : running) {
        try {
            f.get();
        } catch (...) {
            if (!failed) failed = std::current_exception();
        }
    }
    if (failed) std::rethrow_exception(failed);
}

// Threads for n faces: one per 8 faces, at most 4. Neighbouring faces (the
// holes of one flange) cost alike, so the shares are interleaved.
size_t face_shares(size_t n) { return std::clamp<size_t>(n / 8, 1, 4); }

}  // namespace

// --- measures ----------------------------------------------------------------------------

namespace {

// The parameter rectangle [u0, u1] × [v0, v1] of a cylindrical face whose
// boundary is one wire of four iso-lines of the surface (a hole through a
// face square to it, a root radius between two planes). None for any other
// face.
struct UvPatch {
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
};
std::optional<UvPatch> cylinder_patch(const TopoDS_Face& f, const gp_Cylinder& cy) {
    int wires = 0, edges = 0;
    for (TopExp_Explorer w(f, TopAbs_WIRE); w.More(); w.Next()) ++wires;
    if (wires != 1) return std::nullopt;
    for (TopExp_Explorer e(f, TopAbs_EDGE); e.More(); e.Next()) {
        ++edges;
        double a = 0, b = 0;
        const Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(TopoDS::Edge(e.Current()), f, a, b);
        if (pc.IsNull()) return std::nullopt;
        const Geom2dAdaptor_Curve ad(pc, a, b);
        if (ad.GetType() != GeomAbs_Line) return std::nullopt;
        const gp_Dir2d d = ad.Line().Direction();
        if (!(std::abs(d.X()) < 1e-12 || std::abs(d.Y()) < 1e-12)) return std::nullopt;
    }
    if (edges != 4) return std::nullopt;
    UvPatch p;
    BRepTools::UVBounds(f, p.u0, p.u1, p.v0, p.v1);
    if (!(p.u1 - p.u0 > 0 && p.u1 - p.u0 <= 2 * std::numbers::pi + 1e-9 && p.v1 - p.v0 > 0 && cy.Radius() > 0))
        return std::nullopt;
    return p;
}

// Area and area centroid of such a patch: P(u, v) = O + R (cos u X + sin u Y)
// + v Z, dA = R du dv.
std::pair<double, Vec3> patch_area(const gp_Cylinder& cy, const UvPatch& p) {
    const gp_Ax3& ax = cy.Position();
    const Vec3 O = step2nc1::vec(ax.Location()), X = step2nc1::vec(ax.XDirection()),
               Y = step2nc1::vec(ax.YDirection()), Z = step2nc1::vec(ax.Direction());
    const double R = cy.Radius(), du = p.u1 - p.u0, dv = p.v1 - p.v0;
    const Vec3 c = O + R * (X * (std::sin(p.u1) - std::sin(p.u0)) + Y * (std::cos(p.u0) - std::cos(p.u1))) / du +
                   Z * (0.5 * (p.v0 + p.v1));
    return {R * du * dv, c};
}

// What such a patch bounds towards the point `at` (the kernel's share of a
// face in the volume properties of a solid): the cone from `at` over the
// face, its volume ⅓∫ r·n dA, first moment ¼∫ r (r·n) dA and second
// moments ⅕∫ r rᵀ (r·n) dA (r from `at`, n outward). The integrand is a
// trigonometric polynomial of low degree in u and a quadratic in v: Gauss
// rules of 16 points per quarter turn and of 3 points along the axis give it
// to rounding.
class PatchVolume : public GProp_GProps {
public:
    PatchVolume(const TopoDS_Face& f, const gp_Cylinder& cy, const UvPatch& p, const gp_Pnt& at) : GProp_GProps(at) {
        static const double gx[8] = {0.0950125098376374, 0.2816035507792589, 0.4580167776572274,
                                     0.6178762444026438, 0.7554044083550030, 0.8656312023878318,
                                     0.9445750230732326, 0.9894009349916499};
        static const double gw[8] = {0.1894506104550685, 0.1826034150449236, 0.1691565193950025,
                                     0.1495959888165767, 0.1246289712555339, 0.0951585116824928,
                                     0.0622535239386479, 0.0271524594117541};
        static const double vx[3] = {-0.7745966692414834, 0.0, 0.7745966692414834};
        static const double vw[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
        const gp_Ax3& ax = cy.Position();
        const Vec3 O = step2nc1::vec(ax.Location()) - step2nc1::vec(at), X = step2nc1::vec(ax.XDirection()),
                   Y = step2nc1::vec(ax.YDirection()), Z = step2nc1::vec(ax.Direction());
        const double R = cy.Radius(), sense = f.Orientation() == TopAbs_REVERSED ? -1.0 : 1.0;
        const int pieces = std::max(1, static_cast<int>(std::ceil((p.u1 - p.u0) / (std::numbers::pi / 2) - 1e-9)));
        const double h = (p.u1 - p.u0) / pieces, hv = 0.5 * (p.v1 - p.v0), mv = 0.5 * (p.v0 + p.v1);
        double V = 0.0;
        Vec3 M1 = Vec3::Zero();
        Mat3 S = Mat3::Zero();
        for (int piece = 0; piece < pieces; ++piece) {
            const double mu = p.u0 + (piece + 0.5) * h;
            for (int a = 0; a < 16; ++a) {
                const double u = mu + 0.5 * h * (a < 8 ? -gx[7 - a] : gx[a - 8]);
                const double wu = 0.5 * h * (a < 8 ? gw[7 - a] : gw[a - 8]);
                const Vec3 e = std::cos(u) * X + std::sin(u) * Y;
                // D1U × D1V, the surface's normal (inwards on a left-handed
                // position); the face's sense turns it out.
                const Vec3 n = sense * (R * (std::cos(u) * Y - std::sin(u) * X)).cross(Z);
                for (int b = 0; b < 3; ++b) {
                    const Vec3 r = O + R * e + (mv + hv * vx[b]) * Z;
                    const double w = wu * hv * vw[b] * r.dot(n);
                    V += w;
                    M1 += w * r;
                    S += w * (r * r.transpose());
                }
            }
        }
        V /= 3.0;
        M1 /= 4.0;
        S /= 5.0;
        const double tr = S.trace();
        dim = V;
        const Vec3 c = step2nc1::vec(at) + (V != 0.0 ? Vec3(M1 / V) : Vec3::Zero());
        g = gp_Pnt(c.x(), c.y(), c.z());
        inertia = gp_Mat(tr - S(0, 0), -S(0, 1), -S(0, 2), -S(1, 0), tr - S(1, 1), -S(1, 2), -S(2, 0), -S(2, 1),
                         tr - S(2, 2));
        exact = V != 0.0;  // a zero volume cannot carry its first moment
    }
    bool exact = false;
};

}  // namespace

MassProps _props(const TopoDS_Shape& shape) {
    // The volume properties of a solid are the sum of what each face bounds
    // towards one point (the kernel's own way): the faces are integrated on a
    // few threads and added up in explorer order. The sums agree with the
    // kernel's one call on the whole shape to the rounding of the additions.
    const std::vector<TopoDS_Face> faces = step2nc1::faces_of(shape);
    GProp_GProps g;
    if (faces.size() < 16) {
        BRepGProp::VolumeProperties(shape, g);
    } else {
        const gp_Pnt P(0, 0, 0);
        // Cylinder patches (the holes, the root radii) in closed form.
        std::vector<GProp_GProps> of_face(faces.size());
        in_shares(face_shares(faces.size()), [&](size_t first, size_t step) {
            for (size_t i = first; i < faces.size(); i += step) {
                BRepAdaptor_Surface ad(faces[i], false);
                if (ad.GetType() == GeomAbs_Cylinder) {
                    const gp_Cylinder cy = ad.Cylinder();
                    if (const std::optional<UvPatch> p = cylinder_patch(faces[i], cy)) {
                        PatchVolume pv(faces[i], cy, *p, P);
                        if (pv.exact) {
                            of_face[i] = pv;
                            continue;
                        }
                    }
                }
                BRepGProp_Face bf(faces[i]);
                if (bf.NaturalRestriction()) {
                    of_face[i] = BRepGProp_Vinert(bf, P);
                } else {
                    BRepGProp_Domain bd(faces[i]);
                    of_face[i] = BRepGProp_Vinert(bf, bd, P);
                }
            }
        });
        g = GProp_GProps(P);
        for (const GProp_GProps& f : of_face) g.Add(f);
    }
    MassProps m;
    m.volume = g.Mass();
    m.centroid = step2nc1::vec(g.CentreOfMass());
    const step2nc1::Principal pr = step2nc1::principal(g);
    m.moments = pr.moments;
    m.axes = pr.axes;
    return m;
}

Mat3 _rot(const Vec3& axis, double ang) {
    const Vec3 a = axis / axis.norm();
    Mat3 K;
    K << 0, -a.z(), a.y(), a.z(), 0, -a.x(), -a.y(), a.x(), 0;
    return Mat3::Identity() + std::sin(ang) * K + (1 - std::cos(ang)) * K * K;
}

namespace {

// The census records of the planes and cylinders of a shape, in face order
// (other faces leave an empty record), as step2nc1::face_census gives them;
// the faces are shared out over a few threads, and cylinder patches are
// measured in closed form instead of by the kernel's integration (most of
// the time of a registration went into the holes' faces).
std::vector<step2nc1::FaceRec> plane_and_cylinder_census(const TopoDS_Shape& shape) {
    const std::vector<TopoDS_Face> faces = step2nc1::faces_of(shape);
    std::vector<step2nc1::FaceRec> out(faces.size());
    in_shares(face_shares(faces.size()), [&](size_t first, size_t step) {
        for (size_t i = first; i < faces.size(); i += step) {
            const TopoDS_Face& f = faces[i];
            BRepAdaptor_Surface ad(f);
            GeomAbs_SurfaceType kind = ad.GetType();
            // A free-form face that is a plane or a cylinder (a box written
            // with B-spline faces) is measured on that surface.
            TopoDS_Face analytic;
            if (kind != GeomAbs_Plane && kind != GeomAbs_Cylinder && kind != GeomAbs_Cone && kind != GeomAbs_Sphere &&
                kind != GeomAbs_Torus) {
                const std::optional<step2nc1::read::Recognised> r = step2nc1::read::recognise(f, 0.002);
                if (r &&
                    (r->kind == step2nc1::read::Canonical::Plane || r->kind == step2nc1::read::Canonical::Cylinder)) {
                    const TopoDS_Face ff = TopoDS::Face(f.Oriented(TopAbs_FORWARD));
                    BRepBuilderAPI_MakeFace mk(r->surface, BRepTools::OuterWire(ff), true);
                    if (mk.IsDone()) {
                        analytic = mk.Face();
                        analytic.Orientation(f.Orientation());
                        kind = r->kind == step2nc1::read::Canonical::Plane ? GeomAbs_Plane : GeomAbs_Cylinder;
                    }
                }
            }
            if (kind != GeomAbs_Plane && kind != GeomAbs_Cylinder) continue;
            step2nc1::FaceRec& rec = out[i];
            rec.idx = static_cast<int>(i);
            rec.face = f;
            if (!analytic.IsNull()) {
                GProp_GProps g;
                BRepGProp::SurfaceProperties(f, g);
                rec.A = g.Mass();
                rec.c = step2nc1::vec(g.CentreOfMass());
                step2nc1::describe_surface(rec, analytic, BRepAdaptor_Surface(analytic));
                continue;
            }
            std::optional<std::pair<double, Vec3>> patch;
            if (kind == GeomAbs_Cylinder)
                if (const std::optional<UvPatch> p = cylinder_patch(f, ad.Cylinder())) patch = patch_area(ad.Cylinder(), *p);
            if (patch) {
                rec.A = patch->first;
                rec.c = patch->second;
            } else {
                GProp_GProps g;
                BRepGProp::SurfaceProperties(f, g);
                rec.A = g.Mass();
                rec.c = step2nc1::vec(g.CentreOfMass());
            }
            step2nc1::describe_surface(rec, f, ad);
        }
    });
    return out;
}

}  // namespace

FaceFeatures features(const TopoDS_Shape& shape) {
    const std::vector<step2nc1::FaceRec> census = plane_and_cylinder_census(shape);
    std::vector<const step2nc1::FaceRec*> planes, cyls;
    for (const step2nc1::FaceRec& r : census) {
        if (r.type == step2nc1::Surf::Plane && r.A > 1e-6 && r.n)
            planes.push_back(&r);
        else if (r.type == step2nc1::Surf::Cyl && r.A > 1e-6 && r.R < 400.0 && r.ax && r.p)
            cyls.push_back(&r);
    }
    FaceFeatures f;
    const auto k = static_cast<Eigen::Index>(planes.size()), m = static_cast<Eigen::Index>(cyls.size());
    f.PN.resize(k, 3);
    f.PC.resize(k, 3);
    f.PA.resize(k);
    f.PD.resize(k);
    for (Eigen::Index i = 0; i < k; ++i) {
        const step2nc1::FaceRec& r = *planes[static_cast<size_t>(i)];
        f.PN.row(i) = r.n->transpose();
        f.PC.row(i) = r.c.transpose();
        f.PA[i] = r.A;
        f.PD[i] = r.n->dot(r.c);
    }
    f.CA.resize(m, 3);
    f.CQ.resize(m, 3);
    f.CR.resize(m);
    f.CW.resize(m);
    for (Eigen::Index i = 0; i < m; ++i) {
        const step2nc1::FaceRec& r = *cyls[static_cast<size_t>(i)];
        const Vec3 a = *r.ax, p = *r.p;
        f.CA.row(i) = a.transpose();
        f.CQ.row(i) = (p + (r.c - p).dot(a) * a).transpose();
        f.CR[i] = r.R;
        f.CW[i] = r.A;
    }
    return f;
}

namespace {

// The sum of fo's face areas, in the order in which the mismatch adds them.
double area_sum(const FaceFeatures& fo) {
    double den = 0.0;
    for (Eigen::Index i = 0; i < fo.PA.size(); ++i) den += fo.PA[i];
    for (Eigen::Index i = 0; i < fo.CW.size(); ++i) den += fo.CW[i];
    return den;
}

// The mismatch, with the pairs when `pp` and `pc` are given.
//
// With `stop` (and `den_all`, the area_sum of fo) the sum ends as soon as
// the result can no longer come out below `stop`: every term is a
// non-negative number and rounding is monotone, so the partial quotient never
// exceeds the final one. It then returns +inf, which no "less than" takes; a
// sum that runs to its end gives exactly the value of the unbounded one.
double mismatch(const FaceFeatures& fo, const FaceFeatures& ft, const Mat3& R, const Vec3& t, Pairs* pp,
                Pairs* pc, double stop = kRegInf, double den_all = 0.0) {
    const bool bounded = den_all > 0 && stop < kRegInf;
    const auto past = [&](double num) { return bounded && num / den_all >= stop; };
    double num = 0.0, den = 0.0;
    const Eigen::Index k = fo.PN.rows(), kt = ft.PN.rows();
    for (Eigen::Index i = 0; i < k; ++i) {
        const Vec3 n = R * fo.PN.row(i).transpose();
        const double d = n.dot(R * fo.PC.row(i).transpose() + t);
        double best = kRegInf;
        Eigen::Index bj = -1;
        for (Eigen::Index j = 0; j < kt; ++j) {
            const double c = n.x() * ft.PN(j, 0) + n.y() * ft.PN(j, 1) + n.z() * ft.PN(j, 2);
            if (!(c > 0.99985)) continue;
            const double dist = std::abs(d - ft.PD[j]);
            if (dist < best) {
                best = dist;
                bj = j;
            }
        }
        num += fo.PA[i] * std::min(best, CAP_PLANE);
        den += fo.PA[i];
        if (pp && best < 1.0) pp->emplace_back(static_cast<int>(i), static_cast<int>(bj));
        if (past(num)) return kRegInf;
    }
    const Eigen::Index m = fo.CA.rows(), mt = ft.CA.rows();
    for (Eigen::Index i = 0; i < m; ++i) {
        const Vec3 a = R * fo.CA.row(i).transpose();
        const Vec3 q = R * fo.CQ.row(i).transpose() + t;
        const double r = fo.CR[i];
        double best = kRegInf;
        Eigen::Index bj = -1;
        // Squared distances are compared; the root is taken once.
        for (Eigen::Index j = 0; j < mt; ++j) {
            if (!(std::abs(r - ft.CR[j]) < 0.15)) continue;
            const double c = a.x() * ft.CA(j, 0) + a.y() * ft.CA(j, 1) + a.z() * ft.CA(j, 2);
            if (!(std::abs(c) > 0.99985)) continue;
            const double dx = q.x() - ft.CQ(j, 0), dy = q.y() - ft.CQ(j, 1), dz = q.z() - ft.CQ(j, 2);
            const double d2 = dx * dx + dy * dy + dz * dz;
            if (d2 < best) {
                best = d2;
                bj = j;
            }
        }
        best = std::sqrt(best);
        num += fo.CW[i] * std::min(best, CAP_CYL);
        den += fo.CW[i];
        if (pc && best < 2.0) pc->emplace_back(static_cast<int>(i), static_cast<int>(bj));
        if (past(num)) return kRegInf;
    }
    return den > 0 ? num / den : kRegInf;
}

}  // namespace

double feature_error(const FaceFeatures& fo, const FaceFeatures& ft, const Mat3& R, const Vec3& t) {
    return mismatch(fo, ft, R, t, nullptr, nullptr);
}

FeatureMatch feature_error_detail(const FaceFeatures& fo, const FaceFeatures& ft, const Mat3& R, const Vec3& t) {
    FeatureMatch m;
    m.err = mismatch(fo, ft, R, t, &m.pp, &m.pc);
    return m;
}

// --- registration -------------------------------------------------------------------------

bool close(double x, double y) { return std::abs(x - y) <= 0.03 * std::max({std::abs(x), std::abs(y), 1e-12}); }

Vec3 _refine_t(const FaceFeatures& fo, const FaceFeatures& ft, const Mat3& R, const Vec3& t, const Pairs& pp,
               const Pairs& pc) {
    const Eigen::Index neq = static_cast<Eigen::Index>(pp.size() + 3 * pc.size());
    if (neq < 3) return t;
    Eigen::MatrixXd A(neq, 3);
    Eigen::VectorXd b(neq);
    Eigen::Index row = 0;
    for (const auto& [i, j] : pp) {
        const Vec3 n = R * fo.PN.row(i).transpose();
        const double w = std::sqrt(fo.PA[i]);
        A.row(row) = w * n.transpose();
        b[row] = w * (ft.PD[j] - n.dot(R * fo.PC.row(i).transpose() + t));
        ++row;
    }
    for (const auto& [i, j] : pc) {
        const Vec3 d = ft.CQ.row(j).transpose() - (R * fo.CQ.row(i).transpose() + t);
        const double w = 0.3 * std::sqrt(fo.CW[i]);
        for (int k = 0; k < 3; ++k) {
            A.row(row).setZero();
            A(row, k) = w;
            b[row] = w * d[k];
            ++row;
        }
    }
    Eigen::JacobiSVD<Eigen::MatrixXd> svd(A, Eigen::ComputeThinU | Eigen::ComputeThinV);
    svd.setThreshold(1e-6);
    const Vec3 dt = svd.solve(b);
    return t + dt;
}

std::optional<Mat3> _refine_R(const FaceFeatures& fo, const FaceFeatures& ft, const Mat3& R, const Pairs& pp,
                              const Pairs& pc) {
    Mat3 H = Mat3::Zero();
    for (const auto& [i, j] : pp) H += fo.PA[i] * fo.PN.row(i).transpose() * ft.PN.row(j);
    for (const auto& [i, j] : pc) {
        const Vec3 a = fo.CA.row(i).transpose();
        Vec3 b = ft.CA.row(j).transpose();
        if ((R * a).dot(b) < 0) b = -b;  // an axis has no sense
        H += fo.CW[i] * a * b.transpose();
    }
    const Eigen::JacobiSVD<Mat3> svd(H, Eigen::ComputeFullU | Eigen::ComputeFullV);
    const Vec3 sv = svd.singularValues();
    // One direction alone (a tube's coaxial faces) fixes no turn about it.
    if (!(sv[1] > 1e-9 * sv[0])) return std::nullopt;
    const Mat3 U = svd.matrixU(), V = svd.matrixV();
    Mat3 D = Mat3::Identity();
    D(2, 2) = (V * U.transpose()).determinant() < 0 ? -1.0 : 1.0;
    const Mat3 out = V * D * U.transpose();
    if (!out.allFinite()) return std::nullopt;
    return out;
}

RegResult register_(const TopoDS_Shape& ours, const TopoDS_Shape& theirs) {
    // The four measures of the two solids are independent (they only read the
    // shapes): each is taken on a thread of its own.
    std::future<MassProps> props_theirs = std::async(std::launch::async, [&theirs] { return _props(theirs); });
    std::future<FaceFeatures> feat_ours = std::async(std::launch::async, [&ours] { return features(ours); });
    std::future<FaceFeatures> feat_theirs = std::async(std::launch::async, [&theirs] { return features(theirs); });
    const MassProps pa = _props(ours);
    const MassProps pb = props_theirs.get();
    const FaceFeatures fo = feat_ours.get();
    const FaceFeatures ft = feat_theirs.get();
    return register_(pa, fo, pb, ft);
}

namespace {

// Two moments this close leave the axes between them to the rounding of the
// integration: the kernel's axes of inertia are then no property of the
// solid (a cube turned in its own frame gets other axes than the cube).
bool axes_free(const Vec3& w) {
    const double s = 1e-6 * std::max({std::abs(w[0]), std::abs(w[1]), std::abs(w[2])});
    return std::abs(w[1] - w[0]) <= s || std::abs(w[2] - w[1]) <= s;
}

// A right-handed frame of the solid's own faces: the normal of its largest
// plane (the first on a tie), then that of the largest plane at more than
// 60 degrees to it, made square to the first. None without two such planes.
std::optional<Mat3> face_frame(const FaceFeatures& f) {
    const Eigen::Index k = f.PN.rows();
    Eigen::Index a = -1;
    for (Eigen::Index i = 0; i < k; ++i)
        if (a < 0 || f.PA[i] > f.PA[a]) a = i;
    if (a < 0) return std::nullopt;
    const Vec3 e1 = f.PN.row(a).transpose().normalized();
    Eigen::Index b = -1;
    for (Eigen::Index i = 0; i < k; ++i)
        if (std::abs(e1.dot(f.PN.row(i).transpose())) < 0.5 && (b < 0 || f.PA[i] > f.PA[b])) b = i;
    if (b < 0) return std::nullopt;
    const Vec3 nb = f.PN.row(b).transpose();
    const Vec3 e2 = (nb - nb.dot(e1) * e1).normalized();
    Mat3 F;
    F.col(0) = e1;
    F.col(1) = e2;
    F.col(2) = e1.cross(e2);
    if (!F.allFinite()) return std::nullopt;
    return F;
}

}  // namespace

RegResult register_(const MassProps& pa, const FaceFeatures& fo, const MassProps& pb, const FaceFeatures& ft) {
    Mat3 Ua = pa.axes;
    Mat3 Ub = pb.axes;
    const Vec3& ca = pa.centroid;
    const Vec3& cb = pb.centroid;
    const Vec3& wa = pa.moments;
    const bool g1 = close(wa[0], wa[1]), g2 = close(wa[1], wa[2]);
    static const int kSigns[8][3] = {{1, 1, 1},   {1, 1, -1},  {1, -1, 1},  {1, -1, -1},
                                     {-1, 1, 1},  {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}};
    std::vector<Mat3> cands;
    const bool roll = g1 != g2;
    if (!g1 && !g2) {
        for (const auto& s : kSigns) {
            const Mat3 R = Ub * Vec3(s[0], s[1], s[2]).asDiagonal() * Ua.transpose();
            if (R.determinant() > 0) cands.push_back(R);
        }
    } else if (g1 && g2) {
        // The cube rotations turn axes onto axes; where the inertia fixes no
        // axes, the solids' own face frames stand in for both sets.
        if (axes_free(pa.moments) || axes_free(pb.moments)) {
            const std::optional<Mat3> fa = face_frame(fo), fb = face_frame(ft);
            if (fa && fb) {
                Ua = *fa;
                Ub = *fb;
            }
        }
        std::array<int, 3> p = {0, 1, 2};
        do {
            for (const auto& s : kSigns) {
                Mat3 M = Mat3::Zero();
                for (int i = 0; i < 3; ++i) M(i, p[static_cast<size_t>(i)]) = s[i];
                const Mat3 R = Ub * M * Ua.transpose();
                if (R.determinant() > 0) cands.push_back(R);
            }
        } while (std::next_permutation(p.begin(), p.end()));
    } else {
        const int u = g1 ? 2 : 0;
        const Vec3 au = Ua.col(u);
        for (const double s : {1.0, -1.0}) {
            const Vec3 bu = s * Ub.col(u);
            const Vec3 v = au.cross(bu);
            const double c = au.dot(bu);
            Mat3 R0;
            if (v.norm() < 1e-9) {
                if (c > 0)
                    R0 = Mat3::Identity();
                else
                    R0 = _rot(std::abs(au.x()) < 0.9 ? au.cross(Vec3(1, 0, 0)) : au.cross(Vec3(0, 1, 0)), std::numbers::pi);
            } else {
                R0 = _rot(v, std::atan2(v.norm(), c));
            }
            for (int n = 0; n < 720; ++n) cands.push_back(rot_deg(bu, 0.5 * n) * R0);
        }
    }
    if (cands.empty())
        throw base::ValueError(QStringLiteral("registration found no candidate rotation (degenerate principal axes)"));

    // Every candidate's mismatch is independent of the others: the roll and
    // cube families are measured on a few threads, then ranked in their order.
    //
    // A candidate is only taken when it beats the one held by more than the
    // margin, and the held error is never more than the margin above the
    // least error before it. So a candidate whose error is at least the least
    // error of any earlier candidates is never taken: each thread ends a
    // candidate's sum once it reaches the least error of the earlier
    // candidates of its own share (the very first candidate is always summed
    // whole), and the ranking below skips those candidates. It takes the same
    // candidate as the ranking of every error summed whole.
    const double den_all = area_sum(fo);
    std::vector<double> errs(cands.size());
    // Each share a run of neighbouring candidates (the roll family turns by
    // 0.5° from one to the next).
    in_shares(cands.size() >= 256 ? 4 : 1, [&](size_t j, size_t parts) {
        double least = kRegInf;
        for (size_t k = j * cands.size() / parts; k < (j + 1) * cands.size() / parts; ++k) {
            errs[k] = mismatch(fo, ft, cands[k], cb - cands[k] * ca, nullptr, nullptr, least, den_all);
            if (errs[k] < least) least = errs[k];
        }
    });
    Mat3 R = cands.front();
    double e = errs.front();
    for (size_t k = 1; k < cands.size(); ++k) {
        if (errs[k] < e - 1e-12) {
            e = errs[k];
            R = cands[k];
        }
    }
    if (roll) {
        const int u = g1 ? 2 : 0;
        const Vec3 b = R * Ua.col(u);
        for (int n = 0; n <= 100; ++n) {
            const double dk = -0.5 + 0.01 * n;
            const Mat3 R2 = rot_deg(b, dk) * R;
            // A sum that reaches e − margin cannot be taken.
            const double e2 = mismatch(fo, ft, R2, cb - R2 * ca, nullptr, nullptr, e - 1e-12, den_all);
            if (e2 < e - 1e-12) {
                R = R2;
                e = e2;
            }
        }
    }
    Vec3 t = cb - R * ca;
    FeatureMatch fm = feature_error_detail(fo, ft, R, t);
    for (int pass = 0; pass < 3; ++pass) {
        const Vec3 t2 = _refine_t(fo, ft, R, t, fm.pp, fm.pc);
        FeatureMatch f2 = feature_error_detail(fo, ft, R, t2);
        if (!(f2.err <= fm.err + 1e-12)) break;
        t = t2;
        fm = std::move(f2);
    }
    // The turn itself from the matched faces: the candidates turn by 0.5°
    // (the roll family by 0.01° after), and the mismatch, measured at the
    // faces' centroids, does not tell a turn that small (a block 500 mm
    // square laid on itself half a degree off has no mismatch and corners
    // 2 mm apart). The normals of the matched planes and the axes of the
    // matched cylinders, by area, give it; the translation follows.
    for (int pass = 0; pass < 2; ++pass) {
        const std::optional<Mat3> R2 = _refine_R(fo, ft, R, fm.pp, fm.pc);
        if (!R2) break;
        Vec3 t2 = cb - *R2 * ca;
        FeatureMatch f2 = feature_error_detail(fo, ft, *R2, t2);
        const Vec3 t3 = _refine_t(fo, ft, *R2, t2, f2.pp, f2.pc);
        FeatureMatch f3 = feature_error_detail(fo, ft, *R2, t3);
        if (f3.err <= f2.err) {
            t2 = t3;
            f2 = std::move(f3);
        }
        if (!(f2.err <= fm.err + 1e-9)) break;
        R = *R2;
        t = t2;
        fm = std::move(f2);
    }
    RegResult r;
    r.F.setIdentity();
    r.F.block<3, 3>(0, 0) = R;
    r.F.block<3, 1>(0, 3) = t;
    r.err = fm.err;
    r.n_planes = static_cast<int>(fo.PN.rows());
    r.n_cyl = static_cast<int>(fo.CA.rows());
    r.n_cand = static_cast<int>(cands.size());
    r.vol_ours = pa.volume;
    r.vol_theirs = pb.volume;
    r.matched_planes = static_cast<int>(fm.pp.size());
    r.matched_cyl = static_cast<int>(fm.pc.size());
    return r;
}

// --- signatures and extent ---------------------------------------------------------------

double principal_extent(const TopoDS_Shape& shape) {
    Mat3 rows = _props(shape).axes.transpose();
    // A left-handed set of axes would make the map a mirror; the widths
    // along the axes are the same with the last one turned over.
    if (rows.determinant() < 0) rows.row(2) *= -1.0;
    const TopoDS_Shape moved = step2nc1::rigid(shape, rows, Vec3::Zero());
    const Box b = step2nc1::tight_bbox(moved);
    return (b.hi - b.lo).maxCoeff();
}

Signature signature(const TopoDS_Shape& shape) {
    GProp_GProps g;
    BRepGProp::VolumeProperties(shape, g);
    const gp_Pnt c = g.CentreOfMass();
    const gp_Mat I = g.MatrixOfInertia();
    return {g.Mass(),       c.X(),          c.Y(),          c.Z(),          I.Value(1, 1),
            I.Value(2, 2), I.Value(3, 3), I.Value(1, 2), I.Value(1, 3), I.Value(2, 3)};
}

bool same_signature(const Signature& a, const Signature& b, double tol) {
    if (!(std::abs(a[0] - b[0]) <= 0.001 * std::max(std::abs(a[0]), 1e-9))) return false;
    const double dc = std::sqrt((a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]) +
                                (a[3] - b[3]) * (a[3] - b[3]));
    if (!(dc <= 0.05 + 1e-7 * std::max({std::abs(a[1]), std::abs(a[2]), std::abs(a[3])}))) return false;
    const double scale = std::max({std::abs(a[4]), std::abs(a[5]), std::abs(a[6]), std::abs(b[4]), std::abs(b[5]),
                                   std::abs(b[6]), 1e-9});
    for (size_t k = 4; k < 10; ++k)
        if (!(std::abs(a[k] - b[k]) <= tol * scale)) return false;  // NaN fails too
    return true;
}

std::array<double, 3> inertia_box(const Signature& s) {
    const double v = s[0];
    const double nan = std::numeric_limits<double>::quiet_NaN();
    if (!(v > 0) || !std::isfinite(v)) return {nan, nan, nan};
    // The kernel's matrix of inertia about the centroid: the moments on the
    // diagonal, the products of inertia (−∫xy …) beside it.
    Mat3 I;
    I << s[4], s[7], s[8], s[7], s[5], s[9], s[8], s[9], s[6];
    if (!I.allFinite()) return {nan, nan, nan};
    const Eigen::SelfAdjointEigenSolver<Mat3> es(I, Eigen::EigenvaluesOnly);
    const Vec3 m = es.eigenvalues();  // ascending
    // About principal axis k the moment is ∫ of the other two squares, so
    // ∫x_k² = (the sum of the other two moments − its own) / 2.
    std::array<double, 3> out{};
    for (int k = 0; k < 3; ++k) {
        const double second = (m.sum() - 2.0 * m[k]) / 2.0;
        out[static_cast<size_t>(k)] = std::sqrt(12.0 * std::max(second, 0.0) / v);
    }
    return out;  // the smallest moment's axis is the longest
}

// --- pockets -------------------------------------------------------------------------------

namespace {

// A floor that is one whole disc: the bottom of a round blind hole, which
// an NC1 hole row holds with its depth (the hole readers write it so), no
// pocket to fill.
bool round_floor(const TopoDS_Face& f, double area) {
    std::optional<gp_Circ> first;
    for (TopExp_Explorer ex(f, TopAbs_EDGE); ex.More(); ex.Next()) {
        const BRepAdaptor_Curve c(TopoDS::Edge(ex.Current()));
        if (c.GetType() != GeomAbs_Circle) return false;
        const gp_Circ ci = c.Circle();
        if (!first) first = ci;
        else if (std::abs(ci.Radius() - first->Radius()) > 1e-6 || ci.Location().Distance(first->Location()) > 1e-6)
            return false;
    }
    if (!first) return false;
    const double disc = std::numbers::pi * first->Radius() * first->Radius();
    return std::abs(area - disc) <= 1e-3 * disc;
}

}  // namespace

PocketFill fill_plate_pockets(const TopoDS_Shape& sol, double min_area) {
    PocketFill none{sol, {}};
    const step2nc1::Census census = step2nc1::face_census(sol);
    std::vector<const step2nc1::FaceRec*> planes;
    for (const step2nc1::FaceRec& r : census)
        if (r.type == step2nc1::Surf::Plane && r.n) planes.push_back(&r);
    if (planes.size() < 6) return none;
    std::stable_sort(planes.begin(), planes.end(),
                     [](const step2nc1::FaceRec* a, const step2nc1::FaceRec* b) { return a->A > b->A; });
    const step2nc1::FaceRec& a = *planes.front();
    const Vec3 n = *a.n;
    const step2nc1::FaceRec* bcap = nullptr;
    for (const step2nc1::FaceRec* f : planes)
        if (f->n->dot(n) < -0.9999 && f->A > 0.2 * a.A) {
            bcap = f;
            break;
        }
    if (!bcap) return none;
    const double da = n.dot(a.c), db = n.dot(bcap->c), t = da - db;
    if (!(t >= 0.3)) return none;
    const Box box = step2nc1::tight_bbox(sol);
    std::array<double, 3> d = {box.hi.x() - box.lo.x(), box.hi.y() - box.lo.y(), box.hi.z() - box.lo.z()};
    std::sort(d.begin(), d.end());
    if (!(d[0] / std::max(d[1], 1e-9) <= 0.3)) return none;
    // A flat plate in its own frame too: an I or H member lying oblique in
    // its local frame has a flat axis-aligned box, and its flanges look like
    // two caps with the chambers of the web as pockets between them. In the
    // solid's principal frame the member is as deep as it is wide; a plate
    // is thin there, and nothing of it lies beyond its caps.
    {
        Mat3 rows = _props(sol).axes.transpose();
        if (rows.determinant() < 0) rows.row(2) *= -1.0;
        const Box pb = step2nc1::tight_bbox(step2nc1::rigid(sol, rows, Vec3::Zero()));
        std::array<double, 3> e = {pb.hi.x() - pb.lo.x(), pb.hi.y() - pb.lo.y(), pb.hi.z() - pb.lo.z()};
        std::sort(e.begin(), e.end());
        if (!(e[0] / std::max(e[1], 1e-9) <= 0.3)) return none;
        double lo = 1e300, hi = -1e300;
        for (const step2nc1::FaceRec& r : census)
            for (TopExp_Explorer ex(r.face, TopAbs_VERTEX); ex.More(); ex.Next()) {
                const gp_Pnt q = BRep_Tool::Pnt(TopoDS::Vertex(ex.Current()));
                const double h = n.dot(Vec3(q.X(), q.Y(), q.Z()));
                lo = std::min(lo, h), hi = std::max(hi, h);
            }
        if (!(hi - lo <= t + 0.05)) return none;
    }
    std::vector<TopoDS_Shape> tools;
    std::vector<std::pair<double, double>> fills;
    for (const step2nc1::FaceRec* f : planes) {
        if (f->idx == a.idx || f->idx == bcap->idx || f->A < min_area) continue;
        const Vec3 m = *f->n;
        const double dots = m.dot(n);
        if (std::abs(dots) < 0.9999) continue;
        const double pos = n.dot(f->c);
        if (!(pos > db + 0.15 && pos < da - 0.15)) continue;
        if (round_floor(f->face, f->A)) continue;
        const double depth = dots > 0 ? da - pos : pos - db;
        const Vec3 sweep = m * depth;
        tools.push_back(BRepPrimAPI_MakePrism(f->face, gp_Vec(sweep.x(), sweep.y(), sweep.z())).Shape());
        fills.emplace_back(f->A, depth);
    }
    if (tools.empty()) return none;
    TopoDS_Shape running = sol;
    for (const TopoDS_Shape& tool : tools) {
        BRepAlgoAPI_Fuse op;
        TopTools_ListOfShape args, tl;
        args.Append(running);
        tl.Append(tool);
        op.SetArguments(args);
        op.SetTools(tl);
        op.SetFuzzyValue(1e-4);
        op.Build();
        if (!op.IsDone()) return none;
        const auto s = nc1::solid::solids_of(op.Shape());
        if (s.size() != 1) return none;
        running = s.front();
    }
    Notes scratch;
    return {_unify(running, scratch), fills};
}

}  // namespace ifc2nc1::geom
