// A sheet of 40 views through breaks and scale: each view a broken I-beam
// at 1:10 (two segments, a zig-zag break symbol, hole groups, chain
// dimensions across the break), its scale from its dimensions, its breaks
// across the height, its true length from the chain and the unfolded view.
// Also one long view of 2000 lines broken three times, unfolded.

#include <benchmark/benchmark.h>

#include "tekla/zlomy/zlomy.hpp"
#include "tekla/zlomy/zlomy_detail.hpp"

namespace bench::zlomy_bench {

namespace {

using namespace tekla;
using namespace tekla::zlomy;

Ciara ln(double x1, double y1, double x2, double y2, const char* lt = "") {
    return {x1, y1, x2, y2, QString::fromLatin1(lt)};
}
Kota vod(double hodnota, double xa, double xb) {
    Kota k;
    k.hodnota = hodnota;
    k.a = {xa, 0.0};
    k.b = {xb, 0.0};
    k.vodorovna = true;
    return k;
}

TPohlad nosnik(int i) {
    TPohlad v;
    v.vid = QString::number(i + 1);
    for (double y : {0.0, 0.85, 19.15, 20.0}) {
        v.segs.push_back(ln(0, y, 100, y));
        v.segs.push_back(ln(101, y, 201, y));
    }
    v.segs.push_back(ln(0, 0, 0, 20));
    v.segs.push_back(ln(201, 0, 201, 20));
    v.segs.push_back(ln(0, 10, 201, 10, "DASHDOT3"));
    for (double x : {100.0, 101.0}) {
        const double d = x == 100.0 ? -0.5 : 0.5;
        v.segs.push_back(ln(x, -1, x, 21));
        v.segs.push_back(ln(x, 21, x + d, 22));
        v.segs.push_back(ln(x + d, 22, x + 2 * d, 21.5));
        v.segs.push_back(ln(x, -1, x + d, -2));
    }
    for (double x : {10.0, 30.0, 171.0, 191.0}) {
        Bolt b;
        b.id = static_cast<int>(x);
        b.kruhy = {{x, 5, 1.1, ""}, {x, 15, 1.1, ""}};
        v.bolty.push_back(b);
    }
    v.koty = {vod(100, 0, 10), vod(200, 10, 30), vod(2000, 30, 171), vod(200, 171, 191), vod(100, 191, 201)};
    Kota h;
    h.hodnota = 200;
    h.a = {0.0, 0.0};
    h.b = {0.0, 20.0};
    h.ciara = -5;
    v.koty.push_back(h);
    return v;
}

void BM_Sheet40ViewsBreaksAndScale(benchmark::State& state) {
    std::vector<TPohlad> vzory;
    for (int i = 0; i < 40; ++i) vzory.push_back(nosnik(i));
    for (auto _ : state) {
        int rozbalene = 0;
        for (const TPohlad& vz : vzory) {
            auto v = std::make_shared<TPohlad>(vz);
            const std::optional<double> s = _mierka_pohladu(*v, 10.0, {200, 100});
            benchmark::DoNotOptimize(_zlomy_y(*v));
            if (!s) continue;
            const auto [w, celkom] = _rozbal_smer(v, *s, {3000.0});
            if (w && w != v) ++rozbalene;
        }
        if (rozbalene != 40) state.SkipWithError("a view was not unfolded");
    }
}
BENCHMARK(BM_Sheet40ViewsBreaksAndScale)->Unit(benchmark::kMillisecond);

// 500 pieces of each of four long edges between three breaks, plus the
// hidden edges: about 2000 lines.
void BM_Unfold2000Lines(benchmark::State& state) {
    TPohlad vz;
    const double zlomy[] = {100, 101, 200, 201, 300, 301};
    std::vector<double> hranice{0, 100, 101, 200, 201, 300, 301, 400};
    for (double y : {0.0, 5.0, 15.0, 20.0})
        for (size_t u = 0; u + 1 < hranice.size(); u += 2) {
            const double a = hranice[u], b = hranice[u + 1];
            const int n = 125;
            for (int k = 0; k < n; ++k) vz.segs.push_back(ln(a + (b - a) * k / n, y, a + (b - a) * (k + 1) / n, y));
        }
    vz.segs.push_back(ln(0, 0, 0, 20));
    vz.segs.push_back(ln(400, 0, 400, 20));
    (void)zlomy;
    const std::vector<std::optional<double>> pos{0.0, 100.0, 200.0, 300.0};
    for (auto _ : state) {
        auto v = std::make_shared<TPohlad>(vz);
        const TPohladPtr w = _rozbal_zlomy(v, 10, 0, std::vector<double>{100, 101, 200, 201, 300, 301}, pos);
        if (!w) state.SkipWithError("not unfolded");
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_Unfold2000Lines)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench::zlomy_bench

BENCHMARK_MAIN();
