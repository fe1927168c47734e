#include "viewer/nc1_kreslenie/obrys.hpp"
#include "viewer/nc1_kreslenie/obrys_detail.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>

#include "base/py/pynum.hpp"
#include "profiles/zavity/zavity.hpp"
#include "nc1/model.hpp"

namespace viewer::nc1_kreslenie {

namespace {
constexpr double DVA_PI = 2.0 * std::numbers::pi;

// The angle t lies on the arc (within 1e-9 rad of it).
bool na_obluku(const Obluk& o, double t) {
    constexpr double eps = 1e-9;
    const double d = o.da > 0 ? base::py::floor_mod(t - o.a0, DVA_PI) : base::py::floor_mod(o.a0 - t, DVA_PI);
    return d <= std::fabs(o.da) + eps || d >= DVA_PI - eps;
}
}  // namespace

std::optional<Obluk> obluk_segmentu(double ax, double ay, double bx, double by, double r) {
    const double dx = bx - ax, dy = by - ay;
    const double c = std::hypot(dx, dy) / 2.0;
    if (!std::isfinite(r) || !(std::fabs(r) >= 1e-06) || !(c >= 1e-09) || !std::isfinite(c)) return std::nullopt;
    const double R = std::max(std::fabs(r), c);
    const double hh = std::sqrt(std::max(R * R - c * c, 0.0));
    // The rise of the arc over its chord, without the cancellation of R - hh.
    const double vzopatie = c * c / (R + hh);
    if (!(vzopatie >= 1e-06)) return std::nullopt;
    const double sgn = r > 0 ? 1.0 : -1.0;
    Obluk o;
    o.R = R;
    o.cx = (ax + bx) / 2.0 + sgn * hh * (-dy) / (2.0 * c);
    o.cy = (ay + by) / 2.0 + sgn * hh * dx / (2.0 * c);
    o.a0 = std::atan2(ay - o.cy, ax - o.cx);
    double da = std::atan2(by - o.cy, bx - o.cx) - o.a0;
    if (sgn > 0) {
        while (da <= 0) da += DVA_PI;
    } else {
        while (da >= 0) da -= DVA_PI;
    }
    // The shorter arc never sweeps more than half a turn: more means the
    // sweep came out as nothing and was carried round.
    if (!(std::fabs(da) <= std::numbers::pi + 1e-06)) return std::nullopt;
    o.da = da;
    return o;
}

std::vector<double> y_na_obluku(const Obluk& o, double x) {
    double dx = x - o.cx;
    if (std::fabs(dx) > o.R) {
        if (std::fabs(dx) > o.R + 1e-09) return {};
        dx = dx > 0 ? o.R : -o.R;
    }
    const double dy = std::sqrt(std::max(o.R * o.R - dx * dx, 0.0));
    std::vector<double> out;
    for (double s : {-1.0, 1.0})
        if (na_obluku(o, std::atan2(s * dy, dx))) out.push_back(o.cy + s * dy);
    if (out.size() == 2 && out[0] == out[1]) out.pop_back();
    return out;
}

std::pair<double, double> x_rozsah_obluka(const Obluk& o) {
    const double xa = o.cx + o.R * std::cos(o.a0), xb = o.cx + o.R * std::cos(o.a0 + o.da);
    double lo = std::min(xa, xb), hi = std::max(xa, xb);
    if (na_obluku(o, 0.0)) hi = o.cx + o.R;
    if (na_obluku(o, std::numbers::pi)) lo = o.cx - o.R;
    return {lo, hi};
}

int bodov_obluka(const Obluk& o, double s) {
    const double r = o.R * s;
    if (!(r > 0.25) || !std::isfinite(r)) return 16;
    const double krok = 2.0 * std::acos(1.0 - 0.25 / r);
    const double n = std::ceil(std::fabs(o.da) / krok);
    return static_cast<int>(std::clamp(n, 16.0, 256.0));
}

std::vector<Point2> _obluk_body(double ax, double ay, double bx, double by, double r, int n) {
    const std::optional<Obluk> o = n >= 1 ? obluk_segmentu(ax, ay, bx, by, r) : std::nullopt;
    if (!o) return {{bx, by}};
    std::vector<Point2> out;
    out.reserve(static_cast<size_t>(n));
    for (int k = 1; k < n; ++k) {
        const double a = o->a0 + o->da * k / n;
        out.push_back({o->cx + o->R * std::cos(a), o->cy + o->R * std::sin(a)});
    }
    out.push_back({bx, by});
    return out;
}

namespace {
bool odlahcenie(const ContourPoint& p) { return p.y_suffix == QLatin1String("t") || p.y_suffix == QLatin1String("w"); }
}  // namespace

std::vector<ContourPoint> body_obrysu(const Contour& c) {
    std::vector<ContourPoint> out;
    out.reserve(c.points.size());
    for (const ContourPoint& p : c.points)
        if (!odlahcenie(p)) out.push_back(p);
    return out;
}

BodyObrysu::BodyObrysu(const Contour& c) : p_(&c.points) {
    if (std::none_of(c.points.begin(), c.points.end(), odlahcenie)) return;
    vlastne_ = body_obrysu(c);
    p_ = &vlastne_;
}

namespace {
// Where the line p1-p2 meets the line p3-p4; none for parallel lines.
std::optional<Point2> priesecnik(Point2 p1, Point2 p2, Point2 p3, Point2 p4) {
    const double rx = p2.x - p1.x, ry = p2.y - p1.y, sx = p4.x - p3.x, sy = p4.y - p3.y;
    const double D = rx * sy - ry * sx;
    if (std::fabs(D) < 1e-9) return std::nullopt;
    const double u = ((p3.x - p1.x) * sy - (p3.y - p1.y) * sx) / D;
    return Point2{p1.x + u * rx, p1.y + u * ry};
}
}  // namespace

std::vector<UkosCiara> _ukos_ciary(const Contour& c, double t) {
    std::vector<UkosCiara> out;
    std::vector<Point2> pts;
    pts.reserve(c.points.size());
    for (const ContourPoint& p : c.points) pts.push_back({p.x, p.y});
    if (pts.size() > 1 && std::hypot(pts.back().x - pts.front().x, pts.back().y - pts.front().y) < 1e-6)
        pts.pop_back();
    const size_t n = pts.size();
    if (n < 3) return out;
    const double zn = nc1::twice_signed_area(pts) > 0 ? 1.0 : -1.0;
    constexpr double max_uhol = 89.0 * std::numbers::pi / 180.0;
    for (size_t i = 0; i < n; ++i) {
        const ContourPoint& row = c.points[i];
        if (std::fabs(row.radius) > 1e-9) continue;
        const Point2 a = pts[i], b = pts[(i + 1) % n];
        const Point2 pred = pts[(i + n - 1) % n], dalej = pts[(i + 2) % n];
        const double dl = std::hypot(b.x - a.x, b.y - a.y);
        for (size_t k = 0; k + 1 < row.extra.size(); k += 2) {
            const double phi = row.extra[k], Y = row.extra[k + 1];
            const double tg = std::tan(std::min(std::fabs(phi) * std::numbers::pi / 180.0, max_uhol));
            const double d = phi > 0 ? std::max(t - Y, 0.0) * tg : std::max(Y, 0.0) * tg;
            if (std::fabs(phi) < 1e-9 || !(d >= 1e-6) || dl < 1e-9) continue;
            const double nx = -(b.y - a.y) / dl * zn * d, ny = (b.x - a.x) / dl * zn * d;
            const Point2 a2{a.x + nx, a.y + ny}, b2{b.x + nx, b.y + ny};
            out.push_back(UkosCiara{priesecnik(a2, b2, pred, a).value_or(a2), priesecnik(a2, b2, b, dalej).value_or(b2),
                                    phi > 0});
        }
    }
    return out;
}

double smer_obrysu(const Contour& c) { return nc1::arc_sense(c); }

std::optional<Kruh> kruh_obrysu(const Contour& c) {
    const BodyObrysu pts(c);
    if (pts.size() < 2) return std::nullopt;
    if (std::none_of(pts.begin(), pts.end(), [](const ContourPoint& p) { return std::fabs(p.radius) > 1e-06; }))
        return std::nullopt;
    const double smer = smer_obrysu(c);
    std::vector<Point2> ciara{{pts[0].x, pts[0].y}};
    for (size_t i = 0; i < pts.size(); ++i) {
        const ContourPoint& a = pts[i];
        const ContourPoint& b = pts[(i + 1) % pts.size()];
        const auto arc = _obluk_body(a.x, a.y, b.x, b.y, a.radius * smer, 12);
        ciara.insert(ciara.end(), arc.begin(), arc.end());
    }
    double x0 = ciara[0].x, x1 = x0, y0 = ciara[0].y, y1 = y0;
    for (const Point2& p : ciara) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    const double cx = (x0 + x1) / 2.0, cy = (y0 + y1) / 2.0, r = (x1 - x0) / 2.0;
    if (!(r >= 0.5)) return std::nullopt;
    if (std::fabs((y1 - y0) / 2.0 - r) > 0.05) return std::nullopt;
    for (const Point2& p : ciara)
        if (std::fabs(std::hypot(p.x - cx, p.y - cy) - r) > 0.1) return std::nullopt;
    return Kruh{base::py::round(cx, 2), base::py::round(cy, 2), base::py::round(2.0 * r, 2)};
}

namespace {
std::optional<Polyline> krivka(const Contour& c, int n) {
    const BodyObrysu pts(c);
    if (pts.size() < 2) return std::nullopt;
    const double smer = smer_obrysu(c);
    Polyline pl{{pts[0].x, pts[0].y}};
    for (size_t i = 0; i < pts.size(); ++i) {
        const ContourPoint& a = pts[i];
        const ContourPoint& b = pts[(i + 1) % pts.size()];
        const auto arc = _obluk_body(a.x, a.y, b.x, b.y, a.radius * smer, n);
        pl.insert(pl.end(), arc.begin(), arc.end());
    }
    return pl;
}
}  // namespace

std::vector<Polyline> body_kriviek(const FaceView& v, int n) {
    std::vector<Polyline> out;
    for (const auto* list : {&v.outlines, &v.cutouts})
        for (const Contour& c : *list)
            if (auto pl = krivka(c, n)) out.push_back(std::move(*pl));
    return out;
}

HranyObrysu::HranyObrysu(const std::vector<Contour>& obrysy) {
    for (const Contour& c : obrysy) {
        const BodyObrysu pts(c);
        if (pts.size() < 2) continue;
        const double smer = smer_obrysu(c);
        for (size_t i = 0; i < pts.size(); ++i) {
            const ContourPoint& a = pts[i];
            const ContourPoint& b = pts[(i + 1) % pts.size()];
            Hrana h;
            h.a = {a.x, a.y};
            h.b = {b.x, b.y};
            h.obluk = obluk_segmentu(a.x, a.y, b.x, b.y, a.radius * smer);
            if (h.obluk) {
                std::tie(h.x0, h.x1) = x_rozsah_obluka(*h.obluk);
                h.x0 = std::min({h.x0, a.x, b.x});
                h.x1 = std::max({h.x1, a.x, b.x});
            } else {
                h.x0 = std::min(a.x, b.x);
                h.x1 = std::max(a.x, b.x);
            }
            if (std::isfinite(h.x0) && std::isfinite(h.x1)) hrany_.push_back(h);
        }
    }
    std::sort(hrany_.begin(), hrany_.end(), [](const Hrana& p, const Hrana& q) { return p.x0 < q.x0; });
    max_x1_.reserve(hrany_.size());
    for (const Hrana& h : hrany_) max_x1_.push_back(max_x1_.empty() ? h.x1 : std::max(max_x1_.back(), h.x1));
}

std::optional<std::pair<double, double>> HranyObrysu::y_pri(double x) const {
    bool any = false;
    double lo = 0.0, hi = 0.0;
    auto add = [&](double y) {
        lo = any ? std::min(lo, y) : y;
        hi = any ? std::max(hi, y) : y;
        any = true;
    };
    constexpr double tol = 1e-09;
    auto k = std::upper_bound(hrany_.begin(), hrany_.end(), x + tol, [](double v, const Hrana& h) { return v < h.x0; });
    for (size_t i = static_cast<size_t>(k - hrany_.begin()); i-- > 0;) {
        if (max_x1_[i] < x - tol) break;
        const Hrana& h = hrany_[i];
        if (h.x1 < x - tol) continue;
        if (h.obluk) {
            for (double y : y_na_obluku(*h.obluk, x)) add(y);
            continue;
        }
        const double ax = h.a.x, ay = h.a.y, bx = h.b.x, by = h.b.y;
        if ((ax - x) * (bx - x) <= 0 && std::fabs(bx - ax) > 1e-9) {
            add(ay + (by - ay) * (x - ax) / (bx - ax));
        } else if (std::fabs(ax - x) < 1e-9 && std::fabs(bx - x) < 1e-9) {
            add(ay);
            add(by);
        }
    }
    if (!any) return std::nullopt;
    return std::pair{lo, hi};
}

std::pair<double, double> y_materialu(const HranyObrysu& obrysy, double width, double x) {
    return obrysy.y_pri(x).value_or(std::pair{0.0, width});
}

std::pair<double, double> y_materialu(const FaceView& v, double x) {
    return y_materialu(HranyObrysu(v.outlines), v.width, x);
}

std::vector<Point2> vrcholy(const FaceView& v) {
    std::vector<Point2> out;
    for (const Contour& c : v.outlines)
        for (const ContourPoint& p : BodyObrysu(c)) out.push_back({p.x, p.y});
    return out;
}

TvarDiery tvar_diery(const Hole& h) {
    TvarDiery t;
    t.a = {h.x, h.y};
    t.d = h.diameter;
    if (h.slot) {
        t.sdx = h.slot_dx;
        t.sdy = h.slot_dy;
        if (std::fabs(h.slot_angle) > 1e-06) t.uhol = h.slot_angle;
    }
    const double a = t.uhol * std::numbers::pi / 180.0;
    const double c = t.uhol != 0.0 ? std::cos(a) : 1.0, s = t.uhol != 0.0 ? std::sin(a) : 0.0;
    t.b = {h.x + t.sdx * c - t.sdy * s, h.y + t.sdx * s + t.sdy * c};
    t.stred = {(t.a.x + t.b.x) / 2.0, (t.a.y + t.b.y) / 2.0};
    return t;
}

double TvarDiery::x_od() const {
    // The core's corners: a, b and, with both elongations, the two others.
    // Of an unturned hole (nearly all) no angle is worked out.
    const double a = uhol * std::numbers::pi / 180.0;
    const double c = uhol != 0.0 ? std::cos(a) : 1.0, s = uhol != 0.0 ? std::sin(a) : 0.0;
    const double x1 = this->a.x + sdx * c, x2 = this->a.x - sdy * s;
    return std::min({this->a.x, b.x, x1, x2}) - d / 2.0;
}

double TvarDiery::x_do() const {
    // Of an unturned hole (nearly all) no angle is worked out.
    const double a = uhol * std::numbers::pi / 180.0;
    const double c = uhol != 0.0 ? std::cos(a) : 1.0, s = uhol != 0.0 ? std::sin(a) : 0.0;
    const double x1 = this->a.x + sdx * c, x2 = this->a.x - sdy * s;
    return std::max({this->a.x, b.x, x1, x2}) + d / 2.0;
}

double vzdialenost_od_jadra(const TvarDiery& t, Point2 p, double sx, double sy) {
    const double a = t.uhol * std::numbers::pi / 180.0;
    const double c = std::cos(a), s = std::sin(a);
    // The point in the slot's own axes, from its NC1 position.
    const double dx = p.x - t.a.x, dy = p.y - t.a.y;
    const double u = dx * c + dy * s, w = -dx * s + dy * c;
    const double qu = std::clamp(u, std::min(0.0, t.sdx), std::max(0.0, t.sdx));
    const double qw = std::clamp(w, std::min(0.0, t.sdy), std::max(0.0, t.sdy));
    const double qx = t.a.x + qu * c - qw * s, qy = t.a.y + qu * s + qw * c;
    return std::hypot((p.x - qx) * sx, (p.y - qy) * sy);
}

std::vector<Point2> vrcholy_oblukov(const FaceView& v) {
    std::vector<Point2> out;
    for (const Contour& c : v.outlines) {
        const BodyObrysu pts(c);
        const double smer = smer_obrysu(c);
        for (size_t i = 0; i < pts.size(); ++i) {
            const ContourPoint& a = pts[i];
            const ContourPoint& b = pts[(i + 1) % pts.size()];
            const std::optional<Obluk> o = obluk_segmentu(a.x, a.y, b.x, b.y, a.radius * smer);
            if (!o) continue;
            for (double t : {-std::numbers::pi / 2.0, std::numbers::pi / 2.0})
                if (na_obluku(*o, t)) out.push_back({o->cx, o->cy + o->R * std::sin(t)});
        }
    }
    return out;
}

QString _nazov_zavitu(double d, bool lavy) { return profiles::zavity::nazov(d, lavy); }

Hole DieraIK(const QString& face, double x, double y, double d) {
    Hole h;
    h.face = face;
    h.x = x;
    h.y = y;
    h.diameter = d;
    return h;
}

size_t pocet_dier(const DrawingModel& m) {
    size_t n = 0;
    for (const FaceView& v : m.views) n += v.holes.size() + v.cutouts.size() + v.plast_diery.size();
    return n;
}

std::vector<Hole> diery_pohladu(const FaceView& v) {
    std::vector<Hole> out = v.holes;
    for (const Contour& c : v.cutouts)
        if (auto k = kruh_obrysu(c)) out.push_back(DieraIK(v.face, k->x, k->y, k->d));
    return out;
}

std::optional<KrajneBody> krajne_body(const Contour& c) {
    const BodyObrysu pts(c);
    if (pts.size() < 2) return std::nullopt;
    const double smer = smer_obrysu(c);
    std::vector<Point2> body;
    for (size_t i = 0; i < pts.size(); ++i) {
        const ContourPoint& a = pts[i];
        const ContourPoint& b = pts[(i + 1) % pts.size()];
        if (std::isfinite(a.x) && std::isfinite(a.y)) body.push_back({a.x, a.y});
        if (const std::optional<Obluk> o = obluk_segmentu(a.x, a.y, b.x, b.y, a.radius * smer))
            for (double t : {std::numbers::pi, 0.0, -std::numbers::pi / 2.0, std::numbers::pi / 2.0})
                if (na_obluku(*o, t)) body.push_back({o->cx + o->R * std::cos(t), o->cy + o->R * std::sin(t)});
    }
    if (body.empty()) return std::nullopt;
    // Beyond by more than a hundredth: the first of equal ones stays.
    KrajneBody k{body[0], body[0], body[0], body[0]};
    for (const Point2& q : body) {
        if (q.x < k.lavy.x - 0.01) k.lavy = q;
        if (q.x > k.pravy.x + 0.01) k.pravy = q;
        if (q.y < k.dolny.y - 0.01) k.dolny = q;
        if (q.y > k.horny.y + 0.01) k.horny = q;
    }
    const double y_max = k.horny.y;
    for (const Point2& q : body)
        if (q.y >= y_max - 0.01 && std::fabs(q.x - k.dolny.x) < std::fabs(k.horny.x - k.dolny.x)) k.horny = q;
    return k;
}

BodyVyrezov krajne_body_vyrezov(const FaceView& v) {
    BodyVyrezov out;
    for (const Contour& c : v.cutouts) {
        if (kruh_obrysu(c)) continue;
        const std::optional<KrajneBody> k = krajne_body(c);
        if (!k) continue;
        const bool jeden = std::fabs(k->horny.x - k->dolny.x) < 0.01 && std::fabs(k->horny.y - k->dolny.y) < 0.01;
        for (const Point2& q : {k->dolny, k->horny}) {
            Hole h;
            h.face = v.face;
            h.x = q.x;
            h.y = q.y;
            h.hole_type = QStringLiteral("m");
            out.znacky.push_back(h);
            if (jeden) break;
        }
        out.x_body.push_back(k->lavy);
        out.x_body.push_back(k->pravy);
    }
    return out;
}

std::vector<Hole> diery_plasta(const FaceView& v) {
    std::vector<Hole> out;
    out.reserve(v.plast_diery.size());
    for (const ShellHole& d : v.plast_diery) {
        Hole h;
        h.face = v.face;
        h.x = d.x - d.ex / 2.0;
        h.y = d.z;
        h.diameter = d.d;
        h.slot = d.ex != 0.0;
        h.slot_dx = d.ex;
        out.push_back(h);
    }
    return out;
}

std::vector<Point2> konce_ciar_plasta(const FaceView& v) {
    std::vector<Point2> out;
    for (const auto* list : {&v.plast_viditelne, &v.plast_skryte})
        for (const Polyline& pl : *list) {
            if (pl.empty()) continue;
            auto [lo, hi] = std::minmax_element(pl.begin(), pl.end(), [](const Point2& a, const Point2& b) { return a.x < b.x; });
            out.push_back(*lo);
            out.push_back(*hi);
        }
    return out;
}

}  // namespace viewer::nc1_kreslenie
