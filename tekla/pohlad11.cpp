#include "tekla/pohlad11.hpp"
#include "tekla/pohlad11_detail.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <tuple>

#include "base/py/pynum.hpp"
#include "base/text.hpp"
#include "drawing/diery/posuny.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"
#include "drawing/diery/retaz_kot.hpp"

namespace tekla {

namespace {

// Widest narrow break; wider ones get no symbol cleanup.
constexpr double UZKY = 12.0;
// Gap ends match within this; gap-end and axis lines stand within it.
constexpr double ZHODA = 0.05;
// Height tolerance of the extent, and of a vertical.
constexpr double VYSKA = 0.001;
// Dimension feet within this of the extent belong to the view.
constexpr double OKRAJ_KOTY = 0.6;
// The farthest a break symbol's lines reach past a thin view's edges.
constexpr double PRESAH_ZNAKU = 2.0;

double pymod(double a, double m) {
    const double r = std::fmod(a, m);
    return r < 0 ? r + m : r;
}

double minx(const Ciara& c) { return std::min(c.x1, c.x2); }
double maxx(const Ciara& c) { return std::max(c.x1, c.x2); }
bool zvisla(const Ciara& c) { return std::fabs(c.x1 - c.x2) < VYSKA; }

bool zhoda(const Medzera& a, const Medzera& b) {
    return std::fabs(a.first - b.first) < ZHODA && std::fabs(a.second - b.second) < ZHODA;
}
bool zhoda_s_niektorou(const Medzera& m, const std::vector<Medzera>& ine) {
    return std::any_of(ine.begin(), ine.end(), [&](const Medzera& g) { return zhoda(m, g); });
}

using Bod3 = std::pair<double, double>;
Bod3 bod3(double x, double y) { return {base::py::round(x, 3), base::py::round(y, 3)}; }

// The lines of a break symbol at its gap's sides that reach past the
// part's edges (lo, hi: the outline's drawn extent without them), as an
// export draws its shortening symbol: each cut back to the edges, in the
// view's lines as in the solid ones, so that every later reading of the
// view takes its extent from the part's lines alone. An overrun of more
// than a quarter of the outline's height (of a thin edge view, more than
// the symbol's few drawn units) is no symbol's and stays.
void orez_konce_zlomov(TPohlad& v, std::vector<Ciara>& plne, const std::vector<bool>& na_konci, double lo, double hi) {
    const double presah = std::max(0.25 * (hi - lo), PRESAH_ZNAKU);
    auto orez = [&](Ciara& c) {
        const double a = std::min(c.y1, c.y2), b = std::max(c.y1, c.y2);
        if (!(b > lo + VYSKA && a < hi - VYSKA)) return false;
        if (!(a < lo - VYSKA || b > hi + VYSKA) || lo - a > presah || b - hi > presah) return false;
        c.y1 = std::clamp(c.y1, lo, hi);
        c.y2 = std::clamp(c.y2, lo, hi);
        return true;
    };
    for (std::size_t i = 0; i < plne.size() && i < na_konci.size(); ++i) {
        if (!na_konci[i]) continue;
        const Ciara pred = plne[i];
        if (!orez(plne[i])) continue;
        for (Ciara& c : v.segs)
            if (c == pred) c = plne[i];
    }
}

}  // namespace

std::optional<int> Pohlad11::usek(double xs) const { return drawing::diery::usek_pohladu(useky, xs, 0.6 * s); }

std::vector<Medzera> Pohlad11::medzery(double yy, double hor, std::optional<double> tol_y) const {
    const double ty = tol_y ? *tol_y : tol_h_;
    auto intervaly = [&](const std::vector<Ciara>& zdroj) {
        std::vector<Usek> out;
        for (const Ciara& c : zdroj)
            if (std::fabs(c.y1 - yy) < ty && std::fabs(c.y2 - yy) < ty) out.emplace_back(minx(c), maxx(c));
        std::sort(out.begin(), out.end());
        return out;
    };
    const std::vector<Usek> sg = intervaly(hl_);
    const std::vector<Usek> kr = intervaly(kratke_);
    std::vector<Medzera> out;
    for (size_t i = 0; i + 1 < sg.size(); ++i) {
        const Usek& a = sg[i];
        const Usek& b = sg[i + 1];
        const double w = b.first - a.second;
        if (!(0.2 <= w && w <= hor)) continue;
        double xx = a.second;
        for (const Usek& k : kr)
            if (k.first <= xx + 0.02 && k.second > xx) xx = k.second;
        if (xx < b.first - 0.02) out.emplace_back(a.second, b.first);
    }
    return out;
}

Pohlad11::Pohlad11(TPohlad& v, double mierka) : view(&v), s(mierka) {
    if (!(s > 0) || !std::isfinite(s))
        throw ChybaPohladu(QStringLiteral("pohľad %1: mierka nie je kladné číslo").arg(v.vid));
    for (const Ciara& c : v.segs)
        if (tekla::zahlbenia::_plna(c.lt)) plne.push_back(c);

    // The drawn extent over the solid lines and the extreme points of the arcs.
    std::vector<double> xs, ys;
    for (const Ciara& c : plne) {
        xs.insert(xs.end(), {c.x1, c.x2});
        ys.insert(ys.end(), {c.y1, c.y2});
    }
    for (const Obluk& o : v.arcs) {
        double sweep = pymod(o.a1 - o.a0, 360.0);
        if (sweep == 0) sweep = 360.0;
        std::vector<double> uhly{o.a0, o.a1};
        for (double u : {0.0, 90.0, 180.0, 270.0}) {
            const double t = pymod(u - o.a0, 360.0);
            if (0 < t && t < sweep) uhly.push_back(u);
        }
        for (double u : uhly) {
            const double r = u * std::numbers::pi / 180.0;
            xs.push_back(o.cx + o.r * std::cos(r));
            ys.push_back(o.cy + o.r * std::sin(r));
        }
    }
    if (xs.empty()) throw ChybaPohladu(QStringLiteral("pohľad %1: chýba geometria").arg(v.vid));
    X0 = *std::min_element(xs.begin(), xs.end());
    X1 = *std::max_element(xs.begin(), xs.end());
    Y0 = *std::min_element(ys.begin(), ys.end());
    Y1 = *std::max_element(ys.begin(), ys.end());

    std::vector<Ciara> ina, osi_zv;
    for (const Ciara& c : plne) {
        const double dx = std::fabs(c.x1 - c.x2), dy = std::fabs(c.y1 - c.y2);
        if (dy < std::max(VYSKA, 0.0005 * dx) && dx > 0.5) hl_.push_back(c);
        if (dy < VYSKA && 1e-6 < dx && dx <= 0.5) kratke_.push_back(c);
        if (dy >= VYSKA) ina.push_back(c);
    }
    for (const Ciara& c : v.segs)
        if (_os(c.lt) && std::fabs(c.x1 - c.x2) < VYSKA && std::fabs(c.y1 - c.y2) > 0.5) osi_zv.push_back(c);
    tol_h_ = std::min(0.02, std::max(VYSKA, 0.0005 * (X1 - X0)));

    auto pri = [](double a, double b) { return std::fabs(a - b) < ZHODA; };
    auto cez = [&](const Medzera& m) {
        return std::any_of(plne.begin(), plne.end(),
                           [&](const Ciara& c) { return minx(c) < m.first - ZHODA && maxx(c) > m.second + ZHODA; });
    };
    auto zvisla_na_konci = [&](const Medzera& m) {
        return std::any_of(plne.begin(), plne.end(),
                           [&](const Ciara& c) { return zvisla(c) && (pri(c.x1, m.first) || pri(c.x1, m.second)); });
    };
    auto osi_na_koncoch = [&](const Medzera& m) {
        auto pri_x = [&](double xx) {
            return std::any_of(osi_zv.begin(), osi_zv.end(), [&](const Ciara& c) { return pri(c.x1, xx); });
        };
        return pri_x(m.first) && pri_x(m.second);
    };
    auto sikme_na_koncoch = [&](const Medzera& m) {
        auto pri_x = [&](double xx) {
            return std::any_of(ina.begin(), ina.end(), [&](const Ciara& c) { return pri(c.x1, xx) || pri(c.x2, xx); });
        };
        return pri_x(m.first) && pri_x(m.second);
    };

    // A gap of an edge that the part's own outline closes within it: lines
    // and arcs inside the gap's x leading from one of its ends at the edge's
    // height to the other (the flanks and bottom of a notch, a V, a round
    // notch). A break draws nothing that joins its two sides.
    auto zarez = [&](const Medzera& m, double yy) {
        auto v_medzere = [&](double xx) { return m.first - ZHODA <= xx && xx <= m.second + ZHODA; };
        std::vector<std::pair<Bod3, Bod3>> hrany;
        for (const Ciara& c : plne)
            if (v_medzere(c.x1) && v_medzere(c.x2)) hrany.push_back({{c.x1, c.y1}, {c.x2, c.y2}});
        for (const Obluk& o : v.arcs) {
            const double a0 = o.a0 * std::numbers::pi / 180.0, a1 = o.a1 * std::numbers::pi / 180.0;
            const Bod3 p0{o.cx + o.r * std::cos(a0), o.cy + o.r * std::sin(a0)};
            const Bod3 p1{o.cx + o.r * std::cos(a1), o.cy + o.r * std::sin(a1)};
            if (v_medzere(p0.first) && v_medzere(p1.first)) hrany.push_back({p0, p1});
        }
        // Bounded on any drawing: a gap holding this many lines is no notch.
        if (hrany.empty() || hrany.size() > 400) return false;
        auto blizko = [](const Bod3& a, const Bod3& b) {
            return std::fabs(a.first - b.first) < ZHODA && std::fabs(a.second - b.second) < ZHODA;
        };
        const Bod3 ciel{m.second, yy};
        std::vector<Bod3> cela{{m.first, yy}};
        std::vector<char> pouzita(hrany.size(), 0);
        for (std::size_t i = 0; i < cela.size(); ++i) {
            if (blizko(cela[i], ciel)) return true;
            for (std::size_t j = 0; j < hrany.size(); ++j) {
                if (pouzita[j]) continue;
                const auto& [a, b] = hrany[j];
                if (!blizko(a, cela[i]) && !blizko(b, cela[i])) continue;
                pouzita[j] = 1;
                cela.push_back(blizko(a, cela[i]) ? b : a);
            }
        }
        return false;
    };
    auto zarez_okraja = [&](const Medzera& m) { return zarez(m, Y0) || zarez(m, Y1); };

    // Breaks seen at both edges, wide breaks, breaks seen at one edge.
    std::vector<Medzera> br;
    const std::vector<Medzera> dole = medzery(Y0), hore = medzery(Y1);
    for (const Medzera& m : dole)
        if (zhoda_s_niektorou(m, hore) && !zarez_okraja(m)) br.push_back(m);
    const double hor_ = std::max(60.0, 0.25 * (X1 - X0));
    const std::vector<Medzera> hore_siroke = medzery(Y1, hor_);
    for (const Medzera& m : medzery(Y0, hor_))
        if (m.second - m.first > UZKY && zhoda_s_niektorou(m, hore_siroke) && !zarez_okraja(m)) br.push_back(m);
    for (const auto* zoznam : {&dole, &hore}) {
        for (const Medzera& m : *zoznam) {
            if (zhoda_s_niektorou(m, br) || cez(m) || zvisla_na_konci(m) || zarez_okraja(m)) continue;
            if (sikme_na_koncoch(m) || osi_na_koncoch(m)) br.push_back(m);
        }
    }
    // The break symbol itself: a narrow gap at two heights or more of the
    // horizontal edges, no horizontal edge across it, and at each of its ends
    // a tooth (an oblique line) or a gap-end line standing out of the
    // outline above and below (what a model built before leaves of the
    // symbol). The view's extent may then be the teeth's rather than the
    // outline's, and its longest edges those of an end tab rather than the
    // shortened ones.
    if (br.empty() && !hl_.empty()) {
        double hl_lo = INFINITY, hl_hi = -INFINITY;
        for (const Ciara& c : hl_) hl_lo = std::min({hl_lo, c.y1, c.y2}), hl_hi = std::max({hl_hi, c.y1, c.y2});
        auto zub_pri = [&](double xx) {
            return std::any_of(ina.begin(), ina.end(), [&](const Ciara& c) {
                if (zvisla(c))
                    return pri(c.x1, xx) && std::min(c.y1, c.y2) < hl_lo - ZHODA && std::max(c.y1, c.y2) > hl_hi + ZHODA;
                return pri(c.x1, xx) || pri(c.x2, xx);
            });
        };
        auto cez_vodorovna = [&](const Medzera& m) {
            return std::any_of(hl_.begin(), hl_.end(),
                               [&](const Ciara& c) { return minx(c) < m.first - ZHODA && maxx(c) > m.second + ZHODA; });
        };
        std::set<double> vysky;
        for (const Ciara& c : hl_) vysky.insert(base::py::round((c.y1 + c.y2) / 2, 3));
        std::vector<std::pair<Medzera, int>> kand;
        for (const double y : vysky)
            for (const Medzera& m : medzery(y)) {
                if (cez_vodorovna(m) || !zub_pri(m.first) || !zub_pri(m.second) || zarez(m, y)) continue;
                const auto it = std::find_if(kand.begin(), kand.end(), [&](const auto& k) { return zhoda(k.first, m); });
                if (it == kand.end()) kand.emplace_back(m, 1);
                else ++it->second;
            }
        for (const auto& [m, n] : kand)
            if (n >= 2) br.push_back(m);
    }
    // Fallbacks: a looser height with axis lines, then the two longest heights.
    if (br.empty() && !hl_.empty()) {
        const std::vector<Medzera> hore2 = medzery(Y1, UZKY, 0.04);
        for (const Medzera& m : medzery(Y0, UZKY, 0.04))
            if (zhoda_s_niektorou(m, hore2) && osi_na_koncoch(m) && !cez(m) && !zvisla_na_konci(m) && !zarez_okraja(m))
                br.push_back(m);
        if (br.empty()) {
            std::map<double, double> dl_y;
            for (const Ciara& c : hl_) dl_y[base::py::round((c.y1 + c.y2) / 2, 3)] += std::fabs(c.x2 - c.x1);
            std::vector<double> dlhe_y;
            for (const auto& [k, sucet] : dl_y)
                if (sucet >= 0.5 * (X1 - X0)) dlhe_y.push_back(k);
            if (dlhe_y.size() >= 2 && (dlhe_y.front() > Y0 + VYSKA || dlhe_y.back() < Y1 - VYSKA)) {
                const std::vector<Medzera> hore_d = medzery(dlhe_y.back());
                for (const Medzera& m : medzery(dlhe_y.front()))
                    if (zhoda_s_niektorou(m, hore_d) && !zarez(m, dlhe_y.front()) && !zarez(m, dlhe_y.back()))
                        br.push_back(m);
            }
        }
    }
    std::sort(br.begin(), br.end());

    // Break-symbol lines of the narrow breaks, and the height without them.
    std::vector<Medzera> uzke;
    for (const Medzera& m : br)
        if (m.second - m.first <= UZKY) uzke.push_back(m);
    if (!uzke.empty()) {
        std::vector<double> zx;
        for (const Medzera& m : uzke) zx.insert(zx.end(), {m.first, m.second});
        auto v_pasme = [&](const Ciara& g) {
            return std::any_of(uzke.begin(), uzke.end(), [&](const Medzera& m) {
                const double w = m.second - m.first;
                return m.first - 3.5 * w - ZHODA <= minx(g) && maxx(g) <= m.second + 3.5 * w + ZHODA;
            });
        };
        std::vector<bool> na_konci(plne.size(), false);  // gap-end verticals, by entry
        std::set<Bod3> body;
        for (size_t i = 0; i < plne.size(); ++i) {
            const Ciara& c = plne[i];
            if (!zvisla(c) || !std::any_of(zx.begin(), zx.end(), [&](double z) { return pri(c.x1, z); })) continue;
            na_konci[i] = true;
            body.insert(bod3(c.x1, c.y1));
            body.insert(bod3(c.x2, c.y2));
        }
        // An edge the break interrupts: a horizontal line ending at a side of
        // a narrow break's gap, the gap found at its height. A break drawn by
        // its cut edges joins them there; a short stretch beyond it is still
        // the part's edge, no tooth.
        auto prerusena = [&](const Ciara& g) {
            if (!(std::fabs(g.y1 - g.y2) < VYSKA)) return false;
            return std::any_of(uzke.begin(), uzke.end(), [&](const Medzera& m) {
                if (!pri(maxx(g), m.first) && !pri(minx(g), m.second)) return false;
                return zhoda_s_niektorou(m, medzery((g.y1 + g.y2) / 2));
            });
        };
        std::vector<size_t> kand;
        for (size_t i = 0; i < plne.size(); ++i)
            if (v_pasme(plne[i]) && std::fabs(plne[i].x1 - plne[i].x2) >= VYSKA && !prerusena(plne[i]))
                kand.push_back(i);
        std::vector<bool> zub(plne.size(), false);
        bool su_zuby = false;
        for (bool pridal = true; pridal;) {
            pridal = false;
            for (size_t i : kand) {
                if (zub[i]) continue;
                const Bod3 p1 = bod3(plne[i].x1, plne[i].y1), p2 = bod3(plne[i].x2, plne[i].y2);
                if (!body.count(p1) && !body.count(p2)) continue;
                zub[i] = true;
                su_zuby = pridal = true;
                body.insert(p1);
                body.insert(p2);
            }
        }
        bool konce_k_okraju = false;
        for (size_t i = 0; i < plne.size(); ++i)
            if (na_konci[i] && std::min(plne[i].y1, plne[i].y2) < Y0 + VYSKA &&
                std::max(plne[i].y1, plne[i].y2) > Y1 - VYSKA)
                konce_k_okraju = true;

        std::vector<Ciara> zostava;
        std::vector<bool> zostava_na_konci;
        using Kluc4 = std::tuple<double, double, double, double>;
        auto kluc4 = [](const Ciara& c) {
            return Kluc4{base::py::round(c.x1, 4), base::py::round(c.y1, 4), base::py::round(c.x2, 4),
                         base::py::round(c.y2, 4)};
        };
        std::set<Kluc4> kl_z;
        for (size_t i = 0; i < plne.size(); ++i) {
            if (zub[i]) {
                kl_z.insert(kluc4(plne[i]));
            } else {
                zostava.push_back(plne[i]);
                zostava_na_konci.push_back(na_konci[i]);
            }
        }
        if (su_zuby) {
            plne = std::move(zostava);
            std::erase_if(v.segs, [&](const Ciara& c) { return kl_z.count(kluc4(c)) > 0; });
        }
        if (su_zuby || konce_k_okraju) {
            std::vector<double> ys_;
            for (size_t i = 0; i < plne.size(); ++i) {
                if (su_zuby ? zostava_na_konci[i] : na_konci[i]) continue;
                ys_.insert(ys_.end(), {plne[i].y1, plne[i].y2});
            }
            if (!ys_.empty()) {
                const double lo = *std::min_element(ys_.begin(), ys_.end());
                const double hi = *std::max_element(ys_.begin(), ys_.end());
                if (lo > Y0 + VYSKA || hi < Y1 - VYSKA) {
                    Y0 = lo;
                    Y1 = hi;
                    orez_konce_zlomov(v, plne, su_zuby ? zostava_na_konci : na_konci, lo, hi);
                }
            }
        }
    }

    // Breaks and segments in scaled units.
    for (const Medzera& m : br) zlomy_k.insert(zlomy_k.end(), {m.first, m.second});
    x0 = 0.0;
    x1 = (X1 - X0) * s;
    y0 = 0.0;
    y1 = (Y1 - Y0) * s;
    vyska = y1;
    for (double z : zlomy_k) zlomy.push_back(x(z));
    std::vector<double> hranice{x0};
    hranice.insert(hranice.end(), zlomy.begin(), zlomy.end());
    hranice.push_back(x1);
    for (size_t i = 0; i + 1 < hranice.size(); i += 2) useky.emplace_back(hranice[i], hranice[i + 1]);

    // The view's dimensions: horizontal ones within the extent in scaled x.
    auto v_rozsahu = [&](double xx) { return X0 - OKRAJ_KOTY <= xx && xx <= X1 + OKRAJ_KOTY; };
    for (const Kota& k : v.koty) {
        if (!k.vodorovna) {
            zvi.push_back(k);
            continue;
        }
        if (!v_rozsahu(k.a.x) || !v_rozsahu(k.b.x)) continue;
        Kota n;
        n.hodnota = k.hodnota;
        n.a = {x(k.a.x), 0.0};
        n.b = {x(k.b.x), 0.0};
        n.vodorovna = true;
        n.ciara = k.ciara;
        vod.push_back(n);
    }

    // Heights of the horizontal lines that are no axis lines, after the
    // break symbols left the view.
    std::map<double, double> vysky;
    for (const Ciara& c : v.segs)
        if (std::fabs(c.y1 - c.y2) < 1e-6 && std::fabs(c.x1 - c.x2) > 0.5 && !_os(c.lt))
            vysky[base::py::round(y(c.y1), 2)] += std::fabs(c.x1 - c.x2);
    double dlzka_k = X1 - X0;
    for (std::size_t i = 0; i + 1 < zlomy_k.size(); i += 2) dlzka_k -= zlomy_k[i + 1] - zlomy_k[i];
    for (const auto& [yy, d] : vysky) {
        hlines.push_back(yy);
        if (d >= 0.5 * dlzka_k) hlines_pozdlz.push_back(yy);
    }

    // Hole edges seen from the side: short vertical lines of hole groups.
    for (const Bolt& b : v.bolty)
        for (const Usecka& c : b.ciary) {
            const double dy = std::fabs(c.y1 - c.y2);
            if (std::fabs(c.x1 - c.x2) <= 0.02 * dy + 1e-6 && 0 < dy * s && dy * s < 30)
                znacky.push_back({x((c.x1 + c.x2) / 2), y(std::min(c.y1, c.y2)), y(std::max(c.y1, c.y2))});
        }

    // Where the view draws something: line ends, centres of holes and arcs.
    const auto miesto = [&](double xk, double yk) {
        miesta_x_.push_back(x(xk));
        miesta_y_.push_back(y(yk));
    };
    for (const Ciara& c : v.segs) miesto(c.x1, c.y1), miesto(c.x2, c.y2);
    for (const Obluk& o : v.arcs) miesto(o.cx, o.cy);
    for (const Bolt& b : v.bolty) {
        for (const Kruh& k : b.kruhy) miesto(k.cx, k.cy);
        for (const KruhG& k : b.oblukyg) miesto(k.cx, k.cy);
        for (const Usecka& c : b.ciary) miesto(c.x1, c.y1), miesto(c.x2, c.y2);
    }
    std::sort(miesta_x_.begin(), miesta_x_.end());
    std::sort(miesta_y_.begin(), miesta_y_.end());

    // The vertical chain from the bottom edge.
    _y_tol = 0.6 / s;
    for (const Kota& k : v.koty)
        if (!k.vodorovna) _y_koty.push_back({std::min(k.a.y, k.b.y), std::max(k.a.y, k.b.y), k.hodnota});
    _dopocitaj_y({{Y0, 0.0}});
}

Pohlad11::Pohlad11(std::shared_ptr<TPohlad> v, double mierka)
    : Pohlad11(*(v ? v : throw ChybaPohladu(QStringLiteral("pohľad chýba"))), mierka) {
    drzany = std::move(v);
}

void Pohlad11::_dopocitaj_y(const std::vector<std::pair<double, double>>& pevne) {
    const double tol = _y_tol;
    std::vector<double> uzly = drawing::diery::paty_kratkych(_y_koty, tol, s);
    auto uzol = [&](double yy, std::optional<int> ine = std::nullopt) {
        int naj = -1;
        double d_naj = 0.0;
        for (size_t i = 0; i < uzly.size(); ++i) {
            if (ine && static_cast<int>(i) == *ine) continue;
            const double d = std::fabs(uzly[i] - yy);
            if (d < tol && (naj < 0 || d < d_naj)) {
                naj = static_cast<int>(i);
                d_naj = d;
            }
        }
        if (naj >= 0) return naj;
        uzly.push_back(yy);
        return static_cast<int>(uzly.size()) - 1;
    };
    std::map<int, drawing::diery::NodeValue> kotvy;
    for (const auto& [yy, hodnota] : pevne) kotvy[uzol(yy)] = {hodnota, yy == Y0 ? 0.0 : 0.01};
    std::vector<drawing::diery::ChainDimension> kk;
    for (const drawing::diery::YKota& k : _y_koty) {
        const int na = uzol(k.a);
        const int nb = uzol(k.b, drawing::diery::ina_pata(na, k.a, k.b, k.val, s));
        kk.push_back({na, nb, k.val});
    }
    const drawing::diery::ChainSolution r = drawing::diery::ries_retaz_kot(
        kotvy, kk, [&](int i) -> std::optional<double> { return (uzly[static_cast<size_t>(i)] - Y0) * s; }, 0.5);

    std::set<int> spojene;
    for (const auto& [i, _] : kotvy) spojene.insert(i);
    for (bool pridal = true; pridal;) {
        pridal = false;
        for (const drawing::diery::ChainDimension& d : kk)
            if (spojene.count(d.a) != spojene.count(d.b)) {
                spojene.insert(d.a);
                spojene.insert(d.b);
                pridal = true;
            }
    }
    _y_presne.clear();
    for (int i : spojene) _y_presne.insert(uzly[static_cast<size_t>(i)]);
    _y_kot = _tabulka_y_kot(uzly, r);
    _y_dv.clear();
    for (const auto& [i, z] : r.znam) _y_dv[uzly[static_cast<size_t>(i)]] = z.neistota;
}

std::vector<QString> Pohlad11::nastav_x(const std::vector<std::optional<double>>& posuny, double dlzka,
                                        bool presne_koty) {
    _posuny_x = posuny;
    _x_kot.clear();
    _x_tol = 0.0;
    if (posuny.empty() || !presne_koty) return {};
    const double tol = std::max(0.35, 0.05 * s);
    _x_tol = tol;
    std::vector<double> uzly;
    auto uzol = [&](double xx) {
        for (size_t i = 0; i < uzly.size(); ++i)
            if (std::fabs(uzly[i] - xx) <= tol) return static_cast<int>(i);
        uzly.push_back(xx);
        return static_cast<int>(uzly.size()) - 1;
    };
    const int ia0 = uzol(x0);
    const int ia1 = uzol(x1);
    std::vector<drawing::diery::ChainDimension> koty;
    for (const Kota& k : vod) {
        const int a = uzol(k.a.x);
        const int b = uzol(k.b.x);
        koty.push_back({a, b, k.hodnota});
    }
    auto geo = [&](int i) -> std::optional<double> {
        const double u = uzly[static_cast<size_t>(i)];
        const std::optional<int> j = usek(u);
        if (!j || static_cast<size_t>(*j) >= posuny.size() || !posuny[static_cast<size_t>(*j)]) return std::nullopt;
        return u + *posuny[static_cast<size_t>(*j)];
    };
    std::map<int, drawing::diery::NodeValue> kotvy;
    kotvy[ia0] = {0.0, 0.0};
    kotvy[ia1] = {dlzka, drawing::diery::neistota_koty(dlzka)};
    const drawing::diery::ChainSolution r = drawing::diery::ries_retaz_kot(kotvy, koty, geo);
    std::vector<QString> rozpory = r.rozpory;
    for (const auto& [i, z] : r.znam) {
        const std::optional<double> g = geo(i);
        if (!g || !(std::fabs(*g - z.hodnota) > z.neistota + 0.05 + 0.02 * s)) continue;
        rozpory.push_back(QStringLiteral("x=") + base::py::qfmt_g(z.hodnota) +
                          QStringLiteral(": kresba ") + base::py::qfmt_f(*g, 2) +
                          QStringLiteral(" nesedí s kótami o ") +
                          base::py::qfmt_f(std::fabs(*g - z.hodnota), 2) +
                          QStringLiteral(" mm — použité kóty"));
    }
    _x_kot = _tabulka_x_kot(uzly, r, *this);
    return rozpory;
}

namespace {
double pohlad11_medzi(double x, double lo, double hi) { return std::min(std::max(x, lo), hi); }
}  // namespace

// Within what a place counts as drawn at a dimensioned place, and how far
// apart two places are drawn as two (scaled mm): the export draws a
// dimension's foot at the place it measures, to its coordinates' precision.
constexpr double NA_UZLE = 0.05, MIMO_UZLA = 0.1;

bool Pohlad11::_ine_pri_uzle(const std::vector<double>& miesta, double uzol, double miesto) {
    if (!(std::fabs(miesto - uzol) > MIMO_UZLA)) return false;
    const auto it = std::lower_bound(miesta.begin(), miesta.end(), uzol - NA_UZLE);
    return it != miesta.end() && *it <= uzol + NA_UZLE;
}

std::optional<double> Pohlad11::xr(double x11) const {
    const std::optional<int> i = usek(x11);
    if (!i || static_cast<size_t>(*i) >= _posuny_x.size() || !_posuny_x[static_cast<size_t>(*i)]) return std::nullopt;
    const double posun = *_posuny_x[static_cast<size_t>(*i)];
    // A place drawn beside a dimensioned place that something else is drawn
    // at is its own place: the node is that thing's (a notch's flank beside
    // a hole's dimensioned place is never moved to the hole's).
    for (const UzolX& u : _x_kot)
        if (std::fabs(u.k - x11) <= _x_tol && !(kresba_presna.value_or(false) && _ine_pri_uzle(miesta_x_, u.k, x11)))
            return u.rozsah ? pohlad11_medzi(x11 + posun, u.rozsah->lo, u.rozsah->hi) : u.hodnota;
    const UzolX* pod = nullptr;
    const UzolX* nad = nullptr;
    for (const UzolX& u : _x_kot) {
        if (u.usek != i) continue;
        if (u.k < x11) pod = &u;
        if (u.k > x11 && !nad) nad = &u;
    }
    if (pod && nad && nad->k - pod->k > 1.0) {
        if (std::fabs(pod->k + posun - pod->hodnota) <= 1.0 && std::fabs(nad->k + posun - nad->hodnota) <= 1.0)
            return x11 + posun;
        return pod->hodnota + (x11 - pod->k) * (nad->hodnota - pod->hodnota) / (nad->k - pod->k);
    }
    return x11 + posun;
}

double Pohlad11::yr(double yk) const {
    const std::vector<drawing::diery::UzolKot> n = drawing::diery::uzol_kot(_y_kot, yk, _y_tol, s);
    // In a drawing exact to its scale a place drawn beside a dimensioned
    // place that something else is drawn at is its own (a notch's bottom
    // half a millimetre beside a hole's dimensioned place keeps its depth).
    if (!n.empty() && !(kresba_presna.value_or(false) && _ine_pri_uzle(miesta_y_, y(n.front().k), y(yk)))) {
        const drawing::diery::UzolKot& u = n.front();
        if (u.rozsah) return pohlad11_medzi(y(yk), u.rozsah->lo, u.rozsah->hi);
        if (!kresba_presna.value_or(false)) return u.hodnota;
        const auto it = _y_dv.find(u.k);
        const double dv = (it == _y_dv.end() ? 0.5 : it->second) + 0.01;
        // In a drawing exact to its scale a place drawn farther from the
        // node than the drawing's accuracy is not the node's (a notch's
        // bottom half a millimetre beside a hole's dimensioned place): it
        // lies between the nodes beside it. The node is drawn where its
        // place is, so the uncertainty of its stated value does not widen
        // that; a place that is the node's takes its value within it.
        if (std::fabs(yk - u.k) * s <= 0.05 + 0.02 * s) return pohlad11_medzi(y(yk), u.hodnota - dv, u.hodnota + dv);
    }
    const drawing::diery::UzolKot* pod = nullptr;
    const drawing::diery::UzolKot* nad = nullptr;
    for (const drawing::diery::UzolKot& u : _y_kot) {
        if (u.k < yk) pod = &u;
        if (u.k > yk && !nad) nad = &u;
    }
    if (pod && nad) return pod->hodnota + (yk - pod->k) * (nad->hodnota - pod->hodnota) / (nad->k - pod->k);
    if (pod) return pod->hodnota + (yk - pod->k) * s;
    return y(yk);
}

double Pohlad11::yr_kontura(double yk) const {
    if (!kresba_presna.value_or(false) || !drawing::diery::uzol_kot(_y_kot, yk, _y_tol, s).empty()) return yr(yk);
    const drawing::diery::UzolKot* pod = nullptr;
    const drawing::diery::UzolKot* nad = nullptr;
    for (const drawing::diery::UzolKot& u : _y_kot) {
        if (u.k < yk) pod = &u;
        if (u.k > yk && !nad) nad = &u;
    }
    if (!pod || !nad) return yr(yk);
    auto odch = [&](const drawing::diery::UzolKot& u) {
        const auto it = _y_dv.find(u.k);
        const double dv = (it == _y_dv.end() ? 0.5 : it->second) + 0.01;
        const double ex = y(u.k);
        return pohlad11_medzi(ex, u.hodnota - dv, u.hodnota + dv) - ex;
    };
    const double o1 = odch(*pod), o2 = odch(*nad);
    return y(yk) + o1 + (o2 - o1) * (yk - pod->k) / (nad->k - pod->k);
}

std::optional<double> Pohlad11::vyska_z_kot() const {
    const std::vector<drawing::diery::UzolKot> n = drawing::diery::uzol_kot(_y_kot, Y1, _y_tol, s);
    if (!n.empty() && _y_presne.count(n.front().k)) return n.front().hodnota;
    return std::nullopt;
}

void Pohlad11::kotva_vysky(double Hn) { _dopocitaj_y({{Y0, 0.0}, {Y1, Hn}}); }

std::vector<drawing::diery::UzolKot> _tabulka_y_kot(const std::vector<double>& uzly, const drawing::diery::ChainSolution& r) {
    std::vector<drawing::diery::UzolKot> out;
    for (const auto& [i, z] : r.znam) {
        if (i < 0 || static_cast<size_t>(i) >= uzly.size()) continue;
        const auto it = r.rozsah.find(i);
        out.push_back({uzly[static_cast<size_t>(i)], z.hodnota,
                       it == r.rozsah.end() ? std::nullopt : std::optional(it->second)});
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return std::tie(a.k, a.hodnota) < std::tie(b.k, b.hodnota);
    });
    return out;
}

std::vector<UzolX> _tabulka_x_kot(const std::vector<double>& uzly, const drawing::diery::ChainSolution& r,
                                  const Pohlad11& p) {
    std::vector<UzolX> out;
    for (const auto& [i, z] : r.znam) {
        if (i < 0 || static_cast<size_t>(i) >= uzly.size()) continue;
        const double k = uzly[static_cast<size_t>(i)];
        const auto it = r.rozsah.find(i);
        out.push_back({k, z.hodnota, p.usek(k), it == r.rozsah.end() ? std::nullopt : std::optional(it->second)});
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return std::tie(a.k, a.hodnota) < std::tie(b.k, b.hodnota);
    });
    return out;
}

}  // namespace tekla
