// The part record and what the part is: position, count, grade and section
// from the description, the gaps the drawing can close (an angle described
// without its thickness, a plate without a part table), and the refusals
// where it cannot be told what the part is.

#include <cmath>

#include "base/pynum.hpp"
#include "base/pyregex.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/slovnik.hpp"
#include "flat/diel/kontext.hpp"
#include "flat/jednotky.hpp"
#include "flat/plochy_pravidla.hpp"
#include "flat/plochy_zostavy.hpp"
#include "profiles/profily_katalog.hpp"

namespace plochy_dxf::diel {

namespace {

QString identita_u8(const char* s) { return QString::fromUtf8(s); }
QString identita_g(double x) { return QString::fromStdString(base::py::fmt_g(x)); }

bool je_s_akost(const QString& t) {
    static const base::py::Re S(identita_u8("S\\d{3}.*"), base::py::RE_I);
    return S.cely(t);
}

}  // namespace

bool identita(Kontext& k) {
    Hlavicka& hl = k.hl;
    const QString nazov = hl.nazov.value_or(QString());
    const QString material = hl.material.value_or(QString());
    auto profil = [&] { return hl.profil.value_or(QString()); };
    k.r.emplace(hl.pozicia.value_or(QString()), hl.pocet.value_or(1), !profil().isEmpty() ? profil() : nazov, 0.0);
    Vysledok& r = *k.r;
    r.zdroj = ZDROJ_PLOCHY;
    if (!k.pozn_jedn.isEmpty()) r.info << k.pozn_jedn;

    if (const QString z = hl.profil_z_nazvu.value_or(QString()); !z.isEmpty()) {
        if (z == identita_u8("potvrdený"))
            r.info << identita_u8("profil ") + profil() + identita_u8(" z mena súboru — výkres ho neuvádza; rozmery rezu ho potvrdzujú");
        else
            r.varovania << text_profil_z_mena(profil());
    }
    if (je_s_akost(material) || slovnik::je_akost(material)) r.akost = material;

    if (hl.pocet_nejasny && !hl.pocet_nejasny->empty()) {
        r.varovania << text_viac_poctov(*hl.pocet_nejasny);
    } else if (!hl.pocet_z.value_or(false)) {
        r.varovania << identita_u8("počet kusov výkres neuvádza — zapísaný 1 ks, over");
    } else if (const QString t = hl.pocet_text.value_or(QString()); !t.isEmpty()) {
        r.info << identita_u8("počet kusov ") + QString::number(r.pocet) + identita_u8(" z textu „") + t + identita_u8("“");
        if (hl.pocet_ine && !hl.pocet_ine->empty()) r.varovania << text_ine_pocty(*hl.pocet_ine, r.pocet);
    }
    if (r.akost.isEmpty())
        r.varovania << (material.isEmpty()
                            ? identita_u8("akosť (materiál) výkres neuvádza — NC1 bez akosti, doplň")
                            : identita_u8("materiál „") + material +
                                  identita_u8("“ nie je akosť ocele (S355J2, St 37-2, 1.4301 …) — NC1 bez akosti, doplň"));

    if (k.sk.empty()) return k.odmietni(identita_u8("vo výkrese sa nenašiel pohľad dielu")), false;
    const bool plech_t = hl.plech_t && *hl.plech_t != 0.0;
    if (hl.tabulka_nerozpoznana.value_or(false) && profil().isEmpty() && !plech_t)
        return k.odmietni(identita_u8("profil z tabuľky dielu nerozpoznaný („") + nazov + identita_u8("“) — zatiaľ ručne")), false;

    k.hlavny.reset();
    const std::vector<Rozsah> E = k.rozsahy_z(k.sk);
    if (profil().isEmpty() && !plech_t && k.s->uholnik_bez_hrubky)
        if (const auto u = k.s->uholnik_bez_hrubky(k.texty, k.sk, E, k.m())) {
            hl.profil = u->first;
            r.profil = u->first;
            r.varovania << u->second;
        }

    // An angle the texts name by its leg is no plate, whatever its views.
    if (profil().isEmpty() && !plech_t)
        if (const std::optional<QString> o = _uholnik_bez_hrubky_odmietnutie(
                k.texty, k.sk, E, k.ma_mierku() ? std::optional<double>(k.m()) : std::nullopt))
            return k.odmietni(*o), false;

    if (profil().isEmpty()) {
        std::optional<std::tuple<int, double, double>> pl;
        if (k.s->plech) pl = k.s->plech(E, k.m());
        if (pl && plech_t && std::fabs(std::get<1>(*pl) - *hl.plech_t) > 0.5)
            return k.odmietni(identita_u8("plech: hrúbka z pohľadu na hranu ") + identita_g(std::get<1>(*pl)) + identita_u8(" ≠ popis „") + nazov +
                              identita_u8("“ (") + identita_g(*hl.plech_t) + identita_u8(") — ručne")),
                   false;
        // A face view without an edge view: the described thickness.
        if (!pl && plech_t && k.ma_mierku() && !E.empty()) {
            size_t i = 0;
            for (size_t j = 1; j < E.size(); ++j)
                if ((E[j].x1 - E[j].x0) * (E[j].y1 - E[j].y0) > (E[i].x1 - E[i].x0) * (E[i].y1 - E[i].y0)) i = j;
            const double w = E[i].x1 - E[i].x0, v = E[i].y1 - E[i].y0;
            if (std::min(w, v) * k.m() > 2.0 * *hl.plech_t) {
                pl = std::tuple{int(i), *hl.plech_t, base::py::round(v * k.m(), 1)};
                r.info << identita_u8("plech: hrúbka ") + identita_g(*hl.plech_t) + identita_u8(" z popisu „") + nazov +
                              identita_u8("“ (pohľad na hranu nenájdený)");
            }
        }
        if (!pl) {
            const QString nez = _prve_oznacenie(k.texty);
            if (!nez.isEmpty() && nazov.isEmpty()) return k.odmietni(text_profil_mimo_tabulky(nez)), false;
            if (plech_t)
                return k.odmietni(identita_u8("plech „") + nazov + identita_u8("“: pohľad na plochu sa nenašiel (len pohľad na hranu) — ručne")),
                       false;
            if (k.texty.empty())
                return k.odmietni(identita_u8("výkres nemá žiadny text (ani popis dielu, ani kóty) — profil ani rozmery sa z "
                                     "čistej kresby (pohľad 3D modelu, izometria?) určiť nedajú, ručne")),
                       false;
            std::vector<QStringList> riadky;
            if (nazov.isEmpty() && k.s->kusovnik_riadky) riadky = k.s->kusovnik_riadky(*k.doc);
            if (riadky.size() >= 2)
                return k.odmietni(identita_u8("výkres zostavy s kusovníkom (") + QString::number(riadky.size()) +
                                  identita_u8(" položiek) — zostava nie je diel, NC1 sa robí z výkresov dielov / výpalkov "
                                     "jednotlivých položiek")),
                       false;
            return k.odmietni(identita_u8("profil z tabuľky dielu nerozpoznaný („") + (nazov.isEmpty() ? identita_u8("—") : nazov) +
                              identita_u8("“) — zatiaľ ručne")),
                   false;
        }
        const auto [i, t, w] = *pl;
        k.hlavny = i;
        hl.profil = identita_u8("BL") + identita_g(t) + identita_u8("*") + identita_g(w);
        r.profil = *hl.profil;
        r.info << identita_u8("plech bez tabuľky dielu: ") + identita_g(t) + identita_u8(" × ") + identita_g(w) + identita_u8(" z pohľadov, ") +
                      (hl.pocet_z.value_or(false) ? identita_u8("počet kusov ") + QString::number(r.pocet) + identita_u8(" z popisu")
                                                  : identita_u8("počet kusov 1 (zmeníš vpravo)"));
    }

    k.pr = dxf_diery::prierez(hl.profil);
    if (!k.pr) {
        r.kontrola << identita_u8("profil ") + profil() + identita_u8(" nie je v tabuľke profilov");
        if (const QString d = profiles::katalog::dovod_zalohy(hl.profil); !d.isEmpty()) r.kontrola << d;
        k.skonci();
        return false;
    }
    k.code = k.pr->kod;
    k.h = k.pr->h, k.b = k.pr->b, k.tw_t = k.pr->tw, k.tf_t = k.pr->tf, k.rad = k.pr->r;
    r.kod = k.code;
    r.h = k.h, r.b = k.b, r.tw = k.tw_t, r.tf = k.tf_t, r.r = k.rad;
    return true;
}

}  // namespace plochy_dxf::diel
