#pragma once
// Points that stand for one place (the arcs of one circle, the meeting ends
// of lines, the circles of one hole) gathered within a tolerance, never by
// rounding them: two values a hair apart round apart where they straddle a
// rounding step (9.824999999999989 and 9.825000000000017 to the hundredth),
// and the one place falls in two.
//
// A point of N coordinates joins the group of the first earlier point whose
// every coordinate lies within `tol` of its own, else it starts a group of
// its own; groups are numbered in the order of their first points. The
// first points stand in a grid of cells `tol` wide, and a point looks only
// at its own cell and the neighbouring ones: the work is linear in the
// number of points unless many first points crowd within `tol` of one
// another. A point with a coordinate that is no finite number, or too large
// for the grid, starts a group of its own.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace base {

template <std::size_t N>
class Zhluky {
public:
    using Bod = std::array<double, N>;

    explicit Zhluky(double tol) : tol_(tol > 0 && std::isfinite(tol) ? tol : 0.0) {}

    // The group of `p`.
    std::size_t pridaj(const Bod& p) {
        Bunka b{};
        if (!bunka(p, b)) return novy(p, nullptr);
        std::size_t najlepsi = SIZE_MAX;
        Bunka s{};
        hladaj(p, b, s, 0, najlepsi);
        if (najlepsi != SIZE_MAX) return najlepsi;
        return novy(p, &b);
    }

    std::size_t size() const { return prve_.size(); }
    // The first point of group g.
    const Bod& prvy(std::size_t g) const { return prve_[g]; }

private:
    using Bunka = std::array<std::int64_t, N>;
    struct HashBunky {
        std::size_t operator()(const Bunka& b) const noexcept {
            std::uint64_t h = 0x9E3779B97F4A7C15ULL;
            for (std::int64_t v : b) h = (h ^ static_cast<std::uint64_t>(v)) * 0x100000001B3ULL + (h >> 29);
            return static_cast<std::size_t>(h);
        }
    };

    bool bunka(const Bod& p, Bunka& b) const {
        if (!(tol_ > 0)) return false;
        for (std::size_t i = 0; i < N; ++i) {
            const double c = std::floor(p[i] / tol_);
            if (!(std::fabs(c) < 1e15)) return false;
            b[i] = static_cast<std::int64_t>(c);
        }
        return true;
    }

    bool blizko(const Bod& a, const Bod& b) const {
        for (std::size_t i = 0; i < N; ++i)
            if (!(std::fabs(a[i] - b[i]) <= tol_)) return false;
        return true;
    }

    // The earliest group within reach among the cells b + {-1, 0, 1}^N.
    void hladaj(const Bod& p, const Bunka& b, Bunka& s, std::size_t os, std::size_t& najlepsi) const {
        if (os == N) {
            const auto it = mriezka_.find(s);
            if (it == mriezka_.end()) return;
            for (std::size_t g : it->second)
                if (g < najlepsi && blizko(p, prve_[g])) najlepsi = g;
            return;
        }
        for (std::int64_t d = -1; d <= 1; ++d) {
            s[os] = b[os] + d;
            hladaj(p, b, s, os + 1, najlepsi);
        }
    }

    std::size_t novy(const Bod& p, const Bunka* b) {
        const std::size_t g = prve_.size();
        prve_.push_back(p);
        if (b) mriezka_[*b].push_back(g);
        return g;
    }

    double tol_;
    std::vector<Bod> prve_;
    std::unordered_map<Bunka, std::vector<std::size_t>, HashBunky> mriezka_;
};

}  // namespace base
