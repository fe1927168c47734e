// The bolt holes of an instance as the comparison of shapes pairs them,
// whether one instance's solid is another's part (the one comparison of
// shapes over the poses it may lie in), the overlap of a twin's shank, and
// the half-turn symmetries of a solid.

#include <algorithm>
#include <cmath>
#include <functional>

#include "ifc2nc1/geom/geom.hpp"
#include "ifc2nc1/geom/geom_detail.hpp"

namespace ifc2nc1::geom {

using namespace ifc2nc1::model;

namespace {

Vec3 moved(const Mat4& T, const Vec3& p) { return T.block<3, 3>(0, 0) * p + T.block<3, 1>(0, 3); }

}  // namespace

std::vector<step2nc1::same::Hole> drilled_holes(const TopoDS_Shape& solid, const std::vector<BoltHit>& hits) {
    std::vector<step2nc1::same::Hole> out;
    out.reserve(hits.size());
    for (const BoltHit& h : hits) {
        step2nc1::same::Hole d;
        const auto in = step2nc1::same::through_material(solid, h.q0, h.q1);
        d.p0 = in ? in->first : h.q0;
        d.p1 = in ? in->second : h.q1;
        d.d = h.d;
        d.name = h.bolt.isEmpty() ? QString() : QStringLiteral("bolt %1").arg(h.bolt);
        // A slot as the faces of a solid show one: its length along its
        // direction.
        d.slot_x = slot_length(h);
        if (h.xa) d.along = *h.xa;
        out.push_back(std::move(d));
    }
    return out;
}

SameShape same_shape(step2nc1::same::Measured& a, step2nc1::same::Measured& b, const SameShapeArgs& args,
                     std::optional<std::vector<Mat4>>* symmetries_of_a, const RegisterFn& reg) {
    namespace same = step2nc1::same;
    SameShape out;
    const same::Tolerance as_modelled{args.fit, args.length};
    if (args.as_modelled) {
        const same::Finding f = same::compare(a, b, Mat4::Identity(), as_modelled, true);
        if (f.same()) {
            out.same = true;
            out.finding = f;
            return out;
        }
    }
    const RegResult r = reg ? reg(a.shape(), b.shape()) : register_(a.shape(), b.shape());
    out.reg_err = r.err;
    out.registered = true;
    out.M = r.F;
    const same::Measured::Frame& fa = a.frame();
    const double widest = *std::max_element(fa.extent.begin(), fa.extent.end());
    same::Tolerance laid;
    laid.fit = args.fit + args.rel * widest;
    laid.length = args.length;
    // The registration's pose made exact on the corners both share: holes
    // and end planes are held to the NC1's precision.
    const double reach = std::max(1.0, 3.0 * laid.fit);
    const auto refined = [&](const Mat4& p) { return args.refine ? same::refine_pose(a, b, p, reach) : p; };
    // x_b = F·x_a: the comparison takes x_a = F⁻¹·x_b.
    const Mat4 pose = refined(r.F.inverse());
    out.M = pose.inverse();
    same::Finding f = same::compare(a, b, pose, laid, true);
    if (f.same()) {
        out.same = true;
        out.finding = f;
        return out;
    }
    std::optional<std::vector<Mat4>> own;
    std::optional<std::vector<Mat4>>& sym = symmetries_of_a ? *symmetries_of_a : own;
    if (!sym) sym = half_turn_symmetries(a.shape());
    // x_a = (F·S)⁻¹·x_b for each symmetry S (the identity first); where
    // none holds, the pose that tells them apart least says what differs.
    std::vector<Mat4> poses;
    for (const Mat4& S : *sym) poses.push_back(refined((r.F * S).inverse()));
    const same::PoseFinding pf = same::compare(a, b, poses, laid);
    out.same = pf.finding.same();
    out.finding = pf.finding;
    out.M = poses[pf.pose].inverse();
    return out;
}

KnownOverlap twin_overlap(const std::vector<BoltHit>& ours, const Mat4& to_ours, double tol) {
    return [ours, to_ours, tol](const Vec3& p0, const Vec3& p1, double r) -> std::optional<double> {
        BoltHit c;
        c.d = 2 * r;
        c.q0 = moved(to_ours, p0);
        c.q1 = moved(to_ours, p1);
        const Vec3 u = (c.q1 - c.q0).normalized();
        const double lo = std::min(0.0, (c.q1 - c.q0).dot(u)), hi = std::max(0.0, (c.q1 - c.q0).dot(u));
        for (const BoltHit& h : ours) {
            const Vec3 w = (h.q1 - h.q0).normalized();
            if (!(std::abs(u.dot(w)) > 0.9999) || !step2nc1::same::same_figure(h.d, c.d)) continue;
            const Vec3 e = h.q0 - c.q0;
            if (!((e - e.dot(u) * u).norm() <= tol)) continue;
            // The shank reaches over the whole of the twin's: it holds at
            // least the material the twin's held.
            const double a = (h.q0 - c.q0).dot(u), b = (h.q1 - c.q0).dot(u);
            if (std::min(a, b) >= lo - tol && std::max(a, b) <= hi + tol) return h.vol;
        }
        return std::nullopt;
    };
}

std::vector<Mat4> half_turn_symmetries(const TopoDS_Shape& s) {
    std::vector<Mat4> out{Mat4::Identity()};
    const MassProps p = _props(s);
    const FaceFeatures f = features(s);
    for (int k = 0; k < 3; ++k) {
        Vec3 d(-1, -1, -1);
        d[k] = 1;
        const Mat3 R = p.axes * d.asDiagonal() * p.axes.transpose();
        const Vec3 t = p.centroid - R * p.centroid;
        if (!(feature_error(f, f, R, t) <= 0.3)) continue;
        Mat4 S = Mat4::Identity();
        S.block<3, 3>(0, 0) = R;
        S.block<3, 1>(0, 3) = t;
        out.push_back(S);
    }
    return out;
}

}  // namespace ifc2nc1::geom
