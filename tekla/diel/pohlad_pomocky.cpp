/*
 * Thin adapters that hand the per-view pass's questions about positions, alignment and hole edges
 * to the rule and profile services, keeping nothing between calls.
 */
#include "tekla/diel/pohlad_pomocky.hpp"

#include "drawing/diery/diery.hpp"
#include "tekla/diel/pravidla.hpp"
#include "tekla/diel/pravidla_detail.hpp"
#include "tekla/profil_pohlady/profil_pohlady.hpp"
#include "tekla/profil_pohlady/profil_pohlady_detail.hpp"

namespace tekla::diel::detail {

std::optional<double> rx(const Stav& st, const Pohlad11& p, const Posuny& pos, double x11, bool prichyt) {
    return realne_x(st, p, pos, x11, prichyt);
}

// The state goes unread: the answer rests on the view and its shifts alone.
std::optional<std::pair<double, double>> rozsah_bk(const Stav&, const Pohlad11& p, const Posuny& pos, double x11) {
    return rozsah_bez_koty(p, pos, x11);
}

QString kde_bk(const Stav&, const Pohlad11& p, const Posuny& pos, double x11) { return kde_bez_koty(p, pos, x11); }

bool zarovnane(const Stav&, const Pohlad11& p1, const Pohlad11& p2) { return _zarovnane(p1, p2); }

bool v_pasnici_(const Stav& st, const QString& f, double xr, double d) { return v_pasnici(st, f, xr, d); }

// Works from st.pp, so a view not yet recorded there adds no edges.
std::pair<std::vector<double>, std::vector<double>> hrany_stien_m(const Stav& st) {
    tekla::profil_pohlady::HranyStien hs = tekla::profil_pohlady::_hrany_stien_m(st.pp, st.tw_t, realne_x_funkcia(st));
    return {std::move(hs.v), std::move(hs.h)};
}

double rovna_sirka_stien_m(const Stav& st) {
    const double w = st.h - 2 * drawing::diery::polomer_rohu_jakla(st.tw_t, true);
    // Catches a NaN height and radii that use up the whole height; h 100 with radius 15 passes and
    // gives 70.
    return std::isfinite(w) && w > 0 ? w : 60.0;
}

}  // namespace tekla::diel::detail
