// The unfolder's holes of legs seen edge-on, dimensions and hole marks of
// the unfolded view, then the drawn length against the parts list and the
// holes that only another view or the section shows.

#include "tekla/plech_rozbal/diery.hpp"
#include "tekla/plech_rozbal/diery_detail.hpp"
#include "tekla/plech_rozbal/fazy.hpp"
#include "tekla/plech_rozbal/pohlad.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/diery/posuny.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "tekla/plech_varianty/plech_varianty_detail.hpp"

namespace tekla::plech_rozbal::detail {

namespace {

}  // namespace

// ---------------------------------------------------------------------------
// Hole groups, dimensions and marks of the unfolded view

std::vector<tekla::plech_varianty::PasRamena> _pasy_lezatych_ramien(const profil_rezu::ProfilRezu& pr, double t,
                                                                    double sS) {
    std::vector<tekla::plech_varianty::PasRamena> pasy;
    for (const profil_rezu::RamenoRezu& rm : pr.ramena) {
        const double xa = rm.od.x, ya = rm.od.y, xb = rm.do_.x, yb = rm.do_.y;
        const double dx = std::fabs(xb - xa);
        // Written with negated tests so that a NaN coordinate drops the leg, as does a vertical
        // one, whose dx is 0. A leg 50 units wide may rise by at most 0.02 * 50 + 0.001 = 1.001
        // units.
        if (!(dx > 1e-06) || !(std::fabs(yb - ya) <= 0.02 * dx + 0.001)) continue;
        const double ym = (ya + yb) / 2.0;
        // The thickness is in mm and the section in drawing units, hence the division by sS: t = 8
        // at sS = 10 gives a half band of 0.4 units on each side of the leg's mean height.
        const double pol = t / sS / 2.0;
        pasy.push_back(
            {ym - pol, ym + pol, tekla::plech_konce::RamenoProfilu{{xa, ya}, {xb, yb}, rm.dev[0], rm.dev[1]}});
    }
    return pasy;
}

Bolt _skupina_diery_z_hrany(const tekla::plech_varianty::DieraZHrany& d, double FY0, double W, double sS, bool rastie) {
    const double yw = vyska_rozvinu(d.c, FY0, W, sS, rastie);
    Bolt out;
    if (std::fabs(d.a - d.s) < 0.3) {
        out.kruhy.push_back({d.x, yw, d.a / 2.0 / sS, QStringLiteral("Continuous")});
        return out;
    }
    // A slot is two end arcs of the smaller size, set apart along the larger one. With a = 30, s =
    // 18 and sS = 10, rr is 0.9 and h is 0.6, so the centres sit at d.x - 0.6 and d.x + 0.6 and
    // the slot spans 2 * (0.6 + 0.9) = 3 units, which is 30 mm. When s is the larger size, the
    // offset goes into dy instead.
    const double rr = std::min(d.a, d.s) / 2.0 / sS;
    const double h = std::fabs(d.a - d.s) / 2.0 / sS;
    const double dx = d.a > d.s ? h : 0.0;
    const double dy = d.a > d.s ? 0.0 : h;
    out.obluky = 2;
    out.oblukyg.push_back({d.x - dx, yw - dy, rr});
    out.oblukyg.push_back({d.x + dx, yw + dy, rr});
    return out;
}

QString _poznamka_dier_z_hrany(std::size_t n) {
    return QStringLiteral("ohýbaný plech: ") + QString::number(n) +
           QStringLiteral(" dier v ramene videnom z hrany (poloha pozdĺž z pohľadu, naprieč z rezu)");
}

std::vector<Kota> _koty_rozvinu(const std::vector<Kota>& koty, const DevY& dev_y, const YSyn& y_syn,
                                bool sikmy_rez) {
    std::vector<Kota> out;
    for (const Kota& k : koty) {
        if (k.vodorovna) {
            if (!sikmy_rez) out.push_back(k);
            continue;
        }
        // A foot off the whole legs has no height the unfolded view could take over, so one such
        // foot drops the whole dimension.
        if (!dev_y(k.a.y).second || !dev_y(k.b.y).second) continue;
        double ya = y_syn(k.a.y), yb = y_syn(k.b.y);
        // The order has to be settled after the mapping, because y_syn need not keep the order of
        // the drawn heights.
        if (base::py::nan_last_less(yb, ya)) std::swap(ya, yb);
        // The copy carries the stated value over unchanged; only the feet are moved.
        Kota n = k;
        n.a = {k.a.x, ya};
        n.b = {k.b.x, yb};
        n.vodorovna = false;
        out.push_back(std::move(n));
    }
    return out;
}

std::vector<ZnackaDieryGeo> _znacky_geo_rozvinu(const std::vector<ZnackaDieryGeo>& znacky, const YSyn& y_syn) {
    std::vector<ZnackaDieryGeo> out;
    out.reserve(znacky.size());
    for (const ZnackaDieryGeo& z : znacky) out.push_back({z.text, z.x, y_syn(z.y)});
    return out;
}

QStringList _znacky_dier_vsetky(const TPohlad& F, const Pohlady& vs) {
    QStringList out;
    std::unordered_set<QString> videne;
    // The set decides whether a text is new and the list keeps the order of first appearance, so
    // the texts of F stay in front, and F turning up again among vs adds nothing.
    auto pridaj = [&](const QStringList& texty) {
        for (const QString& t : texty)
            if (videne.insert(t).second) out << t;
    };
    pridaj(F.znacky_dier);
    for (const TPohladPtr& v : vs)
        if (v) pridaj(v->znacky_dier);
    return out;
}

// ---------------------------------------------------------------------------
// Length and leftover holes

double _lavy_kraj(const std::vector<Ciara>& segs) {
    // front() needs at least one line; _dlzka_kresby returns 0 for an empty list before it gets
    // here. A line may be drawn in either direction, so both its ends are compared.
    double x = std::min(segs.front().x1, segs.front().x2);
    for (const Ciara& c : segs) x = std::min({x, c.x1, c.x2});
    return x;
}

double _pravy_kraj(const std::vector<Ciara>& segs) {
    double x = std::max(segs.front().x1, segs.front().x2);
    for (const Ciara& c : segs) x = std::max({x, c.x1, c.x2});
    return x;
}

double _dlzka_kresby(const std::vector<Ciara>& plW, double sS) {
    if (plW.empty()) return 0.0;
    return (_pravy_kraj(plW) - _lavy_kraj(plW)) * sS;
}

std::optional<QString> _kontrola_dlzky(Vysledok& r, const std::vector<Kota>& koty_F, const std::vector<Ciara>& plW,
                                       double sS, bool sikmy_rez,
                                       const std::vector<tekla::plech_konce::BodRozvinu>& sikmy) {
    const double dl_w = _dlzka_kresby(plW, sS);
    // The list states the drawn length rounded: within the list figure's
    // rounding and the drawing's precision the two agree (the one tolerance
    // every stated figure is held to). A NaN difference is a difference: it
    // must not pass unchecked.
    if (plW.empty() || !drawing::diery::kota_mimo_kresby(r.dlzka, dl_w, sS)) return std::nullopt;
    // Collects the dimensions that confirm the drawn length. Both tests are needed: the feet must
    // span the whole view, and the printed figure must name that length. For dl_w = 500, feet
    // 500.4 mm apart with the figure 500 count, while the same feet with the figure 510 do not.
    std::vector<double> cez;
    for (const Kota& k : koty_F) {
        if (!k.vodorovna) continue;
        if (!(std::fabs(std::fabs(k.b.x - k.a.x) * sS - dl_w) <= 0.600001)) continue;
        if (!(std::fabs(k.hodnota - dl_w) <= 0.6)) continue;
        cez.push_back(k.hodnota);
    }
    // The reach of the slanted ends in mm. The outline points are split at the middle of their x
    // range and the x extent of each half is added up: points at 0, 3, 97 and 100 with sS = 10
    // split at 50 and give (3 + 3) * 10 = 60.
    double presah = 0.0;
    if (sikmy_rez && !sikmy.empty()) {
        double lo = sikmy.front().x, hi = sikmy.front().x;
        for (const tekla::plech_konce::BodRozvinu& b : sikmy) {
            lo = std::min(lo, b.x);
            hi = std::max(hi, b.x);
        }
        const double x_st = (hi + lo) / 2.0;
        for (const bool spodna : {true, false}) {
            std::optional<double> mn, mx;
            for (const tekla::plech_konce::BodRozvinu& b : sikmy) {
                if ((b.x < x_st) != spodna) continue;
                mn = mn ? std::min(*mn, b.x) : b.x;
                mx = mx ? std::max(*mx, b.x) : b.x;
            }
            // A half can be empty: when all points share one x, none lies below the middle, and mn
            // stays unset.
            if (mn) presah += (*mx - *mn) * sS;
        }
    }
    const double kratsia = r.dlzka - dl_w;
    QString varovanie;
    // Example: a listed length of 1000, a drawn one of 950 and a reach of 60 give a shortfall of
    // 50, within min(100, 61), so a warning is enough. A shortfall of 80 exceeds 61 and blocks,
    // and so does a drawing longer than the list, whose shortfall is negative.
    if (cez.empty() && sikmy_rez && kratsia > 0.0 && kratsia <= std::min(0.1 * r.dlzka, presah + 1.0)) {
        varovanie = QStringLiteral("ohýbaný plech: dĺžka z kresby ") + base::py::qfmt_f(dl_w, 2) +
                    QStringLiteral(" (šikmé konce, bez kóty cez celý pohľad) ≠ kusovník ") + base::py::qfmt_g(r.dlzka) +
                    QStringLiteral(" — NC1 podľa kresby, overiť");
    } else if (cez.empty()) {
        return QStringLiteral("ohýbaný plech: nakreslená dĺžka ") + base::py::qfmt_f(dl_w, 1) + QStringLiteral(" ≠ kusovník ") +
               base::py::qfmt_g(r.dlzka) + QStringLiteral(" — ručne");
    } else {
        // A length the drawing and its dimension state that the parts list
        // states otherwise is a contradiction of the drawing, as for straight
        // parts: manual work naming both, not a warning. The unfolding goes
        // on with the drawn length, so the fix sees it.
        r.kontrola << QStringLiteral("ohýbaný plech: dĺžka z kresby ") + base::py::qfmt_f(dl_w, 2) + QStringLiteral(" (kóta ") +
                          base::py::qfmt_g(cez.front()) + QStringLiteral(") nesedí s kusovníkom ") + base::py::qfmt_g(r.dlzka) +
                          QStringLiteral(" — výkres si protirečí (detail z iného stavu dielu?), ručne");
        // Returning none keeps the phase running although a check was written. That entry still
        // counts in faza_ohyby_napriec, which accepts the run with length and width exchanged only
        // if r.kontrola has not grown.
        r.dlzka = base::py::round(dl_w, 2);
        return std::nullopt;
    }
    r.varovania << varovanie;
    r.dlzka = base::py::round(dl_w, 2);
    return std::nullopt;
}

bool _pohlad_ma_diery(const std::vector<Bolt>& bolty) {
    return std::any_of(bolty.begin(), bolty.end(), [](const Bolt& b) {
        return !b.kruhy.empty() || !b.ciary.empty() || !b.oblukyg.empty();
    });
}

std::optional<QString> _diery_inych_pohladov(const Pohlady& vs, std::size_t i_s, std::size_t iF, const TPohlad& S,
                                             double Sx0, double Sx1) {
    for (std::size_t j = 0; j < vs.size(); ++j) {
        if (j == i_s || j == iF || !vs[j]) continue;
        const TPohlad& tv = *vs[j];
        if (!_pohlad_ma_diery(tv.bolty)) continue;
        // A repeated drawing of the section is skipped because its holes are judged on the section
        // itself by _zvysne_diery_rezu. The widths are compared in drawing units, so a repeat at
        // another scale does not match and blocks, as does a view without solid extents.
        const auto pl_t = kraje_plnych(tv);
        if (pl_t && tv.bolty.size() == S.bolty.size() && std::fabs((pl_t->x1 - pl_t->x0) - (Sx1 - Sx0)) < 0.05)
            continue;
        return QStringLiteral("ohýbaný plech: pohľad ") + tv.vid + QStringLiteral(" má diery (iné rameno) — ručne");
    }
    return std::nullopt;
}

bool _konce_v_hrubke(const Usecka& c, double xm, double t, double sS) {
    // The reach is the whole thickness to each side of xm, not half of it, so a hole line may
    // stick out of the plate a little. With t = 8, sS = 10 and xm = 20, both ends must lie within
    // 19.15 to 20.85.
    const double dosah = t / sS + 0.05;
    return std::fabs(c.x1 - xm) <= dosah && std::fabs(c.x2 - xm) <= dosah;
}

bool _ciara_v_celom_ramene(const Usecka& c, const std::vector<tekla::plech_konce::CeleRameno>& cele_x, double t,
                           double sS) {
    for (const tekla::plech_konce::CeleRameno& k : cele_x) {
        if (!(k.lo - 0.05 <= std::min(c.y1, c.y2))) continue;
        if (!(std::max(c.y1, c.y2) <= k.hi + 0.05)) continue;
        if (_konce_v_hrubke(c, k.ux, t, sS)) return true;
        // A level line longer than that reach still belongs to the leg when it crosses the centre
        // line, however far it runs on either side.
        if (std::fabs(c.y1 - c.y2) < 0.001 && std::min(c.x1, c.x2) <= k.ux && k.ux <= std::max(c.x1, c.x2))
            return true;
    }
    return false;
}

std::optional<QString> _zvysne_diery_rezu(const TPohlad& S, const std::vector<std::size_t>& pouz_S,
                                          const std::vector<tekla::plech_konce::CeleRameno>& cele_x, double t,
                                          double sS) {
    for (std::size_t k_b = 0; k_b < S.bolty.size(); ++k_b) {
        // pouz_S holds indices into S.bolty, so the groups must keep their order between the two
        // phases. With no leg seen edge-on the list is empty and every group is examined.
        if (std::find(pouz_S.begin(), pouz_S.end(), k_b) != pouz_S.end()) continue;
        const Bolt& bb = S.bolty[k_b];
        for (const Usecka& c : bb.ciary)
            if (!_ciara_v_celom_ramene(c, cele_x, t, sS)) return DIERA_Z_HRANY_V_REZE;
        // Reached only when all lines of the group lie in whole legs; a circle or an arc in the
        // same group blocks even then.
        if (!bb.kruhy.empty() || !bb.oblukyg.empty()) return DIERA_V_REZE;
    }
    return std::nullopt;
}

}  // namespace tekla::plech_rozbal::detail

namespace tekla::plech_rozbal {

using namespace detail;

bool faza_diery_z_hrany(RozbalStav& st) {
    const TPohlad& F = *st.F;
    // Cleared before the branch, because faza_kontrola_dlzky reads it even when there is no leg
    // seen edge-on.
    st.pouz_S.clear();
    if (!st.z_hrany.empty()) {
        const tekla::plech_varianty::DieryZHrany dz = tekla::plech_varianty::_diery_z_hrany(
            F, *st.S, st.z_hrany, _pasy_lezatych_ramien(st.pr, st.t, st.sS), st.sS);
        if (dz.chyba) return skonci(st, QStringLiteral("ohýbaný plech: ") + *dz.chyba + QStringLiteral(" — ručne"));
        // The new groups join those already in st.bolty, so this has to precede the copy into
        // w.bolty below, or the unfolded view would lack them.
        for (const tekla::plech_varianty::DieraZHrany& d : dz.out)
            st.bolty.push_back(_skupina_diery_z_hrany(d, st.FY0, st.W_, st.sS, st.rastie));
        st.r.info << _poznamka_dier_z_hrany(dz.out.size());
        st.pouz_S = dz.pouz;
    }
    const DevY dev = [&st](double y) { return dev_y(st, y); };
    const YSyn syn = [&st](double y) { return y_syn(st, y); };
    TPohlad& w = *st.w;
    w.bolty = st.bolty;
    w.koty = _koty_rozvinu(F.koty, dev, syn, st.sikmy_rez);
    w.mierka_pevna = st.sS;
    w.znacky_dier_geo = _znacky_geo_rozvinu(F.znacky_dier_geo, syn);
    w.znacky_dier_bez_odkazu = _znacky_geo_rozvinu(F.znacky_dier_bez_odkazu, syn);
    w.znacky_dier = _znacky_dier_vsetky(F, st.vs);
    // The solid lines gathered here are what faza_kontrola_dlzky measures, so this phase must run
    // first; an empty list there means that the length goes unchecked.
    st.plW.clear();
    for (const Ciara& c : w.segs)
        if (tekla::zahlbenia::_plna(c.lt)) st.plW.push_back(c);
    return true;
}

bool faza_kontrola_dlzky(RozbalStav& st) {
    // The first text returned ends the run, so at most one of the three is reported. The length
    // comes first and may already have replaced r.dlzka when a later check stops the run.
    if (auto k = _kontrola_dlzky(st.r, st.F->koty, st.plW, st.sS, st.sikmy_rez, st.sikmy)) return skonci(st, *k);
    if (auto k = _diery_inych_pohladov(st.vs, st.i_s, st.iF, *st.S, st.Sx0, st.Sx1_)) return skonci(st, *k);
    if (auto k = _zvysne_diery_rezu(*st.S, st.pouz_S, st.cele_x, st.t, st.sS)) return skonci(st, *k);
    return true;
}

}  // namespace tekla::plech_rozbal
