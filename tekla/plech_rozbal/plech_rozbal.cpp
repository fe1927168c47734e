/*
 * Reads a bent plate's section, works out its developed width, and runs the phases that turn the
 * drawing into one flat face view. _ohyb_plechu builds one RozbalStav and passes it to every
 * phase; faza_rez must come first, because it fills in the section view, its scale, profile and
 * width that the later phases read. A phase returns true to go on and false to stop, and
 * koniec_behu then hands back the result left in the state or records that the run did not finish.
 * Coordinates and profile lengths are in drawn units and become millimetres only when multiplied
 * by the section's scale.
 */
#include "tekla/plech_rozbal/plech_rozbal.hpp"
#include "tekla/plech_rozbal/plech_rozbal_detail.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QStringList>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "tekla/plech_rozbal/fazy.hpp"
#include "tekla/plech_varianty/plech_varianty.hpp"
#include "tekla/plech_varianty/plech_varianty_detail.hpp"
#include "tekla/pohlad11.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"

namespace tekla::plech_rozbal {

namespace {

// A is the whole turn and phi the turn per chord, both in degrees; R is the inner radius in
// millimetres, already scaled by the caller.
QString text_lomeneho(double A, double R, long long tetivy, double phi) {
    return QStringLiteral("ohýbaný plech: oblúk ") + base::py::qfmt_f(A, 0) + QStringLiteral("° R") + base::py::qfmt_f(R, 0) +
           QStringLiteral(" kreslený lomenou čiarou (") + QString::number(tetivy) + QStringLiteral(" tetív po ") +
           base::py::qfmt_f(phi, 2) +
           QStringLiteral("°) — rozdelenie na ohyby (KA) sa z kresby určiť nedá, styk oblúkov nevidno — ručne");
}

}  // namespace

std::optional<RezPlechu> _rez_plechu(const drawing::diery::Vysledok& r, const Pohlady& vs, std::optional<double> mierka,
                                     QStringList* prilis_zlozite) {
    const double t = r.b;
    // Both tests are negated comparisons, so a NaN thickness or length is refused along with zero.
    if (!(std::fabs(t) > 0.0) || !(r.dlzka > 0.0)) return std::nullopt;
    RezPlechu out;
    out.mierky.reserve(vs.size());
    for (const TPohladPtr& v : vs)
        out.mierky.push_back(v ? tekla::zlomy::_mierka_pohladu(*v, mierka, {r.h, r.b}) : std::nullopt);

    std::optional<RezPlechu> najlepsi;
    double najmensia = 0.0;
    // Each view at the scale its own size gives and at the sheet's: a
    // section's height can come within a millimetre of the plate's width
    // or thickness at another standard scale than the one it is drawn at,
    // and the developed width at each scale tells which one it is.
    std::vector<std::pair<std::size_t, double>> pokusy;
    // A view's own scale is tried before the sheet's, and on equal deviation the earlier attempt
    // stays. With sheet scale 5, a view measured at 10 gives two attempts, 10 then 5; a view
    // without a scale gives just one, at 5.
    for (std::size_t i = 0; i < vs.size(); ++i) {
        std::optional<double> s = out.mierky[i];
        if (!s || *s == 0.0) s = mierka;
        if (s && *s != 0.0 && std::isfinite(*s)) pokusy.push_back({i, *s});
        if (mierka && *mierka != 0.0 && std::isfinite(*mierka) && s && *s != *mierka) pokusy.push_back({i, *mierka});
    }
    for (const auto& [i, s_pokusu] : pokusy) {
        TPohladPtr tv = vs[i];
        if (!tv) continue;
        const std::optional<double> s = s_pokusu;
        if (std::none_of(tv->segs.begin(), tv->segs.end(),
                         [](const Ciara& c) { return tekla::zahlbenia::_plna(c.lt); }))
            continue;
        {
            const Pohlad11 model(tv, *s);
            // A view with breaks is replaced by the copy from _rozbal_smer, and that copy becomes
            // S in the result, while i still points at the view in vs.
            if (!model.zlomy.empty()) {
                tv = tekla::zlomy::_rozbal_smer(tv, *s, {r.dlzka, r.h}).first;
                if (!tv) continue;
            }
        }
        std::vector<profil_rezu::Usek> useky;
        // The thickness goes in as drawn units: 5 mm at scale 10 is 0.5. The filter on pokusy has
        // already kept out a zero scale, so the division holds.
        for (const Ciara& c : tekla::plech_varianty::_plne_s_oblukmi(*tv, t / *s))
            useky.push_back({c.x1, c.y1, c.x2, c.y2});
        bool zlozity = false;
        auto pr = profil_rezu::profil_rezu(useky, t / *s, profil_rezu::TOL_REZU, &zlozity);
        // One view can be tried at two scales, so its id is added only if it is not yet in the
        // list.
        if (zlozity && prilis_zlozite && !prilis_zlozite->contains(tv->vid)) *prilis_zlozite << tv->vid;
        if (!pr || pr->ohyby.empty()) continue;
        const double odchylka = std::fabs(pr->sirka * *s - r.h);
        // A later attempt must be strictly closer to the named width. With r.h = 200, widths 201
        // and then 198.5 deviate by 1 and 1.5, so the first stays.
        if (najlepsi && !base::py::nan_last_less(odchylka, najmensia)) continue;
        najmensia = odchylka;
        // The scale list is left empty here and moved in once after the loop, because every
        // attempt shares the same one.
        najlepsi = RezPlechu{{}, i, tv, *s, std::move(*pr)};
    }
    if (!najlepsi) return std::nullopt;
    najlepsi->mierky = std::move(out.mierky);
    return najlepsi;
}

QString _poznamka_rozvinu(double W, const profil_rezu::ProfilRezu& pr, double sS) {
    QStringList ohyby;
    for (const auto& o : pr.ohyby) ohyby << base::py::qfmt_f(o.uhol, 0) + QStringLiteral("° R") + base::py::qfmt_g(o.r_in * sS);
    return QStringLiteral("ohýbaný plech: rozvinutá šírka ") + base::py::qfmt_f(W, 2) +
           QStringLiteral(" (neutrálna os v strede hrúbky), ohyby ") + ohyby.join(QStringLiteral(", "));
}

std::optional<QString> _lomeny_obluk(const profil_rezu::ProfilRezu& pr, double sS, double t) {
    const auto& oh = pr.ohyby;
    const std::size_t n = oh.size();
    // Entry k marks the pair of bends k and k + 1: both sharp, turning the same way and each below
    // 20°. The last entry is never set, which also ends the scan for k1 inside the array.
    std::vector<char> oznacene(n, 0);
    for (std::size_t k = 0; k + 1 < n; ++k)
        oznacene[k] = oh[k].ostry && oh[k + 1].ostry && oh[k].znam == oh[k + 1].znam &&
                      std::max(oh[k].uhol, oh[k + 1].uhol) < 20.0;
    const auto prvy = std::find(oznacene.begin(), oznacene.end(), 1);
    if (prvy != oznacene.end()) {
        const std::size_t k0 = static_cast<std::size_t>(prvy - oznacene.begin());
        std::size_t k1 = k0;
        while (k1 < n && oznacene[k1]) ++k1;
        double A = 0.0;
        // Bends k0 to k1 inclusive make up the run, one more than the chords between them, so A
        // sums k1 - k0 + 1 angles.
        for (std::size_t k = k0; k <= k1; ++k) A += oh[k].uhol;
        double sucet = 0.0;
        for (std::size_t k = k0 + 1; k <= k1; ++k) sucet += pr.dlzky[k];
        const auto tetivy = static_cast<long long>(k1 - k0);
        const double phi = A / static_cast<double>(tetivy);
        // A chord is 2·R·sin(phi/2) on the centre line, and t/2 less gives the inner radius. Bends
        // of 5, 10, 10 and 5° with chords of 17.43 mm give A = 30, three chords, phi = 10 and a
        // centre radius of 100; with t = 10 the text says R95.
        const double R = (sucet / static_cast<double>(tetivy) * sS) / (2.0 * std::sin(base::py::radians(phi) / 2.0)) - t / 2.0;
        return text_lomeneho(A, R, tetivy, phi);
    }
    // Reached only when no run of small sharp bends was found; the first bend of long chords that
    // is not excused gives the text.
    for (const auto& o : oh) {
        if (!o.dlhe_tetivy) continue;
        const double R = o.r_in * sS;
        if (o.uhol >= 175.0 && o.uhol <= 181.0 && R >= 200.0) continue;
        // The divisor is held at 1 or more, so a bend with no counted chords does not divide by
        // zero.
        return text_lomeneho(o.uhol, R, o.n_tet, o.uhol / std::max(1, o.n_tet));
    }
    return std::nullopt;
}

QStringList _neiste_oblucky(double W, const profil_rezu::ProfilRezu& pr) {
    QStringList out;
    for (std::size_t k = 0; k < pr.ohyby.size(); ++k) {
        const auto& o = pr.ohyby[k];
        // Only a bend that carries a fitted span is doubtful. The text counts bends from 1 and
        // corners as chords plus one, so n_tet = 3 is printed as 4.
        if (!o.rozpatie) continue;
        out << QStringLiteral("ohýbaný plech: ohyb ") + QString::number(k + 1) + QStringLiteral(" (") + base::py::qfmt_f(o.uhol, 0) +
                   QStringLiteral("° cez ") + QString::number(o.n_tet + 1) +
                   QStringLiteral(" zlomy) — oblúk preložený zlomami pokrýva len ") + base::py::qfmt_f(*o.rozpatie, 0) +
                   QStringLiteral("°, zlomy sú asi ostré, nie oblúk: rozvinutá šírka ") + base::py::qfmt_f(W, 2) +
                   QStringLiteral(" je neistá, overiť");
    }
    return out;
}

SirkaRozvinu _sirka_proti_nazvu(double W, double h, double dlzka) {
    // The tolerance is 2 mm up to h = 200 and 1 % above: for h = 500, W = 503 matches and W = 506
    // does not. The negated form puts a NaN width outside. The named width is tested before the
    // length, so a plate with nearly equal sides counts as Zhoda.
    const bool mimo_nazvu = !(std::fabs(W - h) <= std::max(2.0, 0.01 * h));
    if (!mimo_nazvu) return SirkaRozvinu::Zhoda;
    if (std::fabs(W - dlzka) <= std::max(2.0, 0.01 * dlzka)) return SirkaRozvinu::NaprieDlzky;
    return SirkaRozvinu::Nezhoda;
}

QString _kontrola_sirky(double W, double h) {
    return QStringLiteral("ohýbaný plech: rozvinutá šírka ") + base::py::qfmt_f(W, 2) + QStringLiteral(" ≠ názov ") + base::py::qfmt_g(h) +
           QStringLiteral(" — ručne");
}

bool faza_rez(RozbalStav& st) {
    QStringList zlozite;
    auto rez = _rez_plechu(st.r, st.vs, st.mierka, &zlozite);
    for (const QString& vid : zlozite) {
        const QString t = QStringLiteral("ohýbaný plech: pohľad ") + vid +
                          QStringLiteral(" má priveľa čiar na rez plechu — ako rez nečítaný");
        // Runs nest on the same record, so the note is added only when it is not there yet.
        if (!st.r.info.contains(t)) st.r.info << t;
    }
    // False with no result set is what makes _ohyb_plechu answer nullopt, that is, no bent section
    // here.
    if (!rez) return false;
    st.t = st.r.b;
    st.mierky = std::move(rez->mierky);
    st.i_s = rez->i_s;
    st.S = std::move(rez->S);
    st.sS = rez->sS;
    st.pr = std::move(rez->pr);
    st.W = st.pr.sirka * st.sS;
    // The width note is written before the broken-arc check, so it stays in the record even when
    // that check ends the run.
    st.r.info << _poznamka_rozvinu(st.W, st.pr, st.sS);
    if (auto k = _lomeny_obluk(st.pr, st.sS, st.t)) return skonci(st, *k);
    for (const QString& v : _neiste_oblucky(st.W, st.pr)) st.r.varovania << v;
    return true;
}

bool faza_sirka(RozbalStav& st) {
    if (_sirka_proti_nazvu(st.W, st.r.h, st.r.dlzka) != SirkaRozvinu::Nezhoda) return true;
    return skonci(st, _kontrola_sirky(st.W, st.r.h));
}

std::optional<int> _desatiny_kresby(const TPohlad& v) {
    std::vector<double> hodnoty;
    for (const Ciara& c : v.segs) hodnoty.insert(hodnoty.end(), {c.x1, c.y1, c.x2, c.y2});
    if (hodnoty.empty()) return std::nullopt;
    for (int d = 0; d <= 3; ++d) {
        const double k = std::pow(10.0, d);
        // Each value times 10^d must lie within 1e-6 of a whole number. For 12.5 and 3.25, d = 0
        // and d = 1 fail and d = 2 gives 1250 and 325, so the answer is 2.
        if (std::all_of(hodnoty.begin(), hodnoty.end(),
                        [k](double h) { return std::fabs(h * k - std::nearbyint(h * k)) < 1e-6; }))
            return d;
    }
    return std::nullopt;
}

QStringList _neokruhle_rozmery_rezu(const profil_rezu::ProfilRezu& pr, double sS) {
    // A figure of a bent plate's shape: a multiple of half a millimetre or of
    // half a degree, as the model states it, to the computation's noise.
    const auto okruhle = [](double v) { return std::fabs(2 * v - std::nearbyint(2 * v)) <= 2e-4; };
    const auto g = [](double v) { return base::py::qfmt_g(base::py::round(v, 3)); };
    QStringList out;
    for (const profil_rezu::OhybRezu& o : pr.ohyby) {
        // A sharp bend's radius is not tested, only its angle. A radius of 21.97 doubles to 43.94,
        // which is 0.06 from a whole number and far over 2e-4, so it is listed.
        if (!o.ostry && !okruhle(o.r_in * sS)) out << QStringLiteral("R") + g(o.r_in * sS);
        if (!okruhle(o.uhol)) out << g(o.uhol) + QStringLiteral("°");
    }
    for (const double l : pr.dlzky)
        if (!okruhle(l * sS)) out << QStringLiteral("rameno ") + g(l * sS);
    return out;
}

bool faza_presnost_rezu(RozbalStav& st) {
    if (!st.S) return true;
    const std::optional<int> d = _desatiny_kresby(*st.S);
    if (!d) return true;
    // How far a drawn point may lie from its place, in mm: the developed
    // width sums a few of them.
    const double bod = 0.5 * std::pow(10.0, -*d) * st.sS;
    // Two decimals at scale 10 mean 0.05 mm, over the limit of 0.0025; three decimals at scale 1
    // mean 0.0005 and pass. Coarse coordinates alone do not stop the run: some figure of the
    // section must also be off the half-unit steps.
    if (bod <= PRESNOST_NC1 / 4) return true;
    const QStringList zle = _neokruhle_rozmery_rezu(st.pr, st.sS);
    if (zle.isEmpty()) return true;
    return skonci(st, QStringLiteral("ohýbaný plech: rozvinutá šírka ") + base::py::qfmt_f(st.W, 2) +
                          QStringLiteral(" nie je istá na ") + base::py::qfmt_g(PRESNOST_NC1) +
                          QStringLiteral(" mm — súradnice rezu ") + st.S->vid + QStringLiteral(" majú najviac ") +
                          QString::number(*d) + QStringLiteral(" desatinné miesta (v mierke 1:") +
                          base::py::qfmt_g(st.sS) + QStringLiteral(" až ±") +
                          base::py::qfmt_g(base::py::round(bod, 3)) + QStringLiteral(" mm) a ") +
                          zle.join(QStringLiteral(", ")) + QStringLiteral(" nie sú násobky 0.5 mm ani 0.5°, ručne"));
}

namespace {

// The result of a run that a phase ended, or, when it ended without one,
// the check that it did not finish.
Pohlady koniec_behu(RozbalStav& st) {
    if (st.vysledok) return std::move(*st.vysledok);
    st.r.kontrola << KONTROLA_NEDOKONCENE;
    return {};
}

}  // namespace

std::optional<Pohlady> _ohyb_plechu(drawing::diery::Vysledok& r, const Pohlady& vs, std::optional<double> mierka,
                                    int _rot, bool _nova) {
    // The depth is read before this run adds itself: the outermost run sees 0, the sixth sees 5,
    // and a seventh sees 6 and declines.
    if (VnorenieRozbalu::hlbka() >= MAX_VNORENIE_ROZBALU) return std::nullopt;
    // This must stay a named local: a temporary would give its level back at the end of the
    // statement, and the retries below would not be counted.
    const VnorenieRozbalu vnorenie;

    RozbalStav st(r, vs, mierka, _rot, _nova);
    if (!faza_rez(st)) {
        if (!st.vysledok) return std::nullopt;
        return koniec_behu(st);
    }
    // Bends across the length: the section's figures and its drawing's
    // precision held as on any bent plate before the reading that turns
    // length and width (its flat bar's reading holds neither).
    if (_sirka_proti_nazvu(st.W, r.h, r.dlzka) == SirkaRozvinu::NaprieDlzky) {
        if (faza_koty_proti_kresbe(st) && faza_presnost_rezu(st)) faza_ohyby_napriec(st);
        return koniec_behu(st);
    }
    // The section's figures are held against its drawing before any face
    // view is sought (a plate drawn unfolded beside its section is read by
    // a variant that ends the run there); the face view's, once found.
    for (bool (*faza)(RozbalStav&) : {faza_sirka, faza_koty_proti_kresbe, faza_presnost_rezu, faza_pohlad_na_plochu,
                                      faza_koty_proti_kresbe, faza_cele_ramena, faza_konce, faza_hranice_ohybov,
                                      faza_obrys_a_diery, faza_diery_z_hrany, faza_kontrola_dlzky, faza_ka})
        if (!faza(st)) break;
    // Reached both after a phase returned false and after the last one returned true; in either
    // case st.vysledok decides what is returned.
    return koniec_behu(st);
}

}  // namespace tekla::plech_rozbal
