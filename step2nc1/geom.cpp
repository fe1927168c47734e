#include "step2nc1/geom.hpp"
#include "step2nc1/geom_detail.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Section.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <Eigen/SVD>
#include <GCPnts_QuasiUniformDeflection.hxx>
#include <GProp_PrincipalProps.hxx>
#include <NCollection_DataMap.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Circ.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Pln.hxx>
#include <gp_Trsf.hxx>

#include "base/py/pynum.hpp"
#include "nc1/solid/solid.hpp"

namespace step2nc1 {

namespace {

constexpr double kGeomTwoPi = 2.0 * std::numbers::pi;

double dist2(const P2& a, const P2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

// ---------------------------------------------------------------------------
// Vectors, points, box, rigid motion

gp_Pnt pnt(const V3& v) { return gp_Pnt(v[0], v[1], v[2]); }

Box tight_bbox(const TopoDS_Shape& shape) {
    Bnd_Box box;
    BRepBndLib::AddOptimal(shape, box, false, false);
    double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
    box.Get(x0, y0, z0, x1, y1, z1);
    return {V3(x0, y0, z0), V3(x1, y1, z1)};
}

TopoDS_Shape rigid(const TopoDS_Shape& shape, const M3& Rm, const V3& t) {
    gp_Trsf trsf;
    trsf.SetValues(Rm(0, 0), Rm(0, 1), Rm(0, 2), t[0], Rm(1, 0), Rm(1, 1), Rm(1, 2), t[1], Rm(2, 0), Rm(2, 1),
                   Rm(2, 2), t[2]);
    BRepBuilderAPI_Transform tr(shape, trsf, true);
    return tr.Shape();
}

TopoDS_Shape scaled(const TopoDS_Shape& shape, double k) {
    gp_Trsf trsf;
    trsf.SetScale(gp_Pnt(0.0, 0.0, 0.0), k);
    BRepBuilderAPI_Transform tr(shape, trsf, true);
    return tr.Shape();
}

// ---------------------------------------------------------------------------
// Measures

double vol_precise(const TopoDS_Shape& shape, double eps) {
    GProp_GProps g;
    BRepGProp::VolumeProperties(shape, g, eps);
    return g.Mass();
}

GProp_GProps props(const TopoDS_Shape& shape) {
    GProp_GProps g;
    BRepGProp::VolumeProperties(shape, g);
    return g;
}

Principal principal(const GProp_GProps& g) {
    const GProp_PrincipalProps pp = g.PrincipalProperties();
    double I[3];
    pp.Moments(I[0], I[1], I[2]);
    const gp_Vec ax[3] = {pp.FirstAxisOfInertia(), pp.SecondAxisOfInertia(), pp.ThirdAxisOfInertia()};
    std::array<int, 3> order = {0, 1, 2};
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return I[a] < I[b]; });
    Principal out;
    for (int k = 0; k < 3; ++k) {
        out.moments[k] = I[order[static_cast<size_t>(k)]];
        out.axes.col(k) = vec(ax[order[static_cast<size_t>(k)]]);
    }
    return out;
}

double surface_area(const TopoDS_Shape& shape) {
    GProp_GProps g;
    BRepGProp::SurfaceProperties(shape, g);
    return g.Mass();
}

std::vector<TopoDS_Face> faces_of(const TopoDS_Shape& shape) {
    std::vector<TopoDS_Face> out;
    if (shape.IsNull()) return out;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) out.push_back(TopoDS::Face(ex.Current()));
    return out;
}

int face_count(const TopoDS_Shape& shape) {
    int n = 0;
    if (shape.IsNull()) return n;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) ++n;
    return n;
}

// ---------------------------------------------------------------------------
// Face census

QString surf_name(Surf s) {
    switch (s) {
        case Surf::Plane: return QStringLiteral("plane");
        case Surf::Cyl: return QStringLiteral("cyl");
        case Surf::Cone: return QStringLiteral("cone");
        case Surf::Other: break;
    }
    return QStringLiteral("other");
}

void describe_surface(FaceRec& rec, const TopoDS_Face& f, const BRepAdaptor_Surface& ad) {
    switch (ad.GetType()) {
        case GeomAbs_Plane: {
            const gp_Pln pl = ad.Plane();
            // The surface's normal is its X direction crossed with its Y: the
            // main direction of a right-handed placement, the opposite of a
            // left-handed one's (a mirrored copy's faces).
            const double s = (f.Orientation() == TopAbs_REVERSED ? -1.0 : 1.0) * (pl.Position().Direct() ? 1.0 : -1.0);
            rec.type = Surf::Plane;
            rec.n = vec(pl.Axis().Direction()) * s;
            rec.p = vec(pl.Location());
            break;
        }
        case GeomAbs_Cylinder: {
            const gp_Cylinder cy = ad.Cylinder();
            rec.type = Surf::Cyl;
            rec.ax = vec(cy.Axis().Direction());
            rec.p = vec(cy.Axis().Location());
            rec.R = cy.Radius();
            break;
        }
        case GeomAbs_Cone: {
            const gp_Cone co = ad.Cone();
            rec.type = Surf::Cone;
            rec.ax = vec(co.Axis().Direction());
            rec.p = vec(co.Axis().Location());
            rec.half = std::abs(co.SemiAngle());
            break;
        }
        default: break;
    }
}

Census face_census(const TopoDS_Shape& shape) {
    Census out;
    if (shape.IsNull()) return out;
    int i = 0;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next(), ++i) {
        const TopoDS_Face f = TopoDS::Face(ex.Current());
        BRepAdaptor_Surface ad(f);
        GProp_GProps g;
        BRepGProp::SurfaceProperties(f, g);
        FaceRec rec;
        rec.idx = i;
        rec.face = f;
        rec.A = g.Mass();
        rec.c = vec(g.CentreOfMass());
        describe_surface(rec, f, ad);
        out.push_back(std::move(rec));
    }
    return out;
}

Census moved_census(const Census& census, const TopoDS_Shape& moved, const M3& Rm, const V3& t) {
    Census out = census;
    size_t i = 0;
    for (TopExp_Explorer ex(moved, TopAbs_FACE); ex.More(); ex.Next(), ++i) {
        if (i >= out.size()) return face_census(moved);
        FaceRec& r = out[i];
        r.face = TopoDS::Face(ex.Current());
        r.c = Rm * r.c + t;
        if (r.n) r.n = Rm * *r.n;
        if (r.p) r.p = Rm * *r.p + t;
        if (r.ax) r.ax = Rm * *r.ax;
    }
    if (i != out.size()) return face_census(moved);
    return out;
}

// ---------------------------------------------------------------------------
// Planar polygons

P2 poly_centroid(std::span<const P2> p) {
    const size_t n = p.size();
    double a6 = 0.0, sx = 0.0, sy = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const P2& a = p[i];
        const P2& b = p[(i + 1) % n];
        const double c = a.x * b.y - b.x * a.y;
        a6 += c;
        sx += (a.x + b.x) * c;
        sy += (a.y + b.y) * c;
    }
    a6 *= 3.0;
    if (std::abs(a6) < 1e-12) {
        double mx = 0.0, my = 0.0;
        for (const P2& q : p) {
            mx += q.x;
            my += q.y;
        }
        const double k = double(n);  // 0 points: NaN, as the mean of nothing
        return {mx / k, my / k};
    }
    return {sx / a6, sy / a6};
}

Poly hull(std::span<const P2> pts) {
    Poly q;
    q.reserve(pts.size());
    for (const P2& p : pts) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        q.push_back({base::py::round_half_even(p.x * 1e9) / 1e9, base::py::round_half_even(p.y * 1e9) / 1e9});
    }
    std::sort(q.begin(), q.end(), [](const P2& a, const P2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cr = [](const P2& o, const P2& a, const P2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    Poly lo, up;
    for (const P2& p : q) {
        while (lo.size() >= 2 && cr(lo[lo.size() - 2], lo.back(), p) <= 0) lo.pop_back();
        lo.push_back(p);
    }
    for (auto it = q.rbegin(); it != q.rend(); ++it) {
        while (up.size() >= 2 && cr(up[up.size() - 2], up.back(), *it) <= 0) up.pop_back();
        up.push_back(*it);
    }
    Poly out;
    if (!lo.empty()) out.insert(out.end(), lo.begin(), lo.end() - 1);
    if (!up.empty()) out.insert(out.end(), up.begin(), up.end() - 1);
    return out;
}

std::optional<Obb> min_obb(std::span<const P2> pts) {
    const Poly H = hull(pts);
    const size_t k = H.size();
    std::optional<Obb> best;
    for (size_t i = 0; i < k; ++i) {
        const P2& a = H[i];
        const P2& b = H[(i + 1) % k];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double n = std::sqrt(dx * dx + dy * dy);
        if (n < 1e-9) continue;
        const P2 e{dx / n, dy / n};
        const P2 f{-e.y, e.x};
        double amin = std::numeric_limits<double>::infinity(), amax = -amin, bmin = amin, bmax = -amin;
        for (const P2& h : H) {
            const double pa = h.x * e.x + h.y * e.y;
            const double pb = h.x * f.x + h.y * f.y;
            amin = std::min(amin, pa);
            amax = std::max(amax, pa);
            bmin = std::min(bmin, pb);
            bmax = std::max(bmax, pb);
        }
        const double area = (amax - amin) * (bmax - bmin);
        if (!best || area < best->area - 1e-9) best = Obb{area, e, f, amin, amax, bmin, bmax};
    }
    return best;
}

std::vector<Run> line_runs(std::span<const Poly> polys, int axis, double pos) {
    const int o = 1 - axis;
    auto coord = [](const P2& p, int k) { return k == 0 ? p.x : p.y; };
    std::vector<double> ts;
    for (const Poly& poly : polys) {
        const size_t n = poly.size();
        for (size_t i = 0; i < n; ++i) {
            const P2& a = poly[i];
            const P2& b = poly[(i + 1) % n];
            const double ra = coord(a, o), rb = coord(b, o);
            if ((ra > pos) == (rb > pos)) continue;
            const double k = (pos - ra) / (rb - ra);
            const double sa = coord(a, axis), sb = coord(b, axis);
            ts.push_back(sa + k * (sb - sa));
        }
    }
    std::sort(ts.begin(), ts.end());
    std::vector<Run> out;
    for (size_t i = 0; i + 1 < ts.size(); i += 2) out.emplace_back(ts[i], ts[i + 1]);
    return out;
}

double runs_len(std::span<const Poly> polys, int axis, double pos) {
    double tot = 0.0;
    for (const Run& r : line_runs(polys, axis, pos)) tot += r.second - r.first;
    return tot;
}

// ---------------------------------------------------------------------------
// Section edges

std::optional<CircleFit> _fit_circle(std::span<const P2> pts, double tol) {
    const Eigen::Index n = Eigen::Index(pts.size());
    if (n < 6) return std::nullopt;
    Eigen::MatrixXd A(n, 3);
    Eigen::VectorXd b(n);
    for (Eigen::Index i = 0; i < n; ++i) {
        const P2& p = pts[size_t(i)];
        A(i, 0) = 2.0 * p.x;
        A(i, 1) = 2.0 * p.y;
        A(i, 2) = 1.0;
        b(i) = p.x * p.x + p.y * p.y;
    }
    Eigen::JacobiSVD<Eigen::MatrixXd> svd(A, Eigen::ComputeThinU | Eigen::ComputeThinV);
    svd.setThreshold(std::numeric_limits<double>::epsilon() * double(n));
    const Eigen::Vector3d x = svd.solve(b);
    if (!x.allFinite()) return std::nullopt;
    const double cx = x[0], cy = x[1], k = x[2];
    const double r2 = k + cx * cx + cy * cy;
    if (!(r2 > 1e-9)) return std::nullopt;
    const double R = std::sqrt(r2);
    if (R > 50000.0) return std::nullopt;
    double res = 0.0;
    for (const P2& p : pts) res = std::max(res, std::abs(std::sqrt((p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy)) - R));
    if (!(res <= tol)) return std::nullopt;
    double span = 0.0;
    for (const P2& p : pts) span = std::max(span, dist2(p, pts[0]));
    if (span < 0.3 * R) return std::nullopt;
    return CircleFit{{cx, cy}, R, res};
}

Edge2 _sampled_edge(Poly s) {
    auto cross = [](const P2& a, const P2& b, const P2& o) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    const P2 s0 = s.front(), sN = s.back();
    if (const auto fit = _fit_circle(s)) {
        const size_t N = s.size();
        const bool closed = dist2(s0, sN) < 1e-06;
        const P2& dp = closed ? s[N / 4] : s[N / 2];
        return Edge2{closed ? 'C' : 'A', s0, sN, fit->c, fit->R, cross(s0, dp, fit->c) > 0};
    }
    const double ch = dist2(s0, sN);
    if (ch > 1e-06) {
        const P2 n{-(sN.y - s0.y) / ch, (sN.x - s0.x) / ch};
        double dev = 0.0;
        for (const P2& q : s) dev = std::max(dev, std::abs((q.x - s0.x) * n.x + (q.y - s0.y) * n.y));
        if (dev < 0.005) return Edge2{'L', s0, sN};
    }
    Edge2 out{'P', s0, sN};
    out.pts = std::move(s);
    return out;
}


Edge2 _edge_to_2d(const TopoDS_Edge& e, const V3& org, const V3& u, const V3& v) {
    const BRepAdaptor_Curve c(e);
    auto P2of = [&](const gp_Pnt& p) {
        const V3 d = vec(p) - org;
        return P2{d.dot(u), d.dot(v)};
    };
    auto cross = [](const P2& a, const P2& b, const P2& o) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    const double f = c.FirstParameter(), l = c.LastParameter();
    const P2 p0 = P2of(c.Value(f)), p1 = P2of(c.Value(l));
    const GeomAbs_CurveType kind = c.GetType();
    if (kind == GeomAbs_Line) return Edge2{'L', p0, p1};
    if (kind == GeomAbs_Circle) {
        const gp_Circ circ = c.Circle();
        const P2 ctr = P2of(circ.Location());
        const double R = circ.Radius();
        if (dist2(p0, p1) < 1e-06 && std::abs(l - f) > 1.0) {
            const P2 q = P2of(c.Value(f + (l - f) / 4.0));
            return Edge2{'C', p0, p1, ctr, R, cross(p0, q, ctr) > 0};
        }
        const P2 m = P2of(c.Value((f + l) / 2.0));
        return Edge2{'A', p0, p1, ctr, R, cross(p0, m, ctr) > 0};
    }
    Poly s;
    {
        GCPnts_QuasiUniformDeflection sampler(c, 0.01);
        if (sampler.IsDone() && sampler.NbPoints() >= 2) {
            s.reserve(size_t(sampler.NbPoints()));
            for (int k = 1; k <= sampler.NbPoints(); ++k) s.push_back(P2of(sampler.Value(k)));
        } else {
            s = {p0, p1};
        }
    }
    return _sampled_edge(std::move(s));
}

double arc_sweep(const Edge2& e) {
    if (e.kind == 'C') return kGeomTwoPi;
    const P2 c = e.centre.value_or(P2{});
    const double a0 = std::atan2(e.p0.y - c.y, e.p0.x - c.x);
    const double a1 = std::atan2(e.p1.y - c.y, e.p1.x - c.x);
    return e.ccw ? base::py::floor_mod(a1 - a0, kGeomTwoPi) : base::py::floor_mod(a0 - a1, kGeomTwoPi);
}

Poly _arc_pts(const P2& a, const P2& centre, double R, bool ccw, double sweep, double step_deg) {
    const double a0 = std::atan2(a.y - centre.y, a.x - centre.x);
    const double sw = std::abs(sweep);
    const int n = std::max(2, int(std::floor(sw * (180.0 / std::numbers::pi) / step_deg)) + 1);
    const double s = ccw ? 1.0 : -1.0;
    Poly out;
    out.reserve(size_t(n) + 1);
    for (int k = 0; k <= n; ++k) {
        const double ang = a0 + s * sw * double(k) / double(n);
        out.push_back({centre.x + R * std::cos(ang), centre.y + R * std::sin(ang)});
    }
    return out;
}

Poly edge_points(const Edge2& e) {
    if (e.kind == 'L') return {e.p0, e.p1};
    if (e.kind == 'P') return e.pts.value_or(Poly{});
    return _arc_pts(e.p0, e.centre.value_or(P2{}), e.R, e.ccw, arc_sweep(e));
}

Edge2 reverse_edge(const Edge2& e) {
    Edge2 r = e;
    r.p0 = e.p1;
    r.p1 = e.p0;
    if (e.kind == 'A' || e.kind == 'C') r.ccw = !e.ccw;
    if (e.pts && !e.pts->empty())
        r.pts = Poly(e.pts->rbegin(), e.pts->rend());
    else
        r.pts.reset();
    return r;
}

Poly loop_poly(std::span<const Edge2> edges) {
    Poly out;
    for (const Edge2& e : edges) {
        const Poly pts = edge_points(e);
        if (!pts.empty()) out.insert(out.end(), pts.begin(), pts.end() - 1);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Plane sections

namespace {

using FaceIndex = NCollection_DataMap<TopoDS_Shape, int, TopTools_ShapeMapHasher>;

FaceIndex index_of(const Census& census) {
    FaceIndex idx(int(census.size()) * 2 + 1);
    for (const FaceRec& r : census)
        if (!idx.IsBound(r.face)) idx.Bind(r.face, r.idx);
    return idx;
}

int face_of_edge(const BRepAlgoAPI_Section& sec, const TopoDS_Edge& e, const Census& census, const FaceIndex& idx) {
    TopoDS_Shape anc;
    if (sec.HasAncestorFaceOn1(e, anc)) {
        if (const int* k = idx.Seek(anc)) return *k;
    }
    const BRepAdaptor_Curve c(e);
    const gp_Pnt mid = c.Value((c.FirstParameter() + c.LastParameter()) / 2.0);
    const TopoDS_Vertex vx = BRepBuilderAPI_MakeVertex(mid).Vertex();
    double best = 1e9;
    int found = -1;
    for (const FaceRec& r : census) {
        BRepExtrema_DistShapeShape d(vx, r.face);
        if (d.IsDone() && d.Value() < best) {
            best = d.Value();
            found = r.idx;
        }
    }
    return best < 1e-4 ? found : -1;
}

int open_count(const std::vector<Loop>& loops) {
    return int(std::count_if(loops.begin(), loops.end(), [](const Loop& l) { return !l.closed; }));
}

}  // namespace

std::vector<Loop> _chain(std::span<const Edge2> raw, double tol) {
    const size_t n = raw.size();
    std::vector<char> used(n, 0);
    std::vector<Loop> out;
    for (size_t i = 0; i < n; ++i) {
        if (used[i]) continue;
        used[i] = 1;
        const Edge2& first = raw[i];
        if (first.kind == 'C' || (first.kind != 'L' && dist2(first.p0, first.p1) < tol)) {
            out.push_back(Loop{{first}});
            continue;
        }
        std::vector<Edge2> chain{first};
        const P2 start = first.p0;
        P2 end = first.p1;
        bool closed = false;
        while (true) {
            if (chain.size() >= 2 && dist2(end, start) < tol) {
                closed = true;
                break;
            }
            size_t bj = n;
            bool at_p1 = false;
            double bd = tol;
            bool have = false;
            for (size_t j = 0; j < n; ++j) {
                if (used[j]) continue;
                const double d0 = dist2(raw[j].p0, end);
                if (d0 < tol && (!have || d0 < bd)) {
                    have = true;
                    bd = d0;
                    bj = j;
                    at_p1 = false;
                }
                const double d1 = dist2(raw[j].p1, end);
                if (d1 < tol && (!have || d1 < bd)) {
                    have = true;
                    bd = d1;
                    bj = j;
                    at_p1 = true;
                }
            }
            if (!have) break;
            used[bj] = 1;
            chain.push_back(at_p1 ? reverse_edge(raw[bj]) : raw[bj]);
            end = chain.back().p1;
        }
        Loop lp{std::move(chain)};
        lp.closed = closed;
        out.push_back(std::move(lp));
    }
    return out;
}

void _classify(std::vector<Loop>& loops) {
    const size_t n = loops.size();
    for (Loop& lp : loops) {
        lp.poly = loop_poly(lp.edges);
        lp.area = lp.poly->size() >= 3 ? poly_area(*lp.poly) : 0.0;
    }
    for (size_t i = 0; i < n; ++i) {
        Loop& li = loops[i];
        if (li.poly->size() < 3) {
            li.outer = true;
            li.parent = -1;
            continue;
        }
        const P2 tp = li.poly->front();
        const double ai = std::abs(li.area);
        int depth = 0, parent = -1;
        std::optional<double> parea;
        for (size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            const Loop& lj = loops[j];
            if (lj.poly->size() < 3 || !(std::abs(lj.area) > ai)) continue;
            if (point_in_poly(*lj.poly, tp)) {
                ++depth;
                if (!parea || std::abs(lj.area) < *parea) {
                    parent = int(j);
                    parea = std::abs(lj.area);
                }
            }
        }
        li.outer = depth % 2 == 0;
        li.parent = li.outer ? -1 : parent;
    }
    for (Loop& lp : loops) {
        if (lp.poly->size() < 3) continue;
        if ((lp.area > 0) != lp.outer) {
            std::vector<Edge2> rev;
            rev.reserve(lp.edges.size());
            for (auto it = lp.edges.rbegin(); it != lp.edges.rend(); ++it) rev.push_back(reverse_edge(*it));
            lp.edges = std::move(rev);
            lp.poly = loop_poly(lp.edges);
            lp.area = lp.poly->size() >= 3 ? poly_area(*lp.poly) : 0.0;
        }
    }
}

std::vector<Loop> section_loops(const TopoDS_Shape& shape, const V3& org, const V3& nrm, const V3& u, const V3& v,
                                const Census* census, double join_tol) {
    const gp_Pln pln(pnt(org), gp_Dir(nrm[0], nrm[1], nrm[2]));
    BRepAlgoAPI_Section sec(shape, pln, false);
    // A plate of a thousand openings has four thousand faces to meet.
    sec.SetRunParallel(true);
    sec.Build();
    if (!sec.IsDone()) return {};
    Census own;
    if (!census) {
        own = face_census(shape);
        census = &own;
    }
    const FaceIndex idx = index_of(*census);
    std::vector<Edge2> raw;
    for (TopExp_Explorer ex(sec.Shape(), TopAbs_EDGE); ex.More(); ex.Next()) {
        const TopoDS_Edge e = TopoDS::Edge(ex.Current());
        Edge2 e2;
        if (!guarded([&] { e2 = _edge_to_2d(e, org, u, v); })) continue;
        e2.face = face_of_edge(sec, e, *census, idx);
        if (e2.kind == 'L' && dist2(e2.p0, e2.p1) < 1e-7) continue;
        raw.push_back(std::move(e2));
    }
    std::vector<Loop> cur = _chain(raw, join_tol);
    for (double tol : {0.001, 0.005, 0.02, 0.06, 0.15}) {
        if (open_count(cur) == 0) break;
        std::vector<Loop> alt = _chain(raw, tol);
        if (open_count(alt) < open_count(cur)) cur = std::move(alt);
    }
    _classify(cur);
    return cur;
}

namespace {

// From this many faces on, sections_side_by_side cuts on copies at once.
constexpr size_t SECTIONS_AT_ONCE_FROM_FACES = 256;

}  // namespace

std::vector<SectionOutcome> sections_side_by_side(const TopoDS_Shape& shape, std::span<const SectionPlane> planes,
                                                  const Census* census) {
    std::vector<SectionOutcome> out(planes.size());
    auto cut = [&](const TopoDS_Shape& s, const Census* c, size_t k) {
        try {
            const SectionPlane& p = planes[k];
            out[k].loops = section_loops(s, p.org, p.nrm, p.u, p.v, c);
        } catch (...) {
            out[k].failed = std::current_exception();
        }
    };
    size_t faces = 0;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More() && faces < SECTIONS_AT_ONCE_FROM_FACES; ex.Next()) ++faces;
    if (planes.size() < 2 || faces < SECTIONS_AT_ONCE_FROM_FACES) {
        for (size_t k = 0; k < planes.size(); ++k) cut(shape, census, k);
        return out;
    }
    nc1::solid::run_tasks(planes.size(), [&](size_t k) {
        TopoDS_Shape own;
        Census carried;
        try {
            own = nc1::solid::copy_shape(shape);
            if (census) carried = moved_census(*census, own, M3::Identity(), V3::Zero());
        } catch (...) {
            out[k].failed = std::current_exception();
            return;
        }
        cut(own, census ? &carried : nullptr, k);
    });
    return out;
}

}  // namespace step2nc1
