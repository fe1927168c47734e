// Bevel items and weld preparation of contour edges.

#include <array>
#include <cmath>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/interpreter/interpreter_detail.hpp"

namespace nc1::interpreter {

namespace {

std::array<double, 4> columns(const nc1::ContourPoint& p) {
    std::array<double, 4> c{0.0, 0.0, 0.0, 0.0};
    for (size_t i = 0; i < 4 && i < p.extra.size(); ++i) c[i] = p.extra[i];
    return c;
}

double facet_depth(const Facet& f, double t) { return f.angle > 0 ? f.kink : t - f.kink; }

}  // namespace

double _bevel_angle(const nc1::ContourPoint& p) {
    if (p.extra.empty()) return 0.0;
    const double a = p.extra[0];
    if (std::abs(a) >= STEEP_DEG) return 0.0;
    if (std::abs(a) >= 80.0 && p.extra.size() > 1) {
        const double y = std::abs(p.extra[1]);
        if (0.0 < y && y < NOISE_DEPTH) return 0.0;
    }
    return a;
}

WeldFacets weld_facets(const nc1::ContourPoint& p, double t, std::optional<double> t_alt) {
    const std::array<double, 4> c = columns(p);
    WeldFacets out;
    for (int pair = 0; pair < 2; ++pair) {
        const double a = c[size_t(2 * pair)];
        const double y = c[size_t(2 * pair + 1)];
        if (!(std::abs(a) > 0.01)) continue;
        double y_eff = y;
        if (a < 0 && t_alt && std::abs(y - *t_alt) <= 0.05) y_eff = t;
        double kink = std::clamp(t - y_eff, 0.0, t);
        const double depth = a > 0 ? kink : t - kink;
        if (!(depth >= WELD_MIN_DEPTH)) continue;
        if (std::abs(a) >= 80.0 && depth < NOISE_DEPTH) {
            ++out.noise;
            continue;
        }
        if (std::abs(a) >= STEEP_DEG) {
            ++out.steep;
            continue;
        }
        if (a > 0 && t - kink < WELD_SNAP) kink = t;
        if (a < 0 && kink < WELD_SNAP) kink = 0.0;
        out.facets.push_back({a, kink});
    }
    return out;
}

Bev bevel_value(const nc1::ContourPoint& p, std::optional<double> t, std::optional<double> t_alt) {
    if (!t || !(*t > 0)) return plain_bevel(_bevel_angle(p));
    const double th = *t;
    const Facets facets = weld_facets(p, th, t_alt).facets;
    if (facets.empty()) return plain_bevel(0.0);
    if (facets.size() == 1) {
        const Facet& f = facets[0];
        if ((f.angle > 0 && f.kink >= th) || (f.angle < 0 && f.kink <= 0)) return plain_bevel(f.angle);
    }
    double main = facets[0].angle;
    double best = -1.0;
    for (const Facet& f : facets) {
        const double off = facet_depth(f, th) * std::tan(base::py::radians(std::abs(f.angle)));
        if (off > best) {
            best = off;
            main = f.angle;
        }
    }
    return Bev{main, facets, th};
}

Wedge bevel_wedge(const Bev& item, double t) {
    Facets facets;
    if (item.facets) {
        facets = *item.facets;
    } else {
        const double a = item.angle();
        if (std::abs(a) > 0.01) facets.push_back({a, a > 0 ? t : 0.0});
    }
    Wedge best;
    for (const Facet& f : facets) {
        const double depth = facet_depth(f, t);
        const double offset = depth * std::tan(base::py::radians(std::min(std::abs(f.angle), STEEP_DEG)));
        const double a = 0.5 * depth * offset;
        if (a > best.area) best = {a, offset};
    }
    return best;
}

IkBevelEffect ik_bevel_effect(std::span<const Pt> ik, double t) {
    IkBevelEffect out;
    const size_t n = ik.size();
    for (size_t i = 0; i < n; ++i) {
        const Pt& p = ik[i];
        if (std::abs(p.r) > 1e-6) continue;
        const Wedge w = bevel_wedge(p.bev, t);
        if (!(w.area > 0)) continue;
        const Pt& q = ik[(i + 1) % n];
        out.vol += std::hypot(q.x - p.x, q.y - p.y) * w.area;
        out.off = std::max(out.off, w.offset);
        ++out.n;
    }
    return out;
}

std::vector<WeldReason> weld_prep_counts(const nc1::Contour& c, double t, bool is_ik, std::optional<double> t_alt) {
    int steep = 0, noise = 0, ik = 0;
    for (const nc1::ContourPoint& p : c.points) {
        if (is_ik) {
            const std::array<double, 4> col = columns(p);
            if (std::abs(col[0]) > 0.01 || std::abs(col[2]) > 0.01) ++ik;
        } else {
            const WeldFacets w = weld_facets(p, t, t_alt);
            if (w.steep) ++steep;
            noise += w.noise;
        }
    }
    std::vector<WeldReason> out;
    if (steep)
        out.push_back({QStringLiteral("bevel >= ") + base::py::qfmt_g(STEEP_DEG) +
                           QStringLiteral(" deg cannot be built (edge cut square)"),
                       steep});
    if (noise)
        out.push_back({QStringLiteral("steep facet (>= 80 deg) under ") +
                           base::py::qfmt_g(NOISE_DEPTH) +
                           QStringLiteral(" mm deep taken for the edge of a curve (no bevel)"),
                       noise});
    if (ik) out.push_back({QStringLiteral("bevel on an IK cutout"), ik});
    return out;
}

QStringList weld_prep_notes(const nc1::Contour& c, double t, bool is_ik, std::optional<double> t_alt) {
    QStringList out;
    for (const WeldReason& w : weld_prep_counts(c, t, is_ik, t_alt)) out.append(w.reason);
    return out;
}

}  // namespace nc1::interpreter
