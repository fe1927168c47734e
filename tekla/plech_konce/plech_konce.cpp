/*
 * Turns the lines of a plate's face view into the unfolded outline of its two ends, with a bevel
 * offset at each outline point. An end is modelled as a function that returns x, taking depth when
 * the end is straight or cut by planes and height when the caller passes pieces such as
 * `_roviny_konca_y` reads. `_konce_rovinami` settles a model for both ends first, then
 * `obrys_koncov` evaluates them at the profile vertices and inserts points at steps and plane
 * crossings. `_ukos_rezu_ohybu` is a separate step that reduces point offsets to edge offsets. An
 * end the drawing leaves unexplained or ambiguous gives an absent result, and no state is kept
 * between calls.
 */
#include "tekla/plech_konce/plech_konce.hpp"
#include "tekla/plech_konce/plech_konce_detail.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "base/py/pynum.hpp"
#include "tekla/tekla_spracuj.hpp"
#include "tekla/zahlbenia/zahlbenia.hpp"
#include "tekla/zahlbenia/zahlbenia_detail.hpp"

namespace tekla::plech_konce {

namespace {

// Marks a value that could not be determined; it travels through the arithmetic, so callers test
// for it instead of for a special number.
constexpr double plech_konce_NaN = std::numeric_limits<double>::quiet_NaN();

// Relies on NaN being unequal to itself, so it needs IEEE comparisons; a build with fast-math
// options may fold it to false.
bool je_nan(double x) { return x != x; }

// Height interval order: lower end, then upper end; NaN-safe.
bool menej_interval(const std::pair<double, double>& p, const std::pair<double, double>& q) {
    // std::sort needs a strict weak ordering, which a plain < on pairs does not give once a NaN is
    // among the values.
    if (base::py::nan_last_less(p.first, q.first)) return true;
    if (base::py::nan_last_less(q.first, p.first)) return false;
    return base::py::nan_last_less(p.second, q.second);
}

// A surface of a whole leg: depth, the leg's height range and its index.
struct Povrch {
    double u = 0.0, lo = 0.0, hi = 0.0;
    // Index into `cele_x`; each leg contributes two surfaces, so surfaces 2k and 2k + 1 both carry
    // k.
    std::size_t k = 0;
};

// The model of one end: its planes x = a + b·u (enveloped by max at L, by
// min at R), or its pieces over the height.
struct ModelKonca {
    Koniec koniec = Koniec::L;
    std::vector<std::pair<double, double>> roviny;
    // Borrowed from the caller's `RovinyKoncov`; when set, it replaces `roviny` and changes what
    // `hr` expects as its argument.
    const KoniecPoVyske* po_vyske = nullptr;

    // x of the end at one coordinate. Despite its name, `u` is a height when `po_vyske` is set and
    // a depth otherwise, so callers must pick the matching component of a vertex.
    double hr(double u) const {
        if (po_vyske) {
            const KusKonca* naj = nullptr;
            double dn = 0.0;
            for (const KusKonca& p : po_vyske->pc) {
                // Distance from the height to the piece's range, 0 inside it. For a piece over
                // 10..40, height 43 gives max(-33, 3, 0) = 3, so a height just outside all pieces
                // still extends the nearest one.
                const double d = std::max({p.y_od - u, u - p.y_do, 0.0});
                // The strict comparison keeps the earlier piece on a tie: where 0..50 meets
                // 50..100, height 50 is read from the first, lower piece.
                if (!naj || d < dn) {
                    naj = &p;
                    dn = d;
                }
            }
            return naj ? naj->a + naj->b * u : plech_konce_NaN;
        }
        return obalka(roviny, u, koniec);
    }

    // At each end the innermost plane wins, since every plane cuts material away. With x = 0 and x
    // = -10 + u, depth 15 gives 0 and 5: L returns 5, R returns 0. No planes give NaN.
    static double obalka(const std::vector<std::pair<double, double>>& pl, double u, Koniec k) {
        double best = plech_konce_NaN;
        bool prvy = true;
        for (const auto& [a, b] : pl) {
            const double x = a + b * u;
            if (prvy || (k == Koniec::L ? x > best : x < best)) best = x;
            prvy = false;
        }
        return best;
    }
};

// Saturating product of candidate counts: stops just above the limit.
std::size_t sat_sucin(std::size_t a, std::size_t b) {
    // Zero must be kept exact, because it tells the caller that some surface has no candidate line
    // at all.
    if (a == 0 || b == 0) return 0;
    const std::size_t strop = MAX_PRIRADENI_KONCA + 1;
    // Dividing instead of multiplying avoids overflow. With the limit at 4096, 64 · 64 passes as
    // 4096, while 100 · 50 stops at 4097 because 100 > 4097 / 50 = 81.
    if (a >= strop || b >= strop || a > strop / b) return strop;
    return std::min(a * b, strop);
}

}  // namespace

std::vector<double> _ukos_rezu_ohybu(const std::vector<BodObrysuKonca>& bod) {
    std::vector<double> out;
    out.reserve(bod.size());
    const std::size_t n = bod.size();
    for (std::size_t i = 0; i < n; ++i) {
        const BodObrysuKonca& a = bod[i];
        // The modulo closes the outline; an empty outline skips the loop and gives an empty
        // result.
        const BodObrysuKonca& c = bod[(i + 1) % n];
        // Tested before the NaN check, so an edge joining the two ends gets 0 even when one of its
        // points has an undetermined offset.
        if (a.koniec != c.koniec) {
            out.push_back(0.0);
        } else if (je_nan(a.o) || je_nan(c.o) ||
                   (a.o * c.o < 0.0 && std::min(std::abs(a.o), std::abs(c.o)) > 0.001)) {
            out.push_back(plech_konce_NaN);
        } else {
            // Offsets 3 and 2 give 2; 3 and -0.0005 give -0.0005, because the opposite sign is
            // within the 0.001 allowance.
            out.push_back(std::abs(c.o) < std::abs(a.o) ? c.o : a.o);
        }
    }
    return out;
}

std::optional<RovinyKoncov> _roviny_konca_y(const std::vector<Ciara>& plF, const std::vector<BodProfilu>& A,
                                            const std::vector<BodProfilu>& B, double Fx0, double Fx1,
                                            double FY0, double FY1, double tol) {
    std::vector<double> ys;
    ys.reserve(A.size() + B.size());
    for (const auto& p : A) ys.push_back(p.y);
    for (const auto& p : B) ys.push_back(p.y);
    const double stred_x = (Fx0 + Fx1) / 2.0;

    // Pieces of every non-horizontal line, by the end its middle lies at.
    std::vector<KusKonca> uz[2];
    for (const Ciara& g : plF) {
        if (std::abs(g.y1 - g.y2) <= 0.001) continue;
        // The line's middle decides the end, so a slanted line goes whole to one side; a middle
        // exactly at the centre counts as R. Insertion order matters, as later lines are matched
        // against pieces already collected.
        _pridaj_kus(uz[(g.x1 + g.x2) / 2.0 < stred_x ? 0 : 1], _kus_ciary(g), tol);
    }

    RovinyKoncov out;
    std::vector<double> ys_st;
    for (int e = 0; e < 2; ++e) {
        // Sorting has to come first: both the coverage test and the search for steps work on
        // consecutive pieces.
        std::vector<KusKonca> pc = _zoradene_kusy(uz[e]);
        if (!_pokryva_vysku(pc, FY0, FY1, tol)) return std::nullopt;
        std::optional<std::vector<StupenKonca>> st = _stupne_konca(pc, plF, tol);
        if (!st) return std::nullopt;
        // Step heights of both ends are pooled, since a horizontal line may be explained by a step
        // at either end; that is why those lines are checked only after this loop.
        for (const StupenKonca& s : *st) ys_st.push_back(s.y);
        KoniecPoVyske& k = e == 0 ? out.L : out.R;
        k.pc = std::move(pc);
        k.st = std::move(*st);
    }
    for (const Ciara& g : plF)
        if (std::abs(g.y1 - g.y2) <= 0.001 && !_vodorovna_vysvetlena(g, ys, ys_st, tol)) return std::nullopt;
    return out;
}

namespace {

constexpr double TOL = 0.03;
constexpr double TOL_B = 0.06;

// The outline stage: anchors, bends by a circle fit, side of view, points
// and offsets of both ends.
std::optional<std::vector<BodRozvinu>> obrys_koncov(const TPohlad& F, const ProfilKoncov& pr,
                                                    const std::vector<CeleRameno>& cele_x, double blizko_u,
                                                    std::vector<Odsadenie>* odsadenia, const RovinyKoncov* roviny,
                                                    const DevYFunkcia& dev_y_f, const ModelKonca (&modely)[2],
                                                    const std::vector<Povrch>& povrchy, std::size_t i_bl) {
    // A and B are indexed in parallel below; `_konce_rovinami` has already checked that their
    // sizes match.
    const auto& A = pr.A;
    const auto& B = pr.B;
    const std::size_t n = A.size();
    // Must agree with how the models were built: given `roviny`, they are evaluated by height,
    // otherwise by depth.
    const int ku = roviny ? 1 : 0;
    const auto zlozka = [ku](const BodProfilu& p) { return ku == 0 ? p.u : p.y; };

    // 1-3. Developed coordinates of the vertices: anchors at the leg ends,
    // bend facets spread by their angle on the fitted circle.
    const std::optional<std::vector<double>> dev_v = _dev_vrcholov(pr, TOL);
    if (!dev_v) return std::nullopt;
    const std::vector<double>& dev = *dev_v;

    // 4. Drawn end points.
    std::vector<std::pair<double, double>> kreslene;
    {
        std::vector<const Ciara*> nosne;
        for (const Ciara& g : F.segs)
            if (!_os(g.lt) && std::abs(g.y1 - g.y2) > 0.001) nosne.push_back(&g);
        // All first ends are stored before all second ends; this order decides which point wins
        // when two are equally close.
        kreslene.reserve(2 * nosne.size());
        for (const Ciara* g : nosne) kreslene.emplace_back(g->x1, g->y1);
        for (const Ciara* g : nosne) kreslene.emplace_back(g->x2, g->y2);
    }
    // Snaps a modelled x to the nearest drawn end point within 0.03 in height and 0.06 in x, so
    // the outline follows the drawing. With no such point the modelled x stays.
    const auto podla_kresby = [&](double x, double y) {
        const std::pair<double, double>* naj = nullptr;
        for (const auto& p : kreslene) {
            if (std::abs(p.second - y) <= TOL && std::abs(p.first - x) <= TOL_B &&
                (!naj || std::abs(p.first - x) < std::abs(naj->first - x)))
                naj = &p;
        }
        return naj ? naj->first : x;
    };

    // 5. Side of view.
    std::optional<bool> pohlad_A;
    {
        // Takes the first vertex pair whose mid-thickness point lies on the leg nearest the
        // observer and asks which face is closer to `blizko_u`. If no pair lies there, the side
        // stays unset, which is different from false.
        const Povrch& p = povrchy[i_bl];
        const double ux = cele_x[p.k].ux;
        for (std::size_t i = 0; i < n; ++i) {
            const double mu = (A[i].u + B[i].u) / 2.0, my = (A[i].y + B[i].y) / 2.0;
            if (std::abs(mu - ux) <= TOL && p.lo - TOL <= my && my <= p.hi + TOL) {
                pohlad_A = std::abs(A[i].u - blizko_u) < std::abs(B[i].u - blizko_u);
                break;
            }
        }
    }

    // 6. Points and offsets, end by end.
    std::vector<BodRozvinu> obrys[2];
    std::vector<Odsadenie> odsad[2];
    for (int e = 0; e < 2; ++e) {
        const ModelKonca& m = modely[e];
        const Koniec kon = m.koniec;
        const double znak = e == 0 ? -1.0 : 1.0;
        auto& body = obrys[e];
        std::vector<double> ods;
        const auto x_vrcholu = [&](std::size_t i) {
            const double xA = podla_kresby(m.hr(zlozka(A[i])), A[i].y);
            const double xB = podla_kresby(m.hr(zlozka(B[i])), B[i].y);
            // Picks the outermost of the two faces. For x of 10 and 12, L (sign -1) gives 10 and R
            // (sign 1) gives 12, so the outline encloses both surfaces.
            return znak * std::max(znak * xA, znak * xB);
        };
        for (std::size_t i = 0; i < n; ++i) {
            body.push_back({dev[i], x_vrcholu(i)});
            // Offsets use the modelled x without snapping; otherwise two faces could snap to
            // different drawn points and show a bevel made only of drawing tolerance.
            const double hA = m.hr(zlozka(A[i])), hB = m.hr(zlozka(B[i]));
            const double xv = pohlad_A.value_or(false) ? hA : hB;
            const double xf = pohlad_A.value_or(false) ? hB : hA;
            if (pohlad_A)
                ods.push_back(-znak * (xv - xf));
            else
                ods.push_back(std::abs(xv - xf) < 1e-6 ? 0.0 : plech_konce_NaN);

            if (roviny) {
                for (const StupenKonca& s : (*roviny)[kon].st) {
                    if (!_stupen_potrebuje_bod(s, A, B, TOL)) continue;
                    const std::optional<double> d_s = dev_y_f ? dev_y_f(s.y) : std::nullopt;
                    // An empty `dev_y_f` also ends here: one step that needs a point but cannot be
                    // placed makes the whole outline absent.
                    if (!d_s) return std::nullopt;
                    // The step is inserted only strictly between this vertex and the next, so it
                    // cannot duplicate a vertex's point.
                    if (i + 1 < n && dev[i] + 1e-6 < *d_s && *d_s < dev[i + 1] - 1e-6) {
                        if (std::abs(s.x_pod - s.x_nad) <= TOL) {
                            body.push_back({*d_s, (s.x_pod + s.x_nad) / 2.0});
                            ods.push_back(0.0);
                        } else {
                            // A real step needs two points at the same developed coordinate, first
                            // with the x of this vertex, then with that of the next. Every point
                            // added to `body` needs its entry in `ods`, or the offsets shift
                            // against the outline.
                            body.push_back({*d_s, x_vrcholu(i)});
                            ods.push_back(0.0);
                            body.push_back({*d_s, x_vrcholu(i + 1)});
                            ods.push_back(0.0);
                        }
                    }
                }
            } else if (i + 1 < n && std::abs(A[i + 1].u - A[i].u) > TOL) {
                const auto& pl = m.roviny;
                for (std::size_t p1 = 0; p1 < pl.size(); ++p1)
                    for (std::size_t p2 = p1 + 1; p2 < pl.size(); ++p2) {
                        const auto [a1, b1] = pl[p1];
                        const auto [a2, b2] = pl[p2];
                        if (!(std::abs(b1 - b2) > 0.05)) continue;
                        // Depth where the two planes meet: for x = 0 and x = -10 + 0.5·u it is
                        // (-10 - 0) / (0 - 0.5) = 20. On an edge running from depth 0 to 40, `fr`
                        // is 0.5 and the point lands halfway between the developed coordinates.
                        const double uz = (a2 - a1) / (b1 - b2);
                        const double fr = (uz - A[i].u) / (A[i + 1].u - A[i].u);
                        // The comparison with `hr` drops a crossing hidden behind a third plane,
                        // which is no corner of the end.
                        if (1e-6 < fr && fr < 0.999999 && std::abs(m.hr(uz) - (a1 + b1 * uz)) <= 1e-6) {
                            body.push_back({dev[i] + fr * (dev[i + 1] - dev[i]), m.hr(uz)});
                            ods.push_back(0.0);
                        }
                    }
            }
        }
        for (double o : ods) odsad[e].push_back({kon, o});
    }

    if (odsadenia) {
        // Written only after the last absent return, so a failed call leaves the caller's vector
        // untouched. R is reversed just like the points below; the two orders must change
        // together.
        odsadenia->assign(odsad[0].begin(), odsad[0].end());
        odsadenia->insert(odsadenia->end(), odsad[1].rbegin(), odsad[1].rend());
    }
    std::vector<BodRozvinu> out = obrys[0];
    out.insert(out.end(), obrys[1].rbegin(), obrys[1].rend());
    return out;
}

}  // namespace

std::optional<std::vector<BodRozvinu>> _konce_rovinami(const TPohlad& F, const ProfilKoncov& pr,
                                                       const std::vector<CeleRameno>& cele_x, double Fx0,
                                                       double Fx1, double t_k, double blizko_u,
                                                       std::vector<Odsadenie>* odsadenia,
                                                       const RovinyKoncov* roviny, const DevYFunkcia& dev_y_f) {
    const auto& A = pr.A;
    const auto& B = pr.B;
    // The later stages index A and B together and read the first surface, so unequal faces or a
    // missing whole leg must stop here.
    if (A.size() != B.size() || cele_x.empty()) return std::nullopt;

    // 3. Solid lines and their height range.
    std::vector<const Ciara*> plF_;
    double Y0_ = 0.0, Y1_ = 0.0;
    for (const Ciara& g : F.segs) {
        if (!tekla::zahlbenia::_plna(g.lt)) continue;
        const double lo = std::min(g.y1, g.y2), hi = std::max(g.y1, g.y2);
        if (plF_.empty()) {
            Y0_ = lo;
            Y1_ = hi;
        } else {
            Y0_ = std::min(Y0_, lo);
            Y1_ = std::max(Y1_, hi);
        }
        plF_.push_back(&g);
    }

    // 4. Surfaces, the near one and its twin, vertices.
    std::vector<Povrch> povrchy;
    for (std::size_t k = 0; k < cele_x.size(); ++k) {
        const CeleRameno& c = cele_x[k];
        // The two faces of a leg must stay adjacent, at 2k and 2k + 1: the twin lookup and the
        // plane through a leg's two surfaces depend on it.
        povrchy.push_back({c.ux - t_k / 2.0, c.lo, c.hi, k});
        povrchy.push_back({c.ux + t_k / 2.0, c.lo, c.hi, k});
    }
    std::size_t i_bl = 0;
    for (std::size_t i = 1; i < povrchy.size(); ++i)
        if (std::abs(povrchy[i].u - blizko_u) < std::abs(povrchy[i_bl].u - blizko_u)) i_bl = i;
    // Flipping the lowest bit gives the other face of the same leg: 4 becomes 5 and 5 becomes 4.
    const std::size_t i_dr = i_bl ^ 1U;
    std::vector<BodProfilu> vrcholy(A.begin(), A.end());
    vrcholy.insert(vrcholy.end(), B.begin(), B.end());
    double u_min = 0.0, u_max = 0.0;
    for (std::size_t i = 0; i < vrcholy.size(); ++i) {
        u_min = i == 0 ? vrcholy[i].u : std::min(u_min, vrcholy[i].u);
        u_max = i == 0 ? vrcholy[i].u : std::max(u_max, vrcholy[i].u);
    }
    const double stred = (Fx0 + Fx1) / 2.0;

    // 5. Oblique lines (not axes).
    std::vector<const Ciara*> sikme;
    for (const Ciara& g : F.segs)
        if (!_os(g.lt) && std::abs(g.x1 - g.x2) > 0.005 && std::abs(g.y1 - g.y2) > 0.001) sikme.push_back(&g);

    // 6. Straight ends.
    const auto cely_koniec = [&](double X) {
        std::vector<std::pair<double, double>> iv;
        for (const Ciara* g : plF_)
            if (std::abs(g->x1 - X) <= TOL && std::abs(g->x2 - X) <= TOL)
                iv.emplace_back(std::min(g->y1, g->y2), std::max(g->y1, g->y2));
        std::sort(iv.begin(), iv.end(), menej_interval);
        double kon = Y0_;
        for (const auto& [lo, hi] : iv) {
            if (lo > kon + TOL) return false;
            // max is needed because a short line may lie inside a longer one already counted.
            kon = std::max(kon, hi);
        }
        return kon >= Y1_ - TOL;
    };
    const bool rovne[2] = {cely_koniec(Fx0), cely_koniec(Fx1)};

    // 7. Which end a drawn x belongs to.
    const auto na_konci = [&](double x, Koniec k) {
        // When just one end is straight, every x away from it belongs to the other end, even past
        // the middle, as with a long slanting cut. `k` is not used then, since the straight end
        // skips the search.
        if (rovne[0] != rovne[1]) return std::abs(x - (rovne[0] ? Fx0 : Fx1)) > TOL;
        return k == Koniec::L ? x < stred : x > stred;
    };

    // 8. End models.
    ModelKonca modely[2];
    for (int e = 0; e < 2; ++e) {
        const Koniec kon = e == 0 ? Koniec::L : Koniec::R;
        ModelKonca& m = modely[e];
        m.koniec = kon;
        if (roviny) {
            // Given pieces take precedence over the straight-end test and skip the plane search.
            m.po_vyske = &(*roviny)[kon];
            continue;
        }
        if (rovne[e]) {
            m.roviny = {{e == 0 ? Fx0 : Fx1, 0.0}};
            continue;
        }

        // Plane search.
        std::vector<const Ciara*> ciary;
        for (const Ciara& g : F.segs)
            if (!_os(g.lt) && std::abs(g.x1 - g.x2) <= 0.005 && na_konci(g.x1, kon)) ciary.push_back(&g);
        std::vector<std::vector<const Ciara*>> kand_p;
        std::size_t pocet = 1;
        for (const Povrch& p : povrchy) {
            std::vector<const Ciara*> kand;
            // A line can be the end of a surface only if it spans that leg's whole height; longer
            // lines are accepted too.
            for (const Ciara* g : ciary)
                if (std::min(g->y1, g->y2) <= p.lo + TOL && std::max(g->y1, g->y2) >= p.hi - TOL) kand.push_back(g);
            pocet = sat_sucin(pocet, kand.size());
            kand_p.push_back(std::move(kand));
        }
        // Zero means a surface without a candidate line. Above the limit nothing is tried, because
        // a partial search could miss a second, conflicting solution.
        if (pocet == 0 || pocet > MAX_PRIRADENI_KONCA) return std::nullopt;

        std::vector<std::vector<std::pair<double, double>>> riesenia;
        std::vector<std::size_t> vyber(povrchy.size(), 0);
        std::vector<std::pair<double, double>> pl(cele_x.size());
        std::vector<double> zlomy;
        for (std::size_t krok = 0; krok < pocet; ++krok) {
            if (krok > 0) {
                // Steps through the combinations like an odometer, the last surface turning
                // fastest: for sizes 2 and 3 the order is 00, 01, 02, 10, 11, 12. A digit that
                // runs over returns to 0 and carries to the one before.
                for (std::size_t s = povrchy.size(); s-- > 0;) {
                    if (++vyber[s] < kand_p[s].size()) break;
                    vyber[s] = 0;
                }
            }
            const auto ciara = [&](std::size_t s) { return kand_p[s][vyber[s]]; };
            for (std::size_t k = 0; k < cele_x.size(); ++k) {
                const double u1 = povrchy[2 * k].u, u2 = povrchy[2 * k + 1].u;
                const double x1 = ciara(2 * k)->x1, x2 = ciara(2 * k + 1)->x1;
                // Each leg yields one plane through its two surface ends. Depths 10 and 14 with x
                // 100 and 102 give b = 0.5 and a = 95.
                const double b = (x2 - x1) / (u2 - u1);
                pl[k] = {x1 - b * u1, b};
            }
            const auto hr = [&](double u) { return ModelKonca::obalka(pl, u, kon); };
            bool ok = true;
            for (std::size_t s = 0; s < povrchy.size() && ok; ++s)
                if (!(std::abs(hr(povrchy[s].u) - ciara(s)->x1) <= TOL)) ok = false;
            if (!ok) continue;

            {
                const Ciara* bl = ciara(i_bl);
                const Ciara* dr = ciara(i_dr);
                const double x_bl = bl->x1, x_dr = dr->x1;
                // True when the far face sticks out beyond the near one. It is then visible and
                // has to be drawn solid; set back, it is hidden and must not be solid. Faces level
                // within the tolerance prove nothing and are let through.
                const bool von = kon == Koniec::L ? x_dr < x_bl : x_dr > x_bl;
                const bool dr_plna = tekla::zahlbenia::_plna(dr->lt);
                if (tekla::zahlbenia::_plna(bl->lt) && std::abs(x_dr - x_bl) > TOL &&
                    ((dr_plna && !von) || (!dr_plna && von)))
                    continue;
            }

            zlomy.clear();
            for (std::size_t p1 = 0; p1 < pl.size(); ++p1)
                for (std::size_t p2 = p1 + 1; p2 < pl.size(); ++p2) {
                    const auto [a1, b1] = pl[p1];
                    const auto [a2, b2] = pl[p2];
                    // Parallel planes have no crossing and would divide by zero.
                    if (!(std::abs(b1 - b2) > 1e-9)) continue;
                    const double uz = (a2 - a1) / (b1 - b2);
                    // Only crossings within the profile's depth range and on the envelope leave an
                    // edge that a drawn line may represent.
                    if (u_min - TOL <= uz && uz <= u_max + TOL && std::abs(hr(uz) - (a1 + b1 * uz)) <= 1e-6)
                        zlomy.push_back(a1 + b1 * uz);
                }

            // A drawn x is accounted for by a profile vertex or a leg surface at a matching
            // height, or by a plane crossing at any height.
            const auto vysvetleny = [&](double x, double y_lo, double y_hi) {
                for (const BodProfilu& v : vrcholy)
                    if (y_lo - TOL <= v.y && v.y <= y_hi + TOL && std::abs(x - hr(v.u)) <= TOL_B) return true;
                for (const Povrch& p : povrchy)
                    if (p.lo - TOL <= y_hi && y_lo <= p.hi + TOL && std::abs(x - hr(p.u)) <= TOL_B) return true;
                for (double z : zlomy)
                    if (std::abs(z - x) <= TOL_B) return true;
                return false;
            };
            // Works in the opposite direction to the fit above: a combination that matches its own
            // lines still fails if it leaves another line of this end unexplained.
            for (const Ciara* g : ciary)
                if (!vysvetleny(g->x1, std::min(g->y1, g->y2), std::max(g->y1, g->y2))) {
                    ok = false;
                    break;
                }
            if (!ok) continue;
            for (const Ciara* g : sikme) {
                // Each end of an oblique line is tested as a single point, and only if it belongs
                // to this plate end; the other end may lie elsewhere.
                if ((na_konci(g->x1, kon) && !vysvetleny(g->x1, g->y1, g->y1)) ||
                    (na_konci(g->x2, kon) && !vysvetleny(g->x2, g->y2, g->y2))) {
                    ok = false;
                    break;
                }
            }
            if (ok) riesenia.push_back(pl);
        }
        if (riesenia.empty()) return std::nullopt;
        const auto& hr0 = riesenia.front();
        // Several solutions are accepted if they put every vertex of both faces at the same x
        // within 0.06 of the first solution; planes may differ where no vertex lies. A larger
        // difference means the drawing is ambiguous, so no end is chosen.
        for (std::size_t q = 1; q < riesenia.size(); ++q)
            for (const BodProfilu& v : vrcholy)
                if (!(std::abs(ModelKonca::obalka(riesenia[q], v.u, kon) - ModelKonca::obalka(hr0, v.u, kon)) <=
                      2.0 * TOL))
                    return std::nullopt;
        m.roviny = hr0;
    }

    return obrys_koncov(F, pr, cele_x, blizko_u, odsadenia, roviny, dev_y_f, modely, povrchy, i_bl);
}

}  // namespace tekla::plech_konce
