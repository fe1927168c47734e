// Mass properties, face features and their mismatch, the rigid registration
// of one solid onto another, signatures and the principal extent, and the
// filling of blind pockets of flat plates.

#include <algorithm>
#include <future>
#include <cmath>
#include <limits>
#include <numeric>

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <TopTools_ListOfShape.hxx>
#include <gp_Mat.hxx>

#include <Eigen/SVD>

#include "ifc2nc1/ifc2nc1_geom.hpp"

namespace ifc2nc1 {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

Mat3 rot_deg(const Vec3& a, double deg) { return _rot(a, deg * M_PI / 180.0); }

}  // namespace

// --- measures ----------------------------------------------------------------------------

MassProps _props(const TopoDS_Shape& shape) {
    GProp_GProps g;
    BRepGProp::VolumeProperties(shape, g);
    MassProps m;
    m.volume = g.Mass();
    m.centroid = step2nc1::vec(g.CentreOfMass());
    const GProp_PrincipalProps pp = g.PrincipalProperties();
    double I[3];
    pp.Moments(I[0], I[1], I[2]);
    const gp_Vec ax[3] = {pp.FirstAxisOfInertia(), pp.SecondAxisOfInertia(), pp.ThirdAxisOfInertia()};
    std::array<int, 3> order = {0, 1, 2};
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return I[a] < I[b]; });
    for (int k = 0; k < 3; ++k) {
        m.moments[k] = I[order[static_cast<size_t>(k)]];
        m.axes.col(k) = step2nc1::vec(ax[order[static_cast<size_t>(k)]]);
    }
    return m;
}

Mat3 _rot(const Vec3& axis, double ang) {
    const Vec3 a = axis / axis.norm();
    Mat3 K;
    K << 0, -a.z(), a.y(), a.z(), 0, -a.x(), -a.y(), a.x(), 0;
    return Mat3::Identity() + std::sin(ang) * K + (1 - std::cos(ang)) * K * K;
}

FaceFeatures features(const TopoDS_Shape& shape) {
    const step2nc1::Census census = step2nc1::face_census(shape);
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

// The mismatch, with the pairs when `detail` is given.
double mismatch(const FaceFeatures& fo, const FaceFeatures& ft, const Mat3& R, const Vec3& t, Pairs* pp,
                Pairs* pc) {
    double num = 0.0, den = 0.0;
    const Eigen::Index k = fo.PN.rows(), kt = ft.PN.rows();
    for (Eigen::Index i = 0; i < k; ++i) {
        const Vec3 n = R * fo.PN.row(i).transpose();
        const double d = n.dot(R * fo.PC.row(i).transpose() + t);
        double best = kInf;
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
    }
    const Eigen::Index m = fo.CA.rows(), mt = ft.CA.rows();
    for (Eigen::Index i = 0; i < m; ++i) {
        const Vec3 a = R * fo.CA.row(i).transpose();
        const Vec3 q = R * fo.CQ.row(i).transpose() + t;
        const double r = fo.CR[i];
        double best = kInf;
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
    }
    return den > 0 ? num / den : kInf;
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

RegResult register_(const MassProps& pa, const FaceFeatures& fo, const MassProps& pb, const FaceFeatures& ft) {
    const Mat3& Ua = pa.axes;
    const Mat3& Ub = pb.axes;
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
                    R0 = _rot(std::abs(au.x()) < 0.9 ? au.cross(Vec3(1, 0, 0)) : au.cross(Vec3(0, 1, 0)), M_PI);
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
    std::vector<double> errs(cands.size());
    const auto measure = [&](size_t lo, size_t hi) {
        for (size_t k = lo; k < hi; ++k) errs[k] = feature_error(fo, ft, cands[k], cb - cands[k] * ca);
    };
    const size_t parts = cands.size() >= 256 ? 4 : 1;
    std::vector<std::future<void>> running;
    for (size_t j = 1; j < parts; ++j)
        running.push_back(std::async(std::launch::async, measure, j * cands.size() / parts,
                                     (j + 1) * cands.size() / parts));
    measure(0, cands.size() / parts);
    for (std::future<void>& f : running) f.get();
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
            const double e2 = feature_error(fo, ft, R2, cb - R2 * ca);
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

// --- pockets -------------------------------------------------------------------------------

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
    std::vector<TopoDS_Shape> tools;
    std::vector<std::pair<double, double>> fills;
    for (const step2nc1::FaceRec* f : planes) {
        if (f->idx == a.idx || f->idx == bcap->idx || f->A < min_area) continue;
        const Vec3 m = *f->n;
        const double dots = m.dot(n);
        if (std::abs(dots) < 0.9999) continue;
        const double pos = n.dot(f->c);
        if (!(pos > db + 0.15 && pos < da - 0.15)) continue;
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
        const auto s = nc1_solid::solids_of(op.Shape());
        if (s.size() != 1) return none;
        running = s.front();
    }
    Notes scratch;
    return {_unify(running, scratch), fills};
}

}  // namespace ifc2nc1
