// The plane search of a bent plate's ends at its largest size: a channel
// whose two legs overlap in the face view, the left end cut by a plane
// x = 100 - 0.5·u, every surface of the near leg with 2 candidate end lines
// and every surface of the far leg with 16, so the search tries all
// 2·2·16·16 = 4 096 assignments of lines to surfaces (one more far line and
// it refuses, 4 624 being over the limit). Expected: well under 50 ms.

#include <benchmark/benchmark.h>

#include "tekla/plech_konce/plech_konce.hpp"
#include "tekla/plech_konce/plech_konce_detail.hpp"
#include "tekla/plech_konce/tests/plech_konce_kanal.hpp"

namespace bench::plech_konce_bench {

namespace {

using namespace tekla;
using namespace tekla::plech_konce;

using testy::Kanal;
using testy::kanal;

void BM_KonceRovinami4096(benchmark::State& state) {
    const Kanal k = kanal(12, 2);
    for (auto _ : state) {
        std::vector<Odsadenie> ods;
        const auto o = _konce_rovinami(k.F, k.pr, k.cele, 69.875, 300, 0.5, -0.25, &ods);
        if (!o) state.SkipWithError("the 4 096 assignments should give the cut end");
        benchmark::DoNotOptimize(o);
    }
}
BENCHMARK(BM_KonceRovinami4096)->Unit(benchmark::kMillisecond);

void BM_KonceRovinamiNadLimit(benchmark::State& state) {
    const Kanal k = kanal(13, 2);
    for (auto _ : state) {
        const auto o = _konce_rovinami(k.F, k.pr, k.cele, 69.875, 300, 0.5, -0.25);
        if (o) state.SkipWithError("4 624 assignments are over the limit");
        benchmark::DoNotOptimize(o);
    }
}
BENCHMARK(BM_KonceRovinamiNadLimit)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench::plech_konce_bench

BENCHMARK_MAIN();
