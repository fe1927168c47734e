#include "tekla/diel/pravidla_pasnice.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/ordered_map.hpp"
#include "base/pynum.hpp"

namespace tekla::diel {

bool _cez_pas(const Pohlad11& p, double xk, double y_k, double tf_t) {
    return std::any_of(p.plne.begin(), p.plne.end(), [&](const Ciara& g) {
        return std::fabs(g.x1 - xk) < 0.001 && std::fabs(g.x2 - xk) < 0.001 && std::min(g.y1, g.y2) <= y_k + 0.001 &&
               std::max(g.y1, g.y2) >= y_k - 0.001 && std::fabs(g.y2 - g.y1) * p.s >= tf_t - 0.3;
    });
}

bool blizko_xr(double xr, const std::optional<double>& x2) { return x2 && std::fabs(*x2 - xr) <= 1.5; }
bool tesne_xr(double xr, const std::optional<double>& x2) { return x2 && std::fabs(*x2 - xr) <= 0.5; }

std::vector<RealnySeg> _spoj_zvisle(const std::vector<RealnySeg>& sg) {
    std::vector<RealnySeg> ine;
    base::OrderedMap<double, std::vector<std::pair<double, double>>> skupiny;
    for (const RealnySeg& q : sg) {
        if (std::fabs(q[0] - q[2]) <= 0.05 && std::fabs(q[1] - q[3]) > 1e-06)
            skupiny[base::py::round((q[0] + q[2]) / 2, 1)].emplace_back(std::min(q[1], q[3]), std::max(q[1], q[3]));
        else
            ine.push_back(q);
    }
    for (auto& [x, kusy] : skupiny) {
        std::sort(kusy.begin(), kusy.end());
        std::vector<std::pair<double, double>> spoj;
        for (const auto& k : kusy) {
            if (!spoj.empty() && k.first <= spoj.back().second + 0.05)
                spoj.back().second = std::max(spoj.back().second, k.second);
            else
                spoj.push_back(k);
        }
        for (const auto& [a, b] : spoj) ine.push_back({x, a, x, b});
    }
    return ine;
}

bool _ciara_dotyku(const std::vector<RealnySeg>& sg, double y_, double dlzka) {
    double suma = 0.0;
    for (const RealnySeg& q : sg)
        if (std::fabs(q[1] - q[3]) <= 0.05 && std::fabs((q[1] + q[3]) / 2 - y_) <= 0.1) suma += std::fabs(q[2] - q[0]);
    return suma >= 0.5 * dlzka;
}

std::vector<double> prerusenia_pasnice(const std::vector<RealnySeg>& sg, double b, double dlzka) {
    std::vector<double> xs;
    for (const RealnySeg& q : sg) {
        if (!(std::fabs(q[0] - q[2]) <= 0.05)) continue;
        const double xm = (q[0] + q[2]) / 2;
        if (std::min(q[1], q[3]) <= 0.6 && std::max(q[1], q[3]) >= b - 0.6 && 0.6 < xm && xm < dlzka - 0.6)
            xs.push_back(xm);
    }
    return xs;
}

bool _zo_zarezu(const std::vector<RealnySeg>& sg, const std::vector<rezy::Zarez>& zar_vid, double b, double x) {
    std::vector<std::pair<double, double>> kusy;
    for (const RealnySeg& q : sg)
        if (std::fabs(q[0] - q[2]) <= 0.05 && std::fabs((q[0] + q[2]) / 2 - x) <= 0.1)
            kusy.emplace_back(std::min(q[1], q[3]), std::max(q[1], q[3]));
    if (kusy.empty()) return false;
    for (const rezy::Zarez& z : zar_vid) {
        if (!(std::min(std::fabs(x - z.x1), std::fabs(x - z.x2)) <= 0.6)) continue;
        const double y_lo = z.druh == 0 ? 0.0 : b - z.hlbka, y_hi = z.druh == 0 ? z.hlbka : b;
        // All pieces at x belong to this one notch.
        if (std::all_of(kusy.begin(), kusy.end(),
                        [&](const auto& k) { return y_lo - 0.6 <= k.first && k.second <= y_hi + 0.6; }))
            return true;
    }
    return false;
}

bool _dno(const std::vector<rezy::Zarez>& zar, double b, const RealnySeg& q) {
    const double y_ = (q[1] + q[3]) / 2, qa = std::min(q[0], q[2]), qb = std::max(q[0], q[2]);
    const auto pri = [y_](double v) { return std::fabs(y_ - v) <= 0.6; };
    for (const rezy::Zarez& z : zar) {
        const bool na_hrane = z.druh >= 2 ? (pri(z.y1) || pri(z.y2)) : pri(z.druh == 0 ? z.hlbka : b - z.hlbka);
        if (na_hrane && z.x1 - 0.6 <= qa && qb <= z.x2 + 0.6) return true;
    }
    return false;
}

}  // namespace tekla::diel
