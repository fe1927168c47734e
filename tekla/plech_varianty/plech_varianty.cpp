#include "tekla/plech_varianty/plech_varianty.hpp"
#include "tekla/plech_varianty/plech_varianty_detail.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "base/errors.hpp"
#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "tekla/pohlad11.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"

namespace tekla::plech_varianty {

namespace {

bool plech_varianty_ma_mierku(std::optional<double> s) { return s && *s != 0.0; }

bool kresli_diery(const TPohlad& v) {
    return std::any_of(v.bolty.begin(), v.bolty.end(),
                       [](const Bolt& b) { return !b.kruhy.empty() || !b.ciary.empty() || !b.oblukyg.empty(); });
}

// Intervals (start, end) sorted by start then end; a NaN sorts last.
constexpr auto mensi = base::py::nan_last_less;
void zorad_intervaly(std::vector<std::pair<double, double>>& v) {
    std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) {
        if (mensi(a.first, b.first)) return true;
        if (mensi(b.first, a.first)) return false;
        return mensi(a.second, b.second);
    });
}

}  // namespace

double kluc_ohybu(double v) { return base::py::round(v, 2); }

// ---------------------------------------------------------------------------
// Bend lines

CiaryOhybu _ciary_ohybu(const TPohlad& tv) {
    CiaryOhybu vysl;
    bool prva = true;
    double X0 = 0, X1 = 0, Y0 = 0, Y1 = 0;
    for (const Ciara& c : tv.segs) {
        if (!tekla::zahlbenia::_plna(c.lt)) continue;
        if (prva) {
            X0 = std::min(c.x1, c.x2);
            X1 = std::max(c.x1, c.x2);
            Y0 = std::min(c.y1, c.y2);
            Y1 = std::max(c.y1, c.y2);
            prva = false;
        }
        X0 = std::min({X0, c.x1, c.x2});
        X1 = std::max({X1, c.x1, c.x2});
        Y0 = std::min({Y0, c.y1, c.y2});
        Y1 = std::max({Y1, c.y1, c.y2});
    }
    if (prva) return vysl;
    for (int smer = 0; smer < 2; ++smer) {
        const bool vod = smer == 0;
        const double lo = vod ? X0 : Y0, hi = vod ? X1 : Y1;
        const double a_lo = vod ? Y0 : X0, a_hi = vod ? Y1 : X1;
        // Pieces per position, positions in first-met order.
        std::vector<double> polohy;
        std::vector<std::vector<std::pair<double, double>>> kusy;
        for (const Ciara& c : tv.segs) {
            if (tekla::zahlbenia::_plna(c.lt) || _os(c.lt)) continue;
            const double f1 = vod ? c.y1 : c.x1, f2 = vod ? c.y2 : c.x2;
            if (!(std::abs(f1 - f2) <= 0.001)) continue;
            const double p = kluc_ohybu(f1);
            const double t1 = vod ? c.x1 : c.y1, t2 = vod ? c.x2 : c.y2;
            auto it = std::find(polohy.begin(), polohy.end(), p);
            std::size_t i = static_cast<std::size_t>(it - polohy.begin());
            if (it == polohy.end()) {
                polohy.push_back(p);
                kusy.emplace_back();
            }
            kusy[i].push_back({std::min(t1, t2), std::max(t1, t2)});
        }
        auto& ciel = vod ? vysl.first : vysl.second;
        for (std::size_t i = 0; i < polohy.size(); ++i) {
            const double c = polohy[i];
            if (!(a_lo + 0.5 < c && c < a_hi - 0.5)) continue;
            auto& k = kusy[i];
            zorad_intervaly(k);
            if (!(k.front().first <= lo - 0.5)) continue;
            double kon = k.front().second;
            for (std::size_t j = 1; j < k.size(); ++j) {
                if (k[j].first > kon + 0.05) break;
                kon = std::max(kon, k[j].second);
            }
            if (kon >= hi + 0.5) ciel.push_back(c);
        }
    }
    return vysl;
}

// ---------------------------------------------------------------------------
// Plates drawn unfolded

std::optional<Pohlady> _rozvinuty_plech(Vysledok& r, const Pohlady& vs, std::optional<double> mierka) {
    struct Kandidat {
        TPohladPtr v;
        CiaryOhybu c;
    };
    std::vector<Kandidat> rozv;
    const std::vector<std::optional<double>> rozmery{r.h, r.b};
    for (const auto& tv : vs) {
        const auto s_ = tekla::zlomy::_mierka_pohladu(*tv, mierka, rozmery);
        if (!plech_varianty_ma_mierku(s_)) continue;
        if (!tekla::zahlbenia::_ma_plnu_ciaru(*tv)) continue;
        const Pohlad11 p(*tv, *s_);
        if (!p.zlomy.empty()) continue;
        if (!(std::abs(p.x1 - r.dlzka) <= 2.0)) continue;
        if (!(std::abs(p.vyska - r.h) <= std::max(2.0, 0.01 * r.h))) continue;
        auto c = _ciary_ohybu(*tv);
        if (!c.first.empty() || !c.second.empty()) rozv.push_back({tv, std::move(c)});
    }
    if (rozv.size() != 1) return std::nullopt;
    const TPohladPtr R = rozv[0].v;
    const auto& [vod, zvi] = rozv[0].c;
    Pohlady ostatne;
    for (const auto& v : vs)
        if (v != R && tekla::zahlbenia::_ma_plnu_ciaru(*v)) ostatne.push_back(v);
    if (!kresli_diery(*R) &&
        std::any_of(ostatne.begin(), ostatne.end(), [](const TPohladPtr& v) { return kresli_diery(*v); })) {
        r.kontrola.append(QStringLiteral("ohýbaný plech nakreslený rozvinutý: diera len v pohľade ohnutého tvaru — ručne"));
        return Pohlady{};
    }
    QString t = QStringLiteral("ohýbaný plech nakreslený rozvinutý (pohľad ") + R->vid +
                QStringLiteral(", čiary ohybu: ") + QString::number(vod.size() + zvi.size()) +
                QStringLiteral(") — NC1 = rozvinutý tvar bez KA (ako Tekla)");
    if (!ostatne.empty()) {
        QStringList vidy;
        for (const auto& v : ostatne) vidy.append(v->vid);
        t += QStringLiteral("; pohľady ohnutého tvaru ") + vidy.join(QStringLiteral(", ")) +
             QStringLiteral(" len na kontrolu");
    }
    r.info.append(t);
    auto w = std::make_shared<TPohlad>(*R);
    std::vector<Ciara> segs;
    segs.reserve(R->segs.size());
    const auto obsahuje = [](const std::vector<double>& v, double x) {
        return std::find(v.begin(), v.end(), x) != v.end();
    };
    for (const Ciara& c : R->segs) {
        const bool ohyb = !tekla::zahlbenia::_plna(c.lt) && !_os(c.lt) &&
                          ((std::abs(c.y1 - c.y2) <= 0.001 && obsahuje(vod, kluc_ohybu(c.y1))) ||
                           (std::abs(c.x1 - c.x2) <= 0.001 && obsahuje(zvi, kluc_ohybu(c.x1))));
        if (!ohyb) segs.push_back(c);
    }
    w->segs = std::move(segs);
    w->ciary_ohybu = rozv[0].c;
    return Pohlady{w};
}

// ---------------------------------------------------------------------------
// Solid lines with arcs as chords

std::vector<Ciara> _plne_s_oblukmi(const TPohlad& tv, double krok) {
    if (!(krok > 0.0) || !std::isfinite(krok)) throw base::ValueError(QStringLiteral("krok must be positive"));
    std::vector<Ciara> plne;
    for (const Ciara& c : tv.segs)
        if (tekla::zahlbenia::_plna(c.lt)) plne.push_back(c);
    if (tv.arcs.empty()) return plne;

    struct Kruh3 {
        double cx, cy, r;
    };
    const auto seky = [&](const Kruh3& c, double u0, double u1, std::vector<Ciara>& von) {
        const double maxu = std::min(base::py::radians(2.0), 2.5 * krok / c.r);
        const double du = std::abs(u1 - u0);
        double podiel = std::ceil(du / maxu);
        // Fewer pieces where they would come out shorter than the reader keeps.
        const double minu = 2.0 * std::asin(std::min(1.0, MIN_TETIVA_OBLUKA / (2.0 * c.r)));
        if (podiel >= 1.0 && du / podiel < minu) podiel = std::floor(du / minu);
        std::size_t n = podiel >= 1.0 ? static_cast<std::size_t>(std::min(podiel, double(MAX_TETIV_OBLUKA))) : 1;
        const auto bod = [&](std::size_t i) {
            const double a = u0 + (u1 - u0) * static_cast<double>(i) / static_cast<double>(n);
            return std::pair{c.cx + c.r * std::cos(a), c.cy + c.r * std::sin(a)};
        };
        auto p = bod(0);
        for (std::size_t i = 0; i < n; ++i) {
            const auto p2 = bod(i + 1);
            von.push_back({p.first, p.second, p2.first, p2.second, QStringLiteral("Continuous")});
            p = p2;
        }
    };

    std::vector<Kruh3> kruhy;
    std::vector<std::pair<double, double>> konce;
    std::vector<Ciara> vysl;
    for (const Obluk& o : tv.arcs) {
        // Arcs no drawing can hold are left out; far-off angles are brought
        // near zero first so that the turn count stays small.
        if (!std::isfinite(o.r) || !(o.r > 0.0) || !std::isfinite(o.a0) || !std::isfinite(o.a1)) continue;
        double a0 = o.a0, a1 = o.a1;
        if (std::abs(a0) > 720.0 || std::abs(a1) > 720.0) {
            a0 = base::py::floor_mod(a0, 360.0);
            a1 = base::py::floor_mod(a1, 360.0);
        }
        const Kruh3 c{o.cx, o.cy, o.r};
        kruhy.push_back(c);
        const double r0 = base::py::radians(a0), r1 = base::py::radians(a1);
        konce.push_back({o.cx + o.r * std::cos(r0), o.cy + o.r * std::sin(r0)});
        konce.push_back({o.cx + o.r * std::cos(r1), o.cy + o.r * std::sin(r1)});
        double u1 = r1;
        while (u1 <= r0) u1 += 2 * std::numbers::pi;
        seky(c, r0, u1, vysl);
    }
    for (const Ciara& g : plne) {
        const Kruh3* prvy = nullptr;
        for (const Kruh3& c : kruhy)
            if (std::abs(std::hypot(g.x1 - c.cx, g.y1 - c.cy) - c.r) <= 0.005 &&
                std::abs(std::hypot(g.x2 - c.cx, g.y2 - c.cy) - c.r) <= 0.005) {
                prvy = &c;
                break;
            }
        bool pri_konci = false;
        if (prvy)
            for (const auto& [kx, ky] : konce)
                if (std::hypot(g.x1 - kx, g.y1 - ky) <= 0.005 || std::hypot(g.x2 - kx, g.y2 - ky) <= 0.005) {
                    pri_konci = true;
                    break;
                }
        if (prvy && pri_konci && std::hypot(g.x2 - g.x1, g.y2 - g.y1) < prvy->r) {
            const double u0 = std::atan2(g.y1 - prvy->cy, g.x1 - prvy->cx);
            const double u1 = std::atan2(g.y2 - prvy->cy, g.x2 - prvy->cx);
            const double u1_ = u0 + base::py::floor_mod(u1 - u0 + std::numbers::pi, 2 * std::numbers::pi) - std::numbers::pi;
            seky(*prvy, u0, u1_, vysl);
        } else {
            vysl.push_back(g);
        }
    }
    return vysl;
}

// ---------------------------------------------------------------------------
// Flat bars bent across their length

std::optional<Pohlady> _ohyb_obdlznik(Vysledok& r, const Pohlady& vs, std::size_t i_s, double sS,
                                      const ProfilOhybov& pr, double W) {
    const double h = r.h;
    if (!(sS > 0.0) || !std::isfinite(sS)) return std::nullopt;
    // A profile without a position and an arc length per bend is no profile.
    if (pr.poloha.size() < pr.ohyby.size() || pr.obluky.size() < pr.ohyby.size()) return std::nullopt;
    for (const auto& v : vs)
        if (kresli_diery(*v)) return std::nullopt;
    struct Nalez {
        TPohladPtr v;
        double X0, Y0;
    };
    std::vector<Nalez> nalezy;
    for (std::size_t j = 0; j < vs.size(); ++j) {
        if (j == i_s) continue;
        TPohladPtr view = vs[j];
        if (!tekla::zahlbenia::_ma_plnu_ciaru(*view)) continue;
        const Pohlad11 p(view, sS);
        if (!p.zlomy.empty()) {
            view = tekla::zlomy::_rozbal_smer(view, sS, {W, h}).first;
            if (!view) return std::nullopt;
        }
        if (!view->arcs.empty()) return std::nullopt;
        for (const Ciara& c : view->segs)
            if (!_os(c.lt) && std::abs(c.x2 - c.x1) > 0.001 && std::abs(c.y2 - c.y1) > 0.001) return std::nullopt;
        std::vector<const Ciara*> pl;
        for (const Ciara& c : view->segs)
            if (tekla::zahlbenia::_plna(c.lt)) pl.push_back(&c);
        if (pl.empty()) continue;
        double X0 = pl[0]->x1, X1 = X0, Y0 = pl[0]->y1, Y1 = Y0;
        for (const Ciara* c : pl) {
            X0 = std::min({X0, c->x1, c->x2});
            X1 = std::max({X1, c->x1, c->x2});
            Y0 = std::min({Y0, c->y1, c->y2});
            Y1 = std::max({Y1, c->y1, c->y2});
        }
        if (!(std::abs((Y1 - Y0) * sS - h) <= 1.0)) continue;
        const auto suvisla = [&](double y) {
            std::vector<std::pair<double, double>> iv;
            for (const Ciara* c : pl)
                if (std::abs(c->y1 - y) < 0.001 && std::abs(c->y2 - y) < 0.001)
                    iv.push_back({std::min(c->x1, c->x2), std::max(c->x1, c->x2)});
            zorad_intervaly(iv);
            double dosah = X0;
            for (const auto& [a, b] : iv) {
                if (a > dosah + 0.05) return false;
                dosah = std::max(dosah, b);
            }
            return dosah >= X1 - 0.05;
        };
        if (suvisla(Y0) && suvisla(Y1)) nalezy.push_back({view, X0, Y0});
    }
    if (nalezy.empty()) return std::nullopt;
    const Nalez& n = nalezy.back();

    auto w = std::make_shared<TPohlad>(*n.v);
    const double x1 = n.X0 + W / sS, y1 = n.Y0 + h / sS;
    const QString lt = QStringLiteral("Continuous");
    w->segs = {{n.X0, n.Y0, x1, n.Y0, lt}, {x1, n.Y0, x1, y1, lt}, {x1, y1, n.X0, y1, lt}, {n.X0, y1, n.X0, n.Y0, lt}};
    w->arcs = {};
    w->bolty = {};
    w->koty = {};
    w->znacky_dier = {};
    w->znacky_dier_geo = {};
    w->znacky_dier_bez_odkazu = {};
    w->elipsy = std::vector<Elipsa>{};
    w->mierka_pevna = sS;

    using base::py::round;
    std::vector<drawing::diery::OhybPlechu> ka;
    const auto riadok = [&](double x, double uhol, double R) {
        ka.push_back({round(x, 2), 0.0, round(x, 2), h, round(uhol, 2), round(R, 2)});
    };
    const double s0 = pr.ohyby.empty() ? 1.0 : pr.ohyby.front().znam;
    const double t_ob = r.b / sS;
    for (std::size_t k = 0; k < pr.ohyby.size(); ++k) {
        const OhybProfilu& o = pr.ohyby[k];
        const double x = pr.poloha.at(k);
        if (o.dlhe_tetivy && 175.0 <= o.uhol && o.uhol <= 181.0 && o.r_in * sS >= 200.0 && !o.ostry) {
            r.varovania.append(QStringLiteral(
                "ohýbaný plech: oblúk 180° sa zapisuje ako 2 × 90° (Tekla niekedy ako 1 × 180°) — výkres nerozlíši, "
                "overiť"));
            const double obl_ = (o.r_in + t_ob / 2) * base::py::radians(o.uhol);
            const double pol = obl_ / 4.0;
            const double pred_ = k > 0 ? pr.poloha.at(k - 1) + pr.obluky.at(k - 1) / 2 : 0.0;
            const double zac_ = x - obl_ / 2;
            if ((zac_ - pred_) * sS > 20.0) riadok((pred_ + zac_) / 2 * sS + 0.5, 0.0, 0.0);
            for (double x_ : {x - pol, x + pol}) riadok(x_ * sS, o.uhol / 2 * o.znam * s0, o.r_in * sS);
            riadok((x + obl_ / 2) * sS + 0.25, 0.0, 0.0);
            continue;
        }
        riadok(x * sS, o.uhol * o.znam * s0, o.ostry ? 0.0 : o.r_in * sS);
        if (o.n_tet >= 3 && o.r_in * sS >= 100.0 && !o.ostry)
            r.varovania.append(QStringLiteral("ohýbaný plech: polomer oblúka R") + base::py::qfmt_f(o.r_in * sS, 2) +
                               QStringLiteral(" je z vrcholov lomenej čiary — presnosť asi 0,1 mm, overiť"));
    }
    r.ka.assign(ka.begin(), ka.end());
    r.dlzka = round(W, 2);
    r.info.append(QStringLiteral("ohýbaný plech (pásovina): ohyby naprieč dĺžky, ramená plnej šírky — NC1 obdĺžnik ") +
                  base::py::qfmt_f(W, 2) + QStringLiteral(" × ") + base::py::qfmt_g(h));
    return Pohlady{w};
}

}  // namespace tekla::plech_varianty
