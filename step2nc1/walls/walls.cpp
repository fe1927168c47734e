// Wall frames, edge ownership, the outline edge primitives and the polygon
// clean-up of the wall reader.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/solid/solid.hpp"
#include "step2nc1/walls/walls.hpp"
#include "step2nc1/walls/walls_detail.hpp"

namespace step2nc1::walls {

namespace py = base::py;

namespace {

}  // namespace

// ---------------------------------------------------------------------------
// Wall frames

Skeleton skeleton(const QString& code, double L, double h, double b, double tw, double tf, double r) {
    QString letters;
    bool known = false;
    for (const auto& [c, f] : nc1::interpreter::FACES)
        if (c == code) {
            letters = f;
            known = true;
        }
    if (!known) throw base::KeyError(QStringLiteral("no faces for the section code '%1'").arg(code));
    Skeleton sk;
    for (const auto& [f, t] : nc1::interpreter::wall_thickness(code, tf, tw, b)) sk.tmap.insert_or_assign(f, t.value_or(0.0));
    nc1::interpreter::SolidSpec& s = sk.spec;
    s.name = QStringLiteral("skeleton");
    s.code = code;
    s.L = s.L_header = L;
    s.h = h;
    s.b = b;
    s.tf = tf;
    s.tw = tw;
    s.r = r;
    for (QChar c : letters) {
        const QString f(c);
        nc1::interpreter::FaceSpec fs;
        fs.t = sk.tmap.at(f);
        fs.w = (f == QLatin1String("v") || f == QLatin1String("h")) ? h : b;
        fs.ak = {nc1::interpreter::pt(0.0, 0.0), nc1::interpreter::pt(L, 0.0), nc1::interpreter::pt(L, fs.w), nc1::interpreter::pt(0.0, fs.w)};
        fs.frame = QStringLiteral("v");
        s.faces.insert_or_assign(f, fs);
    }
    nc1::solid::SolidBuilder sb(s);
    sk.sys = sb.sys;
    return sk;
}

WallCtx::WallCtx(const QString& face, const Frame& frame, double thickness, double width, const Census* cen,
                 const QString& c, double r)
    : f(face), o(frame.o), es(frame.es), en(frame.en), t(thickness), w(width), census(cen), code(c) {
    zone = code == QLatin1String("M") ? std::max(r, t) : 0.0;
}

const FaceRec* WallCtx::rec(const Edge2& e) const {
    if (!census || e.face < 0 || e.face >= int(census->size())) return nullptr;
    return &(*census)[size_t(e.face)];
}

std::pair<Line, double> WallCtx::plane_line(const FaceRec& rec) const {
    const V3& n = *rec.n;
    const double nx = n.dot(EX), ns = n.dot(es), nt = n.dot(en);
    const double m = std::hypot(nx, ns);
    // A plane parallel to the wall has no trace in it; the part cannot be
    // read from this section.
    if (!(m > 0)) throw base::ValueError(QStringLiteral("plane parallel to wall %1 in its section").arg(f));
    double bevel = -(std::atan2(nt, m) * 180.0 / std::numbers::pi);
    if (std::abs(bevel) < 0.01) bevel = 0.0;
    const double d = n.dot(*rec.p);
    const double tref = bevel > 0 ? t : (bevel < 0 ? 0.0 : t / 2);
    const double c = d - n.dot(o) - nt * tref;
    return {_norm_line(nx, ns, c), bevel};
}

Line _norm_line(double a, double b, double c) {
    const double m = std::hypot(a, b);
    if (!(m > 0)) throw base::ValueError(std::string("a line without a normal"));
    return {a / m, b / m, c / m};
}

P2 _closest(const Line& line, const P2& p) {
    const double k = line[0] * p.x + line[1] * p.y - line[2];
    return {p.x - k * line[0], p.y - k * line[1]};
}

std::optional<P2> _inter(const Line& l1, const Line& l2) {
    const double det = l1[0] * l2[1] - l2[0] * l1[1];
    if (std::abs(det) < 1e-7) return std::nullopt;
    return P2{(l1[2] * l2[1] - l2[2] * l1[1]) / det, (l1[0] * l2[2] - l2[0] * l1[2]) / det};
}

P2 _line_circle(const Line& line, const Circ& circ, const P2& p) {
    const auto [a, b, c] = line;
    const double dc = a * circ.cx + b * circ.cs - c;
    if (std::abs(dc) > circ.R + 1e-6) return _closest(line, p);
    const P2 foot{circ.cx - dc * a, circ.cs - dc * b};
    const double half = std::sqrt(std::max(0.0, circ.R * circ.R - dc * dc));
    const P2 c1{foot.x - b * half, foot.y + a * half}, c2{foot.x + b * half, foot.y - a * half};
    return _dist(c2, p) < _dist(c1, p) ? c2 : c1;
}

double _dist(const P2& p, const P2& q) { return std::hypot(p.x - q.x, p.y - q.y); }

bool edge_owned(const Edge2& e, const FaceRec* rec, const V3& en) {
    if (!rec) return false;
    if (e.kind == 'L') return rec->type == Surf::Plane;
    if (e.kind == 'A' || e.kind == 'C')
        return (rec->type == Surf::Cyl || rec->type == Surf::Cone) && std::abs(rec->ax->dot(en)) > 0.9995;
    return false;
}

bool _round_tip(const Edge2& e, const FaceRec* rec, const WallCtx& ctx) {
    const QString& c = ctx.code;
    if (!(c == QLatin1String("I") || c == QLatin1String("U") || c == QLatin1String("L") || c == QLatin1String("T")))
        return false;
    if (!rec || e.kind != 'L' || rec->type != Surf::Cyl) return false;
    if (!(std::abs(rec->ax->dot(EX)) > 0.9995)) return false;
    if (!(std::abs(e.p0.y - e.p1.y) < 0.05)) return false;
    return e.p0.y < 0.35 * ctx.w || e.p0.y > 0.65 * ctx.w;
}

bool _is_corner_cyl(const Edge2& /*e*/, const FaceRec* rec) {
    return rec && rec->type == Surf::Cyl && std::abs(rec->ax->dot(EX)) > 0.9995;
}

bool _spans_strip(const Edge2& e, const WallCtx& ctx) {
    const double lo = ctx.zone + 0.01, hi = ctx.w - ctx.zone - 0.01;
    const double s0 = e.p0.y, s1 = e.p1.y;
    if (e.kind != 'L' || std::abs(s1 - s0) > 0.05 || std::hypot(e.p1.x - e.p0.x, s1 - s0) < 0.15) return true;
    return !(s0 <= lo || s0 >= hi);
}

// ---------------------------------------------------------------------------
// Outline edge primitives

double _chord(const EdgeInfo& i) { return _dist(i.e.p0, i.e.p1); }

P2 _mid(const Edge2& e) { return {(e.p0.x + e.p1.x) / 2.0, (e.p0.y + e.p1.y) / 2.0}; }

double _line_off(const Line& line, const P2& p) { return std::abs(line[0] * p.x + line[1] * p.y - line[2]); }

std::optional<Line> _chord_line(const Edge2& e) {
    const double dx = e.p1.x - e.p0.x, ds = e.p1.y - e.p0.y;
    const double n = std::sqrt(dx * dx + ds * ds);
    if (n < 1e-9) return std::nullopt;
    return Line{-ds / n, dx / n, (-ds * e.p0.x + dx * e.p0.y) / n};
}

bool _mergeable(const EdgeInfo& a, const EdgeInfo& b) {
    // The chords of a free-form curve stay as sampled: merged, they would
    // leave the curve by more than FREE_CURVE_TOL.
    if (a.e.free || b.e.free) return false;
    if (std::abs(a.w - b.w) > 0.2) return false;
    const Line& la = *a.line;
    const Line& lb = *b.line;
    const double cosang = la[0] * lb[0] + la[1] * lb[1];
    if (cosang < std::cos(0.2 * std::numbers::pi / 180)) return false;
    const P2 pa = _closest(la, _mid(a.e)), pb = _closest(lb, _mid(b.e));
    return _line_off(la, pb) <= 0.15 && _line_off(lb, pa) <= 0.15;
}

EdgeInfo _merge_pair(const EdgeInfo& a, const EdgeInfo& b) {
    const EdgeInfo& keep = _chord(a) >= _chord(b) ? a : b;
    EdgeInfo m = keep;
    m.e = Edge2{'L', a.e.p0, b.e.p1};
    m.e.face = keep.e.face;
    return m;
}

bool _is_bump(const Edge2& a, const Edge2& b, const Edge2& c) {
    const auto la = _chord_line(a), lc = _chord_line(c);
    if (!la || !lc) return false;
    if ((*la)[0] * (*lc)[0] + (*la)[1] * (*lc)[1] < std::cos(1.0 * std::numbers::pi / 180)) return false;
    if (_line_off(*la, c.p0) > 0.3 || _line_off(*la, c.p1) > 0.3) return false;
    return _line_off(*la, b.p0) <= 0.5 && _line_off(*la, b.p1) <= 0.5;
}

P2 _junction(const EdgeInfo& a, const EdgeInfo& b, const P2& p, double lim) {
    if (a.kind == 'L' && b.kind == 'L') {
        const auto q = _inter(*a.line, *b.line);
        if (!q || _dist(*q, p) > lim) return _closest(*b.line, p);
        return *q;
    }
    if (a.kind == 'L' && b.kind == 'A') return _line_circle(*a.line, *b.circ, p);
    if (a.kind == 'A' && b.kind == 'L') return _line_circle(*b.line, *a.circ, p);
    return p;
}

std::optional<P2> _arc_hit(const Circ& circ, const Line& line, const P2& p) {
    std::optional<P2> q;
    try {
        q = _line_circle(line, circ, p);
    } catch (const base::ValueError&) {
        return std::nullopt;
    }
    if (!q || !std::isfinite(q->x) || !std::isfinite(q->y)) return std::nullopt;
    if (!(std::abs(std::hypot(q->x - circ.cx, q->y - circ.cs) - circ.R) <= 0.001)) return std::nullopt;
    return q;
}

std::array<double, 2> _edge_rb(const EdgeInfo& info) {
    if (info.kind == 'A') return {info.circ->ccw ? info.circ->R : -info.circ->R, 0.0};
    return {0.0, info.w};
}

// ---------------------------------------------------------------------------
// Clean-up and canonical start

Rows simplify_poly(const Rows& pts, double tol) {
    Rows p = pts;
    bool removed = true;
    auto dist = [](const Row& a, const Row& b) { return std::hypot(a[0] - b[0], a[1] - b[1]); };
    while (p.size() > 3 && removed) {
        removed = false;
        const size_t n = p.size();
        for (size_t i = 0; i < n; ++i) {
            const Row& a = p[i];
            const Row& q = p[(i + 1) % n];
            if (dist(a, q) < 0.025 && std::abs(a[2]) < 1e-9 && std::abs(q[2]) < 1e-9) {
                p.erase(p.begin() + std::ptrdiff_t(i));
                removed = true;
                break;
            }
        }
        if (removed) continue;
        for (size_t i = 0; i < n; ++i) {
            const Row& a = p[(i + n - 1) % n];
            const Row& b = p[i];
            const Row& c = p[(i + 1) % n];
            if (std::abs(a[2]) > 1e-9 || std::abs(b[2]) > 1e-9 || std::abs(a[3] - b[3]) > 0.005) continue;
            const double dx = c[0] - a[0], dy = c[1] - a[1];
            const double ln = std::sqrt(dx * dx + dy * dy);
            if (ln < 1e-9) continue;
            const double dev = std::abs((b[0] - a[0]) * dy - (b[1] - a[1]) * dx) / ln;
            const double dot = (b[0] - a[0]) * dx + (b[1] - a[1]) * dy;
            if (dev < tol && dot > 0 && dot < ln * ln) {
                p.erase(p.begin() + std::ptrdiff_t(i));
                removed = true;
                break;
            }
        }
    }
    return p;
}

Rows canonical_start(const Rows& pts) {
    size_t k = 0;
    auto key = [](const Row& r) {
        // -0.0 compares equal to 0.0 as a double.
        return std::pair<double, double>(py::round(r[1], 3), py::round(r[0], 3));
    };
    for (size_t i = 1; i < pts.size(); ++i)
        if (key(pts[i]) < key(pts[k])) k = i;
    Rows out(pts.begin() + std::ptrdiff_t(k), pts.end());
    out.insert(out.end(), pts.begin(), pts.begin() + std::ptrdiff_t(k));
    return out;
}

}  // namespace step2nc1::walls
