// Outline clean-up, clipping and splitting; edge and end notches and their
// insertion into face outlines.

#include <algorithm>
#include <cmath>

#include "base/py/pynum.hpp"
#include "drawing/rezy/zarezy.hpp"
#include "drawing/rezy/zarezy_detail.hpp"

namespace drawing::rezy {

namespace {

// A point that starts a straight edge (no radius, or one of zero).
bool rovna_hrana(const Bod& p) { return !p.r || std::abs(*p.r) < 1e-9; }

}  // namespace

// Two clean-ups in sequence: repeated points go first, so that the second step never sees a
// zero-length edge between neighbours, then points lying on a straight line between their
// neighbours. Of two coinciding points the earlier stays, with its radius.
Obrys _bez_zdvojenych(const Obrys& pts) {
    Obrys cist;
    for (const Bod& p : pts)
        if (cist.empty() || std::hypot(p.x - cist.back().x, p.y - cist.back().y) > 1e-6) cist.push_back(p);
    // The outline is implicitly closed, so a last point that repeats the first would form a
    // zero-length closing edge.
    if (cist.size() > 1 && std::hypot(cist.front().x - cist.back().x, cist.front().y - cist.back().y) < 1e-6)
        cist.pop_back();
    // At least three points always remain, even when they lie on one line.
    bool zmena = true;
    while (zmena && cist.size() > 3) {
        zmena = false;
        const size_t n = cist.size();
        for (size_t i = 0; i < n; ++i) {
            const Bod& a = cist[(i + n - 1) % n];
            const Bod& q = cist[i];
            const Bod& c = cist[(i + 1) % n];
            // Twice the signed area of the triangle a, q, c; zero means that q lies on the line
            // through a and c. For (0,0), (5,0), (10,0) it is 5·0 − 0·10 = 0 and the middle point
            // goes. A spike that runs out and back along one line also gives zero, which is how
            // vloz_zarezy loses a corner cut away by a notch.
            const double kriz = (q.x - a.x) * (c.y - a.y) - (q.y - a.y) * (c.x - a.x);
            // A radius belongs to the edge that starts at its point, so both the edge into q (held
            // by a) and the edge out of it (held by q) must be straight.
            if (std::abs(kriz) < 1e-6 && rovna_hrana(a) && rovna_hrana(q)) {
                // The erase shifts the later points and invalidates the references and n, hence
                // the break and a fresh scan from the start.
                cist.erase(cist.begin() + static_cast<std::ptrdiff_t>(i));
                zmena = true;
                break;
            }
        }
    }
    return cist;
}

// Clips to the strip a ≤ x ≤ b, one boundary per pass, the second pass working on the result of
// the first. No value means that an arc crosses a boundary; an empty outline means that nothing is
// left in the strip. Callers have to tell the two apart.
std::optional<Obrys> _orez_x(const Obrys& pts, double a, double b) {
    Obrys cur;
    cur.reserve(pts.size());
    for (const Bod& p : pts) cur.push_back(p);
    for (int pass = 0; pass < 2; ++pass) {
        const double X = pass == 0 ? a : b;
        // The slack of 1e-9 keeps points that lie on the boundary, so an outline already ending
        // there is not cut again.
        const auto vnutri = [&](const Bod& p) { return pass == 0 ? p.x >= a - 1e-9 : p.x <= b + 1e-9; };
        Obrys out;
        const size_t n = cur.size();
        for (size_t i = 0; i < n; ++i) {
            const Bod& p = cur[i];
            const Bod& q = cur[(i + 1) % n];
            const double r = polomer(p);
            const bool vp = vnutri(p), vq = vnutri(q);
            if (vp && vq) {
                out.push_back(drawing::diery::bod(p.x, p.y, r));
                continue;
            }
            // Only straight edges can be cut by the linear interpolation below, so a crossing arc
            // gives up the whole outline.
            if (vp != vq && std::abs(r) > 1e-9) return std::nullopt;
            if (vp) out.push_back(drawing::diery::bod(p.x, p.y, 0.0));
            if (vp != vq) {
                // The divisor cannot be zero: one end is inside and the other outside, so their x
                // differ. For the edge (0,0)–(10,5) cut at X = 4, t = 0.4 and the new point is (4,
                // 2).
                const double t = (X - p.x) / (q.x - p.x);
                out.push_back(drawing::diery::bod(X, p.y + t * (q.y - p.y), 0.0));
            }
        }
        if (out.size() < 3) return Obrys{};
        cur = std::move(out);
    }
    return _bez_zdvojenych(cur);
}

// Swaps x and y, clips in x and swaps back. One swap mirrors the outline and reverses its sense,
// the second restores it, so the signed radii can pass through unchanged.
std::optional<Obrys> orez_y(const Obrys& pts, double a, double b) {
    Obrys vymenene;
    vymenene.reserve(pts.size());
    for (const Bod& p : pts) vymenene.push_back(drawing::diery::bod(p.y, p.x, polomer(p)));
    const auto o = _orez_x(vymenene, a, b);
    // Passes on the refusal to cut an arc; an empty outline goes through the loop below and stays
    // empty.
    if (!o) return std::nullopt;
    Obrys spat;
    spat.reserve(o->size());
    for (const Bod& q : *o) spat.push_back(drawing::diery::bod(q.y, q.x, polomer(q)));
    return spat;
}

std::optional<std::vector<Obrys>> rozdel_obrys(const Obrys& pts,
                                               const std::vector<std::pair<double, double>>& medzery) {
    std::vector<Obrys> kusy;
    if (pts.empty()) return kusy;
    double lo = pts.front().x, hi = pts.front().x;
    for (const Bod& p : pts) lo = std::min(lo, p.x), hi = std::max(hi, p.x);
    auto m = medzery;
    std::sort(m.begin(), m.end());
    // Gap limits between the outer limits make a flat list in which each even index starts a piece
    // and the next odd one ends it. An outline from 0 to 100 with gaps (30,40) and (60,70) gives
    // 0, 30, 40, 60, 70, 100, so the pieces are 0–30, 40–60 and 70–100.
    std::vector<double> hranice{lo};
    for (const auto& [x1, x2] : m) hranice.push_back(x1), hranice.push_back(x2);
    hranice.push_back(hi);
    for (size_t k = 0; k + 1 < hranice.size(); k += 2) {
        const double a = hranice[k], b = hranice[k + 1];
        // A gap starting at the very end of the outline leaves a strip of no width, and two partly
        // overlapping gaps leave one of negative width; both are skipped here.
        if (b - a <= 1e-6) continue;
        auto kus = _orez_x(pts, a, b);
        if (!kus) return std::nullopt;
        if (kus->size() >= 3) kusy.push_back(std::move(*kus));
    }
    return kusy;
}

std::optional<std::pair<double, double>> rozsah_na_vyske(const Obrys& pts, double y) {
    std::vector<double> xs;
    const size_t n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        const Bod& p = pts[i];
        const Bod& q = pts[(i + 1) % n];
        // The half-open test counts a vertex at height y once when the outline passes through it,
        // and never takes a horizontal edge, so q.y − p.y below is not zero. On a rectangle from y
        // = 0 to 10, y = 0 gives two crossings and y = 10 none.
        if ((p.y <= y && y < q.y) || (q.y <= y && y < p.y)) {
            xs.push_back(p.x + (q.x - p.x) * (y - p.y) / (q.y - p.y));
            if (xs.size() > 2) return std::nullopt;
        }
    }
    if (xs.size() != 2) return std::nullopt;
    return std::pair{std::min(xs[0], xs[1]), std::max(xs[0], xs[1])};
}

// ---------------------------------------------------------------------------
// Notches

namespace {

// A vertical edge at x, with ya ≤ yb whichever way it was drawn.
struct Zvisla_ {
    double x, ya, yb;
};
// A horizontal edge at height y from a to c, with a ≤ c whichever way it was drawn.
struct Vodorovna_ {
    double a, c, y;
};

// The vertical and horizontal edges of a face view, in input order. A
// vertical edge's x is rounded to 0.1 (ties to even).
void zvisle_a_vodorovne(const std::vector<HranaPohladu>& segs, std::vector<Zvisla_>& zv,
                        std::vector<Vodorovna_>& vod) {
    for (const auto& [x1, y1, x2, y2] : segs) {
        // Slanted and very short segments fall into neither list. Rounding the mean x lets edges
        // drawn a few hundredths apart share one exact value, which the duplicate removal at the
        // end of zarezy_okraja relies on.
        if (std::abs(x1 - x2) <= 0.05 && std::abs(y1 - y2) > 0.5)
            zv.push_back({base::py::round((x1 + x2) / 2, 1), std::min(y1, y2), std::max(y1, y2)});
    }
    for (const auto& [x1, y1, x2, y2] : segs) {
        if (std::abs(y1 - y2) <= 0.05 && std::abs(x1 - x2) > 0.5)
            vod.push_back({std::min(x1, x2), std::max(x1, x2), (y1 + y2) / 2});
    }
}

}  // namespace

// Works in stages over the same list of vertical edges: pairs with a floor, pairs on the web face,
// single edges, then the edges left over. A stage takes only edges not yet used, so the order
// decides which reading wins. Throughout, e is the face edge a notch is cut from, 0 for y = 0 and
// 1 for y = W, and goes straight into the record as druh.
ZarezyOkraja zarezy_okraja(const std::vector<HranaPohladu>& segs, double W, double L, double tol,
                           std::optional<std::pair<double, double>> pas_stojiny, bool po_koniec,
                           const std::vector<double>& koniec_x) {
    std::vector<Zvisla_> zv;
    std::vector<Vodorovna_> vod;
    zvisle_a_vodorovne(segs, zv, vod);
    const size_t n = zv.size();
    // Runs parallel to zv and is shared by all the stages; an edge marked here is explained by a
    // notch.
    std::vector<bool> pouzite(n, false);
    ZarezyOkraja out;
    auto& zarezy = out.zarezy;

    const auto y_okraja = [&](int e) { return e == 0 ? 0.0 : W; };
    // Whether vertical edge i touches face edge e; its other end, from vnutorny, is then the
    // height of the notch floor.
    const auto zacina = [&](size_t i, int e) {
        return e == 0 ? std::abs(zv[i].ya - 0.0) <= tol : std::abs(zv[i].yb - W) <= tol;
    };
    const auto vnutorny = [&](size_t i, int e) { return e == 0 ? zv[i].yb : zv[i].ya; };
    // Whether the stretch between the two heights lies wholly within the web band; without a band
    // it is never true.
    const auto v_pase = [&](double y_e, double y_d) {
        return pas_stojiny && pas_stojiny->first - tol <= std::min(y_e, y_d) &&
               std::max(y_e, y_d) <= pas_stojiny->second + tol;
    };
    // The ends of the part itself are not notch sides, so edges within tol of x = 0 or x = L are
    // left out.
    const auto volna = [&](size_t i) { return !pouzite[i] && tol <= zv[i].x && zv[i].x <= L - tol; };
    const auto rovnaky_rozsah = [&](size_t k, size_t i) {
        return std::abs(zv[k].ya - zv[i].ya) <= tol && std::abs(zv[k].yb - zv[i].yb) <= tol;
    };
    const auto cez_sirku = [&](size_t k) { return zv[k].ya <= tol && zv[k].yb >= W - tol; };
    // A full-width edge strictly between xl + tol and xr − tol.
    const auto cela_medzi = [&](double xl, double xr) {
        for (size_t k = 0; k < n; ++k)
            if (cez_sirku(k) && xl + tol < zv[k].x && zv[k].x < xr - tol) return true;
        return false;
    };

    // Pairs of vertical edges with a floor between them.
    for (size_t i = 0; i < n; ++i) {
        if (!volna(i)) continue;
        const double x1 = zv[i].x;
        // An edge is tried from y = 0 first and from y = W only if that gave no notch.
        for (int e = 0; e < 2 && !pouzite[i]; ++e) {
            if (!zacina(i, e)) continue;
            const double y_e = y_okraja(e), y_d = vnutorny(i, e);
            // An edge across the full width is an end of a face, not the side of a notch.
            if (std::abs(y_d - y_e) >= W - tol || v_pase(y_e, y_d)) continue;
            std::optional<size_t> partner;
            for (size_t j = 0; j < n && !partner; ++j) {
                const double x2 = zv[j].x;
                // The partner is always searched to the right, at more than 0.5 and with the same
                // extent across the face, so a pair is met once, from its left side.
                if (j == i || pouzite[j] || !(x2 > x1 + 0.5) || !(x2 <= L - tol) || !rovnaky_rozsah(j, i)) continue;
                // One single segment has to span the whole pair; floors drawn in several pieces
                // are not joined here.
                const bool dno = std::any_of(vod.begin(), vod.end(), [&](const Vodorovna_& v) {
                    return std::abs(v.y - y_d) <= tol && v.a <= x1 + tol && v.c >= x2 - tol;
                });
                if (!dno || cela_medzi(x1, x2)) continue;
                // An edge of the same extent between the two, used or not, rules the pair out.
                // With sides at 10, 20 and 30, the pair 10–30 is refused because of 20.
                bool tretia = false;
                for (size_t k = 0; k < n && !tretia; ++k)
                    tretia = k != i && k != j && rovnaky_rozsah(k, i) && x1 < zv[k].x && zv[k].x < x2;
                if (!tretia) partner = j;
            }
            if (!partner) continue;
            const size_t j = *partner;
            const double x2 = zv[j].x, d = std::abs(y_d - y_e);
            // With the band starting at y = 0, a floor on its upper face that also continues
            // outside the pair means the two edges bound a tongue left standing. The notches are
            // then the stretches on both sides: edges at 40 and 60 on a length of 100 give 0–40
            // and 60–100.
            const bool jazyk = pas_stojiny && pas_stojiny->first <= tol && e == 1 &&
                               std::abs(y_d - pas_stojiny->second) <= tol &&
                               std::any_of(vod.begin(), vod.end(), [&](const Vodorovna_& v) {
                                   return std::abs(v.y - y_d) <= tol &&
                                          ((std::abs(v.c - x1) <= tol && v.a < x1 - tol) ||
                                           (std::abs(v.a - x2) <= tol && v.c > x2 + tol));
                               });
            if (jazyk) {
                zarezy.push_back({0.0, x1, 1, d});
                zarezy.push_back({x2, L, 1, d});
            } else {
                zarezy.push_back({x1, x2, e, d});
            }
            pouzite[i] = pouzite[j] = true;
        }
    }

    // Pairs of vertical edges reaching the web face, without a floor.
    if (pas_stojiny) {
        // Vertical edges from one face edge that end at the same height; prvky holds x, index in
        // zv and depth, so sorting orders them from left to right.
        struct Skupina {
            int e;
            double y;
            std::vector<std::tuple<double, size_t, double>> prvky;
        };
        std::vector<Skupina> skupiny;
        for (size_t i = 0; i < n; ++i) {
            if (!volna(i)) continue;
            for (int e = 0; e < 2; ++e) {
                if (!zacina(i, e)) continue;
                const double y_e = y_okraja(e), y_d = vnutorny(i, e);
                const double w_e = e == 0 ? pas_stojiny->first : pas_stojiny->second;
                const double d = std::abs(y_d - y_e);
                // The inner end must lie on the web face of its own side: the lower limit of the
                // band for e = 0, the upper one for e = 1.
                if (!(std::abs(y_d - w_e) <= tol && d < W - tol)) continue;
                // Rounding makes heights that differ by hundredths equal, so the exact comparison
                // in the search below can group them.
                const double yk = base::py::round(y_d, 1);
                auto it = std::find_if(skupiny.begin(), skupiny.end(),
                                       [&](const Skupina& s) { return s.e == e && s.y == yk; });
                if (it == skupiny.end()) it = skupiny.insert(skupiny.end(), Skupina{e, yk, {}});
                it->prvky.emplace_back(zv[i].x, i, d);
            }
        }
        for (auto& s : skupiny) {
            std::sort(s.prvky.begin(), s.prvky.end());
            // Only a group of exactly two gives a clear pair; with more there is no telling which
            // sides belong together.
            if (s.prvky.size() != 2) continue;
            const auto [xl, il, dl] = s.prvky[0];
            const auto [xr, ir, dr] = s.prvky[1];
            // Sides further apart than half the part length are not taken for one notch: with L =
            // 200 the limit is 100.
            if (!(0.5 < xr - xl && xr - xl <= 0.5 * L) || cela_medzi(xl, xr)) continue;
            // A horizontal edge at this height that starts or ends at either side shows a drawn
            // floor, so the pair is left to the single-edge stage.
            const bool dotyk = std::any_of(vod.begin(), vod.end(), [&, xl = xl, xr = xr](const Vodorovna_& v) {
                if (!(std::abs(v.y - s.y) <= tol)) return false;
                for (double x : {xl, xr})
                    if (std::abs(v.a - x) <= tol || std::abs(v.c - x) <= tol) return true;
                return false;
            });
            if (dotyk) continue;
            zarezy.push_back({xl, xr, s.e, dl});
            pouzite[il] = pouzite[ir] = true;
        }
    }

    // Single vertical edges whose floor runs out to the part end or a face
    // end. Both directions of one edge may each give a notch; the face end
    // of a known interruption extends a notch on the web face to x = 0.
    if (po_koniec) {
        for (size_t i = 0; i < n; ++i) {
            if (!volna(i)) continue;
            const double x1 = zv[i].x;
            for (int e = 0; e < 2; ++e) {
                if (!zacina(i, e)) continue;
                const double y_e = y_okraja(e), y_d = vnutorny(i, e);
                if (std::abs(y_d - y_e) >= W - tol || v_pase(y_e, y_d)) continue;
                // The pointers stay valid because vod no longer changes once it has been filled.
                std::vector<const Vodorovna_*> hr;
                for (const auto& v : vod)
                    if (std::abs(v.y - y_d) <= tol) hr.push_back(&v);
                bool nasiel = false;
                for (int smer = 0; smer < 2; ++smer) {
                    const bool doprava = smer == 0;
                    // The furthest x the floor reaches from this edge in the chosen direction; no
                    // value when no horizontal edge starts here.
                    std::optional<double> dosah;
                    for (const auto* v : hr) {
                        if (doprava && std::abs(v->a - x1) <= tol) dosah = dosah ? std::max(*dosah, v->c) : v->c;
                        if (!doprava && std::abs(v->c - x1) <= tol) dosah = dosah ? std::min(*dosah, v->a) : v->a;
                    }
                    if (!dosah) continue;
                    // Follows a floor drawn in several touching or overlapping pieces. From x1 =
                    // 80 with pieces 80–90 and 90–100 the reach goes to 90, then 100. Each step
                    // must gain more than 1e-6, so the loop ends.
                    for (bool zmena = true; zmena;) {
                        zmena = false;
                        for (const auto* v : hr) {
                            if (doprava && v->a <= *dosah + tol && v->c > *dosah + 1e-6) dosah = v->c, zmena = true;
                            if (!doprava && v->c >= *dosah - tol && v->a < *dosah - 1e-6) dosah = v->a, zmena = true;
                        }
                    }
                    bool koniec_pl = false;
                    for (size_t k = 0; k < n && !koniec_pl; ++k)
                        koniec_pl = cez_sirku(k) && std::abs(zv[k].x - *dosah) <= tol;
                    // Reached only when no drawn full-width edge closes the floor: the ends given
                    // by the caller count as well.
                    if (!koniec_pl &&
                        std::any_of(koniec_x.begin(), koniec_x.end(),
                                    [&](double x) { return std::abs(x - *dosah) <= tol; })) {
                        koniec_pl = true;
                        const double w_e = pas_stojiny ? (e == 0 ? pas_stojiny->first : pas_stojiny->second) : 0.0;
                        if (!doprava && *dosah > tol && pas_stojiny && std::abs(y_d - w_e) <= tol) dosah = 0.0;
                    }
                    // Without a face end, the floor has to reach the end of the part in its
                    // direction.
                    if (!koniec_pl && !(doprava ? *dosah >= L - tol : *dosah <= tol)) continue;
                    const double s = doprava ? x1 : *dosah, t = doprava ? *dosah : x1;
                    // Another side of the same extent strictly inside the stretch means that it is
                    // not a single notch.
                    bool vnutri = false;
                    for (size_t k = 0; k < n && !vnutri; ++k)
                        vnutri = k != i && rovnaky_rozsah(k, i) && s + tol < zv[k].x && zv[k].x < t - tol;
                    if (vnutri) continue;
                    zarezy.push_back({s, t, e, std::abs(y_d - y_e)});
                    pouzite[i] = true;
                    nasiel = true;
                }
                // Leaves only after both directions were tried; the other face edge is then not
                // examined.
                if (nasiel) break;
            }
        }
    }

    // Full-width edges, edges at the part ends and edges wholly within the web band need no notch
    // to explain them, so they are not reported.
    for (size_t i = 0; i < n; ++i) {
        const auto& z = zv[i];
        if (pouzite[i] || !(tol < z.x && z.x < L - tol) || !(z.yb - z.ya < W - 2 * tol)) continue;
        if (pas_stojiny && pas_stojiny->first - tol <= z.ya && z.yb <= pas_stojiny->second + tol) continue;
        out.nevysvetlene.push_back(z.x);
    }
    std::sort(out.nevysvetlene.begin(), out.nevysvetlene.end());
    out.nevysvetlene.erase(std::unique(out.nevysvetlene.begin(), out.nevysvetlene.end()), out.nevysvetlene.end());
    return out;
}

// Takes each vertical edge clear of all four sides of the face as a possible notch floor and
// follows the horizontal edges from its two ends. A floor at x = 90 from y = 20 to 40, with edges
// to x = 100 = L at both heights, gives x1 = 90, x2 = 100, druh 2, depth 10, y1 = 20, y2 = 40.
std::vector<Zarez> zarezy_cela(const std::vector<HranaPohladu>& segs, double W, double L, double tol) {
    std::vector<Zvisla_> zv;
    std::vector<Vodorovna_> vod;
    zvisle_a_vodorovne(segs, zv, vod);
    std::vector<Zarez> out;
    for (const auto& [x, ya, yb] : zv) {
        if (ya < tol || yb > W - tol || x < tol || x > L - tol) continue;
        // The side searched doubles as druh in the record: 2 looks right, 3 looks left.
        for (int strana : {2, 3}) {
            // The reach from the lower end (index 0) and the upper end (index 1) of the floor;
            // pieces are not chained, the longest single edge counts.
            std::array<std::optional<double>, 2> konce;
            for (int k = 0; k < 2; ++k) {
                const double y_ = k == 0 ? ya : yb;
                for (const auto& v : vod) {
                    if (!(std::abs(v.y - y_) <= 0.05)) continue;
                    if (strana == 2 && std::abs(v.a - x) <= tol) konce[k] = konce[k] ? std::max(*konce[k], v.c) : v.c;
                    if (strana == 3 && std::abs(v.c - x) <= tol) konce[k] = konce[k] ? std::min(*konce[k], v.a) : v.a;
                }
            }
            // Both sides of the notch must exist and end at the same x, within tol.
            if (!konce[0] || !konce[1] || std::abs(*konce[0] - *konce[1]) > tol) continue;
            const double xe = *konce[0];
            bool na_konci = strana == 2 ? xe >= L - tol : xe <= tol;
            if (!na_konci)
                na_konci = std::any_of(zv.begin(), zv.end(), [&](const Zvisla_& k) {
                    return std::abs(k.x - xe) <= tol && k.ya <= tol && k.yb >= W - tol;
                });
            if (!na_konci || std::abs(xe - x) <= tol) continue;
            out.push_back({std::min(x, xe), std::max(x, xe), strana, std::abs(xe - x), ya, yb});
            // One floor gives at most one notch, so the left is not tried after a hit on the
            // right.
            break;
        }
    }
    return out;
}

// Walks the outline once, copying each point and adding the notch points of the edge that starts
// there before the next point follows.
Obrys vloz_zarezy(const Obrys& pts, const std::vector<Zarez>& zarezy_vstup, double W) {
    constexpr double tol = 0.6;
    // Two records of one notch (found in two views, or from two edges a few
    // tenths apart) are one notch: cut twice, the outline would cross itself.
    std::vector<Zarez> zarezy;
    for (const Zarez& z : zarezy_vstup) {
        const bool dvojnik = std::any_of(zarezy.begin(), zarezy.end(), [&](const Zarez& u) {
            return u.druh == z.druh && std::abs(u.x1 - z.x1) <= tol && std::abs(u.x2 - z.x2) <= tol &&
                   std::abs(u.hlbka - z.hlbka) <= tol && std::abs(u.y1 - z.y1) <= tol && std::abs(u.y2 - z.y2) <= tol;
        });
        if (!dvojnik) zarezy.push_back(z);
    }
    std::vector<Zarez> dole, hore, cela;
    for (const Zarez& z : zarezy) {
        if (z.druh == 0) dole.push_back(z);
        if (z.druh == 1) hore.push_back(z);
        if (z.druh == 2 || z.druh == 3) cela.push_back(z);
    }
    // Notches have to come in the walking direction: the edge on y = 0 runs towards larger x, so
    // ascending, and the one on y = W back, so descending. Otherwise the outline would double back
    // on itself.
    std::sort(dole.begin(), dole.end());
    std::sort(hore.begin(), hore.end(), std::greater<>());
    std::sort(cela.begin(), cela.end());
    const size_t n = pts.size();
    Obrys out;
    out.reserve(n + 4 * zarezy.size());
    bool roh = false;
    const auto b3 = [](double x, double y) { return drawing::diery::bod(x, y, 0.0); };
    for (size_t i = 0; i < n; ++i) {
        const Bod& p = pts[i];
        const Bod& q = pts[(i + 1) % n];
        out.push_back(p);
        if (std::abs(p.y) < 1e-6 && std::abs(q.y) < 1e-6 && q.x > p.x) {
            // Taken by value, since the snapping below changes the record and the original must
            // stay intact for other edges on y = 0.
            for (Zarez z : dole) {
                // The notch must fit this edge within tol and overlap it by more than tol; merely
                // touching its end is not enough.
                if (!(p.x - tol <= z.x1 && z.x2 <= q.x + tol && std::max(z.x1, p.x) < std::min(z.x2, q.x) - tol))
                    continue;
                // Snapping to the corner avoids a sliver of up to 0.6 beside the notch: on an edge
                // from 0 to 100, x1 = 0.4 becomes 0.
                if (z.x1 <= p.x + tol) z.x1 = p.x;
                if (z.x2 >= q.x - tol) z.x2 = q.x;
                // The exact comparison works because a snapped value was just assigned from the
                // corner.
                if (z.x1 == p.x || z.x2 == q.x) roh = true;
                // Down the left side, along the floor and back, in the direction of the edge. With
                // x1 at the corner (0,0) the points (0,0), (0,0), (0,h) follow the edge coming
                // from (0,W), and the clean-up removes the corner as a repeat and then a spike.
                out.insert(out.end(), {b3(z.x1, 0.0), b3(z.x1, z.hlbka), b3(z.x2, z.hlbka), b3(z.x2, 0.0)});
            }
        } else if (std::abs(p.y - W) < 1e-6 && std::abs(q.y - W) < 1e-6 && q.x < p.x) {
            for (Zarez z : hore) {
                if (!(q.x - tol <= z.x1 && z.x2 <= p.x + tol && std::max(z.x1, q.x) < std::min(z.x2, p.x) - tol))
                    continue;
                if (z.x1 <= q.x + tol) z.x1 = q.x;
                if (z.x2 >= p.x - tol) z.x2 = p.x;
                if (z.x1 == q.x || z.x2 == p.x) roh = true;
                // The same four points from right to left, with the depth measured down from W.
                out.insert(out.end(), {b3(z.x2, W), b3(z.x2, W - z.hlbka), b3(z.x1, W - z.hlbka), b3(z.x1, W)});
            }
        } else if (std::abs(p.x - q.x) < 1e-6 && std::abs(polomer(p)) < 1e-9) {
            // On a counter-clockwise outline the right end runs upwards and the left end
            // downwards, so the direction of the edge picks the kind and whether y1 or y2 comes
            // first. The notch must lie strictly inside the edge, so no corner is touched and no
            // snapping is needed.
            for (const Zarez& z : cela) {
                if (z.druh == 2 && q.y > p.y && std::abs(z.x2 - p.x) <= tol && p.y < z.y1 && z.y2 < q.y)
                    out.insert(out.end(), {b3(p.x, z.y1), b3(z.x1, z.y1), b3(z.x1, z.y2), b3(p.x, z.y2)});
                else if (z.druh == 3 && q.y < p.y && std::abs(z.x1 - p.x) <= tol && q.y < z.y1 && z.y2 < p.y)
                    out.insert(out.end(), {b3(p.x, z.y2), b3(z.x2, z.y2), b3(z.x2, z.y1), b3(p.x, z.y1)});
            }
        }
    }
    // The clean-up could also drop given points that lie on a straight line, so it runs only when
    // a corner was cut away.
    return roh ? _bez_zdvojenych(out) : out;
}

}  // namespace drawing::rezy
