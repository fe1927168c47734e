// Two groups of openings in one plane compared from their outlines: where
// every edge is a straight line or an arc of a circle about the plane's
// normal, the common area and the pieces of both differences follow from
// the outlines' own crossings, in work proportional to the edges that meet.
// The kernel's boolean of the two faces spends milliseconds on every pair
// of edges that run close (an opening drawn as a polygon of hundreds of
// corners on the circle of the rebuild's round hole: seconds a hole).
// Wherever the outlines touch, run along each other or come closer than
// APART without meeting, the answer is left to the kernel's boolean.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <span>
#include <vector>

#include <BRepAdaptor_Curve.hxx>
#include <BRep_Tool.hxx>
#include <ElSLib.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Iterator.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>

#include "step2nc1/check_detail.hpp"

namespace step2nc1 {
namespace {
namespace flat2d {

// Points closer than NEAR are one (the kernel's fuzzy value); from APART
// on they are two. A pair in between, or a piece of an edge whose middle
// is closer than APART to the other side's outlines, could come out of the
// kernel either way: the planar answer is not given.
constexpr double NEAR = 1e-6;
constexpr double APART = 1e-5;
constexpr double PI = std::numbers::pi;

struct P {
    double x = 0, y = 0;
};
P operator+(P a, P b) { return {a.x + b.x, a.y + b.y}; }
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
P operator*(double k, P a) { return {k * a.x, k * a.y}; }
double dot(P a, P b) { return a.x * b.x + a.y * b.y; }
double cross(P a, P b) { return a.x * b.y - a.y * b.x; }
double norm(P a) { return std::hypot(a.x, a.y); }

// An edge from a to b: a line, or an arc about c of radius r from the
// angle a0 through the signed sweep sw (counter-clockwise positive).
struct Seg {
    bool arc = false;
    P a, b, c;
    double r = 0, a0 = 0, sw = 0;
};

P on_circle(const Seg& s, double angle) { return s.c + s.r * P{std::cos(angle), std::sin(angle)}; }

P middle(const Seg& s) { return s.arc ? on_circle(s, s.a0 + s.sw / 2) : 0.5 * (s.a + s.b); }

double length(const Seg& s) { return s.arc ? s.r * std::abs(s.sw) : norm(s.b - s.a); }

// The unit tangent where the edge starts (at_end: where it ends).
P tangent(const Seg& s, bool at_end) {
    if (!s.arc) {
        const P d = s.b - s.a;
        return (1 / norm(d)) * d;
    }
    const double t = s.a0 + (at_end ? s.sw : 0.0);
    const double k = s.sw > 0 ? 1.0 : -1.0;
    return {-k * std::sin(t), k * std::cos(t)};
}

// The edge's share of its outline's area (Green's theorem), about o.
double green(const Seg& s, P o) {
    if (!s.arc) return cross(s.a - o, s.b - o) / 2;
    const P c = s.c - o;
    const double a1 = s.a0 + s.sw;
    return (s.r * s.r * s.sw + s.r * (c.x * (std::sin(a1) - std::sin(s.a0)) - c.y * (std::cos(a1) - std::cos(s.a0)))) /
           2;
}

// The angle of p about the arc's centre within its sweep, as a share of
// the sweep (0 at its start, 1 at its end); outside [0, 1] where p lies off it.
double arc_share(const Seg& s, P p) {
    double d = std::atan2(p.y - s.c.y, p.x - s.c.x) - s.a0;
    if (s.sw < 0) d = -d;
    d = std::fmod(d, 2 * PI);
    if (d < 0) d += 2 * PI;
    return d / std::abs(s.sw);
}

double distance(const Seg& s, P p) {
    if (!s.arc) {
        const P d = s.b - s.a;
        const double t = std::clamp(dot(p - s.a, d) / dot(d, d), 0.0, 1.0);
        return norm(p - (s.a + t * d));
    }
    const double share = arc_share(s, p);
    if (share <= 1.0) return std::abs(norm(p - s.c) - s.r);
    return std::min(norm(p - s.a), norm(p - s.b));
}

// The angle the edge sweeps about p (p not on it). An arc is taken in
// pieces of at most a quarter turn: the angle of each piece's chord, and a
// whole turn more where p lies between the chord and the arc.
double angle_about(const Seg& s, P p) {
    auto chord = [&](P a, P b) { return std::atan2(cross(a - p, b - p), dot(a - p, b - p)); };
    if (!s.arc) return chord(s.a, s.b);
    const int n = std::max(1, static_cast<int>(std::ceil(std::abs(s.sw) / (PI / 2))));
    const bool in_circle = norm(p - s.c) < s.r;
    double total = 0;
    P from = s.a;
    for (int k = 1; k <= n; ++k) {
        const P to = k == n ? s.b : on_circle(s, s.a0 + s.sw * k / n);
        total += chord(from, to);
        if (in_circle && (cross(to - from, p - from) > 0) != (cross(to - from, s.c - from) > 0))
            total += s.sw > 0 ? 2 * PI : -2 * PI;
        from = to;
    }
    return total;
}

bool inside(std::span<const Seg> outlines, P p) {
    double w = 0;
    for (const Seg& s : outlines) w += angle_about(s, p);
    return std::lround(w / (2 * PI)) != 0;
}

struct Box {
    double lo[2], hi[2];
};

Box box_of(const Seg& s) {
    Box b{{std::min(s.a.x, s.b.x), std::min(s.a.y, s.b.y)}, {std::max(s.a.x, s.b.x), std::max(s.a.y, s.b.y)}};
    if (s.arc) {
        // The circle's extreme points the arc passes.
        const P ext[4] = {{s.r, 0}, {0, s.r}, {-s.r, 0}, {0, -s.r}};
        for (const P& e : ext)
            if (arc_share(s, s.c + e) <= 1.0) {
                const P q = s.c + e;
                b.lo[0] = std::min(b.lo[0], q.x);
                b.lo[1] = std::min(b.lo[1], q.y);
                b.hi[0] = std::max(b.hi[0], q.x);
                b.hi[1] = std::max(b.hi[1], q.y);
            }
    }
    for (int k = 0; k < 2; ++k) {
        b.lo[k] -= APART;
        b.hi[k] += APART;
    }
    return b;
}

// Thrown where the outlines' answer could differ from the kernel's.
struct Unclear {};

// Where two edges cross: the points on both, each within NEAR of both.
void crossings(const Seg& s, const Seg& t, std::vector<P>& out) {
    auto on_both = [&](P q) {
        if (distance(s, q) < NEAR && distance(t, q) < NEAR) out.push_back(q);
    };
    if (!s.arc && !t.arc) {
        const P d1 = s.b - s.a, d2 = t.b - t.a;
        const double den = cross(d1, d2);
        if (std::abs(den) <= 1e-12 * norm(d1) * norm(d2)) {
            if (std::abs(cross(d1, t.a - s.a)) / norm(d1) < APART) throw Unclear{};  // along each other
            return;
        }
        on_both(s.a + (cross(t.a - s.a, d2) / den) * d1);
        return;
    }
    if (s.arc && t.arc) {
        const P dc = t.c - s.c;
        const double d = norm(dc);
        if (std::abs(d - (s.r + t.r)) < APART || std::abs(d - std::abs(s.r - t.r)) < APART) throw Unclear{};
        if (d > s.r + t.r || d < std::abs(s.r - t.r)) return;
        const double a = (s.r * s.r - t.r * t.r + d * d) / (2 * d);
        const double h = std::sqrt(std::max(s.r * s.r - a * a, 0.0));
        const P m = s.c + (a / d) * dc, n = (h / d) * P{-dc.y, dc.x};
        on_both(m + n);
        on_both(m - n);
        return;
    }
    const Seg& l = s.arc ? t : s;
    const Seg& c = s.arc ? s : t;
    const P d = l.b - l.a, f = l.a - c.c;
    const double A = dot(d, d), B = 2 * dot(d, f), C = dot(f, f) - c.r * c.r;
    // The line's nearest point to the centre: a tangent there is unclear.
    const P fp = f + (-B / (2 * A)) * d;
    const double dn = norm(fp);
    if (dn > 0 && std::abs(dn - c.r) < APART) {
        const P touch = c.c + (c.r / dn) * fp;
        if (distance(l, touch) < APART && distance(c, touch) < APART) throw Unclear{};
    }
    const double disc = B * B - 4 * A * C;
    if (disc < 0) return;
    const double q = std::sqrt(disc);
    on_both(l.a + ((-B - q) / (2 * A)) * d);
    on_both(l.a + ((-B + q) / (2 * A)) * d);
}

// The edges of one side, each split where the other side's edges cross it
// or its corners lie on it; the pieces' ends are the numbers of points
// closer than NEAR.
struct Piece {
    Seg seg;
    int from = -1, to = -1;
    bool inside_other = false;
};

class Points {
public:
    int add(P p) {
        pts_.push_back(p);
        return static_cast<int>(pts_.size()) - 1;
    }
    // Points closer than NEAR made one; a pair between NEAR and APART apart
    // is unclear.
    void merge() {
        const size_t n = pts_.size();
        root_.resize(n);
        std::iota(root_.begin(), root_.end(), 0);
        std::vector<int> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return pts_[a].x < pts_[b].x; });
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n && pts_[order[j]].x - pts_[order[i]].x < APART; ++j) {
                const double d = norm(pts_[order[j]] - pts_[order[i]]);
                if (d < NEAR) root_[find(order[j])] = find(order[i]);
                else if (d < APART)
                    throw Unclear{};
            }
        for (size_t i = 0; i < n; ++i) find(static_cast<int>(i));
    }
    int id(int k) { return find(k); }
    P at(int k) { return pts_[static_cast<size_t>(find(k))]; }

private:
    int find(int k) {
        while (root_[static_cast<size_t>(k)] != k) {
            int& up = root_[static_cast<size_t>(k)];
            up = root_[static_cast<size_t>(up)];
            k = up;
        }
        return k;
    }
    std::vector<P> pts_;
    std::vector<int> root_;
};

// The outlines of faces in the plane's coordinates, each outline
// counter-clockwise; none where an edge is of another kind.
std::optional<std::vector<Seg>> outlines(const std::vector<TopoDS_Shape>& faces, const gp_Pln& pl, P o) {
    const gp_Dir n = pl.Axis().Direction();
    const double hand = pl.Position().Direct() ? 1.0 : -1.0;
    auto uv = [&](const gp_Pnt& q) {
        double u = 0, v = 0;
        ElSLib::Parameters(pl, q, u, v);
        return P{u, v};
    };
    std::vector<Seg> out;
    for (const TopoDS_Shape& f : faces) {
        int wires = 0;
        for (TopoDS_Iterator it(f); it.More(); it.Next()) wires += it.Value().ShapeType() == TopAbs_WIRE;
        if (f.ShapeType() != TopAbs_FACE || wires != 1) return std::nullopt;
        const size_t first = out.size();
        for (TopExp_Explorer ex(f, TopAbs_EDGE); ex.More(); ex.Next()) {
            const TopoDS_Edge& e = TopoDS::Edge(ex.Current());
            if (BRep_Tool::Degenerated(e)) return std::nullopt;
            const BRepAdaptor_Curve ad(e);
            const double t0 = ad.FirstParameter(), t1 = ad.LastParameter();
            Seg s;
            s.a = uv(ad.Value(t0));
            s.b = uv(ad.Value(t1));
            if (ad.GetType() == GeomAbs_Circle) {
                const gp_Circ c = ad.Circle();
                const double along = c.Axis().Direction().Dot(n);
                if (std::abs(along) < 1 - 1e-9 || pl.Distance(c.Location()) > NEAR) return std::nullopt;
                s.arc = true;
                s.c = uv(c.Location());
                s.r = c.Radius();
                s.a0 = std::atan2(s.a.y - s.c.y, s.a.x - s.c.x);
                s.sw = (t1 - t0) * (along > 0 ? 1.0 : -1.0) * hand;
                if (!(std::abs(s.sw) <= 2 * PI + 1e-9)) return std::nullopt;
            } else if (ad.GetType() != GeomAbs_Line) {
                return std::nullopt;
            }
            if (e.Orientation() == TopAbs_REVERSED) {
                std::swap(s.a, s.b);
                if (s.arc) {
                    s.a0 += s.sw;
                    s.sw = -s.sw;
                }
            }
            if (length(s) < APART) return std::nullopt;
            out.push_back(s);
        }
        double area = 0;
        for (size_t k = first; k < out.size(); ++k) area += green(out[k], o);
        if (!(std::abs(area) > 0)) return std::nullopt;
        if (area < 0)
            for (size_t k = first; k < out.size(); ++k) {
                Seg& s = out[k];
                std::swap(s.a, s.b);
                if (s.arc) {
                    s.a0 += s.sw;
                    s.sw = -s.sw;
                }
            }
    }
    return out;
}

// The piece of s between its points p and q (p before q along it).
Seg part_of(const Seg& s, P p, P q, double from_share, double to_share) {
    Seg r = s;
    r.a = p;
    r.b = q;
    if (s.arc) {
        r.a0 = s.a0 + s.sw * from_share;
        r.sw = s.sw * (to_share - from_share);
    }
    return r;
}

double share_along(const Seg& s, P p) {
    if (s.arc) {
        const double k = arc_share(s, p);
        // The start itself may come out a whole turn on.
        return norm(p - s.a) < NEAR ? 0.0 : norm(p - s.b) < NEAR ? 1.0 : k;
    }
    const P d = s.b - s.a;
    return dot(p - s.a, d) / dot(d, d);
}

Seg reversed(Seg s) {
    std::swap(s.a, s.b);
    if (s.arc) {
        s.a0 += s.sw;
        s.sw = -s.sw;
    }
    return s;
}

// The faces a set of pieces bounds (each with the region on its left):
// their areas and the lengths of their edges, outlines and holes together.
std::vector<std::pair<double, double>> faces_of(const std::vector<Piece>& pieces, P o) {
    std::vector<std::vector<size_t>> leaving;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const size_t v = static_cast<size_t>(pieces[k].from);
        if (leaving.size() <= v) leaving.resize(v + 1);
        leaving[v].push_back(k);
    }
    std::vector<char> used(pieces.size(), 0);
    struct Loop {
        double area = 0, length = 0;
        std::vector<size_t> pieces;
    };
    std::vector<Loop> loops;
    for (size_t start = 0; start < pieces.size(); ++start) {
        if (used[start]) continue;
        Loop lp;
        size_t cur = start;
        used[cur] = 1;
        for (;;) {
            lp.pieces.push_back(cur);
            lp.area += green(pieces[cur].seg, o);
            lp.length += length(pieces[cur].seg);
            const size_t v = static_cast<size_t>(pieces[cur].to);
            if (v >= leaving.size() || leaving[v].empty()) throw Unclear{};
            // The sharpest turn to the left: the region's own boundary.
            const P in = tangent(pieces[cur].seg, true);
            size_t best = SIZE_MAX;
            double turn = -10, second = -10;
            for (size_t k : leaving[v]) {
                const P out = tangent(pieces[k].seg, false);
                const double a = std::atan2(cross(in, out), dot(in, out));
                if (a > turn) {
                    second = turn;
                    turn = a;
                    best = k;
                } else if (a > second) {
                    second = a;
                }
            }
            if (turn - second < 1e-9) throw Unclear{};
            if (best == start) break;
            if (used[best]) throw Unclear{};
            used[best] = 1;
            cur = best;
        }
        loops.push_back(std::move(lp));
    }
    // Each hole (a clockwise loop) in the smallest outline around it.
    std::vector<std::pair<double, double>> faces;
    std::vector<size_t> outer_of(loops.size(), SIZE_MAX), face_of(loops.size(), SIZE_MAX);
    for (size_t i = 0; i < loops.size(); ++i)
        if (loops[i].area > 0) {
            face_of[i] = faces.size();
            faces.emplace_back(loops[i].area, loops[i].length);
        }
    for (size_t i = 0; i < loops.size(); ++i) {
        if (loops[i].area > 0) continue;
        const P m = middle(pieces[loops[i].pieces.front()].seg);
        size_t around = SIZE_MAX;
        for (size_t j = 0; j < loops.size(); ++j) {
            if (!(loops[j].area > 0) || (around != SIZE_MAX && loops[j].area >= loops[around].area)) continue;
            std::vector<Seg> segs;
            for (size_t k : loops[j].pieces) segs.push_back(pieces[k].seg);
            if (inside(segs, m)) around = j;
        }
        if (around == SIZE_MAX) throw Unclear{};
        faces[face_of[around]].first += loops[i].area;
        faces[face_of[around]].second += loops[i].length;
    }
    return faces;
}

std::optional<FlatComparison> compare(const std::vector<TopoDS_Shape>& a, const std::vector<TopoDS_Shape>& b,
                                      const gp_Pln& plane, double h) {
    try {
        // About the middle of the first edge: the areas' sums stay exact
        // far from the plane's origin.
        P o;
        {
            const std::optional<std::vector<Seg>> one = outlines({a.front()}, plane, P{});
            if (!one || one->empty()) return std::nullopt;
            o = one->front().a;
        }
        std::optional<std::vector<Seg>> sides[2] = {outlines(a, plane, o), outlines(b, plane, o)};
        if (!sides[0] || !sides[1]) return std::nullopt;
        // Every edge's points: its ends, the other side's corners on it and
        // where the other side's edges cross it.
        Points pts;
        struct Split {
            double share;
            int point;
        };
        std::vector<std::vector<Split>> splits[2];
        for (int s = 0; s < 2; ++s) {
            splits[s].resize(sides[s]->size());
            for (size_t k = 0; k < sides[s]->size(); ++k) {
                const Seg& e = (*sides[s])[k];
                splits[s][k].push_back({0.0, pts.add(e.a)});
                splits[s][k].push_back({1.0, pts.add(e.b)});
            }
        }
        std::vector<Box> boxes[2];
        for (int s = 0; s < 2; ++s)
            for (const Seg& e : *sides[s]) boxes[s].push_back(box_of(e));
        // The pairs whose boxes meet, by a sweep over the first side's
        // boxes sorted by their low ends.
        std::vector<size_t> order1(sides[1]->size());
        std::iota(order1.begin(), order1.end(), size_t{0});
        std::sort(order1.begin(), order1.end(),
                  [&](size_t x, size_t y) { return boxes[1][x].lo[0] < boxes[1][y].lo[0]; });
        std::vector<P> found;
        for (size_t i = 0; i < sides[0]->size(); ++i) {
            const Box& bi = boxes[0][i];
            for (size_t j : order1) {
                const Box& bj = boxes[1][j];
                if (bj.lo[0] > bi.hi[0]) break;
                if (bj.hi[0] < bi.lo[0] || bj.hi[1] < bi.lo[1] || bi.hi[1] < bj.lo[1]) continue;
                const Seg& ei = (*sides[0])[i];
                const Seg& ej = (*sides[1])[j];
                found.clear();
                crossings(ei, ej, found);
                // A corner of either on the other: a point of both; a
                // corner just off the other is unclear.
                for (const P& c : {ei.a, ei.b}) {
                    const double d = distance(ej, c);
                    if (d < NEAR) found.push_back(c);
                    else if (d < APART)
                        throw Unclear{};
                }
                for (const P& c : {ej.a, ej.b}) {
                    const double d = distance(ei, c);
                    if (d < NEAR) found.push_back(c);
                    else if (d < APART)
                        throw Unclear{};
                }
                for (const P& q : found) {
                    const int id = pts.add(q);
                    splits[0][i].push_back({share_along(ei, q), id});
                    splits[1][j].push_back({share_along(ej, q), id});
                }
            }
        }
        pts.merge();
        // The pieces of each side's edges, each inside or outside the
        // other side's outlines by its middle.
        std::vector<Piece> pieces[2];
        for (int s = 0; s < 2; ++s)
            for (size_t k = 0; k < sides[s]->size(); ++k) {
                std::vector<Split>& sp = splits[s][k];
                std::sort(sp.begin(), sp.end(), [](const Split& x, const Split& y) { return x.share < y.share; });
                const Seg& e = (*sides[s])[k];
                // One piece from each point to the next other one; an
                // edge closed on itself (a whole circle) is one piece.
                size_t i = 0;
                for (size_t j = 1; j < sp.size(); ++j) {
                    const bool last = j + 1 == sp.size();
                    if (pts.id(sp[j].point) == pts.id(sp[i].point) && !(last && i == 0)) continue;
                    Piece p;
                    p.from = pts.id(sp[i].point);
                    p.to = pts.id(sp[j].point);
                    p.seg = part_of(e, pts.at(sp[i].point), pts.at(sp[j].point), sp[i].share, sp[j].share);
                    if (length(p.seg) < APART) throw Unclear{};
                    pieces[s].push_back(p);
                    i = j;
                }
            }
        for (int s = 0; s < 2; ++s)
            for (Piece& p : pieces[s]) {
                const P m = middle(p.seg);
                for (const Seg& e : *sides[1 - s])
                    if (distance(e, m) < APART) throw Unclear{};
                p.inside_other = inside(*sides[1 - s], m);
            }
        FlatComparison out;
        double common = 0;
        std::vector<Piece> diff[2];
        for (int s = 0; s < 2; ++s)
            for (const Piece& p : pieces[s]) {
                if (p.inside_other) {
                    common += green(p.seg, o);
                    Piece r = p;
                    r.seg = reversed(p.seg);
                    std::swap(r.from, r.to);
                    diff[1 - s].push_back(r);
                } else {
                    diff[s].push_back(p);
                }
            }
        out.common = common * h;
        for (int s = 0; s < 2; ++s)
            for (const auto& [area, len] : faces_of(diff[s], o)) add_prism_piece(out.sliver, area, len, h);
        return out;
    } catch (const Unclear&) {
        return std::nullopt;
    }
}

}  // namespace flat2d
}  // namespace

std::optional<FlatComparison> flat_by_outlines(const std::vector<TopoDS_Shape>& a, const std::vector<TopoDS_Shape>& b,
                                               const gp_Pln& plane, double h) {
    return flat2d::compare(a, b, plane, h);
}

}  // namespace step2nc1
