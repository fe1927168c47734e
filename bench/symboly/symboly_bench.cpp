// Hole-symbol recognition over a sheet of n views: every view has 20 hole
// groups (a hidden-hole cross, a plus mark, an oval drawn as an 18-segment
// polyline with two centre lines, and a pair of arcs), each group passed
// through the cross, plus and oval recognisers; then the wall holes of a
// hollow section from 2·n edge pairs.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>

#include "tekla/symboly_dier/symboly_dier.hpp"
#include "tekla/symboly_dier/symboly_dier_detail.hpp"

namespace bench::symboly_bench {

namespace {

using namespace tekla;
using namespace tekla::profil_pohlady;
using namespace tekla::zlomy;
using namespace tekla::symboly_dier;

std::vector<Bolt> skupiny(int n) {
    std::vector<Bolt> out;
    for (int v = 0; v < n; ++v)
        for (int k = 0; k < 20; ++k) {
            const double cx = 50.0 * k, cy = 100.0 * v;
            Bolt b;
            b.ciary = {{cx, cy - 9, cx, cy - 3}, {cx, cy + 3, cx, cy + 9}, {cx - 9, cy, cx - 3, cy}, {cx + 3, cy, cx + 9, cy},
                       {cx + 20, cy - 5, cx + 20, cy + 5}, {cx + 15, cy, cx + 25, cy}};
            std::vector<std::array<double, 2>> body;
            for (int i = 0; i <= 8; ++i) {
                const double t = -std::numbers::pi / 2 + std::numbers::pi * i / 8;
                body.push_back({cx + 5 + 9 * std::cos(t), cy + 30 + 9 * std::sin(t)});
            }
            for (int i = 0; i <= 8; ++i) {
                const double t = std::numbers::pi / 2 + std::numbers::pi * i / 8;
                body.push_back({cx - 5 + 9 * std::cos(t), cy + 30 + 9 * std::sin(t)});
            }
            for (size_t i = 0; i < body.size(); ++i) {
                const auto& a = body[i];
                const auto& c = body[(i + 1) % body.size()];
                b.ciary.push_back({a[0], a[1], c[0], c[1]});
            }
            b.ciary.push_back({cx - 14, cy + 30, cx + 14, cy + 30});
            b.ciary.push_back({cx, cy + 21, cx, cy + 39});
            b.oblukyg = {{cx - 5, cy + 60, 9}, {cx + 5, cy + 60, 9}};
            out.push_back(std::move(b));
        }
    return out;
}

void BM_SymbolyPohladov(benchmark::State& st) {
    const std::vector<Bolt> b = skupiny(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        size_t n = 0;
        for (const Bolt& g : b) {
            n += _krize(g.ciary).size() + _plus_krize(g.ciary).size();
            n += _ovaly_vsetky(g.ciary, g.oblukyg).size();
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_SymbolyPohladov)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_StenyJakla(benchmark::State& st) {
    const int n = static_cast<int>(st.range(0));
    auto obdlznik = [](double y0, double y1) {
        auto v = std::make_shared<TPohlad>();
        v->segs = {{0, y0, 10000, y0, {}}, {10000, y0, 10000, y1, {}}, {10000, y1, 0, y1, {}}, {0, y1, 0, y0, {}}};
        return v;
    };
    auto f = obdlznik(100, 150);
    auto t = obdlznik(0, 50);
    Bolt b;
    for (int i = 0; i < n; ++i) {
        const double x = 100.0 + 200.0 * i;
        for (double e : {x - 9, x + 9}) {
            b.ciary.push_back({e, 0, e, 4});
            b.ciary.push_back({e, 46, e, 50});
        }
    }
    t->bolty.push_back(b);
    const Pohlad11 pf(f, 1.0), pt(t, 1.0);
    const PohladyDielu pp{PohladDielu{f.get(), &pf, QStringLiteral("f"), {}}, PohladDielu{t.get(), &pt, QStringLiteral("p"), {}}};
    const RealneX rx = [](const Pohlad11& p, const Posuny& ps, double x) { return realne_x(p, ps, x, 10000); };
    for (auto _ : st) {
        Vysledok r(QStringLiteral("1"), 1, QStringLiteral("RHS100*50*4"), 10000);
        for (int i = 0; i < n; ++i) r.diery.emplace_back(QStringLiteral("v"), 100.0 + 200.0 * i, 25, 18);
        _steny_m(r, pp, 4, 84, rx);
        benchmark::DoNotOptimize(r.diery.size());
    }
}
BENCHMARK(BM_StenyJakla)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace bench::symboly_bench

BENCHMARK_MAIN();
