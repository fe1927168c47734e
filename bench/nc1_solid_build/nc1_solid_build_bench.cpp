// build_solid of a 12 m IPE 300 with n holes (half in the web, a quarter in
// each flange) and both ends of both flanges bevelled 30 degrees: walls,
// root zones, cutters, the miss check, the subtraction, the repair check and
// the fidelity check at mid thickness. Requirement: under 2 s for 200 holes.

#include <benchmark/benchmark.h>

#include "nc1/solid/solid.hpp"
#include "nc1/solid/tests/solid_spec_fixture.hpp"

namespace {

void BM_BeamWithHoles(benchmark::State& state) {
    const int holes = int(state.range(0));
    for (auto _ : state) {
        nc1::interpreter::SolidSpec s = solid_fixture::ipe300_beam(holes);
        nc1::solid::Built b = nc1::solid::build_solid(s);
        benchmark::DoNotOptimize(b.shape);
        if (b.info.fidelity_error) state.SkipWithError(b.info.fidelity_error->toUtf8().constData());
    }
}
BENCHMARK(BM_BeamWithHoles)->Arg(0)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
