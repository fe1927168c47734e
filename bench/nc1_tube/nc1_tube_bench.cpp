// Speed of the round tube:
// - BM_ExpectedVolume: the volume integration (8 depths x 4000 generators)
//   of a tube with a 34-vertex unrolled outer contour (a 30 degree mitre), a
//   slot with round ends and two holes.
// - BM_TubeSolid: the same tube from NC1 text through its SolidSpec and
//   build_solid to the checked solid (removal tools, cut orders, volume
//   check, repair test).

#include <benchmark/benchmark.h>

#include <QFile>

#include "nc1/solid/tube.hpp"
#include "nc1/builder/builder.hpp"
#include "nc1/tube/tube.hpp"

namespace bench::nc1_tube_bench {

namespace {

using namespace nc1::solid;

QString tube_text() {
    QFile f(QStringLiteral(VELBRANT_SOURCE_DIR "/nc1/tests/data/tube_unrolled.nc1"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

void BM_ExpectedVolume(benchmark::State& state) {
    const QString text = tube_text();
    if (text.isEmpty()) {
        state.SkipWithError("tube_unrolled.nc1 not available");
        return;
    }
    nc1::Part part = nc1::interpreter::parse_text(text);
    const nc1::interpreter::SolidSpec s = nc1::builder::spec_from_part(part);
    for (auto _ : state) benchmark::DoNotOptimize(nc1::tube::expected_volume(*s.tube, s.holes));
}
BENCHMARK(BM_ExpectedVolume)->Unit(benchmark::kMillisecond);

void BM_TubeSolid(benchmark::State& state) {
    const QString text = tube_text();
    if (text.isEmpty()) {
        state.SkipWithError("tube_unrolled.nc1 not available");
        return;
    }
    for (auto _ : state) {
        nc1::Part part = nc1::interpreter::parse_text(text);
        nc1::interpreter::SolidSpec s = nc1::builder::spec_from_part(part);
        Built b = build_solid(s);
        benchmark::DoNotOptimize(b.shape);
    }
}
BENCHMARK(BM_TubeSolid)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench::nc1_tube_bench

BENCHMARK_MAIN();
