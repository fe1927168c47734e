// A fast tessellator for the faces most IFC steel geometry consists of:
// planes (their boundary polygons triangulated with every boundary point as
// a corner, see triangulate.cpp) and cylinders bounded by two rows of
// points along their circles (fillets, holes), zipped into strips; and the
// faces of curves revolved or extruded, in rows along the sweep. Edges
// are divided once and shared by their faces, so the mesh has no cracks. Any
// other face makes the caller fall back to the kernel's mesher for the whole
// shape.

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>
#include <unordered_map>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRep_Tool.hxx>
#include <ElSLib.hxx>
#include <gp_Lin.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <Geom2d_Curve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Iterator.hxx>
#include <TopoDS_Wire.hxx>

#include "ifc/geom/tessellate.hpp"
#include "ifc/geom/triangulate.hpp"

namespace ifc::geom {
namespace {

double geom_tessellate_cross(const P2& o, const P2& a, const P2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The angle a circle of radius r is divided in within the deflections.
double circle_step(double r, double lin, double ang) {
    double step = ang;
    if (r > lin) step = std::min(step, 2.0 * std::acos(1.0 - lin / r));
    return std::max(step, 1e-3);
}

// Parameters dividing an edge's curve within the deflections.
std::vector<double> divide(const TopoDS_Edge& e, double lin, double ang) {
    BRepAdaptor_Curve c(e);
    const double f = c.FirstParameter(), l = c.LastParameter();
    std::vector<double> t;
    switch (c.GetType()) {
        case GeomAbs_Line:
            t = {f, l};
            break;
        case GeomAbs_Circle:
        case GeomAbs_Ellipse: {
            const double r = c.GetType() == GeomAbs_Circle ? c.Circle().Radius() : c.Ellipse().MajorRadius();
            const int n = std::max(1, static_cast<int>(std::ceil((l - f) / circle_step(r, lin, ang) - 1e-9)));
            for (int k = 0; k <= n; ++k) t.push_back(f + (l - f) * k / n);
            break;
        }
        default: {
            GCPnts_TangentialDeflection d(c, ang, lin, 2);
            for (int k = 1; k <= d.NbPoints(); ++k) t.push_back(d.Parameter(k));
            break;
        }
    }
    return t;
}

// Drops from a loop the points within `tol` of the line through their
// neighbours, until none is left to drop (a loop of three stays).
void simplify(const std::vector<P2>& uv, std::vector<int>& loop, double tol) {
    bool dropped = true;
    while (dropped && loop.size() > 3) {
        dropped = false;
        for (size_t k = 0; k < loop.size() && loop.size() > 3;) {
            const P2& a = uv[static_cast<size_t>(loop[(k + loop.size() - 1) % loop.size()])];
            const P2& p = uv[static_cast<size_t>(loop[k])];
            const P2& b = uv[static_cast<size_t>(loop[(k + 1) % loop.size()])];
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            const double d = len > 0 ? std::abs(geom_tessellate_cross(a, b, p)) / len : std::hypot(p.x - a.x, p.y - a.y);
            if (d <= tol) {
                loop.erase(loop.begin() + static_cast<long>(k));
                dropped = true;
            } else {
                ++k;
            }
        }
    }
}

// The triangles cover the loops' area, no more and no less: loops that
// nearly touch can mislead a triangulation.
bool geom_tessellate_covers(const std::vector<P2>& uv, const std::vector<int>& outer, const std::vector<std::vector<int>>& holes,
            const std::vector<int>& tris) {
    auto loop_area = [&](const std::vector<int>& l) {
        double a = 0;
        for (size_t k = 0; k < l.size(); ++k) {
            const P2 &p = uv[static_cast<size_t>(l[k])], &q = uv[static_cast<size_t>(l[(k + 1) % l.size()])];
            a += p.x * q.y - q.x * p.y;
        }
        return std::abs(a) / 2;
    };
    double want = loop_area(outer), got = 0, magnitude = want;
    for (const auto& h : holes) {
        const double a = loop_area(h);
        want -= a;
        magnitude += a;
    }
    for (size_t t = 0; t + 2 < tris.size(); t += 3)
        got += geom_tessellate_cross(uv[static_cast<size_t>(tris[t])], uv[static_cast<size_t>(tris[t + 1])],
                     uv[static_cast<size_t>(tris[t + 2])]) / 2;
    return std::abs(got - want) <= 1e-9 * magnitude;
}

// The edges of a closed wire in the order the kernel's wire explorer gives
// them, where every vertex starts one edge: from the first edge stored, on
// to the edge that starts where the last one ends, as the explorer goes
// then, without the maps it builds to find its way. Empty where the wire is
// not one such loop through all its edges (the explorer is asked then).
std::vector<TopoDS_Edge> explored_edges(const TopoDS_Wire& w) {
    std::vector<TopoDS_Edge> edges;
    std::vector<TopoDS_Vertex> first, last;
    for (TopoDS_Iterator it(w); it.More(); it.Next()) {
        if (it.Value().ShapeType() != TopAbs_EDGE) return {};
        const TopoDS_Edge& e = TopoDS::Edge(it.Value());
        if (e.Orientation() != TopAbs_FORWARD && e.Orientation() != TopAbs_REVERSED) return {};
        TopoDS_Vertex v1, v2;
        TopExp::Vertices(e, v1, v2, true);
        if (v1.IsNull() || v2.IsNull()) return {};
        edges.push_back(e);
        first.push_back(v1);
        last.push_back(v2);
    }
    const size_t n = edges.size();
    if (n == 0) return {};
    // The vertices where the edges start, by their shape and placement
    // (the far end of a sweep is its start placed elsewhere); one edge each.
    using Key = std::tuple<const TopoDS_TShape*, int, size_t>;
    auto key = [](const TopoDS_Vertex& v, size_t k) {
        return Key(v.TShape().get(), v.Location().HashCode(std::numeric_limits<int>::max()), k);
    };
    std::vector<Key> starts(n);
    for (size_t k = 0; k < n; ++k) starts[k] = key(first[k], k);
    std::sort(starts.begin(), starts.end());
    for (size_t k = 1; k < n; ++k)
        if (std::get<0>(starts[k]) == std::get<0>(starts[k - 1]) && std::get<1>(starts[k]) == std::get<1>(starts[k - 1]))
            return {};
    std::vector<TopoDS_Edge> out;
    std::vector<bool> taken(n, false);
    size_t k = 0;
    for (;;) {
        out.push_back(edges[k]);
        taken[k] = true;
        const TopoDS_Vertex& end = last[k];
        const Key want = key(end, 0);
        auto at = std::lower_bound(starts.begin(), starts.end(), want);
        if (at == starts.end() || std::get<0>(*at) != std::get<0>(want) || std::get<1>(*at) != std::get<1>(want))
            return {};
        const size_t next = std::get<2>(*at);
        if (!first[next].IsSame(end)) return {};
        if (next == 0) break;  // back where it started
        if (taken[next]) return {};
        k = next;
    }
    if (out.size() != n) return {};
    return out;
}

}  // namespace

double vertex_tolerance(const TopoDS_Face& f) {
    double tol = 0;
    for (TopExp_Explorer v(f, TopAbs_VERTEX); v.More(); v.Next())
        tol = std::max(tol, BRep_Tool::Tolerance(TopoDS::Vertex(v.Current())));
    return tol;
}

bool triangulate_face(const std::vector<P2>& uv, std::vector<int> outer, std::vector<std::vector<int>> holes,
                      const std::function<double()>& tolerance, std::vector<int>& tris) {
    if (triangulate_polygon(uv, outer, holes, tris) && geom_tessellate_covers(uv, outer, holes, tris)) return true;
    // Loops that fold back on themselves within the tolerance of their
    // points (what a difference leaves of faces that nearly met) are
    // triangulated without the points that lie within that tolerance of the
    // line through their neighbours; the kernel's mesher, left to such a
    // face, gives it no triangles at all.
    const double tol = tolerance();
    tris.clear();
    simplify(uv, outer, tol);
    for (auto& h : holes) simplify(uv, h, tol);
    if (outer.size() >= 3 && triangulate_polygon(uv, outer, holes, tris) && geom_tessellate_covers(uv, outer, holes, tris)) return true;
    tris.clear();
    return false;
}

namespace {

class Mesher {
public:
    Mesher(const TopoDS_Shape& shape, double lin, double ang) : lin_(lin), ang_(ang) {
        TopExp::MapShapes(shape, TopAbs_EDGE, edges_);
        params_.resize(static_cast<size_t>(edges_.Extent()));
    }

    // One face; false when its kind is not handled.
    bool face(const TopoDS_Face& f, Mesh& m, double scale) {
        BRepAdaptor_Surface s(f, false);
        if (s.GetType() == GeomAbs_Plane) return plane(f, s, m, scale);
        if (s.GetType() == GeomAbs_Cylinder) return cylinder(f, s, m, scale);
        if (s.GetType() == GeomAbs_SurfaceOfRevolution || s.GetType() == GeomAbs_SurfaceOfExtrusion)
            return swept(f, s, m, scale);
        return false;
    }

private:
    const std::vector<double>& params(const TopoDS_Edge& e) {
        const int k = edges_.FindIndex(e);
        std::vector<double>& p = params_[static_cast<size_t>(k - 1)];
        if (p.empty()) p = divide(e, lin_, ang_);
        return p;
    }

    // The points of a wire in order (3D, each edge without its last point),
    // with their surface parameters: on a plane the points' own plane
    // coordinates (exact, and no curve on the surface needs computing when
    // the face lacks one), else from the pcurves.
    bool loop(const TopoDS_Wire& w, const TopoDS_Face& f, const gp_Pln* plane, std::vector<gp_Pnt>& pts,
              std::vector<P2>& uv) {
        std::vector<TopoDS_Edge> chain = explored_edges(w);
        if (chain.empty())
            for (BRepTools_WireExplorer ex(w, f); ex.More(); ex.Next()) chain.push_back(ex.Current());
        for (const TopoDS_Edge& e : chain) {
            if (BRep_Tool::Degenerated(e)) continue;
            const std::vector<double>& t = params(e);
            BRepAdaptor_Curve c(e);
            Handle(Geom2d_Curve) pc;
            if (!plane) {
                double pf, pl;
                pc = BRep_Tool::CurveOnSurface(e, f, pf, pl);
                if (pc.IsNull()) return false;
            }
            const bool rev = e.Orientation() == TopAbs_REVERSED;
            const size_t n = t.size();
            // The edge's start is its vertex, so that every face meeting
            // there uses the same point.
            const gp_Pnt start = BRep_Tool::Pnt(TopExp::FirstVertex(e, true));
            for (size_t k = 0; k + 1 < n; ++k) {
                const double par = rev ? t[n - 1 - k] : t[k];
                pts.push_back(k == 0 ? start : c.Value(par));
                if (plane) {
                    double u, v;
                    ElSLib::Parameters(*plane, pts.back(), u, v);
                    uv.push_back({u, v});
                } else {
                    gp_Pnt2d q = pc->Value(par);
                    uv.push_back({q.X(), q.Y()});
                }
            }
        }
        return pts.size() >= 2;
    }

    // Appends triangles with the winding that faces along the face's normal.
    void add_triangles(const TopoDS_Face& f, const BRepAdaptor_Surface& s, const std::vector<gp_Pnt>& pts,
              const std::vector<P2>& uv, std::vector<int>& tris, Mesh& m, double scale) {
        if (tris.empty()) return;
        // The winding of the first good triangle against the surface normal.
        bool flip = false;
        for (size_t t = 0; t < tris.size(); t += 3) {
            const gp_Pnt &a = pts[static_cast<size_t>(tris[t])], &b = pts[static_cast<size_t>(tris[t + 1])],
                         &c = pts[static_cast<size_t>(tris[t + 2])];
            gp_Vec n = gp_Vec(a, b).Crossed(gp_Vec(a, c));
            if (n.Magnitude() < 1e-20) continue;
            const P2 q{(uv[static_cast<size_t>(tris[t])].x + uv[static_cast<size_t>(tris[t + 1])].x +
                        uv[static_cast<size_t>(tris[t + 2])].x) / 3,
                       (uv[static_cast<size_t>(tris[t])].y + uv[static_cast<size_t>(tris[t + 1])].y +
                        uv[static_cast<size_t>(tris[t + 2])].y) / 3};
            gp_Pnt p;
            gp_Vec du, dv;
            s.D1(q.x, q.y, p, du, dv);
            gp_Vec sn = du.Crossed(dv);
            if (f.Orientation() == TopAbs_REVERSED) sn.Reverse();
            flip = n.Dot(sn) < 0;
            break;
        }
        const int64_t base = static_cast<int64_t>(m.verts.size() / 3);
        for (const gp_Pnt& p : pts) {
            m.verts.push_back(p.X() * scale);
            m.verts.push_back(p.Y() * scale);
            m.verts.push_back(p.Z() * scale);
        }
        for (size_t t = 0; t < tris.size(); t += 3) {
            m.faces.push_back(base + tris[t]);
            m.faces.push_back(base + (flip ? tris[t + 2] : tris[t + 1]));
            m.faces.push_back(base + (flip ? tris[t + 1] : tris[t + 2]));
        }
    }

public:
    // The loops of a planar face, points in order with their coordinates in
    // `pln`; false when a wire gives fewer than two points.
    bool plane_loops(const TopoDS_Face& f, const gp_Pln& pln, PlaneFaceLoops& out) {
        out.plane = pln;
        const TopoDS_Wire outer_w = BRepTools::OuterWire(f);
        for (TopoDS_Iterator it(f); it.More(); it.Next()) {
            if (it.Value().ShapeType() != TopAbs_WIRE) continue;
            const TopoDS_Wire& w = TopoDS::Wire(it.Value());
            const size_t start = out.pts.size();
            if (!loop(w, f, &pln, out.pts, out.uv)) return false;
            std::vector<int> idx;
            for (size_t k = start; k < out.pts.size(); ++k) idx.push_back(static_cast<int>(k));
            if (w.IsSame(outer_w)) out.outer = std::move(idx);
            else
                out.holes.push_back(std::move(idx));
        }
        return true;
    }

private:
    bool plane(const TopoDS_Face& f, const BRepAdaptor_Surface& s, Mesh& m, double scale) {
        PlaneFaceLoops l;
        if (!plane_loops(f, s.Plane(), l)) return false;
        std::vector<int> tris;
        if (!triangulate_face(
                l.uv, std::move(l.outer), std::move(l.holes), [&f] { return vertex_tolerance(f); }, tris))
            return false;
        add_triangles(f, s, l.pts, l.uv, tris, m, scale);
        return true;
    }

    // The points of a face bounded by one loop of at least four points, in
    // space and in the face's parameters.
    bool single_loop(const TopoDS_Face& f, std::vector<gp_Pnt>& pts, std::vector<P2>& uv) {
        int wires = 0;
        for (TopoDS_Iterator it(f); it.More(); it.Next()) ++wires;
        if (wires != 1) return false;
        TopoDS_Iterator it(f);
        return loop(TopoDS::Wire(it.Value()), f, nullptr, pts, uv) && uv.size() >= 4;
    }

    // Two rows of points, each ordered by the first parameter, zipped into a
    // strip of triangles (a[i], a[i+1], b[j]) and (a[i], b[j+1], b[j]), each
    // handed to `add`.
    template <class Add>
    static void zip_rows(const std::vector<int>& a, const std::vector<int>& b, const std::vector<P2>& uv, Add add) {
        size_t i = 0, j = 0;
        while (i + 1 < a.size() || j + 1 < b.size()) {
            const bool step_a = j + 1 >= b.size() ||
                                (i + 1 < a.size() && uv[static_cast<size_t>(a[i + 1])].x <= uv[static_cast<size_t>(b[j + 1])].x);
            if (step_a) {
                add(a[i], a[i + 1], b[j]);
                ++i;
            } else {
                add(a[i], b[j + 1], b[j]);
                ++j;
            }
        }
    }

    // A cylindrical face whose boundary, seen in (angle, height), runs up
    // from its leftmost to its rightmost point along one row and back along
    // another: the two rows are zipped into a strip.
    bool cylinder(const TopoDS_Face& f, const BRepAdaptor_Surface& s, Mesh& m, double scale) {
        std::vector<gp_Pnt> pts;
        std::vector<P2> uv;
        if (!single_loop(f, pts, uv)) return false;
        const size_t n = uv.size();
        const double eps = 1e-9;
        // Leftmost (lowest on ties) and rightmost (highest on ties) points.
        size_t lo = 0, hi = 0;
        for (size_t k = 1; k < n; ++k) {
            if (uv[k].x < uv[lo].x - eps || (std::abs(uv[k].x - uv[lo].x) <= eps && uv[k].y < uv[lo].y)) lo = k;
            if (uv[k].x > uv[hi].x + eps || (std::abs(uv[k].x - uv[hi].x) <= eps && uv[k].y > uv[hi].y)) hi = k;
        }
        // Two rows from lo to hi: forward and backward along the loop.
        std::vector<int> a, b;
        for (size_t k = lo;; k = (k + 1) % n) {
            a.push_back(static_cast<int>(k));
            if (k == hi) break;
        }
        for (size_t k = lo;; k = (k + n - 1) % n) {
            b.push_back(static_cast<int>(k));
            if (k == hi) break;
        }
        auto monotone = [&](const std::vector<int>& row) {
            for (size_t k = 1; k < row.size(); ++k)
                if (uv[static_cast<size_t>(row[k])].x < uv[static_cast<size_t>(row[k - 1])].x - eps) return false;
            return true;
        };
        if (!monotone(a) || !monotone(b)) return false;
        // The slivers where both rows share their end points are dropped.
        std::vector<int> good;
        zip_rows(a, b, uv, [&](int p, int q, int w) {
            const double c = geom_tessellate_cross(uv[static_cast<size_t>(p)], uv[static_cast<size_t>(q)],
                                                     uv[static_cast<size_t>(w)]);
            if (std::abs(c) > 1e-18) good.insert(good.end(), {p, q, w});
        });
        add_triangles(f, s, pts, uv, good, m, scale);
        return true;
    }

    // A face of a curve revolved or extruded whose boundary, seen in its
    // parameters, is a rectangle: a row of points along the sweep at the
    // bottom and at the top, and two sides that are copies of the swept
    // curve, divided as those edges are. Between the two rows, a row at
    // each point of the sides (the same on both), divided along the sweep
    // as finely as the row farthest from the axis needs; consecutive rows
    // zipped into strips. The sides of an extrusion are straight, so its
    // two rows are zipped directly.
    bool swept(const TopoDS_Face& f, const BRepAdaptor_Surface& s, Mesh& m, double scale) {
        std::vector<gp_Pnt> pts;
        std::vector<P2> uv;
        if (!single_loop(f, pts, uv)) return false;
        const size_t n = uv.size();
        double u0 = uv[0].x, u1 = u0, v0 = uv[0].y, v1 = v0;
        for (const P2& q : uv) {
            u0 = std::min(u0, q.x);
            u1 = std::max(u1, q.x);
            v0 = std::min(v0, q.y);
            v1 = std::max(v1, q.y);
        }
        const double eu = 1e-9 * std::max(1.0, u1 - u0), ev = 1e-9 * std::max(1.0, v1 - v0);
        if (u1 - u0 <= 1e3 * eu || v1 - v0 <= 1e3 * ev) return false;
        auto at_u = [&](size_t k, double u) { return std::abs(uv[k].x - u) <= eu; };
        auto at_v = [&](size_t k, double v) { return std::abs(uv[k].y - v) <= ev; };
        auto corner = [&](double u, double v) {
            for (size_t k = 0; k < n; ++k)
                if (at_u(k, u) && at_v(k, v)) return k;
            return n;
        };
        const size_t c00 = corner(u0, v0), c10 = corner(u1, v0), c01 = corner(u0, v1), c11 = corner(u1, v1);
        if (c00 == n || c10 == n || c01 == n || c11 == n) return false;
        // The points from corner a to corner b along the loop (either way)
        // that all lie on one side of the rectangle.
        auto side = [&](size_t a, size_t b, const std::function<bool(size_t)>& on) {
            for (int dir : {1, -1}) {
                std::vector<size_t> path;
                for (size_t k = a, steps = 0; steps < n; ++steps) {
                    if (!on(k)) break;
                    path.push_back(k);
                    if (k == b) return path;
                    k = dir > 0 ? (k + 1) % n : (k + n - 1) % n;
                }
            }
            return std::vector<size_t>{};
        };
        const std::vector<size_t> bottom = side(c00, c10, [&](size_t k) { return at_v(k, v0); });
        const std::vector<size_t> top = side(c01, c11, [&](size_t k) { return at_v(k, v1); });
        const std::vector<size_t> left = side(c00, c01, [&](size_t k) { return at_u(k, u0); });
        const std::vector<size_t> right = side(c10, c11, [&](size_t k) { return at_u(k, u1); });
        if (bottom.size() < 2 || top.size() < 2 || left.size() < 2 || left.size() != right.size()) return false;
        if (bottom.size() + top.size() + left.size() + right.size() != n + 4) return false;
        auto increasing = [&](const std::vector<size_t>& path, bool along_u) {
            for (size_t k = 1; k < path.size(); ++k) {
                const P2 &a = uv[path[k - 1]], &b = uv[path[k]];
                if (along_u ? b.x <= a.x : b.y <= a.y) return false;
            }
            return true;
        };
        if (!increasing(bottom, true) || !increasing(top, true) || !increasing(left, false) ||
            !increasing(right, false))
            return false;
        for (size_t k = 0; k < left.size(); ++k)
            if (std::abs(uv[left[k]].y - uv[right[k]].y) > ev) return false;
        // Far more points than a face needs (a revolution hundreds of metres
        // across): the kernel's mesher, which bounds its deflection by the
        // shape's size, meshes the shape.
        constexpr size_t kMostPoints = 1000000;
        // Divisions along the sweep of the rows between the two.
        size_t across = std::max(bottom.size(), top.size()) - 1;
        if (left.size() > 2 && s.GetType() == GeomAbs_SurfaceOfRevolution) {
            const gp_Ax1 axis = s.AxeOfRevolution();
            const gp_Lin line(axis);
            double r = 0;
            for (size_t k : left) r = std::max(r, line.Distance(pts[k]));
            const double need = std::ceil((u1 - u0) / circle_step(r, lin_, ang_) - 1e-9);
            if (!(need < 1e6)) return false;
            across = std::max(across, static_cast<size_t>(need));
        }
        if (left.size() * across > kMostPoints) return false;
        std::vector<std::vector<int>> rows;
        auto indices = [](const std::vector<size_t>& path) {
            return std::vector<int>(path.begin(), path.end());
        };
        rows.push_back(indices(bottom));
        for (size_t k = 1; k + 1 < left.size(); ++k) {
            std::vector<int> row{static_cast<int>(left[k])};
            const double v = uv[left[k]].y;
            for (size_t j = 1; j < across; ++j) {
                const double u = u0 + (u1 - u0) * static_cast<double>(j) / static_cast<double>(across);
                row.push_back(static_cast<int>(pts.size()));
                pts.push_back(s.Value(u, v));
                uv.push_back({u, v});
            }
            row.push_back(static_cast<int>(right[k]));
            rows.push_back(std::move(row));
        }
        rows.push_back(indices(top));
        std::vector<int> tris;
        double area = 0;
        for (size_t r = 0; r + 1 < rows.size(); ++r)
            zip_rows(rows[r], rows[r + 1], uv, [&](int p, int q, int w) {
                const double c = geom_tessellate_cross(uv[static_cast<size_t>(p)], uv[static_cast<size_t>(q)],
                                                         uv[static_cast<size_t>(w)]);
                if (c <= 0) return;  // a sliver where the rows meet
                area += c / 2;
                tris.insert(tris.end(), {p, q, w});
            });
        // The strips cover the rectangle, no more and no less.
        const double want = (u1 - u0) * (v1 - v0);
        if (std::abs(area - want) > 1e-9 * want) return false;
        add_triangles(f, s, pts, uv, tris, m, scale);
        return true;
    }

    double lin_, ang_;
    TopTools_IndexedMapOfShape edges_;
    std::vector<std::vector<double>> params_;
};

}  // namespace

bool plane_face_loops(const TopoDS_Face& f, double linear, double angular, PlaneFaceLoops& out) {
    BRepAdaptor_Surface s(f, false);
    if (s.GetType() != GeomAbs_Plane) return false;
    Mesher mesher(f, linear, angular);
    return mesher.plane_loops(f, s.Plane(), out);
}

bool fast_tessellate(const TopoDS_Shape& shape, double linear, double angular, double scale, Mesh& out) {
    Mesher mesher(shape, linear, angular);
    Mesh m;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next())
        if (!mesher.face(TopoDS::Face(ex.Current()), m, scale)) return false;
    append_mesh(m, out);
    return true;
}

void append_mesh(const Mesh& part, Mesh& out) {
    const int64_t base = static_cast<int64_t>(out.verts.size() / 3);
    out.verts.insert(out.verts.end(), part.verts.begin(), part.verts.end());
    out.faces.reserve(out.faces.size() + part.faces.size());
    for (const int64_t i : part.faces) out.faces.push_back(base + i);
}

void weld(Mesh& m) {
    struct Key {
        double x, y, z;
        bool operator==(const Key& o) const { return x == o.x && y == o.y && z == o.z; }
    };
    struct Hash {
        size_t operator()(const Key& k) const {
            auto h = [](double d) { return std::hash<double>()(d == 0.0 ? 0.0 : d); };
            return h(k.x) ^ (h(k.y) * 1000003u) ^ (h(k.z) * 998244353u);
        }
    };
    std::unordered_map<Key, int64_t, Hash> index;
    index.reserve(m.verts.size() / 3);
    std::vector<double> verts;
    verts.reserve(m.verts.size());
    std::vector<int64_t> remap(m.verts.size() / 3);
    for (size_t k = 0; k < remap.size(); ++k) {
        Key key{m.verts[3 * k] + 0.0, m.verts[3 * k + 1] + 0.0, m.verts[3 * k + 2] + 0.0};
        auto [it, fresh] = index.emplace(key, static_cast<int64_t>(verts.size() / 3));
        if (fresh) {
            verts.push_back(key.x);
            verts.push_back(key.y);
            verts.push_back(key.z);
        }
        remap[k] = it->second;
    }
    std::vector<int64_t> faces;
    faces.reserve(m.faces.size());
    for (size_t t = 0; t + 2 < m.faces.size(); t += 3) {
        const int64_t a = remap[static_cast<size_t>(m.faces[t])], b = remap[static_cast<size_t>(m.faces[t + 1])],
                      c = remap[static_cast<size_t>(m.faces[t + 2])];
        if (a == b || b == c || a == c) continue;  // collapsed
        faces.insert(faces.end(), {a, b, c});
    }
    m.verts = std::move(verts);
    m.faces = std::move(faces);
}

}  // namespace ifc::geom
