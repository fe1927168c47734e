// The projection of a single-part drawing: contradicting signs refused, an
// inch drawing of an I, U or hollow section without a sign read third-angle
// as a weak guess, third-angle views moved to European positions, faces no
// view shows reported; and the weak guess checked by a European re-read.

#include <cmath>
#include <exception>

#include "drawing/diery/diery.hpp"
#include "drawing/poistka.hpp"
#include "flat/diel/kontext.hpp"
#include "flat/plochy/pravidla.hpp"
#include "flat/plochy/vstupy.hpp"

namespace flat::diel {

namespace {

using namespace Qt::StringLiterals;

}  // namespace

bool premietanie(Kontext& k) {
    Vysledok& r = *k.r;
    std::optional<QString> prem;
    std::vector<std::pair<QString, QString>> znaky_p;
    std::optional<int> celny;
    if (k.s->premietanie)
        std::tie(prem, znaky_p, celny) = k.s->premietanie(k.sk, k.rozsahy, k.code, k.h, k.b, k.tw_t, k.tf_t, k.m());
    if (prem == u"?"_s) return k.odmietni(plochy::text_premietanie(znaky_p)), false;

    k.slabe = false;
    const bool ipu = k.code == u"I"_s || k.code == u"U"_s || k.code == u"M"_s;
    if (!prem && std::fabs(k.jednotka - 25.4) < 1e-9 && ipu && !k.len_eur && k.s->celny_v_stlpci) {
        celny = k.s->celny_v_stlpci(k.rozsahy, k.h, k.m());
        if (celny) {
            prem = u"A"_s;
            k.slabe = true;
        }
    }
    if (prem == u"A"_s) {
        if (k.s->na_europske) {
            std::tie(k.sk, k.pk) = k.s->na_europske(k.sk, k.pk, k.rozsahy, celny);
            k.rozsahy = k.rozsahy_z(k.sk);
            k.pk.resize(k.sk.size());
        }
        QStringList znaky;
        for (const auto& [popis, p] : znaky_p) znaky << popis;
        r.info << u"americké premietanie ("_s +
                      (znaky.isEmpty() ? u"obsah pohľadov ho neurčuje — podľa jednotiek výkresu: palce"_s
                                       : znaky.join(u"; "_s)) +
                      u") — pohľady nad / pod čelným čítané ako pri európskom"_s;
    }
    if (k.s->neurcene_plochy) {
        const QStringList neurc = k.s->neurcene_plochy(k.sk, k.rozsahy, k.code, k.h, k.b, k.tw_t, k.tf_t, k.m());
        if (!neurc.isEmpty()) r.kontrola << plochy::text_neurcene_plochy(neurc, k.code);
    }
    return true;
}

const QString TEXT_EUROPSKA_KONTROLA = QString::fromUtf8(
    "premietanie: výkres ho neurčuje (bez značky, pohľady sedia aj európsky) a európske čítanie dá zrkadlový kus — "
    "NC1 pripravené podľa amerického (výkres v palcoch, ASME), over na výkrese — ručne");

void europska_kontrola(Kontext& k) {
    Vysledok& r = *k.r;
    if (!k.slabe || !r.kontrola.isEmpty()) return;
    // A re-read that fails counts as one that does not give exactly one
    // record: the third-angle record stands, with the check.
    std::vector<Vysledok> e;
    bool precitane = true;
    try {
        for (const Vysledok& x : plochy::vstupy().spracuj_europsky(k.path))
            if (x.pozicia == r.pozicia) e.push_back(x);
    } catch (const drawing::ChybaZlozitosti&) {
        throw;
    } catch (const std::exception& ex) {
        qWarning("európske čítanie zlyhalo: %s", ex.what());
        precitane = false;
    }
    if (!precitane || e.size() != 1 ||
        (e.front().kontrola.isEmpty() && drawing::diery::nc1_text(e.front(), {}, {}) != drawing::diery::nc1_text(r, {}, {})))
        r.kontrola << TEXT_EUROPSKA_KONTROLA;
}

}  // namespace flat::diel
