// The floor-plate symbol clean-up of the part interpreter over a plate whose
// view holds n lines through one point (a fan, the worst case for grouping
// lines by shared end points) besides its outline; the time must grow with
// n, not with n².

#include <benchmark/benchmark.h>

#include <cmath>

#include "drawing/diery/diery.hpp"
#include "tekla/diel/priprava.hpp"
#include "tekla/diel/tests/diel_pohlad_builder.hpp"
#include "bench/diel/diel_vzorky.hpp"

namespace {

void BM_SlzickovyVzor(benchmark::State& state) {
    const tekla::TPohladPtr v = bench_diel::vejar(static_cast<int>(state.range(0)));
    std::size_t ciary = 0;
    for (auto _ : state) {
        drawing::diery::Vysledok r = bench_diel::podlahovy_plech(QStringLiteral("S235JR TEARDROP"));
        tekla::diel::Stav st;
        st.r = &r;
        st.code = r.kod;
        st.vs = {v};
        tekla::diel::slzickovy_vzor(st);
        ciary = st.vs.front()->segs.size();
    }
    state.counters["ciary_po"] = static_cast<double>(ciary);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SlzickovyVzor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
