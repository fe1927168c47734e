/*
 * Rebuilds a bent plate's cross section from two lists of line positions, one per drawing axis.
 * The sorted values of ds and zs span a grid of points, and a depth-first search threads a
 * polyline of the inner face through them, while the outer face, offset by the thickness, must
 * land on the grid too. Stages run from one bend upwards, and the first stage that yields a
 * profile ends the search. Its candidates must then agree with each other, otherwise the result is
 * absent. The two entry points at the end share this search and differ in whether hopeless
 * prefixes are cut early or tested only when complete.
 */
#include "tekla/profil_z_pohladov.hpp"
#include "tekla/profil_z_pohladov_detail.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "base/py/pynum.hpp"

namespace tekla::profil_z_pohladov {

namespace {

// Bend angles in degrees, both limits included; they keep neighbouring legs clear of parallel, so
// their offset lines have a usable crossing.
constexpr double UHOL_MIN = 5.0, UHOL_MAX = 175.0;
constexpr double TOL_SIRKY = 1.0;
constexpr int MAX_BODOV = 64; // polyline points of the deepest stage we allow (bounded by max_ohybov below)

// Equal values must merge after rounding: a duplicate would give two grid indices for one point,
// and a leg between them would have length zero, by which prefix() divides. Non-finite values go
// first because NaN has no order and would break the sort.
std::vector<double> normuj(const std::vector<double>& v) {
    std::vector<double> out;
    out.reserve(v.size());
    for (double x : v) {
        if (!std::isfinite(x)) continue; // a height that is no number is no line
        out.push_back(base::py::round(x, 3));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Fewest points that bring every sorted value within tol of one of them; the
// tiny slack keeps this a lower bound whatever the rounding.
int najmenej_bodov(const std::vector<double>& v, double tol) {
    int n = 0;
    std::size_t i = 0;
    while (i < v.size()) {
        ++n;
        // One vertex reaches tol to either side, so it covers a stretch of 2 tol starting at the
        // first uncovered value. With tol 0.5 the values 0, 0.8, 2 and 50 need three points.
        double hrana = v[i] + 2.0 * tol + 1e-9;
        while (i < v.size() && v[i] <= hrana) ++i;
    }
    return n;
}

bool blizko(const std::vector<double>& hodnoty, double x, double tol) {
    // hodnoty sorted: the nearest value sits next to the insertion point
    auto it = std::lower_bound(hodnoty.begin(), hodnoty.end(), x);
    double best = INFINITY;
    if (it != hodnoty.end()) best = std::min(best, std::fabs(x - *it));
    if (it != hodnoty.begin()) best = std::min(best, std::fabs(x - *(it - 1)));
    return best <= tol;
}

// State of one search. The vectors indexed by vertex or leg are overwritten in place as the
// recursion moves, so an entry is meaningful just up to the depth of the current prefix.
struct Hladanie {
    MriezkaPohladov m;
    double t = 0.0;
    std::optional<double> sirka;
    bool orezavat = true;
    int n = 1; // bends of the current stage
    std::size_t nz = 0, pocet = 0;

    std::vector<int> idx;
    std::vector<profil_rezu::Bod> P;
    std::vector<double> L;
    std::vector<profil_rezu::Bod> u;
    std::vector<double> otoc;
    std::vector<char> pouzity;
    // outer vertices per side (0: s = +1, 1: s = -1), filled as the prefix grows
    std::array<std::vector<profil_rezu::Bod>, 2> Q;
    std::vector<std::array<bool, 2>> zije; // side still alive after point k
    std::vector<PrierezPohladov> vysl;

    // Grid points are numbered column by column: i / nz picks the ds value as x, i % nz the zs
    // value as y.
    profil_rezu::Bod bod(std::size_t i) const { return profil_rezu::Bod{m.ds[i / nz], m.zs[i % nz]}; }

    // For s = +1 this is the left-hand normal of the walking direction, for s = -1 the right-hand
    // one.
    static profil_rezu::Bod normala(profil_rezu::Bod ui, int s) { return profil_rezu::Bod{s * -ui.y, s * ui.x}; }

    // The outer vertex k of side s from the legs known so far; false when it
    // cannot be built or lies off the grid.
    bool vonkajsi(int k, int s, bool posledny) {
        int si = s > 0 ? 0 : 1;
        profil_rezu::Bod q;
        if (k == 0) {
            profil_rezu::Bod N = normala(u[0], s);
            q = profil_rezu::Bod{P[0].x + t * N.x, P[0].y + t * N.y};
        } else if (posledny) {
            // An end vertex has a single leg, so it is the inner end moved squarely by t, with no
            // crossing to compute.
            profil_rezu::Bod N = normala(u[n], s);
            q = profil_rezu::Bod{P[n + 1].x + t * N.x, P[n + 1].y + t * N.y};
        } else {
            profil_rezu::Bod Na = normala(u[k - 1], s), Nb = normala(u[k], s);
            profil_rezu::Bod pa{P[k - 1].x + t * Na.x, P[k - 1].y + t * Na.y};
            profil_rezu::Bod pb{P[k].x + t * Nb.x, P[k].y + t * Nb.y};
            // An inner corner's partner is where the two neighbouring legs, each shifted by t,
            // cross. With t = 2 and the inner face (0,50), (0,0), (80,0) on side -1, the shifted
            // legs x = -2 and y = -2 meet at (-2,-2).
            auto x = priesecnik(pa, u[k - 1], pb, u[k]);
            if (!x) return false;
            q = *x;
        }
        Q[si][k] = q;
        return m.na_mriezke(q);
    }

    // Takes a finished polyline with outer side s. P and Q[si] must be complete for the current
    // prefix, since both are copied into the result.
    void prijmi(int s) {
        int si = s > 0 ? 0 : 1;
        const auto& q = Q[si];
        // every line of both views is a vertex of one polyline
        auto pokryte = [&](const std::vector<double>& hodnoty, bool os_z) {
            for (double h : hodnoty) {
                bool ok = false;
                for (int i = 0; i <= n + 1 && !ok; ++i) {
                    double a = os_z ? P[i].y : P[i].x, b = os_z ? q[i].y : q[i].x;
                    ok = std::fabs(h - a) <= m.tol || std::fabs(h - b) <= m.tol;
                }
                if (!ok) return false;
            }
            return true;
        };
        if (!pokryte(m.zs, true) || !pokryte(m.ds, false)) return;
        std::vector<double> C(n + 1);
        double W = 0.0;
        for (int i = 0; i <= n; ++i) {
            double M = std::hypot(q[i + 1].x - q[i].x, q[i + 1].y - q[i].y);
            // The mean of both faces is the leg's mid-thickness length, measured to the sharp
            // corner. In the example above the inner legs 50 and 80 face outer legs 52 and 82,
            // giving 51 and 81, so W = 132.
            C[i] = (L[i] + M) / 2.0;
            W += C[i];
        }
        // A given width of 0 counts as no width and switches this test off.
        if (sirka && *sirka != 0.0 && std::fabs(W - *sirka) > TOL_SIRKY) return;
        PrierezPohladov r;
        double pol = 0.0;
        for (int k = 0; k < n; ++k) {
            // A bend takes up no width of its own here, so its position is the sum of the legs
            // before it: 51 in the example.
            pol += C[k];
            r.ohyby.push_back({std::fabs(otoc[k]) * 180.0 / std::numbers::pi, otoc[k] > 0 ? 1 : -1, pol});
        }
        r.sirka = W;
        r.ramena.assign(L.begin(), L.begin() + n + 1);
        r.vnutorna.assign(P.begin(), P.begin() + n + 2);
        r.vonkajsia.assign(q.begin(), q.begin() + n + 2);
        vysl.push_back(std::move(r));
    }

    void koniec() {
        if (n == 1) {
            // With one bend the inner face fixes the side: the plate lies outside the turn, so a
            // counter-clockwise turn puts it on the right. With more bends the turns may go both
            // ways, so both sides are tried below.
            int s = otoc[0] > 0 ? -1 : 1;
            int si = s > 0 ? 0 : 1;
            if (orezavat) {
                // When pruning, prefix() has already built outer vertices 0 to n for a living
                // side; the last one is still open because it has no following leg.
                if (!zije[n + 1][si] || !vonkajsi(n + 1, s, true)) return;
            } else {
                for (int k = 0; k <= n + 1; ++k)
                    if (!vonkajsi(k, s, k == n + 1)) return;
            }
            prijmi(s);
            return;
        }
        for (int s : {1, -1}) {
            int si = s > 0 ? 0 : 1;
            if (orezavat) {
                if (!zije[n + 1][si] || !vonkajsi(n + 1, s, true)) continue;
            } else {
                bool ok = true;
                for (int k = 0; k <= n + 1 && ok; ++k) ok = vonkajsi(k, s, k == n + 1);
                if (!ok) continue;
            }
            prijmi(s);
        }
    }

    // Point k of the polyline was just chosen; false when the prefix is hopeless.
    bool prefix(int k) {
        if (k == 0) return true;
        L[k - 1] = std::hypot(P[k].x - P[k - 1].x, P[k].y - P[k - 1].y);
        // This also comes before the division below. With t = 2, a leg of 3.9 is refused and one
        // of 4 passes.
        if (orezavat && L[k - 1] < 2.0 * t) return false;
        u[k - 1] = profil_rezu::Bod{(P[k].x - P[k - 1].x) / L[k - 1], (P[k].y - P[k - 1].y) / L[k - 1]};
        if (k >= 2) {
            profil_rezu::Bod a = u[k - 2], b = u[k - 1];
            // The signed turn from leg k-2 to leg k-1, positive counter-clockwise; prijmi() takes
            // znam from its sign.
            otoc[k - 2] = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
            double g = std::fabs(otoc[k - 2]) * 180.0 / std::numbers::pi;
            if (orezavat && (g < UHOL_MIN || g > UHOL_MAX)) return false;
        }
        if (!orezavat) return true;
        // outer vertices fixed by the legs so far: Q0 once leg 0 exists, Q(k-1) once legs k-2 and k-1 do
        std::array<bool, 2> z = k == 1 ? std::array<bool, 2>{true, true} : zije[k - 1];
        for (int si = 0; si < 2; ++si) {
            if (!z[si]) continue;
            int s = si == 0 ? 1 : -1;
            z[si] = k == 1 ? vonkajsi(0, s, false) : vonkajsi(k - 1, s, false);
        }
        // Stored per depth, so siblings tried after backtracking start again from the state of
        // their shared prefix. A side dead at k-1 stays dead, and the prefix fails once both are.
        zije[k] = z;
        return z[0] || z[1];
    }

    // Chooses vertex k among the unused grid points and recurses until n + 2 are set. Clearing
    // pouzity on the way back leaves it all zero for the next stage.
    void hladaj(int k) {
        for (std::size_t i = 0; i < pocet; ++i) {
            if (pouzity[i]) continue;
            idx[k] = static_cast<int>(i);
            P[k] = bod(i);
            if (!prefix(k)) continue;
            if (k == n + 1) {
                // Without pruning, the length and angle limits that prefix() skipped are applied
                // here to the whole polyline, before koniec() intersects its legs.
                if (!orezavat) {
                    bool ok = true;
                    for (int j = 0; j <= n; ++j) ok = ok && !(L[j] < 2.0 * t);
                    for (int j = 0; j < n && ok; ++j) {
                        double g = std::fabs(otoc[j]) * 180.0 / std::numbers::pi;
                        ok = !(g < UHOL_MIN || g > UHOL_MAX);
                    }
                    if (!ok) continue;
                }
                koniec();
                continue;
            }
            pouzity[i] = 1;
            hladaj(k + 1);
            pouzity[i] = 0;
        }
    }
};

std::optional<PrierezPohladov> hladaj(const std::vector<double>& zs, const std::vector<double>& ds, double t,
                                      std::optional<double> sirka, double tol, int max_ohybov, bool orezavat) {
    if (!std::isfinite(t) || !(t > 0.0) || !std::isfinite(tol) || tol < 0.0) return std::nullopt;
    // A NaN width has to stop here: its comparison in prijmi() would be false, and every width
    // would pass.
    if (sirka && !std::isfinite(*sirka)) return std::nullopt;
    Hladanie h;
    h.m.zs = normuj(zs);
    h.m.ds = normuj(ds);
    h.m.tol = tol;
    if (h.m.zs.size() < 3 || h.m.ds.size() < 3) return std::nullopt;
    h.t = t;
    h.sirka = sirka;
    h.orezavat = orezavat;
    h.nz = h.m.zs.size();
    h.pocet = h.m.ds.size() * h.nz;
    h.pouzity.assign(h.pocet, 0);
    // a polyline of n + 2 different grid points needs n + 2 <= grid size
    int najviac = std::min<long long>(max_ohybov, std::min<long long>(MAX_BODOV - 2, (long long)h.pocet - 2));
    // Fewest bends win: once a stage has results, polylines with more bends are not looked at. A
    // max_ohybov below 1 runs no stage and gives an absent result.
    for (int n = 1; n <= najviac; ++n) {
        h.n = n;
        if (orezavat) {
            // 2n + 4 vertices must bring every height of each view within tol
            if (najmenej_bodov(h.m.zs, tol) > 2 * n + 4 || najmenej_bodov(h.m.ds, tol) > 2 * n + 4) continue;
        }
        h.idx.assign(n + 2, 0);
        h.P.assign(n + 2, profil_rezu::Bod{});
        h.L.assign(n + 1, 0.0);
        h.u.assign(n + 1, profil_rezu::Bod{});
        h.otoc.assign(n, 0.0);
        h.Q[0].assign(n + 2, profil_rezu::Bod{});
        h.Q[1].assign(n + 2, profil_rezu::Bod{});
        h.zije.assign(n + 2, {true, true});
        h.hladaj(0);
        if (!h.vysl.empty()) break;
    }
    if (h.vysl.empty()) return std::nullopt;
    // Several different profiles fitting the same lines are ambiguous, so none is returned.
    // Finding one profile twice is normal, as the search also walks each polyline from its other
    // end.
    for (std::size_t i = 1; i < h.vysl.size(); ++i)
        if (!rovnake(h.vysl[0], h.vysl[i])) return std::nullopt;
    std::size_t best = 0;
    double kluc = odchylka_sirky(h.vysl[0], sirka);
    for (std::size_t i = 1; i < h.vysl.size(); ++i) {
        double k = odchylka_sirky(h.vysl[i], sirka);
        // The strict comparison keeps the earliest candidate on a tie, which without a width means
        // the first one found.
        if (k < kluc) {
            kluc = k;
            best = i;
        }
    }
    return std::move(h.vysl[best]);
}

} // namespace

// Each axis is tested alone, which is enough because the grid holds every pairing of a ds value
// with a zs value.
bool MriezkaPohladov::na_mriezke(profil_rezu::Bod q) const {
    if (ds.empty() || zs.empty()) return false;
    if (!blizko(ds, q.x, tol)) return false;
    return blizko(zs, q.y, tol);
}

std::optional<profil_rezu::Bod> priesecnik(profil_rezu::Bod p1, profil_rezu::Bod u1, profil_rezu::Bod p2,
                                           profil_rezu::Bod u2) {
    double kr = u1.x * u2.y - u1.y * u2.x;
    // For unit directions kr is the sine of the angle between the lines. The negated form also
    // refuses NaN.
    if (!(std::fabs(kr) >= 1e-9)) return std::nullopt;
    double s = ((p2.x - p1.x) * u2.y - (p2.y - p1.y) * u2.x) / kr;
    return profil_rezu::Bod{p1.x + s * u1.x, p1.y + s * u1.y};
}

// Two profiles match when their bends agree within 0.5 degrees and 0.3 in position, read in the
// same order or in reverse. Turning sense, legs and points take no part.
bool rovnake(const PrierezPohladov& v, const PrierezPohladov& w) {
    const auto& A = v.ohyby;
    const auto& B = w.ohyby;
    if (A.size() != B.size()) return false;
    auto sedi = [&](bool obratene) {
        std::size_t n = A.size();
        for (std::size_t i = 0; i < n; ++i) {
            const auto& b = obratene ? B[n - 1 - i] : B[i];
            if (!(std::fabs(A[i].uhol - b.uhol) <= 0.5)) return false;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const auto& b = obratene ? B[n - 1 - i] : B[i];
            // Read backwards, a position counts from the other edge: at width 132 a bend at 81
            // becomes 51.
            double p = obratene ? w.sirka - b.poloha : b.poloha;
            if (!(std::fabs(A[i].poloha - p) <= 0.3)) return false;
        }
        return true;
    };
    return sedi(false) || sedi(true);
}

double odchylka_sirky(const PrierezPohladov& v, std::optional<double> sirka) {
    if (!sirka || *sirka == 0.0) return 0.0;
    return std::fabs(v.sirka - *sirka);
}

std::optional<PrierezPohladov> profil_z_pohladov(const std::vector<double>& zs, const std::vector<double>& ds,
                                                 double t, std::optional<double> sirka, double tol, int max_ohybov) {
    return hladaj(zs, ds, t, sirka, tol, max_ohybov, true);
}

// Applies the same acceptance tests without early cuts or skipped stages, so the work grows fast:
// nine grid points already give 9 * 8 * 7 = 504 polylines for a single bend.
std::optional<PrierezPohladov> _profil_z_pohladov_uplne(const std::vector<double>& zs,
                                                        const std::vector<double>& ds, double t,
                                                        std::optional<double> sirka, double tol, int max_ohybov) {
    return hladaj(zs, ds, t, sirka, tol, max_ohybov, false);
}

}  // namespace tekla::profil_z_pohladov
