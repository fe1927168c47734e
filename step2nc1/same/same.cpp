// The one comparison of two solids: holes, end faces, lengths and the
// largest distance between their boundaries.

#include "step2nc1/same/same.hpp"
#include "step2nc1/same/same_detail.hpp"

#include <algorithm>
#include <tuple>
#include <cmath>
#include <limits>
#include <map>
#include <numbers>
#include <optional>

#include <Eigen/SVD>

#include <BRepAdaptor_Surface.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepGProp_Face.hxx>
#include <BRepIntCurveSurface_Inter.hxx>
#include <BRepTools.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <GProp_PrincipalProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Lin.hxx>
#include <gp_Trsf.hxx>

#include "base/py/pynum.hpp"
#include "nc1/solid/solid.hpp"
#include "step2nc1/geom.hpp"

namespace step2nc1::same {

namespace py = base::py;

namespace {

constexpr double kDeg = 180.0 / std::numbers::pi;

Vec3 moved(const Mat4& T, const Vec3& p) { return T.block<3, 3>(0, 0) * p + T.block<3, 1>(0, 3); }

Mat4 inverse_rigid(const Mat4& T) {
    Mat4 out = Mat4::Identity();
    const Mat3 Rt = T.block<3, 3>(0, 0).transpose();
    out.block<3, 3>(0, 0) = Rt;
    out.block<3, 1>(0, 3) = -Rt * T.block<3, 1>(0, 3);
    return out;
}

// The shape seen in a frame whose axes are the columns of A (proper) about
// the point c: its points p at Aᵀ(p − c). No copy of its geometry.
TopoDS_Shape seen_along(const TopoDS_Shape& s, const Mat3& A, const Vec3& c) {
    const Mat3 Rt = A.transpose();
    const Vec3 t = -Rt * c;
    gp_Trsf tr;
    tr.SetValues(Rt(0, 0), Rt(0, 1), Rt(0, 2), t[0], Rt(1, 0), Rt(1, 1), Rt(1, 2), t[1], Rt(2, 0), Rt(2, 1), Rt(2, 2),
                 t[2]);
    return s.Moved(TopLoc_Location(tr));
}

// A proper frame whose first axis is u.
Mat3 frame_of(const Vec3& u) {
    const Vec3 a = u.normalized();
    const Vec3 ref = std::abs(a.x()) < 0.9 ? Vec3::UnitX() : Vec3::UnitY();
    const Vec3 b = a.cross(ref).normalized();
    Mat3 A;
    A.col(0) = a;
    A.col(1) = b;
    A.col(2) = a.cross(b);
    return A;
}

// The axis sense made unique: its largest component positive.
Vec3 canonical(const Vec3& d) {
    Eigen::Index k = 0;
    d.cwiseAbs().maxCoeff(&k);
    return d[k] < 0 ? Vec3(-d) : d;
}

}  // namespace

// ---------------------------------------------------------------------------
// Holes

namespace {

// One concave cylinder face: its axis (canonical sense), the foot of the
// axis nearest the origin, its radius, the arc it turns over (start angle
// about the axis in the frame of `ref`, and span), its extent along the axis.
struct HoleFace {
    Vec3 axis, foot;
    double R = 0.0, a0 = 0.0, span = 0.0, t0 = 0.0, t1 = 0.0;
    Vec3 mid = Vec3::Zero();  // from the axis to the face's middle, unit
};

// The total angle the arcs [a0, a0 + span] cover together (at most 2π).
double covered(std::vector<std::pair<double, double>> arcs) {
    const double turn = 2 * std::numbers::pi;
    std::vector<std::pair<double, double>> pieces;
    for (const auto& [a0, span] : arcs) {
        if (span >= turn) return turn;
        const double lo = py::floor_mod(a0, turn), hi = lo + span;
        if (hi <= turn) {
            pieces.emplace_back(lo, hi);
        } else {
            pieces.emplace_back(lo, turn);
            pieces.emplace_back(0.0, hi - turn);
        }
    }
    std::sort(pieces.begin(), pieces.end());
    double total = 0.0, end = -1.0;
    for (const auto& [lo, hi] : pieces) {
        if (lo > end) {
            total += hi - lo;
            end = hi;
        } else if (hi > end) {
            total += hi - end;
            end = hi;
        }
    }
    return std::min(total, turn);
}

}  // namespace

std::vector<Hole> holes_of(const TopoDS_Shape& solid) {
    std::vector<HoleFace> faces;
    nc1::solid::kernel_guard([&] {
        for (const TopoDS_Face& f : faces_of(solid)) {
            const BRepAdaptor_Surface ad(f, false);
            if (ad.GetType() != GeomAbs_Cylinder) continue;
            const gp_Cylinder cy = ad.Cylinder();
            const double R = cy.Radius();
            if (!(R > 0 && R <= 200.0)) continue;
            double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
            BRepTools::UVBounds(f, u0, u1, v0, v1);
            if (!(u1 > u0 && v1 > v0)) continue;
            const gp_Ax3& pos = cy.Position();
            const Vec3 L = vec(pos.Location()), D = vec(pos.Direction());
            // Concave: the face's outward normal points to the axis.
            BRepGProp_Face gf(f);
            gp_Pnt P;
            gp_Vec n;
            gf.Normal(0.5 * (u0 + u1), 0.5 * (v0 + v1), P, n);
            const Vec3 p = vec(P);
            if (!((L + D * (p - L).dot(D) - p).dot(vec(n)) > 0)) continue;
            HoleFace h;
            h.axis = canonical(D);
            h.foot = L - h.axis * L.dot(h.axis);
            h.R = R;
            // The arc in a frame of the canonical axis: the surface's own
            // angle runs about D, the other way where D is the axis turned.
            const Mat3 F = frame_of(h.axis);
            const Vec3 X = vec(pos.XDirection());
            const double x0 = std::atan2(X.dot(F.col(2)), X.dot(F.col(1)));
            const double sense = D.dot(h.axis) > 0 ? 1.0 : -1.0;
            h.span = std::min(u1 - u0, 2 * std::numbers::pi);
            h.a0 = sense > 0 ? x0 + u0 : x0 - u1;
            const double ta = (L + v0 * D - h.foot).dot(h.axis), tb = (L + v1 * D - h.foot).dot(h.axis);
            h.t0 = std::min(ta, tb);
            h.t1 = std::max(ta, tb);
            const Vec3 r = p - L - D * (p - L).dot(D);
            if (r.norm() > 0) h.mid = r.normalized();
            faces.push_back(h);
        }
        return 0;
    });
    // Faces of one axis line and radius whose extents along it overlap are
    // one hole where their arcs go round it together, one end of a slot
    // where they go half round it.
    std::vector<bool> used(faces.size(), false);
    std::vector<Hole> out;
    struct SlotEnd {
        HoleFace face;
        double t0 = 0.0, t1 = 0.0;
        Vec3 opens = Vec3::Zero();  // from the axis to the arc's middle
    };
    std::vector<SlotEnd> ends;
    for (size_t i = 0; i < faces.size(); ++i) {
        if (used[i]) continue;
        used[i] = true;
        std::vector<size_t> group{i};
        double t0 = faces[i].t0, t1 = faces[i].t1;
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t j = 0; j < faces.size(); ++j) {
                if (used[j]) continue;
                const HoleFace& h = faces[i];
                const HoleFace& g = faces[j];
                if (!(std::abs(h.R - g.R) <= 1e-3) || !(h.axis.dot(g.axis) > 1 - 1e-9)) continue;
                const Vec3 e = g.foot - h.foot;
                if (!((e - e.dot(h.axis) * h.axis).norm() <= 1e-3)) continue;
                if (g.t0 > t1 + 1e-3 || g.t1 < t0 - 1e-3) continue;
                used[j] = true;
                group.push_back(j);
                t0 = std::min(t0, g.t0);
                t1 = std::max(t1, g.t1);
                grew = true;
            }
        }
        std::vector<std::pair<double, double>> arcs;
        for (size_t k : group) arcs.emplace_back(faces[k].a0, faces[k].span);
        const double round = covered(arcs);
        const HoleFace& h = faces[i];
        if (round >= 340.0 / kDeg) {
            out.push_back({h.foot + t0 * h.axis, h.foot + t1 * h.axis, 2 * h.R, {}, false});
        } else if (round >= 150.0 / kDeg && round <= 210.0 / kDeg) {
            // Half round: an end of a slot, bulging the way from its axis
            // to the middle of its faces.
            Vec3 mid = Vec3::Zero();
            for (size_t k : group) mid += faces[k].span * faces[k].mid;
            mid -= mid.dot(h.axis) * h.axis;
            if (mid.norm() > 0) ends.push_back({h, t0, t1, mid.normalized()});
        }
    }
    // Two half rounds of one radius on parallel axes, each bulging away from
    // the other, their extents along the axis overlapping: a slot, its axis
    // between theirs.
    std::vector<bool> paired(ends.size(), false);
    for (size_t i = 0; i < ends.size(); ++i)
        for (size_t j = i + 1; j < ends.size() && !paired[i]; ++j) {
            if (paired[j]) continue;
            const SlotEnd& p = ends[i];
            const SlotEnd& q = ends[j];
            if (!(std::abs(p.face.R - q.face.R) <= 1e-3) || !(p.face.axis.dot(q.face.axis) > 1 - 1e-9)) continue;
            if (q.t0 > p.t1 + 1e-3 || q.t1 < p.t0 - 1e-3) continue;
            const Vec3 e = p.face.foot - q.face.foot;
            const Vec3 across = e - e.dot(p.face.axis) * p.face.axis;
            const double sx = across.norm();
            if (!(sx > 1e-3)) continue;
            const Vec3 along = across / sx;
            if (!(p.opens.dot(along) > 0.9) || !(q.opens.dot(along) < -0.9)) continue;
            paired[i] = paired[j] = true;
            const Vec3 foot = 0.5 * (p.face.foot + q.face.foot);
            const double t0 = std::min(p.t0, q.t0), t1 = std::max(p.t1, q.t1);
            Hole slot{foot + t0 * p.face.axis, foot + t1 * p.face.axis, 2 * p.face.R, {}, false};
            slot.slot_x = sx;
            slot.along = along;
            out.push_back(std::move(slot));
        }
    return out;
}

std::optional<std::pair<Vec3, Vec3>> through_material(const TopoDS_Shape& solid, const Vec3& q0, const Vec3& q1) {
    const double len = (q1 - q0).norm();
    if (!(len > 0)) return std::nullopt;
    const Vec3 u = (q1 - q0) / len;
    return nc1::solid::kernel_guard([&]() -> std::optional<std::pair<Vec3, Vec3>> {
        double lo = std::numeric_limits<double>::infinity(), hi = -lo;
        auto take = [&](double w) {
            lo = std::min(lo, w);
            hi = std::max(hi, w);
        };
        BRepIntCurveSurface_Inter it;
        for (it.Init(solid, gp_Lin(pnt(q0), gp_Dir(u.x(), u.y(), u.z())), 1e-7); it.More(); it.Next())
            if (it.W() >= -1e-7 && it.W() <= len + 1e-7) take(std::clamp(it.W(), 0.0, len));
        for (const auto& [q, w] : {std::pair{q0, 0.0}, std::pair{q1, len}}) {
            BRepClass3d_SolidClassifier c(solid, pnt(q), 1e-7);
            if (c.State() == TopAbs_IN) take(w);
        }
        if (!(hi > lo)) return std::nullopt;
        return std::pair{Vec3(q0 + lo * u), Vec3(q0 + hi * u)};
    });
}

// ---------------------------------------------------------------------------
// A measured solid

Measured::Measured(const TopoDS_Shape& solid, std::vector<Hole> drilled, const Sampling& sampling)
    : shape_(solid), sampling_(sampling), drilled_(std::move(drilled)) {
    for (Hole& h : drilled_) h.drilled = true;
}

Measured::~Measured() = default;

const std::vector<Hole>& Measured::holes() {
    if (!holes_) {
        holes_ = holes_of(shape_);
        holes_->insert(holes_->end(), drilled_.begin(), drilled_.end());
    }
    return *holes_;
}

const Points& Measured::vertices() {
    if (!vertices_) {
        Points P;
        nc1::solid::kernel_guard([&] {
            TopTools_IndexedMapOfShape vs;
            TopExp::MapShapes(shape_, TopAbs_VERTEX, vs);
            P.reserve(static_cast<size_t>(vs.Extent()));
            for (int k = 1; k <= vs.Extent(); ++k) P.push_back(vec(BRep_Tool::Pnt(TopoDS::Vertex(vs(k)))));
            return 0;
        });
        vertices_ = std::move(P);
    }
    return *vertices_;
}

const Points& Measured::points() {
    if (!points_) {
        const int nf = face_count(shape_);
        const int pf = nf <= sampling_.many ? sampling_.per_face : sampling_.per_face_many;
        Points P = _sample(shape_, sampling_.n, pf, sampling_.seed, sampling_.fine);
        // Every vertex: where an outline turns, the points lie exactly.
        const Points& V = vertices();
        P.insert(P.end(), V.begin(), V.end());
        points_ = std::move(P);
    }
    return *points_;
}

Dist& Measured::dist() {
    if (!dist_) dist_ = std::make_unique<Dist>(shape_);
    return *dist_;
}

const Measured::Frame& Measured::frame() {
    if (!frame_) {
        Frame fr;
        nc1::solid::kernel_guard([&] {
            GProp_GProps g;
            BRepGProp::VolumeProperties(shape_, g);
            fr.centroid = vec(g.CentreOfMass());
            const Principal pr = principal(g);
            for (int k = 0; k < 3; ++k) {
                fr.axes.col(k) = pr.axes.col(k).normalized();
                fr.moments[static_cast<size_t>(k)] = pr.moments[k];
            }
            if (fr.axes.determinant() < 0) fr.axes.col(2) *= -1.0;
            const Box b = tight_bbox(seen_along(shape_, fr.axes, fr.centroid));
            fr.lo = b.lo;
            for (int k = 0; k < 3; ++k) fr.extent[static_cast<size_t>(k)] = b.hi[k] - b.lo[k];
            const double i0 = pr.moments[0], i1 = pr.moments[1];
            // A member: three times as long as its larger width, not flat
            // (a plate's outline is no end cut), its long axis told by its
            // moments.
            fr.long_part = fr.extent[0] >= 3.0 * std::max(fr.extent[1], fr.extent[2]) &&
                           std::min(fr.extent[1], fr.extent[2]) >= 0.3 * std::max(fr.extent[1], fr.extent[2]) &&
                           i1 - i0 > 0.03 * i1;
            return 0;
        });
        frame_ = fr;
    }
    return *frame_;
}

std::pair<double, double> Measured::extent_along(const Vec3& u) const {
    return nc1::solid::kernel_guard([&] {
        const Box b = tight_bbox(seen_along(shape_, frame_of(u), Vec3::Zero()));
        return std::pair{b.lo.x(), b.hi.x()};
    });
}

const std::vector<EndFace>& Measured::ends() {
    if (!ends_) {
        std::vector<EndFace> out;
        const Frame& fr = frame();
        if (fr.long_part) {
            const Vec3 u = fr.axes.col(0);
            const double s_lo = fr.centroid.dot(u) + fr.lo.x(), s_hi = s_lo + fr.extent[0];
            nc1::solid::kernel_guard([&] {
                for (const FaceRec& r : face_census(shape_)) {
                    if (r.type != Surf::Plane || !r.n || !(r.A > 1e-6)) continue;
                    const double c = r.n->dot(u);
                    if (!(std::abs(c) >= 0.5)) continue;
                    double lo = std::numeric_limits<double>::infinity(), hi = -lo, across = 0.0;
                    for (TopExp_Explorer ex(r.face, TopAbs_VERTEX); ex.More(); ex.Next()) {
                        const Vec3 q = vec(BRep_Tool::Pnt(TopoDS::Vertex(ex.Current())));
                        lo = std::min(lo, q.dot(u));
                        hi = std::max(hi, q.dot(u));
                        across = std::max(across, 2.0 * (q - r.c).norm());
                    }
                    const bool start = c < 0 && lo <= s_lo + 0.5, end = c > 0 && hi >= s_hi - 0.5;
                    if (!start && !end) continue;
                    out.push_back({*r.n, r.c, std::acos(std::min(1.0, std::abs(c))) * kDeg, across, start});
                }
                return 0;
            });
        }
        ends_ = std::move(out);
    }
    return *ends_;
}

const std::vector<PlaneSet>& Measured::planes() {
    if (!planes_) {
        // (set, place, point, the side the material lies on) of every plane
        // face with an area.
        struct One {
            size_t set;
            double at;
            Vec3 c;
            int out;
        };
        std::vector<PlaneSet> sets;
        std::vector<One> faces;
        const double same_direction = std::cos(1e-6);
        nc1::solid::kernel_guard([&] {
            for (const FaceRec& r : face_census(shape_)) {
                if (r.type != Surf::Plane || !r.n || !r.p || !(r.A > 1e-6)) continue;
                const Vec3 n = r.n->normalized();
                if (!n.allFinite()) continue;
                size_t k = 0;
                while (k < sets.size() && !(std::abs(sets[k].n.dot(n)) >= same_direction)) ++k;
                if (k == sets.size()) sets.push_back({n, {}, {}, {}});
                faces.push_back({k, sets[k].n.dot(*r.p), r.c, sets[k].n.dot(n) > 0 ? 1 : -1});
            }
            return 0;
        });
        std::stable_sort(faces.begin(), faces.end(),
                         [](const One& p, const One& q) { return p.set != q.set ? p.set < q.set : p.at < q.at; });
        for (const One& f : faces) {
            PlaneSet& ps = sets[f.set];
            if (!ps.at.empty() && f.at - ps.at.back() <= 1e-3) {
                if (ps.out.back() != f.out) ps.out.back() = 0;
                continue;
            }
            ps.at.push_back(f.at);
            ps.c.push_back(f.c);
            ps.out.push_back(f.out);
        }
        planes_ = std::move(sets);
    }
    return *planes_;
}

// ---------------------------------------------------------------------------
// The comparison

namespace {

struct FigureApart {
    double of_a = 0.0, of_b = 0.0;
    Vec3 at = Vec3::Zero();
};

// The thickness of material between two parallel plane faces (a plate's
// width and thickness, a section's height, width, flange and web, a tube's
// wall: figures an NC1 states) that b has otherwise than a by more than
// `tol`. Each set of a's plane faces of one direction is held against the
// one set of b's in that direction laid on a (within 1e-3 rad, neither
// with another there) whose faces stand at as many places with the
// material on the same sides; each face with the material beyond it is
// paired with the next face with the material before it, as brackets
// pair, the first face with the last (the part's extent), and the distance
// of each pair is a figure. The distance between two
// faces with air between (the inner faces of two flanges) is a sum of
// figures, never held alone. Sets that pair with none, or differ in their
// faces (a step, a notch), are the boundary test's.
std::optional<FigureApart> figure_apart(Measured& a, Measured& b, const Mat3& b_to_a, double tol) {
    const std::vector<PlaneSet>& pa = a.planes();
    const std::vector<PlaneSet>& pb = b.planes();
    const double near = std::cos(1e-3);
    const auto partner = [&](const Vec3& n, const std::vector<PlaneSet>& in, const Mat3& turn) -> long {
        long hit = -1;
        for (size_t k = 0; k < in.size(); ++k)
            if (std::abs((turn * in[k].n).dot(n)) >= near) {
                if (hit >= 0) return -2;
                hit = static_cast<long>(k);
            }
        return hit;
    };
    const Mat3 a_to_b = b_to_a.transpose();
    std::optional<FigureApart> worst;
    double most = tol;
    for (size_t i = 0; i < pa.size(); ++i) {
        const PlaneSet& A = pa[i];
        if (A.at.size() < 2) continue;
        const long j = partner(A.n, pb, b_to_a);
        if (j < 0 || partner(pb[static_cast<size_t>(j)].n, pa, a_to_b) != static_cast<long>(i)) continue;
        const PlaneSet& B = pb[static_cast<size_t>(j)];
        const size_t m = A.at.size();
        if (B.at.size() != m) continue;
        // b's places and sides along a's direction, in the order of a's.
        const bool reversed = (b_to_a * B.n).dot(A.n) < 0;
        const auto b_at = [&](size_t k) { return reversed ? -B.at[m - 1 - k] : B.at[k]; };
        const auto b_out = [&](size_t k) { return reversed ? -B.out[m - 1 - k] : B.out[k]; };
        bool alike = true;
        for (size_t k = 0; k < m && alike; ++k) alike = A.out[k] != 0 && A.out[k] == b_out(k);
        if (!alike) continue;
        // The pairs: as brackets pair, and the outermost two (the part's
        // extent: a plate's width, a section's height or leg).
        std::vector<std::pair<size_t, size_t>> pairs;
        std::vector<size_t> open;
        for (size_t q = 0; q < m; ++q) {
            if (A.out[q] < 0) {
                open.push_back(q);
            } else if (!open.empty()) {
                pairs.emplace_back(open.back(), q);
                open.pop_back();
            }
        }
        if (A.out.front() < 0 && A.out.back() > 0) pairs.emplace_back(0, m - 1);
        for (const auto& [p, q] : pairs) {
            const double da = A.at[q] - A.at[p], db = b_at(q) - b_at(p);
            const double off = std::abs(da - db);
            if (!(off > most + 1e-7 * std::max(std::abs(da), 1.0))) continue;
            most = off;
            worst = FigureApart{da, db, 0.5 * (A.c[p] + A.c[q])};
        }
    }
    return worst;
}

// One hole of each: its diameter and slot as stated, its axis where the
// other's is within the writer's rounding of its place on its face; where
// the axis enters and leaves the material (the wall's faces, curved ones
// too) within the fit. A hole along the long axis of a long part is its
// bore (a tube's, the stated section less its walls): it enters and leaves
// at the part's ends, whose shape the boundary test holds, so only its
// diameter and axis are its own (`bore` the long axis, zero for none).
bool same_hole(const Hole& a, const Hole& b, const Tolerance& tol, const Vec3& bore) {
    if (!same_figure(a.d, b.d, tol.figure)) return false;
    if (!same_figure(a.slot_x, b.slot_x, tol.figure) || !same_figure(a.slot_y, b.slot_y, tol.figure)) return false;
    if (a.along.norm() > 0 && b.along.norm() > 0 && !(std::abs(a.along.normalized().dot(b.along.normalized())) > 0.999))
        return false;
    const Vec3 u = a.p1 - a.p0;
    if (!(u.norm() > 0)) return false;
    const Vec3 un = u.normalized();
    if (!(std::abs(un.dot((b.p1 - b.p0).normalized())) > 0.999)) return false;
    const Vec3 mid = 0.5 * (b.p0 + b.p1) - a.p0;
    if (!((mid - mid.dot(un) * un).norm() <= tol.place)) return false;
    if (bore.norm() > 0 && std::abs(un.dot(bore)) > 0.999) return true;
    const double straight = std::max((a.p0 - b.p0).norm(), (a.p1 - b.p1).norm());
    const double crossed = std::max((a.p0 - b.p1).norm(), (a.p1 - b.p0).norm());
    return std::min(straight, crossed) <= tol.fit;
}

// Whether two holes stand on one axis: parallel, each axis within `fit` of
// the other's line.
bool coaxial(const Hole& a, const Hole& b, double fit) {
    const Vec3 u = a.p1 - a.p0, w = b.p1 - b.p0;
    if (!(u.norm() > 0) || !(w.norm() > 0)) return false;
    const Vec3 un = u.normalized(), wn = w.normalized();
    if (!(std::abs(un.dot(wn)) > 0.999)) return false;
    const auto off = [&](const Vec3& p) {
        const Vec3 e = p - a.p0;
        return (e - e.dot(un) * un).norm();
    };
    return off(b.p0) <= fit && off(b.p1) <= fit;
}

// Whether the wall of a hole of the solid's faces lies within the fit of
// the other's faces: 24 points of it, at a quarter, the middle and three
// quarters of its depth (the other writes it with faces of another kind:
// the wrapped outline of a tube's development, chords of its circle).
bool wall_within(const Hole& h, Dist& other, double fit) {
    const Vec3 a = h.p1 - h.p0;
    if (!(a.norm() > 0)) return false;
    const Mat3 F = frame_of(a);
    for (const double t : {0.25, 0.5, 0.75})
        for (int k = 0; k < 8; ++k) {
            const double w = 2 * std::numbers::pi * k / 8;
            const Vec3 q = h.p0 + t * a + 0.5 * h.d * (std::cos(w) * F.col(1) + std::sin(w) * F.col(2));
            if (!(other(q) <= fit)) return false;
        }
    return true;
}

// The holes of `theirs` (moved into ours by `to_ours`) without a twin among
// `ours`: the first and how many. A hole of their faces whose wall lies on
// our boundary has one, whatever faces make it.
std::pair<long, int> holes_alone(const std::vector<Hole>& ours, const std::vector<Hole>& theirs, const Mat4& to_ours,
                                 Dist& our_faces, const Tolerance& tol, const Vec3& bore) {
    long first = -1;
    int n = 0;
    for (size_t k = 0; k < theirs.size(); ++k) {
        Hole h = theirs[k];
        h.p0 = moved(to_ours, h.p0);
        h.p1 = moved(to_ours, h.p1);
        h.along = to_ours.block<3, 3>(0, 0) * h.along;
        // A hole of ours on its axis is its twin or no other hole is: their
        // diameters and slots are stated figures. Only where we have none
        // there may our faces be of another kind (within the fit).
        const bool twin =
            std::any_of(ours.begin(), ours.end(), [&](const Hole& o) { return same_hole(o, h, tol, bore); }) ||
            (!h.drilled &&
             std::none_of(ours.begin(), ours.end(), [&](const Hole& o) { return coaxial(o, h, tol.fit); }) &&
             wall_within(h, our_faces, tol.fit));
        if (twin) continue;
        if (first < 0) first = static_cast<long>(k);
        ++n;
    }
    return {first, n};
}

// The end face of a long part a point of its boundary lies on.
std::optional<EndFace> end_at(Measured& m, const Vec3& p) {
    for (const EndFace& e : m.ends())
        if (std::abs(e.n.dot(p - e.c)) <= 1e-3 && (p - e.c).norm() <= 0.5 * e.across + 1e-3) return e;
    return std::nullopt;
}

// The angle (degrees) between two unit directions.
double angle_between(const Vec3& p, const Vec3& q) { return std::atan2(p.cross(q).norm(), p.dot(q)) * kDeg; }

// The outward normal of one end of a long part where each of its end faces
// there lies in one plane orientation (a cut by one plane), `turn` taking
// it into the frame asked, `u` that frame's long axis and `sense` the side
// the end faces (−1 the start, +1 the end); none for an end of several
// planes (a notch, a cut in the outline of some walls alone) or of none.
std::optional<Vec3> one_plane(const std::vector<EndFace>& ends, const Mat3& turn, const Vec3& u, double sense,
                              double tol) {
    std::optional<Vec3> n;
    for (const EndFace& e : ends) {
        const Vec3 m = turn * e.n;
        if (!(m.dot(u) * sense > 0)) continue;
        if (!n) n = m;
        else if (!(angle_between(*n, m) <= tol))
            return std::nullopt;
    }
    return n;
}

struct EndPlanes {
    Vec3 at = Vec3::Zero();
    double angle_a = 0.0, angle_b = 0.0;  // each to the long axis
    double apart = 0.0;                   // between the two planes
};

// The first end at which both parts are cut by one plane each and the two
// planes lie at angles apart by more than `tol` (degrees), in a's frame.
std::optional<EndPlanes> ends_apart(Measured& a, Measured& b, const Mat3& b_to_a, double tol) {
    if (a.ends().empty() || b.ends().empty()) return std::nullopt;
    const Vec3 u = a.frame().axes.col(0);
    for (const double sense : {-1.0, 1.0}) {
        const std::optional<Vec3> na = one_plane(a.ends(), Mat3::Identity(), u, sense, tol);
        const std::optional<Vec3> nb = one_plane(b.ends(), b_to_a, u, sense, tol);
        if (!na || !nb || angle_between(*na, *nb) <= tol) continue;
        EndPlanes out;
        out.apart = angle_between(*na, *nb);
        for (const EndFace& e : a.ends())
            if (e.n.dot(u) * sense > 0) {
                out.at = e.c;
                break;
            }
        out.angle_a = std::acos(std::min(1.0, std::abs(na->dot(u)))) * kDeg;
        out.angle_b = std::acos(std::min(1.0, std::abs(nb->dot(u)))) * kDeg;
        return out;
    }
    return std::nullopt;
}

struct Worst {
    double d = 0.0;
    size_t at = 0;
    bool any = false;
};

// The largest distance of `pts` (moved by T) from the faces of `to`; with
// `stop`, the first beyond `fit`.
Worst farthest(const Points& pts, const Mat4& T, Dist& to, double fit, bool stop) {
    Worst w;
    for (size_t k = 0; k < pts.size(); ++k) {
        const double d = to(moved(T, pts[k]));
        if (!w.any || d > w.d || std::isnan(d)) {
            w = {std::isnan(d) ? std::numeric_limits<double>::infinity() : d, k, true};
            if (stop && !(w.d <= fit)) break;
        }
    }
    return w;
}

}  // namespace

Finding compare(Measured& a, Measured& b, const Mat4& b_to_a, const Tolerance& tol, bool stop) {
    Finding f;
    f.fit = tol.fit;
    const Mat4 a_to_b = inverse_rigid(b_to_a);
    const Mat3 R = b_to_a.block<3, 3>(0, 0);

    // The lengths of the box along a's principal axes, at the caller's
    // precision: its length first, its two widths (a member's height and
    // width, a plate's width and thickness, as its header states them) once
    // nothing else tells the two apart.
    const auto box_apart = [&](int k, double beyond = 0.0) {
        const Measured::Frame& fa = a.frame();
        const Vec3 u = fa.axes.col(k);
        const auto [lo, hi] = b.extent_along(R.transpose() * u);
        const double la = fa.extent[static_cast<size_t>(k)], lb = hi - lo;
        if (std::abs(la - lb) <= std::max(*tol.length, beyond) + 1e-7 * la) return false;
        f.kind = Finding::Kind::Length;
        f.of_a = la;
        f.of_b = lb;
        f.fit = *tol.length;
        f.in_b = lb > la;
        f.at = fa.centroid;
        f.across = k > 0;
        return true;
    };
    if (tol.length && box_apart(0) && stop) return f;
    // A plate's box of other widths (another thickness) tells them apart
    // before its holes do, whose bores it makes longer or shorter, where
    // the widths are a tenth of a millimetre apart or more. Below that, and
    // for a member, the widths wait: an end cut at another angle or a weld
    // bevel turns the principal axes, and so the box, a little.
    constexpr double WIDTHS_FIRST = 0.1;
    if (tol.length && f.same() && !a.frame().long_part && !b.frame().long_part &&
        (box_apart(1, WIDTHS_FIRST) || box_apart(2, WIDTHS_FIRST)) && stop)
        return f;

    // The holes one by one, both ways.
    if (f.same()) {
        const std::vector<Hole>& ha = a.holes();
        const std::vector<Hole>& hb = b.holes();
        const auto bore_of = [](Measured& m) -> Vec3 {
            return m.frame().long_part ? Vec3(m.frame().axes.col(0)) : Vec3::Zero();
        };
        const auto [fb, nb] = holes_alone(ha, hb, b_to_a, a.dist(), tol, bore_of(a));
        const auto [fa, na] = holes_alone(hb, ha, a_to_b, b.dist(), tol, bore_of(b));
        if (fb >= 0 || fa >= 0) {
            f.kind = Finding::Kind::Hole;
            f.in_b = fb >= 0;
            const Hole& h = f.in_b ? hb[static_cast<size_t>(fb)] : ha[static_cast<size_t>(fa)];
            f.at = f.in_b ? moved(b_to_a, 0.5 * (h.p0 + h.p1)) : Vec3(0.5 * (h.p0 + h.p1));
            f.d = h.d;
            f.name = h.name;
            f.count = na + nb;
            if (stop) return f;
        }
    }

    // Ends cut by one plane each: the planes at one angle.
    if (f.same())
        if (const std::optional<EndPlanes> e = ends_apart(a, b, R, tol.angle)) {
            f.kind = Finding::Kind::EndCut;
            f.plane = true;
            f.at = e->at;
            f.of_a = e->angle_a;
            f.of_b = e->angle_b;
            f.largest = e->apart;
            f.fit = tol.angle;
            if (stop) return f;
        }

    // Every point of either within the fit of the other's faces.
    const Worst wa = farthest(a.points(), a_to_b, b.dist(), tol.fit, stop);
    const bool done = stop && !(wa.d <= tol.fit);
    const Worst wb = done ? Worst{} : farthest(b.points(), b_to_a, a.dist(), tol.fit, stop);
    const bool worst_b = wb.any && (!wa.any || wb.d > wa.d);
    f.largest = worst_b ? wb.d : wa.d;
    if (f.same() && !(f.largest <= tol.fit)) {
        f.kind = Finding::Kind::Boundary;
        f.in_b = worst_b;
        f.at = worst_b ? moved(b_to_a, b.points()[wb.at]) : a.points()[wa.at];
        // On an end face of a long part: the end cut, named by the angles
        // of that face and of the other's end there.
        Measured& mine = worst_b ? b : a;
        Measured& other = worst_b ? a : b;
        const Vec3 p = worst_b ? b.points()[wb.at] : a.points()[wa.at];
        if (const std::optional<EndFace> e = end_at(mine, p)) {
            const Mat4& to_other = worst_b ? b_to_a : a_to_b;
            const Vec3 q = moved(to_other, e->c);
            double nearest = std::numeric_limits<double>::infinity(), angle = std::numeric_limits<double>::quiet_NaN();
            const bool start = (to_other.block<3, 3>(0, 0) * e->n).dot(other.frame().axes.col(0)) < 0;
            for (const EndFace& o : other.ends())
                if (o.at_start == start && (o.c - q).norm() < nearest) {
                    nearest = (o.c - q).norm();
                    angle = o.angle;
                }
            // An end of one angle with an outline of its own (a notch, a
            // snipe) is no end cut of another angle.
            if (!(std::abs(angle - e->angle) <= 0.05)) {
                f.kind = Finding::Kind::EndCut;
                f.of_a = worst_b ? angle : e->angle;
                f.of_b = worst_b ? e->angle : angle;
            }
        }
    }
    // Then the thickness of material between parallel faces, at the same
    // precision.
    if (tol.length && f.same() && !box_apart(1) && !box_apart(2))
        if (const std::optional<FigureApart> g = figure_apart(a, b, R, *tol.length)) {
            f.kind = Finding::Kind::Figure;
            f.of_a = g->of_a;
            f.of_b = g->of_b;
            f.fit = *tol.length;
            f.in_b = g->of_b > g->of_a;
            f.at = g->at;
        }
    return f;
}

Mat4 refine_pose(Measured& a, Measured& b, const Mat4& b_to_a, double reach) {
    const Points& va = a.vertices();
    const Points& vb = b.vertices();
    if (va.size() < 3 || vb.size() < 3 || !(reach > 0)) return b_to_a;
    // a's vertices in cells of `reach`: a point's nearest within reach lies
    // in its cell or a neighbour.
    const auto cell = [&](const Vec3& p) {
        return std::array<long long, 3>{static_cast<long long>(std::floor(p.x() / reach)),
                                        static_cast<long long>(std::floor(p.y() / reach)),
                                        static_cast<long long>(std::floor(p.z() / reach))};
    };
    std::map<std::array<long long, 3>, std::vector<size_t>> grid;
    for (size_t i = 0; i < va.size(); ++i) grid[cell(va[i])].push_back(i);
    // At most 4000 of b's, spread over its list.
    const size_t step = std::max<size_t>(1, vb.size() / 4000);
    Mat4 T = b_to_a;
    for (int pass = 0; pass < 4; ++pass) {
        std::vector<std::pair<Vec3, Vec3>> pairs;  // (b's, a's)
        std::vector<double> gaps;
        for (size_t k = 0; k < vb.size(); k += step) {
            const Vec3 q = moved(T, vb[k]);
            const auto c = cell(q);
            double best = reach;
            long hit = -1;
            for (long long dx = -1; dx <= 1; ++dx)
                for (long long dy = -1; dy <= 1; ++dy)
                    for (long long dz = -1; dz <= 1; ++dz) {
                        const auto it = grid.find({c[0] + dx, c[1] + dy, c[2] + dz});
                        if (it == grid.end()) continue;
                        for (const size_t i : it->second)
                            if (const double g = (va[i] - q).norm(); g <= best) {
                                best = g;
                                hit = static_cast<long>(i);
                            }
                    }
            if (hit < 0) continue;
            pairs.emplace_back(vb[k], va[static_cast<size_t>(hit)]);
            gaps.push_back(best);
        }
        if (pairs.size() < 3) break;
        std::vector<double> sorted = gaps;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
        const double keep = std::max(3.0 * sorted[sorted.size() / 2], 1e-6);
        Vec3 cq = Vec3::Zero(), cp = Vec3::Zero();
        size_t n = 0;
        for (size_t k = 0; k < pairs.size(); ++k)
            if (gaps[k] <= keep) {
                cq += pairs[k].first;
                cp += pairs[k].second;
                ++n;
            }
        if (n < 3) break;
        cq /= static_cast<double>(n);
        cp /= static_cast<double>(n);
        Mat3 H = Mat3::Zero();
        for (size_t k = 0; k < pairs.size(); ++k)
            if (gaps[k] <= keep) H += (pairs[k].first - cq) * (pairs[k].second - cp).transpose();
        const Eigen::JacobiSVD<Mat3> svd(H, Eigen::ComputeFullU | Eigen::ComputeFullV);
        const Vec3 sv = svd.singularValues();
        // Corners on one line fix no turn about it.
        if (!(sv[1] > 1e-9 * sv[0])) break;
        const Mat3 U = svd.matrixU(), V = svd.matrixV();
        Mat3 D = Mat3::Identity();
        D(2, 2) = (V * U.transpose()).determinant() < 0 ? -1.0 : 1.0;
        const Mat3 R = V * D * U.transpose();
        if (!R.allFinite()) break;
        Mat4 next = Mat4::Identity();
        next.block<3, 3>(0, 0) = R;
        next.block<3, 1>(0, 3) = cp - R * cq;
        const double moved_by = (next - T).cwiseAbs().maxCoeff();
        T = next;
        if (moved_by < 1e-12) break;
    }
    return T;
}

std::vector<Mat4> own_poses(Measured& a, Measured& b, double reach) {
    const Measured::Frame& fa = a.frame();
    const Measured::Frame& fb = b.frame();
    std::vector<Mat3> turns;
    // The senses of the axes that keep a frame right-handed.
    const Vec3 senses[4] = {Vec3(1, 1, 1), Vec3(1, -1, -1), Vec3(-1, 1, -1), Vec3(-1, -1, 1)};
    for (const Vec3& s : senses) turns.push_back(fa.axes * s.asDiagonal() * fb.axes.transpose());
    // Two moments of either alike: the axes in their plane are arbitrary,
    // or turned far by the writer's rounding of its figures, and the
    // corners farthest from the third axis fix the turn about it.
    const auto alike = [](double x, double y) { return std::abs(x - y) <= 0.05 * std::max(std::abs(x), std::abs(y)); };
    int third = -1;
    if (alike(fa.moments[0], fa.moments[1]) || alike(fb.moments[0], fb.moments[1])) third = 2;
    else if (alike(fa.moments[1], fa.moments[2]) || alike(fb.moments[1], fb.moments[2]))
        third = 0;
    if (third >= 0) {
        const int i = (third + 1) % 3, j = (third + 2) % 3;
        // A corner's distance from the third axis, its height along it and
        // its angle about it, in a frame's axes.
        struct Polar {
            double r, h, phi;
        };
        const auto polar = [&](const Measured::Frame& f, const Vec3& v) {
            const Vec3 q = f.axes.transpose() * (v - f.centroid);
            return Polar{std::hypot(q[i], q[j]), q[third], std::atan2(q[j], q[i])};
        };
        const Points& va = a.vertices();
        const Points& vb = b.vertices();
        std::optional<Polar> far;
        for (const Vec3& v : va)
            if (const Polar p = polar(fa, v); !far || p.r > far->r) far = p;
        constexpr size_t MOST = 48;
        for (const double flip : {1.0, -1.0}) {
            size_t taken = 0;
            // b turned over: its third axis and one of the others reversed.
            Vec3 s = Vec3::Ones();
            s[third] = flip;
            s[j] = flip;
            for (const Vec3& v : vb) {
                if (!far || taken >= MOST) break;
                Polar p = polar(fb, v);
                p.h *= flip;
                p.phi = flip > 0 ? p.phi : -p.phi;
                if (!(std::abs(p.r - far->r) <= reach && std::abs(p.h - far->h) <= reach)) continue;
                ++taken;
                const double t = far->phi - p.phi;
                Mat3 about = Mat3::Identity();
                about(i, i) = std::cos(t);
                about(i, j) = -std::sin(t);
                about(j, i) = std::sin(t);
                about(j, j) = std::cos(t);
                turns.push_back(fa.axes * about * s.asDiagonal() * fb.axes.transpose());
            }
        }
    }
    std::vector<Mat4> out;
    out.reserve(turns.size());
    for (const Mat3& R : turns) {
        Mat4 T = Mat4::Identity();
        T.block<3, 3>(0, 0) = R;
        T.block<3, 1>(0, 3) = fa.centroid - R * fb.centroid;
        out.push_back(refine_pose(a, b, T, reach));
    }
    return out;
}

PoseFinding compare(Measured& a, Measured& b, const std::vector<Mat4>& poses, const Tolerance& tol) {
    if (poses.empty()) return {compare(a, b, Mat4::Identity(), tol), 0};
    for (size_t k = 0; k < poses.size(); ++k) {
        Finding f = compare(a, b, poses[k], tol, true);
        if (f.same()) return {f, k};
    }
    // None holds: each measured whole, the one that tells them apart least
    // says what differs: a pose whose box is as long as a's before one whose
    // is not (such a pose measures nothing else: its lengths differ least
    // first), then the fewest holes alone, then the smallest largest
    // distance; the first on a tie.
    PoseFinding best{compare(a, b, poses.front(), tol), 0};
    const auto rank = [](const Finding& f) {
        const bool box = f.kind == Finding::Kind::Length && !f.across;
        // A hole finding is ranked by its holes alone: the sampled points of
        // two turns of a part on its symmetry (a plate turned end for end)
        // measure one hole a hundredth off a little apart, and such a tie
        // goes to the first. Other distances to 0.1 µm: a tie of turns that
        // differ by the kernel's rounding alone goes to the first.
        const bool hole = f.kind == Finding::Kind::Hole;
        return std::tuple{box, box ? std::abs(f.of_a - f.of_b) : 0.0, hole ? f.count : 0,
                          hole ? 0.0 : std::round(f.largest * 1e4)};
    };
    for (size_t k = 1; k < poses.size(); ++k) {
        Finding f = compare(a, b, poses[k], tol);
        if (rank(f) < rank(best.finding)) best = {std::move(f), k};
    }
    return best;
}

namespace {

// A figure to 0.1 mm, a zero without its sign.
QString tenth(double v) { return py::qfmt_g(py::round(v, 1) + 0.0); }

// An angle to 0.001°, as the writer states it.
QString angle_text(double v) { return py::qfmt_g(py::round(v, 3) + 0.0); }

QString at_text(const Vec3& p) { return QStringLiteral("(%1, %2, %3)").arg(tenth(p.x()), tenth(p.y()), tenth(p.z())); }

}  // namespace

QString describe(const Finding& f, const QString& a, const QString& b) {
    switch (f.kind) {
        case Finding::Kind::None: return {};
        case Finding::Kind::Length:
            return QStringLiteral("%1 is %2 mm %3, %4 %5 mm (lengths are held to %6 mm)")
                .arg(b, py::qfmt_f(f.of_b, 2), f.across ? QStringLiteral("across") : QStringLiteral("long"), a,
                     py::qfmt_f(f.of_a, 2), py::qfmt_g(f.fit));
        case Finding::Kind::Figure:
            return QStringLiteral(
                       "%1 is %2 mm between its parallel faces at %3, %4 %5 mm (figures between faces are held to "
                       "%6 mm)")
                .arg(b, py::qfmt_f(f.of_b, 2), at_text(f.at), a, py::qfmt_f(f.of_a, 2), py::qfmt_g(f.fit));
        case Finding::Kind::Hole: {
            QString what = QStringLiteral("hole Ø%1").arg(py::qfmt_g(py::round(f.d, 2) + 0.0));
            if (!f.name.isEmpty()) what += QStringLiteral(" (%1)").arg(f.name);
            what += QStringLiteral(" at ") + at_text(f.at);
            return f.in_b ? QStringLiteral("%1 has a %2 that %3 lacks").arg(b, what, a)
                          : QStringLiteral("%1 lacks the %2 of %3").arg(b, what, a);
        }
        case Finding::Kind::EndCut: {
            const auto cut = [](double v) {
                return std::isnan(v) ? QStringLiteral("not cut by one plane")
                                     : QStringLiteral("cut at %1°").arg(tenth(v));
            };
            if (f.plane)
                return QStringLiteral(
                           "the end of %1 at %2 is %3, that of %4 %5: their planes lie %6° apart (end "
                           "planes are held to %7°)")
                    .arg(b, at_text(f.at), cut(f.of_b), a, cut(f.of_a), angle_text(f.largest), py::qfmt_g(f.fit));
            return QStringLiteral(
                       "the end of %1 at %2 is %3, that of %4 %5 (their faces lie up to %6 mm apart, within "
                       "%7 mm)")
                .arg(b, at_text(f.at), cut(f.of_b), a, cut(f.of_a), py::qfmt_f(f.largest, 2),
                     py::qfmt_g(py::round(f.fit, 2)));
        }
        case Finding::Kind::Boundary:
            return QStringLiteral("the faces of %1 lie up to %2 mm from those of %3 at %4 (within %5 mm)")
                .arg(b, py::qfmt_f(f.largest, 2), a, at_text(f.at), py::qfmt_g(py::round(f.fit, 2)));
    }
    return {};
}

}  // namespace step2nc1::same
