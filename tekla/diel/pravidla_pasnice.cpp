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

}  // namespace tekla::diel
