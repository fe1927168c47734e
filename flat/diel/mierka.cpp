// The drawing scale of a single-part drawing and its dimensions: dimension
// texts with their arrows, the stamp, a label's scale, DIMENSION entities,
// a fixed scale of a field; then the DIMENSION entities against the drawn
// views, and the note when the stamp says another scale.

#include <algorithm>
#include <cmath>
#include <tuple>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/diely/diely.hpp"
#include "flat/diel/kontext.hpp"
#include "flat/kresba/jednotky.hpp"
#include "flat/kresba/koty.hpp"
#include "flat/kresba/koty_detail.hpp"
#include "flat/plochy/kd.hpp"
#include "flat/plochy/kd_detail.hpp"
#include "flat/plochy/pravidla.hpp"
#include "flat/plochy/pravidla_detail.hpp"
#include "flat/plochy/vlb.hpp"

namespace flat::diel {

namespace {

namespace dd = drawing::diely;
using namespace Qt::StringLiterals;

std::optional<double> nenulova(std::optional<double> m) { return m && *m != 0.0 ? m : std::nullopt; }

}  // namespace

void mierka_a_koty(Kontext& k) {
    dxf::entities::Document& doc = *k.doc;
    const double S = k.pecat();
    // Dimensions and a first scale of their own, with the stamp to go by.
    std::vector<plochy::Kota> koty;
    std::optional<double> mierka;
    std::tie(koty, mierka) = kresba::koty_zo_sipok(k.texty, k.sipky, std::nullopt, k.tenke, k.jednotka,
                                                   S != 0.0 ? std::optional<double>(S) : std::nullopt);
    // The stamp stands when the dimensions agree with it within 2 % or give
    // nothing, or when the views' heights confirm it.
    if (S != 0.0) {
        if (!nenulova(mierka) || std::fabs(*mierka - S) / S <= 0.02)
            mierka = S;
        else if (kresba::_pecat_potvrdena_vyskou(doc, koty, k.hl, k.cast))
            mierka = S;
    }
    const std::optional<double> stitok = nenulova(plochy::vlb_cislo(doc, dd::VLB_MIERKA_STITKU));
    if (stitok && !plochy::vlb_pravda(doc, dd::VLB_MIERKA_NESKORO)) mierka = stitok;
    // The dimensions again, paired for the scale decided so far.
    std::tie(koty, mierka) = kresba::koty_zo_sipok(k.texty, k.sipky, mierka, k.tenke, k.jednotka);

    // DIMENSION entities; on a sheet of several parts only those in this
    // part's views.
    k.kd = kresba::koty_z_dimension(doc, k.jednotka);
    if (!k.kd.empty() && k.cast) {
        const std::vector<plochy::Rozsah> rz_c = k.rozsahy_z(*k.cast);
        std::erase_if(k.kd, [&](const plochy::Kota& x) { return !plochy::_vlastna_kota(x, rz_c); });
    }
    k.mierka_kd.reset();
    k.koty_z_textov = koty.size();
    if (!k.kd.empty()) {
        std::vector<double> pomery;
        for (const plochy::Kota& x : k.kd) {
            const double d = plochy::_vzdialenost_koty(x);
            if (d > 1e-6) pomery.push_back(x.hodnota / d);
        }
        // The DIMENSION entities outrank the texts and the stamp.
        if (!pomery.empty()) mierka = k.mierka_kd = plochy::_median(pomery);
        koty.insert(koty.end(), k.kd.begin(), k.kd.end());
    }
    mierka = kresba::_mierka_z_kot(koty, mierka);
    if (stitok) mierka = stitok;
    // A fixed scale of the field wins when it fits as many dimensions.
    k.pevna = plochy::vlb_cislo(doc, dd::VLB_MIERKA);
    if (nenulova(k.pevna) && nenulova(mierka) &&
        kresba::_sedi_koty(koty, *k.pevna) >= kresba::_sedi_koty(koty, *mierka))
        mierka = k.pevna;
    // A field drawn without dimensions on a sheet whose dimensions state
    // its scale is at that scale, where nothing of its own gives one.
    if (!nenulova(mierka))
        if (const std::optional<double> l = nenulova(plochy::vlb_cislo(doc, dd::VLB_MIERKA_LISTU))) mierka = l;
    k.koty = std::move(koty);
    k.mierka = mierka;
}

void koty_proti_kresbe(Kontext& k) {
    k.kd_zahodene.clear();
    if (k.kd.empty() || !nenulova(k.mierka_kd)) return;
    std::vector<plochy::UpozornenieKot> upoz;
    const std::optional<plochy::KresbaProtiKotam> kp =
        plochy::_kd_proti_kresbe(k.kd, k.mierka_kd, k.sk, k.rozsahy_z(k.sk), k.pr, k.dlzka_mm(), &upoz, k.s.get());
    for (const plochy::UpozornenieKot& u : upoz) k.r->varovania << plochy::text_upozornenie_kot(u);
    if (!kp) return;
    k.mierka = kp->geo;
    k.merania_kp = kp->merania;
    // The contradicting records leave both lists (those of `koty` stand
    // after its text records, in the order of `kd`).
    std::vector<bool> von(k.kd.size(), false);
    for (size_t i : kp->odporuju) von[i] = true;
    std::vector<plochy::Kota> kd;
    std::vector<plochy::Kota> koty(k.koty.begin(),
                                   k.koty.begin() + qsizetype(std::min(k.koty_z_textov, k.koty.size())));
    for (size_t i = 0; i < k.kd.size(); ++i) (von[i] ? k.kd_zahodene : kd).push_back(k.kd[i]);
    koty.insert(koty.end(), kd.begin(), kd.end());
    k.kd = std::move(kd);
    k.koty = std::move(koty);
    k.r->varovania << plochy::text_koty_odporuju(k.kd_zahodene.size(), k.kd_zahodene.front(), *k.mierka_kd, *k.mierka,
                                                 k.merania_kp);
}

void poznamka_peciatky(Kontext& k) {
    if (k.ma_mierku())
        if (const std::optional<plochy::PeciatkaProtiKotam> p = plochy::pecat_proti_kotam(
                k.pecat(), k.m(), !k.kd.empty(), k.doc ? kresba::jednotky_hlavicky(*k.doc).mm.value_or(1.0) : 1.0))
            (p->zoznam == plochy::PeciatkaProtiKotam::Zoznam::kontrola    ? k.r->kontrola
             : p->zoznam == plochy::PeciatkaProtiKotam::Zoznam::varovania ? k.r->varovania
                                                                          : k.r->info)
                << p->text;
    k.mierka_kresba = k.z_kresby = k.z_prierezu = false;
}

}  // namespace flat::diel
