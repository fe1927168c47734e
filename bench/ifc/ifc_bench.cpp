// Hot paths of the IFC library: reading a model, building and meshing its
// products on all cores, and the two together; meshing a plate with many
// holes, and the triangulation of its faces alone; a small faceted plate from
// text to mesh (the cost of a small file); the clipped beam with 47 recesses;
// the beam with 44 overlapping and flush openings (every difference checked,
// retried one at a time where the kernel's answer is wrong); the faceted
// accessory of 202 loops, meshed from its loops.

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include <benchmark/benchmark.h>

#include "beam_model.hpp"
#include "ifc/geom/tests/accessory_model.hpp"
#include "ifc/geom/tests/openings_model.hpp"
#include "ifc/geom/tests/recess_model.hpp"
#include "ifc/geom/triangulate.hpp"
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

void BM_TessellateBeamWithOpenings(benchmark::State& state) {
    auto f = ifc::File::from_text(model_text(1));
    ifc::GeomSettings s;
    s.parallel_booleans = false;
    const TopoDS_Shape shape = ifc::build_product(*f->by_type("IfcBeam").front(), s);
    for (auto _ : state) benchmark::DoNotOptimize(ifc::tessellate(shape, s));
}
BENCHMARK(BM_TessellateBeamWithOpenings)->Unit(benchmark::kMicrosecond);

void BM_TessellatePlateWithHoles(benchmark::State& state) {
    const int cols = static_cast<int>(state.range(0)), rows = static_cast<int>(state.range(1));
    auto f = ifc::File::from_text(benchifc::plate_model(cols, rows));
    const ifc::Entity& plate = *f->by_type("IfcPlate").front();
    ifc::GeomSettings s;
    const TopoDS_Shape shape = ifc::build_product(plate, s);
    for (auto _ : state) benchmark::DoNotOptimize(ifc::tessellate(shape, s));
    state.SetItemsProcessed(state.iterations() * cols * rows);
}
BENCHMARK(BM_TessellatePlateWithHoles)->Args({10, 8})->Args({40, 20})->Unit(benchmark::kMillisecond);

// A small file as a detailing program writes it, opened and meshed whole:
// what a user waits for besides the geometry itself. Arg: openings.
void BM_SmallFacetedPlateFile(benchmark::State& state) {
    const std::string text = benchifc::faceted_plate_model(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto f = ifc::File::from_text(text);
        benchmark::DoNotOptimize(triangles(*f, 0));
    }
}
BENCHMARK(BM_SmallFacetedPlateFile)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecessedBeam(benchmark::State& state) {
    auto f = ifc::File::from_text(ifcmodels::recess_beam_model());
    for (auto _ : state) benchmark::DoNotOptimize(triangles(*f, 1));
}
BENCHMARK(BM_RecessedBeam)->Unit(benchmark::kMillisecond)->UseRealTime();

// Arg: the faces' rounding in micrometres (0: flush exactly; 20: off by up
// to 0.02 mm, where the kernel's difference of all at once is wrong).
void BM_FlushOpeningsBeam(benchmark::State& state) {
    auto f = ifc::File::from_text(ifcmodels::openings_beam_model(ifcmodels::opening_boxes(state.range(0) * 1e-3)));
    for (auto _ : state) benchmark::DoNotOptimize(triangles(*f, 1));
}
BENCHMARK(BM_FlushOpeningsBeam)->Arg(0)->Arg(20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// One accessory from text to mesh (a small file), and its mesh alone.
void BM_FacetedAccessoryFile(benchmark::State& state) {
    const std::string text = ifcmodels::faceted_accessory_model();
    for (auto _ : state) {
        auto f = ifc::File::from_text(text);
        benchmark::DoNotOptimize(triangles(*f, 1));
    }
}
BENCHMARK(BM_FacetedAccessoryFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FacetedAccessoryMesh(benchmark::State& state) {
    auto f = ifc::File::from_text(ifcmodels::faceted_accessory_model());
    for (auto _ : state) benchmark::DoNotOptimize(triangles(*f, 1));
    state.SetItemsProcessed(state.iterations() * 202);  // loops
}
BENCHMARK(BM_FacetedAccessoryMesh)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A rectangle with a grid of 13-point rims.
void BM_TriangulatePolygonWithHoles(benchmark::State& state) {
    const int cols = static_cast<int>(state.range(0)), rows = cols / 2;
    std::vector<ifc::geom::P2> p = {{0, 0}, {72.0 * cols, 0}, {72.0 * cols, 60.0 * rows}, {0, 60.0 * rows}};
    std::vector<std::vector<int>> holes;
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j) {
            std::vector<int>& h = holes.emplace_back();
            for (int k = 0; k < 13; ++k) {
                const double a = 2 * std::numbers::pi * k / 13;
                h.push_back(static_cast<int>(p.size()));
                p.push_back({36 + 72.0 * i + 11 * std::cos(a), 30 + 60.0 * j + 11 * std::sin(a)});
            }
        }
    std::vector<int> tris;
    for (auto _ : state) {
        tris.clear();
        if (!ifc::geom::triangulate_polygon(p, {0, 1, 2, 3}, holes, tris)) state.SkipWithError("refused");
        benchmark::DoNotOptimize(tris.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.size()));
}
BENCHMARK(BM_TriangulatePolygonWithHoles)->Arg(4)->Arg(40)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
