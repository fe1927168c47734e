// Holes from bolt axes, in the form the 3D page hands them over (sidecar
// records): 1,000 bolts against a model of 200,000 triangles spread over 100
// plates of 2,000 triangles (ten bolts through every plate), and the worst
// case, 1,000 bolts through one part of 200,000 triangles.

#include <benchmark/benchmark.h>

#include "viewer/diery_3d.hpp"

namespace d3 = viewer::diery_3d;
using base::Json;

namespace {

struct Model {
    Json skrutky = Json::array();
    Json diely = Json::array();
    Json instancie = Json::object();
    Json produkty = Json::object();
};

// A plate 1000 x 500 x 10 mm whose top and bottom are grids of nx x ny
// quads: 4 nx ny triangles (2,000 by default).
Json plate_mesh(int nx = 25, int ny = 20) {
    Json verts = Json::array(), faces = Json::array();
    for (int z = 0; z < 2; ++z)
        for (int j = 0; j <= ny; ++j)
            for (int i = 0; i <= nx; ++i) {
                verts.push_back(1000.0 * i / nx);
                verts.push_back(500.0 * j / ny);
                verts.push_back(10.0 * z);
            }
    const int layer = (nx + 1) * (ny + 1);
    for (int z = 0; z < 2; ++z)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) {
                const int a = z * layer + j * (nx + 1) + i, b = a + 1, c = a + nx + 1, d = c + 1;
                for (int k : {a, b, d, a, d, c}) faces.push_back(k);
            }
    return Json{{"verts", verts}, {"faces", faces}};
}

const Model& model() {
    static const Model m = [] {
        Model m;
        for (int p = 0; p < 100; ++p) {
            const std::string id = "plate" + std::to_string(p);
            const std::string key = "G" + std::to_string(p);
            const double x0 = 1200.0 * p;
            m.produkty[key] = plate_mesh();
            m.diely.push_back(Json{{"id", id}, {"druh", "plech"}, {"produkt", key}, {"bbox_min_mm", {x0, 0.0, 0.0}},
                                   {"bbox_max_mm", {x0 + 1000.0, 500.0, 10.0}}});
            m.instancie[id] = Json::parse("[[1,0,0,0],[0,1,0,0],[0,0,1,0],[0,0,0,1]]");
            m.instancie[id][0][3] = x0;
            for (int b = 0; b < 10; ++b) {
                const double x = x0 + 55.0 + 91.0 * b, y = 37.0 + 43.0 * b;
                m.skrutky.push_back(Json{{"id", id + "#" + std::to_string(b)}, {"d_mm", 16.0}, {"pset_hole", nullptr},
                                         {"p0", {x, y, -30.0}}, {"p1", {x, y, 40.0}}});
            }
        }
        return m;
    }();
    return m;
}

// One plate of 2 x 250 x 200 quads (200,000 triangles) with 1,000 bolts
// through it in a 40 x 25 pattern.
const Model& one_part() {
    static const Model m = [] {
        Model m;
        m.produkty["G"] = plate_mesh(250, 200);
        m.diely.push_back(Json{{"id", "plate"}, {"druh", "plech"}, {"produkt", "G"}, {"bbox_min_mm", {0.0, 0.0, 0.0}},
                               {"bbox_max_mm", {1000.0, 500.0, 10.0}}});
        m.instancie["plate"] = Json::parse("[[1,0,0,0],[0,1,0,0],[0,0,1,0],[0,0,0,1]]");
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 25; ++j) {
                const double x = 12.3 + 24.6 * i, y = 9.7 + 19.5 * j;
                m.skrutky.push_back(Json{{"id", "b" + std::to_string(i) + "_" + std::to_string(j)}, {"d_mm", 16.0},
                                         {"pset_hole", nullptr}, {"p0", {x, y, -30.0}}, {"p1", {x, y, 40.0}}});
            }
        return m;
    }();
    return m;
}

void run(benchmark::State& state, const Model& m) {
    std::size_t holes = 0;
    for (auto _ : state) {
        const Json r = d3::spocitaj_diery(m.skrutky, m.diely, m.instancie, m.produkty);
        holes = 0;
        for (const auto& kv : r.items()) holes += kv.value().size();
        benchmark::DoNotOptimize(holes);
    }
    state.counters["holes"] = static_cast<double>(holes);
}

void BM_SpocitajDiery_1000Bolts_200kTriangles(benchmark::State& state) { run(state, model()); }
void BM_SpocitajDiery_1000Bolts_OnePartOf200kTriangles(benchmark::State& state) { run(state, one_part()); }

}  // namespace

BENCHMARK(BM_SpocitajDiery_1000Bolts_200kTriangles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SpocitajDiery_1000Bolts_OnePartOf200kTriangles)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
