#pragma once
// Generated parts for the generated customer-NC and assembly tests and
// their benchmark: plates with round holes and slots along either side,
// written on face v or on its back h, as a customer's NC1 of the model made
// of it; twins of each with one figure or item changed (a hole one step of
// 0.01 mm off, one drill step larger, the holes under a block the reader
// does not know); and STEP assemblies of plates used one to three times,
// with a twin whose one use has lost its placement record.

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "step2nc1/tests/nc_text.hpp"

namespace genparts {

inline double uniform(std::mt19937_64& g, double lo, double hi) {
    return lo + (hi - lo) * std::uniform_real_distribution<double>(0.0, 1.0)(g);
}
inline int pick(std::mt19937_64& g, int n) { return std::uniform_int_distribution<int>(0, n - 1)(g); }
inline double half_mm(double v) { return std::round(v * 2) / 2; }

// A plate L x W x t with 1 to 4 holes (Ø14 to Ø26, round or slotted 5 to
// 40 mm along its length or its width), none closer to another or an edge
// than its size needs; `back` writes them on face h.
inline nctext::Nc plate(std::uint64_t seed, bool* back = nullptr) {
    std::mt19937_64 g(seed);
    const double W = half_mm(uniform(g, 120, 300)), L = half_mm(uniform(g, W + 50, 650));
    const double t = 8 + 2 * pick(g, 7);
    nctext::Nc p{"PL" + std::to_string(int(t)) + "*" + std::to_string(int(W)), "B", L, W, t, t, t, 0};
    p.aks = {{"v", nctext::rect(L, W)}};
    const bool on_h = pick(g, 3) == 0;
    if (back) *back = on_h;
    static const double ds[] = {14, 18, 22, 26};
    const int want = 1 + pick(g, 4);
    for (int tries = 0; static_cast<int>(p.holes.size()) < want && tries < 200; ++tries) {
        nctext::Hole h;
        h.face = on_h ? "h" : "v";
        h.d = ds[pick(g, 4)];
        const int slot = pick(g, 3);
        const double s = slot ? half_mm(uniform(g, 5, 40)) : 0.0;
        if (slot == 1) h.sx = s;
        if (slot == 2) h.sy = s;
        const double reach = h.d / 2 + 10;
        h.x = half_mm(uniform(g, reach, L - reach - h.sx));
        h.y = half_mm(uniform(g, reach, W - reach - h.sy));
        bool clear = true;
        for (const nctext::Hole& o : p.holes)
            if (std::hypot(o.x + o.sx / 2 - h.x - h.sx / 2, o.y + o.sy / 2 - h.y - h.sy / 2) <
                (o.d + h.d) / 2 + o.sx + o.sy + h.sx + h.sy + 10)
                clear = false;
        if (clear) p.holes.push_back(h);
    }
    return p;
}

// A change of one figure or item of a customer's file.
enum class Change { HoleOneStep, HoleOneDrillStep, UnknownBlock };

// The customer's file of the plate with the change, and the text its
// report must name.
inline std::pair<std::string, std::string> changed(const nctext::Nc& p, Change c, std::uint64_t seed) {
    std::mt19937_64 g(seed * 104729);
    nctext::Nc q = p;
    nctext::Hole& h = q.holes[static_cast<size_t>(pick(g, static_cast<int>(q.holes.size())))];
    char d[32];
    switch (c) {
        case Change::HoleOneStep:
            (pick(g, 2) ? h.x : h.y) += 0.01;
            std::snprintf(d, sizeof d, "%g", h.d);
            return {nctext::text(q, "B1"), std::string("Ø") + d};
        case Change::HoleOneDrillStep:
            h.d += 0.5;
            std::snprintf(d, sizeof d, "%g", h.d);
            return {nctext::text(q, "B1"), std::string("Ø") + d};
        case Change::UnknownBlock: {
            std::string t = nctext::text(p, "B1");
            t.replace(t.find("\r\nBO\r\n"), 6, "\r\nBX\r\n");
            return {t, "block 'BX'"};
        }
    }
    return {};
}

// An assembly's products: boxes of plate sizes, used one to three times at
// places apart.
struct Product {
    std::string name;
    double x = 0, y = 0, z = 0;
    int uses = 1;
};
inline std::vector<Product> assembly(std::uint64_t seed) {
    std::mt19937_64 g(seed);
    std::vector<Product> out;
    const int n = 2 + pick(g, 3);
    for (int k = 0; k < n; ++k) {
        Product p;
        p.name = "P" + std::to_string(k + 1);
        p.y = half_mm(uniform(g, 100, 300));
        p.x = half_mm(uniform(g, p.y + 50, 800));
        p.z = 8 + 2 * pick(g, 7);
        p.uses = 1 + pick(g, 3);
        out.push_back(p);
    }
    return out;
}

}  // namespace genparts
