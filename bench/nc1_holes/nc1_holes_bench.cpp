// The cost of holes, stage by stage, from which the bound of the SolidSpec
// builder (MAX_HOLE_WORK) is derived:
// - a 2000 x 1000 x 10 plate with n holes of 3 on a grid, built with and
//   without its self-check (validity and the walls' fidelity): cut in
//   strips, each hole costs alike;
// - the same plate with one bevelled outline edge, and a 12 m IPE 300 with
//   n holes of 22: their faces are cut whole, where a hole costs more the
//   more holes its face holds;
// - the plate's STEP file written and read back with its volume;
// - the refusal of a plate of 20,000 holes from its NC1 text, which must
//   cost no more than reading it.
// A run with every size takes a few minutes.

#include <benchmark/benchmark.h>

#include <cmath>

#include <QTemporaryDir>

#include "nc1/builder/builder.hpp"
#include "nc1/interpreter/interpreter.hpp"
#include "nc1/solid/solid.hpp"
#include "nc1/solid/tests/fine_contours.hpp"
#include "nc1/solid/tests/solid_spec_fixture.hpp"
#include "nc1/step/io.hpp"
#include "nc1/step/step.hpp"

namespace {

// The plate's SolidSpec as the builder lays it out, with n holes of 3 mm
// on a grid at least 5 mm from its edges; `bevel` bevels the edge y = 0.
nc1::interpreter::SolidSpec plate(int n, double bevel = 0.0) {
    nc1::interpreter::SolidSpec s = solid_fixture::section("B", 2000, 1000, 10, 10, 10);
    s.faces.at("v").ak[0].bev = nc1::interpreter::plain_bevel(bevel);
    const int cols = std::max(1, int(std::lround(std::sqrt(2.0 * n)))), rows = (n + cols - 1) / cols;
    for (int k = 0; k < n; ++k) {
        nc1::interpreter::SpecHole h;
        h.f = h.side = QStringLiteral("v");
        h.x = 5 + 1990.0 / cols * (k % cols + 0.5);
        h.y = 5 + 990.0 / rows * (k / cols + 0.5);
        h.d = 3;
        h.kind = QStringLiteral("through");
        s.holes.push_back(h);
    }
    return s;
}

void build(benchmark::State& state, nc1::interpreter::SolidSpec (*make)(int), bool check) {
    for (auto _ : state) {
        nc1::interpreter::SolidSpec s = make(int(state.range(0)));
        nc1::solid::Built b = nc1::solid::build_solid(s, check);
        benchmark::DoNotOptimize(b.shape);
        if (b.info.fidelity_error) state.SkipWithError(b.info.fidelity_error->toUtf8().constData());
    }
    state.counters["holes"] = double(state.range(0));
}

nc1::interpreter::SolidSpec flat_plate(int n) { return plate(n); }
nc1::interpreter::SolidSpec bevelled_plate(int n) { return plate(n, 20.0); }
nc1::interpreter::SolidSpec beam(int n) { return solid_fixture::ipe300_beam(n, 0.0); }

void BM_PlateHoles(benchmark::State& state) { build(state, flat_plate, state.range(1) != 0); }
void BM_BevelledPlateHoles(benchmark::State& state) { build(state, bevelled_plate, true); }
void BM_BeamHoles(benchmark::State& state) { build(state, beam, true); }

void BM_PlateHolesStepFile(benchmark::State& state) {
    nc1::step::init();
    nc1::interpreter::SolidSpec s = plate(int(state.range(0)));
    const nc1::solid::Built b = nc1::solid::build_solid(s, false);
    QTemporaryDir d;
    const QString path = d.filePath(QStringLiteral("p.step"));
    for (auto _ : state) {
        nc1::step::write_step(b.shape, path, QStringLiteral("P"));
        benchmark::DoNotOptimize(nc1::step::read_step_volume(path, [](double, int solids) { return solids == 1; }));
        benchmark::DoNotOptimize(nc1::step::step_volume(b.shape));
    }
}

void BM_PlateHolesRefused(benchmark::State& state) {
    const QString text = fine::hole_plate(int(state.range(0)));
    for (auto _ : state) {
        nc1::Part part = nc1::interpreter::parse_text(text);
        try {
            benchmark::DoNotOptimize(nc1::builder::spec_from_part(part));
            state.SkipWithError("not refused");
        } catch (const nc1::interpreter::Unsupported&) {
        }
    }
}

BENCHMARK(BM_PlateHoles)->ArgsProduct({{250, 1000, 3000, 5000}, {0, 1}})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BevelledPlateHoles)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BeamHoles)->Arg(250)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlateHolesStepFile)->Arg(250)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlateHolesRefused)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
