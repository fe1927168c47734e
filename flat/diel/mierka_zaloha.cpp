// Drawings without a usable scale or without dimensions: the scale from the
// drawn length against the described one, or from the drawn section; the
// dimensions read again at a scale found only now; the profile of the file
// name confirmed by the drawn section; and the refusals.

#include <cmath>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "flat/diel/kontext.hpp"
#include "flat/kresba/koty.hpp"
#include "flat/kresba/koty_detail.hpp"

namespace flat::diel {

namespace {

using namespace Qt::StringLiterals;

}  // namespace

bool mierka_zaloha(Kontext& k) {
    Vysledok& r = *k.r;
    const std::optional<double> L = k.dlzka_mm();
    auto z_profilu = [&](std::optional<double> dlzka) -> std::tuple<std::optional<double>, QString, QString> {
        if (!k.s->mierka_z_profilu || !k.pr) return {std::nullopt, {}, {}};
        return k.s->mierka_z_profilu(k.sk, k.rozsahy, *k.pr, dlzka);
    };
    if (!k.kd_zahodene.empty()) {
        k.mierka_kresba = L.has_value();
        k.z_kresby = k.koty.empty();
    }
    // No dimensions but a described length: the drawing gives the scale.
    if (!k.ma_mierku() && k.koty.empty() && L) {
        QString dovod_m;
        if (k.s->mierka_z_kresby) std::tie(k.mierka, dovod_m) = k.s->mierka_z_kresby(k.rozsahy, *L, k.code, k.h, k.b);
        if (!k.ma_mierku()) {
            auto [m, popis_p, dovod_p] = z_profilu(L);
            k.mierka = m;
            if (k.ma_mierku()) {
                dovod_m = popis_p;
                k.z_prierezu = popis_p.startsWith(plochy::PREDPONA_Z_PRIEREZU);
            } else if (!dovod_p.isEmpty()) {
                r.info << dovod_p;
            }
        }
        if (!k.ma_mierku()) return k.odmietni(u"nezistená mierka výkresu — výkres bez kót, "_s + dovod_m), false;
        k.mierka_kresba = k.z_kresby = true;
        r.info << dovod_m;
    }
    // Dimensions but no scale: the drawn section.
    if (!k.ma_mierku()) {
        auto [m, popis_p, dovod_p] = z_profilu(L);
        k.mierka = m;
        if (k.ma_mierku()) {
            r.info << popis_p;
            k.z_prierezu = popis_p.startsWith(plochy::PREDPONA_Z_PRIEREZU);
            k.mierka_kresba = L.has_value();
            k.z_kresby = k.koty.empty();
            if (!k.koty.empty()) {
                k.koty = kresba::koty_zo_sipok(k.texty, k.sipky, k.mierka, k.tenke, k.jednotka).first;
                k.koty_z_textov = k.koty.size();
                k.pk = k.s->prirad_koty ? k.s->prirad_koty(k.koty, k.rozsahy, k.dosah)
                                        : std::vector<std::vector<plochy::Kota>>(k.sk.size());
                k.pk.resize(k.sk.size());
            }
        } else if (!dovod_p.isEmpty()) {
            r.info << dovod_p;
        }
    }
    // The drawn section confirms the profile taken from the file name.
    if (k.z_prierezu && k.hl.profil_z_nazvu.value_or(QString()) == u"nepotvrdený"_s) {
        const QString profil = k.hl.profil.value_or(QString());
        if (r.varovania.removeOne(text_profil_z_mena(profil)))
            r.info << u"profil "_s + profil + u" z mena súboru — výkres ho neuvádza; prierez v kresbe ho potvrdzuje"_s;
    }
    // Without dimensions a doubled skew piece of an outline cannot be placed.
    if (k.z_kresby) {
        for (size_t i = 0; i < k.sk.size() && i < k.rozsahy.size(); ++i)
            for (const plochy::Prvok& p : k.sk[i]) {
                const plochy::Prvok::L* l = p.ako<plochy::Prvok::L>();
                if (!l || !p.plna()) continue;
                const double dx = l->x2 - l->x1, dy = l->y2 - l->y1;
                if (std::fabs(dx) <= 0.001 || std::fabs(dy) <= 0.001) continue;
                const double d = std::sqrt(dx * dx + dy * dy) * k.m();
                if (d < 0.6)
                    return k.odmietni(u"výkres bez kót: hrana kreslená dvojito (šikmý kúsok "_s + base::py::qfmt_f(d, 2) + u" mm pri x≈"_s +
                                      base::py::qfmt_f((l->x1 - k.rozsahy[i].x0) * k.m(), 0) +
                                      u" — skosená hrana?) — roh obrysu sa bez kóty nedá určiť presne, ručne"_s),
                           false;
            }
    }
    if (!k.ma_mierku()) return k.odmietni(u"nezistená mierka výkresu"_s), false;
    return true;
}

}  // namespace flat::diel
