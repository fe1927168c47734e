// Drawn outlines converted to real millimetres.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "drawing/rezy/rezy.hpp"

namespace drawing::rezy {

std::optional<Obrys> prevod_body(const Obrys& body, const Prevod& fx, const Prevod& fy, double s, bool obrat) {
    Obrys out;
    out.reserve(body.size());
    for (const Bod& p : body) {
        const std::optional<double> x = fx(p.x), y = fy(p.y);
        if (!x || !y) return std::nullopt;
        out.push_back(drawing::diery::bod(*x, *y, polomer(p) * s));
    }
    if (obrat) {
        const size_t n = out.size();
        Obrys otocene;
        otocene.reserve(n);
        for (size_t k = 0; k < n; ++k) {
            Bod q = out[n - 1 - k];
            q.r = k + 1 < n ? polomer(out[n - 2 - k]) : 0.0;
            otocene.push_back(q);
        }
        out = std::move(otocene);
    }
    return out;
}

namespace {

// A half circle across an oblique chord (a slot's end at an angle): its ends
// rounded to the file's digits leave a chord a hair longer or shorter than
// its diameter, and a half circle written as its two ends and a radius then
// has its middle far off (or no arc at all). Its points of least and most x
// and y made corners of the outline keep each piece at most a quarter
// circle, which rounding moves no more than its ends, and the outline's
// corners span its reach.
Obrys polkruhy_na_stvrtiny(const Obrys& body, double s) {
    const size_t n = body.size();
    Obrys out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Bod& p = body[i];
        out.push_back(p);
        const double r = polomer(p);
        if (std::abs(r) <= 1e-09 || !(s > 0.0)) continue;
        const Bod& q = body[(i + 1) % n];
        const double dx = q.x - p.x, dy = q.y - p.y, chord = std::hypot(dx, dy);
        if (!(chord > 1e-09) || std::abs(dx) <= 1e-06 * chord || std::abs(dy) <= 1e-06 * chord) continue;
        if (!(std::abs(std::abs(r) - chord / 2) * s <= 0.15)) continue;
        // A radius counted positive runs counter-clockwise from p to q.
        const double z = r > 0 ? 1.0 : -1.0, R = std::abs(r);
        const double cx = (p.x + q.x) / 2, cy = (p.y + q.y) / 2, a0 = std::atan2(p.y - cy, p.x - cx);
        // A piece shorter than half a millimetre would round to a point.
        const double okraj = 0.5 / (s * R);
        std::vector<double> t;
        for (int k = 0; k < 4; ++k) {
            const double tk = base::py::floor_mod(z * (k * std::numbers::pi / 2 - a0), 2 * std::numbers::pi);
            if (tk > okraj && tk < std::numbers::pi - okraj) t.push_back(tk);
        }
        std::sort(t.begin(), t.end());
        for (const double tk : t) {
            Bod m = p;
            m.x = cx + R * std::cos(a0 + z * tk);
            m.y = cy + R * std::sin(a0 + z * tk);
            out.push_back(m);
        }
    }
    return out;
}

}  // namespace

std::optional<Obrys> prevod_obrys(const Obrys& vstup, const Prevod& fx, const Prevod& fy, double s, bool obrat, int des,
                                  const Prevod& fx_presne) {
    if (vstup.empty()) throw base::ValueError(QStringLiteral("prevod obrysu: obrys bez bodov"));
    const Obrys body = polkruhy_na_stvrtiny(vstup, s);
    const size_t n = body.size();
    Obrys out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Bod& p = body[i];
        const double r = polomer(p);
        const double r_pred = polomer(body[(i + n - 1) % n]);
        const bool pri_obluku = std::abs(r) > 1e-09 || std::abs(r_pred) > 1e-09;
        const std::optional<double> x = pri_obluku && fx_presne ? fx_presne(p.x) : fx(p.x);
        const std::optional<double> y = fy(p.y);
        if (!x || !y) return std::nullopt;
        Bod q = drawing::diery::bod(base::py::round(*x, des) + 0.0, base::py::round(*y, des) + 0.0,
                                    base::py::round(r * s, des) + 0.0);
        q.uk = p.uk;
        out.push_back(q);
    }
    for (size_t i = 0; i < n; ++i) {
        Bod& p = out[i];
        const double r = polomer(p);
        if (std::abs(r) <= 1e-09) continue;
        const Bod& c = out[(i + 1) % n];
        const double chord = std::hypot(c.x - p.x, c.y - p.y);
        const double odch = std::abs(std::abs(r) - chord / 2);
        if (chord > 1e-09 && 1e-09 < odch && odch <= 0.15) p.r = std::copysign(base::py::round(chord / 2, des + 1), r);
    }
    if (obrat) {
        Obrys otocene(n);
        for (size_t i = 0; i < n; ++i) {
            const Bod& xy = out[(n - i) % n];
            const Bod& hrana = out[(2 * n - i - 1) % n];
            otocene[i] = Bod{xy.x, xy.y, hrana.r, hrana.uk ? std::optional<double>(0.0 - *hrana.uk) : std::nullopt};
        }
        out = std::move(otocene);
    }
    size_t zaciatok = 0;
    for (size_t i = 1; i < n; ++i) {
        const double yi = base::py::round(out[i].y, 3), yz = base::py::round(out[zaciatok].y, 3);
        if (yi < yz || (yi == yz && out[i].x < out[zaciatok].x)) zaciatok = i;
    }
    Obrys rot;
    rot.reserve(n);
    for (size_t i = 0; i < n; ++i) rot.push_back(out[(zaciatok + i) % n]);
    return rot;
}

std::array<double, 4> rozsah_obrysu(const Obrys& body) {
    if (body.empty()) throw base::ValueError(QStringLiteral("rozsah obrysu: obrys bez bodov"));
    std::array<double, 4> b{body[0].x, body[0].x, body[0].y, body[0].y};
    const auto pridaj = [&](double x, double y) {
        b[0] = std::min(b[0], x), b[1] = std::max(b[1], x), b[2] = std::min(b[2], y), b[3] = std::max(b[3], y);
    };
    const size_t n = body.size();
    for (size_t i = 0; i < n; ++i) {
        const Bod &p = body[i], &q = body[(i + 1) % n];
        pridaj(p.x, p.y);
        const double r = polomer(p), R = std::abs(r);
        const double dx = q.x - p.x, dy = q.y - p.y, chord = std::hypot(dx, dy);
        if (R <= 1e-09 || !(chord > 1e-09) || chord > 2 * R + 1e-06) continue;
        // The shorter arc: its centre to the left of the chord when it runs
        // counter-clockwise.
        const double z = r > 0 ? 1.0 : -1.0, v = std::sqrt(std::max(0.0, R * R - chord * chord / 4));
        const double cx = (p.x + q.x) / 2 - z * v * dy / chord, cy = (p.y + q.y) / 2 + z * v * dx / chord;
        const double a0 = std::atan2(p.y - cy, p.x - cx), a1 = std::atan2(q.y - cy, q.x - cx);
        const double rozpatie = base::py::floor_mod(z * (a1 - a0), 2 * std::numbers::pi);
        for (int k = 0; k < 4; ++k) {
            const double u = k * std::numbers::pi / 2;
            const double t = base::py::floor_mod(z * (u - a0), 2 * std::numbers::pi);
            if (t > 1e-12 && t < rozpatie - 1e-12) pridaj(cx + R * std::cos(u), cy + R * std::sin(u));
        }
    }
    return b;
}

bool je_obdlznik(const Obrys& body) {
    if (body.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        const Bod& a = body[i];
        const Bod& c = body[(i + 1) % 4];
        if (!(std::abs(polomer(a)) < 1e-09)) return false;
        if (!(std::abs(c.x - a.x) < 1e-06) && !(std::abs(c.y - a.y) < 1e-06)) return false;
    }
    return true;
}

}  // namespace drawing::rezy
