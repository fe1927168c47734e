// The view map and the arcs' x ranges of the per-view pass, apart from the
// pass itself: the shift solver's header and the outline services' header
// do not go into one unit.

#include "drawing/diery/posuny.hpp"
#include "tekla/diel/pohlad_pomocky.hpp"
#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"

namespace tekla::diel::detail {

base::Json mapa_pohladu(const Pohlad11& p, const Posuny& pos, const QString& plocha, const QString& ref) {
    drawing::diery::ZoznamPosunov posuny = pos;
    if (posuny.empty()) posuny.assign(p.useky.size(), 0.0);
    return drawing::diery::mapa_pohladu_z_usekov(p.useky, posuny, p.X0, p.s, p.Y0, p.Y1, plocha, ref);
}

std::vector<drawing::rezy::Rozsah> rozsahy_oblukov(const std::vector<Obluk>& arcs,
                                          const std::function<std::optional<double>(double)>& fx) {
    std::vector<drawing::rezy::Rozsah> out;
    for (const auto& r : tekla::zlomy::_rozsahy_x_oblukov(arcs, fx))
        if (r) out.push_back(*r);
    return out;
}

}  // namespace tekla::diel::detail
