// Drawn outlines converted to real millimetres.

#include <cmath>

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

std::optional<Obrys> prevod_obrys(const Obrys& body, const Prevod& fx, const Prevod& fy, double s, bool obrat, int des,
                                  const Prevod& fx_presne) {
    const size_t n = body.size();
    if (n == 0) throw base::ValueError(QStringLiteral("prevod obrysu: obrys bez bodov"));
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
        if (chord > 1e-09 && 1e-09 < odch && odch <= 0.15)
            p.r = std::copysign(base::py::round(chord / 2, des + 1), r);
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
