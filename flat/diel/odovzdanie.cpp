// The last phase of the single-part reader: end views of long I and U
// sections left out, the views ordered main view first and turned into view
// records with the fixed scale, the bend lines across the main view of an
// unfolded bent plate, and the part drawing interpreter.

#include <cmath>

#include "base/py/pynum.hpp"
#include "drawing/diely/diely.hpp"
#include "dxf/entities/document.hpp"
#include "flat/diel/kontext.hpp"
#include "flat/plochy/entity.hpp"
#include "flat/plochy/entity_detail.hpp"
#include "flat/plochy/pravidla.hpp"
#include "flat/plochy/pravidla_detail.hpp"
#include "flat/plochy/vlb.hpp"
#include "tekla/diel/spracuj_diel.hpp"
#include "tekla/rura_ohnuta.hpp"

namespace flat::diel {

namespace {

namespace dd = drawing::diely;

// This build's part interpreter with its readers of bent parts.
void interpret(Vysledok& r, const tekla::Pohlady& vs, std::optional<double> mierka, int desatinne) {
    tekla::diel::SluzbyDielu s;
    tekla::pripoj_citatele_ohybov(s);
    tekla::diel::spracuj_diel(r, vs, mierka, desatinne, s);
}

}  // namespace

void odovzdanie(Kontext& k) {
    Vysledok& r = *k.r;
    const int n = int(k.sk.size());
    const int hlavny = k.hlavny.value_or(0);
    k.prierezy.clear();
    if ((k.code == QLatin1String("I") || k.code == QLatin1String("U")) && k.ma_mierku() && r.dlzka != 0.0 &&
        r.dlzka > 2.0 * std::max(k.h, k.b)) {
        k.prierezy = plochy::_koncove_pohlady(k.sk, k.rozsahy, hlavny, k.m(), k.b, k.h, k.code);
        if (!k.prierezy.empty()) r.info << plochy::INFO_KONCOVY_POHLAD;
    }
    const std::vector<int> poradie = plochy::_poradie(n, hlavny, k.prierezy, k.rozsahy);
    k.poradie = poradie;

    tekla::Pohlady vs;
    for (size_t j = 0; j < poradie.size(); ++j) {
        const size_t i = size_t(poradie[j]);
        const QString vid = QString::number(j + 1);
        const std::vector<plochy::Kota> koty = i < k.pk.size() ? k.pk[i] : std::vector<plochy::Kota>{};
        tekla::TPohladPtr v = k.s->tpohlad ? k.s->tpohlad(vid, k.sk[i], koty, k.znacky) : nullptr;
        if (!v) {
            v = std::make_shared<tekla::TPohlad>();
            v->vid = vid;
            v->koty = koty;
            v->znacky_dier = k.znacky;
            v->len_hrany_dielu = true;
        }
        v->mierka_pevna = k.mierka;
        vs.push_back(std::move(v));
    }

    // The bend lines of an unfolded bent plate: centre lines right across
    // the main view.
    if (plochy::vlb_pravda(*k.doc, dd::VLB_OHYB) && !vs.empty() && size_t(hlavny) < k.rozsahy.size()) {
        const plochy::Rozsah& e = k.rozsahy[size_t(hlavny)];
        std::vector<double> vod_, zvi_;
        for (const dxf::entities::Entity* l : k.doc->modelspace().query("LINE")) {
            if (!plochy::_os(*l)) continue;
            const dxf::tags::Vec3 a = l->dxf().get_vec3("start"), c = l->dxf().get_vec3("end");
            if (std::fabs(a.y - c.y) < 1e-6) {
                if (e.y0 < a.y && a.y < e.y1 && std::min(a.x, c.x) <= e.x0 + 0.5 && std::max(a.x, c.x) >= e.x1 - 0.5)
                    vod_.push_back(base::py::round(a.y, 2));
            } else if (std::fabs(a.x - c.x) < 1e-6) {
                if (e.x0 < a.x && a.x < e.x1 && std::min(a.y, c.y) <= e.y0 + 0.5 && std::max(a.y, c.y) >= e.y1 - 0.5)
                    zvi_.push_back(base::py::round(a.x, 2));
            }
        }
        if (!vod_.empty() || !zvi_.empty()) vs.front()->ciary_ohybu = std::pair{vod_, zvi_};
    }
    if (!vs.empty()) {
        vs.front()->pozicia = r.pozicia;
        vs.front()->profil = r.profil;
        vs.front()->dlzka = r.dlzka;
    }
    if (k.s->spracuj_diel)
        k.s->spracuj_diel(r, vs, k.mierka, 2);
    else
        interpret(r, vs, k.mierka, 2);
}

}  // namespace flat::diel
