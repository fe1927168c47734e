// Inner cut-outs of a face and cut-outs in the web of an I or U section,
// recognised as closed or flange-bound groups of drawn edges.

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/py/pynum.hpp"
#include "drawing/rezy/zarezy.hpp"
#include "drawing/rezy/zarezy_detail.hpp"
#include "nc1/model.hpp"

namespace drawing::rezy {

namespace {

struct Bunka {
    long long gx, gy;
    bool operator==(const Bunka&) const = default;
};
struct BunkaHash {
    size_t operator()(const Bunka& b) const noexcept {
        return std::hash<long long>()(b.gx) * 1000003u ^ std::hash<long long>()(b.gy);
    }
};

// Nodes joined within a square window of ±okno per axis; the oldest node that
// matches wins and joined points move nothing. A grid of cells at least as
// wide as the window keeps each lookup to nine cells.
class Uzly {
public:
    Uzly(double bunka, double okno) : bunka_(bunka), okno_(okno) {}
    int uzol(double x, double y) {
        const Bunka b = bunka(x, y);
        int najdeny = -1;
        for (long long dx = -1; dx <= 1; ++dx)
            for (long long dy = -1; dy <= 1; ++dy) {
                const auto it = mriezka_.find({b.gx + dx, b.gy + dy});
                if (it == mriezka_.end()) continue;
                for (int k : it->second)
                    if (std::abs(x - body_[k].first) <= okno_ && std::abs(y - body_[k].second) <= okno_ &&
                        (najdeny < 0 || k < najdeny))
                        najdeny = k;
            }
        if (najdeny >= 0) return najdeny;
        body_.emplace_back(x, y);
        mriezka_[b].push_back(static_cast<int>(body_.size() - 1));
        return static_cast<int>(body_.size() - 1);
    }
    const std::pair<double, double>& operator[](int k) const { return body_[k]; }

private:
    Bunka bunka(double x, double y) const {
        // Coordinates far beyond any drawing land in the outermost cells.
        const auto c = [&](double v) {
            const double f = std::floor(v / bunka_);
            return static_cast<long long>(std::clamp(f, -4e18, 4e18));
        };
        return {c(x), c(y)};
    }
    double bunka_, okno_;
    std::vector<std::pair<double, double>> body_;
    std::unordered_map<Bunka, std::vector<int>, BunkaHash> mriezka_;
};

bool konecne(const HranaPohladu& s) {
    return std::all_of(s.begin(), s.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

VyrezyPlochy vyrezy_plochy(const std::vector<HranaPohladu>& segs, double W, double L, double tol,
                           std::optional<std::pair<double, double>> mimo, const std::vector<KruhDiery>& kruhy) {
    VyrezyPlochy out;
    Uzly uzly(0.1, 0.05);
    std::vector<std::pair<int, int>> hrany;
    std::vector<int> ind;
    for (size_t i = 0; i < segs.size(); ++i) {
        const auto& [x1, y1, x2, y2] = segs[i];
        if (!konecne(segs[i]) || std::hypot(x2 - x1, y2 - y1) < 1e-6) continue;
        const int m = uzly.uzol(x1, y1);
        const int n = uzly.uzol(x2, y2);
        if (m == n) continue;
        hrany.emplace_back(m, n);
        ind.push_back(static_cast<int>(i));
    }
    std::unordered_map<int, std::vector<int>> sus;
    for (size_t k = 0; k < hrany.size(); ++k) {
        sus[hrany[k].first].push_back(static_cast<int>(k));
        sus[hrany[k].second].push_back(static_cast<int>(k));
    }
    std::vector<bool> videne(hrany.size(), false);
    for (size_t k0 = 0; k0 < hrany.size(); ++k0) {
        if (videne[k0]) continue;
        std::set<int> comp;
        std::vector<int> zasobnik{static_cast<int>(k0)};
        while (!zasobnik.empty()) {
            const int k = zasobnik.back();
            zasobnik.pop_back();
            if (!comp.insert(k).second) continue;
            for (int u : {hrany[k].first, hrany[k].second})
                for (int k2 : sus[u])
                    if (!comp.count(k2)) zasobnik.push_back(k2);
        }
        std::set<int> nody;
        for (int k : comp) videne[k] = true, nody.insert(hrany[k].first), nody.insert(hrany[k].second);

        if (comp.size() < nody.size()) continue;
        double xmin = INFINITY, xmax = -INFINITY, ymin = INFINITY, ymax = -INFINITY;
        bool okraj = false;
        for (int u : nody) {
            const auto [x, y] = uzly[u];
            xmin = std::min(xmin, x), xmax = std::max(xmax, x), ymin = std::min(ymin, y), ymax = std::max(ymax, y);
            if (!(tol < y && y < W - tol && tol < x && x < L - tol)) okraj = true;
        }
        if (okraj) continue;
        if (mimo && ymin < mimo->second + tol && ymax > mimo->first - tol) continue;
        const bool v_diere = std::any_of(kruhy.begin(), kruhy.end(), [&](const KruhDiery& c) {
            return std::all_of(nody.begin(), nody.end(), [&](int u) {
                return std::hypot(uzly[u].first - c[0], uzly[u].second - c[1]) <= c[2] + tol;
            });
        });
        if (v_diere) continue;
        if (nody.size() >= 8) {
            double sx = 0, sy = 0;
            for (int u : nody) sx += uzly[u].first, sy += uzly[u].second;
            const double cx = sx / static_cast<double>(nody.size()), cy = sy / static_cast<double>(nody.size());
            double dmin = INFINITY, dmax = -INFINITY;
            for (int u : nody) {
                const double d = std::hypot(uzly[u].first - cx, uzly[u].second - cy);
                dmin = std::min(dmin, d), dmax = std::max(dmax, d);
            }
            if (dmax - dmin <= std::max(0.5, 0.03 * dmax)) {
                out.ine.emplace_back(xmin, xmax);
                continue;
            }
        }
        if (comp.size() != nody.size() ||
            std::any_of(nody.begin(), nody.end(), [&](int u) { return sus[u].size() != 2; })) {
            out.ine.emplace_back(xmin, xmax);
            continue;
        }
        // Walk the loop from its lowest node, always along the first edge
        // other than the one arrived by.
        const int start = *nody.begin();
        std::vector<std::pair<double, double>> body;
        int u = start, prisiel = -1;
        for (size_t krok = 0; krok <= comp.size(); ++krok) {
            body.push_back(uzly[u]);
            const auto& s = sus[u];
            const int k = s[0] != prisiel ? s[0] : s[1];
            u = hrany[k].first == u ? hrany[k].second : hrany[k].first;
            prisiel = k;
            if (u == start) break;
        }
        if (nc1::twice_signed_area(body, [](const auto& p) { return std::pair<double, double>(p); }) < 0)
            std::reverse(body.begin(), body.end());
        Obrys o;
        for (const auto& [x, y] : body) o.push_back(drawing::diery::bod(x, y, 0.0));
        o = _bez_zdvojenych(o);
        if (o.size() < 3) continue;
        out.vyrezy.push_back(std::move(o));
        for (int k : comp) out.pouzite.insert(ind[k]);
    }
    return out;
}

VyrezyStojiny vyrezy_v_stojine(const std::vector<HranaPohladu>& segs, const std::vector<OblukPohladu>& obluky,
                               double x0, double x1, std::pair<double, double> y_pas, double tol, double tol_koniec) {
    VyrezyStojiny out;
    const double yd = std::min(y_pas.first, y_pas.second), yh = std::max(y_pas.first, y_pas.second);
    struct Prvok {
        bool obluk;
        int zdroj;
        std::pair<double, double> od, po;
        double r;
        std::pair<double, double> stred;
    };
    const auto v_pasme = [&](double y) { return yd - tol <= y && y <= yh + tol; };
    std::vector<Prvok> prvky;
    for (size_t i = 0; i < segs.size(); ++i) {
        const auto& [sx1, sy1, sx2, sy2] = segs[i];
        if (!konecne(segs[i]) || std::hypot(sx2 - sx1, sy2 - sy1) < 1e-6) continue;
        if (!v_pasme(sy1) || !v_pasme(sy2)) continue;
        if (std::abs(sy1 - sy2) < tol && (std::abs(sy1 - yd) < tol || std::abs(sy1 - yh) < tol)) continue;
        prvky.push_back({false, static_cast<int>(i), {sx1, sy1}, {sx2, sy2}, 0.0, {0.0, 0.0}});
    }
    for (size_t i = 0; i < obluky.size(); ++i) {
        const auto& o = obluky[i];
        if (!std::isfinite(o.cx) || !std::isfinite(o.cy) || !std::isfinite(o.r) || !std::isfinite(o.a0) ||
            !std::isfinite(o.a1))
            continue;
        const std::pair<double, double> a{o.cx + o.r * std::cos(base::py::radians(o.a0)), o.cy + o.r * std::sin(base::py::radians(o.a0))};
        const std::pair<double, double> c{o.cx + o.r * std::cos(base::py::radians(o.a1)), o.cy + o.r * std::sin(base::py::radians(o.a1))};
        if (!v_pasme(a.second) || !v_pasme(c.second)) continue;
        prvky.push_back({true, static_cast<int>(i), a, c, o.r, {o.cx, o.cy}});
    }
    if (prvky.empty()) return out;

    Uzly uzly(tol > 0 ? tol : 1e-9, tol);
    std::vector<std::pair<int, int>> konce;
    for (const auto& p : prvky) {
        const int a = uzly.uzol(p.od.first, p.od.second);
        const int c = uzly.uzol(p.po.first, p.po.second);
        konce.emplace_back(a, c);
    }
    std::unordered_map<int, std::vector<int>> sus;
    for (size_t k = 0; k < konce.size(); ++k) {
        sus[konce[k].first].push_back(static_cast<int>(k));
        sus[konce[k].second].push_back(static_cast<int>(k));
    }
    std::vector<bool> vzate(prvky.size(), false);
    for (size_t k0 = 0; k0 < prvky.size(); ++k0) {
        if (vzate[k0]) continue;
        std::set<int> skupina;
        std::vector<int> zasobnik{static_cast<int>(k0)};
        while (!zasobnik.empty()) {
            const int k = zasobnik.back();
            zasobnik.pop_back();
            if (!skupina.insert(k).second) continue;
            for (int u : {konce[k].first, konce[k].second})
                for (int k2 : sus[u])
                    if (!skupina.count(k2)) zasobnik.push_back(k2);
        }
        std::set<int> nody;
        for (int k : skupina) vzate[k] = true, nody.insert(konce[k].first), nody.insert(konce[k].second);

        if (std::any_of(nody.begin(), nody.end(), [&](int u) { return sus[u].size() > 2; })) continue;
        double nxmin = INFINITY, nxmax = -INFINITY;
        bool v_zone = false;
        for (int u : nody) {
            const double x = uzly[u].first;
            nxmin = std::min(nxmin, x), nxmax = std::max(nxmax, x);
            if (x <= x0 + tol_koniec || x >= x1 - tol_koniec) v_zone = true;
        }
        if (v_zone) continue;
        if (x1 > x0 && nxmax - nxmin >= 0.85 * (x1 - x0)) continue;
        std::vector<int> koncove;
        for (int u : nody)
            if (sus[u].size() == 1) koncove.push_back(u);
        int start = -1;
        const bool otvorena = koncove.size() == 2;
        if (otvorena) {
            const double ya = uzly[koncove[0]].second, yb = uzly[koncove[1]].second;
            const bool na_d = std::abs(ya - yd) <= tol && std::abs(yb - yd) <= tol;
            const bool na_h = std::abs(ya - yh) <= tol && std::abs(yb - yh) <= tol;
            if (!na_d && !na_h) continue;
            start = koncove[0];
        } else if (koncove.empty() && skupina.size() >= 3) {
            start = konce[*skupina.begin()].first;
        } else {
            continue;
        }

        struct Krok {
            std::pair<double, double> od, po;
            double r;
            std::pair<double, double> stred;
            bool obluk;
        };
        std::vector<Krok> kroky;
        std::set<int> prejdene;
        int u = start;
        for (size_t i = 0; i <= skupina.size(); ++i) {
            int dalsi = -1;
            for (int k : sus[u])
                if (!prejdene.count(k)) {
                    dalsi = k;
                    break;
                }
            if (dalsi < 0) break;
            prejdene.insert(dalsi);
            const Prvok& p = prvky[dalsi];
            if (konce[dalsi].first == u) {
                kroky.push_back({p.od, p.po, p.r, p.stred, p.obluk});
                u = konce[dalsi].second;
            } else {
                kroky.push_back({p.po, p.od, p.obluk ? -p.r : 0.0, p.stred, p.obluk});
                u = konce[dalsi].first;
            }
            if (u == start) break;
        }
        if (prejdene.size() != skupina.size()) continue;

        double ymin = INFINITY, ymax = -INFINITY;
        for (const Krok& k : kroky)
            ymin = std::min({ymin, k.od.second, k.po.second}), ymax = std::max({ymax, k.od.second, k.po.second});
        if (ymin <= yd + 0.04 * (yh - yd) && ymax >= yh - 0.04 * (yh - yd) && kroky.size() >= 6) continue;

        const auto na_kruhu = [&](const Krok& oblukovy, const std::pair<double, double>& b) {
            return std::abs(std::hypot(b.first - oblukovy.stred.first, b.second - oblukovy.stred.second) -
                            std::abs(oblukovy.r)) <= tol;
        };
        std::vector<Krok> drzane;
        for (const Krok& k : kroky) {
            if (!drzane.empty()) {
                Krok& posl = drzane.back();
                const bool posl_obluk = posl.obluk, tento_obluk = k.obluk;
                if (posl_obluk && !tento_obluk && na_kruhu(posl, k.od) && na_kruhu(posl, k.po)) {
                    posl.po = k.po;
                    continue;
                }
                if (!posl_obluk && tento_obluk && na_kruhu(k, posl.od) && na_kruhu(k, posl.po)) {
                    posl = Krok{posl.od, k.po, k.r, k.stred, true};
                    continue;
                }
            }
            drzane.push_back(k);
        }
        Obrys o;
        for (const Krok& k : drzane) o.push_back(drawing::diery::bod(k.od.first, k.od.second, k.r));
        if (otvorena) o.push_back(drawing::diery::bod(drzane.back().po.first, drzane.back().po.second, 0.0));
        if (o.size() < 3) continue;
        out.obrysy.push_back(std::move(o));
        for (int k : skupina) (prvky[k].obluk ? out.obluky : out.useky).insert(prvky[k].zdroj);
    }
    return out;
}

}  // namespace drawing::rezy
