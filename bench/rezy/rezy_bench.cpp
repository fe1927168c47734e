// Outline tracing of one drawn view: a plate 2000 x 500 whose two right
// corners are roundings of R100 drawn as n chords each, with a heel line and
// n short hole marks inside; the face outline, both part ends, and the
// recovery of the roundings from the traced outline.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "drawing/rezy/obrys.hpp"

namespace {

using drawing::rezy::Ciary;

Ciary plech(int n) {
    std::vector<std::pair<double, double>> body{{0, 0}, {1900, 0}};
    const auto oblk = [&](double cx, double cy, double a0) {
        for (int i = 1; i <= n; ++i) {
            const double u = (a0 + 90.0 * i / n) * std::numbers::pi / 180.0;
            body.emplace_back(cx + 100 * std::cos(u), cy + 100 * std::sin(u));
        }
    };
    oblk(1900, 100, 270);
    body.emplace_back(2000, 400);
    oblk(1900, 400, 0);
    body.emplace_back(0, 500);
    Ciary segs;
    for (size_t i = 0; i < body.size(); ++i) {
        const auto [x1, y1] = body[i];
        const auto [x2, y2] = body[(i + 1) % body.size()];
        segs.push_back({x1, y1, x2, y2});
    }
    segs.push_back({0, 10, 1900, 10});
    for (int i = 0; i < n; ++i) segs.push_back({100.0 + 15.0 * i, 200, 100.0 + 15.0 * i, 205});
    return segs;
}

void BM_FaceOutline(benchmark::State& state) {
    const Ciary segs = plech(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(drawing::rezy::obrys_plochy(segs, 0, 2000, 0, 500, 0.05, {}, 1.0));
    state.counters["segments"] = static_cast<double>(segs.size());
}
BENCHMARK(BM_FaceOutline)->Arg(9)->Arg(45)->Arg(180)->Unit(benchmark::kMicrosecond);

void BM_EndShapes(benchmark::State& state) {
    const Ciary segs = plech(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(drawing::rezy::koniec_v_pohlade(segs, 0, 2000, 0, 500));
}
BENCHMARK(BM_EndShapes)->Arg(9)->Arg(45)->Arg(180)->Unit(benchmark::kMicrosecond);

void BM_ArcRecovery(benchmark::State& state) {
    const auto [obrys, nepouzite] = drawing::rezy::obrys_plochy(plech(static_cast<int>(state.range(0))), 0, 2000, 0, 500);
    for (auto _ : state) benchmark::DoNotOptimize(drawing::rezy::obluky_v_obryse(*obrys));
    state.counters["points"] = static_cast<double>(obrys->size());
}
BENCHMARK(BM_ArcRecovery)->Arg(9)->Arg(45)->Arg(180)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
