#pragma once
// Boxes of a sheet by the cells of a grid they cover, for the windows a
// reader looks in around each of many labels: the boxes that may meet a
// window, each once, in the order they were given. A window is answered
// from the cells it covers, so a sheet of thousands of parts is searched in
// time near its own size instead of a pass over every box for every label.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "flat/plochy/zaznamy.hpp"

namespace flat::plochy {

class MriezkaRozsahov {
public:
    // Boxes whose numbers are not finite meet every window.
    explicit MriezkaRozsahov(const std::vector<Rozsah>& boxy) : boxy_(boxy) {
        double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        size_t n = 0;
        for (const Rozsah& b : boxy_)
            if (konecny(b)) {
                x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0), x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
                ++n;
            }
        if (n == 0) {
            for (size_t i = 0; i < boxy_.size(); ++i) vzdy_.push_back(int(i));
            return;
        }
        // About one box a cell on a sheet of boxes spread evenly.
        x0_ = x0, y0_ = y0;
        bunka_ = std::max({std::sqrt(std::max(x1 - x0, 1e-9) * std::max(y1 - y0, 1e-9) / double(n)), 1e-6,
                           1e-9 * std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)})});
        for (size_t i = 0; i < boxy_.size(); ++i) {
            const Rozsah& b = boxy_[i];
            if (!konecny(b)) {
                vzdy_.push_back(int(i));
                continue;
            }
            const long long cx0 = stlpec(b.x0), cx1 = stlpec(b.x1), cy0 = riadok(b.y0), cy1 = riadok(b.y1);
            // A box over many cells is asked by every window instead.
            if ((cx1 - cx0 + 1) * (cy1 - cy0 + 1) > 64) {
                vzdy_.push_back(int(i));
                continue;
            }
            for (long long cx = cx0; cx <= cx1; ++cx)
                for (long long cy = cy0; cy <= cy1; ++cy) bunky_[kluc(cx, cy)].push_back(int(i));
        }
    }

    // f(i) for every box i that meets the closed window (x0..x1, y0..y1), in
    // ascending i; boxes outside it may be given too when the window is
    // larger than the grid could answer cell by cell.
    template <class F>
    void v_okne(double x0, double y0, double x1, double y1, F&& f) const {
        std::vector<int> kand(vzdy_);
        if (!bunky_.empty()) {
            const long long cx0 = stlpec(x0), cx1 = stlpec(x1), cy0 = riadok(y0), cy1 = riadok(y1);
            const double buniek = (double(cx1) - double(cx0) + 1) * (double(cy1) - double(cy0) + 1);
            if (!(buniek <= double(bunky_.size()))) {
                // A window over more cells than are filled: the filled ones.
                for (const auto& [k, v] : bunky_) kand.insert(kand.end(), v.begin(), v.end());
            } else {
                for (long long cx = cx0; cx <= cx1; ++cx)
                    for (long long cy = cy0; cy <= cy1; ++cy)
                        if (const auto it = bunky_.find(kluc(cx, cy)); it != bunky_.end())
                            kand.insert(kand.end(), it->second.begin(), it->second.end());
            }
        }
        std::sort(kand.begin(), kand.end());
        kand.erase(std::unique(kand.begin(), kand.end()), kand.end());
        for (int i : kand) {
            const Rozsah& b = boxy_[size_t(i)];
            if (konecny(b) && (b.x1 < x0 || b.x0 > x1 || b.y1 < y0 || b.y0 > y1)) continue;
            f(i);
        }
    }

private:
    static bool konecny(const Rozsah& b) {
        return std::isfinite(b.x0) && std::isfinite(b.y0) && std::isfinite(b.x1) && std::isfinite(b.y1);
    }
    // The cell of a coordinate, clamped so that a far window stays countable.
    long long bunka(double v, double zac) const {
        const double c = std::floor((v - zac) / bunka_);
        if (!(c > -1e15)) return -1000000000000000LL;
        if (!(c < 1e15)) return 1000000000000000LL;
        return (long long)c;
    }
    long long stlpec(double x) const { return bunka(x, x0_); }
    long long riadok(double y) const { return bunka(y, y0_); }
    static std::uint64_t kluc(long long cx, long long cy) {
        return (std::uint64_t(cx) * 0x9E3779B97F4A7C15ULL) ^ std::uint64_t(cy);
    }

    const std::vector<Rozsah>& boxy_;
    double x0_ = 0.0, y0_ = 0.0, bunka_ = 1.0;
    std::unordered_map<std::uint64_t, std::vector<int>> bunky_;
    std::vector<int> vzdy_;
};

}  // namespace flat::plochy
