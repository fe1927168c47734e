// Outer loops into AK outlines, inner loops into circles, slots and IK
// rows, flange-hole openings of a web, and the wall extraction driver.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "step2nc1/walls/walls.hpp"
#include "step2nc1/walls/walls_detail.hpp"
#include "nc1/model.hpp"

namespace step2nc1::walls {

namespace py = base::py;

namespace {

constexpr double kOutlineTwoPi = 2.0 * std::numbers::pi;

bool owned_line(const EdgeInfo& i) { return i.own && i.kind == 'L'; }

}  // namespace

// ---------------------------------------------------------------------------
// Inner loops

std::vector<Edge2> merge_arcs(const std::vector<Edge2>& edges) {
    std::vector<Edge2> out;
    for (const Edge2& e : edges) {
        if (!out.empty()) {
            const Edge2& prev = out.back();
            if (e.kind == 'A' && prev.kind == 'A' && e.ccw == prev.ccw &&
                _dist(*e.centre, *prev.centre) < 0.0001 && std::abs(prev.R - e.R) < 0.0001 &&
                _dist(prev.p1, e.p0) < 0.0001 && arc_sweep(prev) + arc_sweep(e) < kOutlineTwoPi - 0.001) {
                Edge2 m{'A', prev.p0, e.p1, prev.centre, prev.R, prev.ccw};
                m.face = prev.face;
                out.back() = m;
                continue;
            }
        }
        out.push_back(e);
    }
    return out;
}

std::optional<std::array<double, 3>> _circle_of_loop(const Loop& loop) {
    const auto& E = loop.edges;
    if (E.empty()) return std::nullopt;
    for (const Edge2& e : E)
        if (e.kind != 'C' && e.kind != 'A') return std::nullopt;
    const P2 c0 = *E[0].centre;
    const double R0 = E[0].R;
    double sum = 0.0;
    for (const Edge2& e : E) {
        if (_dist(*e.centre, c0) > 0.01 || std::abs(e.R - R0) > 0.01) return std::nullopt;
        sum += arc_sweep(e);
    }
    if (!(std::abs(sum - kOutlineTwoPi) <= 0.02)) return std::nullopt;
    return std::array<double, 3>{c0.x, c0.y, R0};
}

double _cross2(const P2& a, const P2& b) { return a.x * b.y - a.y * b.x; }

std::optional<Slot> _slot_of_loop(const Loop& loop) {
    const std::vector<Edge2> E = merge_arcs(loop.edges);
    std::vector<const Edge2*> arcs, lines;
    for (const Edge2& e : E) {
        if (e.kind == 'A' || e.kind == 'C') arcs.push_back(&e);
        if (e.kind == 'L') lines.push_back(&e);
    }
    if (arcs.size() != 2 || lines.size() != 2 || E.size() != 4) return std::nullopt;
    const double R = arcs[0]->R;
    if (std::abs(arcs[1]->R - R) > 0.01) return std::nullopt;
    for (const Edge2* a : arcs)
        if (std::abs(arc_sweep(*a) * 180.0 / std::numbers::pi - 180.0) > 3.0) return std::nullopt;
    // The ends of a slot bulge outwards: both arcs turn with the loop (an
    // outline with inward-rounded ends is no slot).
    const bool loop_ccw = poly_area(loop_poly(E)) > 0;
    if (arcs[0]->ccw != loop_ccw || arcs[1]->ccw != loop_ccw) return std::nullopt;
    const Edge2& l1 = *lines[0];
    const Edge2& l2 = *lines[1];
    const P2 d1{l1.p1.x - l1.p0.x, l1.p1.y - l1.p0.y}, d2{l2.p1.x - l2.p0.x, l2.p1.y - l2.p0.y};
    const double n1 = std::hypot(d1.x, d1.y), n2 = std::hypot(d2.x, d2.y);
    if (n1 < 1e-6 || !(n2 > 0)) return std::nullopt;
    if (std::abs(n1 - n2) > 0.02 || std::abs(_cross2(d1, d2)) / (n1 * n2) > 0.01) return std::nullopt;
    const double gap = std::abs(_cross2({d1.x / n1, d1.y / n1}, {l2.p0.x - l1.p0.x, l2.p0.y - l1.p0.y}));
    if (std::abs(gap - 2 * R) > 0.02) return std::nullopt;
    return Slot{*arcs[0]->centre, *arcs[1]->centre, R};
}

Poly free_curve_chords(const Poly& s, double tol) {
    // Douglas-Peucker: the ends kept, each piece split at its farthest point
    // while that lies farther than tol from the piece's chord.
    if (s.size() <= 2) return s;
    std::vector<char> keep(s.size(), 0);
    keep.front() = keep.back() = 1;
    const bool closed = _dist(s.front(), s.back()) < 1e-9;
    std::vector<std::pair<size_t, size_t>> todo;
    if (closed) {
        // A closed curve: split first at the point farthest from its start.
        size_t far = 0;
        for (size_t k = 1; k + 1 < s.size(); ++k)
            if (_dist(s[k], s[0]) > _dist(s[far], s[0])) far = k;
        keep[far] = 1;
        todo = {{0, far}, {far, s.size() - 1}};
    } else {
        todo = {{0, s.size() - 1}};
    }
    while (!todo.empty()) {
        const auto [a, b] = todo.back();
        todo.pop_back();
        if (b <= a + 1) continue;
        const P2 &p = s[a], &q = s[b];
        const double dx = q.x - p.x, dy = q.y - p.y, ln = std::hypot(dx, dy);
        size_t far = a;
        double worst = -1.0;
        for (size_t k = a + 1; k < b; ++k) {
            const double d = ln > 1e-12 ? std::abs((s[k].x - p.x) * dy - (s[k].y - p.y) * dx) / ln : _dist(s[k], p);
            if (d > worst) worst = d, far = k;
        }
        if (worst <= tol) continue;
        keep[far] = 1;
        todo.emplace_back(a, far);
        todo.emplace_back(far, b);
    }
    Poly out;
    for (size_t k = 0; k < s.size(); ++k)
        if (keep[k]) out.push_back(s[k]);
    return out;
}

std::vector<Edge2> with_free_chords(const std::vector<Edge2>& edges) {
    std::vector<Edge2> out;
    for (const Edge2& e : edges) {
        if (e.kind != 'P' || !e.pts || e.pts->size() < 2) {
            out.push_back(e);
            continue;
        }
        const Poly c = free_curve_chords(*e.pts, FREE_CURVE_TOL);
        for (size_t k = 0; k + 1 < c.size(); ++k) {
            Edge2 chord{'L', c[k], c[k + 1]};
            chord.face = e.face;
            chord.free = true;
            out.push_back(chord);
        }
    }
    return out;
}

Rows loop_to_ik(const Loop& loop) {
    const std::vector<Edge2> edges = with_free_chords(merge_arcs(loop.edges));
    // A full circle (an opening too large to drill): its four quarter
    // points in the circle's own turn.
    if (edges.size() == 1 && edges[0].kind == 'C') {
        const Edge2& c = edges[0];
        const double R = c.R;
        const P2 m = *c.centre;
        if (c.ccw)
            return Rows{{m.x + R, m.y, R, 0.0}, {m.x, m.y + R, R, 0.0}, {m.x - R, m.y, R, 0.0}, {m.x, m.y - R, R, 0.0}};
        return Rows{{m.x + R, m.y, -R, 0.0}, {m.x, m.y - R, -R, 0.0}, {m.x - R, m.y, -R, 0.0}, {m.x, m.y + R, -R, 0.0}};
    }
    Rows rows;
    for (const Edge2& e : edges) {
        if (e.kind == 'L') {
            rows.push_back({e.p0.x, e.p0.y, 0.0, 0.0});
        } else if (e.kind == 'P') {
            const Poly& pts = *e.pts;
            for (size_t i = 0; i + 1 < pts.size(); ++i) rows.push_back({pts[i].x, pts[i].y, 0.0, 0.0});
        } else {
            const double r = e.ccw ? e.R : -e.R;
            const double sw = arc_sweep(e);
            rows.push_back({e.p0.x, e.p0.y, r, 0.0});
            if (e.kind == 'C' || sw > 170.0 * std::numbers::pi / 180.0) {
                const Poly M = edge_points(e);
                const P2& H = M[M.size() / 2];
                rows.push_back({H.x, H.y, r, 0.0});
            }
        }
    }
    return simplify_poly(rows);
}

// ---------------------------------------------------------------------------
// Outer loop to AK outline

std::optional<Rows> loop_to_ak(const Loop& loop, const WallCtx& ctx, QStringList& warns) {
    // A free-form edge (an ellipse, a B-spline) is written as its chords,
    // none farther than FREE_CURVE_TOL from the curve.
    const std::vector<Edge2> edges = with_free_chords(merge_arcs(loop.edges));
    if (edges.empty()) return std::nullopt;
    if (edges.size() == 1 && edges[0].kind == 'C') {
        const Edge2& c = edges[0];
        const double R = c.R, r = c.ccw ? R : -R;
        const P2 m = *c.centre;
        return Rows{{m.x + R, m.y, r, 0.0}, {m.x, m.y + R, r, 0.0}, {m.x - R, m.y, r, 0.0}, {m.x, m.y - R, r, 0.0}};
    }
    std::vector<EdgeInfo> info;
    for (const Edge2& e : edges) {
        const FaceRec* rec = ctx.rec(e);
        EdgeInfo i;
        i.e = e;
        if (ctx.zone > 0 && (e.kind == 'L' || e.kind == 'A') && !_spans_strip(e, ctx)) {
            i.kind = 'X';
            i.corner = true;
        } else if (_round_tip(e, rec, ctx)) {
            // A rounded toe is cut square at the full width of the flange:
            // the mid-depth section crosses the round short of the tip (a
            // UPN 160 would read 64.44 wide instead of 65, which the
            // builder takes for a rip cut along the toe). The tip lies where
            // the round's cylinder reaches farthest across the wall.
            const double s_tip = e.p0.y;
            const double ns = s_tip > ctx.w / 2.0 ? 1.0 : -1.0;
            double s_full = s_tip;
            if (rec->p) {
                const double s_axis = (*rec->p - ctx.o).dot(ctx.es);
                const double reach = s_axis + ns * rec->R;
                if (std::isfinite(reach) && ns * (reach - s_tip) >= 0.0 && ns * (reach - s_tip) <= rec->R) s_full = reach;
            }
            i.kind = 'L';
            i.own = true;
            i.line = _norm_line(0.0, ns, ns * s_full);
            i.w = 0.0;
        } else if (e.free) {
            i.own = true;
            i.kind = 'L';
            i.line = _chord_line(e);
            i.w = 0.0;
        } else if (edge_owned(e, rec, ctx.en)) {
            i.own = true;
            if (e.kind == 'L') {
                i.kind = 'L';
                const auto [line, bevel] = ctx.plane_line(*rec);
                i.line = line;
                i.w = bevel;
            } else {
                i.kind = 'A';
                i.circ = Circ{e.centre->x, e.centre->y, e.R, e.ccw};
                i.w = 0.0;
            }
        } else {
            i.kind = 'X';
            i.corner = _is_corner_cyl(e, rec);
        }
        info.push_back(std::move(i));
    }
    info.erase(std::remove_if(info.begin(), info.end(), [](const EdgeInfo& i) { return owned_line(i) && _chord(i) < 0.15; }),
               info.end());
    if (std::none_of(info.begin(), info.end(), [](const EdgeInfo& i) { return i.own; })) return std::nullopt;
    for (bool changed = true; changed && info.size() > 3;) {
        changed = false;
        const size_t n = info.size();
        for (size_t k = 0; k < n; ++k) {
            const EdgeInfo& a = info[(k + n - 1) % n];
            const EdgeInfo& b = info[k];
            const EdgeInfo& c = info[(k + 1) % n];
            if (owned_line(a) && owned_line(b) && owned_line(c) && _is_bump(a.e, b.e, c.e)) {
                info.erase(info.begin() + std::ptrdiff_t(k));
                changed = true;
                break;
            }
        }
    }
    for (bool changed = true; changed && info.size() > 2;) {
        changed = false;
        const size_t n = info.size();
        for (size_t k = 0; k < n; ++k) {
            const EdgeInfo& a = info[k];
            const EdgeInfo& b = info[(k + 1) % n];
            if (!(owned_line(a) && owned_line(b) && _mergeable(a, b))) continue;
            EdgeInfo m = _merge_pair(a, b);
            std::vector<EdgeInfo> next;
            if (k == n - 1) {
                next.push_back(std::move(m));
                next.insert(next.end(), info.begin() + 1, info.begin() + std::ptrdiff_t(n - 1));
            } else {
                next.insert(next.end(), info.begin(), info.begin() + std::ptrdiff_t(k));
                next.push_back(std::move(m));
                next.insert(next.end(), info.begin() + std::ptrdiff_t(k + 2), info.end());
            }
            info = std::move(next);
            changed = true;
            break;
        }
    }
    {
        const size_t n = info.size();
        size_t start = 0;
        for (size_t k = 0; k < n; ++k)
            if (info[k].own && !info[(k + n - 1) % n].own) {
                start = k;
                break;
            }
        std::rotate(info.begin(), info.begin() + std::ptrdiff_t(start), info.end());
    }
    struct Seg {
        size_t cur;
        std::vector<size_t> chain;
    };
    std::vector<Seg> segs;
    for (size_t k = 0; k < info.size(); ++k) {
        if (info[k].own)
            segs.push_back({k, {}});
        else
            segs.back().chain.push_back(k);
    }
    const size_t m = segs.size();
    const double lim = 20 * ctx.t + 20;
    std::vector<std::pair<P2, P2>> pts(m);
    std::vector<std::optional<std::pair<P2, P2>>> bridges(m);
    for (size_t i = 0; i < m; ++i) {
        const EdgeInfo& cur = info[segs[i].cur];
        const EdgeInfo& nxt = info[segs[(i + 1) % m].cur];
        const auto& chain = segs[i].chain;
        const P2 p_end = chain.empty() ? cur.e.p1 : info[chain.front()].e.p0;
        const P2 p_next_start = chain.empty() ? nxt.e.p0 : info[chain.back()].e.p1;
        if (chain.empty()) {
            const P2 j = _junction(cur, nxt, p_end, lim);
            pts[i] = {j, j};
            continue;
        }
        const bool corner = std::all_of(chain.begin(), chain.end(), [&](size_t k) { return info[k].corner; });
        if (corner && ctx.code == QLatin1String("M")) {
            double smid = 0.0;
            for (size_t k : chain) smid += info[k].e.p0.y + info[k].e.p1.y;
            smid = smid / double(chain.size()) / 2.0;
            const double target = smid < ctx.w / 2.0 ? 0.0 : ctx.w;
            const Line lt{0.0, 1.0, target};
            const auto q1 = cur.kind == 'L' ? _inter(*cur.line, lt) : _arc_hit(*cur.circ, lt, p_end);
            const auto q2 = nxt.kind == 'L' ? _inter(*nxt.line, lt) : _arc_hit(*nxt.circ, lt, p_next_start);
            if (q1 && q2) {
                pts[i] = {*q1, *q2};
                bridges[i] = pts[i];
                continue;
            }
        }
        if (cur.kind == 'L' && nxt.kind == 'L' && !_inter(*cur.line, *nxt.line)) {
            pts[i] = {p_end, p_next_start};
            bridges[i] = pts[i];
            continue;
        }
        const P2 pm{(p_end.x + p_next_start.x) / 2, (p_end.y + p_next_start.y) / 2};
        const P2 j = _junction(cur, nxt, pm, lim);
        pts[i] = {j, j};
        if (!corner)
            warns.append(QStringLiteral("NOTE: wall %1: %2 edge(s) of a feature owned by a neighbouring wall bridged")
                             .arg(ctx.f)
                             .arg(chain.size()));
    }
    struct Work {
        double x, s, r, bevel;
        const EdgeInfo* rec;
    };
    std::vector<Work> work;
    for (size_t i = 0; i < m; ++i) {
        const P2& at = pts[(i + m - 1) % m].second;
        const EdgeInfo& cur = info[segs[i].cur];
        const auto rb = _edge_rb(cur);
        work.push_back({at.x, at.y, rb[0], rb[1], &cur});
        if (bridges[i]) work.push_back({bridges[i]->first.x, bridges[i]->first.y, 0.0, 0.0, nullptr});
    }
    Rows rows;
    for (size_t k = 0; k < work.size(); ++k) {
        const Work& v = work[k];
        const Work& nx = work[(k + 1) % work.size()];
        rows.push_back({v.x, v.s, v.r, v.bevel});
        if (std::abs(v.r) > 1e-9 && v.rec && v.rec->circ) {
            const Circ& c = *v.rec->circ;
            const double a0 = std::atan2(v.s - c.cs, v.x - c.cx), a1 = std::atan2(nx.s - c.cs, nx.x - c.cx);
            const double sweep = v.r > 0 ? py::floor_mod(a1 - a0, kOutlineTwoPi) : py::floor_mod(a0 - a1, kOutlineTwoPi);
            if (sweep > 170.0 * std::numbers::pi / 180.0) {
                const double am = v.r > 0 ? a0 + sweep / 2 : a0 - sweep / 2;
                rows.push_back({c.cx + c.R * std::cos(am), c.cs + c.R * std::sin(am), v.r, 0.0});
            }
        }
    }
    return simplify_poly(rows);
}

// ---------------------------------------------------------------------------
// Flange-hole openings of the web

bool _vert(const Edge2& e, double from_level, double to_level, double tol) {
    return e.kind == 'L' && std::abs(e.p0.x - e.p1.x) < tol && std::abs(e.p0.y - from_level) < tol &&
           std::abs(e.p1.y - to_level) < tol;
}

bool _horizontal_at(const Edge2& e, double level, double tol) {
    return e.kind == 'L' && std::abs(e.p0.y - level) < tol && std::abs(e.p1.y - level) < tol;
}

std::pair<Loop, std::vector<Loop>> split_flange_openings(const Loop& lp, const WallCtx& ctx) {
    if (!(ctx.code == QLatin1String("I") || ctx.code == QLatin1String("U")) || ctx.f != QLatin1String("v") ||
        !(ctx.tf > 0))
        return {lp, {}};
    const std::vector<Edge2>& E = lp.edges;
    const size_t n = E.size();
    if (n < 6) return {lp, {}};
    struct Notch {
        size_t entry, exit;
        std::vector<size_t> chain;
    };
    std::vector<Notch> notches;
    const double w = ctx.w, tf = ctx.tf;
    const double levels[2][3] = {{w - tf, w, 1.0}, {tf, 0.0, -1.0}};
    for (const auto& lv : levels) {
        const double y_in = lv[0], y_out = lv[1], sg = lv[2];
        for (size_t i = 0; i < n; ++i) {
            if (std::any_of(notches.begin(), notches.end(), [&](const Notch& nt) { return nt.entry == i; })) continue;
            if (!_vert(E[i], y_out, y_in)) continue;
            if (!_horizontal_at(E[(i + n - 1) % n], y_out)) continue;
            std::vector<size_t> chain;
            bool accepted = false;
            size_t exit = 0;
            for (size_t step = 0, j = (i + 1) % n; step < n; ++step, j = (j + 1) % n) {
                const Edge2& ej = E[j];
                if (_vert(ej, y_in, y_out)) {
                    accepted = _horizontal_at(E[(j + 1) % n], y_out);
                    exit = j;
                    break;
                }
                if (_vert(ej, y_out, y_in)) break;
                const Poly pts = edge_points(ej);
                if (std::any_of(pts.begin(), pts.end(), [&](const P2& p) { return (p.y - y_in) * sg > 0.05; })) break;
                chain.push_back(j);
            }
            if (accepted && !chain.empty()) notches.push_back({i, exit, std::move(chain)});
        }
    }
    if (notches.empty()) return {lp, {}};
    std::vector<char> removed(n, 0);
    for (const Notch& nt : notches)
        for (size_t k = nt.entry;; k = (k + 1) % n) {
            removed[k] = 1;
            if (k == nt.exit) break;
        }
    std::sort(notches.begin(), notches.end(), [](const Notch& a, const Notch& b) { return a.entry < b.entry; });
    std::vector<Edge2> edges;
    std::vector<Loop> iks;
    for (size_t i = 0; i < n; ++i) {
        const auto nt = std::find_if(notches.begin(), notches.end(), [&](const Notch& x) { return x.entry == i; });
        if (nt != notches.end()) {
            Edge2 bridge{'L', E[i].p0, E[nt->exit].p1};
            bridge.face = E[(i + n - 1) % n].face;
            edges.push_back(bridge);
            std::vector<Edge2> ring;
            for (size_t k : nt->chain) ring.push_back(E[k]);
            Edge2 close{'L', ring.back().p1, ring.front().p0};
            close.face = ring.front().face;
            ring.push_back(close);
            Poly all;
            for (const Edge2& e : ring) {
                const Poly p = edge_points(e);
                all.insert(all.end(), p.begin(), p.end());
            }
            if (std::abs(nc1::twice_signed_area(all)) / 2 > 1.0) {
                Loop ik{std::move(ring)};
                ik.outer = false;
                iks.push_back(std::move(ik));
            }
        } else if (!removed[i]) {
            edges.push_back(E[i]);
        }
    }
    Loop out = lp;
    out.edges = std::move(edges);
    return {out, iks};
}

// ---------------------------------------------------------------------------
// The driver

std::array<double, 3> _hole_depths(double t) { return {std::min(EPS_T, t / 4), t / 2, std::max(t - EPS_T, 3 * t / 4)}; }

void _supplement_circles(std::vector<Loop>& ins, const std::vector<Loop>& cut) {
    for (const Loop& c : cut) {
        if (!c.closed || c.outer || !(std::abs(c.area) > 0.5) || c.edges.size() != 1 || c.edges[0].kind != 'C') continue;
        const P2 c0 = poly_centroid(*c.poly);
        const bool known = std::any_of(ins.begin(), ins.end(), [&](const Loop& q) {
            const P2 cq = poly_centroid(*q.poly);
            return std::abs(cq.x - c0.x) < 0.6 && std::abs(cq.y - c0.y) < 0.6 &&
                   std::abs(std::abs(q.area) / std::abs(c.area) - 1) < 0.25;
        });
        if (!known) ins.push_back(c);
    }
}

PartData extract(const TopoDS_Shape& S, const QString& code, double L, double h, double b, double tw, double tf,
                 double r, const Census* census) {
    return nc1::solid::kernel_guard([&]() -> PartData {
        Census own;
        if (!census || census->empty()) {
            own = face_census(S);
            census = &own;
        }
        const Census& cen = *census;
        const Skeleton sk = skeleton(code, L, h, b, tw, tf, r);
        PartData pd;
        pd.code = code;
        pd.frames = sk.sys;
        auto counts = [](const Loop& l) { return l.closed && std::abs(l.area) > 0.5; };
        for (const auto& [f, fr] : sk.sys) {
            const double t = sk.tmap.at(f);
            const double w = (f == QLatin1String("v") || f == QLatin1String("h")) ? h : b;
            WallCtx ctx(f, fr, t, w, &cen, code, r);
            ctx.back = ((code == QLatin1String("I") || code == QLatin1String("U") || code == QLatin1String("L") ||
                         code == QLatin1String("T")) &&
                        f == QLatin1String("v")) ||
                       code == QLatin1String("B");
            ctx.tf = tf;
            auto cut = [&, &fr = fr](double d) { return section_loops(S, fr.o + d * fr.en, fr.en, EX, fr.es, &cen); };
            std::vector<Loop> loops = cut(t / 2);
            if (code == QLatin1String("B")) {
                auto n_out = [&](const std::vector<Loop>& ls) {
                    return std::count_if(ls.begin(), ls.end(), [&](const Loop& l) { return l.outer && counts(l); });
                };
                if (n_out(loops) != 1)
                    for (double k : {0.37, 0.63, 0.25, 0.75}) {
                        std::vector<Loop> alt = cut(k * t);
                        if (n_out(alt) == 1) {
                            loops = std::move(alt);
                            break;
                        }
                    }
            }
            pd.faces.insert_or_assign(f, FaceData{f, t, w});
            std::vector<Loop> outs, ins;
            for (const Loop& l : loops)
                if (counts(l)) (l.outer ? outs : ins).push_back(l);
            if (outs.empty()) {
                pd.warnings.append(QStringLiteral("WARN: wall %1: no material in the section").arg(f));
                continue;
            }
            // The further cuts: full circles the main cut lacks (0.37 t) and
            // the holes near either face.
            const std::array<double, 3> depths = _hole_depths(t);
            const double ea = depths[0], eb = depths[2];
            std::vector<SectionOutcome> further;
            {
                std::array<SectionPlane, 3> planes;
                const double at[3] = {0.37 * t, ea, eb};
                for (int k = 0; k < 3; ++k) planes[k] = SectionPlane{fr.o + at[k] * fr.en, fr.en, EX, fr.es};
                further = sections_side_by_side(S, planes, &cen);
            }
            auto loops_of = [&](int k) {
                if (further[k].failed) std::rethrow_exception(further[k].failed);
                return std::move(further[k].loops);
            };
            guarded([&] { _supplement_circles(ins, loops_of(0)); });
            std::vector<Loop> extra_iks;
            for (Loop& l : outs) {
                auto [split, more] = split_flange_openings(l, ctx);
                l = std::move(split);
                for (Loop& m : more) extra_iks.push_back(std::move(m));
            }
            for (const Loop& l : outs) {
                const auto ak = loop_to_ak(l, ctx, pd.warnings);
                if (!ak || ak->size() < 3) {
                    pd.warnings.append(QStringLiteral("WARN: wall %1: outline could not be converted to an AK").arg(f));
                    continue;
                }
                pd.faces.at(f).aks.push_back(canonical_start(*ak));
            }
            for (const Loop& l : ins) _hole_or_ik(l, ctx, pd.faces.at(f), pd);
            for (const Loop& l : extra_iks) _hole_or_ik(l, ctx, pd.faces.at(f), pd);
            std::vector<Loop> all_a = loops_of(1), all_b = loops_of(2);
            std::vector<Loop> la, lb;
            for (const Loop& l : all_a)
                if (!l.outer) la.push_back(l);
            for (const Loop& l : all_b)
                if (!l.outer) lb.push_back(l);
            ctx.mat_a = std::move(all_a);
            ctx.mat_b = std::move(all_b);
            const auto ca = _circles(la, ctx);
            const auto cm = _circles(ins, ctx);
            const auto cb = _circles(lb, ctx);
            _round_holes(ca, cm, cb, ctx, depths, pd);
            _missed_cylinder_holes(ctx, pd, pd.faces.at(f));
        }
        return pd;
    });
}

}  // namespace step2nc1::walls
