// Points on a solid's boundary and their distances to another's faces.

#include "step2nc1/same/same.hpp"
#include "step2nc1/same/same_detail.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepBndLib.hxx>
#include <BRepBuilderAPI_MakeVertex.hxx>
#include <BRepExtrema_DistShapeShape.hxx>
#include <BRepExtrema_ExtPC.hxx>
#include <BRepExtrema_ExtPF.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRepTools.hxx>
#include <BRepTools_WireExplorer.hxx>
#include <BRepTopAdaptor_FClass2d.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <ElSLib.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <Geom_Plane.hxx>
#include <Poly_Triangulation.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Vertex.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Lin.hxx>
#include <gp_Pln.hxx>
#include <gp_Pnt2d.hxx>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "nc1/solid/solid.hpp"
#include "step2nc1/geom.hpp"

namespace step2nc1::same {

std::uint64_t SampleRng::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double SampleRng::uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

std::vector<Triangles> _triangles(const TopoDS_Shape& shape, double deflection, double angle) {
    return nc1::solid::kernel_guard([&] {
        BRepMesh_IncrementalMesh mesh(shape, deflection, false, angle, true);
        std::vector<Triangles> out;
        for (const TopoDS_Face& face : faces_of(shape)) {
            TopLoc_Location loc;
            const Handle(Poly_Triangulation) tri = BRep_Tool::Triangulation(face, loc);
            if (tri.IsNull() || tri->NbTriangles() == 0) continue;
            const gp_Trsf tr = loc.Transformation();
            std::vector<Vec3> nodes(static_cast<size_t>(tri->NbNodes()));
            for (int i = 1; i <= tri->NbNodes(); ++i) {
                const gp_Pnt p = tri->Node(i).Transformed(tr);
                nodes[static_cast<size_t>(i - 1)] = Vec3(p.X(), p.Y(), p.Z());
            }
            Triangles T;
            T.reserve(static_cast<size_t>(tri->NbTriangles()));
            for (int i = 1; i <= tri->NbTriangles(); ++i) {
                int n1 = 0, n2 = 0, n3 = 0;
                tri->Triangle(i).Get(n1, n2, n3);
                T.push_back({nodes[static_cast<size_t>(n1 - 1)], nodes[static_cast<size_t>(n2 - 1)],
                             nodes[static_cast<size_t>(n3 - 1)]});
            }
            out.push_back(std::move(T));
        }
        return out;
    });
}

Points pick(const Triangles& T, int k, SampleRng& rng) {
    std::vector<double> cum(T.size());
    double total = 0.0;
    for (size_t i = 0; i < T.size(); ++i) {
        total += 0.5 * (T[i][1] - T[i][0]).cross(T[i][2] - T[i][0]).norm();
        cum[i] = total;
    }
    if (!(total > 0) || k <= 0) return {};
    std::vector<size_t> idx(static_cast<size_t>(k));
    for (size_t& i : idx) {
        const double u = rng.uniform() * total;
        i = static_cast<size_t>(std::upper_bound(cum.begin(), cum.end(), u) - cum.begin());
        i = std::min(i, T.size() - 1);
    }
    Points P;
    P.reserve(idx.size());
    for (size_t i : idx) {
        double u = rng.uniform();
        double v = rng.uniform();
        if (u + v > 1.0) {
            u = 1.0 - u;
            v = 1.0 - v;
        }
        const auto& t = T[i];
        P.push_back(t[0] + u * (t[1] - t[0]) + v * (t[2] - t[0]));
    }
    return P;
}

Points _sample(const TopoDS_Shape& shape, int n, int per_face, std::uint64_t seed, bool fine) {
    const std::vector<Triangles> faces = fine ? _triangles(shape, 0.005, 0.03) : _triangles(shape);
    if (faces.empty()) throw base::ValueError(QStringLiteral("the shape has no faces to measure"));
    SampleRng rng(seed);
    Triangles all;
    for (const Triangles& T : faces) all.insert(all.end(), T.begin(), T.end());
    Points P = pick(all, n, rng);
    if (per_face != 0)
        for (const Triangles& T : faces) {
            Points q = pick(T, per_face, rng);
            P.insert(P.end(), q.begin(), q.end());
        }
    return P;
}

// ---------------------------------------------------------------------------
// Distances to one shape's faces

namespace {

// One edge of a face: a segment where it is straight, else the kernel's
// point-to-curve extrema and its two ends.
struct FaceEdge {
    gp_Pnt a, b;
    bool straight = false;
    std::unique_ptr<BRepExtrema_ExtPC> ext;
    TopoDS_Edge edge;
};

// The outline of a plane face in its plane's (u, v) coordinates as
// polygons, one per wire (curved edges in fine chords), and whether
// a point lies within it by the even-odd rule over all of them: the wires
// whose boxes the point's ray can reach are tested, so that a face of a
// thousand openings classifies a point in the time of a few (the kernel's
// classifier walks every edge of the face each time).
class PlaneOutline {
public:
    PlaneOutline(const TopoDS_Face& f, const gp_Pln& plane) {
        for (TopExp_Explorer w(f, TopAbs_WIRE); w.More(); w.Next()) {
            Ring ring;
            for (BRepTools_WireExplorer e(TopoDS::Wire(w.Current()), f); e.More(); e.Next()) {
                const TopoDS_Edge& edge = e.Current();
                if (BRep_Tool::Degenerated(edge)) continue;
                const BRepAdaptor_Curve c(edge);
                // Each edge from its start, in chords within 2 µm of it (a
                // point that near the outline is as near it either way);
                // the next edge's start closes it.
                std::vector<gp_Pnt> along;
                if (c.GetType() == GeomAbs_Line) {
                    along = {c.Value(c.FirstParameter())};
                } else {
                    const GCPnts_TangentialDeflection chords(c, 0.05, 0.002, 2);
                    for (int k = 1; k < chords.NbPoints(); ++k) along.push_back(chords.Value(k));
                }
                if (edge.Orientation() == TopAbs_REVERSED) {
                    along.push_back(c.Value(c.LastParameter()));
                    std::reverse(along.begin(), along.end());
                    along.pop_back();
                }
                for (const gp_Pnt& q : along) {
                    double u = 0.0, v = 0.0;
                    ElSLib::Parameters(plane, q, u, v);
                    ring.pts.emplace_back(u, v);
                }
            }
            if (ring.pts.size() < 3) continue;
            for (const auto& [u, v] : ring.pts) {
                ring.lo_u = std::min(ring.lo_u, u);
                ring.hi_u = std::max(ring.hi_u, u);
                ring.lo_v = std::min(ring.lo_v, v);
                ring.hi_v = std::max(ring.hi_v, v);
            }
            rings_.push_back(std::move(ring));
        }
    }

    bool inside(double u, double v) const {
        bool in = false;
        for (const Ring& r : rings_) {
            // A ray towards +u meets only the rings across its v and beyond u.
            if (v < r.lo_v || v > r.hi_v || u > r.hi_u) continue;
            const size_t n = r.pts.size();
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const auto& [ui, vi] = r.pts[i];
                const auto& [uj, vj] = r.pts[j];
                if ((vi > v) != (vj > v) && u < (uj - ui) * (v - vi) / (vj - vi) + ui) in = !in;
            }
        }
        return in;
    }

private:
    struct Ring {
        std::vector<std::pair<double, double>> pts;
        double lo_u = 1e300, hi_u = -1e300, lo_v = 1e300, hi_v = -1e300;
    };
    std::vector<Ring> rings_;
};

}  // namespace

struct Dist::Face {
    enum class Kind { Plane, Cylinder, Other };
    Kind kind = Kind::Other;
    gp_Pln plane;
    // A cylinder's face: the foot of a point on its surface (u shifted into
    // the face's own range of u) classified against its outline, the
    // distance then the radial one.
    gp_Cylinder cylinder;
    double u0 = 0.0;
    std::unique_ptr<BRepTopAdaptor_FClass2d> inside;  // a cylinder's
    std::unique_ptr<PlaneOutline> outline;            // a plane's
    std::vector<FaceEdge> edges;
    // Any other face: the kernel's extrema on its surface, made once (its
    // grid of the surface's points is the most of each point's work).
    TopoDS_Face face;
    std::unique_ptr<BRepExtrema_ExtPF> extrema;
    double lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};  // its box

    double box_distance(const gp_Pnt& p) const {
        const double c[3] = {p.X(), p.Y(), p.Z()};
        double s = 0.0;
        for (int i = 0; i < 3; ++i) {
            const double g = std::max({lo[i] - c[i], c[i] - hi[i], 0.0});
            s += g * g;
        }
        return std::sqrt(s);
    }

    double edge_distance(const gp_Pnt& p) const {
        double best = std::numeric_limits<double>::infinity();
        for (const FaceEdge& e : edges) {
            best = std::min({best, p.Distance(e.a), p.Distance(e.b)});
            if (e.straight) {
                const gp_Vec ab(e.a, e.b);
                const double l2 = ab.SquareMagnitude();
                if (l2 > 0) {
                    const double t = std::clamp(gp_Vec(e.a, p).Dot(ab) / l2, 0.0, 1.0);
                    best = std::min(best, p.Distance(e.a.Translated(t * ab)));
                }
                continue;
            }
            const TopoDS_Vertex v = BRepBuilderAPI_MakeVertex(p).Vertex();
            e.ext->Perform(v);
            if (e.ext->IsDone()) {
                for (int k = 1; k <= e.ext->NbExt(); ++k) best = std::min(best, std::sqrt(e.ext->SquareDistance(k)));
                continue;
            }
            // The extrema of a free-form curve failed: the kernel's distance.
            BRepExtrema_DistShapeShape d(v, e.edge);
            if (d.IsDone()) best = std::min(best, d.Value());
        }
        return best;
    }

    double distance(const gp_Pnt& p) const {
        double u = 0.0, v = 0.0;
        if (kind == Kind::Other) {
            // As the kernel's distance from a point to a face: the nearest
            // of the surface's extrema within the face and of its edges
            // and corners.
            double best = edge_distance(p);
            extrema->Perform(BRepBuilderAPI_MakeVertex(p).Vertex(), face);
            if (extrema->IsDone())
                for (int k = 1; k <= extrema->NbExt(); ++k)
                    best = std::min(best, std::sqrt(extrema->SquareDistance(k)));
            return best;
        }
        if (kind == Kind::Cylinder) {
            ElSLib::Parameters(cylinder, p, u, v);
            u = u0 + base::py::floor_mod(u - u0, 2 * std::numbers::pi);
            if (inside->Perform(gp_Pnt2d(u, v)) != TopAbs_OUT)
                return std::abs(gp_Lin(cylinder.Axis()).Distance(p) - cylinder.Radius());
            return edge_distance(p);
        }
        ElSLib::Parameters(plane, p, u, v);
        if (outline->inside(u, v)) return plane.Distance(p);
        return edge_distance(p);
    }
};

Dist::Dist(const TopoDS_Shape& shape) {
    nc1::solid::kernel_guard([&] {
        for (const TopoDS_Face& f : faces_of(shape)) {
            auto pf = std::make_unique<Face>();
            TopLoc_Location loc;
            const Handle(Geom_Plane) pl = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(f, loc));
            const BRepAdaptor_Surface adaptor(f, false);
            if (!pl.IsNull()) {
                pf->kind = Face::Kind::Plane;
                pf->plane = pl->Pln().Transformed(loc.Transformation());
            } else if (adaptor.GetType() == GeomAbs_Cylinder) {
                pf->kind = Face::Kind::Cylinder;
                pf->cylinder = adaptor.Cylinder();
                double u1 = 0.0, v0 = 0.0, v1 = 0.0;
                BRepTools::UVBounds(f, pf->u0, u1, v0, v1);
            } else {
                pf->face = f;
            }
            // A free-form face's box from its surface itself (the quick box
            // of its poles misses a B-spline's own extent).
            Bnd_Box box;
            if (pf->kind == Face::Kind::Other) BRepBndLib::AddOptimal(f, box, false, false);
            else
                BRepBndLib::Add(f, box, false);
            if (box.IsVoid()) continue;
            box.Get(pf->lo[0], pf->lo[1], pf->lo[2], pf->hi[0], pf->hi[1], pf->hi[2]);
            if (pf->kind == Face::Kind::Plane) pf->outline = std::make_unique<PlaneOutline>(f, pf->plane);
            else if (pf->kind == Face::Kind::Cylinder)
                pf->inside = std::make_unique<BRepTopAdaptor_FClass2d>(f, BRep_Tool::Tolerance(f));
            else {
                pf->extrema = std::make_unique<BRepExtrema_ExtPF>();
                pf->extrema->Initialize(f, Extrema_ExtFlag_MINMAX, Extrema_ExtAlgo_Grad);
            }
            {
                for (TopExp_Explorer ex(f, TopAbs_EDGE); ex.More(); ex.Next()) {
                    const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
                    if (BRep_Tool::Degenerated(e)) continue;
                    double t0 = 0.0, t1 = 0.0;
                    if (BRep_Tool::Curve(e, t0, t1).IsNull()) continue;
                    FaceEdge pe;
                    pe.a = BRep_Tool::Pnt(TopExp::FirstVertex(e));
                    pe.b = BRep_Tool::Pnt(TopExp::LastVertex(e));
                    pe.straight = BRepAdaptor_Curve(e).GetType() == GeomAbs_Line;
                    if (!pe.straight) {
                        pe.edge = e;
                        pe.ext = std::make_unique<BRepExtrema_ExtPC>();
                        pe.ext->Initialize(e);
                    }
                    pf->edges.push_back(std::move(pe));
                }
            }
            faces_.push_back(std::move(pf));
        }
        lo_.resize(faces_.size());
        return 0;
    });
}

Dist::~Dist() = default;

double Dist::operator()(const Vec3& q) {
    const gp_Pnt p(q.x(), q.y(), q.z());
    // The face of the nearest box first (the face the point lies on, where
    // the two boundaries agree), then every face whose box is nearer than
    // the best distance so far.
    size_t first = faces_.size();
    double nearest = std::numeric_limits<double>::infinity();
    for (size_t k = 0; k < faces_.size(); ++k) {
        lo_[k] = faces_[k]->box_distance(p);
        if (lo_[k] < nearest) {
            nearest = lo_[k];
            first = k;
        }
    }
    if (first == faces_.size()) return std::numeric_limits<double>::infinity();
    double best = faces_[first]->distance(p);
    for (size_t k = 0; k < faces_.size(); ++k)
        if (k != first && lo_[k] < best) best = std::min(best, faces_[k]->distance(p));
    return best;
}

std::vector<double> Dist::operator()(const Points& P) {
    return nc1::solid::kernel_guard([&] {
        std::vector<double> out;
        out.reserve(P.size());
        for (const Vec3& q : P) out.push_back((*this)(q));
        return out;
    });
}

double surface_deviation(const TopoDS_Shape& s_a, const TopoDS_Shape& s_b, int n, int per_face, bool fine) {
    const int nf = std::max(face_count(s_a), face_count(s_b));
    const int pf = nf <= 300 ? per_face : 2;
    auto worst = [](const std::vector<double>& d) {
        if (d.empty()) throw base::ValueError(QStringLiteral("the shape has no points to measure"));
        return *std::max_element(d.begin(), d.end(), [](double a, double b) { return a < b || std::isnan(b); });
    };
    Dist to_b(s_b);
    const double da = worst(to_b(_sample(s_a, n, pf, 1, fine)));
    Dist to_a(s_a);
    const double db = worst(to_a(_sample(s_b, n, pf, 1, fine)));
    return std::max(da, db);
}

}  // namespace step2nc1::same
