/*
 * Finds the bend lines of a bent plate, as positions across its developed width, from the views
 * drawn near its label. One path pairs a view with the smooth strip under it, lets the profile
 * code build a section from the line heights of both, and turns that section into bends with a
 * tabulated radius. The other reads a section drawn directly under the label and solves the radius
 * from the label's developed width. Both scale the positions to that width, so the bends fit the
 * blank the label states.
 */
#include "flat/plechy/ohyb_stitku.hpp"
#include "flat/plechy/ohyb_stitku_detail.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"
#include "base/py/pyregex.hpp"
#include "base/py/pytext.hpp"
#include "base/text.hpp"
#include "tekla/profil_rezu.hpp"
#include "flat/plechy/stitky_detail.hpp"

namespace flat::plechy {

namespace py = base::py;

namespace {

using namespace Qt::StringLiterals;

// One row of a radius table: the largest thickness it covers and its radius in mm. An empty R
// means the radius equals the thickness. Rows must stay in rising order, since the lookup stops at
// the first that fits.
struct RiadokR {
    double hranica;
    std::optional<double> R;
};
const std::vector<RiadokR> S235{{5, {}}, {6, 8}, {8, 12}, {10, 16}, {12, 20}, {14, 25}, {16, 28}, {18, 36}, {20, 40}};
const std::vector<RiadokR> S355{{2, 4}, {3, 5}, {4, 6}, {5, 8}, {6, 10}, {8, 16}, {10, 20}, {12, 25}, {16, 36}, {20, 50}};

}  // namespace

// Grades from S350 up use the S355 table, and a text without such a grade falls back to S235. For
// t = 8 this gives 16 or 12; beyond the last row, t = 25 gives 50.
double _r_ohybu(double t, const QString& akost) {
    static const py::Re VYSSIA(base::to_q(R"re(S(?:3[5-9]\d|[4-9]\d\d))re"));
    const auto& stlpec = VYSSIA.hladaj(akost) ? S355 : S235;
    for (const auto& r : stlpec)
        if (t <= r.hranica + 1e-6) return r.R ? *r.R : t;
    return 2.0 * t;
}

std::vector<drawing::diery::OhybPlechu> _ka_z_prierezu(const tekla::profil_z_pohladov::PrierezPohladov& pr, double t,
                                                       double L, double sirka, const QString& akost) {
    std::vector<tekla::profil_rezu::Bod> vn = pr.vnutorna;
    std::vector<tekla::profil_z_pohladov::OhybPohladov> ohyby = pr.ohyby;
    const double S = pr.sirka;
    if (ohyby.empty() || vn.size() < 2 || !(S > 0)) return {};
    const tekla::profil_rezu::Bod a = vn.front(), b = vn.back();
    // The inner line is made to start at its lower end, or the left one at equal heights, so the
    // result does not depend on the direction it was traced in. Walking it backwards swaps left
    // and right turns, hence the flipped sign, and measures positions from the other edge.
    if (b.y < a.y - 1e-6 || (std::fabs(b.y - a.y) <= 1e-6 && b.x < a.x)) {
        std::reverse(vn.begin(), vn.end());
        std::reverse(ohyby.begin(), ohyby.end());
        for (auto& o : ohyby) {
            o.znam = -o.znam;
            o.poloha = S - o.poloha;
        }
    }
    const double ud = vn[1].x - vn[0].x, uz = vn[1].y - vn[0].y;
    const bool zvisle = std::fabs(uz) >= std::fabs(ud);
    const bool v_vlavo = zvisle ? uz > 0 : ud > 0;
    const double R = _r_ohybu(t, akost);
    std::vector<drawing::diery::OhybPlechu> out;
    for (const auto& o : ohyby) {
        // Positions move from the section's width to the label's: 100 of 200 becomes 99 on a plate
        // 198 wide.
        const double y_ = o.poloha * sirka / S;
        // The same turn counts as up or down depending on which way the first leg runs, so the
        // sign is taken relative to that leg.
        const int znam = ((o.znam > 0) == v_vlavo) ? 1 : -1;
        const double y = py::round(y_, 2);
        out.push_back({0.0, y, L, y, znam * py::round(o.uhol, 2), R});
    }
    return out;
}

// The top of the view must lie below the label by at most 15 text heights, 75 units for a height
// of 5, and the view must overlap the label's width, with two heights of slack on the left.
bool _pod_stitkom(const StitokPlechu& st, const plochy::Rozsah& r) {
    const double sir = _sirka_stitku(st);
    return r.y1 < st.y && st.y - r.y1 <= 15 * st.hgt && r.x1 >= st.x - 2 * st.hgt && r.x0 <= st.x + sir;
}

std::optional<KaZRezu> _ka_z_rezu(const StitokPlechu& st, const std::vector<plochy::Prvky>& sk,
                                  const std::vector<plochy::Rozsah>& rz, double hr, double sirka, double L,
                                  const QString& akost) {
    (void)akost;
    // A label without a scale is read as drawn 1:1.
    const double m_ = st.mierka && *st.mierka != 0.0 ? *st.mierka : 1.0;
    std::vector<int> kand;
    const std::size_t n = std::min(sk.size(), rz.size());
    for (std::size_t j = 0; j < n; ++j)
        if (_pod_stitkom(st, rz[j])) kand.push_back(int(j));
    // The nearest view under the label is tried first; a view that fails any test below passes the
    // turn to the next.
    std::stable_sort(kand.begin(), kand.end(),
                     [&](int a, int b) { return st.y - rz[size_t(a)].y1 < st.y - rz[size_t(b)].y1; });
    for (int j : kand) {
        std::vector<tekla::profil_rezu::Usek> ciary;
        bool krivky = false;
        for (const plochy::Prvok& p : sk[size_t(j)]) {
            if (p.je<plochy::PrvokA>() || p.je<plochy::PrvokC>()) krivky = true;
            if (const auto* l = p.ako<plochy::PrvokL>(); l && l->lt == plochy::Lt::Continuous)
                ciary.push_back({l->x1, l->y1, l->x2, l->y2});
        }
        if (krivky) continue;
        const auto pr = tekla::profil_rezu::profil_rezu(ciary, hr / m_);
        // The loops below rely on one leg before each bend and one after the last.
        if (!pr || pr->ohyby.empty() || pr->dlzky.size() != pr->ohyby.size() + 1) continue;
        std::vector<double> th, dl;
        for (const auto& o : pr->ohyby) th.push_back(o.uhol * std::numbers::pi / 180.0);
        double S = 0.0;
        for (double d : pr->dlzky) {
            dl.push_back(d * m_);
            S += d * m_;
        }
        double fsum = 0.0;
        for (double u : th) fsum += 2.0 * std::tan(u / 2.0) - u;
        if (!(fsum > 1e-9)) continue;
        // Legs measured to sharp corners exceed the developed width by rho * (2 tan(u/2) - u) per
        // bend, rho being the centreline radius. Legs of 50 and 50 with one 90 degree bend and a
        // width of 97 give 3 / 0.4292 = 6.99; at thickness 6 the inner radius is then 4.0.
        double rho = (S - sirka) / fsum;
        if (!(hr / 2 - 0.01 <= rho && rho <= hr / 2 + 5 * hr)) continue;
        rho = std::max(rho, hr / 2);
        std::vector<double> poloha;
        double xx = 0.0;
        bool prekryv = false;
        for (std::size_t k = 0; k < th.size(); ++k) {
            const double u = th[k];
            // The straight part of a leg is what remains after the tangent lengths of the bends at
            // its ends. In the example above 50 - 6.99 = 43.01, and half the arc, 5.49, puts the
            // bend at 48.5, the middle of 97.
            const double rovna = dl[k] - (k > 0 ? rho * std::tan(th[k - 1] / 2) : 0.0) - rho * std::tan(u / 2);
            if (rovna < -0.01) prekryv = true;
            xx += rovna;
            poloha.push_back(xx + rho * u / 2);
            xx += rho * u;
        }
        const double posledna = dl.back() - rho * std::tan(th.back() / 2);
        // a leg shorter than its arcs: the bends would overlap
        if (prekryv || posledna < -0.01) continue;
        const double W = xx + posledna;
        const double R = py::round(rho - hr / 2, 1);
        KaZRezu out;
        out.pohlad = j;
        QStringList casti;
        for (std::size_t k = 0; k < th.size(); ++k) {
            // W already equals sirka unless rho was raised to its lower limit; the ratio absorbs
            // that small difference.
            const double y = py::round(poloha[k] * sirka / W, 2);
            const double uhol = py::round(th[k] * 180.0 / std::numbers::pi, 2);
            out.ka.push_back({0.0, y, L, y, uhol, R});
            casti << u"ohyb "_s + py::qfmt_g(uhol) + u"° na y "_s + py::qfmt_f(y, 2);
        }
        QStringList dls;
        for (double d : dl) dls << py::qfmt_f(d, 1);
        out.popis = u"ohýbaný plech: rez pod štítkom (ramená po strednej čiare "_s + dls.join(u", "_s) +
                    u", ostré rohy "_s + py::qfmt_f(S, 1) + u") — polomer R"_s + py::qfmt_g(R) + u" z rozvinutej šírky štítku "_s +
                    py::qfmt_g(sirka) + u"; "_s + casti.join(u"; "_s);
        return out;
    }
    return std::nullopt;
}

// Accepts a strip made only of horizontal lines at least twice as long as its height and of
// vertical lines standing at the end of some horizontal one. At height 10, a horizontal line of 15
// rejects the view.
bool _hladky_pas(const plochy::Prvky& s_, const plochy::Rozsah& rz_) {
    const double H = rz_.y1 - rz_.y0;
    if (!(H > 1e-6)) return false;
    std::vector<double> konce;
    std::vector<double> zvisle;
    for (const plochy::Prvok& p : s_) {
        const auto* l = p.ako<plochy::PrvokL>();
        if (!l) return false;
        if (std::fabs(l->y1 - l->y2) <= 1e-6) {
            if (std::fabs(l->x2 - l->x1) < 2 * H) return false;
            konce.push_back(l->x1);
            konce.push_back(l->x2);
        } else if (std::fabs(l->x1 - l->x2) > 1e-6) {
            return false;
        } else {
            zvisle.push_back(l->x1);
        }
    }
    std::sort(konce.begin(), konce.end());
    for (double x : zvisle) {
        // the nearest ends around x, compared exactly with the bound
        bool ok = false;
        for (auto k = std::lower_bound(konce.begin(), konce.end(), x - 0.05 - 1e-9);
             k != konce.end() && *k <= x + 0.05 + 1e-9 && !ok; ++k)
            ok = std::fabs(*k - x) <= 0.05;
        if (!ok) return false;
    }
    return true;
}

// Gives the heights in mm above the view's bottom edge, ascending, of horizontal lines spanning at
// least a quarter of its width. Heights within 0.05 mm of one already kept count as the same line.
std::vector<double> _ciary_pasu(const plochy::Prvky& s_, const plochy::Rozsah& rz_, double mierka) {
    const double W = rz_.x1 - rz_.x0;
    std::vector<double> out;
    for (const plochy::Prvok& p : s_) {
        const auto* l = p.ako<plochy::PrvokL>();
        if (!l || !(std::fabs(l->y1 - l->y2) <= 1e-6) || !(std::fabs(l->x2 - l->x1) >= 0.25 * W)) continue;
        const double y_ = py::round((l->y1 - rz_.y0) * mierka, 2);
        if (!std::isfinite(y_)) continue;
        if (std::none_of(out.begin(), out.end(), [&](double v) { return std::fabs(v - y_) <= 0.05; })) out.push_back(y_);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<std::pair<tekla::profil_z_pohladov::PrierezPohladov, int>> _prierez_ohybu(
    const StitokPlechu& st, const std::vector<StitokPlechu>& stitky, const std::vector<plochy::Prvky>& sk,
    const std::vector<plochy::Rozsah>& rz, std::optional<int> i, double hr, double sirka) {
    if (!i || !st.mierka || *st.mierka == 0.0) return std::nullopt;
    const double m_ = *st.mierka;
    if (*i < 0 || size_t(*i) >= rz.size() || size_t(*i) >= sk.size()) return std::nullopt;
    const plochy::Rozsah& ja = rz[size_t(*i)];
    const double X0 = ja.x0, Y0 = ja.y0, X1 = ja.x1;
    // The highest other label below the view in its column bounds the search, so a strip belonging
    // to the next part is not taken. The label itself is skipped by address, so st should be an
    // element of stitky.
    double dalsi = -1e18;
    for (const auto& s2 : stitky) {
        if (&s2 == &st) continue;
        if (s2.y < Y0 && X0 - 1 <= s2.x && s2.x <= X1) dalsi = std::max(dalsi, s2.y);
    }
    std::optional<int> j;
    const std::size_t n = std::min(sk.size(), rz.size());
    for (std::size_t k = 0; k < n; ++k) {
        const plochy::Rozsah& r = rz[k];
        if (int(k) == *i || !(std::fabs(r.x0 - X0) <= 0.5) || !(std::fabs(r.x1 - X1) <= 0.5) || !(dalsi < r.y0) ||
            !(r.y1 < Y0))
            continue;
        if (!_hladky_pas(sk[k], r)) continue;
        // Of the strips aligned with both sides of the view, the one with the highest top, the
        // closest below, wins.
        if (!j || r.y1 > rz[size_t(*j)].y1) j = int(k);
    }
    if (!j) return std::nullopt;
    const auto zs = _ciary_pasu(sk[size_t(*i)], ja, m_);
    const auto ds = _ciary_pasu(sk[size_t(*j)], rz[size_t(*j)], m_);
    auto pr = tekla::profil_z_pohladov::profil_z_pohladov(zs, ds, hr, sirka);
    if (!pr || pr->ohyby.empty()) return std::nullopt;
    return std::pair{std::move(*pr), *j};
}

}  // namespace flat::plechy
