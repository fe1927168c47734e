#include "tekla/diel/pohlad_pomocky.hpp"

#include <algorithm>

#include "tekla/diel/pravidla.hpp"
#include "tekla/profil_pohlady.hpp"

namespace tekla::diel::pomocky {

std::optional<double> rx(const Stav& st, const Pohlad11& p, const Posuny& pos, double x11, bool prichyt) {
    return tekla::realne_x(p, pos, x11, st.r->dlzka, st.desatinne.value_or(1), prichyt);
}

std::optional<std::pair<double, double>> rozsah_bk(const Stav&, const Pohlad11&, const Posuny&, double) {
    return std::nullopt;
}

QString kde_bk(const Stav&, const Pohlad11&, const Posuny&, double) { return {}; }

bool zarovnane(const Stav&, const Pohlad11& p1, const Pohlad11& p2) {
    if (p1.useky.size() != p2.useky.size() || std::fabs(p1.s - p2.s) > 1e-06) return false;
    if (p1.zlomy_k.size() != p2.zlomy_k.size()) return false;
    auto zlomy = [&](double o1, double o2) {
        for (std::size_t k = 0; k < p1.zlomy_k.size(); ++k)
            if (std::fabs((p1.zlomy_k[k] - o1) - (p2.zlomy_k[k] - o2)) > 0.5) return false;
        return true;
    };
    if (std::fabs(p1.X0 - p2.X0) <= 0.5 && std::fabs(p1.X1 - p2.X1) <= 0.5 && zlomy(0, 0)) return true;
    return std::fabs(p1.X0 - p2.X0) <= 1.0 && std::fabs((p1.X1 - p1.X0) - (p2.X1 - p2.X0)) <= 0.5 && zlomy(p1.X0, p2.X0);
}

bool v_pasnici_(const Stav& st, const QString& f, double xr, double d) {
    const std::vector<double>* zs = st.znacky_vsetky.get(f);
    if (!zs) return false;
    auto ma = [&](double x) { return std::any_of(zs->begin(), zs->end(), [&](double z) { return std::fabs(z - x) <= 1.5; }); };
    return ma(xr - d / 2) && ma(xr + d / 2);
}

std::pair<std::vector<double>, std::vector<double>> hrany_stien_m(const Stav& st) {
    const RealneX f = [&](const Pohlad11& p, const tekla::Posuny& pos, double x) { return rx(st, p, pos, x); };
    HranyStien hs = _hrany_stien_m(st.pp, st.tw_t, f);
    return {std::move(hs.v), std::move(hs.h)};
}

}  // namespace tekla::diel::pomocky
