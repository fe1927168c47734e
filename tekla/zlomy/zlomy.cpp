#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>
#include <tuple>

#include "base/py/pynum.hpp"
#include "drawing/diery/posuny.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace tekla::zlomy {

namespace {

[[maybe_unused]] bool konecna(const Ciara& c) {
    return std::isfinite(c.x1) && std::isfinite(c.y1) && std::isfinite(c.x2) && std::isfinite(c.y2);
}

}  // namespace

// ---------------------------------------------------------------------------
// Breaks across the height

std::vector<Usek> _zlomy_y(const TPohlad& v) {
    std::vector<const Ciara*> plne;
    for (const Ciara& c : v.segs) {
        assert(konecna(c));
        if (tekla::zahlbenia::_plna(c.lt)) plne.push_back(&c);
    }
    if (plne.empty()) return {};
    double Y0 = std::min(plne.front()->y1, plne.front()->y2), Y1 = std::max(plne.front()->y1, plne.front()->y2);
    for (const Ciara* c : plne) {
        Y0 = std::min({Y0, c->y1, c->y2});
        Y1 = std::max({Y1, c->y1, c->y2});
    }
    // Candidate axis lines by their y rounded to 3 decimals (a map: the keys
    // are walked ascending; the ranges of one key stay in segs order).
    std::map<double, std::vector<Usek>> osi;
    for (const Ciara& c : v.segs) {
        if (!_os(c.lt)) continue;
        if (!(std::fabs(c.y1 - c.y2) < 0.001)) continue;
        if (!(std::fabs(c.x2 - c.x1) > 0.5)) continue;
        if (!(Y0 < c.y1 && c.y1 < Y1)) continue;
        osi[base::py::round(c.y1, 3)].emplace_back(std::min(c.x1, c.x2), std::max(c.x1, c.x2));
    }
    auto smer = [](const Ciara* g) { return (g->x2 - g->x1) / (g->y2 - g->y1); };
    std::vector<Usek> out;
    for (auto it = osi.begin(); it != osi.end() && std::next(it) != osi.end(); ++it) {
        const auto nx = std::next(it);
        const double a = it->first, b = nx->first;
        if (!(0.2 <= b - a && b - a <= 12.0)) continue;
        bool prekryv = false;
        for (const Usek& ra : it->second) {
            for (const Usek& rb : nx->second)
                if (std::min(ra.second, rb.second) - std::max(ra.first, rb.first) >= 0.5) {
                    prekryv = true;
                    break;
                }
            if (prekryv) break;
        }
        if (!prekryv) continue;
        const bool cez = std::any_of(plne.begin(), plne.end(), [&](const Ciara* c) {
            return std::min(c->y1, c->y2) < a - 0.02 && std::max(c->y1, c->y2) > b + 0.02;
        });
        if (cez) continue;
        std::vector<const Ciara*> dole, hore;
        for (const Ciara* c : plne) {
            if (!(std::fabs(c->y1 - c->y2) > 0.001)) continue;
            if (std::fabs(std::max(c->y1, c->y2) - a) < 0.02) dole.push_back(c);
            if (std::fabs(std::min(c->y1, c->y2) - b) < 0.02) hore.push_back(c);
        }
        bool pokracuje = false;
        for (const Ciara* g1 : dole) {
            const bool zvisla1 = std::fabs(g1->x1 - g1->x2) < 0.001;
            for (const Ciara* g2 : hore) {
                const bool zvisla2 = std::fabs(g2->x1 - g2->x2) < 0.001;
                if (zvisla1 && zvisla2 && std::fabs(g1->x1 - g2->x1) < 0.02) {
                    pokracuje = true;
                } else if (!zvisla1) {
                    const double s1 = smer(g1);
                    pokracuje = std::fabs(s1 - smer(g2)) <= 0.02 * std::max(1.0, std::fabs(s1));
                }
                if (pokracuje) break;
            }
            if (pokracuje) break;
        }
        if (pokracuje) out.emplace_back(a, b);
    }
    return out;
}

// ---------------------------------------------------------------------------
// Dimension pairs and the view's scale

ParyKot _pary_kot(const TPohlad& v, const Pohlad11& tmp, const std::vector<Usek>& zl_y) {
    ParyKot out;
    for (const Kota& k : v.koty) {
        const double ax = k.a.x, ay = k.a.y, bx = k.b.x, by = k.b.y;
        if (!k.vodorovna) {
            const double d = std::fabs(by - ay);
            const bool cez_zlom = std::any_of(zl_y.begin(), zl_y.end(), [&](const Usek& z) {
                return std::min(ay, by) < z.first + 0.05 && std::max(ay, by) > z.second - 0.05;
            });
            if (cez_zlom) continue;
            if (d > 2) {
                out.pomery.push_back(k.hodnota / d);
                out.pary.emplace_back(k.hodnota, d);
            }
            continue;
        }
        const double xa = tmp.x(ax), xb = tmp.x(bx);
        const std::optional<int> ia = tmp.usek(xa), ib = tmp.usek(xb);
        auto v_medzere = [&](double x) {
            for (size_t i = 0; i + 1 < tmp.zlomy_k.size(); i += 2)
                if (tmp.zlomy_k[i] + 0.05 < x && x < tmp.zlomy_k[i + 1] - 0.05) return true;
            return false;
        };
        if (v_medzere(ax) || v_medzere(bx)) continue;
        const double L = std::fabs(xb - xa);
        if (ia && ia == ib && L > 2) {
            out.pomery.push_back(k.hodnota / L);
            out.pary.emplace_back(k.hodnota, L);
        }
    }
    return out;
}

std::optional<double> _mierka_z_parov(const std::vector<double>& /*pomery*/, const std::vector<ParKoty>& pary,
                                      const Pohlad11& tmp, const std::vector<Usek>& zl_y,
                                      std::optional<double> predvolena,
                                      const std::vector<std::optional<double>>& rozmery) {
    auto sedi = [](const ParKoty& p, double m) { return std::fabs(p.first - p.second * m) <= 0.6; };
    if (!pary.empty()) {
        std::vector<double> vsetky;
        for (double m : _STD_MIERKY)
            if (std::all_of(pary.begin(), pary.end(), [&](const ParKoty& p) { return sedi(p, m); }))
                vsetky.push_back(m);
        if (vsetky.size() == 1) return vsetky.front();
        if (vsetky.size() > 1) {
            const ParKoty* naj = &pary.front();
            for (const ParKoty& p : pary)
                if (p.second > naj->second) naj = &p;
            const double pomer = naj->first / naj->second;
            double vyber = vsetky.front();
            for (double m : vsetky)
                if (std::fabs(pomer - m) < std::fabs(pomer - vyber)) vyber = m;
            return vyber;
        }
        const size_t n = pary.size();
        if (n >= 3) {
            std::vector<std::pair<double, int>> poc;
            for (double m : _STD_MIERKY)
                poc.emplace_back(m, static_cast<int>(std::count_if(pary.begin(), pary.end(),
                                                                   [&](const ParKoty& p) { return sedi(p, m); })));
            const auto naj = std::max_element(poc.begin(), poc.end(),
                                              [](const auto& x, const auto& y) { return x.second < y.second; });
            const int pocet = naj->second;
            const bool jediny =
                std::count_if(poc.begin(), poc.end(), [&](const auto& x) { return x.second == pocet; }) == 1;
            if (pocet >= 2 && pocet >= static_cast<double>(n) * 2.0 / 3.0 && jediny) return naj->first;
        }
        double hod = 0.0, dl = 0.0;
        for (const ParKoty& p : pary) {
            hod += p.first;
            dl += p.second;
        }
        const double s = hod / dl;
        // A pooled ratio of 0 (every value 0) or below is no scale.
        if (!(s > 0)) return std::nullopt;
        // Whether every figure but at most one holds at the scale `m` at the
        // tolerance of a stated figure (of three figures or more): one figure
        // off the drawing does not move the scale, and is named against it
        // later; the pooled ratio would take half its error.
        auto drzi_okrem_jednej = [&](double m, std::size_t aspon = 3) {
            const auto drzi = std::count_if(pary.begin(), pary.end(), [&](const ParKoty& p) {
                return !drawing::diery::kota_mimo_kresby(p.first, p.second * m, m);
            });
            return n >= aspon && drzi + 1 >= static_cast<std::ptrdiff_t>(n);
        };
        // The sheet's stated scale where the pooled ratio places no
        // dimensioned length farther from it than the drawing's precision:
        // the ratio of figures and feet read to three decimals differs from
        // a scale outside the standard row (1:7, 1:12) in its fifth digit.
        if (predvolena && *predvolena > 0 && std::isfinite(*predvolena)) {
            double naj = 0.0;
            for (const ParKoty& p : pary) naj = std::max(naj, p.second);
            if (std::fabs(s - *predvolena) * naj <= drawing::diery::presnost_kresby(*predvolena)) return *predvolena;
            // Nor does one figure off the drawing move the stated scale, of
            // two figures either (a plate's edge view: its length and its
            // thickness), where the other holds at it.
            if (drzi_okrem_jednej(*predvolena, 2)) return *predvolena;
        }
        for (double m : _STD_MIERKY)
            if (std::fabs(s - m) / m < 0.02) return m;
        // Else the whole scale next to the pooled ratio, held alike.
        const double cela = std::round(s);
        if (cela > 0 && drzi_okrem_jednej(cela)) return cela;
        return s;
    }
    const double H = tmp.Y1 - tmp.Y0;
    if (!zl_y.empty()) return std::nullopt;
    std::optional<std::tuple<double, bool, double>> naj;
    for (double m : _STD_MIERKY) {
        if (!(H > 0)) break;
        std::optional<double> odch;
        bool blizko = false;
        for (const std::optional<double>& r : rozmery) {
            if (!r || *r == 0.0) continue;
            const double d = std::fabs(H * m - *r);
            if (d <= 1.0) blizko = true;
            if (!odch || d < *odch) odch = d;
        }
        if (!blizko) continue;
        const std::tuple<double, bool, double> t{*odch, !(predvolena && *predvolena == m), m};
        if (!naj || t < *naj) naj = t;
    }
    if (!naj) return std::nullopt;
    return std::get<2>(*naj);
}

std::optional<double> _mierka_pohladu(TPohlad& v, std::optional<double> predvolena,
                                      const std::vector<std::optional<double>>& rozmery) {
    // A fixed scale that is not a finite number is no fixed scale.
    if (v.mierka_pevna && *v.mierka_pevna != 0.0 && std::isfinite(*v.mierka_pevna)) return v.mierka_pevna;
    if (std::none_of(v.segs.begin(), v.segs.end(), [](const Ciara& c) { return tekla::zahlbenia::_plna(c.lt); }))
        return std::nullopt;
    const Pohlad11 tmp(v, 1.0);
    const std::vector<Usek> zl_y = _zlomy_y(v);
    const ParyKot pk = _pary_kot(v, tmp, zl_y);
    return _mierka_z_parov(pk.pomery, pk.pary, tmp, zl_y, predvolena, rozmery);
}

std::optional<std::pair<double, int>> _mierka_z_dlzky(TPohlad& v, std::optional<double> s, double dl, double dlzka) {
    if (!s || *s == 0.0 || std::isnan(*s)) return std::nullopt;
    if (!(dl > 0.000001)) return std::nullopt;
    if (!(dlzka > 0)) return std::nullopt;
    const double s3 = *s * dlzka / dl;
    const Pohlad11 tmp(v, 1.0);
    const std::vector<Usek> zl_y = _zlomy_y(v);
    const std::vector<ParKoty> pary = _pary_kot(v, tmp, zl_y).pary;
    // The view's other figures decide the scale: where they hold the
    // drawing's own as well as the one the length gives, the length is the
    // figure off the drawing, and no scale is fitted to absorb it.
    int sedi = 0, zle = 0, sedi_s = 0;
    for (const auto& [h, d] : pary) {
        const bool drzi = !drawing::diery::kota_mimo_kresby(h, d * s3, s3);
        if (!drzi) ++zle;
        if (std::fabs(h - dlzka) <= 0.6) continue;
        if (drzi) ++sedi;
        if (!drawing::diery::kota_mimo_kresby(h, d * *s, *s)) ++sedi_s;
    }
    if (sedi >= 2 && sedi >= 2 * zle && sedi > sedi_s) return std::pair<double, int>{s3, sedi};
    return std::nullopt;
}

}  // namespace tekla::zlomy
