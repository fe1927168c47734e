// The unfolder's whole legs and observer side, then its overlapping legs
// and plate ends.

#include "tekla/plech_rozbal/ramena.hpp"
#include "tekla/plech_rozbal/ramena_detail.hpp"

#include <algorithm>
#include <cmath>

#include <QRegularExpression>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "tekla/plech_rozbal/fazy.hpp"
#include "tekla/plech_rozbal/obrys.hpp"
#include "tekla/plech_rozbal/obrys_detail.hpp"
#include "tekla/plech_rozbal/pohlad.hpp"
#include "tekla/symboly_dier/symboly_dier.hpp"
#include "tekla/symboly_dier/symboly_dier_detail.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "tekla/plech_konce/plech_konce_detail.hpp"
#include "tekla/plech_varianty/plech_varianty_detail.hpp"

namespace tekla::plech_rozbal {

namespace {

// The x of the outline points whose developed coordinate lies within 0.05
// of the range d0..d1 (drawn units, either order).
std::vector<double> x_v_rozsahu(const std::vector<tekla::plech_konce::BodRozvinu>& obrys, double d0, double d1) {
    const double lo = std::min(d0, d1), hi = std::max(d0, d1);
    std::vector<double> xs;
    for (const tekla::plech_konce::BodRozvinu& b : obrys)
        if (lo - 0.05 <= b.d && b.d <= hi + 0.05) xs.push_back(b.x);
    return xs;
}

// The side of the observer held against the face view's lines. A leg the
// face view sees edge-on (a line across the section's depth, beside every
// whole leg) shows its faces there as lines at their heights: drawn solid
// where the leg stands in front of the whole legs, toward the observer, and
// hidden where it stands behind them. The section's place beside the face
// view tells the side in first angle; in third angle it is the other one.
// Every such line against the side read: the side stands; every one for the
// other side: the sheet is drawn in third angle, the side turned; lines for
// both sides, or against the side the holes gave (`z_miesta` false): the
// views contradict each other, the record names both.
bool strana_z_hran(RozbalStav& st, bool z_miesta) {
    if (!st.S || !st.F || st.cele_x.empty()) return true;
    const double t_k = st.t / st.sS;
    if (!(t_k > 0)) return true;
    const double tol = std::min(0.1, 0.3 * t_k);
    double ux0 = st.cele_x.front().ux, ux1 = ux0;
    for (const tekla::plech_konce::CeleRameno& c : st.cele_x) ux0 = std::min(ux0, c.ux), ux1 = std::max(ux1, c.ux);
    int pre = 0, proti = 0;
    QStringList vysky;
    for (const Ciara& c : st.S->segs) {
        if (!tekla::zahlbenia::_plna(c.lt) || std::fabs(c.y2 - c.y1) > 1e-6 || std::fabs(c.x2 - c.x1) < t_k) continue;
        const double y = (c.y1 + c.y2) / 2.0, xa = std::min(c.x1, c.x2), xb = std::max(c.x1, c.x2);
        if (y <= st.FY0 + tol || y >= st.FY1 - tol) continue;
        const bool vlavo = xb<ux0 - t_k / 2.0 - 1e-6, vpravo = xa> ux1 + t_k / 2.0 + 1e-6;
        if (vlavo == vpravo) continue;
        bool plna = false, skryta = false;
        for (const Ciara& g : st.F->segs) {
            if (std::fabs(g.y1 - y) > tol || std::fabs(g.y2 - y) > tol) continue;
            if (std::fabs(g.x2 - g.x1) < 0.5 * (st.Fx1 - st.Fx0)) continue;
            (tekla::zahlbenia::_plna(g.lt) ? plna : skryta) = true;
        }
        if (plna == skryta) continue;
        const bool vpredu = vlavo == st.rez_vlavo;
        ++(plna == vpredu ? pre : proti);
        vysky << QStringLiteral("vo výške ") + base::py::qfmt_g(base::py::round(y * st.sS, 1)) +
                     (plna ? QStringLiteral(" plná") : QStringLiteral(" skrytá"));
    }
    if (proti == 0) return true;
    const QString pohlady = QStringLiteral("pohľad ") + st.S->vid + QStringLiteral(" (rez) a pohľad ") + st.F->vid;
    if (pre > 0 || !z_miesta)
        return skonci(st, QStringLiteral("ohýbaný plech: ") + pohlady +
                              QStringLiteral(" si odporujú v strane, na ktorú je plech ohnutý (hrany ramien ") +
                              vysky.join(QStringLiteral(", ")) + QStringLiteral(" v pohľade ") + st.F->vid +
                              QStringLiteral(") — ručne"));
    st.rez_vlavo = !st.rez_vlavo;
    st.r.info << QStringLiteral("ohýbaný plech: premietanie americké (tretí uhol) — rez (pohľad ") + st.S->vid +
                     QStringLiteral(") stojí pri pohľade ") + st.F->vid +
                     QStringLiteral(" na strane, z ktorej ho kreslí tretí uhol: hrana ramena ") +
                     vysky.join(QStringLiteral(", ")) + QStringLiteral(" v pohľade ") + st.F->vid;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Rules

bool _zvisle_rameno(const profil_rezu::RamenoRezu& rm) {
    const double dy = std::fabs(rm.do_.y - rm.od.y);
    return dy > 1e-06 && std::fabs(rm.do_.x - rm.od.x) <= 0.02 * dy + 0.001;
}

std::vector<tekla::plech_konce::CeleRameno> _cele_ramena(const profil_rezu::ProfilRezu& pr, double sS) {
    std::vector<tekla::plech_konce::CeleRameno> out;
    for (const profil_rezu::RamenoRezu& rm : pr.ramena) {
        if (!_zvisle_rameno(rm)) continue;
        const double xa = rm.od.x, ya = rm.od.y, xb = rm.do_.x, yb = rm.do_.y;
        out.push_back({std::min(ya, yb), std::max(ya, yb), ya, yb, rm.dev[0] * sS, rm.dev[1] * sS, (xa + xb) / 2.0});
    }
    return out;
}

void _zorad_cele(std::vector<tekla::plech_konce::CeleRameno>& cele) {
    std::stable_sort(cele.begin(), cele.end(),
                     [](const tekla::plech_konce::CeleRameno& p, const tekla::plech_konce::CeleRameno& q) {
                         const double a[] = {p.lo, p.hi, p.ya, p.yb, p.da, p.db};
                         const double b[] = {q.lo, q.hi, q.ya, q.yb, q.da, q.db};
                         for (int i = 0; i < 6; ++i) {
                             if (base::py::nan_last_less(a[i], b[i])) return true;
                             if (base::py::nan_last_less(b[i], a[i])) return false;
                         }
                         return false;
                     });
}

const tekla::plech_konce::CeleRameno& _najblizsie_rameno(const std::vector<tekla::plech_konce::CeleRameno>& cele_x,
                                                         bool zlava) {
    const auto kluc = [zlava](const tekla::plech_konce::CeleRameno& q) { return zlava ? q.ux : -q.ux; };
    const tekla::plech_konce::CeleRameno* naj = &cele_x.at(0);
    for (const tekla::plech_konce::CeleRameno& q : cele_x)
        if (kluc(q) < kluc(*naj)) naj = &q;
    return *naj;
}

double _blizko_u(const tekla::plech_konce::CeleRameno& q, bool zlava, double t_k) {
    return q.ux - (zlava ? 1.0 : -1.0) * t_k / 2.0;
}

std::vector<Kruh> _diery_skupiny(const Bolt& bb) {
    std::vector<Kruh> diery = bb.kruhy;
    for (const tekla::symboly_dier::KruhZnacky& k : tekla::symboly_dier::_krize(bb.ciary))
        if (!_kriz_na_kruhu(k, bb.kruhy)) diery.push_back({k.cx, k.cy, k.r, LT_SKRYTA});
    return diery;
}

bool _prekryv_ramien(const std::vector<tekla::plech_konce::CeleRameno>& cele) {
    for (std::size_t i = 0; i + 1 < cele.size(); ++i)
        if (cele[i].hi > cele[i + 1].lo + 0.02) return true;
    return false;
}

bool _rovny_obrys(const std::vector<Ciara>& segs, double Fx0, double Fx1) {
    for (const Ciara& g : segs) {
        if (_os(g.lt)) continue;
        if (std::fabs(g.y1 - g.y2) < 1e-06) continue;
        if (std::fabs(g.x1 - g.x2) < 1e-06 && std::min(std::fabs(g.x1 - Fx0), std::fabs(g.x1 - Fx1)) < 0.02) continue;
        return false;
    }
    return true;
}

bool _v_celom_ramene(double y, const std::vector<tekla::plech_konce::CeleRameno>& cele) {
    return std::any_of(cele.begin(), cele.end(),
                       [y](const tekla::plech_konce::CeleRameno& c) { return c.lo - 0.02 <= y && y <= c.hi + 0.02; });
}

bool _sikma_mimo_ramien(const std::vector<Ciara>& segs, const std::vector<tekla::plech_konce::CeleRameno>& cele) {
    return std::any_of(segs.begin(), segs.end(), [&](const Ciara& g) {
        return tekla::zahlbenia::_plna(g.lt) && std::fabs(g.x1 - g.x2) > 0.001 && std::fabs(g.y1 - g.y2) > 0.001 &&
               (!_v_celom_ramene(g.y1, cele) || !_v_celom_ramene(g.y2, cele));
    });
}

bool _vzorovany_plech(const QString& akost) {
    static const QRegularExpression vzor(QStringLiteral("TEARDROP|SLZ|RIFF|CHECKER"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::UseUnicodePropertiesOption);
    return vzor.match(akost).hasMatch();
}

bool _strana_z_dier(const TPohlad& F, const TPohlad& S, const tekla::plech_konce::ProfilKoncov& pr,
                    const std::vector<tekla::plech_konce::CeleRameno>& cele_x, double Fx0_, double Fx1_, double t_k,
                    double sS, bool zlava) {
    if (cele_x.size() < 2) return false;
    const tekla::plech_konce::CeleRameno& bl_r = _najblizsie_rameno(cele_x, zlava);
    const auto sik_ = tekla::plech_konce::_konce_rovinami(F, pr, cele_x, Fx0_, Fx1_, t_k, _blizko_u(bl_r, zlava, t_k));
    if (!sik_) return false;
    // The outline on the nearest leg: what hides the holes behind it.
    const std::vector<double> xs_bl = x_v_rozsahu(*sik_, bl_r.da / sS, bl_r.db / sS);
    const auto [bl_min, bl_max] = std::minmax_element(xs_bl.begin(), xs_bl.end());

    bool ok_ = true;
    int overene = 0;
    for (std::size_t bb = 0; bb < F.bolty.size(); ++bb) {
        const std::vector<Kruh> diery = _diery_skupiny(F.bolty[bb]);
        if (diery.empty()) continue;
        const auto ram_ = tekla::plech_varianty::_rameno_skupiny(F, S, bb, cele_x, t_k);
        if (!ram_) continue;
        const tekla::plech_konce::CeleRameno& rm = cele_x.at(ram_->rm);
        const bool blizke_ = std::fabs(rm.ux - bl_r.ux) < 1e-06;
        const std::vector<double> xs_r = x_v_rozsahu(*sik_, rm.da / sS, rm.db / sS);
        const auto [r_min, r_max] = std::minmax_element(xs_r.begin(), xs_r.end());
        for (const Kruh& d : diery) {
            // Covered: a nearer leg stands in front of the hole; undecided
            // when the outline shows nothing of the nearest leg.
            std::optional<bool> kryta;
            if (blizke_)
                kryta = false;
            else if (!xs_bl.empty())
                kryta = *bl_min - 0.05 <= d.cx && d.cx <= *bl_max + 0.05;
            ++overene;
            const bool plna = tekla::zahlbenia::_plna(d.lt);
            if ((kryta && plna && *kryta) || (kryta && !plna && !*kryta) || xs_r.empty() ||
                !(*r_min <= d.cx && d.cx <= *r_max))
                ok_ = false;
        }
    }
    return ok_ && overene > 0;
}

// ---------------------------------------------------------------------------
// Phases

bool faza_cele_ramena(RozbalStav& st) {
    const TPohlad& F = *st.F;
    st.plF.clear();
    for (const Ciara& g : F.segs)
        if (tekla::zahlbenia::_plna(g.lt)) st.plF.push_back(g);
    // (A face view comes with a solid line; one without shows no leg whole.)
    const std::optional<KrajePlnych> k = kraje_plnych(F);
    if (!k) return skonci(st, ZIADNE_CELE_RAMENO);
    st.Fx0 = k->x0;
    st.Fx1 = k->x1;
    st.FY0 = k->y0;
    st.FY1 = k->y1;

    st.cele_x = _cele_ramena(st.pr, st.sS);
    st.cele = st.cele_x;
    if (st.cele.empty()) return skonci(st, ZIADNE_CELE_RAMENO);

    st.rez_vlavo = st.Sx0 < st.Fx0;
    if (!st.rez_mimo) return strana_z_hran(st, true);

    // The section was aligned by height only: each side is tried on the
    // holes, and only a side they alone bear out is taken.
    const double Fx0_ = k->x0, Fx1_ = k->x1, t_k = st.t / st.sS;
    const tekla::plech_konce::ProfilKoncov prk = profil_koncov(st.pr);
    std::vector<bool> strany;
    for (const bool zlava : {true, false})
        if (_strana_z_dier(F, *st.S, prk, st.cele_x, Fx0_, Fx1_, t_k, st.sS, zlava)) strany.push_back(zlava);
    // With one whole leg the holes cannot tell; a section wholly beside the
    // face view then does.
    if (strany.size() != 1 && st.cele_x.size() == 1 && (st.Sx1_ < Fx0_ || st.Sx0 > Fx1_))
        strany = {st._rot != 0 ? st.Sx1_ < Fx0_ : st.Sx1_ > Fx0_};
    if (strany.size() != 1) return skonci(st, STRANA_Z_DIER_NEURCENA);
    st.rez_vlavo = strany.front();
    return strana_z_hran(st, false);
}

bool faza_konce(RozbalStav& st) {
    const TPohlad& F = *st.F;
    const double t_k = st.t / st.sS;
    st.sikmy_rez = false;
    st.sikmy.clear();
    st.ods_.clear();
    _zorad_cele(st.cele);
    st.prekryv = _prekryv_ramien(st.cele);
    st.rovne = false;

    if (st.prekryv) {
        st.rovne = _rovny_obrys(F.segs, st.Fx0, st.Fx1) && F.arcs.empty();
        st.blizke = _najblizsie_rameno(st.cele_x, st.rez_vlavo);
        if (!st.rovne) {
            if (_vzorovany_plech(st.r.akost)) return skonci(st, SLZICKOVY_S_PREKRYTIM);
            auto sikmy = tekla::plech_konce::_konce_rovinami(F, profil_koncov(st.pr), st.cele_x, st.Fx0, st.Fx1, t_k,
                                                             _blizko_u(st.blizke, st.rez_vlavo, t_k), &st.ods_);
            if (!sikmy) return skonci(st, ROZBAL_KONIEC_NEROVINNY);
            st.sikmy = std::move(*sikmy);
            st.sikmy_rez = true;
        }
        st.cele = {st.blizke};
    } else if (F.arcs.empty() && _sikma_mimo_ramien(F.segs, st.cele)) {
        // An end slanted across the bends: read over the height, then
        // unfolded; when either fails the ends are read as ordinary ones.
        const tekla::plech_konce::ProfilKoncov prk = profil_koncov(st.pr);
        const auto rov_y = tekla::plech_konce::_roviny_konca_y(st.plF, prk.A, prk.B, st.Fx0, st.Fx1, st.FY0, st.FY1);
        if (rov_y) {
            const tekla::plech_konce::CeleRameno& bl_y = _najblizsie_rameno(st.cele_x, st.rez_vlavo);
            std::vector<tekla::plech_konce::Odsadenie> ods;
            auto sik_y = tekla::plech_konce::_konce_rovinami(F, prk, st.cele_x, st.Fx0, st.Fx1, t_k,
                                                             _blizko_u(bl_y, st.rez_vlavo, t_k), &ods, &*rov_y,
                                                             [&st](double y) { return dev_cele(st, y); });
            if (sik_y && !sik_y->empty()) {
                st.sikmy = std::move(*sik_y);
                st.ods_ = std::move(ods);
                st.sikmy_rez = true;
            }
        }
    }

    // The values the height mappings read, from the lowest whole leg.
    const tekla::plech_konce::CeleRameno& c = st.cele.front();
    st.rastie = (c.db - c.da) / (c.yb - c.ya) > 0;
    st.W_ = st.W;
    return true;
}

}  // namespace tekla::plech_rozbal
