/*
 * Turns dimensions along one axis into node values in three stages. ries_retaz_kot first lets
 * sirenie spread values from the anchors, then narrows an allowed interval per node by sweeping
 * over the dimensions. After that it works in rounds: nodes at the ends of a dimension that their
 * values miss are decided, held fixed, and sirenie runs again with them beside the anchors. The
 * intervals are computed once, before the rounds, and only read there. The small functions ahead
 * of the solver match drawn feet and heights to dimensions and nodes.
 */
#include "drawing/diery/retaz_kot.hpp"
#include "drawing/diery/retaz_kot_detail.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/py/pyformat.hpp"
#include "base/py/pynum.hpp"
#include "drawing/diery/posuny.hpp"
#include "drawing/diery/posuny_detail.hpp"

namespace drawing::diery {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

// A dimension misses its nodes' values beyond this (mm).
constexpr double MINUTIE = 0.006;
// Intervals move only by more than this.
constexpr double ZOVRETIE = 1e-9;
// Uncertainty of the node that places an unanchored group.
constexpr double NEISTOTA_SKUPINY = 0.05;

bool ma(const std::map<int, NodeValue>& m, int u) { return m.find(u) != m.end(); }

// Propagation from the fixed nodes along `zoznam`: every step gives a value
// to the frontier node reached through the least accumulated uncertainty
// (the first listed dimension on a tie); when nothing more can be reached,
// the first unreached group is placed from its drawn positions.
std::map<int, NodeValue> sirenie(const std::map<int, NodeValue>& pevne, const std::vector<ChainDimension>& zoznam,
                                 const ChainGeo& geo, std::optional<double> krok) {
    // The fixed values are copied in and never overwritten, because each later write goes to a
    // node that has no value yet.
    std::map<int, NodeValue> znam = pevne;
    std::vector<ChainDimension> kk = zoznam;
    // dv runs parallel to kk by index, so it has to be rebuilt whenever kk loses entries.
    std::vector<double> dv(kk.size());
    for (size_t i = 0; i < kk.size(); ++i) dv[i] = neistota_koty(kk[i].val);
    // Every pass gives a node a value or drops at least one dimension, so
    // the loop ends after at most (nodes + dimensions) passes.
    for (;;) {
        std::optional<size_t> naj;
        double naj_kluc = 0.0;
        for (size_t i = 0; i < kk.size(); ++i) {
            const auto ia = znam.find(kk[i].a), ib = znam.find(kk[i].b);
            const bool ka = ia != znam.end(), kb = ib != znam.end();
            // Only a dimension with exactly one known end can carry a value on. One whose two ends
            // are the same node never passes this test.
            if (ka == kb) continue;
            const double kluc = (ka ? ia->second.neistota : ib->second.neistota) + dv[i];
            // With node 0 fixed at uncertainty 0 and dimensions 0-1 = 100 (0.5), 0-2 = 50.5 (0.05)
            // and 2-1 = 49.5 (0.05), node 2 comes first. Node 1 is then reached through it at 0.1
            // instead of directly at 0.5.
            if (!naj || kluc < naj_kluc) {
                naj = i;
                naj_kluc = kluc;
            }
        }
        if (naj) {
            const ChainDimension& d = kk[*naj];
            if (ma(znam, d.a)) {
                const NodeValue z = znam.at(d.a);
                znam[d.b] = {z.hodnota + d.val, z.neistota + dv[*naj]};
            } else {
                const NodeValue z = znam.at(d.b);
                znam[d.a] = {z.hodnota - d.val, z.neistota + dv[*naj]};
            }
            continue;
        }

        // With no frontier left, each dimension has both ends known or both unknown. Those with
        // unknown ends are what remains to be placed.
        std::vector<size_t> zvysne;
        for (size_t i = 0; i < kk.size(); ++i)
            if (!ma(znam, kk[i].a) && !ma(znam, kk[i].b)) zvysne.push_back(i);
        if (zvysne.empty()) return znam;

        // The group's offsets from its first node, in the order nodes join.
        const int a0 = kk[zvysne.front()].a;
        std::vector<std::pair<int, double>> rel{{a0, 0.0}};
        std::map<int, size_t> poradie{{a0, 0}};
        // A dimension can join only once one of its ends has joined, so passes repeat until one
        // adds nothing. From node 1 at 0, 1-2 = 10 puts node 2 at 10, and 3-2 = 4 then puts node 3
        // at 6.
        for (bool pridal = true; pridal;) {
            pridal = false;
            for (size_t i : zvysne) {
                const ChainDimension& d = kk[i];
                const auto ra = poradie.find(d.a), rb = poradie.find(d.b);
                const bool ka = ra != poradie.end(), kb = rb != poradie.end();
                if (ka == kb) continue;
                if (ka) {
                    // The index is taken before the append, so it is the position the new entry
                    // will get.
                    poradie[d.b] = rel.size();
                    rel.emplace_back(d.b, rel[ra->second].second + d.val);
                } else {
                    poradie[d.a] = rel.size();
                    rel.emplace_back(d.a, rel[rb->second].second - d.val);
                }
                pridal = true;
            }
        }
        double sucet = 0.0;
        int pocet = 0;
        // Each drawn node votes for the place of the first node. Offsets 0 and 10 drawn at 100 and
        // 112 vote 100 and 102, which gives 101.
        for (const auto& [u, posun] : rel) {
            if (const auto g = geo(u)) {
                sucet += *g - posun;
                ++pocet;
            }
        }
        // Nothing in the group is drawn, so its nodes stay without a value. Its dimensions must
        // go, or the next pass would pick the same group again and never end.
        if (pocet == 0) {
            std::erase_if(kk, [&](const ChainDimension& d) { return poradie.count(d.a) || poradie.count(d.b); });
            dv.resize(kk.size());
            for (size_t i = 0; i < kk.size(); ++i) dv[i] = neistota_koty(kk[i].val);
            continue;
        }
        double poloha = sucet / pocet;
        if (krok && *krok != 0.0) poloha = *krok * base::py::round_half_even(poloha / *krok);
        // Only the first node is set here. The following passes spread from it along the
        // dimensions, adding their uncertainty to this one.
        znam[a0] = {poloha, NEISTOTA_SKUPINY};
    }
}

}  // namespace

int pocet_desatinnych(double v) {
    for (int d = 0; d <= 3; ++d) {
        const double w = v * std::pow(10.0, d);
        // The margin absorbs binary error in the scaled value. 12.5 fails at d = 0 and gives 125
        // at d = 1, so the answer is 1. NaN and infinity fail each comparison and end at 4.
        if (std::fabs(w - std::nearbyint(w)) < 1e-6) return d;
    }
    return 4;
}

std::optional<int> ina_pata(int ia, double a, double b, double val, double s) {
    if (val > 0 && std::fabs(std::fabs(b - a) * s - val) <= neistota_koty(val)) return ia;
    return std::nullopt;
}

std::vector<double> paty_kratkych(const std::vector<YKota>& koty, double tol, double s) {
    std::vector<double> uzly;
    for (const YKota& k : koty) {
        const double d = std::fabs(k.b - k.a);
        if (!(d < tol) || !ina_pata(0, k.a, k.b, k.val, s)) continue;
        for (double y : {k.a, k.b}) {
            // The reach depends on the dimension at hand: feet 0 and 8 give 2, so a node at 1.5
            // absorbs foot 0 while foot 8 becomes a node. The order of koty can therefore change
            // the result.
            const bool blizko =
                std::any_of(uzly.begin(), uzly.end(), [&](double u) { return std::fabs(u - y) <= d / 4; });
            if (!blizko) uzly.push_back(y);
        }
    }
    return uzly;
}

std::vector<UzolKot> uzol_kot(const std::vector<UzolKot>& uzly_kot, double q, double tol, double s) {
    const UzolKot* prvy = nullptr;
    const UzolKot* presny = nullptr;
    double presny_d = 0.0;
    for (const UzolKot& u : uzly_kot) {
        const double d = std::fabs(u.k - q);
        if (!(d < tol)) continue;
        if (!prvy) prvy = &u;
        // The distance is scaled to mm only for this test; tol applies to the drawn distance. For
        // q = 100, tol = 5 and s = 1, a row at 100.01 wins over an earlier one at 97.
        if (d * s <= 0.02 && (!presny || d < presny_d)) {
            presny = &u;
            presny_d = d;
        }
    }
    if (presny) return {*presny};
    if (prvy) return {*prvy};
    return {};
}

QString _text_rozporu(double v, double rozdiel) {
    return QStringLiteral("x≈") + base::py::format(v, "g") +
           QStringLiteral(": kóty si odporujú viac, než dovolí zaokrúhlenie (o ") +
           base::py::format(rozdiel, ".2f") + QStringLiteral(" mm)");
}

ChainSolution ries_retaz_kot(const std::map<int, NodeValue>& kotvy, const std::vector<ChainDimension>& koty,
                             const ChainGeo& geo, std::optional<double> krok) {
    std::vector<ChainDimension> zoznam = koty;
    std::map<int, NodeValue> znam = sirenie(kotvy, zoznam, geo, krok);
    const size_t N = znam.size();
    // After this both ends of every remaining dimension have a value and so an entry in lo and hi.
    // The indexing in the sweeps relies on that, since a missing key would silently start at 0.
    std::erase_if(zoznam, [&](const ChainDimension& d) { return !ma(znam, d.a) || !ma(znam, d.b); });

    std::map<int, double> lo, hi;
    for (const auto& [u, z] : znam) {
        lo[u] = -INF;
        hi[u] = INF;
    }
    for (const auto& [u, z] : kotvy) {
        lo[u] = z.hodnota - z.neistota;
        hi[u] = z.hodnota + z.neistota;
    }

    // How far a node's interval was empty when it first became empty. A
    // closed loop that contradicts itself keeps pushing its intervals apart
    // on every sweep; the first emptiness is the excess over the rounding.
    std::map<int, double> prvy_rozpor;
    auto zapis = [&](int u) {
        if (lo[u] > hi[u] + ZOVRETIE && !prvy_rozpor.count(u)) prvy_rozpor[u] = lo[u] - hi[u];
    };
    // The bound is what stops a contradictory loop, whose intervals would go on moving; otherwise
    // the sweeps end at the first one without a change.
    for (size_t sweep = 0; sweep < 4 * N + 4; ++sweep) {
        bool zmena = false;
        for (const ChainDimension& d : zoznam) {
            const double dv = neistota_koty(d.val);
            // All four limits are taken before either end is written, so one end's update does not
            // feed back within the same step.
            const double nl_b = lo[d.a] + d.val - dv, nh_b = hi[d.a] + d.val + dv;
            const double nl_a = lo[d.b] - d.val - dv, nh_a = hi[d.b] - d.val + dv;
            for (const auto& [i, nl, nh] : {std::tuple{d.b, nl_b, nh_b}, std::tuple{d.a, nl_a, nh_a}}) {
                if (nl > lo[i] + ZOVRETIE) {
                    lo[i] = nl;
                    zmena = true;
                }
                if (nh < hi[i] - ZOVRETIE) {
                    hi[i] = nh;
                    zmena = true;
                }
                zapis(i);
            }
        }
        if (!zmena) break;
    }

    ChainSolution out;
    std::map<int, std::optional<NodeRange>> rozsah;
    // Each round that does not break decides at least one new node, so N + 1 rounds are enough.
    for (size_t kolo = 0; kolo < N + 1; ++kolo) {
        std::vector<int> nove;
        auto pridaj = [&](int u) {
            // Anchors keep their given value even where a dimension misses it, and a decided node
            // is not opened again.
            if (kotvy.count(u) || rozsah.count(u)) return;
            if (std::find(nove.begin(), nove.end(), u) == nove.end()) nove.push_back(u);
        };
        for (const ChainDimension& d : zoznam) {
            const auto ia = znam.find(d.a), ib = znam.find(d.b);
            if (ia == znam.end() || ib == znam.end()) continue;
            if (std::fabs(ib->second.hodnota - ia->second.hodnota - d.val) > MINUTIE) {
                pridaj(d.a);
                pridaj(d.b);
            }
        }
        if (nove.empty()) break;
        for (int i : nove) {
            const NodeValue z = znam.at(i);
            const double l = lo.at(i), h = hi.at(i);
            if (l > h + ZOVRETIE) {
                const auto p = prvy_rozpor.find(i);
                out.rozpory.push_back(_text_rozporu(z.hodnota, p != prvy_rozpor.end() ? p->second : l - h));
                // An empty entry still counts as decided: the node is held at its present value
                // from now on, but gets no range in the result.
                rozsah[i] = std::nullopt;
                continue;
            }
            const std::optional<double> g = geo(i);
            if (!g || l == -INF || h == INF) {
                rozsah[i] = std::nullopt;
                continue;
            }
            rozsah[i] = NodeRange{l, h};
            // Take node 0 anchored at exactly 0 with 0-1 = 100, 1-2 = 100 and 0-2 = 200.4. Node 1
            // may lie in 99.85 to 100.5, so drawn at 99 it becomes 99.85 with uncertainty 0.325.
            znam[i] = {std::min(std::max(*g, l), h), (h - l) / 2};
        }
        std::map<int, NodeValue> pevne = kotvy;
        for (const auto& [u, r] : rozsah) pevne[u] = znam.at(u);
        // The undecided nodes are worked out afresh from the anchors and the decided nodes, which
        // can expose new misses for the next round.
        znam = sirenie(pevne, zoznam, geo, krok);
        std::erase_if(zoznam, [&](const ChainDimension& d) { return rozsah.count(d.a) && rozsah.count(d.b); });
    }

    out.znam = std::move(znam);
    for (const auto& [u, r] : rozsah)
        if (r) out.rozsah[u] = *r;
    return out;
}

}  // namespace drawing::diery
