// Hot paths of the IFC library: reading a model, building and meshing its
// products on all cores, and the two together.

#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "beam_model.hpp"
#include "ifc/geometry.hpp"

namespace {

const std::string& model_text(int beams) {
    static std::map<int, std::string> cache;
    auto it = cache.find(beams);
    if (it == cache.end()) it = cache.emplace(beams, benchifc::beam_model(beams, 2)).first;
    return it->second;
}

size_t triangles(const ifc::File& f, int threads) {
    ifc::ShapeIterator it(f, ifc::GeomSettings{}, {}, threads);
    size_t n = 0;
    if (it.initialize()) do n += it.get().mesh->faces.size() / 3;
        while (it.next());
    return n;
}

void BM_Open(benchmark::State& state) {
    const std::string& text = model_text(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ifc::File::from_text(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_Open)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Tessellate(benchmark::State& state) {
    auto f = ifc::File::from_text(model_text(static_cast<int>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(triangles(*f, 0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Tessellate)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenAndTessellate(benchmark::State& state) {
    const std::string& text = model_text(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto f = ifc::File::from_text(text);
        benchmark::DoNotOptimize(triangles(*f, 0));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenAndTessellate)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_BuildBeamWithOpenings(benchmark::State& state) {
    auto f = ifc::File::from_text(model_text(1));
    const ifc::Entity& beam = *f->by_type("IfcBeam").front();
    ifc::GeomSettings s;
    s.parallel_booleans = false;
    for (auto _ : state) benchmark::DoNotOptimize(ifc::build_product(beam, s));
}
BENCHMARK(BM_BuildBeamWithOpenings)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
