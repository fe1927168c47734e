// Speed of laying a customer solid on ours (the costly step of locating a
// difference in 3D): every candidate turn costs one boolean common.
// - BM_AlignBeam: a 500 mm angle described from its other end (at most 4
//   commons).
// - BM_AlignPlate: a notched 400 x 200 plate with length and width exchanged
//   (at most 8 commons).
// - BM_AlignTube: a tube with a window, turned by 37° about its axis: all 96
//   turns and the 8 refinements (104 commons, the most any part needs).
// The counter "commons" reports how many were made.

#include <benchmark/benchmark.h>

#include "step2nc1/geom.hpp"
#include "step2nc1/nccheck/nccheck.hpp"
#include "step2nc1/nccheck/nccheck_detail.hpp"
#include "step2nc1/tests/shapes.hpp"

namespace {

using step2nc1::nccheck::_rot;

TopoDS_Shape beam() {
    return shapes::solid(shapes::fuse2(shapes::box(0, 0, 0, 500, 10, 100), shapes::box(0, 0, 0, 250, 60, 10)));
}

TopoDS_Shape plate() {
    TopoDS_Shape p = shapes::box(0, -5, 0, 400, 5, 200);
    return shapes::solid(shapes::cut(p, shapes::box(-1, -6, -1, 100, 6, 50)));
}

TopoDS_Shape tube() {
    return shapes::solid(shapes::cut(shapes::xtube(50, 45, 300), shapes::box(90, -10, 30, 110, 10, 60)));
}

void run(benchmark::State& state, const TopoDS_Shape& ours, const TopoDS_Shape& theirs, const char* code, int most) {
    int n = 0;
    for (auto _ : state) {
        const auto al = step2nc1::nccheck::align(ours, theirs, QString::fromLatin1(code), &n);
        if (!al || n > most) state.SkipWithError("the turn was not found within its commons");
        benchmark::DoNotOptimize(al);
    }
    state.counters["commons"] = n;
}

void BM_AlignBeam(benchmark::State& state) {
    const TopoDS_Shape a = beam();
    run(state, a, step2nc1::rigid(a, _rot(2, 180), step2nc1::V3(40, -7, 3)), "L", 4);
}
BENCHMARK(BM_AlignBeam)->Unit(benchmark::kMillisecond);

void BM_AlignPlate(benchmark::State& state) {
    const TopoDS_Shape a = plate();
    run(state, a, step2nc1::rigid(a, _rot(1, 90), step2nc1::V3(-20, 0, 500)), "B", 8);
}
BENCHMARK(BM_AlignPlate)->Unit(benchmark::kMillisecond);

void BM_AlignTube(benchmark::State& state) {
    const TopoDS_Shape a = tube();
    run(state, a, step2nc1::rigid(a, _rot(0, 37), step2nc1::V3::Zero()), "RO", 104);
}
BENCHMARK(BM_AlignTube)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
