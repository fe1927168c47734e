// The unfolder's last phase: the direction of every bend read from one
// reference bend, the KA bend rows of the unfolded plate and the check of
// the unfolded view's circles against the diameters of the hole marks.

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

#include "base/py/pynum.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "tekla/plech_rozbal/diery.hpp"
#include "tekla/plech_rozbal/diery_detail.hpp"
#include "tekla/plech_rozbal/fazy.hpp"
#include "tekla/plech_rozbal/ramena.hpp"
#include "tekla/plech_rozbal/ramena_detail.hpp"
#include "tekla/plech_varianty/plech_varianty_detail.hpp"
#include "tekla/symboly_dier/symboly_dier.hpp"

namespace tekla::plech_rozbal::detail {

namespace {

bool mimo_zvislej(const profil_rezu::RamenoRezu& rm) {
    return std::fabs(rm.do_.x - rm.od.x) > 0.02 * std::fabs(rm.do_.y - rm.od.y) + 0.001;
}

double r2(double x) { return base::py::round(x, 2); }

// Ascending (NaN last), each value once.
void zorad_bez_opakovania(std::vector<double>& v) {
    std::stable_sort(v.begin(), v.end(), [](double a, double b) { return base::py::nan_last_less(a, b); });
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

}  // namespace

std::vector<std::optional<int>> _smery_ohybov(const std::vector<profil_rezu::RamenoRezu>& ram, bool rez_vlavo) {
    std::vector<std::optional<int>> smery;
    if (ram.empty()) return smery;
    for (std::size_t k = 0; k + 1 < ram.size(); ++k) {
        std::vector<double> kand;
        const profil_rezu::RamenoRezu& pred = ram.at(k);
        const profil_rezu::RamenoRezu& za = ram.at(k + 1);
        if (mimo_zvislej(pred)) kand.push_back(pred.od.x - pred.do_.x);
        if (mimo_zvislej(za)) kand.push_back(za.do_.x - za.od.x);
        if (kand.size() != 1) {
            smery.emplace_back();
            continue;
        }
        smery.emplace_back((kand.front() > 0.0) == rez_vlavo ? -1 : 1);
    }
    return smery;
}

double _kluc_blizkeho_ramena(std::size_t k, const std::vector<profil_rezu::RamenoRezu>& ram, bool rez_vlavo) {
    const profil_rezu::RamenoRezu& rm = ram.at(k);
    return (rm.od.x + rm.do_.x) * (rez_vlavo ? 1.0 : -1.0);
}

std::optional<std::size_t> _blizke_cele_rameno(const std::vector<profil_rezu::RamenoRezu>& ram, bool rez_vlavo) {
    std::optional<std::size_t> k_bl;
    double najmensi = 0.0;
    for (std::size_t k = 0; k < ram.size(); ++k) {
        if (!_zvisle_rameno(ram[k])) continue;
        const double kluc = _kluc_blizkeho_ramena(k, ram, rez_vlavo);
        if (k_bl && !base::py::nan_last_less(kluc, najmensi)) continue;
        k_bl = k;
        najmensi = kluc;
    }
    return k_bl;
}

std::optional<std::size_t> _prvy_urceny_smer(const std::vector<long long>& kandidati,
                                             const std::vector<std::optional<int>>& smery) {
    for (const long long k : kandidati) {
        if (k < 0 || k >= static_cast<long long>(smery.size())) continue;
        if (smery[static_cast<std::size_t>(k)]) return static_cast<std::size_t>(k);
    }
    return std::nullopt;
}

std::optional<std::size_t> _referencny_ohyb(const std::vector<profil_rezu::RamenoRezu>& ram,
                                            const std::vector<std::optional<int>>& smery, bool rez_vlavo) {
    std::vector<long long> kandidati;
    if (const auto k_bl = _blizke_cele_rameno(ram, rez_vlavo)) {
        kandidati.push_back(static_cast<long long>(*k_bl) - 1);
        kandidati.push_back(static_cast<long long>(*k_bl));
    }
    for (std::size_t k = 0; k < smery.size(); ++k) kandidati.push_back(static_cast<long long>(k));
    return _prvy_urceny_smer(kandidati, smery);
}

std::vector<drawing::diery::OhybPlechu> _zaznamy_ka(const profil_rezu::ProfilRezu& pr,
                                                    const std::vector<std::optional<int>>& smery, std::size_t ref,
                                                    const VstupKA& v, QStringList& varovania) {
    std::vector<drawing::diery::OhybPlechu> ka;
    const int smer_ref = smery.at(ref).value();
    const int znam_ref = pr.ohyby.at(ref).znam;
    auto y_ramena = [&](double y) { return v.rastie ? y : v.W - y; };
    for (std::size_t k = 0; k < pr.ohyby.size(); ++k) {
        const profil_rezu::OhybRezu& o = pr.ohyby[k];
        const bool dozadu = smer_ref * o.znam * znam_ref < 0;
        const double uhol = r2(dozadu ? -o.uhol : o.uhol);
        const double y_ka = pr.poloha.at(k) * v.sS;
        const double R = o.r_in * v.sS;
        if (o.dlhe_tetivy && o.uhol >= 175.0 && o.uhol <= 181.0 && R >= 200.0 && !o.ostry) {
            const double pol = (R + v.t / 2.0) * base::py::radians(o.uhol) / 4.0;
            varovania << OBLUK_180_AKO_2X90;
            for (const double y : {y_ka - pol, y_ka + pol}) {
                const double yy = r2(y_ramena(y));
                ka.push_back({0.0, yy, v.dlzka, yy, r2(uhol / 2.0), r2(R)});
            }
            continue;
        }
        const double yy = r2(y_ramena(y_ka));
        ka.push_back({0.0, yy, v.dlzka, yy, uhol, r2(R)});
    }
    return ka;
}

std::vector<double> _priemery_zo_znaciek(const QStringList& znacky) {
    std::vector<double> out;
    for (const QString& text : znacky)
        for (const tekla::symboly_dier::FiguraDiery& f : tekla::symboly_dier::figury_dier(text))
            if (f.priemer) out.push_back(*f.priemer);
    zorad_bez_opakovania(out);
    return out;
}

double _zaokruhleny_priemer(double rr, double sS) { return base::py::round_half_even(2.0 * rr * sS * 2.0) / 2.0; }

bool _priemer_v_znackach(double rr, double sS, const std::vector<double>& znacky_d) {
    const double d = _zaokruhleny_priemer(rr, sS);
    return std::any_of(znacky_d.begin(), znacky_d.end(), [&](double q) { return std::fabs(d - q) < 0.6; });
}

QStringList _texty_priemerov(const std::vector<double>& cisla) {
    QStringList out;
    for (const double x : cisla) out << base::py::qfmt_g(x);
    return out;
}

std::optional<QString> _kontrola_znaciek(const std::vector<Bolt>& bolty, const QStringList& znacky, double sS) {
    // A mark's figure that cannot be read ("D18O") names no diameter.
    for (const QString& text : znacky)
        for (const tekla::symboly_dier::FiguraDiery& f : tekla::symboly_dier::figury_dier(text))
            if (!f.chyba.isEmpty())
                return QStringLiteral("ohýbaný plech: značka dier „") + text + QStringLiteral("“: ") + f.chyba +
                       QStringLiteral(" — ručne");
    const std::vector<double> znacky_d = _priemery_zo_znaciek(znacky);
    if (znacky_d.empty()) return std::nullopt;
    std::vector<double> zle_d;
    for (const Bolt& bb : bolty)
        for (const Kruh& k : bb.kruhy)
            if (!_priemer_v_znackach(k.r, sS, znacky_d)) zle_d.push_back(_zaokruhleny_priemer(k.r, sS));
    if (zle_d.empty()) return std::nullopt;
    zorad_bez_opakovania(zle_d);
    return QStringLiteral("ohýbaný plech: kružnica Ø") + _texty_priemerov(zle_d).join(QStringLiteral(", Ø")) +
           QStringLiteral(" nie je v značkách dier (") + _texty_priemerov(znacky_d).join(QStringLiteral(", ")) +
           QStringLiteral(") — ručne");
}

}  // namespace tekla::plech_rozbal::detail

namespace tekla::plech_rozbal {

using namespace detail;

namespace {

// The bands of the face view's heights that show a whole leg alone, each
// with its heights in the unfolded view: the leg's heights less those that
// any other piece of the section covers (another leg seen slanting or
// edge-on, a bend), in front of the leg or behind it. The section shares
// its heights with the face view; its lines across the view's depth
// (vertical in the section) are the faces of legs the view sees square on.
std::vector<RozvinKresby::Pas> pasy_celych_ramien(const RozbalStav& st) {
    std::vector<std::pair<double, double>> kryte;
    for (const Ciara& c : tekla::plech_varianty::_plne_s_oblukmi(*st.S, st.t / st.sS)) {
        if (std::fabs(c.x2 - c.x1) <= 1e-6) continue;
        kryte.push_back(std::minmax(c.y1, c.y2));
    }
    std::sort(kryte.begin(), kryte.end());
    std::vector<RozvinKresby::Pas> out;
    for (const tekla::plech_konce::CeleRameno& c : st.cele) {
        const double lo = std::min(c.ya, c.yb), hi = std::max(c.ya, c.yb);
        const auto pas = [&](double a, double b) {
            if (b - a <= 1e-6) return;
            const auto w = [&](double y) {
                const double d = c.yb == c.ya ? c.da : c.da + (y - c.ya) / (c.yb - c.ya) * (c.db - c.da);
                return vyska_rozvinu(d, st.FY0, st.W_, st.sS, st.rastie);
            };
            out.push_back({a, b, w(a), w(b)});
        };
        double od = lo;
        for (const auto& [a, b] : kryte) {
            if (b <= od || a >= hi) continue;
            pas(od, std::min(a, hi));
            od = std::max(od, b);
            if (od >= hi) break;
        }
        pas(od, hi);
    }
    return out;
}

}  // namespace

bool faza_ka(RozbalStav& st) {
    const auto smery = _smery_ohybov(st.pr.ramena, st.rez_vlavo);
    const auto ref = _referencny_ohyb(st.pr.ramena, smery, st.rez_vlavo);
    if (!ref) return skonci(st, SMER_OHYBU_NEURCENY);
    const auto ka = _zaznamy_ka(st.pr, smery, *ref, {st.sS, st.t, st.W, st.rastie, st.r.dlzka}, st.r.varovania);
    if (st._nova) {
        if (auto k = _kontrola_znaciek(st.w->bolty, st.w->znacky_dier, st.sS)) return skonci(st, *k);
    }
    st.r.h = base::py::round(st.W, 2);
    st.r.ka.assign(ka.begin(), ka.end());
    if (st.S && !st.r.pohlady_citane.contains(st.S->vid)) st.r.pohlady_citane.append(st.S->vid);
    // The face view as drawn, for the check of the written part: its whole
    // legs show the developed plate at true size. Where whole legs overlap
    // in it, one drawn height stands for several developed ones, and the
    // drawing shows none of them alone.
    if (!st.prekryv && !st.cele.empty() && st.S) {
        RozvinKresby rk;
        rk.kresba = st.F;
        rk.pasy = pasy_celych_ramien(st);
        if (!rk.pasy.empty()) st.w->rozvin = std::move(rk);
    }
    return koniec(st, Pohlady{st.w});
}

}  // namespace tekla::plech_rozbal
