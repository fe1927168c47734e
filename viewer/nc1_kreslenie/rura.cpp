#include "viewer/nc1_kreslenie/rura.hpp"
#include "viewer/nc1_kreslenie/rura_detail.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "viewer/nc1_kreslenie/obrys.hpp"
#include "viewer/nc1_kreslenie/obrys_detail.hpp"

namespace viewer::nc1_kreslenie {

namespace {

struct BodXZ {
    double x = 0.0;
    double z = 0.0;
};

// The x values, ascending, where the line of constant y crosses the closed
// polygon `pts` (half-open in y, so a vertex on the line counts once).
std::vector<double> priesecniky(const std::vector<Point2>& pts, double y) {
    std::vector<double> xs;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const Point2& a = pts[i];
        const Point2& b = pts[(i + 1) % n];
        if ((a.y <= y && y < b.y) || (b.y <= y && y < a.y)) xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    return xs;
}

// Drops the inner points of straight runs (cross product below 1e-6 mm^2).
std::vector<BodXZ> zjednodus(const std::vector<BodXZ>& body) {
    std::vector<BodXZ> out;
    out.reserve(body.size());
    for (const BodXZ& q : body) {
        if (out.size() >= 2) {
            const BodXZ& a = out[out.size() - 2];
            const BodXZ& b = out.back();
            if (std::fabs((b.x - a.x) * (q.z - a.z) - (b.z - a.z) * (q.x - a.x)) < 1e-06) {
                out.back() = q;
                continue;
            }
        }
        out.push_back(q);
    }
    return out;
}

ContourPoint rura_bod(double x, double y) {
    ContourPoint p;
    p.x = x;
    p.y = y;
    return p;
}

// Number of equal steps for an edge spanning `dy` round the circumference:
// 120 per circumference, at least one, at most PLAST_MAX_KROKOV.
int kroky(double dy, double U) {
    const double n = std::floor(std::fabs(dy) / U * 120.0) + 1.0;
    if (!(n >= 1.0)) return 1;
    return n > PLAST_MAX_KROKOV ? PLAST_MAX_KROKOV : static_cast<int>(n);
}

}  // namespace

std::optional<Contour> _silueta_z_plasta(const Contour& c, const Header& h, double faza) {
    const double D = h.height, R = D / 2.0, U = std::numbers::pi * D;
    if (!(D > 0.0) || !std::isfinite(D)) return std::nullopt;
    std::vector<Point2> pts;
    pts.reserve(c.points.size());
    for (const ContourPoint& p : c.points) pts.push_back({p.x, p.y});
    if (pts.size() > 1 && std::fabs(pts.back().x - pts.front().x) < 1e-06 &&
        std::fabs(pts.back().y - pts.front().y) < 1e-06)
        pts.pop_back();
    if (pts.empty()) return std::nullopt;

    constexpr int N = 120;
    std::vector<BodXZ> zac, kon;
    for (int k = 0; k <= N; ++k) {
        const double z = D * std::min(std::max(k, 1), N - 1) / N;
        const double phi1 = std::asin(std::clamp((R - z) / R, -1.0, 1.0));
        std::optional<double> start, end;
        for (double phi : {phi1, std::numbers::pi - phi1}) {
            const double theta = base::py::floor_mod(phi - faza, 2.0 * std::numbers::pi);
            const double y = std::clamp(U * theta / (2.0 * std::numbers::pi), 1e-06, U - 1e-06);
            const std::vector<double> xs = priesecniky(pts, y);
            if (xs.size() < 2) continue;
            start = start ? std::min(*start, xs.front()) : xs.front();
            end = end ? std::max(*end, xs.back()) : xs.back();
        }
        if (start) {
            zac.push_back({*start, D * k / N});
            kon.push_back({*end, D * k / N});
        }
    }
    if (zac.size() < 2) return std::nullopt;
    std::reverse(zac.begin(), zac.end());
    std::vector<BodXZ> obrys = zjednodus(kon);
    const std::vector<BodXZ> spat = zjednodus(zac);
    obrys.insert(obrys.end(), spat.begin(), spat.end());
    obrys.push_back(obrys.front());

    Contour out;
    out.kind = QStringLiteral("AK");
    out.face = QStringLiteral("v");
    out.points.reserve(obrys.size());
    for (const BodXZ& q : obrys) out.points.push_back(rura_bod(base::py::round(q.x, 3), base::py::round(q.z, 3)));
    return out;
}

PlastCiary _plast_ciary(std::span<const Contour> kontury, const Header& h, double faza) {
    PlastCiary out;
    const double D = h.height, R = D / 2.0, U = std::numbers::pi * D;
    if (!(D > 0.0) || !std::isfinite(D)) return out;
    for (const Contour& c : kontury) {
        const std::vector<ContourPoint>& pts = c.points;
        if (pts.size() < 2) continue;
        const double smer = smer_obrysu(c);
        Polyline ciara{{pts[0].x, pts[0].y}};
        for (size_t i = 0; i < pts.size(); ++i) {
            const ContourPoint& a = pts[i];
            const ContourPoint& q = pts[(i + 1) % pts.size()];
            const std::vector<Point2> obluk = _obluk_body(a.x, a.y, q.x, q.y, a.radius * smer);
            ciara.insert(ciara.end(), obluk.begin(), obluk.end());
        }
        for (size_t i = 0; i + 1 < ciara.size(); ++i) {
            const double x1 = ciara[i].x, y1 = ciara[i].y, x2 = ciara[i + 1].x, y2 = ciara[i + 1].y;
            if ((y1 <= 0.001 && y2 <= 0.001) || (y1 >= U - 0.001 && y2 >= U - 0.001)) continue;
            const int n = kroky(y2 - y1, U);
            auto vzorka = [&](int k) {
                const double t = static_cast<double>(k) / n;
                const double phi = 2.0 * std::numbers::pi * (y1 + t * (y2 - y1)) / U + faza;
                return Point2{x1 + t * (x2 - x1), R - R * std::sin(phi)};
            };
            auto vpredu = [&](int k) {
                const double t = static_cast<double>(k) / n;
                const double phim = 2.0 * std::numbers::pi * (y1 + (t + 0.5 / n) * (y2 - y1)) / U + faza;
                return std::cos(phim) >= 0.0;
            };
            Polyline aktualna;
            std::optional<bool> strana;
            for (int k = 0; k <= n; ++k) {
                const bool nova = k < n ? vpredu(k) : strana.value_or(true);
                const Point2 P = vzorka(k);
                if (strana && nova != *strana) {
                    aktualna.push_back(P);
                    (*strana ? out.viditelne : out.skryte).push_back(std::move(aktualna));
                    aktualna = Polyline{};
                }
                aktualna.push_back(P);
                strana = nova;
            }
            if (aktualna.size() >= 2) (*strana ? out.viditelne : out.skryte).push_back(std::move(aktualna));
        }
    }
    return out;
}

size_t body_plasta(std::span<const Contour> kontury, const Header& h, size_t strop) {
    const double D = h.height, U = std::numbers::pi * D;
    if (!(D > 0.0) || !std::isfinite(D)) return 0;
    size_t spolu = 0;
    for (const Contour& c : kontury) {
        const std::vector<ContourPoint>& pts = c.points;
        if (pts.size() < 2) continue;
        const double smer = smer_obrysu(c);
        double y_pred = pts[0].y;
        for (size_t i = 0; i < pts.size(); ++i) {
            const ContourPoint& a = pts[i];
            const ContourPoint& q = pts[(i + 1) % pts.size()];
            // The edge's points as _plast_ciary samples them: an arc's 16
            // chords, each in its steps round the circumference.
            const std::vector<Point2> obluk = _obluk_body(a.x, a.y, q.x, q.y, a.radius * smer);
            y_pred = a.y;
            for (const Point2& b : obluk) {
                spolu += static_cast<size_t>(kroky(b.y - y_pred, U)) + 1;
                y_pred = b.y;
            }
            if (spolu > strop) return spolu;
        }
    }
    return spolu;
}

std::vector<ShellHole> _plast_diery(std::span<const Hole> holes, const Header& h, double faza) {
    std::vector<ShellHole> out;
    const double D = h.height, R = D / 2.0, U = std::numbers::pi * D;
    if (!(D > 0.0) || !std::isfinite(D)) return out;
    out.reserve(holes.size());
    for (const Hole& d : holes) {
        const double sdx = d.slot ? d.slot_dx : 0.0;
        const double sdy = d.slot ? d.slot_dy : 0.0;
        const double phi = 2.0 * std::numbers::pi * (d.y + sdy / 2.0) / U + faza;
        out.push_back(ShellHole{d.x + sdx / 2.0, R - R * std::sin(phi), d.diameter, sdx,
                                (d.diameter + sdy) * std::fabs(std::cos(phi)), std::cos(phi) >= 0.0});
    }
    return out;
}

Contour _silueta_rury(const Header& h) {
    const double L = h.length, D = h.height, R = D / 2.0;
    auto sklon = [](double deg) { return -std::tan(deg * std::numbers::pi / 180.0); };
    const double kz0 = sklon(h.angles[0]), kz1 = sklon(h.angles[1]);
    const double ky0 = sklon(h.angles[2]), ky1 = sklon(h.angles[3]);
    const double c0 = R * std::hypot(kz0, ky0);
    const double c1 = L - R * std::hypot(kz1, ky1);
    Contour out;
    out.kind = QStringLiteral("AK");
    out.face = QStringLiteral("v");
    out.points = {rura_bod(c0 - kz0 * R, 0.0), rura_bod(c1 - kz1 * R, 0.0), rura_bod(c1 + kz1 * R, D), rura_bod(c0 + kz0 * R, D),
                  rura_bod(c0 - kz0 * R, 0.0)};
    return out;
}

}  // namespace viewer::nc1_kreslenie
