// Cut-outs and notches of a long flange view: a 12 m flange 300 wide with
// n rectangular cut-outs, n hole polygons of 24 chords and n edge notches
// drawn as segments, in the order a drawing lists them.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "drawing/rezy/zarezy.hpp"

namespace bench::zarezy_bench {

using namespace drawing::rezy;

namespace {

std::vector<HranaPohladu> pohlad(int n) {
    std::vector<HranaPohladu> s = {{0, 0, 12000, 0}, {12000, 0, 12000, 300}, {12000, 300, 0, 300}, {0, 300, 0, 0}};
    for (int i = 0; i < n; ++i) {
        const double x = 50 + 11900.0 * i / n;
        // A 20 × 40 opening, a Ø18 hole of 24 chords and a notch 25 deep.
        s.push_back({x, 100, x + 20, 100});
        s.push_back({x + 20, 100, x + 20, 140});
        s.push_back({x + 20, 140, x, 140});
        s.push_back({x, 140, x, 100});
        for (int k = 0; k < 24; ++k) {
            const double a = 2 * std::numbers::pi * k / 24, c = 2 * std::numbers::pi * (k + 1) / 24;
            s.push_back({x + 10 + 9 * std::cos(a), 200 + 9 * std::sin(a), x + 10 + 9 * std::cos(c), 200 + 9 * std::sin(c)});
        }
        s.push_back({x, 0, x, 25});
        s.push_back({x + 15, 0, x + 15, 25});
        s.push_back({x, 25, x + 15, 25});
    }
    return s;
}

void BM_VyrezyPlochy(benchmark::State& st) {
    const auto s = pohlad(static_cast<int>(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(vyrezy_plochy(s, 300, 12000));
    st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(s.size()));
}
BENCHMARK(BM_VyrezyPlochy)->Arg(10)->Arg(100)->Arg(400);

void BM_ZarezyOkraja(benchmark::State& st) {
    const auto s = pohlad(static_cast<int>(st.range(0)));
    for (auto _ : st) benchmark::DoNotOptimize(zarezy_okraja(s, 300, 12000, 0.6, std::pair{145.0, 155.0}, true));
    st.SetItemsProcessed(st.iterations() * static_cast<int64_t>(s.size()));
}
BENCHMARK(BM_ZarezyOkraja)->Arg(10)->Arg(100)->Arg(400);

}  // namespace

}  // namespace bench::zarezy_bench

BENCHMARK_MAIN();
