// The shift solver of the drawing converter over a Tekla view model.

#include "drawing/diery/posuny.hpp"
#include "tekla/pohlad11.hpp"

namespace tekla::profil_pohlady {

std::optional<std::vector<std::optional<double>>> _posuny_pohladu(const Pohlad11& p, double dlzka);

std::optional<std::vector<std::optional<double>>> _posuny_pohladu(const Pohlad11& p, double dlzka) {
    drawing::diery::PohladUseky u;
    u.useky = p.useky;
    u.zlomy = p.zlomy;
    u.vod = p.vod;
    u.x0 = p.x0;
    u.x1 = p.x1;
    u.usek = [&p](double x) { return p.usek(x); };
    return drawing::diery::ries_posuny(u, dlzka).posuny;
}

}  // namespace tekla::profil_pohlady
