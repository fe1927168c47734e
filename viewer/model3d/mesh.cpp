#include "viewer/model3d/mesh.hpp"

#include <cmath>
#include <unordered_map>

#include <BRepAdaptor_Curve.hxx>
#include <BRepMesh_IncrementalMesh.hxx>
#include <BRep_Tool.hxx>
#include <GCPnts_TangentialDeflection.hxx>
#include <Poly_Triangulation.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Circ.hxx>

namespace viewer::model3d {

Mat4 trsf_to_np(const gp_Trsf& trsf) {
    Mat4 m = jednotkova();
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 4; ++c) m[4 * (r - 1) + (c - 1)] = trsf.Value(r, c);
    return m;
}

std::optional<SietTvaru> citaj_siet(const TopoDS_Shape& shape) {
    SietTvaru out;
    long long base = 0;
    for (TopExp_Explorer ex(shape, TopAbs_FACE); ex.More(); ex.Next()) {
        const TopoDS_Face face = TopoDS::Face(ex.Current());
        TopLoc_Location loc;
        const Handle(Poly_Triangulation) tri = BRep_Tool::Triangulation(face, loc);
        if (tri.IsNull()) continue;
        const int n = tri->NbNodes();
        const int m = tri->NbTriangles();
        if (n == 0 || m == 0) continue;

        const std::size_t p0 = out.pos.size();
        out.pos.resize(p0 + 3 * static_cast<std::size_t>(n));
        double* p = out.pos.data() + p0;
        for (int i = 1; i <= n; ++i) {
            const gp_Pnt q = tri->Node(i);
            p[3 * (i - 1)] = q.X();
            p[3 * (i - 1) + 1] = q.Y();
            p[3 * (i - 1) + 2] = q.Z();
        }
        if (!loc.IsIdentity()) {
            const Mat4 t = trsf_to_np(loc.Transformation());
            for (int i = 0; i < n; ++i) {
                double* v = p + 3 * i;
                const double x = v[0], y = v[1], z = v[2];
                for (int r = 0; r < 3; ++r) v[r] = t[4 * r] * x + t[4 * r + 1] * y + t[4 * r + 2] * z + t[4 * r + 3];
            }
        }
        const bool reversed = face.Orientation() == TopAbs_REVERSED;
        const std::size_t i0 = out.idx.size();
        out.idx.resize(i0 + 3 * static_cast<std::size_t>(m));
        long long* ix = out.idx.data() + i0;
        std::vector<double> acc(3 * static_cast<std::size_t>(n), 0.0);
        for (int j = 1; j <= m; ++j) {
            int a, b, c;
            tri->Triangle(j).Get(a, b, c);
            if (reversed) std::swap(b, c);
            const long long r[3] = {a - 1, b - 1, c - 1};
            for (long long k : r)
                if (k < 0 || k >= n) throw Standard_Failure("triangle node outside the face's nodes");
            const double* A = p + 3 * r[0];
            const double* B = p + 3 * r[1];
            const double* C = p + 3 * r[2];
            const double e1[3] = {B[0] - A[0], B[1] - A[1], B[2] - A[2]};
            const double e2[3] = {C[0] - A[0], C[1] - A[1], C[2] - A[2]};
            const double nn[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
            for (int q = 0; q < 3; ++q) {
                ix[3 * (j - 1) + q] = r[q] + base;
                for (int k = 0; k < 3; ++k) acc[3 * r[q] + k] += nn[k];
            }
        }
        for (int i = 0; i < n; ++i) {
            double* v = &acc[3 * i];
            double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
            if (len == 0.0) len = 1.0;
            for (int k = 0; k < 3; ++k) v[k] /= len;
        }
        out.nrm.insert(out.nrm.end(), acc.begin(), acc.end());
        base += n;
    }
    if (out.pos.empty()) return std::nullopt;
    return out;
}

std::optional<SietTvaru> mesh_shape(const TopoDS_Shape& shape, double lin, double ang) {
    { BRepMesh_IncrementalMesh mesher(shape, lin, Standard_False, ang, Standard_True); }
    return citaj_siet(shape);
}

std::vector<double> edges_shape(const TopoDS_Shape& shape, double lin, double ang) {
    std::vector<double> seg;
    for (TopExp_Explorer ex(shape, TopAbs_EDGE); ex.More(); ex.Next()) {
        try {
            const TopoDS_Edge edge = TopoDS::Edge(ex.Current());
            BRepAdaptor_Curve curve(edge);
            GCPnts_TangentialDeflection disc(curve, ang, lin, 2);
            const int np = disc.NbPoints();
            gp_Pnt prev;
            for (int i = 1; i <= np; ++i) {
                const gp_Pnt q = disc.Value(i);
                if (i > 1) {
                    const double s[6] = {prev.X(), prev.Y(), prev.Z(), q.X(), q.Y(), q.Z()};
                    seg.insert(seg.end(), s, s + 6);
                }
                prev = q;
            }
        } catch (const Standard_Failure&) {
            // An edge without a usable curve is left out; the others go on.
        } catch (const std::exception&) {
        }
    }
    return seg;
}

std::vector<Kruh> bez_opakovanych_kruhov(const std::vector<Kruh>& raw) {
    // Kept circles are filed in a grid of 0.01 cells by centre: a repeat
    // lies within 0.01 in every coordinate, so in the same or a neighbouring
    // cell. Non-finite centres can repeat nothing and are never filed.
    constexpr double tol = 0.01;
    struct CellHash {
        std::size_t operator()(const std::array<long long, 3>& c) const {
            const auto u = [](long long v) { return static_cast<unsigned long long>(v); };
            return std::hash<unsigned long long>()(u(c[0]) * 73856093ULL ^ u(c[1]) * 19349663ULL ^ u(c[2]) * 83492791ULL);
        }
    };
    std::unordered_map<std::array<long long, 3>, std::vector<std::size_t>, CellHash> grid;
    std::vector<Kruh> kept;
    auto cell = [](double v) { return static_cast<long long>(std::floor(v / tol)); };
    for (const Kruh& k : raw) {
        const bool finite = std::isfinite(k[0]) && std::isfinite(k[1]) && std::isfinite(k[2]) &&
                            std::fabs(k[0]) < 1e15 && std::fabs(k[1]) < 1e15 && std::fabs(k[2]) < 1e15;
        bool repeat = false;
        if (finite) {
            const long long cx = cell(k[0]), cy = cell(k[1]), cz = cell(k[2]);
            for (long long dx = -1; dx <= 1 && !repeat; ++dx)
                for (long long dy = -1; dy <= 1 && !repeat; ++dy)
                    for (long long dz = -1; dz <= 1 && !repeat; ++dz) {
                        auto it = grid.find({cx + dx, cy + dy, cz + dz});
                        if (it == grid.end()) continue;
                        for (std::size_t i : it->second) {
                            const Kruh& q = kept[i];
                            if (std::fabs(q[0] - k[0]) < tol && std::fabs(q[1] - k[1]) < tol &&
                                std::fabs(q[2] - k[2]) < tol && std::fabs(q[6] - k[6]) < tol) {
                                repeat = true;
                                break;
                            }
                        }
                    }
        }
        if (repeat) continue;
        if (finite) grid[{cell(k[0]), cell(k[1]), cell(k[2])}].push_back(kept.size());
        kept.push_back(k);
    }
    return kept;
}

std::vector<Kruh> circles_shape(const TopoDS_Shape& shape) {
    std::vector<Kruh> raw;
    for (TopExp_Explorer ex(shape, TopAbs_EDGE); ex.More(); ex.Next()) {
        try {
            const TopoDS_Edge edge = TopoDS::Edge(ex.Current());
            BRepAdaptor_Curve curve(edge);
            if (curve.GetType() != GeomAbs_Circle) continue;
            const gp_Circ c = curve.Circle();
            const gp_Pnt o = c.Location();
            const gp_Dir d = c.Axis().Direction();
            raw.push_back({o.X(), o.Y(), o.Z(), d.X(), d.Y(), d.Z(), c.Radius()});
        } catch (const Standard_Failure&) {
        } catch (const std::exception&) {
        }
    }
    return bez_opakovanych_kruhov(raw);
}

}  // namespace viewer::model3d
