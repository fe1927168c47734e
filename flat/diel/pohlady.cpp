// The part's views as NC1 expects them (fillets of rolled sections turned
// back into sharp corners, split oblique edges joined), their extents, the
// reach within which a dimension belongs to a view, and the dimensions of
// each view.

#include <algorithm>
#include <cmath>

#include "flat/diel/kontext.hpp"
#include "flat/plochy/pravidla.hpp"
#include "flat/plochy/pravidla_detail.hpp"
#include "flat/plochy/vlb.hpp"

namespace flat::diel {

void pohlady_a_koty(Kontext& k) {
    const double m = k.m();
    if (k.s->ostre_rohy)
        for (plochy::Prvky& v : k.sk) v = k.s->ostre_rohy(v, k.code, k.h, k.b, k.tw_t, k.tf_t, k.rad, m, k.r->info);
    for (plochy::Prvky& v : k.sk) {
        if (k.s->konce_zaoblenia) v = k.s->konce_zaoblenia(v, k.code, k.h, k.tf_t, k.rad, m, k.r->info);
        if (k.s->zluc_sikme) v = k.s->zluc_sikme(v, m);
    }
    k.rozsahy = k.rozsahy_z(k.sk);

    // The reach: 80 mm of paper in drawn units, grown by a stamp above the
    // dimension scale (a model drawn 1:1 and printed reduced) or, without a
    // stamp, by the lettering of the sheet, or to the reach the writer of
    // the drawing left on it.
    const double S = k.pecat();
    k.dosah = S != 0.0 && k.ma_mierku() && S > m ? 80.0 * S / m : 80.0;
    if (S == 0.0 && k.ma_mierku())
        if (const std::optional<double> d = plochy::_dosah_podla_pisma(k.texty, m)) k.dosah = std::max(k.dosah, *d);
    // A reader that wrote this drawing from a sheet of another scale knows
    // how far that sheet's dimensions stood from their views.
    if (const std::optional<double> d = plochy::vlb_cislo(*k.doc, drawing::diely::VLB_DOSAH); d && std::isfinite(*d))
        k.dosah = std::max(k.dosah, *d);
    k.pk = k.s->prirad_koty ? k.s->prirad_koty(k.koty, k.rozsahy, k.dosah)
                            : std::vector<std::vector<plochy::Kota>>(k.sk.size());
    k.pk.resize(k.sk.size());
}

}  // namespace flat::diel
