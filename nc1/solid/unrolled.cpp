// Outline helpers of the developed plane: faces from outlines and back,
// end-plane boxes, piece boundaries and their provenance, cylinder parameter
// curves, outline clean-up, the self-crossing test and chain pairing.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <GCE2d_MakeArcOfCircle.hxx>
#include <GCE2d_MakeSegment.hxx>
#include <GProp_GProps.hxx>
#include <Geom2dConvert.hxx>
#include <Geom2d_BSplineCurve.hxx>
#include <Geom2d_TrimmedCurve.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gp_Ax2.hxx>
#include <gp_Circ.hxx>
#include <gp_Pnt2d.hxx>

#include "base/py/pynum.hpp"
#include "nc1/solid/tube.hpp"
#include "nc1/solid/tube_detail.hpp"
#include "nc1/solid/solid_detail.hpp"

namespace nc1::solid {

namespace {

constexpr double kUnrolledTwoPi = 2.0 * std::numbers::pi;

// The floor modulo brings negative angles into 0..2 pi as well: -pi/2 becomes 3 pi/2. The sweep
// tests of _on_source rely on this, since they subtract angles in either order.
double unrolled_mod2pi(double a) { return base::py::floor_mod(a, kUnrolledTwoPi); }
double unrolled_chord(const Edge2D& e) { return std::hypot(e.end.x - e.start.x, e.end.y - e.start.y); }

}  // namespace

// ---------------------------------------------------------------------------
// Outline faces

TopoDS_Face _face_xs(std::span<const Edge2D> edges, double ds) {
    std::vector<TopoDS_Edge> es;
    es.reserve(edges.size());
    for (const Edge2D& e : edges) {
        const Vec3 A(e.start.x, e.start.y + ds, 0.0), Z(e.end.x, e.end.y + ds, 0.0);
        // The chord is measured, not the length along the arc. The comparison is negated so that a
        // length that is not a number drops the edge too.
        if (!(std::hypot(Z[0] - A[0], Z[1] - A[1]) >= 1e-09)) continue;
        // An edge marked as an arc but carrying no circle is drawn as its chord.
        if (e.type == 'L' || !e.circle) {
            es.push_back(edge_line(A, Z));
        } else {
            // The midpoint is taken on the circle as stored, which does not know about ds; the
            // shift is added afterwards, as for the two ends. Adding it to the ends alone would
            // bend the arc out of shape.
            const XY m = _arc_mid(e.start, e.end, *e.circle);
            es.push_back(edge_arc(A, Vec3(m.x, m.y + ds, 0.0), Z));
        }
    }
    return face_of(wire_of(es));
}

Edge2D _edge_xs(const TopoDS_Edge& e) {
    return kernel_guard([&] {
        BRepAdaptor_Curve c(e);
        const double f = c.FirstParameter(), l = c.LastParameter();
        gp_Pnt p0 = c.Value(f), p1 = c.Value(l);
        // The curve's parameters ignore the orientation of the edge in its wire. A reversed edge
        // therefore swaps its ends here, before the turning sense below is worked out from the
        // start point.
        if (e.Orientation() == TopAbs_REVERSED) std::swap(p0, p1);
        Edge2D out;
        out.start = {p0.X(), p0.Y()};
        out.end = {p1.X(), p1.Y()};
        if (c.GetType() == GeomAbs_Line) return out;
        if (c.GetType() == GeomAbs_Circle) {
            const gp_Circ circ = c.Circle();
            const double cx = circ.Location().X(), cy = circ.Location().Y();
            const gp_Pnt pm = c.Value((f + l) / 2.0);
            // The cross product of centre-to-start and centre-to-middle gives the turning sense.
            // The middle is less than half a turn from the start for an arc short of a full
            // circle, so the sign holds for long arcs too: start at 0 degrees and middle at 135
            // degrees give sin 135 > 0, counter-clockwise. With swapped ends the sign turns over
            // by itself.
            const double cr = (out.start.x - cx) * (pm.Y() - cy) - (out.start.y - cy) * (pm.X() - cx);
            out.type = 'A';
            out.circle = Circle2D{cx, cy, circ.Radius(), cr > 0};
            return out;
        }
        throw BuildError(std::string("unexpected curve type in the unrolled tube contour"));
    });
}

TopoDS_Shape plane_box(const nc1::interpreter::TubeEndPlane& pl, double R, double big, std::optional<double> lat,
                       std::optional<double> depth) {
    const double la = lat.value_or(big), de = depth.value_or(big);
    const std::array<double, 3> no = nc1::tube::plane_normal_out(pl);
    const Vec3 n(no[0], no[1], no[2]);
    // The first side direction is square to the normal and to z. A normal along z gives a
    // vanishing product, so y stands in; without that the division by the norm below would fail.
    Vec3 vx = _cross3(n, Vec3(0.0, 0.0, 1.0));
    if (vx.norm() < 1e-06) vx = _cross3(n, Vec3(0.0, 1.0, 0.0));
    vx /= vx.norm();
    const Vec3 vy = _cross3(n, vx);
    // The corner lies half a side back along both side directions, which centres the square on the
    // axis crossing. With n = (1, 0, 0), R = 50 and lat = 100, vx is (0, -1, 0) and vy is (0, 0,
    // -1), so the corner is (x0, 100, 150) and the square covers y -100..100 and z -50..150.
    const Vec3 corner = Vec3(pl.x0, 0.0, R) - la * vx - la * vy;
    return kernel_guard([&] {
        // vy is n x vx, which is also how gp_Ax2 derives its Y direction from the normal and X.
        // The box thus grows from the corner along vx, vy and the outward normal.
        const gp_Ax2 frame(P(corner), gp_Dir(n[0], n[1], n[2]), gp_Dir(vx[0], vx[1], vx[2]));
        return BRepPrimAPI_MakeBox(frame, 2.0 * la, 2.0 * la, de).Shape();
    });
}

// ---------------------------------------------------------------------------
// Faces, boundaries, provenance

std::vector<TopoDS_Face> _faces_of(const TopoDS_Shape& shape) {
    return kernel_guard([&] {
        std::vector<TopoDS_Face> out;
        for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) out.push_back(TopoDS::Face(ex.Current()));
        return out;
    });
}

std::vector<Edge2D> _piece_edges(const TopoDS_Face& face) {
    std::vector<Edge2D> out = kernel_guard([&] {
        int nw = 0;
        for (TopExp_Explorer ex(face, TopAbs_WIRE); ex.More(); ex.Next()) ++nw;
        // A piece with a hole, or a face without a wire, is refused, because a tool is made from
        // one closed outline only.
        if (nw != 1)
            throw BuildError(std::string("removal piece of the unrolled tube has ") + std::to_string(nw) +
                             " boundaries");
        const TopoDS_Wire w = BRepTools::OuterWire(face);
        std::vector<Edge2D> es;
        // The wire explorer walks the edges in the order in which they connect, which a plain
        // search for edges does not promise. The orientation in the wire is put on each edge so
        // that _edge_xs returns it in the direction of travel.
        for (BRepTools_WireExplorer we(w, face); we.More(); we.Next()) {
            const TopoDS_Edge e = TopoDS::Edge(we.Current().Oriented(we.Orientation()));
            es.push_back(_edge_xs(e));
        }
        return es;
    });
    std::vector<XY> test;
    for (const Edge2D& e : out) {
        test.push_back(e.start);
        // Arc midpoints go into the test polygon because the corners alone may enclose nothing: a
        // half disc of one line and one arc has just two corners and area zero, so its sense could
        // not be told.
        if (e.type == 'A' && e.circle) test.push_back(_arc_mid(e.start, e.end, *e.circle));
    }
    // Turning the outline round takes three changes together: the order of the edges, the ends of
    // each edge and the sense of each arc. Leaving one out would break the chain or send an arc
    // the other way round its circle.
    if (poly_area(test) < 0) {
        std::reverse(out.begin(), out.end());
        for (Edge2D& e : out) {
            std::swap(e.start, e.end);
            if (e.circle) e.circle->ccw = !e.circle->ccw;
        }
    }
    return out;
}

std::vector<SourceEdge> _sources(const nc1::tube::Poly& poly, double P, std::span<const int> shifts) {
    std::vector<SourceEdge> out;
    const size_t n = poly.size();
    out.reserve(n * shifts.size());
    for (int k : shifts) {
        // The copies cover pieces that lie across the seam of the development. With P = 300, a
        // corner at s = 10 also appears at -290 and 310, and the circle centres move by the same
        // amount.
        const double ds = k * P;
        for (size_t i = 0; i < n; ++i) {
            const nc1::tube::Vertex& a = poly[i];
            const nc1::tube::Vertex& b = poly[(i + 1) % n];
            SourceEdge e;
            e.start = {a.x, a.s + ds};
            e.end = {b.x, b.s + ds};
            if (nc1::tube::is_arc(a)) {
                const nc1::tube::Circle c = nc1::tube::circle_of(poly, i);
                e.type = 'A';
                e.circle = Circle2D{c.cx, c.cs + ds, c.rho, c.ccw};
            }
            // Edge i takes its offsets from the vertex where it starts; the last edge closes back
            // to vertex 0. The index is the same in every shifted copy, so a match on a copy still
            // leads back to the contour edge.
            e.o_out = a.o_out;
            e.o_in = a.o_in;
            e.exact = a.exact;
            e.index = int(i);
            out.push_back(e);
        }
    }
    return out;
}

bool _on_source(const Edge2D& edge, const SourceEdge& src, double tol) {
    const bool arc = edge.type != 'L', src_arc = src.type != 'L';
    if (arc != src_arc) return false;
    if (!arc) {
        const double lx = src.end.x - src.start.x, ly = src.end.y - src.start.y;
        const double L = std::hypot(lx, ly);
        // A source line without length has no direction to measure against, so nothing lies on it.
        if (!(L >= 1e-09)) return false;
        const double ux = lx / L, uy = ly / L;
        for (const XY& p : {edge.start, edge.end}) {
            const double wx = p.x - src.start.x, wy = p.y - src.start.y;
            // With (ux, uy) of length one the cross product is the distance from the source line,
            // and the dot product below is the position along it. The direction of travel is not
            // compared, so an edge running against its source still matches.
            if (!(std::abs(ux * wy - uy * wx) <= tol)) return false;
            const double pr = wx * ux + wy * uy;
            if (!(pr >= -tol && pr <= L + tol)) return false;
        }
        return true;
    }
    if (!edge.circle || !src.circle) return false;
    const Circle2D& c = *src.circle;
    const Circle2D& pc = *edge.circle;
    if (!(std::abs(pc.cx - c.cx) <= tol) || !(std::abs(pc.cy - c.cy) <= tol) || !(std::abs(pc.R - c.R) <= tol))
        return false;
    const auto ang = [&](const XY& p) { return std::atan2(p.y - c.cy, p.x - c.cx); };
    const double a0 = ang(src.start), a1 = ang(src.end);
    // The sweep is measured in the source's own sense. A counter-clockwise arc from 350 to 20
    // degrees gives 20 - 350 = -330, which the modulo turns into 30 degrees.
    const double sw = c.ccw ? unrolled_mod2pi(a1 - a0) : unrolled_mod2pi(a0 - a1);
    const XY m = _arc_mid(edge.start, edge.end, pc);
    const double am = ang(m);
    // The middle of the piece arc is measured from the same start and in the same sense as the
    // sweep, so the two angles compare directly; the last line allows 1e-07 rad beyond the end.
    const double rel = c.ccw ? unrolled_mod2pi(am - a0) : unrolled_mod2pi(a0 - am);
    return rel <= sw + 1e-07;
}

// ---------------------------------------------------------------------------
// Cylinder parameter curves

double _area2d(const TopoDS_Shape& face) {
    return kernel_guard([&] {
        GProp_GProps g;
        BRepGProp::SurfaceProperties(face, g);
        return g.Mass();
    });
}

Handle(Geom2d_Curve) _pcurve(const Edge2D& edge, double R) {
    return kernel_guard([&]() -> Handle(Geom2d_Curve) {
        if (edge.type == 'L' || !edge.circle) {
            // R is the radius of the development, also when the curve is meant for a cylinder of
            // another radius; dividing by that other radius would turn the edge to a wrong angle.
            const gp_Pnt2d a(-edge.start.y / R, edge.start.x), b(-edge.end.y / R, edge.end.x);
            Handle(Geom2d_TrimmedCurve) seg = GCE2d_MakeSegment(a, b).Value();
            Handle(Geom2d_Curve) out = seg;
            return out;
        }
        const XY m = _arc_mid(edge.start, edge.end, *edge.circle);
        const Handle(Geom2d_TrimmedCurve) arc =
            GCE2d_MakeArcOfCircle(gp_Pnt2d(edge.start.x, edge.start.y), gp_Pnt2d(m.x, m.y),
                                  gp_Pnt2d(edge.end.x, edge.end.y))
                .Value();
        // Dividing s by R stretches one axis only, so the circle becomes an ellipse in (u, v). A
        // rational B-spline keeps its exact shape when such a linear map is applied to its poles
        // and the weights stay as they are. With R = 50 the pole x = 20, s = 100 goes to (-2, 20).
        Handle(Geom2d_BSplineCurve) bs = Geom2dConvert::CurveToBSplineCurve(arc);
        for (int i = 1; i <= bs->NbPoles(); ++i) {
            const gp_Pnt2d p = bs->Pole(i);
            bs->SetPole(i, gp_Pnt2d(-p.Y() / R, p.X()));
        }
        Handle(Geom2d_Curve) out = bs;
        return out;
    });
}

TopoDS_Edge _cyl_edge(const Edge2D& edge, const Handle(Geom_Surface)& surf, double R) {
    const Handle(Geom2d_Curve) c = _pcurve(edge, R);
    return kernel_guard([&] {
        TopoDS_Edge e = BRepBuilderAPI_MakeEdge(c, surf, c->FirstParameter(), c->LastParameter()).Edge();
        // An edge made from a parameter curve and a surface has no 3D curve of its own; it is
        // derived here to within 1e-07.
        BRepLib::BuildCurves3d(e, 1e-07);
        return e;
    });
}

// ---------------------------------------------------------------------------
// Clean-up, self-crossing, chain pairing

std::vector<Edge2D> _merge_lines(std::span<const Edge2D> edges, double tol) {
    std::vector<Edge2D> out;
    for (const Edge2D& e : edges)
        if (unrolled_chord(e) > tol) out.push_back(e);
    // Fewer than three edges are returned unmerged, since joining them could not leave a closed
    // outline.
    if (out.size() < 3) return out;
    bool changed = true;
    while (changed && out.size() > 2) {
        changed = false;
        const size_t m = out.size();
        for (size_t i = 0; i < m; ++i) {
            const Edge2D& p = out[i];
            const Edge2D& q = out[(i + 1) % m];
            if (p.type != 'L' || q.type != 'L') continue;
            const double d1x = p.end.x - p.start.x, d1y = p.end.y - p.start.y;
            const double d2x = q.end.x - q.start.x, d2y = q.end.y - q.start.y;
            const double l1 = std::hypot(d1x, d1y), l2 = std::hypot(d2x, d2y);
            // Besides being nearly parallel the edges must point the same way; the positive dot
            // product keeps a spike that doubles back from being merged. For (0,0)-(10,0) and
            // (10,0)-(20,0.0005) the cross product is 0.005 against a limit of 0.01, so they
            // become (0,0)-(20,0.0005).
            if (std::abs(d1x * d2y - d1y * d2x) <= 0.0001 * l1 * l2 && d1x * d2x + d1y * d2y > 0) {
                out[i] = Edge2D{'L', p.start, q.end, std::nullopt};
                // For the last edge the neighbour is edge 0, so the merge also works across the
                // start of the list. Erasing makes p, q and m stale, hence the break and the fresh
                // scan.
                out.erase(out.begin() + std::ptrdiff_t((i + 1) % m));
                changed = true;
                break;
            }
        }
    }
    return out;
}

bool _self_intersects(std::span<const XY> pts) {
    const size_t n = pts.size();
    const auto orient = [](const XY& p, const XY& q, const XY& r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    for (size_t i = 0; i < n; ++i) {
        const XY& a = pts[i];
        const XY& b = pts[(i + 1) % n];
        for (size_t j = i + 2; j < n; ++j) {
            // The first and the last edge share the corner pts[0] and count as neighbours.
            if (i == 0 && j == n - 1) continue;
            const XY& c = pts[j];
            const XY& e = pts[(j + 1) % n];
            // Each edge must have the other's ends on opposite sides, so touching or overlapping
            // edges do not count. In the bow tie (0,0), (2,2), (2,0), (0,2) the diagonals give
            // orientations of 4 and -4 both ways, a product of -16, and cross.
            if (orient(c, e, a) * orient(c, e, b) < -1e-12 && orient(a, b, c) * orient(a, b, e) < -1e-12) return true;
        }
    }
    return false;
}

namespace {

// One stretch of an outline: either a single edge on a strip boundary (clip), or the run of edges
// between two such edges.
struct ChainPiece {
    bool clip = false;
    std::vector<Edge2D> edges;
};

std::optional<std::vector<ChainPiece>> split_pieces(std::span<const Edge2D> es, double z0, double z1, double tol) {
    const auto on_clip = [&](const Edge2D& e) {
        return std::abs(e.start.x - e.end.x) < tol &&
               (std::abs(e.start.x - z0) < tol || std::abs(e.start.x - z1) < tol);
    };
    const size_t n = es.size();
    // The walk starts at a boundary edge so that no run is cut in two by the place where the list
    // happens to begin. An outline without a boundary edge has no such place and gives no pieces.
    size_t i0 = n;
    for (size_t i = 0; i < n && i0 == n; ++i)
        if (on_clip(es[i])) i0 = i;
    if (i0 == n) return std::nullopt;
    std::vector<ChainPiece> out;
    std::vector<Edge2D> run;
    for (size_t k = 0; k < n; ++k) {
        const Edge2D& e = es[(i0 + k) % n];
        if (on_clip(e)) {
            if (!run.empty()) out.push_back({false, std::move(run)}), run.clear();
            out.push_back({true, {e}});
        } else {
            run.push_back(e);
        }
    }
    if (!run.empty()) out.push_back({false, std::move(run)});
    return out;
}

std::vector<double> s_values(const std::vector<Edge2D>& chain) {
    std::vector<double> v{chain.front().start.x};
    // A chain of n edges gives n + 1 values; it must have at least one edge, which split_pieces
    // ensures.
    for (const Edge2D& e : chain) v.push_back(e.end.x);
    return v;
}

void subdivide(const std::vector<Edge2D>& chain, const std::vector<double>& cuts, double tol,
               std::vector<Edge2D>& out) {
    for (const Edge2D& e : chain) {
        const XY p = e.start, q = e.end;
        const double lo = std::min(p.x, q.x), hi = std::max(p.x, q.x);
        std::vector<double> inner;
        for (double c : cuts)
            if (lo + tol < c && c < hi - tol) inner.push_back(c);
        // The cuts must follow the direction of travel, or the parts would run back and forth.
        if (p.x > q.x) std::sort(inner.begin(), inner.end(), std::greater<>());
        else std::sort(inner.begin(), inner.end());
        XY cur = p;
        for (double c : inner) {
            // The point is interpolated on the whole edge, not from the previous cut, so errors do
            // not add up. From (0,0) to (10,5) a cut at 4 gives (4,2).
            const XY nv{c, p.y + (q.y - p.y) * (c - p.x) / (q.x - p.x)};
            out.push_back(Edge2D{'L', cur, nv, std::nullopt});
            cur = nv;
        }
        out.push_back(Edge2D{'L', cur, q, std::nullopt});
    }
}

}  // namespace

std::optional<std::pair<std::vector<Edge2D>, std::vector<Edge2D>>> _unify_chains(std::span<const Edge2D> et,
                                                                                 std::span<const Edge2D> eb, double z0,
                                                                                 double z1, double tol) {
    std::optional<std::vector<ChainPiece>> pa = split_pieces(et, z0, z1, tol);
    std::optional<std::vector<ChainPiece>> pb = split_pieces(eb, z0, z1, tol);
    if (!pa || !pb) return std::nullopt;
    const size_t na = pa->size(), nb = pb->size();
    std::optional<size_t> shift;
    // The two outlines may begin at different boundary edges, so the second list is turned until
    // kinds and boundaries agree piece by piece. The first turn that fits is kept; if its chains
    // fail the checks below, no other is tried.
    for (size_t r = 0; r < nb && !shift; ++r) {
        if (na != nb) break;
        bool ok = true;
        for (size_t i = 0; i < na && ok; ++i) {
            const ChainPiece& A = (*pa)[i];
            const ChainPiece& B = (*pb)[(i + r) % nb];
            if (A.clip != B.clip) ok = false;
            else if (A.clip && !(std::abs(A.edges[0].start.x - B.edges[0].start.x) < tol)) ok = false;
        }
        if (ok) shift = r;
    }
    if (!shift) return std::nullopt;
    std::vector<Edge2D> ta, tb;
    for (size_t i = 0; i < na; ++i) {
        const ChainPiece& A = (*pa)[i];
        const ChainPiece& B = (*pb)[(i + *shift) % nb];
        if (A.clip) {
            ta.push_back(A.edges[0]);
            tb.push_back(B.edges[0]);
            continue;
        }
        for (const std::vector<Edge2D>* c : {&A.edges, &B.edges})
            for (const Edge2D& e : *c)
                if (e.type != 'L') return std::nullopt;
        const std::vector<double> sa = s_values(A.edges), sb = s_values(B.edges);
        const double da = sa.back() - sa.front(), db = sb.back() - sb.front();
        // Paired chains must cover a real length in s, run the same way and begin and end at the
        // same s; otherwise their parts would not face each other.
        if (!(std::abs(da) >= tol) || !(da * db > 0) || !(std::abs(sa.front() - sb.front()) <= tol) ||
            !(std::abs(sa.back() - sb.back()) <= tol))
            return std::nullopt;
        // A chain that turns back in s would meet one cut more than once, and the edge counts
        // could then differ.
        for (const auto& [v, d] : {std::pair{&sa, da}, std::pair{&sb, db}})
            for (size_t k = 0; k + 1 < v->size(); ++k)
                if (((*v)[k + 1] - (*v)[k]) * d < -tol) return std::nullopt;
        std::set<double> cs;
        for (const std::vector<double>* v : {&sa, &sb})
            for (double x : *v) cs.insert(base::py::round(x, 9));
        const std::vector<double> cuts(cs.begin(), cs.end());
        subdivide(A.edges, cuts, tol, ta);
        subdivide(B.edges, cuts, tol, tb);
    }
    return std::pair{std::move(ta), std::move(tb)};
}

}  // namespace nc1::solid
