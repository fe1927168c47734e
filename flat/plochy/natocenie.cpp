#include "flat/plochy/natocenie.hpp"

#include <cmath>
#include <vector>

#include "base/py/pynum.hpp"

namespace flat::plochy {

std::optional<drawing::diery::NatocenieObrysu> natocenie_prvkov(const Prvky& prvky, double mierka) {
    if (!std::isfinite(mierka) || mierka <= 0.0) return std::nullopt;
    std::vector<drawing::diery::HranaObrysu> hrany;
    std::vector<drawing::diery::OblukObrysu> obluky;
    for (const Prvok& p : prvky) {
        if (p.ako<PrvokE>()) return std::nullopt;
        if (!p.plna()) continue;
        if (const auto* l = p.ako<PrvokL>()) {
            hrany.push_back({l->x1 * mierka, l->y1 * mierka, l->x2 * mierka, l->y2 * mierka});
        } else if (const auto* a = p.ako<PrvokA>()) {
            double rozp = base::py::floor_mod(a->a1 - a->a0, 360.0);
            if (rozp == 0.0) rozp = 360.0;
            obluky.push_back(
                {a->cx * mierka, a->cy * mierka, a->r * mierka, base::py::radians(a->a0), base::py::radians(rozp)});
        } else if (const auto* k = p.ako<PrvokK>()) {
            const std::vector<Bod>& b = k->body();
            for (size_t i = 1; i < b.size(); ++i)
                hrany.push_back({b[i - 1].x * mierka, b[i - 1].y * mierka, b[i].x * mierka, b[i].y * mierka});
        }
    }
    return drawing::diery::natocenie_obrysu(hrany, obluky);
}

}  // namespace flat::plochy
