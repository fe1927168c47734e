// Lines inside a face: inner windows of a plate, notches at an angle's heel
// and the second edge of a weld bevel.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>

#include "drawing/prevod/prvky.hpp"
#include "drawing/prevod/prvky_detail.hpp"

namespace drawing::prevod {

using namespace drawing::diery;

// Joins the loose lines into a graph, splits it into connected groups and takes a group as a
// window when it is one closed loop of three to twelve corners, or the two-line case below. It
// returns the windows' corners and, in their first order, the lines that no window used. The index
// tetivy_od counts into nepouzite, so it does not fit the returned rest.
std::pair<std::vector<Okno>, Ciary> _okna_z_ciar(const Ciary& nepouzite,
                                                 const std::vector<std::pair<double, double>>& obluky, double tol,
                                                 std::size_t tetivy_od) {
    // Nodes in order of registration; a line end joins the first node within
    // the tolerance box, not the nearest one. The nodes are kept in a grid
    // over the line ends' extent, cells at least two tolerances wide (a box
    // meets at most the 3 × 3 cells round its point's cell, with room for
    // the rounding of the cell numbers), at most about eight cells a line
    // end, each cell the chain of its nodes; no two nodes lie within one
    // box, so a cell holds few. Nodes more than 1e15 off the origin (only a
    // damaged drawing has them) are kept aside by x; a line end that is no
    // number joins no node.
    constexpr double DALEKO = 1e15;
    const auto rozumny = [](double x, double y) { return std::abs(x) <= DALEKO && std::abs(y) <= DALEKO; };
    std::vector<std::pair<double, double>> uzly;
    double gx0 = INFINITY, gx1 = -INFINITY, gy0 = INFINITY, gy1 = -INFINITY;
    std::size_t koncov = 0;
    for (const Ciara& c : nepouzite)
        for (const auto& [x, y] : {std::pair{c.x1, c.y1}, std::pair{c.x2, c.y2}})
            if (rozumny(x, y)) {
                ++koncov;
                gx0 = std::min(gx0, x), gx1 = std::max(gx1, x), gy0 = std::min(gy0, y), gy1 = std::max(gy1, y);
            }
    // Without a positive tolerance or a usable line end there is no grid. The nodes then go to the
    // x-ordered map, which still joins equal points when tol is 0.
    const bool s_mriezkou = tol > 0 && koncov > 0;
    const double sirka = s_mriezkou ? gx1 - gx0 : 0.0, vyska = s_mriezkou ? gy1 - gy0 : 0.0;
    const double n_k = static_cast<double>(koncov) + 1;
    // The three lower bounds keep the grid small for long thin extents too. With 24 line ends (n_k
    // = 25), an extent of 400 by 100 and tol 0.5 they are 1, 20 and 5, so a cell is 20 wide and
    // the grid has 21 × 6 cells. As 2 * tol is above zero here, the divisions by bunka below are
    // defined even when all ends share one point.
    const double bunka = std::max({2 * tol, std::sqrt(sirka * vyska / (4 * n_k)), (sirka + vyska) / (4 * n_k)});
    const std::int64_t nx = s_mriezkou ? static_cast<std::int64_t>(sirka / bunka) + 1 : 0;
    const std::int64_t ny = s_mriezkou ? static_cast<std::int64_t>(vyska / bunka) + 1 : 0;
    constexpr std::size_t ZIADNY = static_cast<std::size_t>(-1);
    std::vector<std::size_t> prvy_v_bunke(s_mriezkou ? static_cast<std::size_t>(nx * ny) : 0, ZIADNY);
    std::vector<std::size_t> dalsi_v_bunke;
    std::multimap<double, std::size_t> daleko;
    const auto bunka_x = [&](double x) {
        // The clamp keeps an end on the far border inside the grid when the division rounds up, as
        // the result indexes prvy_v_bunke directly.
        return static_cast<std::int64_t>(std::clamp(std::floor((x - gx0) / bunka), 0.0, static_cast<double>(nx - 1)));
    };
    const auto bunka_y = [&](double y) {
        return static_cast<std::int64_t>(std::clamp(std::floor((y - gy0) / bunka), 0.0, static_cast<double>(ny - 1)));
    };
    const auto blizko = [&](size_t k, double x, double y) {
        return std::abs(uzly[k].first - x) <= tol && std::abs(uzly[k].second - y) <= tol;
    };
    const auto uzol = [&](double x, double y) {
        const bool v_mriezke = s_mriezkou && rozumny(x, y);
        std::optional<size_t> prvy;
        // The lowest number wins, whatever order the cells and chains are walked in; the chains
        // run from the newest node to the oldest. With nodes 0 at x = 0 and 1 at x = 1.5 and tol
        // 1, an end at x = 1 joins node 0 although node 1 is nearer.
        const auto zvaz = [&](size_t k) {
            if ((!prvy || k < *prvy) && blizko(k, x, y)) prvy = k;
        };
        if (v_mriezke) {
            const std::int64_t bx = bunka_x(x), by = bunka_y(y);
            for (std::int64_t cy = std::max<std::int64_t>(by - 1, 0); cy <= std::min(by + 1, ny - 1); ++cy)
                for (std::int64_t cx = std::max<std::int64_t>(bx - 1, 0); cx <= std::min(bx + 1, nx - 1); ++cx)
                    for (size_t k = prvy_v_bunke[static_cast<size_t>(cy * nx + cx)]; k != ZIADNY; k = dalsi_v_bunke[k])
                        zvaz(k);
        } else if (std::isfinite(x) && std::isfinite(y) && tol >= 0) {
            // The map narrows the search by x alone; blizko then tests y as well.
            for (auto it = daleko.lower_bound(x - tol); it != daleko.end() && it->first <= x + tol; ++it)
                zvaz(it->second);
        }
        // A node keeps the coordinates of the end that registered it. They are not averaged, so a
        // chain of near ends cannot make it drift.
        if (prvy) return *prvy;
        uzly.emplace_back(x, y);
        dalsi_v_bunke.push_back(ZIADNY);
        if (v_mriezke) {
            size_t& hlava = prvy_v_bunke[static_cast<size_t>(bunka_y(y) * nx + bunka_x(x))];
            // The new node goes to the head of its cell's chain and points to the former head.
            dalsi_v_bunke.back() = hlava;
            hlava = uzly.size() - 1;
        } else if (std::isfinite(x) && std::isfinite(y)) {
            daleko.emplace(x, uzly.size() - 1);
        }
        return uzly.size() - 1;
    };
    struct Hrana {
        size_t m, n, i;
    };
    std::vector<Hrana> hr;
    for (size_t i = 0; i < nepouzite.size(); ++i) {
        const Ciara& c = nepouzite[i];
        if (std::hypot(c.x2 - c.x1, c.y2 - c.y1) < 1e-06) continue;
        const size_t m = uzol(c.x1, c.y1);
        const size_t n = uzol(c.x2, c.y2);
        // A line whose two ends fell into one node would be a loop on itself, so it makes no edge.
        // Like the very short ones it stays among the unused lines.
        if (m != n) hr.push_back({m, n, i});
    }
    // The lines at each node, in the order of the lines, as one list with
    // the start of each node's run.
    std::vector<size_t> sus_od(uzly.size() + 1, 0), sus_k(2 * hr.size());
    for (const Hrana& h : hr) ++sus_od[h.m + 1], ++sus_od[h.n + 1];
    for (size_t u = 0; u < uzly.size(); ++u) sus_od[u + 1] += sus_od[u];
    {
        // A copy of the starts serves as write positions, since sus_od itself must stay unchanged
        // for stupen and sused.
        std::vector<size_t> plnenie(sus_od.begin(), sus_od.end() - 1);
        for (size_t k = 0; k < hr.size(); ++k) sus_k[plnenie[hr[k].m]++] = k, sus_k[plnenie[hr[k].n]++] = k;
    }
    const auto stupen = [&](size_t u) { return sus_od[u + 1] - sus_od[u]; };
    const auto sused = [&](size_t u, size_t j) { return sus_k[sus_od[u] + j]; };

    std::vector<Okno> okna;
    std::vector<bool> videne(hr.size(), false);
    std::vector<bool> pouzite(nepouzite.size(), false);
    std::vector<size_t> uzly_sk;  // the nodes of one group, ascending
    std::vector<size_t> skupina, zasobnik;
    // Collects one connected group from each line not yet seen. A line is marked when it is
    // pushed, not when it is popped, so it cannot enter the stack twice.
    for (size_t k0 = 0; k0 < hr.size(); ++k0) {
        if (videne[k0]) continue;
        skupina.clear();
        zasobnik.assign(1, k0);
        videne[k0] = true;
        while (!zasobnik.empty()) {
            const size_t k = zasobnik.back();
            zasobnik.pop_back();
            skupina.push_back(k);
            for (size_t u : {hr[k].m, hr[k].n})
                for (size_t j = 0; j < stupen(u); ++j)
                    if (const size_t k2 = sused(u, j); !videne[k2]) {
                        videne[k2] = true;
                        zasobnik.push_back(k2);
                    }
        }
        uzly_sk.clear();
        for (size_t k : skupina) uzly_sk.push_back(hr[k].m), uzly_sk.push_back(hr[k].n);
        std::sort(uzly_sk.begin(), uzly_sk.end());
        uzly_sk.erase(std::unique(uzly_sk.begin(), uzly_sk.end()), uzly_sk.end());
        // Two lines between the same two nodes enclose nothing if both are of one kind, as a line
        // drawn twice is. The pair counts only when exactly one of them has an index of tetivy_od
        // or more, so the caller has to keep those lines together at the end of nepouzite.
        const bool obluk_s_tetivou = uzly_sk.size() == 2 && skupina.size() == 2 &&
                                     (hr[skupina[0]].i >= tetivy_od) != (hr[skupina[1]].i >= tetivy_od);
        if (uzly_sk.size() < 3 && !obluk_s_tetivou) continue;
        // In a connected group, two lines at every node mean a single closed loop. A branch or a
        // loose end rejects the whole group, and the walk below relies on this.
        if (!std::all_of(uzly_sk.begin(), uzly_sk.end(), [&](size_t u) { return stupen(u) == 2; })) continue;
        // Because of this limit, the circle test below meets loops of exactly twelve corners.
        if (uzly_sk.size() > 12) continue;

        Okno okno;
        const size_t start = *uzly_sk.begin();
        size_t cur = start;
        std::optional<size_t> pred;
        do {
            okno.push_back(uzly[cur]);
            // Leaves the node by the line it did not arrive on; at the start pred is empty and the
            // first line is taken. Lines are compared, not nodes, so the walk also works for two
            // lines between the same two nodes.
            const size_t k = sused(cur, 0) != pred ? sused(cur, 0) : sused(cur, 1);
            pred = k;
            cur = hr[k].m == cur ? hr[k].n : hr[k].m;
        } while (cur != start && okno.size() <= uzly_sk.size());

        // A polygon of twelve sides or more alike on one circle (each over at
        // most 30° of it) is a circle drawn as chords, no window; one of
        // fewer sides (a regular octagon) or of sides that differ (a
        // rectangle with its corners rounded or cut off) is a window however
        // near its corners come to a circle.
        if (okno.size() >= 12) {
            double sx = 0.0, sy = 0.0;
            for (const auto& [x, y] : okno) sx += x, sy += y;
            sx /= static_cast<double>(okno.size()), sy /= static_cast<double>(okno.size());
            double rmin = INFINITY, rmax = 0.0, dmin = INFINITY, dmax = 0.0;
            for (std::size_t i = 0; i < okno.size(); ++i) {
                const auto& [x, y] = okno[i];
                const auto& [xn, yn] = okno[(i + 1) % okno.size()];
                const double r = std::hypot(x - sx, y - sy), d = std::hypot(xn - x, yn - y);
                rmin = std::min(rmin, r), rmax = std::max(rmax, r);
                dmin = std::min(dmin, d), dmax = std::max(dmax, d);
            }
            // With tol 0.5, corners 98 to 100 from the centre spread by 2, within the allowed 3.5.
            // Sides of 40 to 60 then make a circle (60 ≤ 72), while sides of 30 to 60 leave a
            // window (60 > 54).
            if (rmax - rmin <= 0.03 * rmax + tol && dmax <= 1.8 * dmin) continue;
        }
        double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
        for (const auto& [x, y] : okno)
            x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        // The points of obluky are tested against the loop's bounding box widened by tol, not
        // against its polygon. A point beyond a slanting side but inside the box therefore rejects
        // the loop too, and its lines stay unused.
        const bool oblukom = std::any_of(obluky.begin(), obluky.end(), [&](const auto& c) {
            return x0 - tol <= c.first && c.first <= x1 + tol && y0 - tol <= c.second && c.second <= y1 + tol;
        });
        if (oblukom) continue;
        okna.push_back(std::move(okno));
        for (size_t k : skupina) pouzite[hr[k].i] = true;
    }
    Ciary zvysok;
    for (size_t i = 0; i < nepouzite.size(); ++i)
        if (!pouzite[i]) zvysok.push_back(nepouzite[i]);
    return {std::move(okna), std::move(zvysok)};
}

// Finds notches drawn as two upright lines and a cross line, and cuts them into the outline's
// edges on the box's y limits. All lengths but t are in drawing units. It gives nullopt only when
// s is not positive; when no notch is found, the outline and the lines come back as they were.
std::optional<std::pair<Obrys, Ciary>> _zarezy_pri_pate(const Obrys& body, const Ciary& nepouzite,
                                                        const std::array<double, 4>& box, double s, double t,
                                                        double tol) {
    if (!(s > 0)) return std::nullopt;
    const double y0 = box[2], y1 = box[3];
    // The thickness as drawn: t = 10 at s = 5 is 2 units.
    const double td = t / s;
    std::vector<size_t> vod, zv;
    for (size_t i = 0; i < nepouzite.size(); ++i) {
        const Ciara& c = nepouzite[i];
        const double dy = std::abs(c.y1 - c.y2);
        if (dy < 0.001) vod.push_back(i);
        if (std::abs(c.x1 - c.x2) <= 0.02 * dy + 1e-06 && dy > 0.001) zv.push_back(i);
    }
    struct Stoji {
        double x, y_end;
        size_t i;
    };
    struct Zarez {
        double xa, xb, yd;
        std::array<size_t, 3> ciary;
    };
    Obrys obrys = body;
    std::vector<bool> pouz(nepouzite.size(), false);
    // Each side has its outer edge, the line one thickness inside it and the direction inwards. A
    // box from 0 to 50 with td = 2 gives 0, 2, +1 and 50, 48, -1.
    const struct { double y_e, y_p, smer; } strany[] = {{y0, y0 + td, 1.0}, {y1, y1 - td, -1.0}};
    for (const auto& st : strany) {
        // A side counts only if a horizontal line is drawn one thickness inside its edge.
        if (!std::any_of(vod.begin(), vod.end(), [&](size_t i) { return std::abs(nepouzite[i].y1 - st.y_p) <= tol; }))
            continue;
        std::vector<Stoji> stoja;
        for (size_t i : zv) {
            const Ciara& c = nepouzite[i];
            const bool zo_zaciatku = std::abs(c.y1 - st.y_p) <= tol;
            const double noha = zo_zaciatku ? c.y1 : c.y2, daleko = zo_zaciatku ? c.y2 : c.y1;
            // The foot is tested again because zo_zaciatku being false only says that the first
            // end is not at y_p. The far end must lie further inwards, so a line that runs back to
            // the outer edge is no notch side.
            if (std::abs(noha - st.y_p) <= tol && (daleko - st.y_p) * st.smer > tol)
                stoja.push_back({(c.x1 + c.x2) / 2, daleko, i});
        }
        std::stable_sort(stoja.begin(), stoja.end(), [](const Stoji& a, const Stoji& b) { return a.x < b.x; });
        std::vector<Zarez> zarezy;
        for (size_t a = 0; a < stoja.size(); ++a) {
            const Stoji& A = stoja[a];
            // The partner is the next upright to the right that ends at the same height, and only
            // that one is tried: the break at the end of this loop is reached whether or not a
            // cross line spans the two.
            for (size_t b = a + 1; b < stoja.size(); ++b) {
                const Stoji& B = stoja[b];
                if (std::abs(B.y_end - A.y_end) > tol) continue;
                for (size_t i : vod) {
                    const Ciara& c = nepouzite[i];
                    if (std::abs(c.y1 - A.y_end) <= tol && std::min(c.x1, c.x2) <= A.x + tol &&
                        std::max(c.x1, c.x2) >= B.x - tol) {
                        zarezy.push_back({A.x, B.x, A.y_end, {A.i, B.i, i}});
                        break;
                    }
                }
                break;
            }
        }
        if (zarezy.empty()) continue;

        // The corners must be inserted in the order in which the edge is travelled, so the notches
        // are sorted once for each direction.
        std::vector<Zarez> vzostupne = zarezy, zostupne = zarezy;
        std::stable_sort(vzostupne.begin(), vzostupne.end(),
                         [](const Zarez& a, const Zarez& b) { return a.xa < b.xa; });
        std::stable_sort(zostupne.begin(), zostupne.end(), [](const Zarez& a, const Zarez& b) { return a.xa > b.xa; });
        Obrys nove;
        const size_t n = obrys.size();
        for (size_t k = 0; k < n; ++k) {
            const Bod& p = obrys[k];
            const Bod& q = obrys[(k + 1) % n];
            nove.push_back(p);
            // The radius at p belongs to the edge from p to q, so an arc on the box limit is left
            // whole.
            if (!(std::abs(p.y - st.y_e) <= tol && std::abs(q.y - st.y_e) <= tol &&
                  std::abs(p.r.value_or(0.0)) < 1e-09))
                continue;
            const bool doprava = !(q.x < p.x);
            const double lo = std::min(p.x, q.x), hi = std::max(p.x, q.x);
            for (const Zarez& z : doprava ? vzostupne : zostupne) {
                // The notch must lie inside the edge by more than tol at both ends; one at a
                // corner is not cut and its lines stay unused.
                if (!(lo + tol < z.xa && z.xb < hi - tol)) continue;
                // The cut starts at the outer edge, although the drawn uprights start one
                // thickness inside. On an edge from (0, 0) to (100, 0), a notch from 40 to 60 with
                // yd = 12 adds (40, 0), (40, 12), (60, 12), (60, 0); travelled backwards, the same
                // corners come in reverse.
                if (doprava)
                    nove.insert(nove.end(), {bod(z.xa, st.y_e, 0.0), bod(z.xa, z.yd, 0.0), bod(z.xb, z.yd, 0.0),
                                             bod(z.xb, st.y_e, 0.0)});
                else
                    nove.insert(nove.end(), {bod(z.xb, st.y_e, 0.0), bod(z.xb, z.yd, 0.0), bod(z.xa, z.yd, 0.0),
                                             bod(z.xa, st.y_e, 0.0)});
                for (size_t i : z.ciary) pouz[i] = true;
            }
        }
        obrys = std::move(nove);
    }
    Ciary zvysok;
    for (size_t i = 0; i < nepouzite.size(); ++i)
        if (!pouz[i]) zvysok.push_back(nepouzite[i]);
    return std::make_pair(std::move(obrys), std::move(zvysok));
}

// Looks for the straight edge of the outline that q accompanies as a parallel and returns the
// edge's index with the distance in drawing units. The first edge that fits wins.
std::optional<std::pair<int, double>> _ukos_hrany(const Ciara& q, const Obrys& body, double s, double t, double tol) {
    const double L_q = std::hypot(q.x2 - q.x1, q.y2 - q.y1);
    const size_t n = body.size();
    if (L_q < 1e-06 || n < 3) return std::nullopt;
    const Bod a = bod(q.x1, q.y1), c = bod(q.x2, q.y2);
    for (size_t i = 0; i < n; ++i) {
        const Bod& e0 = body[i];
        const Bod& e1 = body[(i + 1) % n];
        if (std::abs(drawing::rezy::polomer(e0)) > 1e-09) continue;
        const double dx = e1.x - e0.x, dy = e1.y - e0.y;
        const double L_e = std::hypot(dx, dy);
        if (L_e < 1e-06) continue;
        // The cross product divided by both lengths is the sine of the angle between the lines, so
        // they may differ by about 0.06°.
        if (std::abs(dx * (q.y2 - q.y1) - dy * (q.x2 - q.x1)) > 0.001 * L_e * L_q) continue;
        // The distance is signed and positive to the left of the edge's direction, which is inside
        // an outline that runs counter-clockwise. For the edge (0, 0) to (100, 0) and a line at y
        // = 4 it is 4; at s = 5 that is 20, accepted for t = 20 as 20 ≤ 20.5.
        const double d = (dx * (q.y1 - e0.y) - dy * (q.x1 - e0.x)) / L_e;
        if (!(d > tol && d * s <= t + 0.5)) continue;
        const Bod& pred = body[(i + n - 1) % n];
        const Bod& dalsi = body[(i + 2) % n];
        if (std::abs(drawing::rezy::polomer(pred)) > 1e-09 || std::abs(drawing::rezy::polomer(e1)) > 1e-09) continue;
        const auto na = [&](const Bod& p, const Bod& h0, const Bod& h1) {
            return drawing::rezy::vzd_od_useku(p.x, p.y, h0, h1) <= tol;
        };
        // The line must end on the two edges next to this one, in either direction, so a parallel
        // that stops short of them is not taken.
        if ((na(a, pred, e0) && na(c, e1, dalsi)) || (na(a, e1, dalsi) && na(c, pred, e0)))
            return std::make_pair(static_cast<int>(i), d);
    }
    return std::nullopt;
}

}  // namespace drawing::prevod
