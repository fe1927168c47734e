// Speed of the customer-NC check's pairing.
// - BM_PairParts: 2,000 model parts against 2,000 customer files (plates and
//   beams, six holes each, lengths 2 mm apart so that every part has a few
//   neighbours within the index's millimetre), half of the parts found by
//   mark, half by geometry. Requirement: under 1 s; no pass scores every
//   part against every file.

#include <benchmark/benchmark.h>

#include "step2nc1/nccheck/nccheck.hpp"

namespace bench::step2nc1_pairing_bench {

namespace {

using namespace step2nc1;
using namespace step2nc1::nccheck;

Facts facts_of(int i) {
    Facts f;
    const bool plate = i % 2 == 0;
    f.type = plate ? QStringLiteral("B") : QStringLiteral("I");
    f.name = plate ? QStringLiteral("PL10") : QStringLiteral("IPE200");
    f.L = 400.0 + 2.0 * (i / 2);
    f.h = plate ? 150.0 + (i % 7) : 200.0;
    f.b = plate ? 10.0 : 100.0;
    f.tf = plate ? 10.0 : 8.5;
    f.tw = plate ? 10.0 : 5.6;
    f.ak_area = plate ? f.L * f.h : 0.0;
    for (int k = 0; k < 6; ++k)
        f.holes.push_back(NcHole{QStringLiteral("v"), 40.0 + 50.0 * k, 40.0 + (k % 2) * 30.0, 18.0, false, 18.0, 0.0, {}});
    return f;
}

void BM_PairParts(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<NcFile> ncs(static_cast<size_t>(n));
    std::vector<PartItem> items(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        ncs[i].path = QStringLiteral("/nc/P%1.nc1").arg(i);
        ncs[i].facts = facts_of(i);
        ncs[i].keys = {QStringLiteral("P%1").arg(i), QStringLiteral("ORDER7")};
        items[i].facts = facts_of(n - 1 - i);
        items[i].keys = i % 2 ? QStringList{QStringLiteral("P%1").arg(n - 1 - i)} : QStringList{QStringLiteral("X%1").arg(i)};
    }
    for (auto _ : state) {
        const std::vector<Pairing> p = pair_parts(items, ncs);
        benchmark::DoNotOptimize(p.data());
    }
}
BENCHMARK(BM_PairParts)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench::step2nc1_pairing_bench

BENCHMARK_MAIN();
