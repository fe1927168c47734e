// The cross-section of a bent plate rebuilt from two views: a channel found
// in the two-bend stage, and eight heights per view with no fitting shape
// (both stages over the 64-point grid), pruned and (for comparison) plain.

#include <benchmark/benchmark.h>

#include "tekla/profil_z_pohladov.hpp"
#include "tekla/profil_z_pohladov_detail.hpp"

namespace bench::ohyb_plech_bench {

namespace {

using namespace tekla::profil_rezu;
using namespace tekla::profil_z_pohladov;

const std::vector<double> ZS8{0, 0.3, 7, 19, 19.3, 33, 48, 61}, DS8{0, 11, 11.25, 23, 37, 52, 66, 66.4};

void BM_kanal(benchmark::State& s) {
    for (auto _ : s)
        benchmark::DoNotOptimize(tekla::profil_z_pohladov::profil_z_pohladov({0, 4, 40}, {0, 4, 96, 100}, 4));
}
BENCHMARK(BM_kanal);

void BM_osem_vysok_bez_tvaru(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(tekla::profil_z_pohladov::profil_z_pohladov(ZS8, DS8, 4));
}
BENCHMARK(BM_osem_vysok_bez_tvaru);

void BM_osem_vysok_bez_tvaru_uplne(benchmark::State& s) {
    for (auto _ : s) benchmark::DoNotOptimize(_profil_z_pohladov_uplne(ZS8, DS8, 4));
}
BENCHMARK(BM_osem_vysok_bez_tvaru_uplne)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

}  // namespace bench::ohyb_plech_bench

BENCHMARK_MAIN();
