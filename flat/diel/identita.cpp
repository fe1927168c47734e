// The part record and what the part is: position, count, grade and section
// from the description, the gaps the drawing can close (an angle described
// without its thickness, a plate without a part table), and the refusals
// where it cannot be told what the part is.

#include <cmath>

#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/text.hpp"
#include "drawing/diery/diery.hpp"
#include "drawing/slovnik.hpp"
#include "flat/diel/kontext.hpp"
#include "flat/kresba/jednotky.hpp"
#include "flat/kresba/jednotky_detail.hpp"
#include "flat/plochy/natocenie.hpp"
#include "flat/plochy/pravidla.hpp"
#include "flat/plochy/pravidla_detail.hpp"
#include "flat/plochy/ucet.hpp"
#include "flat/plochy/zostavy.hpp"
#include "profiles/katalog/katalog.hpp"
#include "profiles/prierez/prierez.hpp"

namespace flat::diel {

namespace {

using namespace Qt::StringLiterals;

// A name several rows share (GB/T 11263's HM300x200 is HM298x201x9x14 and
// HM300x200): the row whose height or width a view of the part is drawn
// at, when that row alone is; the info names the row and the figure.
std::optional<drawing::diery::Rez> riadok_z_kresby(Kontext& k, const QString& profil,
                                                   const std::vector<plochy::Rozsah>& E) {
    if (!k.ma_mierku() || E.empty() || !profiles::prierez::citaj(drawing::diery::zamena(profil)).nejednoznacne())
        return std::nullopt;
    std::optional<drawing::diery::Rez> vybrany;
    double figura = 0.0;
    for (const plochy::Rozsah& e : E)
        for (const double s : {(e.x1 - e.x0) * k.m(), (e.y1 - e.y0) * k.m()})
            for (const bool vyska : {true, false}) {
                profiles::prierez::Uvedene u;
                (vyska ? u.h : u.b) = s;
                const std::optional<drawing::diery::Rez> r = drawing::diery::prierez(profil, u);
                if (!r) continue;
                if (vybrany &&
                    (vybrany->h != r->h || vybrany->b != r->b || vybrany->tw != r->tw || vybrany->tf != r->tf))
                    return std::nullopt;  // two rows, each drawn: the drawing does not tell which
                vybrany = r;
                figura = s;
            }
    if (vybrany)
        k.r->info << u"profil "_s + profil + u" má v tabuľke viac riadkov; výkres ho kreslí s rozmerom "_s +
                         base::py::qfmt_g(base::py::round(figura, 1)) + u" — riadok "_s + vybrany->nazov + u" ("_s +
                         base::py::qfmt_g(vybrany->h) + u" × "_s + base::py::qfmt_g(vybrany->b) + u")"_s;
    return vybrany;
}

}  // namespace

bool identita(Kontext& k) {
    plochy::Hlavicka& hl = k.hl;
    const QString nazov = hl.nazov.value_or(QString());
    const QString material = hl.material.value_or(QString());
    auto profil = [&] { return hl.profil.value_or(QString()); };
    // A count the drawing states that is no count of pieces is 0 pieces: the
    // part's error names it when the reading ends.
    const bool pocet_chyba = hl.pocet_chyba && !hl.pocet_chyba->isEmpty();
    k.r.emplace(hl.pozicia.value_or(QString()), pocet_chyba ? 0 : hl.pocet.value_or(1),
                !profil().isEmpty() ? profil() : nazov, 0.0);
    Vysledok& r = *k.r;
    r.zdroj = plochy::ZDROJ_PLOCHY;
    // The mirrored twin the drawing asks for, made as every reader's twin.
    if (hl.zrkadlo && *hl.zrkadlo > 0) {
        r.zrkadlo.pozicia = r.pozicia + u"-Z"_s;
        r.zrkadlo.pocet = *hl.zrkadlo;
        r.zrkadlo.z_poctu = hl.zrkadlo_z_poctu.value_or(false);
    }
    if (!k.pozn_jedn.isEmpty()) r.info << k.pozn_jedn;
    // The weight its table row states, held against the drawn piece (or its
    // count's pieces together) when the records are finished.
    if (hl.hmotnost) r.hmotnosti.push_back({u"tabuľka dielu"_s, hl.hmotnost->first, hl.hmotnost->second, true});

    if (const QString z = hl.profil_z_nazvu.value_or(QString()); !z.isEmpty()) {
        if (z == u"potvrdený"_s)
            r.info << u"profil "_s + profil() + u" z mena súboru — výkres ho neuvádza; rozmery rezu ho potvrdzujú"_s;
        else
            r.varovania << text_profil_z_mena(profil());
    }
    // A material with a figure the readers do not know is written as given
    // and named when the part is finished; a word is no grade.
    if (drawing::slovnik::znama_akost(material) || drawing::slovnik::ma_cislicu(material)) r.akost = material;

    if (pocet_chyba) {
        // named by the error
    } else if (hl.pocet_nejasny && !hl.pocet_nejasny->empty()) {
        r.varovania << plochy::text_viac_poctov(*hl.pocet_nejasny);
    } else if (!hl.pocet_z.value_or(false)) {
        r.varovania << drawing::slovnik::text_pocet_neuvedeny();
    } else if (const QString t = hl.pocet_text.value_or(QString()); !t.isEmpty()) {
        r.info << u"počet kusov "_s + QString::number(r.pocet) + u" z textu „"_s + t + u"“"_s;
        if (hl.pocet_ine && !hl.pocet_ine->empty()) r.varovania << plochy::text_ine_pocty(*hl.pocet_ine, r.pocet);
    }
    if (r.akost.isEmpty()) r.varovania << drawing::slovnik::text_bez_akosti(material);

    if (k.sk.empty()) return k.odmietni(u"vo výkrese sa nenašiel pohľad dielu"_s), false;
    const bool plech_t = hl.plech_t && *hl.plech_t != 0.0;
    if (hl.tabulka_nerozpoznana.value_or(false) && profil().isEmpty() && !plech_t)
        return k.odmietni(u"profil z tabuľky dielu nerozpoznaný („"_s + nazov + u"“) — zatiaľ ručne"_s), false;

    k.hlavny.reset();
    const std::vector<plochy::Rozsah> E = k.rozsahy_z(k.sk);
    // The largest view drawn turned against the sheet's axes: every size the
    // reading takes from a view's box would be the box round the turned part.
    if (!E.empty() && E.size() == k.sk.size()) {
        size_t i = 0;
        for (size_t j = 1; j < E.size(); ++j)
            if ((E[j].x1 - E[j].x0) * (E[j].y1 - E[j].y0) > (E[i].x1 - E[i].x0) * (E[i].y1 - E[i].y0)) i = j;
        if (const auto n = plochy::natocenie_prvkov(k.sk[i], k.ma_mierku() ? k.m() : 1.0))
            return k.odmietni(drawing::diery::text_natocenia(*n)), false;
    }
    if (profil().isEmpty() && !plech_t && k.s->uholnik_bez_hrubky)
        if (const auto u = k.s->uholnik_bez_hrubky(k.texty, k.sk, E, k.m())) {
            hl.profil = u->first;
            r.profil = u->first;
            r.varovania << u->second;
        }

    // An angle the texts name by its leg is no plate, whatever its views.
    if (profil().isEmpty() && !plech_t)
        if (const std::optional<QString> o = kresba::_uholnik_bez_hrubky_odmietnutie(
                k.texty, k.sk, E, k.ma_mierku() ? std::optional<double>(k.m()) : std::nullopt))
            return k.odmietni(*o), false;

    // The section a name several rows share stands for, chosen by the
    // drawing's figures.
    std::optional<drawing::diery::Rez> z_kresby;
    if (profil().isEmpty() && !plech_t) {
        const QString nez = plochy::_prve_oznacenie(k.texty);
        if (!nez.isEmpty() && nazov.isEmpty())
            if ((z_kresby = riadok_z_kresby(k, nez, E))) {
                hl.profil = nez;
                r.profil = nez;
            }
    }
    if (profil().isEmpty()) {
        std::optional<std::tuple<int, double, double>> pl;
        if (k.s->plech) pl = k.s->plech(E, k.m());
        if (pl && plech_t && std::fabs(std::get<1>(*pl) - *hl.plech_t) > 0.5)
            return k.odmietni(u"plech: hrúbka z pohľadu na hranu "_s + base::py::qfmt_g(std::get<1>(*pl)) + u" ≠ popis „"_s + nazov +
                              u"“ ("_s + base::py::qfmt_g(*hl.plech_t) + u") — ručne"_s),
                   false;
        // A face view without an edge view: the described thickness.
        if (!pl && plech_t && k.ma_mierku() && !E.empty()) {
            size_t i = 0;
            for (size_t j = 1; j < E.size(); ++j)
                if ((E[j].x1 - E[j].x0) * (E[j].y1 - E[j].y0) > (E[i].x1 - E[i].x0) * (E[i].y1 - E[i].y0)) i = j;
            const double w = E[i].x1 - E[i].x0, v = E[i].y1 - E[i].y0;
            if (std::min(w, v) * k.m() > 2.0 * *hl.plech_t) {
                pl = std::tuple{int(i), *hl.plech_t, base::py::round(v * k.m(), 1)};
                r.info << u"plech: hrúbka "_s + base::py::qfmt_g(*hl.plech_t) + u" z popisu „"_s + nazov +
                              u"“ (pohľad na hranu nenájdený)"_s;
            }
        }
        if (!pl) {
            const QString nez = plochy::_prve_oznacenie(k.texty);
            if (!nez.isEmpty() && nazov.isEmpty()) {
                // A name the tables know without one section for it says why
                // (a name several rows share names the rows).
                const QString dovod = profiles::prierez::dovod(nez);
                return k.odmietni(dovod.isEmpty() ? plochy::text_profil_mimo_tabulky(nez) : dovod), false;
            }
            // What kept the face view from giving the plate's sizes: a view
            // drawn as a face (its sides within 1 : 10 of each other) on a
            // sheet of no scale (no dimensions) is the scale's gap; else
            // the view is as thin as an edge.
            bool plocha_bez_mierky = false;
            if (!k.ma_mierku())
                for (const plochy::Rozsah& e : E) {
                    const double w = e.x1 - e.x0, v = e.y1 - e.y0;
                    if (std::min(w, v) > 0.1 * std::max(w, v)) plocha_bez_mierky = true;
                }
            if (plech_t)
                return k.odmietni(u"plech „"_s + nazov + u"“: "_s +
                                  (plocha_bez_mierky ? u"nezistená mierka výkresu (výkres nemá kóty ani údaj "
                                                       u"mierky) — rozmery plechu sa z pohľadu určiť nedajú"_s
                                                     : u"pohľad na plochu sa nenašiel (len pohľad na hranu)"_s) +
                                  u" — ručne"_s),
                       false;
            if (k.texty.empty())
                return k.odmietni(u"výkres nemá žiadny text (ani popis dielu, ani kóty) — profil ani rozmery sa z " u"čistej kresby (pohľad 3D modelu, izometria?) určiť nedajú, ručne"_s),
                       false;
            std::vector<QStringList> riadky;
            if (nazov.isEmpty() && k.s->kusovnik_riadky) riadky = k.s->kusovnik_riadky(*k.doc);
            if (riadky.size() >= 2)
                return plochy::cely_list(r),
                       k.odmietni(u"výkres zostavy s kusovníkom ("_s + QString::number(riadky.size()) +
                                  u" položiek) — zostava nie je diel, NC1 sa robí z výkresov dielov / výpalkov "
                                  u"jednotlivých položiek"_s),
                       false;
            // A drawing that names no section at all (a frame and its title
            // block alone) says so rather than quoting an empty name.
            if (nazov.isEmpty())
                return k.odmietni(
                           u"profil z tabuľky dielu nerozpoznaný: výkres neuvádza profil ani hrúbku dielu (ani "
                           u"v tabuľke dielu, ani v texte) — ak je to len rámik s pečiatkou, diel na ňom nie "
                           u"je; zatiaľ ručne"_s),
                       false;
            return k.odmietni(u"profil z tabuľky dielu nerozpoznaný („"_s + nazov + u"“) — zatiaľ ručne"_s), false;
        }
        const auto [i, t, w] = *pl;
        k.hlavny = i;
        hl.profil = u"BL"_s + base::py::qfmt_g(t) + u"*"_s + base::py::qfmt_g(w);
        r.profil = *hl.profil;
        r.info << u"plech bez tabuľky dielu: "_s + base::py::qfmt_g(t) + u" × "_s + base::py::qfmt_g(w) + u" z pohľadov, "_s +
                      (hl.pocet_z.value_or(false) ? u"počet kusov "_s + QString::number(r.pocet) + u" z popisu"_s
                                                  : u"počet kusov 1 (zmeníš vpravo)"_s);
    }

    k.pr = drawing::diery::prierez(hl.profil);
    if (!k.pr) k.pr = z_kresby ? z_kresby : riadok_z_kresby(k, profil(), E);
    // A tee the tables hold is said as not supported, not as missing.
    if (const QString t = k.pr ? QString() : drawing::diery::dovod_t_profilu(profil()); !t.isEmpty()) {
        r.kontrola << t;
        if (const QString d = profiles::katalog::dovod_zalohy(hl.profil); !d.isEmpty()) r.kontrola << d;
        k.skonci();
        return false;
    }
    if (!k.pr) {
        // The section as the header writes it, when its reading changed it.
        const QString napisany = hl.advance ? hl.advance->profil : QString();
        // A figure of the section as written that is no figure ("PL 0x200x300",
        // "Fl 80x1O") is named with the text.
        const QString text = !napisany.isEmpty() ? napisany : !nazov.isEmpty() ? nazov : profil();
        const QString figura = profiles::prierez::chybna_figura(text);
        r.kontrola << u"profil "_s + profil() +
                          (!napisany.isEmpty() && napisany != profil() ? u" („"_s + napisany + u"“ hlavičky)"_s
                                                                       : QString()) +
                          u" nie je v tabuľke profilov"_s +
                          (figura.isEmpty() ? QString() : u": „"_s + text + u"“ — "_s + figura);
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

}  // namespace flat::diel
