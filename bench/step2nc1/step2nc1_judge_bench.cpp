// Speed of the verdict's evidence from the model solid.
// - BM_HoleCensus: the hole census of a plate 3000 x 1000 x 20 with 251 holes
//   (250 round ones, 125 of them cut as two half faces that the census joins
//   by their axis line, and one slot). Requirement: under 1 s.

#include <benchmark/benchmark.h>

#include <numbers>

#include "step2nc1/judge/judge.hpp"
#include "step2nc1/tests/shapes.hpp"

namespace {

const TopoDS_Shape& plate() {
    static const TopoDS_Shape s = [] {
        std::vector<TopoDS_Shape> tools;
        for (int k = 0; k < 250; ++k) {
            const double x = 100 + 110 * (k % 25), y = 100 + 85 * (k / 25);
            if ((k / 25) % 2 == 0) {
                tools.push_back(shapes::zcyl(x, y, 11, -1, 21));
                continue;
            }
            // Every other row as two half cylinders: two faces per hole.
            for (const gp_Dir xd : {gp_Dir(1, 0, 0), gp_Dir(-1, 0, 0)})
                tools.push_back(
                    BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, y, -1), gp_Dir(0, 0, 1), xd), 11, 22, std::numbers::pi).Shape());
        }
        tools.push_back(shapes::fuse2(shapes::fuse2(shapes::zcyl(2900, 950, 9, -1, 21), shapes::zcyl(2950, 950, 9, -1, 21)),
                                      shapes::box(2900, 941, -1, 2950, 959, 21)));
        return shapes::solid(nc1::solid::cut(shapes::box(0, 0, 0, 3000, 1000, 20), tools));
    }();
    return s;
}

void BM_HoleCensus(benchmark::State& state) {
    const TopoDS_Shape& s = plate();
    for (auto _ : state) {
        const auto c = step2nc1::judge::step_census(s, true);
        if (c.holes_full.size() != 250 || c.part != 2) state.SkipWithError("the plate should have 250 holes and a slot");
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_HoleCensus)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
