// Mesh differences by binary space partitioning. Each operand's triangles
// are sorted into a tree of their planes; the pieces of one operand's
// polygons that lie inside the other are clipped away by pushing them down
// the other's tree, splitting them at every plane they cross. Faces that lie
// in one plane go to the side their normals face, so a face of one operand
// lying on a face of the other is kept once or not at all, as the solids
// require. The trees live in arrays and are walked with stacks of their own,
// so no recursion grows with the operands.

#include "ifc/geom/csg.hpp"
#include "base/disjoint_sets.hpp"
#include "ifc/geom/triangulate.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include <Eigen/Core>
#include <Eigen/Geometry>

namespace ifc::geom {
namespace {

using V3 = Eigen::Vector3d;

struct CsgPlane {
    V3 n{0, 0, 1};
    double w = 0;
};

// A convex polygon, counter-clockwise about its plane's normal.
struct CsgPolygon {
    std::vector<V3> v;
    CsgPlane plane;
};

void flip(CsgPolygon& p) {
    std::reverse(p.v.begin(), p.v.end());
    p.plane.n = -p.plane.n;
    p.plane.w = -p.plane.w;
}

// Polygons made by splitting, counted against a limit.
struct Budget {
    size_t made = 0;
    size_t most = 0;
    bool over() const { return made > most; }
};

enum : int { kOn = 0, kFront = 1, kBack = 2, kSpanning = 3 };

// Sorts `p` by `pl`: into `on_front` or `on_back` when it lies in the plane
// (by the way its normal faces), else into `front` and `back`, split in two
// where it crosses.
void csg_split(const CsgPlane& pl, CsgPolygon&& p, double eps, std::vector<CsgPolygon>& on_front,
               std::vector<CsgPolygon>& on_back, std::vector<CsgPolygon>& front, std::vector<CsgPolygon>& back,
               Budget& budget) {
    const size_t n = p.v.size();
    int kind = 0;
    thread_local std::vector<int> types;
    types.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = pl.n.dot(p.v[i]) - pl.w;
        types[i] = t < -eps ? kBack : t > eps ? kFront : kOn;
        kind |= types[i];
    }
    switch (kind) {
        case kOn: (pl.n.dot(p.plane.n) > 0 ? on_front : on_back).push_back(std::move(p)); return;
        case kFront: front.push_back(std::move(p)); return;
        case kBack: back.push_back(std::move(p)); return;
        default: break;
    }
    CsgPolygon f{{}, p.plane}, b{{}, p.plane};
    f.v.reserve(n + 1);
    b.v.reserve(n + 1);
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const int ti = types[i], tj = types[j];
        const V3& vi = p.v[i];
        const V3& vj = p.v[j];
        if (ti != kBack) f.v.push_back(vi);
        if (ti != kFront) b.v.push_back(vi);
        if ((ti | tj) == kSpanning) {
            const double t = (pl.w - pl.n.dot(vi)) / pl.n.dot(vj - vi);
            const V3 x = vi + (vj - vi) * t;
            f.v.push_back(x);
            b.v.push_back(x);
        }
    }
    ++budget.made;
    if (f.v.size() >= 3) front.push_back(std::move(f));
    if (b.v.size() >= 3) back.push_back(std::move(b));
}

struct CsgNode {
    CsgPlane plane;
    bool has_plane = false;
    std::vector<CsgPolygon> polygons;  // those in the plane
    int front = -1, back = -1;
};

class CsgTree {
public:
    CsgTree(std::vector<CsgPolygon> polygons, double eps, Budget& budget) : eps_(eps), budget_(budget) {
        nodes_.emplace_back();
        build(std::move(polygons));
    }

    // Adds polygons, each under the planes it lies beyond.
    void build(std::vector<CsgPolygon> polygons) {
        std::vector<std::pair<int, std::vector<CsgPolygon>>> todo;
        todo.emplace_back(0, std::move(polygons));
        while (!todo.empty() && !budget_.over()) {
            auto [i, list] = std::move(todo.back());
            todo.pop_back();
            if (list.empty()) continue;
            if (!nodes_[i].has_plane) {
                nodes_[i].plane = list.front().plane;
                nodes_[i].has_plane = true;
            }
            const CsgPlane pl = nodes_[i].plane;
            std::vector<CsgPolygon> front, back, on;
            for (CsgPolygon& p : list) csg_split(pl, std::move(p), eps_, on, on, front, back, budget_);
            for (CsgPolygon& p : on) nodes_[i].polygons.push_back(std::move(p));
            if (!front.empty()) {
                if (nodes_[i].front < 0) {
                    nodes_[i].front = static_cast<int>(nodes_.size());
                    nodes_.emplace_back();
                }
                todo.emplace_back(nodes_[i].front, std::move(front));
            }
            if (!back.empty()) {
                if (nodes_[i].back < 0) {
                    nodes_[i].back = static_cast<int>(nodes_.size());
                    nodes_.emplace_back();
                }
                todo.emplace_back(nodes_[i].back, std::move(back));
            }
        }
    }

    // Solid and space change places.
    void invert() {
        for (CsgNode& n : nodes_) {
            for (CsgPolygon& p : n.polygons) flip(p);
            n.plane.n = -n.plane.n;
            n.plane.w = -n.plane.w;
            std::swap(n.front, n.back);
        }
    }

    // The pieces of `polygons` outside this tree's solid.
    std::vector<CsgPolygon> clip(std::vector<CsgPolygon> polygons) const {
        if (!nodes_.front().has_plane) return polygons;
        std::vector<CsgPolygon> kept;
        std::vector<std::pair<int, std::vector<CsgPolygon>>> todo;
        todo.emplace_back(0, std::move(polygons));
        while (!todo.empty() && !budget_.over()) {
            auto [i, list] = std::move(todo.back());
            todo.pop_back();
            const CsgNode& n = nodes_[static_cast<size_t>(i)];
            std::vector<CsgPolygon> front, back;
            for (CsgPolygon& p : list) csg_split(n.plane, std::move(p), eps_, front, back, front, back, budget_);
            if (n.front >= 0) todo.emplace_back(n.front, std::move(front));
            else
                for (CsgPolygon& p : front) kept.push_back(std::move(p));
            if (n.back >= 0) todo.emplace_back(n.back, std::move(back));
        }
        return kept;
    }

    // Every polygon of this tree outside `other`'s solid.
    void clip_to(const CsgTree& other) {
        for (CsgNode& n : nodes_) n.polygons = other.clip(std::move(n.polygons));
    }

    std::vector<CsgPolygon> polygons() const {
        std::vector<CsgPolygon> all;
        for (const CsgNode& n : nodes_) all.insert(all.end(), n.polygons.begin(), n.polygons.end());
        return all;
    }

private:
    std::vector<CsgNode> nodes_;
    double eps_;
    Budget& budget_;
};

struct CellKey {
    long long x, y, z;
    bool operator==(const CellKey& o) const { return x == o.x && y == o.y && z == o.z; }
};
struct CellHash {
    size_t operator()(const CellKey& k) const {
        return std::hash<long long>()(k.x) ^ (std::hash<long long>()(k.y) * 1000003u) ^
               (std::hash<long long>()(k.z) * 998244353u);
    }
};

// Whether a point's cells of `size` are numbers a cell key holds.
bool in_cells(const V3& p, double size) { return p.allFinite() && (p.cwiseAbs() / size).maxCoeff() < 1e15; }

CellKey cell_of(const V3& p, double size) {
    return {static_cast<long long>(std::floor(p.x() / size)), static_cast<long long>(std::floor(p.y() / size)),
            static_cast<long long>(std::floor(p.z() / size))};
}

// The corners of triangle `t` (its first index); false when an index lies
// outside the points.
bool corners(const Mesh& m, size_t t, V3 (&q)[3]) {
    const size_t points = m.verts.size() / 3;
    for (size_t k = 0; k < 3; ++k) {
        const int64_t i = m.faces[t + k];
        if (i < 0 || static_cast<size_t>(i) >= points) return false;
        const size_t j = 3 * static_cast<size_t>(i);
        q[k] = V3(m.verts[j], m.verts[j + 1], m.verts[j + 2]);
    }
    return true;
}

std::vector<CsgPolygon> csg_polygons(const Mesh& m) {
    std::vector<CsgPolygon> out;
    out.reserve(m.faces.size() / 3);
    V3 q[3];
    for (size_t t = 0; t + 2 < m.faces.size(); t += 3) {
        if (!corners(m, t, q)) continue;
        V3 n = (q[1] - q[0]).cross(q[2] - q[0]);
        const double len = n.norm();
        if (!(len > 0) || !std::isfinite(len)) continue;  // no area, no face
        n /= len;
        out.push_back({{q[0], q[1], q[2]}, {n, n.dot(q[0])}});
    }
    return out;
}

void csg_append(const std::vector<CsgPolygon>& polygons, Mesh& out) {
    for (const CsgPolygon& p : polygons) {
        const int64_t base = static_cast<int64_t>(out.verts.size() / 3);
        for (const V3& v : p.v) out.verts.insert(out.verts.end(), {v.x(), v.y(), v.z()});
        for (size_t i = 1; i + 1 < p.v.size(); ++i) {
            const int64_t k = base + static_cast<int64_t>(i);
            out.faces.insert(out.faces.end(), {base, k, k + 1});
        }
    }
}

}  // namespace

double mesh_volume(const Mesh& m) {
    const size_t points = m.verts.size() / 3;
    if (points == 0) return 0;
    // About the points' middle, so that far coordinates lose no digits.
    V3 o = V3::Zero();
    for (size_t i = 0; i < points; ++i) o += V3(m.verts[3 * i], m.verts[3 * i + 1], m.verts[3 * i + 2]);
    o /= static_cast<double>(points);
    double v = 0;
    V3 q[3];
    for (size_t t = 0; t + 2 < m.faces.size(); t += 3)
        if (corners(m, t, q)) v += (q[0] - o).dot((q[1] - o).cross(q[2] - o));
    return v / 6;
}

double mesh_area(const Mesh& m) {
    double area = 0;
    V3 q[3];
    for (size_t t = 0; t + 2 < m.faces.size(); t += 3)
        if (corners(m, t, q)) area += (q[1] - q[0]).cross(q[2] - q[0]).norm() / 2;
    return area;
}

bool mesh_closes(const Mesh& m, double rel) {
    V3 sum = V3::Zero();
    double total = 0;
    V3 q[3];
    for (size_t t = 0; t + 2 < m.faces.size(); t += 3) {
        if (!corners(m, t, q)) return false;
        const V3 a = (q[1] - q[0]).cross(q[2] - q[0]);
        sum += a;
        total += a.norm();
    }
    return total > 0 && std::isfinite(total) && sum.norm() <= rel * total;
}

size_t mesh_pieces(const Mesh& m, double eps) {
    const size_t points = m.verts.size() / 3;
    const double grid = 8 * eps;
    base::DisjointSets sets(points);
    std::unordered_map<CellKey, size_t, CellHash> at;
    at.reserve(points);
    for (size_t i = 0; i < points; ++i) {
        const V3 p(m.verts[3 * i], m.verts[3 * i + 1], m.verts[3 * i + 2]);
        // A point beyond what a key holds is a piece of its own.
        if (!in_cells(p, grid)) continue;
        auto [it, fresh] = at.emplace(cell_of(p + V3::Constant(grid / 2), grid), i);
        if (!fresh) sets.join(i, it->second);
    }
    std::vector<bool> used(points, false);
    for (size_t t = 0; t + 2 < m.faces.size(); t += 3) {
        bool in_range = true;
        for (size_t k = 0; k < 3; ++k)
            in_range = in_range && m.faces[t + k] >= 0 && static_cast<size_t>(m.faces[t + k]) < points;
        if (!in_range) continue;
        for (size_t k = 0; k < 3; ++k) used[static_cast<size_t>(m.faces[t + k])] = true;
        sets.join(static_cast<size_t>(m.faces[t]), static_cast<size_t>(m.faces[t + 1]));
        sets.join(static_cast<size_t>(m.faces[t]), static_cast<size_t>(m.faces[t + 2]));
    }
    std::vector<bool> piece(points, false);
    for (size_t i = 0; i < points; ++i)
        if (used[i]) piece[sets.root(i)] = true;
    return static_cast<size_t>(std::count(piece.begin(), piece.end(), true));
}

bool conform_mesh(Mesh& m, double eps) {
    const size_t points = m.verts.size() / 3;
    if (!(eps > 0) || points == 0) return false;
    auto at = [&](size_t i) { return V3(m.verts[3 * i], m.verts[3 * i + 1], m.verts[3 * i + 2]); };
    // Points within eps merged: each looks for one kept before it in the
    // cells around its own.
    std::vector<V3> pts;
    std::vector<int> remap(points);
    {
        const double size = 2 * eps;
        std::unordered_map<CellKey, std::vector<int>, CellHash> cells;
        cells.reserve(points);
        for (size_t i = 0; i < points; ++i) {
            const V3 p = at(i);
            if (!in_cells(p, size)) return false;
            const CellKey c = cell_of(p, size);
            int found = -1;
            for (long long dx = -1; dx <= 1 && found < 0; ++dx)
                for (long long dy = -1; dy <= 1 && found < 0; ++dy)
                    for (long long dz = -1; dz <= 1 && found < 0; ++dz) {
                        auto it = cells.find({c.x + dx, c.y + dy, c.z + dz});
                        if (it == cells.end()) continue;
                        for (int k : it->second)
                            if ((pts[static_cast<size_t>(k)] - p).norm() <= eps) {
                                found = k;
                                break;
                            }
                    }
            if (found < 0) {
                found = static_cast<int>(pts.size());
                pts.push_back(p);
                cells[c].push_back(found);
            }
            remap[i] = found;
        }
    }
    // Triangles on the merged points; those no wider than eps are left out
    // (their corners become corners of their neighbours below).
    std::vector<std::array<int, 3>> tris;
    tris.reserve(m.faces.size() / 3);
    for (size_t t = 0; t + 2 < m.faces.size(); t += 3) {
        std::array<int, 3> q{};
        for (size_t k = 0; k < 3; ++k) {
            const int64_t i = m.faces[t + k];
            if (i < 0 || static_cast<size_t>(i) >= points) return false;
            q[k] = remap[static_cast<size_t>(i)];
        }
        if (q[0] == q[1] || q[1] == q[2] || q[0] == q[2]) continue;
        const V3 &a = pts[static_cast<size_t>(q[0])], &b = pts[static_cast<size_t>(q[1])],
                 &c = pts[static_cast<size_t>(q[2])];
        const double longest = std::max({(b - a).norm(), (c - b).norm(), (a - c).norm()});
        if ((b - a).cross(c - a).norm() <= eps * longest) continue;
        tris.push_back(q);
    }
    if (tris.empty()) return false;
    // The points the triangles use, in cells that hold a few of them each
    // where they fill the mesh's box evenly.
    Eigen::AlignedBox3d box;
    for (const auto& q : tris)
        for (int i : q) box.extend(pts[static_cast<size_t>(i)]);
    const V3 extent = box.sizes().cwiseMax(V3::Constant(1e-3 * box.diagonal().norm()));
    const double size =
        std::max(2 * std::cbrt(extent.prod() / std::max(1.0, static_cast<double>(pts.size()))), 16 * eps);
    if (!in_cells(box.min(), size) || !in_cells(box.max(), size)) return false;
    std::unordered_map<CellKey, std::vector<int>, CellHash> cells;
    {
        std::vector<bool> used(pts.size(), false);
        for (const auto& q : tris)
            for (int i : q) used[static_cast<size_t>(i)] = true;
        for (size_t i = 0; i < pts.size(); ++i)
            if (used[i]) cells[cell_of(pts[i], size)].push_back(static_cast<int>(i));
    }
    // Cells looked into, at most a few per side of every triangle.
    size_t looked = 0;
    const size_t most_looks = 256 * 3 * tris.size() + 65536;
    std::vector<int> out;
    out.reserve(3 * tris.size());
    std::vector<std::pair<double, int>> on;
    std::vector<int> loop;
    std::vector<P2> flat;
    std::vector<int> outer, tri2;
    for (const auto& q : tris) {
        loop.clear();
        for (size_t k = 0; k < 3; ++k) {
            const int u = q[k], v = q[(k + 1) % 3];
            const V3 &pu = pts[static_cast<size_t>(u)], &pv = pts[static_cast<size_t>(v)];
            const V3 d = pv - pu;
            const double len2 = d.squaredNorm();
            loop.push_back(u);
            on.clear();
            const CellKey lo = cell_of(pu.cwiseMin(pv) - V3::Constant(eps), size),
                          hi = cell_of(pu.cwiseMax(pv) + V3::Constant(eps), size);
            const double span = static_cast<double>(hi.x - lo.x + 1) * static_cast<double>(hi.y - lo.y + 1) *
                                static_cast<double>(hi.z - lo.z + 1);
            if (!(span <= static_cast<double>(most_looks - looked))) return false;
            for (long long x = lo.x; x <= hi.x; ++x)
                for (long long y = lo.y; y <= hi.y; ++y)
                    for (long long z = lo.z; z <= hi.z; ++z) {
                        ++looked;
                        auto it = cells.find({x, y, z});
                        if (it == cells.end()) continue;
                        for (int w : it->second) {
                            if (w == u || w == v) continue;
                            const V3& pw = pts[static_cast<size_t>(w)];
                            const double t = (pw - pu).dot(d) / len2;
                            if (!(t > 0 && t < 1)) continue;
                            if ((pu + t * d - pw).norm() > eps) continue;
                            if ((pw - pu).norm() <= eps || (pw - pv).norm() <= eps) continue;
                            on.emplace_back(t, w);
                        }
                    }
            std::sort(on.begin(), on.end());
            for (const auto& [t, w] : on) loop.push_back(w);
        }
        if (loop.size() == 3) {
            out.insert(out.end(), q.begin(), q.end());
            continue;
        }
        // Divided anew in its plane, seen along the axis its normal is
        // nearest to.
        const V3 &a = pts[static_cast<size_t>(q[0])], &b = pts[static_cast<size_t>(q[1])],
                 &c = pts[static_cast<size_t>(q[2])];
        const V3 n = (b - a).cross(c - a);
        int axis = 0;
        n.cwiseAbs().maxCoeff(&axis);
        const int ix = (axis + 1) % 3, iy = (axis + 2) % 3;
        flat.clear();
        outer.clear();
        for (size_t k = 0; k < loop.size(); ++k) {
            const V3& p = pts[static_cast<size_t>(loop[k])];
            flat.push_back({p[ix], p[iy]});
            outer.push_back(static_cast<int>(k));
        }
        tri2.clear();
        if (!triangulate_polygon(flat, outer, {}, tri2)) {
            // A triangle so thin that its corners and the points on its
            // sides make no simple loop in the view: a fan from its middle,
            // a point of its own inside it.
            const int mid = static_cast<int>(pts.size());
            pts.push_back((a + b + c) / 3);
            for (size_t k = 0; k < loop.size(); ++k) out.insert(out.end(), {mid, loop[k], loop[(k + 1) % loop.size()]});
            continue;
        }
        // Counter-clockwise in the view along the axis is the triangle's
        // own turn when its normal points along the axis.
        const bool same = n[axis] > 0;
        for (size_t t = 0; t + 2 < tri2.size(); t += 3) {
            const int i0 = loop[static_cast<size_t>(tri2[t])], i1 = loop[static_cast<size_t>(tri2[t + 1])],
                      i2 = loop[static_cast<size_t>(tri2[t + 2])];
            if (same) out.insert(out.end(), {i0, i1, i2});
            else
                out.insert(out.end(), {i0, i2, i1});
        }
    }
    // Every side joins triangles turned alike: as many run along it one way
    // as the other (two, or four where the solid meets itself along an
    // edge).
    {
        std::unordered_map<uint64_t, int> sides;
        sides.reserve(out.size());
        auto key = [](int a, int b) {
            return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
        };
        for (size_t t = 0; t + 2 < out.size(); t += 3)
            for (size_t k = 0; k < 3; ++k) ++sides[key(out[t + k], out[t + (k + 1) % 3])];
        for (const auto& [k, n] : sides) {
            const int a = static_cast<int>(k >> 32), b = static_cast<int>(k & 0xffffffffu);
            auto back = sides.find(key(b, a));
            if (back == sides.end() || back->second != n) return false;
        }
    }
    // Only the points in use, in order.
    std::vector<int> index(pts.size(), -1);
    Mesh r;
    r.faces.reserve(out.size());
    for (int i : out) {
        int& j = index[static_cast<size_t>(i)];
        if (j < 0) {
            j = static_cast<int>(r.verts.size() / 3);
            const V3& p = pts[static_cast<size_t>(i)];
            r.verts.insert(r.verts.end(), {p.x(), p.y(), p.z()});
        }
        r.faces.push_back(j);
    }
    m = std::move(r);
    return true;
}

bool mesh_difference(const Mesh& a, const Mesh& b, double eps, size_t most_polygons, Mesh& out, Mesh* common) {
    std::vector<CsgPolygon> pa = csg_polygons(a);
    const std::vector<CsgPolygon> pb = csg_polygons(b);
    Budget budget;
    budget.most = most_polygons;
    // Polygons of `a` clear of `b`'s box are outside `b` as they are: only
    // the others are split by `b`'s planes.
    Eigen::AlignedBox3d bbox;
    for (const CsgPolygon& p : pb)
        for (const V3& v : p.v) bbox.extend(v);
    bbox.min().array() -= 2 * eps;
    bbox.max().array() += 2 * eps;
    std::vector<CsgPolygon> far, near;
    for (CsgPolygon& p : pa) {
        Eigen::AlignedBox3d pbox;
        for (const V3& v : p.v) pbox.extend(v);
        (bbox.intersects(pbox) ? near : far).push_back(p);
    }
    auto flipped = [](std::vector<CsgPolygon> ps) {
        for (CsgPolygon& p : ps) flip(p);
        return ps;
    };
    // The solid `a` turned inside out: what lies outside it is inside `a`.
    CsgTree space_of_a(std::move(pa), eps, budget);
    space_of_a.invert();
    // `b`'s faces inside `a` (none that lies on a face of `a`), facing into
    // the hole they make.
    const std::vector<CsgPolygon> walls = space_of_a.clip(flipped(space_of_a.clip(pb)));
    // `a`'s faces outside `b`: a face of `a` on a face of `b` goes with the
    // one of `b` when the two face the same way.
    CsgTree tb(pb, eps, budget);
    std::vector<CsgPolygon> kept = flipped(tb.clip(flipped(near)));
    std::vector<CsgPolygon> inside;
    if (common) {
        tb.invert();
        inside = flipped(tb.clip(flipped(std::move(near))));
    }
    if (budget.over()) return false;
    out = {};
    csg_append(far, out);
    csg_append(kept, out);
    csg_append(walls, out);
    if (common) {
        *common = {};
        csg_append(inside, *common);
        csg_append(flipped(walls), *common);
    }
    return true;
}

}  // namespace ifc::geom
