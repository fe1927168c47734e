// Outline tracing of one drawn view: the edge graph, the walk, the arc
// merging and the reading of a face outline and of the part ends.

#include "drawing/rezy/obrys.hpp"
#include "drawing/rezy/obrys_detail.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "base/py/pynum.hpp"

namespace drawing::rezy {

namespace {

double hypot2(Bod2 a, Bod2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
Bod2 minus(Bod2 a, Bod2 b) { return {a.x - b.x, a.y - b.y}; }
double cross(Bod2 u, Bod2 t) { return u.x * t.y - u.y * t.x; }
double dot(Bod2 u, Bod2 t) { return u.x * t.x + u.y * t.y; }

// Distance of b from the line through a and d (|d − a| > 0).
double vzd_od_priamky(Bod2 b, Bod2 a, Bod2 d) {
    const Bod2 ad = minus(d, a);
    return std::abs(cross(minus(b, a), ad)) / std::hypot(ad.x, ad.y);
}

bool ma_mierku(std::optional<double> mm) { return mm && *mm != 0.0; }

}  // namespace

// ---------------------------------------------------------------------------
// Edge graph

namespace {

// The graph a scope of PamatGrafu keeps, with the input it was built from.
struct PamatPripravy {
    int hlbka = 0;
    bool plna = false;
    Ciary segs;
    std::vector<Oblk> obluky;
    double tol = 0.0;
    std::pair<Ciary, std::vector<HranaObluka>> graf;
};
thread_local PamatPripravy pamat_pripravy;

std::pair<Ciary, std::vector<HranaObluka>> _priprav_graf(const Ciary& segs, const std::vector<Oblk>& obluky, double tol);

}  // namespace

PamatGrafu::PamatGrafu() { ++pamat_pripravy.hlbka; }

PamatGrafu::~PamatGrafu() {
    if (--pamat_pripravy.hlbka == 0) pamat_pripravy = PamatPripravy{};
}

std::pair<Ciary, std::vector<HranaObluka>> _priprav(const Ciary& segs, const std::vector<Oblk>& obluky, double tol) {
    PamatPripravy& p = pamat_pripravy;
    if (p.hlbka == 0) return _priprav_graf(segs, obluky, tol);
    if (p.plna && p.tol == tol && p.segs == segs && p.obluky == obluky) return p.graf;
    p.graf = _priprav_graf(segs, obluky, tol);
    p.segs = segs, p.obluky = obluky, p.tol = tol, p.plna = true;
    return p.graf;
}

namespace {

std::pair<Ciary, std::vector<HranaObluka>> _priprav_graf(const Ciary& segs, const std::vector<Oblk>& obluky, double tol) {
    std::vector<HranaObluka> hrany_obl;
    hrany_obl.reserve(obluky.size());
    const auto hrana_obluka = [&](const Oblk& o, double a0, double a1) {
        hrany_obl.push_back(HranaObluka{{o.cx + o.r * std::cos(a0), o.cy + o.r * std::sin(a0)},
                                        {o.cx + o.r * std::cos(a1), o.cy + o.r * std::sin(a1)},
                                        o.r,
                                        {o.cx, o.cy}});
    };
    for (const Oblk& o : obluky) {
        const double a0 = base::py::radians(o.a0), a1 = base::py::radians(o.a1);
        // An edge of an outline is at most a half circle (its ends and
        // radius stand for the shorter arc through them): an arc drawn over
        // more (the round of a plate with one flat) is two edges, split at
        // its middle.
        const double rozpon = base::py::floor_mod(o.a1 - o.a0, 360.0);
        if (rozpon > 180.0 + 1e-6) {
            const double stred = a0 + base::py::radians(rozpon / 2);
            hrana_obluka(o, a0, stred);
            hrana_obluka(o, stred, a1);
        } else {
            hrana_obluka(o, a0, a1);
        }
    }
    std::vector<Bod2> body_all;
    body_all.reserve(2 * segs.size() + 2 * hrany_obl.size());
    for (const Ciara& s : segs) body_all.push_back({s.x1, s.y1});
    for (const Ciara& s : segs) body_all.push_back({s.x2, s.y2});
    for (const HranaObluka& h : hrany_obl) {
        body_all.push_back(h.ps);
        body_all.push_back(h.pe);
    }
    // A point that splits a line lies within tol of it, so inside the line's
    // box widened by tol. The points are looked up in a grid, in the cells
    // that box covers or in the cells round samples taken along the line,
    // whichever are fewer (a short line among many others reads its few
    // cells, a long slanted edge the cells along it), instead of testing
    // every point against every line. The grid: cells at least four
    // tolerances wide over the points' extent, at most about eight cells a
    // point, the points in the order of their cells (row by row) and where
    // each cell's run begins. Points more than 1e15 off the origin (only a
    // damaged drawing has them) are kept aside, ordered by x; points that
    // are no numbers lie within tol of no line and are left out, and so is
    // everything when tol is not positive.
    constexpr double DALEKO = 1e15;
    const auto rozumny = [](const Bod2& P) { return std::abs(P.x) <= DALEKO && std::abs(P.y) <= DALEKO; };
    double gx0 = INFINITY, gx1 = -INFINITY, gy0 = INFINITY, gy1 = -INFINITY;
    std::vector<Bod2> daleko;
    std::size_t n_rozumnych = 0;
    for (const Bod2& P : body_all) {
        if (!std::isfinite(P.x) || !std::isfinite(P.y)) continue;
        if (!rozumny(P)) {
            daleko.push_back(P);
            continue;
        }
        ++n_rozumnych;
        gx0 = std::min(gx0, P.x), gx1 = std::max(gx1, P.x), gy0 = std::min(gy0, P.y), gy1 = std::max(gy1, P.y);
    }
    std::sort(daleko.begin(), daleko.end(), [](const Bod2& u, const Bod2& w) { return u.x < w.x; });
    const bool mriezka = tol > 0 && n_rozumnych > 0;
    const double sirka = mriezka ? gx1 - gx0 : 0.0, vyska = mriezka ? gy1 - gy0 : 0.0;
    const double n_b = static_cast<double>(n_rozumnych) + 1;
    const double bunka = std::max({4 * tol, std::sqrt(sirka * vyska / (4 * n_b)), (sirka + vyska) / (4 * n_b)});
    const std::int64_t nx = mriezka ? static_cast<std::int64_t>(sirka / bunka) + 1 : 0;
    const std::int64_t ny = mriezka ? static_cast<std::int64_t>(vyska / bunka) + 1 : 0;
    // The cell of a coordinate (a number), clamped to the grid: a box
    // reaching beyond it holds no point there.
    const auto bx_ = [&](double x) {
        return static_cast<std::int64_t>(std::clamp(std::floor((x - gx0) / bunka), 0.0, static_cast<double>(nx - 1)));
    };
    const auto by_ = [&](double y) {
        return static_cast<std::int64_t>(std::clamp(std::floor((y - gy0) / bunka), 0.0, static_cast<double>(ny - 1)));
    };
    std::vector<std::size_t> zaciatky;
    std::vector<Bod2> v_mriezke;
    if (mriezka) {
        zaciatky.assign(static_cast<std::size_t>(nx * ny) + 1, 0);
        const auto bunka_bodu = [&](const Bod2& P) { return static_cast<std::size_t>(by_(P.y) * nx + bx_(P.x)); };
        for (const Bod2& P : body_all)
            if (std::isfinite(P.x) && std::isfinite(P.y) && rozumny(P)) ++zaciatky[bunka_bodu(P) + 1];
        for (std::size_t i = 1; i < zaciatky.size(); ++i) zaciatky[i] += zaciatky[i - 1];
        v_mriezke.resize(zaciatky.back());
        std::vector<std::size_t> plnenie(zaciatky.begin(), zaciatky.end() - 1);
        for (const Bod2& P : body_all)
            if (std::isfinite(P.x) && std::isfinite(P.y) && rozumny(P)) v_mriezke[plnenie[bunka_bodu(P)]++] = P;
    }
    std::vector<std::uint32_t> navstivene(mriezka ? static_cast<std::size_t>(nx * ny) : 0, 0);
    std::uint32_t kolo = 0;
    const double okraj = tol * 1.001 + 1e-9;
    // The lines are searched in the order of their cells, so that the grid is
    // read nearly in order; the places where a line splits are kept by line
    // and the pieces written in the lines' own order.
    std::vector<std::size_t> poradie(segs.size());
    for (std::size_t i = 0; i < segs.size(); ++i) poradie[i] = i;
    if (mriezka) {
        // By the cell of the line's lower left corner (a line that is no
        // number in the first), counted out.
        std::vector<std::size_t> bunka_ciary(segs.size(), 0), od(static_cast<std::size_t>(nx * ny) + 1, 0);
        for (std::size_t i = 0; i < segs.size(); ++i) {
            const double x = std::min(segs[i].x1, segs[i].x2), y = std::min(segs[i].y1, segs[i].y2);
            if (std::isfinite(x) && std::isfinite(y)) bunka_ciary[i] = static_cast<std::size_t>(by_(y) * nx + bx_(x));
            ++od[bunka_ciary[i] + 1];
        }
        for (std::size_t c = 1; c < od.size(); ++c) od[c] += od[c - 1];
        for (std::size_t i = 0; i < segs.size(); ++i) poradie[od[bunka_ciary[i]]++] = i;
    }
    std::vector<double> ts;
    // The places where each line splits, t ascending: a line's run in
    // `delenia` from its start.
    std::vector<double> delenia;
    std::vector<std::size_t> delenia_od(segs.size(), 0), delenia_pocet(segs.size(), 0);
    for (const std::size_t i_ciary : poradie) {
        const Ciara& s = segs[i_ciary];
        const Bod2 A{s.x1, s.y1}, B{s.x2, s.y2};
        const Bod2 d = minus(B, A);
        const double L2 = dot(d, d);
        if (L2 < 1e-12) continue;
        const double L = std::sqrt(L2);
        const double x0 = std::min(A.x, B.x) - okraj, x1 = std::max(A.x, B.x) + okraj;
        const double y0 = std::min(A.y, B.y) - okraj, y1 = std::max(A.y, B.y) + okraj;
        ts.clear();
        // A point in the box that lies within tol of the line, strictly
        // between its ends, splits it.
        const auto skus = [&](const Bod2& P) {
            if (!(x0 <= P.x && P.x <= x1 && y0 <= P.y && P.y <= y1)) return;
            const Bod2 ap = minus(P, A);
            const double t = dot(ap, d) / L2;
            if (1e-06 < t && t < 0.999999 && std::abs(cross(ap, d)) / L < tol) ts.push_back(base::py::round(t, 9));
        };
        const auto pridaj = [&](std::size_t a, std::size_t b) {
            for (std::size_t i = a; i < b; ++i) skus(v_mriezke[i]);
        };
        // A line that is no number splits nowhere; a line beside the grid
        // meets none of its points.
        const bool cislami = std::isfinite(L) && std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1);
        if (mriezka && cislami && x1 >= gx0 && x0 <= gx1 && y1 >= gy0 && y0 <= gy1) {
            const std::int64_t cx0 = bx_(x0), cx1 = bx_(x1), cy0 = by_(y0), cy1 = by_(y1);
            const double buniek_boxu = static_cast<double>(cx1 - cx0 + 1) * static_cast<double>(cy1 - cy0 + 1);
            // Samples half a cell apart along the line: every point within
            // tol of the line lies in the 3 × 3 cells round a sample's cell.
            const double vzoriek = std::ceil(L / (bunka / 2)) + 1;
            if (buniek_boxu <= 9 * vzoriek) {
                for (std::int64_t cy = cy0; cy <= cy1; ++cy)
                    pridaj(zaciatky[static_cast<std::size_t>(cy * nx + cx0)], zaciatky[static_cast<std::size_t>(cy * nx + cx1 + 1)]);
            } else {
                if (++kolo == 0) std::fill(navstivene.begin(), navstivene.end(), 0), kolo = 1;
                const std::size_t n = static_cast<std::size_t>(vzoriek);
                for (std::size_t k = 0; k <= n; ++k) {
                    const double t = static_cast<double>(k) / static_cast<double>(n);
                    const std::int64_t sx = bx_(A.x + t * d.x), sy = by_(A.y + t * d.y);
                    for (std::int64_t cy = std::max<std::int64_t>(sy - 1, 0); cy <= std::min(sy + 1, ny - 1); ++cy)
                        for (std::int64_t cx = std::max<std::int64_t>(sx - 1, 0); cx <= std::min(sx + 1, nx - 1); ++cx) {
                            const std::size_t c = static_cast<std::size_t>(cy * nx + cx);
                            if (navstivene[c] == kolo) continue;
                            navstivene[c] = kolo;
                            pridaj(zaciatky[c], zaciatky[c + 1]);
                        }
                }
            }
        }
        if (cislami && !daleko.empty() && tol > 0 && !(x0 >= -DALEKO && x1 <= DALEKO && y0 >= -DALEKO && y1 <= DALEKO)) {
            auto it = std::lower_bound(daleko.begin(), daleko.end(), x0, [](const Bod2& P, double v) { return P.x < v; });
            for (; it != daleko.end() && it->x <= x1; ++it) skus(*it);
        }
        std::sort(ts.begin(), ts.end());
        ts.erase(std::unique(ts.begin(), ts.end()), ts.end());
        delenia_od[i_ciary] = delenia.size();
        delenia_pocet[i_ciary] = ts.size();
        delenia.insert(delenia.end(), ts.begin(), ts.end());
    }
    Ciary rozd;
    rozd.reserve(segs.size() + delenia.size());
    std::vector<Bod2> pts_s;
    for (std::size_t i = 0; i < segs.size(); ++i) {
        const Ciara& s = segs[i];
        const Bod2 A{s.x1, s.y1}, B{s.x2, s.y2};
        const Bod2 d = minus(B, A);
        if (dot(d, d) < 1e-12) continue;
        pts_s.clear();
        pts_s.push_back(A);
        for (std::size_t j = delenia_od[i]; j < delenia_od[i] + delenia_pocet[i]; ++j)
            pts_s.push_back({A.x + delenia[j] * d.x, A.y + delenia[j] * d.y});
        pts_s.push_back(B);
        for (size_t k = 0; k + 1 < pts_s.size(); ++k) {
            const Bod2 a = pts_s[k], b = pts_s[k + 1];
            if (std::abs(b.x - a.x) >= tol || std::abs(b.y - a.y) >= tol) rozd.push_back({a.x, a.y, b.x, b.y});
        }
    }
    return {std::move(rozd), std::move(hrany_obl)};
}

}  // namespace

// ---------------------------------------------------------------------------
// Walk

std::optional<Chod> _chod(const Ciary& rozd, const std::vector<HranaObluka>& hrany_obl, Bod2 start, Bod2 d_in,
                          bool doprava, Bod2 ciel, double tol, const std::vector<double>& zakaz_y, bool uzavrety,
                          int krokov) {
    const auto blizko = [tol](Bod2 a, Bod2 c) { return std::abs(a.x - c.x) < tol && std::abs(a.y - c.y) < tol; };
    const auto smer = [](Bod2 v) {
        const double l = std::hypot(v.x, v.y);
        return l > 1e-12 ? Bod2{v.x / l, v.y / l} : Bod2{0.0, 0.0};
    };
    struct Kandidat {
        bool oblk = false;
        size_t i = 0;
        Bod2 c{};
        double r = 0.0;
        std::optional<Bod2> stred{};
        Bod2 d0{}, d1{};
        double otocka = 0.0;
    };

    Chod ch;
    ch.pouzite.assign(rozd.size(), false);
    ch.pouzite_obluky.assign(hrany_obl.size(), false);
    ch.pts.push_back(start);
    Bod2 cur = start;
    std::vector<Kandidat> kand;
    std::vector<size_t> vpred;
    for (int krok = 0; krok < krokov; ++krok) {
        if (blizko(cur, ciel) && (krok > 0 || !uzavrety)) return ch;
        kand.clear();
        const auto otocka = [&d_in](Bod2 d) { return std::atan2(d_in.x * d.y - d_in.y * d.x, d_in.x * d.x + d_in.y * d.y); };
        for (size_t i = 0; i < rozd.size(); ++i) {
            if (ch.pouzite[i]) continue;
            const Ciara& e = rozd[i];
            const Bod2 p1{e.x1, e.y1}, p2{e.x2, e.y2};
            for (const auto& [a, c] : {std::pair{p1, p2}, std::pair{p2, p1}}) {
                if (!blizko(a, cur)) continue;
                bool zakazana = false;
                if (std::abs(a.y - c.y) < tol)
                    for (double y : zakaz_y) zakazana = zakazana || std::abs(a.y - y) < tol;
                if (zakazana) continue;
                const Bod2 d = smer(minus(c, a));
                kand.push_back({false, i, c, 0.0, std::nullopt, d, d, otocka(d)});
            }
        }
        for (size_t j = 0; j < hrany_obl.size(); ++j) {
            if (ch.pouzite_obluky[j]) continue;
            const HranaObluka& h = hrany_obl[j];
            for (const double sg : {1.0, -1.0}) {
                const Bod2 a = sg > 0 ? h.ps : h.pe, c = sg > 0 ? h.pe : h.ps;
                if (!blizko(a, cur)) continue;
                const Bod2 ua = minus(a, h.stred), uc = minus(c, h.stred);
                const Bod2 d0 = smer({-ua.y * sg, ua.x * sg}), d1 = smer({-uc.y * sg, uc.x * sg});
                kand.push_back({true, j, c, sg * h.r, h.stred, d0, d1, otocka(d0)});
            }
        }
        if (kand.empty()) return std::nullopt;
        vpred.clear();
        for (size_t k = 0; k < kand.size(); ++k)
            if (std::abs(std::abs(kand[k].otocka) - std::numbers::pi) > 0.001) vpred.push_back(k);
        if (vpred.empty())
            for (size_t k = 0; k < kand.size(); ++k) vpred.push_back(k);
        size_t vyber = vpred.front();
        for (size_t k : vpred)
            if (doprava ? kand[k].otocka < kand[vyber].otocka : kand[k].otocka > kand[vyber].otocka) vyber = k;
        const Kandidat v = kand[vyber];
        for (const Kandidat& k : kand) {
            if (k.oblk != v.oblk || !blizko(k.c, v.c) || !(std::abs(k.r - v.r) < 1e-09)) continue;
            (k.oblk ? ch.pouzite_obluky : ch.pouzite)[k.i] = true;
        }
        cur = v.c;
        d_in = v.d1;
        ch.pts.push_back(cur);
        ch.rads.push_back(v.r);
        ch.stredy.push_back(v.stred);
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Circles and radius recomputation

std::optional<Kruh> _kruh3(Bod2 a, Bod2 b, Bod2 c) {
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::abs(d) < 1e-09) return std::nullopt;
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    const double ux = (a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d;
    const double uy = (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d;
    return Kruh{ux, uy, std::hypot(a.x - ux, a.y - uy)};
}

void _prepocet_oblukov(std::vector<Bod2>& pts, std::vector<double>& rads, const std::vector<std::optional<Bod2>>& stredy,
                       const std::vector<std::optional<Tetiva>>& kresba, const std::vector<bool>& zalom, double tol) {
    const double tau = 2 * std::numbers::pi;
    for (size_t k = 0; k < stredy.size(); ++k) {
        if (!stredy[k] || k >= zalom.size() || !zalom[k] || k >= kresba.size() || !kresba[k]) continue;
        if (k + 1 >= pts.size() || k >= rads.size()) continue;
        const Bod2 C = *stredy[k];
        const Bod2 A = pts[k], B = pts[k + 1];
        const double R0 = std::abs(rads[k]);
        const bool a_na = std::abs(hypot2(A, C) - R0) <= tol;
        const bool b_na = std::abs(hypot2(B, C) - R0) <= tol;
        if (a_na != b_na) {
            const size_t i_m = a_na ? k + 1 : k;
            const long i_s = a_na ? static_cast<long>(k) + 2 : static_cast<long>(k) - 1;
            const Bod2 M = pts[i_m];
            const bool sused = 0 <= i_s && i_s < static_cast<long>(pts.size());
            const Bod2 N = sused ? pts[static_cast<size_t>(i_s)] : Bod2{M.x + 1.0, M.y};
            const double dx = N.x - M.x, dy = N.y - M.y;
            const double a2 = dx * dx + dy * dy;
            bool posunuty = false;
            if (a2 > 1e-12) {
                const Bod2 f = minus(M, C);
                const double b2 = 2 * (f.x * dx + f.y * dy);
                const double c2 = f.x * f.x + f.y * f.y - R0 * R0;
                const double disc = b2 * b2 - 4 * a2 * c2;
                if (disc >= 0) {
                    const double sq = std::sqrt(disc);
                    const double korene[2] = {(-b2 - sq) / (2 * a2), (-b2 + sq) / (2 * a2)};
                    std::vector<double> ok;
                    if (sused)
                        for (double t : korene)
                            if (-0.05 <= t && t <= 1.0) ok.push_back(t);
                    if (ok.empty())
                        for (double t : korene)
                            if (std::abs(t) * std::sqrt(a2) <= 0.05 * R0 + tol) ok.push_back(t);
                    if (!ok.empty()) {
                        double t = ok.front();
                        for (double u : ok)
                            if (std::abs(u) < std::abs(t)) t = u;
                        pts[i_m] = Bod2{M.x + t * dx, M.y + t * dy};
                        posunuty = true;
                    }
                }
            }
            if (posunuty) continue;
        }
        const double ch = hypot2(B, A);
        if (ch < 1e-09) continue;
        const Bod2 n{-(B.y - A.y) / ch, (B.x - A.x) / ch};
        const double s = rads[k] > 0 ? 1.0 : -1.0;
        const double R = std::abs(rads[k]);
        const auto [P0, P1] = *kresba[k];
        const double a0 = std::atan2(P0.y - C.y, P0.x - C.x);
        const double rozp = base::py::floor_mod(s * (std::atan2(P1.y - C.y, P1.x - C.x) - a0), tau);
        std::vector<Bod2> kand{P0, P1};
        for (const double sg : {1.0, -1.0}) {
            const double u = std::atan2(sg * n.y, sg * n.x);
            if (base::py::floor_mod(s * (u - a0), tau) < rozp) kand.push_back({C.x + R * std::cos(u), C.y + R * std::sin(u)});
        }
        Bod2 vrchol = kand.front();
        double sip = std::abs(dot(minus(vrchol, A), n));
        for (const Bod2& q : kand) {
            const double h = std::abs(dot(minus(q, A), n));
            if (h > sip) sip = h, vrchol = q;
        }
        const std::optional<Kruh> kr = _kruh3(A, vrchol, B);
        if (sip <= tol || !kr || sip > kr->R + tol) continue;
        rads[k] = s * kr->R;
    }
}

// ---------------------------------------------------------------------------
// Arc merging

Obrys _zluc(const std::vector<Bod2>& pts_in, const std::vector<double>& rads_in,
            const std::vector<std::optional<Bod2>>& stredy_in, double tol, double /*H*/, bool prepocet,
            std::optional<double> mm, bool ostro) {
    std::vector<Bod2> pts = pts_in;
    std::vector<double> rads = rads_in;
    std::vector<std::optional<Bod2>> stredy = stredy_in;
    const size_t n0 = rads.size();
    std::vector<std::optional<Tetiva>> kresba(n0);
    for (size_t k = 0; k < n0 && k + 1 < pts.size(); ++k)
        if (stredy[k]) kresba[k] = Tetiva{pts[k], pts[k + 1]};
    std::vector<bool> zalom(n0, false), zlozena(n0, false);
    const bool mierka = ma_mierku(mm);
    const double tol_r = mierka ? std::min(tol, 0.1 / *mm) : tol;

    // Removes point p and edge e from the six lists.
    const auto odober = [&](size_t p, size_t e) {
        pts.erase(pts.begin() + static_cast<long>(p));
        rads.erase(rads.begin() + static_cast<long>(e));
        stredy.erase(stredy.begin() + static_cast<long>(e));
        kresba.erase(kresba.begin() + static_cast<long>(e));
        zalom.erase(zalom.begin() + static_cast<long>(e));
        zlozena.erase(zlozena.begin() + static_cast<long>(e));
    };
    const auto rovna = [&](size_t e) { return !stredy[e] && std::abs(rads[e]) < 1e-09; };

    // Joints within 0.1 mm of the line through their neighbours.
    if (mierka) {
        size_t i = 1;
        while (i + 1 < pts.size()) {
            if (rovna(i - 1) && rovna(i)) {
                const Bod2 A = pts[i - 1], B = pts[i], D = pts[i + 1];
                if (hypot2(D, A) > 1e-09 && vzd_od_priamky(B, A, D) <= tol_r) {
                    odober(i, i);
                    zlozena[i - 1] = true;
                    continue;
                }
            }
            ++i;
        }
    }

    // Straight edges on a neighbouring arc's circle go into the arc: within
    // 2 % of its radius (an arc made of chords), but never more than half a
    // drawn unit off it, however large the radius (a plate's straight edge
    // meeting a long arc of R500 at its end, its far end 8 mm off the
    // circle, is no piece of it).
    const double max_rast = base::py::radians(100.0), spat = 2 * std::numbers::pi - base::py::radians(2.0), zlom = base::py::radians(2.0);
    const auto na_kruhu = [&](Bod2 q, Bod2 C, double R) {
        const double limit = ostro && mierka ? tol_r : std::min(0.02 * R, 0.5) + tol;
        return std::abs(hypot2(q, C) - R) <= limit;
    };
    const auto predlzenie_ok = [&](Bod2 q, Bod2 J, Bod2 C, double r_, bool von) {
        const double sg = r_ > 0 ? 1.0 : -1.0;
        const double a_q = std::atan2(q.y - C.y, q.x - C.x), a_j = std::atan2(J.y - C.y, J.x - C.x);
        const double d = base::py::floor_mod(von ? sg * (a_q - a_j) : sg * (a_j - a_q), 2 * std::numbers::pi);
        return d <= max_rast || d >= spat;
    };
    // The edge's direction of travel and the arc's tangent at J.
    const auto smery = [](Bod2 q, Bod2 J, Bod2 C, double r_, bool von) {
        const Bod2 u = von ? minus(q, J) : minus(J, q);
        const double s = r_ > 0 ? 1.0 : -1.0;
        const Bod2 t{-s * (J.y - C.y), s * (J.x - C.x)};
        return std::pair{u, t};
    };
    const auto tecna_usecka = [&](Bod2 q, Bod2 J, Bod2 C, double r_, bool von) {
        const auto [u, t] = smery(q, J, C, r_, von);
        const double dl = std::hypot(u.x, u.y), R_ = std::abs(r_);
        if (dl <= 2 * tol || R_ < 1e-12) return false;
        if (std::hypot(t.x, t.y) < 1e-12) return false;
        return std::abs(std::atan2(cross(u, t), dot(u, t))) < 0.5 * std::asin(std::min(1.0, dl / (2 * R_)));
    };
    const auto so_zlomom = [&](Bod2 q, Bod2 J, Bod2 C, double r_, bool von) {
        if (std::abs(hypot2(q, C) - std::abs(r_)) <= tol) return false;
        const auto [u, t] = smery(q, J, C, r_, von);
        if (std::hypot(u.x, u.y) < 1e-12 || std::hypot(t.x, t.y) < 1e-12) return false;
        return std::abs(std::atan2(cross(u, t), dot(u, t))) > zlom;
    };
    // An edge of an outline is at most a half circle (the arc through its
    // ends is the shorter one): an arc grown past that would stand for its
    // other half. A hair over it is still the half circle.
    const auto najviac_polkruh = [&](Bod2 od, Bod2 po, Bod2 C, double r_) {
        const double sg = r_ > 0 ? 1.0 : -1.0;
        const double a0 = std::atan2(od.y - C.y, od.x - C.x), a1 = std::atan2(po.y - C.y, po.x - C.x);
        const double rozp = base::py::floor_mod(sg * (a1 - a0), 2 * std::numbers::pi);
        return rozp <= std::numbers::pi + base::py::radians(0.5) || rozp >= 2 * std::numbers::pi - 1e-9;
    };
    for (bool zmena = true; zmena;) {
        zmena = false;
        for (size_t k = 0; k < rads.size() && !zmena; ++k) {
            if (!stredy[k]) continue;
            const Bod2 C = *stredy[k];
            const double r_ = rads[k], R = std::abs(r_);
            if (k > 0 && rovna(k - 1) && !zlozena[k - 1]) {
                const Bod2 q = pts[k - 1], J = pts[k];
                if (na_kruhu(q, C, R) && predlzenie_ok(q, J, C, r_, false) && !tecna_usecka(q, J, C, r_, false) &&
                    najviac_polkruh(q, pts[k + 1], C, r_)) {
                    if (so_zlomom(q, J, C, r_, false)) zalom[k] = true;
                    odober(k, k - 1);
                    zmena = true;
                    continue;
                }
            }
            if (k + 1 < rads.size() && rovna(k + 1) && !zlozena[k + 1]) {
                const Bod2 q = pts[k + 2], J = pts[k + 1];
                if (na_kruhu(q, C, R) && predlzenie_ok(q, J, C, r_, true) && !tecna_usecka(q, J, C, r_, true) &&
                    najviac_polkruh(pts[k], q, C, r_)) {
                    if (so_zlomom(q, J, C, r_, true)) zalom[k] = true;
                    odober(k + 1, k + 1);
                    zmena = true;
                }
            }
        }
    }

    if (prepocet) _prepocet_oblukov(pts, rads, stredy, kresba, zalom, tol);

    Obrys out;
    out.reserve(pts.size() + 1);
    out.push_back(drawing::diery::bod(pts[0].x, pts[0].y, rads.empty() ? 0.0 : rads[0]));
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        const Bod& a = out.back();
        const Bod2 A{a.x, a.y}, B = pts[i], D = pts[i + 1];
        if (std::abs(polomer(a)) < 1e-09 && std::abs(rads[i]) < 1e-09 && hypot2(D, A) > 1e-09 &&
            vzd_od_priamky(B, A, D) <= tol_r)
            continue;
        out.push_back(drawing::diery::bod(B.x, B.y, rads[i]));
    }
    out.push_back(drawing::diery::bod(pts.back().x, pts.back().y, 0.0));
    return out;
}

// ---------------------------------------------------------------------------
// Face outline

namespace {

// The least distance under tol between two distinct parallel lines that run
// beside each other for more than tol (a bevel's other-side line drawn a few
// hundredths beside the face's end): traced within tol they would be one.
// Lines less than tol/50 apart are one line drawn twice. Parallel is within
// a tenth of a milliradian, as drawn (a bevel's line may lean 0.001 over a
// leg's width): the lines go by direction into bins twice that wide, twice,
// the second bins shifted by half a bin, so two such lines share a bin
// either way; each pair's distance is measured where they run beside each
// other.
std::optional<double> _rovnobezky_blizsie(const Ciary& segs, double tol) {
    constexpr double sirka = 2e-4;
    struct Priamka {
        std::int64_t smer;
        double rho, t0, t1;
        std::size_t c;
    };
    std::optional<double> out;
    std::vector<Priamka> pr;
    pr.reserve(segs.size());
    for (const double posun : {0.0, 0.5}) {
        pr.clear();
        for (std::size_t n = 0; n < segs.size(); ++n) {
            const Ciara& c = segs[n];
            double dx = c.x2 - c.x1, dy = c.y2 - c.y1;
            const double L = std::hypot(dx, dy);
            if (!std::isfinite(L) || L <= tol) continue;
            if (dy < 0 || (dy == 0 && dx < 0)) dx = -dx, dy = -dy;
            double th = std::atan2(dy, dx);
            if (th >= std::numbers::pi - sirka) th -= std::numbers::pi;
            const std::int64_t smer = std::llround(th / sirka + posun);
            // Along and across the bin's own direction.
            const double fi = (static_cast<double>(smer) - posun) * sirka, ux = std::cos(fi), uy = std::sin(fi);
            const double a = ux * c.x1 + uy * c.y1, b = ux * c.x2 + uy * c.y2;
            pr.push_back({smer, -uy * (c.x1 + c.x2) / 2 + ux * (c.y1 + c.y2) / 2, std::min(a, b), std::max(a, b), n});
        }
        std::sort(pr.begin(), pr.end(), [](const Priamka& u, const Priamka& w) {
            return u.smer != w.smer ? u.smer < w.smer : u.rho < w.rho;
        });
        // The distance of line j from line i at both ends of the stretch
        // where they run beside each other (from, to along the bin).
        const auto vzdialenosti = [&](const Priamka& i, const Priamka& j, double od, double po) {
            const Ciara &ci = segs[i.c], &cj = segs[j.c];
            const double li = std::hypot(ci.x2 - ci.x1, ci.y2 - ci.y1);
            const double nx = -(ci.y2 - ci.y1) / li, ny = (ci.x2 - ci.x1) / li;
            const double fi = (static_cast<double>(j.smer) - posun) * sirka, ux = std::cos(fi), uy = std::sin(fi);
            const double a = ux * cj.x1 + uy * cj.y1, b = ux * cj.x2 + uy * cj.y2;
            const auto d = [&](double t) {
                const double f = std::fabs(b - a) < 1e-300 ? 0.0 : (t - a) / (b - a);
                const double x = cj.x1 + f * (cj.x2 - cj.x1), y = cj.y1 + f * (cj.y2 - cj.y1);
                return std::fabs(nx * (x - ci.x1) + ny * (y - ci.y1));
            };
            return std::pair{std::min(d(od), d(po)), std::max(d(od), d(po))};
        };
        // Each line against the next few lines of its direction beyond its
        // own (a run of pieces of one line is passed in one step): bounded
        // work on any drawing.
        std::size_t k = 0;
        for (std::size_t i = 0; i < pr.size(); ++i) {
            k = std::max(k, i + 1);
            while (k < pr.size() && pr[k].smer == pr[i].smer && pr[k].rho - pr[i].rho <= tol / 50) ++k;
            for (std::size_t j = k;
                 j < pr.size() && j < k + 16 && pr[j].smer == pr[i].smer && pr[j].rho - pr[i].rho < tol; ++j) {
                const double od = std::max(pr[i].t0, pr[j].t0), po = std::min(pr[i].t1, pr[j].t1);
                if (po - od <= tol) continue;
                const auto [blizsie, dalej] = vzdialenosti(pr[i], pr[j], od, po);
                if (blizsie > tol / 50 && dalej < tol) {
                    out = std::min(out.value_or(tol), blizsie);
                    break;
                }
            }
        }
    }
    return out;
}

std::pair<std::optional<Obrys>, Ciary> _obrys_plochy(const Ciary& segs, double y0, double y1, double tol,
                                                     const std::vector<Oblk>& obluky, std::optional<double> mm);

}  // namespace

std::pair<std::optional<Obrys>, Ciary> obrys_plochy(const Ciary& segs, double /*x0*/, double /*x1*/, double y0,
                                                    double y1, double tol, const std::vector<Oblk>& obluky,
                                                    std::optional<double> mm) {
    // Two lines the tolerance would fuse are traced within half their
    // distance, as the drawing draws them; an outline that cannot be traced
    // so is none (not the one of the fused lines, whose corner is off by
    // their distance).
    if (const std::optional<double> d = _rovnobezky_blizsie(segs, tol))
        return _obrys_plochy(segs, y0, y1, *d / 2, obluky, mm);
    return _obrys_plochy(segs, y0, y1, tol, obluky, mm);
}

namespace {

std::pair<std::optional<Obrys>, Ciary> _obrys_plochy(const Ciary& segs, double y0, double y1, double tol,
                                                     const std::vector<Oblk>& obluky, std::optional<double> mm) {
    auto priprava = _priprav(segs, obluky, tol);
    Ciary& rozd = priprava.first;
    std::vector<HranaObluka>& hrany_obl = priprava.second;
    std::vector<double> dole;
    for (const Ciara& e : rozd)
        for (const auto& [x, y] : {std::pair{e.x1, e.y1}, std::pair{e.x2, e.y2}})
            if (std::abs(y - y0) < tol) dole.push_back(x);
    const auto dole_obluky = [&](std::vector<double>& out) {
        for (const HranaObluka& h : hrany_obl)
            for (const Bod2& p : {h.ps, h.pe})
                if (std::abs(p.y - y0) < tol) out.push_back(p.x);
    };
    dole_obluky(dole);
    if (dole.empty()) {
        if (segs.empty()) return {std::nullopt, {}};
        std::vector<Oblk> rozdelene;
        for (const Oblk& o : obluky) {
            double rozp = base::py::floor_mod(o.a1 - o.a0, 360.0);
            if (rozp == 0.0) rozp = 360.0;
            const double k270 = base::py::floor_mod(270.0 - o.a0, 360.0);
            if (std::abs(o.cy - o.r - y0) < tol && 1e-06 < k270 && k270 < rozp - 1e-06) {
                rozdelene.push_back({o.cx, o.cy, o.r, o.a0, 270.0});
                rozdelene.push_back({o.cx, o.cy, o.r, 270.0, o.a1});
            } else {
                rozdelene.push_back(o);
            }
        }
        if (rozdelene.size() == obluky.size()) return {std::nullopt, {}};
        std::tie(rozd, hrany_obl) = _priprav(segs, rozdelene, tol);
        dole_obluky(dole);
        // An arc split at its lowest point always ends there; guard anyway.
        if (dole.empty()) return {std::nullopt, {}};
    }
    Bod2 start{*std::min_element(dole.begin(), dole.end()), y0};
    std::optional<double> vod_dole;
    for (const Ciara& e : rozd)
        if (std::abs(e.y1 - y0) < 0.1 * tol && std::abs(e.y2 - y0) < 0.1 * tol && std::abs(e.x1 - e.x2) >= tol)
            vod_dole = std::min({vod_dole.value_or(INFINITY), e.x1, e.x2});
    if (vod_dole) start = Bod2{*vod_dole, y0};

    const std::optional<Chod> ch = _chod(rozd, hrany_obl, start, {1.0, 0.0}, true, start, tol, {}, true);
    if (!ch) return {std::nullopt, {}};
    const double H = y1 - y0;
    Obrys body = _zluc(ch->pts, ch->rads, ch->stredy, tol, H, false, mm);
    body.pop_back();
    if (body.size() == 2 && ma_mierku(mm)) {
        Obrys ostre = _zluc(ch->pts, ch->rads, ch->stredy, tol, H, false, mm, true);
        ostre.pop_back();
        if (ostre.size() >= 3) body = std::move(ostre);
    }
    if (body.size() < 3) {
        const bool s_oblukom = body.size() == 2 && std::any_of(body.begin(), body.end(), [](const Bod& p) {
                                   return std::abs(polomer(p)) > 1e-09;
                               });
        if (!s_oblukom) return {std::nullopt, {}};
    }
    Ciary nepouzite;
    for (size_t i = 0; i < rozd.size(); ++i)
        if (!ch->pouzite[i]) nepouzite.push_back(rozd[i]);
    return {std::move(body), std::move(nepouzite)};
}

}  // namespace

// ---------------------------------------------------------------------------
// Part ends

bool _koniec_s_medzerou(const Ciary& segs, double x, double y0, double y1, double tol, double max_medzera) {
    const double H = y1 - y0;
    std::vector<std::pair<double, double>> kusy;
    for (const Ciara& s : segs)
        if (std::abs(s.x1 - x) < tol && std::abs(s.x2 - x) < tol && std::abs(s.y2 - s.y1) > tol)
            kusy.emplace_back(std::min(s.y1, s.y2), std::max(s.y1, s.y2));
    std::sort(kusy.begin(), kusy.end());
    if (kusy.empty() || kusy.front().first > y0 + tol || kusy.back().second < y1 - tol) return false;
    std::vector<std::pair<double, double>> medzery;
    double kraj = kusy.front().second;
    for (size_t i = 1; i < kusy.size(); ++i) {
        if (kusy[i].first > kraj + tol) medzery.emplace_back(kraj, kusy[i].first);
        kraj = std::max(kraj, kusy[i].second);
    }
    double suma = 0.0;
    for (const auto& [a, b] : medzery) suma += b - a;
    if (medzery.empty() || suma > max_medzera * H) return false;
    for (const auto& [a, b] : medzery) {
        for (const double ye : {a, b}) {
            int pocet = 0;
            for (const Ciara& s : segs)
                for (const auto& [px, py] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}})
                    if (std::abs(px - x) < tol && std::abs(py - ye) < tol) ++pocet;
            if (pocet != 1) return false;
            for (const Ciara& s : segs)
                if (std::abs(s.y1 - ye) < tol && std::abs(s.y2 - ye) < tol && std::min(s.x1, s.x2) - tol <= x &&
                    x <= std::max(s.x1, s.x2) + tol)
                    return false;
        }
    }
    return true;
}

std::pair<std::optional<TvarKonca>, std::optional<TvarKonca>> koniec_v_pohlade(const Ciary& segs, double /*x0*/,
                                                                               double /*x1*/, double y0, double y1,
                                                                               double tol,
                                                                               const std::vector<Oblk>& obluky) {
    const auto priprava = _priprav(segs, obluky, tol);
    const Ciary& rozd = priprava.first;
    const std::vector<HranaObluka>& hrany_obl = priprava.second;
    const auto hrana = [&](double y) -> std::optional<std::pair<double, double>> {
        std::optional<std::pair<double, double>> out;
        const auto pridaj = [&out](double x) {
            out = out ? std::pair{std::min(out->first, x), std::max(out->second, x)} : std::pair{x, x};
        };
        for (const Ciara& s : segs) {
            if (std::abs(s.y1 - y) < tol) pridaj(s.x1);
            if (std::abs(s.y2 - y) < tol) pridaj(s.x2);
        }
        for (const HranaObluka& h : hrany_obl)
            for (const Bod2& p : {h.ps, h.pe})
                if (std::abs(p.y - y) < tol) pridaj(p.x);
        return out;
    };
    const auto dolu = hrana(y0), hore = hrana(y1);
    if (!dolu || !hore) return {std::nullopt, std::nullopt};
    const double H = y1 - y0;
    const auto rohy = [&](double xb, double xt) { return Obrys{drawing::diery::bod(xb, y0, 0.0), drawing::diery::bod(xt, y1, 0.0)}; };
    const auto rovny = [&](double xb, double xt) { return TvarKonca{QStringLiteral("rovny"), 0.0, xb, xt, rohy(xb, xt)}; };
    const auto sikmy = [&](double xb, double xt) {
        return TvarKonca{QStringLiteral("sikmy"), (xt - xb) / H, xb, xt, rohy(xb, xt)};
    };
    const auto jeden = [&](double xb, double xt, bool pravy) -> TvarKonca {
        if (std::abs(xb - xt) < tol) {
            double span = 0.0;
            for (const Ciara& s : segs)
                if (std::abs(s.x1 - xb) < tol && std::abs(s.x2 - xb) < tol) span += std::abs(s.y2 - s.y1);
            if (span >= H - 0.5) return rovny(xb, xt);
            if (_koniec_s_medzerou(segs, xb, y0, y1, tol)) return rovny(xb, xt);
        } else {
            for (const Ciara& s : segs)
                for (const auto& [a, c] : {std::pair{Bod2{s.x1, s.y1}, Bod2{s.x2, s.y2}},
                                           std::pair{Bod2{s.x2, s.y2}, Bod2{s.x1, s.y1}}})
                    if (std::abs(a.x - xb) < tol && std::abs(a.y - y0) < tol && std::abs(c.x - xt) < tol &&
                        std::abs(c.y - y1) < tol)
                        return sikmy(xb, xt);
        }
        const std::optional<Chod> ch = _chod(rozd, hrany_obl, {xb, y0}, {pravy ? 1.0 : -1.0, 0.0}, pravy, {xt, y1}, tol,
                                             {y0, y1});
        std::optional<Obrys> body;
        if (ch) body = _zluc(ch->pts, ch->rads, ch->stredy, tol, H, true);
        if (body && body->size() >= 3) return TvarKonca{QStringLiteral("lomeny"), 0.0, xb, xt, *body};
        if (body && body->size() == 2) {
            if (std::abs(polomer(body->front())) < 1e-09) return std::abs(xb - xt) < tol ? rovny(xb, xt) : sikmy(xb, xt);
            return TvarKonca{QStringLiteral("lomeny"), 0.0, xb, xt, *body};
        }
        return TvarKonca{std::nullopt, 0.0, xb, xt, {}};
    };
    TvarKonca lavy = jeden(dolu->first, hore->first, false);
    TvarKonca pravy = jeden(dolu->second, hore->second, true);
    return {std::move(lavy), std::move(pravy)};
}

drawing::diery::SledovacObrysu sledovac_obrysu() {
    return [](const Ciary& segs, double x0, double x1, double y0, double y1, const std::vector<Oblk>& obluky,
              std::optional<double> mm) { return obrys_plochy(segs, x0, x1, y0, y1, 0.05, obluky, mm); };
}

drawing::diery::HladacKoncov hladac_koncov() {
    return [](const Ciary& segs, double x0, double x1, double y0, double y1, const std::vector<Oblk>& obluky) {
        return koniec_v_pohlade(segs, x0, x1, y0, y1, 0.05, obluky);
    };
}

}  // namespace drawing::rezy
