// Part geometry of the IFC converter: the registration of two HE 200 A
// solids of 6 m with 20 holes (the roll family, ~1550 mismatch evaluations;
// must stay under 30 ms) and the slab test of 100,000 bolt shanks against
// one part's box (under 2 ms per part instance).

#include <benchmark/benchmark.h>

#include <random>

#include "../../ifc2nc1/tests/geom_shapes.hpp"
#include "ifc2nc1/geom/geom.hpp"
#include "ifc2nc1/geom/geom_detail.hpp"

namespace bench::ifc2nc1_geom_bench {

using namespace ifc2nc1;
using namespace ifc2nc1::model;
using namespace ifc2nc1::geom;

static void BM_RegisterHea200(benchmark::State& state) {
    const TopoDS_Shape ours = geomtest::hea200(6000, 20);
    const TopoDS_Shape theirs = geomtest::moved(ours, _rot({1, 2, 3}, 0.7), Vec3(120, -40, 900));
    for (auto _ : state) benchmark::DoNotOptimize(register_(ours, theirs));
}
BENCHMARK(BM_RegisterHea200)->Unit(benchmark::kMillisecond);

// The candidate ranking alone, from measures taken once.
static void BM_RegisterHea200Ranking(benchmark::State& state) {
    const TopoDS_Shape ours = geomtest::hea200(6000, 20);
    const TopoDS_Shape theirs = geomtest::moved(ours, _rot({1, 2, 3}, 0.7), Vec3(120, -40, 900));
    const MassProps pa = _props(ours), pb = _props(theirs);
    const FaceFeatures fo = features(ours), ft = features(theirs);
    for (auto _ : state) benchmark::DoNotOptimize(register_(pa, fo, pb, ft));
}
BENCHMARK(BM_RegisterHea200Ranking)->Unit(benchmark::kMillisecond);

// The measures of one such solid: mass properties and the face features.
static void BM_MeasuresHea200(benchmark::State& state) {
    const TopoDS_Shape beam = geomtest::hea200(6000, 20);
    for (auto _ : state) {
        benchmark::DoNotOptimize(_props(beam));
        if (state.range(0)) benchmark::DoNotOptimize(features(beam));
    }
}
BENCHMARK(BM_MeasuresHea200)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

static void BM_BoltTools100k(benchmark::State& state) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-20000, 20000);
    std::vector<Bolt> bolts(50000);
    for (Bolt& b : bolts) {
        b.hole_d = 22;
        for (int k = 0; k < 2; ++k) {
            const Vec3 p(u(rng), u(rng), u(rng) / 4);
            b.shanks.push_back({p, p + Vec3(0, 0, 60), 10});
        }
    }
    const BoltList list = std::make_shared<const std::vector<Bolt>>(std::move(bolts));
    ShankCache cache;
    Mat4 W = Mat4::Identity();
    W.block<3, 3>(0, 0) = _rot({0, 0, 1}, 0.3);
    W.block<3, 1>(0, 3) = Vec3(1000, 2000, 0);
    const Box box{{0, -100, -95}, {6000, 100, 95}};
    benchmark::DoNotOptimize(bolt_tools(W, list, box, 1.0, &cache));  // the index is built once
    for (auto _ : state) benchmark::DoNotOptimize(bolt_tools(W, list, box, 1.0, &cache));
}
BENCHMARK(BM_BoltTools100k)->Unit(benchmark::kMillisecond);

}  // namespace bench::ifc2nc1_geom_bench

BENCHMARK_MAIN();
