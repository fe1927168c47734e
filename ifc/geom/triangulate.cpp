// Polygons with any number of holes are cut into pieces monotone in y by a
// sweep from top to bottom (diagonals from split and merge vertices to the
// helper of the edge on their left), and each piece is triangulated by the
// usual stack walk down its two chains. Points of equal y are ordered by x,
// so rows of hole rims on one line need no special case. Nothing is added or
// dropped: every loop vertex is a corner of the triangles around it, which
// keeps the mesh closed where the face meets its neighbours along the loops.
// Time O(n log n) in the number of vertices.
//
// The decisions are made on the points rounded to a grid of 2^26 steps
// across the polygon, on which every orientation test is exact in doubles:
// rims of holes in a row give points whose heights differ in the last bit,
// and inexact tests would disagree with one another about them.

#include "ifc/geom/triangulate.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <set>
#include <unordered_map>
#include <vector>
#include <utility>

namespace ifc::geom {
namespace {

double geom_triangulate_cross(const P2& o, const P2& a, const P2& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// The sweep meets a before b: a is higher, or as high and further left.
bool before(const P2& a, const P2& b) { return a.y > b.y || (a.y == b.y && a.x < b.x); }

double signed_area(const std::vector<P2>& p, const std::vector<int>& loop) {
    double a = 0;
    for (size_t i = 0; i < loop.size(); ++i) {
        const P2& u = p[static_cast<size_t>(loop[i])];
        const P2& v = p[static_cast<size_t>(loop[(i + 1) % loop.size()])];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

enum class Kind : unsigned char { Start, End, Split, Merge, Left, Right };

template <typename T>
using Vec = std::pmr::vector<T>;

class Triangulator {
public:
    Triangulator(const std::vector<P2>& p, std::pmr::memory_resource* mr)
        : p_(p), mr_(mr), ids_(mr), next_(mr), prev_(mr), pt_(mr), kind_(mr), diagonals_(mr), tris_(mr), merged_(mr),
          stack_(mr) {}

    // A loop in order with the interior on its left.
    void add_loop(const std::vector<int>& loop, bool reverse) {
        const int first = static_cast<int>(ids_.size());
        const int n = static_cast<int>(loop.size());
        for (int k = 0; k < n; ++k) {
            ids_.push_back(loop[static_cast<size_t>(reverse ? n - 1 - k : k)]);
            next_.push_back(first + (k + 1) % n);
            prev_.push_back(first + (k + n - 1) % n);
        }
    }

    bool run(std::vector<int>& tris, size_t holes) {
        const size_t n = ids_.size();
        if (!snap()) return false;
        if (!classify() || !sweep() || !pieces()) return false;
        if (tris_.size() != 3 * (n + 2 * holes - 2) || !mend_slivers() || !covers()) return false;
        for (int v : tris_) tris.push_back(ids_[static_cast<size_t>(v)]);
        return true;
    }

private:
    const P2& at(int v) const { return pt_[static_cast<size_t>(v)]; }

    // The points on the grid: integers up to 2^26, so that differences,
    // their products and the difference of two products are exact.
    bool snap() {
        const size_t n = ids_.size();
        double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
        for (int id : ids_) {
            const P2& q = p_[static_cast<size_t>(id)];
            if (!std::isfinite(q.x) || !std::isfinite(q.y)) return false;
            x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
        }
        const double extent = std::max(x1 - x0, y1 - y0);
        if (!(extent > 0)) return false;
        const double scale = 67108864.0 / extent;
        pt_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const P2& q = p_[static_cast<size_t>(ids_[i])];
            pt_[i] = {std::round((q.x - x0) * scale), std::round((q.y - y0) * scale)};
        }
        return true;
    }

    bool classify() {
        const size_t n = pt_.size();
        kind_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const P2 &a = pt_[static_cast<size_t>(prev_[i])], &b = pt_[i], &c = pt_[static_cast<size_t>(next_[i])];
            const bool a_up = before(a, b), c_up = before(c, b);
            if (a_up != c_up) {
                kind_[i] = a_up ? Kind::Left : Kind::Right;
                continue;
            }
            const double turn = geom_triangulate_cross(a, b, c);
            if (turn == 0) return false;  // a spike: both neighbours on one ray
            kind_[i] = a_up ? (turn > 0 ? Kind::End : Kind::Merge) : (turn > 0 ? Kind::Start : Kind::Split);
        }
        return true;
    }

    // Is the vertex being swept left of edge e (running down from vertex e
    // to next_[e])? A vertex on an edge's line is one on the edge (the edge
    // spans the sweep): the loops touch.
    bool left_of_edge(int e) const {
        const double s = geom_triangulate_cross(at(e), at(next_[static_cast<size_t>(e)]), at(swept_));
        if (s == 0) degenerate_ = true;
        return s < 0;
    }

    // Edges compare where they cross the sweep line; each comparison made
    // has one side at the vertex being swept (-1, or the edge starting
    // there), so it is one exact orientation test.
    struct Order {
        const Triangulator* t;
        bool operator()(int a, int b) const {
            const bool a_here = a < 0 || a == t->swept_, b_here = b < 0 || b == t->swept_;
            if (a_here == b_here) {
                if (!a_here && a != b) t->degenerate_ = true;
                return false;
            }
            return a_here ? t->left_of_edge(b) : !t->left_of_edge(a);
        }
    };

    // The edges crossing the sweep line with the interior on their right,
    // left to right; -1 stands for the vertex being swept.
    using Status = std::pmr::set<int, Order>;

    bool sweep() {
        const size_t n = pt_.size();
        Vec<int> order(n, mr_);
        for (size_t i = 0; i < n; ++i) order[i] = static_cast<int>(i);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return before(at(a), at(b)); });
        for (size_t k = 1; k < n; ++k)
            if (at(order[k]).x == at(order[k - 1]).x && at(order[k]).y == at(order[k - 1]).y) return false;
        Status status(Order{this}, mr_);
        Vec<Status::iterator> where(n, status.end(), mr_);
        Vec<int> helper(n, -1, mr_);
        auto insert = [&](int e) {
            auto [it, fresh] = status.insert(e);
            where[static_cast<size_t>(e)] = it;
            helper[static_cast<size_t>(e)] = e;
            return fresh;
        };
        auto remove = [&](int e, int v) {
            const size_t k = static_cast<size_t>(e);
            if (where[k] == status.end()) return false;
            if (kind_[static_cast<size_t>(helper[k])] == Kind::Merge) diagonal(v, helper[k]);
            status.erase(where[k]);
            where[k] = status.end();
            return true;
        };
        // The edge directly left of the vertex being swept.
        auto left_of = [&]() -> int {
            auto it = status.lower_bound(-1);
            if (it == status.begin()) return -1;
            return *--it;
        };
        for (int v : order) {
            const size_t i = static_cast<size_t>(v);
            swept_ = v;
            const int up = prev_[i];  // the edge arriving at v
            switch (kind_[i]) {
                case Kind::Start:
                    if (!insert(v)) return false;
                    break;
                case Kind::End:
                    if (!remove(up, v)) return false;
                    break;
                case Kind::Left:
                    if (!remove(up, v) || !insert(v)) return false;
                    break;
                case Kind::Split:
                case Kind::Merge:
                case Kind::Right: {
                    if (kind_[i] == Kind::Merge && !remove(up, v)) return false;
                    const int e = left_of();
                    if (e < 0) return false;
                    const size_t k = static_cast<size_t>(e);
                    if (kind_[i] == Kind::Split || kind_[static_cast<size_t>(helper[k])] == Kind::Merge)
                        diagonal(v, helper[k]);
                    helper[k] = v;
                    if (kind_[i] == Kind::Split && !insert(v)) return false;
                    break;
                }
            }
        }
        return status.empty() && !degenerate_;
    }

    void diagonal(int a, int b) { diagonals_.emplace_back(a, b); }

    // The monotone pieces (faces of the loops and diagonals), each walked
    // with its inside on the left, triangulated as they are found.
    bool pieces() {
        const size_t n = pt_.size();
        // Diagonal ends per vertex: first[v] .. first[v + 1] in `to`.
        Vec<int> first(n + 1, 0, mr_);
        for (const auto& [a, b] : diagonals_) {
            ++first[static_cast<size_t>(a) + 1];
            ++first[static_cast<size_t>(b) + 1];
        }
        for (size_t i = 0; i < n; ++i) first[i + 1] += first[i];
        Vec<int> to(static_cast<size_t>(first[n]), mr_);
        {
            Vec<int> fill(first.begin(), first.end() - 1, mr_);
            for (const auto& [a, b] : diagonals_) {
                to[static_cast<size_t>(fill[static_cast<size_t>(a)]++)] = b;
                to[static_cast<size_t>(fill[static_cast<size_t>(b)]++)] = a;
            }
        }
        // A half-edge leaving v: slot -1 is the loop edge to next_[v], slot
        // k >= 0 the diagonal to to[k].
        Vec<char> loop_done(n, 0, mr_), diag_done(to.size(), 0, mr_);
        auto target = [&](int v, int slot) { return slot < 0 ? next_[static_cast<size_t>(v)] : to[static_cast<size_t>(slot)]; };
        // After arriving at b from a, the first way on turning clockwise
        // from the way back (the way back itself last).
        auto onward = [&](int a, int b) {
            const size_t bi = static_cast<size_t>(b);
            if (first[bi] == first[bi + 1]) return -1;
            const P2& pb = at(b);
            const P2 back{at(a).x - pb.x, at(a).y - pb.y};
            auto dir = [&](int s) {
                const P2& c = at(target(b, s));
                return P2{c.x - pb.x, c.y - pb.y};
            };
            auto cross2 = [](const P2& u, const P2& v) { return u.x * v.y - u.y * v.x; };
            // 0: a clockwise turn from the way back of up to a half turn.
            auto half = [&](const P2& d) {
                const double c = cross2(back, d);
                return c < 0 || (c == 0 && back.x * d.x + back.y * d.y < 0) ? 0 : 1;
            };
            int best = -1;
            P2 best_d{0, 0};
            int best_half = 2;
            for (int slot = -1; slot < first[bi + 1] - first[bi]; ++slot) {
                const int s = slot < 0 ? -1 : first[bi] + slot;
                const P2 d = dir(s);
                const int h = half(d);
                if (h < best_half || (h == best_half && cross2(best_d, d) > 0)) {
                    best = s;
                    best_d = d;
                    best_half = h;
                }
            }
            return best;
        };
        Vec<int> piece(mr_);
        for (size_t v0 = 0; v0 < n; ++v0) {
            for (int s0 = -1; s0 < first[v0 + 1] - first[v0]; ++s0) {
                const int slot0 = s0 < 0 ? -1 : first[v0] + s0;
                char& done0 = slot0 < 0 ? loop_done[v0] : diag_done[static_cast<size_t>(slot0)];
                if (done0) continue;
                piece.clear();
                int v = static_cast<int>(v0), slot = slot0;
                for (;;) {
                    char& done = slot < 0 ? loop_done[static_cast<size_t>(v)] : diag_done[static_cast<size_t>(slot)];
                    if (done) break;
                    done = 1;
                    piece.push_back(v);
                    if (piece.size() > n) return false;
                    const int w = target(v, slot);
                    slot = onward(v, w);
                    v = w;
                }
                if (v != static_cast<int>(v0) || slot != slot0 || !monotone(piece)) return false;
            }
        }
        return true;
    }

    // Emits a counter-clockwise triangle.
    void emit(int a, int b, int c) { tris_.insert(tris_.end(), {a, b, c}); }

    bool monotone(const Vec<int>& piece) {
        const size_t m = piece.size();
        if (m < 3) return false;
        size_t top = 0, bottom = 0;
        for (size_t k = 1; k < m; ++k) {
            if (before(at(piece[k]), at(piece[top]))) top = k;
            if (before(at(piece[bottom]), at(piece[k]))) bottom = k;
        }
        // The left chain runs from the top forwards, the right one backwards,
        // both down to the bottom; merged into the sweep order.
        Vec<std::pair<int, bool>>& u = merged_;  // vertex, on the right chain
        u.clear();
        u.emplace_back(piece[top], false);
        size_t l = (top + 1) % m, r = (top + m - 1) % m;
        while (l != bottom || r != bottom) {
            const bool take_left = r == bottom || (l != bottom && before(at(piece[l]), at(piece[r])));
            const size_t k = take_left ? l : r;
            if (!before(at(u.back().first), at(piece[k]))) return false;  // not monotone
            u.emplace_back(piece[k], !take_left);
            if (take_left)
                l = (l + 1) % m;
            else
                r = (r + m - 1) % m;
        }
        u.emplace_back(piece[bottom], false);
        if (!before(at(u[u.size() - 2].first), at(u.back().first))) return false;

        // Fans from w over the whole stack, w on the given chain.
        auto fan = [&](int w, bool right) {
            for (size_t k = 0; k + 1 < stack_.size(); ++k) {
                if (right)
                    emit(stack_[k].first, stack_[k + 1].first, w);
                else
                    emit(w, stack_[k + 1].first, stack_[k].first);
            }
        };
        stack_.assign({u[0], u[1]});
        for (size_t j = 2; j + 1 < u.size(); ++j) {
            const auto [w, right] = u[j];
            if (right != stack_.back().second) {
                fan(w, right);
                stack_.assign({u[j - 1], u[j]});
                continue;
            }
            auto last = stack_.back();
            stack_.pop_back();
            while (!stack_.empty()) {
                const int s = stack_.back().first;
                const bool convex = right ? geom_triangulate_cross(at(w), at(last.first), at(s)) > 0
                                          : geom_triangulate_cross(at(s), at(last.first), at(w)) > 0;
                if (!convex) break;
                if (right)
                    emit(w, last.first, s);
                else
                    emit(s, last.first, w);
                last = stack_.back();
                stack_.pop_back();
            }
            stack_.push_back(last);
            stack_.push_back(u[j]);
        }
        fan(u.back().first, !stack_.back().second);
        return true;
    }

    // A fan may leave a triangle of no area whose middle corner lies on its
    // long side (or within a few grid steps of it, where the rounding to the
    // grid may have put it on either side); flipping that side with the
    // neighbour across it splits the neighbour at the middle corner instead.
    // Where the flips do not settle, the triangles as the fans left them
    // stand when every one of them has an area, on the grid and in the
    // points themselves: a face as thin as a few grid steps (what a cut
    // leaves of a strip a hundredth of a millimetre wide beside a step of a
    // thousandth) is thin, not degenerate. False when a sliver of no area
    // remains (its long side on a loop: the loops touch).
    bool mend_slivers() {
        Vec<int> fans(mr_);
        if (flip_slivers(fans)) return true;
        if (fans.empty()) return false;
        tris_ = std::move(fans);
        for (size_t t = 0; t < tris_.size(); t += 3) {
            if (!(geom_triangulate_cross(at(tris_[t]), at(tris_[t + 1]), at(tris_[t + 2])) > 0)) return false;
            const P2 &a = p_[static_cast<size_t>(ids_[static_cast<size_t>(tris_[t])])],
                     &b = p_[static_cast<size_t>(ids_[static_cast<size_t>(tris_[t + 1])])],
                     &c = p_[static_cast<size_t>(ids_[static_cast<size_t>(tris_[t + 2])])];
            if (!(geom_triangulate_cross(a, b, c) > 0)) return false;
        }
        return true;
    }

    // The flips; `fans` keeps the triangles as they were when any sliver is
    // found.
    bool flip_slivers(Vec<int>& fans) {
        auto area2 = [&](size_t t) { return geom_triangulate_cross(at(tris_[t]), at(tris_[t + 1]), at(tris_[t + 2])); };
        auto length2 = [&](int a, int b) {
            const P2 &p = at(a), &q = at(b);
            return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
        };
        auto sliver = [&](size_t t) {
            double longest = 0;
            for (size_t k = 0; k < 3; ++k) longest = std::max(longest, length2(tris_[t + k], tris_[t + (k + 1) % 3]));
            return area2(t) <= 4 * std::sqrt(longest);  // height of at most four grid steps
        };
        Vec<size_t> work(mr_);
        for (size_t t = 0; t < tris_.size(); t += 3)
            if (sliver(t)) work.push_back(t);
        if (work.empty()) return true;
        fans = tris_;
        auto key = [](int a, int b) { return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b); };
        std::pmr::unordered_map<uint64_t, size_t> side(mr_);  // directed edge -> triangle
        side.reserve(tris_.size());
        for (size_t t = 0; t < tris_.size(); t += 3)
            for (size_t k = 0; k < 3; ++k) side[key(tris_[t + k], tris_[t + (k + 1) % 3])] = t;
        size_t guard = 0;
        while (!work.empty()) {
            if (++guard > tris_.size()) return false;
            const size_t t = work.back();
            work.pop_back();
            if (!sliver(t)) continue;
            // Rotate so that a-b is the long side, c the middle corner.
            size_t longest = 0;
            double len = -1;
            for (size_t k = 0; k < 3; ++k) {
                const double l = length2(tris_[t + k], tris_[t + (k + 1) % 3]);
                if (l > len) {
                    len = l;
                    longest = k;
                }
            }
            const int a = tris_[t + longest], b = tris_[t + (longest + 1) % 3], c = tris_[t + (longest + 2) % 3];
            auto it = side.find(key(b, a));
            if (it == side.end()) return false;
            const size_t o = it->second;
            int x = -1;
            for (size_t k = 0; k < 3; ++k)
                if (tris_[o + k] != a && tris_[o + k] != b) x = tris_[o + k];
            if (x < 0) return false;
            side.erase(key(a, b));
            side.erase(key(b, a));
            tris_[t] = b, tris_[t + 1] = c, tris_[t + 2] = x;
            tris_[o] = c, tris_[o + 1] = a, tris_[o + 2] = x;
            for (size_t q : {t, o})
                for (size_t k = 0; k < 3; ++k) side[key(tris_[q + k], tris_[q + (k + 1) % 3])] = q;
            work.push_back(t);
            work.push_back(o);
        }
        for (size_t t = 0; t < tris_.size(); t += 3)
            if (area2(t) <= 0) return false;
        return true;
    }

    // The triangles cover as much as the loops enclose (each loop's area
    // with its inside on the left; the holes' are negative).
    bool covers() const {
        double loops = 0, triangles = 0;
        for (size_t i = 0; i < pt_.size(); ++i) {
            const P2 &u = pt_[i], &v = pt_[static_cast<size_t>(next_[i])];
            loops += u.x * v.y - v.x * u.y;
        }
        for (size_t t = 0; t < tris_.size(); t += 3) triangles += geom_triangulate_cross(at(tris_[t]), at(tris_[t + 1]), at(tris_[t + 2]));
        return loops > 0 && std::abs(triangles - loops) <= 1e-9 * loops;
    }

    const std::vector<P2>& p_;
    std::pmr::memory_resource* mr_;
    Vec<int> ids_, next_, prev_;
    Vec<P2> pt_;
    Vec<Kind> kind_;
    int swept_ = -1;
    mutable bool degenerate_ = false;
    Vec<std::pair<int, int>> diagonals_;
    Vec<int> tris_;
    Vec<std::pair<int, bool>> merged_, stack_;
};

// A convex polygon without holes whose every corner turns clearly (no
// point in line with its neighbours) is a fan from its first point.
bool convex_fan(const std::vector<P2>& p, const std::vector<int>& loop, bool reversed, std::vector<int>& tris) {
    const size_t n = loop.size();
    auto at = [&](size_t k) -> const P2& { return p[static_cast<size_t>(loop[reversed ? n - 1 - k % n : k % n])]; };
    int turns = 0;  // of the direction up or down
    double last_dy = 0;
    for (size_t k = 0; k < n; ++k) {
        const P2 &a = at(k), &b = at(k + 1), &c = at(k + 2);
        const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
        if (!(ux * vy - uy * vx > 1e-9 * std::sqrt((ux * ux + uy * uy) * (vx * vx + vy * vy)))) return false;
        if (uy != 0) {
            if (last_dy != 0 && (uy > 0) != (last_dy > 0)) ++turns;
            last_dy = uy;
        }
    }
    // Closing the loop: from the last direction back to the first.
    for (size_t k = 0; k < n; ++k) {
        const double uy = at(k + 1).y - at(k).y;
        if (uy == 0) continue;
        if ((uy > 0) != (last_dy > 0)) ++turns;
        break;
    }
    if (turns != 2) return false;
    for (size_t k = 1; k + 1 < n; ++k) {
        tris.push_back(reversed ? loop[n - 1] : loop[0]);
        tris.push_back(loop[reversed ? n - 1 - k : k]);
        tris.push_back(loop[reversed ? n - 2 - k : k + 1]);
    }
    return true;
}

}  // namespace

bool triangulate_polygon(const std::vector<P2>& p, const std::vector<int>& outer,
                         const std::vector<std::vector<int>>& holes, std::vector<int>& tris) {
    if (outer.size() < 3) return false;
    const double outer_area = signed_area(p, outer);
    if (outer_area == 0) return false;
    if (holes.empty() && convex_fan(p, outer, outer_area < 0, tris)) return true;
    // The working storage of small polygons stays on the stack.
    std::byte buffer[16384];
    std::pmr::monotonic_buffer_resource arena(buffer, sizeof buffer);
    Triangulator t(p, &arena);
    t.add_loop(outer, outer_area < 0);
    for (const auto& h : holes) {
        if (h.size() < 3) return false;
        const double a = signed_area(p, h);
        if (a == 0) return false;
        t.add_loop(h, a > 0);
    }
    return t.run(tris, holes.size());
}

}  // namespace ifc::geom
