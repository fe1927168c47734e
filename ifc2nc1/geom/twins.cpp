// The holes of a solid as its faces show them, the bolt holes its fastener
// shanks make, and whether two solids hold the same holes one by one once
// one is laid onto the other; the half-turn symmetries of a solid.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Wire.hxx>

#include "ifc2nc1/geom/geom.hpp"
#include "ifc2nc1/geom/geom_detail.hpp"

namespace ifc2nc1::geom {

using namespace ifc2nc1::model;

std::vector<HoleRim> hole_rims(const TopoDS_Shape& solid) {
    std::vector<HoleRim> out;
    for (const TopoDS_Face& f : step2nc1::faces_of(solid)) {
        int wires = 0;
        for (TopExp_Explorer w(f, TopAbs_WIRE); w.More() && wires < 2; w.Next()) ++wires;
        if (wires < 2) continue;  // no inner wire: no hole on this face
        const TopoDS_Wire outer = BRepTools::OuterWire(f);
        for (TopExp_Explorer w(f, TopAbs_WIRE); w.More(); w.Next()) {
            const TopoDS_Wire wire = TopoDS::Wire(w.Current());
            if (wire.IsSame(outer)) continue;
            GProp_GProps g;
            BRepGProp::LinearProperties(wire, g);
            if (!(g.Mass() > 0)) continue;
            HoleRim r;
            r.c = step2nc1::vec(g.CentreOfMass());
            r.length = g.Mass();
            r.wire = wire;
            TopTools_IndexedMapOfShape vs;
            TopExp::MapShapes(wire, TopAbs_VERTEX, vs);
            for (int k = 1; k <= vs.Extent(); ++k)
                r.corners.push_back(step2nc1::vec(BRep_Tool::Pnt(TopoDS::Vertex(vs(k)))));
            r.round = true;
            for (TopExp_Explorer e(wire, TopAbs_EDGE); e.More() && r.round; e.Next())
                r.round = BRepAdaptor_Curve(TopoDS::Edge(e.Current())).GetType() == GeomAbs_Circle;
            out.push_back(std::move(r));
        }
    }
    return out;
}

namespace {

Vec3 moved(const Mat4& T, const Vec3& p) { return T.block<3, 3>(0, 0) * p + T.block<3, 1>(0, 3); }

// Of `theirs` without a twin among `ours`: the first (its position, -1 for
// none) and how many.
struct Alone {
    long first = -1;
    int count = 0;
    void add(size_t k) {
        if (first < 0) first = static_cast<long>(k);
        ++count;
    }
};

// The distance of p from a wire: of a straight edge from its segment, of
// any other from the kernel's measure.
double from_wire(const Vec3& p, const TopoDS_Wire& w) {
    double best = std::numeric_limits<double>::infinity();
    const gp_Pnt q(p.x(), p.y(), p.z());
    for (TopExp_Explorer e(w, TopAbs_EDGE); e.More(); e.Next()) {
        const TopoDS_Edge edge = TopoDS::Edge(e.Current());
        const BRepAdaptor_Curve c(edge);
        if (c.GetType() == GeomAbs_Line) {
            const gp_Pnt a = c.Value(c.FirstParameter()), b = c.Value(c.LastParameter());
            const gp_Vec ab(a, b), aq(a, q);
            const double L2 = ab.SquareMagnitude();
            const double t = L2 > 0 ? std::clamp(aq.Dot(ab) / L2, 0.0, 1.0) : 0.0;
            best = std::min(best, q.Distance(a.Translated(ab * t)));
        } else {
            BRepExtrema_DistShapeShape d(BRepBuilderAPI_MakeVertex(q).Vertex(), edge);
            if (d.IsDone()) best = std::min(best, d.Value());
        }
    }
    return best;
}

// Whether every corner of `a` (moved by a_to_b) lies within tol of b's wire.
bool corners_on(const HoleRim& a, const Mat4& a_to_b, const HoleRim& b, double tol) {
    return std::all_of(a.corners.begin(), a.corners.end(),
                       [&](const Vec3& p) { return from_wire(moved(a_to_b, p), b.wire) <= tol; });
}

// The rims of `theirs` (in their frame) in `ours`'s frame by `to_ours`,
// looked for among `ours` sorted by x.
Alone rims_alone(const std::vector<HoleRim>& ours, const std::vector<HoleRim>& theirs, const Mat4& to_ours,
                 double tol) {
    Alone out;
    const Mat4 to_theirs = to_ours.inverse();
    std::vector<size_t> by_x(ours.size());
    for (size_t k = 0; k < by_x.size(); ++k) by_x[k] = k;
    std::sort(by_x.begin(), by_x.end(), [&](size_t a, size_t b) { return ours[a].c.x() < ours[b].c.x(); });
    for (size_t k = 0; k < theirs.size(); ++k) {
        const Vec3 c = moved(to_ours, theirs[k].c);
        auto it = std::lower_bound(by_x.begin(), by_x.end(), c.x() - tol,
                                   [&](size_t a, double x) { return ours[a].c.x() < x; });
        bool twin = false;
        for (; it != by_x.end() && ours[*it].c.x() <= c.x() + tol && !twin; ++it)
            twin = (ours[*it].c - c).norm() <= tol && std::abs(ours[*it].length - theirs[k].length) <= RIM_LENGTH_TOL &&
                   corners_on(theirs[k], to_ours, ours[*it], tol) && corners_on(ours[*it], to_theirs, theirs[k], tol);
        if (!twin) out.add(k);
    }
    return out;
}

bool same_bolt_hole(const BoltHit& a, const BoltHit& b, double tol) {
    const Vec3 u = (a.q1 - a.q0).normalized(), w = (b.q1 - b.q0).normalized();
    if (!(std::abs(u.dot(w)) > 0.9999) || !(std::abs(a.d - b.d) < 0.05)) return false;
    if (!(std::abs(a.slot_x - b.slot_x) < 0.05) || !(std::abs(a.slot_y - b.slot_y) < 0.05)) return false;
    if (a.xa && b.xa && !(std::abs(a.xa->dot(*b.xa)) > 0.999)) return false;
    const Vec3 e = b.q0 - a.q0;
    return (e - e.dot(u) * u).norm() <= tol;
}

Alone bolts_alone(const std::vector<BoltHit>& ours, const std::vector<BoltHit>& theirs, const Mat4& to_ours,
                  double tol) {
    Alone out;
    const std::vector<BoltHit> mapped = transform_hits(theirs, to_ours);
    for (size_t k = 0; k < mapped.size(); ++k) {
        bool twin = false;
        for (size_t j = 0; j < ours.size() && !twin; ++j) twin = same_bolt_hole(ours[j], mapped[k], tol);
        if (!twin) out.add(k);
    }
    return out;
}

}  // namespace

HoleMismatch hole_mismatch(const InstanceHoles& a, const InstanceHoles& b, const Mat4& b_to_a, double tol) {
    HoleMismatch m;
    const Mat4 a_to_b = b_to_a.inverse();
    const Alone rb = rims_alone(a.rims, b.rims, b_to_a, tol), ra = rims_alone(b.rims, a.rims, a_to_b, tol);
    Alone bb, ba;
    if (a.bolts && b.bolts) {
        bb = bolts_alone(a.bolts->hits, b.bolts->hits, b_to_a, tol);
        ba = bolts_alone(b.bolts->hits, a.bolts->hits, a_to_b, tol);
    }
    m.count = rb.count + ra.count + bb.count + ba.count;
    if (rb.first >= 0 || ra.first >= 0) {
        const bool mine_b = rb.first >= 0;
        const HoleRim& r = mine_b ? b.rims[static_cast<size_t>(rb.first)] : a.rims[static_cast<size_t>(ra.first)];
        m.kind = HoleMismatch::Kind::Rim;
        m.in_b = mine_b;
        m.at = mine_b ? moved(b_to_a, r.c) : r.c;
        m.d = r.length / std::numbers::pi;
        if (!r.round && !r.corners.empty()) {
            Vec3 lo = Vec3::Constant(std::numeric_limits<double>::infinity()), hi = -lo;
            for (const Vec3& p : r.corners) {
                const Vec3 q = mine_b ? moved(b_to_a, p) : p;
                lo = lo.cwiseMin(q);
                hi = hi.cwiseMax(q);
            }
            std::array<double, 3> ext{hi.x() - lo.x(), hi.y() - lo.y(), hi.z() - lo.z()};
            std::sort(ext.begin(), ext.end(), std::greater<>());
            m.size = std::array<double, 2>{ext[0], ext[1]};
            m.corners = static_cast<int>(r.corners.size());
        }
    } else if (bb.first >= 0 || ba.first >= 0) {
        const bool mine_b = bb.first >= 0;
        const BoltHit h = mine_b ? transform_hits({b.bolts->hits[static_cast<size_t>(bb.first)]}, b_to_a).front()
                                 : a.bolts->hits[static_cast<size_t>(ba.first)];
        m.kind = HoleMismatch::Kind::Bolt;
        m.in_b = mine_b;
        m.at = (h.q0 + h.q1) / 2;
        m.d = h.d;
        m.bolt = h.bolt;
    }
    return m;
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
            if (!(std::abs(u.dot(w)) > 0.9999) || !(std::abs(h.d - c.d) < 0.05)) continue;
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
