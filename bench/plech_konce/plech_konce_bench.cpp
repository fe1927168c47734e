// The plane search of a bent plate's ends at its largest size: a channel
// whose two legs overlap in the face view, the left end cut by a plane
// x = 100 - 0.5·u, every surface of the near leg with 2 candidate end lines
// and every surface of the far leg with 16, so the search tries all
// 2·2·16·16 = 4 096 assignments of lines to surfaces (one more far line and
// it refuses, 4 624 being over the limit). Expected: well under 50 ms.

#include <benchmark/benchmark.h>

#include "tekla/plech_konce.hpp"

namespace {

using namespace tekla;

Ciara ln(double x1, double y1, double x2, double y2) { return {x1, y1, x2, y2, QString()}; }

struct Kanal {
    ProfilKoncov pr;
    std::vector<CeleRameno> cele;
    TPohlad F;
};

// The channel 0.5 thick: near leg 100 high at depth 0, far leg 60 high at
// depth 60, web at the bottom seen edge-on; right end square at x = 300.
Kanal kanal(int ciar_dalsieho, int kopie_blizkeho) {
    Kanal k;
    k.pr.A = {{-0.25, 100}, {-0.25, -0.25}, {60.25, -0.25}, {60.25, 60}};
    k.pr.B = {{0.25, 100}, {0.25, 0.25}, {59.75, 0.25}, {59.75, 60}};
    k.pr.ramena = {{{0, 100}, {0, 0}, 0, 100}, {{0, 0}, {60, 0}, 100, 160}, {{60, 0}, {60, 60}, 160, 220}};
    k.cele = {{0, 100, 100, 0, 0, 100, 0}, {0, 60, 0, 60, 160, 220, 60}};
    const auto x = [](double u) { return 100 - 0.5 * u; };
    for (int i = 0; i < kopie_blizkeho; ++i) {
        k.F.segs.push_back(ln(x(-0.25), 0, x(-0.25), 100));
        k.F.segs.push_back(ln(x(0.25), 0, x(0.25), 100));
    }
    for (int i = 0; i < ciar_dalsieho; ++i) {
        const double u = i % 2 == 0 ? 59.75 : 60.25;
        k.F.segs.push_back(ln(x(u), 0, x(u), 60));
    }
    k.F.segs.push_back(ln(x(60.25), -0.25, 300, -0.25));
    k.F.segs.push_back(ln(x(59.75), 0.25, 300, 0.25));
    k.F.segs.push_back(ln(x(-0.25), 100, 300, 100));
    k.F.segs.push_back(ln(300, -0.25, 300, 100));
    return k;
}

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

BENCHMARK_MAIN();
