// Speed of the solid chain's set-up:
// - BM_Planes: a plate whose outline is a comb of n straight edges (every
//   tooth side parallel to every other: the worst case of the pairwise
//   saw-plane merge, whose cheap angle test then passes); the whole builder
//   set-up with bevelled teeth.
// - BM_OutsideMany: the vertices of an offset outline tested against the
//   sampled outline of a face (the bevel trouble check), n points against a
//   1,000-point polygon.
// - BM_SpecAndSetUp: a mitred hollow section with 51 holes from NC1 text to
//   its SolidSpec record and builder (planes merged, profile not built).
// - BM_HolesNotThrough / BM_Openings: a plate of n round holes, built once:
//   the witness's question whether each goes through (every part asks it),
//   and the whole measure of the solid's openings the viewer asks (its
//   section by the plate's middle plane besides).

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <numbers>

#include <QFile>

#include "nc1/solid/solid.hpp"
#include "nc1/solid/solid_detail.hpp"
#include "nc1/builder/builder.hpp"

namespace bench::nc1_solid_bench {

namespace {

using namespace nc1::solid;

nc1::interpreter::SolidSpec comb(int teeth) {
    nc1::interpreter::SolidSpec s;
    s.code = QStringLiteral("B");
    s.L = 20.0 * teeth;
    s.h = 200;
    s.b = 10;
    nc1::interpreter::FaceSpec f;
    f.t = 10;
    f.w = 200;
    f.frame = QStringLiteral("v");
    f.ak.push_back(nc1::interpreter::pt(0, 0));
    f.ak.push_back(nc1::interpreter::pt(20.0 * teeth, 0));
    for (int i = teeth - 1; i >= 0; --i) {
        const double x = 20.0 * i;
        f.ak.push_back(nc1::interpreter::pt(x + 15, 150, 0, i % 2 ? 30 : 0));
        f.ak.push_back(nc1::interpreter::pt(x + 15, 200));
        f.ak.push_back(nc1::interpreter::pt(x + 5, 200, 0, i % 3 ? -20 : 0));
        f.ak.push_back(nc1::interpreter::pt(x + 5, 150));
    }
    s.faces.insert_or_assign(QStringLiteral("v"), f);
    return s;
}

void BM_Planes(benchmark::State& state) {
    nc1::interpreter::SolidSpec s = comb(int(state.range(0)));
    for (auto _ : state) {
        SolidBuilder sb(s);
        benchmark::DoNotOptimize(sb.planes);
    }
    state.SetLabel(std::to_string(s.faces.at(QStringLiteral("v")).ak.size()) + " edges");
}
BENCHMARK(BM_Planes)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_OutsideMany(benchmark::State& state) {
    std::vector<XY> poly;
    for (int k = 0; k < 1000; ++k)
        poly.push_back({100 * std::cos(2 * std::numbers::pi * k / 1000), 100 * std::sin(2 * std::numbers::pi * k / 1000)});
    const FlatPolygon fp(poly);
    std::vector<XY> pts;
    for (int k = 0; k < state.range(0); ++k) pts.push_back({-120.0 + 240.0 * k / double(state.range(0)), 37.0});
    for (auto _ : state) benchmark::DoNotOptimize(_outside_many(fp, pts, 0.25));
}
BENCHMARK(BM_OutsideMany)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_SpecAndSetUp(benchmark::State& state) {
    QFile f(QStringLiteral(VELBRANT_FIXTURES_DIR "/TOPSTEELCAD/test-files/dstv/h5004.nc1"));
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("fixture h5004.nc1 not available");
        return;
    }
    const QString text = QString::fromUtf8(f.readAll());
    for (auto _ : state) {
        nc1::Part part = nc1::interpreter::parse_text(text);
        nc1::interpreter::SolidSpec s = nc1::builder::spec_from_part(part);
        SolidBuilder sb(s);
        benchmark::DoNotOptimize(sb.planes);
    }
}
BENCHMARK(BM_SpecAndSetUp)->Unit(benchmark::kMillisecond);

// A plate of 50 x 30 mm per hole, n holes of 14 on a grid, built.
struct HolePlate {
    nc1::interpreter::SolidSpec spec;
    TopoDS_Shape shape;
};
const HolePlate& hole_plate(int n) {
    static std::map<int, HolePlate> made;
    auto it = made.find(n);
    if (it != made.end()) return it->second;
    const int across = 50, along = (n + across - 1) / across;
    nc1::interpreter::SolidSpec s;
    s.code = QStringLiteral("B");
    s.L = 50.0 * along;
    s.h = 30.0 * across;
    s.b = 10;
    nc1::interpreter::FaceSpec f;
    f.t = 10;
    f.w = s.h;
    f.frame = QStringLiteral("v");
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, {s.L, 0.0}, {s.L, s.h}, {0.0, s.h}})
        f.ak.push_back(nc1::interpreter::pt(x, y));
    s.faces.insert_or_assign(QStringLiteral("v"), f);
    for (int k = 0; k < n; ++k) {
        nc1::interpreter::SpecHole h;
        h.f = h.side = QStringLiteral("v");
        h.x = 25.0 + 50.0 * (k / across);
        h.y = 15.0 + 30.0 * (k % across);
        h.d = 14;
        h.kind = QStringLiteral("through");
        s.holes.push_back(h);
    }
    nc1::interpreter::SolidSpec built = s;
    HolePlate p{s, build_solid(built, false).shape};
    return made.emplace(n, std::move(p)).first->second;
}

void BM_HolesNotThrough(benchmark::State& state) {
    const HolePlate& p = hole_plate(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(holes_not_through(p.spec, p.shape));
}
BENCHMARK(BM_HolesNotThrough)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_Openings(benchmark::State& state) {
    const HolePlate& p = hole_plate(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(openings_of(p.spec, p.shape));
}
BENCHMARK(BM_Openings)->Arg(300)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench::nc1_solid_bench

BENCHMARK_MAIN();
