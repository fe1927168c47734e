// Roundings of a plate outline recovered from runs of chords, and holes that
// a side view shows by their edges only.

#include <algorithm>
#include <cmath>

#include "base/py/pynum.hpp"
#include "drawing/rezy/obrys.hpp"
#include "drawing/rezy/obrys_detail.hpp"

namespace drawing::rezy {

namespace {
}  // namespace

// Walks the closed outline from its sharpest corner and, at each point, looks for the longest run
// of at least three chords that lies on one circle. Such a run becomes its first point carrying a
// signed radius, and its inner points are dropped. Outlines with fewer than six points, or with a
// non-zero `uk`, come back unchanged, as does one where no run is found.
Obrys obluky_v_obryse(const Obrys& pts, double tol) {
    const size_t n = pts.size();
    if (n < 6) return pts;
    for (const Bod& p : pts)
        if (p.uk && std::abs(*p.uk) > 1e-09) return pts;

    std::vector<double> rad(n), turn(n);
    std::vector<Bod2> P(n);
    for (size_t i = 0; i < n; ++i) {
        rad[i] = pts[i].r ? std::abs(*pts[i].r) : 0.0;
        P[i] = Bod2{pts[i].x, pts[i].y};
    }
    for (size_t i = 0; i < n; ++i) {
        // Signed turn in degrees at each point, positive to the left; a repeated point gives 0,
        // which ends a run.
        const Bod2 a = P[(i + n - 1) % n], b = P[i], c = P[(i + 1) % n];
        const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
        turn[i] = base::py::degrees(std::atan2(ux * vy - uy * vx, ux * vx + uy * vy));
    }
    // The walk's seam is put at the largest turn because a run is never continued across the seam;
    // starting mid-rounding would cut that rounding in two.
    size_t s = 0;
    for (size_t i = 1; i < n; ++i)
        if (std::abs(turn[i]) > std::abs(turn[s])) s = i;
    const auto poradie = [&](size_t j) { return (s + j) % n; };

    struct Beh {
        size_t m = 0;
        double R_ = 0.0;
        double zn = 1.0;
    };
    std::vector<std::pair<size_t, Bod>> out;
    std::vector<size_t> idx;
    std::vector<double> vnutro, dl;
    size_t k = 0;
    while (k < n) {
        std::optional<Beh> posledny;
        // `m` may equal `n`, which `poradie` maps back to the seam, so the last run can close the
        // outline.
        for (size_t m = k + 3; m <= n; ++m) {
            idx.clear();
            for (size_t j = k; j <= m; ++j) idx.push_back(poradie(j));
            bool oblk = false;
            // A radius belongs to the edge leaving its point, so the run's last point is not
            // tested.
            for (size_t t = 0; t + 1 < idx.size(); ++t) oblk = oblk || rad[idx[t]] > 1e-09;
            if (oblk) break;
            vnutro.clear();
            for (size_t t = 1; t + 1 < idx.size(); ++t) vnutro.push_back(turn[idx[t]]);
            const bool v_okne = std::all_of(vnutro.begin(), vnutro.end(), [](double a) {
                return 1.0 <= std::abs(a) && std::abs(a) <= 35.0;
            });
            const bool kladne = std::all_of(vnutro.begin(), vnutro.end(), [](double a) { return a > 0; });
            const bool zaporne = std::all_of(vnutro.begin(), vnutro.end(), [](double a) { return a < 0; });
            // A longer run would still contain the offending turn, hence `break`; the last
            // accepted run in `posledny` stays valid.
            if (!v_okne || !(kladne || zaporne)) break;
            const std::optional<Kruh> kr = _kruh3(P[idx.front()], P[idx[idx.size() / 2]], P[idx.back()]);
            if (!kr) break;
            const double R = kr->R;
            const double odchylka = std::max(tol, 0.01 * R);
            const bool mimo = std::any_of(idx.begin(), idx.end(), [&](size_t i) {
                return std::abs(std::hypot(P[i].x - kr->cx, P[i].y - kr->cy) - R) > odchylka;
            });
            // More points move the three that define the circle, so a longer run may still fit.
            if (mimo) continue;
            dl.clear();
            for (size_t t = 0; t + 1 < idx.size(); ++t)
                dl.push_back(std::hypot(P[idx[t + 1]].x - P[idx[t]].x, P[idx[t + 1]].y - P[idx[t]].y));
            const double c = static_cast<double>(dl.size());
            double suma = 0.0;
            for (double d : dl) suma += d;
            const double mean = suma / c;
            const auto [dmin, dmax] = std::minmax_element(dl.begin(), dl.end());
            const double rozptyl = *dmax - *dmin;
            if (rozptyl > 0.15 * mean + 0.3) break;
            // Limits how far the longest chord's middle lies off the arc: at R 50 a chord of 20
            // gives 1.01 and passes, one of 30 gives 2.30 and ends the search.
            if (R - std::sqrt(std::max(R * R - (*dmax / 2) * (*dmax / 2), 0.0)) > 2.0) break;
            double sucet = 0.0;
            for (double a : vnutro) sucet += a;
            // `c` chords have only `c - 1` inner turns, so the sum is scaled up to the whole
            // sweep: five turns of 30 make 150, times 6/5 is 180, which passes.
            if (std::abs(sucet) * c / (c - 1) > 185.0) break;
            double krok_ = 0.0;
            for (double d : dl) krok_ += base::py::degrees(2 * std::asin(std::min(1.0, d / (2 * R))));
            krok_ /= c;
            // Too few fine chords yet; a longer run may reach the required count.
            if (dl.size() < static_cast<size_t>(MIN_TETIV_JEMNY) && R < MAX_R_JEMNY && krok_ < MIN_KROK_OBLUKA) continue;
            if (krok_ < MIN_KROK_OBLUKA && rozptyl > 0.03 * mean + 0.3) break;
            // Snaps to the nearest half unit within 0.15: 12.4 becomes 12.5, while 12.3 stays.
            const double polovica = base::py::round_half_even(R * 2) / 2;
            double R_ = std::abs(R - polovica) <= 0.15 ? polovica : base::py::round(R, 2);
            const double tet = std::hypot(P[idx.back()].x - P[idx.front()].x, P[idx.back()].y - P[idx.front()].y);
            if (std::abs(2 * R_ - tet) <= 0.15 && R_ <= 60.0)
                R_ = base::py::round(tet / 2, 2);
            else if (2 * R_ < tet)
                R_ = base::py::round(tet / 2 + 0.005, 2);
            posledny = Beh{m, R_, vnutro.front() > 0 ? 1.0 : -1.0};
        }
        const size_t i = poradie(k);
        if (posledny) {
            out.emplace_back(i, drawing::diery::bod(P[i].x, P[i].y, posledny->zn * posledny->R_));
            // The run's end point is not consumed: it starts the next edge or run.
            k = posledny->m;
        } else {
            out.emplace_back(i, pts[i].r ? pts[i] : drawing::diery::bod(P[i].x, P[i].y, 0.0));
            ++k;
        }
    }
    if (out.size() == n) return pts;
    const auto prvy = std::min_element(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Back to the input's order, beginning at the lowest index that survived.
    std::rotate(out.begin(), prvy, out.end());
    Obrys vysledok;
    vysledok.reserve(out.size());
    for (auto& [i, p] : out) vysledok.push_back(std::move(p));
    return vysledok;
}

std::vector<double> stredy_zo_znaciek(const std::vector<double>& xs, double d_min, double d_max) {
    std::vector<double> x = xs;
    std::sort(x.begin(), x.end());
    std::vector<double> stredy;
    size_t i = 0;
    while (i + 1 < x.size()) {
        const double medzera = x[i + 1] - x[i];
        if (d_min <= medzera && medzera <= d_max) {
            stredy.push_back((x[i] + x[i + 1]) / 2);
            // Both marks are used up, so no mark serves two centres.
            i += 2;
        } else {
            i += 1;
        }
    }
    std::vector<double> out;
    for (double c : stredy)
        if (out.empty() || std::abs(c - out.back()) > 1.0) out.push_back(c);
    return out;
}

std::vector<double> chybajuce_diery(const std::vector<double>& hrany, const std::vector<std::pair<double, double>>& diery,
                                    double tol) {
    std::vector<double> zoradene = hrany;
    std::sort(zoradene.begin(), zoradene.end());
    std::vector<double> uniq;
    // Compared with the last kept edge, not the previous one: 0, 0.2, 0.4 leaves 0 and 0.4.
    for (double e : zoradene)
        if (uniq.empty() || e - uniq.back() > 0.3) uniq.push_back(e);
    std::vector<double> nevysv;
    for (double e : uniq) {
        // Each hole is a centre and a width: (50, 18) accounts for edges near 41, 59 and 50.
        const bool vysvetlena = std::any_of(diery.begin(), diery.end(), [&](const std::pair<double, double>& d) {
            const auto [x, w] = d;
            return std::abs(e - (x - w / 2)) <= tol || std::abs(e - (x + w / 2)) <= tol || std::abs(e - x) <= tol;
        });
        if (!vysvetlena) nevysv.push_back(e);
    }
    std::vector<double> out = stredy_zo_znaciek(nevysv);
    // Fixed before appending, so lone edges are measured against paired centres only, never
    // against each other. The result lists paired centres first and is not sorted overall.
    const size_t pocet_stredov = out.size();
    for (double e : nevysv) {
        bool pri_strede = false;
        for (size_t i = 0; i < pocet_stredov; ++i) pri_strede = pri_strede || std::abs(e - out[i]) <= 23;
        if (!pri_strede) out.push_back(e);
    }
    return out;
}

}  // namespace drawing::rezy
